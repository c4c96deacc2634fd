#pragma once
#include <QDebug>
#include <QString>
#include <string>

namespace zelta {

// A secret text (a certificate password): its characters live in a buffer of
// its own, not shared with any copy, and are overwritten when it is cleared,
// replaced or destroyed. It never prints itself; reveal() hands the text out
// for the moment it is used.
class TextoSecreto {
public:
    TextoSecreto() = default;
    explicit TextoSecreto(const QString& texto) { atribui(texto); }
    TextoSecreto(const TextoSecreto& outro) : texto_(outro.texto_) {}
    TextoSecreto& operator=(const TextoSecreto& outro);
    TextoSecreto& operator=(const QString& texto) {
        atribui(texto);
        return *this;
    }
    ~TextoSecreto() { limpa(); }

    bool isEmpty() const { return texto_.empty(); }
    QString reveal() const { return QString::fromUtf16(texto_.data(), qsizetype(texto_.size())); }
    // Overwrites the characters and leaves the text empty.
    void limpa() noexcept;

    friend bool operator==(const TextoSecreto& a, const TextoSecreto& b) { return a.texto_ == b.texto_; }

private:
    void atribui(const QString& texto);
    std::u16string texto_;
};

// Debug output shows whether a secret is set, never the secret.
QDebug operator<<(QDebug debug, const TextoSecreto& segredo);

} // namespace zelta
