#pragma once
// What the agribusiness firms' stand-alone forms (Terralux, Agrelon, Ovisto)
// share. Their item rows: the description in pieces, each piece after the first on
// its own row through the carry step and added to the invoice's rows as it
// prints, then the product's observation in condensed print under the item
// (55 characters, and the next 100 on the row after), each of its rows
// through the carry step.
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/TransporteItens.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace zelta::layouts {

struct PecasItemAgricola {
    int largura;          // characters a description piece takes
    int colunaDescricao;  // where the pieces print
    int colunaObservacao; // where the observation's rows print
    bool observacaoSemAcentos = true;
};

// From the item's first row (`t.linha`, already counted on the page): the
// first piece, the further pieces (at most five in all), the row after the
// item, and the observation's rows when it has one; `t.linha` ends on the row
// after the item's last.
void ImprimeDescricaoEObservacao(print::RDprint& impressora, TransporteItens& t, const QString& descricao,
                                 const QVariant& observacao, const PecasItemAgricola& pecas);

// The description as the forms cut it: accents removed, in one line.
QString DescricaoItemAgricola(const QVariant& descricao);

// The rows an item takes on the form, counted before the items print: its
// own, and one for each row of its product's observation.
int LinhasItemAgricola(const QVariant& observacao);

// The client's tax id in the CNPJ picture for person type "J", in the CPF
// picture otherwise (no foreign case: an empty id prints the punctuation).
QString DocumentoAgricola(const NotaAvulsaCorrente& nota);
// The client's state registration as the database formats it for print.
QString InscricaoAgricola(const NotaAvulsaCorrente& nota, const QString& tag = {});

// The invoice's first four titles by due date: the first two on `linha` and
// the row after at columns 2, 17 and 31, the next two at 50, 65 and 78.
void ImprimeVencimentosAgricolas(print::RDprint& impressora, const QVariant& sequencial, int linha,
                                 const QString& tag = {});

// The columns of an item's first row after its description (code, tax
// situation, unit, quantity, unit value, total, ICMS rate), row relative.
std::span<const Posicao> ColunasItemAgricola();

// The forms' carry lines: the carry-out on the row where the next line would
// go, at column 28, the carry-in at `colunaEntrada` on the next page's first.
LinhasTransporte TransporteAgricola(int colunaEntrada);

// The body observation in one line, up to four pieces of 90 from `linha`.
void ImprimeCorpoAgricola(print::RDprint& impressora, const QVariant& texto, int linha, int coluna,
                          bool semAcentos);
// The additional observations in one line: up to `inteiroAte` characters
// whole in the page's font on `linha`, a longer text in 12 cpi pieces of 42
// on up to four rows; nothing beyond 168 characters.
void ImprimeAdicionaisAgricolas(print::RDprint& impressora, const QVariant& texto, int linha, int coluna,
                                int inteiroAte, bool semAcentos);

// The number a continued page prints at its foot: no decimals, its last six
// characters when longer.
QString NumeroContinuaAgricola(double numero);

// A continued page's columns of the forms: NUMERO_CONTINUA (the number at the
// foot) and NATUREZA_CONTINUA ("code-description" of the nature); nothing
// (std::nullopt) for any other column.
std::optional<QVariant> CampoContinuaAgricola(const NotaAvulsaCorrente& nota, const QString& coluna);

// --- The agricultural form as steps of a member's description ----------------------

// The item rows on the carry step: each row's value carried, its first row by
// `item` (the condition "codigo": the row has a product code), its description
// and observation pieces; a page that continues voids its boxes, runs the
// member's hook `novaPagina` (when named) and prints the header maps again.
// The body observation, the additional observations and the titles are the
// form's shared steps, at the member's rows and columns.
struct FormaAgricola {
    int capacidade = 0;
    int reinicio = 0;
    int colunaEntrada = 0;
    int linhaInicial = 0;
    std::span<const Posicao> item = {};
    PecasItemAgricola pecas = {};
    QString fonte = {}; // the field source of the header and the voided boxes
    std::span<const Posicao> anulados = {};
    std::span<const Posicao> cabecalho = {};
    QString novaPagina = {};
    int linhaCorpo = 0;
    int colunaCorpo = 0;
    bool corpoSemAcentos = true;
    int linhaAdicionais = 0;
    int colunaAdicionais = 0;
    int adicionaisInteirosAte = 0;
    bool adicionaisSemAcentos = true;
    int linhaVencimentos = 0;
    QString tag = {}; // of the titles' query
};
inline const QString kItensAgricolas = QStringLiteral("itensAgricolas");
inline const QString kCorpoAgricola = QStringLiteral("corpoAgricola");
inline const QString kAdicionaisAgricolas = QStringLiteral("adicionaisAgricolas");
inline const QString kVencimentosAgricolas = QStringLiteral("vencimentosAgricolas");
// Adds the form's steps as hooks of those names; the items are the rows given.
void GanchosFormaAgricola(DadosLayout& dados, const NotaAvulsaCorrente& nota, const FormaAgricola& forma,
                          LinhasLayout itens);

} // namespace zelta::layouts
