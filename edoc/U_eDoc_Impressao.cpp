/*
 * Prints and previews the documents picked in the electronic document window. InstalaImpressao
 * binds the window's buttons to a TImpressaoEdoc created for that one action, and its facades take
 * either the imported-document road or the one of the active page. The roads walk the selection,
 * ask the manager over HTTP to print a row or to give the address of its PDF, then merge the
 * downloaded files and open or print the result. Notes and previewed CT-e that cannot be had from
 * the manager are written under a key of ZELTA.CLAUSULA_IN, which has to be cleared before the
 * walk and filled before the conference report is shown.
 */
#include "edoc/U_eDoc_Impressao.h"
#include "edoc/U_eDoc_ConferenciaDocumentos.h"
#include "edoc/U_eDoc_Controles.h"

#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"

#include <QDateTime>
#include <QScopeGuard>

namespace zelta {

namespace {

// Only a window whose vIdentificador equals this text can take the imported-document road, see
// documentoImportadoAtivo.
const QString kIdentificadorNotaEntrada = QStringLiteral("Ex_F_Nota_Entrada_Novo");
const QString kImpressoraPadrao = QStringLiteral("Impressora Padrão eDoc");
const QString kNenhumSelecionado = QStringLiteral("Nenhum Documento Selecionado para ser Impresso!");
const QString kDownloadRealizado = QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...");

// Keys of ZELTA.CLAUSULA_IN: documents for the conference report, manual CT-e.
constexpr int kChaveConferencia = 5;
constexpr int kChaveCTeManual = 25;

int formaEmissao(const db::DataSet& d) { return formaEmissaoDocumento(d); }

// The manager prints a note once authorised, or at once when it was emitted in contingency.
bool notaImprimivel(const db::DataSet& d) {
    // The situation counts only for form 1: a note in "P" with form 1 is held back, while the same
    // note with form 5 goes to the manager.
    return d.fieldByName("SITUACAO").asString() == u"A" || formaEmissao(d) != 1;
}

// Merges the PDFs and opens the result with the desktop's viewer.
void abreMesclados(const QStringList& arquivos, const QString& prefixo) {
    // A refused open becomes an exception, so that callers with a handler show it in the log like
    // a failed download.
    const QString mesclado = mesclaPDFs(arquivos, prefixo);
    if (!AbreArquivo(mesclado)) throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(mesclado));
}

// temporary folder + name + ".pdf"; the name (a key or a number read from
// the database) can never leave the folder.
QString arquivoPDF(const TF_eDoc& janela, const QString& nome) {
    // Folder and name are joined without a separator, so the folder has to come with its trailing
    // one.
    const QString pasta = janela.GetNomeDiretorioTemp();
    if (pasta.isEmpty()) throw Exception(QStringLiteral("Não foi possível acessar a pasta temporária do usuário."));
    // Emptiness is tested after the cleaning because the cleaned name is what gets used; an empty
    // one would give every such document the same file, ".pdf".
    const QString limpo = NomeArquivoValido(nome.trimmed());
    if (limpo.isEmpty()) throw Exception(QStringLiteral("Documento sem chave de acesso ou número para o arquivo PDF."));
    return pasta + limpo + QStringLiteral(".pdf");
}

// Fetches the file the manager's reply points to. The address comes from the
// manager, so the download goes without the installation's cookie.
void baixaArquivo(const QString& endereco, const QString& arquivo) {
    // The whole reply is taken as the address, so blanks or a line end around it have to go before
    // the download.
    const QString url = endereco.trimmed();
    if (url.isEmpty()) throw Exception(QStringLiteral("O Gerenciador e-Doc não informou o endereço do documento."));
    net::HttpClient().download(url, arquivo);
}

// Asks the manager for a document's PDF and downloads it into `arquivo`.
void baixaPDF(const TF_eDoc& janela, const QString& tipo, const net::FormFields& parametros, const QString& arquivo) {
    const QString resposta = janela.conexaoManager.get(TConexaoManagerEdoc::caminho(tipo, QStringLiteral("imprime")), parametros);
    // Has to stand between request and download: the reply is either an address or an error text,
    // and without this check the error text would be used as an address.
    janela.conexaoManager.validaException(resposta);
    baixaArquivo(resposta, arquivo);
}

// Has the manager print a document on its side; its error stops the caller.
void imprimeNoManager(const TF_eDoc& janela, const QString& tipo, const net::FormFields& parametros) {
    const QString resposta = janela.conexaoManager.get(TConexaoManagerEdoc::caminho(tipo, QStringLiteral("imprime")), parametros);
    janela.conexaoManager.validaException(resposta);
}

// Only the printer half of a request; the caller puts the fields that identify the document in
// front. An empty `impressora` is valid and leaves the choice to the manager's default printer.
net::FormFields parametrosImpressora(const QString& impressora) {
    return {{QStringLiteral("Impressora"), impressora},
            {QStringLiteral("ModoImpressao"), QStringLiteral("Impressora")},
            {QStringLiteral("quantidade"), QStringLiteral("1")},
            {QStringLiteral("Url"), QStringLiteral("0")}};
}

// The CT-e print request never names a printer: the manager's own is used.
net::FormFields parametrosImpressaoCTe(const QString& chave) {
    return {{QStringLiteral("ChaveNota"), chave},
            {QStringLiteral("Url"), QStringLiteral("2")},
            {QStringLiteral("Impressora"), QString()},
            {QStringLiteral("ModoImpressao"), QStringLiteral("impressora")},
            {QStringLiteral("quantidade"), QStringLiteral("1")}};
}

// For requests whose reply is an address to download from, as baixaArquivo expects; the printing
// requests use other values for the same fields.
net::FormFields parametrosPDFNFe(const QString& chave) {
    return {{QStringLiteral("ChaveNota"), chave},
            {QStringLiteral("url"), QStringLiteral("1")},
            {QStringLiteral("ModoImpressao"), QStringLiteral("PDF")}};
}

net::FormFields parametrosPDFCTe(const QString& chave) {
    return {{QStringLiteral("ChaveNota"), chave}, {QStringLiteral("url"), QStringLiteral("1")}};
}

// The RPS of an NFS-e as the manager finds it: the company's city, number, series and key.
net::FormFields parametrosNFSe(const QString& cidade, const db::DataSet& nota) {
    // Names the document but not what to do with it: callers append "url" = "1" to get a PDF
    // address, or parametrosImpressora to print. `cidade` is empty when the company parameters are
    // not open.
    return {{QStringLiteral("NomeCidade"), cidade},
            {QStringLiteral("NumRPS"), nota.fieldByName("NUMERO_DOCUMENTO").asString()},
            {QStringLiteral("SerieRPS"), nota.fieldByName("SERIE").asString()},
            {QStringLiteral("ChaveNota"), nota.fieldByName("CHAVE_ACESSO").asString()}};
}

// An optional step installed from elsewhere; it is called once before a run's first document, and
// skipped when nothing is installed.
void passoUnidadeTributada(TF_eDoc& janela) {
    if (janela.passosEnvioNFe.configurarImpressaoUnidadeTributada)
        janela.passosEnvioNFe.configurarImpressaoUnidadeTributada(janela);
}

} // namespace

