/*
 * Drives the saving of a stand-alone note through the list's own query and compares what the
 * database holds afterwards. SetUp loads the fixture rows and selects company 61, abre opens the
 * form and runs its search, novaNota or a direct edit prepares a row in Q_Nota_Saida, and grava
 * posts and applies it. The results are read back by key through SQL, so the tests judge the
 * stored row and not the one on screen. The form is reached through the global F_Nota_Avulsa,
 * which has to be freed before the next test. A second fixture adds another connection to the same
 * database to try out competing numbers.
 */
#include "invoices/U_Nota_Avulsa.h"

#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Application.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// Company 61 controls its numbering (species NF, series 1; its last note is
// 120) and issues no NF-e; category 6101 sells by hand to customer 6101.
const char* const kFixture[] = {
    "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')",
    "UPDATE ZELTA.CONFIG_ZELTA SET MOEDA_NACIONAL = 1, CALCULO_FATURAMENTO = 'METODO_C'",
    "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (61, 'FRIGORIFICO "
    "ARAGUAIA', 'DIST', 'GO')",
    "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (62, 'ARAGUAIA FILIAL', "
    "'DIST', 'GO')",
    "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, ESPECIE, SERIE, "
    "CONTROLA_NUMERACAO_NOTA) "
    "VALUES (61, 0, 2, 'NF', '1', 1)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO) "
    "VALUES (6101, 'VENDA AVULSA', 1, 1, 'V')",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO) "
    "VALUES (6102, 'VENDA PELO PEDIDO', 1, 0, 'V')",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO, "
    "PERMISSAO_EMPRESA) VALUES (6103, 'VENDA DA FILIAL', 1, 1, 'V', 1)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (6103, 62)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "OPERACAO) "
    "VALUES (6104, 'VENDA ANTIGA', 0, 1, 'V')",
    "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (6101, 'ACOUGUE CENTRAL', 1)",
    "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (6102, 'ACOUGUE FECHADO', 0)",
    "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (6103, 'TRANSPORTES PARADOS', 0)",
    "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (6101, 'ACOUGUE "
    "CENTRAL', "
    "'Açougue Central Ltda', 'GO', 6101)",
    "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (6102, 'ACOUGUE "
    "FECHADO', "
    "'Açougue Fechado ME', 'GO', 6102)",
    "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (6103, 'CASA DE CARNES "
    "SUL', "
    "'Casa de Carnes Sul Ltda', 'GO', 6101)",
    "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
    "VALUES (1, 6103, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'D')",
    "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
    "VALUES (2, 6103, TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'B')",
    "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, ID_ENTIDADE) VALUES (6103, 'TRANSPORTES "
    "PARADOS', 6103)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, "
    "CODIGO_INDICE, "
    "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, VALOR_TOTAL) "
    "VALUES (6100, 61, 'NF', '1', 120, 'M', 1, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1, 6101, 6101, 1873.45, 1873.45)",
};

// Inherits the base constructors so that a derived fixture can hand in a connection of its own, as
// GravacaoDuasEstacoes does.
class GravacaoNotaAvulsa : public LibraryTest {
protected:
    using LibraryTest::LibraryTest;
    // The base set-up comes first because the statements below need db. The company is selected
    // last, once its rows exist.
    void SetUp() override {
        LibraryTest::SetUp();
        // Registers an empty detail creator for the length of the test and keeps the returned one,
        // which TearDown registers again.
        detalhe_ = RegistraDetalheNotaAvulsa({});
        // The statements run in array order, and a row comes after the rows it names: entity 6101
        // before customer 6101, categories and customers before note 6100. Keep that order when
        // adding rows. fromUtf8 is needed for names such as 'Açougue Central Ltda'.
        for (const char* sql : kFixture) db.exec(QString::fromUtf8(sql));
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(61); END;"));
    }
    // The form goes first, while the base fixture its query works on is still up. F_Nota_Avulsa is
    // null when a test ended before opening the form, hence the check.
    void TearDown() override {
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        RegistraDetalheNotaAvulsa(detalhe_);
        LibraryTest::TearDown();
    }

