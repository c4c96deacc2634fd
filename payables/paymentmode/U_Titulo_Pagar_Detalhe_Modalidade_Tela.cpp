// The payment-mode window's layout: the paying-bank strip, then one tab per
// paying bank built from one table (its sub-tabs by kind, its modality
// control, its favoured panel), every control named as the rules name it.
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/paymentmode/U_Titulo_Pagar_Modalidade_Listas.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

using namespace modalidade;

// A sub-tab's kind picks its lines: LinhasDe maps it to one static table, and a bank's own lines
// are matched to their sub-tab by the same value. Several banks share a kind, so whatever differs
// between them must come from DefBanco and not from the kind. A new kind needs a case in LinhasDe,
// or its sub-tab is built empty.
enum class TipoAba { Credito, Doc, Boleto, Tributo, Ipva, Contas, Pix, ChequeOp, DDA };

// `nome` becomes the sheet's object name and is read as Latin-1, so keep it plain ASCII. `legenda`
// is read as UTF-8, which is why accented captions belong there.
struct DefAba {
    const char* nome;
    const char* legenda;
    TipoAba tipo;
};

// What a bank's tabs show beyond what every bank's show.
enum Parte : unsigned {
    // The bits are OR-ed into DefBanco::partes. Mostra tests a line's `parte` with a plain AND, so
    // a line that asked for two bits would appear when the bank has either of them. The two CNPJ
    // bits are not read by Mostra: they hide nothing and just choose the item list in
    // Contribuintes and ContribuintesIpva.
    CamaraCompensacao = 1u << 0, // a credit's clearing house
    FgtsBoleto = 1u << 1,        // a slip's FGTS box
    FgtsContas = 1u << 2,        // the FGTS box of a bill with barcode
    ReferenciaTributo = 1u << 3, // a tax's reference number line
    CnpjPrimeiro = 1u << 4,      // CNPJ first among a tax's contributor kinds
    // This bit also counts for the vehicle tax, because ContribuintesIpva tests it together with
    // CnpjPrimeiroIpva. Bradesco's CNAB 240 tab sets it and gets the same order on both taxes;
    // Itaú sets the narrower bit and changes its Ipva tab alone.
    CnpjPrimeiroIpva = 1u << 5,  // the same, on the vehicle tax only
    LegendaCodigo = 1u << 6,     // a slip's caption naming the entry chosen (code or typed line)
    HonorarioTributo = 1u << 7,  // a tax's fee, payment code and reference panels
};

// The barcode line: the code, its caption (which follows the entry
// chosen), the entry's choice of code or typed line, and on the screens
// that read codes the reader's light and its state.
const ui::FieldRow codBarBoleto[] = {
    {.name = "edtCodBar", .kind = ui::ControlKind::LineEdit, .maxLength = 47},
    {.name = "lblCodBar", .caption = "Código de Barra", .kind = ui::ControlKind::Label},
    {.name = "rgTipoLayout", .kind = ui::ControlKind::Choice},
};
// The positions are fixed: codigoBarras takes row 0 as the code's control, row 1 as the label
// before it and row 2 as the choice group, which it casts without a check. The choice's two items
// are written there too, not taken from a Dominio.
const ui::FieldRow codBarContas[] = {
    {.name = "edtCodBarContas", .kind = ui::ControlKind::LineEdit, .maxLength = 47},
    {.name = "lblCodBarContas", .caption = "Código de Barra", .kind = ui::ControlKind::Label},
    {.name = "rgTipoLayoutCtaTriComCodigoBarra", .kind = ui::ControlKind::Choice},
};
// It copies the first two rows of codBarContas and changes just the choice's key, so it must stay
// below that array and follows any reordering of it. Sicoob's entry is the one that selects it.
const ui::FieldRow codBarTributos[] = {
    codBarContas[0],
    codBarContas[1],
    {.name = "rgTipoLayoutTributos", .kind = ui::ControlKind::Choice},
};
const ui::FieldRow luzBoleto[] = {
    {.name = "ledLeitor", .kind = ui::ControlKind::Light},
    {.name = "lblLeitor", .caption = "Leitor CodBar", .kind = ui::ControlKind::Label, .fill = true},
};
// Bradesco's older screen says from the start that the reader is off.
const ui::FieldRow luzBoletoPagfor[] = {
    luzBoleto[0],
    {.name = "lblLeitor", .caption = "Leitor CodBar desativado", .kind = ui::ControlKind::Label, .fill = true},
};
// Slips show their light unless told otherwise, but bills start with no light. A bank gets this
// one by naming it in `luzDasContas`, as Santander, Bradesco CNAB 240 and Sicoob do.
const ui::FieldRow luzContas[] = {
    {.name = "ledLeitorContas", .kind = ui::ControlKind::Light},
    {.name = "lblLeitorContas", .caption = "Leitor CodBar", .kind = ui::ControlKind::Label, .fill = true},
};
// Which barcode line and light a bank's slips and bills show (no light: the
// screen reads no code).
struct LeituraBanco {
    // The extent of 3 is part of the type, so an array with another number of rows does not
    // compile. That protects the fixed indexes used in codigoBarras. The spans only point at the
    // arrays, which must therefore be static.
    std::span<const ui::FieldRow, 3> linhaDasContas = codBarContas;
    // An entry that writes `{}` for its reading rules keeps this default and so still has the
    // slip's light. An empty span here would drop the light's line altogether.
    std::span<const ui::FieldRow> luzDoBoleto = luzBoleto;
    std::span<const ui::FieldRow> luzDasContas = {};
};

// Where a line goes: on a sub-tab with the bank's other lines, at the end
// of the lists a listed modality chooses from, or in the tab's header under
// the favoured party (there only as a whole line: a strip or a panel, no
// captioned row, since the header is no form).
enum class LugarFaixa { Aba, Lista, Cabecalho };
// The record a line shows: the payment mode's, or the title's own.
enum class OrigemFaixa { Modalidade, Titulo };

// The value lists a bank's sub-tabs choose from (null: the choice is not shown).
struct ListasBanco {
    // These pointers serve twice: Mostra reads a null as "leave the line out", and linhaAba takes
    // the same pointer for the choice's items. The lists are not owned here. The bank table keeps
    // their addresses for the whole run, so a list must have static lifetime; the address of a
    // temporary or local Dominio would dangle.
    const Dominio* finalidadeCredito = nullptr; // a credit's service / payment kind
    const Dominio* finalidadeBoleto = nullptr;  // a slip's
    const Dominio* finalidadeTributo = nullptr; // a tax's
    const Dominio* tipoConta = nullptr;         // a credit's account kind
    const Dominio* finalidadePix = nullptr;     // a PIX transfer's payment kind
    // Null removes the instalment choice but not the sub-tab. Santander has an Ipva tab and names
    // no list here, so its tab shows the contributor and vehicle rows alone.
    const Dominio* parcelaIpva = nullptr;       // the vehicle tax's instalment
    // Naming this list is not enough by itself: the line that uses it also asks for
    // Quando::PorLista, so the bank's modality must be a listed one as well.
    const Dominio* indicativoForma = nullptr;   // a listed credit's payment-form indicator
    // A listed credit's service complement and TED purpose lists.
    bool complementoTed = true;
    // The instalment in a panel of its own, as wide as its choices (null: on
    // the form's line).
    const char* painelParcelaIpva = nullptr;
};

// Declared ahead because the two types need each other: LinhaAba::itensDe takes a DefBanco, while
// DefBanco holds LinhaAba values inside `faixas`.
struct DefBanco;

// When a sub-tab's line is shown, beyond the part and the list it asks for:
// always, or by the way the bank's modality is chosen.
enum class Quando {
    // Mostra settles these from ModalidadePorLista, which is asked with the bank's number alone.
    // Two tabs of one bank, such as the two with 237, therefore get the same answer whatever their
    // layout.
    Sempre,
    PorLista,       // the modality is chosen from the bank's list
    SemLista,       // the modality is the bank's own control's
    ComplementoTed, // chosen from the list, with the complement and TED lists
};

// How a sub-tab's line is placed on its form.
enum class Forma {
    // Each row's control on a line of its own after its label (with none, the
    // whole line); with `painel`, on a form of a panel so named.
    Campos,
    // The rows side by side on one line, after `legenda` (null: the whole line).
    Faixa,
    // The rows side by side on the panel `painel`, as wide as they are (or on
    // the panel the bank's lists name in `painelDe`; with none there, each
    // control on the whole line).
    Painel,
    // On the panel `painel`: the caption `rotulo` saying `legenda`, then the
    // one row's control, or the rows' strip, in the free width.
    Legenda,
    // The rows grouped in strips, each begun by a row with a label, one
    // strip a line of a form on the panel `painel`.
    Linhas,
    CodigoBoleto, // the slip's barcode line and the bank's reader light
    CodigoContas, // the bill's barcode line and light, as the bank reads them
    Limpa,        // the bank's clear button for `painel` ("boleto:"...), when it has one
    Grade,        // the slip's fields, as the barcode type splits them (named by `painel`)
    // A placeholder that makes no control. The loop at the end of MontaAbaBanco replaces it with
    // the matching `faixas` of the bank. A bank's line for a kind whose table has no placeholder
    // with the same `lugar` is not placed: the slip's table has none, the credit's has one for Aba
    // and one for Lista.
    DoBanco,      // here go the bank's own lines of the sub-tab whose `lugar` is this line's
};

// One line of a sub-tab kind, or of a bank's own: its rows, how they are
// placed, where, and when. The rows' and panels' names are keys of the names
// table, or with `inteiro` written whole. A choice's items are `itens`, or
// the bank's list `lista`, or those `itensDe` gives for the bank.
struct LinhaAba {
    // The tables fill this type with designated initialisers, which C++ requires in declaration
    // order. Moving a field here therefore breaks tables that name it, and a new field goes where
    // its users can keep that order. Fields left out take the defaults below, so a plain line
    // needs little more than its form and rows.
    Forma forma;
    std::span<const ui::FieldRow> linhas = {};
    const char* legenda = nullptr; // UTF-8
    const char* painel = nullptr;
    const char* rotulo = nullptr;
    // Zero asks for no part. The test comes before the list and the `quando` tests, and a line
    // must pass the three of them to be shown.
    unsigned parte = 0;                           // shown only with this part
    // A pointer to a member of ListasBanco, not to a list, so one shared line resolves to a
    // different list for each bank. For example `&ListasBanco::tipoConta` gives Santander its own
    // account kinds and leaves the line out for Itaú, whose member is null.
    const Dominio* ListasBanco::*lista = nullptr; // shown only with this list: the choice's items
    Quando quando = Quando::Sempre;
    const Dominio* itens = nullptr;                       // the choice's items
    // A function is used where the items depend on the bank's number or its parts instead of a
    // list the bank names. It is called while the tab is being built, and linhaAba keeps the
    // address of the result, so it must return a reference to a list that lives on.
    const Dominio& (*itensDe)(const DefBanco&) = nullptr; // the choice's items, by the bank
    bool folga = true;                                    // a strip's free width after its last control
    bool inteiro = false;
    LugarFaixa lugar = LugarFaixa::Aba;
    // When this is set and the bank's member is null, the Painel line is laid out as Campos
    // instead. The name it gives is used as written, even on a line whose other names are keys.
    const char* ListasBanco::*painelDe = nullptr; // a Painel's panel, named whole by the bank's lists
    OrigemFaixa origem = OrigemFaixa::Modalidade;
    // A lookup's list, and the list's column it shows (its key: the row's field).
    db::DataSource TF_Titulo_Pagar_Detalhe_Modalidade::*listaDe = nullptr;
    // Needed together with `listaDe`. The lookup shows this column to the user and stores the
    // list's key, whose column must have the same name as the record's field because linhaAba uses
    // the row's `field` for both.
    const char* textoLista = nullptr;
};

