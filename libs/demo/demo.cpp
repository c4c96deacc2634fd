// demo: entries for demonstrations on the embedded demo database, built like
// faturex, entrex and notex. The fiscal-document manager is reached from
// billing and from the fiscal-notes browser; until those windows exist this
// entry opens it as billing does after invoicing a load: the loads go under
// selection key 14 and the manager of their company manages them.
#include "platform/core/AtomicFile.h"
#include "billing/U_Faturamento.h"
#include "billing/ChamadaNotaFaturada.h"
#include "billing/U_Nota_Faturada.h"
#include "edoc/ComponentesFiscais.h"
#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "frame/ConsultaClienteSefazRomaneio.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "edoc/ConferenciaNFeSaida.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "server/autoridade/AutoridadeDemo.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDoc_NFCePDV.h"
#include "invoices/U_CEP.h"
#include "invoices/U_DevolucaoExportacaoProdutosManual.h"
#include "libs/demo/DevolucaoProdutos.h"
#include "invoices/U_AprovacaoTituloPagarDetalhe.h"
#include "invoices/U_MotivoDevolucao.h"
#include "invoices/U_Gera_Nota_Saida.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "invoices/U_eDocObservacao.h"
#include "shipping/U_DistribuicaoMarchant.h"
#include "shipping/U_DistribuicaoMarchantPeso.h"
#include "shipping/U_ExportacaoProdutosExpedidos.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "payables/banks/U_Banco.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "receivables/U_BoletoAPI.h"
#include "receivables/U_ImpressaoDuplicata.h"
#include "receivables/U_Faturamento_Impressao_Parametros.h"
#include "receivables/U_DevolucaoMercadoria.h"
#include "receivables/U_Instrucao_Titulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "edoc/U_ImprimeDocumento.h"
#include "frame/LibraryFrame.h"
#include "platform/db/Transaction.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "incoming/nfe/U_NFe.h"
#include "invoices/U_SEFAZ.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_LayoutNotaFiscal.h"
#include "platform/ui/DataGrid.h"
#include "integration/rest/Cielo.API.Checkout.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_BoletimOcorrenciaDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"

#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/net/HttpClient.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "layouts/incoming/U_LayoutNotaEntrada.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "incoming/list/U_Dados_XML_Novo.h"
#include "platform/core/UserSettings.h"
#include "server/autoridade/ArmazemXmlDouble.h"
#include "server/autoridade/GerenciadorEdocDemo.h"
#include "server/autoridade/GerenciadorXmlDouble.h"
#include "layouts/outgoing/ExportacoesNotaSaida.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaPrimoza.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacen.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCalfora.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCamdrel.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAurelca.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaVastoro.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAgrelon.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaOmbrel.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaVitamor.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaRibandra.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAvulsaServicoBreltons.h"
#include "invoices/U_Nota_Avulsa.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacenContinuo.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaTelpo.h"
#include "billing/U_Nota_Faturada.h"
#include "platform/print/RDprint.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <functional>
#include <utility>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLineEdit>
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo_Quimica.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_FrezzoCP.h"
#include "host/TF_Devolucao_Nota_Saida.h"
#include "platform/db/Database.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QVBoxLayout>

#include <QScopeGuard>
#include <QList>
#include <exception>

// The outgoing-invoice layouts, exported here as faturex exports them, so that
// the billed-invoices window's print command finds the configured one by name.
// The Frezzo_Quimica return form, which no export of faturex runs until the
// Frezzo firm's return form lands: the host prints it through its return list.
ZELTA_EXPORT void ex_impressao_nota_devolucao_frezzo_quimica(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoFrezzoQuimica(owner, impressora);
}
ZELTA_EXPORTA_LAYOUTS_NOTA_SAIDA()

ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

