#include "shipping/U_VerificaPeso.h"

#include "billing/U_Faturamento.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/uisupport/Clerk.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace zelta::test {
namespace {

const QString kSenhaSupervisor = QStringLiteral("Supervisor-Demo");

// The text of a captured message: its subject (RFC 2047 words decoded) and its base64 body.
QString textoMensagem(const QByteArray& data) {
    QString texto;
    static const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QList<QByteArray> cabecalhos;
    for (const QByteArray& linha : data.left(data.indexOf("\r\n\r\n")).split('\n')) {
        if ((linha.startsWith(' ') || linha.startsWith('\t')) && !cabecalhos.isEmpty())
            cabecalhos.last() += linha.trimmed();
        else
            cabecalhos << linha.trimmed();
    }
    for (const QByteArray& linha : cabecalhos)
        if (linha.startsWith("Subject:")) {
            QByteArray bytes;
            for (auto it = palavra.globalMatch(QString::fromLatin1(linha)); it.hasNext();)
                bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
            texto += QString::fromUtf8(bytes.isEmpty() ? linha.mid(9) : bytes) + u'\n';
        }
    const qsizetype inicio = data.indexOf("Content-Transfer-Encoding: base64\r\n\r\n");
    if (inicio >= 0) {
        const qsizetype de = data.indexOf("\r\n\r\n", inicio) + 4;
        const qsizetype ate = data.indexOf("\r\n--", de);
        texto += QString::fromUtf8(QByteArray::fromBase64(data.mid(de, ate < 0 ? -1 : ate - de)));
    }
    return texto;
}

TEST(PesoForaTolerancia, ADifferenceOnEitherBoundIsWithin) {
    struct Caso {
        const char *diferenca, *maximo, *minimo;
        bool fora;
    } casos[] = {
        {"50", "50", "30", false},     {"-30", "50", "30", false},   {"50.001", "50", "30", true},
        {"-30.001", "50", "30", true}, {"0", "0", "0", false},       {"0.001", "0", "0", true},
        {"-0.001", "0", "0", true},    {"256", "300", "300", false}, {"256.55", "256.55", "0", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PesoForaTolerancia(core::Decimal::parse(QString::fromLatin1(c.diferenca)),
                                     core::Decimal::parse(QString::fromLatin1(c.maximo)),
                                     core::Decimal::parse(QString::fromLatin1(c.minimo))),
                  c.fora)
            << c.diferenca << " in [-" << c.minimo << ", " << c.maximo << "]";
}

// Loads 5106 and 5107 share weighing 6004: 7,380 kg net at the scale against
// 7,124 kg shipped (items, 4 pallets of 22 kg, 20 hooks of 1.8 kg).
class VerificaPesoTest : public FaturamentoTest {
protected:
    VerificaPesoTest() = default;
    explicit VerificaPesoTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}

    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"03_supervisor.sql", "12_notas_fiscais.sql", "14_romaneio.sql", "16_frete_romaneio.sql"});
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET PORTA = :P WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("P"), smtp.port()}}));
    }

    // The billing window on a load, as the clerk leaves it before billing.
    TF_Faturamento& naCarga(int romaneio) {
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        EXPECT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) << romaneio;
        return f;
    }

    QVariant valor(const QString& sql) { return db::Query::scalar(sql, {}, QVariant()); }

    // The supervisor logs in: a wrong password first when asked.
    void loginSupervisor(bool erraAntes = false) {
        runner.expectForm<TF_Verifica_Senha>([this, erraAntes](TF_Verifica_Senha& l) {
            EXPECT_EQ(l.Usuario->text(), QStringLiteral("OPERADOR"));
            l.Usuario->setText(QStringLiteral("SUPERVISOR"));
            if (erraAntes) {
                l.Senha->setText(QStringLiteral("supervisor-demo"));
                dialogs.expect(QStringLiteral("Senha e usuário não combinam !")).type(ui::mtError);
                click(l, QStringLiteral("B_OK"));
                EXPECT_TRUE(l.isVisible());
                EXPECT_FALSE(l.Conectou);
            }
            l.Senha->setText(kSenhaSupervisor);
            click(l, QStringLiteral("B_OK"));
        });
    }

    // Justifies with `texto` (after `curto` is refused, when given).
    void justifica(const QString& texto, const QString& curto = {}) {
        runner.expectForm<TF_PesagemJustificativaDivergenciaCarregamento>([this, texto, curto](auto& j) {
            EXPECT_EQ(j.lblMensagem->text(), QStringLiteral("\"Diferença de peso maior que o limite permitido\""));
            EXPECT_EQ(j.lblTitulo[0]->text(), QStringLiteral("Pesagem Caminhão"));
            EXPECT_EQ(j.lblValor[0]->text(), QStringLiteral("7.380 Kg"));
            EXPECT_EQ(j.lblValor[1]->text(), QStringLiteral("7.124,000 Kg"));
            EXPECT_EQ(j.lblValor[2]->text(), QStringLiteral("256,000 Kg"));
            EXPECT_EQ(j.lblValor[3]->text(), QStringLiteral("50 Kg"));
            if (!curto.isNull()) {
                j.memoJustificativa->setPlainText(curto);
                dialogs.expect(QStringLiteral("A justificativa deverá conter pelo menos 10 (Dez) caracteres!")).type(ui::mtWarning);
                click(j, QStringLiteral("btnGravar"));
                EXPECT_TRUE(j.isVisible());
            }
            j.memoJustificativa->setPlainText(texto);
            click(j, QStringLiteral("btnGravar"));
        });
    }

    netdoubles::FakeSmtpServer smtp;
};

