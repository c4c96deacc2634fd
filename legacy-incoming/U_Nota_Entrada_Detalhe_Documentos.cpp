// The detail window's "Documentos Relacionados" tab: the one kind of
// document the note refers to, the manual apportionment of its value, and
// the references, each typed in the dialog and checked when it is stored.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "incoming/detail/DocumentosReferenciadosNota.h"
#include "incoming/detail/RegrasDocumentosReferenciados.h"
#include "legacy-incoming/U_Nota_entrada_Detalhe_Documento_Referenciados.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>
#include <QScopeGuard>

namespace zelta {

namespace {

// True while the record has an unsaved edit or insert. The click handlers use it to see whether
// the header must be saved before a dialog opens, and whether edit() is still needed before a
// field is written.
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// The kinds a note may refer to.
const char* const kSqlTiposDocumento =
    "SELECT 'NE' CODIGO, 'Nota Entrada' DESCRICAO FROM DUAL UNION ALL SELECT 'NS', 'Nota Saída' FROM DUAL UNION ALL "
    "SELECT 'RG', 'Recebimento de Gado' FROM DUAL UNION ALL SELECT 'NP', 'Nota Fiscal Produtor' FROM DUAL UNION ALL "
    "SELECT 'CT', 'CT-e' FROM DUAL";

// The grid's columns, the amounts summed in the footer.
// clang-format off
const ui::ColumnSpec kColunasDocumentos[] = {
    {.name = nullptr, .field = "VALOR_RATEIO", .caption = "Rateio", .width = 80, .sum = "0.00"},
    {.name = nullptr, .field = "ESPECIE", .caption = "Espécie", .width = 60},
    {.name = nullptr, .field = "SERIE", .caption = "Série", .width = 45},
    {.name = nullptr, .field = "NUMERO_DOCUMENTO", .caption = "Documento", .width = 80},
    {.name = nullptr, .field = "DATA_ENTRADA", .caption = "Data Entrada", .width = 85},
    {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Data Emissão", .width = 85},
    {.name = nullptr, .field = "CLIENTE_FORNECEDOR", .caption = "Cliente/Fornecedor", .width = 220},
    {.name = nullptr, .field = "VALOR_TOTAL", .caption = "Valor Documento", .width = 100, .sum = "0.00"},
    {.name = nullptr, .field = "VALOR_FRETE", .caption = "Valor Frete", .width = 90, .sum = "0.00"},
    {.name = nullptr, .field = "SEQUENCIAL_ROMANEIO", .caption = "Romaneio", .width = 75},
};
// clang-format on

ui::GridColumn* coluna(ui::DataGrid* g, const char* campo) {
    // A column is found by its name, the view prefix followed by the field, so VALOR_FRETE becomes
    // cxGridDocRelacionadosDBTableView1VALOR_FRETE. The prefix must stay equal to the one handed
    // to addColumns.
    return g->column(QStringLiteral("cxGridDocRelacionadosDBTableView1") + QString::fromLatin1(campo));
}

} // namespace

// Sets up the queries, the controls and their handlers but opens nothing;
// AbreDocumentosRelacionados opens the data and decides what is enabled and visible.
void TF_Nota_Entrada_Detalhe::MontaDocumentosRelacionados() {
    for (db::Query* q : {&Q_TipoDocRelacionados, &q_DocumentosRelacionados}) q->setDatabaseName(DataBaseName());
    Q_TipoDocRelacionados.sql().setText(QString::fromUtf8(kSqlTiposDocumento));
    q_DocumentosRelacionados.sql().setText(detalhe_entrada::SqlDocumentosRelacionados());
    detalhe_entrada::PreparaAtualizacaoDocumentos(UPD_DocumentosRelacionados);
    // With cached updates a posted row stays in the dataset's memory, and
    // UPD_DocumentosRelacionados supplies the statements when the cache is applied. A post alone
    // is therefore not yet a write to the database.
    q_DocumentosRelacionados.setCachedUpdates(true);
    q_DocumentosRelacionados.setUpdateObject(&UPD_DocumentosRelacionados);
    q_DocumentosRelacionados.setKeyFields(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"));
    // Runs on each open, because the query is closed and reopened after every change. The required
    // flags are dropped so that the dataset does not refuse a blank by itself, which leaves the
    // refusal and its wording to the BeforePost rules.
    q_DocumentosRelacionados.afterOpen = [](db::DataSet& ds) {
        for (db::Field* f : ds.fields()) f->setRequired(false);
        for (const char* nome : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"})
            ds.fieldByName(nome).setDisplayFormat(QStringLiteral("0.00"));
        // The mask groups the 44 digits of the access key. The 0 between the semicolons keeps the
        // separators out of the stored value, so the field holds digits only, and the underscore
        // marks the positions still blank.
        ds.fieldByName("CHAVE_ACESSO").setEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    };
    // The handlers belong to the dataset rather than to the buttons, and the dialog receives this
    // same query, so rows it inserts and posts pass through them too.
    q_DocumentosRelacionados.afterInsert = [this](db::DataSet& ds) { q_DocumentosRelacionadosAfterInsert(ds); };
    q_DocumentosRelacionados.beforePost = [this](db::DataSet& ds) { q_DocumentosRelacionadosBeforePost(ds); };

    // The kind and the manual apportionment are fields of the note's header, not of the reference
    // rows, so both controls bind to the header's data source. A change there puts the header, not
    // the grid's query, into editing.
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* aba = new QVBoxLayout(tsDocumentosRelacionados);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Tipo"), tsDocumentosRelacionados));
    dbcomboTipo = LigaCampo(new ui::DBLookupComboBox(QStringLiteral("dbcomboTipo"), tsDocumentosRelacionados), fonte,
                            "TIPO_DOCUMENTOS_RELACIONADOS");
    // The header stores the two-letter code while the clerk sees the description: choosing
    // "Recebimento de Gado" stores RG. The code in this class compares only the codes.
    dbcomboTipo->keyField = QStringLiteral("CODIGO");
    dbcomboTipo->listField = QStringLiteral("DESCRICAO");
    dbcomboTipo->setListSource(&DS_TipoDocRelacionados);
    dbcomboTipo->setMinimumWidth(180);
    dbcomboTipo->onCloseUp = [this](QObject* s) { ui::runGuarded(this, [&] { dbcomboTipoCloseUp(s); }); };
    topo->addWidget(dbcomboTipo);
    checkRateioManual = LigaCampo(new ui::DBCheckBox(QStringLiteral("checkRateioManual"), QStringLiteral("Rateio Manual"),
                                                     tsDocumentosRelacionados),
                                  fonte, "RATEIO_MANUAL");
    // These texts must agree with the tests elsewhere in the class, which take RATEIO_MANUAL equal
    // to 1 as manual apportionment.
    checkRateioManual->valueChecked = QStringLiteral("1");
    checkRateioManual->valueUnchecked = QStringLiteral("0");
    ui::bindClick(checkRateioManual, this, &TF_Nota_Entrada_Detalhe::checkRateioManualClick);
    topo->addWidget(checkRateioManual);
    topo->addStretch(1);
    aba->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    cxGridDocRelacionados = new ui::DataGrid(QStringLiteral("cxGridDocRelacionados"), tsDocumentosRelacionados);
    cxGridDocRelacionados->setDataSource(&DS_DocumentosRelacionados);
    // Rows are not typed in the grid; they change through the dialog and the delete button, where
    // the checks are made.
    cxGridDocRelacionados->setReadOnly(true);
    cxGridDocRelacionados->addColumns(kColunasDocumentos, QStringLiteral("cxGridDocRelacionadosDBTableView1"));
    cxGridDocRelacionados->setFooterVisible(true);
    corpo->addWidget(cxGridDocRelacionados, 1);
    auto* botoes = new QVBoxLayout;
    b_addDocumentosRelacionados =
        new ui::SpeedButton(QStringLiteral("b_addDocumentosRelacionados"), QStringLiteral("Adiciona"), tsDocumentosRelacionados);
    B_modificaRef = new ui::SpeedButton(QStringLiteral("B_modificaRef"), QStringLiteral("Modifica"), tsDocumentosRelacionados);
    b_delDocumentosRelacionados =
        new ui::SpeedButton(QStringLiteral("b_delDocumentosRelacionados"), QStringLiteral("Exclui"), tsDocumentosRelacionados);
    for (ui::SpeedButton* b : {b_addDocumentosRelacionados, B_modificaRef, b_delDocumentosRelacionados}) botoes->addWidget(b);
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    aba->addLayout(corpo, 1);
    ui::bindClick(b_addDocumentosRelacionados, this, &TF_Nota_Entrada_Detalhe::b_addDocumentosRelacionadosClick);
    ui::bindClick(B_modificaRef, this, &TF_Nota_Entrada_Detalhe::B_modificaRefClick);
    ui::bindClick(b_delDocumentosRelacionados, this, &TF_Nota_Entrada_Detalhe::b_delDocumentosRelacionadosClick);
    // The grid's menu.
    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenuDocRelacionados"), this);
    // A menu entry presses the matching button instead of calling the handler, so both routes
    // share one path. The button pointer is captured by value because the connection outlives this
    // call.
    const auto item = [this, menu](const char* nome, const char* titulo, const QKeySequence& tecla, ui::SpeedButton* b) {
        connect(menu->addItem(QString::fromLatin1(nome), QString::fromUtf8(titulo), tecla), &QAction::triggered, this,
                [b] { ui::performClick(b); });
    };
    item("Adiciona3", "Adiciona", QKeySequence(Qt::Key_Insert), b_addDocumentosRelacionados);
    item("Modifica3", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), B_modificaRef);
    item("Exclui3", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_delDocumentosRelacionados);
    ui::setPopupMenu(cxGridDocRelacionados, menu);
}

// Reloads the references of the current note and sets the controls to match. It runs again after
// an addition, a change or a deletion, since the presence of rows decides whether the kind may
// still be chosen.
void TF_Nota_Entrada_Detalhe::AbreDocumentosRelacionados() {
    // The list of kinds is a constant select, so it is opened once and kept, whatever note is
    // shown later.
    if (!Q_TipoDocRelacionados.active()) {
        Q_TipoDocRelacionados.open();
        dbcomboTipo->reloadList();
    }
    q_DocumentosRelacionados.close();
    q_DocumentosRelacionados.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    const bool aberta = !SituacaoFechada();
    for (ui::SpeedButton* b : {b_addDocumentosRelacionados, B_modificaRef, b_delDocumentosRelacionados}) b->setEnabled(aberta);
    const bool comLinhas = !q_DocumentosRelacionados.isEmpty();
    // The references of a note share one kind, so the kind is locked as soon as one row exists. To
    // change it the clerk has to delete the rows first; the reload after the last deletion unlocks
    // it.
    dbcomboTipo->setEnabled(aberta && !comLinhas);
    // With rows present, the apportionment choice is shown for NE but stays locked, as the rows
    // were entered under it. Without rows the choice is still open, so the combo's own handler
    // settles the check box and the columns.
    if (comLinhas) {
        checkRateioManual->setVisible(campo("TIPO_DOCUMENTOS_RELACIONADOS").asString() == QLatin1String("NE"));
        checkRateioManual->setEnabled(false);
        AplicaColunasDocumentos();
    } else {
        dbcomboTipoCloseUp(dbcomboTipo);
    }
}

// Null becomes 0 through NVL and a company without a parameter row falls back to the default 0, so
// only a stored 1 lets the freight column appear. The query runs on each call.
int TF_Nota_Entrada_Detalhe::FechamentoFreteFaturamento() const {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(FECHAMENTO_FRETE_FATURAMENTO, 0) FROM ZELTA_VEN.PARAMETROS "
                                            "WHERE CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}}, 0, DataBaseName())
        .toInt();
}

// Works from the header's fields alone, so it can be called after a reload as well as after a new
// kind is chosen.
void TF_Nota_Entrada_Detalhe::AplicaColunasDocumentos() {
    const QString tipo = campo("TIPO_DOCUMENTOS_RELACIONADOS").asString();
    coluna(cxGridDocRelacionados, "VALOR_RATEIO")->setVisible(campo("RATEIO_MANUAL").asInteger() == 1);
    // The three conditions are tested in this order so that the parameter is queried only for a
    // freight note referring to NS documents; other notes skip the round trip.
    coluna(cxGridDocRelacionados, "VALOR_FRETE")
        ->setVisible(tipo == QLatin1String("NS") && campo("EH_FRETE").asInteger() == 1 && FechamentoFreteFaturamento() == 1);
    // The two dates exclude each other: CT shows the emission date and hides the entry date, while
    // any other kind, or none chosen yet, does the opposite.
    coluna(cxGridDocRelacionados, "DATA_EMISSAO")->setVisible(tipo == QLatin1String("CT"));
    coluna(cxGridDocRelacionados, "DATA_ENTRADA")->setVisible(tipo != QLatin1String("CT"));
}

// Called by the combo and also by AbreDocumentosRelacionados when there are no rows, so it has to
// give the same result whether or not the clerk has just chosen something. The sender is ignored.
void TF_Nota_Entrada_Detalhe::dbcomboTipoCloseUp(QObject*) {
    const bool entrada = campo("TIPO_DOCUMENTOS_RELACIONADOS").asString() == QLatin1String("NE");
    checkRateioManual->setVisible(entrada);
    checkRateioManual->setEnabled(entrada && !SituacaoFechada());
    // Manual apportionment exists only for NE. If the flag is 1 and the kind becomes CT, it is set
    // to 0 here, as the hidden check box could no longer clear it. Testing for nonzero first keeps
    // the header from entering edit when nothing changes.
    if (!entrada && campo("RATEIO_MANUAL").asInteger() != 0) {
        db::DataSet& n = Cabecalho();
        if (!editando(n)) n.edit();
        campo("RATEIO_MANUAL").setAsInteger(0);
    }
    AplicaColunasDocumentos();
}

// Reads the box rather than the RATEIO_MANUAL field, so the column follows the click without
// depending on when the bound field is updated.
void TF_Nota_Entrada_Detalhe::checkRateioManualClick(QObject*) {
    coluna(cxGridDocRelacionados, "VALOR_RATEIO")->setVisible(checkRateioManual->isChecked());
}

// Fills a new row before the clerk types anything: the key for every kind, the share under manual
// apportionment, and the producer's data for NP.
void TF_Nota_Entrada_Detalhe::q_DocumentosRelacionadosAfterInsert(db::DataSet& ds) {
    // The key is drawn at insert time, so the cached row is identified before it is written. An
    // insert that is later cancelled uses up its number and leaves a gap.
    ds.fieldByName("ID_NOTA_ENTRADA_DOCUMENTOS")
        .setValue(qlonglong(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"))));
    if (campo("RATEIO_MANUAL").asInteger() == 1)
        ds.fieldByName("VALOR_RATEIO").setAsMoney(detalhe_entrada::ValorPendenteRateio(campo("SEQUENCIAL_NOTA_ENTRADA").value()));
    if (campo("TIPO_DOCUMENTOS_RELACIONADOS").asString() != QLatin1String("NP")) return;
    ds.fieldByName("ESPECIE").setAsString(QStringLiteral("NFP"));
    // The supplier and the rural property are copied together or not at all. A header with a
    // supplier but no property leaves all four target fields null, so the row never starts with
    // half of the pair.
    const bool doCabecalho = !campo("CODIGO_FORNECEDOR").isNull() && !campo("ID_PROPRIEDADE_RURAL").isNull();
    const std::pair<const char*, const char*> deCabecalho[] = {{"CODIGO_ENTIDADE", "CODIGO_FORNECEDOR"},
                                                               {"CLIENTE_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"},
                                                               {"NP_ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"},
                                                               {"DESC_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"}};
    for (const auto& [destino, origem] : deCabecalho)
        ds.fieldByName(destino).setValue(doCabecalho ? campo(origem).value() : QVariant());
    ds.fieldByName("DATA_EMISSAO").setValue(campo("DATA_EMISSAO").value());
    ds.fieldByName("TIPO").setAsString(QStringLiteral("P"));
    ds.fieldByName("NP_MODELO_DOCUMENTO_FISCAL").setAsInteger(4);
}

void TF_Nota_Entrada_Detalhe::q_DocumentosRelacionadosBeforePost(db::DataSet& ds) {
    // The rules need the state of the dialog, so a row posted while there is none goes through
    // without them.
    if (!F_Documento_Referenciados) return;
    detalhe_entrada::DialogoDocumento& dialogo = F_Documento_Referenciados->EstadoDoDialogo();
    // The header's values are gathered into one structure so that the rules work on what they are
    // given and need not reach into this window. An apportionment flag other than 1 counts as
    // automatic.
    const detalhe_entrada::NotaDocumentos nota{campo("SEQUENCIAL_NOTA_ENTRADA").value(),
                                               campo("TIPO_DOCUMENTOS_RELACIONADOS").asString(),
                                               campo("RATEIO_MANUAL").asInteger() == 1,
                                               campo("VALOR_TOTAL").asMoney(), vNF_Frete == 1};
    const detalhe_entrada::RecusaDocumento recusa = detalhe_entrada::RegrasDocumentoReferenciado(ds, dialogo, nota);
    if (!recusa) return;
    // The erro flag only picks the icon; an information message refuses the post just as an error
    // does.
    ui::Dialogs::messageDlg(recusa.texto, recusa.erro ? ui::mtError : ui::mtInformation, ui::mbOK);
    // Raising Abort from BeforePost stops the post, so the row stays in editing and can be
    // corrected. The reason has already been shown at this point.
    throw Abort();
}

void TF_Nota_Entrada_Detalhe::b_addDocumentosRelacionadosClick(QObject*) {
    // The button is disabled for a closed note, and this test makes the handler keep that rule
    // however it is reached.
    if (!b_addDocumentosRelacionados->isEnabled()) return;
    // A pending header is saved first, so that the reference belongs to a stored note and the kind
    // and apportionment chosen on screen are stored with it.
    if (editando(Cabecalho())) GravaCabecalho();
    // The dialog has this window as parent, but the smart pointer destroys it at the end of the
    // click, or on an exception, instead of letting one pile up per click.
    std::unique_ptr<TF_Nota_entrada_Detalhe_Documento_Referenciados> dialogo(new TF_Nota_entrada_Detalhe_Documento_Referenciados(this));
    dialogo->NovoRegistro(q_DocumentosRelacionados);
    AbreDocumentosRelacionados();
}

void TF_Nota_Entrada_Detalhe::B_modificaRefClick(QObject*) {
    if (!B_modificaRef->isEnabled() || !q_DocumentosRelacionados.active() || q_DocumentosRelacionados.isEmpty()) return;
    // Such a row came from an import that found no matching document, so there is nothing to load
    // for correction. While the header is being edited the clerk is told to delete it and enter it
    // again.
    if (q_DocumentosRelacionados.fieldByName("TIPO").asString() == QStringLiteral("Inconsistência") &&
        Cabecalho().state() == db::State::Edit) {
        ui::Dialogs::messageDlg(QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi "
                                               "encontrado no sistema após a importação!Por favor, exclua e lance-o novamente!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // Unlike the addition, which saves only pending changes, a modification puts an idle header
    // into edit and always saves it before the dialog opens.
    if (!editando(Cabecalho())) Cabecalho().edit();
    GravaCabecalho();
    std::unique_ptr<TF_Nota_entrada_Detalhe_Documento_Referenciados> dialogo(new TF_Nota_entrada_Detalhe_Documento_Referenciados(this));
    dialogo->AlteraRegistro(q_DocumentosRelacionados);
    AbreDocumentosRelacionados();
}

void TF_Nota_Entrada_Detalhe::b_delDocumentosRelacionadosClick(QObject*) {
    if (!b_delDocumentosRelacionados->isEnabled() || !q_DocumentosRelacionados.active() || q_DocumentosRelacionados.isEmpty())
        return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma exclusão do registro?"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The guard is set up before the deletion, so the list is reloaded even when the deletion
    // throws, and the grid then shows what is really stored.
    const auto reabre = qScopeGuard([this] { AbreDocumentosRelacionados(); });
    detalhe_entrada::ExcluiDocumentoRelacionado(q_DocumentosRelacionados);
}

} // namespace zelta
