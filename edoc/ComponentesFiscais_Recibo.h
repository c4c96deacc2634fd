#pragma once
#include <QHash>
#include <QString>
#include <vector>

namespace zelta {

// One note of a batch whose result is final (authorised, or denied), with
// its processed document.
struct ProcessoNFe {
    QString chave;
    QString nfeProc; // the note as sent, byte for byte, and its protocol, under nfeProc
};

// The notes of a receipt query's reply (retConsReciNFe) that are among
// `enviadas` (key -> the signed NFe as it was sent), whose protocol is final
// (cStat 100, 110, 150, 301, 302 or 303) and names that copy's digest (digVal,
// the copy's signature checked by `verifica`), in the reply's order, each
// once. Raises zelta::Exception for a reply that is not well-formed XML or
// declares a document type.
std::vector<ProcessoNFe> processosDoRecibo(const QString& resposta, const QHash<QString, QString>& enviadas,
                                           int (*verifica)(const QString& xml, QString* erro));

} // namespace zelta
