/*
 * Builds an .xls workbook in memory as a run of BIFF8 records and wraps it in an OLE compound
 * file. The cell and width setters fill maps; pastaDeTrabalho later turns these into the record
 * stream, arquivoComposto adds the header, directory and allocation table, and grava hands the
 * bytes to core::writeFileWhole. Cells refer to styles and shared strings by position, so the
 * style records must be written in the order the constants below assume, and textos_ must keep its
 * order once a cell holds an index into it.
 */
#include "frame/U_ZELTA_PlanilhaXLS.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"

#include <QtEndian>
#include <cstring>

namespace zelta {

namespace {

// Record types of the workbook stream.
enum : quint16 {
    rBOF = 0x0809, rEOF = 0x000A, rCODEPAGE = 0x0042, rWINDOW1 = 0x003D, rFONT = 0x0031, rFORMAT = 0x041E,
    rXF = 0x00E0, rSTYLE = 0x0293, rBOUNDSHEET = 0x0085, rSST = 0x00FC, rCONTINUE = 0x003C, rEXTSST = 0x00FF,
    rDIMENSIONS = 0x0200, rCOLINFO = 0x007D, rROW = 0x0208, rLABELSST = 0x00FD, rNUMBER = 0x0203,
    rWINDOW2 = 0x023E,
};

// Largest record body. registro does not check it, so longer data has to be split beforehand, as
// tabelaTextos does.
constexpr int kMaxDadosRegistro = 8224;
constexpr int kEstilosPadrao = 15;     // style records 0-14; 15 is the plain cell style
constexpr int kEstiloCelula = 15;
constexpr int kEstiloTitulo = 16;
// The mask at position n of formatos_ uses cell style 17 + n and number format 164 + n.
constexpr int kPrimeiroEstiloFormato = 17;
constexpr int kPrimeiroFormato = 164;  // custom number formats start here

// Little-endian writer.
struct Bytes {
    QByteArray b;
    Bytes& u8(quint8 v) { b.append(char(v)); return *this; }
    Bytes& u16(quint16 v) { char x[2]; qToLittleEndian(v, x); b.append(x, 2); return *this; }
    Bytes& u32(quint32 v) { char x[4]; qToLittleEndian(v, x); b.append(x, 4); return *this; }
    Bytes& f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char x[8];
        qToLittleEndian(bits, x);
        b.append(x, 8);
        return *this;
    }
    Bytes& utf16(const QString& s) {
        for (QChar c : s) u16(c.unicode());
        return *this;
    }
    Bytes& zeros(int n) { b.append(QByteArray(n, '\0')); return *this; }
};

// Appends one record: type, body length, body. The type and length take four bytes, which is why
// the offsets computed further down add 4.
void registro(QByteArray& saida, quint16 tipo, const QByteArray& dados) {
    Bytes r;
    r.u16(tipo).u16(quint16(dados.size()));
    saida += r.b + dados;
}

QByteArray bof(quint16 tipo) {
    return Bytes().u16(0x0600).u16(tipo).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06).b;
}

QByteArray fonte(bool negrito) {
    const QByteArray nome("Arial");
    Bytes f;
    // Bold is told by the weight and, for older readers, by the first option bit.
    f.u16(200).u16(negrito ? 0x0001 : 0).u16(0x7FFF).u16(negrito ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0);
    f.u8(quint8(nome.size())).u8(0);
    f.b += nome;
    return f.b;
}

// A cell-style record: font, number format and whether it is a style of its own.
QByteArray estilo(quint16 fonte, quint16 formato, bool deEstilo, bool titulo = false) {
    Bytes x;
    x.u16(fonte).u16(formato);
    x.u16(deEstilo ? 0xFFF5 : 0x0001);           // locked; a style's parent is none
    x.u8(0x20).u8(0).u8(0);                      // bottom-aligned, no rotation, no indent
    x.u8(deEstilo ? 0x00 : 0xFC);                // a cell style uses its own attributes
    if (titulo) {
        x.u32(0x1111 | (8u << 16) | (8u << 23)); // thin black borders
        x.u32(8u | (8u << 7) | (1u << 26));      // solid fill
        x.u16(22 | (65 << 7));                   // silver
    } else {
        x.u32(0).u32(0).u16(0x20C0);
    }
    return x.b;
}

// The shared-string table, split into continuation records where it is long;
// also answers where every eighth string starts, for the index after it.
struct TabelaTextos {
    QList<QByteArray> registros;               // SST then CONTINUE bodies
    QList<QPair<int, int>> inicioBalde;        // (record index, offset in body) of every eighth string
};

