// The earlier family's mapping form recording the incoming invoice: the
// checks before anything is written, the note, its items and what the
// mapping teaches, the financial side, and the one transaction around it.
#include "edoc/ComponentesFiscais.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Connection.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/support/DemoRows.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace zelta::test {

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;

class GravacaoXmlAnteriorTest : public GravacaoXmlAnteriorFixture {
protected:
    using GravacaoXmlAnteriorFixture::GravacaoXmlAnteriorFixture;
    // The form on `texto`, shown modally, the category left, with `acao` run on it.
    void mostra(const QString& texto, bool cte, const GeracaoDePara& g, int categoria,
                const std::function<void(Form&)>& acao) {
        dados->RGPTIPO->setItemIndex(cte ? 1 : 0);
        Form f(dados.get(), g);
        f.XMLDocument1 = texto;
        f.ExecutaWS();
        runner.expectForm<Form>([&](Form& shown) {
            shown.edt_CategoriaEntrada->setText(QString::number(categoria));
            shown.edt_CategoriaEntradaExit(shown.edt_CategoriaEntrada);
            acao(shown);
            shown.close();
        });
        f.showModal();
        runner.verify();
    }
    // Every row mapped to what the recording needs.
    static void completa(Form& f) {
        db::MemDataset& r = f.RxMemoryData;
        for (r.first(); !r.eof(); r.next()) {
            r.edit();
            for (const auto& [campo, valor] : {std::pair{"CofinsPara", "50"}, {"IpiPara", "003"}, {"IcmsPara", "000"}})
                if (r.fieldByName(campo).asString().isEmpty()) r.fieldByName(campo).setAsString(QString::fromLatin1(valor));
            if (r.fieldByName("QuantidadeConvertida").asDecimal() == 0)
                r.fieldByName("QuantidadeConvertida").setValue(r.fieldByName("ProdutoQtde").value());
            r.post();
        }
        f.edt_Data->setDate(QDate::currentDate());
    }
    // Presses "&Grava" as the clerk does; false when it stopped.
    static bool grava(Form& f) {
        try {
            f.B_GravaClick(f.B_Grava);
            return true;
        } catch (const Abort&) {
            return false;
        }
    }
    // Presses "&Grava" and returns the error that stopped it ('' when it went through).
    static QString falha(Form& f) {
        try {
            f.B_GravaClick(f.B_Grava);
        } catch (const Abort&) {
            return QStringLiteral("(abort)");
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
    // Sets fields of the mapping row `n` (from 1).
    static void linha(Form& f, int n, std::initializer_list<std::pair<const char*, QVariant>> valores) {
        db::MemDataset& r = f.RxMemoryData;
        r.setRecNo(n);
        // A field's own rules may post the row: each value goes in its own edit.
        for (const auto& [campo, v] : valores) {
            if (r.state() == db::State::Browse) r.edit();
            r.fieldByName(campo).setValue(v);
        }
        if (r.state() != db::State::Browse) r.post();
    }
    // A second mapping row, a copy of the first.
    static void duplica(Form& f) {
        db::MemDataset& r = f.RxMemoryData;
        r.first();
        QVariantList valores;
        for (db::Field* c : r.fields()) valores << c->value();
        // A copy of values already checked: the fields' rules stay out of it.
        QList<std::pair<std::function<void(db::Field&)>, std::function<void(db::Field&)>>> regras;
        for (db::Field* c : r.fields()) {
            regras << std::pair{c->onValidate, c->onChange};
            c->onValidate = nullptr;
            c->onChange = nullptr;
        }
        r.append();
        for (int i = 0; i < valores.size(); ++i) r.fields()[i]->setValue(valores[i]);
        r.post();
        for (int i = 0; i < regras.size(); ++i) {
            r.fields()[i]->onValidate = regras[i].first;
            r.fields()[i]->onChange = regras[i].second;
        }
    }
    static void titulo(Form& f, double fornecedor, const QDate& vencimento, const char* valor, int aprovado = 0) {
        f.RxMTitulos.append();
        f.RxMTitulos.fieldByName("Fornecedor").setAsFloat(fornecedor);
        f.RxMTitulos.fieldByName("DataVencimento").setValue(QDateTime(vencimento, QTime(0, 0)));
        f.RxMTitulos.fieldByName("Valor").setAsDecimal(*core::Decimal::tryParse(QString::fromLatin1(valor)));
        f.RxMTitulos.fieldByName("Aprovado").setAsInteger(aprovado);
        f.RxMTitulos.post();
    }
    static void distribuicao(Form& f, const char* produto, const char* valor, double almoxarifado = 0,
                             const QString& objeto = {}) {
        f.RxMDistribuicaoCusto.append();
        f.RxMDistribuicaoCusto.fieldByName("ProdutoPara").setAsString(QString::fromLatin1(produto));
        f.RxMDistribuicaoCusto.fieldByName("Valor").setAsDecimal(*core::Decimal::tryParse(QString::fromLatin1(valor)));
        f.RxMDistribuicaoCusto.fieldByName("CodigoAlmoxarifado").setAsFloat(almoxarifado);
        if (!objeto.isEmpty()) f.RxMDistribuicaoCusto.fieldByName("CodigoObjetoCusto").setAsString(objeto);
        f.RxMDistribuicaoCusto.post();
    }
    // What a recording writes, as counts: notes, items, titles, mappings, supplier codes.
    QString escrito() {
        QStringList l;
        for (const char* t : {"ZELTA_MAT.NOTA_ENTRADA", "ZELTA_MAT.ITEM_ENTRADA", "ZELTA_FIN.TITULO_PAGAR",
                              "ZELTA_MAT.DEPARA_NATUREZA_OPERACAO", "ZELTA_MAT.MATERIAL_FORNECEDOR",
                              "ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", "ZELTA_MAT.CONVERSAO_UNIDADE"})
            l << valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toString();
        return l.join(u'|');
    }
    // A column list of the invoice's items, "a|b;c|d" in item order.
    QString itens(const Form& f, const char* colunas) {
        return render(db.rows(QStringLiteral("SELECT ") + QString::fromLatin1(colunas) +
                              QStringLiteral(" FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY "
                                             "SEQUENCIAL_ITEM_ENTRADA")
                                  .arg(f.SequenciaNotaGravada)));
    }
    QString nota(const Form& f, const char* colunas) {
        return render(db.rows(QStringLiteral("SELECT ") + QString::fromLatin1(colunas) +
                              QStringLiteral(" FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                                  .arg(f.SequenciaNotaGravada)));
    }
    // Records, expecting the success message.
    void gravaComSucesso(Form& f) {
        dialogs.expect(QStringLiteral("Dados Importados com sucesso."));
        ASSERT_EQ(falha(f), QString());
        dialogs.verify();
        ASSERT_GT(f.SequenciaNotaGravada, 0);
    }
    QString nfe() { return documentoDemo(kChaveNFe400); }
    static QVariant dec(const char* texto) { return core::Decimal::tryParse(QString::fromLatin1(texto))->toVariant(); }
};

} // namespace

TEST_F(GravacaoXmlAnteriorTest, NFe_RecordsTheNoteItsItemTheWholeXmlAndClosesAfterTheCommit) {
    const QString texto = nfe();
    mostra(texto, false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        gravaComSucesso(f);
        EXPECT_EQ(f.modalResult(), ui::mrOk);
        EXPECT_EQ(nota(f, "NUMERO_NOTA, ESPECIE, CHAVE_ACESSO_NFE, TIPO_FRETE, VALOR_TOTAL, CODIGO_FORNECEDOR, "
                          "CODIGO_CLIENTE, CODIGO_EMPRESA, SITUACAO, IMPORTADA, SEQUENCIAL_CATEGORIA_ENTRADA"),
                  QStringLiteral("51020|NFe|41261203154872000100550010000510201151020118|C|3703.7|11101|NULL|11|A|1|1101"));
        EXPECT_EQ(itens(f, "CODIGO_MATERIAL, QUANTIDADE, VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, "
                           "BASE_CALCULO_ICMS, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_PIS"),
                  QStringLiteral("11001|104|3703.7|3703.7|2102|3703.7|444.44|50"));
        // The document is kept whole, byte for byte.
        EXPECT_EQ(valor(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                            .arg(f.SequenciaNotaGravada))
                      .toString(),
                  texto);
        EXPECT_TRUE(dados->edt_ChaveAcesso->text().isEmpty());
    });
}

// Signs the branch's NF-e as the salt maker does.
class AssinadorAnterior : public TspdNFe {
public:
    using TspdComponenteFiscal::assinaElementos;
};

// The earlier family's save asks of a document without its issuer's signature
// before it writes anything: "Não" writes nothing, "Sim" records the note and
// who confirmed it and when in its history; the signed document asks nothing.
TEST_F(GravacaoXmlAnteriorTest, Signature_AnUnsignedDocumentIsRecordedOnlyOnTheClerksRecordedWord) {
    QTemporaryDir pasta, raizes;
    const PastaCertificadosConfiaveisTeste confiaveis(raizes.path());
    AssinadorAnterior sal, propria;
    sal.CaminhoCertificado = pasta.filePath(QStringLiteral("salinas.pfx"));
    const QString senha = QStringLiteral("Emit#2031!");
    sal.SenhaCertificado = senha;
    criaCertificadoPkcs12DaAc(sal.CaminhoCertificado, senha, raizes.path(), 300, "SALINAS PANTANAL SAL GROSSO LTDA",
                              "otherName:2.16.76.1.3.3;UTF8:03154872000100");
    // The same name and CNPJ in a certificate nobody the firm trusts issued.
    propria.CaminhoCertificado = pasta.filePath(QStringLiteral("propria.pfx"));
    propria.SenhaCertificado = senha;
    criaCertificadoPkcs12(propria.CaminhoCertificado, senha, 300, true, "SALINAS PANTANAL SAL GROSSO LTDA",
                          "otherName:2.16.76.1.3.3;UTF8:03154872000100");
    const QString assinada = sal.assinaElementos(nfe(), "infNFe", QStringLiteral("do teste"));
    const QString naoConfirmada = propria.assinaElementos(nfe(), "infNFe", QStringLiteral("do teste"));
    ASSERT_TRUE(assinada.contains(QStringLiteral("<SignatureValue>")));
    const QString usuario = UsuarioAtual();
    const struct {
        const char* nome;
        int resposta; // 0: signed, nothing asked
        bool propria = false;
    } casos[] = {{"unsigned, No", ui::mrNo},
                 {"unsigned, Yes", ui::mrYes},
                 {"signed", 0},
                 {"self-made certificate, No", ui::mrNo, true},
                 {"self-made certificate, Yes", ui::mrYes, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The note booked by the case before no longer holds the key.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL, NUMERO_NOTA = 1 WHERE "
                               "CHAVE_ACESSO_NFE = :C"),
                {{QStringLiteral("C"), kChaveNFe400}});
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO"));
        const int antes = dialogs.standingAnswers();
        const QString escritoAntes = escrito();
        double sequencia = 0;
        mostra(c.propria ? naoConfirmada : c.resposta == 0 ? assinada : nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
            completa(f);
            if (c.resposta != 0)
                dialogs
                    .expectMatch(c.propria ? QStringLiteral("^A assinatura digital do XML do documento NF-e 51020 não "
                                                            "pôde ser confirmada: o certificado que assinou não foi "
                                                            "emitido.*Deseja importá-lo assim mesmo\\?")
                                           : QStringLiteral("^O XML do documento NF-e 51020 não traz a assinatura "
                                                            "digital do emitente.*Deseja importá-lo assim mesmo\\?"),
                                 c.resposta)
                    .type(ui::mtConfirmation)
                    .buttons(ui::mbYesNo);
            if (c.resposta == ui::mrNo) {
                EXPECT_EQ(falha(f), QStringLiteral("(abort)"));
                dialogs.verify();
                return;
            }
            gravaComSucesso(f);
            sequencia = f.SequenciaNotaGravada;
        });
        EXPECT_EQ(dialogs.standingAnswers(), antes);
        db::Query h(DataBaseName());
        h.open(
            QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, USUARIO, DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO"));
        if (c.resposta == ui::mrNo) {
            EXPECT_EQ(escrito(), escritoAntes);
            EXPECT_TRUE(h.isEmpty());
            continue;
        }
        ASSERT_GT(sequencia, 0);
        if (c.resposta == 0) {
            EXPECT_TRUE(h.isEmpty());
            continue;
        }
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), sequencia);
        EXPECT_EQ(h.fieldByName("USUARIO").asString(), usuario);
        EXPECT_TRUE(h.fieldByName("DESCRICAO")
                        .asString()
                        .startsWith(c.propria ? QStringLiteral("NF-e 51020 importado com assinatura digital não "
                                                               "confirmada (o certificado que assinou não foi emitido")
                                              : QStringLiteral("NF-e 51020 importado sem assinatura digital do "
                                                               "emitente, confirmado pelo usuário ") +
                                                    usuario))
            << h.fieldByName("DESCRICAO").asString().toStdString();
    }
}

