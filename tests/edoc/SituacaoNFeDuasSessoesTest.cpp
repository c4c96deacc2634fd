// The writes every NF-e road shares to record a note's situation and the
// authority's answer, with another clerk on a session of his own changing
// the note between the read and the write: each lands only on the note it
// was meant for, and a note changed out of that is refused and written nothing.
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_MDFe_Eventos.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_PainelImpressao.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <functional>

namespace zelta::test {
namespace {

// The key's thirty-fifth character is the emission digit, here 1: 34 digits (51, 2612,
// 11222333000181, 55, 001, 000012345) come before it. The setters keyed by access key are called
// with this constant, so a row whose key was replaced no longer matches them.
const QString kChave = QStringLiteral("51261211222333000181550010000123451482135774");

// A document's table as these tests read it back: its situation, protocol,
// receipt (NF-e only), the key's emission digit and its stored XML.
struct Documento {
    // The table and column names are pasted into the SQL text rather than bound, so each has to be
    // a valid identifier or expression at the place where confere puts it.
    const char* tabela;
    const char* id;
    const char* situacao;
    const char* recibo;
    const char* xml;
};
const Documento kNFe{"ZELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", "SITUACAO", "NUMERO_RECIBO", "ARQUIVO_NFE"};
// The bill has no receipt to read back, so the literal NULL takes the column's place in the select
// list and the third field renders as NULL in every bill case.
const Documento kCTe{"ZELTA_FIS.CTE", "ID_CTE", "SITUACAO", "NULL", "ARQUIVO_CTE"};
// The receipt slot carries the closing protocol for a manifest, which is how the closing cases
// show in the third field that it was written or left alone.
const Documento kMDFe{"ZELTA_FIS.MDFE", "ID_MDFE", "SITUACAO_MDFE", "NUMERO_PROTOCOLO_ENCERRAMENTO", "ARQUIVO_MDFE"};

// Runs each write against a real row, number 910, with two sessions open on one database file. A
// case seeds the row through the fixture's session, lets the second session change it, calls the
// setter, then compares both the refusal and the row left behind. Checking the row as well
// matters: a setter that threw after writing would pass a test of the exception alone.
class SituacaoNFeDuasSessoes : private ArquivoCompartilhado, public EdocTest {
protected:
    // The shared file is a base listed before EdocTest because bases are built in declaration
    // order: arquivo has to exist when its open() supplies EdocTest's session. Swapping the two
    // bases would use it before its construction.
    SituacaoNFeDuasSessoes() : EdocTest(arquivo.open()) {}
    // Opened after both bases are built and closed before they are destroyed, so the second
    // session never outlives the file it works on.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);

    struct Caso {
        const char* nome;
        const char* situacao; // the document as the road read it
        const char* outro;    // what the other clerk commits meanwhile on document 910 (none: nullptr)
        // Called once per case, after the other clerk's statement. The lambdas may capture test
        // locals by reference because confere runs them before it returns.
        std::function<void()> grava;
        // True expects an exception whose message contains kRegistroAlterado; false expects no
        // exception at all, so an unrelated failure breaks the case either way.
        bool recusa;
        const char* depois; // situation|protocol|receipt|the key's emission digit|XML
    };

