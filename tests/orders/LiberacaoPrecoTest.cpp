// Price releases: the authority of the user's discount bands, the list of a
// company's releases, the defaults of a new release and the checks every
// save goes through, and the previous price read from a table priced by
// quantity.
#include "tests/orders/LiberacaoPrecoFixture.h"

#include "orders/RegrasLiberacaoPreco.h"
#include "orders/U_LiberacaoPreco.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {

namespace {

core::Decimal d(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)); }

FaixaLiberacaoPreco faixa(const char* minimo, const char* maximo, const char* tipo) {
    return {d(minimo), d(maximo), QString::fromLatin1(tipo)};
}

const char* const kSemPermissao = "Usuário não tem permissão para liberação de preço.";

} // namespace

// The walk over the bands: the first band covering the discount (limits
// included) authorises it; else the permission, else the refusal worded by
// the last band's type.
TEST(AutorizacaoLiberacaoPreco, FaixasDoUsuario) {
    using R = AutorizacaoLiberacaoPreco;
    const QList<FaixaLiberacaoPreco> cinco_dez{faixa("5", "10", "P")};
    const QList<FaixaLiberacaoPreco> percentual_valor{faixa("0", "5", "P"), faixa("2", "50", "V")};
    const QList<FaixaLiberacaoPreco> valor_percentual{faixa("0", "1", "V"), faixa("2", "5", "P")};
    struct Caso {
        const char* nome;
        const char* anterior;
        const char* liberado;
        QList<FaixaLiberacaoPreco> faixas;
        bool permissao;
        R::Resultado resultado;
        const char* mensagem;
    } casos[] = {
        {"5 % no limite de baixo da faixa 5–10", "10.00", "9.50", cinco_dez, false, R::Coberta, ""},
        {"10 % no limite de cima", "10.00", "9.00", cinco_dez, false, R::Coberta, ""},
        {"preço igual ao anterior", "10.00", "10.00", {}, false, R::SemDesconto, ""},
        {"acima do anterior", "10.00", "10.4375", {}, false, R::SemDesconto, ""},
        {"produto sem preço de tabela", "0", "12.3456", {}, false, R::SemDesconto, ""},
        {"sem faixa e sem permissão", "56.37", "54.6125", {}, false, R::Recusada, kSemPermissao},
        {"sem faixa com permissão", "56.37", "54.6125", {}, true, R::ForaAlcada, ""},
        {"10 % de R$ 3,00: a faixa de valor cobre", "30.00", "27.00", percentual_valor, false, R::Coberta, ""},
        {"10 % de R$ 60,00: nenhuma cobre, texto do preço liberado", "600.00", "540.00", percentual_valor, false,
         R::Recusada, "Usuário não tem permissão de liberação de preço de R$ 540,0000"},
        {"nenhuma cobre, com permissão", "600.00", "540.00", percentual_valor, true, R::ForaAlcada, ""},
        {"última faixa percentual: texto do percentual", "10.00", "8.75", valor_percentual, false, R::Recusada,
         "Usuário não tem permissão de liberação de preço de 12,5%"},
        {"3,12 % de 56,37 coberto pela faixa 0–5", "56.37", "54.6125", percentual_valor, false, R::Coberta, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const R r = AutorizaLiberacaoPreco(d(c.anterior), d(c.liberado), c.faixas, c.permissao);
        EXPECT_EQ(r.resultado, c.resultado);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(DescontoPercentual(d("56.37"), d("54.6125")), d("3.12"));
    EXPECT_EQ(DescontoValor(d("56.37"), d("54.6125")), d("1.76"));
}

class LiberacaoPrecoTest : public LiberacaoPrecoFixture {
protected:
    QStringList listadas() {
        QStringList ids;
        db::Query& q = lista->MainTable;
        for (int i = 0; i < q.rowCount(); ++i)
            ids << q.atRow(i, [&q] { return q.fieldByName("ID_LIBERACAO_PRECO").asString(); });
        return ids;
    }
    // A new release of customer 2001 by agent 3101 on a table, product and
    // condition, priced at `liberado`.
    db::Query& nova(int numeroTabela, int tabela, const QVariant& condicao, const char* liberado,
                    int produto = 7002) {
        db::Query& m = lista->MainTable;
        m.append();
        m.fieldByName("CODIGO_CLIENTE").setAsInteger(2001);
        m.fieldByName("CODIGO_ENTIDADE_CLIENTE").setAsInteger(2001);
        m.fieldByName("CODIGO_REPRESENTANTE").setAsInteger(3101);
        m.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").setAsInteger(3101);
        m.fieldByName("NUMERO_TABELA").setAsInteger(numeroTabela);
        m.fieldByName("SEQUENCIAL_TABELA_PRECO").setAsInteger(tabela);
        m.fieldByName("VARIACAO_UNIDADE_VENDIDA")
            .setAsInteger(db.value(QStringLiteral("SELECT NVL(VARIACAO_UNIDADE_VENDIDA, 0) FROM ZELTA_VEN.TABELA_PRECO "
                                                  "WHERE SEQUENCIAL_TABELA_PRECO = %1")
                                       .arg(tabela))
                              .toInt());
        m.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(condicao);
        m.fieldByName("SEQUENCIAL_PRODUTO").setAsInteger(produto);
        m.fieldByName("PRECO_LIBERADO").setValue(d(liberado).toVariant());
        return m;
    }
    // Posts the row; false when a check aborted it (the row stays in edit).
    bool grava() {
        try {
            lista->MainTable.post();
            return true;
        } catch (const Abort&) {
            return false;
        }
    }
    void bandas(const QString& sql) { db.exec(sql); }
};

// The company's releases, newest first; the prices with four places.
TEST_F(LiberacaoPrecoTest, ListaDaEmpresa) {
    TF_LiberacaoPreco& l = abreLista();
    EXPECT_EQ(l.DBLookupComboBox1->keyValue().toInt(), 10);
    EXPECT_EQ(listadas(), (QStringList{"7301", "7302", "7303"}));
    EXPECT_EQ(l.MainTable.fieldByName("PRECO_LIBERADO").displayText(), QStringLiteral("54,6125"));
    EXPECT_EQ(l.MainTable.fieldByName("CLIENTE").asString(), QStringLiteral("Bom Preço"));
    l.MainTable.next();
    EXPECT_EQ(l.MainTable.fieldByName("VENDA_LIBERADA").asInteger(), 1); // a null reads as 1
    EXPECT_TRUE(salvaArtefato(l, QStringLiteral("liberacao_preco_lista.png")));
}

// With "METODO_C" a new release starts from the company's newest one whose
// table is not cancelled; product, prices and flags are not copied.
TEST_F(LiberacaoPrecoTest, NovaLiberacaoCopiaAUltimaNoMetodoC) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_C'"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TABELA_PRECO SET CANCELADO = 0 WHERE CANCELADO IS NULL"));
    TF_LiberacaoPreco& l = abreLista();
    l.MainTable.append();
    db::Query& m = l.MainTable;
    EXPECT_EQ(m.fieldByName("CODIGO_CLIENTE").asInteger(), 2001);
    EXPECT_EQ(m.fieldByName("NUMERO_TABELA").asInteger(), 101);
    EXPECT_EQ(m.fieldByName("CODIGO_CONDICAO_PAGAMENTO").asString(), QStringLiteral("30DD"));
    EXPECT_EQ(m.fieldByName("CLIENTE").asString(), QStringLiteral("Bom Preço"));
    EXPECT_TRUE(m.fieldByName("SEQUENCIAL_PRODUTO").isNull());
    EXPECT_TRUE(m.fieldByName("PRECO_LIBERADO").isNull());
    EXPECT_EQ(m.fieldByName("REDE").asInteger(), 0);
    EXPECT_EQ(m.fieldByName("CODIGO_EMPRESA").asInteger(), 10);
    EXPECT_EQ(m.fieldByName("USUARIO").asString(), QStringLiteral("OPERADOR"));
    EXPECT_GE(m.fieldByName("ID_LIBERACAO_PRECO").asInteger(), 1000);
    m.cancel();

    // The newest release's table cancelled: the next newest gives the start.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 3101"));
    m.append();
    EXPECT_EQ(m.fieldByName("NUMERO_TABELA").asInteger(), 103);
    m.cancel();

    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_O'"));
    m.append();
    EXPECT_TRUE(m.fieldByName("CODIGO_CLIENTE").isNull());
    m.cancel();
}

// The checks of a save. The table, condition and quantity checks hold also
// for a discount one of the user's bands covers.
TEST_F(LiberacaoPrecoTest, ChecagensDaGravacao) {
    abreLista();
    struct Caso {
        const char* nome;
        int numero, tabela;
        QVariant condicao;
        const char* liberado;
        const char* quantidade;
        const char* mensagem; // empty: saved
        ui::MsgDlgType tipo;
    } casos[] = {
        {"3 % coberto, tabela e condição válidas", 101, 3101, 3101, "54.6125", "0", "", ui::mtWarning},
        {"coberto, tabela de outro número", 999, 3101, 3101, "54.6125", "0",
         "Tabela de Preço não existente ou não permitida para a empresa selecionada! ", ui::mtError},
        {"coberto, condição fora da tabela", 101, 3101, 9999, "54.6125", "0",
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning},
        {"coberto, tabela por quantidade sem a quantidade prevista", 103, 3103, 3101, "54.6125", "0",
         "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.",
         ui::mtError},
        {"tabela por quantidade com a quantidade", 103, 3103, 3101, "54.6125", "80", "", ui::mtWarning},
        {"R$ 51,05 (90 %) fora das faixas, sem permissão", 101, 3101, 3101, "5.3187", "0",
         "Usuário não tem permissão de liberação de preço de R$ 5,3187", ui::mtWarning},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Query& m = nova(c.numero, c.tabela, c.condicao, c.liberado);
        m.fieldByName("PESO_MINIMO_LIBERACAO").setValue(d(c.quantidade).toVariant());
        m.fieldByName("PRECO_ANTERIOR").setValue(d("56.37").toVariant());
        const bool erro = *c.mensagem != '\0';
        if (erro) dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
        EXPECT_EQ(grava(), !erro);
        dialogs.verify();
        if (erro) m.cancel();
    }
}

// A table of price type 'UN' takes any condition, and the release is saved without one.
TEST_F(LiberacaoPrecoTest, TabelaUnitariaGravaSemCondicao) {
    abreLista();
    db::Query& m = nova(102, 3102, 9999, "30.00", 7003);
    ASSERT_TRUE(grava());
    EXPECT_TRUE(m.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
}

// Missing product or price, inactive customer or agent.
TEST_F(LiberacaoPrecoTest, ProdutoPrecoEEntidades) {
    abreLista();
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* campoVazio;
        const char* mensagem;
    } casos[] = {
        {"cliente inativo", "UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2001", nullptr,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"agente inativo", "UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 3101", nullptr,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"sem produto", nullptr, "SEQUENCIAL_PRODUTO", "Não foi informado o produto. Por favor, verifique!"},
        {"sem preço liberado", nullptr, "PRECO_LIBERADO", "Não foi informado o Preço Liberado. Por favor, verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 1"));
        if (c.preparo) db.exec(QString::fromUtf8(c.preparo));
        db::Query& m = nova(101, 3101, 3101, "56.37");
        if (c.campoVazio) m.fieldByName(c.campoVazio).setValue(QVariant());
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
        EXPECT_FALSE(grava());
        dialogs.verify();
        m.cancel();
    }
}

