// The item's import declaration on the "Importação" tab: the declaration
// (number, drawback act, dates, the clearance state and place, the foreign
// exporter), the import values, and the declaration's additions with their
// manufacturers and discounts, each edited in the addition dialog.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_NotaEntradaDetalheItemAdicao.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

using namespace item_antigo;

namespace {

// Leaves out 'EX', as the lookup in DBEdit66Exit also does, so a state picked from the list and a
// state typed by hand follow the same rule. A change to the filter belongs in both statements.
const char* const kSqlEstadosDesembaraco =
    "SELECT /*PRG #1757*/ UF \"UF\", NOME \"Descrição\" FROM ZELTA_MAT.ESTADO WHERE UF <> 'EX' ORDER BY UF";
// The same SITUACAO = 'A' test stands in FornecedorAtivo, which looks the picked code up again. If
// this list were wider, a supplier could be picked and then have its name and entity cleared.
const char* const kSqlFornecedoresAtivos =
    "SELECT /*PRG #1754*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CGC\", NOME_FANTASIA "
    "\"Fantasia\" FROM ZELTA_MAT.FORNECEDOR WHERE SITUACAO = 'A' ORDER BY RAZAO_SOCIAL";

ui::DBDateEdit* dataDe(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBDateEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
}

// Serves the columns the user does not type: the state's description and the exporter's name,
// which the exit handlers write into the item row.
ui::DBText* textoDe(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), pai);
    t->setDataSource(fonte);
    t->setDataField(QString::fromLatin1(campo));
    return t;
}

} // namespace