    // Cases are independent, since each one rebuilds row 910, but the row of the last case stays
    // in the table. Tests that read further columns after this call depend on which case is listed
    // last.
    void confere(std::initializer_list<Caso> casos, const Documento& d = kNFe) {
        const QString tabela = QLatin1String(d.tabela), id = QLatin1String(d.id), situacao = QLatin1String(d.situacao);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Clears what the previous case left, so the insert below does not meet an existing
            // 910; on the first case it may delete nothing.
            db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 910").arg(tabela, id));
            // Only a document seeded as A gets a protocol. That is why cases starting at P or D
            // expect NULL in the second field unless someone writes one, while those starting at A
            // expect 151260000012345 even after a refusal.
            db.exec(
                QStringLiteral("INSERT INTO %1 (%2, CODIGO_EMPRESA, CHAVE_ACESSO, %3, FORMA_EMISSAO, NUMERO_PROTOCOLO) "
                               "VALUES (910, 1, :C, :S, 1, :P)")
                    .arg(tabela, id, situacao),
                params({{QStringLiteral("C"), kChave},
                        {QStringLiteral("S"), QString::fromLatin1(c.situacao)},
                        {QStringLiteral("P"), QString::fromLatin1(c.situacao) == u"A"
                                                  ? QVariant(QStringLiteral("151260000012345"))
                                                  : QVariant()}}));
            // The change is made before the setter is entered, so the setter has to find out from
            // the row itself that the situation is no longer the expected one. Multi-argument
            // arg() matches placeholders by rank, not by number: a template using %1 and %3
            // without %2 would receive the key column where it wants the situation. Leaving out
            // only %3, as kNovaForma does, is harmless.
            if (c.outro) outro->execute(QString::fromLatin1(c.outro).arg(tabela, id, situacao));
            QString erro;
            // The message is kept rather than asserted here, so that the row is still compared
            // after a refusal.
            try {
                c.grava();
            } catch (const std::exception& e) {
                erro = ui::exceptionMessage(e);
            }
            if (c.recusa)
                EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
            else
                EXPECT_EQ(erro, QString());
            // Read after the setter on the fixture's own session. The placeholders are numbered,
            // so their order in the text is free: %3 comes first in the select list and still
            // takes the situation column.
            EXPECT_EQ(render(db.rows(QStringLiteral("SELECT %3, NUMERO_PROTOCOLO, %4, SUBSTR(CHAVE_ACESSO, 35, 1), %5 "
                                                    "FROM %1 WHERE %2 = 910")
                                         .arg(tabela, id, situacao, QLatin1String(d.recibo), QLatin1String(d.xml)))),
                      QString::fromLatin1(c.depois));
        }
    }
};

// What the other clerk does, on the document's own table (%1), key column (%2) and situation column (%3).
const char* const kCancela = "UPDATE %1 SET %3 = 'C' WHERE %2 = 910";
// Changes the situation alone; the protocol stays as seeded, which is NULL for a note that started
// at P.
const char* const kDenega = "UPDATE %1 SET %3 = 'G' WHERE %2 = 910";
// Leaves protocol and key untouched, so an authorised document sent back to typing reads
// D|151260000012345 and not D|NULL.
const char* const kDigita = "UPDATE %1 SET %3 = 'D' WHERE %2 = 910";
// Another clerk chose another emission form: the document has a new key.
const char* const kNovaForma =
    "UPDATE %1 SET CHAVE_ACESSO = '51261211222333000181550010000123454482135779' WHERE %2 = 910";

// The mark is accepted from D and refused once the row says X or G. The X case starts at A, so its
// protocol must survive the refusal.
TEST_F(SituacaoNFeDuasSessoes, ProcessingNeverTakesANoteTheAuthorityDeniedMeanwhile) {
    const auto marca = [] { setarSituacaoNFeProcessamento(910); };
    confere({
        {"em digitação", "D", nullptr, marca, false, "P|NULL|NULL|1|NULL"},
        {"uso indevido apontado a outro", "A", "UPDATE %1 SET %3 = 'X' WHERE %2 = 910", marca, true,
         "X|151260000012345|NULL|1|NULL"},
        {"denegada por outro", "P", kDenega, marca, true, "G|NULL|NULL|1|NULL"},
    });
}

TEST_F(SituacaoNFeDuasSessoes, TheAuthorisationLandsOnlyOnTheNoteInProcessing) {
    // The protocol passed here equals the one confere seeds for A. The second case is therefore a
    // true repeat of the same authorisation, which has to pass quietly and leave the row as it
    // was.
    const auto autoriza = [] {
        setarSituacaoNFeAutorizada(910, QStringLiteral("14/12/2026 10:31:07"), QStringLiteral("151260000012345"));
    };
    confere({
        {"em processamento", "P", nullptr, autoriza, false, "A|151260000012345|NULL|1|NULL"},
        {"a mesma autorização de novo", "A", nullptr, autoriza, false, "A|151260000012345|NULL|1|NULL"},
        {"cancelada por outro depois de autorizada", "A", kCancela, autoriza, true, "C|151260000012345|NULL|1|NULL"},
        {"devolvida à digitação por outro", "P", kDigita, autoriza, true, "D|NULL|NULL|1|NULL"},
    });
}

// The other clerk's authorisation uses a protocol ending in 99999, distinct from the seeded one,
// so the expected row proves that his number was kept and not merely that some protocol is there.
TEST_F(SituacaoNFeDuasSessoes, AnUnsentNoteGoesBackOnlyFromTheProcessingMark) {
    const auto restaura = [] { restaurarSituacaoNFe(910, QStringLiteral("D")); };
    confere({
        {"ainda marcada", "P", nullptr, restaura, false, "D|NULL|NULL|1|NULL"},
        {"autorizada pelo Resolve de outro", "P",
         "UPDATE %1 SET %3 = 'A', NUMERO_PROTOCOLO = '151260000099999' WHERE %2 = 910", restaura, true,
         "A|151260000099999|NULL|1|NULL"},
    });
}

// Same race as the restoring write, but this setter takes no earlier situation: its target is
// typing whatever the note was before.
TEST_F(SituacaoNFeDuasSessoes, OnlyANoteInProcessingGoesBackToTyping) {
    const auto digita = [] { setarSituacaoNFeDigitacao(910); };
    confere({
        {"em processamento", "P", nullptr, digita, false, "D|NULL|NULL|1|NULL"},
        {"autorizada pelo Resolve de outro", "P",
         "UPDATE %1 SET %3 = 'A', NUMERO_PROTOCOLO = '151260000099999' WHERE %2 = 910", digita, true,
         "A|151260000099999|NULL|1|NULL"},
    });
}

// The receipt appears in the third field only in the accepted case; after the other clerk's D it
// must stay NULL, or a note in typing would carry the receipt of a sending.
TEST_F(SituacaoNFeDuasSessoes, TheReceiptLandsOnlyOnTheNoteStillInProcessing) {
    const auto recibo = [] { gravarReciboNFe(910, QStringLiteral("511000012345678")); };
    confere({
        {"em processamento", "P", nullptr, recibo, false, "P|NULL|511000012345678|1|NULL"},
        {"devolvida à digitação por outro", "P", kDigita, recibo, true, "D|NULL|NULL|1|NULL"},
    });
}

// Both managers' roads: the authorised XML is the note's only under its key.
TEST_F(SituacaoNFeDuasSessoes, TheAuthorisedXmlLandsOnlyOnTheNoteOfItsKey) {
    // Both functions take the same id, key and XML. In the refused cases the situation is still A
    // and only the key differs, its emission digit now 4, so a check of the situation alone would
    // let the old XML through.
    const auto manager = [] { gravarXMLNFe(910, kChave, QStringLiteral("<nfeProc/>")); };
    const auto nativo = [] { gravarXmlNFeArquivo(910, kChave, QStringLiteral("<nfeProc/>")); };
    confere({
        {"manager", "A", nullptr, manager, false, "A|151260000012345|NULL|1|<nfeProc/>"},
        {"nativo", "A", nullptr, nativo, false, "A|151260000012345|NULL|1|<nfeProc/>"},
        {"manager, chave trocada por outro", "A", kNovaForma, manager, true, "A|151260000012345|NULL|4|NULL"},
        {"nativo, chave trocada por outro", "A", kNovaForma, nativo, true, "A|151260000012345|NULL|4|NULL"},
    });
}

// The bills' and manifests' setters every manager road shares (the service's
// and the native one's replies both land through them).
class SituacaoCTeMDFeDuasSessoes : public SituacaoNFeDuasSessoes {
protected:
    // The window is built once the base fixture is ready, and the folder is checked first because
    // its path is handed to the window. A failed assertion here skips the test body, but TearDown
    // still runs, and resetting an empty pointer does nothing.
    void SetUp() override {
        SituacaoNFeDuasSessoes::SetUp();
        ASSERT_TRUE(pasta.isValid());
        janela = std::make_unique<TF_eDoc_Nativo>(nullptr, pasta.path(), pasta.path());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the window goes while the base fixture is still
        // up.
        janela.reset();
        SituacaoNFeDuasSessoes::TearDown();
    }
    // One reply serves every setter, with only the situation varying. Its protocol matches the
    // seeded one, so authorising an A document again counts as a repeat, and xmlDestinatario is
    // the text the XML cases expect in the stored column.
    static TRetornoManager retorno(const char* situacao) {
        TRetornoManager r;
        r.id_documento = 910;
        r.situacao = QString::fromLatin1(situacao);
        r.chaveAcesso = kChave;
        r.protocolo = QStringLiteral("151260000012345");
        r.protocoloEncerramento = QStringLiteral("951260000000077");
        r.dataAutorizacao = r.dataEncerramento = QStringLiteral("14/12/2026 10:31:07");
        r.xmlDestinatario = QStringLiteral("<procEvento/>");
        return r;
    }

