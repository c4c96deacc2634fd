/*
 * Works out the tax values of purchase invoice items, checks and formats fiscal documents, and
 * answers tax questions from the database. The item calculation runs in a fixed order: share out
 * the invoice's discount and expenses, settle the rounding remainder on one item, build the base,
 * then take the tax from it. That arithmetic is done in core::Decimal; the overloads taking double
 * only convert, call the Decimal version and write the results back. The functions keep no values
 * between calls, so whatever they need comes from the arguments, the settings or a query.
 */
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_p.h"

#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"

#include <QRegularExpression>
#include <QWidget>

namespace zelta {

namespace {

using detalhe::kQuebraLinha;

// ICMS amounts are kept to the cent, an exact half going to the even cent.
core::Decimal RoundTo2(const core::Decimal& valor) { return valor.rounded(2, core::Rounding::HalfEven); }

// A list of SQL literals: quoted texts (quotes doubled inside) or numbers.
bool listaLiteraisSql(const QString& lista) {
    // Each element is matched whole, so 'E','S' and 1, 2.5 pass, while a bare word, a trailing
    // comma or an empty list does not. BuscaOperacaoSTDief relies on this before it puts the text
    // into its SQL. Being static, the expression is built once, on the first call.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*('([^']|'')*'|-?\\d+(\\.\\d+)?)(\\s*,\\s*('([^']|'')*'|-?\\d+(\\.\\d+)?))*\\s*$"));
    return re.match(lista).hasMatch();
}

// Positions are counted from 1, as the key's layout is described.
QString trecho(const QString& chave, int posicao, int tamanho) { return chave.mid(posicao - 1, tamanho); }

// Raises the platform's conversion error for a stretch that is not a number.
qint64 numeroDoTrecho(const QString& chave, int posicao, int tamanho) {
    return core::strToInt64(trecho(chave, posicao, tamanho));
}

// A document of a key's issuer, as the key holds it (14 characters).
QString documento14(const QString& documento) { return ZerosEsquerda(documento, 14); }

// The ICMS base of the item: its value (or the price-list value), the IPI in
// the base, its expense share and freight, less its discount share, then reduced.
core::Decimal formulaBase(const core::Decimal& bruto, int modalidadeBase, const core::Decimal& valorPauta,
                          const core::Decimal& ipiBase, const core::Decimal& despesasRateadas,
                          const core::Decimal& frete, const core::Decimal& descontoRateado, int semDescontoBase,
                          const core::Decimal& reducao) {
    // The price-list value replaces the item's own value only when modalidadeBase is 1 and the
    // price is above 0; an item with no price falls back to its gross value.
    const core::Decimal inicio = (modalidadeBase != 1 || valorPauta <= 0) ? bruto : valorPauta;
    core::Decimal soma = inicio + ipiBase + despesasRateadas + frete;
    if (semDescontoBase == 0) soma -= descontoRateado;
    // The reduction is rounded on its own before it is subtracted, which can change the cent. With
    // soma 100.05 and reducao 10, the reduction 10.005 becomes 10.00 and the base 90.05; rounding
    // only at the end would turn 90.045 into 90.04.
    const core::Decimal valorReducao = RoundTo2(soma * reducao / 100);
    return RoundTo2(soma - valorReducao);
}

// Writes the formatted text back into documento and also returns it. The caller must pass one
// separator fewer than there are groups, because separadores[i - 1] goes in front of part i.
QString formataDocumento(QString& documento, int digitos, const QList<int>& grupos, const QString& separadores) {
    const QString numeros = SomenteNumeros(documento);
    // The check comes before the padding, since an empty text would otherwise turn into a document
    // made only of zeros.
    if (numeros.isEmpty())
        throw Exception(QStringLiteral("'%1' não é um número inteiro válido").arg(documento));
    QString texto = ZerosEsquerda(numeros, digitos);
    // Groups are cut from the right; the first group takes whatever is left.
    QStringList partes;
    int fim = texto.size();
    // The size in grupos[0] is not read, because the first part is whatever remains at the left.
    // For a CPF, "123" padded to 00000000123 is cut into 23, 001 and 000, leaving 000, and is
    // joined as 000.000.001-23.
    for (int i = grupos.size() - 1; i >= 1; --i) {
        partes.prepend(texto.mid(fim - grupos[i], grupos[i]));
        fim -= grupos[i];
    }
    partes.prepend(texto.left(fim));
    QString resultado = partes[0];
    for (int i = 1; i < partes.size(); ++i) resultado += separadores[i - 1] + partes[i];
    documento = resultado;
    return resultado;
}

} // namespace

// Enables the deferral editor only when diferimento ends up as 1. A value of -1 asks for the flag
// to be looked up by tax situation code; with an empty code it stays -1, and the editor is
// disabled.
void HabilitaDiferimento(const QString& codigoSituacao, QWidget* editDiferimento, int diferimento) {
    if (diferimento == -1 && !codigoSituacao.isEmpty()) {
        const QVariant valor = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DIFERIMENTO"),
                                          QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), codigoSituacao);
        // A situation without a flag counts as 0, the same as one that does not allow deferral.
        diferimento = valor.isNull() ? 0 : valor.toInt();
    }
    if (!editDiferimento) return;
    if (diferimento == 1) {
        editDiferimento->setEnabled(true);
        detalhe::pintaFundo(editDiferimento, ui::colors::clWhite);
        return;
    }
    editDiferimento->setEnabled(false);
    // The bound field is zeroed along with the disabling, so that a percentage typed earlier does
    // not stay in the record behind a disabled editor. A widget that is not a data control, or has
    // no field, is only disabled and repainted.
    if (auto* dados = dynamic_cast<ui::DataControl*>(editDiferimento))
        if (db::Field* campo = dados->field()) campo->setAsFloat(0);
    detalhe::pintaFundo(editDiferimento, ui::colors::clMenu);
}