// Every check that refuses says so, leaves the form open and writes nothing.
TEST_F(GravacaoXmlAnteriorTest, Checks_RefuseWithTheirMessageAndWriteNothing) {
    const struct {
        const char* nome;
        std::function<void(Form&, TestDatabase&)> muda;
        const char* mensagem;
        const char* titulo;
    } casos[] = {
        {"tomorrow", [](Form& f, TestDatabase&) { f.edt_Data->setDate(QDate::currentDate().addDays(1)); },
         "Operação não realizada! Data Entrada não pode ser superior a data atual.", ".:: Informação ::."},
        {"no issue date", [](Form& f, TestDatabase&) { f.edt_DataEmi->clearDate(); },
         "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
         ".:: Informação ::."},
        {"no PIS/COFINS", [](Form& f, TestDatabase&) { linha(f, 1, {{"CofinsPara", QString()}}); },
         "Existe campo Para do Pis/Cofins que deve ser informado.", "Informação"},
        {"no product", [](Form& f, TestDatabase&) { linha(f, 1, {{"ProdutoPara", QString()}}); },
         "Existe campo Para do produto que deve ser informado.", "informação"},
        {"titles 1000.006",
         [](Form& f, TestDatabase&) {
             f.ValorTotal = QStringLiteral("1000.00");
             f.RxMTitulos.emptyTable();
             titulo(f, 11101, QDate::currentDate(), "600.003");
             titulo(f, 11101, QDate::currentDate(), "400.003");
         },
         "Valor dos Títulos não confere com os itens da nota.", "Informação"},
        {"distribution 100 for 105 with ICMS ST",
         [](Form& f, TestDatabase&) {
             linha(f, 1, {{"AplicacaoDireta", 1}, {"ProdutoValorLiquido", 60}, {"ValorIcmsST", 5}});
             duplica(f);
             linha(f, 2, {{"ProdutoValorLiquido", 40}, {"ValorIcmsST", 0}, {"AplicacaoDireta", 0}});
             distribuicao(f, "11001", "100.00");
         },
         "Valor da Distribuição Financeira 100 não confere com os itens da nota. Item:11001 = 105", ""},
        {"return from a supplier",
         [](Form& f, TestDatabase& base) {
             base.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE CODIGO_CATEGORIA = 1101"));
             f.q_CategoriaEntrada.close();
             f.q_CategoriaEntrada.open();
         },
         "Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "Informação"},
        {"inactive issuer",
         [](Form& f, TestDatabase& base) {
             base.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = %1").arg(f.IdEntidade));
         },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ""},
    };
    const QString antes = escrito();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
            completa(f);
            c.muda(f, db);
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_EQ(falha(f), QStringLiteral("(abort)"));
            dialogs.verify();
            if (*c.titulo) {
                EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(c.titulo));
            }
            EXPECT_NE(f.modalResult(), ui::mrOk);
            EXPECT_EQ(escrito(), antes);
        });
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 1"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 0 WHERE CODIGO_CATEGORIA = 1101"));
    }
}

