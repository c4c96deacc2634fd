#include "edoc/TextoSecreto.h"

namespace zelta {

TextoSecreto& TextoSecreto::operator=(const TextoSecreto& outro) {
    if (this != &outro) {
        limpa();
        texto_ = outro.texto_;
    }
    return *this;
}

void TextoSecreto::atribui(const QString& texto) {
    limpa();
    texto_.assign(reinterpret_cast<const char16_t*>(texto.utf16()), std::size_t(texto.size()));
}

void TextoSecreto::limpa() noexcept {
    // Through a volatile pointer, so the compiler cannot drop the writes as dead stores.
    volatile char16_t* p = texto_.data();
    for (std::size_t i = 0; i < texto_.size(); ++i) p[i] = 0;
    texto_.clear();
}

QDebug operator<<(QDebug debug, const TextoSecreto& segredo) {
    QDebugStateSaver saver(debug);
    debug.nospace() << (segredo.isEmpty() ? "TextoSecreto()" : "TextoSecreto(***)");
    return debug;
}

} // namespace zelta
