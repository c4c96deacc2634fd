// The origin of a payable title in its detail window: the items by position in
// both layouts and what a click on each does, which items may be chosen, the
// unlinking of incoming notes, the contract field and the conversion page.
#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QRadioButton>

namespace zelta::test {

namespace {

QList<QRadioButton*> itens(TF_Titulo_Pagar_Detalhe& d) { return d.RG_Origem->findChildren<QRadioButton*>(); }

QList<int> habilitados(TF_Titulo_Pagar_Detalhe& d) {
    QList<int> l;
    const QList<QRadioButton*> r = itens(d);
    for (int i = 0; i < r.size(); ++i)
        if (r[i]->isEnabled()) l << i;
    return l;
}

} // namespace

class OrigemTest : public TitulosPagarTest {
protected:
    OrigemTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit OrigemTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : TitulosPagarTest(std::move(sessao)) {}

    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar_distribuicao.sql"));
    }

    // The title opened for change as a caller opens it (the list not shown).
    void alteraOculto(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        if (!lista) cria();
        abreComoChamador();
        posiciona(chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            acao(d);
            if (d.MainTable->state() == db::State::Edit) d.MainTable->cancel();
            click(d, QStringLiteral("B_Sair"));
        });
        lista->B_AlteraClick(nullptr);
        runner.verify();
    }
};

TEST_F(OrigemTest, ItemsByPositionInBothLayoutsAndWhatAClickDoes) {
    struct Item {
        int posicao;
        const char* legenda;
        const char* origem;
        bool notaVisivel, empresaLivre, contratoVisivel, documentoVisivel;
    };
    const QList<Item> semAcademico = {{0, "Notas de Entrada", "M", true, false, false, false},
                                      {1, "Contratos", "T", true, false, true, false},
                                      {3, "Outras Despesas", "D", false, true, false, false},
                                      {4, "Previsões", "P", false, true, false, false}};
    const QList<Item> comAcademico = {{1, "Contratos", "T", true, false, true, false},
                                      {4, "Previsões", "P", false, true, false, false},
                                      {5, "Acadêmico", "C", false, true, false, true}};
    const struct {
        int academico;
        QStringList legendas;
        QList<Item> cliques;
    } layouts[] = {
        {0, {"Notas de Entrada", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Conversão", "Folha Pagamento"}, semAcademico},
        {1, {"Notas de Entrada", "Contratos", "Adiantamento", "Outras Despesas", "Previsões", "Acadêmico", "Conversão", "Folha Pagamento"},
         comAcademico},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.academico);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_ACADEMICO = %1").arg(l.academico));
        if (lista) lista->free();
        lista = nullptr;
        alteraOculto(13003, [&](TF_Titulo_Pagar_Detalhe& d) {
            QStringList legendas;
            for (QRadioButton* r : itens(d)) legendas << r->text();
            EXPECT_EQ(legendas, l.legendas);
            // Conversion and payroll are never chosen by hand; the advance only from its own window.
            QList<int> esperados = {0, 1, 3, 4};
            if (l.academico) esperados << 5;
            EXPECT_EQ(habilitados(d), esperados);
            for (const Item& c : l.cliques) {
                SCOPED_TRACE(c.legenda);
                d.RG_OrigemEnter();
                itens(d)[c.posicao]->click();
                EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), QString::fromLatin1(c.origem));
                EXPECT_EQ(d.TabSheet6->tabVisible(), c.notaVisivel);
                EXPECT_EQ(d.DBEdit20->isEnabled(), c.empresaLivre);
                EXPECT_EQ(d.DBEdit18->isVisibleTo(&d), c.contratoVisivel);
                EXPECT_EQ(d.dbdtDocumento->isVisibleTo(&d), c.documentoVisivel);
            }
        });
    }
}

