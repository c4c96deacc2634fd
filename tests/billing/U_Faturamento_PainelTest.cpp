// The billing day in the window's header: its state and buttons, opening and
// closing it on the server, the status panels and the documents behind them.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_DocumentosInconsistentes.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zelta::test {
namespace {

QString hojeTexto() { return DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")); }

struct CasoSituacao {
    const char* nome;
    const char* situacao;   // nullptr: the day has no row
    bool etiqueta;
    const char* texto;
    bool abrir, fechar;
};

class SituacaoDia : public FaturamentoTest, public ::testing::WithParamInterface<CasoSituacao> {};

TEST_P(SituacaoDia, SetsTheLabelAndTheButtons) {
    const CasoSituacao& c = GetParam();
    if (c.situacao)
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = :S WHERE ID_CONTROLE_DATA_FATURAMENTO = 902"),
                params({{QStringLiteral("S"), QString::fromLatin1(c.situacao)}}));
    else
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO WHERE ID_CONTROLE_DATA_FATURAMENTO = 902"));
    TF_Faturamento& f = abre();
    EXPECT_EQ(f.pnl_EtiquetaSituacaoFat->isVisible(), c.etiqueta);
    if (c.etiqueta) {
        EXPECT_EQ(f.pnl_EtiquetaSituacaoFat->text(), QString::fromLatin1(c.texto));
    }
    EXPECT_EQ(f.btn_abrir->isEnabled(), c.abrir);
    EXPECT_EQ(f.btn_Fechar->isEnabled(), c.fechar);
}

INSTANTIATE_TEST_SUITE_P(Situacoes, SituacaoDia,
                         ::testing::Values(CasoSituacao{"Aberto", "A", true, "ABERTO", false, true},
                                           CasoSituacao{"Fechado", "F", true, "FECHADO", true, false},
                                           CasoSituacao{"NaoAberto", "P", false, "", true, false},
                                           CasoSituacao{"SemLinha", nullptr, false, "", true, false},
                                           CasoSituacao{"Desconhecida", "X", false, "", true, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FaturamentoTest, YesterdaysDayShowsWhoOpenedAndClosedIt) {
    TF_Faturamento& f = abre();
    f.ZozazoDateTimeEdit3_new->setDate(DataHoraServidor().date().addDays(-1));
    EXPECT_EQ(f.pnl_EtiquetaSituacaoFat->text(), QStringLiteral("FECHADO"));
    const QString ontem = DataHoraServidor().date().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(f.DBTXT_UsuarioAbertura->text(), QStringLiteral("FATURAMENTO ") + ontem + QStringLiteral(" 06:00:00"));
    EXPECT_EQ(f.DBTXT_UsuarioFechamento->text(), QStringLiteral("FATURAMENTO ") + ontem + QStringLiteral(" 19:00:00"));
}

TEST_F(FaturamentoTest, ClosingADayWithAnUnsentContingencyNoteAsksAndNoLeavesItOpen) {
    TF_Faturamento& f = abre();
    dialogs.expect(QStringLiteral("Deseja Fechar o Faturamento do dia ") + hojeTexto() + QStringLiteral("?"), ui::mrYes)
        .type(ui::mtConfirmation);
    dialogs.expect(QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"), ui::mrNo);
    click(f, QStringLiteral("btn_Fechar"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO WHERE ID_CONTROLE_DATA_FATURAMENTO = 902")),
              QStringLiteral("A"));

    dialogs.expect(QStringLiteral("Deseja Fechar o Faturamento do dia ") + hojeTexto() + QStringLiteral("?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"), ui::mrYes);
    click(f, QStringLiteral("btn_Fechar"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO || USUARIO_FECHAMENTO FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO "
                                      " WHERE ID_CONTROLE_DATA_FATURAMENTO = 902")),
              QStringLiteral("FOPERADOR"));
    EXPECT_EQ(f.pnl_EtiquetaSituacaoFat->text(), QStringLiteral("FECHADO"));
    EXPECT_TRUE(f.btn_abrir->isEnabled());
    EXPECT_FALSE(f.btn_Fechar->isEnabled());
}

TEST_F(FaturamentoTest, ClosingWithoutContingencyAsksOnceAndAnsweringNoDoesNothing) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 91002"));
    TF_Faturamento& f = abre();
    dialogs.expect(QStringLiteral("Deseja Fechar o Faturamento do dia ") + hojeTexto() + QStringLiteral("?"), ui::mrNo);
    click(f, QStringLiteral("btn_Fechar"));
    dialogs.expect(QStringLiteral("Deseja Fechar o Faturamento do dia ") + hojeTexto() + QStringLiteral("?"), ui::mrYes);
    click(f, QStringLiteral("btn_Fechar"));
    EXPECT_EQ(f.pnl_EtiquetaSituacaoFat->text(), QStringLiteral("FECHADO"));
}

TEST_F(FaturamentoTest, OpeningAnotherDayWhileOneIsOpenShowsTheServersRefusal) {
    TF_Faturamento& f = abre();
    const QDate amanha = DataHoraServidor().date().addDays(1);
    f.ZozazoDateTimeEdit3_new->setDate(amanha);
    EXPECT_FALSE(f.pnl_EtiquetaSituacaoFat->isVisible());
    const QString dia = amanha.toString(QStringLiteral("dd/MM/yyyy"));
    dialogs.expect(QStringLiteral("Deseja Abrir o Faturamento do dia ") + dia + QStringLiteral("?"), ui::mrYes);
    dialogs.expectMatch(QStringLiteral("^Erro: .*A data de faturamento ") + hojeTexto() + QStringLiteral(" ainda está aberta"))
        .type(ui::mtInformation);
    click(f, QStringLiteral("btn_abrir"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO WHERE CODIGO_EMPRESA = 10")).toInt(), 2);

    // Once today is closed, tomorrow opens.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F' WHERE ID_CONTROLE_DATA_FATURAMENTO = 902"));
    dialogs.expect(QStringLiteral("Deseja Abrir o Faturamento do dia ") + dia + QStringLiteral("?"), ui::mrYes);
    click(f, QStringLiteral("btn_abrir"));
    EXPECT_EQ(f.pnl_EtiquetaSituacaoFat->text(), QStringLiteral("ABERTO"));
    EXPECT_FALSE(f.btn_abrir->isEnabled());
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO || USUARIO_ABERTURA FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO "
                                      " WHERE CODIGO_EMPRESA = 10 AND DATA_FATURAMENTO = TRUNC(SYSDATE) + 1")),
              QStringLiteral("AOPERADOR"));
}

TEST_F(FaturamentoTest, AllCompaniesCountNothingAndListNothing) {
    TF_Faturamento& f = abre();
    EXPECT_EQ(f.Q_Painel.fieldByName("QTD_FATURADA").asInteger(), 4);
    f.combo_empresas->setKeyValue(0);
    f.combo_empresasCloseUp(f.combo_empresas);
    click(f, QStringLiteral("btnAtualizar"));
    for (const char* campo : {"QTD_FATURADA", "QTD_AUTORIZADA", "QTD_DIGITACAO", "QTD_PROCESSAMENTO", "QTD_CONTINGENCIA",
                              "QTD_ANTERIORES", "QTD_DENEGADA", "QTD_CANCELADA"})
        EXPECT_EQ(f.Q_Painel.fieldByName(campo).asInteger(), 0) << campo;
    dialogs.expect(QStringLiteral("Sem dados para exibir!")).type(ui::mtInformation);
    f.ExibeDocumentosPainel(QStringLiteral("F"));
}

// A refresh of the panels is one statement, reading the company's notes of
// the day (and earlier days' contingencies) through the (company, departure
// date) index, never every note of the company.
TEST_F(FaturamentoTest, RefreshingThePanelsIsOneStatementOverTheDaysNotesByIndex) {
    TF_Faturamento& f = abre();
    QStringList lidas;
    db.engine().setStatementHook([&](const QString& sql, bool) {
        if (sql.contains(QLatin1String("ZELTA_MAT.NOTA_SAIDA"))) lidas << sql;
    });
    click(f, QStringLiteral("btnAtualizar"));
    db.engine().setStatementHook({});
    ASSERT_EQ(lidas.size(), 1) << lidas.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(f.Q_Painel.fieldByName("QTD_FATURADA").asInteger(), 4);
    const QStringList passos = db.engine().explain(lidas[0], f.Q_Painel.params().toParams()).steps;
    ASSERT_FALSE(passos.isEmpty());
    int peloIndice = 0;
    for (const QString& passo : passos) {
        EXPECT_FALSE(passo.contains(QLatin1String("SCAN NS"))) << passo.toStdString();
        if (passo.contains(QLatin1String("SEARCH NS USING INDEX ZELTA_MAT.NOTA_SAIDA_EMPRESA_SAIDA"))) ++peloIndice;
    }
    EXPECT_EQ(peloIndice, 2) << passos.join(u'\n').toStdString();
}

// Opening the window reads the panels and the day's state once each: the
// day written into the header by the window itself is no change of the clerk's.
TEST_F(FaturamentoTest, OpeningReadsThePanelsAndTheDaysStateOnce) {
    QStringList painel, situacao;
    db.engine().setStatementHook([&](const QString& sql, bool aninhado) {
        if (aninhado) return;
        if (sql.contains(QLatin1String("QTD_FATURADA"))) painel << sql;
        if (sql.contains(QLatin1String("ZELTA_FIS.CONTROLE_DATA_FATURAMENTO"))) situacao << sql;
    });
    TF_Faturamento& f = abre();
    db.engine().setStatementHook({});
    EXPECT_EQ(painel.size(), 1);
    EXPECT_EQ(situacao.size(), 1);
    EXPECT_EQ(f.Q_Painel.fieldByName("QTD_FATURADA").asInteger(), 4);
}

// --- Panels and their lists ------------------------------------------------------------------

// More notes of company 10 beside the demo's: one of each kind the panels
// tell apart, and the cases where the counts used to disagree with the lists.
void maisNotas(TestDatabase& db) {
    struct Nota {
        int id;
        int pedido;
        const char* situacaoNf;
        int forma;
        int diasAtras;
    };
    const Nota notas[] = {
        {92001, 8104, "D", 1, 0},   // typing
        {92002, 8104, "G", 1, 0},   // denied
        {92003, 8105, "G", 5, 0},   // denied in contingency: neither denied nor contingency
        {92004, 8105, "P", 2, 3},   // contingency three days ago: "Anteriores"
        {92005, 8106, "C", 5, 0},   // cancelled in contingency: counted, and now listed
        {92006, 8103, "A", 1, 0},   // authorised note of an order not billed yet: not "Faturadas"
        {92007, 8104, "P", 3, 1},   // contingency yesterday: "Anteriores"
    };
    for (const Nota& n : notas) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                               "TIPO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DEST_NOME, DATA_EMISSAO, DATA_SAIDA) "
                               "VALUES (:I, 10, :I, 1, 1, :S, :F, 'Cliente', TRUNC(SYSDATE) - :D, TRUNC(SYSDATE) - :D)"),
                params({{QStringLiteral("I"), n.id}, {QStringLiteral("S"), QString::fromLatin1(n.situacaoNf)},
                        {QStringLiteral("F"), n.forma}, {QStringLiteral("D"), n.diasAtras}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                               "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, DATA_SAIDA, ORIGEM) "
                               "VALUES (:I, 10, :I, :I, :P, 5103, 'G', TRUNC(SYSDATE) - :D, 'A')"),
                params({{QStringLiteral("I"), n.id}, {QStringLiteral("P"), n.pedido}, {QStringLiteral("D"), n.diasAtras}}));
    }
    // A note of another origin and one of another company never count.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_SAIDA = 92006"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                           "SEQUENCIAL_PEDIDO, SITUACAO, DATA_SAIDA, ORIGEM) VALUES (92099, 10, 92099, 92006, 8103, 'I', "
                           "TRUNC(SYSDATE), 'A')"));
}

