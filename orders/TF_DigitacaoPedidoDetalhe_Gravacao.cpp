// The life of an order in the order-entry window: save and start another,
// save and leave, leave, the close query, closing for approval (the server's
// validation, then FECHADO = 1 and the stores' distribution) and reopening,
// the automatic close of an order already on a load, and the delivery-date change.
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedido_Regras.h"

#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QPushButton>

namespace zelta {

namespace {

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

// Validation, closing and the stores' distribution of one order, as one unit;
// only an order still open: one another clerk closed or cancelled while the
// question was up is not closed again, nor its stores' orders made twice.
const char* const kSqlFechaPedido = R"(DECLARE
  V_ERRO VARCHAR2(250);
BEGIN
  V_ERRO := ZELTA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);
  IF V_ERRO IS NOT NULL THEN
    RAISE_APPLICATION_ERROR(-20001, V_ERRO);
  END IF;
  UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0
   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(FECHADO, 0) = 0 AND DATA_CANCELAMENTO IS NULL;
  IF SQL%ROWCOUNT = 0 THEN
    RAISE_APPLICATION_ERROR(-20002, 'O pedido foi fechado, cancelado ou excluído por outro usuário. Nada foi fechado.');
  END IF;
  ZELTA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO);
END;)";

} // namespace

// The order must reach the minimum value the agent has for its collection
// species, unless the customer pays by species of its own. Answers whether it
// dealt with the order's value (then the close question of the editor is not
// asked again); a refusal aborts with its message.
bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo() {
    qtd_item_expedido = 0;
    exibeMensagem = true;
    if (especie_pagamento_cliente) return false;
    const QVariant pedido = Campo("SEQUENCIAL_PEDIDO");
    qtd_item_expedido = db::Query::scalar(QStringLiteral("SELECT COUNT(*)QTD_ITEM_EXPEDIDO"
                                                         "  FROM ZELTA_VEN.ITEM_PEDIDO"
                                                         " WHERE EXPEDIDO = 1"
                                                         "   AND QUANTIDADE_EXPEDIDO = 0"
                                                         "   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                          {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}}, 0, DataBaseName())
                            .toInt();
    db::Query especie(DataBaseName());
    especie.open(QStringLiteral("SELECT /*PRG# 0263*/ * FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES"
                                " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
                                "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                 {{QStringLiteral("ID_ESPECIE_COBRANCA"), Campo("ID_ESPECIE_COBRANCA")},
                  {QStringLiteral("REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")}});
    const bool semItens = !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty();
    if ((especie.isEmpty() || semItens) && qtd_item_expedido == 0) return false;

    const core::Decimal minimo =
        especie.isEmpty() ? core::Decimal() : especie.fieldByName("VALOR_PEDIDO_MINIMO").asDecimal();
    core::Decimal total;
    if (!semItens) {
        // Every row carries the order's total, cancelled items counted as 0.
        if (db::Field* f = Q_Item_Pedido.findField(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO")); f && !f->isNull())
            total = f->asDecimal();
    }
    exibeMensagem = false;
    if (minimo.rounded(2) > total.rounded(2) && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const QString texto = QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( %1 ) para a Espécie Pagamento ( %2 )!")
                                  .arg(ui::valueText(ui::ValueKind::Money, minimo), Campo("ID_ESPECIE_COBRANCA").toString());
        if (!sair) {
            ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
            GravandoPedido = false;
            permiteFechar = false;
            FechandoPedido = false;
            throw Abort();
        }
        if (ui::Dialogs::messageDlg(texto + QStringLiteral("\nDeseja continuar digitando o pedido?"), ui::mtError,
                                    ui::mbOKCancel) == ui::mrOk) {
            GravandoPedido = false;
            sair = false;
            permiteFechar = false;
            FechandoPedido = false;
            throw Abort();
        }
        // Leaving for good: the order keeps no items below its minimum, while
        // it is still open. One another clerk closed or cancelled while the
        // question was up keeps its items, and the clerk is told.
        db::Query excluir(DataBaseName(), QStringLiteral("Q_ExcluirPedido"));
        excluir.sql().setText(QStringLiteral(
            "DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND EXISTS (SELECT 1 FROM "
            "ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(P.FECHADO, 0) = 0 "
            "AND P.DATA_CANCELAMENTO IS NULL)"));
        excluir.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        db::Transaction transacao(excluir.database());
        excluir.execSql();
        const bool aberto =
            db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                             "AND NVL(FECHADO, 0) = 0 AND DATA_CANCELAMENTO IS NULL"),
                              {{QStringLiteral("P"), pedido}}, 0, DataBaseName())
                .toInt() > 0;
        transacao.commit();
        if (!aberto)
            ui::Dialogs::messageDlg(QStringLiteral("O pedido %1 foi fechado, cancelado ou excluído por outro usuário "
                                                   "enquanto a pergunta estava aberta. Seus itens foram mantidos.")
                                        .arg(Campo("NUMERO_PEDIDO").toString()),
                                    ui::mtWarning, ui::mbOK);
        Q_Item_Pedido.cancelUpdates();
        Q_Item_Pedido.close();
        Q_Item_Pedido.open();
        permiteFechar = true;
        FechandoPedido = false;
        return true;
    }
    db::Query& linha = Pedido();
    if (editando(linha) && !sair) {
        Grava();
        linha.edit();
    }
    permiteFechar = true;
    return true;
}

bool TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente() {
    if (!vExigeInfPedidoCompraXML || !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return true;
    if (QWidget* foco = focusWidget(); foco && foco->objectName() == u"DBEdit12") TiraFoco();
    if (pedidos::PedidoClienteInformado(Campo("PEDIDO_CLIENTE").toString())) {
        sair = true;
        permiteFechar = true;
        return true;
    }
    ui::Dialogs::messageDlg(
        QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"),
        ui::mtError, ui::mbOK);
    GravandoPedido = false;
    sair = false;
    permiteFechar = false;
    throw Abort();
}

void TF_DigitacaoPedidoDetalhe::FechaPedido() {
    if (editando(Q_ItemDistribuicaoRede)) Q_ItemDistribuicaoRede.post();
    db::Query& p = Pedido();
    if (editando(p)) {
        if (!CheckBox1->isChecked()) {
            if (db::Field* f = p.findField(QStringLiteral("DATA_ENTREGA")); f && !f->isNull()) f->clear();
        }
        Grava();
        if (p.state() == db::State::Browse) p.edit();
        if (PageControl1->isTabVisible(PageControl1->indexOf(tabRemessaContaOrdem)) &&
            Campo("CODIGO_CLIENTE_REMESSA").toDouble() <= 0) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! É necessário informar o Cliente na aba Remessa por Conta e "
                                                   "Ordem. Por favor verifique."),
                                    ui::mtWarning, ui::mbOK);
            throw Abort();
        }
        if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty())
            Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
        if (Q_Item_Pedido.isEmpty()) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! É Necessário informar os itens do pedido."), ui::mtWarning,
                                    ui::mbOK);
            throw Abort();
        }
        const bool mix = Navegador && Navegador->vExibirQtdeNegociadaMixProduto;
        const auto totalItens = [&] {
            return Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").asDecimal();
        };
        if (mix) {
            edtQuantidadePrevistaExit();
            if (core::Decimal::fromVariant(Campo("QUANTIDADE_PREVISTA")) > totalItens()) {
                ui::Dialogs::messageDlg(
                    QStringLiteral("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a "
                                   "Quantidade Prevista para realizar o Fechamento do Pedido!"),
                    ui::mtError, ui::mbOK);
                throw Abort();
            }
        }
        {
            // The customer's credit is read before the write begins; only the items are read inside it.
            if (!Q_Credito_Cliente.active()) AtualizaSituacaoCliente();
            db::Query bloco(DataBaseName());
            bloco.sql().setText(QString::fromUtf8(kSqlFechaPedido));
            bloco.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(Campo("SEQUENCIAL_PEDIDO"));
            // A refusal of the server's validation leaves the order open and unchanged.
            db::Transaction transacao(bloco.database());
            bloco.execSql();
            VerificaLimiteNoFechamento();
            transacao.commit();
        }
        // The row takes what the close wrote (a network order is cancelled by it) as the database's
        // own values: the next save neither writes them back nor takes them for another clerk's.
        if (editando(p) && !p.modified()) p.cancel();
        if (p.state() == db::State::Browse) {
            db::Query gravado(DataBaseName());
            gravado.open(
                QStringLiteral("SELECT FECHADO, REVALIDAR_PEDIDO, SITUACAO, DATA_CANCELAMENTO FROM ZELTA_VEN.PEDIDO "
                               " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
            if (!gravado.isEmpty())
                for (db::Field* f : gravado.fields())
                    if (p.findField(f->fieldName())) p.refreshValue(f->fieldName(), f->value());
            p.edit();
        }
        if (mix) p.fieldByName("QUANTIDADE_PREVISTA").setAsDecimal(pedidos::ArredondaPar(totalItens()));
        // The row follows what was written before the save, so that nothing stays pending.
        if (db::Field* f = p.findField(QStringLiteral("FECHADO"))) f->setValue(1);
        Grava();
        if (p.state() == db::State::Browse) p.edit();
        btnCalcular->setEnabled(false);
        B_FecharPedido->setText(QString::fromLatin1(pedidos::kCaptionReabrir));
    }
    AtualizaPrecoMinimoGrid();
    exibeMensagem = false;
}