    // Opens the form and returns a reference that stays valid until TearDown frees it. Rows a test
    // wants in the list must be in the database before this call, because the search runs here.
    TF_Nota_Avulsa& abre() {
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        // With all six status boxes ticked the search leaves out no note for its status, so tests
        // can locate note 6100, which has no SITUACAO stored.
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        return j;
    }

    // A new note of customer 6101 in category 6101, numbered as the category
    // edit numbers it, with a total of 2.437,19.
    static void novaNota(TF_Nota_Avulsa& j, int cliente = 6101, int categoria = 6101) {
        db::Query& q = j.Q_Nota_Saida;
        // insert() starts the row that the assignments below fill in. Fields not set here, such as
        // ORIGEM, TIPO_FRETE and CODIGO_INDICE, are left to the form's own defaults, which the
        // first test checks.
        q.insert();
        q.fieldByName("CODIGO_CLIENTE").setAsInteger(cliente);
        q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setAsInteger(categoria);
        // The totals are parsed from text so that the cents stay exact; 2437.19 has no exact
        // binary floating-point value.
        q.fieldByName("TOTAL_PRODUTOS").setAsDecimal(core::Decimal::parse(QStringLiteral("2437.19")));
        q.fieldByName("VALOR_TOTAL").setAsDecimal(core::Decimal::parse(QStringLiteral("2437.19")));
        // Called by hand after customer and category are in the row. From here on NOTA_SAIDA holds
        // the proposed number, 121 with the plain fixture, so a test that wants another number
        // must set it after novaNota.
        j.ValidarCategoria_ComValidacao();
    }

    // What the detail's save does with the list's row.
    static void grava(db::Query& q) {
        // Post and apply share one transaction, so an exception from either leaves nothing written
        // and goes on to the caller.
        ExecutaNaTransacao(q.database(), [&] {
            q.post();
            q.applyUpdates();
        });
        // Reached only when the transaction ended without an exception. After a refusal the change
        // is still pending, and a test that goes on using the query has to call cancel and
        // cancelUpdates itself.
        q.commitUpdates();
    }

