// The supplier's access key of an earlier incoming note at the tax authority:
// the store's situations, the synchronisation the manager runs when the store
// does not hold the key (with the authority's own codes), the parameters it
// needs, and the save that refuses a key the authority does not hold as
// authorised. The store and the manager are one double on 127.0.0.1.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "incoming/nfe/ConsultaChaveSefaz.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "server/autoridade/ArmazemXmlDouble.h"

#include <QElapsedTimer>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using netdoubles::ArmazemXmlDouble;

// Note 300001 (NF-e of company 11) with its supplier's key; the company has
// its keys checked, its manager and store at the double.
class ChaveAcessoNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        cnpj = valor(QStringLiteral("SELECT ZELTA.SO_NUMERO(CGC) FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 11")).toString();
        chave = valor(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                    .toString();
        armazem = std::make_unique<ArmazemXmlDouble>(ArmazemXmlDouble::Credenciais{cnpj, QStringLiteral("Dourados"),
                                                                                    QStringLiteral("xml"),
                                                                                    QStringLiteral("Arm4z&m#26")});
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ENDERECO_ARMAZEM_XML = '%1'").arg(armazem->enderecoArmazem()));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = %1, XML_GRUPO = "
                               "'Dourados', XML_USUARIO = 'xml', XML_SENHA = 'Arm4z&m#26', EDOC_DELIMITADOR = '|' "
                               "WHERE CODIGO_EMPRESA = 11")
                    .arg(armazem->port()));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, CONSULTA_CHAVE_ACESSO_SEFAZ) "
                               "VALUES (11, 1)"));
    }
    // Runs `acao` on the note's window with the query's pause off.
    void naNota(const std::function<void(Detalhe&)>& acao, int nota = 300001) {
        altera(nota, [&](Detalhe& d) {
            d.pausaSefazMs = 0;
            acao(d);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
        runner.verify();
        F_Nota_Entrada->free();
    }
    static QString rotulo(Detalhe& d) { return d.LblResultadoSefaz->isVisibleTo(d.PnConsultaChaveAcesso) ? d.LblResultadoSefaz->text() : QString(); }
    QString naoPermitido(const char* situacao) {
        return QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra ") + QLatin1String(situacao) +
               QStringLiteral(" na SEFAZ! Por favor, verifique!");
    }
    QString cnpj, chave;
    std::unique_ptr<ArmazemXmlDouble> armazem;
};

const QString kNaoLocalizada = QStringLiteral(
    "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\rPor favor, informe a "
    "Data de Entrada e Emissão da nota, verifique clicando no botão\r\"Sincronizar com SEFAZ\" e repita a operação! ");

// What the store says of the key, and what a synchronisation adds: each case
// ends in the error the save reads, the label the clerk sees, and the calls made.
TEST_F(ChaveAcessoNotaEntradaAntiga, TheStoreAndTheSynchronisationDecideTheKeysSituation) {
    const struct {
        const char* caso;
        const char* armazenada;  // situation in the store, or null
        const char* pendente;    // situation waiting at the authority, or null
        const char* codigo;      // the synchronisation's status
        const char* mensagem;    // the error told, or null
        const char* erro;
        const char* rotulo;
        int sincronizacoes, consultas;
        bool ok;
    } casos[] = {
        {"authorised", "AUTORIZADA", nullptr, "137", nullptr, "N", "", 0, 1, true},
        {"cancelled", "CANCELADA", nullptr, "137", "CANCELADA", "CANCELADA", "Nota Cancelada na SEFAZ!", 0, 1, false},
        {"denied", "DENEGADA", nullptr, "137", "DENEGADA", "DENEGADA", "Nota Cancelada na SEFAZ!", 0, 1, false},
        // Found after the synchronisation: the lookup hides the synchronisation's label.
        {"found by the synchronisation", nullptr, "AUTORIZADA", "137", nullptr, "N", "", 1, 2, true},
        {"more documents remain", nullptr, "AUTORIZADA", "138", nullptr, "N", "", 1, 2, true},
        {"not at the authority", nullptr, nullptr, "137", "-", "NÃO LOCALIZADA",
         "Nota não localizada na SEFAZ! Tente a opção Sincronizar!", 1, 2, false},
        {"too many requests", nullptr, "AUTORIZADA", "656", nullptr, "NÃO LOCALIZADA",
         "Consumo indevido, tente mais tarde.", 1, 1, false},
    };
    for (const auto& c : casos) {
        armazem = std::make_unique<ArmazemXmlDouble>(
            ArmazemXmlDouble::Credenciais{cnpj, QStringLiteral("Dourados"), QStringLiteral("xml"), QStringLiteral("Arm4z&m#26")});
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ENDERECO_ARMAZEM_XML = '%1'").arg(armazem->enderecoArmazem()));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_PORTA = %1 WHERE CODIGO_EMPRESA = 11").arg(armazem->port()));
        if (c.armazenada) armazem->documento(chave, QString::fromLatin1(c.armazenada));
        if (c.pendente) armazem->pendente(chave, QString::fromLatin1(c.pendente));
        armazem->codigoSincronizacao(QString::fromLatin1(c.codigo));
        QString erro, visto;
        bool ok = false;
        naNota([&](Detalhe& d) {
            if (c.mensagem && QByteArray(c.mensagem) == "-")
                dialogs.expect(kNaoLocalizada).type(ui::mtError);
            else if (c.mensagem)
                dialogs.expect(naoPermitido(c.mensagem)).type(ui::mtError);
            d.ConsultaChaveAcessoSefaz();
            erro = d.ErroChaveAcessoSefaz;
            visto = rotulo(d);
            ok = d.SBResultadoSefazOk->isVisibleTo(d.PnConsultaChaveAcesso);
            EXPECT_TRUE(d.TimerSefaz->isActive()) << c.caso << ": the label is cleared later";
        });
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.caso;
        EXPECT_EQ(visto, QString::fromUtf8(c.rotulo)) << c.caso;
        EXPECT_EQ(ok, c.ok) << c.caso;
        EXPECT_EQ(armazem->sincronizacoes(), c.sincronizacoes) << c.caso;
        EXPECT_EQ(armazem->consultas(), c.consultas) << c.caso;
    }
}

