// The "Distribuição Financeira" page of the payable-title detail window: the
// lines of the title's cost distribution, their totals, the add, change and
// delete buttons with the user's right to use them, the regeneration of an
// incoming-invoice title's lines and the total check before the title is left.
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The outer joins keep lines that have no cost object or no history in the grid. The commitment is
// an inner join, so a line whose CODIGO_EMPENHO finds no match does not appear. NVL2 leaves the
// cost-object caption null when there is no code, where plain concatenation would show an empty
// pair of parentheses. The joined descriptions are for display; the statements in UpdateCusto
// write the table's own columns.
const QString kCustoTituloPagar = QStringLiteral(R"(SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO,
       C.CODIGO_OBJETO_CUSTO, C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,
       NVL2(C.CODIGO_OBJETO_CUSTO, '(' || O.CODIGO_OBJETO_CUSTO || ') ' || O.DESCRICAO, TO_CHAR(NULL)) DESCRICAO_OBJETO_CUSTO,
       '(' || E.CODIGO_EMPENHO || ') ' || E.DESCRICAO DESCRICAO_EMPENHO,
       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO
  FROM ZELTA_FIN.CUSTO_TITULO_PAGAR C, ZELTA_GER.OBJETO_CUSTO O, ZELTA_GER.EMPENHO E, ZELTA_FIS.HISTORICO H
 WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND O.CODIGO_OBJETO_CUSTO (+) = C.CODIGO_OBJETO_CUSTO
   AND E.CODIGO_EMPENHO = C.CODIGO_EMPENHO
   AND H.ID_HISTORICO (+) = C.ID_HISTORICO
 ORDER BY C.CODIGO_OBJETO_CUSTO)");

// Grouping by T.VALOR makes the query return no row, rather than a row of nulls, for a title
// without lines, so readers test isEmpty() and fall back to the title's whole value. T.VALOR is
// the stored value, not the one being typed. For a title of 1000 with lines of 300 and 450 it
// gives 750 distributed and 250 left; the second figure turns negative when the lines exceed the
// title.
const QString kTotalCusto = QStringLiteral(R"(SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR
  FROM ZELTA_FIN.CUSTO_TITULO_PAGAR C, ZELTA_FIN.TITULO_PAGAR T
 WHERE T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR
   AND C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 GROUP BY T.VALOR)");

bool EmEdicao(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

} // namespace

// The flag lives in the list window, and the line handlers branch on it. When it is on, this
// window inserts, edits or deletes the line itself and shows the editor modally; when it is off,
// the editor's NovoRegistro, AlteraRegistro and ExcluiRegistro do the work.
bool TF_Titulo_Pagar_Detalhe::ModoDevolucao() const { return lista_->utiliza_devolucao == 1; }

