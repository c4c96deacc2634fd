// The generations of the XML import window, as the engine reads them.
#include "incoming/xmlimport/GeracaoImportacaoXml.h"

namespace zelta {

// Builds the choice tables that tell the shared XML import engine how each generation of the
// window behaves. Nfe400 and Nfe310 write out every field, while Nfe200 copies the 3.10 table and
// changes part of it. Each table is a function-local static, built on the first call and handed
// out by const reference, so callers share one unchanging object and no call order is needed. A
// field added to the struct must be set in both full tables: an omitted initializer compiles and
// silently gives false, 0 or null. The designators must also keep the order of the struct's
// declaration.
const GeracaoImportacaoXml& GeracaoImportacaoXml::Nfe400() {
    static const GeracaoImportacaoXml g{
        .nome = "F_Nota_Entrada_DE_PARA_Produtos_V3_Novo",
        .legenda = "Importação de XML CTe 3.00 e NFe 4.00",
        .limpaLoteAoCriar = true,
        .limpaEmissaoAoCarregar = true,
        .adiantamentos = true,
        .estadosCTe = true,
        .ufEmpresaAoCarregar = true,
        .componenteNoTitulo = true,
        .alturaGradeCTe = 210,
        .colunasAoHabilitarImpostoAuto = true,
        .impostoAutoSegueData = true,
        .aliquotasPisCofins4Casas = true,
        .reducoesIcms = true,
        .colunasRemessaCaixaReducaoST = true,
        .paineisOrigem = true,
        .unidadesMaiusculas = true,
        .validaUnidadeDoMaterial = true,
        .regraCfopCTe = true,
        .aliquotasDaSituacaoPisCofins = true,
        .avisosEmCaixa = false,
        .custoComIpiST = true,
        .almoxarifadoPlanoNaRevalidacao = false,
        .codigoProdutoNaPesquisa = true,
        .impostoEntradaAutomatico = true,
        .cfopPorEstadoComIpiPadrao = false,
        .verificaParaNoMapeamento = false,
        .avisosAposNumero = true,
        .ipiCTeSemParametro = nullptr,
        .categoriaSemFlags = false,
        .linhaPorComponenteCTe = false,
        .parametroCTeAntesDasRegras = false,
        .semIcmsStRetido = false,
        .pedidoDoItemNasOrdens = false,
        .mapeamentoManualSimples = false,
        .regrasEmDialogos = false,
        .focoFicaAoIncluir = false,
        .gravacaoEmCaixas = false,
        .cfopQuatroDigitos = false,
        .quantidadeNaDevolucao = false,
        .criaConversaoAusente = false,
        .itemPeloFatorSemIpi = false,
        .finalizaNaTransacao = false,
        .completaPisCofinsPelaBase = true,
        .cobrancaDosParametros = false,
        .relacaoDocumentosNaNota = true,
        .situacaoIcmsNoItem = false,
        .verificaCamposAntesDaTransacao = false,
        .quantidadeVaziaNoComplemento = false,
        .codigosDaPrimeiraLinha = false,
        .itemComValoresDoDocumento = false,
        .rateioDoItemPelasOrdens = false,
        .tributacaoPeloPacote = false,
        .finalizaFamiliaAnterior = false,
        .codigosFornecedorSoNaCompra = false,
    };
    return g;
}

// Nfe200 starts from a copy of this table, so a value changed here changes the first generation
// too unless Nfe200 sets that field itself. For example, alturaGradeCTe = 135 reaches both
// windows, while avisosAposNumero = true is turned back to false there. The eight fields from
// verificaCamposAntesDaTransacao to the end are false here and in Nfe400; Nfe200 alone turns them
// on.
const GeracaoImportacaoXml& GeracaoImportacaoXml::Nfe310() {
    static const GeracaoImportacaoXml g{
        .nome = "F_Nota_Entrada_DE_PARA_Produtos_V2_Novo",
        .legenda = "Importação de XML CTe 2.00 e NFe 3.10",
        .limpaLoteAoCriar = false,
        .limpaEmissaoAoCarregar = false,
        .adiantamentos = false,
        .estadosCTe = false,
        .ufEmpresaAoCarregar = false,
        .componenteNoTitulo = false,
        .alturaGradeCTe = 135,
        .colunasAoHabilitarImpostoAuto = false,
        .impostoAutoSegueData = false,
        .aliquotasPisCofins4Casas = false,
        .reducoesIcms = false,
        .colunasRemessaCaixaReducaoST = false,
        .paineisOrigem = false,
        .unidadesMaiusculas = false,
        .validaUnidadeDoMaterial = false,
        .regraCfopCTe = false,
        .aliquotasDaSituacaoPisCofins = false,
        .avisosEmCaixa = true,
        .custoComIpiST = false,
        .almoxarifadoPlanoNaRevalidacao = true,
        .codigoProdutoNaPesquisa = false,
        .impostoEntradaAutomatico = true,
        .cfopPorEstadoComIpiPadrao = false,
        .verificaParaNoMapeamento = false,
        .avisosAposNumero = true,
        .ipiCTeSemParametro = nullptr,
        .categoriaSemFlags = true,
        .linhaPorComponenteCTe = true,
        .parametroCTeAntesDasRegras = true,
        .semIcmsStRetido = true,
        .pedidoDoItemNasOrdens = true,
        .mapeamentoManualSimples = true,
        .regrasEmDialogos = true,
        .focoFicaAoIncluir = true,
        .gravacaoEmCaixas = true,
        .cfopQuatroDigitos = true,
        .quantidadeNaDevolucao = true,
        .criaConversaoAusente = true,
        .itemPeloFatorSemIpi = true,
        .finalizaNaTransacao = true,
        .completaPisCofinsPelaBase = false,
        .cobrancaDosParametros = true,
        .relacaoDocumentosNaNota = false,
        .situacaoIcmsNoItem = true,
        .verificaCamposAntesDaTransacao = false,
        .quantidadeVaziaNoComplemento = false,
        .codigosDaPrimeiraLinha = false,
        .itemComValoresDoDocumento = false,
        .rateioDoItemPelasOrdens = false,
        .tributacaoPeloPacote = false,
        .finalizaFamiliaAnterior = false,
        .codigosFornecedorSoNaCompra = false,
    };
    return g;
}

const GeracaoImportacaoXml& GeracaoImportacaoXml::Nfe200() {
    // The lambda runs once, as the static's initializer, so the table can be edited as a plain
    // local and still end up const. Calling Nfe310() here builds that table first if nothing has
    // asked for it yet; it depends on no other table, so there is no cycle.
    static const GeracaoImportacaoXml g = [] {
        // The first generation: the 3.10 window's choices, without automatic
        // entry taxes, with the CFOP by the state line and plain boxes.
        GeracaoImportacaoXml p = Nfe310();
        // `p` is a copy, so none of these assignments touches the 3.10 table.
        p.nome = "F_Nota_Entrada_DE_PARA_Produtos";
        p.legenda = "Importação de XML";
        p.impostoEntradaAutomatico = false;
        p.cfopPorEstadoComIpiPadrao = true;
        p.verificaParaNoMapeamento = true;
        p.avisosAposNumero = false;
        // In the other two tables this is null, so code reading it must test the pointer before
        // using it as text.
        p.ipiCTeSemParametro = "053";
        // Its save: the checks before the transaction, no CFOP of four
        // characters, the document's values kept, the cost split per item,
        // the package's taxation and the earlier family's ending.
        p.cfopQuatroDigitos = false;
        // The copy brings in true. It is turned off because finalizaFamiliaAnterior, set below,
        // describes a different ending; only one of the two is on in this table.
        p.finalizaNaTransacao = false;
        p.verificaCamposAntesDaTransacao = true;
        p.quantidadeVaziaNoComplemento = true;
        p.codigosDaPrimeiraLinha = true;
        // itemPeloFatorSemIpi stays true from the copy, so both item rules hold for this
        // generation: the item's total leaves the IPI out, and the document's tax values are kept
        // rather than worked out again.
        p.itemComValoresDoDocumento = true;
        p.rateioDoItemPelasOrdens = true;
        p.tributacaoPeloPacote = true;
        p.finalizaFamiliaAnterior = true;
        p.codigosFornecedorSoNaCompra = true;
        return p;
    }();
    return g;
}

} // namespace zelta
