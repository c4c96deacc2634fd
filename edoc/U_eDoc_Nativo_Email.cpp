// The NF-e mail of the local manager: the NF-e component mails each note's
// XML and DANFE PDF to the recipient's billing addresses through the
// company's SMTP server, right after authorisation (silently) and on "Reenvia
// Email" (with the log).
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_ExportacaoNFe.h"

#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/print/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace zelta {

namespace {

const QColor kVerdeEmail(0, 128, 0);

// The recipient's billing addresses ("FA") with the company's mail server.
const char* const kEmail = R"SQL(SELECT E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL,
       P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, P.SENHA_EMAIL
  FROM ZELTA_VEN.ENTIDADE_EMAIL E, ZELTA_NFE.PARAMETROS P
 WHERE E.ID_ENTIDADE = :ID_ENTIDADE
   AND E.TIPO_MAIL = 'FA'
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
 GROUP BY E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,
          P.SENHA_EMAIL
 ORDER BY E.EMAIL)SQL";

// What a note's mail needs, read again from the database: the selection was
// read before the send changed the notes.
struct TNotaEmail {
    QString situacao, chave, xml, numero, nomeDest;
    int codigoEmpresa = 0;
    QVariant idEntidadeDest;
};

TNotaEmail leNota(double id) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, ARQUIVO_NFE, NUMERO_DOCUMENTO, DEST_NOME, CODIGO_EMPRESA, "
                          "ID_ENTIDADE_DEST FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
           {{QStringLiteral("ID"), id}});
    TNotaEmail n;
    if (q.isEmpty()) return n;
    n.situacao = q.fieldByName("SITUACAO").asString();
    n.chave = q.fieldByName("CHAVE_ACESSO").asString();
    n.xml = q.fieldByName("ARQUIVO_NFE").asString();
    n.numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
    n.nomeDest = q.fieldByName("DEST_NOME").asString();
    n.codigoEmpresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    n.idEntidadeDest = q.fieldByName("ID_ENTIDADE_DEST").value();
    return n;
}

} // namespace

void ConfiguraEmailComponente(TEmailSettings& e, db::Query& Q_email, const QString& assunto, const QString& mensagem) {
    e.ServidorSmtp = Q_email.fieldByName("SERVIDOR_SMTP").asString();
    e.Porta = int(Q_email.fieldByName("PORTA_SMTP").asInteger());
    e.Remetente = Q_email.fieldByName("EMAIL_REMETENTE").asString();
    e.Usuario = Q_email.fieldByName("USUARIO_AUT_SMTP").asString();
    e.Senha = Q_email.fieldByName("SENHA_EMAIL").asString();
    e.Destinatario = Q_email.fieldByName("EMAIL").asString();
    e.Cc.clear();
    e.Cco.clear();
    e.Assunto = assunto;
    e.Mensagem = mensagem;
}

void TF_eDoc_Nativo::gerenciaReenvioemailsNativo(db::Query& selecao, bool aposAutorizacao) {
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        const double id = selecao.atRow(linha, [&] { return selecao.fieldByName("ID_NOTA_FISCAL").asFloat(); });
        const TNotaEmail n = leNota(id);
        // Right after the send only the notes the authority authorised are mailed.
        if (aposAutorizacao && n.situacao != u"A") continue;
        EnviarEmailNFe(n.chave, !aposAutorizacao, n.xml, n.codigoEmpresa, n.nomeDest, n.numero, n.idEntidadeDest);
    }
}

