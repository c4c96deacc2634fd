// The CT-e documents the partner double hands over as the partner's fetched
// XML are ones the tax authority accepts for their form: each layout checked
// against its published schema, the road modal against its own.
#include "tests/netdoubles/FakeMultiCTe.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using zelta::netdoubles::errosEsquema;
using zelta::netdoubles::FakeMultiCTe;

namespace {

struct Caso {
    const char* versao;
    int numero;
    QDate emissao;
    const char *valor, *icms;
};

const Caso kCasos[] = {
    {"3.00", 4712, QDate(2026, 12, 14), "1387.45", "166.49"},
    {"3.00", 31877, QDate(2026, 3, 2), "2743.18", "329.18"},
    {"4.00", 4713, QDate(2026, 12, 15), "1387.45", "166.49"},
    {"4.00", 918204, QDate(2026, 7, 31), "6219.07", "746.29"},
};

FakeMultiCTe::DocumentoCTe documento(const Caso& c) {
    FakeMultiCTe::DocumentoCTe d;
    d.versao = QString::fromLatin1(c.versao);
    d.numero = c.numero;
    d.emissao = c.emissao;
    d.valor = QString::fromLatin1(c.valor);
    d.icms = QString::fromLatin1(c.icms);
    return d;
}

QString esquema(const QString& versao, const char* raiz) {
    return QStringLiteral("cte-%1/%2_v%1.xsd").arg(versao, QString::fromLatin1(raiz));
}

// The modal's content, as the document of its own schema.
QString modal(const QString& xml) {
    static const QRegularExpression rodo(QStringLiteral("<rodo>.*</rodo>"));
    QString m = rodo.match(xml).captured(0);
    return m.replace(QStringLiteral("<rodo>"), QStringLiteral("<rodo xmlns=\"http://www.portalfiscal.inf.br/cte\">"));
}

} // namespace

TEST(MultiCTeDocumentoEsquema, DocumentosDoParceiroValidamNoEsquemaDaVersao) {
    for (const Caso& c : kCasos) {
        const FakeMultiCTe::DocumentoCTe d = documento(c);
        SCOPED_TRACE(d.versao.toStdString() + " n. " + std::to_string(c.numero));
        const QString xml = FakeMultiCTe::xmlCTe(d);
        EXPECT_EQ(errosEsquema(xml, esquema(d.versao, "procCTe")), QStringList());
        const QString rodo = modal(xml);
        ASSERT_FALSE(rodo.isEmpty());
        EXPECT_EQ(errosEsquema(rodo, esquema(d.versao, "cteModalRodoviario")), QStringList());
        // The signature points at the document's own Id, the key the authorisation names.
        const QString chave = FakeMultiCTe::chaveCTe(d);
        EXPECT_TRUE(xml.contains(QStringLiteral("<infCte Id=\"CTe%1\"").arg(chave)));
        EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"#CTe%1\">").arg(chave)));
        EXPECT_TRUE(xml.contains(QStringLiteral("<chCTe>%1</chCTe>").arg(chave)));
    }
}

// The check bites: what the authority refuses for its form fails here.
TEST(MultiCTeDocumentoEsquema, DocumentoQueAAutoridadeRecusaFalha) {
    struct Estrago {
        const char *versao, *de, *para; // no `para`: element `de` renamed, so the document stays XML
    };
    const Estrago estragos[] = {
        // the sender's address is required
        {"3.00", "enderReme", nullptr},
        // an authorisation number has 15 digits
        {"4.00", "<nProt>15026", "<nProt>"},
        // from 4.00 on the QR code block follows infCte
        {"4.00", "infCTeSupl", nullptr},
        // ICMS is written with two decimal places at most
        {"3.00", "<vICMS>166.49</vICMS>", "<vICMS>166.493</vICMS>"},
    };
    for (const Estrago& e : estragos) {
        SCOPED_TRACE(std::string(e.versao) + ": " + e.de);
        FakeMultiCTe::DocumentoCTe d = documento(kCasos[0]);
        d.versao = QString::fromLatin1(e.versao);
        QString xml = FakeMultiCTe::xmlCTe(d);
        const QString de = QString::fromLatin1(e.de);
        if (e.para) {
            ASSERT_TRUE(xml.contains(de));
            xml.replace(de, QString::fromLatin1(e.para));
        } else {
            ASSERT_TRUE(xml.contains(u'<' + de + u'>'));
            xml.replace(u'<' + de + u'>', u'<' + de + QStringLiteral("X>"));
            xml.replace(QStringLiteral("</") + de + u'>', QStringLiteral("</") + de + QStringLiteral("X>"));
        }
        EXPECT_FALSE(errosEsquema(xml, esquema(d.versao, "procCTe")).isEmpty());
    }
}
