// Large replies stay out of the memory: a document reply is written to a
// temporary file as it arrives, within its cap, and the Base64 field of a
// SOAP envelope is decoded from that file to its target in pieces. A reply
// over its cap or cut short is refused and leaves no file.
#include "platform/core/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"
#include "platform/net/XmlBase64.h"
#include "tests/netdoubles/CuttingServer.h"
#include "tests/netdoubles/FakeService.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/resource.h>

#include <algorithm>

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::net;
using zelta::netdoubles::FakeReply;
using zelta::netdoubles::FakeService;

namespace {

// The same URI is written out as a literal in envelope() and in the Dtd and Profundo cases below.
// The decoders look for a pdf element in this namespace, so changing it in one place alone turns
// the successful cases into "não foi encontrado".
const QString kNs = QStringLiteral("urn:zelta:teste:documentos");

// Puts campo last inside ObterPdfResponse, where the prefix d is bound, so callers may write d:
// tags without declaring them. The motivo holds an escaped "&gt;" so that a test can tell whether
// the text around the fields is passed on as it came.
QByteArray envelope(const QByteArray& campo) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<d:ObterPdfResponse xmlns:d=\"urn:zelta:teste:documentos\"><d:status>100</d:status>"
           "<d:motivo>Documento localizado &gt; enviado</d:motivo>" +
           campo + "</d:ObterPdfResponse></soap:Body></soap:Envelope>";
}

// A device that counts the largest piece asked of it or given to it.
class Contador : public QBuffer {
public:
    qint64 maiorLeitura = 0, maiorEscrita = 0;

protected:
    // Records the size asked for, not the size returned. A request for 1 MB on a 500-byte envelope
    // counts as 1 MB, so an attempt to read everything at once shows up even on the small cases.
    qint64 readData(char* data, qint64 maxSize) override {
        maiorLeitura = std::max(maiorLeitura, maxSize);
        return QBuffer::readData(data, maxSize);
    }
    qint64 writeData(const char* data, qint64 len) override {
        maiorEscrita = std::max(maiorEscrita, len);
        return QBuffer::writeData(data, len);
    }
};

// A writer whose pieces are hashed and dropped: the decoded PDF is never held whole either.
class Hash : public QIODevice {
public:
    // The device opens itself, so a Hash can be passed as a target as soon as it is declared.
    Hash() { open(QIODevice::WriteOnly); }
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 total = 0, maiorEscrita = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Returns len to say that the whole piece was taken; a smaller number would tell the writer
    // that part of it is still to be written.
    qint64 writeData(const char* data, qint64 len) override {
        hash.addData(QByteArrayView(data, len));
        total += len;
        maiorEscrita = std::max(maiorEscrita, len);
        return len;
    }
};

// The Document kind is what ties the call to the cap set with
// setMaxReplyBytes(ReplyKind::Document, ...). The fakes below are registered by method and path,
// so the request body is only a token one.
HttpRequest pedidoDeDocumento(const QString& url) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = url;
    r.body = "<soap:Envelope/>";
    r.contentType = "text/xml; charset=utf-8";
    r.replyKind = ReplyKind::Document;
    return r;
}

