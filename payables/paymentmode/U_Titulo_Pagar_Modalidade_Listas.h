#pragma once
// The fixed lists of the payment-mode window: each paying bank's modalities
// (the code stored, the combo's text, which is also the description stored)
// and the value domains of the coded columns its radio groups write.
#include <QString>
#include <QStringList>
#include <vector>

namespace zelta::modalidade {

// One choice: the value written into the row and the text shown.
struct Opcao {
    QString valor;
    QString legenda;
};
using Dominio = std::vector<Opcao>;

// The modalities of a paying bank whose combo has a fixed list, in the combo's
// order; `cnab240` picks Bradesco's CNAB 240 set over its older one. Empty for
// the banks whose list comes from the database (41, 422, 637, 756) and for
// any other bank.
const Dominio& ModalidadesBanco(int banco, bool cnab240);

// The code of a combo text of the bank's fixed list, empty when none (HSBC's
// blank item sets no code).
QString CodigoModalidade(int banco, bool cnab240, const QString& texto);
// The combo text of a code, empty when the bank's list has no such code.
QString TextoModalidade(int banco, bool cnab240, const QString& codigo);

// The banks whose modality list is read from ZELTA_FIN.V_DESCRICAO_MODALIDADE_PAGTO.
bool ModalidadePorLista(int banco);

// Value domains (value = what the group writes, caption = its item text).
const Dominio& TiposPessoa();
const Dominio& TiposContaCorrente();  // "1" / "2"
const Dominio& TiposContaSantander(); // "CC" / "PP"
const Dominio& TiposContaPix();       // "01" to "03"
const Dominio& TiposContaDocPagfor(); // Bradesco Pagfor DOC/TED
// Clearing chamber by bank: BB, HSBC, Real, Sofisa, Sicoob "700"/"018";
// Banrisul with "009"; Santander, Unibanco and Safra their own.
const Dominio& CamarasCompensacao(int banco);
const Dominio& TiposDocTedPagfor();    // CAMPO_LIVRE "C" / "D"
const Dominio& TiposDocumentoPagfor(); // "01" to "05"
const Dominio& TiposDocumentoSafra();
// TIPO_CONTRIBUINTE: `cnpjPrimeiro` gives "1" CNPJ, "2" CPF; otherwise the reverse.
const Dominio& TiposContribuinte(bool cnpjPrimeiro);
const Dominio& ParcelasIpva(bool comDpvat);
const Dominio& TiposChavePix(bool dadosBancarios);
const Dominio& IndicativosFormaPagamento(bool safra);

// FINALIDADE_DOC by bank and sub-tab.
enum class Finalidade {
    DocPagforOutra, // Bradesco Pagfor DOC/TED, kind "C"
    DocPagforMesma, // kind "D"
    CreditoHSBC,
    CreditoBB,
    CreditoReal,
    CreditoSantander, // credit and boletos
    CreditoItau,      // credit and PIX
    CreditoBradesco,  // Bradesco CNAB 240 credit and PIX, Sofisa PIX
    CreditoUnibanco,
    BoletoTributoBB, // boletos of BB and Real; taxes of BB, Real, Unibanco, Santander
    BoletoItau,      // boletos of Itaú and Bradesco CNAB 240
    TributoItau,     // taxes of Itaú and Bradesco CNAB 240
};
const Dominio& Finalidades(Finalidade lista);

QStringList Valores(const Dominio& d);
QStringList Legendas(const Dominio& d);

} // namespace zelta::modalidade
