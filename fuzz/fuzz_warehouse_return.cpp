// The warehouse's physical-reception return file: the first bytes describe
// a layout (name index, start, length per field), the rest is the file.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Exception.h"
#include "shipping/U_RetornoArmazenagem.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const nomes[] = {"SEQUENCIAL_PEDIDO", "CODIGO_PRODUTO", "QUANTIDADE", "PESO",
                                        "CODIGO_BARRA",      "UNIDADE",        "CARGA",      "LINHA_ENTREGA"};
    QList<CampoLayoutRetorno> layout;
    size_t i = 0;
    for (; i + 3 <= size && i < 24; i += 3)
        layout.append({QString::fromLatin1(nomes[data[i] % 8]), int(data[i + 1]) - 8, int(data[i + 2]) - 8});
    const QStringList linhas = LinhasArquivoRetorno(QByteArray(reinterpret_cast<const char*>(data + i), int(size - i)));
    for (const QString& linha : linhas) {
        for (const CampoLayoutRetorno& c : layout)
            if (CampoRetorno(linha, c).size() > std::max(0, c.tamanho)) __builtin_trap();
        try {
            const LinhaRetornoArmazenagem r = LeLinhaRetorno(layout, linha);
            if (r.caracteres != linha.size() || (r.codigoProduto.startsWith(QLatin1Char('0')) && r.codigoProduto != QLatin1String("0")))
                __builtin_trap();
        } catch (const Exception&) {
            // A key that is no number is the reader's documented refusal.
        }
    }
    return 0;
}
