// The head office's supplier documents of the whole demo, as the host makes
// it, each booked from the list's "Gerar Nota Entrada" as a clerk does: the
// window, the save, the closing the list runs after it, and the detail it
// opens on the new invoice.
#include "tests/incoming/NotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "edoc/ComponentesFiscais.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "tests/uisupport/Clerk.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class ListaDemoCompleta : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        sefaz = std::make_unique<netdoubles::ComponentesEntradaDouble>();
        carregaDemoCompleta(db);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    }
    std::unique_ptr<netdoubles::ComponentesEntradaDouble> sefaz;
};

// The salt maker's NF-e 4.00 of the head office and the carrier's CT-e of
// the first, one after the other from the same list, as a clerk books them:
// each closed, though the detail last showed the one before closed (its
// button then reopened the new note, and the CT-e's reopening met its first
// instalment, approved by the carrier's rule, and stopped on the payment
// approval rules).
TEST_F(ListaDemoCompleta, EachDocumentOfTheHeadOfficeIsBookedAndClosedFromTheListButton) {
    const struct Caso {
        const char *chave, *categoria;
        std::function<void(Janela&)> corrige;
    } casos[] = {
        {"50260303154872000100550010000489901100489900", "1101",
         [](Janela& j) {
             // The sacks are of direct use: the clerk charges them to the packing account.
             j.RxMemoryData.setRecNo(3);
             j.RxMemoryDataAfterScroll(j.RxMemoryData);
             j.BIncluirDistribuicaoClick(nullptr);
             j.RxMDistribuicaoCusto.edit();
             j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsFloat(4103);
             j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(250);
             j.RxMDistribuicaoCusto.post();
         }},
        {"50260303154872000100550010000489911100489916", "1101", {}},
        {"50260303154872000100550010000489921100489921", "1101",
         [](Janela& j) {
             // The instalments fall 5,00 short: the clerk types the second one's right value.
             QAbstractItemModel* m = j.cxGrid2DBTableView1->view()->model();
             const int valor = j.cxGrid2DBTableView1->columnByField(QStringLiteral("Valor"))->index();
             EXPECT_TRUE(m->setData(m->index(1, valor), QStringLiteral("685,00"), Qt::EditRole));
         }},
        // The carrier's freight of the first NF-e, booked after it: a CT-e
        // whose NF-e is not booked yet is refused by its referenced documents.
        {"50260302467183000185570010000077311100077319", "1102", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QString::fromLatin1(c.chave);
        double sequencia = 0, aberta = 0;
        // The window tells the salt maker's advances in itself: none is taken into this invoice.
        runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
            auto& j = dynamic_cast<Janela&>(d);
            EXPECT_EQ(j.pnlAdiantamentos->isHidden(), chave.mid(20, 2) != QLatin1String("55"));
            j.edt_Data->setDate(DataHoraServidor().date());
            j.edt_CategoriaEntrada->setText(QString::fromLatin1(c.categoria));
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            if (c.corrige) c.corrige(j);
            runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& det) {
                aberta = det.MainTable ? det.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
                det.B_Sair->click();
            });
            try {
                dialogs.expect(QStringLiteral("Documento ") + j.NumeroNota +
                               QStringLiteral(" - Dados Importados com sucesso."));
                j.B_GravaClick(nullptr);
            } catch (const Exception& e) {
                ADD_FAILURE() << e.message().toStdString();
                j.B_Sair->click();
                return;
            }
            sequencia = j.SequenciaNotaGravada;
        });
        const QString log = geraDaListaXml(chave).redtResultado->toPlainText();
        runner.verify();
        dialogs.verify();
        ASSERT_GT(sequencia, 0) << log.toStdString();
        EXPECT_EQ(aberta, sequencia);
        EXPECT_EQ(
            db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                     {db::Param{QStringLiteral("N"), sequencia}})
                .toString(),
            QStringLiteral("F"));
        EXPECT_GT(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                           {db::Param{QStringLiteral("N"), sequencia}})
                      .toInt(),
                  0);
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                                          "AND SITUACAO_APROVACAO IN ('V', 'A')"),
                           {db::Param{QStringLiteral("N"), sequencia}})
                      .toInt(),
                  chave.mid(20, 2) == QLatin1String("57") ? 1 : 0);
    }
}

// The salt maker's NF-e with its items shown and its advances told: at the
// window's own size every area keeps its own place, the items grid and its
// footer above "Títulos a Pagar", each grid with room for its lines.
TEST_F(ListaDemoCompleta, TheLoadedDocumentsAreasDoNotOverlapWithTheAdvancesLineShown) {
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<Janela&>(d);
        j.edt_Data->setDate(DataHoraServidor().date());
        j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
        QCoreApplication::processEvents();
        ASSERT_FALSE(j.pnlAdiantamentos->isHidden());
        ASSERT_GT(j.RxMemoryData.recordCount(), 0);
        const auto area = [&j](const QWidget* w) { return QRect(w->mapTo(&j, QPoint(0, 0)), w->size()); };
        const QRect itens = area(j.cxGrid1), titulos = area(j.grpTituloPagar);
        EXPECT_LE(itens.bottom(), titulos.top()) << "items end at " << itens.bottom() << ", the titles' box starts at "
                                                 << titulos.top();
        for (const QWidget* w : std::initializer_list<const QWidget*>{j.cxGrid1, j.cxGrid2DBTableView1, j.grpTituloPagar})
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        // The advances line reads whole at its width.
        EXPECT_GE(j.lbAdiantamentos->height(), j.lbAdiantamentos->heightForWidth(j.lbAdiantamentos->width()));
        j.B_Sair->click();
    });
    geraDaListaXml(QStringLiteral("50260303154872000100550010000489901100489900"));
    runner.verify();
}

