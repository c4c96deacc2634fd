// The "Distribuição Financeira" group of the financial tab: the rows that
// spread the invoice's value over commitments, cost objects and accounts,
// the rights that guard them, the apportionment table, and the payable-title
// buttons that wait for the balance.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/DistribuicaoFinanceiraNota.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Custo_Novo.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

using namespace detalhe_entrada;

namespace {

// The literals carry accents, so they are read as UTF-8 rather than Latin-1.
QString S(const char* texto) { return QString::fromUtf8(texto); }

void informa(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK); }

} // namespace

// The queries and their events are set up first, then the controls, and the row form last. The
// handlers touch GrCusto, the buttons and F_Custo, so the rows must not be opened before this
// method has finished.
void TF_Nota_Entrada_Detalhe_Novo::criaDistribuicaoFinanceira() {
    Q_DistribuicaoCusto.setDatabaseName(DataBaseName());
    Q_Total_Custo.setDatabaseName(DataBaseName());
    PreparaDistribuicaoCusto(Q_DistribuicaoCusto, Upd_DistribuicaoCusto, Q_Total_Custo);
    DS_DistribuicaoCusto.setDataSet(&Q_DistribuicaoCusto);
    DS_Total_Custo.setDataSet(&Q_Total_Custo);
    Q_DistribuicaoCusto.afterInsert = [this](db::DataSet&) { Q_DistribuicaoCustoAfterInsert(); };
    Q_DistribuicaoCusto.beforePost = [this](db::DataSet&) { Q_DistribuicaoCustoBeforePost(); };
    Q_DistribuicaoCusto.afterScroll = [this](db::DataSet&) { Q_DistribuicaoCustoAfterScroll(); };
    Q_DistribuicaoCusto.afterOpen = [this](db::DataSet&) { Q_DistribuicaoCustoAfterOpen(); };
    Q_Total_Custo.afterOpen = [this](db::DataSet&) { Q_Total_CustoAfterOpen(); };
    // The title query is hooked here too, because its buttons depend on the balance as well as on
    // the current title.
    Q_Titulo_Pagar.afterScroll = [this](db::DataSet&) { Q_Titulo_PagarAfterScroll(); };
    Q_Titulo_Pagar.beforePost = [this](db::DataSet&) { Q_Titulo_PagarBeforePost(); };

    GrCusto = new QGroupBox(S(" Distribuição Financeira "), TabSheetCusto);
    GrCusto->setObjectName(S("GrCusto"));
    auto* grupo = new QVBoxLayout(GrCusto);
    auto* linha = new QHBoxLayout();
    view_DistribuicaoCusto = new ui::DataGrid(S("view_DistribuicaoCusto"), GrCusto);
    // Rows are not typed into the grid; they are added, changed and deleted through F_Custo, after
    // the checks in the click handlers.
    view_DistribuicaoCusto->setReadOnly(true);
    view_DistribuicaoCusto->setDataSource(&DS_DistribuicaoCusto);
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_EMPENHO", "Empenho", 80},
        {nullptr, "DESCRICAO_EMPENHO", "Descrição Empenho", 200},
        {nullptr, "CODIGO_OBJETO_CUSTO", "Objeto Custo", 80},
        {nullptr, "DESCRICAO_OBJETO_CUSTO", "Descrição Objeto Custo", 200},
        {nullptr, "CONTA", "Conta", 80},
        {nullptr, "DESCRICAO_CONTA_CONTABIL", "Descrição Conta", 180},
        {nullptr, "VALOR", "Valor", 100},
    };
    view_DistribuicaoCusto->addColumns(colunas, S("view_DistribuicaoCusto"));
    // This footer adds up the rows in the grid, while the labels below read their figures from
    // Q_Total_Custo.
    view_DistribuicaoCusto->columnByField(S("VALOR"))
        ->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    view_DistribuicaoCusto->setFooterVisible(true);
    linha->addWidget(view_DistribuicaoCusto, 1);
    auto* botoes = new QVBoxLayout();
    b_AdicionaCusto = new ui::SpeedButton(S("b_AdicionaCusto"), S("Adiciona"), GrCusto, S("Adiciona um novo registro"));
    b_ModificaCusto = new ui::SpeedButton(S("b_ModificaCusto"), S("Modifica"), GrCusto, S("Edita o registro corrente"));
    b_ExcluiCusto = new ui::SpeedButton(S("b_ExcluiCusto"), S("Exclui"), GrCusto, S("Exclui o registro corrente"));
    for (ui::SpeedButton* b : {b_AdicionaCusto, b_ModificaCusto, b_ExcluiCusto}) botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    grupo->addLayout(linha);

    // The balance, and the apportionment table below the rows.
    auto* rodape = new QHBoxLayout();
    rodape->addWidget(new QLabel(S("Distribuído R$ "), GrCusto));
    // makeField stores the new control in the member named by .into, so it has to run before the
    // member is added to the layout.
    ui::makeField({.name = "lblValorDistribuido",
                   .field = "VALOR_DISTRIBUIDO",
                   .kind = ui::ControlKind::Text,
                   .into = lblValorDistribuido},
                  &DS_Total_Custo, GrCusto);
    rodape->addWidget(lblValorDistribuido);
    rodape->addSpacing(16);
    rodape->addWidget(new QLabel(S("A Distribuir R$ "), GrCusto));
    ui::makeField(
        {.name = "lblADistribuir", .field = "A_DISTRIBUIR", .kind = ui::ControlKind::Text, .into = lblADistribuir},
        &DS_Total_Custo, GrCusto);
    rodape->addWidget(lblADistribuir);
    rodape->addSpacing(24);
    rodape->addWidget(new QLabel(S("Tabela de Rateio"), GrCusto));
    Edit2 = new QLineEdit(GrCusto);
    Edit2->setObjectName(S("Edit2"));
    Edit2->setMaximumWidth(80);
    SpeedButton2 = new ui::SpeedButton(S("SpeedButton2"), S("..."), GrCusto, S("Pesquisa a tabela de rateio (F3)"));
    Label39 = new QLabel(GrCusto);
    Label39->setObjectName(S("Label39"));
    SpeedButton3 = new ui::SpeedButton(S("SpeedButton3"), S("Aplicar"), GrCusto, S("Inclui a distribuição da tabela"));
    rodape->addWidget(Edit2);
    rodape->addWidget(SpeedButton2);
    rodape->addWidget(Label39, 1);
    rodape->addWidget(SpeedButton3);
    grupo->addLayout(rodape);
    // Its height follows its rows (below): it stands at the top of the page.
    static_cast<QBoxLayout*>(TabSheetCusto->layout())->insertWidget(0, GrCusto, 1, Qt::AlignTop);

    PopupMenuCusto = new ui::PopupMenu(S("PopupMenuCusto"), this);
    MenuItem2 = PopupMenuCusto->addItem(S("MenuItem2"), S("Adiciona"));
    MenuItem4 = PopupMenuCusto->addItem(S("MenuItem4"), S("Modifica"));
    MenuItem5 = PopupMenuCusto->addItem(S("MenuItem5"), S("Exclui"));
    ui::setPopupMenu(view_DistribuicaoCusto, PopupMenuCusto);

    ui::bindClick(b_AdicionaCusto, this, &TF_Nota_Entrada_Detalhe_Novo::b_AdicionaCustoClick);
    ui::bindClick(b_ModificaCusto, this, &TF_Nota_Entrada_Detalhe_Novo::b_ModificaCustoClick);
    ui::bindClick(b_ExcluiCusto, this, &TF_Nota_Entrada_Detalhe_Novo::b_ExcluiCustoClick);
    // The menu entries press the matching buttons instead of having logic of their own, so both
    // ways run the same checks.
    for (const auto& [item, botao] : {std::pair{MenuItem2, b_AdicionaCusto}, std::pair{MenuItem4, b_ModificaCusto},
                                      std::pair{MenuItem5, b_ExcluiCusto}}) {
        // A lambda cannot capture a structured binding in C++17, hence the plain local copy of the
        // pointer.
        ui::SpeedButton* b = botao;
        connect(item, &QAction::triggered, this, [this, b] {
            // The enabled state is read when the entry is chosen, since scrolling and the balance
            // change it after the menu is built.
            if (b->isEnabled()) ui::runGuarded(this, [b] { b->click(); });
        });
    }
    // A double click calls the handler itself and not the button, so a refusal is explained even
    // while the button is disabled.
    view_DistribuicaoCusto->onDblClick = [this](QObject*) {
        ui::runGuarded(this, [this] { b_ModificaCustoClick(view_DistribuicaoCusto); });
    };
    ui::bindClick(SpeedButton2, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click);
    ui::bindClick(SpeedButton3, this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton3Click);
    ui::bindExit(Edit2, this, &TF_Nota_Entrada_Detalhe_Novo::Edit2Exit);
    ui::bindKeyDown(Edit2, this, [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && SpeedButton2->isEnabled()) SpeedButton2->click();
    });
    F_Custo = new TF_Nota_Entrada_Detalhe_Custo_Novo(this);
}

