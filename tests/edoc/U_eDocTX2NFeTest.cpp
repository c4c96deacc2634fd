/*
 * Runs the TX2 record generator on seeded notes and checks the record it builds, the log lines it
 * emits and the rows it leaves in the database. A test usually changes a few rows by SQL, calls
 * gerarTX2NFe through the fixture's module and then reads the lines in registro.NFe, either one by
 * one or against a golden file. The stops are checked by exception type or message, by the
 * captured log and by the note's own row. Module, log and database live as long as one test, so an
 * earlier UPDATE still holds for later calls in the same body. The free functions for the CSRT
 * hash, the status reply and the return to typing are also called directly.
 */
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/edoc/ImprimeTexto.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta::test {
namespace {

// EDOC_GOLDEN_DIR has to be a string literal supplied by the build, because it is joined to "/" as
// an adjacent literal at compile time.
QString arquivoGolden(const QString& nome) { return QStringLiteral(EDOC_GOLDEN_DIR "/") + nome; }

// A file that can't be opened and an empty file both give an empty string, so callers test
// isEmpty() and can't tell the two apart. The bytes are decoded as UTF-8, which the accented texts
// in the records need.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The notes of golden/notas_tx2.sql in a fresh database, on 17/12/2026.
class TX2NFeTest : public EdocTest {
protected:
    // The base SetUp goes first because the lines below use its database. If the seed can't be
    // read, the ASSERT ends SetUp with a fatal failure and GoogleTest skips the test body, so no
    // test runs on an empty database.
    void SetUp() override {
        EdocTest::SetUp();
        const QString semente = leArquivo(arquivoGolden(QStringLiteral("notas_tx2.sql")));
        ASSERT_FALSE(semente.isEmpty()) << "golden/notas_tx2.sql not found";
        db.engine().runScript(semente, QString(), QStringLiteral("notas_tx2.sql"));
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        dm.codigoEmpresa = 1;
        // With a label present the payment step has no need to ask the manager service for the
        // environment. The test that wants that call clears the label first.
        dm.rotuloAmbiente = QStringLiteral("Produção");
        // Red is the one colour that is recorded, as a "[vermelho] " prefix, so a test can tell a
        // warning from a progress line by comparing plain strings.
        dm.exibirLog = [this](const QString& texto, const QColor& cor) {
            log << (cor == QColor(Qt::red) ? QStringLiteral("[vermelho] ") : QString()) + texto;
        };
    }

    // Only the note's id goes in; gerarTX2NFe fills chave_acesso and the lines of NFe. Exceptions
    // pass through to the caller. Tests that expect a stop mostly build the record themselves and
    // call the module directly.
    TNFe gera(int idNota) {
        TNFe registro;
        registro.id_nota = idNota;
        dm.gerarTX2NFe(registro);
        return registro;
    }

    // The record's lines from `inicio` up to the closing line `fim` (both kept).
    static QStringList trecho(const QStringList& linhas, const QString& inicio, const QString& fim) {
        // Both searches match whole lines, and the closing line is looked for from the opening one
        // onward, so the first block wins when several share the same markers. With the opening at
        // 10 and the closing at 13, mid(10, 4) returns both markers and the two lines between. If
        // either marker is absent the result is an empty list.
        const qsizetype de = linhas.indexOf(inicio);
        if (de < 0) return {};
        const qsizetype ate = linhas.indexOf(fim, de);
        return ate < 0 ? QStringList() : linhas.mid(de, ate - de + 1);
    }
    // Returns the value of the first line that starts with the name and "=", so an item field
    // gives the first item's value. The match is case-sensitive, hence the upper-case names in the
    // tests. A field written with no value gives an empty string, which stays distinct from
    // "<ausente>" for a field that was left out.
    static QString campo(const QStringList& linhas, const QString& nome) {
        for (const QString& linha : linhas)
            if (linha.startsWith(nome + u'=')) return linha.mid(nome.size() + 1);
        return QStringLiteral("<ausente>");
    }

    // Compares the record line by line with a golden file (one TX2 line per line).
    void comparaGolden(const TNFe& registro, const QString& nome) {
        // The ASSERTs in this helper return from the helper alone; the calling test goes on after
        // them.
        const QString golden = leArquivo(arquivoGolden(nome));
        // Both conditions are needed: a golden file that has content is compared even with the
        // variable set, so re-making one means removing or emptying it first.
        if (golden.isEmpty() && qEnvironmentVariableIsSet("EDOC_GRAVA_GOLDEN")) {
            // A golden re-made on purpose: written once, then checked by hand and against the schema.
            QFile f(arquivoGolden(nome));
            // The run that writes the file compares nothing and passes. The check begins with the
            // next run.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((registro.NFe.join(u'\n') + u'\n').toUtf8());
            return;
        }
        ASSERT_FALSE(golden.isEmpty()) << nome.toStdString() << " missing; the record was:\n"
                                       << registro.NFe.join(u'\n').toStdString();
        // The writer ends the file with a newline, so split leaves one empty string at the end. It
        // is dropped here, otherwise the golden would seem one line longer than the record. Only
        // one is removed; further blank lines at the end count as content.
        QStringList esperado = golden.split(u'\n');
        if (!esperado.isEmpty() && esperado.last().isEmpty()) esperado.removeLast();
        // The loop runs to the longer of the two lists and value() supplies "<fim>" past the end
        // of the shorter. With 3 golden lines and 4 in the record, the fourth round compares the
        // extra line with "<fim>" and fails, without reading out of range. EXPECT keeps going, so
        // one run reports each differing line.
        const qsizetype n = std::max(esperado.size(), registro.NFe.size());
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(registro.NFe.value(i, QStringLiteral("<fim>")), esperado.value(i, QStringLiteral("<fim>")))
                << nome.toStdString() << " line " << (i + 1);
    }

    // The same module serves repeated calls within a test, and the tests count on each call
    // reading the rows as they are at that moment.
    TDataModule_TX2NFe dm;
    // Lines add up over calls, since gera does not empty the list. A test that compares the whole
    // log after a second call has to clear it before.
    QStringList log;
};

// The expected key can be read in pieces: 51 for the state, 2612 for year and month,
// 11222333000181 for the issuer, 55 for the model, 001 for the series, 000012345 for the number, 1
// for the emission type, 48213577 for the numeric code and 4 as check digit, 44 digits in all.
TEST_F(TX2NFeTest, GoldenRecord_SaleInsideTheState) {
    const TNFe registro = gera(1001);
    EXPECT_EQ(registro.chave_acesso, QStringLiteral("51261211222333000181550010000123451482135774"));
    comparaGolden(registro, QStringLiteral("nfe_1001_venda.tx2"));
}

TEST_F(TX2NFeTest, GoldenRecord_ExportWithImportDeclarationAndDrawback) {
    comparaGolden(gera(1002), QStringLiteral("nfe_1002_exportacao.tx2"));
}

TEST_F(TX2NFeTest, GoldenRecord_SeveralPaymentsAndAuthorisedReaders) {
    comparaGolden(gera(1003), QStringLiteral("nfe_1003_pagamentos.tx2"));
}


// The column order of the two big queries is the layout's: a column out of
// place would write a field under another field's name.
TEST_F(TX2NFeTest, TagQueries_HaveTheLayoutsFieldsInOrderWithTheKeyLast) {
    // The names keep the layout's mixed case for reading and are upper-cased before the
    // comparison, since the queries report upper-case field names. The same upper-case names start
    // the lines of the record, as in CPF_C02A.
    const QStringList cabecalho = QStringLiteral(
        "versao_A02 ID_A03 cUF_B02 cNF_B03 natOp_B04 indPag_B05 mod_B06 serie_B07 nNF_B08 dEmi_B09 dhEmi_B09 "
        "dSaiEnt_B10 dhSaiEnt_B10 hSaiEnt_B10a tpNF_B11 cMunFG_B12 tpImp_B21 tpEmis_B22 cDV_B23 tpAmb_B24 finNFe_B25 "
        "indFinal_B25a indPres_B25b indIntermed_b25c procEmi_B26 verProc_B27 dhCont_B28 xJust_B29 CNPJ_C02 CPF_C02a "
        "xNome_C03 xFant_C04 xLgr_C06 nro_C07 xCpl_C08 xBairro_C09 cMun_C10 xMun_C11 UF_C12 CEP_C13 cPais_C14 "
        "xPais_C15 fone_C16 IE_C17 IEST_C18 CRT_C21 CNPJ_E02 CPF_E03 idEstrangeiro_E03a xNome_E04 indIEDest_E16a "
        "xLgr_E06 nro_E07 xCpl_E08 xBairro_E09 cMun_E10 xMun_E11 UF_E12 CEP_E13 cPais_E14 xPais_E15 fone_E16 IE_E17 "
        "ISUF_E18 email_E19 vBC_W03 vICMS_W04 vICMSDeson_W04a vBCST_W05 vST_W06 vFCPST_W06a vFCPSTRet_W06b "
        "qBCMono_W06b1 vICMSMono_W06c qBCMonoReten_W06c1 vICMSMonoReten_W06d qBCMonoRet_W06d1 vICMSMonoRet_W06e "
        "vProd_W07 vFrete_W08 vSeg_W09 vDesc_W10 vII_W11 vIPI_W12 vIPIDevol_W12a vPIS_W13 vCOFINS_W14 vOutro_W15 "
        "vNF_W16 vTotTrib_W16a modFrete_X02 CNPJ_X04 CPF_X05 xNome_X06 IE_X07 xEnder_X08 xMun_X09 UF_X10 placa_X19 "
        "UF_X20 RNTC_X21 placa_X23 UF_X24 qVol_X27 esp_X28 marca_X29 pesoL_X31 pesoB_X32 nLacre_X34 infAdFisco_Z02 "
        "infCpl_Z03 impressora idDest_B11a vFCPUFDest_W04c vICMSUFDest_W04e vICMSUFRemet_W04g vFCP_W04h vServ_X12 "
        "vBCRet_X13 pICMSRet_X14 vICMSRet_X15 CFOP_X16 cMunFG_X17 CNPJ_ZD02 XCONTATO_ZD04 EMAIL_ZD05 FONE_ZD06 "
        "idCSRT_ZD08 hashCSRT_ZD09 id_nota").split(u' ');
    const QStringList item = QStringLiteral(
        "nItem_H02 cProd_I02 cEAN_I03 cBarra_I03a xProd_I04 NCM_I05 CEST_I05c indEscala_I05d CNPJFab_I05e cBenef_I05f "
        "EXTIPI_I06 CFOP_I08 uCom_I09 qCom_I10 vUnCom_I10a vProd_I11 cEANTrib_I12 cBarraTrib_I71 uTrib_I13 qTrib_I14 "
        "vUnTrib_I14a vFrete_I15 vSeg_I16 vDesc_I17 vOutro_I17a indTot_I17b pDevol_UA02 vIPIDevol_UA04 infAdProd_V01 "
        "orig_N11 CST_N12 modBC_N13 vBC_N15 pICMS_N16 vICMS_N17 vBCFCP_N17a pFCP_N17b vFCP_N17c vBCFCPST_N23a "
        "pFCPST_N23b vFCPST_N23d pST_N26a vICMSSubstituto_N26b vBCFCPSTRet_N27a pFCPSTRet_N27b vFCPSTRet_N27d "
        "vICMSDeson_N28a qBCMono_N37a adRemICMS_N38 vICMSMono_N39 modBCST_N18 pMVAST_N19 vBCST_N21 pICMSST_N22 "
        "vICMSST_N23 qBCMonoReten_N39a adRemICMSReten_N40 vICMSMonoReten_N41 pRedAdRem_N47 motRedAdRem_N48 "
        "pRedBC_N14 pRedBCST_N20 motDesICMS_N28 VICMSOP_N16A PDIF_N16B VICMSDIF_N16C vICMSMonoOP_N41a pDif_n42 "
        "vICMSMonoDif_N43 vBCSTRet_N26 vICMSSTRet_N27 vBCSTDest_N31 vICMSSTDest_N32 vICMSDeson_N27a qBCMonoRet_N43a "
        "adRemICMSRet_N44 vICMSMonoRet_N45 CSOSN_N12a pCredSN_N29 vCredICMSSN_N30 cEnq_O06 CST_O09 vBC_O10 pIPI_O13 "
        "vIPI_O14 vBC_P02 vDespAdu_P03 vII_P04 vIOF_P05 CST_Q06 vBC_Q07 pPis_Q08 vPIS_Q09 qBCProd_Q10 vAliqProd_Q11 "
        "CST_S06 vBC_S07 pcofins_S08 vcofins_S11 qBCProd_S09 vAliqProd_S10 cProdANP_L102 UFCons_L120 vTotTrib_M02 "
        "UFCons_LA06 cProdANP_LA02 descANP_LA03 pBio_LA17 nRECOPI_LB01 vBCUFDest_NA03 vBCFCPUfDest_NA04 "
        "pFCPUFDest_NA05 pICMSUFDest_NA07 pICMSInter_NA09 pICMSInterPart_NA11 vFCPUFDest_NA13 vICMSUFDest_NA15 "
        "vICMSUFRemet_NA17 xPED_I30 nItemPed_I31 xPED_I60 nItemPed_I61 id_item_nota").split(u' ');
    // The lists are built from adjacent literals that depend on a space at the end of each piece.
    // A lost space would fuse two names and lower the count by one; these asserts show that before
    // the long comparison does. Adding a column to a query means changing the list and its count
    // together.
    ASSERT_EQ(cabecalho.size(), 130);
    ASSERT_EQ(item.size(), 123);

    auto nomes = [](const db::Query& q) {
        QStringList n;
        for (const db::Field* f : q.fields()) n << f->fieldName();
        return n;
    };
    auto maiusculas = [](QStringList n) {
        for (QString& s : n) s = s.toUpper();
        return n;
    };
    // The queries have no fields to read until a record has been generated, and their field lists
    // must still be there once gerarTX2NFe has returned.
    gera(1001);
    // Comparing whole lists checks the names, their order and the absence of extra columns at
    // once.
    EXPECT_EQ(nomes(dm.Q_TagsNFe), maiusculas(cabecalho));
    EXPECT_EQ(nomes(dm.Q_TagsNFeItem), maiusculas(item));
}

TEST_F(TX2NFeTest, Stop_BlankAccessKey) {
    // The key is blanked in the database and not in the record, because the generator is given
    // nothing but the note's id.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 1001"));
    TNFe registro;
    registro.id_nota = 1001;
    try {
        dm.gerarTX2NFe(registro);
        // FAIL returns from the test and throws nothing by default, so the catch below is reached
        // by the generator's own exception alone.
        FAIL() << "no stop";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    // The stop must come before the record is stored: a note without a key keeps ARQUIVO_TX2 null.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001")).isNull());
}

TEST_F(TX2NFeTest, Stop_NoteNotIssuedByTheCompanyHasNoKeyEither) {
    // A third party's note is not in the view's visible rows: no record at all.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET EMISSAO_PROPRIA = 0 WHERE ID_NOTA_FISCAL = 1001"));
    TNFe registro;
    registro.id_nota = 1001;
    // Just the exception type is checked here, not its text.
    EXPECT_THROW(dm.gerarTX2NFe(registro), Exception);
}

TEST_F(TX2NFeTest, Stop_SeriesOfANaturalPersonIssuer) {
    // The document is stored with punctuation on purpose; the accepted cases below expect the bare
    // digits 12345678909.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET TIPO_PESSOA = 'F', CGC = '123.456.789-09' WHERE CODIGO_EMPRESA = 1"));
    struct Caso {
        int serie;
        bool para;
    };
    // The values sit on both sides of each limit: 919 stops and 920 passes, 969 passes and 970
    // stops, so both ends of the range are included. Series 1 stands for an ordinary company
    // series.
    for (const Caso& caso : {Caso{1, true}, Caso{919, true}, Caso{920, false}, Caso{969, false}, Caso{970, true}}) {
        // Only SERIE changes. The stored access key keeps its old series digits, so the check has
        // to follow the column and not the key.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SERIE = :s WHERE ID_NOTA_FISCAL = 1001"),
                params({{QStringLiteral("s"), caso.serie}}));
        TNFe registro;
        registro.id_nota = 1001;
        if (!caso.para) {
            EXPECT_NO_THROW(dm.gerarTX2NFe(registro)) << caso.serie;
            // For a natural person the CPF line takes the place of the CNPJ line, which must be
            // absent and not merely empty.
            EXPECT_EQ(campo(registro.NFe, QStringLiteral("CPF_C02A")), QStringLiteral("12345678909"));
            EXPECT_EQ(campo(registro.NFe, QStringLiteral("CNPJ_C02")), QStringLiteral("<ausente>"));
            continue;
        }
        try {
            dm.gerarTX2NFe(registro);
            // ADD_FAILURE records the error and lets the loop go on to the remaining series, where
            // FAIL would leave the test at the first one.
            ADD_FAILURE() << "series " << caso.serie << " passed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este "
                                                  "tipo de emitente utilize série entre 920 e 969")
                                       .arg(caso.serie));
        }
    }
}

