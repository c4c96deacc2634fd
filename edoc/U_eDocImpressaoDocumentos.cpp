/*
 * Drives a dialog that prints or previews the documents of the CT-e whose ids were placed under
 * key 16 before it was shown. FormShow runs the kReports query and lets its rows decide which
 * boxes can be ticked; both buttons then go through saida, which walks the same rows. Model
 * documents take the current row of ppQ_Reports through saidaModelo to either the report engine or
 * an office program, while the freight letter and refuelling voucher are handed to the manager
 * window. The queries in consultas_ exist for one model document at a time, so the cursor of
 * ppQ_Reports and that list are the shared state to respect.
 */
#include "edoc/U_eDocImpressaoDocumentos.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_CartaFrete.h"

#include "edoc/ArquivoZip.h"
#include "edoc/U_ImprimeDocumento.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/ReportTemplate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

namespace zelta {

namespace {

const QString kAviso = QStringLiteral(".:: Aviso ::.");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// One row per printable document of the CT-e under key 16.
const QString kReports = QStringLiteral(R"(SELECT * FROM (
SELECT M.ID_MODELO_DOCUMENTO, 'CO' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, M.MODELO,
       M.TIPO TIPO_DOCUMENTO, C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM ZELTA_FIS.CTE C, ZELTA_VEN.PARAMETROS VP, ZELTA.MODELO_DOCUMENTO M
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 16)
   AND VP.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND M.ID_MODELO_DOCUMENTO = VP.ID_MODELO_DOCUMENTO_CONTRATO
   AND NVL(C.TIPO_CTE, 0) IN (0, 3)
   AND EXISTS (SELECT 1 FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO VPD, ZELTA_FIS.CTE_VIAGEM V
                WHERE VPD.ID_CTE = C.ID_CTE AND V.ID_CTE_VIAGEM = VPD.ID_CTE_VIAGEM
                  AND NVL(V.SUBCONTRATACAO, 0) = 1)
   AND EXISTS (SELECT 1 FROM ZELTA.GRUPO_DOCUMENTO_PASTA P, ZELTA.GRUPO_DOCUMENTO_USUARIO U
                WHERE P.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA
                  AND U.ID_GRUPO_DOCUMENTO = P.ID_GRUPO_DOCUMENTO AND U.USUARIO = TRIM(USER))
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.TRANSPORTADORA T
                WHERE E.CODIGO_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE AND T.ID_ENTIDADE = E.ID_ENTIDADE
                  AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA EM
                                   WHERE REPLACE(REPLACE(REPLACE(EM.CGC, '.', ''), '/', ''), '-', '') =
                                         REPLACE(REPLACE(REPLACE(E.CPF_CNPJ, '.', ''), '/', ''), '-', '')))
UNION ALL
SELECT M.ID_MODELO_DOCUMENTO, 'DE' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, M.MODELO,
       M.TIPO TIPO_DOCUMENTO, C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM ZELTA_FIS.CTE C, ZELTA_VEN.DOCUMENTOS_TRANSPORTADORA D, ZELTA.MODELO_DOCUMENTO M
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 16)
   AND D.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND D.ID_ENTIDADE = DECODE(C.TOMADOR_SERVICO, 0, C.ID_ENTIDADE_REMETENTE, 1, C.ID_ENTIDADE_EXPEDIDOR,
                              2, C.ID_ENTIDADE_RECEBEDOR, 3, C.ID_ENTIDADE_DESTINATARIO, 4, C.ID_ENTIDADE_TOMADOR)
   AND M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.CTE S WHERE S.ID_CTE_SUBSTITUIDO = C.ID_CTE)
   AND NVL(C.TIPO_CTE, 0) IN (0, 3)
   AND EXISTS (SELECT 1 FROM ZELTA.GRUPO_DOCUMENTO_PASTA P, ZELTA.GRUPO_DOCUMENTO_USUARIO U
                WHERE P.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA
                  AND U.ID_GRUPO_DOCUMENTO = P.ID_GRUPO_DOCUMENTO AND U.USUARIO = TRIM(USER))
