// PIX keys of the payment-mode window: what the key edits take while the clerk
// types, the checks on leaving them, the key's length by its kind, and the
// copy of the payee's account or key into the supplier registry.
#include "frame/U_DocumentoPessoa.h"
#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractButton>
#include <QTextCursor>

#include <optional>

namespace zelta {

namespace {

// The four screens with a PIX key: the kind group and the key edit. Only
// Itaú's key is emptied when the clerk changes the kind.
struct TelaPix {
    const char* tipo;
    const char* chave;
    bool esvaziaNaTroca;
};
const TelaPix kTelas[] = {
    {"cxTipoChave", "memoChave", true},
    {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
    {"pixTipoChaveSofisa", "pixChaveSofisa", false},
    {"rgTipoChavePixBanrisul", "dbmChavePixBanrisul", false},
};

const char* const kTamanhoMaximo = "zeltaTamanhoMaximo";

bool SoDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

void AplicaTamanho(ui::DBMemo* memo, const QString& tipo) {
    memo->setProperty(kTamanhoMaximo, TF_Titulo_Pagar_Detalhe_Modalidade::TamanhoChavePix(tipo));
}

int TamanhoDe(const ui::DBMemo* memo) {
    const QVariant v = memo->property(kTamanhoMaximo);
    return v.isValid() ? v.toInt() : 40;
}

bool PagaPorPix(int banco, const QString& modalidade) {
    return (banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
           (modalidade == QLatin1String("45") || modalidade == QLatin1String("47"));
}

const QString kFalhaAtualizacao = QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!");

} // namespace

int TF_Titulo_Pagar_Detalhe_Modalidade::TamanhoChavePix(const QString& tipo) {
    if (tipo == QLatin1String("01") || tipo == QLatin1String("03")) return 14;
    if (tipo == QLatin1String("02")) return 77;
    return 40;
}

std::optional<QString> TF_Titulo_Pagar_Detalhe_Modalidade::RecusaChavePix(const QString& tipo, const QString& chave) {
    const QString t = chave.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (tipo == QLatin1String("02") && !t.contains(u'@'))
        return QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
    if (tipo == QLatin1String("03")) {
        if (t.size() != 14 && t.size() != 11)
            return QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
        // The bank refuses a key that is no real CPF or CNPJ; tell the clerk now.
        const bool valido = SoDigitos(t) && (t.size() == 11 ? DocumentoCPFValido(t) : DocumentoCNPJValido(t));
        if (!valido)
            return QStringLiteral(
                "Tipo Chave CPF/CNPJ precisa conter só números de um CPF ou CNPJ com os dígitos "
                "verificadores corretos!\nFavor verificar.");
    }
    return std::nullopt;
}

// The record's kind and key: refused with the check's message, else the key
// in upper case; a random key stays as typed, since the payment system keeps
// it in lower case and refuses it changed.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit() {
    db::DataSet& q = Linha();
    if (!q.active()) return;
    const QString chave = q.fieldByName("CHAVE_PIX").asString();
    if (const auto recusa = RecusaChavePix(q.fieldByName("TIPO_CHAVE").asString(), chave)) {
        ui::Dialogs::messageDlg(*recusa, ui::mtError, ui::mbOK);
        throw Abort();
    }
    if (q.fieldByName("TIPO_CHAVE").asString() == QLatin1String("04")) return;
    if (chave != chave.toUpper()) Escreve(QStringLiteral("CHAVE_PIX"), chave.toUpper());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaChavesPix() {
    for (const TelaPix& t : kTelas) {
        auto* grupo = Controle<ui::DBRadioGroup>(QString::fromLatin1(t.tipo));
        auto* memo = Controle<ui::DBMemo>(QString::fromLatin1(t.chave));
        if (!grupo || !memo) continue;
        ui::bindExit(memo, this, [this, memo] {
            try {
                DBM_chave_pixExit();
            } catch (const Abort&) {
                memo->setFocus();
                throw;
            }
        });
        const QString nomeGrupo = QString::fromLatin1(t.tipo);
        ui::bindKeyPress(memo, this, [this, nomeGrupo, memo](QObject*, QChar& key) {
            auto* g = Controle<ui::DBRadioGroup>(nomeGrupo);
            const QString tipo = g ? g->value() : QString();
            const bool backspace = key == QChar(8);
            if ((tipo == QLatin1String("01") || tipo == QLatin1String("03")) && !backspace &&
                (key < u'0' || key > u'9')) {
                key = QChar();
                return;
            }
            if (tipo == QLatin1String("01")) {
                const QString texto = memo->toPlainText();
                if (texto.size() == 1 && texto.at(0).isDigit()) {
                    memo->setPlainText(QStringLiteral("+55") + texto);
                    memo->moveCursor(QTextCursor::End);
                }
            }
            if (!backspace && !key.isNull() && !memo->textCursor().hasSelection() &&
                memo->toPlainText().size() >= TamanhoDe(memo))
                key = QChar();
        });
        // A pasted key is cut to the kind's length, as a typed one.
        ui::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
            const QString texto = memo->toPlainText();
            if (texto.size() > TamanhoDe(memo)) {
                memo->setPlainText(texto.left(TamanhoDe(memo)));
                memo->moveCursor(QTextCursor::End);
            }
        });
        AplicaTamanho(memo, grupo->value());
        const bool esvazia = t.esvaziaNaTroca;
        for (QAbstractButton* b : grupo->findChildren<QAbstractButton*>()) {
            // Whatever sets the kind (the clerk, a row read) sets the key's length.
            ui::connect(b, &QAbstractButton::toggled, memo, [grupo, memo](bool marcado) {
                if (marcado) AplicaTamanho(memo, grupo->value());
            });
            // Only the clerk's own change empties the key: a stored key opened again stays.
            if (esvazia)
                ui::connect(b, &QAbstractButton::clicked, this, [this, grupo, memo] {
                    AplicaTamanho(memo, grupo->value());
                    Escreve(QStringLiteral("CHAVE_PIX"), QVariant());
                    memo->clear();
                });
        }
        if (t.tipo == std::string_view("rgTipoChavePixBanrisul"))
            for (QAbstractButton* b : grupo->findChildren<QAbstractButton*>())
                ui::connect(b, &QAbstractButton::clicked, this, [this] { TipoChaveBanrisulClick(); });
    }
    ui::bindClick(B_AtualizaCadForn, this, [this] { B_AtualizaCadFornClick(); });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick() {
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma a atualização dos dados referente \n a banco, agência e "
                                               "conta-corrente no cadastro do fornecedor?"),
                                ui::mtInformation, ui::mbYesNo) != ui::mrYes)
        return;
    db::DataSet& q = Linha();
    const QVariant fornecedor = detalhe_->Lista()->Q_TituloPagar.fieldByName("CODIGO_FORNECEDOR").value();
    auto texto = [&q](const char* c) { return q.fieldByName(c).asString().trimmed(); };
    const bool pix = PagaPorPix(BancoLinha(), texto("MODALIDADE_PAGAMENTO"));
    try {
        db::Query u(DataBaseName());
        if (pix) {
            DBM_chave_pixExit();
            // An empty key would wipe the one the registry holds.
            if (texto("TIPO_CHAVE").isEmpty() || texto("CHAVE_PIX").isEmpty()) throw Abort();
            u.sql().setText(
                QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET tipo_chave = :tipo_chave, "
                               "chave_pix = :chave_pix WHERE codigo_fornecedor = :codigo_fornecedor"));
            u.paramByName(QStringLiteral("tipo_chave")).setAsString(texto("TIPO_CHAVE"));
            u.paramByName(QStringLiteral("chave_pix")).setAsString(q.fieldByName("CHAVE_PIX").asString());
        } else {
            // Without a bank, branch and account there is nothing to copy; the registry keeps its own.
            if (texto("CODIGO_BANCO_FORNECEDOR").isEmpty() || texto("CODIGO_AGENCIA_FORNECEDOR").isEmpty() ||
                texto("CONTA_CORRENTE_FORNECEDOR").isEmpty())
                throw Abort();
            u.sql().setText(QStringLiteral(
                "UPDATE ZELTA_MAT.FORNECEDOR SET codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia, "
                "digito_agencia = :digito_agencia, conta_corrente_fornecedor = :conta_corrente_fornecedor, "
                "digito_conta_corrente = :digito_conta_corrente WHERE codigo_fornecedor = :codigo_fornecedor"));
            u.paramByName(QStringLiteral("codigo_banco")).setValue(q.fieldByName("CODIGO_BANCO_FORNECEDOR").value());
            u.paramByName(QStringLiteral("codigo_agencia"))
                .setValue(q.fieldByName("CODIGO_AGENCIA_FORNECEDOR").value());
            u.paramByName(QStringLiteral("digito_agencia")).setAsString(texto("DIGITO_AGENCIA_FORNECEDOR"));
            u.paramByName(QStringLiteral("conta_corrente_fornecedor"))
                .setValue(q.fieldByName("CONTA_CORRENTE_FORNECEDOR").value());
            u.paramByName(QStringLiteral("digito_conta_corrente")).setAsString(texto("DIGITO_CONTA_FORNECEDOR"));
        }
        u.paramByName(QStringLiteral("codigo_fornecedor")).setValue(fornecedor);
        u.execSql();
        if (u.rowsAffected() != 1) throw Abort();
    } catch (const std::exception&) {
        ui::Dialogs::messageDlg(kFalhaAtualizacao, ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    if (!pix) ui::Dialogs::messageDlg(QStringLiteral("Dados atualizados!"), ui::mtWarning, ui::mbOK);
}

} // namespace zelta
