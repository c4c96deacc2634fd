/*
 * Builds the database rows of customer returns and drives the return window over them, for the
 * tests of the return note layouts. SetUp lays down the fixed companies, customers, carrier and
 * category, and the helpers then add to them in the order their keys require: notaSaida and
 * devolucao first, referencia to join the two, then item or itens under the key referencia gives
 * back. The window is created on demand with the export names and the dispatcher, both drawn from
 * one table. After printing, texto reads the page, while situacao, numeroGravado and
 * sequenciaEmpresa read the state of the tables.
 */
#include "tests/layouts/returns/DevolucaoHistoria.h"

#include "layouts/returns/U_ImpressaoNotaDevolucaoDunvale.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_CalforaNorte.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Camdrel.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Primoza.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_FrezzoCP.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Carnoval.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Ombrel.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vitamore.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Aurelca.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vastoro.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Agrelon.h"
#include "platform/core/Exception.h"

namespace zelta::test {

namespace {

using Entrada = void (*)(QObject*, print::RDprint*);
// The entries keep their function type, so a layout with other parameters does not compile here.
// Both the dispatcher and the list of names read this table, so a new layout needs one line to be
// listed and callable.
const std::pair<const char*, Entrada> kExportacoes[] = {
    {"ex_impressao_nota_devolucao_glacen", &layouts::ImprimeNotaDevolucaoGlacen},
    {"ex_impressao_nota_devolucao_glacen_continuo", &layouts::ImprimeNotaDevolucaoGlacenContinuo},
    {"ex_impressao_nota_devolucao_glacen_ravelo", &layouts::ImprimeNotaDevolucaoGlacenRavelo},
    {"ex_impressao_nota_devolucao_glacen_tavessi", &layouts::ImprimeNotaDevolucaoGlacenTavesso},
    {"ex_impressao_nota_devolucao_glacen_sorrada", &layouts::ImprimeNotaDevolucaoGlacenSorrada},
    {"ex_impressao_nota_devolucao_glacen_morendo", &layouts::ImprimeNotaDevolucaoGlacenMorendo},
    {"ex_ImpressaoNotaDevolucaoDunvale", &layouts::ImprimeNotaDevolucaoDunvale},
    {"ex_impressao_nota_devolucao_calforanorte", &layouts::ImprimeNotaDevolucaoCalforaNorte},
    {"ex_impressao_nota_devolucao_camdrel", &layouts::ImprimeNotaDevolucaoCamdrel},
    {"ex_ImpressaoNotaDevolucaoCamdrelNovo", &layouts::ImprimeNotaDevolucaoCamdrelNovo},
    {"ex_impressao_nota_devolucao_primoza", &layouts::ImprimeNotaDevolucaoPrimoza},
    {"ex_impressao_nota_devolucao_frezzo", &layouts::ImprimeNotaDevolucaoFrezzo},
    {"ex_impressao_nota_devolucao_frezzocp", &layouts::ImprimeNotaDevolucaoFrezzoCP},
    {"ex_impressao_nota_devolucao_carnoval", &layouts::ImprimeNotaDevolucaoCarnoval},
    {"ex_ImpressaoNotaDevolucaoTelpo", &layouts::ImprimeNotaDevolucaoTelpo},
    {"ex_impressao_nota_devolucao_ombrel", &layouts::ImprimeNotaDevolucaoOmbrel},
    {"ex_impressao_nota_devolucao_vitamore", &layouts::ImprimeNotaDevolucaoVitamore},
    {"ex_impressao_nota_devolucao_aurelca", &layouts::ImprimeNotaDevolucaoAurelca},
    {"ex_impressao_nota_devolucao_vastoro", &layouts::ImprimeNotaDevolucaoVastoro},
    {"ex_impressao_nota_devolucao_agrelon", &layouts::ImprimeNotaDevolucaoAgrelon},
};

} // namespace

// Walks the table from the top and runs the first entry whose name is equal, upper and lower case
// included: ex_impressaonotadevolucaodunvale would not find ex_ImpressaoNotaDevolucaoDunvale.
void ExecutaExportacaoDevolucao(const QString& nome, QObject* owner, print::RDprint* impressora) {
    for (const auto& [n, entrada] : kExportacoes)
        if (nome == QLatin1String(n)) return entrada(owner, impressora);
    // Reached only when no entry matched, since the return inside the loop leaves the function. A
    // mistyped name thus stops the test with its text instead of printing nothing.
    throw Exception(QStringLiteral("exportação desconhecida: ") + nome);
}

// The names come in table order, which a test may rely on to run through the layouts one after the
// other.
QStringList ExportacoesDevolucao() {
    QStringList nomes;
    for (const auto& e : kExportacoes) nomes << QString::fromLatin1(e.first);
    return nomes;
}

// The numbers set here are repeated as constants in the helpers: category 71 in notaSaida and
// produto, carrier 7401 and operation 1202 in devolucao. Change one and its counterpart has to
// follow. Customer 7301 is in MS and 7302 abroad, under EX, so a test chooses between a domestic
// and a foreign return by the customer it passes.
void DevolucaoTest::SetUp() {
    LayoutTest::SetUp();
    // The statements run one by one in this order, each entity ahead of the customer that carries
    // its ID_ENTIDADE. The state rows give MS region 3 and EX region 9, the two values produto
    // writes as DESTINO.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (4, 'GLACEN ALIMENTOS S.A. "
             "UNIDADE RAVELO', 'MT')",
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (5, 'GLACEN ALIMENTOS S.A. "
             "UNIDADE TAVESSO', 'MS')",
             "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (7, 'GLACEN ALIMENTOS S.A. "
             "UNIDADE CORUMBA', 'MS')",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, CPF_CNPJ, UF) "
             "VALUES (7301, 'CASA DE CARNES BOM CORTE LTDA', 7301, 'J', '11.222.333/0001-81', 'MS')",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, CPF_CNPJ, UF) "
             "VALUES (7302, 'HONG KONG MEAT TRADING LTD', 7302, 'E', '', 'EX')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE, TIPO_PESSOA, CGC, UF, "
             "ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, INSCRICAO_ESTADUAL, FONE) VALUES (7301, 'BOM CORTE', 'CASA DE "
             "CARNES BOM CORTE LTDA', 7301, 'J', '11222333000181', 'MS', 'RUA DAS PALMEIRAS', '455', 'CENTRO', "
             "'CAMPO GRANDE', '79002-100', '28.345.761-2', '(67) 3321-4455')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ID_ENTIDADE, TIPO_PESSOA, CGC, UF, "
             "ENDERECO, NUMERO, CIDADE, CEP, INSCRICAO_ESTADUAL) VALUES (7302, 'HONG KONG', 'HONG KONG MEAT TRADING "
             "LTD', 7302, 'J', '', 'EX', 'NATHAN ROAD', '88', 'HONG KONG', '999077', 'HK-1')",
             "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, RAZAO_SOCIAL, SEQUENCIAL_TRANSPORTADORA, "
             "CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, CIDADE, UF, PLACA_VEICULO) VALUES (7401, 'TRANSPORTADORA "
             "PANTANAL FRIO LTDA', 7401, '52.318.467/0001-88', '28.334.120-7', 'AV DUQUE DE CAXIAS', '2210', 'CAMPO "
             "GRANDE', 'MS', 'HTR4B17')",
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (71, 'VENDA')",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, DESCRICAO) VALUES (1202, "
             "'DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO', 'DEVOLUCAO DE VENDA')",
             "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 3)",
             "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'EXTERIOR', 9)",
         })
        db.exec(QString::fromUtf8(sql));
    // Each company added above starts with 5000 as its stored sequence; a test that needs another
    // value calls sequencia again, which replaces the row.
    for (int empresa : {4, 5, 7}) sequencia(empresa, 5000);
}

