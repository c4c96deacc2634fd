// The commission and purchase-freight closings of an incoming note.
#include "incoming/detail/FechamentoComissaoNota.h"

#include "platform/db/Query.h"

namespace zelta::detalhe_entrada {

namespace {

// The representative's closed sales-commission entries not tied to another note.
const char* const kSqlFechamentoComissaoVenda = R"(SELECT /*PRG #1754*/ R.CODIGO_REPRESENTANTE "Código Representante",
       R.NOME_FANTASIA "Nome Fantasia", A.VALOR "Valor", A.ID_CONTA_CORRENTE_AGENTE "Código Fechamento Comissão"
  FROM ZELTA_FIN.CONTA_CORRENTE_AGENTE A, ZELTA_FIN.REPRESENTANTE R, ZELTA_MAT.FORNECEDOR F
 WHERE R.CODIGO_REPRESENTANTE = A.CODIGO_REPRESENTANTE AND F.CODIGO_FORNECEDOR = :FORNECEDOR
   AND R.ID_ENTIDADE = F.ID_ENTIDADE AND A.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL
   AND A.DATA_CRIACAO >= (SELECT TRUNC(Z.INICIO_FECHAMENTO_COMISSAO) FROM ZELTA.CONFIG_ZELTA Z)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.ID_CONTA_CORRENTE_AGENTE = A.ID_CONTA_CORRENTE_AGENTE
                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA))";

// One entry by its id, with the supplier of its representative's entity.
const char* const kSqlFechamentoComissaoVendaId = R"(SELECT /*PRG #1754*/ A.ID_CONTA_CORRENTE_AGENTE,
       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = R.ID_ENTIDADE) CODIGO_FORNECEDOR
  FROM ZELTA_FIN.CONTA_CORRENTE_AGENTE A, ZELTA_FIN.REPRESENTANTE R
 WHERE A.ID_CONTA_CORRENTE_AGENTE = :ID AND R.CODIGO_REPRESENTANTE = A.CODIGO_REPRESENTANTE
   AND A.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL
   AND A.DATA_CRIACAO >= (SELECT Z.INICIO_FECHAMENTO_COMISSAO FROM ZELTA.CONFIG_ZELTA Z)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.ID_CONTA_CORRENTE_AGENTE = A.ID_CONTA_CORRENTE_AGENTE
                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA))";

// The entity's closed entries of one type not tied to another note; %1 is
// the start-day comparison (the search truncates it, the exit does not), %2
// the exit's extra column.
const char* const kSqlFechamentoCompra = R"(SELECT /*PRG #1754*/ E.ID_ENTIDADE "Código Entidade", E.FANTASIA "Nome Fantasia",
       C.VALOR "Valor", C.ID_CONTA_CORRENTE_ENTIDADE "Código Fechamento Comissão"%2
  FROM ZELTA_VEN.CONTA_CORRENTE_ENTIDADE C, ZELTA_VEN.ENTIDADE E, ZELTA_FIN.ESPECIE_COMISSAO S
 WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND S.SEQUENCIAL_ESPECIE_COMISSAO = C.SEQUENCIAL_ESPECIE_COMISSAO
   AND NVL(S.GERAR_TITULO, 0) = 0 AND C.SEQUENCIAL_TITULO_PAGAR IS NULL AND C.TIPO = :TIPO
   AND C.DATA_CRIACAO >= (SELECT %1 FROM ZELTA.CONFIG_ZELTA Z)
   AND (C.ID_HISTORICO_COMISSAO_ENTIDADE IS NOT NULL OR C.ORIGEM = 'E')
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.ID_CONTA_CORRENTE_ENTIDADE = C.ID_CONTA_CORRENTE_ENTIDADE
                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA))";

} // namespace

// The caller binds :FORNECEDOR and :NOTA. The join runs through ID_ENTIDADE, so a representative
// is reached through a supplier record of the same entity, not through a shared code. :NOTA needs
// a value for the tie check to bite: against NULL the <> is never true and the NOT EXISTS then
// lets every entry through.
QString SqlPesquisaComissaoVenda() { return QString::fromUtf8(kSqlFechamentoComissaoVenda); }

