#include "layouts/NumeracaoImpressao.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/TestDatabase.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using layouts::NumeracaoImpressao;

// Two workstations on one database file numbering incoming invoices of the
// same company from the invoices themselves: the second waits for the first's
// write-back and takes the number after it.
class NumeracaoEntradaDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        a = arquivo.open();
        b = arquivo.open();
        for (int seq : {1, 2, 3})
            a->execute(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA) "
                                      "VALUES (%1, 2, %2)")
                           .arg(seq)
                           .arg(seq == 1 ? QStringLiteral("57") : QStringLiteral("NULL")));
        baseA.adopt(a.get());
        baseB.adopt(b.get());
    }
    static std::function<double()> proxima(const QString& base) {
        return [base] {
            return db::Query::scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_NOTA), 0) + 1 FROM ZELTA_MAT.NOTA_ENTRADA "
                                                    "WHERE CODIGO_EMPRESA = 2"),
                                     {}, QVariant(), base)
                .toDouble();
        };
    }
    static std::function<void()> grava(db::Connection& c, int seq, double numero) {
        return [&c, seq, numero] {
            c.execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = %1, USO_INTERNO = 'I' "
                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                          .arg(numero)
                          .arg(seq));
        };
    }

    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> a, b;
    db::Database baseA{QStringLiteral("Estacao_A")};
    db::Database baseB{QStringLiteral("Estacao_B")};
    NumeracaoImpressao primeira{QStringLiteral("Estacao_A")};
    NumeracaoImpressao segunda{QStringLiteral("Estacao_B")};
};

TEST_F(NumeracaoEntradaDuasEstacoes, TheSecondWaitsAndTakesTheNextNumber) {
    const QString recurso = QStringLiteral("ZELTA_MAT.NOTA_ENTRADA");
    ASSERT_EQ(primeira.reserva(recurso, 2, proxima(QStringLiteral("Estacao_A"))), 58);
    QString erro;
    QTimer::singleShot(NumeracaoImpressao::kMostraEsperaAposMs + 200, [&] {
        try {
            primeira.grava(grava(*a, 2, 58));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    EXPECT_EQ(segunda.reserva(recurso, 2, proxima(QStringLiteral("Estacao_B"))), 59);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    segunda.grava(grava(*b, 3, 59));
    const db::Result numeros = b->execute(QStringLiteral(
        "SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 2 ORDER BY SEQUENCIAL_NOTA_ENTRADA"));
    ASSERT_EQ(numeros.rows.size(), 3);
    EXPECT_EQ(numeros.rows[1].value(0).toInt(), 58);
    EXPECT_EQ(numeros.rows[2].value(0).toInt(), 59);
}

// A failing write-back leaves nothing and frees the number for the next.
TEST_F(NumeracaoEntradaDuasEstacoes, AFailedWriteBackFreesTheNumber) {
    const QString recurso = QStringLiteral("ZELTA_MAT.NOTA_ENTRADA");
    ASSERT_EQ(primeira.reserva(recurso, 2, proxima(QStringLiteral("Estacao_A"))), 58);
    EXPECT_THROW(primeira.grava([&] {
        grava(*a, 2, 58)();
        a->execute(QStringLiteral("UPDATE ZELTA_MAT.TABELA_QUE_NAO_EXISTE SET X = 1"));
    }),
                 std::exception);
    EXPECT_FALSE(primeira.reservado());
    EXPECT_EQ(segunda.reserva(recurso, 2, proxima(QStringLiteral("Estacao_B"))), 58);
    segunda.libera();
}

} // namespace
} // namespace zelta::test