// Bounds are checked at both ends: the client must report no buffered reply bytes, and the decoder
// must hand over small pieces. The content is compared by its SHA-256, so neither the original nor
// the decoded bytes have to be kept for the comparison.
TEST(StreamedReply, AFortyMegabyteSoapPdfIsDecodedToTheRightBytesWithBoundedBuffers) {
    // 30 MB of a PDF's bytes: 40 MB of Base64 in the envelope, in lines as partners send them.
    QByteArray pdf(30 << 20, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator gerador(4405);
    // The fill goes in 4-byte words. 30 << 20 divides by 4, so no uninitialized byte is left at
    // the end; a size that did not would leave up to three.
    gerador.fillRange(reinterpret_cast<quint32*>(pdf.data()), pdf.size() / 4);
    // Eight bytes are replaced by eight, so the size stays at 30 << 20 and the count of decoded
    // bytes below still holds.
    pdf.replace(0, 8, "%PDF-1.7");
    QByteArray letras = pdf.toBase64();
    QByteArray campo;
    // Room for the line breaks: size / 38 allows two extra bytes per 76 letters. A hundred lines
    // need 99 plain breaks and one of six bytes, 105 in all, against the 200 reserved. The 64
    // covers the tags and rounding.
    campo.reserve(letras.size() + letras.size() / 38 + 64);
    campo += "<d:pdf>";
    // Each hundredth line, starting with the first, ends in a carriage return written as a
    // character reference, so the decoder has to skip references as well as plain breaks
    // throughout the field.
    for (qsizetype i = 0; i < letras.size(); i += 76) campo += letras.mid(i, 76) + (i % 7600 ? "\n" : "&#13;\n");
    campo += "</d:pdf>";
    // The big buffers are dropped as soon as they have served. The hash must be taken before pdf
    // is cleared.
    letras.clear();
    const QByteArray esperado = QCryptographicHash::hash(pdf, QCryptographicHash::Sha256);
    pdf.clear();

    // SOAP 1.2's own type: the test server compresses text/xml, and squeezing
    // 40 MB through its encoder costs a minute without changing what is read.
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/documentos"),
               FakeReply::bytes(envelope(campo), "application/soap+xml; charset=utf-8"));
    campo.clear();
    netdoubles::OwnTempFolder pasta;
    HttpClient client;
    HttpResponse resposta;
    std::unique_ptr<QTemporaryFile> arquivo =
        client.sendToTemporaryFile(pedidoDeDocumento(fake.baseUrl() + QStringLiteral("/documentos")), &resposta);
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(resposta.status, 200);
    EXPECT_TRUE(resposta.body.isEmpty());
    // 31457280 bytes make 10485760 groups of three, hence exactly 41943040 letters, which is 40 <<
    // 20. The tags and line breaks take the file above that, so the strict comparison holds for a
    // complete reply.
    EXPECT_GT(arquivo->size(), 40 << 20);
    EXPECT_EQ(client.peakBufferedReplyBytes(), 0) << "the reply was held by the client";

    Hash destino;
    const qint64 escritos =
        xml::decodeBase64Element(*arquivo, QStringLiteral("pdf"), kNs, destino, QStringLiteral("O PDF do documento"));
    EXPECT_EQ(escritos, 30 << 20);
    EXPECT_EQ(destino.total, 30 << 20);
    EXPECT_EQ(destino.hash.result(), esperado);
    EXPECT_LE(destino.maiorEscrita, 48 * 1024) << "the field was decoded whole";
    // Destroying the QTemporaryFile removes its file, so the folder can be empty only after this.
    arquivo.reset();
    EXPECT_TRUE(pasta.files().isEmpty());
}

