/*
 * Decides, calculates and formats for the freight bills from plain values, without touching a
 * database or a window. Refusals come back as message text, where empty means accepted, and
 * results that may be missing come back as optionals. RecusaDadosTitulo judges the same case and
 * dialog data that MontaArgumentosGeraNota turns into server arguments, and the line built by
 * TextoObservacao is what FatiasObservacao cuts for the form.
 */
#include "billing/U_Fretes_CTRC_Regras.h"

#include "platform/core/Exception.h"

#include <QRegularExpression>

namespace zelta::fretectrc {

using core::Decimal;
using core::Rounding;

// These captions hold accented letters as UTF-8 bytes, so they must be read with fromUtf8;
// fromLatin1 would garble them.
const char* const kLiberarEmissao = "Libera&r p/ Emissão";
const char* const kLiberarAlteracao = "Libera&r p/ Alteração";

Botoes EstadoDosBotoes(const EstadoFrete& f, const Botoes& antes) {
    Botoes b = antes;
    const bool pendente = f.situacao == QLatin1String("P");
    const bool impresso = f.situacao == QLatin1String("I");
    b.exclui = pendente;
    if (f.liberado != 1) {
        b.legendaLiberar = QString::fromUtf8(kLiberarEmissao);
        b.liberarEmissao = true;
    } else {
        b.legendaLiberar = QString::fromUtf8(kLiberarAlteracao);
        b.liberarEmissao = f.situacaoCte == QLatin1String("D");
    }
    // Sets the commands that follow the bill's state: a pending bill can be printed, any other can
    // be released, and only a printed one can be cancelled or have a manifest. With
    // mantemVisualiza true, visualiza keeps its value from `antes`.
    const auto porSituacao = [&](bool mantemVisualiza) {
        b.imprime = pendente;
        b.libera = !pendente;
        if (!mantemVisualiza) b.visualiza = true;
        b.cancela = b.manifesto = b.imprimeManifesto = impresso;
    };
    if (f.utilizaCte != 1) {
        porSituacao(false);
        return b;
    }
    // For a company that issues CT-e this overrides the choice made above, while the caption still
    // follows `liberado`.
    b.liberarEmissao = true;
    if (f.ambienteCte != 1) {
        porSituacao(true);
    } else {
        // Production: the authority's document replaces the paper form.
        b.visualiza = b.cancela = b.libera = b.manifesto = b.imprimeManifesto = false;
    }
    return b;
}

std::optional<Decimal> ValorFrete(const Decimal& pesoKg, const Decimal& valorTonelada) {
    if (valorTonelada <= Decimal(0) || pesoKg <= Decimal(0)) return std::nullopt;
    // The two roundings are not the same as one. 1000 kg at 2.3349 per ton gives 2.3349, then
    // 2.335, then 2.34, where a single rounding to two places would give 2.33.
    const Decimal bruto = pesoKg.divided(1000) * valorTonelada;
    return bruto.rounded(3, Rounding::HalfEven).rounded(2, Rounding::HalfEven);
}

Totais CalculaTotal(const Composicao& c, int icmsPagoTomador) {
    Totais t;
    t.baseCalculo = c.subtotal + c.secCat + c.despesas + c.pedagio + c.outros;
    // With amounts 100, 5, 10, 20 and 0 and an ICMS of 12, the base is 135; the total is 147 when
    // the tomador pays the ICMS and 135 otherwise.
    t.valorTotal = icmsPagoTomador != 0 ? t.baseCalculo + c.icms : t.baseCalculo;
    return t;
}

std::optional<Decimal> ValorIcms(const std::optional<Decimal>& base, const std::optional<Decimal>& aliquota) {
    if (!base || !aliquota) return std::nullopt;
    // The fields show two places: what shows as "0,00" counts as not given.
    if (base->rounded(2).isZero() || aliquota->rounded(2).isZero()) return std::nullopt;
    return (*base * *aliquota).divided(100);
}

QString RecusaDadosTitulo(const CasoTitulo& caso, const DadosTitulo& d, int incluiTituloPagar) {
    const QString naoImpresso = QStringLiteral("\nO frete não será impresso.");
    // The payable side is tested first, so when both sides lack data only this message is
    // returned.
    if (d.objetoCusto.trimmed().isEmpty() && caso.coligada && incluiTituloPagar == 1)
        return QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!") + naoImpresso;
    // Only an affiliated freight without gerarTitulo is excused from the receivable data; in every
    // other combination the charge kind is required.
    const bool receberExigido = !(caso.coligada && !caso.gerarTitulo);
    if (receberExigido && d.especieCobrancaReceber.trimmed().isEmpty())
        return QStringLiteral("Dados para o Titulo a Receber não informados!") + naoImpresso;
    return {};
}

namespace {

// A code typed in an edit, as the server's NUMBER argument (null when empty).
QVariant codigo(const QString& texto, bool vazioNulo) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return vazioNulo ? QVariant() : QVariant(0);
    const std::optional<Decimal> d = Decimal::tryParse(t);
    if (!d) throw Exception(QStringLiteral("Valor inválido: %1").arg(t));
    // A whole number travels as an integer; one with decimals keeps its fraction through Decimal's
    // own variant.
    return *d == d->truncated(0) ? QVariant(qlonglong(d->toInt64())) : d->toVariant();
}

} // namespace

