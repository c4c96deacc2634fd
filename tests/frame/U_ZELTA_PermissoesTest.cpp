/*
 * Checks the permission, validation and text-scrambling routines against rows seeded in a test
 * database, comparing both the results and the dialogs shown. Small insert helpers let a test
 * state the few values its rule depends on. Where a message is due, the test queues it with its
 * answer before the call, so the order is rows, expectation, call. The weighing tests also pin the
 * database clock, and the scrambler tests point the user settings at a temporary file so that they
 * can change the stored key.
 */
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/ScopedEnv.h"
#include "tests/platform/core/QStringPrinter.h"

#include <QTemporaryDir>

namespace zelta::test {
namespace {

using PermissionChecks = FrameTest;

// The weighing messages are compared character by character, and the category message is the one
// that comes without this ending, so it cannot be appended blindly to every line.
const QString kQuebra = QStringLiteral("\r\n");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kSemTransmissao = QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");

// The account is expected as number, dash and digit ("777-X") and the species padded to five
// digits (13 becomes "00013"). The two blanks before "e não será" belong to the expected text.
QString semHomologacao(const QString& conta, const QString& especie) {
    return QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta +
           QStringLiteral(", espécie de cobrança ") + especie +
           QStringLiteral("  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
}

// Bank 1 (default account 10), bank 2 (default account 20); accounts 10, 20, 30;
// slips homologated for account 10 with species 12.
void contas(TestDatabase& db) {
    // The banks have different default accounts, so a title without an account of its own shows
    // which bank row was followed.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (2, 20)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (10, '1234', '5')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (20, '777', 'X')"));
    // Account 30 is no bank's default; a title reaches it only by naming it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (30, '900', '1')"));
    // The flag is stored as 0 on purpose: the positive cases would fail if the check began to
    // depend on its value instead of on the row being there.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                           "SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 12, 10, 0)"));
}

// An omitted account or correspondent goes in as an empty variant, which leaves the choice of
// account to the next source in line, down to the bank's default.
void titulo(TestDatabase& db, int id, int especie, const QVariant& banco, const QVariant& conta = {},
            const QVariant& correspondente = {}) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ID_ESPECIE_COBRANCA, "
                           "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (:t, :e, :b, :c, :r)"),
            params({{QStringLiteral("t"), id}, {QStringLiteral("e"), especie}, {QStringLiteral("b"), banco},
                    {QStringLiteral("c"), conta}, {QStringLiteral("r"), correspondente}}));
}

// Invoice `nota` with its NF-e (when a situation is given) and the titles related to it.
void nota(TestDatabase& db, int nota, const QString& situacao, int forma, const QList<int>& titulos) {
    // The NF-e key is the invoice number plus 500 (invoice 2 gets 502), so a join on the wrong
    // column finds nothing instead of matching by luck. With an empty situation the link stays
    // empty and `forma` is ignored.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (:n, :f)"),
            params({{QStringLiteral("n"), nota}, {QStringLiteral("f"), situacao.isEmpty() ? QVariant() : QVariant(nota + 500)}}));
    if (!situacao.isEmpty())
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (:f, :s, :m)"),
                params({{QStringLiteral("f"), nota + 500}, {QStringLiteral("s"), situacao}, {QStringLiteral("m"), forma}}));
    // Only the links are written here; callers insert the titles themselves with titulo().
    for (int t : titulos)
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :n)"),
                params({{QStringLiteral("t"), t}, {QStringLiteral("n"), nota}}));
}