// total is the number of text cells and textos holds the distinct strings; the table starts with
// both counts.
TabelaTextos tabelaTextos(const QStringList& textos, int total, int balde) {
    TabelaTextos t;
    QByteArray atual = Bytes().u32(quint32(total)).u32(quint32(textos.size())).b;
    for (int i = 0; i < textos.size(); ++i) {
        const QString& s = textos[i];
        if (atual.size() + 5 > kMaxDadosRegistro) {  // header and one character must fit
            t.registros << atual;
            atual.clear();
        }
        // Noted after the possible split above, so the position is that of the string's header in
        // the record that really holds it.
        if (i % balde == 0) t.inicioBalde << qMakePair(int(t.registros.size()), int(atual.size()));
        atual += Bytes().u16(quint16(s.size())).u8(0x01).b;
        int feito = 0;
        while (feito < s.size()) {
            // Whole UTF-16 units that still fit. With 5000 characters as the first string, 8 bytes
            // of counts and 3 of header leave room for 4106; the other 894 go to the next record,
            // after its width byte.
            const int cabe = (kMaxDadosRegistro - int(atual.size())) / 2;
            if (cabe == 0) {
                t.registros << atual;
                atual = Bytes().u8(0x01).b;  // a continued string states its width again
                continue;
            }
            const int n = std::min(cabe, int(s.size()) - feito);
            atual += Bytes().utf16(s.mid(feito, n)).b;
            feito += n;
        }
    }
    t.registros << atual;
    return t;
}

// The compound file around one stream named "Workbook".
QByteArray arquivoComposto(QByteArray fluxo) {
    constexpr quint32 kFim = 0xFFFFFFFE, kLivre = 0xFFFFFFFF, kSetorFat = 0xFFFFFFFD, kNenhum = 0xFFFFFFFF;
    // Smaller streams would go to the mini stream; padding keeps them in plain sectors.
    if (fluxo.size() < 4096) fluxo.append(QByteArray(4096 - fluxo.size(), '\0'));
    // The size is taken before the padding to whole sectors, so the directory states the real
    // length: a stream of 5000 bytes is recorded as 5000 though it fills 5120.
    const quint32 tamanho = quint32(fluxo.size());
    if (fluxo.size() % 512) fluxo.append(QByteArray(512 - fluxo.size() % 512, '\0'));
    const quint32 setoresFluxo = quint32(fluxo.size() / 512);
    // A table sector holds 128 entries of 4 bytes, and the table must also cover the directory
    // sector and itself, hence the search. A stream of 130 sectors needs 2: one covers 128, too
    // few for 132, while two cover 256 for 133.
    quint32 setoresFat = 1;
    while (setoresFat * 128 < setoresFluxo + 1 + setoresFat) ++setoresFat;
    // The header has room for 109 table sector numbers and no extension is written, so the stream
    // can take at most 109 * 128 - 110 = 13842 sectors.
    if (setoresFat > 109)
        throw Exception(QStringLiteral("A planilha é grande demais para o formato XLS. Exporte em XLSX."));
    // Sectors count from 0 right after the 512-byte header: stream, directory, then table. The
    // final concatenation must keep this order.
    const quint32 setorDiretorio = setoresFluxo;

    Bytes cab;
    cab.b += QByteArray::fromHex("D0CF11E0A1B11AE1");
    cab.zeros(16).u16(0x003E).u16(0x0003).u16(0xFFFE).u16(9).u16(6).zeros(6);
    cab.u32(0).u32(setoresFat).u32(setorDiretorio).u32(0).u32(4096).u32(kFim).u32(0).u32(kFim).u32(0);
    for (quint32 i = 0; i < 109; ++i) cab.u32(i < setoresFat ? setorDiretorio + 1 + i : kLivre);

    // One directory entry is 128 bytes, so the four below fill exactly one sector. The name field
    // is 64 bytes, and its stated length includes the closing null: "Workbook" gives 18.
    auto entrada = [](Bytes& d, const QString& nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 bytes) {
        QByteArray nomeUtf16 = Bytes().utf16(nome).b;
        nomeUtf16.append(QByteArray(64 - nomeUtf16.size(), '\0'));
        d.b += nomeUtf16;
        d.u16(nome.isEmpty() ? 0 : quint16((nome.size() + 1) * 2)).u8(tipo).u8(tipo ? 1 : 0);
        d.u32(kNenhum).u32(kNenhum).u32(filho).zeros(16).u32(0).zeros(16).u32(inicio).u32(bytes).u32(0);
    };
    Bytes dir;
    // The root's child is entry 1, the stream. Its own start is the end mark because there is no
    // mini stream.
    entrada(dir, QStringLiteral("Root Entry"), 5, 1, kFim, 0);
    entrada(dir, QStringLiteral("Workbook"), 2, kNenhum, 0, tamanho);
    entrada(dir, QString(), 0, kNenhum, 0, 0);
    entrada(dir, QString(), 0, kNenhum, 0, 0);

    Bytes fat;
    // Each stream sector points to the next and the last one ends the chain. The directory is a
    // chain of one, the table's sectors carry their own mark, and the rest of the last table
    // sector is free.
    for (quint32 i = 0; i < setoresFluxo; ++i) fat.u32(i + 1 < setoresFluxo ? i + 1 : kFim);
    fat.u32(kFim);
    for (quint32 i = 0; i < setoresFat; ++i) fat.u32(kSetorFat);
    while (fat.b.size() < int(setoresFat * 512)) fat.u32(kLivre);

    return cab.b + fluxo + dir.b + fat.b;
}

} // namespace

