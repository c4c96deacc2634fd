/*
 * Asks for the verification key of one NFS-e and writes it into the note's rejected row with a
 * single UPDATE. The constructor ties the query to the connection by name, but the connection is
 * opened on the first OK, once the input has passed its check. The update's row count then decides
 * the outcome: with no row the dialog stays open, otherwise it ends with mrOk.
 */
#include "edoc/U_eDocSetaChaveNFSe.h"

#include "frame/U_DataModule_Library.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

namespace {

// Database1 and Q_SetaChave are both built with this name, so they must keep sharing it.
const QString kNomeBanco = QStringLiteral("EdocNFSe");

// The components keep the protocol as key, date and a fixed tail of their own.
const char* const kSqlSetaChave = R"(UPDATE TspdNFSe
   SET nprotocolo = :CHAVE || '_' || :DATA || ' 00:00:00_1_2705101',
       dtautorizacao = :DTAUTORIZACAO,
       nnota = :NNOTA,
       codverificacao = '',
       situacao = 'ENVIADA'
 WHERE nrps = :NRPS
   AND situacao = 'REJEITADA')";

} // namespace

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget* owner)
    : TFilter(owner), Database1(kNomeBanco), Q_SetaChave(kNomeBanco, QStringLiteral("Q_SetaChave")) {
    setObjectName(QStringLiteral("F_eDocSetaChaveNFSe"));
    setCaption(QStringLiteral("Informe Chave NFSe"));
    Q_SetaChave.sql().setText(QString::fromUtf8(kSqlSetaChave));

    auto* campos = new QFormLayout;
    edNFSe = new QLineEdit(this);
    edNFSe->setObjectName(QStringLiteral("edNFSe"));
    edNFSe->setReadOnly(true);
    edChave = new QLineEdit(this);
    edChave->setObjectName(QStringLiteral("edChave"));
    // The key is typed in upper case, as the city hall's site shows it.
    connect(edChave, &QLineEdit::textEdited, edChave, [this](const QString& texto) {
        // setText moves the cursor to the end, so its position is kept and restored; otherwise a
        // letter typed in the middle of the key would throw the user to the end. setText does not
        // emit textEdited, so the handler does not call itself.
        const int cursor = edChave->cursorPosition();
        edChave->setText(texto.toUpper());
        edChave->setCursorPosition(cursor);
    });
    campos->addRow(QStringLiteral("NFSe:"), edNFSe);
    campos->addRow(QStringLiteral("Chave:"), edChave);
    auto* aviso = new QLabel(QStringLiteral("A prefeitura processou a NFSe mas não retornou a chave de verificação.\n"
                                            "Informe a chave exibida no site da prefeitura: 8 letras em dois grupos de "
                                            "quatro separados por hífen (ex.: ABCD-EFGH)."),
                             this);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setStyleSheet(QStringLiteral("color: red;"));
    aviso->setWordWrap(true);
    campos->addRow(aviso);
    ClientLayout()->addLayout(campos);
    resize(420, 190);
    fireCreate();
}

TF_eDocSetaChaveNFSe::~TF_eDocSetaChaveNFSe() {
    // The query is closed before the connection it runs on.
    Q_SetaChave.close();
    Database1.close();
}

void TF_eDocSetaChaveNFSe::B_OKClick(QObject* sender) {
    const QString chave = edChave->text().trimmed();
    const QString numero = edNFSe->text().trimmed();
    // The minimum of eight accepts the key with its hyphen (ABCD-EFGH, nine characters) or without
    // it (eight).
    if (chave.size() < 8 || numero.isEmpty()) {
        ui::Dialogs::showMessage(QStringLiteral("Informe a chave!"));
        return;
    }
    // The connection stays open after the first OK, so a second attempt in the same dialog skips
    // the configuration and goes straight to the update.
    if (!Database1.connected()) {
        const QString arquivo = ConfiguracaoImplantacao("ZELTA_EDOC_NFSE_DB_FILE");
        if (arquivo.trimmed().isEmpty())
            throw Exception(QStringLiteral("Atenção! A base de NFSe dos componentes fiscais (EdocNFSe) não está configurada."));
        Database1.setParams({QStringLiteral("DATABASE FILE=") + arquivo});
        Database1.open();
    }
    // The day is read once, so the protocol text and the authorization date agree even around
    // midnight.
    const QDate hoje = QDate::currentDate();
    Q_SetaChave.paramByName(QStringLiteral("CHAVE")).setAsString(chave);
    Q_SetaChave.paramByName(QStringLiteral("DATA")).setAsString(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Midnight matches the 00:00:00 that the SQL puts after the date in the protocol.
    Q_SetaChave.paramByName(QStringLiteral("DTAUTORIZACAO")).setValue(QDateTime(hoje, QTime(0, 0)));
    Q_SetaChave.paramByName(QStringLiteral("NNOTA")).setAsString(numero);
    // The same number finds the row by nrps and is stored as its nnota.
    Q_SetaChave.paramByName(QStringLiteral("NRPS")).setAsString(numero);
    Q_SetaChave.execSql();
    // Claiming success over an untouched note would send the clerk on to resolve a note still rejected.
    if (Q_SetaChave.rowsAffected() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Nenhuma NFSe rejeitada com o número %1 foi encontrada: nada foi alterado.")
                                    .arg(numero),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    ui::Dialogs::showMessage(QStringLiteral("Ok, chave aplicada!"));
    setModalResult(ui::mrOk);
    TFilter::B_OKClick(sender);
}

} // namespace zelta
