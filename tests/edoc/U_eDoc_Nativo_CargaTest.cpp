// What the local-component manager does around the demo plant's load: the
// trailer of the NF-e record (plate and the state the fleet registers for
// it), the pallet voucher previewed after "Envia", the mail of authorised
// notes, and the slip line shown on the NF-e page.
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "frame/U_Texto.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/edoc/NotaAssinadaTeste.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <map>

namespace zelta::test {
namespace {

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString campo(const QStringList& linhas, const QString& nome) {
    for (const QString& linha : linhas)
        if (linha.startsWith(nome + u'=', Qt::CaseInsensitive))
            return linha.mid(nome.size() + 1);
    return QStringLiteral("<ausente>");
}

// --- The fleet's state of a plate ----------------------------------------------------------------

class UfPlaca : public EdocTest {};

TEST_F(UfPlaca, PlateIsFoundHoweverItIsTypedAndAnAmbiguousOrUnknownPlateHasNoState) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (1, 'ABC1D23', 'GO')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (2, 'QRS-4567', 'MT')"));
    // The same trailer on two rows agrees; a plate on two rows with two states does not.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (3, 'DUP0A11', 'PR')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (4, 'DUP-0A11', 'PR')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (5, 'TWO2B22', 'SP')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (6, 'TWO2B22', 'RJ')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA) VALUES (7, 'SEM9U99')"));
    const struct {
        QVariant placa;
        QVariant uf;
    } casos[] = {
        {QStringLiteral("ABC1D23"), QStringLiteral("GO")},
        {QStringLiteral("abc-1d23"), QStringLiteral("GO")},
        {QStringLiteral("ABC 1D.23"), QStringLiteral("GO")},
        {QStringLiteral("QRS4567"), QStringLiteral("MT")},
        {QStringLiteral("DUP0A11"), QStringLiteral("PR")},
        {QStringLiteral("TWO2B22"), QVariant()},
        {QStringLiteral("SEM9U99"), QVariant()},
        {QStringLiteral("XXX0X00"), QVariant()},
        {QStringLiteral("  "), QVariant()},
        {QVariant(), QVariant()},
    };
    for (const auto& c : casos) {
        const QVariant uf = db::Query::scalar(QStringLiteral("SELECT ZELTA_FRO.PKG_EQUIPAMENTO.UF_PLACA(:P) FROM DUAL"),
                                              {{QStringLiteral("P"), c.placa}});
        EXPECT_EQ(uf.isNull() ? QVariant() : uf, c.uf) << c.placa.toString().toStdString();
    }
}

// --- The trailer of the NF-e record ----------------------------------------------------------------

class ReboqueTX2 : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        const QString semente = leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/notas_tx2.sql"));
        ASSERT_FALSE(semente.isEmpty());
        db.engine().runScript(semente, QString(), QStringLiteral("notas_tx2.sql"));
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        dm.codigoEmpresa = 1;
        dm.rotuloAmbiente = QStringLiteral("Produção");
        dm.exibirLog = [](const QString&, const QColor&) {};
        db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (1, 'CAR1A11', 'GO')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (2, 'SEG2B22', 'SP')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (3, 'MES3C33', 'RS')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (800, 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (801, 1)"));
    }

    QStringList gera() {
        TNFe registro;
        registro.id_nota = 1001;
        dm.gerarTX2NFe(registro);
        return registro.NFe;
    }

    TDataModule_TX2NFe dm;
};

TEST_F(ReboqueTX2, TrailerComesFromTheLoadOrItsMasterWithTheFleetsStateElseFromTheNote) {
    const struct {
        const char* caso;
        bool naCarga;
        const char* carreta;
        const char* carreta2;
        int transbordo;
        const char* placa;
        const char* uf;
    } casos[] = {
        {"a note outside any load keeps its own trailer", false, nullptr, nullptr, 0, "QBR2B33", "MT"},
        {"a load without trailer plates leaves the note's", true, nullptr, nullptr, 0, "QBR2B33", "MT"},
        {"the load's trailer, typed with a dash", true, "car-1a11", nullptr, 0, "CAR1A11", "GO"},
        {"the second trailer wins over the first", true, "CAR1A11", "SEG 2B22", 0, "SEG2B22", "SP"},
        {"a transshipped load takes its master's trailer", true, "CAR1A11", nullptr, 1, "MES3C33", "RS"},
        {"a trailer the fleet does not know has no state", true, "NOV4D44", nullptr, 0, "NOV4D44", "<ausente>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 1001"));
        if (c.naCarga)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                                   "SEQUENCIAL_ROMANEIO) VALUES (91001, 1, 1001, 801)"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET PLACA_CARRETA = :C, PLACA_CARRETA2 = :C2, TRANSBORDO_CARGA = :T, "
                               "SEQUENCIAL_ROMANEIO_MESTRE = 800 WHERE SEQUENCIAL_ROMANEIO = 801"),
                params({{QStringLiteral("C"), c.carreta ? QVariant(QString::fromLatin1(c.carreta)) : QVariant()},
                        {QStringLiteral("C2"), c.carreta2 ? QVariant(QString::fromLatin1(c.carreta2)) : QVariant()},
                        {QStringLiteral("T"), c.transbordo}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET PLACA_CARRETA = 'MES-3C33' WHERE SEQUENCIAL_ROMANEIO = 800"));
        const QStringList linhas = gera();
        EXPECT_EQ(campo(linhas, QStringLiteral("PLACA_X23")), QString::fromLatin1(c.placa));
        EXPECT_EQ(campo(linhas, QStringLiteral("UF_X24")), QString::fromLatin1(c.uf));
    }
}

// --- The demo plant's load: pallet voucher and slip line -------------------------------------------

QString chaveNota(int id) {
    return db::Query::scalar(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
                             {{QStringLiteral("id"), id}})
        .toString();
}

