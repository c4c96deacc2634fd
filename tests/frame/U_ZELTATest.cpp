/*
 * Runs the shared helper functions against a test database: session identity, lookups, error
 * translation, the selection list, the audit log, window preferences, and the editing of SQL text.
 * Most tests use the bound library of FrameTest, prepare rows through db and then read back what a
 * helper returned or stored. The audit tests start and stop the library themselves because they
 * need sessions under chosen user names. Tests that only rewrite SQL text need no database, since
 * they never open their query.
 */
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/IniDocument.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/LibraryTest.h"
#include "tests/frame/FrameFixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QVBoxLayout>

namespace zelta::test {
namespace {

using ZeltaHelpers = FrameTest;

// --- Identity and lookups -----------------------------------------------------------

TEST_F(ZeltaHelpers, SessionIdentityComesFromTheServer) {
    const QDateTime now(QDate(2024, 6, 1), QTime(8, 30, 15));
    // Fixes the server's clock, so the time can be compared exactly; a value taken from the local
    // machine would not match.
    db.setClock(now);
    EXPECT_EQ(DataHoraServidor(), now);
    EXPECT_EQ(UsuarioAtual(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(CodigoUsuarioAtual(), 101);
    EXPECT_EQ(NomeBancoDados(), QStringLiteral("ZELTA"));
    EXPECT_EQ(EmpresaAtual(), 1);
}

TEST_F(ZeltaHelpers, RazaoSocialEmpresa_UpperCaseNameEmptyWhenUnknownAllForZeroOrLess) {
    EXPECT_EQ(RazaoSocialEmpresa(2), QStringLiteral("SERRA AZUL ALIMENTOS S/A"));
    EXPECT_EQ(RazaoSocialEmpresa(1), QStringLiteral("FRIGORÍFICO SERRA AZUL LTDA"));
    EXPECT_EQ(RazaoSocialEmpresa(99), QString());
    BibliotecaLibExit();  // no database at all: these must not ask it
    EXPECT_EQ(RazaoSocialEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RazaoSocialEmpresa(-1), QStringLiteral("<Todas>"));
}

TEST_F(ZeltaHelpers, RamoAtividadeEmpresa_EmptyWhenUnknown) {
    EXPECT_EQ(RamoAtividadeEmpresa(3), QStringLiteral("COMERCIO"));
    EXPECT_EQ(RamoAtividadeEmpresa(42), QString());
}

TEST_F(ZeltaHelpers, LogotipoEmpresa_NullWithoutLogoImageWithOne) {
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // Width and height differ, so swapped dimensions would show.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bmp;
    {
        // The inner scope destroys the buffer before bmp is bound as a parameter.
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "BMP");
    }
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = 1"),
            params({{QStringLiteral("l"), bmp}}));
    const QImage read = LogotipoEmpresa();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(4, 3));
    // With the library unbound the lookup cannot work, and the answer is a null image.
    BibliotecaLibExit();
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // never raises
}

TEST_F(ZeltaHelpers, TraduzMensagemErro_ServerTextOrTheMessageItself) {
    // For this error the number is cut off and the server's own sentence is shown; text without a
    // known error number comes back unchanged.
    EXPECT_EQ(TraduzMensagemErro(QStringLiteral("ORA-20005: Pedido bloqueado.")), QStringLiteral("Pedido bloqueado."));
    EXPECT_EQ(TraduzMensagemErro(QStringLiteral("Falha qualquer")), QStringLiteral("Falha qualquer"));
    EXPECT_EQ(TraduzMensagemErro(QString()), QString());
    // What the system said before the server's error stays in front of its translation.
    EXPECT_EQ(TraduzMensagemErro(QStringLiteral("Falha ao inserir a Remessa Formação Lote. Erro: ORA-00054: resource busy "
                                                "and acquire with NOWAIT specified or timeout expired")),
              QStringLiteral("Falha ao inserir a Remessa Formação Lote. Erro: Atenção! O registro está em uso por outro "
                             "usuário. Aguarde um instante e tente novamente."));
}

// A text longer than its column, as the server refuses it: the clerk reads
// which field, how long the text was and what the field holds.
TEST_F(ZeltaHelpers, TraduzMensagemErro_ATextLongerThanItsColumn) {
    // Keeps the server's message for use after the catch block. The refusal is provoked for real:
    // UF holds 2 characters and is sent 3, the two numbers the translation must repeat.
    QString servidor;
    try {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = :UF WHERE CODIGO_EMPRESA = 1"));
        q.paramByName(QStringLiteral("UF")).setAsString(QStringLiteral("MSX"));
        q.execSql();
    } catch (const db::DatabaseError& e) {
        servidor = e.message();
    }
    // Stops here if the update raised nothing, because servidor would then be empty and the
    // comparison below would mislead.
    ASSERT_TRUE(servidor.startsWith(QStringLiteral("ORA-12899"))) << servidor.toStdString();
    EXPECT_EQ(TraduzMensagemErro(servidor),
              QStringLiteral("Atenção! O texto informado para o campo UF (ZELTA_FIS.EMPRESA) tem 3 caracteres e o campo "
                             "comporta 2. Por favor, verifique!"));
    // Without a column name and lengths in the message, a general sentence is used.
    EXPECT_EQ(TraduzMensagemErro(QStringLiteral("ORA-12899: value too large for column")),
              QStringLiteral("Atenção! Um texto informado é maior do que o campo comporta. Por favor, verifique!"));
}

TEST_F(ZeltaHelpers, BuscaValor_FirstColumnOrNullAndExtraCondition) {
    // The extra condition narrows the key and does not replace it: company 2 is in GO, so adding
    // UF = 'SP' finds nothing, while company 3 is in SP and is found. No match gives a null value,
    // not an error.
    EXPECT_EQ(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                         QString(), 2).toString(),
              QStringLiteral("GO"));
    EXPECT_TRUE(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                           QStringLiteral("UF = 'SP'"), 2)
                    .isNull());
    EXPECT_EQ(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                         QStringLiteral("UF = 'SP'"), 3).toString(),
              QStringLiteral("SP"));
    EXPECT_TRUE(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                           QString(), 77)
                    .isNull());
}

