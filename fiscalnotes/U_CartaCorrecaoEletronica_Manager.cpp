// The correction letters of a company whose documents go through the
// fiscal-document manager service: its situation query, the letter's event,
// the letter's mail and its PDF.
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/U_CartaCorrecaoEletronicaImpressao.h"

#include "fiscalnotes/RegrasCartaCorrecao.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/db/Query.h"
#include "platform/net/UrlEncoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <QUrl>

namespace zelta {

namespace {

// The inner join means a company missing from EMPRESA yields no row, the same as one without
// parameters; setarParametrosCookie then reads empty strings.
const char* const kSqlParametrosManager =
    R"(SELECT /*PRG# 8994*/ P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,
       P.EDOC_SENHA, P.EDOC_DELIMITADOR, ZELTA.SO_NUMERO(E.CGC) CNPJ
  FROM ZELTA_NFE.PARAMETROS P
  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

QString somenteDigitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

// One line per field, each ended by CR LF, as the manager reads its document.
QString textoLinhas(const net::FormFields& campos) {
    QString texto;
    for (const auto& [nome, valor] : campos) texto += nome + u'=' + valor + QStringLiteral("\r\n");
    return texto;
}

} // namespace

TF_CartaCorrecaoEletronica::TF_CartaCorrecaoEletronica(QWidget* owner) : TF_CartaCorrecaoEletronicaBase(owner, false) {
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronica"));
    // HTTP failures arrive as exceptions, so the methods below read the reply text without testing
    // a status code.
    IdHTTP1.setRaiseHttpErrors(true);
    fireCreate();
}

// Loads the company's manager settings into three things the other methods share: ServerURL,
// Delimitador and the client's cookie. It has to run before ManagerGet, BaixaPdf or a post.
// Rereading the row at each call lets changed parameters take effect without reopening the window.
void TF_CartaCorrecaoEletronica::setarParametrosCookie() {
    db::Query p(DataBaseName(), QStringLiteral("Q_ParametrosManager"));
    p.open(QString::fromUtf8(kSqlParametrosManager), {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa()}});
    const auto valor = [&p](const char* c) { return p.isEmpty() ? QString() : p.fieldByName(c).asString(); };
    ServerURL = QStringLiteral("http://") + valor("EDOC_HOST").trimmed() + u':' + valor("EDOC_PORTA").trimmed();
    Delimitador = valor("EDOC_DELIMITADOR");
    // The one custom header; the password in it is a secret the client never logs.
    IdHTTP1.removeHeader("Cookie");
    IdHTTP1.setHeader(
        "Cookie",
        (QStringLiteral("ManagerAPIWeb=cnpj=") + valor("CNPJ") + QStringLiteral("&grupo=") + valor("EDOC_GRUPO") +
         QStringLiteral("&usuario=") + valor("EDOC_USUARIO") + QStringLiteral("&senha=") + valor("EDOC_SENHA") + u';')
            .toUtf8(),
        true);
}

// caminho is joined as it stands, so it must begin with "/" and have its values already encoded.
QString TF_CartaCorrecaoEletronica::ManagerGet(const QString& caminho) {
    return IdHTTP1.get(ServerURL + caminho).text();
}

