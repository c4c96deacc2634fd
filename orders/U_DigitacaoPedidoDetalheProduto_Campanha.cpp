// The FIFO campaign of an order item: the campaigns that sell the product on
// screen to the order's agent and table, the search, the campaign's exit that
// prices the item, and the lock of an item already sold in a campaign.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>

namespace zelta {

namespace {

// Campaigns of the order's agent entity and table number that hold the product and run on the issue date.
const char* const kSqlCampanhasDisponiveis = R"(SELECT COUNT(*) FROM ZELTA_VEN.CAMPANHA_FIFO C
 WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND TRUNC(:DATA_EMISSAO) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.CAMPANHA_FIFO_REPRESENTANTE CFR, ZELTA_FIN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE E
                WHERE CFR.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                  AND R.CODIGO_REPRESENTANTE = CFR.CODIGO_REPRESENTANTE
                  AND E.ID_ENTIDADE = R.ID_ENTIDADE
                  AND NVL(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) = :CODIGO_ENTIDADE_REPRESENTANTE)
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.CAMPANHA_FIFO_TABELA_PRECO CFT, ZELTA_VEN.TABELA_PRECO T
                WHERE CFT.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                  AND T.SEQUENCIAL_TABELA_PRECO = CFT.SEQUENCIAL_TABELA_PRECO
                  AND T.NUMERO_TABELA = :NUMERO_TABELA)
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.CAMPANHA_FIFO_ITEM CFI, ZELTA_VEN.PRODUTO P
                WHERE CFI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                  AND P.SEQUENCIAL_PRODUTO = CFI.SEQUENCIAL_PRODUTO
                  AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO))";

// Checks one given campaign, while the statement above counts any that fit: company, validity and
// product are tested here, but not the agent or the price table. TRUNC on both sides compares
// whole days with both ends included, so an order issued at 15:00 on the campaign's last day still
// counts.
const char* const kSqlCampanhaVigente = R"(SELECT COUNT(*) FROM ZELTA_VEN.CAMPANHA_FIFO C
 WHERE C.ID_CAMPANHA_FIFO = :ID_CAMPANHA_FIFO
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND TRUNC(:DATA_EMISSAO) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.CAMPANHA_FIFO_ITEM CFI, ZELTA_VEN.PRODUTO P
                WHERE CFI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                  AND P.SEQUENCIAL_PRODUTO = CFI.SEQUENCIAL_PRODUTO
                  AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO))";

// The search lists every campaign of the company that holds the product on the issue date, newest first.
const char* const kSqlPesquisaCampanha = R"(SELECT CAMPANHA.ID_CAMPANHA_FIFO "Código", CAMPANHA.DESCRICAO "Descrição",
       CAMPANHA.DATA_VIGENCIA_INICIAL "Vigência Inicial", CAMPANHA.DATA_VIGENCIA_FINAL "Vigência Final"
  FROM ZELTA_VEN.CAMPANHA_FIFO CAMPANHA
 WHERE CAMPANHA.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND TRUNC(:DATA_EMISSAO) BETWEEN TRUNC(CAMPANHA.DATA_VIGENCIA_INICIAL) AND TRUNC(CAMPANHA.DATA_VIGENCIA_FINAL)
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.CAMPANHA_FIFO_ITEM CFI
                WHERE CFI.ID_CAMPANHA_FIFO = CAMPANHA.ID_CAMPANHA_FIFO
                  AND CFI.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)
  order by campanha.data_vigencia_inicial desc)";

} // namespace

// The campaign comes from the item's field as it stands, saved or not, while company and issue
// date come from the order and the product from the argument. With no campaign in the field the
// bound null equals no row, the count is 0 and the answer is false.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const QString& codigo) {
    if (!MainTable || !pedido_ || !pedido_->MainTable) return false;
    db::Query& p = *pedido_->MainTable;
    return db::Query::scalar(QString::fromUtf8(kSqlCampanhaVigente),
                             {{QStringLiteral("ID_CAMPANHA_FIFO"), MainTable->fieldByName("ID_CAMPANHA_FIFO").value()},
                              {QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()},
                              {QStringLiteral("DATA_EMISSAO"), p.fieldByName("DATA_EMISSAO").value()},
                              {QStringLiteral("CODIGO_PRODUTO"), codigo}},
                             0, DataBaseName())
               .toInt() > 0;
}