TEST_F(TX2NFeTest, Stop_EntryCategoryWithoutReversalMovement) {
    // The category stops the note by two things together: 'N' for updating stock on entry and no
    // TIPO_MOVIMENTACAO_CANCELAMENTO. Lifting either one is enough to let the note pass, as the
    // later steps show.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, ATUALIZA_ESTOQUE_ENTRADA) "
                           "VALUES (45, 'COMPRA DE BOVINOS PARA ABATE', 'N')"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', CATEGORIA = 45 "
                           "WHERE ID_NOTA_FISCAL = 1001"));
    TNFe registro;
    registro.id_nota = 1001;
    try {
        dm.gerarTX2NFe(registro);
        FAIL() << "no stop";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de "
                                              "Movimentação de Estorno(Saída) na Categoria da Nota!\rCategoria de "
                                              "Entrada: 45-COMPRA DE BOVINOS PARA ABATE"));
    }
    // The check announces itself before it runs, so a stopped note leaves this first line in the
    // log without the closing "Validada!!" line.
    EXPECT_EQ(log, QStringList{QStringLiteral("Validando Categoria da Nota de Entrada")});

    // With the reversal movement, or a category that moves stock on entry, the note goes.
    log.clear();
    // The same record object goes back in after the failed call, so gerarTX2NFe has to start
    // afresh from id_nota whatever an earlier call left in it.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_MOVIMENTACAO_CANCELAMENTO = 12"));
    EXPECT_NO_THROW(dm.gerarTX2NFe(registro));
    EXPECT_EQ(log, (QStringList{QStringLiteral("Validando Categoria da Nota de Entrada"),
                                QStringLiteral("Categoria da Nota de Entrada Validada!!")}));
    // The movement is taken away again, so this time it is the 'S' that lets the note through and
    // not the previous step.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_MOVIMENTACAO_CANCELAMENTO = NULL, "
                           "ATUALIZA_ESTOQUE_ENTRADA = 'S'"));
    EXPECT_NO_THROW(dm.gerarTX2NFe(registro));
    // An outgoing note is not checked at all.
    log.clear();
    // ORIGEM and CATEGORIA stay as they were for the incoming note. The document type alone
    // switches the check off, and the empty log shows that it did not even begin.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 1001"));
    gera(1001);
    EXPECT_TRUE(log.isEmpty());
}

