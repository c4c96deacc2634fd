#pragma once
// Supplier documents whole as the authority's published schema requires
// (NF-e 3.10/4.00, CT-e 3.00), unsigned, for the import tests: each test sets
// only what it is about; the rest is what an authorised document carries.
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>

namespace zelta::test {

// Every value of the NF-e's total/ICMSTot in the layout's order; those not
// given read 0.00.
QString totaisNFe(const QString& versao, const QList<QPair<QString, QString>>& valores);

// One det of an NF-e: the code, description, CFOP, unit, quantity, unit value
// and value, `extras` after vUnTrib (vFrete, vDesc... in the layout's order)
// and the imposto content.
struct ItemNFeTeste {
    QString codigo, descricao, cfop = QStringLiteral("5102"), unidade = QStringLiteral("UN"),
                               quantidade = QStringLiteral("1.0000"), valorUnitario, valor, extras, imposto;
    QString ncm = QStringLiteral("25010020");
    QString depoisIndTot; // xPed, nItemPed... in the layout's order
    QString det(const QString& versao, int numero) const;
    // Of CFOP 5102 with the ICMS00 of no value.
    static ItemNFeTeste de(const QString& codigo, const QString& descricao, const QString& unidade,
                           const QString& quantidade, const QString& unitario, const QString& valor);
};

// An ICMS00 of 12% on that base, with its origin and modality.
QString icms00(const QString& base, const QString& valor, const QString& aliquota = QStringLiteral("12.00"));

struct NFeTeste {
    QString versao = QStringLiteral("4.00");
    QString chave; // 44 digits: cNF and cDV are taken from it
    QString numero, serie = QStringLiteral("1"), dhEmi = QStringLiteral("2026-03-05T10:15:00-04:00");
    QString emitente = QStringLiteral("<CNPJ>03154872000100</CNPJ>"),
            nomeEmitente = QStringLiteral("Salinas Pantanal Sal Grosso Ltda");
    QString destinatario = QStringLiteral("<CNPJ>27415863000186</CNPJ>"),
            nomeDestinatario = QStringLiteral("Frigorifico Pantanal Ltda");
    QString dets;  // whole det elements
    QString total; // the content of total (ICMSTot...)
    QString transp = QStringLiteral("<modFrete>9</modFrete>");
    QString cobr;    // the content of cobr; none when empty
    QString infAdic; // the content of infAdic; none when empty
    bool protocolo = true;
    QString texto() const;
};

struct CTeTeste {
    QString versao = QStringLiteral("3.00");
    QString id; // the Id attribute; cCT and cDV are taken from its key when it is one
    QString cfop = QStringLiteral("5353"), numero, serie = QStringLiteral("1"),
            dhEmi = QStringLiteral("2026-03-06T08:00:00-04:00");
    QString cMunIni = QStringLiteral("5002704"), xMunIni = QStringLiteral("CAMPO GRANDE"), ufIni = QStringLiteral("MS"),
            cMunFim = QStringLiteral("5003702"), xMunFim = QStringLiteral("DOURADOS"), ufFim = QStringLiteral("MS");
    QString emitente = QStringLiteral("02467183000185"), nomeEmitente = QStringLiteral("Transportes Rota do Pantanal Ltda");
    QString destinatario = QStringLiteral("<CNPJ>27415863000186</CNPJ>");
    QString vPrest = QStringLiteral("<vTPrest>1000.00</vTPrest><vRec>1000.00</vRec>"); // its content
    QString imp = QStringLiteral(
        "<ICMS><ICMS00><CST>00</CST><vBC>1000.00</vBC><pICMS>12.00</pICMS><vICMS>120.00</vICMS></ICMS00></ICMS>");
    QString infCarga = QStringLiteral("<vCarga>21487.36</vCarga><proPred>SAL GROSSO</proPred><infQ><cUnid>01</cUnid>"
                                      "<tpMed>PESO BRUTO</tpMed><qCarga>1619.4920</qCarga></infQ>");
    QString infDoc; // its content; none when empty
    QString modal = QStringLiteral("<rodo><RNTRC>04518732</RNTRC></rodo>");
    QString cobr; // its content; none when empty
    bool protocolo = true;
    QString texto() const;
};

// A copy of a whole NF-e 4.00 (or CT-e 3.00) that its published schema refuses: `de`
// replaced by `para` in the document. `elemento` is what the refusal names.
struct CopiaForaDoEsquema {
    const char* nome;
    QRegularExpression de;
    QString para, elemento;
    // The words (a pattern) of the windows that route a document by its
    // version, which refuse it before the reader does; empty for the others.
    QString roteador;
    // The copy of `xml`; empty when `de` is not in it.
    QString copia(const QString& xml) const;
};
// A required element missing, a value out of its pattern, an element out of
// order, a version that is none, a negative and an exponent decimal: every
// import road refuses each of them, naming the element, and stores nothing.
const QList<CopiaForaDoEsquema>& copiasForaDoEsquema();
// The same cases in a whole CT-e 3.00 (CTeTeste).
const QList<CopiaForaDoEsquema>& copiasCTeForaDoEsquema();
// What the refusal of `c` reads, one line: the reader's words and the
// element, or the router's words.
QRegularExpression recusaForaDoEsquema(const CopiaForaDoEsquema& c);

// The click of a road in that refuses `c`, run as the host runs an event
// handler (what escapes it the host shows again, in its error window, which
// the modal runner refuses as unexpected): the clerk sees the refusal in
// exactly one box, then the click ends in the silent abort; fails the test if
// the copy goes through or the clerk is told twice.
template <class Dialogos, class Clique>
void recusaCopiaForaDoEsquema(Dialogos& dialogs, const CopiaForaDoEsquema& c, Clique clique) {
    const QRegularExpression recusa = recusaForaDoEsquema(c);
    const qsizetype antes = dialogs.shown().size();
    dialogs.expectMatch(recusa.pattern());
    bool terminou = false;
    ui::runGuarded(nullptr, [&] {
        clique();
        terminou = true;
    });
    EXPECT_FALSE(terminou) << "the copy was imported";
    dialogs.verify();
    const auto vistas = dialogs.shown().mid(antes);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(recusa.match(vistas.first().text).hasMatch()) << vistas.first().text.toStdString();
}

} // namespace zelta::test
