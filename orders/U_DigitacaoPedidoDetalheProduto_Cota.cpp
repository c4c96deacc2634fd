// The sales quota of the product on screen: what the region's quota (the
// item's campaign's, when it has one) still lets sell on the issue date, in
// units and in weight; shown instead of the commercial stock when the order
// window validates orders against the quota.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace zelta {

namespace {

// The inner query calls the quota function and the outer one reuses its result for the weight: 10
// available at a net weight of 2.5 give 25. A product without net weight gives 0, not null. The
// product's parameter appears twice but is given one value by name, and an unknown product gives
// no row at all.
const char* const kSqlDisponibilidade =
    R"(SELECT X.DISPONIVEL, X.DISPONIVEL * X.PESO_LIQUIDO DISPONIVEL_PESO, X.UNIDADE_MEDIDA
  FROM (SELECT ZELTA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa,
               :p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,
               :p_id_campanha_fifo) DISPONIVEL,
               NVL(PR.PESO_LIQUIDO, 0) PESO_LIQUIDO, NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA
          FROM ZELTA_VEN.PRODUTO PR
         WHERE PR.SEQUENCIAL_PRODUTO = :p_sequencial_produto) X)";

// An absent column and a null value both read as zero, so the caller can format the result without
// testing it.
core::Decimal numero(db::DataSet& q, const char* nome) {
    const db::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

} // namespace

// Builds the quota box inside TabGeral, which must already exist. The labels start empty and are
// filled by MostraDisponibilidade; the widgets belong to their Qt parents and are not deleted by
// hand.
void TF_DigitacaoPedidoDetalheProduto::CriaCota(QGridLayout* geral) {
    gbEstoqueDisponibilidade = new QGroupBox(QStringLiteral("Estoque Vendas (Cota)"), TabGeral);
    gbEstoqueDisponibilidade->setObjectName(QStringLiteral("gbEstoqueDisponibilidade"));
    auto* e = new QGridLayout(gbEstoqueDisponibilidade);
    e->addWidget(new QLabel(QStringLiteral("Volumes"), gbEstoqueDisponibilidade), 0, 0);
    lblVolumesCota = new QLabel(gbEstoqueDisponibilidade);
    lblVolumesCota->setObjectName(QStringLiteral("lblVolumesCota"));
    lblVolumesCota->setMinimumWidth(110);
    e->addWidget(lblVolumesCota, 0, 1);
    e->addWidget(new QLabel(QStringLiteral("Quantidade"), gbEstoqueDisponibilidade), 1, 0);
    lblQuantidadeCota = new QLabel(gbEstoqueDisponibilidade);
    lblQuantidadeCota->setObjectName(QStringLiteral("lblQuantidadeCota"));
    lblQuantidadeCota->setMinimumWidth(110);
    e->addWidget(lblQuantidadeCota, 1, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("Atualizar"), gbEstoqueDisponibilidade);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Atualizar Situação do Cliente"));
    e->addWidget(SpeedButton1, 0, 2, 2, 1);
    // The box starts hidden, and opening the quota does not show it: the labels are filled whether
    // or not it is visible.
    gbEstoqueDisponibilidade->setVisible(false);
    geral->addWidget(gbEstoqueDisponibilidade, 2, 2, 2, 2);
    ui::connect(SpeedButton1, &QPushButton::clicked, this, [this] { AbreDisponibilidade(); });
}

// Closing the query does not touch the labels, so they are redrawn to blank the last product's
// figures.
void TF_DigitacaoPedidoDetalheProduto::FechaDisponibilidade() {
    Q_Disponibilidade.close();
    MostraDisponibilidade();
}

// Closes the query before testing anything, so an item without a product ends with blank labels
// and not with the previous product's quota. Product and campaign are read from the item's fields,
// which lets a campaign just chosen count before the item is saved.
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {
    Q_Disponibilidade.close();
    if (MainTable && pedido_ && pedido_->MainTable && !MainTable->fieldByName("SEQUENCIAL_PRODUTO").isNull()) {
        db::Query& p = *pedido_->MainTable;
        Q_Disponibilidade.open(
            QString::fromUtf8(kSqlDisponibilidade),
            {{QStringLiteral("p_codigo_empresa"), p.fieldByName("CODIGO_EMPRESA").value()},
             {QStringLiteral("p_sequencial_produto"), MainTable->fieldByName("SEQUENCIAL_PRODUTO").value()},
             {QStringLiteral("p_sequencial_regiao_venda"), p.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()},
             {QStringLiteral("p_sequencial_setor_venda"), p.fieldByName("SEQUENCIAL_SETOR_VENDA").value()},
             {QStringLiteral("p_data"), p.fieldByName("DATA_EMISSAO").value()},
             {QStringLiteral("p_id_campanha_fifo"), MainTable->fieldByName("ID_CAMPANHA_FIFO").value()}});
    }
    MostraDisponibilidade();
}

// Tells no answer from an answer of nothing: without a row both labels are blank, while a row
// whose quota is null shows 0.000.
void TF_DigitacaoPedidoDetalheProduto::MostraDisponibilidade() {
    const bool linha = Q_Disponibilidade.active() && !Q_Disponibilidade.isEmpty();
    lblVolumesCota->setText(linha ? core::formatFloat(QStringLiteral(",0.000"), numero(Q_Disponibilidade, "DISPONIVEL"))
                                  : QString());
    // The unit comes from the same row, the product's weight unit or, where that is null, its unit
    // of measure.
    lblQuantidadeCota->setText(
        linha ? ui::valueText(ui::ValueKind::Weight, numero(Q_Disponibilidade, "DISPONIVEL_PESO")) +
                    QLatin1Char(' ') + Q_Disponibilidade.fieldByName("UNIDADE_MEDIDA").asString()
              : QString());
}

} // namespace zelta
