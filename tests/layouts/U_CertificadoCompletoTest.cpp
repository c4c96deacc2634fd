#include "frame/U_ZELTA.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"
#include "platform/ui/DataControls.h"
#include "tests/layouts/LayoutFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::test {
namespace {

using namespace layouts;

// One row of the report the certificate window hands to the layouts.
struct Linha {
    int pedido = 1;
    QString consignatario = QStringLiteral("MERCADO CENTRAL LTDA");
    QString destino = QStringLiteral("CAMPINAS - SP");
    QString observacao;
};

// Plant 41 (SIF 2601). Order 1 carries an edible product (lots 1 and 2 of
// its own plant, lot 3 of another); order 2 a product that is not edible;
// order 3 has no invoice.
class CertificadoCompleto : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF, MUNICIPIO) "
                 "VALUES (41, 'FRIGORIFICO GLACEN S/A', 'MT', 'FRIG', 2601, 'BARRA DO GARCAS')",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL) VALUES (10, '10', 'CORTE', 1)",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL) VALUES (11, '11', 'SEBO', NULL)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 41)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (2, 41)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (3, 41)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (1, 41, 1)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (2, 41, 2)",
                 "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 10)",
                 "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (2, 2, 11)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (101, 1, 10)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1011, 101)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1012, 101)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1013, 101)",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1, 1011, '2601')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (2, 1012, '2601')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (3, 1013, '4410')",
             })
            db.exec(QString::fromUtf8(sql));
        f = std::make_unique<TF_CertificadoInspecao>();
        f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(41));
        f->ZozazoRadioGroup1->setItemIndex(1);
        f->NumeroDocumento = 5120;
        f->QuantidadeDiversos = 2;
        f->edVias->setValue(3);
        f->edSerie->setText(QStringLiteral("A"));
        f->ZozazoDateTimeEdit3->setTime(QTime(18, 40));
        f->edit_data_emissao->setDate(QDate(2026, 12, 9));
        f->RDprint1.TamanhoQteLinhas = 51;
        f->RDprint1.TamanhoQteColunas = 156;
    }
    void TearDown() override {
        f.reset();
        LayoutTest::TearDown();
    }

    // The report rows, in print order.
    void relatorio(const std::vector<Linha>& linhas) {
        QStringList partes;
        int i = 0;
        for (const Linha& l : linhas) {
            ++i;
            partes << QStringLiteral(
                          "SELECT %1 SEQUENCIAL_PEDIDO, %2 SEQUENCIAL_PRODUTO, 'CORTE BOVINO %3' DESCRICAO, %4 PESO, %5 QUANTIDADE, "
                          "'CX' NATUREZA_VOLUME, '%6' CONSIGNATARIO, '%7' DESTINO, 'FRIGORIFICO GLACEN S/A' REMETENTE, "
                          "'GLACEN TRANSPORTES' EMBARCADOR, '%8' OBSERVACAO_CERTIFICADO, '4471 a 4473' NOTAS, "
                          "'BARRA DO GARCAS - MT' PONTO_EMBARQUE, 'GLACEN' MARCA, '' ESTABELECIMENTO_ORIGEM, '2601' SIF, "
                          "'LAC-778' NUMERO_LACRE, 'QBX1A23/QBX9Z87' PLACAS, 'QBX1A23' PLACA_VEICULO, "
                          "TO_DATE('2026-12-08', 'YYYY-MM-DD') DATA_EMISSAO FROM DUAL")
                          .arg(l.pedido)
                          .arg(l.pedido == 1 ? 10 : 11)
                          .arg(i, 2, 10, QChar(u'0'))
                          .arg(1000.0 * i + 250.5, 0, 'f', 3)
                          .arg(10 * i)
                          .arg(l.consignatario, l.destino, l.observacao);
        }
        f->Q_Relatorio.close();
        f->Q_Relatorio.open(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 3"), {});
        f->iniciaImpressao(linhas.front().consignatario, linhas.front().destino);
    }
    static std::vector<Linha> itens(int n, int pedido = 1, const QString& obs = {}) {
        std::vector<Linha> v(size_t(n), Linha{});
        for (Linha& l : v) {
            l.pedido = pedido;
            l.observacao = obs;
        }
        return v;
    }
    // Prints with the member on an open job and answers the pages.
    const print::Document& imprime(const MembroCompleto& m) {
        f->RDprint1.Abrir();
        ImprimeCertificadoCompleto(*f, m);
        return f->RDprint1.documento();
    }
    void confere(const print::Document& doc, const QString& nome) {
        const QString obtido = paginas(doc);
        const QString esperado = golden(nome);
        if (obtido != esperado) {
            QFile saida(QStringLiteral("/tmp/obtido_") + nome);
            if (saida.open(QIODevice::WriteOnly))
                saida.write(obtido.toUtf8());
        }
        EXPECT_EQ(obtido, esperado) << nome.toStdString();
    }
    QString marcas() {
        return render(db.rows(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                             "  FROM ZELTA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")));
    }
    // Rows of the item area (16 to 33 in Glacen's edible set) struck out, and those of the observation.
    static std::pair<int, int> xEObservacao(const print::Document& doc, int pagina) {
        int x = 0, obs = 0;
        for (int l = 16; l <= 33; ++l) {
            const QString t = linha(doc, pagina, l).mid(7);
            if (t == QString(120, u'x'))
                ++x;
            else if (!t.isEmpty() && !t.startsWith(QStringLiteral("CORTE BOVINO")))
                ++obs;
        }
        return {x, obs};
    }

    std::unique_ptr<TF_CertificadoInspecao> f;
};

