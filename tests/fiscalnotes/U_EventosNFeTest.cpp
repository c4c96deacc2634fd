// The events of an NF-e as the events query reads them: the tax authority's
// situation reply (its published layout, retConsSitNFe 4.00) and the
// manager's event records.
#include "fiscalnotes/U_EventosNFe.h"
#include "platform/core/Exception.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// Adjacent string literals are joined by the compiler, so ZELTA_FUZZ_SEEDS_DIR has to be defined
// as a quoted path. A seed that can't be opened is reported with its name and comes back as empty
// text; the test then goes on and fails at its own checks as well.
QString semente(const char* nome) {
    QFile f(QStringLiteral(ZELTA_FUZZ_SEEDS_DIR "/fiscalevents/") + QString::fromLatin1(nome));
    // An EXPECT, because the ASSERT macros return without a value and so don't compile in a
    // function that returns a QString.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// A result element of an event sent alone (a root-level retEvento).
const char* const kRetEventoAvulso =
    "<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>MS</verAplic><cOrgao>50</cOrgao><cStat>135</cStat>"
    "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>50261227415863000186550010000124581100953030</chNFe>"
    "<tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
    "<dhRegEvento>2025-12-15T08:01:09-04:00</dhRegEvento><nProt>150300012347250</nProt></infEvento></retEvento>";

// The seed brings two events and the spliced retEvento is the third. It goes in just before the
// closing tag, so document order puts it at index 2.
TEST(EventosNFe, SituationReply_GivesOneEventPerProcEventoAndRetEvento_InDocumentOrder) {
    QString xml = semente("retConsSitNFe_eventos.xml");
    xml.replace(QStringLiteral("</retConsSitNFe>"),
                QString::fromLatin1(kRetEventoAvulso) + QStringLiteral("</retConsSitNFe>"));
    TRetEventos r;
    LerRetornoEventosNFe(xml, r);
    // Stops the test here on a wrong count: the loop below indexes 0 to 2 and would run past the
    // end of a shorter list.
    ASSERT_EQ(r.Eventos.size(), 3);
    struct Esperado {
        const char *evento, *codigo, *protocolo, *situacao, *data;
    };
    // The dates are the wall clock as the reply writes it, with the offset left unapplied:
    // 2025-12-15T08:01:09-04:00 is expected as 15/12/2025 08:01:09, not as 12:01:09.
    const Esperado esperados[] = {
        {"Carta de Correção", "110110", "150300012346911", "135", "13/12/2025 09:15:42"},
        {"Cancelamento", "110111", "150300012347032", "135", "14/12/2025 16:40:27"},
        {"Encerramento", "110112", "150300012347250", "135", "15/12/2025 08:01:09"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Eventos[i].evento, QString::fromUtf8(esperados[i].evento));
        EXPECT_EQ(r.Eventos[i].codigoEvento, QString::fromLatin1(esperados[i].codigo));
        EXPECT_EQ(r.Eventos[i].protocolo, QString::fromLatin1(esperados[i].protocolo));
        EXPECT_EQ(r.Eventos[i].situacao, QString::fromLatin1(esperados[i].situacao));
        EXPECT_EQ(r.Eventos[i].retorno, QStringLiteral("Evento registrado e vinculado a NF-e"));
        EXPECT_EQ(r.Eventos[i].data, QString::fromLatin1(esperados[i].data));
    }
    // The lines kept in Xml, put end to end, have to give back the reply character for character,
    // so a reader may cut the text but neither add to it nor drop from it.
    EXPECT_EQ(r.Xml.join(QString()), xml);
}

// A situation reply in another namespace is not the authority's, whatever its
// names say; and no note carries more events than every kind of event repeated
// to its last sequence number: both are refused, nothing read.
TEST(EventosNFe, SituationReply_AForeignNamespaceOrEndlessEventsAreRefused) {
    const QString xml = semente("retConsSitNFe_eventos.xml");
    // Without this namespace in the seed the replace below would change nothing, and the test
    // would hand over the genuine reply instead of a foreign one.
    ASSERT_TRUE(xml.contains(QStringLiteral("http://www.portalfiscal.inf.br/nfe")));
    TRetEventos r;
    try {
        // QString::replace edits in place, so it works on a temporary copy; the untouched xml is
        // needed again for the event counts.
        LerRetornoEventosNFe(QString(xml).replace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"),
                                                  QStringLiteral("urn:outro:eventos")),
                             r);
        ADD_FAILURE() << "a foreign reply was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(
            "O retorno da consulta de eventos traz o elemento <retConsSitNFe> no espaço de nomes \"urn:outro:eventos\"")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(r.Eventos.isEmpty());
    // Gives the seed's two events plus n copies of the stand-alone one.
    const auto comEventos = [&](int n) {
        return QString(xml).replace(QStringLiteral("</retConsSitNFe>"),
                                    QString::fromLatin1(kRetEventoAvulso).repeated(n) + QStringLiteral("</retConsSitNFe>"));
    };
    // Both sides of the limit, with the 500 named in the message: 2 + 498 = 500 events are read, 2
    // + 499 = 501 are refused.
    LerRetornoEventosNFe(comEventos(kMaximoEventosDocumento - 2), r);
    EXPECT_EQ(r.Eventos.size(), kMaximoEventosDocumento);
    try {
        LerRetornoEventosNFe(comEventos(kMaximoEventosDocumento - 1), r);
        ADD_FAILURE() << "more events than a note may have were read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O retorno da consulta de eventos traz mais de 500 eventos, mais do que "
                                              "uma nota pode ter: não foi lido."));
    }
}