TEST_F(ZeltaHelpers, BuscaValor_DateKeyIsBoundAsTextInTheClientDateFormat) {
    // Two rows a day apart, so the lookup has to tell the dates from each other to return 6.
    InsereClausulaIn(5, QDate(2024, 12, 25));
    InsereClausulaIn(6, QDate(2024, 12, 26));
    EXPECT_EQ(BuscaValor(QStringLiteral("ZELTA.CLAUSULA_IN"), QStringLiteral("CHAVE"), QStringLiteral("DATA"), QString(),
                         QDate(2024, 12, 26)).toInt(),
              6);
}

TEST_F(ZeltaHelpers, BuscaValor_RefusesATableNameThatIsNoName) {
    // Table and column names become part of the statement and cannot be bound as parameters, so
    // text that is not a plain name raises an error.
    EXPECT_THROW(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA; DROP TABLE X"), QStringLiteral("UF"),
                            QStringLiteral("CODIGO_EMPRESA"), QString(), 1),
                 Exception);
    EXPECT_THROW(BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("1=1 OR X"),
                            QString(), 1),
                 Exception);
}

TEST_F(ZeltaHelpers, BuscaRegistro_OneInOutParameterPerColumnWithTheColumnsText) {
    auto registro = BuscaRegistro(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO"),
                                  QStringLiteral("CODIGO_EMPRESA"), QString(), 3);
    ASSERT_NE(registro, nullptr);
    ASSERT_EQ(registro->count(), 3);
    EXPECT_EQ(registro->names(), QStringList({QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                              QStringLiteral("LOGOTIPO")}));
    // Values come back as text: the number 3 is "3", and the null logo is an empty text and not a
    // null value. When no row matches, the pointer itself is null.
    EXPECT_EQ((*registro)[0].value(), QVariant(QStringLiteral("3")));
    EXPECT_EQ((*registro)[0].direction(), db::ParamDirection::InOut);
    EXPECT_EQ((*registro)[1].value().toString(), QStringLiteral("Serra Azul Distribuidora Ltda"));
    EXPECT_EQ((*registro)[1].dataType(), db::FieldType::String);
    EXPECT_EQ((*registro)[2].value(), QVariant(QString()));
    EXPECT_EQ(BuscaRegistro(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                            QString(), 99),
              nullptr);
}

TEST_F(ZeltaHelpers, LeConfiguracao_ColumnOfTheOneRowOrNullWhenEmpty) {
    // The column name is accepted in lower case.
    EXPECT_EQ(LeConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt(), 1058);
    db.exec(QStringLiteral("DELETE FROM ZELTA.CONFIG_ZELTA"));
    EXPECT_TRUE(LeConfiguracao(QStringLiteral("codigo_pais_empresa")).isNull());
}