TEST_F(OrigemTest, WhichOriginsAForecastAndOtherTitlesMayTake) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET ORIGEM = 'L' WHERE SEQUENCIAL_TITULO_PAGAR = 13003"));
    struct Caso {
        const char* nota;
        int chave;
        bool cadastroContrato;
        const char* situacao;  // of the forecast
        bool grupo;
        QList<int> itens;
    } casos[] = {
        {"pending forecast", 13010, false, "N", true, {3}},
        {"endorsed forecast in contract registration", 13010, true, "V", true, {0, 1, 3}},
        {"approved forecast", 13010, false, "A", false, {3}},
        {"conversion title", 13009, false, "N", false, {}},
        {"payroll title", 13003, false, "N", false, {}},
    };
    abre();
    lista->CheckBox2->setChecked(true);
    lista->CheckBox3->setChecked(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = '%1' WHERE SEQUENCIAL_TITULO_PAGAR = 13010")
                    .arg(QString::fromLatin1(c.situacao)));
        lista->v_CadastroContrato = c.cadastroContrato;
        lista->B_PesquisaClick();
        posiciona(c.chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.RG_Origem->isEnabled(), c.grupo);
            if (c.grupo) {
                EXPECT_EQ(habilitados(d), c.itens);
                EXPECT_TRUE(d.DBEdit7->isEnabled()) << "a forecast still open has its value opened for change";
                EXPECT_TRUE(d.b_adiciona->isEnabled());
            }
            d.MainTable->cancel();
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
}

TEST_F(OrigemTest, LeavingTheNoteOriginsAsksBeforeUnlinkingTheNotes) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM) VALUES (13903, 10, 77003, 'M')",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM) VALUES (13904, 10, 77004, 'M')",
             "INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO) "
             "VALUES (13904, 13002, 13101, 1000)",
             "UPDATE ZELTA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 13903 WHERE SEQUENCIAL_TITULO_PAGAR = 13002",
         })
        db.exec(QString::fromLatin1(sql));
    const QString pergunta = QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?");
    auto ligacoes = [this] {
        return render(db.rows(QStringLiteral("SELECT T.SEQUENCIAL_NOTA_ENTRADA, (SELECT COUNT(*) FROM ZELTA_MAT.VENCIMENTOS_NOTA V "
                                             " WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
                                             " FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = 13002")));
    };
    alteraOculto(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.Q_NotaEntrada.recordCount(), 2) << "its own note and the note whose due date points to it";
        d.RG_OrigemEnter();
        // Contracts keep the notes: no question.
        itens(d)[1]->click();
        EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("T"));
        d.RG_OrigemEnter();
        dialogs.expect(pergunta, ui::mrNo);
        itens(d)[3]->click();
        dialogs.verify();
        EXPECT_EQ(d.RG_Origem->itemIndex(), 1);
        EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("T"));
        EXPECT_EQ(ligacoes(), QStringLiteral("13903|1"));
        dialogs.expect(pergunta, ui::mrYes);
        itens(d)[3]->click();
        dialogs.verify();
        EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("D"));
        EXPECT_TRUE(d.Q_NotaEntrada.isEmpty());
    });
    // Written at once: leaving without saving keeps the notes unlinked.
    EXPECT_EQ(ligacoes(), QStringLiteral("NULL|0"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT ORIGEM FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13002")).toString(),
              QStringLiteral("M"));
}

// Two clerks on one database file: while the first is asked to unlink the
// title's notes, the other links one more note to it or unlinks its own note.
// Nothing is unlinked, the clerk is told, and the title keeps its origin.
class OrigemDuasEstacoes : private ArquivoCompartilhado, public OrigemTest {
protected:
    OrigemDuasEstacoes() : OrigemTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FINANCEIRO2"), 102);
};

TEST_F(OrigemDuasEstacoes, UnlinkingLeavesTheNotesAnotherClerkChangedDuringTheQuestion) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM) VALUES (13903, 10, 77003, 'M')",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM) VALUES (13904, 10, 77004, 'M')",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM) VALUES (13905, 10, 77005, 'M')",
         })
        db.exec(QString::fromLatin1(sql));
    const struct {
        const char* nome;
        const char* outro;
        const char* depois; // the title's note|its due-date links
    } casos[] = {
        {"outra nota ligada", "INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                              "CODIGO_FORNECEDOR, VALOR_PAGO) VALUES (13905, 13002, 13101, 412.37)",
         "13903|13904,13905"},
        {"nota desligada", "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 13002",
         "NULL|13904"},
    };
    auto ligacoes = [this] {
        return render(db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_FIN.TITULO_PAGAR "
                                             " WHERE SEQUENCIAL_TITULO_PAGAR = 13002"))) +
               u'|' +
               render(db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.VENCIMENTOS_NOTA "
                                             " WHERE SEQUENCIAL_TITULO_PAGAR = 13002 ORDER BY 1")))
                   .replace(u';', u',');
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                               "CODIGO_FORNECEDOR, VALOR_PAGO) VALUES (13904, 13002, 13101, 1000)"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 13903 "
                               "WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
        alteraOculto(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_EQ(d.Q_NotaEntrada.recordCount(), 2);
            d.RG_OrigemEnter();
            dialogs.expect(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), ui::mrYes)
                .meanwhile([&] { outro->execute(QString::fromUtf8(c.outro)); });
            dialogs.expect(QStringLiteral("As notas relacionadas ao título foram alteradas por outro usuário enquanto a "
                                          "pergunta estava aberta. Nenhuma nota foi excluída."));
            itens(d)[3]->click();
            dialogs.verify();
            EXPECT_EQ(d.MainTable->fieldByName("ORIGEM").asString(), QStringLiteral("M"));
            EXPECT_FALSE(d.Q_NotaEntrada.isEmpty());
        });
        EXPECT_EQ(ligacoes(), QString::fromUtf8(c.depois));
        EXPECT_FALSE(db.connection().inTransaction());
    }
}

