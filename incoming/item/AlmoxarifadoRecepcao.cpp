/*
 * Finds where the physical reception of an incoming note put an item's material and stops the
 * caller when that disagrees with the item's warehouse. The query's ordering carries the decision:
 * a row in the item's warehouse sorts first, so reading the first row is enough. Control either
 * returns silently or goes through an error dialog into an abort.
 */
#include "incoming/item/AlmoxarifadoRecepcao.h"

#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace zelta::item {

namespace {

// The reception rows of the note that took the material, one in the
// item's warehouse first. The reception is the note's by company, number,
// series and the supplier's entity.
const char* const kSqlRecepcaoMaterial =
    "SELECT /*PRG #1757*/ R.ID_RECEPCAO_PRODUTO, IRP.CODIGO_ALMOXARIFADO ALMOXARIFADO_RECEPCAO, "
    "N.SEQUENCIAL_NOTA_ENTRADA, N.NUMERO_NOTA NOTA_ENTRADA, N.SERIE, N.CODIGO_EMPRESA, N.CODIGO_FORNECEDOR, "
    "N.DATA_EMISSAO, P.CODIGO_MATERIAL, A.NOME NOME_ALMOXARIFADO "
    "FROM ZELTA_MAT.NOTA_ENTRADA N "
    "JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
    "JOIN ZELTA_VEN.RECEPCAO_PRODUTO R ON R.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
    "AND R.NUMERO_NOTA_ENTRADA = N.NUMERO_NOTA AND R.SERIE = N.SERIE AND R.ID_ENTIDADE = F.ID_ENTIDADE "
    "JOIN ZELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO "
    "JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IRP.SEQUENCIAL_PRODUTO "
    "LEFT JOIN ZELTA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = IRP.CODIGO_ALMOXARIFADO "
    "WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.NUMERO_NOTA = :NOTA_ENTRADA AND N.SERIE = :SERIE "
    "AND N.CODIGO_FORNECEDOR = :ENTIDADE AND P.CODIGO_MATERIAL = :MATERIAL "
    "ORDER BY CASE WHEN IRP.CODIGO_ALMOXARIFADO = :ALMOXARIFADO THEN 0 ELSE 1 END, IRP.ID_ITEM_RECEPCAO_PRODUTO";

} // namespace

void ValidaAlmoxarifadoRecepcao(const QString& banco, const ItemRecepcao& item, const QString& almoxarifado,
                                const QString& nomeAlmoxarifado) {
    // A null :MATERIAL would match no row, so leaving here gives the same result without the
    // query.
    if (item.material.isNull()) return;
    db::Query q(banco);
    // The ENTIDADE parameter takes the supplier's code, because the query compares it with
    // N.CODIGO_FORNECEDOR; the entity itself is reached through the join to FORNECEDOR.
    q.open(QString::fromUtf8(kSqlRecepcaoMaterial),
           {{QStringLiteral("CODIGO_EMPRESA"), item.empresa},
            {QStringLiteral("NOTA_ENTRADA"), item.nota},
            {QStringLiteral("SERIE"), item.serie},
            {QStringLiteral("ENTIDADE"), item.fornecedor},
            {QStringLiteral("MATERIAL"), item.material},
            {QStringLiteral("ALMOXARIFADO"), item.almoxarifado}});
    if (q.isEmpty()) return;
    const QVariant recebido = q.fieldByName(QStringLiteral("ALMOXARIFADO_RECEPCAO")).value();
    // With the material received into warehouses 3 and 5 and an item in 5, the row of 5 sorts
    // first and passes; an item in 7 meets 3 or 5 and is refused. A reception row without a
    // warehouse counts as divergent.
    if (!recebido.isNull() && recebido.toLongLong() == item.almoxarifado.toLongLong()) return;
    const auto texto = [&q](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
    ui::Dialogs::messageDlg(
        QStringLiteral("O Almoxarifado: %1 - %2 está Divergente do Almoxarifado %3 - %4 Informado nos Itens da Nota: %5 Série: %6 "
                       "Emitida Dia: %7 Por Favor, Verifique o Almoxarifado!")
            .arg(almoxarifado, nomeAlmoxarifado, texto("ALMOXARIFADO_RECEPCAO"), texto("NOME_ALMOXARIFADO"), texto("NOTA_ENTRADA"),
                 texto("SERIE"), texto("DATA_EMISSAO")),
        ui::mtError, ui::mbOK);
    // Ends the caller's operation too; a plain return would read as a pass.
    zelta::abort();
}

} // namespace zelta::item
