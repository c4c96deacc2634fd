#include "frame/ConsultaClienteSefazRomaneio.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QScopeGuard>

namespace zelta {

namespace {
CriaConsultaClienteSefazRomaneio g_cria = nullptr;
}

CriaConsultaClienteSefazRomaneio RegistraConsultaClienteSefazRomaneio(CriaConsultaClienteSefazRomaneio cria) {
    const CriaConsultaClienteSefazRomaneio anterior = g_cria;
    g_cria = cria;
    return anterior;
}

bool ConsultaClienteSefazRomaneioInstalada() { return g_cria != nullptr; }

ui::Form* NovaConsultaClienteSefazRomaneio(QWidget* owner) {
    if (!g_cria) throw Exception(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
    return g_cria(owner);
}

bool LiberaRomaneioClientesSefaz(ui::Form* janela, double romaneio, const QList<qint64>& aIncluir) {
    const auto libera = qScopeGuard([janela] {
        if (janela) janela->free();
    });
    auto* consulta = dynamic_cast<IConsultaClienteSefaz*>(janela);
    if (!consulta) throw Exception(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
    consulta->incluiPedidos(aIncluir);
    consulta->gerenciaConsultaClienteSefaz(romaneio);
    if (consulta->bloqueado()) {
        ui::Dialogs::messageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + QString::number(romaneio, 'f', 0) +
                                    QStringLiteral(") possui Cliente(s) Bloqueado(s). \r") + consulta->sMsg(),
                                ui::mtError, ui::mbOK);
        return false;
    }
    if (consulta->qtdeNaoConsultado() > 0) {
        if (ui::Dialogs::messageDlg(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja "
                                                   "Liberar o Romaneio para Expedição?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return false;
        if (!consulta->validarPedidosSemConsulta()) return false;
    }
    return true;
}

} // namespace zelta