// Payment codes 16 to 19 before technical note 2020.006 is in force: the
// note goes back to typing and the batch stops without a message box.
TEST_F(TX2NFeTest, Stop_PaymentCodesBeforeTheirTechnicalNote) {
    // The test clock stands in December 2026, so a date in 2099 puts the technical note out of
    // force without moving the clock.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/03/2099', 'DD/MM/YYYY') "
                           "WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1"));
    struct Caso {
        const char* nome;
        const char* tipo;
        int cartao;
    };
    // One case is flagged as a card payment and the other is not, so the stop is checked for both
    // kinds of payment row.
    for (const Caso& caso : {Caso{"card payment 17", "17", 1}, Caso{"other payment 18", "18", 0}}) {
        // The stop itself sets SITUACAO to 'D'. Without putting 'P' back in each round, the second
        // case would find 'D' already there and prove nothing.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 1001"));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL_PAGAMENTO SET TIPO_PAGAMENTO = :t, PAGAMENTO_CARTAO = :c "
                               "WHERE ID_NOTA_FISCAL = 1001"),
                params({{QStringLiteral("t"), QString::fromLatin1(caso.tipo)}, {QStringLiteral("c"), caso.cartao}}));
        log.clear();
        TNFe registro;
        registro.id_nota = 1001;
        // Abort is the exception that ends the batch without a message box; what the user gets to
        // see is the red log line checked next.
        EXPECT_THROW(dm.gerarTX2NFe(registro), Abort) << caso.nome;
        EXPECT_EQ(log, QStringList{QStringLiteral("[vermelho] Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) "
                                                  "só estarão válidos a partir do dia 01/03/2099 para o ambiente de Produção.")})
            << caso.nome;
        // The change to 'D' must outlast the exception: it is read from the database after Abort
        // has left the generator.
        EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001")),
                  QVariant(QStringLiteral("D")))
            << caso.nome;
    }
    // Other codes go on.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL_PAGAMENTO SET TIPO_PAGAMENTO = '15' WHERE ID_NOTA_FISCAL = 1001"));
    // The technical note is still out of force here, so it is the code 15, outside 16 to 19, that
    // lets the note pass and not the date.
    EXPECT_NO_THROW(gera(1001));
}

