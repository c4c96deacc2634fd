// The CT-e after its send in the local-component manager: "Exporta XML"
// writes the XML each bill keeps from its authorisation, "Reenvia Email"
// (and the send, for the bills just authorised) mails the XML and the DACTE
// to the taker's billing addresses through the company's SMTP server, and
// "Imprime" and "Preview" draw the DACTE with the CT-e component. Bills not
// yet authorised are shown in the conference reports.
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_Impressao.h"
#include "edoc/U_eDoc_Nativo.h"

#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zelta {

namespace {

const QColor kVerde = QColor(0, 128, 0);
const QColor kVermelho = QColor(Qt::red);

// The taker's billing addresses ("FA") with the company's mail server.
const char* const kEmailCTe = R"SQL(SELECT E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL, MIN(E.ID_ENTIDADE_EMAIL) ID_CLIENTE_MAIL,
       P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, P.SENHA_EMAIL
  FROM ZELTA_VEN.ENTIDADE_EMAIL E, ZELTA_NFE.PARAMETROS P
 WHERE E.ID_ENTIDADE = :ID_ENTIDADE
   AND E.TIPO_MAIL = 'FA'
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
 GROUP BY E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,
          P.SENHA_EMAIL
 ORDER BY 4)SQL";

// What a bill's export and mail need, read again from the database: the
// selection was read before the send changed the bills.
struct TCTeDocumento {
    double id = 0;
    QString situacao, chave, xml, numero;
    int empresa = 0, papel = 0;
};

TCTeDocumento leCTe(double id) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, ARQUIVO_CTE, NUMERO_DOCUMENTO, CODIGO_EMPRESA, TOMADOR_SERVICO"
                          "  FROM ZELTA_FIS.CTE WHERE ID_CTE = :ID"),
           {{QStringLiteral("ID"), id}});
    TCTeDocumento c;
    c.id = id;
    if (q.isEmpty()) return c;
    c.situacao = q.fieldByName("SITUACAO").asString();
    c.chave = q.fieldByName("CHAVE_ACESSO").asString().trimmed();
    c.xml = q.fieldByName("ARQUIVO_CTE").asString();
    c.numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
    c.empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    c.papel = int(q.fieldByName("TOMADOR_SERVICO").asInteger());
    return c;
}

QList<double> idsDaSelecao(db::Query& selecao) {
    QList<double> ids;
    if (!selecao.active()) return ids;
    for (int i = 0; i < selecao.rowCount(); ++i)
        ids << selecao.atRow(i, [&] { return selecao.fieldByName("ID_CTE").asFloat(); });
    return ids;
}

// A file name made of the key alone: it comes from the database, but a key
// that is not 44 digits names no file of ours.
QString chaveArquivo(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    if (!chave44.match(chave).hasMatch())
        throw Exception(QStringLiteral("Chave de acesso inválida para o arquivo do CTe: \"%1\".").arg(chave));
    return chave;
}

// The bill's XML as the authority returned it; raises for a bill without one.
QString xmlDoCTe(TF_eDoc& janela, const TCTeDocumento& c) {
    if (!temXmlGuardado(c.xml))
        throw Exception(QStringLiteral("O CTe ") + c.numero + QStringLiteral(" não tem o XML da autorização gravado."));
    janela.conexaoManager.validaException(c.xml);
    return c.xml;
}

} // namespace

void TF_eDoc_Nativo::exportarXMLCTeNativo(double idCte, const QString& pasta) {
    try {
        exibirLog(QStringLiteral("Recuperando XML"));
        const TCTeDocumento c = leCTe(idCte);
        const QString xml = xmlDoCTe(*this, c);
        core::writeFileWhole(QDir(pasta).filePath(chaveArquivo(c.chave) + QStringLiteral(".xml")), xml.toUtf8());
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString texto = QStringLiteral("Problemas ao exportar XML!\r") + ui::exceptionMessage(e);
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        habilitarBotoes(true);
        throw Exception(texto);
    }
}

void TF_eDoc_Nativo::gerenciaReenvioEmailsCteNativo(db::Query& selecao, bool aposAutorizacao) {
    for (double id : idsDaSelecao(selecao)) {
        const TCTeDocumento c = leCTe(id);
        if (aposAutorizacao && c.situacao != u"A") continue;
        const auto [entidade, nome] = tomadorCTe(c.papel, id);
        enviarEmailCTeNativo(c.id, entidade, nome, !aposAutorizacao);
    }
}

