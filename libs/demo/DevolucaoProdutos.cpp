// The demo's goods-return form, from which the goods-return assistant runs.
#include "libs/demo/DevolucaoProdutos.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "invoices/U_DevolucaoMercadoriaAssistente.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta::demo {

namespace {

// Loads a sales order's items as a proposed return, lets the user adjust or remove them, and hands
// the result to the return assistant in a modal dialog. Carrega fills Itens and the header data in
// devolucao, and AtualizaValor keeps the return total in step with the rows. B_ProcessarClick
// copies the screen's choices and the company's parameters into devolucao, points the global
// F_DevolucaoMercadoria at it and runs the assistant. The outcome comes back through the same
// object, so it has to live as long as the form.
const char* const kTipos[] = {"Devolução",
                              "Refaturamento",
                              "Instruções",
                              "Bonificação",
                              "Retorno de Bonificação",
                              "Devolução Rejeitada",
                              "Classificação",
                              "Devolução com Título a Pagar",
                              "Devolução com Abatimento Outra Venda"};

} // namespace

// Builds the dataset before the widgets and loads the order last, because Carrega writes to the
// labels and to Itens, which must all exist by then.
DevolucaoProdutos::DevolucaoProdutos(QWidget* owner)
    : ui::Form(owner), Itens(QStringLiteral("Itens")), DS_Itens(QStringLiteral("DS_Itens"), &Itens) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoria"));
    setCaption(QStringLiteral("Devolução de Produtos"));
    resize(900, 520);
    // The assistant itself defines the item fields, so the rows built here have the layout it
    // works with. The definition has to come before the open.
    TF_DevolucaoMercadoriaAssistente::DefineItensDevolvidos(Itens);
    Itens.open();
    ui::setValueKinds(Itens, {{"QUANTIDADE", ui::ValueKind::Quantity},
                              {"valor_unitario", ui::ValueKind::Money},
                              {"DESCONTO", ui::ValueKind::Money}});

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    raiz->addLayout(topo);
    E_Pedido = new QLineEdit(QStringLiteral("978101"), this);
    E_Pedido->setObjectName(QStringLiteral("E_Pedido"));
    // The range excludes zero and negative numbers and stops at the largest 32-bit integer.
    E_Pedido->setValidator(new QIntValidator(1, 2147483647, E_Pedido));
    E_Pedido->setMaximumWidth(110);
    B_Carregar = new QPushButton(QStringLiteral("Carregar"), this);
    B_Carregar->setObjectName(QStringLiteral("B_Carregar"));
    B_Carregar->setMaximumWidth(120);
    topo->addRow(QStringLiteral("Pedido"), LinhaControles(this, {E_Pedido, B_Carregar}));
    L_Cliente = new QLabel(this);
    L_Cliente->setObjectName(QStringLiteral("L_Cliente"));
    topo->addRow(QStringLiteral("Cliente"), L_Cliente);
    L_Nota = new QLabel(this);
    L_Nota->setObjectName(QStringLiteral("L_Nota"));
    topo->addRow(QStringLiteral("Nota Fiscal"), L_Nota);
    CB_TipoDevolucao = new QComboBox(this);
    CB_TipoDevolucao->setObjectName(QStringLiteral("CB_TipoDevolucao"));
    // The position in this list is what B_ProcessarClick stores as TipoDevolucao, so the order of
    // kTipos is part of the data; inserting or moving an entry changes the meaning of the later
    // ones. The text is UTF-8 because of the accents.
    for (const char* t : kTipos) CB_TipoDevolucao->addItem(QString::fromUtf8(t));
    CB_Extensao = new QComboBox(this);
    CB_Extensao->setObjectName(QStringLiteral("CB_Extensao"));
    // Index 1 is the full return, which B_ProcessarClick tests to set DevolucaoIntegral.
    CB_Extensao->addItems({QStringLiteral("Parcial"), QStringLiteral("Integral")});
    CK_QuebraPeso = new QCheckBox(QStringLiteral("Quebra de Peso"), this);
    CK_QuebraPeso->setObjectName(QStringLiteral("CK_QuebraPeso"));
    CK_Agrupado = new QCheckBox(QStringLiteral("Pedido agrupado"), this);
    CK_Agrupado->setObjectName(QStringLiteral("CK_Agrupado"));
    topo->addRow(QStringLiteral("Tipo de Devolução"),
                 LinhaControles(this, {CB_TipoDevolucao, CB_Extensao, CK_QuebraPeso, CK_Agrupado}));
    E_Transportadora = new QLineEdit(this);
    E_Transportadora->setObjectName(QStringLiteral("E_Transportadora"));
    // Unlike the order number, the carrier may be 0.
    E_Transportadora->setValidator(new QIntValidator(0, 2147483647, E_Transportadora));
    E_Placa = new QLineEdit(this);
    E_Placa->setObjectName(QStringLiteral("E_Placa"));
    E_Placa->setMaxLength(8);
    E_Lacre = new QLineEdit(this);
    E_Lacre->setObjectName(QStringLiteral("E_Lacre"));
    topo->addRow(QStringLiteral("Transportadora / Placa / Lacre"),
                 LinhaControles(this, {E_Transportadora, E_Placa, E_Lacre}));

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_Itens);
    DBGrid1->setStyles(EstiloGrade());
    // The Valor Devolvido column shows the field DESCONTO, which in this form holds the returned
    // amount of the row, not a rebate.
    const ui::ColumnSpec colunas[] = {{nullptr, "CODIGO_PRODUTO", "Produto", 80, true},
                                      {nullptr, "DESCRICAO", "Descrição", 300, true},
                                      {nullptr, "QUANTIDADE", "Qtde Devolvida", 110},
                                      {nullptr, "valor_unitario", "Valor Unitário", 100, true},
                                      {nullptr, "DESCONTO", "Valor Devolvido", 110}};
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1"));
    raiz->addWidget(DBGrid1, 1);

    auto* base = new QHBoxLayout;
    raiz->addLayout(base);
    L_Valor = new QLabel(this);
    L_Valor->setObjectName(QStringLiteral("L_Valor"));
    L_Situacao = new QLabel(this);
    L_Situacao->setObjectName(QStringLiteral("L_Situacao"));
    base->addWidget(L_Valor);
    base->addWidget(L_Situacao, 1);
    B_RemoveItem = new QPushButton(QStringLiteral("Remover Item"), this);
    B_RemoveItem->setObjectName(QStringLiteral("B_RemoveItem"));
    B_Processar = new QPushButton(QStringLiteral("Processar Devolução"), this);
    B_Processar->setObjectName(QStringLiteral("B_Processar"));
    base->addWidget(B_RemoveItem);
    base->addWidget(B_Processar);

    ui::bindClick(B_Carregar, this, &DevolucaoProdutos::Carrega);
    ui::bindClick(B_RemoveItem, this, &DevolucaoProdutos::B_RemoveItemClick);
    ui::bindClick(B_Processar, this, &DevolucaoProdutos::B_ProcessarClick);
    // Each posted row refreshes the total, so an edit in the grid shows up as soon as its row is
    // posted.
    Itens.afterPost = [this](db::DataSet&) { AtualizaValor(); };
    // Removal is offered as a callback on devolucao, so code that holds just that object can
    // remove the current row too. A deletion doesn't go through afterPost, hence the explicit
    // refresh of the total.
    devolucao.RemoveItem = [this] {
        if (!Itens.isEmpty()) Itens.del();
        AtualizaValor();
    };
    fireCreate();
    Carrega();
}