TEST_F(TX2NFeTest, Record_IsKeptOnTheNote) {
    const TNFe registro = gera(1003);
    // The stored text must be what textoTX2 makes of the returned lines, so the copy on the note
    // and the record in memory can't drift apart.
    EXPECT_EQ(db.value(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1003")).toString(),
              textoTX2(registro.NFe));
    // textoTX2 joins the lines with CR LF, while the golden files use a plain LF. The two forms
    // are not interchangeable in a comparison.
    EXPECT_TRUE(textoTX2(registro.NFe).startsWith(QStringLiteral("INCLUIR\r\nVERSAO_A02=4.00\r\n")));
}

TEST_F(TX2NFeTest, Invoice_OnlyInstalmentsAboveZero) {
    // The instalment rows stay in place with a value of 0. The whole billing block must then go,
    // its opening line as well as the invoice number.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL_DUPLICATA SET VALOR = 0 WHERE ID_NOTA_FISCAL = 1001"));
    const TNFe registro = gera(1001);
    EXPECT_FALSE(registro.NFe.contains(QStringLiteral("INCLUIRCOBRANCA")));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("NFAT_Y03")), QStringLiteral("<ausente>"));
}

TEST_F(TX2NFeTest, TaxpayerObservations_OnlyTheFirstRow) {
    // The export's order gets a branch text: "Filial" comes before "ValorContainer".
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET OBS_CONT = 'FILIAL EXPORTACAO' WHERE SEQUENCIAL_PEDIDO = 7002"));
    const TNFe registro = gera(1002);
    // filter returns every line that contains the text, so comparing with a one-element list also
    // proves that no second observation was written.
    EXPECT_EQ(registro.NFe.filter(QStringLiteral("XCAMPO_Z05=")), QStringList{QStringLiteral("XCAMPO_Z05=Filial")});
    EXPECT_EQ(registro.NFe.filter(QStringLiteral("XTEXTO_Z06=")), QStringList{QStringLiteral("XTEXTO_Z06=FILIAL EXPORTACAO")});

    // An incoming note of a cattle settlement reports its early-slaughter maps.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, SEQUENCIAL_NOTA_ENTRADA = 880 WHERE ID_NOTA_FISCAL = 1001"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ACERTO_NOTA_FISCAL (SEQUENCIAL_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (55, 880)"));
    // The maps are reached in two steps: entry note 880 leads to settlement 55, and settlement 55
    // to its maps. Both rows are needed for the observation to appear.
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.MAPA_INCENTIVO_PRECOCE (ID_MAPA_INCENTIVO_PRECOCE, SEQUENCIAL_ACERTO, NUMERO_MAPA) VALUES (1, 55, 'MS-2026-0412')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.MAPA_INCENTIVO_PRECOCE (ID_MAPA_INCENTIVO_PRECOCE, SEQUENCIAL_ACERTO, NUMERO_MAPA) VALUES (2, 55, 'MS-2026-0413')"));
    const TNFe entrada = gera(1001);
    EXPECT_EQ(campo(entrada.NFe, QStringLiteral("XCAMPO_Z05")), QStringLiteral("Precoce_MS"));
    // The two map numbers share one observation, joined by "/", and don't become two rows.
    EXPECT_EQ(campo(entrada.NFe, QStringLiteral("XTEXTO_Z06")), QStringLiteral("MS-2026-0412/MS-2026-0413"));
}

