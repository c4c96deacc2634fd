#include "layouts/certificates/U_CertificadosCurtos.h"

#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoContrato.h"
#include "layouts/certificates/U_CurtoJanela.h"

namespace zelta::layouts {

namespace {

using V = ValorCurto;
constexpr auto N = print::normal;

// Pelmark's box from row 25: an edible order fills the form, four columns
// to the left in its totals; any other gets the totals, the sender,
// consignee, shipper and seal lines and the date.
constexpr CelulaCurta kPelmarkComestivel[] = {
    {25, 22, V::Notas}, {25, 55, V::Serie}, {25, 72, V::Peso}, {25, 92, V::Quantidade3}, {25, 109, V::Graus},
    {27, 33, V::PontoEmbarque}, {28, 33, V::Marca}, {29, 33, V::Origem}, {30, 33, V::Placa},
    {31, 33, V::HoraLacre}, {31, 89, V::Lacre}, {27, 89, V::RemetenteLinha}, {28, 89, V::Consignatario},
    {29, 89, V::EmbarcadorLinha}, {30, 89, V::Destino}, {33, 71, V::ViasSempre}, {35, 62, V::CidadeEmpresa30},
    {35, 94, V::Dia, N}, {35, 107, V::Mes, N}, {35, 130, V::Ano2, N},
};
constexpr CelulaCurta kPelmarkOutros[] = {
    {25, 22, V::Notas}, {25, 55, V::Serie}, {25, 76, V::Peso}, {25, 96, V::Quantidade3}, {25, 113, V::Graus},
    {31, 33, V::HoraLacre}, {31, 89, V::Lacre}, {27, 89, V::RemetenteLinha}, {28, 89, V::Consignatario},
    {29, 89, V::EmbarcadorLinha}, {30, 89, V::Destino},
    {35, 75, V::Dia, N}, {35, 103, V::Mes, N}, {35, 121, V::Ano2, N},
};

// WDXBeef's box from row 24; the layout goes on at row 25.
constexpr CelulaCurta kWDXBeef[] = {
    {24, 20, V::Notas}, {24, 54, V::Serie}, {24, 78, V::Peso}, {24, 95, V::Quantidade3}, {24, 111, V::Graus},
    {26, 25, V::PontoEmbarque}, {26, 93, V::Remetente}, {27, 24, V::Marca}, {27, 94, V::Consignatario},
    {28, 28, V::Origem}, {28, 93, V::Embarcador}, {29, 25, V::Placa}, {29, 92, V::Destino},
    {30, 29, V::HoraLacre}, {30, 93, V::Lacre}, {31, 61, V::Vias},
    {33, 95, V::Dia, N}, {33, 105, V::Mes, N}, {33, 134, V::Ano2, N},
};

// QZRAlimentos' box from row 24, the consignee edit cut to 34; the layout goes on at row 25.
constexpr CelulaCurta kQZRAlimentos[] = {
    {24, 25, V::Notas}, {24, 55, V::Serie}, {24, 75, V::Peso}, {24, 95, V::Quantidade3}, {24, 120, V::Graus},
    {26, 25, V::PontoEmbarque}, {26, 87, V::Remetente}, {27, 23, V::Marca}, {27, 89, V::Consignatario34},
    {28, 32, V::Origem}, {28, 88, V::Embarcador}, {29, 25, V::Placa}, {29, 84, V::Destino},
    {30, 32, V::HoraLacre}, {30, 87, V::Lacre}, {31, 64, V::Vias},
    {34, 87, V::Dia, N}, {34, 95, V::Mes, N}, {34, 132, V::Ano2, N},
};

} // namespace

std::span<const CelulaCurta> CelulasQuadroAustrena(bool guia) {
    // Rows 38 to 51: the weight without the quantity; the origin only under
    // "METODO_C" on the certificate, only under the other method on the guide.
    const auto celulas = [](ValorCurto origem) {
        return std::vector<CelulaCurta>{
            {38, 20, V::Notas}, {38, 78, V::Serie}, {38, 93, V::Peso}, {38, 130, V::Graus},
            {41, 29, V::PontoEmbarque}, {41, 96, V::Remetente}, {42, 28, V::Marca}, {42, 98, V::Consignatario},
            {43, 35, origem}, {43, 95, V::Embarcador}, {44, 28, V::Meio}, {44, 93, V::Destino},
            {45, 43, V::HoraLacre}, {46, 25, V::Lacre}, {47, 94, V::Vias},
            {51, 67, V::Cidade24, N}, {51, 115, V::Dia, N}, {51, 124, V::Mes, N}, {51, 152, V::Ano4, N},
        };
    };
    static const std::vector<CelulaCurta> certificado = celulas(V::OrigemSoMetodoC);
    // The guide's box also reopens the SIF list, which it does not print.
    static const std::vector<CelulaCurta> guiaTransito = [&celulas] {
        std::vector<CelulaCurta> c = celulas(V::OrigemForaMetodoC);
        c.push_back({0, 0, V::ReabreSif});
        return c;
    }();
    return guia ? guiaTransito : certificado;
}

void ImprimeCertificadoSanitarioPelmark(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    const bool comestivel = TesteComestivel(EscopoComestivel::Selecao);
    MembroCurtoJanela m = comestivel ? MembroCurtoJanela::Itens(15, 10, 4, 72, 92, 109)
                                      : MembroCurtoJanela::Itens(12, 12, 4, 76, 96, 113);
    m.continuaEm(ContinuaCurta::Atual, 124);
    m.pecas(FonteObs::ObsGeralMemoDBMemo, QString(), 132, 4);
    // Either box leaves the layout on row 25, where "CONTINUA..." goes.
    m.bloco = comestivel ? QuadroCurto(kPelmarkComestivel, 25) : QuadroCurto(kPelmarkOutros, 25);
    ImpressaoCurtaJanela(f, m).imprime();
}

void ImprimeCertificadoSanitarioAustrena(TF_CertificadoInspecao** forma) {
    MembroCurtoJanela m = MembroCurtoJanela::Itens(15, 22, 7, 93, 113, 130, 12);
    m.fimFolha = FimFolhaCurta::CheiaOuMais;
    m.validade = true;
    m.cabecalho = CabecalhoCurto::Edicao;
    m.data = DataCurta::Edicao;
    m.tagLotes = QStringLiteral("/*PRG# 6111*/");
    m.continuaEm(ContinuaCurta::UltimaImpressa, 135);
    m.pecas(FonteObs::Memo, QString(), 150, 7);
    m.bloco = QuadroCurto(CelulasQuadroAustrena(false));
    ImpressaoCurtaJanela(JanelaInformada(forma), m).imprime();
}

void ImprimeCertificadoSanitarioWDXBeef(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    TesteComestivel(EscopoComestivel::Selecao, {}, QStringLiteral("/*PRG#8936*/"));
    MembroCurtoJanela m = MembroCurtoJanela::Itens(14, 10, 5, 78, 95, 111);
    m.cabecalho = CabecalhoCurto::Edicao;
    m.data = DataCurta::Edicao;
    m.continuaEm(ContinuaCurta::Atual, 125);
    m.pecas(FonteObs::ObsGeralMemoObsPedido, QStringLiteral(" "), 132, 5);
    m.bloco = QuadroCurto(kWDXBeef, 25);
    ImpressaoCurtaJanela(f, m).imprime();
}

void ImprimeCertificadoSanitarioQZRAlimentos(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    TesteComestivel(EscopoComestivel::Selecao, {}, QStringLiteral("/*PRG#8992*/"));
    MembroCurtoJanela m = MembroCurtoJanela::Itens(12, 11, 7, 75, 95, 120);
    m.cabecalho = CabecalhoCurto::Edicao;
    m.corteConsignatario = 34;
    m.data = DataCurta::Edicao;
    m.continuaEm(ContinuaCurta::Atual, 125);
    m.pecas(FonteObs::ObsGeralMemoObsPedido, QStringLiteral(" "), 130, 7);
    m.bloco = QuadroCurto(kQZRAlimentos, 25);
    ImpressaoCurtaJanela(f, m).imprime();
}

} // namespace zelta::layouts
