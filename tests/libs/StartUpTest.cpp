#include "tests/libs/Libraries.h"
#include "tests/support/TestDatabase.h"

#include <QHash>
#include <QProcess>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

namespace zelta::test {
namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();

// What each folder's part installs, in its order (the folders' ServicosPasta.cpp).
const QHash<QString, QStringList>& partes() {
    static const QHash<QString, QStringList> p{
        {QStringLiteral("edoc"),
         {QStringLiteral("gerenciadores de documentos fiscais"),
          QStringLiteral("clientes do monitoramento de viagens dos gerenciadores")}},
        {QStringLiteral("billing"),
         {QStringLiteral("janelas Multi CTe e monitoramento de viagens do faturamento"),
          QStringLiteral("impressão pelas notas faturadas para quem chama um leiaute pelo nome")}},
        {QStringLiteral("integration"), {QStringLiteral("checkout de cartão dos pedidos")}},
        {QStringLiteral("receivables"),
         {QStringLiteral("cliente da API de boletos"), QStringLiteral("duplicatas dos clientes no gerenciador"),
          QStringLiteral("impressão dos boletos pré-impressos para quem chama um leiaute pelo nome")}},
        {QStringLiteral("incoming"), {QStringLiteral("importação dos CT-e do Multi CTe como notas de entrada")}},
        {QStringLiteral("shipping"),
         {QStringLiteral("janelas do romaneio no faturamento"), QStringLiteral("transferência da expedição entre pedidos"),
          QStringLiteral("consulta de cadastro dos clientes do romaneio")}},
        {QStringLiteral("invoices"),
         {QStringLiteral("consulta de cadastro de contribuintes"), QStringLiteral("editor de observações do gerenciador"),
          QStringLiteral("certificados e guias no gerenciador"), QStringLiteral("detalhe das notas fiscais manuais"),
          QStringLiteral("notas da distribuição manual do faturamento"),
          QStringLiteral("impressão dos certificados e guias da nota avulsa para quem chama um leiaute pelo nome"),
          QStringLiteral("impressão das notas avulsas pela janela de notas manuais para quem chama um leiaute pelo nome")}},
        {QStringLiteral("certificates"),
         {QStringLiteral("impressão pela janela de certificados para quem chama um leiaute pelo nome")}},
        {QStringLiteral("fiscalnotes"),
         {QStringLiteral("detalhe da nota fiscal de saída"), QStringLiteral("eventos fiscais da NF-e"),
          QStringLiteral("cartas de correção da NF-e")}},
    };
    return p;
}

QStringList juntas(const QStringList& proprios, const QStringList& pastas) {
    QStringList r = proprios;
    for (const QString& pasta : pastas) r << partes().value(pasta);
    return r;
}

// What each library's start-up registers, in its order: its block's own, then
// the parts of the folders it carries, in the order it links them.
QStringList registrosEsperados(const BuiltLibrary& library) {
    const QLatin1String nome(library.name);
    if (nome == QLatin1String("faturex"))
        return juntas({QStringLiteral("edição de pedido na expedição do faturamento"),
                       QStringLiteral("geração de NF-e na impressão das notas faturadas"),
                       QStringLiteral("DANFE da consulta do faturamento pelo componente de NF-e"),
                       QStringLiteral("conferência das NF-e do faturamento no leiaute da SEFAZ")},
                      {QStringLiteral("edoc"), QStringLiteral("billing"), QStringLiteral("integration"),
                       QStringLiteral("receivables"), QStringLiteral("incoming"), QStringLiteral("shipping"),
                       QStringLiteral("invoices"), QStringLiteral("certificates")});
    if (nome == QLatin1String("entrex"))
        return juntas({}, {QStringLiteral("edoc"), QStringLiteral("integration"), QStringLiteral("receivables"),
                           QStringLiteral("incoming"), QStringLiteral("certificates"), QStringLiteral("billing"),
                           QStringLiteral("shipping"), QStringLiteral("invoices")});
    return juntas({}, {QStringLiteral("edoc"), QStringLiteral("fiscalnotes"), QStringLiteral("integration"),
                       QStringLiteral("receivables"), QStringLiteral("certificates"), QStringLiteral("billing"),
                       QStringLiteral("shipping"), QStringLiteral("invoices")});
}

// A routine of each subsystem folder the libraries carry: present in the
// library's symbol table only when the folder was linked in.
const QStringList kRotinasDosSubsistemas = {
    QStringLiteral("zelta::RegistraTF_eDoc()"),            // edoc/
    QStringLiteral("zelta::TqsRegistroBancos::Padrao()"),  // bankslip/
};

// A built library loaded as the host loads it. The frame's routines are
// hidden inside it (only the exports are visible), so they are found in the
// library's own symbol table and called at the address it was loaded at.
class Deliverable {
public:
    explicit Deliverable(const BuiltLibrary& library) : handle_(dlopen(library.path, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) {
            ADD_FAILURE() << dlerror();
            return;
        }
        link_map* mapa = nullptr;
        if (dlinfo(handle_, RTLD_DI_LINKMAP, &mapa) != 0 || !mapa) {
            ADD_FAILURE() << dlerror();
            return;
        }
        base_ = mapa->l_addr;
        readSymbols(library.path);
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle_, "DBSync"));
        libExit = reinterpret_cast<LibExitFn>(dlsym(handle_, "LibExit"));
    }
    ~Deliverable() { unload(); }
    Deliverable(const Deliverable&) = delete;
    Deliverable& operator=(const Deliverable&) = delete;

    void unload() {
        if (handle_) {
            EXPECT_EQ(dlclose(handle_), 0) << dlerror();
        }
        handle_ = nullptr;
    }
    bool has(const QString& demangled) const { return symbols_.contains(demangled); }
    // The routine named (demangled, with its parameter list), or nullptr.
    template <class F>
    F* routine(const QString& demangled) const {
        const auto it = symbols_.constFind(demangled);
        if (it == symbols_.constEnd()) {
            ADD_FAILURE() << "not in the library: " << demangled.toStdString();
            return nullptr;
        }
        return reinterpret_cast<F*>(base_ + *it);
    }
    void* exported(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

    DBSyncFn dbSync = nullptr;
    LibExitFn libExit = nullptr;

private:
    void readSymbols(const char* path) {
        QProcess nm;
        nm.start(QStringLiteral(ZELTA_NM), {QStringLiteral("--defined-only"), QStringLiteral("-C"), QString::fromUtf8(path)});
        if (!nm.waitForFinished(60000) || nm.exitCode() != 0) {
            ADD_FAILURE() << "nm failed: " << nm.readAllStandardError().toStdString();
            return;
        }
        for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            // "<address> <type> <name, which may hold spaces>"
            const qsizetype first = line.indexOf(u' ');
            const qsizetype second = line.indexOf(u' ', first + 1);
            if (first < 0 || second < 0) continue;
            const QChar type = line.at(first + 1).toLower();
            if (type != u't') continue;
            bool ok = false;
            const quintptr address = line.left(first).toULongLong(&ok, 16);
            if (ok && !symbols_.contains(line.mid(second + 1))) symbols_.insert(line.mid(second + 1), address);
        }
    }

    void* handle_;
    quintptr base_ = 0;
    QHash<QString, quintptr> symbols_;
};

