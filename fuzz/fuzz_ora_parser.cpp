// The Oracle SQL and PL/SQL parser: the input as a script, each statement
// parsed whole, and the input as one expression.
#include "fuzz/FuzzSupport.h"
#include "platform/db/oracompat/Parser.h"
#include "platform/db/oracompat/ScriptSplitter.h"

using namespace zelta;
using namespace zelta::db::oracompat;

ZELTA_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = fuzz::text(data, size);
    fuzz::tolerateErrors([&] {
        int n = 0;
        for (const ScriptStatement& s : splitScript(sql)) {
            if (++n > 64) break;
            fuzz::tolerateErrors([&] { (void)Parser(s.text).parseStatement(); });
        }
    });
    fuzz::tolerateErrors([&] { (void)Parser(sql).parseExpression(); });
    fuzz::tolerateErrors([&] { (void)Parser::derivedName(sql); });
    return 0;
}
