#pragma once
// The short certificate and transit-guide members of the stand-alone note's
// print dialog: the item loop with its page-end block and "CONTINUA...", and
// the two ways of printing the notes memo. A member is its geometry and its
// page-end block.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSet.h"
#include "platform/print/RDprint.h"

#include <QString>

#include <functional>

namespace zelta::layouts {

// What the short members use of the print dialog; the dialog derives from it.
class DialogoCertificado {
public:
    virtual ~DialogoCertificado() = default;
    virtual db::DataSet& relatorio() = 0;      // Q_Relatorio: the note's item rows
    virtual print::RDprint& impressora() = 0;  // RDprint1, set up and open
    virtual QString memo() const = 0;          // Memo1's text
    virtual int linhasMemo() const = 0;        // Memo1's line count

    QString Consignatario_Ini, Destino_Ini;
    // The page totals the page-end block prints.
    core::Decimal Total_Quantidade;
    core::Decimal Total_Peso;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;

    // After each item row, with the consignee and destination of the row the
    // report now stands on (the last one once the rows are over): at its
    // first call of a print, "DIVERSOS" when both differ from the first row's;
    // later calls only record them.
    virtual void VerificaDiversos(const QString& consignatario, const QString& destino);
    // The same over the report's current row (CONSIGNATARIO, DESTINO).
    void VerificaDiversos();
    QString Consignatario_Fim, Destino_Fim;
    // The text trimmed of blanks and control characters at both ends, its
    // carriage returns and line feeds turned into blanks.
    static QString RemoveChar(const QString& texto);
};

// The certificate observation in pieces of 82, trimmed and without line
// breaks: the first (peca 0) or the second (peca 1); empty when none.
QString PecaObservacao82(const QString& observacao, int peca);

// The number (from 1) of a memo piece among the band's rows.
extern const QString kPeca;

// What both short-style routines share: the product columns of an item row,
// the continuation text and the observation cut into asterisk-filled pieces.
inline const QString kContinuaCurta = QStringLiteral("CONTINUA...");

// An item row: the description, the weight ",0.000" right-aligned in
// larguraPeso, the quantity ",0.00" in larguraQuantidade, the nature of the
// volumes.
struct ItemCurto {
    int descricao = 0, peso = 0, quantidade = 0, natureza = 0;
    int larguraPeso = 15, larguraQuantidade = 10;
};

// The item row's cells on the running line, every column moved by `off`.
std::vector<Posicao> PosicoesItemCurto(const ItemCurto& item, int off = 0);

// "OBS: " and the text on one line (each line trimmed, joined by one blank),
// in pieces of `largura`, the last one filled with asterisks; none for a
// blank text.
QStringList PecasObsCurtas(const QString& texto, int largura);

struct MembroCertificadoCurto {
    int T = 0;   // first body row of a page
    int off = 0; // added to every column
    int N = 0;   // items per page
    ItemCurto item;
    // A text printed at the continuation's column on the last item's row
    // once the print has at least that many items (0: never).
    QString textoFinal;
    int finalDesde = 0;
    int colContinua = 0;
    // Notes: column and piece width; style A's closing asterisks and the
    // starts (from 1) of its second and third pieces.
    int colNotas = 0;
    int W = 0;
    int K = 0;
    int colAsteriscos = 0;
    int inicio2 = 0, inicio3 = 0;
    // The memo's length from which its first piece prints.
    int primeiraNotaDesde = 2;
    // Style A's "CONTINUA..." columns where the closing line, the first
    // piece or a later piece finds the page full (0: colContinua); style B
    // uses the second for the page change before its first piece.
    int colContinuaFechamento = 0, colContinuaNota1 = 0, colContinuaNotas = 0;
    // The first row's consignee as the page-end block and the dialog keep
    // it, cut to that many characters (0: whole).
    int corteConsignatario = 0;
    // The member's page-end block (prints on the current page); the second
    // form also gets the report row the page ends on (the next item's at a
    // page change, the last item's at the end) and the band's row that
    // follows the page (an item, the asterisks, a memo piece with its
    // number in kPeca; empty after the last page).
    std::function<void(DialogoCertificado&)> fimPagina;
    std::function<void(DialogoCertificado&, const QVariantHash& atual, const QVariantHash& seguinte)> fimPaginaLinha;
    // The page-end box as data: foot blocks of the sheet band, printed after
    // the routines above (which may set what they read). A block's source
    // kFonteQuadroCurto reads `valorQuadro` with the rows fimPaginaLinha is
    // given; the lists and conditions the blocks name are the member's.
    std::vector<FolhaLayout::BlocoRodape> quadro;
    std::function<QVariant(const QVariantHash& atual, const QVariantHash& seguinte, const QString& nome)> valorQuadro;
    QHash<QString, std::function<LinhasLayout()>> listasQuadro;
    Condicoes condicoesQuadro;
};

// The source of the page-end box's blocks (MembroCertificadoCurto::valorQuadro).
inline const QString kFonteQuadroCurto = QStringLiteral("quadroCurto");

// The mid-size certificates' geometry: twelve lines from row 11, items at
// 9/76/97/110, "CONTINUA..." at 124, 73 asterisks and pieces of 126 at
// column 9. Every character of the first 378 prints: a one-character
// observation too, and the third piece from character 253 on.
MembroCertificadoCurto GeometriaCertificadoMedio();

// The short family as a layout description: the member's items as a sheet
// band of N rows from T, "CONTINUA..." on the last item's row after each
// page-end block but the last, the notes as further rows of the band.
// The calls gather the rows in print order; fim() prints them.
class ImpressaoCertificadoCurta {
public:
    ImpressaoCertificadoCurta(DialogoCertificado& dialogo, const MembroCertificadoCurto& membro);
    // Every item row, a page-end block and "CONTINUA..." before each further page.
    void itens();
    // The given rows as the items (a part of the report: one invoice of it).
    void itens(const LinhasLayout& linhas);
    // The memo in up to three pieces, after a closing line of asterisks.
    void notasEstiloA();
    // "OBS: " and the memo in pieces filled with asterisks, then the rest of the page struck out.
    // A memo with lines after an exactly full page starts a new page even when
    // it holds only blanks.
    void notasEstiloB();
    // The certificates' form of style B: no page change for the memo alone,
    // and each page change inside the notes prints "CONTINUA..." on the
    // given line (the one the page-end block leaves); 0: none.
    void notasCertificado(int linhaContinua);
    // Prints the rows gathered, ending with the page-end block of the last page.
    void fim();

private:
    // A row of the notes: its text at the notes' column.
    void nota(const QString& texto, bool semContinua = false);
    void notasObs(bool certificado, int linhaContinua);
    // The column of the continuation before the last row gathered.
    void continuaEm(int coluna);

    DialogoCertificado& d_;
    MembroCertificadoCurto m_;
    LinhasLayout linhas_;
    int itens_ = 0;
    QString risco_; // style B strikes out the rest of the last page
};

} // namespace zelta::layouts
