// The weighing check before billing: the weights window, the supervisor's
// second login, the justification that releases a weighing's divergence and
// the notice mailed to the supervisor's superiors; and the order list billing
// bills from when it works per order.
#include "shipping/U_VerificaPeso.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Transaction.h"
#include "platform/db/GuardedWrite.h"
#include "platform/net/Smtp.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace zelta {

namespace {

// A short text of the mail routine: single-byte and at most 255 characters.
QString curto(const QString& texto) { return texto.left(255); }

// The addresses of a ";"-terminated list cut at 255 characters: an address
// the cut left without its ";" is not an address any more.
QStringList enderecos(const QString& lista) {
    QString cortada = curto(lista);
    // Only a list that really was cut loses its tail; a short list without a final ";" keeps its
    // last address. When the first 255 characters hold no ";" at all, lastIndexOf gives -1, the
    // text is cut to length 0 and no address is left.
    if (!cortada.endsWith(u';') && cortada.size() < lista.size()) cortada.truncate(cortada.lastIndexOf(u';') + 1);
    QStringList saida;
    for (const QString& e : cortada.split(u';', Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) saida << e.trimmed();
    return saida;
}

ui::DBText* texto(const QString& campo, db::DataSource* fonte, QWidget* pai) {
    // The name comes from the column alone, so two labels can share it: the weighing window has a
    // DBText_ROMANEIO in two of its groups. A search by name has to start from the group.
    auto* t = new ui::DBText(QStringLiteral("DBText_") + campo, pai);
    t->setDataSource(fonte);
    t->setDataField(campo);
    return t;
}

// A column the dataset does not have reads as 0, so a flag compared with 1 counts as off instead
// of raising an error.
double valor(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asFloat() : 0;
}

// A weight as the column holds it.
core::Decimal peso(const db::DataSet& d, const char* coluna) {
    const db::Field* f = d.findField(QString::fromLatin1(coluna));
    return f ? f->asDecimal() : core::Decimal();
}

// This is an Oracle expression, not finished text: Notifica puts it between "select" and "corpo
// from dual" and the server builds the message. Each bind name here must be one that Notifica sets
// for a weight release. The D in a mask prints the session's decimal character, and a number too
// wide for its mask prints as # signs, so a larger weight needs a longer mask.
const char* const kCorpoPeso =
    "'Em ' || TO_CHAR(:DATA, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO ||\n"
    "', liberou para faturamento o romaneio ' || :ROMANEIO ||\n"
    "' que apresenta uma diferença de pesagem no Balanção de ' || TO_CHAR(:DIFERENCA, '999999D999') || ' kg. ' ||\n"
    "CHR(13) || CHR(13) ||\n"
    "RPAD('Peso Balanção:', 19) || TO_CHAR(:BALANCAO, '999999') || ' kg ' || CHR(13) ||\n"
    "RPAD('Peso Carregamento:', 19) || TO_CHAR(:CARREGAMENTO, '999999D999') || ' kg ' ||\n"
    "CHR(13) || CHR(13) ||\n"
    "'Justificativa da liberação: ' || :JUSTIFICATIVA ||\n"
    "CHR(13) || CHR(13) ||\n"
    "'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  \"Relatório de Divergências Balanção X Carregamento\"'";

// The same kind of expression for a truck's tare, with its own binds: plate, previous tare and its
// date, current tare and both limits. The masks have no decimals, so TO_CHAR rounds the weights to
// whole kilos. RPAD to 16 lines the values up in a fixed-width font.
const char* const kCorpoTara =
    "'Em ' || TO_CHAR(:DATA, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO ||\n"
    "', pesou o caminhão ' || :PLACA || ' com diferença de tara referente a última pesagem.' ||\n"
    "CHR(13) || CHR(13) ||\n"
    "RPAD('Tara Anterior:', 16) || TO_CHAR(:TARA_ANTERIOR, '99999') || ' kg ' || CHR(13) ||\n"
    "RPAD('Data Pesagem:', 16) || TO_CHAR(:DATA_ANTERIOR, 'dd/mm/yyyy') || CHR(13) ||\n"
    "RPAD('Tara Atual:', 16) || TO_CHAR(:TARA_ATUAL, '99999') || ' kg ' || CHR(13) ||\n"
    "RPAD('Diferença:', 16) || TO_CHAR(:DIFERENCA, '99999') || ' kg ' || CHR(13) ||\n"
    "RPAD('Limite Maior:', 16) || TO_CHAR(:LIMITE_MAIOR, '99999') || ' kg ' || CHR(13) ||\n"
    "RPAD('Limite Menor:', 16) || TO_CHAR(:LIMITE_MENOR, '99999') || ' kg ' ||\n"
    "CHR(13) || CHR(13) ||\n"
    "'Justificativa da diferença: ' || :JUSTIFICATIVA ||\n"
    "CHR(13) || CHR(13) ||\n"
    "'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  \"Relatório de Divergências Tara de Caminhões\"'";

} // namespace

// --- The mail routine ------------------------------------------------------------------------

void Enviar(const QString& hostPop, int portaPop, const QString& usuarioPop, const QString& senhaPop,
            const QString& hostSmtp, int portaSmtp, const QString& usuarioSmtp, const QString& senhaSmtp,
            const QString& remetente, const QString& nomeRemetente, const QString& destinatarios, const QString& assunto,
            const QString& copia, const QString& corpo, int autenticacao, int ssl, const QString& tipoConteudo,
            int confirmacaoLeitura, int prioridade) {
    // Sending needs no POP login first: the SMTP server authenticates the account itself.
    Q_UNUSED(hostPop);
    Q_UNUSED(portaPop);
    Q_UNUSED(usuarioPop);
    Q_UNUSED(senhaPop);
    Q_UNUSED(confirmacaoLeitura);
    Q_UNUSED(prioridade);
    net::SmtpSettings s;
    s.host = curto(hostSmtp);
    // A company without a registered port arrives here as 0, because the settings query applies
    // NVL, and so uses port 25.
    s.port = portaSmtp > 0 ? portaSmtp : 25;
    // Port 465 expects TLS from the first byte; on other ports the connection starts plain and is
    // upgraded with STARTTLS. With ssl at 1, port 587 therefore gives StartTls, and so does an
    // unset port that became 25.
    s.security = ssl == 1 ? (s.port == 465 ? net::SmtpSettings::Security::Tls : net::SmtpSettings::Security::StartTls)
                          : net::SmtpSettings::Security::None;
    // Without the authentication flag the account and password stay out of the settings, even when
    // the caller passed them.
    if (autenticacao == 1) {
        s.user = curto(usuarioSmtp);
        s.password = curto(senhaSmtp);
    }
    net::MailMessage m;
    m.from = curto(remetente);
    m.fromName = curto(nomeRemetente);
    m.to = enderecos(destinatarios);
    m.cc = enderecos(copia);
    m.subject = curto(assunto);
    // The body is the one text not cut at 255 characters: the justification inside it may take
    // 1020 by itself.
    m.body = corpo;
    // A content type other than text/html, whatever its letter case, goes out as plain text.
    m.html = curto(tipoConteudo).compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0;
    // Nothing is caught here, so an exception raised while sending reaches the caller;
    // btnGravarClick turns it into a warning.
    net::sendMail(s, m);
}

// --- TF_Verifica_Senha ------------------------------------------------------------------------

TF_Verifica_Senha::TF_Verifica_Senha(QWidget* owner, std::unique_ptr<VerificaCredenciais> verificacao)
    : TFilter(owner), verificacao_(std::move(verificacao)) {
    setObjectName(QStringLiteral("F_Verifica_Senha"));
    setCaption(QStringLiteral("Login"));
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    // Passwords are case-sensitive: taken exactly as typed, masked.
    Senha->setEchoMode(QLineEdit::Password);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuário"), Usuario);
    campos->addRow(QStringLiteral("Senha"), Senha);
    ClientLayout()->addLayout(campos);
    // textEdited fires for the user's typing and not for setText, so the handler does not call
    // itself. setText moves the cursor to the end, so the position is put back, or typing in the
    // middle of a name would jump.
    ui::connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = Usuario->cursorPosition();
        Usuario->setText(t.toUpper());
        Usuario->setCursorPosition(cursor);
    });
    ui::connect(Usuario, &QLineEdit::editingFinished, this, [this] { Usuario->setText(Usuario->text().toUpper()); });
    // The filter sees the keys before the two fields do, which lets eventFilter give Enter and
    // Escape their own meaning there.
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);
    ui::bindClick(B_OK, this, &TF_Verifica_Senha::B_OKClick);
    ui::bindClick(B_Cancela, this, &TF_Verifica_Senha::B_CancelaClick);
    resize(320, 150);
    // Comes last, once the fields, the filters and the clicks are in place, so that whatever
    // answers the creation event finds a complete window. The other windows below keep the same
    // order.
    fireCreate();
}

