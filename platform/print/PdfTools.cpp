// qpdf's smart-pointer transition: plain std::shared_ptr throughout.
#define POINTERHOLDER_TRANSITION 4
#include "platform/print/PdfTools.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/print/PrintServices.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace zelta::print {

namespace {

// A PDF read whole into memory: qpdf reading a file seeks and asks the system for each piece.
struct Source {
    QByteArray bytes; // qpdf reads from them for as long as the document lives
    std::unique_ptr<QPDF> pdf;
};

// A file that could not be read, and why, in one wording wherever it is found out.
[[noreturn]] void recusaLeitura(const QString& path, const QString& motivo)
{
    throw Exception(QStringLiteral("Não foi possível ler o PDF %1: %2").arg(path, motivo));
}

Source readPdf(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw Exception(QStringLiteral("Arquivo PDF não encontrado: %1").arg(path));
    Source source;
    if (!file.open(QIODevice::ReadOnly))
        recusaLeitura(path, file.errorString());
    source.bytes = file.readAll();
    source.pdf = std::make_unique<QPDF>();
    source.pdf->setSuppressWarnings(true);
    try {
        const QByteArray nome = QFile::encodeName(path);
        source.pdf->processMemoryFile(nome.constData(), source.bytes.constData(), size_t(source.bytes.size()));
    } catch (const std::exception& e) {
        recusaLeitura(path, QString::fromLocal8Bit(e.what()));
    }
    return source;
}

// The output's objects: 1 is the page tree, 2 the catalog, both written last.
constexpr int kPageTree = 1;
constexpr int kCatalog = 2;
// Distinct shared fonts and pictures remembered for reuse; past it they are written again.
constexpr int kSharedMax = 4096;
// References followed within one another before the rest wait their turn: a chain of objects as
// long as a file may hold must not run the stack out.
constexpr int kDeepest = 256;

bool pdfSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool pdfDigit(char c) { return c >= '0' && c <= '9'; }

// Calls `f(object, generation)` for each "N G R" in the bytes, the way a reference is written. A match
// inside a string or a stream's data is taken as one too: it only makes a key built on them stricter.
template <class F>
void eachReference(const char* p, qsizetype n, F&& f)
{
    for (const char* r = static_cast<const char*>(std::memchr(p, 'R', size_t(n))); r;
         r = static_cast<const char*>(std::memchr(r + 1, 'R', size_t(p + n - r - 1)))) {
        qsizetype j = r - p - 1;
        if (r + 1 < p + n && !pdfSpace(r[1]) && !std::strchr("()<>[]{}/%", r[1])) continue;
        if (j < 0 || !pdfSpace(p[j])) continue;
        while (j >= 0 && pdfSpace(p[j])) --j;
        const qsizetype genEnd = j + 1;
        while (j >= 0 && pdfDigit(p[j])) --j;
        const qsizetype genBegin = j + 1;
        if (genBegin == genEnd || j < 0 || !pdfSpace(p[j])) continue;
        while (j >= 0 && pdfSpace(p[j])) --j;
        const qsizetype objEnd = j + 1;
        while (j >= 0 && pdfDigit(p[j])) --j;
        const qsizetype objBegin = j + 1;
        if (objBegin == objEnd || objEnd - objBegin > 9 || genEnd - genBegin > 5) continue;
        f(QByteArrayView(p + objBegin, objEnd - objBegin).toInt(), QByteArrayView(p + genBegin, genEnd - genBegin).toInt());
    }
}

} // namespace

struct PdfMerge::State {
    explicit State(const QString& path) : file(path), absolute(QFileInfo(path).absoluteFilePath()) {}

    core::AtomicFile file;
    QString absolute;
    qint64 offset = 0;
    QByteArray pending;           // bytes not yet handed to the file
    std::vector<qint64> offsets;  // where each object starts (index: number - 1)
    std::vector<int> kids;        // the pages, in order
    QHash<QByteArray, int> shared; // a shared font or picture's key -> its number
    // The source being copied: its objects' numbers in the output, and where each object's bytes lie.
    QPDF* source = nullptr;
    QByteArrayView sourceBytes;
    std::map<QPDFObjGen, int> numbers;
    std::map<QPDFObjGen, std::pair<qsizetype, qsizetype>> spans;
    std::vector<std::pair<QPDFObjectHandle, int>> later; // objects reached too deep, written after
    int depth = 0;
    bool finished = false;
    bool broken = false; // a source failed while being copied

