// The item's import page: the import declaration (DI), the state and place
// of clearance, the exporter, the import values, and the declaration's
// additions edited through the addition dialog.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/item/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QRadioButton>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

// CODIGO_FABRICANTE holds the manufacturer's entity, not its supplier code, hence the join on
// ID_ENTIDADE. The outer join keeps an addition whose manufacturer has no supplier record. The key
// as second sort column gives additions with the same number a steady order.
const char* const kSqlAdicoes =
    "SELECT /*PRG #1757*/ A.ID_ITEM_ENTRADA_ADICAO, A.SEQUENCIAL_ITEM_ENTRADA, A.NUMERO_ADICAO, A.CODIGO_FABRICANTE, "
    "A.DESCONTO, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR "
    "FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO A, ZELTA_MAT.FORNECEDOR F "
    "WHERE F.ID_ENTIDADE (+) = A.CODIGO_FABRICANTE AND A.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA "
    "ORDER BY A.NUMERO_ADICAO, A.ID_ITEM_ENTRADA_ADICAO";
const char* const kSqlAdicaoInsert =
    "INSERT /*PRG #1757*/ INTO ZELTA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, "
    "NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO) VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, "
    ":NUMERO_ADICAO, :CODIGO_FABRICANTE, :DESCONTO)";
// An addition another clerk changed since it was read is not overwritten.
const char* const kSqlAdicaoModify =
    "UPDATE /*PRG #1757*/ ZELTA_MAT.ITEM_ENTRADA_ADICAO SET ID_ITEM_ENTRADA_ADICAO = :ID_ITEM_ENTRADA_ADICAO, "
    "SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO = :NUMERO_ADICAO, "
    "CODIGO_FABRICANTE = :CODIGO_FABRICANTE, DESCONTO = :DESCONTO "
    "WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO AND NVL(NUMERO_ADICAO, -1) = NVL(:OLD_NUMERO_ADICAO, -1) "
    "AND NVL(CODIGO_FABRICANTE, -1) = NVL(:OLD_CODIGO_FABRICANTE, -1) AND NVL(DESCONTO, -1) = NVL(:OLD_DESCONTO, -1)";
// Matches by key alone, so unlike the update it also removes an addition that was changed since it
// was read.
const char* const kSqlAdicaoDelete =
    "DELETE /*PRG #1757*/ FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO";

// EX is left out here and in edtUFDesembaracoExit; the two must agree, or a state could be picked
// whose description is then not found.
const char* const kSqlEstados = " SELECT UF \"UF\", Nome \"Descrição\"    FROM zelta_mat.estado  WHERE UF <> 'EX'  ORDER BY UF ";
// Only active suppliers, the same condition edtExportadorExit applies to a typed code.
const char* const kSqlFornecedoresAtivos =
    "SELECT /*PRG #1754*/ codigo_fornecedor \"Código\", razao_social \"Razão Social\", cgc \"CGC\", nome_fantasia "
    "\"Fantasia\"   FROM ZELTA_MAT.Fornecedor  WHERE SITUACAO = 'A'  ORDER BY razao_social ";

ui::DBDateEdit* novaData(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* d = new ui::DBDateEdit(QString::fromLatin1(nome), pai);
    d->setDataSource(fonte);
    d->setDataField(QString::fromLatin1(campo));
    d->setFixedWidth(100);
    return d;
}

} // namespace

// Defaulted here, where the addition dialog's class is complete: the pointer F_Adicao owns the
// dialog and needs the full type to delete it.
Item::~TF_Nota_Entrada_Detalhe_Item_Novo() = default;

