#include "platform/print/RDprint.h"

#include "platform/core/Exception.h"
#include "platform/print/Outputs.h"

#include <QDebug>
#include <algorithm>

namespace zelta::print {

namespace {

void avisoPadrao(const QString& job, int pagina, const TextoForaDaPagina& fora) {
    qWarning().noquote() << QStringLiteral(
                                "zelta-print: texto fora da página em %1, página %2, linha %3, coluna %4: "
                                "\"%5\" (não impresso: \"%6\")")
                                .arg(job)
                                .arg(pagina)
                                .arg(fora.line)
                                .arg(fora.column)
                                .arg(fora.text, fora.perdido);
}

AvisoForaDaPagina& avisoForaDaPagina() {
    static AvisoForaDaPagina aviso = avisoPadrao;
    return aviso;
}

} // namespace

AvisoForaDaPagina setAvisoForaDaPagina(AvisoForaDaPagina aviso) {
    AvisoForaDaPagina anterior = std::move(avisoForaDaPagina());
    avisoForaDaPagina() = aviso ? std::move(aviso) : AvisoForaDaPagina(avisoPadrao);
    return anterior;
}

PropriedadeLPP& PropriedadeLPP::operator=(TamanhoLPP value) {
    value_ = value;
    owner_.changeSpacing(value);
    return *this;
}

RDprint::RDprint(const QString& name) : name_(name) {}

void RDprint::Abrir() {
    if (state_ == State::Open) throw Exception(QStringLiteral("A impressão de %1 já está aberta.").arg(name_));
    job_ = Document();
    job_.setTitle(Titulo);
    settings_ = JobSettings{Titulo, PortaComunicacao, QString(), Copias, OpcoesPreview.Preview};
    state_ = State::Open;
    startPage();
}

bool RDprint::Setup() {
    requireOpen("Setup");
    JobSettings settings = settings_;
    settings.title = Titulo;
    settings.port = PortaComunicacao;
    settings.copies = Copias;
    settings.preview = OpcoesPreview.Preview;
    if (printServices().runSetupDialog(settings)) {
        settings_ = settings;
        Copias = settings.copies;
        OpcoesPreview.Preview = settings.preview;
        return true;
    }
    // The job is dropped before the owner hears of it, so that an abort from
    // OnCancel leaves nothing to print.
    state_ = State::Dropped;
    job_ = Document();
    if (OnCancel) OnCancel();
    return false;
}

void RDprint::Imp(int linha, int coluna, const QString& texto) { printText(linha, coluna, texto, {}, false); }

void RDprint::ImpF(int linha, int coluna, const QString& texto, Fontes fontes) {
    printText(linha, coluna, texto, fontes, false);
}

void RDprint::ImpD(int linha, int coluna, const QString& texto, Fontes fontes) {
    printText(linha, coluna, texto, fontes, true);
}

void RDprint::Novapagina() {
    if (state_ == State::Dropped) return;
    requireOpen("Novapagina");
    job_.page(job_.pageCount() - 1).fitToGrid();
    startPage();
}

void RDprint::Fechar() {
    if (state_ != State::Open) {
        state_ = State::Closed;
        return;
    }
    // A page begun by Novapagina that nothing was printed on is no sheet to eject.
    if (job_.pageCount() > 1 && job_.page(job_.pageCount() - 1).grid().lastUsedLine() == 0) job_.removeLastPage();
    job_.page(job_.pageCount() - 1).fitToGrid();
    last_ = std::move(job_);
    job_ = Document();
    state_ = State::Closed;
    if (OpcoesPreview.Preview) {
        PreviewOptions options;
        options.title = Titulo;
        options.printButton = OpcoesPreview.BotaoImprimir;
        printServices().showPreview(last_, options, [this] {
            deliver(last_);
            if (OnImpresso) OnImpresso();
        });
    } else {
        deliver(last_);
        if (OnImpresso) OnImpresso();
    }
}

void RDprint::Descartar() {
    job_ = Document();
    state_ = State::Closed;
}

void RDprint::DescartarPaginasDesde(int pagina) {
    if (state_ != State::Open) return;
    while (job_.pageCount() >= std::max(1, pagina)) job_.removeLastPage();
    startPage();
}

void RDprint::salvarPdf(const QString& path) const { writePdf(documento(), path); }

void RDprint::salvarTexto(const QString& path, bool foldAccents) const { writeText(documento(), path, foldAccents); }

QByteArray RDprint::dadosImpressora() const { return encodeEscP(documento()); }

void RDprint::imprimir() { deliver(documento()); }

void RDprint::startPage() {
    CharGrid grid(TamanhoQteLinhas, TamanhoQteColunas, FonteTamanhoPadrao, TamanhoQteLPP);
    job_.addPage(Page(std::move(grid)));
}

void RDprint::changeSpacing(TamanhoLPP spacing) {
    if (state_ != State::Open || job_.isEmpty()) return;
    CharGrid& grid = job_.page(job_.pageCount() - 1).grid();
    grid.setSpacingFrom(grid.lastUsedLine() + 1, spacing);
}

void RDprint::requireOpen(const char* operation) const {
    if (state_ != State::Open)
        throw Exception(
            QStringLiteral("%1: nenhuma impressão aberta em %2 (falta Abrir).").arg(QLatin1String(operation), name_));
}

void RDprint::printText(int linha, int coluna, const QString& texto, Fontes fontes, bool ateColuna) {
    if (state_ == State::Dropped) return;
    requireOpen("Imp");
    // The grid prints stored text's controls (ESC, FF, NUL) as blanks.
    // A member may set its page after Abrir: until the page holds text, the
    // set-up it gives is the page's.
    Page& page = job_.page(job_.pageCount() - 1);
    if (page.grid().lastUsedLine() == 0 && page.grid().outside().empty() &&
        (page.grid().lines() != TamanhoQteLinhas || page.grid().columns() != TamanhoQteColunas ||
         page.grid().pitch() != FonteTamanhoPadrao))
        page = Page(CharGrid(TamanhoQteLinhas, TamanhoQteColunas, FonteTamanhoPadrao, TamanhoQteLPP));
    // Once it holds text, a page at the same pitch still takes more columns
    // a member asks for: a block that ends the page places what it needs.
    else if (page.grid().columns() < TamanhoQteColunas && page.grid().pitch() == FonteTamanhoPadrao) {
        page.grid().widen(TamanhoQteColunas);
        page.fitToGrid();
    }
    CharGrid& grid = page.grid();
    const size_t antes = grid.outside().size();
    if (ateColuna)
        grid.putEndingAt(linha, coluna, texto, fontes);
    else
        grid.put(linha, coluna, texto, fontes);
    if (grid.outside().size() > antes)
        avisoForaDaPagina()(Titulo.isEmpty() ? name_ : Titulo, job_.pageCount(), grid.outside().back());
}

void RDprint::deliver(const Document& doc) {
    PrintServices& services = printServices();
    const QString destination = settings_.destination.isEmpty()
                                    ? services.destinationForPort(PortaComunicacao, UsaGerenciadorImpr)
                                    : settings_.destination;
    const Destination dest = parseDestination(destination);
    const int copies = std::max(1, Copias);
    if (dest.kind == QLatin1String("printer")) {
        PrinterRequest request;
        request.title = doc.title();
        request.printerName = dest.target;
        request.copies = copies;
        services.printDocument(doc, request);
        return;
    }
    services.sendRaw(destination, encodeEscP(doc), doc.title(), copies);
}

} // namespace zelta::print