TEST_F(VerificaPesoTest, TheDifferenceIsStoredOnEveryUnreleasedLoadOfTheWeighingAndTheWindowOpens) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DIFERENCA_PESO = 12, DATA_LIBERACAO_PESO = SYSDATE, "
                           "       USUARIO_LIBERACAO_PESO = 'HCAMPOS' WHERE SEQUENCIAL_ROMANEIO = 5107"));
    TF_Faturamento& f = naCarga(5106);
    runner.expectForm<TF_VerificaPeso>([](TF_VerificaPeso& w) {
        EXPECT_EQ(w.diferenca, core::Decimal(256));
        EXPECT_EQ(w.lbl_dif_peso_bruto->text(), QStringLiteral("256,000"));
        // The scale's weights in whole kilos, the shipped ones with grams, the boxes counted.
        const auto mostrado = [&](db::Query& q, const char* campo) {
            return q.fieldByName(QString::fromLatin1(campo)).displayText();
        };
        TF_Faturamento& fat = *F_Faturamento;
        EXPECT_EQ(mostrado(fat.Q_Pesagem, "PESO_LIQUIDO_PESAGEM"), QStringLiteral("7.380"));
        EXPECT_EQ(mostrado(fat.Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO"), QStringLiteral("7.124,000"));
        EXPECT_EQ(textosCortados(w).toStdString(), "");
        EXPECT_TRUE(w.gbDiferenca->isVisible());
        EXPECT_FALSE(w.gbDiferencaLocais->isVisible());
        EXPECT_TRUE(salvaArtefato(w, QStringLiteral("TF_VerificaPeso.png")));
        click(w, QStringLiteral("B_Sair"));
    });
    EXPECT_FALSE(f.VerificaPesagemFaturamento()) << "leaving the window without release stops billing";
    EXPECT_EQ(valor(QStringLiteral("SELECT DIFERENCA_PESO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5106")).toDouble(), 256.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT DIFERENCA_PESO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5107")).toDouble(), 12.0)
        << "a released load keeps what it had";
    EXPECT_FALSE(f.Q_Pesagem.active()) << "closing the window closes billing's weighing";
}

// The fleet type's limits replace the company's 50/50 kg only when both are above 0.
TEST_F(VerificaPesoTest, FleetLimitsReplaceTheCompanysOnlyWhenBothArePositive) {
    struct Caso {
        const char* nome;
        QVariant maximo, minimo;
        bool janela;
    } casos[] = {
        {"frota 300/300: 256 dentro", 300, 300, false},
        {"frota 256 exato: dentro", 256, 10, false},
        {"frota so maximo: vale a empresa", 300, 0, true},
        {"frota sem limites: vale a empresa", QVariant(), QVariant(), true},
    };
    TF_Faturamento& f = naCarga(5106);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET CODIGO_TIPO = 2 WHERE CODIGO_EQUIPAMENTO = 402"));
        db.exec(QStringLiteral("UPDATE ZELTA_FRO.TIPO_FROTA SET PESO_MAXIMO_FROTA_BALANCAO = :MA, PESO_MINIMO_FROTA_BALANCAO = :MI "
                               " WHERE CODIGO_TIPO = 2"),
                params({{QStringLiteral("MA"), c.maximo}, {QStringLiteral("MI"), c.minimo}}));
        if (c.janela)
            runner.expectForm<TF_VerificaPeso>([](TF_VerificaPeso& w) { click(w, QStringLiteral("B_Sair")); });
        EXPECT_EQ(f.VerificaPesagemFaturamento(), !c.janela);
        EXPECT_EQ(valor(QStringLiteral("SELECT DIFERENCA_PESO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5107")).toDouble(),
                  c.janela ? 256.0 : 0.0);
        runner.verify();
    }
}

TEST_F(VerificaPesoTest, ASupervisorReleasesEveryLoadOfTheWeighingAndHisManagerIsMailed) {
    // A third load on the same truck.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, ID_PESAGEM) "
                           "VALUES (5109, 10, SYSDATE, 'A', 6004)"));
    TF_Faturamento& f = naCarga(5106);
    runner.expectForm<TF_VerificaPeso>([this](TF_VerificaPeso& w) {
        loginSupervisor(true);
        justifica(QStringLiteral("  Balança ok  "), QStringLiteral("   Balança    "));
        click(w, QStringLiteral("btnLiberarDivergencia"));
    });
    EXPECT_TRUE(f.VerificaPesagemFaturamento());
    const auto linhas = db.rows(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO, "
                                               "       DATA_LIBERACAO_PESO FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = 6004 "
                                               " ORDER BY SEQUENCIAL_ROMANEIO"));
    ASSERT_EQ(linhas.size(), 3);
    for (const auto& l : linhas) {
        EXPECT_EQ(l[1].toString(), QStringLiteral("SUPERVISOR"));
        EXPECT_EQ(l[2].toString(), QStringLiteral("  Balança ok  ")) << "stored as typed";
        EXPECT_EQ(l[3], linhas[0][3]);
    }
    const auto mail = smtp.takeMessage();
    ASSERT_TRUE(mail.has_value());
    EXPECT_EQ(mail->recipients, QStringList{QStringLiteral("helena.campos@frigorificopantanal.com.br")});
    EXPECT_EQ(mail->mailFrom, QStringLiteral("faturamento@frigorificopantanal.com.br"));
    const QString texto = textoMensagem(mail->data);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Liberação Romaneio 5106, 5107, 5109 com divergência de peso\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(" o usuário SUPERVISOR, liberou para faturamento o romaneio 5106, 5107, 5109 que "
                                              "apresenta uma diferença de pesagem no Balanção de     256,000 kg. \r\r")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Peso Balanção:        7380 kg \rPeso Carregamento:    7124,000 kg \r\r")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Justificativa da liberação: Balança ok\r\r"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("  Balança ok"))) << "the mailed justification is trimmed";
    // Billing any load of the weighing no longer asks.
    TF_Faturamento& outra = f;
    ASSERT_TRUE(outra.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5107));
    EXPECT_TRUE(outra.VerificaPesagemFaturamento());
}