UNION ALL
SELECT 0 ID_MODELO_DOCUMENTO, 'CA' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM ZELTA_FIS.CTE C
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 16)
   AND EXISTS (SELECT 1 FROM ZELTA_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = C.ID_CTE)
   AND NVL(C.TIPO_CTE, 0) IN (0, 3)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ENTIDADE E, ZELTA_FIS.EMPRESA EM
                    WHERE E.CODIGO_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE
                      AND REPLACE(REPLACE(REPLACE(EM.CGC, '.', ''), '/', ''), '-', '') =
                          REPLACE(REPLACE(REPLACE(E.CPF_CNPJ, '.', ''), '/', ''), '-', ''))
UNION ALL
SELECT 0 ID_MODELO_DOCUMENTO, 'AB' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM ZELTA_FIS.CTE C
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 16)
   AND EXISTS (SELECT 1 FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO A
                WHERE A.ID_CTE_VIAGEM = C.ID_CTE_VIAGEM
                   OR A.ID_CTE_VIAGEM IN (SELECT VPD.ID_CTE_VIAGEM FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO VPD
                                           WHERE VPD.ID_CTE = C.ID_CTE))
) ORDER BY ID_CTE, TIPO)");

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

} // namespace

// Builds the boxes and loads the query text without opening it; the rows are first read in
// FormShow, so key 16 can still be filled between construction and showing.
TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QWidget* owner, TF_eDoc* janela)
    : TF_Print_Form5(owner), ppQ_Reports(DataBaseName(), QStringLiteral("ppQ_Reports")), janela_(janela) {
    setObjectName(QStringLiteral("F_eDocImpressaoDocumentos"));
    setCaption(QStringLiteral("Impressão de Documentos"));
    // CO and CA rows compare the subcontracted party's CPF_CNPJ with the companies' CGC after
    // dropping dots, slashes and hyphens, so '11.222.333/0001-44' equals '11222333000144'; a match
    // removes the row. DE rows pick the customer by TOMADOR_SERVICO (2 means
    // ID_ENTIDADE_RECEBEDOR) and drop a CT-e that another one substitutes. CO and DE also need the
    // database user to belong to a group holding the model's folder. CA and AB rows carry model id
    // 0 and a null MODELO: they only show that such a document exists.
    ppQ_Reports.sql().add(kReports);
    try {
        // The slash is added here because saidaProcessador joins the folder and the file name by
        // plain concatenation.
        DiretorioTemp = PastaTemporaria() + u'/';
    } catch (const std::exception&) {
        DiretorioTemp.clear();  // the model output refuses without a folder
    }

    auto* grupo = new QGroupBox(QStringLiteral("Documentos"), this);
    auto* grade = new QGridLayout(grupo);
    // The pointer comes in by reference so that the member itself receives the new box; `linha` is
    // the grid row, and the group box is the parent that deletes it.
    const auto caixa = [&](QCheckBox*& c, const char* nome, const QString& texto, int linha) {
        c = new QCheckBox(texto, grupo);
        c->setObjectName(QLatin1String(nome));
        grade->addWidget(c, linha, 0);
    };
    caixa(chkContrato, "chkContrato", QStringLiteral("Contrato Prestação Serviço"), 0);
    caixa(chkDeclaracao, "chkDeclaracao", QStringLiteral("Declaração"), 1);
    caixa(chkCartaFrete, "chkCartaFrete", QStringLiteral("Carta Frete"), 2);
    caixa(chkAbastecimento, "chkAbastecimento", QStringLiteral("Abastecimento Viagem"), 3);
    ClientLayout()->addWidget(grupo);
    ClientLayout()->addStretch(1);
    resize(360, 210);

    // A std::function throws when called empty, so a default is set at once; the member is public
    // and can be replaced before the first output.
    executaOffice = &executaOfficePadrao;
}

// Defined here, where TCartaFreteEdoc is a complete type: the header only forward-declares it, and
// the unique_ptr to it could not be destroyed from there.
TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() { consultas_.clear(); }

