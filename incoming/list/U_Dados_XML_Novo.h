#pragma once
#include "incoming/xmlimport/C_DadosXml.h"
#include "incoming/xmlimport/U_FabricaDeParaXml.h"

#include <QPointer>
#include <memory>

namespace zelta {

// "Dados XML" of the current incoming family: brings one supplier document
// into the XML import. The NF-e comes by its 44-digit key from the company's
// XML manager (or, in developer mode, from a local file), the CT-e from a
// file or by its key from a pick-up folder. The layout version picks the
// mapping window of its generation (U_FabricaDeParaXml); an NF-e already
// entered, addressed to another company (in production) or from an issuer
// that is no registered supplier is refused before that window shows. The
// mapping window reads the document, company and manager client through this
// window while it is open, and calls moverXML after a save.
class TF_Dados_XML_Novo : public TF_Dados_XML_Base, public OrigemDeParaXml {
    Q_OBJECT
public:
    explicit TF_Dados_XML_Novo(QWidget* owner = nullptr);
    ~TF_Dados_XML_Novo() override;

    // Creates the mapping window of the document's generation, owned by this
    // window, and parses `sXML` (of species "NFE" or "CTE") into it. A
    // generation without a window says so and aborts; a document that
    // cannot be read raises.
    std::unique_ptr<JanelaDeParaXml> inicializaDePara(const QString& sXML, const QString& sEspecie);

    // What the mapping window reads.
    QVariant EmpresaDeParaXml() const override { return codEmpresa; }
    QString EspecieDeParaXml() const override;
    QString ChaveDeParaXml() const override { return chaveDocumento_; }
    QString TextoDeParaXml() const override { return textoDocumento_; }
    net::HttpClient& ClienteGerenciadorXml() override { return IdHTTP1; }
    QString ServidorGerenciadorXml() const override { return ServerURL; }
    void setCNPJDestinatario(const QString& cnpj) override { TF_Dados_XML_Base::setCNPJDestinatario(cnpj); }
    QString CNPJDestinatario() const override { return TF_Dados_XML_Base::CNPJDestinatario(); }
    void moverXML() override { TF_Dados_XML_Base::moverXML(); }
    void LimpaChaveDeParaXml() override;

protected:
    void importaNFe() override;
    void importaCTe(const QString& texto) override;

private:
    QString textoDocumento_, chaveDocumento_;
};

// The instance the incoming list (or the demo entry) created; the mapping
// windows of the second generation reach moverXML through it.
extern QPointer<TF_Dados_XML_Novo> F_Dados_XML_Novo;

} // namespace zelta