// The window was built on the fixture's database connection, so it is destroyed before the base
// class takes its own part down.
void DevolucaoTest::TearDown() {
    janela_.reset();
    LayoutTest::TearDown();
}

// The row has two numbers: seq is the key that referencia and desconto take, numero is the note's
// own number within the company. Passing numero where seq is expected would point to another note
// or to none.
void DevolucaoTest::notaSaida(int seq, int empresa, int numero, const QDate& emissao, int cliente) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (:S, :E, :N, :C, 71, :D)"),
            params({{QStringLiteral("S"), seq},
                    {QStringLiteral("E"), empresa},
                    {QStringLiteral("N"), numero},
                    {QStringLiteral("C"), cliente},
                    {QStringLiteral("D"), emissao}}));
}

// Writes a return as three rows: the entry note, one item with its taxes, and the return that
// points to the note. The amounts are the same for every return and fit together: 4817.63 of
// products plus 87.55 of freight make the total of 4905.18, and 12 percent of 4817.63 is 578.12.
void DevolucaoTest::devolucao(int id, int empresa, double numero, const char* situacao, int cliente) {
    // The entry note's key is derived from the return's, so return 12 has entry note 500012. The
    // method observacoes repeats this offset, and the two must change together.
    const int entrada = id + 500000;
    db.exec(QStringLiteral(
                "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, "
                "CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, DESCONTOS, FRETE, "
                "DESPESAS_ACESSORIAS, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, TIPO_FRETE, "
                "SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, SITUACAO) VALUES (:S, :E, :N, :C, "
                "DATE '2026-12-09', DATE '2026-12-10', 4817.63, 4905.18, 0, 87.55, 87.55, 'CAIXAS', 1012.4, "
                "988.735, 'C', 7401, 1202, 'A')"),
            params({{QStringLiteral("S"), entrada},
                    {QStringLiteral("E"), empresa},
                    {QStringLiteral("N"), numero},
                    {QStringLiteral("C"), cliente}}));
    // The single tax item takes the entry note's key as its own too, which is why :S stands twice
    // in the values but is bound once.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "BASE_ICMS, VALOR_ICMS, VALOR_IPI, ALIQUOTA_ICMS, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST) "
                           "VALUES (:S, :S, 4817.63, 578.12, 12.34, 12, 1234.57, 98.76)"),
            params({{QStringLiteral("S"), entrada}}));
    // NUMERO_NOTA_ENTRADA is left out of the columns here; numeroGravado is the helper that reads
    // it back.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, CODIGO_EMPRESA, "
                           "CODIGO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, SITUACAO) VALUES (:I, :E, :C, :S, :SIT)"),
            params({{QStringLiteral("I"), id},
                    {QStringLiteral("E"), empresa},
                    {QStringLiteral("C"), cliente},
                    {QStringLiteral("S"), entrada},
                    {QStringLiteral("SIT"), QString::fromLatin1(situacao)}}));
}

