// Billing on the demo database as the host makes it (every demo file): every
// load of companies 10 and 11 either becomes notes the authority's schema
// accepts or is refused in words, leaving nothing behind; and the orders
// billing cannot turn into a valid note are refused before anything is written.
#include "tests/billing/FaturamentoFixture.h"
#include "tests/billing/NFeEsquema.h"

#include "server/NFeSaida.h"

#include "edoc/ConferenciaNFeSaida.h"

#include "frame/U_Erro.h"
#include "tests/uisupport/Clerk.h"

#include <QPlainTextEdit>

#include <QMap>
#include <QSet>

namespace zelta::test {
namespace {

class FaturamentoDemoCompleta : public FaturamentoTest {
protected:
    // Billing hands a note over only once the converter's XML of it meets the schema, as faturex installs it.
    void SetUp() override {
        demoCompleta = true;
        FaturamentoTest::SetUp();
        RegistraConferenciaNFeSaida();
    }
    void TearDown() override {
        server::defineConferenciaNFe({});
        FaturamentoTest::TearDown();
    }

    // What the load has of billing: its notes and their NF-e, titles and items.
    QString rastro(int romaneio) {
        return render(db.rows(
            QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = :R), "
                "       (SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA N "
                "         WHERE N.SEQUENCIAL_ROMANEIO = :R AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL), "
                "       (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_MAT.NOTA_SAIDA N "
                "         WHERE N.SEQUENCIAL_ROMANEIO = :R AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
                "       (SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :R "
                "           AND P.SITUACAO = 'F') FROM DUAL"),
            params({{QStringLiteral("R"), romaneio}})));
    }

    // Bills a load as the server's package does; answers the refusal ("" when billed).
    QString fatura(int romaneio) {
        try {
            db.exec(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R); END;"),
                    params({{QStringLiteral("R"), romaneio}}));
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return QString();
    }

    QList<QVariantList> nfeDoRomaneio(int romaneio) {
        return db.rows(QStringLiteral("SELECT N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.SEQUENCIAL_PEDIDO "
                                      "  FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = :R "
                                      "   AND N.ID_NOTA_FISCAL IS NOT NULL ORDER BY N.SEQUENCIAL_PEDIDO"),
                       params({{QStringLiteral("R"), romaneio}}));
    }
};

// Every load of the two companies with orders to bill, billed one by one.
TEST_F(FaturamentoDemoCompleta, EveryLoadIsBilledIntoSchemaValidNotesOrRefusedInWordsLeavingNothing) {
    const QList<QVariantList> romaneios = db.rows(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA IN (10, 11) "
        "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
        "                  AND NVL(P.SITUACAO, 'A') NOT IN ('E', 'F', 'C')) "
        " ORDER BY R.SEQUENCIAL_ROMANEIO"));
    ASSERT_GT(romaneios.size(), 10);
    // The loads the demo keeps unbillable, and what the clerk is told of each.
    const QMap<int, QStringList> esperadas{
        {5001,
         {QStringLiteral("Pedido 9091 sem cliente cadastrado. Informe o cliente do pedido antes de faturar."),
          QStringLiteral("Pedido 9093 sem categoria de pedido.")}},
        {5101,
         {QStringLiteral("Pedido 8101, item 81011 (produto 20031 - PICANHA BOVINA RESFRIADA): item sem preço "
                         "unitário. Informe o preço do item no pedido antes de faturar.")}},
        {5102, {QStringLiteral("Pedido 8103, item 81031 (produto 10010 - TRASEIRO BOVINO COM OSSO): item sem preço")}},
        {7101, {QStringLiteral("Pedido 71041 sem cliente cadastrado.")}},
        {7105,
         {QStringLiteral("Pedido 971610, item 9716101 (produto 97151 - ALCATRA BOVINA RESFRIADA EMBALADA A "
                         "VACUO): item sem preço unitário.")}},
    };
    ConversorNFe conversor;
    int notas = 0;
    QList<int> recusados;
    QSet<int> empresas;
    for (const QVariantList& linha : romaneios) {
        const int romaneio = linha.value(0).toInt();
        SCOPED_TRACE(romaneio);
        const QString antes = rastro(romaneio);
        const QString recusa = fatura(romaneio);
        if (!recusa.isEmpty()) {
            recusados << romaneio;
            // In words, never a constraint of the database; and nothing of the load is left.
            EXPECT_TRUE(
                recusa.startsWith(QStringLiteral("ORA-20001: Romaneio %1 não pode ser faturado:\n").arg(romaneio)))
                << recusa.toStdString();
            for (const QString& trecho : esperadas.value(romaneio))
                EXPECT_TRUE(recusa.contains(trecho)) << recusa.toStdString() << "\nsem: " << trecho.toStdString();
            EXPECT_EQ(rastro(romaneio), antes);
            continue;
        }
        const QList<QVariantList> nfe = nfeDoRomaneio(romaneio);
        EXPECT_FALSE(nfe.isEmpty());
        for (const QVariantList& nota : nfe) {
            SCOPED_TRACE(nota.value(2).toInt());
            QString falha;
            const QString xml = conversor.nfe(nota.value(0).toInt(), nota.value(1).toInt(), &falha);
            ASSERT_FALSE(xml.isEmpty()) << falha.toStdString();
            const QString erros = validaNFe(xml.toUtf8());
            EXPECT_TRUE(erros.isEmpty()) << erros.toStdString() << "\n" << xml.toStdString();
            ++notas;
            empresas.insert(nota.value(1).toInt());
            // A sale of meat carries its ICMS: none leaves untaxed through a gap in the register
            // (the export lot's remittance, 8142, is not taxed by its rule).
            if (nota.value(2).toInt() != 8142) {
                EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NF "
                                                  "   AND NVL(VALOR_ICMS, 0) = 0"),
                                   params({{QStringLiteral("NF"), nota.value(0)}}))
                              .toInt(),
                          0);
            }
        }
    }
    EXPECT_EQ(recusados, esperadas.keys());
    EXPECT_EQ(notas, 15);
    // Both plants bill: the Umuarama one too, under the rules of a sale inside Paraná.
    EXPECT_EQ(empresas, (QSet<int>{10, 11}));
}

