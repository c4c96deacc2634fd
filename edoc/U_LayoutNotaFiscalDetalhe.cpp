/*
 * Edits one template record and hosts the text designer that writes its layout. Opening the
 * designer first stores pending edits, then LoadReport reads the template by description and
 * remembers the text it found. The designer knows nothing of the database: it hands its text back
 * through two callbacks, one that saves and one that previews it over a given invoice. Saving
 * compares the remembered text with what the table holds at that moment and refuses when they
 * differ. LoadReport has to run before the other steps, because it gives the invoice queries their
 * SQL and opens the row that saving relies on.
 */
#include "edoc/U_LayoutNotaFiscalDetalhe.h"

#include "edoc/U_eDoc_PainelImpressao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/ReportTemplate.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The row is found by description, but its key is selected too, since saving goes by the key.
const char* const kSqlReports = R"(SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT
  FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL
 WHERE DESCRICAO = :NOME)";

// Writes the template alone. The description belongs to the update statement of the list, so the
// two never overwrite each other's column.
const char* const kUpdReports = R"(UPDATE ZELTA_FIS.LAYOUT_NOTA_FISCAL
   SET LAYOUT = :LAYOUT
 WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL)";

// The VAT-retention receipt with its supplier, the company's retention
// parameters and the currency.
const char* const kSqlComprovanteRetencao = R"(SELECT C.ID_RELACIONAMENTO_RETENCAO_IVA, C.NUMERO_COMPROVANTE_RETENCAO,
       C.DATA_PAGAMENTO_FATURA, TRUNC(C.DATA_CRIACAO) DATA_COMPROVANTE,
       ZELTA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(C.ID_RELACIONAMENTO_RETENCAO_IVA) NUMERO_TITULOS,
       C.VALOR_TRANSACAO, C.IVA_INCLUIDO, C.VALOR_TOTAL_TRANSACAO, C.VALOR_RETENCAO5, C.VALOR_RETENCAO10,
       C.VALOR_TOTAL_RETENCAO, ZELTA.EXTENSO_ESPANHOL(C.VALOR_TOTAL_RETENCAO, C.CODIGO_INDICE) VALOR_TOTAL_EXTENSO,
       F.RAZAO_SOCIAL, F.CGC, P.ID_LAYOUT_COMPROVANTE_RETENCAO, P.RETENCAO_ALIQUOTA_5, P.RETENCAO_ALIQUOTA_10, I.CIFRA
  FROM ZELTA_FIS.COMPROVANTE_RETENCAO_IVA C, ZELTA_MAT.FORNECEDOR F, ZELTA_FIS.PARAMETRO_RETENCAO_IVA P,
       ZELTA_FIN.INDICE I
 WHERE F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
   AND P.CODIGO_EMPRESA (+) = C.CODIGO_EMPRESA
   AND I.CODIGO_INDICE (+) = C.CODIGO_INDICE
   AND C.ID_RELACIONAMENTO_RETENCAO_IVA = :ID_RELACIONAMENTO_RETENCAO_IVA)";

// These names become part of the stored text, as the field tree inserts them before each column,
// and the preview binds its data under the same names. Changing one would cut existing templates
// off from their data.
const QString kPipelineNota = QStringLiteral("RBpp_NotaFiscal");
const QString kPipelineItem = QStringLiteral("RBpp_ItemNota");
const QString kPipelineRetencao = QStringLiteral("RBpp_Imprime_Comprovante_Retencao");

bool editando(const db::Query* q) { return q && (q->state() == db::State::Edit || q->state() == db::State::Insert); }

// The columns a query gives, read from an empty run of it.
QStringList colunas(db::Query& q) {
    // With null parameters a comparison such as ID = :ID matches no row, yet the open query still
    // describes its columns. The query is left closed with null parameters, so whoever uses it
    // next must open it with real values.
    for (db::Parameter& p : q.params()) p.setValue(QVariant());
    q.close();
    q.open();
    QStringList nomes;
    for (const db::Field* f : q.fields()) nomes << f->fieldName();
    q.close();
    return nomes;
}

} // namespace

