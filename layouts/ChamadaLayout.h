#pragma once
// Finding a layout by the export name the configuration gives. Header-only, so
// that the windows that call layouts need no link to the layouts themselves.
#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"

namespace zelta::layouts {

// An export name that is empty or not among the library's own exports.
class ErroCarregandoDll : public Exception {
public:
    explicit ErroCarregandoDll(const QString& nome)
        : Exception(QStringLiteral("Não foi possível executar a impressão da(s) nota(s)!")), nome_(nome) {}
    const QString& nome() const { return nome_; }

private:
    QString nome_;
};

// The address of the library's export of that exact name (trimmed; case
// counts); throws ErroCarregandoDll when it is empty or unknown.
inline void* EnderecoLayout(const QString& nomeExportacao) {
    const QString nome = nomeExportacao.trimmed();
    void* endereco = nome.isEmpty() ? nullptr : EnderecoExportacao(nome);
    if (!endereco)
        throw ErroCarregandoDll(nome);
    return endereco;
}

} // namespace zelta::layouts
