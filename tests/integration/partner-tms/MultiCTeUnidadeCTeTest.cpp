// The CT-e endpoint's unit: every class of the CT-e and its parts with its
// XML type, namespace, element class and members as the unit declares them,
// every enumeration of the endpoint with its values in order, and the copies
// of the unit that depart from the tables the endpoints share.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::FieldInfo;
using net::soap::SoapObject;
using net::soap::TypeInfo;
using net::soap::TypeKey;

namespace {

struct Classe {
    const char *classe, *ns, *xml, *elemento;
    // "Nome tipo", the type as "namespace:name" for the service's own types,
    // "[...]" for a list by its items, "?" when nillable.
    std::initializer_list<const char*> membros;
};

const Classe kClasses[] = {
    {"DadosAverbacao2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DadosAverbacao",
     "DadosAverbacao",
     {"Adicional decimal",
      "ApoliceSeguroAverbacao Embarcador.CTe:ApoliceSeguro?",
      "Averbacao string?",
      "CTe Embarcador.CTe:CTe?",
      "ChaveCTe string?",
      "ChaveNFe string?",
      "CodigoIntegracao int",
      "CodigoRetorno string?",
      "DataRetorno dateTime?",
      "Desconto decimal",
      "Forma Dominio.Enumeradores:FormaAverbacaoCTE",
      "IOF decimal",
      "MensagemRetorno string?",
      "NumeroCarga string?",
      "NumeroOS string?",
      "NummeroBooking string?",
      "Percentual decimal?",
      "Protocolo string?",
      "SeguradoraAverbacao Dominio.Enumeradores:IntegradoraAverbacao",
      "SituacaoFechamento Embarcador.Enumeradores:SituacaoAverbacaoFechamento",
      "Status Dominio.Enumeradores:StatusAverbacaoCTe",
      "Tipo Dominio.Enumeradores:TipoAverbacaoCTe",
      "tentativasIntegracao int"}},
    {"Seguro2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "Seguro",
     "Seguro",
     {"Apolice string?", "Averbacao string?", "CNPJSeguradora string?",
      "ResponsavelSeguro Dominio.Enumeradores:TipoSeguro", "Seguradora string?", "Valor decimal"}},
    {"TokenCte2", "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte", "TokenCte", {"Token string?"}},
    {"DocumentoAnterior2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DocumentoAnterior",
     "DocumentoAnterior",
     {"ChaveAcesso string?", "Emitente Embarcador.Pessoas:Pessoa?"}},
    {"DocumentoAnteriorPapel2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DocumentoAnteriorPapel",
     "DocumentoAnteriorPapel",
     {"DataEmissao dateTime", "Emitente Embarcador.Pessoas:Pessoa?", "Numero string?", "Serie string?",
      "TipoDocumentoTransportaAnteriorPapel string?"}},
    {"ModalAereo2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAereo",
     "ModalAereo",
     {"ClasseTarifa string?", "CodigoTarifa string?", "DataPrevistaEntrega dateTime", "Dimensao string?",
      "Manuseios [Embarcador.CTe:ModalAereoManuseio]?", "NumeroMinuta long?",
      "NumeroOperacionalConhecimentoAereo long?", "ValorTarifa decimal?"}},
    {"ModalAquaviarioContainerDocumento2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviarioContainerDocumento",
     "ModalAquaviarioContainerDocumento",
     {"Chave string?", "Numero string?", "Serie string?", "TipoDocumento Dominio.Enumeradores:TipoDocumentoCTe",
      "UnidadeMedidaRateada decimal"}},
    {"CTe3",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "CTe",
     "CTe",
     {"CFOP int",
      "CTeAnulacao Embarcador.CTe:CTeAnulacao?",
      "CTeComplementar Embarcador.CTe:CTeComplementar?",
      "CTeSubstituicao Embarcador.CTe:CTeSubstituicao?",
      "Chave string?",
      "ChaveCTEReferenciado string?",
      "ChaveCTeComplementado string?",
      "Codigo int",
      "CodigoDuplicado int",
      "Containers [Embarcador.CTe:ModalAquaviarioContainer]?",
      "DataCancelamento dateTime?",
      "DataEmissao dateTime",
      "Destinatario Embarcador.Pessoas:Pessoa?",
      "DetalhesRetira string?",
      "DocumentosAnteriores [Embarcador.CTe:DocumentoAnterior]?",
      "DocumentosAnterioresDePapel [Embarcador.CTe:DocumentoAnteriorPapel]?",
      "Duplicata Embarcador.CTe:Duplicata?",
      "Emitente Embarcador.Pessoas:Empresa?",
      "Expedidor Embarcador.Pessoas:Pessoa?",
      "IndicadorGlobalizado Dominio.Enumeradores:OpcaoSimNao",
      "IndicadorIETomador Embarcador.Enumeradores:IndicadorIE?",
      "InformacaoAdicionalContribuinte string?",
      "InformacaoAdicionalFisco string?",
      "InformacaoCarga Embarcador.CTe:InformacaoCarga?",
      "InformacaoModal Embarcador.CTe:InformacaoModal?",
      "LocalidadeFimPrestacao (raiz):Localidade?",
      "LocalidadeInicioPrestacao (raiz):Localidade?",
      "MensagemRetornoSefaz string?",
      "ModalAereo Embarcador.CTe:ModalAereo?",
      "ModalAquaviario Embarcador.CTe:ModalAquaviario?",
      "ModalDutoviario Embarcador.CTe:ModalDutoviario?",
      "ModalFerroviario Embarcador.CTe:ModalFerroviario?",
      "ModalMultimodal Embarcador.CTe:ModalMultimodal?",
      "ModalRodoviario Embarcador.CTe:ModalRodoviario?",
      "NFEs [Embarcador.CTe:NFe]?",
      "NaturezaOP string?",
      "NotasFiscais [Embarcador.CTe:NotaFiscal]?",
      "Numero int",
      "NumeroPedido string?",
      "NumeroRomaneio string?",
      "NumeroViagem string?",
      "ObservacoesContribuinte [Embarcador.CTe:Observacao]?",
      "ObservacoesFisco [Embarcador.CTe:Observacao]?",
      "ObservacoesGeral Embarcador.CTe:Observacao?",
      "OutrosDocumentos [Embarcador.CTe:OutroDocumento]?",
      "PesoTotal decimal",
      "ProdutosPerigosos [Embarcador.CTe:ProdutoPerigoso]?",
      "Protocolo string?",
      "ProtocoloCancelamentoInutilizacao string?",
      "QuantidadesCarga [Embarcador.CTe:QuantidadeCarga]?",
      "Recebedor Embarcador.Pessoas:Pessoa?",
      "Remetente Embarcador.Pessoas:Pessoa?",
      "Retira boolean",
      "Seguros [Embarcador.CTe:Seguro]?",
      "Serie string?",
      "SituacaoCTeSefaz Embarcador.Enumeradores:SituacaoCTeSefaz",
      "TipoAmbiente Dominio.Enumeradores:TipoAmbiente",
      "TipoCTE Dominio.Enumeradores:TipoCTE",
      "TipoImpressao Dominio.Enumeradores:TipoImpressao",
      "TipoModal Embarcador.Enumeradores:TipoModal",
      "TipoPagamento Dominio.Enumeradores:TipoPagamento",
      "TipoServico Dominio.Enumeradores:TipoServico",
      "TipoTomador Dominio.Enumeradores:TipoTomador",
      "Tomador Embarcador.Pessoas:Pessoa?",
      "ValorFrete Embarcador.Frete:FreteValor?",
      "Versao string?",
      "Xml string?"}},
    {"ModalAquaviarioContainer2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviarioContainer",
     "ModalAquaviarioContainer",
     {"Container int", "Documentos [Embarcador.CTe:ModalAquaviarioContainerDocumento]?", "Lacre1 string?",
      "Lacre2 string?", "Lacre3 string?", "NumeroContainer string?"}},
    {"ModalFerroviarioFerrovia2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalFerroviarioFerrovia",
     "ModalFerroviarioFerrovia",
     {"Ferrovia double"}},
    {"ModalMultimodal2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalMultimodal",
     "ModalMultimodal",
     {"Containers [Embarcador.CTe:ModalMultimodalContainer]?", "IndicadorNegociavel Dominio.Enumeradores:OpcaoSimNao?",
      "NumeroCOTM string?"}},
    {"ModalMultimodalContainer2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalMultimodalContainer",
     "ModalMultimodalContainer",
     {"Container int", "Documentos [Embarcador.CTe:ModalMultimodalContainerDocumento]?", "Lacre1 string?",
      "Lacre2 string?", "Lacre3 string?"}},
    {"ModalFerroviario2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalFerroviario",
     "ModalFerroviario",
     {"ChaveCTeFerroviaOrigem string?", "FerroviaEmitente Embarcador.Enumeradores:FerroviaResponsavel?",
      "Ferrovias [Embarcador.CTe:ModalFerroviarioFerrovia]?", "NumeroFluxoFerroviario string?",
      "ResponsavelFaturamento Embarcador.Enumeradores:FerroviaResponsavel?",
      "TipoTrafego Embarcador.Enumeradores:TipoTrafego", "ValorFrete decimal"}},
    {"ModalAereoManuseio2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAereoManuseio",
     "ModalAereoManuseio",
     {"InformacaoManuseio Embarcador.Enumeradores:InformacaoManuseio"}},
    {"ModalAquaviario2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviario",
     "ModalAquaviario",
     {"Balsas [Embarcador.CTe:ModalAquaviarioBalsa]?", "Direcao string?", "Navio int", "NumeroViagem string?",
      "ValorAdicionalAfrmm decimal?", "ValorPrestacaoAfrmm decimal?"}},
    {"ModalAquaviarioBalsa2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviarioBalsa",
     "ModalAquaviarioBalsa",
     {"Balsa string?"}},
    {"CentroResultado3",
     "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
     "CentroResultado",
     "CentroResultado",
     {"CodigoIntegracao string?", "Valor decimal"}},
    {"Protocolos2",
     "Dominio.ObjetosDeValor.WebService.Carga",
     "Protocolos",
     "Protocolos",
     {"Destinatario Embarcador.Pessoas:Pessoa?", "ParametroIdentificacaoCliente string?", "RastreamentoPedido string?",
      "Remetente Embarcador.Pessoas:Pessoa?", "protocoloIntegracaoCarga int", "protocoloIntegracaoPedido int"}},
    {"Observacao4",
     "Dominio.ObjetosDeValor.CTe",
     "Observacao",
     "Observacao2",
     {"Descricao string?", "Identificador string?"}},
    {"ICMS2",
     "Dominio.ObjetosDeValor.Embarcador.ICMS",
     "ICMS",
     "ICMS",
     {"Aliquota decimal", "CST string?", "ExibirNaDacte boolean", "IncluirICMSBC boolean", "ObservacaoCTe string?",
      "PercentualInclusaoBC decimal", "PercentualReducaoBC decimal", "SimplesNacional boolean",
      "ValorBaseCalculoICMS decimal", "ValorCreditoPresumido decimal", "ValorICMS decimal",
      "ValorTotalTributos decimal"}},
    {"CTe4",
     "Dominio.ObjetosDeValor.WebService.CTe",
     "CTe",
     "CTe2",
     {"Afretamento boolean",
      "AliquotaCofins decimal",
      "AliquotaISS decimal",
      "AliquotaIcmsDestinatario decimal",
      "AliquotaIcmsPobreza decimal",
      "AliquotaIcmsRemetente decimal",
      "AliquotaPis decimal",
      "CFOP int",
      "CTeFaturadoExclusivamente boolean",
      "CentroResultado Embarcador.ConfiguracaoContabil:CentroResultado?",
      "CentroResultadoDestinatario Embarcador.ConfiguracaoContabil:CentroResultado?",
      "CentroResultadoEscrituracao Embarcador.ConfiguracaoContabil:CentroResultado?",
      "Chave string?",
      "ChaveCTeVinculado string?",
      "Containeres [Embarcador.Carga:Container]?",
      "ContasContabeis [Embarcador.ConfiguracaoContabil:ContaContabil]?",
      "DataAnulacao string?",
      "DataAutorizacao string?",
      "DataCancelamento string?",
      "DataColeta string?",
      "DataETA string?",
      "DataEmbarque string?",
      "DataEmissao string?",
      "DataEmissaoBoleto string?",
      "DataEmissaoFatura string?",
      "DataEmissaoMDFeVinculado string?",
      "DataEntrega string?",
      "DataPreviaVencimento string?",
      "DataPrevisaoEntrega string?",
      "Destinatario Embarcador.Pessoas:Pessoa?",
      "DocumentoGlobalizado boolean",
      "Documentos [WebService.CTe:DocumentosCTe]?",
      "DocumentosAnterior [WebService.CTe:CTeAnterior]?",
      "Expedidor Embarcador.Pessoas:Pessoa?",
      "FlagDebitoIcms boolean",
      "FlagDebitoPisCofins boolean",
      "FlagIsendoContribuicoes boolean",
      "FlagIsentoIcms boolean",
      "FlagIsentoPisCofins boolean",
      "InticativoRetencaoIss boolean",
      "ItemServico string?",
      "LocalidadeFimPrestacao (raiz):Localidade?",
      "LocalidadeInicioPrestacao (raiz):Localidade?",
      "Lotacao boolean",
      "MensagemRetornoSefaz string?",
      "Modelo string?",
      "MotivoCancelamento string?",
      "Motoristas [Embarcador.Carga:Motorista]?",
      "MunicipioColeta string?",
      "MunicipioEntrega string?",
      "MunicipioRemetente string?",
      "NaturezaOperacao string?",
      "NaturezaServico string?",
      "Numero int",
      "NumeroBoleto string?",
      "NumeroCEFEEDER string?",
      "NumeroCEMercante string?",
      "NumeroCTeAnulacao string?",
      "NumeroCTeComplementar string?",
      "NumeroCTeDuplicado string?",
      "NumeroCTeOriginal string?",
      "NumeroCTeSubstituto string?",
      "NumeroCarga string?",
      "NumeroControle string?",
      "NumeroControleCTeAnulacao string?",
      "NumeroControleCTeComplementar string?",
      "NumeroControleCTeDuplicado string?",
      "NumeroControleCTeOriginal string?",
      "NumeroControleCTeSubstituto string?",
      "NumeroMDFeVinculado string?",
      "NumeroManifesto string?",
      "NumeroManifestoFEEDER string?",
      "NumeroManifestoTransbordo string?",
      "NumeroNFSePrefeitura string?",
      "NumeroProtocoloANTAQ string?",
      "NumeroTitulo int",
      "ObservacoesContribuinte [CTe:Observacao]?",
      "OcorreuSinistroAvaria boolean",
      "PDF string?",
      "PDFBoleto string?",
      "PercentualIcmsDestinatario decimal",
      "PercentualIcmsRemetente decimal",
      "Peso decimal",
      "PesoCubado decimal",
      "PesoFaturado decimal",
      "PossuiCTeComplementar boolean",
      "PrazoPgtoCliente string?",
      "PrazoPgtoSacado string?",
      "ProdutoPredominante string?",
      "Protocolo int",
      "ProtocoloAutorizacao string?",
      "ProtocoloCancelamentoInutilizacao string?",
      "ProtocoloCarga int",
      "ProtocolosDePedidos [int]?",
      "Recebedor Embarcador.Pessoas:Pessoa?",
      "Remetente Embarcador.Pessoas:Pessoa?",
      "SFCSacado string?",
      "Serie int",
      "SituacaoCTeSefaz Embarcador.Enumeradores:SituacaoCTeSefaz",
      "StatusMDFeVinculado Dominio.Enumeradores:StatusMDFe",
      "TipoCTE Dominio.Enumeradores:TipoCTE",
      "TipoDocumentoFiscal string?",
      "TipoIcms string?",
      "TipoModal Embarcador.Enumeradores:TipoModal",
      "TipoOperacao Embarcador.Carga:TipoOperacao?",
      "TipoServico Dominio.Enumeradores:TipoServico",
      "TipoTomador Dominio.Enumeradores:TipoTomador",
      "Tomador Embarcador.Pessoas:Pessoa?",
      "TransportadoraEmitente Embarcador.Pessoas:Empresa?",
      "ValorBaseIcms decimal",
      "ValorBaseIcmsDestinatario decimal",
      "ValorBaseIcmsPobreza decimal",
      "ValorBaseIcmsRemetente decimal",
      "ValorFrete Embarcador.Frete:FreteValor?",
      "ValorIcmsDestinatario decimal",
      "ValorIcmsPobreza decimal",
      "ValorIcmsReduzido decimal",
      "ValorIcmsRemetente decimal",
      "ValorIss decimal",
      "ValorReducao decimal",
      "ValorTaxaFeeder decimal",
      "ValorTotalMercadoria decimal",
      "Veiculo Embarcador.Frota:Veiculo?",
      "VersaoCTE string?",
      "XML string?",
      "XMLAutorizacao string?",
      "XMLCancelamento string?"}},
    {"ContaContabil2",
     "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
     "ContaContabil",
     "ContaContabil",
     {"CodigoIntegracao string?"}},
    {"Certificado2",
     "Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Certificado",
     "Certificado",
     {"CertificadoAtivo boolean", "DataFim dateTime", "DataInicio dateTime"}},
    {"Banco2",
     "Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "Banco",
     "Banco",
     {"CodigoBanco string?", "NomeBanco string?"}},
    {"GrupoPessoa2",
     "Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "GrupoPessoa",
     "GrupoPessoa",
     {"CodigoIntegracao string?", "Descricao string?", "ModelosVeiculares [Embarcador.Carga:ModeloVeicular]?",
      "TiposOperacaoes [Embarcador.Carga:TipoOperacao]?"}},
    {"TipoComunicacaoRastreador2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "TipoComunicacaoRastreador",
     "TipoComunicacaoRastreador",
     {"CodigoIntegracao string?", "Descricao string?"}},
    {"Equipamento2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "Equipamento",
     "Equipamento",
     {"AnoFabricacao int", "AnoModelo int", "Ativo boolean", "CapacidadeTanque decimal",
      "CentroResultado Embarcador.Financeiro:CentroResultado?", "Chassi string?", "Codigo int", "Cor string?",
      "DataAquisicao string?", "Descricao string?", "Hodometro decimal", "Horimetro decimal", "Marca string?",
      "Modelo string?", "Numero string?", "Renavan string?", "Segmento string?"}},
    {"Marca2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "Marca",
     "Marca",
     {"Ativo boolean", "CodigoIntegracao string?", "Descricao string?",
      "TipoVeiculo Embarcador.Enumeradores:TipoVeiculo"}},
    {"TecnologiaRastreador2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "TecnologiaRastreador",
     "TecnologiaRastreador",
     {"CodigoIntegracao string?", "CodigoInterno int", "Descricao string?"}},
    {"Proprietario2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "Proprietario",
     "Proprietario",
     {"CIOT string?", "FornecedorValePedagio Embarcador.Pessoas:Pessoa?", "NumeroCompraValePedagio string?",
      "ResponsavelValePedagio Embarcador.Pessoas:Pessoa?",
      "TipoTACVeiculo Dominio.Enumeradores:TipoProprietarioVeiculo",
      "TransportadorTerceiro Embarcador.Pessoas:Empresa?", "ValorValePedagio decimal"}},
    {"ModalRodoviario2",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalRodoviario",
     "ModalRodoviario",
     {"CIOT string?", "DataEntrega string?", "Lotacao boolean", "Motoristas [(raiz):Motorista]?", "RNTRC string?",
      "Veiculos [Embarcador.Frota:Veiculo]?"}},
    {"SegmentoVeiculo2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "SegmentoVeiculo",
     "SegmentoVeiculo",
     {"Codigo int", "Descricao string?"}},
    {"Modelo2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "Modelo",
     "Modelo",
     {"Ativo boolean", "CodigoFIPE string?", "CodigoIntegracao string?", "Descricao string?",
      "Marca Embarcador.Frota:Marca?", "NumeroEixos int", "PossuiArla32 boolean"}},
    {"ComponenteAdicional2",
     "Dominio.ObjetosDeValor.Embarcador.Frete",
     "ComponenteAdicional",
     "ComponenteAdicional",
     {"Componente Embarcador.Frete:Componente?", "DescontarValorTotalAReceber boolean",
      "IncluirBaseCalculoICMS boolean", "ValorComponente decimal"}},
    {"Componente2",
     "Dominio.ObjetosDeValor.Embarcador.Frete",
     "Componente",
     "Componente",
     {"CodigoIntegracao string?", "Descricao string?",
      "TipoComponenteFrete Embarcador.Enumeradores:TipoComponenteFrete"}},
    {"FreteValor2",
     "Dominio.ObjetosDeValor.Embarcador.Frete",
     "FreteValor",
     "FreteValor",
     {"ComponentesAdicionais [Embarcador.Frete:ComponenteAdicional]?", "FreteFilialEmissora decimal",
      "FreteProprio decimal", "ICMS Embarcador.ICMS:ICMS?", "ISS Embarcador.ISS:ISS?",
      "ValorAReceberSemImpostoIncluso decimal", "ValorPrestacaoServico decimal", "ValorTotalAReceber decimal"}},
    {"ISS2",
     "Dominio.ObjetosDeValor.Embarcador.ISS",
     "ISS",
     "ISS",
     {"Aliquota decimal", "IncluirISSBaseCalculo boolean", "PercentualRetencao decimal", "ValorBaseCalculoISS decimal",
      "ValorISS decimal", "ValorRetencaoISS decimal"}},
    {"Veiculo2",
     "Dominio.ObjetosDeValor.Embarcador.Frota",
     "Veiculo",
     "Veiculo",
     {"Anexos [Embarcador.Carga:Anexo]?",
      "AnoFabricacao int",
      "AnoModelo int",
      "Ativo boolean",
      "CapacidadeKG int",
      "CapacidadeM3 int",
      "CapacidadeMaximaTanque decimal",
      "CentroResultado Embarcador.Financeiro:CentroResultado?",
      "Codigo int",
      "Cor string?",
      "DataAquisicao string?",
      "DataRetiradaCtrn string?",
      "DataSuspensaoFim string?",
      "DataSuspensaoInicio string?",
      "DataValidadeGR string?",
      "DescricaoMarcaVeiculo string?",
      "DescricaoModeloVeiculo string?",
      "Equipamentos [Embarcador.Frota:Equipamento]?",
      "GrupoPessoaSegmento Embarcador.Pessoas:GrupoPessoa?",
      "KilometragemAtual int",
      "MaxGross int",
      "Modelo Embarcador.Frota:Modelo?",
      "ModeloVeicular Embarcador.Carga:ModeloVeicular?",
      "MotivoBloqueio string?",
      "Motoristas [Embarcador.Carga:Motorista]?",
      "NumeroCartaoValePedagio string?",
      "NumeroChassi string?",
      "NumeroContainer string?",
      "NumeroEquipamentoRastreador string?",
      "NumeroFrota string?",
      "NumeroMotor string?",
      "OrdemReboque int",
      "Placa string?",
      "PossuiRastreador boolean",
      "PossuiTagValePedagio boolean?",
      "Proprietario Embarcador.Frota:Proprietario?",
      "RNTC string?",
      "Reboques [Embarcador.Frota:Veiculo]?",
      "Renavam string?",
      "SegmentoVeiculo Embarcador.Frota:SegmentoVeiculo?",
      "Tara int",
      "TaraContainer int",
      "TecnologiaRastreador Embarcador.Frota:TecnologiaRastreador?",
      "TipoCarroceria Embarcador.Enumeradores:TipoCarroceria",
      "TipoComunicacaoRastreador Embarcador.Frota:TipoComunicacaoRastreador?",
      "TipoPropriedadeVeiculo Embarcador.Enumeradores:TipoPropriedadeVeiculo",
      "TipoRodado Embarcador.Enumeradores:TipoRodado",
      "TipoTagValePedagio Embarcador.Enumeradores:ModoCompraValePedagioTarget?",
      "TipoVeiculo Embarcador.Enumeradores:TipoVeiculo",
      "Transportador Embarcador.Pessoas:Empresa?",
      "UF string?",
      "ValorContainerAverbacao decimal",
      "XCampo string?",
      "XTexto string?"}},
    {"CentroResultado4",
     "Dominio.ObjetosDeValor.Embarcador.Financeiro",
     "CentroResultado",
     "CentroResultado2",
     {"Codigo int", "Descricao string?"}},
};

struct Enum {
    const char *classe, *ns, *xml;
    std::initializer_list<const char*> valores;
};

const Enum kEnumeracoes[] = {
    {"TipoImpressao", "Dominio.Enumeradores", "TipoImpressao", {"Retrato", "Paisagem"}},
    {"TipoPagamento", "Dominio.Enumeradores", "TipoPagamento", {"Pago", "A_Pagar", "Outros"}},
    {"FormaAverbacaoCTE", "Dominio.Enumeradores", "FormaAverbacaoCTE", {"Definitiva", "Provisoria"}},
    {"TipoAmbiente", "Dominio.Enumeradores", "TipoAmbiente", {"Nenhum", "Producao", "Homologacao"}},
    {"TipoDocumentoCTe", "Dominio.Enumeradores", "TipoDocumentoCTe", {"NFe", "NF", "Outros"}},
    {"TipoPropostaFeeder", "Dominio.Enumeradores", "TipoPropostaFeeder", {"Mercosul", "Alianca", "HSBR", "Outros"}},
    {"TipoSeguro",
     "Dominio.Enumeradores",
     "TipoSeguro",
     {"Remetente", "Expedidor", "Recebedor", "Destinatario", "Emitente_CTE", "Tomador_Servico"}},
    {"OrgaoEmissorRG",
     "Dominio.ObjetosDeValor.Enumerador",
     "OrgaoEmissorRG",
     {"Nenhum", "SSP", "CNH", "MMA", "DIC", "POF", "IFP", "POM", "IPF", "SES", "MAE", "MEX", "SJS", "SJ", "SPTC",
      "SECC", "SEJUSP"}},
    {"IntegradoraAverbacao",
     "Dominio.Enumeradores",
     "IntegradoraAverbacao",
     {"NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig"}},
    {"StatusAverbacaoCTe",
     "Dominio.Enumeradores",
     "StatusAverbacaoCTe",
     {"Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao", "AgCancelamento", "Rejeicao", "Todos"}},
    {"TipoAverbacaoCTe", "Dominio.Enumeradores", "TipoAverbacaoCTe", {"Autorizacao", "Cancelamento"}},
    {"TipoDocumentoAnulacao", "Dominio.Enumeradores", "TipoDocumentoAnulacao", {"NFe", "CTe", "CTouNF"}},
    {"UnidadeMedida2", "Dominio.Enumeradores", "UnidadeMedida", {"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"}},
    {"TipoPessoa", "Dominio.Enumeradores", "TipoPessoa", {"Fisica", "Juridica"}},
    {"StatusMDFe",
     "Dominio.Enumeradores",
     "StatusMDFe",
     {"Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento", "Encerrado", "EmCancelamento",
      "Cancelado", "Rejeicao", "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado"}},
    {"SeguradoraAverbacao",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "SeguradoraAverbacao",
     {"NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig"}},
    {"SituacaoAverbacaoFechamento",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "SituacaoAverbacaoFechamento",
     {"Todas", "EmAberto", "EmFechamento", "Finalizada"}},
    {"TipoCampoCCe", "Dominio.Enumeradores", "TipoCampoCCe", {"Texto", "Inteiro", "Decimal", "Selecao", "Data"}},
    {"StatusCCe",
     "Dominio.Enumeradores",
     "StatusCCe",
     {"EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao"}},
    {"OpcaoSimNao", "Dominio.Enumeradores", "OpcaoSimNao", {"Nao", "Sim", "Todos"}},
    {"TipoProprietarioVeiculo",
     "Dominio.Enumeradores",
     "TipoProprietarioVeiculo",
     {"TACAgregado", "TACIndependente", "Outros"}},
    {"TipoCTE", "Dominio.Enumeradores", "TipoCTE", {"Todos", "Normal", "Complemento", "Anulacao", "Substituto"}},
    {"TipoServico",
     "Dominio.Enumeradores",
     "TipoServico",
     {"Normal", "SubContratacao", "Redespacho", "RedIntermediario", "ServVinculadoMultimodal", "TransporteDePessoas",
      "TransporteDeValores", "ExcessoDeBagagem"}},
    {"TipoTomador",
     "Dominio.Enumeradores",
     "TipoTomador",
     {"NaoInformado", "Remetente", "Expedidor", "Recebedor", "Destinatario", "Intermediario", "Outros"}},
    {"ResponsavelSeguro",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "ResponsavelSeguro",
     {"Transportador", "Embarcador"}},
    {"TipoContaBanco",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoContaBanco",
     {"Nenhum", "Corrente", "Poupança", "Salario"}},
    {"TipoServicoMultimodal",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoServicoMultimodal",
     {"Nenhum", "Normal", "Subcontratacao", "RedespachoIntermediario", "VinculadoMultimodalTerceiro",
      "VinculadoMultimodalProprio", "Redespacho"}},
    {"IndicadorIE",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "IndicadorIE",
     {"ContribuinteICMS", "ContribuinteIsento", "NaoContribuinte"}},
    {"ParametroRateioFormula",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "ParametroRateioFormula",
     {"todos", "peso", "distancia", "porNotaFiscal", "ValorMercadoria", "porCTe", "porValorCTe", "MetroCubico",
      "porFracionadaTonelada", "porFracionadaMetroCubico", "PesoLiquido", "Volume"}},
    {"TipoPropostaMultimodal",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoPropostaMultimodal",
     {"Nenhum", "CargaFechada", "CargaFracionada", "Feeder", "VAS", "TakePayFeeder", "TAkePayCabotagem",
      "NoShowCabotagem", "FaturamentoContabilidade"}},
    {"TipoModeloVeicularCarga",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoModeloVeicularCarga",
     {"SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao"}},
    {"ModalPropostaMultimodal",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "ModalPropostaMultimodal",
     {"Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto"}},
    {"TipoCobrancaMultimodal",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoCobrancaMultimodal",
     {"Nenhum", "BLLongoCurso", "NotaFiscalServico", "CTeRodoviario", "CTeMultimodal", "CTEAquaviario"}},
    {"SituacaoFatura",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "SituacaoFatura",
     {"EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento", "SemRegraAprovacao",
      "AguardandoAprovacao", "AprovacaoRejeitada"}},
    {"DirecaoViagemMultimodal",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "DirecaoViagemMultimodal",
     {"Todos", "Norte", "Sul", "Leste", "Oeste"}},
    {"TipoEmbarcacao",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoEmbarcacao",
     {"Nenhum",
      "Alvarenga",
      "Barcaca",
      "BarcacaPropulsada",
      "Cargueiro",
      "CatamaraMisto",
      "CatamaraPassageiros",
      "ChataCargueira",
      "ChataGraneleira",
      "ChataMista",
      "ChataTanque",
      "Empurrador",
      "Estimulacao",
      "FerryBoat",
      "Flotel",
      "Flutuante",
      "CabreaGuindaste",
      "LanchaMista",
      "LanchaPassageiros",
      "LanchaPratico",
      "ManuseioDeEspias",
      "Pesquisa",
      "Rebocador",
      "Suprimento",
      "Transbordador",
      "CargaPesada",
      "Frigorifico",
      "Glp",
      "Graneleiro",
      "MineroPetroleiro",
      "MultiProposito",
      "NavioCisterna",
      "Passageiros",
      "Petroleiro",
      "PortaConteiner",
      "TanqueQuimico",
      "RoRo",
      "Draga",
      "Outros",
      "Balsa",
      "Dsv",
      "Swath",
      "Rov",
      "Ahts",
      "Ut4000",
      "Ut750",
      "Rsv",
      "TanqueGlp",
      "PatrolVessel",
      "TanqueGnl",
      "LançamentoDeLinhas",
      "BarcoAMotor",
      "BalsaMotorizada",
      "Mpsv",
      "Pesqueiro",
      "Psv"}},
    {"StatusTitulo",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "StatusTitulo",
     {"Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado"}},
    {"TipoPropriedadeVeiculo",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoPropriedadeVeiculo",
     {"Proprio", "Terceiros"}},
    {"TipoRodado",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoRodado",
     {"NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros"}},
    {"ModoCompraValePedagioTarget",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "ModoCompraValePedagioTarget",
     {"CartaoTarget", "PedagioTagViaFacil", "PedagioTagVeloe", "PedagioTagMoveMais"}},
    {"ModeloNotaFiscal",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "ModeloNotaFiscal",
     {"NFModelo01Avulsa", "Produtor"}},
    {"TipoOutroDocumento",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoOutroDocumento",
     {"Declaracao", "Dutoviario", "Outros"}},
    {"UnidadeDeMedidaCTeAereo",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "UnidadeDeMedidaCTeAereo",
     {"Quilograma", "QuilogramaBruto", "Litros", "TI", "Unidades"}},
    {"TipoTrafego",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoTrafego",
     {"Proprio", "Mutuo", "Rodoferroviario", "Rodoviario"}},
    {"SituacaoDocumento",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "SituacaoDocumento",
     {"NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente"}},
    {"InformacaoManuseio",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "InformacaoManuseio",
     {"Im01", "Im02", "Im03", "Im04", "Im05", "Im06", "Im07", "Im08", "Im09", "Im10", "Im11", "Im12", "Im13", "Im14",
      "Im15", "Im99"}},
    {"FerroviaResponsavel",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "FerroviaResponsavel",
     {"FerroviaOrigem", "FerroviaDestino"}},
    {"TipoCarroceria",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoCarroceria",
     {"NaoAplicavel", "Aberta", "FechadaBau", "Graneleira", "PortaContainer", "Utilitario", "Sider", "Todos"}},
    {"TipoDocumentoRetorno",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoDocumentoRetorno",
     {"Nenhum", "PDF", "XML", "Todos"}},
    {"TipoPropriedadeContainer",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoPropriedadeContainer",
     {"Nenhum", "Proprio", "Soc"}},
    {"Escolaridade",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "Escolaridade",
     {"SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior", "PosGraduacao", "Mestrado",
      "Doutorado"}},
    {"TipoPagamentoCIOT",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoPagamentoCIOT",
     {"SemPgto", "Cartao", "Deposito", "Transferencia"}},
    {"RegimeTributario",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "RegimeTributario",
     {"NaoInformado", "SimplesNacional", "LucroReal", "LucroPresumido"}},
    {"TipoEmissaoCTeDocumentos",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoEmissaoCTeDocumentos",
     {"NaoInformado", "EmitePorPedidoAgrupado", "EmitePorNotaFiscalAgrupada", "EmitePorNotaFiscalIndividual",
      "EmitePorPedidoIndividual", "EmitePorNotaFiscalAgrupadaEntrePedidos"}},
    {"TipoFavorecidoCIOT",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoFavorecidoCIOT",
     {"Transportador", "Motorista"}},
    {"TipoModal",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoModal",
     {"Todos", "Rodoviario", "Aereo", "Aquaviario", "Ferroviario", "Dutoviario", "Multimodal"}},
    {"TipoComponenteFrete",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoComponenteFrete",
     {"TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE", "ADVALOREM", "ISS", "OUTROS", "ValorKM", "ValorKMExcedente",
      "CLIENTE", "PISCONFIS", "INCONSISTENTE"}},
    {"TipoVeiculo", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoVeiculo", {"Tracao", "Reboque"}},
    {"SituacaoCTeSefaz",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "SituacaoCTeSefaz",
     {"Autorizada", "Cancelada", "Denegada", "Rejeitada", "Pendente", "Enviada", "Inutilizada", "EmDigitacao",
      "EmCancelamento", "EmInutilizacao", "Anulado", "AguardandoAssinatura", "AguardandoAssinaturaCancelamento",
      "AguardandoAssinaturaInutilizacao", "AguardandoEmissaoEmail", "AguardandoNFSe", "ContingenciaFSDA",
      "AnuladoGerencialmente"}},
    {"EstadoCivil",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "EstadoCivil",
     {"Outros", "Solteiro", "Casado", "Divorciado", "Desquitado", "Viuvo"}},
    {"TipoParentesco",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoParentesco",
     {"Nenhum", "Outro", "Pai", "Mae", "Filhos", "Irmao", "Avo", "Neto", "Tio", "Sobrinho", "Bisavo", "Bisneto",
      "Primo", "Trisavo", "Trineto", "TioAvo", "SobrinhoNeto", "Esposo"}},
    {"TipoMotorista",
     "Dominio.ObjetosDeValor.Embarcador.Enumeradores",
     "TipoMotorista",
     {"Todos", "Proprio", "Terceiro"}},
};

QString forma(const FieldInfo& f) {
    const auto nome = [](const TypeKey& t) { return t.isBuiltIn() ? t.name : apelido(t.ns) + u':' + t.name; };
    QString tipo = nome(f.type);
    if (f.list)
        tipo = f.type.isBuiltIn() ? u'[' + f.itemName + u']'
                                  : u'[' + apelido(f.itemNamespace.value_or(f.type.ns)) + u':' + f.itemName + u']';
    return f.name + u' ' + tipo + (f.nillable ? QStringLiteral("?") : QString());
}

QStringList membros(const TypeInfo& t) {
    QStringList out;
    for (const FieldInfo& f : t.fields) out << forma(f);
    return out;
}

} // namespace

// Each class reaches its XML type on the CT-e endpoint by its own name and
// by its element class, with the members, types, item names and nil rules
// the unit gives it, in declaration order.
TEST(MultiCTeUnidadeCTe, ClassesComSeusMembros) {
    const auto& r = registro(CTe);
    for (const Classe& c : kClasses) {
        SCOPED_TRACE(c.classe);
        const TypeKey chave{dataContract(c.ns), QString::fromUtf8(c.xml)};
        const TypeInfo* t = r.type(chave);
        ASSERT_NE(t, nullptr);
        QStringList esperados;
        for (const char* m : c.membros) esperados << QString::fromUtf8(m);
        EXPECT_EQ(membros(*t).join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
        for (const char* cls : {c.classe, c.elemento}) {
            const TypeInfo* porClasse = r.typeByName(QString::fromUtf8(cls));
            ASSERT_NE(porClasse, nullptr) << cls;
            EXPECT_EQ(porClasse->key(), chave) << cls;
        }
    }
}

// Every enumeration of the endpoint, values in ordinal order, spelled as the
// service spells them (accents included).
TEST(MultiCTeUnidadeCTe, EnumeracoesComValoresNaOrdem) {
    const auto& r = registro(CTe);
    ASSERT_EQ(std::size(kEnumeracoes), 62u);
    for (const Enum& e : kEnumeracoes) {
        SCOPED_TRACE(e.classe);
        const TypeInfo* t = r.type({dataContract(e.ns), QString::fromUtf8(e.xml)});
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind, net::soap::TypeKind::Enumeration);
        QStringList valores;
        for (const char* v : e.valores) valores << QString::fromUtf8(v);
        EXPECT_EQ(t->enumValues.join(u' ').toStdString(), valores.join(u' ').toStdString());
        if (QString::fromUtf8(e.classe) != QString::fromUtf8(e.xml)) {
            const TypeInfo* porClasse = r.typeByName(QString::fromUtf8(e.classe));
            ASSERT_NE(porClasse, nullptr);
            EXPECT_EQ(porClasse->key(), t->key());
        }
    }
}

// The CT-e unit keeps its own copy of a type only where it departs from the
// row the endpoints share (its nil rules or a member one side lacks). Checked
// against the unit's declarations above, none departs today: every type the
// CT-e endpoint shares with the Cargas or the NF-e endpoint has the same
// members there, and the list of the unit's own copies is empty.
TEST(MultiCTeUnidadeCTe, CopiasQueSeAfastamDasTabelasComuns) {
    QStringList copias;
    for (const GrupoContratos* g : gruposContratos())
        for (const Contrato& c : g->contratos)
            if (c.copiaPropria && (c.endpoints & CTe)) copias << QString::fromUtf8(c.nome);
    EXPECT_EQ(copias.join(u' ').toStdString(), "");

    QStringList diferentes;
    for (const Classe& c : kClasses) {
        const TypeKey chave{dataContract(c.ns), QString::fromUtf8(c.xml)};
        const TypeInfo* daUnidade = registro(CTe).type(chave);
        ASSERT_NE(daUnidade, nullptr) << c.classe;
        for (const Endpoint outro : {Cargas, NFe}) {
            const TypeInfo* comum = registro(outro).type(chave);
            if (comum && membros(*comum) != membros(*daUnidade))
                diferentes << QString::fromUtf8(c.classe) + u'@' + QString::fromUtf8(endpointInfo(outro).arquivo);
        }
    }
    EXPECT_EQ(diferentes.join(u' ').toStdString(), "");
}

namespace {

const Operacao kPaginaDeCTes{"PaginaDeCTes", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"};
const Operacao kCTePorChave{"CTePorChave", "RetornoOfCTe_S2VakUsz"};

const QString kObservacaoCTe = QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.CTe");

} // namespace

// The page of a load's CT-e holds the returned form, whose observations are
// those of the CT-e namespace (identifier and description) and whose text is
// XML; a field the reply leaves out stays unset, the orders' protocols too.
TEST(MultiCTeUnidadeCTe, CTeDaPaginaLidoComSuasObservacoes) {
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens "
        "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe\" "
        "xmlns:e=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.CTe\">"
        "<b:CTe><b:Chave>50261202467183000185570010000047121400047121</b:Chave>"
        "<b:Containeres i:nil=\"true\"/>"
        "<b:DataEmissao>14/12/2026 09:40:00</b:DataEmissao><b:Numero>4712</b:Numero>"
        "<b:ObservacoesContribuinte><e:Observacao><e:Descricao>Carga refrigerada a -18 C</e:Descricao>"
        "<e:Identificador>TEMP</e:Identificador></e:Observacao></b:ObservacoesContribuinte>"
        "<b:PDF>JVBERi0xLjQK</b:PDF><b:Serie>1</b:Serie>"
        "<b:ValorTotalMercadoria>21487.36</b:ValorTotalMercadoria>"
        "<b:XML>&lt;cteProc versao=\"4.00\"/&gt;</b:XML><b:Xml>ignorado</b:Xml></b:CTe>"
        "</a:Itens><a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>");
    const auto r = Retorno::de(leEm(CTe, kPaginaDeCTes, respostaDe("PaginaDeCTes", conteudo)));
    ASSERT_TRUE(r);
    const auto p = Pagina::de(*r);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->quantidade(), 1);
    const SoapObject& c = *p->item(0);
    EXPECT_EQ(c.typeNamespace(), dataContract(ns::WsCTe));
    EXPECT_EQ(c.value(QStringLiteral("Serie")).toInt(), 1);
    EXPECT_EQ(c.value(QStringLiteral("XML")).toString(), QStringLiteral("<cteProc versao=\"4.00\"/>"));
    EXPECT_FALSE(c.has(QStringLiteral("Xml"))); // the other CT-e's spelling is no member here
    EXPECT_EQ(c.value(QStringLiteral("ValorTotalMercadoria")).toString(), QStringLiteral("21487.36"));
    const SoapObject obs = c.value(QStringLiteral("ObservacoesContribuinte")).items().at(0).object();
    EXPECT_EQ(obs.typeNamespace(), kObservacaoCTe);
    EXPECT_EQ(obs.value(QStringLiteral("Identificador")).toString(), QStringLiteral("TEMP"));
    EXPECT_EQ(obs.value(QStringLiteral("Descricao")).toString(), QStringLiteral("Carga refrigerada a -18 C"));
    EXPECT_FALSE(obs.has(QStringLiteral("Texto")));
    EXPECT_FALSE(c.has(QStringLiteral("ProtocolosDePedidos")));
    EXPECT_FALSE(c.has(QStringLiteral("SituacaoCTeSefaz")));
}

