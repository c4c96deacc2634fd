#include "edoc/U_eDoc_NFCePDV.h"
#include "platform/ui/Colors.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/netdoubles/FakeService.h"

#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;
using netdoubles::FakeService;
using netdoubles::RecordedRequest;

const QString kChaveVenda = QStringLiteral("CFe50261227415863000186599000040190002148888888");

// The demo meat shop's coupons, its manager service answered by the double.
class CuponsDemo : public EdocDemo {
protected:
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(200);
        carregaDemo(db, QStringLiteral("08_cupons_pdv.sql"));
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("P"), QString::number(service.port())}}));
    }

    QString situacao(double id) {
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :ID"),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }
};

// PDV 81 with its SAT answered by a double: it accepts every coupon and
// every cancellation.
class CuponsPDVDemo : public CuponsDemo {
protected:
    void SetUp() override {
        CuponsDemo::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET SAT_PORTA = :P WHERE SEQUENCIAL_PDV = 81"),
                params({{QStringLiteral("P"), QString::number(sat.port())}}));
        sat.onPrefix(QStringLiteral("*"), QStringLiteral("/ManagerAPIWeb/nfce/"), [this](const RecordedRequest& r) {
            const QString op = r.path.section(u'/', -1);
            if (op == u"envia") {
                enviado = true;
                return FakeReply::text(QStringLiteral("135260000401900|%1|06000|Emitido com sucesso").arg(kChaveVenda));
            }
            if (op == u"consultaoffline")
                return FakeReply::text(enviado ? QStringLiteral("%1|000214|06000|0000|2026-12-20|10:05:33|214|900004019|CFe-SAT|Autorizado|0|0").arg(kChaveVenda)
                                               : QStringLiteral("Nenhum registro foi encontrado"));
            if (op == u"cancela") return FakeReply::text(QStringLiteral("135260000401901|07000|Cupom cancelado com sucesso"));
            return FakeReply::text(QStringLiteral("OK"));
        });
    }

    FakeService sat;
    bool enviado = false;
};

