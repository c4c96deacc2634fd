/*
 * Prepares the demo notes for the incoming-note tests and drives the list form the way a clerk
 * would. The scripts are loaded first; completing the items comes after, since it reads and fills
 * the rows they put in. The list steps share the global F_Nota_Entrada_Novo: one step opens it,
 * the XML step reuses it when it is already there, and teardown frees it. Moving to a note and
 * saving both work on that form's Q_Nota_Entrada, so the row made current by one is the row the
 * other edits.
 */
#include "tests/incoming/NotaEntradaFixture.h"

#include "platform/core/Exception.h"
#include "tests/uisupport/Clerk.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta::test {

// Abort is the one exception turned into false; a database error goes on to the test. `muda` runs
// before the try, so whatever it throws reaches the caller too.
bool grava(TF_Nota_Entrada_Novo& j, const std::function<void(db::Query&)>& muda) {
    db::Query& q = j.Q_Nota_Entrada;
    q.edit();
    muda(q);
    try {
        // The order is fixed: post closes the edit, applyUpdates works on posted rows, and
        // commitUpdates is reached only when neither refused.
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        return true;
    } catch (const Abort&) {
        q.cancel();
        return false;
    }
}

void NotaEntradaTest::TearDown() {
    // The form goes before the base fixture is torn down, since its queries work on that fixture's
    // database. A test that opened no list leaves the pointer null.
    if (TF_Nota_Entrada_Novo* janela = F_Nota_Entrada_Novo) janela->free();
    // Put back whatever the test did, so one that ends with the flag set does not pass it on to
    // the next.
    vGravandoNotaImportada = false;
    LibraryTest::TearDown();
}

void NotaEntradaTest::carregaNotasDemo() {
    carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql"});
    // Follows the scripts and selects company 10, which is also the default company of
    // geraDaListaXml and the owner of warehouse 1190.
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
}

// Needs the notes of carregaNotasDemo, because the last statements work on the items of notes
// 110001 to 110006. NVL keeps what an item already has: with QUANTIDADE 12 and no QUANTIDADE_UND
// it gets 12, while a stored 10 stays 10.
void NotaEntradaTest::completaItensDemo() {
    // The order matters. Credit base, credit type and CFOP 2102 go in before the rows that link
    // them, and the stock rows before the final update: they are made for items whose warehouse is
    // still null, and that update fills the warehouse in. The two CFOP link inserts have no NOT
    // EXISTS, so this is meant to run once per database; they also link CFOP 1101 only if it is
    // already loaded.
    for (const char* sql : {
         // The plant's supplies come in on CFOP 1101, whose PIS/COFINS credit base and type are set up.
         "INSERT INTO ZELTA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) SELECT 2, 'AQUISIÇÃO DE BENS "
         "UTILIZADOS COMO INSUMO' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.BASE_CREDITO_PIS_COFINS WHERE "
         "CODIGO_CREDITO = 2)",
         "INSERT INTO ZELTA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) SELECT 101, 'ALÍQUOTA BÁSICA - "
         "MERCADO INTERNO' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.TIPO_CREDITO_PIS_COFINS WHERE "
         "CODIGO_CREDITO = 101)",
         // Supplies from other states come in on CFOP 2102.
         "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) SELECT 2102, "
         "'COMPRA PARA COMERCIALIZAÇÃO - FORA DO ESTADO', 'FE', 'E' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
         "ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 2102)",
         "INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) SELECT C.CODIGO_NATUREZA_OPERACAO, "
         "2 FROM ZELTA_MAT.NATUREZA_OPERACAO C WHERE C.CODIGO_NATUREZA_OPERACAO IN (1101, 2102)",
         "INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) SELECT C.CODIGO_NATUREZA_OPERACAO, "
         "101 FROM ZELTA_MAT.NATUREZA_OPERACAO C WHERE C.CODIGO_NATUREZA_OPERACAO IN (1101, 2102)",
         // The situations a new item is typed with: ICMS "other", IPI "other entries", PIS/COFINS
         // "other acquisitions"; none asks for a rate or a value.
         "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT '090', 'OUTRAS' "
         "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '090')",
         "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) SELECT '49', "
         "'OUTRAS ENTRADAS', 'E' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE "
         "CODIGO_SITUACAO_IPI = '49')",
         "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
         "CODIGO_TIPO_TRIBUTACAO) SELECT '72', 'OPERAÇÃO DE AQUISIÇÃO COM SUSPENSÃO', 'E', 2 FROM DUAL WHERE NOT EXISTS "
         "(SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '72')",
         "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
         "CODIGO_TIPO_TRIBUTACAO) SELECT '50', 'OPERAÇÃO COM DIREITO A CRÉDITO', 'E', 1 FROM DUAL WHERE NOT EXISTS "
         "(SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = '50')",
         // The plant's supplies warehouse, which stocks the demo items' materials.
         "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) SELECT 1190, 'INSUMOS', 10 FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 1190)",
         "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) SELECT DISTINCT I.CODIGO_MATERIAL, 1190, '1' "
         "FROM ZELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA BETWEEN 110001 AND 110006 AND I.CODIGO_ALMOXARIFADO IS "
         "NULL AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTOQUE E WHERE E.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND "
         "E.CODIGO_ALMOXARIFADO = 1190)",
         // The demo items as the clerk saved them: stocked as bought, on CFOP 1101 with its credit, and
         // their situations filled in.
         "UPDATE ZELTA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONVERSAO = NVL(QUANTIDADE_CONVERSAO, QUANTIDADE), QUANTIDADE_UND = "
         "NVL(QUANTIDADE_UND, QUANTIDADE), CODIGO_NATUREZA_OPERACAO = NVL(CODIGO_NATUREZA_OPERACAO, 1101), "
         "CODIGO_BASE_CREDITO = NVL(CODIGO_BASE_CREDITO, 2), CODIGO_TIPO_CREDITO = NVL(CODIGO_TIPO_CREDITO, 101), "
         "CODIGO_SITUACAO_TRIBUTARIA = NVL(CODIGO_SITUACAO_TRIBUTARIA, '090'), SITUACAO_TRIBUTARIA_IPI = "
         "NVL(SITUACAO_TRIBUTARIA_IPI, '49'), SITUACAO_TRIBUTARIA_PIS = NVL(SITUACAO_TRIBUTARIA_PIS, '72'), "
         "SITUACAO_TRIBUTARIA_COFINS = NVL(SITUACAO_TRIBUTARIA_COFINS, '72'), CODIGO_ALMOXARIFADO = NVL(CODIGO_ALMOXARIFADO, 1190) "
         "WHERE SEQUENCIAL_NOTA_ENTRADA BETWEEN 110001 AND 110006",
    })
        db.exec(QString::fromUtf8(sql));
}

