// The payable-title record: defaults of a new title, checks before a store,
// the emission window, the favoured party of an approved title, the rebate
// from occurrences, delete refusals and the audit switch.
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QComboBox>

namespace zelta::test {

namespace {

QString HojeMais(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

class RegistroTituloTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        // The current company collects at the cold store, so the collection place is told apart from the company.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 12 WHERE CODIGO_EMPRESA = 10"));
    }

    // A new manual title ready to store: supplier 13103, due in 20 days, R$ 900.
    void novoTituloCompleto() {
        db::Query& q = lista->Q_TituloPagar;
        q.insert();
        campo("NUMERO_TITULO").setAsString(QStringLiteral("CX-77"));
        campo("CODIGO_FORNECEDOR").setAsInteger(13103);
        campo("RAZAO_SOCIAL_FORNECEDOR").setAsString(QStringLiteral("Embalagens Pantaneiras Ltda"));
        campo("DATA_VENCIMENTO_ORIGINAL").setAsDateTime(QDateTime(QDate::currentDate().addDays(20), QTime(0, 0)));
        campo("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate::currentDate().addDays(20), QTime(0, 0)));
        campo("VALOR").setAsFloat(900);
    }

    // Posts, expecting the refusal `mensagem`; the row must stay in its edit state.
    void recusa(const QString& mensagem) {
        const db::State antes = lista->Q_TituloPagar.state();
        dialogs.expect(mensagem);
        EXPECT_ANY_THROW(lista->Q_TituloPagar.post());
        EXPECT_EQ(lista->Q_TituloPagar.state(), antes) << mensagem.toStdString();
        dialogs.verify();
    }

    void grava() {
        lista->Q_TituloPagar.post();
        lista->Q_TituloPagar.applyUpdates();
        lista->Q_TituloPagar.commitUpdates();
    }
};

TEST_F(RegistroTituloTest, NewTitleTakesTheCompanyOfTheBoxOrTheCurrentOne) {
    abre();
    struct Caso {
        int caixa;
        int empresa;
    } casos[] = {{0, 10}, {11, 11}};
    for (const Caso& c : casos) {
        lista->Combo_Empresa->setCurrentIndex(lista->Combo_Empresa->findData(c.caixa));
        lista->Q_TituloPagar.insert();
        EXPECT_EQ(campo("CODIGO_EMPRESA").asInteger(), c.empresa) << "box " << c.caixa;
        // The collection place follows the current company's parameter whatever the box says.
        EXPECT_EQ(campo("CODIGO_EMPRESA_LOCAL").asInteger(), 12);
        EXPECT_EQ(campo("RAZAO_SOCIAL_LOCAL").asString(), QStringLiteral("Entreposto Frio Campo Grande Ltda"));
        EXPECT_EQ(campo("ORIGEM").asString(), QStringLiteral("D"));
        EXPECT_EQ(campo("MODALIDADE_PAGAMENTO").asString(), QStringLiteral("00"));
        EXPECT_EQ(campo("USUARIO_CRIACAO").asString(), QStringLiteral("OPERADOR"));
        EXPECT_EQ(campo("TIPO_DESCONTO").asString(), QStringLiteral("P"));
        EXPECT_EQ(campo("DESC_TIPO_DESCONTO").asString(), QStringLiteral("%"));
        EXPECT_EQ(campo("CODIGO_INDICE").asInteger(), 1);
        EXPECT_EQ(campo("DATA_EMISSAO").asDateTime().date(), QDate::currentDate());
        EXPECT_GE(campo("SEQUENCIAL_TITULO_PAGAR").asInteger(), 1000);
        lista->Q_TituloPagar.cancel();
    }
}

TEST_F(RegistroTituloTest, NewTitlePrefersDupThenTitAmongTheUsersSpecies) {
    cria();
    abreComoChamador();
    struct Caso {
        const char* retira;   // grant removed before the insert
        int chave;
        const char* codigo;
    } casos[] = {{nullptr, 1301, "DUP"}, {"1301", 1302, "TIT"}, {"1302", 1303, "NP"}, {"1303", 0, ""}};
    for (const Caso& c : casos) {
        if (c.retira)
            db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = %1").arg(QString::fromLatin1(c.retira)));
        lista->Q_TituloPagar.insert();
        EXPECT_EQ(campo("SEQUENCIAL_ESPECIE_TITULO").asInteger(), c.chave);
        EXPECT_EQ(campo("CODIGO_ESPECIE").asString(), QString::fromLatin1(c.codigo));
        lista->Q_TituloPagar.cancel();
    }
}

TEST_F(RegistroTituloTest, NewTitleOfAnIncomingInvoiceCopiesTheInvoice) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, SEQUENCIAL_ESPECIE_TITULO) "
                           "VALUES (1301, 'Compra de gado', 1302)"));
    cria();
    abreComoChamador();
    {
        NotaEntradaFalsa nota;
        lista->Q_TituloPagar.insert();
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 5001);
        EXPECT_EQ(campo("CODIGO_EMPRESA").asInteger(), 10);
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").asInteger(), 13101);
        EXPECT_EQ(campo("ORIGEM").asString(), QStringLiteral("M"));
        EXPECT_DOUBLE_EQ(campo("VALOR").asFloat(), 1500.50);
        EXPECT_EQ(campo("NUMERO_TITULO").asString(), QStringLiteral("88123"));
        EXPECT_EQ(campo("NUMERO_TITULO_BANCO").asString(), QStringLiteral("88123"));
        EXPECT_EQ(campo("CODIGO_ESPECIE").asString(), QStringLiteral("TIT"));
        EXPECT_EQ(campo("RAZAO_SOCIAL_FORNECEDOR").asString(), QStringLiteral("Agropecuária Boa Vista Ltda"));
        // Today, not the invoice's date.
        EXPECT_EQ(campo("DATA_EMISSAO").asDateTime().date(), QDate::currentDate());
        lista->Q_TituloPagar.cancel();
    }
    // A destroyed invoice window no longer counts.
    lista->Q_TituloPagar.insert();
    EXPECT_TRUE(campo("SEQUENCIAL_NOTA_ENTRADA").isNull());
    EXPECT_EQ(campo("ORIGEM").asString(), QStringLiteral("D"));
    lista->Q_TituloPagar.cancel();
}

