// The import window's cost distribution: which ledger accounts and cost
// objects bear the value of direct-application items. Lines are typed by the
// clerk, proposed from the purchase orders' own cost split, or added by the
// save for a batch import and for a freight category.
#include "incoming/xmlimport/RegrasGravacaoXml.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "platform/core/Decimal.h"

#include "frame/U_DataModule_Library.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <cmath>

namespace zelta {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using Binds = QList<std::pair<QString, QVariant>>;

// Forwards to the shared import rules, so the amounts distributed here are rounded by the same
// rule as the rest of that module.
core::Decimal Janela::arredondaPar2(const core::Decimal& valor) {
    return gravacaoxml::arredondaPar2(valor);
}

// Gives the part of one item's cost that falls to a share between 0 and 1. Without linha it reads
// the current row of RxMemoryData, so the caller must have placed that cursor on the item first.
core::Decimal Janela::parcelaDoItem(const core::Decimal& rateio, const db::MemDataset* linha) {
    // Each part is brought to cents before the sum: no residue is adjusted.
    const db::MemDataset& r = linha ? *linha : RxMemoryData;
    auto v = [&r](const char* c) { return r.fieldByName(c).asDecimal(); };
    // With a share of 0.5, a product value of 100.00, discount 10.00, other expenses 4.00 and
    // freight 6.00 give 50.00 - 5.00 + 2.00 + 3.00 = 50.00. Three equal thirds of a plain 100.00
    // give 33.33 each, so their lines add up to 99.99.
    const core::Decimal parcela = arredondaPar2(rateio * v("ProdutoValor")) - arredondaPar2(rateio * v("DescontoItem")) +
                                  arredondaPar2(rateio * v("DespesasAcessorias")) + arredondaPar2(rateio * v("ValorFrete"));
    // IPI and retained ICMS-ST count as cost only under this rule. In the same example, an IPI of
    // 8.00 and an ST of 2.00 would raise the half share from 50.00 to 55.00.
    if (!geracao_.custoComIpiST) return parcela;
    return parcela + arredondaPar2(rateio * v("ValorIPI")) + arredondaPar2(rateio * v("VALOR_ICMS_ST_RETIDO"));
}

// Splits a material's purchase value, over the orders named in the window, into groups of account
// and cost object. The groups come back as fractions of the total, ready for parcelaDoItem; no
// matching order row means an empty list.
QList<Janela::RateioCusto> Janela::rateioCusto(const QString& material, bool porCustoDaOrdem) {
    Binds b{{QStringLiteral("MATERIAL"), TextoParaNumero(material, -1)}};
    const QString ordens = condicaoOrdens(QStringLiteral("I.ANO_ORDEM_COMPRA"), QStringLiteral("I.NUMERO_ORDEM_COMPRA"), b);
    // Two sources, same column names, so the reading loop serves both. The first sums the cost
    // lines kept under each order item, and an item without such lines adds nothing. The second
    // sums the item's own value by the account of its purchase request; its left join keeps an
    // item without a request, as a group with a null account.
    const QString sql =
        porCustoDaOrdem
            ? QStringLiteral("SELECT /*PRG #1766*/ C.CODIGO_EMPENHO, E.DESCRICAO DESC_EMPENHO, C.CODIGO_OBJETO_CUSTO, "
                             "O.DESCRICAO DESC_OBJETO_CUSTO, SUM(C.VALOR) VALOR_TOTAL FROM ZELTA_MAT.ITEM_COMPRA_CUSTO C "
                             "JOIN ZELTA_MAT.ITEM_COMPRA I ON I.ID_ITEM_COMPRA = C.ID_ITEM_COMPRA "
                             "LEFT JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO "
                             "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO "
                             "WHERE I.CODIGO_MATERIAL = :MATERIAL AND ") +
                  ordens +
                  QStringLiteral(" GROUP BY C.CODIGO_EMPENHO, E.DESCRICAO, C.CODIGO_OBJETO_CUSTO, O.DESCRICAO "
                                 "ORDER BY C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO")
            : QStringLiteral("SELECT /*PRG #1766*/ S.CODIGO_EMPENHO, E.DESCRICAO DESC_EMPENHO, S.CODIGO_OBJETO_CUSTO, "
                             "O.DESCRICAO DESC_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR_TOTAL FROM ZELTA_MAT.ITEM_COMPRA I "
                             "LEFT JOIN ZELTA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA "
                             "LEFT JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = S.CODIGO_EMPENHO "
                             "LEFT JOIN ZELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO "
                             "WHERE I.CODIGO_MATERIAL = :MATERIAL AND ") +
                  ordens +
                  QStringLiteral(" GROUP BY S.CODIGO_EMPENHO, E.DESCRICAO, S.CODIGO_OBJETO_CUSTO, O.DESCRICAO "
                                 "ORDER BY S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO");
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    // The order condition was built with b at hand, so whatever pairs b holds by now must match
    // the parameters named in the text. A new parameter in the SQL needs its pair in b.
    for (const auto& [nome, valor] : b) q.paramByName(nome).setValue(valor);
    q.open();
    QList<RateioCusto> grupos;
    core::Decimal total;
    for (q.first(); !q.eof(); q.next()) {
        RateioCusto g;
        g.empenho = q.fieldByName("CODIGO_EMPENHO").value();
        g.descEmpenho = q.fieldByName("DESC_EMPENHO").asString();
        g.objetoCusto = q.fieldByName("CODIGO_OBJETO_CUSTO").value();
        g.descObjetoCusto = q.fieldByName("DESC_OBJETO_CUSTO").asString();
        // Holds the group's value for now; the second loop turns it into a share once the total is
        // known. Values of 300 and 100 give a total of 400 and shares of 0.75 and 0.25.
        g.rateio = q.fieldByName("VALOR_TOTAL").asDecimal();
        total = total + g.rateio;
        grupos << g;
    }
    // Each group's share of the material's total.
    for (RateioCusto& g : grupos) g.rateio = total != 0 ? g.rateio / total : core::Decimal();
    return grupos;
}

// Appends one line per cost group for the item under the RxMemoryData cursor. It does not look for
// lines already there: both callers check for that first, or the item's cost would be distributed
// twice.
void Janela::adicionaLinhasRateio(const QString& material, bool porCustoDaOrdem, bool naGrade) {
    const db::MemDataset& r = RxMemoryData;
    // Proposed while the clerk maps the items, a line without a known account
    // is left for the clerk to complete; the save's own proposals are checked.
    QScopedValueRollback<bool> tolerante(propondoNaGrade_, naGrade);
    db::MemDataset& d = RxMDistribuicaoCusto;
    for (const RateioCusto& g : rateioCusto(material, porCustoDaOrdem)) {
        d.append();
        d.fieldByName("Valor").setAsDecimal(0);
        d.fieldByName("id_item").setAsInteger(r.fieldByName("id_item").asInteger());
        d.fieldByName("ProdutoPara").setAsString(material);
        d.fieldByName("CodigoAlmoxarifado").setValue(r.fieldByName("CodigoAlmoxarifado").value());
        // A missing account is written as 0, not left null, so the account's change handler does
        // look it up. With naGrade the unknown account is let through; without it the handler
        // refuses it.
        d.fieldByName("CodigoContaContabil").setAsFloat(g.empenho.isNull() ? 0 : g.empenho.toDouble());
        // Written after the code, because the code's change handler also fills this field and the
        // text brought by the group has to be the last one set.
        d.fieldByName("ContaContabil").setAsString(g.descEmpenho.left(100));
        // A cost object is optional: when null or not above zero the field stays unset, and its
        // change handler, which would look the code up, has nothing to check.
        if (!g.objetoCusto.isNull() && g.objetoCusto.toDouble() > 0)
            d.fieldByName("CodigoObjetoCusto").setAsString(QString::number(g.objetoCusto.toLongLong()));
        d.fieldByName("ObjetoCusto").setAsString(g.descObjetoCusto.left(19));
        // The real value must be in place before the post, since beforePost refuses a line that
        // has an account but a value of zero.
        d.fieldByName("Valor").setAsDecimal(parcelaDoItem(g.rateio));
        d.post();
    }
}

// Narrows the distribution lines to one material and leaves the filter on. Code that needs the
// lines of all items has to switch it off first, as the save's methods below do.
void Janela::filtraDistribuicao(const QString& material) {
    // Material codes are digits; quote the filter's text anyway.
    QString m = material;
    // Doubling the quote keeps it inside the literal: AB'C becomes 'AB''C' in the filter.
    m.replace(u'\'', QStringLiteral("''"));
    RxMDistribuicaoCusto.setFilter(QStringLiteral("ProdutoPara = '") + m + u'\'');
    RxMDistribuicaoCusto.setFiltered(true);
}

// Proposes a split when the clerk reaches a material. The filter comes first so that the emptiness
// test sees this material's lines only; a single line already there, typed or proposed, stops a
// new proposal and keeps the clerk's work.
void Janela::distribuiCustoItemOrdemCompra(const QString& material) {
    filtraDistribuicao(material);
    if (!RxMDistribuicaoCusto.isEmpty()) return;
    adicionaLinhasRateio(material, false, true);
}

// The save's own proposal for all direct-application items. It acts only if there is no line at
// all: one line for one item leaves the other items without a proposal too.
void Janela::distribuiCustoOrdensCompra() {
    // Lifts the filter left by filtraDistribuicao; with it on, the test below would see one
    // material's lines and could take the whole distribution for empty.
    RxMDistribuicaoCusto.setFiltered(false);
    if (!RxMDistribuicaoCusto.isEmpty() || Memo_OrdemCompra.isEmpty()) return;
    db::MemDataset& r = RxMemoryData;
    for (r.first(); !r.eof(); r.next()) {
        if (r.fieldByName("AplicacaoDireta").asInteger() != 1) continue;
        // Relies on the loop's cursor, from which the line's item and amounts are read. The last
        // argument is false, so an account that does not exist is refused here instead of being
        // left for the clerk.
        adicionaLinhasRateio(r.fieldByName("ProdutoPara").asString(), ordemCompraDireta == 1, false);
    }
}

// A batch has no clerk to type lines, so one line is booked on the account and cost object
// configured for it. It takes the first item's identity and product value, without discount,
// freight or taxes.
void Janela::distribuiCustoImportacaoEmLote() {
    if (!ImportacaoEmLote) return;
    RxMDistribuicaoCusto.setFiltered(false);
    db::MemDataset& r = RxMemoryData;
    db::MemDataset& d = RxMDistribuicaoCusto;
    r.first();
    d.append();
    d.fieldByName("Valor").setAsDecimal(0);
    d.fieldByName("id_item").setAsInteger(r.fieldByName("id_item").asInteger());
    d.fieldByName("ProdutoPara").setAsString(r.fieldByName("ProdutoPara").asString());
    d.fieldByName("CodigoAlmoxarifado").setValue(r.fieldByName("CodigoAlmoxarifado").value());
    d.fieldByName("CodigoContaContabil").setAsFloat(MultiCte_CONTA);
    d.fieldByName("ContaContabil").setAsString(MultiCte_DESCR_CONTA_CONTABIL_MC.left(100));
    // The cast matters for long codes: QString::number on a double keeps six significant digits,
    // so 1234567 would turn into 1.23457e+06.
    if (MultiCte_OBJETO_CUSTO > 0) d.fieldByName("CodigoObjetoCusto").setAsString(QString::number(qint64(MultiCte_OBJETO_CUSTO)));
    d.fieldByName("ObjetoCusto").setAsString(MultiCte_DESCR_OBJETO_CUSTO_MC.left(19));
    d.fieldByName("Valor").setAsDecimal(arredondaPar2(r.fieldByName("ProdutoValor").asDecimal()));
    d.post();
}

// Books the net value of all items as freight when the entry category says so. The value goes
// either whole to the category's own account or split over the stock accounts of the goods that
// were carried.
void Janela::distribuiCustoFrete() {
    // An unattended import already booked the whole document on its configured
    // account and cost object; a freight line beside it would bear the freight twice.
    if (ImportacaoEmLote) return;
    // The category query may be closed, so it is tested before its field is read.
    if (!q_CategoriaEntrada.active() || q_CategoriaEntrada.fieldByName("FRETE").asInteger() != 1) return;
    db::MemDataset& r = RxMemoryData;
    db::MemDataset& d = RxMDistribuicaoCusto;
    core::Decimal total;
    for (r.first(); !r.eof(); r.next()) total = total + r.fieldByName("ProdutoValorLiquido").asDecimal();
    d.setFiltered(false);
    // The summing loop ended past the last row. The lambda below copies item, material and
    // warehouse from the current row, so the cursor must be back on the first item; all freight
    // lines carry that item's data.
    r.first();
    const db::Field& objeto = q_CategoriaEntrada.fieldByName("OBJETO_CUSTO_FRETE");
    // Appends one freight line. It writes codes but no descriptions: the change handlers set up in
    // ligaEventosDistribuicao look the codes up and fill in the names.
    auto linha = [&](double conta, const core::Decimal& valor) {
        d.append();
        d.fieldByName("Valor").setAsDecimal(0);
        d.fieldByName("id_item").setAsInteger(r.fieldByName("id_item").asInteger());
        d.fieldByName("ProdutoPara").setAsString(r.fieldByName("ProdutoPara").asString());
        d.fieldByName("CodigoAlmoxarifado").setValue(r.fieldByName("CodigoAlmoxarifado").value());
        d.fieldByName("CodigoContaContabil").setAsFloat(conta);
        if (!objeto.isNull()) d.fieldByName("CodigoObjetoCusto").setAsString(QString::number(objeto.asInteger()));
        d.fieldByName("Valor").setAsDecimal(valor);
        d.post();
    };
    if (q_CategoriaEntrada.fieldByName("OBTER_CONTA_DOC_REFERENCIADO").asInteger() != 0) {
        // The freight is borne like the goods of the referenced incoming invoice:
        // one line per item, on its material group's stock account, by its share
        // of that invoice. Other documents give no line.
        db::MemDataset& docs = RxMemoryDocRelacionados;
        if (docs.isEmpty() || !docs.fieldByName("tipo_doc").asString().startsWith(u'E')) return;
        // PERC is each item's percentage of the referenced invoice. For items of 600.00 and 400.00
        // on an invoice of 1000.00, a freight of 50.00 gives 60 and 40 percent, hence lines of
        // 30.00 and 20.00. An invoice total of zero or null gives 0 instead of a division error.
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT /*PRG #1766*/ C.CONTA CONTA_ESTOQUE, "
                              "CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 THEN 0 ELSE I.VALOR_TOTAL / N.VALOR_TOTAL * 100 END PERC "
                              "FROM ZELTA_MAT.NOTA_ENTRADA N "
                              "JOIN ZELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                              "JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                              "LEFT JOIN ZELTA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                              "AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO "
                              "LEFT JOIN ZELTA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = G.CONTA_ESTOQUE "
                              "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND N.CODIGO_EMPRESA = :EMPRESA "
                              "ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"),
               {{QStringLiteral("NOTA"), docs.fieldByName("sequencial_nota").value()},
                {QStringLiteral("EMPRESA"), CodigoEmpresa}});
        // An item whose group has no stock account gets account 0, which the
        // account check refuses by name instead of leaving its share out.
        for (q.first(); !q.eof(); q.next())
            linha(q.fieldByName("CONTA_ESTOQUE").asFloat(),
                  arredondaPar2(total * q.fieldByName("PERC").asDecimal() / 100));
        // Leaves before the single line below, which would book the same freight a second time.
        return;
    }
    const db::Field& empenho = q_CategoriaEntrada.fieldByName("EMPENHO_FRETE");
    // A category without a freight account passes 0, which goes through the same account check as
    // the lines above.
    linha(empenho.isNull() ? 0 : empenho.asFloat(), arredondaPar2(total));
}