// An NF-e component that authorises every note of the batch.
class ComponenteAutoriza : public TspdNFe {
public:
    QStringList chaves;
    // The nfeProc handed back for a key; a bare one for the others.
    std::map<QString, QString> procs;
    QString ConverterLoteParaXml(const QString&, TTipoLote, const QString&) override { return QStringLiteral("<lote/>"); }
    QString AssinarNota(const QString& xml) override { return xml; }
    QString EnviarNF(const QString&, const QString&) override {
        return QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                              "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>41</cUF>"
                              "<infRec><nRec>411000000071010</nRec><tMed>1</tMed></infRec></retEnviNFe>");
    }
    QString ConsultarRecibo(const QString&) override {
        QString prots;
        for (const QString& k : chaves) {
            QFile proc(ArquivoXmlDestinatario(k));
            const auto dado = procs.find(k);
            if (proc.open(QIODevice::WriteOnly))
                proc.write(
                    (dado != procs.end() ? dado->second : QStringLiteral("<nfeProc><chNFe>%1</chNFe></nfeProc>").arg(k))
                        .toUtf8());
        }
        for (const QString& k : chaves)
            prots += QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
                                    "<dhRecbto>2026-12-17T10:00:05-03:00</dhRecbto><nProt>141260000071010</nProt>"
                                    "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
                         .arg(k);
        return QStringLiteral("<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                              "<nRec>411000000071010</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                              "<cUF>41</cUF>%1</retConsReciNFe>")
            .arg(prots);
    }
};

class CargaDemoNativo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        carregaDemo(db, QStringLiteral("01_empresas.sql"));
        carregaDemo(db, QStringLiteral("07_componente_local.sql"));
        // The plant mails through a relay of its own network.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :P WHERE CODIGO_EMPRESA = 11"),
                params({{QStringLiteral("P"), smtp.port()}}));
        nfe.DiretorioXmlDestinatario = pasta.path() + u'/';
    }

    std::unique_ptr<TF_eDoc_Nativo> janelaEnvio() {
        auto j = std::make_unique<TF_eDoc_Nativo>(nullptr, pasta.path(), pasta.path());
        j->comboModo->clear();
        j->comboModo->addItem(QStringLiteral("Normal"));
        j->comboModo->setCurrentIndex(0);
        j->esperaConsulta = [](int) {};
        return j;
    }

    // Sends one note of the demo through the window's "Envia" road with the authorising component.
    void envia(TF_eDoc_Nativo& j, int id) {
        nfe.chaves = {chaveNota(id)};
        TEnvioNFeNativo envio(j, nfe);
        envio.gerarTX2 = [](TNFe& registro) {
            registro.chave_acesso = chaveNota(registro.id_nota);
            registro.NFe = {tx2::Incluir, QStringLiteral("ID_A03=NFe") + registro.chave_acesso, tx2::Salvar};
        };
        LimpaClausulaIn(1);
        InsereClausulaIn(1, id);
        j.Q_NFeSelecionada.close();
        j.Q_NFeSelecionada.open();
        envio.enviarSelecaoNFe(j.Q_NFeSelecionada);
    }

    QString situacao(int id) {
        return db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
                                 {{QStringLiteral("id"), id}})
            .toString();
    }

    // The note's NFe as the send writes and signs it (the plant's test
    // certificate), with the authority's protocol when `autorizada`.
    QString xmlAssinado(int id, bool autorizada) {
        const QString pfx = pasta.filePath(QStringLiteral("planta.pfx"));
        if (!QFileInfo::exists(pfx))
            criaCertificadoPkcs12(pfx, QStringLiteral("Teste#Planta11"), 300, true,
                                  "FRIGORIFICO PANTANAL CARNES LTDA:27415863000267");
        auto j = janelaEnvio();
        const QString nfe = nfeAssinadaDaNota(*j, id, pfx, QStringLiteral("Teste#Planta11"));
        return autorizada ? nfeProcAutorizada(nfe, QStringLiteral("141260000710101"),
                                              QStringLiteral("2026-12-17T10:00:05-03:00"))
                          : nfe;
    }
    // The same XML kept on the note, as the send keeps it.
    void guardaXmlAssinado(int id, bool autorizada) {
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :X WHERE ID_NOTA_FISCAL = :ID"),
                params({{QStringLiteral("X"), xmlAssinado(id, autorizada)}, {QStringLiteral("ID"), id}}));
    }

    QTemporaryDir pasta;
    ComponenteAutoriza nfe;
    TestModalRunner runner;
    netdoubles::FakeSmtpServer smtp;
};

TEST_F(CargaDemoNativo, SendingANoteOfALoadWithPalletsPreviewsItsVoucher) {
    auto j = janelaEnvio();
    int paginas = 0;
    QString texto;
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        auto& preview = static_cast<print::PreviewWindow&>(d);
        paginas = preview.pageCount();
        // The note is authorised before its voucher shows.
        texto = situacao(97101);
        const QString pastaArtefatos = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pastaArtefatos);
        EXPECT_TRUE(print::PageRenderer::toImage(preview.document().page(0), 110)
                        .save(pastaArtefatos + QStringLiteral("/edoc_nativo_vale_pallet.png")));
        d.close();
    });
    envia(*j, 97101);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(texto, QStringLiteral("A")) << j->RichProgresso->lines().join(u'\n').toStdString();

    // What the voucher prints: the customer, the load, its vehicle and its pallets.
    j->abrirValePallet(97101);
    ASSERT_EQ(j->Q_ValePallet.rowCount(), 1);
    EXPECT_EQ(j->Q_ValePallet.fieldByName("CLIENTE").asString(), QStringLiteral("Supermercado Noroeste Ltda"));
    EXPECT_EQ(j->Q_ValePallet.fieldByName("QUANTIDADE_PALLET").asInteger(), 18);
    EXPECT_EQ(j->Q_ValePallet.fieldByName("PLACA_VEICULO").asString(), QStringLiteral("BEE4R22"));
    EXPECT_EQ(j->Q_ValePallet.fieldByName("SEQUENCIAL_ROMANEIO").asInteger(), 7101);
    EXPECT_EQ(j->Q_ValePallet.fieldByName("TRANSPORTADORA").asString(),
              QStringLiteral("Transportes Noroeste do Paraná Ltda"));
}

