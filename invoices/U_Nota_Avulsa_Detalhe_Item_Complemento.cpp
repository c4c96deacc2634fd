// The item form's complementary-note and IVA pages: the taxes a new line of a
// complementary note copies from the complemented NF-e, the IVA layout of a
// company of country 5860 and its "Rubro".
#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

namespace zelta {

namespace {

// The line's column and the complemented item's column it is copied from.
const std::pair<const char*, const char*> kCopiaComplemento[] = {
    {"CODIGO_SITUACAO_TRIBUTARIA", "CST_ICMS"},
    {"ICMS", "ALIQUOTA_ICMS"},
    {"REDUCAO_BASE_ICMS", "ALIQUOTA_REDUCAO"},
    {"MODALIDADE_ICMS", "MODALIDADE_ICMS"},
    {"ICMS_DIFERIDO", "ICMS_DIFERIDO"},
    {"MODALIDADE_ICMS_ST", "MODALIDADE_ICMS_ST"},
    {"ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST"},
    {"REDUCAO_BASE_ICMS_ST", "ALIQUOTA_REDUCAO_ST"},
    {"SITUACAO_TRIBUTARIA_IPI", "CST_IPI"},
    {"IPI", "ALIQUOTA_IPI"},
    {"SITUACAO_TRIBUTARIA_PIS", "CST_PIS"},
    {"SITUACAO_TRIBUTARIA_COFINS", "CST_COFINS"},
    {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PIS"},
    {"ALIQUOTA_PERCENTUAL_COFINS", "ALIQUOTA_COFINS"},
    {"IVA_INCISO", "IVA_INCISO"},
    {"ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_ICMS_INTERNA_UF_DESTINO"},
    {"PERCENTUAL_ICMS_INTER_PART", "PERCENTUAL_ICMS_INTER_PART"},
    {"ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQ_INT_REDUCAO_DEST_DIFAL"},
    {"ALIQUOTA_ICMS_INTER", "ALIQUOTA_ICMS_INTER"},
    {"PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_COMBATE_POBREZA"},
};

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::CopiaImpostosNotaReferenciada(const QString& produto) {
    db::Query& q = Q_ImpostosNotaComplemento;
    if (!q.active())
        q.open({{QStringLiteral("ID_NOTA_FISCAL"), detalhe.nota.fieldByName("ID_NOTA_FISCAL_REFERENCIA").value()}});
    if (q.isEmpty()) return;
    if (!q.locate(QStringLiteral("CODIGO_PRODUTO"), produto)) q.first();
    db::DataSet& l = item();
    if (l.state() != db::State::Insert) return;
    l.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(q.fieldByName("CFOP").value());
    DBEdit15Exit();
    for (const auto& [linha, nota] : kCopiaComplemento) l.fieldByName(linha).setValue(q.fieldByName(nota).value());
    if (tsImpostos->tabVisible()) {
        DBEdit15Exit();
        DBEdit25Exit();
        DBEdit18Exit();
        DBEdit43Exit();
    } else if (TabSheetComplemento->tabVisible()) {
        DBEdit25Exit();
        DBEdit18Exit();
        DBEdit29Exit();
        DBEdit40Exit();
        edtRubroExit();
    }
}

void TF_Nota_Avulsa_Detalhe_Item::AjustaAbasIVA(bool iva) {
    for (ui::TabSheet* t : {tsImpostos, tsPatrimonio, TabSheetNFSE}) t->setTabVisible(!iva);
    TabSheetComplemento->setTabVisible(iva);
    for (ui::TabSheet* t : {tsICMS, tsICMS_ST, tsIPI, tsPIS, tsCOFINS, tsOutros}) t->setTabVisible(!iva);
    // The IVA page is the page control's only content, shown without its tab.
    tsIVA->setTabVisible(false);
    pcImpostosComplemento->tabBar()->setVisible(!iva);
    if (iva) {
        pcImpostosComplemento->setCurrentWidget(tsIVA);
        pcImpostosComplemento->setActivePage(tsIVA);
    }
}

void TF_Nota_Avulsa_Detalhe_Item::pcImpostosComplementoChange() {
    const std::pair<ui::TabSheet*, const char*> primeiros[] = {
        {tsICMS, "DBEdit47"}, {tsICMS_ST, "DBEdit22"}, {tsIPI, "DBEdit48"}, {tsPIS, "DBEdit29"}, {tsCOFINS, "DBEdit40"},
    };
    for (const auto& [pagina, edit] : primeiros) {
        if (pcImpostosComplemento->activePage() != pagina) continue;
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(edit));
        if (w && w->isEnabled() && w->isVisible()) w->setFocus();
    }
}

void TF_Nota_Avulsa_Detalhe_Item::edtRubroExit() {
    db::DataSet& l = item();
    const QString codigo = l.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString().trimmed();
    if (codigo.isEmpty()) {
        l.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").clear();
        return;
    }
    const QVariant descricao = BuscaValor(QStringLiteral("ZELTA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                                          QStringLiteral("Codigo_Situacao_Tributaria"), QString(), codigo);
    if (descricao.toString().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Rubro inválido ou não cadastrado!"), ui::mtWarning, ui::mbOK);
        l.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").clear();
        if (QWidget* w = findChild<QWidget*>(QStringLiteral("edtRubro")); w && w->isVisible()) w->setFocus();
        zelta::abort();
    }
    l.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue(descricao);
    verificaSituacaoDaLinha();
}

void TF_Nota_Avulsa_Detalhe_Item::btnRubroClick() {
    findChild<QWidget*>(QStringLiteral("edtRubro"))->setFocus();
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(
        QStringLiteral("SELECT /*PRG# 4489*/ CODIGO_SITUACAO_TRIBUTARIA \"Situação Tributária\", DESCRICAO "
                       "\"Descrição\" FROM ZELTA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (!codigo.isValid() || codigo.isNull()) return;
    item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(codigo);
    edtRubroExit();
}

} // namespace zelta
