// The whole demo made as the host makes it (its setup, every demo file, then
// the companies' test certificates and the notes it signs with them) a month
// from now and on a January (when last week was last year): every signed
// document the demo stores still meets its published schema, its signature
// verifies back with its issuer's certificate, its protocol's digest names
// that copy, and its row agrees with it (key, emission day, protocol, total);
// a row whose key another document refers to finds it.
#include "edoc/ComponentesFiscais.h"
#include "host/zelta-host-demo-cert.h"
#include "platform/core/CheckDigit.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/x509.h>
#include <sqlite3.h>

namespace zelta::test {
namespace {

QString campo(const QString& xml, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(nome));
    return re.match(xml).captured(1);
}

// The subject of the certificate a signature carries in its KeyInfo.
QString titularDoCertificado(const QString& xml) {
    const QByteArray der = QByteArray::fromBase64(campo(xml, QStringLiteral("X509Certificate")).remove(QRegularExpression(QStringLiteral("\\s"))).toLatin1());
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* cert = d2i_X509(nullptr, &p, long(der.size()));
    if (!cert) return {};
    char nome[512];
    X509_NAME_oneline(X509_get_subject_name(cert), nome, sizeof nome);
    X509_free(cert);
    return QString::fromUtf8(nome);
}

// The road modal of a manifest, under the namespace its schema is of.
QString modalRodoviario(const QString& xml) {
    const qsizetype a = xml.indexOf(QStringLiteral("<rodo>"));
    const qsizetype b = xml.indexOf(QStringLiteral("</rodo>"));
    if (a < 0 || b < a) return {};
    return QStringLiteral("<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") + xml.mid(a + 6, b + 7 - a - 6);
}

class DemoDocumentosDoDia : public ::testing::TestWithParam<QDate> {
protected:
    void SetUp() override {
        db::oracompat::DatabaseSetup setup = server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR));
        const QDateTime agora(GetParam(), QTime(10, 30));
        setup.clock = [agora] { return agora; };
        sessao = db::oracompat::EmbeddedConnection::openImage(*db::oracompat::EmbeddedConnection::buildImage(setup));
        sessao->setFixedTime(agora);
        if (setup.registerRoutines) setup.registerRoutines(sessao->routines());
        // What the host adds to a demo database it made.
        ASSERT_TRUE(pasta.isValid());
        const QString banco = pasta.filePath(QStringLiteral("zelta-demo.db"));
        host::criaCertificadosTesteDemo(*sessao, banco);
        host::assinaDocumentosAutorizadosDemo(*sessao);
    }
    QList<QVariantList> rows(const QString& sql) { return sessao->execute(sql).rows; }
    QVariant value(const QString& sql) { return rows(sql).value(0).value(0); }

    QTemporaryDir pasta;
    std::unique_ptr<db::oracompat::EmbeddedConnection> sessao;
};

