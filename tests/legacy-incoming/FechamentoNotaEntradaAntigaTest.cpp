// Closing and reopening an earlier incoming note: the situation its
// divergences give, the refusals (each before anything is written), the
// return lots and reception it stamps, and a failed save that changes nothing.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"

#include "frame/U_Erro.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"

#include <tuple>
#include <vector>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

// The salt note 300001 (open, 205 kg for 5.125,00) and the freight CT-e
// 300004 (closed), both of company 11 under categories that keep stock
// apart from the entry, with a return lot on a bulletin of each.
class FechamentoNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        // Parents go in before the rows that name them: the outgoing note and the bulletins before
        // the lots. Lot 7001 starts unstamped, like its open note, while lot 7004 and reception
        // 8004 carry user 'OUTRO' and a date twelve days back, so a stamp that was cleared or
        // replaced can be told from one left alone. The reception names its note by company,
        // number and series.
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N'",
                 "UPDATE ZELTA_MAT.ALMOXARIFADO SET CODIGO_EMPRESA = 11 WHERE CODIGO_ALMOXARIFADO = 1101",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (91001, "
                 "'P91001', 11001)",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (91006, "
                 "'P91006', 11006)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                 "SEQUENCIAL_PEDIDO) "
                 "VALUES (98101, 11, 40127, 98011)",
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, "
                 "SEQUENCIAL_NOTA_ENTRADA) "
                 "VALUES (98001, 'A', 300001)",
                 "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, "
                 "SEQUENCIAL_NOTA_ENTRADA) "
                 "VALUES (98004, 'A', 300004)",
                 "INSERT INTO ZELTA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PEDIDO) "
                 "VALUES (7001, 98001, 98011)",
                 "INSERT INTO ZELTA_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV, "
                 "SEQUENCIAL_PEDIDO, "
                 "DATA_FIM_PROCESSO, USUARIO_FIM_PROCESSO) VALUES (7004, 98004, 98011, TRUNC(SYSDATE) - 12, 'OUTRO')",
                 "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, "
                 "SERIE, "
                 "DATA_FIM_PROCESSO, USUARIO_FIM_PROCESSO) VALUES (8004, 11, 3402, '1', TRUNC(SYSDATE) - 12, 'OUTRO')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The answer comes from the table and not from the form, so it shows what was stored. In these
    // tests "A" is an open note, "F" a closed one, and "D" and "V" a closing that found
    // divergences or just warnings.
    QString situacao(int nota) {
        return valor(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                         .arg(nota))
            .toString();
    }
    // Stamp of a return lot: "user|dd/MM" or "|" when cleared.
    QString lote(int id) {
        // Oracle treats an empty string as null and joins null as nothing, so a cleared lot comes
        // back as the bare separator "|". The date keeps day and month; the time of the stamp is
        // not compared.
        return valor(QStringLiteral(
                         "SELECT NVL(USUARIO_FIM_PROCESSO, '') || '|' || NVL(TO_CHAR(DATA_FIM_PROCESSO, 'DD/MM'), '') "
                         "FROM ZELTA_VEN.LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = %1")
                         .arg(id))
            .toString();
    }
    // Clicks "&Fechar Nota" / "&Reabrir Nota" of the note; a refusal aborts the click silently.
    void clica(int nota, bool divergencias = false) {
        altera(nota, [&](Detalhe& d) {
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            // The divergence dialog opens during the click, so its callback has to be queued
            // before it. When the caller passes false, none is queued.
            if (divergencias) esperaDivergencias();
            // Only Abort is swallowed, since it is how a refused click ends. Another exception
            // leaves the block and reaches the test, so a real error is not mistaken for a
            // refusal.
            try {
                ui::performClick(d.b_conferir_nota);
            } catch (const Abort&) {
            }
            // The caption is copied into a member while the form is still at hand; the tests
            // compare it after altera has returned.
            legenda = d.b_conferir_nota->text();
            baixar = d.b_baixar && d.b_baixar->isEnabled();
            // A header left in edit would raise the question about unsaved data when the form
            // closes, and no answer is queued for it here.
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        // Verifying after each click keeps the cases of a loop apart: a message missing in one
        // case is reported there and cannot be used up by the next.
        dialogs.verify();
        runner.verify();
        // The form is freed so that the next call starts without it. The loops below change the
        // tables between two calls, and a form kept alive could still hold the rows of the
        // previous case.
        F_Nota_Entrada->free();
    }
    // The callback notes how many divergences are listed and closes the dialog. For a note in "D"
    // that close raises the "Ainda possue(m)" question, whose answer the caller has to queue; for
    // "V" none is expected.
    void esperaDivergencias() {
        runner.expectForm<TF_Consulta_Divergencia_Detalhe_Novo>([this](TF_Consulta_Divergencia_Detalhe_Novo& f) {
            listadas = f.Q_Compra.rowCount();
            f.close();
        });
    }

    QString legenda;
    bool baixar = false;
    // -1 means that the dialog did not open, which a count of 0 could not tell from a dialog
    // opened empty. Tests that click more than once set it back before each click.
    int listadas = -1;
};

// The divergences the server finds give the situation; the dialog lists them
// for "D" and "V" only; the lot of the note's bulletin is stamped by the user.
TEST_F(FechamentoNotaEntradaAntiga, ClosingTakesTheSituationItsDivergencesGive) {
    // The items add up to 5125.00, so a product total of 5125.37 leaves 0.37 unexplained and
    // counts as a divergence. The third case lists two entries and still gives "D": a divergence
    // outweighs a warning.
    const struct {
        const char* caso;
        const char* totalProdutos;
        int eletronico; // an electronic model without a key is a warning
        const char* situacao;
        int listadas;
        const char* legenda;
    } casos[] = {
        {"items add up, no warning", "5125.00", 0, "F", -1, "&Reabrir Nota"},
        {"items short of the total", "5125.37", 0, "D", 1, "&Fechar Nota"},
        {"both kinds", "5125.37", 1, "D", 2, "&Fechar Nota"},
        {"only the warning", "5125.00", 1, "V", 1, "&Fechar Nota"},
    };
    for (const auto& c : casos) {
        // The previous case has changed the situation, so the note is set back to open. The key is
        // emptied each time, because the warning depends on a missing key as well as on an
        // electronic model.
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', TOTAL_PRODUTOS = %1, CHAVE_ACESSO_NFE = NULL "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                    .arg(QLatin1String(c.totalProdutos)));
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = %1 WHERE ID_MODELO_DOCUMENTO_EFD = 55")
                    .arg(c.eletronico));
        // The stamps of the previous case are wiped, so the one compared at the end of the pass
        // can only come from this closing.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL, USUARIO_FIM_PROCESSO = NULL"));
        listadas = -1;
        if (QByteArray(c.situacao) == "D")
            dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                           ui::mrYes);
        // The dialog is expected exactly when entries are to be listed: with -1 the second
        // argument is false, and a dialog that opened all the same would find no callback queued.
        clica(300001, c.listadas > 0);
        EXPECT_EQ(situacao(300001), QLatin1String(c.situacao)) << c.caso;
        EXPECT_EQ(listadas, c.listadas) << c.caso;
        // The caption turns to "&Reabrir Nota" for "F" alone. After "D" or "V" it still offers the
        // closing, so the clerk can correct the note and try again.
        EXPECT_EQ(legenda, QLatin1String(c.legenda)) << c.caso;
        // The expected stamp is built by the database from USER and SYSDATE, so it does not depend
        // on the test machine's user or clock. It is the same in the four cases: the lot is
        // stamped even when the closing ends in "D".
        EXPECT_EQ(lote(7001),
                  valor(QStringLiteral("SELECT USER || '|' || TO_CHAR(SYSDATE, 'DD/MM') FROM DUAL")).toString())
            << c.caso;
    }
}