// --- Lines typed by the clerk ---------------------------------------------------------

void Janela::BIncluirDistribuicaoClick(QObject*) {
    const db::MemDataset& r = RxMemoryData;
    if (r.isEmpty()) return;
    db::MemDataset& d = RxMDistribuicaoCusto;
    d.append();
    d.fieldByName("Valor").setAsDecimal(0);
    d.fieldByName("id_item").setAsInteger(r.fieldByName("id_item").asInteger());
    d.fieldByName("ProdutoPara").setAsString(r.fieldByName("ProdutoPara").asString());
    d.fieldByName("CodigoAlmoxarifado").setValue(r.fieldByName("CodigoAlmoxarifado").value());
    // This post passes although the value is zero, because beforePost objects to zero only beside
    // an account. The clerk gets a saved line to complete.
    d.post();
    // Entry starts at the account, where F3 also opens the search.
    grdDistribuicao->setSelectedColumn(grdDistribuicao->columnByField(QStringLiteral("CodigoContaContabil")));
    if (!geracao_.focoFicaAoIncluir) grdDistribuicao->setFocus();
}

void Janela::BExcluirDistribuicaoClick(QObject*) {
    if (!RxMDistribuicaoCusto.isEmpty()) RxMDistribuicaoCusto.del();
}

// Lets the clerk pick the code from a search. Columns other than the two codes are ignored, and an
// empty answer leaves the line as it was.
void Janela::botaoDistribuicaoClick(const QString& campo) {
    db::MemDataset& d = RxMDistribuicaoCusto;
    if (d.isEmpty()) return;
    const bool conta = campo == QLatin1String("CodigoContaContabil");
    if (!conta && campo != QLatin1String("CodigoObjetoCusto")) return;
    const QString codigo = retornaPesquisa(conta ? 8 : 9);
    if (codigo.isEmpty()) return;
    // Only a line at rest is put into edit; one already being inserted or edited keeps its pending
    // values. The line is not posted here, so the clerk can go on with it.
    if (d.state() == db::State::Browse) d.edit();
    d.fieldByName(campo).setAsString(codigo);
}

