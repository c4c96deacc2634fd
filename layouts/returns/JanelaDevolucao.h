#pragma once
// What the return-invoice layouts read of the window that runs them, the
// host's return list "Devoluções Notas Saída" (TF_Devolucao_Nota_Saida): the
// current return, the rural property chosen for the printout and the print
// dialog. That window lives outside the library, so it is reached through its
// Qt properties and invokable methods, never through a shared class.
#include <QObject>
#include <QVariant>

namespace zelta::layouts {

// The window's properties and its print dialog's name, as the window declares them.
inline constexpr char kPropriedadeDevolucaoCorrente[] = "idDevolucaoCorrente";
inline constexpr char kPropriedadeRuralDevolucao[] = "idPropriedadeRural";
inline constexpr char kPrintDialog1[] = "PrintDialog1";

// The id of the return current in the window's list; null when the list is
// empty. An owner that is no return window throws, with the text shown.
QVariant DevolucaoCorrenteJanela(const QObject* owner);
// The rural property chosen for the printout; 0 when none (or no window).
double PropriedadeRuralJanela(const QObject* owner);
// The window's PrintDialog1: true when the clerk confirms. An owner without
// one throws, with the text shown.
bool ExecutaPrintDialog1Devolucao(QObject* owner);

// The text of an owner that is no return window.
inline const QString kJanelaDevolucaoAusente = QStringLiteral(
    "A impressão de devoluções precisa da janela Devoluções Notas Saída. Imprima a devolução por ela.");

} // namespace zelta::layouts
