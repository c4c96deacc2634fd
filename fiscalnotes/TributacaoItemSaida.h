#pragma once
#include "edoc/RegrasTributacaoSaida.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

#include <QString>
#include <optional>

namespace zelta::db {
class DataSet;
}

namespace zelta {

class TF_NotasFiscaisDetalhe;

// The taxation a fiscal clerk corrects on one item of an outgoing note, as
// every item window of the note computes it: DIFAL of interstate sales to
// final consumers, ICMS with its deferral, the ICMS group's fiscal benefit,
// the DIEF operation list, PIS/COFINS and their nature of revenue, the nature
// of operation, which edits the tax situations open, and the monophasic ICMS
// of fuels. The routines read and write the item row the window edits (its
// MainTable, the note form's item dataset) and the browser's current note;
// nothing is written to the database here: the window's record editor saves.
namespace tributacao_item_saida {

// The controls of an item window the routines open, close or show.
enum class Controle {
    AliquotaIcms,
    ReducaoIcms,
    Diferimento,
    AliquotaDesoneracao,
    ValorDesoneracao,
    QBCMONORETEN,
    ADREMICMSRETEN,
    VICMSMONORETEN,
    QBCMONORET,
    ADREMICMSRET,
    VICMSMONORET,
    AliquotaPis,
    AliquotaCofins,
    NaturezaReceita, // the code edit and its search button
    StBase,
    StAliquota,
    StReducao,
    StValor,
    StAnulacao,
    StModalidade,
    ListaDief,
    AbaDifal,         // enabled and shown together
    PainelMonofasica, // shown or hidden
};

// What an item window lends the routines: its controls and its captions.
class ControlesItem {
public:
    virtual ~ControlesItem() = default;
    virtual void habilita(Controle c, bool habilitado) = 0;
    virtual bool habilitado(Controle c) const = 0;
    // The four ICMS captions in their monophasic wording or the usual one.
    virtual void legendasIcms(bool monofasica) = 0;
    // Gives the focus back to the nature of operation (after a refusal).
    virtual void focaNatureza() {}
    // Gives the focus back to the ICMS situation (after a refusal).
    virtual void focaSituacaoIcms() {}
};

// The window's state between events, reset when the window shows.
struct Estado {
    QString situacaoTributariaICMSAnterior, situacaoTributariaIPIAnterior, situacaoTributariaPISCOFINSAnterior;
    int V_PossuiResolucaoSefaz_33 = 0;
    int V_CodigoTipoTributacao = 0, V_Diferimento = 0, V_CodigoTipoReducao = 0;
    core::Decimal V_AliquotaBeneficioFiscal, V_ReducaoBeneficioFiscal;
    QString V_CodigoAjusteIcmsDesonerado;
    QString V_CodigoSituacaoTributaria;
    core::Decimal old_aliquota_desoneracao, old_aliquota_reducao, old_adRemICMSReten, old_adRemICMSRet;
    core::Decimal V_AliquotaAdRemICMS, V_AliquotaReducaoAdRemICMS, V_AliquotaAdRemICMSRetencao, V_AliquotaICMSDiferido,
        V_AliquotaDestino, V_AliquotaAdRemICMSRetidoAnteriormente, V_IndiceMistura;
    int V_MotivoReducaoAdRem = 0;
    core::Decimal Old_BaseCalculoICMS;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    core::Decimal vicmsDiferidoGrupoICMS;
};

// --- Computations that need no database ------------------------------------------

// The DIFAL of one item: inputs as the item holds them, outputs to write back.
struct Difal {
    // Inputs (the share and the fund may be null).
    QString forma;                         // the ICMS group's method: "U", "D" or "N"
    std::optional<core::Decimal> partilha; // PERCENTUAL_ICMS_INTER_PART
    std::optional<core::Decimal> fundo;    // PERCENTUAL_COMBATE_POBREZA
    core::Decimal aliquotaInterna;         // ALIQ_ICMS_INTERNA_UF_DESTINO
    core::Decimal aliquotaIcms;            // ALIQUOTA_ICMS_NFE
    core::Decimal reducaoDestino;          // ALIQ_INT_REDUCAO_DEST_DIFAL
    core::Decimal baseIcms, valorIcms, valorTotal;
    std::optional<core::Decimal> baseDestino; // BASE_CALCULO_ICMS_UF_DESTINO (left as it was when not computed)
    int naoContribuinte = 0, indicador = 0, consumidorFinal = 0;
    // Outputs.
    core::Decimal valorRemetente, valorDestino, valorFundo;
    std::optional<core::Decimal> aliquotaInter; // ALIQUOTA_ICMS_INTER, set once the rates are all above 0
    bool avisaGrupoSemDifal = false;            // the group's "no DIFAL for contributors" message is due
    bool baseDuplaImpossivel = false;           // the double base cannot be grossed up (internal rate 100 or more)
};
// Computes the DIFAL in place; `forma` ends as the method used.
void CalculaDifal(Difal& d);
extern const char* const kMensagemGrupoSemDifal;
extern const char* const kMensagemBaseDuplaImpossivel;

// Quantity in the product's taxable unit for a fuel item.
core::Decimal QuantidadeTributavel(const QString& unidadeItem, const QString& unidadeTributavel,
                                   const core::Decimal& quantidade);

// The monophasic amounts of the item for its situation's suffix ("02", "15",
// "53", "61"), Q the taxable quantity; other suffixes change nothing.
void CalculaMonofasico(db::DataSet& item, const QString& sufixo, const core::Decimal& Q);

// Whether a nature of operation opens the DIFAL tab (interstate 6, foreign 7).
bool NaturezaComDifal(const QString& natureza);

// --- The routines of an item window --------------------------------------------------

class Tributacao {
public:
    Tributacao(TF_NotasFiscaisDetalhe& nota, db::DataSet& item, ControlesItem& controles);