// Builds both inner pages and fills the form's control pointers. It must run before
// LigaEventosImportacao, which uses those pointers unchecked, and after detalhe_ and TS_Importacao
// are set.
void Item::CriaPaginaImportacao() {
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    auto* l = new QVBoxLayout(TS_Importacao);
    pcImportacao = new ui::PageControl(QStringLiteral("pcImportacao"), TS_Importacao);
    tsDeclaracaoImportacao = pcImportacao->addPage(QStringLiteral("tsDeclaracaoImportacao"), QStringLiteral("Declaração de Importação"));
    tsValoresImportacao = pcImportacao->addPage(QStringLiteral("tsValoresImportacao"), QStringLiteral("Valores"));
    l->addWidget(pcImportacao);

    auto* di = new QGridLayout(tsDeclaracaoImportacao);
    auto* valores = new QGridLayout(tsValoresImportacao);
    rgTipoDI = new ui::DBRadioGroup(QStringLiteral("rgTipoDI"), QStringLiteral("Tipo DI"), tsDeclaracaoImportacao);
    // The two lists pair up by position: the first caption stands for the stored "0", the second
    // for "1".
    rgTipoDI->setItems({QStringLiteral("Declaração de Importação"), QStringLiteral("Declaração Simplificada de Importação")},
                       {QStringLiteral("0"), QStringLiteral("1")});
    rgTipoDI->setDataSource(fonte);
    rgTipoDI->setDataField(QStringLiteral("TIPO_DI"));
    di->addWidget(rgTipoDI, 0, 0, 1, 4);
    // The declaration's editors across its page, then the values, one a line.
    // clang-format off
    const ui::FieldRow declaracao[] = {
        {.name = "edtNumeroDI", .field = "NUMERO_DI", .label = "Número DI", .into = edtNumeroDI, .line = 1, .column = 1, .columnSpan = 3},
        {.name = "edtNumeroAcDrawback", .field = "NUMERO_ACDRAW", .label = "Ato Concessório Drawback", .into = edtNumeroAcDrawback, .line = 2, .column = 1, .columnSpan = 3},
        {.name = "edtLocalDesembaraco", .field = "LOCAL_DESEMBARACO", .label = "Local Desembaraço", .into = edtLocalDesembaraco, .line = 5, .column = 1, .columnSpan = 3},
    };
    // clang-format on
    // clang-format off
    const ui::FieldRow valoresImportacao[] = {
        {.name = "edtBaseImportacao", .field = "BASE_CALCULO_IMPORTACAO", .label = "Base Cálculo Importação", .into = edtBaseImportacao, .line = 0, .column = 1},
        {.name = "edtDespesasAduaneiras", .field = "DESPESAS_ADUANEIRAS", .label = "Despesas Aduaneiras", .into = edtDespesasAduaneiras, .line = 1, .column = 1},
        {.name = "edtImpostoImportacao", .field = "VALOR_IMPOSTO_IMPORTACAO", .label = "Valor Imposto Importação", .into = edtImpostoImportacao, .line = 2, .column = 1},
        {.name = "edtIOF", .field = "IOF", .label = "IOF", .into = edtIOF, .line = 3, .column = 1},
    };
    // clang-format on
    ui::placeFields(di, declaracao, fonte, tsDeclaracaoImportacao);
    ui::placeFields(valores, valoresImportacao, fonte, tsValoresImportacao);
    edtDataRegistroDI = novaData(tsDeclaracaoImportacao, "edtDataRegistroDI", fonte, "DATA_REGISTRO_DI");
    di->addWidget(new QLabel(QStringLiteral("Data Registro DI"), tsDeclaracaoImportacao), 3, 0);
    di->addWidget(edtDataRegistroDI, 3, 1);
    // A code, its search and the name beside it.
    const auto codigo = [&](int linha, const char* titulo, ui::DBEdit*& edit, const char* nomeEdit, const char* campo,
                            ui::SpeedButton*& botao, const char* nomeBotao, ui::DBText*& texto, const char* nomeTexto,
                            const char* campoTexto) {
        // edit, botao and texto are references to the form's own pointers, so each call of this
        // helper also fills the members that the event wiring uses later.
        ui::makeField({.name = nomeEdit, .field = campo, .into = edit}, fonte, tsDeclaracaoImportacao);
        edit->setFixedWidth(90);
        botao = new ui::SpeedButton(QString::fromLatin1(nomeBotao), QStringLiteral("..."), tsDeclaracaoImportacao,
                                    QStringLiteral("Pesquisa (F3)"));
        ui::makeField({.name = nomeTexto, .field = campoTexto, .kind = ui::ControlKind::Text, .into = texto}, fonte,
                      tsDeclaracaoImportacao);
        texto->setMinimumWidth(220);
        di->addWidget(new QLabel(QString::fromUtf8(titulo), tsDeclaracaoImportacao), linha, 0);
        di->addWidget(edit, linha, 1);
        di->addWidget(botao, linha, 2);
        di->addWidget(texto, linha, 3);
    };
    codigo(4, "UF Desembaraço", edtUFDesembaraco, "edtUFDesembaraco", "UF_DESEMBARACO", b_uf_desembaraco,
           "b_uf_desembaraco", lblUFDesembaraco, "lblUFDesembaraco", "UF_DESEMBARACO_DESCRICAO");
    edtDataDesembaraco = novaData(tsDeclaracaoImportacao, "edtDataDesembaraco", fonte, "DATA_DESEMBARACO");
    di->addWidget(new QLabel(QStringLiteral("Data Desembaraço"), tsDeclaracaoImportacao), 6, 0);
    di->addWidget(edtDataDesembaraco, 6, 1);
    codigo(7, "Exportador", edtExportador, "edtExportador", "CODIGO_FORNECEDOR_EXPORTADOR", b_exportador, "b_exportador",
           lblExportador, "lblExportador", "RAZAO_FORNECEDOR_EXPORTADOR");

    // The additions beside the declaration.
    auto* adicoes = new QHBoxLayout;
    Q_Adicao.sql().setText(QString::fromUtf8(kSqlAdicoes));
    Upd_Adicao.insertSQL().setText(QString::fromUtf8(kSqlAdicaoInsert));
    Upd_Adicao.modifySQL().setText(QString::fromUtf8(kSqlAdicaoModify));
    Upd_Adicao.deleteSQL().setText(QString::fromUtf8(kSqlAdicaoDelete));
    // Changes to additions are held in the data set and written through the three statements
    // above. The select joins two tables, so the statements name the one table that is written.
    Q_Adicao.setCachedUpdates(true);
    Q_Adicao.setUpdateObject(&Upd_Adicao);
    DBGridAdicao = new ui::DataGrid(QStringLiteral("DBGridAdicao"), tsDeclaracaoImportacao);
    // Rows are changed in the addition dialog, not in the grid's cells.
    DBGridAdicao->setReadOnly(true);
    DBGridAdicao->setDataSource(&DS_Adicao);
    DBGridAdicao->addColumn(QStringLiteral("DBGridAdicaoNUMERO_ADICAO"), QStringLiteral("NUMERO_ADICAO"), QStringLiteral("Número Adição"), 90);
    // Shows the supplier code from the join, since the CODIGO_FABRICANTE of the row is an entity
    // key the clerk would not recognise.
    DBGridAdicao->addColumn(QStringLiteral("DBGridAdicaoCODIGO_FORNECEDOR"), QStringLiteral("CODIGO_FORNECEDOR"),
                            QStringLiteral("Código Fabricante"), 110);
    DBGridAdicao
        ->addColumn(QStringLiteral("DBGridAdicaoDESCONTO"), QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 100)
        ->setValueKind(ui::ValueKind::Money);
    adicoes->addWidget(DBGridAdicao, 1);
    auto* botoes = new QVBoxLayout;
    b_adiciona_adicao = new ui::SpeedButton(QStringLiteral("b_adiciona_adicao"), QStringLiteral("Adiciona"), tsDeclaracaoImportacao);
    b_modifica_adicao = new ui::SpeedButton(QStringLiteral("b_modifica_adicao"), QStringLiteral("Modifica"), tsDeclaracaoImportacao);
    b_exclui_adicao = new ui::SpeedButton(QStringLiteral("b_exclui_adicao"), QStringLiteral("Exclui"), tsDeclaracaoImportacao);
    for (QWidget* b : {b_adiciona_adicao, b_modifica_adicao, b_exclui_adicao}) botoes->addWidget(b);
    botoes->addStretch(1);
    adicoes->addLayout(botoes);
    di->addLayout(adicoes, 0, 4, 8, 1);
    di->setColumnStretch(4, 2);
    valores->setColumnStretch(2, 1);
    valores->setRowStretch(4, 1);
    // The grid's menu acts as the buttons, each only while its button is enabled.
    menuAdicao = new ui::PopupMenu(QStringLiteral("menuAdicao"), this);
    for (ui::SpeedButton* b : {b_adiciona_adicao, b_modifica_adicao, b_exclui_adicao}) {
        ui::MenuItem* m = menuAdicao->addItem(b->objectName() + QStringLiteral("Menu"), b->text());
        // The button is captured by value because the loop variable is gone when the menu is used.
        // Its state is asked at that moment, not when the menu is built, so the menu follows
        // HabilitaImportacao without being told.
        connect(m, &QAction::triggered, this, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    ui::setPopupMenu(DBGridAdicao, menuAdicao);
    // The dialog is given the same data source as the grid, so both work on the same additions.
    F_Adicao = std::make_unique<TF_NotaEntradaDetalheItemAdicao_Novo>(&DS_Adicao);
}

// Needs the controls from CriaPaginaImportacao. F3, the grid's menu and its double click all end
// in a click on a button, so enabling or disabling that button governs every way in.
void Item::LigaEventosImportacao() {
    ui::bindClick(b_uf_desembaraco, this, &Item::b_uf_desembaracoClick);
    ui::bindExit(edtUFDesembaraco, this, &Item::edtUFDesembaracoExit);
    ui::bindClick(b_exportador, this, &Item::b_exportadorClick);
    ui::bindExit(edtExportador, this, &Item::edtExportadorExit);
    for (const auto& par : {std::pair{edtUFDesembaraco, b_uf_desembaraco}, std::pair{edtExportador, b_exportador}}) {
        // Copied out of the pair because the handler outlives the loop and the temporary list it
        // runs over.
        auto* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
    ui::bindClick(b_adiciona_adicao, this, &Item::b_adiciona_adicaoClick);
    ui::bindClick(b_modifica_adicao, this, &Item::b_modifica_adicaoClick);
    ui::bindClick(b_exclui_adicao, this, &Item::b_exclui_adicaoClick);
    // A double click is "Modifica".
    DBGridAdicao->onDblClick = [this](QObject*) {
        if (b_modifica_adicao->isEnabled()) b_modifica_adicao->click();
    };
    // Gives a new addition its key from the sequence and ties it to the current item as soon as it
    // is inserted. The item's own key must exist by then, which is why b_adiciona_adicaoClick
    // stores the item first.
    Q_Adicao.afterInsert = [this](db::DataSet& a) {
        a.fieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))
            .setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA_ADICAO")));
        a.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
    };
    Q_Adicao.beforePost = [this](db::DataSet&) { Q_AdicaoBeforePost(); };
    Q_Adicao.afterOpen = [](db::DataSet& a) {
        ui::setValueKind(a.fieldByName(QStringLiteral("DESCONTO")), ui::ValueKind::Money);
    };
}

// The search for children goes through all levels, so it reaches both inner pages. Text fields
// become read-only instead of disabled, which leaves their content selectable while the item is
// closed. Radio buttons are skipped in the loop because their group is switched as a whole at the
// end.
void Item::HabilitaImportacao(bool aberta) {
    for (QWidget* w : TS_Importacao->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!aberta);
        else if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QRadioButton*>(w)) w->setEnabled(aberta);
    }
    rgTipoDI->setEnabled(aberta);
}

