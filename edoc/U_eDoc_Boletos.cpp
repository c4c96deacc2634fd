#include "edoc/U_eDoc_Boletos.h"

#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/PageControl.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QScopeGuard>
#include <QThread>

namespace zelta {

namespace {

const QColor verde(0, 128, 0);

[[noreturn]] void indisponivel(const QString& servico) {
    throw Exception(QStringLiteral("Atenção! %1 não está disponível nesta instalação.").arg(servico));
}

TServicosBoleto servicosPadrao() {
    TServicosBoleto s;
    s.criaImpressaoBoleto = [](TF_eDoc&) -> std::unique_ptr<TImpressaoBoleto> {
        indisponivel(QStringLiteral("A geração de boletos pelo sistema"));
    };
    s.EnviarBoletosLote = [](db::Query&, db::Query&, TF_eDoc&) {
        indisponivel(QStringLiteral("O registro de boletos no PlugBoleto"));
    };
    s.GerarPdfBoletoTitulo = [](TF_eDoc&, db::Query&, const QString&, const QString&, const QString&) {
        indisponivel(QStringLiteral("O PDF dos boletos do PlugBoleto"));
    };
    s.ImprimirBoletosLote = [](TF_eDoc&, db::Query&, const QString&, const QString&) {
        indisponivel(QStringLiteral("A impressão dos boletos do PlugBoleto"));
    };
    return s;
}

bool abaRomaneio(TF_eDoc& janela) { return janela.TabSheetRomaneio && janela.TabSheetRomaneio->tabVisible(); }
bool abaNFe(TF_eDoc& janela) { return janela.TabSheetNFe && janela.TabSheetNFe->tabVisible(); }

void preencheChave(int chave, db::Query& origem, const QString& campo) {
    LimpaClausulaIn(chave);
    for (origem.first(); !origem.eof(); origem.next()) InsereClausulaIn(chave, origem.fieldByName(campo).asFloat());
}

const QStringList blocos{QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")};

// Opens the title query over the current list: on the loads tab the titles of
// the invoices of the selection's notes (key 9), on the NF-e tab those of the
// NF-e at the list's cursor (key 10); on other pages the keys as they stand.
void abreTitulos(TF_eDoc& janela, db::Query& titulos) {
    titulos.close();
    titulos.sql().setText(sqlParametrosPlugBoleto());
    if (abaRomaneio(janela)) {
        // The slips of a load send cover the notes the clerk selected, not
        // every load the list happens to show.
        db::Query romaneios(DataBaseName());
        romaneios.open(QStringLiteral("SELECT DISTINCT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO"
                                      "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ROMANEIO R"
                                      " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                                      "   AND R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"));
        preencheChave(13, romaneios, QStringLiteral("SEQUENCIAL_ROMANEIO"));
        db::Query notas(DataBaseName(), QStringLiteral("Q_NotasPlugBoleto"));
        notas.open(QStringLiteral("SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA"
                                  "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.ROMANEIO R"
                                  " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                                  "   AND R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
                                  "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) IN"
                                  "       (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 13)"));
        preencheChave(9, notas, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        AtivaBlocosSQL(titulos, blocos, false);
        AtivaBlocosSQL(titulos, {QStringLiteral("CRITERIO-01")}, true);
    } else if (abaNFe(janela)) {
        const QVariant nota = janela.Q_NFe.active() && !janela.Q_NFe.isEmpty()
                                  ? janela.Q_NFe.fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value()
                                  : QVariant(0);
        db::Query notaSaida(DataBaseName(), QStringLiteral("Q_NotaSaidaPlugBoleto"));
        notaSaida.open(QStringLiteral("SELECT TR.SEQUENCIAL_TITULO_RECEBER"
                                      "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.TITULO_RECEBER TR"
                                      " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"
                                      "   AND TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
                       {{QStringLiteral("ID_NOTA_FISCAL"), nota}});
        preencheChave(10, notaSaida, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        AtivaBlocosSQL(titulos, blocos, false);
        AtivaBlocosSQL(titulos, {QStringLiteral("CRITERIO-00")}, true);
    }
    titulos.sql().add(QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER "));
    titulos.paramByName(QStringLiteral("OPCAO_VALOR")).setValue(0.0);
    titulos.paramByName(QStringLiteral("DATA_BASE")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    titulos.open();
}

QString tipoRemessa(db::Query& titulos) {
    const QVariant conta = titulos.isEmpty() ? QVariant(0) : titulos.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).value();
    titulos.first();
    const QString tipo = db::Query::scalar(QStringLiteral("SELECT TIPO_REMESSA FROM ZELTA_FIN.CONTA_CORRENTE"
                                                          " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                                           {{QStringLiteral("CONTA"), conta}}, QString(), DataBaseName())
                             .toString()
                             .trimmed();
    return tipo.isEmpty() ? QStringLiteral("SM") : tipo;
}

QString textoCampo(db::DataSet& ds, const QString& nome) {
    db::Field* f = ds.findField(nome);
    return f ? f->asString() : QString();
}

} // namespace

TServicosBoleto& servicosBoleto() {
    static TServicosBoleto servicos = servicosPadrao();
    return servicos;
}

TServicosBoleto defineServicosBoleto(TServicosBoleto servicos) {
    TServicosBoleto anterior = std::move(servicosBoleto());
    servicosBoleto() = std::move(servicos);
    return anterior;
}

QString sqlParametrosPlugBoleto() {
    return QStringLiteral(
        "SELECT T.*,"
        "       ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,"
        "       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(T.DATA_VENCIMENTO, 'YYYY'), 4, 1) VENCIMENTO_JULIANO"
        "  FROM (SELECT DISTINCT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO,"
        "               NVL(TO_CHAR(NS.NOTA_SAIDA), TR.NUMERO_TITULO) NUMERO_TITULO,"
        "               TR.NUMERO_TITULO_BANCO,"
        "               DECODE(:OPCAO_VALOR, 2, :DATA_BASE, TR.DATA_VENCIMENTO) DATA_VENCIMENTO,"
        "               TO_CHAR(TR.DATA_VENCIMENTO, 'DDMMYY') DATA_VENCIMENTO_HSBC,"
        "               NVL(TR.VALOR, 0) VALOR, 0 DESCONTO,"
        "               C.RAZAO_SOCIAL, C.NOME NOME_CLIENTE,"
        "               REPLACE(REPLACE(REPLACE(C.CNPJ, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,"
        "               TR.CODIGO_EMPRESA, TR.CODIGO_CLIENTE, TR.CODIGO_BANCO,"
        "               CC.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT,"
        "               CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT,"
        "               NS.NOTA_SAIDA, TR.SEQUENCIAL_NOTA_SAIDA, TR.SEQ_CONTA_CORRESPONDENTE,"
        "               TR.ID_ESPECIE_COBRANCA, 'Brasil' SacadoEnderecoPais, TR.ID_INTEGRACAO_PLUGBOLETO"
        "          FROM ZELTA_FIN.TITULO_RECEBER TR"
        "          JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA"
        "          LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO"
        "          LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC"
        "            ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)"
        "          LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE"
        "          LEFT JOIN ZELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = TR.SEQUENCIAL_NOTA_SAIDA"
        "         WHERE TR.DATA_BAIXA IS NULL"
        "           AND EC.TIPO = 'CO'"
        "           /*CRITERIO-00(I)*/ AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/"
        "           /*CRITERIO-01(I)*/ AND TR.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/"
        "       ) T"
        " WHERE 1 = 1"
        "   /*CRITERIO-01(I)*/ AND T.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/");
}

QString tipoRemessaContaPadrao(TF_eDoc& janela) {
    db::Query titulos(DataBaseName(), QStringLiteral("Q_ParametrosPlugBoleto"));
    abreTitulos(janela, titulos);
    return tipoRemessa(titulos);
}

void gerenciarBoletosDocumentos(TF_eDoc& janela, db::Query& selecao) {
    selecao.close();
    selecao.open();
    const QString tipo = tipoRemessaContaPadrao(janela);
    if (tipo == u"PM" || tipo == u"PA") {
        incluirBoletosPlugBoleto(janela);
        return;
    }
    if (tipo != u"SM") return;
    selecao.first();
    // A typeable line already stored means the slips exist and are sent again.
    const bool reenvio = !selecao.isEmpty() && !textoCampo(selecao, QStringLiteral("linha_digitavel")).trimmed().isEmpty();
    gerarEnviarBoletos(janela, selecao, reenvio ? 1 : 0);
}

void gerarEnviarBoletos(TF_eDoc& janela, db::Query& selecao, int operacao) {
    try {
        LimpaClausulaIn(7);
        for (selecao.first(); !selecao.eof(); selecao.next())
            if (textoCampo(selecao, QStringLiteral("SITUACAO")) == u"A")
                InsereClausulaIn(7, selecao.fieldByName(QStringLiteral("id_nota_fiscal")).asFloat());

        db::Query documentos(DataBaseName(), QStringLiteral("Q_Documentos_Financeiros"));
        documentos.open(QStringLiteral(
            "SELECT NS.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_NOTA_SAIDA,"
            "       DECODE(NVL(EP.TIPO, EN.TIPO), 'CA', 'S', 'N') DUPLICATA"
            "  FROM ZELTA_MAT.NOTA_SAIDA NS"
            "  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
            "  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
            "  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA"
            " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 7)"
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"));
        bool algum = false;
        double empresa = 0;
        for (documentos.first(); !documentos.eof(); documentos.next()) {
            if (documentos.fieldByName(QStringLiteral("DUPLICATA")).asString() == u"S") continue;
            InsereClausulaIn(9, documentos.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat());
            algum = true;
        }
        if (!documentos.isEmpty()) {
            documentos.last();
            empresa = documentos.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
        }

        const QString tipo = tipoRemessaContaPadrao(janela);
        if (tipo != u"SM" || !algum) return;

        auto limpa = qScopeGuard([] {
            LimpaClausulaIn(7);
            LimpaClausulaIn(9);
        });
        std::unique_ptr<TImpressaoBoleto> boletos = servicosBoleto().criaImpressaoBoleto(janela);
        boletos->Empresa = empresa;
        boletos->EnviaBoletoApenasSeNaoExistir = true;
        janela.exibirLog(QString());
        if (verificarHomologacaoBoletosDocumentos()) {
            janela.exibirLog(QStringLiteral("Iniciando geração e envio dos Boletos..."));
            if (boletos->GerenciarGeracaoBoleto(operacao, true, false))
                janela.exibirLog(QStringLiteral("Geração dos Boletos Concluída..."), verde);
            else
                janela.exibirLog(QStringLiteral("Falha no Envio dos Boletos!"), Qt::red);
        }
    } catch (const std::exception& e) {
        janela.exibirLog(ui::exceptionMessage(e), Qt::red);
    }
}

bool verificarHomologacaoBoletosDocumentos() {
    db::Query grupos(DataBaseName());
    grupos.open(QStringLiteral(
        "SELECT TR.ID_ESPECIE_COBRANCA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA,"
        "       P.SUPPLIER_CODIGO_AUTORIZACAO"
        "  FROM ZELTA_MAT.NOTA_SAIDA NS"
        "  JOIN ZELTA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
        "  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO"
        "  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE ="
        "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 7)"
        " GROUP BY TR.ID_ESPECIE_COBRANCA, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA || '-' || CC.DIGITO,"
        "          P.SUPPLIER_CODIGO_AUTORIZACAO"
        " ORDER BY TR.ID_ESPECIE_COBRANCA, CC.SEQUENCIAL_CONTA_CORRENTE"));
    if (grupos.isEmpty()) return false;
    for (grupos.first(); !grupos.eof(); grupos.next()) {
        if (!grupos.fieldByName(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).asString().trimmed().isEmpty()) continue;
        if (!VerificaHomologacaoBoleto(grupos.fieldByName(QStringLiteral("CONTA")).asString(), true,
                                       grupos.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat(),
                                       grupos.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asFloat()))
            return false;
    }
    return true;
}

void gerarNossoNumero(TF_eDoc& janela, double titulo) {
    try {
        db::Query bloco(DataBaseName());
        bloco.sql().setText(QStringLiteral(
            "BEGIN ZELTA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(p_sequencial_titulo_receber => :p_sequencial_titulo_receber); END;"));
        bloco.paramByName(QStringLiteral("p_sequencial_titulo_receber")).setValue(qint64(titulo));
        db::Transaction transacao(bloco.database());
        bloco.execSql();
        transacao.commit();
    } catch (const std::exception& e) {
        // The title still goes to the API, without its number; the clerk sees why.
        janela.exibirLog(QStringLiteral("Falha ao gerar o Nosso Número do título %1: ").arg(qint64(titulo)) +
                             ui::exceptionMessage(e),
                         Qt::red);
    }
}

void incluirBoletosPlugBoleto(TF_eDoc& janela) {
    auto limpa = qScopeGuard([] {
        for (int chave : {9, 10, 12, 13}) LimpaClausulaIn(chave);
    });
    db::Query titulos(DataBaseName(), QStringLiteral("Q_ParametrosPlugBoleto"));
    abreTitulos(janela, titulos);
    titulos.first();
    const QString numero = titulos.isEmpty() ? QString() : titulos.fieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).asString();
    if (!titulos.isEmpty() && (numero.isEmpty() || numero == u".")) {
        QList<double> ids;
        for (titulos.first(); !titulos.eof(); titulos.next())
            ids << titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
        for (double id : ids) gerarNossoNumero(janela, id);
        abreTitulos(janela, titulos);
    }
    janela.exibirLog(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."));
    db::Query obsBancos(DataBaseName(), QStringLiteral("Q_Obs_Bancos"));
    obsBancos.sql().setText(QStringLiteral(
        "SELECT NVL(DECODE(NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0), 1, CC.OBSERVACAO_BOLETO), B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO"
        "  FROM ZELTA_FIN.BANCO B LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"
        " WHERE B.CODIGO_BANCO = :BANCO"));
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        servicosBoleto().EnviarBoletosLote(titulos, obsBancos, janela);
        QThread::msleep(150);
    }
    // The titles just registered: their PDF and their print.
    LimpaClausulaIn(12);
    for (titulos.first(); !titulos.eof(); titulos.next())
        InsereClausulaIn(12, titulos.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat());
    db::Query solicitados(DataBaseName(), QStringLiteral("Q_SolicitaPlugBoleto"));
    solicitados.open(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO"
                                    "  FROM ZELTA_FIN.TITULO_RECEBER"
                                    " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 12)"
                                    " ORDER BY SEQUENCIAL_TITULO_RECEBER"));
    if (!solicitados.isEmpty()) {
        servicosBoleto().GerarPdfBoletoTitulo(janela, solicitados, QStringLiteral("GESTAO_VENDAS"), QString(),
                                              QStringLiteral("E-DOC"));
        servicosBoleto().ImprimirBoletosLote(janela, solicitados, QStringLiteral("Print"), QString());
    }
}

void InstalaBoletos(TF_eDoc& janela) {
    janela.passosEnvioNFe.gerenciarBoletosDocumentos = gerenciarBoletosDocumentos;
    janela.passosEnvioNFe.gerarEnviarBoletos = gerarEnviarBoletos;
}

} // namespace zelta
