// The checks an order item passes before it is posted from the item window:
// a quantity and a unit value that make sense, an order that may still
// change, and the customer's limits held against the order as the item
// leaves it. The order row's total follows every item that is posted.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// The item's value for its current quantity and unit value, by the same
// server function the item list shows.
const char* const kSqlValorItem = R"(SELECT ZELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(:EXPEDIDO, :UNIDADE,
       :QUANTIDADE_PESO, :VALOR_UNITARIO, :QUANTIDADE_EXPEDIDO, :QUANTIDADE, :PESO_MEDIO_ESTOQUE,
       PR.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.PESO_LIQUIDO, C.CODIGO_PAIS_EMPRESA,
       :V_INDICE_DOLAR, NULL, 2) VALOR_TOTAL
  FROM ZELTA_VEN.PRODUTO PR, ZELTA.CONFIG_ZELTA C
 WHERE PR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";

// The agent the window's agent field names, as the item rules read it.
const char* const kSqlPercentualAgente = R"(SELECT R.RAZAO_SOCIAL, R.CODIGO_REPRESENTANTE, R.PERCENTUAL_LIMITE_PEDIDO,
       R.ID_TIPO_COMISSAO
  FROM ZELTA_FIN.REPRESENTANTE R
 WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)";

// How a commission type is composed.
const char* const kSqlTipoComissao = R"(SELECT TC.COMPOSICAO
  FROM ZELTA_FIN.TIPO_COMISSAO TC
 WHERE TC.ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO)";

