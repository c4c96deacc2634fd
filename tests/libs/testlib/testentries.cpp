// A library built like faturex, entrex and notex, with a window entry and a
// print entry of its own, so the host program's entry calls can be tested
// before the libraries export their windows.
#include "frame/C_Form5.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPointer>

namespace {
QPointer<zelta::TF_Single_Form5> F_Teste;
}

ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

ZELTA_EXPORT void ex_teste_janela(void*, bool modal) {
    zelta::GaranteConexaoBiblioteca();
    F_Teste = zelta::Application->createForm<zelta::TF_Single_Form5>();
    F_Teste->setCaption(QStringLiteral("Janela de Teste"));
    auto* texto = new QLabel(QStringLiteral("Janela aberta pela entrada ex_teste_janela"), F_Teste);
    texto->setObjectName(QStringLiteral("L_Texto"));
    F_Teste->ClientLayout()->addWidget(texto);
    F_Teste->resize(400, 200);
    F_Teste->fireCreate();
    zelta::ShowLibraryForm(F_Teste, modal);
}

// A window that tells something in a box, shows, and closes itself before
// its entry returns (as one does when the box's answer turns it down).
ZELTA_EXPORT void ex_teste_janela_que_fecha(void*, bool) {
    zelta::GaranteConexaoBiblioteca();
    zelta::ui::Dialogs::showMessage(QStringLiteral("Aviso antes da janela"));
    auto* janela = zelta::Application->createForm<zelta::TF_Single_Form5>();
    janela->setCaption(QStringLiteral("Janela que se fecha"));
    janela->resize(300, 150);
    janela->fireCreate();
    zelta::ShowLibraryForm(janela, false);
    janela->close();
}

// A print entry prints on its caller's printer component; the host only lists it.
ZELTA_EXPORT void ex_impressao_teste(void*, void*) {}

// A certificate layout taking the certificate window's form, which this
// library registers no caller for: the host refuses it by that window's name.
namespace zelta::layouts {
class TF_CertificadoInspecao;
}
ZELTA_EXPORT void ex_impressao_certificado_teste(zelta::layouts::TF_CertificadoInspecao**) {}

namespace {

const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_EXPORT_ENTRY(ex_teste_janela),
    ZELTA_EXPORT_ENTRY(ex_teste_janela_que_fecha),
    ZELTA_EXPORT_ENTRY(ex_impressao_teste),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_teste),
};

const zelta::BlocoBiblioteca bloco(QStringLiteral("zelta_testentries"), kExportacoes);

} // namespace
