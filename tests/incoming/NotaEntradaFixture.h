#pragma once
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"

#include <QStringList>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }

namespace zelta::test {

// Posts the list's current row with `muda` applied, applies and commits it;
// false when a save rule refused it (the row is then cancelled).
bool grava(TF_Nota_Entrada_Novo& janela, const std::function<void(db::Query&)>& muda);

// The document with the Id of its infNFe or infCte made again from its own
// fields (state, month, issuer, model, series, number; emission kind and code
// kept), its check digit right: for a fixture changed in one of those fields.
QString comChaveDoDocumento(const QString& xml);

// entrex's frame bound to a fresh database, every dialog and modal form scripted.
// The question every import save asks of a supplier document carrying no signature.
inline const QString kPerguntaSemAssinatura =
    QStringLiteral("^O XML do documento .* não traz a assinatura digital do emitente");
// The one it asks of a document signed with a certificate no trusted authority issued.
inline const QString kPerguntaAssinaturaNaoConfirmada =
    QStringLiteral("^A assinatura digital do XML do documento .* não pôde ser confirmada");

class NotaEntradaTest : public LibraryTest {
protected:
    NotaEntradaTest() : LibraryTest(LibraryLoad{QStringLiteral("entrex")}) {}
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit NotaEntradaTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : LibraryTest(std::move(sessao), LibraryLoad{QStringLiteral("entrex")}) {}
    // The fixtures' supplier documents carry no signature: the clerk confirms
    // each save, unless a test expects the question itself.
    void SetUp() override {
        LibraryTest::SetUp();
        dialogs.answerAlways(kPerguntaSemAssinatura, ui::mrYes);
        // The demo's and the partner's documents are signed with test certificates no trusted authority issued.
        dialogs.answerAlways(kPerguntaAssinaturaNaoConfirmada, ui::mrYes);
    }
    void TearDown() override;

    // Company 10's demo notes (files 01, 04 and 11).
    void carregaNotasDemo();
    // The entry taxes the demo notes' items are posted with (CFOPs 1101 and 2102 with their
    // PIS/COFINS credit, situations that ask for no rate), and those items completed with
    // them, with their stock quantity and warehouse: rows every item check lets through.
    void completaItensDemo();
    // Opens the list as Ex_F_Nota_Entrada_Novo does without the modal flag.
    TF_Nota_Entrada_Novo& abreLista();
    // The list's XML tab of the company, the key's distribution record ticked
    // alone, then "Gerar Nota Entrada" pressed.
    TF_Nota_Entrada_Novo& geraDaListaXml(const QString& chave, int empresa = 10);
    // Document numbers of the listed notes, in list order.
    QStringList notasListadas(TF_Nota_Entrada_Novo& janela);
    // Makes the note with that key the list's current row (searching by it when needed).
    bool vaiPara(TF_Nota_Entrada_Novo& janela, int sequencial);
};

} // namespace zelta::test
