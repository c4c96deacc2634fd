// The document model of an earlier incoming note and what follows it: the
// transport and energy sub-tabs, the freight fields of a transport document,
// the series in the model's format, and the supplier's fiscal stamp. Over
// note 300001 (an NF-e of company 11, supplier 11101).
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"

#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class ModeloNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
                               "SELECT 6, '06', 'Nota Fiscal/Conta de Energia Elétrica' FROM DUAL WHERE NOT EXISTS "
                               "(SELECT 1 FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = '06')"));
    }
    // Runs `acao` on note 300001's window; nothing is saved.
    void naNota(const std::function<void(Detalhe&)>& acao, int nota = 300001) {
        altera(nota, [&](Detalhe& d) {
            acao(d);
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
        F_Nota_Entrada->free();
    }
    static void modelo(Detalhe& d, const char* codigo) {
        d.Cabecalho().fieldByName("CODIGO_MODELO_DOCUMENTO").setAsString(QString::fromLatin1(codigo));
        d.DBEdtModeloDocumentoExit(d.DBEdtModeloDocumento);
    }
    static QString texto(Detalhe& d, const char* campo) {
        const db::Field& f = d.Cabecalho().fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QStringLiteral("-") : f.asString();
    }
    static bool transporte(Detalhe& d) { return d.tbsTransporte->tabVisible(); }
};

// Moving to a CT-e shows the transport sub-tab; back to an NF-e hides it and
// drops the freight modality and the transport mode the CT-e carried.
TEST_F(ModeloNotaEntradaAntiga, ATransportModelBringsAndTakesTheTransportSubTab) {
    naNota([&](Detalhe& d) {
        ASSERT_FALSE(transporte(d));
        modelo(d, "57");
        EXPECT_TRUE(transporte(d));
        EXPECT_EQ(texto(d, "DESCRICAO_MODELO_DOCUMENTO"), QStringLiteral("Conhecimento de Transporte Eletrônico"));
        EXPECT_EQ(texto(d, "ID_MODELO_DOCUMENTO_EFD"), QStringLiteral("57"));
        EXPECT_EQ(d.v_codigo_modelo_documento_old.toString(), QStringLiteral("57"));
        db::Query& n = d.Cabecalho();
        n.fieldByName("TIPO_FRETE").setAsString(QStringLiteral("F"));
        n.fieldByName("CODIGO_MODALIDADE_TRANSPORTE").setAsString(QStringLiteral("01"));
        n.fieldByName("DESCRICAO_MODALIDADE_TRANSP").setAsString(QStringLiteral("Rodoviário"));
        modelo(d, "55");
        EXPECT_FALSE(transporte(d));
        for (const char* c : {"TIPO_FRETE", "CODIGO_MODALIDADE_TRANSPORTE", "DESCRICAO_MODALIDADE_TRANSP"})
            EXPECT_EQ(texto(d, c), QStringLiteral("-")) << c;
        // Re-leaving the same model changes nothing.
        n.fieldByName("TIPO_FRETE").setAsString(QStringLiteral("C"));
        modelo(d, "55");
        EXPECT_EQ(texto(d, "TIPO_FRETE"), QStringLiteral("C"));
    });
}

// A reversal note keeps its transport sub-tab whatever the model.
TEST_F(ModeloNotaEntradaAntiga, AReversalNeverHidesTheTransportSubTab) {
    naNota([&](Detalhe& d) {
        d.NFeEstorno = 1;
        modelo(d, "57");
        ASSERT_TRUE(transporte(d));
        modelo(d, "55");
        EXPECT_TRUE(transporte(d));
    });
}

// An unknown model is refused with the model's description and id cleared,
// back on the Dados tab; an empty model clears both without a word.
TEST_F(ModeloNotaEntradaAntiga, AnUnknownModelIsRefusedAndAnEmptyOneCleared) {
    naNota([&](Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheetItens);
        dialogs.expect(QStringLiteral("Modelo do Documento inválido ou não cadastrado!")).type(ui::mtWarning);
        EXPECT_THROW(modelo(d, "99"), Abort);
        EXPECT_EQ(d.PageControl1->activePage(), d.TabSheetDados);
        EXPECT_EQ(texto(d, "DESCRICAO_MODELO_DOCUMENTO"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "ID_MODELO_DOCUMENTO_EFD"), QStringLiteral("-"));
        dialogs.verify();
        modelo(d, "55");
        modelo(d, "");
        EXPECT_EQ(texto(d, "DESCRICAO_MODELO_DOCUMENTO"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "ID_MODELO_DOCUMENTO_EFD"), QStringLiteral("-"));
        EXPECT_TRUE(dialogs.shownTexts().size() == 1);
    });
}

