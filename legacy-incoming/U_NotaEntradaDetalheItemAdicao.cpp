// The dialog of one addition of an imported item's import declaration.
#include "legacy-incoming/U_NotaEntradaDetalheItemAdicao.h"

#include "frame/U_ZELTA_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>

namespace zelta {

QPointer<TF_NotaEntradaDetalheItemAdicao> F_NotaEntradaDetalheItemAdicao;

TF_NotaEntradaDetalheItemAdicao::TF_NotaEntradaDetalheItemAdicao(TF_Nota_Entrada_Detalhe_Item* item)
    : TF_DetailGrid2(nullptr), item_(item) {
    setObjectName(QStringLiteral("F_NotaEntradaDetalheItemAdicao"));
    setCaption(QStringLiteral("Adição da Declaração de Importação"));
    MainTable = &item->Q_Adicao;
    auto* f = new QFormLayout;
    DBEditNumeroAdicao =
        LigaCampo(new ui::DBEdit(QStringLiteral("DBEditNumeroAdicao"), this), &item->DS_Adicao, "NUMERO_ADICAO");
    f->addRow(QStringLiteral("Número da Adição"), DBEditNumeroAdicao);
    ClientLayout()->addLayout(f);
    resize(360, 150);
    fireCreate();
}

void TF_NotaEntradaDetalheItemAdicao::FormShow(QObject* sender) {
    FirstTabField = DBEditNumeroAdicao;
    TF_DetailGrid2::FormShow(sender);
}

void TF_NotaEntradaDetalheItemAdicao::Grava() {
    ExecutaOnExit();
    db::Query& adicao = item_->Q_Adicao;
    const db::Field& numero = adicao.fieldByName("NUMERO_ADICAO");
    const auto recusa = [this](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
        DBEditNumeroAdicao->setFocus();
        abort();
    };
    // NUMBER(4) in the table: the number of the addition as the declaration prints it.
    const core::Decimal n = numero.isNull() ? core::Decimal() : numero.asDecimal();
    if (numero.isNull() || n < 1 || n > 9999 || n != n.truncated(0))
        recusa(QStringLiteral("Informe o número da adição (de 1 a 9999)!"));
    const int repetidas =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_ADICAO "
                                         "WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND NUMERO_ADICAO = :NUMERO "
                                         "AND ID_ITEM_ENTRADA_ADICAO <> NVL(:ID, -1)"),
                          {{QStringLiteral("ITEM"), adicao.fieldByName("SEQUENCIAL_ITEM_ENTRADA").value()},
                           {QStringLiteral("NUMERO"), numero.value()},
                           {QStringLiteral("ID"), adicao.fieldByName("ID_ITEM_ENTRADA_ADICAO").value()}},
                          0)
            .toInt();
    if (repetidas > 0) recusa(QStringLiteral("Esta adição já foi informada para o item!"));
    TF_DetailGrid2::Grava();
}

} // namespace zelta
