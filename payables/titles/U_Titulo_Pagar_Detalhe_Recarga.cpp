// Brings the title in the detail window back in line with the database after
// the server changed it (an occurrence added or deleted), without writing it.
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

namespace zelta {

void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    db::Query& q = lista_->Q_TituloPagar;
    const QVariant chave = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    db::Query guardado(DataBaseName());
    guardado.open(QStringLiteral("SELECT T.*, E.CODIGO_ESPECIE, "
                                 "ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO, "
                                 "ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO "
                                 "  FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.ESPECIE_TITULO E "
                                 " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE "
                                 "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO"),
                  {{QStringLiteral("CHAVE"), chave}});
    if (!guardado.isEmpty()) {
        // The stored values replace the row's as fetched ones: nothing is
        // pending afterwards and nothing goes back to the database.
        const bool editando = q.state() == db::State::Edit;
        if (editando) q.cancel();
        for (db::Field* coluna : guardado.fields())
            if (q.findField(coluna->fieldName())) q.refreshValue(coluna->fieldName(), coluna->value());
        if (editando) q.edit();
    }
    Q_Custo_Titulo_Pagar.close();
    Q_Custo_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    AbreTotalCusto();
    if (!TemNotaEntrada()) {
        for (QWidget* w : std::initializer_list<QWidget*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2,
                                                          DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor})
            w->setEnabled(false);
        const QString origem = q.fieldByName("ORIGEM").asString();
        TabSheet6->setTabVisible(origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A"));
    }
}

} // namespace zelta