// Half a note is never written: an item of the document without its row (the
// mapping stopped at it), a row of no item of the document, and a document
// without items are each refused before anything is written.
TEST_F(GravacaoXmlAnteriorTest, Items_EachItemOfTheDocumentHasItsRowOrNothingIsWritten) {
    const QString carregado = QStringLiteral(
        " não foi carregado. Corrija o cadastro ou a regra que faltou e importe a nota "
        "novamente.");
    const QString antes = escrito();
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        db::MemDataset& r = f.RxMemoryData;
        ASSERT_GT(r.rowCount(), 0);
        r.last();
        const QString item = QStringLiteral("item ") + r.fieldByName("id_item").asString() + QStringLiteral(" (") +
                             r.fieldByName("ProdutoDe").asString() + QStringLiteral(" - ") +
                             r.fieldByName("ProdutoDescricao").asString() + u')';
        r.del();
        dialogs.expect(
            QStringLiteral("Operação não realizada! Os itens carregados não conferem com os itens da nota: o ") + item +
            carregado);
        EXPECT_EQ(falha(f), QStringLiteral("(abort)"));
        dialogs.verify();
        EXPECT_EQ(escrito(), antes);
    });
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        // A copy of the first row under a number the document does not have.
        duplica(f);
        linha(f, f.RxMemoryData.rowCount(), {{"id_item", 97}});
        dialogs.expect(
            QStringLiteral("Operação não realizada! Os itens carregados não conferem com os itens da nota: o "
                           "item 97 (não consta do XML)") +
            carregado);
        EXPECT_EQ(falha(f), QStringLiteral("(abort)"));
        dialogs.verify();
        EXPECT_EQ(escrito(), antes);
    });
    QString semItens = nfe();
    semItens.replace(
        QRegularExpression(QStringLiteral("<det[ >].*</det>"), QRegularExpression::DotMatchesEverythingOption),
        QString());
    ASSERT_FALSE(semItens.contains(QRegularExpression(QStringLiteral("<det[ >]")))); // detPag is the payment
    // No layout has a note without items: it is refused as it is read, and no window opens.
    dados->RGPTIPO->setItemIndex(0);
    Form f(dados.get(), kGeracaoV3);
    f.XMLDocument1 = semItens;
    try {
        f.ExecutaWS();
        ADD_FAILURE() << "a document without items was read";
    } catch (const zelta::Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("o elemento <total>")) && e.message().contains(QStringLiteral("<det>")))
            << e.message().toStdString();
    }
    EXPECT_EQ(escrito(), antes);
}

// Titles to the cent: 1000.004 is 1000.00; a distribution with its ICMS ST.
TEST_F(GravacaoXmlAnteriorTest, Checks_TitlesAndDistributionCompareCents) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) SELECT 310, 'Abate', 1 "
                           "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = 310)"));
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        f.ValorTotal = QStringLiteral("1000.00");
        f.RxMTitulos.emptyTable();
        titulo(f, 11101, QDate::currentDate(), "600.002");
        titulo(f, 11101, QDate::currentDate(), "400.002");
        linha(f, 1, {{"AplicacaoDireta", 1}, {"ProdutoValorLiquido", 60}, {"ValorIcmsST", 5}});
        duplica(f);
        linha(f, 2, {{"ProdutoValorLiquido", 40}, {"ValorIcmsST", 0}, {"AplicacaoDireta", 0}});
        distribuicao(f, "11001", "70.004");
        distribuicao(f, "11001", "35.00", 0, QStringLiteral("310"));
        distribuicao(f, "11001", "0.00");
        gravaComSucesso(f);
        // A line without warehouse takes the item's; one without cost object has none.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_OBJETO_CUSTO, VALOR "
                                                "FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1 "
                                                "ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA")
                                     .arg(f.SequenciaNotaGravada))),
                  QStringLiteral("11001|1101|NULL|70;11001|1101|310|35;11001|1101|NULL|0"));
    });
}

} // namespace zelta::test

namespace zelta::test {

// The header's columns from the document's model, freight mode, key and category.
TEST_F(GravacaoXmlAnteriorTest, Header_ModelFreightKeyAndServiceCategory) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
                           "SELECT 6, '06', 'Nota fiscal de energia elétrica' FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = '06')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.PARAMETRO_MATERIAIS SET CODIGO_TIPO_LIGACAO = 2, CODIGO_GRUPO_TENSAO = 7 "
                           "WHERE CODIGO_EMPRESA = 11"));
    const bool comParametros =
        valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 11")).toInt() > 0;
    const struct {
        const char* nome;
        const char* modFrete;
        std::function<void(Form&)> muda;
        const char* esperado;
    } casos[] = {
        {"55, modFrete 0, key with its prefix", "0",
         [](Form& f) { f.ChaveAcessoNFe = QStringLiteral("NFe") + f.ChaveAcessoNFe; },
         "NFe|C|41261203154872000100550010000510201151020126|NULL|NULL|3703.7|0"},
        {"modFrete 9", "9", [](Form&) {}, "NFe|F|41261203154872000100550010000510201151020134|NULL|NULL|3703.7|0"},
        {"model 06 and the company's connection", "0", [](Form& f) { f.Especie = QStringLiteral("06"); },
         comParametros ? "NF|C|41261203154872000100550010000510201151020142|2|7|3703.7|0"
                       : "NF|C|41261203154872000100550010000510201151020142|0|0|3703.7|0"},
        {"service category", "0",
         [](Form& f) {
             f.vCategoriaServico = 1;
             f.TotalProdutos = QStringLiteral("150.00");
         },
         "NFe|C|41261203154872000100550010000510201151020150|NULL|NULL|0|150"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case books a note of its own key, its check digit right.
        const QString chave = QString::fromLatin1(c.esperado).section(u'|', 2, 2);
        QString texto = nfe();
        texto.replace(QStringLiteral("<modFrete>0</modFrete>"),
                      QStringLiteral("<modFrete>") + QString::fromLatin1(c.modFrete) + QStringLiteral("</modFrete>"));
        mostra(texto, false, kGeracaoV3, 1101, [&](Form& f) {
            completa(f);
            f.ChaveAcessoNFe = chave;
            c.muda(f);
            gravaComSucesso(f);
            EXPECT_EQ(nota(f, "ESPECIE, TIPO_FRETE, CHAVE_ACESSO_NFE, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, "
                              "TOTAL_PRODUTOS, VALOR_SERVICO"),
                      QString::fromUtf8(c.esperado));
        });
    }
}