// The table's own unit value of a product, for tables priced by condition the order's condition's.
const char* const kSqlValorUnitarioTabela =
    R"(SELECT ZELTA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO,
       :SEQUENCIAL_PRODUTO, :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE,
       :SEQUENCIAL_REGIAO_VENDA) valor_tabela
  FROM DUAL)";

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// A missing column and a null both read as zero, so callers can compare amounts without testing
// for null first. A rule that must tell a null from a real zero has to look at the field itself.
core::Decimal decimal(db::DataSet& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

// Keeps a null as it is, unlike decimal above, so it suits query parameters and text comparisons.
// A missing column gives an invalid QVariant, whose text is empty.
QVariant valor(db::DataSet& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// Leaves by exception after the message, so nothing after a call runs and callers need no return
// of their own. It does not move the focus; a caller that wants it back in the item window calls
// its volta first.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    throw Abort();
}

core::Decimal r4(const core::Decimal& v) { return v.rounded(4, core::Rounding::HalfEven); }
// Cutting drops what follows the fourth place: 9.99999 becomes 9.9999. A check written r4(t4(x))
// therefore refuses 9.99999 against a minimum of 10, while r4(x) alone would let it through.
core::Decimal t4(const core::Decimal& v) { return v.truncated(4); }

[[noreturn]] void recusaLimite(const QString& texto) {
    ui::Dialogs::messageBox(texto, kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
    throw Abort();
}

} // namespace

// Holds the item's unit value against the prices found for its table and writes reference prices
// into the item on the way. A refusal leaves by exception; a normal return gives the campaign's
// floor price, or zero when the item has no campaign, which Q_Item_PedidoBeforePost uses once
// more. The item's SEQUENCIAL_PRODUTO must be set before the call, because the price lookup is
// keyed on it.
core::Decimal TF_DigitacaoPedidoDetalhe::RegrasPrecoItem(db::DataSet& item, const QVariant& tabela,
                                                         const core::Decimal& quantidadeFator) {
    const auto volta = [this] {
        if (ItemJanela && ItemJanela->isVisible()) ItemJanela->FocaEditAposMensagem();
    };
    // The company selected in the navigator prices the item when that query has a row; otherwise
    // the order's own company does. The parameter lookup further down goes by the order's company
    // in either case.
    const QVariant empresa = Navegador && Navegador->Q_Empresa.active() && !Navegador->Q_Empresa.isEmpty()
                                 ? Navegador->Q_Empresa.fieldByName("CODIGO_EMPRESA").value()
                                 : Campo("CODIGO_EMPRESA");
    AbrePrecoTabela({{QStringLiteral("SEQ_TABELA_PRECO"), tabela},
                     {QStringLiteral("SEQ_PRODUTO"), valor(item, "SEQUENCIAL_PRODUTO")},
                     {QStringLiteral("CODIGO_EMPRESA"), empresa},
                     {QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")},
                     {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                     {QStringLiteral("DATA"), Campo("DATA_EMISSAO")},
                     {QStringLiteral("SEQUENCIAL_LINHA"), sequencial_linha},
                     {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), Campo("SEQUENCIAL_REGIAO_VENDA")},
                     {QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
                     {QStringLiteral("SEQ_ESPECIE_COBRANCA"), Campo("ID_ESPECIE_COBRANCA")},
                     {QStringLiteral("ID_SECAO_COMERCIAL"), Campo("ID_SECAO_COMERCIAL")},
                     {QStringLiteral("PESO"), 0},
                     {QStringLiteral("QUANTIDADE_PREVISTA"), quantidadeFator.toVariant()},
                     {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), valor(item, "SEQUENCIAL_ITEM_PEDIDO")},
                     {QStringLiteral("ID_CAMPANHA_FIFO"), valor(item, "ID_CAMPANHA_FIFO")}});
    db::Query& ppl = Q_PPL_TABELA_PRECO;
    // Having no price row counts the same as a product not released for sale. The emptiness test
    // comes first so that the field is not read from an empty set.
    if (ppl.isEmpty() || ppl.fieldByName("VENDA_LIBERADA").asInteger() != 1) {
        volta();
        recusa(QStringLiteral("Este produto não está liberado na tabela de preço ! "), ui::mtWarning);
    }
    const core::Decimal unitario = decimal(item, "VALOR_UNITARIO");
    // A null campaign reads as zero and so as no campaign. When this is true, the minimum checks
    // below and the maximum check are skipped, and the campaign's floor takes their place.
    const bool fifo = decimal(item, "ID_CAMPANHA_FIFO") > 0;
    core::Decimal piso;
    if (decimal(item, "CODIGO_PRODUTO") > 0 && fifo) {
        piso = decimal(ppl, "PRECO_FIFO");
        // Both sides are rounded, so with a floor of 12.5 a typed 12.49 is refused, but 12.49996
        // rounds to 12.5000 and passes. The caller then raises such a value to the floor itself.
        if (piso > 0 && r4(unitario) < r4(piso)) {
            const QString texto = QStringLiteral(
                                      "Valor unitário não pode ser menor que o valor cadastrado na Campanha "
                                      "Fifo (R$ %1 ) !")
                                      .arg(core::formatFloat(QStringLiteral("0.0000"), piso));
            // This refusal empties both quantity and unit value, so the clerk has to type the two
            // again. The other refusals in this method leave the typed values in place.
            item.fieldByName("QUANTIDADE").clear();
            item.fieldByName("VALOR_UNITARIO").clear();
            volta();
            recusa(texto, ui::mtWarning);
        }
    }
    // Always ends in Abort, so a statement after a call is reached only when its check did not
    // fire. The focus moves only if the field is visible and enabled.
    const auto minimo = [&](const core::Decimal& preco) {
        ui::Dialogs::messageDlg(QStringLiteral("Valor unitário não pode ser menor que %1 !")
                                    .arg(core::formatFloat(QStringLiteral("0.0000"), preco)),
                                ui::mtWarning, ui::mbOK);
        if (ItemJanela && ItemJanela->edtValorUnitario->isVisible() && ItemJanela->edtValorUnitario->isEnabled())
            ItemJanela->edtValorUnitario->setFocus();
        throw Abort();
    };
    // A column the item's dataset does not carry is skipped silently, so the same rules work on
    // item queries with fewer columns.
    const auto escreve = [&](const char* campo, const QVariant& v) {
        if (db::Field* f = item.findField(QString::fromLatin1(campo))) f->setValue(v);
    };
    const core::Decimal liberado = decimal(ppl, "PRECO_LIBERADO");
    // A company without a parameter row reads as zero, the same as one that has the option off.
    const int abaixoTabela =
        db::Query::scalar(QStringLiteral("SELECT NVL(ITEM_PEDIDO_ABAIXO_TABELA, 0) FROM ZELTA_VEN.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}}, 0, DataBaseName())
            .toInt();
    // The three branches below exclude each other, and the first that applies decides. It stays
    // false when items may go below the table, or when no branch applies, and then no maximum is
    // checked either.
    bool maximo = false;
    if (abaixoTabela != 0) {
        escreve("VALOR_UNITARIO_TABELA", ppl.fieldByName("PRECO_MINIMO_TABELA").value());
    } else if (Campo("CONDICAO_DESCONTO_ACRESCER").toInt() == 1) {
        // Zero or less means there is no released price, and the agreed price is the minimum. A
        // released price replaces it even when lower: with 9.50 released and 10.00 agreed, a unit
        // value of 9.70 passes.
        if (liberado <= 0) {
            if (r4(decimal(ppl, "PRECO_ACORDO")) > r4(t4(unitario)) && !fifo) minimo(r4(decimal(ppl, "PRECO_ACORDO")));
        } else {
            escreve("PESO_MINIMO_NEGOCIADO", ppl.fieldByName("PESO_MINIMO_NEGOCIADO").value());
            if (r4(liberado) > r4(t4(unitario)) && !fifo) minimo(r4(liberado));
        }
        maximo = true;
    } else if (ValidaTabelaPreco()) {
        // A table built on a base table needs the product in the base table as well; a null base
        // product stops the item before any price is compared.
        if (decimal(ppl, "TABELA_PRECO_BASE") != 0) {
            if (ppl.fieldByName("SEQUENCIAL_PRODUTO_BASE").isNull()) {
                ui::Dialogs::messageDlg(QStringLiteral("O Produto %1 não está informado na Tabela Base %2 .Verifique!")
                                            .arg(valor(item, "CODIGO_PRODUTO").toString(),
                                                 ppl.fieldByName("NUMERO_TABELA_BASE").asString()),
                                        ui::mtWarning, ui::mbOK);
                if (ItemJanela && ItemJanela->Codigo_Produto->isEnabled()) ItemJanela->Codigo_Produto->setFocus();
                throw Abort();
            }
            // The base price is a gate: a unit value that reaches it needs no further minimum
            // check. With a base of 8.00, a value of 8.50 passes at once, while 7.90 is held
            // against the released price if there is one, else against the promotion and table
            // prices.
            if (r4(decimal(ppl, "PRECO_BASE")) > r4(t4(unitario))) {
                if (liberado <= 0) {
                    const core::Decimal promocao = decimal(ppl, "PRECO_PROMOCAO");
                    if (promocao > 0 && r4(promocao) > r4(unitario) && !fifo) minimo(r4(promocao));
                    if (r4(decimal(ppl, "PRECO_TABELA")) > r4(t4(unitario)) && !fifo)
                        minimo(r4(decimal(ppl, "PRECO_TABELA")));
                } else {
                    escreve("PESO_MINIMO_NEGOCIADO", ppl.fieldByName("PESO_MINIMO_NEGOCIADO").value());
                    if (r4(t4(liberado)) > r4(t4(unitario)) && !fifo) minimo(r4(t4(liberado)));
                }
            }
        } else if (r4(decimal(ppl, "PRECO_MINIMO")) > r4(unitario) && !fifo) {
            minimo(r4(decimal(ppl, "PRECO_MINIMO")));
        }
        // Reached only when the minimum checks have passed, since minimo throws. The item then
        // carries the table prices it was judged by.
        escreve("PESO_MINIMO_NEGOCIADO", ppl.fieldByName("PESO_MINIMO_NEGOCIADO").value());
        escreve("VALOR_UNITARIO_TABELA", ppl.fieldByName("PRECO_MINIMO_TABELA").value());
        escreve("VALOR_UNITARIO_MINIMO", ppl.fieldByName("PRECO_MINIMO").value());
        maximo = true;
    }
    if (maximo)
        VerificaPrecoMaximo(r4(unitario), r4(decimal(ppl, "PRECO_LIBERADO")), r4(decimal(ppl, "PRECO_MAXIMO")), fifo);

    // An agent paid on the composition of the price keeps the table's value of the product as the item's
    // reference: the table's own unit value when the company asks for it, else the table's minimum.
    if (!Q_PercentualAgente.active()) ReabrePercentualAgente();
    // Without an agent row the composition stays null, its text is empty and the block below does
    // nothing. The agent query is opened above only when it is closed, because the item's post has
    // already refreshed it.
    const QVariant composicao =
        Q_PercentualAgente.isEmpty()
            ? QVariant()
            : db::Query::scalar(
                  QString::fromUtf8(kSqlTipoComissao),
                  {{QStringLiteral("ID_TIPO_COMISSAO"), Q_PercentualAgente.fieldByName("ID_TIPO_COMISSAO").value()}},
                  QVariant(), DataBaseName());
    // Must come after the price branches: for this composition it overwrites the
    // VALOR_UNITARIO_TABELA that a branch may have written.
    if (composicao.toString() == u"O") {
        if (LeConfiguracao(QStringLiteral("VALOR_UNITARIO_TABELA_PRECO")).toString() == u"T")
            escreve("VALOR_UNITARIO_TABELA",
                    db::Query::scalar(
                        QString::fromUtf8(kSqlValorUnitarioTabela),
                        {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela},
                         {QStringLiteral("SEQUENCIAL_PRODUTO"), valor(item, "SEQUENCIAL_PRODUTO")},
                         {QStringLiteral("SEQUENCIAL_LINHA"), sequencial_linha},
                         {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                         {QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")},
                         {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), Campo("SEQUENCIAL_REGIAO_VENDA")}},
                        QVariant(), DataBaseName()));
        else
            escreve("VALOR_UNITARIO_TABELA", ppl.fieldByName("PRECO_MINIMO_TABELA").value());
    }
    // Still zero for an item without a campaign or without a product code, so the caller's
    // comparison with it has no effect on a positive price.
    return piso;
}

// Expects values already rounded to four places, as it compares them directly. It either returns,
// and the item goes on to the next rule, or refuses by exception.
void TF_DigitacaoPedidoDetalhe::VerificaPrecoMaximo(const core::Decimal& unitario, const core::Decimal& liberado,
                                                    const core::Decimal& maximo, bool fifo) {
    // A maximum of zero or less means that none is set. A zero unit value is let through here
    // because the item's post refuses it later with a message of its own.
    if (unitario.isZero() || fifo || maximo <= 0 || unitario <= maximo) return;
    // A released price above the maximum raises the ceiling: with a maximum of 10.00 and 12.00
    // released, 11.50 passes, while 12.50 is stopped and the message names 12.00.
    if (liberado > 0 && unitario <= liberado) return;
    const core::Decimal limite = liberado > 0 ? liberado : maximo;
    QString texto =
        QStringLiteral("O valor máximo permitido é de ") + core::formatFloat(QStringLiteral("R$ #,##0.0000"), limite);
    // Both conditions are needed to turn the refusal into a warning. In that case the method
    // returns normally and the remaining item rules still apply; it writes no approval mark
    // itself.
    const bool aprovacao = Campo("CATG_NECESSITA_APROVACAO").toString() == u"S" &&
                           LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_O";
    if (aprovacao) {
        ui::Dialogs::messageDlg(texto + QStringLiteral(". O Pedido será enviado para Aprovação!"), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    recusa(texto, ui::mtWarning);
}

// Works from the item's fields as they stand at the call, so the unit value must be cut and the
// quantities settled first. The result is not rounded here; the caller brings it to cents.
core::Decimal TF_DigitacaoPedidoDetalhe::ValorItem(db::DataSet& item) {
    const QVariant v = db::Query::scalar(QString::fromUtf8(kSqlValorItem),
                                         {{QStringLiteral("EXPEDIDO"), valor(item, "EXPEDIDO_ITEM")},
                                          {QStringLiteral("UNIDADE"), valor(item, "UNIDADE")},
                                          {QStringLiteral("QUANTIDADE_PESO"), valor(item, "QUANTIDADE_PESO")},
                                          {QStringLiteral("VALOR_UNITARIO"), valor(item, "VALOR_UNITARIO")},
                                          {QStringLiteral("QUANTIDADE_EXPEDIDO"), valor(item, "QUANTIDADE_EXPEDIDO")},
                                          {QStringLiteral("QUANTIDADE"), valor(item, "QUANTIDADE")},
                                          {QStringLiteral("PESO_MEDIO_ESTOQUE"), valor(item, "PESO_MEDIO_ESTOQUE")},
                                          {QStringLiteral("V_INDICE_DOLAR"), IndicePrecoLembrado},
                                          {QStringLiteral("SEQUENCIAL_PRODUTO"), valor(item, "SEQUENCIAL_PRODUTO")}},
                                         QVariant(), DataBaseName());
    return core::Decimal::fromVariant(v);
}

// Runs once the item is posted, so it can no longer refuse anything: it only shows a message and
// changes no data itself.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(db::DataSet& item) {
    // Shipped by reader beyond the warehouse's stock: what is missing goes to the order cuts, and the clerk is told.
    if (!ItemJanela || valor(item, "MODO_EMBARQUE").toString() != u"L") return;
    if (db::Query::scalar(QStringLiteral("SELECT NVL(CORTE_AUTOMATICO_PEDIDO, 0) FROM ZELTA_VEN.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}}, 0, DataBaseName())
            .toInt() != 1)
        return;
    // Without an open stock row the available amount stays zero, so any positive quantity brings
    // up the message. The item's unit picks the column to compare with: boxes for U, weight for
    // the rest.
    db::Query& estoque = ItemJanela->Q_Estoque_venda;
    core::Decimal disponivel;
    if (estoque.active() && !estoque.isEmpty())
        disponivel =
            decimal(estoque, valor(item, "UNIDADE").toString() == u"U" ? "DISPONIVEL_CAIXA" : "DISPONIVEL_PESO");
    // The item's former quantity, kept by the before-post handler, is added back because it is the
    // item's own share. With 5 available and 10 posted earlier, a change to 15 passes quietly and
    // one to 16 brings the message.
    if (modifica_item) disponivel = disponivel + quantidadeAnterior_;
    if (decimal(item, "QUANTIDADE") > disponivel)
        ui::Dialogs::messageBox(
            QStringLiteral(
                "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!"),
            QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Gives the quantity the price lookup works with, which need not be the quantity typed. Depending
// on the case it is the planned quantity, the factor already stored in the item, or one worked out
// by the server.
core::Decimal TF_DigitacaoPedidoDetalhe::QuantidadeFator(db::DataSet& item, const QVariant& tabela, bool insercao) {
    const core::Decimal quantidade = decimal(item, "QUANTIDADE");
    // An order priced by its whole quantity is priced by the larger of the item's and the planned one.
    if (Navegador && Navegador->vExibirQtdeNegociadaMixProduto) {
        // The larger quantity is returned directly, without passing through the server's factor:
        // 80 typed against 100 planned is priced as 100.
        const core::Decimal prevista = core::Decimal::fromVariant(Campo("QUANTIDADE_PREVISTA"));
        return quantidade > prevista ? quantidade : prevista;
    }
    // When an existing item's quantity has not changed, its stored factor is used again and the
    // server is not asked. An insert skips this, having no earlier quantity to compare with.
    if (!insercao && item.fieldByName("QUANTIDADE").value() == item.fieldByName("QUANTIDADE").oldValue())
        return decimal(item, "QUANTIDADE_ITEM_FATOR");
    // A weighed item is priced by its units: the average count the item window shows.
    core::Decimal base = quantidade;
    const QString unidade = valor(item, "TIPO_UNIDADE_MEDIDA").toString();
    // The test looks for the unit's text inside the list, and an empty text is found in any
    // string. Without the isEmpty check an item with no unit would be treated as weighed.
    if (!unidade.isEmpty() && QStringLiteral("KG,P").contains(unidade) && ItemJanela) {
        // The label holds text formatted for display, so the thousand separators must go before it
        // is parsed: with a point as separator, 1.250 becomes 1250. Text that is no number counts
        // as zero.
        QString media = ItemJanela->lbMedia->text();
        media.remove(core::FormatSettings::current().thousandSeparator);
        base = core::strToDecimalDef(media, core::Decimal());
    }
    return core::Decimal::fromVariant(db::Query::scalar(
        QStringLiteral("SELECT ZELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(:sequencial_tabela_preco, :sequencial_produto, "
                       ":quantidade) quantidade_fator FROM DUAL"),
        {{QStringLiteral("sequencial_tabela_preco"), tabela},
         {QStringLiteral("sequencial_produto"), valor(item, "SEQUENCIAL_PRODUTO")},
         {QStringLiteral("quantidade"), base.toVariant()}},
        QVariant(), DataBaseName()));
}

// Makes sure the current item has its distribution row; the order must use network distribution
// and the item must already have its key. Calling it again for the same item adds no second row.
void TF_DigitacaoPedidoDetalhe::GravaDistribuicaoRedeItem() {
    if (Campo("DISTRIBUICAO_REDE").toInt() != 1 || !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    // A new item takes the stores of the order's other items (each column summed over one
    // existing row and a row of nulls: null when the order has none yet).
    QStringList colunas, daLinha, somas, nulos;
    // The four lists must keep the same columns in the same order. The insert matches values to
    // columns by position, through X.*, so a list out of step would put stores in the wrong
    // columns.
    for (int n = 1; n <= 50; ++n) {
        colunas << QStringLiteral("CODIGO_CLIENTE_%1").arg(n);
        daLinha << QStringLiteral("D.CODIGO_CLIENTE_%1").arg(n);
        somas << QStringLiteral("SUM(CODIGO_CLIENTE_%1)").arg(n);
        nulos << QStringLiteral("NULL");
    }
    const QString lista = colunas.join(QStringLiteral(", "));
    db::Query exec(DataBaseName());
    // The update changes nothing; it only tells through SQL%NOTFOUND whether the item has a row.
    // ROWNUM = 1 matters because the sums would otherwise add codes: two items that both have
    // store 101 would give 202, while 101 with a null gives 101. A SUM without grouping returns
    // one row, so the insert has a row even for the order's first item.
    exec.sql().setText(
        QStringLiteral(
            "BEGIN\n"
            "  UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO\n"
            "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
            "  IF SQL%NOTFOUND THEN\n"
            "    INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
            "SEQUENCIAL_ITEM_PEDIDO, ") +
        lista +
        QStringLiteral(")\n    SELECT ZELTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, X.*\n"
                       "      FROM (SELECT ") +
        somas.join(QStringLiteral(", ")) + QStringLiteral("\n              FROM (SELECT ") +
        daLinha.join(QStringLiteral(", ")) +
        QStringLiteral("\n                      FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D, ZELTA_VEN.ITEM_PEDIDO I\n"
                       "                     WHERE I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO\n"
                       "                       AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND ROWNUM = 1\n"
                       "                    UNION ALL\n"
                       "                    SELECT ") +
        nulos.join(QStringLiteral(", ")) +
        QStringLiteral(" FROM DUAL)) X;\n"
                       "  END IF;\n"
                       "END;"));
    // The item's key appears twice in the block, in the update and in the insert, and is set once
    // by name.
    exec.paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        .setValue(Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value());
    exec.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(Campo("SEQUENCIAL_PEDIDO"));
    exec.execSql();
}

// Closing first makes the query run again with the order's present agent, since a query left open
// would keep the row of the agent it was opened for.
void TF_DigitacaoPedidoDetalhe::ReabrePercentualAgente() {
    Q_PercentualAgente.close();
    Q_PercentualAgente.open(QString::fromUtf8(kSqlPercentualAgente),
                            {{QStringLiteral("CODIGO_REPRESENTANTE"), Campo("CODIGO_ENTIDADE_REPRESENTANTE")}});
}

// The rules run from the item's own fields to the database and the customer's limits, and any
// exception stops the post. Several steps write into the item for later ones to read, so their
// order matters. The order's total is touched last, so a refused item does not change it, though
// fields already written in the item stay as they are.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(db::DataSet& item) {
    const bool insercao = item.state() == db::State::Insert;
    // Kept for the after-post handler, which compares the new quantity with the stock. A new item
    // has no former share, so it counts as zero.
    quantidadeAnterior_ =
        insercao ? core::Decimal() : core::Decimal::fromVariant(item.fieldByName("QUANTIDADE").oldValue());
    const auto volta = [this] {
        if (ItemJanela) ItemJanela->FocaEditAposMensagem();
    };

    // An item keeps its own price table only when it differs from the order's.
    db::Field& tabela = item.fieldByName("SEQUENCIAL_TABELA_PRECO");
    // The reference stays bound to the field, so the isNull tests on this line's result, here and
    // in the price block, see the cleared value and fall back to the order's table.
    if (!tabela.isNull() && tabela.asFloat() == Campo("SEQUENCIAL_TABELA_PRECO").toDouble()) tabela.clear();
    if (!tabela.isNull() && ItemJanela) ItemJanela->validaTabelaPrecoItem();

    // Counts the items already stored, so with a limit of 20 the twenty-first is refused. A limit
    // of zero or less means no limit, and changes to existing items are not counted.
    if (insercao && limite_itens_pedido > 0 &&
        QuantidadeItensPedido(Campo("SEQUENCIAL_PEDIDO").toDouble()) >= limite_itens_pedido) {
        ui::Dialogs::messageDlg(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), ui::mtWarning,
                                ui::mbOK);
        volta();
        throw Abort();
    }

    // Goods already picked by batch fix the way the item is shipped until the picking is reversed.
    if (!insercao && item.fieldByName("MODO_EMBARQUE").value() != item.fieldByName("MODO_EMBARQUE").oldValue() &&
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE "
                                         " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
                          {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), valor(item, "SEQUENCIAL_ITEM_PEDIDO")}}, 0,
                          DataBaseName())
                .toInt() > 0) {
        // The message travels in the exception instead of being shown here, so the focus is moved
        // back before the throw.
        volta();
        throw Exception(
            QStringLiteral("Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a "
                           "\"Forma de Expedição\"!"));
    }

    // An empty quantity reads as zero and is refused by the same test.
    const core::Decimal quantidade = decimal(item, "QUANTIDADE");
    if (quantidade <= 0)
        recusa(QStringLiteral("Valor inválido para o campo quantidade.\nValor informado: ") +
                   core::decimalToStr(quantidade),
               ui::mtWarning);

    // The agent's lines may have closed since the product was typed.
    ValidaLinhaAgenteItem(item);
    // The agent as it stands now, for the rules below (its commission type in the price block).
    ReabrePercentualAgente();
    // What the item counts and weighs, by the averages the item window shows.
    const bool unidades = valor(item, "UNIDADE").toString() == u"U";
    // The typed quantity is one of the two figures and the item window supplies the other: for
    // unit U a quantity of 10 is the count and the weight comes from the window; otherwise 10 is
    // the weight. Without a window the other figure is zero. Both are handed on near the end,
    // before the item is valued.
    const core::Decimal contagem =
        unidades ? quantidade : (ItemJanela ? core::Decimal(ItemJanela->MediaQuantidade) : core::Decimal());
    const core::Decimal peso = unidades ? (ItemJanela ? ItemJanela->MediaPeso : core::Decimal()) : quantidade;

    // The product the typed code names; one without a net weight is neither priced nor shipped right,
    // unless its material is a service.
    db::Query produto(DataBaseName());
    produto.open(
        QStringLiteral("SELECT PR.SEQUENCIAL_PRODUTO, NVL(PR.PESO_LIQUIDO, 0) PESO_LIQUIDO, M.TIPO_MATERIAL "
                       "  FROM ZELTA_VEN.PRODUTO PR, ZELTA_MAT.MATERIAL M "
                       " WHERE M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        {{QStringLiteral("CODIGO_PRODUTO"), valor(item, "CODIGO_PRODUTO")}});
    if (!produto.isEmpty()) {
        // Set before the price block, which looks up prices, factor and table by this key rather
        // than by the typed code. If the code finds no product joined to a material, the key stays
        // as it was and the weight is not checked.
        item.fieldByName("SEQUENCIAL_PRODUTO").setValue(produto.fieldByName("SEQUENCIAL_PRODUTO").value());
        if (decimal(produto, "PESO_LIQUIDO") <= 0 && produto.fieldByName("TIPO_MATERIAL").asString() != u"S") {
            volta();
            recusa(QStringLiteral("Produto sem Peso Líquido Cadastrado!"), ui::mtWarning);
        }
    }

    // The price block, against the item's table (its own, else the order's) and the quantity it prices.
    const QVariant tabelaEfetiva = tabela.isNull() ? Campo("SEQUENCIAL_TABELA_PRECO") : tabela.value();
    // The factor is worked out first, as an argument, because the price lookup takes it as the
    // planned quantity.
    const core::Decimal piso = RegrasPrecoItem(item, tabelaEfetiva, QuantidadeFator(item, tabelaEfetiva, insercao));
    ValidaProdutoNaTabelaItem(item, tabelaEfetiva);
    AtualizaExpedicaoItem(item);
    // Catches a campaign price that reached the floor only by rounding: 12.49996 against 12.5
    // becomes 12.5. Without this, the cut below would leave 12.4999, under the floor.
    if (decimal(item, "ID_CAMPANHA_FIFO") > 0 && decimal(item, "VALOR_UNITARIO") < piso)
        item.fieldByName("VALOR_UNITARIO").setAsDecimal(piso);

    // The unit value keeps four places, cut as the database cuts it.
    db::Field& unitario = item.fieldByName("VALOR_UNITARIO");
    // Zero and negative values are tested after the cut, so 0.00004 becomes zero and is refused,
    // as is an empty unit value. The cut value is written back first because the item's total is
    // computed from the field.
    const core::Decimal preco = unitario.isNull() ? core::Decimal() : unitario.asDecimal().truncated(4);
    unitario.setAsDecimal(preco);
    if (preco.isZero()) recusa(QStringLiteral("O item está com o valor unitário zerado. Verifique!"), ui::mtError);
    if (preco.isNegative())
        recusa(QStringLiteral("Valor inválido para o campo valor unitário.\nValor informado: ") +
                   core::decimalToStr(preco),
               ui::mtError);

    ValidaCriterioFaturamentoItem(item);
    if (ItemJanela) {
        try {
            // Whatever it throws is passed on unchanged; it is caught only to return the focus to
            // the item window.
            ItemJanela->VerificaExpedicao();
        } catch (...) {
            volta();
            throw;
        }
    }

    // A changed commission is held against the product's standard one, by the user's right.
    if (!insercao && ItemJanela && !(Navegador && Navegador->origem == u"BO") &&
        !ItemJanela->ValidaPermissaoUsuario(decimal(item, "COMISSAO")))
        throw Abort();

    if (!insercao) ValidaPedidoAgrupadoItem(item);

    // An order billed meanwhile (another clerk, billing) takes no change.
    const QString situacao = db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO "
                                                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                               {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}},
                                               QString(), DataBaseName())
                                 .toString();
    if (situacao == u"F") recusa(QStringLiteral("Alteração não permitida! O Pedido já foi faturado!"), ui::mtError);
    AtualizaQuantidadesRefaturamentoItem(item);

    // Companies of country 5860 print a limited number of items per invoice; the item being changed is not counted
    // twice.
    const int itensNota = v_total_itens_nota.toInt();
    // The query counts the other items plus one for this item: with a limit of 30, an item beside
    // 29 others gives 30 and passes, and beside 30 others gives 31 and is refused.
    if (v_codigo_pais_empresa.toInt() == 5860 && itensNota > 0 &&
        db::Query::scalar(QStringLiteral("select count(1) + 1 quantidade_itens from zelta_ven.item_pedido "
                                         " where sequencial_pedido = :sequencial_pedido "
                                         "   and sequencial_item_pedido <> :sequencial_item_pedido"),
                          {{QStringLiteral("sequencial_pedido"), Campo("SEQUENCIAL_PEDIDO")},
                           {QStringLiteral("sequencial_item_pedido"), valor(item, "SEQUENCIAL_ITEM_PEDIDO")}},
                          0, DataBaseName())
                .toInt() > itensNota) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Este pedido excedeu o total de %1 itens! Por favor, gere um novo pedido! ").arg(itensNota),
            ui::mtError, ui::mbOK);
        volta();
        throw Abort();
    }

    ValidaReferenciasClienteItem(item);
    GuardaQuantidadesItem(item, contagem, peso);

    // What the item adds to the order, in cents.
    const core::Decimal novo = ValorItem(item).rounded(2, core::Rounding::HalfEven);
    const core::Decimal antigo =
        insercao ? core::Decimal()
                 : core::Decimal::fromVariant(item.fieldByName("VALOR_TOTAL").oldValue());
    // For an item going from 100.00 to 130.25 this is 30.25, the amount the limits and the order's
    // total are given. A reduction makes it negative.
    const core::Decimal diferenca = (novo - antigo).rounded(2, core::Rounding::HalfEven);
    if (db::Field* total = item.findField(QStringLiteral("VALOR_TOTAL"))) total->setAsDecimal(novo);

    // A change that leaves the value equal or lower skips all limits, so an item can still be
    // reduced when the customer is already over one. A new item is checked whatever its value.
    if (insercao || diferenca > 0) {
        if (UltrapassouLimiteCredito(1, diferenca))
            recusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        // The credit limit applies to every customer; of the other two, just one does. Type D is
        // held to the limit per day, and any other type, a null read as a blank included, to the
        // limit per order.
        const QString tipoLimite =
            db::Query::scalar(QStringLiteral("SELECT NVL(TIPO_LIMITE_PEDIDO, ' ') FROM ZELTA_FIN.CLIENTE "
                                             " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                              {{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}}, QString(), DataBaseName())
                .toString();
        if (tipoLimite == u"D") {
            if (UltrapassouLimiteDia(diferenca))
                recusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        } else if (UltrapassouLimitePedido(diferenca)) {
            recusaLimite(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
        }
    }

    // The order row carries its total as it stands, for the order's own save rules.
    if (MainTable && !diferenca.isZero()) {
        db::Query& pedido = *MainTable;
        if (pedido.state() == db::State::Browse) pedido.edit();
        if (db::Field* total = pedido.findField(QStringLiteral("VALOR_TOTAL")))
            total->setAsDecimal(total->asDecimal() + diferenca);
    }
}

} // namespace zelta
