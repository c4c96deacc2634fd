#pragma once
// What sets one generation of the XML import window apart from the others.
// The windows share one engine (the NF-e 4.00 window's loading, grid and
// lookups); each generation hands it a table of these choices, and the
// engine asks the table instead of knowing which window it runs in.
#include <QString>

namespace zelta {

struct GeracaoImportacaoXml {
    // Form name and caption.
    const char* nome;
    const char* legenda;

    // --- Opening and loading ---------------------------------------------------
    // Creating the window clears the batch flag (ImportacaoEmLote).
    bool limpaLoteAoCriar;
    // The loading clears the emission date first and opens the list of ST forms.
    bool limpaEmissaoAoCarregar;
    // The loading offers the supplier's open advance titles and takes them off
    // the document's titles.
    bool adiantamentos;
    // A CT-e's states of start and end (UFIni, UFFim) are read.
    bool estadosCTe;
    // The company's state (UfDestinatario) is read at the loading.
    bool ufEmpresaAoCarregar;
    // A CT-e title without vOrig takes the first prestation component's value.
    bool componenteNoTitulo;
    // Item grid height for a CT-e (an NF-e's is 262).
    int alturaGradeCTe;
    // The automatic entry-tax switch ends by applying the tax columns' state,
    // and typing the entry date runs the switch again.
    bool colunasAoHabilitarImpostoAuto;
    bool impostoAutoSegueData;
    // The PIS and COFINS rates show four decimals (else two).
    bool aliquotasPisCofins4Casas;

    // --- Items and grid ----------------------------------------------------------
    // ICMS base reductions (pRedBC, pRedBCST) are read from the item's group.
    bool reducoesIcms;
    // The 4.00 columns: remittance note, boxes per piece, "% Redução" and the ICMS ST band.
    bool colunasRemessaCaixaReducaoST;
    // The source-document panels (orders grid, occurrence reports, cattle
    // orders, expense contract) over the items; otherwise the orders memo.
    bool paineisOrigem;
    // Units are compared in upper case (else as typed).
    bool unidadesMaiusculas;
    // A unit chosen or typed for the material must be one it converts into.
    bool validaUnidadeDoMaterial;
    // A CT-e has its CFOP rule by the states and the category's interstate
    // exceptions; otherwise every document takes the NF-e rule by the first
    // digit of its CFOP.
    bool regraCfopCTe;
    // The PIS/COFINS situation check fills the situation's rates and bases
    // (else it only checks that the situation exists).
    bool aliquotasDaSituacaoPisCofins;
    // Invalid entries in the grid are information boxes titled after what
    // they check, their texts after the document number and " - ", ending in
    // the silent abort, whoever drives the window; otherwise the 4.00 way
    // (errors, raised in batch mode).
    bool avisosEmCaixa;
    // A direct-application item's cost share includes its IPI and retained ST.
    bool custoComIpiST;
    // The warehouse views swap between the material change and the refresh of
    // all rows (the 3.10 window reads the plain warehouses on the refresh).
    bool almoxarifadoPlanoNaRevalidacao;
    // The material search without orders shows the import code too.
    bool codigoProdutoNaPesquisa;
    // The window knows the automatic entry-tax rules (else every item is
    // mapped by hand and the rules button never shows).
    bool impostoEntradaAutomatico;
    // The CFOP list is always the entry natures of the supplier's side of the
    // state line ('DE'/'FE'), never the rule by the document's first digit;
    // a CFOP accepted in the grid brings its nature's default IPI situation.
    bool cfopPorEstadoComIpiPadrao;
    // The checks of the PARA codes act during the category's mapping too: a
    // remembered code that no longer passes its check stops the mapping at
    // that item with the check's box (else the mapping takes it unchecked).
    bool verificaParaNoMapeamento;
    // The boxes' texts begin with the document number and " - ".
    bool avisosAposNumero;
    // The IPI situation "DE" of a CT-e row without a freight parameter (and
    // the one its mapping is sought by); null for none.
    const char* ipiCTeSemParametro;