// --- The designer ----------------------------------------------------------------------------

TF_DesignerLayoutNotaFiscal::TF_DesignerLayoutNotaFiscal(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("RB_Designer"));
    setCaption(QStringLiteral("Gerador de Relatórios"));
    setCentered(true);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    B_Salvar = new ui::SpeedButton(QStringLiteral("B_Salvar"), QStringLiteral("&Salvar"), this,
                                   QStringLiteral("Grava o layout no banco de dados"));
    B_Visualizar = new ui::SpeedButton(QStringLiteral("B_Visualizar"), QStringLiteral("&Visualizar"), this,
                                       QStringLiteral("Visualiza o layout sobre a nota informada"));
    B_Fechar = new ui::SpeedButton(QStringLiteral("B_Fechar"), QStringLiteral("&Fechar"), this);
    edNotaVisualizacao = new QLineEdit(this);
    edNotaVisualizacao->setObjectName(QStringLiteral("edNotaVisualizacao"));
    edNotaVisualizacao->setMaximumWidth(110);
    barra->addWidget(B_Salvar);
    barra->addSpacing(12);
    barra->addWidget(new QLabel(QStringLiteral("Nota (ID):"), this));
    barra->addWidget(edNotaVisualizacao);
    barra->addWidget(B_Visualizar);
    barra->addStretch(1);
    barra->addWidget(B_Fechar);
    raiz->addLayout(barra);

    auto* divisor = new QSplitter(this);
    treeCampos = new QTreeWidget(divisor);
    treeCampos->setObjectName(QStringLiteral("treeCampos"));
    treeCampos->setHeaderLabel(QStringLiteral("Dados"));
    memoLayout = new QPlainTextEdit(divisor);
    memoLayout->setObjectName(QStringLiteral("memoLayout"));
    memoLayout->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoLayout->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    divisor->setStretchFactor(1, 3);
    raiz->addWidget(divisor, 1);

    ui::bindClick(B_Salvar, this, [this](QObject*) { B_SalvarClick(); });
    ui::bindClick(B_Visualizar, this, [this](QObject*) { B_VisualizarClick(); });
    ui::bindClick(B_Fechar, this, [this](QObject*) { close(); });
    connect(treeCampos, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { insereCampo(item); });
    // Every close request passes through DesignerClose, which can veto it, so the Fechar button
    // needs no check of its own.
    onCloseQuery = [this](QObject* sender, bool& podeFechar) { DesignerClose(sender, podeFechar); };
    resize(1000, 640);
    fireCreate();
}

void TF_DesignerLayoutNotaFiscal::defineCampos(const QList<std::pair<QString, QStringList>>& pipelines) {
    treeCampos->clear();
    for (const auto& [pipeline, campos] : pipelines) {
        // Pipelines are the top-level items and their columns the children; insereCampo depends on
        // these two levels.
        auto* raiz = new QTreeWidgetItem(treeCampos, {pipeline});
        for (const QString& c : campos) new QTreeWidgetItem(raiz, {c});
    }
    treeCampos->expandAll();
}

void TF_DesignerLayoutNotaFiscal::insereCampo(QTreeWidgetItem* item) {
    // A top-level item names a pipeline and not a field, so double-clicking it inserts nothing.
    if (!item || !item->parent()) return;
    // Double-clicking DESCRICAO under RBpp_ItemNota would insert RBpp_ItemNota.DESCRICAO at the
    // cursor, replacing any selected text.
    memoLayout->insertPlainText(item->parent()->text(0) + u'.' + item->text(0));
}

// The document's own flag is the only record of unsaved work. It is cleared after loading and
// after a successful save.
bool TF_DesignerLayoutNotaFiscal::modificado() const { return memoLayout->document()->isModified(); }

