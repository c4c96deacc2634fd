#pragma once
// What the stand-alone invoice layouts use of the stand-alone invoice window
// ("Nota Fiscal de Saída Manual"): its print dialog and the rural property it
// holds. The window registers itself while it exists, so that the layouts
// reach it without naming the invoices' folder.
#include <QString>

namespace zelta::layouts {

class JanelaNotaAvulsa {
public:
    virtual ~JanelaNotaAvulsa() = default;
    // The window's print dialog (PrintDialog1): true when the clerk confirms.
    virtual bool ExecutaPrintDialog1() = 0;
    // The rural property the window holds (id_propriedade); 0 when none.
    virtual double IdPropriedade() const = 0;
};

// The window registers itself on creation and passes nullptr when it goes.
void RegistraJanelaNotaAvulsa(JanelaNotaAvulsa* janela);
// The open window, or nullptr.
JanelaNotaAvulsa* JanelaNotaAvulsaAberta();
// The text shown when a layout that needs the window runs without it.
inline const QString kJanelaNotaAvulsaFechada = QStringLiteral(
    "A impressão precisa da janela Nota Fiscal de Saída Manual aberta. Abra a janela e imprima a nota por ela.");
// The open window; without one, the message above and the silent abort, with
// nothing printed or written.
JanelaNotaAvulsa& ExigeJanelaNotaAvulsa();

} // namespace zelta::layouts
