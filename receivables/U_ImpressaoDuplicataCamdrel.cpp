// Camdrel's trade bill: one bill a job on the billed-invoices window's
// RDPrintDup, for the open titles the caller listed under key 2.
#include "receivables/U_ImpressaoDuplicata.h"
#include "receivables/U_ImpressaoDuplicata_p.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/Extenso.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zelta::duplicatas {

namespace {

using layouts::alinhaDireita;
using layouts::mascara;
using layouts::Posicao;
using layouts::primeiros;
using print::comp12;
using print::comp17;

// CONFIG_ZELTA is listed without a join condition, so its row is paired with each title: an empty
// table would yield no bills and a second row would double them. When IMPRESSAO_VENCIMENTO_FAT is
// 'O', the due date is DATA_VENCIMENTO_ORIGINAL, or the current one where that is null. The outer
// joins keep a title that lacks a representative, bank, species or invoice. The customer's city is
// returned as DESCRICAO, the name CamposDuplicataCamdrel reads, and the DECODEs drop a separator
// together with its missing part.
const char* const kSqlCamdrel = R"(SELECT /*PRG#4501*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.DATA_EMISSAO,
       DECODE(CZ.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO),
              TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.VALOR, TR.DESCONTO, TR.DATA_DESCONTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, C.RAZAO_SOCIAL,
       TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, NVL(C.CGC, C.CNPJ) CGC, C.TIPO_PESSOA, C.INSCRICAO_ESTADUAL,
       TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA)
         || DECODE(C.CEP_COBRANCA, NULL, NULL, ' - CEP.' || C.CEP_COBRANCA)
         || DECODE(C.CIDADE_COBRANCA, NULL, NULL, ' - ' || C.CIDADE_COBRANCA)
         || DECODE(C.UF_COBRANCA, NULL, NULL, '-' || C.UF_COBRANCA) PRACA_PAGAMENTO,
       NVL(C.BAIRRO_COBRANCA, NVL(C.BAIRRO, ' - ')) BAIRRO_COBRANCA, C.CIDADE DESCRICAO, C.UF,
       DECODE(R.CODIGO_REPRESENTANTE, NULL, NULL, R.CODIGO_REPRESENTANTE || ' - ' || R.NOME) REPRESENTANTE,
       DECODE(B.CODIGO_BANCO, NULL, NULL, B.CODIGO_BANCO || ' - ' || B.NOME) BANCO, TR.ABATIMENTO,
       TO_CHAR(NS.DATA_SAIDA, 'DD') NOTA_DIA_SAIDA
  FROM ZELTA_FIN.TITULO_RECEBER TR, ZELTA_FIN.CLIENTE C, ZELTA_FIN.REPRESENTANTE R, ZELTA_FIN.BANCO B,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA.CONFIG_ZELTA CZ, ZELTA_MAT.NOTA_SAIDA NS,
       ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT
 WHERE TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2)
   AND TR.DATA_BAIXA IS NULL
   AND C.CODIGO_CLIENTE(+) = TR.CODIGO_CLIENTE
   AND R.CODIGO_REPRESENTANTE(+) = TR.CODIGO_REPRESENTANTE
   AND B.CODIGO_BANCO(+) = TR.CODIGO_BANCO
   AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA
   AND RT.SEQUENCIAL_TITULO_RECEBER(+) = TR.SEQUENCIAL_TITULO_RECEBER
   AND NS.SEQUENCIAL_NOTA_SAIDA(+) = RT.SEQUENCIAL_NOTA_SAIDA
 ORDER BY TR.SEQUENCIAL_TITULO_RECEBER)";

// The parameter has no "p_" prefix here, unlike in the other statements, and the hook in
// ImprimirDuplicataCamdrel binds it by exactly this name.
const char* const kSqlObservacao =
    "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,"
    "t.observacao2, t.observacao3, t.observacao4"
    " From Zelta_fin.titulo_receber_observacao t"
    " Where t.sequencial_titulo_receber =:sequencial_titulo_receber";

// Reaches the rural property through the point-of-sale record tied to the title. The joins are
// inner, so a title with no such sale or property gives no row, and the customer's own data is
// printed.
const char* const kSqlPropriedade =
    R"(SELECT /*PRG#4501*/ P.INSCRICAO_PRODUTOR, TRIM(P.ENDERECO || ' ' || P.NUMERO) ENDERECO,
       P.CIDADE, P.CEP, P.UF
  FROM ZELTA_COOP.PROPRIEDADE_RURAL P, ZELTA_FIN.VENDA_PDV V, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber
   AND V.ID_VENDA_PDV = R.ID_VENDA_PDV
   AND P.ID_PROPRIEDADE_RURAL = V.ID_PROPRIEDADE_RURAL)";