struct CasoPainel {
    const char* codigo;
    const char* campo;
    int esperado;
};

class PainelDocumentos : public FaturamentoTest, public ::testing::WithParamInterface<CasoPainel> {};

TEST_P(PainelDocumentos, ListShowsExactlyWhatThePanelCounts) {
    const CasoPainel& c = GetParam();
    maisNotas(db);
    TF_Faturamento& f = abre();
    const int contagem = int(f.Q_Painel.fieldByName(c.campo).asInteger());
    EXPECT_EQ(contagem, c.esperado);
    int linhas = -1;
    if (contagem == 0) {
        dialogs.expect(QStringLiteral("Sem dados para exibir!"));
        linhas = 0;
    } else {
        runner.expectForm<TF_DocumentosInconsistentes>([&linhas](TF_DocumentosInconsistentes& lista) {
            linhas = lista.Q_DocumentosInconsistentes.recordCount();
            EXPECT_EQ(lista.lblNotasFiscais->text(),
                      QStringLiteral("Notas Fiscais: %1")
                          .arg(lista.Q_DocumentosInconsistentes.fieldByName("NOTAS_FISCAIS").asInteger()));
            lista.close();
        });
    }
    f.ExibeDocumentosPainel(QString::fromLatin1(c.codigo));
    EXPECT_EQ(linhas, contagem);
}