// The closing measures the note's titles against its value: 9.999,99 of
// titles on the 5.125,00 note leave it divergent, named in the dialog; titles
// that add up to it to the cent close it.
TEST_F(FechamentoNotaEntradaAntiga, TitlesAboveTheNoteLeaveItDivergent) {
    // With the model not electronic, the missing key gives no warning, so the titles are the one
    // thing left that can keep the note from closing.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 0 WHERE ID_MODELO_DOCUMENTO_EFD = 55"));
    const struct {
        const char* valor;
        const char* situacao;
    } casos[] = {{"9999.99", "D"}, {"5125.00", "F"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // The product total equals the sum of the items and the note's value, which rules out the
        // divergence of the previous test; a "D" here has to come from the titles.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', TOTAL_PRODUTOS = 5125, VALOR_TOTAL = 5125, "
            "CHAVE_ACESSO_NFE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        // Divergences of the first pass would still be counted by the query at the end of the
        // second. The title is deleted as well, because both passes insert it under the same id
        // 918101.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
                "ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES (918101, 11, '3401/1', %1, 'M', 300001)")
                .arg(QLatin1String(c.valor)));
        const bool divergente = QByteArray(c.situacao) == "D";
        listadas = -1;
        if (divergente)
            dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                           ui::mrYes);
        clica(300001, divergente);
        EXPECT_EQ(situacao(300001), QLatin1String(c.situacao));
        EXPECT_EQ(listadas, divergente ? 1 : -1);
        // The stored text is matched whole, amounts in Brazilian format included: 9999.99 becomes
        // "9.999,99" and 5125 becomes "5.125,00". In the pass where the titles equal the note the
        // count must be 0, so equality is no divergence.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE DESCRICAO = "
                                       "'Soma dos títulos a pagar (9.999,99) acima do valor total da nota (5.125,00).'"))
                      .toInt(),
                  divergente ? 1 : 0);
    }
}