TEST_P(DemoDocumentosDoDia, EverySignedStoredDocumentMeetsItsSchemaItsSignatureAndItsRow) {
    // Each family of authorised documents: the rows of those stored signed
    // (id, key, protocol, total, emission, XML, issuer's CNPJ, authorisation),
    // its schema and signature check, and the documents the demo must hold.
    struct Familia {
        const char* raiz;
        const char* total;
        const char* esquema;
        int (*verifica)(const QString&, QString*);
        const char* sql;
        QList<int> esperados;
    };
    const Familia familias[] = {
        {"NFe", "vNF", "nfe-4.00/procNFe_v4.00.xsd", &VerificarAssinaturasNFe,
         "SELECT X.ID_NOTA_FISCAL, X.CHAVE_ACESSO, X.NUMERO_PROTOCOLO, X.VALOR_TOTAL, X.DATA_EMISSAO, X.ARQUIVO_NFE,"
         "       E.CGC, X.DATA_AUTORIZACAO FROM ZELTA_NFE.NOTA_FISCAL X, ZELTA_FIS.EMPRESA E"
         " WHERE E.CODIGO_EMPRESA = X.CODIGO_EMPRESA AND X.ARQUIVO_NFE LIKE '%<Signature%' ORDER BY 1",
         // The head office's notes of loads 5120 and 5121, the plant's of load
         // 7101 and the distributor's of today (each second one cancelled since).
         {91020, 91021, 91022, 91023, 97103, 97104, 126801, 126802}},
        {"CTe", "vTPrest", "cte-4.00/procCTe_v4.00.xsd", &VerificarAssinaturasCTe,
         "SELECT X.ID_CTE, X.CHAVE_ACESSO, X.NUMERO_PROTOCOLO, X.VALOR_PRESTACAO, X.DATA_EMISSAO, X.ARQUIVO_CTE,"
         "       E.CGC, X.DATA_AUTORIZACAO FROM ZELTA_FIS.CTE X, ZELTA_FIS.EMPRESA E"
         " WHERE E.CODIGO_EMPRESA = X.CODIGO_EMPRESA AND X.ARQUIVO_CTE LIKE '%<Signature%' ORDER BY 1",
         // The authorised bills of loads 7101 and 5001.
         {71102, 71103, 95001}},
        {"MDFe", "vCarga", "mdfe-3.00/procMDFe_v3.00.xsd", &VerificarAssinaturasMDFe,
         "SELECT X.ID_MDFE, X.CHAVE_ACESSO, X.NUMERO_PROTOCOLO, X.TOTAL_VALOR_MERCADORIA_TRANSP, X.DATA_EMISSAO,"
         "       X.ARQUIVO_MDFE, E.CGC, X.DATA_AUTORIZACAO FROM ZELTA_FIS.MDFE X, ZELTA_FIS.EMPRESA E"
         " WHERE E.CODIGO_EMPRESA = X.CODIGO_EMPRESA AND X.ARQUIVO_MDFE LIKE '%<Signature%' ORDER BY 1",
         // The head office's manifest of trip 7001, the plant's of yesterday.
         {48001, 97151}},
    };
    for (const Familia& f : familias) {
        SCOPED_TRACE(f.raiz);
        const QString raiz = QString::fromLatin1(f.raiz);
        QList<int> guardados;
        for (const QVariantList& n : rows(QString::fromLatin1(f.sql))) {
            SCOPED_TRACE(n.value(0).toInt());
            guardados << n.value(0).toInt();
            const QString xml = n.value(5).toString();
            EXPECT_EQ(netdoubles::errosEsquema(xml, QString::fromLatin1(f.esquema)).join(u'\n').toStdString(), "");
            QString erro;
            EXPECT_EQ(f.verifica(xml, &erro), 1) << erro.toStdString();
            EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"") + raiz + n.value(1).toString() + u'"'))
                << n.value(1).toString().toStdString();
            EXPECT_EQ(campo(xml, QStringLiteral("ch") + raiz), n.value(1).toString());
            EXPECT_EQ(campo(xml, QStringLiteral("nProt")), n.value(2).toString());
            EXPECT_EQ(campo(xml, QString::fromLatin1(f.total)), QString::number(n.value(3).toDouble(), 'f', 2));
            EXPECT_EQ(campo(xml, QStringLiteral("dhEmi")).left(10), n.value(4).toDateTime().date().toString(Qt::ISODate));
            EXPECT_EQ(campo(xml, QStringLiteral("dhRecbto")).left(10), n.value(7).toDateTime().date().toString(Qt::ISODate));
            // The protocol names this copy, and its issuer signed it.
            EXPECT_EQ(campo(xml, QStringLiteral("digVal")), campo(xml, QStringLiteral("DigestValue")));
            const QString cnpj = n.value(6).toString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
            EXPECT_EQ(campo(xml.section(QStringLiteral("<emit>"), 1), QStringLiteral("CNPJ")), cnpj);
            EXPECT_TRUE(titularDoCertificado(xml).contains(u':' + cnpj)) << titularDoCertificado(xml).toStdString();
            if (raiz == u"MDFe") {
                // The road modal under its own schema, and every document carried is one the demo holds authorised.
                EXPECT_EQ(netdoubles::errosEsquema(modalRodoviario(xml), QStringLiteral("mdfe-3.00/mdfeModalRodoviario_v3.00.xsd"))
                              .join(u'\n')
                              .toStdString(),
                          "");
                int carregados = 0;
                for (auto m = QRegularExpression(QStringLiteral("<ch(NFe|CTe)>([0-9]{44})</ch")).globalMatch(xml);
                     m.hasNext();) {
                    const auto d = m.next();
                    ++carregados;
                    const QString tabela = d.captured(1) == u"NFe" ? QStringLiteral("ZELTA_NFE.NOTA_FISCAL")
                                                                    : QStringLiteral("ZELTA_FIS.CTE");
                    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CHAVE_ACESSO = '%2' AND SITUACAO = 'A'"
                                                   "   AND DATA_AUTORIZACAO <= (SELECT DATA_EMISSAO FROM ZELTA_FIS.MDFE"
                                                   "                             WHERE ID_MDFE = %3)")
                                        .arg(tabela, d.captured(2))
                                        .arg(n.value(0).toInt()))
                                  .toInt(),
                              1)
                        << d.captured(2).toStdString();
                }
                EXPECT_GE(carregados, 1);
            }
        }
        for (int id : f.esperados) EXPECT_TRUE(guardados.contains(id)) << id;
    }

    // Every own document signed is of the environment its company works in.
    for (const QVariantList& d : rows(QStringLiteral(
             "SELECT X.ID_NOTA_FISCAL, X.ARQUIVO_NFE, P.IDENTIFICACAO_AMBIENTE_NFE FROM ZELTA_NFE.NOTA_FISCAL X,"
             "       ZELTA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = X.CODIGO_EMPRESA AND X.ARQUIVO_NFE LIKE '%<Signature%'"
             " UNION ALL "
             "SELECT X.ID_NOTA_FISCAL, X.XML_CANCELAMENTO, P.IDENTIFICACAO_AMBIENTE_NFE FROM ZELTA_NFE.NOTA_FISCAL X,"
             "       ZELTA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = X.CODIGO_EMPRESA AND X.XML_CANCELAMENTO LIKE '%<Signature%'"))) {
        SCOPED_TRACE(d.value(0).toInt());
        const QString xml = d.value(1).toString();
        EXPECT_EQ(campo(xml, QStringLiteral("tpAmb")), d.value(2).toString());
        // And so is the authority's answer to it.
        const QString resposta = xml.contains(QLatin1String("<retEvento")) ? xml.section(QStringLiteral("<retEvento"), 1)
                                                                           : xml.section(QStringLiteral("<infProt>"), 1);
        EXPECT_EQ(campo(resposta, QStringLiteral("tpAmb")), d.value(2).toString());
    }

    // A cancelled note keeps its cancellation as the authority registered it:
    // the issuer's signed event naming the note's key and authorisation, its
    // registration under the row's protocol on the row's day.
    int cancelamentos = 0;
    for (const QVariantList& c : rows(QStringLiteral(
             "SELECT X.ID_NOTA_FISCAL, X.CHAVE_ACESSO, X.NUMERO_PROTOCOLO, X.NUMERO_PROTOCOLO_CANCELAMENTO,"
             "       X.DATA_CANCELAMENTO, X.XML_CANCELAMENTO, E.CGC, X.SITUACAO"
             "  FROM ZELTA_NFE.NOTA_FISCAL X, ZELTA_FIS.EMPRESA E"
             " WHERE E.CODIGO_EMPRESA = X.CODIGO_EMPRESA AND X.XML_CANCELAMENTO LIKE '%<Signature%' ORDER BY 1"))) {
        SCOPED_TRACE(c.value(0).toInt());
        ++cancelamentos;
        const QString xml = c.value(5).toString();
        EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procEventoCancNFe_v1.00.xsd")).join(u'\n').toStdString(),
                  "");
        QString erro;
        EXPECT_EQ(VerificarAssinaturasEvento(xml, &erro), 1) << erro.toStdString();
        EXPECT_EQ(c.value(7).toString(), QStringLiteral("C"));
        const QString evento = xml.section(QStringLiteral("<retEvento"), 0, 0);
        const QString registro = xml.section(QStringLiteral("<retEvento"), 1);
        EXPECT_EQ(campo(evento, QStringLiteral("chNFe")), c.value(1).toString());
        EXPECT_EQ(campo(evento, QStringLiteral("nProt")), c.value(2).toString());
        EXPECT_EQ(campo(registro, QStringLiteral("chNFe")), c.value(1).toString());
        EXPECT_EQ(campo(registro, QStringLiteral("nProt")), c.value(3).toString());
        EXPECT_EQ(campo(registro, QStringLiteral("cStat")), QStringLiteral("135"));
        const QDateTime cancelada = c.value(4).toDateTime();
        EXPECT_EQ(campo(registro, QStringLiteral("dhRegEvento")).left(19),
                  cancelada.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        EXPECT_LE(campo(evento, QStringLiteral("dhEvento")).left(19),
                  cancelada.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        // Cancelled after it was authorised.
        EXPECT_GT(cancelada, value(QStringLiteral("SELECT DATA_AUTORIZACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                       .arg(c.value(0).toInt()))
                                 .toDateTime());
        const QString cnpj = c.value(6).toString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
        EXPECT_EQ(campo(evento, QStringLiteral("CNPJ")), cnpj);
        EXPECT_TRUE(titularDoCertificado(xml).contains(u':' + cnpj)) << titularDoCertificado(xml).toStdString();
    }
    // The plant's note of load 7101 and the distributor's of today.
    EXPECT_EQ(cancelamentos, 2);

    int eventos = 0;
    for (const QVariantList& e : rows(QStringLiteral(
             "SELECT C.ID_NOTA_FISCAL_CCE, N.CHAVE_ACESSO, C.NUMERO_PROTOCOLO, C.DATA_REGISTRO_EVENTO, C.XML"
             "  FROM ZELTA_NFE.NOTA_FISCAL_CCE C, ZELTA_NFE.NOTA_FISCAL N"
             " WHERE N.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL AND C.XML LIKE '%<Signature%'"))) {
        SCOPED_TRACE(e.value(0).toInt());
        ++eventos;
        const QString xml = e.value(4).toString();
        EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procEventoNFe_v1.00.xsd")).join(u'\n').toStdString(),
                  "");
        QString erro;
        EXPECT_EQ(VerificarAssinaturasEvento(xml, &erro), 1) << erro.toStdString();
        EXPECT_EQ(campo(xml, QStringLiteral("chNFe")), e.value(1).toString());
        EXPECT_EQ(campo(xml, QStringLiteral("nProt")), e.value(2).toString());
        const QDate registro = e.value(3).toDateTime().date();
        EXPECT_EQ(campo(xml, QStringLiteral("dhEvento")).left(10), registro.toString(Qt::ISODate));
        // The letter corrects a note authorised before it, in the key's month.
        EXPECT_EQ(e.value(1).toString().mid(2, 4), value(QStringLiteral(
            "SELECT TO_CHAR(N.DATA_EMISSAO, 'YYMM') FROM ZELTA_NFE.NOTA_FISCAL N, ZELTA_NFE.NOTA_FISCAL_CCE C"
            " WHERE N.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL AND C.ID_NOTA_FISCAL_CCE = %1").arg(e.value(0).toInt())).toString());
    }
    EXPECT_GE(eventos, 1);
}

// The suppliers' documents the demo stores for their entry: each announced
// row shows the day and total its own XML holds, and no instalment falls due
// before the day the demo is made (the day they are booked).
TEST_P(DemoDocumentosDoDia, EverySupplierDocumentWaitingAgreesWithItsRowAndFallsDueAfterToday) {
    const QRegularExpression emissao(QStringLiteral("<dh?Emi>(\\d{4}-\\d{2}-\\d{2})"));
    const QRegularExpression vencimento(QStringLiteral("<dVenc>([^<]*)</dVenc>"));
    int documentos = 0, anunciados = 0, parcelas = 0;
    for (const QVariantList& d : rows(QStringLiteral("SELECT X.CHAVE, X.ARQUIVO_XML, M.DHEMI, M.VALOR_TOTAL, M.CHAVE"
                                                     "  FROM ZELTA_FIS.MDE_XMLNFE X LEFT JOIN ZELTA_FIS.MDE_CONSULTARETORNO M"
                                                     "    ON M.CHAVE = X.CHAVE ORDER BY X.ID_MDE_XMLNFE"))) {
        const QString chave = d.value(0).toString();
        SCOPED_TRACE(chave.toStdString());
        const QString xml = d.value(1).toString();
        ++documentos;
        for (auto m = vencimento.globalMatch(xml); m.hasNext();) {
            ++parcelas;
            EXPECT_GE(QDate::fromString(m.next().captured(1), Qt::ISODate), GetParam());
        }
        if (d.value(4).isNull()) continue;
        ++anunciados;
        EXPECT_EQ(d.value(2).toDateTime().date().toString(Qt::ISODate).toStdString(),
                  emissao.match(xml).captured(1).toStdString());
        if (!d.value(3).isNull() && !campo(xml, QStringLiteral("vNF")).isEmpty()) {
            EXPECT_EQ(QString::number(d.value(3).toDouble(), 'f', 2).toStdString(),
                      QString::number(campo(xml, QStringLiteral("vNF")).toDouble(), 'f', 2).toStdString());
        }
    }
    EXPECT_GE(documentos, 5);
    EXPECT_GE(anunciados, 2);
    EXPECT_GE(parcelas, 8);
}

// The CNPJ's two check digits (modulus 11, weights 2 to 9 from the right).
bool cnpjValido(const QString& cnpj) {
    if (cnpj.size() != 14 || cnpj == QString(14, cnpj[0])) return false;
    const auto digito = [&](int n) {
        int soma = 0, peso = 2;
        for (int i = n - 1; i >= 0; --i) {
            soma += cnpj[i].digitValue() * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        return soma % 11 < 2 ? 0 : 11 - soma % 11;
    };
    return digito(12) == cnpj[12].digitValue() && digito(13) == cnpj[13].digitValue();
}

// Every CNPJ the demo writes (typed as 00.000.000/0000-00, in a column of
// CNPJs, in a document's CNPJ element) and every access key (in a column of
// keys, a document's Id or key element) has its right check digits, and a
// key's issuer is a CNPJ that has them. A document another party signed is
// theirs as it stands, and so are the rows that name that party as it does.
TEST_P(DemoDocumentosDoDia, EveryCnpjAndAccessKeyTheDemoWritesHasItsCheckDigits) {
    const QRegularExpression formatado(QStringLiteral("(?<![0-9])(\\d\\d)\\.(\\d{3})\\.(\\d{3})/(\\d{4})-(\\d\\d)(?![0-9])"));
    const QRegularExpression elemento(QStringLiteral("<CNPJ>(\\d{14})</CNPJ>"));
    const QRegularExpression chaveXml(
        QStringLiteral("(?:Id=\"(?:NFe|CTe|MDFe)|<ch(?:NFe|CTe|MDFe)>|<refNFe>|<refCTe>)(\\d{44})(?![0-9])"));
    const QRegularExpression soDigitos(QStringLiteral("^\\d{14}$"));
    const QRegularExpression chaveColuna(QStringLiteral("^\\d{44}$"));

    const QRegularExpression emitente(QStringLiteral("<emit><CNPJ>(\\d{14})</CNPJ>"));
    QSet<QString> empresas;
    for (const QVariantList& l : rows(QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA")))
        empresas.insert(l.value(0).toString().remove(QRegularExpression(QStringLiteral("[^0-9]"))));

    struct Achado {
        QString onde;
        QString valor;
        bool chave;
    };
    QList<Achado> achados;
    QSet<QString> assinadosPorOutros;
    sqlite3* db = sessao->handle();
    QStringList tabelas;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND instr(name, '.') > 0", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) tabelas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    int cnpjs = 0, chaves = 0;
    for (const QString& tabela : tabelas) {
        if (sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\"").arg(tabela).toUtf8().constData(), -1, &s,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            continue;
        }
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                if (sqlite3_column_type(s, i) != SQLITE_TEXT) continue;
                const QString v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
                const QString coluna = QString::fromUtf8(sqlite3_column_name(s, i)).toUpper();
                const QString onde = tabela + u'.' + coluna;
                const bool assinado = v.contains(QLatin1String("<Signature"));
                const auto acha = [&](const QString& valor, bool chave) {
                    achados.append({onde, valor, chave});
                    ++(chave ? chaves : cnpjs);
                };
                for (auto m = formatado.globalMatch(v); m.hasNext();) {
                    const auto x = m.next();
                    acha(x.captured(1) + x.captured(2) + x.captured(3) + x.captured(4) + x.captured(5), false);
                }
                if ((coluna.contains(QLatin1String("CNPJ")) || coluna.contains(QLatin1String("CGC"))) &&
                    soDigitos.match(v).hasMatch())
                    acha(v, false);
                if (coluna.contains(QLatin1String("CHAVE")) && chaveColuna.match(v).hasMatch()) acha(v, true);
                // A document another issuer signed: its parties stand as it names them.
                const bool deOutro = assinado && !empresas.contains(emitente.match(v).captured(1));
                for (auto m = elemento.globalMatch(v); m.hasNext();) {
                    const QString c = m.next().captured(1);
                    acha(c, false);
                    if (deOutro) assinadosPorOutros.insert(c);
                }
                for (auto m = chaveXml.globalMatch(v); m.hasNext();) acha(m.next().captured(1), true);
            }
        sqlite3_finalize(s);
    }
    QStringList erros;
    for (const Achado& a : achados) {
        if (a.chave) {
            if (a.valor.right(1).toInt() != core::digitoModulo11(QStringView(a.valor).left(43)))
                erros << QStringLiteral("%1: chave %2 com dígito errado").arg(a.onde, a.valor);
            const QString deQuem = a.valor.mid(6, 14);
            // A key of an individual (CPF) carries three zeros before it.
            if (!deQuem.startsWith(QLatin1String("000")) && !cnpjValido(deQuem) && !assinadosPorOutros.contains(deQuem))
                erros << QStringLiteral("%1: chave %2 de CNPJ inválido").arg(a.onde, a.valor);
        } else if (!cnpjValido(a.valor) && !assinadosPorOutros.contains(a.valor)) {
            erros << QStringLiteral("%1: CNPJ %2").arg(a.onde, a.valor);
        }
    }
    erros.removeDuplicates();
    EXPECT_EQ(erros.join(u'\n').toStdString(), "");
    EXPECT_GT(cnpjs, 100);
    EXPECT_GT(chaves, 40);
}

INSTANTIATE_TEST_SUITE_P(Dias, DemoDocumentosDoDia,
                         ::testing::Values(QDate::currentDate().addMonths(1),
                                           QDate(QDate::currentDate().year() + 1, 1, 3)),
                         [](const ::testing::TestParamInfo<QDate>& info) {
                             return info.index == 0 ? std::string("UmMesDepois") : std::string("Janeiro");
                         });

} // namespace
} // namespace zelta::test
