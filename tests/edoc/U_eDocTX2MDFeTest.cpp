#include "edoc/U_eDocTX2MDFe.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"
#include "tests/edoc/EdocFixture.h"

#include <QFile>
#include <ctime>

namespace zelta::test {
namespace {

// The process's (and so the database session's) zone for one scope.
class FusoDoProcesso {
public:
    explicit FusoDoProcesso(const char* zona) : anterior_(qgetenv("TZ")), tinha_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zona);
        tzset();
    }
    ~FusoDoProcesso() {
        if (tinha_)
            qputenv("TZ", anterior_);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoDoProcesso(const FusoDoProcesso&) = delete;
    FusoDoProcesso& operator=(const FusoDoProcesso&) = delete;

private:
    QByteArray anterior_;
    bool tinha_;
};

QString arquivoGolden(const QString& nome) { return QStringLiteral(EDOC_GOLDEN_DIR "/") + nome; }

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The manifests of golden/mdfe_tx2.sql; every technical note in force unless a test says otherwise.
class TX2MDFeTest : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        const QString semente = leArquivo(arquivoGolden(QStringLiteral("mdfe_tx2.sql")));
        ASSERT_FALSE(semente.isEmpty()) << "golden/mdfe_tx2.sql not found";
        db.engine().runScript(semente, QString(), QStringLiteral("mdfe_tx2.sql"));
        dm.notaTecnicaVigente = [this](const QString& nota, double, double) {
            consultadas << nota;
            return notasVigentes;
        };
    }

    TMDFe gera(int id, double lote = 77) {
        TMDFe registro;
        registro.id_mdfe = id;
        dm.gerarTX2MDFe(registro, lote);
        return registro;
    }

    static QString campo(const QStringList& linhas, const QString& nome) {
        for (const QString& linha : linhas)
            if (linha.startsWith(nome + u'=')) return linha.mid(nome.size() + 1);
        return QStringLiteral("<ausente>");
    }
    static QStringList grupo(const QStringList& linhas, const QString& abre, const QString& fecha) {
        const qsizetype de = linhas.indexOf(abre);
        if (de < 0) return {};
        return linhas.mid(de, linhas.indexOf(fecha, de) - de + 1);
    }

    void comparaGolden(const TMDFe& registro, const QString& nome) {
        const QString golden = leArquivo(arquivoGolden(nome));
        ASSERT_FALSE(golden.isEmpty()) << nome.toStdString() << " missing; the record was:\n"
                                       << registro.MDFe.join(u'\n').toStdString();
        QStringList esperado = golden.split(u'\n');
        if (!esperado.isEmpty() && esperado.last().isEmpty()) esperado.removeLast();
        const qsizetype n = std::max(esperado.size(), registro.MDFe.size());
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(registro.MDFe.value(i, QStringLiteral("<fim>")), esperado.value(i, QStringLiteral("<fim>")))
                << nome.toStdString() << " line " << (i + 1);
    }

    // The goldens were written by a session in Cuiabá.
    FusoDoProcesso fuso{"America/Cuiaba"};
    TDataModule_TX2MDFe dm;
    bool notasVigentes = true;
    QStringList consultadas;
};

TEST_F(TX2MDFeTest, GoldenRecord_CiotTollVoucherTrailersAndInstalments) {
    const TMDFe registro = gera(2001);
    EXPECT_EQ(registro.chave_acesso, QStringLiteral("51261211222333000181580010000003011000020010"));
    comparaGolden(registro, QStringLiteral("mdfe_2001_ciot_pedagio.tx2"));
}

// The emission time is the database's clock: it carries the session's
// offset whatever the issuer's state says (MT, -04:00, in the seed).
TEST_F(TX2MDFeTest, EmissionTimeCarriesTheSessionsOffsetNotTheStates) {
    const struct {
        const char* zona;
        const char* dhEmi;
    } casos[] = {
        {"America/Sao_Paulo", "2026-12-17T06:15:00-03:00"},
        {"America/Cuiaba", "2026-12-17T06:15:00-04:00"},
        {"America/Noronha", "2026-12-17T06:15:00-02:00"},
        {"UTC", "2026-12-17T06:15:00+00:00"},
    };
    for (const auto& c : casos) {
        FusoDoProcesso sessao(c.zona);
        EXPECT_EQ(campo(gera(2001).MDFe, QStringLiteral("DHEMI_14")), QString::fromLatin1(c.dhEmi)) << c.zona;
    }
}

