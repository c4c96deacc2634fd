// The detail window's "Anexos" tab: the files attached to the invoice, with
// those of its payable titles shown (and opened) beside them, and the
// attachment dialog.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Anexos.h"

#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QTreeView>

namespace zelta {

// Keeps one cached list, Q_NotaEntradaAnexos, which the tab's grid shows and the attachment dialog
// edits through MainTable. MontaAnexos wires the SQL, events and controls and must run before
// AbreAnexos, which loads the current note's rows. Each button handler first saves the header if
// it is being edited, then runs the dialog, then calls AbreAnexos to read the list again. The
// file's bytes take another path: B_AnexoClick keeps the chosen path in arquivoAnexado, and
// OnCommit has GravaArquivoAnexo write the contents by id. Opening a file reads its bytes from the
// table of the row's origin and opens a copy on disk.
TF_Nota_Entrada_Detalhe_Anexos::TF_Nota_Entrada_Detalhe_Anexos(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid5(detalhe), OpenDialogAnexo(std::make_unique<ui::OpenDialog>()), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Anexos"));
    setCaption(QStringLiteral("Detalhes Anexos"));
    MainTable = &detalhe->Q_NotaEntradaAnexos;
    OpenDialogAnexo->filter = QStringLiteral("*.*");
    db::DataSource* fonte = &detalhe->DS_NotaEntradaAnexos;
    auto* f = new QFormLayout;
    auto* linha = new QHBoxLayout;
    edtArquivo = new ui::DBEdit(QStringLiteral("edtArquivo"), this);
    edtArquivo->setDataSource(fonte);
    edtArquivo->setDataField(QStringLiteral("NOME_ARQUIVO"));
    // The name can't be typed: it is set by B_AnexoClick together with the path, so a new name
    // comes with a file to read.
    edtArquivo->setDataReadOnly(true);
    B_Anexo = new ui::SpeedButton(QStringLiteral("B_Anexo"), QStringLiteral("..."), this);
    linha->addWidget(edtArquivo, 1);
    linha->addWidget(B_Anexo);
    f->addRow(QStringLiteral("Arquivo"), linha);
    edtDescricao = new ui::DBMemo(QStringLiteral("edtDescricao"), this);
    edtDescricao->setDataSource(fonte);
    edtDescricao->setDataField(QStringLiteral("DESCRICAO"));
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    ClientLayout()->addLayout(f);
    ui::bindClick(B_Anexo, this, &TF_Nota_Entrada_Detalhe_Anexos::B_AnexoClick);
    ui::bindKeyDown(edtArquivo, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) B_Anexo->click();
    });
    resize(520, 260);
    fireCreate();
    // A deletion has no bytes to store. After an insert or a change the dialog hands over to the
    // window, which still has the row's id in its query.
    OnCommit = [this](bool exclusao) {
        if (!exclusao) detalhe_->GravaArquivoAnexo();
    };
}

TF_Nota_Entrada_Detalhe_Anexos::~TF_Nota_Entrada_Detalhe_Anexos() = default;

void TF_Nota_Entrada_Detalhe_Anexos::FormShow(QObject* sender) {
    // DialogoAnexos keeps one dialog for all uses, so a path left by a cancelled edit would still
    // be here. Without this clear, the next commit would write that file's bytes into another
    // attachment.
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow(sender);
}

// Cancelling the file dialog returns before anything changes, so the row and any path chosen
// earlier stay as they were.
void TF_Nota_Entrada_Detalhe_Anexos::B_AnexoClick(QObject*) {
    if (!OpenDialogAnexo->execute()) return;
    arquivoAnexado = OpenDialogAnexo->fileName;
    db::Query& anexos = detalhe_->Q_NotaEntradaAnexos;
    // A new row is already in Insert and a changed one may be in Edit; edit() is called only when
    // the row is in neither state.
    if (anexos.state() != db::State::Edit && anexos.state() != db::State::Insert) anexos.edit();
    // The column takes the bare name and the full path stays in arquivoAnexado for reading at
    // commit: "/docs/nota 12.pdf" is stored as "nota 12.pdf".
    anexos.fieldByName("NOME_ARQUIVO").setAsString(QFileInfo(arquivoAnexado).fileName());
    edtDescricao->setFocus();
}

