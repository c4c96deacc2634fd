#include "frame/U_ZELTA.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAgrelon.h"
#include "platform/db/Database.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Invoices of load 77 listed in the window's clausula_in, each tied to its
// order by a general load item; each item 2 units at 17,3456 (34,69 a row).
// Company 5's last number is 1000.
class SaidaAgrelon : public NotaSaidaHistoria {
protected:
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        servicos.ports[QStringLiteral("LPT1")] = QStringLiteral("file:/tmp/lpt1");
    }
    int notaAgrelon(int seq, int numero, int produtos, int itensCarga = 1, const QString& situacao = {}) {
        nota({seq, numero, 5, 901, produtos, situacao});
        exec(QStringLiteral(
                 "UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 17.3456 WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        for (int k = 0; k < itensCarga; ++k)
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
                                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (:I, 77, :S, :S, 'GE')"),
                 {{QStringLiteral("I"), seq * 10 + k}, {QStringLiteral("S"), seq}});
        return seq;
    }
    // A lot of the order's item, with its stock exit.
    void lote(int pedido, int id) {
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                            "SEQUENCIAL_PRODUTO) VALUES (:I, :P, 1)"),
             {{QStringLiteral("I"), id}, {QStringLiteral("P"), pedido}});
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, "
                            "SEQUENCIAL_PRODUTO, OPERACAO) VALUES (:I, 1, 'S')"),
             {{QStringLiteral("I"), id}});
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                            "ID_LOTE, SEQUENCIAL_CONTA_CORRENTE) VALUES (:I, :I, 'L-' || :I, :I)"),
             {{QStringLiteral("I"), id}});
    }
    // A title of the order in a currency index.
    void titulo(int pedido, int id, const QString& numero, double valor, const QVariant& indice) {
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                            "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE) "
                            "VALUES (:I, 5, :N, 901, :V, TO_DATE('10/12/2026', 'DD/MM/YYYY'), "
                            "TO_DATE('10/01/2027', 'DD/MM/YYYY') + :I - 1, :X)"),
             {{QStringLiteral("I"), id},
              {QStringLiteral("N"), numero},
              {QStringLiteral("V"), valor},
              {QStringLiteral("X"), indice}});
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:I, :P, :P, 0)"),
             {{QStringLiteral("I"), id}, {QStringLiteral("P"), pedido}});
    }
    void lista(const QString& ids) { janela->clausula_in = ids; }
    void agrelon() { executa(&ImprimeNotaSaidaAgrelon); }
    const print::Document& doc() const { return janela->RDprint3.documento(); }
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(doc(), pagina, linha).mid(coluna - 1, n);
    }
    QString marca(int seq) {
        return render(db.rows(QStringLiteral("SELECT NVL(SITUACAO, '-'), NVL(SERIE, '-'), NOTA_SAIDA FROM "
                                             "ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                              params({{QStringLiteral("S"), seq}})));
    }
    QString sequencia() {
        return render(db.rows(
            QStringLiteral("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 5")));
    }
    QString documentoLote(int id) {
        return render(db.rows(QStringLiteral("SELECT NVL(DOCUMENTO, '-') FROM ZELTA_MAT.CONTA_CORRENTE_PRODUTO "
                                             "WHERE SEQUENCIAL_CONTA_CORRENTE = :I"),
                              params({{QStringLiteral("I"), id}})));
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
};

// Sixteen one-line items fit the first page (lines 21 to 36: a break needs
// units left over); with seventeen, the 17th goes to a second page below the
// total brought forward. Each invoice not yet printed is numbered from the
// company's sequence in invoice-number order, and its lots take the number.
TEST_F(SaidaAgrelon, SixteenUnitsOnOnePageSeventeenCarried) {
    notaAgrelon(1, 4711, 16);
    notaAgrelon(2, 4712, 17);
    lote(2, 901);
    lista(QStringLiteral("2,1"));
    agrelon();
    ASSERT_EQ(servicos.raw.size() + servicos.printed.size(), 1u) << "one job for the run";
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(janela->RDprint3.TamanhoQteLinhas, 66);
    EXPECT_EQ(at(1, 21, 2, 4), QStringLiteral("1001"));
    EXPECT_EQ(at(1, 36, 2, 4), QStringLiteral("1016"));
    EXPECT_EQ(at(1, 37, 1), QString());
    EXPECT_EQ(at(1, 38, 1), QString());
    EXPECT_EQ(at(1, 42, 82, 8), QStringLiteral("3.200,00"));

    EXPECT_EQ(at(2, 21, 79, 14), QStringLiteral("         34,69"));
    EXPECT_EQ(at(2, 21, 93, 4), QStringLiteral(" 12%"));
    EXPECT_EQ(at(2, 36, 2, 4), QStringLiteral("1016"));
    // 16 x 34,69
    EXPECT_EQ(at(2, 38, 28), QStringLiteral("A TRANSPORTAR....    555,04"));
    EXPECT_EQ(at(2, 39, 8), QStringLiteral("Nr. Pedido: 5002"));
    EXPECT_EQ(at(2, 42, 8, 6), QStringLiteral("******"));
    EXPECT_EQ(at(2, 51, 85, 7), QStringLiteral("*******"));
    EXPECT_EQ(at(3, 22, 1), QStringLiteral("DE TRANSPORTE .....  555,04"));
    EXPECT_EQ(at(3, 23, 2, 4), QStringLiteral("1017"));
    EXPECT_EQ(at(3, 42, 82, 8), QStringLiteral("3.400,00"));

    EXPECT_EQ(marca(1), QStringLiteral("I|1|1001"));
    EXPECT_EQ(marca(2), QStringLiteral("I|1|1002"));
    EXPECT_EQ(sequencia(), QStringLiteral("1002"));
    EXPECT_EQ(documentoLote(901), QStringLiteral("1002"));
}

// The number reserved: a next number ending in six zeros is skipped, one of
// six digits is not; an invoice printed before keeps its number and reserves
// none. Under form control the window's number goes on the lots and advances,
// the stored numbers stay and the series becomes "U".
TEST_F(SaidaAgrelon, TheNumberReserved) {
    struct Caso {
        int ultima;
        int esperada;
    };
    const Caso casos[] = {{1999999, 2000001}, {199999, 200000}};
    int seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ultima);
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :N WHERE CODIGO_EMPRESA = 5"),
             {{QStringLiteral("N"), c.ultima}});
        notaAgrelon(seq, 0, 1);
        lista(QString::number(seq));
        agrelon();
        EXPECT_EQ(marca(seq), QStringLiteral("I|1|%1").arg(c.esperada));
        EXPECT_EQ(sequencia(), QString::number(c.esperada));
        EXPECT_EQ(janela->numero_nota_inicial, c.esperada);
        ++seq;
    }

    notaAgrelon(3, 777, 1, 1, QStringLiteral("I"));
    lote(3, 903);
    lista(QStringLiteral("3"));
    agrelon();
    EXPECT_EQ(marca(3), QStringLiteral("I|-|777"));
    EXPECT_EQ(sequencia(), QStringLiteral("200000"));
    EXPECT_EQ(documentoLote(903), QStringLiteral("777"));

    notaAgrelon(4, 4714, 1);
    notaAgrelon(5, 4715, 1);
    lote(5, 905);
    lista(QStringLiteral("4,5"));
    janela->controla_formulario = 1;
    janela->numero_nota_inicial = 612;
    agrelon();
    EXPECT_EQ(marca(4), QStringLiteral("I|U|4714"));
    EXPECT_EQ(marca(5), QStringLiteral("I|U|4715"));
    EXPECT_EQ(documentoLote(905), QStringLiteral("613"));
    EXPECT_EQ(janela->numero_nota_inicial, 614);
    EXPECT_EQ(sequencia(), QStringLiteral("200000"));
}