core::Decimal TF_DigitacaoPedidoDetalhe::TotalItensGravados() {
    db::Query itens(DataBaseName());
    itens.sql().setText(Q_Item_Pedido.sql().text());
    itens.params().assignValues(Q_Item_Pedido.params());
    itens.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(Campo("SEQUENCIAL_PEDIDO"));
    itens.open();
    if (itens.isEmpty()) return core::Decimal();
    const db::Field& total = itens.fieldByName("VALOR_TOTAL_GERAL_PEDIDO");
    return total.isNull() ? core::Decimal() : total.asDecimal();
}

void TF_DigitacaoPedidoDetalhe::VerificaLimiteNoFechamento() {
    // Another clerk may have added to the order since this window summed it:
    // the limit holds against what is stored.
    const core::Decimal alem = TotalItensGravados() - TotalPedido();
    const QString tipoLimite =
        db::Query::scalar(QStringLiteral("SELECT NVL(TIPO_LIMITE_PEDIDO, ' ') FROM ZELTA_FIN.CLIENTE "
                                         " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                          {{QStringLiteral("CODIGO_CLIENTE"), Campo("CODIGO_CLIENTE")}}, QString(), DataBaseName())
            .toString();
    if (tipoLimite == u"D") {
        if (UltrapassouLimiteDia(alem))
            throw Exception(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
    } else if (UltrapassouLimitePedido(alem)) {
        throw Exception(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
    }
}

namespace {

// The customer's notice of the link, queued with it, leaves unsent with the
// close that failed: it would carry a link to an order nobody closed.
void RetiraAvisoLinkCartao(const QVariant& pedido, const QString& url) {
    if (url.trimmed().isEmpty()) return;
    db::Query apaga(DataBaseName());
    db::Transaction t(apaga.database());
    apaga.sql().setText(QStringLiteral("DELETE FROM ZELTA.NOTIFICACAO WHERE TABELA = 'PEDIDO' AND CHAVE = :CHAVE "
                                       "AND NVL(ENVIADO, 0) = 0 AND INSTR(MENSAGEM, :URL) > 0"));
    apaga.paramByName(QStringLiteral("CHAVE")).setValue(QString::number(pedido.toLongLong()));
    apaga.paramByName(QStringLiteral("URL")).setValue(url.trimmed());
    apaga.execSql();
    t.commit();
}

} // namespace

void TF_DigitacaoPedidoDetalhe::fechaComLinkCartao() {
    const bool criouLink = GeraSuperLinkCartao();
    try {
        FechaPedido();
    } catch (...) {
        // The order stays open: a payment link sent for it would charge an order nobody closed.
        if (criouLink) {
            const QVariant pedido = Campo("SEQUENCIAL_PEDIDO");
            const QString url =
                db::Query::scalar(QStringLiteral("SELECT URL_LINK FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                                  {{QStringLiteral("P"), pedido}}, QString(), DataBaseName())
                    .toString();
            try {
                ExcluiSuperLinkCartao();
            } catch (const std::exception&) {
                // The close's own failure is what the clerk must see; the link stays for the next close.
            }
            try {
                RetiraAvisoLinkCartao(pedido, url);
            } catch (const std::exception&) {
                // As above: the close's failure is the one to show.
            }
        }
        throw;
    }
}


void TF_DigitacaoPedidoDetalhe::fecharOuReabrir(bool doBotao) {
    if (B_FecharPedido->text() != QString::fromLatin1(pedidos::kCaptionFechar)) {
        reabrirPedido();
    } else {
        if (Campo("DISTRIBUICAO_REDE").toInt() == 1 && editando(Q_ItemDistribuicaoRede)) Q_ItemDistribuicaoRede.post();
        FechandoPedido = true;
        ValidaPedidoMinimo();
        fechaComLinkCartao();
        if (Campo("FECHADO").toInt() == 1 && doBotao) {
            if (Campo("DISTRIBUICAO_REDE").toInt() == 1) {
                Q_BuscaSituacao.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
                const QString situacao =
                    Q_BuscaSituacao.isEmpty() ? QString()
                                              : Q_BuscaSituacao.fieldByName("SITUACAO_PED").asString();
                if (situacao == u"Pendente")
                    ui::Dialogs::messageDlg(
                        QStringLiteral("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo "
                                       "que no momento da aprovação a distribuição será gerada automativamente!"),
                        ui::mtWarning, ui::mbOK);
                else if (situacao == u"Cancelado")
                    ui::Dialogs::messageDlg(
                        QStringLiteral("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."),
                        ui::mtInformation, ui::mbOK);
            }
            close();
        }
    }
    AtualizaQuantidadeNegociada();
    Q_Item_PedidoAfterScroll();
    atualizaSituacao();
    if (FEdicaoDoRomaneio) B_Novo->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (!MainTable) return;
    db::Query leitura(DataBaseName());
    leitura.open(QStringLiteral("SELECT NVL(FECHADO, 0) FECHADO, NVL(SEQUENCIAL_ROMANEIO, 0) SEQUENCIAL_ROMANEIO "
                                "FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                 {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
    if (leitura.isEmpty()) return;
    if (B_FecharPedido->text() != QString::fromLatin1(pedidos::kCaptionFechar)) return;
    if (leitura.fieldByName("SEQUENCIAL_ROMANEIO").asFloat() <= 0) return;
    db::Query& p = Pedido();
    if (!editando(p)) p.edit();
    fecharOuReabrir(false);
}

void TF_DigitacaoPedidoDetalhe::ZozazoDBDateTimeEdit1PropertiesChange() {
    if (!MainTable || Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull() || B_FecharPedido->isEnabled()) return;
    db::Query& p = Pedido();
    if (!RegistroAlterado(&p)) return;
    Grava();
    if (p.state() == db::State::Browse) p.edit();
}

// "Fechar o pedido?" after a save, unless the order is already on a load.
static bool perguntaFechar(TF_DigitacaoPedidoDetalhe& janela) {
    if (!janela.MainTable) return false;
    const QVariant romaneio = janela.MainTable->fieldByName("SEQUENCIAL_ROMANEIO").value();
    if (!romaneio.isNull() && romaneio.toDouble() > 0) return false;
    return ui::Dialogs::messageDlg(QStringLiteral("Fechar o pedido?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick(QObject* sender) {
    DBEdit1->setEnabled(true);
    DBEdit4->setEnabled(true);
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    if (Navegador) Navegador->altera = false;
    QWidget* foco = vFiltro_digitacao_pedido == u"R" ? static_cast<QWidget*>(DBEdit1) : dbEquipeVenda;
    if (foco->isVisible() && foco->isEnabled()) foco->setFocus();
    realiza_consulta = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty() ? 0 : 1;
    AtualizaQuantidadeNegociada();
    ValidaFecharAutomatico();
    if (Campo("FECHADO").toInt() != 1 && perguntaFechar(*this)) fechaComLinkCartao();
    TF_DetailGrid5::B_NovoClick(sender);
    realiza_consulta = 1;
    GravandoPedido = false;
    if (Navegador) {
        Navegador->novo = true;
        Navegador->altera = false;
    }
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(QObject* sender) {
    if (editando(Q_ItemDistribuicaoRede)) Q_ItemDistribuicaoRede.post();
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    if (Campo("FECHADO").toInt() != 1 && perguntaFechar(*this)) fechaComLinkCartao();
    TF_DetailGrid5::B_GravaClick(sender);
    GravandoPedido = false;
}

// The re-billed order the clerk leaves with an item priced at zero goes, only
// as the question found it: still open with such an item. One another clerk
// priced, closed or billed meanwhile stays, and the clerk is told.
bool TF_DigitacaoPedidoDetalhe::ExcluiPedidoRefaturadoSemPreco() {
    const QVariant pedido = Campo("SEQUENCIAL_PEDIDO");
    const db::Query::Binds chave{{QStringLiteral("P"), pedido}};
    const QString aberto = QStringLiteral(
        " AND NVL(FECHADO, 0) = 0 AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO I "
        "  WHERE I.SEQUENCIAL_PEDIDO = :P AND NVL(I.VALOR_UNITARIO, 0) <= 0)");
    db::Transaction transacao(MainTable->database());
    if (db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P") + aberto,
                          chave, 0, DataBaseName())
            .toInt() == 0) {
        transacao.rollback();
        ui::Dialogs::messageDlg(QStringLiteral("O pedido %1 foi alterado por outro usuário enquanto a pergunta estava "
                                               "aberta (preço informado, fechado ou excluído). Nada foi excluído.")
                                    .arg(Campo("NUMERO_PEDIDO").toString()),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "DELETE /*PRG# 8339*/ FROM ZELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P"));
    q.paramByName(QStringLiteral("P")).setValue(pedido);
    q.execSql();
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"));
    q.paramByName(QStringLiteral("P")).setValue(pedido);
    q.execSql();
    q.sql().setText(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND NVL(FECHADO, 0) = 0"));
    q.paramByName(QStringLiteral("P")).setValue(pedido);
    q.execSql();
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), chave);
    transacao.commit();
    return true;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(QObject* sender) {
    GravandoPedido = false;
    sair = true;
    TF_DetailGrid5::B_SairClick(sender);
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(QObject*, bool& canClose) {
    if (!MainTable) return;
    sair = true;
    GravandoPedido = true;
    // A check that fails keeps the window open with its message.
    canClose = false;
    if (Campo("FECHADO").toInt() != 1) {
        ValidaPedidoMinimo();
        ValidaPedidoCliente();
        ValidaFecharAutomatico();
        if (Navegador && Navegador->origem == u"BO" && Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()) {
            Q_Item_Pedido.cancelUpdates();
            for (Q_Item_Pedido.first(); !Q_Item_Pedido.eof(); Q_Item_Pedido.next()) {
                if (Q_Item_Pedido.fieldByName("VALOR_UNITARIO").asDecimal() > 0) continue;
                if (ui::Dialogs::messageDlg(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela "
                                                           "seu pedido será excluído. Deseja continuar?"),
                                            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
                    return;
                if (!ExcluiPedidoRefaturadoSemPreco()) return;
                if (editando(*MainTable)) MainTable->cancel();
                break;
            }
        }
    }
    canClose = true;
}

} // namespace zelta