// This is an update of the entry note, so devolucao has to come first; with no such row the
// statement changes nothing.
void DevolucaoTest::observacoes(int id, const QString& texto) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = :O WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
            params({{QStringLiteral("O"), texto}, {QStringLiteral("S"), id + 500000}}));
}

// Joins a return to one outgoing note and gives back the key of that link, which item and itens
// expect as dcn. A return over several notes calls this once for each.
int DevolucaoTest::referencia(int id, int nota) {
    // NVL turns the NULL that MAX gives on an empty table into 0, so the first link gets key 1.
    const int dcn = db.value(QStringLiteral("SELECT NVL(MAX(ID_DEVOLUCAO_CLIENTE_NOTA), 0) + 1 FROM "
                                            "ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA"))
                        .toInt();
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                           "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (:D, :I, :N)"),
            params({{QStringLiteral("D"), dcn}, {QStringLiteral("I"), id}, {QStringLiteral("N"), nota}}));
    return dcn;
}

// Each product gets an ICMS group of its own under the same number, so the observation given for
// one product does not show up on another. The product code is a different number from the key:
// product 101 has code 1101.
void DevolucaoTest::produto(int produto, const QString& descricao, const char* unidade, const QString& observacao) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                           "DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, CLASSIFICACAO_FISCAL, "
                           "SEQUENCIAL_GRUPO_ICMS) VALUES (:S, :C, :D, :D, :U, '02023000', :S)"),
            params({{QStringLiteral("S"), produto},
                    {QStringLiteral("C"), QString::number(1000 + produto)},
                    {QStringLiteral("D"), descricao},
                    {QStringLiteral("U"), QString::fromLatin1(unidade)}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (:S, 'CARNES')"),
            params({{QStringLiteral("S"), produto}}));
    // One tax rule for each region set up for MS and EX, both under category 71, so the product
    // has a rule whether the customer is at home or abroad. An empty observation is bound as NULL.
    for (int destino : {3, 9})
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, "
                               "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, ALIQUOTA, CODIGO_SITUACAO_TRIBUTARIA, "
                               "OBSERVACAO) VALUES (:S, 71, :D, 12, '000', :O)"),
                params({{QStringLiteral("S"), produto},
                        {QStringLiteral("D"), destino},
                        {QStringLiteral("O"), observacao.isEmpty() ? QVariant() : QVariant(observacao)}}));
}

