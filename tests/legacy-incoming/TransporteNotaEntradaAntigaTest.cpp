// The transport sub-tab of an earlier incoming note: the modalities a freight
// category imposes on a CT-e, the freight modalities a layout version knows,
// the carrier and its plate, and the CT-e issuer taken as the carrier. Over
// the branch's transport demo rows (category 1112, carriers 11104 to 11106,
// CT-e 300051 of carrier-supplier 11305).
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class TransporteNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("72_notas_entrada_antigas_transporte.sql"));
    }
    // A new note of company 11 with `acao` run on its window; nothing is saved.
    void nova(const std::function<void(Detalhe&)>& acao) {
        TF_Nota_Entrada& j = abreLista();
        runner.expectForm<Detalhe>([&](Detalhe& d) {
            ASSERT_EQ(d.Cabecalho().state(), db::State::Insert);
            d.Cabecalho().fieldByName("CODIGO_EMPRESA").setValue(11);
            acao(d);
            d.Cabecalho().cancel();
            if (d.isVisible()) d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
        runner.verify();
        dialogs.verify();
    }
    void naNota(int nota, const std::function<void(Detalhe&)>& acao) {
        altera(nota, [&](Detalhe& d) {
            acao(d);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
        F_Nota_Entrada->free();
    }
    static void categoria(Detalhe& d, int codigo) {
        d.Cabecalho().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setValue(codigo);
        d.DBEdit28Exit(d.DBEdit28);
    }
    static void modelo(Detalhe& d, const char* codigo) {
        d.Cabecalho().fieldByName("CODIGO_MODELO_DOCUMENTO").setAsString(QString::fromLatin1(codigo));
        d.DBEdtModeloDocumentoExit(d.DBEdtModeloDocumento);
    }
    static void transportadora(Detalhe& d, const QVariant& codigo) {
        d.Cabecalho().fieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(codigo);
        d.DBEdit13Exit(d.DBEdit13);
    }
    static QString texto(Detalhe& d, const char* campo) {
        const db::Field& f = d.Cabecalho().fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QStringLiteral("-") : f.asString();
    }
    static bool placaVisivel(Detalhe& d) { return d.DBEditPlaca->isVisibleTo(d.PnlTransporte); }
};

// A freight category on a CT-e imposes the freight paid by the recipient and
// the road mode, both locked; the clerk's later choice survives the exits as
// long as neither the category nor the model changes; back to an NF-e, both
// are cleared.
TEST_F(TransporteNotaEntradaAntiga, AFreightCategoryImposesItsModalitiesOnce) {
    nova([&](Detalhe& d) {
        categoria(d, 1112);
        ASSERT_EQ(texto(d, "CODIGO_MODELO_DOCUMENTO"), QStringLiteral("57"));
        ASSERT_TRUE(d.tbsTransporte->tabVisible());
        EXPECT_EQ(texto(d, "TIPO_FRETE"), QStringLiteral("F"));
        EXPECT_FALSE(d.Pn_ModalidadeFrete->isEnabled());
        EXPECT_EQ(texto(d, "CODIGO_MODALIDADE_TRANSPORTE"), QStringLiteral("11"));
        EXPECT_EQ(texto(d, "ID_MODALIDADE_TRANSPORTE"), QStringLiteral("11"));
        EXPECT_EQ(texto(d, "DESCRICAO_MODALIDADE_TRANSP"), QStringLiteral("Rodoviário - carreta frigorífica"));
        EXPECT_FALSE(d.Pn_ModalidadeTransporte->isEnabled());
        EXPECT_TRUE(placaVisivel(d));
        d.Cabecalho().fieldByName("TIPO_FRETE").setAsString(QStringLiteral("2"));
        categoria(d, 1112);
        EXPECT_EQ(texto(d, "TIPO_FRETE"), QStringLiteral("2"));
        modelo(d, "55");
        EXPECT_FALSE(d.tbsTransporte->tabVisible());
        EXPECT_EQ(texto(d, "TIPO_FRETE"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "CODIGO_MODALIDADE_TRANSPORTE"), QStringLiteral("-"));
        // Back to a CT-e the model changed: the category's modalities come again.
        modelo(d, "57");
        EXPECT_TRUE(d.tbsTransporte->tabVisible());
        EXPECT_EQ(texto(d, "TIPO_FRETE"), QStringLiteral("F"));
        EXPECT_EQ(texto(d, "CODIGO_MODALIDADE_TRANSPORTE"), QStringLiteral("11"));
    });
}

// A category without modalities leaves both free on a CT-e.
TEST_F(TransporteNotaEntradaAntiga, ACategoryWithoutModalitiesLeavesThemFree) {
    nova([&](Detalhe& d) {
        categoria(d, 1102);
        ASSERT_TRUE(d.tbsTransporte->tabVisible());
        EXPECT_TRUE(d.Pn_ModalidadeFrete->isEnabled());
        EXPECT_TRUE(d.Pn_ModalidadeTransporte->isEnabled());
        EXPECT_TRUE(d.DBEdit17->isEnabled());
    });
}

// The transport mode by its code: one without a plate hides the plate edits,
// an unknown code is refused, an empty one clears the mode.
TEST_F(TransporteNotaEntradaAntiga, TheTransportModeDecidesThePlate) {
    nova([&](Detalhe& d) {
        categoria(d, 1102);
        auto modo = [&d](const char* codigo) {
            d.Cabecalho().fieldByName("CODIGO_MODALIDADE_TRANSPORTE").setAsString(QString::fromLatin1(codigo));
            d.DBEdit17Exit(d.DBEdit17);
        };
        modo("12");
        EXPECT_FALSE(placaVisivel(d));
        EXPECT_EQ(texto(d, "UTILIZA_PLACA"), QStringLiteral("0"));
        modo("11");
        EXPECT_TRUE(placaVisivel(d));
        dialogs.expect(QStringLiteral("Modalidade de Transporte não encontrada!")).type(ui::mtWarning);
        EXPECT_THROW(modo("99"), Abort);
        EXPECT_EQ(texto(d, "ID_MODALIDADE_TRANSPORTE"), QStringLiteral("11"));
        modo("");
        EXPECT_EQ(texto(d, "ID_MODALIDADE_TRANSPORTE"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "UTILIZA_PLACA"), QStringLiteral("0"));
    });
}

// Layouts before 4.00 know the freight modalities 0 to 4 and 9; a 4.00
// layout lists every modality of the table.
TEST_F(TransporteNotaEntradaAntiga, TheLayoutVersionChoosesTheFreightModalities) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
                           "VALUES (5, 'Modalidade de um leiaute futuro')"));
    struct Caso {
        const char* versao;
        int linhas;
    } const casos[] = {{nullptr, 6}, {"3.10", 6}, {"4.00", 7}};
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET VERSAO_XML_NFE = %1 WHERE CODIGO_EMPRESA = 11")
                    .arg(c.versao ? QStringLiteral("'%1'").arg(QLatin1String(c.versao)) : QStringLiteral("NULL")));
        int linhas = 0;
        QString primeira;
        naNota(300051, [&](Detalhe& d) {
            linhas = d.Q_ModalidadeFrete.recordCount();
            d.Q_ModalidadeFrete.first();
            primeira = d.Q_ModalidadeFrete.fieldByName("CODIGO").asString();
        });
        EXPECT_EQ(linhas, c.linhas) << (c.versao ? c.versao : "none");
        EXPECT_EQ(primeira, QStringLiteral("C"));
    }
}

