// The Glacen transit guide, as layout descriptions of the full-style family: one first item
// row for both kinds of goods, a longer page and its own footer rows when the
// goods are edible.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

namespace zelta::layouts {

namespace {

DescricaoLayout guia(MembroCompleto& m, bool comestivel) {
    // Rows of the footer: not edible / edible.
    const auto l = [comestivel](int naoComestivel, int sim) { return comestivel ? sim : naoComestivel; };
    std::vector<Posicao> rodape = {
        CelulaRodape(l(35, 36), 30, "NOTAS"),
        CelulaRodape(l(35, 36), 60, "SERIE"),
        CelulaRodape(l(35, 36), 80, "PESO_FOLHA"),
        CelulaRodape(l(35, 36), 103, "QUANTIDADE_FOLHA"),
        CelulaRodape(l(35, 36), 122, "GRAUS"),
        CelulaRodape(l(37, 38), 37, "PONTO_EMBARQUE"),
        CelulaRodape(l(37, 38), 107, "REMETENTE"),
        CelulaRodape(l(39, 40), 37, "MARCA"),
        CelulaRodape(l(39, 40), 107, "CONSIGNATARIO"),
        CelulaRodape(42, 49, "ORIGEM"),
        CelulaRodape(42, 107, "EMBARCADOR"),
        CelulaRodape(44, l(36, 37), "PLACA"),
        CelulaRodape(44, 107, "DESTINO"),
        CelulaRodape(l(46, 47), 49, "HORA_LACRE"),
        CelulaRodape(l(46, 47), 107, "NUMERO_LACRE"),
        CelulaRodape(l(48, 49), 104, "VIAS"),
        CelulaRodape(l(50, 51), 64, "CIDADE"),
        CelulaRodape(l(50, 51), 101, "DIA"),
        CelulaRodape(l(50, 51), 115, "MES"),
    };
    if (comestivel) {
        // The company that prints its own certificate data has its year a little left on the last sheet.
        rodape.push_back(CelulaRodape(51, 150, "ANO", QStringLiteral("!") + kUltimaFolha));
        rodape.push_back(CelulaRodape(51, 150, "ANO", kUltimaFolha + QStringLiteral("+!") + kDadosCertificado));
        rodape.push_back(CelulaRodape(51, 148, "ANO", kUltimaFolha + u'+' + kDadosCertificado));
    } else {
        rodape.push_back(CelulaRodape(50, 150, "ANO"));
    }
    return DescricaoCompleta(m, 17, comestivel ? 18 : 17, {8, 80, 103, 122}, std::move(rodape));
}

} // namespace

const MembroCompleto& MembroGuiaGlacen() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = guia(m, true);
        m.naoComestivel = guia(m, false);
        m.marcaPorItem = false;
        return m;
    }();
    return m;
}

void ImprimeGuiaTransitoGlacen(TF_CertificadoInspecao** forma) { ImprimeCertificadoCompleto(**forma, MembroGuiaGlacen()); }

} // namespace zelta::layouts
