// The MDF-e endpoint's message types, as the proxy unit of the endpoint
// declares them: its manifests and their envelopes, and its own copies of
// the vehicle, driver, person, company and place types under its own class
// numbers. Those copies are the shared tables' rows, taken from them with
// the unit's class names: one description serves every endpoint.
#include "integration/partner-proxies/WSMDFe.h"

#include "platform/core/Exception.h"

#include <cstring>
#include <vector>

namespace zelta::multicte {

namespace {

// The envelopes differ only in their payload; the page never carries more
// than its items.
constexpr Contrato kContratos[] = {
    {"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU",
     ns::Sgt,
     MDFe,
     {{"CodigoMensagem", Tipo::Int32},
      {"DataRetorno", Tipo::Texto},
      {"Mensagem", Tipo::Texto},
      {"Objeto", Tipo::Contrato, ns::Sgt, "PaginacaoOfMDFeUBGeyIFJ"},
      {"Status", Tipo::Booleano}},
     {"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"}},
    {"RetornoOfMDFeUBGeyIFJ",
     ns::Sgt,
     MDFe,
     {{"CodigoMensagem", Tipo::Int32},
      {"DataRetorno", Tipo::Texto},
      {"Mensagem", Tipo::Texto},
      {"Objeto", Tipo::Contrato, ns::WsMDFe, "MDFe"},
      {"Status", Tipo::Booleano}},
     {"RetornoOfMDFeUBGeyIFJ2", "RetornoOfMDFeUBGeyIFJ"}},
    {"RetornoOfProtocoloMDFeManualUBGeyIFJ",
     ns::Sgt,
     MDFe,
     {{"CodigoMensagem", Tipo::Int32},
      {"DataRetorno", Tipo::Texto},
      {"Mensagem", Tipo::Texto},
      {"Objeto", Tipo::Contrato, ns::WsMDFe, "ProtocoloMDFeManual"},
      {"Status", Tipo::Booleano}},
     {"RetornoOfProtocoloMDFeManualUBGeyIFJ2", "RetornoOfProtocoloMDFeManualUBGeyIFJ"}},
    {"RetornoOfStatusMDFeCgwIm_SdB",
     ns::Sgt,
     MDFe,
     {{"CodigoMensagem", Tipo::Int32},
      {"DataRetorno", Tipo::Texto},
      {"Mensagem", Tipo::Texto},
      {"Objeto", Tipo::Enum, ns::Enumeradores, "StatusMDFe"},
      {"Status", Tipo::Booleano}},
     {"RetornoOfStatusMDFeCgwIm_SdB2", "RetornoOfStatusMDFeCgwIm_SdB"}},
    {"PaginacaoOfMDFeUBGeyIFJ",
     ns::Sgt,
     MDFe,
     {{"Itens", Tipo::ListaContratos, ns::WsMDFe, "MDFe"}, {"NumeroTotalDeRegistro", Tipo::Int32}},
     {"PaginacaoOfMDFeUBGeyIFJ2", "PaginacaoOfMDFeUBGeyIFJ"}},
    {"ProtocoloMDFeManual",
     ns::WsMDFe,
     MDFe,
     {{"protocoloMDFeManual", Tipo::Int32}},
     {"ProtocoloMDFeManual2", "ProtocoloMDFeManual"}},

    // The manifest as the service returns it.
    {"MDFe",
     ns::WsMDFe,
     MDFe,
     {{"Chave", Tipo::Texto},
      {"ChavesDeCTe", Tipo::ListaTexto},
      {"DataAutorizacao", Tipo::DataHora},
      {"DataEmissao", Tipo::Texto},
      {"Numero", Tipo::Int32},
      {"PDF", Tipo::Texto},
      {"Protocolo", Tipo::Int32},
      {"ProtocoloAutorizacao", Tipo::Texto},
      {"ProtocolosDeCTe", Tipo::ListaInt32},
      {"Serie", Tipo::Int32},
      {"StatusMDFe", Tipo::Enum, ns::Enumeradores, "StatusMDFe"},
      {"TransportadoraEmitente", Tipo::Contrato, ns::EmbPessoas, "Empresa"},
      {"UFDestino", Tipo::Texto},
      {"UFOrigem", Tipo::Texto},
      {"XML", Tipo::Texto},
      {"XMLAutorizacao", Tipo::Texto}},
     {"MDFe2", "MDFe"}},

    // The manifest request, its vehicle, drivers and vouchers.
    {"MDFeManual",
     ns::WsMDFe,
     MDFe,
     {{"ListaCIOT", Tipo::ListaContratos, ns::MDFeRaiz, "CIOT"},
      {"ListaValePedagio", Tipo::ListaContratos, ns::MDFeRaiz, "ValePedagio"},
      {"Motoristas", Tipo::ListaContratos, ns::EmbCarga, "Motorista"},
      {"ProtocolosDasCargas", Tipo::ListaInt32},
      {"Veiculo", Tipo::Contrato, ns::EmbFrota, "Veiculo"}},
     {"MDFeManual2", "MDFeManual"}},
    {"CIOT", ns::MDFeRaiz, MDFe, {{"CNPJCPFResponsavel", Tipo::Texto}, {"Numero", Tipo::Texto}}, {"CIOT2", "CIOT"}},

    // The waterway manifest.
    {"MDFeAquaviario",
     ns::WsMDFe,
     MDFe,
     {{"Destino", Tipo::Contrato, ns::Raiz, "Localidade"},
      {"MDFe", Tipo::Contrato, ns::WsMDFe, "MDFe"},
      {"Origem", Tipo::Contrato, ns::Raiz, "Localidade"},
      {"PortoDesembarque", Tipo::Contrato, ns::EmbCarga, "Porto"},
      {"PortoEmbarque", Tipo::Contrato, ns::EmbCarga, "Porto"},
      {"TerminaisDestino", Tipo::ListaContratos, ns::EmbCarga, "TerminalPorto"},
      {"TerminaisOrigem", Tipo::ListaContratos, ns::EmbCarga, "TerminalPorto"},
      {"TipoModalMDFe", Tipo::Enum, ns::EmbEnumeradores, "TipoModalMDFe"},
      {"TransportadoraEmitente", Tipo::Contrato, ns::Raiz, "Empresa"},
      {"UsarDadosCTe", Tipo::Booleano},
      {"UsarSeguroCTe", Tipo::Booleano},
      {"Viagem", Tipo::Contrato, ns::EmbCarga, "Viagem"}},
     {"MDFeAquaviario2", "MDFeAquaviario"}},
};

// The value names travel exactly as the service spells them, accents and
// capitals included.
constexpr Enumeracao kEnumeracoes[] = {
    {"TipoModalMDFe", ns::EmbEnumeradores, {"Todos", "Rodoviario", "Aquaviario"}},
};

// The shared rows the unit declares as they stand, with its class names
// (the XML type Empresa twice, with other members in each namespace).
struct CopiaPartilhada {
    // The XML name, compared exactly, capitals included. It is not a key by itself, since Empresa
    // appears twice in the list.
    const char* nome;
    // The other half of the key. A pair that matches no shared row makes the first call of
    // grupoMDFe() throw.
    const char* ns;
    // Replaces the shared row's class names in the copy, the numbered name first. The lists are
    // written in a constexpr array at namespace scope, so their elements live as long as the
    // program; a list taken from a local CopiaPartilhada would dangle once that object is gone.
    std::initializer_list<const char*> classes;
};

// Several members in kContratos name types whose rows come only from here: MDFeManual needs
// Veiculo and Motorista, MDFeAquaviario needs Porto, Localidade and Viagem. Taking a row out
// leaves such a member pointing at a type this group no longer describes. The two Empresa rows
// differ in namespace and also in class names, Empresa3 and Empresa against Empresa4 and Empresa2.
constexpr CopiaPartilhada kCopias[] = {
    {"Veiculo", ns::EmbFrota, {"Veiculo2", "Veiculo"}},
    {"Proprietario", ns::EmbFrota, {"Proprietario2", "Proprietario"}},
    {"ModeloVeicular", ns::EmbCarga, {"ModeloVeicular2", "ModeloVeicular"}},
    {"DivisaoCapacidadeModeloVeicular",
     ns::EmbCarga,
     {"DivisaoCapacidadeModeloVeicular2", "DivisaoCapacidadeModeloVeicular"}},
    {"Equipamento", ns::EmbFrota, {"Equipamento2", "Equipamento"}},
    {"Motorista", ns::EmbCarga, {"Motorista2", "Motorista"}},
    {"ValePedagio", ns::MDFeRaiz, {"ValePedagio2", "ValePedagio"}},
    {"Porto", ns::EmbCarga, {"Porto2", "Porto"}},
    {"Empresa", ns::Raiz, {"Empresa3", "Empresa"}},
    {"Empresa", ns::EmbPessoas, {"Empresa4", "Empresa2"}},
    {"Certificado", ns::EmbPessoas, {"Certificado2", "Certificado"}},
    {"Pessoa", ns::EmbPessoas, {"Pessoa2", "Pessoa"}},
    {"RetornoOfboolean", ns::Sgt, {"RetornoOfboolean2", "RetornoOfboolean"}},
    {"RetornoOfstring", ns::Sgt, {"RetornoOfstring2", "RetornoOfstring"}},
    {"Modelo", ns::EmbFrota, {"Modelo2", "Modelo"}},
    {"Marca", ns::EmbFrota, {"Marca2", "Marca"}},
    {"UnidadeDeMedida", ns::EmbCarga, {"UnidadeDeMedida2", "UnidadeDeMedida"}},
    {"SegmentoVeiculo", ns::EmbFrota, {"SegmentoVeiculo2", "SegmentoVeiculo"}},
    {"TecnologiaRastreador", ns::EmbFrota, {"TecnologiaRastreador2", "TecnologiaRastreador"}},
    {"TipoComunicacaoRastreador", ns::EmbFrota, {"TipoComunicacaoRastreador2", "TipoComunicacaoRastreador"}},
    {"CentroResultado", ns::EmbFinanceiro, {"CentroResultado2", "CentroResultado"}},
    {"Anexo", ns::EmbCarga, {"Anexo2", "Anexo"}},
    {"GrupoPessoa", ns::EmbPessoas, {"GrupoPessoa2", "GrupoPessoa"}},
    {"TipoOperacao", ns::EmbCarga, {"TipoOperacao2", "TipoOperacao"}},
    {"MotoristaContato", ns::EmbCarga, {"MotoristaContato2", "MotoristaContato"}},
    {"DadosBancarios", ns::EmbPessoas, {"DadosBancarios2", "DadosBancarios"}},
    {"Banco", ns::EmbPessoas, {"Banco2", "Banco"}},
    {"Viagem", ns::EmbCarga, {"Viagem2", "Viagem"}},
    {"Navio", ns::EmbCarga, {"Navio2", "Navio"}},
    {"Schedule", ns::EmbCarga, {"Schedule2", "Schedule"}},
    {"TerminalPorto", ns::EmbCarga, {"TerminalPorto2", "TerminalPorto"}},
    {"Localidade", ns::Raiz, {"Localidade2", "Localidade"}},
    {"Regiao", ns::EmbLocalidade, {"Regiao2", "Regiao"}},
    {"Pais", ns::EmbLocalidade, {"Pais2", "Pais"}},
    {"Endereco", ns::EmbLocalidade, {"Endereco2", "Endereco"}},
    {"EnderecoDadosComplementares", ns::EmbLocalidade, {"EnderecoDadosComplementares2", "EnderecoDadosComplementares"}},
    {"MesoRegiao", ns::WebService, {"MesoRegiao2", "MesoRegiao"}},
};

// The shared enumerations the unit declares with the same values.
struct EnumeracaoPartilhada {
    // Enumerations have no class names here, unlike the contracts above, because name and
    // namespace are all that the lookup needs.
    const char* nome;
    // Close names can live in different namespaces: TipoPropriedadeVeiculo is in EmbEnumeradores,
    // TipoProprietarioVeiculo in Enumeradores, and OrgaoEmissorRG in Enumerador, in the singular.
    const char* ns;
};

// TipoModalMDFe is left out because kEnumeracoes spells out its values; listing it here as well
// would put it in the group twice.
constexpr EnumeracaoPartilhada kEnumeracoesPartilhadas[] = {
    {"TipoInclusaoPedagioBaseCalculoICMS", ns::EmbEnumeradores},
    {"DirecaoViagemMultimodal", ns::EmbEnumeradores},
    {"TipoEmbarcacao", ns::EmbEnumeradores},
    {"ModoCompraValePedagioTarget", ns::EmbEnumeradores},
    {"TipoVeiculo", ns::EmbEnumeradores},
    {"TipoMotorista", ns::EmbEnumeradores},
    {"TipoCarroceria", ns::EmbEnumeradores},
    {"TipoRodado", ns::EmbEnumeradores},
    {"TipoPropriedadeVeiculo", ns::EmbEnumeradores},
    {"TipoProprietarioVeiculo", ns::Enumeradores},
    {"StatusMDFe", ns::Enumeradores},
    {"UnidadeMedida", ns::Enumeradores},
    {"TipoCompraValePedagio", ns::Enumeradores},
    {"TipoPessoa", ns::Enumeradores},
    {"TipoModeloVeicularCarga", ns::EmbEnumeradores},
    {"TipoDocumentoRetorno", ns::EmbEnumeradores},
    {"ModalPropostaMultimodal", ns::EmbEnumeradores},
    {"TipoPropostaMultimodal", ns::EmbEnumeradores},
    {"TipoCobrancaMultimodal", ns::EmbEnumeradores},
    {"TipoContaBanco", ns::EmbEnumeradores},
    {"TipoPagamentoCIOT", ns::EmbEnumeradores},
    {"Escolaridade", ns::EmbEnumeradores},
    {"TipoParentesco", ns::EmbEnumeradores},
    {"EstadoCivil", ns::EmbEnumeradores},
    {"TipoFavorecidoCIOT", ns::EmbEnumeradores},
    {"IndicadorIE", ns::EmbEnumeradores},
    {"TipoServicoMultimodal", ns::EmbEnumeradores},
    {"ParametroRateioFormula", ns::EmbEnumeradores},
    {"TipoEmissaoCTeDocumentos", ns::EmbEnumeradores},
    {"RegimeTributario", ns::EmbEnumeradores},
    {"OrgaoEmissorRG", ns::Enumerador},
};

// Compares the characters, because == on two const char* compares addresses, and equal literals
// from different source files need not share one. Neither argument may be null.
bool mesmo(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The shared row of that name and namespace (not an endpoint's own copy).
const Contrato& contratoPartilhado(const char* nome, const char* ns) {
    // Returns the first match in group order, as a reference into the group's own table, so the
    // caller must copy the row before changing it. This runs while grupoMDFe() is still building
    // its first static, so gruposPartilhados() must not call grupoMDFe(): entering a static's
    // initialisation again from within itself is undefined behaviour.
    for (const GrupoContratos* g : gruposPartilhados())
        for (const Contrato& c : g->contratos)
            if (!c.copiaPropria && mesmo(c.nome, nome) && mesmo(c.ns, ns)) return c;
    // A missing row is a mistake in the tables, not in a message, so it stops the build of the
    // group and names the pair. The static being initialised then stays unbuilt, and the next call
    // of grupoMDFe() tries again and throws again.
    throw Exception(QStringLiteral("Contrato %1 de %2 ausente das tabelas do Multi CTe.")
                        .arg(QString::fromUtf8(nome), QString::fromUtf8(ns)));
}

// Lists of contracts; those of strings and integers, and the byte stream,
// are the platform's.
constexpr Lista kListas[] = {
    {ns::MDFeRaiz, "ValePedagio"},
    {ns::EmbFrota, "Veiculo"},
    {ns::EmbFrota, "Equipamento"},
    {ns::MDFeRaiz, "CIOT"},
    {ns::WsMDFe, "MDFe"},
    {ns::EmbCarga, "Schedule"},
    {ns::EmbCarga, "Anexo"},
    {ns::EmbCarga, "TerminalPorto"},
    {ns::EmbCarga, "ModeloVeicular"},
    {ns::EmbCarga, "MotoristaContato"},
    {ns::EmbPessoas, "DadosBancarios"},
    {ns::EmbCarga, "Motorista"},
    {ns::EmbCarga, "DivisaoCapacidadeModeloVeicular"},
    {ns::EmbCarga, "TipoOperacao"},
};

} // namespace

// Assembles the endpoint's group on the first call and returns that same object afterwards. The
// language runs the initialisation of each local static once, even when several threads arrive
// together. The tables are built on demand, not at start-up, because they draw on shared tables
// defined elsewhere, whose initialisation order relative to this one is not fixed.
const GrupoContratos& grupoMDFe() {
    // Declared before the group that takes it, and static like it, so the rows outlive the call
    // whether the group copies them or only refers to them.
    static const std::vector<Contrato> contratos = [] {
        // The endpoint's 10 own rows come first and the 37 shared ones follow in kCopias order, 47
        // in all.
        std::vector<Contrato> todos(std::begin(kContratos), std::end(kContratos));
        for (const CopiaPartilhada& c : kCopias) {
            // A copy by value, so the changes below leave the shared row as the other endpoints
            // see it.
            Contrato copia = contratoPartilhado(c.nome, c.ns);
            // Assigned, not combined: the copy belongs to this endpoint alone, whatever endpoints
            // the shared row lists.
            copia.endpoints = MDFe;
            // For Empresa in EmbPessoas the copy ends up with Empresa4 and Empresa2, while its
            // members stay those of the shared row.
            copia.classes = c.classes;
            // Growing the vector may move its rows, so no pointer to one may be kept until the
            // list is complete.
            todos.push_back(copia);
        }
        return todos;
    }();
    // Built in the same way as the contracts: the one enumeration with its own values, then the 31
    // shared ones, 32 in all.
    static const std::vector<Enumeracao> enumeracoes = [] {
        std::vector<Enumeracao> todas(std::begin(kEnumeracoes), std::end(kEnumeracoes));
        for (const EnumeracaoPartilhada& e : kEnumeracoesPartilhadas) {
            // Name and namespace select the row here too, and the values come with it, so a value
            // added to the shared enumeration reaches this endpoint without a change here.
            Enumeracao copia = enumeracaoPartilhada(e.nome, e.ns);
            // The shared row's endpoint flags are cleared, not replaced by MDFe as they are for
            // the contracts.
            copia.endpoints = 0;
            todas.push_back(copia);
        }
        return todas;
    }();
    // Joins the two assembled tables with the list types, which need no assembly because kListas
    // is complete as written. As the last static declared, it is also the first destroyed, before
    // the tables it was given.
    static const GrupoContratos grupo{"MDF-e", Convencao::Proxy, contratos, enumeracoes, kListas, MDFe};
    // Callers may keep the address, since it is the same on every call and valid until the
    // program's statics are destroyed.
    return grupo;
}

} // namespace zelta::multicte
