#pragma once
#include "frame/C_JanelaModelo.h"
#include "frame/U_Listagem.h"

#include <QPointer>

namespace zelta::db {
class Query;
}
namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// What the list's print button asks for: the listing report of a grid,
// previewed. Which grid is used and which listing follow the list's rules.
struct PedidoListagem {
    using Origem = OrigemListagem;
    ui::DataGrid* grade = nullptr;
    Origem origem = Origem::Grid;
    // TF_Listagem5 (else TF_Listagem).
    bool listagem5 = false;
    // The report title: the list's prefix and caption.
    QString titulo;
};

// How the two list windows differ, where the difference is only data.
struct VarianteLista {
    FamiliaJanela familia;
    QString dicaSair;
    // Enter handling of FormKeyPress.
    ui::EnterRule regraEnter;
    // B_Localiza and the hidden B_Pesquisa_Principal on the tool bar.
    bool botoesLocaliza;
    // B_Print starts disabled (derived windows enable it); otherwise the button rule governs it.
    bool imprimeDesabilitado;
    // Every list view prints as TF_Listagem5 (otherwise a plain grid prints as TF_Listagem).
    bool sempreListagem5;
};

// What TF_EntryGrid2 and TF_EntryGrid5 share: the list window. It shows the
// rows of its query in a grid with buttons to create, change, delete, filter
// and print, enables them by the user's rights, and sorts by a click on a
// column title.
//
// A derived list sets its query and grid before the base FormShow runs,
// binds B_Novo, B_Altera and B_Exclui to its own handlers (usually calling a
// record editor's NovoRegistro, AlteraRegistro and ExcluiRegistro), sets
// Grid, cxGridTV or cxGridBandTV for the print button, and binds its grid's
// title click to the base's sorting handler.
class TF_EntryGridBase : public JanelaModelo {
    Q_OBJECT
public:
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The list view for the print button: a plain grid, a table view or a banded view.
    QPointer<ui::DataGrid> Grid;
    QPointer<ui::DataGrid> cxGridTV;
    QPointer<ui::DataGrid> cxGridBandTV;

    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Altera = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* B_Localiza = nullptr;             // TF_EntryGrid5 only
    ui::SpeedButton* B_Pesquisa_Principal = nullptr;   // TF_EntryGrid5 only, hidden
    ui::SpeedButton* B_Filtro = nullptr;
    ui::SpeedButton* B_Print = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Novo1 = nullptr;
    ui::MenuItem* Altera1 = nullptr;
    ui::MenuItem* Exclui1 = nullptr;
    ui::MenuItem* Filtro1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::MenuItem* Permisses1 = nullptr;

    virtual void B_FiltroClick(QObject* sender) = 0;
    // The listing of the list view, titled with the window's caption.
    virtual void B_PrintClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    // Nothing in the base: derived windows re-bind the buttons.
    virtual void B_AlteraClick(QObject* sender);
    virtual void B_ExcluiClick(QObject* sender);
    // Each clicks its button.
    virtual void Novo1Click(QObject* sender);
    virtual void Altera1Click(QObject* sender);
    virtual void Exclui1Click(QObject* sender);
    virtual void Filtro1Click(QObject* sender);
    virtual void Imprime1Click(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    // Switches the audit log on (it writes only once a list window was created).
    void FormCreate(QObject* sender) override;
    // Closes the list's query.
    void FormDestroy(QObject* sender) override;
    void FormKeyPress(QObject* sender, QChar& key) override;

protected:
    TF_EntryGridBase(QWidget* owner, const VarianteLista& variante);

    // The list's query (nullptr while a derived TF_EntryGrid2 has not set it).
    virtual db::Query* TabelaLista() = 0;
    // The prefix of the listing's title ("Listagem ").
    virtual QString PrefixoListagem() const = 0;
    // Builds and previews the listing (the listing units of the library).
    // Windows and tests may bring their own.
    virtual void MostraListagem(const PedidoListagem& pedido);

    // Reads the user's rights into NO_Insert, NO_Update and NO_Delete.
    void LeDireitos();

    const VarianteLista& variante() const { return variante_; }

private:
    VarianteLista variante_;
};

} // namespace zelta
