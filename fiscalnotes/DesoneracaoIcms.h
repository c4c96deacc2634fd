#pragma once
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace zelta::db {
class DataSet;
}

// The ICMS desoneration of a billed item: which relieved value, reason and
// adjustment code the firm's billing method gives for the note's SUFRAMA and
// public-body flags, the item's tax type, the ICMS group's benefit and the
// situation's deferral and reduction type. The rules need no window; the
// billed-items form feeds them and writes their answer into the item.
namespace zelta::desoneracao_icms {

// Reasons of a relieved ICMS (MOTIVO_DESONERACAO_ICMS).
enum Motivo { MotivoSuframa = 7, MotivoOrgaoPublico = 8, MotivoOutros = 9 };

struct Entrada {
    QString metodo;  // calculo_faturamento: METODO_M, _E, _H, _O, _P act; any other leaves it
    QString suframa; // the note's SUFRAMA (empty: none)
    QDate dataSaida;
    QDate validadeSuframa;  // null: no valid registration
    QString operacao;       // the note's OPERACAO ("B" never takes the SUFRAMA case)
    int orgaoPublico = 0;   // 1: a sale to a public body
    int exigeBeneficio = 0; // EXIGE_BENEFICIO_FISCAL_ICMS of the note
    // Whether the company holds the benefit for the situation; asked only when a rule needs it.
    std::function<bool()> empresaPossuiBeneficio;
    int tipoTributacao = 0;   // T
    int resolucaoSefaz33 = 0; // R
    int diferimento = 0;      // D
    int tipoReducao = 0;      // TR
    core::Decimal aliquota;   // a: ALIQUOTA_DESONERACAO
    core::Decimal base;       // B: BASE_CALCULO_ICMS
    core::Decimal preco;      // P: PRECO_NOTA_FISCAL
    core::Decimal reducao;    // r: ALIQUOTA_REDUCAO
};

// What the rules do to the item's three fields.
struct Resultado {
    enum class Acao {
        Nada,            // the fields stay as they are
        Limpa,           // a value above 0 becomes 0, reason and code null
        Define,          // the value; the reason when it is above 0
        DefineComCodigo, // as Define, and the group's adjustment code when above 0
        MarcaValor,      // the value stays (or becomes `valor` when given); above 0 takes reason and code
        SoValor,         // the value; reason and code untouched
        Zera,            // the value 0, reason and code null, whatever the value was
    };
    Acao acao = Acao::Nada;
    std::optional<core::Decimal> valor;
    int motivo = 0;
};

// a / 100 × B.
core::Decimal F1(const core::Decimal& a, const core::Decimal& B);
// The note price grossed up by the relieved rate, times that rate: P / (1 − a/100) × a/100.
core::Decimal F2(const core::Decimal& a, const core::Decimal& P);
// (1 − a/100 × (1 − r/100)) × P / (1 − a/100) − P.
core::Decimal F3(const core::Decimal& a, const core::Decimal& P, const core::Decimal& r);

// The refusal when a grossed-up formula is needed with a rate of 100 or more
// (it would divide by zero or by a negative share).
extern const char* const kAliquotaInvalida;

// The decision for the inputs. Throws zelta::Exception with kAliquotaInvalida
// when the answer needs F2 or F3 and the rate is 100 or more.
Resultado Decide(const Entrada& e);

// The desoneration of a stand-alone note's item, by the ICMS resolution flag,
// the note's benefit demand and exemptions, and the situation; the grossed-up
// formulas take the base of BaseDesoneracaoAvulsa and are not rounded.
struct EntradaAvulsa {
    int resolucaoSefaz33 = 0; // V_PossuiResolucaoSefaz_33
    int exigeBeneficio = 0;   // E: EXIGE_BENEFICIO_FISCAL_ICMS of the note
    QString suframa;
    QDate dataSaida, validadeSuframa;
    QString operacao;     // the category's OPERACAO ("B" never takes the SUFRAMA case)
    int orgaoPublico = 0; // 1: a sale to a public body
    std::function<bool()> empresaPossuiBeneficio; // K, asked only when a rule needs it
    int tipoTributacao = 0, diferimento = 0, tipoReducao = 0;
    core::Decimal total;    // T: VALOR_TOTAL
    core::Decimal aliquota; // A: ALIQUOTA_DESONERACAO
    core::Decimal reducao;  // R: REDUCAO_BASE_ICMS
    core::Decimal base;     // B
};
// Throws zelta::Exception with kAliquotaInvalida when a grossed-up formula is
// needed with a rate of 100 or more.
Resultado DecideAvulsa(const EntradaAvulsa& e);

// The base a stand-alone item's relieved ICMS is grossed up from: the item
// total for a complementary note or a point-of-sale note without coupon and
// without discount value, else the gross value (weight for "KG", else quantity, times the price).
struct NotaDesoneracao {
    bool existe = false, complemento = false, pontoVenda = false, cupom = false;
    core::Decimal descontoValor;
};
core::Decimal BaseDesoneracaoAvulsa(const NotaDesoneracao& nota, const core::Decimal& total, const QString& unidade,
                                    const core::Decimal& peso, const core::Decimal& quantidade,
                                    const core::Decimal& valorUnitario);

// Writes the decision into the item's relieved value (VALOR_DESONERACAO_ICMS
// of a billed item, VALOR_DESONERACAO of a stand-alone one),
// MOTIVO_DESONERACAO_ICMS and COD_AJUSTE_ICMS_DESONERADO.
void Aplica(const Resultado& r, db::DataSet& item, const QString& codigoAjuste,
            const char* campoValor = "VALOR_DESONERACAO_ICMS");

} // namespace zelta::desoneracao_icms