// A bank's own line, on its sub-tab of this kind (`aba` is not read for the
// header) at the line's `lugar`.
struct FaixaBanco {
    // Header lines leave this at its default, and the value then means nothing. On a sub-tab the
    // bank's line passes through Mostra like the shared ones. A header line does not, so `parte`,
    // `lista` and `quando` have no effect on it.
    TipoAba aba = TipoAba::Credito;
    LinhaAba linha;
};

// Bradesco's older layout: the document kind, and the time the balance is checked.
const ui::FieldRow documentoPagfor[] = {
    {.name = "ZozazoRadioGroup1",
     .field = "TIPO_DOCUMENTO",
     .caption = "Tipo de Documento",
     .kind = ui::ControlKind::Choice},
};
// `labelName` makes the caption a named, registered label instead of one the form creates unnamed,
// so it can be found by name like the control beside it.
const ui::FieldRow horaPagfor[] = {
    {.name = "ZozazoDBDateTimeEdit1",
     .field = "HORA_CONSULTA_SALDO",
     .label = "Hora Consulta Saldo",
     .width = 90,
     .labelName = "Label3"},
};
// HSBC's document kind, and its INSS payment code.
const ui::FieldRow documentoHsbc[] = {
    {.name = "ZozazoRadioGroup5",
     .field = "TIPO_DOCUMENTO",
     .caption = "Tipo de Documento",
     .kind = ui::ControlKind::Choice},
};
// These rows share one strip on pnlCodigoPagamentoHSBC, so the label, code, search button and
// description can be hidden together through the panel. The description is the row that takes the
// free width.
const ui::FieldRow inssHsbc[] = {
    {.name = "Label_INSS_HSBC", .caption = "Código Pagamento INSS", .kind = ui::ControlKind::Label},
    {.name = "DBEdit11", .field = "CODIGO_PARAMETRO_PAG_INSS", .width = 80},
    {.name = "SpeedButton9", .kind = ui::ControlKind::Button},
    {.name = "DBText_INSS_HSBC", .field = "DESCRICAO_PARAMETRO_PAG_INSS", .kind = ui::ControlKind::Text, .fill = true},
};
// Citibank's branch.
const ui::FieldRow filialCitibank[] = {
    {.name = "dbeFilialCitiBank", .field = "CODIGO_FILIAL", .width = 60},
    {.name = "psqFilialCitiBank", .kind = ui::ControlKind::Button, .hint = "Pesquisa Filial"},
    {.name = "lblFilialCitiBank", .kind = ui::ControlKind::Label, .fill = true},
};
// Unibanco's GPS document kind and payment code searches.
const ui::FieldRow tipoDocumentoGps[] = {
    {.name = "dbeTipoDocUnb", .field = "TIPO_DOCUMENTO", .width = 60},
    {.name = "psqTipoDocUnb", .kind = ui::ControlKind::Button, .hint = "Pesquisa Tipo Documento GPS"},
};
// The row has no label, so the button takes a whole line of the form. It binds no field; the code
// itself is edited in another control.
const ui::FieldRow codigoGps[] = {
    {.name = "psqCodPagGPSUnb", .kind = ui::ControlKind::Button, .hint = "Pesquisa Código Pagamento GPS"},
};
// Santander's payment note, as the title window keeps it.
const ui::FieldRow observacaoSantander[] = {
    {.name = "", .caption = "Observação", .kind = ui::ControlKind::Label},
    {.name = "dbmObservacaoSantander",
     .field = "OBSERVACAO_PAGFOR",
     .kind = ui::ControlKind::Memo,
     .readOnly = ui::ReadOnlyRule::Always,
     .maxHeight = 44,
     .fill = true},
};
// Itaú's payer and drawer: each one's name, kind of person and document.
const ui::FieldRow pagadorSacadorItau[] = {
    {.name = "dbeRazaoPagadorItau", .field = "RAZAO_SOCIAL_PAGADOR", .label = "Pagador", .fill = true},
    {.name = "rgTipoPessoaPagadorItau", .field = "TIPO_PESSOA_PAGADOR", .kind = ui::ControlKind::Choice},
    {.name = "dbeCnpjCpfPagadorItau", .field = "CNPJ_CPF_PAGADOR", .width = 160},
    {.name = "dbeRazaoSacadorItau", .field = "RAZAO_SOCIAL_SACADOR", .label = "Sacador", .fill = true},
    {.name = "rgTipoPessoaSacadorItau", .field = "TIPO_PESSOA_SACADOR", .kind = ui::ControlKind::Choice},
    {.name = "dbeCnpjCpfSacadorItau", .field = "CNPJ_CPF_SACADOR", .width = 160},
};
// Banrisul's PIX key kind and key, enabled together for a PIX transfer.
const ui::FieldRow pixBanrisul[] = {
    {.name = "rgTipoChavePixBanrisul", .field = "TIPO_CHAVE", .caption = "Tipo PIX", .kind = ui::ControlKind::Choice},
    {.name = "dbmChavePixBanrisul",
     .field = "CHAVE_PIX",
     .label = "Chave PIX",
     .kind = ui::ControlKind::Memo,
     .maxHeight = 48},
};
// Safra's document kind.
const ui::FieldRow documentoSafra[] = {
    {.name = "rgTipoDocumentoSafra",
     .field = "TIPO_DOCUMENTO",
     .caption = "Tipo Documento",
     .kind = ui::ControlKind::Choice},
};

// One paying bank's tab. `leiaute`: -1 any, 0 Bradesco's older layout, 1 CNAB 240.
struct DefBanco {
    // A bank may have more than one entry, told apart by `leiaute`. Entries are filled by position
    // up to `faixas`, so one that needs a later member writes `{}` for those before it, as
    // Citibank does for its lists and its reading rules.
    int banco;
    // AbaBanco takes the first entry whose number matches and whose value here is negative or
    // equal to the requested layout. The value 1 is also passed on as a flag when the bank's own
    // modality list is asked for, so the two entries of bank 237 may offer different modalities.
    int leiaute;
    const char* aba;
    const char* legenda;
    // This is passed to NomeControle with each key to get the control's name. Two tabs must not
    // share a suffix, or their controls would be registered under the same names; hence "Pagfor"
    // and "Bradesco" for the two tabs of bank 237.
    const char* sufixo;
    // The name of the inner page control. MontaAbaBanco creates it under this name and
    // PaginasBanco finds it by the same string, so the table is the single place to change it.
    const char* paginas;
    const char* combo;
    const char* painelFavorecido;
    // This panel is built inside `painelFavorecido`, so hiding the outer one hides the kind and
    // document too, while this one can be hidden by itself and leave the name visible.
    const char* painelDados;
    // The order here is the order of the sub-tabs on screen.
    std::vector<DefAba> subAbas;
    unsigned partes = 0;
    ListasBanco listas{};
    LeituraBanco leitura{};
    // The bank's own lines that share a kind and a place appear in this order. For HSBC's credit
    // that puts the document kind above the INSS code panel.
    std::vector<FaixaBanco> faixas{};
};

const char* const kCredito = "Crédito em Conta Corrente";
const char* const kBoletos = "Liquidação de Títulos em Carteira de Cobrança";
const char* const kTributo = "Tributo";
const char* const kIpva = "Ipva";
const char* const kContas = "Contas e Tributos com Código de Barras";

