#pragma once
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "tests/support/LibraryTest.h"

#include <QStringList>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace zelta::test {

// Posts the list's current row with `muda` applied, applies and commits it;
// false when a save rule refused it (the row is then left as the rule left it).
bool grava(TF_Nota_Entrada& janela, const std::function<void(db::Query&)>& muda);

// entrex's frame bound to a fresh database holding the demo notes (files 01,
// 04, 11 and 30) with the unified incoming invoice switched off; every dialog
// and modal form scripted.
class NotaEntradaAntigaTest : public LibraryTest {
protected:
    NotaEntradaAntigaTest() : LibraryTest(LibraryLoad{QStringLiteral("entrex")}) {}
    // On the first clerk's session of a shared database file.
    explicit NotaEntradaAntigaTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : LibraryTest(std::move(sessao), LibraryLoad{QStringLiteral("entrex")}) {}
    void SetUp() override;
    void TearDown() override;

    // Opens the list as executa_nota_entrada does without the modal flag.
    TF_Nota_Entrada& abreLista();
    // Document numbers of the listed notes, in list order.
    QStringList notasListadas(TF_Nota_Entrada& janela);
    // The list showing every situation of every date, on the note with that key.
    TF_Nota_Entrada& abreNa(int sequencial);
    // Opens the detail window on a stored note as the list's change button
    // does, runs `acao` on it and closes it when still open.
    void altera(int sequencial, const std::function<void(TF_Nota_Entrada_Detalhe&)>& acao);
    // Opens the note's detail from the list, then its first item as the
    // items tab's change button does; `cabecalho` may change the header in
    // memory first (undone afterwards).
    void noPrimeiroItem(int nota, const std::function<void(db::Query&)>& cabecalho,
                        const std::function<void(TF_Nota_Entrada_Detalhe&, TF_Nota_Entrada_Detalhe_Item&)>& acao);
    // Chooses a tab of the detail window as a clerk's click does (the tab-change handler runs).
    static void escolhe(TF_Nota_Entrada_Detalhe& d, ui::TabSheet* aba) { d.PageControl1->setCurrentWidget(aba); }
    QVariant valor(const QString& sql) { return db.value(sql); }
    // Keeps the window's picture beside the test program, as a test artifact.
    static void salvaImagem(QWidget& w, const QString& nome);
};

} // namespace zelta::test