namespace {

// The demo company that sends its NF-e through the manager service.
constexpr int kEmpresaGerenciador = 10;

// Runs a window entry as every entry of the library runs: on the host's
// session (the library's own connection when the host bound none), an error
// shown by the library's error form instead of reaching the host.
void executa(void (*abre)()) {
    try {
        zelta::GaranteConexaoBiblioteca();
        abre();
    } catch (...) {
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// Every invoice of today's load of the Frezzo plant selected in the
// billed-invoices window, the clerk standing on the last one.
void selecionaCarga2601(zelta::TF_Nota_Faturada& janela) {
    const QString carga = QString::number(qint64(janela.romaneio));
    if (!janela.Q_Nota_Fiscal.active() || janela.Q_Nota_Fiscal.eof())
        throw zelta::Exception(QStringLiteral("Não há notas do romaneio %1 na base de demonstração.").arg(carga));
    for (janela.Q_Nota_Fiscal.first(); !janela.Q_Nota_Fiscal.eof(); janela.Q_Nota_Fiscal.next())
        janela.selecao.append({janela.Q_Nota_Fiscal.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(),
                               QStringLiteral("Emitida")});
    janela.Q_Nota_Fiscal.last();
    // Every form's printer previews: whichever the layout takes, the demo reaches no printer.
    for (zelta::print::RDprint* impressora :
         {&janela.RDprint, &janela.RDprint1, &janela.RDprint2, &janela.RDprint3, &janela.RDprint4}) {
        impressora->OpcoesPreview.Preview = true;
        impressora->Titulo = QStringLiteral("Notas faturadas - romaneio %1").arg(carga);
    }
    // These entries show the customers' forms: the run prints as a company
    // without NF-e does, whatever the demo company's NF-e settings say.
    janela.utiliza_nfe = 0;
}

// The window's print command over that selection, printed by the layout the
// configuration names into the kit's preview.
void imprimeCarga2601() {
    zelta::TF_Nota_Faturada janela;
    janela.romaneio = 2601;
    janela.FormShow();
    selecionaCarga2601(janela);
    janela.b_imprime_notaClick();
}

// The same in the open window with another member as the configured layout
// for this run (the demo database's configuration is put back afterwards). A
// run the clerk stops (the silent abort) leaves the window as it stands.
void imprimeCarga2601Com(const QString& exportacao, int romaneio = 2601) {
    auto* janela = zelta::Application->createForm<zelta::TF_Nota_Faturada>();
    zelta::F_Nota_Faturada = janela;
    janela->romaneio = romaneio;
    janela->show();
    janela->FormShow();
    selecionaCarga2601(*janela);
    const QVariant anterior = zelta::LeConfiguracao(QStringLiteral("imprime_nota_saida"));
    auto configura = [](const QVariant& nome) {
        zelta::db::Query q(zelta::DataBaseName());
        q.sql().setText(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_NOTA_SAIDA = :NOME"));
        q.paramByName(QStringLiteral("NOME")).setValue(nome);
        q.execSql();
    };
    configura(exportacao);
    try {
        janela->b_imprime_notaClick();
    } catch (const zelta::Abort&) {
        configura(anterior);
        return;
    } catch (...) {
        configura(anterior);
        throw;
    }
    configura(anterior);
}

// The demo incoming invoice of the form CONFIG_ZELTA.imprime_nota_entrada
// names, printed into the preview, as the incoming-invoice windows print it:
// the export that column names, on the demo invoice made for that form
// (company 4's on the Ravelo form). A refused print or a form that handed the
// invoice to another form ends quietly, as at the windows.
void notaEntradaGlacenRavelo() {
    struct NotaDemo {
        const char* exportacao;
        int nota; // 0: the first invoice of company 4
        const char* titulo;
    };
    static const NotaDemo kNotas[] = {
        {"ex_imprime_nota_entrada_glacen_ravelo", 0, "Glacen Ravelo"},
        {"ex_imprime_nota_entrada_glacen_tavesso", 7801, "Glacen Tavesso"},
        {"ex_imprime_nota_entrada_glacen", 7803, "Glacen"},
        {"ex_imprime_nota_entrada_glacen_continuo", 7804, "Glacen Contínuo"},
        {"ex_imprime_nota_entrada_glacen_sorrada", 7804, "Glacen Sorrada"},
        {"ex_imprime_nota_entrada_glacen_morendo", 7804, "Glacen Morendo"},
        {"ex_imprime_nota_entrada_carnoval", 7802, "Carnoval (Ospra)"},
        {"ex_ImprimeNotaEntradaTelpo", 7803, "Telpo"},
        {"ex_ImpressaoNotaEntradaBreltonsQuessaly", 7805, "BreltonsQuessaly"},
        {"ex_ImpressaoNotaEntradaDunvale", 7861, "Dunvale"},
        {"ex_imprime_nota_entrada_velumia", 7862, "Velumia"},
        {"ex_imprime_nota_entrada_frezzoCP", 7864, "FrezzoCP"},
        {"ex_imprime_nota_entrada_wendora", 7865, "Wendora"},
        {"ex_imprime_nota_entrada_aurelca", 7866, "Aurelca"},
        {"ex_imprime_nota_entrada_vastoro", 7866, "Vastoro"},
        {"ex_imprime_nota_entrada_camdrel", 7867, "Camdrel"},
        {"ex_ImprimeNotaEntradaCamdrelNovo", 7867, "CamdrelNovo"},
        {"ex_imprime_nota_entrada_agrelon", 7868, "Agrelon"},
    };
    const QString exportacao = zelta::LeConfiguracao(QStringLiteral("IMPRIME_NOTA_ENTRADA")).toString();
    const zelta::layouts::RotinaNotaEntrada layout = zelta::layouts::LayoutNotaEntradaPorExportacao(exportacao);
    const NotaDemo* demo = nullptr;
    for (const NotaDemo& n : kNotas)
        if (exportacao == QLatin1String(n.exportacao)) demo = &n;
    if (!layout || !demo)
        throw zelta::Exception(
            QStringLiteral("O formulário de nota de entrada configurado (%1) não está disponível.").arg(exportacao));
    const QVariant nota =
        demo->nota ? QVariant(demo->nota)
                   : zelta::db::Query::scalar(QStringLiteral(
                         "SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 4"));
    if (nota.isNull())
        throw zelta::Exception(QStringLiteral("Não há nota de entrada da empresa 4 na base de demonstração."));
    zelta::print::RDprint impressora(QStringLiteral("RDprint"));
    impressora.OpcoesPreview.Preview = true;
    impressora.Titulo = QStringLiteral("Nota de entrada - ") + QString::fromUtf8(demo->titulo);
    // Printed into the preview, whose own print button offers the printer.
    impressora.Tag = 1;
    try {
        layout(nullptr, &impressora, nota.toDouble());
    } catch (const zelta::Abort&) {
        // The form's own message, if any, was shown; the windows end the same way.
    }
}

// The host's return list on the Frezzo group's forms, as the host opens it
// for the plants that print on them: the clerk marks returns, picks the form
// and prints into the preview; the window puts the marked returns under key 0
// and runs the chosen form.
void devolucoesFrezzo() {
    using Formulario = std::pair<const char*, void (*)(QObject*, zelta::print::RDprint*)>;
    static const Formulario kFormularios[] = {
        {"ex_impressao_nota_devolucao_frezzo", &zelta::layouts::ImprimeNotaDevolucaoFrezzo},
        {"ex_impressao_nota_devolucao_frezzocp", &zelta::layouts::ImprimeNotaDevolucaoFrezzoCP},
        {"ex_impressao_nota_devolucao_frezzo_quimica", &zelta::layouts::ImprimeNotaDevolucaoFrezzoQuimica},
    };
    QStringList nomes;
    for (const Formulario& f : kFormularios) nomes << QString::fromLatin1(f.first);
    zelta::db::Database* base = zelta::db::Database::find(zelta::DataBaseName());
    if (!base) throw zelta::Exception(QStringLiteral("Banco de dados Data_Base não encontrado."));
    QDialog dialogo;
    auto* janela = new zelta::host::TF_Devolucao_Nota_Saida(
        base->connection(), nomes,
        [](const QString& nome, QObject* owner, zelta::print::RDprint* impressora) {
            for (const Formulario& f : kFormularios)
                if (nome == QLatin1String(f.first)) return f.second(owner, impressora);
        },
        &dialogo);
    janela->RDprint1.OpcoesPreview.Preview = true;
    dialogo.setWindowTitle(janela->windowTitle());
    (new QVBoxLayout(&dialogo))->addWidget(janela);
    janela->SelecionaDevolucao(71532);
    dialogo.resize(1040, 520);
    zelta::ui::ModalRunner::current().run(dialogo);
}

// The earlier incoming-invoice list, as executa_nota_entrada opens it. The demo
// firm works with the unified incoming invoice, which the list's creation
// refuses; the switch reads 0 only inside a transaction of this session while
// the list is created, and that transaction is undone before the list shows,
// so no other session and no later window ever sees it changed. Should the
// creation have committed on its way, the switch is written back as well.
// Nothing reads the switch after creation.
void notaEntradaAntiga() {
    zelta::GaranteConexaoBiblioteca();
    const QVariant unificada = zelta::LeConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA"));
    auto grava = [](const QVariant& valor) {
        zelta::db::Query q(zelta::DataBaseName());
        q.sql().setText(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = :VALOR"));
        q.paramByName(QStringLiteral("VALOR")).setDataType(zelta::db::FieldType::Integer);
        q.paramByName(QStringLiteral("VALOR")).setValue(valor);
        q.execSql();
    };
    const auto restaura = qScopeGuard([&] {
        try {
            if (zelta::LeConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA")) != unificada) grava(unificada);
        } catch (...) {
            zelta::Application->handleException(nullptr, std::current_exception());
        }
    });
    {
        zelta::db::Query sessao(zelta::DataBaseName());
        zelta::db::Transaction soNestaSessao(sessao.database());
        grava(0);
        zelta::F_Nota_Entrada = zelta::Application->createForm<zelta::TF_Nota_Entrada>();
        soNestaSessao.rollback();
    }
    zelta::ShowLibraryForm(zelta::F_Nota_Entrada, false);
}

// The XML import of a company reaches the manager's double on this machine,
// and the user's folders of the XML dialog are `raiz`'s pick-up and backup folders.
void apontaImportacaoXml(int empresa, int porta, const QDir& raiz) {
    zelta::db::Query q(zelta::DataBaseName());
    q.sql().setText(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = :PORTA "
                                   "WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.paramByName(QStringLiteral("PORTA")).setAsInteger(porta);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    q.execSql();
    zelta::core::UserSettings registro;
    registro.openKey(QString::fromLatin1(zelta::dadosxml::kChaveRegistro), true);
    registro.writeString(QStringLiteral("caminho"), raiz.filePath(QStringLiteral("coleta")));
    registro.writeString(QStringLiteral("caminhoBackup"), raiz.filePath(QStringLiteral("importados")));
}

// The branch's XML import (company 11) as a plant runs it: the manager's web
// API holding the branch's supplier NF-e (4.00, 3.10 and, from file 9f, the
// 2.00 that opens the NF-e 2.00 import window) and their DANFE (a double on this
// machine, for as long as the library is loaded), the CT-e file and the
// pick-up folder where two files carry the CT-e's key, and the folders the
// dialog remembers for the user.
void preparaImportacaoXmlAnterior() {
    static std::unique_ptr<zelta::netdoubles::GerenciadorXmlDouble> gerenciador;
    static QTemporaryDir pasta;
    if (gerenciador) return;
    gerenciador =
        std::make_unique<zelta::netdoubles::GerenciadorXmlDouble>(QStringLiteral("xml"), QStringLiteral("demo"));
    zelta::db::Query docs(zelta::DataBaseName());
    docs.open(QStringLiteral(
        "SELECT CHAVE, ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE BETWEEN 56001 AND 56099 "
        "OR ID_MDE_XMLNFE BETWEEN 9117001 AND 9117099"));
    const QDir raiz(pasta.path());
    for (raiz.mkpath(QStringLiteral("coleta")); !docs.eof(); docs.next()) {
        const QString chave = docs.fieldByName("CHAVE").asString();
        const QByteArray xml = docs.fieldByName("ARQUIVO_XML").asBytes();
        if (chave.mid(20, 2) == QLatin1String("55")) {
            gerenciador->documento(chave, QString::fromUtf8(xml));
            gerenciador->danfe(chave, QByteArray("%PDF-1.4\n% DANFE ") + chave.toLatin1() + "\n%%EOF\n");
            continue;
        }
        for (const QString& nome :
             {chave + QStringLiteral("-procCTe.xml"), QStringLiteral("coleta/") + chave + QStringLiteral("-cte.xml"),
              QStringLiteral("coleta/") + chave + QStringLiteral("-procCTe.xml")}) {
            QFile f(raiz.filePath(nome));
            if (f.open(QIODevice::WriteOnly)) f.write(xml);
        }
    }
    apontaImportacaoXml(11, gerenciador->port(), raiz);
}

// A supplier's document of the demo folder booked on the day the demo runs:
// each instalment falls due as many days after that day as it fell after the
// document's emission, so no title is due before its entry. A signed
// document stands as its issuer signed it.
QString vencimentosDoDia(const QString& xml) {
    if (xml.contains(QLatin1String("<Signature"))) return xml;
    static const QRegularExpression emissao(QStringLiteral("<dh?Emi>(\\d{4}-\\d{2}-\\d{2})"));
    static const QRegularExpression vencimento(QStringLiteral("<dVenc>(\\d{4}-\\d{2}-\\d{2})</dVenc>"));
    const QDate emitida = QDate::fromString(emissao.match(xml).captured(1), Qt::ISODate);
    if (!emitida.isValid()) return xml;
    const QDate hoje = zelta::DataHoraServidor().date();
    QString saida;
    qsizetype copiado = 0;
    for (auto it = vencimento.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QDate vence = QDate::fromString(m.captured(1), Qt::ISODate);
        if (!vence.isValid()) continue;
        saida += QStringView(xml).mid(copiado, m.capturedStart(1) - copiado);
        saida += hoje.addDays(emitida.daysTo(vence)).toString(Qt::ISODate);
        copiado = m.capturedEnd(1);
    }
    saida += QStringView(xml).mid(copiado);
    return saida;
}

// Company 10's "Dados XML" as ImportaXML opens it: the manager's web API (a
// double on this machine for as long as the library is loaded, answering the
// company's own login) holding the salt supplier's NF-e 4.00, and the pick-up
// folder, remembered for the user, with the demo's CT-e 2.00 of the carrier
// and NF-e 3.10 of the packaging supplier (the NF-e read by its file name in
// developer mode, Ctrl+Shift+M).
void dadosXml() {
    static std::unique_ptr<zelta::netdoubles::GerenciadorXmlDouble> gerenciador;
    static QTemporaryDir pasta;
    if (!gerenciador) {
        zelta::db::Query p(zelta::DataBaseName());
        p.open(QStringLiteral("SELECT XML_USUARIO, XML_SENHA, EDOC_DELIMITADOR FROM ZELTA_NFE.PARAMETROS "
                              "WHERE CODIGO_EMPRESA = 10"));
        gerenciador = std::make_unique<zelta::netdoubles::GerenciadorXmlDouble>(
            p.fieldByName("XML_USUARIO").asString(), p.fieldByName("XML_SENHA").asString(),
            p.fieldByName("EDOC_DELIMITADOR").asString());
        zelta::db::Query docs(zelta::DataBaseName());
        docs.open(QStringLiteral("SELECT CHAVE, ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE = 18001"));
        if (!docs.isEmpty())
            gerenciador->documento(docs.fieldByName("CHAVE").asString(),
                                   QString::fromUtf8(docs.fieldByName("ARQUIVO_XML").asBytes()));
        const QDir raiz(pasta.path());
        raiz.mkpath(QStringLiteral("coleta"));
        const QDir demo(QStringLiteral(":/zelta/demo/dados_xml"));
        for (const QString& nome : demo.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            QFile origem(demo.filePath(nome));
            if (!origem.open(QIODevice::ReadOnly)) continue;
            zelta::core::AtomicFile copia(raiz.filePath(QStringLiteral("coleta/") + nome));
            copia.write(vencimentosDoDia(QString::fromUtf8(origem.readAll())).toUtf8());
            copia.commit();
        }
        apontaImportacaoXml(10, gerenciador->port(), raiz);
    }
    auto* janela = new zelta::TF_Dados_XML_Novo(nullptr);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    try {
        janela->ImportaXML(nullptr, 10);
    } catch (...) {
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// The clerk's "Altera" on one note of the earlier incoming-invoice list: the list's
// cursor goes to the note and its detail window opens over the list.
void alteraNota(zelta::TF_Nota_Entrada& lista, int sequencial) {
    if (!lista.Q_Nota_Entrada.active() ||
        !lista.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial))
        throw zelta::Exception(QStringLiteral("A nota de entrada %1 não está na lista de demonstração.").arg(sequencial));
    lista.B_AlteraClick(nullptr);
}

// The earlier list of the Umuarama branch whose suppliers' keys are checked at
// the tax authority: the XML store of documents addressed to the branch and
// the manager's distribution synchronisation, one double on this machine for
// as long as the library is loaded, holding the key of the salt note 300001
// as authorised, the cancelled one of 300005, and the key of the bags note
// 300002 waiting to be synchronised. It answers the branch's own credentials.
// The pallets note 300003 is opened from the list on its "Conferência" page.
void notaEntradaAntigaConferencia() {
    static std::unique_ptr<zelta::netdoubles::ArmazemXmlDouble> armazem;
    if (!armazem) {
        zelta::db::Query p(zelta::DataBaseName());
        p.open(QStringLiteral("SELECT ZELTA.SO_NUMERO(E.CGC) CNPJ, P.XML_GRUPO, P.XML_USUARIO, P.XML_SENHA, "
                              "P.EDOC_DELIMITADOR FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E "
                              "WHERE P.CODIGO_EMPRESA = 11 AND E.CODIGO_EMPRESA = 11"));
        armazem = std::make_unique<zelta::netdoubles::ArmazemXmlDouble>(
            zelta::netdoubles::ArmazemXmlDouble::Credenciais{
                p.fieldByName("CNPJ").asString(), p.fieldByName("XML_GRUPO").asString(),
                p.fieldByName("XML_USUARIO").asString(), p.fieldByName("XML_SENHA").asString()},
            p.fieldByName("EDOC_DELIMITADOR").asString());
        zelta::db::Query chaves(zelta::DataBaseName());
        chaves.open(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA IN (300001, 300002, 300005)"));
        for (; !chaves.eof(); chaves.next()) {
            const int nota = int(chaves.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
            const QString chave = chaves.fieldByName("CHAVE_ACESSO_NFE").asString();
            if (nota == 300002) armazem->pendente(chave, QStringLiteral("AUTORIZADA"));
            else armazem->documento(chave, nota == 300005 ? QStringLiteral("CANCELADA") : QStringLiteral("AUTORIZADA"));
        }
        zelta::db::Query aponta(zelta::DataBaseName());
        aponta.sql().setText(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ENDERECO_ARMAZEM_XML = :ENDERECO"));
        aponta.paramByName(QStringLiteral("ENDERECO")).setAsString(armazem->enderecoArmazem());
        aponta.execSql();
        zelta::db::Query porta(zelta::DataBaseName());
        porta.sql().setText(QStringLiteral(
            "UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = :PORTA WHERE CODIGO_EMPRESA = 11"));
        porta.paramByName(QStringLiteral("PORTA")).setAsInteger(armazem->port());
        porta.execSql();
    }
    notaEntradaAntiga();
    // The clerk opens the pallets note, whose price divergence waits on the
    // workflow's second request, on its "Conferência" page.
    zelta::TF_Nota_Entrada* f = zelta::F_Nota_Entrada;
    if (!f || !f->vAtivaCadNotaEntrada) return;
    f->Combo_Empresa->setKeyValue(11);
    f->b_executaClick(nullptr);
    // Once the detail shows, the clerk turns to the page (the first time only:
    // the list's next "Altera" opens as usual).
    if (zelta::TF_Nota_Entrada_Detalhe* d = f->detalhe()) {
        d->onShow = [d, antes = d->onShow, primeira = true](QObject* sender) mutable {
            if (antes) antes(sender);
            if (!std::exchange(primeira, false)) return;
            d->PageControl1->setCurrentWidget(d->TabSheetConferencia);
        };
    }
    alteraNota(*f, 300003);
}

// The earlier list of the Umuarama branch with its XML import dialog open,
// as the clerk's "Importa XML" opens it.
void dadosXmlAnterior() {
    preparaImportacaoXmlAnterior();
    notaEntradaAntiga();
    zelta::TF_Nota_Entrada* f = zelta::F_Nota_Entrada;
    if (!f || !f->vAtivaCadNotaEntrada) return;
    f->Combo_Empresa->setKeyValue(11);
    f->b_executaClick(nullptr);
    f->btnImportaXMLClick(nullptr);
}

void impressaoNotaSaida() { imprimeCarga2601(); }

// Load 6150 (a ten-row invoice and a three-row one) printed on the Carnoval
// form, in preview: today's load has invoices longer than its body.
void impressaoNotaSaidaCarnoval() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_carnoval"), 6150); }

// The same load on the Dunvale form, whose body holds thirteen lines.
void impressaoNotaSaidaDunvale() { imprimeCarga2601Com(QStringLiteral("ex_ImpressaoNotaSaidaDunvale"), 6150); }

// Today's load of the demo printed on the Primoza form, in preview.
void impressaoNotaSaidaPrimoza() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_primoza")); }

// Today's load of the demo printed on the FrezzoCP form, in preview.
void impressaoNotaSaidaFrezzocp() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_frezzocp")); }

// The Glacen group's load 6145 (companies 2 and 3 and the Ravelo plant), in
// preview on the Glacen form: the Ravelo plant's invoice on its own form.
void notaSaidaGlacen() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_glacen"), 6145); }

// The same load on the Ravelo plant's form, every invoice on it.
void notaSaidaGlacenRavelo() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_glacen_ravelo"), 6145); }

// The same load on the Tavesso plant's form.
void notaSaidaGlacenTavesso() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_glacen_tavesso"), 6145); }

// The group's load 6146 (the Corumbá unit in MS with a thirty-row invoice, and
// company 9), in preview on each continuous form: two pages each.
void notaSaidaGlacenContinuo() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_glacen_continuo"), 6146); }
void notaSaidaGlacenSorrada() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_sorrada"), 6146); }
void notaSaidaGlacenMorendo() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_glacen_morendo"), 6146); }

// The Calfora firm's load 6147 (companies 1 and 2, categories below and above
// 210, one collected by the firm) on its narrow and its wide form, in preview.
void notaSaidaCalfora() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_calfora"), 6147); }
void notaSaidaCalforaNorte() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_calforanorte"), 6147); }
// The Camdrel load 6149 (a rural property's invoice of 21 rows, discounts and
// observations), on the Camdrel form and its later version, in preview.
void notaSaidaCamdrel() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_camdrel"), 6149); }
void notaSaidaCamdrelNovo() { imprimeCarga2601Com(QStringLiteral("ex_ImpressaoNotaSaidaCamdrelNovo"), 6149); }
// Today's load of the demo on the Ribandra form, after the window's print dialog.
void notaSaidaRibandra() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_ribandra")); }
// The Aurelca load 6150 (a 12-row invoice with the load's seal and a SUFRAMA
// customer, carried to a second sheet, and the load's second order), in preview.
void notaSaidaAurelca() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_aurelca"), 6150); }
// The Vastoro load 6151 (a 21-row invoice carried to a second sheet and a
// three-row one), in preview.
void notaSaidaVastoro() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_vastoro"), 6151); }
// The Campo Grande cold store's load 6152 (a 19-row invoice carried to a
// second sheet, and one with a discount) on the Vitamor form.
void notaSaidaVitamor() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_vitamor"), 6152); }
// Load 6151 (a twenty-row invoice and a three-row one) on the Ombrel form,
// after the window's print dialog.
void notaSaidaOmbrel() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_ombrel"), 6151); }
// The agricultural supplies load 6153 (not a meat packer): a 17-unit invoice
// to a rural property with its titles in an index, carried to a second page,
// and one whose lots' stock entries take its number, on the Agrelon form.
void notaSaidaAgrelon() { imprimeCarga2601Com(QStringLiteral("ex_impressao_nota_saida_agrelon"), 6153); }

// The Umuarama branch's service invoices 4521 and 4522 on the Breltons service
// form, as the host prints them: the stand-alone invoice window open, the
// invoices under key 3, and the host's own printer in preview.
void servicoBreltons() {
    auto* janela = zelta::Application->createForm<zelta::TF_Nota_Avulsa>();
    zelta::F_Nota_Avulsa = janela;
    janela->show();
    zelta::LimpaClausulaIn(3);
    for (int seq : {64151, 64152}) zelta::InsereClausulaIn(3, seq);
    static zelta::print::RDprint impressora(QStringLiteral("RDprintHost"));
    impressora.Titulo = QStringLiteral("Notas de serviço Breltons");
    impressora.OpcoesPreview.Preview = true;
    try {
        zelta::layouts::ImprimeNotaSaidaAvulsaServicoBreltons(janela, &impressora);
    } catch (const zelta::Abort&) {
    }
}

// Hands the first column of every row of `sql` over the company under
// selection key `chave`, as billing hands its documents to the manager.
void entregaNaChave(int chave, int empresa, const QString& consulta, const QStringList& sql) {
    zelta::db::Query q(zelta::DataBaseName(), consulta);
    q.sql().setLines(sql);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    q.open();
    zelta::LimpaClausulaIn(chave);
    for (q.first(); !q.eof(); q.next()) zelta::InsereClausulaIn(chave, q.fields().front()->asFloat());
}

// Opens a company's manager on every load of it with invoices, handed over
// under key 14 as billing hands a load. Modal, as the manager always is.
// The fiscal-document manager the demo companies send through (127.0.0.1 in
// their parameters): a stand-in on this machine for as long as the library is
// loaded, answering each company's own login, with the certificate valid for
// 200 days from the database's day. The companies' parameters point at it.
void ligaGerenciadorEdocDemo() {
    static std::unique_ptr<zelta::netdoubles::GerenciadorEdocDemo> gerenciador;
    if (gerenciador) return;
    const QString locais = QStringLiteral("EDOC_HOST = '127.0.0.1' AND EDOC_USUARIO IS NOT NULL");
    zelta::db::Query p(zelta::DataBaseName());
    p.open(QStringLiteral("SELECT ZELTA.SO_NUMERO(E.CGC) CNPJ, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, "
                          "P.EDOC_DELIMITADOR FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E "
                          "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.") +
           locais + QStringLiteral(" ORDER BY P.CODIGO_EMPRESA"));
    QList<zelta::netdoubles::GerenciadorEdocDemo::Instalacao> instalacoes;
    QString delimitador;
    for (; !p.eof(); p.next()) {
        instalacoes.append({p.fieldByName("CNPJ").asString(), p.fieldByName("EDOC_GRUPO").asString(),
                            p.fieldByName("EDOC_USUARIO").asString(), p.fieldByName("EDOC_SENHA").asString()});
        if (delimitador.isEmpty()) delimitador = p.fieldByName("EDOC_DELIMITADOR").asString();
    }
    if (instalacoes.isEmpty()) return;
    gerenciador = std::make_unique<zelta::netdoubles::GerenciadorEdocDemo>(
        instalacoes, zelta::DataHoraServidor().date().addDays(200),
        delimitador.isEmpty() ? QStringLiteral("|") : delimitador);
    zelta::db::Query aponta(zelta::DataBaseName());
    aponta.sql().setText(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA WHERE ") + locais);
    aponta.paramByName(QStringLiteral("PORTA")).setAsInteger(gerenciador->port());
    aponta.execSql();
}

void gerenciaRomaneiosDaEmpresa(int empresa, const QString& consulta) {
    entregaNaChave(14, empresa, consulta,
                   {
                       QStringLiteral("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO"),
                       QStringLiteral("  FROM ZELTA_MAT.NOTA_SAIDA NS"),
                       QStringLiteral(" WHERE NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                       QStringLiteral("   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"),
                       QStringLiteral(" ORDER BY NS.SEQUENCIAL_ROMANEIO"),
                   });
    ligaGerenciadorEdocDemo();
    zelta::IImplementsEdocRef gerenciador;
    zelta::CriarGerenciadorEdoc(0, gerenciador, empresa);
    gerenciador->gerenciarRomaneio();
}

// The manager on every load of the demo company that still has NF-e to manage.
void gerenciadorEdoc() { gerenciaRomaneiosDaEmpresa(kEmpresaGerenciador, QStringLiteral("Q_RomaneiosDemo")); }

// The manager of the Paraguayan branch (company 14), which prints its
// invoices on pre-printed forms: its loads with invoices open on the paper panel.
void gerenciadorPapel() { gerenciaRomaneiosDaEmpresa(14, QStringLiteral("Q_RomaneiosPapel")); }

// The NFS-e key fix of the Pantanal plant's service note that the city hall
// processed without returning its verification key, as the manager opens it
// while it reads the replies of an NFS-e batch. OK writes the components'
// NFS-e database named by the deployment setting ZELTA_EDOC_NFSE_DB_FILE.
void chaveNfse() {
    const QVariant numero = zelta::db::Query::scalar(
        QStringLiteral("SELECT MAX(NUMERO_DOCUMENTO) FROM ZELTA_NFE.NOTA_FISCAL"
                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESPECIE = 'NFSe' AND SITUACAO = 'P'"),
        {{QStringLiteral("CODIGO_EMPRESA"), kEmpresaGerenciador}});
    if (numero.isNull())
        throw zelta::Exception(QStringLiteral("Não há NFSe em processamento na base de demonstração."));
    zelta::TF_eDocSetaChaveNFSe dialogo(nullptr);
    dialogo.edNFSe->setText(numero.toString());
    dialogo.showModal();
}

// Opens the manager on the demo company's CT-e, handed over under key 15 as
// billing hands them (manual documents stay out). Modal, as the manager always is.
void gerenciadorCte() {
    entregaNaChave(15, kEmpresaGerenciador, QStringLiteral("Q_CTeDemo"),
                   {
                       QStringLiteral("SELECT C.ID_CTE FROM ZELTA_FIS.CTE C"),
                       QStringLiteral(" WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(C.DOCUMENTO_MANUAL, 0) = 0"),
                       QStringLiteral(" ORDER BY C.ID_CTE"),
                   });
    ligaGerenciadorEdocDemo();
    zelta::IImplementsEdocRef gerenciador;
    zelta::CriarGerenciadorEdoc(0, gerenciador, kEmpresaGerenciador);
    gerenciador->gerenciarCTe();
}

// The state of `empresa`, whose services the demo's stand-in authority
// answers as, once its session folder `pasta` exists.
QString ufSefazDemo(const QTemporaryDir& pasta, int empresa) {
    if (!pasta.isValid())
        throw zelta::Exception(QStringLiteral("Não foi possível criar a pasta da SEFAZ de demonstração."));
    return zelta::db::Query::scalar(
               QStringLiteral("SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("EMPRESA"), empresa}})
        .toString();
}

// The demo's stand-in tax authority for the Umuarama plant (company 11): the
// state's homologation services on 127.0.0.1, which know the NF-e, CT-e and
// MDF-e the demo rows say were authorised and check the signatures of what
// they receive, with the components' own ini files and server list in the
// session folder `pasta`, as an installation points them at its state's
// services: a send, a cancellation or a closing reaches it over the network
// as it would reach the real one.
std::unique_ptr<zelta::netdoubles::AutoridadeDemo> autoridadeDaPlanta(const QTemporaryDir& pasta, int planta) {
    const QString uf = ufSefazDemo(pasta, planta);
    // Lambdas, not the functions themselves: a function's own type would give the library exported type names.
    auto autoridade = std::make_unique<zelta::netdoubles::AutoridadeDemo>(
        pasta.path(), uf, [](const QString& xml, QString* erro) { return zelta::VerificarAssinaturasNFe(xml, erro); },
        [](const QString& xml, QString* erro) { return zelta::VerificarAssinaturasEvento(xml, erro); });
    autoridade->sefaz().verificaCTe = [](const QString& xml, QString* erro) {
        return zelta::VerificarAssinaturasCTe(xml, erro);
    };
    autoridade->sefaz().verificaMDFe = [](const QString& xml, QString* erro) {
        return zelta::VerificarAssinaturasMDFe(xml, erro);
    };
    autoridade->conheceAutorizadas(zelta::DataModule_Library->Database1.connection(), planta);
    autoridade->conheceTransportes(zelta::DataModule_Library->Database1.connection(), planta);
    return autoridade;
}

// Opens the local-component manager of the Umuarama plant (company 11) on its
// load 7101, as billing hands a load over, its components pointed at the
// demo's stand-in authority. Modal, as the manager always is.
// `antes` runs on the window before it opens over the load.
void gerenciadorLocalNoRomaneio(int romaneio, const std::function<void(zelta::TF_eDoc&)>& antes = {}) {
    constexpr int kPlanta = 11;
    const QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("zelta-sefaz-demo-XXXXXX")));
    const auto autoridade = autoridadeDaPlanta(pasta, kPlanta);
    zelta::IImplementsEdocRef gerenciador;
    zelta::CriarGerenciadorEdoc(0, gerenciador, kPlanta, autoridade->pasta());
    if (auto* janela = dynamic_cast<zelta::TF_eDoc*>(gerenciador.janela()); janela && antes) antes(*janela);
    zelta::LimpaClausulaIn(14);
    zelta::InsereClausulaIn(14, romaneio);
    gerenciador->gerenciarRomaneio();
}

void gerenciadorLocal() { gerenciadorLocalNoRomaneio(7101); }

// One page of the plant's local manager over the documents handed over under
// `chave`, its components pointed at the demo's stand-in authority, so that
// the page's status, "Envia", "Resolve", "Cancela" and "Encerra" reach it.
void gerenciadorLocalNaPagina(int chave, std::initializer_list<int> ids,
                              const std::function<void(zelta::IImplementsEdoc&)>& abre) {
    constexpr int kPlanta = 11;
    const QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("zelta-sefaz-demo-XXXXXX")));
    const auto autoridade = autoridadeDaPlanta(pasta, kPlanta);
    zelta::LimpaClausulaIn(chave);
    for (int id : ids) zelta::InsereClausulaIn(chave, id);
    zelta::IImplementsEdocRef gerenciador;
    zelta::CriarGerenciadorEdoc(0, gerenciador, kPlanta, autoridade->pasta());
    abre(*gerenciador);
}

// The local-component manager of the Umuarama plant (company 11) on its
// CT-e, handed over under key 15 as billing hands them, or on trip 71101 of
// load 7101 (key 14), as the trip's billing hands it. Modal.
void gerenciadorLocalCte() {
    gerenciadorLocalNaPagina(15, {71101, 71102, 71103}, [](zelta::IImplementsEdoc& g) { g.gerenciarCTe(); });
}

// The MDF-e page of the same manager over the manifests of trip 71101,
// handed over under key 16 as billing hands them: 512 ready to be sent and
// 511, authorised yesterday, still open. Modal.
void gerenciadorLocalMdfe() {
    gerenciadorLocalNaPagina(16, {97150, 97151}, [](zelta::IImplementsEdoc& g) { g.gerenciarMDFe(); });
}

void gerenciadorLocalViagem() {
    gerenciadorLocalNaPagina(14, {71101}, [](zelta::IImplementsEdoc& g) { g.gerenciarViagem(); });
}

void gerenciadorLocalNfse() {
    constexpr int kPlanta = 11;
    zelta::LimpaClausulaIn(10);
    for (int id : {97117, 97125}) zelta::InsereClausulaIn(10, id);
    ligaGerenciadorEdocDemo();
    zelta::IImplementsEdocRef gerenciador;
    zelta::CriarGerenciadorEdoc(0, gerenciador, kPlanta);
    gerenciador->gerenciarNFSe(10);
}

// The invoice layouts the paper invoices print through, as the fiscal clerk
// maintains them: the list, modal, released when closed.
void layoutsNotaFiscal() {
    auto* lista = zelta::Application->createForm<zelta::TF_LayoutNotaFiscal>(nullptr);
    const auto libera = qScopeGuard([lista] { lista->free(); });
    lista->showModal();
}

// The same manager over load 7105 of the plant, after the steps that follow
// a batch of NF-e: the trip of its issued invoices sent to the
// delivery-monitoring service and its orders' documents to the traceability
// service. The log pane shows what each service answered, or that its
// address is missing.
void gerenciadorLocalMonitoramento() {
    gerenciadorLocalNoRomaneio(7105, [](zelta::TF_eDoc& janela) {
        zelta::LimpaClausulaIn(1);
        for (int id : {97161, 97162}) zelta::InsereClausulaIn(1, id);
        zelta::enviarXMLViagemMonitoramento(janela);
        zelta::enviarXMLSafeTrace(janela);
    });
}

// Opens the payable-titles list, as the finance clerk browses it. The list is
// created hidden by the incoming-invoice windows; here it is shown on its own,
// modal whatever the host asks, and released when closed, so that nothing of
// it outlives the library.
void titulosPagar() {
    auto* lista = new zelta::TF_Titulo_Pagar(nullptr);
    const auto libera = qScopeGuard([lista] { lista->free(); });
    zelta::F_Titulo_Pagar = lista;
    lista->showModal();
}

// The bank registry's list, as the payment-mode window's "Cadastrar Bancos"
// buttons open it: modal, released when closed.
void bancos() { zelta::TF_Banco::MostraCadastro(); }

// The return reasons' list, as the goods-return assistant's reason page opens
// it: modal, released when closed.
void motivosDevolucao() { zelta::TF_MotivoDevolucao::MostraCadastro(); }

// The goods-return form on order 978101 of Açougue Boi Gordo, from which the
// goods-return assistant runs.
void devolucaoProdutos() {
    auto* janela = new zelta::demo::DevolucaoProdutos(nullptr);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->showModal();
}

// The details of the earlier return of order 978106 behind its title 978161:
// the rebate sent to the bank, the returned items and the commission reversed.
void detalhesDevolucao() { zelta::TF_AprovacaoTituloPagarDetalhe::MostraDetalhes(978161); }

// The manual export of shipped products on the demo's re-billing order 977001,
// put in the selection list as the goods return does before opening it.
void exportacaoManual() {
    zelta::LimpaClausulaIn(0);
    zelta::InsereClausulaIn(0, 977001.0);
    auto* janela = new zelta::TF_DevolucaoExportacaoProdutosManual(nullptr);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->showModal();
}

// The transfer of shipped boxes from local order 982001 to order 982101,
// which exists only on the demo's master database.
void transferenciaMaster() {
    auto* janela = new zelta::TF_ExportacaoProdutosExpedidos(nullptr);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->nedtPedOrigem->setText(QStringLiteral("982001"));
    janela->nedtPedDestino->setText(QStringLiteral("982101"));
    if (janela->nedtPedOrigemExit() && janela->nedtItemOrigemExit() && janela->nedtPedDestinoExit()) janela->nedtItemDestinoExit();
    janela->showModal();
}

// The receivable-title window on the first billed title of the demo load,
// opened as billing's invoice detail opens it.
void tituloReceber() {
    const QVariant titulo =
        zelta::db::Query::scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM ZELTA_FIN.TITULO_RECEBER "
                                                "WHERE ORIGEM = 'F' AND SEQUENCIAL_ROMANEIO IS NOT NULL"));
    if (titulo.isNull())
        throw zelta::Exception(QStringLiteral("Não há título a receber faturado na base de demonstração."));
    zelta::TF_Titulo_Receber_Novo::MostraTitulo(titulo.toDouble());
}

// The receivable-titles list of the demo, every title open or settled, from
// which the clerk opens any title: the settled, foreign and converted ones
// show their history, commission and conversion pages.
void titulosReceber() {
    auto* lista = new zelta::TF_Titulo_Receber_Novo(nullptr);
    const auto libera = qScopeGuard([lista] { lista->free(); });
    lista->EmpresaInicial = 10;
    lista->CheckBox2->setChecked(true);
    lista->CheckBox3->setChecked(true);
    lista->showModal();
}

// The settlement of a goods return's titles as the return wizard's "Baixa
// Título" opens it: Rede Carnes Nobres returning goods to company 10, the
// customer's open titles listed in every company.
void devolucaoBaixa() {
    zelta::TF_DevolucaoMercadoria devolucao;
    devolucao.CodigoCliente = 2003;
    devolucao.CodigoEmpresa = 10;
    devolucao.SqlTitulosAbertos = zelta::SqlTitulosAbertosDevolucao();
    zelta::F_DevolucaoMercadoria = &devolucao;
    const auto solta = qScopeGuard([] { zelta::F_DevolucaoMercadoria = nullptr; });
    zelta::B_BaixaTituloClick(nullptr);
}

// The bulk collection instructions over every open title the clerk may see:
// OPERADOR gives a rebate, a new due date or another collection species to
// many titles at once.
void instrucaoTitulo() {
    auto* janela = new zelta::TF_Instrucao_Titulo(nullptr);
    zelta::F_Instrucao_Titulo = janela;
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->showModal();
}

// The instructions of an integral goods return as the return wizard's
// "Instrução" opens them: order 96600 of Rede Carnes Nobres comes back whole,
// its discount of 2.963,46 plus 41,27 of ICMS-ST to be rebated on its titles.
void devolucaoInstrucao() {
    zelta::TF_DevolucaoMercadoria devolucao;
    devolucao.CodigoCliente = 2003;
    devolucao.CodigoEmpresa = 10;
    devolucao.SequencialPedido = 96600;
    devolucao.IdDevolucaoPedido = 96601;
    devolucao.TipoDevolucao = 1;
    devolucao.ParcialIntegral = 1;
    devolucao.TotalDesconto = zelta::core::Decimal::parse(QStringLiteral("3004.73"));
    devolucao.TotalDesconto2 = zelta::core::Decimal::parse(QStringLiteral("2963.46"));
    devolucao.TotalValorIcmsSt = zelta::core::Decimal::parse(QStringLiteral("41.27"));
    devolucao.TotalGeral = zelta::core::Decimal::parse(QStringLiteral("3004.73"));
    devolucao.CodigoInstrucaoParcial = 25;
    devolucao.CodigoInstrucaoIntegral = 26;
    devolucao.ClassificacaoSemEnvio = 29;
    devolucao.CodigoBonificacao = 21;
    devolucao.DevolucaoOutraVendaSemEnvio = 27;
    zelta::F_DevolucaoMercadoria = &devolucao;
    const auto solta = qScopeGuard([] { zelta::F_DevolucaoMercadoria = nullptr; });
    zelta::B_InstrucaoClick(nullptr);
}

// Billing's print parameters as it asks them for bank slips, until the
// billing window's slip print is wired to it.
void impressaoParametrosFaturamento() {
    auto* dialogo = new zelta::TF_Faturamento_Impressao_Parametros(nullptr);
    const auto libera = qScopeGuard([dialogo] { dialogo->free(); });
    dialogo->showModal();
}

// The document-model dialog over the demo's commitment term of the loads; the
// manager prints it without the dialog from "Termo Compromisso".
void imprimeDocumento() {
    zelta::TF_ImprimeDocumento dialogo;
    dialogo.edtDocumento->setText(QStringLiteral("1"));
    dialogo.edtDocumentoExit();
    dialogo.showModal();
}

// The NF-e preparation of the demo load's billed notes, as the billed-invoices
// browser runs it before printing them (interactive, no form numbering).
void nfePreparacao() {
    zelta::db::Query notas(zelta::DataBaseName());
    notas.open(
        QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 79001 "
                       "ORDER BY SEQUENCIAL_NOTA_SAIDA"));
    QList<qint64> sequenciais;
    for (notas.first(); !notas.eof(); notas.next()) sequenciais << notas.fields().front()->asInteger();
    if (sequenciais.isEmpty())
        throw zelta::Exception(QStringLiteral("Não há notas do romaneio 79001 na base de demonstração."));
    zelta::TF_NFe janela;
    janela.show();
    janela.gerarNFe(sequenciais, int(sequenciais.size()), QStringLiteral("F"), -1, 1);
}

// The billing window as its entry opens it, every filter on, standing on the
// load; the demo database without it is refused.
zelta::TF_Faturamento& faturamentoNoRomaneio(int romaneio) {
    zelta::ExecutaFaturamento(false);
    zelta::TF_Faturamento* f = zelta::F_Faturamento;
    for (QCheckBox* filtro : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        filtro->setChecked(true);
    if (!f->Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio))
        throw zelta::Exception(QStringLiteral("Não há o romaneio %1 na base de demonstração.").arg(romaneio));
    return *f;
}

// Billing's weighing check on load 5106, whose weighing (shared with 5107)
// is out of tolerance: the billing window opens on the load and runs the
// check billing runs before it bills, which shows the weights window.
void verificaPeso() { faturamentoNoRomaneio(5106).VerificaPesagemFaturamento(); }

// Billing's "Multi CTe" on load 5120 of the meat-packer, whose NF-e are
// authorised and wait for the partner: the billing window stands on the load,
// the clerk ticks it and the button opens the partner window on it.
void multiCTe() {
    zelta::TF_Faturamento& f = faturamentoNoRomaneio(5120);
    QAbstractItemModel* m = f.cxGrid1->view()->model();
    const int coluna = f.cxGrid1->column(QStringLiteral("cxGrid1DBTVRomaneio"))->index();
    const int selecao = f.cxGrid1->column(QStringLiteral("cxRomaneio"))->index();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, coluna)).toString().remove(u'.') == QLatin1String("5120"))
            m->setData(m->index(r, selecao), Qt::Checked, Qt::CheckStateRole);
    f.b_MultiCTeClick(nullptr);
}

// The stand-in authority the incoming side's components of company 10 reach
// for as long as the library is loaded (every state's services and the
// national event service), made on first use; the first call also returns true.
zelta::netdoubles::AutoridadeDemo& autoridadeEntrada(bool* nova = nullptr) {
    static QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("zelta-sefaz-demo-XXXXXX")));
    static std::unique_ptr<zelta::netdoubles::AutoridadeDemo> autoridade;
    if (nova) *nova = !autoridade;
    if (!autoridade) {
        autoridade = std::make_unique<zelta::netdoubles::AutoridadeDemo>(
            pasta.path(), ufSefazDemo(pasta, kEmpresaGerenciador));
        // A supplier's note is asked of its issuer's state, whichever it is.
        autoridade->sefaz().escreveServidores(QDir(pasta.path()).filePath(QStringLiteral("servidores.ini")),
                                              zelta::TF_SEFAZ::Estados());
        zelta::RegistraComponentesEntrada(zelta::ComponentesEntradaInstalados(autoridade->pasta()));
    }
    return *autoridade;
}

// The NF-e 4.00 of Salinas Pantanal that the demo keeps waiting for import
// (salt with IPI, salt with a reduced base, sacks; three instalments).
constexpr const char* kChaveNFeSalinas = "50260303154872000100550010000489901100489900";

// The supplier NF-e of the demo company waiting for import, opened in the
// import window as the incoming-invoice list's import by key opens it (the
// list's XML tab will offer it there).
void importacaoXml() {
    const QString chave = QString::fromLatin1(kChaveNFeSalinas);
    const QVariant aguardando = zelta::db::Query::scalar(
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDE_XMLNFE X WHERE X.CHAVE = :CHAVE "
                       "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_EMPRESA = :EMPRESA "
                       "AND N.CHAVE_ACESSO_NFE = X.CHAVE)"),
        {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("EMPRESA"), kEmpresaGerenciador}});
    if (aguardando.toInt() == 0)
        throw zelta::Exception(QStringLiteral("A NF-e %1 da Salinas Pantanal não aguarda importação na base de demonstração.").arg(chave));
    // "&Importar" confirms the operation to the stand-in authority.
    autoridadeEntrada();
    // Once the document is loaded the clerk types today's entry date and the
    // purchase category and leaves the editor: the items map themselves.
    zelta::ImportaXmlPorChaveAcesso(kEmpresaGerenciador, chave, nullptr,
                                    [](zelta::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& j) {
                                        j.edt_Data->setDate(zelta::DataHoraServidor().date());
                                        j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
                                        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
                                    });
}

// What the XML-data window hands a mapping window: the demo company, the
// species and the text of a file of the demo folder; nothing is moved after
// the save (the demo's files stay where they are).
struct OrigemDemoXml final : zelta::OrigemDeParaXml {
    OrigemDemoXml(const char* arquivo, const char* especie) : especie(QString::fromLatin1(especie)) {
        QFile f(QStringLiteral(ZELTA_DEMO_DIR "/") + QString::fromLatin1(arquivo));
        if (!f.open(QIODevice::ReadOnly))
            throw zelta::Exception(QStringLiteral("O XML de demonstração não pôde ser lido: ") + f.fileName());
        texto = vencimentosDoDia(QString::fromUtf8(f.readAll()));
    }
    QVariant EmpresaDeParaXml() const override { return kEmpresaGerenciador; }
    QString EspecieDeParaXml() const override { return especie; }
    QString ChaveDeParaXml() const override { return QString(); }
    QString TextoDeParaXml() const override { return texto; }
    zelta::net::HttpClient& ClienteGerenciadorXml() override { return http; }
    QString ServidorGerenciadorXml() const override { return QString(); }
    void setCNPJDestinatario(const QString& c) override { destinatario = c; }
    QString CNPJDestinatario() const override { return destinatario; }
    void moverXML() override {}
    QString especie, texto, destinatario;
    zelta::net::HttpClient http;
};

// A supplier's NF-e of layout 3.10 (the salt, with the sacks' order quoted in
// the item) or the carrier's CT-e 2.00, as files of the demo folder, in the
// 3.10 import window of the demo company, reached as the XML-data window
// reaches it. The window decides whether the automatic entry-tax rules apply
// from the entry date it holds when it shows, so it gets today's date first;
// once loaded, the clerk types the category and the items map and take the
// rules' taxes. "&Importar" then books the document.
void importacaoXml310Arquivo(const char* arquivo, const char* especie, const char* versao, const char* categoria) {
    OrigemDemoXml origem(arquivo, especie);
    std::unique_ptr<zelta::JanelaDeParaXml> janela =
        zelta::CriaDeParaXml(zelta::GeracaoDaVersaoXml(origem.especie, QString::fromLatin1(versao)), origem, nullptr);
    janela->ExecutaWS();
    // The issuer's supplier, as the XML-data window finds it.
    const QVariant fornecedor = zelta::db::Query::scalar(
        QStringLiteral("SELECT MIN(F.CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR F, ZELTA_VEN.ENTIDADE E "
                       "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :CNPJ"),
        {{QStringLiteral("CNPJ"), janela->CNPJEmitente()}});
    if (fornecedor.isNull())
        throw zelta::Exception(QStringLiteral("Fornecedor não cadastrado: ") + janela->CNPJEmitente());
    janela->setCodigoFornecedor(fornecedor.toDouble());
    auto* j = qobject_cast<zelta::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo*>(janela->Janela());
    if (!j) throw zelta::Exception(QStringLiteral("O documento de demonstração não abriu na janela da versão 3.10."));
    j->edt_Data->setDate(zelta::DataHoraServidor().date());
    const QString codigo = QString::fromLatin1(categoria);
    j->aposCarregar = [j, codigo] {
        j->edt_CategoriaEntrada->setText(codigo);
        j->edt_CategoriaEntradaExit(j->edt_CategoriaEntrada);
    };
    janela->Mostra();
}

void importacaoXml310() { importacaoXml310Arquivo("91_nfe_310_salinas_pantanal.xml", "NFE", "3.10", "1101"); }
void importacaoXml310CTe() { importacaoXml310Arquivo("91_cte_200_rota_pantanal.xml", "CTE", "2.00", "1102"); }

// The NF-e 2.00 of Embalagens Guaicurus in the first generation's import
// window, reached as the XML-data window reaches it (through the registry,
// with the demo company and the file's text); the clerk types today's entry
// date and the purchase category, and the two rows of vacuum bags map.
void importacaoXml200() {
    OrigemDemoXml origem("91_nfe_200_embalagens_guaicurus.xml", "NFE");
    std::unique_ptr<zelta::JanelaDeParaXml> janela =
        zelta::CriaDeParaXml(zelta::GeracaoDaVersaoXml(QStringLiteral("NFE"), QStringLiteral("2.00")), origem, nullptr);
    janela->ExecutaWS();
    if (auto* j = qobject_cast<zelta::importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos*>(janela->Janela()))
        j->aposCarregar = [j] {
            j->edt_Data->setDate(zelta::DataHoraServidor().date());
            j->edt_CategoriaEntrada->setText(QStringLiteral("1101"));
            j->edt_CategoriaEntradaExit(j->edt_CategoriaEntrada);
        };
    janela->Mostra();
}

// The incoming-invoice list on its "Importação XML" tab: the documents the
// tax authority distributed to the demo company, coloured by manifestation.
void notaEntradaXml() {
    zelta::ExecutaNotaEntradaNovo(false);
    zelta::TF_Nota_Entrada_Novo* f = zelta::F_Nota_Entrada_Novo;
    if (!f || !f->vAtivaCadNotaEntrada) return;
    f->Combo_Empresa->setKeyValue(kEmpresaGerenciador);
    // The period opens on the oldest document still waiting, as the clerk
    // widens it to see the salt maker's note of March.
    const QVariant desde = zelta::db::Query::scalar(
        QStringLiteral("SELECT MIN(TRUNC(DHEMI)) FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), kEmpresaGerenciador}});
    if (desde.isValid() && !desde.isNull() && desde.toDate() < f->DataInicialEd->date())
        f->DataInicialEd->setDate(desde.toDate());
    f->pgPrincipal->setActivePage(f->tbsImportacaoXML);
    f->AtualizaImportacaoXml();
}

// The incoming-invoice list of company 10 whose "Fechar Nota" asks the tax
// authority for the supplier's key first: the demo's stand-in authority (the
// states' homologation services on this machine, for as long as the library
// is loaded) holds the seasoning note 110001 as authorised, so it closes, and
// the customer's return 110006 as cancelled, so it is refused; the company's
// components reach it through their own ini files in a folder of this
// session, and the closing's check is switched on for the run. For the run
// too, the company writes divergences off through the workflow, the pallet
// note 110003 waits for the approval its buyer asked for, and the closed
// freight note 110004 has its first title approved by finance, so that its
// reopening is refused. The seasoning note opens from the list, to be closed.
void notaEntradaFechamento() {
    bool nova = false;
    zelta::netdoubles::AutoridadeDemo& autoridade = autoridadeEntrada(&nova);
    if (nova) {
        autoridade.conheceNotasEntrada(zelta::DataModule_Library->Database1.connection(), {110001}, {110006});
        for (const char* sql : {
                 "UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1, APROVACAO_PAGAMENTO = 1",
                 "UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 10",
                 "DELETE FROM ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW WHERE SEQUENCIAL_NOTA_ENTRADA = 110003",
                 "INSERT INTO ZELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (ID_APROVACAO_DIVERG_WORKFLOW, "
                 "SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO) VALUES (1100301, 110003, SYSDATE - 1, 'COMPRADOR', 'P')",
                 "UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 430401",
             }) {
            zelta::db::Query q(zelta::DataBaseName());
            q.sql().setText(QString::fromUtf8(sql));
            q.execSql();
        }
    }
    zelta::ExecutaNotaEntradaNovo(false);
    zelta::TF_Nota_Entrada_Novo* f = zelta::F_Nota_Entrada_Novo;
    if (!f || !f->vAtivaCadNotaEntrada) return;
    f->Combo_Empresa->setKeyValue(kEmpresaGerenciador);
    // The clerk opens the seasoning note, its "Fechar Nota" at hand.
    f->btnLocalizaClick(nullptr);
    if (!f->Q_Nota_Entrada.active() || !f->Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001))
        throw zelta::Exception(QStringLiteral("A nota de entrada 110001 não está na lista de demonstração."));
    f->B_AlteraClick(nullptr);
}

// The billed-invoices browser on the billing window's load 5104 (two
// printed invoices and a cancelled one), as the billing window shows it.
void notasFaturadas() {
    faturamentoNoRomaneio(5104);
    auto* notas = zelta::Application->createForm<zelta::TF_Nota_Faturada>();
    zelta::F_Nota_Faturada = notas;
    notas->romaneio = 5104;
    notas->show();
}

// The billed invoices of load 5117 of the agricultural-inputs dealer
// (company 13), on the dealer's session: an NF-e in production and a
// document without fiscal validity.
void notasFaturadasAgri() {
    zelta::DataModule_Library->SetEmpresa(13);
    auto* notas = zelta::Application->createForm<zelta::TF_Nota_Faturada>();
    zelta::F_Nota_Faturada = notas;
    notas->romaneio = 5117;
    notas->show();
}

// The dealer's load 5118 of crop protection products (company 13): its
// printed invoices offer the prescriptions ("&Receituário") and the delivery
// order ("&Ordem Entrega").
void receituarios() {
    zelta::DataModule_Library->SetEmpresa(13);
    auto* notas = zelta::Application->createForm<zelta::TF_Nota_Faturada>();
    zelta::F_Nota_Faturada = notas;
    notas->romaneio = 5118;
    notas->show();
}

// The coupon desk of PDV 81 of the head office's meat shop, as a
// point-of-sale program drives the manager for its CF-e coupons.
void cuponsPdv() { zelta::ExecutaCuponsPDV(kEmpresaGerenciador, 81); }

// The second till of the meat shop, PDV 82, whose NFC-e coupons the
// point-of-sale program sends, resolves, cancels and reprints through the manager.
void cuponsNfce() { zelta::ExecutaCuponsPDV(kEmpresaGerenciador, 82); }

// The factory shop of the Umuarama plant, PDV 111: its CF-e coupons go
// through the coupon operations of the plant's local-component manager.
void cuponsPdvLocal() { zelta::ExecutaCuponsPDV(11, 111); }

// Company 10's open order 31104 of the demo, opened as billing's "Editar
// Pedido" opens an order of a load: a browser filtered to the order hands its
// row to the order-entry window.
void pedido() {
    const QVariant emissao = zelta::db::Query::scalar(
        QStringLiteral("SELECT DATA_EMISSAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31104"));
    if (emissao.isNull()) throw zelta::Exception(QStringLiteral("Não há o pedido 31104 na base de demonstração."));
    if (!zelta::EditaPedido(10, 31104, emissao.toDateTime().date()))
        throw zelta::Exception(QStringLiteral("O pedido 31104 não está visível para este usuário."));
}

// The Carnes Nobres network's open order 32101 of the demo, opened as
// billing's "Editar Pedido" opens an order, on its store-distribution page.
void pedidoRede() {
    const QVariant emissao = zelta::db::Query::scalar(
        QStringLiteral("SELECT DATA_EMISSAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 32101"));
    if (emissao.isNull()) throw zelta::Exception(QStringLiteral("Não há o pedido 32101 na base de demonstração."));
    const bool listado =
        zelta::EditaPedido(10, 32101, emissao.toDateTime().date(), [](zelta::TF_DigitacaoPedidoDetalhe& j) {
            j.PageControl1->setTabVisible(j.PageControl1->indexOf(j.tabDistribuicaoRede), true);
            j.PageControl1->setCurrentWidget(j.tabDistribuicaoRede);
        });
    if (!listado) throw zelta::Exception(QStringLiteral("O pedido 32101 não está visível para este usuário."));
}

// The sales-order browser "Digitação Pedido Venda" over company 10's orders
// of the day, until the host's menu calls it: the application-wide browser,
// from which the clerk searches, opens, creates and closes orders.
void digitacaoPedido() {
    auto* navegador = zelta::Application->createForm<zelta::TF_DigitacaoPedido>();
    const auto libera = qScopeGuard([navegador] { navegador->free(); });
    zelta::F_DigitacaoPedido = navegador;
    // The demo's orders belong to the meat plant, company 10.
    navegador->ComboEmpresa->setKeyValue(10);
    navegador->showModal();
}

// A new order of company 10, as the browser's "Novo" opens it: the clerk
// types the agent and the customer, and the header fills from the customer.
void pedidoNovo() {
    auto* navegador = zelta::Application->createForm<zelta::TF_DigitacaoPedido>();
    const auto libera = qScopeGuard([navegador] { navegador->free(); });
    zelta::F_DigitacaoPedido = navegador;
    navegador->ComboEmpresa->setKeyValue(10);
    navegador->B_NovoClick(navegador);
}

// The credit-limit requests of company 10's salespeople of the last days:
// pending, in evaluation, approved and refused, as the sales office lists them.
void solicitacaoCredito() {
    auto* lista = zelta::Application->createForm<zelta::TF_Solicita_Alteracao_Limite_Credito>();
    const auto libera = qScopeGuard([lista] { lista->free(); });
    lista->edtDataInicial->setDate(QDate::currentDate().addDays(-3));
    lista->showModal();
}

// The price releases of company 10: an order item's, a month's release of the
// worksheet for the network and one on the table priced by quantity.
void liberacaoPreco() {
    auto* lista = zelta::Application->createForm<zelta::TF_LiberacaoPreco>();
    const auto libera = qScopeGuard([lista] { lista->free(); });
    lista->showModal();
}

// Occurrence bulletin 4001 of the demo (goods Bom Preço turned back) being
// billed again: the order browser in re-billing mode, with the bulletin beside it.
void pedidoRefaturamento() {
    if (!zelta::RefaturaBoletim(4001))
        throw zelta::Exception(QStringLiteral("Não há o boletim de ocorrência 4001 na base de demonstração."));
}

// The advance titles the packaging supplier's group has open, offered for the
// demo note of vacuum bags and boxes (110002) as its due dates offer them.
void titulosAdiantamento() {
    zelta::db::Query nota(QStringLiteral("Data_Base"));
    nota.open(
        QStringLiteral("SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, F.CGC FROM ZELTA_MAT.NOTA_ENTRADA N "
                       "JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
                       "WHERE N.SEQUENCIAL_NOTA_ENTRADA = 110002"));
    if (nota.isEmpty())
        throw zelta::Exception(QStringLiteral("Não há a nota de entrada 110002 na base de demonstração."));
    auto* janela = new zelta::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento();
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->SequencialNotaEntrada = nota.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    janela->Abre(nota.fieldByName("CGC").value(), nota.fieldByName("CODIGO_EMPRESA").value());
    janela->showModal();
}

// The taxpayer-registry lookup as a dialog, for the CNPJ of the demo's
// customer 2001: the user picks the state and, once the registry answers,
// chooses between the registered address and the postal code's.
void consultaCadastro() {
    const QString cnpj =
        zelta::db::Query::scalar(QStringLiteral("SELECT CGC FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2001"))
            .toString();
    if (cnpj.isEmpty()) throw zelta::Exception(QStringLiteral("Não há o cliente 2001 na base de demonstração."));
    zelta::TF_SEFAZ consulta(nullptr);
    consulta.ConsultaNovoCNPJ(10, cnpj);
}

// The taxpayer-registry lookup of the Umuarama plant (company 11, whose
// manager setting sends it through the NF-e component) for the CNPJ of
// customer 2003: the plant's component asks the demo's stand-in authority,
// whose registry knows the demo's customers, on the plant's session.
void consultaCadastroComponente() {
    constexpr int kPlanta = 11;
    const QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("zelta-sefaz-demo-XXXXXX")));
    const QString uf = ufSefazDemo(pasta, kPlanta);
    zelta::netdoubles::AutoridadeDemo autoridade(pasta.path(), uf);
    // Every state's registry answers here, whichever the clerk picks.
    autoridade.sefaz().escreveServidores(QDir(pasta.path()).filePath(QStringLiteral("servidores.ini")),
                                         zelta::TF_SEFAZ::Estados());
    zelta::db::Query clientes(zelta::DataBaseName());
    clientes.open(QStringLiteral("SELECT CGC, INSCRICAO_ESTADUAL, NOME FROM ZELTA_FIN.CLIENTE "
                                 " WHERE CODIGO_CLIENTE BETWEEN 2001 AND 2004 AND CGC IS NOT NULL"));
    for (clientes.first(); !clientes.eof(); clientes.next()) {
        QString ie;
        for (QChar c : clientes.fieldByName("INSCRICAO_ESTADUAL").asString())
            if (c.isDigit()) ie += c;
        autoridade.sefaz().inscricao(clientes.fieldByName("CGC").asString(),
                                     {ie.isEmpty() ? QStringLiteral("ISENTO") : ie, QStringLiteral("1"),
                                      clientes.fieldByName("NOME").asString().toUpper()});
    }
    const QString cnpj =
        zelta::db::Query::scalar(QStringLiteral("SELECT CGC FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2003"))
            .toString();
    if (cnpj.isEmpty()) throw zelta::Exception(QStringLiteral("Não há o cliente 2003 na base de demonstração."));
    zelta::DataModule_Library->SetEmpresa(kPlanta);
    zelta::TF_SEFAZ consulta(nullptr);
    consulta.PastaConfiguracao = autoridade.pasta();
    consulta.ConsultaNovoCNPJ(kPlanta, cnpj);
}

// The postal-code search by address, on the service the installation's settings name.
void pesquisaCep() {
    zelta::TF_CEP cep(nullptr);
    cep.Pesquisa();
}

// The customers' registry check before the sealed load 5102 goes to shipping:
// its order's customer and consignee, both enabled in the day's replies.
void consultaClienteExpedicao() {
    auto* consulta = new zelta::TF_ExpedicaoNovoConsultaClienteSefaz(nullptr);
    const auto libera = qScopeGuard([consulta] { consulta->free(); });
    consulta->gerenciaConsultaClienteSefaz(5102);
}

// "Gera Nota Fiscal" on load 5190, billed today and distributed by hand
// among the agent's merchants: its boxes of picanha and ribs and its kits.
void geraNotaDistribuicao() {
    auto* gera = new zelta::distribuicao::TF_Gera_Nota_Saida(
        nullptr, zelta::distribuicao::CargaDoRomaneio(5190, QDate::currentDate()));
    const auto libera = qScopeGuard([gera] { gera->free(); });
    gera->showModal();
}

// The merchant order of load 5130 spread by quantity among the agent's customers.
void distribuicaoMarchant() {
    auto* janela = new zelta::TF_DistribuicaoMarchant(nullptr, 5130);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->showModal();
}

// The same order spread by weight, with the charge species of each customer.
void distribuicaoMarchantPeso() {
    auto* janela = new zelta::TF_DistribuicaoMarchantPeso(nullptr, 5130);
    const auto libera = qScopeGuard([janela] { janela->free(); });
    janela->showModal();
}

} // namespace