// The table is built on the first call and does not change afterwards, so references and indexes
// into it stay valid. Its order is the order of the bank tabs, and MontaTela passes plain indexes
// from it to MontaAbaBanco.
const std::vector<DefBanco>& Bancos() {
    // Many entries store the address of a reference returned by a list function. That works
    // because those lists outlive the call; a function that returned a Dominio by value could not
    // be used this way.
    static const std::vector<DefBanco> b = {
        {237,
         0,
         "TabBradesco",
         "Bradesco",
         "Pagfor",
         "PageControl2",
         "DBComboBox1",
         "pnlFavorecidoPagfor",
         "pnlDadosFavorecidoPagfor",
         {{"TabSheet_cc", kCredito, TipoAba::Credito},
          {"TabSheet_doc", "DOC - Documento de Ordem de Crédito", TipoAba::Doc},
          {"TabSheet_terceiro", "Título de Terceiro", TipoAba::Boleto},
          {"TabSheet_ChequeOp", "Cheque OP", TipoAba::ChequeOp},
          {"TabDDA", "Rastreamento de Títulos (DDA)", TipoAba::DDA}},
         LegendaCodigo,
         {.tipoConta = &TiposContaCorrente()},
         {.luzDoBoleto = luzBoletoPagfor},
         {{TipoAba::Credito,
           {.forma = Forma::Campos, .linhas = documentoPagfor, .itens = &TiposDocumentoPagfor(), .inteiro = true}},
          {TipoAba::Credito, {.forma = Forma::Campos, .linhas = horaPagfor, .inteiro = true}}}},
        {399,
         -1,
         "TabHSBC",
         "HSBC",
         "HSBC",
         "PageControl3",
         "DBComboBox2",
         "pnlFavorecidoHSBC",
         "pnlDadosFavorecidoHSBC",
         {{"TabSheet1", kCredito, TipoAba::Credito},
          {"TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", TipoAba::Boleto}},
         CamaraCompensacao,
         {.finalidadeCredito = &Finalidades(Finalidade::CreditoHSBC), .tipoConta = &TiposContaCorrente()},
         {},
         {{TipoAba::Credito,
           {.forma = Forma::Campos, .linhas = documentoHsbc, .itens = &TiposDocumentoPagfor(), .inteiro = true}},
          {TipoAba::Credito,
           {.forma = Forma::Painel, .linhas = inssHsbc, .painel = "pnlCodigoPagamentoHSBC", .inteiro = true}}}},
        {1,
         -1,
         "TabBrasil",
         "Banco do Brasil",
         "BB",
         "pgFormaLancBB",
         "dbFormaLancamento",
         "pnlFavorecidoBB",
         "pnlDadosFavorecidoBB",
         {{"TabCreditoCCBB", kCredito, TipoAba::Credito},
          {"TabDupBancariaBB", kBoletos, TipoAba::Boleto},
          {"TabTributoBB", kTributo, TipoAba::Tributo}},
         CamaraCompensacao | FgtsBoleto | ReferenciaTributo | CnpjPrimeiro,
         {.finalidadeCredito = &Finalidades(Finalidade::CreditoBB),
          .finalidadeBoleto = &Finalidades(Finalidade::BoletoTributoBB),
          .finalidadeTributo = &Finalidades(Finalidade::BoletoTributoBB)}},
        {356,
         -1,
         "TabReal",
         "Banco Real",
         "Real",
         "pgFormaLancReal",
         "dbFormaLancamentoReal",
         "pnlFavorecidoReal",
         "pnlDadosFavorecidoReal",
         {{"TabCreditoCCReal", kCredito, TipoAba::Credito},
          {"TabDupBancariaReal", kBoletos, TipoAba::Boleto},
          {"TabTributoReal", kTributo, TipoAba::Tributo},
          {"TabIpvaReal", kIpva, TipoAba::Ipva}},
         CamaraCompensacao | FgtsBoleto | ReferenciaTributo | CnpjPrimeiro,
         {.finalidadeCredito = &Finalidades(Finalidade::CreditoReal),
          .finalidadeBoleto = &Finalidades(Finalidade::BoletoTributoBB),
          .finalidadeTributo = &Finalidades(Finalidade::BoletoTributoBB),
          .parcelaIpva = &ParcelasIpva(false),
          .painelParcelaIpva = "pnlParcelaIpvaReal"}},
        {409,
         -1,
         "TabUnibanco",
         "Unibanco",
         "Unb",
         "pgFormaLancUnb",
         "dbFormaLancamentoUnb",
         "pnlFavorecidoUnb",
         "pnlDadosFavorecidoUnb",
         {{"TabCreditoCCUnb", kCredito, TipoAba::Credito},
          {"TabDupBancariaUnb", kBoletos, TipoAba::Boleto},
          {"TabTributoUnb", kTributo, TipoAba::Tributo}},
         CamaraCompensacao | ReferenciaTributo,
         {.finalidadeCredito = &Finalidades(Finalidade::CreditoUnibanco),
          .finalidadeTributo = &Finalidades(Finalidade::BoletoTributoBB)},
         {},
         {{TipoAba::Tributo,
           {.forma = Forma::Legenda,
            .linhas = tipoDocumentoGps,
            .legenda = "Tipo Documento",
            .painel = "pnlTipoDocumentoTribUnb",
            .rotulo = "lblTipoDocumentoTribUnb",
            .inteiro = true}},
          {TipoAba::Tributo, {.forma = Forma::Campos, .linhas = codigoGps, .inteiro = true}}}},
        {745,
         -1,
         "TabCitibank",
         "CitiBank",
         "Ctb",
         "pgFormaLancCtb",
         "dbFormaLancamentoCtb",
         "pnlFavorecidoCtb",
         "pnlDadosFavorecidoCtb",
         {{"TabCreditoCCCtb", kCredito, TipoAba::Credito}, {"TabDupBancariaCtb", kBoletos, TipoAba::Boleto}},
         0,
         {},
         {},
         {{TipoAba::Credito,
           {.forma = Forma::Legenda,
            .linhas = filialCitibank,
            .legenda = "Código Filial",
            .painel = "pnlFilialCCCtb",
            .rotulo = "lblFilialCCCtb",
            .inteiro = true}}}},
        {341,
         -1,
         "TabItau",
         "Itaú",
         "Itau",
         "pgFormaLancItau",
         "dbFormaLancamentoItau",
         "pnlFavorecidoItau",
         "pnlDadosFavorecidoItau",
         {{"TabCreditoCCItau", kCredito, TipoAba::Credito},
          {"TabDupBancariaItau", kBoletos, TipoAba::Boleto},
          {"TabTributoItau", kTributo, TipoAba::Tributo},
          {"TabIpvaItau", kIpva, TipoAba::Ipva},
          {"tbPIX", "Pix", TipoAba::Pix}},
         CnpjPrimeiroIpva | HonorarioTributo,
         {.finalidadeCredito = &Finalidades(Finalidade::CreditoItau),
          .finalidadeBoleto = &Finalidades(Finalidade::BoletoItau),
          .finalidadeTributo = &Finalidades(Finalidade::TributoItau),
          .finalidadePix = &Finalidades(Finalidade::CreditoItau),
          .parcelaIpva = &ParcelasIpva(true)},
         {},
         {{.linha = {.forma = Forma::Linhas,
                     .linhas = pagadorSacadorItau,
                     .painel = "pnlPagadorItau",
                     .itens = &TiposPessoa(),
                     .inteiro = true,
                     .lugar = LugarFaixa::Cabecalho}}}},
        {33,
         -1,
         "TabSantander",
         "Santander",
         "Santander",
         "pgFormaLancSantander",
         "dbFormaLancamentoSantander",
         "pnlFavorecidoSantander",
         "pnlDadosFavorecidoSantander",
         {{"TabCreditoCCSantander", kCredito, TipoAba::Credito},
          {"TabDupBancariaSantander", kBoletos, TipoAba::Boleto},
          {"TabTributoSantander", kTributo, TipoAba::Tributo},
          {"TabIpvaSantander", kIpva, TipoAba::Ipva},
          {"TabContasTributosComCodigoBarrasSantander", kContas, TipoAba::Contas}},
         CamaraCompensacao | ReferenciaTributo | CnpjPrimeiroIpva,
         {.finalidadeCredito = &Finalidades(Finalidade::CreditoSantander),
          .finalidadeBoleto = &Finalidades(Finalidade::CreditoSantander),
          .finalidadeTributo = &Finalidades(Finalidade::BoletoTributoBB),
          .tipoConta = &TiposContaSantander()},
         {.luzDasContas = luzContas},
         {{.linha = {.forma = Forma::Painel,
                     .linhas = observacaoSantander,
                     .painel = "pnlObservacao",
                     .inteiro = true,
                     .lugar = LugarFaixa::Cabecalho,
                     .origem = OrigemFaixa::Titulo}}}},
        {237,
         1,
         "TabBradescoCNAB240",
         "Bradesco",
         "Bradesco",
         "pgFormaLancBradesco",
         "DBCBFormaLancamentoBradesco",
         "pnlFavorecidoBradesco",
         "pnlDadosFavorecidoBradesco",
         {{"TabCreditoCCBradesco", kCredito, TipoAba::Credito},
          {"TabDupBancariaBradesco", kBoletos, TipoAba::Boleto},
          {"TabTributoBradesco", kTributo, TipoAba::Tributo},
          {"TabIpvaBradeco", kIpva, TipoAba::Ipva},
          {"TabContasTributosComCodigoBarras", kContas, TipoAba::Contas},
          {"TabPix", "Pix", TipoAba::Pix}},
         CnpjPrimeiro | HonorarioTributo,
         {.finalidadeCredito = &Finalidades(Finalidade::CreditoBradesco),
          .finalidadeBoleto = &Finalidades(Finalidade::BoletoItau),
          .finalidadeTributo = &Finalidades(Finalidade::TributoItau),
          .finalidadePix = &Finalidades(Finalidade::CreditoBradesco),
          .parcelaIpva = &ParcelasIpva(true)},
         {.luzDasContas = luzContas}},
        {756,
         -1,
         "TbSSicoob",
         "SICOOB",
         "Sicoob",
         "PgCSicoob",
         "DBLkC_ModalidadeSicoob",
         "pnlFavorecidoSicoob",
         "PnlFavorecidoCPF_CNPJSicoob",
         {{"TbSCreditoCCSicoob", kCredito, TipoAba::Credito},
          {"TbSDupBancariaSicoob", kBoletos, TipoAba::Boleto},
          {"TbSContasTributosComCodigoBarrasSicoob", kContas, TipoAba::Contas},
          {"TbSTributoSicoob", kTributo, TipoAba::Tributo}},
         CamaraCompensacao | FgtsContas,
         {.indicativoForma = &IndicativosFormaPagamento(false)},
         {.linhaDasContas = codBarTributos, .luzDasContas = luzContas}},
        {637,
         -1,
         "tabSofisa",
         "Sofisa",
         "Sofisa",
         "pgcSofisaTipoDocumentos",
         "cmbSofisaModalidade",
         "pnlSofisaFavorecido",
         "pnlSofisaDadosFavorecido",
         {{"tabSofisaContaCorrente", kCredito, TipoAba::Credito},
          {"tabSofisaTT", kBoletos, TipoAba::Boleto},
          {"tabSofisaContasTributosComCodigoBarras", kContas, TipoAba::Contas},
          {"tabSofisaTributo", kTributo, TipoAba::Tributo},
          {"tabSofisaPIX", "PIX", TipoAba::Pix}},
         CamaraCompensacao | FgtsContas,
         {.finalidadePix = &Finalidades(Finalidade::CreditoBradesco),
          .indicativoForma = &IndicativosFormaPagamento(false)}},
        {41,
         -1,
         "tabBanrisul",
         "Banrisul",
         "Banrisul",
         "pgcBanrisulTipoDocumentos",
         "cmbBanrisulModalidade",
         "PnlBanrisulFavorecido",
         "PnlBanrisulDadosFavorecido",
         {{"tabBanrisulContaCorrente", kCredito, TipoAba::Credito},
          {"tabBanrisulTT", kBoletos, TipoAba::Boleto},
          {"tabBanrisulContasTributosComCodigoBarras", kContas, TipoAba::Contas},
          {"tabBanrisulTributo", kTributo, TipoAba::Tributo}},
         CamaraCompensacao | FgtsContas,
         {.tipoConta = &TiposContaPix()},
         {},
         {{TipoAba::Credito,
           {.forma = Forma::Campos,
            .linhas = pixBanrisul,
            .painel = "pnlBanrisulPix",
            .itens = &TiposChavePix(true),
            .inteiro = true,
            .lugar = LugarFaixa::Lista}}}},
        {422,
         -1,
         "tabSafra",
         "Safra",
         "Safra",
         "pgcSafraTipoDocumentos",
         "cmbSafraModalidade",
         "PnlSafraFavorecido",
         "PnlSafraDadosFavorecido",
         {{"tabSafraContaCorrente", kCredito, TipoAba::Credito}, {"tabSafraTitulo", kBoletos, TipoAba::Boleto}},
         CamaraCompensacao,
         {.indicativoForma = &IndicativosFormaPagamento(true), .complementoTed = false},
         {},
         {{TipoAba::Credito,
           {.forma = Forma::Campos,
            .linhas = documentoSafra,
            .itens = &TiposDocumentoSafra(),
            .inteiro = true,
            .lugar = LugarFaixa::Lista}}}},
    };
    return b;
}

// The clearing houses depend on the bank's number and not on a list named in ListasBanco, so the
// line is switched on by the CamaraCompensacao part and gets its items here.
const Dominio& Camaras(const DefBanco& d) { return CamarasCompensacao(d.banco); }
// Tests the general CNPJ bit alone. Santander's parts are 1 + 8 + 32 = 41, and 41 & 16 is 0, so
// its tax tab does not put CNPJ first.
const Dominio& Contribuintes(const DefBanco& d) { return TiposContribuinte(d.partes & CnpjPrimeiro); }
// Accepts either CNPJ bit. For Santander 41 & 48 is 32, which is not zero, so CNPJ comes first on
// its vehicle tax although it does not on its ordinary tax.
const Dominio& ContribuintesIpva(const DefBanco& d) {
    return TiposContribuinte(d.partes & (CnpjPrimeiro | CnpjPrimeiroIpva));
}

