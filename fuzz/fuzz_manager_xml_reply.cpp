// The manager's reply to the XML request, as the import dialog of both
// incoming families reads it: the error reply with the company's delimiter, the layout version
// of an NF-e or CT-e text, and, for a document, its header and CT-e taker.
#include "fuzz/FuzzSupport.h"
#include "incoming/xmlimport/C_DadosXml.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the company's delimiter (up to three characters).
    const QString delimitador = fuzz::text(data + 1, std::min<size_t>(data[0] % 4, size - 1));
    const size_t inicio = 1 + std::min<size_t>(data[0] % 4, size - 1);
    const QString texto = fuzz::text(data + inicio, size - inicio);
    (void)dadosxml::ExcecaoRetorno(texto, delimitador);
    (void)dadosxml::VersaoNFe(texto);
    (void)dadosxml::RetiraCaracteres(texto);
    fuzz::tolerateErrors([&] { (void)dadosxml::VersaoCTe(texto); });
    for (const char* especie : {"NFE", "CTE"})
        fuzz::tolerateErrors([&] {
            const DocumentoFornecedor d = LeDocumentoFornecedor(texto, QString::fromLatin1(especie));
            (void)LeCabecalhoDocumentoFornecedor(d.inf, qstrcmp(especie, "NFE") == 0);
            (void)LeParticipantesDocumentoFornecedor(d.inf, qstrcmp(especie, "NFE") == 0);
            (void)TF_Nota_Entrada_DE_PARA_Base::retornaCNPJTomadorCTe(d.inf);
        });
    return 0;
}