// Returns the operation code of the given nature, provided its type is in tiposNatureza. A tax
// value of exactly 0 selects operacao_st_dief_sem, any other value operacao_st_dief.
QVariant BuscaOperacaoSTDief(const QString& tiposNatureza, double valorImposto, double codigoNatureza) {
    // An IN list of varying length cannot be passed as one bind parameter, so the list is joined
    // into the statement as text. It must therefore pass this check first; the other two values
    // are bound.
    if (!listaLiteraisSql(tiposNatureza))
        throw Exception(QStringLiteral("Lista de tipos de natureza inválida: \"%1\"").arg(tiposNatureza));
    return db::Query::scalar(
        QStringLiteral(" SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) "
                       "operacao_st_dief FROM zelta_mat.natureza_operacao o WHERE o.tipo_natureza in (") +
            tiposNatureza + QStringLiteral(")") +
            QStringLiteral(" AND o.codigo_natureza_operacao = :p_codigo_natureza"),
        {{QStringLiteral("p_valorImposto"), valorImposto}, {QStringLiteral("p_codigo_natureza"), codigoNatureza}});
}

// Returns an empty text when nothing is found to report, otherwise the messages to show. The
// length and the check digit each end the check at once, because the positions read later mean
// nothing in a malformed key. The comparisons after them are collected, so the user sees the
// differences together.
QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpjCpf, const QDate& dataEmissao,
                          int modelo, int serie, qint64 numero, const QString& segundoDocumento) {
    if (chave.size() != 44) return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + kQuebraLinha;
    if (trecho(chave, 44, 1) != DigitoModulo11(chave.left(43), 9, false))
        return QStringLiteral("Chave de Acesso Inválida!") + kQuebraLinha;
    // Without an issuer's document there is no typed note to compare with, so a well-formed key is
    // accepted at this point.
    if (cnpjCpf.trimmed().isEmpty()) return QString();

    QString mensagens;
    auto confere = [&](bool diverge, const char* mensagem) {
        if (diverge) mensagens += QString::fromUtf8(mensagem) + kQuebraLinha;
    };
    // State, model, series and number are compared as numbers, so 001 in the key equals a series
    // of 1. A stretch that is not numeric raises an exception instead of adding a message.
    confere(numeroDoTrecho(chave, 1, 2) != uf, "   Estado inválido");
    // Month and year are compared as text, with the two digits the key uses: March is "03", not
    // "3". An invalid date formats as an empty text and so gives both messages.
    confere(trecho(chave, 5, 2) != dataEmissao.toString(QStringLiteral("MM")), "   Mês Inválido");
    confere(trecho(chave, 3, 2) != dataEmissao.toString(QStringLiteral("yy")), "   Ano Inválido");

    // Series 890 to 899 are notes issued by the tax authority's own site, whose
    // key may carry another issuer; a series that is not a number is not such a note.
    int serieChave = 0;
    const bool serieAvulsa = core::tryStrToInt(trecho(chave, 23, 3), serieChave) && serieChave >= 890 &&
                             serieChave <= 899;
    const QString emitenteChave = trecho(chave, 7, 14);
    confere(emitenteChave != documento14(cnpjCpf) && !segundoDocumento.isEmpty() &&
                emitenteChave != documento14(segundoDocumento) && !serieAvulsa,
            "   CNPJ/CPF inválido");
    confere(numeroDoTrecho(chave, 21, 2) != modelo, "   Modelo inválido");
    confere(numeroDoTrecho(chave, 23, 3) != serie, "   Série inválida");
    confere(numeroDoTrecho(chave, 26, 9) != numero, "   Número inválido");

    if (mensagens.isEmpty()) return QString();
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kQuebraLinha +
           mensagens + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

// Adds to this item's shares the cents that rounding left over, and only if it is the item chosen
// to carry them. A discount of 10.00 over three equal items gives 3.33 each; the other two hold
// 6.66, the difference is 0.01, and the chosen item ends with 3.34.
void AjustaResiduoRateio(core::Decimal& descontoItem, core::Decimal& despesasItem, double notaEntrada,
                         double itemEntrada, const core::Decimal& despesasNota, const core::Decimal& descontoNota) {
    db::Query q(DataBaseName());
    // The sum covers the other items as stored, and the current item's new shares are added from
    // the parameters; its stored row is excluded so it is not counted twice. The window sum
    // repeats the same totals on each row, so reading the first is enough. There is no row when
    // the note has no other item or when neither total is above 0.
    q.sql().setText(QStringLiteral(
        "SELECT :desconto_nota - (NVL(SUM(I.DESCONTO_NOTA) OVER (), 0) + :desconto_item) DIFERENCA_DESCONTO,\n"
        "       :despesas_nota - (NVL(SUM(I.DESPESAS_ACESSORIAS) OVER (), 0) + :despesas_item) DIFERENCA_DESPESAS\n"
        "  FROM ZELTA_MAT.ITEM_ENTRADA I\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
        "   AND I.SEQUENCIAL_ITEM_ENTRADA <> :item\n"
        "   AND (:desconto_nota > 0 OR :despesas_nota > 0)\n"
        " ORDER BY I.VALOR_TOTAL DESC"));
    q.paramByName(QStringLiteral("desconto_nota")).setAsDecimal(descontoNota);
    q.paramByName(QStringLiteral("desconto_item")).setAsDecimal(descontoItem);
    q.paramByName(QStringLiteral("despesas_nota")).setAsDecimal(despesasNota);
    q.paramByName(QStringLiteral("despesas_item")).setAsDecimal(despesasItem);
    q.paramByName(QStringLiteral("nota")).setAsFloat(notaEntrada);
    q.paramByName(QStringLiteral("item")).setAsFloat(itemEntrada);
    q.open();
    if (q.isEmpty()) return;
    const core::Decimal diferencaDesconto = q.fieldByName("DIFERENCA_DESCONTO").asDecimal();
    const core::Decimal diferencaDespesas = q.fieldByName("DIFERENCA_DESPESAS").asDecimal();
    if (diferencaDesconto == 0 && diferencaDespesas == 0) return;

    // The item of the highest value takes the difference.
    const QVariant maior = db::Query::scalar(QStringLiteral("SELECT I.SEQUENCIAL_ITEM_ENTRADA\n"
                                                            "  FROM ZELTA_MAT.ITEM_ENTRADA I\n"
                                                            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                                                            " ORDER BY I.VALOR_TOTAL DESC, I.SEQUENCIAL_ITEM_ENTRADA"),
                                             {{QStringLiteral("nota"), notaEntrada}});
    // The sequence number breaks a tie in value, so that only one item of the note can receive the
    // difference. An item not stored yet cannot match and keeps its shares.
    if (maior.isNull() || maior.toDouble() != itemEntrada) return;
    descontoItem += diferencaDesconto;
    despesasItem += diferencaDespesas;
}

// The last parameter is accepted but not used. The caller's values are written only after the
// Decimal version returns, so an exception leaves them as they were.
void AjustaResiduoRateio(double& descontoItem, double& despesasItem, double notaEntrada, double itemEntrada,
                         double despesasNota, double descontoNota, double /*valorItem*/) {
    core::Decimal desconto = core::Decimal::fromDouble(descontoItem),
                  despesas = core::Decimal::fromDouble(despesasItem);
    AjustaResiduoRateio(desconto, despesas, notaEntrada, itemEntrada, core::Decimal::fromDouble(despesasNota),
                        core::Decimal::fromDouble(descontoNota));
    descontoItem = desconto.toDouble();
    despesasItem = despesas.toDouble();
}

// Recalculates one item in place: rate, reduction, base, shares and tax are all in-out or output
// arguments. The shares must be final before the base is built, and the base before the tax. The
// flags decide whether the base and tax passed in are kept or replaced.
void CalculaValoresItemEntrada(core::Decimal& aliquota, core::Decimal& reducao, core::Decimal& base,
                               const core::Decimal& descontoNota, const core::Decimal& valorItem,
                               const core::Decimal& totalNota, const core::Decimal& despesasNota,
                               const core::Decimal& frete, const core::Decimal& ipiBase, int tipoTributacao,
                               int ajustaResiduo, core::Decimal& descontoRateado, core::Decimal& despesasRateadas,
                               core::Decimal& valorImposto, int recalculaBase, int calculaImposto, double notaEntrada,
                               double itemEntrada, int semDescontoBase, int baseMantida,
                               const core::Decimal& diferimento, const core::Decimal& descontoItem, int modalidadeBase,
                               const core::Decimal& valorPauta) {
    using core::Decimal;
    // The shares are cleared first, so values from an earlier calculation are never added to or
    // kept when the invoice has no discount or expenses.
    descontoRateado = Decimal();
    despesasRateadas = Decimal();
    const Decimal bruto = valorItem + descontoItem;

    // The shares are the item's proportion of the invoice total; with a total
    // of 0 there is no proportion to take.
    if ((descontoNota > 0 || despesasNota > 0) && totalNota == 0)
        throw Exception(QStringLiteral("Não é possível ratear o desconto e as despesas acessórias da nota: "
                                       "o total da nota é zero."));
    // One division, last: a share that is an exact half of a cent stays one.
    if (descontoNota > 0) descontoRateado = RoundTo2(bruto * descontoNota / totalNota);
    if (despesasNota > 0) despesasRateadas = RoundTo2(despesasNota * bruto / totalNota);
    if (ajustaResiduo == 1)
        AjustaResiduoRateio(descontoRateado, despesasRateadas, notaEntrada, itemEntrada, despesasNota, descontoNota);

    // Captures by reference, so it sees the arguments as they are when it is called, not when it
    // is defined. The shares must already be adjusted, and the exempt branch counts on its zeroed
    // reducao being picked up here.
    auto novaBase = [&] {
        return formulaBase(bruto, modalidadeBase, valorPauta, ipiBase, despesasRateadas, frete, descontoRateado,
                           semDescontoBase, reducao);
    };
    // A base of 0 is taken as not calculated yet. Any other base is kept as the caller gave it
    // unless recalculaBase is 1.
    const bool refazBase = base == 0 || recalculaBase == 1;

    // Three cases follow. Type 1, or a baseMantida other than 0 and 1, may rebuild the base and
    // computes the tax; otherwise baseMantida 1 taxes the base exactly as received; what remains
    // has no tax. Type 1 wins even when baseMantida is 1.
    if (tipoTributacao == 1 || (baseMantida != 0 && baseMantida != 1)) {
        if (refazBase && bruto > 0) base = novaBase();
        // Leaving here keeps the caller's valorImposto, although the base may have been rebuilt
        // just above.
        if (calculaImposto != 1) return;
        if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860) {
            valorImposto = RoundTo2(base * aliquota / 100);
        } else {
            // Here the tax is inside the price: it is taken out of the base.
            const QVariant indice = BuscaValor(QStringLiteral("ZELTA_MAT.NOTA_ENTRADA"), QStringLiteral("CODIGO_INDICE"),
                                               QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QString(), notaEntrada);
            const QVariant moeda = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
            const bool moedaNacional = !indice.isNull() && !moeda.isNull() && indice.toDouble() == moeda.toDouble();
            // Amounts in the national currency are kept whole and others to the cent. If either
            // the invoice's index or the setting is missing, the currency is treated as foreign.
            const int casas = moedaNacional ? 0 : 2;
            base = base.rounded(casas, core::Rounding::HalfEven);
            // With a rate of 10 the divisor is 110 / 10 = 11, so a price of 110000 holds a tax of
            // 10000 and leaves a base of 100000. A rate of 0 is handled apart because it would be
            // a division by zero.
            valorImposto = aliquota == 0
                               ? Decimal()
                               : (base / ((aliquota + 100) / aliquota)).rounded(casas, core::Rounding::HalfEven);
            base -= valorImposto;
        }
        // The deferred percentage comes off the tax already rounded: 180.00 with a diferimento of
        // 25 leaves 135.00, and 100 leaves nothing.
        valorImposto = valorImposto * (Decimal(1) - diferimento / 100);
    } else if (baseMantida == 1) {
        // This path does not look at calculaImposto or recalculaBase: the tax is always worked out
        // again from the base received.
        valorImposto = RoundTo2(base * aliquota / 100) * (Decimal(1) - diferimento / 100);
    } else {
        // Rate and reduction are cleared before novaBase runs, so the base of an untaxed item
        // comes out unreduced. The caller also gets both back as 0.
        aliquota = Decimal();
        reducao = Decimal();
        if (refazBase) base = novaBase();
        if (calculaImposto == 1) valorImposto = Decimal();
    }
}