TEST_F(VerificaPesoTest, TheRightIsTheLoggedInUsersAndAWrongOneChangesNothing) {
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET LIBERA_CARREGAMENTO_DIVERGENTE = 0 WHERE USERNAME = 'SUPERVISOR'"));
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET LIBERA_CARREGAMENTO_DIVERGENTE = 1 WHERE USERNAME = 'OPERADOR'"));
    TF_Faturamento& f = naCarga(5106);
    runner.expectForm<TF_VerificaPeso>([this](TF_VerificaPeso& w) {
        loginSupervisor();
        dialogs.expect(QStringLiteral("Usuário sem permissão para Liberar Divergência de Peso!")).type(ui::mtWarning);
        click(w, QStringLiteral("btnLiberarDivergencia"));
        EXPECT_TRUE(w.isVisible());
        // A cancelled login does nothing at all.
        runner.expectForm<TF_Verifica_Senha>([](TF_Verifica_Senha& l) { click(l, QStringLiteral("B_Cancela")); });
        click(w, QStringLiteral("btnLiberarDivergencia"));
        click(w, QStringLiteral("B_Sair"));
    });
    EXPECT_FALSE(f.VerificaPesagemFaturamento());
    EXPECT_TRUE(valor(QStringLiteral("SELECT COUNT(1) FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = 6004 AND DATA_LIBERACAO_PESO IS NOT NULL"))
                    .toInt() == 0);
    EXPECT_FALSE(smtp.takeMessage(200).has_value());
}

