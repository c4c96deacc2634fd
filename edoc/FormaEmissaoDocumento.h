#pragma once
// The emission form a transport document (CT-e, MDF-e) is sent in, written on
// its row before the send: the form, the contingency's start and reason, and
// the access key made again with the form (the form is a digit of the key).
#include "edoc/U_eDoc_Modos.h"

#include <QString>

namespace zelta {

// Where one kind of document keeps its form, and what its forms mean.
struct DocumentoFormaEmissao {
    const char* tabela;   // "ZELTA_FIS.CTE"
    const char* colunaId; // "ID_CTE"
    const char* sigla;    // "CTe", in the error text
    // Whether the form is a contingency, which carries when it began and why.
    bool (*contingencia)(int forma);
};

// Writes `forma` on document `id` and commits, as long as the row still holds
// the key read for it; a database error, or a row another session changed or
// removed meanwhile, is raised as "Problemas ao setar a forma de Emissão do
// <sigla>! " and the database's text. Answers the new key, empty when the stored one is not a
// whole key (the stored key is kept then).
QString GravaFormaEmissao(const DocumentoFormaEmissao& documento, const TFormaEmissao& forma, double id);

} // namespace zelta
