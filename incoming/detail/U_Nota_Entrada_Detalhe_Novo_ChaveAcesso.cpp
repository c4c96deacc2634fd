// The supplier's access key at the tax authority, beside the key of a new
// note: looked up in the store of documents addressed to the company, the
// store synchronised through the manager when the key is not there, and the
// outcome kept for the list's save, which refuses a key the authority does
// not hold as authorised.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace zelta {

namespace {

const char* const kVermelho = "color: #ff0000;";
const char* const kAzul = "color: #0000ff;";
const char* const kPreto = "color: #000000;";

// The literals hold accented Portuguese, so they are decoded as UTF-8; read as Latin-1, the ã of
// "Não" would come out as two characters.
QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// Builds the panel hidden and wires its two action buttons; ExibeConsultaChaveAcesso later decides
// whether it shows. The widgets and the timer are freed by their Qt parents, so nothing here needs
// deleting.
void TF_Nota_Entrada_Detalhe_Novo::CriaConsultaChaveAcesso() {
    QWidget* pai = edtChaveAcesso->parentWidget();
    PnConsultaChaveAcesso = new QFrame(pai);
    PnConsultaChaveAcesso->setObjectName(S("PnConsultaChaveAcesso"));
    auto* linha = new QHBoxLayout(PnConsultaChaveAcesso);
    linha->setContentsMargins(0, 0, 0, 0);
    SBConsultaSEFAZ = new ui::SpeedButton(S("SBConsultaSEFAZ"), S("SEFAZ"), PnConsultaChaveAcesso, S("Consultar situação da Nota na SEFAZ."));
    SBSinconizaSEFAZ = new ui::SpeedButton(S("SBSinconizaSEFAZ"), S("Sincronizar"), PnConsultaChaveAcesso, S("Sincronizar com SEFAZ."));
    SBResultadoSefazOk = new ui::SpeedButton(S("SBResultadoSefazOk"), S("OK"), PnConsultaChaveAcesso);
    SBResultadoSefazErro = new ui::SpeedButton(S("SBResultadoSefazErro"), S("Erro"), PnConsultaChaveAcesso);
    LblResultadoSefaz = new QLabel(PnConsultaChaveAcesso);
    LblResultadoSefaz->setObjectName(S("LblResultadoSefaz"));
    for (ui::SpeedButton* b : {SBResultadoSefazOk, SBResultadoSefazErro}) {
        // These two serve only as result marks: they have no click handler and let mouse events
        // through, and the lookup shows one or the other.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->hide();
    }
    LblResultadoSefaz->hide();
    for (QWidget* w : {static_cast<QWidget*>(SBConsultaSEFAZ), static_cast<QWidget*>(SBSinconizaSEFAZ),
                       static_cast<QWidget*>(SBResultadoSefazOk), static_cast<QWidget*>(SBResultadoSefazErro)})
        linha->addWidget(w);
    linha->addWidget(LblResultadoSefaz, 1);
    // The panel takes row 5, columns 2 to 5, of the grid that holds the key's edit. If the
    // parent's layout is not a grid, the panel stays a plain child that no layout positions.
    if (auto* grade = qobject_cast<QGridLayout*>(pai->layout())) grade->addWidget(PnConsultaChaveAcesso, 5, 2, 1, 4);
    PnConsultaChaveAcesso->hide();
    TimerSefaz = new QTimer(this);
    TimerSefaz->setObjectName(S("TimerSefaz"));
    TimerSefaz->setInterval(6000);
    // Clears a result text after it has been up for a while. The timer repeats, so a tick with no
    // text showing does nothing. isVisibleTo asks about the label within its panel, so a text is
    // also cleared while the panel itself is out of sight.
    connect(TimerSefaz, &QTimer::timeout, this, [this] {
        if (!LblResultadoSefaz->isVisibleTo(PnConsultaChaveAcesso)) return;
        LblResultadoSefaz->clear();
        LblResultadoSefaz->hide();
        LblResultadoSefaz->setStyleSheet(QString());
    });
    ui::bindClick(SBConsultaSEFAZ, this, &TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick);
    ui::bindClick(SBSinconizaSEFAZ, this, &TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick);
}

// Starts from a clean label and a stopped timer, then shows the panel only when every condition
// below holds. The timer runs again only with the panel shown.
void TF_Nota_Entrada_Detalhe_Novo::ExibeConsultaChaveAcesso() {
    if (!PnConsultaChaveAcesso) return;
    LblResultadoSefaz->clear();
    LblResultadoSefaz->hide();
    TimerSefaz->stop();
    db::Query& n = nota();
    const int consulta = db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(CONSULTA_CHAVE_ACESSO_SEFAZ, 0) FROM "
                                             "ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                           {{S("EMPRESA"), n.fieldByName("CODIGO_EMPRESA").value()}}, 0, DataBaseName())
                             .toInt();
    // All five conditions must hold: a model 55 note with the parameter at 1 still hides the panel
    // if IMPORTADA is 1. isEnabled is also false when a parent of the edit is disabled.
    const bool mostra = n.fieldByName("CODIGO_MODELO_DOCUMENTO").asString() == u"55" && consulta > 0 &&
                        edtChaveAcesso->isEnabled() && auxT == 0 && n.fieldByName("IMPORTADA").asInteger() == 0;
    PnConsultaChaveAcesso->setVisible(mostra);
    if (mostra) TimerSefaz->start();
}

void TF_Nota_Entrada_Detalhe_Novo::MostraResultadoSefaz(const QString& texto, const char* cor) {
    LblResultadoSefaz->setStyleSheet(QString::fromLatin1(cor));
    LblResultadoSefaz->setText(texto);
    LblResultadoSefaz->show();
    // repaint draws at once instead of waiting for the event loop. Callers go on to a request or a
    // sleep on this same thread, and without it the text would appear only after the wait.
    LblResultadoSefaz->repaint();
}

// Removes the previous outcome from the screen only; ErroChaveAcessoSefaz is changed further down
// the call, not here.
void TF_Nota_Entrada_Detalhe_Novo::SBConsultaSEFAZClick(QObject*) {
    for (QWidget* w : {static_cast<QWidget*>(SBResultadoSefazOk), static_cast<QWidget*>(SBResultadoSefazErro),
                       static_cast<QWidget*>(LblResultadoSefaz)})
        w->hide();
    LblResultadoSefaz->clear();
    SincronizaDocumentosSefaz();
}

void TF_Nota_Entrada_Detalhe_Novo::SBSinconizaSEFAZClick(QObject*) {
    for (QWidget* w : {static_cast<QWidget*>(SBResultadoSefazOk), static_cast<QWidget*>(SBResultadoSefazErro),
                       static_cast<QWidget*>(LblResultadoSefaz)})
        w->hide();
    LblResultadoSefaz->clear();
    VerificaChaveNotasDestinadas();
}

// Reads the current company's manager settings and returns them only when Ausente names nothing as
// missing. Otherwise the label shows what is missing and the exception ends the caller's work, so
// neither a lookup nor a synchronisation starts.
ParametrosManagerXml TF_Nota_Entrada_Detalhe_Novo::ConfiguraConexaoManager() {
    const ParametrosManagerXml p = ParametrosManagerXml::DaEmpresaAtual();
    const QString ausente = p.Ausente();
    if (!ausente.isEmpty()) {
        MostraResultadoSefaz(ausente, kVermelho);
        throw Exception(S("Atenção! Host não configurado para CNPJ ") + p.cnpj);
    }
    return p;
}

// Looks the key up and records the outcome in ErroChaveAcessoSefaz: "N" for an authorised note,
// otherwise the situation that blocks it. When nothing comes back it calls
// SincronizaDocumentosSefaz, which calls this method again; SincronizaTecnoSpeed keeps the two
// from going round endlessly.
void TF_Nota_Entrada_Detalhe_Novo::VerificaChaveNotasDestinadas() {
    TimerSefaz->stop();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on every way out, exceptions included. Override cursors stack, so when this method is
    // re-entered through the synchronisation each level has to restore its own.
    const auto restaura = qScopeGuard([this] {
        QGuiApplication::restoreOverrideCursor();
        TimerSefaz->start();
    });
    db::Query& n = nota();
    const QString chave = n.fieldByName("CHAVE_ACESSO_NFE").asString().trimmed();
    // Checked before the connection is configured, so a note without a key raises no complaint
    // about the host.
    if (chave.isEmpty()) return;
    TConsultaChaveSefaz consulta(ConfiguraConexaoManager(), nullptr, timeoutSefazMs);
    const db::Field& entrada = n.fieldByName("DATA_ENTRADA");
    const db::Field& emissao = n.fieldByName("DATA_EMISSAO");
    const QString formato = S("dd/MM/yyyy");
    // Without the issue date the key is looked for in the fortnight before the entry.
    const QDate fim = entrada.asDateTime().date();
    // The issue date opens the range only when both dates are filled in. With an entry on 20/03
    // and no issue date, the search runs from 05/03 to 20/03.
    const QDate inicio = !entrada.isNull() && !emissao.isNull() ? emissao.asDateTime().date() : fim.addDays(-15);
    const QList<NFeStruct> notas = consulta.Consulta(chave, inicio.toString(formato), fim.toString(formato));
    // The reply may hold other keys, which are skipped. If several records carry this key, the
    // last one decides the outcome.
    for (const NFeStruct& d : notas) {
        if (d.chave.trimmed() != chave) continue;
        if (d.situacao != u"AUTORIZADA") {
            MostraResultadoSefaz(S("Nota Cancelada na SEFAZ!"), kVermelho);
            SBResultadoSefazOk->hide();
            SBResultadoSefazErro->show();
            ErroChaveAcessoSefaz = d.situacao;
            ui::Dialogs::messageDlg(S("Não é permitido gravar essa Nota pois ela se encontra ") + d.situacao +
                                        S(" na SEFAZ! Por favor, verifique!"),
                                    ui::mtError, ui::mbOK);
        } else {
            LblResultadoSefaz->hide();
            SBResultadoSefazErro->hide();
            SBResultadoSefazOk->show();
            ErroChaveAcessoSefaz = S("N");
        }
    }
    if (!notas.isEmpty()) return;
    // At 1 a synchronisation has already been answered, so the note is reported as not found and
    // the flag goes back to 0. At 0 the synchronisation runs first: it sets 1, looks the key up
    // again, and a second empty result ends here.
    if (SincronizaTecnoSpeed == 1) {
        MostraResultadoSefaz(S("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"), kVermelho);
        SBResultadoSefazOk->hide();
        SBResultadoSefazErro->show();
        ui::Dialogs::messageDlg(S("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r"
                                  "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r"
                                  "\"Sincronizar com SEFAZ\" e repita a operação! "),
                                ui::mtError, ui::mbOK);
        ErroChaveAcessoSefaz = S("NÃO LOCALIZADA");
        SincronizaTecnoSpeed = 0;
        return;
    }
    SincronizaDocumentosSefaz();
}

// Asks the manager to fetch the company's documents, then sorts the reply into four cases; the two
// successful ones repeat the key lookup.
void TF_Nota_Entrada_Detalhe_Novo::SincronizaDocumentosSefaz() {
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    TimerSefaz->stop();
    // start on a running timer restarts it, so the last message gets the full interval even when
    // the nested lookup has already started the timer.
    const auto reinicia = qScopeGuard([this] { TimerSefaz->start(); });
    TConsultaChaveSefaz conexao(ConfiguraConexaoManager(), nullptr, timeoutSefazMs);
    // Set before the request, so a failure, a refusal for excess use or an error reply leaves the
    // key marked as not found. Only a lookup that finds the note authorised turns it into "N".
    ErroChaveAcessoSefaz = S("NÃO LOCALIZADA");
    MostraResultadoSefaz(S("Enviando solicitação a Sefaz...(esse processo demora um pouco)"), kPreto);
    const QString resposta = conexao.Sincroniza();
    SincronizaTecnoSpeed = 1;
    const QString d = conexao.parametros().delimitador;
    // The pause blocks this thread, so the emptied label is repainted first. A value of zero or
    // less skips both.
    if (pausaSefazMs > 0) {
        LblResultadoSefaz->clear();
        LblResultadoSefaz->repaint();
        QThread::msleep(pausaSefazMs);
    }
    switch (TConsultaChaveSefaz::Classifica(resposta, d)) {
    case TConsultaChaveSefaz::Retorno::MaisDocumentos:
        // This text gives way to the lookup's result: an authorised note hides the label, and a
        // refused or missing one replaces the text.
        MostraResultadoSefaz(S("Existem mais documentos, por favor repita a operação."), kVermelho);
        VerificaChaveNotasDestinadas();
        break;
    case TConsultaChaveSefaz::Retorno::Concluido:
        MostraResultadoSefaz(S("Sincronismo OK. Não existem mais documentos para sincronizar."), kAzul);
        VerificaChaveNotasDestinadas();
        break;
    // No lookup follows here, so the store is not queried again and the outcome stays as set
    // before the request.
    case TConsultaChaveSefaz::Retorno::ConsumoIndevido:
        MostraResultadoSefaz(S("Consumo indevido, tente mais tarde."), kVermelho);
        break;
    case TConsultaChaveSefaz::Retorno::Erro:
        MostraResultadoSefaz(TConsultaChaveSefaz::TextoErro(resposta, d), kVermelho);
        SBResultadoSefazErro->show();
        SBResultadoSefazOk->hide();
        break;
    }
}

} // namespace zelta