// Records the returned item and, where it is not there yet, the outgoing item it came from, both
// under seqItem. If a second return brings back the same product of the same note, the outgoing
// row keeps the quantity, weight and price of the first call; only the returned item is new.
void DevolucaoTest::item(int dcn, int seqItem, int produto, double quantidade, double peso, double unitario) {
    // The outgoing note is looked up through the link, so the caller passes only dcn and the two
    // rows cannot name different notes. The link must therefore exist before its items.
    const QVariant nota = db.value(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA "
                                                  "WHERE ID_DEVOLUCAO_CLIENTE_NOTA = :D"),
                                   params({{QStringLiteral("D"), dcn}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                           "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) "
                           "VALUES (:I, :D, :P, :Q, :PE, :U)"),
            params({{QStringLiteral("I"), seqItem},
                    {QStringLiteral("D"), dcn},
                    {QStringLiteral("P"), produto},
                    {QStringLiteral("Q"), quantidade},
                    {QStringLiteral("PE"), peso},
                    {QStringLiteral("U"), unitario}}));
    // One outgoing item per invoice and product, as billing writes them.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO) SELECT :I, :N, :P, :Q, "
                           ":PE, :U, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO "
                           "WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SEQUENCIAL_PRODUTO = :P)"),
            params({{QStringLiteral("I"), seqItem},
                    {QStringLiteral("N"), nota},
                    {QStringLiteral("P"), produto},
                    {QStringLiteral("Q"), quantidade},
                    {QStringLiteral("PE"), peso},
                    {QStringLiteral("U"), unitario}}));
}

// Adds n lines with a new product each, named "CORTE 01" onwards, for tests that care about how
// many lines there are and not what they hold.
void DevolucaoTest::itens(int dcn, int n) {
    for (int i = 1; i <= n; ++i) {
        const int p = dcn * 100 + i;
        produto(p, QStringLiteral("CORTE %1").arg(i, 2, 10, QChar(u'0')));
        // The number serves as both item key and product key, which are in separate tables. Weight
        // times price, 1.25 by 8.2960, is 10.37; with the price rounded to 8.30 it would be
        // 10.375.
        item(dcn, p, p, 1, 1.25, 8.2960);
    }
}

