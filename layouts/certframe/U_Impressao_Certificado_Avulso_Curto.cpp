#include "layouts/certframe/U_Impressao_Certificado_Avulso_Curto.h"

#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certframe/U_TotaisCertificado.h"

namespace zelta::layouts {

namespace {

QString literal(int caracteres, char16_t c = u'x') { return u'"' + QString(std::max(caracteres, 0), c) + u'"'; }

// The dialog's page holds what the member's body places whole: a notes
// piece or a struck-out row, the closing asterisks, "CONTINUA..." at each
// of its columns and the item's cells.
void GarantePaginaDoCorpo(print::RDprint& r, const MembroCertificadoCurto& g) {
    const int o = g.off;
    const QString continua = u'"' + kContinuaCurta + u'"';
    std::vector<Posicao> extremos = {
        {0, o + g.colNotas, literal(g.W), {}, print::comp17},
        {0, o + g.colAsteriscos, literal(g.K), {}, print::normal},
        {0, o + g.item.peso, literal(g.item.larguraPeso), {}, print::comp17},
        {0, o + g.item.quantidade, literal(g.item.larguraQuantidade), {}, print::comp17},
    };
    for (int coluna : {g.colContinua, g.colContinuaFechamento, g.colContinuaNota1, g.colContinuaNotas})
        if (coluna > 0) extremos.push_back({0, o + coluna, continua, {}, print::comp17});
    r.TamanhoQteColunas = ColunasNecessarias(r.TamanhoQteColunas, {extremos}, r.FonteTamanhoPadrao);
}

} // namespace

void ImprimeMembroAvulsoCurto(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, MembroAvulsoCurto m) {
    GarantePaginaDoCorpo(d.RDprint1, m.geometria);
    QuadrosRodape quadros(d, m.quadros);
    quadros.aplica(m.geometria);
    ImpressaoCertificadoCurta impressao(d, m.geometria);
    impressao.itens();
    switch (m.notas) {
    case NotasCurtas::A: impressao.notasEstiloA(); break;
    case NotasCurtas::B: impressao.notasEstiloB(); break;
    case NotasCurtas::Certificado: impressao.notasCertificado(m.linhaContinuaNotas); break;
    }
    impressao.fim();
}

namespace {

using V = ValorBloco;
using Q = QuandoBloco;
constexpr print::Fontes N = print::normal;

// A body of items at its columns, "CONTINUA..." and the notes' column and width.
MembroCertificadoCurto corpo(int T, int n, int descricao, int peso, int quantidade, int natureza, int continua,
                             int notas = 0, int W = 0) {
    MembroCertificadoCurto g;
    g.T = T;
    g.N = n;
    g.item.descricao = descricao;
    g.item.peso = peso;
    g.item.quantidade = quantidade;
    g.item.natureza = natureza;
    g.colContinua = continua;
    g.colNotas = notas ? notas : descricao;
    g.W = W;
    return g;
}

// Pelmark's certificate block: from row 25; edible goods fill the form, the
// others only the totals, sender, consignee and seal lines and the date.
constexpr CelulaBloco kPelmarkComestivel[] = {
    {25, 22, V::Notas}, {25, 55, V::Serie}, {25, 72, V::Peso}, {25, 92, V::Quantidade3}, {25, 109, V::Graus},
    {27, 33, V::Coluna, print::comp17, Q::Sempre, "PONTO_EMBARQUE"},
    {28, 33, V::MarcaOuSif, print::comp17, Q::Sempre, "SifPelmark"},
    {29, 33, V::OrigemDados}, {30, 33, V::Transporte},
    {31, 33, V::HoraLacre, print::comp17, Q::ComHora}, {31, 89, V::NumeroLacre},
    {27, 89, V::Coluna, print::comp17, Q::Sempre, "REMETENTE"}, {28, 89, V::ConsignatarioOuDiversos},
    {29, 89, V::Coluna, print::comp17, Q::Sempre, "EMBARCADOR"}, {30, 89, V::DestinoOuDiversos},
    {33, 71, V::Vias}, {35, 62, V::CidadeVirgula30},
    {35, 94, V::Dia, N}, {35, 107, V::Mes, N}, {35, 130, V::Ano2, N},
};
constexpr CelulaBloco kPelmarkNaoComestivel[] = {
    {25, 22, V::Notas}, {25, 55, V::Serie}, {25, 76, V::Peso}, {25, 96, V::Quantidade3}, {25, 113, V::Graus},
    {31, 33, V::HoraLacre, print::comp17, Q::ComHora}, {31, 89, V::NumeroLacre},
    {27, 89, V::Coluna, print::comp17, Q::Sempre, "REMETENTE"}, {28, 89, V::ConsignatarioOuDiversos},
    {29, 89, V::Coluna, print::comp17, Q::Sempre, "EMBARCADOR"}, {30, 89, V::DestinoOuDiversos},
    {35, 75, V::Dia, N}, {35, 103, V::Mes, N}, {35, 121, V::Ano2, N},
};

// The boxed part of each certificate whose block is its own.
const MapaQuadro kQuadroWDXBeef{{24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93},
                                {27, 24}, {27, 94}, {28, 28}, {28, 93}, {29, 25}, {29, 92}, {30, 29},
                                {30, 93}, {31, 61}, {}, {33, 95}, {33, 105}, {33, 134}};
const MapaQuadro kQuadroQZR{{24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87},
                            {27, 23}, {27, 89}, {28, 32}, {28, 88}, {29, 25}, {29, 84}, {30, 32},
                            {30, 87}, {31, 64}, {}, {34, 87}, {34, 95}, {34, 132}};

// A certificate with its own block: the edible check, then the body with
// "OBS: " notes whose page changes print "CONTINUA..." where the block ends.
void imprimeQuadro(DialogoAvulso* forma, const char* tag, MembroCertificadoCurto g, const MapaQuadro& mapa,
                   int linhaContinua, const char* firmaMarca = nullptr) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    ComestivelNotaAvulsa(QString::fromLatin1(tag));
    const std::vector<CelulaBloco> quadro = QuadroAvulso(mapa, false, firmaMarca);
    ImprimeMembroAvulsoCurto(d, {g, NotasCurtas::Certificado, linhaContinua, {{quadro}}});
}

} // namespace

