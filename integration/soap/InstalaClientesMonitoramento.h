#pragma once

namespace zelta {
struct TClientesMonitoramento;
}

namespace zelta::monitoramento {

// Makes the managers' trip-XML send, trip cancellation and traceability
// send reach this layer's SOAP clients.
void InstalaClientesSoap(TClientesMonitoramento& clientes);

} // namespace zelta::monitoramento
