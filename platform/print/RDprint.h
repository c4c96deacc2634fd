#pragma once
// The dot-matrix report kit the customer print layouts drive: a job of pages on
// a line/column grid, filled with Imp/ImpF, closed with Fechar into the
// preview, the printer or a file. Keeps the names the layouts use.
#include "platform/print/Document.h"
#include "platform/print/PrintServices.h"

#include <functional>

namespace zelta::print {

class RDprint;

// Hears of every text a job placed outside its page: the layout lost it.
// The default writes a warning naming the job, the place and the lost text;
// tests bind one that fails the test. Returns the one it replaces.
using AvisoForaDaPagina = std::function<void(const QString& job, int pagina, const TextoForaDaPagina&)>;
AvisoForaDaPagina setAvisoForaDaPagina(AvisoForaDaPagina aviso);

// The line spacing property: a change while a page is open applies to the
// lines after the last one printed so far.
class PropriedadeLPP {
public:
    explicit PropriedadeLPP(RDprint& owner, TamanhoLPP value) : owner_(owner), value_(value) {}
    PropriedadeLPP& operator=(TamanhoLPP value);
    operator TamanhoLPP() const { return value_; }

private:
    RDprint& owner_;
    TamanhoLPP value_;
};

struct OpcoesPreviewRD {
    bool Preview = false;
    BotaoImprimirModo BotaoImprimir = Ativo;
};

class RDprint {
public:
    explicit RDprint(const QString& name = QStringLiteral("RDprint"));
    RDprint(const RDprint&) = delete;
    RDprint& operator=(const RDprint&) = delete;

    QString name() const { return name_; }

    // Page set-up, read when a page starts (Abrir, Novapagina) and again at
    // the first text of a page, so a set-up given after Abrir holds on page 1.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    PropriedadeLPP TamanhoQteLPP{*this, Seis};
    TamanhoFonte FonteTamanhoPadrao = S10cpp;
    // Through the spooler (true) or straight to the port's device.
    bool UsaGerenciadorImpr = true;
    QString PortaComunicacao = QStringLiteral("LPT1");
    OpcoesPreviewRD OpcoesPreview;
    QString Titulo;
    int Copias = 1;
    // The component's general-purpose integer, free for the layouts.
    int Tag = 0;
    // Runs when the user refuses the set-up dialog (windows bind a silent abort).
    std::function<void()> OnCancel;
    // Runs each time Fechar's job went to the printer: at once without the
    // preview, or when the preview's print button printed it.
    std::function<void()> OnImpresso;

    // Starts a new, empty job. Refused while a job is open.
    void Abrir();
    // The set-up dialog on the open job. A refusal drops the job and runs
    // OnCancel (which may throw); returns whether the user confirmed.
    bool Setup();
    // Prints the text at (line, column) of the current page in the default
    // pitch. Columns are those of the default pitch; a text in another pitch
    // starts there and takes its own width. What falls outside the page is
    // not printed, and reported (setAvisoForaDaPagina).
    void Imp(int linha, int coluna, const QString& texto);
    // The same in a set of font flags.
    void ImpF(int linha, int coluna, const QString& texto, Fontes fontes);
    // Prints the text so that it ends at the column's right edge (right-aligned
    // there), at the width its pitch gives it.
    void ImpD(int linha, int coluna, const QString& texto, Fontes fontes = {});
    // Closes the current page; later texts go to a new page.
    void Novapagina();
    // Ends the job (a last page left empty after Novapagina is dropped): shows the preview when OpcoesPreview.Preview
    // is on (with its print button per BotaoImprimir), else prints. A dropped job or no job ends quietly.
    void Fechar();
    // Throws the open job away unprinted (a run that aborted half-way), so
    // that the next Abrir starts clean. Nothing happens without a job.
    void Descartar();
    // Throws away the open job's pages from `pagina` (from 1) on and starts a
    // new empty page in their place: a run of one job drops the pages of an
    // invoice it may not print and goes on. Nothing happens without a job.
    void DescartarPaginasDesde(int pagina);

    bool aberto() const { return state_ == State::Open; }
    // Current page number, from 1 (0 without a job).
    int pagina() const { return job_.pageCount(); }
    // The pages of the open job, or of the last job ended with Fechar.
    const Document& documento() const { return state_ == State::Open ? job_ : last_; }

    // Outputs of the open or last job.
    void salvarPdf(const QString& path) const;
    void salvarTexto(const QString& path, bool foldAccents = false) const;
    QByteArray dadosImpressora() const;
    // Sends the open or last job to its printer now (the preview's print button).
    void imprimir();

private:
    friend class PropriedadeLPP;
    enum class State { Closed, Open, Dropped };

    void startPage();
    void changeSpacing(TamanhoLPP spacing);
    void requireOpen(const char* operation) const;
    void printText(int linha, int coluna, const QString& texto, Fontes fontes, bool ateColuna);
    void deliver(const Document& doc);

    QString name_;
    State state_ = State::Closed;
    Document job_;
    Document last_;
    JobSettings settings_;
};

} // namespace zelta::print
