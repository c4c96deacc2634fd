// Re-billing from an occurrence bulletin: the order goes on the bulletin's
// load and takes what of the bulletin's products is still to be billed again;
// a composed product can be replaced by its components.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/U_ZELTA.h"
#include "orders/U_BoletimOcorrenciaDetalhe.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>

namespace zelta {

namespace {

// Turns the items of an occurrence bulletin into items of the order being edited.
// montaRefaturamento prepares the queries and must run before either button. B_AdicionaItensClick
// saves the order, generates its load and posts the open quantities through
// Q_IncluirItemRefaturamento, whose before-post handler checks the customer's limits and whose
// after-post handler writes the row. b_ComposicaoClick later swaps one line for its components in
// a transaction. Both buttons save an open order first, because the new rows refer to its key, and
// both reload Q_Item_Pedido afterwards.
const char* const kSqlItensBoletim =
    R"(SELECT /*PRG# 8339*/ BI.SEQUENCIAL_PRODUTO, BI.OPERACAO, BI.ID_BOLETIM_OCORRENCIA_DEV,
       SUM(BI.PESO) PESO_BO, BI.VALOR_UNITARIO VALOR_UNITARIO_BO, SUM(BI.QUANTIDADE) QUANTIDADE_BO,
       SUM(BI.VALOR_TOTAL) VALOR_TOTAL_BO, NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG') CODIGO_UNIDADE_MEDIDA_BO,
       NVL(I.TIPO_UNIDADE_MEDIDA, DECODE(NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG'), 'KG', 'P', NVL(I.TIPO_UNIDADE_MEDIDA, 'P')))
         TIPO_UNIDADE_MEDIDA,
       I.QUANTIDADE_EXPEDIDO, I.UNIDADE_MEDIDA_FATURAMENTO, I.PERMITE_CARREGAR_PRODUCAO_DIA, I.QUANTIDADE_FATURAMENTO,
       I.VALOR_UNITARIO, I.VALOR_UNITARIO_FATURAMENTO, I.VALOR_UNITARIO_TABELA, I.SEQUENCIAL_PRODUTO_FATURAMENTO,
       I.MODO_EMBARQUE, PR.PESO_BRUTO, PR.QUANTIDADE_EMBALAGEM, BO.TIPO_REFATURAMENTO,
       NVL(PA.RASTREABILIDADE_REFATURAMENTO, 0) RASTREABILIDADE_REFATURAMENTO, BI.CLIENTE_DESTINO_REFATURAMENTO
  FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV BO, ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, ZELTA_VEN.ITEM_PEDIDO I,
       ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PARAMETROS PA
 WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV
   AND BO.ID_BOLETIM_OCORRENCIA_DEV = :id_boletim_ocorrencia_dev
   AND I.SEQUENCIAL_ITEM_PEDIDO (+) = BI.SEQUENCIAL_ITEM_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO
   AND PA.CODIGO_EMPRESA (+) = BO.CODIGO_EMPRESA
   AND NVL(BI.CLIENTE_DESTINO_REFATURAMENTO, :CLIENTE_REFATURAMENTO) = :CLIENTE_REFATURAMENTO
 GROUP BY BI.ID_BOLETIM_OCORRENCIA_DEV, BI.SEQUENCIAL_PRODUTO, BI.OPERACAO, BI.VALOR_UNITARIO, BI.CODIGO_UNIDADE_MEDIDA,
       I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE_EXPEDIDO, I.UNIDADE_MEDIDA_FATURAMENTO, I.PERMITE_CARREGAR_PRODUCAO_DIA,
       I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO, I.VALOR_UNITARIO_FATURAMENTO, I.VALOR_UNITARIO_TABELA,
       I.SEQUENCIAL_PRODUTO_FATURAMENTO, I.MODO_EMBARQUE, PR.PESO_BRUTO, PR.QUANTIDADE_EMBALAGEM, BO.TIPO_REFATURAMENTO,
       PA.RASTREABILIDADE_REFATURAMENTO, BI.CLIENTE_DESTINO_REFATURAMENTO
 ORDER BY BI.SEQUENCIAL_PRODUTO)";

// Shared by the SELECT and the INSERT, so the order of the names is binding: a column added or
// moved here needs the same change in the VALUES list of kInsereItem.
const char* const kColunasItem = R"(SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
       VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO,
       UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO, SEQUENCIAL_PRODUTO_FATURAMENTO,
       VALOR_UNITARIO_TABELA, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, TRAVA_QTDE_ITEM_REFATURADO)";

// The column list replaces %1. EXPEDIDO, the ninth column, gets the literal 1, so a value set for
// it in the data set would not reach the table.
const char* const kInsereItem = R"(INSERT INTO ZELTA_VEN.ITEM_PEDIDO (%1)
VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO,
        :TIPO_UNIDADE_MEDIDA, :MODO_EMBARQUE, :PERMITE_CARREGAR_PRODUCAO_DIA, 1, :UNIDADE_MEDIDA_FATURAMENTO,
        :VALOR_UNITARIO_FATURAMENTO, :QUANTIDADE_FATURAMENTO, :SEQUENCIAL_PRODUTO_FATURAMENTO, :VALOR_UNITARIO_TABELA,
        ROUND(ROUND(:QUANTIDADE_EXPEDIDO) + 0.499), :QUANTIDADE_PESO, :QUANTIDADE_PESO_BRUTO,
        :TRAVA_QTDE_ITEM_REFATURADO))";

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Cancels the pending insert before throwing, so the refused row does not stay open in the data
// set. The caller's catch then has nothing left to cancel and just reloads the list.
[[noreturn]] void recusaLimite(db::DataSet& item, const QString& texto) {
    ui::Dialogs::messageBox(texto, kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
    item.cancel();
    throw Abort();
}

// Runs one statement on a query of its own and returns the number of rows it touched, which the
// component swap needs to tell whether its DELETE found the line.
qint64 executaSql(const QString& sql, const QList<std::pair<QString, QVariant>>& ligacoes) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : ligacoes) q.paramByName(nome).setValue(valor);
    q.execSql();
    return q.rowsAffected();
}

