// The NF-e 3.10 / CT-e 2.00 window's save: its own checks told in boxes and
// dialogs, the totals by the document's kind, an aggregated item keeping its
// first row's converted quantity, a missing unit conversion created, and the
// ending inside the transaction (XML, costs, the list and detail on the new
// invoice), every failure read as "Importação não realizada!".
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/U_Dados_XML_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "tests/uisupport/Artefatos.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using V310 = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
QString s(const char* t) { return QString::fromUtf8(t); }

class GravacaoV310 : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
        notasAntes_ = db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt();
    }
    // Shown as the XML-data window opens it, then dated and categorised by the clerk.
    V310& abre(const QString& xml, const QString& especie = s("NFE"), int categoriaEntrada = 1101) {
        v310_ = std::make_unique<V310>();
        v310_->CodigoEmpresa = 10;
        v310_->UfEmpresa = s("MS");
        v310_->nEspecie = especie;
        v310_->XMLDocument1 = xml;
        v310_->ExecutaWS(especie);
        v310_->edt_Data->setDate(QDate(2026, 3, 10));
        v310_->FormShow(v310_.get());
        v310_->edt_DataEmi->setDate(QDate(2026, 3, 5));
        v310_->edt_CategoriaEntrada->setText(QString::number(categoriaEntrada));
        v310_->edt_CategoriaEntradaExit(v310_->edt_CategoriaEntrada);
        return *v310_;
    }
    // A salt item whose ICMS is credited at 12%.
    static ItemNFe sal(const char* codigo, const char* quantidade, const char* valor, const char* icms) {
        ItemNFe i = itemSal(s(codigo), s(quantidade), s(valor));
        i.icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>12.00</pICMS>"
                                "<vICMS>%2</vICMS></ICMS00>")
                     .arg(s(valor), s(icms));
        return i;
    }
    // Two rows of refined salt and one of coarse salt, 350.00 in all.
    V310& tresItens() {
        return abre(nfeImportacao({sal("SR01", "2", "100.00", "12.00"), sal("SR01", "1", "50.00", "6.00"), sal("SG-25B", "5", "200.00", "24.00")},
                                  s("350.00")));
    }
    // CT-e 7731 of 1000.00, from Campo Grande to Dourados.
    static QString cte7731() {
        return cteImportacao(s("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig></fat>"));
    }
    // The freight material stocked in the warehouse its row takes.
    void preparaFrete() {
        db.exec(s("UPDATE ZELTA_MAT.MATERIAL SET NOME = DESCRICAO, CODIGO_UNIDADE_MEDIDA = 'KG', CODIGO_ALMOXARIFADO = 71 "
                  "WHERE CODIGO_MATERIAL = 11006"));
        db.exec(s("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (71, 11006)"));
    }
    // The towns, credit bases and types the detail's item checks read.
    void preparaDetalhe() {
        carregaDemo(db, s("89_importacao_xml_fechamento.sql"));
        db.exec(s("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET CODIGO_TIPO_TRIBUTACAO = 2 WHERE CODIGO_SITUACAO_PIS_COFINS = '70'"));
    }
    // The freight row mapped as the clerk would (the grid's own checks are tested elsewhere).
    V310& freteMapeado(const QString& cte) {
        V310& j = abre(cte, s("CTE"));
        j.Confere = false;
        j.RxMemoryData.first();
        j.RxMemoryData.edit();
        for (const auto& [campo, valor] : {std::pair{"ProdutoPara", "11006"}, {"CfopPara", "1102"}, {"IcmsPara", "000"},
                                           {"IpiPara", "003"}, {"CofinsPara", "70"}, {"UnidadeMedida", ""}})
            j.RxMemoryData.fieldByName(campo).setAsString(QString::fromLatin1(valor));
        j.RxMemoryData.fieldByName("QuantidadeConvertida").setAsFloat(1);
        j.RxMemoryData.fieldByName("UnidadeMaterial").setAsString(s("KG"));
        j.RxMemoryData.post();
        j.Confere = true;
        return j;
    }
    int notas() { return db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt() - notasAntes_; }
    void linha(V310& j, int n, const char* campo, const QVariant& valor) {
        j.RxMemoryData.setRecNo(n);
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName(campo).setValue(valor);
        j.RxMemoryData.post();
    }
    // The refusal's text, or "<silent>" for a refusal the save already told.
    QString falha(V310& j) {
        try {
            j.B_GravaClick(nullptr);
        } catch (const Abort&) {
            return s("<silent>");
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    }
    QString coluna(const QString& sql, double nota) {
        return db::Query::scalar(sql, {{s("N"), nota}}).toString();
    }
    int notasAntes_ = 0;
    std::unique_ptr<V310> v310_;
};

