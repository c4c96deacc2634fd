// Agrelon's trade bill: one bill a job on the billed-invoices window's
// RDPrintDup, for the titles of species "CA" of the invoices under key 1, in
// the title's currency converted at the invoice's emission.
#include "receivables/U_ImpressaoDuplicata.h"
#include "receivables/U_ImpressaoDuplicata_p.h"

#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zelta::duplicatas {

namespace {

using layouts::alinhaDireita;
using layouts::mascara;
using layouts::Posicao;
using print::comp12;
using print::comp17;

// Starts with "and" because it is appended to the text of Q_DuplicataSemTitulo, so that text has
// to end inside its WHERE clause and expose the alias nf. A base that already closed with an ORDER
// BY would no longer parse.
const char* const kSelecaoChave0 =
    "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) ";
// Goes in after the key selection, since ORDER BY must close the statement; it makes the bills
// come out in invoice-number order.
const char* const kOrdemNota = "order by nf.nota_saida";

// Gives the index value on the day the invoice was issued, not on the day of printing, so a
// reprint uses the same quotation day. The invoice is reached through the title's relation row or,
// where that row has no invoice, through its order. The joins are inner: a title without an index
// code gets no row, which the run passes on as a null factor.
const char* const kSqlFator =
    R"(SELECT /*PRG#4501*/ ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO) FATOR, I.DESCRICAO
  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.INDICE I
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber
   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
   AND (N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA
        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND N.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO))
   AND I.CODIGO_INDICE = T.CODIGO_INDICE)";

// Right alignment in ten columns keeps the cents under each other and clear of the next field: the
// invoice total starts at column 5, ends at column 14, and the invoice number follows at 16.
const auto kDinheiro = std::vector{mascara("###,###,##0.00"), alinhaDireita(10)};

const Posicao kMapa[] = {
    {7, 39, QStringLiteral("EMISSAO_EXTENSO")},
    {12, 3, QStringLiteral("\"R$\"")},
    {12, 5, QStringLiteral("VALOR_NOTA_SAIDA"), kDinheiro},
    {12, 16, QStringLiteral("NOTA_SAIDA")},
    {12, 28, QStringLiteral("\"R$\"")},
    {12, 30, QStringLiteral("VALOR_IMPRESSO"), kDinheiro},
    {12, 41, QStringLiteral("NUMERO_TITULO")},
    {12, 53, QStringLiteral("VENCIMENTO_IMPRESSO"), {}, comp12},
    {14, 28, QStringLiteral("DESCONTO"), kDinheiro},
    {14, 43, QStringLiteral("\"_\""), {}, comp12},
    {14, 50, QStringLiteral("DATA_DESCONTO_IMPRESSA")},
    {14, 50, QStringLiteral("\"_\""), {}, comp12, QStringLiteral("semDataDesconto")},
    {18, 27, QStringLiteral("RAZAO_SOCIAL")},
    {19, 27, QStringLiteral("ENDERECO_COBRANCA")},
    {20, 27, QStringLiteral("PRACA_PAGAMENTO")},
    {20, 63, QStringLiteral("UF_COBRANCA"), {}, comp17},
    {21, 27, QStringLiteral("PRACA_PAGAMENTO")},
    {21, 63, QStringLiteral("CEP_COBRANCA"), {}, comp17},
    {22, 27, QStringLiteral("DOCUMENTO_IMPRESSO"), {}, comp17},
    {22, 59, QStringLiteral("INSCRICAO_ESTADUAL"), {}, comp17},
    {24, 28, QStringLiteral("EXTENSO1")},
    {25, 28, QStringLiteral("EXTENSO2")},
    {26, 28, QStringLiteral("EXTENSO3")},
    {30, 27, QStringLiteral("MORA_DIARIA"), {mascara("###,###,##0.00"), alinhaDireita(5)}},
    {32, 23, QStringLiteral("DIA_EMISSAO")},
    {32, 29, QStringLiteral("MES_NUMERO_EMISSAO")},
    {32, 35, QStringLiteral("ANO_EMISSAO")},
};