// Reads the table and not the open row, so that ValorMudou can compare what is stored with what
// the clerk has typed. Each call is a query. GeraCustoTituloPagar takes a null result as "no
// stored value".
QVariant TF_Titulo_Pagar_Detalhe::ValorGravado() const {
    return db::Query::scalar(QStringLiteral("SELECT VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                             {{QStringLiteral("CHAVE"), lista_->Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
}

// Sets up the line query and its events before building the page. The events form the chain of a
// line: insert fills the defaults, scroll refreshes the totals, the check before post belongs to
// the editor, and the step after post may regenerate the lines of an invoice title.
void TF_Titulo_Pagar_Detalhe::MontaDistribuicao() {
    Q_Custo_Titulo_Pagar.sql().setText(kCustoTituloPagar);
    // A null amount is stored as 0. ORIGEM is read by the select but is left out of the insert and
    // the update, so neither statement sets it.
    UpdateCusto.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, "
        "VALOR, OBSERVACAO, ID_HISTORICO) VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, "
        ":CODIGO_EMPENHO, NVL(:VALOR, 0), :OBSERVACAO, :ID_HISTORICO)"));
    UpdateCusto.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, "
        "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR, OBSERVACAO = :OBSERVACAO, "
        "ID_HISTORICO = :ID_HISTORICO WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    UpdateCusto.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR"));
    // The select joins four tables, so the edits are held in the cache and written through the
    // three statements of UpdateCusto. A change reaches the database when the updates are applied,
    // not at the post itself.
    Q_Custo_Titulo_Pagar.setCachedUpdates(true);
    Q_Custo_Titulo_Pagar.setUpdateObject(&UpdateCusto);
    Q_Custo_Titulo_Pagar.afterOpen = [](db::DataSet& d) {
        ui::setValueKind(d.fieldByName("VALOR"), ui::ValueKind::Money);
    };
    Q_Custo_Titulo_Pagar.afterInsert = [this](db::DataSet& d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    // AbreTotalCusto reads the key, mask and value of the title's row, so it must not run while
    // the title query is closed.
    Q_Custo_Titulo_Pagar.afterScroll = [this](db::DataSet&) {
        if (lista_->Q_TituloPagar.active()) AbreTotalCusto();
    };
    // For an ordinary line this does nothing: GeraCustoTituloPagar returns early when the title
    // has no incoming invoice, and also when lines exist and the title's value still equals the
    // stored one. Without those exits a posted line would be replaced at once by generated ones.
    Q_Custo_Titulo_Pagar.afterPost = [this](db::DataSet&) { GeraCustoTituloPagar(); };
    Q_Total_Custo.sql().setText(kTotalCusto);

    // The editor has to exist before the next binding can fire, because the check before post
    // dereferences it without a null test.
    F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(this);
    Q_Custo_Titulo_Pagar.beforePost = [this](db::DataSet& d) { F_Titulo_Pagar_Detalhe_Custo->Q_Custo_Titulo_PagarBeforePost(d); };

    QWidget* pagina = TabSheet2;
    auto* l = new QVBoxLayout(pagina);
    // The distribution-table strip of the unified chart.
    Panel12 = new QWidget(pagina);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto* lp = new QHBoxLayout(Panel12);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* Edit2 = new QLineEdit(Panel12);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(80);
    auto* SpeedButton4 = new ui::SpeedButton(QStringLiteral("SpeedButton4"), QStringLiteral("..."), Panel12);
    auto* Label44 = new QLabel(Panel12);
    Label44->setObjectName(QStringLiteral("Label44"));
    auto* SpeedButton5 = new ui::SpeedButton(QStringLiteral("SpeedButton5"), QStringLiteral("Aplicar"), Panel12);
    lp->addWidget(new QLabel(QStringLiteral("Tabela"), Panel12));
    lp->addWidget(Edit2);
    lp->addWidget(SpeedButton4);
    lp->addWidget(Label44, 1);
    lp->addWidget(SpeedButton5);
    // The table's name follows the typed id; F3 or the button searches the tables.
    auto saidaTabela = [Edit2, Label44] {
        // The lambda holds copies of the widget pointers, since it is called long after this
        // method has returned. An empty id clears the caption without a query.
        const QString id = Edit2->text().trimmed();
        Label44->setText(id.isEmpty() ? QString()
                                      : db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_GER.TABELA_RATEIO "
                                                                         " WHERE ID_TABELA_RATEIO = :ID"),
                                                          {{QStringLiteral("ID"), id}})
                                            .toString());
    };
    ui::bindExit(Edit2, this, [saidaTabela] { saidaTabela(); });
    ui::bindClick(SpeedButton4, this, [Edit2, saidaTabela] {
        // The search window is created on first use and then kept in the global pointer for later
        // searches.
        if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
        const QVariant id = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM ZELTA_GER.tabela_rateio"), 1, 2, 3,
            pgWordSearch);
        // A null result leaves the id and the caption as they were.
        if (id.isNull()) return;
        Edit2->setText(id.toString());
        // Setting the text from code does not make the field lose focus, so the exit handler would
        // not run here and the caption has to be refreshed by hand.
        saidaTabela();
    });
    ui::ControlEvents::of(Edit2)->onKeyDown = [SpeedButton4](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        ui::performClick(SpeedButton4);
    };
    // Applies the table: the title is saved first (unless nothing of it is to be
    // saved), then the server spreads what the value still lacks over the table's lines.
    ui::bindClick(SpeedButton5, this, [this, Edit2, Label44] {
        db::Query& q = lista_->Q_TituloPagar;
        // The save is skipped in two cases, both with an unchanged value: the title is not being
        // edited, or it is being edited but has a DATA_BAIXA. A new title, a changed value, or an
        // edited title without DATA_BAIXA is saved, because the server procedure below receives
        // just the title's key and works from what is stored.
        const bool semGravar = q.state() != db::State::Insert && !ValorMudou(q) &&
                               (q.state() != db::State::Edit || !q.fieldByName("DATA_BAIXA").isNull());
        if (!semGravar) {
            if (ModoDevolucao()) Gravar(q);
            else Grava();
            // Saving may leave the row in browse; it goes back to edit so that the clerk can carry
            // on with the title.
            if (q.state() == db::State::Browse) q.edit();
        }
        const QString id = Edit2->text().trimmed();
        // An empty id, or a "no" to the question below, stops here after the title's save, which
        // stays done.
        if (id.isEmpty()) return;
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label44->text() +
                                        QStringLiteral("?"),
                                    ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        // The block carries its own COMMIT, so the new lines are permanent once execSql returns.
        db::Query aplica(DataBaseName());
        aplica.sql().setText(QStringLiteral(
            "BEGIN ZELTA_GER.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:TABELA, :TITULO); COMMIT; END;"));
        aplica.paramByName(QStringLiteral("TABELA")).setValue(id);
        aplica.paramByName(QStringLiteral("TITULO")).setValue(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
        aplica.execSql();
        // The procedure wrote the lines on the server, behind the open query, so the query is
        // closed and opened again to show them. The totals are read afterwards for the same
        // reason.
        Q_Custo_Titulo_Pagar.close();
        Q_Custo_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
        AbreTotalCusto();
    });
    l->addWidget(Panel12);

    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), pagina);
    DBGrid2->setDataSource(&DS_Custo_Titulo_Pagar);
    // Lines are not typed in the grid: changes go through the editor, where the checks before post
    // and the user's rights apply.
    DBGrid2->setReadOnly(true);
    DBGrid2->addColumn(QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 110);
    DBGrid2->addColumn(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 260);
    DBGrid2->addColumn(QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho"), 300);
    DBGrid2->onDblClick = [this](QObject*) {
        // A double click follows the button's state, so it cannot open a line while changing is
        // disabled.
        if (b_modifica->isEnabled()) b_modificaClick();
    };
    auto* botoes = new QHBoxLayout;
    b_adiciona = new ui::SpeedButton(QStringLiteral("b_adiciona"), QStringLiteral("A&diciona"), pagina);
    b_modifica = new ui::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("M&odifica"), pagina);
    b_exclui = new ui::SpeedButton(QStringLiteral("b_exclui"), QStringLiteral("E&xclui"), pagina);
    for (ui::SpeedButton* b : {b_adiciona, b_modifica, b_exclui}) botoes->addWidget(b);
    botoes->addStretch(1);
    ui::bindClick(b_adiciona, this, &TF_Titulo_Pagar_Detalhe::b_adicionaClick);
    ui::bindClick(b_modifica, this, &TF_Titulo_Pagar_Detalhe::b_modificaClick);
    ui::bindClick(b_exclui, this, &TF_Titulo_Pagar_Detalhe::b_excluiClick);
    // The menu entries share the buttons' handlers, which is why rights and state are tested
    // inside the handlers and not just by disabling a button.
    ui::bindMenuClick(Adiciona1, this, &TF_Titulo_Pagar_Detalhe::b_adicionaClick);
    ui::bindMenuClick(Modifica1, this, &TF_Titulo_Pagar_Detalhe::b_modificaClick);
    ui::bindMenuClick(Exclui1, this, &TF_Titulo_Pagar_Detalhe::b_excluiClick);
    auto* grade = new QHBoxLayout;
    grade->addWidget(DBGrid2, 1);
    auto* totais = new QFormLayout;
    Label_ValorTitulo = new QLabel(pagina);
    Label_ValorTitulo->setObjectName(QStringLiteral("Label_ValorTitulo"));
    Label_Distribuido = new QLabel(pagina);
    Label_Distribuido->setObjectName(QStringLiteral("Label_Distribuido"));
    Label_ADistribuir = new QLabel(pagina);
    Label_ADistribuir->setObjectName(QStringLiteral("Label_ADistribuir"));
    totais->addRow(QStringLiteral("Valor Título"), Label_ValorTitulo);
    totais->addRow(QStringLiteral("Distribuído"), Label_Distribuido);
    totais->addRow(QStringLiteral("A Distribuir"), Label_ADistribuir);
    grade->addLayout(totais);
    l->addLayout(grade, 1);
    l->addLayout(botoes);
}