ArgumentosGeraNota MontaArgumentosGeraNota(const CasoTitulo& caso, const DadosTitulo& d, const QDate& hoje) {
    ArgumentosGeraNota a;
    // An outside payer switches the payable side off even when the freight is affiliated or
    // gerarTitulo is set.
    if ((caso.gerarTitulo || caso.coligada) && !caso.terceiros) {
        a.objetoCustoPagar = codigo(d.objetoCusto, true);
        a.empenhoPagar = codigo(d.empenhoPagar, true);
        // Without gerarTitulo the dialog hides the payable due date, so the server date is used
        // instead of the field.
        a.vencimentoPagar = caso.gerarTitulo ? d.vencimentoPagar : hoje;
        a.observacao = d.observacao;
    } else {
        a.empenhoPagar = 0;
        a.objetoCustoPagar = 0;
        a.vencimentoPagar = hoje;
        a.observacao = QString();
    }
    // gerarTitulo alone does not fill this side: it also needs an affiliated freight, or else an
    // outside payer.
    if ((caso.coligada && caso.gerarTitulo) || caso.terceiros) {
        a.objetoCustoReceber = codigo(d.objetoCustoReceber, true);
        a.vencimentoReceber = d.vencimentoReceber;
        a.especieCobrancaReceber = codigo(d.especieCobrancaReceber, true);
        a.observacaoReceber = d.observacaoReceber;
        a.empenhoReceber = codigo(d.empenhoReceber, true);
    } else {
        a.objetoCustoReceber = 0;
        a.vencimentoReceber = hoje;
        a.especieCobrancaReceber = 0;
        a.observacaoReceber = QString();
        a.empenhoReceber = 0;
    }
    return a;
}

bool VencimentoValido(const QDate& vencimento, const QDate& hoje) { return vencimento.isValid() && vencimento >= hoje; }

namespace {

// Line breaks become blanks, the text keeps its length.
QString semQuebras(const QString& texto) {
    QString t = texto;
    // Each character is replaced on its own, so a "\r\n" pair leaves two blanks.
    for (QChar& c : t)
        if (c == u'\r' || c == u'\n') c = u' ';
    return t;
}

QString responsavel(const QVariant& codigo) {
    static const char* const nomes[] = {"REMETENTE",    "EXPEDIDOR",    "RECEBEDOR",
                                        "DESTINATARIO", "EMITENTE CTE", "TOMADOR DO SERVICO"};
    bool ok = false;
    const int c = codigo.toInt(&ok);
    // The explicit null test matters because a typed null can convert to 0, which would print as
    // REMETENTE. Codes outside 0 to 5 give an empty name.
    return ok && !codigo.isNull() && c >= 0 && c <= 5 ? QString::fromLatin1(nomes[c]) : QString();
}

} // namespace

QString TextoObservacao(const DadosObservacao& d) {
    QString texto = semQuebras(d.observacao);
    const std::pair<const char*, const QString*> seguro[] = {{" RNTRC ", &d.rntrc},
                                                             {" SEGURADORA ", &d.seguradora},
                                                             {" APOLICE ", &d.apolice},
                                                             {" AVERBACAO ", &d.averbacao}};
    // Blank values lose their label too. The text "CARGA" with rntrc "123", seguradora "X" and
    // responsible code 1 gives "CARGA RNTRC 123 SEGURADORA X RESPONSAVEL SEGURO EXPEDIDOR".
    for (const auto& [rotulo, valor] : seguro)
        if (!valor->trimmed().isEmpty()) texto += QString::fromLatin1(rotulo) + semQuebras(*valor);
    if (!d.seguradora.trimmed().isEmpty())
        texto += QStringLiteral(" RESPONSAVEL SEGURO ") + responsavel(d.responsavelSeguro);
    // The breaks are blanks by now: one line, trimmed.
    return texto.trimmed();
}

QStringList FatiasObservacao(const QString& texto) {
    QStringList fatias{texto.left(54)};
    // The slices start at 54, 110, 166, 222, 278 and 334, which covers 390 characters. A short
    // text still yields seven entries, the last ones empty.
    for (int inicio = 54; inicio < 390; inicio += 56) fatias << texto.mid(inicio, 56);
    return fatias;
}

std::optional<QList<qint64>> NumerosManifesto(const QString& notas) {
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d{1,12})\\s*$"));
    QList<qint64> lista;
    // Blank text gives an empty list, which callers can tell apart from the nullopt of a malformed
    // one.
    if (notas.trimmed().isEmpty()) return lista;
    for (const QString& parte : notas.split(u',')) {
        // Every part must be a number, so "123," is refused for its empty last part. The limit of
        // 12 digits keeps the value within qint64.
        const QRegularExpressionMatch m = numero.match(parte);
        if (!m.hasMatch()) return std::nullopt;
        const qint64 n = m.captured(1).toLongLong();
        // Repeats are dropped by value and the first position is kept: "12, 7,012" gives 12 and 7.
        if (!lista.contains(n)) lista << n;
    }
    return lista;
}

QString DescricaoModelo(const QString& modelo) {
    return modelo == QLatin1String("55") ? QStringLiteral("NFe") : QStringLiteral("NF Modelo 1A");
}

QString RecusaModelo(const QString& modeloExistente, const QString& modelo) {
    if (modeloExistente.isEmpty() || modeloExistente == modelo) return {};
    return QStringLiteral(
               "Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a "
               "espécie ") +
           DescricaoModelo(modeloExistente) +
           QStringLiteral("!\nSomente é possível inserir notas com a mesma espécie.");
}

} // namespace zelta::fretectrc
