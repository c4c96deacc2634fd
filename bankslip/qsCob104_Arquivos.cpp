// Bank 104's file routines: the layout of a remittance follows the
// component's choice, the layout of a return the length of its first line.
#include "bankslip/qsCob104_p.h"

#include "bankslip/qsCobCNAB_p.h"
#include "platform/core/Exception.h"

#include <cmath>

namespace zelta {

namespace caixa {

// Common start of a return reader. The old titles go before any check, so a refused file leaves an
// empty list rather than the previous file's titles.
void IniciarLeitura(TqsCobranca& ACobranca, const QStringList& ARetorno, int ALargura, TLayoutArquivo ALayout) {
    ACobranca.Titulos.Clear();
    // Has to precede first(), which needs a list with at least one line.
    cnab::ExigirLinhas(ARetorno);
    if (ARetorno.first().size() != ALargura) {
        // Set before the throw, so a caller that catches the exception finds no layout claimed for
        // the file.
        ACobranca.LayoutArquivo = laOutro;
        throw Exception(QStringLiteral("Tamanho de registro diferente de %1 bytes. Tamanho = %2 bytes")
                            .arg(ALargura)
                            .arg(ARetorno.first().size()));
    }
    ACobranca.LayoutArquivo = ALayout;
}

// Whole days from the due date, or nothing when the date is unset (0) or not later than it. Due at
// 45000, a date of 45005.75 gives 5, while 45000.5 gives 0, which is still a value and not an
// absent term.
std::optional<qint64> DiasAposVencimento(const TqsTitulo& t, core::DateTimeNumber data) {
    if (data == 0 || data <= t.DataVencimento)
        return std::nullopt;
    return qint64(std::floor(data - t.DataVencimento));
}

// An absent term passes and the limits are inclusive: with a maximum of 99, 99 days pass and 100
// throw. When both terms are too long the message names the protest.
void ExigirPrazos(const TqsTitulo& t, std::optional<qint64> protesto, std::optional<qint64> baixa,
                  qint64 maximoProtesto, qint64 maximoBaixa) {
    const bool protestoLongo = protesto && *protesto > maximoProtesto;
    if (!protestoLongo && !(baixa && *baixa > maximoBaixa)) return;
    throw Exception(QStringLiteral("Prazo de %1 de %2 dias não cabe no arquivo remessa - Nosso número: %3 / Seu número: %4")
                        .arg(protestoLongo ? QStringLiteral("protesto") : QStringLiteral("baixa"))
                        .arg(protestoLongo ? *protesto : *baixa)
                        .arg(t.NossoNumero, t.SeuNumero));
}

} // namespace caixa

TqsArquivosBanco ArquivosBanco104() {
    auto remessa = [](TqsCobranca& c, QStringList& r) {
        switch (c.LayoutArquivo) {
        case laCNAB240: return caixa::GerarRemessa240(c, r);
        case laCNAB400: return caixa::GerarRemessa400(c, r);
        case laOutro: break;
        }
        // A layout without a generator is reported by false, with the list untouched; the return
        // routine below throws instead.
        return false;
    };
    auto retorno = [](TqsCobranca& c, const QStringList& r) {
        c.Titulos.Clear();
        cnab::ExigirLinhas(r);
        switch (r.first().size()) {
        case 240:
            c.LayoutArquivo = laCNAB240;
            return caixa::LerRetorno240(c, r);
        case 400:
            c.LayoutArquivo = laCNAB400;
            return caixa::LerRetorno400(c, r);
        default:
            c.LayoutArquivo = laOutro;
            throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(r.first().size()));
        }
    };
    return {remessa, retorno};
}

} // namespace zelta