TEST_F(VerificaPesoTest, ASupervisorWithoutSuperiorsReleasesWithoutANotice) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_RH.FUNCIONARIO_SUBORDINADO"));
    TF_Faturamento& f = naCarga(5107);
    runner.expectForm<TF_VerificaPeso>([this](TF_VerificaPeso& w) {
        loginSupervisor();
        justifica(QStringLiteral("Pallets vazios voltaram no caminhão"));
        click(w, QStringLiteral("btnLiberarDivergencia"));
    });
    EXPECT_TRUE(f.VerificaPesagemFaturamento());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(1) FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = 6004 AND USUARIO_LIBERACAO_PESO = 'SUPERVISOR'"))
                  .toInt(),
              2);
    EXPECT_FALSE(smtp.takeMessage(200).has_value());
}

TEST_F(VerificaPesoTest, AWeighingInTwoPartsShowsTheDifferenceOfEachLoadingPlace) {
    // 12,000 kg after the boxes: 2,900 kg of boxes (2,520 + 88 pallets) and 4,480 of carcasses (4,480 + 36 hooks).
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.PESAGEM SET PESO_BRUTO_PARCIAL = 12000, LOCAL_EMBARQUE_PARCIAL = 1 WHERE ID_PESAGEM = 6004"));
    TF_Faturamento& f = naCarga(5106);
    runner.expectForm<TF_VerificaPeso>([&f](TF_VerificaPeso& w) {
        EXPECT_TRUE(w.gbDiferencaLocais->isVisible());
        EXPECT_FALSE(w.gbDiferenca->isVisible());
        EXPECT_DOUBLE_EQ(f.Q_Pesagem.fieldByName("DIFERENCA_PESO_CAIXARIA").asFloat(), 2900.0 - 2608.0);
        EXPECT_DOUBLE_EQ(f.Q_Pesagem.fieldByName("DIFERENCA_PESO_TENDAL").asFloat(), 4480.0 - 4516.0);
        EXPECT_DOUBLE_EQ(f.Q_Pesagem.fieldByName("DIFERENCA_PESO").asFloat(), 256.0);
        click(w, QStringLiteral("B_Sair"));
    });
    EXPECT_FALSE(f.VerificaPesagemFaturamento());
}

TEST_F(VerificaPesoTest, ALoadThatMustBeWeighedStopsBillingWithoutAWeighing) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET OBRIGA_CONFERENCIA_PESAGEM = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1201"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET ID_PESAGEM = NULL WHERE SEQUENCIAL_ROMANEIO = 5108"));
    TF_Faturamento& f = naCarga(5108);
    dialogs
        .expect(QStringLiteral(
            "Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a pesagem "
            "para continuar com o faturamento!"))
        .type(ui::mtError);
    EXPECT_FALSE(f.VerificaPesagemFaturamento());
    parametros({{QStringLiteral("DESABILITAR_PESAGEM_BALANCAO"), 1}});
    f.Q_Parametros.close();
    f.Q_Parametros.open();
    EXPECT_TRUE(f.VerificaPesagemFaturamento()) << "with the scale check disabled";
}