// Looks the account up in the company itself and in the companies that have it as a branch. MIN
// yields one row even without a match, then null, so an empty text is what callers read as a
// missing account.
QString Janela::descricaoContaContabil(double conta) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ MIN(C.DESCRICAO) FROM ZELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA "
                                            "AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                                            "FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
                             {{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), CodigoEmpresa}}, QVariant())
        .toString();
}

void Janela::cxGridDBTableView1CustomDrawCell(ui::GridCell& cell) {
    // A CT-e's referenced documents the invoice cannot be linked to stand out.
    if (TipoDocumentoXML != QLatin1String("CTe")) return;
    const db::MemDataset& d = RxMemoryDocRelacionados;
    const QString tipo = d.fieldByName("tipo_doc").asString();
    const QString situacao = d.fieldByName("situacao").asString();
    // Tested first, so a document not found gets this warning whatever its type or situation. The
    // two texts separate a document missing altogether from one not found among the closed
    // incoming invoices.
    if (d.fieldByName("NotaNaoEncontrada").asInteger() == 1) {
        cell.textColor = QColor(Qt::red);
        // The accented text is a QStringLiteral on purpose: a QLatin1String would take the UTF-8
        // bytes of the accent as separate characters and not match.
        pnlDocRefNaoEncontrado->setText(tipo == QStringLiteral("Não Encon.")
                                            ? QStringLiteral("Documento Referenciado não encontrado")
                                            : QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de "
                                                             "Entrada não está fechada"));
        pnlDocRefNaoEncontrado->setVisible(true);
    } else if (tipo.startsWith(u'E') && situacao != QLatin1String("F")) {
        cell.textColor = QColor(Qt::red);
        pnlDocRefNaoEncontrado->setText(QStringLiteral("Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada "
                                                       "não está fechada"));
        pnlDocRefNaoEncontrado->setVisible(true);
    } else if (tipo.startsWith(u'S') && situacao != QLatin1String("I")) {
        // Outgoing documents have their own colour and panel, so this notice can stand beside the
        // one for incoming documents.
        cell.textColor = QColor(Qt::blue);
        pnlDocRefNaoEncontradoSaida->setVisible(true);
    }
}