// The demo's window entries, as the host's launcher lists them
// (libs/demo/entradas.txt): each export's name and what it opens.
#define ZELTA_DEMO_ENTRADAS(X)                                                  \
    X(ex_demo_gerenciador_edoc, gerenciadorEdoc)                                \
    X(ex_demo_gerenciador_papel, gerenciadorPapel)                              \
    X(ex_demo_gerenciador_cte, gerenciadorCte)                                  \
    X(ex_demo_gerenciador_local, gerenciadorLocal)                              \
    X(ex_demo_gerenciador_local_cte, gerenciadorLocalCte)                       \
    X(ex_demo_gerenciador_local_mdfe, gerenciadorLocalMdfe)                     \
    X(ex_demo_gerenciador_local_viagem, gerenciadorLocalViagem)                 \
    X(ex_demo_gerenciador_local_monitoramento, gerenciadorLocalMonitoramento)   \
    X(ex_demo_gerenciador_local_nfse, gerenciadorLocalNfse)                     \
    X(ex_demo_layout_nota_fiscal, layoutsNotaFiscal)                            \
    X(ex_demo_chave_nfse, chaveNfse)                                            \
    X(ex_demo_titulos_pagar, titulosPagar)                                      \
    X(ex_demo_bancos, bancos)                                                   \
    X(ex_demo_motivos_devolucao, motivosDevolucao)                              \
    X(ex_demo_exportacao_manual, exportacaoManual)                              \
    X(ex_demo_transferencia_master, transferenciaMaster)                        \
    X(ex_demo_devolucao_produtos, devolucaoProdutos)                            \
    X(ex_demo_detalhes_devolucao, detalhesDevolucao)                            \
    X(ex_demo_nota_entrada_glacen_ravelo, notaEntradaGlacenRavelo)              \
    X(ex_demo_devolucoes_frezzo, devolucoesFrezzo)                              \
    X(ex_demo_nota_entrada_antiga, notaEntradaAntiga)                           \
    X(ex_demo_dados_xml_anterior, dadosXmlAnterior)                             \
    X(ex_demo_dados_xml, dadosXml)                                              \
    X(ex_demo_nota_entrada_antiga_conferencia, notaEntradaAntigaConferencia)    \
    X(ex_demo_imprime_documento, imprimeDocumento)                              \
    X(ex_demo_nfe_preparacao, nfePreparacao)                                    \
    X(ex_demo_verifica_peso, verificaPeso)                                      \
    X(ex_demo_multicte, multiCTe)                                               \
    X(ex_demo_titulo_receber, tituloReceber)                                    \
    X(ex_demo_titulos_receber, titulosReceber)                                  \
    X(ex_demo_devolucao_baixa, devolucaoBaixa)                                  \
    X(ex_demo_devolucao_instrucao, devolucaoInstrucao)                          \
    X(ex_demo_instrucao_titulo, instrucaoTitulo)                                \
    X(ex_demo_impressao_parametros_faturamento, impressaoParametrosFaturamento) \
    X(ex_demo_impressao_nota_saida, impressaoNotaSaida)                         \
    X(ex_demo_impressao_nota_saida_frezzocp, impressaoNotaSaidaFrezzocp)        \
    X(ex_demo_impressao_nota_saida_carnoval, impressaoNotaSaidaCarnoval)        \
    X(ex_demo_impressao_nota_saida_glacen, notaSaidaGlacen)                     \
    X(ex_demo_impressao_nota_saida_glacen_ravelo, notaSaidaGlacenRavelo)        \
    X(ex_demo_impressao_nota_saida_glacen_tavesso, notaSaidaGlacenTavesso)      \
    X(ex_demo_impressao_nota_saida_glacen_continuo, notaSaidaGlacenContinuo)    \
    X(ex_demo_impressao_nota_saida_sorrada, notaSaidaGlacenSorrada)             \
    X(ex_demo_impressao_nota_saida_glacen_morendo, notaSaidaGlacenMorendo)      \
    X(ex_demo_impressao_nota_saida_calfora, notaSaidaCalfora)                   \
    X(ex_demo_impressao_nota_saida_calforanorte, notaSaidaCalforaNorte)         \
    X(ex_demo_impressao_nota_saida_camdrel, notaSaidaCamdrel)                   \
    X(ex_demo_impressao_nota_saida_camdrelnovo, notaSaidaCamdrelNovo)           \
    X(ex_demo_impressao_nota_saida_ribandra, notaSaidaRibandra)                 \
    X(ex_demo_impressao_nota_saida_aurelca, notaSaidaAurelca)                   \
    X(ex_demo_impressao_nota_saida_vastoro, notaSaidaVastoro)                   \
    X(ex_demo_impressao_nota_saida_vitamor, notaSaidaVitamor)                   \
    X(ex_demo_impressao_nota_saida_ombrel, notaSaidaOmbrel)                     \
    X(ex_demo_impressao_nota_saida_agrelon, notaSaidaAgrelon)                   \
    X(ex_demo_impressao_nota_saida_avulsa_servico_breltons, servicoBreltons)    \
    X(ex_demo_impressao_nota_saida_dunvale, impressaoNotaSaidaDunvale)          \
    X(ex_demo_impressao_nota_saida_primoza, impressaoNotaSaidaPrimoza)          \
    X(ex_demo_importacao_xml, importacaoXml)                                    \
    X(ex_demo_importacao_xml_310, importacaoXml310)                             \
    X(ex_demo_importacao_xml_310_cte, importacaoXml310CTe)                      \
    X(ex_demo_importacao_xml_200, importacaoXml200)                             \
    X(ex_demo_nota_entrada_xml, notaEntradaXml)                                 \
    X(ex_demo_nota_entrada_fechamento, notaEntradaFechamento)                   \
    X(ex_demo_notas_faturadas, notasFaturadas)                                  \
    X(ex_demo_notas_faturadas_agri, notasFaturadasAgri)                         \
    X(ex_demo_receituarios, receituarios)                                       \
    X(ex_demo_cupons_pdv, cuponsPdv)                                            \
    X(ex_demo_cupons_nfce, cuponsNfce)                                          \
    X(ex_demo_cupons_pdv_local, cuponsPdvLocal)                                 \
    X(ex_demo_pedido, pedido)                                                   \
    X(ex_demo_pedido_rede, pedidoRede)                                          \
    X(ex_demo_digitacao_pedido, digitacaoPedido)                                \
    X(ex_demo_pedido_novo, pedidoNovo)                                          \
    X(ex_demo_solicitacao_credito, solicitacaoCredito)                          \
    X(ex_demo_liberacao_preco, liberacaoPreco)                                  \
    X(ex_demo_pedido_refaturamento, pedidoRefaturamento)                        \
    X(ex_demo_titulos_adiantamento, titulosAdiantamento)                        \
    X(ex_demo_consulta_cadastro, consultaCadastro)                              \
    X(ex_demo_pesquisa_cep, pesquisaCep)                                        \
    X(ex_demo_consulta_cliente_expedicao, consultaClienteExpedicao)             \
    X(ex_demo_consulta_cadastro_componente, consultaCadastroComponente)         \
    X(ex_demo_gera_nota_distribuicao, geraNotaDistribuicao)                     \
    X(ex_demo_distribuicao_marchant, distribuicaoMarchant)                      \
    X(ex_demo_distribuicao_marchant_peso, distribuicaoMarchantPeso)