// Takes the text of an "imprime" reply, downloads the PDF it points to and returns the local path.
// ServerURL must be set already, since its host is what the address is compared with.
QString TF_CartaCorrecaoEletronica::BaixaPdf(const QString& endereco) {
    // Blanks or line ends around the address in the reply could spoil the parsing. An empty reply
    // has no http scheme and ends in the exception below.
    const QUrl url(endereco.trimmed());
    const QUrl manager(ServerURL);
    // The reply names the file; only the manager's own host is asked for it.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") ||
        url.host().compare(manager.host(), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("O endereço do PDF da carta de correção não é do gerenciador de documentos "
                                       "eletrônicos: ") +
                        endereco.trimmed().left(200));
    const net::HttpResponse r = IdHTTP1.get(url.toString());
    const QString arquivo = PastaTemporaria() + somenteDigitos(ChaveAcesso()) + QStringLiteral(".pdf");
    const std::unique_ptr<QFile> f = core::replaceWithNewFile(arquivo);
    // Fewer bytes written than received means a cut PDF, so it raises instead of returning the
    // path.
    if (f->write(r.body) != r.body.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    f->close();
    return arquivo;
}

// Asks for at most one record with the note's key and keeps its situation and reason. An empty
// situation is stored too, but writes no line in the log.
void TF_CartaCorrecaoEletronica::ConsultaSituacao() {
    setarParametrosCookie();
    const QString resposta = ManagerGet(
        QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,motivo,situacao,envemail,email,"
                       "dtCancelamento,dtAutorizacao&Filtro=chave=") +
        QString::fromLatin1(net::percentEncode(ChaveAcesso())));
    validaException(resposta, Delimitador);
    const TRetornoCCeManager r = LeRetornoConsultaCCe(resposta, Delimitador);
    situacao_ = r.situacao;
    motivo_ = r.motivo;
    if (!situacao_.isEmpty()) exibirLog(motivo_);
}

// Compares with the manager's own word, unlike the component window, which compares descriptions
// from the database.
bool TF_CartaCorrecaoEletronica::SituacaoAutorizada() const { return situacao_ == QLatin1String("AUTORIZADA"); }

void TF_CartaCorrecaoEletronica::EnviaEvento(const QString& texto) {
    // Cleared first, so that a send that raises halfway leaves EventoRegistrado false instead of
    // repeating the previous letter's success.
    autorizado_ = false;
    setarParametrosCookie();
    const net::FormFields campos = {
        {QStringLiteral("DOCUMENTO"), QStringLiteral("CCE")},
        {QStringLiteral("chavenota"), ChaveAcesso()},
        {QStringLiteral("dhEvento"), DataHoraServidor().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))},
        {QStringLiteral("orgao"), Q_NFe.fieldByName("CODIGO_ORGAO_SEFAZ").asString()},
        {QStringLiteral("SeqEvento"), QString::number(idEvento)},
        {QStringLiteral("correcao"), texto},
        {QStringLiteral("lote"), QStringLiteral("0")},
        {QStringLiteral("fuso"), Q_NFe.fieldByName("FUSO_HORARIO").asString()},
    };
    // Copied before "arquivo" is added: the eight fields travel once as form fields and once more
    // as the lines of "arquivo", such as "lote=0" ended by CR LF, and "arquivo" does not contain
    // itself.
    net::FormFields corpo = campos;
    corpo.append({QStringLiteral("arquivo"), textoLinhas(campos)});
    // Every value goes form-encoded, so a "&" or "=" the clerk typed stays
    // inside the correction instead of starting a field of its own.
    respostaEnvio_ = IdHTTP1
                         .post(ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/envia"), net::formEncode(corpo),
                               "application/x-www-form-urlencoded")
                         .text();
    // respostaEnvio_ is filled by now, so the reply is kept for LogaRegistro even if this raises.
    validaException(respostaEnvio_, Delimitador);
    const TRetornoCCeManager r = LeRetornoEnvioCCe(respostaEnvio_, Delimitador);
    // Both are required: "AUTORIZADA" with an empty protocol counts as not registered and takes
    // the red log line. situacao_ still receives "AUTORIZADA" then, so SituacaoAutorizada and
    // EventoRegistrado can differ.
    autorizado_ = r.situacao == QLatin1String("AUTORIZADA") && !r.protocolo.isEmpty();
    if (autorizado_) {
        situacao_ = r.situacao;
        protocolo_ = r.protocolo;
        exibirLog(r.terceiro);
        if (!r.motivo.isEmpty()) exibirLog(r.motivo);
    } else {
        situacao_ = r.situacao;
        motivo_ = r.motivo;
        exibirLog(motivo_, Qt::red);
    }
}

