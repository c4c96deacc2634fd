/*
 * Edits one attachment of a payable title, stores the chosen file's bytes, and writes stored
 * attachments back out as temporary copies. Picking a file puts its path in arquivoAnexado and its
 * bare name in the row; the commit hook then calls GravaArquivo, which finds the row by its key,
 * so the row has to be stored before the bytes. The SQL functions serve the reading side, listing
 * an invoice's attachments and fetching one file by its type and key. CopiasAnexos writes such
 * bytes into a folder per copy and owns these folders until Limpa or its destructor runs.
 */
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace zelta {

namespace {

// Counted in QString's UTF-16 units, as compared with size() below, not in bytes.
constexpr int kTamanhoDescricao = 250;

} // namespace

// The dialog keeps a plain pointer to the detail window and binds its fields to that window's data
// source, so the window must outlive it.
TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid5(detalhe), OpenDialogAnexo(std::make_unique<ui::OpenDialog>()), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    OpenDialogAnexo->filter = QStringLiteral("*.*");
    db::DataSource* fonte = &detalhe->DS_TituloPagarAnexos;
    auto* grade = new QFormLayout();
    auto* linha = new QHBoxLayout();
    edtArquivo = LigaCampo(new ui::DBEdit(QStringLiteral("edtArquivo"), this), fonte, "NOME_ARQUIVO");
    // The name is not typed here: B_AnexoClick sets it together with arquivoAnexado, so the name
    // in the row and the file to be read stay in step.
    edtArquivo->setDataReadOnly(true);
    edtArquivo->setReadOnly(true);
    ui::applyLook(edtArquivo, ui::Look::Disabled);
    linha->addWidget(edtArquivo, 1);
    B_Anexo = new ui::SpeedButton(QStringLiteral("B_Anexo"), QStringLiteral("..."), this,
                                  QStringLiteral("Escolhe o arquivo (F3)"));
    linha->addWidget(B_Anexo);
    grade->addRow(QStringLiteral("Arquivo"), linha);
    edtDescricao = LigaCampo(new ui::DBMemo(QStringLiteral("edtDescricao"), this), fonte, "DESCRICAO");
    grade->addRow(QStringLiteral("Descrição"), edtDescricao);
    ClientLayout()->addLayout(grade);
    // setPlainText fires textChanged again, and the size test ends the recursion: 300 pasted
    // characters are cut to 250, and the second pass finds 250 > 250 false.
    connect(edtDescricao, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = edtDescricao->toPlainText();
        if (texto.size() > kTamanhoDescricao) edtDescricao->setPlainText(texto.left(kTamanhoDescricao));
    });
    ui::bindClick(B_Anexo, this, &TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick);
    ui::ControlEvents::of(edtArquivo)->onKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        ui::performClick(B_Anexo);
    };
    resize(520, 260);
    fireCreate();
    // After a deletion there is no row left to receive the bytes, so the file step runs for
    // inserts and changes only.
    OnCommit = [this](bool exclusao) {
        if (!exclusao) GravaArquivo();
    };
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() = default;

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(QObject* sender) {
    // A path left from an earlier showing, for example one that was cancelled, would make the next
    // save write that file's bytes into a different row.
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(QObject* sender) {
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick() {
    // Cancelling the file dialog leaves the row and any earlier choice as they were.
    if (!OpenDialogAnexo->execute()) return;
    // Only the path is kept at this point. The contents are read at the save, so the file must
    // still be there and readable then.
    arquivoAnexado = OpenDialogAnexo->fileName;
    db::Query& anexos = detalhe_->Q_TituloPagarAnexos;
    // A row already being inserted or edited stays in its state; edit() is needed only when the
    // row is just being browsed, because the field is written below.
    if (anexos.state() != db::State::Edit && anexos.state() != db::State::Insert) anexos.edit();
    edtDescricao->setFocus();
    anexos.fieldByName("NOME_ARQUIVO").setAsString(QFileInfo(arquivoAnexado).fileName());
}

void TF_Titulo_Pagar_Detalhe_Anexos::GravaArquivo() {
    // No file was picked in this showing, for example when only the description changed, so the
    // stored bytes are left alone.
    if (arquivoAnexado.isEmpty()) return;
    QFile arquivo(arquivoAnexado);
    // A file that cannot be read fails the save: the row is not kept without its contents.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + QFileInfo(arquivoAnexado).fileName() +
                        QStringLiteral("!"));
    db::Query grava(DataBaseName());
    grava.sql().setText(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO "
                       "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS"));
    // Declared as Blob so that the file contents are bound as binary data and not as text.
    grava.paramByName(QStringLiteral("ARQUIVO")).setDataType(db::FieldType::Blob);
    grava.paramByName(QStringLiteral("ARQUIVO")).setValue(arquivo.readAll());
    grava.paramByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        .setValue(detalhe_->Q_TituloPagarAnexos.fieldByName("ID_TITULO_PAGAR_ANEXOS").value());
    grava.execSql();
    // Reached only when the UPDATE did not throw: a failed save keeps the path for another try,
    // and a second save in the same showing does not write the file again.
    arquivoAnexado.clear();
}

