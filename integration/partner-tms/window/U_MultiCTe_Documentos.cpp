// The transport documents the partner issues for a sent load: the CT-e per
// order and the load's MDF-e, fetched and stored with their PDF files, and
// the print and view of the PDFs merged into one file.
#include "integration/partner-tms/window/U_MultiCTe_p.h"

#include "frame/U_ZELTA.h"
#include "integration/partner-proxies/WSMDFe.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Convert.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LogPane.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace zelta {

using namespace multicte_janela;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

// Only an update: the item row must already hold the partner's order protocol, which enviaNota
// stores when the partner accepts the order. The protocol is the key because it is what a CT-e in
// the reply names its order by.
const char* const kSqlGravaCTe = R"(UPDATE ZELTA_VEN.ITEM_MULTICTE SET
   CTE_NUMERO = :CTE_NUMERO, CTE_SERIE = :CTE_SERIE, CTE_CHAVE_ACESSO = :CTE_CHAVE_ACESSO,
   CTE_DATA_EMISSAO = :CTE_DATA_EMISSAO, CTE_SITUACAO = :CTE_SITUACAO, CTE_XML = :CTE_XML, CTE_PDF = :CTE_PDF
 WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO)";

// Keyed by the load's protocol, so a load has room for one manifest. The row and its protocol come
// from the order that closed the load in enviaNota.
const char* const kSqlGravaMDFe = R"(UPDATE ZELTA_VEN.ROMANEIO_MULTICTE SET
   MDFE_NUMERO = :MDFE_NUMERO, MDFE_SERIE = :MDFE_SERIE, MDFE_CHAVE_ACESSO = :MDFE_CHAVE_ACESSO,
   MDFE_DATA_EMISSAO = :MDFE_DATA_EMISSAO, MDFE_SITUACAO = :MDFE_SITUACAO, MDFE_PDF = :MDFE_PDF
 WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO)";

// This query and the next one share the aliases ARQUIVO and NOME_ARQUIVO and the parameter
// ID_DOCUMENTO, so GravarPDFDocumento can run either without knowing which. Keep the three names
// equal in both.
const char* const kSqlPDFCTe =
    "SELECT IM.CTE_PDF ARQUIVO, 'CTe_' || IM.CTE_NUMERO NOME_ARQUIVO "
    "FROM ZELTA_VEN.ITEM_MULTICTE IM WHERE IM.ID_ITEM_MULTICTE = :ID_DOCUMENTO";
const char* const kSqlPDFMDFe =
    "SELECT RM.MDFE_PDF ARQUIVO, 'MDFe_' || RM.MDFE_NUMERO NOME_ARQUIVO "
    "FROM ZELTA_VEN.ROMANEIO_MULTICTE RM WHERE RM.ID_ROMANEIO_MULTICTE = :ID_DOCUMENTO";

// A document's emission date as the partner writes it (day/month/year), time
// part dropped; empty text stores none.
QVariant dataEmissao(const QString& texto) {
    // A null that still carries the date type, so the parameter is bound as a date and not as an
    // untyped value. Text that is not blank must parse, or the exception below stops the caller.
    if (texto.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
    QDateTime d;
    if (!core::tryStrToDateTime(texto, d))
        throw Exception(QStringLiteral("'%1' não é uma data e hora válida.").arg(texto));
    return d.date();
}

// Used for accepted replies: the partner may accept with an empty message, and the log line then
// gets a fixed success text after the code.
QString mensagemDoRetorno(const multicte::Retorno& r) {
    return QStringLiteral("%1 - %2")
        .arg(r.codigoMensagem())
        .arg(r.mensagem().isEmpty() ? QStringLiteral("Integração realizada com sucesso!") : r.mensagem());
}

} // namespace

