// The item form's DIFAL: the page of interstate and foreign CFOPs, the
// recipient read for it and the single or double base by the ICMS group.
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

namespace zelta {

using core::Decimal;

void TF_Nota_Avulsa_Detalhe_Item::HabilitaAbaDifal() {
    const QString cfop = item().fieldByName("CODIGO_NATUREZA_OPERACAO").asString().trimmed();
    const bool interestadual = cfop.startsWith(u'6') || cfop.startsWith(u'7');
    ui::TabSheet* aba = tsImpostos->tabVisible() ? TabDIFAL : TabSheetComplemento->tabVisible() ? TabSheetDifal : nullptr;
    if (!aba) return;
    aba->setEnabled(interestadual);
    aba->setTabVisible(interestadual);
}

void TF_Nota_Avulsa_Detalhe_Item::Q_EntidadeBeforeOpen() {
    Q_Entidade.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(detalhe.nota.fieldByName("CODIGO_CLIENTE").value());
    const db::Field* fornecedor = detalhe.nota.findField(QStringLiteral("CODIGO_FORNECEDOR"));
    Q_Entidade.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(fornecedor ? fornecedor->value() : QVariant());
}

QString TF_Nota_Avulsa_Detalhe_Item::FormaDifalConsumidorFinal() {
    const QVariant uf = BuscaValor(QStringLiteral("Zelta_Fin.Cliente"), QStringLiteral("uf"),
                                   QStringLiteral("codigo_cliente"), QString(),
                                   detalhe.nota.fieldByName("CODIGO_CLIENTE").value());
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG# 4489*/ NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N') FORMA "
                          "FROM ZELTA_VEN.ITEM_GRUPO_ICMS I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.ESTADO E "
                          "WHERE I.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND P.CODIGO_PRODUTO = :PRODUTO "
                          "AND E.UF = :UF AND I.DESTINO = E.CODIGO_REGIAO_UF AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
           {{QStringLiteral("PRODUTO"), item().fieldByName("CODIGO_PRODUTO").value()},
            {QStringLiteral("UF"), uf},
            {QStringLiteral("CATEGORIA"), detalhe.nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    return q.isEmpty() ? QStringLiteral("N") : q.fieldByName("FORMA").asString();
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaDifal() {
    if (!Q_Entidade.active()) Q_Entidade.open();
    calculo_item_avulsa::DestinatarioDifal d;
    if (!Q_Entidade.isEmpty()) {
        d.naoContribuinte = Q_Entidade.fieldByName("NAO_CONTRIBUINTE_ICMS").asInteger() == 1;
        d.indicador = int(Q_Entidade.fieldByName("INDICADOR").asInteger());
        d.consumidorFinal = Q_Entidade.fieldByName("CONSUMIDOR_FINAL").asInteger() == 1;
    }
    using R = calculo_item_avulsa::ResultadoDifal;
    switch (calculo_item_avulsa::CalculaDifal(item(), FormaDifalConsumidorFinal(), d)) {
    case R::SemDifal:
        ui::Dialogs::messageDlg(QStringLiteral("Não é possível realizar esta operação porque o Grupo de ICMS está "
                                               "configurado para não calcular DIFAL para cliente Consumidor Final "
                                               "Contribuinte de ICMS!"),
                                ui::mtInformation, ui::mbOK);
        break;
    case R::RecusaTaxa:
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! A alíquota interna da UF de término deve ser menor que 100%. "
                                               "Por favor verifique!"),
                                ui::mtWarning, ui::mbOK);
        break;
    case R::Calculado:
    case R::Zerado:
        break;
    }
}

void TF_Nota_Avulsa_Detalhe_Item::btnCalculoDifal1Click() {
    db::DataSet& l = item();
    const auto positivo = [&](const char* campo) {
        return !l.fieldByName(campo).isNull() && l.fieldByName(campo).asDecimal() > Decimal(0);
    };
    if (positivo("VALOR_ICMS_INTER_UF_REM") || positivo("VALOR_ICMS_INTER_UF_DESTINO") || positivo("VALOR_COMBATE_POBREZA")) {
        if (ui::Dialogs::messageDlg(
                QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
    }
    CalculaDifal();
}

} // namespace zelta