    // Gives the stored row as one line with fields parted by '|' and NULL spelled out, for example
    // NF|1|121|NULL|1|2437.19|M. The fourth field is SITUACAO and the fifth FINALIDADE_EMISSAO. A
    // key with no row gives an empty string, which the refusal tests rely on.
    QString nota(int chave) {
        return render(db.rows(
            QStringLiteral("SELECT ESPECIE, SERIE, NOTA_SAIDA, SITUACAO, FINALIDADE_EMISSAO, VALOR_TOTAL, ORIGEM "
                           "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                .arg(chave)));
    }

private:
    // The creator that was registered before the test, held from SetUp to TearDown.
    TCriadorDetalheNotaAvulsa detalhe_;
};

TEST_F(GravacaoNotaAvulsa, ANewNoteStartsWithItsDefaultsAndIsStoredWithTheNextNumber) {
    TF_Nota_Avulsa& j = abre();
    novaNota(j);
    db::Query& q = j.Q_Nota_Saida;
    // None of the fields checked here, down to the number, is set by novaNota, so the values come
    // from the form.
    EXPECT_EQ(q.fieldByName("ORIGEM").asString(), QStringLiteral("M"));
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 61);
    EXPECT_EQ(q.fieldByName("TIPO_FRETE").asString(), QStringLiteral("C"));
    EXPECT_EQ(q.fieldByName("FINALIDADE_EMISSAO").asString(), QStringLiteral("1"));
    EXPECT_EQ(q.fieldByName("SITUACAO_NOTA").asString(), QStringLiteral("P"));
    EXPECT_EQ(q.fieldByName("CODIGO_INDICE").asInteger(), 1);
    // The date is the server's, with the time part at midnight.
    EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime(), QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    // One above the last note of NF series 1: 120 + 1.
    EXPECT_EQ(q.fieldByName("NOTA_SAIDA").asInteger(), 121);
    // The key is already in the row before it is posted. It is read now because nota needs it
    // after the save.
    const int chave = int(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger());
    grava(q);
    // The list showed SITUACAO_NOTA as P, yet the SITUACAO column is stored as NULL.
    EXPECT_EQ(nota(chave), QStringLiteral("NF|1|121|NULL|1|2437.19|M"));
}

TEST_F(GravacaoNotaAvulsa, AStoredNoteKeepsItsStoredNumberAndAnEmptyPurposeBecomesComplement) {
    TF_Nota_Avulsa& j = abre();
    db::Query& q = j.Q_Nota_Saida;
    // An assertion and not an expectation: without the right row the edit below would change some
    // other note.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 6100));
    q.edit();
    // On a note already stored the typed number is dropped: 999 goes in and 120 stays. On a new
    // note a typed number is kept, as ANumberTheClerkTypedIsKept shows.
    q.fieldByName("NOTA_SAIDA").setAsInteger(999);
    // Note 6100 has no purpose in the fixture either, but clearing it makes the case hold whatever
    // the list loaded. The save turns the empty value into 2.
    q.fieldByName("FINALIDADE_EMISSAO").clear();
    grava(q);
    EXPECT_EQ(nota(6100), QStringLiteral("NF|1|120|NULL|2|1873.45|M"));
}

TEST_F(GravacaoNotaAvulsa, ANotePrintedByHandIsStoredIssued) {
    TF_Nota_Avulsa& j = abre();
    novaNota(j);
    db::Query& q = j.Q_Nota_Saida;
    q.fieldByName("NOTA_MANUAL").setAsInteger(1);
    const int chave = int(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger());
    grava(q);
    EXPECT_EQ(nota(chave), QStringLiteral("NF|1|121|I|1|2437.19|M"));
}

// Each check before a note is stored: the first that fails shows its message
// and nothing is written.
TEST_F(GravacaoNotaAvulsa, EachCheckRefusesTheNoteWithItsMessage) {
    // One refusal: altera spoils a note that would otherwise be stored, mensagem is the dialog
    // text expected, and nome labels the failure output.
    struct Caso {
        const char* nome;
        std::function<void(db::Query&)> altera;
        const char* mensagem;
    };
    // Both helpers return a lambda that captures by value, because it runs long after the helper
    // has returned. A capture by reference would dangle. The field names are string literals, so
    // copying the pointer is enough.
    auto limpa = [](const char* campo) { return [campo](db::Query& q) { q.fieldByName(campo).clear(); }; };
    auto poe = [](const char* campo, QVariant v) {
        return [campo, v](db::Query& q) { q.fieldByName(campo).setValue(v); };
    };
    // The rows rest on the fixture. Category 6104 is inactive, 6102 does not allow stand-alone
    // notes, and 6103 is permitted to company 62 alone. Customer 6103 has a 'D' entry of 02/03
    // followed by a 'B' entry of 05/03, and its entity 6101 is active, so the block is what stops
    // it. Customer 6102 and carrier 6103 belong to inactive entities. Changing any of these rows
    // can make a case fail for another reason.
    const Caso casos[] = {
        {"emission date", limpa("DATA_EMISSAO"),
         "É necessário informar a Data de Emissão da Nota! Por favor, verifique!"},
        {"exit date", limpa("DATA_SAIDA"), "É necessário informar a Data de Saída da Nota! Por favor, verifique!"},
        {"products", limpa("TOTAL_PRODUTOS"), "É necessário informar o Total dos Produtos! Por favor, verifique!"},
        {"currency", limpa("CODIGO_INDICE"), "É necessário informar a Moeda! Por favor, verifique!"},
        {"dates before category",
         [](db::Query& q) {
             // Two faults at once fix the order of the checks. A missing category alone gives the
             // "Categoria não encontrada" message, so getting the exit date message shows that the
             // dates are looked at first.
             q.fieldByName("DATA_SAIDA").clear();
             q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").clear();
         },
         "É necessário informar a Data de Saída da Nota! Por favor, verifique!"},
        {"inactive category", poe("SEQUENCIAL_CATEGORIA_PEDIDO", 6104), "Atenção! Esta categoria está desativada!"},
        {"blocked customer", poe("CODIGO_CLIENTE", 6103),
         "Não é possível realizar esta operação com um cliente bloqueado."},
        {"order", poe("NUMERO_PEDIDO", 88123), "Pedido inexistente!"},
        {"category by order only", poe("SEQUENCIAL_CATEGORIA_PEDIDO", 6102),
         "Categoria informada não permite fazer nota avulsa."},
        {"category of another company", poe("SEQUENCIAL_CATEGORIA_PEDIDO", 6103),
         "Categoria não encontrada ou não permitida para a Empresa da Nota!"},
        {"no category", limpa("SEQUENCIAL_CATEGORIA_PEDIDO"),
         "Categoria não encontrada ou não permitida para a Empresa da Nota!"},
        {"inactive customer", poe("CODIGO_CLIENTE", 6102),
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"inactive carrier", poe("SEQUENCIAL_TRANSPORTADORA", 6103),
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    // One form serves all the cases, so each pass must leave the query with no pending row.
    TF_Nota_Avulsa& j = abre();
    db::Query& q = j.Q_Nota_Saida;
    for (const Caso& c : casos) {
        novaNota(j);
        c.altera(q);
        // The expected dialog is announced before the save that shows it; verify then checks it.
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(grava(q), Abort) << c.nome;
        dialogs.verify();
        EXPECT_EQ(q.state(), db::State::Insert) << c.nome << ": the clerk's row is still there";
        // cancel drops the row still being inserted, and cancelUpdates drops what is cached, so
        // the next novaNota starts afresh.
        q.cancel();
        q.cancelUpdates();
        // The one row left is fixture note 6100.
        EXPECT_EQ(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA")).value(0).value(0).toInt(), 1)
            << c.nome;
    }
}

TEST_F(GravacaoNotaAvulsa, AChangedTotalDeletesTheTitlesUnlessOneIsSettledOrPartReceived) {
    // Two titles that together make up the note's total, 936.72 + 936.73 = 1873.45, each with its
    // relationship row.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "SEQUENCIAL_NOTA_SAIDA) VALUES (6191, 61, '120/1', 936.72, 6100)",
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "SEQUENCIAL_NOTA_SAIDA) VALUES (6192, 61, '120/2', 936.73, 6100)",
             "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
             "VALUES (6191, 6100)",
             "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
             "VALUES (6192, 6100)",
         })
        db.exec(QString::fromUtf8(sql));
    TF_Nota_Avulsa& j = abre();
    db::Query& q = j.Q_Nota_Saida;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 6100));

    // Title 6192 written off, or with 300,17 of its 936,73 received and still open.
    const char* const liquidacoes[] = {
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 6192",
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
        "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (ZELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, 6192, 300.17, 300.17, "
        "SYSDATE)",
    };
    // In each pass title 6192 alone is settled or part received while 6191 stays open, so one such
    // title is enough to refuse the new total.
    for (const char* liquidacao : liquidacoes) {
        SCOPED_TRACE(liquidacao);
        // The settlement is written after the list was opened, so the save has to find it in the
        // database and not in the loaded row.
        db.exec(QString::fromUtf8(liquidacao));
        q.edit();
        // One cent above the stored 1873.45, the smallest change of total in cents.
        q.fieldByName("VALOR_TOTAL").setAsDecimal(core::Decimal::parse(QStringLiteral("1873.46")));
        // This refusal comes as an Exception carrying its text, not as a dialog followed by Abort,
        // so it is caught here to compare the message.
        try {
            grava(q);
            ADD_FAILURE() << "a settled title did not stop the new total";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem "
                                                  "títulos Baixados para esta Nota"));
        }
        q.cancel();
        q.cancelUpdates();
        // The purpose is still NULL, although a save that succeeds sets it to 2: the refusal left
        // the whole row untouched, not just the total.
        EXPECT_EQ(nota(6100), QStringLiteral("NF|1|120|NULL|NULL|1873.45|M"));
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER"))), QStringLiteral("2"));
        // Both kinds of settlement are undone, so the second pass tests the receipt alone and the
        // save after the loop finds two open titles.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.RECEBIMENTO_FATURA"));
    }

    // The same change of one cent, now with nothing settled. It is stored, and both titles and
    // their relationship rows are gone.
    q.edit();
    q.fieldByName("VALOR_TOTAL").setAsDecimal(core::Decimal::parse(QStringLiteral("1873.46")));
    grava(q);
    EXPECT_EQ(nota(6100), QStringLiteral("NF|1|120|NULL|2|1873.46|M"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER"))), QStringLiteral("0"));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER"))),
              QStringLiteral("0"));
}