TEST_F(CertificadoCompleto, GoldenPagesOfTheGlacenFamily) {
    const QString obs = QStringLiteral("PRODUTO MANTIDO SOB REFRIGERACAO");
    struct Caso {
        const MembroCompleto& membro;
        int pedido;
        const char* golden;
    } casos[] = {
        {MembroCertificadoGlacen(), 1, "glacen_comestivel.txt"},
        {MembroCertificadoGlacen(), 2, "glacen_nao_comestivel.txt"},
        {MembroCertificadoGlacenSorrada(), 1, "glacen_sorrada.txt"},
        {MembroCertificadoGlacenPelorra(), 2, "glacen_pelorra.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        relatorio(itens(3, c.pedido, obs));
        confere(imprime(c.membro), QString::fromLatin1(c.golden));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, EdibleGoodsChooseTheFirstRowAndThePageLength) {
    struct Caso {
        const MembroCompleto& membro;
        int pedido, primeira, ultimaLinhaItens, linhaRodape;
    } casos[] = {
        {MembroCertificadoGlacen(), 1, 16, 33, 35},
        {MembroCertificadoGlacen(), 2, 19, 32, 34},
        {MembroCertificadoGlacenPelorra(), 2, 16, 33, 35},
        {MembroCertificadoGlacenSorrada(), 2, 17, 28, 29},
        {MembroGuiaGlacen(), 1, 17, 34, 36},
        {MembroGuiaGlacen(), 2, 17, 33, 35},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        relatorio(itens(1, c.pedido));
        const print::Document& doc = imprime(c.membro);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(linha(doc, 1, c.primeira).mid(7).startsWith(QStringLiteral("CORTE BOVINO 01")));
        EXPECT_EQ(linha(doc, 1, c.primeira + 1).mid(7, 3), QStringLiteral("xxx"));
        EXPECT_EQ(linha(doc, 1, c.ultimaLinhaItens).mid(7), QString(120, u'x'));
        EXPECT_FALSE(linha(doc, 1, c.ultimaLinhaItens + 1).mid(7).startsWith(QStringLiteral("x")));
        EXPECT_TRUE(linha(doc, 1, c.linhaRodape).contains(QStringLiteral("4471 a 4473")));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, TheObservationBandGrowsOneLinePer120Characters) {
    // Glacen, edible: F 16, P 18; three items on rows 16 to 18.
    struct Caso {
        int comprimento, linhasX, linhasObs, paginas;
    } casos[] = {
        {0, 15, 0, 1}, {1, 14, 1, 1}, {120, 14, 1, 1}, {121, 13, 2, 1}, {960, 7, 8, 1},
        // Longer than the band: its first 960 characters on the band, the rest on a further sheet.
        {961, 7, 8, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comprimento);
        QString texto;
        for (int i = 0; i < c.comprimento; ++i)
            texto += QChar(u'A' + i % 26);
        f->Memo1->setPlainText(texto);
        relatorio(itens(3));
        const print::Document& doc = imprime(MembroCertificadoGlacen());
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(xEObservacao(doc, 1), std::make_pair(c.linhasX, c.linhasObs));
        if (c.linhasObs > 0) { // the band ends on the last item row of the page
            EXPECT_FALSE(linha(doc, 1, 33).trimmed().isEmpty());
        }
        if (c.paginas == 2) {
            // The 961st character is the 961 % 26th letter of the cycle.
            EXPECT_EQ(linha(doc, 2, 33).mid(7), QStringLiteral("Y"));
            EXPECT_TRUE(linha(doc, 2, 35).contains(QStringLiteral("0,000")));
        }
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, ItemsAroundTheFirstPagesBand) {
    // 130 characters: two lines, so the first page carries P - B = 16 items.
    const QString obs = QString(130, u'O');
    struct Caso {
        int itens, paginas;
        const char* golden;
    } casos[] = {{15, 1, "glacen_15_itens.txt"}, {16, 1, "glacen_16_itens.txt"}, {17, 2, "glacen_17_itens.txt"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        relatorio(itens(c.itens, 1, obs));
        const print::Document& doc = imprime(MembroCertificadoGlacen());
        EXPECT_EQ(doc.pageCount(), c.paginas);
        confere(doc, QString::fromLatin1(c.golden));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, GuidePages) {
    struct Caso {
        int itens, pedido;
        QString obs;
        const char* golden;
    } casos[] = {
        {1, 1, {}, "guia_glacen_1_item.txt"},
        {3, 2, QString(130, u'G'), "guia_glacen_obs_130.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        f->ZozazoRadioGroup1->setItemIndex(0);
        f->Memo1->setPlainText(c.obs);
        relatorio(itens(c.itens, c.pedido));
        confere(imprime(MembroGuiaGlacen()), QString::fromLatin1(c.golden));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, GuideWithObservationOfThreeItemsStrikesOutTheRowsBetween) {
    f->ZozazoRadioGroup1->setItemIndex(0);
    f->Memo1->setPlainText(QString(130, u'G'));
    relatorio(itens(3, 2));
    const print::Document& doc = imprime(MembroGuiaGlacen());
    for (int l = 17; l <= 19; ++l)
        EXPECT_TRUE(linha(doc, 1, l).mid(7).startsWith(QStringLiteral("CORTE BOVINO"))) << l;
    for (int l = 20; l <= 31; ++l)
        EXPECT_EQ(linha(doc, 1, l).mid(7), QString(120, u'x')) << l;
    EXPECT_EQ(linha(doc, 1, 32).mid(7), QString(120, u'G'));
    EXPECT_EQ(linha(doc, 1, 33).mid(7), QString(10, u'G'));
}

TEST_F(CertificadoCompleto, NoProductForTheOrderPrintsNothingAndMarksNothing) {
    relatorio(itens(2, 3));
    dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
    f->RDprint1.Abrir();
    EXPECT_THROW(ImprimeCertificadoCompleto(*f, MembroCertificadoGlacen()), Abort);
    EXPECT_EQ(f->RDprint1.documento().page(0).grid().lastUsedLine(), 0);
    EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0;3|-|0"));
}

TEST_F(CertificadoCompleto, LotsOfTheOwnPlantAreMarkedByKind) {
    struct Caso {
        const MembroCompleto& membro;
        int tipo;
        const char* esperado;
    } casos[] = {
        {MembroCertificadoGlacen(), 1, "1|C|5120;2|C|5120;3|-|0"},
        {MembroCertificadoGlacenPelorra(), 2, "1|C|5120;2|C|5120;3|-|0"},
        {MembroGuiaGlacen(), 0, "1|G|5120;2|G|5120;3|-|0"},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
        f->ZozazoRadioGroup1->setItemIndex(c.tipo);
        relatorio(itens(2));
        imprime(c.membro);
        EXPECT_EQ(marcas(), QString::fromLatin1(c.esperado));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, APrintThatFailsHalfWayLeavesNoLotMarked) {
    relatorio(itens(2));
    // A report without the plate column fails at the first footer.
    f->Q_Relatorio.close();
    f->Q_Relatorio.open(QStringLiteral("SELECT 1 SEQUENCIAL_PEDIDO, 10 SEQUENCIAL_PRODUTO, 'CORTE' DESCRICAO, 1 PESO, 1 QUANTIDADE, "
                                       "'CX' NATUREZA_VOLUME, 'A' CONSIGNATARIO, 'B' DESTINO, 'R' REMETENTE, 'E' EMBARCADOR, "
                                       "'' OBSERVACAO_CERTIFICADO, '1' NOTAS, 'P' PONTO_EMBARQUE, 'M' MARCA, "
                                       "'' ESTABELECIMENTO_ORIGEM, '2601' SIF, 'L' NUMERO_LACRE FROM DUAL"),
                        {});
    f->RDprint1.Abrir();
    EXPECT_ANY_THROW(ImprimeCertificadoCompleto(*f, MembroCertificadoGlacenSorrada()));
    EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0;3|-|0"));
}

TEST_F(CertificadoCompleto, FooterCellsFollowTheEditsAndTheDiversosRule) {
    std::vector<Linha> linhas = itens(2);
    linhas[1].consignatario = QStringLiteral("ACOUGUE BOM PRECO");
    linhas[1].destino = QStringLiteral("SANTOS - SP");
    struct Caso {
        int quantidadeDiversos;
        QString consignatarioDigitado;
        const char *consignatario, *destino;
    } casos[] = {
        {2, {}, "DIVERSOS", "DIVERSOS"},
        {1, {}, "MERCADO CENTRAL LTDA", "SANTOS - SP"},
        // Blanks typed: the header value falls back to the report, the cell prints the blanks.
        {2, QStringLiteral("   "), "", "DIVERSOS"},
        {2, QStringLiteral("CASA DE CARNES"), "CASA DE CARNES", "DIVERSOS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consignatario);
        f->QuantidadeDiversos = c.quantidadeDiversos;
        f->edit_consignatario->setText(c.consignatarioDigitado);
        relatorio(linhas);
        const print::Document& doc = imprime(MembroCertificadoGlacen());
        EXPECT_EQ(linha(doc, 1, 39).mid(105).trimmed(), QString::fromLatin1(c.consignatario));
        EXPECT_EQ(linha(doc, 1, 43).mid(105).trimmed(), QString::fromLatin1(c.destino));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, FooterSwitches) {
    relatorio(itens(1));
    f->edGrau1->setText(QStringLiteral("0"));
    f->edVias->setValue(0);
    f->ZozazoDateTimeEdit3->setTime(QTime(0, 0));
    f->edit_data_emissao->clearDate();
    f->EdtSIF->setText(QStringLiteral("9999"));
    const print::Document& doc = imprime(MembroCertificadoGlacen());
    EXPECT_FALSE(linha(doc, 1, 35).contains(QStringLiteral("GRAUS")));
    EXPECT_TRUE(linha(doc, 1, 47).trimmed().isEmpty());
    EXPECT_TRUE(linha(doc, 1, 45).left(60).trimmed().isEmpty());
    EXPECT_TRUE(linha(doc, 1, 41).contains(QStringLiteral("SIF - 9999")));
    // No date typed: Glacen takes the invoices' issue date.
    EXPECT_TRUE(linha(doc, 1, 50).contains(QStringLiteral("08")));
    EXPECT_TRUE(linha(doc, 1, 50).contains(QStringLiteral("Dezembro")));
    f->RDprint1.Descartar();

    // The transfer split prints its edits, empty ones included.
    f->CheckBox2->setChecked(true);
    f->edtMarca->setText(QStringLiteral("MARCA TRANSF"));
    f->edGrau1->setText(QString());
    const print::Document& doc2 = imprime(MembroCertificadoGlacen());
    EXPECT_TRUE(linha(doc2, 1, 39).contains(QStringLiteral("MARCA TRANSF")));
    EXPECT_FALSE(linha(doc2, 1, 37).contains(QStringLiteral("BARRA DO GARCAS")));
    EXPECT_FALSE(linha(doc2, 1, 41).contains(QStringLiteral("SIF")));
    EXPECT_EQ(linha(doc2, 1, 35).mid(121), QStringLiteral(" GRAUS"));
}

} // namespace
} // namespace zelta::test