// The six in-out values are copied back only at the end, so if the calculation throws, the
// caller's doubles are unchanged.
void CalculaValoresItemEntrada(double& aliquota, double& reducao, double& base, double descontoNota, double valorItem,
                               double totalNota, double despesasNota, double frete, double ipiBase, int tipoTributacao,
                               int ajustaResiduo, double& descontoRateado, double& despesasRateadas,
                               double& valorImposto, int recalculaBase, int calculaImposto, double notaEntrada,
                               double itemEntrada, int semDescontoBase, int baseMantida, double diferimento,
                               double descontoItem, int modalidadeBase, double valorPauta) {
    using core::Decimal;
    Decimal a = Decimal::fromDouble(aliquota), r = Decimal::fromDouble(reducao), b = Decimal::fromDouble(base);
    Decimal desconto = Decimal::fromDouble(descontoRateado), despesas = Decimal::fromDouble(despesasRateadas);
    Decimal imposto = Decimal::fromDouble(valorImposto);
    CalculaValoresItemEntrada(a, r, b, Decimal::fromDouble(descontoNota), Decimal::fromDouble(valorItem),
                              Decimal::fromDouble(totalNota), Decimal::fromDouble(despesasNota),
                              Decimal::fromDouble(frete), Decimal::fromDouble(ipiBase), tipoTributacao, ajustaResiduo,
                              desconto, despesas, imposto, recalculaBase, calculaImposto, notaEntrada, itemEntrada,
                              semDescontoBase, baseMantida, Decimal::fromDouble(diferimento),
                              Decimal::fromDouble(descontoItem), modalidadeBase, Decimal::fromDouble(valorPauta));
    aliquota = a.toDouble();
    reducao = r.toDouble();
    base = b.toDouble();
    descontoRateado = desconto.toDouble();
    despesasRateadas = despesas.toDouble();
    valorImposto = imposto.toDouble();
}