// Both sides are rounded to cents, so a stored 100.00 and a field of 100.004 count as equal, while
// 100.00 and 100.01 differ. Callers test for the Insert state first, since a new title has no
// stored value to compare with.
bool TF_Titulo_Pagar_Detalhe::ValorMudou(db::Query& q) {
    return core::Decimal::fromVariant(ValorGravado()).rounded(2) !=
           q.fieldByName("VALOR").asDecimal().rounded(2);
}

// Reruns the totals query and refreshes both this page's captions and those of the editor. The
// sums come from the table, so a line still in the cache is not counted; call this after the
// updates are applied.
void TF_Titulo_Pagar_Detalhe::AbreTotalCusto() {
    db::Query& q = lista_->Q_TituloPagar;
    Q_Total_Custo.close();
    Q_Total_Custo.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    // The distributed and remaining amounts use the title's own mask when it has one, and the
    // money mask otherwise.
    const QString mascara = q.fieldByName("MASCARA").asString();
    const QString formato = mascara.isEmpty() ? ui::valueMask(ui::ValueKind::Money) : mascara;
    // Without lines the total query has no row: a title of 500 then shows 0 distributed and 500
    // left.
    const bool linhas = !Q_Total_Custo.isEmpty();
    const core::Decimal valor = q.fieldByName("VALOR").asDecimal();
    Label_ValorTitulo->setText(ui::valueText(ui::ValueKind::Money, valor));
    Label_Distribuido->setText(
        core::formatFloat(formato, linhas ? Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asDecimal()
                                          : core::Decimal()));
    Label_ADistribuir->setText(core::formatFloat(
        formato, linhas ? Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal() : valor));
    // The test allows for a call made before MontaDistribuicao has created the editor.
    if (F_Titulo_Pagar_Detalhe_Custo) F_Titulo_Pagar_Detalhe_Custo->AtualizaTotais();
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(db::DataSet& d) {
    db::Query& q = lista_->Q_TituloPagar;
    // The key is taken from the sequence at insert, so the line has its identity before it is
    // stored.
    d.fieldByName("ID_CUSTO_TITULO_PAGAR").setValue(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    d.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    // The totals must be fresh before VALOR is proposed from them. With a title of 1000 and stored
    // lines adding up to 600, the new line starts at 400.
    AbreTotalCusto();
    // What is left to distribute (zero or negative included), else the whole value.
    d.fieldByName("VALOR")
        .setValue(Q_Total_Custo.isEmpty() ? q.fieldByName("VALOR").value()
                                          : Q_Total_Custo.fieldByName("A_DISTRIBUIR").value());
}

// Takes 0, 1 or 2 for add, change and delete; the number selects the verb of the message, and the
// same rights are tested for all three. A refusal shows its reason and goes to abort(), so the
// method never returns false and the button handlers do not test its result. They call it before
// touching the title or the lines.
bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int operacao) {
    static const char* const palavras[] = {"adicionar", "alterar", "excluir"};
    const QString palavra = QString::fromLatin1(palavras[qBound(0, operacao, 2)]);
    db::Query f(DataBaseName());
    f.sql().setText(QStringLiteral(
        "SELECT NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0), ALTERAR_DISTRIBUICAO FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    f.open({{QStringLiteral("USUARIO"), UsuarioAtual()}});
    // A user without an employee row is refused just like one whose right is null or 0.
    if (f.isEmpty() || f.field(0).asInteger() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !").arg(palavra),
                                ui::mtInformation, ui::mbOK);
        abort();
    }
    db::Query& q = lista_->Q_TituloPagar;
    const QString situacao = q.fieldByName("SITUACAO_APROVACAO").asString();
    // The second right matters solely when payment approval is configured as 1 and the title's
    // situation is A or V; any other title is released here by the first right alone.
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1 ||
        (situacao != QLatin1String("A") && situacao != QLatin1String("V")))
        return true;
    // Forecasts stay open to their distribution whatever their approval.
    if (q.fieldByName("ORIGEM").asString() != QLatin1String("P") && !f.field(1).isNull() && f.field(1).asInteger() == 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !").arg(palavra),
            ui::mtInformation, ui::mbOK);
        abort();
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick() {
    VerificaPermissaoDistribuicao(0);
    db::Query& q = lista_->Q_TituloPagar;
    // Both paths end with the title in edit. The lambda captures q by reference, which is valid
    // because it is called before this method returns.
    const auto fim = [this, &q] {
        if (!EmEdicao(q)) q.edit();
        desabilita_origem_avulso();
    };
    // The state is tested first so that the stored value is not looked up for a title that is
    // still being inserted.
    const bool valorMudou = q.state() != db::State::Insert && ValorMudou(q);
    if (q.state() == db::State::Insert || valorMudou || q.state() == db::State::Edit) {
        // The title is saved before the line is created: the line carries the title's key, and the
        // amount proposed for it is computed from the stored value.
        Gravar(q);
        if (!ModoDevolucao()) {
            if (!EmEdicao(q)) q.edit();
            F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
        } else {
            // insert() runs the defaults of Q_Custo_Titulo_PagarAfterInsert, so the editor opens
            // with the key, the title and the proposed amount already filled in.
            Q_Custo_Titulo_Pagar.insert();
            F_Titulo_Pagar_Detalhe_Custo->MainTable = &Q_Custo_Titulo_Pagar;
            F_Titulo_Pagar_Detalhe_Custo->showModal();
            // A line still in edit or insert when the window closes was not posted, so it is
            // dropped rather than left pending in the grid.
            if (EmEdicao(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.cancel();
        }
    }
    fim();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick() {
    // The menu entry can reach this handler too, so the button's state is tested again here.
    if (!b_modifica->isEnabled()) return;
    VerificaPermissaoDistribuicao(1);
    if (Q_Custo_Titulo_Pagar.isEmpty()) return;
    db::Query& q = lista_->Q_TituloPagar;
    const bool valorMudou = q.state() != db::State::Insert && ValorMudou(q);
    // Unlike adding, a title in edit whose value is unchanged is not saved first: the line already
    // exists and refers to a stored title.
    if (q.state() == db::State::Insert || valorMudou) {
        Gravar(q);
        if (!EmEdicao(q)) q.edit();
    }
    if (!ModoDevolucao()) {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
        return;
    }
    Q_Custo_Titulo_Pagar.edit();
    F_Titulo_Pagar_Detalhe_Custo->MainTable = &Q_Custo_Titulo_Pagar;
    F_Titulo_Pagar_Detalhe_Custo->showModal();
    // Closing the editor without posting undoes the changes typed into the line.
    if (EmEdicao(Q_Custo_Titulo_Pagar)) Q_Custo_Titulo_Pagar.cancel();
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick() {
    VerificaPermissaoDistribuicao(2);
    if (Q_Custo_Titulo_Pagar.isEmpty()) return;
    if (!ModoDevolucao()) {
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    } else {
        // Applied at once: a deletion left in the cache would be lost when the grid reopens.
        Q_Custo_Titulo_Pagar.del();
        // applyUpdates sends the deletion to the database and commitUpdates then clears it from
        // the cache. Both come before AbreTotalCusto, whose sums are read from the table.
        Q_Custo_Titulo_Pagar.applyUpdates();
        Q_Custo_Titulo_Pagar.commitUpdates();
    }
    AbreTotalCusto();
    // With no lines left the whole title value is missing; with lines, the remainder counts when
    // it is positive in cents. For a title of 1000, a remainder of 250 warns, while 0.004 rounds
    // to zero and gives no message, and neither does an excess of -50.
    const QString falta = Q_Total_Custo.isEmpty()
                              ? lista_->Q_TituloPagar.fieldByName("VALOR").asString()
                          : Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal().rounded(2) > 0
                              ? Q_Total_Custo.fieldByName("A_DISTRIBUIR").asString()
                              : QString();
    if (!falta.isEmpty())
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Faltam %1 a serem distribuídos na apuração dos custos!!!").arg(falta),
                                ui::mtWarning, ui::mbOK);
}

// Lets the server rebuild the lines of a title that came from an incoming invoice. It runs when
// the value field is left and after each posted line, so it relies on its early returns to do
// nothing in the usual case.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    db::Query& q = lista_->Q_TituloPagar;
    if (!q.active() || q.isEmpty()) return;
    // A value still being typed reaches the field first.
    if (DBEdit7->hasFocus()) FocaControle(DBEdit12);
    auto campo = [&q](const char* c) -> db::Field& { return q.fieldByName(c); };
    if (campo("SEQUENCIAL_NOTA_ENTRADA").isNull()) return;
    const QVariant gravado = ValorGravado();
    const bool vazia = !Q_Custo_Titulo_Pagar.active() || Q_Custo_Titulo_Pagar.isEmpty();
    // Generation goes on when there are no lines, when no stored value is found, or when the value
    // differs in cents. Otherwise the existing lines are kept, including those changed by hand.
    if (!vazia && !gravado.isNull() && !ValorMudou(q)) return;
    const QVariant desde = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    // A null setting turns the generation off. Titles issued before the configured day are
    // skipped; one issued on that very day is included, since just the dates are compared.
    if (desde.isNull() || desde.toDateTime().date() > campo("DATA_EMISSAO").asDateTime().date()) return;
    // The new value is stored by the title's own guarded update, which writes
    // VALOR with the rest of the row: a title another clerk changed since it
    // was read is refused before anything is written, and no second write by
    // key puts this value over what that clerk stored after the save.
    if (q.state() == db::State::Edit) Gravar(q);
    db::Query gera(DataBaseName());
    // Inside a save (the title's after post) the save's own commit ends the work.
    const bool dentroDeGravacao = gera.database().inTransaction();
    gera.sql().setText(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
                                      ":SEQUENCIAL_TITULO_PAGAR,:DATA_VENCIMENTO); %1END;")
                           .arg(dentroDeGravacao ? QString() : QStringLiteral("COMMIT; ")));
    gera.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    gera.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    // The date shown in the control wins over the field; the field is used when the control holds
    // no valid date.
    gera.paramByName(QStringLiteral("DATA_VENCIMENTO")).setValue(DBDateEdit3->date().isValid()
                                                                     ? QVariant(QDateTime(DBDateEdit3->date(), QTime(0, 0)))
                                                                     : campo("DATA_VENCIMENTO").value());
    gera.execSql();
    Q_Custo_Titulo_Pagar.close();
    Q_Custo_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), campo("SEQUENCIAL_TITULO_PAGAR").value()}});
}

