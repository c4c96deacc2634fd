// Billing on the demo database as the host makes it (every demo file): every
// load of companies 10 and 11 either becomes notes the authority's schema
// accepts or is refused in words, leaving nothing behind; and the orders
// billing cannot turn into a valid note are refused before anything is written.
#include "tests/billing/FaturamentoFixture.h"
#include "tests/billing/NFeEsquema.h"

#include "tests/uisupport/Clerk.h"

#include <QMap>

namespace zelta::test {
namespace {

class FaturamentoDemoCompleta : public FaturamentoTest {
protected:
    void SetUp() override {
        demoCompleta = true;
        FaturamentoTest::SetUp();
    }

    // What the load has of billing: its notes and their NF-e, titles and items.
    QString rastro(int romaneio) {
        return render(db.rows(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = :R), "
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
    ConversorNFe conversor;
    int notas = 0;
    QMap<int, QString> recusas;
    for (const QVariantList& linha : romaneios) {
        const int romaneio = linha.value(0).toInt();
        SCOPED_TRACE(romaneio);
        const QString antes = rastro(romaneio);
        const QString recusa = fatura(romaneio);
        if (!recusa.isEmpty()) {
            recusas.insert(romaneio, recusa);
            // In words, never a constraint of the database; and nothing of the load is left.
            EXPECT_TRUE(recusa.startsWith(QLatin1String("ORA-20001: "))) << recusa.toStdString();
            EXPECT_EQ(rastro(romaneio), antes);
            continue;
        }
        for (const QVariantList& nota : nfeDoRomaneio(romaneio)) {
            SCOPED_TRACE(nota.value(2).toInt());
            QString falha;
            const QString xml = conversor.nfe(nota.value(0).toInt(), nota.value(1).toInt(), &falha);
            ASSERT_FALSE(xml.isEmpty()) << falha.toStdString();
            const QString erros = validaNFe(xml.toUtf8());
            EXPECT_TRUE(erros.isEmpty()) << erros.toStdString() << "\n" << xml.toStdString();
            ++notas;
        }
    }
    for (auto r = recusas.cbegin(); r != recusas.cend(); ++r)
        std::printf("recusa %d: %s\n", r.key(), qPrintable(r.value()));
    std::printf("notas %d\n", notas);
    EXPECT_GT(notas, 10);
}

} // namespace
} // namespace zelta::test