// Reopening a closed note opens it, clears the write-off, the lot and the
// reception stamps, and takes the items out of its titles' remarks.
TEST_F(FechamentoNotaEntradaAntiga, ReopeningOpensTheNoteAndClearsWhatTheClosingStamped) {
    // The write-off columns are filled first, since finding them empty after the reopening would
    // otherwise prove nothing.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET USUARIO_BAIXA_DIVERGENCIA = 'ANA', DATA_BAIXA_DIVERGENCIA = SYSDATE, "
        "JUSTIFICATIVA_BAIXA_DIVERGEN = 'Frete conferido' WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"));
    clica(300004);
    // A dash stands for a null, so "A|--" reads as open, without a write-off user and without a
    // justification. A justification left behind would show as "A|-Frete conferido".
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO || '|' || NVL(USUARIO_BAIXA_DIVERGENCIA, '-') || "
                                   "NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_NOTA_ENTRADA = 300004"))
                  .toString(),
              QStringLiteral("A|--"));
    EXPECT_EQ(legenda, QStringLiteral("&Fechar Nota"));
    EXPECT_EQ(lote(7004), QStringLiteral("|"));
    // Both columns are tested for null in the WHERE, so a count of 1 says that the reception still
    // exists and has lost its user and its date together.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 8004 "
                                   "AND DATA_FIM_PROCESSO IS NULL AND USUARIO_FIM_PROCESSO IS NULL"))
                  .toInt(),
              1);
}

