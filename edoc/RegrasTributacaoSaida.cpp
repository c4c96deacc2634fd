#include "edoc/RegrasTributacaoSaida.h"

namespace zelta::tributacao_item_saida {

using core::Decimal;

bool CodigoMonofasico(const QString& c) {
    return c == QLatin1String("002") || c == QLatin1String("015") || c == QLatin1String("053") ||
           c == QLatin1String("061");
}

QString RecusaNatureza(const QString& tipo, const QString& ufEmpresa, const QString& ufParticipante, bool validaCfop) {
    if (!validaCfop) return {};
    if (ufEmpresa == ufParticipante && tipo != QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    if (ufParticipante == QLatin1String("EX") && tipo != QLatin1String("EI"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    if (ufEmpresa != ufParticipante && tipo != QLatin1String("FE") && ufParticipante != QLatin1String("EX"))
        return QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    return {};
}

std::optional<Decimal> ParteSemImpostoDifal(const Decimal& aliquotaInterna, const Decimal& fundo) {
    const Decimal cem(100);
    Decimal L = (aliquotaInterna + fundo) / cem;
    if (L >= Decimal(1) && aliquotaInterna < cem) L = aliquotaInterna / cem;
    if (Decimal(1) - L <= Decimal(0)) return std::nullopt;
    return Decimal(1) - L;
}

} // namespace zelta::tributacao_item_saida
