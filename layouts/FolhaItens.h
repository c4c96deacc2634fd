#pragma once
// The sheet of a certificate or transit guide whose items, closing line of
// asterisks and observation lines share one area of a fixed number of rows,
// and whose every page ends with the member's lower block: the block, an
// optional "CONTINUA..." and Novapagina whenever the area is full and more
// follows. A member is its geometry here and its lower block; the run keeps
// the row, the page's sums and the whole document's.
#include "layouts/LayoutKit.h"
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <functional>

namespace zelta::layouts {

struct GeometriaFolha {
    int primeiraLinha = 0; // the area's first row
    int linhas = 0;        // rows of the area a page
    // Printed after the block of a page that rows continue from, on the row
    // of the last item printed plus `aposUltimoItem`; empty: nothing.
    QString textoContinua;
    int colunaContinua = 0;
    int aposUltimoItem = 0;
    print::Fontes fontesContinua = print::comp17;
    // The closing line: that many asterisks at its column.
    int asteriscos = 0;
    int colunaAsteriscos = 0;
    print::Fontes fontesAsteriscos = print::normal;
    // The observation lines' column and font; with a label, it prints at its
    // own column on the first line and at the top of every further page.
    int colunaObservacao = 0;
    print::Fontes fontesObservacao = print::comp17;
    QString rotulo;
    int colunaRotulo = 0;
    print::Fontes fontesRotulo = print::comp17;
    // The columns summed per page and over the whole document.
    QString colunaPeso = QStringLiteral("PESO");
    QString colunaQuantidade = QStringLiteral("QUANTIDADE");
};

// What the lower block is told when it prints.
struct FimFolha {
    const QVariantHash& atual;      // the row the report stands on: the next item's at a
                                    // page change among the items, else the last row
    const core::Decimal& peso;      // the page's sums
    const core::Decimal& quantidade;
    const core::Decimal& pesoTotal; // the sums of every item printed so far
    const core::Decimal& quantidadeTotal;
    bool ultima;       // the last page's block
    bool naObservacao; // the page ends among the observation lines
};

class ImpressaoFolha {
public:
    using Bloco = std::function<void(const FimFolha&)>;
    ImpressaoFolha(print::RDprint& impressora, GeometriaFolha geometria, Bloco bloco);

    // Prints a text at a row with the font given, the default one when none.
    static void imprime(print::RDprint& impressora, int linha, int coluna, const QString& texto, print::Fontes fontes);

    // Every row on its line through `item`, a page change first when the area
    // is full; the row's weight and quantity go into the sums; `depois` runs
    // with the row that follows (the last one once the rows are over).
    void itens(const LinhasLayout& linhas, const std::function<void(int linha, const QVariantHash&)>& item,
               const std::function<void(const QVariantHash& atual)>& depois);
    // The closing line, when there is an observation to follow or the page has
    // a free row: a page change first when it is full; no asterisks at the
    // top of a page.
    void fechamento(bool haObservacao);
    // Each text on the next line, a page change first when the area is full;
    // the label (if any) on the first line and at the top of a page.
    void observacao(const QStringList& linhas);
    // One line at the current row without any check of the page; the row
    // moves on when `avanca`.
    void linhaLivre(int coluna, const QString& texto, print::Fontes fontes, bool avanca);
    // The last page's block; nothing follows it.
    void fim();

    int linha() const { return linha_; }

private:
    bool cheia() const { return linha_ - g_.primeiraLinha == g_.linhas; }
    void mudaPagina(bool naObservacao);
    void bloco(bool ultima, bool naObservacao);

    print::RDprint& r_;
    GeometriaFolha g_;
    Bloco bloco_;
    int linha_ = 0;
    int ultimoItem_ = 0;
    QVariantHash atual_;
    core::Decimal peso_, quantidade_, pesoTotal_, quantidadeTotal_;
};

} // namespace zelta::layouts
