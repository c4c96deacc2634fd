#include "integration/soap/WSIntegracaoRavex.h"

#include "integration/soap/DescritorCampoSoap.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapRegistry.h"

namespace zelta::monitoramento {

using net::soap::FieldInfo;
using net::soap::TypeKey;
namespace xsd = net::soap::xsd;

const QString kNamespaceRavex = QStringLiteral("http://ws.ravex.com.br/sivirafull/Service.asmx");
const QString kInterfaceRavex = QStringLiteral("SiviraFullWebServiceSoap");
const QString kInterfaceRavexHttpGet = QStringLiteral("SiviraFullWebServiceHttpGet");
const QString kInterfaceRavexHttpPost = QStringLiteral("SiviraFullWebServiceHttpPost");

namespace {

// Lists and objects are the service's own registered types.
net::soap::TypeKey doServico(char, const QString& nome) { return TypeKey{kNamespaceRavex, nome}; }

QList<FieldInfo> campos(const char* specs) { return soapcampo::Campos(specs, doServico); }

// The service's message types, fields in wire order. `classes` names the
// program's classes mapped to the XML type when they differ from it (the
// "2" classes and the ones deriving them without a field of their own).
struct Tipo {
    const char* nome;
    const char* campos;
    const char* classes = nullptr;
};
const Tipo kTipos[] = {
    {"Viagem",
     "Identificador:t* EstimativaInicio:w EstimativaFim:w IdCliente:i? IdEmbarcador:i? IdUnidade:i? CNPJUnidade:t* "
     "IdCooperativa:i? IdTransportadora:i? CodigoOrigem:t* Origem:t* CodigoDestino:t* Destino:t* TemperaturaMinima:i? "
     "TemperaturaMaxima:i? Produto:t* Observacoes:t* Motorista:t* Placa:t* FoneMotorista:t* Tipo:t* Peso:d? Valor:d? "
     "Cubagem:d? ViagemPrioritaria:i Entregas:a:ArrayOfEntrega* NumeroOrdemCarregamento:t* QtdCaixas:i "
     "PossuiOrdemEspecial:B InicioCarregamento:w? FimCarregamento:w? InicioPreFrio:w?"},
    {"Entrega",
     "Sequencia:h Codigo:t* Referencia:t* Latitude:d? Longitude:d? EstimativaInicio:w EstimativaFim:w Peso:d? Cubagem:d? "
     "Valor:d? Endereco:t* Bairro:t* Cidade:t* TipoCliente:t* NotasFiscais:a:ArrayOfNotaFiscal* QtdCaixas:i TempoEntrega:i? "
     "IniRecebManha:t* FimRecebManha:t* IniRecebTarde:t* FimRecebTarde:t*"},
    {"NotaFiscal",
     "Sequencia:h Numero:t* Serie:i? TipoOperacao:t* Referencia:t* EstimativaInicio:w EstimativaFim:w Peso:d? "
     "PesoLiquido:d? Cubagem:d? Valor:d? Observacoes:t* CodigoVendedor:t* CodigoPromotor:t* CodigoSupervisor:t* "
     "CodigoGerente:t* IdVendedor:t* NomeVendedor:t* FoneVendedor:t* EmailVendedor:t* NomeSupervisor:t* FoneSupervisor:t* "
     "EmailSupervisor:t* IdPromotor:t* NomePromotor:t* FonePromotor:t* EmailPromotor:t* IdGerente:t* NomeGerente:t* "
     "FoneGerente:t* EmailGerente:t* Itens:a:ArrayOfItem* DivisaoEmpresarial:i? NumeroOrdem:t* QtdCaixas:i "
     "OrdemEspecial:B NumeroPedido:i?"},
    {"Item",
     "Sequencia:b Codigo:t* Descricao:t* Unidade:t* Quantidade:d ValorUnitario:d PesoUnitario:d PesoTotalBruto:d "
     "PesoTotalLiquido:d PesoLiquidoUnitario:d CubagemUnitaria:d Lote:t* ValidoAte:w? FabricadoEm:w? DiasValidade:i"},
    {"Retorno", "Id:i Mensagem:t* Identificador:t*", "Retorno2 Retorno"},
    {"Anomalia",
     "TipoRetorno:i SenhaControle:t* CodigoMotivo:t* Motivo:t* IdSetor:i Setor:t* IdArea:i Area:t* Observacao:t* "
     "IdUsuario:i IdOperador:i LoginUsuario:t* Operador:t* NumeroViagem:t* CNPJUnidade:t* NumeroNF:t* SerieNF:t* Placa:t* "
     "IdViagem:i DevolucaoContabil:B ItensDevolvidos:a:ArrayOfItemAnomalia*"},
    {"ItemAnomalia",
     "Codigo:t* QtdeDevolvida:d? PesoBrutoDevolvido:d? PesoLiquidoDevolvido:d? NFDevolucao:t* SerieNFDevolucao:t* "
     "CodigoMotivo:t* Motivo:t* IdSetor:i Setor:t* IdArea:i Area:t*"},
    {"RetornoDevolucao",
     "TipoRetorno:i SenhaControle:t* CodigoMotivo:t* Motivo:t* NumeroViagem:t* CNPJUnidade:t* NumeroNF:t* Placa:t* "
     "IdViagem:i ItensDevolvidos:a:ArrayOfItemDevolucao*"},
    {"ItemDevolucao",
     "Codigo:t* QtdeDevolvida:d? ValorDevolvido:d? PesoBrutoDevolvido:d? PesoLiquidoDevolvido:d? CubagemDevolida:d? "
     "NFDevolucao:t* SerieNFDevolucao:t*"},
    {"NotaEntregue",
     "Identificador:t* IdViagem:i Placa:t* NotaFiscal:t* Serie:i InicioEntrega:w ConclusaoEntrega:w EntregaManual:B "
     "IdOperador:i Operador:t*"},
    {"Indicadores",
     "TripId:i EfetividadeNF:d Devolucao:d Reentrega:d ViagensAprovadasFrio:d Homologacao:d Largada:d Motivo:t*"},
    {"RoteiroViagem", "Identificador:t* Placa:t* Coordenadas:a:ArrayOfCoordenadaRoteiro* Observacoes:t*"},
    {"CoordenadaRoteiro", "Latitude:d Longitude:d Orderm:i"},
    {"ViagemPlanejada",
     "Id:i Identificador:t* DataCriacao:w DataEstimada:w CodigoRota:t* IdVeiculo:i PesoTotal:d PesoLiquidoTotal:d "
     "CubagemTotal:d ValorTotal:d QtdCaixas:i QtdEntregas:i DataConfirmacao:w? Observacoes:t* IdEmbarcador:i? "
     "IdUnidade:i? IdCooperativa:i? IdTransportadora:i? Status:i Placa:t* CNPJUnidade:t* OrdemEmbarque:t* Doca:t* "
     "Entregas:a:ArrayOfEntregaPlanejada*"},
    {"EntregaPlanejada",
     "Id:i DataCriacao:w CodigoCliente:t* IdReferencia:i PesoTotal:d PesoLiquidoTotal:d CubagemTotal:d ValorTotal:d "
     "QtdCaixas:i Sequencia:i Observacoes:t* Status:i EstimativaInicio:w EstimativaFim:w"},
    {"StatusVeiculo", "Placa:t* Status:t* CodigoStatus:i", "StatusVeiculo2 StatusVeiculo"},
    {"Pessoa", "Cargo:t* Celular:t* Codigo:t* Email:t* Fone:t* Nome:t*"},
    {"Motorista",
     "Apelido:t* Nome:t* Endereco:t* Complemento:t* Cep:t* Cidade:t* Estado:t* RG:t* CPF:t* CNH:t* Categoria:t* TelefoneCasa:t* "
     "Celular:t* Email:t* DataAdmissao:w? DataDemissao:w? Ativo:B LicencaMotoristaVencimento:w? DataLicenca:w? NomePai:t* "
     "NomeMae:t* TempoServico:i DataValidadeCNH:w? TelefoneTrabalho:t*"},
    {"Cliente", "Latitude:d Longitude:d Nome:t* Cidade:t* Codigo:t* Endereco:t* Email:t* Telefone:t* Cep:t* Bairro:t*"},
    {"Transportadora",
     "Nome:t* NomeFantasia:t* CNPJ:t* Endereco:t* Complemento:t* CEP:t* Cidade:t* Estado:t* Fone:t* Fax:t* Celular:t* Fone2:t* "
     "Email:t* Skype:t* Email2:t* EmailsPanico:t* Observacoes:t* Website:t* Unidade:B Cooperativa:B"},
    {"Produto", "Codigo:t* Descricao:t* Peso:d? Cubagem:d? Valor:d? Unidade:t* Status:i"},
    {"programacao",
     "nrProgramacao:t* cdProduto:t* vlPeso:d? cdTipoCarga:t* nrCGCCPFLocalCarregamento:t* dtPrevIniCarreg:w "
     "dtPrevFimCarreg:w dtConfirmacao:w destinatarios:a:ArrayOfDestinatarioProgramacao*"},
    {"DestinatarioProgramacao",
     "nrCGCCPFLocalDescarga:t* dsCliDestino:t* cdCidDestino:t* dtPrevChegada:w cdProdutoDestinatario:t* "
     "vlProdutoDestinatario:d? nrControleProgramacao1:t* Observacao:t* flTrocaNota:t*"},
    {"sgrAdicionarProgramacaoResult", "ReturnID:i ReturnDescription:t* ReturnDataset:o:ReturnDataset*"},
    {"sgrEditarProgramacaoResult", "ReturnID:i ReturnDescription:t* ReturnDataset:o:ReturnDataset*"},
    {"ReturnDataset", "schema:x*", "ReturnDataset ReturnDataset2"},
    {"sgrCancelaProgramacaoResult", "Codigo:i Mensagem:t*", "sgrCancelaProgramacaoResult2 sgrCancelaProgramacaoResult"},
    {"sgrRetornaReservasClienteResult", "sgrRetornaReservasCliente:o:sgrRetornaReservasCliente*",
     "sgrRetornaReservasClienteResult2 sgrRetornaReservasClienteResult"},
    {"sgrRetornaReservasCliente", "Table:a:ArrayOfTable1*"},
    {"Table1",
     "CDMONIT:t* CDPROGRAMACAO:t* NRPLACA:t* CARRETA1:t* NRCPFMOT:t* DSMOT:t* FLSITUACAO:t* DSFLSITUACAO:t* CDCIDORIG:t* "
     "DSNOMECIDORIG:t* CDCIDDEST:t* DSNOMECIDDEST:t* NRCONTROLEPROGRAMACAO1:t* NRCONTROLEPROGRAMACAO2:t* "
     "NRCONTROLEPROGRAMACAO3:t* NRCONTROLEPROGRAMACAO4:t* NRCONTROLEPROGRAMACAO6:t* DTINCL:w CARACTERISTICAVEICULO:t* "
     "DSNOMEDESTINATARIO:t* DTPREVORIG:w DTPREVCHEGADA:w DTULTPOS:w PROGRAMADORINCLUSAO:t*"},
};

// The list types, by their member class; `classes` as above. Every list
// names its items by the member's XML name.
struct Lista {
    const char* item;
    const char* classes = nullptr;
};
const Lista kListas[] = {
    {"Entrega"}, {"NotaFiscal"}, {"Item"}, {"Table1"}, {"DestinatarioProgramacao"},
    {"Anomalia", "ArrayOfAnomalia ArrayOfAnomalia2"}, {"ItemAnomalia"}, {"CoordenadaRoteiro"}, {"EntregaPlanejada"},
    {"NotaEntregue", "ArrayOfNotaEntregue ArrayOfNotaEntregue2"}, {"Indicadores"}, {"ItemDevolucao"},
    {"RetornoDevolucao", "ArrayOfRetornoDevolucao ArrayOfRetornoDevolucao2"},
};

QStringList nomesClasses(const char* classes, const QString& padrao) {
    return classes ? QString::fromLatin1(classes).split(u' ') : QStringList{padrao};
}

// An operation as "Name(Param:kind ...)=Result": every operation takes
// Login and Senha first; the kinds are the fields' (parameters are always
// written), an empty result returns nothing.
struct Operacao {
    const char* nome;
    const char* parametros;
    const char* resultado;
};
const Operacao kOperacoesSoap[] = {
    {"sgrImportarProgramacao", "CNPJUnidade:t* IdUnidade:i programacao:o:programacao*", "sgrAdicionarProgramacaoResult"},
    {"sgrAdicionarProgramacao", "CNPJUnidade:t* IdUnidade:i programacao:o:programacao*", "sgrAdicionarProgramacaoResult"},
    {"sgrCancelaProgramacao",
     "CNPJUnidade:t* IdUnidade:i cdProgramacao:t* cdMotivoCancelaProg:t* dsDetalhamentoCancela:t* dsEmail:t*",
     "sgrCancelaProgramacaoResult"},
    {"sgrEditarProgramacao", "CNPJUnidade:t* IdUnidade:i programacao:o:programacao*", "sgrEditarProgramacaoResult"},
    {"sgrRetornaReservasCliente", "CNPJUnidade:t* IdUnidade:i dtInicial:w dtFinal:w", "sgrRetornaReservasClienteResult"},
    {"Autenticar", "", "Retorno"},
    {"ImportarViagem", "Viagem:o:Viagem*", "Retorno"},
    {"ImportarVendedor", "Vendedor:o:Pessoa*", "Retorno"},
    {"ImportarGerente", "Gerente:o:Pessoa*", "Retorno"},
    {"ImportarSupervisor", "Supervisor:o:Pessoa*", "Retorno"},
    {"ImportarPromotor", "Promotor:o:Pessoa*", "Retorno"},
    {"ImportarMotorista", "Motorista:o:Motorista*", "Retorno"},
    {"GravarLog", "Texto:t* Arquivo:t*", ""},
    {"ImportarCliente", "Cliente:o:Cliente*", "Retorno"},
    {"ImportarTransportadora", "Transportadora:o:Transportadora*", "Retorno"},
    {"ImportarProduto", "Produto:o:Produto*", "Retorno"},
    {"RetornarViagemDevolucao", "CNPJEmissor:t* viagemFechadas:B viagensCanceladas:B periodoHoras:i",
     "ArrayOfRetornoDevolucao"},
    {"CancelarViagem", "IdViagem:i Identificador:t* Cnpj:t* Anomalia:t*", "Retorno"},
    {"ConsultaIndicadores", "IdUnidade:i TipoRetorno:t* CNPJTransportadora:t* InicioPeriodo:w FimPeriodo:w",
     "ArrayOfIndicadores"},
    {"ImportarRoteiroViagem", "Roteiro:o:RoteiroViagem*", "Retorno"},
    {"RetornarAnomalias", "CNPJEmissor:t* viagemFechadas:B viagensCanceladas:B periodoHoras:i", "ArrayOfAnomalia"},
    {"RetornarNFsEntregues", "CNPJEmissor:t* viagemFechadas:B periodoHoras:i", "ArrayOfNotaEntregue"},
    {"RetornarStatusVeiculo", "Placa:t*", "StatusVeiculo"},
    {"ConsultarPlacaDisponivel", "Placa:t*", "StatusVeiculo"},
    {"ImportarViagemFaturada", "Viagem:o:Viagem*", "Retorno"},
    {"ImportarViagemPlanejada", "ViagemPlanejada:o:ViagemPlanejada*", "Retorno"},
    {"CancelarViagemPlanejada", "IdViagem:i Identificador:t* Anomalia:t*", "Retorno"},
};
// The HTTP ports carry these operations of the SOAP port, every parameter a text.
const char* const kOperacoesHttp[] = {
    "sgrCancelaProgramacao", "sgrRetornaReservasCliente", "Autenticar", "GravarLog", "RetornarViagemDevolucao",
    "CancelarViagem", "RetornarAnomalias", "RetornarNFsEntregues", "RetornarStatusVeiculo",
    "ConsultarPlacaDisponivel", "CancelarViagemPlanejada",
};

net::soap::OperationInfo operacao(const Operacao& o, bool somenteTexto) {
    net::soap::OperationInfo op;
    op.name = QString::fromLatin1(o.nome);
    QList<FieldInfo> parametros = campos("Login:t* Senha:t*");
    parametros << campos(o.parametros);
    for (FieldInfo& p : parametros) {
        if (somenteTexto) p.type = xsd::String;
        p.optional = false;
        p.nillable = false;
    }
    op.params = parametros;
    if (*o.resultado) {
        FieldInfo r;
        r.name = op.name + QStringLiteral("Result");
        r.type = TypeKey{kNamespaceRavex, QString::fromLatin1(o.resultado)};
        op.result = r;
    }
    return op;
}

net::soap::InterfaceInfo porta(const QString& nome, const QString& acao) {
    net::soap::InterfaceInfo i;
    i.name = nome;
    i.ns = kNamespaceRavex;
    i.soapActionPattern = acao;
    i.encoding = QStringLiteral("utf-8");
    i.style = net::soap::Style::Document;
    i.serviceName = QStringLiteral("SiviraFullWebService");
    return i;
}

} // namespace

void registraWSIntegracaoRavex(net::soap::SoapRegistry& registry) {
    for (const Tipo& t : kTipos) {
        const QString nome = QString::fromLatin1(t.nome);
        registry.registerObject(nome, kNamespaceRavex, campos(t.campos), {}, nomesClasses(t.classes, nome));
    }
    for (const Lista& l : kListas) {
        net::soap::TypeInfo t;
        t.kind = net::soap::TypeKind::List;
        t.itemType = TypeKey{kNamespaceRavex, QString::fromLatin1(l.item)};
        t.itemName = t.itemType.name;
        t.name = QStringLiteral("ArrayOf") + t.itemType.name;
        t.ns = kNamespaceRavex;
        t.classNames = nomesClasses(l.classes, t.name);
        registry.registerType(std::move(t));
    }

    net::soap::InterfaceInfo soap = porta(kInterfaceRavex, kNamespaceRavex + QStringLiteral("/%operationName%"));
    soap.portName = QStringLiteral("SiviraFullWebServiceSoap12");
    for (const Operacao& o : kOperacoesSoap) soap.operations << operacao(o, false);
    registry.registerInterface(soap);

    for (const QString& nome : {kInterfaceRavexHttpGet, kInterfaceRavexHttpPost}) {
        net::soap::InterfaceInfo http = porta(nome, QString());
        http.portName = nome;
        for (const char* n : kOperacoesHttp)
            for (const Operacao& o : kOperacoesSoap)
                if (qstrcmp(o.nome, n) == 0) http.operations << operacao(o, true);
        registry.registerInterface(http);
    }
}

std::unique_ptr<net::soap::SoapClient> GetSiviraFullWebServiceSoap(bool usaWsdl, const QString& endereco) {
    auto cliente = std::make_unique<net::soap::SoapClient>(kInterfaceRavex);
    QString url = endereco.isEmpty() ? kNamespaceRavex : endereco;
    if (usaWsdl) {
        if (endereco.isEmpty()) url += QStringLiteral("?WSDL");
        cliente->setWsdl(url, QStringLiteral("SiviraFullWebService"), QStringLiteral("SiviraFullWebServiceSoap12"));
    } else {
        cliente->setUrl(url);
    }
    return cliente;
}

namespace {
const net::soap::SoapRegistrar registrar(&registraWSIntegracaoRavex);
}

} // namespace zelta::monitoramento