// A commercial-agreement instruction on a title whose order carries a
// contractual discount.
const char* const kSqlAcordoComercial = R"(SELECT /*PRG#4501*/ COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO IT,
       ZELTA_FIN.INSTRUCAO_COBRANCA IC
 WHERE IT.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber
   AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA
   AND IC.CAMPO_MODIFICACAO = 'A'
   AND EXISTS (SELECT 1 FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I
                WHERE R.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER
                  AND P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO
                  AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                  AND NVL(I.DESCONTO_CONTRATUAL, 0) > 0))";

// Ten columns, right-aligned: VALOR starts at column 41 and ends at 50, which leaves the title
// number at column 53 free.
const auto kDinheiro = std::vector{mascara("###,###,##0.00"), alinhaDireita(10)};

const Posicao kMapa[] = {
    {7, 56, QStringLiteral("EMISSAO_EXTENSO")},
    {9, 7, QStringLiteral("MES_EMISSAO")},
    {9, 22, QStringLiteral("ANO_EMISSAO")},
    {11, 29, QStringLiteral("NUMERO_TITULO"), {}, comp17},
    {11, 38, QStringLiteral("\"R$\"")},
    {11, 41, QStringLiteral("VALOR"), kDinheiro},
    {11, 53, QStringLiteral("NUMERO_TITULO"), {}, comp17},
    {11, 62, QStringLiteral("VENCIMENTO_IMPRESSO"), {}, comp12},
    {13, 36, QStringLiteral("ABATIMENTO_IMPRESSO"), {}, comp17, QStringLiteral("abatimento")},
    {13, 38, QStringLiteral("DESCONTO"), kDinheiro, {}, QStringLiteral("!abatimento+desconto")},
    {13, 60, QStringLiteral("DATA_DESCONTO_IMPRESSA"), {}, {}, QStringLiteral("!abatimento+desconto")},
    {14, 38, QStringLiteral("COND_ESPECIAIS"), {}, comp17, QStringLiteral("condicoes")},
    {15, 39, QStringLiteral("RAZAO_SOCIAL")},
    {16, 39, QStringLiteral("ENDERECO_IMPRESSO")},
    {17, 39, QStringLiteral("CIDADE_IMPRESSA")},
    {17, 66, QStringLiteral("CEP_IMPRESSO"), {}, comp17},
    {17, 77, QStringLiteral("UF_IMPRESSA"), {}, comp17},
    {18, 39, QStringLiteral("PRACA_PAGAMENTO"), {primeiros(70)}, comp17},
    {19, 39, QStringLiteral("BAIRRO_COBRANCA"), {primeiros(50)}, comp17},
    {20, 39, QStringLiteral("DOCUMENTO_IMPRESSO"), {}, comp17},
    {20, 66, QStringLiteral("INSCRICAO_IMPRESSA"), {}, comp17},
    {22, 38, QStringLiteral("EXTENSO1")},
    {23, 38, QStringLiteral("EXTENSO2")},
    {24, 38, QStringLiteral("EXTENSO3")},
    {31, 29, QStringLiteral("NOTA_DIA_SAIDA")},
    {32, 29, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")},
    {33, 29, QStringLiteral("REPRESENTANTE_IMPRESSO")},
};

const Posicao kObservacao[] = {
    {0, 2, QStringLiteral("OBSERVACAO1"), {}, {}, {}, true},
    {0, 5, QStringLiteral("OBSERVACAO2"), {}, {}, {}, true},
    {0, 13, QStringLiteral("OBSERVACAO3"), {}, {}, {}, true},
    {0, 17, QStringLiteral("OBSERVACAO4"), {mascara("0.00"), alinhaDireita(10)}, {}, {}, true},
};

const QString kFonte = QStringLiteral("duplicata");
// Names the hook that Descricao places after the map; ImprimirDuplicataCamdrel must register a
// function under it for the observations to print.
const QString kObservacoes = QStringLiteral("observacoes");

// One constant description serves all the bills. The map block comes first and the observation
// hook second, so the observations are added once the fixed fields are placed.
const layouts::DescricaoLayout& Descricao() {
    static const layouts::DescricaoLayout d = [] {
        layouts::DescricaoLayout d;
        // The form is 80 columns at 10 cpi, but its condensed texts reach
        // further (the payment place: 70 characters from column 39): the grid
        // is widened so that every one prints.
        d.pagina = layouts::PaginaLayout{36, 39 + 70, print::Seis, print::S10cpp, {}};
        layouts::BlocoLayout mapa{layouts::BlocoLayout::Mapa};
        mapa.fonte = kFonte;
        mapa.mapa = kMapa;
        mapa.linha = 1;
        layouts::BlocoLayout observacoes{layouts::BlocoLayout::Gancho};
        observacoes.gancho = kObservacoes;
        d.blocos = {mapa, observacoes};
        return d;
    }();
    return d;
}

} // namespace