    int reserve() {
        offsets.push_back(-1);
        return int(offsets.size());
    }
    void put(const QByteArray& bytes) {
        pending += bytes;
        offset += bytes.size();
        if (pending.size() >= (1 << 16)) flush();
    }
    void flush() {
        if (pending.isEmpty()) return;
        file.write(pending);
        pending.clear();
    }
    void object(int number, const QByteArray& body) {
        offsets[size_t(number - 1)] = offset;
        put(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
    }

    // Where each object of the source lies in its bytes: from its offset to the next object's (or
    // the index's), so a span always holds its object whole.
    void findSpans(const Source& s) {
        spans.clear();
        const qsizetype size = s.bytes.size();
        qsizetype end = size;
        const qsizetype startxref = s.bytes.lastIndexOf("startxref");
        if (startxref > 0) {
            const qsizetype at = s.bytes.mid(startxref + 9, 32).simplified().split(' ').constFirst().toLongLong();
            if (at > 0 && at < size) end = at;
        }
        std::vector<std::pair<qsizetype, QPDFObjGen>> starts;
        for (const auto& [og, entry] : s.pdf->getXRefTable())
            if (entry.getType() == 1) starts.emplace_back(qsizetype(entry.getOffset()), og);
        std::sort(starts.begin(), starts.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (size_t i = 0; i < starts.size(); ++i) {
            qsizetype stop = i + 1 < starts.size() ? starts[i + 1].first : size;
            if (end > starts[i].first && end < stop) stop = end;
            if (starts[i].first >= 0 && stop <= size && stop > starts[i].first)
                spans.emplace(starts[i].second, std::pair{starts[i].first, stop});
        }
    }

    // What makes a copy of an object the same as one written before: its bytes as the source
    // holds them and the output's numbers of what they refer to (copied first). Empty when the
    // source keeps the object where its bytes cannot be read apart (an object stream).
    QByteArray key(const QPDFObjGen& og) {
        const auto span = spans.find(og);
        if (span == spans.end()) return {};
        const char* p = sourceBytes.data() + span->second.first;
        const qsizetype n = span->second.second - span->second.first;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArrayView(p, n));
        eachReference(p, n, [&](int object, int generation) {
            const int number = reference(source->getObjectByObjGen(QPDFObjGen(object, generation)));
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&number), sizeof number));
        });
        return hash.result();
    }

    // The number a reference to `h` takes in the output, copying what it refers to first. A font or
    // picture already written for an earlier source is not read again.
    int reference(QPDFObjectHandle h) {
        const QPDFObjGen og = h.getObjGen();
        if (const auto it = numbers.find(og); it != numbers.end()) return it->second;
        const int number = reserve();
        numbers.emplace(og, number); // a reference back to it, in progress, takes this number
        if (depth >= kDeepest) {
            later.emplace_back(h, number);
            return number;
        }
        struct Deeper {
            int& depth;
            explicit Deeper(int& d) : depth(++d) {}
            ~Deeper() { --depth; }
        } deeper(depth);
        const QByteArray same = key(og);
        if (!same.isEmpty() && size_t(number) == offsets.size()) {
            // Nothing was reserved after it: the copy written before takes its place.
            if (const auto it = shared.constFind(same); it != shared.cend()) {
                offsets.pop_back();
                numbers[og] = it.value();
                return it.value();
            }
        }
        QByteArray body;
        direct(h, body);
        if (!same.isEmpty() && shared.size() < kSharedMax && sharedKind(h)) shared.insert(same, number);
        object(number, body);
        return number;
    }

    // Fonts and pictures, which each slip of a run repeats; a page's own drawing is never shared.
    static bool sharedKind(QPDFObjectHandle h) {
        QPDFObjectHandle dict = h.isStream() ? h.getDict() : h;
        if (!dict.isDictionary()) return false;
        if (h.isStream())
            return dict.getKey("/Subtype").isNameAndEquals("/Image") || dict.hasKey("/Length1") ||
                   dict.hasKey("/Length2") || dict.hasKey("/Length3") || dict.getKey("/Subtype").isNameAndEquals("/Type1C");
        QPDFObjectHandle type = dict.getKey("/Type");
        return type.isNameAndEquals("/Font") || type.isNameAndEquals("/FontDescriptor") ||
               type.isNameAndEquals("/ExtGState") || type.isNameAndEquals("/Encoding");
    }

    void dictionary(QPDFObjectHandle h, QByteArray& out, const char* without) {
        out += "<<";
        for (auto& [name, value] : h.getDictAsMap()) {
            if (name == without || (!value.isIndirect() && value.isNull())) continue;
            out += QPDFObjectHandle::newName(name).unparse();
            out += ' ';
            value_(value, out);
            out += '\n';
        }
    }

    // An object's own value (a reference inside it is written as one).
    void direct(QPDFObjectHandle h, QByteArray& out) {
        switch (h.getTypeCode()) {
        case ::ot_array: {
            out += '[';
            bool first = true;
            for (QPDFObjectHandle& item : h.getArrayAsVector()) {
                if (!first) out += ' ';
                first = false;
                value_(item, out);
            }
            out += ']';
            break;
        }
        case ::ot_dictionary:
            dictionary(h, out, "");
            out += ">>";
            break;
        case ::ot_stream: {
            const std::shared_ptr<Buffer> data = h.getRawStreamData();
            dictionary(h.getDict(), out, "/Length");
            out += "/Length " + QByteArray::number(qulonglong(data->getSize())) + ">>\nstream\n";
            out.append(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
            out += "\nendstream";
            break;
        }
        case ::ot_null:
        case ::ot_uninitialized:
        case ::ot_reserved:
        case ::ot_destroyed:
            out += "null";
            break;
        default: // numbers, names, strings, booleans: qpdf writes them as PDF does
            out += QByteArray::fromStdString(h.unparse());
        }
    }

    void value_(QPDFObjectHandle h, QByteArray& out) {
        if (h.isIndirect()) {
            out += QByteArray::number(reference(h)) + " 0 R";
            return;
        }
        direct(h, out);
    }

    // A page of the source, given the number reserved for it, under the output's page tree.
    void page(QPDFObjectHandle h, int number) {
        QByteArray body;
        dictionary(h, body, "/Parent");
        body += "/Parent " + QByteArray::number(kPageTree) + " 0 R>>";
        object(number, body);
    }
};