// The item's values: the base rule to the even cent, the IPI in the total,
// the grouping of rows of one product.
TEST_F(GravacaoXmlAnteriorTest, Items_BaseRuleIpiAndGrouping) {
    const struct {
        const char* nome;
        std::function<void(Form&)> muda;
        const char* colunas;
        const char* esperado;
    } casos[] = {
        {"base 100.125 to the even cent",
         [](Form& f) {
             linha(f, 1, {{"BaseCalculoIcms", 0}, {"ProdutoValor", dec("100.125")}, {"DescontoItem", QVariant()},
                          {"ValorFrete", QVariant()}, {"DespesasAcessorias", QVariant()}});
         },
         "BASE_CALCULO_ICMS, VALOR_MERCADORIA", "100.12|100.13"},
        {"discount and IPI",
         [](Form& f) {
             linha(f, 1, {{"ProdutoValor", 100}, {"DescontoItem", 10}, {"ValorIPI", 5}, {"AliquotaIPI", 5}});
         },
         "VALOR_MERCADORIA, VALOR_TOTAL, VALOR_IPI", "90|95|5"},
        {"3 + 2 of one product",
         [](Form& f) {
             linha(f, 1, {{"QuantidadeConvertida", 3}, {"ProdutoQtde", 3}, {"ProdutoValor", 30}, {"AliquotaIcms", 7}});
             duplica(f);
             linha(f, 2, {{"QuantidadeConvertida", 2}, {"ProdutoQtde", 2}, {"ProdutoValor", 20}, {"AliquotaIcms", 12}});
         },
         "QUANTIDADE, VALOR_MERCADORIA, VALOR_UNITARIO_ITEM, ALIQUOTA_ICMS_NFE", "5|50|10|12"},
        {"the \"Agrupar\" row's quantity",
         [](Form& f) {
             linha(f, 1, {{"QuantidadeConvertida", 3}, {"ProdutoQtde", 3}, {"ProdutoValor", 30}});
             duplica(f);
             linha(f, 2, {{"QuantidadeConvertida", 4}, {"ProdutoQtde", 4}, {"ProdutoValor", 20},
                          {"AgruparMaterial", QStringLiteral("S")}});
         },
         "QUANTIDADE, VALOR_MERCADORIA", "4|50"},
        {"two remittance notes",
         [](Form& f) {
             f.vRealizaApontamentoRetornoNotaRemessa = 1;
             linha(f, 1, {{"QuantidadeConvertida", 3}, {"ProdutoValor", 30}, {"SequencialNotaSaida", 7001}});
             duplica(f);
             linha(f, 2, {{"QuantidadeConvertida", 2}, {"ProdutoValor", 20}, {"SequencialNotaSaida", 7002}});
         },
         "QUANTIDADE, VALOR_MERCADORIA, SEQUENCIAL_NOTA_SAIDA", "3|30|7001;2|20|7002"},
        {"the ST format of the group's own rows",
         [](Form& f) {
             linha(f, 1, {{"ValorIcmsST", 0}, {"FORMATO_ICMS_ST_RETIDO", 2}});
         },
         "FORMATO_ICMS_ST_RETIDO", "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case books a note of its own key, its check digit right.
        const QString chave = QString::fromLatin1(c.esperado).section(u'|', 2, 2);
        mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
            completa(f);
            // A document is recorded once: each case has a key of its own.
            f.ChaveAcessoNFe = chave;
            c.muda(f);
            gravaComSucesso(f);
            EXPECT_EQ(itens(f, c.colunas), QString::fromUtf8(c.esperado));
        });
    }
}

// What the mapping teaches the next document of the category.
TEST_F(GravacaoXmlAnteriorTest, Mappings_CodesPaddedLastRowWinsSupplierCodeAsWritten) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME) SELECT 2101, "
                           "'COMPRA PARA INDUSTRIALIZACAO', 'COMPRA PARA INDUSTRIALIZACAO' FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 2101)"));
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        linha(f, 1, {{"ProdutoDe", QStringLiteral("AB-123")}, {"IcmsDe", QString()}, {"IpiDe", QStringLiteral("49")},
                     {"CofinsDe", QString()}, {"UnidadeMedida", QStringLiteral("cx")},
                     {"FatorConversao", dec("12.5")}});
        duplica(f);
        // The grid's own CFOP list is tested with the grid; here the mapping is written.
        f.Confere = false;
        linha(f, 2, {{"CfopDe", QStringLiteral("6102")}, {"CfopPara", QStringLiteral("2101")},
                     {"IpiDe", QString()}, {"CofinsDe", QStringLiteral("98")}});
        const QString pisAntes =
            valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.DEPARA_ST_PIS_COFINS")).toString();
        gravaComSucesso(f);
        auto mapa = [&](const char* sql) { return render(db.rows(QString::fromLatin1(sql))); };
        // The later row's CFOP stays.
        EXPECT_EQ(mapa("SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM ZELTA_MAT.DEPARA_NATUREZA_OPERACAO "
                       "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_NATUREZA_OPERACAO_DE = 6102"),
                  QStringLiteral("2101"));
        EXPECT_EQ(mapa("SELECT CODIGO_ST_PARA FROM ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA "
                       "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_ST_DE = '000'"),
                  QStringLiteral("000"));
        EXPECT_EQ(mapa("SELECT CODIGO_SITUACAO_IPI_DE || '>' || CODIGO_SITUACAO_IPI_PARA FROM "
                       "ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND "
                       "CODIGO_SITUACAO_IPI_DE LIKE '%49' ORDER BY 1"),
                  QStringLiteral("049>003"));
        // Only the row with a PIS/COFINS code of the supplier's teaches one; new pairs have their ids.
        EXPECT_EQ(mapa("SELECT CODIGO_ST_PIS_COFINS_PARA, CASE WHEN ID_DEPARA_ST_PIS_COFINS IS NULL THEN 0 ELSE 1 END "
                       "FROM ZELTA_MAT.DEPARA_ST_PIS_COFINS WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND "
                       "CODIGO_ST_PIS_COFINS_DE = '98'"),
                  QStringLiteral("50|1"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.DEPARA_ST_PIS_COFINS")).toInt(),
                  pisAntes.toInt() + 1);
        // The supplier's code as the document writes it, so the next lookup finds it.
        EXPECT_EQ(mapa("SELECT CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR FROM ZELTA_MAT.MATERIAL_FORNECEDOR "
                       "WHERE CODIGO_FORNECEDOR = 11101 AND CODIGO_MATERIAL_FORNECEDOR = 'AB-123'"),
                  QStringLiteral("11001|AB-123"));
        // The supplier's unit is kept in upper case.
        EXPECT_EQ(mapa("SELECT UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT FROM ZELTA_MAT.CONVERSAO_UNIDADE "
                       "WHERE CODIGO_MATERIAL = 11001 AND UPPER(UNIDADE_MEDIDA_CONVERSAO) = 'CX'"),
                  QStringLiteral("CX|12.5|0"));
    });
}

} // namespace zelta::test