// Choosing a carrier replaces a typed plate with the carrier's; an unknown
// carrier is refused; an inactive one is refused after its data came.
TEST_F(TransporteNotaEntradaAntiga, TheCarrierBringsItsPlate) {
    naNota(300051, [&](Detalhe& d) {
        ASSERT_TRUE(d.tbsTransporte->tabVisible());
        d.Cabecalho().fieldByName("PLACA_VEICULO").setAsString(QStringLiteral("MMM1A11"));
        transportadora(d, 11104);
        EXPECT_EQ(texto(d, "PLACA_VEICULO"), QStringLiteral("HQW3C58"));
        EXPECT_EQ(texto(d, "UF_PLACA"), QStringLiteral("MS"));
        EXPECT_EQ(texto(d, "RAZAO_SOCIAL"), QStringLiteral("Transportes Rota do Pantanal Ltda"));
        dialogs.expect(QStringLiteral("Tranportadora não encontrada ou não cadastrada!")).type(ui::mtWarning);
        EXPECT_THROW(transportadora(d, 99999), Abort);
        dialogs.verify();
        dialogs.expect(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                      "Cadastro de Entidades! "))
            .type(ui::mtError);
        EXPECT_THROW(transportadora(d, 11106), Abort);
        EXPECT_EQ(texto(d, "RAZAO_SOCIAL"), QStringLiteral("Expresso Xambrê Cargas Ltda"));
        EXPECT_EQ(texto(d, "PLACA_VEICULO"), QStringLiteral("BEE9J04"));
        transportadora(d, 0);
        EXPECT_EQ(texto(d, "RAZAO_SOCIAL"), QStringLiteral("-"));
        d.PageControl2->setCurrentWidget(d.tbsTransporte);
        transportadora(d, 11105);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Transporte.png"));
    });
}

// A new CT-e of a supplier that is a carrier takes it without a question; a
// counterpart cleared on a new note loses it.
TEST_F(TransporteNotaEntradaAntiga, ANewCteTakesItsIssuerAsCarrier) {
    nova([&](Detalhe& d) {
        categoria(d, 1112);
        d.Cabecalho().fieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(11104);
        d.Cabecalho().fieldByName("CODIGO_FORNECEDOR").setValue(11305);
        d.AtualizaTransportadoraEmitente();
        EXPECT_EQ(texto(d, "SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("11105"));
        EXPECT_EQ(texto(d, "PLACA_VEICULO"), QStringLiteral("AZP4E21"));
        d.v_codigo_fornecedor_old = 11305;
        d.Cabecalho().fieldByName("CODIGO_FORNECEDOR").clear();
        d.AtualizaTransportadoraEmitente();
        EXPECT_EQ(texto(d, "SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "RAZAO_SOCIAL"), QStringLiteral("-"));
    });
}

// On a stored CT-e, replacing another carrier with the issuer is asked
// first: No keeps the old carrier, Yes puts the issuer.
TEST_F(TransporteNotaEntradaAntiga, AStoredCteAsksBeforeReplacingItsCarrier) {
    for (const bool sim : {false, true}) {
        naNota(300051, [&](Detalhe& d) {
            transportadora(d, 11104);
            d.v_codigo_fornecedor_old = 11101;
            dialogs.expect(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), sim ? ui::mrYes : ui::mrNo)
                .type(ui::mtConfirmation);
            d.AtualizaTransportadoraEmitente();
            EXPECT_EQ(texto(d, "SEQUENCIAL_TRANSPORTADORA"), sim ? QStringLiteral("11105") : QStringLiteral("11104"));
            EXPECT_EQ(texto(d, "PLACA_VEICULO"), sim ? QStringLiteral("AZP4E21") : QStringLiteral("HQW3C58"));
            // Unchanged counterparts ask nothing.
            d.v_codigo_fornecedor_old = 11305;
            d.AtualizaTransportadoraEmitente();
        });
    }
}

} // namespace
} // namespace zelta::test