// Today: demo notes 91001 (processing), 91002 (contingency), 91003/91004
// (authorised), 91005 (cancelled), plus the notes above.
INSTANTIATE_TEST_SUITE_P(Paineis, PainelDocumentos,
                         ::testing::Values(CasoPainel{"F", "QTD_FATURADA", 6}, CasoPainel{"A", "QTD_AUTORIZADA", 3},
                                           CasoPainel{"DI", "QTD_DIGITACAO", 1}, CasoPainel{"P", "QTD_PROCESSAMENTO", 1},
                                           CasoPainel{"CO", "QTD_CONTINGENCIA", 1}, CasoPainel{"COA", "QTD_ANTERIORES", 2},
                                           CasoPainel{"D", "QTD_DENEGADA", 1}, CasoPainel{"C", "QTD_CANCELADA", 2}),
                         [](const auto& info) { return std::string(info.param.codigo); });

TEST_F(FaturamentoTest, ClickingAPanelListsItsDocuments) {
    TF_Faturamento& f = abre();
    runner.expectForm<TF_DocumentosInconsistentes>([](TF_DocumentosInconsistentes& lista) {
        EXPECT_EQ(lista.Q_DocumentosInconsistentes.recordCount(), 2);
        EXPECT_EQ(lista.Q_DocumentosInconsistentes.fieldByName("SITUACAO").asString(), QStringLiteral("Autorizada"));
        lista.close();
    });
    QTest::mouseClick(f.pnl_autorizadas, Qt::LeftButton);
}

