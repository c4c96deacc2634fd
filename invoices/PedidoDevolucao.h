#pragma once
// The order header of a goods return: the new order for re-billing is
// inserted through it, and a returned order shown through it. It owns the
// header dataset, its writes, a new header's defaults (with the order
// occurrence when numbering is controlled) and the checks before a header is
// posted.
#include "frame/Recusa.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QPointer>
#include <QWidget>

namespace zelta {

// What the checks read of the return order entry while it edits the header.
struct DigitacaoDevolucao {
    // ZELTA_VEN.PARAMETROS.FILTRO_DIGITACAO_PEDIDO: "E" by sales team, "R" by region.
    QString vFiltro_digitacao_pedido;
    // The price-table button is enabled: the table must belong to the agent.
    bool tabelaPrecoHabilitada = false;
    // Collection species are tied to the customer (else to the agent).
    bool especie_pagamento_cliente = false;
    // ZELTA_RH.FUNCIONARIO.VISUALIZAR_PEDIDOS of the user.
    int visualizarPedidos = 1;
    // Focused when the sales team is refused.
    QPointer<QWidget> campoEquipe;
};

class PedidoDevolucao {
public:
    explicit PedidoDevolucao(int empresa);
    PedidoDevolucao(const PedidoDevolucao&) = delete;
    PedidoDevolucao& operator=(const PedidoDevolucao&) = delete;

    db::Query Q_Pedido;
    db::UpdateSQL U_Pedido;
    // Id of the new order (set by the insert defaults).
    double pedido = 0;
    // ZELTA.CONFIG_ZELTA.controla_numeracao_pedido.
    int v_controla_numeracao_pedido = 0;
    // Set by the entry while it edits the header; without it the checks read
    // the defaults of DigitacaoDevolucao.
    const DigitacaoDevolucao* digitacao = nullptr;

    // Reopens the header on one order.
    void Abre(const QVariant& sequencialPedido);
    int Empresa() const { return empresa_; }

    // The checks before posting, in their order; each may fill fields the next read.
    Verificacoes ChecagensAntesDeGravar();

private:
    void Q_PedidoAfterInsert(db::DataSet& d);
    void Q_PedidoBeforePost(db::DataSet& d);
    int empresa_;
    DigitacaoDevolucao padrao_;
};

} // namespace zelta