namespace {

// The note's own attachments, then those of its payable titles: its own
// titles when it has no due-date links and they are not paid through a
// cattle settlement, the titles of its due-date links, and the titles of the
// settlements that include it.
const char* const kSqlAnexos = R"(SELECT /*PRG #1754*/ 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO,
       A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO
  FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS A WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, NULL, NULL, TA.ID_TITULO_PAGAR_ANEXOS
  FROM ZELTA_FIN.TITULO_PAGAR T JOIN ZELTA_FIN.TITULO_PAGAR_ANEXOS TA ON TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.ACERTO_FORMA_PAGAMENTO FP WHERE FP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT 'T', 'Título - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, NULL, NULL, TA.ID_TITULO_PAGAR_ANEXOS
  FROM ZELTA_MAT.VENCIMENTOS_NOTA V JOIN ZELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR
  JOIN ZELTA_FIN.TITULO_PAGAR_ANEXOS TA ON TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título - ' || T.NUMERO_TITULO, TA.DESCRICAO, TA.NOME_ARQUIVO, NULL, NULL, TA.ID_TITULO_PAGAR_ANEXOS
  FROM ZELTA_PEC.ACERTO_NOTA_FISCAL AN JOIN ZELTA_PEC.ACERTO_FORMA_PAGAMENTO FP ON FP.SEQUENCIAL_ACERTO = AN.SEQUENCIAL_ACERTO
  JOIN ZELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = FP.SEQUENCIAL_TITULO_PAGAR
  JOIN ZELTA_FIN.TITULO_PAGAR_ANEXOS TA ON TA.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

} // namespace