TEST_F(CargaDemoNativo, NoVoucherForANoteWithoutPalletsAndAFailingVoucherLeavesTheSendDone) {
    // A load without pallets: the send ends without any window (an unexpected one fails the test).
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 0 WHERE SEQUENCIAL_ROMANEIO = 7101"));
    auto j = janelaEnvio();
    envia(*j, 97101);
    EXPECT_EQ(situacao(97101), QStringLiteral("A"));

    // A voucher query that fails says nothing and changes nothing of the send.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 5 WHERE SEQUENCIAL_ROMANEIO = 7101"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 97101"));
    db.exec(QStringLiteral("DROP TABLE ZELTA_VEN.TRANSPORTADORA"));
    // No mail this time: the DANFE of a mail reads the same table, and its
    // failure is told in red, which is not what this send is about.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 7001"));
    // The note's slip is made after the send, as the receivables side makes it in the library.
    struct BoletoFeito : TImpressaoBoleto {
        bool GerenciarGeracaoBoleto(int, bool, bool) override { return true; }
    };
    const TServicosBoleto anteriores = servicosBoleto();
    auto restaura = qScopeGuard([&] { defineServicosBoleto(anteriores); });
    TServicosBoleto boletos = anteriores;
    boletos.criaImpressaoBoleto = [](TF_eDoc&) { return std::make_unique<BoletoFeito>(); };
    defineServicosBoleto(boletos);
    auto k = janelaEnvio();
    envia(*k, 97101);
    EXPECT_EQ(situacao(97101), QStringLiteral("A"));
    for (int i = 0; i < k->RichProgresso->lines().size(); ++i)
        EXPECT_NE(k->RichProgresso->lineColor(i), QColor(Qt::red)) << k->RichProgresso->lines().at(i).toStdString();
}

// --- Mail of the authorised notes ----------------------------------------------------------------

QString cabecalho(const QByteArray& mensagem, const QByteArray& nome) {
    for (const QByteArray& linha : mensagem.split('\n'))
        if (linha.startsWith(nome + ": ")) {
            QByteArray valor = linha.mid(nome.size() + 2).trimmed();
            // One encoded word, as the mailer writes a text with accents.
            if (valor.startsWith("=?UTF-8?B?") && valor.endsWith("?=")) valor = QByteArray::fromBase64(valor.mid(10, valor.size() - 12));
            return QString::fromUtf8(valor);
        }
    return {};
}

TEST_F(CargaDemoNativo, AnAuthorisedNoteIsMailedSilentlyToTheRecipientsBillingAddressesWithItsXml) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 0 WHERE SEQUENCIAL_ROMANEIO = 7101"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                           "VALUES (70013, 7001, 'fiscal@supernoroeste.com.br', 'FA')"));
    carregaDemo(db, QStringLiteral("55_componente_local_envio.sql"));
    const QString proc = xmlAssinado(97101, true);
    nfe.procs[chaveNota(97101)] = proc;
    auto j = janelaEnvio();
    envia(*j, 97101);
    ASSERT_EQ(situacao(97101), QStringLiteral("A"));
    // One message per billing address ("FA"), none to the buyer's address.
    QStringList para;
    for (int i = 0; i < 2; ++i) {
        const auto m = smtp.takeMessage();
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->mailFrom, QStringLiteral("nfe.umuarama@frigopantanal.com.br"));
        para << m->recipients;
        EXPECT_EQ(cabecalho(m->data, "Subject"), QStringLiteral("NOTA FISCAL ELETRÔNICA : 4301"));
        const QString chave = chaveNota(97101);
        EXPECT_TRUE(m->data.contains((chave + QStringLiteral(".xml")).toUtf8())) << "the XML goes attached";
        EXPECT_TRUE(m->data.contains(proc.toUtf8().toBase64().left(60))) << "the XML the note keeps";
        EXPECT_TRUE(m->data.contains((chave + QStringLiteral(".pdf")).toUtf8())) << "and its DANFE";
    }
    para.sort();
    EXPECT_EQ(para, (QStringList{QStringLiteral("fiscal@supernoroeste.com.br"), QStringLiteral("nfe@supernoroeste.com.br")}));
    EXPECT_FALSE(smtp.takeMessage(300).has_value());
    // Right after the send the mail writes nothing to the log.
    for (const QString& l : j->RichProgresso->lines()) EXPECT_FALSE(l.contains(QStringLiteral("email"), Qt::CaseInsensitive)) << l.toStdString();
}

// The attachments of a mail: file name and decoded content.
std::map<QString, QByteArray> anexos(const QByteArray& mensagem) {
    std::map<QString, QByteArray> r;
    const int b = int(mensagem.indexOf("boundary=\""));
    if (b < 0) return r;
    const int fimB = int(mensagem.indexOf('"', b + 10));
    const QByteArray fronteira = "--" + mensagem.mid(b + 10, fimB - b - 10);
    int pos = int(mensagem.indexOf(fronteira, fimB));
    while (pos >= 0) {
        const int proxima = int(mensagem.indexOf(fronteira, pos + fronteira.size()));
        if (proxima < 0) break;
        const QByteArray parte = mensagem.mid(pos + fronteira.size(), proxima - pos - fronteira.size());
        const int nome = int(parte.indexOf("filename=\""));
        const int corpo = int(parte.indexOf("\r\n\r\n"));
        if (nome >= 0 && corpo >= 0) {
            const int fimNome = int(parte.indexOf('"', nome + 10));
            QByteArray dados = parte.mid(corpo + 4);
            dados.replace("\r", "").replace("\n", "");
            r[QString::fromUtf8(parte.mid(nome + 10, fimNome - nome - 10))] = QByteArray::fromBase64(dados);
        }
        pos = proxima;
    }
    return r;
}