// A reply over its cap, a status outside 2xx, or a body cut short are refused
// by the temporary-file call as by the others, and leave no file behind.
TEST(StreamedReply, AReplyOverItsCapOrCutShortIsRefusedAndLeavesNoFile) {
    FakeService fake;
    fake.reply(QStringLiteral("POST"), QStringLiteral("/grande"),
               FakeReply::bytes(envelope("<d:pdf>" + QByteArray(70000, 'Q') + "</d:pdf>"), "text/xml"));
    // This body is far below the cap set next, so the status alone causes the refusal.
    fake.reply(QStringLiteral("POST"), QStringLiteral("/falha"),
               FakeReply::bytes("<soap:Fault>Serviço indisponível</soap:Fault>", "text/xml", 503));
    HttpClient client;
    // The 70000 letters of /grande exceed this cap before the envelope is even counted. The client
    // keeps the cap for the later calls in this test.
    client.setMaxReplyBytes(ReplyKind::Document, 65536);
    netdoubles::OwnTempFolder pasta;
    try {
        client.sendToTemporaryFile(pedidoDeDocumento(fake.baseUrl() + QStringLiteral("/grande")));
        // Reached only if the call did not throw. It records a failure without leaving the test,
        // so the folder check still runs.
        ADD_FAILURE() << "reply over the cap taken";
    } catch (const NetError& e) {
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("a resposta passou do tamanho aceito para esta chamada (65536 bytes) e foi recusada")))
            << e.message().toStdString();
    }
    EXPECT_TRUE(pasta.files().isEmpty()) << pasta.files().join(u' ').toStdString();

    try {
        client.sendToTemporaryFile(pedidoDeDocumento(fake.baseUrl() + QStringLiteral("/falha")));
        ADD_FAILURE() << "a 503 taken as the document";
    } catch (const HttpStatusError& e) {
        EXPECT_EQ(e.status(), 503);
    }
    EXPECT_TRUE(pasta.files().isEmpty());

    // 12 letters times 4000 is 48000, which with the envelope stays under the 65536 cap. The
    // refusals below therefore come from the missing half, not from the size.
    const QByteArray corpo = envelope("<d:pdf>" + QByteArray("JVBERi0xLjcK").repeated(4000) + "</d:pdf>");
    // Content-Length announces the whole body while the server is given only half of it. That
    // difference is what lets the client tell a cut reply from a finished one when the connection
    // closes.
    const QByteArray cabecalho =
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(corpo.size()) +
        "\r\nConnection: close\r\n\r\n";
    {
        netdoubles::CuttingServer cortado(cabecalho, corpo.left(corpo.size() / 2));
        EXPECT_THROW(client.sendToTemporaryFile(pedidoDeDocumento(cortado.baseUrl() + QStringLiteral("/pdf"))),
                     NetError);
        EXPECT_TRUE(pasta.files().isEmpty()) << "a partial reply was left";
    }
    {
        netdoubles::CuttingServer cortado(cabecalho, corpo.left(corpo.size() / 2));
        QTemporaryDir destino;
        // download() writes to a path chosen by the caller, so the check is that nothing stands
        // under that name after the failure.
        const QString caminho = destino.filePath(QStringLiteral("documento.xml"));
        EXPECT_THROW(client.download(cortado.baseUrl() + QStringLiteral("/pdf"), caminho), NetError);
        EXPECT_FALSE(QFile::exists(caminho));
    }
}

