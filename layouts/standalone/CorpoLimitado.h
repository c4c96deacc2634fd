#pragma once
// The body of the one-page forms: items, their description pieces, the body
// and tax-group observations and the freight note, counted against the
// form's capacity before anything of the invoice is placed.
#include "layouts/standalone/NotaAvulsaLayout.h"

namespace zelta::layouts {

struct CorpoLimitado {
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
    bool notaFrete = true; // the freight note of an invoice whose freight the sender pays
    int colunaFrete = 0;
    int limiteBranco = 0; // a blank line before the freight note while the count is below it
    int capacidade = 0;
};

// Counts the body; throws CapacidadeExcedida when it does not fit.
void VerificaCorpoLimitado(const NotaAvulsaCorrente& nota, const CorpoLimitado& corpo, const LinhasLayout& itens,
                           const LinhasLayout& observacoes);
// Counts the body and, when it fits, places it; throws CapacidadeExcedida
// with nothing placed when it does not. Answers the running line the body
// leaves: the freight note's own line, or the line after the last text.
int ImprimeCorpoLimitado(NotaAvulsaCorrente& nota, const CorpoLimitado& corpo, const LinhasLayout& itens,
                         const LinhasLayout& observacoes);

// The limited body as two steps of a member's description: kVerificaCorpo
// counts it before anything of the invoice is placed (the description's first
// block), kCorpoLimitado places it and leaves the running line where it ends.
// The items and observations are read once, from the data's row sources of
// those names, when the count runs.
inline const QString kVerificaCorpo = QStringLiteral("verificaCorpo");
inline const QString kCorpoLimitado = QStringLiteral("corpoLimitado");
void GanchosCorpoLimitado(DadosLayout& dados, NotaAvulsaCorrente& nota, const CorpoLimitado& corpo,
                          const QString& fonteItens, const QString& fonteObservacoes);

// The Q6 classifications ("code-NCM"), `porLinha` a line at the columns given, from `linha`, at most `maximo`.
void ImprimeClassificacoes(print::RDprint& impressora, const LinhasLayout& linhas, int linha,
                           std::span<const int> colunas, int maximo);

} // namespace zelta::layouts