#define ZELTA_DEMO_EXPORTA(nome, abre) \
    ZELTA_EXPORT void nome(void*, bool) { executa(&abre); }
ZELTA_DEMO_ENTRADAS(ZELTA_DEMO_EXPORTA)
#undef ZELTA_DEMO_EXPORTA

namespace {

#define ZELTA_DEMO_LINHA(nome, abre) ZELTA_EXPORT_ENTRY(nome),

const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_DEMO_ENTRADAS(ZELTA_DEMO_LINHA) ZELTA_ENTRADAS_LAYOUTS_NOTA_SAIDA()
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_frezzo_quimica),
};

// The billed-invoices print run generates its NF-e records in the NF-e run window.
void RegistraNFeNotasFaturadas() { zelta::RegistraGeracaoNFeNotasFaturadas(&zelta::GeraNFeImpressaoNotas); }

// What the block itself installs before the parts of the folders it carries
// (libs/CMakeLists.txt): what joins two folders that do not see each other,
// and the layout check billing puts every note it finishes through.
const zelta::RegistroBiblioteca kRegistros[] = {
    {"geração de NF-e na impressão das notas faturadas", &RegistraNFeNotasFaturadas},
    {"conferência das NF-e do faturamento no leiaute da SEFAZ", &zelta::RegistraConferenciaNFeSaida},
};

#undef ZELTA_DEMO_LINHA

const zelta::BlocoBiblioteca bloco(QStringLiteral("demo"), kExportacoes, kRegistros);

} // namespace

