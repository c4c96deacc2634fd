#pragma once
// The partner window's unattended import of a partner's CT-e as an incoming
// invoice, through the CT-e import window run without being shown.

#include <QString>

class QWidget;

namespace zelta {

struct CTeParaImportar;
class TF_Nota_Entrada_Novo;

// A partner's CT-e (cteProc) as the authority would take it: whole against
// the published schema of its layout and signed by its issuer, the signature
// matching what it signs. Raises with the reason otherwise.
void ConfereCTeParceiro(const QString& xml);

// Reads, checks and saves a partner's CT-e (layout 2.00, 3.00 or 4.00) as an
// incoming invoice, unattended: every refusal raises with its text. The list
// window the save needs is `lista` when one is open, else one made for it.
void ImportaCTeParceiro(QWidget* dono, const CTeParaImportar& cte, TF_Nota_Entrada_Novo* lista = nullptr);

// The incoming list's Multi CTe import of a layout 4.00 CT-e, through the CT-e
// 2.00 / NF-e 3.10 import window run without being shown, its list being
// `lista`. Every refusal raises with its text.
void ImportaCTeMultiCTeV2(TF_Nota_Entrada_Novo* lista, const CTeParaImportar& cte);

// Installs the import for the partner window (the library's start-up).
void RegistraImportacaoCTeParceiro();

} // namespace zelta
