// The order browser's loads: "&Gerar Romaneio", the two checks the load
// windows call for each load and order, and the deletion routines.
#include "orders/U_DigitacaoPedido.h"

#include "frame/ClienteInadimplente.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QScopeGuard>

namespace zelta {

namespace {

const char* const kFiltroPedidos =
    " AND EXISTS (SELECT 1 FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ";

void executaBloco(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : valores) q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSql();
}

} // namespace

void TF_DigitacaoPedido::AtivaBotaoCarregamento() {
    const bool cancelado = MainTable.fieldByName("SITUACAO").asString() == u"C" &&
                           MainTable.fieldByName("SITUACAO_PEDIDO").asString() == u"CA" &&
                           MainTable.fieldByName("CONDICAO_PEDIDO").asString() == u"CANCELADO";
    // An order whose load already went to shipping, or a cancelled one, starts no load.
    const bool expedido = MainTable.fieldByName("ROM_EXPEDIDO").asInteger() != 0;
    B_Carregamento->setEnabled(!cancelado && !expedido);
}

void TF_DigitacaoPedido::B_CarregamentoClick() {
    if (!B_Carregamento->isEnabled()) return;
    const QVariant direito = db::Query::scalar(
        QStringLiteral("SELECT /*PRG# 0263*/ PERMITE_GERAR_ROM_TELA_PEDIDO FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = USER"),
        {}, QVariant(), DataBaseName());
    if (direito.toInt() != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"),
                                ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    // The orders the grid shows (after its own filtering) go under key 2.
    LimpaClausulaIn(2);
    int inseridos = 0;
    if (MainTable.active() && !MainTable.isEmpty()) {
        MainTable.disableControls();
        const auto reativa = qScopeGuard([this] { MainTable.enableControls(); });
        for (int linha : grd_Pedido->displayRows()) {
            InsereClausulaIn(2, MainTable.atRow(linha, [this] { return MainTable.fieldByName("SEQUENCIAL_PEDIDO").asFloat(); }));
            ++inseridos;
        }
        MainTable.first();
    }
    Q_Parametros.close();
    Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    const bool porOrdem = !Q_Parametros.isEmpty() && Q_Parametros.fieldByName("UTILIZA_ORDEM_CARREGAMENTO").asInteger() != 0;
    TF_AdicionaPedidoRomaneio* janela =
        porOrdem ? static_cast<TF_AdicionaPedidoRomaneio*>(Application->createForm<TF_AdicionaPedidoRomaneioCarregamento>())
                 : Application->createForm<TF_AdicionaPedidoRomaneio>();
    {
        const auto libera = qScopeGuard([janela] { janela->free(); });
        janela->vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
        if (inseridos > 0) {
            SubstituiTextoSQL(janela->Q_PedidosRegiao, QStringLiteral("/*FILTRO_PEDIDOS*/"), QString::fromUtf8(kFiltroPedidos));
            SubstituiTextoSQL(janela->Q_PedidosEquipe, QStringLiteral("/*FILTRO_PEDIDOS*/"), QString::fromUtf8(kFiltroPedidos));
        }
        janela->showModal();
    }
    ChamadaTelaDetalhe = true;
    const auto fim = qScopeGuard([this] { ChamadaTelaDetalhe = false; });
    B_LocalizaClick(this);
}

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio) {
    Q_Parametros.close();
    Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    if (Q_Parametros.isEmpty() || Q_Parametros.fieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").asInteger() == 0) return true;
    const int grupos = db::Query::scalar(QStringLiteral("SELECT /*PRG# 0263*/ COUNT(*) REGISTROS FROM (\n"
                                                        "SELECT CODIGO_MODALIDADE_FRETE FROM ZELTA_VEN.PEDIDO\n"
                                                        " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                                                        " GROUP BY CODIGO_MODALIDADE_FRETE)"),
                                         {{QStringLiteral("ROMANEIO"), pSequencialRomaneio}}, QVariant(0), DataBaseName())
                             .toInt();
    if (grupos <= 1) return true;
    ui::Dialogs::messageBox(QStringLiteral("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com "
                                           "Modalidades de Frete diferentes. Verifique!"),
                            QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoEmpresa, double codigoCliente) {
    InclusaoRomaneio inclusao;
    if (!ValidaClienteInadimplente(codigoEmpresa, codigoCliente, inclusao)) return false;
    usuarioInclusaoRomaneio = inclusao.usuario;
    dataInclusaoRomaneio = inclusao.data;
    return true;
}

void TF_DigitacaoPedido::excluiPedido(double codigoEmpresa, double sequencialPedido) {
    // The three deletions stand or fall together: no order is left without its
    // items, and no items go when the order does not (removed by another clerk
    // meanwhile, or of another company).
    db::Transaction transacao(MainTable.database());
    executaBloco(QStringLiteral("BEGIN /*PRG# 0263*/ DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                                ":SEQUENCIAL_PEDIDO; END;"),
                 {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
    excluiIntegracao(codigoEmpresa, sequencialPedido);
    db::Query pedido(DataBaseName());
    pedido.sql().setText(QStringLiteral("DELETE /*PRG# 0263*/ FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                                        "AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido);
    pedido.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(codigoEmpresa);
    pedido.execSql();
    db::requireWritten(pedido, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                       {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}});
    transacao.commit();
}

void TF_DigitacaoPedido::excluiIntegracao(double, double sequencialPedido) {
    db::Transaction transacao(MainTable.database());
    executaBloco(QStringLiteral("BEGIN /*PRG# 0263*/ DELETE FROM ZELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = "
                                ":SEQUENCIAL_PEDIDO; END;"),
                 {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
    transacao.commit();
}

void TF_DigitacaoPedido::excluiPedidoRoteirizador(double codigoEmpresa, double idRoteirizadorPedido) {
    db::Transaction transacao(MainTable.database());
    executaBloco(QStringLiteral("BEGIN /*PRG# 0263*/ DELETE FROM ZELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO "
                                " WHERE ID_RETORNO_ROTEIRIZADOR_PEDIDO = :ID AND CODIGO_EMPRESA = :CODIGO_EMPRESA; END;"),
                 {{"ID", idRoteirizadorPedido}, {"CODIGO_EMPRESA", codigoEmpresa}});
    transacao.commit();
}

} // namespace zelta