// Closing first makes the query run again with the key of the item now current. The reload after
// each dialog also brings in the manufacturer's code and name, which come from the join and not
// from the addition itself. A null item key matches no row, so the grid is then empty.
void Item::AbreAdicoes() {
    Q_Adicao.close();
    Q_Adicao.open({{QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), valorItem("SEQUENCIAL_ITEM_ENTRADA")}});
}

void Item::b_uf_desembaracoClick(QObject*) {
    if (!b_uf_desembaraco->isEnabled() || !emEdicao() || !F_PesquisaGlobal2) return;
    const QVariant uf = F_PesquisaGlobal2->Open(QString::fromUtf8(kSqlEstados), 1, 2, 1, pgWordSearch);
    // A search left without a choice returns no value, and the state already entered stays.
    if (uf.isNull() || !uf.isValid()) return;
    MainTable->fieldByName(QStringLiteral("UF_DESEMBARACO")).setValue(uf);
    // The exit handler reads the text of the edit, not the field, so the field has to be set
    // before this call for the description to match the new state.
    edtUFDesembaracoExit(b_uf_desembaraco);
}

// Refreshes only the description; the code typed stays as it is. An empty code clears the
// description without a query, and since EX is excluded from the lookup, typing it does not find a
// state.
void Item::edtUFDesembaracoExit(QObject*) {
    if (!emEdicao()) return;
    const QString uf = edtUFDesembaraco->text().trimmed();
    const QVariant nome = uf.isEmpty() ? QVariant()
                                       : BuscaValor(QStringLiteral("ZELTA_MAT.ESTADO"), QStringLiteral("NOME"), QStringLiteral("UF"),
                                                    QStringLiteral("UF <> 'EX'"), uf);
    MainTable->fieldByName(QStringLiteral("UF_DESEMBARACO_DESCRICAO")).setValue(nome);
}