// Ties the map block to its data: the block in Descricao and the lookup registered in
// ImprimirDuplicataAgrelon must use this same name.
const QString kFonte = QStringLiteral("duplicata");

// Built on the first call and then shared as a constant, so nothing that belongs to one bill may
// be stored in it; row values and conditions travel in DadosLayout instead.
const layouts::DescricaoLayout& Descricao() {
    static const layouts::DescricaoLayout d = [] {
        layouts::DescricaoLayout d;
        // 80 columns at 10 cpi; a long billing address from column 27 is let through whole.
        d.pagina = layouts::PaginaLayout{36, 27 + 60, print::Seis, print::S10cpp, {}};
        layouts::BlocoLayout mapa{layouts::BlocoLayout::Mapa};
        mapa.fonte = kFonte;
        mapa.mapa = kMapa;
        mapa.linha = 1;
        d.blocos = {mapa};
        return d;
    }();
    return d;
}

// A missing column and a null one both come back as an empty string, which lets the callers test
// for blanks only once.
QString texto(const QVariantHash& h, const char* coluna) { return h.value(QString::fromLatin1(coluna)).toString(); }

} // namespace

// Starts from a copy of the row, so columns that the map prints unchanged, such as NUMERO_TITULO,
// need no code here. The reserves must be filled in before the value is calculated, because
// VALOR_DUPLICATA may itself come from VALOR.
QVariantHash CamposDuplicataAgrelon(const QVariantHash& titulo, const QVariant& fator) {
    QVariantHash c = titulo;
    // A bill without a title (an invoice's instalment) has neither the
    // invoice's total nor the bill's value apart: both are its VALOR, and
    // the customer's own place stands for the billing one.
    auto padrao = [&](const char* coluna, const char* reserva) {
        // Absent, null and blank columns are treated alike. The reserve is read from the untouched
        // row, so one replacement cannot feed another.
        if (!c.contains(QString::fromLatin1(coluna)) || c.value(QString::fromLatin1(coluna)).isNull() ||
            texto(c, coluna).trimmed().isEmpty())
            c[QString::fromLatin1(coluna)] = titulo.value(QString::fromLatin1(reserva));
    };
    padrao("VALOR_DUPLICATA", "VALOR");
    padrao("VALOR_NOTA_SAIDA", "VALOR");
    padrao("ENDERECO_COBRANCA", "ENDERECO");
    padrao("PRACA_PAGAMENTO", "DESCRICAO");
    padrao("UF_COBRANCA", "UF");
    padrao("CEP_COBRANCA", "CEP");
    // A title without an index quotation keeps its value as stored.
    const core::Decimal f = fator.isNull() ? core::Decimal(1) : core::Decimal::fromVariant(fator);
    // The product is rounded to cents once, and both the figures and the words come from that
    // result, so they cannot disagree. For example, 100.00 at a factor of 5.4321 gives 543.21.
    const core::Decimal valor = (core::Decimal::fromVariant(c.value(QStringLiteral("VALOR_DUPLICATA"))) * f).rounded(2);
    c[QStringLiteral("VALOR_IMPRESSO")] = valor.toVariant();
    const QDate emissao = titulo.value(QStringLiteral("DATA_EMISSAO")).toDate();
    c[QStringLiteral("EMISSAO_EXTENSO")] = EmissaoPorExtenso(emissao);
    if (emissao.isValid()) {
        c[QStringLiteral("DIA_EMISSAO")] = emissao.toString(QStringLiteral("dd"));
        c[QStringLiteral("MES_NUMERO_EMISSAO")] = emissao.toString(QStringLiteral("MM"));
        c[QStringLiteral("ANO_EMISSAO")] = emissao.toString(QStringLiteral("yyyy"));
    }
    c[QStringLiteral("VENCIMENTO_IMPRESSO")] =
        VencimentoImpresso(titulo.value(QStringLiteral("DATA_VENCIMENTO")).toDate(), emissao);
    const QDate desconto = titulo.value(QStringLiteral("DATA_DESCONTO")).toDate();
    c[QStringLiteral("DATA_DESCONTO_IMPRESSA")] =
        desconto.isValid() ? desconto.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // Without a person type the tax id's length tells a company from a person.
    QString tipo = texto(titulo, "TIPO_PESSOA");
    if (tipo.trimmed().isEmpty()) {
        QString digitos = texto(titulo, "CGC");
        digitos.remove(QRegularExpression(QStringLiteral("\\D")));
        // Only digits count: a CNPJ has 14 and gives "J", a CPF has 11 and gives "F". An empty tax
        // id also gives "F", but DocumentoDuplicata then returns an empty text.
        tipo = digitos.size() > 11 ? QStringLiteral("J") : QStringLiteral("F");
    }
    c[QStringLiteral("DOCUMENTO_IMPRESSO")] = DocumentoDuplicata(tipo, texto(titulo, "CGC"));
    const QStringList palavras = ExtensoComponente(valor);
    for (int i = 0; i < 3; ++i) c[QStringLiteral("EXTENSO%1").arg(i + 1)] = palavras[i];
    return c;
}