// The global points into this form once the assistant has run, and would dangle after the form is
// destroyed. The comparison leaves it alone when it points at another object.
DevolucaoProdutos::~DevolucaoProdutos() {
    if (F_DevolucaoMercadoria == &devolucao) F_DevolucaoMercadoria = nullptr;
}

// Replaces the header data and the items with those of the typed order. An empty order field
// converts to 0.
void DevolucaoProdutos::Carrega() {
    const qlonglong pedido = E_Pedido->text().toLongLong();
    db::Query cab(DataBaseName());
    // The outer join keeps an order whose customer record is missing. When the order has several
    // invoices, MIN takes the one with the lowest sequence number.
    cab.open(QStringLiteral("SELECT P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CNPJ,\n"
                            "       (SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA N\n"
                            "         WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA\n"
                            "  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C\n"
                            " WHERE C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE AND P.SEQUENCIAL_PEDIDO = :P"),
             {{QStringLiteral("P"), pedido}});
    // Thrown before devolucao, the labels or the items change, so the order loaded earlier stays
    // intact.
    if (cab.isEmpty()) throw Exception(QStringLiteral("Pedido %1 não encontrado.").arg(pedido));
    devolucao.SequencialPedido = double(pedido);
    devolucao.CodigoEmpresa = cab.fieldByName("CODIGO_EMPRESA").asInteger();
    devolucao.CodigoCliente = cab.fieldByName("CODIGO_CLIENTE").asInteger();
    devolucao.SequencialNotaSaida = cab.fieldByName("NOTA").asFloat();
    // The customer as a supplier: the payee of a payable title of the return.
    devolucao.CodigoFornecedor =
        db::Query::scalar(QStringLiteral("SELECT MIN(CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR WHERE CGC = :C"),
                          {{QStringLiteral("C"), cab.fieldByName("CNPJ").value()}}, 0)
            .toDouble();
    L_Cliente->setText(QStringLiteral("%1 - %2").arg(devolucao.CodigoCliente).arg(cab.fieldByName("RAZAO_SOCIAL").asString()));
    // With no matching invoice the lookup gives an empty text and the label is blank.
    L_Nota->setText(db::Query::scalar(QStringLiteral("SELECT NOTA_SAIDA || ' / ' || SERIE FROM ZELTA_MAT.NOTA_SAIDA "
                                                     "WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                                      {{QStringLiteral("N"), devolucao.SequencialNotaSaida}})
                        .toString());

    // Without this the new order's rows would be added to those of the previous one.
    Itens.emptyTable();
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, I.QUANTIDADE, I.VALOR_UNITARIO,\n"
                          "       I.VALOR_UNITARIO_TABELA, I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE_EXPEDIDO,\n"
                          "       I.UNIDADE_MEDIDA_FATURAMENTO, I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO\n"
                          "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR\n"
                          " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :P\n"
                          " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
           {{QStringLiteral("P"), pedido}});
    // AtualizaValor moves the cursor over all the rows, so it is held back while they are being
    // appended. The handler is put back after the loop, and the total is computed once at the end.
    const auto afterPost = std::exchange(Itens.afterPost, nullptr);
    for (q.first(); !q.eof(); q.next()) {
        Itens.append();
        // These columns have the same name in the query and in the dataset; the ones whose target
        // differs are set separately below.
        for (const char* c : {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "QUANTIDADE", "VALOR_UNITARIO_TABELA",
                              "TIPO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
                              "VALOR_UNITARIO_FATURAMENTO"})
            Itens.fieldByName(c).setValue(q.fieldByName(c).value());
        // The box count starts from the quantity shipped, not from the quantity ordered.
        Itens.fieldByName("QUANTIDADE_CAIXAS").setValue(q.fieldByName("QUANTIDADE_EXPEDIDO").value());
        Itens.fieldByName("valor_unitario").setValue(q.fieldByName("VALOR_UNITARIO").value());
        // The proposal is a return of the row's full value, quantity times unit price, rounded
        // half up to the cent: 2.5 x 3.33 = 8.325 becomes 8.33.
        Itens.fieldByName("DESCONTO").setAsDecimal(
            (q.fieldByName("QUANTIDADE").asDecimal() * q.fieldByName("VALOR_UNITARIO").asDecimal())
                .rounded(2, core::Rounding::HalfUp));
        Itens.post();
    }
    Itens.afterPost = afterPost;
    Itens.first();
    AtualizaValor();
}

// Recomputes the total from the rows instead of adjusting it, so edits and removals need no
// separate treatment. It writes both the label and devolucao.ValorDevolucao, which
// B_ProcessarClick later copies.
void DevolucaoProdutos::AtualizaValor() {
    core::Decimal total;
    const db::Bookmark marca = Itens.bookmark();
    for (Itens.first(); !Itens.eof(); Itens.next()) total = total + Itens.fieldByName("DESCONTO").asDecimal();
    // The walk leaves the cursor at the end, so the user's row is selected again. After a removal
    // the marked row may no longer exist, hence the validity test.
    if (Itens.bookmarkValid(marca)) Itens.gotoBookmark(marca);
    devolucao.ValorDevolucao = total;
    L_Valor->setText(QStringLiteral("Valor da devolução: %1").arg(ui::valueText(ui::ValueKind::Money, total)));
}

// Uses the callback in devolucao instead of deleting directly, so the button and other callers of
// it follow one path.
void DevolucaoProdutos::B_RemoveItemClick() {
    if (Itens.isEmpty()) return;
    devolucao.RemoveItem();
}

// Order matters here: pending input is posted, the data is filled in, the global is set, and only
// then does the assistant run. The result is read after the dialog closes.
void DevolucaoProdutos::B_ProcessarClick() {
    // A row still being edited is posted first; its afterPost updates ValorDevolucao before that
    // value is copied below.
    if (Itens.state() != db::State::Browse) Itens.post();
    if (Itens.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe os produtos devolvidos."), ui::mtInformation, ui::mbOK);
        return;
    }
    TF_DevolucaoMercadoria& d = devolucao;
    d.TipoDevolucao = CB_TipoDevolucao->currentIndex();
    d.ParcialIntegral = CB_Extensao->currentIndex();
    // The weight-loss box sets the flag Classificacao, which is separate from the entry
    // Classificação in the list of return types.
    d.Classificacao = CK_QuebraPeso->isChecked();
    d.Agrupado = CK_Agrupado->isChecked();
    d.DevolucaoIntegral = d.ParcialIntegral == 1;
    // The assistant gets a pointer to this form's own dataset, not a copy, so what it changes
    // there also shows in the grid.
    d.Itens = &Itens;
    // The three totals start equal to the sum of the rows: rows of 8.33 and 10.00 put 18.33 in
    // each.
    d.TotalDesconto = d.TotalDesconto2 = d.TotalGeral = d.ValorDevolucao;
    d.SqlTitulosAbertos = SqlTitulosAbertosDevolucao();
    d.SqlTitulos = SqlTitulosInstrucaoDevolucao();
    // An empty carrier field converts to 0.
    d.SequencialTransportadora = E_Transportadora->text().toDouble();
    d.PlacaVeiculo = E_Placa->text();
    d.NumeroLacre = E_Lacre->text();
    db::Query p(DataBaseName());
    // The instruction and bonus codes and the shipping settings depend on the company of the
    // loaded order, so they are read at each run.
    p.open(QStringLiteral("SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO, "
                          "CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO\n"
                          "  FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
           {{QStringLiteral("E"), d.CodigoEmpresa}});
    d.CodigoInstrucaoParcial = p.fieldByName("CODIGO_INSTRUCAO_PARCIAL").value();
    d.CodigoInstrucaoIntegral = p.fieldByName("CODIGO_INSTRUCAO_INTEGRAL").value();
    d.CodigoBonificacao = p.fieldByName("CODIGO_BONIFICACAO").value();
    d.ClassificacaoSemEnvio = p.fieldByName("CLASSIFICACAO_SEM_ENVIO").value();
    d.DevolucaoOutraVendaSemEnvio = p.fieldByName("DEVOLUCAO_OUTRA_VENDA_S_ENVIO").value();
    d.DevolucaoOutraVendaComEnvio = p.fieldByName("DEVOLUCAO_OUTRA_VENDA_C_ENVIO").value();
    // Clears the outcome of an earlier run; otherwise a dialog closed without finishing would be
    // reported as completed under the old record number.
    d.Concluido = false;
    d.IdDevolucaoPedido = 0;

    // Set before the assistant is created, and left set after it closes; the destructor clears it.
    F_DevolucaoMercadoria = &d;
    auto* assistente = new TF_DevolucaoMercadoriaAssistente(this);
    // The guard frees the assistant on leaving the method, also when showModal throws.
    const auto libera = qScopeGuard([assistente] { assistente->free(); });
    assistente->showModal();
    // Concluido and IdDevolucaoPedido are read from devolucao, not from the dialog. The number is
    // held as a floating value and converted so that it prints as a whole number.
    L_Situacao->setText(d.Concluido ? QStringLiteral("Devolução concluída (registro %1).").arg(qlonglong(d.IdDevolucaoPedido))
                                    : QStringLiteral("Devolução não concluída."));
}

} // namespace zelta::demo
