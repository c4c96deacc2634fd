// The import window's loading: the parsed document's header, its issuer,
// transport, the payable titles it proposes (after the supplier's open
// advances) and, for a CT-e, the documents it refers to.
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "incoming/xmlimport/U_ParcelasFrete.h"
#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumberText.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace zelta {

namespace {

namespace xml = net::xml;

QDateTime dataTexto(const QString& ddmmyyyy) {
    const QDate d = QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// A value of the XML (decimal point) as an exact number; empty gives null.
// Anything else that is not a number is refused with the text.
QVariant valorXml(const QString& texto) {
    if (texto.trimmed().isEmpty()) return QVariant();
    const std::optional<core::Decimal> v = core::Decimal::tryParse(texto.trimmed());
    if (!v) throw Exception(QStringLiteral("'") + texto + QStringLiteral("' não é um valor numérico válido"));
    return v->toVariant();
}

core::Decimal arredonda2(const core::Decimal& v) { return v.rounded(2, core::Rounding::HalfTowardPlusInf); }

const char* const kSqlEmitente = R"(SELECT /*PRG #1766*/ E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR,
       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,
       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2 WHEN NVL(C.CONSUMIDOR_FINAL, 0) = 1 THEN 1 ELSE 0 END ENQUADRAMENTO_CLIENTE,
       CASE WHEN NVL(E.SIMPLES_NACIONAL, 0) = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR
  FROM ZELTA_VEN.ENTIDADE E
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE )";

// The issuer's open advance titles in the company and its related companies,
// not yet chosen for this note (key 1 of ZELTA.CLAUSULA_IN).
const char* const kSqlTituloAdiantamento = R"(SELECT /*PRG 1766*/ * FROM (
SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR,
       T.VALOR - NVL((SELECT SUM(V.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA V
                       WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
               - NVL(ZELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)
               - NVL(ZELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(A.ID_ADIANTAMENTO_FORNECEDOR), 0) VALOR_ABERTO,
       NVL((SELECT SUM(ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER, SYSDATE))
              FROM ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO AR
              JOIN ZELTA_FIN.TITULO_PAGAR TA ON TA.SEQUENCIAL_TITULO_PAGAR = AR.SEQUENCIAL_TITULO_PAGAR
             WHERE TA.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR), 0) RESSARCIMENTO_ABERTO,
       T.DATA_BAIXA,
       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,
       T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       DECODE(T.SITUACAO_APROVACAO, 'A', 1, 0) SITUACAO_APROVACAO,
       CASE WHEN NVL(A.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(A.NUMERO_ORDEM_COMPRA, 0) <> 0
            THEN A.ANO_ORDEM_COMPRA || '/' || A.NUMERO_ORDEM_COMPRA END OC,
       A.ANO_ORDEM_COMPRA, A.NUMERO_ORDEM_COMPRA
  FROM ZELTA_FIN.TITULO_PAGAR T
  JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR
 WHERE T.ORIGEM IN ('A', 'T')
   AND ((NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)
        OR T.VALOR > NVL((SELECT SUM(V.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA V
                           WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
                     + NVL(ZELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(A.ID_ADIANTAMENTO_FORNECEDOR), 0))
   AND NOT EXISTS (SELECT 1 FROM ZELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1 AND CI.NUMERO = T.SEQUENCIAL_TITULO_PAGAR)
   AND (ZELTA.SO_NUMERO(F.CGC) = :CGC_FORNECEDOR
        OR ZELTA.SO_NUMERO(F.CGC_MATRIZ) = :CGC_FORNECEDOR
        OR ZELTA.SO_NUMERO(F.CGC_MATRIZ) IN (SELECT ZELTA.SO_NUMERO(F2.CGC_MATRIZ) FROM ZELTA_MAT.FORNECEDOR F2
                                              WHERE ZELTA.SO_NUMERO(F2.CGC) = :CGC_FORNECEDOR)
        OR ZELTA.SO_NUMERO(F.CGC) IN (SELECT ZELTA.SO_NUMERO(F2.CGC_MATRIZ) FROM ZELTA_MAT.FORNECEDOR F2
                                       WHERE ZELTA.SO_NUMERO(F2.CGC) = :CGC_FORNECEDOR))
   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_FILIAL FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA)
        OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_FILIAL FROM ZELTA_FIS.FILIAL FI, ZELTA_FIS.FILIAL FM
                                 WHERE FM.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND FI.CODIGO_EMPRESA = FM.CODIGO_EMPRESA))
) X WHERE X.VALOR_ABERTO > 0
 ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA, X.SEQUENCIAL_TITULO_PAGAR)";

const char* const kSqlVerificaTransportadora = R"(SELECT /*PRG #1766*/
       CASE WHEN NVL(CAT.FRETE, 0) = 1 AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0
             AND NVL(CFG.UTILIZA_FECHAMENTO_FIN_FRETE, 0) = 1 THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,
       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, T.NOME RAZAO_SOCIAL,
       NVL(P.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,
       (SELECT MAX(P2.NUMERO) FROM ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS P2
         WHERE P2.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS) ULTIMA_PARCELA
  FROM ZELTA_MAT.FORNECEDOR F
  JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.CODIGO_CATEGORIA = :CATEGORIA
  CROSS JOIN ZELTA.CONFIG_ZELTA CFG
  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS P ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
 ORDER BY P.NUMERO)";

// A key among the company's incoming notes and its outgoing NF-e.
const char* const kSqlBuscaNotaEntradaSaida = R"(SELECT /*PRG #1766*/ * FROM (
SELECT 'E' TIPO, 'Entrada' TIPO_DOC, N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, N.ESPECIE, N.SERIE,
       N.NUMERO_NOTA DOCUMENTO, N.DATA_EMISSAO, N.VALOR_TOTAL, NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO,
       N.CHAVE_ACESSO_NFE, N.SITUACAO
  FROM ZELTA_MAT.NOTA_ENTRADA N
  JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD
 WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.CHAVE_ACESSO_NFE = :CHAVE
UNION ALL
SELECT 'S', 'Saida', S.SEQUENCIAL_NOTA_SAIDA, 'NFe', TO_CHAR(NF.SERIE), S.NOTA_SAIDA, S.DATA_EMISSAO, S.VALOR_TOTAL,
       '55', NF.CHAVE_ACESSO, NF.SITUACAO
  FROM ZELTA_MAT.NOTA_SAIDA S
  JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL
 WHERE S.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NF.CHAVE_ACESSO = :CHAVE
) X ORDER BY X.TIPO)";

} // namespace

