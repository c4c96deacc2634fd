#include "edoc/U_eDocTX2CTe.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/edoc/EdocFixture.h"

#include <QFile>

namespace zelta::test {
namespace {

QString arquivoGoldenCTe(const QString& nome) { return QStringLiteral(EDOC_GOLDEN_DIR "/") + nome; }

QString leArquivoCTe(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The bills of golden/cte_tx2.sql and golden/cte_tx2_substituicao.sql.
class TX2CTeTest : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        for (const char* arquivo : {"cte_tx2.sql", "cte_tx2_substituicao.sql"}) {
            const QString nome = QString::fromLatin1(arquivo);
            const QString semente = leArquivoCTe(arquivoGoldenCTe(nome));
            ASSERT_FALSE(semente.isEmpty()) << "golden/" << nome.toStdString() << " not found";
            db.engine().runScript(semente, QString(), nome);
        }
        dm.log = [this](const QString& linha, bool vermelho) { logs << (vermelho ? QStringLiteral("!") : QString()) + linha; };
    }

    TCTe gera(int id) {
        TCTe registro;
        registro.id_cte = id;
        dm.gerarTX2CTe(registro);
        return registro;
    }

    static QString campo(const QStringList& linhas, const QString& nome) {
        for (const QString& linha : linhas)
            if (linha.startsWith(nome + u'=')) return linha.mid(nome.size() + 1);
        return QStringLiteral("<ausente>");
    }

