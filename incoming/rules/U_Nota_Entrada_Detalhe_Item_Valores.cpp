#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"

#include "platform/core/Decimal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <cmath>

namespace zelta::item {
namespace {

using core::Decimal;
using core::Rounding;

// A column of the row as the database holds it, exactly; null as 0.
Decimal dec(const LeCampo& linha, const char* campo) {
    const QVariant v = linha(QString::fromLatin1(campo));
    return v.isNull() ? Decimal() : db::values::toDecimal(v);
}

// To the cent, halves away from zero.
Decimal c2(const Decimal& valor) { return valor.rounded(2, Rounding::HalfUp); }

// A flag column (0/1).
int inteiro(const LeCampo& linha, const char* campo) {
    return static_cast<int>(std::lround(linha(QString::fromLatin1(campo)).toDouble()));
}

} // namespace

Decimal r2(const Decimal& valor) { return c2(valor); }

Decimal Redonda(const Decimal& valor, int casasDecimais) { return valor.rounded(casasDecimais, Rounding::HalfUp); }

Decimal RedondaValores(const Decimal& valor, int casas) { return valor.rounded(casas, Rounding::HalfEven); }

std::optional<Decimal> ValorUnitarioItem(const LeCampo& item) {
    const Decimal mercadoria = dec(item, "VALOR_MERCADORIA");
    if (mercadoria <= 0 || dec(item, "VALOR_UNITARIO_ITEM") > 0) return std::nullopt;
    const Decimal percentual = dec(item, "PERCENTUAL_DESCONTO_ITEM");
    const Decimal quantidade = dec(item, "QUANTIDADE_CONVERSAO");
    // Without a quantity, or with the whole price discounted, no unit price
    // follows from the goods value: the field keeps what it has.
    if (quantidade == 0 || percentual >= 100) return std::nullopt;
    const Decimal bruto =
        percentual <= 0 ? mercadoria + dec(item, "VALOR_DESCONTO_ITEM") : (mercadoria * 100).divided(100 - percentual);
    return bruto.divided(quantidade);
}

TValorMercadoria ValorTotalItem(const LeCampo& item) {
    TValorMercadoria r;
    const Decimal bruto = Redonda(dec(item, "QUANTIDADE_CONVERSAO") * dec(item, "VALOR_UNITARIO_ITEM"), 2);
    Decimal descontoValor = dec(item, "VALOR_DESCONTO_ITEM");
    // A discount already 0 has nothing to give up: a negative gross (which the
    // save refuses) warns once, when the discount is zeroed, not on every exit.
    if (descontoValor != 0 && descontoValor > bruto) {
        r.descontoAcimaDoBruto = true;
        descontoValor = 0;
    }
    const Decimal percentual = dec(item, "PERCENTUAL_DESCONTO_ITEM");
    const Decimal desconto = percentual != 0 ? (bruto * percentual).divided(100) : descontoValor;
    if (bruto != 0) r.valorMercadoria = bruto - desconto;
    return r;
}

Decimal ValorTotal(const LeCampo& item) {
    return dec(item, "VALOR_MERCADORIA") + dec(item, "VALOR_IPI") + dec(item, "VALOR_ICMS_ST");
}

Decimal CustoLiquidoItemNota(const LeCampo& linha, Decimal& quantidade) {
    quantidade = dec(linha, "QUANTIDADE_UND");
    const Decimal mercadoria = dec(linha, "VALOR_MERCADORIA");
    const Decimal totalNota = dec(linha, "TOTAL_PRODUTOS_NOTA");
    const Decimal participacao = totalNota != 0 ? mercadoria * 100 / totalNota : Decimal();
    const Decimal desconto = c2(dec(linha, "DESCONTOS_NOTA") * participacao / 100);
    const Decimal despesas = c2(dec(linha, "DESPESAS_ACESSORIAS_NOTA") * participacao / 100);
    const Decimal frete = c2(dec(linha, "VALOR_FRETE"));

    const Decimal creditoIpi = inteiro(linha, "CREDITA_IPI") == 1 ? c2(dec(linha, "IPI") * mercadoria / 100) : Decimal();
    Decimal creditoIcms;
    if (inteiro(linha, "CREDITA_ICMS") == 1) {
        const Decimal liquido = c2(mercadoria) - desconto;
        const Decimal aliquota = c2(dec(linha, "ICMS"));
        const Decimal base = c2(liquido - liquido * c2(dec(linha, "REDUCAO_ICMS")) / 100);
        // A fully reduced base still credits the rate on the unreduced value.
        creditoIcms = base != 0 ? c2(aliquota * base / 100) : c2(liquido * aliquota / 100);
    }
    const Decimal creditoPis = inteiro(linha, "CREDITA_PIS") == 1 ? c2(dec(linha, "VALOR_PIS_NFE")) : Decimal();
    const Decimal creditoCofins = inteiro(linha, "CREDITA_COFINS") == 1 ? c2(dec(linha, "VALOR_COFINS_NFE")) : Decimal();
    const bool creditaSt = inteiro(linha, "CREDITA_ICMS_ST") == 1;
    const Decimal st = creditaSt ? c2(dec(linha, "VALOR_ICMS_ST")) : Decimal();
    // Retained ST counts only for an item without ICMS ST of its own.
    const Decimal stRetido = creditaSt && dec(linha, "VALOR_ICMS_ST_RETIDO") > 0 && dec(linha, "VALOR_ICMS_ST") == 0
                                 ? c2(dec(linha, "VALOR_ICMS_ST_RETIDO"))
                                 : Decimal();
    const Decimal difal = c2(dec(linha, "VALOR_DIFERENCIAL_ALIQUOTA"));
    return c2(c2(mercadoria) + c2(dec(linha, "VALOR_IPI")) - creditoIpi - creditoIcms - creditoPis - creditoCofins -
              desconto + despesas + frete + st + stRetido + difal);
}

// ---------------------------------------------------------------------------
// Complement chain

namespace {

const char* const kSqlNota =
    "SELECT /*PRG #1757*/ NE.CODIGO_EMPRESA, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE, NVL(C.DEVOLUCAO, 0) DEVOLUCAO "
    "FROM ZELTA_MAT.NOTA_ENTRADA NE LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C "
    "ON C.CODIGO_CATEGORIA = NE.SEQUENCIAL_CATEGORIA_ENTRADA WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA";

// Q_NF_Complementar: the notes that complement the given one.
const char* const kSqlComplementar =
    "SELECT /*PRG #1757*/ NE2.SEQUENCIAL_NOTA_ENTRADA, NE2.CODIGO_EMPRESA, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE, "
    "NVL(C2.DEVOLUCAO, 0) DEVOLUCAO FROM ZELTA_MAT.NOTA_ENTRADA NE "
    "JOIN ZELTA_MAT.NOTA_ENTRADA NE2 ON NE2.CODIGO_EMPRESA = NE.CODIGO_EMPRESA AND NE2.NOTA_COMPLEMENTO = NE.NUMERO_NOTA "
    "AND NE2.SERIE_COMPLEMENTO = NE.SERIE "
    "LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C2 ON C2.CODIGO_CATEGORIA = NE2.SEQUENCIAL_CATEGORIA_ENTRADA "
    "WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NE.CODIGO_EMPRESA = :EMPRESA "
    "AND DECODE(:DEVOLUCAO, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) = :CLI_FOR "
    "AND NE2.SEQUENCIAL_NOTA_ENTRADA <> NE.SEQUENCIAL_NOTA_ENTRADA ORDER BY NE2.SEQUENCIAL_NOTA_ENTRADA";

// Q_NF_Origem: the note that the given one complements.
const char* const kSqlOrigem =
    "SELECT /*PRG #1757*/ NE.SEQUENCIAL_NOTA_ENTRADA, NE.CODIGO_EMPRESA, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE, "
    "NVL(C.DEVOLUCAO, 0) DEVOLUCAO FROM ZELTA_MAT.NOTA_ENTRADA N "
    "JOIN ZELTA_MAT.NOTA_ENTRADA NE ON NE.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND NE.NUMERO_NOTA = N.NOTA_COMPLEMENTO "
    "AND NE.SERIE = N.SERIE_COMPLEMENTO "
    "LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = NE.SEQUENCIAL_CATEGORIA_ENTRADA "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = :EMPRESA "
    "AND DECODE(:DEVOLUCAO, 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE) = :CLI_FOR "
    "AND NE.SEQUENCIAL_NOTA_ENTRADA <> N.SEQUENCIAL_NOTA_ENTRADA ORDER BY NE.SEQUENCIAL_NOTA_ENTRADA";

// Q_NF_Item: the stored items of a note for a material, with the note's totals.
const char* const kSqlItem =
    "SELECT /*PRG #1757*/ I.*, NE.CODIGO_INDICE, NE.DATA_EMISSAO, NE.CODIGO_EMPRESA, "
    "NE.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, NE.DESCONTOS DESCONTOS_NOTA, "
    "NE.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, NE.FRETE FRETE_NOTA "
    "FROM ZELTA_MAT.ITEM_ENTRADA I JOIN ZELTA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
    "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL "
    "ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

TNotaCadeia daLinha(db::Query& q) {
    TNotaCadeia n;
    if (q.isEmpty()) return n;
    n.sequencial = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    n.empresa = q.fieldByName("CODIGO_EMPRESA").value();
    n.devolucao = q.fieldByName("DEVOLUCAO").asInteger();
    n.parceiro = q.fieldByName(n.devolucao != 0 ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR")).value();
    return n;
}

} // namespace

TCadeiaComplemento::TCadeiaComplemento(QString banco) : banco_(std::move(banco)) {}

TNotaCadeia TCadeiaComplemento::nota(double sequencial) const {
    db::Query q(banco_);
    q.open(QString::fromLatin1(kSqlNota), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial}});
    TNotaCadeia n;
    if (q.isEmpty()) return n;
    n.sequencial = sequencial;
    n.empresa = q.fieldByName("CODIGO_EMPRESA").value();
    n.devolucao = q.fieldByName("DEVOLUCAO").asInteger();
    n.parceiro = q.fieldByName(n.devolucao != 0 ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR")).value();
    return n;
}

TNotaCadeia TCadeiaComplemento::complemento(const TNotaCadeia& n) const {
    db::Query q(banco_);
    q.open(QString::fromLatin1(kSqlComplementar), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), n.sequencial},
                                                    {QStringLiteral("EMPRESA"), n.empresa},
                                                    {QStringLiteral("DEVOLUCAO"), n.devolucao},
                                                    {QStringLiteral("CLI_FOR"), n.parceiro}});
    return daLinha(q);
}

