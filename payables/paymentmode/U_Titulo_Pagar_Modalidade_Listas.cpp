// The payment-mode window's fixed lists, one table per bank and per coded column.
#include "payables/paymentmode/U_Titulo_Pagar_Modalidade_Listas.h"

namespace zelta::modalidade {

namespace {

// Each pair is read as stored code first, shown text second. The literals hold accented letters,
// so they go through fromUtf8 rather than a Latin-1 conversion, which would garble them. Rows keep
// the order they are written in; nothing is sorted, trimmed or checked for duplicates, so a blank
// pair becomes a real row.
Dominio D(std::initializer_list<std::pair<const char*, const char*>> itens) {
    Dominio d;
    for (const auto& [v, l] : itens) d.push_back({QString::fromUtf8(v), QString::fromUtf8(l)});
    return d;
}

// The local static is built on the first call and lives until the program ends, so callers can
// hold the returned reference without copying it; the other tables here work the same way. The row
// order is the order that Valores and Legendas hand out, and it isn't numeric: 30 and 31 come
// before 11.
const Dominio& BB() {
    static const Dominio d = D({{"01", "Crédito em Conta Corrente"},
                                {"02", "Crédito Administrativo"},
                                {"03", "DOC/TED - Documento de Crédito"},
                                {"04", "Cartão Salário"},
                                {"05", "Crédito em Conta Poupança"},
                                {"10", "OP à disposição"},
                                {"30", "Liquidação de Títulos do próprio Banco"},
                                {"31", "Pagamento de Títulos de outros Bancos"},
                                {"11", "Pagamento de Contas e Tributos com Código de Barras"},
                                {"16", "Tributo - DARF Normal"},
                                {"17", "Tributo - GPS (Guia da Previdência Social)"},
                                {"18", "Tributo - DARF Simples"},
                                {"21", "Tributo - DARJ"},
                                {"22", "Tributo - GARE-SP ICMS"},
                                {"23", "Tributo - GARE-SP DR"},
                                {"24", "Tributo - GARE-SP ITCMD"}});
    return d;
}

// Used for bank 237 when cnab240 is false. Codes overlap with the CNAB 240 table but don't always
// agree: "05" is a real-time current account credit here and a savings credit there, and "07" and
// "08" exist only here. A stored code must therefore be read back with the same flag it was saved
// with.
const Dominio& BradescoPagfor() {
    static const Dominio d = D({{"01", "Crédito Conta Corrente"},
                                {"02", "Cheque OP - Ordem Pagamento"},
                                {"03", "DOC - Documento Ordem de Crédito"},
                                {"05", "Crédito Conta Corrente Real Time"},
                                {"07", "TED CIP"},
                                {"08", "TED STR"},
                                {"31", "Título de Terceiro (Boleto Bancário)"},
                                {"30", "Rastreamento de Titulo (DDA)"}});
    return d;
}

// The CNAB 240 combo keeps its texts as the bank's file wants them: most end
// in a tab, and the stored description keeps it.
const Dominio& BradescoCnab240() {
    // The tab is part of the text that CodigoModalidade compares, so a trimmed legend finds
    // nothing. Codes 99, 43 and 41 also have a space before the tab, while 30, 31, 47 and 45 have
    // no tab at all. Rows follow the text, not the code.
    static const Dominio d = D({{"99", "Cadastro de favorecidos \t"},
                                {"04", "Cartão Salário\t"},
                                {"02", "Cheque Pagamento / Administrativo\t"},
                                {"01", "Crédito em Conta Corrente\t"},
                                {"05", "Crédito em Conta Poupança\t"},
                                {"50", "Débito em Conta Corrente\t"},
                                {"71", "Depósito Judicial em Conta Corrente\t"},
                                {"72", "Depósito Judicial em Poupança\t"},
                                {"03", "DOC/TED\t"},
                                {"40", "Extrato de Conta Corrente\t"},
                                {"73", "Extrato de Conta Investimento\t"},
                                {"70", "Extrato para Gestão de Caixa\t"},
                                {"30", "Liquidação de Títulos do Próprio Banco"},
                                {"10", "OP à Disposição\t"},
                                {"20", "Pagamento com Autenticação\t"},
                                {"11", "Pagamento de Contas e Tributos com Código de Barras\t"},
                                {"31", "Pagamento de Títulos de Outros Bancos"},
                                {"47", "Pix QR-CODE"},
                                {"45", "Pix Transferência"},
                                {"43", "TED - Mesma Titularidade \t"},
                                {"41", "TED - Outra Titularidade \t"},
                                {"44", "TED para Transferência de Conta Investimento\t"},
                                {"16", "Tributo - DARF Normal\t"},
                                {"18", "Tributo - DARF Simples\t"},
                                {"21", "Tributo - DARJ\t"},
                                {"27", "Tributo - DPVAT\t"},
                                {"23", "Tributo - GARE-SP DR\t"},
                                {"22", "Tributo - GARE-SP ICMS\t"},
                                {"24", "Tributo - GARE-SP ITCMD\t"},
                                {"17", "Tributo - GPS (Guia da Previdência Social)\t"},
                                {"19", "Tributo - IPTU - Prefeituras\t"},
                                {"25", "Tributo - IPVA\t"},
                                {"26", "Tributo - Licenciamento\t"}});
    return d;
}

// The last pair is blank on purpose of the data, not a terminator: it counts as a ninth row, so
// Valores and Legendas both end with an empty string for this bank.
const Dominio& HSBC() {
    static const Dominio d = D({{"01", "Crédito Conta Corrente"},
                                {"02", "Crédito Administrativo"},
                                {"03", "DOC - Documento de Crédito"},
                                {"05", "Crédito em Conta Poupança"},
                                {"07", "Emissão de Cheque Salário"},
                                {"34", "Arrecadação de Tributos Federais"},
                                {"30", "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
                                {"31", "Liquidação de Títulos em Carteira em outros Bancos"},
                                {"", ""}});
    return d;
}

// Legends differ between banks even for the same code: "22" reads "GARE SP ICMS" here and "GARE-SP
// ICMS" in the table for bank 1. Text taken from one bank's list can't be looked up in another's.
const Dominio& Real() {
    static const Dominio d = D({{"01", "Crédito em Conta Corrente"},
                                {"02", "Cheque Pagamento / Administrativo"},
                                {"03", "DOC / TED"},
                                {"10", "Recibo (OP à Disposição)"},
                                {"11", "Pagamento de Contas e Tributos com Código de Barras"},
                                {"16", "Tributo - DARF Normal"},
                                {"17", "Tributo - GPS (Guia da Previdência Social)"},
                                {"18", "Tributo - DARF Simples"},
                                {"20", "Pagamento com Autenticação"},
                                {"22", "Tributo - GARE SP ICMS"},
                                {"23", "Tributo - GARE SP DR"},
                                {"24", "Tributo - GARE SP ITCMD"},
                                {"25", "Tributo - IPVA SP"},
                                {"26", "Tributo - Licenciamento SP"},
                                {"27", "Tributo - DPVAT SP"},
                                {"30", "Liquidação de Títulos do Próprio Banco"},
                                {"31", "Pagamento de Títulos de Outros Bancos"},
                                {"41", "TED - Outra Titularidade"},
                                {"43", "TED - Mesma Titularidade"}});
    return d;
}

// Tax codes follow this bank's own numbering: DARF Simples is "05" here but "18" in the table for
// bank 1, where "05" is a savings credit. Codes mean nothing without the bank number beside them.
const Dominio& Unibanco() {
    static const Dominio d = D({{"01", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)"},
                                {"02", "Crédito em Conta Corrente do Unibanco"},
                                {"03", "OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial"},
                                {"04", "Ordem Pagamento/Cheque Administrativo"},
                                {"30", "Liquidação de Títulos do Próprio Banco"},
                                {"31", "Pagamento de Títulos de Outros Bancos"},
                                {"05", "Tributo - DARF Simples"},
                                {"06", "Tributo - DARF Normal"},
                                {"07", "Tributo - GPS (Guia da Previdência Social)"}});
    return d;
}

// These codes have three characters, and the leading zero counts because codes are compared as
// text: "71" does not match "071".
const Dominio& Citibank() {
    static const Dominio d = D({{"071", "DOC COMPE"},
                                {"072", "Transf. de fundos de uma conta Citibank para outra conta Citibank"},
                                {"073", "Cheque administrativo"},
                                {"081", "Pagamento de título bancário (Ficha de Compensação)"},
                                {"083", "TED (novo)"}});
    return d;
}

// Legends are in capitals and the lookup is case sensitive, so "Darf Normal" does not find "16".
// The escaped quotes are part of the text as well: code "03" reads DOC "C", quotes included.
const Dominio& Itau() {
    static const Dominio d = D({{"01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ"},
                                {"02", "CHEQUE PAGAMENTO/ADMINISTRATIVO"},
                                {"03", "DOC \"C\""},
                                {"05", "CRÉDITO EM CONTA POUPANÇA NO ITAÚ"},
                                {"06", "CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE"},
                                {"07", "DOC \"D\""},
                                {"10", "ORDEM DE PAGAMENTO À DISPOSIÇÃO"},
                                {"13", "PAGAMENTO DE CONCESSIONÁRIAS"},
                                {"16", "DARF NORMAL"},
                                {"17", "GPS - GUIA DA PREVIDÊNCIA SOCIAL"},
                                {"18", "DARF SIMPLES"},
                                {"19", "IPTU"},
                                {"22", "GARE - SP ICMS"},
                                {"25", "IPVA"},
                                {"27", "DPVAT"},
                                {"28", "GR-PR - COM CÓDIGO DE BARRAS"},
                                {"30", "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"},
                                {"31", "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"},
                                {"41", "TED - OUTRO TITULAR"},
                                {"43", "TED - MESMO TITULAR"},
                                {"60", "CARTÃO SALÁRIO"},
                                {"45", "PIX TRANSFERÊNCIA"},
                                {"47", "PIX QR-CODE"}});
    return d;
}

// Code "03" covers DOC and both kinds of TED in one row, so the mode alone doesn't tell which was
// chosen. CamarasCompensacao(33) holds separate codes for them.
const Dominio& Santander() {
    static const Dominio d = D({{"01", "Crédito em Conta Corrente"},
                                {"03", "Transferências para outros bancos (DOC, TED CIP e TED STR)"},
                                {"05", "Crédito em Conta Poupança"},
                                {"10", "Ordem de Pagamento/Recibo"},
                                {"11", "Pagamento de Contas e Tributos com Código de Barras"},
                                {"16", "Tributo - DARF Normal"},
                                {"17", "Tributo - GPS (Guia da Previdência Social)"},
                                {"18", "Tributo - DARF Simples"},
                                {"20", "Caixa \"Autenticação\""},
                                {"22", "Tributo - GARE SP ICMS"},
                                {"23", "Tributo - GARE SP DR"},
                                {"24", "Tributo - GARE SP ITCMD"},
                                {"25", "Tributo - IPVA SP, RS e MG"},
                                {"26", "Tributo - LICENCIAMENTO SP, RS e MG"},
                                {"27", "Tributo - DPVAT SP, RS e MG"},
                                {"30", "Liquidação de Títulos do Próprio Banco"},
                                {"31", "Liquidação de Títulos outros Bancos"},
                                {"35", "Ordem de Crédito por Teleprocessamento - OCT"}});
    return d;
}

// A real, empty list rather than a null pointer, so ModalidadesBanco can return a reference for
// any bank number and loops over the result simply run zero times.
const Dominio& Vazio() {
    static const Dominio d;
    return d;
}

} // namespace

// Chooses the table by bank number; CodigoModalidade and TextoModalidade both go through here, so
// a bank added to this switch works in both directions at once. A number with no case gets the
// empty list, not an error.
const Dominio& ModalidadesBanco(int banco, bool cnab240) {
    switch (banco) {
    case 1:
        return BB();
    case 33:
        return Santander();
    case 237:
        // The only case that looks at cnab240. For the other banks the flag has no effect:
        // ModalidadesBanco(341, true) and ModalidadesBanco(341, false) return the same object.
        return cnab240 ? BradescoCnab240() : BradescoPagfor();
    case 341:
        return Itau();
    case 356:
        return Real();
    case 399:
        return HSBC();
    case 409:
        return Unibanco();
    case 745:
        return Citibank();
    default:
        return Vazio();
    }
}

// Turns a shown text back into its code by scanning the bank's table from the top; the first exact
// match wins. For bank 1, "Cartão Salário" gives "04". For bank 237 with cnab240 true the same
// word needs its trailing tab to give "04", and with cnab240 false it isn't in the table at all.
QString CodigoModalidade(int banco, bool cnab240, const QString& texto) {
    for (const Opcao& o : ModalidadesBanco(banco, cnab240))
        if (o.legenda == texto) return o.valor;
    // An empty result means that no row matched, which includes any bank without a table. Test it
    // with isEmpty(), because a matched blank row for bank 399 also gives an empty code.
    return {};
}

// The reverse of CodigoModalidade: for bank 341, "45" gives "PIX TRANSFERÊNCIA", and that text
// gives "45" again. An empty code is never matched, so the blank row of bank 399 is passed over.
// The legend comes back exactly as stored, tabs included, which is what lets it be looked up
// again.
QString TextoModalidade(int banco, bool cnab240, const QString& codigo) {
    for (const Opcao& o : ModalidadesBanco(banco, cnab240))
        if (!codigo.isEmpty() && o.valor == codigo) return o.legenda;
    // Reached for an empty code, a code the bank doesn't list (such as "45" for bank 1) or a bank
    // with no table.
    return {};
}

// None of these four banks has a case in ModalidadesBanco, so the lookups above find nothing for
// them. A false result doesn't promise a table either: an unlisted number such as 999 gives false
// here and an empty list there.
bool ModalidadePorLista(int banco) { return banco == 41 || banco == 422 || banco == 637 || banco == 756; }

const Dominio& TiposPessoa() {
    static const Dominio d = D({{"F", "Física"}, {"J", "Jurídica"}});
    return d;
}
// The digit in the legend matches the stored code here, but not in TiposContaSantander, which
// shows the same two legends.
const Dominio& TiposContaCorrente() {
    static const Dominio d = D({{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}});
    return d;
}
// Same legends as TiposContaCorrente with other codes: "2 - Poupança" is stored as "PP" here and
// as "2" there. Read a value back through the list it was saved from.
const Dominio& TiposContaSantander() {
    static const Dominio d = D({{"CC", "1 - Conta Corrente"}, {"PP", "2 - Poupança"}});
    return d;
}
// The numbering differs from TiposContaCorrente: savings is "03" here and "2" there, while "02"
// here is a payment account.
const Dominio& TiposContaPix() {
    static const Dominio d = D({{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}});
    return d;
}
// The first digit separates individual from joint accounts and the second gives the kind: "02" is
// an individual savings account and "12" a joint one. A new kind needs a row in both halves to
// keep this pattern.
const Dominio& TiposContaDocPagfor() {
    static const Dominio d = D({{"01", "Conta Corrente Individual"},
                                {"02", "Conta Poupança Individual"},
                                {"03", "Cota Depósito judicial/Dep. consignação Individual"},
                                {"11", "Conta Corrente Conjunta"},
                                {"12", "Conta Poupança Conjunta"},
                                {"13", "Conta depósito judicial/Dep. consignação conjunta"}});
    return d;
}
// Gives the clearing codes for a bank. The same channel is coded differently from list to list:
// TED is "018" by default, "7" for bank 409 and "02" for bank 422. All five lists are built on the
// first call, whichever bank is asked for.
const Dominio& CamarasCompensacao(int banco) {
    static const Dominio docTed = D({{"700", "DOC"}, {"018", "TED"}});
    static const Dominio banrisul = D({{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}});
    // TED is split in two here: "018" for CIP and "810" for STR, with "888" covering either. In
    // the default list "018" is simply TED.
    static const Dominio santander =
        D({{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}});
    static const Dominio unibanco = D({{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}});
    static const Dominio safra = D({{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}});
    switch (banco) {
    case 41:
        return banrisul;
    case 33:
        return santander;
    case 409:
        return unibanco;
    case 422:
        return safra;
    // Unlike ModalidadesBanco, an unlisted bank gets a usable DOC and TED list instead of an empty
    // one.
    default:
        return docTed;
    }
}
const Dominio& TiposDocTedPagfor() {
    static const Dominio d = D({{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}});
    return d;
}
const Dominio& TiposDocumentoPagfor() {
    static const Dominio d = D({{"01", "Nota Fiscal / Fatura"},
                                {"02", "Fatura"},
                                {"03", "Nota Fiscal"},
                                {"04", "Duplicata"},
                                {"05", "Outros"}});
    return d;
}
// Codes are letters of two or three characters and aren't padded: "NP" is stored as it stands, so
// code that writes a fixed-width field has to allow for the shorter ones.
const Dominio& TiposDocumentoSafra() {
    static const Dominio d = D({{"DUP", "Duplicata"},
                                {"NF", "Nota Fiscal"},
                                {"REC", "Recibo"},
                                {"NFF", "NFF"},
                                {"BLQ", "Bloqueto"},
                                {"OUT", "Outros"},
                                {"NP", "Nota Promissória"}});
    return d;
}
// The flag swaps the codes of the first two rows and nothing else: "1" is CNPJ when cnpjPrimeiro
// is true and CPF when it is false. CNPJ is listed first in both. Reading a stored "1" or "2" with
// the wrong flag still gives a valid legend, just the other one, so the mistake raises no error.
const Dominio& TiposContribuinte(bool cnpjPrimeiro) {
    static const Dominio cnpj = D({{"1", "CNPJ"},
                                   {"2", "CPF"},
                                   {"3", "NIT / PIS / PASEP"},
                                   {"4", "CEI"},
                                   {"6", "NB"},
                                   {"7", "Nº do Título"},
                                   {"8", "DEBCAD"},
                                   {"9", "REFERÊNCIA"}});
    // From "3" onward the rows repeat those of the list above, so a change to one of them has to
    // be made in both. Neither list has a "5".
    static const Dominio cpf = D({{"2", "CNPJ"},
                                  {"1", "CPF"},
                                  {"3", "NIT / PIS / PASEP"},
                                  {"4", "CEI"},
                                  {"6", "NB"},
                                  {"7", "Nº do Título"},
                                  {"8", "DEBCAD"},
                                  {"9", "REFERÊNCIA"}});
    return cnpjPrimeiro ? cnpj : cpf;
}
// Codes "1" and "2" are the single payments, so a numbered instalment is stored as its number plus
// two: Parcela Nº 1 is "3" and Parcela Nº 6 is "8".
const Dominio& ParcelasIpva(bool comDpvat) {
    static const Dominio real = D({{"1", "Parcela Única com Desconto"},
                                   {"2", "Parcela Única sem Desconto"},
                                   {"3", "Parcela Nº 1"},
                                   {"4", "Parcela Nº 2"},
                                   {"5", "Parcela Nº 3"},
                                   {"6", "Parcela Nº 4"},
                                   {"7", "Parcela Nº 5"},
                                   {"8", "Parcela Nº 6"}});
    // Puts the "0" row in front of a copy of the eight IPVA rows, giving nine. It must stay below
    // the declaration of real, which has to be built first; being static, real needs no capture.
    // Rows added to real turn up here too.
    static const Dominio dpvat = [] {
        Dominio d = D({{"0", "Pagamento de DPVAT"}});
        d.insert(d.end(), real.begin(), real.end());
        return d;
    }();
    return comDpvat ? dpvat : real;
}
// The flag only adds a fifth row at the end; codes "01" to "04" mean the same in both lists, so a
// stored key type in that range reads alike with either flag.
const Dominio& TiposChavePix(bool dadosBancarios) {
    static const Dominio quatro =
        D({{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}});
    static const Dominio cinco = [] {
        // Works on a copy, so adding "05" leaves the four-row list untouched.
        Dominio d = quatro;
        d.push_back({QStringLiteral("05"), QStringLiteral("Dados Bancários")});
        return d;
    }();
    return dadosBancarios ? cinco : quatro;
}
// The two lists share codes but not meaning: "03" is a credit card debit in one and an exclusion
// in the other. The stored value can only be read with the flag that was used to choose it.
const Dominio& IndicativosFormaPagamento(bool safra) {
    static const Dominio debito = D({{"01", "Débito em Conta Corrente"},
                                     {"02", "Débito Empréstimo/Financiamento"},
                                     {"03", "Débito Cartão de Crédito"}});
    static const Dominio ocorrencia = D({{"01", "Inclusão"},
                                         {"02", "Alteração"},
                                         {"03", "Exclusão"},
                                         {"04", "Autorização"},
                                         {"05", "Bloqueio"},
                                         {"06", "Desbloqueio"}});
    return safra ? ocorrencia : debito;
}

// Returns the purpose list for one payment kind. The first call builds every table below, and
// later calls only run the switch. Codes belong to their list and their width varies: salaries are
// "6" in docOutra, "06" in bradesco, "30" in bb and "1" in unibanco.
const Dominio& Finalidades(Finalidade lista) {
    static const Dominio docOutra = D({{"1", "Crédito em Conta Corrente"},
                                       {"2", "Pagamento de Aluguel/Condomínios"},
                                       {"3", "Pagamento de Duplicatas/Títulos"},
                                       {"4", "Pagamento de Dividendos"},
                                       {"5", "Pagamento de Mensalidades Escolares"},
                                       {"6", "Pagamento de Salários"},
                                       {"7", "Pagamento de Fornec/Honor."},
                                       {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
                                       {"9", "Repasse Arrec./Pagto Tributos"},
                                       {"10", "Transferência Internac. em Reais"},
                                       {"11", "DOC/TED para Poupança"},
                                       {"12", "DOC/TED para Depósito Judicial"},
                                       {"13", "Pensão Alimentícia"},
                                       {"14", "Restituição de Imposto de Renda"},
                                       {"99", "Outros"}});
    // Keeps just two of the codes in docOutra, with the same numbers, but "12" reads "DOC para"
    // here and "DOC/TED para" there, so a legend can't be carried from one list to the other.
    static const Dominio docMesma = D({{"1", "Crédito em Conta Corrente"}, {"12", "DOC para Depósito Judicial"}});
    // The payroll codes 30 to 33 and 39 sit after 95, so the rows aren't in numeric order and
    // can't be searched as if they were.
    static const Dominio hsbc = D({{"10", "Pagamento de Dividendos"},
                                   {"20", "Pagamento de Fornecedores"},
                                   {"22", "Paramento de Tributos de Impostos"},
                                   {"34", "Pagamento de Empréstimos"},
                                   {"36", "Pagamento de Comissões"},
                                   {"40", "Pagamento de Lojistas"},
                                   {"60", "Pagamento Despesas Viajante em Trânsito"},
                                   {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
                                   {"62", "Reembolso de Despesas"},
                                   {"70", "Reembolso Autorizado"},
                                   {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"},
                                   {"91", "Pagamento Assistência Médica/Odontológica"},
                                   {"92", "Pagamento PIS/PASEP"},
                                   {"95", "Pagamento da Guia da Previdência Social"},
                                   {"30", "Pagamento Salário"},
                                   {"31", "Pagamento Adiantamento Salário"},
                                   {"32", "Pagamento Décimo Terceiro"},
                                   {"33", "Pagamento de Férias"},
                                   {"39", "Pagamento Aposentadoria/Outras"}});
    static const Dominio bb = D({{"20", "Pagamento Fornecedor"},
                                 {"30", "Pagamento Salários"},
                                 {"50", "Pagamento Sinistros Segurados"},
                                 {"60", "Pagamento Despesas Viajante em Trânsito"},
                                 {"70", "Pagamento Autorizado"},
                                 {"75", "Pagamento Credenciados"},
                                 {"80", "Pagto Representantes/Vendedores Autorizados"},
                                 {"90", "Pagamento Benefícios"},
                                 {"98", "Pagamento Diversos"},
                                 {"22", "Pagamento de Contas, Tributos e Impostos"}});
    // The santander list below is derived from this one, so adding, removing or rewording a row
    // here changes both.
    static const Dominio real = D({{"03", "Bloqueto Eletrônico"},
                                   {"10", "Pagamento Dividendos"},
                                   {"14", "Consulta de Tributos a pagar"},
                                   {"20", "Pagamento Fornecedor"},
                                   {"22", "Pagamento de Contas, Tributos e Impostos"},
                                   {"29", "Alegação do Sacado"},
                                   {"30", "Pagamento Salários"},
                                   {"50", "Pagamento Sinistros Segurados"},
                                   {"60", "Pagamento Despesas Viajante em Trânsito"},
                                   {"70", "Pagamento Autorizado"},
                                   {"75", "Pagamento Credenciados"},
                                   {"80", "Pagamento Representantes/Vendedores Autorizados"},
                                   {"90", "Pagamento Benefícios"},
                                   {"98", "Pagamentos Diversos"}});
    // Walks the fourteen rows of real in order and gives thirteen: "30" is dropped and "80" gets a
    // shorter legend. Everything else is copied as it is, so "29" is followed directly by "50". It
    // has to be declared after real.
    static const Dominio santander = [] {
        Dominio d;
        for (const Opcao& o : real) {
            if (o.valor == QLatin1String("30")) continue;
            // Only the legend is replaced; the code stays "80", so the stored value is the same in
            // both lists.
            d.push_back(o.valor == QLatin1String("80")
                            ? Opcao{o.valor, QStringLiteral("Pagamento Representantes/Vendedores")}
                            : o);
        }
        return d;
    }();
    static const Dominio itau = D({{"10", "Dividendos"},
                                   {"15", "Debêntures"},
                                   {"20", "Fornecedores"},
                                   {"22", "Tributos"},
                                   {"30", "Salários"},
                                   {"40", "Fundos De Investimentos"},
                                   {"50", "Sinistros De Seguros"},
                                   {"60", "Despesas Viajante Em Trânsito"},
                                   {"80", "Representantes Autorizados"},
                                   {"90", "Benefícios"},
                                   {"98", "Diversos"}});
    // Close to docOutra but not interchangeable with it: codes are padded to two digits, and "13"
    // is "Outros" here but "Pensão Alimentícia" there, where "Outros" is "99". Codes 14 and 15 are
    // absent.
    static const Dominio bradesco = D({{"01", "Crédito em Conta"},
                                       {"02", "Pagamento de Aluguel/Condomínio"},
                                       {"03", "Pagamento de Duplicata/Títulos"},
                                       {"04", "Pagamento de Dividendos"},
                                       {"05", "Pagamento de Mensalidade Escolar"},
                                       {"06", "Pagamento de Salários"},
                                       {"07", "Pagamento a Fornecedores"},
                                       {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
                                       {"09", "Repasse de Arrecadação/Pagamento de Tributos"},
                                       {"10", "Transferência Internacional em Real"},
                                       {"11", "DOC para Poupança"},
                                       {"12", "DOC para Depósito Judicial"},
                                       {"13", "Outros"},
                                       {"16", "Pagamento de bolsa auxílio"},
                                       {"17", "Remuneração à cooperado"},
                                       {"18", "Pagamento de honorários"},
                                       {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}});
    static const Dominio unibanco = D({{"1", "Pagamento Salários"},
                                       {"2", "Pagamento de Fornecedores"},
                                       {"3", "Pagamento de Terceiros"},
                                       {"4", "Seviços"},
                                       {"7", "Ordem de Pagamento"},
                                       {"8", "Cheque Administrativo"}});
    // Besides its own case, this is the list returned when no case matches, so its contents also
    // act as the fallback.
    static const Dominio boletoBB = D({{"14", "Consulta de Tributos a pagar"},
                                       {"22", "Pagamento de Contas, Tributos e Impostos"},
                                       {"90", "Pagamento Benefícios"},
                                       {"98", "Pagamentos Diversos"}});
    static const Dominio boletoItau =
        D({{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}});
    // Shares "22" and "98" with boletoItau, but "22" reads "Pagamento de Tributos" here and
    // "Tributos" there. Match on the code when moving between the two.
    static const Dominio tributoItau =
        D({{"22", "Pagamento de Tributos"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}});
    // With no default label, compilers that check enum switches can warn when a new Finalidade
    // value has no case here.
    switch (lista) {
    case Finalidade::DocPagforOutra:
        return docOutra;
    case Finalidade::DocPagforMesma:
        return docMesma;
    case Finalidade::CreditoHSBC:
        return hsbc;
    case Finalidade::CreditoBB:
        return bb;
    case Finalidade::CreditoReal:
        return real;
    case Finalidade::CreditoSantander:
        return santander;
    case Finalidade::CreditoItau:
        return itau;
    case Finalidade::CreditoBradesco:
        return bradesco;
    case Finalidade::CreditoUnibanco:
        return unibanco;
    case Finalidade::BoletoTributoBB:
        return boletoBB;
    case Finalidade::BoletoItau:
        return boletoItau;
    case Finalidade::TributoItau:
        return tributoItau;
    }
    // Reached only by a value with no case above. Without it the function would end with no
    // reference to return, which is undefined behaviour.
    return boletoBB;
}

// Copies the codes into a new list in table order. Valores and Legendas run in step, so the same
// index in both refers to the same row: for TiposPessoa, index 1 gives "J" and "Jurídica". Sorting
// or filtering one of them alone breaks that pairing.
QStringList Valores(const Dominio& d) {
    QStringList l;
    for (const Opcao& o : d) l << o.valor;
    return l;
}

// Texts are copied untouched, including trailing tabs, so an entry picked from this list can go
// straight to CodigoModalidade for the same bank and flag. An empty table gives an empty list.
QStringList Legendas(const Dominio& d) {
    QStringList l;
    for (const Opcao& o : d) l << o.legenda;
    return l;
}

} // namespace zelta::modalidade