// The CT-e fetched by key is the sent form: one XML name, the other
// namespace and members, its observations of field and text, its text Xml.
TEST(MultiCTeUnidadeCTe, CTePorChaveEOutroTipoDeMesmoNome) {
    const QString conteudo = QStringLiteral(
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto "
        "xmlns:b=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe\">"
        "<b:Chave>50261202467183000185570010000047121400047121</b:Chave>"
        "<b:ObservacoesFisco><b:Observacao><b:Campo>Regime</b:Campo><b:Texto>ICMS diferido</b:Texto>"
        "</b:Observacao></b:ObservacoesFisco><b:Serie>1</b:Serie>"
        "<b:XML>ignorado</b:XML><b:Xml>&lt;cteProc versao=\"3.00\"/&gt;</b:Xml></a:Objeto>"
        "<a:Status>true</a:Status>");
    const auto r = Retorno::de(leEm(CTe, kCTePorChave, respostaDe("CTePorChave", conteudo)));
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->objeto().isObject());
    const SoapObject& c = r->objeto().object();
    EXPECT_EQ(c.typeName(), QStringLiteral("CTe"));
    EXPECT_EQ(c.typeNamespace(), dataContract(ns::EmbCTe));
    EXPECT_EQ(c.value(QStringLiteral("Serie")).toString(), QStringLiteral("1"));
    EXPECT_EQ(c.value(QStringLiteral("Xml")).toString(), QStringLiteral("<cteProc versao=\"3.00\"/>"));
    EXPECT_FALSE(c.has(QStringLiteral("XML")));
    const SoapObject obs = c.value(QStringLiteral("ObservacoesFisco")).items().at(0).object();
    EXPECT_EQ(obs.typeNamespace(), dataContract(ns::EmbCTe));
    EXPECT_EQ(obs.value(QStringLiteral("Campo")).toString(), QStringLiteral("Regime"));
    EXPECT_FALSE(obs.has(QStringLiteral("Identificador")));
    EXPECT_FALSE(c.has(QStringLiteral("SituacaoCTeSefaz")));
}
