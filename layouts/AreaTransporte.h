#pragma once
// The carried-total area of continuous stationery.
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <QString>

#include <functional>

namespace zelta::layouts {

// --- The carried-total area of continuous stationery --------------------------------
//
// Every line the area takes is counted. A line past the capacity (or one that
// must keep `seguintes` more lines with it on the same page) first closes the
// page: the carried-out text with the running total on that line, the page's
// boxes masked, Novapagina, the header again, the carried-in text on the
// header's next line; the line then moves on below it.
struct RegrasTransporte {
    int capacidade = 0;
    int linhaCabecalho = 0; // the line the header leaves
    int coluna = 0;         // both carry lines
    QString textoSaida;     // each followed by the total in `mascara`
    QString textoEntrada;
    QString mascara;
};

class AreaTransporte {
public:
    AreaTransporte(print::RDprint& impressora, RegrasTransporte regras, std::function<void()> anulaQuadros,
                   std::function<void()> cabecalho);
    // The next line of the area, the page changed first when that line and
    // `seguintes` more do not fit on the current one.
    int proxima(int seguintes = 0);
    void soma(const core::Decimal& valor) { total_ = total_ + valor; }
    const core::Decimal& total() const { return total_; }
    int linha() const { return linha_; }
    int paginas() const { return paginas_; }

private:
    void mudaPagina();

    print::RDprint& impressora_;
    RegrasTransporte regras_;
    std::function<void()> anulaQuadros_, cabecalho_;
    int linha_ = 0;
    int contagem_ = 0;
    int paginas_ = 1;
    core::Decimal total_;
};
} // namespace zelta::layouts
