#pragma once
// How billing fills the bank-slip title component from one row of the laser
// slip query: the payee and its account, the payer, the wallet, the values
// and the instruction lines by the company's billing method and bank.
#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

namespace zelta {

class TqsTitulo;

namespace boleto_faturamento {

// The settings of the run the filling reads.
struct Regras {
    QString metodoFaturamento;          // CONFIG_ZELTA.CALCULO_FATURAMENTO
    QString calculoMora;                // CONFIG_ZELTA.CALCULO_MORA
    bool abatimentoNoBoleto = false;    // sales parameter DESCONTO_ABATIMENTO_BOLETO is 1
    std::optional<bool> comprovanteEntrega;  // financial parameter IMPRIME_COMPROVANTE_ENTREGA, when the company has one
};

// The bank's (or account's) slip observation after its placeholders were
// replaced; `existe` false when the bank and account have none.
struct Observacao {
    bool existe = false;
    QString texto;
    bool comAbatimento = false;  // the rebate sentence replaced a placeholder
};

// Fills `t` from the slip row `r`, the payee company `cedente` (CEDENTE, CGC,
// ENDERECO, CEP, BAIRRO, CIDADE, UF), the accounts' agencies `agencia`, the
// observation and the nosso-número drawn for the title. Money is exact.
void Preenche(TqsTitulo& t, const db::DataSet& r, const db::DataSet& cedente, const db::DataSet& agencia,
              const Observacao& observacao, const QString& nossoNumero, const Regras& regras);

// The observation text with "<numero nota>", "<numero pedido>", "<codigo
// cliente>", "<codigo agente>", "<valor abatimento>" and "<valor_multa>"
// replaced for the title of row `r`; a lookup that fails leaves its
// placeholder as it was.
Observacao SubstituiObservacao(const QString& texto, const db::DataSet& r);

} // namespace boleto_faturamento
} // namespace zelta