// Can run again on each showing: the query is reopened to read the present content of key 16, and
// the boxes are rebuilt from its rows.
void TF_eDocImpressaoDocumentos::FormShow(QObject* sender) {
    TF_Print_Form5::FormShow(sender);
    ppQ_Reports.close();
    ppQ_Reports.open();
    // All four boxes go back to disabled and unticked first, otherwise a type found on an earlier
    // showing would stay ticked with no row behind it.
    for (QCheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    // Keys are the TIPO literals of kReports. A new type in that query needs an entry here, or its
    // rows are skipped without notice.
    const std::map<QString, QCheckBox*> caixas{{QStringLiteral("CO"), chkContrato},
                                               {QStringLiteral("DE"), chkDeclaracao},
                                               {QStringLiteral("CA"), chkCartaFrete},
                                               {QStringLiteral("AB"), chkAbastecimento}};
    for (ppQ_Reports.first(); !ppQ_Reports.eof(); ppQ_Reports.next()) {
        const auto c = caixas.find(ppQ_Reports.fieldByName("TIPO").asString());
        if (c == caixas.end()) continue;
        // Several CT-e may bring the same type; repeating the assignment is harmless, and one row
        // is enough to offer the box.
        c->second->setEnabled(true);
        c->second->setChecked(true);
    }
    ppQ_Reports.first();
    // Decided once per showing. saidaModelo tests this value, so an office program installed while
    // the dialog is open is noticed only after FormShow runs again.
    Software = programaOffice().isEmpty() ? QStringLiteral("NENHUM") : QStringLiteral("OPENOFFICE");
}

// Searches the executable path for soffice first and libreoffice second, returning the full path
// of the first one found or an empty string when there is neither.
QString TF_eDocImpressaoDocumentos::programaOffice() const {
    for (const char* programa : {"soffice", "libreoffice"}) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(programa));
        if (!caminho.isEmpty()) return caminho;
    }
    return QString();
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(QObject* /*sender*/) { saida(false); }
void TF_eDocImpressaoDocumentos::B_ImprimeClick(QObject* /*sender*/) { saida(true); }

// True means the print call was made and returned, which is what saida counts as gone out. Without
// a manager window the clerk gets a message and the result is false.
bool TF_eDocImpressaoDocumentos::imprimeCartaFrete(bool imprimir) {
    if (!janela_) {
        aviso(QStringLiteral("A impressão da Carta Frete precisa do gerenciador de documentos."));
        return false;
    }
    // Created on the first letter and kept for the dialog's lifetime, because
    // geraNotaEntradaCartaFrete later works on this same object; a fresh one per print would lose
    // that link.
    if (!cartaFrete_) cartaFrete_ = std::make_unique<TCartaFreteEdoc>(*janela_);
    cartaFrete_->imprimeCartaFrete(imprimir);
    return true;
}

void TF_eDocImpressaoDocumentos::geraNotaEntradaCartaFrete() {
    // With no letter requested through this dialog the object was never created, and the call does
    // nothing.
    if (cartaFrete_) cartaFrete_->geraNotaEntradaCartaFrete();
}

bool TF_eDocImpressaoDocumentos::previewAbastecimentoViagem(bool imprimir) {
    if (!janela_) {
        aviso(QStringLiteral("A impressão do Abastecimento da Viagem precisa do gerenciador de documentos."));
        return false;
    }
    janela_->previewAbastecimentoViagem(imprimir);
    return true;
}

// Linear search ignoring case; the first match wins and null means no such query. The pointer is
// owned by consultas_, so it must not be kept past the current document: saida empties the list
// after each one.
db::Query* TF_eDocImpressaoDocumentos::consulta(const QString& nome) const {
    for (const Consulta& c : consultas_)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return c.query.get();
    return nullptr;
}