namespace zelta::test {

// Titles by due date, numbered NumeroNota-n, with their own values and
// suppliers; the approved one approved; the user's local company.
TEST_F(GravacaoXmlAnteriorTest, Titles_NumberedByDueDateApprovedAndTheLocalCompany) {
    const QString usuario = valor(QStringLiteral("SELECT TRIM(USER) FROM DUAL")).toString();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) "
                           "VALUES (11, :U, 12)"),
            {db::Param{QStringLiteral("U"), usuario, db::FieldType::Unknown, db::ParamDirection::In}});
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        f.ValorTotal = QStringLiteral("3703.70");
        f.RxMTitulos.emptyTable();
        const int ano = QDate::currentDate().year();
        titulo(f, 11101, QDate(ano, 3, 10), "1234.56");
        titulo(f, 11101, QDate(ano, 1, 10), "1234.57", 1);
        titulo(f, 11101, QDate(ano, 2, 10), "1234.57");
        gravaComSucesso(f);
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM'), VALOR, "
                                                "CODIGO_FORNECEDOR, SITUACAO_APROVACAO, CODIGO_EMPRESA_LOCAL, ORIGEM, "
                                                "NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_PAGAR WHERE "
                                                "SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY NUMERO_TITULO")
                                     .arg(f.SequenciaNotaGravada))),
                  QStringLiteral("51020-1|10/01|1234.57|11101|A|12|M|.;51020-2|10/02|1234.57|11101|N|12|M|.;"
                                 "51020-3|10/03|1234.56|11101|N|12|M|."));
    });
}

// A refusal while writing undoes everything and tells no success.
TEST_F(GravacaoXmlAnteriorTest, LateFailures_RollBackWithoutTheSuccessMessage) {
    const QVariant outro = valor(QStringLiteral("SELECT MIN(CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR WHERE "
                                                "CODIGO_FORNECEDOR <> 11101 AND ID_ENTIDADE IS NOT NULL"));
    ASSERT_FALSE(outro.isNull());
    const struct {
        const char* nome;
        std::function<void(Form&, TestDatabase&)> muda;
        const char* mensagem;
    } casos[] = {
        {"the second title's supplier inactive",
         [&](Form& f, TestDatabase& base) {
             base.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE "
                                      "FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = %1)")
                           .arg(outro.toDouble()));
             f.ValorTotal = QStringLiteral("100.00");
             f.RxMTitulos.emptyTable();
             titulo(f, 11101, QDate::currentDate(), "50.00");
             titulo(f, outro.toDouble(), QDate::currentDate().addDays(1), "50.00");
         },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"a warehouse that does not stock the material",
         [](Form& f, TestDatabase&) { linha(f, 1, {{"CodigoAlmoxarifado", 9999}}); },
         "ATENÇÃO: O almoxarifado 9999 não está permitido para o material/produto 11001!\r\nVerifique no Cadastro de "
         "Materiais, aba Estoque, os almoxarifados permitidos."},
    };
    const QString antes = escrito();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
            completa(f);
            c.muda(f, db);
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_EQ(falha(f), QStringLiteral("(abort)"));
            dialogs.verify();
            EXPECT_EQ(escrito(), antes);
            EXPECT_NE(f.modalResult(), ui::mrOk);
        });
    }
    // The server's transfer-order update failing, after everything else was written.
    db::oracompat::Routine quebra;
    quebra.name = QStringLiteral("ZELTA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA");
    quebra.kind = db::oracompat::Routine::Procedure;
    quebra.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"), db::ParamDirection::In,
                      db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
    quebra.body = [](db::oracompat::RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-20001: Ordem de transferência bloqueada"));
    };
    db.routines().add(quebra);
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        EXPECT_TRUE(falha(f).contains(QStringLiteral("Ordem de transferência bloqueada")));
        EXPECT_FALSE(dialogs.shownTexts().contains(QStringLiteral("Dados Importados com sucesso.")));
        EXPECT_EQ(escrito(), antes);
    });
}

// Under a transaction of its caller the recording keeps to a savepoint: it
// neither commits the caller's work nor undoes it when it fails. Its notices
// wait for the end of the caller's transaction (no workstation held while
// they are read) and then show, in order.
TEST_F(GravacaoXmlAnteriorTest, CallersTransaction_NeitherCommittedNorUndone) {
    db::Query conexao(DataBaseName());
    db::Database& base = conexao.database();
    auto razao = [&] {
        return valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101"))
            .toString();
    };
    const QString antes = escrito();
    const QString razaoAntes = razao();
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        // A caller that holds its transaction open around the recording is the case under test.
        core::HeldLockAllowed chamadorComTransacao;
        base.startTransaction();
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'EM REVISAO' WHERE CODIGO_FORNECEDOR = 11101"));
        const qsizetype mostradas = dialogs.shown().size();
        // A failing recording leaves the caller's change.
        linha(f, 1, {{"CodigoAlmoxarifado", 9999}});
        dialogs.expectMatch(QStringLiteral("^ATENÇÃO: O almoxarifado 9999"));
        EXPECT_EQ(falha(f), QStringLiteral("(abort)"));
        EXPECT_TRUE(base.inTransaction());
        EXPECT_EQ(razao(), QStringLiteral("EM REVISAO"));
        // A good one is the caller's to commit or undo.
        linha(f, 1, {{"CodigoAlmoxarifado", 1101}});
        dialogs.expect(QStringLiteral("Dados Importados com sucesso."));
        EXPECT_EQ(falha(f), QString());
        ASSERT_GT(f.SequenciaNotaGravada, 0);
        EXPECT_TRUE(base.inTransaction());
        EXPECT_NE(escrito(), antes);
        EXPECT_EQ(dialogs.shown().size(), mostradas) << "a notice shown while the caller's transaction held the locks";
        base.rollback();
        dialogs.verify();
    });
    EXPECT_EQ(escrito(), antes);
    EXPECT_EQ(razao(), razaoAntes);
}

} // namespace zelta::test

namespace zelta::test {

// The earlier layout: the same recording with its own differences.
TEST_F(GravacaoXmlAnteriorTest, V2_RecordsWithoutIpiInTheTotalCreditsFromTheSituationsUnitAsTyped) {
    // The user has no local company of its own: the company's titles' one serves.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA) SELECT 11 FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 11)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 13 WHERE CODIGO_EMPRESA = 11"));
    // The branch's supplier document, on the earlier form.
    mostra(nfe(), false, kGeracaoV2, 1101, [&](Form& f) {
        ASSERT_FALSE(f.RxMemoryData.isEmpty());
        completa(f);
        f.Confere = false;
        linha(f, 1, {{"ProdutoValor", 100}, {"DescontoItem", 0}, {"ValorIPI", 10}, {"AliquotaIPI", 10},
                     {"UnidadeMedida", QStringLiteral("cx")}, {"FatorConversao", 6}});
        gravaComSucesso(f);
        // No IPI in the total; ICMS taxed, IPI situation 003 not, PIS/COFINS 50 taxed.
        EXPECT_EQ(itens(f, "VALOR_MERCADORIA, VALOR_TOTAL, CREDITA_ICMS, CREDITA_IPI, CREDITA_PIS, DESTACA_IPI_BASE_CALCULO_ICMS"),
                  QStringLiteral("100|100|1|0|1|0"));
        EXPECT_EQ(nota(f, "TOTAL_PRODUTOS, VALOR_SERVICO"), QStringLiteral("3703.7|0"));
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO FROM "
                                                "ZELTA_MAT.CONVERSAO_UNIDADE WHERE UPPER(UNIDADE_MEDIDA_CONVERSAO) = 'CX'"))),
                  QStringLiteral("cx|6"));
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT DISTINCT CODIGO_EMPRESA_LOCAL FROM ZELTA_FIN.TITULO_PAGAR "
                                                "WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                                     .arg(f.SequenciaNotaGravada))),
                  QStringLiteral("13"));
    });
}

} // namespace zelta::test