// Sheet names hold at most 31 characters and none of these.
PlanilhaXLS::PlanilhaXLS(const QString& nomeAba) : aba_(nomeAba.left(31)) {
    // One character replaces one, so the cut to 31 still holds and the length fits the single byte
    // of the sheet record: "Jan/Fev" becomes "Jan_Fev".
    for (QChar c : QStringLiteral("[]:*?/\\")) aba_.replace(c, u'_');
    if (aba_.isEmpty()) aba_ = QStringLiteral("Plan1");
}

// Answers a style index, not a number format: the first mask gives 17, the second 18, and a
// repeated mask its earlier index.
int PlanilhaXLS::formato(const QString& mascara) {
    if (mascara.isEmpty() || mascara.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return kEstiloCelula;
    int i = int(formatos_.indexOf(mascara));
    if (i < 0) {
        formatos_ << mascara;
        i = int(formatos_.size()) - 1;
    }
    return kPrimeiroEstiloFormato + i;
}

// Called before a cell or width is stored, so row and column numbers fit the 16-bit fields written
// later.
void PlanilhaXLS::confereLimites(int linha, int coluna) const {
    if (linha < 0 || coluna < 0 || linha >= kMaxLinhas || coluna >= kMaxColunas)
        throw Exception(QStringLiteral("A planilha excede o limite do formato XLS (%1 linhas e %2 colunas). "
                                       "Exporte em XLSX.")
                            .arg(kMaxLinhas)
                            .arg(kMaxColunas));
}

void PlanilhaXLS::texto(int linha, int coluna, const QString& texto, bool titulo) {
    confereLimites(linha, coluna);
    auto it = indiceTextos_.find(texto);
    if (it == indiceTextos_.end()) {
        it = indiceTextos_.insert(texto, int(textos_.size()));
        textos_ << texto;
    }
    Celula& c = celulas_[linha][coluna];
    // totalTextos_ counts cells that hold text, repeats included. A new cell starts with index -1
    // and is counted, as is one that held a number; replacing text with text leaves the count
    // alone.
    if (c.numero || c.indiceTexto < 0) ++totalTextos_;
    c = Celula{false, 0, it.value(), titulo ? kEstiloTitulo : kEstiloCelula};
}

// formato is the style index answered by the method of that name. A text replaced here leaves the
// count, but its string stays in textos_ because other cells may point to it and later indices
// must not move.
void PlanilhaXLS::numero(int linha, int coluna, double valor, int formato) {
    confereLimites(linha, coluna);
    Celula& c = celulas_[linha][coluna];
    if (!c.numero && c.indiceTexto >= 0) --totalTextos_;
    c = Celula{true, valor, -1, formato};
}

void PlanilhaXLS::largura(int coluna, double caracteres) {
    confereLimites(0, coluna);
    larguras_[coluna] = caracteres;
}

QByteArray PlanilhaXLS::pastaDeTrabalho() const {
    // --- the workbook's globals
    QByteArray g;
    registro(g, rBOF, bof(0x0005));
    registro(g, rCODEPAGE, Bytes().u16(1200).b);
    registro(g, rWINDOW1, Bytes().u16(0).u16(0).u16(0x3A5C).u16(0x2260).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258).b);
    // Records 0 to 3 are fonts 0 to 3; the fifth is addressed as 5, the number the title style
    // below uses.
    for (int i = 0; i < 4; ++i) registro(g, rFONT, fonte(false));
    registro(g, rFONT, fonte(true));  // font 5 (there is no font 4)
    for (int i = 0; i < formatos_.size(); ++i)
        registro(g, rFORMAT, Bytes().u16(quint16(kPrimeiroFormato + i)).u16(quint16(formatos_[i].size())).u8(1)
                                 .utf16(formatos_[i]).b);
    // The order gives the indices: 0-14 style records, 15 plain cell, 16 title, then one per mask
    // from 17.
    for (int i = 0; i < kEstilosPadrao; ++i) registro(g, rXF, estilo(0, 0, true));
    registro(g, rXF, estilo(0, 0, false));
    registro(g, rXF, estilo(5, 0, false, true));
    for (int i = 0; i < formatos_.size(); ++i) registro(g, rXF, estilo(0, quint16(kPrimeiroFormato + i), false));
    registro(g, rSTYLE, Bytes().u16(0x8000).u8(0).u8(0xFF).b);
    // Place of the sheet's offset inside the next record, past its 4-byte header. It is written as
    // zero and filled in once the globals are complete.
    const int posicaoAba = int(g.size()) + 4;
    registro(g, rBOUNDSHEET, Bytes().u32(0).u8(0).u8(0).u8(quint8(aba_.size())).u8(1).utf16(aba_).b);

    // The stride grows with the table so that the index fits one record: 20000 strings give 21,
    // hence 953 entries of 8 bytes, 7626 bytes with the leading count.
    const int balde = std::max<int>(8, int(textos_.size() / 1000) + 1);
    const TabelaTextos tabela = tabelaTextos(textos_, totalTextos_, balde);
    QList<int> inicioRegistros;
    for (int i = 0; i < tabela.registros.size(); ++i) {
        inicioRegistros << int(g.size());
        registro(g, i == 0 ? rSST : rCONTINUE, tabela.registros[i]);
    }
    Bytes indice;
    indice.u16(quint16(balde));
    // Each entry holds the string's position in the whole stream and its offset within its record,
    // both counting the record header.
    for (const auto& [reg, deslocamento] : tabela.inicioBalde)
        indice.u32(quint32(inicioRegistros[reg] + 4 + deslocamento)).u16(quint16(4 + deslocamento)).u16(0);
    registro(g, rEXTSST, indice.b);
    registro(g, rEOF, QByteArray());
    // The worksheet is appended directly after the globals, so their length is its offset.
    qToLittleEndian(quint32(g.size()), g.data() + posicaoAba);

    // --- the worksheet
    QByteArray s;
    registro(s, rBOF, bof(0x0010));
    int colunas = 0;
    for (const auto& linha : celulas_)
        if (!linha.isEmpty()) colunas = std::max(colunas, linha.lastKey() + 1);
    for (auto it = larguras_.begin(); it != larguras_.end(); ++it) {
        // Widths are stored in 1/256 of a character: 12.5 becomes 3200. The upper bound gives
        // 65280, which still fits 16 bits.
        const quint16 largura = quint16(std::clamp(it.value(), 1.0, 255.0) * 256);
        registro(s, rCOLINFO, Bytes().u16(quint16(it.key())).u16(quint16(it.key())).u16(largura)
                                  .u16(kEstiloCelula).u16(0).u16(0).b);
    }
    // One past the last used row; it can reach 65536, so it is written in 32 bits.
    const int linhas = celulas_.isEmpty() ? 0 : celulas_.lastKey() + 1;
    registro(s, rDIMENSIONS, Bytes().u32(0).u32(quint32(linhas)).u16(0).u16(quint16(colunas)).u16(0).b);
    // Rows go in blocks of 32: the row records, then their cells.
    const QList<int> indices = celulas_.keys();
    for (int inicio = 0; inicio < indices.size(); inicio += 32) {
        const int fim = std::min<int>(inicio + 32, int(indices.size()));
        for (int i = inicio; i < fim; ++i) {
            const auto& linha = celulas_[indices[i]];
            registro(s, rROW, Bytes().u16(quint16(indices[i])).u16(quint16(linha.firstKey()))
                                  .u16(quint16(linha.lastKey() + 1)).u16(0x00FF).u16(0).u16(0).u32(0x000F0100).b);
        }
        for (int i = inicio; i < fim; ++i) {
            const auto& linha = celulas_[indices[i]];
            for (auto c = linha.begin(); c != linha.end(); ++c) {
                Bytes cel;
                cel.u16(quint16(indices[i])).u16(quint16(c.key())).u16(quint16(c->estilo));
                if (c->numero) {
                    registro(s, rNUMBER, cel.f64(c->valor).b);
                } else {
                    registro(s, rLABELSST, cel.u32(quint32(c->indiceTexto)).b);
                }
            }
        }
    }
    registro(s, rWINDOW2, Bytes().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).b);
    registro(s, rEOF, QByteArray());
    return g + s;
}

QByteArray PlanilhaXLS::arquivo() const { return arquivoComposto(pastaDeTrabalho()); }

void PlanilhaXLS::grava(const QString& caminho) const { core::writeFileWhole(caminho, arquivo()); }

} // namespace zelta