TF_Verifica_Senha::~TF_Verifica_Senha() = default;

void TF_Verifica_Senha::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    Usuario->setText(UsuarioAtual().toUpper());
    // Cleared on each showing, because callers read Conectou after the window closes and an
    // earlier login must not count for this one.
    Conectou = false;
    Senha->setFocus();
}

// Enter in the user field moves on to the password, Enter in the password confirms, and Escape in
// either cancels. Returning true ends the key's handling here; otherwise the window could act on
// the same key a second time.
bool TF_Verifica_Senha::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Usuario || watched == Senha)) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Escape) {
            ui::performClick(B_Cancela);
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == Usuario)
                Senha->setFocus();
            else
                ui::performClick(B_OK);
            return true;
        }
    }
    return TFilter::eventFilter(watched, event);
}

void TF_Verifica_Senha::B_OKClick(QObject*) {
    // A checker handed to the constructor is kept, which lets a caller supply its own; the
    // standard one is created at the first confirmation and reused for later tries.
    if (!verificacao_) verificacao_ = CriaVerificaCredenciais();
    Usuario->setText(Usuario->text().toUpper());
    // Spaces around the user name are ignored, but the password is compared with its spaces, since
    // they may be part of it.
    Conectou = verificacao_->Confere(Usuario->text().trimmed(), Senha->text());
    if (Conectou) {
        setModalResult(ui::mrOk);
        // A modal result ends a modal showing by itself; a window shown in the ordinary way has to
        // be closed explicitly.
        if (!inModalShow()) close();
        return;
    }
    // After a refusal the window stays open with Conectou false, and the user can correct either
    // field and confirm again.
    ui::Dialogs::messageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::mtError, ui::mbOK);
    Senha->setFocus();
}

void TF_Verifica_Senha::B_CancelaClick(QObject*) {
    Conectou = false;
    setModalResult(ui::mrCancel);
    if (!inModalShow()) close();
}

