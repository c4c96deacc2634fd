#pragma once
#include <QList>
#include <QString>
#include <memory>

namespace zelta::net::soap {
class SoapClient;
class SoapObject;
class SoapRegistry;
class SoapValue;
}

// The trip-risk SMP service: its interface ISMP with twelve operations, the
// routing interface of the same publisher (registered only), and every
// message type and list type of their contracts, registered once when the
// library loads. The program registers a load's trip (InsereSMP), queries
// it (BuscaSMP) and cancels it (CancelaSMP); only those messages have typed
// readers here.
namespace zelta::apisul {

// Namespace of the operations, and the base of the data-contract namespaces
// (base + "/2004/07/" + model name).
extern const QString kNamespaceSMP;
extern const QString kBaseContratos;
extern const QString kInterfaceSMP;        // "ISMP"
extern const QString kInterfaceVisilog;    // "VisiLog_Rotas_PRO_WSSoap"
// The proxy's own address, used only when the caller gives none.
extern const QString kEnderecoPadraoSMP;

// The data-contract namespace of a model ("ApisulLog.Integracao.Modelo").
QString NamespaceContrato(const QString& modelo);

void registraApisulLog(net::soap::SoapRegistry& registry);

// The ISMP port. An empty address takes the proxy's own (its description's
// with `usaWsdl`, "?wsdl" after it). With `usaWsdl` the client points at the
// published description, service "SMP" and port "BasicHttpBinding_ISMP";
// this client only posts to addresses, so such a port refuses its calls.
std::unique_ptr<net::soap::SoapClient> GetISMP(bool usaWsdl, const QString& endereco);
// The same on a client the caller keeps (its hooks stay), bound to ISMP.
net::soap::SoapClient& GetISMP(bool usaWsdl, const QString& endereco, net::soap::SoapClient& rio);

// An empty message object of the registered type named by either of its
// classes ("SMPModeloIntegracao" or "SMPModeloIntegracao2"). Raises
// zelta::Exception for a name the unit does not declare.
net::soap::SoapObject NovaMensagem(const QString& classe);

// --- Replies, as the program reads them. A missing element keeps its zero
// value: 0, false, an empty text or an empty list.
struct RetornoMensagem2 {
    qint32 Codigo = 0;
    QString Mensagem;
};
struct RetornoModelo2 {
    QList<RetornoMensagem2> MensagensErro;
    bool TransacaoOk = false;
};
struct RetornoMensagemModelo2 : RetornoModelo2 {
    QList<RetornoMensagem2> MensagensAviso;
    QList<RetornoMensagem2> MensagensSucesso;
};
struct RetornoInsereSMP2 : RetornoMensagemModelo2 {
    qint16 AnoSMP = 0;
    qint64 IdSMP = 0;
    qint32 NumeroSMP = 0;
    static RetornoInsereSMP2 de(const net::soap::SoapValue& resultado);
};
struct RetornoBuscaSMP2 : RetornoModelo2 {
    bool possuiSMP = false;   // the reply carried its SMP
    QString StatusSMP;        // that SMP's Status
    static RetornoBuscaSMP2 de(const net::soap::SoapValue& resultado);
};
struct RetornoCancelaSMP2 : RetornoModelo2 {
    bool SMPCancelada = false;
    static RetornoCancelaSMP2 de(const net::soap::SoapValue& resultado);
};

} // namespace zelta::apisul