// --- Shared by the print runs of both managers ------------------------------------------

// An emission form that was never recorded is taken as normal: such a
// document is only printable once authorised.
int formaEmissaoDocumento(const db::DataSet& d) {
    // findField is used so that a selection without this column is accepted as well as one with a
    // null in it. Both give 1, so a note in "P" is then not printable; a recorded 5 is returned as
    // 5.
    const db::Field* f = d.findField(QStringLiteral("FORMA_EMISSAO"));
    return !f || f->isNull() ? 1 : int(f->asInteger());
}

bool canceladaComTarja(const db::DataSet& d) {
    return d.fieldByName("SITUACAO").asString() == u"C" && d.fieldByName("NFE_TARJA_CANCELADA").asInteger() == 1;
}

// The time stamp keeps successive merges apart: prefix "Danfe" on 5 March 2024 at 14:07:09 gives
// Danfe05032024140709.pdf.
QString mesclaPDFs(const QStringList& arquivos, const QString& prefixo) {
    return MesclaPDF(arquivos, prefixo + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) +
                                   QStringLiteral(".pdf"));
}

// Refusals decide the kind of message. With 12 and 15 refused and 3 printed, one warning lists
// "12, 15" and adds that the others were printed; with no refusal and 3 printed only the
// information box appears; with neither, nothing is shown.
void mensagemImpressao(const QStringList& naoImpressos, int impressos) {
    if (!naoImpressos.isEmpty()) {
        QString texto =
            QStringLiteral("Os Documentos ") + naoImpressos.join(QStringLiteral(", ")) +
            QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
        if (impressos > 0) texto += QStringLiteral("\rOS outros Documentos Selecionados foram impressos!");
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    } else if (impressos > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation,
                                ui::mbOK);
    }
}

