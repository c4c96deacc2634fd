#include "integration/soap/ApisulLog.h"

#include "integration/soap/DescritorCampoSoap.h"
#include "platform/core/Exception.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapRegistry.h"
#include "platform/net/SoapValue.h"

#include <QSet>

namespace zelta::apisul {

using net::soap::FieldInfo;
using net::soap::TypeKey;
namespace xsd = net::soap::xsd;

const QString kNamespaceSMP = QStringLiteral("http://tempuri.org/");
const QString kBaseContratos = QStringLiteral("http://schemas.datacontract.org");
const QString kInterfaceSMP = QStringLiteral("ISMP");
const QString kInterfaceVisilog = QStringLiteral("VisiLog_Rotas_PRO_WSSoap");
const QString kEnderecoPadraoSMP =
    QStringLiteral("https://homologacao.apisullog.com.br/ApisulLog.Integracao.SMP.svc");

QString NamespaceContrato(const QString& modelo) { return kBaseContratos + QStringLiteral("/2004/07/") + modelo; }

namespace {

// The models of the contracts, by the letter the tables below use.
QString modelo(char letra) {
    switch (letra) {
    case 'M': return QStringLiteral("ApisulLog.Integracao.Modelo");
    case 'C': return QStringLiteral("ApisulLog.Integracao.Modelo.Chamada");
    case 'P': return QStringLiteral("ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP");
    case 'R': return QStringLiteral("ApisulLog.Integracao.Modelo.Retorno");
    case 'N': return QStringLiteral("ApisulLog.Negocio.Integracao.Modelo.Retorno");
    case 'F': return QStringLiteral("ApisulLog.Modelo.Filtro.SMPPlanoViagem");
    default: return QStringLiteral("ApisulLog.Modelo.Retorno");   // 'G'
    }
}

// A message type: its XML name (the classes are the name and the name + "2"),
// the model of its namespace, its base and its own fields in order, as
// soapcampo::Campo reads them. Every field is optional ("*"): it travels
// only when it was set.
struct Tipo {
    const char* nome;
    char modelo;
    const char* base;
    const char* campos;
};
const Tipo kTipos[] = {
    {"BaseModeloIntegracao", 'M', nullptr, ""},
    {"SMPModeloIntegracao", 'M', "BaseModeloIntegracao",
     "AnoSMP:h* CNPJEmbarcador:t?* CNPJTransportadora:t?* DataInicioViagem:w* DocumentoControle:t?* IdEmitenteEmbarcador:i* "
     "IdEmitenteTransportadora:i* IdRota:i?* IdSMP:l* IdTipoOperacao:h* Manifesto:t?* Motoristas:a:MotoristaModeloIntegracao?* "
     "NomeRota:t?* NomeSolicitante:t?* NumeroSMP:i* Observacao:t?* Pontos:a:SMPPontoModeloIntegracao?* "
     "Rastreadores:a:RastreadorModeloIntegracao?* Status:t?* Veiculos:a:VeiculoModeloIntegracao?*"},
    {"ReprogramaSMPModeloIntegracao", 'M', "BaseModeloIntegracao",
     "AnoSMP:h* NomeRota:t?* NumeroSMP:i* Pontos:a:SMPPontoReprogramacaoModeloIntegracao?*"},
    {"SMPResumidaModeloIntegracao", 'M', nullptr,
     "CNPJTransportadora:t?* DataInicioViagem:w* DocumentoControle:t?* Frota:t?* NumeroSMP:i* Placa:t?* Status:t?*"},
    {"TipoCargaModeloIntegracao", 'M', nullptr, "IdTipoCarga:i* TipoCarga:t?*"},
    {"SMPPlanoViagemPontoInteresseModeloIntegracao", 'M', nullptr,
     "Cidade:t?* Endereco:t?* Identificador:t?* Tipo:t?* UF:t?*"},
    {"PreSMPCarregamentoModeloIntegracao", 'M', "BaseModeloIntegracao",
     "AnoSMP:h* CNPJEmbarcador:t?* CNPJTransportadora:t?* DataInicioCarregamento:w* DocumentoControle:t?* IdTipoOperacao:h* "
     "NumeroSMP:i* Pontos:a:SMPPontoModeloIntegracao?* Veiculos:a:VeiculoModeloIntegracao?*"},
    {"SMPPlanoViagemModeloIntegracao", 'M', nullptr,
     "AnoSMP:h* DescricaoRota:t?* DocumentoControle:t?* Embarcador:t?* LocalizacaoDestino:t?* LocalizacaoOrigem:t?* "
     "Motoristas:a:MotoristaModeloIntegracao?* NumeroSMP:i* ObservacaoSMP:t?* OrientacoesGerais:t?* "
     "Pontos:a:SMPPontoModeloIntegracao?* PontosInteresse:a:SMPPlanoViagemPontoInteresseModeloIntegracao?* "
     "PrevisaoChegada:w* PrevisaoInicio:w* TipoOperacao:t?* Transportador:t?* Veiculos:a:VeiculoModeloIntegracao?*"},
    {"PreSMPModeloIntegracao", 'P', "BaseModeloIntegracao",
     "CNPJEmbarcador:t?* CNPJTransportadora:t?* DataInicioViagem:w* DocumentoControle:t?* IdTipoOperacao:h* "
     "Motoristas:a:PreSMPMotoristaModeloIntegracao?* NomeRota:t?* Observacao:t?* Pontos:a:PreSMPPontoModeloIntegracao?* "
     "Rastreadores:a:PreSMPRastreadorModeloIntegracao?* Veiculos:a:PreSMPVeiculoModeloIntegracao?*"},
    {"PreSMPMotoristaModeloIntegracao", 'P', "BaseModeloIntegracao",
     "IdTipoDocumento:h* IdTipoMotorista:h* Nome:t?* NumeroDocumento:t?* Sobrenome:t?*"},
    {"PreSMPPontoCargaModeloIntegracao", 'P', "BaseModeloIntegracao",
     "CNPJRemetente:t?* Projeto:t?* TipoCarga:t?* ValorCarga:d*"},
    {"SMPPontoCargaModeloIntegracao", 'M', "BaseModeloIntegracao",
     "CNPJRemetente:t?* IdEmitente:i* IdProjeto:i* IdSMPPonto:l* IdTipoCarga:i* Projeto:t?* TipoCarga:t?* ValorCarga:d*"},
    {"Coordenada", 'M', nullptr, "Latitude:f* Longitude:f*"},
    {"MotoristaModeloIntegracao", 'M', "BaseModeloIntegracao",
     "Ativo:B* DataInclusao:w?* IdMotorista:i* IdPais:i?* IdTipoDocumento:h* IdTipoMotorista:h* Nome:t?* NumeroDocumento:t?* "
     "Sobrenome:t?*"},
    {"RastreadorModeloIntegracao", 'M', "BaseModeloIntegracao",
     "EmitenteCNPJ:t?* EquipamentoMovel:B* IdFabricante:i* IdRastreador:i* IdTipoComunicacao:b* Numero:t?*"},
    {"VeiculoModeloIntegracao", 'M', "BaseModeloIntegracao",
     "ANTT:t?* Altura:i?* AnoFabricacao:h?* AnoModelo:h?* Autonomo:B* Capacidade:i?* Chassi:t?* Emblemado:B* EmitenteCNPJ:t?* "
     "Frota:t?* IdCor:h?* IdPerfil:h?* IdTipoClassificacao:h* IdTipoCombustivel:h?* IdTipoFaturamento:b?* IdVeiculo:i* "
     "Largura:i?* Marca:t?* Modelo:t?* Observacao:t?* Placa:t?* Profundidade:i?* Rastreadores:a:RastreadorModeloIntegracao?* "
     "Renavam:t?* TipoVeiculo:t?* VelocidadeMedia:h?*"},
    {"PreSMPVeiculoModeloIntegracao", 'P', "BaseModeloIntegracao",
     "ANTT:t?* Altura:i?* AnoFabricacao:h?* AnoModelo:h?* Autonomo:B?* Capacidade:i?* Chassi:t?* Emblemado:B?* EmitenteCNPJ:t?* "
     "Frota:t?* IdCor:h?* IdPerfil:h?* IdTipoClassificacao:h?* IdTipoCombustivel:h?* IdTipoFaturamento:b?* Largura:i?* "
     "Marca:t?* Modelo:t?* Observacao:t?* Placa:t?* Profundidade:i?* Renavam:t?* TipoVeiculo:t?*"},
    {"PreSMPRastreadorModeloIntegracao", 'P', "BaseModeloIntegracao",
     "EmitenteCNPJ:t?* EquipamentoMovel:B* IdFabricante:i* IdTipoComunicacao:b* Numero:t?*"},
    {"SMPPontoDocumentoSMPModeloIntegracao", 'M', "BaseModeloIntegracao",
     "Documento:t?* IdTipoDocumentoSMP:b* ListDocumentoSMP:a:SMPPontoDocumentoSMPModeloIntegracao?* Valor:d*"},
    {"SMPPontoModeloIntegracao", 'M', "BaseModeloIntegracao",
     "Apelido:t?* ApelidoRota:t?* CEP:t?* CNPJ:t?* Cargas:a:SMPPontoCargaModeloIntegracao?* Cidade:t?* CodigoIBGECidade:i?* "
     "Coordenadas:a:Coordenada?* Documentos:a:SMPPontoDocumentoSMPModeloIntegracao?* Endereco:t?* Estado:t?* "
     "IdPontoGeografico:i?* IdSMPPonto:l* IdTipoPontoSMP:b* Identificador:t?* JanelaFinal:w?* JanelaInicial:w?* NomeRota:t?* "
     "Pais:t?* PrevisaoChegada:w?* Raio:i?* Telefone:t?* TempoPermanencia:i?*"},
    {"SMPPontoReprogramacaoModeloIntegracao", 'M', "SMPPontoModeloIntegracao", "StatusPonto:i*"},
    {"PreSMPPontoModeloIntegracao", 'P', "BaseModeloIntegracao",
     "Apelido:t?* ApelidoRota:t?* CEP:t?* CNPJ:t?* Cargas:a:PreSMPPontoCargaModeloIntegracao?* Cidade:t?* CodigoIBGECidade:i?* "
     "Coordenadas:a:Coordenada?* Endereco:t?* Estado:t?* IdTipoPontoSMP:b* Identificador:t?* JanelaFinal:w?* JanelaInicial:w?* "
     "NomeRota:t?* Pais:t?* PrevisaoChegada:w?* Raio:i?* Telefone:t?* TempoPermanencia:i?*"},
    {"BuscaTiposCargaModeloIntegracao", 'C', nullptr, "TipoCarga:t?*"},
    {"FinalizaSMPModeloIntegracao", 'C', nullptr, "AnoSMP:h* NumeroSMP:i*"},
    {"BuscaTipoCargaModeloIntegracao", 'C', nullptr, "TipoCarga:t?*"},
    {"CancelaSMPModeloIntegracao", 'C', nullptr, "AnoSMP:h* NumeroSMP:i*"},
    {"BuscaSMPPlanoViagemModeloIntegracao", 'C', nullptr, "BuscaSMPPlanoViagem:a:FiltroBuscaSMPPlanoViagem?*"},
    {"FiltroBuscaSMPPlanoViagem", 'F', nullptr, "AnoSMP:h* NumeroSMP:i*"},
    {"BuscaSMPModeloIntegracao", 'C', nullptr, "AnoSMP:h* IdSMP:l* NumeroSMP:i*"},
    {"RetornoMensagem", 'G', nullptr, "Codigo:i* Mensagem:t?*"},
    {"RetornoModelo", 'G', nullptr, "MensagensErro:a:RetornoMensagem?* TransacaoOk:B*"},
    {"RetornoMensagemModelo", 'G', "RetornoModelo", "MensagensAviso:a:RetornoMensagem?* MensagensSucesso:a:RetornoMensagem?*"},
    {"RetornoInserePreSMP", 'N', "RetornoMensagemModelo", "AnoSMP:h* NumeroSMP:i*"},
    {"RetornoReprogramaSMP", 'R', "RetornoMensagemModelo", "AnoSMP:h* IdSMP:l* NumeroSMP:i*"},
    {"RetornoAtualizaPreSMPCarregamento", 'R', "RetornoMensagemModelo", "AnoSMP:h* NumeroSMP:i*"},
    {"RetornoFinalizaSMP", 'R', "RetornoModelo", "SMPFinalizada:B*"},
    {"RetornoInserePontoSMP", 'R', "RetornoMensagemModelo", ""},
    {"RetornoBuscaTiposCarga", 'R', "RetornoModelo", "TiposCarga:a:TipoCargaModeloIntegracao?*"},
    {"RetornoBuscaSMPPlanoViagem", 'R', "RetornoModelo", "ListaSMPPlanoViagem:a:SMPPlanoViagemModeloIntegracao?*"},
    {"RetornoBuscaTipoCarga", 'R', "RetornoModelo", "TipoCarga:o:TipoCargaModeloIntegracao?*"},
    {"RetornoCancelaSMP", 'R', "RetornoModelo", "SMPCancelada:B*"},
    {"RetornoInsereSMP", 'R', "RetornoMensagemModelo", "AnoSMP:h* IdSMP:l* NumeroSMP:i*"},
    {"RetornoBuscaListaSMP", 'R', "RetornoModelo", "ListaResumidaSMPs:a:SMPResumidaModeloIntegracao?*"},
    {"RetornoBuscaSMP", 'R', "RetornoModelo", "SMP:o:SMPModeloIntegracao?*"},
};

const Tipo& tipo(const QString& nome) {
    for (const Tipo& t : kTipos)
        if (nome == QLatin1String(t.nome)) return t;
    throw Exception(QStringLiteral("Tipo SMP não declarado: ") + nome);
}

TypeKey chave(const QString& nome) { return {NamespaceContrato(modelo(tipo(nome).modelo)), nome}; }
TypeKey chaveLista(const QString& item) { return {chave(item).ns, QStringLiteral("ArrayOf") + item}; }

TypeKey resolve(char tipo, const QString& nome) { return tipo == 'a' ? chaveLista(nome) : chave(nome); }

FieldInfo campo(const QString& descritor) { return soapcampo::Campo(descritor, resolve); }

QList<FieldInfo> campos(const char* specs) { return soapcampo::Campos(specs, resolve); }

// An operation: its parameter after the token ("name:Type" for an object,
// "name:a:Item" for a list; "idSMP" is the one plain parameter), the model of
// its parameter's namespace and the reply type, whose model gives the
// result's namespace.
struct Operacao {
    const char* nome;
    const char* parametro;
    char modeloParametro;
    const char* retorno;
};
const Operacao kOperacoes[] = {
    {"InsereSMP", "smp:SMPModeloIntegracao", 'M', "RetornoInsereSMP"},
    {"BuscaSMP", "buscaSMPModeloIntegracao:BuscaSMPModeloIntegracao", 'C', "RetornoBuscaSMP"},
    {"BuscaListaSMP", "", 0, "RetornoBuscaListaSMP"},
    {"CancelaSMP", "cancelaSMPModeloIntegracao:CancelaSMPModeloIntegracao", 'C', "RetornoCancelaSMP"},
    {"InserePontoSMP", "listPontoSMP:a:SMPPontoModeloIntegracao", 'M', "RetornoInserePontoSMP"},
    {"FinalizaSMP", "finalizaSMPModeloIntegracao:FinalizaSMPModeloIntegracao", 'C', "RetornoFinalizaSMP"},
    {"BuscaTiposCarga", "buscaTiposCargaModeloIntegracao:BuscaTiposCargaModeloIntegracao", 'C', "RetornoBuscaTiposCarga"},
    {"BuscaTipoCarga", "buscaTipoCargaModeloIntegracao:BuscaTipoCargaModeloIntegracao", 'C', "RetornoBuscaTipoCarga"},
    {"BuscaSMPPlanoViagem", "buscaSMPPlanoViagem:BuscaSMPPlanoViagemModeloIntegracao", 'C', "RetornoBuscaSMPPlanoViagem"},
    {"AtualizaPreSMPCarregamento", "preSMPModeloIntegracao:PreSMPCarregamentoModeloIntegracao", 'M',
     "RetornoAtualizaPreSMPCarregamento"},
    {"ReprogramaSMP", "reprogramacaoModeloIntegracao:ReprogramaSMPModeloIntegracao", 'M', "RetornoReprogramaSMP"},
    {"InserePreSMP", "preSMP:PreSMPModeloIntegracao", 'P', "RetornoInserePreSMP"},
};

FieldInfo parametroServico(const QString& nome, const TypeKey& tipoParametro) {
    FieldInfo p;
    p.name = nome;
    p.type = tipoParametro;
    p.optional = false;
    return p;
}

net::soap::OperationInfo operacaoSMP(const Operacao& o) {
    net::soap::OperationInfo op;
    op.name = QString::fromLatin1(o.nome);
    op.params << parametroServico(QStringLiteral("token"), xsd::Int);
    if (*o.parametro) {
        QString descritor = QString::fromLatin1(o.parametro);
        if (!descritor.section(u':', 1).startsWith(u"a:")) descritor.insert(descritor.indexOf(u':') + 1, QStringLiteral("o:"));
        FieldInfo p = campo(descritor);
        p.optional = false;
        p.nillable = true;
        p.elementNamespace = NamespaceContrato(modelo(o.modeloParametro));
        op.params << p;
    }
    if (op.name == u"InserePontoSMP") op.params << parametroServico(QStringLiteral("idSMP"), xsd::Long);
    FieldInfo r;
    r.name = op.name + QStringLiteral("Result");
    r.type = chave(QString::fromLatin1(o.retorno));
    r.nillable = true;
    r.elementNamespace = r.type.ns;
    op.result = r;
    return op;
}

void registraTipos(net::soap::SoapRegistry& registry) {
    QStringList listas;
    for (const Tipo& t : kTipos) {
        const QString nome = QString::fromLatin1(t.nome);
        std::optional<TypeKey> base;
        if (t.base) base = chave(QString::fromLatin1(t.base));
        const QList<FieldInfo> fs = campos(t.campos);
        for (const FieldInfo& f : fs)
            if (f.type.name.startsWith(u"ArrayOf") && !listas.contains(f.type.name.mid(7))) listas << f.type.name.mid(7);
        registry.registerObject(nome, NamespaceContrato(modelo(t.modelo)), fs, base, {nome + u'2', nome});
    }
    // Every list the contracts name, in its items' namespace, items named as their type.
    for (const QString& item : listas) registry.registerList(chave(item), item);
}

// A document/literal interface of the publisher's namespace in "utf-8"; its
// action is the namespace, `prefixoAcao` and the operation's name.
net::soap::InterfaceInfo interfaceDocumento(const QString& nome, const QString& prefixoAcao) {
    net::soap::InterfaceInfo i;
    i.name = nome;
    i.ns = kNamespaceSMP;
    i.soapActionPattern = kNamespaceSMP + prefixoAcao + QStringLiteral("%operationName%");
    i.encoding = QStringLiteral("utf-8");
    i.style = net::soap::Style::Document;
    return i;
}

void registraVisilog(net::soap::SoapRegistry& registry) {
    net::soap::InterfaceInfo i = interfaceDocumento(kInterfaceVisilog, QString());
    const std::pair<const char*, const char*> operacoes[] = {
        {"getRotas", "SeacAut Lote status codRota date"},
        {"deletePedidosLote", "SeacAut Lote Justificativa"},
        {"getRotasPer", "SeacAut Lote status codRota dateI dateF"}};
    for (const auto& [nome, parametros] : operacoes) {
        net::soap::OperationInfo op;
        op.name = QString::fromLatin1(nome);
        for (const QString& p : QString::fromLatin1(parametros).split(u' ')) op.params << parametroServico(p, xsd::String);
        FieldInfo r;
        r.name = op.name + QStringLiteral("Result");
        r.type = xsd::String;
        op.result = r;
        i.operations << op;
    }
    registry.registerInterface(i);
}

} // namespace

void registraApisulLog(net::soap::SoapRegistry& registry) {
    registraTipos(registry);
    net::soap::InterfaceInfo i = interfaceDocumento(kInterfaceSMP, QStringLiteral("ISMP/"));
    i.serviceName = QStringLiteral("SMP");
    i.portName = QStringLiteral("BasicHttpBinding_ISMP");
    for (const Operacao& o : kOperacoes) i.operations << operacaoSMP(o);
    registry.registerInterface(i);
    registraVisilog(registry);
}

net::soap::SoapClient& GetISMP(bool usaWsdl, const QString& endereco, net::soap::SoapClient& rio) {
    rio.bind(kInterfaceSMP, net::soap::SoapRegistry::global());
    if (usaWsdl) {
        const QString local = endereco.isEmpty() ? kEnderecoPadraoSMP + QStringLiteral("?wsdl") : endereco;
        rio.setWsdl(local, QStringLiteral("SMP"), QStringLiteral("BasicHttpBinding_ISMP"));
    } else {
        rio.setUrl(endereco.isEmpty() ? kEnderecoPadraoSMP : endereco);
    }
    return rio;
}

std::unique_ptr<net::soap::SoapClient> GetISMP(bool usaWsdl, const QString& endereco) {
    auto rio = std::make_unique<net::soap::SoapClient>();
    GetISMP(usaWsdl, endereco, *rio);
    return rio;
}

net::soap::SoapObject NovaMensagem(const QString& classe) {
    const QString nome = classe.endsWith(u'2') ? classe.chopped(1) : classe;
    const TypeKey k = chave(nome);
    return net::soap::SoapObject(k.name, k.ns);
}

// --- Readers -------------------------------------------------------------------------------------

namespace {

using net::soap::SoapValue;

// The object of a reply element; an empty one when the element was absent or nil.
net::soap::SoapObject objetoDe(const SoapValue& v) { return v.isObject() ? v.object() : net::soap::SoapObject(); }

QList<RetornoMensagem2> mensagens(const net::soap::SoapObject& o, const QString& lista) {
    QList<RetornoMensagem2> r;
    const SoapValue v = o.value(lista);
    if (!v.isList()) return r;
    for (const SoapValue& item : v.items()) {
        const net::soap::SoapObject m = objetoDe(item);
        r.append({qint32(m.value(QStringLiteral("Codigo")).toInt()), m.value(QStringLiteral("Mensagem")).toString()});
    }
    return r;
}

void leModelo(const net::soap::SoapObject& o, RetornoModelo2& r) {
    r.MensagensErro = mensagens(o, QStringLiteral("MensagensErro"));
    r.TransacaoOk = o.value(QStringLiteral("TransacaoOk")).toBool();
}

void leMensagemModelo(const net::soap::SoapObject& o, RetornoMensagemModelo2& r) {
    leModelo(o, r);
    r.MensagensAviso = mensagens(o, QStringLiteral("MensagensAviso"));
    r.MensagensSucesso = mensagens(o, QStringLiteral("MensagensSucesso"));
}

} // namespace

RetornoInsereSMP2 RetornoInsereSMP2::de(const SoapValue& resultado) {
    const net::soap::SoapObject o = objetoDe(resultado);
    RetornoInsereSMP2 r;
    leMensagemModelo(o, r);
    r.AnoSMP = qint16(o.value(QStringLiteral("AnoSMP")).toInt());
    r.IdSMP = o.value(QStringLiteral("IdSMP")).toInt();
    r.NumeroSMP = qint32(o.value(QStringLiteral("NumeroSMP")).toInt());
    return r;
}

RetornoBuscaSMP2 RetornoBuscaSMP2::de(const SoapValue& resultado) {
    const net::soap::SoapObject o = objetoDe(resultado);
    RetornoBuscaSMP2 r;
    leModelo(o, r);
    const SoapValue smp = o.value(QStringLiteral("SMP"));
    r.possuiSMP = smp.isObject();
    r.StatusSMP = objetoDe(smp).value(QStringLiteral("Status")).toString();
    return r;
}

RetornoCancelaSMP2 RetornoCancelaSMP2::de(const SoapValue& resultado) {
    const net::soap::SoapObject o = objetoDe(resultado);
    RetornoCancelaSMP2 r;
    leModelo(o, r);
    r.SMPCancelada = o.value(QStringLiteral("SMPCancelada")).toBool();
    return r;
}

namespace {
const net::soap::SoapRegistrar registrar(&registraApisulLog);
}

} // namespace zelta::apisul