// Each refusal is told and leaves the note and the lots as they were.
TEST_F(FechamentoNotaEntradaAntiga, RefusalsComeBeforeAnyWrite) {
    // The API text, like the one for automatic notes below, is expected with the same wording
    // whether the refused click was a closing or a reopening, so the cases share these constants.
    const QString api = QStringLiteral(
        "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
        "de "
        "Manutenção Nota Entrada! ");
    const QString automatica = QStringLiteral(
        "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique.");
    const QString devolucao = QStringLiteral(
        "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. \r\nPor favor, "
        "verifique!");
    const QString icms = QStringLiteral(
        "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, reabra a "
        "apuração "
        "para prosseguir com a reabertura da Nota!");
    const QString ambas = QStringLiteral(
        "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. Por "
        "favor, "
        "reabra as apurações para prosseguir com a reabertura da Nota!");
    const QString pis = QStringLiteral(
        "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, reabra a "
        "apuração para prosseguir com a reabertura da Nota!");
    const QString aprovados = QStringLiteral(
        "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o cancelamento da "
        "aprovação "
        "para depois reabrir a nota!");
    // A case may need several statements, hence the vector; they run in the order written, parents
    // first. For the return invoice that is the fiscal document, the outgoing note pointing to it,
    // the return note and its link to 300004. The PIS/COFINS cases also put a rate of 1.65 on the
    // note's items before closing the assessment.
    const struct {
        const char* caso;
        int nota;
        std::vector<const char*> preparo;
        QString mensagem;
        ui::MsgDlgType tipo;
    } casos[] = {
        {"closing an API import",
         300001,
         {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTACAO_QUORVANE_API = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"},
         api,
         ui::mtError},
        {"reopening an API import",
         300004,
         {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTACAO_QUORVANE_API = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"},
         api,
         ui::mtError},
        {"closing an automatic note",
         300001,
         {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"},
         automatica,
         ui::mtWarning},
        {"reopening an automatic note",
         300004,
         {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"},
         automatica,
         ui::mtWarning},
        {"a standing return invoice",
         300004,
         {"INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (97001, 'A')",
          "UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 97001 WHERE SEQUENCIAL_NOTA_SAIDA = 98101",
          "INSERT INTO ZELTA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR) VALUES "
          "(1, 98101, 11104)",
          "INSERT INTO ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
          "SEQUENCIAL_NOTA_ENTRADA) "
          "VALUES (1, 1, 300004)"},
         devolucao,
         ui::mtError},
        {"ICMS/IPI assessment closed",
         300004,
         {"INSERT INTO ZELTA_FIS.APURACAO_ICMS (ID_APURACAO_ICMS, CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL, "
          "DATA_FECHAMENTO) "
          "VALUES (1, 11, TRUNC(SYSDATE) - 40, TRUNC(SYSDATE), TRUNC(SYSDATE))"},
         icms,
         ui::mtError},
        {"PIS/COFINS assessment closed",
         300004,
         {"UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_PERCENTUAL_PIS = 1.65 WHERE SEQUENCIAL_NOTA_ENTRADA = 300004",
          "INSERT INTO ZELTA_FIS.APURACAO_PIS_COFINS (ID_APURACAO_PIS_COFINS, CODIGO_EMPRESA, DATA_INICIAL, "
          "DATA_FINAL, DATA_FECHAMENTO) "
          "VALUES (1, 11, TRUNC(SYSDATE) - 40, TRUNC(SYSDATE), TRUNC(SYSDATE))"},
         pis,
         ui::mtError},
        {"both assessments closed",
         300004,
         {"UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_PERCENTUAL_PIS = 1.65 WHERE SEQUENCIAL_NOTA_ENTRADA = 300004",
          "INSERT INTO ZELTA_FIS.APURACAO_ICMS (ID_APURACAO_ICMS, CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL, "
          "DATA_FECHAMENTO) "
          "VALUES (1, 11, TRUNC(SYSDATE) - 40, TRUNC(SYSDATE), TRUNC(SYSDATE))",
          "INSERT INTO ZELTA_FIS.APURACAO_PIS_COFINS (ID_APURACAO_PIS_COFINS, CODIGO_EMPRESA, DATA_INICIAL, "
          "DATA_FINAL, DATA_FECHAMENTO) "
          "VALUES (1, 11, TRUNC(SYSDATE) - 40, TRUNC(SYSDATE), TRUNC(SYSDATE))"},
         ambas,
         ui::mtError},
        {"approved titles, no approval rule",
         300004,
         {"UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 1",
          "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, "
          "ORIGEM, "
          "SITUACAO_APROVACAO, VALOR) VALUES (96001, 11, 300004, 'M', 'V', 2310.00)"},
         aprovados,
         ui::mtError},
    };
    for (const auto& c : casos) {
        for (const char* sql : c.preparo) db.exec(QString::fromUtf8(sql));
        // The starting situation is read and not assumed, since the cases mix the open note 300001
        // with the closed 300004; the refusal has to leave whichever letter was there.
        const QString antes = situacao(c.nota);
        dialogs.expect(c.mensagem).type(c.tipo);
        clica(c.nota);
        EXPECT_EQ(situacao(c.nota), antes) << c.caso;
        // Both lots are checked whichever note was clicked. 7001 must stay unstamped after a
        // refused closing, and 7004 must keep its user and date after a refused reopening.
        EXPECT_EQ(lote(7001), QStringLiteral("|")) << c.caso;
        EXPECT_EQ(lote(7004),
                  QStringLiteral("OUTRO|") +
                      valor(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE) - 12, 'DD/MM') FROM DUAL")).toString())
            << c.caso;
        // The causes are removed after each case, otherwise an earlier one could refuse a later
        // click with the wrong message. The link table is emptied before NOTA_DEVOLUCAO, which its
        // rows name. The fiscal document 97001 and its tie to the outgoing note remain; without
        // the link they no longer concern note 300004.
        for (const char* sql : {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTACAO_QUORVANE_API = NULL, ORIGEM = 'M'",
                                "DELETE FROM ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO", "DELETE FROM ZELTA_MAT.NOTA_DEVOLUCAO",
                                "DELETE FROM ZELTA_FIS.APURACAO_ICMS", "DELETE FROM ZELTA_FIS.APURACAO_PIS_COFINS",
                                "DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 96001",
                                "UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 0",
                                "UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_PERCENTUAL_PIS = NULL WHERE "
                                "SEQUENCIAL_NOTA_ENTRADA = 300004"})
            db.exec(QString::fromUtf8(sql));
    }
}

// "&Grava" on an open note is its closing: a closing refused (an API import,
// a note the system generated) stops the save, so what the clerk typed is not
// stored and the note stays open in edit; the same save on a clean note
// closes it and stores the text.
TEST_F(FechamentoNotaEntradaAntiga, ARefusedClosingStopsTheSave) {
    // An empty message marks the case that is accepted; its message type is then not used. The
    // last two columns are what the table must hold afterwards, so an empty remark means that the
    // typed text was not stored.
    const struct {
        const char* caso;
        const char* preparo;
        const char* mensagem;
        ui::MsgDlgType tipo;
        const char* situacao;
        const char* observacao;
    } casos[] = {
        {"API import",
         "UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTACAO_QUORVANE_API = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
         "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
         "de "
         "Manutenção Nota Entrada! ",
         ui::mtError, "A", ""},
        {"generated by the system",
         "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
         "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique.",
         ui::mtWarning, "A", ""},
        {"clean", "UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 5125.00 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
         "", ui::mtError, "F", "Conferida em 29/12, 205 kg"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The case's own statement comes last on purpose: the first one puts ORIGEM back to 'M'
        // and clears the API mark, and in the other order it would undo the reason for the
        // refusal.
        for (const char* sql :
             {"UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', CHAVE_ACESSO_NFE = NULL, OBSERVACOES = NULL, "
              "IMPORTACAO_QUORVANE_API = NULL, ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001",
              "UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 0 WHERE ID_MODELO_DOCUMENTO_EFD = 55", c.preparo})
            db.exec(QString::fromUtf8(sql));
        const bool recusa = QByteArray(c.mensagem).size() > 0;
        if (recusa) dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
        altera(300001, [&](Detalhe& d) {
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            db::Query& q = d.Cabecalho();
            if (q.state() == db::State::Browse) q.edit();
            q.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Conferida em 29/12, 205 kg"));
            ui::performClick(d.B_Grava);
            // The message is checked inside the callback, right after the click, before the state
            // of the record is judged and the edit is cancelled.
            dialogs.verify();
            if (recusa) {
                // The record must still be in edit with the clerk's text in it: a refused save
                // loses nothing that was typed. The cancel afterwards lets the form close without
                // the question about unsaved data.
                EXPECT_NE(q.state(), db::State::Browse);
                EXPECT_EQ(q.fieldByName("OBSERVACOES").asString(), QStringLiteral("Conferida em 29/12, 205 kg"));
                q.cancel();
            }
        });
        EXPECT_EQ(situacao(300001), QLatin1String(c.situacao));
        // A null remark reads as an empty text, which equals the "" of the refused cases.
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT NVL(OBSERVACOES, '') FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                            "300001"))
                      .toString(),
                  QString::fromUtf8(c.observacao));
        runner.verify();
        F_Nota_Entrada->free();
    }
}

// A finished inventory counted by product blocks the note: closing compares
// the entry date with the truncated base date ("<"), reopening with the date
// itself ("<="); other operations and unfinished counts never block.
TEST_F(FechamentoNotaEntradaAntiga, AFinishedInventoryBlocksClosingAndReopeningByItsOwnComparison) {
    // The parameter row goes in once and serves the six cases, including those in which nothing is
    // blocked, so their outcome comes from the count itself and not from the parameter.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_DATA_BASE_INVENTARIO) VALUES (11, 1)"));
    // A note without divergences: a closing not blocked ends in "F".
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 0 WHERE ID_MODELO_DOCUMENTO_EFD = 55"));
    // The note entered yesterday, TRUNC(SYSDATE) - 1. With a base of yesterday noon, closing
    // truncates it to midnight and asks whether yesterday is before yesterday, which is false;
    // reopening asks whether midnight is at or before noon, which is true. A base of today blocks
    // both, one of two days ago neither.
    const struct {
        const char* caso;
        const char* operacao;
        int situacao;
        const char* base;
        bool bloqueiaFechar, bloqueiaReabrir;
    } casos[] = {
        {"base on the entry day, midnight", "C", 2, "TRUNC(SYSDATE) - 1", false, true},
        {"base on the entry day, noon", "C", 2, "TRUNC(SYSDATE) - 1 + 0.5", false, true},
        {"base the day after", "C", 2, "TRUNC(SYSDATE)", true, true},
        {"base the day before", "C", 2, "TRUNC(SYSDATE) - 2", false, false},
        {"a count by pallet", "P", 2, "TRUNC(SYSDATE)", false, false},
        {"not finished", "C", 1, "TRUNC(SYSDATE)", false, false},
    };
    // A new id per case, from 51 on, names both the operation and the inventory. The operations
    // are not deleted between cases, so reusing a number would collide; the id also appears in the
    // message expected below.
    int id = 50;
    for (const auto& c : casos) {
        ++id;
        // Rows of the previous case are removed, products before their inventory, so that one
        // inventory at a time can block the note.
        db.exec(QStringLiteral("DELETE FROM ZELTA_PCP.INVENTARIO_PRODUTO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_PCP.INVENTARIO"));
        // The "P" of the case table does not reach TIPO_OPERACAO, which is 'C' in all cases; it
        // sets the pallet flag to 1, and that flag is what keeps the count from blocking.
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_PCP.OPERACAO_INVENTARIO (CODIGO_OPERACAO, TIPO_OPERACAO, REALIZAR_CONTAGEM_PALLET) "
                "VALUES (%1, 'C', %2)")
                .arg(id)
                .arg(QByteArray(c.operacao) == "P" ? 1 : 0));
        // QString::arg fills every %1 with the same value, so the first call sets the inventory's
        // id and its operation together. Warehouse 1101 belongs to company 11 through the update
        // in SetUp.
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, DATA_BASE_ESTOQUE, "
                "CODIGO_OPERACAO) VALUES (%1, 1101, %2, %3, %1)")
                .arg(id)
                .arg(c.situacao)
                .arg(QLatin1String(c.base)));
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (%1, 91001)")
                    .arg(id));
        // Both actions run against the same inventory and the same note. The third element is the
        // situation the note starts from and keeps if it is blocked.
        for (const auto& [acao, bloqueia, inicial] :
             {std::tuple{"Fechar", c.bloqueiaFechar, "A"}, std::tuple{"Reabrir", c.bloqueiaReabrir, "F"}}) {
            // The letter is written directly, so the reopening starts from a closed note even when
            // the closing just before it was refused.
            db.exec(QStringLiteral(
                        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                        .arg(QLatin1String(inicial)));
            if (bloqueia)
                dialogs
                    .expect(QStringLiteral(
                                "Atenção! Não é possível %1 a Nota pois existe o Inventário %2 finalizado com data "
                                "posterior a data de Entrada da Nota.")
                                .arg(QLatin1String(acao))
                                .arg(id))
                    .type(ui::mtError);
            clica(300001);
            // A blocked action leaves the starting letter; one that goes through changes it, from
            // "A" to "F" or back. Comparing the two booleans covers the blocked and the free cases
            // with one check.
            const bool ficou = situacao(300001) == QLatin1String(inicial);
            EXPECT_EQ(ficou, bloqueia) << c.caso << " " << acao;
        }
    }
}

