#pragma once
#include "fiscalnotes/DesoneracaoIcms.h"
#include "fiscalnotes/TributacaoItemSaida.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QVBoxLayout>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <initializer_list>
#include <span>
#include <tuple>
#include <functional>
#include <utility>

// The layout every item form of an outgoing note shares: areas (header, the
// tax pages, a footer) holding grids of labelled data edits, each edit
// followed by its search button and description, all bound to the note
// form's item dataset. A form lists its edits as field rows by area and
// builds them with `Grades::campos`, on the areas `montaCorpo` and
// `montaPaginaIcms` make.
namespace zelta::tela_item_saida {

// Opens or locks an edit, with the look of each state.
void pinta(QWidget* w, bool habilitado);

// The frame of an item form: a header over the tax pages (named by `paginas`:
// object name and caption), then a footer, all in the window's client area.
struct Corpo {
    QWidget* cabecalho = nullptr;
    ui::PageControl* paginas = nullptr;
    QList<ui::TabSheet*> abas;
    QWidget* rodape = nullptr;
};
Corpo montaCorpo(QWidget* janela, QVBoxLayout* cliente, std::span<const std::pair<const char*, const char*>> paginas,
                 bool comRodape);

// A tax page a form has besides the ones every item form shares, kept by its member.
template <class Janela>
struct Pagina {
    ui::TabSheet* Janela::*membro;
    const char* nome;
    const char* titulo; // UTF-8
};
// The frame of a taxing item form: its pages ICMS, ICMS ST, IPI and
// PIS/COFINS, then its own (`proprias`), then DIFAL, each kept by the
// members' shared names, as the page control is.
template <class Janela>
Corpo montaCorpo(Janela& j, QVBoxLayout* cliente, bool comRodape, std::initializer_list<Pagina<Janela>> proprias = {}) {
    using P = Pagina<Janela>;
    QList<P> paginas{P{&Janela::TabICMS, "TabICMS", "ICMS"}, P{&Janela::TabICMSST, "TabICMSST", "ICMS ST"},
                     P{&Janela::TabIPI, "TabIPI", "IPI"}, P{&Janela::TabPISCOFINS, "TabPISCOFINS", "PIS/COFINS"}};
    paginas << QList<P>(proprias) << P{&Janela::TabDIFAL, "TabDIFAL", "DIFAL"};
    QList<std::pair<const char*, const char*>> nomes;
    for (const P& p : paginas) nomes.append(std::pair{p.nome, p.titulo});
    Corpo c = montaCorpo(&j, cliente, nomes, comRodape);
    j.PageControl1 = c.paginas;
    for (qsizetype i = 0; i < paginas.size(); ++i) j.*paginas[i].membro = c.abas[i];
    return c;
}

// The fuel panel an ICMS page shows beside its edits: the captions of its two
// groups, and their object names where the form's rules look them up.
struct Monofasica {
    const char* retencao;
    const char* retido;
    const char* nomeRetencao = nullptr;
    const char* nomeRetido = nullptr;
};

// An ICMS page: the area its edits go in and, where the form has one, the
// fuel panel ("Pn_TributacaoMonofasica") on the right with its two groups.
struct PaginaIcms {
    QWidget* edits = nullptr;
    QGroupBox* painel = nullptr;
    QGroupBox* retencao = nullptr;
    QGroupBox* retido = nullptr;
};
// Without `monofasica` the page's edits fill the page itself.
PaginaIcms montaPaginaIcms(ui::TabSheet* aba, const Monofasica* monofasica);

// The DIEF operation list of the ST page, bound to the item's OPERACAO_ST_DIEF.
ui::DBLookupComboBox* listaDief(db::DataSource* ds, db::DataSource* lista, QWidget* dono);

// The caption of a "Base ICMS calculada com Pauta" choice on most forms.
inline constexpr const char* kLegendaPauta = "Base ICMS calculada com Pauta";

// A search button with the description beside it (for std::tie).
using Pesquisa = std::pair<ui::SpeedButton*, ui::DBText*>;

// The grids of a form's areas, in the order the form numbers them.
class Grades {
public:
    Grades(db::DataSource* ds, std::initializer_list<QWidget*> areas);
    // The edits of a form's table in one area, each with its label on its
    // left, 100 wide; a row's column counts grid columns (3 an edit: label,
    // edit, search).
    void campos(int area, std::span<const ui::FieldRow> linhas);
    // One data edit so, at the `coluna`th place of its line; locked when not editable.
    ui::DBEdit* edit(const char* nome, const char* campo, const char* rotulo, int area, int linha, int coluna,
                     bool editavel);
    // The label of the last edit made, and of any edit made here.
    QLabel* ultimoRotulo() const { return ultimoRotulo_; }
    QLabel* rotulo(QWidget* edit) const { return rotulos_.value(edit); }
    // A description over `largura` grid columns.
    ui::DBText* texto(const char* nome, const char* campo, int area, int linha, int coluna, int largura);
    // A search button ("Pesquisar (F3)").
    ui::SpeedButton* busca(const char* nome, int area, int linha, int coluna);
    // A search button at `coluna` and its description after it, up to the ninth grid column.
    Pesquisa pesquisa(const char* botao, const char* texto, const char* campo, int area, int linha, int coluna);
    // A choice of a price-list base: "Sim" 1, "Não" 3, over `largura` grid columns.
    ui::DBRadioGroup* pauta(const char* nome, const char* campo, int area, int linha, int coluna, bool habilitado,
                            const char* legenda = kLegendaPauta, int largura = 4);
    // A line of a control the form made itself: its caption, then the control over `largura` columns.
    void linha(const char* rotulo, QWidget* controle, int area, int linha, int largura);
    QWidget* area(int i) const { return areas_.at(i); }
    QGridLayout* grade(int i) const { return grades_.at(i); }
    // The last column of every grid takes the free width, the last row the free height.
    void estica();

private:
    db::DataSource* ds_;
    QList<QWidget*> areas_;
    QList<QGridLayout*> grades_;
    QLabel* ultimoRotulo_ = nullptr;
    QHash<QWidget*, QLabel*> rotulos_;
};

// The two groups of the fuel panel, on their areas: the quantity base, the
// ad rem rate and the ICMS of the fuel subject to withholding, then of the
// fuel withheld before. `valores`: whether the clerk may type the ICMS values
// (the ad rem rate works them out).
template <class Janela>
void camposMonofasica(Grades& g, int retencao, int retido, ui::ReadOnlyRule valores) {
    constexpr auto Aberto = ui::ReadOnlyRule::Field;
    using ui::member;
    // clang-format off
    const ui::FieldRow sujeito[] = {
        {.name = "edtQBCMONORETEN", .field = "QBCMONORETEN", .label = "Qtde. Base", .readOnly = Aberto, .into = member<&Janela::edtQBCMONORETEN>, .line = 0, .column = 1},
        {.name = "edtADREMICMSRETEN", .field = "ADREMICMSRETEN", .label = "Valor ad rem", .readOnly = Aberto, .into = member<&Janela::edtADREMICMSRETEN>, .line = 1, .column = 1},
        {.name = "edtVICMSMONORETEN", .field = "VICMSMONORETEN", .label = "Valor ICMS", .readOnly = valores, .into = member<&Janela::edtVICMSMONORETEN>, .line = 2, .column = 1},
    };
    const ui::FieldRow anterior[] = {
        {.name = "edtQBCMONORET", .field = "QBCMONORET", .label = "Qtde. Base", .readOnly = Aberto, .into = member<&Janela::edtQBCMONORET>, .line = 0, .column = 1},
        {.name = "edtADREMICMSRET", .field = "ADREMICMSRET", .label = "Valor ad rem", .readOnly = Aberto, .into = member<&Janela::edtADREMICMSRET>, .line = 1, .column = 1},
        {.name = "edtVICMSMONORET", .field = "VICMSMONORET", .label = "Valor ICMS", .readOnly = valores, .into = member<&Janela::edtVICMSMONORET>, .line = 2, .column = 1},
    };
    // clang-format on
    g.campos(retencao, sujeito);
    g.campos(retido, anterior);
}

// What an item window lends the shared routines, kept as data: the widgets
// each control stands for, the DIFAL page, the fuel panel and the ICMS
// captions that change with a monophasic situation.
class ControlesTela : public tributacao_item_saida::ControlesItem {
public:
    void habilita(tributacao_item_saida::Controle c, bool habilitado) override;
    bool habilitado(tributacao_item_saida::Controle c) const override;
    void legendasIcms(bool monofasica) override;

protected:
    void registra(tributacao_item_saida::Controle c, std::initializer_list<QWidget*> widgets);
    // The controls every taxing item form has, by the members' shared names.
    template <class Janela>
    void registraComuns(Janela& j) {
        using tributacao_item_saida::Controle;
        const std::pair<Controle, ui::DBEdit*> edits[] = {
            {Controle::AliquotaIcms, j.edtAliquotaIcms},
            {Controle::ReducaoIcms, j.edtReducao},
            {Controle::Diferimento, j.edtDiferido},
            {Controle::AliquotaDesoneracao, j.edtAliquotaDesoneracao},
            {Controle::ValorDesoneracao, j.edtValorDesoneracao},
            {Controle::QBCMONORETEN, j.edtQBCMONORETEN},
            {Controle::ADREMICMSRETEN, j.edtADREMICMSRETEN},
            {Controle::VICMSMONORETEN, j.edtVICMSMONORETEN},
            {Controle::QBCMONORET, j.edtQBCMONORET},
            {Controle::ADREMICMSRET, j.edtADREMICMSRET},
            {Controle::VICMSMONORET, j.edtVICMSMONORET},
            {Controle::AliquotaPis, j.edtAliquotaPis},
            {Controle::AliquotaCofins, j.edtAliquotaCofins},
            {Controle::StBase, j.edtBaseSt},
            {Controle::StAliquota, j.edtAliquotaSt},
            {Controle::StReducao, j.edtReducaoSt},
            {Controle::StValor, j.edtValorSt}};
        for (const auto& [c, e] : edits) registra(c, {e});
        registra(Controle::NaturezaReceita, {j.edtNaturezaReceita, j.btnNaturezaReceita});
        registra(Controle::StModalidade, {j.rgModalidadeSt});
        registra(Controle::ListaDief, {j.lkpcb_Dief});
        abaDifal_ = j.TabDIFAL;
        painelMonofasica_ = j.Pn_TributacaoMonofasica;
        legendaAliquota_ = j.lblAliquotaIcms;
        legendaBase_ = j.lblBaseIcms;
        legendaValor_ = j.lblValorIcms;
    }
    ui::TabSheet* abaDifal_ = nullptr;
    QWidget* painelMonofasica_ = nullptr;
    QLabel* legendaAliquota_ = nullptr;
    QLabel* legendaBase_ = nullptr;
    QLabel* legendaValor_ = nullptr;
    QLabel* legendaUnidade_ = nullptr; // the "%" beside the rate, where the window has one

private:
    QHash<int, QList<QWidget*>> controles_;
};

// The events every taxing item form hands to the shared routines as they are:
// the PIS/COFINS values, the nature of revenue, the ad rem amounts and the DIFAL button.
template <class Janela>
void ligaComuns(Janela& j, tributacao_item_saida::Tributacao* t, ui::SpeedButton* btnDifal) {
    ui::bindExit(j.edtBasePis, &j, [t] { t->basePisExit(); });
    ui::bindExit(j.edtAliquotaPis, &j, [t] { t->aliquotaPisExit(); });
    ui::bindExit(j.edtBaseCofins, &j, [t] { t->baseCofinsExit(); });
    ui::bindExit(j.edtAliquotaCofins, &j, [t] { t->aliquotaCofinsExit(); });
    ui::bindEnter(j.edtADREMICMSRETEN, &j, [t] { t->adRemRetenEnter(); });
    ui::bindExit(j.edtADREMICMSRETEN, &j, [t] { t->adRemRetenExit(); });
    ui::bindEnter(j.edtADREMICMSRET, &j, [t] { t->adRemRetEnter(); });
    ui::bindExit(j.edtADREMICMSRET, &j, [t] { t->adRemRetExit(); });
    ui::DBEdit* natureza = j.edtNaturezaReceita;
    ui::bindClick(j.btnNaturezaReceita, &j, [natureza, t] {
        natureza->setFocus();
        t->pesquisaNaturezaReceita();
    });
    ui::bindExit(natureza, &j, [t] { t->naturezaReceitaExit(); });
    ui::bindClick(btnDifal, &j, [t] { t->btnCalculoDifalClick(); });
}

// The search a tax situation's button opens, as each form has it: its
// statement and how it lists. The word search lists by the second column and
// hands back the code from it (`ordem`: the caption of the column it sorts by,
// none: as the statement sorts); the classic search hands back column
// `coluna` (1-based) of the row chosen.
struct BuscaSituacao {
    const char* sql; // UTF-8
    enum class Lista { Palavras, Classica } lista = Lista::Palavras;
    int coluna = 2;
    const char* ordem = nullptr; // UTF-8
};
// The button's work: the focus goes to `edit`, the search opens, and the code
// chosen goes to the item's field the edit shows, followed by `saida` as the
// edit's exit. A cancelled search changes nothing.
void pesquisaSituacao(const BuscaSituacao& busca, db::DataSet& item, ui::DBEdit* edit, const std::function<void()>& saida);

// Runs a desoneration's decision: a rule it breaks is told in the clerk's
// words and the focus goes back to the desoneration's rate (the save goes no
// further); an abort passes on as it is.
desoneracao_icms::Resultado decideDesoneracao(const std::function<desoneracao_icms::Resultado()>& decide,
                                              QWidget* aliquota);

// The window's width and the ICMS situation's description, with the fuel
// panel shown and without it.
struct LargurasMonofasica {
    int janelaCom, janelaSem;
    int situacaoCom, situacaoSem;
};
// Shows or hides the fuel panel, widening the window for it and narrowing the
// situation's description beside the panel.
void mostraMonofasica(tributacao_item_saida::Tributacao& t, QWidget& janela, QWidget* descricaoSituacao,
                      bool monofasica, const LargurasMonofasica& larguras);

// The ICMS and PIS/COFINS situations' edits and buttons, bound alike on every
// taxing item form to the form's own handlers of the shared names.
template <class Janela>
void ligaSituacoes(Janela& j) {
    ui::bindEnter(j.edtSituacaoIcms, &j, &Janela::edtSituacaoIcmsEnter);
    ui::bindExit(j.edtSituacaoIcms, &j, &Janela::edtSituacaoIcmsExit);
    ui::bindClick(j.btnSituacaoIcms, &j, &Janela::btnSituacaoIcmsClick);
    ui::bindEnter(j.edtSituacaoPis, &j, &Janela::edtSituacaoPisEnter);
    ui::bindExit(j.edtSituacaoPis, &j, &Janela::edtSituacaoPisExit);
    ui::bindClick(j.btnSituacaoPis, &j, &Janela::btnSituacaoPisClick);
}

// F3 on each edit clicks its search button while the button is enabled.
void ligaF3(QObject* dono, std::initializer_list<std::pair<QWidget*, ui::SpeedButton*>> buscas);

} // namespace zelta::tela_item_saida
