// The customer registry check that billing runs before it bills a load: what
// the registry answers for each customer of load 5150 (through the manager
// service double), what the dialog lists and records, and whether billing
// goes on to its confirmation, refuses the load or asks to release it.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_ExpedicaoLogin.h"
#include "billing/U_FaturamentoConsultaClienteSefaz.h"

#include "frame/U_Login_Confirmacao.h"
#include "invoices/U_SEFAZ.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QMap>
#include <QTextBlock>
#include <QScopeGuard>
#include <QTextEdit>
#include <functional>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

const QString kConfirma = QStringLiteral("Confirma a geração do Faturamento ?");
const QString kPergunta =
    QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Faturar?");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Liberar Romaneio");

const char* const kCnpjBomPreco = "03.456.789/0001-88";     // 2001, order 8150
const char* const kCnpjCarnesNobres = "71.239.845/0001-82"; // 2003, order 8151

// A registry reply with one registration in situation `cSit`.
QString habilitacao(const char* cSit) {
    return QStringLiteral("<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
                          "ocorrência</xMotivo><infCad><IE>283456712</IE><CNPJ>0</CNPJ><UF>MS</UF><cSit>%1</cSit>"
                          "<xNome>CLIENTE</xNome><ender><xLgr>RUA</xLgr><nro>1</nro><xBairro>CENTRO</xBairro>"
                          "<xMun>CAMPO GRANDE</xMun><CEP>79002333</CEP></ender></infCad></infCons></retConsCad>")
        .arg(QString::fromLatin1(cSit));
}
const QString kHabilitado = habilitacao("1");
const QString kSuspenso = habilitacao("0");
const QString kNaoContribuinte = QStringLiteral(
    "<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat><xMotivo>Rejeição: CNPJ da consulta não cadastrado como "
    "contribuinte na UF</xMotivo></infCons></retConsCad>");
const QString kErroManager = QStringLiteral("EXCEPTION|EspdManNFeException|Certificado digital vencido");

// The billing story of the demo with the registry's answers coming from a
// manager service double: per CNPJ what `respostas` holds.
class ConsultaClienteSefazDemo : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"20_cobranca_caixa.sql", "23_faturamento_carga.sql"});
        parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 0}});
        RegistraConsultaCadastroSefazNotaAvulsa();
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("P"), service.port()}}));
        service.on(QStringLiteral("nfe"), QStringLiteral("conscad"), [this](const FakeManagerService::Call& c) {
            const QString cnpj = c.param(QStringLiteral("CNPJConsCad"));
            consultados << cnpj;
            return respostas.value(cnpj, kHabilitado);
        });
    }
    void TearDown() override {
        RegistraConsultaCadastroSefaz(nullptr);
        FaturamentoTest::TearDown();
    }

    // The check dialog comes next: its lines are kept and the clerk closes it.
    void esperaConsulta(std::function<void(TF_FaturamentoConsultaClienteSefaz&)> naConsulta = {}) {
        runner.expectForm<TF_FaturamentoConsultaClienteSefaz>([this, naConsulta](TF_FaturamentoConsultaClienteSefaz& d) {
            linhas = linhasDe(d);
            cores = coresDe(d);
            if (naConsulta) naConsulta(d);
            click(d, QStringLiteral("B_Sair"));
        });
    }
    // Ticks the load and presses "&Faturar".
    void fatura(int romaneio = 5150) {
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        marca(romaneio);
        click(f, QStringLiteral("b_faturar"));
    }

    static QStringList linhasDe(TF_FaturamentoConsultaClienteSefaz& d) {
        return d.redtResultado->toPlainText().split(u'\n');
    }
    // The colour of each result line: k black, g green, r red.
    static QString coresDe(TF_FaturamentoConsultaClienteSefaz& d) {
        QString r;
        for (QTextBlock b = d.redtResultado->document()->begin(); b.isValid(); b = b.next()) {
            const QColor c = b.begin().fragment().charFormat().foreground().color();
            r += c == QColor(Qt::black) ? u'k' : c == QColor(Qt::red) ? u'r' : c.green() > 0 ? u'g' : u'?';
        }
        return r;
    }

    // "order:own letter/consignee letter" of the load's orders.
    QString situacoes() {
        QStringList r;
        for (const QVariantList& l : db.rows(QStringLiteral(
                 "SELECT SEQUENCIAL_PEDIDO, NVL(SITUACAO_SEFAZ_FATURAMENTO, '-'), NVL(SITUACAO_SEFAZ_REMESSA, '-') "
                 "  FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IN (5150, 5153) ORDER BY SEQUENCIAL_PEDIDO")))
            r << l.value(0).toString() + u':' + l.value(1).toString() + u'/' + l.value(2).toString();
        return r.join(u' ');
    }
    int conta(const char* sql) { return db.value(QString::fromUtf8(sql)).toInt(); }

    void permiteLiberar(const char* usuario) {
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE USERNAME = :U"),
                params({{QStringLiteral("U"), QString::fromLatin1(usuario)}}));
    }
    // The manager service of company 10 is down.
    void managerFora() {
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = 1 WHERE CODIGO_EMPRESA = 10"));
    }

    FakeManagerService service{{QStringLiteral("27.415.863/0001-86"), QStringLiteral("Pantanal"), QStringLiteral("edoc"),
                                QStringLiteral("demo")}};
    QMap<QString, QString> respostas;
    QStringList consultados;
    QStringList linhas;
    QString cores;
};

