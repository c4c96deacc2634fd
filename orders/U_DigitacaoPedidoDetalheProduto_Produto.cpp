// The product of an order item: the search among the products the agent's
// lines and the item's price table offer (only those of the return note on a
// return order), and the rules a typed product passes and the values it
// brings into the item.
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QTabWidget>

namespace zelta {

namespace {

// Only the products of the return note's items, on an order that returns goods.
const char* const kFiltroNotaDevolucao = R"(
   AND P.CODIGO_MATERIAL IN (SELECT M.CODIGO_MATERIAL FROM ZELTA_MAT.MATERIAL M, ZELTA_MAT.ITEM_ENTRADA IE
                              WHERE IE.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                                AND IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_DEVOLUCAO))";

const char* const kSqlPesquisaProduto = R"(SELECT SUBSTR(P.DESCRICAO, 0, 70) "Descrição", P.CODIGO_PRODUTO "Código"
  FROM ZELTA_VEN.PRODUTO P, ZELTA_VEN.LINHA_REPRESENTANTE L, ZELTA_VEN.ITEM_PRECO I
 WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
   AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO)";

const char* const kSqlProdutoNaTabela = R"(SELECT COUNT(*) QTDE FROM ZELTA_VEN.ITEM_PRECO I, ZELTA_VEN.PRODUTO P
 WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The outer joins keep a product whose unit or material is not registered, with those columns
// null. The weight unit is preferred to the ordinary one when the product has both.
const char* const kSqlPadroesProduto = R"(SELECT P.TIPO_UNIDADE_EXPEDICAO, UN.DESCRICAO DESC_UNIDADE_PRODUTO,
       P.FORMA_EXPEDICAO_PADRAO, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,
       M.TIPO_MATERIAL
  FROM ZELTA_VEN.PRODUTO P, ZELTA_MAT.UNIDADE_MEDIDA UN, ZELTA_MAT.MATERIAL M
 WHERE UN.CODIGO_UNIDADE_MEDIDA (+) = P.CODIGO_UNIDADE_MEDIDA
   AND M.CODIGO_MATERIAL (+) = P.CODIGO_MATERIAL
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// No row means that the agent is not released for the product's line. A row also tells, by
// DESCONTO, whether the clerk may type a discount.
const char* const kSqlLinhaDoAgente = R"(SELECT L.SEQUENCIAL_LINHA, NVL(L.DESCONTO, 0) DESCONTO
  FROM ZELTA_VEN.PRODUTO P, ZELTA_VEN.LINHA_REPRESENTANTE L
 WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
   AND L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The material's blocking as its latest record says.
const char* const kSqlBloqueioMaterial = R"(SELECT H.TIPO FROM ZELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL H
 WHERE H.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND H.DATA = (SELECT MAX(H2.DATA) FROM ZELTA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2
                  WHERE H2.CODIGO_MATERIAL = H.CODIGO_MATERIAL))";

// Newest order first and, within it, the newest item, because the caller takes a single value. The
// present order is left out, so only codes from other orders are offered.
const char* const kSqlCodigoProdutoClienteAnterior = R"(SELECT I.CODIGO_PRODUTO_CLIENTE
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PEDIDO P, ZELTA_VEN.PRODUTO PR
 WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO
   AND I.CODIGO_PRODUTO_CLIENTE IS NOT NULL
 ORDER BY P.SEQUENCIAL_PEDIDO DESC, I.SEQUENCIAL_ITEM_PEDIDO DESC)";

} // namespace

// Returns the extra conditions and appends their values to binds in the same step. The two belong
// together: the caller has to join the text to its statement and open it with the same list, after
// this call. pedido_ and its MainTable must exist.
QString TF_DigitacaoPedidoDetalheProduto::FiltroProdutos(QList<std::pair<QString, QVariant>>& binds) {
    db::Query& p = *pedido_->MainTable;
    QString filtro;
    // Only tables priced by condition hold a separate price for each payment condition, so only
    // they are narrowed to the order's own.
    if (p.fieldByName("TIPO_PRECO").asString() == u"CO") {
        filtro += QStringLiteral("   AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO ");
        binds.append(
            {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), p.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()});
    }
    // A null or zero note means the order returns nothing, and the products are not restricted.
    if (p.fieldByName("NOTA_DEVOLUCAO").asFloat() > 0) {
        filtro += QString::fromUtf8(kFiltroNotaDevolucao);
        binds.append({QStringLiteral("NOTA_DEVOLUCAO"), p.fieldByName("NOTA_DEVOLUCAO").value()});
    }
    return filtro;
}

