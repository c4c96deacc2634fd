// The Camdrel design: Camdrel and CamdrelNovo.
#include "layouts/standalone/U_ImpressaoNotaAvulsaCamdrel.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/ItensTransportados.h"
#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

using print::comp17;
// Reads a literal as Latin-1, one character per byte, which suits the ASCII column names and SQL
// here.
inline QString S(const char* t) { return QString::fromLatin1(t); }
// Has to be defined before the tables that follow, since they copy it while the file's constants
// are built from top to bottom.
const Passo Dinheiro = mascara("###,###,##0.00");

// The header of every page; CEP_FORMA is the postal code as the page prints it.
const Posicao kCabecalho[] = {
    {3, 130, S("NUMERO_FORMULARIO")},
    {3, 104, S("\"X\"")},
    {8, 24, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
    {8, 50, S("CODIGO_NATUREZA_OPERACAO")},
    {11, 24, S("CLIENTE")},
    {11, 101, S("CGC_CLIENTE")},
    {11, 126, S("DATA_EMISSAO")},
    {13, 24, S("ENDERECO_CLIENTE")},
    {13, 81, S("BAIRRO_CLIENTE")},
    {13, 109, S("CEP_FORMA")},
    {13, 126, S("DATA_SAIDA_DATA")},
    {15, 24, S("CIDADE_CLIENTE")},
    {15, 75, S("FONE_CLIENTE")},
    {15, 92, S("UF_CLIENTE")},
    {15, 102, S("INSCRICAO_ESTADUAL_CLIENTE")},
    {15, 126, S("DATA_SAIDA_HORA")},
};

// The aligned fields sit next to each other: the quantity fills 95 to 104, the unit value 105 to
// 116, the total 120 to 130. The rate is the text of width 5 that imprime() adds to the row. The
// description is absent because ItensCamdrel() prints it at column 33.
const Posicao kItemCamdrel[] = {
    {0, 24, S("CODIGO_PRODUTO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 89, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 93, S("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
    {0, 95, S("QUANTIDADE"), {mascara(",0.00"), alinhaDireita(10)}, {}, {}, true},
    {0, 105, S("VALOR_UNITARIO"), {mascara("#,##0.00####"), alinhaDireita(12)}, {}, {}, true},
    {0, 120, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
    {0, 133, S("ALIQUOTA_ICMS_5"), {}, {}, {}, true},
};

// Reads ALIQUOTA_ICMS_3 and ALIQUOTA_IPI_3, the rates prepared in width 3, and VALOR_IPI, a column
// SqlLinhas selects only when its argument is true. This table therefore goes together with ipi
// set in the form.
const Posicao kItemNovo[] = {
    {0, 24, S("CODIGO_PRODUTO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 80, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 88, S("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
    {0, 88, S("QUANTIDADE"), {mascara(",0.00"), alinhaDireita(10)}, {}, {}, true},
    {0, 96, S("VALOR_UNITARIO"), {mascara("#,##0.00####"), alinhaDireita(12)}, {}, {}, true},
    {0, 111, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, alinhaDireita(11)}, {}, {}, true},
    {0, 123, S("ALIQUOTA_ICMS_3"), {}, {}, {}, true},
    {0, 127, S("ALIQUOTA_IPI_3"), {}, {}, {}, true},
    {0, 129, S("VALOR_IPI"), {mascara("###,##0.00"), alinhaDireita(9)}, {}, {}, true},
};

// VALOR_IPI here is the invoice's own column; the one of the same name in kItemNovo belongs to the
// item row. The amounts are aligned to the right within their width, so the column given is where
// the field begins and not where the digits do: TOTAL_PRODUTOS starts at 105 and ends at 125.
// Texts in double quotes print as they stand.
const Posicao kTotais[] = {
    {41, 24, S("BASE_ICMS"), {Dinheiro, alinhaDireita(15)}},
    {41, 41, S("IMPOSTO_ICMS"), {Dinheiro, alinhaDireita(15)}},
    {41, 72, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro, alinhaDireita(15)}},
    {41, 102, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro, alinhaDireita(15)}},
    {41, 105, S("TOTAL_PRODUTOS"), {Dinheiro, alinhaDireita(21)}},
    {43, 24, S("FRETE"), {Dinheiro, alinhaDireita(15)}},
    {43, 52, S("\"0,00\"")},
    {43, 94, S("VALOR_IPI"), {Dinheiro, alinhaDireita(12)}},
    {43, 105, S("VALOR_TOTAL"), {Dinheiro, alinhaDireita(21)}},
    {46, 24, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 91, S("TIPO_FRETE")},
    {46, 95, S("PLACA_VEICULO")},
    {46, 109, S("UF_TRANSPORTADORA")},
    {46, 114, S("CGC_TRANSPORTADORA")},
    {48, 24, S("ENDERECO_TRANSPORTADORA")},
    {48, 81, S("CIDADE_TRANSPORTADORA")},
    {48, 114, S("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 30, S("QUANTIDADE_VOLUMES")},
    {50, 46, S("ESPECIE_VOLUMES")},
    {50, 64, S("\"DIVERSAS\"")},
    {50, 102, S("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {50, 119, S("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
};

// Printed on every page: the fiscal post line and the receipt stub's number.
const Posicao kRodape[] = {
    {53, 78, S("POSTO_FISCAL")},
    {64, 124, S("NUMERO_FORMULARIO")},
};

// Joins adjacent literals, so AST("***") is the text "***" with its double quotes kept. Those
// quotes mark a fixed text; without them the entry would be taken as a column name. The argument
// must be a literal.
#define AST(n) S("\"" n "\"")
// The columns are not copies of those in kTotais, where amounts are aligned within wider fields:
// the asterisks for the products total start at 115, inside its field of 105 to 125. A change of
// box in one table has to be worked out again for the other. "DIVERSAS" prints here just as on the
// last page.
const Posicao kAnulados[] = {
    {41, 24, AST("******")},
    {41, 52, AST("******")},
    {41, 72, AST("******")},
    {41, 94, AST("******")},
    {41, 115, AST("******")},
    {43, 24, AST("******")},
    {43, 52, AST("******")},
    {43, 94, AST("******")},
    {43, 115, AST("******")},
    {46, 24, AST("****************")},
    {46, 95, AST("***")},
    {46, 114, AST("********")},
    {48, 24, AST("****************")},
    {48, 81, AST("*******")},
    {48, 114, AST("*********")},
    {50, 30, AST("***")},
    {50, 46, AST("*****")},
    {50, 64, S("\"DIVERSAS\"")},
    {50, 83, AST("*******")},
    {50, 102, AST("*******")},
    {50, 119, AST("*******")},
};
#undef AST

// What separates the two forms; the rest of the design is shared by both.
struct FormularioCamdrel {
    // The name MembroNotaAvulsaPorNome looks the firm up by.
    const char* membro;
    // Views one of the constant item tables above, which last as long as the program.
    std::span<const Posicao> item;
    bool ipi; // CamdrelNovo: the items' IPI rate and value
};
// Its item table has no IPI columns, so the query leaves them out.
const FormularioCamdrel kCamdrel{"Camdrel", kItemCamdrel, false};
// kItemNovo prints IPI, so the flag has to be true for the query to bring the rate and value.
const FormularioCamdrel kCamdrelNovo{"CamdrelNovo", kItemNovo, true};

// The rural property the stand-alone window holds, if any.
struct Propriedade {
    // Stays false when no window is open, when it holds no property and when the property's row is
    // not found; the three cases then print the customer's data.
    bool existe = false;
    // Read by upper-case names such as "ENDERECO", the way Oracle reports aliases written without
    // quotes.
    QVariantHash colunas;
};

// Fetches the property chosen in the open window, if there is one. imprimeCamdrel() calls it once
// per run, so the invoices of a run share the same property.
Propriedade LePropriedade() {
    Propriedade p;
    const JanelaNotaAvulsa* janela = JanelaNotaAvulsaAberta();
    // A window without a property reports id 0; leaving here saves the query.
    if (!janela || janela->IdPropriedade() == 0) return p;
    db::Query q(S("Data_Base"));
    // A missing district, city or state comes back as "." and prints that way, while address,
    // postal code and CNPJ stay null. The registration is the state one, or the producer's where
    // that is null.
    q.sql().setText(S(R"(select p.endereco, nvl(p.bairro,'.') bairro,
       NVL(p.inscricao_estadual,p.inscricao_produtor) inscricao_produtor,
       nvl(p.cidade,'.') cidade, p.cep, nvl(p.uf,'.') uf, p.cnpj
  from zelta_coop.propriedade_rural p
 where p.id_propriedade_rural  = :propriedade)"));
    q.paramByName(S("propriedade")).setValue(janela->IdPropriedade());
    q.open();
    // The id alone is not enough: existe turns true only when the row was found, because
    // ConsultaNotas swaps the customer's columns for the property's on the strength of it.
    if (!q.eof()) {
        p.existe = true;
        p.colunas = LinhaDoConjunto(q);
    }
    return p;
}

// A null QVariant of a number type would otherwise turn into "0" instead of an empty text.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The invoice query: all customer data from the customer, or from the rural
// property, whose values go in as binds (never into the statement's text).
VariacaoQ1 ConsultaNotas(const Propriedade& p) {
    VariacaoQ1 v;
    // The document number is decided apart from the other columns: a property without a CNPJ
    // prints its own address but the customer's CGC.
    const bool cnpj = p.existe && !Texto(p.colunas.value(S("CNPJ"))).isEmpty();
    // Returns ":" plus the bind's name when there is a property, otherwise the customer's column
    // expression. Both are literals of this function, so no stored value reaches the statement's
    // text.
    auto coluna = [&p](const char* bind, const char* cliente) { return p.existe ? S(":") + S(bind) : S(cliente); };
    // The invoices come from CLAUSULA_IN under key 0, which must be filled before this runs. The
    // outer joins keep an invoice that has no carrier or whose customer has no type. For a
    // customer with state 'EX' the CGC, registration, phone, postal code and state are blanked,
    // except where a property's bind takes the column's place. TIPO_FRETE becomes '1' for 'C' and
    // '2' for the rest.
    v.sqlProprio =
        S(R"(SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,
       NOTA_SAIDA.CODIGO_FORNECEDOR, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_SAIDA,
       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,
       NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS,
       NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,
       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.PRORROGACAO_VENCIMENTO,
       NOTA_SAIDA.DESCONTO_VALOR, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.VALOR_IPI,
       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,
       NOTA_SAIDA.SEQUENCIAL_LANCAMENTO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.CODIGO_EMPRESA,
       NOTA_SAIDA.PLACA_VEICULO,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,
       )") +
        coluna("P_ENDERECO", "CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO") + S(" ENDERECO_CLIENTE,\n       ") +
        coluna("P_BAIRRO", "CLIENTE.BAIRRO") + S(" BAIRRO_CLIENTE,\n       ") +
        (cnpj ? S(":P_CNPJ") : S("DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC)")) + S(" CGC_CLIENTE,\n       ") +
        coluna("P_INSCRICAO", "DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL)") +
        S(" INSCRICAO_ESTADUAL_CLIENTE,\n       CLIENTE.E_MAIL, DECODE(CLIENTE.UF,'EX','',CLIENTE.FONE) FONE_CLIENTE,\n"
          "       CLIENTE.FAX FAX_CLIENTE, ") +
        coluna("P_CIDADE", "CLIENTE.CIDADE") + S(" CIDADE_CLIENTE,\n       ") +
        coluna("P_CEP", "DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP)") + S(" CEP_CLIENTE,\n       ") +
        coluna("P_UF", "DECODE(CLIENTE.UF,'EX','',CLIENTE.UF)") + S(R"( UF_CLIENTE,
       CLIENTE.TIPO_PESSOA, CLIENTE.CGC_MATRIZ, CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA,
       CLIENTE.LIMITE_CREDITO, CLIENTE.PONTO_REFERENCIA, TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,
       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,
       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN '' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,
       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,
       ZELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,
       ZELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,
       ZELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,
       ZELTA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,
       ZELTA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,
       ZELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI
  FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_FIN.CLIENTE, ZELTA_VEN.TRANSPORTADORA, ZELTA_VEN.CATEGORIA_PEDIDO,
       ZELTA_FIN.TIPO_CLIENTE
 WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0))");
    // Values are given only when the text above holds their placeholders. The two sides follow the
    // same existe and cnpj tests, so a column added to one needs its counterpart in the other.
    if (p.existe) {
        const auto& c = p.colunas;
        v.parametros = {{S("P_ENDERECO"), Texto(c.value(S("ENDERECO")))},
                        {S("P_BAIRRO"), Texto(c.value(S("BAIRRO")))},
                        {S("P_INSCRICAO"), Texto(c.value(S("INSCRICAO_PRODUTOR")))},
                        {S("P_CIDADE"), Texto(c.value(S("CIDADE")))},
                        {S("P_CEP"), Texto(c.value(S("CEP")))},
                        {S("P_UF"), Texto(c.value(S("UF")))}};
        // Its placeholder is in the text only under this same test.
        if (cnpj) v.parametros.insert(S("P_CNPJ"), Texto(c.value(S("CNPJ"))));
    }
    // The invoices are numbered before they print: a run that stops sends
    // the forms of those already numbered.
    v.enviaFormulariosEmErro = true;
    return v;
}

// Items first, then the tax group observations that apply to them. A row's OBSERVACAO tells which
// half it came from: null for an item, filled for an observation, which the RTRIM test guarantees.
// UNION ALL matches columns by position, so the two IPI columns go into both halves or neither.
// The other columns of the second half are constants, so DISTINCT gives each text once. In Oracle,
// DESTINO || NULL is just DESTINO as text.
QString SqlLinhas(bool ipi) {
    return S(R"(SELECT NULL OBSERVACAO, I.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO,
       I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO,
       I.DESCRICAO NOME_PRODUTO, I.ICMS ALIQUOTA_ICMS, )") +
           (ipi ? S("I.IPI ALIQUOTA_IPI, I.IPI_VALOR VALOR_IPI, ") : QString()) +
           S(R"(I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, I.CODIGO_PRODUTO
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO I
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
UNION ALL
SELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, 0 ID_ITEM_SAIDA_PRODUTO, NULL, NULL, 0, 0, NULL, 0, )") +
           (ipi ? S("0, 0, ") : QString()) + S(R"(0, NULL
  FROM ZELTA_VEN.ITEM_GRUPO_ICMS, ZELTA_VEN.GRUPO_ICMS, ZELTA_MAT.ESTADO, ZELTA_MAT.NOTA_SAIDA,
       ZELTA_MAT.ITEM_NOTA_SERVICO, ZELTA_FIN.CLIENTE, ZELTA_VEN.PRODUTO
 WHERE ESTADO.UF = CLIENTE.UF
   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO
   AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
   AND PRODUTO.CODIGO_PRODUTO = ITEM_NOTA_SERVICO.CODIGO_PRODUTO
   AND ITEM_GRUPO_ICMS.DESTINO || NULL             = ESTADO.CODIGO_REGIAO_UF
   AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA
   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL)");
}

// Ordered by due date because imprime() takes the first row as the earliest title.
QString SqlTitulos() {
    return S(R"(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, R.SEQUENCIAL_NOTA_SAIDA
  FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER T
 WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
 ORDER BY T.DATA_VENCIMENTO)");
}

// The rate as "12%", right-aligned; a null rate prints "%" alone.
QString Aliquota(const QVariant& v, int largura) {
    // A rate of 12 gives "12%" in width 3 and the same text after two blanks in width 5.
    return AlinhaDireita(v.isNull() ? S("%") : Picture(S("0%"), v), largura);
}

// Whole digits with no exponent; Qt's default text for a double would give "1.23457e+06" for
// 1234567.
QString TextoNumero(double numero) { return core::Decimal::fromDouble(numero).toString(0); }

// The first title's line.
const Posicao kVencimento[] = {{16, 45, S("TEXTO")}};

// The row column that chooses the layout: imprime() writes 0 or 1 into it and ItensCamdrel() names
// it as colunaTipo.
const QString kTipoLinha = S("TIPO_LINHA");
// Ties the carry step to the list of rows registered in imprime().
const QString kLinhas = S("linhas");
// The hook the carry step calls at a page change; imprime() registers the function under the same
// name.
const QString kContinuacao = S("continuacao");

// A page that continues: its boxes voided, its fiscal post line and stub number.
const std::vector<Posicao>& Anulados() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for whoever holds it. kRodape is joined in because the final foot block prints once,
    // on the last page.
    static const std::vector<Posicao> anulados = MapasJuntos({kAnulados, kRodape});
    return anulados;
}

// The rows from row 19: an item (0) with its description pieces of 40 at 33;
// an observation (1) after a blank line, in 17 cpi at 24, 55 characters and
// the next 100. Every line they take is counted before the first prints (an
// item at least one, an observation its blank line too): a page that fills
// always continues.
ItensTransportados ItensCamdrel(std::span<const Posicao> item) {
    // The entries of tipos are chosen by the value in kTipoLinha, so the item layout must stay
    // first and the observation second. Observations are left out of the carried sum. An item's
    // description has room for five pieces of 40, 200 characters, and an observation for 55 and
    // then 100. The subtotals carried out of a page and into the next both print at column 32.
    return {.capacidade = 14,
            .reinicio = 18,
            .linhas = {.colunaSaida = 32, .colunaEntrada = 32, .avancaAposPasso = false, .soTotalPositivo = false},
            .linhaInicial = 19,
            .colunaValor = S("VALOR_TOTAL_PRODUTO"),
            .fonte = kFonteNota,
            .anulados = Anulados(),
            .cabecalho = kCabecalho,
            .fonteItens = kLinhas,
            .novaPagina = kContinuacao,
            .colunaTipo = kTipoLinha,
            .tipos = {{.mapa = item,
                       .pecas = {{.coluna = S("NOME_PRODUTO"),
                                  .larguras = {40, 40, 40, 40, 40},
                                  .colunaImpressa = 33,
                                  .reinicia = false}},
                       .linhasContadas = 0,
                       .minimoContado = 1},
                      {.soma = false,
                       .pecas = {{.coluna = S("OBSERVACAO"),
                                  .corte = PecasTransportadas::Inteiro,
                                  .larguras = {55, 100},
                                  .colunaImpressa = 24,
                                  .fontes = comp17,
                                  .primeiraNaLinha = false,
                                  .primeiraSempre = true,
                                  .reinicia = false}}}},
            .linhaAposCada = true};
}

class ImpressaoCamdrel {
public:
    // Builds the carry step from the form's item table. A new object serves each invoice, so
    // continuacao_ starts false again.
    ImpressaoCamdrel(const FormularioCamdrel& f, NotaAvulsaCorrente& nota)
        : f_(f), nota_(nota), r_(nota.impressora), itens_(ItensCamdrel(f.item)) {
        // Holds a pointer to this object, which therefore must not be copied or moved after this.
        dados_ = [this](const QString& c) { return dado(c); };
    }

    // Checks the layout, numbers the invoice, reads its rows and prints, in that order. The check
    // stands before numera() so that a failure there stops the run before a number is taken and
    // the invoice marked as printed.
    void imprime() {
        const DescricaoLayout desenho =
            Verificada(S("U_ImpressaoNotaAvulsaCamdrel"),
                       ComColunasDaNota(descricao(), nota_,
                                        {"NUMERO_FORMULARIO", "CLIENTE", "CEP_FORMA", "DATA_SAIDA_DATA", "DATA_SAIDA_HORA",
                                         "POSTO_FISCAL"}));
        // Has to come before printing: the header and the receipt stub show nota_.numero, which
        // this call may replace.
        numera();
        const QVariant seq = nota_.sequencial();
        LinhasLayout linhas = LinhasDaNota(SqlLinhas(f_.ipi), S("sequencial_nota"), seq);
        // Prepares what the item tables print as it stands. Both ICMS widths are added whichever
        // form is in use; a form reads the one its table names.
        for (QVariantHash& l : linhas) {
            // 0 and 1 are the positions of the item and observation layouts in ItensCamdrel().
            l.insert(kTipoLinha, observacao(l) ? 1 : 0);
            l.insert(S("ALIQUOTA_ICMS_5"), Aliquota(l.value(S("ALIQUOTA_ICMS")), 5));
            l.insert(S("ALIQUOTA_ICMS_3"), Aliquota(l.value(S("ALIQUOTA_ICMS")), 3));
            // Without ipi the row has no ALIQUOTA_IPI, the lookup gives a null and the text is "%"
            // alone; kItemCamdrel does not print this column.
            l.insert(S("ALIQUOTA_IPI_3"), Aliquota(l.value(S("ALIQUOTA_IPI")), 3));
        }
        DadosLayout dados = DadosNotaAvulsa(nota_);
        dados.campos.insert(kFonteNota, dados_);
        // Ignores the column name, since kVencimento asks for a single text. An invoice with no
        // titles yields a null value instead of a line.
        dados.campos.insert(S("vencimento"), [this, seq](const QString&) -> QVariant {
            const LinhasLayout titulos = LinhasDaNota(SqlTitulos(), S("SEQUENCIAL_NOTA_SAIDA"), seq);
            return titulos.empty() ? QVariant() : QVariant(primeiroVencimento(titulos.front()));
        });
        // Refers to the local list, which lives until ImprimeDescricao returns.
        dados.linhas.insert(kLinhas, [&linhas] { return linhas; });
        // Called when the rows go on to another page; from then on dado() gives the postal code
        // with its hyphen.
        dados.ganchos.insert(kContinuacao, [this](CorridaLayout&) { continuacao_ = true; });
        // A single row, the shape a Partes block reads; a null observation becomes an empty text.
        dados.linhas.insert(S("corpo"), [this]() -> LinhasLayout {
            return {{{S("OBSERVACOES_CORPO"), Texto(nota_.valor(S("OBSERVACOES_CORPO")))}}};
        });
        ImprimeDescricao(r_, desenho, dados);
    }

private:
    // The header, the first title at row 16, the rows from row 19 on the
    // carry step, the body observation in pieces of 80 from row 35, the
    // totals and the foot.
    DescricaoLayout descricao() const {
        using B = BlocoLayout;
        DescricaoLayout d;
        // Print order. The totals follow the carried rows, so they land on the last page, and the
        // foot closes it; pages left behind get their foot from Anulados(). The item block keeps a
        // pointer to itens_, so the result is usable only while this object exists.
        d.blocos = {
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kCabecalho},
            {.tipo = B::Mapa, .fonte = S("vencimento"), .mapa = kVencimento},
            {.tipo = B::Transportados, .transportados = &itens_},
            {.tipo = B::Partes,
             .fonte = S("corpo"),
             .campo = S("OBSERVACOES_CORPO"),
             .linha = 35,
             .partes = {{80, 33}, {80, 33}, {80, 33}, {80, 33}}},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kTotais},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = kRodape},
        };
        return d;
    }

    // SqlLinhas leaves this column null for items and filters out empty observations, so the null
    // test is enough to tell the two apart.
    static bool observacao(const QVariantHash& l) { return !l.value(S("OBSERVACAO")).isNull(); }
    // Answers the columns the maps name. The six computed here are the ones imprime() lists for
    // the layout check, so a new one goes in both places; any other name is read from the invoice.
    QVariant dado(const QString& c) {
        if (c == QLatin1String("NUMERO_FORMULARIO")) {
            // Keeps the last six digits, 1234567 giving "234567". A shorter number prints as it
            // is, without leading zeros.
            const QString t = TextoNumero(nota_.numero);
            return t.size() > 6 ? t.right(6) : t;
        }
        if (c == QLatin1String("CLIENTE"))
            return Texto(nota_.valor(S("CODIGO_CLIENTE"))) + S("- ") + Texto(nota_.valor(S("RAZAO_SOCIAL_CLIENTE")));
        // The first page prints the code as stored. A page that continues splits it after five
        // digits, "12345678" becoming "12345-678", which assumes a stored code without a hyphen.
        if (c == QLatin1String("CEP_FORMA")) {
            const QString cep = Texto(nota_.valor(S("CEP_CLIENTE")));
            return continuacao_ ? cep.left(5) + u'-' + cep.mid(5, 3) : cep;
        }
        // The first ten characters are the date, the length of dd/MM/yyyy.
        if (c == QLatin1String("DATA_SAIDA_DATA")) return textoData(nota_.valor(S("DATA_SAIDA"))).left(10);
        // Starts right after the date, so the text keeps the blank that separates the two. With no
        // time of day it is empty and the box stays blank.
        if (c == QLatin1String("DATA_SAIDA_HORA")) return textoData(nota_.valor(S("DATA_SAIDA"))).mid(10, 20);
        // The configuration is read each time the foot is printed; a value not set leaves the
        // label alone.
        if (c == QLatin1String("POSTO_FISCAL"))
            return S("CODIGO DO POSTO FISCAL: ") + Texto(LeConfiguracao(S("codigo_posto_fiscal_camdrel")));
        return nota_.valor(c);
    }

    // A date-time column printed whole: its time too when it has one.
    static QString textoData(const QVariant& v) {
        // A null date leaves both the date and the hour box empty.
        if (v.isNull()) return {};
        const QDateTime d = v.toDateTime();
        // Midnight is taken as a date without a time, so a departure at exactly 00:00:00 prints no
        // hour.
        if (d.time() == QTime(0, 0)) return d.date().toString(S("dd/MM/yyyy"));
        return d.toString(S("dd/MM/yyyy hh:mm:ss"));
    }

    // Composes the line under the header from the earliest title.
    QString primeiroVencimento(const QVariantHash& t) const {
        const QString titulo = Texto(t.value(S("NUMERO_TITULO")));
        // The part after the first hyphen follows the invoice's number: with number 4321 and title
        // "99-A" the line begins "Titulo : 4321-A". A title without a hyphen is appended whole.
        const qsizetype traco = titulo.indexOf(u'-');
        return S("Titulo : ") + TextoNumero(nota_.numero) + u'-' + (traco < 0 ? titulo : titulo.mid(traco + 1)) +
               S("  VENC : ") + AplicaFormato(t.value(S("DATA_VENCIMENTO")), {}) + S(" Valor : ") +
               core::decimalToStr(db::values::toDecimal(t.value(S("VALOR"))), core::FormatSettings::brazilian());
    }

    // With the form control 0, an invoice not yet printed takes the next
    // number and is marked printed, in one transaction of its own, before
    // anything of it prints; the caller's pending work is never committed.
    void numera() {
        // The state may come padded with blanks, which would make the comparison with "I" fail.
        const QString situacao = Texto(nota_.valor(S("SITUACAO"))).trimmed();
        const QVariant controle = LeConfiguracao(S("controla_formulario"));
        // Three ways out that keep the number the invoice already has: it is printed already, the
        // control is not set, or the control is not zero. The null test must precede the
        // conversion, otherwise an unset control could be read as zero.
        if (situacao == QLatin1String("I") || controle.isNull() || db::values::toDecimal(controle) != 0) return;
        NumeracaoImpressao numeracao;
        const int empresa = nota_.empresa();
        const double numero = ProximoNumeroSaltandoZeros(numeracao.reserva(empresa), true);
        bool marcada = true;
        // The exception is how the callback abandons grava() when the invoice turns out to be
        // marked already: the UPDATE after it is skipped and control comes back to the catch
        // below.
        try {
            numeracao.grava(empresa, numero, [&] {
                // A false result means that the invoice was marked between the test above and this
                // point.
                if (!MarcaNotaAvulsaImpressa(QString(), nota_.sequencial(), numero, empresa, true)) throw JaMarcada{};
                db::Query uf(S("Data_Base"));
                // Stores the state the invoice prints with. UF_CLIENTE comes from the invoice
                // query, so for a run with a rural property this is the property's state and not
                // the customer's.
                uf.sql().setText(
                    S("UPDATE ZELTA_MAT.NOTA_SAIDA SET UF = :UF WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
                uf.paramByName(S("UF")).setValue(Texto(nota_.valor(S("UF_CLIENTE"))));
                uf.paramByName(S("sequencial_nota_saida")).setValue(nota_.sequencial());
                uf.execSql();
            });
        } catch (const JaMarcada&) {
            // The number computed here is dropped and the one stored with the invoice is read
            // back, so the paper agrees with the database.
            marcada = false;
        }
        // Another workstation printed it meanwhile: its number stands.
        nota_.numero = marcada ? numero
                               : db::Query::scalar(S("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA "
                                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                                                   {{S("S"), nota_.sequencial()}})
                                     .toDouble();
    }
    // Carries no data; it exists to tell this one outcome apart from real database errors, which
    // pass through the catch.
    struct JaMarcada {};

    // Refers to kCamdrel or kCamdrelNovo, which last for the whole run.
    const FormularioCamdrel& f_;
    // The caller's object; numera() writes the new number into it.
    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    FonteDados dados_;
    // The item block points to this member during printing.
    ItensTransportados itens_;
    // Goes from false to true at the first page change and stays there until the invoice ends.
    bool continuacao_ = false;
};

// The property is read and the query built once, before the first invoice, so changing the
// window's property during the run has no effect on it. The printer pointer is dereferenced
// without a test and must not be null.
void imprimeCamdrel(const FormularioCamdrel& f, print::RDprint* impressora) {
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome(f.membro), ConsultaNotas(LePropriedade()), *impressora,
                      [&f](NotaAvulsaCorrente& nota) { ImpressaoCamdrel(f, nota).imprime(); });
}

} // namespace

// Both entry points leave the owner unused and differ in the form they pass.
void ImprimeNotaAvulsaCamdrel(QObject*, print::RDprint* impressora) { imprimeCamdrel(kCamdrel, impressora); }
void ImprimeNotaAvulsaCamdrelNovo(QObject*, print::RDprint* impressora) { imprimeCamdrel(kCamdrelNovo, impressora); }

} // namespace zelta::layouts