bool TF_Verifica_Senha::Usuario_Liberado() {
    // A bind can't stand for a column name, so one of two fixed names is placed in the text, while
    // the user name goes as a bind. encerra_item must be set before the call. An empty flag or a
    // user without a row gives 0, and so false.
    const QString coluna = encerra_item ? QStringLiteral("ENCERRAR_ITEM_EXPEDICAO") : QStringLiteral("LIBERAR_EXPEDICAO");
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #4760*/ NVL(%1, 0) FROM ZELTA_RH.FUNCIONARIO "
                                            " WHERE USERNAME = :USUARIO").arg(coluna),
                             {{QStringLiteral("USUARIO"), Usuario->text().trimmed()}}, 0)
               .toInt() == 1;
}

// --- TF_PesagemJustificativaDivergenciaCarregamento --------------------------------------------

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_PesagemJustificativaDivergenciaCarregamento"));
    setCaption(QStringLiteral("Justificativa Diferença de Peso"));
    btnGravar = AdicionaBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar Justificativa"));
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    QFont negrito = lblMensagem->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblMensagem->setFont(negrito);
    ClientLayout()->addWidget(lblMensagem);
    pnlTitulos = new QWidget(this);
    pnlValores = new QWidget(this);
    pnlTitulos->setFixedHeight(22);
    pnlValores->setFixedHeight(22);
    // Title and value share an index, and FormShow fills both arrays from lists of five in the
    // same order. A sixth column would need this count, those lists and the arithmetic in
    // DistribuiColunas changed together.
    for (int i = 0; i < 5; ++i) {
        lblTitulo[i] = new QLabel(pnlTitulos);
        lblTitulo[i]->setObjectName(QStringLiteral("lblTitulo%1").arg(i + 1));
        lblTitulo[i]->setAlignment(Qt::AlignCenter);
        lblTitulo[i]->setFont(negrito);
        lblValor[i] = new QLabel(pnlValores);
        lblValor[i]->setObjectName(QStringLiteral("lblValor%1").arg(i + 1));
        lblValor[i]->setAlignment(Qt::AlignCenter);
    }
    ClientLayout()->addWidget(pnlTitulos);
    ClientLayout()->addWidget(pnlValores);
    ClientLayout()->addWidget(new QLabel(QStringLiteral("Justifique a diferença para continuar!"), this));
    memoJustificativa = new QPlainTextEdit(this);
    memoJustificativa->setObjectName(QStringLiteral("memoJustificativa"));
    ui::connect(memoJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = memoJustificativa->toPlainText();
        // setPlainText fires textChanged again; that second pass finds exactly 1020 characters and
        // stops, so the handler calls itself once at most per cut. The test on the size is what
        // prevents endless recursion.
        if (t.size() > 1020) memoJustificativa->setPlainText(t.left(1020));
    });
    ClientLayout()->addWidget(memoJustificativa, 1);
    // The two hidden editors carry the SQL expressions of the messages. Notifica reads them from
    // here and not from the constants, so a text changed in the editor changes the mail.
    mmNotificacaoPeso = new QPlainTextEdit(QString::fromUtf8(kCorpoPeso), this);
    mmNotificacaoPeso->setObjectName(QStringLiteral("mmNotificacaoPeso"));
    mmNotificacaoPeso->hide();
    mmNotificacaoTara = new QPlainTextEdit(QString::fromUtf8(kCorpoTara), this);
    mmNotificacaoTara->setObjectName(QStringLiteral("mmNotificacaoTara"));
    mmNotificacaoTara->hide();
    // The sender is a replaceable function, so the window can work with another way of delivering
    // the notice. This default reads the company code when it is called, not when it is created:
    // the constructor runs before the opener has filled dadosJustificativa.
    EnviaNotificacao = [this](const QString& destinatarios, const QString& assunto, const QString& corpo) {
        db::Query e(DataBaseName());
        e.open(QStringLiteral("SELECT /*PRG#8978*/ SMTP, NVL(POP3, 0) POP3, NVL(PORTA, 0) PORTA, MAIL_FATURAMENTO_SAIDA, "
                              "       SENHA_FATURAMENTO, NVL(POSSUI_CONEXAO_SEGURA_SSL, 0) SSL, "
                              "       NVL(UTILIZA_AUTENTICACAO_SERVIDOR, 0) AUTENTICACAO "
                              "  FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("EMPRESA"), dadosJustificativa.codigoEmpresa}});
        const auto c = [&e](const char* nome) -> db::Field& { return e.fieldByName(nome); };
        const QString conta = c("MAIL_FATURAMENTO_SAIDA").asString();
        const QString senha = c("SENHA_FATURAMENTO").asString();
        // One server name serves as both POP and SMTP host, and one mail account as login and
        // sender. The sender's display name and the copy list stay empty.
        Enviar(c("SMTP").asString(), c("POP3").asInteger(), conta, senha, c("SMTP").asString(), c("PORTA").asInteger(), conta,
               senha, conta, QString(), destinatarios, assunto, QString(), corpo, c("AUTENTICACAO").asInteger(),
               c("SSL").asInteger(), QStringLiteral("text/plain"), 0, 1);
    };
    ui::bindClick(btnGravar, this, &TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick);
    resize(640, 360);
    fireCreate();
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // The opener must fill dadosJustificativa between creating the window and showing it, because
    // the message, titles and values are taken from it here.
    const TDadosJustificativa& d = dadosJustificativa;
    lblMensagem->setText(d.strMensagem);
    const auto kg = [](const QString& mascara, const core::Decimal& v) {
        return core::formatFloat(mascara, v) + QStringLiteral(" Kg");
    };
    QStringList titulos, valores;
    // Type T compares two tares of the same truck, all in whole kilos. Otherwise the truck scale
    // is compared with the load: the scale and the limits show whole kilos, while the load's
    // weight and the difference use the weight mask.
    if (d.tipo == u'T') {
        titulos = {QStringLiteral("Pesagem Anterior"), QStringLiteral("Pesagem Atual"), QStringLiteral("Diferença"),
                   QStringLiteral("Limite Maior"), QStringLiteral("Limite Menor")};
        for (const core::Decimal& v : {d.pesagem1, d.pesagem2, d.diferenca, d.limiteMaior, d.limiteMenor})
            valores << kg(QStringLiteral("###,###,##0"), v);
    } else {
        titulos = {QStringLiteral("Pesagem Caminhão"), QStringLiteral("Peso Carregamento"), QStringLiteral("Diferença"),
                   QStringLiteral("Limite Maior"), QStringLiteral("Limite Menor")};
        const QString peso = ui::valueMask(ui::ValueKind::Weight);
        valores = {kg(QStringLiteral("###,###,##0"), d.pesagem1), kg(peso, d.pesagem2), kg(peso, d.diferenca),
                   kg(QStringLiteral("###,###,##0"), d.limiteMaior), kg(QStringLiteral("###,###,##0"), d.limiteMenor)};
    }
    for (int i = 0; i < 5; ++i) {
        lblTitulo[i]->setText(titulos[i]);
        lblValor[i]->setText(valores[i]);
    }
    // The labels belong to no layout, so they must be placed by hand here and again on each
    // resize.
    DistribuiColunas();
    memoJustificativa->setFocus();
}

void TF_PesagemJustificativaDivergenciaCarregamento::resizeEvent(QResizeEvent* event) {
    TF_Single_Form5::resizeEvent(event);
    DistribuiColunas();
}

// Five equal columns, the fifth taking what the rounding left.
void TF_PesagemJustificativaDivergenciaCarregamento::DistribuiColunas() {
    // A resize can arrive while the base class is still building the window, before the two panels
    // exist.
    if (!pnlTitulos) return;
    for (QWidget* linha : {pnlTitulos, pnlValores}) {
        const int total = linha->width();
        // A width of 642 gives 128 to each of the first four columns and 130 to the fifth; 643
        // rounds up to 129 and leaves the fifth 127. Without that remainder the columns would fall
        // short of the panel's edge or run past it.
        const int largura = qRound(total / 5.0);
        QLabel* const* rotulos = linha == pnlTitulos ? lblTitulo : lblValor;
        for (int i = 0; i < 5; ++i)
            rotulos[i]->setGeometry(i * largura, 0, i < 4 ? largura : total - 4 * largura, linha->height());
    }
}

void TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick(QObject*) {
    TDadosJustificativa& d = dadosJustificativa;
    const QString digitada = memoJustificativa->toPlainText();
    // Surrounding spaces and line breaks don't count towards the ten characters, so a text of
    // blanks is refused.
    if (digitada.trimmed().size() < 10) {
        ui::Dialogs::messageDlg(QStringLiteral("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"), ui::mtWarning,
                                ui::mbOK);
        memoJustificativa->setFocus();
        return;
    }
    // A tare justification is just kept in dadosJustificativa, with no UPDATE from here; a weight
    // release is written to the loads at once.
    if (d.tipo == u'T') {
        d.strJustificativa = digitada.trimmed();
    } else {
        try {
            db::Query q(DataBaseName());
            db::Transaction t(q.database());
            // Only loads still waiting: another supervisor's release, made since the
            // weighing was read, keeps its user and justification.
            q.sql().setText(QStringLiteral(
                "UPDATE /*PRG#8978*/ ZELTA_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = SYSDATE, "
                "       USUARIO_LIBERACAO_PESO = :USUARIO, JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA "
                " WHERE ID_PESAGEM = :ID_PESAGEM AND DATA_LIBERACAO_PESO IS NULL"));
            q.paramByName(QStringLiteral("USUARIO")).setAsString(d.usuario);
            q.paramByName(QStringLiteral("JUSTIFICATIVA")).setAsString(digitada);
            // The weighing's key, not the load's, selects the rows: one justification releases all
            // the loads that were weighed together and are still waiting.
            q.paramByName(QStringLiteral("ID_PESAGEM")).setAsFloat(d.idPesagem);
            q.execSql();
            // The count leaves out the DATA_LIBERACAO_PESO condition, so it also finds loads that
            // were already released. That separates an update with nothing left to release from a
            // weighing that has no loads.
            db::requireWritten(
                q,
                QStringLiteral("SELECT /*PRG#8978*/ COUNT(1) FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = :ID_PESAGEM"),
                {{QStringLiteral("ID_PESAGEM"), d.idPesagem}});
            // Comes after requireWritten, so an exception from the check leaves the block before
            // anything is committed.
            t.commit();
        } catch (const std::exception& e) {
            // The return skips the guard and the notice below: no mail announces a release that
            // was not saved, and the window stays open with the typed text for another try.
            ui::Dialogs::messageDlg(QStringLiteral("Operação Cancelada! Erro ao gravar justificativa. \r") + TraduzMensagemErro(ui::exceptionMessage(e)),
                                    ui::mtError, ui::mbOK);
            return;
        }
    }
    // The release stands whatever the notice does.
    const auto fecha = qScopeGuard([this] { setModalResult(ui::mrOk); });
    // A failure in the notice ends in a warning; the guard sets mrOk as the method returns, after
    // the user has closed that warning. Letting the exception out instead would report a saved
    // release as an error.
    try {
        Notifica();
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("A liberação foi gravada, mas o aviso por e-mail não foi enviado: ") +
                                    TraduzMensagemErro(ui::exceptionMessage(e)),
                                ui::mtWarning, ui::mbOK);
    }
}

