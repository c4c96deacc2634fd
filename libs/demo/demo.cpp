// demo: entries for demonstrations on the embedded demo database, built like
// faturex, entrex and notex. The fiscal-document manager is reached from
// billing and from the fiscal-notes browser; until those windows exist this
// entry opens it as billing does after invoicing a load: the loads go under
// selection key 14 and the manager of their company manages them.
#include "edoc/U_ControleTipoDocumento.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "edoc/U_ImprimeDocumento.h"
#include "frame/LibraryFrame.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "layouts/incoming/U_NotaEntradaGlacenRavelo.h"
#include "platform/print/RDprint.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QLineEdit>
#include <QList>
#include <exception>

// The demo incoming invoice of company 4 (the Ravelo plant) printed on its
// form into the preview, as the incoming-invoice window prints it.
ZELTA_EXPORT void ex_demo_nota_entrada_glacen_ravelo(void*, bool) {
    try {
        zelta::GaranteConexaoBiblioteca();
        const QVariant nota = zelta::db::Query::scalar(
            QStringLiteral("SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 4"));
        if (nota.isNull())
            throw zelta::Exception(QStringLiteral("Não há nota de entrada da empresa 4 na base de demonstração."));
        zelta::print::RDprint impressora(QStringLiteral("RDprint"));
        impressora.OpcoesPreview.Preview = true;
        impressora.Titulo = QStringLiteral("Nota de entrada - Glacen Ravelo");
        // Printed into the preview, whose own print button offers the printer.
        impressora.Tag = 1;
        zelta::layouts::ImprimeNotaEntradaGlacenRavelo(nullptr, &impressora, nota.toDouble());
    } catch (...) {
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

namespace {

// The demo company that sends its NF-e through the manager service.
constexpr int kEmpresaGerenciador = 10;

} // namespace

ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

// Opens the manager on every load of the demo company that still has NF-e to
// manage. The window is modal whatever the host asks: the manager always is.
ZELTA_EXPORT void ex_demo_gerenciador_edoc(void*, bool) {
    try {
        zelta::GaranteConexaoBiblioteca();
        zelta::db::Query romaneios(zelta::DataBaseName(), QStringLiteral("Q_RomaneiosDemo"));
        romaneios.sql().setLines({
            QStringLiteral("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO"),
            QStringLiteral("  FROM ZELTA_MAT.NOTA_SAIDA NS"),
            QStringLiteral(" WHERE NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"),
            QStringLiteral(" ORDER BY NS.SEQUENCIAL_ROMANEIO"),
        });
        romaneios.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(kEmpresaGerenciador);
        romaneios.open();
        zelta::LimpaClausulaIn(14);
        for (romaneios.first(); !romaneios.eof(); romaneios.next())
            zelta::InsereClausulaIn(14, romaneios.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asFloat());
        zelta::IImplementsEdocRef gerenciador;
        zelta::CriarGerenciadorEdoc(0, gerenciador, kEmpresaGerenciador);
        gerenciador->gerenciarRomaneio();
    } catch (...) {
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// Opens the payable-titles list, as the finance clerk browses it. The list is
// created hidden by the incoming-invoice windows; here it is shown on its own,
// modal whatever the host asks, and released when closed, so that nothing of
// it outlives the library.
ZELTA_EXPORT void ex_demo_titulos_pagar(void*, bool) {
    zelta::TF_Titulo_Pagar* lista = nullptr;
    try {
        zelta::GaranteConexaoBiblioteca();
        lista = new zelta::TF_Titulo_Pagar(nullptr);
        zelta::F_Titulo_Pagar = lista;
        lista->showModal();
    } catch (...) {
        zelta::Application->handleException(nullptr, std::current_exception());
    }
    if (lista) lista->free();
}

// The document-model dialog over the demo's commitment term of the loads; the
// manager prints it without the dialog from "Termo Compromisso".
ZELTA_EXPORT void ex_demo_imprime_documento(void*, bool) {
    try {
        zelta::GaranteConexaoBiblioteca();
        zelta::TF_ImprimeDocumento dialogo;
        dialogo.edtDocumento->setText(QStringLiteral("1"));
        dialogo.edtDocumentoExit();
        dialogo.showModal();
    } catch (...) {
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// The supplier NF-e of the demo company waiting for import, opened in the
// import window as the incoming-invoice list's import by key opens it (the
// list's XML tab will offer it there).
ZELTA_EXPORT void ex_demo_importacao_xml(void*, bool) {
    try {
        zelta::GaranteConexaoBiblioteca();
        const QVariant chave = zelta::db::Query::scalar(
            QStringLiteral("SELECT MAX(X.CHAVE) FROM ZELTA_FIS.MDE_XMLNFE X WHERE SUBSTR(X.CHAVE, 21, 2) = '55' "
                           "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_EMPRESA = :EMPRESA "
                           "AND N.CHAVE_ACESSO_NFE = X.CHAVE)"),
            {{QStringLiteral("EMPRESA"), kEmpresaGerenciador}});
        if (chave.isNull())
            throw zelta::Exception(QStringLiteral("Não há XML de NF-e a importar na base de demonstração."));
        zelta::ImportaXmlPorChaveAcesso(kEmpresaGerenciador, chave.toString());
    } catch (...) {
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

namespace {

const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_EXPORT_ENTRY(ex_demo_gerenciador_edoc),
    ZELTA_EXPORT_ENTRY(ex_demo_titulos_pagar),
    ZELTA_EXPORT_ENTRY(ex_demo_nota_entrada_glacen_ravelo),
    ZELTA_EXPORT_ENTRY(ex_demo_imprime_documento),
    ZELTA_EXPORT_ENTRY(ex_demo_importacao_xml),
};

// What the start-up installs, in this order, before any export runs.
const zelta::RegistroBiblioteca kRegistros[] = {
    {"gerenciadores de documentos fiscais", &zelta::RegistraGerenciadoresEdoc},
};

const zelta::BlocoBiblioteca bloco(QStringLiteral("demo"), kExportacoes, kRegistros);

} // namespace
