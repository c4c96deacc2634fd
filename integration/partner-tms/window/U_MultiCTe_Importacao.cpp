// The end of "Resolve": each authorised CT-e of the load's orders is
// registered among the company's received documents and imported as an
// incoming invoice, unattended. What goes wrong is written per order into
// ITEM_MULTICTE.CTE_LOG_ERROS, where the incoming-invoice list shows it.
#include "integration/partner-tms/window/U_MultiCTe_p.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "integration/partner-tms/window/ImportacaoCTeMultiCTe.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/ui/Application.h"

#include <QPointer>
#include <QRegularExpression>

namespace zelta {

using namespace multicte_janela;

namespace {

const ImportadorCTeMultiCTe* importadorRegistrado = nullptr;

const char* const kSqlGravaLogErro =
    "UPDATE ZELTA_VEN.ITEM_MULTICTE "
    "   SET CTE_LOG_ERROS = :CTE_LOG_ERROS "
    " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO ";

// Registering and checking are one statement: of two clerks resolving the
// same load, only the one whose row went in imports the CT-e.
const char* const kSqlRegistraCTe = R"(INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO
  (ID_MDECONSULTARETORNO, CHAVE, CODIGO_EMPRESA, DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL,
   CNPJ_EMITENTE, NOME_EMITENTE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, ARQUIVO_XML_INVALIDO,
   CHAVE_IMPORTADAMANUAL, WEBSERVICE_RETORNO, DATA_HORA_CRIACAO)
SELECT :ID_MDECONSULTARETORNO, :CHAVE, :CODIGO_EMPRESA, :DHEMI, 'CTE', :SERIE, :NNF, :SITUACAO_NFE, :VALOR_TOTAL,
       :CNPJ_EMITENTE, :NOME_EMITENTE, 'S', 'S', 'S', 0, 'N', 'Inserção Multi Cte', SYSDATE
  FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.MDE_CONSULTARETORNO M WHERE M.CHAVE = :CHAVE))";

const QString kVerifique = QStringLiteral("\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> ");

// The application's error hook for as long as it lives; the one before is put back.
class GanchoDeErro {
public:
    GanchoDeErro(ui::Application* app, ui::Application::ExceptionHandler gancho) : app_(app) {
        if (!app_) return;
        anterior_ = app_->onException;
        app_->onException = std::move(gancho);
    }
    ~GanchoDeErro() {
        if (app_) app_->onException = anterior_;
    }
    GanchoDeErro(const GanchoDeErro&) = delete;
    GanchoDeErro& operator=(const GanchoDeErro&) = delete;

private:
    QPointer<ui::Application> app_;
    ui::Application::ExceptionHandler anterior_;
};

} // namespace

void multicte_janela::confereCTeDoParceiro(const QString& chave, const QString& numero, const QString& serie,
                                           const QString& xml) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    if (!chave.isEmpty() && (!digitos.match(chave).hasMatch() ||
                             core::digitoModulo11(QStringView(chave).left(43)) != chave.back().digitValue()))
        throw Exception(QStringLiteral("A chave de acesso do CTe informada pelo Multi CTe é inválida: %1.").arg(chave));
    if (xml.trimmed().isEmpty()) return;
    QDomDocument documento;
    try {
        documento = net::xml::parse(xml, QStringLiteral("XML do CTe"));
    } catch (const std::exception&) {
        return;
    }
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/cte");
    const QDomElement inf = documento.elementsByTagNameNS(ns, QStringLiteral("infCte")).item(0).toElement();
    if (inf.isNull()) return;
    const QString chaveXml = inf.attribute(QStringLiteral("Id")).mid(3);
    if (chaveXml != chave)
        throw Exception(QStringLiteral("A chave de acesso informada pelo Multi CTe (%1) difere da chave do XML do "
                                       "CTe (%2).")
                            .arg(chave, chaveXml));
    const QDomElement ide = inf.firstChildElement(QStringLiteral("ide"));
    // Numbers as numbers: "001" and "1" are the same series.
    const auto igual = [](const QString& a, const QString& b) {
        bool okA = false, okB = false;
        const qlonglong x = a.trimmed().toLongLong(&okA), y = b.trimmed().toLongLong(&okB);
        return okA && okB ? x == y : a.trimmed() == b.trimmed();
    };
    const QString nCT = ide.firstChildElement(QStringLiteral("nCT")).text();
    if (!igual(numero, nCT))
        throw Exception(QStringLiteral("O número do CTe informado pelo Multi CTe (%1) difere do número do XML do CTe "
                                       "(%2).")
                            .arg(numero, nCT));
    const QString serieXml = ide.firstChildElement(QStringLiteral("serie")).text();
    if (!igual(serie, serieXml))
        throw Exception(QStringLiteral("A série do CTe informada pelo Multi CTe (%1) difere da série do XML do CTe "
                                       "(%2).")
                            .arg(serie, serieXml));
}

