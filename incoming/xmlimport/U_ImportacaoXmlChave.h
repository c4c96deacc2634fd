#pragma once
#include <QString>

#include <functional>

class QWidget;

namespace zelta {

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// The import by access key of the incoming-invoice list: reads the stored
// XML of the key (ZELTA_FIS.MDE_XMLNFE), refuses an NF-e of any layout but
// 4.00 and a key the company already has an incoming invoice for, finds the
// NF-e's supplier by the issuer's document, and shows the NF-e 4.00 / CT-e 3.00
// import window modally, releasing it afterwards. Refusals are told to the
// clerk and end with the silent abort; database and parsing errors propagate.
// `aposCarregar`, when given, runs in the window once its showing has loaded
// the document, as a clerk's first steps would.
void ImportaXmlPorChaveAcesso(double codigoEmpresa, const QString& chave, QWidget* owner = nullptr,
                              const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& aposCarregar = {});

} // namespace zelta