// The Umuarama plant's load 9203101 to Cianorte: a sale inside Paraná, the
// rump steak at 12 %, the ribs at 12 % on a base reduced by 41.67 %.
TEST_F(FaturamentoDemoCompleta, TheUmuaramaPlantBillsASaleInsideParanaWithItsIcms) {
    ASSERT_EQ(fatura(9203101), QString());
    // 38.715 kg x 43.87 = 1 698.43 at 12 % = 203.81; 57.394 kg x 23.19 = 1 330.97,
    // base 1 330.97 x 58.33 % = 776.35 at 12 % = 93.16.
    EXPECT_EQ(render(db.rows(QStringLiteral(
                         "SELECT I.CODIGO_PRODUTO, I.CFOP, I.CST_ICMS, I.VALOR_PRODUTO, I.BASE_ICMS, I.ALIQUOTA_ICMS, "
                         "       I.VALOR_ICMS "
                         "  FROM ZELTA_NFE.ITEM_NOTA I, ZELTA_MAT.NOTA_SAIDA N "
                         " WHERE N.SEQUENCIAL_ROMANEIO = 9203101 AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
                         " ORDER BY I.NUMERO_ITEM")))
                  .toStdString(),
              "97151|5101|000|1698.43|1698.43|12|203.81;97152|5101|020|1330.97|776.35|12|93.16");
    const QList<QVariantList> nfe = nfeDoRomaneio(9203101);
    ASSERT_EQ(nfe.size(), 1);
    EXPECT_EQ(nfe[0].value(1).toInt(), 11);
    ConversorNFe conversor;
    const QString xml = conversor.nfe(nfe[0].value(0).toInt(), 11);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains(QLatin1String("<cUF>41</cUF>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<vBC>2474.78</vBC><vICMS>296.97</vICMS>"))) << xml.toStdString();
    const QString erros = validaNFe(xml.toUtf8());
    EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
}

