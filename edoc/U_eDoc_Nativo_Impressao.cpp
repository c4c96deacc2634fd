// "Imprime" and "Preview" of the local manager's NF-e pages: the DANFE of
// each printable note is drawn by the NF-e component from the XML the note
// keeps, on the printer chosen in the window or as PDFs merged and opened;
// the notes not authorised yet go to the conference DANFE, stamped for
// conference or as cancelled.
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_Impressao.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"

#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/print/PrintServices.h"
#include "platform/print/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace zelta {

namespace {

constexpr int kChaveConferencia = 5;
const QString kNenhumSelecionado = QStringLiteral("Nenhum Documento Selecionado para ser Impresso!");

// A note is pending while it is not authorised and was emitted normally: a
// contingency note is printed before its authorisation.
bool pendente(const db::DataSet& d) {
    return d.fieldByName("SITUACAO").asString() != u"A" && formaEmissaoDocumento(d) == 1;
}

} // namespace

// --- The component's DANFE ---------------------------------------------------------------------

TF_eDoc_Nativo::TXmlDanfe TF_eDoc_Nativo::xmlDanfe(const QString& chave, const QString& xmlDado) {
    db::Query nota(DataBaseName());
    nota.open(QStringLiteral("SELECT NUMERO_DOCUMENTO, SITUACAO, ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL"
                             " WHERE CHAVE_ACESSO = :CHAVE"),
              {{QStringLiteral("CHAVE"), chave}});
    if (chave.trimmed().isEmpty() || nota.isEmpty())
        throw Exception(QStringLiteral("Nota fiscal da chave de acesso \"%1\" não encontrada.").arg(chave));
    TXmlDanfe x;
    // The mail hands the XML it attaches, so the PDF shows the same document.
    x.xml = !temXmlGuardado(xmlDado) ? nota.fieldByName("ARQUIVO_NFE").asString() : xmlDado;
    x.cancelada = nota.fieldByName("SITUACAO").asString() == u"C";
    // The DANFE is the authorised document's: without its XML there is nothing to draw it from.
    if (!temXmlGuardado(x.xml))
        throw Exception(QStringLiteral("A nota %1 não tem o XML autorizado guardado: o DANFE não pode ser gerado.")
                            .arg(nota.fieldByName("NUMERO_DOCUMENTO").asString()));
    conexaoManager.validaException(x.xml);
    return x;
}

QString TF_eDoc_Nativo::exportarDanfePdf(const QString& chave, const QString& xml) {
    const QString pasta = GetNomeDiretorioTemp();
    const QString nome = NomeArquivoValido(chave.trimmed());
    if (pasta.isEmpty() || nome.isEmpty())
        throw Exception(QStringLiteral("Nota fiscal da chave de acesso \"%1\" não encontrada.").arg(chave));
    const TXmlDanfe x = xmlDanfe(chave, xml);
    const QString arquivo = QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
    QFile::remove(arquivo);
    if (x.cancelada)
        spdNFe_->ExportarDanfeCancelada(QStringLiteral("1"), x.xml, 1, arquivo, 1, QString());
    else
        spdNFe_->ExportarDanfe(QStringLiteral("1"), x.xml, 1, arquivo, 1, QString());
    if (QFileInfo(arquivo).size() <= 0) throw Exception(QStringLiteral("O DANFE da nota não foi gerado."));
    return arquivo;
}

void TF_eDoc_Nativo::imprimirDanfe(const QString& chave) {
    const TXmlDanfe x = xmlDanfe(chave);
    spdNFe_->ImprimirDanfe(QStringLiteral("1"), x.xml, QString(), FNomeImpressora, x.cancelada);
}

// --- The buttons -------------------------------------------------------------------------------

void TF_eDoc_Nativo::imprimeFacadeNativo(db::Query& selecao) {
    if (documentoImportadoAtivo()) {
        vTipo = QStringLiteral("Imprimir");
        try {
            gerenciarDocumentoImportado();
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(ui::exceptionMessage(e), Qt::red);
        }
        return;
    }
    ImprimirNFe(selecao);
}

void TF_eDoc_Nativo::previewFacadeNativo(db::Query& selecao) {
    try {
        if (documentoImportadoAtivo()) {
            vTipo = QStringLiteral("Visualizar");
            gerenciarDocumentoImportado();
            return;
        }
        VisualizarNFe(selecao);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(ui::exceptionMessage(e), Qt::red);
    }
}