// Asks whether the clerk has any campaign to choose from, so the item's own campaign plays no
// part. The agent is matched by entity code, or by the entity's id where the code is null, so
// CODIGO_ENTIDADE_REPRESENTANTE must hold the value built by that same rule. Without an open order
// the answer is false.
bool TF_DigitacaoPedidoDetalheProduto::ExisteCampanhaDisponivel(const QString& codigo) {
    if (!pedido_ || !pedido_->MainTable) return false;
    db::Query& p = *pedido_->MainTable;
    return db::Query::scalar(QString::fromUtf8(kSqlCampanhasDisponiveis),
                             {{QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()},
                              {QStringLiteral("DATA_EMISSAO"), p.fieldByName("DATA_EMISSAO").value()},
                              {QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"),
                               p.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()},
                              {QStringLiteral("NUMERO_TABELA"), p.fieldByName("NUMERO_TABELA").value()},
                              {QStringLiteral("CODIGO_PRODUTO"), codigo}},
                             0, DataBaseName())
               .toInt() > 0;
}

// Lets the clerk pick the campaign from a list and then runs the same steps as typing it and
// leaving the field. The enabled test keeps the lock set by TravaCampanha even when this is called
// by something other than a mouse click.
void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick() {
    if (!B_Campanha->isEnabled() || !MainTable || !pedido_ || !pedido_->MainTable || !F_PesquisaGlobal5) return;
    edtI_CamanhaFIFO->setFocus();
    db::Query& p = *pedido_->MainTable;
    // The issue date and the product go as parameters, never into the statement's text.
    const QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()},
        {QStringLiteral("DATA_EMISSAO"), p.fieldByName("DATA_EMISSAO").value()},
        {QStringLiteral("SEQUENCIAL_PRODUTO"), MainTable->fieldByName("SEQUENCIAL_PRODUTO").value()}};
    // The search window is shared with other searches, so its caption is borrowed for this one and
    // must be put back on both ways out: after a normal return and, in the catch, before the
    // exception goes on.
    F_PesquisaGlobal5->setCaption(QStringLiteral("Pesquisa Campanha FIFO"));
    QVariant escolhida;
    try {
        escolhida =
            F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaCampanha), binds, 1, 2, 3, pgWordSearch, QString());
    } catch (...) {
        F_PesquisaGlobal5->setCaption(QStringLiteral("Pesquisa"));
        throw;
    }
    F_PesquisaGlobal5->setCaption(QStringLiteral("Pesquisa"));
    // Closing the search without a choice leaves the item untouched, not even put in edit.
    if (!escolhida.isValid() || escolhida.isNull()) return;
    // A new item is already in Insert and must stay there; only a record being browsed has to be
    // opened for editing before the field is written.
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName("ID_CAMPANHA_FIFO").setValue(escolhida);
    // Setting the field from code is not leaving it, so the exit is run by hand to bring
    // description, price, quota and total in line with the choice. Its Abort, when the campaign is
    // refused, passes through to the caller of this method.
    edtI_CamanhaFIFOExit();
}

