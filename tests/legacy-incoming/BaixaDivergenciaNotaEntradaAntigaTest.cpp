// Writing off an earlier incoming note's divergences: the refusals, and a
// write-off that closes the note in the name of the user who confirmed it.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_Login_Confirmacao.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/RoutineRegistry.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

// Note 300003 closed with a price warning; the server's validation keeps the
// rows each case writes.
class BaixaDivergenciaNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        // Users a confirming login may open.
        CredenciaisEmbutidas(QStringLiteral("Data_Base"))
            .GravaSenha(QStringLiteral("COMPRADOR"), QStringLiteral("Compra#2026"), 500);
        CredenciaisEmbutidas(QStringLiteral("Data_Base"))
            .GravaSenha(QStringLiteral("ESTAGIARIO"), QStringLiteral("Estagio#1"), 500);
        db::oracompat::Routine r;
        r.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA");
        r.kind = db::oracompat::Routine::Procedure;
        r.params = {{QStringLiteral("P_NOTA"), db::ParamDirection::In,
                     db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
        r.body = [](db::oracompat::RoutineCall&) -> QVariant { return QVariant(); };
        db.routines().add(r);
        db.exec(
            QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"));
        divergencia(901, "A", "NULL", "Preço unitário acima da ordem de compra");
    }
    void divergencia(int id, const char* tipo, const char* origem, const char* descricao) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                               "SEQUENCIAL_NOTA_ENTRADA, TIPO, "
                               "DESCRICAO, SITUACAO, TIPO_DIVERGENCIA) VALUES (%1, 300003, '%2', '%3', 'P', %4)")
                    .arg(id)
                    .arg(QLatin1String(tipo), QString::fromUtf8(descricao), QLatin1String(origem)));
    }
    QString baixa() {
        return valor(QStringLiteral("SELECT SITUACAO || '|' || NVL(USUARIO_BAIXA_DIVERGENCIA, '-') || '|' || "
                                    "NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                    "SEQUENCIAL_NOTA_ENTRADA = 300003"))
            .toString();
    }
    static void digita(TF_Login_Confirmacao& f, const QString& usuario, const QString& senha) {
        f.Usuario->setText(usuario);
        f.UsuarioExit(f.Usuario);
        f.Senha->setText(senha);
        click(f, QStringLiteral("B_OK"));
    }
    // Clicks "&Baixar Divergências" on the note, `antes` scripting the clerk.
    void baixar(const std::function<void()>& antes) {
        altera(300003, [&](Detalhe& d) {
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            EXPECT_TRUE(d.b_baixar->isEnabled());
            antes();
            ASSERT_TRUE(click(d, QStringLiteral("b_baixar")));
            runner.verify();
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        dialogs.verify();
        F_Nota_Entrada->free();
    }
};

// The write-off closes the note as stored: with a value typed on the header
// and not saved, it is refused before the justification, and neither the
// typed value nor the closing reaches the note.
TEST_F(BaixaDivergenciaNotaEntradaAntiga, AHeaderWithUnsavedTypingIsNotClosed) {
    const QString antes = baixa();
    const QVariant total =
        valor(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"));
    altera(300003, [&](Detalhe& d) {
        d.DBEdit_ChaveAcessoNFe->setEnabled(false);
        db::Query& n = d.Cabecalho();
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("VALOR_TOTAL").setAsFloat(9999);
        dialogs.expectMatch(QStringLiteral("^A nota tem alterações não gravadas \\(.*VALOR_TOTAL.*\\)"))
            .type(ui::mtWarning);
        EXPECT_THROW(d.b_baixarClick(d.b_baixar), Abort);
        dialogs.verify();
        runner.verify();
        n.cancel();
    });
    F_Nota_Entrada->free();
    EXPECT_EQ(baixa(), antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300003")),
              total);
}

// Each refusal is told and writes nothing.
TEST_F(BaixaDivergenciaNotaEntradaAntiga, RefusalsWriteNothing) {
    const struct {
        const char* caso;
        std::vector<const char*> preparo;
        QString mensagem;
        ui::MsgDlgType tipo;
    } casos[] = {
        {"an obligatory divergence",
         {"INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
          "DESCRICAO, "
          "SITUACAO) VALUES (902, 300003, 'O', 'Total dos itens (2400.00) diferente do total dos produtos da nota "
          "(2437.19).', 'P')"},
         QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""),
         ui::mtInformation},
        {"a reception divergence under stock control 2",
         {"UPDATE ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA SET TIPO_DIVERGENCIA = 'RF' WHERE ID_NOTA_ENTRADA_DIVERGENCIA = "
          "901",
          "UPDATE ZELTA.CONFIG_ZELTA SET VERSAO_CONTROLE_ESTOQUE = 2"},
         QStringLiteral("Não é possível baixar divergências do tipo Recepção Física."),
         ui::mtWarning},
        {"an obligatory divergence in workflow mode",
         {"INSERT INTO ZELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, FORMA_BAIXAR_DIVERGENCIA) VALUES (11, 1)",
          "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
          "DESCRICAO, SITUACAO) VALUES (902, 300003, 'O', 'Nota sem itens.', 'P')"},
         QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo "
                        "\"Obrigatório!\""),
         ui::mtInformation},
    };
    for (const auto& c : casos) {
        for (const char* sql : c.preparo) db.exec(QString::fromUtf8(sql));
        baixar([&] { dialogs.expect(c.mensagem).type(c.tipo); });
        EXPECT_EQ(baixa(), QStringLiteral("V|-|-")) << c.caso;
        for (const char* sql :
             {"DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 902",
              "UPDATE ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA SET TIPO_DIVERGENCIA = NULL",
              "UPDATE ZELTA.CONFIG_ZELTA SET VERSAO_CONTROLE_ESTOQUE = 1",
              "DELETE FROM ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 11"})
            db.exec(QString::fromUtf8(sql));
    }
}

// Without a confirming login the connection's user writes off; with one, the
// user who confirmed is recorded, not the one at the keyboard.
TEST_F(BaixaDivergenciaNotaEntradaAntiga, TheWriteOffClosesTheNoteInTheNameOfWhoConfirmedIt) {
    const QString justificativa = QStringLiteral("Preço negociado por telefone com o fornecedor.");
    const auto justifica = [&] {
        runner.expectForm<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar& j) {
            j.Memo1->setPlainText(justificativa);
            click(j, QStringLiteral("B_OK"));
        });
    };
    baixar(justifica);
    const QString usuario = valor(QStringLiteral("SELECT USER FROM DUAL")).toString();
    EXPECT_EQ(baixa(), QStringLiteral("F|") + usuario + QLatin1Char('|') + justificativa);

    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'V', USUARIO_BAIXA_DIVERGENCIA = NULL, "
        "DATA_BAIXA_DIVERGENCIA = NULL, JUSTIFICATIVA_BAIXA_DIVERGEN = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, PERMITE_BAIXAR_DIVERGENCIA_NE) VALUES (11, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP VALUES (11, 'comprador ')"));
    // A user not among the company's is refused.
    baixar([&] {
        runner.expectForm<TF_Login_Confirmacao>(
            [&](TF_Login_Confirmacao& f) { digita(f, QStringLiteral("ESTAGIARIO"), QStringLiteral("Estagio#1")); });
        dialogs
            .expect(QStringLiteral(
                "ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de Materiais, aba "
                "Compras, sub-aba Usuários!"))
            .type(ui::mtWarning);
    });
    EXPECT_EQ(baixa(), QStringLiteral("V|-|-"));
    baixar([&] {
        runner.expectForm<TF_Login_Confirmacao>(
            [&](TF_Login_Confirmacao& f) { digita(f, QStringLiteral("comprador"), QStringLiteral("Compra#2026")); });
        justifica();
    });
    EXPECT_EQ(baixa(), QStringLiteral("F|COMPRADOR|") + justificativa);
}

} // namespace
} // namespace zelta::test