void TF_DesignerLayoutNotaFiscal::B_SalvarClick() {
    if (salvar) salvar(memoLayout->toPlainText());
    // Reached only when the callback returns. If saving raises, the text stays marked as modified
    // and closing will still ask about it.
    memoLayout->document()->setModified(false);
}

void TF_DesignerLayoutNotaFiscal::B_VisualizarClick() {
    bool numero = false;
    const qint64 id = edNotaVisualizacao->text().trimmed().toLongLong(&numero);
    // Empty or non-numeric text fails the conversion and leaves numero false; 0 and -5 convert but
    // are turned down by the second test.
    if (!numero || id <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o ID da nota fiscal para visualizar o layout!"), ui::mtWarning,
                                ui::mbOK);
        edNotaVisualizacao->setFocus();
        return;
    }
    // The text comes from the memo and not from the table, so changes can be previewed before they
    // are saved.
    if (visualizar) visualizar(memoLayout->toPlainText(), double(id));
}

void TF_DesignerLayoutNotaFiscal::DesignerClose(QObject*, bool& podeFechar) {
    // With nothing to save, podeFechar keeps the value it came with and no question is asked.
    if (!modificado()) return;
    switch (ui::Dialogs::messageDlg(QStringLiteral("Deseja salvar as alterações?"), ui::mtConfirmation,
                                    ui::mbYesNoCancel)) {
    case ui::mrYes:
        B_SalvarClick();
        break;
    case ui::mrNo:
        break;
    // Any answer other than yes or no, such as Cancel, keeps the designer open with its text.
    default:
        podeFechar = false;
    }
}