bool editando(const db::DataSet& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

// Reads the flag from the product's record as it is now, not from the item that was billed before.
QVariant permiteCarregarProducaoDia(const QVariant& produto) {
    return db::Query::scalar(QStringLiteral("SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM ZELTA_VEN.PRODUTO "
                                            " WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                             {{QStringLiteral("PRODUTO"), produto}}, QVariant(), DataBaseName());
}

} // namespace

// Sets the statements and hooks the handlers once, ahead of use. The click methods only bind
// parameters and open the queries, so they depend on the texts placed here.
void TF_DigitacaoPedidoDetalhe::montaRefaturamento() {
    Q_boletim_ocorrencia_dev_item.sql().setText(QString::fromUtf8(kSqlItensBoletim));
    Q_boletim_ocorrencia_dev_item.setCachedUpdates(true);
    Q_IncluirItemRefaturamento.sql().setText(QStringLiteral("SELECT ") + QString::fromUtf8(kColunasItem) +
                                             QStringLiteral(" FROM ZELTA_VEN.ITEM_PEDIDO "
                                                            "WHERE SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO"));
    // With cached updates a post stays in memory until applyUpdates sends it through the update
    // object set below. The after-post handler does that row by row.
    Q_IncluirItemRefaturamento.setCachedUpdates(true);
    UpdQ_Item_Refaturado.insertSQL().setText(QString::fromUtf8(kInsereItem).arg(QString::fromUtf8(kColunasItem)));
    // Only inserts: the copied items are changed through the item form afterwards.
    UpdQ_Item_Refaturado.modifySQL().setText(QStringLiteral("/* somente inclusão */"));
    UpdQ_Item_Refaturado.deleteSQL().setText(QStringLiteral("/* somente inclusão */"));
    Q_IncluirItemRefaturamento.setUpdateObject(&UpdQ_Item_Refaturado);
    // The two hooks split the work of a post: the first can still refuse the row, the second sends
    // it to the database.
    Q_IncluirItemRefaturamento.beforePost = [this](db::DataSet& ds) { Q_IncluirItemRefaturamentoBeforePost(ds); };
    Q_IncluirItemRefaturamento.afterPost = [this](db::DataSet& ds) { Q_IncluirItemRefaturamentoAfterPost(ds); };
    // Ordering by ID_COMPOSICAO gives the components a fixed sequence, which is also the one they
    // are inserted in.
    Q_Composicao.sql().setText(
        QStringLiteral("SELECT /*PRG# 8339*/ C.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO_FILHO, "
                       "       C.QUANTIDADE "
                       "  FROM ZELTA_VEN.COMPOSICAO C "
                       " WHERE C.SEQUENCIAL_PRODUTO_PAI = :SEQUENCIAL_PRODUTO "
                       " ORDER BY C.ID_COMPOSICAO"));
    ui::bindClick(B_AdicionaItens, this, [this](QObject*) { B_AdicionaItensClick(); });
    ui::bindClick(b_Composicao, this, [this](QObject*) { b_ComposicaoClick(); });
}

// Copies what is still to be billed again. It ends early by Abort when there is no bulletin, the
// load fails or the customer is blocked. A refused item stops the run but leaves the items before
// it in the order.
void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick() {
    db::Query& p = Pedido();
    TF_BoletimOcorrenciaDetalhe* boletim = Navegador ? Navegador->F_BoletimOcorrenciaDetalhe.data() : nullptr;
    const double idBoletim = Navegador ? Navegador->idBoletimOcorrenciaDev : 0;
    if (!boletim || idBoletim == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum boletim de ocorrência foi informado para o refaturamento."),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
    if (!B_AdicionaItens->isEnabled()) return;
    // Saving and generating the load happen only while the order has an open edit; an order that
    // is not being edited goes straight to the checks below.
    if (editando(p)) {
        Grava();
        boletim->Pedido = &p;
        // The key is read after Grava, when the order is certain to have been saved under it, and
        // is kept for the undo below.
        const double pedido = Campo("SEQUENCIAL_PEDIDO").toDouble();
        try {
            GeraRomaneioPedidoRefaturado(*boletim, idBoletim, pedido);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            // The order is undone first and the message shown afterwards, so it is not left half
            // made while the dialog waits for an answer.
            DesfazPedidoRefaturado(*boletim, pedido);
            ui::Dialogs::messageDlg(
                QStringLiteral("Não foi possível incluir o pedido. \r") + TraduzMensagemErro(QString::fromUtf8(e.what())), ui::mtError,
                ui::mbOK);
            // The order is gone: the window has nothing left to edit.
            if (p.state() != db::State::Browse) p.cancel();
            close();
            throw Abort();
        }
        // The save can leave the order in Browse, but the code below and the before-post handler
        // write fields of it.
        if (p.state() == db::State::Browse) p.edit();
    }
    // "B" stops the copy. "N" asks the clerk, and a yes is recorded as "F", so the question does
    // not return for this order.
    const QString sintegra = Campo("SITUACAO_SINTEGRA").toString();
    if (sintegra == u"B") {
        ui::Dialogs::messageDlg(
            QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."), ui::mtError,
            ui::mbOK);
        throw Abort();
    }
    if (sintegra == u"N") {
        if (ui::Dialogs::messageBox(
                QStringLiteral("Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a "
                               "digitação do pedido?\rObs.: Pode ocasionar problema ao enviar a nota "
                               "para a Sefaz caso o cliente tenha restrição."),
                QString(), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            throw Abort();
        escreve("SITUACAO_SINTEGRA", QStringLiteral("F"));
    }

    const QVariant pedido = Campo("SEQUENCIAL_PEDIDO");
    db::Query& itens = Q_boletim_ocorrencia_dev_item;
    itens.close();
    // The query takes a bulletin line whose destination customer is this one or is not set. For
    // customer 50, lines with destination 50 or null come in, and one with destination 70 stays
    // out.
    itens.paramByName(QStringLiteral("CLIENTE_REFATURAMENTO")).setValue(Campo("CODIGO_CLIENTE"));
    itens.paramByName(QStringLiteral("id_boletim_ocorrencia_dev")).setAsFloat(idBoletim);
    itens.open();
    // The copied rows are written past the grid's query, so it has to be read again on each way
    // out that keeps the window open.
    const auto reabre = [&] {
        Q_Item_Pedido.close();
        Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    };
    bool rastreabilidadePrimeiro = false;
    for (itens.first(); !itens.eof(); itens.next()) {
        // The first line's setting is kept for the decision after the loop, where the query no
        // longer stands on it.
        if (itens.recNo() == 1)
            rastreabilidadePrimeiro = itens.fieldByName("RASTREABILIDADE_REFATURAMENTO").asInteger() != 0;
        const QVariant produto = itens.fieldByName("SEQUENCIAL_PRODUTO").value();
        const QVariant carregaDia = permiteCarregarProducaoDia(produto);
        // A failed lookup stops the copy: the product might be in the order already.
        QVariant existente;
        try {
            existente = db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                                         " WHERE SEQUENCIAL_PRODUTO = :PRODUTO "
                                                         "   AND SEQUENCIAL_PEDIDO = :PEDIDO"),
                                          {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("PEDIDO"), pedido}},
                                          QVariant(), DataBaseName());
        } catch (const std::exception& e) {
            // Items copied before the failure are already in the database, so the list is reloaded
            // before the message shows.
            reabre();
            ui::Dialogs::messageDlg(QStringLiteral("Não foi possível verificar se o produto já está no pedido. \r") +
                                        TraduzMensagemErro(QString::fromUtf8(e.what())),
                                    ui::mtError, ui::mbOK);
            break;
        }
        // A product that is already in the order is passed over, so clicking again does not add it
        // twice. This relies on the after-post handler writing each row at once, since the lookup
        // asks the database and not the cache.
        if (!existente.isNull()) continue;
        const QuantidadeRefaturar resta = spQuantidadeRefaturar(
            idBoletim, produto.toDouble(), 0, itens.fieldByName("CLIENTE_DESTINO_REFATURAMENTO").asFloat());
        // Both count and weight must still be open; with either at zero or below, nothing of the
        // product is left to bill again.
        if (resta.quantidade <= core::Decimal() || resta.peso <= core::Decimal()) continue;
        try {
            db::Query& novo = Q_IncluirItemRefaturamento;
            const double id = ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_ITEM_PEDIDO"));
            // The query is opened for the first copied item and stays open for the following ones,
            // which are inserted into the same data set.
            if (!novo.active()) {
                novo.paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).setValue(pedido);
                novo.open();
            }
            if (novo.state() != db::State::Insert) novo.insert();
            const QString tipo = itens.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
            novo.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setAsFloat(id);
            novo.fieldByName("SEQUENCIAL_PEDIDO").setValue(pedido);
            novo.fieldByName("SEQUENCIAL_PRODUTO").setValue(produto);
            // The item's quantity follows its unit kind. With 3 pieces weighing 25.5 still open,
            // type "P" gets 25.5 and any other type gets 3.
            novo.fieldByName("QUANTIDADE").setAsDecimal(tipo == u"P" ? resta.peso : resta.quantidade);
            novo.fieldByName("QUANTIDADE_PESO_BRUTO").setAsDecimal(resta.pesoBruto);
            novo.fieldByName("VALOR_UNITARIO").setValue(itens.fieldByName("VALOR_UNITARIO").value());
            novo.fieldByName("TIPO_UNIDADE_MEDIDA").setAsString(tipo);
            novo.fieldByName("VALOR_UNITARIO_TABELA").setValue(itens.fieldByName("VALOR_UNITARIO_TABELA").value());
            novo.fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").setValue(carregaDia);
            novo.fieldByName("UNIDADE_MEDIDA_FATURAMENTO")
                .setValue(itens.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").value());
            novo.fieldByName("VALOR_UNITARIO_FATURAMENTO")
                .setValue(itens.fieldByName("VALOR_UNITARIO_FATURAMENTO").value());
            novo.fieldByName("SEQUENCIAL_PRODUTO_FATURAMENTO")
                .setValue(itens.fieldByName("SEQUENCIAL_PRODUTO_FATURAMENTO").value());
            // Null is carried over, as it marks an item without a billing quantity. Otherwise the
            // bulletin's sum replaces the old figure: the weight when the bulletin's unit is "KG",
            // the count for other units.
            if (itens.fieldByName("QUANTIDADE_FATURAMENTO").isNull())
                novo.fieldByName("QUANTIDADE_FATURAMENTO").clear();
            else
                novo.fieldByName("QUANTIDADE_FATURAMENTO")
                    .setValue(itens
                                  .fieldByName(itens.fieldByName("CODIGO_UNIDADE_MEDIDA_BO").asString() != u"KG"
                                                   ? "QUANTIDADE_BO"
                                                   : "PESO_BO")
                                  .value());
            // With traceability the goods are loaded again; otherwise they count as shipped.
            const bool rastreia = itens.fieldByName("RASTREABILIDADE_REFATURAMENTO").asInteger() != 0 &&
                                  itens.fieldByName("MODO_EMBARQUE").asString() != u"B";
            // Three settings go together. A traced item gets mode "L", a locked quantity and zero
            // shipped, ready to be loaded; the others get "B", no lock and the open figures as
            // shipped. AtualizaExpedicaoItem reads the same modes later, so a mode that does not
            // match the figures would have its flag changed there.
            novo.fieldByName("MODO_EMBARQUE").setAsString(rastreia ? QStringLiteral("L") : QStringLiteral("B"));
            novo.fieldByName("TRAVA_QTDE_ITEM_REFATURADO").setAsInteger(rastreia ? 1 : 0);
            novo.fieldByName("QUANTIDADE_EXPEDIDO").setAsDecimal(rastreia ? core::Decimal() : resta.quantidade);
            novo.fieldByName("QUANTIDADE_PESO").setAsDecimal(rastreia ? core::Decimal() : resta.peso);
            // The limit checks run inside this call, and a refusal comes out of it as Abort. When
            // it returns, the row is already in the database.
            novo.post();
        } catch (...) {
            // A refusal keeps the items already copied and stops going through the bulletin.
            if (Q_IncluirItemRefaturamento.state() == db::State::Insert) Q_IncluirItemRefaturamento.cancel();
            // Reloads the list so that it shows the items that did get in, then passes the same
            // exception on.
            reabre();
            throw;
        }
    }
    // Without traceability the goods count as shipped, so the order itself is marked too. A
    // bulletin with no matching lines leaves the order's flag alone.
    if (!itens.isEmpty() && !rastreabilidadePrimeiro)
        executaSql(QStringLiteral("UPDATE /*PRG #270*/ ZELTA_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = "
                                  ":SEQUENCIAL_PEDIDO"),
                   {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
    reabre();
    // Replacing a product by its components needs a line to replace.
    b_Composicao->setEnabled(!Q_Item_Pedido.isEmpty());
}

// Checks the customer's limits for one copied item and, when it passes, adds the item's value to
// the order's total.
void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost(db::DataSet& item) {
    // Half-even rounding to two places: 1.5 at 2.35 is 3.525, a tie that becomes 3.52.
    const core::Decimal valorPendente =
        (item.fieldByName("QUANTIDADE").asDecimal() * item.fieldByName("VALOR_UNITARIO").asDecimal())
            .rounded(2, core::Rounding::HalfEven);
    // An item worth nothing cannot exceed a limit, so the checks and their queries are skipped.
    if (item.state() == db::State::Insert && valorPendente > core::Decimal()) {
        // Both customer queries are closed and Q_Cliente is read anew for each item, so the check
        // does not rest on data loaded for an earlier one.
        Q_Credito_Cliente.close();
        Q_Cliente.close();
        Q_Cliente.open({{QStringLiteral("CODIGO_ENTIDADE"), Campo("CODIGO_ENTIDADE_CLIENTE")},
                        {QStringLiteral("CODIGO_EMPRESA"), Campo("CODIGO_EMPRESA")}});
        if (UltrapassouLimiteCredito(1, valorPendente))
            recusaLimite(item, QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        // The credit limit holds for everyone, but only one of the other two applies: per day with
        // type "D", per order otherwise. A customer with no row falls under the order limit.
        const bool porDia = !Q_Cliente.isEmpty() && Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == u"D";
        if (!porDia && UltrapassouLimitePedido(valorPendente))
            recusaLimite(item, QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
        if (porDia && UltrapassouLimiteDia(valorPendente))
            recusaLimite(item, QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
    }
    // This comes after the checks because a refusal throws before reaching it, which keeps the
    // value of a refused item out of the total.
    db::Query& p = Pedido();
    if (p.state() == db::State::Browse) p.edit();
    // A null total starts from zero. With 100.00 in the order, an item worth 3.52 makes it 103.52,
    // and the next item adds to that.
    if (db::Field* total = p.findField(QStringLiteral("VALOR_TOTAL")))
        total->setAsDecimal((total->isNull() ? core::Decimal() : total->asDecimal()) + valorPendente);
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoAfterPost(db::DataSet&) {
    if (!Q_IncluirItemRefaturamento.updatesPending()) return;
    // applyUpdates sends the cached row through the update object's INSERT, and commitUpdates then
    // clears it from the cache. Without the second call the row would still be pending at the next
    // post.
    Q_IncluirItemRefaturamento.applyUpdates();
    Q_IncluirItemRefaturamento.commitUpdates();
}

// Replaces the line selected in the grid by the components of its product. A product without
// composition ends in Abort before any item is touched.
void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick() {
    // A line still being inserted has no row to delete yet, so the click is ignored like one on an
    // empty list.
    if (!b_Composicao->isEnabled() || Q_Item_Pedido.isEmpty() || Q_Item_Pedido.state() == db::State::Insert) return;
    db::Query& p = Pedido();
    // The save comes before the swap, and the order is then put back into edit so the clerk can go
    // on.
    if (editando(p)) {
        Grava();
        if (Navegador && Navegador->F_BoletimOcorrenciaDetalhe) Navegador->F_BoletimOcorrenciaDetalhe->Pedido = &p;
        p.edit();
    }
    const QVariant pedido = Campo("SEQUENCIAL_PEDIDO");
    Q_Composicao.close();
    Q_Composicao.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        .setValue(Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value());
    Q_Composicao.open();
    if (Q_Composicao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Este produto não possui composição!"), ui::mtInformation, ui::mbOK);
        throw Abort();
    }
    // The components take the unit kind of the bulletin's current line; with no bulletin lines
    // loaded they are taken as sold by weight, "P".
    const QString tipo = Q_boletim_ocorrencia_dev_item.active() && !Q_boletim_ocorrencia_dev_item.isEmpty()
                             ? Q_boletim_ocorrencia_dev_item.fieldByName("TIPO_UNIDADE_MEDIDA").asString()
                             : QStringLiteral("P");
    // Key, product and quantity are remembered as the grid shows them, because they are the
    // conditions the DELETE is checked against.
    const QVariant item = Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    const QVariant produto = Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value();
    const core::Decimal quantidade = Q_Item_Pedido.fieldByName("QUANTIDADE").asDecimal();
    // The composed line and its components change places together, and only
    // over the line as the grid shows it: one another clerk changed or removed
    // meanwhile is told, and no component comes in.
    ExecutaNaTransacao(Q_Composicao.database(), [&] {
        // The DELETE goes first and must hit its row. If the grid showed 10 and the row now holds
        // 12, nothing is deleted and requireWritten gets 0 rows, together with a count by key that
        // tells a changed line from a removed one. The inserts below would otherwise add
        // components beside a line that is still there.
        db::requireWritten(
            executaSql(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM "
                                      "AND SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_PRODUTO = :PRODUTO_LIDO "
                                      "AND NVL(QUANTIDADE, 0) = :QUANTIDADE_LIDA"),
                       {{QStringLiteral("ITEM"), item},
                        {QStringLiteral("PEDIDO"), pedido},
                        {QStringLiteral("PRODUTO_LIDO"), produto},
                        {QStringLiteral("QUANTIDADE_LIDA"), quantidade.toVariant()}}),
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
            {{QStringLiteral("ITEM"), item}});
        for (Q_Composicao.first(); !Q_Composicao.eof(); Q_Composicao.next()) {
            const QVariant filho = Q_Composicao.fieldByName("SEQUENCIAL_PRODUTO_FILHO").value();
            // Components come in with quantity and price 0 and mode "B"; nothing is carried over
            // from the composed line's quantity, so the figures have to be entered afterwards. The
            // key comes from the sequence inside the statement, one per component.
            executaSql(QStringLiteral("INSERT /*PRG# 8339*/ INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                                      "       SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
                                      "       TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA) "
                                      "VALUES (ZELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, 0, 0, :TIPO, 'B', "
                                      "        :CARREGA)"),
                       {{QStringLiteral("PEDIDO"), pedido},
                        {QStringLiteral("PRODUTO"), filho},
                        {QStringLiteral("TIPO"), tipo},
                        {QStringLiteral("CARREGA"), permiteCarregarProducaoDia(filho)}});
        }
    });
    // Reached only when the swap went through, since an exception leaves before it; the grid then
    // shows the components in place of the old line.
    Q_Item_Pedido.close();
    Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
}

} // namespace zelta
