// The search of the order browser as pure rules: field × operator → condition
// and bound value, the period of each choice and the situation filter.
#include "orders/U_DigitacaoPedido_p.h"

#include "platform/core/Exception.h"

namespace zelta::pedidos {

// These texts are also keys: they must equal the names in kCampos letter by letter, since
// campoPorNome answers an unknown name with the order-number field.
const QStringList kCamposPesquisa = {
    QStringLiteral("Número Pedido"), QStringLiteral("Categoria"),       QStringLiteral("Romaneio"),
    QStringLiteral("Cliente"),       QStringLiteral("CNPJ/CPF Cliente"), QStringLiteral("Equipe de Venda"),
    QStringLiteral("Região de Venda")};
// The order matters: MontaCondicao skips the first three entries, the LIKE choices, to get the
// comparison operators. A new text operator needs that offset changed too.
const QStringList kOperadoresPesquisa = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                         QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                         QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
// The position in this list is the index that Periodo switches on, so the two must change
// together.
const QStringList kPeriodos = {QStringLiteral("Hoje"),      QStringLiteral("Ontem"),       QStringLiteral("Esta Semana"),
                               QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"),
                               QStringLiteral("Periodo Personalizado")};

namespace {

// One searchable field. The column text already begins with AND and is pasted into the statement
// as it is; the marker is the SQL comment at which the caller can put the condition.
struct CampoPesquisa {
    const char* nome;
    const char* coluna;
    const char* marcador;
    bool texto;   // compared as text by the comparison operators
};

const CampoPesquisa kCampos[] = {
    {"Número Pedido", " AND PEDIDO.NUMERO_PEDIDO ", "/*FILTRO_PEDIDO*/", true},
    {"Categoria", " AND SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/", false},
    {"Romaneio", " AND ROMANEIO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/", false},
    {"Cliente", " AND CODIGO_CLIENTE", "/*FILTRO*/", false},
    {"CNPJ/CPF Cliente", " AND CGC_CLIENTE ", "/*FILTRO*/", true},
    {"Equipe de Venda", " AND CODIGO_EQUIPE_VENDA", "/*FILTRO*/", false},
    {"Região de Venda", " AND SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/", false},
};

const CampoPesquisa& campoPorNome(const QString& nome) {
    for (const CampoPesquisa& c : kCampos)
        if (nome == QString::fromUtf8(c.nome)) return c;
    return kCampos[0];
}

} // namespace

QString TextoPesquisa(const QString& campo, const QString& texto) {
    QString W = texto.trimmed();
    if (campo == u"Equipe de Venda") {
        QString digitos;
        for (QChar c : W)
            if (c.isDigit() && c.unicode() < 128) digitos += c;
        W = digitos;
    }
    return W;
}

// The typed text goes only into the bound value, never into the SQL. For "Cliente", ">=" and "100"
// the result is " AND CODIGO_CLIENTE >= :PESQUISA" with the number 100; with "Contendo" it is a
// LIKE with "%100%".
CondicaoPesquisa MontaCondicao(const QString& campo, const QString& operador, const QString& W) {
    const CampoPesquisa& c = campoPorNome(campo);
    CondicaoPesquisa r;
    r.marcador = QString::fromLatin1(c.marcador);
    QString comparacao;
    if (operador == u"Contendo") {
        comparacao = QStringLiteral(" LIKE :PESQUISA");
        r.valor = QStringLiteral("%") + W + QStringLiteral("%");
    } else if (operador == u"Iniciado") {
        comparacao = QStringLiteral(" LIKE :PESQUISA");
        r.valor = W + QStringLiteral("%");
    } else if (operador == u"Finalizado") {
        comparacao = QStringLiteral(" LIKE :PESQUISA");
        r.valor = QStringLiteral("%") + W;
    } else {
        // Only the operators of the list reach the statement.
        const QString op = kOperadoresPesquisa.mid(3).contains(operador) ? operador : QStringLiteral("=");
        comparacao = QStringLiteral(" ") + op + QStringLiteral(" :PESQUISA");
        if (c.texto) {
            r.valor = W;
        } else {
            // Numbers are read in the C locale: "12.5" passes, while "12,5", letters and an empty
            // text raise the message. The LIKE operators skip this check and accept any text.
            bool ok = false;
            const double numero = W.toDouble(&ok);
            if (!ok)
                throw Exception(QStringLiteral("Atenção! O campo \"") + campo +
                                QStringLiteral("\" só aceita números. Por favor, verifique!"));
            r.valor = numero;
        }
    }
    r.texto = QString::fromUtf8(c.coluna) + comparacao;
    return r;
}

// A search by one of these two numbers should find the order whatever its date, so the period is
// dropped, but only when something was typed.
bool IgnoraPeriodo(const QString& campo, const QString& texto) {
    return (campo == u"Número Pedido" || campo == u"Romaneio") && !texto.trimmed().isEmpty();
}

// Both ends are included. If today is Wednesday the 15th, this week runs from Monday the 13th to
// the 15th, last week from the 6th to the 12th, and this month from the 1st to the 15th. Any other
// index returns the caller's own dates.
QPair<QDate, QDate> Periodo(int indice, const QDate& hoje, const QDate& data, const QDate& dataFinal) {
    // dayOfWeek is 1 for Monday to 7 for Sunday, so a Sunday belongs to the week that began six
    // days before.
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
    const QDate primeiroDia(hoje.year(), hoje.month(), 1);
    switch (indice) {
    case 0: return {hoje, hoje};
    case 1: return {hoje.addDays(-1), hoje.addDays(-1)};
    case 2: return {segunda, hoje};
    case 3: return {segunda.addDays(-7), segunda.addDays(-1)};
    case 4: return {primeiroDia, hoje};
    // The last day is found as the day before this month's first, which is right for months of any
    // length and across a new year.
    case 5: return {primeiroDia.addMonths(-1), primeiroDia.addDays(-1)};
    default: return {data, dataFinal};
    }
}

// The flags are matched to the words by position. With the first and third marked, the filter is
// IN ( 'Incompleto' , 'Expedido' ).
QString FiltroSituacoes(const QList<bool>& marcadas) {
    static const char* const kPalavras[] = {"Incompleto", "Pendente", "Expedido", "Em Expedição",
                                            "Aprovado",   "Cancelado", "Faturado", "Reprovado"};
    QStringList palavras;
    for (int i = 0; i < 8 && i < marcadas.size(); ++i)
        if (marcadas[i]) palavras << QStringLiteral(" '") + QString::fromUtf8(kPalavras[i]) + QStringLiteral("' ");
    // None marked and all eight marked both mean no filter; an empty IN list would not be valid
    // SQL.
    if (palavras.isEmpty() || palavras.size() == 8) return QString();
    return QStringLiteral(" AND (SITUACAO_PED IN ( ") + palavras.join(QLatin1Char(',')) + QStringLiteral(" ) ) ");
}

} // namespace zelta::pedidos