// Past the bands with the general permission: saved with the flag, by the
// user; the previous price is the table's for the planned quantity's band.
TEST_F(LiberacaoPrecoTest, ForaDaAlcadaComPermissaoEPrecoPorQuantidade) {
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1 "
                           "WHERE USERNAME = 'OPERADOR'"));
    abreLista();
    struct Caso {
        const char* quantidade;
        const char* anterior;
    } casos[] = {{"80", "55.5375"}, {"100", "55.5375"}, {"300.5", "55.1875"}, {"800", "54.7875"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        db::Query& m = nova(103, 3103, 3101, "5.1234");
        m.fieldByName("PESO_MINIMO_LIBERACAO").setValue(d(c.quantidade).toVariant());
        // The table's price is read before the walk only on the next save;
        // the walk uses the previous price the row holds.
        m.fieldByName("PRECO_ANTERIOR").setValue(d("55.5375").toVariant());
        ASSERT_TRUE(grava());
        EXPECT_EQ(core::Decimal::fromVariant(m.fieldByName("PRECO_ANTERIOR").value()), d(c.anterior));
        EXPECT_EQ(core::Decimal::fromVariant(m.fieldByName("PRECO_CUSTO_ANTERIOR").value()), d("41.3317"));
        EXPECT_EQ(m.fieldByName("LIBERADO_PRECO_FORA_ALCADA").asInteger(), 1);
    }
    lista->MainTable.applyUpdates();
    lista->MainTable.commitUpdates();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.LIBERACAO_PRECO WHERE PRECO_LIBERADO = 5.1234 "
                                      "AND LIBERADO_PRECO_FORA_ALCADA = 1 AND CODIGO_EMPRESA = 10"))
                  .toInt(),
              4);
}

