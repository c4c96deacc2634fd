#include "frame/LibraryFrame.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/ServicosPastas.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "frame/UDeDadosParaJSON.h"
#include "frame/WS_CEP.h"
#include "frame/WS_MDE.h"
#include "platform/core/Convert.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/LibraryExports.h"
#include "platform/db/Connection.h"
#include "platform/net/SoapRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Translation.h"

#include <QApplication>
#include <QFileInfo>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace zelta {

ui::Application* Application = nullptr;

namespace {

// Kept in a function-local object: the load hook may run before the
// library's other globals are built.
struct Carga {
    QString nome;
    std::span<const ExportacaoBiblioteca> exportacoes;
    std::span<const RegistroBiblioteca> registros;
    PesquisaGlobalBiblioteca quartaPesquisa;
};

Carga& carga() {
    static Carga c;
    return c;
}

// Three hours, the most the two clocks may differ for a modal entry.
constexpr qint64 kToleranciaRelogioMs = 3LL * 60 * 60 * 1000;

} // namespace

void CarregaBiblioteca(const QString& nome, std::span<const ExportacaoBiblioteca> exportacoes,
                       std::span<const RegistroBiblioteca> registros,
                       PesquisaGlobalBiblioteca quartaPesquisa) noexcept {
    carga().nome = nome;
    carga().exportacoes = exportacoes;
    carga().registros = registros;
    carga().quartaPesquisa = quartaPesquisa;
    try {
        // The outside services' SOAP interfaces are known before any window asks for them.
        RegistraWS_CEP(net::soap::SoapRegistry::global());
        RegistraWS_MDE(net::soap::SoapRegistry::global());
        QList<core::ExportSignature> assinaturas;
        for (const ExportacaoBiblioteca& e : exportacoes) assinaturas << e.assinatura;
        core::registerLibraryExports(nome, NomesExportacoes(), assinaturas);
    } catch (...) {
        // A load hook cannot fail; what is missing shows when a window asks for it.
    }
}

BlocoBiblioteca::~BlocoBiblioteca() {
    FinalizaBiblioteca();
    try {
        core::unregisterLibraryExports(carga().nome);
    } catch (...) {
        // The library is being unloaded; a stale listing is all that remains.
    }
}

bool BibliotecaIniciada() { return Application != nullptr; }

