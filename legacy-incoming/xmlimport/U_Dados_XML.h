#pragma once
#include "incoming/xmlimport/C_DadosXml.h"

#include <QPointer>
#include <functional>

namespace zelta {

class TF_Nota_Entrada_DE_PARA_Base;

// "Dados XML" of the earlier incoming-invoice family: the shared dialog,
// whose NF-e goes to the family's mapping form of its layout (1st, 2nd or 3rd
// generation) and whose CT-e must name the company as its taker. The list
// form owns one instance; the mapping forms read its choices, company, key
// and HTTP client while they are open.
class TF_Dados_XML : public TF_Dados_XML_Base {
    Q_OBJECT
public:
    explicit TF_Dados_XML(QWidget* owner = nullptr);

    // Creates the mapping form of a CT-e text and parses it into the form.
    TF_Nota_Entrada_DE_PARA_Base* inicializaDePara(const QString& texto);

    // Test and demo seam: runs on the mapping form once it is parsed and
    // checked, before it is shown.
    std::function<void(TF_Nota_Entrada_DE_PARA_Base&)> antesDeMostrar;

protected:
    void importaNFe() override;
    void importaCTe(const QString& texto) override;
    void aoPreparar() override;

private:
    // Shows the form (checked already) and releases it.
    void mostraDePara(TF_Nota_Entrada_DE_PARA_Base* form);
};

extern QPointer<TF_Dados_XML> F_Dados_XML;
// The import dialog is on screen (the item checks stay quiet meanwhile).
bool DadosXmlVisivel();

} // namespace zelta