TEST_F(RegistroTituloTest, ChecksBeforeStoreRefuseAndKeepTheRowInInsert) {
    cria();
    abreComoChamador();
    novoTituloCompleto();
    campo("RAZAO_SOCIAL_FORNECEDOR").clear();
    recusa(QStringLiteral("Fornecedor inexistente ou inativo!"));
    campo("RAZAO_SOCIAL_FORNECEDOR").setAsString(QStringLiteral("Embalagens Pantaneiras Ltda"));

    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 13103"));
    recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET SITUACAO = 'A' WHERE CODIGO_FORNECEDOR = 13103"));

    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 12)"));
    recusa(QStringLiteral("Empresa não permitida para este usuário! "));
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)"));
    campo("CODIGO_EMPRESA_LOCAL").setAsInteger(11);
    recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "));
    campo("CODIGO_EMPRESA_LOCAL").setAsInteger(12);

    campo("DESCONTO").setAsFloat(2);
    recusa(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"));
    campo("DESCONTO").setAsFloat(0);

    campo("CODIGO_ESPECIE").setAsString(QStringLiteral("BOL"));
    recusa(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"));
    campo("CODIGO_ESPECIE").setAsString(QStringLiteral("NP"));

    // A discount of 0 without a date, a typed rebate and no bank number: stored, the rebate from occurrences (none).
    campo("ABATIMENTO").setAsFloat(50);
    grava();
    const QList<QVariantList> linha = db.rows(QStringLiteral(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, NUMERO_TITULO_BANCO, MULTA, TIPO_DESCONTO FROM ZELTA_FIN.TITULO_PAGAR "
        " WHERE NUMERO_TITULO = 'CX-77'"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(render(linha), QStringLiteral("1303|0|.|0|P"));
}

TEST_F(RegistroTituloTest, SchoolAndContractTitlesNeedTheirEnrolmentAndContract) {
    for (const char* sql : {
             "INSERT INTO ZELTA_ACAD.CURSO (ID_CURSO, DESCRICAO, CODIGO_EMPRESA) VALUES (1, 'Técnico em Zootecnia', 10)",
             "INSERT INTO ZELTA_ACAD.CURSO (ID_CURSO, DESCRICAO, CODIGO_EMPRESA) VALUES (2, 'Técnico em Alimentos', 11)",
             "INSERT INTO ZELTA_ACAD.SERIE (ID_SERIE, ID_CURSO, DESCRICAO) VALUES (1, 1, '1º ano')",
             "INSERT INTO ZELTA_ACAD.SERIE (ID_SERIE, ID_CURSO, DESCRICAO) VALUES (2, 2, '1º ano')",
             "INSERT INTO ZELTA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ANO) VALUES (501, 1, 2026)",
             "INSERT INTO ZELTA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ANO) VALUES (502, 2, 2026)",
             "INSERT INTO ZELTA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (1, 'Fornecimento', 'FO')",
             "INSERT INTO ZELTA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (2, 'Locação', 'LO')",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (71, 'Caixas', 1, 13103)",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (72, 'Fretes', 1, 13102)",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, ID_TIPO_CONTRATO) VALUES (73, 'Geral', 1)",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, ID_TIPO_CONTRATO) VALUES (74, 'Galpão', 2)"})
        db.exec(QString::fromUtf8(sql));
    cria();
    abreComoChamador();
    struct Caso {
        const char* origem;
        const char* campo;
        int valor;
        const char* recusa;   // nullptr: stored
    } casos[] = {
        {"C", "DOCUMENTO", 502, "A matrícula informada não pertence a mesma empresa do título!"},
        {"C", "DOCUMENTO", 999, "A matrícula informada não pertence a mesma empresa do título!"},
        {"C", "DOCUMENTO", 501, nullptr},
        {"T", "ID_CONTRATO", 0, "É necessário informar o contrato !"},
        {"T", "ID_CONTRATO", 72, "Este contrato não pertence a este fornecedor !"},
        {"T", "ID_CONTRATO", 74, "Este contrato não pertence a este fornecedor !"},
        {"T", "ID_CONTRATO", 71, nullptr},
        {"T", "ID_CONTRATO", 73, nullptr},
    };
    for (const Caso& c : casos) {
        novoTituloCompleto();
        campo("ORIGEM").setAsString(QString::fromLatin1(c.origem));
        campo(c.campo).setAsInteger(c.valor);
        if (c.recusa) {
            recusa(QString::fromUtf8(c.recusa));
        } else {
            lista->Q_TituloPagar.post();
            EXPECT_EQ(lista->Q_TituloPagar.state(), db::State::Browse) << c.origem << c.valor;
        }
        lista->Q_TituloPagar.cancelUpdates();
    }
}

TEST_F(RegistroTituloTest, EmissionWindowOfFiveDaysAcceptsTodayAndFiveDaysAgoOnly) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)"));
    cria();
    abreComoChamador();
    const QString aviso = QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre %1 e %2").arg(HojeMais(-5), HojeMais(0));
    struct Caso {
        int dias;
        bool aceita;
    } casos[] = {{-6, false}, {1, false}, {-5, true}, {0, true}};
    for (const Caso& c : casos) {
        novoTituloCompleto();
        EXPECT_TRUE(lista->habilitarDataEmissao(lista->Q_TituloPagar));
        campo("DATA_EMISSAO").setAsDateTime(QDateTime(QDate::currentDate().addDays(c.dias), QTime(0, 0)));
        if (c.aceita) {
            lista->Q_TituloPagar.post();
            EXPECT_EQ(lista->Q_TituloPagar.state(), db::State::Browse) << c.dias;
            lista->Q_TituloPagar.cancelUpdates();
        } else {
            recusa(aviso);
            lista->Q_TituloPagar.cancel();
        }
    }
}