    void comparaGolden(const TCTe& registro, const QString& nome) {
        const QString golden = leArquivoCTe(arquivoGoldenCTe(nome));
        if (golden.isEmpty() && qEnvironmentVariableIsSet("EDOC_GRAVA_GOLDEN")) {
            QFile f(arquivoGoldenCTe(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write((registro.CTe.join(u'\n') + u'\n').toUtf8());
            return;
        }
        ASSERT_FALSE(golden.isEmpty()) << nome.toStdString() << " missing; the record was:\n"
                                       << registro.CTe.join(u'\n').toStdString();
        QStringList esperado = golden.split(u'\n');
        if (!esperado.isEmpty() && esperado.last().isEmpty()) esperado.removeLast();
        const qsizetype n = std::max(esperado.size(), registro.CTe.size());
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(registro.CTe.value(i, QStringLiteral("<fim>")).toStdString(),
                      esperado.value(i, QStringLiteral("<fim>")).toStdString())
                << nome.toStdString() << " line " << (i + 1);
    }

    TDataModule_TX2CTe dm;
    QStringList logs;
};

// One whole record per bill, line by line:
// - 3001, layout 4.00: the time zone on the dates, vehicles and drivers as
//   ObsCont, an NF-e and a paper note, the previous documents under one
//   issuer, the invoice, the technical responsible's hash;
// - 3002, layout 2.00: no time zone, forpag, the referenced CT-e, the pick-up
//   place, the road modal's driver, veic and moto groups with the other
//   owner's fields, another taker, ICMS of another state, no hash (flag 0) and
//   the test-environment issuer name;
// - 3003, layout 3.00 complement: the complemented key in the header and the
//   group with its components, no endorsement number, no vehicles, no invoice;
// - 3005, layout 4.00 substitute: the replaced key, the taker changed, the
//   taker's NF-e;
// - 3006, layout 3.00 substitute: the taker's paper note;
// - 3007, layout 2.00 substitute: the annulment CT-e of a taker outside ICMS;
// - 3008, layout 3.00 annulment: the annulled key and the declaration date.
TEST_F(TX2CTeTest, GoldenRecords) {
    const struct {
        int id;
        const char* arquivo;
    } casos[] = {
        {3001, "cte_3001_400.tx2"},
        {3002, "cte_3002_200.tx2"},
        {3003, "cte_3003_300_complemento.tx2"},
        {3005, "cte_3005_400_substituto.tx2"},
        {3006, "cte_3006_300_substituto.tx2"},
        {3007, "cte_3007_200_substituto.tx2"},
        {3008, "cte_3008_300_anulacao.tx2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        comparaGolden(gera(c.id), QString::fromLatin1(c.arquivo));
    }
    EXPECT_EQ(gera(3001).chave_acesso, QStringLiteral("51261211222333000181570010000045011000030010"));
}

TEST_F(TX2CTeTest, RelatedDocuments_Model55IsInfNFeWithKeyOnly_PaperNoteIsInfNF) {
    const TCTe r = gera(3001);
    const qsizetype nfe = r.CTe.indexOf(QStringLiteral("incluirInfNFe"));
    ASSERT_GE(nfe, 0);
    EXPECT_EQ(r.CTe.mid(nfe, 3), (QStringList{QStringLiteral("incluirInfNFe"),
                                              QStringLiteral("CHAVE_156=51261211222333000181550010000123451482135774"),
                                              QStringLiteral("salvarInfNFe")}));
    const qsizetype nf = r.CTe.indexOf(QStringLiteral("incluirInfNF"));
    ASSERT_GT(nf, nfe);
    const QStringList papel = r.CTe.mid(nf, r.CTe.indexOf(QStringLiteral("salvarInfNF"), nf) - nf + 1);
    EXPECT_EQ(campo(papel, QStringLiteral("MOD_605")), QStringLiteral("01"));
    EXPECT_EQ(campo(papel, QStringLiteral("CMUN_152")), QStringLiteral("5108402"));
    EXPECT_EQ(campo(papel, QStringLiteral("CHAVE_156")), QStringLiteral("<ausente>"));
}

// Which fields the flags leave out, bill by bill.
TEST_F(TX2CTeTest, FieldsPresentByLayoutKindAndFlags) {
    struct Caso {
        int id;
        const char* campo;
        const char* valor;
    } casos[] = {
        {3001, "DHEMI_13", "2026-12-17T06:15:00-04:00"},
        {3002, "DHEMI_13", "2026-12-17T07:40:00"},
        {3001, "FORPAG_9", "<ausente>"},
        {3002, "FORPAG_9", "0"},
        {3001, "VERSAO_2", "4.00"},
        {3002, "VERSAO_2", "2.00"},
        {3003, "VERSAO_2", "3.00"},
        {3001, "IDCSRT_475", "01"},
        {3002, "IDCSRT_475", "<ausente>"},
        {3002, "HASHCSRT_476", "<ausente>"},
        {3001, "NAVER_302", "<ausente>"}, // the 4.00 bill has no insurance group
        {3003, "NAVER_302", "<ausente>"},
        {3003, "VCARGA_675", "<ausente>"},
        {3003, "CHCTE_1414", "51261211222333000181570010000045011000030010"},
        {3001, "XNOME_97", "FRIGORIFICO SERRA AZUL LTDA"},
        {3002, "XNOME_97", "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
        {3002, "TOMA_38", "4"},
        {3002, "TOMA_36", "<ausente>"},
        {3001, "TOMA_36", "3"},
        {3002, "CST_630", "90"},
        {3002, "CST_624", "<ausente>"},
        {3003, "CST_618", "40"},
        {3003, "VICMSDESON_524", "42.00"},
        {3003, "PICMSUFFIM_677", "18.00"},
        {3001, "PICMSUFFIM_677", "<ausente>"},
        {3003, "RNTRC_305", "<ausente>"},
        {3001, "LOTA_307", "<ausente>"},
        {3001, "DPREV_306", "<ausente>"},
        {3002, "LOTA_307", "0"},
    };
    for (const Caso& c : casos) {
        const TCTe r = gera(c.id);
        EXPECT_EQ(campo(r.CTe, QString::fromLatin1(c.campo)), QString::fromUtf8(c.valor)) << c.id << " " << c.campo;
    }
}

// Insurance and toll vouchers are groups of layout 2.00 alone: the 2.00 bill
// writes them, the 4.00 and 3.00 bills with the same rows do not.
TEST_F(TX2CTeTest, InsuranceAndTollVouchersOnlyInLayout200) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, "
                       "NUMERO_APOLICE, NUMERO_AVERBACAO, VALOR_CARGA) VALUES (3, 3002, 4, 'SEGURADORA CENTRO OESTE', "
                       "'AP-55121', 'AV-000983', 18734.56)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, FORNECEDOR_CNPJ, NUMERO_COMPRA, "
        "RESPONSAVEL_CNPJ) VALUES (2, 3002, '04.088.208/0001-65', '880013', '11.222.333/0001-81')"));
    const auto grupos = [](const TCTe& r) {
        return QStringList{QString::number(r.CTe.count(QStringLiteral("incluirseg"))),
                           QString::number(r.CTe.count(QStringLiteral("incluirvalePed")))};
    };
    EXPECT_EQ(grupos(gera(3002)), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(campo(gera(3002).CTe, QStringLiteral("NCOMPRA_1003")), QStringLiteral("880013"));
    EXPECT_EQ(grupos(gera(3001)), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(grupos(gera(3003)), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

// Fields that hang on the layout or on the bill's own flags, each case on
// the fixture changed by one statement and put back afterwards.
TEST_F(TX2CTeTest, FieldsByLayoutAndFlags_OnChangedBills) {
    const QString chaveCTe = QStringLiteral("35261212345678000195570010000001231000001236");
    const struct Caso {
        const char* ajuste;
        int id;
        const char* campo;
        QString valor;
    } casos[] = {
        // Only the older layout refers to a CT-e and names a pick-up place.
        {"SET CHAVE_ACESSO_REFERENCIADO = '51261233444555000181570010000007791000007790' WHERE ID_CTE = 3001", 3001,
         "REFCTE_21", QStringLiteral("<ausente>")},
        {"SET RETIRADA_DIFERENTE = 1, RETIRADA_NOME = 'ENTREPOSTO' WHERE ID_CTE = 3001", 3001, "XNOME_219",
         QStringLiteral("<ausente>")},
        {"SET RETIRADA_DIFERENTE = 0 WHERE ID_CTE = 3002", 3002, "XNOME_219", QStringLiteral("<ausente>")},
        // The invoice belongs to normal and substitute bills.
        {"SET TIPO_CTE = 1 WHERE ID_CTE = 3002", 3002, "NFAT_637", QStringLiteral("<ausente>")},
        {"SET TIPO_CTE = 0 WHERE ID_CTE = 3005", 3005, "CHCTE_452", QStringLiteral("<ausente>")},
        // A changed taker is a changed role or a changed entity.
        {"SET TOMADOR_SERVICO = 3, ID_ENTIDADE_TOMADOR = 7101 WHERE ID_CTE = 3005", 3005, "INDALTERATOMA_1412",
         QStringLiteral("<ausente>")},
        {"SET ID_ENTIDADE_TOMADOR = 7101 WHERE ID_CTE = 3005", 3005, "INDALTERATOMA_1412", QStringLiteral("1")},
        {"SET TOMADOR_SERVICO = 3 WHERE ID_CTE = 3005", 3005, "INDALTERATOMA_1412", QStringLiteral("1")},
        {"SET VERSAO_MODAL = '3.00' WHERE ID_CTE = 3005", 3005, "INDALTERATOMA_1412", QStringLiteral("<ausente>")},
        // The taker's own documents, each by its flag; its CT-e not in 4.00.
        {"SET CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1, CTESUB_CH_ACESSO_CTE = '35261212345678000195570010000001231000001236'"
         " WHERE ID_CTE = 3006",
         3006, "REFCTE_463", chaveCTe},
        {"SET CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1, CTESUB_CH_ACESSO_CTE = '35261212345678000195570010000001231000001236'"
         " WHERE ID_CTE = 3005",
         3005, "REFCTE_463", QStringLiteral("<ausente>")},
        {"SET CTESUB_CHV_NFE_EMITIDO_TOMADOR = 0 WHERE ID_CTE = 3005", 3005, "REFNFE_454", QStringLiteral("<ausente>")},
        {"SET CTESUB_INF_NFE_CTE_TOMADOR = 0 WHERE ID_CTE = 3006", 3006, "NRO_460", QStringLiteral("<ausente>")},
        {"SET CTESUB_TOMADOR_ICMS = 0 WHERE ID_CTE = 3006", 3006, "NRO_460", QStringLiteral("<ausente>")},
        // The annulment CT-e of a substitute, for a taker outside ICMS only: 2.00 and 3.00
        // have it (3.00's infCteSub wants it or the taker's ICMS group), 4.00 has not.
        {"SET CTESUB_TOMADOR_ICMS = 1 WHERE ID_CTE = 3007", 3007, "REFCTEANU_465", QStringLiteral("<ausente>")},
        {"SET VERSAO_MODAL = '3.00' WHERE ID_CTE = 3007", 3007, "REFCTEANU_465",
         QStringLiteral("51261211222333000262570020000008141000030172")},
        {"SET VERSAO_MODAL = '4.00' WHERE ID_CTE = 3007", 3007, "REFCTEANU_465", QStringLiteral("<ausente>")},
        // The annulment group of 2.00 and 3.00.
        {"SET VERSAO_MODAL = '2.00' WHERE ID_CTE = 3008", 3008, "CHCTE_509",
         QStringLiteral("51261211222333000181570010000045011000030010")},
        {"SET VERSAO_MODAL = '4.00' WHERE ID_CTE = 3008", 3008, "CHCTE_509", QStringLiteral("<ausente>")},
        {"SET VERSAO_MODAL = '4.00' WHERE ID_CTE = 3008", 3008, "DEMI_510", QStringLiteral("<ausente>")},
    };
    for (const Caso& c : casos) {
        db::Transaction desfaz(dm.Q_TagsCTe.database());
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE ") + QString::fromLatin1(c.ajuste));
        EXPECT_EQ(campo(gera(c.id).CTe, QString::fromLatin1(c.campo)), c.valor) << c.ajuste;
    }
}

TEST_F(TX2CTeTest, Layout400_TwoVehiclesAndTwoDriversAsObsContInIdOrder) {
    const TCTe r = gera(3001);
    EXPECT_FALSE(r.CTe.contains(QStringLiteral("incluirveic")));
    EXPECT_FALSE(r.CTe.contains(QStringLiteral("incluirmoto")));
    QStringList obs;
    for (qsizetype i = 0; i < r.CTe.size(); ++i)
        if (r.CTe[i] == u"incluirObsCont") obs << r.CTe[i + 1] + u'|' + r.CTe[i + 2];
    EXPECT_EQ(obs, (QStringList{QStringLiteral("XCAMPO_89=PLACA|XTEXTO_90=QBT4E21"),
                                QStringLiteral("XCAMPO_89=PLACA|XTEXTO_90=QBT4E22"),
                                QStringLiteral("XCAMPO_89=MOTORISTA|XTEXTO_90=ANTONIO CARLOS PEREIRA"),
                                QStringLiteral("XCAMPO_89=MOTORISTA|XTEXTO_90=JOAO BATISTA DA SILVA")}));
}

TEST_F(TX2CTeTest, HashIsTheCsrtAndKeyDigestLikeTheNFeWriter) {
    const TCTe r = gera(3001);
    EXPECT_EQ(campo(r.CTe, QStringLiteral("HASHCSRT_476")),
              calcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                               QStringLiteral("51261211222333000181570010000045011000030010")));
}

TEST_F(TX2CTeTest, BlankKeyStopsBeforeAnyLineAndStoresNothing) {
    TCTe r;
    r.id_cte = 3004;
    try {
        dm.gerarTX2CTe(r);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    EXPECT_TRUE(r.CTe.isEmpty());
    EXPECT_FALSE(dm.Q_TagsCTe.active());
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_FIS.CTE WHERE ID_CTE = 3004"), {}).isNull());
}

TEST_F(TX2CTeTest, RecordIsStoredOnTheBill) {
    const TCTe r = gera(3001);
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001"), {}).toString(),
              textoTX2(r.CTe));
}

// The e-mail line: the billing addresses of the taker; a taker with none is
// only logged, and a bill with no address at all still ends with the line.
TEST_F(TX2CTeTest, EmailLine) {
    EXPECT_EQ(gera(3001).CTe.last(),
              QStringLiteral("emaildestinatario=compras@atacadopaulista.com.br,fiscal@atacadopaulista.com.br"));
    EXPECT_TRUE(logs.isEmpty()) << logs.join(u'\n').toStdString();

    EXPECT_EQ(gera(3002).CTe.last(), QStringLiteral("emaildestinatario="));
    EXPECT_EQ(logs, (QStringList{QStringLiteral("!Email não enviado ao Tomador"),
                                 QStringLiteral("!Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""),
                                 QStringLiteral("!Tomador: 7103 - MERCADO BOM PRECO LTDA")}));
}

// The taker is the party its role names, and only that party is written or
// logged; an address typed twice goes once.
TEST_F(TX2CTeTest, EmailLine_TakerByRole) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
                       " VALUES (4, 7101, 'compras@atacadopaulista.com.br', 'FA')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_ENTIDADE_REMETENTE = 7103, ID_ENTIDADE_EXPEDIDOR = 7101,"
                       " ID_ENTIDADE_RECEBEDOR = NULL, ID_ENTIDADE_DESTINATARIO = 7103, ID_ENTIDADE_TOMADOR = 7101"
                       " WHERE ID_CTE = 3001"));
    const QString ambos =
        QStringLiteral("emaildestinatario=compras@atacadopaulista.com.br,fiscal@atacadopaulista.com.br");
    const struct {
        int papel;
        QString linha;
        const char* log; // the first log line, empty when none
    } casos[] = {
        {0, QStringLiteral("emaildestinatario="), "!Email não enviado ao Remetente"},
        {1, ambos, ""},
        {2, QStringLiteral("emaildestinatario="), ""},
        {3, QStringLiteral("emaildestinatario="), "!Email não enviado ao Destinatario"},
        {4, ambos, ""},
    };
    for (const auto& c : casos) {
        logs.clear();
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET TOMADOR_SERVICO = %1 WHERE ID_CTE = 3001").arg(c.papel));
        EXPECT_EQ(gera(3001).CTe.last(), c.linha) << c.papel;
        EXPECT_EQ(logs.value(0), QString::fromUtf8(c.log)) << c.papel;
        if (!logs.isEmpty()) {
            EXPECT_EQ(logs.size(), 3) << c.papel;
        }
    }
}

// The lot envelope: written below 4.00 only, the version compared trimmed.
TEST_F(TX2CTeTest, LotEnvelopeOnlyBelowLayout400) {
    QStringList quatro;
    const double lote1 = dm.gerarLoteCTe(quatro, 1);   // "4.00 " with a trailing blank
    EXPECT_TRUE(quatro.isEmpty());
    QStringList tres;
    const double lote2 = dm.gerarLoteCTe(tres, 2);
    EXPECT_EQ(lote2, lote1 + 1);
    EXPECT_EQ(tres, (QStringList{QStringLiteral("incluirenviCTe"), QStringLiteral("idLote=") + QString::number(qint64(lote2)),
                                 QStringLiteral("versao=3.00"), QStringLiteral("salvarenviCTe")}));
}

} // namespace
} // namespace zelta::test
