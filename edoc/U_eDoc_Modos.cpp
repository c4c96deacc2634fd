// Emission modes of the manager window: the NF-e mode list and its change at
// the manager service, the service's status, the manager's numbering, and
// the watch over NF-e left unauthorised under EPEC.
#include "edoc/U_eDoc_Modos.h"
#include "frame/Indisponivel.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_ManagerLeitura.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QPainter>
#include <QScopeGuard>

namespace zelta {

namespace {

// Suffix that desabilitarItemModo adds and takes off again. While it is there the item's text no
// longer equals the plain mode name, so code that needs the FS-DA entry goes by its index.
const QString kDesabilitado = QStringLiteral(" (Desabilitado)");
// Dynamic property on the list that holds the last accepted index, so the mode to go back to
// travels with the widget.
const char* const kIndiceLembrado = "indiceModoLembrado";


// The value of a name=value line of a reply (names in any case).
QString valorConfiguracao(const QString& resposta, const QString& nome) {
    // The first matching line wins, and the cut is at the first '=', so later ones stay in the
    // value: "ModoOperacao = SVCAN" yields "SVCAN". A line without a name before '=' is skipped,
    // and an absent name gives a null string.
    for (const QString& linha : TConexaoManagerEdoc::linhas(resposta)) {
        const qsizetype igual = linha.indexOf(u'=');
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return QString();
}

using manager::antesDe;
using manager::depoisDe;
using manager::limpaStatus;

} // namespace

// --- Free routines ------------------------------------------------------------------------

TFormaEmissao formaEmissaoDoModo(int indice, const QString& texto) {
    // "Normal", like any text not tested below, leaves the defaults of TFormaEmissao untouched.
    // B_AlertaClick and TrataIndicadoresContingencia take code 1 as the normal form.
    TFormaEmissao forma;
    // FS-DA is recognised by position because its text may read "FS-DA (Desabilitado)". The
    // virtual services share index 2, so there the text has to decide.
    if (indice == 1) {
        forma.codigo = 5;
        forma.descricao = QStringLiteral("FS-DA");
    } else if (texto == u"SVC-AN") {
        forma.codigo = 6;
        forma.descricao = texto;
    } else if (texto == u"SVC-RS") {
        forma.codigo = 7;
        forma.descricao = texto;
    } else if (texto == u"EPEC") {
        forma.codigo = 4;
        forma.descricao = texto;
    }
    return forma;
}

// Turns the name shown on the list into the one the service expects, "SVC-AN" into "SVCAN" for
// example. "Normal" and "EPEC" pass through unchanged.
QString nomeModoManager(const QString& descricao) {
    if (descricao == u"FS-DA") return QStringLiteral("FSDA");
    if (descricao == u"SVC-AN") return QStringLiteral("SVCAN");
    if (descricao == u"SVC-RS") return QStringLiteral("SVCRS");
    return descricao;
}

// The way back from the service's mode name to a list position, whatever its case or outer blanks:
// " svcrs " gives 2. Both virtual services map to 2 because the list holds one of them, the
// company's. An unknown name gives -1, which callers take as "leave the list alone".
int indiceDoModo(const QString& modo) {
    const QString m = modo.trimmed().toUpper();
    if (m == u"NORMAL") return 0;
    if (m == u"FSDA" || m == u"FS") return 1;
    if (m == u"SVCAN" || m == u"SVCRS") return 2;
    if (m == u"EPEC") return 3;
    return -1;
}

// The block commits by itself, so the new form is permanent on return, and so is any work still
// pending in the same database session. Do not call it halfway through a transaction that may have
// to be rolled back.
void setarFormaEmissao(double idNota, int formaEmissao, const QString& justificativa, const QString& databaseName) {
    executaBloco(QStringLiteral("BEGIN\n"
                                "  ZELTA_NFE.pkg_nota_fiscal.setarformaemissao(:p_id_nota, :p_forma_emissao, :p_justificativa);\n"
                                "  COMMIT;\n"
                                "END;"),
                 {{QStringLiteral("p_id_nota"), idNota},
                  {QStringLiteral("p_forma_emissao"), formaEmissao},
                  {QStringLiteral("p_justificativa"), justificativa}},
                 QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! "), databaseName);
}

// NVL gives a row whose column is null the same answer as a company without a row: permitted. Any
// stored value other than 1 forbids it.
bool permiteContingenciaFSDA(int empresa, const QString& databaseName) {
    // A company without a row of parameters may use it.
    return db::Query::scalar(QStringLiteral("SELECT NVL(PERMITE_CONTIGENCIA_FSDA, 1) PERMITE FROM ZELTA_VEN.PARAMETROS "
                                            "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                             {{QStringLiteral("CODIGO_EMPRESA"), empresa}}, 1, databaseName)
               .toLongLong() == 1;
}

// The mark is the item's user data, 1 for disabled. An item never marked has no data, which reads
// as 0 and so as enabled; a null list or an index out of range also counts as not disabled.
bool itemModoDesabilitado(const QComboBox* lista, int indice) {
    return lista && indice >= 0 && indice < lista->count() && lista->itemData(indice).toInt() == 1;
}

// Until something has been remembered the current index stands in. A remembered -1 is a real
// answer, "no mode known", and is returned as such; a null list gives -1 too.
int indiceModoLembrado(const QComboBox* lista) {
    const QVariant v = lista ? lista->property(kIndiceLembrado) : QVariant();
    return v.isValid() ? v.toInt() : (lista ? lista->currentIndex() : -1);
}

void lembrarIndiceModo(QComboBox* lista, int indice) {
    if (lista) lista->setProperty(kIndiceLembrado, indice);
}

// Marks or unmarks one item. The present mark is checked first, so repeated calls neither add the
// suffix twice nor cut text that was never extended.
void desabilitarItemModo(QComboBox* lista, int indice, bool aplicar) {
    if (!lista || indice < 0 || indice >= lista->count()) return;
    const bool marcado = itemModoDesabilitado(lista, indice);
    if (aplicar && !marcado) {
        lista->setItemData(indice, 1);
        lista->setItemText(indice, lista->itemText(indice) + kDesabilitado);
        // A disabled item must not be the one the list falls back to. With -1 remembered,
        // comboModoCloseUp goes to Normal instead.
        if (lista->currentIndex() == indice) lembrarIndiceModo(lista, -1);
    } else if (!aplicar && marcado) {
        lista->setItemData(indice, 0);
        QString texto = lista->itemText(indice);
        if (texto.endsWith(kDesabilitado)) texto.chop(kDesabilitado.size());
        lista->setItemText(indice, texto);
    }
}

TModoItemDelegate::TModoItemDelegate(int indiceDesabilitado, QObject* parent)
    : QStyledItemDelegate(parent), indiceDesabilitado_(indiceDesabilitado) {}

// Text colour first, then background; an invalid background tells paint to keep the usual drawing.
// With row 1 disabled, hovering over it gives gray on white, while another highlighted row gives
// white text on the style's own highlight.
std::pair<QColor, QColor> TModoItemDelegate::cores(int linha, bool destacado) const {
    if (linha == indiceDesabilitado_) return {QColor(Qt::gray), destacado ? QColor(Qt::white) : QColor()};
    return {destacado ? QColor(Qt::white) : QColor(Qt::black), QColor()};
}

void TModoItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opcao(option);
    const auto [texto, fundo] = cores(index.row(), option.state & QStyle::State_Selected);
    if (fundo.isValid()) {
        painter->fillRect(option.rect, fundo);
        // Without this the style would paint its selection bar over the white just filled in, and
        // the disabled row would look selectable.
        opcao.state &= ~QStyle::State_Selected;
    }
    // Both roles are set because the style picks one or the other according to the selected state.
    opcao.palette.setColor(QPalette::Text, texto);
    opcao.palette.setColor(QPalette::HighlightedText, texto);
    QStyledItemDelegate::paint(painter, opcao, index);
}

// --- The window's modes --------------------------------------------------------------------

void TF_eDoc::montaModos() {
    // Kept before any replacement, so that estiloModos can give the list its own delegate back.
    delegateModoPadrao_ = comboModo->itemDelegate();
    lembrarIndiceModo(comboModo, comboModo->currentIndex());
    // Only a choice of the clerk counts as a change: the code sets the list
    // from the service's answers without asking anything.
    ui::bindEvent(comboModo, &QComboBox::activated, QStringLiteral("OnCloseUp"), this, &TF_eDoc::comboModoCloseUp);

    auto* alerta = new QHBoxLayout(pnlAlerta);
    alerta->setContentsMargins(0, 0, 0, 0);
    lblAlerta = new QLabel(pnlAlerta);
    lblAlerta->setObjectName(QStringLiteral("lblAlerta"));
    QFont negrito = lblAlerta->font();
    negrito.setBold(true);
    lblAlerta->setFont(negrito);
    lblAlerta->setStyleSheet(QStringLiteral("color: red;"));
    B_Alerta = new QPushButton(QStringLiteral("Transmitir"), pnlAlerta);
    B_Alerta->setObjectName(QStringLiteral("B_Alerta"));
    B_Alerta->setToolTip(QStringLiteral("Visualizar e Transmitir Documentos EPEC não Autorizados"));
    alerta->addWidget(lblAlerta, 1);
    alerta->addWidget(B_Alerta);
    ui::bindClick(B_Alerta, this, &TF_eDoc::B_AlertaClick);

    // TimerAtualizaStatus ends the pause of the "Atualiza" button; TimerStandBy recounts the
    // pending EPEC notes at the interval set by HabilitarControleContingenciaEPEC.
    TimerAtualizaStatus->setOnTimer([this](QObject* sender) { TimerAtualizaStatusTimer(sender); });
    TimerStandBy->setOnTimer([this](QObject* sender) { TimerStandByTimer(sender); });

    // A failed status query is written in red to the log instead of leaving the action as an
    // exception. An Abort still passes, since it means the user has already been told or has
    // cancelled.
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Atualiza, [](TF_eDoc& janela, db::Query&) {
        try {
            janela.consultarStatusServicoNFe();
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            janela.exibirLog(ui::exceptionMessage(e), Qt::red);
        }
    });
    // By now the list already shows the mode just chosen, so its description is the one requested.
    // alterarModoNFe reports a refusal itself and, unless its status query raises, returns
    // normally, so the EPEC control is set up in that case too.
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::AlteraModo, [](TF_eDoc& janela, db::Query&) {
        janela.alterarModoNFe(janela.formaEmissaoNFe().descricao);
        janela.HabilitarControleContingenciaEPEC(true);
    });
}

void TF_eDoc::estiloModos() {
    if (vPermiteContigenciaFSDA) {
        if (comboModo->itemDelegate() != delegateModoPadrao_) {
            // setItemDelegate neither takes ownership nor deletes the old delegate, so the drawn
            // one is fetched first and released afterwards. deleteLater keeps it alive until the
            // event loop runs again.
            QAbstractItemDelegate* desenhado = comboModo->itemDelegate();
            comboModo->setItemDelegate(delegateModoPadrao_);
            desenhado->deleteLater();
        }
        return;
    }
    // The type check makes repeated calls harmless: a list that already has the drawn delegate
    // does not get another.
    if (!qobject_cast<TModoItemDelegate*>(comboModo->itemDelegate()))
        // The window owns the drawn delegate; the list's own one waits for the plain style.
        comboModo->setItemDelegate(new TModoItemDelegate(1, this));
}

TFormaEmissao TF_eDoc::formaEmissaoNFe() const {
    TFormaEmissao forma = formaEmissaoDoModo(comboModo->currentIndex(), comboModo->currentText());
    forma.MotivoContingencia = motivoContingencia();
    return forma;
}

QString TF_eDoc::motivoContingencia() const { return ComboBoxMotivoContingencia->currentText(); }

void TF_eDoc::carregarMotivosContingencia(const QString& motivos) {
    ComboBoxMotivoContingencia->clear();
    // Reasons come separated by semicolons and blank pieces are dropped: "Falha; Queda;;" gives
    // two items.
    for (const QString& pedaco : motivos.split(u';')) {
        const QString motivo = pedaco.trimmed();
        if (!motivo.isEmpty()) ComboBoxMotivoContingencia->addItem(motivo);
    }
    // Adding to an empty list selects its first item; clearing the selection keeps a reason nobody
    // chose from being taken as the contingency's motive.
    ComboBoxMotivoContingencia->setCurrentIndex(-1);
}

// Rebuilds the four modes in the order that indiceDoModo and formaEmissaoDoModo rely on: 0 Normal,
// 1 FS-DA, 2 the company's virtual service, 3 EPEC. Without a parameter row the service is SVC-RS.
void TF_eDoc::preencherModosNFe() {
    if (!Q_Parametros.active()) abreParametros(codigoEmpresaJanela());
    const QString svc = !Q_Parametros.isEmpty() ? Q_Parametros.fieldByName("SVC").asString()
                                                 : QStringLiteral("SVC-RS");
    // Read before clear(), which resets the current index to -1.
    const int indice = comboModo->currentIndex();
    comboModo->clear();
    comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), svc, QStringLiteral("EPEC")});
    // The rebuilt list still shows the mode it showed.
    comboModo->setCurrentIndex(indice < comboModo->count() ? indice : -1);
    // The new items carry no mark, so the permission is read and the FS-DA entry disabled again on
    // each rebuild.
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(codigoEmpresaJanela());
    if (!vPermiteContigenciaFSDA) desabilitarItemModo(comboModo, 1, true);
}