TEST_F(ZeltaHelpers, ProximoValorSequence_NextValuesAndItsOwnErrorText) {
    // Blanks around the name are trimmed, so both calls draw from the same sequence and give 1 and
    // then 2.
    EXPECT_EQ(ProximoValorSequence(QStringLiteral(" ZELTA.SQ_PREFERENCIA_USUARIO ")), 1.0);
    EXPECT_EQ(ProximoValorSequence(QStringLiteral("ZELTA.SQ_PREFERENCIA_USUARIO")), 2.0);
    // An unknown sequence and a name that is not valid at all give the same message, with the name
    // already trimmed.
    for (const QString& name : {QStringLiteral("  ZELTA.SQ_NAO_EXISTE "), QStringLiteral("SQ X")}) {
        try {
            ProximoValorSequence(name);
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Sequence ") + name.trimmed() + QStringLiteral(" não existe!"));
        }
    }
}

TEST_F(ZeltaHelpers, RecursoIntegracaoHabilitado_NeedsResourceAndApiWithAddress) {
    // Two integrations: the first has an address, the second has none, so the second stays
    // disabled although it has a resource.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) "
                           "VALUES (1, 'QuorvaneWebhooks Produção', 'https://hooks.example.invalid')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) "
                           "VALUES (2, 'PlugBoleto', NULL)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (ZELTA_MAT.SQ_INTEGRACAO_RECURSO.NEXTVAL, 1, 'Reclassificacao')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (ZELTA_MAT.SQ_INTEGRACAO_RECURSO.NEXTVAL, 2, 'Boletos')"));
    struct Case {
        const char* integracao;
        const char* recurso;
        bool habilitado;
    };
    // The integration is found by any part of its name and the resource by its whole name, both
    // ignoring case: "Webhooks" matches, "Reclass" does not. A lone % is an ordinary character
    // here; as a wildcard it would match the first integration and give true.
    const Case cases[] = {{"QuorvaneWebhooks", "Reclassificacao", true}, {"quorvanewebhooks", "RECLASSIFICACAO", true},
                          {"Webhooks", "Reclassificacao", true},         {"QuorvaneWebhooks", "Reclass", false},
                          {"PlugBoleto", "Boletos", false},               {"Outra", "Reclassificacao", false},
                          {"%", "Reclassificacao", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.integracao) + "/" + c.recurso);
        EXPECT_EQ(RecursoIntegracaoHabilitado(QString::fromUtf8(c.integracao), QString::fromUtf8(c.recurso)), c.habilitado);
    }
}

// --- Selection list ----------------------------------------------------------------------

struct ClausulaCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    QVariant value;
    const char* column;  // nullptr: refused
    // Its type also picks the comparison: date and time, double, or else text.
    QVariant stored;
};

// Joins the bound library with a case parameter, so each value type runs as a test of its own that
// starts with an empty selection list.
class InsereClausulaInTypes : public FrameTest, public ::testing::WithParamInterface<ClausulaCase> {};