void Item::b_exportadorClick(QObject*) {
    if (!b_exportador->isEnabled() || !emEdicao() || !F_PesquisaGlobal2) return;
    const QVariant codigo = F_PesquisaGlobal2->Open(QString::fromUtf8(kSqlFornecedoresAtivos), 1, 1, 1, pgWordSearch);
    // As with the state, leaving the search without a choice changes nothing.
    if (codigo.isNull() || !codigo.isValid()) return;
    MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR_EXPORTADOR")).setValue(codigo);
    // Picking from the search and typing the code share this one lookup, so the name and the
    // entity are filled the same way in both cases.
    edtExportadorExit(b_exportador);
}

// Turns the supplier code into the company name and the entity key. Both are written on every exit
// while editing, with a value or empty, so the entity of a previous exporter cannot remain beside
// a new code. An inactive supplier counts as not found.
void Item::edtExportadorExit(QObject*) {
    if (!emEdicao()) return;
    bool numero = false;
    const qlonglong codigo = edtExportador->text().trimmed().toLongLong(&numero);
    db::Query q(MainTable->databaseName());
    // An empty text or one such as "12a" fails the conversion, and the query is then never opened.
    // The test of numero must stay first in achou, so that the unopened query is not asked whether
    // it is empty.
    if (numero)
        q.open(QStringLiteral("SELECT /*PRG #1757*/ RAZAO_SOCIAL, ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR "
                              "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND SITUACAO = 'A'"),
               {{QStringLiteral("CODIGO_FORNECEDOR"), codigo}});
    const bool achou = numero && !q.isEmpty();
    MainTable->fieldByName(QStringLiteral("RAZAO_FORNECEDOR_EXPORTADOR"))
        .setValue(achou ? q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).value() : QVariant());
    MainTable->fieldByName(QStringLiteral("ID_ENTIDADE_EXPORTADOR"))
        .setValue(achou ? q.fieldByName(QStringLiteral("ID_ENTIDADE")).value() : QVariant());
}