// Stops a title whose lines do not add up to its value. It lets through a title of zero value and
// those whose species does not require the distribution; a missing species row counts as not
// required.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    db::Query& q = lista_->Q_TituloPagar;
    if (!AtivaOuDesativa || !q.active() || q.isEmpty() ||
        q.fieldByName("VALOR").asDecimal().rounded(2).isZero())
        return;
    if (db::Query::scalar(QStringLiteral("SELECT NVL(OBRIGATORIO_RATEIO_CUSTO_PAGAR, 0) FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C"),
                          {{QStringLiteral("C"), q.fieldByName("CODIGO_ESPECIE").value()}}, 0)
            .toInt() != 1)
        return;
    const QString formato = ui::valueMask(ui::ValueKind::Money);
    const core::Decimal valorTitulo = q.fieldByName("VALOR").asDecimal();
    // Summed from the table, so lines waiting in the cache are not seen. The outer NVL turns "no
    // lines" into 0, so a title of 100 without lines is refused as 0 against 100.
    const core::Decimal rateado = core::Decimal::fromVariant(db::Query::scalar(
        QStringLiteral(
            "SELECT NVL(SUM(NVL(VALOR, 0)), 0) FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :C"),
        {{QStringLiteral("C"), q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}}, 0));
    // Compared in cents.
    if (rateado.rounded(2) == valorTitulo.rounded(2)) return;
    const QString valor = core::formatFloat(formato, valorTitulo);
    const QString total = core::formatFloat(formato, rateado);
    // The title is put back in edit before the message and the abort, so the clerk returns to a
    // row that can be corrected.
    if (!EmEdicao(q)) q.edit();
    ui::Dialogs::messageDlg(QStringLiteral("O total do rateio custo ( %1 ) não confere com o \nvalor do título ( %2 ) !").arg(total, valor),
                            ui::mtError, ui::mbOK);
    abort();
}

} // namespace zelta