// The payee's bank and account, as every credit-like sub-tab shows them.
const ui::FieldRow bancoConta[] = {
    {.name = "dbeCodBancoForn", .field = "CODIGO_BANCO_FORNECEDOR", .width = 60},
    {.name = "psqBanco", .kind = ui::ControlKind::Button, .hint = "Pesquisa Banco"},
    {.name = "dbtBancoCredito", .field = "BANCO_CREDITO", .kind = ui::ControlKind::Text, .fill = true},
};
// agenciaContaDoc takes these rows by index 0 to 5, and bancoContaDoc does the same with rows 0
// and 2 of bancoConta. Inserting or moving a row in either array changes what the DOC tab shows,
// so adjust both places together.
const ui::FieldRow agenciaConta[] = {
    {.name = "lblAgencia", .caption = "Agência", .kind = ui::ControlKind::Label},
    {.name = "dbeAgencia", .field = "CODIGO_AGENCIA_FORNECEDOR", .width = 80},
    {.name = "dbeDigitoAgencia", .field = "DIGITO_AGENCIA_FORNECEDOR", .width = 30},
    {.name = "lblConta", .caption = "Conta Corrente", .kind = ui::ControlKind::Label},
    {.name = "dbeConta", .field = "CONTA_CORRENTE_FORNECEDOR", .width = 110},
    {.name = "dbeDigitoConta", .field = "DIGITO_CONTA_FORNECEDOR", .width = 30},
};

// A credit: the account, the bank's choices, and for a listed modality the lists it chooses from.
const ui::FieldRow servicoCredito[] = {{.name = "rgTipoServico",
                                        .field = "FINALIDADE_DOC",
                                        .caption = "Tipo do Serviço / Tipo do Pagamento",
                                        .kind = ui::ControlKind::Choice}};
const ui::FieldRow camaraCompensacao[] = {{.name = "rgCamaraCompensacao",
                                           .field = "CODIGO_COMPENSACAO",
                                           .caption = "Câmara de Compensação",
                                           .kind = ui::ControlKind::Choice}};
const ui::FieldRow tipoConta[] = {
    {.name = "rgTipoConta", .field = "TIPO_CONTA", .caption = "Tipo Conta", .kind = ui::ControlKind::Choice}};
// This lookup and the servicoCredito choice write the same field, FINALIDADE_DOC. They are
// switched on by different conditions: the choice by the bank's `finalidadeCredito`, this one by a
// listed modality. Keep that in mind before giving a listed bank a `finalidadeCredito` list.
const ui::FieldRow finalidadeDoc[] = {
    {.name = "cmbFinalidadeDoc", .field = "FINALIDADE_DOC", .label = "Finalidade", .kind = ui::ControlKind::Lookup}};
// COMP_TIPO_SERVICO is both the record's field and the key column sought in the lookup's list.
// Renaming it on one side alone would break the link.
const ui::FieldRow complementoServico[] = {{.name = "cmbCompTipoServico",
                                            .field = "COMP_TIPO_SERVICO",
                                            .label = "Complemento Tipo Serviço",
                                            .kind = ui::ControlKind::Lookup}};
const ui::FieldRow finalidadeTed[] = {{.name = "cmbFinalidadeTed",
                                       .field = "FINALIDADE_TED",
                                       .label = "Finalidade TED",
                                       .kind = ui::ControlKind::Lookup}};
const ui::FieldRow indicativoForma[] = {{.name = "rgIndicativoFormaPagamento",
                                         .field = "INDICATIVO_FORMA_PAGAMENTO",
                                         .caption = "Indicativo Forma Pagamento",
                                         .kind = ui::ControlKind::Choice}};
// The order is the order on screen. The first DoBanco puts bank lines after the common choices, as
// for HSBC's document kind. The second stands after the listed modality's lookups and takes the
// lines with LugarFaixa::Lista, such as Banrisul's PIX key and Safra's document kind. Since it
// asks for PorLista, those lines need a listed modality even when they set no condition
// themselves.
const LinhaAba linhasCredito[] = {
    {.forma = Forma::Faixa, .linhas = bancoConta, .legenda = "Banco"},
    {.forma = Forma::Faixa, .linhas = agenciaConta},
    {.forma = Forma::Painel,
     .linhas = servicoCredito,
     .painel = "pnlTipoServPag",
     .lista = &ListasBanco::finalidadeCredito,
     .folga = false},
    {.forma = Forma::Painel,
     .linhas = camaraCompensacao,
     .painel = "pnlCamaraCompensacao",
     .parte = CamaraCompensacao,
     .itensDe = Camaras,
     .folga = false},
    {.forma = Forma::Painel,
     .linhas = tipoConta,
     .painel = "pnlTipoConta",
     .lista = &ListasBanco::tipoConta,
     .folga = false},
    {.forma = Forma::DoBanco},
    {.forma = Forma::Campos,
     .linhas = finalidadeDoc,
     .quando = Quando::PorLista,
     .listaDe = &TF_Titulo_Pagar_Detalhe_Modalidade::DS_FinalidadeDocPagto,
     .textoLista = "DESCRICAO_FINALIDADE_DOC"},
    {.forma = Forma::Campos,
     .linhas = complementoServico,
     .quando = Quando::ComplementoTed,
     .listaDe = &TF_Titulo_Pagar_Detalhe_Modalidade::DS_CompTipoServicoPagto,
     .textoLista = "DESCRICAO_COMP_TIPO_SERVICO"},
    {.forma = Forma::Campos,
     .linhas = finalidadeTed,
     .quando = Quando::ComplementoTed,
     .listaDe = &TF_Titulo_Pagar_Detalhe_Modalidade::DS_FinalidadeTedPagto,
     .textoLista = "DESCRICAO_FINALIDADE_TED"},
    {.forma = Forma::Campos,
     .linhas = indicativoForma,
     .lista = &ListasBanco::indicativoForma,
     .quando = Quando::PorLista},
    {.forma = Forma::DoBanco, .quando = Quando::PorLista, .lugar = LugarFaixa::Lista},
};

// Bradesco's older layout's DOC: the account without the bank's search, the
// transfer's kind and purpose, and the time the balance is checked.
const ui::FieldRow tipoDocTed[] = {
    {.name = "ZozazoRadioGroup2", .field = "CAMPO_LIVRE", .caption = "Tipo DOC/TED", .kind = ui::ControlKind::Choice}};
// This group and finalidadeDocMesma below are bound to the same field with different item lists,
// and both are built on the tab. Nothing in the layout hides one of them, so code that needs a
// single one visible must find it by its name.
const ui::FieldRow finalidadeDocOutra[] = {
    {.name = "ZozazoRadioGroup3", .field = "FINALIDADE_DOC", .caption = "Finalidade", .kind = ui::ControlKind::Choice}};
const ui::FieldRow finalidadeDocMesma[] = {
    {.name = "ZozazoRadioGroup4", .field = "FINALIDADE_DOC", .caption = "Finalidade", .kind = ui::ControlKind::Choice}};
const ui::FieldRow tipoContaDoc[] = {
    {.name = "ZozazoDBRadioGroup1", .field = "TIPO_CONTA", .caption = "Tipo Conta", .kind = ui::ControlKind::Choice}};
// The credit tab of the same bank has a control for this field too. Controls are looked up by
// object name over the whole window, so the two need different names, and so do their labels.
const ui::FieldRow horaDoc[] = {{.name = "ZozazoDBDateTimeEdit4",
                                 .field = "HORA_CONSULTA_SALDO",
                                 .label = "Hora Consulta Saldo",
                                 .width = 90,
                                 .labelName = "Label2"}};
// Bradesco's older DOC: the payee's bank, named without a search, and the
// account, the credit's rows on the same columns under names of their own.
ui::FieldRow Renomeado(ui::FieldRow linha, const char* nome) {
    // The row was taken by value, so the shared row it was copied from keeps its own key. Pass a
    // string literal, as the callers do, because the renamed rows live for the whole run.
    linha.name = nome;
    return linha;
}
// Index 1, the bank search button, is left out on purpose, which leaves the code and the bank's
// name.
const ui::FieldRow bancoContaDoc[] = {Renomeado(bancoConta[0], "dbeCodBancoFornDoc"),
                                      Renomeado(bancoConta[2], "dbtBancoCreditoDoc")};
const ui::FieldRow agenciaContaDoc[] = {
    Renomeado(agenciaConta[0], "lblAgenciaDoc"), Renomeado(agenciaConta[1], "dbeAgenciaDoc"),
    Renomeado(agenciaConta[2], "dbeDigitoAgenciaDoc"), Renomeado(agenciaConta[3], "lblContaDoc"),
    Renomeado(agenciaConta[4], "dbeContaDoc"), Renomeado(agenciaConta[5], "dbeDigitoContaDoc")};
// Two naming styles meet here. The first two lines have keys that go through the names table,
// while those marked `inteiro` carry the final control name. Dropping the mark from one of them
// would send its name to the table as a key.
const LinhaAba linhasDoc[] = {
    {.forma = Forma::Faixa, .linhas = bancoContaDoc, .legenda = "Banco"},
    {.forma = Forma::Faixa, .linhas = agenciaContaDoc},
    {.forma = Forma::Campos, .linhas = tipoDocTed, .itens = &TiposDocTedPagfor(), .inteiro = true},
    {.forma = Forma::Campos,
     .linhas = finalidadeDocOutra,
     .itens = &Finalidades(Finalidade::DocPagforOutra),
     .inteiro = true},
    {.forma = Forma::Campos,
     .linhas = finalidadeDocMesma,
     .itens = &Finalidades(Finalidade::DocPagforMesma),
     .inteiro = true},
    {.forma = Forma::Campos, .linhas = tipoContaDoc, .itens = &TiposContaDocPagfor(), .inteiro = true},
    {.forma = Forma::Campos, .linhas = horaDoc, .inteiro = true},
};

// A slip: its bank (its code, its search and registry, for a slip of a bank
// not registered yet, and its name as looked up for a listed modality or as
// the rules write it for the others), its code, its barcode type by the same
// two ways, and its fields as the type splits them.
const ui::FieldRow bancoBoletoLista[] = {
    {.name = "dbeCodBancoBoleto", .field = "CODIGO_BANCO_FORNECEDOR", .width = 60},
    {.name = "psqBancoBoleto", .kind = ui::ControlKind::Button, .hint = "Pesquisa Banco"},
    {.name = "cadBanco", .caption = "+", .kind = ui::ControlKind::Button, .hint = "Cadastrar Bancos"},
    {.name = "dbtBancoBoleto", .field = "BANCO_CREDITO", .kind = ui::ControlKind::Text, .fill = true},
};
// The first three rows reuse the keys of bancoBoletoLista. The two arrays never meet on one tab,
// since one asks for PorLista and the other for SemLista. They differ in the last row: there a
// text bound to BANCO_CREDITO, here a plain label that stays empty until code writes to it.
const ui::FieldRow bancoBoleto[] = {
    bancoBoletoLista[0],
    bancoBoletoLista[1],
    bancoBoletoLista[2],
    {.name = "lblBancoForn", .kind = ui::ControlKind::Label, .fill = true},
};
const ui::FieldRow tipoCodBarLista[] = {
    {.name = "dbeTipoCodBar", .field = "ID_TIPO_CODBAR", .width = 60},
    {.name = "psqTipoCodBar", .kind = ui::ControlKind::Button, .hint = "Pesquisa Tipo Código de Barra"},
    {.name = "LblTipoCodigoBarra", .kind = ui::ControlKind::Label, .fill = true},
};
// Same arrangement as the bank's line: shared code and search, but another key for the description
// label. Code that fills the description has to use the name for the bank's way of choosing the
// modality.
const ui::FieldRow tipoCodBar[] = {
    tipoCodBarLista[0],
    tipoCodBarLista[1],
    {.name = "lblTipoCodBar", .kind = ui::ControlKind::Label, .fill = true},
};
// The key differs from lblBancoForn in bancoBoleto by the case of its first letter alone. They are
// two keys for two labels, one shown with a listed modality and the other without, so do not merge
// them.
const ui::FieldRow bancoDoBoleto[] = {
    {.name = "LblBancoForn", .label = "Banco do Boleto", .kind = ui::ControlKind::Label}};
