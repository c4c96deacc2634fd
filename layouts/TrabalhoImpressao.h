#pragma once
// A print job that is sent only when the member says so.
#include "platform/print/RDprint.h"

namespace zelta::layouts {

// --- Jobs -----------------------------------------------------------------------

// One print job: opened on construction, sent by fechar(); a job left open by
// an abort or an error is discarded, so the component's next job starts clean.
class TrabalhoImpressao {
public:
    explicit TrabalhoImpressao(print::RDprint& impressora);
    ~TrabalhoImpressao();
    TrabalhoImpressao(const TrabalhoImpressao&) = delete;
    TrabalhoImpressao& operator=(const TrabalhoImpressao&) = delete;
    void fechar();

private:
    print::RDprint& impressora_;
    bool fechado_ = false;
};
} // namespace zelta::layouts