// A failing write-back of the number leaves nothing of it (the sequence, the
// invoice); a refused set-up and an empty list write nothing either; and the
// reservation commits none of the session's own pending work.
TEST_F(SaidaAgrelon, FailuresLeaveNothingAndTheCallersWorkIsItsOwn) {
    notaAgrelon(1, 4711, 1, 2);
    lista(QString());
    dialogs.expect(QStringLiteral("Nenhuma nota selecionada para impressão."));
    agrelon();
    EXPECT_EQ(servicos.setupCalls, 0);

    servicos.setupAnswers = {false};
    lista(QStringLiteral("1"));
    EXPECT_THROW(agrelon(), Abort);
    EXPECT_EQ(marca(1), QStringLiteral("-|-|4711"));

    const QString texto = janela->Q_Atualiza_Nota.sql().text();
    janela->Q_Atualiza_Nota.sql().setText(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = :nota, NAO_EXISTE = :empresa "
                       "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND 0 < :sequencial_pedido"));
    EXPECT_ANY_THROW(agrelon());
    EXPECT_EQ(marca(1), QStringLiteral("-|-|4711"));
    EXPECT_EQ(sequencia(), QStringLiteral("1000"));
    janela->Q_Atualiza_Nota.sql().setText(texto);

    // The session's own pending change is still the session's to undo.
    db::Database* banco = db::Database::find(DataBaseName());
    ASSERT_NE(banco, nullptr);
    banco->startTransaction();
    exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'XYZ9Z99' WHERE SEQUENCIAL_ROMANEIO = 77"));
    agrelon();
    EXPECT_EQ(doc().pageCount(), 1) << "two load items, one invoice";
    banco->rollback();
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT PLACA_VEICULO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 77"))),
        QStringLiteral("ABC1D23"));
}