TEST_F(PermissionChecks, VerificaHomologacaoBoleto_ARowIsEnoughAndTheWarningNamesAccountAndSpecies) {
    contas(db);
    EXPECT_TRUE(VerificaHomologacaoBoleto(QStringLiteral("1234-5"), true, 10, 12));  // HOMOLOGADO is not read
    // With the second argument false the refusal is silent. The single dialog counted below
    // belongs to the call for account 20 alone.
    EXPECT_FALSE(VerificaHomologacaoBoleto(QStringLiteral("1234-5"), false, 10, 13));
    dialogs.expect(semHomologacao(QStringLiteral("777-X"), QStringLiteral("00013")), ui::IDOK);
    EXPECT_FALSE(VerificaHomologacaoBoleto(QStringLiteral("777-X"), true, 20, 13));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::MessageBox);
    EXPECT_EQ(dialogs.shown()[0].caption, kAdvertencia);
    // The mask keeps the icon bits of the message-box flags, so the comparison does not depend on
    // which buttons were asked for.
    EXPECT_EQ(dialogs.shown()[0].flags & 0xF0u, ui::MB_ICONWARNING);
}

TEST_F(PermissionChecks, PermiteImprimirBoleto_CollectionAccountRule) {
    contas(db);
    titulo(db, 1, 12, 1);                   // bank's default account 10
    titulo(db, 2, 12, 2, 10);               // its own account 10
    // The title's own account 20 is not homologated, so this passes only if the correspondent is
    // looked at first. Title 4 is the reverse: its own account 10 would pass, yet correspondent 30
    // refuses it, so the own account is no fallback.
    titulo(db, 3, 12, 1, 20, 10);           // correspondent account 10 wins
    titulo(db, 4, 12, 1, 10, 30);           // correspondent account 30: not homologated
    titulo(db, 5, 12, 9, 10);               // unknown bank: no row, no message
    for (int t : {1, 2, 3}) EXPECT_TRUE(PermiteImprimirBoleto(t)) << t;
    // Account 10 with species 12 is homologated, but the missing bank 9 leaves title 5 without a
    // row, just like title 99, which does not exist. Both are refused with no message queued.
    EXPECT_FALSE(PermiteImprimirBoleto(5));
    EXPECT_FALSE(PermiteImprimirBoleto(99));
    dialogs.expect(semHomologacao(QStringLiteral("900-1"), QStringLiteral("00012")), ui::IDOK);
    EXPECT_FALSE(PermiteImprimirBoleto(4));
}

TEST_F(PermissionChecks, PermiteImprimirBoleto_WaitsForTheTransmissionOfANormalNote) {
    contas(db);
    // An empty situation means an invoice without an NF-e, which does not block. "P" and "D" block
    // with emission form 1, while the same letters pass with forms 5 and 9, so the situation alone
    // does not decide.
    struct Caso {
        const char* situacao;
        int forma;
        bool permite;
    } casos[] = {{"", 0, true}, {"A", 1, true}, {"P", 1, false}, {"D", 1, false}, {"P", 5, true}, {"D", 9, true}};
    int id = 1;
    for (const Caso& c : casos) {
        // Title and invoice share a fresh number in each case, so an earlier refused invoice
        // cannot affect a later one. The third case, for example, is title 3 on invoice 3 with
        // NF-e 503.
        titulo(db, id, 12, 1);
        nota(db, id, QString::fromLatin1(c.situacao), c.forma, {id});
        // The account and species are homologated in every case, so the transmission message is
        // the only one that can be due.
        if (!c.permite) dialogs.expect(kSemTransmissao, ui::IDOK);
        EXPECT_EQ(PermiteImprimirBoleto(id), c.permite) << c.situacao << c.forma;
        ++id;
    }
    // The last dialog comes from the fourth case ("D", form 1), since the two cases after it are
    // allowed and show nothing.
    EXPECT_EQ(dialogs.shown().last().caption, kAdvertencia);
}