// An energy bill takes the company's connection type and voltage group where
// it has none, keeps one it has, and any other model zeroes both.
TEST_F(ModeloNotaEntradaAntiga, AnEnergyBillTakesTheCompanysDefaults) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) SELECT 11 FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 11)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.PARAMETRO_MATERIAIS SET CODIGO_TIPO_LIGACAO = 3, CODIGO_GRUPO_TENSAO = 2 "
                           "WHERE CODIGO_EMPRESA = 11"));
    naNota([&](Detalhe& d) {
        EXPECT_FALSE(d.tbsEnergia->tabVisible());
        d.Cabecalho().fieldByName("CODIGO_TIPO_LIGACAO").setAsInteger(0);
        modelo(d, "06");
        EXPECT_TRUE(d.tbsEnergia->tabVisible());
        EXPECT_EQ(texto(d, "CODIGO_TIPO_LIGACAO"), QStringLiteral("3"));
        EXPECT_EQ(texto(d, "CODIGO_GRUPO_TENSAO"), QStringLiteral("2"));
        EXPECT_EQ(d.energia_->cmbTipoLigacao->currentText(), QStringLiteral("Trifásico"));
        d.PageControl2->setCurrentWidget(d.tbsEnergia);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Energia.png"));
        modelo(d, "55");
        EXPECT_FALSE(d.tbsEnergia->tabVisible());
        EXPECT_EQ(texto(d, "CODIGO_TIPO_LIGACAO"), QStringLiteral("0"));
        EXPECT_EQ(texto(d, "CODIGO_GRUPO_TENSAO"), QStringLiteral("0"));
        d.Cabecalho().fieldByName("CODIGO_TIPO_LIGACAO").setAsInteger(1);
        modelo(d, "06");
        EXPECT_EQ(texto(d, "CODIGO_TIPO_LIGACAO"), QStringLiteral("1"));
        EXPECT_EQ(texto(d, "CODIGO_GRUPO_TENSAO"), QStringLiteral("2"));
    });
}

// The series takes the model's format in the database ("1" becomes "001");
// a series that is not a number is reported by the database and stays typed.
TEST_F(ModeloNotaEntradaAntiga, TheSeriesTakesTheModelsFormat) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET FORMATO_SERIE = '000' WHERE CODIGO = '55'"));
    naNota([&](Detalhe& d) {
        d.Cabecalho().fieldByName("SERIE").setAsString(QStringLiteral("1"));
        d.DBEdit3Exit(d.DBEdit3);
        EXPECT_EQ(texto(d, "SERIE"), QStringLiteral("001"));
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("001"));
        d.Cabecalho().fieldByName("SERIE").setAsString(QStringLiteral("A'2"));
        EXPECT_ANY_THROW(d.DBEdit3Exit(d.DBEdit3));
        EXPECT_EQ(texto(d, "SERIE"), QStringLiteral("A'2"));
    });
    // Without a format the series stays as typed.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET FORMATO_SERIE = NULL WHERE CODIGO = '55'"));
    naNota([&](Detalhe& d) {
        d.Cabecalho().fieldByName("SERIE").setAsString(QStringLiteral("7"));
        d.DBEdit3Exit(d.DBEdit3);
        EXPECT_EQ(texto(d, "SERIE"), QStringLiteral("7"));
    });
}

// A stamp registered twice for the supplier takes its earliest validity; an
// unregistered one is refused and the previous stamp stays; a foreign
// supplier's stamp is not checked at all.
TEST_F(ModeloNotaEntradaAntiga, TheStampTakesItsEarliestValidity) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, "
                           "DATA_VALIDADE) VALUES (71, 11101, '12558044', DATE '2027-06-30')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, "
                           "DATA_VALIDADE) VALUES (72, 11101, '12558044', DATE '2026-11-30')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, "
                           "DATA_VALIDADE) VALUES (73, 99999, '40000001', DATE '2026-12-31')"));
    auto timbra = [](Detalhe& d, const char* numero) {
        d.Cabecalho().fieldByName("NUMERO_TIMBRADO").setAsString(QString::fromLatin1(numero));
        d.DBETimbradoExit(d.DBETimbrado);
    };
    naNota([&](Detalhe& d) {
        timbra(d, "12558044");
        EXPECT_EQ(texto(d, "ID_CONTROLE_TIMBRADO"), QStringLiteral("72"));
        EXPECT_EQ(d.Cabecalho().fieldByName("DATA_VALIDADE").asDateTime().date(), QDate(2026, 11, 30));
        // Another supplier's stamp is no stamp of this one.
        dialogs.expect(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"))
            .type(ui::mtError);
        EXPECT_THROW(timbra(d, "40000001"), Abort);
        EXPECT_EQ(texto(d, "ID_CONTROLE_TIMBRADO"), QStringLiteral("72"));
        timbra(d, "");
        EXPECT_EQ(texto(d, "ID_CONTROLE_TIMBRADO"), QStringLiteral("-"));
        EXPECT_EQ(texto(d, "DATA_VALIDADE"), QStringLiteral("-"));
    });
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'E' WHERE ID_ENTIDADE = "
                           "(SELECT ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101)"));
    naNota([&](Detalhe& d) {
        const QString antes = texto(d, "ID_CONTROLE_TIMBRADO");
        timbra(d, "40000001");
        EXPECT_EQ(texto(d, "ID_CONTROLE_TIMBRADO"), antes);
    });
}

// Companies of country 5860 show the stamp panel; the others do not.
TEST_F(ModeloNotaEntradaAntiga, TheStampPanelShowsForStampingCountriesOnly) {
    naNota([&](Detalhe& d) { EXPECT_FALSE(d.PnlControleTimbrado->isVisibleTo(d.PnlDados)); });
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    naNota([&](Detalhe& d) { EXPECT_TRUE(d.PnlControleTimbrado->isVisibleTo(d.PnlDados)); });
}

} // namespace
} // namespace zelta::test
