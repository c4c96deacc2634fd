/*
 * Gathers the load detail's decisions as plain functions that keep no state and open no window.
 * The limit checks answer yes or no, the item check answers with the refusal text or an empty
 * string, and the weight-file reader either fills a LinhaPeso or throws. LeLinhaPeso cuts fixed
 * columns through campo and inteiro and converts its two weights with LeNumeroVirgula, so one
 * field that does not convert rejects the whole line.
 */
#include "shipping/U_Romaneio_Regras.h"

#include "frame/Arredonda.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <cmath>

namespace zelta {

core::Decimal ArredondaValor(int casas, const core::Decimal& valor) { return Arredonda(casas, valor); }

bool LimitePedidoExcedido(const core::Decimal& limite, const core::Decimal& totalPedido) {
    return limite > core::Decimal(0) && limite < totalPedido;
}

bool LimiteDiaExcedido(const core::Decimal& limite, const core::Decimal& outrosDoDia, const core::Decimal& valorTotal,
                       const core::Decimal& pendente) {
    // With a limit of 1000 and other orders of 700 the balance is 300: a row of 250 plus 60
    // pending makes 310 and exceeds it, while exactly 300 still passes.
    const core::Decimal saldo = limite - outrosDoDia;
    return saldo > core::Decimal(0) && saldo < valorTotal + pendente;
}

bool LimiteCreditoExcedido(int bloqueioCategoria, int bloqueioCliente, const core::Decimal& pendente,
                           const core::Decimal& disponivel) {
    return bloqueioCategoria == 1 && bloqueioCliente == 1 && pendente > disponivel;
}

namespace {
// Fifteen digits keep a long order key whole; the default six would turn 1234567 into 1.23457e+06.
QString numeroTexto(double v) { return QString::number(v, 'g', 15); }
} // namespace

QString VerificaItemFechamento(const ItemFechamento& item, bool consistePesoLiquido) {
    const QString produto = item.produto + QStringLiteral(" - ") + item.descricao;
    if (item.peso.isZero() && !item.cancelado) return QStringLiteral("Atenção! Informe o Peso para o Produto ") + produto;
    if (item.quantidade.isZero() && !item.cancelado) return QStringLiteral("Atenção! Informe a Quantidade para o Produto ") + produto;
    if (!consistePesoLiquido) return {};
    // Must come before the division below, which needs a net weight other than zero.
    if (item.pesoLiquido.isZero()) return QStringLiteral("Atenção! Informe o Peso Líquido para o Produto ") + produto;
    // Exact: a quantity one unit off the weight's is still accepted.
    const core::Decimal prevista = item.peso.divided(item.pesoLiquido);
    // Weight 100 at 20 per unit expects 5, so 6 passes and 7 is refused. The message rounds the
    // expected quantity up: adding 0.4999 before rounding turns 5.2 into 6 and leaves 5 as 5.
    if ((item.quantidade - prevista).abs() > core::Decimal(1))
        return QStringLiteral("Atenção! Quantidade x Peso divergente. Pedido: ") + numeroTexto(item.pedido) +
               QStringLiteral(", Produto ") + produto + QStringLiteral(". Quantidade Prevista ") +
               (prevista + core::Decimal::parse(QStringLiteral("0.4999"))).rounded(0, core::Rounding::HalfUp).toString() +
               QStringLiteral(" quantidade informada ") + item.quantidade.rounded(2, core::Rounding::HalfUp).toString();
    return {};
}

double LeNumeroVirgula(const QString& texto) {
    QString t = texto.trimmed();
    // The dots go before the comma becomes one, or the decimal mark would be removed too:
    // "1.234,5" becomes "1234,5" and then 1234.5.
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty()) throw Exception(u'\'' + texto.trimmed() + QStringLiteral("' is not a valid floating point value"));
    return v;
}

namespace {

// Positions are 1-based and inclusive, as the file's layout gives them.
QString campo(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1).trimmed(); }

int inteiro(const QString& linha, int de, int ate) {
    const QString t = campo(linha, de, ate);
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) throw Exception(u'\'' + t + QStringLiteral("' is not a valid integer value"));
    return v;
}

} // namespace

LinhaPeso LeLinhaPeso(const QString& linha) {
    LinhaPeso l;
    l.pedido = inteiro(linha, 1, 6);
    l.produto = campo(linha, 29, 32);
    const QString textoPeso = campo(linha, 39, 46);
    l.peso = LeNumeroVirgula(textoPeso);
    l.pesoEmbalagem = LeNumeroVirgula(campo(linha, 48, 54));
    l.quantidade = inteiro(linha, 56, 58);
    const QDate dia(inteiro(linha, 63, 66), inteiro(linha, 67, 68), inteiro(linha, 69, 70));
    const QTime hora(inteiro(linha, 72, 73), inteiro(linha, 74, 75), 0);
    if (!dia.isValid() || !hora.isValid())
        throw Exception(u'\'' + campo(linha, 63, 75) + QStringLiteral("' is not a valid date and time"));
    l.producao = QDateTime(dia, hora);
    bool ok = false;
    // Checked even when the box number comes from the series, so a product that is no whole number
    // rejects every line.
    const int codigo = l.produto.toInt(&ok);
    if (!ok) throw Exception(u'\'' + l.produto + QStringLiteral("' is not a valid integer value"));
    // An all-zero series gets a box number made from product and weight: product 123 at 12.345
    // gives "9", "0123" and "001234", the seventh weight digit being dropped.
    const QString serie = campo(linha, 8, 15);
    if (serie != QLatin1String("00000000"))
        l.caixa = serie + campo(linha, 17, 19);
    else
        l.caixa = u'9' + QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0')) +
                  QStringLiteral("%1").arg(qRound64(l.peso * 1000), 7, 10, QLatin1Char('0')).left(6);
    // Skipping index 4 leaves out the comma of a weight such as "0012,345", giving "0012345". A
    // production day of 5 March 2024 ends the text with "0240305".
    l.idLote = l.caixa + QStringLiteral("000000000") + l.produto + textoPeso.mid(0, 4) + textoPeso.mid(5, 8) +
               u'0' + QStringLiteral("%1").arg(dia.year() % 100, 2, 10, QLatin1Char('0')) +
               QStringLiteral("%1").arg(dia.month(), 2, 10, QLatin1Char('0')) +
               QStringLiteral("%1").arg(dia.day(), 2, 10, QLatin1Char('0'));
    return l;
}

QString ArquivoPesoPedido(const QString& pasta, int pedido) {
    return QDir(pasta).filePath(QStringLiteral("%1.EXP").arg(pedido, 6, 10, QLatin1Char('0')));
}

} // namespace zelta