TEST_F(RegistroTituloTest, FavouredPartyOfAnApprovedTitleCannotChangeButMayBeCleared) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 13101, ID_CONTA_CORRENTE_ENTIDADE = 7 "
                           " WHERE SEQUENCIAL_TITULO_PAGAR = 13005"));
    cria();
    abreComoChamador();
    posiciona(13005);
    lista->Q_TituloPagar.edit();
    campo("CODIGO_FAVORECIDO").setAsInteger(13103);
    recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!"));
    campo("CODIGO_FAVORECIDO").clear();
    grava();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NVL(CODIGO_FAVORECIDO, 0), NVL(ID_CONTA_CORRENTE_ENTIDADE, 0) "
                                            "  FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13005"))),
              QStringLiteral("0|0"));
}

TEST_F(RegistroTituloTest, RebateIsTheSumOfTheTitlesRebateOccurrences) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, "
        "TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (1, 'Abatimento', 'N', 'A', 'A', 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, "
        "TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (2, 'Aviso', 'N', 'A', 'A', 0)"));
    for (const char* linha : {"1, 13001, 1, '120,5'", "2, 13001, 1, '30'", "3, 13001, 2, '999'"})
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
                    "ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (%1)")
                    .arg(QString::fromLatin1(linha)));
    cria();
    abreComoChamador();
    posiciona(13001);
    lista->Q_TituloPagar.edit();
    campo("ABATIMENTO").setAsFloat(5);
    grava();
    EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT ABATIMENTO FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13001")).toDouble(),
                     150.5);
}