// Turns the partner's situation name into the one-letter code kept in CTE_SITUACAO. The result is
// never empty: an absent situation and an unknown name both give "P".
QString TF_MultiCTe::RetornaSituacaoCTe(const std::optional<QString>& situacao) {
    // A CT-e that came without its situation is never taken as authorised.
    if (!situacao) return QStringLiteral("P");
    // Several names share a letter: "Cancelada", "Inutilizada" and "AnuladoGerencialmente" all
    // become "C", while "Anulado" becomes "R" together with "Rejeitada". The partner's name can
    // therefore not be rebuilt from the stored letter.
    static const std::pair<const char*, const char*> kLetras[] = {
        {"Autorizada", "A"}, {"Cancelada", "C"}, {"Inutilizada", "C"}, {"AnuladoGerencialmente", "C"},
        {"Denegada", "G"},   {"Rejeitada", "R"}, {"Anulado", "R"},     {"Enviada", "T"},
        {"EmDigitacao", "I"}};
    // The comparison is exact and case-sensitive: "Autorizada" gives "A", but "autorizada" matches
    // nothing and falls through to "P".
    for (const auto& [nome, letra] : kLetras)
        if (*situacao == QLatin1String(nome)) return QString::fromLatin1(letra);
    return QStringLiteral("P");
}

// Shared by the CT-e and MDF-e fetches: calls the operation for the current load, logs the outcome
// and returns only an accepted reply. No reply, or a code that is not accepted, is written to the
// integration log and then raised, so callers need not check the code again. The plural and
// singular names serve only the messages.
multicte::Retorno TF_MultiCTe::buscaDocumentosCarga(int tipo, const QString& operacao, const QString& formato,
                                                    const QString& plural, const QString& singular) {
    exibirLog(QStringLiteral("Iniciando Busca de %1 por Carga.").arg(plural));
    exibirLog(QStringLiteral(" "));
    const qint64 protocolo = Q_Romaneio.fieldByName("PROTOCOLO_INTEGRACAO").asInteger();
    // The number of invoices in the grid is sent as the limit, or 0 while the grid's query is
    // closed.
    const qint64 limite = Q_NotasFiscais.active() ? Q_NotasFiscais.rowCount() : 0;
    // Both texts are emptied before the call so that what is logged afterwards cannot belong to an
    // earlier operation.
    FXMLRequest.clear();
    FXMLResponse.clear();
    const std::optional<multicte::Retorno> r =
        chamaOperacao(tipo, operacao, {SoapValue(protocolo), SoapValue(formato), SoapValue(0), SoapValue(limite)},
                      QStringLiteral("PDF"));
    const QString identificador =
        QStringLiteral("%1: Romaneio(%2) Protocolo Integracao (%3)").arg(operacao).arg(NumeroCarga()).arg(protocolo);
    if (!r) {
        GravarLogIntegracao(operacao, NumeroCarga(), identificador,
                            QStringLiteral("O serviço Multi CTe não devolveu retorno."), 1);
        throw Exception(
            QStringLiteral("O serviço Multi CTe não devolveu retorno para a busca dos %1.").arg(singular));
    }
    if (!multicte::codigoAceito(operacao, r->codigoMensagem())) {
        GravarLogIntegracao(operacao, NumeroCarga(), identificador,
                            QStringLiteral("%1 - %2").arg(r->codigoMensagem()).arg(r->mensagem()), 1);
        throw Exception(erroRetorno(*r));
    }
    // The reply carries every PDF: the log keeps the request only.
    FXMLResponse.clear();
    GravarLogIntegracao(operacao, NumeroCarga(), identificador, mensagemDoRetorno(*r), 0);
    exibirLog(QStringLiteral("Busca de %1 por Carga realizada com sucesso!").arg(plural), kVerde);
    exibirLog(QStringLiteral(" "));
    return *r;
}