// The text a PDF reads, with its blanks removed (the layout spaces the key in blocks).
QString textoPdf(const QByteArray& pdf, const QString& pasta) {
    const QString arquivo = pasta + QStringLiteral("/anexo.pdf");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(pdf);
    f.close();
    return print::printtest::pdfText(arquivo);
}

TEST_F(CargaDemoNativo, TheMailCarriesTheXmlAndTheDanfePdfOfThatNote) {
    carregaDemo(db, QStringLiteral("55_componente_local_envio.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 0 WHERE SEQUENCIAL_ROMANEIO = 7101"));
    // The authority hands back the note the send signed, with its protocol.
    nfe.procs[chaveNota(97101)] = xmlAssinado(97101, true);
    auto j = janelaEnvio();
    envia(*j, 97101);
    ASSERT_EQ(situacao(97101), QStringLiteral("A"));
    const auto m = smtp.takeMessage();
    ASSERT_TRUE(m.has_value());
    const QString chave = chaveNota(97101);
    const auto a = anexos(m->data);
    ASSERT_EQ(a.size(), 2u) << m->data.left(2000).toStdString();
    ASSERT_TRUE(a.count(chave + QStringLiteral(".xml")));
    EXPECT_TRUE(a.at(chave + QStringLiteral(".xml")).contains(chave.toUtf8()));
    ASSERT_TRUE(a.count(chave + QStringLiteral(".pdf")));
    const QByteArray& pdf = a.at(chave + QStringLiteral(".pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const QString texto = textoPdf(pdf, pasta.path());
    const QString pastaArtefatos = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pastaArtefatos);
    QFile::remove(pastaArtefatos + QStringLiteral("/edoc_nativo_email_danfe.pdf"));
    QFile::copy(pasta.path() + QStringLiteral("/anexo.pdf"), pastaArtefatos + QStringLiteral("/edoc_nativo_email_danfe.pdf"));
    QString semBrancos = texto;
    semBrancos.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(semBrancos.contains(chave)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("DANFE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000.004.301"))) << texto.toStdString();
    // In homologation the recipient's name is the environment's phrase; the CNPJ is the supermarket's.
    EXPECT_TRUE(texto.contains(QStringLiteral("41.827.365/0001-71")));
    EXPECT_TRUE(texto.contains(QStringLiteral("141260000710101")));
    // The attached XML is the one the note keeps.
    EXPECT_EQ(QString::fromUtf8(a.at(chave + QStringLiteral(".xml"))), nfe.procs[chave]);
    // An authorised note's DANFE carries no conference stamp.
    EXPECT_FALSE(texto.contains(QStringLiteral("Conferência")));
    // Nothing of the mail stays in the temporary folder.
    EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath(chave + QStringLiteral(".pdf"))));
    EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath(chave + QStringLiteral(".xml"))));
    // The window's own conference report still reads its selection key.
    EXPECT_TRUE(j->Q_DanfeConferencia.sql().text().contains(QStringLiteral("ZELTA.CLAUSULA_IN WHERE CHAVE = 5")));
}

TEST_F(CargaDemoNativo, ACancelledNotesDanfeIsStampedAsCancelled) {
    carregaDemo(db, {"55_componente_local_envio.sql", "66_componente_local_documentos.sql"});
    auto j = janelaEnvio();
    // The cancelled note's XML is the authorised one: the mark comes from the note's situation.
    ASSERT_FALSE(db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97104"))
                     .toString()
                     .contains(QStringLiteral("procEventoNFe")));
    const QString arquivo = j->exportarDanfePdf(chaveNota(97104));
    const QString texto = print::printtest::pdfText(arquivo);
    QFile::remove(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("NF-e CANCELADA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000.004.304")));
    EXPECT_TRUE(texto.contains(QStringLiteral("COSTELA BOVINA RESFRIADA")));
    // The authorised note has no mark.
    const QString autorizada = j->exportarDanfePdf(chaveNota(97103));
    EXPECT_FALSE(print::printtest::pdfText(autorizada).contains(QStringLiteral("CANCELADA")));
    QFile::remove(autorizada);
    EXPECT_THROW(j->exportarDanfePdf(QStringLiteral("41261212345678000190550010000099991000099990")), Exception);
}

TEST_F(CargaDemoNativo, AFailingDanfeStillMailsTheXmlAndSaysSoInTheLog) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET QUANTIDADE_PALLET = 0 WHERE SEQUENCIAL_ROMANEIO = 7101"));
    // The layout cannot read the note's items.
    db.exec(QStringLiteral("DROP TABLE ZELTA_NFE.ITEM_NOTA"));
    auto j = janelaEnvio();
    envia(*j, 97101);
    ASSERT_EQ(situacao(97101), QStringLiteral("A"));
    const auto m = smtp.takeMessage();
    ASSERT_TRUE(m.has_value());
    const QString chave = chaveNota(97101);
    const auto a = anexos(m->data);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(a.count(chave + QStringLiteral(".xml")));
    const QStringList log = j->RichProgresso->lines();
    int linha = -1;
    for (int i = 0; i < log.size(); ++i)
        if (log[i].startsWith(QStringLiteral("Não foi possível gerar o PDF do DANFE da nota 4301: "))) linha = i;
    ASSERT_GE(linha, 0) << log.join(u'\n').toStdString();
    EXPECT_EQ(j->RichProgresso->lineColor(linha), QColor(Qt::red));
}