// Looks the typed id up with conditions close to the search's, since a typed id need not come from
// its list. The supplier is not a filter here but a column, so an entry of the wrong supplier gets
// its own message instead of the general one.
QString RecusaComissaoVenda(const QVariant& id, const QString& fornecedor, const QVariant& nota, const QString& base) {
    db::Query q(base);
    q.open(QString::fromUtf8(kSqlFechamentoComissaoVendaId), {{QStringLiteral("ID"), id}, {QStringLiteral("NOTA"), nota}});
    // No row may mean an unknown id, an entry not closed, one created before the start or one tied
    // to another note; the statement does not tell these apart.
    if (q.isEmpty()) return QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!");
    // The comparison is textual: for a code read as "12", a fornecedor of "0012" is refused. The
    // column holds the lowest supplier code of the representative's entity.
    if (q.fieldByName("CODIGO_FORNECEDOR").asString() != fornecedor)
        return QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!");
    return {};
}

// The result is bound to :TIPO, and RecusaFechamentoCompra tests for CG again to word its message,
// so the codes must change in both places.
QString TipoFechamentoCompra(bool comissaoCompra) { return comissaoCompra ? QStringLiteral("CG") : QStringLiteral("FG"); }

// The empty second argument removes %2, which leaves the entry's id as the last column. The
// supplier condition can simply be appended because the template ends inside its outer WHERE; an
// ORDER BY added to the template would break this and the same step in RecusaFechamentoCompra.
QString SqlPesquisaFechamentoCompra() {
    return QString::fromUtf8(kSqlFechamentoCompra).arg(QStringLiteral("TRUNC(Z.INI_FECHAMENTO_COMISSAO_COMPRA)"), QString()) +
           QStringLiteral(" AND C.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
                          ":FORNECEDOR)");
}

// Runs the search's template for one id, with the supplier as a fifth column. With a start of the
// 10th at 14:00, an entry created that day at 09:00 is in the search, which counts from midnight,
// but finds no row here.
QString RecusaFechamentoCompra(const QVariant& id, const QString& tipo, const QString& fornecedor, const QVariant& nota,
                               const QString& base) {
    db::Query q(base);
    q.open(QString::fromUtf8(kSqlFechamentoCompra)
                   .arg(QStringLiteral("Z.INI_FECHAMENTO_COMISSAO_COMPRA"),
                        QStringLiteral(", (SELECT MIN(FE.CODIGO_FORNECEDOR) FROM ZELTA_MAT.FORNECEDOR FE WHERE "
                                       "FE.ID_ENTIDADE = E.ID_ENTIDADE) CODIGO_FORNECEDOR")) +
               QStringLiteral(" AND C.ID_CONTA_CORRENTE_ENTIDADE = :ID"),
           {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("NOTA"), nota}, {QStringLiteral("ID"), id}});
    // The filters drop a row without saying which of them did, so one message lists the possible
    // causes.
    if (q.isEmpty()) {
        // A tipo other than CG gets the freight wording.
        const bool comissao = tipo == QLatin1String("CG");
        return QStringLiteral("Código de Fechamento não Localizado!\rVerifique se ") +
               (comissao ? QStringLiteral("a Comissão Compra foi fechada ou ") : QStringLiteral("o Frete Compra foi fechado ou ")) +
               QStringLiteral("\rSe este fechamento já foi relacionado a um outra Nota Entrada ou \rSe está setado a Data de "
                              "Início do Processo de Fechamento de ") +
               (comissao ? QStringLiteral("Comissão de Compra") : QStringLiteral("Frete Compra")) +
               QStringLiteral(" no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar "
                              "título a pagar!");
    }
    // Read only after the empty test, because the supplier column needs a row.
    if (q.fieldByName("CODIGO_FORNECEDOR").asString() != fornecedor)
        return QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
    return {};
}

} // namespace zelta::detalhe_entrada
