#include "edoc/ComponentesFiscais.h"

#include "platform/core/Exception.h"
#include "platform/net/Smtp.h"

#include <QRegularExpression>

namespace zelta {

namespace {

QStringList enderecos(const QString& lista) {
    QStringList r;
    for (const QString& e : lista.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) r << e.trimmed();
    return r;
}

} // namespace

void TspdNFe::EnviarNotaDestinatarioAnexos(const QString& arquivoPdf, const QString& arquivoXml, const QStringList& outrosAnexos) {
    EnviarEmailComponente(EmailSettings, arquivoPdf, arquivoXml, outrosAnexos);
}

void EnviarEmailComponente(const TEmailSettings& e, const QString& arquivoPdf, const QString& arquivoXml,
                           const QStringList& outrosAnexos) {
    if (e.ServidorSmtp.trimmed().isEmpty()) throw Exception(QStringLiteral("Servidor SMTP não informado nos parâmetros da empresa."));
    if (e.Remetente.trimmed().isEmpty()) throw Exception(QStringLiteral("E-mail remetente não informado nos parâmetros da empresa."));

    net::MailMessage m;
    m.from = e.Remetente.trimmed();
    m.to = enderecos(e.Destinatario);
    m.cc = enderecos(e.Cc);
    m.bcc = enderecos(e.Cco);
    if (m.to.isEmpty() && m.cc.isEmpty() && m.bcc.isEmpty()) throw Exception(QStringLiteral("Destinatário do e-mail não informado."));
    m.subject = e.Assunto;
    m.body = e.Mensagem;
    if (!arquivoPdf.isEmpty()) m.attachments << net::MailAttachment::fromFile(arquivoPdf, "application/pdf");
    if (!arquivoXml.isEmpty()) m.attachments << net::MailAttachment::fromFile(arquivoXml, "application/xml");
    for (const QString& outro : outrosAnexos)
        if (!outro.isEmpty()) m.attachments << net::MailAttachment::fromFile(outro);

    net::SmtpSettings smtp;
    smtp.host = e.ServidorSmtp.trimmed();
    smtp.port = e.Porta > 0 ? e.Porta : 587;
    smtp.user = e.Usuario.trimmed();
    smtp.password = e.Senha.reveal();
    if (smtp.port == 465)
        smtp.security = net::SmtpSettings::Security::Tls;
    else if (smtp.port != 587 && smtp.user.isEmpty())
        smtp.security = net::SmtpSettings::Security::None;
    else
        smtp.security = net::SmtpSettings::Security::StartTls;
    net::sendMail(smtp, m);
}

} // namespace zelta