TEST_F(RegistroTituloTest, DeleteRefusesOtherWindowsOriginsUnlessTheyAskAndApprovedTitles) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET ORIGEM = 'M' WHERE SEQUENCIAL_TITULO_PAGAR = 13003"));
    abre();
    auto existe = [this](int chave) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)).toInt() == 1;
    };
    lista->CheckBox3->setChecked(true);
    lista->B_PesquisaClick();
    struct Caso {
        int chave;
        const char* v_origem;
        const char* recusa;   // nullptr: deleted
    } casos[] = {
        {13003, "T", "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas respectivas Telas!"},
        {13005, "T", "Atenção! Não é permitido excluir um título já aprovado!"},
        {13003, "O", nullptr},
        {13001, "T", nullptr},
    };
    for (const Caso& c : casos) {
        posiciona(c.chave);
        lista->v_origem = QString::fromLatin1(c.v_origem);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        if (c.recusa) dialogs.expect(QString::fromUtf8(c.recusa));
        click(*lista, QStringLiteral("B_Exclui"));
        dialogs.verify();
        EXPECT_EQ(existe(c.chave), c.recusa != nullptr) << c.chave << " " << c.v_origem;
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")).toInt(), 0) << "the list never writes the log itself";
}

TEST_F(RegistroTituloTest, AuditWritesOnlyWhenTheSwitchReadsZeroWithTheTextBound) {
    cria();
    abreComoChamador();
    posiciona(13001);
    const QString texto = lista->TextoLogAlteracao();
    EXPECT_EQ(texto, QStringLiteral("Chave: 13001; Emissao: %1; Vencimento: %2; Valor: 48.750,00; Baixa: ; Valor Pago: 0,00; "
                                    "Local de cobrança: 10")
                         .arg(HojeMais(-2), HojeMais(12)));
    struct Caso {
        int ativa;
        int linhas;
    } casos[] = {{1, 0}, {0, 1}};
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_LOG_AUDITORIA = %1").arg(c.ativa));
        QString log = QStringLiteral("Chave: 13001'); DELETE FROM ZELTA.LOG_ZELTA; --");
        const QString antes = log;
        lista->Registra_Log_Zelta(log, QStringLiteral("Alteração"), QStringLiteral("F_Titulo_Pagar"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")).toInt(), c.linhas);
        EXPECT_EQ(log, c.linhas ? QString() : antes);
        if (c.linhas) {
            EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACAO FROM ZELTA.LOG_ZELTA")).toString(), antes);
        }
    }
}

} // namespace zelta::test
