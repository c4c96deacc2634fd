#pragma once
#include <QString>
#include <functional>
#include <map>

// "Documentos" of the manager window: for the NF-e of the selection the
// trade bills, bank slips, return voucher and list of missing stubs; for
// CT-e and MDF-e the trip-documents dialog.
namespace zelta {

class TF_eDoc;

// The trade-bill SQL bases the customer layouts complete and run ("AND ..."
// conditions and their order): by name, "Q_Impressao_Duplicata",
// "Q_Impressao_Duplicata_MetodoC", "Q_Duplicata_Marchant", "Q_DuplicataSemTitulo".
QString sqlBaseDuplicata(const QString& nome);

// Trade-bill layouts that print from the manager window, by the export name
// they are configured under; the manager calls the one whose name matches
// the configured one without regard to case.
using TLayoutDuplicataEdoc = std::function<void(TF_eDoc& janela)>;
std::map<QString, TLayoutDuplicataEdoc>& layoutsDuplicataEdoc();

// The button's work; see the unit head. Keys 7, 8 and 9 are cleared and the
// controls enabled again whatever happens.
void btnDocumentosClick(TF_eDoc& janela);
// The CT-e and MDF-e pages' part: the selected CT-e under key 16, the
// trip-documents dialog, then the incoming invoices of the freight letters.
void imprimirDocumentosViagem(TF_eDoc& janela);

void InstalaDocumentos(TF_eDoc& janela);

} // namespace zelta
