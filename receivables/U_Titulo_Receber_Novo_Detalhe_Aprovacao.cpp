// The receivable-title window: sending a manual title to approval and back.
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QLabel>
#include <QRadioButton>

namespace zelta {

namespace {

const QString kEnviar = QStringLiteral("Enviar Aprovação");
const QString kRetornar = QStringLiteral("Retornar Edição");
const QString kDicaEnviar = QStringLiteral("Enviar Título para Aprovação");
const QString kDicaRetornar = QStringLiteral("Retornar Enviar Título Edição");

struct Cor {
    const char* situacao;
    QColor fundo, texto;
    const char* rotulo;
};
const Cor kCores[] = {
    {"P", QColor(43, 120, 228), Qt::white, "Aprovação"},
    {"N", Qt::yellow, Qt::black, "Aprovação"},
    {"A", QColor(0, 158, 15), Qt::white, "Aprovação"},
    {"R", Qt::red, Qt::white, "Reprovação"},
};

} // namespace

QString TF_Titulo_Receber_Novo_Detalhe::SituacaoAprovacao() const {
    const QString s = campo("SITUACAO_APROVACAO").asString().trimmed();
    return s.isEmpty() ? QStringLiteral("P") : s;
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    Reabre(Q_Parametros, {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    const bool exige = !Q_Parametros.isEmpty() &&
                       Q_Parametros.fieldByName("OBRIG_APROV_RECEBER_MANUAIS").asInteger() == 1;
    const bool mostra = exige && campo("MANUAL").asInteger() == 1 && campo("ORIGEM").asString() == QLatin1String("D");
    B_EnviarAprovacao->setVisible(mostra);
    pnlAprovacao->setVisible(mostra);
    if (!mostra) return;
    PintaSituacaoAprovacao();
    const bool pendente = SituacaoAprovacao() == QLatin1String("P");
    B_EnviarAprovacao->setText(pendente ? kEnviar : kRetornar);
    B_EnviarAprovacao->setToolTip(pendente ? kDicaEnviar : kDicaRetornar);
}

void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao() {
    const QString situacao = SituacaoAprovacao();
    for (const Cor& c : kCores) {
        if (situacao != QLatin1String(c.situacao)) continue;
        pnlAprovacao->setAutoFillBackground(true);
        QPalette p = pnlAprovacao->palette();
        p.setColor(QPalette::Window, c.fundo);
        p.setColor(QPalette::WindowText, c.texto);
        pnlAprovacao->setPalette(p);
        DBTextSituacao->setPalette(p);
        lbAprovacao->setText(QString::fromUtf8(c.rotulo));
    }
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick() {
    db::Query& t = browse_->Q_Titulo_Receber;
    // 1.
    if (EmEdicao() && RegistroAlterado(&t)) TF_DetailGrid2::Grava();
    if (t.state() == db::State::Browse) t.edit();
    // 2.
    if (!campo("DATA_BAIXA").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Operação não permitida! O Título já foi baixado."), ui::mtError,
                                ui::mbOK);
        zelta::abort();
    }
    // 3.
    const QString situacao = SituacaoAprovacao();
    if (situacao == QLatin1String("N")) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar "
                           "pelo processo de Aprovação para Reabrir e realizar novas alterações!."),
            ui::mtError, ui::mbOK);
        zelta::abort();
    }
    // 4.
    const bool envia = B_EnviarAprovacao->text() == kEnviar;
    // 5.
    const QString pergunta =
        situacao != QLatin1String("A")
            ? QStringLiteral("Deseja ") +
                  (envia ? QStringLiteral("Enviar para Aprovação") : QStringLiteral("Retornar para Edição")) +
                  QStringLiteral(" o Título à Receber?")
            : QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
    if (ui::Dialogs::messageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    const QVariant chave = campo("SEQUENCIAL_TITULO_RECEBER").value();
    const QString nova = envia ? QStringLiteral("N") : QStringLiteral("P");
    try {
        // 6. and 7. The situation and the report attached to it land together.
        db::Query bloco(DataBaseName(), QStringLiteral("Q_EnviaAprovacao"));
        db::Transaction transacao(bloco.database());
        // Only over the situation the clerk sees: an approver may have decided since.
        bloco.sql().setText(QStringLiteral(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO, "
            "DATA_APROVACAO = :DATA_APROVACAO, USUARIO_APROVACAO = :USUARIO_APROVACAO "
            "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE AND NVL(TRIM(SITUACAO_APROVACAO), 'P') = :SITUACAO_LIDA"));
        bloco.paramByName(QStringLiteral("SITUACAO")).setAsString(nova);
        bloco.paramByName(QStringLiteral("DATA_APROVACAO")).setValue(QVariant(QMetaType(QMetaType::QDateTime)));
        bloco.paramByName(QStringLiteral("USUARIO_APROVACAO")).setValue(QVariant(QMetaType(QMetaType::QString)));
        bloco.paramByName(QStringLiteral("CHAVE")).setValue(chave);
        bloco.paramByName(QStringLiteral("SITUACAO_LIDA")).setAsString(situacao);
        bloco.execSql();
        db::requireWritten(
            bloco,
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"),
            {{QStringLiteral("CHAVE"), chave}});
        if (envia) browse_->GeraRelatorio(1, DataHoraServidor().date(), chave);
        transacao.commit();
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // 9.
        ui::Dialogs::messageDlg(
            QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + TraduzMensagemErro(QString::fromUtf8(e.what())),
            ui::mtError, ui::mbOK);
        return;
    }
    // 8. The browse's row mirrors what was written, the situation as the
    // database now holds it: a later save of the row compares with that one.
    B_EnviarAprovacao->setText(envia ? kRetornar : kEnviar);
    B_EnviarAprovacao->setToolTip(envia ? kDicaRetornar : kDicaEnviar);
    if (t.state() != db::State::Browse && !t.modified()) t.cancel();
    if (t.state() == db::State::Browse) {
        t.refreshValue(QStringLiteral("SITUACAO_APROVACAO"), nova);
        t.edit();
    }
    campo("SITUACAO_APROVACAO").setAsString(nova);
    campo("DESCRICAO_SITUACAO_APROVACAO")
        .setAsString(envia ? QStringLiteral("Aguardando Aprovação") : QStringLiteral("Pendente"));
    campo("USUARIO_APROVA").clear();
    campo("DATA_APROVA").clear();
    campo("SITUACAO_APROVA").setAsString(nova);
    PintaSituacaoAprovacao();
    HabilitaEdicaoTitulo(!envia);
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick() {
    // 1.
    if (campo("VALOR").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Valor deve ser digitado !"), ui::mtError, ui::mbOK);
        FocaControle(DBEdit4);
        return;
    }
    // 2.
    db::Query& t = browse_->Q_Titulo_Receber;
    if (EmEdicao()) TF_DetailGrid2::Grava();
    // 3.
    TF_GerarParcelasContasReceber& p = *F_GerarParcelasContasReceber;
    const db::Field& original = campo("DATA_VENCIMENTO_ORIGINAL");
    p.Label3->setText(original.isNull() ? QStringLiteral("--")
                                        : original.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    p.Label7->setText(ui::valueText(ui::ValueKind::Money, campo("VALOR").asDecimal()));
    p.Edit1->setText(QStringLiteral("1"));
    for (QWidget* w : std::initializer_list<QWidget*>{p.Label5, p.Label8, p.Label6, p.DBText1}) w->setVisible(false);
    p.rbProjecao->setChecked(true);
    const QVariant atual = campo("SEQUENCIAL_TITULO_RECEBER").value();
    p.showModal();
    // 4. The browse shows the last instalment created, in edit.
    const QVariant chave = p.v_new_sequencial != 0 ? QVariant(p.v_new_sequencial) : atual;
    t.close();
    t.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    for (const char* f : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t.paramByName(QString::fromLatin1(f)).setAsString(QStringLiteral("S"));
    t.open();
    if (!t.isEmpty()) t.edit();
    PageControl1->setActivePage(tsDocumento);
    FocaControle(ZozazoDBDateTimeEdit2);
    // Only instalments written make the title one of a new series (its due
    // date follows the original again, the list is searched again on close).
    if (p.v_new_sequencial != 0) gerou_parcela = 1;
}

} // namespace zelta
