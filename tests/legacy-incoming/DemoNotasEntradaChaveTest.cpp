// The demo tells one story: an incoming note's access key is the key of the
// note its fields describe, so the save's key check passes on the demo's
// asset and import notes as they stand, and every item's PIS/COFINS
// situation is one the situation table knows.
#include "tests/support/DemoRows.h"
#include "tests/support/TestDatabase.h"

#include "frame/U_ZELTA.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

QString soDigitos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

TEST(DemoNotasEntrada, TheAssetAndImportNotesKeysAgreeWithTheirFieldsAndEveryItemsSituationIsRegistered) {
    TestDatabase db;
    carregaDemoCompleta(db);
    // The note as the save checks it: the state and document of its supplier
    // (its customer when it has none), the model, series, number and date typed.
    const auto notas = db.rows(QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.CHAVE_ACESSO_NFE, NVL(ES.CODIGO_ORGAO_SEFAZ, 0),"
        "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.CGC, F.CGC), N.DATA_EMISSAO,"
        "       NVL(MD.CODIGO, MDC.CODIGO), N.SERIE, N.NUMERO_NOTA, E.CGC"
        "  FROM ZELTA_MAT.NOTA_ENTRADA N"
        "  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
        "  LEFT JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
        "  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
        "  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
        "  LEFT JOIN ZELTA_MAT.ESTADO ES ON ES.UF = DECODE(F.CGC, NULL, C.UF, F.UF)"
        "  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD"
        "  LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = T.ID_MODELO_DOCUMENTO_EFD"
        " WHERE N.CHAVE_ACESSO_NFE IS NOT NULL AND N.SEQUENCIAL_NOTA_ENTRADA BETWEEN 9107001 AND 9107004"
        " ORDER BY 1"));
    ASSERT_FALSE(notas.empty());
    for (const auto& n : notas) {
        const QString nota = n[0].toString();
        SCOPED_TRACE(nota.toStdString());
        EXPECT_EQ(ValidaChaveAcesso(n[1].toString(), n[2].toInt(), soDigitos(n[3].toString()), n[4].toDate(),
                                    n[5].toInt(), n[6].toInt(), n[7].toLongLong(), soDigitos(n[8].toString())),
                  QString());
    }
    const QString semCadastro = QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.%1 FROM ZELTA_MAT.ITEM_ENTRADA I"
        " WHERE I.%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS P"
        "                                         WHERE P.CODIGO_SITUACAO_PIS_COFINS = I.%1)"
        " ORDER BY 1");
    for (const char* coluna : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS"})
        EXPECT_EQ(render(db.rows(semCadastro.arg(QLatin1String(coluna)))), QString()) << coluna;
}

} // namespace
} // namespace zelta::test
