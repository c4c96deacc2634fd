// The record editor of an incoming note's attachment.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>

namespace zelta {

namespace {

// Edits one attachment row of the note's detail window and stores the chosen file's contents with
// it. The controls are bound to the detail window's own dataset, so name and description are saved
// with the row, while the contents go in a separate UPDATE through OnCommit. arquivoAnexado links
// the two steps: it holds the path from the moment the clerk picks a file until its contents are
// written.
QString S(const char* texto) { return QString::fromUtf8(texto); }

constexpr int kTamanhoDescricao = 250;

} // namespace

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_DetailGrid5(detalhe), OpenDialogAnexo(std::make_unique<ui::OpenDialog>()), detalhe_(detalhe) {
    setObjectName(S("F_Nota_Entrada_Detalhe_Anexos_Novo"));
    setCaption(S("Detalhes Anexos"));
    OpenDialogAnexo->filter = S("*.*");
    db::DataSource* fonte = &detalhe->DS_NotaEntradaAnexos;
    auto* grade = new QFormLayout();
    auto* linha = new QHBoxLayout();
    edtArquivo = new ui::DBEdit(S("edtArquivo"), this);
    edtArquivo->setDataSource(fonte);
    edtArquivo->setDataField(S("NOME_ARQUIVO"));
    // The name cannot be typed; it changes only through the file dialog, so it stays in step with
    // the path whose contents will be stored.
    edtArquivo->setDataReadOnly(true);
    linha->addWidget(edtArquivo, 1);
    B_Anexo = new ui::SpeedButton(S("B_Anexo"), S("..."), this, S("Escolhe o arquivo (F3)"));
    linha->addWidget(B_Anexo);
    grade->addRow(S("Arquivo"), linha);
    edtDescricao = new ui::DBMemo(S("edtDescricao"), this);
    edtDescricao->setDataSource(fonte);
    edtDescricao->setDataField(S("DESCRICAO"));
    grade->addRow(S("Descrição"), edtDescricao);
    ClientLayout()->addLayout(grade);
    // The column holds 250 characters; longer text is cut as it is typed.
    connect(edtDescricao, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = edtDescricao->toPlainText();
        // setPlainText fires textChanged again, but the second pass finds exactly 250 characters
        // and ends there.
        if (texto.size() > kTamanhoDescricao) edtDescricao->setPlainText(texto.left(kTamanhoDescricao));
    });
    ui::bindClick(B_Anexo, this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick);
    ui::bindKeyDown(edtArquivo, this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::edtArquivoKeyDown);
    edtArquivo->setFocus();
    resize(520, 260);
    fireCreate();
    OnCommit = [this](bool exclusao) { GravaArquivo(exclusao); };
}

TF_Nota_Entrada_Detalhe_Anexos_Novo::~TF_Nota_Entrada_Detalhe_Anexos_Novo() = default;

void TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow(QObject* sender) {
    // Forgets a file picked in an earlier edit that was never saved; otherwise its contents would
    // go into the row saved next.
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow(sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(QObject*) {
    if (!OpenDialogAnexo->execute()) return;
    arquivoAnexado = OpenDialogAnexo->fileName;
    db::Query& anexos = detalhe_->Q_NotaEntradaAnexos;
    // A field can be assigned only while the row is being edited or inserted. A row already in
    // either state is left as it is, so a new row remains an insert.
    if (anexos.state() != db::State::Edit && anexos.state() != db::State::Insert) anexos.edit();
    // Only the name goes into the row: "C:/docs/nota.pdf" is stored as "nota.pdf". The full path
    // stays in arquivoAnexado for reading the file later.
    anexos.fieldByName(S("NOME_ARQUIVO")).setAsString(QFileInfo(arquivoAnexado).fileName());
    edtDescricao->setFocus();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::edtArquivoKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F3) B_Anexo->click();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_NovoClick(QObject* sender) {
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick(sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::GravaArquivo(bool exclusao) {
    // A removed row needs no contents, and an empty path means no new file was picked: changing
    // just the description leaves the stored file untouched.
    if (exclusao || arquivoAnexado.isEmpty()) return;
    QFile arquivo(arquivoAnexado);
    // A file that cannot be read fails the save: the row is not kept without its contents.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(S("Não foi possível ler o arquivo ") + QFileInfo(arquivoAnexado).fileName() + S("!"));
    db::Query grava(DataBaseName());
    grava.sql().setText(S("UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO "
                          "WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_NOTA_ENTRADA_ANEXOS"));
    // The type is set before the value so that the bytes are bound as a blob and not as text.
    grava.paramByName(S("ARQUIVO")).setDataType(db::FieldType::Blob);
    grava.paramByName(S("ARQUIVO")).setValue(arquivo.readAll());
    // The key comes from the dataset's current row, which must still be the one being saved; the
    // UPDATE finds nothing unless that row is already in the table.
    grava.paramByName(S("ID_NOTA_ENTRADA_ANEXOS"))
        .setValue(detalhe_->Q_NotaEntradaAnexos.fieldByName(S("ID_NOTA_ENTRADA_ANEXOS")).value());
    grava.execSql();
    // Cleared only after the write succeeds: a failed save keeps the path for another try, and a
    // later save without a new pick does not send the file again.
    arquivoAnexado.clear();
}

} // namespace zelta