// --- The attachments an incoming note shows --------------------------------------

namespace {

// The invoice's own attachments, then those of its titles: through the key
// they carry (an invoice without due dates, a title of no cattle settlement),
// through the due-date list, and through a cattle settlement of the invoice.
const char* const kSqlAnexosNota =
    R"(SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS,
       A.SEQUENCIAL_NOTA_ENTRADA, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO
  FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS A
 WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL, A.ID_TITULO_PAGAR_ANEXOS
  FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.TITULO_PAGAR_ANEXOS A
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL, A.ID_TITULO_PAGAR_ANEXOS
  FROM ZELTA_MAT.VENCIMENTOS_NOTA V, ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.TITULO_PAGAR_ANEXOS A
 WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR
   AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
UNION ALL
SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL, A.ID_TITULO_PAGAR_ANEXOS
  FROM ZELTA_PEC.ACERTO_NOTA_FISCAL AN, ZELTA_PEC.ACERTO AC, ZELTA_PEC.ACERTO_FORMA_PAGAMENTO F,
       ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.TITULO_PAGAR_ANEXOS A
 WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND AC.SEQUENCIAL_ACERTO = AN.SEQUENCIAL_ACERTO
   AND F.SEQUENCIAL_ACERTO = AC.SEQUENCIAL_ACERTO
   AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
   AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";


} // namespace

// UNION ALL removes no duplicates, so the NOT EXISTS conditions in the second part keep it from
// repeating a title that the due-date or settlement part also finds. The text is decoded as UTF-8
// because it holds accented letters.
QString SqlAnexosNotaEntrada() { return QString::fromUtf8(kSqlAnexosNota); }

// The two tables have separate keys, so an id means nothing without its type: "N" with 15 reads
// row 15 of the invoice attachments, while "T" with 15 reads row 15 of the title attachments. Any
// type other than "N" goes to the titles.
QString SqlArquivoAnexoNotaEntrada(const QString& tipo) {
    return tipo == QLatin1String("N")
               ? QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID")
               : QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID");
}

// Blank-only text counts as missing. The file is checked first, so a row lacking both gets just
// the message about the file.
QString RecusaAnexo(const db::DataSet& d) {
    if (d.fieldByName("NOME_ARQUIVO").asString().trimmed().isEmpty())
        return QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    if (d.fieldByName("DESCRICAO").asString().trimmed().isEmpty())
        return QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    return {};
}

// --- Copies handed to the desktop ---------------------------------------------------

CopiasAnexos::CopiasAnexos() = default;

CopiasAnexos::~CopiasAnexos() { Limpa(); }

QString CopiasAnexos::NomeSeguro(const QString& nomeGuardado) {
    QString nome = nomeGuardado;
    // Backslashes are turned first, so one split handles both path styles: "C:\notas\boleto.pdf"
    // gives "boleto.pdf", and "notas/" leaves an empty last part that becomes "anexo" below.
    nome.replace(u'\\', u'/');
    nome = nome.section(u'/', -1).trimmed();
    nome.remove(QChar(0));
    // Tested after the trimming and the removal of null characters, since either of them can leave
    // the name empty.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) nome = QStringLiteral("anexo");
    return nome;
}

QString CopiasAnexos::Grava(const QString& nomeGuardado, const QByteArray& bytes) {
    // A new folder for each call lets two attachments with the same name exist side by side. The
    // unique_ptr removes the folder if anything below throws.
    auto pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zelta-anexo-XXXXXX"));
    if (!pasta->isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do anexo."));
    // On a folder, the execute right is what lets the owner reach the files inside.
    QFile::setPermissions(pasta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString caminho = pasta->filePath(NomeSeguro(nomeGuardado));
    // Whole or not at all: a cut copy on a full disk would open as a damaged attachment with no word of why.
    try {
        core::writeFileWhole(caminho, bytes);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Não foi possível gravar o anexo \"%1\". %2").arg(NomeSeguro(nomeGuardado), e.message()));
    }
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The list takes ownership only once the copy is complete. From here the folder lives until
    // Limpa.
    pastas_ << pasta.release();
    return caminho;
}

void CopiasAnexos::Limpa() {
    // Deleting a QTemporaryDir removes the folder and its contents, so paths returned by Grava
    // stop being valid here.
    qDeleteAll(pastas_);
    pastas_.clear();
}

} // namespace zelta