TEST_F(PermissionChecks, PermiteImprimirBoletosNota_OneCheckPerAccountAndSpeciesAndAllAreChecked) {
    contas(db);
    titulo(db, 1, 12, 1);          // account 10, species 12
    titulo(db, 2, 12, 2, 10);      // the same account and species: checked once
    // Two titles hang on this untransmitted invoice but one message is queued: both resolve to
    // account 10 and species 12, so they count as one check.
    nota(db, 1, QStringLiteral("P"), 1, {1, 2});
    dialogs.expect(kSemTransmissao, ui::IDOK);
    EXPECT_FALSE(PermiteImprimirBoletosNota(1));

    titulo(db, 3, 12, 1);          // account 10 ok
    titulo(db, 4, 13, 1);          // species 13 not homologated
    titulo(db, 5, 12, 2);          // account 20 not homologated
    // The titles give three different pairs: account 10 with species 12 passes, 10 with 13 and 20
    // with 12 do not. Both refusals must be shown, so the loop may not stop at the first one,
    // although the result is already false by then.
    nota(db, 2, QStringLiteral("A"), 1, {3, 4, 5});
    dialogs.expect(semHomologacao(QStringLiteral("1234-5"), QStringLiteral("00013")), ui::IDOK);
    dialogs.expect(semHomologacao(QStringLiteral("777-X"), QStringLiteral("00012")), ui::IDOK);
    EXPECT_FALSE(PermiteImprimirBoletosNota(2));

    // Nothing to print counts as permitted here, even for an invoice that has no row, whereas the
    // check of a single unknown title refuses.
    EXPECT_TRUE(PermiteImprimirBoletosNota(77));  // no titles
    titulo(db, 6, 12, 1);
    // A null string counts as empty in nota(), so this invoice has no NF-e and only the
    // homologation decides.
    nota(db, 3, QString(), 0, {6});
    EXPECT_TRUE(PermiteImprimirBoletosNota(3));
}

TEST_F(PermissionChecks, CategoriaPedidoAtiva_MessagesForMissingAndInactive) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (2, 0)"));
    // Code 0 passes with no row and no message, while code 3, which is just as absent, is refused.
    // Zero therefore has to be handled before the lookup.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(1));
    dialogs.expect(QStringLiteral("Categoria não cadastrada!"), ui::IDOK);
    EXPECT_FALSE(CategoriaPedidoAtiva(3));
    dialogs.expect(QStringLiteral("Atenção! Esta categoria está desativada!"), ui::IDOK);
    EXPECT_FALSE(CategoriaPedidoAtiva(2));
    // The dialogs are listed in call order: first the missing category 3 with a warning icon, then
    // the inactive category 2 with an error icon.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.shown()[0].flags & 0xF0u, ui::MB_ICONWARNING);
    EXPECT_EQ(dialogs.shown()[1].flags & 0xF0u, ui::MB_ICONERROR);
}

TEST_F(PermissionChecks, EntidadeAtiva_TheFlagOrZero) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (2, 0)"));
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(2), 0);
    // A missing entity gives the same 0 as an inactive one, so a caller cannot tell them apart
    // from the result.
    EXPECT_EQ(EntidadeAtiva(3), 0);
}

TEST_F(PermissionChecks, VerificaPermissaoCTe_WarnsAndAbortsSilentlyUnlessAllowed) {
    const QString aviso = QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário "
                                         "aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!");
    EXPECT_NO_THROW(VerificaPermissaoCTe());  // OPERADOR may
    // A NULL flag allows while a missing employee row, tried further down, refuses. The two kinds
    // of absence must not be folded into one default value.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = NULL WHERE USERNAME = 'OPERADOR'"));
    EXPECT_NO_THROW(VerificaPermissaoCTe());  // not set: allowed
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0 WHERE USERNAME = 'OPERADOR'"));
    dialogs.expect(aviso).type(ui::mtWarning).buttons(ui::mbOK);
    // The refusal leaves by exception after the warning, so the statements that follow the check
    // in a caller do not run.
    EXPECT_THROW(VerificaPermissaoCTe(), Abort);
    db.exec(QStringLiteral("DELETE FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = 'OPERADOR'"));
    dialogs.expect(aviso);
    EXPECT_THROW(VerificaPermissaoCTe(), Abort);  // no employee row reads as not allowed
}

