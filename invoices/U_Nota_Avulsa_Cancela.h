#pragma once
// "Cancelamento de Nota Fiscal de Saída Avulsa": cancels the browser's current
// stand-alone note with the reason typed, refused while the company that
// received the goods of its transfer already entered them. The server's
// cancellation, the reason, the assets put back and the titles written off
// are one transaction: a failure on the way leaves the note as it was.
#include "frame/C_Filter.h"

#include <QString>

class QLineEdit;

namespace zelta {

class TF_Nota_Avulsa;

// A database link name as an identifier: letters, digits, "_", "$" and "#",
// starting with a letter, parts joined by "."; at most 128 characters.
bool NomeLinkValido(const QString& link);
// The database a link names: the one registered as "DBLINK_" + the link in
// upper case; null when there is none.
QString BaseDoLink(const QString& link);

class TF_Nota_Avulsa_Cancela : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Cancela(TF_Nota_Avulsa* browser);

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;

    QLineEdit* Edit1 = nullptr;
    // The remote entry query as designed, the link placeholder in it.
    QString sql_Destino;

private:
    void cancela();
    void verificaTransferencia(const QVariant& nota);
    TF_Nota_Avulsa& browser_;
};

} // namespace zelta