namespace zelta::test {

// The earlier layout's own refusals: a short CFOP, and (mended) the
// distribution and the titles to the cent, not to whole units.
TEST_F(GravacaoXmlAnteriorTest, V2_ShortCfopAndCentsRefused) {
    const struct {
        const char* nome;
        std::function<void(Form&)> muda;
        const char* mensagem;
    } casos[] = {
        // An interstate purchase: the entry digit 2 passes, the length does not.
        {"CFOP 210", [](Form& f) { linha(f, 1, {{"CfopPara", QStringLiteral("210")}}); },
         "O Campo CFOP Para 210 não pode ser menor que 4 dígitos."},
        {"distribution 100.49 for 100.00",
         [](Form& f) {
             linha(f, 1, {{"AplicacaoDireta", 1}, {"ProdutoValorLiquido", 100}});
             distribuicao(f, "11001", "100.49");
         },
         "Valor da Distribuição Financeira não confere com os itens da nota. Item:11001"},
        {"titles 1000.49 for 1000.00",
         [](Form& f) {
             f.ValorTotal = QStringLiteral("1000.00");
             f.RxMTitulos.emptyTable();
             titulo(f, 11101, QDate::currentDate(), "1000.49");
         },
         "Valor dos Títulos não confere com os itens da nota."},
    };
    const QString antes = escrito();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(nfe(), false, kGeracaoV2, 1101, [&](Form& f) {
            completa(f);
            f.Confere = false;
            c.muda(f);
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_EQ(falha(f), QStringLiteral("(abort)"));
            dialogs.verify();
            EXPECT_EQ(escrito(), antes);
        });
    }
    // A marked row gets no length test.
    mostra(nfe(), false, kGeracaoV2, 1101, [&](Form& f) {
        completa(f);
        f.Confere = false;
        duplica(f);
        linha(f, 2, {{"CfopPara", QStringLiteral("110")}, {"AgruparMaterial", QStringLiteral("S")}});
        gravaComSucesso(f);
    });
}

} // namespace zelta::test

namespace zelta::test {

// A CT-e: its titles typed in, the carried documents related, the freight
// parameter of a new description remembered once.
TEST_F(GravacaoXmlAnteriorTest, CTe_TitlesTypedInDocumentsRelatedParameterRemembered) {
    // The CT-e's own invoice, not the carrier's instalments.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_FECHAMENTO_FIN_FRETE = 0"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1 WHERE CODIGO_CATEGORIA = 1102"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) SELECT 1101, 11006 FROM DUAL "
                           "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = 1101 AND "
                           "CODIGO_MATERIAL = 11006)"));
    // The carried NF-e is one the company received (its key taken once, so it
    // stands in place of the demo's issued note); the paper note a producer's.
    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = '%1'").arg(kChaveNFeTransportada));
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, "
                           "SEQUENCIAL_NOTA) VALUES (913401, 11, '%1', 0, 57001)")
                .arg(kChaveNFeTransportada));
    QString texto = documentoDemo(kChaveCTe300);
    texto.replace(QRegularExpression(QStringLiteral("<Comp>.*</Comp>")),
                  QStringLiteral("<Comp><xNome>PEDAGIO</xNome><vComp>175.25</vComp></Comp>"));
    // The freight row mapped as the clerk does.
    const auto mapeia = [this](Form& f) {
        f.Confere = false;
        linha(f, 1, {{"ProdutoPara", QStringLiteral("11006")}, {"CfopPara", QStringLiteral("2353")},
                     {"IcmsPara", QStringLiteral("000")}, {"IpiPara", QStringLiteral("003")},
                     {"CofinsPara", QStringLiteral("50")}, {"QuantidadeConvertida", 1},
                     {"UnidadeMaterial", QStringLiteral("UN")}, {"CodigoAlmoxarifado", 1101}});
        f.edt_Data->setDate(QDate::currentDate());
    };
    const QString documentos = QStringLiteral(
        "SELECT TIPO, MODELO, CHAVE_ACESSO, NOTA_ENTRADA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR FROM "
        "ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY TIPO");
    mostra(texto, true, kGeracaoV3, 1102, [&](Form& f) {
        ASSERT_EQ(f.RxMemoryDocRelacionados.rowCount(), 1);
        mapeia(f);
        // A title typed in and taken out again; the CT-e's own stays.
        const int titulos = f.RxMTitulos.rowCount();
        ui::performClick(f.sbInserirTitulo);
        ASSERT_EQ(f.RxMTitulos.rowCount(), titulos + 1);
        EXPECT_EQ(f.RxMTitulos.fieldByName("Valor").asDecimal(), core::Decimal());
        EXPECT_EQ(f.RxMTitulos.fieldByName("Fornecedor").asFloat(), f.codFornec);
        EXPECT_EQ(f.RxMTitulos.fieldByName("RazaoSocial").asString(), f.L_Remetente->text());
        // Its supplier is checked as it is typed.
        f.RxMTitulos.edit();
        dialogs.expect(QStringLiteral("Fornecedor não existe!"));
        EXPECT_THROW(f.RxMTitulos.fieldByName("Fornecedor").setAsFloat(999999), Abort);
        dialogs.verify();
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Títulos"));
        f.RxMTitulos.cancel();
        ui::performClick(f.sbExcluirTitulo);
        EXPECT_EQ(f.RxMTitulos.rowCount(), titulos);
        gravaComSucesso(f);
        EXPECT_EQ(render(db.rows(documentos.arg(f.SequenciaNotaGravada))),
                  QStringLiteral("E|NFE|%1|57001|NULL").arg(kChaveNFeTransportada));
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, CST_PIS_COFINS, "
                                                "CASE WHEN ID_PARAMETRO_IMPORT_XML_CTE IS NULL THEN 0 ELSE 1 END FROM "
                                                "ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1102 "
                                                "AND MATERIAL_DESCRICAO_DE = 'PEDAGIO'"))),
                  QStringLiteral("11006|UN|000|50|1"));
        // A CT-e's items take the note's total as their bases.
        EXPECT_EQ(itens(f, "BASE_CALCULO_ICMS"), nota(f, "VALOR_TOTAL"));
    });
    // A CT-e that carried the paper note: the producer's note of that number, series, kind and date, without a key.
    mostra(cteNotaPapel(), true, kGeracaoV3, 1102, [&](Form& f) {
        ASSERT_EQ(f.RxMemoryDocRelacionados.rowCount(), 1);
        f.RxMemoryDocRelacionados.first();
        const QString especie = f.RxMemoryDocRelacionados.fieldByName("especie").asString();
        for (const auto& [id, chave] : {std::pair{1, "NULL"}, {2, "'41000000000000000000550000000000001000000003'"}})
            db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, "
                                   "NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL, CHAVE_ACESSO) "
                                   "VALUES (%1, '3318', '1', '%2', DATE '2026-12-16', 1250.40, %3)")
                        .arg(id)
                        .arg(especie, QString::fromLatin1(chave)));
        mapeia(f);
        gravaComSucesso(f);
        EXPECT_EQ(render(db.rows(documentos.arg(f.SequenciaNotaGravada))), QStringLiteral("R|NF|NULL|NULL|1"));
    });
}

