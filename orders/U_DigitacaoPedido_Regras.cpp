/*
 * Turns the state of an order, its current item and the configuration into answers for the window:
 * which controls are usable, which colours to show and which quantities remain. The functions work
 * on their arguments alone and keep nothing between calls. BotoesItensAbertura answers for the
 * three item buttons at opening, and RegrasItens for the wider set of controls afterwards; in
 * both, an unset optional tells the window to leave a control alone. Most rules are chains of
 * tests that stop at the first match, so reordering the tests changes the answers.
 */
#include "orders/U_DigitacaoPedido_Regras.h"

#include "frame/Arredonda.h"
#include "platform/core/Convert.h"

#include <QLocale>
#include <cmath>

namespace zelta::pedidos {

namespace {

// Open rule of the "R" billing form: adding is allowed; the current item's
// shipped lots decide the rest.
void regraAberta(const EntradaItens& e, EstadoItens& s) {
    // Adding stays allowed even when the current item has shipped lots, because that state belongs
    // to the item and not to the order. With shipped lots the item can still be altered, but not
    // deleted or cut.
    s.adiciona = true;
    if (e.expedido <= 0 && !e.derivado) {
        s.painel = true;
        s.grade = true;
    } else if (e.expedido > 0) {
        s.altera = true;
        s.exclui = false;
        s.grade = false;
        s.listaCortes = false;
        s.cortar = false;
    }
}

// Brazilian format is tried first, so "1.234,50" gives 1234.5 and "1.234" gives 1234, not 1.234. A
// text such as "12.50" fails there because of its grouping and is then read in the C locale as
// 12.5.
std::optional<double> numero(const QString& texto) {
    bool ok = false;
    const QString t = texto.trimmed();
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

} // namespace

// Under form "R" the tests go from the "BO" mode to the unsealed "CA" order and then to the
// shipping mode. Where nothing matches, adding and deleting are switched off but altering is left
// unset. Deleting in the open cases also requires that the current item has not shipped.
BotoesItens BotoesItensAbertura(const EntradaBotoesAbertura& e) {
    BotoesItens b;
    if (e.calculoFaturamento == u"METODO_C") return b;
    auto poe = [&b](std::optional<bool> adiciona, std::optional<bool> altera, std::optional<bool> exclui) {
        b.adiciona = adiciona;
        b.altera = altera;
        b.exclui = exclui;
    };
    const bool faturado = e.situacaoPed == u"Faturado";
    if (e.formaFaturamento == u"R") {
        if (e.origem == u"BO" && !faturado)
            poe(false, true, true);
        else if (e.semLacre && e.origem == u"CA")
            poe(true, true, !e.itemExpedido);
        else if (e.modoEmbarque > 0 && !faturado && !e.refaturado)
            poe(true, true, !e.itemExpedido);
        else
            poe(false, std::nullopt, false);
        return b;
    }
    if (e.condicaoPedido == u"FATURADO" || (e.refaturado && e.origem != u"BO"))
        poe(false, std::nullopt, false);
    else if (e.origem == u"CA")
        poe(true, true, !e.itemExpedido);
    else if (e.origem == u"BO")
        poe(false, true, true);
    else
        poe(false, std::nullopt, false);
    return b;
}

EstadoItens RegrasItens(const EntradaItens& e) {
    EstadoItens s;
    // This test comes before the METODO_C one, so closed and derived orders are locked under any
    // billing method. Only altera stays on.
    if (e.fechado || e.derivado) {
        s.adiciona = false;
        s.exclui = false;
        s.listaCortes = false;
        s.cortar = false;
        s.altera = true;
        s.grade = false;
        return s;
    }
    if (e.calculoFaturamento == u"METODO_C") return s;
    if (e.formaFaturamento != u"R") {
        const bool bloqueado = e.condicaoPedido == u"FATURADO" || (e.refaturado && e.origem != u"BO");
        if (bloqueado) {
            s.adiciona = false;
            s.exclui = false;
            s.listaCortes = false;
            s.cortar = false;
            s.grade = false;
        } else if (e.origem != u"BO") {
            // Unlike regraAberta, this branch does not set adiciona. With 0 shipped lots it opens
            // the panel and the grid; with 1 or more it keeps altering and blocks deleting and
            // both cut controls.
            if (e.expedido <= 0 && !e.derivado) {
                s.painel = true;
                s.grade = true;
            } else if (e.expedido > 0) {
                s.altera = true;
                s.exclui = false;
                s.listaCortes = false;
                s.cortar = false;
            }
        } else {
            s.adiciona = false;
            s.altera = true;
            s.exclui = true;
            s.listaCortes = false;
            s.cortar = false;
            if (!e.derivado) s.grade = true;
        }
    } else {
        // Here the unsealed "CA" order is tested before the "BO" mode, and the last branch leaves
        // adding, deleting and the grid as they were.
        const bool faturado = e.situacaoPed == u"Faturado";
        if (e.semLacre && e.origem == u"CA") {
            regraAberta(e, s);
        } else if (e.modoEmbarque > 0 && !faturado && !e.refaturado) {
            regraAberta(e, s);
        } else if (e.origem == u"BO" && !faturado) {
            s.adiciona = false;
            s.altera = true;
            s.exclui = true;
            s.listaCortes = false;
            s.cortar = false;
            if (!e.derivado) s.grade = true;
        } else {
            s.altera = true;
            s.listaCortes = true;
            s.cortar = true;
        }
    }
    // Reached only when no early return was taken, so closed, derived and METODO_C orders leave
    // the calculate control untouched.
    if (e.mix) s.calcular = e.temItens;
    return s;
}

// Each line is a veto, and the seal decides only if none applies. A cancelled order passes the
// cancellation test when its distribution has been generated, but still has to meet the remaining
// ones.
bool AlterarPedido(const EntradaAlterar& e) {
    if (e.derivado || e.fechado || e.situacaoPed == u"Faturado") return false;
    if (e.refaturado && e.origem != u"BO") return false;
    if (e.condicaoPedido == u"FATURADO") return false;
    if (e.condicaoPedido == u"CANCELADO" && !e.distribuicaoGerada) return false;
    if (e.origem != u"CA" && e.origem != u"BO") return false;
    return e.semLacre;
}

// Later steps override earlier ones: selection replaces the red or green text with white, and a
// price below the minimum turns it red again while the selection's background stays.
CorCelula CorCelulaItem(const EntradaCelula& e) {
    CorCelula c;
    c.texto = Qt::black;
    if (e.rotulo == u"CANCELADO")
        c.texto = Qt::red;
    else if (e.quantidade == 0 && e.quantidadeCorte > 0)
        c.texto = QColor(0, 128, 0);
    if (e.selecionada) {
        c.texto = Qt::white;
        // 0x6A240A as a BGR colour value: a dark blue.
        c.fundo = QColor(0x0A, 0x24, 0x6A);
    }
    if (e.liberaPreco && !e.editando) {
        const auto minimo = numero(e.precoMinimo);
        const auto unitario = numero(e.valorUnitario);
        // A price equal to the minimum is accepted, and a text that is not a number leaves the
        // cell as it was.
        if (minimo && unitario && *unitario < *minimo) {
            c.texto = Qt::red;
            c.abaixoDoMinimo = true;
        }
    }
    return c;
}

std::optional<QColor> CorSituacaoPedido(const QString& s) {
    if (s == u"Pendente") return QColor(30, 144, 255);
    if (s == u"Incompleto") return QColor(255, 0, 0);
    if (s == u"Em Expedição") return QColor(60, 179, 113);
    if (s == u"Expedido") return QColor(0, 128, 0);
    if (s == u"Aprovado") return QColor(0, 0, 255);
    if (s == u"Cancelado") return QColor(140, 0, 140);
    if (s == u"Faturado") return QColor(128, 128, 128);
    if (s == u"Reprovado") return QColor(255, 111, 40);
    return std::nullopt;
}

bool PedidoAberto(bool fechado, const QString& condicaoPedido, bool refaturado, const QString& origem) {
    return !fechado && condicaoPedido != u"FATURADO" && condicaoPedido != u"CANCELADO" &&
           (!refaturado || origem == u"BO");
}

// A cancelled order keeps the button only if it is a network distribution; an invoiced one never
// does.
bool FecharHabilitadoEmFechado(const QString& condicaoPedido, bool distribuicaoRede) {
    if (condicaoPedido == u"CANCELADO" && !distribuicaoRede) return false;
    return condicaoPedido != u"FATURADO";
}

core::Decimal ArredondaPar(const core::Decimal& valor) { return zelta::Arredonda(0, valor); }

// The total is rounded before the subtraction: 100 planned and 93.2 in items leave 7. Items of 105
// would give -5, which is returned as 0.
core::Decimal RestanteMixProduto(const core::Decimal& quantidadePrevista, const core::Decimal& totalItens) {
    const core::Decimal restante = quantidadePrevista - ArredondaPar(totalItens);
    return restante < 0 ? core::Decimal() : restante;
}

// Sums as if the cell being edited already held its new value. With 10, 20 and 30 stored, a new 5
// in column 2 gives 45, while column 0 matches nothing and gives 60.
core::Decimal TotalDistribuido(const QList<QVariant>& quantidades, const QVariant& novoValor, int coluna) {
    core::Decimal novo;
    if (!novoValor.isNull()) {
        const QString texto = novoValor.toString().trimmed();
        if (!texto.isEmpty() && !core::tryStrToDecimal(texto, novo))
            novo = core::Decimal::tryParse(texto).value_or(core::Decimal());
    }
    core::Decimal total;
    for (int n = 1; n <= 50; ++n) {
        if (n == coluna) {
            total += novo;
            continue;
        }
        // Columns count from 1 and the list from 0. value() returns a null variant past the end,
        // so a list shorter than 50 is fine.
        const QVariant v = quantidades.value(n - 1);
        if (!v.isNull()) total += core::Decimal::fromVariant(v);
    }
    return total;
}

// A code held as a double is converted to an integer first, so that a large one is not shown with
// an exponent.
QString TituloColunaLoja(const QVariant& codigoCliente, const QString& nomeFantasia) {
    const QString codigo = codigoCliente.userType() == QMetaType::Double
                               ? QString::number(qint64(codigoCliente.toDouble()))
                               : codigoCliente.toString();
    // The grid's header breaks its line at a line feed and widens the column
    // to its caption, so the store's name is shown whole.
    return codigo + QLatin1Char('\n') + nomeFantasia.trimmed();
}

// "S/N" is matched exactly after trimming, so "s/n" counts as a typed number.
bool PedidoClienteInformado(const QString& pedidoCliente) {
    const QString t = pedidoCliente.trimmed();
    return !t.isEmpty() && t != u"S/N";
}

} // namespace zelta::pedidos