TEST_F(TX2NFeTest, ReferencedDocuments_OnePartPerRowInQueryOrder) {
    // Purpose 2 with a complemented note adds a reference of its own, the key of note 1003, ahead
    // of the rows inserted below.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2, TIPO_DOCUMENTO = 0, "
                           "ID_NOTA_FISCAL_COMPLEMENTADA = 1003 WHERE ID_NOTA_FISCAL = 1001"));
    struct Ref {
        int id;
        const char* tipo;
        const char* chave;
        const char* modelo;
    };
    // The ids run against the expected output: "PR" has id 1 and comes out ninth, while the "DV"
    // rows, 7 and 8, come out before the other types. An order by id would therefore fail. The
    // rows with a key are reduced to that key; those without one carry the model that goes into
    // the longer forms.
    const QList<Ref> refs = {{1, "PR", nullptr, "04"}, {2, "XD", "KEYXD", nullptr}, {3, "EC", nullptr, "2D"},
                             {4, "CF", "KEYCF", nullptr}, {5, "SD", "KEYSD", nullptr}, {6, "ED", "KEYED", nullptr},
                             {7, "DV", "KEYDV", "55"}, {8, "DV", nullptr, "01"}};
    for (const Ref& r : refs)
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL_REFERENCIADA, ID_NOTA_FISCAL, "
                               "TIPO_REFERENCIA, CHAVE_ACESSO, CODIGO_UF, ANO_MES, CNPJ, CPF, INSCRICAO_ESTADUAL, MODELO, "
                               "SERIE, NUMERO, NUMERO_ECF, NUMERO_COO) VALUES (:id, 1001, :t, :k, 51, '2611', '44555666000181', "
                               "'12345678909', '131112223', :m, 3, 881, 2, 4567)"),
                params({{QStringLiteral("id"), r.id}, {QStringLiteral("t"), QString::fromLatin1(r.tipo)},
                        {QStringLiteral("k"), r.chave ? QVariant(QString::fromLatin1(r.chave)) : QVariant()},
                        {QStringLiteral("m"), r.modelo ? QVariant(QString::fromLatin1(r.modelo)) : QVariant()}}));
    // An indirect export hangs on an item and not on the note, yet its key has to appear among the
    // note's references, right after the complemented note.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA_EXPORT_INDIRETA (ID_ITEM_NOTA_EXPORT_INDIRETA, ID_ITEM_NOTA, CHAVE_NFE) "
                           "VALUES (9, 10011, 'KEYEXPIND')"));
    const TNFe registro = gera(1001);
    QStringList nref;
    // Takes what lies between the two markers and leaves the markers out. With the opening at 50
    // and the closing at 52, mid(51, 1) gives the single line between them. The closing is
    // searched from the current opening, so each part ends at its own marker.
    for (qsizetype i = 0; i < registro.NFe.size(); ++i)
        if (registro.NFe.at(i) == QLatin1String("INCLUIRPARTE=Nref"))
            nref << registro.NFe.mid(i + 1, registro.NFe.indexOf(QStringLiteral("SALVARPARTE=Nref"), i) - i - 1).join(u' ');
    // The two "DV" rows show how the form is chosen: id 7 has a key and gives one line, id 8 has
    // none and gives state, period, CNPJ, model, series and number. The "EC" row uses just model,
    // ECF and COO, and the "PR" row carries both CNPJ and CPF.
    EXPECT_EQ(nref, (QStringList{
                        QStringLiteral("REFNFE_BA02=51261211222333000181550010000123471317649087"),
                        QStringLiteral("REFNFE_BA02=KEYEXPIND"),
                        QStringLiteral("REFNFE_BA02=KEYDV"),
                        QStringLiteral("CUF_BA04=51 AAMM_BA05=2611 CNPJ_BA06=44555666000181 MOD_BA07=01 SERIE_BA08=3 NNF_BA09=881"),
                        QStringLiteral("REFNFE_BA02=KEYED"),
                        QStringLiteral("REFNFE_BA02=KEYSD"),
                        QStringLiteral("MOD_BA21=2D NECF_BA22=2 NCOO_BA23=4567"),
                        QStringLiteral("REFNFE_BA02=KEYCF"),
                        QStringLiteral("CUF_BA11=51 AAMM_BA12=2611 CNPJ_BA13=44555666000181 CPF_BA14=12345678909 "
                                       "IE_BA15=131112223 MOD_BA16=04 SERIE_BA17=3 NNF_BA18=881"),
                        QStringLiteral("REFNFE_BA02=KEYXD"),
                    }));
}

TEST_F(TX2NFeTest, FuelOrigin_OneLA18PartPerRowInsideTheItem) {
    // Both rows belong to item 10012, the second of note 1001, so that a part attached to the
    // wrong item would be noticed.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (ID_ITEM_NOTA_ORIGEM_COMB, ID_ITEM_NOTA, "
                           "INDICADOR_IMPORTACAO, CODIGO_UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (1, 10012, 0, 51, 60)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (ID_ITEM_NOTA_ORIGEM_COMB, ID_ITEM_NOTA, "
                           "INDICADOR_IMPORTACAO, CODIGO_UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (2, 10012, 1, 41, 40)"));
    const TNFe registro = gera(1001);
    // INCLUIRITEM opens every item, so the list is first cut one line before NITEM_H02=2, where
    // the second item's opening stands. Without the cut, trecho would return the first item.
    const QStringList item = trecho(registro.NFe.mid(registro.NFe.indexOf(QStringLiteral("NITEM_H02=2")) - 1),
                                    QStringLiteral("INCLUIRITEM"), QStringLiteral("SALVARITEM"));
    // Eleven lines are two parts of five and the closing SALVARITEM, so the origin parts must be
    // the last thing in the item. The percentage gains four decimals: 60 becomes 60.0000.
    EXPECT_EQ(item.mid(item.size() - 11),
              (QStringList{QStringLiteral("INCLUIRPARTE=LA18"),
                           QStringLiteral("INDIMPORT_LA19=0"), QStringLiteral("CUFORIG_LA20=51"),
                           QStringLiteral("PORIG_LA21=60.0000"), QStringLiteral("SALVARPARTE=LA18"),
                           QStringLiteral("INCLUIRPARTE=LA18"), QStringLiteral("INDIMPORT_LA19=1"),
                           QStringLiteral("CUFORIG_LA20=41"), QStringLiteral("PORIG_LA21=40.0000"),
                           QStringLiteral("SALVARPARTE=LA18"), QStringLiteral("SALVARITEM")}));
}

TEST_F(TX2NFeTest, Intermediary_LineDroppedWhileItsTechnicalNoteIsNotInForce) {
    // Header in force (version 1.10) but the payment check's version 1 not yet:
    // without card payments the indicator leaves the record and no YB is written.
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/03/2099', 'DD/MM/YYYY') "
                           "WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1"));
    // Code 03 keeps the stop for codes 16 to 19 out of the way. With the technical note out of
    // force, such a code would end the call before there was a record to look at.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL_PAGAMENTO SET TIPO_PAGAMENTO = '03' WHERE ID_NOTA_FISCAL_PAGAMENTO = 4"));
    const TNFe registro = gera(1003);
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("INDINTERMED_B25C")), QStringLiteral("<ausente>"));
    EXPECT_FALSE(registro.NFe.contains(QStringLiteral("INCLUIRPARTE=YB")));
    // The fields for card acquirer and payment description must also be missing from the payments,
    // not just the YB part.
    EXPECT_EQ(registro.NFe.filter(QStringLiteral("CNPJ_YA05=")), QStringList());
    EXPECT_EQ(registro.NFe.filter(QStringLiteral("XPAG_YA02A=")), QStringList());
}