namespace {

// Every date a list reads becomes a local time. Without TZ the C library
// looks at /etc/localtime again for each one (a file-system call per date
// of every row); naming that same file in TZ has it read once. A zone the
// host chose is kept.
void LeFusoHorarioUmaVez() {
    if (!qEnvironmentVariableIsEmpty("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime"))) return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace

void IniciaBiblioteca() {
    if (Application) return;
    LeFusoHorarioUmaVez();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Exception(QStringLiteral("A biblioteca %1 precisa da aplicação do programa hospedeiro para iniciar.")
                            .arg(carga().nome));
    Application = new ui::Application(carga().nome);
    F_PesquisaGlobal = Application->createForm<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = Application->createForm<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = Application->createForm<TF_PesquisaGlobal5>();
    if (carga().quartaPesquisa.cria) carga().quartaPesquisa.cria();
    F_Erro = Application->createForm<TF_Erro>();
    DataModule_Library = new TDataModule_Library(Application);
    core::FormatSettings::current().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    CriaCamposJSON();
    for (const RegistroBiblioteca& r : carga().registros) r.registra();
    InstalaServicosPastas();
}

void FinalizaBiblioteca() noexcept {
    if (!Application) return;
    // Widgets cannot be freed once the process's application object is gone
    // (the process is ending then, and takes the memory with it).
    if (!QCoreApplication::instance()) return;
    ui::Application* aplicacao = Application;
    Application = nullptr;
    F_Erro = nullptr;
    DataModule_Library = nullptr;
    delete aplicacao;
}

namespace {

// After LibExit the library-wide objects are gone; an entry called then is
// refused instead of reaching for them.
void RecusaSeFinalizada() {
    if (!DataModule_Library) throw Exception(QStringLiteral("A biblioteca %1 já foi finalizada.").arg(carga().nome));
}

} // namespace

void BibliotecaDBSync(void* conexao) {
    IniciaBiblioteca();
    RecusaSeFinalizada();
    Application->createHandle();
    Application->onException = [](QObject* sender, const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(sender, e);
        else
            ui::Dialogs::messageDlg(ui::exceptionMessage(e), ui::mtError, ui::mbOK);
    };

    auto* sessao = static_cast<db::Connection*>(conexao);
    db::Database& banco = DataModule_Library->Database1;
    banco.close();
    banco.adopt(sessao);
    const QStringList parametros = LeParametrosSessaoBDE();
    // Adopting again with the host's lines: not a connect, so nothing of
    // Database1AfterConnect runs; the host's session already has its role,
    // NLS settings and company.
    banco.close();
    banco.setParams(parametros);
    banco.adopt(sessao);

    const int idioma = core::strToIntDef(banco.param(QStringLiteral("LANGUAGE")), 1);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
}

void GaranteConexaoBiblioteca() {
    IniciaBiblioteca();
    RecusaSeFinalizada();
    if (!DataModule_Library->Database1.connected()) DataModule_Library->Database1.open();
}

// Clears the library-wide reference before freeing its form.
template <class F>
void LiberaFormGlobal(QPointer<F>& referencia) {
    if (F* form = referencia) {
        referencia = nullptr;
        form->free();
    }
}

void BibliotecaLibExit() {
    LiberaFormGlobal(F_PesquisaGlobal);
    LiberaFormGlobal(F_PesquisaGlobal2);
    LiberaFormGlobal(F_PesquisaGlobal5);
    if (carga().quartaPesquisa.libera) carga().quartaPesquisa.libera();
    if (TF_Erro* erro = F_Erro) {
        F_Erro = nullptr;
        erro->free();
    }
    if (TDataModule_Library* modulo = DataModule_Library) {
        DataModule_Library = nullptr;
        delete modulo;
    }
}

void RegistraChamadorExportacao(ExportSignature assinatura, core::ExportCaller chamador) {
    core::registerExportCaller(carga().nome, assinatura, std::move(chamador));
}

void* EnderecoExportacao(const QString& nome) {
    for (const ExportacaoBiblioteca& e : carga().exportacoes)
        if (nome == QLatin1String(e.nome)) return e.endereco;
    return nullptr;
}

QStringList NomesExportacoes() {
    QStringList nomes;
    for (const ExportacaoBiblioteca& e : carga().exportacoes) nomes << QString::fromLatin1(e.nome);
    return nomes;
}

QStringList NomesRegistros() {
    QStringList nomes;
    for (const RegistroBiblioteca& r : carga().registros) nomes << QString::fromUtf8(r.nome);
    return nomes + NomesServicosPastas();
}

const QString& NomeBibliotecaCarregada() { return carga().nome; }

void ShowLibraryForm(ui::Form* form, bool modal) {
    ShowLibraryForm(form, modal, [] { return QDateTime::currentDateTime(); });
}

void ShowLibraryForm(ui::Form* form, bool modal, const std::function<QDateTime()>& relogioLocal) {
    if (!modal) {
        DataHoraServidor();
        relogioLocal();
        form->show();
        return;
    }
    struct Libera {
        ui::Form* form;
        ~Libera() { form->free(); }
    } libera{form};

    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = relogioLocal();
    // Compared as wall-clock day numbers, rounded to the millisecond, so that
    // exactly three hours apart is not pushed over by floating-point noise.
    const qint64 diferenca = std::llround((core::toNumber(local) - core::toNumber(servidor)) * 86400000.0);
    if (std::llabs(diferenca) > kToleranciaRelogioMs)
        ui::Dialogs::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                ui::mtWarning, ui::mbOK);
    else
        form->showModal();
}

} // namespace zelta
