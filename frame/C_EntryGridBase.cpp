/*
 * Sets up a list window's tool bar, popup menu and printing, and leaves the query, the title
 * prefix and the filter to derived windows. A VarianteLista copied at construction decides the
 * extra buttons, the Enter rule and the report type. Menu items act by clicking their buttons, so
 * a handler bound to a button also serves its menu item and shortcut. Printing takes the first
 * list view that is set, turns it into a request and hands that to MostraListagem.
 */
#include "frame/C_EntryGridBase.h"

#include "frame/U_Listagem.h"
#include "frame/U_Preview.h"

#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

namespace zelta {

TF_EntryGridBase::TF_EntryGridBase(QWidget* owner, const VarianteLista& variante)
    : JanelaModelo(owner, variante.familia), variante_(variante) {
    B_Novo = AdicionaBotao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = AdicionaBotao(QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = AdicionaBotao(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    // Both pointers stay null when the variant leaves these buttons out, so code that uses them
    // must belong to a variant that has them.
    if (variante.botoesLocaliza) {
        B_Localiza = AdicionaBotao(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"));
        B_Pesquisa_Principal = AdicionaBotao(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"));
        B_Pesquisa_Principal->hide();
    }
    B_Filtro = AdicionaBotao(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = AdicionaBotao(QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Print->setEnabled(!variante.imprimeDesabilitado);
    B_Sair = AdicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), variante.dicaSair);
    // B_Novo gets no handler here; it does nothing until a derived window binds one.
    ui::bindClick(B_Altera, this, &TF_EntryGridBase::B_AlteraClick);
    ui::bindClick(B_Exclui, this, &TF_EntryGridBase::B_ExcluiClick);
    ui::bindClick(B_Filtro, this, &TF_EntryGridBase::B_FiltroClick);
    ui::bindClick(B_Print, this, &TF_EntryGridBase::B_PrintClick);
    ui::bindClick(B_Sair, this, &TF_EntryGridBase::B_SairClick);

    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Novo1 = PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = PopupMenu1->addItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Filtro1 = PopupMenu1->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    PopupMenu1->addSeparator();
    Permisses1 = PopupMenu1->addItem(QStringLiteral("Permisses1"), QStringLiteral("Permissões"));
    ui::bindMenuClick(Novo1, this, &TF_EntryGridBase::Novo1Click);
    ui::bindMenuClick(Altera1, this, &TF_EntryGridBase::Altera1Click);
    ui::bindMenuClick(Exclui1, this, &TF_EntryGridBase::Exclui1Click);
    ui::bindMenuClick(Filtro1, this, &TF_EntryGridBase::Filtro1Click);
    ui::bindMenuClick(Imprime1, this, &TF_EntryGridBase::Imprime1Click);
    ui::bindMenuClick(Sair1, this, &TF_EntryGridBase::Sair1Click);
    setPopupMenu(PopupMenu1);
}

// The flags are denials: true takes a right away. They are a snapshot, so a change of rights shows
// only after this and the button rule have run again.
void TF_EntryGridBase::LeDireitos() {
    const DireitosUsuario d = LeDireitosUsuario();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

// A QPointer turns null when its grid is destroyed, so a dead view is passed over. Grid wins over
// cxGridTV, and that over cxGridBandTV; with none set nothing is printed. Only a plain Grid can
// lead to TF_Listagem, and only when sempreListagem5 is false.
void TF_EntryGridBase::B_PrintClick(QObject*) {
    PedidoListagem pedido;
    if (Grid) pedido = {Grid, PedidoListagem::Origem::Grid, variante_.sempreListagem5, QString()};
    else if (cxGridTV) pedido = {cxGridTV, PedidoListagem::Origem::cxGridTV, true, QString()};
    else if (cxGridBandTV) pedido = {cxGridBandTV, PedidoListagem::Origem::cxGridBandTV, true, QString()};
    else return;
    // With the prefix "Listagem " and the caption "Clientes" the title becomes "Listagem
    // Clientes".
    pedido.titulo = PrefixoListagem() + caption();
    MostraListagem(pedido);
}

void TF_EntryGridBase::MostraListagem(const PedidoListagem& pedido) {
    // The report lives only for its preview, also when building it fails.
    auto mostra = [&](auto& relatorio) {
        relatorio.QRLabel1->text = pedido.titulo;
        TF_Preview(this).Execute(relatorio);
    };
    // TF_Listagem is not told the origin, as only a plain grid leads to it. Each report is a local
    // of its block, so the preview must be done with it when Execute returns.
    if (pedido.listagem5) {
        TF_Listagem5 relatorio;
        relatorio.CriaRelatorio(pedido.grade, pedido.origem);
        mostra(relatorio);
    } else {
        TF_Listagem relatorio;
        relatorio.CriaRelatorio(pedido.grade);
        mostra(relatorio);
    }
}

void TF_EntryGridBase::B_SairClick(QObject*) { close(); }
void TF_EntryGridBase::B_AlteraClick(QObject*) {}
void TF_EntryGridBase::B_ExcluiClick(QObject*) {}
void TF_EntryGridBase::Novo1Click(QObject*) { ui::performClick(B_Novo); }
void TF_EntryGridBase::Altera1Click(QObject*) { ui::performClick(B_Altera); }
void TF_EntryGridBase::Exclui1Click(QObject*) { ui::performClick(B_Exclui); }
void TF_EntryGridBase::Filtro1Click(QObject*) { ui::performClick(B_Filtro); }
void TF_EntryGridBase::Imprime1Click(QObject*) { ui::performClick(B_Print); }
void TF_EntryGridBase::Sair1Click(QObject*) { ui::performClick(B_Sair); }

void TF_EntryGridBase::FormCreate(QObject*) { AuditoriaLigada = true; }

// Must run while the derived window is still whole, since TF_EntryGrid5 answers TabelaLista with
// its own member. A null query is skipped.
void TF_EntryGridBase::FormDestroy(QObject*) {
    if (db::Query* tabela = TabelaLista(); tabela && tabela->active()) tabela->close();
}

void TF_EntryGridBase::FormKeyPress(QObject*, QChar& key) { enterKey(key, variante_.regraEnter); }

} // namespace zelta