void RegistraImportadorCTeMultiCTe(const ImportadorCTeMultiCTe* importador) { importadorRegistrado = importador; }
const ImportadorCTeMultiCTe* ImportadorCTeMultiCTeRegistrado() { return importadorRegistrado; }

void TF_MultiCTe::GravaLogErroMultiCTE(qint64 protocoloIntegracao, const QString& mensagem) {
    db::Query q(DataBaseName(), QStringLiteral("Q_GravaLogErro"));
    q.sql().setText(texto(kSqlGravaLogErro));
    q.paramByName(QStringLiteral("CTE_LOG_ERROS")).setValue(mensagem.isEmpty() ? QVariant() : QVariant(mensagem));
    q.paramByName(QStringLiteral("PROTOCOLO_INTEGRACAO")).setValue(protocoloIntegracao);
    q.execSql();
}

void TF_MultiCTe::NotificarErroMultiCTE(QObject*, const std::exception& e) {
    erroNaImportacao_ = true;
    GravaLogErroMultiCTE(Q_NotasFiscais.fieldByName("PROTOCOLO_INTEGRACAO").asInteger(), mensagemDe(e));
}

QString TF_MultiCTe::RetornaVersaoXML(const QStringList& linhas, const QString& especie, const QString& versao) {
    const QString documento = linhas.join(u'\n');
    if (especie == QLatin1String("NFE")) {
        static const QRegularExpression atributo(QStringLiteral("versao\\s*=\\s*\"([^\"]*)\""));
        bool v200 = false, v310 = false, v400 = false;
        for (QRegularExpressionMatchIterator it = atributo.globalMatch(documento); it.hasNext();) {
            const QString v = it.next().captured(1);
            v200 = v200 || v == QLatin1String("2.00");
            v310 = v310 || v == QLatin1String("3.10");
            v400 = v400 || v == QLatin1String("4.00");
        }
        if (v200) return QStringLiteral("2.00");
        if (v400) return QStringLiteral("4.00");
        if (v310) return QStringLiteral("3.10");
        return versao;
    }
    // A CT-e is read as its distribution document: the cteProc root of the
    // authority's namespace, by our XML reader (no document types or entities).
    const QDomElement raiz = net::xml::parse(documento, QStringLiteral("XML do CTe")).documentElement();
    if (raiz.localName() != QLatin1String("cteProc") ||
        raiz.namespaceURI() != QLatin1String("http://www.portalfiscal.inf.br/cte"))
        throw Exception(
            QStringLiteral("O XML não é um CTe autorizado (elemento <%1>, esperado <cteProc>).").arg(raiz.tagName()));
    return raiz.attribute(QStringLiteral("versao"));
}