    Estado estado;
    // The item's column that takes the nature's name, and whether the item
    // window has a DIEF list that the nature check refreshes.
    QString campoNomeNatureza = QStringLiteral("NATUREZA_OPERACAO");
    // The item column holding the nature of operation (a returned item keeps it apart).
    QString campoNatureza = QStringLiteral("CODIGO_NATUREZA_OPERACAO");
    bool comDief = true;
    // The item's columns where a window's item names a role differently
    // (an empty name: the item has no such column).
    QString campoSituacaoIcms = QStringLiteral("SITUACAO_TRIBUTARIA_ICMS");
    QString campoReducao = QStringLiteral("ALIQUOTA_REDUCAO");
    QString campoReducaoSt = QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST");
    QString campoAnulacao = QStringLiteral("ANULACAO_PROPORCIONAL");
    QString campoStRetido = QStringLiteral("VALOR_ICMS_ST_RETIDO");
    // A stand-alone note's item: the situations keep a reduction they no
    // longer open, an ICMS-transfer note keeps its rate, the fuel parameters
    // fill the item in any state and a quantity of 0 or less converts to 0.
    bool avulsa = false;

    db::Query Q_Entidade;
    db::Query Q_UF;
    db::Query qryDief;

    // Reset when the window shows.
    void reinicia();

    // DIFAL.
    QString formaDifalConsumidorFinal();
    void CalcularDIFAL();
    void habilitarDIFAL();
    void btnCalculoDifalClick();

    // ICMS.
    void calculaICMS();
    void carregarGrupoICMS();
    bool empresaPossuiBeneficioICMS(const QString& situacao, double empresa);
    // The ICMS page's values as the item opens, which its edits' exits compare
    // with: the desoneration rate, the reduction, the group's benefit (the
    // item's own resolution flag standing for the group's), the base, the ad
    // rem amounts and whether the situation opened monophasic.
    void abreIcms();
    // The situations as the clerk enters their edits, which the exits compare with.
    void situacaoIcmsEnter();
    void situacaoPisEnter();
    // The PIS/COFINS situation's edit left: true when the code changed since
    // it was entered, and the item then names the new one.
    bool situacaoPisMudou();
    void aliquotaDesoneracaoEnter();
    // True when the rate changed since it was entered (the caller then runs its engine).
    bool aliquotaDesoneracaoExit();
    void reducaoEnter();