// Empties the tables whole, for every return and note, but leaves the notes, returns and links. A
// dcn obtained earlier stays usable, and itens can be called on it again with the same keys.
void DevolucaoTest::limpaItens() {
    // A table's name cannot be a bound parameter, so it is joined into the statement from this
    // fixed list.
    for (const char* t : {"ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM", "ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_VEN.PRODUTO",
                          "ZELTA_VEN.GRUPO_ICMS", "ZELTA_VEN.ITEM_GRUPO_ICMS"})
        db.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

// The key is the next free one, so a note can have several discounts. Percentage and value are
// stored as given; neither is worked out from the other.
void DevolucaoTest::desconto(int nota, const char* tipo, double percentual, double valor) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                           "TIPO, PERCENTUAL, VALOR) VALUES ((SELECT NVL(MAX(ID_NOTA_SAIDA_DESCONTO), 0) + 1 FROM "
                           "ZELTA_MAT.NOTA_SAIDA_DESCONTO), :N, :T, :P, :V)"),
            params({{QStringLiteral("N"), nota},
                    {QStringLiteral("T"), QString::fromLatin1(tipo)},
                    {QStringLiteral("P"), percentual},
                    {QStringLiteral("V"), valor}}));
}

// Replaces the rows under key 0 instead of adding to them, so a test can select again without the
// earlier returns staying in. An empty list leaves nothing selected.
void DevolucaoTest::selecao(std::initializer_list<int> devolucoes) {
    db.exec(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
    for (int n : devolucoes)
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)"),
                params({{QStringLiteral("N"), n}}));
}

// Deleting first keeps one row per company, whether or not SetUp has already written one.
void DevolucaoTest::sequencia(int empresa, double ultima) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :E"),
            params({{QStringLiteral("E"), empresa}}));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (:E, :U)"),
        params({{QStringLiteral("E"), empresa}, {QStringLiteral("U"), ultima}}));
}

QString DevolucaoTest::situacao(int id) {
    return db
        .value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :I"),
               params({{QStringLiteral("I"), id}}))
        .toString();
}

// Handed back as a variant so that a test can tell a number never written, NULL, from a stored 0.
QVariant DevolucaoTest::numeroGravado(int id) {
    return db.value(
        QStringLiteral("SELECT NUMERO_NOTA_ENTRADA FROM ZELTA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :I"),
        params({{QStringLiteral("I"), id}}));
}

double DevolucaoTest::sequenciaEmpresa(int empresa) {
    return db
        .value(QStringLiteral("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :E"),
               params({{QStringLiteral("E"), empresa}}))
        .toDouble();
}

// The window is made at the first call and the same one is returned for the rest of the test, so
// its state carries over between calls. With 0 it comes back as it stands.
host::TF_Devolucao_Nota_Saida& DevolucaoTest::janela(int corrente) {
    if (!janela_)
        janela_ = std::make_unique<host::TF_Devolucao_Nota_Saida>(db.connection(), ExportacoesDevolucao(),
                                                                  &ExecutaExportacaoDevolucao);
    if (corrente != 0) {
        // The helpers write straight to the database, behind the window's back, so Atualiza runs
        // ahead of the selection.
        janela_->Atualiza();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function has to return a reference.
        EXPECT_TRUE(janela_->SelecionaDevolucao(corrente)) << corrente;
    }
    return *janela_;
}

// Pages and columns count from 1 here, while the document counts its pages from 0.
QString DevolucaoTest::texto(int pagina, int l, int coluna, int n) {
    // What the paper shows from the column on: a condensed field before it
    // takes less room than its count of characters.
    const print::CharGrid& g = documento().page(pagina - 1).grid();
    // With a width the field comes back with its blanks, so a test can check padding and
    // alignment; a negative n means the rest of the line.
    if (n >= 0) return g.textAt(l, coluna, n);
    // The 1 is added because the starting column counts too: from column 71 of 80 there are 10
    // characters left. Only the blanks at the end are cut, so leading ones still show where the
    // text begins.
    QString resto = g.textAt(l, coluna, g.columns() - coluna + 1);
    while (resto.endsWith(u' ')) resto.chop(1);
    return resto;
}

} // namespace zelta::test
