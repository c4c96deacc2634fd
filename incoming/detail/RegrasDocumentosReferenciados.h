#pragma once
// The rules a reference of an incoming invoice (a row of
// ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS) must pass before it is stored, the
// pending and apportioned values of the manual apportionment, and the checks
// of a producer note typed by hand. Nothing here shows a dialog or knows a
// window: a family's list and dialog pass what the dialog holds, show the
// refusal returned and stop the save.
#include "platform/core/Decimal.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace zelta::db {
class DataSet;
}

namespace zelta::detalhe_entrada {

// A refused reference: the message and its box.
struct RecusaDocumento {
    QString texto;
    ui::MsgDlgType tipo = ui::mtInformation;
};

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
    core::Decimal valorTotal; // VALOR_TOTAL of the header being edited
    bool frete = false;       // the entry category is a freight one
};

// The invoice's value not yet apportioned to its stored references: its
// stored VALOR_TOTAL less their VALOR_RATEIO; 0 when negative or unknown.
core::Decimal ValorPendenteRateio(const QVariant& nota);

// Refuses an apportionment that takes the invoice's references (the stored
// ones but `idDocumento`, plus `valor`) beyond `valorTotal`.
std::optional<RecusaDocumento> RecusaRateioAcimaDaNota(const QVariant& nota, const QVariant& idDocumento,
                                                       const core::Decimal& valor, const core::Decimal& valorTotal);

// The incoming (`entrada`) or outgoing invoice the row's typed values name:
// its key, or the refusal (not found, several, the invoice itself, cancelled
// or denied). Incoming: number, series and species, of the counterpart whose
// CNPJ is CODIGO_FORNECEDOR (any when empty). Outgoing: number, and the load,
// series and species the row gives.
struct NotaLocalizada {
    QVariant chave;
    std::optional<RecusaDocumento> recusa;
};
NotaLocalizada LocalizaNota(bool entrada, const db::DataSet& linha, const QVariant& nota);

// "Documento já relacionado!" when the invoice already refers to that note
// (as incoming or outgoing invoice).
std::optional<RecusaDocumento> RecusaNotaJaRelacionada(bool entrada, const QVariant& nota, const QVariant& chave);

// For a freight invoice: the outgoing invoice may not be referred to by
// another invoice of a freight category.
std::optional<RecusaDocumento> RecusaFreteExclusivo(const QVariant& nota, const QVariant& notaSaida);

// The producer note typed by hand (kind "NP"): the property is the rancher's
// (else NP_ID_PROPRIEDADE_RURAL is cleared), every datum is given, and an NF-e
// carries the property's (or rancher's, or entity's) number in its key and
// passes the key check.
std::optional<RecusaDocumento> RecusaNotaProdutor(db::DataSet& linha, const QDate& emissao);

// The access-key data of a rural property: the tax authority code of its state
// (by its postal code) and the number its notes carry: the property's CNPJ,
// else its rancher's (CPF without CNPJ), else its entity's, digits only.
// Nothing when the postal code leads to no known state.
struct DocumentoPropriedade {
    int orgaoSefaz = 0;
    QString documento;
};
std::optional<DocumentoPropriedade> DocumentoPropriedadeRural(const QVariant& propriedade);

// Every rule of a row being stored, in order, by the dialog's page; fills
// SEQUENCIAL_NOTA_ENTRADA, TIPO and the related notes of the row. A load given
// without a note writes one row per free outgoing invoice of the load (and of
// the loads it is master of) in the caller's transaction. The first refusal
// stops; nothing when the row may be stored.
std::optional<RecusaDocumento> RegrasDocumentoReferenciado(db::DataSet& linha, DialogoDocumento& dialogo,
                                                           const NotaDocumentos& nota);

} // namespace zelta::detalhe_entrada