// Weighing 1 of company 1, created yesterday, with tare, category 1 (checked at billing).
struct Pesagens {
    // Build this before calling ValidaPesagemRomaneio, because it sets the clock and the parameter
    // row the checks rely on. It keeps a reference to the database, which must outlive it.
    explicit Pesagens(TestDatabase& db) : db(db) {
        // The afternoon hour matters: the age limit counts from the date, not from this moment.
        // Three days back from 15:00 would be June 7 at 15:00 and would shut out the weighing of
        // June 7 at 00:00, which is accepted.
        db.setClock(QDateTime(QDate(2024, 6, 10), QTime(15, 0)));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (1, 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (2, 0)"));
        // With both parameters at 0 the category check and the one-load-per-weighing check are
        // active; tests set one of them to 1 to lift its check.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, DESABILITAR_PESAGEM_BALANCAO, "
                               "PERMITE_PESAGEM_MULT_ROMANEIO) VALUES (1, 0, 0)"));
        pesagem(1, QDateTime(QDate(2024, 6, 9), QTime(8, 0)));
    }
    // The defaults describe a usable weighing, so a test passes only what it wants to break. The
    // tare is a variant so that it can also be left unset.
    void pesagem(int id, const QDateTime& criacao, int categoria = 1, const QVariant& tara = 850, int cancelado = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, "
                               "DATA_CRIACAO, PESO_BRUTO, TARA, CANCELADO) VALUES (:i, 1, :c, :d, 18000, :t, :x)"),
                params({{QStringLiteral("i"), id}, {QStringLiteral("c"), categoria}, {QStringLiteral("d"), criacao},
                        {QStringLiteral("t"), tara}, {QStringLiteral("x"), cancelado}}));
    }
    // A load may have no weighing, and naming a master makes it a child of that load.
    void romaneio(int id, const QVariant& pesagem, const QVariant& mestre = {}) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, ID_PESAGEM, SEQUENCIAL_ROMANEIO_MESTRE) "
                               "VALUES (:r, :p, :m)"),
                params({{QStringLiteral("r"), id}, {QStringLiteral("p"), pesagem}, {QStringLiteral("m"), mestre}}));
    }
    TestDatabase& db;
};

TEST_F(PermissionChecks, ValidaPesagemRomaneio_AUsableWeighingGivesNothing) {
    Pesagens p(db);
    // Load 100 has no row yet, so a load can be validated before it is saved.
    EXPECT_EQ(ValidaPesagemRomaneio(1, 100), QString());
    p.romaneio(100, 1);  // already on this very load
    EXPECT_EQ(ValidaPesagemRomaneio(1, 100), QString());
}

TEST_F(PermissionChecks, ValidaPesagemRomaneio_MissingOrOutsideTheThreeDayWindowStops) {
    Pesagens p(db);
    // Findings come back as text instead of a dialog, and an empty string means that the weighing
    // can be used.
    EXPECT_EQ(ValidaPesagemRomaneio(9, 100), QStringLiteral("A Pesagem informada não está cadastrada!") + kQuebra);
    const QString velha = QStringLiteral("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! "
                                         "Efetue uma nova pesagem!") + kQuebra;
    // With the clock on June 10 the window runs from June 7 00:00 to June 10 00:00, both ends
    // included. Weighing 2 misses the lower end by one minute, while 3 and 5 sit exactly on the
    // two limits.
    p.pesagem(2, QDateTime(QDate(2024, 6, 6), QTime(23, 59)));
    p.pesagem(3, QDateTime(QDate(2024, 6, 7), QTime(0, 0)));
    // This one is also cancelled, yet only the age message is expected for it, so the window check
    // has to end the validation before the later checks add their lines.
    p.pesagem(4, QDateTime(QDate(2024, 6, 10), QTime(10, 0)), 1, 0, 1);  // today, with its time: past the upper bound
    p.pesagem(5, QDateTime(QDate(2024, 6, 10), QTime(0, 0)));
    EXPECT_EQ(ValidaPesagemRomaneio(2, 100), velha);
    EXPECT_EQ(ValidaPesagemRomaneio(3, 100), QString());
    EXPECT_EQ(ValidaPesagemRomaneio(4, 100), velha);
    EXPECT_EQ(ValidaPesagemRomaneio(5, 100), QString());
}