TNotaCadeia TCadeiaComplemento::origem(const TNotaCadeia& n) const {
    db::Query q(banco_);
    q.open(QString::fromLatin1(kSqlOrigem), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), n.sequencial},
                                              {QStringLiteral("EMPRESA"), n.empresa},
                                              {QStringLiteral("DEVOLUCAO"), n.devolucao},
                                              {QStringLiteral("CLI_FOR"), n.parceiro}});
    return daLinha(q);
}

QVariantMap TCadeiaComplemento::item(double sequencialNota, const QVariant& material) const {
    db::Query q(banco_);
    q.open(QString::fromLatin1(kSqlItem), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota},
                                            {QStringLiteral("CODIGO_MATERIAL"), material}});
    QVariantMap linha;
    if (q.isEmpty()) return linha;
    for (db::Field* f : q.fields()) linha.insert(f->fieldName().toUpper(), f->value());
    return linha;
}

core::Decimal CustoMedioUnitario(const TCadeiaComplemento& cadeia, double notaAtual, const QVariant& material,
                                 const LeCampo& itemAtual) {
    return CustoMedioUnitario(cadeia, notaAtual, material, itemAtual, CustoLiquidoItemNota);
}

core::Decimal CustoMedioUnitario(const TCadeiaComplemento& cadeia, double notaAtual, const QVariant& material,
                                 const LeCampo& itemAtual, const CustoLinha& custo) {
    TNotaCadeia nota = notaAtual != 0 ? cadeia.nota(notaAtual) : TNotaCadeia{};
    nota.sequencial = notaAtual;

    // Forward to the last complement of the chain.
    QSet<double> vistas{nota.sequencial};
    for (;;) {
        const TNotaCadeia proxima = cadeia.complemento(nota);
        if (proxima.sequencial == 0 || vistas.contains(proxima.sequencial)) break;
        vistas.insert(proxima.sequencial);
        nota = proxima;
    }

    // Back to the first note, summing the material's net cost in each.
    core::Decimal soma, quantidade;
    vistas.clear();
    for (;;) {
        vistas.insert(nota.sequencial);
        if (nota.sequencial != notaAtual) {
            const QVariantMap linha = cadeia.item(nota.sequencial, material);
            if (!linha.isEmpty())
                soma = r2(soma + custo([&](const QString& c) { return linha.value(c.toUpper()); }, quantidade));
        } else {
            soma = r2(soma + custo(itemAtual, quantidade));
        }
        const TNotaCadeia anterior = cadeia.origem(nota);
        if (anterior.sequencial == 0 || vistas.contains(anterior.sequencial)) break;
        nota = anterior;
    }
    if (quantidade == 0) quantidade = 1;
    return soma.divided(quantidade);
}