void TF_Nota_Entrada_Detalhe::MontaAnexos() {
    Q_NotaEntradaAnexos.setDatabaseName(DataBaseName());
    // UNION ALL drops no repeats. The two NOT EXISTS tests in the second part keep its titles from
    // showing again: any due-date link empties that part, and a title tied to a settlement is left
    // to the last one.
    Q_NotaEntradaAnexos.sql().setText(QString::fromUtf8(kSqlAnexos));
    // ARQUIVO is left out here and in the UPDATE below, so saving a description never touches the
    // stored bytes. TIPO, ORIGEM and ID_ANEXO exist only in the SELECT and are not written.
    UPD_NotaEntradaAnexos.insertSQL().setText(QStringLiteral(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, "
        "DESCRICAO, NOME_ARQUIVO) VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO)"));
    UPD_NotaEntradaAnexos.modifySQL().setText(QStringLiteral(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO "
        "WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    UPD_NotaEntradaAnexos.deleteSQL().setText(QStringLiteral(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Q_NotaEntradaAnexos.setCachedUpdates(true);
    Q_NotaEntradaAnexos.setUpdateObject(&UPD_NotaEntradaAnexos);
    // ID_ANEXO is filled in each part of the union, while ID_NOTA_ENTRADA_ANEXOS is NULL on the
    // titles' rows and couldn't identify them.
    Q_NotaEntradaAnexos.setKeyFields(QStringLiteral("ID_ANEXO"));
    Q_NotaEntradaAnexos.afterOpen = [this](db::DataSet&) {
        // With the required flags off, the checks on name and description are left to
        // Q_NotaEntradaAnexosBeforePost, which has its own messages.
        for (db::Field* f : Q_NotaEntradaAnexos.fields()) f->setRequired(false);
        Q_NotaEntradaAnexosAfterScroll();
    };
    Q_NotaEntradaAnexos.afterScroll = [this](db::DataSet&) { Q_NotaEntradaAnexosAfterScroll(); };
    Q_NotaEntradaAnexos.afterInsert = [this](db::DataSet& ds) {
        // The id is taken from the sequence at insert, not at save, so GravaArquivoAnexo can find
        // the row by it later. Both id fields get the same number, as the SELECT would give: a
        // sequence value of 57 puts 57 in each.
        const QVariant id = qlonglong(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA_ANEXOS")));
        ds.fieldByName("ID_NOTA_ENTRADA_ANEXOS").setValue(id);
        ds.fieldByName("ID_ANEXO").setValue(id);
        ds.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
        // The SELECT's constants are repeated for the new row. TIPO 'N' is what
        // Q_NotaEntradaAnexosAfterScroll and the opening of the file go by.
        ds.fieldByName("TIPO").setValue(QStringLiteral("N"));
        ds.fieldByName("ORIGEM").setValue(QStringLiteral("Nota Entrada"));
    };
    Q_NotaEntradaAnexos.beforePost = [this](db::DataSet& ds) { Q_NotaEntradaAnexosBeforePost(ds); };
    DS_NotaEntradaAnexos.setDataSet(&Q_NotaEntradaAnexos);

    auto* aba = new QVBoxLayout(tabAnexos);
    cxGridAnexos = new ui::DataGrid(QStringLiteral("cxGridAnexos"), tabAnexos);
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->setDataSource(&DS_NotaEntradaAnexos);
    // Inside this loop campo is the column's field name and hides the window's campo() method.
    // Titles go through fromUtf8 because of accents, as in "Descrição"; the field names are plain
    // ASCII.
    for (auto [campo, titulo, largura] : {std::tuple{"ORIGEM", "Origem", 160}, std::tuple{"DESCRICAO", "Descrição", 380},
                                          std::tuple{"NOME_ARQUIVO", "Arquivo", 240}})
        cxGridAnexos->addColumn(QStringLiteral("cxGridAnexosDBTV") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                                QString::fromUtf8(titulo), largura);
    aba->addWidget(cxGridAnexos, 1);
    // A click on the file's name opens it.
    connect(cxGridAnexos->view(), &QAbstractItemView::clicked, this, [this] {
        // The signal comes for a click on any cell, so the column is checked here; clicks on
        // Origem or Descrição open nothing.
        const ui::GridColumn* c = cxGridAnexos->selectedColumn();
        if (c && c->fieldName() == QLatin1String("NOME_ARQUIVO"))
            ui::runGuarded(this, [this] { cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(cxGridAnexos); });
    });
    // Double click and the menu items below go through the buttons, so the handlers' isEnabled
    // tests hold for them too: a title's row can't be edited this way.
    cxGridAnexos->onDblClick = [this](QObject*) { ui::performClick(B_ModificaAnexos); };
    Panel26 = new QFrame(tabAnexos);
    Panel26->setObjectName(QStringLiteral("Panel26"));
    auto* botoes = new QHBoxLayout(Panel26);
    botoes->setContentsMargins(0, 0, 0, 0);
    B_AdicionaAnexos = new ui::SpeedButton(QStringLiteral("B_AdicionaAnexos"), QStringLiteral("Adiciona"), Panel26);
    B_ModificaAnexos = new ui::SpeedButton(QStringLiteral("B_ModificaAnexos"), QStringLiteral("Modifica"), Panel26);
    B_ExcluiAnexos = new ui::SpeedButton(QStringLiteral("B_ExcluiAnexos"), QStringLiteral("Exclui"), Panel26);
    for (ui::SpeedButton* b : {B_AdicionaAnexos, B_ModificaAnexos, B_ExcluiAnexos}) botoes->addWidget(b);
    botoes->addStretch(1);
    aba->addWidget(Panel26);
    ui::bindClick(B_AdicionaAnexos, this, &TF_Nota_Entrada_Detalhe::B_AdicionaAnexosClick);
    ui::bindClick(B_ModificaAnexos, this, &TF_Nota_Entrada_Detalhe::B_ModificaAnexosClick);
    ui::bindClick(B_ExcluiAnexos, this, &TF_Nota_Entrada_Detalhe::B_ExcluiAnexosClick);
    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenuAnexos"), this);
    connect(menu->addItem(QStringLiteral("AdicionaAnexo"), QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert)),
            &QAction::triggered, this, [this] { ui::performClick(B_AdicionaAnexos); });
    connect(menu->addItem(QStringLiteral("ModificaAnexo"), QStringLiteral("Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return)),
            &QAction::triggered, this, [this] { ui::performClick(B_ModificaAnexos); });
    connect(menu->addItem(QStringLiteral("ExcluiAnexo"), QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete)),
            &QAction::triggered, this, [this] { ui::performClick(B_ExcluiAnexos); });
    ui::setPopupMenu(cxGridAnexos, menu);
    // cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick uses this object without a null test, so it
    // has to exist before a file is opened.
    copiasAnexos_ = std::make_unique<CopiasAnexos>();
}

void TF_Nota_Entrada_Detalhe::AbreAnexos() {
    // Closing first makes the query run again with the current note's number; this also serves as
    // the refresh after each dialog.
    Q_NotaEntradaAnexos.close();
    Q_NotaEntradaAnexos.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
    const bool aberta = !SituacaoFechada();
    HabilitaControles(Panel26, aberta);
    // Runs after HabilitaControles so that the rule for the current row has the last word on
    // Modifica and Exclui; the call made by afterOpen came too early for that.
    Q_NotaEntradaAnexosAfterScroll();
}

void TF_Nota_Entrada_Detalhe::Q_NotaEntradaAnexosAfterScroll() {
    // The query's events are wired before the buttons are built, hence the null test. On a closed
    // note the buttons stay as AbreAnexos left them; otherwise scrolling to a row of type 'N'
    // would enable them again.
    if (!B_ModificaAnexos || SituacaoFechada()) return;
    // A title's attachment is only read here.
    const bool daNota = !Q_NotaEntradaAnexos.isEmpty() && Q_NotaEntradaAnexos.fieldByName("TIPO").asString() == QLatin1String("N");
    // An empty list disables both buttons too. Adiciona doesn't depend on the row and isn't
    // touched.
    B_ModificaAnexos->setEnabled(daNota);
    B_ExcluiAnexos->setEnabled(daNota);
}

// Built on first use and then reused, so its fields outlive each showing. GravaArquivoAnexo tests
// anexos_ directly and so never creates a dialog just to find no file chosen.
TF_Nota_Entrada_Detalhe_Anexos& TF_Nota_Entrada_Detalhe::DialogoAnexos() {
    if (!anexos_) anexos_ = new TF_Nota_Entrada_Detalhe_Anexos(this);
    return *anexos_;
}

namespace {

// Saves pending header changes before the attachments are touched, since their rows carry the
// note's number. A header that isn't being edited is left alone. If Grava throws, the calling
// handler ends before its dialog opens.
void gravaSeEditando(TF_Nota_Entrada_Detalhe& d) {
    db::Query& n = d.Cabecalho();
    if (!editando(n)) return;
    d.Grava();
    // If the save took the header out of editing, it is put back, so the user can go on changing
    // the note after the attachment.
    if (!editando(n)) n.edit();
}

} // namespace

void TF_Nota_Entrada_Detalhe::B_AdicionaAnexosClick(QObject*) {
    if (!B_AdicionaAnexos->isEnabled()) return;
    gravaSeEditando(*this);
    DialogoAnexos().NovoRegistro(Q_NotaEntradaAnexos);
    // Read again whether or not the dialog saved anything, which also sets the buttons for the row
    // now current.
    AbreAnexos();
}

void TF_Nota_Entrada_Detalhe::B_ModificaAnexosClick(QObject*) {
    if (!B_ModificaAnexos->isEnabled() || Q_NotaEntradaAnexos.isEmpty()) return;
    gravaSeEditando(*this);
    DialogoAnexos().AlteraRegistro(Q_NotaEntradaAnexos);
    AbreAnexos();
}

// The bytes are a column of the attachment's own row, so deleting the row removes them too and
// needs no further statement.
void TF_Nota_Entrada_Detalhe::B_ExcluiAnexosClick(QObject*) {
    if (!B_ExcluiAnexos->isEnabled() || Q_NotaEntradaAnexos.isEmpty()) return;
    gravaSeEditando(*this);
    DialogoAnexos().ExcluiRegistro(Q_NotaEntradaAnexos, true, ui::mrNo);
    AbreAnexos();
}

void TF_Nota_Entrada_Detalhe::Q_NotaEntradaAnexosBeforePost(db::DataSet& ds) {
    // Text is trimmed before the test, so a description of three spaces counts as empty.
    const auto vazio = [&ds](const char* c) { return ds.fieldByName(c).asString().trimmed().isEmpty(); };
    if (vazio("NOME_ARQUIVO")) {
        ui::Dialogs::messageDlg(
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."), ui::mtError,
            ui::mbOK);
        // The user has already seen the reason, so Abort only stops the post. The file is checked
        // first, and with both fields empty just that message appears.
        throw Abort();
    }
    if (vazio("DESCRICAO")) {
        ui::Dialogs::messageDlg(
            QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."),
            ui::mtError, ui::mbOK);
        throw Abort();
    }
}

void TF_Nota_Entrada_Detalhe::GravaArquivoAnexo() {
    // Only a file newly chosen replaces the stored bytes.
    if (!anexos_ || anexos_->arquivoAnexado.isEmpty()) return;
    QFile arquivo(anexos_->arquivoAnexado);
    // Throws before any SQL runs, so the stored bytes stay as they were and arquivoAnexado keeps
    // its path.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + QFileInfo(anexos_->arquivoAnexado).fileName() +
                        QStringLiteral("!"));
    db::Query grava(DataBaseName());
    grava.sql().setText(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO "
                                       "WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_NOTA_ENTRADA_ANEXOS"));
    // The type is set before the value so that the contents are bound as binary data, not text.
    grava.paramByName(QStringLiteral("ARQUIVO")).setDataType(db::FieldType::Blob);
    grava.paramByName(QStringLiteral("ARQUIVO")).setValue(arquivo.readAll());
    // Takes the id from the query's current row, so the query must still stand on the row just
    // committed. An UPDATE whose id matches no row changes nothing and raises no SQL error.
    grava.paramByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))
        .setValue(Q_NotaEntradaAnexos.fieldByName("ID_NOTA_ENTRADA_ANEXOS").value());
    grava.execSql();
    // Cleared only once the UPDATE has succeeded, so a later commit that changes just the
    // description doesn't send the file again.
    anexos_->arquivoAnexado.clear();
}

