// The order-entry window's item rules, its situation display and reopening.
#include "orders/U_DigitacaoPedido.h"
#include "frame/Indisponivel.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedido_Regras.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

namespace {

QString texto(db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

double numero(db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

bool nulo(db::Query& q, const char* campo) {
    db::Field* f = q.findField(QString::fromLatin1(campo));
    return !f || f->isNull() || f->asString().trimmed().isEmpty();
}

void aplica(QWidget* w, const std::optional<bool>& habilita) {
    if (w && habilita) w->setEnabled(*habilita);
}

} // namespace

void TF_DigitacaoPedidoDetalhe::naoDisponivel(const QString& operacao) {
    AvisaIndisponivel(operacao + QStringLiteral(" ainda não está disponível nesta versão."));
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll() {
    if (!MainTable || !Navegador) return;
    db::Query& p = Pedido();
    pedidos::EntradaItens e;
    e.fechado = numero(p, "FECHADO") == 1;
    e.derivado = !nulo(p, "SEQUENCIAL_PEDIDO_ORIGEM");
    e.calculoFaturamento = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    e.formaFaturamento = LeConfiguracao(QStringLiteral("FORMA_FATURAMENTO")).toString();
    e.condicaoPedido = texto(p, "CONDICAO_PEDIDO");
    e.refaturado = numero(p, "PEDIDO_REFATURADO") == 1;
    e.origem = Navegador->origem;
    e.semLacre = nulo(p, "NUMERO_LACRE");
    e.modoEmbarque = numero(p, "MODO_EMBARQUE");
    e.situacaoPed = texto(p, "SITUACAO_PED");
    e.mix = Navegador->vExibirQtdeNegociadaMixProduto;
    e.temItens = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty();
    e.expedido = e.temItens ? int(numero(Q_Item_Pedido, "EXPEDIDO")) : 0;
    const pedidos::EstadoItens s = pedidos::RegrasItens(e);
    if (s.painel) HabilitaControles(Panel2, *s.painel);
    aplica(cxGridItens, s.grade);
    aplica(B_Adiciona, s.adiciona);
    aplica(B_Altera, s.altera);
    aplica(B_Exclui, s.exclui);
    aplica(btnListaCortesProdutos, s.listaCortes);
    aplica(btnCortarProdutoPedido, s.cortar);
    aplica(btnCalcular, s.calcular);
}

bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    if (!MainTable || !Navegador) return false;
    db::Query& p = Pedido();
    pedidos::EntradaAlterar e;
    e.derivado = !nulo(p, "SEQUENCIAL_PEDIDO_ORIGEM");
    e.fechado = numero(p, "FECHADO") == 1;
    e.situacaoPed = texto(p, "SITUACAO_PED");
    e.refaturado = numero(p, "PEDIDO_REFATURADO") == 1;
    e.origem = Navegador->origem;
    e.condicaoPedido = texto(p, "CONDICAO_PEDIDO");
    e.semLacre = nulo(p, "NUMERO_LACRE");
    // Only a cancelled order asks the database whether its stores' orders exist.
    e.distribuicaoGerada = e.condicaoPedido == u"CANCELADO" && possuiPedidosDistribuidos();
    return pedidos::AlterarPedido(e);
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick() {
    if (alterandoItem_) return;  // a second click while the first one runs
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    alterandoItem_ = true;
    struct Libera {
        bool& flag;
        ~Libera() { flag = false; }
    } libera{alterandoItem_};
    if (B_Altera->isEnabled()) {
        db::Query& p = Pedido();
        if (p.state() == db::State::Edit || p.state() == db::State::Insert) {
            modifica_item = true;
            if (alterarPedido())
                Grava();
            else
                p.cancel();
            if (p.state() == db::State::Browse) p.edit();
        }
        auto* item = new TF_DigitacaoPedidoDetalheProduto(this);
        ItemJanela = item;
        item->OnCommit = [this](bool exclusao) {
            if (!exclusao) GravaDistribuicaoRedeItem();
        };
        // The item window goes and the items are read again also when the edit fails.
        auto depois = qScopeGuard([&] {
            item->free();
            Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
            AtualizaRestanteMix();
            AtualizaPrecoMinimoGrid();
        });
        item->AlteraRegistro(Q_Item_Pedido);
    }
}

void TF_DigitacaoPedidoDetalhe::AtualizaRestanteMix() {
    if (!Navegador || !Navegador->vExibirQtdeNegociadaMixProduto || !MainTable) return;
    db::Query& p = Pedido();
    if (p.state() != db::State::Edit && p.state() != db::State::Insert) return;
    const core::Decimal total =
        Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()
            ? core::Decimal::fromVariant(Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").value())
            : core::Decimal();
    if (db::Field* f = p.findField(QStringLiteral("RESTANTE_MIX_PRODUTO")))
        f->setAsDecimal(pedidos::RestanteMixProduto(core::Decimal::fromVariant(Campo("QUANTIDADE_PREVISTA")), total));
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick() {
    if (alterandoItem_ || !B_Adiciona->isEnabled()) return;
    // An order priced by its whole quantity needs that quantity before its first item.
    if (Navegador && Navegador->vExibirQtdeNegociadaMixProduto && edtQuantidadePrevista) {
        const QString prevista = edtQuantidadePrevista->text().trimmed();
        if (prevista.isEmpty() || prevista == u"0") {
            ui::Dialogs::messageBox(QStringLiteral("Por favor Informe a Quantidade Prevista, não pode ser 0"),
                                    QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
    }
    if (!Q_Item_PedidoBeforeInsert()) return;
    alterandoItem_ = true;
    struct Libera {
        bool& flag;
        ~Libera() { flag = false; }
    } libera{alterandoItem_};
    db::Query& p = Pedido();
    if (p.state() == db::State::Edit || p.state() == db::State::Insert) {
        Grava();
        if (p.state() == db::State::Browse) p.edit();
    }
    Q_Item_Pedido.cancelUpdates();
    auto* item = new TF_DigitacaoPedidoDetalheProduto(this);
    ItemJanela = item;
    item->OnCommit = [this](bool exclusao) {
        if (!exclusao) GravaDistribuicaoRedeItem();
    };
    auto depois = qScopeGuard([&] {
        item->free();
        Q_Item_Pedido.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
        AtualizaRestanteMix();
        AtualizaPrecoMinimoGrid();
    });
    item->NovoRegistro(Q_Item_Pedido);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoNewRecord(db::DataSet& item) {
    item.fieldByName("SEQUENCIAL_ITEM_PEDIDO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT ZELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL"), {}, QVariant(),
                                    DataBaseName()));
    item.fieldByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO"));
    item.fieldByName("UNIDADE").setAsString(QStringLiteral("P"));
    item.fieldByName("MODO_EMBARQUE").setAsString(QStringLiteral("B"));
    for (const char* zero : {"DESCONTO", "COMISSAO", "EXPEDIDO_ITEM", "ACRESCIMO_FINANCEIRO"})
        item.fieldByName(zero).setValue(0);
}

bool TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert() {
    if (Campo("SITUACAO_SINTEGRA").toString() == u"B") {
        ui::Dialogs::messageDlg(
            QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"), ui::mtError,
            ui::mbOK);
        return false;
    }
    if (Navegador && Navegador->vExibirQtdeNegociadaMixProduto && Campo("QUANTIDADE_PREVISTA").toDouble() <= 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por "
                           "Pedido (Mix de Produtos) e não foi informado a Quantidade Prevista!"),
            ui::mtError, ui::mbOK);
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick() {
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    ExcluiRegistro(Q_Item_Pedido, true, 0);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete() {
    if (Q_Item_Pedido.updatesPending()) {
        // The item, its export row and its store-network row go together or not at all.
        db::Transaction transacao(Q_Item_Pedido.database());
        if (!itemExcluido_.isNull()) {
            db::Query exec(DataBaseName());
            exec.sql().setText(QStringLiteral(
                "BEGIN\n"
                "  DELETE FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM;\n"
                "  DELETE FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM;\n"
                "END;"));
            exec.paramByName(QStringLiteral("ITEM")).setValue(itemExcluido_);
            exec.execSql();
        }
        Q_Item_Pedido.applyUpdates();
        transacao.commit();
        Q_Item_Pedido.commitUpdates();
    }
    HabilitaCondicaoPagamento();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaSituacaoCliente();
}

void TF_DigitacaoPedidoDetalhe::desenhaCelulaItem(ui::GridCell& cell) {
    pedidos::EntradaCelula e;
    e.rotulo = texto(Q_Item_Pedido, "ROTULO");
    e.quantidade = numero(Q_Item_Pedido, "QUANTIDADE");
    e.quantidadeCorte = numero(Q_Item_Pedido, "QUANTIDADE_CORTE");
    e.selecionada = cell.selected;
    e.liberaPreco = vPERMITE_LIBERAR_PRECO_VENDA;
    e.editando = Q_Item_Pedido.state() == db::State::Edit || Q_Item_Pedido.state() == db::State::Insert;
    // The minimum price is a display value of the grid, computed for the order's quantity.
    const QString minimo = PrecoMinimoItem(numero(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO"));
    e.precoMinimo = minimo.isEmpty() ? texto(Q_Item_Pedido, "PRECO_MINIMO") : minimo;
    if (!minimo.isEmpty() && cell.column && cell.column->fieldName() == u"PRECO_MINIMO") cell.text = minimo;
    e.valorUnitario = texto(Q_Item_Pedido, "VALOR_UNITARIO");
    const pedidos::CorCelula c = pedidos::CorCelulaItem(e);
    cell.textColor = c.texto;
    if (c.fundo) cell.background = *c.fundo;
    if (c.abaixoDoMinimo) pnlMensagemGrid->show();
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    db::Query& p = Pedido();
    Q_BuscaSituacao.open({{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}});
    if (p.state() == db::State::Edit || p.state() == db::State::Insert) {
        // An order without a price table has no situation row: both become empty.
        for (const char* campo : {"SITUACAO_PED", "CONDICAO_PEDIDO"}) {
            const QString nome = QString::fromLatin1(campo);
            db::Field* f = p.findField(nome);
            if (!f) continue;
            const QVariant valor = Q_BuscaSituacao.isEmpty() ? QVariant() : Q_BuscaSituacao.fieldByName(nome).value();
            // The list's column is as wide as the texts it happened to hold; a longer situation must fit whole.
            if (f->size() > 0 && f->size() < valor.toString().size()) f->setSize(int(valor.toString().size()));
            f->setValue(valor);
        }
    }
    atualizaCorSituacaoPedido();
    habilitaEdicaoPedido();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    if (!MainTable || !txtSituacaoPedido) return;
    if (const auto cor = pedidos::CorSituacaoPedido(Campo("SITUACAO_PED").toString()))
        txtSituacaoPedido->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(cor->name()));
}

bool TF_DigitacaoPedidoDetalhe::possuiPedidosDistribuidos() {
    if (!Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull() || Campo("DISTRIBUICAO_REDE").toInt() != 1) return false;
    return db::Query::scalar(QStringLiteral("SELECT 1 FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO"),
                             {{QStringLiteral("SEQUENCIAL_PEDIDO"), Campo("SEQUENCIAL_PEDIDO")}}, 0,
                             DataBaseName())
               .toInt() == 1;
}

bool TF_DigitacaoPedidoDetalhe::notaOrigemNaoAutorizada() {
    if (Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
    return db::Query::scalar(QStringLiteral("SELECT 1 FROM ZELTA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = :NOTA_SAIDA "
                                            "AND TIPO_DOCUMENTO = 1 AND SITUACAO = 'A'"),
                             {{QStringLiteral("NOTA_SAIDA"), Campo("NOTA_SAIDA")}}, 0, DataBaseName())
               .toInt() != 1;
}

void TF_DigitacaoPedidoDetalhe::habilitaEdicaoPedido() {
    try {
        if (!MainTable || !Navegador) return;
        const QString origem = Navegador->origem;
        if (origem != u"CA" && origem != u"BO") {
            HabilitaControles(this, false);
            B_Sair->setEnabled(true);
            btnSituacaoPagamento->setEnabled(true);
            return;
        }
        const bool fechado = Campo("FECHADO").toInt() == 1;
        const QString condicao = Campo("CONDICAO_PEDIDO").toString();
        const bool derivado = !Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
        if (pedidos::PedidoAberto(fechado, condicao, Campo("PEDIDO_REFATURADO").toInt() == 1, origem)) {
            B_FecharPedido->setText(QString::fromLatin1(pedidos::kCaptionFechar));
            if (!derivado) HabilitaControles(this, true);
            // A network order needs a customer with a parent company.
            ckbDistribuicaoRede->setEnabled(!derivado && !Campo("CGC_MATRIZ").toString().trimmed().isEmpty());
            const bool semItens = !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty();
            DBEdit5->setReadOnly(!semItens);
            DBEdit5->setStyleSheet(semItens ? QStringLiteral("background-color: white")
                                            : QStringLiteral("background-color: palette(window)"));
            HabilitaCondicaoPagamento();
            if (Campo("DISTRIBUICAO_REDE").toInt() == 1) colunasDistribuicaoEditaveis(true);
        } else {
            if (fechado) {
                B_FecharPedido->setText(QString::fromLatin1(pedidos::kCaptionReabrir));
                HabilitaControles(this, false);
                cxGridItens->setEnabled(true);
                btnSituacaoPagamento->setEnabled(true);
            }
            B_Sair->setEnabled(true);
            B_FecharPedido->setEnabled(
                pedidos::FecharHabilitadoEmFechado(condicao, Campo("DISTRIBUICAO_REDE").toInt() == 1));
            exibeMensagem = false;
            // An invoice whose NF-e was denied lets the order's observation be corrected and saved.
            if (db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF "
                                                 "WHERE NS.SEQUENCIAL_PEDIDO = :P AND NF.SEQUENCIAL_NOTA = "
                                                 "NS.SEQUENCIAL_NOTA_SAIDA AND NF.SITUACAO = 'D'"),
                                  {{QStringLiteral("P"), Campo("SEQUENCIAL_PEDIDO")}}, 0, DataBaseName())
                    .toInt() > 0) {
                if (auto* memo = findChild<QWidget*>(QStringLiteral("DBMemo_OBSERVACAO_PEDIDO"))) memo->setEnabled(true);
                B_Grava->setEnabled(true);
                exibeMensagem = true;
            }
            if (Campo("DISTRIBUICAO_REDE").toInt() == 1) colunasDistribuicaoEditaveis(false);
            Q_Item_PedidoAfterScroll();
        }
        if (!Campo("ID_ESPECIE_COBRANCA").isNull() && !fechado) {
            const int especies =
                db::Query::scalar(QStringLiteral("SELECT COUNT(DISTINCT E.ID_ESPECIE_COBRANCA) FROM ZELTA_FIN.ESPECIE_COBRANCA E, "
                                                 "ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE EC WHERE EC.ID_ESPECIE_COBRANCA = "
                                                 "E.ID_ESPECIE_COBRANCA AND EC.CODIGO_CLIENTE = :CLIENTE AND "
                                                 "ZELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, "
                                                 ":CONDICAO) = 1"),
                                  {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")},
                                   {QStringLiteral("CONDICAO"), Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")}},
                                  0, DataBaseName())
                    .toInt();
            especie_pagamento_cliente = especies > 0;
            const bool busca = Navegador->Q_Parametros.active() && !Navegador->Q_Parametros.isEmpty() &&
                               Navegador->Q_Parametros.fieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").asInteger() != 0;
            const bool livre = especies != 1 && !derivado && !busca;
            DBEdit11->setReadOnly(!livre);
            DBEdit11->setStyleSheet(livre ? QStringLiteral("background-color: white")
                                          : QStringLiteral("background-color: palette(window)"));
        }
        if (derivado) {
            B_FecharPedido->setEnabled(false);
            if (condicao != u"FATURADO") {
                if (!Campo("DATA_ENTREGA").isNull()) CheckBox1->setChecked(true);
                CheckBox1->setEnabled(true);
                ZozazoDBDateTimeEdit1->setEnabled(true);
                ZozazoDBDateTimeEdit1->setReadOnly(false);
            }
        }
    } catch (const std::exception&) {
        // The controls keep the state reached so far.
    }
}

void TF_DigitacaoPedidoDetalhe::reabrirPedido() {
    db::Query& p = Pedido();
    if (p.state() == db::State::Edit || p.state() == db::State::Insert) {
        const QVariant sequencial = Campo("SEQUENCIAL_PEDIDO");
        const QString numeroPedido = Campo("NUMERO_PEDIDO").toString();
        const int permite =
            db::Query::scalar(QStringLiteral("SELECT NVL(PERMITE_REABRIR_PEDIDO, 0) FROM ZELTA_RH.FUNCIONARIO "
                                             "WHERE USERNAME = USER"),
                              {}, 0, DataBaseName())
                .toInt();
        if (permite != 1) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        const QString tipoEspecie =
            db::Query::scalar(QStringLiteral("SELECT TIPO FROM ZELTA_FIN.ESPECIE_COBRANCA "
                                             "WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"),
                              {{QStringLiteral("ID_ESPECIE_COBRANCA"), Campo("ID_ESPECIE_COBRANCA")}}, QString(),
                              DataBaseName())
                .toString();
        if (tipoEspecie == u"CT" && !Campo("CARTAO_SITUACAO").toString().isEmpty()) {
            ui::Dialogs::messageDlg(
                QStringLiteral("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
                               "Pagamento por meio de Cartão de Crédito, porque já foi enviado Requisição de "
                               "Pré-Autorização para a Operadora do Cartão!"),
                ui::mtError, ui::mbOK);
            return;
        }
        if (db::Query::scalar(QStringLiteral("SELECT 1 FROM ZELTA_PCP.ORDEM_TRANSFERENCIA "
                                             "WHERE TRANSF_SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                              {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencial}}, 0, DataBaseName())
                .toInt() == 1) {
            ui::Dialogs::messageDlg(QStringLiteral("Operação não permitida! O Pedido ") + numeroPedido +
                                        QStringLiteral(" é proveniente de uma transferência e não pode ser alterado "
                                                       "nesta tela."),
                                    ui::mtError, ui::mbOK);
            return;
        }
        if (db::Query::scalar(QStringLiteral("SELECT 1 FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R "
                                             "WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                                             "AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                                             "AND R.PLACA_VEICULO IS NOT NULL AND R.NUMERO_LACRE IS NOT NULL"),
                              {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencial}}, 0, DataBaseName())
                .toInt() == 1) {
            ui::Dialogs::messageDlg(QStringLiteral("Operação não permitida! O Pedido ") + numeroPedido +
                                        QStringLiteral(" já teve seu romaneio encerrado ao receber o lacre."),
                                    ui::mtError, ui::mbOK);
            return;
        }
        const bool distribuidos = possuiPedidosDistribuidos();
        db::Query exec(DataBaseName());
        auto executa = [&](const char* sql) {
            exec.sql().setText(QString::fromLatin1(sql));
            exec.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencial);
            exec.execSql();
        };
        // Only the order as the window read it: one another clerk billed,
        // cancelled or reopened since stays as that clerk left it.
        auto reabre = [&](const char* sql) {
            exec.sql().setText(QString::fromLatin1(sql) +
                               QStringLiteral(" AND NVL(FECHADO, 0) = NVL(:FECHADO_LIDO, 0) "
                                              "AND NVL(SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' ')"));
            exec.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencial);
            exec.paramByName(QStringLiteral("FECHADO_LIDO"))
                .setValue(p.fieldByName("FECHADO").oldValue());
            exec.paramByName(QStringLiteral("SITUACAO_LIDA"))
                .setValue(p.fieldByName("SITUACAO").oldValue());
            exec.execSql();
            db::requireWritten(exec,
                               QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :S"),
                               {{QStringLiteral("S"), sequencial}});
        };
        {
            // The reopening and its marks land together: a failure leaves the order closed.
            db::Transaction transacao(exec.database());
            if (distribuidos) {
                reabre(
                    "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, "
                    "SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
                executa("BEGIN ZELTA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO); END;");
            } else {
                reabre(
                    "UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 0, REVALIDAR_PEDIDO = 1 "
                    "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
            }
            transacao.commit();
        }
        // The row follows what was written.
        if (db::Field* f = p.findField(QStringLiteral("FECHADO"))) f->setValue(0);
        if (!distribuidos) {
            const bool derivado = !Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
            if (!derivado) {
                HabilitaControles(this, true);
                cxGridItens->setEnabled(true);
                HabilitaControles(Panel2, true);
            } else {
                ZozazoDBDateTimeEdit1->setEnabled(true);
            }
            if (p.state() == db::State::Browse) p.edit();
        }
        btnCalcular->setEnabled(false);
    }
    B_FecharPedido->setText(QString::fromLatin1(pedidos::kCaptionFechar));
    exibeMensagem = true;
}

} // namespace zelta
