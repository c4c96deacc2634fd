// Billing window, the hand-over of billed loads: the fiscal-document manager
// of the ticked loads and their child loads (key 14), the orders of one load,
// trip monitoring and the partner transport-management window (ours until
// the integration layer registers its own).
#include "billing/U_Faturamento.h"
#include "billing/GanchosFaturamento.h"
#include "billing/U_Faturamento_p.h"

#include "billing/U_Faturamento_Integracoes.h"
#include "frame/Indisponivel.h"
#include "frame/LibraryFrame.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timer.h"

#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

using namespace faturamento;

namespace {

// Null until registered; b_PedidosClick() then shows a notice instead of opening a window.
CriaJanelaCarga criaDetalhePedidos = nullptr;

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

CriaJanelaRomaneio criaMonitoramento = nullptr;
CriaJanelaRomaneio criaMultiCTe = nullptr;

// Finds the loads whose master is listed under key 14 of CLAUSULA_IN, so the ticked loads must be
// inserted there before it is opened. It goes down one level: a child of a child is not returned.
const char* const kSqlRomaneioMestre =
    "SELECT /*PRG# 4405*/ R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R "
    " WHERE R.SEQUENCIAL_ROMANEIO_MESTRE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)";

} // namespace

// The two hooks differ when empty: without a monitoring creator b_MonitoramentoClick() builds its
// own window, while b_MultiCTeClick() stops with a notice.
void RegistraMonitoramentoViagens(CriaJanelaRomaneio cria) { criaMonitoramento = cria; }
bool MonitoramentoViagensInstalado() { return static_cast<bool>(criaMonitoramento); }
void RegistraMultiCTe(CriaJanelaRomaneio cria) { criaMultiCTe = cria; }
bool MultiCTeInstalado() { return static_cast<bool>(criaMultiCTe); }

void TF_Faturamento::b_eDocClick(QObject*) {
    const QList<RomaneioSelecionado> marcados = RomaneiosSelecionados();
    if (marcados.isEmpty()) {
        aviso(QStringLiteral("Selecione um romaneio para continuar."));
        return;
    }
    // Key 14 must start empty, or loads left from an earlier click would be handed over with the
    // ticked ones.
    LimpaClausulaIn(14);
    for (const RomaneioSelecionado& r : marcados) {
        // One load in another situation stops the whole hand-over, before the manager is created.
        if (r.tipo != QLatin1String("F") && r.tipo != QLatin1String("I")) {
            aviso(QStringLiteral("Para continuar todos os romaneios selecionados devem estar na situação \"Faturado\" ou "
                                 "\"Autorizado\"."));
            return;
        }
        InsereClausulaIn(14, r.romaneio);
    }
    db::Query filhos(DataBaseName(), QStringLiteral("Q_RomaneioMestre"));
    filhos.open(QString::fromLatin1(kSqlRomaneioMestre));
    // The child numbers are gathered first and inserted afterwards, because the query selects from
    // the same key 14 rows that the inserts add to. Ticking load 100 with children 101 and 102
    // leaves 100, 101 and 102 under the key.
    QList<double> ids;
    for (filhos.first(); !filhos.eof(); filhos.next())
        ids << filhos.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    for (double id : ids) InsereClausulaIn(14, id);

    IImplementsEdocRef gerenciador;
    {
        // The manager is declared outside this block so the guard can reach it. Leaving the block,
        // normally or by an exception, releases it and sets the panel flag back to 0 before
        // anything below refreshes the window.
        const auto libera = qScopeGuard([this, &gerenciador] {
            gerenciador.release();
            SetexibindoNotasPaineis(0);
        });
        CriarGerenciadorEdoc(0, gerenciador, EmpresaSelecionada());
        // The date chosen in the window reaches the manager only under date control, as dd/MM/yyyy
        // text, and has to be passed before gerenciarRomaneio() runs.
        if (FparametroControleDataFaturamento == 1)
            gerenciador->parametroControleDataFaturamento(1, ZozazoDateTimeEdit3_new->date().toString(QStringLiteral("dd/MM/yyyy")),
                                                          int(EmpresaSelecionada()));
        gerenciador->gerenciarRomaneio();
    }
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
    // The working company is restored before the load list is reopened.
    empresa = EmpresaTrabalho();
    ReabreRomaneios(0);
}

void RegistraDetalhePedidosRomaneio(CriaJanelaCarga cria) { criaDetalhePedidos = cria; }
bool DetalhePedidosRomaneioInstalado() { return static_cast<bool>(criaDetalhePedidos); }

