// The correction letters of a company that signs and transmits its own
// documents: the NF-e component asks the tax authority, sends the signed
// letter, writes its printed form, and mails it from the company's SMTP.
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/RegrasCartaCorrecao.h"
#include "fiscalnotes/U_EventosNFe.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QFile>
#include <QFileInfo>

namespace zelta {

namespace {

// No condition joins the two tables, so the company's parameter row is repeated for each "FA"
// address of the entity: three addresses give three rows with the same SMTP columns. A company
// without parameters gives no rows, whatever addresses exist.
const char* const kSqlDadosEmail =
    R"(SELECT /*PRG# 8994*/ P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,
       P.SENHA_EMAIL, E.EMAIL
  FROM ZELTA_NFE.PARAMETROS P, ZELTA_VEN.ENTIDADE_EMAIL E
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND E.TIPO_MAIL = 'FA'
   AND E.ID_ENTIDADE = :ID_ENTIDADE
 ORDER BY E.ID_ENTIDADE_EMAIL)";

// A static inside a function is built on its first use, so a registration made during start-up
// cannot meet an unbuilt object. It starts empty, which FormShow takes as "use
// CriarComponenteNFe".
CriadorComponenteCartaCorrecao& criador() {
    static CriadorComponenteCartaCorrecao c;
    return c;
}

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + caminho);
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Hands back the creator it replaces, so the caller can restore it later. A window that already
// has its component keeps it.
CriadorComponenteCartaCorrecao RegistraComponenteCartaCorrecao(CriadorComponenteCartaCorrecao novo) {
    return std::exchange(criador(), std::move(novo));
}

TF_CartaCorrecaoEletronicaComponente::TF_CartaCorrecaoEletronicaComponente(QWidget* owner)
    : TF_CartaCorrecaoEletronicaBase(owner, true) {
    setObjectName(QStringLiteral("F_CartaCorrecaoEletronicaComponente"));
    Q_DadosEmail.sql().setText(QString::fromUtf8(kSqlDadosEmail));
    fireCreate();
}

TF_CartaCorrecaoEletronicaComponente::~TF_CartaCorrecaoEletronicaComponente() = default;

void TF_CartaCorrecaoEletronicaComponente::FormShow(QObject* sender) {
    TF_CartaCorrecaoEletronicaBase::FormShow(sender);
    // Created at the first show and kept for later ones, together with the mail settings
    // EnviaEmail leaves in it.
    if (!spdNFe_) spdNFe_ = criador() ? criador()(CodigoEmpresa()) : CriarComponenteNFe(CodigoEmpresa());
}

// Gives the other methods a reference that cannot be null: used before FormShow, it raises a
// message instead.
TspdNFe& TF_CartaCorrecaoEletronicaComponente::spdNFe() {
    if (!spdNFe_) throw Exception(QStringLiteral("O componente de NF-e da empresa não foi criado."));
    return *spdNFe_;
}

QString TF_CartaCorrecaoEletronicaComponente::descricaoSituacao(const QString& letra) {
    return db::Query::scalar(QStringLiteral("SELECT SUBSTR(ZELTA_NFE.DESCRICAO_SITUACAO(:LETRA), 1, 100) FROM DUAL"),
                             {{QStringLiteral("LETRA"), letra}}, QString())
        .toString();
}

// The base handler runs first, and the note's CODIGO is read from MainTable after it. Q_NFe is
// then reopened for that note, because EnviaEvento takes CODIGO_ORGAO_SEFAZ and FUSO_HORARIO from
// it.
void TF_CartaCorrecaoEletronicaComponente::B_NovoClick(QObject* sender) {
    TF_CartaCorrecaoEletronicaBase::B_NovoClick(sender);
    const QVariant nota = MainTable.fieldByName("CODIGO").value();
    Q_NFe.close();
    Q_NFe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(nota);
    Q_NFe.open();
}

// Turns the numeric status of the reply into a situation letter and stores that letter's
// description, not the letter, in situacao_. SituacaoAutorizada therefore compares descriptions.
void TF_CartaCorrecaoEletronicaComponente::ConsultaSituacao() {
    const QString resposta = spdNFe().ConsultarNF(ChaveAcesso());
    validaException(resposta, Delimitador);
    const TRetornoManager lido = LerRetornoConsultaProtocolo(resposta);
    // The reply's status as the letter reads it: its text, its code and the situation's letter.
    TRetornoManager r = lido;
    try {
        bool ok = false;
        const int cStat = lido.situacao.trimmed().toInt(&ok);
        // A status such as "abc" raises here, inside the try, so the clerk sees this text after
        // the "Atenção!" prefix the handler adds.
        if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(lido.situacao));
        r.descricaoRetorno = lido.descricaoSituacao;
        // Read from lido, because r.situacao is about to change from the numeric code to the
        // letter.
        r.codigoRetorno = lido.situacao;
        r.situacao = RetornaSituacaoPorCStat(cStat);
    } catch (const std::exception& e) {
        throw Exception(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
            ui::exceptionMessage(e));
    }
    motivo_ = r.descricaoRetorno;
    exibirLog(motivo_);
    situacao_ = descricaoSituacao(r.situacao);
}

