// The rules of the hand distribution that do not need the window: numbering,
// the boxes' claim and release, and the close of the distribution.
#include "invoices/U_Gera_Nota_Saida.h"

#include "billing/U_Faturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataControls.h"

namespace zelta::distribuicao {

namespace {

QVariant valor(const char* sql, db::Query::Binds binds, const QVariant& padrao = QVariant()) {
    return db::Query::scalar(QString::fromUtf8(sql), binds, padrao);
}

// The row count matters to MarcaLotesDistribuidos, which uses it to learn whether its claim
// succeeded; the other callers ignore it.
qint64 executa(const char* sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(sql));
    for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
    q.execSql();
    return q.rowsAffected();
}

} // namespace

// marcaDistribuido stays empty here, and calling an empty std::function throws, so users of the
// result must test it first.
CargaFaturamento CargaDoRomaneio(double romaneio, const QDate& data) {
    CargaFaturamento c;
    db::Query r(DataBaseName());
    r.open(QStringLiteral("SELECT /*PRG#4492*/ CODIGO_EMPRESA, DISTRIBUIR, NVL(SEQUENCIAL_TRANSPORTADORA, 0) TRANSPORTADORA "
                          "  FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
           {{QStringLiteral("R"), romaneio}});
    // The id is copied only after the row is found, so an unknown load comes back with
    // sequencial_romaneio 0, the same as an empty load.
    if (r.isEmpty()) return c;
    c.sequencial_romaneio = romaneio;
    c.codigo_empresa = r.fieldByName("CODIGO_EMPRESA").asFloat();
    c.distribuir = r.fieldByName("DISTRIBUIR").asString();
    c.sequencial_transportadora = r.fieldByName("TRANSPORTADORA").asFloat();
    c.data_faturamento = data;
    c.empresa_selecionada = c.codigo_empresa;
    return c;
}

CargaFaturamento CargaDoFaturamento() {
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio.active() || F_Faturamento->Q_Romaneio.isEmpty()) return {};
    // The load's letters as stored: the billing list may not carry every column.
    CargaFaturamento c = CargaDoRomaneio(F_Faturamento->Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat(),
                                         F_Faturamento->ZozazoDateTimeEdit3->date());
    // Without a company row in billing, the selected company remains the load's own, as
    // CargaDoRomaneio set it.
    if (F_Faturamento->Q_Empresa.active() && !F_Faturamento->Q_Empresa.isEmpty())
        c.empresa_selecionada = F_Faturamento->Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat();
    // The callback may outlive the billing window. QPointer turns null when the window is
    // destroyed, and the callback then does nothing.
    QPointer<TF_Faturamento> faturamento = F_Faturamento.data();
    c.marcaDistribuido = [faturamento] {
        if (faturamento) faturamento->distribuido = true;
    };
    return c;
}

