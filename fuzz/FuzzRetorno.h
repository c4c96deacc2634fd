#pragma once
// The return-file readers as a clerk's file reaches them: the bytes saved
// as a file and read by the collection component, whatever bank and layout
// the first line names.
#include "bankslip/qsCobranca.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace zelta::fuzz {

inline void readReturnFile(const uint8_t* data, size_t size) {
    // One folder for the whole run, in the working folder (the corpus).
    static QTemporaryDir dir(QStringLiteral("retorno-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("retorno.ret"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TqsCobranca c;
    c.NomeArquivo = path;
    bool lido = false;
    bool falhou = false;
    try {
        lido = c.LerRetorno();
    } catch (const Exception&) {
        falhou = true;
    }
    // A refused file leaves nothing half read; a whole read says nothing more.
    if (falhou && c.Titulos.Count() != 0)
        std::abort();
    if (!falhou && lido != c.Avisos.isEmpty())
        std::abort();
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        const TqsTitulo& t = *c.Titulos.Items(i);
        // The amounts are digits only: never negative.
        if (t.ValorDocumento < core::Money() || t.ValorCobrado < core::Money() || t.ValorDesconto < core::Money())
            std::abort();
    }
    (void)c.GerarRelatorio();
}

} // namespace zelta::fuzz