// Places cxDBRadioGroup2, so that group must exist before the call. LigaImportacao binds the edits
// and buttons created here and therefore has to run afterwards.
void TF_Nota_Entrada_Detalhe_Item::MontaDeclaracaoImportacao(QVBoxLayout* importacao, QWidget* pagina) {
    auto* declaracao = new QGroupBox(QStringLiteral("Declaração de Importação"), pagina);
    declaracao->setObjectName(QStringLiteral("gbDeclaracaoImportacao"));
    auto* g = new QGridLayout(declaracao);
    g->addWidget(cxDBRadioGroup2, 0, 0, 1, 4);
    DBEdit61 = editDe(declaracao, "DBEdit61", &DS_Item, "NUMERO_DI");
    DBEdit62 = editDe(declaracao, "DBEdit62", &DS_Item, "NUMERO_ACDRAW");
    DBDateRegistroDI = dataDe(declaracao, "DBDateRegistroDI", &DS_Item, "DATA_REGISTRO_DI");
    // The clearance state, by the column the item query keeps it in.
    DBEdit66 = editDe(declaracao, "DBEdit66", &DS_Item, "UF_DESEMBARACO");
    B_UF_Desembaracao = new ui::SpeedButton(QStringLiteral("B_UF_Desembaracao"), QStringLiteral("..."), declaracao);
    DBTxtUFDesembaraco = textoDe(declaracao, "DBTxtUFDesembaraco", &DS_Item, "UF_DESEMBARACO_DESCRICAO");
    DBEdit67 = editDe(declaracao, "DBEdit67", &DS_Item, "LOCAL_DESEMBARACO");
    DBDateDesembaraco = dataDe(declaracao, "DBDateDesembaraco", &DS_Item, "DATA_DESEMBARACO");
    // The exporter is typed by its supplier code; the item keeps the code and the supplier's entity.
    DBEdtExportador = editDe(declaracao, "DBEdtExportador", &DS_Item, "ID_FORNECEDOR_EXPORTADOR");
    B_exportador = new ui::SpeedButton(QStringLiteral("B_exportador"), QStringLiteral("..."), declaracao);
    DBTxtExportador = textoDe(declaracao, "DBTxtExportador", &DS_Item, "RAZAO_FORNECEDOR_EXPORTADOR");
    // The table copies the control pointers, so it has to come after every control it names has
    // been created. A null button or text leaves that cell of the grid empty.
    const struct {
        const char* rotulo;
        QWidget* campo;
        QWidget* botao;
        QWidget* texto;
    } linhas[] = {
        {"Número DI", DBEdit61, nullptr, nullptr},
        {"Ato Concessório Drawback", DBEdit62, nullptr, nullptr},
        {"Data Registro DI", DBDateRegistroDI, nullptr, nullptr},
        {"UF Desembaraço", DBEdit66, B_UF_Desembaracao, DBTxtUFDesembaraco},
        {"Local Desembaraço", DBEdit67, nullptr, nullptr},
        {"Data Desembaraço", DBDateDesembaraco, nullptr, nullptr},
        {"Exportador", DBEdtExportador, B_exportador, DBTxtExportador},
    };
    // Row 0 belongs to the radio group, so the fields start at row 1. "UF Desembaraço", the fourth
    // entry, lands on row 4 with its label, edit, button and description in columns 0 to 3.
    int linha = 1;
    for (const auto& l : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(l.rotulo), declaracao), linha, 0);
        g->addWidget(l.campo, linha, 1);
        if (l.botao) g->addWidget(l.botao, linha, 2);
        if (l.texto) g->addWidget(l.texto, linha, 3);
        ++linha;
    }
    // Spare width goes to the description column, so long state and supplier names get the room
    // rather than the code edits.
    g->setColumnStretch(3, 1);
    importacao->addWidget(declaracao);

    auto* valores = new QGroupBox(QStringLiteral("Valores"), pagina);
    valores->setObjectName(QStringLiteral("gbValoresImportacao"));
    auto* v = new QGridLayout(valores);
    // No member keeps these four edits, since no handler here touches them; the data source and
    // the column name are all they need.
    const struct {
        const char* rotulo;
        const char* nome;
        const char* campo;
    } campos[] = {{"Base Cálculo Imposto", "DBEdit63", "BASE_CALCULO_IMPORTACAO"},
                  {"Despesas Aduaneiras", "DBEdit64", "DESPESAS_ADUANEIRAS"},
                  {"Valor Imposto Importação", "DBEdit65", "VALOR_IMPOSTO_IMPORTACAO"},
                  {"Valor IOF", "DBEditIOF", "IOF"}};
    int i = 0;
    for (const auto& c : campos) {
        // Two label and edit pairs share a row. For "Valor IOF" i is 3, which gives row 1, label
        // in column 2 and edit in column 3; for i = 2 the pair sits in columns 0 and 1 of the same
        // row.
        v->addWidget(new QLabel(QString::fromUtf8(c.rotulo), valores), i / 2, (i % 2) * 2);
        v->addWidget(editDe(valores, c.nome, &DS_Item, c.campo), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    importacao->addWidget(valores);
}

// Binds through the member pointers, so the declaration's controls and the additions' buttons,
// menu entries and grid must all exist by now.
void TF_Nota_Entrada_Detalhe_Item::LigaImportacao() {
    ui::bindClick(B_UF_Desembaracao, this, &TF_Nota_Entrada_Detalhe_Item::B_UF_DesembaracaoClick);
    ui::bindExit(DBEdit66, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit66Exit);
    ui::bindClick(B_exportador, this, &TF_Nota_Entrada_Detalhe_Item::B_exportadorClick);
    ui::bindExit(DBEdtExportador, this, &TF_Nota_Entrada_Detalhe_Item::DBEdtExportadorExit);
    for (const auto& par : {std::pair<ui::DBEdit*, ui::SpeedButton*>{DBEdit66, B_UF_Desembaracao},
                            {DBEdtExportador, B_exportador}}) {
        // The handler outlives the loop and its temporary list, so it captures this copy of the
        // pointer and not a reference to the pair.
        ui::SpeedButton* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            // F3 goes through the button, so the key runs the same search as the mouse and does
            // nothing while the button is disabled.
            if (tecla == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
    // The additions: the dialog edits the current row; each entry of the menu clicks its button.
    ui::bindClick(b_adiciona_adicao, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton12Click);
    ui::bindClick(b_modifica_adicao, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton13Click);
    ui::bindClick(b_exclui_adicao, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton14Click);
    for (const auto& par : {std::pair<ui::MenuItem*, ui::SpeedButton*>{Adiciona4, b_adiciona_adicao},
                            {Modifica4, b_modifica_adicao},
                            {Exclui4, b_exclui_adicao}}) {
        ui::SpeedButton* botao = par.second;
        ui::bindMenuClick(par.first, this, [botao](QObject*) {
            // The menu entries hold no rule of their own: enabling or disabling a button also
            // decides whether its entry does something.
            if (botao->isEnabled()) botao->click();
        });
    }
    DBGridAdicao->onDblClick = [this](QObject*) {
        if (b_modifica_adicao->isEnabled()) b_modifica_adicao->click();
    };
    // The check hangs on the dataset and not on the dialog, so a post of Q_Adicao passes through
    // it whichever handler started it.
    Q_Adicao.beforePost = [this](db::DataSet&) { Q_AdicaoBeforePost(); };
    Q_Adicao.afterOpen = [this](db::DataSet&) {
        // Runs at each opening; a result without the DESCONTO column is simply skipped.
        if (db::Field* f = Q_Adicao.findField(QStringLiteral("DESCONTO"))) ui::setValueKind(*f, ui::ValueKind::Money);
    };
}

void TF_Nota_Entrada_Detalhe_Item::B_UF_DesembaracaoClick(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant uf = pesquisa().Open(QString::fromUtf8(kSqlEstadosDesembaraco), 1, 2, 1, pgWordSearch);
    // With nothing picked, or with the item not being edited, the state already in the row stays
    // as it was.
    if (uf.isNull() || !emEdicao(it)) return;
    it.fieldByName("UF_DESEMBARACO").setValue(uf);
    // Setting the field from code does not make the edit lose focus, so the exit handler is called
    // by hand to fetch the description.
    DBEdit66Exit(B_UF_Desembaracao);
}

// Reads the state from the item row and not from the edit, which lets the search button share it.
// Outside an edit it leaves the row alone.
void TF_Nota_Entrada_Detalhe_Item::DBEdit66Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QVariant uf = it.fieldByName("UF_DESEMBARACO").value();
    // A state left blank must not keep the description of the previous one, and it needs no query.
    if (uf.isNull() || uf.toString().trimmed().isEmpty()) {
        it.fieldByName("UF_DESEMBARACO_DESCRICAO").setAsString(QString());
        return;
    }
    // The code is trimmed and put in capitals for the lookup alone: " sp" finds SP, while the
    // field keeps what was typed. An unknown code or 'EX' matches no row, so the description
    // becomes null and the code stays.
    it.fieldByName("UF_DESEMBARACO_DESCRICAO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NOME FROM ZELTA_MAT.ESTADO "
                                                   "WHERE UF = :UF AND UF <> 'EX'"),
                                    {{QStringLiteral("UF"), uf.toString().trimmed().toUpper()}}, QVariant(), DataBaseName()));
}