    QTemporaryDir pasta;
    // Declared after the folder, so that even without TearDown it would be destroyed before the
    // folder is removed.
    std::unique_ptr<TF_eDoc_Nativo> janela;
};

TEST_F(SituacaoCTeMDFeDuasSessoes, EachBillSituationLandsOnlyOnTheBillItFollows) {
    TCTeEdoc cte(*janela);
    const auto marca = [&] { cte.setarSituacaoCTeProcessamento(910); };
    const auto autoriza = [&] { cte.setarSituacaoCTeAutorizado(retorno("A")); };
    const auto digita = [&] { cte.setarSituacaoCTeDigitacao(910); };
    const auto denega = [&] { cte.setarSituacaoCTeDenegado(910); };
    const auto xml = [&] { cte.gravarXMLCTe(retorno("A")); };
    // The direct cancellation and the registered event start from different situations: this one
    // is tried on an authorised bill, the event below on one marked P. An A found by the event
    // means someone put the bill back meanwhile, and it is refused.
    const auto cancelado = [&] {
        cte.gravarCanceladoCTe(910, QStringLiteral("<procEvento/>"), QStringLiteral("17/12/2026 19:30:00"), false);
    };
    const auto evento = [&] {
        cte.gravarEventoCancelamentoCTe(910, QStringLiteral("951260000000088"), QStringLiteral("Frete desfeito"),
                                        QStringLiteral("17/12/2026 19:30:00"), QStringLiteral("<procEvento/>"), true);
    };
    confere(
        {
            {"em processamento", "D", nullptr, marca, false, "P|NULL|NULL|1|NULL"},
            {"processamento, cancelado por outro", "A", kCancela, marca, true, "C|151260000012345|NULL|1|NULL"},
            {"autorizado", "P", nullptr, autoriza, false, "A|151260000012345|NULL|1|NULL"},
            {"autorizado de novo", "A", nullptr, autoriza, false, "A|151260000012345|NULL|1|NULL"},
            {"autorização, cancelado por outro", "A", kCancela, autoriza, true, "C|151260000012345|NULL|1|NULL"},
            {"digitação", "P", nullptr, digita, false, "D|NULL|NULL|1|NULL"},
            {"digitação, autorizado por outro", "P",
             "UPDATE %1 SET %3 = 'A', NUMERO_PROTOCOLO = '151260000099999' WHERE %2 = 910", digita, true,
             "A|151260000099999|NULL|1|NULL"},
            {"denegado", "P", nullptr, denega, false, "G|NULL|NULL|1|NULL"},
            {"denegação, devolvido à digitação por outro", "P", kDigita, denega, true, "D|NULL|NULL|1|NULL"},
            {"XML", "A", nullptr, xml, false, "A|151260000012345|NULL|1|<procEvento/>"},
            {"XML, chave trocada por outro", "A", kNovaForma, xml, true, "A|151260000012345|NULL|4|NULL"},
            {"cancelado pela autoridade", "A", nullptr, cancelado, false, "C|151260000012345|NULL|1|NULL"},
            {"cancelado pela autoridade, redigitado por outro", "A", kDigita, cancelado, true,
             "D|151260000012345|NULL|1|NULL"},
            {"evento de cancelamento, autorizado de volta por outro", "P", "UPDATE %1 SET %3 = 'A' WHERE %2 = 910",
             evento, true, "A|NULL|NULL|1|NULL"},
            {"evento de cancelamento", "P", nullptr, evento, false, "C|NULL|NULL|1|NULL"},
        },
        kCTe);
    // Reads the row of the last case, the accepted event, so that case must stay at the end of the
    // list. These columns are outside what confere compares.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO, JUSTIFICATIVA_CANCELAMENTO, "
                                            "XML_CANCELAMENTO FROM ZELTA_FIS.CTE WHERE ID_CTE = 910"))),
              QStringLiteral("951260000000088|Frete desfeito|<procEvento/>"));
}

