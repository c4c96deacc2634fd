// The detail window's freight pieces: the "Rateio de Frete" tab (the notes a
// freight note paid the carriage of), the "Carta Frete" group (the CT-e and
// freight letter a note came from) and the exits of the header's accounting
// codes on the "Contábil" sub-tab.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/CartaFreteNota.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Frete.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>
#include <utility>

namespace zelta {

namespace {

// Runs the freight part of the detail window: the list of notes tied to a freight note, the
// read-only freight letter grid and the lookups made when focus leaves the two accounting code
// fields. LigaFrete wires queries, controls and handlers, and has to run before AbreFrete, which
// reloads the list for the current header and sets the buttons. Adding and removing go through the
// frete_ dialog and end in AbreFrete. A post passes through beforePost, where rateioConfirmado_
// carries over an answer already obtained by PerguntasAntesDeGravarFrete.
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// A null date becomes an empty string, so the question in Q_Frete_NotaBeforePost shows a gap
// there; 5 March 2024 becomes "05/03/2024".
QString diaDe(const db::Field& f) { return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Meant to run once per window: it puts a new layout on TabSheetFrete, and Qt refuses a second
// layout on the same widget. The tab, the group box, the two edits and their buttons must already
// exist.
void TF_Nota_Entrada_Detalhe::LigaFrete() {
    Q_Frete_Nota.setDatabaseName(DataBaseName());
    // Left joins keep a link row in the list even when its note or supplier is not found; the
    // joined columns are then null. NOTA_ENTRADA is the note's printed number, while
    // SEQUENCIAL_NOTA_ENTRADA is its key.
    Q_Frete_Nota.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ R.SEQUENCIAL_FRETE_NOTA_ENTRADA, R.SEQUENCIAL_NOTA_FRETE, R.SEQUENCIAL_NOTA_ENTRADA, "
        "N.NUMERO_NOTA NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL, F.RAZAO_SOCIAL, N.CODIGO_FORNECEDOR "
        "FROM ZELTA_MAT.FRETE_NOTA_ENTRADA R "
        "LEFT JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA "
        "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
        "WHERE R.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE ORDER BY R.SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    // Just the link table's own three columns are written; number, supplier and value belong to
    // the joined tables.
    Upd_Frete_Nota.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)"));
    Upd_Frete_Nota.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.FRETE_NOTA_ENTRADA SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE, "
        "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = "
        ":OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Upd_Frete_Nota.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = "
        ":OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    Q_Frete_Nota.setCachedUpdates(true);
    Q_Frete_Nota.setUpdateObject(&Upd_Frete_Nota);
    Q_Frete_Nota.setKeyFields(QStringLiteral("SEQUENCIAL_FRETE_NOTA_ENTRADA"));
    // The field settings are made again at each open, because AbreFrete closes and reopens the
    // query.
    Q_Frete_Nota.afterOpen = [this](db::DataSet&) {
        ui::setValueKind(Q_Frete_Nota.fieldByName("VALOR_TOTAL"), ui::ValueKind::Money);
        // The apportioned note's columns are read, not written; the key comes with the insert.
        for (db::Field* f : Q_Frete_Nota.fields()) f->setRequired(false);
    };
    // The key is drawn from the sequence as soon as the row is inserted, before it is posted, so a
    // cancelled insert leaves a gap in the numbers.
    Q_Frete_Nota.afterInsert = [this](db::DataSet& ds) {
        ds.fieldByName("SEQUENCIAL_FRETE_NOTA_ENTRADA")
            .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ ZELTA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL FROM DUAL"),
                                        {}, QVariant(), DataBaseName()));
        // The header shown in the window is the freight note itself, so its key becomes the parent
        // key of the link row.
        ds.fieldByName("SEQUENCIAL_NOTA_FRETE").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    };
    // The dialog names the note before the entry dates are compared.
    Q_Frete_Nota.beforePost = [this](db::DataSet& ds) {
        // Taking the answer also clears it, so it serves a single post even if a later step
        // throws. With 120 confirmed, a post for note 120 skips the question, while one for 121 is
        // checked again.
        const QVariant confirmado = std::exchange(rateioConfirmado_, QVariant());
        if (frete_) frete_->ResolveNota(ds);
        if (!confirmado.isNull() && confirmado == ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()) return;
        Q_Frete_NotaBeforePost(ds);
    };

