#include "fiscalnotes/RegrasNotaFiscalDetalhe.h"

#include "frame/Arredonda.h"
#include "platform/db/Values.h"

namespace zelta::regras_nota_saida {

core::Decimal ArredondaValores(const core::Decimal& Vr, int casas) { return zelta::Arredonda(casas, Vr); }

QString ValidaIcmsDiferido(const QVariant& percentual) {
    if (percentual.isNull() || !percentual.isValid()) return {};
    const core::Decimal p = db::values::toDecimal(percentual);
    if (p > core::Decimal(100))
        return QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
    if (p < core::Decimal(0))
        return QStringLiteral(
            "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!");
    return {};
}

QString ValidaIcmsSt(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    if (db::values::toDecimal(valor) < core::Decimal(0))
        return QStringLiteral("O Valor do imposto ICMS-ST não pode ser negativo! Por favor verifique!");
    return {};
}

namespace {
struct Desconto {
    const char* tipo;
    const char* descricao;
    char tecla; // 0: not typed by the clerk
};
const Desconto kDescontos[] = {
    {"PR", "Promocional", 'P'}, {"ES", "Especial", 'E'}, {"CO", "Concedido", 'C'},
    {"TR", "Troca", 'T'},       {"SF", "Suframa", 0},    {"IC", " ICMS Dispensado", 0},
};
} // namespace

QString DescricaoDescontoPorTecla(QChar tecla) {
    const QChar t = tecla.toUpper();
    for (const Desconto& d : kDescontos)
        if (d.tecla && t == QLatin1Char(d.tecla)) return QString::fromUtf8(d.descricao);
    return {};
}

QString TipoDesconto(const QString& descricao, const QString& tipoAtual) {
    for (const Desconto& d : kDescontos)
        if (d.tecla && descricao == QString::fromUtf8(d.descricao)) return QString::fromLatin1(d.tipo);
    return tipoAtual;
}

QString DescricaoTipoDesconto(const QString& tipo) {
    for (const Desconto& d : kDescontos)
        if (tipo == QLatin1String(d.tipo)) return QString::fromUtf8(d.descricao);
    return {};
}

CamposTributacao CamposPorTributacao(int tipo) {
    switch (tipo) {
    case Isentas:
        return {QStringLiteral("Valor Isentas"), false, false, true};
    case Outras:
        return {QStringLiteral("Valor Outras"), false, false, true};
    case Substituicao:
        return {QStringLiteral("Base Cálculo"), false, true, false};
    default:
        return {QStringLiteral("Base Cálculo"), true, true, false};
    }
}

bool AliquotaCorrespondenteAberta(int imposto, int tipo) {
    return (imposto == 1 || imposto == 2) && (tipo == Isentas || tipo == Outras);
}

core::Decimal ValorPelaAliquota(int tipo, const core::Decimal& aliquota, const core::Decimal& base) {
    if (tipo != Tributado) return core::Decimal(0);
    return aliquota * base / core::Decimal(100);
}

PaineisCategoria PaineisPorCategoria(bool notaComplemento, bool cupomReferenciado, bool informarRefNfe) {
    PaineisCategoria p;
    if (notaComplemento) {
        p.notaReferencia = true;
    } else if (cupomReferenciado) {
        p.altura = 741;
        p.cupomFiscal = true;
        p.limpaCupom = false;
    } else {
        p.documentosReferenciados = informarRefNfe;
    }
    return p;
}

bool ModalidadeFreteOferecida(int codigo, const QString& versaoXml) {
    bool ok = false;
    const int principal = versaoXml.left(1).toInt(&ok);
    if (ok && principal > 3) return true;
    return (codigo >= 0 && codigo <= 4) || codigo == 9;
}

QString CodigoModalidadeFrete(int codigo) {
    if (codigo == 0) return QStringLiteral("C");
    if (codigo == 1) return QStringLiteral("F");
    return QString::number(codigo);
}

QString ValidaNaturezaItemAvulso(bool validaCfop, const QString& ufEmpresa, const QString& ufNota,
                                 const QString& tipoNatureza) {
    if (!validaCfop) return {};
    if (ufEmpresa == ufNota && tipoNatureza != QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    if (ufNota == QLatin1String("EX") && tipoNatureza != QLatin1String("EI"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    if (ufEmpresa != ufNota && tipoNatureza != QLatin1String("FE") && ufNota != QLatin1String("EX"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    return {};
}

} // namespace zelta::regras_nota_saida