// --- Window operations -------------------------------------------------------------------

void TF_eDoc::verificaSelecaoAutorizada(db::DataSet& selecao) {
    // Returns normally only when every row may be printed; otherwise it shows its message and
    // raises Abort, which the handlers here pass on without logging. The walk leaves the cursor at
    // the end, so a caller has to reposition before reading a field.
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mtWarning, ui::mbOK);
        throw Abort();
    }
    QStringList recusadas;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const QString situacao = selecao.fieldByName("SITUACAO").asString();
        // "A" passes with any form, "D" and "P" only with a form other than 1, and the rest is
        // refused. So "P" with form 5 passes, "P" with form 1 does not, and "C" with form 5 is
        // refused too, which makes this rule stricter than notaImprimivel.
        if (situacao != u"A" && ((situacao != u"D" && situacao != u"P") || formaEmissao(selecao) == 1))
            recusadas << selecao.fieldByName("NUMERO_DOCUMENTO").asString();
    }
    if (recusadas.isEmpty()) return;
    ui::Dialogs::messageDlg(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) ") + recusadas.join(u',') +
                                QStringLiteral(" pois somente é permitido a impressão de Documentos de notas fiscais "
                                               "Autorizadas ou Emitidas em Contingência! "),
                            ui::mtWarning, ui::mbOK);
    throw Abort();
}

// The order of the tests is the priority when more than one sheet is visible. On the NF-e sheet
// the result is null, so callers have to be ready for it; `padrao` comes back only when none of
// the three is visible.
ui::DataGrid* TF_eDoc::gridAtiva(ui::DataGrid* padrao) const {
    if (TabSheetOrdemCompra->tabVisible()) return GridOrdemCompra;
    if (TabSheetRomaneio->tabVisible()) return GridRomaneio;
    if (TabSheetNFe->tabVisible()) return nullptr;
    return padrao;
}

QString TF_eDoc::impressoraEdocEscolhida() const {
    // The list's first entry is the manager's default printer: no name is sent for it.
    if (!CheckUtilizaImpressaoEdoc->isChecked() || ComboBoxImpressoras->currentIndex() <= 0) return QString();
    // Compared by text as well as by position, so the default entry sends no name even if it is
    // not the first of the list.
    const QString impressora = ComboBoxImpressoras->currentText().trimmed();
    return impressora == kImpressoraPadrao ? QString() : impressora;
}

// The tests run from left to right, and IMPORTADA is read only once the query is known to be open
// and to have a row.
bool TF_eDoc::documentoImportadoAtivo() {
    return vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.active() && !Q_NotasDestinadas.isEmpty() &&
           Q_NotasDestinadas.fieldByName("IMPORTADA").asInteger() == 1;
}

