// The billing day of the window's header: its state, opening and closing it
// on the server, and the status panels that count the day's NF-e.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_p.h"

#include "billing/U_DocumentosInconsistentes.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace zelta {

using namespace faturamento;

// The counts are a snapshot of the moment the query was opened. Closing and opening it runs it
// again; open() alone on an active query would not express that.
void TF_Faturamento::AtualizaPainel() {
    Q_Painel.close();
    Q_Painel.open();
}

// Reads the day's state from the server and sets label and buttons to match. It is called after
// each change of day and after each opening or closing, so the buttons follow the server's answer
// and not a flag kept here.
void TF_Faturamento::AtualizaSituacaoDataFaturamento() {
    Q_ControleDataFaturamento.close();
    Q_ControleDataFaturamento.open();
    // A day with no control row gives an empty state. It falls into the last branch below together
    // with any letter other than "A" and "F": no label, opening allowed, closing not.
    const QString situacao = Q_ControleDataFaturamento.isEmpty()
                                 ? QString()
                                 : Q_ControleDataFaturamento.fieldByName("SITUACAO").asString();
    // This is a copy of the label's palette; the colour chosen in the branches shows only once
    // setPalette() hands it back at the end.
    QPalette cor = pnl_EtiquetaSituacaoFat->palette();
    if (situacao == QLatin1String("A")) {
        pnl_EtiquetaSituacaoFat->setText(QStringLiteral("ABERTO"));
        cor.setColor(QPalette::Window, QColor(Qt::green));
        pnl_EtiquetaSituacaoFat->setVisible(true);
        // An open day can only be closed, and a closed one only opened, so at most one of the two
        // buttons is enabled in each branch.
        btn_abrir->setEnabled(false);
        btn_Fechar->setEnabled(true);
    } else if (situacao == QLatin1String("F")) {
        pnl_EtiquetaSituacaoFat->setText(QStringLiteral("FECHADO"));
        cor.setColor(QPalette::Window, QColor(Qt::gray));
        pnl_EtiquetaSituacaoFat->setVisible(true);
        btn_abrir->setEnabled(true);
        btn_Fechar->setEnabled(false);
    } else {
        pnl_EtiquetaSituacaoFat->setVisible(false);
        btn_abrir->setEnabled(true);
        btn_Fechar->setEnabled(false);
    }
    pnl_EtiquetaSituacaoFat->setPalette(cor);
}

namespace {

// Runs a server procedure on the billing day; a failure is shown as "Erro: "
// with its message and leaves the day as the server left it.
void ExecutaProcedimentoData(const QString& bloco, double empresa, const QVariant& dia, const std::function<void()>& depois) {
    // The refresh passed as depois runs inside the same try, after the procedure has succeeded. If
    // the procedure fails, the refresh is skipped and the header keeps the state read before the
    // call.
    try {
        db::Query q(DataBaseName());
        q.sql().setText(bloco);
        // Both parameters are bound by name, so each block passed in must contain :CODIGO_EMPRESA
        // and :DATA_FATURAMENTO.
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
        q.paramByName(QStringLiteral("DATA_FATURAMENTO")).setValue(dia);
        // The type is set explicitly, so the day goes to the procedure as a date with time
        // whatever type the variant carried.
        q.paramByName(QStringLiteral("DATA_FATURAMENTO")).setDataType(db::FieldType::DateTime);
        q.execSql();
        depois();
    } catch (const Abort&) {
        // An abort passes through untouched, because it is a silent way out and must not appear as
        // an "Erro: " message.
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro: ") + TraduzMensagemErro(QString::fromUtf8(e.what())), ui::mtInformation,
                                ui::mbOK);
    }
}

} // namespace

void TF_Faturamento::btn_abrirClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja Abrir o Faturamento do dia ") + ZozazoDateTimeEdit3_new->text() +
                                    QStringLiteral("?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Header and panels are refreshed before the procedure runs, so if it fails the clerk is left
    // with current figures beside the error. After a success the state is read once more.
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    ExecutaProcedimentoData(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(:CODIGO_EMPRESA, :DATA_FATURAMENTO); END;"),
                            EmpresaSelecionada(), DiaDoEdit(ZozazoDateTimeEdit3_new),
                            [this] { AtualizaSituacaoDataFaturamento(); });
}