TEST_F(PermissionChecks, ValidaPesagemRomaneio_CancelledNoTareAndCategoryLinesAccumulate) {
    Pesagens p(db);
    // Category 2 is not checked at billing, the tare is unset and the weighing is cancelled, so
    // three findings meet on one row that lies inside the window.
    p.pesagem(2, QDateTime(QDate(2024, 6, 8), QTime(0, 0)), 2, QVariant(), 1);
    EXPECT_EQ(ValidaPesagemRomaneio(2, 100),
              QStringLiteral("Esta Pesagem está cancelada!") + kQuebra +
                  QStringLiteral("Esta Pesagem não possui a tara informada!") + kQuebra +
                  QStringLiteral("A categoria desta Pesagem não está configurada para estar disponível no "
                                 "Fechamento de Expedição! Verifique!"));
    // Lifting the category check removes its line alone; the cancelled and tare lines remain, each
    // with its line ending.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1"));
    EXPECT_EQ(ValidaPesagemRomaneio(2, 100), QStringLiteral("Esta Pesagem está cancelada!") + kQuebra +
                                                 QStringLiteral("Esta Pesagem não possui a tara informada!") + kQuebra);
}

TEST_F(PermissionChecks, ValidaPesagemRomaneio_AnotherLoadStopsUnlessMasterAndChild) {
    Pesagens p(db);
    p.pesagem(2, QDateTime(QDate(2024, 6, 8), QTime(0, 0)), 1, 0, 1);
    // Load 200 has no master and load 100 does not exist yet, so nothing relates the two.
    p.romaneio(200, 2);
    // Cancelled line kept, the load line ends the checks (the missing tare is not reported).
    EXPECT_EQ(ValidaPesagemRomaneio(2, 100), QStringLiteral("Esta Pesagem está cancelada!") + kQuebra +
                                                 QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: "
                                                                "200. Verifique!") + kQuebra);
    // Seen from load 100, weighing 1 is now on its child 300 and on its master 400, and neither
    // counts as a conflict.
    p.romaneio(300, 1, 100);  // weighing 1 on a child of load 100
    // Load 100 carries no weighing itself, so the acceptance below rests on the master and child
    // links and not on its own use.
    p.romaneio(100, QVariant(), 400);
    p.romaneio(400, 1);       // and on load 100's master
    EXPECT_EQ(ValidaPesagemRomaneio(1, 100), QString());
    // Loads 300 and 400 still hold the weighing too, but the message names only 500, so relatives
    // are left out of the search and not merely tolerated in the result.
    p.romaneio(500, 1);       // on an unrelated load
    EXPECT_EQ(ValidaPesagemRomaneio(1, 100),
              QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: 500. Verifique!") + kQuebra);
    // With several loads permitted, load 500 no longer matters, although its row is still there.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERMITE_PESAGEM_MULT_ROMANEIO = 1"));
    EXPECT_EQ(ValidaPesagemRomaneio(1, 100), QString());
}

TEST_F(PermissionChecks, RegiaoUFCliente_RegionOfTheCustomersState) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MT', 'Mato Grosso', 'CO')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME) VALUES ('SP', 'São Paulo')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (1, 'MT')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (2, 'SP')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (3, '  ')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (4, 'XX')"));
    EXPECT_EQ(RegiaoUFCliente(1), QStringLiteral("CO"));
    // Four different gaps end in the same empty text: a state without a region, a blank state, a
    // state code with no row, and a customer who does not exist. Callers cannot tell which one it
    // was.
    EXPECT_EQ(RegiaoUFCliente(2), QString());
    EXPECT_EQ(RegiaoUFCliente(3), QString());
    EXPECT_EQ(RegiaoUFCliente(4), QString());
    EXPECT_EQ(RegiaoUFCliente(5), QString());
}

