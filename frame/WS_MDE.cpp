/*
 * Registers the XML-store service and implements its client. RegistraWS_MDE describes the types
 * and operations, GetIKDX settles the address and builds an IKDX, and the IKDX methods call the
 * operations by their registered names and turn the replies into plain values. A change to an
 * operation or field name must therefore be made in both halves.
 */
#include "frame/WS_MDE.h"

#include "frame/ServicosSoap.h"

namespace zelta {

void RegistraWS_MDE(net::soap::SoapRegistry& registro) {
    const QString tipos = QStringLiteral("urn:U_KDX");
    // The field names here are the ones ConsultaNotasDestinadas reads back from each item.
    registro.registerObject(QStringLiteral("NFeStruct"), tipos,
                            {CampoSoap("chave"), CampoSoap("situacao"), CampoSoap("serie"), CampoSoap("dtautorizacao"),
                             CampoSoap("dtemissao"), CampoSoap("dtcancelamento"), CampoSoap("docdestinatario"),
                             CampoSoap("nomedestinatario"), CampoSoap("cnpj"), CampoSoap("nnf", "int"),
                             CampoSoap("codnf", "int"), CampoSoap("xmldestinatario"), CampoSoap("eventos", "int"),
                             CampoSoap("email")});
    registro.registerList({tipos, QStringLiteral("NFeStruct")}, QString(), QStringLiteral("NFeStructArray"));
    RegistraInterfaceRpc(registro, "IKDX", "urn:U_KDX-IKDX", "utf-8", "IKDXservice", "IKDXPort",
                         {OperacaoRpc("XmlArmazenado", {CampoSoap("grupo"), CampoSoap("chave")},
                                      CampoSoap("return", "unsignedByte")),
                          OperacaoRpc("ConsultaNotasDestinadas",
                                      {CampoSoap("grupo"), CampoSoap("cnpj"), CampoSoap("datainicial"),
                                       CampoSoap("datafinal"), CampoSoap("limit", "int"), CampoSoap("customwhere")},
                                      CampoSoap("return", {tipos, QStringLiteral("NFeStructArray")}))});
}

} // namespace zelta

// --- The client ----------------------------------------------------------------------------

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/net/SoapClient.h"

#include <QRegularExpression>

namespace zelta {

namespace {

const char* const kCaminhoWsdl = "/XmlDbWS.dll/wsdl/IKDX";
const char* const kCaminhoSoap = "/XmlDbWS.dll/soap/IKDX";

// Both helpers read a field by name and convert it to the type NFeStruct needs.
int inteiro(const net::soap::SoapObject& o, const char* campo) { return int(o.value(QString::fromLatin1(campo)).toInt()); }
QString texto(const net::soap::SoapObject& o, const char* campo) { return o.value(QString::fromLatin1(campo)).toString(); }

} // namespace

// Takes ownership of the transport, which the methods use without a check, so it must not be null.
IKDX::IKDX(std::unique_ptr<net::soap::SoapClient> cliente) : cliente_(std::move(cliente)) {}
// Defined here because the header only declares SoapClient, and unique_ptr needs the full type to
// destroy it.
IKDX::~IKDX() = default;

bool IKDX::XmlArmazenado(const QString& grupo, const QString& chave) {
    // The service answers a byte rather than a boolean; anything but zero counts as yes. Arguments
    // go in the order in which the operation was registered.
    return cliente_->call(QStringLiteral("XmlArmazenado"), {grupo, chave}).toInt() != 0;
}

QList<NFeStruct> IKDX::ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj, const QString& datainicial,
                                               const QString& datafinal, int limit, const QString& customwhere) {
    const net::soap::SoapValue r =
        cliente_->call(QStringLiteral("ConsultaNotasDestinadas"), {grupo, cnpj, datainicial, datafinal, limit, customwhere});
    QList<NFeStruct> notas;
    // A reply that is not a list gives an empty result, not an error; items that are not objects
    // are skipped.
    if (!r.isList()) return notas;
    for (const net::soap::SoapValue& item : r.items()) {
        if (!item.isObject()) continue;
        const net::soap::SoapObject& o = item.object();
        // Values are matched to the members of NFeStruct by position. Most are strings, so a
        // swapped pair would still compile.
        notas.append(NFeStruct{texto(o, "chave"), texto(o, "situacao"), texto(o, "serie"), texto(o, "dtautorizacao"),
                               texto(o, "dtemissao"), texto(o, "dtcancelamento"), texto(o, "docdestinatario"),
                               texto(o, "nomedestinatario"), texto(o, "cnpj"), inteiro(o, "nnf"), inteiro(o, "codnf"),
                               texto(o, "xmldestinatario"), inteiro(o, "eventos"), texto(o, "email")});
    }
    return notas;
}

std::unique_ptr<IKDX> GetIKDX(bool useWSDL, const QString& endereco, std::unique_ptr<net::soap::SoapClient> transporte) {
    QString url = endereco.trimmed();
    if (url.isEmpty()) {
        // The setting is read only when no address was given. Closing slashes are cut because the
        // service paths begin with one.
        QString servidor = LeConfiguracao(QStringLiteral("ENDERECO_ARMAZEM_XML")).toString().trimmed();
        while (servidor.endsWith(QLatin1Char('/'))) servidor.chop(1);
        if (servidor.isEmpty()) throw Exception(QStringLiteral("Endereço do armazém de XML não configurado!"));
        url = servidor + QString::fromLatin1(useWSDL ? kCaminhoWsdl : kCaminhoSoap);
    }
    // The description names the service and port registered for IKDX; its endpoint sits beside it.
    if (useWSDL) url.replace(QStringLiteral("/wsdl/IKDX"), QStringLiteral("/soap/IKDX"));
    // A transport passed in by the caller is kept, but its address is replaced by the one settled
    // above.
    if (!transporte) transporte = std::make_unique<net::soap::SoapClient>(QStringLiteral("IKDX"));
    transporte->setUrl(url);
    return std::make_unique<IKDX>(std::move(transporte));
}

QString CustomWhereChave(const QString& chave) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    if (!digitos.match(chave).hasMatch())
        throw Exception(QStringLiteral("Chave de acesso inválida: informe os 44 dígitos da chave."));
    return QStringLiteral(" chave like '") + chave + QStringLiteral("'");
}

} // namespace zelta