void TF_PesagemJustificativaDivergenciaCarregamento::Notifica() {
    TDadosJustificativa& d = dadosJustificativa;
    // Without the company's row there are no mail settings for EnviaNotificacao to read, so the
    // notice is skipped without a message.
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG#8978*/ COUNT(1) FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), d.codigoEmpresa}}, 0)
            .toInt() == 0)
        return;
    db::Query superiores(DataBaseName());
    // F is the user in d.usuario, for a weight release the one who logged in to authorize it.
    // FUNCIONARIO_SUBORDINADO leads from that user as subordinate to the superiors S, and each
    // superior's PE addresses are taken. A superior with two such addresses appears twice and
    // receives the notice at both.
    superiores.open(QStringLiteral("SELECT /*PRG#8978*/ EE.EMAIL "
                                   "  FROM ZELTA_RH.FUNCIONARIO F, ZELTA_RH.FUNCIONARIO_SUBORDINADO FS, "
                                   "       ZELTA_RH.FUNCIONARIO S, ZELTA_VEN.ENTIDADE_EMAIL EE "
                                   " WHERE F.USERNAME = :USUARIO "
                                   "   AND FS.CODIGO_SUBORDINADO = F.CODIGO_FUNCIONARIO "
                                   "   AND S.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO "
                                   "   AND EE.ID_ENTIDADE = S.ID_ENTIDADE "
                                   "   AND EE.TIPO_MAIL = 'PE' "
                                   " ORDER BY FS.CODIGO_FUNCIONARIO, EE.ID_ENTIDADE_EMAIL"),
                    {{QStringLiteral("USUARIO"), d.usuario.trimmed()}});
    QString destinatarios;
    // Each address gets its own ";", the last one included, which is the form enderecos needs:
    // when the list is cut at 255 characters, whatever lies after the last ";" is dropped.
    for (superiores.first(); !superiores.eof(); superiores.next())
        destinatarios += superiores.fieldByName("EMAIL").asString().trimmed() + u';';
    // A user without superiors, or whose superiors have no such address, causes no mail and no
    // warning.
    if (destinatarios.isEmpty()) return;
    d.strJustificativa = memoJustificativa->toPlainText().trimmed();

    const bool tara = d.tipo == u'T';
    const QString assunto = tara ? QStringLiteral("Divergência de Tara do caminhão ") + d.placa
                                 : QStringLiteral("Liberação Romaneio ") + d.romaneio + QStringLiteral(" com divergência de peso");
    // The chosen expression becomes a query of one row and one column, CORPO. Values go in as
    // binds, so quotes typed in the justification can't break the statement.
    db::Query corpo(DataBaseName());
    corpo.sql().setText(QStringLiteral("select ") + (tara ? mmNotificacaoTara : mmNotificacaoPeso)->toPlainText() +
                        QStringLiteral(" corpo from dual"));
    corpo.paramByName(QStringLiteral("DATA")).setAsDateTime(DataHoraServidor());
    corpo.paramByName(QStringLiteral("USUARIO")).setAsString(d.usuario);
    corpo.paramByName(QStringLiteral("DIFERENCA")).setAsDecimal(d.diferenca);
    corpo.paramByName(QStringLiteral("JUSTIFICATIVA")).setAsString(d.strJustificativa);
    // The two messages use different binds, so each branch sets those of its own expression; the
    // four above are common to both. pesagem1 and pesagem2 change meaning with the type: previous
    // and current tare here, truck scale and load weight in the other branch.
    if (tara) {
        corpo.paramByName(QStringLiteral("PLACA")).setAsString(d.placa);
        corpo.paramByName(QStringLiteral("TARA_ANTERIOR")).setAsDecimal(d.pesagem1);
        corpo.paramByName(QStringLiteral("DATA_ANTERIOR")).setAsDateTime(d.ultimaPesagem);
        corpo.paramByName(QStringLiteral("TARA_ATUAL")).setAsDecimal(d.pesagem2);
        corpo.paramByName(QStringLiteral("LIMITE_MAIOR")).setAsDecimal(d.limiteMaior);
        corpo.paramByName(QStringLiteral("LIMITE_MENOR")).setAsDecimal(d.limiteMenor);
    } else {
        corpo.paramByName(QStringLiteral("ROMANEIO")).setAsString(d.romaneio);
        corpo.paramByName(QStringLiteral("BALANCAO")).setAsDecimal(d.pesagem1);
        corpo.paramByName(QStringLiteral("CARREGAMENTO")).setAsDecimal(d.pesagem2);
    }
    corpo.open();
    EnviaNotificacao(destinatarios, assunto, corpo.fieldByName("CORPO").asString());
}