TEST_F(OrigemTest, ContractFieldBelongsToTheSupplierAndHidesForExchangeTitles) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (1, 'Fornecimento', 'FO')",
             "INSERT INTO ZELTA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (2, 'Locação', 'LO')",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (501, 1, 13102)",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (502, 1, 13101)",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (503, 2, NULL)",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (504, 1, NULL)",
             "UPDATE ZELTA_FIN.TITULO_PAGAR SET ORIGEM = 'T', ID_CONTRATO = 501 WHERE SEQUENCIAL_TITULO_PAGAR = 13003",
         })
        db.exec(QString::fromUtf8(sql));
    const QString recusa = QStringLiteral("Este contrato não pertence a este fornecedor !");
    const struct {
        int contrato;
        bool aceito;
    } casos[] = {{501, true}, {502, false}, {503, false}, {504, true}, {599, false}};
    alteraOculto(13003, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.DBEdit18->isVisibleTo(&d));
        EXPECT_TRUE(d.Label_Contrato->isVisibleTo(&d));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.contrato);
            d.MainTable->fieldByName("ID_CONTRATO").setAsInteger(c.contrato);
            if (c.aceito) {
                EXPECT_NO_THROW(d.DBEdit18Exit());
            } else {
                dialogs.expect(recusa);
                EXPECT_ANY_THROW(d.DBEdit18Exit());
            }
            dialogs.verify();
        }
    });
    // A title closed by an exchange contract never shows the field.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR, VALOR_CAMBIO) VALUES (1, 13003, 1)"));
    alteraOculto(13003, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit18->isVisibleTo(&d));
        EXPECT_FALSE(d.B_Contrato->isVisibleTo(&d));
    });
}

TEST_F(OrigemTest, ConversionPageShowsBothSidesWithTheEditedTitleInBoldNavy) {
    alteraOculto(13001, [&](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.tbs_Conversao->tabVisible()) << "no conversion"; });
    // A 31-day title under a 60-day minimum: as the destination of a conversion it closes unasked.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 60 WHERE CODIGO_EMPRESA = 10"));
    alteraOculto(13009, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.tbs_Conversao->tabVisible());
        d.PageControl1->setActivePage(d.tbs_Conversao);
        auto linhas = [](db::Query& q) {
            QStringList l;
            for (int r = 0; r < q.rowCount(); ++r)
                l << q.atRow(r, [&q] {
                    return q.fieldByName("Chave").asString() + u'=' + q.fieldByName("Valor").displayText();
                });
            return l.join(u';');
        };
        EXPECT_EQ(linhas(d.Q_ConversaoOrigem), QStringLiteral("13007=6.200,00;13008=3.800,00"));
        EXPECT_EQ(linhas(d.Q_ConversaoDestino), QStringLiteral("13009=10.000,00"));
        EXPECT_EQ(d.Label_Conversao->text(), QStringLiteral("13701"));
        EXPECT_EQ(d.Label_ValorConversao->text(), QStringLiteral("10.000,00"));
        ui::GridCell destino;
        destino.row = 0;
        d.dbg_Destino->onDrawCell(destino);
        EXPECT_TRUE(destino.bold);
        EXPECT_EQ(destino.textColor, QColor(0, 0, 128));
        ui::GridCell origem;
        origem.row = 1;
        d.dbg_Origem->onDrawCell(origem);
        EXPECT_FALSE(origem.bold);
        EXPECT_EQ(origem.textColor, QColor(Qt::black));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_Conversao.png")));
    });
    dialogs.verify();
}

} // namespace zelta::test