void TF_eDoc::carregarModoAtual() {
    // A company that prints on paper has no manager to ask.
    if (!conexaoManager.configurada() && !utilizaNFe()) return;
    // Shared by the CT-e branch and the NF-e/MDF-e one, so a failed query has the same effect in
    // both: the window is flagged as without control and the failure panel shows the message.
    const auto falhaComunicacao = [this](const std::exception& e) {
        FSemControle = true;
        exibirFalhaComunicacao(true, QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [") +
                                         ui::exceptionMessage(e) + u']');
    };
    // The CT-e pages hold only normal or FS-DA: the CT-e manager says which.
    if (abaCTeAtiva()) {
        try {
            vCTeEmContingencia = retornaModoCTe() == u"CONTINGENCIA";
            exibirFalhaComunicacao(false, QString());
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            falhaComunicacao(e);
        }
        return;
    }
    // From here on NF-e and MDF-e follow the same path and differ in the service asked. The list
    // is rebuilt for the NF-e page alone, outside the try, so a database error there is not
    // reported as a communication failure.
    const bool mdfe = abaMDFeAtiva();
    // Until the first status query the third mode must already be the
    // company's virtual service, or a send would take it for the normal form.
    if (paginaAtiva() == TPaginaEdoc::NFe) preencherModosNFe();
    try {
        const QString resposta = conexaoManager.get(
            TConexaoManagerEdoc::caminho(mdfe ? QStringLiteral("mdfe") : QStringLiteral("nfe"), QStringLiteral("modo")) +
            QStringLiteral("?getconfig"));
        const int indice = indiceDoModo(valorConfiguracao(resposta, QStringLiteral("ModoOperacao")));
        // An unknown mode, or one beyond the end of the list in use, leaves both the shown and the
        // remembered index as they were.
        if (indice >= 0 && indice < comboModo->count()) {
            comboModo->setCurrentIndex(indice);
            // What the service reports becomes the mode that a cancelled or refused change returns
            // to.
            lembrarIndiceModo(comboModo, indice);
        }
        GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
        exibirFalhaComunicacao(false, QString());
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falhaComunicacao(e);
    }
}

// Asks the service for the mode and waits for its answer before accepting it. Errors other than
// Abort are shown here and the list is put back, so a caller cannot tell a refusal by an
// exception.
void TF_eDoc::alterarModoNFe(const QString& descricao) {
    try {
        const QString modo = nomeModoManager(descricao);
        RichProgresso->clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."));
        const QString resposta = conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("modo")),
                                                    {{QStringLiteral("Modo"), modo}});
        exibirLog(QStringLiteral("recuperando retorno ..."));
        // An error reply raises here, before the new index is remembered; that order lets the
        // handler below still find the old mode.
        conexaoManager.validaException(resposta);
        validarModo(resposta);
        lembrarIndiceModo(comboModo, comboModo->currentIndex());
        // Any contingency opens the box for its reason, which the clerk is then asked to fill in;
        // "Normal" hides it.
        if (descricao.toUpper() != u"NORMAL") {
            GroupBoxMotivoContingencia->show();
            ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + descricao +
                                        QStringLiteral("\rInforme o Motivo da Contingência."),
                                    ui::mtInformation, ui::mbOK);
        } else {
            GroupBoxMotivoContingencia->hide();
            ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + descricao,
                                    ui::mtInformation, ui::mbOK);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = ui::exceptionMessage(e);
        exibirLog(mensagem, Qt::red);
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                                    mensagem,
                                ui::mtError, ui::mbOK);
        // The list goes back to the mode the service kept, even when the
        // status query cannot run now (its 180-second pause, or a
        // contingency form on the list).
        comboModo->setCurrentIndex(indiceModoLembrado(comboModo));
        GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
        // Runs after the list was put back, because the query looks at the form shown and does
        // nothing for FS-DA or EPEC. An exception it raises leaves this handler for the caller.
        consultarStatusServicoNFe();
    }
}

