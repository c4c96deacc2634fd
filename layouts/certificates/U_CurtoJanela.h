#pragma once
// The short style of the certificate window's layouts: the layout prints the
// product lines, the observation and the asterisk rows of the item area, and
// a header block prints the rest of the sheet at every sheet end and once at
// the end. A member is its geometry, its observation style and its block;
// a member's block is a table of cells or foot blocks of the item area's
// sheet band.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCurto.h"

#include <QDate>
#include <QString>

#include <functional>
#include <span>

namespace zelta::layouts {

class ImpressaoCurtaJanela;

// When a sheet is full.
enum class FimFolhaCurta {
    Cheia,       // the current row minus the first is the number of lines
    CheiaOuMais, // the same or more (a validity line may overrun the area)
    Seguinte,    // product lines: one row before (the row after them must stay free); observation: as Cheia
    Nunca,       // one sheet only
};

// Where "CONTINUA..." goes after the block of a sheet that ends.
enum class ContinuaCurta {
    Nenhum,
    Atual,          // the row the block leaves the layout on
    UltimaImpressa, // product lines: the last row printed; observation: the row the block leaves
};

// The observation of the item area.
enum class NotasCurtas2 {
    LinhasMemo, // a closing line of asterisks, then each line of Memo1 after "OBS : "
    Pecas,      // "OBS: " and the text in pieces filled with asterisks, then asterisk rows to the end of the area
};

// Which texts make the observation of the pieces, in this order.
enum class FonteObs { Memo, ObsGeralMemoDBMemo, ObsGeralMemoObsPedido };

// The consignee, sender and shipper a layout takes from the first row.
enum class CabecalhoCurto {
    Linha,          // CONSIGNATARIO, REMETENTE, EMBARCADOR
    Edicao,         // each edit's text when, trimmed, it is not empty
    EdicaoAparada,  // the consignee edit's trimmed text; the rest as Linha
    SoConsignatario // the consignee as Edicao, the sender and shipper as Linha
};

enum class DataCurta { Hoje, Edicao };

struct CelulaCurta;

// A member's header block as foot blocks of the item area's sheet band, and
// the row it leaves the layout on (0: where it found it), where a
// "CONTINUA..." on the current row goes.
struct QuadroMembroCurto {
    explicit operator bool() const { return !celulas.empty() || !blocos.empty(); }

    int linhaDepois = 0;
    // A block of cells (QuadroCurto).
    std::span<const CelulaCurta> celulas = {};
    // Or foot blocks of the member's own, over the sources, lists and
    // conditions `dados` adds for the window; the page widens once for all
    // of them (FolhaLayout::alargaComTodosOsBlocos). `antes` runs first at
    // each sheet end, told the conditions.
    std::vector<FolhaLayout::BlocoRodape> blocos = {};
    std::function<void(TF_CertificadoInspecao&, DadosLayout&)> dados = {};
    std::function<void(TF_CertificadoInspecao&, const Condicoes&)> antes = {};
};

struct MembroCurtoJanela {
    int F = 0, P = 0; // first item row, item rows a sheet
    FimFolhaCurta fimFolha = FimFolhaCurta::Cheia;
    ItemCurto item;
    ContinuaCurta continua = ContinuaCurta::Nenhum;
    int colContinua = 0;
    // After each product line, under CheckBox1, the row's validity text
    // filled with asterisks to 150 at column 7.
    bool validade = false;
    CabecalhoCurto cabecalho = CabecalhoCurto::Linha;
    int corteConsignatario = 0; // the consignee cut to that many characters (0: whole)
    DataCurta data = DataCurta::Hoje;
    QString tagLotes; // the change comment of the lot-marking select

    NotasCurtas2 notas = NotasCurtas2::LinhasMemo;
    // LinhasMemo: the closing line of K asterisks (normal font) at its column;
    // with `fechamentoSoAntesDe` the closing line also needs fewer product
    // lines than that, wherever the row stands.
    int K = 0, colFechamento = 0;
    int fechamentoSoAntesDe = 0;
    // Pecas: the texts, what joins them, the width and column of the pieces.
    FonteObs fonteObs = FonteObs::Memo;
    QString juncao;
    int W = 0, colPecas = 0;

    // The header block, at every sheet end and at the end.
    QuadroMembroCurto bloco;