void Item::b_adiciona_adicaoClick(QObject*) {
    if (!b_adiciona_adicao->isEnabled()) return;
    // The addition hangs on the stored item.
    if (emEdicao()) {
        // Storing ends the edit, so the item is put back into edit for the clerk to carry on. If
        // Grava raises an exception, neither this edit nor the dialog is reached and no addition
        // is begun.
        Grava();
        MainTable->edit();
    }
    // The dialog inserts into this query, which therefore has to be open beforehand.
    if (!Q_Adicao.active()) AbreAdicoes();
    F_Adicao->NovoRegistro(Q_Adicao);
    // Reads the additions again whether or not the dialog stored one, so the grid shows what the
    // database holds.
    AbreAdicoes();
}

void Item::b_modifica_adicaoClick(QObject*) {
    // Without an open query and a current row there is nothing for the dialog to work on; the
    // exclusion below has the same guard.
    if (!b_modifica_adicao->isEnabled() || !Q_Adicao.active() || Q_Adicao.isEmpty()) return;
    F_Adicao->AlteraRegistro(Q_Adicao);
    AbreAdicoes();
}

void Item::b_exclui_adicaoClick(QObject*) {
    if (!b_exclui_adicao->isEnabled() || !Q_Adicao.active() || Q_Adicao.isEmpty()) return;
    F_Adicao->ExcluiRegistro(Q_Adicao, true, 0);
    AbreAdicoes();
}