void TF_eDoc::gerenciarDocumentoImportado() {
    // Works on the current row of Q_NotasDestinadas, not on a ticked selection, and vTipo has to
    // be set beforehand: "Exportar", "Visualizar" or "Imprimir". Another value ends without a
    // request that prints or downloads.
    RichProgresso->clear();
    if (!Q_NotasDestinadas.active() || Q_NotasDestinadas.isEmpty()) return;
    const QString chave = Q_NotasDestinadas.fieldByName("CHAVE_ACESSO_NFE").asString();
    const QString especie = Q_NotasDestinadas.fieldByName("ESPECIE").asString().toUpper();
    const QString nota = Q_NotasDestinadas.fieldByName("NOTA_ENTRADA").asString();

    if (vTipo == u"Exportar") {
        // Closed first so that the new key takes effect: the query may still be open with the rows
        // of the previous document. The first row after opening is the one used, and the SQL's
        // order makes it the newest.
        Q_XMLMDeExportados.close();
        Q_XMLMDeExportados.paramByName(QStringLiteral("CHAVE")).setValue(chave);
        Q_XMLMDeExportados.open();
        if (Q_XMLMDeExportados.isEmpty()) {
            exibirLog(QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz..."), Qt::red);
            return;
        }
        ui::SaveDialog SalvarXMLDFe;
        SalvarXMLDFe.filter = QStringLiteral("Xml Files (.xml)|.xml");
        SalvarXMLDFe.fileName =
            NomeArquivoValido(Q_XMLMDeExportados.fieldByName("ARQUIVO_ZIP_NOME").asString()) +
            QStringLiteral(".xml");
        if (!SalvarXMLDFe.execute()) return;
        // Saved where the clerk confirmed it, which may differ from the proposal.
        core::writeFileWhole(SalvarXMLDFe.fileName,
                             Q_XMLMDeExportados.fieldByName("ARQUIVO_XML").asBytes());
        exibirLog(QStringLiteral("Documento eletrônico salvo na pasta selecionada..."), Qt::darkGreen);
        return;
    }

    // Tested after the export because that road finds the XML by key alone, whatever the species.
    // Printing and viewing need the manager's path for the species, so anything but CTE and NFE
    // ends here silently.
    const bool cte = especie == u"CTE";
    if (!cte && especie != u"NFE") return;
    const QString tipo = cte ? QStringLiteral("cte") : QStringLiteral("nfe");
    exibirLog(QStringLiteral("Buscando documento eletrônico..."));
    exibirLog((cte ? QStringLiteral("Realizando download da CT-e ") : QStringLiteral("Realizando download da NF-e ")) +
              nota + QStringLiteral(" ..."));
    const QString caminho = TConexaoManagerEdoc::caminho(tipo, QStringLiteral("imprime"));
    if (vTipo == u"Visualizar") {
        const QString resposta = conexaoManager.get(caminho, cte ? parametrosPDFCTe(chave) : parametrosPDFNFe(chave));
        // An error text from the manager is written to the log and ends the action here, where
        // baixaPDF would raise it; either way it must not reach the download as an address.
        if (TConexaoManagerEdoc::contemException(resposta)) {
            exibirLog(resposta, Qt::red);
            return;
        }
        const QString arquivo = arquivoPDF(*this, chave);
        baixaArquivo(resposta, arquivo);
        exibirLog(kDownloadRealizado, Qt::darkGreen);
        // A single PDF takes the merge road too, so the viewer is given the time-stamped result
        // and not the file named after the key.
        abreMesclados({arquivo}, cte ? QStringLiteral("Dactes") : QStringLiteral("Danfe"));
    } else if (vTipo == u"Imprimir") {
        net::FormFields parametros;
        if (cte) {
            parametros = parametrosImpressaoCTe(chave);
        } else {
            // Only the NF-e follows the printer chosen in the window; the CT-e fields leave it
            // blank.
            parametros = {{QStringLiteral("ChaveNota"), chave}};
            parametros += parametrosImpressora(impressoraEdocEscolhida());
        }
        const QString resposta = conexaoManager.get(caminho, parametros);
        if (TConexaoManagerEdoc::contemException(resposta)) {
            exibirLog(resposta, Qt::red);
            return;
        }
        ui::Dialogs::messageDlg(QStringLiteral("Documento impresso na impressora padrão!"), ui::mtInformation, ui::mbOK);
    }
}

// --- Print and preview -------------------------------------------------------------------------

TImpressaoEdoc::TImpressaoEdoc(TF_eDoc& janela) : janela_(janela) {}

// The action goes on without the failed part; the clerk learns why from the log.
void TImpressaoEdoc::registraErro(const std::exception& erro) {
    janela_.exibirLog(ui::exceptionMessage(erro), Qt::red);
}

void TImpressaoEdoc::imprimeFacade(db::Query& selecao) {
    // Comes before the page is looked at: with an imported document active, the action prints that
    // one and `selecao` is left untouched.
    if (janela_.documentoImportadoAtivo()) {
        janela_.vTipo = QStringLiteral("Imprimir");
        try {
            janela_.gerenciarDocumentoImportado();
        } catch (const Abort&) {
            // Handlers are tried in order, so Abort has to stand before the general one to leave
            // the action without being logged.
            throw;
        } catch (const std::exception& e) {
            registraErro(e);
        }
        return;
    }
    switch (janela_.paginaAtiva()) {
    case TPaginaEdoc::MDFe: imprimirMDFe(selecao); break;
    case TPaginaEdoc::CTe: imprimirCTe(selecao); break;
    case TPaginaEdoc::NFSe: imprimirNotas(selecao, true); break;
    case TPaginaEdoc::NFe: imprimirNotas(selecao, false); break;
    }
}

void TImpressaoEdoc::imprimirMDFe(db::Query& selecao) {
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
        return;
    }
    // Read once before the walk, so all manifests of one run go to the same printer.
    const QString impressora = janela_.impressoraEdocEscolhida();
    QStringList naoImpressos;
    int impressos = 0;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const QString situacao = selecao.fieldByName("SITUACAO_MDFE").asString();
        // A manifest is held back only when both tests fail: "P" with form 1 goes on the refused
        // list, while "P" with another form, or "E", "A" or "C" with any form, is sent.
        if (situacao != u"E" && situacao != u"A" && situacao != u"C" && formaEmissao(selecao) == 1) {
            naoImpressos << selecao.fieldByName("NUMERO_MDFE").asString();
            continue;
        }
        net::FormFields parametros{
            {QStringLiteral("ChaveNota"), selecao.fieldByName("CHAVE_ACESSO").asString()}};
        // An error raised here ends the whole run: the remaining rows are not sent and the closing
        // message is not shown, since neither this method nor imprimeFacade catches it.
        imprimeNoManager(janela_, QStringLiteral("mdfe"), parametros + parametrosImpressora(impressora));
        ++impressos;
    }
    zelta::mensagemImpressao(naoImpressos, impressos);
}