void TF_Nota_Entrada_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject*) {
    if (!Q_NotaEntradaAnexos.active() || Q_NotaEntradaAnexos.isEmpty()) return;
    // TIPO chooses the table in which ID_ANEXO is looked up: id 40 with 'N' is a row of
    // NOTA_ENTRADA_ANEXOS, with 'T' one of TITULO_PAGAR_ANEXOS. The ids of the two tables are
    // unrelated, so the number alone isn't enough.
    const bool daNota = Q_NotaEntradaAnexos.fieldByName("TIPO").asString() == QLatin1String("N");
    db::Query a(DataBaseName());
    // The bytes are read here, for one row, because the list's SELECT doesn't bring ARQUIVO.
    a.open(daNota ? QStringLiteral("SELECT /*PRG #1754*/ NOME_ARQUIVO, ARQUIVO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS "
                                   "WHERE ID_NOTA_ENTRADA_ANEXOS = :ID")
                  : QStringLiteral("SELECT /*PRG #1754*/ NOME_ARQUIVO, ARQUIVO FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS "
                                   "WHERE ID_TITULO_PAGAR_ANEXOS = :ID"),
           {{QStringLiteral("ID"), Q_NotaEntradaAnexos.fieldByName("ID_ANEXO").value()}});
    // The list may be older than the table: a row deleted elsewhere in the meantime ends the click
    // quietly.
    if (a.isEmpty()) return;
    // The copy goes into a private folder under the stored name's last part only.
    const QString caminho =
        copiasAnexos_->Grava(a.fieldByName("NOME_ARQUIVO").asString(), a.fieldByName("ARQUIVO").value().toByteArray());
    if (caminho.isEmpty()) return;
    // The message names the file through NomeSeguro instead of showing the whole path of the copy.
    if (!AbreArquivo(caminho))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(CopiasAnexos::NomeSeguro(caminho)));
}

} // namespace zelta