// --- TF_VerificaPeso ----------------------------------------------------------------------------

TF_VerificaPeso::TF_VerificaPeso(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_VerificaPeso"));
    setCaption(QStringLiteral("Verificação de Pesos"));
    btnLiberarDivergencia = AdicionaBotao(QStringLiteral("btnLiberarDivergencia"), QStringLiteral("Liberar Divergência"),
                                          QStringLiteral("Liberar Divergência de Peso"));
    // Throws when the billing window is not open, before any label is bound. The labels show
    // billing's own data sources directly, so billing must outlive this window and its queries
    // must stay open while the weights are on screen.
    TF_Faturamento& f = faturamento();
    // Each group gets a QFormLayout, which the cast in linha relies on; a group made another way
    // must not be passed to it.
    const auto grupo = [this](const char* nome, const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setLayout(new QFormLayout);
        ClientLayout()->addWidget(g);
        return g;
    };
    const auto linha = [](QGroupBox* g, const QString& rotulo, QWidget* w) { static_cast<QFormLayout*>(g->layout())->addRow(rotulo, w); };
    // This group and the next read the same source, one row that joins the weighing with the load
    // about to be billed. The third reads the totals of all the loads that share the weighing.
    gbPesagem = grupo("gbPesagem", QStringLiteral("Pesagem"));
    linha(gbPesagem, QStringLiteral("Pesagem"), texto(QStringLiteral("PESAGEM"), &f.DsPesagem, gbPesagem));
    linha(gbPesagem, QStringLiteral("Peso Líquido"), texto(QStringLiteral("PESO_LIQUIDO_PESAGEM"), &f.DsPesagem, gbPesagem));
    linha(gbPesagem, QStringLiteral("Tara"), texto(QStringLiteral("TARA_PESAGEM"), &f.DsPesagem, gbPesagem));
    linha(gbPesagem, QStringLiteral("Peso Bruto"), texto(QStringLiteral("PESO_BRUTO_PESAGEM"), &f.DsPesagem, gbPesagem));
    gbRomaneio = grupo("gbRomaneio", QStringLiteral("Romaneio a Faturar"));
    linha(gbRomaneio, QStringLiteral("Romaneio"), texto(QStringLiteral("ROMANEIO"), &f.DsPesagem, gbRomaneio));
    linha(gbRomaneio, QStringLiteral("Peso Ganchos"), texto(QStringLiteral("QUANTIDADE_GANCHO"), &f.DsPesagem, gbRomaneio));
    linha(gbRomaneio, QStringLiteral("Peso Pallets"), texto(QStringLiteral("QUANTIDADE_PALLET"), &f.DsPesagem, gbRomaneio));
    linha(gbRomaneio, QStringLiteral("Qtde. Caixas"), texto(QStringLiteral("QTDE_CAIXAS_ROMANEIO"), &f.DsPesagem, gbRomaneio));
    linha(gbRomaneio, QStringLiteral("Peso Líquido"), texto(QStringLiteral("PESO_LIQUIDO_ROMANEIO"), &f.DsPesagem, gbRomaneio));
    linha(gbRomaneio, QStringLiteral("Peso Bruto"), texto(QStringLiteral("PESO_BRUTO_ROMANEIO"), &f.DsPesagem, gbRomaneio));
    gbRomaneios = grupo("gbRomaneios", QStringLiteral("Romaneios da Mesma Pesagem"));
    linha(gbRomaneios, QStringLiteral("Romaneios"), texto(QStringLiteral("ROMANEIO"), &f.DsPesoRomaneios, gbRomaneios));
    linha(gbRomaneios, QStringLiteral("Peso Ganchos"), texto(QStringLiteral("PESO_TOTAL_GANCHO"), &f.DsPesoRomaneios, gbRomaneios));
    linha(gbRomaneios, QStringLiteral("Peso Pallets"), texto(QStringLiteral("PESO_TOTAL_PALLET"), &f.DsPesoRomaneios, gbRomaneios));
    linha(gbRomaneios, QStringLiteral("Peso Líquido"), texto(QStringLiteral("QUANTIDADE_PESO"), &f.DsPesoRomaneios, gbRomaneios));
    linha(gbRomaneios, QStringLiteral("Caixas"), texto(QStringLiteral("QUANTIDADE_EXPEDIDO"), &f.DsPesoRomaneios, gbRomaneios));
    linha(gbRomaneios, QStringLiteral("Peso Bruto"), texto(QStringLiteral("PESO_TOTAL_EXPEDIDO"), &f.DsPesoRomaneios, gbRomaneios));
    gbDiferenca = grupo("gbDiferenca", QStringLiteral("Diferença"));
    // A plain label, because no column holds this difference: FormShow calculates it.
    lbl_dif_peso_bruto = new QLabel(gbDiferenca);
    lbl_dif_peso_bruto->setObjectName(QStringLiteral("lbl_dif_peso_bruto"));
    QFont negrito = lbl_dif_peso_bruto->font();
    negrito.setBold(true);
    lbl_dif_peso_bruto->setFont(negrito);
    linha(gbDiferenca, QStringLiteral("(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)"), lbl_dif_peso_bruto);
    // Carries the same title as the group above, because FormShow leaves just one of the two
    // visible.
    gbDiferencaLocais = grupo("gbDiferencaLocais", QStringLiteral("Diferença"));
    // A form row takes a single widget, so the value and its unit are wrapped together; the
    // stretch keeps "kg" beside the number.
    const auto kg = [this, &f](const QString& campo) {
        auto* w = new QWidget(gbDiferencaLocais);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(texto(campo, &f.DsPesagem, w));
        l->addWidget(new QLabel(QStringLiteral("kg"), w));
        l->addStretch(1);
        return w;
    };
    linha(gbDiferencaLocais, QStringLiteral("Caixaria"), kg(QStringLiteral("DIFERENCA_PESO_CAIXARIA")));
    linha(gbDiferencaLocais, QStringLiteral("Tendal"), kg(QStringLiteral("DIFERENCA_PESO_TENDAL")));
    linha(gbDiferencaLocais, QStringLiteral("Total"), kg(QStringLiteral("DIFERENCA_PESO")));
    // Replaceable, so the release can run with another login window. The creator must return a new
    // window, because btnLiberarDivergenciaClick frees it after each use.
    CriaLogin = [](QWidget* dono) { return new TF_Verifica_Senha(dono); };
    ui::bindClick(btnLiberarDivergencia, this, &TF_VerificaPeso::btnLiberarDivergenciaClick);
    resize(560, 640);
    fireCreate();
}