// No band and no permission: any discount is refused, a price at or above the previous one is saved.
TEST_F(LiberacaoPrecoTest, SemFaixasNemPermissao) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.FAIXA_LIBERACAO_PRECO_USER"));
    abreLista();
    db::Query& m = nova(101, 3101, 3101, "56.36");
    m.fieldByName("PRECO_ANTERIOR").setValue(d("56.37").toVariant());
    dialogs.expect(QString::fromUtf8(kSemPermissao)).type(ui::mtWarning);
    EXPECT_FALSE(grava());
    dialogs.verify();
    m.fieldByName("PRECO_LIBERADO").setValue(d("56.37").toVariant());
    EXPECT_TRUE(grava());
    EXPECT_EQ(m.fieldByName("LIBERADO_PRECO_FORA_ALCADA").asInteger(), 0);
}

// Created by the order window and never shown, the list searches the
// order's company: its parameters, not the first company's, decide whether
// table numbers are per company.
TEST_F(LiberacaoPrecoTest, EmpresaDoPedidoDecideATabelaPorEmpresa) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 0"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, TABELA_PRECO_DESCENTRALIZADA) "
                           "SELECT 11, 1 FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 11)"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1 WHERE CODIGO_EMPRESA = 11"));
    lista = new TF_LiberacaoPreco(nullptr);
    ASSERT_NE(lista->EmpresaEscolhida().toInt(), 11); // the first of the list
    lista->DBLookupComboBox1->setKeyValue(11);
    lista->B_LocalizaClick(lista->B_Localiza);
    EXPECT_EQ(lista->Q_Parametros.fieldByName("tabela_preco_descentralizada").asInteger(), 1);
    // Table 101 is company 10's.
    db::Query& m = nova(101, 3101, 3101, "56.37");
    EXPECT_EQ(m.fieldByName("CODIGO_EMPRESA").asInteger(), 11);
    dialogs.expect(QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "))
        .type(ui::mtError);
    EXPECT_FALSE(grava());
    dialogs.verify();
    m.cancel();
}

