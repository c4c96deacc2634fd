// The price of an order item: what the price function answers for the
// product (released, agreement, promotion, minimum, table price, in that
// order of precedence, at four places), the item's total, and the commission
// the item carries with who may raise or lower it.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

core::Decimal campo(db::DataSet& q, const char* nome) {
    db::Field* f = q.findField(QString::fromLatin1(nome));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

// Four places, ties to the even neighbour.
core::Decimal quatroCasas(const core::Decimal& v) { return v.rounded(4, core::Rounding::HalfEven); }

} // namespace

bool TF_DigitacaoPedidoDetalheProduto::TabelaPermiteAlterarPreco(double tabela) {
    return db::Query::scalar(QStringLiteral("SELECT NVL(TT.PERMITIR_ALTERAR_PRECO, 1) FROM ZELTA_VEN.TABELA_PRECO T, "
                                            "       ZELTA_VEN.TIPO_TABELA TT "
                                            " WHERE TT.ID_TIPO_TABELA (+) = T.ID_TIPO_TABELA "
                                            "   AND T.SEQUENCIAL_TABELA_PRECO = :TABELA"),
                             {{QStringLiteral("TABELA"), tabela}}, 1, DataBaseName())
               .toInt() == 1;
}

core::Decimal TF_DigitacaoPedidoDetalheProduto::RetornaPrecoItem(const QString&) {
    lb_descricao_preco->clear();
    if (!MainTable || !pedido_ || !pedido_->MainTable) return {};
    db::Query& item = *MainTable;
    db::Query& p = *pedido_->MainTable;
    // Units per weight as computed, not read back from the label's text.
    if (MediaQuantidade <= 0) CalculaMedias();
    const core::Decimal media = MediaQuantidade > 0 ? core::Decimal(MediaQuantidade) : core::Decimal(1);
    QVariant peso, prevista;
    if (pedido_->Navegador && pedido_->Navegador->vExibirQtdeNegociadaMixProduto) {
        const core::Decimal total = campo(item, "TOTAL_QUANTIDADE_ITEM");
        const core::Decimal doPedido = campo(p, "QUANTIDADE_PREVISTA");
        peso = 0;
        prevista = (total > doPedido ? total : doPedido).toVariant();
    } else {
        prevista = 0;
        const core::Decimal quantidade = campo(item, "QUANTIDADE");
        peso = (item.fieldByName("UNIDADE").asString() != u"P" ? quantidade * media : quantidade).toVariant();
    }
    const QVariant empresa =
        pedido_->Navegador && pedido_->Navegador->Q_Empresa.active() && !pedido_->Navegador->Q_Empresa.isEmpty()
            ? pedido_->Navegador->Q_Empresa.fieldByName("CODIGO_EMPRESA").value()
            : p.fieldByName("CODIGO_EMPRESA").value();
    pedido_->AbrePrecoTabela(
        {{QStringLiteral("SEQ_TABELA_PRECO"), vSequencialTabelaPreco},
         {QStringLiteral("SEQ_PRODUTO"), sequencial_produto},
         {QStringLiteral("CODIGO_EMPRESA"), empresa},
         {QStringLiteral("CODIGO_CLIENTE"), p.fieldByName("CODIGO_CLIENTE").value()},
         {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), p.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
         {QStringLiteral("DATA"), p.fieldByName("DATA_EMISSAO").value()},
         {QStringLiteral("SEQUENCIAL_LINHA"), pedido_->sequencial_linha},
         {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), p.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()},
         {QStringLiteral("CODIGO_REPRESENTANTE"), p.fieldByName("CODIGO_REPRESENTANTE").value()},
         {QStringLiteral("SEQ_ESPECIE_COBRANCA"), p.fieldByName("ID_ESPECIE_COBRANCA").value()},
         {QStringLiteral("ID_SECAO_COMERCIAL"), p.fieldByName("ID_SECAO_COMERCIAL").value()},
         {QStringLiteral("PESO"), peso},
         {QStringLiteral("QUANTIDADE_PREVISTA"), prevista},
         {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()},
         {QStringLiteral("ID_CAMPANHA_FIFO"), item.findField(QStringLiteral("ID_CAMPANHA_FIFO"))
                                                  ? item.fieldByName("ID_CAMPANHA_FIFO").value()
                                                  : QVariant()}});
    db::Query& ppl = pedido_->Q_PPL_TABELA_PRECO;
    if (ppl.isEmpty()) return {};
    const core::Decimal minimo = quatroCasas(campo(ppl, "PRECO_MINIMO"));
    v_preco_tabela = minimo > 0 ? minimo : quatroCasas(campo(ppl, "PRECO_TABELA"));
    const QString tabela = ui::valueText(ui::ValueKind::UnitPrice, v_preco_tabela);
    const core::Decimal liberado = quatroCasas(campo(ppl, "PRECO_LIBERADO"));
    const core::Decimal promocao = quatroCasas(campo(ppl, "PRECO_PROMOCAO"));
    core::Decimal preco;
    if (liberado > 0) {
        lb_descricao_preco->setText(QStringLiteral("(*Preço Liberado*) - Valor Tabela: ") + tabela);
        return liberado;
    }
    if (promocao > 0) {
        lb_descricao_preco->setText(QStringLiteral("(*Preço Promocional*) - Valor Tabela: ") + tabela);
        preco = promocao;
    }
    if (preco.isZero()) {
        lb_descricao_preco->clear();
        preco = v_preco_tabela;
    }
    const core::Decimal acordo = quatroCasas(campo(ppl, "PRECO_ACORDO"));
    if (acordo > 0) {
        lb_descricao_preco->setText(QStringLiteral("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: ") +
                                    tabela);
        preco = acordo;
    }
    return preco;
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    if (!MainTable) return;
    db::Query& item = *MainTable;
    CalculaMedias();
    const core::Decimal unitario = campo(item, "VALOR_UNITARIO");
    const core::Decimal quantidade = campo(item, "QUANTIDADE");
    const QString unidadeProduto =
        db::Query::scalar(
            QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :COD"),
            {{QStringLiteral("COD"), item.fieldByName("CODIGO_PRODUTO").asString()}}, QString(), DataBaseName())
            .toString();
    // A price per kilo of a product sold in units goes by the average weight.
    core::Decimal bruto = unitario * quantidade;
    if (item.fieldByName("UNIDADE").asString() != u"P" && unidadeProduto == u"KG") bruto = bruto * xPeso;
    const core::Decimal total = bruto - campo(item, "DESCONTO").divided(100, 18, core::Rounding::HalfEven) * bruto;
    if (item.state() != db::State::Edit && item.state() != db::State::Insert) item.edit();
    const bool moedaDoIndice =
        LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860 && pedido_ &&
        pedido_->IndicePrecoLembrado != 0 &&
        LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == pedido_->IndicePrecoLembrado;
    item.fieldByName("VALOR_TOTAL").setAsDecimal(moedaDoIndice ? total : total.rounded(2, core::Rounding::HalfEven));
    lblTotal->setText(ui::valueText(ui::ValueKind::Money, item.fieldByName("VALOR_TOTAL").asDecimal()));
}