// A number the company's species and series already hold is refused, whether
// the clerk typed it or a number was never proposed; the same number in another
// series, or of another company, is stored.
TEST_F(GravacaoNotaAvulsa, ANumberTheSeriesAlreadyHoldsIsRefused) {
    // Company 62 holds number 131 in the same species and series, which must not hinder company 61
    // in the last case.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, "
                       "NOTA_SAIDA, ORIGEM, CODIGO_INDICE) VALUES (6198, 62, 'NF', '1', 131, 'M', 1)"));
    // recusa tells which branch of the loop applies: a dialog and no row, or a stored row with the
    // typed number.
    struct Caso {
        const char* especie;
        const char* serie;
        int numero;
        bool recusa;
    } casos[] = {
        {"NF", "1", 120, true},  // note 6100's number
        {"nf", "1", 120, true},  // the species without regard to case
        {"NF", "2", 120, false}, // another series
        {"NF", "1", 131, false}, // company 62's number
    };
    TF_Nota_Avulsa& j = abre();
    db::Query& q = j.Q_Nota_Saida;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        SCOPED_TRACE(c.serie);
        novaNota(j);
        // Set after novaNota, which would otherwise put its proposed number over the typed one.
        q.fieldByName("ESPECIE").setAsString(QString::fromLatin1(c.especie));
        q.fieldByName("SERIE").setAsString(QString::fromLatin1(c.serie));
        q.fieldByName("NOTA_SAIDA").setAsInteger(c.numero);
        const int chave = int(q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger());
        if (c.recusa) {
            // The message repeats the species as typed, so the second case expects "nf" even
            // though the number it collides with is stored under "NF".
            dialogs.expect(QStringLiteral("A nota %1 da espécie %2, série %3 já existe nesta empresa! Por favor, "
                                          "informe outro número.")
                               .arg(c.numero)
                               .arg(QString::fromLatin1(c.especie), QString::fromLatin1(c.serie)));
            EXPECT_THROW(grava(q), Abort);
            dialogs.verify();
            q.cancel();
            q.cancelUpdates();
            // An empty string means that no row with this key was written.
            EXPECT_EQ(nota(chave), QString());
        } else {
            grava(q);
            // The expected line can spell out NF because both accepted cases use that species.
            EXPECT_EQ(nota(chave),
                      QStringLiteral("NF|%1|%2|NULL|1|2437.19|M").arg(QString::fromLatin1(c.serie)).arg(c.numero));
        }
    }
}