core::Decimal CustoMedioUnitarioDaNota(db::Query& linha, const LeCampo& nota, double notaAtual,
                                       const std::function<void()>& antesDoCusto) {
    // The current note's totals travel with the item for its net cost.
    const std::pair<const char*, const char*> totais[] = {{"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                                                          {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                                                          {"DESCONTOS_NOTA", "DESCONTOS"},
                                                          {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                                                          {"FRETE_NOTA", "FRETE"}};
    QVariantMap notaAtualValores;
    for (const auto& [doItem, daNota] : totais) {
        const QVariant v = nota(QString::fromLatin1(daNota));
        notaAtualValores.insert(QString::fromLatin1(doItem), v);
        if (db::Field* f = linha.findField(QString::fromLatin1(doItem))) f->setValue(v);
    }
    db::Query* item = &linha;
    const auto le = [item, &notaAtualValores](const QString& c) {
        const auto it = notaAtualValores.constFind(c.toUpper());
        if (it != notaAtualValores.constEnd()) return it.value();
        db::Field* f = item->findField(c);
        return f ? f->value() : QVariant();
    };
    if (antesDoCusto) antesDoCusto();
    const TCadeiaComplemento cadeia(linha.databaseName());
    return CustoMedioUnitario(cadeia, notaAtual, linha.fieldByName("CODIGO_MATERIAL").value(), le);
}

} // namespace zelta::item
