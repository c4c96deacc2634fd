#pragma once
// The documents an incoming invoice refers to (ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS):
// the list and its updates, the searches and lookups of the referenced-documents
// dialog, the load expansion and the checks a reference must pass before it is
// stored. Nothing here knows a window: each family's dialog and list call these
// with its own datasets and show the refusals they return.
#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace zelta::db {
class DataSet;
class Query;
class UpdateSQL;
}

namespace zelta::detalhe_entrada {

// A search for TF_PesquisaGlobal2::Open: its SQL and the values bound to it.
struct PesquisaDocumento {
    QString sql;
    QList<std::pair<QString, QVariant>> binds;
};

// ---- The list ---------------------------------------------------------------

// The invoice's references, one row each, with what every kind shows
// (parameter :SEQUENCIAL_NOTA_ENTRADA). TIPO is the text the list shows
// ("Entrada", "Saída", "Recebimento", "Nota Fiscal Produtor", "CT-e",
// "Inconsistência"); the stored code is written back by the updates.
QString SqlDocumentosRelacionados();
// The insert and modify statements of the list (relations of 0 stored as
// empty, the typed producer note's columns only for kind "P").
void PreparaAtualizacaoDocumentos(db::UpdateSQL& atualizacao);
// The stored one-letter code of a row's TIPO, whether it holds the code or the list's text.
QString CodigoTipoDocumento(const QString& tipo);
// Deletes the list's current reference through the list's updates (prepared
// above, changes cached), in its own unit of work (joining the note's open
// save, if any): the row is compared with what was read of it, so one another
// clerk changed or removed meanwhile is told and stays.
void ExcluiDocumentoRelacionado(db::Query& documentos);

// ---- Incoming-note tab --------------------------------------------------------

// What a referenced note (incoming or outgoing) puts into the row.
struct NotaReferenciada {
    QVariant chave;        // SEQUENCIAL_NOTA_ENTRADA or SEQUENCIAL_NOTA_SAIDA
    QVariant cnpj;         // the party's CNPJ (incoming notes)
    QVariant nome;         // the party's name
    QVariant numero, serie, especie, chaveAcesso, data, romaneio;
};

// Customers and suppliers that have incoming notes ("Razão Social", "CNPJ", "Código").
PesquisaDocumento PesquisaParteNotaEntrada();
// The party's name for a CNPJ (customer first, then supplier); null when none.
QVariant NomeParteCnpj(const QString& cnpj);
// Incoming notes that may be referenced by `nota` (not cancelled or denied,
// not itself, not referenced yet), of the party `cnpj` when it is not blank.
// Result column 5 is the note's key.
PesquisaDocumento PesquisaNotaEntradaRelacionavel(const QString& cnpj, const QVariant& nota);
// The key of the first such note with that party and number (null when none).
QVariant BuscaNotaEntrada(const QString& cnpj, const QString& numero, const QVariant& nota);
// The incoming note of that key, with its party and NF-e key.
std::optional<NotaReferenciada> LeNotaEntrada(const QVariant& chave);

// ---- Outgoing-note tab ---------------------------------------------------------

// The loads that belong to the supplier: it carried them, or they hold an
// outgoing note to the customer on its entity (or of its code). Newest first.
PesquisaDocumento PesquisaRomaneiosFornecedor(const QVariant& fornecedor);
bool RomaneioDoFornecedor(const QVariant& romaneio, const QVariant& fornecedor);
// Outgoing notes that may be referenced by `nota`: of the load (or of the
// loads it is master of) when one is given, else of the loads the supplier
// carried and those addressed to it. Result column 6 is the note's key.
PesquisaDocumento PesquisaNotaSaidaRelacionavel(const QVariant& romaneio, const QVariant& fornecedor, const QVariant& nota);
// The outgoing note by its key (`porChave`) or by its number, within the load
// (or its master) when one is given, else among the supplier's.
std::optional<NotaReferenciada> LeNotaSaida(bool porChave, const QVariant& valor, const QVariant& romaneio,
                                            const QVariant& fornecedor);
// One outgoing note of a load a whole-load reference takes, with the load it
// is stored under (the master load for a transhipment, else its own).
struct NotaRomaneio {
    QVariant notaSaida;
    QVariant romaneio;
};
// The load's notes (or those of the loads it is master of) that `nota` may
// still reference: not cancelled or denied, not referenced by it yet and, for a
// freight invoice (`frete`), not referenced as "S" by another freight invoice.
QList<NotaRomaneio> NotasDisponiveisRomaneio(const QVariant& romaneio, const QVariant& nota, bool frete);
// Writes one reference of kind "S" per note (keys from the sequence).
void InsereNotasRomaneio(const QVariant& nota, const QList<NotaRomaneio>& notas);
// Removes the invoice's references that name no outgoing note; the rows removed.
int ExcluiDocumentosSemNotaSaida(const QVariant& nota);

// ---- Cattle-reception tab -----------------------------------------------------------

// The suppliers, after a row 0 "<Todos>".
PesquisaDocumento PesquisaFornecedoresTodos();
// Producer notes of CIF cattle orders with a reception that `nota` does not
// reference yet; of the supplier's entity when `fornecedor` is above 0, of
// the reception when one is given. Newest first.
// Which cattle orders the searches take: the current family's, CIF orders
// only and producer notes the invoice does not reference yet; the earlier
// family's, any order with a reception.
enum class PoliticaRecebimentoGado { Cif, ComRecebimento };
PesquisaDocumento PesquisaNotasProdutorCif(const QVariant& fornecedor, const QVariant& recebimento, const QVariant& nota,
                                          PoliticaRecebimentoGado politica = PoliticaRecebimentoGado::Cif);

struct NotaProdutor {
    QVariant id, numero, serie;
    QDate emissao;
    core::Money valorTotal;
    QVariant recebimento;   // the reception of its order, null when none
    core::Money valorFrete;
};
std::optional<NotaProdutor> LeNotaProdutor(const QVariant& id);
// Receptions of CIF orders with that producer note, or with any when null.
PesquisaDocumento PesquisaRecebimentos(const QVariant& notaProdutor,
                                       PoliticaRecebimentoGado politica = PoliticaRecebimentoGado::Cif);
// The reception's freight (null when not found).
QVariant FreteRecebimento(const QVariant& recebimento);

// ---- Producer-note tab -----------------------------------------------------------------

// The fiscal models a producer's document may have.
struct ModeloDocumentoFiscal {
    int chave;
    const char* descricao;
    const char* especie;
    bool comChave;   // the access key is typed
};
const QList<ModeloDocumentoFiscal>& ModelosDocumentoFiscal();
const ModeloDocumentoFiscal* ModeloDocumento(const QVariant& chave);

// A farmer: an entity related to the entity type of code 5.
struct Pecuarista {
    QVariant nome, idEntidade;
};
std::optional<Pecuarista> LePecuarista(const QVariant& codigoEntidade);
struct PropriedadeRural {
    QVariant id, descricao;
};
// The entity's first rural property.
std::optional<PropriedadeRural> PrimeiraPropriedade(const QVariant& idEntidade);
// The property's description when it belongs to the entity (null otherwise).
QVariant DescricaoPropriedade(const QVariant& propriedade, const QVariant& idEntidade);
PesquisaDocumento PesquisaPecuaristas();
PesquisaDocumento PesquisaPropriedades(const QVariant& idEntidade);

// ---- CT-e tab ---------------------------------------------------------------------------

// The invoice party's entity: its supplier's, else its customer's, else 0.
QVariant EntidadeParteNota(const QVariant& fornecedor, const QVariant& cliente);
// Authorised CT-e in which the entity takes part, that no other invoice refers to.
PesquisaDocumento PesquisaCte(const QVariant& entidade, const QVariant& nota);
struct CteReferenciado {
    QVariant nome, numero, serie, especie, chaveAcesso, emissao;
};
std::optional<CteReferenciado> LeCte(const QVariant& idCte, const QVariant& entidade, const QVariant& nota);

// ---- Before a reference is stored ------------------------------------------------

// A refusal: its text (empty when the reference passes) and whether it is an error
// rather than an information.
struct RecusaDocumento {
    QString texto;
    bool erro = false;
    explicit operator bool() const { return !texto.isEmpty(); }
};

// The kind of note typed on the dialog's note tabs.
enum class TipoNota { Entrada, Saida };

// The note a row typed by hand names: its number, series and kind, and the
// party's CNPJ (incoming) or the load (outgoing). The key, or a refusal
// (none, several, the invoice itself, cancelled or denied).
struct LocalizacaoNota {
    QVariant chave;
    RecusaDocumento recusa;
};
LocalizacaoNota LocalizaNotaDigitada(TipoNota tipo, const db::DataSet& linha, const QVariant& nota);
// The invoice already references that note (incoming or outgoing).
bool DocumentoJaRelacionado(const QVariant& nota, TipoNota tipo, const QVariant& relacionada);
// A freight invoice may not reference an outgoing note another freight invoice
// references as "S"; the refusal names that invoice.
RecusaDocumento RecusaNotaSaidaFrete(const QVariant& notaSaida, const QVariant& nota);
// The part of the invoice's total not yet apportioned to its stored references (never below 0).
core::Money ValorPendenteRateio(const QVariant& nota);
// The references' apportionment, with this row's value in place of its stored
// one, may reach the invoice's total but not pass it.
RecusaDocumento RecusaRateio(const QVariant& nota, const QVariant& documento, core::Money valor, core::Money total);
// The checks of a producer note typed by hand, in order: the property is the
// farmer's (else it is cleared), the required fields, and for an NF-e its key
// (the registered CPF/CNPJ in it, then ValidaChaveAcesso). Fills NP_ID_ENTIDADE
// with the farmer's entity.
RecusaDocumento VerificaNotaProdutorDigitada(db::DataSet& linha, const QDate& emissao);

} // namespace zelta::detalhe_entrada