// Two clerks on one database file, both shown number 121: the one who saves
// second stores 122.
class GravacaoDuasEstacoes : private ArquivoCompartilhado, public GravacaoNotaAvulsa {
protected:
    // ArquivoCompartilhado is the first base because bases are built in the order they are
    // declared: the shared file must exist before arquivo.open() supplies the main fixture's
    // connection. Swapping the two bases would use it before it is built.
    GravacaoDuasEstacoes() : GravacaoNotaAvulsa(arquivo.open()) {}
    // The second clerk's connection to the same file, opened after the bases are built and closed
    // before they are destroyed.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

TEST_F(GravacaoDuasEstacoes, TwoClerksShownTheSameNumberNeverStoreIt) {
    TF_Nota_Avulsa& j = abre();
    novaNota(j);
    // The number on screen is only a proposal; the other clerk's insert below takes it before this
    // row is saved.
    EXPECT_EQ(j.Q_Nota_Saida.fieldByName("NOTA_SAIDA").asInteger(), 121);
    const int chave = int(j.Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger());
    // The other clerk was shown 121 as well and saved first.
    outro->execute(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, "
        "CODIGO_INDICE, "
        "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, VALOR_TOTAL) "
        "VALUES (6199, 61, 'NF', '1', 121, 'M', 1, TRUNC(SYSDATE), TRUNC(SYSDATE), 6101, 6101, 508.37, 508.37)"));
    // No dialog is expected here: the proposed number gives way without asking, from 121 to 122.
    grava(j.Q_Nota_Saida);
    EXPECT_EQ(nota(chave), QStringLiteral("NF|1|122|NULL|1|2437.19|M"));
    // Company 61 now has notes 120, 121 and 122. Equal counts of distinct numbers and of rows show
    // that none is held twice.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT COUNT(DISTINCT NOTA_SAIDA), COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 61"))),
              QStringLiteral("3|3"));
}