// Decoded as UTF-8 because of the Ç in MARÇO. A month outside 1 to 12 gives an empty text instead
// of reading past the table; month 3 reads index 2.
QString MesExtenso(int mes) {
    static const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(meses[mes - 1]) : QString();
}

// Agrelon's bill uses this too, so a change of wording shows on both forms. The fifth of March
// gives "05 DE MARÇO DE " followed by the four-digit year; an invalid date gives an empty text.
QString EmissaoPorExtenso(const QDate& data) {
    if (!data.isValid()) return QString();
    return data.toString(QStringLiteral("dd")) + QStringLiteral(" DE ") + MesExtenso(data.month()) +
           QStringLiteral(" DE ") + data.toString(QStringLiteral("yyyy"));
}

QString VencimentoImpresso(const QDate& vencimento, const QDate& emissao) {
    // A bill due on its issue day is payable on presentation and prints that instead of a date.
    // The validity test is needed because two invalid dates compare equal, and a bill without
    // dates would otherwise print "C/Apresen."; with the test, an invalid due date comes out
    // empty.
    if (vencimento.isValid() && vencimento == emissao) return QStringLiteral("C/Apresen.");
    return vencimento.toString(QStringLiteral("dd/MM/yyyy"));
}

// Strips the punctuation, then restores leading zeros that a numeric column may have lost:
// thirteen digits for type "J" become fourteen before the CNPJ picture is applied. Any type other
// than "J" is laid out as a CPF of eleven digits.
QString DocumentoDuplicata(const QString& tipoPessoa, const QString& cgc) {
    QString digitos = cgc;
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    // Must come before the padding, which would turn a missing tax id into a row of zeros.
    if (digitos.isEmpty()) return QString();
    if (tipoPessoa.trimmed() == QLatin1String("J")) return layouts::PictureCnpj(digitos.rightJustified(14, u'0'));
    return layouts::PictureCpf(digitos.rightJustified(11, u'0'));
}

QStringList ExtensoComponente(const core::Decimal& valor) {
    print::TExtenso extenso;
    extenso.setValue(valor);
    // The filler occupies the space after the words so that nothing can be written in later. Its
    // 135 asterisks exceed the 129 characters of the three pieces, so all three come out full
    // however short the words are.
    const QString palavras = (extenso.Text() + u' ' + QString(135, u'*')).trimmed();
    QStringList partes;
    // Cuts by position, not at word ends, so a word can run on into the next line, and anything
    // past character 129 is dropped. Words of 30 characters give a first piece of 30 letters, a
    // blank and 12 asterisks, then two pieces of asterisks. The result has exactly three entries,
    // which both callers index without checking.
    for (int inicio : {0, 43, 86}) partes << RemoveAcentos(palavras.mid(inicio, 43)).toUpper();
    return partes;
}

