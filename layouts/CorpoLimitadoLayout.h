#pragma once
// The limited body of a one-page form.
#include "layouts/PosicoesLayout.h"

#include <QString>

#include <exception>
#include <span>

namespace zelta::layouts {

// --- The limited body of a one-page form -----------------------------------------
//
// Items, their description pieces, the body observation and the tax-group
// observations, and the freight note, counted against the form's capacity
// before anything of the document is placed. The rows come from the row
// sources `fonteItens` (DESCRICAO and the item map's columns) and
// `fonteObservacoes` (OBSERVACAO), read once for the count and the placing;
// the document's OBSERVACOES_CORPO, TIPO_FRETE and FRETE from the field
// source `fonte`.
struct CorpoLimitadoLayout {
    QString fonte;
    QString fonteItens;
    QString fonteObservacoes;
    int linhaAntes = 0;            // the running line before the first item
    std::span<const Posicao> item; // the item's columns, relative to its line
    int colunaDescricao = 0;
    int larguraDescricao = 0; // 0: the description whole, as stored
    int pecasDescricao = 1;
    bool descricaoLimpa = true; // without accents, joined into one line
    int colunaCorpo = 0;
    int larguraCorpo = 0;
    int pecasCorpo = 0;
    int colunaQ4 = 0;       // first piece of each tax-group observation
    int colunaQ4Demais = 0; // its further pieces
    int larguraQ4 = 0;
    int pecasQ4 = 0;
    // The freight note of a document whose freight the sender pays (TIPO_FRETE
    // 1 and FRETE above zero): `textoFrete` and the freight in `mascaraFrete`.
    bool notaFrete = true;
    int colunaFrete = 0;
    QString textoFrete;
    QString mascaraFrete;
    int limiteBranco = 0; // a blank line before the freight note while the count is below it
    int capacidade = 0;
};

// The body of a document does not fit its form: thrown before the document is placed.
class CapacidadeExcedida : public std::exception {};
} // namespace zelta::layouts