// The name is written whole, so it can exist on one bank tab at most. The LegendaCodigo part that
// shows it is set by Bradesco's older layout and by no other entry.
const ui::FieldRow legendaCodigo[] = {
    {.name = "lb_Linha_Barra", .caption = "Código de Barra", .kind = ui::ControlKind::Label}};
const ui::FieldRow servicoBoleto[] = {{.name = "rgTipoServicoDup",
                                       .field = "FINALIDADE_DOC",
                                       .caption = "Tipo do Serviço / Tipo do Pagamento",
                                       .kind = ui::ControlKind::Choice}};
// The slip's and the bill's tables both use this row under one key, each with a part of its own.
// No bank sets both FgtsBoleto and FgtsContas; one that did would get two boxes with the same
// name, and a lookup by name could not tell them apart.
const ui::FieldRow pagamentoFgts[] = {
    {.name = "ckPagFGTS", .field = "PAGAMENTO_FGTS", .caption = "Pagamento de FGTS", .kind = ui::ControlKind::Check}};
// The clear buttons: each bank names its own in the names table (limpaBoleto, limpaContas, limpaLinha).
const ui::FieldRow limpaCodigo[] = {
    {.name = "", .caption = "Limpar", .kind = ui::ControlKind::Button, .hint = "Apaga o código digitado"}};
// The empty name is deliberate. The Limpa case supplies the name from the table, and when the bank
// has none the button is not made.
const ui::FieldRow limpaLinha[] = {
    {.name = "", .caption = "Limpar", .kind = ui::ControlKind::Button, .hint = "Apaga a linha digitável"}};
// The lines marked PorLista and SemLista come in pairs for the bank and for the barcode type, so a
// tab gets exactly one of each pair. The clear button, the FGTS box and the service choice drop
// out by themselves when the bank does not name them. The grid comes last, below the code it
// describes.
const LinhaAba linhasBoleto[] = {
    {.forma = Forma::Faixa, .linhas = bancoBoletoLista, .legenda = "Banco", .quando = Quando::PorLista},
    {.forma = Forma::Faixa, .linhas = bancoBoleto, .legenda = "Banco", .quando = Quando::SemLista},
    {.forma = Forma::CodigoBoleto},
    {.forma = Forma::Limpa, .linhas = limpaCodigo, .painel = "limpaBoleto"},
    {.forma = Forma::Campos, .linhas = legendaCodigo, .parte = LegendaCodigo, .inteiro = true},
    {.forma = Forma::Faixa, .linhas = tipoCodBarLista, .legenda = "Tipo Código de Barra", .quando = Quando::PorLista},
    {.forma = Forma::Faixa, .linhas = tipoCodBar, .legenda = "Tipo Código de Barra", .quando = Quando::SemLista},
    {.forma = Forma::Campos, .linhas = bancoDoBoleto, .quando = Quando::PorLista},
    {.forma = Forma::Campos, .linhas = servicoBoleto, .lista = &ListasBanco::finalidadeBoleto},
    {.forma = Forma::Campos, .linhas = pagamentoFgts, .parte = FgtsBoleto},
    {.forma = Forma::Grade, .painel = "grdCamposBoleto"},
};

// A bill with barcode: its code or typed line, their clear buttons, its dates.
const ui::FieldRow linhaDigitavel[] = {
    {.name = "dbeLinhaDigitavelBloco1", .field = "LINHA_DIGITAVEL_BLOCO1", .width = 120},
    {.name = "dbeLinhaDigitavelBloco2", .field = "LINHA_DIGITAVEL_BLOCO2", .width = 120},
    {.name = "dbeLinhaDigitavelBloco3", .field = "LINHA_DIGITAVEL_BLOCO3", .width = 120},
    {.name = "dbeLinhaDigitavelBloco4", .field = "LINHA_DIGITAVEL_BLOCO4", .width = 120},
};
const ui::FieldRow datasBoleto[] = {
    {.name = "dbeVencimentoBoleto", .field = "DATA_VENCIMENTO_BOLETO", .label = "Vencimento", .width = 100},
    {.name = "dbePagamentoBoleto", .field = "DATA_PAGAMENTO_BOLETO", .label = "Pagamento", .width = 100},
};
// The code and the typed line are separate controls here, so they have separate clear buttons
// under the keys limpaContas and limpaLinha. A bank may have a name for one, for both or for
// neither.
const LinhaAba linhasContas[] = {
    {.forma = Forma::CodigoContas},
    {.forma = Forma::Faixa, .linhas = linhaDigitavel, .legenda = "Linha Digitável", .folga = false},
    {.forma = Forma::Limpa, .linhas = limpaCodigo, .painel = "limpaContas"},
    {.forma = Forma::Limpa, .linhas = limpaLinha, .painel = "limpaLinha"},
    {.forma = Forma::Campos, .linhas = datasBoleto},
    {.forma = Forma::Campos, .linhas = pagamentoFgts, .parte = FgtsContas},
};

// A tax: the contributor, and the panels the modality's rules show or hide.
const ui::FieldRow contribuinte[] = {
    {.name = "rgTipoContribuinte",
     .field = "TIPO_CONTRIBUINTE",
     .caption = "Tipo de Identificação do Contribuinte",
     .kind = ui::ControlKind::Choice},
    {.name = "dbeCodigoReceita", .field = "CODIGO_RECEITA_TRIBUTO", .label = "Código Receita (Tributo)", .width = 90},
    {.name = "dbeIdContribuinte", .field = "ID_CONTRIBUINTE", .label = "Identificação Contribuinte", .width = 160},
    {.name = "dbeNomeContribuinte", .field = "NOME_CONTRIBUINTE", .label = "Nome Contribuinte"},
};
// The DARF normal's reference number and payment code, with its search and description.
const ui::FieldRow referenciaDarf[] = {
    {.name = "lblTributoNumeroReferencia", .caption = "Nº Referência (Tributo)", .kind = ui::ControlKind::Label},
    {.name = "edtTributoNumeroReferencia", .field = "NUMERO_REFERENCIA_TRIBUTO", .width = 160, .fill = true},
};
// The description is bound to the record, not filled by hand, so it changes when the record's
// DESCRICAO_PARAMETRO_PAG_INSS does. The codigoPagamento rows show the same two fields under other
// keys for the banks with HonorarioTributo.
const ui::FieldRow pagamentoDarf[] = {
    {.name = "lblTributoCodPagamento", .caption = "Código Pagamento", .kind = ui::ControlKind::Label},
    {.name = "edtTributoCodPagamento", .field = "CODIGO_PARAMETRO_PAG_INSS", .width = 80},
    {.name = "btnTributoCodPagamento", .kind = ui::ControlKind::Button, .hint = "Pesquisa Código Pagamento"},
    {.name = "ettTributoCodPagamento",
     .field = "DESCRICAO_PARAMETRO_PAG_INSS",
     .kind = ui::ControlKind::Text,
     .fill = true},
};
// NUMERO_REFERENCIA_TRIBUTO is bound in three places: here, in referenciaDarf and in
// numReferencia. Each has its own condition and its own key, but they edit one value, so typing in
// one changes what the others show.
const ui::FieldRow referenciaTributo[] = {
    {.name = "lblReferenciaTributo", .caption = "Nº Referência (Tributo)", .kind = ui::ControlKind::Label},
    {.name = "dbeReferenciaTributo", .field = "NUMERO_REFERENCIA_TRIBUTO", .width = 160, .fill = true},
};
const ui::FieldRow exercicio[] = {{.name = "dbeExercicio", .field = "EXERCICIO", .width = 100}};
// The vehicle tax writes its instalment to this same field, there through a choice of fixed values
// and here as free text.
const ui::FieldRow parcelaTributo[] = {{.name = "dbeParcela", .field = "NUMERO_PARCELA_NOTIFICACAO", .width = 100}};
const ui::FieldRow receitaBruta[] = {
    {.name = "dbeReceitaBruta", .field = "VALOR_RECEITA_BRUTA_ACUMULADA", .width = 130}};
const ui::FieldRow outrasEntidades[] = {
    {.name = "dbeValorOutrasEntidades", .field = "VALOR_OUTRAS_ENTIDADES", .width = 130}};
const ui::FieldRow inscricaoEstadual[] = {
    {.name = "dbeInscricaoEstadual", .field = "INSCRICAO_ESTADUAL", .width = 160}};
const ui::FieldRow dividaAtiva[] = {{.name = "dbeDividaAtiva", .field = "CODIGO_DIVIDA_ATIVA", .width = 160}};
// The caption is blank because the Legenda form writes the title in the panel's own label; a
// caption here would show it twice.
const ui::FieldRow servicoTributo[] = {
    {.name = "rgTipoServicoTributo", .field = "FINALIDADE_DOC", .caption = "", .kind = ui::ControlKind::Choice}};