void TF_eDoc_Nativo::ImprimirNFe(db::Query& selecao) {
    LimpaClausulaIn(kChaveConferencia);
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        selecao.first();
        const bool emPDF = selecao.fieldByName("IMPRIME_DOCUMENTO_PDF").asInteger() != 0;
        QStringList arquivos, naoImpressos;
        int impressos = 0;
        for (selecao.first(); !selecao.eof(); selecao.next()) {
            const double id = selecao.fieldByName("ID_NOTA_FISCAL").asFloat();
            const QString chave = selecao.fieldByName("CHAVE_ACESSO").asString().trimmed();
            if (emPDF) {
                if (pendente(selecao))
                    InsereClausulaIn(kChaveConferencia, id);
                else
                    arquivos << exportarDanfePdf(chave);
                continue;
            }
            if (!pendente(selecao)) {
                imprimirDanfe(chave);
                ++impressos;
            } else if (canceladaComTarja(selecao)) {
                // Printed below, from the conference report under the "Cancelado" stamp.
                InsereClausulaIn(kChaveConferencia, id);
                ++impressos;
            } else {
                naoImpressos << selecao.fieldByName("NUMERO_DOCUMENTO").asString();
            }
        }
        if (!arquivos.isEmpty()) {
            // The merged file goes to the printer chosen in the window, through the print layer.
            const QString mesclado = mesclaPDFs(arquivos, QStringLiteral("Danfe"));
            print::printServices().printFile(mesclado, FNomeImpressora);
            impressos += int(arquivos.size());
        }
        mensagemImpressao(naoImpressos, impressos);
        // The conference DANFE takes its stamp from the last selected note.
        selecao.last();
        if (canceladaComTarja(selecao)) {
            Q_DanfeConferencia.close();
            Q_DanfeConferencia.open();
            if (!Q_DanfeConferencia.isEmpty()) {
                tituloConferencia(QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado"));
                const QString impressora = Relatorio.printerName;
                auto restaura = qScopeGuard([&] { Relatorio.printerName = impressora; });
                Relatorio.printerName = FNomeImpressora;
                Relatorio.print();
            }
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(ui::exceptionMessage(e), Qt::red);
    }
}

void TF_eDoc_Nativo::VisualizarNFe(db::Query& selecao) {
    LimpaClausulaIn(kChaveConferencia);
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
        return;
    }
    sDanfes.clear();
    auto libera = qScopeGuard([this] { sDanfes.clear(); });
    try {
        exibirLog(QStringLiteral("Buscando documentos eletrônicos..."));
        for (selecao.first(); !selecao.eof(); selecao.next()) {
            const double id = selecao.fieldByName("ID_NOTA_FISCAL").asFloat();
            if (pendente(selecao)) {
                InsereClausulaIn(kChaveConferencia, id);
            } else {
                exibirLog(QStringLiteral("Realizando download da NF-e ") +
                          selecao.fieldByName("NUMERO_DOCUMENTO").asString() + QStringLiteral(" ..."));
                const QString chave = selecao.fieldByName("CHAVE_ACESSO").asString().trimmed();
                // A note authorised while its XML was not stored yet gets the
                // one the component kept, so later exports and mails find it.
                if (!temXmlGuardado(selecao.fieldByName("ARQUIVO_NFE").asString()) && !chave.isEmpty()) {
                    QFile guardado(spdNFe_->ArquivoXmlDestinatario(chave));
                    if (guardado.open(QIODevice::ReadOnly))
                        gravarXmlNFeArquivo(id, chave, QString::fromUtf8(guardado.readAll()), true);
                }
                sDanfes << exportarDanfePdf(chave);
            }
            ui::Application::processMessages();
        }
        if (!sDanfes.isEmpty()) {
            exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."));
            const QString mesclado = mesclaPDFs(sDanfes, QStringLiteral("Danfe"));
            if (!AbreArquivo(mesclado))
                throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(mesclado));
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The conference DANFE of the notes not authorised still shows.
        exibirLog(ui::exceptionMessage(e), Qt::red);
    }
    visualizarDanfeConferencia(selecao);
}

} // namespace zelta
