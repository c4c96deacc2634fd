// "&Grava" on an unclosed incoming note is its closing: the server validates
// what the clerk typed, inside the closing's transaction, and only a note
// without divergences is stored closed; a refusal of the closing stores
// nothing. "Fechar Nota" refuses what the note alone forbids before the tax
// authority hears of it. The note's titles are measured against its value by
// the closing as by the payables window's save.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/U_Consulta_Divergencia.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"

namespace zelta::test {
namespace {

using netdoubles::ComponentesEntradaDouble;

constexpr int kNota = 110001; // open, 4.375,00 of items and products, NF-e 48215

class GravacaoFechamentoNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        chave = texto(
            QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                .arg(kNota));
        ASSERT_EQ(chave.size(), 44);
    }
    QString texto(const QString& sql) { return db.value(sql).toString(); }
    // SITUACAO|TOTAL_PRODUTOS as stored.
    QString nota() {
        return texto(QStringLiteral("SELECT SITUACAO || '|' || TO_CHAR(TOTAL_PRODUTOS) FROM ZELTA_MAT.NOTA_ENTRADA "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                         .arg(kNota));
    }
    QStringList divergencias() {
        QStringList l;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT TIPO || ' ' || DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY ID_NOTA_ENTRADA_DIVERGENCIA")
                         .arg(kNota)))
            l << r.value(0).toString();
        return l;
    }
    void distribuida() {
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, "
                           "NNF, SITUACAO_NFE) VALUES (91801, 10, '%1', 48215, 'AUTORIZADA')")
                .arg(chave));
    }
    void titulo(int sequencial, const char* valor) {
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                    "NUMERO_TITULO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO, "
                    "CODIGO_INDICE) VALUES (%1, 10, 11101, '48215/%1', %2, 'M', %3, TRUNC(SYSDATE) - 2, "
                    "TRUNC(SYSDATE) + 30, 1)")
                    .arg(sequencial)
                    .arg(QLatin1String(valor))
                    .arg(kNota));
    }
    QString chave;
    ComponentesEntradaDouble sefaz;
};

// "&Grava" through the real validation: the clean note closes; products typed
// above its items leave it divergent with what was typed stored; titles above
// the note's value leave it divergent too; a key the authority says is
// cancelled refuses the save, and nothing typed is stored.
TEST_F(GravacaoFechamentoNotaEntrada, GravaClosesThroughTheClosingOnWhatWasTyped) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1"));
    const QString recusaCancelada = QStringLiteral("Nota de Entrada 48215, Chave de Acesso ") + chave +
                                    QStringLiteral(
                                        " não pode ser fechada, pois encontra-se com a situação na sefaz de: "
                                        "CANCELADA!");
    const struct {
        const char* caso;
        const char* produtos; // typed; empty: untouched
        const char* titulos;  // a title stored beforehand; empty: none
        bool cancelada;
        const char* guardada; // SITUACAO|TOTAL_PRODUTOS after the click
        QStringList divergencias;
    } casos[] = {
        {"clean", "", "", false, "F|4375", {}},
        {"products typed above the items",
         "4475.00",
         "",
         false,
         "D|4475",
         {QStringLiteral("O Total dos itens (4375.00) diferente do total dos produtos da nota (4475.00).")}},
        {"titles above the note",
         "",
         "4375.01",
         false,
         "D|4375",
         {QStringLiteral("O Soma dos títulos a pagar (4.375,01) acima do valor total da nota (4.375,00).")}},
        {"titles to the cent", "", "4375.00", false, "F|4375", {}},
        {"cancelled at the authority", "4475.00", "", true, "A|4375", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', TOTAL_PRODUTOS = 4375, VALOR_TOTAL = 4375 "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                    .arg(kNota));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(kNota));
        if (*c.titulos) titulo(918001, c.titulos);
        sefaz.chamadas.clear();
        sefaz.situacoes.clear();
        if (c.cancelada) sefaz.situacoes[chave] = netdoubles::retornoSituacaoNFeCancelada(chave);
        const bool divergente = !c.divergencias.isEmpty();
        int listadas = -1;
        altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
            if (*c.produtos) {
                q.edit();
                q.fieldByName("TOTAL_PRODUTOS").setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.produtos)));
            }
            if (c.cancelada) dialogs.expect(recusaCancelada).type(ui::mtError);
            if (divergente) {
                runner.expectForm<TF_Consulta_Divergencia_Detalhe_Novo>([&](TF_Consulta_Divergencia_Detalhe_Novo& f) {
                    listadas = f.Q_Compra.rowCount();
                    f.close();
                });
                dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                               ui::mrNo);
            }
            click(d, QStringLiteral("B_Grava"));
            runner.verify();
            dialogs.verify();
            if (c.cancelada) {
                // The refused save leaves the window as the clerk typed it.
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(q.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(2), QStringLiteral("4475.00"));
            }
        });
        EXPECT_EQ(nota(), QString::fromLatin1(c.guardada));
        EXPECT_EQ(divergencias(), c.divergencias);
        if (divergente) {
            EXPECT_EQ(listadas, c.divergencias.size());
        }
        // The authority is asked on every save that would close the note.
        ASSERT_EQ(sefaz.chamadas.isEmpty(), false);
        EXPECT_TRUE(sefaz.chamadas.first().startsWith(QStringLiteral("ConsultarNF ")));
    }
}