TF_Faturamento& TF_VerificaPeso::faturamento() const {
    // The pointer is tested on each call because billing can close while this window exists;
    // callers should ask again instead of keeping the reference.
    if (!F_Faturamento) throw Exception(QStringLiteral("A janela de faturamento não está aberta."));
    return *F_Faturamento;
}

void TF_VerificaPeso::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    // The weights show with the masks billing gave them when it opened the weighing.
    TF_Faturamento& f = faturamento();
    // The scale's net weight less the gross weight of all the loads on it: 10250 against 10200
    // gives 50, and loads heavier than the scale give a negative number. Both queries must be open
    // before the window is shown. The result stays in diferenca, which the release later hands to
    // the justification.
    diferenca = peso(f.Q_Pesagem, "PESO_LIQUIDO_PESAGEM") - peso(f.Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    lbl_dif_peso_bruto->setText(ui::valueText(ui::ValueKind::Weight, diferenca));
    // A weighing split between two places shows its differences for Caixaria, Tendal and total
    // from billing's query; otherwise the single calculated difference is shown.
    const bool doisLocais = valor(f.Q_Pesagem, "PESAGEM_LOCAL_EMBARQUE") == 1;
    QGroupBox* oculto = doisLocais ? gbDiferenca : gbDiferencaLocais;
    gbDiferencaLocais->setVisible(doisLocais);
    gbDiferenca->setVisible(!doisLocais);
    // Takes off the height of the hidden group, which would otherwise remain as empty space.
    resize(width(), height() - oculto->sizeHint().height());
}

