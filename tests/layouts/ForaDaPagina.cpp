// With ZELTA_FORA_DA_PAGINA=falha in the environment, every layout test fails
// when the layout places text where its page has no room (the kit reports
// each such text through its one write path); without it the kit's warning
// names each one.
#include "platform/print/RDprint.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

[[maybe_unused]] const bool avisoInstalado = [] {
    if (qgetenv("ZELTA_FORA_DA_PAGINA") != "falha") return false;
    print::setAvisoForaDaPagina([](const QString& job, int pagina, const print::TextoForaDaPagina& fora) {
        ADD_FAILURE() << "texto fora da página em " << job.toStdString() << ", página " << pagina << ", linha "
                      << fora.line << ", coluna " << fora.column << ": \"" << fora.text.toStdString()
                      << "\" (perdido: \"" << fora.perdido.toStdString() << "\")";
    });
    return true;
}();

} // namespace
} // namespace zelta::test
