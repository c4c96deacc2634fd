// Every certificate and transit guide of the stand-alone note's dialog,
// printed as the clerk prints it (the dialog's print command, the export
// named in the company's configuration) on demo note 4404 with a memo of
// 300 characters and a company name of 50: each prints the note's pages,
// and nothing it places falls outside them (the layout tests fail on that).
#include "tests/layouts/certframe/DialogoCertificadoTeste.h"

namespace zelta::test {
namespace {

class VarreduraCertificados : public DialogoCertificadoTeste {};

TEST_F(VarreduraCertificados, EveryCertificateAndGuidePrintsTheNoteWithinItsPage) {
    itens(14);
    for (const ExportacaoBiblioteca& e : ExportacoesCertificados()) {
        const QString nome = QString::fromLatin1(e.nome);
        SCOPED_TRACE(e.nome);
        const bool guia = nome.contains(QLatin1String("guia"), Qt::CaseInsensitive);
        if (guia)
            configuraGuia(e.nome);
        else
            configura(e.nome);
        int paginas = 0;
        QString texto;
        imprime([](Dialogo& d) { d.Memo1->setPlainText(memo(300)); },
                [&](const print::Document& doc) {
                    paginas = doc.pageCount();
                    for (int p = 0; p < doc.pageCount(); ++p) texto += doc.page(p).grid().text().join(u'\n');
                },
                guia ? 0 : 1);
        EXPECT_GE(paginas, 1);
        EXPECT_TRUE(texto.contains(QStringLiteral("4404"))) << "the note's number is on its pages";
        EXPECT_TRUE(texto.contains(QStringLiteral("1234567890"))) << "the memo is on its pages";
    }
}

} // namespace
} // namespace zelta::test