// Two conditions must hold: the situation is flagged in the table, and its last two digits are 02,
// 15, 53 or 61. The code needs at least three characters, so "061" can qualify while "61" cannot.
bool TributacaoMonofasica(const QString& codigoSituacao) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) QTDE\n"
        "  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA S\n"
        " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :codigo\n"
        "   AND NVL(S.TRIBUTACAO_MONOFASICA, 0) = 1"));
    q.paramByName(QStringLiteral("codigo")).setAsString(codigoSituacao);
    q.open();
    if (q.fieldByName("QTDE").asInteger() == 0 || codigoSituacao.size() < 3) return false;
    // Letters in the last two positions give 0, which is not in the list, so such a code is
    // answered with false instead of an exception.
    const int final = core::strToIntDef(codigoSituacao.right(2), 0);
    return final == 2 || final == 15 || final == 53 || final == 61;
}

// The rule itself lives in the database package; a null answer becomes 0.
int ProdutoTributacaoMonofasica(const QString& tipo, double produto) {
    return db::Query::scalar(
               QStringLiteral("SELECT ZELTA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.produto_tributacao_monofasica(:produto, "
                              ":tipo) RETORNO\n"
                              "  FROM ZELTA.DUAL"),
               {{QStringLiteral("produto"), produto}, {QStringLiteral("tipo"), tipo}})
        .toInt();
}