// The company's own outgoing NF-e is related as such; a paper note nowhere
// in the system is stored as informed, with its number, series and date.
TEST_F(GravacaoXmlAnteriorTest, CTe_OutgoingNoteRelatedUnknownPaperNoteInformed) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1 WHERE CODIGO_CATEGORIA = 1102"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) SELECT 1101, 11006 FROM DUAL "
                           "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = 1101 AND "
                           "CODIGO_MATERIAL = 11006)"));
    const std::pair<QString, QString> casos[] = {
        {documentoDemo(kChaveCTe300), QStringLiteral("S|NFE|%1|NULL|NULL|NULL").arg(kChaveNFeTransportada)},
        {cteNotaPapel(), QStringLiteral("I|NF|NULL|3318|1|16/12/2026")},
    };
    for (const auto& [documento, relacionados] : casos) {
        mostra(documento, true, kGeracaoV3, 1102, [&](Form& f) {
            f.Confere = false;
            for (int n = 1; n <= f.RxMemoryData.rowCount(); ++n)
                linha(f, n, {{"ProdutoPara", QStringLiteral("11006")}, {"CfopPara", QStringLiteral("2353")},
                             {"IcmsPara", QStringLiteral("000")}, {"IpiPara", QStringLiteral("003")},
                             {"CofinsPara", QStringLiteral("50")}, {"QuantidadeConvertida", 1},
                             {"UnidadeMaterial", QStringLiteral("UN")}, {"CodigoAlmoxarifado", 1101}});
            f.edt_Data->setDate(QDate::currentDate());
            gravaComSucesso(f);
            EXPECT_EQ(render(db.rows(QStringLiteral("SELECT TIPO, MODELO, CHAVE_ACESSO, NUMERO_DOCUMENTO, SERIE, "
                                                    "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM "
                                                    "ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = %1 "
                                                    "ORDER BY MODELO")
                                         .arg(f.SequenciaNotaGravada))),
                      relacionados);
        });
    }
}

} // namespace zelta::test

namespace zelta::test {

// Each exit of the category builds a CT-e's titles again, from 0; the
// carrier's instalments cannot be typed over.
TEST_F(GravacaoXmlAnteriorTest, CTe_TheCategoryExitRebuildsTheTitles) {
    mostra(documentoDemo(kChaveCTe300), true, kGeracaoV3, 1102, [&](Form& f) {
        auto titulos = [&f] {
            QStringList l;
            for (f.RxMTitulos.first(); !f.RxMTitulos.eof(); f.RxMTitulos.next())
                l << f.RxMTitulos.fieldByName("Sequencial").asString() + u'|' +
                         f.RxMTitulos.fieldByName("Valor").asDecimal().toString(2);
            return l.join(u';');
        };
        const QString parcelas = titulos();
        EXPECT_TRUE(parcelas.startsWith(QStringLiteral("0|"))) << qPrintable(parcelas);
        EXPECT_FALSE(f.sbInserirTitulo->isEnabled());
        EXPECT_TRUE(f.cxGrid2->readOnly());
        ui::performClick(f.sbInserirTitulo);
        ui::performClick(f.sbExcluirTitulo);
        EXPECT_EQ(titulos(), parcelas);
        // Without the firm's freight closing, the CT-e's own invoice, which the clerk may change.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_FECHAMENTO_FIN_FRETE = 0"));
        f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada);
        const QString fatura = titulos();
        EXPECT_TRUE(f.sbInserirTitulo->isEnabled());
        EXPECT_FALSE(f.cxGrid2->readOnly());
        ui::performClick(f.sbInserirTitulo);
        EXPECT_NE(titulos(), fatura);
        f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada);
        EXPECT_EQ(titulos(), fatura);
    });
}

} // namespace zelta::test

namespace zelta::test {

// The unit cost written on the invoice's one item row, to six decimals.
static QString custoGravado(double sequencial) {
    return core::Decimal::fromVariant(
               db::Query::scalar(QStringLiteral("SELECT VALOR_UNITARIO FROM ZELTA_MAT.ITEM_ENTRADA WHERE "
                                                "SEQUENCIAL_NOTA_ENTRADA = :N"),
                                 {{QStringLiteral("N"), sequencial}}))
        .rounded(6)
        .toString();
}

// From the list's import, the recorded note is in executa_nota_entrada's
// list, its items on the detail window, each with its average unit cost.
TEST_F(GravacaoXmlAnteriorTest, Entry_TheRecordedNoteShowsInTheListWithItsItems) {
    TF_Nota_Entrada& lista = abreLista();
    double sequencial = 0;
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        gravaComSucesso(f);
        sequencial = f.SequenciaNotaGravada;
        EXPECT_TRUE(f.geraCustoMedio);
    });
    ASSERT_GT(sequencial, 0);
    EXPECT_EQ(&lista, F_Nota_Entrada.data());
    // The average cost ran on the recorded invoice's own row of the list.
    EXPECT_EQ(lista.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), sequencial);
    // The item took that invoice's company, and its unit cost without the
    // credited ICMS: (3703.70 - 444.44) / 104.
    db::Query& item = lista.detalhe()->Q_Item_Entrada;
    EXPECT_EQ(item.fieldByName("CODIGO_EMPRESA").asInteger(), 11);
    EXPECT_EQ(item.fieldByName("VALOR_UNITARIO").asDecimal().rounded(6).toString(), QStringLiteral("31.339038"));
    // ...and the cost is on the invoice's row, not only on the detail's screen.
    EXPECT_EQ(custoGravado(sequencial),
              QStringLiteral("31.339038"));
    altera(int(sequencial), [&](TF_Nota_Entrada_Detalhe& d) {
        EXPECT_EQ(d.Q_Item_Entrada.rowCount(), 1);
        EXPECT_EQ(d.Q_Item_Entrada.fieldByName("CODIGO_MATERIAL").asInteger(), 11001);
        escolhe(d, d.TabSheetItens);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_ItensXmlAnteriorGravado.png"));
    });
    EXPECT_TRUE(notasListadas(*F_Nota_Entrada).contains(QStringLiteral("51020")));
    salvaImagem(*F_Nota_Entrada, QStringLiteral("TF_Nota_Entrada_XmlAnteriorGravado.png"));
}

// A list filtered so that it does not show the new invoice (open invoices
// left out) still gets its costs: the list is put on the invoice first.
TEST_F(GravacaoXmlAnteriorTest, Entry_TheCostsReachAnInvoiceTheListsFilterLeavesOut) {
    TF_Nota_Entrada& lista = abreLista();
    lista.Q_Nota_Entrada.close();
    lista.Q_Nota_Entrada.paramByName(QStringLiteral("ABERTA")).setAsString(QStringLiteral("N"));
    lista.Q_Nota_Entrada.open();
    double sequencial = 0;
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        gravaComSucesso(f);
        sequencial = f.SequenciaNotaGravada;
    });
    ASSERT_GT(sequencial, 0);
    EXPECT_EQ(lista.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat(), sequencial);
    EXPECT_EQ(custoGravado(sequencial),
              QStringLiteral("31.339038"));
}

} // namespace zelta::test

