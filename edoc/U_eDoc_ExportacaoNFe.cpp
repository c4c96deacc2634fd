#include "edoc/U_eDoc_ExportacaoNFe.h"
#include "edoc/U_eDoc_Controles.h"

#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <functional>

namespace zelta {
namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);

// The numbers of the selected notes that are neither authorised nor
// cancelled, joined with ","; `quantas` counts the selection.
QString notasNaoPermitidas(db::Query& selecao, int& quantas) {
    quantas = 0;
    QStringList numeros;
    if (!selecao.active()) return QString();
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        selecao.atRow(linha, [&] {
            ++quantas;
            const QString situacao = selecao.fieldByName("SITUACAO").asString();
            if (!situacao.startsWith(u'A') && !situacao.startsWith(u'C'))
                numeros << selecao.fieldByName("NUMERO_DOCUMENTO").asString();
        });
    }
    return numeros.join(u',');
}

void recusa(const QString& mensagem) {
    ui::Dialogs::messageDlg(mensagem, ui::mtWarning, ui::mbOK);
    throw Abort();
}

// The file of a note's XML inside the chosen folder. The key names the file,
// so anything but the 44 digits of an access key could reach outside it.
QString arquivoXML(const QString& chave, const QString& pasta) {
    static const QRegularExpression chaveValida(QStringLiteral("^[0-9]{44}$"));
    if (!chaveValida.match(chave).hasMatch())
        throw Exception(QStringLiteral("Chave de acesso inválida: \"%1\". A chave deve ter 44 dígitos.").arg(chave));
    const QFileInfo destino(pasta);
    if (pasta.trimmed().isEmpty() || !destino.isDir())
        throw Exception(QStringLiteral("A pasta \"%1\" não existe.").arg(pasta));
    const QString arquivo = pasta + u'/' + chave + QStringLiteral(".xml");
    // A link left in the folder under the note's name would take the XML elsewhere.
    if (QFileInfo(arquivo).isSymLink())
        throw Exception(QStringLiteral("O arquivo \"%1\" é um atalho para outro local e não será gravado.").arg(arquivo));
    return arquivo;
}

void gravaLinhas(const QString& arquivo, const QString& conteudo) {
    QString textoArquivo;
    for (const QString& linha : TConexaoManagerEdoc::linhas(conteudo)) textoArquivo += linha + u'\n';
    core::writeFileWhole(arquivo, textoArquivo.toUtf8());
}

} // namespace

// --- One note ------------------------------------------------------------------------------

void enviarEmailNFe(TF_eDoc& janela, const QString& chave, const QString& nomeDestinatario, const QString& numero,
                    const QVariant& idEntidadeDestinatario) {
    try {
        const QString assunto = QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero;
        const QString mensagem = QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica");
        janela.exibirLog(QStringLiteral("Configurando envio de email..."));
        janela.exibirLog(QStringLiteral("Carregando parâmetros..."));

        db::Query emails(DataBaseName());
        emails.sql().setLines({
            QStringLiteral("SELECT EE.EMAIL"),
            QStringLiteral("  FROM ZELTA_VEN.ENTIDADE_EMAIL EE"),
            QStringLiteral(" WHERE EE.ID_ENTIDADE = :ID_ENTIDADE"),
            QStringLiteral("   AND EE.TIPO_MAIL = 'FA'"),
            QStringLiteral(" GROUP BY EE.EMAIL"),
            QStringLiteral(" ORDER BY EE.EMAIL"),
        });
        emails.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidadeDestinatario);
        emails.open();
        if (emails.isEmpty()) {
            janela.exibirLog(QStringLiteral("Não  existe email cadastrado para destinatário: ") + nomeDestinatario +
                                 QStringLiteral(", nota :") + numero,
                             kVermelho);
            return;
        }
        const QString caminho = TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("email"));
        for (emails.first(); !emails.eof(); emails.next()) {
            const net::FormFields campos{
                {QStringLiteral("EmailDestinatario"), emails.fieldByName("EMAIL").asString()},
                {QStringLiteral("ChaveNota"), chave},
                {QStringLiteral("EmailCCo"), QString()},
                {QStringLiteral("EmailCC"), QString()},
                {QStringLiteral("Assunto"), assunto},
                {QStringLiteral("Texto"), mensagem},
                {QStringLiteral("AnexaPDF"), QStringLiteral("1")},
            };
            janela.exibirLog(QStringLiteral("Enviando email..."));
            const QString resposta = janela.conexaoManager.post(caminho, campos);
            janela.exibirLog(QStringLiteral("Recuperando retorno..."));
            janela.conexaoManager.validaException(resposta);
            janela.exibirLog(QString(resposta).remove(QStringLiteral("OK,")) + QStringLiteral("! Nota: ") + numero +
                                 QStringLiteral(" ! Destinatário :") + nomeDestinatario,
                             kVerde);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela.habilitarBotoes(true, true);
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

namespace {

// Saves the XML `obtem` gives as pasta + "/" + chave + ".xml", after the
// service-error check; failures as the export reports them.
void exportaXML(TF_eDoc& janela, const QString& chave, const QString& pasta, const std::function<QString()>& obtem,
                const QString& semXML) {
    try {
        const QString arquivo = arquivoXML(chave, pasta);
        janela.exibirLog(QStringLiteral("Recuperando XML"));
        const QString xml = obtem();
        janela.conexaoManager.validaException(xml);
        // An empty file would pass for the note's XML.
        if (!temXmlGuardado(xml)) throw Exception(semXML.arg(chave));
        gravaLinhas(arquivo, xml);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = QStringLiteral("Problemas ao exportar XML!\r") + ui::exceptionMessage(e);
        ui::Dialogs::messageDlg(mensagem, ui::mtError, ui::mbOK);
        janela.habilitarBotoes(true, true);
        throw Exception(mensagem);
    }
}

} // namespace

void exportarXMLNFe(TF_eDoc& janela, const QString& chave, const QString& pasta, double /*idNota*/) {
    exportaXML(
        janela, chave, pasta,
        [&] {
            return janela.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("xml")),
                                             {{QStringLiteral("ChaveNota"), chave}});
        },
        QStringLiteral("O Manager eDoc não retornou o XML da nota de chave %1."));
}