// Reaches the unit through the product's fiscal classification. A null result comes back as an
// empty text.
QString UnidadeTributavelProduto(double produto) {
    return db::Query::scalar(QStringLiteral("SELECT CF.UNIDADE_TRIBUTAVEL\n"
                                            "  FROM ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF\n"
                                            " WHERE CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                                            "   AND P.SEQUENCIAL_PRODUTO = :produto"),
                             {{QStringLiteral("produto"), produto}})
        .toString();
}

// The package function wants the product's sequence number, so the query finds it from the code in
// the same step. A null result reads as 0.
int SomaIPIBaseICMS(const QString& codigoProduto, double categoriaPedido, double cliente) {
    return db::Query::scalar(
               QStringLiteral("SELECT ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.soma_ipi_base_calculo_icms(:categoria, :cliente, "
                              "P.SEQUENCIAL_PRODUTO) SOMA\n"
                              "  FROM ZELTA_VEN.PRODUTO P\n"
                              " WHERE P.CODIGO_PRODUTO = :codigo"),
               {{QStringLiteral("categoria"), categoriaPedido},
                {QStringLiteral("cliente"), cliente},
                {QStringLiteral("codigo"), codigoProduto}})
        .toInt();
}

bool CNPJValido(const QString& cnpj) {
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("select /*PRG#4370*/ zelta_mat.cnpj(:cnpj) valido from dual"));
    q.paramByName(QStringLiteral("cnpj")).setAsString(cnpj);
    q.open();
    // Only the answer "N" rejects the document; anything else from the database function counts as
    // valid. The all-nines text is then refused whatever the function said.
    const bool valido = q.fieldByName("valido").asString() != QLatin1String("N");
    return valido && cnpj != QLatin1String("99.999.999/9999-99");
}

// Changes its argument as well as returning the text, so pass a copy if the bare digits are still
// needed. Fourteen digits are split 2-3-3-4-2, and a text without digits raises an exception.
QString FormataCNPJ(QString& cnpj) { return formataDocumento(cnpj, 14, {2, 3, 3, 4, 2}, QStringLiteral("../-")); }

QString FormataCPF(QString& cpf) { return formataDocumento(cpf, 11, {3, 3, 3, 2}, QStringLiteral("..-")); }

} // namespace zelta