class StartUp : public ::testing::TestWithParam<BuiltLibrary> {};

TEST_P(StartUp, DBSyncRunsTheStartUpWhichRegistersTheManagerFactories) {
    TestDatabase db;
    Deliverable library(GetParam());
    ASSERT_NE(library.dbSync, nullptr);
    ASSERT_NE(library.libExit, nullptr);
    auto* iniciada = library.routine<bool()>(QStringLiteral("zelta::BibliotecaIniciada()"));
    auto* registros = library.routine<QStringList()>(QStringLiteral("zelta::NomesRegistros()"));
    // The mode is an int-sized enumeration; 0 is the manager-service window.
    auto* registrado = library.routine<bool(int)>(
        QStringLiteral("zelta::GerenciadorEdocRegistrado(zelta::TModoGerenciadorEdoc)"));
    ASSERT_TRUE(iniciada && registros && registrado);

    EXPECT_EQ(registros(), registrosEsperados(GetParam()));
    // Loading alone starts nothing: the registrations are the start-up's work.
    EXPECT_FALSE(iniciada());
    EXPECT_FALSE(registrado(0));

    library.dbSync(nullptr, &db.connection(), nullptr);
    EXPECT_TRUE(iniciada());
    EXPECT_TRUE(registrado(0));

    library.libExit();
    library.unload();
}