namespace zelta::test {

// The demo's recorded documents: both listed for company 11 with their rows,
// and a document already booked is refused by the recording itself, inside
// its transaction, with the list's own message.
TEST_F(GravacaoXmlAnteriorTest, Demo_TheRecordedDocumentsAndABookedOneRefused) {
    carregaDemo(db, QStringLiteral("61_importacao_xml_anterior_notas.sql"));
    EXPECT_EQ(render(db.rows(QStringLiteral(
                  "SELECT N.NUMERO_NOTA, N.ESPECIE, (SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA I WHERE "
                  "I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), (SELECT SUM(T.VALOR) FROM ZELTA_FIN.TITULO_PAGAR T "
                  "WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), (SELECT COUNT(*) FROM "
                  "ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), "
                  "CASE WHEN N.ARQUIVO_XML IS NULL THEN 0 ELSE 1 END FROM ZELTA_MAT.NOTA_ENTRADA N WHERE "
                  "N.SEQUENCIAL_NOTA_ENTRADA IN (61001, 61002) ORDER BY 1"))),
              QStringLiteral("51020|NFe|1|3703.7|0|1;88412|CTe|1|1587.43|2|1"));
    const QString antes = escrito();
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        const QString recusa = falha(f);
        EXPECT_TRUE(recusa.contains(QStringLiteral("51020"))) << qPrintable(recusa);
        EXPECT_FALSE(dialogs.shownTexts().contains(QStringLiteral("Dados Importados com sucesso.")));
        EXPECT_EQ(escrito(), antes);
    });
    TF_Nota_Entrada& lista = abreNa(61002);
    EXPECT_TRUE(notasListadas(lista).contains(QStringLiteral("51020")));
}

} // namespace zelta::test

namespace zelta::test {

// The memo's orders are linked to the note; the server brings them up to
// date unless the entry falls on or after the day that update starts.
TEST_F(GravacaoXmlAnteriorTest, Orders_LinkedAndUpdatedBeforeTheClosingStart) {
    const struct {
        const char* nome;
        const char* inicio;
        const char* esperado;
    } casos[] = {
        {"no start day", "NULL", "2026|418|15/12/2026"},
        {"started yesterday", "TRUNC(SYSDATE) - 1", "2026|418|NULL"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_BAIXA_OC_FECHAMENTO = ") + QString::fromLatin1(c.inicio));
        const QString chave = kChaveNFe400.left(43) + QString::number(n++);
        mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
            completa(f);
            f.ChaveAcessoNFe = chave;
            // A line that is no order of the company is passed over.
            f.Memo_OrdemCompra->setPlainText(QStringLiteral("2026/418\n2026/99999"));
            gravaComSucesso(f);
            EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, TO_CHAR(DATA_EMISSAO, "
                                                    "'DD/MM/YYYY') FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE "
                                                    "SEQUENCIAL_NOTA_ENTRADA = %1")
                                         .arg(f.SequenciaNotaGravada))),
                      QString::fromLatin1(c.esperado));
        });
    }
}

} // namespace zelta::test

namespace zelta::test {

namespace {

// Two clerks on one database file, both with the branch's NF-e open.
class GravacaoXmlDuasEstacoes : private ArquivoCompartilhado, public GravacaoXmlAnteriorTest {
protected:
    GravacaoXmlDuasEstacoes() : GravacaoXmlAnteriorTest(ArquivoCompartilhado::arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro =
        ArquivoCompartilhado::arquivo.open(QStringLiteral("COMPRAS2"), 102);
};

} // namespace

// The other clerk records the document first: this one's recording is refused
// with the note the other wrote, and leaves nothing of its own.
TEST_F(GravacaoXmlDuasEstacoes, TheSecondClerkRecordingTheSameDocumentIsRefused) {
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        outro->execute(QStringLiteral(
            "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_NOTA, "
            "SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, SITUACAO, CHAVE_ACESSO_NFE) VALUES (61901, 11, 11101, "
            "'51020', '1', 'NFe', DATE '2026-12-15', TRUNC(SYSDATE), 3703.70, 'A', '%1')")
                           .arg(kChaveNFe400));
        const QString antes = escrito();
        const QString recusa = falha(f);
        EXPECT_TRUE(recusa.contains(QStringLiteral("51020"))) << qPrintable(recusa);
        EXPECT_FALSE(dialogs.shownTexts().contains(QStringLiteral("Dados Importados com sucesso.")));
        EXPECT_EQ(escrito(), antes);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '%1'")
                            .arg(kChaveNFe400))
                      .toInt(),
                  1);
    });
}

// The clerk's row read the catalog's factor of its material in the document's
// unit; the other clerk changes that factor before this one records: the
// recording is refused, told in Portuguese, and leaves nothing of its own.
TEST_F(GravacaoXmlDuasEstacoes, AUnitFactorTheOtherClerkChangedMeanwhileRefusesTheRecording) {
    mostra(nfe(), false, kGeracaoV3, 1101, [&](Form& f) {
        completa(f);
        db::MemDataset& r = f.RxMemoryData;
        r.setRecNo(1);
        const QString material = r.fieldByName("ProdutoPara").asString(), unidade = r.fieldByName("UnidadeMedida").asString().toUpper();
        ASSERT_FALSE(material.isEmpty());
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = %1 AND UNIDADE_MEDIDA_CONVERSAO = '%2'")
                    .arg(material, unidade));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, "
                               "UNIDADE_DEFAULT) VALUES (%1, '%2', 12, 0)")
                    .arg(material, unidade));
        // The material chosen again reads the factor, as its change does.
        f.AtualizaFatorConversao(material, r.fieldByName("UnidadeMedida").asString());
        EXPECT_EQ(r.fieldByName("FatorConversaoLido").asString(), QStringLiteral("12"));
        linha(f, 1, {{"FatorConversao", dec("12.5")}});
        outro->execute(QStringLiteral("UPDATE ZELTA_MAT.CONVERSAO_UNIDADE SET FATOR_CONVERSAO = 11.75 WHERE CODIGO_MATERIAL = %1 "
                                      "AND UNIDADE_MEDIDA_CONVERSAO = '%2'")
                           .arg(material, unidade));
        const QString antes = escrito();
        const QString recusa = falha(f);
        EXPECT_TRUE(recusa.contains(QStringLiteral("O fator de conversão da unidade %1 do material %2 foi alterado por outro usuário")
                                        .arg(unidade, material)))
            << qPrintable(recusa);
        EXPECT_FALSE(dialogs.shownTexts().contains(QStringLiteral("Dados Importados com sucesso.")));
        EXPECT_EQ(escrito(), antes);
        EXPECT_EQ(valor(QStringLiteral("SELECT FATOR_CONVERSAO FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = %1 AND "
                                       "UNIDADE_MEDIDA_CONVERSAO = '%2'")
                            .arg(material, unidade))
                      .toString(),
                  QStringLiteral("11.75"));
    });
}

} // namespace zelta::test
