// faturex: outgoing billing, sales orders, the fiscal-document managers,
// stand-alone invoices, receivables, payables, shipping, integrations and the
// customer firms' print layouts. This file is the library's block: its exports,
// the table that names them and what its start-up registers.
#include "billing/ChamadaFaturamento.h"
#include "billing/U_Nota_Faturada.h"
#include "incoming/nfe/U_NFe.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/ConferenciaNFeSaida.h"
#include "frame/LibraryFrame.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "receivables/U_BoletoAPI.h"
#include "receivables/U_ImpressaoBoletoMatricial.h"
#include "receivables/U_ImpressaoDuplicata.h"
#include "invoices/U_Nota_Avulsa.h"
#include "edoc/U_eDoc.h"
#include "orders/U_DigitacaoPedido.h"

#include "layouts/outgoing/ExportacoesNotaSaida.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaPrimoza.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacen.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacenContinuo.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCalfora.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCamdrel.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAurelca.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaVastoro.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAgrelon.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaOmbrel.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaVitamor.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaRibandra.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAvulsaServicoBreltons.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaTelpo.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaAgrelon.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaAurelca.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaImpresta.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaBreltonsQuessaly.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaCalfora.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaCamdrel.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaDunvale.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaOspra.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaCarnoval.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaFrezzo.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaPrimoza.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaOmbrel.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaVelumia.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaVitamor.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"
#include "layouts/certframe/U_Impressao_Certificado_Avulso_Calfora.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Calfora.h"
#include "layouts/certframe/U_Impressao_Certificado_Avulso_Glacen.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Glacen.h"
#include "layouts/certframe/U_Impressao_Certificado_Avulso_Curto.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Curta.h"
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Pelorra.h"
#include "layouts/returns/U_ImpressaoNotaDevolucaoDunvale.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_CalforaNorte.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Camdrel.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Primoza.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_FrezzoCP.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Carnoval.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Ombrel.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vitamore.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Aurelca.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vastoro.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Agrelon.h"
#include "shipping/U_ExportacaoProdutosExpedidos.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "libs/faturex/ExportadorDanfeNFe.h"
#include "platform/ui/Application.h"

#include <exception>

// Only the middle argument counts: it goes on to BibliotecaDBSync as the same untyped pointer, and
// the other two are left unnamed because nothing here reads them. They have to stay in the
// signature all the same, since a caller passes three arguments. No try stands around the call, so
// an exception raised while the connection is taken over leaves through this export.
ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

// Takes no argument and hands the whole shutdown to BibliotecaLibExit, the counterpart of DBSync
// above. Like DBSync it catches nothing. Cleanup that concerns the library as a whole belongs
// behind that call, because this export keeps no state of its own to release.
ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