// 7,380.7 kg at the scale against 7,124.15 kg shipped is 256.55 kg exactly: on
// the maximum, so within the tolerance (in binary doubles it came out above it).
TEST_F(VerificaPesoTest, ADifferenceExactlyOnTheMaximumIsWithinTheTolerance) {
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.PESAGEM SET PESO_BRUTO = 16480.7 WHERE ID_PESAGEM = 6004"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 2520.15 WHERE SEQUENCIAL_ITEM_PEDIDO = 81101"));
    parametros({{QStringLiteral("PESO_MAXIMO_BALANCAO"), 256.55}});
    TF_Faturamento& f = naCarga(5106);
    EXPECT_TRUE(f.VerificaPesagemFaturamento()) << "no release is asked for";
    EXPECT_EQ(
        valor(QStringLiteral("SELECT COUNT(1) FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = 6004 AND DIFERENCA_PESO = 0"))
            .toInt(),
        2);
    // One gram more is out, and stored as it is.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.PESAGEM SET PESO_BRUTO = 16480.701 WHERE ID_PESAGEM = 6004"));
    runner.expectForm<TF_VerificaPeso>([](TF_VerificaPeso& w) { click(w, QStringLiteral("B_Sair")); });
    EXPECT_FALSE(f.VerificaPesagemFaturamento());
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT COUNT(1) FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = 6004 AND DIFERENCA_PESO = 256.551"))
                  .toInt(),
              2);
}

// A weighing without its gross weight, or with 0, is no weighing: billing stops
// with its message before any difference is stored or a release is asked for.
TEST_F(VerificaPesoTest, AWeighingWithoutGrossWeightOrWithZeroStopsBillingAndStoresNoDifference) {
    TF_Faturamento& f = naCarga(5106);
    for (const char* bruto : {"NULL", "0"}) {
        db.exec(QStringLiteral("UPDATE ZELTA_PEC.PESAGEM SET PESO_BRUTO = %1 WHERE ID_PESAGEM = 6004")
                    .arg(QLatin1String(bruto)));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DIFERENCA_PESO = 12.345 WHERE ID_PESAGEM = 6004"));
        const QString dia = valor(QStringLiteral("SELECT TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY') FROM ZELTA_PEC.PESAGEM "
                                                 " WHERE ID_PESAGEM = 6004"))
                                .toString();
        dialogs
            .expect(QStringLiteral("ATENÇÃO! A Pesagem número 6004 do dia ") + dia +
                    QStringLiteral(" não possui \"Peso Bruto\" informado!"))
            .type(ui::mtWarning);
        EXPECT_FALSE(f.VerificaPesagemFaturamento()) << bruto;
        dialogs.verify();
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(1) FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = 6004 "
                                       "   AND DIFERENCA_PESO = 12.345"))
                      .toInt(),
                  2)
            << bruto;
    }
}

// The second login proves the pair on the embedded database too.
TEST_F(VerificaPesoTest, TheLoginRefusesAWrongPasswordAndReadsTheDispatchRights) {
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET LIBERAR_EXPEDICAO = 1, ENCERRAR_ITEM_EXPEDICAO = 0 WHERE USERNAME = 'SUPERVISOR'"));
    TF_Verifica_Senha l;
    for (const QString& senha : {QStringLiteral("SUPERVISOR-DEMO"), QString(), QStringLiteral("' OR '1'='1")}) {
        l.Usuario->setText(QStringLiteral("SUPERVISOR"));
        l.Senha->setText(senha);
        dialogs.expect(QStringLiteral("Senha e usuário não combinam !")).type(ui::mtError);
        l.B_OKClick(nullptr);
        EXPECT_FALSE(l.Conectou) << senha.toStdString();
    }
    l.Senha->setText(kSenhaSupervisor);
    l.B_OKClick(nullptr);
    EXPECT_TRUE(l.Conectou);
    EXPECT_TRUE(l.Usuario_Liberado());
    l.encerra_item = true;
    EXPECT_FALSE(l.Usuario_Liberado());
    l.Usuario->setText(QStringLiteral("NINGUEM"));
    EXPECT_FALSE(l.Usuario_Liberado());
}

