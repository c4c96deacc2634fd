// The tax authority's XML replies, through every reader that turns one into
// a reply record, and the date-time and tag helpers they lean on.
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString xml = fuzz::text(data, size);
    fuzz::tolerateErrors([&] { (void)LerRetornoSefaz(xml); });
    fuzz::tolerateErrors([&] { (void)LerRetornoEnvioCTeMDFe(xml); });
    fuzz::tolerateErrors([&] { (void)LerRetornoEventoCTe(xml); });
    fuzz::tolerateErrors([&] { (void)LerRetornoConsultaProtocolo(xml); });
    fuzz::tolerateErrors([&] { (void)LerCodigoRetornoSituacao(xml); });
    fuzz::tolerateErrors([&] { (void)LerRetornoReciboNFe(xml, int(size % 7)); });
    fuzz::tolerateErrors([&] { (void)LerRetornoEvento(xml); });
    fuzz::tolerateErrors([&] { (void)LerRetornoInutilizacao(xml); });
    fuzz::tolerateErrors([&] {
        (void)LerRetornoCancelamentoEvento(xml, QStringLiteral("41261211222333000181550010000000011000000015"));
    });
    fuzz::tolerateErrors([&] { (void)ConverterDataHoraSefaz(xml.left(64)); });
    (void)ExtrairConteudoTag(xml, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo>"));
    (void)RetornaSituacaoPorCStat(xml.left(4).toInt());
    return 0;
}