QString TF_MultiCTe::verificaImportacao() {
    const ImportadorCTeMultiCTe* importador = importadorRegistrado;
    if (!importador || !importador->importa)
        throw Exception(QStringLiteral("A importação de CTe como Nota Fiscal de Entrada não está disponível."));
    if (!importador->impostoAutomaticoAtivo())
        return QStringLiteral(
            "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte");
    const QDate emissao = Q_NotasFiscais.fieldByName("CTE_DATA_EMISSAO").asDateTime().date();
    const QVariant inicio = importador->inicioImpostoAutomatico();
    if (emissao < inicio.toDateTime().date())
        return QStringLiteral("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático");
    Q_ParametroMultiCte.close();
    Q_ParametroMultiCte.open({{QStringLiteral("CODIGO_EMPRESA"), Q_Romaneio.fieldByName("CODIGO_EMPRESA").value()}});
    id_categoria_MultiCTe = Q_ParametroMultiCte.fieldByName("MULTICTE_CATEGORIA").asFloat();
    if (id_categoria_MultiCTe == 0)
        return QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!") +
               kVerifique + QStringLiteral("\"Categoria CTe\".");
    if (Q_ParametroMultiCte.fieldByName("MULTICTE_CONTA_CONTABIL").asFloat() == 0)
        return QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!") +
               kVerifique + QStringLiteral("Distribuição Financeira -> \"Conta Contábil\".");
    if (Q_ParametroMultiCte.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 1 &&
        Q_ParametroMultiCte.fieldByName("MULTICTE_OBJETO_CUSTO").asFloat() == 0)
        return QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!") +
               kVerifique + QStringLiteral("Distribuição Financeira -> \"Objeto de Custo\".");
    return QString();
}

bool TF_MultiCTe::ImportaXmlMultiCTE(const QVariant& CodigoEmpresa, const QString& ChaveAcesso, const QString&) {
    const qint64 protocolo = Q_NotasFiscais.fieldByName("PROTOCOLO_INTEGRACAO").asInteger();
    const double empresa = CodigoEmpresa.toDouble() == 0 ? double(EmpresaAtual()) : CodigoEmpresa.toDouble();
    Q_ParametrosEDoc.close();
    Q_ParametrosEDoc.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    codEmpresa = CodigoEmpresa;
    const QString xml = Q_NotasFiscais.fieldByName("CTE_XML").asString();
    QString versao;
    try {
        if (xml.trimmed().isEmpty()) {
            GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") +
                                                ChaveAcesso + QStringLiteral(" não encontrada!"));
            return false;
        }
        versao = RetornaVersaoXML({xml}, QStringLiteral("CTE"));
    } catch (const std::exception& e) {
        GravaLogErroMultiCTE(protocolo, QStringLiteral("Erro ao importar XML: ") + mensagemDe(e) +
                                            QStringLiteral(" - Chave de Acesso: ") + ChaveAcesso);
        return false;
    }

    CTeParaImportar cte;
    cte.codigoEmpresa = empresa;
    cte.ufEmpresa = Q_ParametrosEDoc.fieldByName("UF").asString();
    cte.chaveAcesso = ChaveAcesso;
    cte.xml = xml;
    cte.versao = versao;
    cte.emissao = Q_NotasFiscais.fieldByName("CTE_DATA_EMISSAO").asDateTime().date();
    cte.entrada = DataHoraServidor().date();
    cte.categoria = id_categoria_MultiCTe;
    // Every road books the invoice on the configured account (the checks
    // asked for it): a distribution line without an account would be written
    // otherwise.
    cte.conta = Q_ParametroMultiCte.fieldByName("CONTA").asFloat();
    cte.objetoCusto = Q_ParametroMultiCte.fieldByName("MULTICTE_OBJETO_CUSTO").asFloat();
    cte.descricaoConta = Q_ParametroMultiCte.fieldByName("DESCR_CONTA_CONTABIL_MC").asString();
    cte.descricaoObjetoCusto = Q_ParametroMultiCte.fieldByName("DESCR_OBJETO_CUSTO_MC").asString();

    erroNaImportacao_ = false;
    {
        // The window's recorder is the only error hook around the import.
        const GanchoDeErro gancho(ui::applicationOf(this), [this](QObject* sender, const std::exception& e) {
            NotificarErroMultiCTE(sender, e);
        });
        importadorRegistrado->importa(this, cte);
    }
    return !erroNaImportacao_;
}