// Opens the product search and treats the chosen code as if it had been typed. The agent's lines
// and the item's table limit what is listed.
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick() {
    if (!btnProduto->isEnabled() || !pedido_ || !pedido_->MainTable || !MainTable || !F_PesquisaGlobal5) return;
    Codigo_Produto->setFocus();
    // The order's values go as parameters, so no typed text reaches the statement.
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("CODIGO_REPRESENTANTE"), pedido_->MainTable->fieldByName("CODIGO_REPRESENTANTE").value()},
        {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), vSequencialTabelaPreco}};
    // A table priced by condition may hold the same product several times; the grouping shows it
    // once.
    const QString sql = QString::fromUtf8(kSqlPesquisaProduto) + FiltroProdutos(binds) +
                        QStringLiteral("  Group by Descricao, Codigo_Produto  ORDER BY P.DESCRICAO");
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, binds, 2, 1, 3, pgWordSearch, QString());
    // Leaving the search without a choice keeps the item as it was and does not start an edit.
    if (!escolhido.isValid() || escolhido.isNull()) return;
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    MainTable->fieldByName("CODIGO_PRODUTO").setValue(escolhido);
    // The search does not replace the rules: blocking, for one, is tested only there, and price
    // and stock are also fetched there.
    Codigo_ProdutoExit();
}

// Remembers the code on entry, so that Codigo_ProdutoExit can tell a changed product from a mere
// pass through the field.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter() {
    if (MainTable) Old_produto = MainTable->fieldByName("CODIGO_PRODUTO").asString();
    edtValorUnitario->setEnabled(true);
}

