// notex: the outgoing fiscal-notes browser with correction letters and fiscal
// events, and the sanitary-certificate and transit-guide print layouts.
// This file is the library's block: its exports, the table that names them
// and what its start-up registers.
#include "edoc/U_ControleTipoDocumento.h"
#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/U_Consultar_Eventos_NFe.h"
#include "fiscalnotes/U_NotasFiscais.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "frame/LibraryFrame.h"
#include "layouts/certificates/ChamadaCertificados.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/TF_CertificadoInspecaoAvulsa.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoOmbrel.h"
#include "layouts/certificates/U_CertificadosCurtos.h"
#include "layouts/certificates/U_CertificadoCompleto.h"
#include "layouts/certificates/U_CertificadoFrezzo.h"
#include "layouts/guides/U_GuiaTransitoFolha.h"
#include "layouts/guides/U_GuiaTransitoCalfora.h"
#include "layouts/guides/U_GuiasTransitoCurtas.h"
#include "platform/ui/Application.h"

#include <exception>

ZELTA_EXPORT void DBSync(void*, void* conexao, void*) { zelta::BibliotecaDBSync(conexao); }

ZELTA_EXPORT void LibExit() { zelta::BibliotecaLibExit(); }

// The fiscal-notes browser; `modal` non-zero shows it modally.
ZELTA_EXPORT void Ex_F_NotasFiscais(void*, bool modal) {
    try {
        zelta::ExecutaNotasFiscais(modal);
    } catch (...) {
        if (zelta::Application) zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// The certificate window "Certificado de Inspeção": the load's orders and the
// print of their sanitary certificate or transit guide by the configured layout.
ZELTA_EXPORT void ex_certificado_inspecao(void*, bool modal) {
    try {
        zelta::layouts::ExecutaCertificadoInspecao(modal);
    } catch (...) {
        if (zelta::Application) zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// The stand-alone certificate window "Certificado Inspeção Avulsa": typed
// items and free texts, printed by the stand-alone Graniva layouts.
ZELTA_EXPORT void ex_certificado_inspecao_avulsa(void*, bool modal) {
    try {
        zelta::layouts::ExecutaCertificadoInspecaoAvulsa(modal);
    } catch (...) {
        if (zelta::Application) zelta::Application->handleException(nullptr, std::current_exception());
    }
}

// Certificate and guide layouts, called by the certificate window with the
// address of its form variable. Their failures (the silent abort included) go
// on to the window's print command.
using zelta::layouts::TF_CertificadoInspecao;
ZELTA_EXPORT void ex_impressao_certificado_sanitario_glacen(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioGlacen(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_glacen_sorrada(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioGlacenSorrada(forma);
}
ZELTA_EXPORT void ex_ImpressaoCertificadoSanitarioGlacenPelorra(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioGlacenPelorra(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_glacen(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoGlacen(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_glacen_morendo(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioGlacenMorendo(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_bravia(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioBravia(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_quetzo(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioQuetzo(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_glacen_sorrada(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoGlacenSorrada(forma);
}
ZELTA_EXPORT void ex_ImpressaoGuiaTransitoGlacenPelorra(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoGlacenPelorra(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_brelton(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoBrelton(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_calfora(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioCalfora(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_calforanorte(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioCalforaNorte(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_ombrel(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioOmbrel(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_graniva(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioGraniva(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_calfora(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoCalfora(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_calforanorte(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoCalforaNorte(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_granivabeef(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoGranivaBeef(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_pelmark(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioPelmark(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_austrena(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioAustrena(forma);
}
ZELTA_EXPORT void ex_ImpressaoGuiaTransitoWendora(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoWendora(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_ombrel(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoOmbrel(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_pelorra(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoPelorra(forma);
}
ZELTA_EXPORT void ex_ImpressaoGuiaTransitoPelmark(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoPelmark(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_wendora_falnesse(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoWendoraFalnesse(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_austrena(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoAustrena(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_wdxbeef(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioWDXBeef(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_wdxbeef(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoWDXBeef(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_qzr_alimentos(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioQZRAlimentos(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_qzr_alimentos(TF_CertificadoInspecao** forma) {
    zelta::layouts::ImprimeGuiaTransitoQZRAlimentos(forma);
}
ZELTA_EXPORT void ex_impressao_certificado_sanitario_avulso_graniva(zelta::layouts::TF_CertificadoInspecaoAvulsa** forma) {
    zelta::layouts::ImprimeCertificadoSanitarioAvulsoGraniva(forma);
}
ZELTA_EXPORT void ex_impressao_guia_transito_avulso_graniva(zelta::layouts::TF_CertificadoInspecaoAvulsa** forma) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoGraniva(forma);
}

// The sheet certificates and guides.
ZELTA_EXPORT void ex_impressao_certificado_sanitario_frezzo(TF_CertificadoInspecao** forma) { zelta::layouts::ImprimeCertificadoSanitarioFrezzo(forma); }
ZELTA_EXPORT void ex_impressao_certificado_sanitario_frezzo_para(TF_CertificadoInspecao** forma) { zelta::layouts::ImprimeCertificadoSanitarioFrezzoPara(forma); }
ZELTA_EXPORT void ex_impressao_certificado_sanitario_aurelca(TF_CertificadoInspecao** forma) { zelta::layouts::ImprimeCertificadoSanitarioAurelca(forma); }
ZELTA_EXPORT void ex_impressao_guia_transito_camdrel(TF_CertificadoInspecao** forma) { zelta::layouts::ImprimeGuiaTransitoCamdrel(forma); }
ZELTA_EXPORT void ex_impressao_guia_transito_bovanti(TF_CertificadoInspecao** forma) { zelta::layouts::ImprimeGuiaTransitoBovanti(forma); }
ZELTA_EXPORT void ex_impressao_guia_transito_frezzo(TF_CertificadoInspecao** forma) { zelta::layouts::ImprimeGuiaTransitoFrezzo(forma); }
ZELTA_EXPORT void ex_impressao_guia_transito_frezzo_para(TF_CertificadoInspecao** forma) { zelta::layouts::ImprimeGuiaTransitoFrezzoPara(forma); }

namespace {

// Every export of the library: what the host may call, and what the
// library's own dispatchers find by name.
const zelta::ExportacaoBiblioteca kExportacoes[] = {
    ZELTA_EXPORT_ENTRY(DBSync),
    ZELTA_EXPORT_ENTRY(LibExit),
    ZELTA_EXPORT_ENTRY(Ex_F_NotasFiscais),
    ZELTA_EXPORT_ENTRY(ex_certificado_inspecao),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_glacen),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_glacen_sorrada),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoCertificadoSanitarioGlacenPelorra),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_glacen),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_glacen_morendo),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_bravia),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_quetzo),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_glacen_sorrada),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoGuiaTransitoGlacenPelorra),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_brelton),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_calfora),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_calforanorte),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_ombrel),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_graniva),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_calfora),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_calforanorte),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_granivabeef),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_pelmark),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_austrena),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoGuiaTransitoWendora),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_ombrel),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_pelorra),
    ZELTA_EXPORT_ENTRY(ex_ImpressaoGuiaTransitoPelmark),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_wendora_falnesse),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_austrena),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_wdxbeef),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_wdxbeef),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_qzr_alimentos),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_qzr_alimentos),
    ZELTA_EXPORT_ENTRY(ex_certificado_inspecao_avulsa),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_avulso_graniva),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_avulso_graniva),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_frezzo),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_frezzo_para),
    ZELTA_EXPORT_ENTRY(ex_impressao_certificado_sanitario_aurelca),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_camdrel),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_bovanti),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_frezzo),
    ZELTA_EXPORT_ENTRY(ex_impressao_guia_transito_frezzo_para),
};

// The start-up installs what the folders the library carries bring
// (libs/CMakeLists.txt); the block adds nothing of its own.
// notex's fourth search dialog takes the place the other libraries give their report search.
const zelta::BlocoBiblioteca bloco(QStringLiteral("notex"), kExportacoes, {},
                                   {&zelta::CriaPesquisaGlobalXE, &zelta::LiberaPesquisaGlobalXE});

} // namespace
