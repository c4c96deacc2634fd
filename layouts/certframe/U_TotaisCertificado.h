#pragma once
// The page-end blocks of the stand-alone note's certificates and transit
// guides: the boxed part of a form (document numbers, page totals, sender,
// consignee, transport, seal, copies, place and date) as a table of cells,
// printed as foot blocks of the member's sheet over the dialog and the report
// row the page ends on. The dialog's totals blocks are tables here too, each
// with the billing method that chooses it.
#include <QString>
#include <QVariantHash>

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/print/RDprint.h"

namespace zelta {
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
}

namespace zelta::layouts {

// What a cell prints. The page totals are the dialog's Total_Peso and
// Total_Quantidade; the consignee kept is its Consignatario_Ini.
enum class ValorBloco {
    Texto,             // the cell's fixed text
    Firma,             // the firm text the user setting `texto` names
    Notas,             // NOTAS
    Serie,             // edSerie
    SerieUmComoTres,   // edSerie, "3" for "1"
    Peso,              // Total_Peso ",0.000" right-aligned in 15
    Quantidade,        // Total_Quantidade ",0.00" in 10
    Quantidade3,       // Total_Quantidade ",0.000" in 9
    Graus,             // edGrau1, a blank, edGrau2
    Coluna,            // the report column `texto` of the row
    Consignatario,     // Consignatario_Ini
    ConsignatarioOuDiversos,
    DestinoOuDiversos, // "DIVERSOS" or the row's DESTINO
    MarcaOuSif,        // MARCA, or the firm text `texto` when it is blank
    Origem,            // ESTABELECIMENTO_ORIGEM, "- S.I.F ", EdtSif
    OrigemDigitada,    // edtEstabelecimentoOrigem, else Origem
    OrigemDados,       // with the company's data: MARCA, " - S.I.F ", SIF; else Origem
    Meio,              // edMeioTransporte
    MeioRodoviario,    // "Rodoviário - " and edMeioTransporte
    PlacaRodoviario,   // "Rodoviário - " and edPlaca
    Transporte,        // the "RODOVIARIO" rule over means and plate
    HoraLacre,         // seal time as long time text
    NumeroLacre,
    Vias,              // edVias "00"
    Cidade24,          // CIDADE right-aligned in 24, then ","
    CidadeVirgula30,   // CIDADE and "," right-aligned in 30
    Recorte,           // the report column `texto`, first 35 characters
    CidadeEmpresa,     // the issuing company's city and name, from the
    NomeEmpresa,       // window that opened the dialog
    NomeEmpresa35,
    Dia, Mes, Ano2, Ano4,                   // today
    DiaEmissao, MesEmissao, AnoEmissao4,    // DATA_EMISSAO
};

enum class QuandoBloco { Sempre, Dados, SemDados, Diversos, NaoDiversos, ComHora };

struct CelulaBloco {
    int linha = 0, coluna = 0;
    ValorBloco valor = ValorBloco::Texto;
    print::Fontes fonte = print::comp17;
    QuandoBloco quando = QuandoBloco::Sempre;
    const char* texto = nullptr;
};

// A firm's text (its short name, an inspection number) from the user
// settings under Certificados\Firmas, with the form's default.
QString TextoFirma(const char* nome);

// The issuing company's city and legal name: of the current note of the
// fiscal-document manager that opened the dialog while it is open, else of
// the company chosen in the stand-alone invoice browser.
struct EmpresaCertificado {
    QString cidade, nome;
};
EmpresaCertificado EmpresaDoCertificado(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& d);

// A block's cells and the billing method that chooses it ("metodoC": the
// configuration bills by "METODO_C"; "!metodoC": it does not; empty: always).
struct QuadroCelulas {
    std::span<const CelulaBloco> celulas;
    QString quando = {};
};

// Tables of cells as foot blocks: each cell a position over the dialog and
// the report row the page ends on, a number or a date whole (the page
// widening to it), a name stopping at the paper's edge. The method is read
// once at each page end. The object holds the blocks' positions: it must
// outlive the print it is applied to.
class QuadrosRodape {
public:
    QuadrosRodape(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, std::vector<QuadroCelulas> quadros);
    QuadrosRodape(const QuadrosRodape&) = delete;
    QuadrosRodape& operator=(const QuadrosRodape&) = delete;
    // The blocks as the member's page-end box (after its own page-end routine).
    void aplica(MembroCertificadoCurto& g);

private:
    void le();
    Condicoes condicoes();
    QVariant valor(const QVariantHash& atual, const QString& nome);

    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d_;
    std::vector<QuadroCelulas> quadros_;
    std::deque<std::vector<Posicao>> mapas_;
    std::vector<FolhaLayout::BlocoRodape> blocos_;
    bool comMetodo_ = false;
    bool metodoC_ = false;
    std::optional<EmpresaCertificado> empresa_;
};

// The dialog's totals blocks as tables, each with the method that chooses it;
// the short members print them at every page end.
std::vector<QuadroCelulas> QuadrosTotaisCertificadoSanitario();
std::vector<QuadroCelulas> QuadrosTotaisAustrena();
std::vector<QuadroCelulas> QuadrosTotaisGuiaTransitoWendora();
std::vector<QuadroCelulas> QuadrosTotaisGuiaTransitoBovanti();

// The boxed part of the forms whose block is the layout's own (Tauresa,
// WDXBeef, QZRAlimentos): where each cell goes ({0, 0}: nowhere). A
// certificate prints the quantity with three decimals in 9, a guide with two
// in 10 and its place; with `firmaMarca` a blank brand prints that firm text.
struct LugarQuadro {
    int linha = 0, coluna = 0;
};
struct MapaQuadro {
    LugarQuadro notas, serie, peso, quantidade, graus, embarque, remetente, marca, consignatario, origem, embarcador,
        transporte, destino, hora, lacre, vias, local, dia, mes, ano;
};
std::vector<CelulaBloco> QuadroAvulso(const MapaQuadro& mapa, bool guia, const char* firmaMarca = nullptr);
// Tauresa's certificate and guide share their form's cells but the date line.
MapaQuadro QuadroTauresa(bool guia);

// Whether the configuration bills by "METODO_C".
bool MetodoC();

} // namespace zelta::layouts