// The reason loses its "Rejeicao: " prefix and gains the status: 656 with "Rejeicao: Consumo
// Indevido" becomes "656 - Consumo Indevido". This reply declares no namespace at all, and the
// expected message shows that this alone doesn't get it refused.
TEST(EventosNFe, SituationReply_656IsTheAuthoritysRefusal_AndTextThatIsNoXmlFails) {
    TRetEventos r;
    try {
        LerRetornoEventosNFe(QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>1</tpAmb><cStat>656</cStat>"
                                            "<xMotivo>Rejeicao: Consumo Indevido</xMotivo></retConsSitNFe>"),
                             r);
        ADD_FAILURE() << "656 accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("656 - Consumo Indevido"));
    }
    EXPECT_THROW(LerRetornoEventosNFe(QStringLiteral("Serviço indisponível"), r), Exception);
}

// A hostile reply is refused by the shared reader before a tree is built: a deep nesting would hold the thread, a
// DTD would expand its entities into the reasons shown to the clerk.
TEST(EventosNFe, SituationReply_DeepNestingAndDtdAreRefusedBeforeReading) {
    // The 50,000 opening tags are matched by 50,000 closing ones, so the text is well formed and
    // its depth is the reason left for refusing it.
    QString profundo = QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>100</cStat>");
    for (int i = 0; i < 50000; ++i) profundo += QStringLiteral("<a>");
    for (int i = 0; i < 50000; ++i) profundo += QStringLiteral("</a>");
    profundo += QStringLiteral("</retConsSitNFe>");
    const QString dtd = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"Evento registrado\">]>"
        "<retConsSitNFe versao=\"4.00\"><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat>"
        "<xMotivo>&x;</xMotivo><tpEvento>110111</tpEvento></infEvento></retEvento></retConsSitNFe>");
    const std::pair<const char*, QString> casos[] = {{"50.000 levels deep", profundo}, {"DTD with an entity", dtd}};
    for (const auto& [caso, xml] : casos) {
        SCOPED_TRACE(caso);
        TRetEventos r;
        // One record held beforehand: a reader that emptied the result before checking the text
        // would leave 0 here instead of 1.
        r.Eventos.append(TRecEvento{});
        try {
            LerRetornoEventosNFe(xml, r);
            ADD_FAILURE() << "read " << r.Eventos.size() << " events";
        } catch (const Exception& e) {
            // Both refusals open with the same words and a line number; the number and what
            // follows it are left free.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Retorno da consulta inválido (linha ")))
                << e.what();
        }
        EXPECT_EQ(r.Eventos.size(), 1); // what the caller held is left as it was
    }
}

// The name is an in-out argument. 110140 has no name here, so the caller's "anterior" stays, while
// a known type overwrites it.
TEST(EventosNFe, EventNames_ByType_OtherNumbersLeaveTheName_TextThatIsNoNumberFails) {
    const std::pair<const char*, const char*> casos[] = {{"110110", "Carta de Correção"},
                                                         {"110111", "Cancelamento"},
                                                         {"110112", "Encerramento"},
                                                         {"110140", "anterior"}};
    for (const auto& [tipo, nome] : casos) {
        QString n = QStringLiteral("anterior");
        RetornaDescricaoTipoEvento(QString::fromLatin1(tipo), n);
        EXPECT_EQ(n, QString::fromUtf8(nome)) << tipo;
    }
    QString n;
    // The third character is the letter O, not a zero, so the text is no number.
    EXPECT_THROW(RetornaDescricaoTipoEvento(QStringLiteral("11O110"), n), Exception);
}

TEST(EventosNFe, ManagerRecords_OddLinesOnly_EmptyFieldsKeptInTheirColumn_QuotedTextWhole) {
    const QList<QStringList> r = RegistrosEventosManager(semente("manager_eventos.txt"), u'|');
    ASSERT_EQ(r.size(), 2);
    // Seven fields also prove that the bar inside a|b did not split the last one, which would have
    // made eight.
    ASSERT_EQ(r[0].size(), 7);
    EXPECT_EQ(r[0][0], QStringLiteral("4471"));
    EXPECT_EQ(r[0][4], QStringLiteral("Registrado"));
    // Were the empty field dropped, the XML would slide from column 6 to column 5 and be taken for
    // the reason.
    EXPECT_EQ(r[0][5], QString()) << "an empty reason stays the reason";
    EXPECT_EQ(r[0][6], QStringLiteral("<procEventoNFe><x>a|b</x></procEventoNFe>"));
    ASSERT_EQ(r[1].size(), 7);
    EXPECT_EQ(r[1][0], QStringLiteral("4472"));
    EXPECT_EQ(r[1][5], QStringLiteral("Evento registrado"));
}

// Slashes, backslashes, dots, colons and spaces are removed, not replaced, while accented letters,
// digits, underscore and hyphen stay. So "../../home/fiscal/.bashrc" shrinks to
// "homefiscalbashrc", which can't climb out of a folder.
TEST(EventosNFe, FileNameParts_FromTheReply_NeverNameAPath) {
    const std::pair<const char*, const char*> casos[] = {
        {"Carta de Correção", "CartadeCorreção"},
        {"../../home/fiscal/.bashrc", "homefiscalbashrc"},
        {"C:\\Windows\\win.ini", "CWindowswinini"},
        {"110110_evento-1", "110110_evento-1"},
    };
    for (const auto& [texto, parte] : casos)
        EXPECT_EQ(ParteNomeArquivo(QString::fromUtf8(texto)), QString::fromUtf8(parte)) << texto;
}

} // namespace
} // namespace zelta::test