void TF_eDoc_Nativo::EnviarEmailNFe(const QString& chave, bool mostrarLog, const QString& xml, int codigoEmpresa,
                                    const QString& nomeDest, const QString& numero, const QVariant& idEntidadeDest) {
    const auto log = [&](const QString& texto, const QColor& cor = Qt::black) {
        if (mostrarLog) exibirLog(texto, cor);
    };
    QString arquivoXml, arquivoPdf;
    // The XML is the fiscal document the recipient is owed: with none kept there is
    // nothing to mail, and the clerk is told so even right after the send.
    if (!temXmlGuardado(xml)) {
        exibirLog(QStringLiteral("A nota %1 não tem o XML autorizado guardado: o e-mail não foi enviado.").arg(numero),
                  Qt::red);
        return;
    }
    try {
        conexaoManager.validaException(xml);
        arquivoXml = QDir(QDir::tempPath()).filePath(chave + QStringLiteral(".xml"));
        core::writeFileWhole(arquivoXml, xml.toUtf8());
        // The DANFE is made once, for the first address: without one there is nothing to attach it to.
        bool danfeFeito = false;
        const auto geraDanfe = [&] {
            if (danfeFeito) return;
            danfeFeito = true;
            try {
                if (arquivoDanfePdf) arquivoPdf = arquivoDanfePdf(chave, xml);
            } catch (const Abort&) {
                throw;
            } catch (const std::exception& e) {
                // The recipient still gets the XML, which is the fiscal document;
                // the clerk is told, even right after the send, that the PDF is missing.
                arquivoPdf.clear();
                exibirLog(QStringLiteral("Não foi possível gerar o PDF do DANFE da nota %1: %2").arg(numero, ui::exceptionMessage(e)),
                          Qt::red);
            }
        };

        log(QStringLiteral("Configurando envio de email..."));
        log(QStringLiteral("Carregando parâmetros..."));
        db::Query Q_email(DataBaseName(), QStringLiteral("Q_email"));
        Q_email.open(QString::fromUtf8(kEmail),
                     {{QStringLiteral("ID_ENTIDADE"), idEntidadeDest}, {QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
        if (Q_email.isEmpty()) {
            log(QStringLiteral("Não  existe email cadastrado para destinatário: ") + nomeDest + QStringLiteral(", nota :") + numero,
                Qt::red);
            QFile::remove(arquivoXml);
            return;
        }
        for (Q_email.first(); !Q_email.eof(); Q_email.next()) {
            log(QStringLiteral("Enviando email..."));
            geraDanfe();
            TEmailSettings& e = spdNFe_->EmailSettings;
            ConfiguraEmailComponente(e, Q_email, QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero,
                                     QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"));
            // The password stays in the component only while it mails.
            struct Limpa {
                TEmailSettings& e;
                ~Limpa() { e.Senha.limpa(); }
            } limpa{e};
            spdNFe_->EnviarNotaDestinatarioAnexos(arquivoPdf, arquivoXml);
            log(QStringLiteral("Recuperando retorno..."));
            log(QStringLiteral("! Nota: ") + numero + QStringLiteral(" ! Destinatário :") + nomeDest, kVerdeEmail);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // One note's failed mail leaves the others to go.
        habilitarBotoes(true, true);
        log(ui::exceptionMessage(e), Qt::red);
    }
    if (!arquivoXml.isEmpty()) QFile::remove(arquivoXml);
    if (!arquivoPdf.isEmpty()) QFile::remove(arquivoPdf);
}

void TF_eDoc_Nativo::reenviarEmailNativo(db::Query& selecao) {
    verificaSelecaoReenviarEmail(selecao);
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mtConfirmation,
                                ui::mbYesNo) == ui::mrYes) {
        RichProgresso->clear();
        habilitarBotoes(false);
        gerenciaReenvioemailsNativo(selecao, false);
    }
    // Without the bank-slip feature installed there is nothing to send: no question either.
    const auto& boletos = passosEnvioNFe.gerarEnviarBoletos;
    const db::Field* enviaBoleto =
        Q_Parametros.active() && !Q_Parametros.isEmpty() ? Q_Parametros.findField(QStringLiteral("ENVIAR_EMAIL_BOLETO")) : nullptr;
    if (boletos && enviaBoleto && enviaBoleto->asInteger() == 1 &&
        ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"),
                                ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        RichProgresso->clear();
        habilitarBotoes(false);
        boletos(*this, selecao, 1);
    }
    habilitarBotoes(true);
}

void TF_eDoc_Nativo::gerenciaExportacao(db::Query& selecao, const QString& pasta) {
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        const double id = selecao.atRow(linha, [&] { return selecao.fieldByName("ID_NOTA_FISCAL").asFloat(); });
        db::Query nota(DataBaseName());
        nota.open(
            QStringLiteral("SELECT CHAVE_ACESSO, ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
            {{QStringLiteral("ID"), id}});
        exportarXMLArmazenadoNFe(*this, nota.fieldByName("CHAVE_ACESSO").asString().trimmed(), pasta,
                                 nota.isEmpty() ? QString() : nota.fieldByName("ARQUIVO_NFE").asString());
    }
}

} // namespace zelta