// Load 5150 with its two orders in a category whose customers are checked,
// and no reply of the registry kept from before.
class ConsultaClienteSefaz : public ConsultaClienteSefazDemo {
protected:
    void SetUp() override {
        ConsultaClienteSefazDemo::SetUp();
        db.exec(QStringLiteral("DELETE FROM ZELTA.CACHE_CADASTRO"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                               "CONSULTA_SIT_CLIENTE_SEFAZ, GERAR_NOTA_REMESSA) VALUES (1090, 'Venda consultada', 1, 1, 0)"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1090 WHERE SEQUENCIAL_ROMANEIO = 5150"));
    }
};

const QString kMoldura = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kCabecalho = QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");

QString linha(int pedido, int cliente, const char* fantasia, const char* resto) {
    return QStringLiteral("|%1|%2-%3|%4")
        .arg(pedido, 8)
        .arg(cliente, 8)
        .arg(QString::fromUtf8(fantasia).leftJustified(22, u' ', true), QString::fromUtf8(resto));
}

enum class Faturamento { Segue, Recusa, Pergunta };

struct Caso {
    const char* nome;
    std::vector<const char*> preparo;
    QMap<QString, QString> respostas;
    std::vector<QString> linhas;    // between the header and the closing frame
    const char* cores;              // colours of those lines
    const char* situacoes;
    Faturamento faturamento;
    const char* bloqueados = "";    // the customer codes of the refusal
    int ocorrencias = 0;
    int bloqueios = 0;
    int consultas = 0;
};

class ConsultaClienteSefazCaso : public ConsultaClienteSefaz, public ::testing::WithParamInterface<Caso> {};

TEST_P(ConsultaClienteSefazCaso, ListsRecordsAndDecidesTheBilling) {
    const Caso& c = GetParam();
    for (const char* sql : c.preparo) db.exec(QString::fromUtf8(sql));
    respostas = c.respostas;
    switch (c.faturamento) {
    case Faturamento::Segue:
        dialogs.expect(kConfirma, ui::mrNo).type(ui::mtInformation);
        break;
    case Faturamento::Recusa:
        dialogs.expect(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (5150) possui Cliente(s) Bloqueado(s). \r") +
                       QString::fromLatin1(c.bloqueados))
            .type(ui::mtError);
        break;
    case Faturamento::Pergunta:
        dialogs.expect(kPergunta, ui::mrNo).type(ui::mtConfirmation);
        break;
    }
    esperaConsulta();
    fatura();
    dialogs.verify();
    runner.verify();

    QStringList esperadas{kMoldura, kCabecalho, kMoldura};
    for (const QString& l : c.linhas) esperadas << l;
    esperadas << kMoldura;
    EXPECT_EQ(linhas, esperadas);
    EXPECT_EQ(cores, QStringLiteral("kkk") + QString::fromLatin1(c.cores) + u'k');
    EXPECT_EQ(situacoes(), QString::fromLatin1(c.situacoes));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE WHERE TIPO_CONSULTA = 'Z'"), c.ocorrencias);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO = 'B' AND TIPO_MOTIVO = 7 "
                    "   AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'"),
              c.bloqueios);
    EXPECT_EQ(consultados.size(), c.consultas);
    // Whatever the check found, nothing was billed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150"), 0);
}