// Every hook of the code a library carries whose answer it carries too (a
// folder it links, or its own block) is answered once it has started: the
// managers' slips, trade bills, shipped-box transfer, observation editor,
// certificates and trip monitoring in every library, not only in faturex.
TEST_P(StartUp, LeavesNoHookWhoseAnswerItCarriesOnItsDefault) {
    TestDatabase db;
    Deliverable library(GetParam());
    ASSERT_NE(library.dbSync, nullptr);
    auto* semServico = library.routine<QStringList()>(QStringLiteral("zelta::GanchosSemServico()"));
    auto* ganchos = library.routine<QStringList()>(QStringLiteral("zelta::NomesGanchos()"));
    auto* pastas = library.routine<QStringList()>(QStringLiteral("zelta::PastasCarregadas()"));
    ASSERT_TRUE(semServico && ganchos && pastas);

    // The check sees a hook on its default: before the start-up, the managers' slips are.
    EXPECT_TRUE(semServico().contains(QStringLiteral("boletos do gerenciador (zelta_receivables)")))
        << semServico().join(u'\n').toStdString();
    EXPECT_TRUE(pastas().contains(QStringLiteral("zelta_edoc")));
    EXPECT_FALSE(ganchos().isEmpty());

    library.dbSync(nullptr, &db.connection(), nullptr);
    const QStringList faltam = semServico();
    EXPECT_TRUE(faltam.isEmpty()) << "left on their default: " << faltam.join(u'\n').toStdString();

    // Whoever a hook names as its answer exists: a folder some library links, or a library.
    QStringList conhecidos{QStringLiteral("faturex"), QStringLiteral("entrex"), QStringLiteral("notex")};
    conhecidos << pastas();
    static const QStringList pastasDeOutras{QStringLiteral("zelta_orders"), QStringLiteral("zelta_fiscalnotes"),
                                            QStringLiteral("zelta_incoming"), QStringLiteral("zelta_shipping"),
                                            QStringLiteral("zelta_invoices"), QStringLiteral("zelta_billing")};
    conhecidos << pastasDeOutras;
    for (const QString& g : ganchos()) {
        const QString quem = g.section(u'(', -1).chopped(1);
        EXPECT_TRUE(conhecidos.contains(quem)) << g.toStdString();
    }

    library.libExit();
    library.unload();
}

TEST_P(StartUp, FindsEveryExportByItsExactName) {
    TestDatabase db;
    Deliverable library(GetParam());
    ASSERT_NE(library.dbSync, nullptr);
    library.dbSync(nullptr, &db.connection(), nullptr);
    auto* endereco = library.routine<void*(const QString&)>(QStringLiteral("zelta::EnderecoExportacao(QString const&)"));
    auto* nomes = library.routine<QStringList()>(QStringLiteral("zelta::NomesExportacoes()"));
    ASSERT_TRUE(endereco && nomes);

    // The table lists DBSync and LibExit at least; the export test compares it with the dynamic symbols.
    const QStringList listadas = nomes();
    EXPECT_TRUE(listadas.contains(QStringLiteral("DBSync")) && listadas.contains(QStringLiteral("LibExit")));
    for (const QString& nome : listadas) {
        void* visivel = library.exported(nome.toLatin1().constData());
        EXPECT_NE(visivel, nullptr) << nome.toStdString();
        EXPECT_EQ(endereco(nome), visivel) << nome.toStdString();
        EXPECT_EQ(endereco(nome.toLower() == nome ? nome.toUpper() : nome.toLower()), nullptr)
            << "names are case-sensitive: " << nome.toStdString();
    }
    EXPECT_EQ(endereco(QStringLiteral("ex_nao_existe")), nullptr);

    library.libExit();
    library.unload();
}

TEST_P(StartUp, CarriesTheSubsystemFoldersItIsBuiltWith) {
    Deliverable library(GetParam());
    for (const QString& rotina : kRotinasDosSubsistemas) EXPECT_TRUE(library.has(rotina)) << rotina.toStdString();
}

// The demo library installs the slip services as faturex does: without them
// the demo manager's "Documentos" could make no slip.
TEST(StartUpDemo, InstallsTheSlipServices) {
    const BuiltLibrary demo{"demo", DEMO_SO};
    Deliverable library(demo);
    auto* registros = library.routine<QStringList()>(QStringLiteral("zelta::NomesRegistros()"));
    ASSERT_TRUE(registros);
    const QStringList nomes = registros();
    for (const QString& r : {QStringLiteral("gerenciadores de documentos fiscais"),
                             QStringLiteral("cliente da API de boletos"),
                             QStringLiteral("duplicatas dos clientes no gerenciador")})
        EXPECT_TRUE(nomes.contains(r)) << r.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Libraries, StartUp, ::testing::ValuesIn(builtLibraries()),
                         [](const auto& info) { return libraryName(info.param); });

} // namespace
} // namespace zelta::test