TEST_F(TX2MDFeTest, GoldenRecord_ContractingPartyAndPixPayment) {
    comparaGolden(gera(2002), QStringLiteral("mdfe_2002_contratante_pix.tx2"));
}

// Before the notes are in force: bank details instead of the PIX key, no
// contract number, advance, vehicle combination or voucher type.
TEST_F(TX2MDFeTest, GoldenRecord_NotesNotYetInForce) {
    notasVigentes = false;
    comparaGolden(gera(2002), QStringLiteral("mdfe_2002_notas_anteriores.tx2"));
    notasVigentes = false;
    const TMDFe comPedagio = gera(2001);
    EXPECT_EQ(campo(comPedagio.MDFe, QStringLiteral("CATEGCOMBVEIC_RODO_213")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(comPedagio.MDFe, QStringLiteral("TPVALEPED_RODO_212")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(comPedagio.MDFe, QStringLiteral("INDALTODESEMP_214")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(comPedagio.MDFe, QStringLiteral("VADIANT_216")), QStringLiteral("<ausente>"));
    EXPECT_TRUE(consultadas.contains(QStringLiteral("2021.001")) && consultadas.contains(QStringLiteral("2021.002")) &&
                consultadas.contains(QStringLiteral("2022.001")));
}

// A vehicle whose other-owner flag is 0 writes no owner field, typed or not.
TEST_F(TX2MDFeTest, OwnerBlockAbsentWithFlagZero) {
    const QStringList rodo = grupo(gera(2002).MDFe, QStringLiteral("incluirRodo"), QStringLiteral("salvarRodo"));
    ASSERT_FALSE(rodo.isEmpty());
    for (const char* nome : {"CPF_RODO_28", "CNPJ_RODO_29", "RNTRC_RODO_11", "XNOME_RODO_30", "TPPROP_33"})
        EXPECT_EQ(campo(rodo, QString::fromLatin1(nome)), QStringLiteral("<ausente>")) << nome;
    EXPECT_EQ(campo(rodo, QStringLiteral("PLACA_RODO_6")), QStringLiteral("QBT4E21"));
}

TEST_F(TX2MDFeTest, GrossWeight_ZeroWritesTheMinimumOtherwiseAsTyped) {
    EXPECT_EQ(campo(gera(2002).MDFe, QStringLiteral("QCARGA_75")), QStringLiteral("0.0001"));
    EXPECT_EQ(campo(gera(2001).MDFe, QStringLiteral("QCARGA_75")), QStringLiteral("24350.5000"));
}

TEST_F(TX2MDFeTest, MissingKey_RaisesBeforeAnyLineAndStoresNothing) {
    TMDFe registro;
    registro.id_mdfe = 2003;
    try {
        dm.gerarTX2MDFe(registro, 1);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    EXPECT_TRUE(registro.MDFe.isEmpty());
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 2003")).isNull());
}

TEST_F(TX2MDFeTest, RecordIsStoredOnTheManifest) {
    const TMDFe registro = gera(2001, 4412);
    EXPECT_EQ(registro.MDFe.value(1), QStringLiteral("idLote=4412"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 2001")).toString(),
              textoTX2(registro.MDFe));
}

// The hash is the NF-e's: the company's secret code with the manifest's key.
TEST_F(TX2MDFeTest, HashCSRT_FromTheSecretCodeAndTheKey) {
    const QString esperado = calcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                              QStringLiteral("51261211222333000181580010000003011000020010"));
    const TMDFe registro = gera(2001);
    EXPECT_EQ(campo(registro.MDFe, QStringLiteral("HASHCSRT_184")), esperado);
    EXPECT_EQ(campo(registro.MDFe, QStringLiteral("IDCSRT_183")), QStringLiteral("01"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0 WHERE CODIGO_EMPRESA = 1"));
    const TMDFe semHash = gera(2001);
    EXPECT_EQ(campo(semHash.MDFe, QStringLiteral("HASHCSRT_184")), QStringLiteral("<ausente>"));
    EXPECT_EQ(campo(semHash.MDFe, QStringLiteral("IDCSRT_183")), QStringLiteral("<ausente>"));
    EXPECT_FALSE(registro.MDFe.join(u'\n').contains(QStringLiteral("G8063VRT")));
}

} // namespace
} // namespace zelta::test
