// The Oracle lexer and the script splitter over any text: tokens must lie
// inside the text, in order.
#include "fuzz/FuzzSupport.h"
#include "platform/db/oracompat/Lexer.h"
#include "platform/db/oracompat/ScriptSplitter.h"

#include <cstdlib>

using namespace zelta;
using namespace zelta::db::oracompat;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = fuzz::text(data, size);
    fuzz::tolerateErrors([&] {
        int previousEnd = 0;
        for (const Token& t : tokenize(sql)) {
            if (t.begin < previousEnd || t.end < t.begin || t.end > sql.size()) std::abort();
            previousEnd = t.end;
        }
    });
    fuzz::tolerateErrors([&] {
        for (const ScriptStatement& s : splitScript(sql))
            if (s.line < 1) std::abort();
    });
    return 0;
}