// A page with a PDF per item: every field goes to its own file, in the order
// of the document, and its place in what is left of the reply names it. A
// field that is not Base64 is refused by its own name when it is asked for,
// leaving the others; one that holds elements, or a document cut short,
// refuses the whole reply.
TEST(StreamedReply, EveryFieldOfAPageIsDecodedToItsOwnFileAndNamedInItsPlace) {
    // One item for each outcome: a plain field, a nil one, one with a character outside the
    // alphabet, and one broken by both raw line ends and character references.
    const QByteArray pagina = envelope("<d:item><d:n>1</d:n><d:pdf>TWFu</d:pdf></d:item>"
                                       "<d:item><d:n>2</d:n><d:pdf xsi:nil=\"true\" "
                                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/></d:item>"
                                       "<d:item><d:n>3</d:n><d:pdf>TW*u</d:pdf></d:item>"
                                       "<d:item><d:n>4</d:n><d:pdf>\r\nTWFu&#13;&#10;TWE=</d:pdf></d:item>");
    QBuffer origem;
    origem.setData(pagina);
    origem.open(QIODevice::ReadOnly);
    xml::Base64Fields campos;
    // The return value is the document with each field's content replaced by its place; the
    // decoded bytes are reached through campos.
    const QByteArray resto = xml::decodeBase64Elements(origem, QStringLiteral("pdf"), kNs, campos,
                                                       QStringLiteral("A página de documentos"));
    ASSERT_EQ(campos.size(), 4u);
    const QDomDocument doc = xml::parse(resto);
    // Collects the text of the last child of each item, which is the pdf element. The nil field
    // has no place in the text but still takes a number: the third item reads "2", not "1", and
    // the size is 4.
    QStringList lugares;
    for (QDomElement e = xml::find(doc.documentElement(), QStringLiteral("s:Body/d:ObterPdfResponse/d:item"),
                                   {{QStringLiteral("s"), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/")},
                                    {QStringLiteral("d"), kNs}});
         !e.isNull(); e = e.nextSiblingElement())
        lugares << e.lastChildElement().text();
    EXPECT_EQ(lugares, (QStringList{QStringLiteral("0"), QString(), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(resto.contains("<d:motivo>Documento localizado &gt; enviado</d:motivo>")) << "the rest as it came";
    EXPECT_EQ(campos.bytes(lugares[0], QStringLiteral("O PDF 1")), QByteArray("Man"));
    EXPECT_EQ(campos.bytes(lugares[1], QStringLiteral("O PDF 2")), QByteArray()) << "a nil field is empty";
    // The line ends drop out and leave TWFu and TWE=, which decode to "Man" and "Ma".
    EXPECT_EQ(campos.bytes(lugares[3], QStringLiteral("O PDF 4")), QByteArray("ManMa"));
    // The page was accepted with this field in it, and its neighbours have already been read. The
    // error carries the label given to bytes(), not the one given to the decoder.
    try {
        (void)campos.bytes(lugares[2], QStringLiteral("O PDF do CT-e 3"));
        ADD_FAILURE() << "a field that is not Base64 was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O PDF do CT-e 3 não está em Base64")))
            << e.message().toStdString();
    }
    // Places that were never handed out: one past the last of 0 to 3, a negative number, and text
    // that is not a number.
    for (const QString& estranho : {QStringLiteral("4"), QStringLiteral("-1"), QStringLiteral("TWFu")})
        EXPECT_THROW((void)campos.bytes(estranho, QStringLiteral("O PDF")), Exception) << estranho.toStdString();

    // A page of many fields holds no descriptor per field: the most a reply may carry, under a limit of
    // 32 open files.
    {
        QByteArray itens;
        // Even places hold "Man" and odd ones "ManMa", so neighbouring fields cannot be mistaken
        // for each other. The checks below expect "ManMa" at the last place, kMaxBase64Fields - 1,
        // which is true only while the limit is an even number.
        for (std::size_t i = 0; i < xml::kMaxBase64Fields; ++i)
            itens += i % 2 ? "<d:item><d:pdf>TWFuTWE=</d:pdf></d:item>" : "<d:item><d:pdf>TWFu</d:pdf></d:item>";
        QBuffer muitos;
        muitos.setData(envelope(itens));
        muitos.open(QIODevice::ReadOnly);
        rlimit antes{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &antes), 0);
        rlimit apertado = antes;
        // Only the soft limit is lowered, and min() keeps it from being raised where it is already
        // below 32. With the hard limit untouched, the process may put the old value back.
        apertado.rlim_cur = std::min<rlim_t>(antes.rlim_cur, 32);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &apertado), 0);
        // The limit applies to the whole process, so it has to be restored for the tests that
        // follow, also when an ASSERT below returns early.
        const auto volta = qScopeGuard([&antes] { setrlimit(RLIMIT_NOFILE, &antes); });
        xml::Base64Fields todos;
        (void)xml::decodeBase64Elements(muitos, QStringLiteral("pdf"), kNs, todos, QStringLiteral("A página"));
        ASSERT_EQ(todos.size(), xml::kMaxBase64Fields);
        const QString ultimo = QString::number(xml::kMaxBase64Fields - 1);
        const QString penultimo = QString::number(xml::kMaxBase64Fields - 2);
        EXPECT_EQ(todos.bytes(ultimo, QStringLiteral("O último PDF")), QByteArray("ManMa"));
        EXPECT_EQ(todos.bytes(penultimo, QStringLiteral("O penúltimo PDF")), QByteArray("Man"));
        EXPECT_EQ(todos.bytes(u"0", QStringLiteral("O primeiro PDF")), QByteArray("Man"));
    }

    // A reply of 300.000 small fields is refused at the first field past the limit, before the rest
    // is read, leaving no file behind.
    {
        QByteArray itens;
        // An item is 36 bytes, so 40 for each leaves room and the buffer does not regrow while it
        // is filled.
        itens.reserve(300000 * 40);
        for (int i = 0; i < 300000; ++i) itens += "<d:item><d:pdf>TWFu</d:pdf></d:item>";
        QBuffer muitos;
        muitos.setData(envelope(itens));
        muitos.open(QIODevice::ReadOnly);
        xml::Base64Fields demais;
        try {
            (void)xml::decodeBase64Elements(muitos, QStringLiteral("pdf"), kNs, demais, QStringLiteral("A página"));
            ADD_FAILURE() << "a reply of 300.000 fields was taken";
        } catch (const XmlError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("mais de %1 campos pdf").arg(xml::kMaxBase64Fields)))
                << e.message().toStdString();
        }
        // The allowance is the items up to the first one past the limit, at 40 bytes for their 36,
        // plus 64 KB for the envelope's head and read-ahead. The whole input is about 10.8 MB, so
        // reading on to the end would exceed it by far.
        EXPECT_LT(muitos.pos(), 64 * 1024 + qint64(xml::kMaxBase64Fields + 1) * 40) << "read on past the limit";
        // The fields taken before the refusal are not left in the collection.
        EXPECT_EQ(demais.size(), 0u);
    }

    // In the first document a good field comes before the one holding an element; the second ends
    // in the middle of the last field. Both must throw from the decoder itself, unlike the field
    // with a bad character, which fails only when asked for.
    for (const QByteArray& ruim :
         {envelope("<d:pdf>TWFu</d:pdf><d:pdf>TW<d:b/>Fu</d:pdf>"), pagina.left(pagina.indexOf("TWE="))}) {
        QBuffer b;
        b.setData(ruim);
        b.open(QIODevice::ReadOnly);
        xml::Base64Fields outros;
        EXPECT_THROW((void)xml::decodeBase64Elements(b, QStringLiteral("pdf"), kNs, outros,
                                                     QStringLiteral("A página de documentos")),
                     XmlError);
    }
}