void TF_eDoc::validarModo(const QString& resposta) {
    // The service's text after its status field; a reply without one is shown whole.
    TCortaCampos campos(resposta, conexaoManager.delimitador());
    campos.proximo();
    exibirLog((campos.cortou() ? campos.resto() : resposta).trimmed());
}

void TF_eDoc::consultarStatusServicoNFe() {
    // The button doubles as the lock: while it waits for the timer a new query returns at once.
    // isEnabledTo(this) looks at the button and the parents between it and the window, so a window
    // that is itself disabled does not count.
    if (!B_Atualiza->isEnabledTo(this)) return;
    const QString forma = formaEmissaoNFe().descricao;
    // No status is asked for while the list shows FS-DA or EPEC.
    if (forma == u"FS-DA" || forma == u"EPEC") return;

    B_Atualiza->setEnabled(false);
    // Whatever fails, "Atualiza" comes back when the timer fires.
    bool tratado = false;
    // Covers every exit by exception, including a failed request and an error raised by
    // validaException. `tratado` turns true once the code has settled the timer itself.
    auto rearma = qScopeGuard([&] {
        if (!tratado) TimerAtualizaStatus->setEnabled(true);
    });
    exibirLog(QStringLiteral("Consultando Status do Serviço..."));
    const QString resposta = conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status")));
    // This exit leaves the timer alone, so it is not what brings the button back after an expired
    // certificate.
    if (verificaCertificadoVencido(resposta)) {
        tratado = true;
        return;
    }
    // Hiding the failure panel gave the action buttons back; this one waits for the timer.
    B_Atualiza->setEnabled(false);
    // Has to precede validarStatus, which selects the reported mode by its index in the rebuilt
    // list.
    preencherModosNFe();
    QString modo;
    validarStatus(resposta, modo);
    // The labels and the list are already updated when an error reply raises here. In EPEC the
    // reply is not checked and the timer is stopped, so it does not re-enable "Atualiza".
    if (modo.toUpper() != u"EPEC") {
        conexaoManager.validaException(resposta);
        TimerAtualizaStatus->setEnabled(true);
    } else {
        TimerAtualizaStatus->setEnabled(false);
    }
    tratado = true;
    // Reached on success alone, so after a failure the messages stay in the log.
    RichProgresso->clear();
}

