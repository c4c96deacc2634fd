// The supplier's access key of a new incoming note at the tax authority: when
// the panel shows, what the store and one synchronisation say of the key,
// each key queried once, and a refused key queried again. The store and the
// manager are one double on 127.0.0.1.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "platform/core/Exception.h"
#include "server/autoridade/ArmazemXmlDouble.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using netdoubles::ArmazemXmlDouble;

class ChaveAcessoNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        cnpj = db.value(QStringLiteral("SELECT ZELTA.SO_NUMERO(CGC) FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10")).toString();
        armazem = std::make_unique<ArmazemXmlDouble>(
            ArmazemXmlDouble::Credenciais{cnpj, QStringLiteral("Pantanal"), QStringLiteral("xml"), QStringLiteral("Arm4z&m#26")});
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ENDERECO_ARMAZEM_XML = '%1'").arg(armazem->enderecoArmazem()));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = %1, XML_GRUPO = 'Pantanal', "
                               "XML_USUARIO = 'xml', XML_SENHA = 'Arm4z&m#26', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 10")
                    .arg(armazem->port()));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 1 WHERE CODIGO_EMPRESA = 10"));
    }
    // Note 110001 as a note being typed: the panel's rules see a new note.
    void comoNova(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&, db::Query&)>& acao) {
        altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
            if (n.state() != db::State::Edit) n.edit();
            d.auxT = 0;
            d.pausaSefazMs = 0;
            d.ExibeConsultaChaveAcesso();
            acao(d, n);
        });
    }
    QString cnpj;
    std::unique_ptr<ArmazemXmlDouble> armazem;
};

const QString kNaoLocalizada = QStringLiteral(
    "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\rPor favor, informe a "
    "Data de Entrada e Emissão da nota, verifique clicando no botão\r\"Sincronizar com SEFAZ\" e repita a operação! ");

TEST_F(ChaveAcessoNotaEntrada, ThePanelShowsOnlyForAnNFeTypedIntoANewNoteOfACompanyThatChecksKeys) {
    const struct {
        const char* caso;
        const char* modelo;
        int parametro, importada, auxT;
        bool mostra;
    } casos[] = {
        {"NF-e of a new note", "55", 1, 0, 0, true},   {"model 01", "01", 1, 0, 0, false},
        {"the company checks no keys", "55", 0, 0, 0, false}, {"an imported note", "55", 1, 1, 0, false},
        {"a note that existed", "55", 1, 0, 1, false},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        if (n.state() != db::State::Edit) n.edit();
        for (const auto& c : casos) {
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = %1").arg(c.parametro));
            n.fieldByName("CODIGO_MODELO_DOCUMENTO").setAsString(QString::fromLatin1(c.modelo));
            n.fieldByName("IMPORTADA").setAsInteger(c.importada);
            d.auxT = c.auxT;
            d.ExibeConsultaChaveAcesso();
            EXPECT_EQ(d.PnConsultaChaveAcesso->isVisibleTo(&d), c.mostra) << c.caso;
        }
    });
}

TEST_F(ChaveAcessoNotaEntrada, TheStoreAndOneSynchronisationDecideTheKeysSituation) {
    const struct {
        const char* caso;
        const char* armazenada;
        const char* pendente;
        const char* mensagem; // "-" for the not-found text
        const char* erro;
        int sincronizacoes, consultas;
    } casos[] = {
        {"authorised", "AUTORIZADA", nullptr, nullptr, "N", 0, 1},
        {"cancelled", "CANCELADA", nullptr, "CANCELADA", "CANCELADA", 0, 1},
        {"found by the synchronisation", nullptr, "AUTORIZADA", nullptr, "N", 1, 2},
        {"not at the authority", nullptr, nullptr, "-", "NÃO LOCALIZADA", 1, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        armazem = std::make_unique<ArmazemXmlDouble>(
            ArmazemXmlDouble::Credenciais{cnpj, QStringLiteral("Pantanal"), QStringLiteral("xml"), QStringLiteral("Arm4z&m#26")});
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ENDERECO_ARMAZEM_XML = '%1'").arg(armazem->enderecoArmazem()));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_PORTA = %1 WHERE CODIGO_EMPRESA = 10").arg(armazem->port()));
        comoNova([&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
            const QString chave = n.fieldByName("CHAVE_ACESSO_NFE").asString().trimmed();
            if (c.armazenada) armazem->documento(chave, QString::fromLatin1(c.armazenada));
            if (c.pendente) armazem->pendente(chave, QString::fromLatin1(c.pendente));
            ASSERT_TRUE(d.PnConsultaChaveAcesso->isVisibleTo(&d));
            if (c.mensagem && QByteArray(c.mensagem) == "-")
                dialogs.expect(kNaoLocalizada).type(ui::mtError);
            else if (c.mensagem)
                dialogs.expect(QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra %1 na SEFAZ! Por favor, "
                                              "verifique!")
                                   .arg(QString::fromLatin1(c.mensagem)))
                    .type(ui::mtError);
            d.DBEdit_ChaveAcessoNFeExit(d.edtChaveAcesso);
            dialogs.verify();
            EXPECT_EQ(d.ErroChaveAcessoSefaz, QString::fromUtf8(c.erro));
            if (QByteArray(c.caso) == "cancelled") {
                EXPECT_TRUE(d.SBResultadoSefazErro->isVisibleTo(d.PnConsultaChaveAcesso));
                EXPECT_EQ(d.LblResultadoSefaz->text(), QStringLiteral("Nota Cancelada na SEFAZ!"));
                const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
                QDir().mkpath(pasta);
                QCoreApplication::processEvents();
                EXPECT_TRUE(d.grab().save(pasta + QStringLiteral("/incoming-access-key-panel.png")));
            }
            EXPECT_EQ(armazem->sincronizacoes(), c.sincronizacoes);
            EXPECT_EQ(armazem->consultas(), c.consultas);
            // The same key is not queried again on the next exit.
            d.DBEdit_ChaveAcessoNFeExit(d.edtChaveAcesso);
            EXPECT_EQ(armazem->consultas(), c.consultas);
        });
    }
}

TEST_F(ChaveAcessoNotaEntrada, AKeyWhoseLookupFailedIsQueriedAgain) {
    armazem->falhaArmazem(true);
    comoNova([&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        EXPECT_ANY_THROW(d.DBEdit_ChaveAcessoNFeExit(d.edtChaveAcesso));
        EXPECT_ANY_THROW(d.DBEdit_ChaveAcessoNFeExit(d.edtChaveAcesso));
        EXPECT_EQ(armazem->consultas(), 2);
        EXPECT_EQ(armazem->sincronizacoes(), 0);
    });
    // Without the manager's settings the look-up stops with its message.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = NULL WHERE CODIGO_EMPRESA = 10"));
    comoNova([&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        try {
            d.VerificaChaveNotasDestinadas();
            ADD_FAILURE() << "no settings, no look-up";
        } catch (const Exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Atenção! Host não configurado para CNPJ ")));
        }
    });
}

} // namespace
} // namespace zelta::test