TEST_F(CuponsPDVDemo, TapeAfterASendAndACancellation) {
    TF_CuponsPDV janela(10, 81);
    janela.show();
    ASSERT_EQ(janela.gridCupons->rowCount(), 3);
    EXPECT_FALSE(janela.B_EnviarNFCe->isEnabled());   // a CF-e coupon is selected

    ASSERT_TRUE(janela.selecionarCupom(8101));
    janela.B_EnviarCFe->click();
    EXPECT_EQ(situacao(8101), QStringLiteral("A"));
    EXPECT_TRUE(janela.mmFita->lines().contains(QStringLiteral("      Autorizado o uso da CFe")));
    EXPECT_EQ(janela.cupomSelecionado(), 8101);
    EXPECT_EQ(janela.gridCupons->item(janela.gridCupons->currentRow(), 3)->text(), QStringLiteral("Autorizada"));
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_pdv_envio.png")));

    ASSERT_TRUE(janela.selecionarCupom(8102));
    dialogs.expectInput(QStringLiteral("Motivo do cancelamento:"), QStringLiteral("Cliente trocou o corte"));
    janela.B_CancelarCFe->click();
    dialogs.verify();
    EXPECT_EQ(situacao(8102), QStringLiteral("C"));
    EXPECT_TRUE(janela.mmFita->lines().contains(QStringLiteral("      Evento Registrado e Vinculado a CFe!")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT CANCELAMENTO_MOTIVO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 8102")).toString(),
              QStringLiteral("Cliente trocou o corte"));
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_pdv_cancelamento.png")));
}

// The Umuarama plant's factory shop: its desk drives the local-component
// manager's coupon operations; the farmer's sale goes to the SAT and is
// authorised, and its record carries the cash and the card.
TEST_F(CuponsDemo, TheFactoryShopsDeskSendsThroughTheLocalManager) {
    carregaDemo(db, QStringLiteral("82_cupons_pdv_local.sql"));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QList<QPointer<TF_eDoc_Nativo>> locais;
    RegistraNativosTeste(pasta.path(), locais);
    FakeService satLoja;
    QString registro;
    bool enviado = false;
    const QString chave = QStringLiteral("CFe41261227415863000267599000073110000371234560");
    satLoja.onPrefix(QStringLiteral("*"), QStringLiteral("/ManagerAPIWeb/nfce/"), [&](const RecordedRequest& r) {
        const QString op = r.path.section(u'/', -1);
        if (op == u"envia") {
            enviado = true;
            registro = QString::fromUtf8(r.body);
            return FakeReply::text(QStringLiteral("135260000123456|%1|06000|Emitido com sucesso").arg(chave));
        }
        if (op == u"consultaoffline")
            return FakeReply::text(enviado ? QStringLiteral("%1|123456|06000|0000|2026-12-20|09:41:07|123456|900007311|"
                                                            "CFe-SAT|Autorizado|0|0").arg(chave)
                                           : QStringLiteral("Nenhum registro foi encontrado"));
        return FakeReply::text(QStringLiteral("OK"));
    });
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PDV SET SAT_PORTA = :P WHERE SEQUENCIAL_PDV = 111"),
            params({{QStringLiteral("P"), QString::number(satLoja.port())}}));
    TF_CuponsPDV janela(11, 111);
    ASSERT_EQ(locais.size(), 1);   // the desk drives the plant's local manager
    janela.show();
    ASSERT_EQ(janela.gridCupons->rowCount(), 2);
    ASSERT_TRUE(janela.selecionarCupom(11101));
    janela.B_EnviarCFe->click();
    EXPECT_EQ(situacao(11101), QStringLiteral("A"));
    EXPECT_TRUE(janela.mmFita->lines().contains(QStringLiteral("      Autorizado o uso da CFe")));
    const QString gravado =
        db.value(QStringLiteral("SELECT TXT2 FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 11101")).toString().remove(u'\r');
    // The cash and the card, each at its own value.
    EXPECT_TRUE(gravado.contains(QStringLiteral("cMP_WA03=01\nvMP_WA04=200.00"))) << gravado.toStdString();
    EXPECT_TRUE(gravado.contains(QStringLiteral("cMP_WA03=04\nvMP_WA04=100.00"))) << gravado.toStdString();
    EXPECT_TRUE(gravado.contains(QStringLiteral("qCom_I08=6.4750"))) << gravado.toStdString();
    EXPECT_FALSE(registro.isEmpty());
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_pdv_local_envio.png")));
}