TEST_P(InsereClausulaInTypes, ValueTypePicksTheColumnOrIsRefused) {
    const ClausulaCase& c = GetParam();
    // A refused value must raise the exact message and leave no row behind.
    if (!c.column) {
        try {
            InsereClausulaIn(7, c.value);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN")).toInt(), 0);
        return;
    }
    InsereClausulaIn(7, c.value);
    const QList<QVariantList> rows =
        db.rows(QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM ZELTA.CLAUSULA_IN"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 7);
    // Same order as in the SELECT, where CHAVE comes first, so columns[i] is found at rows[0][i +
    // 1].
    const QStringList columns{QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("CARACTER")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(columns[i].toStdString());
        if (columns[i] == QLatin1String(c.column)) {
            if (c.stored.metaType().id() == QMetaType::QDateTime)
                EXPECT_EQ(rows[0][i + 1].toDateTime(), c.stored.toDateTime());
            else if (c.stored.metaType().id() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(rows[0][i + 1].toDouble(), c.stored.toDouble());
            else
                EXPECT_EQ(rows[0][i + 1].toString(), c.stored.toString());
        } else {
            // Just one of the three columns is filled; the other two must be null.
            EXPECT_TRUE(rows[0][i + 1].isNull());
        }
    }
}

// Midnight, because a plain date is stored with no time of day.
const QDateTime kNatal(QDate(2024, 12, 25), QTime(0, 0));
const QDateTime kNatalTarde(QDate(2024, 12, 25), QTime(17, 45, 12));

// Acceptance goes by the exact type and not by the value: 16-bit and 32-bit signed numbers and
// bytes are stored, while a 5 held as a 64-bit or as a wider unsigned number is refused. Booleans,
// an empty variant and a null text are refused too.
INSTANTIATE_TEST_SUITE_P(
    Types, InsereClausulaInTypes,
    ::testing::Values(
        ClausulaCase{"SmallInt", QVariant::fromValue<short>(-12), "NUMERO", QVariant(-12.0)},
        ClausulaCase{"Integer", QVariant(123456), "NUMERO", QVariant(123456.0)},
        ClausulaCase{"Single", QVariant::fromValue<float>(2.5f), "NUMERO", QVariant(2.5)},
        ClausulaCase{"Double", QVariant(1234.56), "NUMERO", QVariant(1234.56)},
        ClausulaCase{"Currency", QVariant::fromValue(core::Money::parse(QStringLiteral("10,25"))), "NUMERO", QVariant(10.25)},
        ClausulaCase{"Byte", QVariant::fromValue<uchar>(200), "NUMERO", QVariant(200.0)},
        ClausulaCase{"Date", QVariant(QDate(2024, 12, 25)), "DATA", QVariant(kNatal)},
        ClausulaCase{"DateTime", QVariant(kNatalTarde), "DATA", QVariant(kNatalTarde)},
        ClausulaCase{"Text", QVariant(QStringLiteral("NF 1234/São Paulo")), "CARACTER", QVariant(QStringLiteral("NF 1234/São Paulo"))},
        ClausulaCase{"AnsiText", QVariant(QByteArray("ABC")), "CARACTER", QVariant(QStringLiteral("ABC"))},
        ClausulaCase{"Boolean", QVariant(true), nullptr, {}},
        ClausulaCase{"Int64", QVariant(qint64(5)), nullptr, {}},
        ClausulaCase{"Word", QVariant::fromValue<ushort>(5), nullptr, {}},
        ClausulaCase{"LongWord", QVariant(5u), nullptr, {}},
        ClausulaCase{"Empty", QVariant(), nullptr, {}},
        ClausulaCase{"NullText", QVariant(QMetaType::fromType<QString>()), nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows with key 2 show that the delete is limited to the key it is given.
TEST_F(ZeltaHelpers, LimpaClausulaIn_ClearsOnlyItsKey) {
    InsereClausulaIn(1, 10);
    InsereClausulaIn(1, 11);
    InsereClausulaIn(2, 20);
    LimpaClausulaIn(1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1")).toInt(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2")).toInt(), 1);
}

// --- Audit log -----------------------------------------------------------------------------

// ativa_log_auditoria of the configuration row.
constexpr int kNulo = -1;        // the column is null
// Negative, so it cannot be confused with the 0 and 1 that are written to the column.
constexpr int kSemLinha = -2;    // the configuration table is empty

struct AuditCase {
    const char* name;
    // A 0 turns the log on; 1, null and an empty table leave it off, as the cases below show.
    int ativaLogAuditoria;
    const char* user;
    bool switchOn;
    bool written;
};

// Not built on FrameTest, because each case opens its own database under the user name it names.
class GravaLogAuditoriaConditions : public ::testing::TestWithParam<AuditCase> {};

TEST_P(GravaLogAuditoriaConditions, WritesOnlyWhenConfiguredNotZeltaAndSwitchedOn) {
    const AuditCase& c = GetParam();
    db::oracompat::ConnectionOptions options;
    options.userName = QString::fromLatin1(c.user);
    options.userId = 7;
    TestDatabase base(options);
    // Started only after the options hold the case's user, since the audit row is expected to
    // carry that name.
    startLibrary(base.connection());
    if (c.ativaLogAuditoria == kSemLinha)
        base.exec(QStringLiteral("DELETE FROM ZELTA.CONFIG_ZELTA"));
    else if (c.ativaLogAuditoria == kNulo)
        base.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_LOG_AUDITORIA = NULL"));
    else
        base.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_LOG_AUDITORIA = :a"),
                  params({{QStringLiteral("a"), c.ativaLogAuditoria}}));
    // A global switch: both ways out of this test set it back to false, so it does not reach later
    // tests.
    AuditoriaLigada = c.switchOn;
    QString texto = QStringLiteral("Nota 1234 excluída");
    try {
        GravaLogAuditoria(texto, QStringLiteral("EXCLUIR"), QStringLiteral("F_Nota_Avulsa"));
    } catch (const db::DatabaseError& e) {
        // GTEST_SKIP returns at once, so the switch and the library are put back before it.
        AuditoriaLigada = false;
        stopLibrary();
        GTEST_SKIP() << "engine does not run the block's nested EXCEPTION handler yet: " << e.message().toStdString();
    }
    AuditoriaLigada = false;
    const QList<QVariantList> rows =
        base.rows(QStringLiteral("SELECT USUARIO, FORM, ACTION, OBSERVACAO, DATA FROM ZELTA.LOG_ZELTA"));
    // Called after the rows are copied and before the first assertion, since a failed ASSERT
    // returns and would leave the library running.
    stopLibrary();
    if (!c.written) {
        EXPECT_TRUE(rows.isEmpty());
        return;
    }
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QString::fromLatin1(c.user));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("F_Nota_Avulsa"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("EXCLUIR"));
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("Nota 1234 excluída"));
    // The caller passes no date, so the write itself has to fill it in.
    EXPECT_FALSE(rows[0][4].isNull());
}

// The first case meets every condition and each of the others breaks just one, so a failure points
// to the condition at fault.
INSTANTIATE_TEST_SUITE_P(
    Conditions, GravaLogAuditoriaConditions,
    ::testing::Values(AuditCase{"AllThreeHold", 0, "OPERADOR", true, true},
                      AuditCase{"ConfigurationOne", 1, "OPERADOR", true, false},
                      AuditCase{"ConfigurationNull", kNulo, "OPERADOR", true, false},
                      AuditCase{"ConfigurationEmpty", kSemLinha, "OPERADOR", true, false},
                      AuditCase{"UserZelta", 0, "ZELTA", true, false},
                      AuditCase{"SwitchOff", 0, "OPERADOR", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that audits halfway and then fails must leave nothing behind: the
// audit block's commit may not end the caller's transaction.
TEST(GravaLogAuditoriaInsideTransaction, FollowsTheCallersCommitOrRollback) {
    // The same work is done twice, and the only difference is whether the transaction is
    // committed.
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "committed" : "rolled back");
        db::oracompat::ConnectionOptions options;
        options.userName = QStringLiteral("OPERADOR");
        options.userId = 7;
        TestDatabase base(options);
        startLibrary(base.connection());
        base.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_LOG_AUDITORIA = 0"));
        AuditoriaLigada = true;
        {
            // The inner scope matters: without a commit, the destructor rolls the work back when
            // the block ends, before the rows are counted.
            db::Transaction unidade(*db::Database::find(DataBaseName()));
            db::Query q(DataBaseName());
            q.sql().add(QStringLiteral("INSERT INTO ZELTA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, "
                                       "PREFERENCIA) VALUES (901, USER, 'F_Nota_Avulsa', 'x')"));
            q.execSql();
            QString texto = QStringLiteral("Nota 4471 alterada");
            GravaLogAuditoria(texto, QStringLiteral("update"), QStringLiteral("F_Nota_Avulsa"));
            // In the pass without it, both the preference row and the audit row must vanish, so
            // each count is 0; with it, each is 1.
            if (confirma) unidade.commit();
        }
        AuditoriaLigada = false;
        // Read after the transaction has ended, so the counts show what really stayed.
        const int preferencias = base.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.PREFERENCIA_USUARIO WHERE "
                                                           "ID_PREFERENCIA_USUARIO = 901")).toInt();
        const int auditorias = base.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")).toInt();
        stopLibrary();
        EXPECT_EQ(preferencias, confirma ? 1 : 0);
        EXPECT_EQ(auditorias, confirma ? 1 : 0);
    }
}

