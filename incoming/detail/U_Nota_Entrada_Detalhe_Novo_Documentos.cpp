// Referenced documents tab of the incoming note: the references the note
// makes to other notes, loads, cattle receptions, producer notes and CT-e,
// added and changed through the referenced-documents dialog and checked
// before each is stored.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"

#include "frame/C_DetailGridBase.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

using namespace detalhe_entrada;

namespace {

// Builds the referenced documents tab and keeps its rows consistent with the note. Adding or
// changing a reference first saves a note under edit, then opens the dialog through
// editaDocumento, and the list is read again when the dialog is done. While the dialog lives,
// F_DocumentosReferenciados points to it, and the before-post handler reads its active page and
// editors to decide which kind of document the row refers to. The note's
// TIPO_DOCUMENTOS_RELACIONADOS and RATEIO_MANUAL steer which columns show, which defaults a new
// row gets and which checks a post must pass. A refusal shows a message and aborts, so the row is
// not posted.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// These two-letter codes are what the note stores in TIPO_DOCUMENTOS_RELACIONADOS. They are not
// the one-letter TIPO written on each reference row, so the two must not be compared with each
// other.
const char* const kTiposDocumentos[][2] = {
    {"NE", "Nota Entrada"}, {"NS", "Nota Saída"}, {"RG", "Recebimento de Gado"}, {"NP", "Nota Fiscal Produtor"}, {"CT", "CT-e"}};

// The list's columns: field, caption, width.
const ui::ColumnSpec kColunasDocumentos[] = {
    {nullptr, "TIPO", "Tipo", 110},
    {nullptr, "ESPECIE", "Espécie", 60},
    {nullptr, "SERIE", "Série", 45},
    {nullptr, "NUMERO_DOCUMENTO", "Número", 80},
    {nullptr, "DATA_EMISSAO", "Emissão", 80},
    {nullptr, "CLIENTE_FORNECEDOR", "Fornecedor/Cliente", 220},
    {nullptr, "SEQUENCIAL_ROMANEIO", "Romaneio", 75},
    {nullptr, "VALOR_TOTAL", "Valor Total", 90},
    {nullptr, "VALOR_FRETE", "Valor Frete", 90},
    {nullptr, "VALOR_RATEIO", "Rateio", 90},
    {nullptr, "CHAVE_ACESSO", "Chave Acesso", 320},
};

// Shows a refusal as the dialog the system uses for it and stops the post.
[[noreturn]] void recusa(const RecusaDocumento& r) {
    ui::Dialogs::messageDlg(r.texto, r.erro ? ui::mtError : ui::mtInformation, ui::mbOK);
    zelta::abort();
}

// Wraps a fixed text so it takes the same path as a refusal coming from the rules. By default it
// appears as information; true turns it into an error.
[[noreturn]] void recusa(const char* texto, bool erro = false) { recusa(RecusaDocumento{S(texto), erro}); }

// Spaces alone count as empty, so an editor holding just blanks is treated as not filled in.
bool vazio(const QString& t) { return t.trimmed().isEmpty(); }

} // namespace

