// The detail dialog of one row of an earlier incoming item's financial distribution.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe.h"

#include "frame/Indisponivel.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe> F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe(
    TF_Nota_Entrada_Detalhe_Item* item)
    : TF_DetailGrid2(nullptr), item_(item) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe"));
    setCaption(QStringLiteral("Detalhes da Distribuição Financeira"));
    MainTable = &item->Q_Objeto_Custo_Empenho;
    db::DataSource* fonte = &item->DS_Objeto_Custo_Empenho;
    auto* f = new QFormLayout;
    auto* saldo = new QHBoxLayout;
    LabelDistribuido = new QLabel(this);
    LabelDistribuido->setObjectName(QStringLiteral("LabelDistribuido"));
    LabelADistribuir = new QLabel(this);
    LabelADistribuir->setObjectName(QStringLiteral("LabelADistribuir"));
    saldo->addWidget(LabelDistribuido);
    saldo->addWidget(LabelADistribuir);
    f->addRow(saldo);
    DBEdit3 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit3"), this), fonte, "VALOR");
    f->addRow(QStringLiteral("Valor"), DBEdit3);
    DBEdit2 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit2"), this), fonte, "CODIGO_EMPENHO");
    b_empenho = new ui::SpeedButton(QStringLiteral("b_empenho"), QStringLiteral("..."), this);
    auto* conta = new QHBoxLayout;
    conta->addWidget(DBEdit2);
    conta->addWidget(b_empenho);
    conta->addStretch(1);
    f->addRow(QStringLiteral("Conta Contábil"), conta);
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), fonte, "CODIGO_OBJETO_CUSTO");
    b_objeto_custo = new ui::SpeedButton(QStringLiteral("b_objeto_custo"), QStringLiteral("..."), this);
    DBTextObjeto = new ui::DBText(QStringLiteral("DBTextObjeto"), this);
    auto* objeto = new QHBoxLayout;
    objeto->addWidget(DBEdit1);
    objeto->addWidget(b_objeto_custo);
    objeto->addWidget(DBTextObjeto, 1);
    f->addRow(QStringLiteral("Objeto Custo"), objeto);
    ClientLayout()->addLayout(f);
    for (ui::SpeedButton* b : {b_empenho, b_objeto_custo})
        ui::bindClick(b, this, [](QObject*) {
            AvisaIndisponivel(QStringLiteral("A pesquisa ainda não está disponível nesta tela: informe o código."));
        });
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::DBEdit1Exit);
    ui::bindExit(DBEdit3, this, [this](QObject*) { Atualiza_Valores(); });
    resize(520, 276);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::Atualiza_Valores() {
    db::Query& item = item_->Detalhe()->Q_Item_Entrada;
    const auto valor = [&](const char* c) {
        const db::Field* f = item.findField(QString::fromLatin1(c));
        return f ? f->value() : QVariant();
    };
    distribuido_ = db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG# 5049*/ NVL(SUM(VALOR), 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MATERIAL "
                       "AND NVL(CODIGO_ALMOXARIFADO, -1) = NVL(:ALMOXARIFADO, -1)"),
        {{QStringLiteral("NOTA"), valor("SEQUENCIAL_NOTA_ENTRADA")},
         {QStringLiteral("MATERIAL"), valor("CODIGO_MATERIAL")},
         {QStringLiteral("ALMOXARIFADO"), valor("CODIGO_ALMOXARIFADO")}},
        0));
    aDistribuir_ = db::values::toDecimal(valor("VALOR_TOTAL")) - distribuido_;
    LabelDistribuido->setText(QStringLiteral("Distribuído R$ ") +
                              core::formatFloat(QStringLiteral(",0.00"), distribuido_));
    LabelADistribuir->setText(QStringLiteral("A Distribuir R$ ") +
                              core::formatFloat(QStringLiteral(",0.00"), aDistribuir_));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::FormShow(QObject* sender) {
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    FirstTabField = DBEdit3;
    TF_DetailGrid2::FormShow(sender);
    Atualiza_Valores();
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::B_NovoClick(QObject* sender) {
    Atualiza_Valores();
    if (aDistribuir_.isZero() && distribuido_ > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::DBEdit1Exit(QObject*) {
    db::Field* f = MainTable->findField(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    if (!f || f->isNull() || !DBEdit1->isEnabled()) {
        DBTextObjeto->clear();
        return;
    }
    const QVariant descricao =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 5049*/ DESCRICAO FROM ZELTA_GER.OBJETO_CUSTO "
                                         "WHERE CODIGO_OBJETO_CUSTO = :OBJETO AND NVL(ATIVO, 0) = 1"),
                          {{QStringLiteral("OBJETO"), f->value()}});
    if (descricao.isNull()) {
        DBTextObjeto->clear();
        ui::Dialogs::messageDlg(
            QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"),
            ui::mtWarning, ui::mbOK);
        DBEdit1->setFocus();
        abort();
    }
    DBTextObjeto->setText(descricao.toString());
}

} // namespace zelta
