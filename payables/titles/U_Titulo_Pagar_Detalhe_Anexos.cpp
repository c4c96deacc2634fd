#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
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

constexpr int kTamanhoDescricao = 250;

} // namespace

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid5(detalhe), OpenDialogAnexo(std::make_unique<ui::OpenDialog>()), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    OpenDialogAnexo->filter = QStringLiteral("*.*");
    db::DataSource* fonte = &detalhe->DS_TituloPagarAnexos;
    auto* grade = new QFormLayout();
    auto* linha = new QHBoxLayout();
    edtArquivo = LigaCampo(new ui::DBEdit(QStringLiteral("edtArquivo"), this), fonte, "NOME_ARQUIVO");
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
    OnCommit = [this](bool exclusao) {
        if (!exclusao) GravaArquivo();
    };
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() = default;

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(QObject* sender) {
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(QObject* sender) {
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick() {
    if (!OpenDialogAnexo->execute()) return;
    arquivoAnexado = OpenDialogAnexo->fileName;
    db::Query& anexos = detalhe_->Q_TituloPagarAnexos;
    if (anexos.state() != db::State::Edit && anexos.state() != db::State::Insert) anexos.edit();
    edtDescricao->setFocus();
    anexos.fieldByName("NOME_ARQUIVO").setAsString(QFileInfo(arquivoAnexado).fileName());
}

void TF_Titulo_Pagar_Detalhe_Anexos::GravaArquivo() {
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
    grava.paramByName(QStringLiteral("ARQUIVO")).setDataType(db::FieldType::Blob);
    grava.paramByName(QStringLiteral("ARQUIVO")).setValue(arquivo.readAll());
    grava.paramByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        .setValue(detalhe_->Q_TituloPagarAnexos.fieldByName("ID_TITULO_PAGAR_ANEXOS").value());
    grava.execSql();
    arquivoAnexado.clear();
}

// --- Copies handed to the desktop ---------------------------------------------------

CopiasAnexos::CopiasAnexos() = default;

CopiasAnexos::~CopiasAnexos() { Limpa(); }

QString CopiasAnexos::NomeSeguro(const QString& nomeGuardado) {
    QString nome = nomeGuardado;
    nome.replace(u'\\', u'/');
    nome = nome.section(u'/', -1).trimmed();
    nome.remove(QChar(0));
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) nome = QStringLiteral("anexo");
    return nome;
}

QString CopiasAnexos::Grava(const QString& nomeGuardado, const QByteArray& bytes) {
    auto pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zelta-anexo-XXXXXX"));
    if (!pasta->isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do anexo."));
    QFile::setPermissions(pasta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString caminho = pasta->filePath(NomeSeguro(nomeGuardado));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Não foi possível gravar o anexo \"%1\".").arg(NomeSeguro(nomeGuardado)));
    f.close();
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    pastas_ << pasta.release();
    return caminho;
}

void CopiasAnexos::Limpa() {
    qDeleteAll(pastas_);
    pastas_.clear();
}

} // namespace zelta
