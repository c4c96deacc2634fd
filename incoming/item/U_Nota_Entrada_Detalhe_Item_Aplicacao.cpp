// The item's direct application: the box "Aplicação Direta", the rule
// between the material's type, its purchase orders and direct application,
// and the item's warehouse against the goods reception's.
#include "incoming/item/ItemDistribuicaoFinanceira.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include "frame/PintaCampo.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo_p.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

const char* const kSqlObjetosCustoItem =
    "SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
    "AND CODIGO_MATERIAL = :MATERIAL AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO";

} // namespace

bool TF_Nota_Entrada_Detalhe_Item_Novo::ExisteOrdemCompraMaterial(double codigo_material, double sequencial_nota_entrada) {
    db::Query q(detalhe_->itensEntrada().databaseName());
    q.open(QStringLiteral("SELECT /*PRG #1757*/ 1 EXISTE FROM ZELTA_MAT.V_ORDEM_COMPRA_ENTREGUE OC, ZELTA_MAT.ITEM_COMPRA IC "
                          "WHERE IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA AND IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA "
                          "AND IC.APROVADO = 1 AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL "
                          "AND OC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
           {{QStringLiteral("CODIGO_MATERIAL"), codigo_material},
            {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial_nota_entrada}});
    return !q.isEmpty();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta() {
    if (!MainTable) return;
    db::Query m(MainTable->databaseName());
    m.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA, TIPO_MATERIAL FROM ZELTA_MAT.MATERIAL "
                          "WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"),
           {{QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")}});
    if (m.isEmpty()) return;
    const QString tipo = m.fieldByName("TIPO_MATERIAL").asString().trimmed();
    if (tipo == QLatin1String("P") && cbAplicacaoDireta->isChecked()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um "
                                               "produto e Aplicação Direta somente é permitido para Material e Serviço. Por favor "
                                               "verifique."),
                                ui::mtError, ui::mbOK);
        if (emEdicao()) MainTable->fieldByName("APLICACAO_DIRETA").setAsInteger(0);
        cbTipoAplicacaoClick(cbAplicacaoDireta);
        zelta::abort();
    }
    if (tipo == QLatin1String("M") && emEdicao() &&
        !ExisteOrdemCompraMaterial(valorItem("CODIGO_MATERIAL").toDouble(), valorNota("SEQUENCIAL_NOTA_ENTRADA").toDouble())) {
        if (m.fieldByName("APLICACAO_DIRETA").asInteger() == 1) {
            MainTable->fieldByName("APLICACAO_DIRETA").setAsInteger(1);
            cbAplicacaoDireta->setEnabled(false);
        } else {
            cbAplicacaoDireta->setEnabled(true);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(QObject*) {
    const QString banco = detalhe_->itensEntrada().databaseName();
    // Distributions already made for the item hold its direct application.
    const auto possuiDistribuicao = [&] {
        if (Q_Objeto_Custo_Empenho.active()) return !Q_Objeto_Custo_Empenho.isEmpty();
        return db::Query::scalar(QString::fromUtf8(kSqlObjetosCustoItem),
                                 {{QStringLiteral("NOTA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")},
                                  {QStringLiteral("MATERIAL"), valorItem("CODIGO_MATERIAL")},
                                  {QStringLiteral("ALMOXARIFADO"), valorItem("CODIGO_ALMOXARIFADO")}},
                                 0, banco)
                   .toInt() > 0;
    };
    if (isVisible() && !Novo && emEdicao() && possuiDistribuicao()) {
        MainTable->fieldByName("APLICACAO_DIRETA").setAsInteger(1);
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
                                               "financeiras relacionadas !"),
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    if (!isVisible()) return;
    VerificaAplicacaoDireta();
    const int objetoCusto =
        db::Query::scalar(QString::fromUtf8(item::kSqlObjetoCustoCategoria),
                          {{QStringLiteral("C"), valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")}}, 0, banco)
            .toInt();
    const bool direta = cbAplicacaoDireta->isChecked();
    TabSheet2->setTabVisible(objetoCusto != 0 || direta);
    if (objetoCusto == 0) {
        DBMemo1->setEnabled(direta);
        PintaCampo(DBMemo1, direta);
    }
    // The item's distributions go when the item is saved without direct
    // application, not at once: an item then discarded keeps them.
    apagaObjetosCusto_ = objetoCusto == 0 && !direta;
    AjustaForm();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ApagaObjetosCustoDesmarcados() {
    if (!apagaObjetosCusto_) return;
    apagaObjetosCusto_ = false;
    if (valorItem("APLICACAO_DIRETA").toInt() == 1) return;
    db::Query apaga(MainTable->databaseName());
    apaga.sql().setText(QStringLiteral("Delete /*PRG #1757*/ zelta_mat.objeto_custo_item_entrada "
                                       "where sequencial_nota_entrada = :sequencial_nota_entrada "
                                       "and codigo_material = :codigo_material and codigo_almoxarifado = :codigo_almoxarifado"));
    apaga.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(valorNota("SEQUENCIAL_NOTA_ENTRADA"));
    apaga.paramByName(QStringLiteral("codigo_material")).setValue(valorItem("CODIGO_MATERIAL"));
    apaga.paramByName(QStringLiteral("codigo_almoxarifado")).setValue(valorItem("CODIGO_ALMOXARIFADO"));
    apaga.execSql();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado() {
    F_ObjetoCusto->Item().ValidaNotaAlmoxarifado(DBEdit11->text(), lblNomeAlmoxarifado->text());
    return true;
}

} // namespace zelta