void TF_Faturamento::btn_FecharClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja Fechar o Faturamento do dia ") + ZozazoDateTimeEdit3_new->text() +
                                    QStringLiteral("?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    AtualizaSituacaoDataFaturamento();
    AtualizaPainel();
    // Counted just before closing, for the chosen day and company; the last argument makes the
    // count 0 when the query yields no value.
    const double pendentes = db::Query::scalar(QString::fromUtf8(kSqlContingenciasPendentes),
                                               {{QStringLiteral("DATA_FATURAMENTO"), DiaDoEdit(ZozazoDateTimeEdit3_new)},
                                                {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}},
                                               0)
                                 .toDouble();
    // The second question appears only when something is pending. With a count of 0 the day closes
    // directly; with 3, any answer but yes leaves it as it was.
    if (pendentes > 0 &&
        ui::Dialogs::messageDlg(
            QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    ExecutaProcedimentoData(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(:CODIGO_EMPRESA, :DATA_FATURAMENTO); END;"),
                            EmpresaSelecionada(), DiaDoEdit(ZozazoDateTimeEdit3_new),
                            [this] { AtualizaSituacaoDataFaturamento(); });
}

void TF_Faturamento::btnAtualizarClick(QObject*) { AtualizaPainel(); }

void TF_Faturamento::ZozazoDateTimeEdit3_newChange(QObject*) {
    // A day still being typed is no day: wait until it is whole or cleared.
    if (!ZozazoDateTimeEdit3_new->isEmpty() || ZozazoDateTimeEdit3_new->text().trimmed().isEmpty()) {
        AtualizaPainel();
        AtualizaSituacaoDataFaturamento();
    }
}

namespace {

// The blocks of the documents list that each panel switches on. Each list
// shows exactly what its panel counts: the billed invoices of billed orders,
// and the cancelled invoices of any emission form.
const QList<std::pair<QString, QStringList>>& BlocosPorPainel() {
    static const QString data = QStringLiteral("CRITERIO-DATA-SAIDA"), normal = QStringLiteral("CRITERIO-EMISSAO-NORMAL"),
                         contingencia = QStringLiteral("CRITERIO-CONTINGENCIA"),
                         emissaoContingencia = QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"),
                         processamento = QStringLiteral("CRITERIO-PROCESSAMENTO");
    // Each panel code maps to the SQL blocks it needs. "COA" is the one entry without the shared
    // CRITERIO-DATA-SAIDA block, having its own date criterion, and "CO" differs from it in that
    // block alone. The list is built once and handed out by reference.
    static const QList<std::pair<QString, QStringList>> blocos{
        {QStringLiteral("F"), {data, normal, QStringLiteral("CRITERIO-FATURADO"), QStringLiteral("CRITERIO-FATURADO-02")}},
        {QStringLiteral("A"), {data, normal, QStringLiteral("CRITERIO-AUTORIZADO")}},
        {QStringLiteral("DI"), {data, normal, QStringLiteral("CRITERIO-DIGITACAO")}},
        {QStringLiteral("P"), {data, normal, processamento}},
        {QStringLiteral("CO"), {data, contingencia, emissaoContingencia, processamento}},
        {QStringLiteral("COA"), {QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES"), contingencia, emissaoContingencia, processamento}},
        {QStringLiteral("D"), {data, normal, QStringLiteral("CRITERIO-DENEGADO")}},
        {QStringLiteral("C"), {data, QStringLiteral("CRITERIO-CANCELADA")}},
    };
    return blocos;
}

} // namespace

// Opens the documents behind one panel: it switches the list's SQL blocks to those of the panel,
// binds the day and company of the header, and shows the window if any row comes back.
void TF_Faturamento::ExibeDocumentosPainel(const QString& codigo) {
    auto* lista = new TF_DocumentosInconsistentes(nullptr);
    // The guard frees the window on every way out: after the modal display, on the early return
    // for an empty list, and when the query throws.
    const auto libera = qScopeGuard([lista] { lista->free(); });
    db::Query& q = lista->Q_DocumentosInconsistentes;
    q.close();
    // All blocks are switched off first, so the only criteria in force are those switched on next.
    // A code that matches no panel leaves them all off.
    AtivaBlocosSQL(q, TF_DocumentosInconsistentes::Blocos(), false);
    for (const auto& [painel, blocos] : BlocosPorPainel())
        if (painel == codigo) AtivaBlocosSQL(q, blocos, true);
    q.paramByName(QStringLiteral("DATA_FATURAMENTO")).setValue(DiaDoEdit(ZozazoDateTimeEdit3_new));
    q.paramByName(QStringLiteral("DATA_FATURAMENTO")).setDataType(db::FieldType::DateTime);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    q.open();
    // An empty result is announced and the window is not shown, so the clerk does not face a blank
    // list.
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Sem dados para exibir!"), ui::mtInformation, ui::mbOK);
        return;
    }
    lista->showModal();
}

} // namespace zelta