// Runs before an addition is posted and stops at the first required field that is missing, number
// before manufacturer, so the clerk sees one message at a time. Text made only of blanks counts as
// missing.
void Item::Q_AdicaoBeforePost() {
    const struct {
        const char* campo;
        const char* mensagem;
        // A pointer to member ties each field to its edit in the dialog, so the loop can reach the
        // right control through F_Adicao. A new required field needs just one more line in this
        // table.
        ui::DBEdit* TF_NotaEntradaDetalheItemAdicao_Novo::*edit;
    } exigidos[] = {
        {"NUMERO_ADICAO", "O campo número adição deve ser informado!", &TF_NotaEntradaDetalheItemAdicao_Novo::edtNumeroAdicao},
        {"CODIGO_FABRICANTE", "Código do Fabricante inválido ou não informado!",
         &TF_NotaEntradaDetalheItemAdicao_Novo::edtCodigoFabricante},
    };
    for (const auto& e : exigidos) {
        const db::Field& f = Q_Adicao.fieldByName(QString::fromLatin1(e.campo));
        if (!f.isNull() && !f.asString().trimmed().isEmpty()) continue;
        ui::Dialogs::messageDlg(QString::fromUtf8(e.mensagem), ui::mtWarning, ui::mbOK);
        // The focus moves only when the dialog is on screen; the post is stopped either way.
        if (F_Adicao->isVisible()) {
            F_Adicao->activateWindow();
            ui::DBEdit* campo = F_Adicao.get()->*e.edit;
            if (campo->isEnabled()) campo->setFocus();
        }
        // The message alone would let the post go on. abort leaves the handler, so the incomplete
        // addition is not posted.
        zelta::abort();
    }
}

// Brings the clerk to the control bound to a given field of the item. Nothing happens when the
// import page does not exist or is hidden; a field with no control here still leaves the import
// page in front.
void Item::MostraCampoImportacao(const QString& campo) {
    if (!TS_Importacao || !TS_Importacao->tabVisible()) return;
    PageControl1->setActivePage(TS_Importacao);
    // The exporter is typed by its supplier code; its entity follows.
    const QString editado = campo == u"ID_ENTIDADE_EXPORTADOR" ? QStringLiteral("CODIGO_FORNECEDOR_EXPORTADOR") : campo;
    QWidget* alvo = nullptr;
    for (QWidget* w : TS_Importacao->findChildren<QWidget*>()) {
        auto* controle = dynamic_cast<ui::DataControl*>(w);
        // Comparing the data source as well as the field name keeps out controls bound to the
        // additions, whose columns belong to another query.
        if (controle && controle->dataSource() == &detalhe_->fonteItensEntrada() && controle->dataField() == editado)
            alvo = w;
    }
    if (!alvo) return;
    // The inner page is turned first, because a control on a page not shown is not visible and
    // would fail the test below. IOF leads to the values page, NUMERO_DI to the declaration.
    pcImportacao->setActivePage(tsValoresImportacao->isAncestorOf(alvo) ? tsValoresImportacao : tsDeclaracaoImportacao);
    if (alvo->isVisible() && alvo->isEnabled()) alvo->setFocus();
}

} // namespace zelta
