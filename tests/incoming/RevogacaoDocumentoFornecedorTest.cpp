// A supplier's document signed by a certificate its authority revoked before
// the emission is booked only on the clerk's recorded word, as one whose chain
// no trusted root vouches for; revoked after the emission, it signed while good.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "edoc/ComponentesFiscais.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "tests/edoc/CertificadoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

class Assinador : public TspdNFe {
public:
    using TspdComponenteFiscal::assinaElementos;
};

class RevogacaoDocumentoFornecedor : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
    }
    int notas() { return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt(); }
};

// The salt maker's e-CNPJ, issued by a root the firm trusts, serial 7; its
// NF-e of 05/03/2026; the root's list revokes serial 7 some days before or after.
TEST_F(RevogacaoDocumentoFornecedor, ARevokedSignerIsAskedAboutAndTheClerksWordRecorded) {
    const int desdeEmissao = int(QDate(2026, 3, 5).daysTo(QDate::currentDate()));
    const struct {
        const char* caso;
        int revogadoHaDias;
        bool pergunta;
    } casos[] = {
        {"revoked ten days before the emission", desdeEmissao + 10, true},
        {"revoked ten days after the emission", desdeEmissao - 10, false},
    };
    int numero = 48230;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString nNF = QString::number(++numero);
        QTemporaryDir confiaveis, certificados;
        AcTeste raiz("AC RAIZ DE TESTE");
        raiz.instala(confiaveis.path(), QStringLiteral("raiz"));
        Assinador salinas;
        const QString senha = QStringLiteral("Emit#2031!");
        salinas.CaminhoCertificado = certificados.filePath(QStringLiteral("salinas.pfx"));
        salinas.SenhaCertificado = senha;
        raiz.emiteA1(salinas.CaminhoCertificado, senha, "SALINAS PANTANAL SAL GROSSO LTDA",
                     "otherName:2.16.76.1.3.3;UTF8:03154872000100", 7, desdeEmissao + 60);
        QFile lista(QDir(confiaveis.path()).filePath(QStringLiteral("raiz.crl")));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
        lista.write(raiz.listaRevogacao({{7, c.revogadoHaDias}}, 1, 30));
        lista.close();
        const PastaCertificadosConfiaveisTeste pasta(confiaveis.path());

        const QString xml = salinas.assinaElementos(
            nfeImportacao({itemSal(QStringLiteral("SR01"), QStringLiteral("10.0000"), QStringLiteral("123.47"))},
                          QStringLiteral("123.47"), QString(), nNF),
            "infNFe", QStringLiteral("do teste"));
        Janela& j = carrega(xml, QStringLiteral("NFE"));
        j.edt_DataEmi->setDate(QDate(2026, 3, 5));
        categoria(j, 1101);
        const int antes = notas();
        if (!c.pergunta) {
            grava(j);
            EXPECT_EQ(notas(), antes + 1);
            continue;
        }
        const QString motivo = QStringLiteral("o certificado que assinou foi revogado por AC RAIZ DE TESTE em ") +
                               QDateTime::currentDateTimeUtc().date().addDays(-c.revogadoHaDias).toString(
                                   QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral(", antes da emissão do documento");
        const QString pergunta = QStringLiteral("A assinatura digital do XML do documento NF-e ") + nNF +
                                 QStringLiteral(" não pôde ser confirmada: ") +
                                 motivo +
                                 QStringLiteral(". Não é possível conferir que foi emitido pelo fornecedor nem que não "
                                                "foi alterado depois.\n\nDeseja importá-lo assim mesmo? A confirmação "
                                                "fica registrada no histórico da nota.");
        // "Não": nothing written.
        dialogs.expect(pergunta, ui::mrNo);
        EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
        dialogs.verify();
        EXPECT_EQ(notas(), antes);
        // "Sim": booked, and why the signature was not confirmed kept with the clerk's word.
        dialogs.expect(pergunta, ui::mrYes);
        grava(j);
        EXPECT_EQ(notas(), antes + 1);
        const QString historico =
            db::Query::scalar(QStringLiteral("SELECT DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                              {{QStringLiteral("N"), j.SequenciaNotaGravada}})
                .toString();
        EXPECT_TRUE(historico.startsWith(QStringLiteral("NF-e ") + nNF +
                                         QStringLiteral(" importado com assinatura digital não confirmada (") +
                                         motivo + QStringLiteral("), confirmado pelo usuário ")))
            << historico.toStdString();
    }
}

} // namespace
} // namespace zelta::test