TEST_F(TX2NFeTest, Intermediary_IsTheOneOfTheCategoryTheNoteNames) {
    // A card payment is added so that the intermediary lines are written at all for this note; the
    // category then decides between the two calls below.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, "
                           "TIPO_PAGAMENTO, VALOR, PAGAMENTO_CARTAO, CNPJ_CREDENCIADORA, BANDEIRA, CODIGO_AUTORIZACAO) "
                           "VALUES (9, 1003, '03', 1000.00, 1, '01027058000191', '02', 'A77120')"));
    // The note's category (2, sold through an intermediary) is what counts, as in the manager's checks.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CATEGORIA = 2, SEQUENCIAL_CATEGORIA_PEDIDO = 1 WHERE ID_NOTA_FISCAL = 1003"));
    EXPECT_TRUE(gera(1003).NFe.contains(QStringLiteral("CNPJ_YB02=09876543000121")));
    // The two columns swap their values, 2 and 1 becoming 1 and 2. If the generator followed
    // SEQUENCIAL_CATEGORIA_PEDIDO, both expectations would turn round.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CATEGORIA = 1, SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE ID_NOTA_FISCAL = 1003"));
    EXPECT_FALSE(gera(1003).NFe.contains(QStringLiteral("CNPJ_YB02=09876543000121")));
}

TEST_F(TX2NFeTest, CardPayments_TakeThePlaceOfTheOtherPayments) {
    // The note's seeded payments stay in the table; only this row is flagged as a card. It alone
    // may appear in the record.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL_PAGAMENTO (ID_NOTA_FISCAL_PAGAMENTO, ID_NOTA_FISCAL, "
                           "TIPO_PAGAMENTO, VALOR, PAGAMENTO_CARTAO, CNPJ_CREDENCIADORA, BANDEIRA, CODIGO_AUTORIZACAO, VALOR_TROCO) "
                           "VALUES (9, 1003, '03', 1000.00, 1, '01027058000191', '02', 'A77120', 0)"));
    const TNFe registro = gera(1003);
    const qsizetype inicio = registro.NFe.indexOf(QStringLiteral("INCLUIRPARTE=YA"));
    ASSERT_GE(inicio, 0);
    // The window of 18 lines starts at the first YA and runs through YB into the e-mail lines, so
    // a second payment part would push the rest out of place and fail. The intermediary's
    // registration is named IDCADINTTRAN_YB02 inside YA but IDCADINTTRAN_YB03 inside YB, and both
    // spellings are expected.
    EXPECT_EQ(registro.NFe.mid(inicio, 18),
              (QStringList{QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("TPAG_YA02=03"),
                           QStringLiteral("VPAG_YA03=1000.00"), QStringLiteral("TPINTEGRA_YA04A=2"),
                           QStringLiteral("CNPJ_YA05=01027058000191"), QStringLiteral("TBAND_YA06=02"),
                           QStringLiteral("CAUT_YA07=A77120"), QStringLiteral("CNPJ_YB02=09876543000121"),
                           QStringLiteral("IDCADINTTRAN_YB02=LOJA-SERRAAZUL"), QStringLiteral("SALVARPARTE=YA"),
                           QStringLiteral("INCLUIRPARTE=YB"), QStringLiteral("CNPJ_YB02=09876543000121"),
                           QStringLiteral("IDCADINTTRAN_YB03=LOJA-SERRAAZUL"), QStringLiteral("SALVARPARTE=YB"),
                           QStringLiteral("EmailDestinatario=mariana.ribeiro@exemplo.com.br"),
                           QStringLiteral("EmailCCo=cte@pantanallog.com.br,sac@pantanallog.com.br"),
                           QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 12347"),
                           QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ")}));
    // An incoming note never names an intermediary.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 1003"));
    // The card payment and the category are unchanged, so the document type alone removes the
    // part.
    EXPECT_FALSE(gera(1003).NFe.contains(QStringLiteral("INCLUIRPARTE=YB")));
}

TEST_F(TX2NFeTest, NoPayment_IsCode90) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL_PAGAMENTO WHERE ID_NOTA_FISCAL = 1001"));
    const TNFe registro = gera(1001);
    // The block is compared whole: besides code 90 and the value 0.00 no other payment field may
    // be written. Without any row the part is still sent, not left out.
    EXPECT_EQ(trecho(registro.NFe, QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("SALVARPARTE=YA")),
              (QStringList{QStringLiteral("INCLUIRPARTE=YA"), QStringLiteral("TPAG_YA02=90"), QStringLiteral("VPAG_YA03=0.00"),
                           QStringLiteral("SALVARPARTE=YA")}));
}

TEST_F(TX2NFeTest, Vehicle_SentByTheSalesParameterAndTheDestination) {
    struct Caso {
        const char* nome;
        int naoEnvia;
        const char* uf;
        int municipio;
        bool veiculo;
    };
    // With the parameter off, the vehicle goes for a destination in the issuer's state or abroad.
    // With it on, the limit tightens to the municipality: 5103403 keeps the vehicle, and 5108402
    // loses it although it is in the same state and was accepted in the first case.
    const QList<Caso> casos = {
        {"inside the state", 0, "MT", 5108402, true},
        {"another state", 0, "SP", 3550308, false},
        {"abroad", 0, "EX", 9999999, true},
        {"parameter on, same municipality", 1, "MT", 5103403, true},
        {"parameter on, another municipality", 1, "MT", 5108402, false},
    };
    for (const Caso& caso : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET NAO_ENVIAR_TRANSP_OP_INTERMUN = :p"),
                params({{QStringLiteral("p"), caso.naoEnvia}}));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET DEST_UF = :uf, DEST_CODIGO_MUNICIPIO = :m WHERE ID_NOTA_FISCAL = 1001"),
                params({{QStringLiteral("uf"), QString::fromLatin1(caso.uf)}, {QStringLiteral("m"), caso.municipio}}));
        const TNFe registro = gera(1001);
        // The pattern matches five lines: plate, state and RNTC of the vehicle, then plate and
        // state of the trailer. The carrier's own state, UF_X10, is outside the listed numbers.
        // Expecting 5 or 0 means the group is sent whole or not at all.
        const QStringList veiculo = registro.NFe.filter(QRegularExpression(QStringLiteral("^(PLACA|UF|RNTC)_X(19|20|21|23|24)=")));
        EXPECT_EQ(veiculo.size(), caso.veiculo ? 5 : 0) << caso.nome;
    }
}