// Cuts the reply from left to right at AMBIENTE=, MODOATUAL=, SCAN= and NORMAL=. Each step works
// on what the previous one left, so the cuts must keep the order of the labels in the reply.
// `modo` returns the reported name even when the list does not know it.
void TF_eDoc::validarStatus(const QString& resposta, QString& modo) {
    QString texto = resposta;
    // The pair is replaced first so that a CR LF becomes one space instead of two.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    texto = texto.trimmed();

    texto = depoisDe(texto, QStringLiteral("AMBIENTE="));
    lblAmbiente->setText(limpaStatus(antesDe(texto, QStringLiteral("MODOATUAL"))));

    texto = depoisDe(texto, QStringLiteral("MODOATUAL="));
    modo = limpaStatus(antesDe(texto, QStringLiteral("SCAN=")));
    const int indice = indiceDoModo(modo);
    // With "SVCAN" between MODOATUAL= and SCAN= the index is 2, so the third item is shown and
    // remembered. For an unknown name, -1, the list stays as it is.
    if (indice >= 0 && indice < comboModo->count()) {
        comboModo->setCurrentIndex(indice);
        lembrarIndiceModo(comboModo, indice);
    }
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() != 0);

    texto = depoisDe(texto, QStringLiteral("SCAN="), 3);
    lblSituacaoScan->setText(limpaStatus(antesDe(texto, QStringLiteral("NORMAL="))));

    texto = depoisDe(texto, QStringLiteral("NORMAL="), 3);
    lblSituacaoSefaz->setText(limpaStatus(antesDe(texto, QStringLiteral("[Estatística]"))));
}

