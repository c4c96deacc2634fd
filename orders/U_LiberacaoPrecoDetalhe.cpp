/*
 * Edits one price release directly on the dataset owned by the list window: the controls are bound
 * to the list's data source, so what is typed here lands in the list's current row. Leaving a code
 * field runs its exit handler, which turns the visible code into the internal key and the
 * description and refreshes what depends on them. The steps build on one another: agent and
 * customer lead to the price table and condition, and these with the product and quantity lead to
 * the table price. A release coming from the order window is replayed through the same handlers
 * when the form is shown. A refusal shows its message and throws Abort, so the rest of the running
 * handler is skipped.
 */
#include "orders/U_LiberacaoPrecoDetalhe.h"

#include "frame/Arredonda.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/RegrasLiberacaoPreco.h"
#include "orders/U_LiberacaoPreco.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <memory>

namespace zelta {

namespace {

// An entity without a code of its own is found by its id: with CODIGO_ENTIDADE null and
// ID_ENTIDADE 57, typing 57 finds it. An entity that has a code is found by that code alone.
const char* const kSqlEntidade = "SELECT /*PRG#296*/ ID_ENTIDADE FROM ZELTA_VEN.ENTIDADE WHERE NVL(CODIGO_ENTIDADE, ID_ENTIDADE) = :CODIGO_ENTIDADE";

// The customer's own agreement with the agent in the company, then that of
// its head office when the head office's includes the network.
const char* const kSqlAcordoComercial = R"(SELECT /*PRG#296*/ X.DESCONTO_FIXO, X.DESCONTO_ACRESCIDO
  FROM (SELECT 1 ORDEM, d.desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido
          FROM ZELTA_VEN.CONDICAO_DESCONTO d
         WHERE d.codigo_cliente       = :p_codigo_cliente
           AND d.codigo_representante = :p_codigo_representante
           AND d.codigo_empresa       = :p_codigo_empresa
        union all
        SELECT 2 ORDEM, d.desconto_instrucao as desconto_fixo, d.desconto_instrucao_acrescido as desconto_acrescido
          FROM ZELTA_VEN.CONDICAO_DESCONTO d, ZELTA_FIN.CLIENTE m, ZELTA_FIN.CLIENTE c
         WHERE c.codigo_cliente       = :p_codigo_cliente
           AND m.cgc                  = c.cgc_matriz
           AND d.codigo_cliente       = m.codigo_cliente
           AND d.codigo_representante = :p_codigo_representante
           AND d.codigo_empresa       = :p_codigo_empresa
           AND d.incluir_rede   = 1) X
 ORDER BY X.ORDEM)";

// The text ends inside the WHERE clause because SugereTabelaPreco appends the company filter and
// the ORDER BY to it; keep the aliases C and T, which the appended parts use. A table whose
// CANCELADO is null does not pass the <> 1 test either, since a comparison with null is not true
// in SQL.
const char* const kSqlTabelasCliente = R"(SELECT /*PRG#296*/ T.SEQUENCIAL_TABELA_PRECO, T.Numero_Tabela, T.Descricao,
       T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA
  FROM ZELTA_FIN.CLIENTE_TABELA_PRECO C, ZELTA_VEN.TABELA_PRECO T
 WHERE C.CODIGO_CLIENTE = :CLIENTE
   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.CANCELADO <> 1)";

// COUNT(1) OVER() repeats the total number of rows on each row, so the caller learns from the
// first row whether the agent has exactly one table. The count is taken after the WHERE clause, so
// a company filter appended to the text narrows the count as well.
const char* const kSqlTabelasRepresentante = R"(SELECT /*PRG#296*/ T.SEQUENCIAL_TABELA_PRECO, T.Numero_Tabela, T.Descricao,
       COUNT(1) over() qtde_tabela
  FROM ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TP, ZELTA_VEN.TABELA_PRECO T
 WHERE TP.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.CANCELADO <> 1)";

// DBEdit5Exit may append a company condition, so the text must go on ending in the WHERE clause.
// TIPO_PRECO decides whether the release takes a payment condition, and VARIACAO_UNIDADE_VENDIDA
// whether it takes a planned quantity; a null there counts as 0, which means no quantity.
const char* const kSqlTabela = R"(SELECT /*PRG#296*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM ZELTA_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA  = :NUMERO_TABELA)";

// The order of the selected columns matters in these search texts: the buttons tell the search
// window by position which column to give back, here column 1, the code.
const char* const kSqlPesquisaRepresentantes = R"( SELECT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Nome Fantasia"
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_FIN.REPRESENTANTE R
 WHERE E.ID_ENTIDADE = R.ID_ENTIDADE)";

// Only customers linked to the agent of the release are listed. While the row has no agent the
// parameter is null, the comparison matches nothing and the list comes up empty. The ORDER BY
// closes the text, so no further condition can be appended at its end.
const char* const kSqlPesquisaClientes = R"(SELECT DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Fantasia",
       E.NOME "Razão Social", E.CPF_CNPJ "CNPJ"
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE_REPRESENTANTE CR
 WHERE E.ID_ENTIDADE = C.ID_ENTIDADE
   AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
 ORDER BY E.FANTASIA)";

// Lists the tables assigned to the agent and not cancelled. It has no ORDER BY, which lets
// SpeedButton3Click append the company condition at the end.
const char* const kSqlPesquisaTabelas = R"(SELECT T.NUMERO_TABELA "Número Tabela", T.DESCRICAO "Descrição"
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TR
 WHERE T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
   AND TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND T.CANCELADO <> 1)";

// Only products with a price row in the chosen table can be picked, so the table has to be set
// before this search finds something.
const char* const kSqlPesquisaProdutos = R"(SELECT P.CODIGO_PRODUTO "Código", P.DESCRICAO "Descrição"
  FROM ZELTA_VEN.PRODUTO P, ZELTA_VEN.ITEM_PRECO I
 WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO)";


// Reads a field as a decimal, so that the price and discount arithmetic of the callers is done in
// decimal and not in binary floating point.
core::Decimal dec(const db::DataSet& d, const char* campo) {
    return core::Decimal::fromVariant(d.fieldByName(campo).value());
}

// The exit handlers also run when the user merely walks through the fields of a row that is not
// being changed. Several writes are therefore guarded by this test, while the lookups and their
// refusals may still run.
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// Binds a control to one column and hands the same pointer back, so that creating, binding and
// storing a control fit in one expression. It is a template because the edits, texts, check boxes
// and the date edit share these two setters.
template <class Controle>
Controle* liga(Controle* c, db::DataSource* fonte, const char* campo) {
    c->setDataSource(fonte);
    c->setDataField(QString::fromLatin1(campo));
    return c;
}

