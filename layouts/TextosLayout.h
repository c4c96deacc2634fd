#pragma once
// The texts the dot-matrix forms print: pictures with the Brazilian separators
// the pre-printed forms are made for (whatever the workstation's regional
// settings), tax ids, pieces of a text and the amount in words.
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>
#include <vector>

namespace zelta::layouts {

// --- Shared rules -------------------------------------------------------------

// The number in a picture ("###,###,##0.00", "000000", "00#.###"...) with decimal
// comma and thousands point; null reads as 0.
QString Picture(const QString& mascara, const QVariant& valor);
// Characters taken by position, not checked: 1-2 "." 3-5 "." 6-8 "/" 9-12 "-" 13-14.
QString PictureCnpj(const QString& id);
// Characters taken by position: 1-3 "." 4-6 "." 7-9 "-" 10-11.
QString PictureCpf(const QString& id);
// CNPJ form for a text of more than 11 characters, CPF form otherwise.
QString PictureDocumentoPorTamanho(const QString& id);
// Blanks and the text, `largura` characters in all; a longer text comes back whole.
QString PadLeft(const QString& texto, int largura);
// Consecutive pieces of `largura` characters, at most `maximo`, empty pieces left out.
QStringList PartesTexto(const QString& texto, int largura, int maximo);
// The amount in words (F10): the number-to-words text in capitals, accented
// letters too, cut in pieces of `largura`, each without accents; no piece for
// zero. Capitals come first so "TRÊS" loses its accent as "TRES", not "TReS".
QStringList ValorPorExtenso(const core::Decimal& valor, int largura, int maximo = 100);
// Each carriage return or line feed within the text (its leading and trailing
// blanks and control characters aside) becomes one blank; the text keeps its
// length and is not trimmed.
QString TrocaQuebraLinhaPorEspaco(const QString& texto);

// The text split at carriage returns, line feeds removed.
QStringList LinhasQuebradas(const QString& texto);

// The text's lines joined into one and printed in up to three pieces of
// `largura` at `coluna`, one piece a line from `linha`, which advances by one
// for each piece printed; an empty piece prints nothing.
void ImprimeObservacaoEmPartes(print::RDprint& impressora, const QString& texto, int& linha, int largura, int coluna,
                               print::Fontes fontes = {});
// One piece of an observation printed in pieces: its width and its column.
struct ParteObservacao {
    int largura;
    int coluna;
    print::Fontes fontes = {}; // the piece's pitch
};
// The text's lines joined into one, cut into consecutive pieces of the given
// widths, each printed at its own column on `linha`, which advances by one for
// each piece printed; an empty piece prints nothing. Answers the pieces printed.
int ImprimeObservacaoEmPartes(print::RDprint& impressora, const QString& texto, int& linha,
                              std::span<const ParteObservacao> partes);
// The text without accents and line feeds, printed at `coluna` one line per
// carriage return: each piece before a carriage return on `linha`, which then
// advances; the last piece on `linha` without advancing.
void ImprimeTextoQuebrado(print::RDprint& impressora, const QString& texto, int& linha, int coluna);

// The customer's tax id in the form of its kind: "J" a CNPJ, a foreign
// customer ("E") "00.000.000/0000-00", any other a CPF.
QString DocumentoCliente(const QString& tipoPessoa, const QString& cgc);
// The state registration as delivered, "ISENTO" for a foreign customer.
QString InscricaoCliente(const QString& tipoPessoa, const QString& inscricao);
} // namespace zelta::layouts
