// The manager service's text replies of each document kind: the MDF-e send
// reply's keys and its query rows, the CT-e query rows (with the cteProc
// after them) and cancellation replies, and the NFS-e query rows.
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_NFSe.h"
#include "fuzz/FuzzSupport.h"

using namespace zelta;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The head is the delimiter the company configured, the rest the reply.
    const auto [head, body] = fuzz::splitAtNul(fuzz::bytes(data, size));
    const QString delimitador = QString::fromUtf8(head.left(4));
    const QString resposta = QString::fromUtf8(body);
    fuzz::tolerateErrors([&] { (void)chavesRetornoEnvioMDFe(resposta, delimitador); });
    for (const QString& linha : TConexaoManagerEdoc::linhas(resposta)) {
        fuzz::tolerateErrors([&] { (void)lerRetornoMDFe(linha, 1, delimitador, QStringLiteral("CONTINGENCIA")); });
        fuzz::tolerateErrors([&] { (void)lerRetornoCTe(linha, 1, delimitador); });
        fuzz::tolerateErrors([&] { (void)lerRetornoCancelamentoCTe(linha, delimitador).aceito(); });
        fuzz::tolerateErrors([&] { (void)lerRetornoNFSe(linha, delimitador); });
        (void)TCortaCampos::depoisDosCampos(linha, delimitador, 2);
    }
    return 0;
}