// The lookup names the company's group and CNPJ, the key only through its
// filter, and the period from the issue to the entry date; without the issue
// date, the fortnight before the entry. The synchronisation carries the
// installation's cookie and asks for the distribution.
TEST_F(ChaveAcessoNotaEntradaAntiga, TheCallsCarryThePeriodTheFilterAndTheCookie) {
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const QDate hoje = QDate::currentDate();
    for (const bool semEmissao : {false, true}) {
        if (semEmissao)
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        armazem->codigoSincronizacao(QStringLiteral("137"));
        naNota([&](Detalhe& d) {
            dialogs.expect(kNaoLocalizada).type(ui::mtError);
            d.ConsultaChaveAcessoSefaz();
        });
        const QList<netdoubles::RecordedRequest> r = armazem->requests();
        ASSERT_EQ(r.size(), semEmissao ? 6 : 3);
        const QString consulta = QString::fromUtf8(r[r.size() - 3].body);
        const QDate entrada = hoje.addDays(-1);
        const QDate inicio = semEmissao ? entrada.addDays(-15) : hoje.addDays(-2);
        EXPECT_TRUE(consulta.contains(QStringLiteral(">") + inicio.toString(formato) + QStringLiteral("</datainicial>")))
            << consulta.toStdString();
        EXPECT_TRUE(consulta.contains(QStringLiteral(">") + entrada.toString(formato) + QStringLiteral("</datafinal>")));
        EXPECT_TRUE(consulta.contains(QStringLiteral(">Dourados</grupo>")));
        EXPECT_TRUE(consulta.contains(QStringLiteral(">") + cnpj + QStringLiteral("</cnpj>")));
        EXPECT_TRUE(consulta.contains(QStringLiteral("> chave like '") + chave + QStringLiteral("'</customwhere>")));
        EXPECT_TRUE(consulta.contains(QStringLiteral(">50</limit>")));
        const netdoubles::RecordedRequest& envio = r[r.size() - 2];
        EXPECT_EQ(envio.path, QStringLiteral("/ManagerAPIWeb/nfe/envia"));
        EXPECT_EQ(envio.header("Cookie"), (QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj +
                                           QStringLiteral("&grupo=Dourados&usuario=xml&senha=Arm4z&m#26;"))
                                              .toUtf8());
        EXPECT_EQ(envio.formValue(QStringLiteral("arquivo")), QStringLiteral("Documento=dfe"));
    }
}

// The manager refuses the installation's credentials: the clerk reads the
// reason without the exception's class, never the password.
TEST_F(ChaveAcessoNotaEntradaAntiga, AnAuthenticationErrorShowsTheReasonAndNoSecret) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_SENHA = 'errada#1' WHERE CODIGO_EMPRESA = 11"));
    naNota([&](Detalhe& d) {
        d.SBConsultaSEFAZClick(d.SBConsultaSEFAZ);
        EXPECT_EQ(rotulo(d), QStringLiteral("Falha na autenticação do usuário xml no grupo Dourados"));
        EXPECT_FALSE(rotulo(d).contains(QStringLiteral("errada")));
        EXPECT_TRUE(d.SBResultadoSefazErro->isVisibleTo(d.PnConsultaChaveAcesso));
        EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("NÃO LOCALIZADA"));
    });
}

