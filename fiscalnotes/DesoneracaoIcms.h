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

// Writes the decision into the item's VALOR_DESONERACAO_ICMS,
// MOTIVO_DESONERACAO_ICMS and COD_AJUSTE_ICMS_DESONERADO.
void Aplica(const Resultado& r, db::DataSet& item, const QString& codigoAjuste);

} // namespace zelta::desoneracao_icms
