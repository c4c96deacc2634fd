#pragma once
// The full-style certificate and transit-guide layouts: items from a first
// row, lines per page chosen by the edible-products test, an observation band
// of up to eight lines of 120 at the foot of the item area, empty item rows
// struck out with x, and a footer with the page's own totals on every sheet.
// A member is its geometry sets and its footer table.
#include <QString>

#include <vector>

namespace zelta::layouts {

class TF_CertificadoInspecao;

// What a footer cell prints.
enum class CampoRodape {
    Notas, Serie, PesoPagina, QuantidadePagina, Graus, PontoEmbarque, Remetente, Marca, Consignatario,
    Origem, Embarcador, Placa, Destino, HoraLacre, NumeroLacre, Vias, Cidade, Dia, Mes, Ano
};

struct CelulaRodape {
    int linha, coluna;
    CampoRodape campo;
};

struct GeometriaCompleta {
    int F = 0; // first item row
    int P = 0; // item rows per page
    int colDescricao = 8, colPeso = 80, colQuantidade = 103, colNatureza = 122;
    std::vector<CelulaRodape> rodape;
    // Year column on the last sheet when the company prints its certificate data (0: unchanged).
    int colAnoUltimaFolhaDados = 0;
};

struct MembroCompleto {
    GeometriaCompleta comestivel, naoComestivel;
    QString campoPlaca = QStringLiteral("PLACAS");
    // The issue date when none is typed: the rows' DATA_EMISSAO, else today.
    bool dataDoRelatorio = false;
    // Lots: one mark per item row (certificates) or the first row's once (guides).
    bool marcaPorItem = true;
    QString tagSelect, tagUpdate; // change markers inside the lot-marking block
};

// Lines of the observation band for a text of that length: one per 120
// characters, at most eight.
int LinhasObservacao(qsizetype comprimento);

// One print of a member on the window's report rows and printer RDprint1.
void ImprimeCertificadoCompleto(TF_CertificadoInspecao& f, const MembroCompleto& membro);

// The members.
const MembroCompleto& MembroCertificadoGlacen();
const MembroCompleto& MembroCertificadoGlacenSorrada();
const MembroCompleto& MembroCertificadoGlacenPelorra();
const MembroCompleto& MembroGuiaGlacen();

void ImprimeCertificadoSanitarioGlacen(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioGlacenSorrada(TF_CertificadoInspecao** forma);
void ImprimeCertificadoSanitarioGlacenPelorra(TF_CertificadoInspecao** forma);
void ImprimeGuiaTransitoGlacen(TF_CertificadoInspecao** forma);

} // namespace zelta::layouts