// The access key of every outgoing NF-e of the demo's plants, by the
// published layout: 44 digits, the issuer's state, CNPJ, model 55, the note's
// series and number, a numeric code other than the number, and the modulo-11
// check digit (weights 2 to 9 from the right; 0 for a rest of 0 or 1).
TEST_F(FaturamentoDemoCompleta, EveryOutgoingNfeKeyOfThePlantsMeetsTheLayout) {
    const auto digito = [](const QString& base) {
        int soma = 0, peso = 2;
        for (qsizetype i = base.size() - 1; i >= 0; --i) {
            soma += base.at(i).digitValue() * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    const QList<QVariantList> notas = db.rows(
        QStringLiteral("SELECT NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.CODIGO_EMPRESA "
                       "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS "
                       " WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND NF.CODIGO_EMPRESA IN (10, 11) AND "
                       "NF.CHAVE_ACESSO IS NOT NULL "
                       " ORDER BY NF.ID_NOTA_FISCAL"));
    QSet<int> vistas;
    for (const QVariantList& n : notas) {
        const QString chave = n.value(1).toString();
        SCOPED_TRACE(QStringLiteral("NF-e %1 %2").arg(n.value(0).toString(), chave).toStdString());
        vistas.insert(n.value(0).toInt());
        ASSERT_EQ(chave.size(), 44);
        const QString cnpj =
            n.value(4).toInt() == 10 ? QStringLiteral("27415863000186") : QStringLiteral("27415863000267");
        EXPECT_EQ(chave.mid(6, 14), cnpj);
        EXPECT_EQ(chave.mid(20, 2), QStringLiteral("55"));
        EXPECT_EQ(chave.mid(22, 3).toInt(), n.value(3).toInt());
        EXPECT_EQ(chave.mid(25, 9).toLongLong(), n.value(2).toLongLong());
        EXPECT_NE(chave.mid(35, 8).toLongLong(), n.value(2).toLongLong());
        EXPECT_EQ(chave.at(43).digitValue(), digito(chave.left(43)));
    }
    // The notes billed from loads and the return to the tannery among them.
    for (int nota : {91003, 91020, 91021, 91022, 91023, 90006}) EXPECT_TRUE(vistas.contains(nota)) << nota;
}

// A note the fields pass but whose XML the schema turns away (a customer's
// phone of two digits) is refused before the commit, naming the note and what
// the schema says; nothing of the load is written.
TEST_F(FaturamentoDemoCompleta, ANoteWhoseXmlTheSchemaRefusesIsNotHandedOver) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET FONE = '12' WHERE CODIGO_CLIENTE = 2001"));
    const QString antes = rastro(5150);
    const QString recusa = fatura(5150);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("ORA-20001: Nota fiscal ")) &&
                recusa.contains(QStringLiteral(" (pedido 8150) não pode ser enviada à SEFAZ: o XML que ela gera é "
                                               "recusado pelo leiaute da NF-e.\n")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("fone")) && recusa.contains(QStringLiteral("'12'")))
        << recusa.toStdString();
    EXPECT_EQ(rastro(5150), antes);
}

// Load 5150 as the clerk bills it on the host's demo: both notes, the second
// to the customer moved to Dourados (no postal-code row: the municipality
// comes from the customer's city), valid by the schema.
TEST_F(FaturamentoDemoCompleta, Load5150IsBilledByTheClerkIntoTwoValidNotes) {
    parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 0}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!"));
    ASSERT_TRUE(click(f, QStringLiteral("b_faturar")));
    dialogs.verify();
    EXPECT_EQ(
        render(db.rows(QStringLiteral(
                   "SELECT NF.SEQUENCIAL_PEDIDO, NF.DEST_CODIGO_MUNICIPIO, NF.DEST_MUNICIPIO, NF.DEST_UF, NF.SITUACAO "
                   "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS "
                   " WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND NS.SEQUENCIAL_ROMANEIO = 5150 "
                   " ORDER BY NF.SEQUENCIAL_PEDIDO")))
            .toStdString(),
        "8150|5002704|CAMPO GRANDE|MS|D;8151|5003702|DOURADOS|MS|D");
    ConversorNFe conversor;
    for (const QVariantList& nota : nfeDoRomaneio(5150)) {
        SCOPED_TRACE(nota.value(2).toInt());
        const QString xml = conversor.nfe(nota.value(0).toInt(), 10);
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_TRUE(xml.contains(QLatin1String("<cMun>5003702</cMun><xMun>DOURADOS</xMun>")) ==
                    (nota.value(2).toInt() == 8151));
        const QString erros = validaNFe(xml.toUtf8());
        EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
    }
}

// The clerk who bills a load the server refuses sees the refusal in words, and
// the load stays as it was.
TEST_F(FaturamentoDemoCompleta, TheClerkSeesARefusalInWordsAndTheLoadStaysUnbilled) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 81511"));
    parametros({{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 0}});
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5150);
    const QString antes = rastro(5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    QString mostrada;
    runner.expectForm<TF_Erro>([&mostrada](TF_Erro& e) {
        mostrada = e.Memo1->toPlainText();
        e.close();
    });
    click(f, QStringLiteral("b_faturar"));
    dialogs.verify();
    EXPECT_TRUE(mostrada.contains(QStringLiteral("Romaneio 5150 não pode ser faturado:"))) << mostrada.toStdString();
    EXPECT_TRUE(
        mostrada.contains(QStringLiteral("Pedido 8151, item 81511 (produto 10010 - TRASEIRO BOVINO COM OSSO): "
                                         "item sem preço unitário.")))
        << mostrada.toStdString();
    EXPECT_FALSE(mostrada.contains(QLatin1String("ORA-0"))) << mostrada.toStdString();
    EXPECT_EQ(rastro(5150), antes);
}

// What load 5150 must not lack, each refused in words before the notes reach the
// manager, the load left unbilled.
struct CasoRecusa {
    const char* nome;
    const char* alteracao;
    const char* mensagem;
};

