#pragma once
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// ICMS relief (ICMS desonerado) of an incoming item: the relieved value by
// the firm's billing method, the ICMS situation's kind and the company's
// fiscal benefits, and the lookups it takes.
namespace zelta::item {

// What the relief of one item is worked out from.
struct TEntradaDesoneracao {
    QString metodo;           // CALCULO_FATURAMENTO: "METODO_M", "METODO_E", "METODO_H", "METODO_O", "METODO_P"
    core::Decimal aliquota;   // ALIQUOTA_DESONERACAO
    core::Decimal base;       // BASE_CALCULO_ICMS
    core::Decimal mercadoria; // VALOR_MERCADORIA
    core::Decimal reducao;    // REDUCAO_ICMS
    int resolucao = 0;        // POSSUI_RESOLUCAO_ICMS_SEFAZ
    bool beneficio = false;   // the company asks for a benefit, has one for the situation, and a rate is there
    int tipoTributacao = 0, diferimento = 0, tipoReducao = 0; // of the ICMS situation
    QString suframa;                                          // the note's free-zone registration
    QDate entrada, validadeSuframa;
    int orgaoPublico = 0; // the party is a public body
    QString codigoAjuste; // EFD adjustment code to name
};

// The relief columns of the item: as they are, and as the computation leaves them.
struct TDesoneracao {
    core::Decimal valor; // VALOR_DESONERACAO, unrounded
    QVariant motivo;     // MOTIVO_DESONERACAO_ICMS: 7 free zone, 8 public body, 9 other
    QVariant codigo;     // COD_AJUSTE_ICMS_DESONERADO
    bool operator==(const TDesoneracao&) const = default;
};

// The relief for `e` starting from the item's `atual` columns. A computed
// value of 0 or less is written without touching reason and code; a relief
// that no longer applies clears a positive value with its reason and code.
// A rate of 100 or more leaves the columns as they are where the grossed-up
// formulas would divide by zero (the rate's exit refuses such a rate).
TDesoneracao CalcularDesoneracaoIcms(const TEntradaDesoneracao& e, const TDesoneracao& atual);

// The rate's exit refuses a relief of 100 % or more with this text.
inline constexpr const char* kMsgAliquotaDesoneracao =
    "A alíquota de desoneração deve ser menor que 100%. Por favor verifique!";
bool AliquotaDesoneracaoValida(const core::Decimal& aliquota);

// Whether the company holds a benefit for the ICMS situation.
bool PossuiBeneficioIcms(const QString& situacao, const QVariant& empresa, const QString& banco);
// The EFD adjustment code of relief ("ID") for the state and category; empty when none.
QString BuscaCodigoAjusteDesoneracao(const QString& uf, const QVariant& categoria, const QString& banco);
// The company's demand for a fiscal benefit before relieving ICMS; 0 when the company has no row.
int ExigeBeneficioFiscalIcms(const QVariant& empresa, const QString& banco);

// Which relief edits are open: the rate with a bulletin category whose item
// already has a reason or whose company demands a benefit, else under a
// special regime; the value while its release box is ticked. `zera` says the
// relief is to be emptied (nothing makes it apply).
struct TCamposDesoneracao {
    bool aliquota = false, valor = false, marca = false, zera = false;
};
TCamposDesoneracao HabilitaCamposDesoneracao(int solicitaBoletim, bool possuiMotivo, int exigeBeneficio,
                                             int regimeEspecial, bool marcaTicada);

} // namespace zelta::item