void TF_MultiCTe::BuscarCTesCarga() {
    // Declared before the fetch so the grid is reloaded on every way out: success, early return or
    // exception. Nothing may escape from the guard, because an exception leaving its destructor
    // would end the program.
    const auto recarrega = qScopeGuard([this] {
        try {
            B_LocalizaClick(nullptr);
        } catch (const std::exception&) {
            // The fetch's own error is the one reported.
        }
    });
    const multicte::Retorno retorno = buscaDocumentosCarga(ServicoCTe, QStringLiteral("BuscarCTesPorCarga"),
                                                           QStringLiteral("Todos"), QStringLiteral("CTEs"),
                                                           QStringLiteral("CTe"));
    const multicte::Retorno* r = &retorno;
    const std::optional<multicte::Pagina> pagina = multicte::Pagina::de(*r);
    if (!pagina) return;
    QStringList recusados;
    // The loop is bounded by both the items received and the total the partner declares. With 5
    // items and a total of 3 it handles 3; with 2 items and a total of 10 it handles 2. A negative
    // total counts as 0.
    const qsizetype n =
        std::min<qsizetype>(pagina->quantidade(), qsizetype(std::max<qint64>(0, pagina->numeroTotalDeRegistro())));
    for (qsizetype i = 0; i < n; ++i) {
        const SoapObject* cte = pagina->item(i);
        if (!cte) continue;
        // A CT-e of several orders belongs to the first one's row.
        const std::optional<qint64> pedido = multicte::primeiroProtocoloDePedido(*cte);
        // Without an order protocol there is no key for the update, so the CT-e is passed over
        // without an error.
        if (!pedido) continue;
        const SoapValue* situacao = cte->find(QStringLiteral("SituacaoCTeSefaz"));
        const QString pdfTexto = campoTexto(*cte, "PDF");
        const QByteArray pdf =
            r->documento(pdfTexto, QStringLiteral("O PDF do CTe %1").arg(campoTexto(*cte, "Numero")));
        // What the partner says of the CT-e must be what the CT-e says; the
        // others are stored and the refusals raised after them.
        try {
            confereCTeDoParceiro(campoTexto(*cte, "Chave"), campoTexto(*cte, "Numero"), campoTexto(*cte, "Serie"),
                                 campoTexto(*cte, "XML"));
        } catch (const Exception& e) {
            // Only the refusal is kept and the loop goes on, so one CT-e that disagrees with its
            // own XML does not hold back the others. This check must stay ahead of the update
            // below, or a refused CT-e would already be stored.
            recusados << e.message();
            continue;
        }
        db::Query q(DataBaseName(), QStringLiteral("Q_GravaCTe"));
        q.sql().setText(texto(kSqlGravaCTe));
        q.paramByName(QStringLiteral("CTE_NUMERO")).setValue(cte->value(QStringLiteral("Numero")).toInt());
        q.paramByName(QStringLiteral("CTE_SERIE")).setValue(cte->value(QStringLiteral("Serie")).toInt());
        q.paramByName(QStringLiteral("CTE_CHAVE_ACESSO")).setValue(campoTexto(*cte, "Chave"));
        q.paramByName(QStringLiteral("CTE_DATA_EMISSAO")).setValue(dataEmissao(campoTexto(*cte, "DataEmissao")));
        // A missing element and one sent as nil are treated alike: both reach RetornaSituacaoCTe
        // without a value and are stored as "P".
        q.paramByName(QStringLiteral("CTE_SITUACAO"))
            .setValue(RetornaSituacaoCTe(situacao && !situacao->isNil() ? std::optional<QString>(situacao->toString())
                                                                        : std::nullopt));
        q.paramByName(QStringLiteral("CTE_XML")).setValue(campoTexto(*cte, "XML"));
        q.paramByName(QStringLiteral("CTE_PDF")).setAsBlob(pdf);
        q.paramByName(QStringLiteral("PROTOCOLO_INTEGRACAO")).setValue(*pedido);
        q.execSql();
    }
    // Raised only after the loop, with one line for each refused CT-e, when the accepted ones have
    // already been written.
    if (!recusados.isEmpty()) throw Exception(recusados.join(kCrLf));
}