// The factory shop's NFC-e of this morning, cancelled at the desk through
// the plant's local manager. The manager answers as the authority's
// cancellation event does: 135 "Evento registrado e vinculado a NF-e" with
// the event's protocol, or a refusal whose reason the tape shows.
TEST_F(CuponsDemo, TheFactoryShopsNFCeIsCancelledThroughTheLocalManager) {
    carregaDemo(db, QStringLiteral("82_cupons_pdv_local.sql"));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QList<QPointer<TF_eDoc_Nativo>> locais;
    RegistraNativosTeste(pasta.path(), locais);
    netdoubles::FakeManagerService manager(
        {QStringLiteral("27415863000267"), QStringLiteral("Pantanal"), QStringLiteral("edoc"), QStringLiteral("demo")});
    db.exec(QStringLiteral("UPDATE ZELTA_PDV.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 11"),
            params({{QStringLiteral("P"), QString::number(manager.port())}}));
    using Call = netdoubles::FakeManagerService::Call;
    const QString chave = QStringLiteral("41261227415863000267650010000000361000812340");
    const QString protocoloEvento = QStringLiteral("141260000538902");
    QString respostaCancela, situacaoManager = QStringLiteral("AUTORIZADA");
    manager.on(QStringLiteral("nfce"), QStringLiteral("cancela"), [&](const Call&) {
        if (respostaCancela.contains(QLatin1String("|135|"))) situacaoManager = QStringLiteral("CANCELADA");
        return respostaCancela;
    });
    manager.on(QStringLiteral("nfce"), QStringLiteral("consulta"), [&](const Call& c) {
        const bool cancelada = situacaoManager == u"CANCELADA";
        return manager.rows({{QStringLiteral("141260000538117"), c.param(QStringLiteral("Filtro")).section(u'=', 1),
                              cancelada ? QStringLiteral("135") : QStringLiteral("100"),
                              cancelada ? QStringLiteral("Evento registrado e vinculado a NF-e")
                                        : QStringLiteral("Autorizado o uso da NF-e"),
                              situacaoManager, QStringLiteral("0"), QString(),
                              cancelada ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(),
                              QString(), QStringLiteral("36"), QStringLiteral("1"),
                              cancelada ? protocoloEvento : QString()}});
    });

    TF_CuponsPDV janela(11, 111);
    ASSERT_EQ(locais.size(), 1);
    janela.resize(1000, 620);
    janela.show();
    ASSERT_TRUE(janela.selecionarCupom(11102));
    EXPECT_TRUE(janela.B_CancelarNFCe->isEnabled());
    EXPECT_FALSE(janela.B_CancelarCFe->isEnabled());
    // The clerk cancels with the manager answering `resposta`; the tape's
    // line `texto` is then in `cor`.
    const auto cancela = [&](const QString& resposta, const QString& texto, const QColor& cor) {
        respostaCancela = resposta;
        dialogs.expectInput(QStringLiteral("Motivo do cancelamento:"), QStringLiteral("Cliente devolveu a peça intacta"));
        janela.B_CancelarNFCe->click();
        dialogs.verify();
        const qsizetype i = janela.mmFita->lines().indexOf(QStringLiteral("      ") + texto);
        ASSERT_GE(i, 0) << janela.mmFita->lines().join(u'\n').toStdString();
        EXPECT_EQ(janela.mmFita->lineColor(int(i)), cor);
    };

    // Past the authority's deadline: refused, the coupon stays authorised.
    cancela(QStringLiteral("|501|Rejeição: Prazo de cancelamento superior ao previsto na Legislação"),
            QStringLiteral("Rejeição: Prazo de cancelamento superior ao previsto na Legislação"), ui::colors::clRed);
    EXPECT_EQ(situacao(11102), QStringLiteral("A"));
    EXPECT_TRUE(db.value(QStringLiteral("SELECT CANCELAMENTO_MOTIVO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 11102")).isNull());

    // Within the deadline: the event is registered and the coupon cancelled.
    cancela(protocoloEvento + QStringLiteral("|135|Evento registrado e vinculado a NF-e"),
            QStringLiteral("Evento Registrado e Vinculado a NFCe!"), ui::colors::clGreen);
    EXPECT_EQ(situacao(11102), QStringLiteral("C"));
    const auto l = db.rows(QStringLiteral("SELECT CANCELAMENTO_PROTOCOLO, CANCELAMENTO_MOTIVO, SITUACAO_WS_OFFLINE,"
                                          "       CANCELAMENTO_DATA FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 11102"))
                       .value(0);
    EXPECT_EQ(l.value(0).toString(), protocoloEvento);
    EXPECT_EQ(l.value(1).toString(), QStringLiteral("Cliente devolveu a peça intacta"));
    EXPECT_EQ(l.value(2).toString(), QStringLiteral("P"));
    EXPECT_FALSE(l.value(3).isNull());
    const QList<Call> cancelamentos = [&] {
        QList<Call> r;
        for (const Call& c : manager.calls())
            if (c.operation == u"cancela") r << c;
        return r;
    }();
    ASSERT_EQ(cancelamentos.size(), 2);
    EXPECT_TRUE(cancelamentos.last().authenticated);
    EXPECT_EQ(cancelamentos.last().param(QStringLiteral("ChaveNota")), chave);
    EXPECT_EQ(cancelamentos.last().param(QStringLiteral("Justificativa")), QStringLiteral("Cliente devolveu a peça intacta"));
    EXPECT_EQ(cancelamentos.last().param(QStringLiteral("CNPJ")), QStringLiteral("27415863000267"));
    EXPECT_EQ(cancelamentos.last().param(QStringLiteral("Grupo")), QStringLiteral("Pantanal"));
    EXPECT_EQ(janela.gridCupons->item(janela.gridCupons->currentRow(), 3)->text(), QStringLiteral("Cancelada"));
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_pdv_local_cancelamento_nfce.png")));
}

