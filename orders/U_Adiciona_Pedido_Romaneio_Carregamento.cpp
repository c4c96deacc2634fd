#include "orders/U_Adiciona_Pedido_Romaneio_Carregamento.h"

#include "frame/U_ZELTA.h"
#include "orders/U_Adiciona_Pedido_Romaneio_p.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

using namespace romaneio;

namespace {

const QString kMarchantUm =
    QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");

[[noreturn]] void erro(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    throw Abort();
}

void poe(db::Query& q, const char* nome, const QVariant& valor) {
    if (db::Parameter* p = q.findParam(QString::fromLatin1(nome))) p->setValue(valor);
}

} // namespace

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(QWidget* owner)
    : TF_AdicionaPedidoRomaneio(owner, Janela::Carregamento) {
    vFiltro_digitacao_pedido = QStringLiteral("R");
}

void TF_AdicionaPedidoRomaneioCarregamento::AtribuiParametrosPedidos() {
    TF_DigitacaoPedido* nav = Navegador();
    if (FIsEquipe) poe(Q_Pedidos, "CODIGO_EQUIPE_VENDA", nav->EqpVenda().trimmed());
    if (FIsRegiao) poe(Q_Pedidos, "SEQUENCIAL_REGIAO_VENDA", nav->RegVenda().toInt());
    poe(Q_Pedidos, "CODIGO_EMPRESA", nav->EmpresaSelecionada());
    // The period as the browser's date edits show it.
    poe(Q_Pedidos, "DATA", QDateTime(nav->Data->date(), QTime()));
    poe(Q_Pedidos, "DATA_FINAL", QDateTime(nav->DataFinal->date(), QTime()));
}

bool TF_AdicionaPedidoRomaneioCarregamento::PodeFechar() {
    // The load has to be sent or emptied first.
    return !RomaneioMostrado() || Q_Pedido_Romaneio.isEmpty();
}

void TF_AdicionaPedidoRomaneioCarregamento::b_AdicionaClick() {
    clausula_in.clear();
    count = 0;
    if (!Q_Pedidos.active() || DBGrid1->selectedRowCount() == 0)
        erro(QStringLiteral("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    const int referencia = Q_Pedidos.currentRow();
    const QList<Linha> linhas = LinhasPendentes(true);
    int marchant = 0;
    QList<int> todas;
    for (const Linha& l : linhas) {
        marchant += l.marchant ? 1 : 0;
        todas << l.posicao;
    }
    // One marchant order goes alone; more, or mixed with others, refuse it all.
    if (!(marchant == 0 || (marchant == 1 && todas.size() == 1))) erro(kMarchantUm);
    const bool mostrado = RomaneioMostrado();
    if (mostrado && Q_Pedido_Romaneio.fieldByName("MARCHANT").asInteger() > 0 &&
        Q_Pedidos.fieldByName("COMPOSICAO").asString() == u"R") {
        ui::Dialogs::messageDlg(QStringLiteral("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! "),
                                ui::mtInformation, ui::mbOK);
        throw Abort();
    }
    AdicionaPedidos(todas, mostrado ? -1 : referencia);
}

void TF_AdicionaPedidoRomaneioCarregamento::b_Adiciona_TodosClick() {
    if (Q_Pedidos.active() && !Q_Pedidos.isEmpty() && Q_Pedidos.fieldByName("QTDE_MARCHANT").asInteger() > 1)
        erro(kMarchantUm);
    clausula_in.clear();
    count = 0;
    ReabreListasPendentes();
    if (Q_Pedidos.isEmpty()) return;
    DBGrid1->selectAll();
    Q_Pedidos.first();
    QList<int> todas;
    for (int i = 0; i < Q_Pedidos.rowCount(); ++i) todas << i;
    adicionandoTodos_ = true;
    const auto fim = qScopeGuard([this] { adicionandoTodos_ = false; });
    AdicionaPedidos(todas, RomaneioMostrado() ? -1 : 0);
}

void TF_AdicionaPedidoRomaneioCarregamento::ValidaObjetoCustoRomaneio(const QList<double>& ids, double romaneio) {
    QVariant recusado;
    PorLotesClausulaIn(ids, [&] {
        if (recusado.isValid()) return;
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT /*PRG# 0231*/ P.SEQUENCIAL_PEDIDO\n"
                              "  FROM ZELTA_VEN.CATEGORIA_PEDIDO C,\n"
                              "       ZELTA_VEN.PEDIDO P\n"
                              " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                              "   AND P.SEQUENCIAL_PEDIDO           IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)\n"
                              "   AND NVL(C.CODIGO_OBJETO_CUSTO, 0) <> NVL((SELECT R.CODIGO_OBJETO_CUSTO FROM ZELTA_VEN.ROMANEIO R\n"
                              "                                              WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO), 0)\n"
                              " ORDER BY P.SEQUENCIAL_PEDIDO"),
               {{QStringLiteral("ROMANEIO"), romaneio}});
        if (!q.isEmpty()) recusado = q.fieldByName("SEQUENCIAL_PEDIDO").value();
    });
    if (recusado.isValid())
        erro(QStringLiteral("A categoria do pedido (") + recusado.toString() +
             QStringLiteral(") não possui o mesmo objeto de custo do romaneio!"));
}

