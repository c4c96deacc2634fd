#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace zelta::db {
class Query;
}
namespace zelta::ui {
class DataGrid;
class GridColumn;
}

// Sorting a list by a click on a column title. Every list, editor and search
// window of the library rewrites its query's SQL at the marker lines below;
// the members of the family differ only in where they cut the old sort off,
// whether they add the WHERE marker, and which direction they sort in, so
// each member is one RegraOrdenacao.
namespace zelta {

// The marker lines of a query whose text the framework rewrites: everything
// from the WHERE marker to the ORDER BY marker is the filter, everything
// after the ORDER BY marker is the sort.
inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");
// Directions of a title sort; the comment lets the next click read the current one.
inline const QString DirecaoAsc = QStringLiteral(" ASC /* ORDER ASC */");
inline const QString DirecaoDesc = QStringLiteral(" DESC /* ORDER DESC */");

// A field name as a quoted identifier ("NOME"; an embedded quote doubled).
QString CampoCitado(const QString& campo);

struct RegraOrdenacao {
    enum class Corte {
        // Cut the text at its first ORDER BY marker; without one, wrap it
        // once as "SELECT * FROM (" ... ") X".
        PrimeiroMarcadorNoTexto,
        // Drop the last line holding the ORDER BY marker and every line after it.
        UltimaLinhaComMarcador,
    };
    enum class LinhaWhere {
        Nunca,
        SemMarcadorWhere,    // add the WHERE marker when the text has none
        SemMarcadorOrderBy,  // add it when no ORDER BY marker line was found
    };
    enum class Direcao {
        Nenhuma,             // "ORDER BY "F"" (ascending)
        Alterna,             // ASC, then DESC on the next click of the same title
        InversaDaGrade,      // DESC when the grid shows the column ascending, else ASC ("ORDER BY "F" DESC")
    };
    Corte corte;
    LinhaWhere where;
    Direcao direcao;
    // The marker the cut looks for and the new sort goes after.
    std::u16string_view marcadorOrderBy = u"/* Clausula ORDER BY */";
};

// The members of the family.
namespace ordenacao {
// OnCliqueTitulo of TF_EntryGrid2.
inline constexpr RegraOrdenacao CliqueTituloLista2{RegraOrdenacao::Corte::PrimeiroMarcadorNoTexto,
                                                   RegraOrdenacao::LinhaWhere::Nunca, RegraOrdenacao::Direcao::Alterna};
// OrdenaPorColuna.
inline constexpr RegraOrdenacao PorColuna{RegraOrdenacao::Corte::PrimeiroMarcadorNoTexto,
                                          RegraOrdenacao::LinhaWhere::Nunca, RegraOrdenacao::Direcao::Nenhuma};
// CliqueTitulo of TF_EntryGrid5.
inline constexpr RegraOrdenacao CliqueTituloLista5{RegraOrdenacao::Corte::UltimaLinhaComMarcador,
                                                   RegraOrdenacao::LinhaWhere::SemMarcadorWhere,
                                                   RegraOrdenacao::Direcao::Nenhuma};
// CliqueTitulo of TF_DetailGrid5 and of TF_Consult_Form5.
inline constexpr RegraOrdenacao CliqueTituloEditor5{RegraOrdenacao::Corte::UltimaLinhaComMarcador,
                                                    RegraOrdenacao::LinhaWhere::SemMarcadorOrderBy,
                                                    RegraOrdenacao::Direcao::Nenhuma};
// CliqueTituloCxGrid of TF_EntryGrid5.
inline constexpr RegraOrdenacao CliqueTituloCxGrid{RegraOrdenacao::Corte::UltimaLinhaComMarcador,
                                                   RegraOrdenacao::LinhaWhere::SemMarcadorWhere,
                                                   RegraOrdenacao::Direcao::InversaDaGrade};
// The title click of the search dialogs.
inline constexpr RegraOrdenacao TituloPesquisa{RegraOrdenacao::Corte::UltimaLinhaComMarcador,
                                               RegraOrdenacao::LinhaWhere::Nunca, RegraOrdenacao::Direcao::Nenhuma};
// OrdenarTitulos of the bulk collection-instruction window: its own marker,
// so the filter's plain ORDER BY marker in the statement is left inside the
// wrapped text and a second sort replaces the first.
inline constexpr RegraOrdenacao TitulosInstrucao{RegraOrdenacao::Corte::PrimeiroMarcadorNoTexto,
                                                 RegraOrdenacao::LinhaWhere::Nunca, RegraOrdenacao::Direcao::Nenhuma,
                                                 u"/* Clausula ORDER BY T */"};
} // namespace ordenacao

// New SQL lines and the direction the title should show.
struct SQLOrdenado {
    QStringList linhas;
    Qt::SortOrder ordem = Qt::AscendingOrder;
};

// The lines that sort `linhas` by `campo` under `regra`; `ordemNaGrade` is
// how the grid shows the column now (read by Direcao::InversaDaGrade).
SQLOrdenado OrdenaSQL(const QStringList& linhas, const QString& campo, const RegraOrdenacao& regra,
                      std::optional<Qt::SortOrder> ordemNaGrade = std::nullopt);

// OrdenaGridPorTitulo's rewrite: the text cut at its first "where" and "order
// by" (any case), the condition kept, the order replaced by the field with an
// alternating direction; one line.
SQLOrdenado OrdenaSQLPorTitulo(const QString& texto, const QString& campo);

// What a title click sorts: the query behind the column and the name of its
// field. Only a column of `grade`'s own list on a field of a query qualifies,
// so no name reaches the SQL but one of the grid's fields.
struct AlvoOrdenacao {
    db::Query* query = nullptr;
    QString campo;
};
AlvoOrdenacao AlvoDaColuna(const ui::DataGrid* grade, const ui::GridColumn* coluna);

struct ResultadoOrdenacao {
    db::Query* query = nullptr;
    QString campoCitado;
    Qt::SortOrder ordem = Qt::AscendingOrder;
};

// Sorts the query behind a column of `grade` under `regra` and shows the
// direction on the title, with the hourglass cursor meanwhile. When the
// query does not open, its former SQL and parameters come back, it is
// reopened when it was open, and the failure propagates. Nothing (nullopt)
// when the column is not on a query field.
std::optional<ResultadoOrdenacao> OrdenaColuna(ui::DataGrid* grade, ui::GridColumn* coluna, const RegraOrdenacao& regra);

// The title click of the search dialog and of windows of other parts of the
// system (OrdenaSQLPorTitulo). When the query does not open: "Erro no
// filtro!", the former SQL back, reopened, and a silent abort.
void OrdenaGridPorTitulo(ui::DataGrid* grid, ui::GridColumn* column);

} // namespace zelta