void TImpressaoEdoc::imprimirCTe(db::Query& selecao) {
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
        return;
    }
    QStringList naoImpressos;
    int impressos = 0;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        const QString situacao = selecao.fieldByName("SITUACAO").asString();
        // Cancelled CT-e are printed like authorised ones, whereas a cancelled note with form 1
        // has to go through the conference report.
        if (situacao != u"A" && situacao != u"C" && formaEmissao(selecao) == 1) {
            naoImpressos << selecao.fieldByName("NUMERO_DOCUMENTO").asString();
            continue;
        }
        // An installed routine replaces the manager's printing altogether; the row counts as
        // printed once either of them returns without raising.
        if (imprimeDACTE)
            imprimeDACTE(selecao);
        else
            imprimeNoManager(janela_, QStringLiteral("cte"),
                             parametrosImpressaoCTe(selecao.fieldByName("CHAVE_ACESSO").asString()));
        ++impressos;
    }
    zelta::mensagemImpressao(naoImpressos, impressos);
}

void TImpressaoEdoc::imprimirNotas(db::Query& selecao, bool nfse) {
    // Cleared even before the test for an empty selection, so that ids of an earlier run cannot
    // turn up in the next conference report.
    LimpaClausulaIn(kChaveConferencia);
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        passoUnidadeTributada(janela_);
        selecao.first();
        // The first row decides between PDF and printer for the whole selection; the test above
        // guarantees there is one.
        const bool emPDF = selecao.fieldByName("IMPRIME_DOCUMENTO_PDF").asInteger() != 0;
        const QString impressora = janela_.impressoraEdocEscolhida();
        const QString cidade = nfse && janela_.Q_Parametros.active() && !janela_.Q_Parametros.isEmpty()
                                   ? janela_.Q_Parametros.fieldByName("CIDADE").asString()
                                   : QString();
        QStringList arquivos, naoImpressos;
        int impressos = 0;
        // Stays invalid until a stamped cancelled note is met, which is also how the end of the
        // method knows whether a report is due. With several such notes the last one is kept.
        QVariant canceladaImpressa;
        for (selecao.first(); !selecao.eof(); selecao.next()) {
            const double id = selecao.fieldByName("ID_NOTA_FISCAL").asFloat();
            if (notaImprimivel(selecao)) {
                if (emPDF) {
                    const QString arquivo = arquivoPDF(
                        janela_,
                        selecao.fieldByName(nfse ? QStringLiteral("NUMERO_DOCUMENTO") : QStringLiteral("CHAVE_ACESSO"))
                            .asString());
                    if (nfse) {
                        net::FormFields parametros = parametrosNFSe(cidade, selecao);
                        parametros.append({QStringLiteral("url"), QStringLiteral("1")});
                        baixaPDF(janela_, QStringLiteral("nfse"), parametros, arquivo);
                    } else {
                        baixaPDF(janela_, QStringLiteral("nfe"),
                                 parametrosPDFNFe(selecao.fieldByName("CHAVE_ACESSO").asString()),
                                 arquivo);
                    }
                    arquivos << arquivo;
                } else {
                    // Sent to the printer at once and counted here; PDFs are only collected in
                    // this loop and counted after the merged file has been printed.
                    const net::FormFields documento =
                        nfse ? parametrosNFSe(cidade, selecao)
                             : net::FormFields{{QStringLiteral("ChaveNota"),
                                                selecao.fieldByName("CHAVE_ACESSO").asString()}};
                    imprimeNoManager(janela_, nfse ? QStringLiteral("nfse") : QStringLiteral("nfe"),
                                     documento + parametrosImpressora(impressora));
                    ++impressos;
                }
                continue;
            }
            // A cancelled note of a company that stamps them comes out of the
            // conference report; any other one is not printed, in either mode.
            const bool tarja = canceladaComTarja(selecao);
            // Take PDF mode with an authorised note, a stamped cancelled one and a "P" with form
            // 1. The first gives a file, the other two are written for the report, and only the
            // "P" is listed as not printed. `impressos` is 1 after the loop and 2 once the merged
            // file is printed. In printer mode the "P" would not be written.
            if (emPDF || tarja) InsereClausulaIn(kChaveConferencia, id);
            if (tarja) {
                ++impressos;
                canceladaImpressa = id;
            } else {
                naoImpressos << selecao.fieldByName("NUMERO_DOCUMENTO").asString();
            }
        }
        if (!arquivos.isEmpty()) {
            const QString mesclado = mesclaPDFs(arquivos, QStringLiteral("Danfe"));
            // A failure here skips the count, the message and the conference report, and goes to
            // the log through the handler below.
            if (!ImprimeArquivo(mesclado))
                throw Exception(QStringLiteral("Não foi possível imprimir o arquivo \"%1\".").arg(mesclado));
            impressos += int(arquivos.size());
        }
        zelta::mensagemImpressao(naoImpressos, impressos);
        // The report takes its stamp from the selection's current note: one of
        // the cancelled notes counted as printed, wherever it stood.
        if (canceladaImpressa.isValid() && selecao.locate(QStringLiteral("ID_NOTA_FISCAL"), canceladaImpressa))
            janela_.imprimirDanfeConferencia(selecao);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        registraErro(e);
    }
}