    // DIEF operation list.
    void configurarDief(const QString& p_operacao, const QString& p_localOperacao, const core::Decimal& p_valorImposto);

    // PIS/COFINS and the nature of revenue.
    void basePisExit();
    void aliquotaPisExit();
    void baseCofinsExit();
    void aliquotaCofinsExit();
    void pesquisaNaturezaReceita();
    void naturezaReceitaExit();

    // Nature of operation: the search, and the check when its edit is left
    // (false after a refusal, whose message was shown).
    void pesquisaNatureza(bool colunaNome);
    bool verificaNatureza();

    // Which edits the tax situations open (the PIS situation stands for COFINS too).
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& cofins, const QString& pis);

    // Monophasic ICMS of fuels.
    void exibirTributacaoMonofasica(bool mostra);
    bool produtoMonofasico();
    void habilitarCamposMonofasica(const QString& sufixo);
    core::Decimal quantidadeTributavel(double produto);
    void carregarParametrosMonofasica();
    void calcularICMSMonofasico();
    // Aborts (zelta::Abort) after its message when the situation changes kind.
    void validarTributacaoMonofasica();
    void adRemRetenEnter();
    void adRemRetenExit();
    void adRemRetEnter();
    void adRemRetExit();
    // The ICMS rate and the deferral exits.
    void aliquotaOuDiferimentoExit();
    // The panel shows and the item's situation is a monophasic code.
    bool monofasicaAtiva() const;
    // Leaves the fuel taxation: its amounts zeroed (reason 9), the relief
    // edits opened and the fuel edits closed.
    void limpaMonofasica();

    db::DataSet& item() { return item_; }
    db::DataSet& nota();

    // What the relieved ICMS takes from the note and the window's state: the
    // exemptions (SUFRAMA, public body), the benefit demand, the situation's
    // kind and whether the company holds the benefit for it (asked lazily).
    template <class Entrada>
    void dadosDesoneracao(Entrada& e) {
        db::DataSet& n = nota();
        e.suframa = n.fieldByName("SUFRAMA").asString();
        e.dataSaida = n.fieldByName("DATA_SAIDA").asDateTime().date();
        e.validadeSuframa = n.fieldByName("DATA_VALIDADE_SUFRAMA").isNull()
                                ? QDate()
                                : n.fieldByName("DATA_VALIDADE_SUFRAMA").asDateTime().date();
        e.operacao = n.fieldByName("OPERACAO").asString();
        e.orgaoPublico = n.fieldByName("ORGAO_PUBLICO").asInteger();
        e.exigeBeneficio = n.fieldByName("EXIGE_BENEFICIO_FISCAL_ICMS").asInteger();
        const QString situacao = estado.V_CodigoSituacaoTributaria;
        const double empresa = n.fieldByName("CODIGO_EMPRESA").asFloat();
        e.empresaPossuiBeneficio = [this, situacao, empresa] { return empresaPossuiBeneficioICMS(situacao, empresa); };
        e.tipoTributacao = estado.V_CodigoTipoTributacao;
        e.diferimento = estado.V_Diferimento;
        e.tipoReducao = estado.V_CodigoTipoReducao;
    }

private:
    double cliente();
    // The item's note (the note form's own when the item row does not carry it).
    QVariant sequencialNota();
    QString situacaoIcms();
    void valorPorAliquota(const char* base, const char* aliquota, const char* valor, bool saidaDaBase);
    TF_NotasFiscaisDetalhe& detalhe_;
    db::DataSet& item_;
    ControlesItem& controles_;
};

} // namespace tributacao_item_saida
} // namespace zelta
