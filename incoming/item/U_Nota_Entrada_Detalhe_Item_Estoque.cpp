/*
 * Answers the stock questions of an incoming item straight from the database named by the caller:
 * lot totals, lots left at zero, whether a warehouse may be used, and a material's IVA parameters.
 * The functions share no state and can be called in any order. ExcluiLotesZerados is the one that
 * changes data, and ValidaAlmoxarifado the one that speaks to the clerk. SqlPesquisaMaterial runs
 * nothing; it only builds the text of a search for its caller to open.
 */
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta::item {

namespace {

// Codes as the clerk reads them: no fixed decimals.
QString numero(const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); }

} // namespace

// Lots of the item itself and lots reached through a transfer are summed in two halves, and the
// last condition keeps an own lot out of the second. UNION ALL matters: a plain UNION would merge
// equal quantities, so two lots of 10 would total 10 instead of 20. Each quantity is converted
// before the sum, because lots of different products may have different units. A transferred lot
// counts with the transfer's quantity, not the lot's.
core::Decimal TotalLote(const QVariant& sequencialItem, const QString& banco) {
    return db::values::toDecimal(db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG #1757*/ NVL(SUM(QUANTIDADE), 0) QUANTIDADE FROM ("
            "SELECT ZELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, L.QUANTIDADE) "
            "QUANTIDADE "
            "FROM ZELTA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM "
            "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T "
            "WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA) "
            "UNION ALL "
            "SELECT ZELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO, T.QUANTIDADE) "
            "FROM ZELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T "
            "JOIN ZELTA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE "
            "WHERE T.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND L.SEQUENCIAL_ITEM_ENTRADA <> :ITEM)"),
        {{QStringLiteral("ITEM"), sequencialItem}}, 0, banco));
}

// The number returned comes from the count, not from the delete, so both statements must keep the
// same condition. A lot whose quantity is null matches neither and stays.
int ExcluiLotesZerados(const QVariant& sequencialItem, const QString& banco) {
    const int zerados = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.LOTE_VALIDADE "
                                                         "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND QUANTIDADE = 0"),
                                          {{QStringLiteral("ITEM"), sequencialItem}}, 0, banco)
                            .toInt();
    // With nothing to remove, no DELETE is sent at all.
    if (zerados == 0) return 0;
    db::Query apaga(banco);
    apaga.sql().setText(QStringLiteral("DELETE /*PRG #1757*/ FROM ZELTA_MAT.LOTE_VALIDADE "
                                       "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND QUANTIDADE = 0"));
    apaga.paramByName(QStringLiteral("ITEM")).setValue(sequencialItem);
    apaga.execSql();
    return zerados;
}