// Runs in stages: refuse an empty selection, refuse unauthorised CT-e, produce the models row by
// row, then the letter and the voucher, and finally compare what was asked with what went out.
void TF_eDocImpressaoDocumentos::saida(bool imprimir) {
    if (!chkContrato->isChecked() && !chkDeclaracao->isChecked() && !chkCartaFrete->isChecked() &&
        !chkAbastecimento->isChecked()) {
        aviso(QStringLiteral("É Necessário Informar um Tipo de Documento!"));
        return;
    }
    // A CT-e in normal emission must be authorised; contingency forms pass in any situation.
    for (ppQ_Reports.first(); !ppQ_Reports.eof(); ppQ_Reports.next()) {
        // This pass finishes before any output and covers rows of unticked types too, so one
        // refusal stops everything. With three CT-e in FORMA_EMISSAO 1 and SITUACAO 'A', 'A' and
        // 'X', nothing is printed, not even the first two.
        if (ppQ_Reports.fieldByName("SITUACAO").asString() != QLatin1String("A") &&
            ppQ_Reports.fieldByName("FORMA_EMISSAO").asInteger() == 1) {
            aviso(QStringLiteral("O CT-e ") + ppQ_Reports.fieldByName("NUMERO_DOCUMENTO").asString() +
                  QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."));
            return;
        }
    }
    // Emptied only once the checks have passed, so a refused action leaves the previous list as it
    // was.
    arquivosGerados.clear();
    int pedidos = 0, emitidos = 0;   // every document asked for, and those that went out
    if (chkContrato->isChecked() || chkDeclaracao->isChecked()) {
        cont = 0;
        // The called methods read the model, its type and its file name from the current row, so
        // nothing below may move this cursor.
        for (ppQ_Reports.first(); !ppQ_Reports.eof(); ppQ_Reports.next()) {
            const QString tipo = ppQ_Reports.fieldByName("TIPO").asString();
            if (!((tipo == QLatin1String("CO") && chkContrato->isChecked()) ||
                  (tipo == QLatin1String("DE") && chkDeclaracao->isChecked())))
                continue;
            ++pedidos;
            try {
                // Clearing first leaves a single CT-e under key 17 for the model's queries.
                // Without it, after CT-e 10 the document of CT-e 11 would find both ids there.
                LimpaClausulaIn(17);
                InsereClausulaIn(17, ppQ_Reports.fieldByName("ID_CTE").asFloat());
            } catch (const std::exception&) {
                ui::Dialogs::messageBox(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"),
                                        kAdvertencia, ui::MB_OK | ui::MB_ICONERROR);
                // The document was already added to pedidos, so skipping it shows up in the
                // closing message, and the remaining rows are still tried.
                continue;
            }
            ++cont;
            // Scope guard: the queries are released when the iteration ends, also when saidaModelo
            // throws, so none stays open into the next document.
            struct Libera {
                std::vector<Consulta>& c;
                ~Libera() { c.clear(); }
            } libera{consultas_};
            if (saidaModelo(imprimir)) ++emitidos;
        }
    }
    if (chkCartaFrete->isChecked()) {
        // The letter counts as one document however many CT-e are selected. Two contracts plus the
        // letter make pedidos 3, not 4.
        ++pedidos;
        if (imprimeCartaFrete(imprimir)) ++emitidos;
    }
    if (chkAbastecimento->isChecked()) {
        ++pedidos;
        if (previewAbastecimentoViagem(imprimir)) ++emitidos;
    }
    // "Concluído" only when every document went out; otherwise how many did.
    if (emitidos < pedidos) {
        // If one of those three fails, the message reads "2 de 3".
        ui::Dialogs::messageBox(QStringLiteral("Processo concluído com falhas: %1 de %2 documento(s) %3.")
                                    .arg(emitidos)
                                    .arg(pedidos)
                                    .arg(imprimir ? QStringLiteral("impresso(s)") : QStringLiteral("visualizado(s)")),
                                kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    ui::Dialogs::messageBox(QStringLiteral("Processo Concluído!"), kAviso, ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Only prepares the model's queries; opening them is left to the output methods, which know the
// order. Entries with PESQUISA other than 0 are left out. A null master becomes 0, which marks a
// top-level query and sorts it first: ids 5 (no master), 7 (master 5) and 9 (no master) come as 5,
// 9, 7.
void TF_eDocImpressaoDocumentos::criaConsultas(double idModelo) {
    consultas_.clear();
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT Q.ID_MODELO_DOCUMENTO_QUERY, Q.NOME, Q.COMANDO_SQL, NVL(Q.ID_QUERY_MASTER, 0) ID_QUERY_MASTER,"
                          "       (SELECT M.NOME FROM ZELTA.MODELO_DOCUMENTO_QUERY M"
                          "         WHERE M.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER) NOME_MASTER"
                          "  FROM ZELTA.MODELO_DOCUMENTO_QUERY Q"
                          " WHERE Q.ID_MODELO_DOCUMENTO = :ID AND NVL(Q.PESQUISA, 0) = 0"
                          " ORDER BY NVL(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY"),
           {{QStringLiteral("ID"), idModelo}});
    for (q.first(); !q.eof(); q.next()) {
        Consulta c;
        c.nome = q.fieldByName("NOME").asString();
        c.id = q.fieldByName("ID_MODELO_DOCUMENTO_QUERY").asFloat();
        c.master = q.fieldByName("ID_QUERY_MASTER").asFloat();
        c.nomeMaster = q.fieldByName("NOME_MASTER").asString();
        // The prefix goes into the component name only; lookups by consulta and the master links
        // compare the bare NOME. Holding the query by unique_ptr also keeps its address stable
        // while the vector grows.
        c.query = std::make_unique<db::Query>(DataBaseName(), QStringLiteral("RBspd_") + c.nome);
        c.query->sql().setText(q.fieldByName("COMANDO_SQL").asString());
        consultas_.push_back(std::move(c));
    }
}

// Opens (when closed) and refreshes the data queries whose master is `nomeMaster`,
// their binds taken from the master's current row.
void TF_eDocImpressaoDocumentos::atualizaDetalhes(const QString& nomeMaster) {
    // May be null or closed; the details are then still opened, with their binds left as they are.
    db::Query* master = consulta(nomeMaster);
    for (Consulta& c : consultas_) {
        // Top-level queries have no master and are opened by the output methods, so they are
        // passed over here.
        if (c.master == 0 || c.nomeMaster.compare(nomeMaster, Qt::CaseInsensitive) != 0) continue;
        // Closed before the binds change so that the open below runs the query again with the new
        // master row's values.
        c.query->close();
        db::ParameterList& binds = c.query->params();
        for (int i = 0; i < binds.count(); ++i)
            if (master && master->active())
                if (const db::Field* f = master->findField(binds[i].name())) binds[i].setValue(f->value());
        c.query->open();
        // Goes down one level only after this query is open, since its own details read their
        // binds from its current row. The recursion must not add or remove entries in consultas_,
        // as the loop holds a reference into it.
        atualizaDetalhes(c.nome);
    }
}

// TIPO_DOCUMENTO 'R' goes to the report engine, which needs no office program; any other value
// goes to the office route, so the Software test comes after that branch.
bool TF_eDocImpressaoDocumentos::saidaModelo(bool imprimir) {
    criaConsultas(ppQ_Reports.fieldByName("ID_MODELO_DOCUMENTO").asFloat());
    if (ppQ_Reports.fieldByName("TIPO_DOCUMENTO").asString() == QLatin1String("R")) {
        return saidaRelatorio(imprimir);
    }
    if (Software == QLatin1String("NENHUM")) {
        ui::Dialogs::messageBox(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!") +
                                    u'\r' + QStringLiteral("Verifique a instalação do Microsoft Office ou OpenOffice"),
                                kAdvertencia, ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return saidaProcessador(imprimir);
}

bool TF_eDocImpressaoDocumentos::saidaRelatorio(bool imprimir) {
    std::map<QString, const print::DataPipeline*> dados;
    // Owns the pipelines that `dados` points to. Being declared before `relatorio`, it is
    // destroyed after it, so the report does not outlive its data sources.
    std::vector<std::unique_ptr<print::DataSetPipeline>> pipelines;
    for (Consulta& c : consultas_) {
        // Only top-level queries are opened directly; atualizaDetalhes then opens everything below
        // each one, which needs the master's row for its binds.
        if (c.master != 0) continue;
        c.query->open();
        atualizaDetalhes(c.nome);
    }
    for (Consulta& c : consultas_) {
        pipelines.push_back(std::make_unique<print::DataSetPipeline>(*c.query));
        // The template finds its data under the bare NOME; should two queries share the same
        // spelling, the later one takes the entry.
        dados[c.nome] = pipelines.back().get();
    }
    std::unique_ptr<print::Report> relatorio;
    try {
        // The stored template is read as UTF-8 text. A template that fails to load is reported and
        // counted as not gone out, and the loop in saida moves on.
        relatorio = print::ReportTemplate::load(
            QString::fromUtf8(ppQ_Reports.fieldByName("MODELO").asBytes()), dados);
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao carregar o modelo do relatório.\r") + ui::exceptionMessage(e),
                                ui::mtError, ui::mbOK);
        return false;
    }
    if (!imprimir) {
        TF_Preview(this).Execute(*relatorio);
        return true;
    }
    relatorio->device = QStringLiteral("Printer");
    // With the dialog off, a run over several CT-e prints straight through instead of stopping for
    // each document.
    relatorio->showPrintDialog = false;
    relatorio->print();
    return true;
}

// Merges field values into the stored model, writes the result to the temporary folder and hands
// that file to the office program. Failures up to the writing are shown and return false before
// any program is started.
bool TF_eDocImpressaoDocumentos::saidaProcessador(bool imprimir) {
    // The register's file name is only a name: a folder in it never leaves the temporary folder.
    const QString nome = QFileInfo(ppQ_Reports.fieldByName("NOME_ARQUIVO").asString()).fileName();
    const QString caminho = DiretorioTemp + nome;
    const QByteArray modelo = ppQ_Reports.fieldByName("MODELO").asBytes();
    try {
        // The name can be empty even when the register is filled: fileName() of "modelos/" is "".
        // Throwing here reaches the same message and false result as a failed merge or write.
        if (DiretorioTemp.isEmpty() || nome.isEmpty()) throw Exception(QStringLiteral("Modelo sem arquivo."));
        QList<TEntradaZip> pacote;
        bool zip = true;
        try {
            pacote = lerZip(modelo);
        } catch (const std::exception&) {
            zip = false;  // a plain-text model (RTF, HTML, text) is merged as it stands
        }
        const auto grava = [&](const QList<QPair<QString, QString>>& valores) {
            QByteArray dados;
            if (zip) {
                // Works on a copy because the merge replaces the placeholders; `pacote` must stay
                // untouched for the next row's call.
                QList<TEntradaZip> copia = pacote;
                // Limits the merge to the text parts of Word and OpenDocument packages.
                // "word/header2.xml" and "content.xml" match; "word/styles.xml" and pictures do
                // not and are packed again unchanged.
                static const QRegularExpression partes(
                    QStringLiteral("^(word/(document|header\\d*|footer\\d*)\\.xml|content\\.xml|styles\\.xml)$"));
                for (TEntradaZip& e : copia)
                    if (partes.match(e.nome).hasMatch()) e.dados = mesclaXml(e.dados, valores);
                dados = gravarZip(copia);
            } else {
                dados = mesclaXml(modelo, valores, false);
            }
            core::writeFileWhole(caminho, dados);
        };
        db::Query* principal = nullptr;
        QString nomePrincipal;
        for (Consulta& c : consultas_)
            if (c.master == 0) {
                // Takes the first top-level query, which by the order in criaConsultas is the one
                // with the lowest id; any further top-level query is not opened on this route.
                principal = c.query.get();
                nomePrincipal = c.nome;
                break;
            }
        if (!principal) {
            // A model without queries is still written, merged with an empty list of values.
            grava({});
        } else {
            principal->open();
            // Each row of the top-level query is merged in the same place: the last one stays.
            for (principal->first(); !principal->eof(); principal->next()) {
                atualizaDetalhes(nomePrincipal);
                QList<QPair<QString, QString>> valores;
                // Names are passed in upper case, each paired with the field's text for the
                // current row.
                for (const db::Field* f : principal->fields()) valores.append({f->fieldName().toUpper(), f->asString()});
                grava(valores);
            }
            // With no rows the loop above wrote nothing, and the office program would be given a
            // file that this call had not produced; one merge without values fills that gap.
            if (principal->isEmpty()) grava({});
        }
    } catch (const std::exception& e) {
        ui::Dialogs::messageBox(ui::exceptionMessage(e), kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // Recorded once the file is written and before the program starts, so the list also holds a
    // file whose viewing or printing then failed.
    arquivosGerados << caminho;
    const QString programa = programaOffice();
    // Printing uses LibreOffice's windowless mode with -p, which sends the file to the default
    // printer; viewing opens the normal window without the splash screen.
    const QStringList argumentos = imprimir ? QStringList{QStringLiteral("--headless"), QStringLiteral("-p"), caminho}
                                            : QStringList{QStringLiteral("--nologo"), caminho};
    // The last argument asks the runner to wait when printing, but not when viewing, where the
    // clerk may keep the document open.
    if (executaOffice(programa, argumentos, imprimir)) return true;
    aviso(QStringLiteral("Não foi possível iniciar o OpenOffice.") + QStringLiteral("\r\n") +
          QStringLiteral("Verifique se este software está instalado!"));
    return false;
}

} // namespace zelta