// Creates a bound check box for a column that holds a flag as 1 or 0. The code that reads these
// flags elsewhere compares with 1, so the two values must stay as they are.
ui::DBCheckBox* chave(const char* nome, const char* titulo, db::DataSource* fonte, const char* campo, QWidget* pai) {
    auto* c = liga(new ui::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai), fonte, campo);
    c->valueChecked = QStringLiteral("1");
    c->valueUnchecked = QStringLiteral("0");
    return c;
}

// An edit and its data link locked or open, with the colour of its state.
void trava(ui::DBEdit* e, bool livre, ui::Look fechado) {
    e->setDataReadOnly(!livre);
    ui::applyLook(e, livre ? ui::Look::Editable : fechado);
}

} // namespace

// Builds the form in code: first the two queries, then the three panels, and the event handlers at
// the end, when the controls they use exist. The list must be there for as long as this form is
// used, because the controls and linha() work on its dataset and no copy of the row is kept.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* lista)
    : TF_DetailGrid5(lista), Q_Entidade(DataBaseName(), QStringLiteral("Q_Entidade")),
      qryAcordoComercial(DataBaseName(), QStringLiteral("qryAcordoComercial")), lista_(lista) {
    setObjectName(QStringLiteral("F_LiberacaoPrecoDetalhe"));
    setCaption(QStringLiteral("Detalhes da Liberação de Preço"));
    Q_Entidade.sql().setText(QString::fromUtf8(kSqlEntidade));
    qryAcordoComercial.sql().setText(QString::fromUtf8(kSqlAcordoComercial));
    // One data source serves the bound controls of the three panels. The agreement box is the
    // exception: its values come from qryAcordoComercial and are written into plain labels by
    // hand.
    db::DataSource* fonte = &lista_->DS_MainTable;

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* g1 = new QGridLayout(Panel1);
    // The pointer members are held as references, so filling c.edit, c.texto or c.botao in the
    // loop below sets the form's own members, such as DBEdit3 or DBText3. The rest of an entry is
    // the text and column names for that row.
    struct Codigo {
        ui::DBEdit*& edit;
        const char* nomeEdit;
        const char* campo;
        ui::DBText*& texto;
        const char* nomeTexto;
        const char* campoTexto;
        ui::SpeedButton*& botao;
        const char* nomeBotao;
        const char* dica;
        const char* rotulo;
    };
    // The order of the entries gives the rows on the screen and follows the dependencies: agent,
    // customer, price table, condition, product. An entry added here also needs its exit and click
    // bindings further down, and a place in liberaCodigos so that it is locked with the others.
    const Codigo codigos[] = {
        {DBEdit3, "DBEdit3", "CODIGO_ENTIDADE_REPRESENTANTE", DBText3, "DBText3", "REPRESENTANTE", SpeedButton2,
         "SpeedButton2", "Pesquisa Representantes", "Representante"},
        {DBEdit1, "DBEdit1", "CODIGO_ENTIDADE_CLIENTE", DBText1, "DBText1", "CLIENTE", SpeedButton8, "SpeedButton8",
         "Pesquisa Clientes", "Cliente"},
        {DBEdit5, "DBEdit5", "NUMERO_TABELA", DBText5, "DBText5", "TABELA_PRECO", SpeedButton3, "SpeedButton3",
         "Pesquisa Tabela de Preços", "Tabela de Preço"},
        {DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", DBText6, "DBText6", "CONDICAO_PAGAMENTO", SpeedButton4,
         "SpeedButton4", "Pesquisa Condições de Pagamento", "Condição"},
        {DBEdit2, "DBEdit2", "CODIGO_PRODUTO", DBText2, "DBText2", "PRODUTO", SpeedButton1, "SpeedButton1",
         "Pesquisa Produtos", "Produto"},
    };
    // Grid row counter. Inside the constructor it hides the method linha(), so the dataset is
    // reached here through lista_.
    int linha = 0;
    for (const Codigo& c : codigos) {
        g1->addWidget(new QLabel(QString::fromUtf8(c.rotulo), Panel1), linha, 0);
        c.edit = liga(new ui::DBEdit(QString::fromLatin1(c.nomeEdit), Panel1), fonte, c.campo);
        c.edit->setMaximumWidth(110);
        g1->addWidget(c.edit, linha, 1);
        c.botao = new ui::SpeedButton(QString::fromLatin1(c.nomeBotao), QStringLiteral("..."), Panel1,
                                      QString::fromUtf8(c.dica));
        g1->addWidget(c.botao, linha, 2);
        c.texto = liga(new ui::DBText(QString::fromLatin1(c.nomeTexto), Panel1), fonte, c.campoTexto);
        c.texto->setMinimumWidth(300);
        g1->addWidget(c.texto, linha, 3, 1, 2);
        // The handler outlives the loop, so it captures a copy of the button pointer. A reference
        // to c would point into the local array, which is gone once the constructor returns.
        ui::SpeedButton* botao = c.botao;
        // F3 in a code field does the same as its search button. The isEnabled test matters:
        // liberaCodigos disables the button of a locked field, and without the test the key would
        // still open the search and change the code.
        ui::bindKeyDown(c.edit, this, [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) ui::performClick(botao);
        });
        ++linha;
    }
    // After the loop linha is 5, the first free row, so the date and the network check box sit
    // below the five codes.
    g1->addWidget(new QLabel(QStringLiteral("Data"), Panel1), linha, 0);
    ZozazoDBDateTimeEdit1 = liga(new ui::DBDateEdit(QStringLiteral("ZozazoDBDateTimeEdit1"), Panel1), fonte,
                                 "DATA_VENCIMENTO");
    ZozazoDBDateTimeEdit1->setMaximumWidth(110);
    g1->addWidget(ZozazoDBDateTimeEdit1, linha, 1, 1, 2);
    ckhLiberarRede = chave("ckhLiberarRede", "Liberar Rede", fonte, "REDE", Panel1);
    g1->addWidget(ckhLiberarRede, linha, 3);

    gbAcordoComercial = new QGroupBox(QStringLiteral("Acordo Comercial"), Panel1);
    gbAcordoComercial->setObjectName(QStringLiteral("gbAcordoComercial"));
    auto* ga = new QGridLayout(gbAcordoComercial);
    ga->addWidget(new QLabel(QStringLiteral("Desconto Fixo"), gbAcordoComercial), 0, 0);
    dblblDescontoFixo = new QLabel(gbAcordoComercial);
    dblblDescontoFixo->setObjectName(QStringLiteral("dblblDescontoFixo"));
    dblblDescontoFixo->setMinimumWidth(60);
    dblblDescontoFixo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ga->addWidget(dblblDescontoFixo, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("%"), gbAcordoComercial), 0, 2);
    chkDescontoAcrescido = new QCheckBox(QStringLiteral("Desconto Acrescido"), gbAcordoComercial);
    chkDescontoAcrescido->setObjectName(QStringLiteral("chkDescontoAcrescido"));
    // The box only displays the agreement's flag. CarregaAcordoComercial sets it from the query
    // and nothing is written back.
    chkDescontoAcrescido->setEnabled(false);
    ga->addWidget(chkDescontoAcrescido, 1, 0, 1, 3);
    ga->addWidget(new QLabel(QStringLiteral("Valor Tabela"), gbAcordoComercial), 2, 0);
    lblVlrValorTabela = new QLabel(gbAcordoComercial);
    lblVlrValorTabela->setObjectName(QStringLiteral("lblVlrValorTabela"));
    lblVlrValorTabela->setMinimumWidth(90);
    lblVlrValorTabela->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ga->addWidget(lblVlrValorTabela, 2, 1, 1, 2);
    // Stays hidden until CarregaAcordoComercial finds an agreement for the agent, customer and
    // company.
    gbAcordoComercial->hide();
    g1->addWidget(gbAcordoComercial, 0, 5, 4, 1, Qt::AlignTop);
    g1->setColumnStretch(4, 1);
    ClientLayout()->addWidget(Panel1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* g2 = new QHBoxLayout(Panel2);
    g2->addWidget(new QLabel(QStringLiteral("Quantidade Prevista"), Panel2));
    DBEdit9 = liga(new ui::DBEdit(QStringLiteral("DBEdit9"), Panel2), fonte, "PESO_MINIMO_LIBERACAO");
    DBEdit9->setMaximumWidth(110);
    g2->addWidget(DBEdit9);
    g2->addStretch(1);
    ClientLayout()->addWidget(Panel2);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* g3 = new QGridLayout(Panel3);
    g3->addWidget(new QLabel(QStringLiteral("Preço Anterior"), Panel3), 0, 0);
    DBText4 = liga(new ui::DBText(QStringLiteral("DBText4"), Panel3), fonte, "PRECO_ANTERIOR");
    DBText4->setMinimumWidth(110);
    DBText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g3->addWidget(DBText4, 0, 1);
    Label6 = new QLabel(QStringLiteral("Preço Liberado"), Panel3);
    Label6->setObjectName(QStringLiteral("Label6"));
    g3->addWidget(Label6, 0, 2);
    DBEdit4 = liga(new ui::DBEdit(QStringLiteral("DBEdit4"), Panel3), fonte, "PRECO_LIBERADO");
    g3->addWidget(DBEdit4, 0, 3);
    ZozazoDBCheckBox1 = chave("ZozazoDBCheckBox1", "Altera Comissão", fonte, "ALTERA_COMISSAO", Panel3);
    g3->addWidget(ZozazoDBCheckBox1, 1, 0);
    g3->addWidget(new QLabel(QStringLiteral("Comissão"), Panel3), 1, 2);
    DBEdit7 = liga(new ui::DBEdit(QStringLiteral("DBEdit7"), Panel3), fonte, "COMISSAO");
    g3->addWidget(DBEdit7, 1, 3);
    g3->addWidget(new QLabel(QStringLiteral("Preço Custo Anterior"), Panel3), 2, 0);
    DBText8 = liga(new ui::DBText(QStringLiteral("DBText8"), Panel3), fonte, "PRECO_CUSTO_ANTERIOR");
    DBText8->setMinimumWidth(110);
    DBText8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g3->addWidget(DBText8, 2, 1);
    cxDBCheckBox1 = chave("cxDBCheckBox1", "Altera Preço Custo", fonte, "ALTERA_PRECO_CUSTO", Panel3);
    g3->addWidget(cxDBCheckBox1, 3, 0);
    g3->addWidget(new QLabel(QStringLiteral("Preço Custo Liberado"), Panel3), 3, 2);
    DBEdit8 = liga(new ui::DBEdit(QStringLiteral("DBEdit8"), Panel3), fonte, "PRECO_CUSTO_LIBERADO");
    g3->addWidget(DBEdit8, 3, 3);
    DBChk_VendaLiberada = chave("DBChk_VendaLiberada", "Forçar Venda Liberada", fonte, "VENDA_LIBERADA", Panel3);
    DBChk_VendaLiberada->setToolTip(QStringLiteral(
        "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    g3->addWidget(DBChk_VendaLiberada, 4, 0, 1, 2);
    g3->addWidget(new QLabel(QStringLiteral("Usuário Liberação"), Panel3), 4, 2);
    DBText7 = liga(new ui::DBText(QStringLiteral("DBText7"), Panel3), fonte, "USUARIO");
    g3->addWidget(DBText7, 4, 3);
    g3->setColumnStretch(4, 1);
    ClientLayout()->addWidget(Panel3);
    ClientLayout()->addStretch(1);

    // The same exit methods are called directly by the searches and by CarregaLiberacaoTelaPedido,
    // so they must not depend on the focus having really left the control.
    ui::bindExit(DBEdit3, this, [this](QObject*) { DBEdit3Exit(); });
    ui::bindExit(DBEdit1, this, [this](QObject*) { DBEdit1Exit(); });
    ui::bindExit(DBEdit5, this, [this](QObject*) { DBEdit5Exit(); });
    ui::bindExit(DBEdit6, this, [this](QObject*) { DBEdit6Exit(); });
    ui::bindExit(DBEdit2, this, [this](QObject*) { DBEdit2Exit(); });
    ui::bindExit(ZozazoDBDateTimeEdit1, this, [this](QObject*) { ZozazoDBDateTimeEdit1Exit(); });
    ui::bindExit(DBEdit9, this, [this](QObject*) { DBEdit9Exit(); });
    ui::bindExit(DBEdit4, this, [this](QObject*) { DBEdit4Exit(); });
    ui::bindClick(ZozazoDBCheckBox1, this, [this](QObject*) { ZozazoDBCheckBox1Click(); });
    ui::bindClick(cxDBCheckBox1, this, [this](QObject*) { cxDBCheckBox1Click(); });
    ui::bindClick(SpeedButton2, this, [this](QObject*) { SpeedButton2Click(); });
    ui::bindClick(SpeedButton8, this, [this](QObject*) { SpeedButton8Click(); });
    ui::bindClick(SpeedButton3, this, [this](QObject*) { SpeedButton3Click(); });
    ui::bindClick(SpeedButton4, this, [this](QObject*) { SpeedButton4Click(); });
    ui::bindClick(SpeedButton1, this, [this](QObject*) { SpeedButton1Click(); });
    DBEdit3->setFocus();
    resize(860, 470);
    // Comes last, so that code run by the create event finds the controls built and the handlers
    // bound.
    fireCreate();
}

// Returns the list's live dataset, not a copy: its current row is the release being edited. The
// method is const but the reference is not, so const methods can hand out a row that can be
// written.
db::Query& TF_LiberacaoPrecoDetalhe::linha() const { return lista_->MainTable; }

// Tells whether price tables belong to single companies. When the parameters are closed or empty
// the answer is false, and the table queries then run without a company filter.
bool TF_LiberacaoPrecoDetalhe::descentralizada() const {
    const db::Query& p = lista_->Q_Parametros;
    return p.active() && !p.isEmpty() && p.fieldByName("tabela_preco_descentralizada").asInteger() == 1;
}

// This is the company chosen in the list's box. The agreement and the table search use it, while
// the table suggestion and DBEdit5Exit filter by CODIGO_EMPRESA of the row itself.
QVariant TF_LiberacaoPrecoDetalhe::empresaDaLista() const { return lista_->EmpresaEscolhida(); }

// Never returns: it shows the message, puts the focus back on the field and throws Abort. Callers
// rely on this and have no return after it, so whatever has to be cleared or stored must be done
// before the call. The focus is moved only to a field that is enabled and visible.
void TF_LiberacaoPrecoDetalhe::recusa(QWidget* campo, const QString& texto, int tipo) {
    ui::Dialogs::messageDlg(texto, static_cast<ui::MsgDlgType>(tipo), ui::mbOK);
    if (campo && campo->isEnabled() && campo->isVisible()) campo->setFocus();
    throw Abort();
}

// Locks or opens the five codes, the quantity, the date and the search buttons as one group. The
// released price, commission and cost price are not part of it. pintaCinza only chooses the look
// of locked fields, grey or plain read-only, and has no effect when livres is true.
void TF_LiberacaoPrecoDetalhe::liberaCodigos(bool livres, bool pintaCinza) {
    const ui::Look fechado = pintaCinza ? ui::Look::Disabled : ui::Look::ReadOnly;
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) trava(e, livres, fechado);
    // The date edit is locked through its data link, whereas the other fields go through trava.
    ZozazoDBDateTimeEdit1->dataLink().setReadOnly(!livres);
    ui::applyLook(ZozazoDBDateTimeEdit1, livres ? ui::Look::Editable : fechado);
    for (ui::SpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(livres);
}

// The order of the steps matters. Ativo has to be true before aplicaSubstituicao, which otherwise
// returns at once. The quantity panel has to be set before the order's data is loaded, because
// that code looks at whether the panel is hidden. The agreement comes last, when the agent and
// customer of the row are final.
void TF_LiberacaoPrecoDetalhe::FormShow(QObject* sender) {
    FirstTabField = DBEdit3;
    TF_DetailGrid5::FormShow(sender);
    db::Query& d = linha();
    // A saved release opened for change keeps its agent, customer, table, condition, product,
    // quantity and date; what stays open is the price part. A new one has these fields open.
    liberaCodigos(d.state() != db::State::Edit, false);
    Ativo = true;
    // Brings the commission and cost fields in line with their check boxes without moving the
    // focus, which is what the last argument false is for.
    aplicaSubstituicao(ZozazoDBCheckBox1, DBEdit7, "COMISSAO", false);
    aplicaSubstituicao(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO", false);
    ExibeQuantidadePrevista(d.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger() == 1);
    // The list of releases handed over by the order window is empty when the form is opened from
    // the list, and then the row is shown as it stands.
    if (!vLiberacaoTelaPedido.empty()) CarregaLiberacaoTelaPedido();
    // A release made for an order item is changed from the order, not from the list.
    const bool doPedido = lista_->isVisible() && !d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").isNull();
    for (QFrame* p : {Panel1, Panel2, Panel3}) p->setEnabled(!doPedido);
    // The focus goes to the agent only when it can be typed in; for a saved release that field was
    // locked above.
    if (DBEdit3->isEnabled() && !DBEdit3->isReadOnly()) DBEdit3->setFocus();
    CarregaAcordoComercial(d.fieldByName("CODIGO_REPRESENTANTE").value(), d.fieldByName("CODIGO_CLIENTE").value(),
                           empresaDaLista());
}

void TF_LiberacaoPrecoDetalhe::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    // From here on aplicaSubstituicao does nothing, so a check box event that arrives while the
    // form is closed neither writes to the list's row nor moves the focus.
    Ativo = false;
}

// Copies the first release handed over by the order into the current row. The list must not be
// empty, since front() has no valid result then; FormShow tests it. A release being changed takes
// only the new price, while a new one is filled field by field through the exit handlers.
void TF_LiberacaoPrecoDetalhe::CarregaLiberacaoTelaPedido() {
    const TLiberacaoTelaPedido& r = vLiberacaoTelaPedido.front();
    db::Query& d = linha();
    if (d.state() == db::State::Edit) {
        d.fieldByName("PRECO_LIBERADO").setValue(r.PRECO_LIBERADO.toVariant());
    } else if (d.state() == db::State::Insert) {
        d.fieldByName("CODIGO_EMPRESA").setValue(r.CODIGO_EMPRESA);
        // Despite its name, the record's CODIGO_REPRESENTANTE goes into the entity code, the one
        // the user would type. DBEdit3Exit then works out the row's own CODIGO_REPRESENTANTE from
        // it. The customer code below is treated the same way.
        d.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").setValue(r.CODIGO_REPRESENTANTE);
        // Setting a field from code does not make the user leave it, so each exit handler is
        // called by hand. The sequence is agent, customer, table, product, because each lookup
        // uses keys set by the ones before. Once agent and customer are both present a table may
        // be suggested; the order's own table number then replaces it. A refusal in one of them
        // ends the whole method.
        DBEdit3Exit();
        d.fieldByName("CODIGO_ENTIDADE_CLIENTE").setValue(r.CODIGO_CLIENTE);
        DBEdit1Exit();
        d.fieldByName("NUMERO_TABELA").setValue(r.NUMERO_TABELA);
        DBEdit5Exit();
        d.fieldByName("CODIGO_PRODUTO").setValue(r.CODIGO_PRODUTO);
        DBEdit2Exit();
        d.fieldByName("PRECO_ANTERIOR").setValue(r.PRECO_ANTERIOR.toVariant());
        d.fieldByName("PRECO_LIBERADO").setValue(r.PRECO_LIBERADO.toVariant());
        // A valid date combined with an empty QTime gives midnight of that day, so the expiry
        // carries no time of its own.
        d.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(r.DATA, QTime()));
        d.fieldByName("COMISSAO").setValue(r.COMISSAO.toVariant());
        d.fieldByName("ALTERA_COMISSAO").setAsInteger(r.ALTERA_COMISSAO);
        d.fieldByName("PRECO_CUSTO_ANTERIOR").setValue(r.PRECO_CUSTO_ANTERIOR.toVariant());
        d.fieldByName("PRECO_CUSTO_LIBERADO").setValue(r.PRECO_CUSTO_LIBERADO.toVariant());
        d.fieldByName("ALTERA_PRECO_CUSTO").setAsInteger(r.ALTERA_PRECO_CUSTO);
        d.fieldByName("VENDA_LIBERADA").setAsInteger(r.VENDA_LIBERADA);
        d.fieldByName("LIBERADO_PRECO_FORA_ALCADA").setAsInteger(r.LIBERADO_PRECO_FORA_ALCADA);
        d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setValue(r.SEQUENCIAL_ITEM_PEDIDO);
        // A table of single price ('UN') takes no condition.
        if (!DBEdit6->isReadOnly()) {
            // Only reached when DBEdit5Exit left the condition field open. DBEdit6Exit checks the
            // condition against the customer and the table, so it has to come after both are set.
            d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(r.SEQUENCIAL_CONDICAO_PAGAMENTO);
            d.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit();
        }
        ZozazoDBDateTimeEdit1Exit();
        // isHidden is used and not isVisible: a panel inside a window that is not on the screen
        // yet counts as not visible, although it has been switched on. The quantity is stored
        // before DBEdit9Exit because the table price is looked up with it.
        if (!Panel2->isHidden()) d.fieldByName("PESO_MINIMO_LIBERACAO").setValue(r.PESO_MINIMO_LIBERACAO.toVariant());
        DBEdit9Exit();
        // Comes after the last price lookup, since the authority check compares the table price
        // with the released price and needs both in their final state.
        DBEdit4Exit();
        // While a new release is being made for an order item, both ways of starting another one
        // are switched off, the button and the menu entry.
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    // Must follow the exit handlers: DBEdit5Exit opens the condition field and its button again
    // for a table that takes conditions, which would undo a lock set earlier. From here on the
    // codes come from the order, and only the price part is left to the user.
    liberaCodigos(false, true);
    DBEdit4->setEnabled(true);
    Label6->setEnabled(true);
    DBChk_VendaLiberada->setEnabled(true);
}

// Goes from the typed code to the entity id and from there to the agent's key: code 120 may give
// id 57, and id 57 agent 9. An empty code, 0 or a row that RegistroAlterado does not report as
// altered skips the lookup, but the suggestions and the agreement are still brought up to date.
void TF_LiberacaoPrecoDetalhe::DBEdit3Exit() {
    db::Query& d = linha();
    const db::Field& codigo = d.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE");
    if (!codigo.isNull() && codigo.asFloat() != 0 && RegistroAlterado(&d)) {
        Q_Entidade.close();
        Q_Entidade.paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(codigo.value());
        Q_Entidade.open();
        const QVariant id = Q_Entidade.isEmpty() ? QVariant() : Q_Entidade.fieldByName("ID_ENTIDADE").value();
        const QVariant representante =
            id.isNull() ? QVariant()
                        : BuscaValor(QStringLiteral("ZELTA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                     QStringLiteral("ID_ENTIDADE"), QString(), id);
        // Written before the test on purpose of order: with an unknown code the key becomes null,
        // so the key of the agent entered before does not stay next to the new code.
        d.fieldByName("CODIGO_REPRESENTANTE").setValue(representante);
        if (representante.isNull()) recusa(DBEdit3, QStringLiteral("Representante não cadastrado!"), ui::mtWarning);
        d.fieldByName("REPRESENTANTE")
            .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                                 QStringLiteral("ID_ENTIDADE"), QString(), id));
        // EntidadeAtiva takes the entity id, not the agent's key. The id cannot be null here,
        // because a null id gives a null agent, which was refused above.
        if (EntidadeAtiva(id.toDouble()) == 0)
            recusa(DBEdit3,
                   QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! "),
                   ui::mtError);
    }
    SugereTabelaCondicao();
    CarregaAcordoComercial(d.fieldByName("CODIGO_REPRESENTANTE").value(), d.fieldByName("CODIGO_CLIENTE").value(),
                           empresaDaLista());
}

// Takes the same path as DBEdit3Exit, with one difference for code 0: it is looked up like other
// codes and must belong to a customer, but the test for an inactive entity is skipped for it. An
// empty code goes straight to the suggestions, which do nothing without a customer.
void TF_LiberacaoPrecoDetalhe::DBEdit1Exit() {
    db::Query& d = linha();
    const db::Field& codigo = d.fieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (!codigo.isNull() && RegistroAlterado(&d)) {
        Q_Entidade.close();
        Q_Entidade.paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(codigo.value());
        Q_Entidade.open();
        const QVariant id = Q_Entidade.isEmpty() ? QVariant() : Q_Entidade.fieldByName("ID_ENTIDADE").value();
        const QVariant cliente = id.isNull() ? QVariant()
                                             : BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"),
                                                          QStringLiteral("CODIGO_CLIENTE"),
                                                          QStringLiteral("ID_ENTIDADE"), QString(), id);
        d.fieldByName("CODIGO_CLIENTE").setValue(cliente);
        if (cliente.isNull()) recusa(DBEdit1, QStringLiteral("Cliente não cadastrado!"), ui::mtWarning);
        d.fieldByName("CLIENTE").setValue(BuscaValor(QStringLiteral("ZELTA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                                                     QStringLiteral("ID_ENTIDADE"), QString(), id));
        if (codigo.asFloat() != 0 && EntidadeAtiva(id.toDouble()) == 0)
            recusa(DBEdit1,
                   QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! "),
                   ui::mtError);
    }
    SugereTabelaCondicao();
    CarregaAcordoComercial(d.fieldByName("CODIGO_REPRESENTANTE").value(), d.fieldByName("CODIGO_CLIENTE").value(),
                           empresaDaLista());
}

// Does nothing until both the agent and the customer are filled in, so it can be called from
// either exit handler, whichever field is completed last.
void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao() {
    const db::Query& d = linha();
    if (d.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").isNull() || d.fieldByName("CODIGO_ENTIDADE_CLIENTE").isNull())
        return;
    // The table comes first because the query for the condition takes the table's key as a
    // parameter.
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

// Only a new release takes suggestions: the table and condition of a saved
// one never change.
void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco() {
    db::Query& d = linha();
    if (d.state() != db::State::Insert) return;
    // The same extra condition is added to both queries below, which works because each of them
    // names the price table T. The parameter may only be set when the condition was added, hence
    // the isEmpty tests.
    const QString porEmpresa = descentralizada() ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    // Copies key, number and description together, so the three fields always describe the same
    // table.
    auto toma = [&d](db::Query& q) {
        d.fieldByName("SEQUENCIAL_TABELA_PRECO").setValue(q.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
        d.fieldByName("NUMERO_TABELA").setValue(q.fieldByName("NUMERO_TABELA").value());
        d.fieldByName("TABELA_PRECO").setValue(q.fieldByName("DESCRICAO").value());
    };
    db::Query cliente(DataBaseName());
    cliente.sql().setText(QString::fromUtf8(kSqlTabelasCliente) + porEmpresa +
                          QStringLiteral(" ORDER BY NVL(C.PADRAO,0) DESC"));
    cliente.paramByName(QStringLiteral("CLIENTE")).setValue(d.fieldByName("CODIGO_CLIENTE").value());
    if (!porEmpresa.isEmpty())
        cliente.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(d.fieldByName("CODIGO_EMPRESA").value());
    cliente.open();
    // The sort puts the customer's default table first: of rows with PADRAO null, 1 and 0 the one
    // with 1 is taken. Without a default, one of the customer's tables is still taken, in no fixed
    // order.
    if (!cliente.isEmpty()) toma(cliente);
    // The agent's tables are only consulted when the row still has no table number. A number that
    // was already in the row counts too, even if the customer has no table of its own.
    if (!d.fieldByName("NUMERO_TABELA").asString().isEmpty() || d.fieldByName("CODIGO_REPRESENTANTE").isNull())
        return;
    db::Query agente(DataBaseName());
    agente.sql().setText(QString::fromUtf8(kSqlTabelasRepresentante) + porEmpresa);
    agente.paramByName(QStringLiteral("REPRESENTANTE")).setValue(d.fieldByName("CODIGO_REPRESENTANTE").value());
    if (!porEmpresa.isEmpty())
        agente.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(d.fieldByName("CODIGO_EMPRESA").value());
    agente.open();
    // With a single table there is nothing to choose, so it is filled in. With two or more the
    // field stays empty and the user decides.
    if (!agente.isEmpty() && agente.fieldByName("QTDE_TABELA").asInteger() == 1) toma(agente);
}

// Fills in the condition only when the choice is clear: the single permitted one, or else the one
// marked as principal. With three permitted conditions and one principal, the principal is taken;
// with three and no principal, the row is left as it is.
void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento() {
    db::Query& d = linha();
    if (d.state() != db::State::Insert) return;
    // Opens the query of permitted conditions and passes its ownership to the caller. The extra
    // condition on S.PRINCIPAL is appended to the text of SqlCondicoesPermitidas, so that text has
    // to end in its WHERE clause and keep the alias S.
    auto le = [&d](bool principal) {
        auto q = std::make_unique<db::Query>(DataBaseName());
        q->sql().setText(SqlCondicoesPermitidas(QStringLiteral("P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO")) +
                         (principal ? QStringLiteral("\n   AND S.PRINCIPAL = 1") : QString()));
        q->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(d.fieldByName("CODIGO_CLIENTE").value());
        q->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))
            .setValue(d.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
        q->open();
        return q;
    };
    auto toma = [&d](db::Query& q) {
        const QVariant codigo = q.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value();
        d.fieldByName("CODIGO_CONDICAO_PAGAMENTO").setValue(codigo);
        d.fieldByName("CONDICAO_PAGAMENTO").setValue(q.fieldByName("DESCRICAO").value());
        // The query selects only the code and the description, so the internal key is looked up
        // from the code.
        d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"),
                                 QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                 QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo));
    };
    std::unique_ptr<db::Query> todas = le(false);
    if (todas->rowCount() == 1) {
        toma(*todas);
        return;
    }
    std::unique_ptr<db::Query> principal = le(true);
    if (!principal->isEmpty()) toma(*principal);
}

// Turns the table number into key and description and then adapts the form to the kind of table:
// whether a payment condition applies and whether a quantity is asked for. An empty number, 0 or
// an unaltered row leaves everything as it is.
void TF_LiberacaoPrecoDetalhe::DBEdit5Exit() {
    db::Query& d = linha();
    const QString numero = d.fieldByName("NUMERO_TABELA").asString();
    if (numero.isEmpty() || numero == u"0" || !RegistroAlterado(&d)) return;
    db::Query q(DataBaseName());
    const bool porEmpresa = descentralizada();
    q.sql().setText(QString::fromUtf8(kSqlTabela) +
                    (porEmpresa ? QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA ") : QString()));
    q.paramByName(QStringLiteral("NUMERO_TABELA")).setValue(d.fieldByName("NUMERO_TABELA").value());
    // When tables belong to companies the number alone does not identify one, so the company of
    // the row is added to the search.
    if (porEmpresa) q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(d.fieldByName("CODIGO_EMPRESA").value());
    q.open();
    if (q.isEmpty()) recusa(DBEdit5, QStringLiteral("Tabela de preço não cadastrada!"), ui::mtWarning);
    d.fieldByName("SEQUENCIAL_TABELA_PRECO").setValue(q.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
    d.fieldByName("TABELA_PRECO").setValue(q.fieldByName("DESCRICAO").value());
    // A table of type UN has one price whatever the condition, so the condition fields are emptied
    // and locked; other types open them again.
    AtivaCondicaoPagamento(q.fieldByName("TIPO_PRECO").asString() != u"UN");
    ExibeQuantidadePrevista(q.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger() == 1);
}

// Looks up the key and description of the typed condition and then tests whether the customer and
// the table allow it. Code 0 skips the lookup but not the test.
void TF_LiberacaoPrecoDetalhe::DBEdit6Exit() {
    db::Query& d = linha();
    db::Field& codigo = d.fieldByName("CODIGO_CONDICAO_PAGAMENTO");
    if (codigo.asString().isEmpty()) {
        // An emptied edit may leave an empty text in the field; it is stored as null, and no check
        // follows.
        if (editando(d)) codigo.setValue(QVariant());
        return;
    }
    if (codigo.asString() != u"0" && RegistroAlterado(&d)) {
        d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"),
                                 QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                 QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo.value()));
        d.fieldByName("CONDICAO_PAGAMENTO")
            .setValue(BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo.value()));
    }
    // Runs whenever the field is left with a code in it, not only after the code was changed. A
    // condition that fitted the previous customer or table is caught this way after one of them
    // was replaced.
    if (!CondicaoPermitidaNaTabela(d.fieldByName("CODIGO_CLIENTE").value(),
                                   d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value(),
                                   d.fieldByName("SEQUENCIAL_TABELA_PRECO").value(), DataBaseName())) {
        // The three fields are cleared before the refusal because recusa throws. The row then
        // holds no trace of the condition that was turned down.
        if (editando(d))
            for (const char* campo : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"})
                d.fieldByName(campo).setValue(QVariant());
        recusa(DBEdit6,
               QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
               ui::mtWarning);
    }
}

// Finds the product's key and description, then looks up the table price again and refreshes the
// agreement box. An empty code skips only the product lookup.
void TF_LiberacaoPrecoDetalhe::DBEdit2Exit() {
    db::Query& d = linha();
    if (!d.fieldByName("CODIGO_PRODUTO").asString().isEmpty()) {
        const QVariant codigo = d.fieldByName("CODIGO_PRODUTO").value();
        const QVariant produto = BuscaValor(QStringLiteral("ZELTA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                            QStringLiteral("CODIGO_PRODUTO"), QString(), codigo);
        // Stored before the test, so an unknown code replaces the previous product's key with
        // null. The guard keeps a row that is only being viewed from being written, yet an unknown
        // product is still reported.
        if (editando(d)) d.fieldByName("SEQUENCIAL_PRODUTO").setValue(produto);
        if (produto.isNull()) recusa(DBEdit2, QStringLiteral("Produto não cadastrado!"), ui::mtWarning);
        if (editando(d))
            d.fieldByName("PRODUTO").setValue(BuscaValor(QStringLiteral("ZELTA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                                         QStringLiteral("CODIGO_PRODUTO"), QString(), codigo));
    }
    // Has to run before the value is shown below, because it writes the PRECO_ANTERIOR that
    // ExibeValorTabela starts from.
    ZozazoDBDateTimeEdit1Exit();
    // Without an agreement loaded the table value shows unchanged.
    const bool acordo = qryAcordoComercial.active() && !qryAcordoComercial.isEmpty();
    ExibeValorTabela(acordo ? qryAcordoComercial.fieldByName("DESCONTO_ACRESCIDO").asInteger() : 0,
                     acordo ? dec(qryAcordoComercial, "DESCONTO_FIXO") : core::Decimal(), dec(d, "PRECO_ANTERIOR"));
}

// The common price lookup, also called when the product or the quantity is left. It takes table,
// product, condition and quantity; the date itself plays no part in it. Only a new release is
// priced: a saved one keeps the price it was granted against.
void TF_LiberacaoPrecoDetalhe::ZozazoDBDateTimeEdit1Exit() {
    db::Query& d = linha();
    if (d.state() != db::State::Insert) return;
    // Receive the results of the lookup. While the quantity panel is hidden the lookup is made
    // with quantity 0 and not with the field's value. If the table has no matching row the method
    // returns and the prices in the row stay as they were.
    core::Decimal preco, custo;
    QVariant vendaLiberada;
    if (!PrecoTabelaLiberacao(d.fieldByName("SEQUENCIAL_TABELA_PRECO").value(),
                              d.fieldByName("SEQUENCIAL_PRODUTO").value(),
                              d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value(),
                              Panel2->isHidden() ? QVariant(0) : d.fieldByName("PESO_MINIMO_LIBERACAO").value(), preco,
                              custo, DataBaseName(), &vendaLiberada))
        return;
    d.fieldByName("PRECO_ANTERIOR").setValue(preco.toVariant());
    d.fieldByName("PRECO_CUSTO_ANTERIOR").setValue(custo.toVariant());
    d.fieldByName("VENDA_LIBERADA").setValue(vendaLiberada);
}

// The quantity is one of the keys of the table price, so a change of it calls for a new lookup.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit() { ZozazoDBDateTimeEdit1Exit(); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit() {
    const db::Query& d = linha();
    // Passing over the price before typing it is no discount yet; the save
    // refuses a release without one.
    if (d.fieldByName("PRECO_LIBERADO").isNull()) return;
    // Compares the table price with the released price under the rights of the current user. A
    // refusal here is only a warning: nothing is thrown and the typed price stays, so the user can
    // go on. The check that stops a release is the one made when it is saved.
    const AutorizacaoLiberacaoPreco a =
        AutorizaLiberacaoPrecoDoUsuario(dec(d, "PRECO_ANTERIOR"), dec(d, "PRECO_LIBERADO"), DataBaseName());
    if (a.resultado == AutorizacaoLiberacaoPreco::Recusada)
        ui::Dialogs::messageDlg(a.mensagem, ui::mtWarning, ui::mbOK);
}

// Ties a value field to the check box that enables it. Ticked, the field can be edited; unticked,
// it is locked, turned grey and set to 0, so a commission of 3.5 does not survive the removal of
// its tick. foca is true for a click by the user and false when the form is being shown.
void TF_LiberacaoPrecoDetalhe::aplicaSubstituicao(ui::DBCheckBox* chave, ui::DBEdit* campo, const char* coluna,
                                                  bool foca) {
    if (!Ativo) return;
    if (chave->isChecked()) {
        campo->setDataReadOnly(false);
        ui::applyLook(campo, ui::Look::Editable);
        if (foca) campo->setFocus();
        return;
    }
    campo->setDataReadOnly(true);
    ui::applyLook(campo, ui::Look::Disabled);
    // Null and 0 are the same override: writing it again would only mark a
    // release just opened as changed.
    db::Field& f = linha().fieldByName(coluna);
    // The row is written only while it is being inserted or changed. In a row that is merely
    // viewed the field is locked, but its value stays.
    if (editando(linha()) && !core::Decimal::fromVariant(f.value()).isZero()) f.setAsInteger(0);
}

void TF_LiberacaoPrecoDetalhe::ZozazoDBCheckBox1Click() { aplicaSubstituicao(ZozazoDBCheckBox1, DBEdit7, "COMISSAO", true); }

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click() {
    aplicaSubstituicao(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO", true);
}

// Switching off empties code, description and key together, so no condition of an earlier table is
// saved with a table that takes none. Switching on only opens the field and its button and leaves
// the values alone.
void TF_LiberacaoPrecoDetalhe::AtivaCondicaoPagamento(bool Ativa) {
    db::Query& d = linha();
    if (!Ativa) {
        // Fields can only be written in edit or insert state, so a row being viewed is put into
        // edit first.
        if (!editando(d)) d.edit();
        for (const char* campo : {"CODIGO_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            d.fieldByName(campo).setValue(QVariant());
    }
    DBEdit6->setDataReadOnly(!Ativa);
    ui::applyLook(DBEdit6, Ativa ? ui::Look::Editable : ui::Look::ReadOnly);
    SpeedButton4->setEnabled(Ativa);
    CondicaoAtiva = Ativa;
}

// Shows or hides the quantity and keeps the row in step with it. The panel is always switched,
// while the fields are written only during editing and only when they differ, so opening a saved
// release does not mark it as changed.
void TF_LiberacaoPrecoDetalhe::ExibeQuantidadePrevista(bool Exibe) {
    Panel2->setVisible(Exibe);
    db::Query& d = linha();
    if (!editando(d)) return;
    // A quantity typed for an earlier table is removed when the new table asks for none; otherwise
    // it would be saved without being seen.
    if (!Exibe && !core::Decimal::fromVariant(d.fieldByName("PESO_MINIMO_LIBERACAO").value()).isZero())
        d.fieldByName("PESO_MINIMO_LIBERACAO").setValue(QVariant());
    if (d.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger() != (Exibe ? 1 : 0))
        d.fieldByName("VARIACAO_UNIDADE_VENDIDA").setAsInteger(Exibe ? 1 : 0);
}

// Closes the query and hides the box first. Without an agent or a customer the method ends there,
// with the query inactive; without an agreement it ends with the query open but empty. DBEdit2Exit
// tests both cases before reading from it.
void TF_LiberacaoPrecoDetalhe::CarregaAcordoComercial(const QVariant& Representante, const QVariant& Cliente,
                                                      const QVariant& Empresa) {
    qryAcordoComercial.close();
    gbAcordoComercial->hide();
    if (Representante.toDouble() == 0 || Cliente.toDouble() == 0) return;
    qryAcordoComercial.paramByName(QStringLiteral("p_codigo_cliente")).setValue(Cliente);
    qryAcordoComercial.paramByName(QStringLiteral("p_codigo_representante")).setValue(Representante);
    qryAcordoComercial.paramByName(QStringLiteral("p_codigo_empresa")).setValue(Empresa);
    qryAcordoComercial.open();
    gbAcordoComercial->setVisible(!qryAcordoComercial.isEmpty());
    if (qryAcordoComercial.isEmpty()) return;
    // Only the first row is read. The query sorts the customer's own agreement before that of the
    // head office, so the latter counts only when the customer has none.
    const core::Decimal fixo = dec(qryAcordoComercial, "DESCONTO_FIXO");
    const int acrescido = qryAcordoComercial.fieldByName("DESCONTO_ACRESCIDO").asInteger();
    dblblDescontoFixo->setText(ui::valueText(ui::ValueKind::Money, fixo));
    chkDescontoAcrescido->setChecked(acrescido == 1);
    ExibeValorTabela(acrescido, fixo, dec(linha(), "PRECO_ANTERIOR"));
}

// Shows the table price, less the fixed discount when Acrescido is 1. A price of 50.00 with 3 %
// gives 50.00 - 150.00 / 100 = 48.50; with Acrescido 0 it shows 50.00. Only the label changes,
// never the release.
void TF_LiberacaoPrecoDetalhe::ExibeValorTabela(int Acrescido, const core::Decimal& DescontoFixo,
                                                const core::Decimal& Preco) {
    // The rounding is applied once, to the final value: 19.99 with 5 % gives 19.99 - 0.9995 =
    // 18.9905, shown from 18.99. Without the discount the price is passed on unrounded.
    const core::Decimal valor =
        Acrescido == 1 ? Arredonda(2, Preco - (Preco * DescontoFixo).divided(core::Decimal(100), 10)) : Preco;
    lblVlrValorTabela->setText(ui::valueText(ui::ValueKind::UnitPrice, valor));
}

// The path shared by the five search buttons: open the search, store the chosen code in `destino`
// and run the field's exit handler `saida`. resultado is the position, counted from 1, of the
// column to give back. If there is no search window nothing happens.
void TF_LiberacaoPrecoDetalhe::pesquisa(QWidget* campo, const QString& sql,
                                        const QList<std::pair<QString, QVariant>>& binds, int resultado, int coluna,
                                        int operador, const char* destino,
                                        void (TF_LiberacaoPrecoDetalhe::*saida)()) {
    if (!F_PesquisaGlobal5) return;
    campo->setFocus();
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, binds, resultado, coluna, operador, pgWordSearch, QString());
    // Closing the search without a choice gives null; the row is then neither changed nor put into
    // edit.
    if (escolha.isNull()) return;
    db::Query& d = linha();
    if (!editando(d)) d.edit();
    // Only the visible code is stored here. The exit handler called next derives the key and the
    // description, just as if the code had been typed.
    d.fieldByName(destino).setValue(escolha);
    (this->*saida)();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click() {
    pesquisa(DBEdit3, QString::fromUtf8(kSqlPesquisaRepresentantes), {}, 1, 2, 3, "CODIGO_ENTIDADE_REPRESENTANTE",
             &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click() {
    // The agent's key is passed and not the typed entity code, so DBEdit3Exit must have resolved
    // the agent before this list can show customers.
    pesquisa(DBEdit1, QString::fromUtf8(kSqlPesquisaClientes),
             {{QStringLiteral("CODIGO_REPRESENTANTE"), linha().fieldByName("CODIGO_REPRESENTANTE").value()}}, 1, 2, 3,
             "CODIGO_ENTIDADE_CLIENTE", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click() {
    QList<std::pair<QString, QVariant>> binds{
        {QStringLiteral("CODIGO_REPRESENTANTE"), linha().fieldByName("CODIGO_REPRESENTANTE").value()}};
    QString sql = QString::fromUtf8(kSqlPesquisaTabelas);
    // The condition and its parameter are added together; one without the other would leave the
    // query and its parameters out of step.
    if (descentralizada()) {
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        binds.append({QStringLiteral("CODIGO_EMPRESA"), empresaDaLista()});
    }
    pesquisa(DBEdit5, sql, binds, 1, 1, 3, "NUMERO_TABELA", &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click() {
    const db::Query& d = linha();
    // The description is selected first and the code second, so the result column is 2 here, while
    // the other searches give back column 1. DISTINCT keeps a condition that is permitted in more
    // than one way from being listed twice.
    pesquisa(DBEdit6,
             SqlCondicoesPermitidas(QStringLiteral("DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO "
                                                   "\"Código\"")),
             {{QStringLiteral("CODIGO_CLIENTE"), d.fieldByName("CODIGO_CLIENTE").value()},
              {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), d.fieldByName("SEQUENCIAL_TABELA_PRECO").value()}},
             2, 1, 3, "CODIGO_CONDICAO_PAGAMENTO", &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click() {
    // Searches within the table of the current row. After a choice DBEdit2Exit also looks up the
    // product's table price, so a new release shows its previous price at once.
    pesquisa(DBEdit2, QString::fromUtf8(kSqlPesquisaProdutos),
             {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), linha().fieldByName("SEQUENCIAL_TABELA_PRECO").value()}}, 1,
             2, 1, "CODIGO_PRODUTO", &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

} // namespace zelta