TEST_F(CargaDemoNativo, ReenviaEmailLogsEachNoteAndOneFailureLeavesTheOthersToGo) {
    carregaDemo(db, {"55_componente_local_envio.sql", "66_componente_local_documentos.sql"});
    auto j = janelaEnvio();
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 97104);   // cancelled, Casa de Carnes: no billing address
    InsereClausulaIn(1, 97103);   // authorised, Supermercado Noroeste
    j->Q_NFeSelecionada.close();
    j->Q_NFeSelecionada.open();
    dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrYes);
    j->reenviarEmailNativo(j->Q_NFeSelecionada);
    const QStringList log = j->RichProgresso->lines();
    const int semEmail = int(log.indexOf(QStringLiteral("Não  existe email cadastrado para destinatário: Casa de Carnes Boa Vista ME, nota :4304")));
    ASSERT_GE(semEmail, 0) << log.join(u'\n').toStdString();
    EXPECT_EQ(j->RichProgresso->lineColor(semEmail), QColor(Qt::red));
    const int enviado = int(log.indexOf(QStringLiteral("! Nota: 4303 ! Destinatário :Supermercado Noroeste Ltda")));
    ASSERT_GE(enviado, 0) << log.join(u'\n').toStdString();
    EXPECT_EQ(j->RichProgresso->lineColor(enviado), QColor(0, 128, 0));
    EXPECT_EQ(log.mid(enviado - 4, 4), (QStringList{QStringLiteral("Configurando envio de email..."), QStringLiteral("Carregando parâmetros..."),
                                                    QStringLiteral("Enviando email..."), QStringLiteral("Recuperando retorno...")}));
    const auto m = smtp.takeMessage();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->recipients, QStringList{QStringLiteral("nfe@supernoroeste.com.br")});
    EXPECT_TRUE(j->B_ReenviaEmail->isEnabled());

    // A server that cannot be reached: the note's line is red, the next note still goes.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                           "VALUES (70021, 7002, 'nfe@boavista.com.br', 'FA')"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET PORTA_SMTP = 1 WHERE CODIGO_EMPRESA = 11"));
    dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrYes);
    j->reenviarEmailNativo(j->Q_NFeSelecionada);
    const QStringList falhas = j->RichProgresso->lines();
    int vermelhas = 0;
    for (int i = 0; i < falhas.size(); ++i) vermelhas += j->RichProgresso->lineColor(i) == QColor(Qt::red);
    EXPECT_EQ(vermelhas, 2) << falhas.join(u'\n').toStdString();
    EXPECT_EQ(falhas.count(QStringLiteral("Enviando email...")), 2);
}

TEST_F(CargaDemoNativo, ALoginIsNeverSentToAServerThatCannotEncryptIt) {
    // A mail server asking for a login on a port other than 465 or 587 must
    // offer STARTTLS; the relay double does not, so nothing is sent.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET USUARIO_AUT_SMTP = 'nfe', SENHA_EMAIL = 'segredo-do-smtp' "
                           "WHERE CODIGO_EMPRESA = 11"));
    carregaDemo(db, {"55_componente_local_envio.sql", "66_componente_local_documentos.sql"});
    auto j = janelaEnvio();
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 97103);
    j->Q_NFeSelecionada.close();
    j->Q_NFeSelecionada.open();
    dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrYes);
    j->reenviarEmailNativo(j->Q_NFeSelecionada);
    EXPECT_FALSE(smtp.takeMessage(300).has_value());
    for (const QString& c : smtp.commands()) EXPECT_FALSE(c.startsWith(QStringLiteral("AUTH"), Qt::CaseInsensitive));
    const QStringList log = j->RichProgresso->lines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(j->RichProgresso->lineColor(int(log.size()) - 1), QColor(Qt::red));
    for (const QString& l : log) EXPECT_FALSE(l.contains(QStringLiteral("segredo-do-smtp"))) << l.toStdString();
    EXPECT_TRUE(j->spdNFe().EmailSettings.Senha.isEmpty());
}

class CargaDemoNativoPagina : public CargaDemoNativo {
protected:
    void SetUp() override {
        CargaDemoNativo::SetUp();
        RegistraNativosTeste(pasta.path(), janelas);
    }
    void TearDown() override {
        LiberaNativosTeste(janelas);
        CargaDemoNativo::TearDown();
    }
    QList<QPointer<TF_eDoc_Nativo>> janelas;
};

TEST_F(CargaDemoNativoPagina, NFePageShowsTheProtocolWithItsDateAndTheSlipLine) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 11, pasta.path());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    QString linha, protocolo, esperado;
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        linha = j->camposNFe.at(QStringLiteral("LINHA_DIGITAVEL"))->text();
        protocolo = j->camposNFe.at(QStringLiteral("PROTOCOLO"))->text();
        esperado = db::Query::scalar(QStringLiteral("SELECT '141250000731128 - ' || TO_CHAR(TRUNC(SYSDATE) - 2 + 10 / 24, "
                                                    "'DD/MM/YYYY HH24:MI:SS') FROM DUAL"))
                       .toString();
        EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("edoc_nativo_pagina_nfe.png")));
        d.close();
    });
    TNFe nota;
    j->gerenciarNFe(97103, nota);
    EXPECT_EQ(protocolo, esperado);
    // A bank 341 line of the note's slip, for its value, with every check digit right.
    const QString digitos = SomenteNumeros(linha);
    EXPECT_TRUE(ValidaLinhaDigitavel(digitos)) << linha.toStdString();
    EXPECT_TRUE(linha.startsWith(QStringLiteral("34191.")));
    EXPECT_TRUE(digitos.endsWith(QStringLiteral("0005211875")));
    const QString barras = digitos.left(4) + digitos.mid(32, 15) + digitos.mid(4, 5) + digitos.mid(10, 10) + digitos.mid(21, 10);
    EXPECT_TRUE(ValidaCodigoBarrasBoleto(barras)) << barras.toStdString();
    // Itaú's free field: portfolio, nosso número and its modulus-10 digit over
    // agency, account, portfolio and number; agency, account and its digit; 000.
    const auto modulo10 = [](const QString& s) {
        int soma = 0, peso = 2;
        for (qsizetype i = s.size() - 1; i >= 0; --i) {
            const int p = s.at(i).digitValue() * peso;
            soma += p / 10 + p % 10;
            peso = 3 - peso;
        }
        return (10 - soma % 10) % 10;
    };
    const QString livre = barras.mid(19, 25);
    EXPECT_EQ(livre.mid(11, 1).toInt(), modulo10(livre.mid(12, 4) + livre.mid(16, 5) + livre.left(3) + livre.mid(3, 8)))
        << livre.toStdString();
    EXPECT_EQ(livre.mid(21, 1).toInt(), modulo10(livre.mid(12, 9))) << livre.toStdString();
    EXPECT_EQ(livre.right(3), QStringLiteral("000"));
    // The due-date factor is the title's due date.
    const int dias = QDate(1997, 10, 7).daysTo(QDate::currentDate().addDays(26));
    EXPECT_EQ(digitos.mid(33, 4).toInt(), (dias - 1000) % 9000 + 1000);

    // A note without slips shows an empty line.
    TNFe outra;
    QString vazia = QStringLiteral("?");
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        vazia = j->camposNFe.at(QStringLiteral("LINHA_DIGITAVEL"))->text();
        d.close();
    });
    IImplementsEdocRef ref2;
    CriarGerenciadorEdoc(0, ref2, 11, pasta.path());
    auto* j2 = dynamic_cast<TF_eDoc_Nativo*>(ref2.janela());
    ASSERT_NE(j2, nullptr);
    j = j2;
    j2->gerenciarNFe(97104, outra);
    EXPECT_EQ(vazia, QString());
}

