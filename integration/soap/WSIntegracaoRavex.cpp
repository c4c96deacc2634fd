#include "integration/soap/WSIntegracaoRavex.h"

#include "platform/net/SoapRegistry.h"

namespace zelta::monitoramento {

using net::soap::FieldInfo;
using net::soap::TypeKey;
namespace xsd = net::soap::xsd;

const QString kNamespaceRavex = QStringLiteral("http://ws.ravex.com.br/sivirafull/Service.asmx");
const QString kInterfaceRavex = QStringLiteral("SiviraFullWebServiceSoap");

namespace {

// A field as "Name:kind": t text (written when set), i int32 / d decimal /
// w date-time always present and nil without value, I int32, h int16,
// b unsigned byte, B boolean, D decimal, W date-time always written, and
// a:Type an array of that registered type (written when set).
FieldInfo campo(const QString& spec) {
    const QString nome = spec.section(u':', 0, 0);
    const QString tipo = spec.section(u':', 1);
    FieldInfo f;
    f.name = nome;
    f.optional = false;
    const QChar k = tipo.at(0);
    if (k == u'a') {
        f.type = TypeKey{kNamespaceRavex, tipo.mid(2)};   // a registered list type
        f.optional = true;
        return f;
    }
    switch (k.toLatin1()) {
    case 't': f.type = xsd::String; f.optional = true; break;
    case 'i': f.type = xsd::Int; f.nillable = true; break;
    case 'I': f.type = xsd::Int; break;
    case 'h': f.type = xsd::Short; break;
    case 'b': f.type = xsd::UnsignedByte; break;
    case 'B': f.type = xsd::Boolean; break;
    case 'd': f.type = xsd::Decimal; f.nillable = true; break;
    case 'D': f.type = xsd::Decimal; break;
    case 'w': f.type = xsd::DateTime; f.nillable = true; break;
    default: f.type = xsd::DateTime; break;  // 'W'
    }
    return f;
}

QList<FieldInfo> campos(const char* specs) {
    QList<FieldInfo> r;
    for (const QString& s : QString::fromLatin1(specs).split(u' ', Qt::SkipEmptyParts)) r << campo(s);
    return r;
}

// The message types of the trip and its cancellation, fields in wire order.
struct Tipo {
    const char* nome;
    const char* campos;
};
const Tipo kTipos[] = {
    {"Viagem",
     "Identificador:t EstimativaInicio:W EstimativaFim:W IdCliente:i IdEmbarcador:i IdUnidade:i CNPJUnidade:t "
     "IdCooperativa:i IdTransportadora:i CodigoOrigem:t Origem:t CodigoDestino:t Destino:t TemperaturaMinima:i "
     "TemperaturaMaxima:i Produto:t Observacoes:t Motorista:t Placa:t FoneMotorista:t Tipo:t Peso:d Valor:d "
     "Cubagem:d ViagemPrioritaria:I Entregas:a:ArrayOfEntrega NumeroOrdemCarregamento:t QtdCaixas:I "
     "PossuiOrdemEspecial:B InicioCarregamento:w FimCarregamento:w InicioPreFrio:w"},
    {"Entrega",
     "Sequencia:h Codigo:t Referencia:t Latitude:d Longitude:d EstimativaInicio:W EstimativaFim:W Peso:d Cubagem:d "
     "Valor:d Endereco:t Bairro:t Cidade:t TipoCliente:t NotasFiscais:a:ArrayOfNotaFiscal QtdCaixas:I TempoEntrega:i "
     "IniRecebManha:t FimRecebManha:t IniRecebTarde:t FimRecebTarde:t"},
    {"NotaFiscal",
     "Sequencia:h Numero:t Serie:i TipoOperacao:t Referencia:t EstimativaInicio:W EstimativaFim:W Peso:d "
     "PesoLiquido:d Cubagem:d Valor:d Observacoes:t CodigoVendedor:t CodigoPromotor:t CodigoSupervisor:t "
     "CodigoGerente:t IdVendedor:t NomeVendedor:t FoneVendedor:t EmailVendedor:t NomeSupervisor:t FoneSupervisor:t "
     "EmailSupervisor:t IdPromotor:t NomePromotor:t FonePromotor:t EmailPromotor:t IdGerente:t NomeGerente:t "
     "FoneGerente:t EmailGerente:t Itens:a:ArrayOfItem DivisaoEmpresarial:i NumeroOrdem:t QtdCaixas:I "
     "OrdemEspecial:B NumeroPedido:i"},
    {"Item",
     "Sequencia:b Codigo:t Descricao:t Unidade:t Quantidade:D ValorUnitario:D PesoUnitario:D PesoTotalBruto:D "
     "PesoTotalLiquido:D PesoLiquidoUnitario:D CubagemUnitaria:D Lote:t ValidoAte:w FabricadoEm:w DiasValidade:I"},
    {"Retorno", "Id:I Mensagem:t Identificador:t"},
};

FieldInfo parametro(const QString& nome, const TypeKey& tipo) {
    FieldInfo f;
    f.name = nome;
    f.type = tipo;
    return f;
}

} // namespace

void registraWSIntegracaoRavex(net::soap::SoapRegistry& registry) {
    for (const Tipo& t : kTipos) {
        const QString nome = QString::fromLatin1(t.nome);
        registry.registerObject(nome, kNamespaceRavex, campos(t.campos), {},
                                nome == u"Retorno" ? QStringList{QStringLiteral("Retorno2"), nome} : QStringList{nome});
    }
    for (const char* item : {"Entrega", "NotaFiscal", "Item"})
        registry.registerList(TypeKey{kNamespaceRavex, QString::fromLatin1(item)});

    const TypeKey retorno{kNamespaceRavex, QStringLiteral("Retorno")};
    net::soap::InterfaceInfo i;
    i.name = kInterfaceRavex;
    i.ns = kNamespaceRavex;
    i.soapActionPattern = kNamespaceRavex + QStringLiteral("/%operationName%");
    i.style = net::soap::Style::Document;
    i.serviceName = QStringLiteral("SiviraFullWebService");
    i.portName = QStringLiteral("SiviraFullWebServiceSoap12");
    const FieldInfo login = parametro(QStringLiteral("Login"), xsd::String);
    const FieldInfo senha = parametro(QStringLiteral("Senha"), xsd::String);
    net::soap::OperationInfo importar;
    importar.name = QStringLiteral("ImportarViagem");
    importar.params = {login, senha, parametro(QStringLiteral("Viagem"), TypeKey{kNamespaceRavex, QStringLiteral("Viagem")})};
    importar.result = parametro(QStringLiteral("ImportarViagemResult"), retorno);
    net::soap::OperationInfo cancelar;
    cancelar.name = QStringLiteral("CancelarViagem");
    cancelar.params = {login,
                       senha,
                       parametro(QStringLiteral("IdViagem"), xsd::Int),
                       parametro(QStringLiteral("Identificador"), xsd::String),
                       parametro(QStringLiteral("Cnpj"), xsd::String),
                       parametro(QStringLiteral("Anomalia"), xsd::String)};
    cancelar.result = parametro(QStringLiteral("CancelarViagemResult"), retorno);
    i.operations = {importar, cancelar};
    registry.registerInterface(i);
}

namespace {
const net::soap::SoapRegistrar registrar(&registraWSIntegracaoRavex);
}

} // namespace zelta::monitoramento