// The second row has no name, so it is a fixed label that is made but not registered. With four
// rows the Legenda form puts them in a strip, whereas the one-row arrays above become the panel's
// control directly.
const ui::FieldRow fgts[] = {
    {.name = "dbeIdFgts", .field = "ID_FGTS", .width = 140},
    {.name = "", .caption = "Lacre Conectividade Social", .kind = ui::ControlKind::Label},
    {.name = "dbeLacre", .field = "NUMERO_LACRE_CONECT_SOCIAL", .width = 100},
    {.name = "dbeDigitoLacre", .field = "DIGITO_LACRE_CONECT_SOCIAL", .width = 30},
};
const ui::FieldRow honorario[] = {{.name = "dbeHonorario", .field = "VALOR_HONORARIO", .width = 130}};
const ui::FieldRow codigoPagamento[] = {
    {.name = "dbeCodigoPagamento", .field = "CODIGO_PARAMETRO_PAG_INSS", .width = 80},
    {.name = "psqCodigoPagamento", .kind = ui::ControlKind::Button, .hint = "Pesquisa Código Pagamento"},
    {.name = "dbtCodigoPagamento",
     .field = "DESCRICAO_PARAMETRO_PAG_INSS",
     .kind = ui::ControlKind::Text,
     .fill = true},
};
const ui::FieldRow numReferencia[] = {{.name = "dbeNumReferencia", .field = "NUMERO_REFERENCIA_TRIBUTO", .width = 160}};
// Most tax fields sit in a panel of their own, so that a rule can hide a field with its caption by
// one name. The panels are built whatever the modality; what varies by bank is decided once by
// `parte`, `lista` and `quando`. Unibanco's GPS lines take the place of the DoBanco at the end.
const LinhaAba linhasTributo[] = {
    {.forma = Forma::Campos, .linhas = contribuinte, .itensDe = Contribuintes},
    {.forma = Forma::Faixa, .linhas = referenciaDarf, .quando = Quando::PorLista},
    {.forma = Forma::Faixa, .linhas = pagamentoDarf, .quando = Quando::PorLista},
    {.forma = Forma::Faixa, .linhas = referenciaTributo, .parte = ReferenciaTributo},
    {.forma = Forma::Legenda,
     .linhas = exercicio,
     .legenda = "Exercício",
     .painel = "pnlDataExercicio",
     .rotulo = "lblDataExercicio"},
    {.forma = Forma::Legenda,
     .linhas = parcelaTributo,
     .legenda = "Número da Parcela / Notificação",
     .painel = "pnlParcelaTributo",
     .rotulo = "lblParcelaTributo"},
    {.forma = Forma::Legenda,
     .linhas = receitaBruta,
     .legenda = "Valor Receita Bruta Acumulada",
     .painel = "pnlReceitaTributo",
     .rotulo = "lblReceitaTributo"},
    {.forma = Forma::Legenda,
     .linhas = outrasEntidades,
     .legenda = "Valor Outras Entidades",
     .painel = "pnlValorOutrasEntidades",
     .rotulo = "lblValorOutrasEntidades"},
    {.forma = Forma::Legenda,
     .linhas = inscricaoEstadual,
     .legenda = "Inscrição Estadual / Cód. Município / N° Declaração",
     .painel = "pnlIeTributo",
     .rotulo = "lblIeTributo"},
    {.forma = Forma::Legenda,
     .linhas = dividaAtiva,
     .legenda = "Código Dívida Ativa / N° Etiqueta",
     .painel = "pnlDividaAtivaTributo",
     .rotulo = "lblDividaAtivaTributo"},
    {.forma = Forma::Legenda,
     .linhas = servicoTributo,
     .legenda = "Tipo do Serviço / Tipo do Pagamento",
     .painel = "pnlTipoServicoTributo",
     .rotulo = "lblTipoServicoTributo",
     .lista = &ListasBanco::finalidadeTributo},
    {.forma = Forma::Legenda,
     .linhas = fgts,
     .legenda = "Identificação do FGTS",
     .painel = "pnlFGTS",
     .rotulo = "lblFGTS",
     .folga = false},
    {.forma = Forma::Legenda,
     .linhas = honorario,
     .legenda = "Valor Honorário",
     .painel = "pnlHonorario",
     .rotulo = "lblHonorario",
     .parte = HonorarioTributo},
    {.forma = Forma::Legenda,
     .linhas = codigoPagamento,
     .legenda = "Código Pagamento",
     .painel = "pnlCodigoPagamento",
     .rotulo = "lblCodigoPagamento",
     .parte = HonorarioTributo},
    {.forma = Forma::Legenda,
     .linhas = numReferencia,
     .legenda = "Nº Referência (Tributo)",
     .painel = "pnlNumReferencia",
     .rotulo = "lblNumReferencia",
     .parte = HonorarioTributo},
    {.forma = Forma::DoBanco},
};

// The vehicle tax: the contributor and the vehicle, and the instalment.
const ui::FieldRow contribuinteIpva[] = {
    {.name = "rgTipoContribuinteIpva",
     .field = "TIPO_CONTRIBUINTE",
     .caption = "Tipo de Identificação do Contribuinte",
     .kind = ui::ControlKind::Choice},
    {.name = "dbeCodigoReceitaIpva",
     .field = "CODIGO_RECEITA_TRIBUTO",
     .label = "Código Receita (Tributo)",
     .width = 90},
    {.name = "dbeIdContribuinteIpva", .field = "ID_CONTRIBUINTE", .label = "Identificação Contribuinte", .width = 160},
    {.name = "dbeNomeContribuinteIpva", .field = "NOME_CONTRIBUINTE", .label = "Nome Contribuinte"},
    {.name = "dbeExercicioIpva", .field = "EXERCICIO", .label = "Exercício/Ano Base (AAAA)", .width = 60},
    {.name = "dbeRenavamIpva", .field = "RENAVAM", .label = "Renavam", .width = 120},
    {.name = "dbeUnidadeFederativaIpva", .field = "UNIDADE_FEDERATIVA", .label = "Unidade Federativa", .width = 40},
    {.name = "dbeCodigoMunicipioIpva", .field = "CODIGO_MUNICIPIO", .label = "Código Município", .width = 80},
    {.name = "dbePlacaIpva", .field = "PLACA", .label = "Placa", .width = 90},
};
const ui::FieldRow parcelaIpva[] = {
    {.name = "rgParcelaIpva",
     .field = "NUMERO_PARCELA_NOTIFICACAO",
     .caption = "Parcela",
     .kind = ui::ControlKind::Choice},
};
// The instalment has three outcomes. Banco Real names a list and pnlParcelaIpvaReal, so the choice
// gets that panel. Itaú names a list but no panel, so it falls to a whole line of the form.
// Santander names no list, so Mostra skips the line.
const LinhaAba linhasIpva[] = {
    {.forma = Forma::Campos, .linhas = contribuinteIpva, .itensDe = ContribuintesIpva},
    {.forma = Forma::Painel,
     .linhas = parcelaIpva,
     .lista = &ListasBanco::parcelaIpva,
     .folga = false,
     .painelDe = &ListasBanco::painelParcelaIpva},
};

// A PIX transfer: the key and its kind, the QR code, the payment's kind and the account's.
const ui::FieldRow tipoChavePix[] = {
    {.name = "pixTipoChave", .field = "TIPO_CHAVE", .caption = "Tipo Chave", .kind = ui::ControlKind::Choice}};
// Both are memos because keys and QR codes can be long, and their heights are capped so that they
// do not push the choices below them out of the tab.
const ui::FieldRow chavePix[] = {
    {.name = "pixChave", .field = "CHAVE_PIX", .label = "Chave", .kind = ui::ControlKind::Memo, .maxHeight = 48},
    {.name = "pixQRCode", .field = "PIX_QRCODE", .label = "QR Code", .kind = ui::ControlKind::Memo, .maxHeight = 72},
};
const ui::FieldRow finalidadePix[] = {{.name = "pixFinalidade",
                                       .field = "FINALIDADE_DOC",
                                       .caption = "Tipo do Pagamento",
                                       .kind = ui::ControlKind::Choice}};
const ui::FieldRow tipoContaPix[] = {
    {.name = "pixTipoConta", .field = "TIPO_CONTA", .caption = "Tipo Conta", .kind = ui::ControlKind::Choice}};
// The key kinds come from TiposChavePix(false), while Banrisul's line on its credit tab uses the
// list for true; check both uses when that function changes. The payment kind needs the bank's
// `finalidadePix`, which the three banks with a PIX tab all name.
const LinhaAba linhasPix[] = {
    {.forma = Forma::Campos, .linhas = tipoChavePix, .itens = &TiposChavePix(false)},
    {.forma = Forma::Campos, .linhas = chavePix},
    {.forma = Forma::Campos, .linhas = finalidadePix, .lista = &ListasBanco::finalidadePix},
    {.forma = Forma::Campos, .linhas = tipoContaPix, .itens = &TiposContaPix()},
};

// Bradesco's older layout's OP cheque, and its tracked titles (DDA).
const ui::FieldRow instrucaoCheque[] = {{.name = "dbeInstrucao", .field = "INSTRUCAO", .label = "Instrução"}};
// The names in this table and in linhasDda are whole, not keys. These kinds occur on one bank tab
// alone, so the names cannot clash.
const LinhaAba linhasChequeOp[] = {
    {.forma = Forma::Campos, .linhas = instrucaoCheque, .inteiro = true},
};
const ui::FieldRow rastreamentoDda[] = {
    {.name = "dbeCodigoRastreamento", .field = "CODIGO_RASTREAMENTO", .label = "Código Rastreamento", .width = 240}};
// CAMPO_LIVRE is the field that the DOC tab's tipoDocTed choice writes as well. Both sub-tabs
// belong to the same bank tab and record, so a value entered in one is also the other's value.
const ui::FieldRow codigoBarraDda[] = {
    {.name = "dbeMoedaDDA", .field = "MOEDA", .label = "Moeda", .width = 30},
    {.name = "dbeCampoLivreDDA", .field = "CAMPO_LIVRE", .label = "Campo Livre", .width = 240},
    {.name = "dbeDigitoCodigoBarraDDA", .field = "DIGITO_CODIGO_BARRA", .label = "Dígito Código Barra", .width = 30},
    {.name = "dbeReconhecimentoDivida",
     .field = "RECONHECIMENTO_DIVIDA",
     .label = "Reconhecimento Dívida",
     .width = 40},
    {.name = "dbeCodigoMotivoAlegacao",
     .field = "CODIGO_MOTIVO_ALEGACAO",
     .label = "Código Motivo Alegação",
     .width = 60},
};
const ui::FieldRow tipoContaDda[] = {
    {.name = "cxDBRadioGroup10", .field = "TIPO_CONTA", .caption = "Tipo Conta", .kind = ui::ControlKind::Choice}};
// The same TIPO_DOCUMENTO as documentoPagfor on the credit tab, but with items from DocumentosDda.
// A stored value is matched against whichever list the visible group has.
const ui::FieldRow tipoDocumentoDda[] = {{.name = "cxDBRadioGroup18",
                                          .field = "TIPO_DOCUMENTO",
                                          .caption = "Tipo Documento",
                                          .kind = ui::ControlKind::Choice}};
const Dominio& DocumentosDda() {
    // Static because linhasDda keeps the list's address. In each pair the first text is the stored
    // value and the second the caption: choosing "04 - Duplicata" stores "04". The values are
    // text, so the leading zero counts when comparing.
    static const Dominio d = {{QStringLiteral("01"), QStringLiteral("01- Nota Fiscal / Fatura")},
                              {QStringLiteral("02"), QStringLiteral("02 - Fatura")},
                              {QStringLiteral("03"), QStringLiteral("03 - Nota Fiscal")},
                              {QStringLiteral("04"), QStringLiteral("04 - Duplicata")},
                              {QStringLiteral("05"), QStringLiteral("05 - Outros")}};
    return d;
}
const LinhaAba linhasDda[] = {
    {.forma = Forma::Campos, .linhas = rastreamentoDda, .inteiro = true},
    {.forma = Forma::Campos, .linhas = codigoBarraDda, .painel = "Panel14", .inteiro = true},
    {.forma = Forma::Campos, .linhas = tipoContaDda, .itens = &TiposContaCorrente(), .inteiro = true},
    {.forma = Forma::Campos, .linhas = tipoDocumentoDda, .itens = &DocumentosDda(), .inteiro = true},
};

// The header's value, and the favoured party's name, kind and document.
const ui::FieldRow valorModalidade[] = {
    {.name = "", .caption = "Valor", .kind = ui::ControlKind::Label},
    {.name = "dbeValor", .field = "VALOR", .width = 130},
};
const ui::FieldRow favorecido[] = {
    {.name = "", .caption = "Favorecido", .kind = ui::ControlKind::Label},
    {.name = "dbeRazaoFavorecido", .field = "RAZAO_SOCIAL_FAVORECIDO", .fill = true},
};
// The choice gets its items from MontaAbaBanco, not from a LinhaAba, since the favoured party's
// panel is built outside linhaAba. Its caption is blank because the strip already begins with the
// CNPJ/CPF label.
const ui::FieldRow documentoFavorecido[] = {
    {.name = "", .caption = "CNPJ/CPF", .kind = ui::ControlKind::Label},
    {.name = "rgTipoPessoa", .field = "TIPO_PESSOA_FAVORECIDO", .caption = "", .kind = ui::ControlKind::Choice},
    {.name = "dbeCnpjCpfFavorecido", .field = "CNPJ_CPF_FAVORECIDO", .width = 160},
};