TEST_F(FaturamentoTest, DocumentsSearchMarksTheirLoadsAndShowsEveryClassOfLoad) {
    TF_Faturamento& f = abre();
    EXPECT_EQ(classes(), QStringList{QStringLiteral("5101:P")});
    runner.expectForm<TF_DocumentosInconsistentes>([](TF_DocumentosInconsistentes& lista) {
        click(lista, QStringLiteral("B_Localiza"));
    });
    f.ExibeDocumentosPainel(QStringLiteral("F"));
    EXPECT_EQ(f.exibindoNotasPaineis(), 1);
    EXPECT_TRUE(f.cbAptosFaturar->isChecked() && f.cbFaturados->isChecked() && f.cbAutorizados->isChecked());
    EXPECT_EQ(classes().size(), 4);
    QStringList marcados;
    for (const QVariantList& r : db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 99 ORDER BY NUMERO")))
        marcados << r.value(0).toString();
    EXPECT_EQ(marcados, (QStringList{QStringLiteral("5103"), QStringLiteral("5104")}));
    EXPECT_EQ(f.DataInicial->date(), DataHoraServidor().date());
}

// Company 19's two billed orders: 8190 (load 5190, two days ago) with a
// printed note and a generated one of a category whose notes need no fiscal
// validity; 8191 (load 5191, yesterday) with a generated note, a cancelled one
// and a manual one. All leave today.
class DocumentosInconsistentes : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                 "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1190, 'Remessa sem validade fiscal', 1, 1)",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                 "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1191, 'Venda', 1, 0)",
                 "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
                 "VALUES (5190, 19, TRUNC(SYSDATE) - 2 + 8/24, 'A')",
                 "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
                 "VALUES (5191, 19, TRUNC(SYSDATE) - 1 + 15/24, 'A')",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, "
                 "SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8190, 19, 31190, 5190, 'F', 2001, 1190)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, "
                 "SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8191, 19, 31191, 5191, 'F', 2003, 1191)"})
            db.exec(QString::fromUtf8(sql));
        struct Nota {
            int id;
            int pedido;
            const char* situacao;   // of the invoice
            const char* situacaoNf; // of its NF-e record
            const char* origem;
        };
        const Nota notas[] = {
            {93001, 8190, "I", "A", "A"}, {93002, 8190, "G", "A", "A"}, {93003, 8191, "G", "A", "A"},
            {93004, 8191, "G", "A", "M"}, {93005, 8191, "C", "C", "A"},
        };
        for (const Nota& n : notas) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
                                   "SERIE, TIPO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DEST_NOME, DATA_EMISSAO, DATA_SAIDA) "
                                   "VALUES (:I, 19, :I, 1, 1, :S, 1, 'Cliente', TRUNC(SYSDATE), TRUNC(SYSDATE))"),
                    params({{QStringLiteral("I"), n.id}, {QStringLiteral("S"), QString::fromLatin1(n.situacaoNf)}}));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, DATA_SAIDA, ORIGEM) "
                                   "VALUES (:I, 19, :I, :I, :P, :R, :S, TRUNC(SYSDATE), :O)"),
                    params({{QStringLiteral("I"), n.id},
                            {QStringLiteral("P"), n.pedido},
                            {QStringLiteral("R"), n.pedido - 3000},
                            {QStringLiteral("S"), QString::fromLatin1(n.situacao)},
                            {QStringLiteral("O"), QString::fromLatin1(n.origem)}}));
        }
    }

    // Opens the list of company 19 with `blocos` on; the listed note numbers.
    QStringList abre(TF_DocumentosInconsistentes& lista, const QStringList& blocos) {
        db::Query& q = lista.Q_DocumentosInconsistentes;
        AtivaBlocosSQL(q, TF_DocumentosInconsistentes::Blocos(), false);
        AtivaBlocosSQL(q, blocos, true);
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(19);
        q.open();
        QStringList numeros;
        for (int linha = 0; linha < q.rowCount(); ++linha)
            numeros << q.atRow(linha, [&q] { return q.fieldByName("NUMERO").asString(); });
        return numeros;
    }
};

