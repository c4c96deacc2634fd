// The field grammar of the partner services' type tables: each kind, the
// nil and written-when-set marks in either order, lists and objects through
// the table's own resolver, and a malformed descriptor refused at once.
#include "integration/soap/DescritorCampoSoap.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace zelta;
namespace xsd = net::soap::xsd;

namespace {

// Plays the part of a service's own type table. Kind 'a' gets the ArrayOf prefix and other kinds
// keep the name, so "Itens:a:Item*" must come out as ArrayOfItem and "Smp:o:SMP?" as SMP, both in
// urn:parceiro.
net::soap::TypeKey resolve(char tipo, const QString& nome) {
    return {QStringLiteral("urn:parceiro"), (tipo == 'a' ? QStringLiteral("ArrayOf") : QString()) + nome};
}

TEST(DescritorCampoSoap, EachKindAndMark) {
    const struct {
        const char* descritor;
        net::soap::TypeKey tipo;
        bool opcional;
        bool nulo;
    } casos[] = {
        {"Nome:t", xsd::String, false, false},
        {"Nome:t*", xsd::String, true, false},
        {"Ano:h", xsd::Short, false, false},
        {"Id:i?", xsd::Int, false, true},
        {"IdSMP:l?*", xsd::Long, true, true},
        {"Codigo:b*?", xsd::UnsignedByte, true, true},
        {"Raio:f", xsd::Double, false, false},
        {"Ativo:B", xsd::Boolean, false, false},
        {"Inicio:w?", xsd::DateTime, false, true},
        {"Peso:d", xsd::Decimal, false, false},
        {"Itens:a:Item*", {QStringLiteral("urn:parceiro"), QStringLiteral("ArrayOfItem")}, true, false},
        {"Smp:o:SMP?", {QStringLiteral("urn:parceiro"), QStringLiteral("SMP")}, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descritor);
        const net::soap::FieldInfo f = soapcampo::Campo(QString::fromLatin1(c.descritor), resolve);
        // The expected name is cut from the descriptor itself, so a row has no column for it:
        // "IdSMP:l?*" must give "IdSMP", without the kind or the marks.
        EXPECT_EQ(f.name, QString::fromLatin1(c.descritor).section(u':', 0, 0));
        EXPECT_EQ(f.type.ns, c.tipo.ns);
        EXPECT_EQ(f.type.name, c.tipo.name);
        EXPECT_EQ(f.optional, c.opcional);
        EXPECT_EQ(f.nillable, c.nulo);
        EXPECT_FALSE(f.elementNamespace.has_value());
    }
    // The schema a data set reply carries is of the schema namespace.
    const net::soap::FieldInfo x = soapcampo::Campo(QStringLiteral("schema:x*"), resolve);
    EXPECT_EQ(x.type.name, xsd::AnyType.name);
    // value_or turns an absent namespace into an empty text, so the check fails instead of reading
    // an empty optional.
    EXPECT_EQ(x.elementNamespace.value_or(QString()), net::soap::kXsdNs);
    EXPECT_TRUE(x.optional);
}

TEST(DescritorCampoSoap, ListsInWireOrderAndMalformedOnesRefused) {
    const QList<net::soap::FieldInfo> fs = soapcampo::Campos("  Login:t*  Senha:t* Id:i ", resolve);
    // An ASSERT, since indexing fs[2] on a shorter list would be out of range.
    ASSERT_EQ(fs.size(), 3);
    EXPECT_EQ(fs[0].name, QStringLiteral("Login"));
    EXPECT_EQ(fs[2].name, QStringLiteral("Id"));
    // One fault per text: no colon, no kind, no name, two letters for a kind, and letters that are
    // no kind. Case counts: "Nome:I" and "Nome:W" must throw although i and w are kinds.
    for (const char* ruim : {"Nome", "Nome:", ":t", "Nome:W", "Nome:tt", "Nome:q?", "Nome:I"})
        EXPECT_THROW(soapcampo::Campo(QString::fromLatin1(ruim), resolve), Exception) << ruim;
}

} // namespace