// Another clerk changed the closed note meanwhile: the reopening's save is
// refused, and nothing of it stays (the lots and the reception keep their
// stamps, the note its situation and the other clerk's change).
TEST_F(FechamentoNotaEntradaAntiga, AReopeningWhoseSaveFailsChangesNothing) {
    QString erro;
    altera(300004, [&](Detalhe& d) {
        d.DBEdit_ChaveAcessoNFe->setEnabled(false);
        // The header is brought to Browse while it holds the row as read on opening. The other
        // clerk's change has to come after that: made before altera, it would be read with the
        // note and there would be no conflict.
        if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'Conferida por Bruno' WHERE "
                           "SEQUENCIAL_NOTA_ENTRADA = 300004"));
        // The failure is reported in the error form, not as a plain message. Its technical text is
        // kept for the check after altera, and the button is clicked so that the modal window lets
        // the reopening's click return.
        runner.expectForm<TF_Erro>([&erro](TF_Erro& f) {
            erro = f.sMensagemTecnica;
            f.SpeedButton1->click();
        });
        ui::performClick(d.b_conferir_nota);
        // The reopening had to set the field to "A" before saving, so finding "F" on the form
        // shows that the failed save was also undone in memory and not just in the table.
        EXPECT_EQ(d.Cabecalho().fieldByName("SITUACAO").asString(), QStringLiteral("F"));
        EXPECT_EQ(d.EnviaWebHooks, QStringLiteral("N"));
        // The clerk's record stays in edit, as it was before the click.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
    });
    runner.verify();
    // A fragment of the technical text is enough to tell the conflict from another failure of the
    // save; the rest of the message is not pinned.
    EXPECT_TRUE(erro.contains(QStringLiteral("alterado por outro usuário"))) << erro.toStdString();
    EXPECT_EQ(situacao(300004), QStringLiteral("F"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"))
            .toString(),
        QStringLiteral("Conferida por Bruno"));
    // The lot and the reception are written along with a reopening, so their untouched stamps show
    // that those writes were undone together with the note's.
    EXPECT_EQ(lote(7004),
              QStringLiteral("OUTRO|") +
                  valor(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE) - 12, 'DD/MM') FROM DUAL")).toString());
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT USUARIO_FIM_PROCESSO FROM ZELTA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 8004"))
                  .toString(),
              QStringLiteral("OUTRO"));
}