int TF_AdicionaPedidoRomaneioCarregamento::IncluiAdicionados(bool romaneioMostrado) {
    ValidaObjetoCustoRomaneio(sequencialPedidosIncluir, NumeroRomaneio());
    if (!(adicionandoTodos_ && romaneioMostrado)) return IncluiPedidosRomaneio(ordem_carregamento);
    // Every pending order to a shown load: each its own place after the load's last.
    int base = db::Query::scalar(QString::fromUtf8(kSqlOrdemCarregamento),
                                 {{QStringLiteral("sequencial_romaneio"), NumeroRomaneio()}}, QVariant(0), DataBaseName())
                   .toInt();
    if (!existe_romaneio && !Q_Pedido_Romaneio.isEmpty()) {
        Q_Pedido_Romaneio.last();
        base = Q_Pedido_Romaneio.fieldByName("ORDEM_CARREGAMENTO").asInteger();
    }
    const QList<double> todos = sequencialPedidosIncluir;
    int ligados = 0;
    for (double id : todos) {
        sequencialPedidosIncluir = {id};
        ligados += IncluiPedidosRomaneio(++base);
    }
    sequencialPedidosIncluir = todos;
    ordem_carregamento = base;
    return ligados;
}

void TF_AdicionaPedidoRomaneioCarregamento::AjustaOrdemAposAdicionar(bool romaneioMostrado) {
    if (existe_romaneio || (adicionandoTodos_ && romaneioMostrado)) return;
    if (!romaneioMostrado) {
        RenumeraRomaneio();
        return;
    }
    // Orders added to a shown load take the load's order count as their place.
    Q_Pedido_Romaneio.last();
    const int n = Q_Pedido_Romaneio.fieldByName("QUANTIDADE_REGISTROS").asInteger();
    const double romaneio = NumeroRomaneio();
    PorLotesClausulaIn(sequencialPedidosIncluir, [n, romaneio] {
        Executa(QStringLiteral("update /*PRG# 6544*/ zelta_ven.pedido set ordem_carregamento = :ordem\n"
                               "where sequencial_pedido in (select numero from zelta.clausula_in where chave = 0)\n"
                               "  and sequencial_romaneio = :romaneio"),
                {{"ordem", n}, {"romaneio", romaneio}});
    });
    AbreRomaneio();
    Q_Pedido_Romaneio.last();
}

void TF_AdicionaPedidoRomaneioCarregamento::AoEscolherRomaneio() { existe_romaneio = true; }

void TF_AdicionaPedidoRomaneioCarregamento::PassosEnvio(double romaneio) {
    EnviaRomaneio(QStringLiteral("update /*PRG# 6544*/ zelta_ven.romaneio set expedido = 1, \n"
                                 "  observacoes = :observacoes \n"
                                 "where sequencial_romaneio = :romaneio and nvl(expedido, 0) = 0"),
                  romaneio, Edit1->text());
}

} // namespace zelta
