#pragma once
#include <QString>
#include <QVariant>

namespace zelta {

// A complement invoice walked back to the invoice it complements.
struct TRetornoNFOrigem {
    QVariant codigo_empresa;
    QVariant sequencial_nota_entrada;
    QVariant cod_cli_for;
    int devolucao = 0;
    QVariant Nota_Entrada;
    QString Serie;
    QVariant Nota_Complemento;
    QString Serie_Complemento;
};

namespace notaentrada {

// Walks complement links back to the first invoice of the chain, the same for
// both incoming-invoice families: each step looks up the invoice this one
// complements (same company, counterpart and return flag). A link that leads
// to an invoice already visited ends the walk there, so a cycle typed by hand
// cannot hang the save. Database errors propagate.
TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& origem);

} // namespace notaentrada
} // namespace zelta
