#pragma once
// The carry step of the item rows of the Calfora design and the Primoza form:
// once a page holds its capacity of rows and the invoice has more rows than
// one page takes, the running item total is carried out on the line after the
// last row, the page is closed (the member voids its boxes and prints its
// foot), the next page opens with the member's header, and the total is
// carried in there as soon as it is positive.
#include "layouts/LayoutKit.h"
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <functional>

namespace zelta::layouts {

// Where a form puts its carry lines.
struct LinhasTransporte {
    int colunaSaida = 28;
    int colunaEntrada = 10;
    bool avancaAposPasso = true; // each step moves to the next line
    bool soTotalPositivo = true; // the carry-in waits for a positive total (else any but zero)
    bool saidaNaLinhaSeguinte = true; // the carry-out on the line after the row (else on the row's line)
    const char* textoEntrada = "DE TRANSPORTE .....  ";
};

class TransporteItens {
public:
    TransporteItens(print::RDprint& impressora, int capacidade, int reinicio, std::function<void()> fechaPagina,
                    std::function<void()> abrePagina, const LinhasTransporte& linhas = {});

    // The step; true when a new page started. A full page always continues,
    // so no row runs past the item area.
    bool transporta();

    int linha = 0;       // the line of the row being printed
    int naPagina = 0;    // rows counted on the current page
    int totalLinhas = 0; // rows of the invoice
    core::Decimal acumulado;
    // A break the form needs besides a full page (a second area run past its rows).
    std::function<bool()> quebraAlem;
    // After the carry-in line (a second area moving down with it).
    std::function<void()> aposEntrada;

private:
    print::RDprint& impressora_;
    int capacidade_;
    int reinicio_;
    std::function<void()> fechaPagina_;
    std::function<void()> abrePagina_;
    LinhasTransporte linhas_;
    int transportado_ = 0; // the carry-in line takes a row of a continued page
    bool pendente_ = false;
};

// The carried item rows as a step of a member's description: each row by the
// item map on its line, its value added to the carried total, then its
// description in pieces (accents removed, in one line), each further piece
// counted and carried; a page that continues voids its boxes and the next one
// prints the header maps again. Maps read the rows, or the description's field
// source `fonte`, with the data's conditions.
struct ItensTransportados {
    int capacidade = 0;
    int reinicio = 0;
    LinhasTransporte linhas = {};
    int linhaInicial = 0;          // the first row's line
    std::span<const Posicao> item = {}; // relative to the row's line
    QString colunaValor = {};           // carried
    QString colunaDescricao = {};
    int larguraDescricao = 0;
    int pecasDescricao = 0;
    int colunaPecas = 0;
    QString fonte = {};                      // the field source of the maps below
    std::span<const Posicao> anulados = {};  // the boxes of a page that continues
    std::span<const Posicao> cabecalho = {}; // every page's header
};
inline const QString kItensTransportados = QStringLiteral("itensTransportados");
// Adds the step as the hook kItensTransportados, reading the row source `fonteItens`.
void GanchoItensTransportados(DadosLayout& dados, const ItensTransportados& itens, const QString& fonteItens);

} // namespace zelta::layouts
