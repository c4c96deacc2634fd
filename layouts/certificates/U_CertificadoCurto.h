#pragma once
// The short certificate and transit-guide members of the stand-alone note's
// print dialog: the item loop with its page-end block and "CONTINUA...", and
// the two ways of printing the notes memo. A member is its geometry and its
// page-end block.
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
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;

    // At its first call of a print, "DIVERSOS" when the current row's consignee
    // and destination both differ from the first row's; later calls only
    // record the current row (the last one once the rows are over).
    void VerificaDiversos();
    QString Consignatario_Fim, Destino_Fim;
    // Carriage returns and line feeds become blanks.
    static QString RemoveChar(const QString& texto);
};

struct MembroCertificadoCurto {
    int T = 0;   // first body row of a page
    int off = 0; // added to every column
    int N = 0;   // items per page
    int colDescricao = 0, colPeso = 0, colQuantidade = 0, colNatureza = 0;
    int colContinua = 0;
    // Notes: column and piece width; style A's closing asterisks and the
    // starts (from 1) of its second and third pieces.
    int colNotas = 0;
    int W = 0;
    int K = 0;
    int colAsteriscos = 0;
    int inicio2 = 0, inicio3 = 0;
    // The member's page-end block (prints on the current page).
    std::function<void(DialogoCertificado&)> fimPagina;
};

// One print of a short member over the dialog's rows.
class ImpressaoCertificadoCurta {
public:
    ImpressaoCertificadoCurta(DialogoCertificado& dialogo, const MembroCertificadoCurto& membro);
    // Every item row, a page-end block and "CONTINUA..." before each further page.
    void itens();
    // The memo in up to three pieces, after a closing line of asterisks.
    void notasEstiloA();
    // "OBS: " and the memo in pieces filled with asterisks, then the rest of the page struck out.
    void notasEstiloB();
    // The page-end block of the last page.
    void fim();
    int linhaAtual() const { return atual_; }

private:
    bool cheia() const { return atual_ - m_.T >= m_.N; }
    void quebra(bool continua);
    void imprime(int linha, int coluna, const QString& texto, print::Fontes fontes = print::comp17);

    DialogoCertificado& d_;
    MembroCertificadoCurto m_;
    int atual_ = 0;
    int ultima_ = 0;
    double peso_ = 0;
    double quantidade_ = 0;
};

} // namespace zelta::layouts
