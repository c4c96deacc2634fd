#pragma once
// What both incoming-invoice families do alike with a note's payable titles
// through the payables windows: the list opened on one title for one
// operation, the title the clerk completes, its change and its removal, and
// the check that the items' cost apportionment agrees before titles are added.
#include "payables/titles/U_Titulo_Pagar_TitulosNota.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace zelta {
class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;
namespace db {
class DataSet;
class Query;
} // namespace db
} // namespace zelta

namespace zelta::detalhe_entrada {

// The payables list as an incoming note uses it: created hidden for one
// operation, opened on one title (key 1 opens none, ready for a new one) with
// the user's rights filter, held in the list's form variable, and freed at the end.
class ListaTitulos {
public:
    explicit ListaTitulos(const QVariant& chave);
    ListaTitulos(const ListaTitulos&) = delete;
    ListaTitulos& operator=(const ListaTitulos&) = delete;
    ~ListaTitulos();
    TF_Titulo_Pagar& operator*() const { return *lista_; }
    TF_Titulo_Pagar* operator->() const { return lista_; }
    // The detail window as the incoming note prepares it: editable, no "new" of its own, its origin fixed.
    TF_Titulo_Pagar_Detalhe& detalhe() const;

private:
    TF_Titulo_Pagar* lista_;
};

// The one title of a note the clerk completes in the payables detail window.
struct TTituloPelaJanela {
    QVariant nota, empresa, empresaLocal, fornecedor, empenho;
    QVariant codigoIndice, descricaoIndice, numeroComplemento;
    QDate entrada;
    QVariant dataEntrada; // the header's DATA_ENTRADA as stored
    // What is owed: the rest less the withheld taxes, not rounded.
    core::Decimal valor;
    // The note's total, which the cost row of a title stored at once is shared by.
    core::Decimal totalNota;
    // The due date the payment terms suggest ("dd/MM/yyyy"), empty for none.
    QString sugestao;
    // The contractual discount rate and what it comes to on the note.
    core::Decimal taxaDesconto, valorDesconto;
};
// Inserts the title in the list, pre-filled: due on the suggestion when it is
// later than the entry date plus the company's minimum days, the discount
// when there is one; with "insere_titulo_automatico_nf" it is stored at once
// (nothing when nothing is owed), with its cost row. Then the clerk completes
// and saves it, or leaves. `insereData` is "S" when the due date came from
// the terms. The stored title's key, 0 when none was stored.
double GeraTituloPelaJanela(const TTituloPelaJanela& titulo, QString& insereData);

// Inside the transaction that writes a title of the note (the payables' own rule).
using titulos_pagar::RecusaTitulosAcimaDaNota;

// Modifica: the title opened in the payables windows when the user may see
// it (else the clerk is told); `fechada` says whether it is changed as of a
// closed note, asked only when the window opens.
void ModificaTituloNota(const QVariant& titulo, const std::function<bool()>& fechada);

// Exclui of one of the note's own titles: through the payables windows'
// delete (which asks the clerk) when the user may see it, else the clerk is
// told; whatever the answer, the withheld-tax titles then follow the
// payment dates of what is left.
void ExcluiTituloNota(const QVariant& titulo, const QVariant& tributacao, const QVariant& nota,
                      const QVariant& empresa);

// The first due date the payment terms suggest ("dd/MM/yyyy", empty for
// none), counted from the issue date: with `ordemCompra` the delivered
// purchase orders' schedule (else the company's minimum days), otherwise the
// payment condition of the sales orders under key 70 of the IN clause.
QString DataPrimeiroVencimento(bool ordemCompra, const QVariant& nota, const QDate& emissao, const QVariant& empresa);

// Refuses new titles (tells the clerk and aborts) while an item whose cost is
// apportioned (the category's per-item cost, or a direct application) has
// cost lines that do not add up to its value, as shown in cents. The items
// return to their first row.
void VerificaDivergenciaRateioItens(db::Query& itens, const db::DataSet& nota, const QString& banco);

// The titles' add, change and delete buttons by the note's category: titles
// not wanted (`obrigatorio` 2) disable all three; an expense contract's titles
// come from the contract and are only changed, while there are titles and no
// permanent-asset ICMS credit; any other note leaves the buttons as they are.
void ControlaBotoesTitulos(QWidget* incluir, QWidget* modificar, QWidget* excluir, int obrigatorio, int contratoDespesa,
                           bool temTitulos, int creditoAtivoPermanente);

} // namespace zelta::detalhe_entrada