void TF_VerificaPeso::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_Single_Form5::FormClose(sender, action);
    // Tests the pointer itself instead of calling faturamento(), which would throw during closing
    // if billing were already gone.
    if (F_Faturamento) {
        F_Faturamento->Q_Pesagem.close();
        F_Faturamento->Q_PesoRomaneios.close();
    }
}

// The release takes three steps, and stopping at one leaves the weighing as it was: a second
// login, that user's permission, and the justification window, which writes the release and sends
// the notice.
void TF_VerificaPeso::btnLiberarDivergenciaClick(QObject*) {
    TF_Verifica_Senha* login = CriaLogin(this);
    // Frees the login on each way out, including the early returns and an exception. The window
    // has to live until its user name has been copied below.
    const auto liberaLogin = qScopeGuard([login] { login->free(); });
    login->showModal();
    if (!login->Conectou) return;
    const QString usuario = login->Usuario->text().trimmed();
    // The permission asked for is that of the user who just logged in, not of the one running the
    // session. A missing row or an empty flag counts as 0 and is refused.
    if (db::Query::scalar(QStringLiteral("SELECT /*PRG#8978*/ NVL(LIBERA_CARREGAMENTO_DIVERGENTE, 0) FROM ZELTA_RH.FUNCIONARIO "
                                         " WHERE USERNAME = :USUARIO"),
                          {{QStringLiteral("USUARIO"), usuario}}, 0)
            .toInt() != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Usuário sem permissão para Liberar Divergência de Peso!"), ui::mtWarning, ui::mbOK);
        return;
    }
    TF_Faturamento& f = faturamento();
    // The key and the net weight are taken before AbrePesosPesagem runs, so both belong to the
    // weighing shown when the button was pressed; the loads' total is read after it.
    const double idPesagem = f.Q_Pesagem.fieldByName("ID_PESAGEM").asFloat();
    const core::Decimal pesoLiquido = peso(f.Q_Pesagem, "PESO_LIQUIDO_PESAGEM");
    f.AbrePesosPesagem(idPesagem);

    auto* dialogo = new TF_PesagemJustificativaDivergenciaCarregamento(this);
    const auto liberaDialogo = qScopeGuard([dialogo] { dialogo->free(); });
    // A reference into the dialog: the fields must all be set before showModal, since the dialog
    // displays them on showing and uses them again when saving and mailing.
    TDadosJustificativa& d = dialogo->dadosJustificativa;
    d.codigoEmpresa = f.Q_Romaneio.fieldByName("CODIGO_EMPRESA").asFloat();
    d.tipo = u'P';
    d.idPesagem = idPesagem;
    d.pesagem1 = pesoLiquido;
    d.pesagem2 = peso(f.Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    d.diferenca = diferenca;
    d.romaneio = f.Q_PesoRomaneios.fieldByName("ROMANEIO").asString();
    // A row for the truck's fleet type takes precedence over the general parameters. Both limits
    // come from the same source, so a fleet maximum is not paired with a general minimum.
    const bool frota = !f.Q_PesoTipoFrota.isEmpty();
    d.limiteMaior = frota ? peso(f.Q_PesoTipoFrota, "PESO_MAXIMO_FROTA_BALANCAO") : peso(f.Q_Parametros, "PESO_MAXIMO_BALANCAO");
    d.limiteMenor = frota ? peso(f.Q_PesoTipoFrota, "PESO_MINIMO_FROTA_BALANCAO") : peso(f.Q_Parametros, "PESO_MINIMO_BALANCAO");
    d.usuario = usuario;
    d.strMensagem = QStringLiteral("\"Diferença de peso maior que o limite permitido\"");
    // A saved justification also closes this window with mrOk, which tells its opener the
    // divergence was released; any other result leaves it open.
    if (dialogo->showModal() == ui::mrOk) setModalResult(ui::mrOk);
}

// --- TF_Faturamento_Consulta_Pedidos -------------------------------------------------------------

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(QWidget* owner)
    : TF_Single_Form(owner), Q_Pedidos(DataBaseName(), QStringLiteral("Q_Pedidos")) {
    setObjectName(QStringLiteral("F_Faturamento_Consulta_Pedidos"));
    setCaption(QStringLiteral("Pedidos"));
    // The NVL finds a master load's orders along with those of its member loads. If loads 11 and
    // 12 have 10 as master, asking for 10 brings the orders of all three, while asking for 11
    // brings none. The outer joins keep an order whose category, customer or representative is
    // missing, with those columns empty. A situation outside the DECODE list shows as blank.
    Q_Pedidos.sql().setText(QStringLiteral(
        "SELECT /*PRG#4405*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.DESCRICAO CATEGORIA, P.CODIGO_CLIENTE, "
        "       CL.NOME RAZAO_SOCIAL, P.DATA_EMISSAO, RP.NOME REPRESENTANTE, "
        "       DECODE(P.SITUACAO, 'P', 'Pendente', 'A', 'Aprovado', 'F', 'Faturado', 'C', 'Cancelado', 'R', 'Reprovado') SITUACAO "
        "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ROMANEIO R, ZELTA_VEN.CATEGORIA_PEDIDO C, ZELTA_FIN.CLIENTE CL, "
        "       ZELTA_VEN.REPRESENTANTE RP "
        " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :sequencial_romaneio "
        "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO (+) = P.SEQUENCIAL_CATEGORIA_PEDIDO "
        "   AND CL.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE "
        "   AND RP.CODIGO_REPRESENTANTE (+) = P.CODIGO_REPRESENTANTE "
        " ORDER BY P.NUMERO_PEDIDO"));
    b_faturar = AdicionaBotao(QStringLiteral("b_faturar"), QStringLiteral("&Faturar"),
                              QStringLiteral("Faturar Romaneio e gerar as Notas Fiscais"));
    gridPedidos = new ui::DataGrid(QStringLiteral("gridPedidos"), this);
    gridPedidos->setReadOnly(true);
    gridPedidos->setDataSource(&DS_Pedidos);
    gridPedidos->addColumn(QStringLiteral("colPedido"), QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 80);
    gridPedidos->addColumn(QStringLiteral("colCategoria"), QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 160);
    gridPedidos->addColumn(QStringLiteral("colCliente"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 70);
    gridPedidos->addColumn(QStringLiteral("colRazao"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 220);
    gridPedidos->addColumn(QStringLiteral("colEmissao"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 90);
    gridPedidos->addColumn(QStringLiteral("colRepresentante"), QStringLiteral("REPRESENTANTE"), QStringLiteral("Representante"), 160);
    gridPedidos->addColumn(QStringLiteral("colSituacao"), QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 90);
    ClientLayout()->addWidget(gridPedidos, 1);
    ui::bindClick(b_faturar, this, &TF_Faturamento_Consulta_Pedidos::b_faturarClick);
    resize(900, 420);
    fireCreate();
}

void TF_Faturamento_Consulta_Pedidos::b_faturarClick(QObject*) {
    // When billing is closed or faturar() returns false, the list stays open and unchanged so the
    // user can try again.
    if (!F_Faturamento || !F_Faturamento->faturar()) return;
    Q_Pedidos.close();
    // Runs the query again with the load bound when the window was opened, so the situations
    // reflect the billing just done.
    Q_Pedidos.open();
    // Leaves through the exit button's own click, so that closing follows the same path as when
    // the user presses it.
    ui::performClick(B_Sair);
}

// Hands billing the means to create and open these windows through registered functions. It must
// run before billing first asks for either of them.
void RegistraVerificacaoPesoShipping() {
    RegistraVerificaPeso([](QWidget* dono) -> ui::Form* { return new TF_VerificaPeso(dono); });
    RegistraConsultaPedidos([](QWidget* dono) -> ui::Form* { return new TF_Faturamento_Consulta_Pedidos(dono); });
    RegistraAbreConsultaPedidos([](ui::Form* janela, double romaneio) {
        // The cast is not checked at run time: janela must be a window made by the creator
        // registered just above.
        auto& pedidos = static_cast<TF_Faturamento_Consulta_Pedidos*>(janela)->Q_Pedidos;
        // Closed before the new load is bound, so a window that already shows one load can be
        // pointed at another and its query run afresh.
        pedidos.close();
        pedidos.paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio);
        pedidos.open();
    });
}

} // namespace zelta
