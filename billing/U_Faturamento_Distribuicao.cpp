// Billing window, distribution of a load among merchants: the distribution
// windows by quantity or by weight, the invoice generation of a load
// distributed by hand, the mark that a load is, and the loading order.
#include "billing/U_Faturamento.h"
#include "billing/GanchosFaturamento.h"
#include "billing/U_Faturamento_p.h"

#include "billing/OrdemCarregamento.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "receivables/U_Faturamento_Impressao_Parametros.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Timer.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <initializer_list>

namespace zelta {

using namespace faturamento;

namespace {

// Both stay null until a Registra function below stores a creator, and b_distribuirClick() tests
// for that before calling one.
CriaDistribuicaoMarchant criaPorQuantidade = nullptr;
CriaDistribuicaoMarchant criaPorPeso = nullptr;

} // namespace

// A later registration replaces the earlier one, and registering null puts the mode back to not
// installed, since the Instalada functions only test the pointer.
void RegistraDistribuicaoMarchant(CriaDistribuicaoMarchant cria) { criaPorQuantidade = cria; }
bool DistribuicaoMarchantInstalada() { return static_cast<bool>(criaPorQuantidade); }
void RegistraDistribuicaoMarchantPeso(CriaDistribuicaoMarchant cria) { criaPorPeso = cria; }
bool DistribuicaoMarchantPesoInstalada() { return static_cast<bool>(criaPorPeso); }

// ModoDistribuicao() decides the path: "A" and "M" open the registered distribution window for the
// current load, and every other value opens TF_Gera_Nota_Saida.
void TF_Faturamento::b_distribuirClick(QObject* sender) {
    const QString modo = ModoDistribuicao();
    // Distribution by quantity ("A") or by weight ("M") have windows of their own.
    const bool porQuantidade = modo == QLatin1String("A");
    if (porQuantidade || modo == QLatin1String("M")) {
        const CriaDistribuicaoMarchant cria = porQuantidade ? criaPorQuantidade : criaPorPeso;
        if (cria == nullptr) {
            OperacaoIndisponivel(sender);
            return;
        }
        // A closed Q_Romaneio gives load 0, so the creator is called even with no load list open.
        const double romaneio = Q_Romaneio.active() ? Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat() : 0;
        ui::Form* janela = cria(this, romaneio);
        if (janela == nullptr) return;
        // The guard is set only after the null check, so it has a real window to free, and it does
        // so even when showModal() throws.
        const auto libera = qScopeGuard([janela] { janela->free(); });
        janela->showModal();
        return;
    }
    Timer1->setEnabled(false);
    {
        // The inner block ends before ReativaTimer(), so the window is already freed when the
        // timer comes back.
        auto* gera = new TF_Gera_Nota_Saida(this);
        const auto libera = qScopeGuard([gera] { gera->free(); });
        gera->showModal();
    }
    ReativaTimer();
}

void TF_Faturamento::DistribuirClick(QObject*) {
    if (!Q_Romaneio.active() || Q_Romaneio.isEmpty()) return;
    Timer1->setEnabled(false);
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("UPDATE /*PRG# 4405*/ ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' "
                                   " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // Only the load of the current row gets the mark, which is written before b_executaClick()
    // runs.
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat());
    q.execSql();
    b_executaClick(this);
    ReativaTimer();
}

void TF_Faturamento::b_ordem_entregaClick(QObject*) {
    Timer1->setEnabled(false);
    // PedeFaixaRomaneios() fills both ends; on false nothing is prepared and the timer is
    // restored.
    double inicial = 0, final = 0;
    // Only the range counts for this print.
    if (!PedeFaixaRomaneios(false, inicial, final)) {
        ReativaTimer();
        return;
    }
    if (!ordem_carregamento::PreparaNotas(DataBaseName(), inicial, final)) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há ordens de entrega a serem impressas !"), ui::mtInformation,
                                ui::mbOK);
        return;
    }
    ordem_carregamento::Visualiza(this, Q_Ordem_Carregamento, RP_Ordem_Carregamento);
    ReativaTimer();
}

} // namespace zelta