// The check is an EXPECT because GoogleTest's ASSERT macros return no value and do not compile in
// a function that returns a reference. The reference is good until the form is freed.
TF_Nota_Entrada_Novo& NotaEntradaTest::abreLista() {
    ExecutaNotaEntradaNovo(false);
    EXPECT_TRUE(F_Nota_Entrada_Novo);
    return *F_Nota_Entrada_Novo;
}

// An open list is used again, so a test can generate several notes on one form. What the
// generation did is left for the caller to check.
TF_Nota_Entrada_Novo& NotaEntradaTest::geraDaListaXml(const QString& chave, int empresa) {
    TF_Nota_Entrada_Novo& l = F_Nota_Entrada_Novo ? *F_Nota_Entrada_Novo : abreLista();
    l.Combo_Empresa->setKeyValue(empresa);
    l.pgPrincipal->setCurrentWidget(l.tbsImportacaoXML);
    // The clerk opens the period on the document's month (its key says which).
    const QDate mes(2000 + chave.mid(2, 2).toInt(), chave.mid(4, 2).toInt(), 1);
    // The start only ever moves back. With 1 March 2024 from the key, a start of 10 March becomes
    // 1 March and a start of 1 February stays; a month that makes no valid date changes nothing.
    if (mes.isValid() && mes < l.DataInicialEd->date()) l.DataInicialEd->setDate(mes);
    // The search has to follow the company and period set above, and the ticks are cleared after
    // it, so that the one set below stands alone.
    click(l, QStringLiteral("btnLocaliza"));
    click(l, QStringLiteral("b_DesmarcarTodos"));
    // Emptied so that the text a test reads afterwards comes from this run.
    l.redtResultado->clear();
    EXPECT_TRUE(l.Q_ImportaXML.locate(QStringLiteral("CHAVE"), chave)) << chave.toStdString();
    l.Q_ImportaXML.edit();
    l.Q_ImportaXML.fieldByName("CHECK").setAsInteger(1);
    l.Q_ImportaXML.post();
    EXPECT_TRUE(click(l, QStringLiteral("b_importa_nota")));
    return l;
}

// A closed query gives an empty list, just as an open one without rows does. Rows are read by
// index, so the order is the query's own.
QStringList NotaEntradaTest::notasListadas(TF_Nota_Entrada_Novo& janela) {
    QStringList notas;
    db::Query& q = janela.Q_Nota_Entrada;
    if (!q.active()) return notas;
    for (int i = 0; i < q.rowCount(); ++i)
        notas << q.atRow(i, [&] { return q.fieldByName("NOTA_ENTRADA").asString(); });
    return notas;
}

// Looks among the rows the list holds and passes on the answer of locate; check it before editing,
// since false means the current row is not the note asked for.
bool NotaEntradaTest::vaiPara(TF_Nota_Entrada_Novo& janela, int sequencial) {
    return janela.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial);
}

} // namespace zelta::test