// Checks the typed product and brings its values into the item. The order counts: table, shipping
// defaults, agent's line, blocking, then price, stock and averages, so nothing is priced before
// the product is accepted. A product outside the table or a blocked material throws Abort, while a
// line closed to the agent only returns. With an empty code only the campaign and shipping steps
// at the end run.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit() {
    if (!MainTable || !pedido_ || !pedido_->MainTable) return;
    db::Query& item = *MainTable;
    db::Query& p = *pedido_->MainTable;
    const bool editando = item.state() == db::State::Edit || item.state() == db::State::Insert;
    const QString codigo = Codigo_Produto->text().trimmed();
    // Closed before any check, so a refused product does not leave the former one's availability
    // open; AbreDisponibilidade comes back only after acceptance.
    FechaDisponibilidade();
    // The trimmed text is what counts, and it goes to the field first because New_produto and the
    // campaign step read the field and not the box.
    if (editando && codigo != item.fieldByName("CODIGO_PRODUTO").asString())
        item.fieldByName("CODIGO_PRODUTO").setAsString(codigo);
    // Only tells the clerk and returns him to the code. Each caller decides itself whether to
    // throw or return.
    const auto recusa = [&](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
        if (Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
    };
    if (!codigo.isEmpty()) {
        New_produto = item.fieldByName("CODIGO_PRODUTO").asString();
        // The product must be priced by the item's table (for the order's condition, on tables priced by condition).
        QList<std::pair<QString, QVariant>> binds{{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), vSequencialTabelaPreco},
                                                  {QStringLiteral("CODIGO_PRODUTO"), codigo}};
        // Must come before the query is opened, since it may add values to binds.
        const QString filtro = FiltroProdutos(binds);
        db::Query tabela(DataBaseName());
        abreCom(tabela, QString::fromUtf8(kSqlProdutoNaTabela) + filtro, binds);
        if (tabela.fieldByName("QTDE").asInteger() == 0) {
            // In browse state the fields cannot be written, so only the box is emptied.
            if (editando) {
                item.fieldByName("CODIGO_PRODUTO").clear();
                item.fieldByName("NOME").clear();
            }
            Codigo_Produto->clear();
            recusa(QStringLiteral("Este produto não pertence à tabela de preço selecionada ! "));
            throw Abort();
        }
        const bool novo = item.state() == db::State::Insert;
        // The defaults belong to a new item whose product really changed, on an order without a
        // return note. Leaving the field again with the same code therefore keeps the mode and
        // unit the clerk has chosen since.
        if (novo && New_produto != Old_produto && p.fieldByName("NOTA_DEVOLUCAO").isNull()) {
            db::Query padroes(DataBaseName());
            padroes.open(QString::fromUtf8(kSqlPadroesProduto), {{QStringLiteral("CODIGO_PRODUTO"), codigo}});
            if (!padroes.isEmpty()) {
                const bool manual = pedido_->Navegador && pedido_->Navegador->ProcessoSimplificadoExpedicaoManual;
                QString modo;
                // Remembered beyond this block, because the last line of the method uses it to
                // keep the shipping choice locked for services.
                servico_ = padroes.fieldByName("TIPO_MATERIAL").asString() == u"S";
                if (servico_ || manual) {
                    // Services and the simplified manual process leave by hand, with no choice.
                    rgFormaExpedicao->setEnabled(false);
                    modo = QStringLiteral("B");
                } else if (exportacaoIndireta()) {
                    modo = QStringLiteral("B");
                } else {
                    // L is kept; a product with any other default, or none, gets B.
                    modo = padroes.fieldByName("FORMA_EXPEDICAO_PADRAO").asString() == u"L" ? QStringLiteral("L")
                                                                                            : QStringLiteral("B");
                }
                item.fieldByName("MODO_EMBARQUE").setAsString(modo);
                // Columns reached through findField are optional in the item's dataset and are
                // skipped when it does not have them.
                if (db::Field* f = item.findField(QStringLiteral("DESC_UNIDADE_PRODUTO")))
                    f->setValue(padroes.fieldByName("DESC_UNIDADE_PRODUTO").value());
                const QString tipo = padroes.fieldByName("TIPO_UNIDADE_EXPEDICAO").asString();
                // Only U and P are taken over; another shipping unit leaves the item's unit as it
                // stands.
                if (tipo == u"U" || tipo == u"P") item.fieldByName("UNIDADE").setAsString(tipo);
                if (db::Field* f = item.findField(QStringLiteral("CODIGO_UNIDADE_MEDIDA")))
                    f->setValue(padroes.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
            }
        }
        // The agent must be released for the product's line; a refusal clears the code and stops here.
        db::Query linha(DataBaseName());
        linha.open(QString::fromUtf8(kSqlLinhaDoAgente),
                   {{QStringLiteral("CODIGO_REPRESENTANTE"), p.fieldByName("CODIGO_REPRESENTANTE").value()},
                    {QStringLiteral("CODIGO_PRODUTO"), codigo}});
        // Returning instead of throwing lets the caller go on: after a change of table,
        // cmbTabelaPrecoCloseUp still checks the table.
        if (linha.isEmpty()) {
            Codigo_Produto->clear();
            if (editando) item.fieldByName("CODIGO_PRODUTO").clear();
            recusa(
                QStringLiteral("Este produto pertence a uma linha que não está liberada para o agente.\r"
                               "Verifique as preferências do cadastro do agente."));
            return;
        }
        db::Query produto(DataBaseName());
        produto.open(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA, CODIGO_MATERIAL, "
                                    "       NVL(PERMITE_CARREGAR_PRODUCAO_DIA, 0) PERMITE_CARREGAR_PRODUCAO_DIA, "
                                    "       TIPO_CLASSIFICACAO "
                                    "  FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"),
                     {{QStringLiteral("CODIGO"), codigo}});
        // Done only for a changed product, so passing through the field does not undo a value
        // already set on the item.
        if (codigo != Old_produto && editando) {
            if (db::Field* f = item.findField(QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA")))
                f->setValue(produto.fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").value());
            // The two destination fields are kept only for a product classed CCO; for another
            // class they would carry over from the former product, so both are emptied.
            if (produto.fieldByName("TIPO_CLASSIFICACAO").asString() != u"CCO") {
                for (const char* c : {"ID_DESTINO_ABATE", "DESCRICAO_DESTINO_ABATE"})
                    if (db::Field* f = item.findField(QString::fromLatin1(c))) f->clear();
            }
        }
        if (editando) item.fieldByName("NOME").setValue(produto.fieldByName("DESCRICAO").value());
        // A material whose latest blocking record blocks it cannot be sold.
        const QString bloqueio =
            db::Query::scalar(QString::fromUtf8(kSqlBloqueioMaterial),
                              {{QStringLiteral("CODIGO_MATERIAL"), produto.fieldByName("CODIGO_MATERIAL").value()}},
                              QString(), DataBaseName())
                .toString();
        // The Abort stops before the product's key, price and stock are brought in.
        if (bloqueio == u"B") {
            ui::Dialogs::messageBox(QStringLiteral("Não é possível realizar esta operação com um material bloqueado"),
                                    QStringLiteral("Material bloqueado"), ui::MB_OK | ui::MB_ICONWARNING);
            if (Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
            throw Abort();
        }
        // The discount box opens only if the agent's line has a nonzero discount.
        edtDesconto->setEnabled(linha.fieldByName("DESCONTO").asInteger() != 0);
        pedido_->sequencial_linha = produto.fieldByName("SEQUENCIAL_LINHA").asFloat();
        if (editando) {
            item.fieldByName("SEQUENCIAL_PRODUTO").setValue(produto.fieldByName("SEQUENCIAL_PRODUTO").value());
            if (db::Field* f = item.findField(QStringLiteral("SEQUENCIAL_LINHA")))
                f->setValue(produto.fieldByName("SEQUENCIAL_LINHA").value());
        }
        sequencial_produto = produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
        if (editando) {
            // The unit price the table gives, unless the clerk types it on this table.
            const bool porItem = pedido_->Navegador && pedido_->Navegador->vQtdeNegociadaPorItem;
            const bool acrescer = p.fieldByName("CONDICAO_DESCONTO_ACRESCER").asInteger() == 1;
            db::Field& unitario = item.fieldByName("VALOR_UNITARIO");
            // With quantities negotiated per item the price is fetched each time. Otherwise the
            // two branches below decide, one for a new item and one for an existing one.
            bool calcula = porItem;
            if (!porItem && item.state() == db::State::Insert) {
                if (pedido_->vExigeInfQtdeAuxiliar == 1)
                    if (db::Field* f = item.findField(QStringLiteral("CODIGO_UNIDADE_MEDIDA")))
                        f->setValue(db::Query::scalar(
                            QStringLiteral(
                                "SELECT NVL(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) FROM ZELTA_VEN.PRODUTO "
                                " WHERE CODIGO_PRODUTO = :COD"),
                            {{QStringLiteral("COD"), codigo}}, QVariant(), DataBaseName()));
                // On a new item the price is left to the clerk in one case only: AlteraPreco is
                // set and the order's condition does not have CONDICAO_DESCONTO_ACRESCER at 1.
                calcula = !(AlteraPreco && !acrescer);
            } else if (!porItem) {
                // An existing item keeps its price unless the code differs from the one it had
                // before the edit, or the price is empty and not left to the clerk. Reopening an
                // old item thus does not reprice it.
                calcula = codigo != item.fieldByName("CODIGO_PRODUTO").oldValue().toString() ||
                          (unitario.isNull() && (!AlteraPreco || acrescer));
            }
            if (calcula) unitario.setAsDecimal(RetornaPrecoItem(codigo));
            // Comes after the price is set and runs even when the price was kept.
            AtualizaComissao(true);
        }
        // From here on the code is the accepted one, so leaving the field again with it does not
        // count as a change.
        Old_produto = codigo;
        Estoque_Vendas(codigo);
        AbreDisponibilidade();
        CalculaMedias();
        // A customer who references his own product codes gets the one he used last for this product.
        if (pedido_->vExigeInfPedidoCompraXML && editando && item.fieldByName("CODIGO_PRODUTO_CLIENTE").isNull()) {
            // Asked only while the field is empty, so a code already entered is never replaced;
            // with no earlier order the field stays empty.
            const QVariant anterior =
                db::Query::scalar(QString::fromUtf8(kSqlCodigoProdutoClienteAnterior),
                                  {{QStringLiteral("CODIGO_PRODUTO"), codigo},
                                   {QStringLiteral("CODIGO_CLIENTE"), p.fieldByName("CODIGO_CLIENTE").value()},
                                   {QStringLiteral("CODIGO_EMPRESA"), p.fieldByName("CODIGO_EMPRESA").value()},
                                   {QStringLiteral("SEQUENCIAL_PEDIDO"), p.fieldByName("SEQUENCIAL_PEDIDO").value()}},
                                  QVariant(), DataBaseName());
            if (!anterior.isNull()) item.fieldByName("CODIGO_PRODUTO_CLIENTE").setValue(anterior);
        }
    }
    // The campaigns that sell the product to this order: with one, the clerk may pick it.
    if (item.fieldByName("CODIGO_PRODUTO").isNull()) {
        pnlCampanha->setVisible(false);
    } else if (ExisteCampanhaDisponivel(item.fieldByName("CODIGO_PRODUTO").asString())) {
        pnlCampanha->setVisible(true);
        if (edtI_CamanhaFIFO->isEnabled()) edtI_CamanhaFIFO->setFocus();
    } else {
        pnlCampanha->setVisible(false);
        // A campaign chosen for the former product must not stay on an item whose product has
        // none.
        if (editando) item.fieldByName("ID_CAMPANHA_FIFO").clear();
    }
    // Runs before the last test, so that the lock for services and indirect exports has the final
    // word over whatever this call enables.
    HabilitaFormaExpedicao();
    // A service, an indirect export and the simplified manual process keep the manual mode they were given.
    if (servico_ || exportacaoIndireta()) rgFormaExpedicao->setEnabled(false);
}

} // namespace zelta
