#pragma once
#include "incoming/xmlimport/C_DadosXml.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zelta {

class TF_Nota_Entrada_DE_PARA_Base;

// "Dados XML" of the earlier incoming-invoice family: the shared dialog,
// whose NF-e 3.10 or 4.00 (and CT-e of the later layouts) goes to the
// family's mapping form of its layout, and whose NF-e 2.00 or CT-e 1.04 goes
// to the registry's import window of that generation, which books the
// invoice and hands it to the family's list. A CT-e must name the company as
// its taker. The list form owns one instance; the mapping forms read its
// choices, company, key and HTTP client while they are open.
class TF_Dados_XML : public TF_Dados_XML_Base {
    Q_OBJECT
public:
    explicit TF_Dados_XML(QWidget* owner = nullptr);

    // Creates the family's mapping form of a CT-e text of layout 2.00 or
    // later and parses it into the form.
    TF_Nota_Entrada_DE_PARA_Base* inicializaDePara(const QString& texto);

    // Test and demo seam: runs on the mapping form once it is parsed and
    // checked, before it is shown.
    std::function<void(TF_Nota_Entrada_DE_PARA_Base&)> antesDeMostrar;

protected:
    void importaNFe() override;
    void importaCTe(const QString& texto) override;
    void aoPreparar() override;

private:
    // The CT-e's taker, then the hint on what the clerk fills first, then the
    // form modally; the family's form is released after it.
    void mostraDePara(TF_Nota_Entrada_DE_PARA_Base* form);
    void mostraDeParaXml(JanelaDeParaXml& janela);
};

extern QPointer<TF_Dados_XML> F_Dados_XML;
// The import dialog is on screen (the item checks stay quiet meanwhile).
bool DadosXmlVisivel();

} // namespace zelta
