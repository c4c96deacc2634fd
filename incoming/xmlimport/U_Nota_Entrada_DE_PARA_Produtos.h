#pragma once
#include "incoming/xmlimport/U_FabricaDeParaXml.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

#include <QTabWidget>

namespace zelta {

// The window lives in the import's namespace, apart from the earlier
// family's mapping forms.
namespace importacaoxml {

// "Importação de XML": the first generation of the import window, for NF-e of
// layout 2.00 and CT-e of layout 1.04. It runs on the shared engine with the
// 3.10 window's memo of orders, and differs by these: the company, the
// document kind and the key come from the XML-data window that chose the
// document (its OrigemDeParaXml), and the recipient's CNPJ goes back there;
// there are no automatic entry taxes; a CT-e names its service taker; the
// items of the chosen orders are listed on a second page ("Itens Compra").
// Its save is the engine's with this generation's choices: every refusal
// before the transaction, the document's tax values kept, each
// direct-application item's cost split from the orders, the taxation by the
// database package, and the average costs through the earlier family's
// incoming-invoice windows once the invoice is committed.
class TF_Nota_Entrada_DE_PARA_Produtos : public TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos(OrigemDeParaXml& origem, QWidget* owner = nullptr);
    ~TF_Nota_Entrada_DE_PARA_Produtos() override;

    // A CT-e's service taker (the party that pays the freight): its CNPJ and
    // its role ("Remetente", "Expedidor", "Recebedor", "Destinatario", "Tomador").
    QString CNPJEmitenteCTe, CNPJTipoCTe;

    QTabWidget* pgcItens = nullptr;
    QWidget* tabItensNota = nullptr;
    QWidget* tabItensCompra = nullptr;
    ui::DataGrid* grdItensCompra = nullptr;
    // The items of the orders in the memo (ZELTA.CLAUSULA_IN key 0).
    db::Query qryItensCompra;
    db::DataSource dsItensCompra;

    // Parses XMLDocument1 as the origin's document kind, writes the recipient
    // back into the origin, and finds the issuer (an NF-e's by its CNPJ only)
    // and a CT-e's service taker. The key of the DANFE is the document's own.
    void ExecutaWS();
    // The company and kind of the origin, then the loading; also run unshown.
    void FormShow(QObject* sender) override;
    // The memo's lines into ZELTA.CLAUSULA_IN key 0, then the order items again.
    void atualizaItensCompra();

    OrigemDeParaXml& origem() const { return origem_; }

protected:
    void ordensCompraAlteradas() override;
    // The save's ending clears the key the clerk typed in the XML-data window.
    void importacaoConcluida() override { origem_.LimpaChaveDeParaXml(); }
    // A CT-e 1.04's paper notes (infNF of the sender, else of the normal
    // CT-e) and its NF-e keys (infNFe of the sender).
    void carregaDocumentosReferenciados(const QDomElement& inf) override;

private:
    // The taker of the CT-e whose ide is given; fills CNPJTipoCTe.
    QString buscaCNPJTomadorCTe(const QDomElement& ide);
    void criaPaginasItens();
    void ajustaGradeItens();
    void leOrigem();

    OrigemDeParaXml& origem_;
};

// The unit's form variable: the window created last, cleared when it goes.
extern QPointer<TF_Nota_Entrada_DE_PARA_Produtos> F_Nota_Entrada_DE_PARA_Produtos;

} // namespace importacaoxml

// The XML-data window's factory entry of this generation.
std::unique_ptr<JanelaDeParaXml> CriaNotaEntradaDeParaProdutos(OrigemDeParaXml& origem, QWidget* dono);

} // namespace zelta
