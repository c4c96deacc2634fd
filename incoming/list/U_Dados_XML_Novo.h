#pragma once
#include "incoming/xmlimport/C_DadosXml.h"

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
class TF_Dados_XML_Novo : public TF_Dados_XML_Base {
    Q_OBJECT
public:
    explicit TF_Dados_XML_Novo(QWidget* owner = nullptr);
    ~TF_Dados_XML_Novo() override;

protected:
    void importaNFe() override;
    void importaCTe(const QString& texto) override;
};

// The instance the incoming list (or the demo entry) created; the mapping
// windows of the second generation reach moverXML through it.
extern QPointer<TF_Dados_XML_Novo> F_Dados_XML_Novo;

} // namespace zelta
