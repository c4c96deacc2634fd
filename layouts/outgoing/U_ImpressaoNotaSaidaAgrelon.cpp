// The Agrelon form: its own invoice statement over the window's list (the
// customer's or the rural property's address), the number reserved before the
// pages, the position tables, the item units with the page break (16, then
// 15), the titles in their index and the printed mark with the lots' document.
#include "layouts/outgoing/U_ImpressaoNotaSaidaAgrelon.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaAgrelon.h"
#include "platform/core/Decimal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

// Decodes Latin-1, so the literals given to it must stay plain ASCII: in a UTF-8 source an
// accented letter would come out as two characters. The accented message in marcaImpressa uses
// QStringLiteral for that reason.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// Must stand above the tables that copy it: objects at namespace scope in one source file are
// initialised in the order they are written, and a table placed earlier would copy an unbuilt
// step.
const Passo Dinheiro = mascara("###,###,##0.00");
// Wraps the text in quotation marks, which is how a position table tells constant text from a
// column name: AST("**") gives the source "**" with its quotes. The argument must be a string
// literal, since the pieces are joined by the preprocessor's literal concatenation.
#define AST(n) S("\"" n "\"")

// A customer column, or the rural property's when the invoice is addressed to one.
#define CLI_OU_PR(c, p, nome) "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN " c " ELSE " p " END " nome ","

// The invoices with their customer or rural property, carrier, driver, order
// and load. The order is the one the invoice's general or export load items
// name; an invoice whose items name it more than once still comes once.
const QString kSelecao =
    QStringList(
        {
            S("SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA,"),
            S("       N.NOTA_SAIDA, N.SITUACAO, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO,"),
            S("       N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.OBSERVACOES, N.DESCONTO, "
              "N.FRETE,"),
            S("       N.DESPESAS_ACESSORIAS, N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.QUANTIDADE_VOLUMES,"),
            S("       N.ESPECIE_VOLUMES, N.MARCA,"),
            S("       DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"),
            S("       N.PESO_BRUTO, N.PESO_LIQUIDO,"),
            S("       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"),
            S(CLI_OU_PR("C.ENDERECO || ' ' || C.NUMERO", "PR.NOME || '-' || PR.ENDERECO", "ENDERECO_CLIENTE")),
            S(CLI_OU_PR("C.BAIRRO", "' '", "BAIRRO_CLIENTE")),
            S("       C.CNPJ CGC_CLIENTE,"),
            S(CLI_OU_PR("C.INSCRICAO_ESTADUAL", "PR.INSCRICAO_ESTADUAL", "INSCRICAO_ESTADUAL_CLIENTE")),
            S(CLI_OU_PR("C.FONE", "PR.FONE", "FONE_CLIENTE")),
            S(CLI_OU_PR("C.CIDADE", "PR.CIDADE", "CIDADE_CLIENTE")),
            S(CLI_OU_PR("C.CEP", "PR.CEP", "CEP_CLIENTE")),
            S(CLI_OU_PR("C.UF", "PR.UF", "UF_CLIENTE")),
            S("       C.TIPO_PESSOA, C.SUFRAMA, T.SEQUENCIAL_TRANSPORTADORA,"),
            S("       (CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) "
              "RAZAO_SOCIAL_TRANSPORTADORA,"),
            S("       NVL(R.NOME_MOTORISTA, F.NOME) NOME_MOTORISTA,"),
            S("       (CASE WHEN (T.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END) || ' "
              "- ' "
              "|| NVL(R.NOME_MOTORISTA, F.NOME) TRANSPORTATORA_E_MOTORISTA,"),
            S("       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA,"),
            S("       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,"),
            S("       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"),
            S("       P.PEDIDO_CLIENTE, P.OBSERVACAO_NOTA, P.DESCONTO_ESPECIAL, P.NUMERO_PEDIDO, R.PLACA_VEICULO,"),
            S("       ZELTA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"),
            S("       ZELTA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"),
            S("       ZELTA_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"),
            S("       ZELTA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"),
            S("       ZELTA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"),
            S("       ZELTA_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI"),
            S("  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_AGR.PROPRIEDADE_RURAL PR, "
              "ZELTA_VEN.TRANSPORTADORA T,"),
            S("       ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R, ZELTA_RH.FUNCIONARIO F"),
            S(" WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"),
            S("   AND P.SEQUENCIAL_PEDIDO = (SELECT MIN(I.SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.ITEM_ROMANEIO I"),
            S("                               WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"),
            S("                                 AND I.TIPO_ITEM IN ('GE','EX') )"),
            S("   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"),
            S("   AND T.SEQUENCIAL_TRANSPORTADORA(+) = N.SEQUENCIAL_TRANSPORTADORA"),
            S("   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL"),
            S("   AND F.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA"),
            S(" AND N.SEQUENCIAL_NOTA_SAIDA IN ("),
        })
        .join(u'\n');