// Signs the demo's NF-e as the salt maker does.
class AssinadorSal : public TspdNFe {
public:
    using TspdComponenteFiscal::assinaElementos;
};

// From the list's button, a document without its issuer's signature is
// booked only on the clerk's word, asked before the save writes anything:
// "Não" leaves no invoice, "Sim" books and closes it with the confirmation in
// its history; the document the salt maker signed asks nothing.
TEST_F(ListaDemoCompleta, AnUnsignedDocumentIsBookedFromTheListOnlyOnTheClerksRecordedWord) {
    QTemporaryDir pasta, raizes;
    // The salt maker's certificate is issued under a root the firm installed.
    const PastaCertificadosConfiaveisTeste confiaveis(raizes.path());
    AssinadorSal sal;
    sal.CaminhoCertificado = pasta.filePath(QStringLiteral("salinas.pfx"));
    const QString senha = QStringLiteral("Emit#2031!");
    sal.SenhaCertificado = senha;
    criaCertificadoPkcs12DaAc(sal.CaminhoCertificado, senha, raizes.path(), 300, "SALINAS PANTANAL SAL GROSSO LTDA",
                              "otherName:2.16.76.1.3.3;UTF8:03154872000100");
    const QString assinada = QStringLiteral("50260303154872000100550010000489921100489921");
    const QString xml =
        QString::fromUtf8(db.value(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                                   {{QStringLiteral("C"), assinada}})
                              .toByteArray());
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_XMLNFE SET ARQUIVO_XML = :X WHERE CHAVE = :C"),
            {{QStringLiteral("X"), sal.assinaElementos(xml, "infNFe", QStringLiteral("do teste")).toUtf8()},
             {QStringLiteral("C"), assinada}});
    const struct {
        const char* chave;
        int resposta; // 0: signed, nothing asked
        std::function<void(Janela&)> corrige;
    } casos[] = {
        {"50260303154872000100550010000489911100489916", ui::mrNo, {}},
        {"50260303154872000100550010000489911100489916", ui::mrYes, {}},
        {"50260303154872000100550010000489921100489921", 0,
         [](Janela& j) {
             QAbstractItemModel* m = j.cxGrid2DBTableView1->view()->model();
             const int valor = j.cxGrid2DBTableView1->columnByField(QStringLiteral("Valor"))->index();
             EXPECT_TRUE(m->setData(m->index(1, valor), QStringLiteral("685,00"), Qt::EditRole));
         }},
    };
    const QString usuario = UsuarioAtual();
    for (const auto& c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        SCOPED_TRACE(chave.toStdString() + " " + std::to_string(c.resposta));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO"));
        const int antes = dialogs.standingAnswers();
        double sequencia = 0;
        runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
            auto& j = dynamic_cast<Janela&>(d);
            j.edt_Data->setDate(DataHoraServidor().date());
            j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            if (c.corrige) c.corrige(j);
            if (c.resposta != 0)
                dialogs
                    .expectMatch(QStringLiteral("^O XML do documento NF-e ") + j.NumeroNota +
                                     QStringLiteral(" não traz a assinatura digital do emitente"),
                                 c.resposta)
                    .type(ui::mtConfirmation);
            if (c.resposta == ui::mrNo) {
                EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
                j.B_Sair->click();
                return;
            }
            runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>(
                [](TF_Nota_Entrada_Detalhe_Novo& det) { det.B_Sair->click(); });
            dialogs.expect(QStringLiteral("Documento ") + j.NumeroNota +
                           QStringLiteral(" - Dados Importados com sucesso."));
            j.B_GravaClick(nullptr);
            sequencia = j.SequenciaNotaGravada;
        });
        geraDaListaXml(chave);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(dialogs.standingAnswers(), antes);
        const QVariant situacao =
            db.value(QStringLiteral("SELECT MAX(SITUACAO) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                     {{QStringLiteral("C"), chave}});
        db::Query h(DataBaseName());
        h.open(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, USUARIO FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO"));
        if (c.resposta == ui::mrNo) {
            EXPECT_TRUE(situacao.isNull());
            EXPECT_TRUE(h.isEmpty());
            continue;
        }
        EXPECT_EQ(situacao.toString(), QStringLiteral("F"));
        if (c.resposta == 0) {
            EXPECT_TRUE(h.isEmpty());
            continue;
        }
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), sequencia);
        EXPECT_EQ(h.fieldByName("USUARIO").asString(), usuario);
    }
}

} // namespace
} // namespace zelta::test