// --- Preferences ---------------------------------------------------------------------------

class Preferences : public FrameTest {
protected:
    // Puts one check box directly in the group and the other inside a nested widget, so a search
    // limited to direct children would not find the second.
    void SetUp() override {
        FrameTest::SetUp();
        group = new QGroupBox(QStringLiteral("Opções"));
        group->setObjectName(QStringLiteral("GB_Opcoes"));
        auto* layout = new QVBoxLayout(group);
        a = new QCheckBox(QStringLiteral("A"), group);
        a->setObjectName(QStringLiteral("CB_Autorizadas"));
        auto* inner = new QWidget(group);
        inner->setObjectName(QStringLiteral("Panel_Interno"));
        b = new QCheckBox(QStringLiteral("B"), inner);
        b->setObjectName(QStringLiteral("CB_Canceladas"));
        layout->addWidget(a);
        layout->addWidget(inner);
    }
    void TearDown() override {
        // The group has no parent, so it is deleted here; its layout, the inner widget and both
        // check boxes go with it.
        delete group;
        FrameTest::TearDown();
    }
    // Saves, or skips the test when the engine cannot run the save block yet.
    bool save(const QString& janela) {
        // Only a database error counts as a reason to skip; any other exception still fails the
        // test.
        try {
            GravaPreferenciaUsuario(janela, group);
            return true;
        } catch (const db::DatabaseError& e) {
            skipReason = e.message();
            return false;
        }
    }