TEST_F(GravacaoV310, ChecksBeforeTheTransactionAreBoxesAfterADash) {
    V310& j = tresItens();
    j.edt_Data->setDate(QDate::currentDate().addDays(3));
    dialogs.expect(s(" - Operação não realizada! Data Entrada não pode ser superior a data atual."))
        .kind(ui::DialogKind::MessageBox);
    // Before the transaction the stop is silent, not wrapped.
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    j.edt_Data->setDate(QDate(2026, 3, 10));
    j.edt_CategoriaEntrada->setText(QString());
    dialogs.expect(s(" - Operação não realizada! Categoria de Entrada deve ser informada.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
}

TEST_F(GravacaoV310, ACfopOfThreeCharactersIsRefusedAfterThePairingCheck) {
    V310& j = tresItens();
    db.exec(s("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
              "VALUES (110, 'COMPRA PROPRIA', 'E', 'DE')"));
    for (int n : {1, 2, 3}) linha(j, n, "CfopPara", s("110"));
    dialogs.expect(s(" - O Campo CFOP Para 110 não pode ser menor que 4 dígitos."));
    EXPECT_EQ(falha(j), s("<silent>"));
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
    // An empty product mapping is the lower-case "informação" box.
    linha(j, 1, "CfopPara", s("1102"));
    linha(j, 1, "ProdutoPara", QString());
    dialogs.expect(s(" - Existe campo Para do produto que deve ser informado.")).kind(ui::DialogKind::MessageBox);
    EXPECT_EQ(falha(j), s("<silent>"));
    dialogs.verify();
}

// Whole units would let 149.60 pass against 150.00; cents do not.
TEST_F(GravacaoV310, DistributionAndTitlesAreComparedInCents) {
    V310& j = tresItens();
    db.exec(s("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
              "VALUES (1, 4101, 'INSUMOS', 10)"));
    for (int n : {1, 2}) linha(j, n, "AplicacaoDireta", 1);
    auto distribui = [&j](std::initializer_list<double> valores) {
        j.RxMDistribuicaoCusto.setFiltered(false);
        j.RxMDistribuicaoCusto.emptyTable();
        for (double v : valores) {
            j.RxMDistribuicaoCusto.append();
            j.RxMDistribuicaoCusto.fieldByName("ProdutoPara").setAsString(s("11002"));
            j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsFloat(4101);
            j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(v);
            j.RxMDistribuicaoCusto.post();
        }
    };
    distribui({100.00, 49.60});
    dialogs.expect(s("Valor da Distribuição Financeira não confere com os itens da nota. Item:11002"));
    EXPECT_EQ(falha(j), s("<silent>"));
    dialogs.verify();
    distribui({100.10, 49.90});
    // Titles of 349.60 against the document's 350.00.
    j.RxMTitulos.emptyTable();
    j.RxMTitulos.append();
    j.RxMTitulos.fieldByName("Valor").setAsFloat(349.60);
    j.RxMTitulos.fieldByName("DataVencimento").setValue(QDateTime(QDate(2026, 4, 10), QTime()));
    j.RxMTitulos.post();
    dialogs.expect(s(" - Valor dos Títulos não confere com os itens da nota.")).kind(ui::DialogKind::MessageBox);
    EXPECT_EQ(falha(j), s("<silent>"));
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
}

// A product with one direct-use row is checked on all its rows: the lines of
// 150.00 match its 100.00 + 50.00, though only its second row is marked.
TEST_F(GravacaoV310, TheDistributionOfAProductCountsAllItsRows) {
    V310& j = tresItens();
    db.exec(s("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) "
              "VALUES (1, 4101, 'INSUMOS', 10)"));
    linha(j, 2, "AplicacaoDireta", 1);
    j.RxMDistribuicaoCusto.setFiltered(false);
    j.RxMDistribuicaoCusto.emptyTable();
    for (double v : {99.37, 50.63}) {
        j.RxMDistribuicaoCusto.append();
        j.RxMDistribuicaoCusto.fieldByName("ProdutoPara").setAsString(s("11002"));
        j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsFloat(4101);
        j.RxMDistribuicaoCusto.fieldByName("Valor").setAsFloat(v);
        j.RxMDistribuicaoCusto.post();
    }
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    dialogs.verify();
    EXPECT_EQ(notas(), 1);
}

TEST_F(GravacaoV310, AggregatedItemSumsItsConvertedQuantitiesAndTotalsFollowTheKind) {
    V310& j = tresItens();
    // 10 + 5 converted, 2 + 1 bought, 100.00 + 50.00.
    linha(j, 1, "QuantidadeConvertida", 10);
    linha(j, 2, "QuantidadeConvertida", 5);
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    dialogs.verify();
    ASSERT_EQ(notas(), 1);
    const double n = j.SequenciaNotaGravada;
    EXPECT_EQ(
        coluna(
            s("SELECT QUANTIDADE || '|' || QUANTIDADE_CONVERSAO || '|' || VALOR_UNITARIO FROM ZELTA_MAT.ITEM_ENTRADA "
              "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = 11002"),
            n),
        s("15|3|10"));
    // An NF-e: its products in TOTAL_PRODUTOS, nothing as service.
    EXPECT_EQ(coluna(s("SELECT TOTAL_PRODUTOS || '|' || VALOR_SERVICO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n),
              s("350|0"));
    // The whole document is stored with the invoice.
    EXPECT_EQ(coluna(s("SELECT ARQUIVO_XML FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"), n), j.XMLDocument1);
}

// Without the clerk's collection place, the titles take the company's payables setting.
TEST_F(GravacaoV310, TitlesTakeTheCompanysCollectionPlaceWhenTheUserHasNone) {
    db.exec(s("UPDATE ZELTA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 11 WHERE CODIGO_EMPRESA = 10"));
    if (db::Query::scalar(s("SELECT COUNT(*) FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 10")).toInt() == 0)
        db.exec(s("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (10, 11)"));
    V310& j = tresItens();
    j.RxMTitulos.emptyTable();
    for (const auto& [valor, dia] : {std::pair{175.37, 10}, {174.63, 25}}) {
        j.RxMTitulos.append();
        j.RxMTitulos.fieldByName("Valor").setAsFloat(valor);
        j.RxMTitulos.fieldByName("Fornecedor").setAsFloat(11101);
        j.RxMTitulos.fieldByName("DataVencimento").setValue(QDateTime(QDate(2026, 4, dia), QTime()));
        j.RxMTitulos.post();
    }
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    dialogs.verify();
    db::Query t(DataBaseName());
    t.open(s("SELECT NUMERO_TITULO || '=' || VALOR || '@' || CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.TITULO_PAGAR "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY DATA_VENCIMENTO"),
           {{s("N"), j.SequenciaNotaGravada}});
    QStringList titulos;
    for (t.first(); !t.eof(); t.next()) titulos << t.fields().at(0)->asString();
    EXPECT_EQ(titulos, (QStringList{s("48215-1=175,37@11"), s("48215-2=174,63@11")}));
}

TEST_F(GravacaoV310, AMissingConversionIsCreatedAsTyped) {
    V310& j = abre(nfeImportacao({[] {
                                     ItemNFe i = ImportacaoXmlTeste::itemSal(s("SR01"), s("4"), s("87.35"));
                                     i.unidade = s("cx");
                                     return i;
                                 }()},
                                 s("87.35")));
    linha(j, 1, "FatorConversao", 12);
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    dialogs.verify();
    EXPECT_EQ(db::Query::scalar(s("SELECT FATOR_CONVERSAO || '|' || UNIDADE_DEFAULT FROM ZELTA_MAT.CONVERSAO_UNIDADE "
                                  "WHERE CODIGO_MATERIAL = 11002 AND UNIDADE_MEDIDA_CONVERSAO = 'cx'"))
                  .toString(),
              s("12|0"));
}

TEST_F(GravacaoV310, AReturnItemWithoutQuantityIsRefusedAndNothingIsWritten) {
    V310& j = tresItens();
    db.exec(s("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // The issuer is a customer too: a return comes from one.
    db.exec(s("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (9109001, 11301)"));
    j.q_CategoriaEntrada.close();
    j.q_CategoriaEntrada.open();
    linha(j, 1, "QuantidadeConvertida", 0);
    dialogs.expect(s(" - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
                     "esteja preenchida! Por Favor Verifique os itens!"));
    // Told once: the save ends silently after it.
    EXPECT_EQ(falha(j), s("<silent>"));
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
}

TEST_F(GravacaoV310, UnderTheCallersTransactionTheSaveCommitsOnlyItsSavepoint) {
    // A caller that holds its transaction open around the save is the case under test.
    core::HeldLockAllowed chamadorComTransacao;
    V310& j = tresItens();
    db::Query c(DataBaseName());
    db::Transaction chamador(c.database());
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    EXPECT_EQ(notas(), 1);
    chamador.rollback();
    EXPECT_EQ(notas(), 0);
}

// A CT-e picked from a folder, the list open: a save that fails inside its
// transaction (the average costs, after the XML) leaves the file where it was
// and tells no success; the one that goes through stores the service value,
// moves the file and opens the detail on the new invoice.
TEST_F(GravacaoV310, ACTeFileMovesOnlyAfterTheCommitAndTheDetailOpensOnTheNewInvoice) {
    preparaFrete();
    QTemporaryDir pasta;
    const QString coleta = QDir(pasta.path()).filePath(s("coleta")), backup = QDir(pasta.path()).filePath(s("importados"));
    QDir().mkpath(coleta);
    QDir().mkpath(backup);
    const QString cte = cte7731();
    const QString nome = s("50260302467183000185570010000077311100077319-procCTe.xml");
    {
        QFile f(QDir(coleta).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cte.toUtf8());
    }
    TF_Nota_Entrada_Novo& lista = abreLista();
    TF_Dados_XML_Novo dados;
    F_Dados_XML_Novo = &dados;
    dados.RGPTIPO->setItemIndex(1);
    dados.RGTipoImportacao->setItemIndex(1);
    dados.CaminhoChaveAcesso = coleta;
    dados.CaminhoChaveAcessoBackup = backup;
    dados.ArquivoChaveAcesso = nome;
    V310* j = &freteMapeado(cte);
    // The average costs of the credited freight fail on a CFOP without its credit
    // base, after the XML was written: the whole save is undone.
    dialogs.expect(s("Base de Crédito não permitido para o CFOP 1102! "));
    EXPECT_EQ(falha(*j), s("<silent>"));
    dialogs.verify();
    EXPECT_EQ(notas(), 0);
    EXPECT_TRUE(QFile::exists(QDir(coleta).filePath(nome))) << "a refused save leaves the picked file";
    EXPECT_FALSE(QFile::exists(QDir(backup).filePath(nome)));
    preparaDetalhe();
    double aberta = 0;
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        aberta = d.MainTable ? d.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
        EXPECT_TRUE(salvaArtefato(d, s("TF_Nota_Entrada_Detalhe_Novo_importada_310.png")));
        d.B_Sair->click();
    });
    j = &freteMapeado(cte);
    dialogs.expect(sucesso(*j));
    EXPECT_EQ(falha(*j), QString());
    dialogs.verify();
    runner.verify();
    F_Dados_XML_Novo = nullptr;
    EXPECT_EQ(coluna(s("SELECT TO_CHAR(TOTAL_PRODUTOS, 'FM9990.00') || '|' || TO_CHAR(VALOR_SERVICO, 'FM9990.00') "
                       "FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                     j->SequenciaNotaGravada),
              s("0.00|1000.00"));
    EXPECT_FALSE(QFile::exists(QDir(coleta).filePath(nome)));
    EXPECT_TRUE(QFile::exists(QDir(backup).filePath(nome)));
    // The detail opened on the new invoice, though its entry is older than the list's 60 days.
    EXPECT_EQ(aberta, j->SequenciaNotaGravada);
    ASSERT_NE(lista.detalhe(), nullptr);
    EXPECT_EQ(lista.detalhe()->SequenceNotaEntradaImportacao.toDouble(), j->SequenciaNotaGravada);
    EXPECT_EQ(lista.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), j->SequenciaNotaGravada);
    EXPECT_FALSE(ImportadoComInconsistencia);
    EXPECT_TRUE(j->pnlGerandoNota->isHidden());
    EXPECT_EQ(j->modalResult(), ui::mrOk);
    // A second press does not book the document twice.
    dialogs.expect(s(" - Operação não realizada! O documento 7731 já foi importado por esta janela.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j->B_GravaClick(nullptr), Abort);
    EXPECT_EQ(notas(), 1);
}

// The refresh after the commit marks the detail as importing, and the list's
// change action that opens it on the new invoice clears the mark again.
TEST_F(GravacaoV310, TheDetailOpensOnTheNewInvoiceWithTheImportFlagCleared) {
    preparaFrete();
    preparaDetalhe();
    TF_Nota_Entrada_Novo& lista = abreLista();
    ASSERT_NE(lista.detalhe(), nullptr);
    V310& j = freteMapeado(cte7731());
    double aberta = 0;
    bool importando = true;
    runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        aberta = d.MainTable ? d.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() : 0;
        importando = d.ImportandoXML;
        d.B_Sair->click();
    });
    dialogs.expect(sucesso(j));
    EXPECT_EQ(falha(j), QString());
    dialogs.verify();
    runner.verify();
    ASSERT_GT(j.SequenciaNotaGravada, 0);
    EXPECT_EQ(aberta, j.SequenciaNotaGravada);
    EXPECT_FALSE(importando);
    EXPECT_FALSE(lista.detalhe()->ImportandoXML);
    // The refresh alone leaves the mark up, for the change action to clear.
    j.atualizaTelasNotaEntrada(j.SequenciaNotaGravada);
    EXPECT_TRUE(lista.detalhe()->ImportandoXML);
    EXPECT_EQ(lista.detalhe()->SequenceNotaEntradaImportacao.toDouble(), j.SequenciaNotaGravada);
}

// An unattended import runs the refresh but opens no detail: the mark the
// refresh raised does not outlive the save.
TEST_F(GravacaoV310, AnUnattendedSaveLeavesNoImportFlag) {
    preparaFrete();
    preparaDetalhe();
    TF_Nota_Entrada_Novo& lista = abreLista();
    ASSERT_NE(lista.detalhe(), nullptr);
    V310& j = freteMapeado(cte7731());
    ImportacaoEmLote = true;
    const auto fimDoLote = qScopeGuard([] { ImportacaoEmLote = false; });
    EXPECT_EQ(falha(j), QString());
    ASSERT_GT(j.SequenciaNotaGravada, 0);
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(lista.detalhe()->SequenceNotaEntradaImportacao.toDouble(), j.SequenciaNotaGravada);
    EXPECT_FALSE(lista.detalhe()->ImportandoXML);
}

// A CT-e whose component is no number is not a document the layout allows:
// the reader refuses it before any row is built, and nothing is booked.
TEST_F(GravacaoV310, ACTeWithAComponentThatIsNoNumberIsRefusedBeforeAnyRow) {
    const QString cte = cte7731().replace(
        s("<vRec>1000.00</vRec>"),
        s("<vRec>1000.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>912.37</vComp></Comp>"
          "<Comp><xNome>PEDAGIO</xNome><vComp>87.6x</vComp></Comp>"));
    try {
        abre(cte, s("CTE"));
        ADD_FAILURE() << "the CT-e was loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), s("O XML do documento não atende ao leiaute da CT-e: valor inválido ou negativo em "
                                 "vPrest/Comp/vComp = 87.6x. O documento não foi carregado."));
    }
    EXPECT_EQ(v310_->RxMemoryData.rowCount(), 0);
    EXPECT_EQ(notas(), 0);
}

} // namespace
} // namespace zelta::test