// The closing's last write refused by the database undoes the header's
// write and the validation's rows with it: the note stays as stored, the
// record keeps what the clerk typed, pending, to be saved again; dropped,
// nothing is left to save and leaving asks nothing.
TEST_F(GravacaoFechamentoNotaEntrada, ARefusedWriteUndoesTheTypedHeaderAndKeepsItPending) {
    recusaAtualizacaoNota("RECUSA_GRAVA_DIVERGENTE", "NEW.SITUACAO = 'D'");
    altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& q) {
        q.edit();
        q.fieldByName("TOTAL_PRODUTOS").setAsDecimal(core::Decimal::parse(QStringLiteral("4475.00")));
        EXPECT_ANY_THROW(d.B_GravaClick(d.B_Grava));
        EXPECT_EQ(q.state(), db::State::Edit);
        EXPECT_EQ(q.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(2), QStringLiteral("4475.00"));
        EXPECT_EQ(q.fieldByName("TOTAL_PRODUTOS").oldValue().toString(), QStringLiteral("4375"));
        EXPECT_EQ(q.fieldByName("SITUACAO").asString(), QStringLiteral("A"));
        dialogs.verify();
    });
    EXPECT_EQ(nota(), QStringLiteral("A|4375"));
    EXPECT_EQ(divergencias(), QStringList());
    recusaAtualizacaoNotaFim("RECUSA_GRAVA_DIVERGENTE");
}

// What the note alone forbids is refused before the authority hears of it:
// no query, no confirmation event, no history row.
TEST_F(GravacaoFechamentoNotaEntrada, FecharRefusesWhatTheNoteForbidsBeforeTheAuthority) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1"));
    distribuida();
    const struct {
        const char* caso;
        const char* preparo;
        const char* mensagem;
        ui::MsgDlgType tipo;
    } casos[] = {
        {"imported by the accounting API", "IMPORTACAO_QUORVANE_API = 1",
         "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
         "de "
         "Manutenção Nota Entrada! ",
         ui::mtError},
        {"no emission date", "DATA_EMISSAO = NULL", "Data de Emissão deve ser preenchida! ", ui::mtError},
        {"generated by the system", "ORIGEM = 'A'",
         "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique.",
         ui::mtWarning},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTACAO_QUORVANE_API = NULL, ORIGEM = 'M', "
                               "DATA_EMISSAO = TRUNC(SYSDATE) - 3, SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                    .arg(kNota));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                    .arg(QLatin1String(c.preparo))
                    .arg(kNota));
        sefaz.chamadas.clear();
        altera(kNota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
            EXPECT_THROW(d.b_conferir_notaClick(d.b_conferir_nota), Abort);
            dialogs.verify();
        });
        EXPECT_EQ(sefaz.chamadas, QStringList());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.HISTORICO_MANIFESTO")), 0);
        EXPECT_EQ(nota(), QStringLiteral("A|4375"));
    }
}

} // namespace
} // namespace zelta::test