void TImpressaoEdoc::previewFacade(db::Query& selecao) {
    try {
        if (janela_.documentoImportadoAtivo()) {
            janela_.vTipo = QStringLiteral("Visualizar");
            janela_.gerenciarDocumentoImportado();
            return;
        }
        switch (janela_.paginaAtiva()) {
        case TPaginaEdoc::CTe: previewCTe(selecao); break;
        case TPaginaEdoc::NFSe: previewNFSe(selecao); break;
        case TPaginaEdoc::NFe: previewNFe(selecao); break;
        case TPaginaEdoc::MDFe:
            // Raised inside the try, so the clerk reads it as a red line in the log and not in a
            // dialog.
            throw Exception(QStringLiteral("Atenção! A operação \"Preview\" não está disponível para este documento."));
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        registraErro(e);
    }
}

void TImpressaoEdoc::previewNFe(db::Query& selecao) { previewNotas(selecao, false); }

void TImpressaoEdoc::previewNFSe(db::Query& selecao) { previewNotas(selecao, true); }

void TImpressaoEdoc::previewNotas(db::Query& selecao, bool nfse) {
    // The key is emptied first because the report at the end reads whatever stands under it.
    LimpaClausulaIn(kChaveConferencia);
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
        return;
    }
    sDanfes.clear();
    // Empties the list on every way out, including an Abort that passes through, so paths of this
    // run cannot be merged into a later one.
    auto libera = qScopeGuard([this] { sDanfes.clear(); });
    try {
        passoUnidadeTributada(janela_);
        if (!nfse) janela_.exibirLog(QStringLiteral("Buscando documentos eletrônicos..."));
        const QString cidade = nfse && janela_.Q_Parametros.active() && !janela_.Q_Parametros.isEmpty()
                                   ? janela_.Q_Parametros.fieldByName("CIDADE").asString()
                                   : QString();
        for (selecao.first(); !selecao.eof(); selecao.next()) {
            // Notes the manager would not print are shown through the conference report; the
            // others are downloaded. One selection can therefore open both a merged PDF and the
            // report.
            if (!notaImprimivel(selecao)) {
                InsereClausulaIn(kChaveConferencia, selecao.fieldByName("ID_NOTA_FISCAL").asFloat());
            } else if (nfse) {
                const QString arquivo =
                    arquivoPDF(janela_, selecao.fieldByName("NUMERO_DOCUMENTO").asString());
                net::FormFields parametros = parametrosNFSe(cidade, selecao);
                parametros.append({QStringLiteral("url"), QStringLiteral("1")});
                baixaPDF(janela_, QStringLiteral("nfse"), parametros, arquivo);
                sDanfes << arquivo;
            } else {
                janela_.exibirLog(QStringLiteral("Realizando download da NF-e ") +
                                  selecao.fieldByName("NUMERO_DOCUMENTO").asString() +
                                  QStringLiteral(" ..."));
                const QString chave = selecao.fieldByName("CHAVE_ACESSO").asString();
                const QString arquivo = arquivoPDF(janela_, chave);
                baixaPDF(janela_, QStringLiteral("nfe"), parametrosPDFNFe(chave), arquivo);
                sDanfes << arquivo;
            }
            // Lets the window handle its pending events between documents, so the log lines appear
            // while the downloads are still running.
            ui::Application::processMessages();
        }
        if (!sDanfes.isEmpty()) {
            if (!nfse) janela_.exibirLog(kDownloadRealizado);
            abreMesclados(sDanfes, QStringLiteral("Danfe"));
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        registraErro(e);
    }
    // Reached after a logged error too, so a failed download does not keep the report from the
    // rows already written. It is called without checking that any were, and what it raises is
    // caught by previewFacade.
    if (nfse)
        TConferenciaNFSe(janela_).visualizar(selecao);
    else
        janela_.visualizarDanfeConferencia(selecao);
}

void TImpressaoEdoc::previewCTe(db::Query& selecao) {
    // Both keys are emptied, since one selection can fill either or both and each is shown by its
    // own report.
    LimpaClausulaIn(kChaveConferencia);
    LimpaClausulaIn(kChaveCTeManual);
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(kNenhumSelecionado, ui::mtWarning, ui::mbOK);
        return;
    }
    QStringList dactes;
    // They record which keys received rows, so that a report without documents is not opened.
    bool conferencia = false, manuais = false;
    try {
        for (selecao.first(); !selecao.eof(); selecao.next()) {
            const QString situacao = selecao.fieldByName("SITUACAO").asString();
            // A CT-e in FS-DA contingency is printed on security paper before its authorisation.
            if (situacao == u"A" || situacao == u"C" || formaEmissao(selecao) == 5) {
                const QString chave = selecao.fieldByName("CHAVE_ACESSO").asString();
                const QString arquivo = arquivoPDF(janela_, chave);
                // An installed routine has to leave the PDF at exactly this path, because the
                // merge below reads it from there.
                if (exportaDACTE)
                    exportaDACTE(selecao, arquivo);
                else
                    baixaPDF(janela_, QStringLiteral("cte"), parametrosPDFCTe(chave), arquivo);
                dactes << arquivo;
            } else {
                // With rows "A", "P" form 5, "P" form 1 manual and "P" form 1 not manual, the
                // first two become PDFs, the third goes under key 25 and the fourth under key 5.
                // Both flags end up true, so the merged PDF opens first and the two reports
                // follow.
                const bool manual = selecao.fieldByName("DOCUMENTO_MANUAL").asInteger() != 0;
                (manual ? manuais : conferencia) = true;
                InsereClausulaIn(manual ? kChaveCTeManual : kChaveConferencia,
                                 selecao.fieldByName("ID_CTE").asFloat());
            }
        }
        if (!dactes.isEmpty()) {
            abreMesclados(dactes, QStringLiteral("Dactes"));
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        registraErro(e);
    }
    TConferenciaCTe relatorios(janela_);
    // Outside the try on purpose of order: after a logged error the flags still stand for the rows
    // reached before it, and those are shown.
    if (conferencia) relatorios.visualizar(0);
    if (manuais) relatorios.visualizar(1);
}

void InstalaImpressao(TF_eDoc& janela) {
    // gerenciarDocumentoImportado relies on this text: it sets the parameter CHAVE by name and
    // reads the first row only. Leaving out rows without XML makes such a key come back empty,
    // which it reports as not yet available.
    janela.Q_XMLMDeExportados.sql().setLines({
        QStringLiteral("SELECT CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML"),
        QStringLiteral("  FROM ZELTA_FIS.MDE_XMLNFE"),
        QStringLiteral(" WHERE CHAVE = :CHAVE"),
        QStringLiteral("   AND ARQUIVO_XML IS NOT NULL"),
        // A key downloaded again keeps its older rows: the newest is the document, as on the import's roads.
        QStringLiteral(" ORDER BY ID_MDE_XMLNFE DESC"),
    });
    // The lambdas capture nothing and build a new object for each action, so no state of one print
    // or preview reaches the next through it.
    const auto imprime = [](TF_eDoc& j, db::Query& selecao) { TImpressaoEdoc(j).imprimeFacade(selecao); };
    const auto preview = [](TF_eDoc& j, db::Query& selecao) { TImpressaoEdoc(j).previewFacade(selecao); };
    for (TPaginaEdoc pagina : {TPaginaEdoc::NFe, TPaginaEdoc::NFSe, TPaginaEdoc::CTe, TPaginaEdoc::MDFe})
        janela.defineRotinaAcao(pagina, TAcaoEdoc::Imprime, imprime);
    // The MDF-e preview is not part of this window yet: its button stays hidden on that page.
    for (TPaginaEdoc pagina : {TPaginaEdoc::NFe, TPaginaEdoc::NFSe, TPaginaEdoc::CTe})
        janela.defineRotinaAcao(pagina, TAcaoEdoc::Preview, preview);
}

} // namespace zelta