// --- The record editor -------------------------------------------------------------------------

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(db::DataSource* fonte, QWidget* owner)
    : TF_DetailGrid5(owner),
      Q_NotaFiscal(DataBaseName(), QStringLiteral("Q_NotaFiscal")),
      Q_ItemNota(DataBaseName(), QStringLiteral("Q_ItemNota")),
      Q_Imprime_Comprovante_Retencao(DataBaseName(), QStringLiteral("Q_Imprime_Comprovante_Retencao")),
      ppQ_Reports(DataBaseName(), QStringLiteral("ppQ_Reports")) {
    setObjectName(QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    setCaption(QStringLiteral("Detalhes Layout Nota Fiscal"));
    ppQ_Reports.sql().setText(QString::fromUtf8(kSqlReports));
    // With cached updates, post() alone does not reach the database; SalvaLayout sends the change
    // with applyUpdates() inside its transaction.
    ppQ_Reports.setCachedUpdates(true);
    UPD_ppQ_Reports.modifySQL().setText(QString::fromUtf8(kUpdReports));
    ppQ_Reports.setUpdateObject(&UPD_ppQ_Reports);
    Q_Imprime_Comprovante_Retencao.sql().setText(QString::fromUtf8(kSqlComprovanteRetencao));

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->addWidget(new QLabel(QStringLiteral("Código"), corpo), 0, 0);
    DBTextCodigo = new ui::DBText(QStringLiteral("DBTextCodigo"), corpo);
    // The source is handed in by the list, so this field and the description below follow the
    // list's current record.
    DBTextCodigo->setDataSource(fonte);
    DBTextCodigo->setDataField(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"));
    g->addWidget(DBTextCodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), corpo), 1, 0);
    DBEditDescricao = new ui::DBEdit(QStringLiteral("DBEditDescricao"), corpo);
    DBEditDescricao->setDataSource(fonte);
    DBEditDescricao->setDataField(QStringLiteral("DESCRICAO"));
    DBEditDescricao->setMaxLength(40);
    // Typed in upper case: the description also names the template.
    connect(DBEditDescricao, &QLineEdit::textEdited, DBEditDescricao, [this](const QString& texto) {
        // Text already in upper case is left alone, since setText would needlessly move the cursor
        // and drop the undo history.
        if (texto == texto.toUpper()) return;
        const int cursor = DBEditDescricao->cursorPosition();
        // setText emits textChanged but not textEdited, so this handler does not call itself. It
        // also sends the cursor to the end: an "a" typed into NOTA after NO leaves the cursor at
        // 3, and without the restore it would jump to 5.
        DBEditDescricao->setText(texto.toUpper());
        DBEditDescricao->setCursorPosition(cursor);
    });
    g->addWidget(DBEditDescricao, 1, 1);
    GroupBoxLayout = new QGroupBox(QStringLiteral("Layout"), corpo);
    GroupBoxLayout->setObjectName(QStringLiteral("GroupBoxLayout"));
    auto* gl = new QHBoxLayout(GroupBoxLayout);
    B_AbrirArquivo = new ui::SpeedButton(QStringLiteral("B_AbrirArquivo"), QStringLiteral("A&brir Arquivo"),
                                         GroupBoxLayout, QStringLiteral("Abre o layout no gerador de relatórios"));
    gl->addWidget(B_AbrirArquivo);
    gl->addStretch(1);
    g->addWidget(GroupBoxLayout, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
    ClientLayout()->addWidget(corpo, 1);

    ui::bindClick(B_AbrirArquivo, this, [this](QObject*) { B_AbrirArquivoClick(); });
    resize(520, 220);
    fireCreate();
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick() {
    // The designer reads the row from the database through a query of its own, so pending edits
    // are stored first. The record then goes back to edit state for the user to carry on.
    if (editando(MainTable)) {
        Grava();
        MainTable->edit();
    }
    // The description is what LoadReport searches by, so a blank one cannot be opened. A missing
    // MainTable ends in the same message, because editando() returns false for null.
    if (!MainTable || MainTable->fieldByName("DESCRICAO").asString().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"),
                                ui::mtError, ui::mbOK);
        return;
    }
    DesignReport();
}

void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport() {
    // Both queries are closed before their SQL is replaced. They stay closed here; the callers
    // open them with the parameters they need.
    Q_NotaFiscal.close();
    Q_NotaFiscal.sql().setText(sqlNotaFiscalLayout());
    Q_ItemNota.close();
    Q_ItemNota.sql().setText(sqlItemNotaLayout());
}

QString TF_LayoutNotaFiscalDetalhe::LoadReport() {
    AtualizaQuerysReport();
    ppQ_Reports.close();
    ppQ_Reports.open({{QStringLiteral("NOME"), MainTable->fieldByName("DESCRICAO").asString()}});
    // A layout whose row has no template opens an empty design.
    layoutLido_ = ppQ_Reports.isEmpty() ? QString() : ppQ_Reports.fieldByName("LAYOUT").asString();
    // The text is remembered as the baseline that SalvaLayout later compares with the table.
    return layoutLido_;
}

void TF_LayoutNotaFiscalDetalhe::DesignReport() {
    // This comes first because it also sets the SQL of the two invoice queries, which colunas()
    // opens further down.
    const QString texto = LoadReport();
    TF_DesignerLayoutNotaFiscal designer(this);
    // The designer lives on the stack, so this pointer is valid only while the modal loop runs and
    // is reset afterwards.
    RB_Designer = &designer;
    designer.setWindowState(Qt::WindowMaximized);
    designer.memoLayout->setPlainText(texto);
    // The loaded text counts as unmodified, so closing an untouched template asks nothing.
    designer.memoLayout->document()->setModified(false);
    designer.defineCampos({{kPipelineNota, colunas(Q_NotaFiscal)},
                           {kPipelineItem, colunas(Q_ItemNota)},
                           {kPipelineRetencao, colunas(Q_Imprime_Comprovante_Retencao)}});
    // Both callbacks capture this object, which outlives the local designer that holds them.
    designer.salvar = [this](const QString& t) { SalvaLayout(t); };
    designer.visualizar = [this](const QString& t, double id) { VisualizaLayout(t, id); };
    designer.showModal();
    RB_Designer = nullptr;
}

void TF_LayoutNotaFiscalDetalhe::SalvaLayout(const QString& texto) {
    // ppQ_Reports is still open from LoadReport. When it is empty, no stored row carries that
    // description and there is nothing to update.
    if (ppQ_Reports.isEmpty())
        throw Exception(QStringLiteral("O layout %1 não está gravado! Por favor, verifique!")
                            .arg(MainTable->fieldByName("DESCRICAO").asString()));
    // The key comes from the row that was opened, so the comparison and the update address that
    // same row even if its description has changed since.
    const QVariant id = ppQ_Reports.fieldByName("ID_LAYOUT_NOTA_FISCAL").value();
    db::Transaction t(ppQ_Reports.database());
    // Another clerk's template saved meanwhile is not overwritten.
    const QString gravado = db::Query::scalar(QStringLiteral("SELECT LAYOUT FROM ZELTA_FIS.LAYOUT_NOTA_FISCAL"
                                                             " WHERE ID_LAYOUT_NOTA_FISCAL = :ID"),
                                              {{QStringLiteral("ID"), id}}, QString(), DataBaseName())
                                .toString();
    // If the template was opened as "A" and the table now holds "B", the save is refused. A row
    // without a template compares equal to an empty text, since QString treats null and empty as
    // equal here.
    if (gravado != layoutLido_)
        throw Exception(QStringLiteral("O layout %1 foi alterado por outro usuário depois de aberto! Feche o gerador e "
                                       "abra-o novamente.")
                            .arg(MainTable->fieldByName("DESCRICAO").asString()));
    ppQ_Reports.edit();
    ppQ_Reports.fieldByName("LAYOUT").setAsString(texto);
    ppQ_Reports.post();
    ppQ_Reports.applyUpdates();
    t.commit();
    // Comes after the database commit, so the cached change is not marked as done before the
    // transaction has succeeded.
    ppQ_Reports.commitUpdates();
    // Moves the baseline to the text just stored. Otherwise a second save from the same designer
    // would find its own first save in the table and be refused as another user's change.
    layoutLido_ = texto;
}

void TF_LayoutNotaFiscalDetalhe::VisualizaLayout(const QString& texto, double idNota) {
    Q_NotaFiscal.close();
    // The SQL was set by LoadReport, and colunas() left the parameter null, so the invoice id is
    // supplied again here and for the items below.
    Q_NotaFiscal.open({{QStringLiteral("ID_NOTA_FISCAL"), idNota}});
    if (Q_NotaFiscal.isEmpty())
        throw Exception(QStringLiteral("Nota fiscal %1 não encontrada!").arg(qint64(idNota)));
    Q_ItemNota.close();
    Q_ItemNota.open({{QStringLiteral("ID_NOTA_FISCAL"), idNota}});
    Q_Imprime_Comprovante_Retencao.close();
    // A null key gives the receipt query its columns but no rows, so the pipeline can be bound
    // although an invoice preview has no receipt to show.
    Q_Imprime_Comprovante_Retencao.open({{QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA"), QVariant()}});
    // The report receives pointers to these pipelines. They are declared before it and therefore
    // destroyed after it, an order that has to be kept.
    print::DataSetPipeline nota(Q_NotaFiscal), itens(Q_ItemNota), retencao(Q_Imprime_Comprovante_Retencao);
    std::unique_ptr<print::Report> relatorio = print::ReportTemplate::load(
        texto, {{kPipelineNota, &nota}, {kPipelineItem, &itens}, {kPipelineRetencao, &retencao}});
    relatorio->title = MainTable->fieldByName("DESCRICAO").asString();
    // Uses the size registered under "Custom" through SetCustomForm; when none was set, the report
    // gets an empty size.
    relatorio->paperSizeMm = TF_LayoutNotaFiscal::formulario(QStringLiteral("Custom"));
    relatorio->device = QStringLiteral("Screen");
    relatorio->print();
}

} // namespace zelta