// --- Printing and preview of the plant's DANFE ----------------------------------------------------

QString textoDocumento(const print::Document& d) {
    QStringList t;
    for (int i = 0; i < d.pageCount(); ++i) t << d.page(i).texts();
    return t.join(u'\n');
}

// Load 7101's notes printed on the plant's laser printer, recorded: 97101 in
// typing (4301), 97102 in processing (4302), 97103 authorised (4303), 97104
// cancelled (4304) and 97105 sent under EPEC (4305, emitted in contingency).
class ImpressaoDemoNativo : public CargaDemoNativo {
protected:
    void SetUp() override {
        // The merged files are named by the second: each test its own temporary folder.
        ASSERT_TRUE(temporaria.isValid());
        tmpdirAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        CargaDemoNativo::SetUp();
        // The notes' contents, and what the plant prints and mails once they left.
        carregaDemo(db, QStringLiteral("55_componente_local_envio.sql"));
        carregaDemo(db, QStringLiteral("66_componente_local_documentos.sql"));
        // The note sent under EPEC prints before its authorisation, from the NFe it signed.
        carregaDemo(db, QStringLiteral("9k_documentos_digitacao.sql"));
        guardaXmlAssinado(97105, false);
    }
    void TearDown() override {
        CargaDemoNativo::TearDown();
        if (tmpdirAnterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior);
    }

    void parametrosVendas(int imprimePDF, int tarja) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = :P, NFE_TARJA_CANCELADA = :T "
                               "WHERE CODIGO_EMPRESA = 11"),
                params({{QStringLiteral("P"), imprimePDF}, {QStringLiteral("T"), tarja}}));
    }

    std::unique_ptr<TF_eDoc_Nativo> janela() {
        auto j = janelaEnvio();
        j->FNomeImpressora = QStringLiteral("Laser Expedicao");
        return j;
    }

    static db::Query& selecao(TF_eDoc_Nativo& j, std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        j.Q_NFeSelecionada.close();
        j.Q_NFeSelecionada.open();
        return j.Q_NFeSelecionada;
    }

    // Page 1 of a PDF as a picture among the test program's artifacts.
    static bool salvaPaginaPdf(const QString& pdf, const QString& nome) {
        const QString pastaArtefatos = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pastaArtefatos);
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                        pdf, pastaArtefatos + u'/' + nome});
        return pdftoppm.waitForFinished(30000) &&
               QFileInfo::exists(pastaArtefatos + u'/' + nome + QStringLiteral(".png"));
    }

    QTemporaryDir temporaria;
    QByteArray tmpdirAnterior;
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instalaServicos{servicos};
};

// On the printer: the authorised note gets its DANFE on the chosen printer;
// the typed and processing notes are listed; the cancelled note, last of the
// selection (in number order), comes out of the conference DANFE stamped
// "Cancelado" on the same printer.
TEST_F(ImpressaoDemoNativo, PrintsTheDanfeOfPrintableNotesAndTheCancelledLastOneStamped) {
    parametrosVendas(0, 1);
    auto j = janela();
    dialogs
        .expect(
            QStringLiteral("Os Documentos 4301, 4302 não serão impressos pois não se encontram Autorizados, Cancelados "
                           "ou Denegados!\rOS outros Documentos Selecionados foram impressos!"))
        .type(ui::mtWarning);
    j->ImprimirNFe(selecao(*j, {97104, 97101, 97102, 97103}));
    dialogs.verify();
    ASSERT_EQ(servicos.printed.size(), 2u);
    for (const auto& pedido : servicos.printed) EXPECT_EQ(pedido.printerName, QStringLiteral("Laser Expedicao"));
    const QString primeiro = textoDocumento(servicos.printedDocuments[0]);
    EXPECT_TRUE(primeiro.contains(QStringLiteral("Nº 000.004.303"))) << primeiro.toStdString();
    EXPECT_FALSE(primeiro.contains(QStringLiteral("Conferência")));
    EXPECT_FALSE(primeiro.contains(QStringLiteral("Cancelado")));
    const QString conferencia = textoDocumento(servicos.printedDocuments[1]);
    EXPECT_TRUE(conferencia.contains(QStringLiteral("Cancelado"))) << conferencia.toStdString();
    EXPECT_TRUE(conferencia.contains(QStringLiteral("Nº 000.004.304")));
    EXPECT_FALSE(conferencia.contains(QStringLiteral("Nº 000.004.301")));
    EXPECT_TRUE(servicos.printedFiles.empty());
    EXPECT_TRUE(servicos.opened.isEmpty());
}