void ImprimeCertificadoAvulsoAustrena(DialogoAvulso* forma) {
    // Its notes change pages without "CONTINUA...", through the guide's block (the same cells).
    ImprimeMembroAvulsoCurto(**forma, {corpo(15, 22, 7, 93, 113, 130, 120, 7, 150), NotasCurtas::Certificado, 0,
                                       QuadrosTotaisAustrena()});
}

void ImprimeCertificadoAvulsoOmbrel(DialogoAvulso* forma) {
    const bool c = MetodoC();
    const int o = c ? -10 : 0;
    MembroCertificadoCurto g = corpo(c ? 13 : 12, 10, 15 + o, 76 + o, 97 + o, 113 + o, 125 + o);
    g.W = 126;
    g.K = 70;
    g.colAsteriscos = 15 + o;
    g.inicio2 = 127;
    g.inicio3 = 253;
    g.primeiraNotaDesde = 1;
    ImprimeMembroAvulsoCurto(**forma, {g, NotasCurtas::A, 0, QuadrosTotaisCertificadoSanitario()});
}

void ImprimeCertificadoAvulsoPelmark(DialogoAvulso* forma) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    const bool comestivel = ComestivelNotaAvulsa() == 1;
    const int s = comestivel ? -4 : 0;
    MembroCertificadoCurto g =
        corpo(comestivel ? 15 : 12, comestivel ? 10 : 12, 4, 76 + s, 96 + s, 113 + s, 124, 4, 132);
    ImprimeMembroAvulsoCurto(d, {g, NotasCurtas::Certificado, 25,
                                 {{comestivel ? std::span<const CelulaBloco>(kPelmarkComestivel)
                                              : std::span<const CelulaBloco>(kPelmarkNaoComestivel)}}});
}

void ImprimeCertificadoAvulsoTauresa(DialogoAvulso* forma) {
    imprimeQuadro(forma, "/*PRG#8938*/", corpo(14, 16, 5, 76, 97, 110, 125, 5, 132), QuadroTauresa(false), 33,
                  "SifTauresa");
}

void ImprimeCertificadoAvulsoWDXBeef(DialogoAvulso* forma) {
    imprimeQuadro(forma, "/*PRG#8938*/", corpo(14, 10, 5, 78, 95, 111, 125, 5, 132), kQuadroWDXBeef, 25);
}

void ImprimeCertificadoAvulsoQZRAlimentos(DialogoAvulso* forma) {
    MembroCertificadoCurto g = corpo(12, 11, 7, 75, 95, 120, 125, 7, 130);
    g.corteConsignatario = 34;
    imprimeQuadro(forma, "/*PRG#8990*/", g, kQuadroQZR, 25);
}

} // namespace zelta::layouts
