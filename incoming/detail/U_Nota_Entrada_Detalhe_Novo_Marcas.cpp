// Marking all or none of the incoming note's items, the rows the taxation
// generation takes.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "platform/db/MarkRows.h"

#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>

namespace zelta {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::criaMarcacaoItens() {
    auto* itens = qobject_cast<QGridLayout*>(TabSheetItens->layout());
    if (!itens) return;
    auto* linha = new QHBoxLayout();
    b_MarcarTodos = new ui::SpeedButton(S("b_MarcarTodos"), S("Marcar Todos"), TabSheetItens, S("Marca todos os itens"));
    b_DesmarcarTodos = new ui::SpeedButton(S("b_DesmarcarTodos"), S("Desmarcar Todos"), TabSheetItens, S("Desmarca todos os itens"));
    linha->addWidget(b_MarcarTodos);
    linha->addWidget(b_DesmarcarTodos);
    linha->addStretch(1);
    itens->addLayout(linha, itens->rowCount(), 0, 1, 2);
    ui::bindClick(b_MarcarTodos, this, [this] { MarcaItensEntrada(1); });
    ui::bindClick(b_DesmarcarTodos, this, [this] { MarcaItensEntrada(0); });
}

void TF_Nota_Entrada_Detalhe_Novo::MarcaItensEntrada(int valor) {
    // The tick's post is not an item change: its checks stay quiet.
    const auto fim = qScopeGuard([this] { vSelecao = false; });
    db::markRows(Q_Item_Entrada, S("SELECIONADO"), db::markOf(valor));
}

} // namespace zelta