TEST_F(SituacaoCTeMDFeDuasSessoes, EachManifestSituationLandsOnlyOnTheManifestItFollows) {
    TMDFeEdoc mdfe(*janela);
    // Unlike the bill's mark, tried from D, this one starts from an authorised manifest, and the
    // protocol stays in place: A becomes P|151260000012345.
    const auto marca = [&] { mdfe.setarSituacaoMDFeProcessamento(910); };
    const auto autoriza = [&] { mdfe.setarSituacaoMDFeAutorizado(retorno("A")); };
    // Closing writes its own protocol beside the authorisation's, giving
    // E|151260000012345|951260000000077; when refused, the third field stays NULL.
    const auto encerra = [&] { mdfe.setarSituacaoMDFeEncerrado(retorno("E")); };
    const auto digita = [&] { mdfe.setarSituacaoMDFeDigitacao(910); };
    const auto denega = [&] { mdfe.setarSituacaoMDFeDenegado(910); };
    const auto xml = [&] { mdfe.gravarXMLMDFe(retorno("A")); };
    // An event the authority refused puts the manifest back as authorised.
    const auto deVolta = [] { situacaoAutorizadaDeVolta(910); };
    const auto cancelado = [&] {
        mdfe.gravarCanceladoMDFe(910, QStringLiteral("<procEvento/>"), QStringLiteral("17/12/2026 19:30:00"));
    };
    const auto evento = [&] {
        mdfe.gravarEventoCancelamentoMDFe(910, QStringLiteral("951260000000088"), QStringLiteral("Viagem desfeita"),
                                          QStringLiteral("17/12/2026 19:30:00"), QStringLiteral("<procEvento/>"), true);
    };
    // A lambda so that the query runs when called, after confere, and not where it is defined. The
    // date is rendered to the minute, so 19:30:00 reads back as 19:30.
    const auto cancelamento = [&] {
        return render(
            db.rows(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO, XML_CANCELAMENTO, "
                                   "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI') FROM ZELTA_FIS.MDFE "
                                   "WHERE ID_MDFE = 910")));
    };
    confere(
        {
            {"em processamento", "A", nullptr, marca, false, "P|151260000012345|NULL|1|NULL"},
            {"processamento, encerrado por outro", "A", "UPDATE %1 SET %3 = 'E' WHERE %2 = 910", marca, true,
             "E|151260000012345|NULL|1|NULL"},
            {"autorizado", "P", nullptr, autoriza, false, "A|151260000012345|NULL|1|NULL"},
            {"autorização, cancelado por outro", "A", kCancela, autoriza, true, "C|151260000012345|NULL|1|NULL"},
            {"encerrado", "A", nullptr, encerra, false, "E|151260000012345|951260000000077|1|NULL"},
            {"encerramento, cancelado por outro", "A", kCancela, encerra, true, "C|151260000012345|NULL|1|NULL"},
            {"digitação", "P", nullptr, digita, false, "D|NULL|NULL|1|NULL"},
            {"digitação, denegado por outro", "P", kDenega, digita, true, "G|NULL|NULL|1|NULL"},
            {"denegado", "P", nullptr, denega, false, "G|NULL|NULL|1|NULL"},
            {"denegação, cancelado por outro", "P", kCancela, denega, true, "C|NULL|NULL|1|NULL"},
            {"XML", "A", nullptr, xml, false, "A|151260000012345|NULL|1|<procEvento/>"},
            {"XML, chave trocada por outro", "A", kNovaForma, xml, true, "A|151260000012345|NULL|4|NULL"},
            {"evento recusado", "P", nullptr, deVolta, false, "A|NULL|NULL|1|NULL"},
            {"evento recusado, cancelado por outro", "P", kCancela, deVolta, true, "C|NULL|NULL|1|NULL"},
            {"cancelado pela autoridade", "A", nullptr, cancelado, false, "C|151260000012345|NULL|1|NULL"},
            {"cancelado pela autoridade, redigitado por outro", "A", kDigita, cancelado, true,
             "D|151260000012345|NULL|1|NULL"},
            {"evento de cancelamento, encerrado por outro", "P", "UPDATE %1 SET %3 = 'E' WHERE %2 = 910", evento, true,
             "E|NULL|NULL|1|NULL"},
            {"evento de cancelamento", "P", nullptr, evento, false, "C|NULL|NULL|1|NULL"},
        },
        kMDFe);
    // The last case, the event the authority registered, with its proof.
    EXPECT_EQ(cancelamento(), QStringLiteral("951260000000088|<procEvento/>|17/12/2026 19:30"));
}