void TF_MultiCTe::BuscarMDFesCarga() {
    // Same reload as in BuscarCTesCarga: it runs on every exit, and its own failure is swallowed
    // so that it neither hides the fetch's error nor escapes the guard.
    const auto recarrega = qScopeGuard([this] {
        try {
            B_LocalizaClick(nullptr);
        } catch (const std::exception&) {
        }
    });
    const multicte::Retorno retorno = buscaDocumentosCarga(ServicoMDFe, QStringLiteral("BuscarMDFesPorCarga"),
                                                           QStringLiteral("PDF"), QStringLiteral("MDFes"),
                                                           QStringLiteral("MDFe"));
    const multicte::Retorno* r = &retorno;
    const qint64 protocolo = Q_Romaneio.fieldByName("PROTOCOLO_INTEGRACAO").asInteger();
    const std::optional<multicte::Pagina> pagina = multicte::Pagina::de(*r);
    if (!pagina) return;
    const std::vector<multicte::ManifestoDaCarga> manifestos = multicte::manifestosDaCarga(*r);
    // The total is raised to at least 0 before the cast; a negative number cast to an unsigned
    // type would become a huge bound and remove the limit.
    const std::size_t n =
        std::min<std::size_t>(manifestos.size(), std::size_t(std::max<qint64>(0, pagina->numeroTotalDeRegistro())));
    // Each manifest overwrites the one before: the last one stays.
    for (std::size_t i = 0; i < n; ++i) {
        const multicte::ManifestoDaCarga& m = manifestos[i];
        db::Query q(DataBaseName(), QStringLiteral("Q_GravaMDFe"));
        q.sql().setText(texto(kSqlGravaMDFe));
        q.paramByName(QStringLiteral("MDFE_NUMERO")).setValue(m.numero);
        q.paramByName(QStringLiteral("MDFE_SERIE")).setValue(m.serie);
        q.paramByName(QStringLiteral("MDFE_CHAVE_ACESSO")).setValue(m.chave);
        q.paramByName(QStringLiteral("MDFE_DATA_EMISSAO")).setValue(dataEmissao(m.dataEmissao));
        q.paramByName(QStringLiteral("MDFE_SITUACAO")).setValue(multicte::letraSituacaoMDFe(m.status));
        q.paramByName(QStringLiteral("MDFE_PDF")).setAsBlob(m.pdf);
        q.paramByName(QStringLiteral("PROTOCOLO_INTEGRACAO")).setValue(protocolo);
        q.execSql();
    }
}

// Writes one stored PDF to the temporary folder and returns its path. An empty return means there
// is nothing to show, either no row or no PDF, and the caller just leaves it out; only a failed
// write raises. A tipo of 0 reads a CT-e, any other value an MDF-e.
QString TF_MultiCTe::GravarPDFDocumento(double id, int tipo) {
    db::Query q(DataBaseName(), QStringLiteral("Q_ArquivoPDF"));
    q.open(texto(tipo == 0 ? kSqlPDFCTe : kSqlPDFMDFe), {{QStringLiteral("ID_DOCUMENTO"), id}});
    if (q.isEmpty()) return {};
    const QByteArray pdf = q.fieldByName("ARQUIVO").asBytes();
    // No stored PDF, no file: an empty file would break the merge.
    if (pdf.isEmpty()) return {};
    // The document number makes the name, so CT-e 123 becomes "CTe_123.PDF", and showing it again
    // replaces the same file instead of adding another.
    const QString caminho =
        PastaTemporaria() + q.fieldByName("NOME_ARQUIVO").asString().trimmed() + QStringLiteral(".PDF");
    // Written whole in place of whatever had that name: a link planted there is replaced, never followed.
    try {
        core::writeFileWhole(caminho, pdf);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Falha ao gravar o arquivo PDF. ") + e.message());
    }
    return caminho;
}