    auto* aba = new QVBoxLayout(TabSheetFrete);
    DBGrid6 = new ui::DataGrid(QStringLiteral("DBGrid6"), TabSheetFrete);
    DBGrid6->setReadOnly(true);
    DBGrid6->setDataSource(&DS_Frete_Nota);
    // Titles go through fromUtf8 because some hold accents; the field names are plain ASCII. Each
    // column is named after grid and field, as in "DBGrid6SERIE".
    for (auto [campo, titulo, largura] :
         {std::tuple{"ESPECIE", "Esp.", 45}, std::tuple{"NOTA_ENTRADA", "Nota Entrada", 90}, std::tuple{"SERIE", "Sér.", 40},
          std::tuple{"CODIGO_FORNECEDOR", "Fornecedor", 80}, std::tuple{"RAZAO_SOCIAL", "Razão Social", 300},
          std::tuple{"VALOR_TOTAL", "Valor", 110}})
        DBGrid6->addColumn(QStringLiteral("DBGrid6") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                           QString::fromUtf8(titulo), largura);
    aba->addWidget(DBGrid6, 1);
    panelFrete = new QFrame(TabSheetFrete);
    panelFrete->setObjectName(QStringLiteral("panelFrete"));
    auto* botoes = new QHBoxLayout(panelFrete);
    botoes->setContentsMargins(0, 0, 0, 0);
    B_Adiciona_Nota = new ui::SpeedButton(QStringLiteral("B_Adiciona_Nota"), QStringLiteral("Adiciona"), panelFrete);
    B_Exclui_Nota = new ui::SpeedButton(QStringLiteral("B_Exclui_Nota"), QStringLiteral("Exclui"), panelFrete);
    botoes->addWidget(B_Adiciona_Nota);
    botoes->addWidget(B_Exclui_Nota);
    botoes->addStretch(1);
    aba->addWidget(panelFrete);
    ui::bindClick(B_Adiciona_Nota, this, &TF_Nota_Entrada_Detalhe::B_Adiciona_NotaClick);
    ui::bindClick(B_Exclui_Nota, this, &TF_Nota_Entrada_Detalhe::B_Exclui_NotaClick);
    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenu6"), this);
    Adiciona4 = menu->addItem(QStringLiteral("Adiciona4"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert));
    Exclui4 = menu->addItem(QStringLiteral("Exclui4"), QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The menu items press the buttons instead of calling the dialog, so both ways in meet the
    // same enabled check in the click handlers.
    connect(Adiciona4, &QAction::triggered, this, [this] { ui::performClick(B_Adiciona_Nota); });
    connect(Exclui4, &QAction::triggered, this, [this] { ui::performClick(B_Exclui_Nota); });
    ui::setPopupMenu(DBGrid6, menu);

    // The freight letter: read only.
    detalhe_entrada::PreparaCartaFrete(Q_CartaFrete, DataBaseName());
    DBGridCartaFrete = detalhe_entrada::MontaGradeCartaFrete(gbCartaFrete, &DS_CartaFrete);

    // The header's accounting codes.
    ui::bindExit(DBEdit23, this, &TF_Nota_Entrada_Detalhe::DBEdit23Exit);
    ui::bindExit(DBEdit24, this, &TF_Nota_Entrada_Detalhe::DBEdit24Exit);
    // F3 in either code field presses the button paired with it, but only while that button is
    // enabled.
    for (const auto& par : {std::pair{DBEdit23, b_empenho}, std::pair{DBEdit24, b_objeto_custo}}) {
        // Copied into a local because the handler outlives the loop: a captured reference to par
        // would dangle once the temporary list is gone.
        ui::SpeedButton* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled()) ui::performClick(botao);
        });
    }
}