// Builds the buttons and connects the grid and dataset handlers on which the methods above depend.
// It has to run before lines are added, otherwise codes go unchecked and the freight lines get no
// descriptions.
void Janela::ligaEventosDistribuicao() {
    cxGridDBTableView1->onDrawCell = [this](ui::GridCell& cell) { cxGridDBTableView1CustomDrawCell(cell); };
    auto* botoes = new QHBoxLayout();
    BIncluirDistribuicao = new ui::SpeedButton(QStringLiteral("BIncluirDistribuicao"), QStringLiteral("Inclui Distribuição Financeira"),
                                               GBDistribuicao);
    BExcluirDistribuicao = new ui::SpeedButton(QStringLiteral("BExcluirDistribuicao"), QStringLiteral("Exclui Distribuição Financeira"),
                                               GBDistribuicao);
    botoes->addWidget(BIncluirDistribuicao);
    botoes->addWidget(BExcluirDistribuicao);
    botoes->addStretch(1);
    // The cast is unchecked: the group box must already have a layout, and it must be a box
    // layout. The outer layout owns the new one from here on.
    static_cast<QBoxLayout*>(GBDistribuicao->layout())->addLayout(botoes);
    ui::bindClick(BIncluirDistribuicao, this, &Janela::BIncluirDistribuicaoClick);
    ui::bindClick(BExcluirDistribuicao, this, &Janela::BExcluirDistribuicaoClick);

    grdDistribuicao->setReadOnly(false);
    // The two descriptions are closed to typing because the change handlers derive them from the
    // codes.
    for (ui::GridColumn* c : grdDistribuicao->columns())
        c->setReadOnly(c->fieldName() == QLatin1String("ContaContabil") || c->fieldName() == QLatin1String("ObjetoCusto"));
    if (ui::GridColumn* v = grdDistribuicao->columnByField(QStringLiteral("Valor")))
        v->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    grdDistribuicao->setFooterVisible(true);
    grdDistribuicao->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        ui::GridColumn* c = grdDistribuicao->selectedColumn();
        if ((key == Qt::Key_F3 || key == 114) && c) botaoDistribuicaoClick(c->fieldName());
    };

    // The cost object check serves both tables, while the account check further down is set on the
    // main one only. The pointer is captured by value, as the loop variable is gone by the time a
    // handler runs.
    for (db::MemDataset* tabela : {&RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux}) {
        tabela->fieldByName("CodigoObjetoCusto").onChange = [this, tabela](db::Field& f) {
            // A blank code is accepted, since a line may go without a cost object.
            if (f.isNull() || f.asString().trimmed().isEmpty()) return;
            const QVariant nome = db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO "
                                                                   "WHERE CODIGO_OBJETO_CUSTO = :OBJETO"),
                                                    {{QStringLiteral("OBJETO"), TextoParaNumero(f.asString(), -1)}}, QVariant());
            if (!nome.isValid() || nome.isNull())
                recusaCadastro(QStringLiteral("Distribuição de Custo"), QStringLiteral("Objeto de Custo não existe!"));
            tabela->fieldByName("ObjetoCusto").setAsString(nome.toString().left(19));
        };
    }
    RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").onChange = [this](db::Field& f) {
        if (f.isNull()) return;
        const QString nome = descricaoContaContabil(f.asFloat());
        // Must come before the refusal: a proposal made in the grid keeps its unknown account, and
        // the clerk can correct it later.
        if (nome.isEmpty() && propondoNaGrade_) return;
        if (nome.isEmpty()) recusaCadastro(QStringLiteral("Distribuição de Custo"), QStringLiteral("Conta Contábil não existe!"));
        RxMDistribuicaoCusto.fieldByName("ContaContabil").setAsString(nome.left(100));
    };
    RxMDistribuicaoCusto.beforePost = [this](db::DataSet& d) {
        // Account 0 with value 0 passes, so a line can be started empty; account 5 with value 0 is
        // refused. Only zero is tested, so a negative value passes.
        if (d.fieldByName("Valor").asDecimal() == 0 && d.fieldByName("CodigoContaContabil").asFloat() > 0) {
            const QString texto = QStringLiteral("É necessário informar o Valor! ");
            // A batch raises the text as an exception even where the rule asks for a message box,
            // since nobody is there to close it. In the other branch the clerk has read the text,
            // and abort only stops the post.
            if (!geracao_.avisosEmCaixa || ImportacaoEmLote) throw Exception(texto);
            ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
            zelta::abort();
        }
    };
    // Repeats the money format at each opening; the line after it covers the field as it stands
    // now.
    RxMDistribuicaoCusto.afterOpen = [](db::DataSet& d) { ui::setValueKind(d.fieldByName("Valor"), ui::ValueKind::Money); };
    ui::setValueKind(RxMDistribuicaoCusto.fieldByName("Valor"), ui::ValueKind::Money);
}