NumeroNota NumeraNota(double empresa, double categoria, int utilizaNfe, int tipoAmbiente) {
    NumeroNota n;
    // Worked out on every path, since it is shown even when the final number comes from elsewhere.
    // A highest "NF" number of 1500 gives 1700, and a company without any gives 200.
    n.provisorio = valor("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 200 FROM ZELTA_MAT.NOTA_SAIDA "
                         " WHERE CODIGO_EMPRESA = :EMPRESA AND ESPECIE = 'NF'",
                         {{QStringLiteral("EMPRESA"), empresa}}, 200)
                       .toLongLong();
    db::Query cat(DataBaseName());
    cat.open(QStringLiteral("SELECT /*PRG#4492*/ NVL(GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA_DOC_SEM_VALIDADE_FISCAL, "
                            " SERIE, ESPECIE FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
             {{QStringLiteral("CATEGORIA"), categoria}});
    // An unknown category counts as one with fiscal validity. The second branch below is therefore
    // reached only with a category row, and can read cat without testing it.
    const bool semValidade = !cat.isEmpty() && cat.fieldByName("GERA_DOC_SEM_VALIDADE_FISCAL").asInteger() == 1;
    if (utilizaNfe == 1 && tipoAmbiente == 1 && !semValidade) {
        // The number comes from a database function and not from the highest stored invoice.
        // Species and series come from the company's parameters and stay empty when it has no row
        // there.
        n.nota = valor("SELECT /*PRG #4486*/ ZELTA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,'NS') NUMERO_NOTA FROM DUAL",
                       {{QStringLiteral("CODIGO_EMPRESA"), empresa}})
                     .toLongLong();
        db::Query par(DataBaseName());
        par.open(QStringLiteral("SELECT /*PRG#4492*/ SERIE, ESPECIE FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                 {{QStringLiteral("E"), empresa}});
        if (!par.isEmpty()) {
            n.especie = par.fieldByName("ESPECIE").asString();
            n.serie = par.fieldByName("SERIE").asString();
        }
    } else if (utilizaNfe == 1 && tipoAmbiente == 1) {
        // Species and series must be read before the number, because they define the range it is
        // counted in: a highest number of 41 gives 42, and an unused range starts at 1.
        n.especie = cat.fieldByName("ESPECIE").asString();
        n.serie = cat.fieldByName("SERIE").asString();
        n.nota = valor("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 FROM ZELTA_MAT.NOTA_SAIDA "
                       " WHERE CODIGO_EMPRESA = :EMPRESA AND ESPECIE = :ESPECIE AND SERIE = :SERIE",
                       {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("ESPECIE"), n.especie},
                        {QStringLiteral("SERIE"), n.serie}}, 1)
                     .toLongLong();
    } else {
        // Reached when the company does not use NF-e and also when it does but the environment is
        // not 1. The paper number is then final.
        n.nota = n.provisorio;
        n.especie = QStringLiteral("NF");
        n.serie = LeConfiguracao(QStringLiteral("CONTROLA_FORMULARIO")).toInt() != 0 ? QStringLiteral("-")
                                                                                      : QStringLiteral("U");
    }
    return n;
}

// An empty list does nothing, which is the case of an item without weighed boxes.
void MarcaLotesDistribuidos(const QList<double>& lotes, double item) {
    for (double lote : lotes) {
        // The test and the mark are one statement, so two clerks cannot both pass the test for the
        // same box: once the first has committed, the second's UPDATE matches no row.
        const qint64 marcados = executa(
            "UPDATE /*PRG#4492*/ ZELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = :ITEM "
            " WHERE ID_ITEM_PEDIDO_LOTE = :LOTE AND NVL(DISTRIBUIDO, 0) = 0 AND ID_ITEM_SAIDA_PRODUTO IS NULL",
            {{QStringLiteral("ITEM"), item}, {QStringLiteral("LOTE"), lote}});
        // Stops at the first box lost. For boxes 11, 12 and 13 with 12 taken, 11 is already marked
        // at this point, and only the caller's rollback frees it again.
        if (marcados != 1)
            throw Exception(QStringLiteral("A caixa %1 já foi distribuída por outro usuário. Informe o produto novamente.")
                                .arg(qint64(lote)));
    }
}

// Goes by the item's id, so it needs no box list, and an item without boxes simply updates no row.
// Both columns are reset because a box counts as free only when both say so.
void LiberaLotes(double item) {
    executa("UPDATE /*PRG#4492*/ ZELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
            " WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM AND DISTRIBUIDO = 1",
            {{QStringLiteral("ITEM"), item}});
}

Encerramento EncerraDistribuicao(double romaneio) {
    db::Query q(DataBaseName());
    db::Transaction transacao(q.database());
    // The load's notes left without items go; the condition is the delete's
    // own, so a note another clerk gave an item meanwhile stays.
    executa("DELETE /*PRG#4492*/ FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO "
            "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I "
            "                    WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)",
            {{QStringLiteral("ROMANEIO"), romaneio}});
    // Counted after the delete and inside the same transaction, so the invoices just removed no
    // longer count.
    const double notas = valor("SELECT /*PRG#4492*/ ZELTA_VEN.QUANTIDADE_NOTAS_ROMANEIO(:R) FROM DUAL",
                               {{QStringLiteral("R"), romaneio}}, 0)
                             .toDouble();
    const double pedidos = valor("SELECT /*PRG#4492*/ ZELTA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(:R) FROM DUAL",
                                 {{QStringLiteral("R"), romaneio}}, 0)
                               .toDouble();
    Encerramento fim = Encerramento::Fecha;
    // Zero is tested first because it would also satisfy notas < pedidos. With 3 orders, 0
    // invoices undo the billing, 2 give NotasInsuficientes, and 3 or more close the window.
    if (notas == 0) {
        executa("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQUENCIAL_ROMANEIO); END;",
                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
        fim = Encerramento::FaturamentoDesfeito;
    } else if (notas < pedidos) {
        fim = Encerramento::NotasInsuficientes;
    }
    // All three outcomes commit, and the result is returned only after the commit, so the caller
    // never acts on an outcome that was not stored.
    transacao.commit();
    return fim;
}

} // namespace zelta::distribuicao