TEST_F(PermissionChecks, ServerAnswersOfPayableReleaseAndTitleNumber) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                           "NUMERO_TITULO, USUARIO_LIBERACAO, DATA_VENCIMENTO) VALUES (1, 50, 'NF123/1', 'SUPERVISOR', :d)"),
            params({{QStringLiteral("d"), QDateTime(QDate(2024, 7, 1), QTime(0, 0))}}));
    // The first call matches the stored release in full. The next two change one value each, first
    // the due date and then the user, and either change is enough to give 0.
    EXPECT_EQ(VerificaLiberacaoVencimentoPagar(QStringLiteral("NF123/1"), QStringLiteral("SUPERVISOR"), 1, 50, QDate(2024, 7, 1)), 1);
    EXPECT_EQ(VerificaLiberacaoVencimentoPagar(QStringLiteral("NF123/1"), QStringLiteral("SUPERVISOR"), 1, 50, QDate(2024, 7, 2)), 0);
    EXPECT_EQ(VerificaLiberacaoVencimentoPagar(QStringLiteral("NF123/1"), QStringLiteral("OPERADOR"), 1, 50, QDate(2024, 7, 1)), 0);

    // Only company 2 has a separator configured. Company 1 has no row here and falls back to "-",
    // hence "4711/3" against "4711-3" for the same number and instalment.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA) VALUES (2, '/')"));
    // A separator given by the caller is used as it is, and the mask "00" pads instalment 3 to
    // "03"; without a mask the number stays "3".
    EXPECT_EQ(FormataNumeroTituloReceber(QStringLiteral("4711"), QStringLiteral("-"), QStringLiteral("00"), 1, 3),
              QStringLiteral("4711-03"));
    EXPECT_EQ(FormataNumeroTituloReceber(QStringLiteral("4711"), QString(), QString(), 2, 3), QStringLiteral("4711/3"));
    EXPECT_EQ(FormataNumeroTituloReceber(QStringLiteral("4711"), QString(), QString(), 1, 3), QStringLiteral("4711-3"));
    // The arguments are the same that gave "4711-3" just above; without this row the answer is
    // empty and no exception is thrown.
    db.exec(QStringLiteral("DELETE FROM ZELTA.CONFIG_ZELTA"));  // read from the configuration's one row
    EXPECT_EQ(FormataNumeroTituloReceber(QStringLiteral("4711"), QString(), QString(), 1, 3), QString());
}

// --- The scrambler ---------------------------------------------------------------------

class Embaralhamento : public FrameTest {
protected:
    // The order of these members matters: the path is built from the folder, and the variable is
    // set from the path. They are destroyed in reverse, so the folder is removed last.
    QTemporaryDir pasta;
    QByteArray arquivo = (pasta.path() + QStringLiteral("/settings.ini")).toLocal8Bit();
    ScopedEnv configuracao{"ZELTA_USER_SETTINGS", arquivo.constData()};
};

TEST_F(Embaralhamento, EmbaralhaTexto_RestoresEveryCodeFrom1To254) {
    QString texto;
    // Codes 0 and 255 are left out because sums are reduced modulo 255, where the two give the
    // same value and could not be told apart when decoding.
    for (int c = 1; c <= 254; ++c) texto += QChar(c);
    for (const QString& prefixo : {QString(), QStringLiteral("CONTA10")}) {
        const QString embaralhado = EmbaralhaTexto(QStringLiteral("E"), texto, prefixo);
        // Two hex digits hold the start value and two more each character, so 254 characters give
        // 2 + 508 = 510 digits.
        ASSERT_EQ(embaralhado.size(), 2 + 2 * texto.size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(embaralhado).hasMatch());
        EXPECT_EQ(EmbaralhaTexto(QStringLiteral("D"), embaralhado, prefixo), texto);
    }
}

