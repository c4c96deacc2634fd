#include "edoc/U_eDocTX2CTe.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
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

// The bills of golden/cte_tx2.sql.
class TX2CTeTest : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        const QString semente = leArquivoCTe(arquivoGoldenCTe(QStringLiteral("cte_tx2.sql")));
        ASSERT_FALSE(semente.isEmpty()) << "golden/cte_tx2.sql not found";
        db.engine().runScript(semente, QString(), QStringLiteral("cte_tx2.sql"));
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
            EXPECT_EQ(registro.CTe.value(i, QStringLiteral("<fim>")), esperado.value(i, QStringLiteral("<fim>")))
                << nome.toStdString() << " line " << (i + 1);
    }

    TDataModule_TX2CTe dm;
    QStringList logs;
};

// Layout 4.00: the time zone on the dates, vehicles and drivers as ObsCont,
// an NF-e and a paper note, the previous documents under one issuer, the
// technical responsible's hash.
TEST_F(TX2CTeTest, GoldenRecord_Layout400) {
    const TCTe registro = gera(3001);
    EXPECT_EQ(registro.chave_acesso, QStringLiteral("51261211222333000181570010000045011000030014"));
    comparaGolden(registro, QStringLiteral("cte_3001_400.tx2"));
}

// Layout 2.00: no time zone, forpag, veic and moto groups with the other
// owner's fields, another taker, ICMS of another state, no hash (flag 0) and
// the test-environment issuer name.
TEST_F(TX2CTeTest, GoldenRecord_Layout200) {
    comparaGolden(gera(3002), QStringLiteral("cte_3002_200.tx2"));
}

// Layout 3.00 complement: the complemented key in the header and the group
// with its components, no endorsement number, no vehicles.
TEST_F(TX2CTeTest, GoldenRecord_Layout300Complement) {
    comparaGolden(gera(3003), QStringLiteral("cte_3003_300_complemento.tx2"));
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
        {3001, "NAVER_302", "AV-000981"},
        {3003, "NAVER_302", "<ausente>"},
        {3003, "VCARGA_675", "<ausente>"},
        {3003, "CHCTE_1414", "51261211222333000181570010000045011000030014"},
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
        {3001, "LOTA_307", "1"},
    };
    for (const Caso& c : casos) {
        const TCTe r = gera(c.id);
        EXPECT_EQ(campo(r.CTe, QString::fromLatin1(c.campo)), QString::fromUtf8(c.valor)) << c.id << " " << c.campo;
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
                               QStringLiteral("51261211222333000181570010000045011000030014")));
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

// The e-mail line: the taker's billing addresses; a recipient with none is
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