// Short texts are cut at 255 characters; a recipient the cut left incomplete is dropped.
TEST_F(VerificaPesoTest, TheMailRoutineCutsShortTextsAndKeepsWholeAddresses) {
    QString lista;
    for (int i = 0; i < 12; ++i) lista += QStringLiteral("gerente.regional%1@frigorificopantanal.com.br;").arg(i, 2, 10, QChar(u'0'));
    ASSERT_GT(lista.size(), 255);
    const QString assunto = QString(300, u'A');
    Enviar(QStringLiteral("127.0.0.1"), 110, QString(), QString(), QStringLiteral("127.0.0.1"), smtp.port(), QString(), QString(),
           QStringLiteral("faturamento@frigorificopantanal.com.br"), QString(), lista, assunto, QString(),
           QStringLiteral("Linha 1\rLinha 2"), 0, 0, QStringLiteral("text/plain"), 0, 1);
    const auto mail = smtp.takeMessage();
    ASSERT_TRUE(mail.has_value());
    EXPECT_EQ(mail->recipients.size(), 5) << "46 characters each: five fit in 255";
    for (const QString& r : mail->recipients) EXPECT_TRUE(r.endsWith(QStringLiteral(".com.br"))) << r.toStdString();
    EXPECT_TRUE(QString::fromUtf8(mail->data).contains(QString(255, u'A')));
    EXPECT_FALSE(QString::fromUtf8(mail->data).contains(QString(256, u'A')));
}

} // namespace
// A second supervisor, on a session of his own, releases loads of the
// weighing while the first one types his justification.
class VerificaPesoDuasEstacoes : private ArquivoCompartilhado, public VerificaPesoTest {
protected:
    VerificaPesoDuasEstacoes() : VerificaPesoTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(VerificaPesoDuasEstacoes, AReleaseMadeMeanwhileKeepsItsSupervisorAndJustification) {
    struct Caso {
        const char* nome;
        const char* liberadasPeloOutro; // loads the other supervisor releases meanwhile
        const char* mensagem;           // the refusal; none when the save goes through
        const char* final;              // load|user|justification of the weighing's loads
        bool avisa;
    } casos[] = {
        {"todas liberadas: nada é gravado", "5106, 5107",
         "Operação Cancelada! Erro ao gravar justificativa. \rAtenção! O registro foi alterado por outro usuário. "
         "Por favor, verifique!",
         "5106|HCAMPOS|Conferido na balança 2;5107|HCAMPOS|Conferido na balança 2", false},
        {"uma liberada: só a outra é gravada", "5107", nullptr,
         "5106|SUPERVISOR|Pallets vazios no caminhão;5107|HCAMPOS|Conferido na balança 2", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = NULL, USUARIO_LIBERACAO_PESO = NULL, "
                           "       JUSTIFICATIVA_LIBERACAO_PESO = NULL WHERE ID_PESAGEM = 6004"));
        TF_Faturamento& f = naCarga(5106);
        runner.expectForm<TF_VerificaPeso>([&](TF_VerificaPeso& w) {
            loginSupervisor();
            runner.expectForm<TF_PesagemJustificativaDivergenciaCarregamento>([&](auto& j) {
                outro->execute(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = SYSDATE, "
                                              "       USUARIO_LIBERACAO_PESO = 'HCAMPOS', "
                                              "       JUSTIFICATIVA_LIBERACAO_PESO = 'Conferido na balança 2' "
                                              " WHERE SEQUENCIAL_ROMANEIO IN (%1)")
                                   .arg(QString::fromLatin1(c.liberadasPeloOutro)));
                j.memoJustificativa->setPlainText(QStringLiteral("Pallets vazios no caminhão"));
                if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
                click(j, QStringLiteral("btnGravar"));
                if (j.isVisible()) j.close();
            });
            click(w, QStringLiteral("btnLiberarDivergencia"));
            if (w.isVisible()) click(w, QStringLiteral("B_Sair"));
        });
        f.VerificaPesagemFaturamento();
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(render(db.rows(
                      QStringLiteral("SELECT SEQUENCIAL_ROMANEIO, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO "
                                     "  FROM ZELTA_VEN.ROMANEIO WHERE ID_PESAGEM = 6004 ORDER BY 1"))),
                  QString::fromUtf8(c.final));
        EXPECT_EQ(smtp.takeMessage(c.avisa ? 5000 : 200).has_value(), c.avisa);
        janela->free();
        janela = nullptr;
    }
}

} // namespace zelta::test