TEST_F(CuponsPDVDemo, CancellingWithoutAMotiveChangesNothing) {
    TF_CuponsPDV janela(10, 81);
    ASSERT_TRUE(janela.selecionarCupom(8102));
    dialogs.expectInput(QStringLiteral("Motivo do cancelamento:"), std::nullopt);
    janela.B_CancelarCFe->click();
    dialogs.verify();
    EXPECT_EQ(situacao(8102), QStringLiteral("A"));
    EXPECT_TRUE(sat.requests().isEmpty());
}

// The meat shop's second till, PDV 82, with the manager service answered by
// the double: it authorises what is sent, cancels what is cancelled and
// knows the coupon left in processing as still on its way.
class CuponsNFCeDemo : public CuponsDemo {
protected:
    void SetUp() override {
        CuponsDemo::SetUp();
        using Call = netdoubles::FakeManagerService::Call;
        service.on(QStringLiteral("nfce"), QStringLiteral("modo"), [](const Call&) { return QStringLiteral("NumeroAutomatico=0"); });
        service.on(QStringLiteral("nfce"), QStringLiteral("envia"), [this](const Call& c) {
            situacoes[chaveDe(c.param(QStringLiteral("arquivo")))] = QStringLiteral("AUTORIZADA");
            return QStringLiteral("Lote recebido");
        });
        service.on(QStringLiteral("nfce"), QStringLiteral("cancela"), [this](const Call& c) {
            situacoes[c.param(QStringLiteral("ChaveNota"))] = QStringLiteral("CANCELADA");
            return QStringLiteral("150260000459911|135|Evento registrado e vinculado a NFC-e");
        });
        service.on(QStringLiteral("nfce"), QStringLiteral("consulta"), [this](const Call& c) {
            const QString chave = c.param(QStringLiteral("Filtro")).section(u'=', 1).section(u' ', 0, 0);
            const QString s = situacoes.value(chave, QStringLiteral("AUTORIZADA"));
            return service.rows({{QStringLiteral("150260000452201"), chave, QStringLiteral("100"),
                                  s == u"CANCELADA" ? QStringLiteral("Cancelamento de NF-e homologado")
                                                    : QStringLiteral("Autorizado o uso da NF-e"),
                                  s, QStringLiteral("0"), QString(), QString(), QString(), QString(), QString(), QString()}});
        });
        service.on(QStringLiteral("nfce"), QStringLiteral("imprime"), [](const Call&) { return QStringLiteral("OK"); });
    }

    static QString chaveDe(const QString& tx2) {
        const qsizetype i = tx2.indexOf(QLatin1String("ID_A03=NFCE"));
        return i < 0 ? QString() : tx2.mid(i + 11, 44);
    }

    QMap<QString, QString> situacoes;
};

TEST_F(CuponsNFCeDemo, TapeAfterAnNFCeSendAndACancellation) {
    TF_CuponsPDV janela(10, 82);
    janela.show();
    ASSERT_EQ(janela.gridCupons->rowCount(), 3);
    EXPECT_TRUE(janela.B_EnviarNFCe->isEnabled());
    EXPECT_FALSE(janela.B_EnviarCFe->isEnabled());

    ASSERT_TRUE(janela.selecionarCupom(8201));
    janela.B_EnviarNFCe->click();
    EXPECT_EQ(situacao(8201), QStringLiteral("A"));
    EXPECT_TRUE(janela.mmFita->lines().contains(QStringLiteral("      Autorizado o uso da NFCe")));
    const QString tx2 = db.value(QStringLiteral("SELECT TXT2 FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 8201")).toString();
    EXPECT_TRUE(tx2.contains(QStringLiteral("tBand_YA06=01")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("Impressora=Balcao-Caixa2")));
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_nfce_envio.png")));

    ASSERT_TRUE(janela.selecionarCupom(8202));
    dialogs.expectInput(QStringLiteral("Motivo do cancelamento:"), QStringLiteral("Cliente desistiu da compra"));
    janela.B_CancelarNFCe->click();
    dialogs.verify();
    EXPECT_EQ(situacao(8202), QStringLiteral("C"));
    EXPECT_TRUE(janela.mmFita->lines().contains(QStringLiteral("      Evento Registrado e Vinculado a NFCe!")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT CANCELAMENTO_PROTOCOLO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 8202")).toString(),
              QStringLiteral("150260000459911"));
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("cupons_nfce_cancelamento.png")));
}

} // namespace
} // namespace zelta::test