core::Decimal TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::somaTitulosAdiantamento() {
    core::Decimal soma;
    RxMTitulos.disableControls();
    RxMTitulos.first();
    while (!RxMTitulos.eof()) {
        if (RxMTitulos.fieldByName("Adiantamento").asInteger() == 1)
            soma = soma + RxMTitulos.fieldByName("Valor").asDecimal();
        RxMTitulos.next();
    }
    RxMTitulos.enableControls();
    return soma;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::adicionaTitulo(const QVariant& valor, const QString& numero,
                                                             const QVariant& vencimento, int parcela, int aprovado) {
    RxMTitulos.append();
    RxMTitulos.fieldByName("Valor").setValue(valor);
    RxMTitulos.fieldByName("NumeroDuplicata").setAsString(numero.left(7));
    RxMTitulos.fieldByName("DataVencimento").setValue(vencimento);
    RxMTitulos.fieldByName("Fornecedor").setAsFloat(codFornec);
    RxMTitulos.fieldByName("RazaoSocial").setAsString(NomeEmitente);
    RxMTitulos.fieldByName("Sequencial").setAsInteger(parcela);
    RxMTitulos.fieldByName("Aprovado").setAsInteger(aprovado);
    RxMTitulos.fieldByName("Adiantamento").setAsInteger(0);
    RxMTitulos.post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaCabecalhoNFe(const QDomElement& inf) {
    CopiaCabecalhoDocumentoFornecedor(LeCabecalhoDocumentoFornecedor(inf, true), *this, true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaCabecalhoCTe(const QDomElement& inf) {
    CopiaCabecalhoDocumentoFornecedor(LeCabecalhoDocumentoFornecedor(inf, false), *this, false, geracao_.estadosCTe);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaEmitente() {
    db::Query q(DataBaseName());
    if (codigo_fornecedor != 0)
        q.open(QString::fromUtf8(kSqlEmitente) + QStringLiteral("F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
               {{QStringLiteral("CODIGO_FORNECEDOR"), codigo_fornecedor}});
    else
        q.open(QString::fromUtf8(kSqlEmitente) + QStringLiteral("E.CPF_CNPJ = :CNPJ"), {{QStringLiteral("CNPJ"), CNPJEmitente}});
    // An issuer the document names by no CNPJ (or CPF) is nobody's entity.
    const bool semDocumento = codigo_fornecedor == 0 && CNPJEmitente.trimmed().isEmpty();
    if (semDocumento || q.isEmpty()) {
        // Unattended, nobody can answer a box: the caller records the text and goes on.
        if (ImportacaoEmLote) throw Exception(QStringLiteral("Entidade não cadastrada"));
        ui::Dialogs::messageBox(QStringLiteral("Entidade não cadastrada"), QStringLiteral("Importação XML"),
                                ui::MB_ICONINFORMATION | ui::MB_OK);
        abort();
    }
    codFornec = codigo_fornecedor = codFornecNf = q.fieldByName("CODIGO_FORNECEDOR").asFloat();
    IdEntidade = q.fieldByName("ID_ENTIDADE").asFloat();
    UF = q.fieldByName("UF").asString();
    NomeEmitente = q.fieldByName("NOME").asString();
    L_Remetente->setText(NomeEmitente);
    NaturezaEstabelecimento = int(q.fieldByName("NATUREZA_ESTABELECIMENTO").asInteger());
    EnquadramentoCliente = int(q.fieldByName("ENQUADRAMENTO_CLIENTE").asInteger());
    EnquadramentoFornecedor = int(q.fieldByName("ENQUADRAMENTO_FORNECEDOR").asInteger());
    static const char* const naturezas[] = {"Nulo", "Distribuidor", "Fabricante", "Operador Logístico", "Importador"};
    static const char* const enquadramentos[] = {"Nulo", "Consumidor", "Simples Nacional"};
    auto descricao = [](auto& tabela, int valor) {
        return valor >= 0 && valor < int(std::size(tabela)) ? QString::fromUtf8(tabela[valor]) : QString();
    };
    NaturezaEstabelecimentoDescricao = descricao(naturezas, NaturezaEstabelecimento);
    EnquadramentoClienteDescricao = descricao(enquadramentos, EnquadramentoCliente);
    EnquadramentoFornecedorDescricao = descricao(enquadramentos, EnquadramentoFornecedor);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::abreTitulosAdiantamento() {
    Q_Titulo_Adiantamento.close();
    Q_Titulo_Adiantamento.open(QString::fromUtf8(kSqlTituloAdiantamento),
                               {{QStringLiteral("CGC_FORNECEDOR"), CNPJEmitente}, {QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}});
    for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
        ui::setValueKind(Q_Titulo_Adiantamento.fieldByName(c), ui::ValueKind::Money);
}

// The advances are told, never asked, as the document loads: the window
// shows first, and the clerk adds them with the notice's button.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::mostraAvisoAdiantamentos() {
    QSet<double> incluidos;
    for (int r = 0; r < RxMTitulos.rowCount(); ++r) {
        RxMTitulos.setRecNo(r + 1);
        if (RxMTitulos.fieldByName("Adiantamento").asInteger() == 1)
            incluidos.insert(RxMTitulos.fieldByName("SequencialTitulo").asFloat());
    }
    int quantos = 0;
    core::Decimal aberto;
    db::Query& q = Q_Titulo_Adiantamento;
    if (q.active())
        for (q.first(); !q.eof(); q.next())
            if (!incluidos.contains(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat())) {
                ++quantos;
                aberto = aberto + q.fieldByName("VALOR_ABERTO").asDecimal();
            }
    if (q.active()) q.first();
    RxMTitulos.first();
    pnlAdiantamentos->setVisible(quantos > 0);
    if (quantos == 0) return;
    const QString valor = ui::amountText(aberto.toString());
    if (quantos == 1) {
        lbAdiantamentos->setText(QStringLiteral("Foi localizado um título de adiantamento lançado para esse fornecedor (%1 "
                                                "em aberto).")
                                     .arg(valor));
        btnAdiantamentos->setText(QStringLiteral("Adicionar na Nota Entrada"));
    } else {
        lbAdiantamentos->setText(QStringLiteral("Foram localizados %1 adiantamentos lançados para esse fornecedor (%2 em "
                                                "aberto).")
                                     .arg(quantos)
                                     .arg(valor));
        btnAdiantamentos->setText(QStringLiteral("Selecionar Títulos..."));
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdiantamentosClick(QObject*) {
    if (!Q_Titulo_Adiantamento.active() || Q_Titulo_Adiantamento.isEmpty()) return;
    const int quantos = Q_Titulo_Adiantamento.rowCount();
    if (quantos == 1) {
        auto a = [this](const char* c) { return Q_Titulo_Adiantamento.fieldByName(c).value(); };
        Q_Titulo_Adiantamento.first();
        bool jaIncluido = false;
        for (int r = 0; r < RxMTitulos.rowCount() && !jaIncluido; ++r) {
            RxMTitulos.setRecNo(r + 1);
            jaIncluido = RxMTitulos.fieldByName("Adiantamento").asInteger() == 1 &&
                         RxMTitulos.fieldByName("SequencialTitulo").value() == a("SEQUENCIAL_TITULO_PAGAR");
        }
        if (!jaIncluido) {
            if (const QString recusa = recusaAdiantamento(Q_Titulo_Adiantamento); !recusa.isEmpty()) {
                ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
                zelta::abort();
            }
            // An advance is offset only up to the document's total.
            const core::Decimal aberto = core::Decimal::fromVariant(a("VALOR_ABERTO"));
            RxMTitulos.append();
            RxMTitulos.fieldByName("Valor").setAsDecimal(aberto > nValotTotalNF ? nValotTotalNF : aberto);
            RxMTitulos.fieldByName("NumeroDuplicata").setAsString(a("NUMERO_TITULO").toString().left(7));
            RxMTitulos.fieldByName("DataVencimento").setValue(a("DATA_VENCIMENTO"));
            RxMTitulos.fieldByName("Fornecedor").setAsFloat(codFornec);
            RxMTitulos.fieldByName("RazaoSocial").setAsString(NomeEmitente);
            RxMTitulos.fieldByName("Sequencial").setValue(a("SEQUENCIAL_TITULO_PAGAR"));
            RxMTitulos.fieldByName("SequencialTitulo").setValue(a("SEQUENCIAL_TITULO_PAGAR"));
            RxMTitulos.fieldByName("Aprovado").setValue(a("SITUACAO_APROVACAO"));
            RxMTitulos.fieldByName("Adiantamento").setAsInteger(1);
            RxMTitulos.post();
        }
    } else {
        TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 escolha(*this, this);
        escolha.rVALOR_TOTAL = nValotTotalNF;
        escolha.showModal();
    }
    refazTitulosDocumento();
    mostraAvisoAdiantamentos();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::refazTitulosDocumento() {
    const bool nfe = nEspecie == QLatin1String("NFE");
    const core::Decimal adiantamentos = somaTitulosAdiantamento();
    // The advances stay first; the document's titles follow them.
    RxMTitulos.disableControls();
    for (int r = RxMTitulos.rowCount(); r >= 1; --r) {
        RxMTitulos.setRecNo(r);
        if (RxMTitulos.fieldByName("Adiantamento").asInteger() != 1) RxMTitulos.del();
    }
    RxMTitulos.enableControls();
    int parcela = 1;
    if (nValotTotalNF == 0 || nValotTotalNF > adiantamentos) {
        if (nfe) carregaTitulosNFe(raiz(), adiantamentos, parcela);
        else carregaTitulosCTe(raiz(), adiantamentos, parcela);
    }
    // An NF-e's instalments may be corrected in the grid (not added or removed;
    // advance titles stay as picked).
    if (nfe) {
        permiteEditarTitulos(true);
        sbInserirTitulo->setEnabled(false);
        sbExcluirTitulo->setEnabled(false);
    }
    RxMTitulos.first();
}

// The advance total is taken off the instalments once, from the first on,
// so that the titles still add up to the document's total.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaTitulosNFe(const QDomElement& inf, const core::Decimal& adiantamentos,
                                                                 int& parcela) {
    core::Decimal restante = adiantamentos;
    for (const QDomElement& dup : xml::findAll(inf, QStringLiteral("cobr/dup"))) {
        QVariant valor = valorXml(xml::text(dup, QStringLiteral("vDup")));
        if (!valor.isNull()) {
            const core::Decimal bruto = core::Decimal::fromVariant(valor);
            const core::Decimal abatido = std::min(bruto, restante);
            restante = restante - abatido;
            valor = arredonda2(bruto - abatido).toVariant();
        }
        const QString vencimento = xml::text(dup, QStringLiteral("dVenc")).trimmed();
        const QDateTime data = dataTexto(DataDocumentoXml(vencimento));
        // A due date the document has but that is no date would become a title without one.
        if (!vencimento.isEmpty() &&
            (!data.isValid() ||
             !QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(vencimento).hasMatch()))
            throw Exception(QStringLiteral("A duplicata %1 do XML tem a data de vencimento (dVenc) inválida: \"%2\". "
                                           "O documento não foi carregado.")
                                .arg(xml::text(dup, QStringLiteral("nDup")), vencimento));
        adicionaTitulo(valor, xml::text(dup, QStringLiteral("nDup")), data, parcela++, 0);
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::abreVerificaTransportadora(const QVariant& categoria) {
    Q_VerificaTransportadora.close();
    Q_VerificaTransportadora.open(QString::fromUtf8(kSqlVerificaTransportadora),
                                  {{QStringLiteral("CODIGO_FORNECEDOR"), codFornec}, {QStringLiteral("CATEGORIA"), categoria}});
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaTitulosCTe(const QDomElement& inf, const core::Decimal& adiantamentos,
                                                                 int& parcela) {
    abreVerificaTransportadora(FSeqCategoriaEntrada);
    sbInserirTitulo->setEnabled(true);
    sbExcluirTitulo->setEnabled(true);
    auto t = [this](const char* c) -> db::Field& { return Q_VerificaTransportadora.fieldByName(c); };
    if (Q_VerificaTransportadora.isEmpty() || t("GERA_TITULO_FRETE_AUTO").asInteger() != 1) {
        core::Decimal restante = adiantamentos;
        // An earlier generation takes vOrig alone: without it the title's value stays empty.
        const QString primeiroComponente =
            geracao_.componenteNoTitulo ? xml::text(inf, QStringLiteral("vPrest/Comp/vComp")) : QString();
        const QDomElement cobr = xml::find(inf, QStringLiteral("infCTeNorm/cobr"));
        bool depoisDaFatura = false;
        for (QDomElement e = cobr.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            depoisDaFatura = depoisDaFatura || e.localName() == QLatin1String("fat") || e.tagName() == QLatin1String("fat");
            if (!depoisDaFatura) continue;
            QString texto = xml::text(e, QStringLiteral("vOrig"));
            if (texto.isEmpty()) texto = primeiroComponente;
            QVariant valor = valorXml(texto);
            if (!valor.isNull()) {
                const core::Decimal bruto = core::Decimal::fromVariant(valor);
                const core::Decimal abatido = std::min(bruto, restante);
                restante = restante - abatido;
                valor = arredonda2(bruto - abatido).toVariant();
            }
            adicionaTitulo(valor, NumeroNota, dataTexto(DataEmissao), parcela++, 0);
        }
        return;
    }
    // The carrier's instalment rule splits the freight.
    sbInserirTitulo->setEnabled(false);
    sbExcluirTitulo->setEnabled(false);
    const core::Decimal base = core::Decimal::fromVariant(valorXml(ValorTotal)) - adiantamentos;
    const QDateTime emissao = dataTexto(DataEmissao);
    for (const ParcelaFrete& p :
         ParcelasFreteTransportadora(Q_VerificaTransportadora, base, core::Rounding::HalfTowardPlusInf))
        adicionaTitulo(p.valor.toVariant(), NumeroNota, emissao.addDays(p.dias), parcela++, p.aprovado);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaNotaEntradaSaida(const QString& chave) {
    Q_BuscaNotaEntradaSaida.close();
    Q_BuscaNotaEntradaSaida.open(QString::fromUtf8(kSqlBuscaNotaEntradaSaida),
                                 {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}, {QStringLiteral("CHAVE"), chave}});
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::adicionaDocumentoReferenciado(const QString& chave, const QString& especieNaoEncontrado) {
    buscaNotaEntradaSaida(chave);
    db::MemDataset& d = RxMemoryDocRelacionados;
    auto campo = [&d](const char* c) -> db::Field& { return d.fieldByName(c); };
    auto achado = [this](const char* c) { return Q_BuscaNotaEntradaSaida.fieldByName(c).value(); };
    d.append();
    campo("chaveacesso").setAsString(chave);
    if (!Q_BuscaNotaEntradaSaida.isEmpty()) {
        campo("DataEmissao").setAsString(Q_BuscaNotaEntradaSaida.fieldByName("DATA_EMISSAO").asDateTime().toString(
            QStringLiteral("dd/MM/yyyy")));
        campo("serie").setValue(achado("SERIE"));
        campo("Nota").setValue(achado("DOCUMENTO"));
        campo("Mod").setValue(achado("CODIGO_MODELO_DOCUMENTO"));
        campo("Valor").setAsString(Q_BuscaNotaEntradaSaida.fieldByName("VALOR_TOTAL").asString());
        campo("especie").setValue(achado("ESPECIE"));
        campo("sequencial_nota").setValue(achado("SEQUENCIAL_NOTA"));
        campo("tipo_doc").setValue(achado("TIPO_DOC"));
        campo("situacao").setValue(achado("SITUACAO"));
        campo("NotaNaoEncontrada").setAsInteger(0);
    } else {
        // What the key itself tells: model, series and number.
        campo("NotaNaoEncontrada").setAsInteger(1);
        campo("serie").setAsString(chave.mid(22, 3));
        campo("Nota").setAsFloat(chave.mid(25, 9).toDouble());
        campo("Mod").setAsString(chave.mid(20, 2));
        campo("especie").setAsString(especieNaoEncontrado);
        campo("sequencial_nota").setAsFloat(0);
        campo("tipo_doc").setAsString(QStringLiteral("Não Encon."));
    }
    d.post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::carregaDocumentosReferenciados(const QDomElement& inf) {
    RxMemoryDocRelacionados.emptyTable();
    for (const QDomElement& nfe : xml::findAll(inf, QStringLiteral("infCTeNorm/infDoc/infNFe")))
        adicionaDocumentoReferenciado(xml::text(nfe, QStringLiteral("chave")), QStringLiteral("NFe"));
    const QDomElement comp = xml::find(inf, QStringLiteral("infCteComp"));
    if (!comp.isNull()) adicionaDocumentoReferenciado(xml::text(comp, QStringLiteral("chCTe")), QStringLiteral("CTe"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal() {
    // 1-4. Lists and tables start over.
    if (geracao_.limpaEmissaoAoCarregar) {
        Q_FormatoST.close();
        Q_FormatoST.open(QStringLiteral("SELECT NULL CODIGO, NULL DESCRICAO, 0 ORDEM FROM DUAL UNION ALL "
                                        "SELECT 1, 'ICMS Retido por ST', 1 FROM DUAL UNION ALL "
                                        "SELECT 2, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento', 2 FROM DUAL ORDER BY 3"));
    }
    edt_CategoriaEntrada->clear();
    if (geracao_.limpaEmissaoAoCarregar) {
        DataEmissao.clear();
        edt_DataEmi->clearDate();
    }
    const bool nfe = nEspecie == QLatin1String("NFE");
    TipoDocumentoXML = nfe ? QStringLiteral("NFe") : QStringLiteral("CTe");
    cxGrid1->setMinimumHeight(nfe ? 262 : geracao_.alturaGradeCTe);
    pTituloPagar->setVisible(!nfe);
    RxMemoryData.emptyTable();
    RxMDistribuicaoCusto.emptyTable();
    Q_ParametrosMateriais.close();
    Q_ParametrosMateriais.open(QStringLiteral("SELECT /*PRG #1766*/ CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO "
                                              "FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                               {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}});
    RxMemoryOrdemCompra.emptyTable();
    RxMemoryBO.emptyTable();
    RxMemoryOcAnimais.emptyTable();

    // 5. Header.
    const QDomElement inf = raiz();
    if (inf.isNull())
        throw Exception(nfe ? QStringLiteral("O XML informado não é de uma NF-e (nfeProc/NFe/infNFe não encontrado).")
                            : QStringLiteral("O XML informado não é de um CT-e (cteProc/CTe/infCte não encontrado)."));
    if (nfe) carregaCabecalhoNFe(inf);
    else carregaCabecalhoCTe(inf);
    btnPreview->setVisible(nfe);
    grpDocReferenciados->setVisible(!nfe);

    // 6. Issuer.
    carregaEmitente();
    // 7-9. Emission date, the company's state, labels.
    const QDateTime emissao = dataTexto(DataEmissao);
    if (DataEmissao != QLatin1String("//") && emissao.isValid()) {
        edt_DataEmi->setDate(emissao.date());
        edt_DataEmi->setEnabled(false);
    } else {
        edt_DataEmi->setEnabled(true);
    }
    if (geracao_.ufEmpresaAoCarregar)
        UfDestinatario = db::Query::scalar(QStringLiteral("SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                           {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}}, QString())
                             .toString();
    L_Documento->setText(NumeroNota);
    L_Valor->setText(ui::amountText(ValorTotal));
    // 10. Transport: the weights of all the volumes added up; the last species named stays.
    if (nfe) {
        PesoBruto.clear();
        EspVol.clear();
        PesoLiquido.clear();
        core::Decimal bruto, liquido;
        bool temBruto = false, temLiquido = false;
        for (const QDomElement& vol : xml::findAll(inf, QStringLiteral("transp/vol"))) {
            auto soma = [&vol](const char* campo, core::Decimal& total, bool& tem) {
                const QString texto = xml::text(vol, QString::fromLatin1(campo)).trimmed();
                if (valorXml(texto).isNull()) return;
                total = total + core::Decimal::parse(texto);
                tem = true;
            };
            soma("pesoB", bruto, temBruto);
            soma("pesoL", liquido, temLiquido);
            const QString especie = xml::text(vol, QStringLiteral("esp"));
            if (!especie.isEmpty()) EspVol = especie;
        }
        if (temBruto) PesoBruto = bruto.toString();
        if (temLiquido) PesoLiquido = liquido.toString();
        PlacaTransporte = xml::text(inf, QStringLiteral("transp/veicTransp/placa"));
        UFTransportadora = xml::text(inf, QStringLiteral("transp/transporta/UF"));
    } else {
        PesoBruto = EspVol = PesoLiquido = QStringLiteral("0");
        PlacaTransporte.clear();
        UFTransportadora.clear();
    }
    // 11-15. Titles: the document's own; the supplier's open advances are
    // told in the window, and added there by the clerk.
    RxMTitulos.emptyTable();
    RxMemoryDocRelacionados.emptyTable();
    // The schema lets a total be written without decimals ("5780" is 5780.00).
    nValotTotalNF = core::Decimal::fromVariant(valorXml(ValorTotal)).rounded(2);
    Q_Titulo_Adiantamento.close();
    if (geracao_.adiantamentos) {
        LimpaClausulaIn(1);
        abreTitulosAdiantamento();
    }
    refazTitulosDocumento();
    mostraAvisoAdiantamentos();
    // 16. What a CT-e refers to.
    if (!nfe) carregaDocumentosReferenciados(inf);
    RxMemoryDocRelacionados.first();
    // 18.
    Confere = true;
    bool categoriaOk = false;
    const int categoria = edt_CategoriaEntrada->text().toInt(&categoriaOk);
    lbPreenchimento->setVisible(edt_Data->isEmpty() || !categoriaOk || categoria == 0);
    HabilitaDesabilitaColunasImpostoAuto();
}

} // namespace zelta