void TF_MultiCTe::ImportarCTesAutorizados() {
    db::Query& n = Q_NotasFiscais;
    if (!n.active()) return;
    const QVariant empresaCarga = Q_Romaneio.fieldByName("CODIGO_EMPRESA").value();
    for (n.first(); !n.eof(); n.next()) {
        const QString situacao = n.fieldByName("SITUACAO").asString();
        if ((situacao != QLatin1String("A") && situacao != QLatin1String("T")) ||
            n.fieldByName("CTE_SITUACAO").asString() != QLatin1String("A"))
            continue;
        const QString chave = n.fieldByName("CTE_CHAVE_ACESSO").asString();
        const qint64 protocolo = n.fieldByName("PROTOCOLO_INTEGRACAO").asInteger();
        try {
            // A CT-e registered under another key or number would make the real
            // one be skipped as imported when it arrives.
            // An unsigned or malformed CT-e is no document of the carrier's: it is refused before it is
            // registered, so the real one is still imported when it comes.
            try {
                const QString xml = n.fieldByName("CTE_XML").asString();
                confereCTeDoParceiro(chave, n.fieldByName("CTE_NUMERO").asString(),
                                     n.fieldByName("CTE_SERIE").asString(), xml);
                const ImportadorCTeMultiCTe* importador = importadorRegistrado;
                if (importador && importador->confere && !xml.trimmed().isEmpty()) importador->confere(xml);
            } catch (const Exception& e) {
                GravaLogErroMultiCTE(protocolo, e.message());
                exibirLog(e.message(), kVermelho);
                exibirLog(QStringLiteral(" "));
                continue;
            }
            db::Query registra(DataBaseName(), QStringLiteral("Q_RegistraCTe"));
            registra.sql().setText(texto(kSqlRegistraCTe));
            registra.paramByName(QStringLiteral("CHAVE")).setValue(chave);
            registra.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(n.fieldByName("CODIGO_EMPRESA").value());
            registra.paramByName(QStringLiteral("DHEMI")).setValue(n.fieldByName("CTE_DATA_EMISSAO").value());
            registra.paramByName(QStringLiteral("SERIE")).setValue(n.fieldByName("CTE_SERIE").asString());
            registra.paramByName(QStringLiteral("NNF")).setValue(n.fieldByName("CTE_NUMERO").value());
            registra.paramByName(QStringLiteral("SITUACAO_NFE")).setValue(n.fieldByName("CTE_SITUACAO").asString());
            registra.paramByName(QStringLiteral("VALOR_TOTAL")).setAsDecimal(n.fieldByName("VALOR_TOTAL").asDecimal());
            // The company's document as digits: the column holds the fourteen of a CNPJ.
            registra.paramByName(QStringLiteral("CNPJ_EMITENTE"))
                .setValue(SomenteNumeros(Q_Remetente.fieldByName("CNPJ_CPF").asString()));
            registra.paramByName(QStringLiteral("NOME_EMITENTE"))
                .setValue(Q_Remetente.fieldByName("RAZAO_SOCIAL").asString());
            // The key is only taken when nobody registered it first.
            registra.paramByName(QStringLiteral("ID_MDECONSULTARETORNO"))
                .setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_MDE_CONSULTARETORNO")));
            registra.execSql();
            if (registra.rowsAffected() == 0) continue;
            try {
                exibirLog(QStringLiteral("Iniciando importação da Nota Fiscal de Entrada."));
                exibirLog(QStringLiteral(" "));
                GravaLogErroMultiCTE(protocolo, QString());
                const QString falha = verificaImportacao();
                if (!falha.isEmpty()) {
                    // The run ends here; the refresh and the reload still follow.
                    GravaLogErroMultiCTE(protocolo, falha);
                    return;
                }
                if (ImportaXmlMultiCTE(empresaCarga, chave, n.fieldByName("NUMERO_DOCUMENTO").asString())) {
                    exibirLog(QStringLiteral("Nota Fiscal de Entrada importada com sucesso."), kVerde);
                } else {
                    // The routine wrote the row's error instead of raising it.
                    exibirLog(QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada."),
                              kVermelho);
                }
                exibirLog(QStringLiteral(" "));
            } catch (const std::exception& e) {
                GravaLogErroMultiCTE(protocolo, mensagemDe(e));
                exibirLog(QStringLiteral("Houveram inconsistências na importação da Nota Fiscal de Entrada."),
                          kVermelho);
                exibirLog(QStringLiteral(" "));
            }
        } catch (const std::exception& e) {
            try {
                GravaLogErroMultiCTE(protocolo, mensagemDe(e));
            } catch (const std::exception&) {
                // Nothing more can be recorded for this row; the walk goes on.
            }
        }
    }
}

} // namespace zelta