// Prepares the two queries and builds the tab's controls, wiring the buttons, the pop-up menu and
// the events. It opens no query; abreDocumentosRelacionados does that once a note is there to
// supply the key.
void TF_Nota_Entrada_Detalhe_Novo::criaAbaDocumentos() {
    q_DocumentosRelacionados.sql().setText(SqlDocumentosRelacionados());
    PreparaAtualizacaoDocumentos(UPD_DocumentosRelacionados);
    q_DocumentosRelacionados.setCachedUpdates(true);
    q_DocumentosRelacionados.setUpdateObject(&UPD_DocumentosRelacionados);
    // The events are set before the query is first opened, so the first opening already gets its
    // display formats.
    q_DocumentosRelacionados.afterOpen = [this](db::DataSet&) { q_DocumentosRelacionadosAfterOpen(); };
    q_DocumentosRelacionados.afterInsert = [this](db::DataSet&) { q_DocumentosRelacionadosAfterInsert(); };
    q_DocumentosRelacionados.beforePost = [this](db::DataSet&) { q_DocumentosRelacionadosBeforePost(); };
    // The kinds come from the constant table above and not from a database table: each pair
    // becomes one select, the first being SELECT 'NE' CODIGO, 'Nota Entrada' DESCRICAO FROM DUAL,
    // and the five are joined by UNION ALL. A new kind needs just a new pair to appear in the
    // combo.
    QStringList tipos;
    for (const auto& t : kTiposDocumentos)
        tipos << S("SELECT '%1' CODIGO, '%2' DESCRICAO FROM DUAL").arg(S(t[0]), S(t[1]));
    Q_TipoDocRelacionados.sql().setText(tipos.join(S(" UNION ALL ")));

    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* pagina = new QWidget(tbsDocumentosRelacionados);
    auto* coluna = new QVBoxLayout(pagina);
    // A Qt widget takes a single layout, so one already on the tab is reused and a new one is made
    // only when there is none.
    if (QLayout* l = tbsDocumentosRelacionados->layout()) l->addWidget(pagina);
    else (new QVBoxLayout(tbsDocumentosRelacionados))->addWidget(pagina);
    auto* topo = new QHBoxLayout();
    topo->addWidget(new QLabel(S("Tipo Documento"), pagina));
    dbcomboTipo = new ui::DBLookupComboBox(S("dbcomboTipo"), pagina);
    dbcomboTipo->setDataSource(fonte);
    dbcomboTipo->setDataField(S("TIPO_DOCUMENTOS_RELACIONADOS"));
    dbcomboTipo->keyField = S("CODIGO");
    dbcomboTipo->listField = S("DESCRICAO");
    dbcomboTipo->setListSource(&DS_TipoDocRelacionados);
    dbcomboTipo->setMinimumWidth(180);
    topo->addWidget(dbcomboTipo);
    checkRateioManual = new ui::DBCheckBox(S("checkRateioManual"), S("Rateio Manual"), pagina);
    checkRateioManual->setDataSource(fonte);
    checkRateioManual->setDataField(S("RATEIO_MANUAL"));
    checkRateioManual->valueChecked = S("1");
    checkRateioManual->valueUnchecked = S("0");
    topo->addWidget(checkRateioManual);
    topo->addStretch(1);
    coluna->addLayout(topo);
    auto* linha = new QHBoxLayout();
    grdDocumentosRelacionados = new ui::DataGrid(S("grdDocumentosRelacionados"), pagina);
    // The grid is read-only because references are changed through the dialog, where the
    // before-post checks find the page and editors they need.
    grdDocumentosRelacionados->setReadOnly(true);
    grdDocumentosRelacionados->setDataSource(&DS_DocumentosRelacionados);
    grdDocumentosRelacionados->addColumns(kColunasDocumentos, S("grdDocumentosRelacionados"));
    linha->addWidget(grdDocumentosRelacionados, 1);
    auto* botoes = new QVBoxLayout();
    b_addDocumentosRelacionados = new ui::SpeedButton(S("b_addDocumentosRelacionados"), S("Adiciona"), pagina, S("Adiciona um novo registro"));
    B_modificaRef = new ui::SpeedButton(S("B_modificaRef"), S("Modifica"), pagina, S("Edita o registro corrente"));
    b_delDocumentosRelacionados = new ui::SpeedButton(S("b_delDocumentosRelacionados"), S("Exclui"), pagina, S("Exclui o registro corrente"));
    for (QWidget* b : {static_cast<QWidget*>(b_addDocumentosRelacionados), static_cast<QWidget*>(B_modificaRef),
                       static_cast<QWidget*>(b_delDocumentosRelacionados)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    coluna->addLayout(linha, 1);
    // The grid's pop-up: the two first items both open the dialog on a new row, as the system does.
    grdDocumentosRelacionados->setContextMenuPolicy(Qt::ActionsContextMenu);
    AdicionaDocumento1 = new QAction(S("Adiciona"), grdDocumentosRelacionados);
    AdicionaDocumento1->setShortcut(QKeySequence(Qt::Key_Insert));
    ModificaDocumento1 = new QAction(S("Modifica"), grdDocumentosRelacionados);
    ModificaDocumento1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    ExcluiDocumento1 = new QAction(S("Exclui"), grdDocumentosRelacionados);
    ExcluiDocumento1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {AdicionaDocumento1, ModificaDocumento1, ExcluiDocumento1}) {
        // Limits the shortcuts to the grid and its children. Without it Insert or Ctrl+Delete
        // would act on references while the user works elsewhere in the window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grdDocumentosRelacionados->addAction(a);
    }
    // The menu items click the buttons instead of calling the handlers, so menu, shortcut and
    // button share one path and one enabled check.
    connect(AdicionaDocumento1, &QAction::triggered, this, [this] { b_addDocumentosRelacionados->click(); });
    connect(ModificaDocumento1, &QAction::triggered, this, [this] { b_addDocumentosRelacionados->click(); });
    connect(ExcluiDocumento1, &QAction::triggered, this, [this] { b_delDocumentosRelacionados->click(); });
    ui::bindClick(b_addDocumentosRelacionados, this, &TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick);
    ui::bindClick(B_modificaRef, this, &TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick);
    ui::bindClick(b_delDocumentosRelacionados, this, &TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick);
    dbcomboTipo->onCloseUp = [this](QObject* s) { dbcomboTipoCloseUp(s); };
    // Qt does not support exceptions leaving a slot, so this directly connected handler is called
    // through runGuarded.
    connect(checkRateioManual, &QCheckBox::clicked, this, [this] { ui::runGuarded(this, [this] { checkRateioManualClick(checkRateioManual); }); });
}

// Reads the references of the current note and sets the controls to match them. It runs after each
// dialog and each deletion, so whether the kind may be changed is decided from the list just read.
void TF_Nota_Entrada_Detalhe_Novo::abreDocumentosRelacionados() {
    const QVariant chave = nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // The kinds do not depend on the note, so their query is opened once and the combo loaded from
    // it then.
    if (!Q_TipoDocRelacionados.active()) {
        Q_TipoDocRelacionados.open();
        dbcomboTipo->reloadList();
    }
    q_DocumentosRelacionados.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    checkRateioManual->setVisible(nota().fieldByName(S("TIPO_DOCUMENTOS_RELACIONADOS")).asString() == QLatin1String("NE"));
    // The kind and the apportionment mode stay as they are while references exist.
    if (!q_DocumentosRelacionados.isEmpty()) {
        dbcomboTipo->setEnabled(false);
        checkRateioManual->setEnabled(false);
    } else {
        // With no references the kind may be chosen, but only where adding is allowed: the combo
        // follows the add button's enabled state.
        dbcomboTipo->setEnabled(b_addDocumentosRelacionados->isEnabled());
        // Run as if the user had just closed the combo, so the manual apportionment box is set up
        // for the kind the note already has.
        dbcomboTipoCloseUp(dbcomboTipo);
    }
    // Needed for the branch with references, which does not pass through dbcomboTipoCloseUp and
    // would otherwise keep the column visibility of the note shown before.
    checkRateioManualClick(checkRateioManual);
}

// Applies the chosen kind. Manual apportionment belongs to NE, so for another kind the box is
// hidden and a mark left on the note is taken back to 0.
void TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp(QObject*) {
    db::Query& n = nota();
    const QString tipo = n.fieldByName(S("TIPO_DOCUMENTOS_RELACIONADOS")).asString();
    const bool entrada = tipo == QLatin1String("NE");
    checkRateioManual->setVisible(entrada);
    // Three conditions together: kind NE, no references yet and adding allowed. Once a first
    // reference exists, the mode can no longer be switched from here.
    checkRateioManual->setEnabled(entrada && q_DocumentosRelacionados.isEmpty() && b_addDocumentosRelacionados->isEnabled());
    // The note is put into edit only when there is a mark to remove. Since this also runs when the
    // list is opened, dropping the test would start an edit on notes that were merely being looked
    // at.
    if (!entrada && n.fieldByName(S("RATEIO_MANUAL")).asInteger() != 0) {
        if (!editando(n)) n.edit();
        n.fieldByName(S("RATEIO_MANUAL")).setValue(0);
    }
    checkRateioManualClick(checkRateioManual);
}

// "Valor Frete" shows on a freight note referencing outgoing notes when the
// company closes freight at billing; "Rateio" while the apportionment is manual.
void TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick(QObject*) {
    db::Query& n = nota();
    // The parameters are read only when their query is open; a closed one counts as the option
    // being off, and the freight column stays hidden.
    const bool freteFaturamento = Q_Parametros.active() && Q_Parametros.fieldByName(S("FECHAMENTO_FRETE_FATURAMENTO")).asInteger() == 1;
    if (ui::GridColumn* c = grdDocumentosRelacionados->columnByField(S("VALOR_FRETE")))
        c->setVisible(n.fieldByName(S("TIPO_DOCUMENTOS_RELACIONADOS")).asString() == QLatin1String("NS") &&
                      n.fieldByName(S("EH_FRETE")).asInteger() == 1 && freteFaturamento);
    if (ui::GridColumn* c = grdDocumentosRelacionados->columnByField(S("VALOR_RATEIO")))
        c->setVisible(n.fieldByName(S("RATEIO_MANUAL")).asInteger() == 1);
}

// Sets formats on the fields the query has just produced. A field absent from the select is
// skipped, because findField gives null for it.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterOpen() {
    for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
        if (db::Field* f = q_DocumentosRelacionados.findField(S(c))) f->setDisplayFormat(S("0.00"));
    // The mask splits the access key into 2+4+14+2+3+9+9+1 = 44 digits, the length of an NF-e or
    // CT-e key. The 14 in the middle are shown in CNPJ form.
    if (db::Field* f = q_DocumentosRelacionados.findField(S("CHAVE_ACESSO")))
        f->setEditMask(S("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
}

// Opens the dialog on a new reference. If the save of the note throws, the dialog does not open
// and no reference is started.
void TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick(QObject*) {
    if (!b_addDocumentosRelacionados->isEnabled()) return;
    db::Query& n = nota();
    // A reference belongs to a stored note.
    if (editando(n)) {
        Grava();
        // The save ends the edit the user was in, so it is started again and the note stays
        // editable under the dialog.
        n.edit();
    }
    if (!q_DocumentosRelacionados.active()) abreDocumentosRelacionados();
    editaDocumento(true);
}

// Opens the dialog on the current reference after saving the note. Without an open list or a
// current row there is nothing to change and it returns without a message.
void TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick(QObject*) {
    if (!B_modificaRef->isEnabled() || !q_DocumentosRelacionados.active() || q_DocumentosRelacionados.isEmpty()) return;
    db::Query& n = nota();
    if (n.state() == db::State::Edit && q_DocumentosRelacionados.fieldByName(S("TIPO")).asString() == S("Inconsistência")) {
        ui::Dialogs::messageDlg(S("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no sistema após "
                                  "a importação!Por favor, exclua e lance-o novamente!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // The key is taken before the save, so the row can be found again even if the position in the
    // list changes meanwhile.
    const QVariant documento = q_DocumentosRelacionados.fieldByName(S("ID_NOTA_ENTRADA_DOCUMENTOS")).value();
    // Here the save runs in every case, whereas the add handler saves only a note already being
    // edited; the note is therefore put into edit first.
    if (!editando(n)) n.edit();
    Grava();
    n.edit();
    // The save reopened nothing, but the row is found again by its key should the list have moved.
    if (!q_DocumentosRelacionados.locate(S("ID_NOTA_ENTRADA_DOCUMENTOS"), documento)) return;
    editaDocumento(false);
}

// The dialog lives for one new or changed reference; the list is read again afterwards.
void TF_Nota_Entrada_Detalhe_Novo::editaDocumento(bool novo) {
    std::unique_ptr<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo> dialogo(
        new TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(this, nota(), q_DocumentosRelacionados, DS_DocumentosRelacionados));
    // Published for as long as the dialog works, because posting a reference triggers the
    // before-post handler, which looks at the dialog through this member.
    F_DocumentosReferenciados = dialogo.get();
    // Declared after the dialog's owner and so destroyed before it: the member is null by the time
    // the dialog is deleted, also when the dialog leaves by an exception. Swapping the two
    // declarations would leave it pointing at a deleted dialog for a moment.
    struct Libera {
        TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo*& p;
        ~Libera() { p = nullptr; }
    } libera{F_DocumentosReferenciados};
    if (novo) dialogo->NovoRegistro(q_DocumentosRelacionados);
    else dialogo->AlteraRegistro(q_DocumentosRelacionados);
    abreDocumentosRelacionados();
}

// Deletes the current reference after a confirmation. Any answer other than yes leaves the row and
// the list as they are.
void TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick(QObject*) {
    if (!b_delDocumentosRelacionados->isEnabled() || !q_DocumentosRelacionados.active() || q_DocumentosRelacionados.isEmpty()) return;
    if (ui::Dialogs::messageDlg(S("Confirma exclusão do registro?"), ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) return;
    // Set after the confirmation and before the deletion, so a declined question does not reload
    // the list while a deletion does, whichever way it ends.
    const auto reabre = qScopeGuard([this] { abreDocumentosRelacionados(); });
    ExcluiDocumentoRelacionado(q_DocumentosRelacionados);
}

// Gives a new reference its key, its note and its defaults. The early return splits it in two: the
// lines before it serve every kind, those after it just producer notes (NP).
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterInsert() {
    db::Query& q = q_DocumentosRelacionados;
    db::Query& n = nota();
    auto f = [&q](const char* c) -> db::Field& { return q.fieldByName(S(c)); };
    // The key is drawn as soon as the row is inserted, not when it is posted. An Oracle sequence
    // does not take numbers back, so cancelled rows leave gaps.
    f("ID_NOTA_ENTRADA_DOCUMENTOS").setValue(ProximoValorSequence(S("ZELTA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS")));
    f("SEQUENCIAL_NOTA_ENTRADA").setValue(n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    // Under manual apportionment the row starts with the amount still pending on the note, which
    // the user may lower to share it among several documents.
    if (n.fieldByName(S("RATEIO_MANUAL")).asInteger() == 1) f("VALOR_RATEIO").setAsMoney(retornaValorPendenteRel());
    if (n.fieldByName(S("TIPO_DOCUMENTOS_RELACIONADOS")).asString() != QLatin1String("NP")) return;
    f("ESPECIE").setValue(S("NFP"));
    const QVariant fornecedor = n.fieldByName(S("CODIGO_FORNECEDOR")).value();
    const QVariant propriedade = n.fieldByName(S("ID_PROPRIEDADE_RURAL")).value();
    // Supplier and rural property are copied as a pair. If the note lacks either one, the four
    // fields stay empty instead of describing a producer without a property.
    if (!fornecedor.isNull() && !propriedade.isNull()) {
        f("CODIGO_ENTIDADE").setValue(fornecedor);
        f("CLIENTE_FORNECEDOR").setValue(n.fieldByName(S("RAZAO_SOCIAL_FORNECEDOR")).value());
        f("NP_ID_PROPRIEDADE_RURAL").setValue(propriedade);
        f("DESC_PROPRIEDADE_RURAL").setValue(n.fieldByName(S("DESC_PROPRIEDADE_RURAL")).value());
    }
    f("DATA_EMISSAO").setValue(n.fieldByName(S("DATA_EMISSAO")).value());
    // A starting value: the before-post handler replaces it with R when the row ends up with an
    // ID_NOTA_FISCAL_PRODUTOR.
    f("TIPO").setValue(S("P"));
    f("NP_MODELO_DOCUMENTO_FISCAL").setValue(4);
}

// Turns the note data typed in the row into the key of a stored note. On a refusal it shows the
// reason and returns -1, so callers must test for -1 before using the result.
QVariant TF_Nota_Entrada_Detalhe_Novo::sequencial_nota(TipoNota tipo) {
    const LocalizacaoNota l =
        LocalizaNotaDigitada(tipo, q_DocumentosRelacionados, nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    if (!l.recusa) return l.chave;
    ui::Dialogs::messageDlg(l.recusa.texto, ui::mtInformation, ui::mbOK);
    return -1;
}

// False, after a message, when the document is already tied to this note. The dialog's active page
// decides which kind of key is being compared; without a dialog the key is taken as that of an
// outgoing note.
bool TF_Nota_Entrada_Detalhe_Novo::verificaNotaRelacionada(const QVariant& relacionada) {
    const bool entrada = F_DocumentosReferenciados &&
                         F_DocumentosReferenciados->pc_Notas->activePage() == F_DocumentosReferenciados->ts_nota_entrada;
    if (!DocumentoJaRelacionado(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value(),
                                entrada ? TipoNota::Entrada : TipoNota::Saida, relacionada))
        return true;
    ui::Dialogs::messageDlg(S("Documento já relacionado!"), ui::mtInformation, ui::mbOK);
    return false;
}

bool TF_Nota_Entrada_Detalhe_Novo::verificaRomaneioRelacionado(const QVariant&, const QVariant&) { return true; }

core::Money TF_Nota_Entrada_Detalhe_Novo::retornaValorPendenteRel() {
    return ValorPendenteRateio(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
}

// Checks the row's share through RecusaRateio, giving it the row's own key and amount and the
// note's total. A RecusaDocumento that tests false means the share is accepted.
void TF_Nota_Entrada_Detalhe_Novo::validaValorRateioDocRel() {
    db::Query& q = q_DocumentosRelacionados;
    const RecusaDocumento r = RecusaRateio(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value(),
                                           q.fieldByName(S("ID_NOTA_ENTRADA_DOCUMENTOS")).value(),
                                           q.fieldByName(S("VALOR_RATEIO")).asMoney(), nota().fieldByName(S("VALOR_TOTAL")).asMoney());
    if (r) recusa(r);
}

// Last check before a reference is stored, and the place where its TIPO and related keys are
// settled. The dialog's active page picks the branch, then come the rules on apportionment and
// producer notes that hold for any page. Each refusal aborts the post.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosBeforePost() {
    db::Query& q = q_DocumentosRelacionados;
    db::Query& n = nota();
    auto f = [&q](const char* c) -> db::Field& { return q.fieldByName(S(c)); };
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    f("SEQUENCIAL_NOTA_ENTRADA").setValue(chave);
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* d = F_DocumentosReferenciados;
    // Without a dialog no page is active and the page branches are skipped, while the
    // apportionment and producer checks still apply.
    ui::TabSheet* pagina = d ? d->pc_Notas->activePage() : nullptr;
    const bool inserindo = q.state() == db::State::Insert;
    if (d && pagina == d->TabCTe && vazio(d->edtNumeroCTe->text())) recusa("Operação não permitida! CTe não informado!");
    if (d && pagina == d->ts_nota_entrada) {
        // Either a typed number or a key already resolved is enough; the refusal needs both to be
        // missing.
        if (vazio(d->edt_numero_nota_ne->text()) && d->nota_entrada_relacionada.isNull())
            recusa("Operação não permitida! Uma nota de entrada deve ser informada!");
        if (d->nota_entrada_relacionada.isNull()) {
            d->nota_entrada_relacionada = sequencial_nota(TipoNota::Entrada);
            if (db::values::toInteger(d->nota_entrada_relacionada) == -1) {
                // Back to null before aborting. If -1 stayed here, the next attempt would find a
                // key that is not null, skip the lookup of the corrected number and go on with -1
                // as the related note.
                d->nota_entrada_relacionada = QVariant();
                zelta::abort();
            }
        }
        if (inserindo && !verificaNotaRelacionada(d->nota_entrada_relacionada)) zelta::abort();
        f("TIPO").setValue(S("E"));
        // Written on insertion only. A changed row keeps the note it already refers to, and the
        // duplicate check above is skipped for it as well.
        if (inserindo) f("NOTA_ENTRADA_RELACIONADA").setValue(d->nota_entrada_relacionada);
        // The opposite side is set to 0, so a row refers to an incoming note or an outgoing one,
        // not both.
        f("NOTA_SAIDA_RELACIONADA").setValue(0);
    } else if (d && pagina == d->ts_nota_saida) {
        // The load may come from the editor or already be in the row, and either is enough. Below,
        // the value in the row wins over the text in the editor.
        const bool semRomaneio = vazio(d->edt_romaneio_ns->text()) && f("SEQUENCIAL_ROMANEIO").isNull();
        const bool semNumero = vazio(d->edt_numero_nota_ns->text());
        if (semRomaneio && semNumero) recusa("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!");
        if (semNumero) {
            // The whole load: this row takes its first note and the dialog's own save writes the others.
            const QVariant romaneio = f("SEQUENCIAL_ROMANEIO").isNull() ? QVariant(d->edt_romaneio_ns->text().trimmed())
                                                                         : f("SEQUENCIAL_ROMANEIO").value();
            verificaRomaneioRelacionado(QVariant(), romaneio);
            const QList<NotaRomaneio> notas = NotasDisponiveisRomaneio(romaneio, chave, vNF_Frete == 1);
            // An empty list has to stop here, since the next lines take its first element.
            if (notas.isEmpty()) recusa("Não existem notas disponíveis para o romaneio informado!");
            f("TIPO").setValue(S("S"));
            f("NOTA_SAIDA_RELACIONADA").setValue(notas.first().notaSaida);
            f("SEQUENCIAL_ROMANEIO").setValue(notas.first().romaneio);
            f("NOTA_ENTRADA_RELACIONADA").setValue(0);
            d->nota_saida_relacionada = notas.first().notaSaida;
            // With notes 101, 102 and 103 in the load, this row takes 101 and the dialog receives
            // 102 and 103. With a single note the remaining list is empty and nothing more has to
            // be written.
            d->notasRomaneio = notas.mid(1);
        } else {
            if (d->nota_saida_relacionada.isNull()) {
                d->nota_saida_relacionada = sequencial_nota(TipoNota::Saida);
                if (db::values::toInteger(d->nota_saida_relacionada) == -1) {
                    // Reset for the same reason as on the incoming page: a kept -1 would pass for
                    // a resolved key at the next attempt.
                    d->nota_saida_relacionada = QVariant();
                    zelta::abort();
                }
            }
            if (!verificaNotaRelacionada(d->nota_saida_relacionada)) zelta::abort();
            verificaRomaneioRelacionado(d->nota_saida_relacionada, f("SEQUENCIAL_ROMANEIO").value());
            f("TIPO").setValue(S("S"));
            f("NOTA_SAIDA_RELACIONADA").setValue(d->nota_saida_relacionada);
            f("NOTA_ENTRADA_RELACIONADA").setValue(0);
        }
        // Placed after both ways of finding the outgoing note, as it reads NOTA_SAIDA_RELACIONADA,
        // which each of them has just written. For a whole load it checks the first note, the one
        // this row holds.
        if (vNF_Frete == 1)
            if (const RecusaDocumento r = RecusaNotaSaidaFrete(f("NOTA_SAIDA_RELACIONADA").value(), chave)) recusa(r);
    } else if (!f("ID_NOTA_FISCAL_PRODUTOR").isNull()) {
        f("TIPO").setValue(S("R"));
        f("NOTA_ENTRADA_RELACIONADA").setValue(0);
        f("NOTA_SAIDA_RELACIONADA").setValue(0);
    }
    const bool rateio = n.fieldByName(S("RATEIO_MANUAL")).asInteger() == 1;
    // A zero share is refused here, before validaValorRateioDocRel, so the user is told that the
    // amount is missing instead of getting a verdict on a sum.
    if (rateio && f("VALOR_RATEIO").asMoney() == core::Money())
        recusa("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório preencher o "
               "Valor de Rateio!",
               true);
    if (rateio) validaValorRateioDocRel();
    if (n.fieldByName(S("TIPO_DOCUMENTOS_RELACIONADOS")).asString() != QLatin1String("NP")) {
        // For kinds other than NP the producer fields are cleared, so values left in the row are
        // not stored with another kind of document. The return also keeps such rows away from the
        // producer check below.
        f("NP_ID_PROPRIEDADE_RURAL").clear();
        f("NP_MODELO_DOCUMENTO_FISCAL").clear();
        return;
    }
    // While the dialog is open its date editor is the source, because the check concerns what is
    // on screen; otherwise the date stored in the row is used.
    const QDate emissao = d ? d->dtEmissaoNP->date() : f("DATA_EMISSAO").asDateTime().date();
    if (const RecusaDocumento r = VerificaNotaProdutorDigitada(q, emissao)) recusa(r);
}

} // namespace zelta