void TF_Nota_Entrada_Detalhe_Item::B_exportadorClick(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant codigo = pesquisa().Open(QString::fromUtf8(kSqlFornecedoresAtivos), 1, 1, 1, pgWordSearch);
    if (codigo.isNull() || !emEdicao(it)) return;
    it.fieldByName("ID_FORNECEDOR_EXPORTADOR").setValue(codigo);
    // The pick stores just the code; the exit handler then fills in the supplier's name and
    // entity, as it does for a typed code.
    DBEdtExportadorExit(B_exportador);
}

// Gives code, name and entity in that order, or an empty list when there is no such active
// supplier. Callers read by position, so the order is part of the contract and they must test for
// the empty list first.
QVariantList TF_Nota_Entrada_Detalhe_Item::FornecedorAtivo(const QString& codigo) const {
    bool numero = false;
    const qlonglong c = codigo.trimmed().toLongLong(&numero);
    // Text that is not a whole number, such as "12A" or an empty string, ends here without a
    // query, so the parameter bound below is a number.
    if (!numero) return {};
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR "
                          "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND SITUACAO = 'A'"),
           {{QStringLiteral("CODIGO_FORNECEDOR"), c}});
    if (q.isEmpty()) return {};
    return {q.fieldByName("CODIGO_FORNECEDOR").value(), q.fieldByName("RAZAO_SOCIAL").value(),
            q.fieldByName("ID_ENTIDADE").value()};
}