    QGroupBox* group = nullptr;
    QCheckBox* a = nullptr;
    QCheckBox* b = nullptr;
    // Filled by save. The skip itself is left to the test, because GTEST_SKIP returns only from
    // the function it stands in.
    QString skipReason;
};

// The boxes go through three states: on/off is saved, off/on is saved over it, then on/off is set
// by hand. Loading must give off/on, which neither the first save nor the boxes as they stand
// would produce, and the count of 1 shows that the second save reused the row.
TEST_F(Preferences, SavedStatesComeBackAtAnyDepthAndASecondSaveReplacesTheFirst) {
    a->setChecked(true);
    b->setChecked(false);
    if (!save(QStringLiteral("F_NotasFiscais")))
        GTEST_SKIP() << "engine does not run IF SQL%NOTFOUND blocks yet: " << skipReason.toStdString();
    a->setChecked(false);
    b->setChecked(true);
    ASSERT_TRUE(save(QStringLiteral("F_NotasFiscais")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.PREFERENCIA_USUARIO")).toInt(), 1);
    a->setChecked(true);
    b->setChecked(false);
    LePreferenciaUsuario(QStringLiteral("F_NotasFiscais"), group);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
}

TEST_F(Preferences, StoredAsIniTextPerCheckBoxForTheDatabaseUser) {
    a->setChecked(true);
    if (!save(QStringLiteral("F_Teste")))
        GTEST_SKIP() << "engine does not run IF SQL%NOTFOUND blocks yet: " << skipReason.toStdString();
    const QList<QVariantList> rows =
        db.rows(QStringLiteral("SELECT USERNAME, FORM, PREFERENCIA FROM ZELTA.PREFERENCIA_USUARIO"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("F_Teste"));
    const core::IniDocument ini(QString::fromLatin1(rows[0][2].toByteArray()));
    // Sections are named after the check boxes' object names, including the nested one; the group
    // itself gets no section.
    EXPECT_EQ(ini.readSections(), QStringList({QStringLiteral("CB_Autorizadas"), QStringLiteral("CB_Canceladas")}));
    EXPECT_EQ(ini.readString(QStringLiteral("CB_Autorizadas"), QStringLiteral("Checked")), QStringLiteral("True"));
    EXPECT_EQ(ini.readString(QStringLiteral("CB_Canceladas"), QStringLiteral("Checked")), QStringLiteral("False"));
}

TEST_F(Preferences, NeverSavedWindowKeepsTheCurrentStates) {
    a->setChecked(true);
    b->setChecked(false);
    // With no stored row there is nothing to apply, so the boxes keep what was set by hand.
    LePreferenciaUsuario(QStringLiteral("F_NuncaGravada"), group);
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
}

TEST_F(Preferences, ANonBooleanValueLeavesThatBoxAndTheNextIsStillRead) {
    // "talvez" is no boolean, so the first box stays checked as it was. The second goes from off
    // to on, which shows that reading went on after the bad value.
    db.exec(QStringLiteral("INSERT INTO ZELTA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) "
                           "VALUES (1, 'OPERADOR', 'F_Teste', :p)"),
            params({{QStringLiteral("p"),
                     QByteArray("[CB_Autorizadas]\r\nChecked=talvez\r\n[CB_Canceladas]\r\nChecked=True\r\n")}}));
    a->setChecked(true);
    b->setChecked(false);
    LePreferenciaUsuario(QStringLiteral("F_Teste"), group);
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
}

TEST_F(Preferences, OtherUsersPreferenceIsNotRead) {
    // The row has the same window name but another user. If the lookup ignored the user, the box
    // would end up unchecked.
    db.exec(QStringLiteral("INSERT INTO ZELTA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) "
                           "VALUES (1, 'SUPERVISOR', 'F_Teste', :p)"),
            params({{QStringLiteral("p"), QByteArray("[CB_Autorizadas]\r\nChecked=False\r\n")}}));
    a->setChecked(true);
    LePreferenciaUsuario(QStringLiteral("F_Teste"), group);
    EXPECT_TRUE(a->isChecked());
}

TEST_F(Preferences, ReadingLeavesTheIniFileInTheUsersOwnTemporaryFolder) {
    // No preference was saved for this window, and still the read leaves a file named after it.
    LePreferenciaUsuario(QStringLiteral("F_Rastro"), group);
    const QString pasta = PastaTemporaria();
    // The trailing slash is relied on by callers, who append a file name directly, as the next
    // check does.
    EXPECT_TRUE(pasta.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("F_Rastro.INI")));
    // Masks out the group and other permissions and expects none of them to be set; the owner's
    // own are not looked at.
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(Preferences, AWindowNameThatIsNoFileNameIsRefused) {
    // The window name becomes a file name, as F_Rastro.INI above, so an empty one or one with a
    // slash could point outside the folder and is refused.
    for (const QString& name : {QStringLiteral("../F_Teste"), QStringLiteral(""), QStringLiteral("a/b")})
        EXPECT_THROW(LePreferenciaUsuario(name, group), Exception) << name.toStdString();
}

// --- Queries and SQL text --------------------------------------------------------------

TEST(AtivaBlocosSQL, OffAndOnAgainRestoresTheTextColonsIncluded) {
    // PERIODO occurs twice, so both places must change, while CLIENTE between them stays as it is.
    const QString sql = QStringLiteral(
        "SELECT * FROM ZELTA_MAT.NOTA_SAIDA N\n"
        " WHERE N.CODIGO_EMPRESA = :EMPRESA\n"
        "/*PERIODO(I)*/ AND N.DATA_EMISSAO BETWEEN :INICIO AND :FIM /*PERIODO(F)*/\n"
        "/*CLIENTE(I)*/ AND N.CODIGO_CLIENTE = :CLIENTE /*CLIENTE(F)*/\n"
        "/*PERIODO(I)*/ AND N.DATA_SAIDA <= :FIM /*PERIODO(F)*/\n");
    // Switching off removes the comment end from the opening marker and the comment start from the
    // closing one, so the whole block becomes one comment; both markers now read (R). Colons
    // inside are doubled, so :FIM becomes ::FIM and no longer counts as a parameter.
    const QString off = AtivaBlocosSQL(sql, {QStringLiteral("PERIODO")}, false);
    EXPECT_EQ(off, QStringLiteral(
                       "SELECT * FROM ZELTA_MAT.NOTA_SAIDA N\n"
                       " WHERE N.CODIGO_EMPRESA = :EMPRESA\n"
                       "/*PERIODO(R) AND N.DATA_EMISSAO BETWEEN ::INICIO AND ::FIM PERIODO(R)*/\n"
                       "/*CLIENTE(I)*/ AND N.CODIGO_CLIENTE = :CLIENTE /*CLIENTE(F)*/\n"
                       "/*PERIODO(R) AND N.DATA_SAIDA <= ::FIM PERIODO(R)*/\n"));
    EXPECT_EQ(AtivaBlocosSQL(off, {QStringLiteral("PERIODO")}, true), sql);
    // Two blocks go off in one order and come back in the other: the order of the names does not
    // affect the text.
    EXPECT_EQ(AtivaBlocosSQL(AtivaBlocosSQL(sql, {QStringLiteral("CLIENTE"), QStringLiteral("PERIODO")}, false),
                             {QStringLiteral("PERIODO"), QStringLiteral("CLIENTE")}, true),
              sql);
}

TEST(AtivaBlocosSQL, BlocksAlreadyInTheWantedStateOrAbsentChangeNothing) {
    const QString sql = QStringLiteral("SELECT 1 FROM DUAL /*A(I)*/ WHERE 1 = :X /*A(F)*/");
    EXPECT_EQ(AtivaBlocosSQL(sql, {QStringLiteral("A")}, true), sql);
    EXPECT_EQ(AtivaBlocosSQL(sql, {QStringLiteral("B")}, false), sql);
    // The whole name has to match, so AB does not touch block A.
    EXPECT_EQ(AtivaBlocosSQL(sql, {QStringLiteral("AB")}, false), sql);
    // A closing marker before any opening one is no block.
    const QString reversed = QStringLiteral("SELECT 1 FROM DUAL /*A(F)*/ :X /*A(I)*/");
    EXPECT_EQ(AtivaBlocosSQL(reversed, {QStringLiteral("A")}, false), reversed);
}

TEST(AtivaBlocosSQL, AnInactiveBlocksParametersAreNotTheQuerys) {
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT * FROM ZELTA_FIS.EMPRESA WHERE 1 = 1"));
    q.sql().add(QStringLiteral("/*UF(I)*/ AND UF = :UF /*UF(F)*/"));
    EXPECT_EQ(q.params().names(), QStringList{QStringLiteral("UF")});
    // This form edits the query's own text, and its parameter list follows at once: UF disappears
    // while the block is off and returns when it is on again.
    AtivaBlocosSQL(q, {QStringLiteral("UF")}, false);
    EXPECT_EQ(q.paramCount(), 0);
    EXPECT_EQ(q.sql().lines(), QStringList({QStringLiteral("SELECT * FROM ZELTA_FIS.EMPRESA WHERE 1 = 1"),
                                            QStringLiteral("/*UF(R) AND UF = ::UF UF(R)*/")}));
    AtivaBlocosSQL(q, {QStringLiteral("UF")}, true);
    EXPECT_EQ(q.params().names(), QStringList{QStringLiteral("UF")});
}

TEST_F(ZeltaHelpers, AtivaBlocosSQL_InactiveBlockIsACommentTheServerSkips) {
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZELTA_FIS.EMPRESA WHERE 1 = 1"));
    q.sql().add(QStringLiteral("/*UF(I)*/ AND UF = :UF /*UF(F)*/"));
    q.sql().add(QStringLiteral("ORDER BY CODIGO_EMPRESA"));
    AtivaBlocosSQL(q, {QStringLiteral("UF")}, false);
    q.open();
    // The inactive condition is a comment to the server, so the three companies come back.
    EXPECT_EQ(q.recordCount(), 3);
    AtivaBlocosSQL(q, {QStringLiteral("UF")}, true);
    // The parameter exists again once the block is on, so it needs a value before the query is
    // opened.
    q.paramByName(QStringLiteral("UF")).setAsString(QStringLiteral("GO"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 2);
}

TEST(SqlText, SubstituiTextoAndTextoEmUmaLinha) {
    // The search goes from left to right, does not overlap and respects case: "aaaa" holds "aa"
    // twice and gives "bb". Replaced text is not searched again, so "." can become ".." without
    // end trouble, and an empty search text changes nothing.
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("bb"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("aXa"), QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("aXa"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("abc"), QString(), QStringLiteral("y")), QStringLiteral("abc"));
    EXPECT_EQ(SubstituiTexto(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral("..")), QStringLiteral("a..b..c"));
    // Lines are trimmed and joined with one blank. The empty third line still adds its own, which
    // is why two blanks stand before WHERE.
    EXPECT_EQ(TextoEmUmaLinha(QStringLiteral("  SELECT *\r\n   FROM DUAL  \n\n WHERE 1 = 1 \r")),
              QStringLiteral("SELECT * FROM DUAL  WHERE 1 = 1"));

    db::Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT * FROM T"));
    q.sql().add(QStringLiteral("/* Clausula WHERE */ /* Clausula WHERE */"));
    // The marker stands twice on one line, and both places are replaced.
    SubstituiTextoSQL(q, QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE X = 1"));
    EXPECT_EQ(q.sql().lines(), QStringList({QStringLiteral("SELECT * FROM T"), QStringLiteral("WHERE X = 1 WHERE X = 1")}));
}

TEST_F(ZeltaHelpers, AbreQueryOpensOnTheDatabaseByNameInAnyCase) {
    std::unique_ptr<db::Query> q;
    // The pointer comes in empty, and the call leaves an open query in it.
    AbreQuery(q, QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->active());
    EXPECT_EQ(q->recordCount(), 3);
}

TEST_F(ZeltaHelpers, ReabreMantendoPosicaoReturnsToTheSameRow) {
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT CODIGO_EMPRESA, UF FROM ZELTA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    // Names the field by which the row is found again after the query is reopened.
    q.setKeyFields(QStringLiteral("CODIGO_EMPRESA"));
    q.open();
    q.next();
    q.next();
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    // The row was third and is second once company 1 is gone, so going back by position would miss
    // it; the key finds company 3.
    ReabreMantendoPosicao(q);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 3);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(ZeltaHelpers, FechaQuerysClosesTheOpenOnes) {
    db::Query a(QStringLiteral("Data_Base")), b(QStringLiteral("Data_Base"));
    a.sql().add(QStringLiteral("SELECT 1 X FROM DUAL"));
    a.open();
    // A query that was never opened and a null pointer are both accepted in the list.
    FechaQuerys({&a, &b, nullptr});
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
}

TEST_F(ZeltaHelpers, RegistroAlteradoSeesChangedFieldsOnly) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT CODIGO_EMPRESA, UF, LOGOTIPO FROM ZELTA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    // With cached updates the edits stay in the query, and each one is cancelled, so the table is
    // not changed.
    q.setCachedUpdates(true);
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing
    q.edit();
    q.fieldByName("UF").setAsString(QStringLiteral("MT"));  // the value it had
    // Editing alone does not count, nor does assigning the value the field already had; the
    // contents are compared.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("UF").setAsString(QStringLiteral("MS"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
    q.edit();
    // A binary field that was null counts as changed too.
    q.fieldByName("LOGOTIPO").setAsBytes(QByteArray("BM"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
    q.append();
    // A new row with nothing filled in is not a change; the first value entered makes it one.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.fieldByName("CODIGO_EMPRESA").setAsInteger(9);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
}

} // namespace
} // namespace zelta::test