struct CasoCampo {
    // Becomes the suffix of the test's name, so it must be unique and hold only what GoogleTest
    // accepts there: ASCII letters, digits and underscores.
    const char* nome;
    QByteArray documento;
    QByteArray bytes; // what the field decodes to
    // Compared as UTF-8 and as a substring, so a case may name just the telling part of the
    // message. Null means that the decoding must succeed.
    const char* erro; // part of the refusal, or null
};

class CampoBase64 : public ::testing::TestWithParam<CasoCampo> {};

// Runs a single-field decode between two counting buffers. A case with erro must throw, one
// without must give both the right count and the right bytes. The limit on the size of reads is
// checked after either outcome.
TEST_P(CampoBase64, TheFieldIsDecodedOrTheEnvelopeRefusedWithItsReason) {
    const CasoCampo& c = GetParam();
    Contador origem;
    origem.setData(c.documento);
    origem.open(QIODevice::ReadOnly);
    Contador destino;
    destino.open(QIODevice::WriteOnly);
    try {
        const qint64 n =
            xml::decodeBase64Element(origem, QStringLiteral("pdf"), kNs, destino, QStringLiteral("O PDF do CT-e 77"));
        if (c.erro) ADD_FAILURE() << "taken: " << destino.data().toStdString();
        EXPECT_EQ(n, c.bytes.size());
        EXPECT_EQ(destino.data(), c.bytes);
    } catch (const Exception& e) {
        if (!c.erro)
            ADD_FAILURE() << e.message().toStdString();
        else
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.erro))) << e.message().toStdString();
    }
    EXPECT_LE(origem.maiorLeitura, 48 * 1024);
}

