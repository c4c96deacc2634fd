#include "frame/C_OrdenaTitulo.h"

#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

namespace zelta {

namespace {

// Lines of a text as a query's SQL takes them (a final break adds no line).
QStringList linhasDe(const QString& texto) {
    static const QRegularExpression quebras(QStringLiteral("\r\n|\n|\r"));
    QStringList linhas = texto.split(quebras);
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

QString textoDe(const QStringList& linhas) {
    QString texto;
    for (const QString& linha : linhas) texto += linha + u'\n';
    return texto;
}

int ultimaLinhaCom(const QStringList& linhas, const QString& marcador) {
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return -1;
}

// Puts new SQL lines into the query and opens it; on failure the query gets
// its former lines and parameters back (reopened when it was open) and the
// failure propagates.
void trocaSQLEAbre(db::Query& query, const QStringList& linhas) {
    const QStringList antes = query.sql().lines();
    const db::ParameterList parametros = query.params();
    const bool aberta = query.active();
    try {
        query.sql().setLines(linhas);
        query.params().assignValues(parametros);
        query.open();
    } catch (...) {
        query.sql().setLines(antes);
        query.params().assignValues(parametros);
        if (aberta) {
            try {
                query.open();
            } catch (const std::exception&) {
                // The clerk must see why the sort failed, not why the old text failed again.
            }
        }
        throw;
    }
}

} // namespace

QString CampoCitado(const QString& campo) {
    QString citado = campo;
    citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return u'"' + citado + u'"';
}

SQLOrdenado OrdenaSQL(const QStringList& linhas, const QString& campo, const RegraOrdenacao& regra,
                      std::optional<Qt::SortOrder> ordemNaGrade) {
    const QString citado = CampoCitado(campo);
    SQLOrdenado resultado;
    QString direcao;
    switch (regra.direcao) {
    case RegraOrdenacao::Direcao::Nenhuma: break;
    case RegraOrdenacao::Direcao::Alterna:
        if (textoDe(linhas).contains(QStringLiteral("ORDER BY ") + citado + DirecaoAsc)) {
            direcao = DirecaoDesc;
            resultado.ordem = Qt::DescendingOrder;
        } else {
            direcao = DirecaoAsc;
        }
        break;
    case RegraOrdenacao::Direcao::InversaDaGrade:
        if (ordemNaGrade == Qt::AscendingOrder) {
            direcao = QStringLiteral(" DESC");
            resultado.ordem = Qt::DescendingOrder;
        } else {
            direcao = QStringLiteral(" ASC");
        }
        break;
    }

    const QString marcadorOrderBy = QString::fromUtf16(regra.marcadorOrderBy.data(), qsizetype(regra.marcadorOrderBy.size()));
    QStringList novas;
    bool achouOrderBy = false;
    if (regra.corte == RegraOrdenacao::Corte::PrimeiroMarcadorNoTexto) {
        const QString texto = textoDe(linhas);
        const qsizetype marcador = texto.indexOf(marcadorOrderBy);
        achouOrderBy = marcador >= 0;
        novas = linhasDe(achouOrderBy ? texto.left(marcador) : QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X"));
    } else {
        const int ultima = ultimaLinhaCom(linhas, marcadorOrderBy);
        achouOrderBy = ultima >= 0;
        novas = achouOrderBy ? linhas.mid(0, ultima) : linhas;
    }
    const bool poeWhere = (regra.where == RegraOrdenacao::LinhaWhere::SemMarcadorWhere &&
                           ultimaLinhaCom(novas, MarcadorWhere) < 0) ||
                          (regra.where == RegraOrdenacao::LinhaWhere::SemMarcadorOrderBy && !achouOrderBy);
    if (poeWhere) novas << MarcadorWhere;
    novas << marcadorOrderBy << QStringLiteral("ORDER BY ") + citado + direcao;
    resultado.linhas = novas;
    return resultado;
}

SQLOrdenado OrdenaSQLPorTitulo(const QString& texto, const QString& campo) {
    const QString citado = CampoCitado(campo);
    const QString minusculo = texto.toLower();
    const qsizetype onde = minusculo.indexOf(QLatin1String("where"));
    const qsizetype ordem = minusculo.indexOf(QLatin1String("order by"));
    QString semQuebraFinal = texto;
    if (semQuebraFinal.endsWith(QLatin1String("\r\n"))) semQuebraFinal.chop(2);
    else if (semQuebraFinal.endsWith(u'\n') || semQuebraFinal.endsWith(u'\r')) semQuebraFinal.chop(1);

    const QString base = onde >= 0 ? texto.left(onde) : ordem >= 0 ? texto.left(ordem) : texto;
    QString condicao;
    if (onde >= 0) {
        const qsizetype inicio = onde + 5;
        const qsizetype fim = ordem >= 0 ? ordem : semQuebraFinal.size();
        if (fim > inicio) condicao = texto.mid(inicio, fim - inicio);
    }
    const QString ordemAntiga = ordem >= 0 ? semQuebraFinal.mid(ordem + 8) : QString();

    SQLOrdenado resultado;
    QString novo = base;
    if (!condicao.trimmed().isEmpty()) novo += QStringLiteral(" where ") + condicao.trimmed();
    QString direcao = DirecaoAsc;
    if (texto.contains(QStringLiteral(" order by ") + citado + DirecaoAsc)) {
        direcao = DirecaoDesc;
        resultado.ordem = Qt::DescendingOrder;
    }
    if (ordemAntiga != citado) novo += QStringLiteral(" order by ") + citado + direcao;
    resultado.linhas = QStringList{novo};
    return resultado;
}

AlvoOrdenacao AlvoDaColuna(const ui::DataGrid* grade, const ui::GridColumn* coluna) {
    AlvoOrdenacao alvo;
    if (!grade || !coluna || !grade->columns().contains(const_cast<ui::GridColumn*>(coluna))) return alvo;
    db::Field* campo = coluna->field();
    if (!campo) return alvo;
    auto* query = dynamic_cast<db::Query*>(campo->dataSet());
    if (!query) return alvo;
    alvo.query = query;
    alvo.campo = campo->fieldName();
    return alvo;
}

std::optional<ResultadoOrdenacao> OrdenaColuna(ui::DataGrid* grade, ui::GridColumn* coluna, const RegraOrdenacao& regra) {
    const AlvoOrdenacao alvo = AlvoDaColuna(grade, coluna);
    if (!alvo.query) return std::nullopt;
    ui::BusyCursor ampulheta;
    const SQLOrdenado novo = OrdenaSQL(alvo.query->sql().lines(), alvo.campo, regra, coluna->sortOrder());
    trocaSQLEAbre(*alvo.query, novo.linhas);
    coluna->setSortOrder(novo.ordem);
    return ResultadoOrdenacao{alvo.query, CampoCitado(alvo.campo), novo.ordem};
}

void OrdenaGridPorTitulo(ui::DataGrid* grid, ui::GridColumn* column) {
    const AlvoOrdenacao alvo = AlvoDaColuna(grid, column);
    if (!alvo.query) return;
    db::Query& query = *alvo.query;
    ui::BusyCursor ampulheta;
    const QString antes = query.sql().text();
    const db::ParameterList parametros = query.params();
    const SQLOrdenado novo = OrdenaSQLPorTitulo(antes, alvo.campo);
    try {
        query.sql().setLines(novo.linhas);
        query.params().assignValues(parametros);
        query.close();
        query.open();
    } catch (const std::exception&) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro no filtro!"), ui::mtError, ui::mbOK);
        query.sql().setText(antes);
        query.params().assignValues(parametros);
        query.close();
        query.open();
        zelta::abort();
    }
    column->setSortOrder(novo.ordem);
}

} // namespace zelta
