// The one insert of an incoming invoice's payable title and its cost block,
// shared by the windows that create such titles.
#include "incoming/xmlimport/U_TituloPagarNotaEntrada.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace zelta {

namespace {

// Writes an incoming invoice's payable title and its cost lines, each as one PL/SQL block run
// through executa. The title goes in first, under a key the caller supplies, and the cost call
// then names it by that key together with the invoice's. Placeholders are matched by name, so a
// renamed one must change in the block and in the bind list alike.
constexpr const char* kInsereTituloPagar = R"(BEGIN
  INSERT /*PRG #1766*/ INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO,
         DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO,
         DESPESAS, DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_EMPRESA, CODIGO_INDICE,
         NUMERO_TITULO_BANCO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA_LOCAL)
  VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO, :DATA_VENCIMENTO, :VALOR,
         :NUMERO_TITULO, 0, 0, 0, 0, 0, 0, 0, 0, 0,
         (SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA),
         'M', :CODIGO_EMPRESA,
         (SELECT CODIGO_INDICE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA), '.',
         :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA_LOCAL);
END;)";

// This variant leaves the title's approval state untouched.
constexpr const char* kCustoTitulo =
    "BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:NOTA, :TITULO); END;";

// The approval runs between switching replication mode on and off, so the order of the statements
// matters. NVL lets a title with a null state be approved too, since null <> 'A' would not be
// true; one already at 'A' is not written again.
constexpr const char* kCustoTituloAprovado =
    "BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:NOTA, :TITULO); "
    "ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; "
    "UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO "
    "AND NVL(SITUACAO_APROVACAO, ' ') <> 'A'; "
    "ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;";

// Each call uses a query of its own, so no bind value is left over from an earlier statement.
void executa(const char* sql, const db::Query::Binds& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(sql));
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

} // namespace

// Both dates are bound as midnight, so no time of day reaches the table. The due date is bound
// once and fills both due-date columns.
void InsereTituloPagarNotaEntrada(const TituloPagarNotaEntrada& t) {
    executa(kInsereTituloPagar, {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), t.sequencial},
                                 {QStringLiteral("CODIGO_FORNECEDOR"), t.fornecedor},
                                 {QStringLiteral("DATA_EMISSAO"), QDateTime(t.emissao, QTime(0, 0))},
                                 {QStringLiteral("DATA_VENCIMENTO"), QDateTime(t.vencimento, QTime(0, 0))},
                                 {QStringLiteral("VALOR"), t.valor.toVariant()},
                                 {QStringLiteral("NUMERO_TITULO"), t.numero},
                                 {QStringLiteral("CODIGO_EMPRESA"), t.empresa},
                                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), t.nota},
                                 {QStringLiteral("CODIGO_EMPRESA_LOCAL"), t.empresaLocal}});
}

// Both blocks use the same two placeholders, so one bind list serves either choice.
void GeraCustoTituloPagarNotaEntrada(const QVariant& nota, const QVariant& titulo, bool aprova) {
    executa(aprova ? kCustoTituloAprovado : kCustoTitulo,
            {{QStringLiteral("NOTA"), nota}, {QStringLiteral("TITULO"), titulo}});
}

} // namespace zelta
