// The trip-risk SMP service's replies, read as the monitoring window reads
// them: every operation of its interface through the registered types, and
// the register, query and cancel replies through their readers. No reply
// may crash a reader.
#include "fuzz/FuzzSupport.h"
#include "integration/soap/ApisulLog.h"
#include "platform/net/SoapCodec.h"
#include "platform/net/Xml.h"

using namespace zelta;
using namespace zelta::net::soap;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    fuzz::tolerateErrors([&] {
        const QDomDocument reply = net::xml::parse(input, QStringLiteral("resposta do serviço"));
        const InterfaceInfo* iface = SoapRegistry::global().interface(apisul::kInterfaceSMP);
        if (!iface) return;
        const SoapCodec codec(*iface, SoapRegistry::global());
        for (const OperationInfo& op : iface->operations)
            fuzz::tolerateErrors([&] {
                const SoapValue r = codec.readResponse(op, reply);
                const apisul::RetornoInsereSMP2 insere = apisul::RetornoInsereSMP2::de(r);
                for (const auto& m : insere.MensagensSucesso) (void)(QString::number(m.Codigo) + m.Mensagem);
                (void)(QString::number(insere.NumeroSMP) + u'/' + QString::number(insere.AnoSMP));
                (void)apisul::RetornoBuscaSMP2::de(r).StatusSMP.size();
                (void)apisul::RetornoCancelaSMP2::de(r).SMPCancelada;
            });
    });
    return 0;
}
