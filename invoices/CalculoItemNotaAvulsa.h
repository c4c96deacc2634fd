#pragma once
// The money side of one line of a stand-alone note: the two roundings of the
// item form, the weight-priced rounding, the recalculation from the unit price
// or from the total, and the ISS of a service note. The routines read and
// write the item row (the detail's item dataset) and take everything else the
// item form knows through Contexto; they post nothing.
#include "platform/core/Decimal.h"

#include <QString>
#include <functional>

namespace zelta::db {
class DataSet;
}

namespace zelta::calculo_item_avulsa {

// Rounded to `casas` places, halves to the even neighbour (0.125 -> 0.12).
core::Decimal RedondaValores(int casas, const core::Decimal& valor);

// Places of the note's currency: none for the national currency of a company
// in country 5860, whose currency has no cents; two otherwise.
int CasasMoeda(double codigoPaisEmpresa, double codigoIndiceNota, double moedaNacional);

// Rounded by the database (halves away from zero) to `casas` places; the
// values are bound. A database error propagates.
core::Decimal ArredondaValorMoeda(const core::Decimal& valor, int casas);

// Two decimals, half up on the third decimal digit only; a negative value is
// cut toward zero (-1.235 -> -1.23).
core::Decimal Truncar(const core::Decimal& valor);

// What the recalculation reads beyond the item row.
struct Contexto {
    QString ramoAtividade;                  // the company's activity ("AGRI" prices by quantity)
    QString notaPdv;                        // the note's NOTA_PDV ("0": the total is net of the discount)
    core::Decimal despesasNota;             // the note's DESPESAS_ACESSORIAS
    core::Decimal totalProdutosDetalhe;     // the products total the detail shows
    bool complementar = false;              // the category's NOTA_COMPLEMENTO
    bool notaServicoEletronica = false;     // the category's NOTA_SERVICO_ELETRONICA is 1
    bool transferenciaIcms = false;         // the category's NOTA_TRANSFERENCIA_ICMS is 1
    bool somaIpiBaseIcms = false;           // IPI enters the ICMS base
    bool ivaVisivel = false;                // the IVA page of the 5860 layout is shown
    int casasMoeda = 2;                     // see CasasMoeda
    int indicador = 0, consumidorFinal = 0; // the recipient's ICMS indicator and final-consumer flag
    bool quantidadesMudaram = false;        // quantity, weight or unit price left with another value
    // Deductions from the PIS and COFINS bases: the ICMS group's when it has its
    // own exception, else the company's.
    bool excecaoGrupo = false;
    bool grupoIcmsPis = false, grupoIcmsCofins = false, grupoFecpPis = false, grupoFecpCofins = false;
    bool empresaIcmsPis = false, empresaIcmsCofins = false, empresaFecpPis = false, empresaFecpCofins = false;
    // The monophasic fuel values, run at the end when the line is a monophasic product.
    std::function<void()> monofasico;
    // The DIFAL of the line, run by the recalculation from the total.
    std::function<void()> difal;
};

// What the item form keeps between recalculations.
struct Estado {
    QString campoDesconto;                // "PERC", "VALOR" or empty: the discount field typed last
    core::Decimal valorTotalProdutosNota; // the note's products total, moved by each recalculation
    core::Decimal v_base_cheia;           // the full ICMS base before the reduction
};

// The line recalculated from its unit price.
void Valor_Total(db::DataSet& item, const Contexto& c, Estado& e);
// The line recalculated from its total (nothing on an ICMS-transfer note).
void Valor_Unitario(db::DataSet& item, const Contexto& c, Estado& e);
// The ISS base and value of an electronic service note's line.
void CalculaISS(db::DataSet& item, bool notaServicoEletronica);

// The ad rem parameters of a fuel's ICMS group row for a region and a situation.
struct ParametrosMonofasico {
    core::Decimal adRem, reducao, adRemRetencao, adRemRetido, diferido, destino, indiceMistura;
    int motivoReducao = 9;
    QString codigoAnp;       // the product's fuel-agency code
    bool encontrado = false; // a row was read
};
// Writes the monophasic fields of the line for its situation ("002", "015",
// "053" or "061"; any other, or a product that is no monophasic fuel, zeroes
// them). A destination percentage above 2 is a percentage, else a fraction.
// Without a row the line keeps its fuel-agency code.
void AplicaParametrosMonofasico(db::DataSet& item, const QString& situacao, bool monofasica,
                                const ParametrosMonofasico& p);
// The line's quantity in the product's taxable unit (TON and G from KG; KG from MC gives 0).
core::Decimal QuantidadeTributavel(const QString& unidadeLinha, const QString& unidadeTributavel,
                                   const core::Decimal& quantidade);
// The monophasic base and values of the line from its taxable quantity.
void CalculaMonofasico(db::DataSet& item, const QString& situacao, const core::Decimal& quantidadeTributavel);

// The recipient as the DIFAL sees it.
struct DestinatarioDifal {
    bool naoContribuinte = false; // flagged as paying no ICMS
    int indicador = 9;            // 1 contributor, 2 exempt, 9 non-contributor
    bool consumidorFinal = false;
};
enum class ResultadoDifal {
    Calculado,    // single or double base, or zeros for a line that owes none
    SemDifal,     // the group computes no DIFAL for a contributing final consumer: zeros and its message
    Zerado,       // a contributor that is no final consumer under a group that computes it: zeros, no message
    RecusaTaxa,   // a double base with an internal rate of 100 % or more: nothing changed, refused
};
// The DIFAL of the line for the ICMS group's form ("U" single base, "D"
// double base, "N" none; a non-contributor always has the single base);
// FORMA_CALCULO_DIFAL takes the form applied ("N" when nothing is due).
ResultadoDifal CalculaDifal(db::DataSet& item, const QString& formaGrupo, const DestinatarioDifal& d);

// What the relief of a line under the fiscal benefit depends on.
struct EntradaDesoneracao {
    core::Decimal valorTotal;            // the line's VALOR_TOTAL
    core::Decimal base;                  // the amount the relief is computed on
    core::Decimal aliquota, reducao;     // ALIQUOTA_DESONERACAO and REDUCAO_BASE_ICMS, in percent
    bool beneficioAplicavel = false;     // the company requires the benefit and holds one for the situation
    bool resolucao = false;              // the group's benefit has the tax-authority resolution
    int tipoTributacao = 0, diferimento = 0, tipoReducao = 0; // of the line's ICMS situation
};
struct Desoneracao {
    enum class Acao {
        Mantem, // the line's relief stays as it is
        Limpa,  // no relief: value 0, reason and adjustment code emptied
        Marca,  // `valor` (unrounded), reason 9 and the benefit's adjustment code when above 0
        Recusa, // a relief rate of 100 % or more, which the formulas would divide by
    } acao = Acao::Mantem;
    core::Decimal valor;
};
// The relief of a line under the fiscal benefit: the exempt share for an
// exemption, a deferral or another taxation type; what the base reduction
// leaves untaxed for a reduced line without deferral.
Desoneracao DesoneracaoBeneficio(const EntradaDesoneracao& e);

} // namespace zelta::calculo_item_avulsa
