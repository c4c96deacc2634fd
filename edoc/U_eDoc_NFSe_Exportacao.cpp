#include "edoc/U_eDoc_NFSe_Exportacao.h"
#include "edoc/U_eDoc_Controles.h"

#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace zelta {

namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);

QString parametro(const TF_eDoc& janela, const char* campo) {
    const db::Query& p = janela.Q_Parametros;
    const db::Field* f = p.active() && !p.isEmpty() ? p.findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// The file of a note's XML inside the chosen folder; only the digits of the
// note's number name it, so nothing can reach outside the folder.
QString arquivoXML(const QString& pasta, const QString& numero) {
    static const QRegularExpression numeroValido(QStringLiteral("^[0-9]{1,15}$"));
    if (!numeroValido.match(numero).hasMatch())
        throw Exception(QStringLiteral("Número de NFSe inválido: \"%1\".").arg(numero));
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir())
        throw Exception(QStringLiteral("A pasta \"%1\" não existe.").arg(pasta));
    const QString arquivo = pasta + u'/' + numero + QStringLiteral(".xml");
    if (QFileInfo(arquivo).isSymLink())
        throw Exception(QStringLiteral("O arquivo \"%1\" é um atalho para outro local e não será gravado.").arg(arquivo));
    return arquivo;
}

// The search the manager takes: one name=value line per field, in base 64.
QByteArray pedidoExportacao(const TF_eDoc& janela, const QString& numero, const QDate& emissao) {
    const QString dia = emissao.toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList campos{
        QStringLiteral("DtInicial=") + dia,   QStringLiteral("DtFinal=") + dia,
        QStringLiteral("NInicial=") + numero, QStringLiteral("NFinal=") + numero,
        QStringLiteral("Tipo=EMISSAO"),       QStringLiteral("NomeCidade=") + parametro(janela, "CIDADE"),
        QStringLiteral("URL=1"),              QStringLiteral("CNPJ=") + parametro(janela, "CNPJ"),
    };
    return campos.join(QStringLiteral("\r\n")).toUtf8().toBase64();
}

// The file the manager's answer points at. Only http(s) addresses are
// fetched; the manager's cookie goes only to the manager itself.
QByteArray baixaArquivo(TF_eDoc& janela, const QString& endereco) {
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        throw Exception(QStringLiteral("O Manager eDoc não retornou o endereço do XML: \"%1\".").arg(endereco.left(200)));
    const QString servidor = janela.conexaoManager.ServerURL();
    net::HttpResponse resposta;
    if (!servidor.isEmpty() && endereco.startsWith(servidor + u'/')) {
        resposta = janela.conexaoManager.http().get(endereco);
    } else {
        net::HttpClient cliente;
        resposta = cliente.get(endereco);
    }
    if (!resposta.isSuccess())
        throw Exception(QStringLiteral("Não foi possível baixar o XML da NFSe (HTTP %1).").arg(resposta.status));
    if (resposta.body.trimmed().isEmpty()) throw Exception(QStringLiteral("O XML da NFSe veio vazio."));
    return resposta.body;
}

} // namespace

void exportarXMLNFSe(TF_eDoc& janela, const QString& pasta, double idNota) {
    try {
        db::Query nota(DataBaseName());
        nota.open(QStringLiteral("SELECT NUMERO_DOCUMENTO, DATA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                  {{QStringLiteral("ID"), idNota}});
        if (nota.isEmpty()) throw Exception(QStringLiteral("NFSe %1 não encontrada.").arg(idNota, 0, 'f', 0));
        const QString numero = nota.fieldByName("NUMERO_DOCUMENTO").asString().trimmed();
        const QString arquivo = arquivoXML(pasta, numero);
        janela.exibirLog(QStringLiteral("Recuperando XML"));
        const QString resposta = janela.conexaoManager.postConteudo(
            TConexaoManagerEdoc::caminho(QStringLiteral("nfse"), QStringLiteral("exportaxml")),
            pedidoExportacao(janela, numero, nota.fieldByName("DATA_EMISSAO").asDateTime().date()));
        janela.conexaoManager.validaException(resposta);
        const QStringList linhas = TConexaoManagerEdoc::linhas(resposta.trimmed());
        const QByteArray xml = baixaArquivo(janela, linhas.isEmpty() ? QString() : linhas.first().trimmed());
        core::writeFileWhole(arquivo, xml);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = QStringLiteral("Problemas ao exportar XML!\r") + ui::exceptionMessage(e);
        ui::Dialogs::messageDlg(mensagem, ui::mtError, ui::mbOK);
        janela.habilitarBotoes(true, true);
        throw Exception(mensagem);
    }
}

void exportarXmlNFSeFacade(TF_eDoc& janela, db::Query& selecao) {
    janela.verificaSelecaoExportaXml(selecao);
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    try {
        janela.habilitarBotoes(false);
        QString pasta;
        if (ui::Dialogs::selectDirectory(QStringLiteral("Selecione a pasta"), pasta)) {
            janela.RichProgresso->clear();
            for (int linha = 0; linha < selecao.rowCount(); ++linha) {
                const double id = selecao.atRow(linha, [&] {
                    return selecao.fieldByName("ID_NOTA_FISCAL").asFloat();
                });
                exportarXMLNFSe(janela, pasta, id);
            }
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

} // namespace zelta