// Both managers' roads record the authority's cancellation of a note through
// one write: on a note in force, or again under the same protocol, never over
// a note another clerk typed again, saw denied or cancelled under another.
TEST_F(SituacaoCTeMDFeDuasSessoes, TheNoteCancellationLandsOnlyOnANoteInForce) {
    const auto cancela = [&] {
        janela->gravaNFeCancelada(910, QStringLiteral("135260000000777"), QStringLiteral("17/12/2026 19:30:00"),
                                  QStringLiteral("<procEventoNFe/>"));
    };
    // Ends in 999 where the write under test brings 777, so the row is already cancelled but by a
    // different event.
    const char* const kCanceladaPorOutro =
        "UPDATE %1 SET %3 = 'C', NUMERO_PROTOCOLO_CANCELAMENTO = '135260000000999' WHERE %2 = 910";
    // The repeat and the conflicting cancellation both leave C|151260000012345|NULL|1|NULL. What
    // tells them apart is the expected refusal and the query after the list, which needs the
    // conflicting case to be last.
    confere({
        {"em processamento", "P", nullptr, cancela, false, "C|NULL|NULL|1|NULL"},
        {"autorizada", "A", nullptr, cancela, false, "C|151260000012345|NULL|1|NULL"},
        {"o mesmo cancelamento de novo", "A",
         "UPDATE %1 SET %3 = 'C', NUMERO_PROTOCOLO_CANCELAMENTO = '135260000000777' WHERE %2 = 910", cancela, false,
         "C|151260000012345|NULL|1|NULL"},
        {"redigitada por outro", "P", kDigita, cancela, true, "D|NULL|NULL|1|NULL"},
        {"denegada por outro", "P", kDenega, cancela, true, "G|NULL|NULL|1|NULL"},
        {"cancelada por outro com outro protocolo", "A", kCanceladaPorOutro, cancela, true,
         "C|151260000012345|NULL|1|NULL"},
    });
    // The last case: the other clerk's cancellation keeps its protocol and has no proof of ours.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO, XML_CANCELAMENTO "
                                            "FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 910"))),
              QStringLiteral("135260000000999|NULL"));
}

// The printing panel's paper road: a note printed is marked so only while it
// is still in typing, as its selection was checked.
TEST_F(SituacaoCTeMDFeDuasSessoes, APrintedNoteIsMarkedOnlyWhileStillInTyping) {
    // Printing takes the note from D straight to A with no protocol, hence A|NULL. If another
    // clerk has sent it meanwhile, the P has to stand, or a note under way would look finished.
    TPainelImpressao painel(*janela);
    const auto impressa = [&] { painel.marcarNotaImpressa(910); };
    confere({
        {"em digitação", "D", nullptr, impressa, false, "A|NULL|NULL|1|NULL"},
        {"enviada por outro", "D", "UPDATE %1 SET %3 = 'P' WHERE %2 = 910", impressa, true, "P|NULL|NULL|1|NULL"},
    });
}

} // namespace
} // namespace zelta::test