void TF_Faturamento::b_PedidosClick(QObject*) {
    const QList<RomaneioSelecionado> marcados = RomaneiosSelecionados();
    if (marcados.isEmpty()) {
        aviso(QStringLiteral("Não foi selecionado um romaneio para exibir os pedidos."));
        return;
    }
    if (marcados.size() > 1) {
        aviso(QStringLiteral("É permitido selecionar apenas 1 romaneio para exibir os pedidos ."));
        return;
    }
    if (!criaDetalhePedidos) {
        AvisaIndisponivel(TextoIndisponivel());
        return;
    }
    Timer1->setEnabled(false);
    {
        // The detail window takes a single load, hence the two checks above. The block frees it
        // before the timer is reactivated.
        ui::Form* detalhe = criaDetalhePedidos(this, marcados.first().romaneio);
        const auto libera = qScopeGuard([detalhe] { detalhe->free(); });
        detalhe->showModal();
    }
    ReativaTimer();
}

// Several loads may be ticked and each must have type "I", but only the last one is monitored:
// with 10, 11 and 12 ticked, the window opens for 12.
void TF_Faturamento::b_MonitoramentoClick(QObject*) {
    const QList<RomaneioSelecionado> marcados = RomaneiosSelecionados();
    if (marcados.isEmpty()) {
        aviso(QStringLiteral("Não foi selecionado um romaneio para realizar o monitoramento."));
        return;
    }
    for (const RomaneioSelecionado& r : marcados)
        if (r.tipo != QLatin1String("I")) {
            aviso(QStringLiteral("Para continuar todas as NFes devem estar na situação \"Autorizado\"."));
            return;
        }
    // The enabled state is tested here as well, so a call that does not come from a click on the
    // button does nothing while it is disabled.
    if (!b_Monitoramento->isEnabled()) return;
    const double romaneio = marcados.last().romaneio;
    const QString layout = db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ LAYOUT_INTEGRACAO FROM ZELTA_VEN.PARAMETROS "
                                                            " WHERE CODIGO_EMPRESA = :EMPRESA"),
                                             {{QStringLiteral("EMPRESA"), EmpresaSelecionada()}})
                               .toString();
    // Under layout "T" a monitoring status of 'P' is put back to 0 before the window opens. The
    // status is part of the WHERE clause, so a load with any other status keeps it.
    if (layout == QLatin1String("T")) {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("update zelta_ven.romaneio set status_monitoramento = 0 where status_monitoramento = 'P' "
                                       "and sequencial_romaneio = :sequencial_romaneio"));
        q.paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio);
        q.execSql();
    }
    ui::Form* janela = nullptr;
    if (criaMonitoramento) {
        // A registered creator gets layout "X" as its last argument; the built-in window gets the
        // same choice through vForm and the hidden correction button. Keep both branches in step.
        janela = criaMonitoramento(nullptr, EmpresaSelecionada(), romaneio, layout == QLatin1String("X"));
    } else {
        auto* monitoramento = zelta::Application->createForm<TF_IntegracaoMonitoramentoViagens>();
        monitoramento->vCodigoEmpresa = int(EmpresaSelecionada());
        monitoramento->vSequencialRomaneio = romaneio;
        if (layout == QLatin1String("X")) {
            monitoramento->vForm = QStringLiteral("Faturamento");
            monitoramento->btnCorrige->hide();
        }
        janela = monitoramento;
    }
    {
        const auto libera = qScopeGuard([janela] { janela->free(); });
        janela->showModal();
    }
    // Runs after the block above has freed the window, and goes through the button rather than
    // calling its handler directly.
    ui::performClick(B_Localiza);
}

// Unlike monitoring, this takes exactly one load, also of type "I". The count is checked first, so
// first() below is the only ticked load.
void TF_Faturamento::b_MultiCTeClick(QObject*) {
    const QList<RomaneioSelecionado> marcados = RomaneiosSelecionados();
    if (marcados.isEmpty()) {
        aviso(QStringLiteral("Não foi selecionado um romaneio para realizar a integração Multi CTe."));
        return;
    }
    if (marcados.size() > 1) {
        aviso(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."));
        return;
    }
    if (marcados.first().tipo != QLatin1String("I")) {
        aviso(QStringLiteral("Para continuar todas as NFes devem estar na situação \"Autorizado\"."));
        return;
    }
    if (!b_MultiCTe->isEnabled()) return;
    // The window comes with the partner integration, which the library registers.
    if (!criaMultiCTe) {
        AvisaIndisponivel(QStringLiteral("Integração Multi CTe não disponível nesta versão do sistema."));
        return;
    }
    ui::Form* janela = criaMultiCTe(this, EmpresaSelecionada(), marcados.first().romaneio, false);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->showModal();
}

} // namespace zelta
