#pragma once
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QPlainTextEdit>

namespace zelta {

// "Importação de XML CTe 2.00 e NFe 3.10": the middle generation of the import
// window, for NF-e of layout 3.10 and CT-e of the layouts before 3.00. It runs
// on the NF-e 4.00 window's engine with the 3.10 choices; what is its own:
// the purchase orders are lines of a read-only memo with an add and a clear
// button; there are no advances, occurrence reports, cattle orders, expense
// contracts, remittance notes, boxes per piece, base reductions or retained
// ICMS-ST; a CT-e also lists its paper notes, and its NF-e keys are looked up
// in the NF-e records only. The loading is private: the callers show the
// window, or call FormShow themselves (a batch CT-e import), which loads it.
class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(QWidget* owner = nullptr);

    // The NF-e records of the company with a CT-e's referenced key.
    db::Query Q_BuscaNfe;
    QLabel* Label2 = nullptr;
    // Shows the chosen orders (Memo_OrdemCompra's lines); the clerk cannot type in it.
    QPlainTextEdit* Memo_OrdemCompraTela = nullptr;
    ui::SpeedButton* B_OrdemCompra = nullptr;
    ui::SpeedButton* B_LimpaOC = nullptr;

    // Base showing, the automatic entry-tax state of the entry date it finds,
    // then the document's loading; the orders memo only for an NF-e.
    void FormShow(QObject* sender) override;
    // One more order from the supplier group's open orders into the memo
    // (the same order may be added twice), then every row revalidated.
    void B_OrdemCompraClick(QObject* sender);
    // Empties the memo; the order table keeps its rows.
    void B_LimpaOCClick(QObject* sender);
    // The ICMS group of an NF-e 3.10 item: the base reductions are not read.
    static IcmsXml retornaIcmsItemNFe(const QDomElement& icms) {
        return TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaIcmsItemNFe(icms, false);
    }

protected:
    // An earlier generation's window with the memo and the paper notes of this one.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(QWidget* owner, const GeracaoImportacaoXml& geracao);
    void ordensCompraAlteradas() override;
    // The referenced documents' rows: the paper notes (infNF) first, then the
    // NF-e keys (infNFe) as the company's NF-e records know them.
    void listaDocumentosReferenciados(const QList<QDomElement>& notasPapel, const QList<QDomElement>& notasEletronicas);
    // A CT-e's paper notes, then its NF-e keys as the NF-e records know them.
    void carregaDocumentosReferenciados(const QDomElement& inf) override;

private:
    // Reached through FormShow only.
    using TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal;
    using TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico;
    void criaMemoOrdemCompra();
    void escondeRecursos400();
};

// The unit's form variable: the window the callers created last.
extern QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

// Opens the window on a document of `especie` ("NFE" or "CTE") for the
// company, as the XML-data window does: parsed, an NF-e's supplier looked up
// by the issuer's document, shown modally (the showing loads it; then
// `aposCarregar` runs, if given) and released. Raises the parser's refusal
// for a text that is no such document, and "Fornecedor não cadastrado! ..."
// for an NF-e whose issuer is no supplier.
void ImportaXmlNotaV310(double codigoEmpresa, const QString& texto, const QString& especie, QWidget* owner = nullptr,
                        const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo&)>& aposCarregar = {});

} // namespace zelta
