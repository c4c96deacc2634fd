#include "receivables/U_Recebimento_Especie.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Titles 7301 and 7303 are collected by slip (species 5), 7302 in the
// portfolio (species 6); kind 21 ("Banco") may not settle slip titles.
class RecebimentoEspecie : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                 "VALOR, ID_ESPECIE_COBRANCA) VALUES (7301, 10, 'DUP-7301/1', 1234.57, 5)",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                 "VALOR, ID_ESPECIE_COBRANCA) VALUES (7302, 10, 'DUP-7302/1', 812.33, 6)",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                 "VALOR, ID_ESPECIE_COBRANCA) VALUES (7303, 10, 'DUP-7303/2', 407.44, 5)",
                 "INSERT INTO ZELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) "
                 "VALUES (21, 'Banco', 'B', 1)",
                 "INSERT INTO ZELTA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) "
                 "VALUES (21, 5)",
             })
            db.exec(QString::fromUtf8(sql));
    }
};

} // namespace

// Only the titles being settled are checked: a refused title elsewhere in the
// list, or left in the selection list by an earlier check, refuses nothing.
TEST_F(RecebimentoEspecie, OnlyTheTitlesBeingSettledAreCheckedAgainstTheKind) {
    const QString prefixo =
        QStringLiteral("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ");
    const struct {
        int tipo;
        QList<qint64> titulos;
        QString mensagem;
    } casos[] = {
        {21, {7301, 7302, 7303}, prefixo + QStringLiteral("DUP-7301/1, DUP-7303/2!")},
        {21, {7302}, QString()},
        {21, {7303, 7302}, prefixo + QStringLiteral("DUP-7303/2!")},
        {21, {}, QString()},
        {22, {7301, 7303}, QString()}, // a kind that refuses no species
    };
    for (const auto& c : casos) EXPECT_EQ(VerificaEspecieTipoBaixa(c.tipo, c.titulos), c.mensagem) << c.titulos.size();
}