TEST_F(Embaralhamento, EmbaralhaTexto_FollowsTheKeyAndItsStartValue) {
    // Start 0x10, key "K" + default: 'A' (65) -> (16 + 65) % 255 xor 'K' (75) = 81 xor 75 = 26 = 0x1A.
    EXPECT_EQ(EmbaralhaTexto(QStringLiteral("D"), QStringLiteral("101A"), QStringLiteral("K")), QStringLiteral("A"));
    const QString e = EmbaralhaTexto(QStringLiteral("E"), QStringLiteral("Conta 1234-5"), QStringLiteral("K"));
    // A wrong prefix is not reported: the call returns some other text and does not throw.
    EXPECT_NE(EmbaralhaTexto(QStringLiteral("D"), e, QStringLiteral("J")), QStringLiteral("Conta 1234-5"));
    // The mode letter is case-sensitive, and an unknown mode gives an empty string instead of an
    // exception.
    EXPECT_EQ(EmbaralhaTexto(QStringLiteral("e"), QStringLiteral("x"), QString()), QString());
    EXPECT_EQ(EmbaralhaTexto(QStringLiteral("X"), QStringLiteral("x"), QString()), QString());
    // "G" is not a hex digit, and "10A" leaves half a pair after the start value. Malformed input
    // throws, unlike an unknown mode.
    EXPECT_THROW(EmbaralhaTexto(QStringLiteral("D"), QStringLiteral("1G"), QString()), Exception);
    EXPECT_THROW(EmbaralhaTexto(QStringLiteral("D"), QStringLiteral("10A"), QString()), Exception);
}

TEST_F(Embaralhamento, ChaveEmbaralhamento_DefaultUntilTheSettingsHoldOne) {
    const QString padrao = ChaveEmbaralhamento();
    EXPECT_EQ(padrao.size(), 47);
    // Scrambled under the default key and decoded twice below: it must not come back while another
    // key is stored, and must do so once that key is emptied.
    const QString embaralhado = EmbaralhaTexto(QStringLiteral("E"), QStringLiteral("agência 0001"), QString());
    {
        // The inner block destroys the settings object before ChaveEmbaralhamento() reads the key
        // again.
        core::UserSettings s;
        ASSERT_TRUE(s.openKey(QString::fromLatin1(kChaveEmbaralhamentoRegistro), true));
        s.writeString(QStringLiteral("Chave"), QStringLiteral("outra chave da instalação"));
    }
    EXPECT_EQ(ChaveEmbaralhamento(), QStringLiteral("outra chave da instalação"));
    EXPECT_NE(EmbaralhaTexto(QStringLiteral("D"), embaralhado, QString()), QStringLiteral("agência 0001"));
    const QString novo = EmbaralhaTexto(QStringLiteral("E"), QStringLiteral("agência 0001"), QString());
    EXPECT_EQ(EmbaralhaTexto(QStringLiteral("D"), novo, QString()), QStringLiteral("agência 0001"));
    {
        core::UserSettings s;
        // The key exists by now, so it is opened with false; the first block started from an empty
        // folder and passed true.
        ASSERT_TRUE(s.openKey(QString::fromLatin1(kChaveEmbaralhamentoRegistro), false));
        s.writeString(QStringLiteral("Chave"), QString());
    }
    EXPECT_EQ(ChaveEmbaralhamento(), padrao);  // an empty value falls back to the default
    EXPECT_EQ(EmbaralhaTexto(QStringLiteral("D"), embaralhado, QString()), QStringLiteral("agência 0001"));
}

} // namespace
} // namespace zelta::test