// Collects the PDFs, merges them into one file, then prints it when modo is 0 or opens it
// otherwise. For CT-es (tipo 0) it takes the selected grid rows; for the MDF-e it takes the
// current load and ignores the selection.
void TF_MultiCTe::ExibirPDFDocumentos(int modo, int tipo) {
    QStringList arquivos;
    if (tipo == 0) {
        if (ContarNotasSelecionadas() == 0)
            throw Exception(QStringLiteral(
                "Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe"));
        for (int i = 0; i < Q_NotasFiscais.rowCount(); ++i) {
            // The three values are read in one visit to row i, so they are sure to belong to the
            // same invoice.
            const auto [sel, numero, item] = Q_NotasFiscais.atRow(i, [this] {
                return std::tuple{Q_NotasFiscais.fieldByName("SEL").asInteger(),
                                  Q_NotasFiscais.fieldByName("CTE_NUMERO").asInteger(),
                                  Q_NotasFiscais.fieldByName("ID_ITEM_MULTICTE").asFloat()};
            });
            // A selected invoice whose CT-e number is not above zero is left out. If that leaves
            // no file at all, the error after the loop tells the user.
            if (sel != 1 || numero <= 0) continue;
            const QString caminho = GravarPDFDocumento(item, 0);
            if (!caminho.isEmpty()) arquivos << caminho;
        }
    } else {
        const QString caminho = GravarPDFDocumento(Q_Romaneio.fieldByName("ID_ROMANEIO_MULTICTE").asFloat(), 1);
        if (!caminho.isEmpty()) arquivos << caminho;
    }
    if (arquivos.isEmpty()) throw Exception(QStringLiteral("Nenhum arquivo pdf foi gerado."));
    const QString mesclado = MesclaPDF(arquivos, QStringLiteral("Merge.pdf"));
    if (mesclado.isEmpty()) throw Exception(QStringLiteral("Nenhum arquivo pdf foi gerado."));
    if (!QFileInfo::exists(mesclado)) return;
    if (modo == 0)
        ImprimeArquivo(mesclado);
    else
        AbreArquivo(mesclado);
}

// Common body of the four buttons. Errors are caught inside the action and shown in red in the log
// pane. The prefix must end with an open parenthesis, since the closing one is added after the
// message.
void TF_MultiCTe::exibeDocumentos(QAbstractButton* botao, int modo, int tipo, const QString& prefixo) {
    if (!botao->isEnabled()) return;
    executaAcao(
        [&] {
            try {
                ExibirPDFDocumentos(modo, tipo);
            } catch (const std::exception& e) {
                exibirLog(QStringLiteral(" "));
                exibirLog(prefixo + kCrLf + mensagemDe(e) + kCrLf + QStringLiteral(")"), kVermelho);
            }
        },
        false);
}

// The two numbers passed by these handlers are modo (0 prints, 1 opens) and tipo (0 CT-e, 1
// MDF-e).
void TF_MultiCTe::btnImprimeCTeClick(QObject*) {
    exibeDocumentos(btnImprimeCTe, 0, 0, QStringLiteral("Erro ao Imprimir CTe. ("));
}
void TF_MultiCTe::btnVisualizaCTeClick(QObject*) {
    exibeDocumentos(btnVisualizaCTe, 1, 0, QStringLiteral("Erro ao Visualizar CTe. ("));
}
void TF_MultiCTe::btnImprimeMDFeClick(QObject*) {
    exibeDocumentos(btnImprimeMDFe, 0, 1, QStringLiteral("Erro ao Imprimir MDFe. ("));
}
void TF_MultiCTe::btnVisualizaMDFeClick(QObject*) {
    exibeDocumentos(btnVisualizaMDFe, 1, 1, QStringLiteral("Erro ao Visualizar MDFe. ("));
}

} // namespace zelta