void exportarXMLArmazenadoNFe(TF_eDoc& janela, const QString& chave, const QString& pasta, const QString& xml) {
    exportaXML(
        janela, chave, pasta, [&] { return xml; }, QStringLiteral("A nota de chave %1 não tem XML gravado."));
}

// --- The selection ---------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoExportaXml(db::Query& selecao) {
    int quantas = 0;
    const QString numeros = notasNaoPermitidas(selecao, quantas);
    if (!numeros.isEmpty())
        recusa(QStringLiteral("A(s) nota(s) ") + numeros +
               QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                              "fiscais Autorizadas ou Canceladas! "));
    if (quantas == 0) recusa(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
}

void TF_eDoc::verificaSelecaoReenviarEmail(db::Query& selecao) {
    int quantas = 0;
    const QString numeros = notasNaoPermitidas(selecao, quantas);
    if (!numeros.isEmpty())
        recusa(QStringLiteral("Para a(s) nota(s) ") + numeros +
               QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                              "notas fiscais Autorizadas ou Canceladas! "));
    if (quantas == 0) recusa(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
}

void TF_eDoc::gerenciaExportacao(db::Query& selecao, const QString& pasta) {
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        const auto [id, chave] = selecao.atRow(linha, [&] {
            return std::pair{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                             selecao.fieldByName("CHAVE_ACESSO").asString()};
        });
        exportarXMLNFe(*this, chave, pasta, id);
    }
}

void TF_eDoc::gerenciaReenvioemails(db::Query& selecao) {
    for (int linha = 0; linha < selecao.rowCount(); ++linha) {
        selecao.atRow(linha, [&] {
            enviarEmailNFe(*this, selecao.fieldByName("CHAVE_ACESSO").asString(),
                           selecao.fieldByName("DEST_NOME").asString(),
                           selecao.fieldByName("NUMERO_DOCUMENTO").asString(),
                           selecao.fieldByName("ID_ENTIDADE_DEST").value());
        });
    }
}

// --- Facades -------------------------------------------------------------------------------------

void exportarXmlFacade(TF_eDoc& janela, db::Query& selecao) {
    // An imported incoming document has no selection: its stored XML is saved.
    if (janela.documentoImportadoAtivo()) {
        janela.vTipo = QStringLiteral("Exportar");
        janela.gerenciarDocumentoImportado();
        return;
    }
    janela.verificaSelecaoExportaXml(selecao);
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    try {
        janela.habilitarBotoes(false);
        QString pasta;
        if (ui::Dialogs::selectDirectory(QStringLiteral("Selecione a pasta"), pasta)) {
            janela.RichProgresso->clear();
            janela.gerenciaExportacao(selecao, pasta);
            janela.exibirLog(QString(), kVerde);
            janela.exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, kVerde);
        }
        janela.habilitarBotoes(true);
    } catch (const std::exception& e) {
        janela.habilitarBotoes(true);
        janela.exibirLog(QStringLiteral(" "), kVermelho);
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

void reenviarEmailFacade(TF_eDoc& janela, db::Query& selecao) {
    janela.verificaSelecaoReenviarEmail(selecao);
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mtConfirmation,
                                ui::mbYesNo) == ui::mrYes) {
        janela.RichProgresso->clear();
        janela.habilitarBotoes(false);
        janela.gerenciaReenvioemails(selecao);
    }
    // Without the bank-slip feature installed there is nothing to send: no question either.
    const auto& boletos = janela.passosEnvioNFe.gerarEnviarBoletos;
    const db::Query& parametros = janela.Q_Parametros;
    const db::Field* enviaBoleto =
        parametros.active() && !parametros.isEmpty() ? parametros.findField(QStringLiteral("ENVIAR_EMAIL_BOLETO")) : nullptr;
    if (boletos && enviaBoleto && enviaBoleto->asInteger() == 1 &&
        ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"),
                                ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        janela.RichProgresso->clear();
        janela.habilitarBotoes(false);
        boletos(janela, selecao, 1);
    }
    janela.habilitarBotoes(true);
}

void InstalaExportacaoNFe(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::ExportaXML, exportarXmlFacade);
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::ReenviaEmail, reenviarEmailFacade);
}

} // namespace zelta
