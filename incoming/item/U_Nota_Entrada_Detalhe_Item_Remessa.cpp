// The storage remittance an item returns goods from: its search and exit
// over the outgoing notes that qualify; the internal ICMS rate's change; and
// where the cursor goes on each tax page.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "frame/C_PesquisaGlobal2.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// Outgoing notes issued on a storage-remittance order category to the
// incoming note's supplier, with an item of the material. %1 and %2 are
// numbers (the supplier and the material), never typed text.
QString notasRemessa(const QString& campos, qlonglong fornecedor, qlonglong material) {
    return QStringLiteral("SELECT /*PRG #1757*/ %1 FROM ZELTA_MAT.NOTA_SAIDA NS "
                          "JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO "
                          "JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
                          "JOIN ZELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE "
                          "WHERE NS.SITUACAO = 'I' AND NVL(CP.REMESSA_ARMAZENAGEM, 0) = 1 AND F.CODIGO_FORNECEDOR = %2 "
                          "AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO ISP JOIN ZELTA_VEN.PRODUTO P "
                          "ON P.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO WHERE ISP.SEQUENCIAL_NOTA_SAIDA = "
                          "NS.SEQUENCIAL_NOTA_SAIDA AND P.CODIGO_MATERIAL = %3)")
        .arg(campos)
        .arg(fornecedor)
        .arg(material);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::b_nota_remessaClick(QObject*) {
    if (!b_nota_remessa->isEnabled() || !emEdicao()) return;
    if (edtNotaRemessa->isVisible()) edtNotaRemessa->setFocus();
    const QString sql = notasRemessa(QStringLiteral("DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\""),
                                     valorNota("CODIGO_FORNECEDOR").toLongLong(), valorItem("CODIGO_MATERIAL").toLongLong()) +
                        QStringLiteral(" ORDER BY NS.DATA_SAIDA");
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    MainTable->fieldByName("NOTA_REMESSA").setValue(escolhido);
    edtNotaRemessaExit(b_nota_remessa);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(QObject*) {
    if (!emEdicao()) return;
    db::Query& it = *MainTable;
    const QString texto = edtNotaRemessa->text().trimmed();
    if (texto.isEmpty()) {
        it.fieldByName("SEQUENCIAL_NOTA_SAIDA").clear();
        return;
    }
    bool numero = false;
    const qlonglong nota = texto.toLongLong(&numero);
    QVariant id;
    if (numero) {
        db::Query q(it.databaseName());
        q.open(notasRemessa(QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA"), valorNota("CODIGO_FORNECEDOR").toLongLong(),
                            valorItem("CODIGO_MATERIAL").toLongLong()) +
                   QStringLiteral(" AND NS.NOTA_SAIDA = :NOTA_SAIDA"),
               {{QStringLiteral("NOTA_SAIDA"), nota}});
        if (!q.isEmpty()) id = q.fields().value(0)->value();
    }
    if (id.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."), ui::mtInformation,
                                ui::mbOK);
        it.fieldByName("SEQUENCIAL_NOTA_SAIDA").clear();
        zelta::abort();
    }
    it.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(id);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtAliquotaICMSInternoEnter(QObject*) {
    aliq_icms_interno_old = decimalItem("ALIQUOTA_ICMS_INTERNO");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtAliquotaICMSInternoExit(QObject* sender) {
    aliq_icms_interno_new = decimalItem("ALIQUOTA_ICMS_INTERNO");
    if (aliq_icms_interno_old == aliq_icms_interno_new) return;
    CalculaDiferencialAliquota();
    RecalculaDifalItem();
    Valor_Unitario(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::pcTributacaoChange(QObject*) {
    const struct {
        ui::TabSheet* pagina;
        QWidget* campo;
    } focos[] = {{tsICMS, edtSituacaoICMS}, {tsICMSST, edtAliquotaICMSST}, {tsIPI, edtSituacaoIPI},
                 {tsPISCOFINS, edtSituacaoPIS}, {tsISS, DBEdit58}};
    for (const auto& f : focos)
        if (pcTributacao->activePage() == f.pagina && f.campo && f.campo->isEnabled() && f.campo->isVisible()) f.campo->setFocus();
}

} // namespace zelta
