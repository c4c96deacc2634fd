// The Glacen transit guide, as data of the full-style engine: one first item
// row for both kinds of goods, a longer page and its own footer rows when the
// goods are edible.
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

namespace zelta::layouts {

namespace {

using C = CampoRodape;

GeometriaCompleta guia(bool comestivel) {
    // Rows of the footer: not edible / edible.
    const auto l = [comestivel](int naoComestivel, int sim) { return comestivel ? sim : naoComestivel; };
    GeometriaCompleta g;
    g.F = 17;
    g.P = comestivel ? 18 : 17;
    g.rodape = {{l(35, 36), 30, C::Notas},         {l(35, 36), 60, C::Serie},
                {l(35, 36), 80, C::PesoPagina},    {l(35, 36), 103, C::QuantidadePagina},
                {l(35, 36), 122, C::Graus},        {l(37, 38), 37, C::PontoEmbarque},
                {l(37, 38), 107, C::Remetente},    {l(39, 40), 37, C::Marca},
                {l(39, 40), 107, C::Consignatario}, {42, 49, C::Origem},
                {42, 107, C::Embarcador},          {44, l(36, 37), C::Placa},
                {44, 107, C::Destino},             {l(46, 47), 49, C::HoraLacre},
                {l(46, 47), 107, C::NumeroLacre},  {l(48, 49), 104, C::Vias},
                {l(50, 51), 64, C::Cidade},        {l(50, 51), 101, C::Dia},
                {l(50, 51), 115, C::Mes},          {l(50, 51), 150, C::Ano}};
    // The company that prints its own certificate data has its year a little left on the last sheet.
    g.colAnoUltimaFolhaDados = comestivel ? 148 : 0;
    return g;
}

} // namespace

const MembroCompleto& MembroGuiaGlacen() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = guia(true);
        m.naoComestivel = guia(false);
        m.marcaPorItem = false;
        return m;
    }();
    return m;
}

void ImprimeGuiaTransitoGlacen(TF_CertificadoInspecao** forma) { ImprimeCertificadoCompleto(**forma, MembroGuiaGlacen()); }

} // namespace zelta::layouts