TEST_F(GravacaoDuasEstacoes, ANumberTheClerkTypedIsKept) {
    TF_Nota_Avulsa& j = abre();
    novaNota(j);
    // Replaces the proposed 121. The other clerk then stores 121, which would push an untouched
    // proposal to 122, but the typed 150 has to stay.
    j.Q_Nota_Saida.fieldByName("NOTA_SAIDA").setAsInteger(150);
    const int chave = int(j.Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asInteger());
    outro->execute(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, "
                       "NOTA_SAIDA, ORIGEM, CODIGO_INDICE) "
                       "VALUES (6199, 61, 'NF', '1', 121, 'M', 1)"));
    grava(j.Q_Nota_Saida);
    EXPECT_EQ(nota(chave), QStringLiteral("NF|1|150|NULL|1|2437.19|M"));
}

// Both clerks typed 150 by hand; the one who saves second is refused, so the
// series never holds 150 twice.
TEST_F(GravacaoDuasEstacoes, ANumberTheOtherClerkStoredFirstIsRefused) {
    TF_Nota_Avulsa& j = abre();
    novaNota(j);
    // Typed before the other clerk's insert, while 150 was still free, so the collision can only
    // be found when saving.
    j.Q_Nota_Saida.fieldByName("NOTA_SAIDA").setAsInteger(150);
    outro->execute(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, "
                       "NOTA_SAIDA, ORIGEM, CODIGO_INDICE) "
                       "VALUES (6199, 61, 'NF', '1', 150, 'M', 1)"));
    dialogs.expect(
        QStringLiteral("A nota 150 da espécie NF, série 1 já existe nesta empresa! Por favor, informe outro número."));
    // Unlike a proposed number, a typed one is not moved on to 151 but refused. The pending row is
    // not cancelled here; TearDown frees the form with it.
    EXPECT_THROW(grava(j.Q_Nota_Saida), Abort);
    dialogs.verify();
    // The single 150 is the other clerk's note 6199.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 61 AND NOTA_SAIDA = 150"))),
              QStringLiteral("1"));
}

} // namespace
} // namespace zelta::test