PdfMerge::PdfMerge(const QString& output)
{
    if (output.trimmed().isEmpty())
        throw Exception(QStringLiteral("Não foi informado o arquivo PDF de saída."));
    d_ = std::make_unique<State>(output);
    d_->reserve();
    d_->reserve();
    // The binary marks tell a reader the file holds binary data.
    d_->put(QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"));
}

PdfMerge::~PdfMerge() = default;

int PdfMerge::pageCount() const { return int(d_->kids.size()); }

void PdfMerge::add(const QString& input)
{
    if (d_->finished)
        throw Exception(QStringLiteral("O PDF %1 já foi concluído.").arg(d_->file.path()));
    if (d_->broken)
        throw Exception(QStringLiteral("O PDF %1 não pode ser concluído: um dos arquivos não pôde ser juntado.").arg(d_->file.path()));
    if (QFileInfo(input).absoluteFilePath() == d_->absolute)
        throw Exception(QStringLiteral("O PDF de saída não pode ser um dos arquivos juntados: %1").arg(d_->file.path()));
    const Source source = readPdf(input);
    State& d = *d_;
    // A source that failed half-copied leaves the output unfit to finish, and nothing of its own behind.
    d.broken = true;
    struct Done {
        State& d;
        ~Done() {
            d.numbers.clear();
            d.spans.clear();
            d.later.clear();
            d.depth = 0;
            d.source = nullptr;
        }
    } done{d};
    try {
        QPDFPageDocumentHelper pages(*source.pdf);
        // What a page takes from its tree (resources, boxes, rotation) goes with the page itself.
        pages.pushInheritedAttributesToPage();
        std::vector<QPDFPageObjectHelper> all = pages.getAllPages();
        d.source = source.pdf.get();
        d.sourceBytes = QByteArrayView(source.bytes);
        d.numbers.clear();
        d.findSpans(source);
        std::vector<int> numbers;
        numbers.reserve(all.size());
        // Every page has its number first: a link from one page to another refers to it. The
        // source's page tree is the output's.
        for (QPDFPageObjectHelper& page : all) {
            numbers.push_back(d.reserve());
            d.numbers.emplace(page.getObjectHandle().getObjGen(), numbers.back());
        }
        for (QPDFPageObjectHelper& page : all)
            for (QPDFObjectHandle tree = page.getObjectHandle().getKey("/Parent");
                 tree.isIndirect() && d.numbers.emplace(tree.getObjGen(), kPageTree).second;)
                tree = tree.getKey("/Parent");
        for (size_t i = 0; i < all.size(); ++i) {
            d.page(all[i].getObjectHandle(), numbers[i]);
            d.kids.push_back(numbers[i]);
        }
        while (!d.later.empty()) {
            auto [h, number] = d.later.back();
            d.later.pop_back();
            QByteArray body;
            d.direct(h, body);
            d.object(number, body);
        }
        d.broken = false;
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Não foi possível juntar o PDF %1: %2").arg(input, QString::fromLocal8Bit(e.what())));
    }
}

void PdfMerge::finish()
{
    if (d_->finished) return;
    if (d_->broken)
        throw Exception(QStringLiteral("O PDF %1 não pode ser concluído: um dos arquivos não pôde ser juntado.").arg(d_->file.path()));
    if (d_->kids.empty())
        throw Exception(QStringLiteral("Nenhum PDF para juntar."));
    State& s = *d_;
    QByteArray kids;
    kids.reserve(qsizetype(s.kids.size()) * 8);
    for (const int k : s.kids) kids += QByteArray::number(k) + " 0 R ";
    s.object(kPageTree, "<</Type /Pages /Count " + QByteArray::number(qulonglong(s.kids.size())) + " /Kids [" + kids + "]>>");
    s.object(kCatalog, "<</Type /Catalog /Pages " + QByteArray::number(kPageTree) + " 0 R>>");
    const qint64 index = s.offset;
    s.put("xref\n0 " + QByteArray::number(qulonglong(s.offsets.size() + 1)) + "\n0000000000 65535 f \n");
    char line[24];
    for (const qint64 at : s.offsets) {
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(at));
        s.put(QByteArray(line, 20));
    }
    s.put("trailer\n<</Size " + QByteArray::number(qulonglong(s.offsets.size() + 1)) + " /Root " +
          QByteArray::number(kCatalog) + " 0 R>>\nstartxref\n" + QByteArray::number(index) + "\n%%EOF\n");
    s.flush();
    s.file.commit();
    s.finished = true;
}

void mergePdfs(const QStringList& inputs, const QString& output)
{
    if (inputs.isEmpty())
        throw Exception(QStringLiteral("Nenhum PDF para juntar."));
    PdfMerge merge(output);
    for (const QString& input : inputs) merge.add(input);
    merge.finish();
}

int pdfPageCount(const QString& path)
{
    const Source source = readPdf(path);
    // The page tree is read only now: a damaged one is refused as the file's
    // other faults are, not passed on as the reader's own error.
    try {
        return int(QPDFPageDocumentHelper(*source.pdf).getAllPages().size());
    } catch (const std::exception& e) {
        recusaLeitura(path, QString::fromLocal8Bit(e.what()));
    }
}

void openFile(const QString& path)
{
    printServices().openFile(path);
}

void printFile(const QString& path, const QString& printerName)
{
    printServices().printFile(path, printerName);
}

} // namespace zelta::print