bool TF_CartaCorrecaoEletronicaComponente::SituacaoAutorizada() const {
    return situacao_ == descricaoSituacao(QStringLiteral("A"));
}

// Sends the letter and records the outcome in situacao_, motivo_ and protocolo_. The raw reply
// goes through validaException before it is parsed, so if that raises, these three stay as they
// were.
void TF_CartaCorrecaoEletronicaComponente::EnviaEvento(const QString& texto) {
    TspdNFe& nfe = spdNFe();
    const QString resposta =
        nfe.EnviarCCe(ChaveAcesso(), texto, DataHoraServidor().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                      Q_NFe.fieldByName("CODIGO_ORGAO_SEFAZ").asString(), QStringLiteral("0"), idEvento,
                      Q_NFe.fieldByName("FUSO_HORARIO").asString());
    validaException(resposta, Delimitador);
    const TRetornoManager r = LerRetornoEventoCTe(resposta);
    const QString situacao = descricaoSituacao(RetornaSituacaoEventoPorCStat(r.situacao.trimmed().toInt()));
    // A refusal stores the raw status code in situacao_, while acceptance stores the description;
    // EventoRegistrado tells them apart by comparing with the description of "A".
    if (situacao != descricaoSituacao(QStringLiteral("A"))) {
        situacao_ = r.situacao;
        motivo_ = r.descricaoRetorno;
        exibirLog(motivo_, Qt::red);
    } else {
        situacao_ = situacao;
        exibirLog(r.descricaoRetorno, Qt::darkGreen);
        protocolo_ = r.protocolo;
    }
    // Runs after a refusal too. A missing file just leaves xmlCCe_ empty, but one that exists and
    // cannot be opened raises from leArquivo.
    const QString arquivo = nfe.ArquivoXmlCCe(ChaveAcesso());
    xmlCCe_ = QFileInfo(arquivo).isFile() ? leArquivo(arquivo) : QString();
}

bool TF_CartaCorrecaoEletronicaComponente::EventoRegistrado() const { return SituacaoAutorizada(); }

QString TF_CartaCorrecaoEletronicaComponente::ArquivoTemporario(const QString& extensao) const {
    QString digitos;
    // Digits only: a key "NFe 3524" with ".pdf" gives "3524.pdf" in the temporary folder. The same
    // key gives the same name, which is how the XML and PDF steps agree on their files.
    for (const QChar c : ChaveAcesso())
        if (c.isDigit()) digitos += c;
    return PastaTemporaria() + digitos + extensao;
}

QString TF_CartaCorrecaoEletronicaComponente::GravaXmlCarta() {
    const QString arquivo = ArquivoTemporario(QStringLiteral(".xml"));
    const std::unique_ptr<QFile> f = core::replaceWithNewFile(arquivo);
    const QByteArray xml = MainTable.fieldByName("XML").asString().toUtf8();
    if (f->write(xml) != xml.size()) throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    f->close();
    return arquivo;
}

// Must run before EnviaEmail, which attaches the two files by name without making them.
void TF_CartaCorrecaoEletronicaComponente::PreparaEmail() {
    GravaXmlCarta();
    spdNFe().ExportarCCe(MainTable.fieldByName("XML").asString(),
                         ArquivoTemporario(QStringLiteral(".pdf")));
}

void TF_CartaCorrecaoEletronicaComponente::EnviaEmail(const QString& email) {
    // A reference to the component's own settings: they outlast this call, so the copy lists are
    // cleared below and the recipient is replaced at each send.
    TEmailSettings& s = spdNFe().EmailSettings;
    const auto campo = [this](const char* nome) { return Q_DadosEmail.fieldByName(nome).asString(); };
    s.ServidorSmtp = campo("SERVIDOR_SMTP");
    s.Porta = Q_DadosEmail.fieldByName("PORTA_SMTP").asInteger();
    s.Remetente = campo("EMAIL_REMETENTE");
    s.Usuario = campo("USUARIO_AUT_SMTP");
    // The password stays a secret of the component's settings: it is never logged.
    s.Senha = campo("SENHA_EMAIL");
    s.Destinatario = email;
    s.Cc.clear();
    s.Cco.clear();
    s.Assunto = QStringLiteral("Envio de Nota Fiscal Eletrônica");
    s.Mensagem = QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica");
    spdNFe().EnviarNotaDestinatarioAnexos(ArquivoTemporario(QStringLiteral(".pdf")),
                                          ArquivoTemporario(QStringLiteral(".xml")));
    exibirLog(QStringLiteral("Enviando email..."));
}

void TF_CartaCorrecaoEletronicaComponente::B_FiltroClick(QObject*) {
    try {
        GravaXmlCarta();
        spdNFe().ImprimirCCe(MainTable.fieldByName("XML").asString(), QString());
        AbreArquivo(ArquivoTemporario(QStringLiteral(".pdf")));
    } catch (const std::exception& e) {
        throw Exception(ui::exceptionMessage(e));
    }
}

// Shows the PDF just as B_FiltroClick does; this window opens no printing dialog.
void TF_CartaCorrecaoEletronicaComponente::B_PrintClick(QObject* sender) { B_FiltroClick(sender); }

} // namespace zelta