// A change keeps the stored previous price and table: only the released
// price and the flags are written, and never over a release another clerk
// changed since the list read it.
TEST_F(LiberacaoPrecoTest, AlteracaoGravaSoOLiberadoENaoSobrepoeOutroUsuario) {
    abreLista();
    db::Query& m = lista->MainTable;
    ASSERT_TRUE(m.locate(QStringLiteral("ID_LIBERACAO_PRECO"), 7301));
    m.edit();
    m.fieldByName("PRECO_LIBERADO").setValue(d("55.0087").toVariant());
    m.fieldByName("REDE").setAsInteger(1);
    ASSERT_TRUE(grava());
    m.applyUpdates();
    m.commitUpdates();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT PRECO_ANTERIOR, PRECO_LIBERADO, REDE, LIBERADO_PRECO_FORA_ALCADA "
                                            "FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7301"))),
              QStringLiteral("56.37|55.0087|1|0"));

    db.exec(QStringLiteral("UPDATE ZELTA_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = 54.9 WHERE ID_LIBERACAO_PRECO = 7301"));
    m.edit();
    m.fieldByName("PRECO_LIBERADO").setValue(d("55.1234").toVariant());
    ASSERT_TRUE(grava());
    try {
        m.applyUpdates();
        ADD_FAILURE() << "the other clerk's price was overwritten";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), db::UpdateSQL::kRegistroAlterado);
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT PRECO_LIBERADO FROM ZELTA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 7301"))
                  .toString(),
              QStringLiteral("54.9"));
    m.cancelUpdates();
}

} // namespace zelta::test
