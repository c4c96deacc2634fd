#pragma once
// What each folder a library carries brings to its start-up: the services it
// installs for the others, and the hooks its own code calls. The build writes
// the list of a library's folders from the folders it links (see
// zelta_plugin_library), so what a library installs follows from what it
// carries, and a hook whose answering folder is carried cannot stay on its
// "not available" default unnoticed.
#include "frame/LibraryFrame.h"

#include <QStringList>
#include <span>

namespace zelta {

// A hook one folder's code calls: its name, who answers it (a folder's
// library target such as "zelta_receivables", or a library whose own block
// composes two folders that cannot see each other, such as "faturex"), and
// whether it is answered now.
struct GanchoPasta {
    const char* nome;
    const char* atendidoPor;
    bool (*instalado)();
};

// One folder's part: its library target, what it installs at start-up (in
// order) and the hooks its code calls.
struct ServicosPasta {
    const char* pasta;
    std::span<const RegistroBiblioteca> instala;
    std::span<const GanchoPasta> ganchos;
};

// Each folder that installs services or calls hooks defines its part as
// `zelta::pastas::<target>` (inside namespace zelta); the build declares and
// lists them.
#define ZELTA_SERVICOS_PASTA(alvo, instala, ganchos) \
    namespace pastas {                               \
    extern const ServicosPasta alvo;                 \
    const ServicosPasta alvo{#alvo, instala, ganchos}; \
    }

// Called by the table the build writes for the library, when it is loaded:
// the folders it carries (every one, in link order) and the parts of those
// that have one. The start-up runs the parts' installations after the
// library block's own.
void CarregaPastasBiblioteca(std::span<const char* const> carregadas,
                             std::span<const ServicosPasta* const> partes) noexcept;

// The folders the library carries, as the build listed them.
QStringList PastasCarregadas();
// Every hook the carried folders and the frame call, as "name (answered by)".
QStringList NomesGanchos();
// The hooks whose answer the library carries (a carried folder or the
// library's own block) and that are on their default still: empty after a
// sound start-up.
QStringList GanchosSemServico();

// The part of the frame itself: the hooks the frame declares for the folders.
const ServicosPasta& ServicosDoFrame();

// The work of the start-up: each carried part's installations, in order.
void InstalaServicosPastas();
// Their names, in the order the start-up runs them.
QStringList NomesServicosPastas();

} // namespace zelta