// Name and entity are written together, so the row never pairs one supplier's name with another's
// entity. An empty code fails the number conversion in FornecedorAtivo and clears both as well.
void TF_Nota_Entrada_Detalhe_Item::DBEdtExportadorExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    // An unknown or inactive supplier clears the name and entity; the code typed stays.
    const QVariantList f = FornecedorAtivo(it.fieldByName("ID_FORNECEDOR_EXPORTADOR").asString());
    it.fieldByName("RAZAO_FORNECEDOR_EXPORTADOR").setValue(f.isEmpty() ? QVariant() : f.at(1));
    it.fieldByName("ID_ENTIDADE_EXPORTADOR").setValue(f.isEmpty() ? QVariant() : f.at(2));
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton12Click(QObject*) {
    // The addition hangs on the stored item.
    db::Query& it = detalhe_->Q_Item_Entrada;
    // Storing ends with the item put back into edit, so the user can go on typing in it after the
    // dialog closes. If Grava throws, neither the edit nor the dialog follows.
    if (emEdicao(it)) {
        Grava();
        it.edit();
    }
    // Tested after the save and not before it, so the state the button has at that point decides
    // whether the dialog opens.
    if (!b_adiciona_adicao->isEnabled()) return;
    dialogoAdicao_->NovoRegistro(Q_Adicao);
    // The first addition or the loss of the last one changes which buttons make sense, so they are
    // refreshed after each dialog call.
    AtualizaBotoesAdicao();
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton13Click(QObject*) {
    // Without a current row there is nothing to edit. Unlike the add handler, this one does not
    // store the item first, because an existing addition already hangs on a stored item.
    if (!Q_Adicao.active() || Q_Adicao.isEmpty()) return;
    dialogoAdicao_->AlteraRegistro(Q_Adicao);
    AtualizaBotoesAdicao();
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton14Click(QObject*) {
    if (!Q_Adicao.active() || Q_Adicao.isEmpty()) return;
    dialogoAdicao_->ExcluiRegistro(Q_Adicao, true, 0);
    AtualizaBotoesAdicao();
}

// The checks run from the cheapest to the query: number present, number in range, number not
// repeated, manufacturer present. The first one that fails ends the post, so a later check can
// rely on the earlier ones.
void TF_Nota_Entrada_Detalhe_Item::Q_AdicaoBeforePost() {
    // Does not return: it ends in abort, which throws, and that is why the calls below have no
    // return after them. The message comes first, then the focus goes to the field at fault if the
    // dialog is on screen.
    const auto recusa = [this](const QString& texto, QWidget* campo) {
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
        if (dialogoAdicao_ && dialogoAdicao_->isVisible()) {
            dialogoAdicao_->activateWindow();
            if (campo && campo->isEnabled()) campo->setFocus();
        }
        zelta::abort();
    };
    const db::Field& numero = Q_Adicao.fieldByName("NUMERO_ADICAO");
    if (numero.isNull() || numero.asString().trimmed().isEmpty())
        recusa(QStringLiteral("O campo número adição deve ser informado!"), dialogoAdicao_->edtNumeroAdicao);
    // The number of the addition as the declaration prints it, once per item.
    const core::Decimal n = numero.asDecimal();
    // The comparison with the truncated value refuses fractions: 12.5 truncates to 12 and differs,
    // while 12 passes. 0 and 10000 fall outside the range.
    if (n < 1 || n > 9999 || n != n.truncated(0))
        recusa(QStringLiteral("Informe o número da adição (de 1 a 9999)!"), dialogoAdicao_->edtNumeroAdicao);
    // Counts other additions of the item with this number, leaving out the row being posted. A new
    // row may have no id yet; in SQL a comparison with null is never true, so without the NVL the
    // count would be 0 and a repeated number would pass.
    const int repetidas =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO "
                                         "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NUMERO_ADICAO = :NUMERO "
                                         "AND ID_ITEM_ENTRADA_ADICAO <> NVL(:ID, -1)"),
                          {{QStringLiteral("ITEM"), Q_Adicao.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value()},
                           {QStringLiteral("NUMERO"), numero.value()},
                           {QStringLiteral("ID"), Q_Adicao.fieldByName("ID_ITEM_ENTRADA_ADICAO").value()}},
                          0, DataBaseName())
            .toInt();
    if (repetidas > 0) recusa(QStringLiteral("Esta adição já foi informada para o item!"), dialogoAdicao_->edtNumeroAdicao);
    const db::Field& fabricante = Q_Adicao.fieldByName("CODIGO_FABRICANTE");
    // Checks just that a manufacturer was given; whether the code exists is not looked up at this
    // point.
    if (fabricante.isNull() || fabricante.asString().trimmed().isEmpty())
        recusa(QStringLiteral("Código do Fabricante inválido ou não informado!"), dialogoAdicao_->edtCodigoFabricante);
}

} // namespace zelta
