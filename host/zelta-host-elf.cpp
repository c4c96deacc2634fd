/*
 * Lists the functions an ELF shared library exports by parsing its bytes, without loading the
 * library, and sorts their names into kinds. exportedFunctions checks the file header, walks the
 * section headers to the dynamic symbol table and its string table, and keeps the defined C
 * functions. Structures are read through readAt and names are bounded separately, so a truncated
 * or damaged file ends in an exception. entryKind looks at the name alone.
 */
#include "host/zelta-host-elf.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <cstring>
#include <elf.h>

namespace zelta::host {

namespace {

[[noreturn]] void damaged(const QString& path, const char* what) {
    throw Exception(QStringLiteral("%1: não é uma biblioteca válida (%2)").arg(path, QLatin1String(what)));
}

// Reads a T at `offset`, refusing anything outside the file.
template <class T>
T readAt(const QByteArray& bytes, quint64 offset, const QString& path) {
    // The offset is compared first so that the unsigned subtraction cannot wrap. The bytes are
    // then copied out, as the offset need not be aligned for T.
    if (offset > quint64(bytes.size()) || quint64(bytes.size()) - offset < sizeof(T)) damaged(path, "fora do arquivo");
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof(T));
    return value;
}

} // namespace

QStringList exportedFunctions(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString()));
    // Mapped, not read: only the pages of the headers and of the export table are touched, not the
    // whole library (tens of megabytes) at every start.
    const qint64 size = file.size();
    // An empty file cannot be mapped; it falls to readAll, and the header read then refuses it.
    // fromRawData does not copy, so `bytes` is valid only while `file` keeps the mapping; the
    // names returned are copies.
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
                                    : file.readAll();

    const auto header = readAt<Elf64_Ehdr>(bytes, 0, path);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        damaged(path, "não é ELF de 64 bits");
    if (header.e_type != ET_DYN) damaged(path, "não é objeto compartilhado");
    // section() steps by sizeof(Elf64_Shdr), so another entry size would misplace each header
    // after the first.
    if (header.e_shentsize != sizeof(Elf64_Shdr)) damaged(path, "cabeçalhos de seção");

    const auto section = [&](quint64 index) {
        if (index >= header.e_shnum) damaged(path, "índice de seção");
        return readAt<Elf64_Shdr>(bytes, header.e_shoff + index * sizeof(Elf64_Shdr), path);
    };

    QStringList names;
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        if (symbols.sh_entsize != sizeof(Elf64_Sym)) damaged(path, "tabela de símbolos");
        const Elf64_Shdr strings = section(symbols.sh_link);
        // Entry 0 is ELF's reserved null symbol. A table of 72 bytes holds three 24-byte entries,
        // of which 1 and 2 are read.
        for (quint64 s = 1; s < symbols.sh_size / sizeof(Elf64_Sym); ++s) {
            const auto sym = readAt<Elf64_Sym>(bytes, symbols.sh_offset + s * sizeof(Elf64_Sym), path);
            const unsigned bind = ELF64_ST_BIND(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(sym.st_info) != STT_FUNC) continue;
            if ((bind != STB_GLOBAL && bind != STB_WEAK) || ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
            if (sym.st_name >= strings.sh_size) damaged(path, "nome de símbolo");
            const quint64 start = strings.sh_offset + sym.st_name;
            if (start >= quint64(bytes.size())) damaged(path, "nome de símbolo");
            const char* name = bytes.constData() + start;
            // The name must end within both its table and the file: with 100 bytes of strings and
            // a name at 90, at most 10 are scanned, and finding no terminator there means damage.
            const size_t limit = std::min<quint64>(strings.sh_size - sym.st_name, bytes.size() - start);
            const size_t length = strnlen(name, limit);
            if (length == limit) damaged(path, "nome de símbolo");
            // Entries are C functions. A build without optimisation also
            // exports out-of-line copies of inline C++ members of exported
            // classes (mangled names): those are no entries.
            if (length >= 2 && name[0] == '_' && name[1] == 'Z') continue;
            names << QString::fromLatin1(name, qsizetype(length));
        }
    }
    return names;
}

// Matching is case-sensitive, and an unknown name counts as a form.
EntryKind entryKind(const QString& name) {
    if (name == QLatin1String("DBSync") || name == QLatin1String("LibExit")) return EntryKind::Housekeeping;
    for (const char* prefix : {"ex_impressao", "ex_Impressao", "ex_imprime", "ex_Imprime"})
        if (name.startsWith(QLatin1String(prefix))) return EntryKind::Print;
    return EntryKind::Form;
}

} // namespace zelta::host