// A choice group's items and their layout.
void Escolhas(ui::DBRadioGroup* g, const Dominio& d) {
    // Short groups in a row, long ones tight, so the window keeps its size.
    if (d.size() <= 4) {
        // Qt lets a widget have one layout and refuses a second, so the group's own layout must go
        // before the new one is set. This has to come before setItems, so that the buttons go into
        // the row. With 4 items the group becomes a row; with 5, as in DocumentosDda, it keeps the
        // layout it was created with.
        delete g->layout();
        new QHBoxLayout(g);
    }
    // For a longer list this is the layout the group made for itself, and the pointer is used
    // unchecked, so Escolhas relies on a group being created with one.
    g->layout()->setSpacing(0);
    g->layout()->setContentsMargins(4, 2, 4, 2);
    // The two lists run in parallel: caption number i belongs to value number i. Both come from
    // the same Dominio, which keeps them the same length. The values are stored again as a
    // property, so that code enabling an item can find its position from the value.
    g->setItems(Legendas(d), Valores(d));
    // The rules enable items by their value.
    g->setProperty("valores", Valores(d));
}

// Whether a line is shown on a bank's tab.
bool Mostra(const DefBanco& def, const LinhaAba& x) {
    // An example with FgtsBoleto, whose bit is 2: Banco do Brasil's parts are 1 + 2 + 8 + 16 = 27,
    // and 27 & 2 is 2, so the box shows. Unibanco's are 1 + 8 = 9, and 9 & 2 is 0, so it does not.
    if (x.parte && !(def.partes & x.parte)) return false;
    // The member pointer is applied to this bank's lists, so the test is whether the bank named
    // the list. Because of it, linhaAba can later use the same pointer without a check of its own.
    if (x.lista && !(def.listas.*x.lista)) return false;
    const bool lista = ModalidadePorLista(def.banco);
    switch (x.quando) {
    case Quando::Sempre:
        return true;
    case Quando::PorLista:
        return lista;
    case Quando::SemLista:
        return !lista;
    case Quando::ComplementoTed:
        // Safra turns `complementoTed` off and so loses the complement and TED lookups, yet keeps
        // the purpose lookup, which asks for PorLista alone.
        return lista && def.listas.complementoTed;
    }
    // No named value gets here; the return gives the function a result for an enum value outside
    // the list.
    return true;
}

// The spans view static tables, so they may be kept. There is no default case, which lets a
// compiler that checks enum switches point out a kind left unhandled.
std::span<const LinhaAba> LinhasDe(TipoAba tipo) {
    switch (tipo) {
    case TipoAba::Credito:
        return linhasCredito;
    case TipoAba::Doc:
        return linhasDoc;
    case TipoAba::Boleto:
        return linhasBoleto;
    case TipoAba::Contas:
        return linhasContas;
    case TipoAba::Tributo:
        return linhasTributo;
    case TipoAba::Ipva:
        return linhasIpva;
    case TipoAba::Pix:
        return linhasPix;
    case TipoAba::ChequeOp:
        return linhasChequeOp;
    case TipoAba::DDA:
        return linhasDda;
    }
    return {};
}

} // namespace

// Finds the bank's tab through the table, then by its registered name, so MontaTela must have run.
// Any layout text other than exactly "CNAB 240" counts as 0. For bank 237 with "CNAB 240" the
// first entry (0) is passed over and TabBradescoCNAB240 matches; for 341 the layout does not
// matter, as its entry holds -1. A bank without an entry gives null.
ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::AbaBanco(int banco, const QString& leiaute) const {
    const int cnab = leiaute == QLatin1String("CNAB 240") ? 1 : 0;
    for (const DefBanco& d : Bancos())
        if (d.banco == banco && (d.leiaute < 0 || d.leiaute == cnab))
            return Controle<ui::TabSheet>(QString::fromLatin1(d.aba));
    return nullptr;
}

// Takes the result of AbaBanco directly, including its null. The entry is found again by the
// sheet's object name, which works because the sheet was added under `def.aba`. A sheet that is no
// bank's tab gives null.
ui::PageControl* TF_Titulo_Pagar_Detalhe_Modalidade::PaginasBanco(ui::TabSheet* aba) const {
    if (!aba) return nullptr;
    for (const DefBanco& d : Bancos())
        if (aba->objectName() == QLatin1String(d.aba)) return Controle<ui::PageControl>(QString::fromLatin1(d.paginas));
    return nullptr;
}

// The object name is the key, so it must be set before this call; renaming the control afterwards
// leaves the old key in place. The pointer must not be null. It is handed back so that a control
// can be registered and placed in one expression.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::Registra(QWidget* controle) {
    controles_.insert(controle->objectName(), controle);
    return controle;
}