void TF_eDoc_Nativo::enviarEmailCTeNativo(double idCte, double idEntidade, const QString& nome, bool mostrarLog) {
    const auto log = [&](const QString& texto, const QColor& cor = Qt::black) {
        if (mostrarLog) exibirLog(texto, cor);
    };
    const TCTeDocumento c = leCTe(idCte);
    QString arquivoXml, arquivoPdf;
    try {
        const QString xml = xmlDoCTe(*this, c);
        log(QStringLiteral("Configurando envio de email..."));
        log(QStringLiteral("Carregando parâmetros..."));
        db::Query Q_email(DataBaseName(), QStringLiteral("Q_email"));
        Q_email.open(QString::fromUtf8(kEmailCTe),
                     {{QStringLiteral("ID_ENTIDADE"), idEntidade}, {QStringLiteral("CODIGO_EMPRESA"), c.empresa}});
        if (Q_email.isEmpty()) {
            log(QStringLiteral("Não existe email cadastrado para destinatário: ") + nome + QStringLiteral(", cte :") + c.numero,
                kVermelho);
            return;
        }
        // The files are made once, for all the addresses.
        const QString base = QDir(GetNomeDiretorioTemp().isEmpty() ? QDir::tempPath() : GetNomeDiretorioTemp())
                                 .filePath(chaveArquivo(c.chave));
        arquivoXml = base + QStringLiteral(".xml");
        arquivoPdf = base + QStringLiteral(".pdf");
        core::writeFileWhole(arquivoXml, xml.toUtf8());
        spdCTe().ExportarDACTEParaPDF(xml, arquivoPdf);
        for (Q_email.first(); !Q_email.eof(); Q_email.next()) {
            log(QStringLiteral("Enviando email..."));
            TEmailSettings& e = spdCTe().EmailSettings;
            ConfiguraEmailComponente(e, Q_email, QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: ") + c.numero,
                                     QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"));
            // The password stays in the component only while it mails.
            struct Limpa {
                TEmailSettings& e;
                ~Limpa() { e.Senha.limpa(); }
            } limpa{e};
            spdCTe().EnviarConhecimentoTomadorAnexos(arquivoXml, arquivoPdf);
            if (mostrarLog) log(QStringLiteral("Recuperando retorno..."));
            else exibirLog(QString());
            log(QStringLiteral("Email enviado com sucesso! CTe: ") + c.numero + QStringLiteral(" ! Destinatário :") + nome,
                kVerde);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // One bill's failed mail leaves the others to go.
        habilitarBotoes(true);
        log(ui::exceptionMessage(e), kVermelho);
    }
    if (!arquivoXml.isEmpty()) QFile::remove(arquivoXml);
    if (!arquivoPdf.isEmpty()) QFile::remove(arquivoPdf);
}

void InstalaDocumentosCTeNativo(TF_eDoc_Nativo& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::ExportaXML, [](TF_eDoc& j, db::Query& selecao) {
        auto& nativo = static_cast<TF_eDoc_Nativo&>(j);
        exportarXMLSelecaoCTe(j, selecao, [&nativo](double id, const QString&, const QString& pasta) {
            nativo.exportarXMLCTeNativo(id, pasta);
        });
    });
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::ReenviaEmail, [](TF_eDoc& j, db::Query& selecao) {
        TCTeEdoc cte(j);
        if (!cte.verificaSelecaoReenviarEmailCTe(selecao)) return;
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email da CTe?"), ui::mtConfirmation, ui::mbYesNo) !=
            ui::mrYes)
            return;
        j.RichProgresso->clear();
        static_cast<TF_eDoc_Nativo&>(j).gerenciaReenvioEmailsCteNativo(selecao, false);
        j.habilitarBotoes(true);
    });
    // The DACTE of the stored XML, drawn here: on the chosen printer, or into the preview's PDF.
    // The XML is read again, as the export's: a bill without one is named, not drawn.
    const auto comComponente = [](TF_eDoc& j, TImpressaoEdoc& impressao) {
        auto& nativo = static_cast<TF_eDoc_Nativo&>(j);
        const auto xml = [&nativo](db::Query& linha) {
            return xmlDoCTe(nativo, leCTe(linha.fieldByName("ID_CTE").asFloat()));
        };
        impressao.exportaDACTE = [&nativo, xml](db::Query& linha, const QString& arquivo) {
            nativo.spdCTe().ExportarDACTEParaPDF(xml(linha), arquivo);
        };
        impressao.imprimeDACTE = [&nativo, xml](db::Query& linha) {
            nativo.spdCTe().ImprimirDACTE(xml(linha), nativo.FNomeImpressora);
        };
    };
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Imprime, [comComponente](TF_eDoc& j, db::Query& selecao) {
        TImpressaoEdoc impressao(j);
        comComponente(j, impressao);
        impressao.imprimeFacade(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Preview, [comComponente](TF_eDoc& j, db::Query& selecao) {
        TImpressaoEdoc impressao(j);
        comComponente(j, impressao);
        impressao.previewFacade(selecao);
    });
}

} // namespace zelta