TEST_F(TX2NFeTest, IcmsTotals_ZeroForTheSimplifiedRegimeAndSinglePhaseItems) {
    // The values are kept as text because the form matters: a suppressed total is "0", a summed
    // one has two decimals, and qBCMono is either missing or "0.0000".
    struct Caso {
        const char* nome;
        int regime;
        const char* cst;
        QString vBC, vICMS, qBCMono;
    };
    const QList<Caso> casos = {
        {"normal regime", 3, "000", QStringLiteral("156000.00"), QStringLiteral("18720.00"), QStringLiteral("<ausente>")},
        {"simplified regime", 1, "102", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("<ausente>")},
        {"simplified regime with CSOSN 900", 1, "900", QStringLiteral("156000.00"), QStringLiteral("18720.00"),
         QStringLiteral("<ausente>")},
        {"single-phase item", 3, "002", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.0000")},
    };
    for (const Caso& caso : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET REGIME_TRIBUTARIO = :r WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("r"), caso.regime}}));
        // Just the first item is changed though the note has another, so one item's code is enough
        // to turn the note's totals. Regime and code are both set in every round, which keeps the
        // cases independent of their order.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.ITEM_NOTA SET CST_ICMS = :c WHERE ID_ITEM_NOTA = 10011"),
                params({{QStringLiteral("c"), QString::fromLatin1(caso.cst)}}));
        const TNFe registro = gera(1001);
        EXPECT_EQ(campo(registro.NFe, QStringLiteral("VBC_W03")), caso.vBC) << caso.nome;
        EXPECT_EQ(campo(registro.NFe, QStringLiteral("VICMS_W04")), caso.vICMS) << caso.nome;
        EXPECT_EQ(campo(registro.NFe, QStringLiteral("QBCMONO_W06B1")), caso.qBCMono) << caso.nome;
    }
    // A deferred item takes the deferred ICMS out of the total.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET REGIME_TRIBUTARIO = 3 WHERE CODIGO_EMPRESA = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.ITEM_NOTA SET CST_ICMS = '051' WHERE ID_ITEM_NOTA = 10011"));
    // The deferred amount is subtracted from the total seen in the normal regime: 18720.00 less
    // 720 gives 18000.00.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET VALOR_ICMS_DIFERIDO = 720 WHERE ID_NOTA_FISCAL = 1001"));
    EXPECT_EQ(campo(gera(1001).NFe, QStringLiteral("VICMS_W04")), QStringLiteral("18000.00"));
}

TEST_F(TX2NFeTest, Environment_HomologationNamesTheRecipientAndUsesItsOwnValidityDates) {
    // The environment is held in two places, this parameter and the window's label in the next
    // line, and the test changes both together so that they agree.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2"));
    dm.rotuloAmbiente = QStringLiteral("Homologação");
    const TNFe registro = gera(1003);
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("TPAMB_B24")), QStringLiteral("2"));
    // The recipient's name is replaced by the fixed homologation text, whatever name the note
    // carries.
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("XNOME_E04")),
              QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    // The technical notes have dates for production only.
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("INDINTERMED_B25C")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("IDCSRT_ZD08")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("HASHCSRT_ZD09")), QStringLiteral("<ausente>"));
    EXPECT_FALSE(registro.NFe.contains(QStringLiteral("INCLUIRPARTE=YB")));
    // Before the 4.00 layout's note is in force an invoice without discount leaves vDesc out.
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("VDESC_Y05")), QStringLiteral("<ausente>"));
}

TEST_F(TX2NFeTest, Layout310_PaymentIndicatorAndTheFirstVersionOfTheIntermediaryNote) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET VERSAO_XML = '3.10'"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET INDICADOR_PAGAMENTO = 1 WHERE ID_NOTA_FISCAL = 1003"));
    // Taking out version 1.1 leaves version 1 of the same technical note. Layout 3.10 then still
    // writes the intermediary indicator, so it must be looking at version 1.
    db.exec(QStringLiteral("DELETE FROM ZELTA_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1.1"));
    TNFe registro = gera(1003);
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("VERSAO_A02")), QStringLiteral("3.10"));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("INDPAG_B05")), QStringLiteral("1"));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("INDINTERMED_B25C")), QStringLiteral("1"));

    // Nothing but the layout changes between the two calls. Under 4.00 the payment indicator goes,
    // and so does the intermediary indicator, because that layout looks for the version 1.1
    // deleted above.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET VERSAO_XML = '4.00'"));
    registro = gera(1003);
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("INDPAG_B05")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("INDINTERMED_B25C")), QStringLiteral("<ausente>"));
}

TEST_F(TX2NFeTest, TechnicalResponsibleHash_OnlyWhenTheCompanySendsIt) {
    TNFe registro = gera(1001);
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("IDCSRT_ZD08")), QStringLiteral("01"));
    // The expected value comes from the same function the generator relies on, so this checks
    // which code and key go in. The algorithm itself is held by the fixed result in
    // PublishedExample.
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("HASHCSRT_ZD09")),
              calcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), registro.chave_acesso));
    // The secret code itself never reaches the record.
    EXPECT_FALSE(textoTX2(registro.NFe).contains(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")));

    // Switching the parameter off removes the identifier and the hash but not the rest of the
    // group: the CNPJ of the technical responsible is still sent.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0"));
    registro = gera(1001);
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("IDCSRT_ZD08")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("HASHCSRT_ZD09")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(registro.NFe, QStringLiteral("CNPJ_ZD02")), QStringLiteral("07654321000110"));
}

// Fixes the result for known inputs, so a change in the order of the parts, the digest or its
// encoding shows here even where the other tests would change along with it.
TEST(CalcularHashCSRT, PublishedExample) {
    EXPECT_EQ(calcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                               QStringLiteral("41180678393592000146558900000006041028190697")),
              QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
    // With either input missing the result is empty and not the hash of the half that is present.
    // QString() compares equal to an empty string too, so this does not require a null one.
    EXPECT_EQ(calcularHashCSRT(QString(), QStringLiteral("41180678393592000146558900000006041028190697")), QString());
    EXPECT_EQ(calcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), QString()), QString());
}