// The balance is opened explicitly after the rows, because the scroll handler leaves it alone when
// situacao() is "F".
void TF_Nota_Entrada_Detalhe_Novo::AbreDistribuicaoCusto() {
    Q_DistribuicaoCusto.open({{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
    AbreTotalCusto();
}

// Each call runs the query again for the current note. Opening it fires Q_Total_CustoAfterOpen, so
// a fresh balance also resets the payable-title buttons.
void TF_Nota_Entrada_Detalhe_Novo::AbreTotalCusto() {
    Q_Total_Custo.open({{S("SEQUENCIAL_NOTA_ENTRADA"), nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
}

// The header is saved before the balance is read, so that the balance query finds what the clerk
// has typed. The row form opens only when that balance allows another row.
void TF_Nota_Entrada_Detalhe_Novo::b_AdicionaCustoClick(QObject*) {
    if (!b_AdicionaCusto->isEnabled()) return;
    db::Query& n = nota();
    if (AntesSistemaCusto(n.fieldByName(S("DATA_ENTRADA")).value())) {
        ui::Dialogs::messageDlg(S(kMsgDataSistemaCusto), ui::mtWarning, ui::mbOK);
        return;
    }
    if (editando(n)) {
        Grava();
        // Grava may leave the header out of edit; it is put back so the clerk can go on typing in
        // it.
        if (!editando(n)) n.edit();
    }
    AbreTotalCusto();
    // A zero remainder blocks only when something has been distributed. With 1000 distributed of
    // 1000 the remainder is 0 and the clerk is stopped; with 600 of 1000 the remaining 400 lets
    // the row through. A note with nothing distributed and nothing left also passes.
    if (!Q_Total_Custo.isEmpty() && Q_Total_Custo.fieldByName(S("A_DISTRIBUIR")).asDecimal().isZero() &&
        Q_Total_Custo.fieldByName(S("VALOR_DISTRIBUIDO")).asDecimal() > core::Decimal()) {
        ui::Dialogs::messageDlg(S(kMsgSemSaldo), ui::mtWarning, ui::mbOK);
        return;
    }
    if (!Q_DistribuicaoCusto.active()) AbreDistribuicaoCusto();
    F_Custo->NovoRegistro(Q_DistribuicaoCusto);
    // Read again after the form returns, whether or not a row was saved, so labels and title
    // buttons match the stored rows.
    AbreTotalCusto();
}

// The refusals that depend on the row come first, then the button's state, then the user's rights,
// and only then is the header saved. A refused change therefore leaves the header unsaved.
void TF_Nota_Entrada_Detalhe_Novo::b_ModificaCustoClick(QObject*) {
    db::Query& q = Q_DistribuicaoCusto;
    if (!q.active() || q.isEmpty()) return;
    db::Query& n = nota();
    // A commitment the items distribute is changed through the item.
    if (!db::Query::scalar(S("SELECT /*PRG #1754*/ 1 FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                             ":SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPENHO = :CODIGO_EMPENHO AND EXISTS (SELECT 1 FROM "
                             "ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                             "AND O.CODIGO_EMPENHO = N.CODIGO_EMPENHO)"),
                           {{S("SEQUENCIAL_NOTA_ENTRADA"), n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()},
                            {S("CODIGO_EMPENHO"), q.fieldByName(S("CODIGO_EMPENHO")).value()}})
             .isNull()) {
        informa(S("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item. Por "
                  "favor, altere a distribuição pelo item !"));
        return;
    }
    // Origin "A" rows are closed to manual change; rows inserted through this screen get "M" in
    // Q_DistribuicaoCustoAfterInsert.
    if (q.fieldByName(S("ORIGEM")).asString() == QLatin1String("A")) {
        informa(S("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do item.\rCaso "
                  "deseje alterá-lo, verifique as configurações de Conta Contábil e Objeto de Custo do Material!"));
        return;
    }
    // Tested after the two explanations above, so a double click on an item's row tells the reason
    // instead of doing nothing.
    if (!b_ModificaCusto->isEnabled()) return;
    ImportandoXML = false;
    const TDireitosDistribuicao direitos = DireitosDistribuicao();
    if (!direitos.alteraExclui) {
        informa(S("Usuário não possui permissão para alterar a Distribuição Financeira !"));
        return;
    }
    // Under payment approval each approved or endorsed title needs the right.
    if (LeConfiguracao(S("APROVACAO_PAGAMENTO")).toInt() == 1 && Q_Titulo_Pagar.active() && !direitos.alteraAprovados) {
        for (; !Q_Titulo_Pagar.eof(); Q_Titulo_Pagar.next()) {
            if (!TituloAprovadoOuVistado(Q_Titulo_Pagar)) continue;
            informa(S("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !"));
            return;
        }
    }
    try {
        // A note in situation "F" skips the save and goes straight to the row form.
        if (editando(n) && situacao() != QLatin1String("F")) {
            Grava();
            if (!editando(n)) n.edit();
        }
    } catch (const Abort&) {
        // Abort is caught ahead of the general handler so that it ends the whole action. Falling
        // into the handler below would show a message and open the row regardless.
        throw;
    } catch (const std::exception& e) {
        // The header's save failed: said, and the clerk's typing kept in the
        // header while the row is still opened.
        ui::Dialogs::messageBox(TraduzMensagemErro(QString::fromUtf8(e.what())), S("Atenção"), ui::MB_ICONWARNING | ui::MB_OK);
        if (!editando(n)) n.edit();
    }
    F_Custo->vchecaFormShow = 0;
    F_Custo->AlteraRegistro(q);
    // The changed value moves the balance, and with it the state of the title buttons.
    AbreTotalCusto();
}

// A disabled button ends the call silently. This is also what holds back origin "A" rows, since
// Q_DistribuicaoCustoAfterScroll disables the button for them.
void TF_Nota_Entrada_Detalhe_Novo::b_ExcluiCustoClick(QObject*) {
    if (!b_ExcluiCusto->isEnabled() || !Q_DistribuicaoCusto.active() || Q_DistribuicaoCusto.isEmpty()) return;
    const TDireitosDistribuicao direitos = DireitosDistribuicao();
    if (!direitos.alteraExclui) {
        informa(S("Usuário não possui permissão para excluir a Distribuição Financeira !"));
        return;
    }
    // Only the current title is examined here.
    if (LeConfiguracao(S("APROVACAO_PAGAMENTO")).toInt() == 1 && Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty() &&
        TituloAprovadoOuVistado(Q_Titulo_Pagar) && !direitos.alteraAprovados) {
        informa(S("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !"));
        return;
    }
    // Deletion is left to the row form, which works on the dataset's current row; the freed value
    // returns to the balance in the next call.
    F_Custo->ExcluiRegistro(Q_DistribuicaoCusto);
    AbreTotalCusto();
}

// Fills what the clerk does not type: the key, the owning note, the origin and a proposed value.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterInsert() {
    db::Query& q = Q_DistribuicaoCusto;
    // The number is drawn at insert and not at post, so a cancelled row leaves a gap in the
    // sequence.
    q.fieldByName(S("ID_NOTA_ENTRADA_CUSTO")).setValue(ProximoValorSequence(S("ZELTA_MAT.SQ_NOTA_ENTRADA_CUSTO")));
    q.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    // "M" keeps the row open to later change and deletion; the handlers refuse or disable these
    // for "A".
    q.fieldByName(S("ORIGEM")).setAsString(S("M"));
    // The balance is read again so the proposal takes account of rows already stored: with 1000 to
    // spread and 600 distributed, the new row starts at 400.
    AbreTotalCusto();
    // The whole remaining balance is proposed.
    if (!Q_Total_Custo.isEmpty()) q.fieldByName(S("VALOR")).setValue(Q_Total_Custo.fieldByName(S("A_DISTRIBUIR")).value());
}

// Last check before a row is stored, whether it is new or changed. ChecaLinhaDistribuicao returns
// nothing for an acceptable row, or else the text, the dialog type and the field at fault.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoBeforePost() {
    db::Query& n = nota();
    // A closed or empty query counts as 0, so the check does not depend on the query having been
    // opened.
    const int k = Q_VerificaNotasReferenciadas.active() && !Q_VerificaNotasReferenciadas.isEmpty()
                      ? int(Q_VerificaNotasReferenciadas.fieldByName(S("REFERENCIADA")).asInteger())
                      : 0;
    const std::optional<TRecusaDistribuicao> r =
        ChecaLinhaDistribuicao(Q_DistribuicaoCusto, {n.fieldByName(S("CODIGO_EMPRESA")).value(),
                                                     n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value(),
                                                     LeConfiguracao(S("plano_contas_unificado")).toInt(), k});
    if (!r) return;
    ui::Dialogs::messageDlg(r->texto, r->tipo, ui::mbOK);
    // The refused field is mapped to its edit on the row form; other refusals move no focus. The
    // casts give the branches of the conditional one common type.
    QWidget* foco = r->campo == TRecusaDistribuicao::Campo::ObjetoCusto ? static_cast<QWidget*>(F_Custo->DBEdit1)
                    : r->campo == TRecusaDistribuicao::Campo::Conta     ? static_cast<QWidget*>(F_Custo->DBEdit3)
                                                                        : nullptr;
    // The row may be posted while its form is not showing, so the edit is tested before it takes
    // the focus.
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
    // The throw is what keeps the row from being posted; returning normally would let it through.
    // The reason has already been shown.
    throw Abort();
}

// Sets the money format again on each opening and fits the group's height to the number of rows.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterOpen() {
    ui::setValueKind(Q_DistribuicaoCusto.fieldByName(S("VALOR")), ui::ValueKind::Money);
    // Everything but the rows: the group's frame, title and margins, the
    // balance line below the grid, and the grid's own titles and footer.
    const int fixa = GrCusto->sizeHint().height() - view_DistribuicaoCusto->sizeHint().height() +
                     view_DistribuicaoCusto->heightForRows(0);
    // One row's height is the difference between a grid of one row and an empty one: 72 less 50
    // gives 22. Three rows would then need 158 + 66 = 224.
    const int linha = view_DistribuicaoCusto->heightForRows(1) - view_DistribuicaoCusto->heightForRows(0);
    GrCusto->setFixedHeight(AlturaGrupoDistribuicao(TabSheetCusto->height(), Q_DistribuicaoCusto.recordCount(), fixa, linha));
}

// The company goes through EmpresaPermitidaTitulo on each post, and the result replaces what the
// title held, so a company set elsewhere is subject to the same rule.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarBeforePost() {
    db::Field& empresa = Q_Titulo_Pagar.fieldByName(S("CODIGO_EMPRESA"));
    empresa.setValue(EmpresaPermitidaTitulo(empresa.value()));
}

// Refreshes the balance and decides whether the current row may be deleted. In situation "F" it
// returns at once, leaving the buttons as they were.
void TF_Nota_Entrada_Detalhe_Novo::Q_DistribuicaoCustoAfterScroll() {
    if (situacao() == QLatin1String("F")) return;
    AbreTotalCusto();
    const db::Field* origem = Q_DistribuicaoCusto.findField(S("ORIGEM"));
    // An empty set, a missing ORIGEM column or origin "A" each forbid deletion. The change button
    // is not touched, since its handler explains the refusal itself.
    const bool pode = !Q_DistribuicaoCusto.isEmpty() && origem && origem->asString() != QLatin1String("A");
    b_ExcluiCusto->setEnabled(pode);
    MenuItem5->setEnabled(pode);
}

// Runs on every reopening of the balance and turns it into the state of the three title buttons.
void TF_Nota_Entrada_Detalhe_Novo::Q_Total_CustoAfterOpen() {
    ui::setValueKinds(Q_Total_Custo,
                      {{"VALOR_DISTRIBUIDO", ui::ValueKind::Money}, {"A_DISTRIBUIR", ui::ValueKind::Money}});
    // The title buttons may not be built yet when the balance is opened, and an empty result gives
    // no balance to judge by.
    if (!b_add_vencimento || Q_Total_Custo.isEmpty()) return;
    db::Query& n = nota();
    const TBotoesTitulos b = BotoesTitulosPelaDistribuicao(
        n.fieldByName(S("DATA_ENTRADA")).value(), Q_Total_Custo.fieldByName(S("A_DISTRIBUIR")).asDecimal(), situacao(),
        vObrigatorioTituloPagar, v_credito_icms_ativo_permanente);
    // When the rule does not apply, the buttons keep the state that other handlers gave them.
    if (!b.aplica) return;
    b_add_vencimento->setEnabled(b.adiciona);
    b_modifica_vencimento->setEnabled(b.modifica);
    b_exclui_vencimento->setEnabled(b.exclui);
}

// Sets the change and delete buttons for the current title. Q_Total_CustoAfterOpen sets the same
// two from the balance, so the handler that ran last prevails.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll() {
    if (!b_modifica_vencimento || situacao() == QLatin1String("F")) return;
    // With this flag on, both buttons are off whatever the title holds, so the rules below are not
    // reached.
    if (lista_->v_AprovacaoTituloPagar) {
        b_modifica_vencimento->setEnabled(false);
        b_exclui_vencimento->setEnabled(false);
        return;
    }
    const bool temTitulos = Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty();
    const bool livre = temTitulos && v_credito_icms_ativo_permanente == 0;
    // A retained tax's title goes with its tax, not by hand.
    const db::Field* imposto = temTitulos ? Q_Titulo_Pagar.findField(S("SEQUENCIAL_TRIBUTACAO_ENTRADA")) : nullptr;
    b_modifica_vencimento->setEnabled(livre);
    // A title that carries a tax sequence can still be changed but not deleted; a null sequence,
    // or a query without that column, leaves deletion to the general rule.
    b_exclui_vencimento->setEnabled(livre && (!imposto || imposto->isNull()));
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click(QObject*) {
    Edit2->setFocus();
    // The search form is shared and created on first need, without a parent, so it outlives this
    // window.
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant id = F_PesquisaGlobal5->Open(
        S("SELECT /*PRG #1754*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM zelta_ger.tabela_rateio t"), 1, 2,
        1, pgWordSearch, QString());
    if (id.isNull()) return;
    Edit2->setText(id.toString());
    // Changing the text from code does not leave the edit, so the description is fetched by a
    // direct call.
    Edit2Exit(SpeedButton2);
}

// Keeps the description in step with the code: an empty code clears it, and a lookup that yields
// null leaves it blank. SpeedButton3Click quotes this label in its question.
void TF_Nota_Entrada_Detalhe_Novo::Edit2Exit(QObject*) {
    const QString id = Edit2->text().trimmed();
    Label39->setText(id.isEmpty() ? QString()
                                  : BuscaValor(S("ZELTA_GER.TABELA_RATEIO"), S("DESCRICAO"), S("ID_TABELA_RATEIO"), QString(), id)
                                        .toString());
}

// The header is saved before the table code is even looked at, so it stays saved when the code is
// empty or the clerk answers no.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton3Click(QObject*) {
    db::Query& n = nota();
    if (AntesSistemaCusto(n.fieldByName(S("DATA_ENTRADA")).value())) {
        ui::Dialogs::messageDlg(S(kMsgDataSistemaCusto), ui::mtWarning, ui::mbOK);
        return;
    }
    if (editando(n)) {
        Grava();
        if (!editando(n)) n.edit();
    }
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty()) return;
    bool ok = false;
    // The conversion fails for text such as "12a" and for numbers too large for 64 bits; both end
    // in the same warning.
    const qlonglong tabela = texto.toLongLong(&ok);
    if (!ok) {
        ui::Dialogs::messageDlg(S("Informe o código numérico da Tabela de Rateio!"), ui::mtWarning, ui::mbOK);
        Edit2->setFocus();
        return;
    }
    if (ui::Dialogs::messageDlg(S("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label39->text() + S("?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The rows are inserted by the database package and committed in the same block, so they
    // cannot be undone by cancelling the note. The commit closes whatever else is pending in that
    // session too.
    executa(S(" begin     \n   zelta_ger.pkg_tabela_rateio_item.incluir_nota_entrada_custo(:p_id_tabela_rateio, "
              ":p_sequencial_nota_entrada); \n   commit; \n end;      "),
            {{S("p_id_tabela_rateio"), tabela}, {S("p_sequencial_nota_entrada"), n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value()}});
    // The rows did not pass through the dataset, so its insert and post handlers did not run for
    // them and the grid knows nothing of them until it is reopened.
    AbreDistribuicaoCusto();
}

} // namespace zelta