// The type is accepted in any case and goes to the service in lower case. Another type gives a
// null string without a request, the same result as a reply that lacks NumeroAutomatico.
QString TF_eDoc::numeracaoAutomaticaManager(const QString& tipoDocumento) {
    const QString tipo = tipoDocumento.toUpper();
    if (tipo != u"NFCE" && tipo != u"NFE" && tipo != u"MDFE" && tipo != u"CTE") return QString();
    const QString resposta = conexaoManager.get(TConexaoManagerEdoc::caminho(tipo.toLower(), QStringLiteral("modo")) +
                                                QStringLiteral("?GetConfig=1"));
    return valorConfiguracao(resposta, QStringLiteral("NumeroAutomatico"));
}

// --- EPEC control ------------------------------------------------------------------------------

void TF_eDoc::HabilitarControleContingenciaEPEC(bool habilitar) {
    // Opens the parameters when they are not open yet, since this may run before the mode list was
    // ever filled.
    if (!Q_Parametros.active()) abreParametros(codigoEmpresaJanela());
    const bool ativo = !Q_Parametros.isEmpty() && Q_Parametros.fieldByName("ATIVA_CONTROLE_EPEC").asInteger() == 1;
    const int intervalo = Q_Parametros.isEmpty() ? 0 : int(Q_Parametros.fieldByName("CONTROLE_EPEC_INTERVALO").asInteger());
    // With the control off, or no parameter row, the timer is stopped whatever `habilitar` says.
    if (!ativo) {
        TimerStandBy->setEnabled(false);
        return;
    }
    if (intervalo <= 0) {
        TimerStandBy->setEnabled(false);
        ui::Dialogs::messageDlg(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                                               "Por favor Verique!"),
                                ui::mtWarning, ui::mbOK);
        // Besides warning, this stops the caller: the action that was switching the mode ends with
        // an Abort.
        zelta::abort();
    }
    // The parameter is in minutes and the timer in milliseconds: 5 becomes 300000.
    TimerStandBy->setInterval(intervalo * 60000);
    TimerStandBy->setEnabled(habilitar);
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& forma) {
    // The count is of NF-e in EPEC: the CT-e, trip and MDF-e pages have none of theirs in it.
    const ui::TabSheet* pagina = PageControl1->activePage();
    if (pagina == TabSheetCTe || pagina == TabSheetViagem || pagina == TabSheetMDFe) {
        pnlAlerta->setVisible(false);
        pnlAlerta->setEnabled(false);
        return;
    }
    // In contingency, as with the control switched off below, the panel keeps whatever it last
    // showed; the count is refreshed in normal mode.
    if (forma.codigo != 1) return;
    if (!Q_Parametros.active()) abreParametros(codigoEmpresaJanela());
    if (Q_Parametros.isEmpty() || Q_Parametros.fieldByName("ATIVA_CONTROLE_EPEC").asInteger() != 1) return;
    db::Query q(DataBaseName());
    // Positions 21 and 22 of the access key hold the document model, and 55 is the NF-e, so NFC-e
    // are left out. FORMA_EMISSAO 4 is the code formaEmissaoDoModo gives to EPEC.
    q.sql().setLines({QStringLiteral("SELECT COUNT(*) QTDE FROM ZELTA_NFE.NOTA_FISCAL NF"),
                      QStringLiteral(" WHERE NF.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                      QStringLiteral("   AND NF.CHAVE_ACESSO IS NOT NULL"),
                      QStringLiteral("   AND SUBSTR(NF.CHAVE_ACESSO, 21, 2) = '55'"),
                      QStringLiteral("   AND NF.SITUACAO = 'P'"),
                      QStringLiteral("   AND NF.FORMA_EMISSAO = 4")});
    q.open({{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresaJanela()}});
    const qint64 quantidade = q.firstValue(0).toLongLong();
    lblAlerta->setText(QStringLiteral("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(quantidade));
    // The panel disappears by itself on the first recount that finds nothing pending.
    pnlAlerta->setVisible(quantidade > 0);
    pnlAlerta->setEnabled(quantidade > 0);
}

void TF_eDoc::B_AlertaClick(QObject*) {
    // Uses the same test as the count, because the panel may still be on screen after the list has
    // moved to a contingency mode.
    if (formaEmissaoNFe().codigo != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. "
                                               "Por Favor Verifique"),
                                ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    // The transmission window is attached through this hook; when none is set the clerk gets a
    // notice and nothing else happens.
    if (!abreContingenciaEPEC) {
        AvisaIndisponivel(
            QStringLiteral("Atenção! A transmissão dos documentos EPEC não autorizados não está disponível "
                           "nesta instalação."),
            ui::mtWarning);
        return;
    }
    abreContingenciaEPEC(*this);
}

// --- Events ---------------------------------------------------------------------------------

void TF_eDoc::TimerAtualizaStatusTimer(QObject*) {
    B_Atualiza->setEnabled(true);
    // Makes the timer fire once per query; consultarStatusServicoNFe starts it again.
    TimerAtualizaStatus->setEnabled(false);
}

void TF_eDoc::TimerStandByTimer(QObject*) { TrataIndicadoresContingencia(formaEmissaoNFe()); }

// Keeps the list off disabled items: picking one returns to the remembered mode, while any other
// choice becomes the remembered one.
void TF_eDoc::comboModoChange(QObject*) {
    const int indice = comboModo->currentIndex();
    if (itemModoDesabilitado(comboModo, indice))
        comboModo->setCurrentIndex(indiceModoLembrado(comboModo));
    else
        lembrarIndiceModo(comboModo, indice);
}

void TF_eDoc::comboModoCloseUp(QObject* sender) {
    // The list has already moved to the clerk's choice when this runs, so the earlier mode can
    // come from the remembered index alone.
    const int anterior = indiceModoLembrado(comboModo);
    // A send in progress keeps the mode it was made in.
    if (acaoEmAndamento()) {
        comboModo->setCurrentIndex(anterior);
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Aguarde o término da operação em andamento para mudar o Modo de "
                                               "Transmissão."),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // The MDF-e page's second mode is its own contingency, not FS-DA.
    if (!vPermiteContigenciaFSDA && comboModo->currentIndex() == 1 && !abaMDFeAtiva()) {
        // Back to the mode the service holds (Normal when none is known).
        const int volta = anterior >= 0 && anterior != 1 ? anterior : 0;
        comboModo->setCurrentIndex(volta);
        lembrarIndiceModo(comboModo, volta);
        ui::Dialogs::messageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), ui::mtWarning,
                                ui::mbOK);
        zelta::abort();
    }
    // Comes after the FS-DA test, which has a message of its own; other disabled items are undone
    // silently.
    if (itemModoDesabilitado(comboModo, comboModo->currentIndex())) {
        comboModoChange(sender);
        return;
    }
    // Choosing the mode already in force asks nothing and sends nothing.
    if (comboModo->currentIndex() == anterior) return;
    // A list showing a mode the service does not hold would record that form on the notes sent.
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes) {
        comboModo->setCurrentIndex(anterior);
        return;
    }
    try {
        executarAcao(TAcaoEdoc::AlteraModo);
    } catch (const Abort&) {
        // An Abort leaves the list where the action left it, and that position is remembered so
        // that both agree.
        lembrarIndiceModo(comboModo, comboModo->currentIndex());
        throw;
    } catch (...) {
        // For other failures the list returns to the last accepted mode before the error goes on.
        comboModo->setCurrentIndex(indiceModoLembrado(comboModo));
        throw;
    }
    // Records whatever the list shows now: the new mode, or the old one if alterarModoNFe was
    // refused and put it back.
    lembrarIndiceModo(comboModo, comboModo->currentIndex());
}

} // namespace zelta