TEST_F(TX2NFeTest, HashCSRTNota_UsesTheNotesOwnKey) {
    // hashCSRTNota gets just the note's id and finds the key and the code in the database itself;
    // the module of the fixture takes no part.
    EXPECT_EQ(hashCSRTNota(1001), calcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                                   QStringLiteral("51261211222333000181550010000123451482135774")));
    EXPECT_NE(hashCSRTNota(1001), hashCSRTNota(1002));
    // A company without a stored code yields an empty hash and no exception.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = NULL"));
    EXPECT_EQ(hashCSRTNota(1001), QString());
}

TEST_F(TX2NFeTest, Printer_FromTheWindowOrTheStoredPreference) {
    // The fixture sets no impressoraEdoc, so this name has to come from the user's stored
    // preference.
    EXPECT_EQ(campo(gera(1001).NFe, QStringLiteral("IMPRESSORA")), QStringLiteral("EXPEDICAO-01"));
    db.exec(QStringLiteral("UPDATE ZELTA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 0"));
    EXPECT_EQ(campo(gera(1001).NFe, QStringLiteral("IMPRESSORA")), QStringLiteral("<ausente>"));
    // The preference is still switched off at this point, so the printer can only come from the
    // window's callback.
    dm.impressoraEdoc = [] { return QStringLiteral("FATURAMENTO-02"); };
    EXPECT_EQ(campo(gera(1001).NFe, QStringLiteral("IMPRESSORA")), QStringLiteral("FATURAMENTO-02"));
}

// Before the window has read the NF-e status its environment label is empty:
// the payments ask the manager service's NFC-e status for the environment.
TEST_F(TX2NFeTest, Payments_EnvironmentFromTheServiceWhenTheLabelIsEmpty) {
    // Declared before the connection, the fake service is destroyed after it and so is there for
    // as long as the connection exists.
    netdoubles::FakeManagerService servico{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"),
                                            QStringLiteral("edoc"), QStringLiteral("S3nh@")}};
    // The "|" after each value is the delimiter configured below; it has to be cut off for the
    // environment to read "Homologação".
    servico.on(QStringLiteral("nfce"), QStringLiteral("status"), [](const netdoubles::FakeManagerService::Call&) {
        return QStringLiteral("[Status]\r\nAMBIENTE=Homologação|\r\nMODOATUAL=Normal|\r\nSCAN=...");
    });
    // The port is the one the fake reports, so it can't be fixed in the seed. It is written before
    // configurarConexaoManager is called so that the connection is set up towards the fake.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :porta, "
                           "EDOC_GRUPO = 'Frigo', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|'"),
            params({{QStringLiteral("porta"), servico.port()}}));
    TConexaoManagerEdoc conexao;
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    // The module keeps a bare pointer to a local object. It is good until this body ends, so
    // nothing may generate a record through dm after that.
    dm.conexaoManager = &conexao;
    // The empty label is what sends the payment step to the service.
    dm.rotuloAmbiente.clear();
    // The date in 2099 is given to environment 'H'. A stop that names Homologação therefore shows
    // that the environment was taken from the service's reply.
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, "
                           "VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) VALUES (9, '2020.006', 1, '55', 'H', "
                           "TO_DATE('01/03/2099', 'DD/MM/YYYY'))"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL_PAGAMENTO SET TIPO_PAGAMENTO = '17' WHERE ID_NOTA_FISCAL = 1001"));
    TNFe registro;
    registro.id_nota = 1001;
    EXPECT_THROW(dm.gerarTX2NFe(registro), Abort);
    EXPECT_EQ(log, QStringList{QStringLiteral("[vermelho] Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) "
                                              "só estarão válidos a partir do dia 01/03/2099 para o ambiente de Homologação.")});
    ASSERT_FALSE(servico.calls().isEmpty());
    // The note is model 55, yet the environment is asked from the NFC-e status. Checking the last
    // call keeps that choice of service in place.
    EXPECT_EQ(servico.calls().last().kind, QStringLiteral("nfce"));
    EXPECT_EQ(servico.calls().last().operation, QStringLiteral("status"));
}

TEST(AmbienteStatusNFCe, ReadsTheEnvironmentOfTheStatusReply) {
    // Three endings are covered: a value closed by a delimiter and a line break, one that runs to
    // the end of the text, and a reply without the field, which gives an empty string. The ";" on
    // the next line shows that other lines don't disturb the reading.
    EXPECT_EQ(ambienteStatusNFCe(QStringLiteral("[Status]\r\nAMBIENTE=Homologação|\r\nMODOATUAL=Normal;\r\nSCAN=...")),
              QStringLiteral("Homologação"));
    EXPECT_EQ(ambienteStatusNFCe(QStringLiteral("AMBIENTE=Produção")), QStringLiteral("Produção"));
    EXPECT_EQ(ambienteStatusNFCe(QStringLiteral("MODOATUAL=Normal")), QString());
}

TEST_F(TX2NFeTest, SetarSituacaoNFeDigitacao_PutsTheNoteBackInTyping) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 1002"));
    // Needs only the note's id and works through the database, without a module or a record.
    setarSituacaoNFeDigitacao(1002);
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1002")),
              QVariant(QStringLiteral("D")));
}

// Inside the caller's transaction (billing's one unit) the stop commits
// nothing of it: undone with the caller's work, the note and the row written
// before it stay as they were.
TEST_F(TX2NFeTest, SetarSituacaoNFeDigitacao_CommitsNothingOfTheCallersTransaction) {
    // Set before the transaction begins, so 'P' is the state that the rollback has to bring back.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 1002"));
    db.connection().startTransaction();
    // Stands for the caller's earlier work. Note 1002 is left out so that its own change can be
    // followed apart from the others.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'X' WHERE ID_NOTA_FISCAL <> 1002"));
    setarSituacaoNFeDigitacao(1002);
    // A commit or rollback inside the call would have closed the caller's transaction, and the
    // rollback below would then have nothing left to undo.
    EXPECT_TRUE(db.connection().inTransaction());
    db.connection().rollback();
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1002")),
              QVariant(QStringLiteral("P")));
    // Counting 'X' covers the other half: had the call committed, the caller's rows would have
    // kept that state in spite of the rollback.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'X'")).toInt(), 0);
}

} // namespace
} // namespace zelta::test
