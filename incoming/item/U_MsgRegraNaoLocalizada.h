#pragma once
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelta {

// "ATENÇÃO": the warning shown when, in automatic entry-tax mode, not every
// entry-tax rule of an item was found. It names the missing kinds and shows
// the keys each rule is searched by (states, nature, enquadramento, NCM,
// supplier), read from the item row and the note row, so that the clerk can
// register the missing rule. Display only; fixed size.
class TF_MsgRegraNaoLocalizada : public ui::Form {
public:
    // `item` is the item row (CODIGO_MATERIAL, NOME_MATERIAL, CODIGO_NCM),
    // `nota` the note row (category, entry date, states, nature,
    // enquadramento, supplier). Either may lack a column: it shows empty.
    TF_MsgRegraNaoLocalizada(db::DataSet* item, db::DataSet* nota, QWidget* owner = nullptr);

    QGroupBox* gbItem = nullptr;
    QGroupBox* gbICMS = nullptr;
    QGroupBox* gbIPI = nullptr;
    QGroupBox* gbPISCOFINS = nullptr;
    QLineEdit* edtProduto = nullptr;
    QLineEdit* edtNomeProduto = nullptr;
    QLineEdit* edtCategoria = nullptr;
    QLineEdit* edtNomeCategoria = nullptr;
    QLineEdit* edtDataEntrada = nullptr;
    QLineEdit* edtUfOrigem = nullptr;
    QLineEdit* edtUfDestino = nullptr;
    QLineEdit* DBEdit6 = nullptr;    // nature
    QLineEdit* DBEdit7 = nullptr;    // enquadramento (ICMS)
    QLineEdit* edtNcmICMS = nullptr;
    QLineEdit* edtFornecedorIPI = nullptr;
    QLineEdit* edtRazaoIPI = nullptr;
    QLineEdit* edtNcmIPI = nullptr;
    QLineEdit* edtFornecedorPIS = nullptr;
    QLineEdit* edtRazaoPIS = nullptr;
    QLineEdit* edtNcmPIS = nullptr;
    QLineEdit* DBEdit15 = nullptr;   // enquadramento (PIS/COFINS)
    QPushButton* cxButton1 = nullptr;

    // Shows the groups of the missing rules, fills the keys and shows the
    // window modally; returns when it is closed.
    void ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS);
    void cxButton1Click();

    static QString TextoNatureza(const QVariant& natureza);
    static QString TextoEnquadramento(const QVariant& enquadramento);

private:
    QString texto(db::DataSet* origem, const char* campo) const;
    void preenche();
    db::DataSet* item_;
    db::DataSet* nota_;
};

} // namespace zelta