bool TF_DigitacaoPedidoDetalheProduto::PodeAlterarComissao() {
    if (!pedido_ || !pedido_->MainTable) return false;
    const int altera =
        db::Query::scalar(QStringLiteral("SELECT NVL(ALTERA_COMISSAO_ITEM_PEDIDO, 0) FROM ZELTA_VEN.PARAMETROS "
                                         " WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), pedido_->MainTable->fieldByName("CODIGO_EMPRESA").value()}}, 0,
                          DataBaseName())
            .toInt();
    return altera == 1 && usuario("PERMITE_VISUALIZAR_COMISSAO", true) == 1;
}

core::Decimal TF_DigitacaoPedidoDetalheProduto::ComissaoPadrao() {
    db::Query& item = *MainTable;
    // The item's own table only when it differs from the order's.
    QVariant tabela = item.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    if (!tabela.isNull() && pedido_->MainTable->fieldByName("SEQUENCIAL_TABELA_PRECO").asFloat() == tabela.toDouble())
        tabela = QVariant();
    return core::Decimal::fromVariant(
        db::Query::scalar(QStringLiteral("SELECT ZELTA_VEN.PKG_PEDIDO.COMISSAO(:PEDIDO, :PRODUTO, :TABELA) FROM DUAL"),
                          {{QStringLiteral("PEDIDO"), pedido_->MainTable->fieldByName("SEQUENCIAL_PEDIDO").value()},
                           {QStringLiteral("PRODUTO"), item.fieldByName("SEQUENCIAL_PRODUTO").value()},
                           {QStringLiteral("TABELA"), tabela}},
                          0, DataBaseName()));
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaComissao(bool buscar) {
    if (!MainTable || !pedido_ || !pedido_->MainTable) return;
    const bool mostra = PodeAlterarComissao();
    pnlComissao->setVisible(mostra);
    if (!mostra || !buscar || MainTable->fieldByName("SEQUENCIAL_PRODUTO").isNull()) return;
    db::Query& item = *MainTable;
    const core::Decimal padrao = ComissaoPadrao();
    if (item.state() != db::State::Edit && item.state() != db::State::Insert) item.edit();
    if (item.state() == db::State::Insert || item.fieldByName("COMISSAO").isNull())
        item.fieldByName("COMISSAO").setAsDecimal(padrao);
    OldComissao = padrao;
}

bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(const core::Decimal& comissao) {
    if (usuario("PERMITE_VISUALIZAR_COMISSAO", true) != 1) return true;
    const int modo = usuario("MODO_ALTERACAO_COMISSAO", true);
    if (modo == 0 && comissao < OldComissao) {
        ui::Dialogs::messageDlg(QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"),
                                ui::mtInformation, ui::mbOK);
        return false;
    }
    if (modo == 1 && comissao > OldComissao) {
        ui::Dialogs::messageDlg(QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!"),
                                ui::mtInformation, ui::mbOK);
        return false;
    }
    return true;
}

} // namespace zelta