// Outgoing billing: the window "Faturamento de Saída".
ZELTA_EXPORT void executa_faturamento(void*, bool modal) {
    // The try covers the complete run of the window, so whatever escapes from opening it or from
    // its work ends in the handler below and does not reach the host. The layout exports further
    // down do the opposite and let failures through, so the two styles should not be mixed when an
    // export is copied as a pattern.
    try {
        // The modal flag is forwarded as received; the unnamed first parameter is not used. The
        // function returns nothing, so after a handled failure the host sees the same normal
        // return as after a successful run.
        zelta::ExecutaFaturamento(modal);
    } catch (...) {
        // current_exception() gives a handle to the exception being handled and has to be called
        // inside the catch block; outside it the handle would be null. Because the handle keeps
        // the original exception, catch (...) loses neither its type nor its message, and it also
        // covers values thrown that do not derive from std::exception. Application is used through
        // its pointer here, so it must already be set up when a window can fail.
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// Stand-alone outgoing invoices: the window "Nota Fiscal de Saída Manual".
ZELTA_EXPORT void ex_nota_avulsa(void*, bool modal) {
    // Same guard as in executa_faturamento: this export opens a window for the host, so errors are
    // reported by the application object and stop here.
    try {
        // Opens the window type that the Breltons service form further down expects as its owner.
        // The flag again passes through unchanged, and no result comes back to the host.
        zelta::ExecutaNotaAvulsa(modal);
    } catch (...) {
        // An exception thrown by handleException itself is not caught again: a catch block does
        // not guard its own body, so such a failure would go on to the host.
        zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// Outgoing-invoice layouts, run by the billed-invoices window with the address
// of its form variable. Their failures (the silent abort included) go on to
// the window's print command.
ZELTA_EXPORTA_LAYOUTS_NOTA_SAIDA()

// Stand-alone invoice layouts, run by the host with its owner component and
// its dot-matrix component over the invoices it left under key 0 of
// ZELTA.CLAUSULA_IN. Their failures (the silent abort included) go on to the host.
ZELTA_EXPORT void ex_impressao_nota_avulsa_glacen(QObject* owner, zelta::print::RDprint* impressora) {
    // Owner and printer are the only things handed over; the invoices to print are not an
    // argument. The rows that select them therefore have to be in place before the call. A try
    // around this line would keep the silent abort from the host, which would then take a
    // cancelled print for a finished one.
    zelta::layouts::ImprimeNotaAvulsaGlacen(owner, impressora);
}
// Each Glacen variant is an export of its own with the same two parameters, so the choice between
// them is made by the name the caller uses and not by a flag. A further variant needs a function
// here and an entry in kExportacoes, as the library's dispatchers find exports through that table.
ZELTA_EXPORT void ex_impressao_nota_avulsa_glacen_ravelo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaGlacenRavelo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_glacen_tavesso(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaGlacenTavesso(owner, impressora);
}
// The continuous form has the same parameters as the other Glacen layouts, so a caller can switch
// to it by changing only the name it asks for.
ZELTA_EXPORT void ex_impressao_nota_avulsa_glacen_continuo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaGlacenContinuo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_glacen_sorrada(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaGlacenSorrada(owner, impressora);
}
// The Breltons service-invoice form, called by the host with the stand-alone
// invoice window (whose service queries it prints) and a printer of its own.
ZELTA_EXPORT void ex_impressao_nota_saida_avulsa_servico_Breltons(QObject* owner, zelta::print::RDprint* impressora) {
    // The layout needs the window's real type, while the export keeps the QObject parameter its
    // siblings have; the cast joins the two. qobject_cast yields null when owner is null or is
    // another kind of object, and the result is passed on without a test, so the caller must give
    // the stand-alone invoice window itself. The table entry of this export follows
    // ZELTA_ENTRADAS_LAYOUTS_NOTA_SAIDA() with no comma between them, so the expansion of that
    // macro has to bring its own trailing separator.
    zelta::layouts::ImprimeNotaSaidaAvulsaServicoBreltons(qobject_cast<zelta::TF_Nota_Avulsa*>(owner), impressora);
}
// Back to the plain pattern: owner is passed as a QObject and needs no cast, because this layout
// does not take the window type that the Breltons service form takes.
ZELTA_EXPORT void ex_impressao_nota_avulsa_glacen_morendo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaGlacenMorendo(owner, impressora);
}
// The mixed-case name departs from the underscore style of its neighbours but is part of the
// interface. Renaming it touches this definition, its entry in kExportacoes and whatever setting
// or caller asks for it by name; the compiler can only notice the first two.
ZELTA_EXPORT void ex_ImpressaoNotaAvulsaBreltonsQuessaly(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaBreltonsQuessaly(owner, impressora);
}
ZELTA_EXPORT void ex_ImpressaoNotaAvulsaDunvale(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaDunvale(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_ospra(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaOspra(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_calfora(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaCalfora(owner, impressora);
}
// A separate export from ex_impressao_nota_avulsa_calfora, with its own layout function. The two
// names differ only in their ending, so a caller's setting that drops the suffix still finds a
// valid export and prints the other form.
ZELTA_EXPORT void ex_impressao_nota_avulsa_calforanorte(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaCalforaNorte(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_graniva(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaGraniva(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_primoza(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaPrimoza(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_velumia(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaVelumia(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_camdrel(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaCamdrel(owner, impressora);
}
// Stands beside ex_impressao_nota_avulsa_camdrel and does not replace it: both remain exported,
// and the name asked for decides which form is printed. Removing either one would break the
// callers that still use its name.
ZELTA_EXPORT void ex_ImpressaoNotaAvulsaCamdrelNovo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaCamdrelNovo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_frezzo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaFrezzo(owner, impressora);
}
// Differs from the Frezzo export above by the two last letters only and runs a different layout
// function. The returns further down have the same pair, so a change to one Frezzo form does not
// by itself reach the other three exports.
ZELTA_EXPORT void ex_impressao_nota_avulsa_frezzocp(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaFrezzoCP(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_carnoval(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaCarnoval(owner, impressora);
}
ZELTA_EXPORT void ex_ImpressaoNotaAvulsaTelpo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaTelpo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_quetzo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaQuetzo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_ombrel(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaOmbrel(owner, impressora);
}
// The entries in kExportacoes do not follow the order of these definitions: this layout, Vastoro,
// Impresta and Agrelon are listed at the very end of the table, while Vitamor, defined after them,
// is listed before the return layouts. Look for an entry by its name before adding one, so that it
// is not listed twice.
ZELTA_EXPORT void ex_impressao_nota_avulsa_aurelca(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaAurelca(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_vastoro(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaVastoro(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_impresta(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaImpresta(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_avulsa_agrelon(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaAgrelon(owner, impressora);
}
// Last of the stand-alone invoice layouts. The return layouts that follow have the same parameter
// types, so the compiler would not notice if an entry or a call confused the two families; only
// the names tell them apart.
ZELTA_EXPORT void ex_impressao_nota_avulsa_vitamor(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaAvulsaVitamor(owner, impressora);
}

// Return-invoice layouts, run by the host's return window
// ("Devoluções Notas Saída") with itself as owner and its dot-matrix component,
// over the returns it left under key 0 of ZELTA.CLAUSULA_IN. Their failures
// (the silent abort included) go on to the window.
ZELTA_EXPORT void ex_impressao_nota_devolucao_glacen(QObject* owner, zelta::print::RDprint* impressora) {
    // As with the stand-alone invoices, the selection reaches the layout through the database and
    // not through the arguments, so the window has to leave its rows before it calls. The
    // parameters are forwarded untouched, and neither is deleted here.
    zelta::layouts::ImprimeNotaDevolucaoGlacen(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_glacen_continuo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoGlacenContinuo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_glacen_ravelo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoGlacenRavelo(owner, impressora);
}
// The exported name ends in tavessi while the function it runs ends in Tavesso. Callers have to
// use the exported spelling, which kExportacoes repeats; the stand-alone invoice export of the
// same family ends in tavesso, so one name cannot be derived from the other by swapping avulsa for
// devolucao.
ZELTA_EXPORT void ex_impressao_nota_devolucao_glacen_tavessi(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoGlacenTavesso(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_glacen_sorrada(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoGlacenSorrada(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_glacen_morendo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoGlacenMorendo(owner, impressora);
}
ZELTA_EXPORT void ex_ImpressaoNotaDevolucaoDunvale(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoDunvale(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_calforanorte(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoCalforaNorte(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_camdrel(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoCamdrel(owner, impressora);
}
// Like the stand-alone invoices, the Camdrel returns have two live exports, this one and
// ex_impressao_nota_devolucao_camdrel, told apart by name alone.
ZELTA_EXPORT void ex_ImpressaoNotaDevolucaoCamdrelNovo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoCamdrelNovo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_primoza(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoPrimoza(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_frezzo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoFrezzo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_frezzocp(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoFrezzoCP(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_carnoval(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoCarnoval(owner, impressora);
}
// Its entry in kExportacoes is not among the other returns but after the transit guides, near the
// end of the table. The position has no bearing on a lookup by name, yet it is easy to miss when
// the two lists are compared.
ZELTA_EXPORT void ex_ImpressaoNotaDevolucaoTelpo(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoTelpo(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_ombrel(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoOmbrel(owner, impressora);
}
// The exported name ends in vitamore, with a final e, whereas the stand-alone invoice export ends
// in vitamor. Each spelling is the one its own caller has to ask for.
ZELTA_EXPORT void ex_impressao_nota_devolucao_vitamore(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoVitamore(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_aurelca(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoAurelca(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_vastoro(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoVastoro(owner, impressora);
}
ZELTA_EXPORT void ex_impressao_nota_devolucao_agrelon(QObject* owner, zelta::print::RDprint* impressora) {
    zelta::layouts::ImprimeNotaDevolucaoAgrelon(owner, impressora);
}

// Trade-bill layouts, run by name (ZELTA.CONFIG_ZELTA.imprime_duplicata) with the
// address of a billed-invoices window; their failures go on to the caller.
ZELTA_EXPORT void ex_impressao_duplicata_graniva(zelta::TF_Nota_Faturada** forma) {
    // The argument is a pointer to the window variable, not to the window, and it is handed on
    // without being dereferenced here. The five trade-bill exports share this parameter type,
    // which the invoice layouts do not have, and they are listed with ZELTA_EXPORT_ENTRY_DUPLICATA
    // instead of ZELTA_EXPORT_ENTRY. A new trade-bill layout should follow them in both respects.
    zelta::duplicatas::ImprimirDuplicataGraniva(forma);
}
ZELTA_EXPORT void ex_impressao_duplicata_ombrel(zelta::TF_Nota_Faturada** forma) {
    zelta::duplicatas::ImprimirDuplicataOmbrel(forma);
}
ZELTA_EXPORT void ex_impressao_duplicata_ribandra(zelta::TF_Nota_Faturada** forma) {
    zelta::duplicatas::ImprimirDuplicataRibandra(forma);
}
ZELTA_EXPORT void ex_impressao_duplicata_camdrel(zelta::TF_Nota_Faturada** forma) {
    zelta::duplicatas::ImprimirDuplicataCamdrel(forma);
}
// A name kept in the configuration is checked by nobody at compile time: renaming this export
// builds without complaint once its table entry is changed too, but a stored name would no longer
// match it.
ZELTA_EXPORT void ex_impressao_duplicata_agrelon(zelta::TF_Nota_Faturada** forma) {
    zelta::duplicatas::ImprimirDuplicataAgrelon(forma);
}

// Pre-printed slip layouts, run by the name a bank keeps
// (ZELTA_FIN.BANCO.PROCEDURE_IMPRIME_BOLETO) with the caller's slip query and
// printer component; their failures go on to the caller.
ZELTA_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(zelta::db::Query& dados,
                                                                zelta::print::RDprint& impressora) {
    // Query and printer arrive as references, so the caller has to own two live objects and keep
    // them until the call returns; nothing here creates or releases them. The call is made through
    // a name found at run time, so the compiler cannot compare the caller's function type with
    // this one. Changing a parameter here means changing the callers as well, as a call through a
    // wrong function type is undefined behaviour.
    zelta::boletos::ImprimirBoletosNotaSaidaBancoDoBrasil(dados, impressora);
}
ZELTA_EXPORT void ex_imprime_boletos_nota_saida_bradesco(zelta::db::Query& dados, zelta::print::RDprint& impressora) {
    zelta::boletos::ImprimirBoletosNotaSaidaBradesco(dados, impressora);
}
ZELTA_EXPORT void ex_imprime_boletos_nota_saida_credinosp(zelta::db::Query& dados, zelta::print::RDprint& impressora) {
    zelta::boletos::ImprimirBoletosNotaSaidaCredinosp(dados, impressora);
}
// The bank is chosen entirely by which export is run: no bank code is among the arguments. The
// query is passed on as it came, so its rows and its position are the caller's to prepare.
ZELTA_EXPORT void ex_imprime_boletos_nota_saida_real(zelta::db::Query& dados, zelta::print::RDprint& impressora) {
    zelta::boletos::ImprimirBoletosNotaSaidaReal(dados, impressora);
}
// The name drops the nota_saida part and has boleto in the singular, but the parameters are those
// of the bank slips above, so a bank record can hold this name just as well as theirs.
ZELTA_EXPORT void ex_impressao_boleto_ombrel(zelta::db::Query& dados, zelta::print::RDprint& impressora) {
    zelta::boletos::ImprimirBoletoOmbrel(dados, impressora);
}

// Certificate and transit-guide layouts, called by the stand-alone note's
// print dialog by the name in ZELTA.CONFIG_ZELTA with the address of its
// variable. Their failures (the silent abort included) go on to the dialog.
ZELTA_EXPORT void ex_impressao_certificado_sanitario_glacen(zelta::layouts::DialogoAvulso* forma) {
    // Certificates and transit guides take this one parameter and no printer, unlike the invoice
    // and slip layouts. What the form needs has to be reached through the dialog, whose pointer is
    // forwarded without a test for null.
    zelta::layouts::ImprimeCertificadoAvulsoGlacen(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_glacen_sorrada(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoGlacenSorrada(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_glacen_morendo(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoGlacenMorendo(forma);
}
// Four Glacen certificates exist side by side, and this one alone is written in mixed case. The
// matching guide, ex_ImpressaoGuiaTransitoGlacenPelorra, has the same style, so the pair should be
// configured with exactly these spellings.
ZELTA_EXPORT void ex_ImpressaoCertificadoSanitarioGlacenPelorra(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoGlacenPelorra(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_bravia(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoBravia(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_calfora(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoCalfora(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_calforanorte(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoCalforaNorte(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_graniva(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoGraniva(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_frezzo(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoFrezzo(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_aurelca(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoAurelca(forma);
}
// From here on certificates and guides are mixed. Both kinds have the same signature, so a
// configured name of the wrong kind still runs and prints the other document; the signature gives
// no protection against such a mix-up.
ZELTA_EXPORT void ex_impressao_guia_transito_calfora(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoCalfora(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_glacen(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoGlacen(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_glacen_sorrada(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoGlacenSorrada(forma);
}
// Not the same as ex_impressao_guia_transito_pelorra at the end of this group: the two run
// different layout functions although both names contain Pelorra.
ZELTA_EXPORT void ex_ImpressaoGuiaTransitoGlacenPelorra(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoGlacenPelorra(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_brelton(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoBrelton(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_pelmark(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoPelmark(forma);
}
ZELTA_EXPORT void ex_ImpressaoGuiaTransitoPelmark(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoPelmark(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_austrena(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoAustrena(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_ombrel(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoOmbrel(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_bovanti(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoBovanti(forma);
}
// No underscore separates impressao from Guia in this name, unlike in
// ex_impressao_guia_transito_wendora_falnesse below. The latter is a form of its own, not another
// name for this one.
ZELTA_EXPORT void ex_impressaoGuiaTransitoWendora(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoWendora(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_austrena(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoAustrena(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_wendora_falnesse(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoWendoraFalnesse(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_tauresa(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoTauresa(forma);
}
// This export and the guide for the same firm have avulso in their names, while the Tauresa and
// QZR ones beside them do not. A name composed by analogy with a neighbour would therefore not be
// found.
ZELTA_EXPORT void ex_impressao_certificado_sanitario_avulso_wdxbeef(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoWDXBeef(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_qzr_alimentos(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeCertificadoAvulsoQZRAlimentos(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_tauresa(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoTauresa(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_avulso_wdxbeef(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoWDXBeef(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_qzr_alimentos(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoQZRAlimentos(forma);
}
// Last of the exports written out one by one. A function added to any of the groups above can be
// compiled without its entry in kExportacoes, and the library's dispatchers would then not find
// it, so definition and entry belong in the same change.
ZELTA_EXPORT void ex_impressao_guia_transito_pelorra(zelta::layouts::DialogoAvulso* forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoPelorra(forma);
}

namespace {

// Every export of the library: what the host may call, and what the
// library's own dispatchers find by name.
const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_EXPORT_ENTRY(executa_faturamento),
    ZELTA_EXPORT_ENTRY(ex_nota_avulsa),
    ZELTA_ENTRADAS_LAYOUTS_NOTA_SAIDA() ZELTA_EXPORT_ENTRY(ex_impressao_nota_saida_avulsa_servico_Breltons),
    ZELTA_EXPORT_ENTRY_DUPLICATA(ex_impressao_duplicata_graniva),
    ZELTA_EXPORT_ENTRY_DUPLICATA(ex_impressao_duplicata_ombrel),
    ZELTA_EXPORT_ENTRY_DUPLICATA(ex_impressao_duplicata_ribandra),
    ZELTA_EXPORT_ENTRY_DUPLICATA(ex_impressao_duplicata_camdrel),
    ZELTA_EXPORT_ENTRY_DUPLICATA(ex_impressao_duplicata_agrelon),
    ZELTA_EXPORT_ENTRY(ex_imprime_boletos_nota_saida_banco_do_brasil),
    ZELTA_EXPORT_ENTRY(ex_imprime_boletos_nota_saida_bradesco),
    ZELTA_EXPORT_ENTRY(ex_imprime_boletos_nota_saida_credinosp),
    ZELTA_EXPORT_ENTRY(ex_imprime_boletos_nota_saida_real),
    ZELTA_EXPORT_ENTRY(ex_impressao_boleto_ombrel),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_glacen),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_glacen_ravelo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_glacen_tavesso),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_glacen_continuo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_glacen_sorrada),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_glacen_morendo),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaAvulsaBreltonsQuessaly),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaAvulsaDunvale),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_ospra),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_calfora),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_calforanorte),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_graniva),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_primoza),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_velumia),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_camdrel),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaAvulsaCamdrelNovo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_frezzo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_frezzocp),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_carnoval),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaAvulsaTelpo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_quetzo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_ombrel),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_vitamor),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_glacen),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_glacen_continuo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_glacen_ravelo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_glacen_tavessi),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_glacen_sorrada),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_glacen_morendo),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaDevolucaoDunvale),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_calforanorte),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_camdrel),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaDevolucaoCamdrelNovo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_primoza),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_frezzo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_frezzocp),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_carnoval),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_ombrel),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_vitamore),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_aurelca),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_vastoro),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_devolucao_agrelon),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_glacen),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_glacen_sorrada),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_glacen_morendo),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoCertificadoSanitarioGlacenPelorra),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_bravia),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_calfora),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_calforanorte),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_graniva),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_frezzo),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_aurelca),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_glacen),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_glacen_sorrada),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoGuiaTransitoGlacenPelorra),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_brelton),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_calfora),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_pelmark),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoGuiaTransitoPelmark),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_austrena),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_ombrel),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_bovanti),
    ZELTA_EXPORT_ENTRY(ex_impressaoGuiaTransitoWendora),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_austrena),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_wendora_falnesse),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_tauresa),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_avulso_wdxbeef),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_qzr_alimentos),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_tauresa),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_avulso_wdxbeef),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_qzr_alimentos),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_pelorra),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoNotaDevolucaoTelpo),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_aurelca),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_vastoro),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_impresta),
    ZELTA_EXPORT_ENTRY(ex_impressao_nota_avulsa_agrelon),
};

// Billing's shipping tab edits an order in the order windows.
bool EditaPedidoDoFaturamento(double empresa, double pedido, const QDate& emissao) {
    // The answer of the order windows goes back to billing unchanged. Company and order number
    // travel as double, which holds whole numbers exactly up to 9007199254740992, so keys below
    // that arrive without rounding.
    return zelta::EditaPedido(empresa, pedido, emissao);
}
// Hands over the address of the function above and opens nothing itself; an order is edited only
// when billing later calls through that pointer. This wrapper takes no arguments because
// kRegistros stores it as a start-up step beside a description. The function's parameters and
// result have to stay as RegistraEdicaoPedido expects them, or this line no longer compiles.
void RegistraEdicaoPedidoFaturamento() { zelta::RegistraEdicaoPedido(&EditaPedidoDoFaturamento); }

// The billed-invoices print run generates its NF-e records in the NF-e run window.
void RegistraNFeNotasFaturadas() { zelta::RegistraGeracaoNFeNotasFaturadas(&zelta::GeraNFeImpressaoNotas); }

// Billing's consultation exports the DANFE through the company's NF-e component.
void RegistraDanfeConsultaFaturamento() { zelta::RegistraExportadorDanfe(&zelta::CriaExportadorDanfeNFe); }

// What the block itself installs before the parts of the folders it carries
// (libs/CMakeLists.txt): what joins two folders that do not see each other,
// and the layout check of the server's roads, which only the billing library
// puts in place.
const zelta::RegistroBiblioteca kRegistros[] = {
    {"edição de pedido na expedição do faturamento", &RegistraEdicaoPedidoFaturamento},
    {"geração de NF-e na impressão das notas faturadas", &RegistraNFeNotasFaturadas},
    {"DANFE da consulta do faturamento pelo componente de NF-e", &RegistraDanfeConsultaFaturamento},
    {"conferência das NF-e do faturamento no leiaute da SEFAZ", &zelta::RegistraConferenciaNFeSaida},
};

// Nothing here refers to this object by name: constructing it during static initialization is what
// presents the library under the name faturex, with its exports and start-up steps. Both tables
// are defined above it in the same source, and objects of one source are initialized in the order
// of their definition, so they are ready when the constructor receives them. Moving a table to
// another source would lose that guarantee if it needs initialization at run time.
const zelta::BlocoBiblioteca bloco(QStringLiteral("faturex"), kExportacoes, kRegistros);

} // namespace
