#pragma once
// What every sanitary-certificate and transit-guide layout shares: the
// edible-products test, the marking of the printed
// orders' incoming lots with the document's number, and the "DIVERSOS" rule
// for consignee and destination.

#include <QString>
#include <QVariant>

#include <memory>

namespace zelta::db {
class Transaction;
}

namespace zelta::layouts {

// Scope of the edible-products test: every order of the selection (key 0 of
// ZELTA.CLAUSULA_IN) or the one order given.
enum class EscopoComestivel { Selecao, Pedido };
// True when the first product of the scope is edible (COMESTIVEL 1). With no
// product at all: "Não há produtos para imprimir!" and the silent abort.
bool TesteComestivel(EscopoComestivel escopo, const QVariant& pedido = {},
                     const QString& tag = QStringLiteral("/*PRG#8641*/"));

// "G" for a transit guide (item 0 of the document-kind choice), "C" for any other kind.
QString TipoDocumentoCertificado(int itemTipoDocumento);

// The marks of one print on the incoming lots of its orders: only lots
// produced by the plant of the order's company (the lot's SIF is the
// company's). The marks of a print are one unit of work: conclui() commits
// them; a print that fails before it leaves no lot marked.
class MarcacaoLotes {
public:
    // The markers are change comments some members put inside the block.
    MarcacaoLotes(const QString& tipoDocumento, int numeroDocumento, const QString& tagSelect = {},
                  const QString& tagUpdate = {});
    ~MarcacaoLotes();
    MarcacaoLotes(const MarcacaoLotes&) = delete;
    MarcacaoLotes& operator=(const MarcacaoLotes&) = delete;

    // The lots of one item row (its order and product).
    void marcaItem(const QVariant& pedido, const QVariant& produto);
    // The lots of every order of the selection.
    void marcaSelecao();
    void conclui();

private:
    void executa(const QString& escopo, const QList<std::pair<QString, QVariant>>& binds);
    QString tipo_;
    int numero_;
    QString tagSelect_, tagUpdate_;
    std::unique_ptr<db::Transaction> transacao_;
};

// The "DIVERSOS" rule as the certificate window keeps it for a print.
struct DiversosCertificado {
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    QString Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    QString Consignatario_Formulario, Destino_Formulario;
    int QuantidadeDiversos = 0;

    // Starts a print: the first consignee and destination, and a decision still
    // to take (each print decides for itself, whatever the one before decided).
    void iniciaImpressao(const QString& consignatario, const QString& destino);
    // After each item row, with the row the report now stands on. Under billing
    // method "METODO_C" the first values follow the page's. The decision is
    // taken at the first call of the print: "DIVERSOS" when consignee and
    // destination both changed and the host counted two or more.
    void VerificaDiversosCertificado(const QString& consignatarioLinha, const QString& destinoLinha, bool metodoC);
    // What the header cells print: the typed text, else "DIVERSOS", else the rule's value.
    QString consignatario(const QString& digitado) const;
    QString destino(const QString& digitado, const QString& destinoLinha) const;
};

} // namespace zelta::layouts