// Over approved titles whose species needs approval, a company that lets the
// creator approve reopens the note only for who holds an approving level ("V"
// or "A") of the species' hierarchy; one that approves at closing never asks.
TEST_F(FechamentoNotaEntradaAntiga, TheCreatorMayReopenOverApprovedTitlesOnlyWithAnApprovingLevel) {
    // The approval type comes before the level and the species that name it, and the species
    // before the title. The title hangs on note 300004 with an approval already given, so the
    // cases differ only in the company's parameters and the user's level.
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 1",
             "INSERT INTO ZELTA_GER.TIPO_ALCADA (ID_TIPO_ALCADA, DESCRICAO) VALUES (31, 'Fretes')",
             "INSERT INTO ZELTA_GER.ALCADA (ID_ALCADA, ID_TIPO_ALCADA, DESCRICAO) VALUES (311, 31, 'Fretes até 5 mil')",
             "INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, "
             "NECESSITA_APROVACAO, ID_TIPO_ALCADA) VALUES (9601, 'CTE', 'Conhecimento de frete', 1, 31)",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, "
             "ORIGEM, SITUACAO_APROVACAO, VALOR, SEQUENCIAL_ESPECIE_TITULO) VALUES (96001, 11, 300004, 'M', 'A', "
             "2310.00, 9601)",
         })
        db.exec(QString::fromUtf8(sql));
    const QString aprovados = QStringLiteral(
        "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o cancelamento da "
        "aprovação para depois reabrir a nota!");
    // A null level means that no hierarchy row is inserted. The last case has neither a level nor
    // the creator's permission and must still reopen, which shows that approval at closing is
    // enough by itself.
    const struct {
        const char* caso;
        int aprovaFechamento, criador;
        const char* nivel; // the user's level in the hierarchy, or null
        bool reabre;
    } casos[] = {
        {"an approving level", 0, 1, "V", true},
        {"the cancelling level", 0, 1, "A", true},
        {"a level that only views", 0, 1, "C", false},
        {"not in the hierarchy", 0, 1, nullptr, false},
        {"approved at the closing", 1, 0, nullptr, true},
    };
    for (const auto& c : casos) {
        // A case that reopens leaves the note in "A", so it is put back to closed; otherwise the
        // next click would be a closing.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"));
        // The parameter row is replaced and not updated, so the case does not depend on the
        // company having had one.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 11"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, APROVA_TITULO_FECHAMENTO_NOTA, "
                               "PERMITE_APROVACAO_CRIADOR) VALUES (11, %1, %2)")
                    .arg(c.aprovaFechamento)
                    .arg(c.criador));
        db.exec(QStringLiteral("DELETE FROM ZELTA_GER.ALCADA_HIERARQUIA"));
        // The employee is found by USERNAME = USER, the account the test is connected with, so the
        // level goes to whoever runs it. If no employee has that name the SELECT gives no row, and
        // the case behaves like "not in the hierarchy".
        if (c.nivel)
            db.exec(QStringLiteral("INSERT INTO ZELTA_GER.ALCADA_HIERARQUIA (ID_ALCADA_HIERARQUIA, ID_ALCADA, "
                                   "CODIGO_FUNCIONARIO, TIPO) SELECT 1, 311, CODIGO_FUNCIONARIO, '%1' "
                                   "FROM ZELTA_RH.FUNCIONARIO WHERE USERNAME = USER")
                        .arg(QLatin1String(c.nivel)));
        // No message is queued for the cases that reopen; the others must show it and leave the
        // note in "F".
        if (!c.reabre) dialogs.expect(aprovados).type(ui::mtError);
        clica(300004);
        EXPECT_EQ(situacao(300004), c.reabre ? QStringLiteral("A") : QStringLiteral("F")) << c.caso;
    }
}

} // namespace
} // namespace zelta::test