// The counts are over the whole list, each row adding its order's notes:
// 8190 has 2 notes, both counted as printed (the generated one's category
// needs no fiscal validity); 8191 has 2 (its manual note left out), only the
// cancelled one printed. 8 notes, 6 printed.
TEST_F(DocumentosInconsistentes, CountsEachListedOrdersNotesAndTheLoadsDates) {
    TF_DocumentosInconsistentes lista;
    const QStringList faturados = {QStringLiteral("CRITERIO-FATURADO")};
    EXPECT_EQ(abre(lista, faturados), (QStringList{QStringLiteral("93001"), QStringLiteral("93002"),
                                                   QStringLiteral("93003"), QStringLiteral("93005")}));
    const db::Query& q = lista.Q_DocumentosInconsistentes;
    EXPECT_EQ(q.fieldByName("NOTAS_FISCAIS").asInteger(), 8);
    EXPECT_EQ(q.fieldByName("NOTAS_IMPRESSAS").asInteger(), 6);
    EXPECT_EQ(lista.lblNotasFiscais->text(), QStringLiteral("Notas Fiscais: 8"));
    EXPECT_EQ(lista.lblNotasImpressas->text(), QStringLiteral("Notas Impressas: 6"));
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ(q.fieldByName("MENOR_DATA").asDateTime(), QDateTime(hoje.addDays(-2), QTime(0, 0)));
    EXPECT_EQ(q.fieldByName("MAIOR_DATA").asDateTime(), QDateTime(hoje.addDays(-1), QTime(0, 0)));
    EXPECT_EQ(lista.caption(), QStringLiteral("Documentos Inconsistentes"));
    EXPECT_EQ(lista.B_Localiza->text(), QStringLiteral("Exibir Notas"));
    EXPECT_TRUE(salvaArtefato(lista, QStringLiteral("documentos_inconsistentes.png")));
}

// With the second billed criterion the comparison is made on the totals: one
// note still to print lists every row; none left empties the list.
TEST_F(DocumentosInconsistentes, SecondBilledCriterionComparesTheTotals) {
    const QStringList blocos = {QStringLiteral("CRITERIO-FATURADO"), QStringLiteral("CRITERIO-FATURADO-02")};
    {
        TF_DocumentosInconsistentes lista;
        EXPECT_EQ(abre(lista, blocos).size(), 4);
    }
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'R' WHERE SEQUENCIAL_NOTA_SAIDA = 93003"));
    TF_DocumentosInconsistentes lista;
    EXPECT_TRUE(abre(lista, blocos).isEmpty());
}

// The contingency criterion takes the records still in processing, whatever
// their emission form.
TEST_F(DocumentosInconsistentes, ContingencyCriterionTakesTheRecordsInProcessing) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 93002"));
    TF_DocumentosInconsistentes lista;
    EXPECT_EQ(abre(lista, {QStringLiteral("CRITERIO-CONTINGENCIA")}), QStringList{QStringLiteral("93002")});
}

} // namespace
} // namespace zelta::test