#undef CLI_OU_PR

// Line and column on the sheet, then the source. The names ending in MASCARA and TEXTO are no
// columns of the query; imprimeNota computes them. DATA_SAIDA is cut to 10 characters, the length
// of a dd/mm/yyyy date, so no time follows it.
const Posicao kCabecalho[] = {
    {2, 63, S("\"XX\"")},
    {7, 2, S("DESCRICAO_NATUREZA_OPERACAO")},
    {7, 34, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, S("RAZAO_SOCIAL_CLIENTE")},
    {10, 64, S("DOCUMENTO_CLIENTE_MASCARA")},
    {10, 87, S("DATA_EMISSAO_TEXTO")},
    {12, 2, S("ENDERECO_CLIENTE")},
    {12, 48, S("BAIRRO_CLIENTE")},
    {12, 73, S("CEP_CLIENTE")},
    {12, 87, S("DATA_SAIDA"), {primeiros(10)}},
    {14, 2, S("CIDADE_CLIENTE")},
    {14, 60, S("UF_CLIENTE")},
    {14, 64, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

// Lines here are offsets from the row's own line. The right-aligned boxes leave little room: the
// unit value takes columns 65 to 76, the total 79 to 92 and the rate 92 to 96, so a wider format
// on one of them runs into its neighbour.
const Posicao kItem[] = {
    {0, 2, S("CODIGO_PRODUTO"), {}, {}, {}, true},
    {0, 8, S("DESCRICAO_ITEM"), {}, print::comp17, {}, true},
    {0, 48, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 52, S("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
    {0, 55, S("QUANTIDADE"), {mascara(",0.00"), alinhaDireita(6)}, {}, {}, true},
    {0, 65, S("VALOR_UNITARIO"), {mascara("#,##0.000000"), alinhaDireita(12)}, {}, {}, true},
    // The rate's padding starts on the total's last column: the total prints
    // after it, so no blank covers its last digit.
    {0, 92, S("ALIQUOTA_IMPRESSA"), {alinhaDireita(5)}, {}, {}, true},
    {0, 79, S("VALOR_TOTAL_PRODUTO"), {mascara("##,###,##0.00#"), alinhaDireita(14)}, {}, {}, true},
    // The product's observation under it: up to 55 characters, then the next 120.
    {1, 7, S("OBSERVACAO_1"), {}, print::comp17, {}, true},
    {2, 7, S("OBSERVACAO_2"), {}, print::comp17, {}, true},
};
// Also the limit that separates a two-line item from a three-line one in tipoLinha, so the text
// cut and the space counted on the page stay in step.
constexpr int kObservacaoCurta = 55;
// With the first piece this makes 175 characters; whatever the observation has beyond them does
// not print.
constexpr int kObservacaoResto = 120;

// The band's kinds: an item on one, two or three lines, and a text row of the
// statement, which takes a unit of the page and prints nothing.
enum TipoLinha { ItemSo, ItemObservacao, ItemObservacaoLonga, TextoLinha };

// The label is 21 characters long with its trailing blanks, so from column 1 it ends on 21 and the
// amount starts on 22. TOTAL is the sum the band carries between pages, not a column of the
// invoice.
const Posicao kEntrada[] = {
    {0, 1, S("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
    {0, 22, S("TOTAL"), {Dinheiro}, {}, {}, true},
};
// Same arithmetic as the carry-in: 21 characters from column 28 end on 48, and the amount starts
// on 49. The line is one below the band's position.
const Posicao kSaida[] = {
    {1, 28, S("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
    {1, 49, S("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true},
};

// The first four titles, two a column: the left column's value in 15
// characters, the right's in 21.
const Posicao kTitulos[] = {
    {0, 2, S("NUMERO_TITULO"), {}, {}, S("ESQUERDA"), true},
    {0, 17, S("VENCIMENTO"), {}, {}, S("ESQUERDA"), true},
    {0, 31, S("VALOR"), {Dinheiro, alinhaDireita(15)}, {}, S("ESQUERDA"), true},
    {0, 50, S("NUMERO_TITULO"), {}, {}, S("DIREITA"), true},
    {0, 65, S("VENCIMENTO"), {}, {}, S("DIREITA"), true},
    {0, 78, S("VALOR"), {Dinheiro, alinhaDireita(21)}, {}, S("DIREITA"), true},
};
constexpr int kTitulosImpressos = 4;

// One box for a whole observation, which is why imprimeNota flattens each text to a single line
// before it gets here.
const Posicao kObservacao[] = {{0, 2, S("OBSERVACAO"), {}, {}, {}, true}};
// The packaging declaration without accents in 17 cpi.
const Posicao kDeclaracao[] = {{0, 2, S("TEXTO"), {removeAcentos()}, print::comp17, {}, true}};

// Used twice by descricao: before the carry-out label of a page that continues, and among the
// blocks that close the invoice, so these two boxes appear in both cases.
const Posicao kPedido[] = {
    {39, 8, S("PEDIDO_TEXTO")},
    {40, 78, S("REGISTRO_MINISTERIO")},
};

const Posicao kAnulados[] = {
    {42, 8, AST("******")},
    {42, 24, AST("******")},
    {42, 50, AST("******")},
    {42, 70, AST("******")},
    {42, 82, AST("******")},
    {44, 8, AST("******")},
    {44, 24, AST("******")},
    {44, 50, AST("******")},
    {44, 70, AST("******")},
    {44, 82, AST("******")},
    {47, 4, AST("****************")},
    {47, 58, AST("**")},
    {47, 60, AST("********")},
    {47, 75, AST("***")},
    {49, 4, AST("****************")},
    {49, 48, AST("****************")},
    {49, 71, AST("***")},
    {49, 75, AST("*********")},
    {51, 10, AST("***")},
    {51, 20, AST("*****")},
    {51, 72, AST("*******")},
    {51, 85, AST("*******")},
};

const Posicao kTotais[] = {
    {42, 3, S("BASE_ICMS"), {Dinheiro}},
    {42, 22, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 50, S("\"0,00\"")},
    {42, 70, S("\"0,00\"")},
    {42, 82, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 3, S("FRETE"), {Dinheiro}},
    {44, 22, S("\"0,00\"")},
    {44, 50, S("\"0,00\"")},
    {44, 70, S("\"0,00\"")},
    {44, 82, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 4, S("TRANSPORTATORA_E_MOTORISTA"), {}, print::comp17},
    {47, 58, S("TIPO_FRETE")},
    {47, 60, S("PLACA_VEICULO")},
    {47, 75, S("DOCUMENTO_TRANSPORTADORA")},
    {49, 4, S("ENDERECO_TRANSPORTADORA")},
    {49, 48, S("CIDADE_TRANSPORTADORA")},
    {49, 71, S("UF_TRANSPORTADORA")},
    {49, 75, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 72, S("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {51, 85, S("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {54, 10, S("OBSERVACAO_UMA_LINHA")},
};

// Lets tipoLinha compare an item's identifier with zero as a decimal, whatever type the variant
// holds.
core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }

// The issue date: the date, and its time when it is not midnight.
QString dataHora(const QVariant& v) {
    const QDateTime d = v.toDateTime();
    // A null or unreadable date gives an empty text, so the box stays blank.
    if (!d.isValid()) return QString();
    const QString data = d.date().toString(S("dd/MM/yyyy"));
    // Midnight stands for a date stored without a time: 00:00:00 prints the date alone, while
    // 14:30 adds " 14:30:00" after it.
    return d.time() == QTime(0, 0) ? data : data + u' ' + d.time().toString(S("hh:mm:ss"));
}

// Only "J" selects the company mask; every other kind, an empty one included, is formatted as a
// person's number. The trim keeps a blank-padded "J " from falling into the second case.
QString documento(const QString& tipo, const QString& id) {
    return tipo.trimmed() == QLatin1String("J") ? PictureCnpj(id) : PictureCpf(id);
}

// The carrier's tax id: its entity's document by the entity's kind, else the
// carrier's own as a company's.
QString documentoTransportadora(const db::Query& nota) {
    // Null when the invoice has no carrier, since the query joins it with an outer join; the
    // lookup is then skipped.
    const QVariant transportadora = ValorColuna(nota, "SEQUENCIAL_TRANSPORTADORA");
    if (!transportadora.isNull()) {
        db::Query q(DataBaseName());
        q.sql().setLines({S(" SELECT /*PRG #6467*/ E.TIPO_ENTIDADE, E.CPF_CNPJ "), S(" FROM ZELTA_VEN.ENTIDADE E, "),
                          S(" ZELTA_VEN.TRANSPORTADORA T "),
                          S(" WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "),
                          S(" AND E.ID_ENTIDADE = T.ID_ENTIDADE ")});
        q.open({{S("SEQUENCIAL_TRANSP"), transportadora}});
        if (!q.eof()) {
            const QString doc =
                documento(q.fieldByName("TIPO_ENTIDADE").asString(), q.fieldByName("CPF_CNPJ").asString());
            // An entity without a number does not end the search: control drops to the carrier's
            // own column below.
            if (!doc.isEmpty()) return doc;
        }
    }
    // Reached with no carrier, no linked entity or an empty entity document. The value comes from
    // the invoice row already read, so it needs no further query.
    return PictureCnpj(ValorColuna(nota, "CGC_TRANSPORTADORA").toString());
}

// The factor the titles print in: 1 for the national currency and for titles
// in no index, else the index's value at the issue date.
core::Decimal fatorIndice(const db::Query& nota) {
    db::Query q(DataBaseName());
    // The inner join on the index drops titles that have none, so an invoice with only such titles
    // returns no row and takes the factor 1 below.
    q.sql().setLines(
        {S("SELECT /*PRG #6467*/ zelta_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice,"),
         S("       i.descricao"), S("  FROM zelta_fin.titulo_receber t, zelta_mat.nota_saida n, zelta_ven.pedido p,"),
         S("       zelta_fin.indice i, zelta_fin.relacionamento_titulo_receber r"),
         S(" WHERE n.sequencial_nota_saida = :p_sequencial_nota_saida"),
         S("   AND p.sequencial_pedido = n.sequencial_pedido"), S("   AND r.sequencial_pedido = p.sequencial_pedido"),
         S("   AND t.sequencial_titulo_receber = r.sequencial_titulo_receber"),
         S("   AND i.codigo_indice = t.codigo_indice")});
    // The index is valued at the issue date and not at the day of printing, so a reprint asks for
    // the value of the same date.
    q.open({{S("p_data_base"), ValorColuna(nota, "DATA_EMISSAO").toDateTime()},
            {S("p_sequencial_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")}});
    // Trimmed and upper-cased before the comparison, so "Real " also counts as the national
    // currency.
    if (q.eof() || q.fieldByName("descricao").asString().trimmed().toUpper() == QLatin1String("REAL")) return 1;
    // Only the first row is read; its value serves all the titles. With a factor of 2, an
    // instalment of 150.00 prints as 300.00.
    return q.fieldByName("valor_indice").asDecimal();
}

// Under form control 0 the number of an invoice not yet printed is reserved
// and written back, in its own unit of work that never commits other work of
// the session; one printed before keeps its number.
double reservaNumero(NotaParaImprimir& j) {
    const db::Query& nota = j.Q_Imprime_Nota;
    // SITUACAO "I" is what marcaImpressa writes, so a reprint leaves here with the stored number
    // and reserves nothing.
    if (ValorColuna(nota, "SITUACAO").toString().trimmed() == QLatin1String("I"))
        return ValorColuna(nota, "NOTA_SAIDA").toDouble();
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    NumeracaoImpressao numeracao(DataBaseName());
    // The same snapshot of the invoice goes to the reservation and to the write, so both work from
    // one reading.
    const NotaLida lida = NotaSaidaLida(nota);
    const qint64 proxima = qint64(numeracao.reserva(empresa, lida));
    // The form's six digits never read "000000".
    const double n = double(proxima > 999999 && proxima % 1000000 == 0 ? proxima + 1 : proxima);
    // The write receives the adjusted number, not the one first reserved, and the update of the
    // invoice goes in as a callback. Its four parameters are set on each call, since the window's
    // query object is reused from invoice to invoice.
    numeracao.grava(empresa, n, lida, [&] {
        db::Query& q = j.Q_Atualiza_Nota;
        q.paramByName(S("nota")).setValue(n);
        q.paramByName(S("empresa")).setValue(empresa);
        q.paramByName(S("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO").toDouble());
        q.paramByName(S("sequencial_nota_saida")).setValue(ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA").toDouble());
        q.execSql();
    });
    // The caller keeps this value as the invoice's number for the stock entries.
    return n;
}

// Marks the invoice printed (series "U" under form control) and writes its
// number on the stock entries of its order's lots, in one unit of work.
void marcaImpressa(NotaParaImprimir& j, double numero) {
    // Called after the pages. The invoice and the stock entries are updated before the single
    // commit at the end, so a new update that must stand or fall with them belongs between the
    // two.
    const db::Query& nota = j.Q_Imprime_Nota;
    db::Database* banco = db::Database::find(DataBaseName());
    // Stops before anything is changed when the connection is not registered under that name.
    if (!banco) throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(DataBaseName()));
    db::Transaction transacao(*banco);
    db::Query q(DataBaseName());
    // The two statements differ only in SERIE. Both name the parameter alike, so the single
    // assignment after them serves either one; a renamed parameter must be renamed in both.
    if (j.controla_formulario != 0)
        q.sql().setLines({S("UPDATE /*PRG #6467*/ ZELTA_MAT.NOTA_SAIDA "), S("   SET SITUACAO = 'I' ,"),
                          S("       SERIE = 'U' "), S(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ")});
    else
        q.sql().setLines({S("UPDATE /*PRG #6467*/ ZELTA_MAT.NOTA_SAIDA "), S("   SET SITUACAO = 'I' "),
                          S(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ")});
    q.paramByName(S("sequencial_nota_saida")).setValue(ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA").toDouble());
    q.execSql();
    db::Query lotes(DataBaseName());
    lotes.sql().setLines({S("UPDATE ZELTA_MAT.CONTA_CORRENTE_PRODUTO "),
                          S("       SET documento = :nota_saida                                "),
                          S(" WHERE sequencial_conta_corrente IN ("),
                          S(" SELECT /*PRG #6467*/ l.sequencial_conta_corrente"),
                          S("   FROM zelta_ven.item_pedido_lote l, zelta_ven.item_pedido i"),
                          S("  WHERE l.sequencial_item_pedido = i.sequencial_item_pedido"),
                          S("    AND i.sequencial_pedido = :sequencial_pedido)")});
    // Converted to an integer first: QString::number on a double keeps six significant digits, so
    // 1000000 would be stored as "1e+06".
    lotes.paramByName(S("nota_saida")).setValue(QString::number(qint64(numero)));
    // The lots are found through the order's items, so the number reaches the stock entries of
    // every lot tied to that order.
    lotes.paramByName(S("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO").toDouble());
    lotes.execSql();
    // Must follow both updates; a step added after it would fall outside this unit of work.
    transacao.commit();
}

// The result is stored in the row's TIPO and picks the entry of the same position in the band's
// types and weights. An observation of 55 characters gives ItemObservacao, one of 56
// ItemObservacaoLonga; one that is empty but not null still counts as ItemObservacao and takes its
// second line.
TipoLinha tipoLinha(const QVariantHash& linha) {
    if (decimal(linha.value(S("ID_ITEM_SAIDA_PRODUTO"))) == 0) return TextoLinha;
    const QVariant obs = linha.value(S("OBSERVACAO_PRODUTO"));
    if (obs.isNull()) return ItemSo;
    return obs.toString().size() <= kObservacaoCurta ? ItemObservacao : ItemObservacaoLonga;
}

// Items: 16 units on the first page, 15 once a total was brought forward
// (the carry-in on the line after the header's); a page breaks only when the
// invoice has more than 15 units. Then the observations from line 34, the
// order and the ministry's registration, the totals and the carrier, and the
// packaging declaration from line 53.
DescricaoLayout descricao() {
    using B = BlocoLayout;
    // The name of the invoice's single-row source; it must match the key under which imprimeNota
    // registers its column function.
    const QString nota = S("nota");
    DescricaoLayout d;
    // 80 columns at 12 cpi, but the form's texts reach column 96 and a
    // product observation's second piece (120 characters in 17 cpi from
    // column 7) column 126: the grid is widened so that every one prints.
    d.pagina = PaginaLayout{66,
                            std::max(ColunasNecessarias(80, {kCabecalho, kItem, kPedido, kAnulados, kTotais}), 126),
                            {},
                            print::S12cpp,
                            {}};
    d.cabecalho = {{nota, kCabecalho}};
    // Each title row brings its own sheet line in LINHA, 17 or 18, and a flag, ESQUERDA or
    // DIREITA, that selects the half of kTitulos to print.
    B titulos{B::Colocados};
    titulos.fonte = S("titulos");
    titulos.campo = S("LINHA");
    titulos.campo2 = S("DESLOCAMENTO");
    titulos.mapa = kTitulos;
    d.antesDaBanda = {titulos};
    // The types follow the order of TipoLinha. The three item kinds share one map, because unused
    // observation texts arrive empty; the fourth map is empty, so a text row prints nothing.
    BandaLayout banda;
    banda.fonte = S("itens");
    banda.colunaTotal = S("VALOR_TOTAL_PRODUTO");
    banda.tipos = {{QString(), kItem}, {QString(), kItem}, {QString(), kItem}, {QString(), {}}};
    // The weights follow TipoLinha as well: 1, 2 and 3 units for the items, 1 for a text row. Five
    // items with a long observation weigh 15 and stay on one page; a sixth makes 18, more than the
    // 16 of the first page, and the invoice breaks. A new kind needs an entry here and in the
    // types above.
    TransporteLayout t;
    t.colunaTipo = S("TIPO");
    t.pesos = {{1, 0, 0, true}, {2, 0, 1, true}, {3, 0, 2, true}, {1, -1, 0, false}};
    t.linhaInicial = 20;
    t.linhaInicialContinuada = 21;
    t.capacidade = 16;
    t.menosComTransporte = true;
    t.minimoLinhas = 15;
    t.minimoPorPeso = true;
    t.quebraNaUltimaContinuada = true;
    t.entrada = kEntrada;
    t.saida = kSaida;
    t.antesRotulo = {{nota, kPedido}, {nota, kAnulados}};
    banda.transporte = t;
    d.banda = banda;
    // The line is the one before the first printed: 33 puts the first observation on 34, and
    // likewise 52 below puts the declaration on 53.
    B observacoes{B::Resumo};
    observacoes.fonte = S("observacoes");
    observacoes.linha = 33;
    observacoes.mapa = kObservacao;
    B pedido{B::Mapa};
    pedido.fonte = nota;
    pedido.mapa = kPedido;
    // Copied from the order block to keep the invoice as its source; only the map changes.
    B totais = pedido;
    totais.mapa = kTotais;
    B declaracao{B::Resumo};
    declaracao.fonte = S("declaracao");
    declaracao.linha = 52;
    declaracao.mapa = kDeclaracao;
    d.blocos = {observacoes, pedido, totais, declaracao};
    // Declares which columns each source can supply: those of the query plus the six that
    // imprimeNota computes. A new computed column goes into this list and into that function's
    // chain of tests, otherwise it is looked up as a field of the query.
    d.colunas = {{nota, ColunasDaConsulta(kSelecao, {"DOCUMENTO_CLIENTE_MASCARA", "DATA_EMISSAO_TEXTO", "PEDIDO_TEXTO",
                                                     "REGISTRO_MINISTERIO", "DOCUMENTO_TRANSPORTADORA",
                                                     "OBSERVACAO_UMA_LINHA"})},
                 {S("titulos"), {S("LINHA"), S("ESQUERDA"), S("DIREITA"), S("NUMERO_TITULO"), S("VENCIMENTO"), S("VALOR")}},
                 {S("observacoes"), {S("OBSERVACAO")}},
                 {S("declaracao"), {S("TEXTO")}}};
    return d;
}

// The description holds no invoice data, so one copy, built and passed through Verificada on first
// use, serves all invoices. What varies reaches the print through DadosLayout.
const DescricaoLayout& formulario() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaAgrelon"), descricao());
    return d;
}

// Prints one invoice in a fixed order: settle the number, load and complete the item rows,
// register the data sources, print, then mark. An exception during the print skips the mark, so
// SITUACAO is not set to "I" for that invoice.
void imprimeNota(NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    // Without form control the number comes from reservaNumero; with it, numero_nota_inicial
    // already holds the next number of the run and is used as it stands.
    if (j.controla_formulario == 0) j.numero_nota_inicial = reservaNumero(j);
    const double numero = j.numero_nota_inicial;
    // Read once here and captured below, so a box that asks for it on several pages causes no new
    // read.
    const QString registro = LeConfiguracao(S("registro_ministerio_agrelon")).toString();

    // The window's query may still be open on the preceding invoice, so it is closed before it is
    // opened with this one's key.
    j.Q_Item_Pedido.close();
    j.Q_Item_Pedido.open({{S("SEQ_NOTA"), seq}});
    j.Q_Item_Pedido.first();
    LinhasLayout itens = LinhasDoConjunto(j.Q_Item_Pedido);
    // Works on a copy of the rows held in memory and adds the columns that kItem and the page
    // break expect; the reference in the loop is needed for the additions to stay.
    for (QVariantHash& l : itens) {
        const QString obs = l.value(S("OBSERVACAO_PRODUTO")).toString();
        const TipoLinha tipo = tipoLinha(l);
        l.insert(S("TIPO"), int(tipo));
        // At most 25 + 1 + 20 = 46 characters. In 17 cpi they take about 33 of the form's 12 cpi
        // columns, so from column 8 the text ends before the next box on 48.
        l.insert(S("DESCRICAO_ITEM"),
                 l.value(S("NOME_PRODUTO")).toString().left(25) + u'/' + l.value(S("NOME_LINHA")).toString().left(20));
        const QVariant aliquota = l.value(S("ALIQUOTA_ICMS"));
        l.insert(S("ALIQUOTA_IMPRESSA"), Picture(aliquota.isNull() ? S("##%") : S("0%"), aliquota));
        l.insert(S("OBSERVACAO_1"), obs.left(kObservacaoCurta));
        l.insert(S("OBSERVACAO_2"),
                 tipo == ItemObservacaoLonga ? obs.mid(kObservacaoCurta, kObservacaoResto) : QString());
    }

    DadosLayout dados;
    // The lambdas capture local variables by reference, so the sources can be used only until this
    // function returns. The explicit return type is needed because the branches yield both strings
    // and variants.
    dados.campos.insert(S("nota"), [&](const QString& c) -> QVariant {
        if (c == QLatin1String("DOCUMENTO_CLIENTE_MASCARA"))
            return documento(ValorColuna(nota, "TIPO_PESSOA").toString(), ValorColuna(nota, "CGC_CLIENTE").toString());
        if (c == QLatin1String("DATA_EMISSAO_TEXTO")) return dataHora(ValorColuna(nota, "DATA_EMISSAO"));
        if (c == QLatin1String("PEDIDO_TEXTO"))
            return S("Nr. Pedido: ") + AplicaFormato(ValorColuna(nota, "NUMERO_PEDIDO"), {});
        if (c == QLatin1String("REGISTRO_MINISTERIO")) return registro;
        if (c == QLatin1String("DOCUMENTO_TRANSPORTADORA")) return documentoTransportadora(nota);
        if (c == QLatin1String("OBSERVACAO_UMA_LINHA"))
            return TextoEmUmaLinha(ValorColuna(nota, "OBSERVACAO_NOTA").toString());
        // Every name not computed above is taken as a column of the invoice query.
        return nota.fieldByName(c).value();
    });
    // The titles in their index: the first four, two a column.
    dados.linhas.insert(S("titulos"), [&] {
        j.Q_TituloNota.close();
        j.Q_TituloNota.open({{S("Sequencial_Nota_Saida"), seq}});
        // Looked up once before the loop, so the printed titles share one factor.
        const core::Decimal fator = fatorIndice(nota);
        LinhasLayout titulos;
        int k = 0;
        for (j.Q_TituloNota.first(); !j.Q_TituloNota.eof() && k < kTitulosImpressos; j.Q_TituloNota.next(), ++k) {
            const core::Decimal valor = j.Q_TituloNota.fieldByName("VALOR_PARCELA").asDecimal() * fator;
            titulos.push_back({{S("LINHA"), 17 + k % 2},
                               {k >= 2 ? S("DIREITA") : S("ESQUERDA"), true},
                               {S("NUMERO_TITULO"), j.Q_TituloNota.fieldByName("NUMERO_TITULO").asString()},
                               {S("VENCIMENTO"), j.Q_TituloNota.fieldByName("VENCIMENTO").asString()},
                               {S("VALOR"), QVariant::fromValue(valor)}});
        }
        j.Q_TituloNota.close();
        return titulos;
    });
    dados.linhas.insert(S("itens"), [&itens] { return itens; });
    dados.linhas.insert(S("observacoes"), [&] {
        j.Q_Obs_Agrelon.close();
        j.Q_Obs_Agrelon.open({{S("SEQ_NOTA"), seq}});
        LinhasLayout linhas;
        for (j.Q_Obs_Agrelon.first(); !j.Q_Obs_Agrelon.eof(); j.Q_Obs_Agrelon.next())
            linhas.push_back(
                {{S("OBSERVACAO"), TextoEmUmaLinha(j.Q_Obs_Agrelon.fieldByName("OBSERVACAO").asString())}});
        j.Q_Obs_Agrelon.close();
        return linhas;
    });
    dados.linhas.insert(S("declaracao"), [] {
        LinhasLayout linhas;
        for (const QString& texto : DeclaracaoLoteValidade()) linhas.push_back({{S("TEXTO"), texto}});
        return linhas;
    });
    ImprimeDescricao(r, formulario(), dados);

    // Runs only after the print call has returned, with the number copied before the increment
    // below.
    marcaImpressa(j, numero);
    // Moves to the next form for the next invoice: a run of three that starts at 500 uses 500, 501
    // and 502 and leaves 503.
    if (j.controla_formulario != 0) j.numero_nota_inicial += 1;
}

} // namespace

// Sets up this form's options once and passes them, with the window's form, to the shared outgoing
// run, which gets imprimeNota as the routine for an invoice.
void ImprimeNotaSaidaAgrelon(NotaParaImprimir** forma) {
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida l;
        l.impressora = &NotaParaImprimir::RDprint3;
        l.descricao = Verificada(QStringLiteral("U_ImpressaoNotaSaidaAgrelon (formulário)"), formulario());
        // kSelecao ends at the open parenthesis of its IN clause, so the list of invoices has to
        // follow it directly; a condition added to that query must go before its last line.
        l.selecao = LayoutNotaSaida::Selecao::ClausulaIn;
        l.sqlProprio = kSelecao;
        // Under form control this order also decides which invoice takes which number, since
        // imprimeNota counts up by one after each.
        l.ordemPropria = S(" ORDER BY N.NOTA_SAIDA");
        l.umTrabalho = true;
        l.setup = true;
        l.setupObrigatorio = true;
        l.imprimeNota = &imprimeNota;
        return l;
    }();
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