bool TF_CartaCorrecaoEletronica::EventoRegistrado() const { return autorizado_; }

void TF_CartaCorrecaoEletronica::LogaRegistro() { exibirLog(respostaEnvio_); }

void TF_CartaCorrecaoEletronica::EnviaEmail(const QString& email) {
    setarParametrosCookie();
    exibirLog(QStringLiteral("Configurando envio de email..."));
    exibirLog(QStringLiteral("Carregando parâmetros..."));
    const net::FormFields campos = {
        {QStringLiteral("DOCUMENTO"), QStringLiteral("CCE")},
        {QStringLiteral("EmailDestinatario"), email},
        {QStringLiteral("ChaveNota"), ChaveAcesso()},
        {QStringLiteral("EmailCCo"), QString()},
        {QStringLiteral("EmailCC"), QString()},
        {QStringLiteral("Assunto"), QStringLiteral("Envio de Nota Fiscal Eletrônica")},
        {QStringLiteral("Texto"), QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica")},
        {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
    };
    net::FormFields codificados;
    // Values are encoded by themselves first, then the whole document below: the space in "Envio
    // de" becomes %20 here and %2520 after the second pass. A line break or "=" inside a value
    // therefore cannot be taken for the end of a line or of a name.
    for (const auto& [nome, valor] : campos) codificados.append({nome, QString::fromLatin1(net::percentEncode(valor))});
    // The manager reads the mail request as one encoded document of lines.
    const QByteArray corpo = net::percentEncode(textoLinhas(codificados));
    exibirLog(QStringLiteral("Enviando email..."));
    const QString resposta =
        IdHTTP1.post(ServerURL + QStringLiteral("/ManagerAPIWeb/nfe/email"), corpo, "application/x-www-form-urlencoded")
            .text();
    validaException(resposta, Delimitador);
}

void TF_CartaCorrecaoEletronica::B_FiltroClick(QObject*) {
    try {
        setarParametrosCookie();
        const QString endereco = ManagerGet(QStringLiteral("/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=") +
                                            QString::fromLatin1(net::percentEncode(ChaveAcesso())) +
                                            QStringLiteral("&url=1&ModoImpressao=PDF"));
        // Opens the local copy, not the manager's address, so the viewer needs no cookie.
        AbreArquivo(BaixaPdf(endereco));
    } catch (const std::exception& e) {
        throw Exception(ui::exceptionMessage(e));
    }
}

void TF_CartaCorrecaoEletronica::B_PrintClick(QObject*) {
    auto* impressao = zelta::Application->createForm<TF_CartaCorrecaoEletronicaImpressao>();
    // Frees the dialog on leaving, even if showModal raises. The fields below are set before
    // showModal because the dialog's FormShow reads the company and this window.
    const auto libera = qScopeGuard([impressao] { impressao->free(); });
    impressao->v_cte = 0;
    impressao->vEmpresa = CodigoEmpresa();
    impressao->janela = this;
    impressao->showModal();
}

void RegistraCartaCorrecaoNotex() {
    // Both creators return one pointer twice, for the window and for its IImplementsCCe side. The
    // key they are registered under decides whether letters go through the manager or the
    // company's own component.
    RegistraCartaCorrecao(TJanelaCartaCorrecao::ManagerEdoc, [] {
        auto* janela = zelta::Application->createForm<TF_CartaCorrecaoEletronica>();
        return JanelaCriada<IImplementsCCe>{janela, janela};
    });
    RegistraCartaCorrecao(TJanelaCartaCorrecao::Componente, [] {
        auto* janela = zelta::Application->createForm<TF_CartaCorrecaoEletronicaComponente>();
        return JanelaCriada<IImplementsCCe>{janela, janela};
    });
}

} // namespace zelta
