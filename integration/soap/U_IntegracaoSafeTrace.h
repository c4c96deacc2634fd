#pragma once
#include <QString>

// The traceability service: for each order of a load whose customer (or a
// customer of its head office) takes part, a document tying each shipped box
// to its order, product and invoice, kept on the order and the load and
// handed to the service. Only orders not yet sent go; the load is marked
// sent ("E") when all of them went, pending ("P") after a failure.
namespace zelta::monitoramento {

// Raises a parameter gap's text, or "Falha no envio do XML. Erro: ..." after
// marking the load pending. Does nothing for a company that does not use the
// service. With `gravar` the documents are kept.
void EnviarRomaneioSafeTrace(QString& xml, bool gravar, double romaneio, double empresa);

// The service's port: its registration's name and namespace.
extern const QString kInterfaceSafeTrace;
extern const QString kNamespaceSafeTrace;

} // namespace zelta::monitoramento