// Works only on its arguments, without queries or printer, so the contents of a bill can be
// checked apart from the run. It starts from a copy of the title row and adds the composed fields
// that kMapa names; a key left unset prints as blank.
QVariantHash CamposDuplicataCamdrel(const QVariantHash& titulo, const QVariantHash& propriedade, bool acordoComercial,
                                    const QString& condEspeciais) {
    QVariantHash c = titulo;
    const QDate emissao = titulo.value(QStringLiteral("DATA_EMISSAO")).toDate();
    const QDate vencimento = titulo.value(QStringLiteral("DATA_VENCIMENTO")).toDate();
    if (emissao.isValid()) {
        c[QStringLiteral("EMISSAO_EXTENSO")] = EmissaoPorExtenso(emissao);
        c[QStringLiteral("MES_EMISSAO")] = MesExtenso(emissao.month());
        c[QStringLiteral("ANO_EMISSAO")] = emissao.toString(QStringLiteral("yyyy"));
    }
    c[QStringLiteral("VENCIMENTO_IMPRESSO")] = VencimentoImpresso(vencimento, emissao);
    const core::Decimal abatimento = core::Decimal::fromVariant(titulo.value(QStringLiteral("ABATIMENTO")));
    // Without a rebate the key is not created, and the run's abatimento condition applies the same
    // "above zero" test to the same column. The agreement only adds the closing words and never
    // changes the amount.
    if (abatimento > 0)
        c[QStringLiteral("ABATIMENTO_IMPRESSO")] =
            QStringLiteral("R$ ") + layouts::Picture(QStringLiteral("###,###,##0.00"), abatimento.toVariant()) +
            (acordoComercial ? QStringLiteral(" REF. ACORDO COMERCIAL") : QString());
    const QDate desconto = titulo.value(QStringLiteral("DATA_DESCONTO")).toDate();
    c[QStringLiteral("DATA_DESCONTO_IMPRESSA")] =
        desconto.isValid() ? desconto.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    c[QStringLiteral("COND_ESPECIAIS")] = condEspeciais;
    // The rural property's place stands in for the customer's where it has one.
    auto daPropriedade = [&](const char* coluna, const char* doCliente) {
        // Decided column by column, not for the property as a whole: a property with an address
        // but no CEP prints its own address beside the customer's CEP. A missing row behaves like
        // one with all columns blank.
        const QString p = propriedade.value(QString::fromLatin1(coluna)).toString().trimmed();
        return p.isEmpty() ? titulo.value(QString::fromLatin1(doCliente)).toString() : p;
    };
    c[QStringLiteral("ENDERECO_IMPRESSO")] = daPropriedade("ENDERECO", "ENDERECO");
    // The two rows name the city differently: CIDADE for the property, DESCRICAO for the customer.
    c[QStringLiteral("CIDADE_IMPRESSA")] = daPropriedade("CIDADE", "DESCRICAO");
    c[QStringLiteral("CEP_IMPRESSO")] = daPropriedade("CEP", "CEP");
    const QString uf = daPropriedade("UF", "UF");
    c[QStringLiteral("UF_IMPRESSA")] = uf.isEmpty() ? QString() : uf + u' ';
    c[QStringLiteral("DOCUMENTO_IMPRESSO")] = DocumentoDuplicata(titulo.value(QStringLiteral("TIPO_PESSOA")).toString(),
                                                                 titulo.value(QStringLiteral("CGC")).toString());
    c[QStringLiteral("INSCRICAO_IMPRESSA")] = daPropriedade("INSCRICAO_PRODUTOR", "INSCRICAO_ESTADUAL");
    const QStringList palavras = ExtensoComponente(core::Decimal::fromVariant(titulo.value(QStringLiteral("VALOR"))));
    for (int i = 0; i < 3; ++i) c[QStringLiteral("EXTENSO%1").arg(i + 1)] = palavras[i];
    // The label is 16 characters, so with a name cut to 52 the text has at most 68 and, from
    // column 29, ends by column 96, inside the 109-column page. The label prints even when the
    // title has no representative.
    c[QStringLiteral("REPRESENTANTE_IMPRESSO")] =
        QStringLiteral("REPRESENTANTE.: ") + titulo.value(QStringLiteral("REPRESENTANTE")).toString().left(52);
    return c;
}

