/*
 * Runs a list window whose query can be filtered, sorted and refreshed one row at a time. FormShow
 * records the base SQL, applies the user's rights and opens the list. Each filter is built from
 * that base together with the remembered criterion, extra condition and order, so FormShow has to
 * run before any filter or row refresh. A title sort on the filtered query updates the remembered
 * order, which links sorting to the next filter.
 */
#include "frame/C_EntryGrid2.h"

#include "frame/C_FiltroGlobal.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace zelta {

namespace {

const VarianteLista& variante2() {
    static const VarianteLista v{FamiliaJanela::Classica,
                                 QStringLiteral("Fechar a tela"),
                                 regra_enter::GradeProximoControle,
                                 /*botoesLocaliza*/ false,
                                 /*imprimeDesabilitado*/ true,
                                 /*sempreListagem5*/ false};
    return v;
}

db::Query& definida(db::Query* tabela) {
    if (!tabela) throw Exception(QStringLiteral("MainTable não definida."));
    return *tabela;
}

// The list whose filtered query was just sorted keeps the sort field, so
// that its next filter dialog starts with it.
void guardaOrdem(const ui::GridColumn* coluna, const ResultadoOrdenacao& ordenacao) {
    auto* lista = qobject_cast<TF_EntryGrid2*>(ui::formOf(coluna->grid()));
    // Sorting another grid of the same window, such as one on a detail query, leaves the
    // remembered order alone. In a window of another class the cast gives null and nothing is
    // stored.
    if (lista && ordenacao.query == lista->MainTableFiltro) lista->ULTIMO_ORDER_BY_Filtro = ordenacao.campoCitado;
}

void ordenaPor(ui::GridColumn* coluna, const RegraOrdenacao& regra) {
    if (!coluna) return;
    // An empty result from OrdenaColuna means there is no order to remember, so the former one
    // stays.
    if (const auto ordenacao = OrdenaColuna(coluna->grid(), coluna, regra)) guardaOrdem(coluna, *ordenacao);
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner) : TF_EntryGridBase(owner, variante2()) {
    setObjectName(QStringLiteral("F_EntryGrid2"));
    setKeyPreview(true);
}

void TF_EntryGrid2::FormShow(QObject*) {
    definida(MainTable);
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    // Taken before the list opens and before a filter can rewrite the text; both Filtra and
    // AtualizaValueFields build on it.
    SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    ui::Application::processMessages();
    LeDireitos();
    B_Novo->setEnabled(!NO_Insert);
    B_Exclui->setEnabled(!NO_Delete);
    // A missing update right does not disable the button, only relabels it: the row can still be
    // opened for viewing.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    MainTable->open();
}

// Shows the dialog with the condition of the last AplicaFiltro still combined, and does not
// replace that condition.
void TF_EntryGrid2::B_FiltroClick(QObject*) { Filtra(ULTIMA_CONDICAO_EXTRA, false, false); }

// Remembers the condition, so later filters made through the dialog stay within it.
void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { Filtra(Condicao, true, true); }

void TF_EntryGrid2::Filtra(const QString& condicaoExtra, bool oculto, bool guardaCondicao) {
    db::Query& tabela = definida(MainTableFiltro ? MainTableFiltro : MainTable);
    const QString atual = tabela.sql().text();
    const RespostaFiltroGlobal resposta = ExecutaFiltroGlobal(
        tabela, PedidoFiltroGlobal{SQL_INICIAL_Filtro, ULTIMO_CRITERIO_Filtro, condicaoExtra, ULTIMO_ORDER_BY_Filtro, oculto});
    // The same text (a cancelled dialog too) changes nothing.
    if (resposta.SQL.compare(atual, Qt::CaseInsensitive) == 0) return;

    ULTIMO_CRITERIO_Filtro = resposta.Criterio;
    ULTIMO_ORDER_BY_Filtro = resposta.Ordem;
    if (guardaCondicao) ULTIMA_CONDICAO_EXTRA = resposta.CONDICAO_EXTRA;
    ui::BusyCursor ampulheta;
    // Copied before the text changes, because the catch block needs the former values to reopen
    // the former query.
    const db::ParameterList antes = tabela.params();
    try {
        tabela.sql().setText(resposta.SQL);
        // The new text must be in place first, since the parameters are looked up by the names it
        // contains. The type is set before the value.
        for (const db::Param& guardado : resposta.Parametros) {
            db::Parameter& parametro = tabela.paramByName(guardado.name);
            parametro.setDataType(guardado.type);
            parametro.setValue(guardado.value);
        }
        tabela.open();
    } catch (...) {
        // The list keeps working on its former text.
        tabela.sql().setText(atual);
        tabela.params().assignValues(antes);
        try {
            tabela.open();
        } catch (const std::exception&) {
            // The filter's failure is the one to report.
        }
        throw;
    }
}

RespostaFiltroGlobal TF_EntryGrid2::ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido) {
    // The qualifier is required: inside the class the bare name finds this two-argument member and
    // hides the namespace function.
    return zelta::ExecutaFiltroGlobal(tabela, pedido, this);
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    db::Query& tabela = definida(MainTable);
    // The key becomes part of the SQL: only a plain name of one of the list's own fields.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    db::Field* chave = tabela.findField(pChaveUnica);
    // Both conditions must hold: "ID_ITEM" passes if the list has that field, while "1ID" or "ID +
    // 1" is refused by the pattern even if a field had that name.
    if (!chave || !nomeSimples.match(pChaveUnica).hasMatch())
        throw Exception(QStringLiteral("Campo chave inválido: %1").arg(pChaveUnica));
    db::UpdateSQL* atualizacao = tabela.updateObject();
    if (!atualizacao) throw Exception(QStringLiteral("%1: sem objeto de atualização.").arg(tabela.name()));
    // The row is written back through a statement that changes nothing, which
    // would mark any other pending change as written too.
    if (tabela.updatesPending())
        throw Exception(QStringLiteral("Existem alterações pendentes em %1; grave-as antes de atualizar o registro.")
                            .arg(tabela.name()));

    const QStringList modificacao = atualizacao->modifySQL().lines();
    // Restores the real update statement on every way out, including the early return for an empty
    // result and a failure while applying. Without it, later edits of the list would be saved
    // through the dummy statement.
    const auto restaura = qScopeGuard([&] { atualizacao->modifySQL().setLines(modificacao); });
    db::Query leitura(DataBaseName(), QStringLiteral("Q_AtualizaValueFields"));
    leitura.sql().add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"));
    leitura.sql().add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
    for (int i = 0; i < leitura.paramCount(); ++i) {
        db::Parameter& parametro = leitura.params()[i];
        if (parametro.name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            parametro.assignField(*chave);
        } else if (i < tabela.paramCount()) {
            parametro.setDataType(tabela.params()[i].dataType());
            parametro.setValue(tabela.params()[i].value());
        }
    }
    leitura.open();
    // The row no longer exists or no longer meets the base query; the list keeps showing its old
    // values.
    if (leitura.isEmpty()) return;
    atualizacao->modifySQL().setText(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
    tabela.edit();
    // Fields are paired by position, since the reading wraps the base SQL with SELECT *. The
    // smaller count bounds the loop when the list has more fields than the reading.
    for (int i = 0; i < leitura.fieldCount() && i < tabela.fieldCount(); ++i)
        tabela.field(i).setValue(leitura.field(i).value());
    tabela.applyUpdates();
    tabela.commitUpdates();
}

void TF_EntryGrid2::OnCliqueTitulo(ui::GridColumn* Column) { ordenaPor(Column, ordenacao::CliqueTituloLista2); }

void TF_EntryGrid2::LigaCliqueTitulo(ui::DataGrid* grade) {
    // The handler holds a plain pointer to this window, so the grid must not raise title clicks
    // after the window is gone.
    grade->onTitleClick = [this](QObject*, ui::GridColumn* coluna) { OnCliqueTitulo(coluna); };
}

QString TF_EntryGrid2::PrefixoListagem() const { return QStringLiteral("Listagem "); }

// Differs from OnCliqueTitulo only in the sorting rule; the order is still remembered when the
// column's grid sits in a TF_EntryGrid2.
void OrdenaPorColuna(ui::GridColumn* Column) { ordenaPor(Column, ordenacao::PorColuna); }

} // namespace zelta