#define Q(s) QStringLiteral(s)
INSTANTIATE_TEST_SUITE_P(
    Respostas, ConsultaClienteSefazCaso,
    ::testing::Values(
        Caso{"AmbosHabilitados", {}, {}, 
             {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NÃO    |"),
              linha(8151, 2003, "Carnes Nobres", " HABILITADO      |     NÃO    |")},
             "gg", "8150:H/- 8151:H/-", Faturamento::Segue, "", 2, 0, 2},
        Caso{"InativoNaSefazBloqueiaERecusa", {}, {{Q("03.456.789/0001-88"), kSuspenso}},
             {linha(8150, 2001, "Bom Preço Centro", " BLOQUEADO       |     SIM    |"),
              linha(8151, 2003, "Carnes Nobres", " HABILITADO      |     NÃO    |")},
             "rg", "8150:B/- 8151:H/-", Faturamento::Recusa, "2001", 2, 1, 2},
        Caso{"DoisInativosListamOsDoisCodigos", {},
             {{Q("03.456.789/0001-88"), kSuspenso}, {Q("71.239.845/0001-82"), kSuspenso}},
             {linha(8150, 2001, "Bom Preço Centro", " BLOQUEADO       |     SIM    |"),
              linha(8151, 2003, "Carnes Nobres", " BLOQUEADO       |     SIM    |")},
             "rr", "8150:B/- 8151:B/-", Faturamento::Recusa, "2001\r2003", 2, 2, 2},
        Caso{"NaoContribuinteIsento", {}, {{Q("71.239.845/0001-82"), kNaoContribuinte}},
             {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NÃO    |"),
              linha(8151, 2003, "Carnes Nobres", " ISENTO          |     NÃO    |")},
             "gg", "8150:H/- 8151:H/-", Faturamento::Segue, "", 2, 0, 2},
        Caso{"ErroDoManagerNaoConsultadoPergunta", {}, {{Q("03.456.789/0001-88"), kErroManager}},
             {linha(8150, 2001, "Bom Preço Centro", " NAO CONSULTADO  |     NÃO    |"),
              linha(8151, 2003, "Carnes Nobres", " HABILITADO      |     NÃO    |")},
             "kg", "8150:N/- 8151:H/-", Faturamento::Pergunta, "", 2, 0, 2},
        Caso{"ClienteJaBloqueadoNaoEConsultado",
             {"INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, TIPO) "
              "VALUES (901, 2003, SYSDATE - 2, 'Títulos em atraso', 'B')",
              "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, TIPO) "
              "VALUES (900, 2001, SYSDATE - 2, 'Títulos em atraso', 'B')",
              "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, TIPO) "
              "VALUES (902, 2001, SYSDATE - 1, 'Títulos pagos', 'L')"},
             {},
             {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NÃO    |"),
              linha(8151, 2003, "Carnes Nobres", " NAO CONSULTADO  |     SIM    |")},
             "gr", "8150:H/- 8151:-/-", Faturamento::Recusa, "2003", 1, 0, 1},
        Caso{"PessoaFisicaNaoEConsultada",
             {"UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 2003"},
             {{Q("71.239.845/0001-82"), kSuspenso}},
             {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NÃO    |"),
              linha(8151, 2003, "Carnes Nobres", " HABILITADO      |     NAO    |")},
             "gg", "8150:H/- 8151:H/-", Faturamento::Segue, "", 1, 0, 1},
        Caso{"ConsignatarioConsultadoNaSuaColuna",
             {"UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1090",
              "UPDATE ZELTA_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 2004 WHERE SEQUENCIAL_PEDIDO = 8150"},
             {{Q("52.381.649/0001-01"), kSuspenso}},
             {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NÃO    |"),
              linha(8150, 2004, "Churrascaria Pantaneira", " BLOQUEADO       |     SIM    |"),
              linha(8151, 2003, "Carnes Nobres", " HABILITADO      |     NÃO    |")},
             "grg", "8150:H/B 8151:H/-", Faturamento::Recusa, "2004", 3, 1, 3},
        Caso{"CargaFilhaTambemEConsultada",
             {"INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, SEQUENCIAL_ROMANEIO_MESTRE) "
              "VALUES (5153, 10, SYSDATE, 'A', 5150)",
              "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, "
              "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8153, 10, 31053, 5153, 'L', 2004, 1090)"},
             {{Q("52.381.649/0001-01"), kSuspenso}},
             {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NÃO    |"),
              linha(8151, 2003, "Carnes Nobres", " HABILITADO      |     NÃO    |"),
              linha(8153, 2004, "Churrascaria Pantaneira", " BLOQUEADO       |     SIM    |")},
             "ggr", "8150:H/- 8151:H/- 8153:B/-", Faturamento::Recusa, "2004", 3, 1, 3}),
    [](const auto& info) { return std::string(info.param.nome); });
