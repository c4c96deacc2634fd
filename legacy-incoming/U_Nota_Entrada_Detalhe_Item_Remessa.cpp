// The storage remittance an item returns goods from ("Nota Remessa"), the
// fuel-family and situation lookups of the item's material, and the form's
// exit on a read-only note.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Despesa.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

using namespace item_antigo;

namespace {

// Outgoing notes issued on a storage-remittance order category to the
// incoming note's supplier, with an item of the material. The supplier and
// the material go into the text as numbers only.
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

void TF_Nota_Entrada_Detalhe_Item::btnNotaRemessaClick(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!btnNotaRemessa->isEnabled() || !emEdicao(it)) return;
    if (edtNotaRemessa->isVisible()) edtNotaRemessa->setFocus();
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        notasRemessa(QStringLiteral("DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\""),
                     valorDe(detalhe_->Cabecalho(), "CODIGO_FORNECEDOR").toLongLong(),
                     valorDe(it, "CODIGO_MATERIAL").toLongLong()) +
            QStringLiteral(" ORDER BY NS.DATA_SAIDA"),
        1, 1, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    it.fieldByName("NOTA_REMESSA").setValue(escolhido);
    edtNotaRemessaExit(btnNotaRemessa);
}

void TF_Nota_Entrada_Detalhe_Item::edtNotaRemessaExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QString texto = it.fieldByName("NOTA_REMESSA").asString().trimmed();
    if (texto.isEmpty()) {
        it.fieldByName("SEQUENCIAL_NOTA_SAIDA").clear();
        return;
    }
    bool numero = false;
    const qlonglong nota = texto.toLongLong(&numero);
    QVariant id;
    if (numero) {
        db::Query q(DataBaseName());
        q.open(notasRemessa(QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA"), valorDe(detalhe_->Cabecalho(), "CODIGO_FORNECEDOR").toLongLong(),
                            valorDe(it, "CODIGO_MATERIAL").toLongLong()) +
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

bool TF_Nota_Entrada_Detalhe_Item::MaterialFamiliaCombustivel() {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.MATERIAL M, ZELTA_FRO.PARAMETRO_EMPRESA P "
                                            "WHERE M.CODIGO_MATERIAL = :MATERIAL AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL "
                                            "AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL AND P.CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("MATERIAL"), valorDe(detalhe_->Q_Item_Entrada, "CODIGO_MATERIAL")},
                              {QStringLiteral("EMPRESA"), valorDe(detalhe_->Cabecalho(), "CODIGO_EMPRESA")}},
                             0, DataBaseName())
               .toInt() > 0;
}

QString TF_Nota_Entrada_Detalhe_Item::buscaSituacaoMaterial(const QString& material) {
    bool numero = false;
    const qlonglong codigo = material.trimmed().toLongLong(&numero);
    if (!numero) return QString();
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ SITUACAO FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
                             {{QStringLiteral("MATERIAL"), codigo}}, QString(), DataBaseName())
        .toString();
}

void TF_Nota_Entrada_Detalhe_Item::B_SairClick(QObject* sender) {
    // A read-only form (a closed note) has nothing to save: it goes without asking.
    if (!B_Grava->isEnabled()) {
        db::Query& it = detalhe_->Q_Item_Entrada;
        if (emEdicao(it)) it.cancel();
        close();
        return;
    }
    TF_DetailGrid2::B_SairClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item::TabSheet2Show(QObject*) {
    db::Query c(DataBaseName());
    c.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(INFORMAR_EQUIPAMENTO_ITEM, 0) INFORMAR_EQUIPAMENTO_ITEM, "
                          "NVL(EXIGE_OS_MNT_APLICACAO_DIRETA, 0) EXIGE_OS_MNT_APLICACAO_DIRETA FROM "
                          "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
           {{QStringLiteral("CATEGORIA"), valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    const bool equipamento = !c.isEmpty() && c.fieldByName("INFORMAR_EQUIPAMENTO_ITEM").asInteger() == 1;
    const bool ordens = !c.isEmpty() && c.fieldByName("EXIGE_OS_MNT_APLICACAO_DIRETA").asInteger() == 1;
    const bool combustivel = equipamento && MaterialFamiliaCombustivel();
    for (const char* nome : {"colQtdeCombustivel", "colKmAtual"})
        DBGridCusto->column(QString::fromLatin1(nome))->setVisible(combustivel);
    for (const char* nome : {"colOrdemServico", "colQtdeOrdemServico"})
        DBGridCusto->column(QString::fromLatin1(nome))->setVisible(ordens);
}

void TF_Nota_Entrada_Detalhe_Item::btnDespesaClick(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    // The split rows hang on the stored item: it is saved first with the
    // detail window's checks only, and goes back to editing whatever happens.
    {
        const db::DataSet::Event eventoBefore = it.beforePost;
        const auto restaura = qScopeGuard([&] {
            it.beforePost = eventoBefore;
            if (it.active() && it.state() == db::State::Browse && !it.isEmpty()) it.edit();
        });
        it.beforePost = nullptr;
        if (emEdicao(it)) detalhe_->BeforePostItemEntrada();
        Grava();
    }
    const auto reabre = qScopeGuard([this] { AbreDistribuicao(); });
    db::Query& cab = detalhe_->Cabecalho();
    TF_Nota_Entrada_Detalhe_Item_Despesa dialogo(
        this, valorDe(cab, "CODIGO_EMPRESA"), valorDe(cab, "CODIGO_FORNECEDOR"),
        {valorDe(cab, "SEQUENCIAL_NOTA_ENTRADA"), valorDe(it, "CODIGO_MATERIAL"), valorDe(it, "CODIGO_ALMOXARIFADO")});
    dialogo.showModal();
}

void TF_Nota_Entrada_Detalhe_Item::Q_Objeto_Custo_EmpenhoBeforePost() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    db::Query& o = Q_Objeto_Custo_Empenho;
    // What the item's other rows took already (same note, material and warehouse).
    const core::Decimal outros = db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(VALOR), 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL "
                       "AND NVL(CODIGO_ALMOXARIFADO, -1) = NVL(:ALMOXARIFADO, -1) AND ID_OBJETO_CUSTO_ITEM_ENTRADA <> NVL(:ID, -1)"),
        {{QStringLiteral("NOTA"), valorDe(o, "SEQUENCIAL_NOTA_ENTRADA")},
         {QStringLiteral("MATERIAL"), valorDe(o, "CODIGO_MATERIAL")},
         {QStringLiteral("ALMOXARIFADO"), valorDe(o, "CODIGO_ALMOXARIFADO")},
         {QStringLiteral("ID"), valorDe(o, "ID_OBJETO_CUSTO_ITEM_ENTRADA")}},
        0, DataBaseName()));
    core::Decimal disponivel = -outros;
    for (const char* c : {"VALOR_MERCADORIA", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_FRETE", "VALOR_ICMS_ST"})
        disponivel += decimalDe(it, c);
    if (disponivel.rounded(2, core::Rounding::HalfEven) < decimalDe(o, "VALOR").rounded(2, core::Rounding::HalfEven)) {
        ui::Dialogs::messageDlg(QStringLiteral("Valor maior que saldo a ser Distribuído!!!"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
}

} // namespace zelta
