// The ini reader: any text read, looked up, written back and edited.
#include "fuzz/FuzzSupport.h"
#include "platform/core/IniDocument.h"

#include <cstdlib>

using namespace zelta;
using namespace zelta::core;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = fuzz::text(data, size);
    IniDocument ini(input);
    // Written back unchanged, a document reads as the same text again (its
    // first line end is the one used throughout, so mixed ends may change once).
    if (IniDocument(ini.text()).text() != ini.text()) std::abort();
    for (const QString& section : ini.readSections()) {
        (void)ini.readSectionValues(section);
        for (const QString& key : ini.readSection(section)) {
            (void)ini.readString(section, key);
            (void)ini.readInteger(section, key, -1);
            (void)ini.readFloat(section, key, -1);
            (void)ini.readBool(section, key);
            (void)ini.readDate(section, key);
            (void)ini.readDateTime(section, key);
            (void)ini.readTime(section, key);
        }
        fuzz::tolerateErrors([&] { ini.writeString(section, QStringLiteral("Novo"), QStringLiteral("valor=1")); });
        if (!ini.readSection(section).isEmpty())
            ini.deleteKey(section, ini.readSection(section).first());
    }
    fuzz::tolerateErrors([&] { ini.writeInteger(input.left(16), input.mid(16, 16), 42); });
    if (!ini.readSections().isEmpty()) ini.eraseSection(ini.readSections().last());
    // What was written reads back the same.
    const IniDocument again(ini.text());
    if (again.readSections() != ini.readSections()) std::abort();
    return 0;
}
