#pragma once
#include <QString>

class QWidget;

namespace zelta {

// The import by access key of the incoming-invoice list: reads the stored
// XML of the key (ZELTA_FIS.MDE_XMLNFE), refuses an NF-e of any layout but
// 4.00 and a key the company already has an incoming invoice for, finds the
// NF-e's supplier by the issuer's document, and shows the NF-e 4.00 / CT-e 3.00
// import window modally, releasing it afterwards. Refusals are told to the
// clerk and end with the silent abort; database and parsing errors propagate.
void ImportaXmlPorChaveAcesso(double codigoEmpresa, const QString& chave, QWidget* owner = nullptr);

} // namespace zelta