    // The item area and its product columns.
    static MembroCurtoJanela Itens(int F, int P, int descricao, int peso, int quantidade, int natureza,
                                   int larguraQuantidade = 9);
    // The observation in pieces of W at the column, asterisk rows to the end of the area.
    void pecas(FonteObs fonte, const QString& juncaoTextos, int largura, int coluna);
    // The closing line of K asterisks at the column, then the memo's lines.
    void linhasMemo(int asteriscos, int coluna);
    void continuaEm(ContinuaCurta onde, int coluna);
};

// Runs a print of the window with every lot of the selection marked for
// the document; the marks are committed only when the print completes, so
// a print that fails leaves every lot as it was.
void ImprimeComLotes(TF_CertificadoInspecao& f, const QString& tagLotes, const std::function<void()>& impressao);

// One print of a member on the window's first printer.
class ImpressaoCurtaJanela {
public:
    ImpressaoCurtaJanela(TF_CertificadoInspecao& f, MembroCurtoJanela m);
    // The whole print: lot marks (committed only when the print completes),
    // product lines, observation, the last block.
    void imprime();

    TF_CertificadoInspecao& f;
    const MembroCurtoJanela m;
    int R = 0;
    core::Decimal peso, quantidade; // the sheet's totals
    QString consignatario, remetente, embarcador, destino;
    QDate data;
    bool metodoC = false;

private:
    // The item rows, each with its validity line, and the observation as rows
    // of the sheet band; the block at every sheet end.
    void itensENotas();
    void notasLinhas(LinhasLayout& linhas, int itens) const;
    void notasPecas(LinhasLayout& linhas) const;
};

// What a cell of an own header block prints; "transfer" is CheckBox2 with
// its five edits (printed even when empty).
enum class ValorCurto {
    Texto,            // the cell's fixed text
    Notas,            // edit_notas, else NOTAS
    Serie,
    Peso,             // the sheet weight ",0.000" in 15
    Quantidade,       // the sheet quantity ",0.00" in 9
    Quantidade3,      // ",0.000" in 9
    PesoFormulario,   // the window's Total_Formulario_Peso ",0.000" in 15
    QuantidadeFormulario, // the window's Total_Formulario_Qtde ",0.00" in 9
    Graus,            // edGrau1, a blank, edGrau2
    PontoEmbarque,    // transfer, else PONTO_EMBARQUE
    Remetente,        // transfer, else the layout's sender
    RemetenteLinha,   // transfer, else REMETENTE
    Marca,            // transfer, else MARCA
    MarcaTransferencia, // only the transfer value
    MarcaLinha,       // only MARCA, without transfer
    Consignatario,    // edit_consignatario, else "DIVERSOS", else the layout's consignee
    Consignatario34,  // the same with the edit's text cut to 34
    Origem,           // transfer; else ESTABELECIMENTO_ORIGEM; else MARCA " - S.I.F " SIF
    OrigemForaMetodoC, // transfer; else, but for "METODO_C", Origem's rule
    OrigemSoMetodoC,  // transfer; else, only for "METODO_C", Origem's rule
    Embarcador,       // transfer, else the layout's shipper
    EmbarcadorLinha,  // transfer, else EMBARCADOR
    EmbarcadorLayout, // the layout's shipper
    Placa,            // "RODOVIARIO - " PLACA_VEICULO
    Meio,             // MEIO_TRANSPORTE
    Destino,          // edit_destino, else "DIVERSOS", else DESTINO
    HoraLacre,        // the seal time, only when typed
    Lacre,            // NUMERO_LACRE
    Vias,             // edVias "00", only above zero
    ViasSempre,       // edVias "00"
    Cidade24,         // CIDADE right-aligned in 24
    CidadeVirgula24,  // CIDADE and "," right-aligned in 24
    CidadeEmpresa30,  // Q_Empresa's CIDADE and "," right-aligned in 30
    ListaSif,         // Q_SIF reopened, each SIF after the cell's text, 5 columns apart (from the cell's column)
    ReabreSif,        // Q_SIF reopened, nothing printed
    Obs1, Obs2,       // OBSERVACAO_CERTIFICADO in pieces of 82
    Dia, Mes, Ano4, Ano2, // the layout's date
};

enum class QuandoCurto { Sempre, MetodoC, ForaMetodoC, Transferencia, SemTransferencia };

struct CelulaCurta {
    int linha = 0, coluna = 0;
    ValorCurto valor = ValorCurto::Texto;
    print::Fontes fonte = print::comp17;
    QuandoCurto quando = QuandoCurto::Sempre;
    const char* texto = nullptr;
};

// The cells as a member's block, printed over the report's current row;
// `linhaDepois` (0: as it is) is the row the block leaves the layout on (the
// cells must outlive the print).
QuadroMembroCurto QuadroCurto(std::span<const CelulaCurta> celulas, int linhaDepois = 0);

} // namespace zelta::layouts