// Reloads the saved invoice's items in the detail and has the item window work out their unit
// values one by one. Without the average-cost option, the list or its detail it does nothing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaDadosCustoMedioUnitario(double sequencial) {
    if (!geraCustoMedio || !F_Nota_Entrada_Novo || !F_Nota_Entrada_Novo->notaDetalhe()) return;
    NotaEntradaDetalhe& detalhe = *F_Nota_Entrada_Novo->notaDetalhe();
    db::Query& itens = detalhe.itensEntrada();
    itens.close();
    itens.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(sequencial);
    itens.open();
    // Reset before the emptiness test, so a request flagged for an earlier invoice does not linger
    // when this one has no items.
    detalhe.solicita_boletim_ocorrencia = 0;
    if (itens.isEmpty() || !detalhe.F_Item) return;
    try {
        for (itens.first(); !itens.eof(); itens.next()) {
            // The item window works on the table given here, so it is pointed at this query before
            // the calculation. That runs between edit and post, so that what it changes in the row
            // is kept.
            detalhe.F_Item->MainTable = &itens;
            detalhe.usaNota(&F_Nota_Entrada_Novo->Q_Nota_Entrada);
            itens.edit();
            detalhe.F_Item->Valor_Unitario(this);
            itens.post();
        }
    } catch (...) {
        // A refused item leaves nothing pending for the next save.
        if (itens.state() != db::State::Browse) itens.cancel();
        // Drops the changes of the items already posted too: if the third of five is refused, the
        // first two lose their new costs as well. The rethrow then skips applyUpdates and tells
        // the caller.
        itens.cancelUpdates();
        throw;
    }
    // The item query keeps its changes until applied: the costs must reach the invoice's rows.
    itens.applyUpdates();
    // Comes after applyUpdates so that the pending changes are cleared only once they were
    // written; if the writing throws, this line is not reached.
    itens.commitUpdates();
}

} // namespace zelta
