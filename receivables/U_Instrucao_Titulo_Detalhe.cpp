#include "receivables/U_Instrucao_Titulo_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Convert.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Instrucao_Titulo.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta {

namespace {

constexpr int kTamanhoObservacao = 1024;

bool EmEdicao(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

} // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* janela, db::DataSource* instrucoes)
    : TFilter(janela),
      Q_Verifica_Tipo_Complemento(DataBaseName(), QStringLiteral("Q_Verifica_Tipo_Complemento")),
      janela_(janela),
      instrucoes_(instrucoes) {
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    setCaption(QStringLiteral("Detalhes Instrução"));
    Q_Verifica_Tipo_Complemento.sql().setText(
        QStringLiteral("select codigo_instrucao_cobranca,tipo_complemento "
                       "from zelta_fin.instrucao_cobranca "
                       "where codigo_instrucao_cobranca = :codigo_instrucao_cobranca"));
    auto* f = new QFormLayout;
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), instrucoes, "COMPLEMENTO");
    f->addRow(QStringLiteral("Complemento"), DBEdit1);
    ZozazoDBDateTimeEdit1 =
        LigaCampo(new ui::DBDateEdit(QStringLiteral("ZozazoDBDateTimeEdit1"), this), instrucoes, "DATA");
    f->addRow(QStringLiteral("Data"), ZozazoDBDateTimeEdit1);
    DBMemo1 = LigaCampo(new ui::DBMemo(QStringLiteral("DBMemo1"), this), instrucoes, "OBSERVACAO");
    QObject::connect(DBMemo1, &QPlainTextEdit::textChanged, DBMemo1, [m = DBMemo1] {
        if (m->toPlainText().size() > kTamanhoObservacao) m->setPlainText(m->toPlainText().left(kTamanhoObservacao));
    });
    f->addRow(QStringLiteral("Observação"), DBMemo1);
    ClientLayout()->addLayout(f);
    resize(460, 280);
    fireCreate();
}

void TF_Instrucao_Titulo_Detalhe::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    if (DBEdit1->isEnabled()) FocaControle(DBEdit1);
    db::DataSet* d = instrucoes_->dataSet();
    if (d && EmEdicao(*d)) d->fieldByName("DATA").setAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    ZozazoDBDateTimeEdit1->setEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(QObject*) {
    db::DataSet* d = instrucoes_->dataSet();
    if (!d) return;
    // 1.
    Q_Verifica_Tipo_Complemento.close();
    Q_Verifica_Tipo_Complemento.paramByName(QStringLiteral("codigo_instrucao_cobranca"))
        .setValue(janela_->Edit_Instrucao->text().trimmed());
    Q_Verifica_Tipo_Complemento.open();
    const QString tipo = Q_Verifica_Tipo_Complemento.fieldByName("TIPO_COMPLEMENTO").asString();
    const QString texto = DBEdit1->text().trimmed();
    // 2. A date complement must be a real day of the calendar.
    if (tipo == QLatin1String("D")) {
        if (!QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid()) {
            ui::Dialogs::messageDlg(QStringLiteral("Data inválida. Por favor, verifique!"), ui::mtError, ui::mbOK);
            FocaControle(DBEdit1);
            return;
        }
    }
    // 3. A number complement is stored as the database reads numbers back.
    if (tipo == QLatin1String("N")) {
        // Either separator: the clerk types a comma, a goods return writes a point.
        core::Decimal n;
        const std::optional<core::Decimal> lido = core::Decimal::tryParse(texto);
        if (lido) n = *lido;
        if (!lido && !core::tryStrToDecimal(texto, n)) {
            ui::Dialogs::messageDlg(QStringLiteral("'%1' não é um valor válido.").arg(texto), ui::mtError, ui::mbOK);
            FocaControle(DBEdit1);
            return;
        }
        if (n < 0) {
            ui::Dialogs::messageDlg(QStringLiteral("Não são permitidos valores negativos!"), ui::mtError, ui::mbOK);
            FocaControle(DBEdit1);
            return;
        }
        if (EmEdicao(*d)) d->fieldByName("COMPLEMENTO").setAsString(n.toString());
    } else if (EmEdicao(*d) && DBEdit1->isEnabled() && tipo != QLatin1String("V")) {
        // 5. What is typed is the complement, also when several titles share it.
        d->fieldByName("COMPLEMENTO").setAsString(DBEdit1->text());
    }
    if (EmEdicao(*d)) d->fieldByName("OBSERVACAO").setAsString(DBMemo1->toPlainText());
    setModalResult(ui::mrOk);
}

void TF_Instrucao_Titulo_Detalhe::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

} // namespace zelta