// The clerk is told the reason here, so a caller need only test for an empty name and must not
// show a second message. The joins demand warehouse, company and material together, which is why
// one message covers a wrong company and a missing stock record.
QString ValidaAlmoxarifado(const QVariant& material, const QVariant& empresa, const QVariant& almoxarifado,
                           const QString& banco) {
    db::Query q(banco);
    q.open(QStringLiteral("SELECT /*PRG# 1707*/ A.NOME, A.CODIGO_ALMOXARIFADO, E.ATIVO "
                          "FROM ZELTA_MAT.V_ALMOXARIFADO A JOIN ZELTA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                          "WHERE A.CODIGO_EMPRESA = :EMPRESA AND E.CODIGO_MATERIAL = :MATERIAL "
                          "AND A.CODIGO_ALMOXARIFADO = :ALMOXARIFADO"),
           {{QStringLiteral("EMPRESA"), empresa},
            {QStringLiteral("MATERIAL"), material},
            {QStringLiteral("ALMOXARIFADO"), almoxarifado}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(
            QString::fromUtf8(kMsgAlmoxarifadoNaoPertence).arg(numero(almoxarifado), numero(empresa), numero(material)),
            ui::mtError, ui::mbOK);
        return {};
    }
    // Only a stored 0 refuses the warehouse; an empty ATIVO lets it pass.
    if (q.fieldByName("ATIVO").asString().trimmed() == QLatin1String("0")) {
        ui::Dialogs::messageDlg(QString::fromUtf8(kMsgAlmoxarifadoDesativado).arg(numero(almoxarifado), numero(material)),
                                ui::mtError, ui::mbOK);
        return {};
    }
    return q.fieldByName("NOME").asString();
}

// The WHERE does the completeness check: a material with even one of the five columns empty
// returns no row, so the caller gets either the full set or an untouched one, never a partial set.
TParametrosIVA ParametrosIVA(const QVariant& material, const QString& banco) {
    db::Query q(banco);
    q.open(QStringLiteral("SELECT /*PRG #1757*/ IVA_CODIGO_CFOP, IVA_RUBRO, IVA_INCISO, IVA_CAIXA, IVA_ALIQUOTA "
                          "FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND IVA_CODIGO_CFOP IS NOT NULL "
                          "AND IVA_RUBRO IS NOT NULL AND IVA_INCISO IS NOT NULL AND IVA_CAIXA IS NOT NULL "
                          "AND IVA_ALIQUOTA IS NOT NULL"),
           {{QStringLiteral("CODIGO_MATERIAL"), material}});
    TParametrosIVA p;
    if (q.isEmpty()) return p;
    p.completos = true;
    p.cfop = q.fieldByName("IVA_CODIGO_CFOP").value();
    p.rubro = q.fieldByName("IVA_RUBRO").value();
    p.inciso = q.fieldByName("IVA_INCISO").value();
    p.caixa = q.fieldByName("IVA_CAIXA").value();
    p.aliquota = q.fieldByName("IVA_ALIQUOTA").value();
    return p;
}

// A `fornecedor` of 0 means no supplier, and the column with the supplier's code is then left out.
// Because of the outer joins, a material with several products appears once for each.
QString SqlPesquisaMaterial(qlonglong fornecedor, bool boletim) {
    const QString situacao =
        QStringLiteral("DECODE(M.SITUACAO, 'D', 'Desbloqueado', 'B', 'Bloqueado', M.SITUACAO) \"Situação\"");
    // Only numbers go into the text: the supplier code.
    QString sql;
    // NVL keeps materials no supplier code is recorded for: with supplier 25, a missing code
    // becomes 25 and passes, while a code of 30 is dropped. The arg call binds to the last literal
    // alone, so a %1 placed in the earlier pieces would stay unreplaced.
    if (fornecedor != 0)
        sql = QStringLiteral("SELECT /*PRG #1757*/ NVL(M.NOME, M.DESCRICAO) \"Nome\", M.CODIGO_MATERIAL \"Código\", "
                             "MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\", P.CODIGO_PRODUTO \"Código Produto\", ") +
              situacao +
              QStringLiteral(" FROM ZELTA_MAT.MATERIAL M "
                             "LEFT JOIN ZELTA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                             "LEFT JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                             "WHERE NVL(MF.CODIGO_FORNECEDOR, %1) = %1")
                  .arg(fornecedor);
    else
        sql = QStringLiteral("SELECT /*PRG #1757*/ NVL(M.NOME, M.DESCRICAO) \"Nome\", M.CODIGO_MATERIAL \"Código\", "
                             "P.CODIGO_PRODUTO \"Código Produto\", ") +
              situacao +
              QStringLiteral(" FROM ZELTA_MAT.MATERIAL M LEFT JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
                             "WHERE 1 = 1");
    // Both texts above end inside a WHERE, one of them with 1 = 1, so that this condition can
    // simply be appended with AND. EXISTS keeps a material from being repeated for each bulletin
    // it occurs in.
    if (boletim)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI "
                              "JOIN ZELTA_VEN.PRODUTO PB ON PB.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO "
                              "WHERE PB.CODIGO_MATERIAL = M.CODIGO_MATERIAL)");
    return sql;
}

} // namespace zelta::item