// Builds the window from top to bottom: buttons, the paying-bank strip, then the page control with
// one tab per table entry. It must run before anything looks a control up by name, because
// registering happens here and in MontaAbaBanco. It needs `detalhe_` set already, since the data
// source is taken from it.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaTela() {
    resize(886, 629);
    B_AtualizaCadForn = AdicionaBotao(QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
                                      QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = AdicionaBotao(QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
                             QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    // The controls share the detail window's data source instead of having a copy, so edits here
    // go to the same payment-mode record, and that window must outlive these controls.
    db::DataSource* fonte = &detalhe_->DS_Titulo_Modalidade;

    auto* topo = new QFrame(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    auto* lt = new QHBoxLayout(topo);
    lt->addWidget(new QLabel(QStringLiteral("Banco"), topo));
    DBEdit2 = new ui::DBEdit(QStringLiteral("DBEdit2"), topo);
    DBEdit2->setDataSource(fonte);
    DBEdit2->setDataField(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    DBEdit2->setMaximumWidth(70);
    lt->addWidget(DBEdit2);
    SpeedButton6 = new ui::SpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral("..."), topo,
                                       QStringLiteral("Pesquisa Banco"));
    SpeedButton7 = new ui::SpeedButton(QStringLiteral("SpeedButton7"), QStringLiteral("+"), topo,
                                       QStringLiteral("Cadastrar Bancos"));
    lt->addWidget(SpeedButton6);
    lt->addWidget(SpeedButton7);
    DBText2 = new ui::DBText(QStringLiteral("DBText2"), topo);
    DBText2->setDataSource(fonte);
    DBText2->setDataField(QStringLiteral("BANCO_MODALIDADE"));
    DBText2->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    // The stretch gives the bank's name the free width, while the code is capped at 70 and the
    // buttons keep their size.
    lt->addWidget(DBText2, 1);
    ClientLayout()->addWidget(topo);
    // These controls are made directly and not by the row helpers, so they have to be registered
    // by hand. The "Banco" caption has no name and is left out.
    for (QWidget* w : std::initializer_list<QWidget*>{topo, DBEdit2, SpeedButton6, SpeedButton7, DBText2}) Registra(w);

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    Registra(PageControl1);
    // The stretch makes the tabs take the height the window gains; the strip above keeps its own.
    ClientLayout()->addWidget(PageControl1, 1);
    for (int i = 0; i < int(Bancos().size()); ++i) MontaAbaBanco(i);
}

// Builds one bank's tab in a single vertical layout: the modality and value, the favoured party,
// the bank's header lines, then the page control with the sub-tabs. The lambdas first set up
// naming and registration, then codigoBarras and linhaAba turn table rows into controls. Calls
// follow the order on screen, because each one appends to the layout.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaAbaBanco(int indice) {
    const DefBanco& def = Bancos()[size_t(indice)];
    db::DataSource* fonte = &detalhe_->DS_Titulo_Modalidade;
    const QString S = QString::fromLatin1(def.sufixo);
    // The same question Mostra asks, so the kind of modality control and the lines shown for it
    // always agree.
    const bool lista = ModalidadePorLista(def.banco);
    // Rows every bank's tab makes are kept by key: the names table writes
    // each control's whole name, bank by bank.
    auto nome = [&S](const char* chave) { return NomeControle(S, QString::fromLatin1(chave)); };
    // An empty key gives an empty name without asking the names table, and registra then skips the
    // control, so fixed captions do not end up sharing one empty key. The lambdas refer to locals
    // of this method, so they are meant for use while it runs and must not be stored in a control.
    const ui::NameOf nomeDe = [&nome](const char* chave) { return *chave ? nome(chave) : QString(); };
    // The rules find each named control by its name.
    auto registra = [this](QWidget* c) {
        // Tolerates null and unnamed controls and returns its argument, so it can both wrap a
        // makeField call and serve as the `made` callback of the strip helpers.
        if (c && !c->objectName().isEmpty()) Registra(c);
        return c;
    };
    // For controls made without a FieldRow. It returns the control's exact type, so the caller can
    // go on to set members that just that type has.
    auto liga = [this, fonte](auto* c, const char* campo) {
        c->setDataSource(fonte);
        c->setDataField(QString::fromLatin1(campo));
        Registra(c);
        return c;
    };
    auto rotulo = [this](const QString& n, const QString& texto, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        l->setObjectName(n);
        Registra(l);
        return l;
    };
    auto painel = [this](const QString& n, QWidget* pai) {
        auto* p = new QFrame(pai);
        p->setObjectName(n);
        Registra(p);
        return p;
    };
    // For rows whose names are keys. linhaAba builds options of its own, since a line may use
    // whole names or refuse the free width at the end.
    const ui::StripOptions porChave{.made = registra, .nameOf = nomeDe};

    ui::TabSheet* aba = PageControl1->addPage(QString::fromLatin1(def.aba), QString::fromUtf8(def.legenda));
    Registra(aba);
    auto* la = new QVBoxLayout(aba);

    // Modality, value.
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Forma de Lançamento"), aba));
    if (lista) {
        // With a listed modality the record keeps the key, MODALIDADE_PAGAMENTO, and the text
        // shown comes from the list. A bank with its own control binds the description itself
        // instead, so the two branches write different fields.
        auto* c = liga(new ui::DBLookupComboBox(QString::fromLatin1(def.combo), aba), "MODALIDADE_PAGAMENTO");
        // One list source serves the listed tabs of every such bank, so its rows have to suit the
        // bank being shown; nothing here filters them.
        c->setListSource(&DS_ModalidadePagFor);
        c->keyField = QStringLiteral("MODALIDADE_PAGAMENTO");
        c->listField = QStringLiteral("DESCRICAO_MODALIDADE");
        c->onCloseUp = [this, c](QObject*) { EscolheModalidadeLista(c); };
        cab->addWidget(c, 1);
    } else {
        auto* c = liga(new ui::DBComboBox(QString::fromLatin1(def.combo), aba), "DESCRICAO_MODALIDADE");
        // For bank 237 the flag separates the two layouts: it is false for the entry with 0 and
        // true for the entry with 1. The entries with -1 also pass false.
        c->addItems(Legendas(ModalidadesBanco(def.banco, def.leiaute == 1)));
        const int banco = def.banco;
        // `activated` is sent when the user picks an item, not when code changes the selection, so
        // loading a record into the control does not run the choice's rules. The bank's number is
        // captured by value because the lambda runs long after this method has returned.
        ui::connect(c, &QComboBox::activated, this, [this, c, banco] { EscolheModalidade(banco, c->currentText()); });
        cab->addWidget(c, 1);
    }
    ui::fillLine(cab, valorModalidade, fonte, aba, porChave);
    la->addLayout(cab);

    // Favoured party: the name, and its kind and document.
    auto* fav = painel(QString::fromLatin1(def.painelFavorecido), aba);
    auto* lf = new QHBoxLayout(fav);
    lf->setContentsMargins(0, 0, 0, 0);
    ui::fillLine(lf, favorecido, fonte, fav, porChave);
    auto* dados = painel(QString::fromLatin1(def.painelDados), fav);
    // fillStrip returns the controls it made, and the cast picks out the radio group among them,
    // so the code does not depend on its position. Without trailing room the strip stays as narrow
    // as its controls and leaves the width to the name.
    for (QWidget* c :
         ui::fillStrip(dados, documentoFavorecido, fonte, {.made = registra, .nameOf = nomeDe, .trailingRoom = false}))
        if (auto* g = qobject_cast<ui::DBRadioGroup*>(c)) Escolhas(g, TiposPessoa());
    lf->addWidget(dados);
    la->addWidget(fav);

    // A barcode line: the code after its caption, the entry's choice of code
    // or typed line, and the reader's light.
    auto codigoBarras = [&](QFormLayout* f, QWidget* pai, std::span<const ui::FieldRow, 3> linha,
                            std::span<const ui::FieldRow> luz) {
        QWidget* e = registra(ui::makeField(linha[0], fonte, pai, nomeDe));
        f->addRow(registra(ui::makeField(linha[1], fonte, pai, nomeDe)), e);
        // The cast is unchecked: the third row must be of kind Choice. The three barcode arrays
        // keep to that, and so must a new one.
        auto* g = static_cast<ui::DBRadioGroup*>(registra(ui::makeField(linha[2], fonte, pai, nomeDe)));
        // The same replacement as in Escolhas, done here because these two items have no stored
        // values and do not go through a Dominio. It has to come before setItems.
        delete g->layout();
        new QHBoxLayout(g);
        g->setItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
        f->addRow(g);
        // An empty span is how a bank says that its screen reads no code. Stopping here avoids
        // leaving a blank line on the form.
        if (luz.empty()) return;
        auto* w = new QWidget(pai);
        ui::fillStrip(w, luz, fonte, porChave);
        f->addRow(w);
    };
    // A line made on `p` and placed on its form `f` (null: in the tab's header).
    auto linhaAba = [&](QFormLayout* f, QWidget* p, const LinhaAba& x) {
        // Santander's payment note belongs to the title and not to the payment mode, so its line
        // reads the title list's record. Its memo is read-only, so it shows the note without
        // editing it from this window.
        db::DataSource* origem = x.origem == OrigemFaixa::Titulo ? &detalhe_->Lista()->DS_TituloPagar : fonte;
        // An empty function leaves the rows' names as written, while nomeDe translates them as
        // keys. The choice covers the whole line; a line cannot mix the two, except for a panel
        // named through `painelDe`.
        const ui::NameOf nomeLinha = x.inteiro ? ui::NameOf{} : nomeDe;
        auto nomePainel = [&](const char* n) { return x.inteiro ? QString::fromLatin1(n) : nome(n); };
        // A fixed list wins over the bank's, and the bank's over the function. For Banco do
        // Brasil's credit, servicoCredito takes `finalidadeCredito`, while camaraCompensacao, with
        // neither of the first two, calls Camaras. The bank's pointer is not null here, because
        // Mostra has already dropped lines whose list is missing.
        const Dominio* itens = x.itens                ? x.itens
                               : x.lista              ? def.listas.*x.lista
                               : x.itensDe != nullptr ? &x.itensDe(def)
                                                      : nullptr;
        // Gives the items to the radio groups among the controls just made and passes over the
        // rest. Pagador and Sacador share one line, so both of their groups get the same
        // TiposPessoa.
        auto feitos = [&](const QList<QWidget*>& cs) {
            for (QWidget* c : cs)
                if (auto* g = qobject_cast<ui::DBRadioGroup*>(c); g && itens) Escolhas(g, *itens);
        };
        // The one place that knows a header line from a sub-tab line: without a form, the widget
        // goes into the tab's vertical layout. Forms that call `f->addRow` themselves need a
        // sub-tab, so header lines must end here.
        auto inteira = [&](QWidget* w) {
            if (f)
                f->addRow(w);
            else
                la->addWidget(w);
        };
        const ui::StripOptions opcoes{.made = registra, .nameOf = nomeLinha, .trailingRoom = x.folga};
        switch (x.forma) {
        case Forma::Painel:
            // A `painelDe` line asks the bank for the panel's name, and any other line uses its
            // own. When the result is null, the block is skipped and control runs on into Campos.
            if (const char* n = x.painelDe ? def.listas.*x.painelDe : x.painel) {
                auto* pn = painel(x.painelDe ? QString::fromLatin1(n) : nomePainel(n), p);
                feitos(ui::fillStrip(pn, x.linhas, origem, opcoes));
                inteira(pn);
                break;
            }
            [[fallthrough]];
        case Forma::Campos: {
            // Without a panel the rows go straight onto the sub-tab's form. With one they get a
            // form of their own inside it, which also lets a Campos line stand in the header,
            // where `f` is null.
            QWidget* pai = p;
            QFormLayout* fl = f;
            if (x.painel) {
                pai = painel(nomePainel(x.painel), p);
                fl = new QFormLayout(pai);
                fl->setContentsMargins(0, 0, 0, 0);
            }
            for (const ui::FieldRow& r : x.linhas) {
                QWidget* c = registra(ui::makeField(r, origem, pai, nomeLinha));
                feitos({c});
                // A lookup also needs its list, which is a member of this window reached through a
                // member pointer. The row's field names the key column of the list, so the stored
                // and listed keys carry the same name.
                if (auto* l = qobject_cast<ui::DBLookupComboBox*>(c); l && x.listaDe) {
                    l->setListSource(&(this->*x.listaDe));
                    l->keyField = QString::fromLatin1(r.field);
                    l->listField = QString::fromLatin1(x.textoLista);
                }
                // The label is read without a null check, so a row without one must hold an empty
                // string. There are three outcomes: no label gives the control the whole line,
                // `labelName` gives a registered label, and otherwise the form makes an unnamed
                // one.
                if (!*r.label)
                    fl->addRow(c);
                else if (r.labelName)
                    fl->addRow(rotulo(QString::fromLatin1(r.labelName), QString::fromUtf8(r.label), pai), c);
                else
                    fl->addRow(QString::fromUtf8(r.label), c);
            }
            if (x.painel) inteira(pai);
            break;
        }
        case Forma::Faixa: {
            auto* w = new QWidget(p);
            feitos(ui::fillStrip(w, x.linhas, origem, opcoes));
            // A captioned strip needs a form row, so it suits sub-tabs alone. Without a caption
            // the strip may go anywhere.
            if (x.legenda)
                f->addRow(QString::fromUtf8(x.legenda), w);
            else
                inteira(w);
            break;
        }
        case Forma::Legenda: {
            auto* pn = painel(nomePainel(x.painel), p);
            auto* l = new QHBoxLayout(pn);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(rotulo(nomePainel(x.rotulo), QString::fromUtf8(x.legenda), pn));
            QWidget* c = nullptr;
            // A single row becomes the control beside the caption with no strip around it, so it
            // takes the whole free width. Several rows share a strip instead, and `folga` then
            // decides whether room is left at its end.
            if (x.linhas.size() == 1) {
                c = registra(ui::makeField(x.linhas.front(), origem, pn, nomeLinha));
                feitos({c});
            } else {
                c = new QWidget(pn);
                feitos(ui::fillStrip(c, x.linhas, origem, opcoes));
            }
            l->addWidget(c, 1);
            inteira(pn);
            break;
        }
        case Forma::Linhas: {
            auto* pn = painel(nomePainel(x.painel), p);
            auto* fl = new QFormLayout(pn);
            fl->setContentsMargins(0, 0, 0, 0);
            // A strip runs from a labelled row to the next one. Itaú's six rows have labels at 0
            // and 3: the first pass takes rows 0 to 2 as "Pagador", the second rows 3 to 5 as
            // "Sacador". `fim` starts at i + 1, so each pass uses at least one row and the loop
            // ends.
            for (size_t i = 0; i < x.linhas.size();) {
                size_t fim = i + 1;
                while (fim < x.linhas.size() && !*x.linhas[fim].label) ++fim;
                auto* w = new QWidget(pn);
                feitos(ui::fillStrip(w, x.linhas.subspan(i, fim - i), origem, opcoes));
                fl->addRow(QString::fromUtf8(x.linhas[i].label), w);
                i = fim;
            }
            inteira(pn);
            break;
        }
        case Forma::CodigoBoleto:
            codigoBarras(f, p, codBarBoleto, def.leitura.luzDoBoleto);
            break;
        case Forma::CodigoContas:
            codigoBarras(f, p, def.leitura.linhaDasContas, def.leitura.luzDasContas);
            break;
        case Forma::Limpa:
            // Here `painel` is a key for the button's name and not a panel. The optional lookup
            // gives an empty name for a bank without this button, and then no line is added. The
            // naming function ignores the row's blank name and returns the one just found.
            if (const QString n = NomeControleSe(S, QString::fromLatin1(x.painel)); !n.isEmpty())
                f->addRow(registra(ui::makeField(x.linhas.front(), origem, p, [&n](const char*) { return n; })));
            break;
        case Forma::Grade: {
            auto* grade = new ui::DataGrid(nomePainel(x.painel), p);
            // The grids of the different banks' tabs read the same source, so they show the same
            // rows; what it holds must belong to the slip of the tab in use.
            grade->setDataSource(&DS_Grid);
            grade->addColumn(QStringLiteral("colDescricao"), QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("Campo"),
                             220);
            grade->addColumn(QStringLiteral("colValor"), QStringLiteral("VALOR_CAMPO"), QStringLiteral("Valor"), 220);
            grade->setMaximumHeight(130);
            f->addRow(registra(grade));
            break;
        }
        case Forma::DoBanco: // placed by the loop below
            break;
        }
    };

    // These go in before the page control is added, which puts them between the favoured party and
    // the sub-tabs. No form is passed, and Mostra is not consulted.
    for (const FaixaBanco& x : def.faixas)
        if (x.linha.lugar == LugarFaixa::Cabecalho) linhaAba(nullptr, aba, x.linha);

    auto* paginas = new ui::PageControl(QString::fromLatin1(def.paginas), aba);
    Registra(paginas);
    la->addWidget(paginas, 1);
    for (const DefAba& sub : def.subAbas) {
        ui::TabSheet* p = paginas->addPage(QString::fromLatin1(sub.nome), QString::fromUtf8(sub.legenda));
        Registra(p);
        auto* f = new QFormLayout(p);
        for (const LinhaAba& x : LinhasDe(sub.tipo)) {
            // A condition on a DoBanco placeholder works here too: when it fails, the bank's lines
            // for that place are skipped with it.
            if (!Mostra(def, x)) continue;
            if (x.forma != Forma::DoBanco) {
                linhaAba(f, p, x);
                continue;
            }
            // A bank's line must match both the sub-tab's kind and the placeholder's place.
            // Banrisul's PIX key has LugarFaixa::Lista, so it is passed over at the credit table's
            // first DoBanco and placed at the last, below the lookups. Checking `lugar` keeps it
            // from being built twice under one name.
            for (const FaixaBanco& b : def.faixas)
                if (b.aba == sub.tipo && b.linha.lugar == x.lugar && Mostra(def, b.linha)) linhaAba(f, p, b.linha);
        }
    }
}

} // namespace zelta