// Validates the campaign and writes what depends on it: description, unit price, available quota
// and total, in that order. A refused campaign ends in Abort after the clerk has been told why, so
// neither the quota nor the total is refreshed for it.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit() {
    // Saving or leaving the window passes the field without choosing again.
    if (salvando_ || !MainTable || !pedido_ || !pedido_->MainTable) return;
    db::Query& item = *MainTable;
    // The steps below write to the item's fields, which needs a record in edit; merely passing
    // through the field while browsing changes nothing.
    if (item.state() != db::State::Edit && item.state() != db::State::Insert) return;
    // Null and 0 both become a zero Decimal, so either one means that the item has no campaign.
    const core::Decimal campanha = item.fieldByName("ID_CAMPANHA_FIFO").isNull()
                                       ? core::Decimal()
                                       : item.fieldByName("ID_CAMPANHA_FIFO").asDecimal();
    // Focus goes back only to a field that can take it, since TravaCampanha may have disabled it.
    const auto volta = [this] {
        if (edtI_CamanhaFIFO->isEnabled() && edtI_CamanhaFIFO->isVisible()) edtI_CamanhaFIFO->setFocus();
    };
    if (!campanha.isZero()) {
        // The description is looked up by id alone, without company or dates, to tell a campaign
        // that does not exist from one that exists but does not fit this order. The two cases get
        // different messages.
        db::Query descricao(DataBaseName());
        descricao.open(
            QStringLiteral("SELECT DESCRICAO FROM ZELTA_VEN.CAMPANHA_FIFO WHERE ID_CAMPANHA_FIFO = :ID_CAMPANHA_FIFO"),
            {{QStringLiteral("ID_CAMPANHA_FIFO"), campanha.toVariant()}});
        if (!descricao.isEmpty()) {
            const QString codigo = item.fieldByName("CODIGO_PRODUTO").asString();
            // The test comes before the description and price are written, so a refusal leaves
            // both as they were. It also fails when the campaign belongs to another company or
            // does not hold the product.
            if (!CampanhaVigente(codigo)) {
                ui::Dialogs::messageDlg(QStringLiteral("Data de vigência da campanha ") + campanha.toString() +
                                            QStringLiteral(" está fora da data de emissão deste pedido!"),
                                        ui::mtWarning, ui::mbOK);
                volta();
                throw Abort();
            }
            item.fieldByName("DESCRICAO_CAMPANHA").setValue(descricao.fieldByName("DESCRICAO").value());
            item.fieldByName("VALOR_UNITARIO").setAsDecimal(RetornaPrecoItem(codigo));
        } else if (edtI_CamanhaFIFO->isEnabled() && edtI_CamanhaFIFO->isVisible()) {
            ui::Dialogs::messageDlg(QStringLiteral("Não foi localizado Campanha. Por favor verifique."), ui::mtWarning,
                                    ui::mbOK);
            item.fieldByName("DESCRICAO_CAMPANHA").clear();
            volta();
            throw Abort();
        }
    } else {
        item.fieldByName("DESCRICAO_CAMPANHA").setAsString(QString());
    }
    // The quota the item sells from follows its campaign.
    if (!item.fieldByName("SEQUENCIAL_PRODUTO").isNull()) AbreDisponibilidade();
    // The total comes last because the unit price may just have changed.
    AtualizaTotal();
}

// Locks or frees the campaign field and its button according to the item's campaign. Price and
// quantity are only ever disabled here, so whoever moves to an item without a campaign must enable
// them elsewhere.
void TF_DigitacaoPedidoDetalheProduto::TravaCampanha() {
    if (!MainTable || !pedido_ || !pedido_->MainTable) return;
    // findField gives a null pointer when the column is absent, and such an item is treated as
    // having no campaign.
    const db::Field* campanha = MainTable->findField(QStringLiteral("ID_CAMPANHA_FIFO"));
    const bool emCampanha = campanha && !campanha->isNull() && campanha->asFloat() > 0;
    // An item sold in a campaign keeps its campaign and the campaign's price.
    edtI_CamanhaFIFO->setEnabled(!emCampanha);
    B_Campanha->setEnabled(!emCampanha);
    if (emCampanha) {
        edtValorUnitario->setEnabled(false);
        // The quantity of a campaign item stays open to change until the order's FECHADO is 1; the
        // price is locked in either case.
        if (pedido_->MainTable->fieldByName("FECHADO").asInteger() == 1) edtQuantidade->setEnabled(false);
    }
    pnlCampanha->setVisible(emCampanha);
}

} // namespace zelta