// The phrase takes 19 bytes in UTF-8, so this is 380000 bytes and 506668 letters of Base64. At no
// more than 48 KB a read, that needs at least eleven reads.
const QByteArray kGrande = QByteArray("%PDF-1.7 conteúdo ").repeated(20000);

// Ends the document at "TWFuTW": one whole group and half of the next, with no closing tag.
QByteArray cortadoNoCampo() {
    const QByteArray d = envelope("<d:pdf>TWFuTWFu</d:pdf>");
    return d.left(d.indexOf("TWFuTWFu") + 6);
}

// An empty element decodes to zero bytes and is no error, while a pdf in another namespace counts
// as absent. "&#65;" is refused although it stands for a letter of the alphabet, since only
// references to line ends are shown to pass. CortadoDepois and MalFormado have a complete field
// and are still refused, so the decoder must check the markup that follows it. Profundo nests 300
// elements against a limit of 256.
INSTANTIATE_TEST_SUITE_P(
    Casos, CampoBase64,
    ::testing::Values(
        CasoCampo{"Simples", envelope("<d:pdf>TWFu</d:pdf>"), "Man", nullptr},
        CasoCampo{"QuebrasEReferencias", envelope("<d:pdf>\r\n  TW&#13;&#10;Fu\n&#xD;&#xA;TWE=\r\n</d:pdf>"), "ManMa",
                  nullptr},
        // Bigger than a piece: the text crosses several reads.
        CasoCampo{"AlemDeUmPedaco", envelope("<d:pdf>" + kGrande.toBase64() + "</d:pdf>"), kGrande, nullptr},
        CasoCampo{"PrimeiroCampoApenas", envelope("<d:pdf>TWFu</d:pdf><d:pdf>TWE=</d:pdf>"), "Man", nullptr},
        CasoCampo{"Vazio", envelope("<d:pdf/>"), "", nullptr},
        CasoCampo{"AtributoComMaiorQue", envelope("<d:pdf d:nota=\"a>b\">TWFu</d:pdf>"), "Man", nullptr},
        CasoCampo{"OutroNamespace", envelope("<x:pdf xmlns:x=\"urn:outro\">TWFu</x:pdf>"), "",
                  "o campo pdf não foi encontrado"},
        CasoCampo{"Ausente", envelope(""), "", "o campo pdf não foi encontrado"},
        CasoCampo{"ComElementos", envelope("<d:pdf>TWFu<d:b>x</d:b></d:pdf>"), "", "contém elementos"},
        CasoCampo{"ForaDoAlfabeto", envelope("<d:pdf>TW*u</d:pdf>"), "", "O PDF do CT-e 77"},
        CasoCampo{"ReferenciaEstranha", envelope("<d:pdf>TW&#65;u</d:pdf>"), "", "&#65;"},
        CasoCampo{"EntidadeNomeada", envelope("<d:pdf>TW&amp;u</d:pdf>"), "", "&amp;"},
        CasoCampo{"CortadoNoCampo", cortadoNoCampo(), "", "o documento termina antes do fim"},
        CasoCampo{"CortadoDepois", envelope("<d:pdf>TWFu</d:pdf>").chopped(20), "", "termina antes do fim"},
        CasoCampo{"Dtd",
                  "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"TWFu\">]><r xmlns=\"urn:zelta:teste:documentos\">"
                  "<pdf>TWFu</pdf></r>",
                  "", "DTD"},
        CasoCampo{"Profundo",
                  QByteArray("<a>").repeated(300) + "<pdf xmlns=\"urn:zelta:teste:documentos\">TWFu</pdf>" +
                      QByteArray("</a>").repeated(300),
                  "", "aninhados além de 256"},
        CasoCampo{"MalFormado", envelope("<d:pdf>TWFu</d:pdfx>"), "", "O PDF do CT-e 77 inválido"}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
