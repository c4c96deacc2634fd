#pragma once
#include <QString>
#include <functional>

// The traceability service: for each order of a load whose customer (or a
// customer of its head office) takes part, a document tying each shipped box
// to its order, product and invoice, and to the slaughtered animals, farms
// and deboning lots it came from. The document is kept on the order and the
// load and handed to the service when the order's own customer takes part.
// Orders already sent are not sent again; the load is marked sent ("E") once
// every order went, pending ("P") after a failure, which also leaves a
// notice for the company's recipient.
namespace zelta::monitoramento {

// Raises a parameter gap's text, or "Falha no envio do XML. Erro: ..." after
// marking the load pending and writing the notice. Does nothing for a
// company that does not use the service. With `gravar` the documents are kept.
void EnviarRomaneioSafeTrace(QString& xml, bool gravar, double romaneio, double empresa);

// Hands one document to the service: the service's address, the document,
// login and password; returns the service's reply text and raises when the
// service cannot be reached. The built-in one calls the service's SOAP port.
using TransmissorSafeTrace =
    std::function<QString(const QString& url, const QString& xml, const QString& login, const QString& senha)>;
// Replaces the transmitter (an empty one restores the built-in); returns the previous one.
TransmissorSafeTrace defineTransmissorSafeTrace(TransmissorSafeTrace transmissor);

// The service's port: its registration's name and namespace.
extern const QString kInterfaceSafeTrace;
extern const QString kNamespaceSafeTrace;

} // namespace zelta::monitoramento