// Titles in an index print their value times the index at the issue date;
// in the national currency, or in no index at all, as they stand (never 0).
// Only four titles print.
TEST_F(SaidaAgrelon, TitlesInTheirIndex) {
    exec(QStringLiteral("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'DOLAR')"));
    exec(QStringLiteral("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')"));
    exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) "
                       "VALUES (7, TO_DATE('09/12/2026', 'DD/MM/YYYY'), 5.4317)"));
    struct Caso {
        QVariant indice;
        QString primeiro;
    };
    // 1.234,57 x 5,4317 = 6.705,813869
    const Caso casos[] = {{7, QStringLiteral("       6.705,81")},
                          {1, QStringLiteral("       1.234,57")},
                          {QVariant(), QStringLiteral("       1.234,57")}};
    int seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(seq);
        notaAgrelon(seq, 0, 1);
        for (int t = 1; t <= 5; ++t)
            titulo(seq, seq * 10 + t, QStringLiteral("%1-%2").arg(4700 + seq).arg(t), t == 1 ? 1234.57 : 100.01 * t,
                   c.indice);
        lista(QString::number(seq));
        agrelon();
        EXPECT_EQ(at(1, 17, 31, 15), c.primeiro);
        EXPECT_EQ(at(1, 17, 2, 5), QStringLiteral("%1-").arg(1000 + seq));
        EXPECT_FALSE(at(1, 18, 65).isEmpty()) << "the fourth title";
        EXPECT_FALSE(doc().pageCount() > 1);
        ++seq;
    }
    // The fifth title is left out: nothing past the fourth on lines 17 and 18.
    EXPECT_EQ(at(1, 19, 1).trimmed(), QString());
}

// A product observation of 56 to 175 characters takes three lines, in two
// pieces, cut at 175; the item's units count it.
TEST_F(SaidaAgrelon, LongProductObservation) {
    notaAgrelon(1, 4711, 1);
    const QString obs = QString(60, u'A') + QString(130, u'B');
    exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET OBSERVACAO = :O WHERE SEQUENCIAL_PRODUTO = 1"),
         {{QStringLiteral("O"), obs}});
    lista(QStringLiteral("1"));
    agrelon();
    EXPECT_EQ(at(1, 22, 7).trimmed(), QString(55, u'A'));
    EXPECT_EQ(at(1, 23, 7).trimmed(), QString(5, u'A') + QString(115, u'B'));
    // The packaging declaration, without accents, and the plant's registration.
    EXPECT_EQ(at(1, 53, 2, 60), QStringLiteral("Declaramos que o(s) produto(s) esta(ao) adequadamente embala"));
    EXPECT_EQ(at(1, 40, 78, 19), QStringLiteral("REG. MAPA MS-1234-5"));
}

} // namespace
} // namespace zelta::test