// With every selected note pending and cancelled notes not stamped, nothing
// prints and every number is listed; the stamp then only matters for the last note.
TEST_F(ImpressaoDemoNativo, AllPendingWithoutTheStampPrintsNothingAndListsEveryNumber) {
    parametrosVendas(0, 0);
    auto j = janela();
    dialogs
        .expect(QStringLiteral("Os Documentos 4301, 4302, 4304 não serão impressos pois não se encontram Autorizados, "
                               "Cancelados ou Denegados!"))
        .type(ui::mtWarning);
    j->ImprimirNFe(selecao(*j, {97101, 97104, 97102}));
    dialogs.verify();
    EXPECT_TRUE(servicos.printed.empty());

    // Stamped, the cancelled note counts as printed, but the conference DANFE
    // prints only when the last note is the cancelled one; the note emitted
    // in contingency prints before its authorisation.
    parametrosVendas(0, 1);
    dialogs
        .expect(
            QStringLiteral("Os Documentos 4301, 4302 não serão impressos pois não se encontram Autorizados, Cancelados "
                           "ou Denegados!\rOS outros Documentos Selecionados foram impressos!"))
        .type(ui::mtWarning);
    j->ImprimirNFe(selecao(*j, {97101, 97104, 97102, 97105}));
    dialogs.verify();
    ASSERT_EQ(servicos.printed.size(), 1u);
    const QString danfe = textoDocumento(servicos.printedDocuments[0]);
    EXPECT_TRUE(danfe.contains(QStringLiteral("Nº 000.004.305"))) << danfe.toStdString();
    EXPECT_FALSE(danfe.contains(QStringLiteral("Cancelado")));

    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!")).type(ui::mtWarning);
    j->ImprimirNFe(selecao(*j, {}));
    dialogs.verify();
}

