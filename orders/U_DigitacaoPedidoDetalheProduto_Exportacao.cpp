// The incoming notes an indirect export's item takes its quantity from:
// added, changed and deleted through their editor, each stored at once.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

const char* const kUpdExportacaoInsert = R"(INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO,
       SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE)
VALUES (:ID_ITEM_PEDIDO_EXPORTACAO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :SEQUENCIAL_ITEM_PEDIDO,
       :QUANTIDADE_EXPORTADA, :NUMERO_RE))";

const char* const kUpdExportacaoModify = R"(UPDATE ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO SET
       SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL,
       SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA,
       NUMERO_RE = :NUMERO_RE
 WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO)";

const char* const kUpdExportacaoDelete =
    R"(DELETE FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO)";

} // namespace

void TF_DigitacaoPedidoDetalheProduto::PreparaExportacao() {
    Q_ItemPedidoExportacao.setCachedUpdates(true);
    UPD_ItemPedidoExportacao.insertSQL().setText(QString::fromUtf8(kUpdExportacaoInsert));
    UPD_ItemPedidoExportacao.modifySQL().setText(QString::fromUtf8(kUpdExportacaoModify));
    UPD_ItemPedidoExportacao.deleteSQL().setText(QString::fromUtf8(kUpdExportacaoDelete));
    Q_ItemPedidoExportacao.setUpdateObject(&UPD_ItemPedidoExportacao);
    Q_ItemPedidoExportacao.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
            ui::setValueKind(q.fieldByName(QString::fromLatin1(c)), ui::ValueKind::Quantity);
        q.fieldByName("DATA_ENTRADA").setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };
    Q_ItemPedidoExportacao.onNewRecord = [this](db::DataSet& q) {
        q.fieldByName("ID_ITEM_PEDIDO_EXPORTACAO")
            .setValue(ProximoValorSequence(QStringLiteral("zelta_Ven.sq_item_pedido_exportacao")));
        q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setValue(MainTable->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value());
        q.fieldByName("CODIGO_MATERIAL")
            .setValue(db::Query::scalar(
                QStringLiteral("SELECT CODIGO_MATERIAL FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                {{QStringLiteral("PRODUTO"), MainTable->fieldByName("SEQUENCIAL_PRODUTO").value()}}, QVariant(),
                DataBaseName()));
    };
    Q_ItemPedidoExportacao.beforePost = [this](db::DataSet& q) { Q_ItemPedidoExportacaoBeforePost(q); };
    F_Exportacao = new TF_DigitacaoPedidoDetalheProdutoExportacao(this);
}

void TF_DigitacaoPedidoDetalheProduto::GravaItemPendente() {
    if (!MainTable || (MainTable->state() != db::State::Edit && MainTable->state() != db::State::Insert)) return;
    Grava();
    MainTable->edit();
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost(db::DataSet& q) {
    const auto recusa = [&](const QString& texto, QWidget* campo) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        if (campo->isVisible() && campo->isEnabled()) campo->setFocus();
        throw Abort();
    };
    if (q.fieldByName("NUMERO_RE").asString().trimmed().isEmpty())
        recusa(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor "
                              "verifique!"),
               F_Exportacao->DBEditRE);
    const db::Field& quantidade = q.fieldByName("QUANTIDADE_EXPORTADA");
    if (quantidade.isNull() || quantidade.asDecimal() <= 0)
        recusa(QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"),
               F_Exportacao->DBEditqtd);
}

void TF_DigitacaoPedidoDetalheProduto::IncluiNotaExportacao() {
    GravaItemPendente();
    F_Exportacao->NovoRegistro(Q_ItemPedidoExportacao);
    ConfiguraExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::AlteraNotaExportacao() {
    if (!Q_ItemPedidoExportacao.active() || Q_ItemPedidoExportacao.isEmpty()) return;
    GravaItemPendente();
    F_Exportacao->AlteraRegistro(Q_ItemPedidoExportacao);
    ConfiguraExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::ExcluiNotaExportacao() {
    if (!Q_ItemPedidoExportacao.active() || Q_ItemPedidoExportacao.isEmpty()) return;
    GravaItemPendente();
    F_Exportacao->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    ConfiguraExportacao();
}

} // namespace zelta