// Both click handlers finish here, so grid and buttons follow the change just made. An open note
// with an empty list gets Adiciona only; a closed note with three rows gets neither button.
void TF_Nota_Entrada_Detalhe::AbreFrete() {
    Q_Frete_Nota.close();
    Q_Frete_Nota.open({{QStringLiteral("SEQUENCIAL_NOTA_FRETE"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    // Notes are apportioned and taken out only while the freight note is open.
    const bool aberta = !SituacaoFechada();
    B_Adiciona_Nota->setEnabled(aberta);
    Adiciona4->setEnabled(aberta);
    B_Exclui_Nota->setEnabled(aberta && !Q_Frete_Nota.isEmpty());
    Exclui4->setEnabled(B_Exclui_Nota->isEnabled());
}

void TF_Nota_Entrada_Detalhe::AbreCartaFrete() {
    detalhe_entrada::AbreCartaFrete(Q_CartaFrete, gbCartaFrete, campo("SEQUENCIAL_CARTA_FRETE").value());
}

void TF_Nota_Entrada_Detalhe::B_Adiciona_NotaClick(QObject*) {
    if (!B_Adiciona_Nota->isEnabled()) return;
    // The header is saved before the dialog opens, since the new row takes its
    // SEQUENCIAL_NOTA_FRETE from the header's key.
    GravaCabecalho();
    // Created at first use and kept for later calls; until then frete_ is null, which is why the
    // posting code tests it.
    if (!frete_) frete_ = new TF_Nota_Entrada_Frete(this);
    frete_->NovoRegistro(Q_Frete_Nota);
    AbreFrete();
}

void TF_Nota_Entrada_Detalhe::B_Exclui_NotaClick(QObject*) {
    if (!B_Exclui_Nota->isEnabled() || !Q_Frete_Nota.active() || Q_Frete_Nota.isEmpty()) return;
    if (!frete_) frete_ = new TF_Nota_Entrada_Frete(this);
    frete_->ExcluiRegistro(Q_Frete_Nota);
    AbreFrete();
}

// Asks for confirmation when the chosen note and the freight note have different entry dates. Any
// answer but yes throws Abort, which stops the caller: the post itself, or
// PerguntasAntesDeGravarFrete before it records a confirmation.
void TF_Nota_Entrada_Detalhe::Q_Frete_NotaBeforePost(db::DataSet& ds) {
    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT /*PRG #1754*/ NUMERO_NOTA, DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA "
                          "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
           {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    // A null key lands here too, as an SQL comparison with null matches no row; there is then no
    // date to compare and no question.
    if (n.isEmpty()) return;
    // The time of day is dropped, so entries at 08:00 and 17:30 on the same day count as equal.
    const QDate entrada = n.fieldByName("DATA_ENTRADA").asDateTime().date();
    const QDate entradaFrete = campo("DATA_ENTRADA").asDateTime().date();
    if (entrada == entradaFrete) return;
    // The freight note's entry date is compared; its issue date is what the clerk reads.
    if (ui::Dialogs::messageDlg(QStringLiteral("A nota entrada ") + n.fieldByName("NUMERO_NOTA").asString() +
                                    QStringLiteral(" a qual irá fazer o rateio possui data entrada ") +
                                    diaDe(n.fieldByName("DATA_ENTRADA")) + QStringLiteral(" diferente da nota do frete ") +
                                    diaDe(campo("DATA_EMISSAO")) + QStringLiteral(", deseja prosseguir ?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        throw Abort();
}

// Puts the date question ahead of the save, so that beforePost need not repeat it. Nothing is
// asked unless a link row is being inserted or edited.
void TF_Nota_Entrada_Detalhe::PerguntasAntesDeGravarFrete() {
    // Cleared first, so an answer left by an earlier attempt that never reached the post cannot
    // count for this one.
    rateioConfirmado_.clear();
    if (!editando(Q_Frete_Nota)) return;
    if (frete_) frete_->ResolveNota(Q_Frete_Nota);
    Q_Frete_NotaBeforePost(Q_Frete_Nota);
    // Reached only if the check did not abort, whether the user said yes or no question was
    // needed. A null key stored here does not count as a confirmation, and beforePost checks
    // again.
    rateioConfirmado_ = Q_Frete_Nota.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
}

// Refreshes the description from the code and warns about a code that cannot be used. It works
// only while the header is being edited, because it writes to the header.
void TF_Nota_Entrada_Detalhe::DBEdit23Exit(QObject*) {
    db::Query& cab = Cabecalho();
    if (!editando(cab)) return;
    const QVariant codigo = campo("CODIGO_EMPENHO").value();
    db::Query e(DataBaseName());
    e.open(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO, NVL(ATIVO, 0) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 0) "
                          "TIPO_EMPENHO_FINANCEIRO FROM ZELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO"),
           {{QStringLiteral("CODIGO"), codigo}});
    // Comes before the test for an empty field, so that erasing the code also erases the old
    // description.
    muda("DESCRICAO_EMPENHO", e.isEmpty() ? QVariant() : e.fieldByName("DESCRICAO").value());
    if (DBEdit23->text().trimmed().isEmpty()) return;
    // With the value 1 the code is also passed to verifica_conta_contabil, and the warnings speak
    // of an accounting account instead of an "empenho".
    const bool unificado = plano_contas_unificado == 1;
    if (unificado) verifica_conta_contabil(codigo);
    if (e.isEmpty()) return;
    QString aviso;
    // NVL in the query turns null into 0, so an unset flag counts as off. One warning at most is
    // shown: with both flags at 0, the user reads just the one about the inactive code.
    if (e.fieldByName("ATIVO").asInteger() == 0)
        aviso = unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!");
    else if (e.fieldByName("TIPO_EMPENHO_FINANCEIRO").asInteger() == 0)
        aviso = unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                          : QStringLiteral("Empenho não ativado para Financeiro!!");
    if (aviso.isEmpty()) return;
    ui::Dialogs::messageDlg(aviso, ui::mtWarning, ui::mbOK);
    // Focus returns to the field only if it is visible; the code itself is left as typed.
    if (DBEdit23->isVisible()) DBEdit23->setFocus();
}

// Same course as DBEdit23Exit: the description is refreshed or cleared first, and an empty field
// then ends the check without a warning.
void TF_Nota_Entrada_Detalhe::DBEdit24Exit(QObject*) {
    db::Query& cab = Cabecalho();
    if (!editando(cab)) return;
    db::Query o(DataBaseName());
    o.open(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO, NVL(ATIVO, 0) ATIVO FROM ZELTA_GER.OBJETO_CUSTO "
                          "WHERE CODIGO_OBJETO_CUSTO = :CODIGO"),
           {{QStringLiteral("CODIGO"), campo("CODIGO_OBJETO_CUSTO").value()}});
    muda("DESCRICAO_OBJETO_CUSTO", o.isEmpty() ? QVariant() : o.fieldByName("DESCRICAO").value());
    if (DBEdit24->text().trimmed().isEmpty()) return;
    // Only a code that is found and active passes; an unknown one gets the same warning as an
    // inactive one.
    if (!o.isEmpty() && o.fieldByName("ATIVO").asInteger() != 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("Objeto de Custo não esta Ativo!!"), ui::mtWarning, ui::mbOK);
    if (DBEdit24->isVisible()) DBEdit24->setFocus();
}

} // namespace zelta