// Loads the open titles, settles the special conditions, then for each title gathers the agreement
// and property data, composes the fields, prints the bill as a job of its own and marks it if the
// dialog is accepted. The window owns the bill query, the observation query, the printer and the
// conditions; the property query belongs to this call.
void ImprimirDuplicataCamdrel(layouts::NotaParaImprimir** forma) {
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de notas faturadas não informada."));
    layouts::NotaParaImprimir& janela = **forma;
    // 1. The titles of the run: none, and the clerk is told before any question.
    db::Query& q = janela.Q_Impressao_Duplicata;
    q.close();
    q.sql().setText(QString::fromUtf8(kSqlCamdrel));
    q.open();
    if (SemDuplicatas(q)) return;
    // 2. The special conditions, once per run.
    if (!janela.VerificouCondEspeciais) {
        // The answer and its flag live in the window, so further calls reuse the text without
        // asking for as long as the flag stays set. The answer is inserted as typed, not read as a
        // number: "2,00%" gives "... PERMANEN.DE 2,00% AO MES".
        const QString resposta = ui::Dialogs::inputBox(QStringLiteral("Condições Especiais"),
                                                       QStringLiteral("Condições Especiais"), QStringLiteral("5,00%"));
        janela.CondEspeciais =
            resposta.trimmed().isEmpty()
                ? QString()
                : QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %1 AO MES").arg(resposta.trimmed());
        janela.VerificouCondEspeciais = true;
    }
    db::Query& obs = janela.Q_Titulo_Observacao;
    obs.close();
    // The text is set once here; the hook only closes and reopens the query with each title's key.
    obs.sql().setText(QString::fromLatin1(kSqlObservacao));
    // 3.
    db::Query propriedade(DataBaseName(), QStringLiteral("Q_Propriedade_Rural"));
    propriedade.sql().setText(QString::fromUtf8(kSqlPropriedade));
    print::RDprint& impressora = janela.RDPrintDup;
    const layouts::DescricaoLayout& d = Descricao();
    // 4.
    for (const QVariantHash& titulo : layouts::LinhasDoConjunto(q)) {
        const QVariant chave = titulo.value(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        // COUNT returns a row even when nothing matches, so the result is simply compared with
        // zero.
        const bool acordo = db::Query::scalar(QString::fromUtf8(kSqlAcordoComercial),
                                              {{QStringLiteral("p_sequencial_titulo_receber"), chave}}, 0)
                                .toInt() > 0;
        // Closed before each opening so that the query runs again with the new key instead of
        // keeping the previous title's property.
        propriedade.close();
        propriedade.open({{QStringLiteral("p_sequencial_titulo_receber"), chave}});
        // Declared inside the loop so that it starts empty for every title; otherwise one title's
        // property could appear on the next bill.
        QVariantHash rural;
        if (!propriedade.isEmpty()) rural = layouts::LinhaDoConjunto(propriedade);
        const QVariantHash campos = CamposDuplicataCamdrel(titulo, rural, acordo, janela.CondEspeciais);
        // Both amounts are kept as decimals for the conditions below, because the composed rebate
        // field is already text and could not be compared with zero.
        const core::Decimal desconto = core::Decimal::fromVariant(titulo.value(QStringLiteral("DESCONTO")));
        const core::Decimal abatimento = core::Decimal::fromVariant(titulo.value(QStringLiteral("ABATIMENTO")));

        layouts::AplicaDescricao(impressora, d);
        layouts::TrabalhoImpressao trabalho(impressora);
        layouts::DadosLayout dados;
        dados.campos.insert(kFonte, [&campos](const QString& coluna) { return campos.value(coluna.toUpper()); });
        dados.condicoes.insert(QStringLiteral("abatimento"), [abatimento] { return abatimento > 0; });
        dados.condicoes.insert(QStringLiteral("desconto"), [desconto] { return desconto > 0; });
        dados.condicoes.insert(QStringLiteral("condicoes"), [&janela] { return !janela.CondEspeciais.isEmpty(); });
        // Runs inside ImprimeDescricao, when the hook block is reached. The captures by reference
        // are therefore still alive, and the observations are fetched only while their own bill is
        // being printed.
        dados.ganchos.insert(kObservacoes, [&](layouts::CorridaLayout& corrida) {
            obs.close();
            obs.open({{QStringLiteral("sequencial_titulo_receber"), chave}});
            int linha = 13;
            // The counter moves down one line for each row: three observations are placed with 13,
            // 14 and 15. A title without observations prints nothing here.
            for (const QVariantHash& o : layouts::LinhasDoConjunto(obs))
                layouts::ImprimeMapa(
                    corrida.impressora, kObservacao, [&o](const QString& coluna) { return o.value(coluna.toUpper()); },
                    linha++);
        });
        layouts::ImprimeDescricao(impressora, d, dados);
        // The dialog comes once per title, after its bill has been laid out. A refusal skips only
        // the marking of this title: the job is closed either way and the loop goes on to the next
        // one.
        if (impressora.Setup()) {
            // Passes a single key, so titles already accepted in the same run stay marked whatever
            // is answered for the later ones.
            MarcaImpressas({chave});
        }
        trabalho.fechar();
    }
}

} // namespace zelta::duplicatas