// Each missing parameter is named on the label (the last one wins) and
// nothing is called; the failure names the company's CNPJ.
TEST_F(ChaveAcessoNotaEntradaAntiga, AMissingParameterStopsBeforeAnyCall) {
    const struct {
        const char* colunas;
        const char* rotulo;
    } casos[] = {{"XML_HOST = NULL", "Atenção! Host não configurado!"},
                 {"XML_GRUPO = NULL, XML_SENHA = NULL", "Atenção! Senha não configurada!"},
                 {"EDOC_DELIMITADOR = NULL", "Atenção! Delimitador não configurado!"}};
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 11").arg(QLatin1String(c.colunas)));
        naNota([&](Detalhe& d) {
            try {
                d.ConsultaChaveAcessoSefaz();
                ADD_FAILURE() << c.rotulo;
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Atenção! Host não configurado para CNPJ ") + cnpj);
            }
            EXPECT_EQ(rotulo(d), QString::fromUtf8(c.rotulo));
            EXPECT_TRUE(d.TimerSefaz->isActive());
        });
        EXPECT_EQ(armazem->requestCount(), 0) << c.rotulo;
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_GRUPO = 'Dourados', "
                               "XML_SENHA = 'Arm4z&m#26', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 11"));
    }
}

// A manager that never answers or a store that fails raise after the time-out,
// and the label's timer runs again.
TEST_F(ChaveAcessoNotaEntradaAntiga, AStalledOrFailingServiceRaisesInTime) {
    armazem->falhaArmazem(true);
    naNota([&](Detalhe& d) {
        EXPECT_ANY_THROW(d.ConsultaChaveAcessoSefaz());
        EXPECT_TRUE(d.TimerSefaz->isActive());
    });
    armazem->falhaArmazem(false);
    armazem->semRespostaSincronizacao();
    naNota([&](Detalhe& d) {
        d.timeoutSefazMs = 600;
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_THROW(d.SincronizaDocumentosSefaz(), net::NetError);
        EXPECT_LT(relogio.elapsed(), 3000);
        EXPECT_TRUE(d.TimerSefaz->isActive());
    });
}

// The panel and the automatic lookup are only for a note opened as new; a
// stored note's key is looked up only on the clerk's click. Leaving the edit
// with the same key does not look it up again.
TEST_F(ChaveAcessoNotaEntradaAntiga, OnlyANewNotesChangedKeyIsLookedUpOnExit) {
    armazem->documento(chave, QStringLiteral("AUTORIZADA"));
    naNota([&](Detalhe& d) {
        EXPECT_FALSE(d.PnConsultaChaveAcesso->isVisibleTo(d.Panel19));
        d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(armazem->consultas(), 0);
        // As for a note typed as new.
        d.auxT = 0;
        d.v_ChaveAcessoNfe.clear();
        d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(d.PnConsultaChaveAcesso->isVisibleTo(d.Panel19));
        EXPECT_EQ(armazem->consultas(), 1);
        d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(armazem->consultas(), 1);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_ChaveSefaz.png"));
    });
}

// The save refuses a key the store holds as anything but authorised, as the
// lookup told the clerk (a denied NF-e passed before).
TEST_F(ChaveAcessoNotaEntradaAntiga, TheSaveRefusesEveryStoreSituationButAuthorised) {
    for (const char* situacao : {"DENEGADA", "CANCELADA"}) {
        armazem->documento(chave, QString::fromLatin1(situacao));
        naNota([&](Detalhe& d) {
            dialogs.expect(naoPermitido(situacao)).type(ui::mtError);
            d.ConsultaChaveAcessoSefaz();
            d.Cabecalho().edit();
            d.Cabecalho().fieldByName("OBSERVACOES").setAsString(QStringLiteral("Conferida"));
            dialogs.expect(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") + chave +
                           QStringLiteral(" pois ela se encontra com a situação ") + QLatin1String(situacao) +
                           QStringLiteral(", na SEFAZ! Por favor,verifique! "));
            EXPECT_FALSE(grava(*F_Nota_Entrada, [](db::Query&) {}));
        });
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(OBSERVACOES, '-') FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                  .toString(),
              QStringLiteral("-"));
}

} // namespace
} // namespace zelta::test