void ImprimirDuplicataAgrelon(layouts::NotaParaImprimir** forma) {
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de notas faturadas não informada."));
    layouts::NotaParaImprimir& janela = **forma;
    db::Query& q = janela.Q_Impressao_Duplicata_Agrelon;
    q.close();
    q.open();
    // The fallback is tried only when the normal query found nothing. Q_Nota_Fiscal must be open
    // and have a current row, because its SEQUENCIAL_ROMANEIO is the parameter of the merchant
    // check.
    if (q.isEmpty() && janela.Q_Nota_Fiscal.active() && !janela.Q_Nota_Fiscal.isEmpty()) {
        db::Query& m = janela.Q_VerificaMarchant;
        m.close();
        m.open(
            {{QStringLiteral("SEQUENCIAL_ROMANEIO"), janela.Q_Nota_Fiscal.fieldByName("SEQUENCIAL_ROMANEIO").value()}});
        // Tests for a row before touching its first column; a zero there leaves the bill query
        // empty, and then the loop below prints nothing.
        if (!m.isEmpty() && m.fields().front()->asFloat() > 0) {
            q.close();
            q.sql().setText(janela.Q_DuplicataSemTitulo.sql().text());
            q.sql().add(QString::fromLatin1(kSelecaoChave0));
            q.sql().add(QString::fromLatin1(kOrdemNota));
            q.open();
        }
    }
    print::RDprint& impressora = janela.RDPrintDup;
    const layouts::DescricaoLayout& d = Descricao();
    for (const QVariantHash& titulo : layouts::LinhasDoConjunto(q)) {
        const QVariant chave = titulo.value(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        // Rows of the fallback carry no title key, so the quotation query is skipped and the null
        // factor leaves their value unconverted.
        const QVariant fator =
            chave.isNull() ? QVariant()
                           : db::Query::scalar(QString::fromUtf8(kSqlFator),
                                               {{QStringLiteral("p_sequencial_titulo_receber"), chave}}, QVariant());
        const QVariantHash campos = CamposDuplicataAgrelon(titulo, fator);
        // Taken from the finished field rather than from DATA_DESCONTO, so an invalid date also
        // brings the underscore.
        const bool semDataDesconto = campos.value(QStringLiteral("DATA_DESCONTO_IMPRESSA")).toString().isEmpty();
        layouts::AplicaDescricao(impressora, d);
        layouts::TrabalhoImpressao trabalho(impressora);
        // The dialog's answer changes nothing: a refusal keeps the settings
        // the component had, and the bill prints on them.
        if (!impressora.Setup()) impressora.Abrir();
        layouts::DadosLayout dados;
        // Names are looked up in upper case, so every key put into campos has to be upper-case.
        // The capture by reference holds because campos outlives the ImprimeDescricao call of the
        // same pass.
        dados.campos.insert(kFonte, [&campos](const QString& coluna) { return campos.value(coluna.toUpper()); });
        dados.condicoes.insert(QStringLiteral("semDataDesconto"), [semDataDesconto] { return semDataDesconto; });
        layouts::ImprimeDescricao(impressora, d, dados);
        trabalho.fechar();
    }
}

} // namespace zelta::duplicatas