    // --- Category, mapping, titles and costs -------------------------------------
    // The category exit reads none of the category's flags, panels or column
    // switches: an unknown category is a box, the automatic titles follow every
    // exit and the automatic mode stays as the opening left it.
    bool categoriaSemFlags;
    // A CT-e becomes one row per prestation component (Comp), each mapped on its
    // own; without any, the one "FRETE" row.
    bool linhaPorComponenteCTe;
    // A CT-e row with a freight parameter takes the parameter's situations and
    // rates before the automatic rules, in both modes.
    bool parametroCTeAntesDasRegras;
    // There is no retained ICMS-ST (format and values), and a CT-e's ICMS rule
    // gives no base reduction.
    bool semIcmsStRetido;
    // An NF-e item's order number (xPed) joins the order list.
    bool pedidoDoItemNasOrdens;
    // Manual mode: no IPI situation from the material's last entry, no default
    // PIS/COFINS rates of the mapped situation, and the IPI value is added
    // neither to the item's net value nor to its PIS base.
    bool mapeamentoManualSimples;
    // A missing or failing tax-rule lookup is told in dialogs, the window is
    // asked to close, and the mapping goes on with the row as it was.
    bool regrasEmDialogos;
    // Adding a title or a distribution line leaves the keyboard focus where
    // it was (the line's first column is still made the grid's current one).
    bool focoFicaAoIncluir;

    // --- Saving --------------------------------------------------------------------
    // The save's refusals are boxes and dialogs (their texts after nNF and
    // " - ") ending in the silent abort, raised only in an unattended import;
    // the source-document checks of the category (orders, contract, cattle
    // orders, reports, the title's supplier, the CT-e's referenced notes) do
    // not exist. Otherwise the 4.00 way (raised errors).
    bool gravacaoEmCaixas;
    // A mapped CFOP needs at least four characters.
    bool cfopQuatroDigitos;
    // A return note's items need their quantity too (else only plain entries).
    bool quantidadeNaDevolucao;
    // A unit of the document without a conversion row for the material gets
    // one with the row's factor (else the save is refused).
    bool criaConversaoAusente;
    // The item's quantity in units comes from retornaQtd, its total leaves the
    // IPI out and it never carries the IPI into the ICMS base.
    bool itemPeloFatorSemIpi;
    // The XML, the move of a CT-e picked from a folder and the average costs
    // are written inside the transaction; after it the list is refreshed and
    // the detail opened on the new invoice, with no closing check and no
    // recipient's confirmation. Failures read "Importação não realizada!".
    bool finalizaNaTransacao;
    // A PIS or COFINS value of an aggregated item left at zero is worked out from its base and rate.
    bool completaPisCofinsPelaBase;
    // Without the user's collection place, the titles take the company's
    // payables setting (CODIGO_EMPRESA_LOCAL_TIT_PAGAR) before the company itself.
    bool cobrancaDosParametros;
    // The referenced documents' relation kind is written on the invoice.
    bool relacaoDocumentosNaNota;
    // The item's ICMS situation is written twice: as the situation code and
    // as SITUACAO_TRIBUTARIA_ICMS (else that column stays empty).
    bool situacaoIcmsNoItem;

    // --- The first generation's save ----------------------------------------------
    // Every check that can refuse the save (the mapped fields, the titles, the
    // issuer) runs before the transaction; the mapped fields are checked one
    // field at a time over the whole item table (a product missing anywhere is
    // told before a CFOP missing in an earlier row), with no CFOP direction,
    // four-digit or remittance-note check.
    bool verificaCamposAntesDaTransacao;
    // An empty converted quantity is refused even on a complementary note,
    // where a zero one passes.
    bool quantidadeVaziaNoComplemento;
    // An aggregated item keeps its first row's codes, units and warehouse
    // (its freight and reduction stay the last row's).
    bool codigosDaPrimeiraLinha;
    // The item keeps the document's tax values: its stock quantity is the
    // converted quantity and its entry unit the material's; a credited IPI is
    // stored as the document's value only (VALOR_IPI 0, VALOR_IPI_NFE); no
    // value is worked out again from a rate; a CT-e's ICMS and PIS/COFINS
    // bases are its own row's; a base left at zero of a tax the item bears
    // takes its goods value.
    bool itemComValoresDoDocumento;
    // There is no distribution grid: each direct-application item's cost is
    // split from the listed orders right after its insert, and the clerk is
    // told to complete the distribution later.
    bool rateioDoItemPelasOrdens;
    // After the items the database package generates the invoice's taxation;
    // no transfer order's boxes are updated.
    bool tributacaoPeloPacote;
    // The earlier family's ending: the XML inside the transaction, the commit,
    // then the success boxes, the XML-data window's key cleared, the window
    // closed and the average costs through the earlier incoming-invoice
    // windows. Failures reach the caller unchanged (no "Importação não
    // realizada!"), and a title's inactive supplier is an error dialog.
    bool finalizaFamiliaAnterior;
    // A return note comes from a customer: its product codes are not kept as
    // a supplier's codes of the materials.
    bool codigosFornecedorSoNaCompra;

    static const GeracaoImportacaoXml& Nfe400();
    static const GeracaoImportacaoXml& Nfe310();
    static const GeracaoImportacaoXml& Nfe200();
};

} // namespace zelta
