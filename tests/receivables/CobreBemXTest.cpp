// Slips of accounts that print through CobreBemX, over a recording double of
// the component: what each title's account object is told, and the two
// refusals that stop the run.
#include "frame/U_ZELTA.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_CobreBemX.h"
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace zelta;
using namespace zelta::test;

namespace {

// What one account object was told, in order, and whether it printed.
struct Gravacao {
    std::map<QString, QVariant> conta;
    std::map<QString, QVariant> documento;
    QStringList emailsSacado;
    int documentos = 0, limpezas = 0, impressoes = 0;
};

class DocumentoGravado : public CobreBemXDocumento {
public:
    explicit DocumentoGravado(Gravacao& g) : g_(g) {}
    void define(const QString& p, const QVariant& v) override { g_.documento[p] = v; }
    QVariant valor(const QString& p) const override { return g_.documento.count(p) ? g_.documento.at(p) : QVariant(); }
    void adicionaEmailSacado(const QString& nome, const QString& endereco) override {
        g_.emailsSacado << nome + u'|' + endereco;
    }

private:
    Gravacao& g_;
};

class ContaGravada : public CobreBemXConta {
public:
    explicit ContaGravada(Gravacao& g) : g_(g), documento_(g) {}
    void define(const QString& p, const QVariant& v) override { g_.conta[p] = v; }
    QVariant valor(const QString& p) const override {
        if (p == QLatin1String("MascaraNossoNumero")) return QStringLiteral("00000000");
        return g_.conta.count(p) ? g_.conta.at(p) : QVariant();
    }
    void limpaDocumentos() override { ++g_.limpezas; }
    CobreBemXDocumento& adicionaDocumento() override {
        ++g_.documentos;
        return documento_;
    }
    void imprimeBoletosSemPreview() override { ++g_.impressoes; }

private:
    Gravacao& g_;
    DocumentoGravado documento_;
};

class CobreBemX : public BibliotecaReceber {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        qputenv("ZELTA_USER_SETTINGS", pasta.filePath(QStringLiteral("user-settings.ini")).toLocal8Bit());
        BibliotecaReceber::SetUp();
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
        db.exec(
            "UPDATE ZELTA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1, NOSSO_NUMERO_INI = 8801, NOSSO_NUMERO_FIM = "
            "8899, "
            "PROXIMO_NOSSO_NUMERO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 34102");
        db.exec("UPDATE ZELTA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\cbx' WHERE CODIGO_EMPRESA = 10");
        // Only 12462's title: the other one is of the correspondent account.
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 92201");
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 92202");
        RegistraCobreBemX([this] {
            gravacoes.emplace_back();
            return std::make_unique<ContaGravada>(gravacoes.back());
        });
    }
    void TearDown() override {
        RegistraCobreBemX({});
        BibliotecaReceber::TearDown();
        qunsetenv("ZELTA_USER_SETTINGS");
    }
    void imprime(const std::function<void()>& dialogos = {}) {
        auto* janela = new TF_Nota_Faturada_Detalhe_Impressao(nullptr);
        janela->Empresa = 10;
        janela->PreparaCarga(5104, false);
        runner.expectForm<TF_Nota_Faturada_Detalhe_Impressao>([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
            j.CurrencyEdit1->setText(QStringLiteral("341"));
            if (dialogos) dialogos();
            click(j, QStringLiteral("B_ImpressaoLaser"));
            dialogs.verify();
            click(j, QStringLiteral("b_Sair"));
        });
        janela->showModal();
        runner.verify();
        janela->free();
    }
    QTemporaryDir pasta;
    std::list<Gravacao> gravacoes;
    TestModalRunner runner;
};

} // namespace