class RecusaFaturamento : public FaturamentoDemoCompleta, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaFaturamento, TheLoadIsRefusedWithWhatToFixAndNothingIsWritten) {
    const CasoRecusa& c = GetParam();
    db.exec(QString::fromUtf8(c.alteracao));
    const QString antes = rastro(5150);
    const QString recusa = fatura(5150);
    EXPECT_TRUE(recusa.startsWith(QLatin1String("ORA-20001: "))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.mensagem))) << recusa.toStdString();
    EXPECT_EQ(rastro(5150), antes);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 5150 "
                                      "   AND SITUACAO = 'F'"))
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaFaturamento,
    ::testing::Values(
        CasoRecusa{"PedidoSemCliente",
                   "UPDATE ZELTA_VEN.PEDIDO SET CODIGO_CLIENTE = NULL WHERE SEQUENCIAL_PEDIDO = 8151",
                   "Pedido 8151 sem cliente cadastrado. Informe o cliente do pedido antes de faturar."},
        CasoRecusa{"ClienteInexistente",
                   "UPDATE ZELTA_VEN.PEDIDO SET CODIGO_CLIENTE = 99999 WHERE SEQUENCIAL_PEDIDO = 8151",
                   "Pedido 8151 sem cliente cadastrado (cliente 99999 não encontrado)."},
        CasoRecusa{
            "ItemSemProduto",
            "UPDATE ZELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 81502",
            "Pedido 8150, item 81502: item sem produto. Informe o produto do item ou cancele-o antes de faturar."},
        CasoRecusa{"ItemSemPreco",
                   "UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 81511",
                   "Pedido 8151, item 81511 (produto 10010 - TRASEIRO BOVINO COM OSSO): item sem preço unitário. "
                   "Informe o preço do item no pedido antes de faturar."},
        CasoRecusa{"ProdutoSemNcm",
                   "UPDATE ZELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = NULL WHERE SEQUENCIAL_PRODUTO = 7003",
                   "Pedido 8150: Classificação Fiscal (NCM) não informada para o produto 20045 - COSTELA BOVINA EM "
                   "TIRAS, deve ser informada no Cadastro do produto!"},
        CasoRecusa{"SemRegraDeIcms",
                   "DELETE FROM ZELTA_VEN.ITEM_GRUPO_ICMS WHERE SEQUENCIAL_GRUPO_ICMS = 5202 "
                   "   AND SEQUENCIAL_CATEGORIA_PEDIDO = 5201",
                   "Pedido 8151, produto 10010 - TRASEIRO BOVINO COM OSSO: Verifique o Grupo de ICMS: QUARTOS. Não "
                   "localizado Item para o Destino: 5 e Categoria: 5201"},
        CasoRecusa{"ProdutoSemGrupoDeIcms",
                   "UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = NULL WHERE SEQUENCIAL_PRODUTO = 7001",
                   "Verifique o Grupo de ICMS: (não informado no cadastro do produto)."},
        CasoRecusa{"PedidoSemCategoria",
                   "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = NULL WHERE SEQUENCIAL_PEDIDO = 8150",
                   "Pedido 8150 sem categoria de pedido. Informe a categoria do pedido antes de faturar."},
        CasoRecusa{"CidadeSemCodigoIbge",
                   "UPDATE ZELTA_FIN.CLIENTE SET CIDADE = 'Sidrolândia' WHERE CODIGO_CLIENTE = 2003",
                   "Pedido 8151: o município do cliente 2003 - Rede Carnes Nobres S.A. (Sidrolândia/MS) não tem "
                   "código do IBGE."},
        CasoRecusa{"DestinatarioSemBairro", "UPDATE ZELTA_FIN.CLIENTE SET BAIRRO = NULL WHERE CODIGO_CLIENTE = 2003",
                   "(pedido 8151) não pode ser enviada à SEFAZ. Não informado ou inválido: o bairro do "
                   "destinatário. Para corrigir: informe o bairro no cadastro do cliente."},
        CasoRecusa{"EmitenteSemInscricaoEstadual",
                   "UPDATE ZELTA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = NULL WHERE CODIGO_EMPRESA = 10",
                   "(pedido 8150) não pode ser enviada à SEFAZ. Não informado ou inválido: a inscrição estadual "
                   "do emitente. Para corrigir: corrija a inscrição estadual no cadastro da empresa."},
        CasoRecusa{"ItemSemQuantidade",
                   "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 0, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0 "
                   " WHERE SEQUENCIAL_ITEM_PEDIDO = 81511",
                   "(pedido 8151) não pode ser enviada à SEFAZ. Não informado ou inválido: a quantidade (item 1). "
                   "Para corrigir: verifique a quantidade expedida do pedido."}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace zelta::test
