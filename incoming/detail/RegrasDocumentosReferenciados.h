#pragma once
// The storage rules of a reference of an earlier incoming invoice (a row of
// ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS), step by step by the dialog's page, on the
// shared checks of DocumentosReferenciadosNota. Nothing here shows a dialog or
// knows a window: the list passes what its dialog holds, shows the refusal
// returned and stops the save.
#include "incoming/detail/DocumentosReferenciadosNota.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace zelta::db {
class DataSet;
}

namespace zelta::detalhe_entrada {

// The page of the referenced-documents dialog a row is typed on.
enum class PaginaDocumento { NotaEntrada, NotaSaida, RecebimentoGado, NotaProdutor, Cte };

// What the open dialog holds when its row is stored. The rules fill the held
// notes when they find them, and set `romaneioExpandido` when a whole load was
// written instead of the row (the row is then a placeholder the dialog's save
// removes, and the dialog closes after it).
struct DialogoDocumento {
    PaginaDocumento pagina = PaginaDocumento::NotaEntrada;
    QString numeroNota;   // the note-number field's text (incoming or outgoing page)
    QString romaneio;     // the load field's text (outgoing page)
    QString cte;          // the CT-e field's text
    QVariant notaEntrada; // nota_entrada_relacionada
    QVariant notaSaida;   // nota_saida_relacionada
    QDate emissao;        // the producer page's issue date
    bool romaneioExpandido = false;
};

// What the rules read of the invoice (its header record and category).
struct NotaDocumentos {
    QVariant nota;            // SEQUENCIAL_NOTA_ENTRADA
    QString tipoDocumentos;   // TIPO_DOCUMENTOS_RELACIONADOS: NE, NS, RG, NP or CT
    bool rateioManual = false;
    core::Money valorTotal;   // VALOR_TOTAL of the header being edited
    bool frete = false;       // the entry category is a freight one
};

// Every rule of a row being stored, in order, by the dialog's page: the note
// typed or held (found by its values when none is held, referenced once, for
// freight on no other freight invoice), a load given alone written as one row
// per free outgoing invoice in the caller's transaction, the apportionment,
// and a typed producer note's checks. Fills SEQUENCIAL_NOTA_ENTRADA, TIPO and
// the related notes of the row. The first refusal stops; an empty one passes.
RecusaDocumento RegrasDocumentoReferenciado(db::DataSet& linha, DialogoDocumento& dialogo, const NotaDocumentos& nota);

} // namespace zelta::detalhe_entrada