#undef Q

TEST_F(ConsultaClienteSefaz, CategoriesThatDoNotAskShowNoDialogAndBillingGoesOn) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0 "
                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1090"));
    dialogs.expect(kConfirma, ui::mrNo).type(ui::mtInformation);
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5150);
    click(f, QStringLiteral("b_faturar"));
    dialogs.verify();
    EXPECT_TRUE(runner.shown().isEmpty());
    EXPECT_TRUE(consultados.isEmpty());
}

TEST_F(ConsultaClienteSefaz, OrdersWithoutACustomerToCheckSaySoAndWriteNothing) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 9999 WHERE SEQUENCIAL_ROMANEIO = 5150"));
    dialogs.expect(kConfirma, ui::mrNo);
    esperaConsulta();
    fatura();
    EXPECT_EQ(linhas, QStringList{QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR")});
    EXPECT_TRUE(consultados.isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE"), 0);
    EXPECT_EQ(situacoes(), QStringLiteral("8150:-/- 8151:-/-"));
}

TEST_F(ConsultaClienteSefaz, AnOccurrenceKeepsTheReplyUnderTheCnpjAndDay) {
    dialogs.expect(kConfirma, ui::mrNo);
    esperaConsulta();
    fatura();
    const QVariantList o = db.rows(QStringLiteral(
        "SELECT HISTORICO, NOME_ARQUIVO, ARQUIVO, USUARIO FROM ZELTA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 2003")).value(0);
    EXPECT_EQ(o.value(0).toString(), QStringLiteral("Consulta Automática Sefaz"));
    EXPECT_EQ(o.value(1).toString(),
              QString::fromLatin1(kCnpjCarnesNobres) + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                  QStringLiteral(".xml"));
    EXPECT_EQ(o.value(2).toString(), kHabilitado);
    EXPECT_EQ(o.value(3).toString(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(consultados, (QStringList{QString::fromLatin1(kCnpjBomPreco), QString::fromLatin1(kCnpjCarnesNobres)}));
}

// The release of a load whose customers the registry could not be asked
// about (the manager service is down): the clerk's answer, the release right
// and the login decide.
struct Liberacao {
    const char* nome;
    int resposta;                   // to the release question
    const char* direitoDe;          // who holds the release right ("" nobody)
    const char* usuario;            // typed in the login ("" no login shown)
    const char* senha;
    bool fatura;                    // billing goes on to its confirmation
    const char* aviso;              // a refusal's message
};

class ConsultaClienteSefazLiberacao : public ConsultaClienteSefaz, public ::testing::WithParamInterface<Liberacao> {};

TEST_P(ConsultaClienteSefazLiberacao, ReleasesOnlyWithTheRightAndAValidLogin) {
    const Liberacao& c = GetParam();
    managerFora();
    CredenciaisEmbutidas().GravaSenha(QStringLiteral("OPERADOR"), QStringLiteral("Operador-1"), 1000);
    CredenciaisEmbutidas().GravaSenha(QStringLiteral("SUPERVISOR"), QStringLiteral("Supervisor-1"), 1000);
    if (*c.direitoDe) permiteLiberar(c.direitoDe);
    dialogs.expect(kPergunta, c.resposta).type(ui::mtConfirmation);
    esperaConsulta();
    const QString usuario = QString::fromLatin1(c.usuario);
    if (!usuario.isEmpty()) {
        runner.expectForm<TF_ExpedicaoLogin>([&](TF_ExpedicaoLogin& l) {
            EXPECT_EQ(l.Usuario->text(), QStringLiteral("OPERADOR"));
            typeInto(l, QStringLiteral("Usuario"), usuario.toLower());
            typeInto(l, QStringLiteral("Senha"), QString::fromLatin1(c.senha));
            click(l, QStringLiteral("B_OK"));
        });
    }
    if (c.aviso) dialogs.expect(QString::fromUtf8(c.aviso));
    if (c.fatura) dialogs.expect(kConfirma, ui::mrNo);
    fatura();
    dialogs.verify();
    runner.verify();
    EXPECT_EQ(linhas.value(3), linha(8150, 2001, "Bom Preço Centro", " NAO CONSULTADO  |     NÃO    |"));
    EXPECT_EQ(cores, QStringLiteral("kkkkkk"));
    EXPECT_EQ(situacoes(), QStringLiteral("8150:N/- 8151:N/-"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE WHERE HISTORICO = 'Não foi possível efetuar a consulta "
                    "na Sefaz no momento da Expedição por problemas com conexão na Internet.' AND ARQUIVO IS NULL"),
              2);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaClienteSefazLiberacao,
    ::testing::Values(
        Liberacao{"ClerkDeclines", ui::mrNo, "OPERADOR", "", "", false, nullptr},
        Liberacao{"UserWithoutTheRight", ui::mrYes, "SUPERVISOR", "", "", false, "Usuário sem permissão para Liberar Romaneio"},
        Liberacao{"RightAndPassword", ui::mrYes, "OPERADOR", "OPERADOR", "Operador-1", true, nullptr},
        Liberacao{"WrongPassword", ui::mrYes, "OPERADOR", "OPERADOR", "operador-1", false, "Senha e usuário não combinam !"},
        Liberacao{"ConfirmerWithoutTheRight", ui::mrYes, "OPERADOR", "SUPERVISOR", "Supervisor-1", false,
                  "Usuário sem permissão para Liberar Romaneio"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ConsultaClienteSefaz, LeavingAFilledPasswordConfirmsAndEscapeCancels) {
    CredenciaisEmbutidas().GravaSenha(QStringLiteral("OPERADOR"), QStringLiteral("Operador-1"), 1000);
    TF_ExpedicaoLogin login;
    runner.expectForm<TF_ExpedicaoLogin>([](TF_ExpedicaoLogin& l) {
        EXPECT_EQ(focusedName(), QStringLiteral("Senha"));
        typeInto(l, QStringLiteral("Senha"), QStringLiteral("Operador-1"));
        l.Usuario->setFocus();
    });
    EXPECT_EQ(login.showModal(), ui::mrOk);
    EXPECT_TRUE(login.Conectou);
    EXPECT_EQ(login.Current_User, QStringLiteral("OPERADOR"));
    EXPECT_EQ(login.Codigo_User, 1);

    TF_ExpedicaoLogin outro;
    runner.expectForm<TF_ExpedicaoLogin>([](TF_ExpedicaoLogin& l) {
        typeInto(l, QStringLiteral("Senha"), QStringLiteral("Operador-1"));
        pressKey(*l.Senha, Qt::Key_Escape);
    });
    EXPECT_EQ(outro.showModal(), ui::mrCancel);
    EXPECT_FALSE(outro.Conectou);
}

// The billing and the shipping checks of one load: a child load, a consignee
// of a category silent on consignment notes, a load shipped from two places
// and a natural person, each of which one twin checks and the other does not.
struct Gemeo {
    const char* nome;
    std::function<TF_FaturamentoConsultaClienteSefaz*()> cria;
    std::vector<QString> linhas;
    const char* situacoes; // order: billing letter / shipping letter / consignee letter
    int consultas;
};

class ConsultaClienteSefazGemeos : public ConsultaClienteSefaz, public ::testing::WithParamInterface<Gemeo> {};

TEST_P(ConsultaClienteSefazGemeos, EachTwinChecksItsOwnOrdersAndColumn) {
    const Gemeo& c = GetParam();
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
             "CONSULTA_SIT_CLIENTE_SEFAZ, GERAR_NOTA_REMESSA) VALUES (1091, 'Venda com entrega a terceiro', 1, 1, NULL)",
             "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1091, CODIGO_CLIENTE_REMESSA = 2004, "
             "LOCAL_EXPEDICAO = 'L' WHERE SEQUENCIAL_PEDIDO = 8150",
             "UPDATE ZELTA_VEN.PEDIDO SET LOCAL_EXPEDICAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8151",
             "UPDATE ZELTA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'M' WHERE SEQUENCIAL_ROMANEIO = 5150",
             "UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 2001",
             "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
             "SEQUENCIAL_ROMANEIO_MESTRE) VALUES (5153, 10, SYSDATE, 'A', 5150)",
             "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, "
             "SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8153, 10, 31053, 5153, 'L', 2003, 1090)"})
        db.exec(QString::fromUtf8(sql));
    respostas[QStringLiteral("71.239.845/0001-82")] = kSuspenso;
    TF_FaturamentoConsultaClienteSefaz* consulta = c.cria();
    const auto libera = qScopeGuard([consulta] { consulta->free(); });
    esperaConsulta([&c](TF_FaturamentoConsultaClienteSefaz& d) {
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("consulta_cliente_%1.png").arg(QString::fromLatin1(c.nome).toLower())));
    });
    consulta->gerenciaConsultaClienteSefaz(5150);
    runner.verify();
    std::vector<QString> esperadas{kMoldura, kCabecalho, kMoldura};
    esperadas.insert(esperadas.end(), c.linhas.begin(), c.linhas.end());
    esperadas.push_back(kMoldura);
    EXPECT_EQ(linhas, QStringList(esperadas.begin(), esperadas.end()));
    QStringList situacoes;
    for (const QVariantList& l : db.rows(QStringLiteral(
             "SELECT SEQUENCIAL_PEDIDO, NVL(SITUACAO_SEFAZ_FATURAMENTO, '-'), NVL(SITUACAO_SEFAZ_EXPEDICAO, '-'), "
             "       NVL(SITUACAO_SEFAZ_REMESSA, '-') "
             "  FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IN (5150, 5153) ORDER BY SEQUENCIAL_PEDIDO")))
        situacoes << l.value(0).toString() + u':' + l.value(1).toString() + u'/' + l.value(2).toString() + u'/' +
                         l.value(3).toString();
    EXPECT_EQ(situacoes.join(u' '), QString::fromLatin1(c.situacoes));
    EXPECT_EQ(consultados.size(), c.consultas);
}

INSTANTIATE_TEST_SUITE_P(
    Diferencas, ConsultaClienteSefazGemeos,
    ::testing::Values(
        Gemeo{"Faturamento", [] { return new TF_FaturamentoConsultaClienteSefaz(nullptr); },
              {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NAO    |"),
               linha(8150, 2004, "Churrascaria Pantaneira", " HABILITADO      |     NÃO    |"),
               linha(8151, 2003, "Carnes Nobres", " BLOQUEADO       |     SIM    |"),
               linha(8153, 2003, "Carnes Nobres", " NAO CONSULTADO  |     SIM    |")},
              "8150:H/-/H 8151:B/-/- 8153:-/-/-", 2},
        Gemeo{"Expedicao", [] { return new TF_ExpedicaoNovoConsultaClienteSefaz(nullptr); },
              {linha(8150, 2001, "Bom Preço Centro", " HABILITADO      |     NÃO    |")},
              "8150:-/H/- 8151:-/-/- 8153:-/-/-", 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// The demo's load 5102 is checked over the registry's replies of the day: the
// customer and the consignee of its order, both enabled; billing goes on to
// the load's freight, which is still to be closed.
TEST_F(ConsultaClienteSefazDemo, DemoLoadShowsItsCustomersEnabled) {
    esperaConsulta([](TF_FaturamentoConsultaClienteSefaz& d) {
        EXPECT_EQ(d.lblConsultandoRomaneio->text(), QStringLiteral("Consultando o Romaneio... 5102"));
        EXPECT_EQ(d.barraProgressoConsulta->value(), 2);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("consulta_cliente_sefaz.png")));
    });
    dialogs.expect(QStringLiteral("ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
                                  "faturamento do Romaneio: 5102"));
    fatura(5102);
    dialogs.verify();
    EXPECT_EQ(linhas, (QStringList{kMoldura, kCabecalho, kMoldura,
                                   linha(8103, 2003, "Carnes Nobres", " HABILITADO      |     NÃO    |"),
                                   linha(8103, 2004, "Churrascaria Pantaneira", " HABILITADO      |     NÃO    |"), kMoldura}));
    EXPECT_EQ(cores, QStringLiteral("kkkggk"));
    EXPECT_TRUE(consultados.isEmpty()) << "the day's replies are kept";
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_SEFAZ_FATURAMENTO || SITUACAO_SEFAZ_REMESSA FROM ZELTA_VEN.PEDIDO "
                                      " WHERE SEQUENCIAL_PEDIDO = 8103")).toString(),
              QStringLiteral("HH"));
}

} // namespace
} // namespace zelta::test