// One account object per title, set up from the title's account and the
// settings, given one document of the title's own nosso-número, printed.
TEST_F(CobreBemX, TheTitleIsSetUpFilledAndPrinted) {
    core::UserSettings configuracao;
    configuracao.openKey(QStringLiteral("Financeiro\\CobreBemX"), true);
    configuracao.writeString(QStringLiteral("Servidor"), QStringLiteral("smtp.frigorificopantanal.com.br"));
    configuracao.writeString(QStringLiteral("Usuario"), QStringLiteral("cobranca"));
    configuracao.writeString(QStringLiteral("Senha"), QStringLiteral("s3nh@-d0-smtp"));
    configuracao.writeString(QStringLiteral("Porta"), QStringLiteral("587"));
    imprime();
    ASSERT_EQ(gravacoes.size(), 1u);
    const Gravacao& g = gravacoes.front();
    EXPECT_EQ(g.impressoes, 1);
    EXPECT_EQ(g.documentos, 1);
    const QString nosso =
        db.value("SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92201")
            .toString();
    EXPECT_EQ(nosso, QStringLiteral("8801"));
    auto conta = [&g](const char* p) {
        return g.conta.count(QString::fromLatin1(p)) ? g.conta.at(QString::fromLatin1(p)) : QVariant();
    };
    auto doc = [&g](const char* p) {
        return g.documento.count(QString::fromLatin1(p)) ? g.documento.at(QString::fromLatin1(p)) : QVariant();
    };
    EXPECT_EQ(conta("PadroesBoleto.PadroesBoletoEmail.SMTP.Servidor").toString(),
              QStringLiteral("smtp.frigorificopantanal.com.br"));
    EXPECT_EQ(conta("PadroesBoleto.PadroesBoletoEmail.SMTP.Porta").toInt(), 587);
    EXPECT_EQ(conta("PadroesBoleto.PadroesBoletoEmail.SMTP.Senha").toString(), QStringLiteral("s3nh@-d0-smtp"));
    EXPECT_EQ(conta("PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras").toString(),
              QStringLiteral("C:\\cbx\\"));
    EXPECT_EQ(conta("PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo").toString(),
              QStringLiteral("C:\\cbx\\BannerCBX.gif"));
    EXPECT_EQ(conta("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto").toString(), QStringLiteral("CarnetReciboTopo"));
    EXPECT_EQ(conta("NumeroContaCorrente").toString().left(5), QStringLiteral("45877"));
    EXPECT_EQ(doc("NossoNumero").toString(), nosso);
    EXPECT_TRUE(doc("CalculaDacNossoNumero").toBool());
    EXPECT_TRUE(doc("CNPJSacado").isValid());
    EXPECT_FALSE(doc("CPFSacado").isValid());
    EXPECT_EQ(doc("ValorDocumento").toString(), QStringLiteral("16478.4"));
    EXPECT_EQ(doc("DataDocumento").toString(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(doc("PercentualJurosDiaAtraso").toString(), QStringLiteral("0"));
    EXPECT_EQ(doc("ControleProcessamentoDocumento.EnviaEmail").toInt(), 0);
    EXPECT_EQ(g.emailsSacado.size(), 1);
}

// A bank with a receipt template prints the customised layout.
TEST_F(CobreBemX, ABankTemplatePrintsTheCustomisedReceipt) {
    db.exec(
        "UPDATE ZELTA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = '<html><body>Recibo Itaú</body></html>' WHERE CODIGO_BANCO "
        "= 341");
    imprime();
    ASSERT_EQ(gravacoes.size(), 1u);
    const Gravacao& g = gravacoes.front();
    EXPECT_EQ(g.conta.at(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto")).toString(),
              QStringLiteral("PadraoReciboPersonalizado"));
    EXPECT_EQ(g.conta.at(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado")).toString(),
              QStringLiteral("<html><body>Recibo Itaú</body></html>"));
}

// Without the image folder, or without the component, nothing prints.
TEST_F(CobreBemX, RefusalsStopBeforeThePrint) {
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL WHERE CODIGO_EMPRESA = 10");
    imprime([&] {
        dialogs.expect(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "))
            .type(ui::mtError);
    });
    ASSERT_EQ(gravacoes.size(), 1u);
    EXPECT_EQ(gravacoes.front().impressoes, 0);

    RegistraCobreBemX({});
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\cbx' WHERE CODIGO_EMPRESA = 10");
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 92201");
    imprime([&] {
        dialogs
            .expect(QStringLiteral(
                "A impressão de boletos pelo componente CobreBemX não está disponível nesta instalação."))
            .type(ui::mtError);
    });
    EXPECT_EQ(gravacoes.size(), 1u);
}