// A company that prints PDFs gets the DANFE merged into one file, which goes
// to the chosen printer through the print layer (no desktop verb); pending
// notes are left to the conference DANFE and not listed.
TEST_F(ImpressaoDemoNativo, PdfModeMergesTheDanfesAndPrintsTheFileOnTheChosenPrinter) {
    parametrosVendas(1, 0);
    auto j = janela();
    dialogs.expect(QStringLiteral("Documentos impressos na impressora padrão!")).type(ui::mtInformation);
    j->ImprimirNFe(selecao(*j, {97103, 97101, 97105}));
    dialogs.verify();
    ASSERT_EQ(servicos.printedFiles.size(), 1u);
    const auto& [arquivo, impressora] = servicos.printedFiles[0];
    EXPECT_EQ(impressora, QStringLiteral("Laser Expedicao"));
    EXPECT_TRUE(QFileInfo(arquivo).fileName().contains(QRegularExpression(QStringLiteral("^Danfe\\d{14}\\.pdf$"))))
        << arquivo.toStdString();
    EXPECT_EQ(print::printtest::pdfPageCount(arquivo), 2);
    const QString texto = print::printtest::pdfText(arquivo);
    EXPECT_LT(texto.indexOf(QStringLiteral("Nº 000.004.303")), texto.indexOf(QStringLiteral("Nº 000.004.305")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Nº 000.004.301")));
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 97101")).toInt(),
        1);
    EXPECT_TRUE(servicos.printed.empty());
}

// "Preview": the authorised note's DANFE opens as a merged PDF (its XML,
// missing on the note, read from the component's folder and kept), and the
// typed note shows in the conference DANFE "para Conferência".
TEST_F(ImpressaoDemoNativo, PreviewOpensTheDanfeAndShowsTheOthersForConference) {
    parametrosVendas(0, 1);
    const QString chave = chaveNota(97103);
    const QString xml =
        db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
            .toString();
    ASSERT_TRUE(xml.contains(QStringLiteral("<protNFe")));
    {
        QFile f(pasta.filePath(chave + QStringLiteral("-nfe.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
    }
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 97103"));
    auto j = janela();
    j->spdNFe().DiretorioXmlDestinatario = pasta.path() + u'/';
    QStringList titulo;
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        titulo = {j->ppLabelTitulo1->text, j->ppLabelTitulo2->text, j->ppLabelTitulo3->text};
        auto& preview = static_cast<print::PreviewWindow&>(d);
        const QString texto = preview.document().page(0).texts().join(u'\n');
        EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000.004.301"))) << texto.toStdString();
        const QString pastaArtefatos = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pastaArtefatos);
        EXPECT_TRUE(print::PageRenderer::toImage(preview.document().page(0), 110)
                        .save(pastaArtefatos + QStringLiteral("/edoc_nativo_danfe_conferencia.png")));
        // The merged DANFE was opened before the conference report.
        EXPECT_EQ(servicos.opened.size(), 1);
        d.close();
    });
    j->VisualizarNFe(selecao(*j, {97101, 97103}));
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(titulo,
              (QStringList{QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")}));
    ASSERT_EQ(servicos.opened.size(), 1);
    const QString texto = print::printtest::pdfText(servicos.opened[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000.004.303"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CONTRAFILE BOVINO RESFRIADO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("52.118,75")));
    EXPECT_TRUE(salvaPaginaPdf(servicos.opened[0], QStringLiteral("edoc_nativo_danfe_preview")));
    EXPECT_EQ(j->RichProgresso->lines(),
              (QStringList{QStringLiteral("Buscando documentos eletrônicos..."),
                           QStringLiteral("Realizando download da NF-e 4303 ..."),
                           QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")}));
    EXPECT_EQ(db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
                  .toString(),
              xml);
}

// The blanks older manager answers left in ARQUIVO_NFE are no XML: the
// preview fills the note from the component's file and draws its DANFE; a
// stored copy is drawn as it is and never replaced by the file.
TEST_F(ImpressaoDemoNativo, PreviewFillsABlankXmlFromTheComponentsFileAndKeepsAStoredOne) {
    parametrosVendas(0, 1);
    const QString chave = chaveNota(97103);
    const QString xml =
        db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
            .toString();
    ASSERT_TRUE(xml.contains(QStringLiteral("CONTRAFILE BOVINO RESFRIADO")));
    QString outro = xml;
    outro.replace(QStringLiteral("CONTRAFILE BOVINO RESFRIADO"), QStringLiteral("ACEM BOVINO CONGELADO"));
    struct Caso {
        const char* nome;
        QString guardado;   // the column before the preview
        QString arquivo;    // the component's file
        QString produto;    // what the DANFE shows
    };
    const Caso casos[] = {
        {"dois brancos", QStringLiteral("  "), xml, QStringLiteral("CONTRAFILE BOVINO RESFRIADO")},
        {"cópia guardada", xml, outro, QStringLiteral("CONTRAFILE BOVINO RESFRIADO")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            QFile f(pasta.filePath(chave + QStringLiteral("-nfe.xml")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.arquivo.toUtf8());
        }
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :X WHERE ID_NOTA_FISCAL = 97103"),
                params({{QStringLiteral("X"), c.guardado}}));
        servicos.opened.clear();
        auto j = janela();
        j->spdNFe().DiretorioXmlDestinatario = pasta.path() + u'/';
        j->VisualizarNFe(selecao(*j, {97103}));
        EXPECT_EQ(runner.pending(), 0);
        ASSERT_EQ(servicos.opened.size(), 1) << j->RichProgresso->lines().join(u'\n').toStdString();
        const QString texto = print::printtest::pdfText(servicos.opened[0]);
        EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000.004.303"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.produto)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("ACEM BOVINO CONGELADO")));
        EXPECT_EQ(db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"))
                      .toString(),
                  xml);
    }
}

// A cancelled note is previewed stamped "Cancelado" when the company stamps
// them, and refused with a warning when it does not.
TEST_F(ImpressaoDemoNativo, PreviewOfACancelledNoteFollowsTheCompanysStamp) {
    parametrosVendas(0, 1);
    auto j = janela();
    QStringList titulo;
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        titulo = {j->ppLabelTitulo1->text, j->ppLabelTitulo2->text, j->ppLabelTitulo3->text};
        d.close();
    });
    j->VisualizarNFe(selecao(*j, {97104}));
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(titulo, (QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}));
    EXPECT_TRUE(servicos.opened.isEmpty());

    parametrosVendas(0, 0);
    dialogs.expect(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"))
        .type(ui::mtWarning);
    j->VisualizarNFe(selecao(*j, {97104}));
    dialogs.verify();
}

// "Imprime" on the NF-e page of the plant's window reaches the printing.
TEST_F(CargaDemoNativoPagina, ImprimeOnTheNFePagePrintsTheAuthorisedNotesDanfe) {
    carregaDemo(db, {"55_componente_local_envio.sql", "66_componente_local_documentos.sql"});
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instalaServicos{servicos};
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 11, pasta.path());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        dialogs.expect(QStringLiteral("Documentos impressos na impressora padrão!")).type(ui::mtInformation);
        j->executarAcao(TAcaoEdoc::Imprime);
        d.close();
    });
    TNFe nota;
    j->gerenciarNFe(97103, nota);
    dialogs.verify();
    ASSERT_EQ(servicos.printedDocuments.size(), 1u);
    EXPECT_TRUE(textoDocumento(servicos.printedDocuments[0]).contains(QStringLiteral("Nº 000.004.303")));
}

// The plant's load page after the load left: resending its e-mail tells the
// carrier at both its addresses the load's invoices, and sends the
// supermarket the expedition file of its authorised invoice.
TEST_F(CargaDemoNativoPagina, DemoLoadResendTellsTheCarrierAndSendsTheExpeditionFile) {
    carregaDemo(db, QStringLiteral("55_componente_local_envio.sql"));
    carregaDemo(db, QStringLiteral("66_componente_local_documentos.sql"));
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7101);
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 11, pasta.path());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        // The clerk ticks the load's authorised and cancelled notes, whose e-mail may go again.
        db::Query& lista = j->Q_Romaneio;
        for (lista.first(); !lista.eof(); lista.next()) {
            const QString situacao = lista.fieldByName("SITUACAO").asString();
            lista.edit();
            lista.fieldByName("SEL").setValue(situacao == u"A" || situacao == u"C" ? 1 : 0);
            lista.post();
        }
        dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrNo);
        j->executarAcao(TAcaoEdoc::ReenviaEmail);
        EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("edoc_nativo_demo_romaneio_avisos.png")));
        d.close();
    });
    j->gerenciarRomaneio();
    dialogs.verify();
    const QList<QVariantList> avisos =
        db.rows(QStringLiteral("SELECT ID_PROCESSO_NOTIFICACAO, DESTINATARIO, ASSUNTO, MENSAGEM FROM ZELTA.NOTIFICACAO "
                               "ORDER BY ID_NOTIFICACAO"));
    ASSERT_EQ(avisos.size(), 3) << render(avisos).toStdString();
    EXPECT_EQ(avisos[0][1].toString(), QStringLiteral("trafego@transnoroeste.com.br"));
    EXPECT_EQ(avisos[1][1].toString(), QStringLiteral("sac@transnoroeste.com.br"));
    for (int i : {0, 1}) {
        EXPECT_EQ(avisos[i][0].toInt(), 5);
        EXPECT_EQ(avisos[i][2].toString(), QStringLiteral("Romaneio 7101 - placa BEE4R22 - notas autorizadas"));
        const QString corpo = avisos[i][3].toString();
        EXPECT_TRUE(corpo.contains(QStringLiteral("     Nota: 4303\r\n"))) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(QStringLiteral("     Peso Bruto: 2021,15 Kg \r\n")));
        EXPECT_TRUE(corpo.contains(QStringLiteral("     Valor Total: R$ 52118,75\r\n"))) << corpo.toStdString();
    }
    EXPECT_EQ(avisos[2][0].toInt(), 7);
    EXPECT_EQ(avisos[2][1].toString(), QStringLiteral("nfe@supernoroeste.com.br"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT ANEXO FROM ZELTA.NOTIFICACAO_ANEXO")).toByteArray(),
              QByteArray("000004303;CONTRAFILE BOVINO RESFRIADO\r\n000004303;ACEM BOVINO RESFRIADO\r\n"));
}

} // namespace
} // namespace zelta::test
