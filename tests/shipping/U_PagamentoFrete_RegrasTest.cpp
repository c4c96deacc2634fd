// The checks of a load's freight payment: before a record is saved (in their
// order), before the payment dialog closes (exact cents), and the deletion of
// a payment with its sub-rows as one transaction.
#include "shipping/U_PagamentoFrete_Regras.h"

#include "platform/db/UpdateSQL.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"

#include <sqlite3.h>

namespace zelta::test {
namespace {

// A default QVariant is null, the state of a field nobody filled. It is not the same input as
// txt("") or txt("  "), which hold a string, and the cases below use all three to pin down what
// counts as blank in each check.
const QVariant nulo;
// Amounts travel as text inside the QVariant, so "1873.45" reaches the rules without passing
// through a double.
QVariant txt(const char* s) { return QString::fromUtf8(s); }

// A payment to the bank and agency with a PIX key, all else filled.
PagamentoFrete completo() {
    // cnpjEpef stays unset because a CNPJ next to a bank and an agency is refused. The record must
    // save as it stands, so that a refusal in a case comes from what that case changed.
    PagamentoFrete p;
    p.responsavel = 301;
    p.tipoPagamento = 0;
    p.valorTotalFrete = txt("1873.45");
    p.codigoBanco = txt("001");
    p.agencia = txt("3345");
    p.chavePix = txt("frete@transportadora.com.br");
    p.valorContrato = txt("1873.45");
    return p;
}

// One row of the table: muda edits a fresh completo(), so no case sees another's changes. nome
// becomes part of the test's name, where GoogleTest takes letters, digits and underscores and
// wants no duplicates.
struct CasoPagamento {
    const char* nome;
    std::function<void(PagamentoFrete&)> muda;
    const char* recusa;  // empty: saves
};

class ValidaPagamento : public ::testing::TestWithParam<CasoPagamento> {};

// The checks stop at the first failure. NoResponsible clears the type as well and still expects
// the message about the responsible, which fixes the order of those two checks.
TEST_P(ValidaPagamento, RefusesWithTheFirstFailingCheck) {
    PagamentoFrete p = completo();
    GetParam().muda(p);
    const auto cnpjValido = [](const QString& c) { return c == QLatin1String("11222333000181"); };
    // An accepted payment gives an empty text. Qt compares a null QString and an empty one as
    // equal, so either matches the "" of a case that saves.
    EXPECT_EQ(ValidaPagamentoFrete(p, cnpjValido), QString::fromUtf8(GetParam().recusa));
}

// The cases turn on which of bank, agency, CNPJ and PIX are filled. Without bank and agency the
// CNPJ is required even when a PIX key is there (PixAlone, where a bank of two spaces counts as
// missing), and the CNPJ in turn requires the key. With one of bank and agency missing, the other
// is demanded when there is no PIX key. A key of three spaces counts as filled for that check, so
// BlankPixSkipsTheBankChecks saves without an agency, while the empty key in
// BankWithoutAgencyNorPix does not.
INSTANTIATE_TEST_SUITE_P(
    PagamentoFrete, ValidaPagamento,
    ::testing::Values(
        CasoPagamento{"BankAgencyAndPix", [](PagamentoFrete&) {}, ""},
        CasoPagamento{"NoResponsible", [](PagamentoFrete& p) { p.responsavel = nulo; p.tipoPagamento = nulo; },
                      "É necessário informar o Responsável Pagamento. Por favor, verifique!"},
        CasoPagamento{"NoType", [](PagamentoFrete& p) { p.tipoPagamento = nulo; }, "É necessário informar o Tipo do Pagamento. Por favor, verifique!"},
        CasoPagamento{"NoTotal", [](PagamentoFrete& p) { p.valorTotalFrete = nulo; },
                      "É necessário informar o Valor Total do Frete. Por favor, verifique!"},
        CasoPagamento{"PixAlone", [](PagamentoFrete& p) { p.codigoBanco = txt("  "); p.agencia = nulo; },
                      "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
        CasoPagamento{"BankAgencyAndCnpj", [](PagamentoFrete& p) { p.cnpjEpef = txt("11222333000181"); },
                      "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem "
                      "informados. "},
        CasoPagamento{"CnpjWithPix", [](PagamentoFrete& p) { p.codigoBanco = nulo; p.agencia = nulo; p.cnpjEpef = txt("11222333000181"); }, ""},
        CasoPagamento{"CnpjWithoutPix",
                      [](PagamentoFrete& p) { p.codigoBanco = nulo; p.agencia = nulo; p.chavePix = nulo; p.cnpjEpef = txt("11222333000181"); },
                      "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."},
        CasoPagamento{"CnpjInvalid", [](PagamentoFrete& p) { p.codigoBanco = nulo; p.agencia = nulo; p.cnpjEpef = txt("11222333000180"); },
                      "CNPJ Inválido. Por favor, verifique!"},
        CasoPagamento{"AgencyWithoutBankNorPix", [](PagamentoFrete& p) { p.codigoBanco = nulo; p.chavePix = nulo; },
                      "É obrigatório informar o Código do Banco. Por favor, verifique!"},
        CasoPagamento{"BankWithoutAgencyNorPix", [](PagamentoFrete& p) { p.agencia = txt(""); p.chavePix = txt(""); },
                      "É obrigatório informar a Agência. Por favor, verifique!"},
        CasoPagamento{"BlankPixSkipsTheBankChecks", [](PagamentoFrete& p) { p.agencia = nulo; p.chavePix = txt("   "); }, ""},
        CasoPagamento{"NoContract", [](PagamentoFrete& p) { p.valorContrato = nulo; },
                      "É necessário informar o Valor Contrato. Por favor, verifique!"},
        CasoPagamento{"ZeroContract", [](PagamentoFrete& p) { p.valorContrato = txt("0.00"); },
                      "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The arguments of the component check are type, value and description. The description is
// demanded for type 99, where a single space is still blank, and may be null for type 1. The toll
// voucher check has one message for whichever field is missing.
TEST(ComponenteEValePedagio, RequireTheirFields) {
    EXPECT_EQ(ValidaComponentePagamento(nulo, txt("10.00"), nulo), QStringLiteral("É necessário informar o Tipo do Componente. Por favor, verifique!"));
    EXPECT_EQ(ValidaComponentePagamento(1, nulo, nulo), QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!"));
    EXPECT_EQ(ValidaComponentePagamento(99, txt("10.00"), txt(" ")), QStringLiteral("É necessário informar a Descrição. Por favor, verifique!"));
    EXPECT_EQ(ValidaComponentePagamento(99, txt("10.00"), txt("ESCOLTA")), QString());
    EXPECT_EQ(ValidaComponentePagamento(1, txt("10.00"), nulo), QString());
    const QString todos = QStringLiteral("Todos os campos são de preenchimento obrigatório");
    EXPECT_EQ(ValidaValePedagio(txt("11222333000181"), txt("778812"), nulo, txt("87.30")), todos);
    EXPECT_EQ(ValidaValePedagio(txt("11222333000181"), txt("778812"), txt("11222333000181"), nulo), todos);
    EXPECT_EQ(ValidaValePedagio(txt("11222333000181"), txt("778812"), txt("11222333000181"), txt("87.30")), QString());
}

// Gives each test one stored payment, number 41, for componente and parcela to hang rows on. The
// closing checks take type, contract and advance as arguments, so a test can vary these without
// touching the stored row.
class PagamentoGravado : public LibraryTest {
protected:
    // Declaring the constructor below removes the implicit default one, which TEST_F needs to
    // create the fixture.
    PagamentoGravado() = default;
    // Lets a derived fixture supply the session, so that the tests can run on a file which a
    // second session opens too.
    explicit PagamentoGravado(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : LibraryTest(std::move(sessao)) {}
    // The base set-up runs before the insert. The row names no VALOR_ADIANTAMENTO, and the
    // deletion tests pass an advance of 0 for it.
    void SetUp() override {
        LibraryTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
                               " ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_CONTRATO) VALUES (41, 5102, 301, 1, 1000)"));
    }
    // The value is pasted into the SQL as an unquoted literal, so it has to be a plain number with
    // a decimal point.
    void componente(int id, const char* valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, "
                               " ID_ROMANEIO_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (%1, 41, 1, %2)")
                    .arg(id).arg(QLatin1String(valor)));
    }
    // The due date counts in days from the database's own today. TRUNC drops the time of day, so
    // two instalments with the same dias fall on equal dates.
    void parcela(int id, int dias, const char* valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, "
                               " ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA) VALUES (%1, 41, TRUNC(SYSDATE) + %2, %3)")
                    .arg(id).arg(dias).arg(QLatin1String(valor)));
    }
    // Parsing from text keeps cents exact; a double literal would already carry a binary error
    // into the one-cent comparisons.
    static core::Decimal d(const char* s) { return core::Decimal::parse(QString::fromLatin1(s)); }
};

const QString kComponentes = QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
const QString kSemParcela =
    QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
const QString kSomaParcelas = QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais "
                                             "o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!");

// 600.00 + 399.98 is 999.98, two cents short of 1000.00, and is refused. Raising the second
// component to 400 closes the gap. Type 0 keeps instalments out of the matter.
TEST_F(PagamentoGravado, ComponentsMustAddUpToTheContract) {
    componente(1, "600.00");
    componente(2, "399.98");
    EXPECT_EQ(VerificaFechamentoPagamento(41, 0, d("1000.00"), d("0")), kComponentes);
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = 400 WHERE ID_ROM_COMPONENTES_PAG_FRETE = 2"));
    EXPECT_EQ(VerificaFechamentoPagamento(41, 0, d("1000.00"), d("0")), QString());
}

// One cent passes for every amount, not only where floating point happens to agree.
TEST_F(PagamentoGravado, OneCentPassesForEveryAmount) {
    struct Caso {
        const char* componente;
        const char* contrato;
        bool passa;
    };
    // As doubles, 100.01 - 100.00 comes out slightly above 0.01, so a tolerance of one cent would
    // refuse that pair while accepting others. The last two pairs are two cents apart, one short
    // of the contract and one over it, and both are refused.
    for (const Caso& c : {Caso{"100.00", "100.01", true}, Caso{"999.99", "1000.00", true}, Caso{"0.29", "0.30", true},
                          Caso{"100.00", "100.02", false}, Caso{"4711.37", "4711.35", false}}) {
        // The rule sums the payment's components, so the row of the previous round has to go or it
        // would be added to this one.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE"));
        componente(1, c.componente);
        EXPECT_EQ(VerificaFechamentoPagamento(41, 0, d(c.contrato), d("0")).isEmpty(), c.passa) << c.componente << " / " << c.contrato;
    }
}

// With type 1 the existence of an instalment is checked before the sum. After the first one,
// 200.00 + 400.00 is 600.00 against a contract of 1000.00; the second brings it to exactly
// 1000.00. The components already match the contract, so their own check does not get in the way.
TEST_F(PagamentoGravado, ByInstalmentsNeedsAnInstalmentThenTheSumWithTheAdvance) {
    componente(1, "600.00");
    componente(2, "400.00");
    EXPECT_EQ(VerificaFechamentoPagamento(41, 1, d("1000.00"), d("200.00")), kSemParcela);
    parcela(1, 10, "400.00");
    EXPECT_EQ(VerificaFechamentoPagamento(41, 1, d("1000.00"), d("200.00")), kSomaParcelas);
    parcela(2, 40, "400.00");
    EXPECT_EQ(VerificaFechamentoPagamento(41, 1, d("1000.00"), d("200.00")), QString());
    EXPECT_EQ(VerificaFechamentoPagamento(41, 0, d("1000.00"), d("200.00")), QString()) << "at sight ignores the instalments";
}

TEST_F(PagamentoGravado, AnInstalmentMayNotComeBeforeAnother) {
    parcela(1, 10, "400.00");
    // Today is read from the database, as parcela does, so the dates agree even if the test's
    // clock and the database's differ.
    const QDate dia = db.value(QStringLiteral("SELECT TRUNC(SYSDATE) + 10 FROM DUAL")).toDateTime().date();
    const QString anterior = QStringLiteral("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
    // The second argument is the instalment being edited, and 0 matches no stored row, as for a
    // new one. The last argument tells whether the date was changed; when false, the comparison
    // with the other due dates is skipped.
    EXPECT_EQ(ValidaParcelaPagamento(41, 0, dia, txt("400.00"), true), QString()) << "the same day is accepted";
    EXPECT_EQ(ValidaParcelaPagamento(41, 0, dia.addDays(-1), txt("400.00"), true), anterior);
    EXPECT_EQ(ValidaParcelaPagamento(41, 0, dia.addDays(-1), txt("400.00"), false), QString()) << "an unchanged date";
    // Instalment 1 is left out of the comparison with itself. Otherwise the payment's single
    // instalment could not be moved to an earlier day.
    EXPECT_EQ(ValidaParcelaPagamento(41, 1, dia.addDays(-1), txt("400.00"), true), QString()) << "its own row";
    EXPECT_EQ(ValidaParcelaPagamento(41, 0, nulo, txt("400.00"), true),
              QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!"));
    EXPECT_EQ(ValidaParcelaPagamento(41, 0, dia, nulo, true), QStringLiteral("É necessário informar o Valor Parcela. Por favor, verifique!"));
    EXPECT_EQ(ValidaParcelaPagamento(41, 0, dia, txt("0.00"), true),
              QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!"));
}

TEST_F(PagamentoGravado, DeletingAPaymentTakesItsRowsOrNothing) {
    componente(1, "1000.00");
    parcela(1, 10, "1000.00");
    // Joins the three counts into one text, payments/components/instalments, so a single
    // comparison shows which table lost rows.
    const auto contagem = [this] {
        return db.value(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE) || '/' || "
                                       " (SELECT COUNT(*) FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE) || '/' || "
                                       " (SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO) FROM DUAL")).toString();
    };
    char* erro = nullptr;
    // Makes the database refuse to delete the payment row itself, so the deletion fails with
    // sub-rows at stake. The quoted name holds the dot because SQLite takes everything between the
    // quotes as one table name.
    ASSERT_EQ(sqlite3_exec(db.engine().handle(),
                           "CREATE TRIGGER FALHA_PAGAMENTO BEFORE DELETE ON \"ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE\" "
                           "BEGIN SELECT RAISE(ABORT, 'ORA-02292: integrity constraint violated'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    // The rule must let the database error out to the caller and undo its own deletions first,
    // hence 1/1/1 after it.
    EXPECT_ANY_THROW(ExcluiPagamentoFrete(41, d("1000"), d("0")));
    EXPECT_EQ(contagem(), QStringLiteral("1/1/1")) << "the components and instalments came back";
    // The same call has to succeed once the trigger is gone, which shows that the failed attempt
    // left nothing behind that blocks a second one.
    sqlite3_exec(db.engine().handle(), "DROP TRIGGER FALHA_PAGAMENTO", nullptr, nullptr, nullptr);
    ExcluiPagamentoFrete(41, d("1000"), d("0"));
    EXPECT_EQ(contagem(), QStringLiteral("0/0/0"));
}

// A second clerk, on a session of his own, on the same load's payment.
class PagamentoGravadoDuasEstacoes : private ArquivoCompartilhado, public PagamentoGravado {
protected:
    // Bases are built in the order they are declared, so ArquivoCompartilhado comes first and
    // arquivo exists when its open() supplies the session for PagamentoGravado. Swapping the bases
    // would use arquivo before its construction. Destruction runs the other way: outro closes
    // first and the file goes last.
    PagamentoGravadoDuasEstacoes() : PagamentoGravado(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Clerk A saw payment 41 with a contract of 1.000,00 and no advance; clerk B
// changed it, or deleted it, before A's deletion. A is told, and the payment
// keeps its component and instalment as B left them.
TEST_F(PagamentoGravadoDuasEstacoes, DeletingAPaymentTheOtherClerkChangedIsRefused) {
    componente(1, "1000.00");
    parcela(1, 10, "1000.00");
    struct Caso {
        const char* nome;
        const char* outraSessao;
        const QString& erro;
        const char* resta; // payments/components/instalments
    };
    // The cases build on one another and must keep this order. The second puts the contract back
    // to 1000, so that the advance of 312.47 is the one difference left from what clerk A saw. The
    // third removes the row and has to be last. Its 0/1/1 shows that the refused deletion leaves
    // the component and the instalment alone.
    const Caso casos[] = {
        {"contrato alterado", "UPDATE ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE SET VALOR_CONTRATO = 1187.35 WHERE ID_ROMANEIO_PAGAMENTO_FRETE = 41",
         db::UpdateSQL::kRegistroAlterado, "1/1/1"},
        {"adiantamento dado", "UPDATE ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE SET VALOR_CONTRATO = 1000, VALOR_ADIANTAMENTO = 312.47 "
                              "WHERE ID_ROMANEIO_PAGAMENTO_FRETE = 41",
         db::UpdateSQL::kRegistroAlterado, "1/1/1"},
        {"excluído", "DELETE FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = 41",
         db::UpdateSQL::kRegistroExcluido, "0/1/1"},
    };
    const auto contagem = [this] {
        return db.value(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_FRETE) || '/' || "
                                       " (SELECT COUNT(*) FROM ZELTA_FIS.ROM_COMPONENTES_PAG_FRETE) || '/' || "
                                       " (SELECT COUNT(*) FROM ZELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO) FROM DUAL")).toString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Params p;
        outro->execute(QString::fromUtf8(c.outraSessao), p);
        QString erro;
        try {
            // 1000 and 0 are the contract and advance clerk A read at the start. They stay the
            // same in each round, since the deletion compares them with the stored row to notice
            // the other clerk's change.
            ExcluiPagamentoFrete(41, d("1000"), d("0"));
        } catch (const std::exception& e) {
            // If nothing is thrown, erro stays empty and the comparison below fails, so a deletion
            // that goes through unnoticed is caught too.
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(contagem(), QString::fromUtf8(c.resta));
    }
}

} // namespace
} // namespace zelta::test
