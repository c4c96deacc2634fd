// The item window's ICMS ST, IVA and highlighted ICMS, and what the fiscal
// books print of the item's ICMS.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace zelta {

namespace {

// The value an edit had when entered, against the one it has now.
bool mudou(const QHash<QObject*, core::Decimal>& antes, ui::DBEdit* e) {
    const core::Decimal agora = e->field() && !e->field()->isNull() ? e->field()->asDecimal() : core::Decimal();
    return agora != antes.value(e);
}

} // namespace

// --- ICMS ST ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit(QObject* sender) {
    const int formato = valorItem("FORMATO_ICMS_ST_RETIDO").toInt();
    if (emEdicao() && (formato == 1 || formato == 2)) poeNumero("VALOR_ICMS_ST", decimalItem("VALOR_ICMS_ST_RETIDO"));
    Valor_Total(sender);
    Valor_Unitario(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp() {
    verifica_situacao(valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString(),
                      valorItem("SITUACAO_TRIBUTARIA_IPI").toString(), valorItem("SITUACAO_TRIBUTARIA_PIS").toString(),
                      {});
    DbEdtValorSAproveitamentoICMSSTExit(cbFormatoICMSSTRetido);
}

// --- Highlighted ICMS ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaIcmsDestacado(int tipoTributacao) {
    const QString situacao = valorNota("SITUACAO").toString();
    bool aberto = tipoTributacao >= 0 && tipoTributacao != 1;
    for (const char* t : {"C", "F", "O", "R"})
        if (situacao.startsWith(QLatin1String(t))) aberto = false;
    Edt_ValorIcmsDestacadoNfe->setEnabled(aberto);
    Edt_ValorIcmsDestacadoNfe->setDataReadOnly(!aberto);
    item::TCampoImpostoEdit(Edt_ValorIcmsDestacadoNfe).habilita(aberto);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeExit(QObject*) {
    if (!mudou(valorAoEntrar_, Edt_ValorIcmsDestacadoNfe)) return;
    valorAoEntrar_[Edt_ValorIcmsDestacadoNfe] = decimalItem("VALOR_ICMS_DESTACADO_NFE");
    verifica_situacao(valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString(),
                      valorItem("SITUACAO_TRIBUTARIA_IPI").toString(), valorItem("SITUACAO_TRIBUTARIA_PIS").toString(),
                      {.basePisCofins = true,
                       .valorPis = !liberado("LIBERADO_VALOR_PIS_NFE"),
                       .valorCofins = !liberado("LIBERADO_VALOR_COFINS_NFE")});
}

// --- IVA -----------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit(QObject* sender) {
    if (!emEdicao()) return;
    if (edtRubro->text().trimmed().isEmpty()) {
        lblDescricaoSituacaoICMS->clear();
        zelta::abort();
    }
    sit_trib_New = valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString();
    descreve(lblDescricaoSituacaoICMS,
             QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE "
                            "CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
             sit_trib_New);
    const bool trocou = sit_trib_New != sit_trib_Old;
    const bool recalcula = trocou || (edtInciso->isEnabled() && edtInciso->isVisible());
    verifica_situacao(sit_trib_New, valorItem("SITUACAO_TRIBUTARIA_IPI").toString(),
                      valorItem("SITUACAO_TRIBUTARIA_PIS").toString(), {.base = recalcula, .valorImposto = recalcula});
    Valor_Unitario(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit(QObject*) {
    if (!emEdicao()) return;
    const bool trocou = mudou(valorAoEntrar_, DBEditBaseIVA);
    valorAoEntrar_[DBEditBaseIVA] = decimalItem("BASE_CALCULO_ICMS");
    if (trocou) MainTable->fieldByName("TRIBUTACAO_ALTERADA_MANUAL").setValue(1);
    verifica_situacao(valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString(),
                      valorItem("SITUACAO_TRIBUTARIA_IPI").toString(), valorItem("SITUACAO_TRIBUTARIA_PIS").toString(),
                      {.valorImposto = trocou});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit(QObject* sender) {
    Valor_Unitario(sender);
    aliq_New = decimalItem("ICMS");
    const bool trocou = mudou(valorAoEntrar_, edtAliquotaIVA);
    valorAoEntrar_[edtAliquotaIVA] = aliq_New;
    verifica_situacao(valorItem("CODIGO_SITUACAO_TRIBUTARIA").toString(),
                      valorItem("SITUACAO_TRIBUTARIA_IPI").toString(), valorItem("SITUACAO_TRIBUTARIA_PIS").toString(),
                      {.base = trocou, .valorImposto = trocou});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit(QObject*) {
    if (!emEdicao() || !mudou(valorAoEntrar_, DBEditImpostoIVA)) return;
    valorAoEntrar_[DBEditImpostoIVA] = decimalItem("VALOR_ICMS_NFE");
    MainTable->fieldByName("TRIBUTACAO_ALTERADA_MANUAL").setValue(1);
}

// --- The books' observation --------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObservacaoLivros(bool sim) {
    for (ui::DBEdit* e : {DBEditCSTOBS, DBEditObsBase, DBEditObsValor, DBEditObsAliq, DBEditObsAliqRed})
        item::TCampoImpostoEdit(e).habilita(sim);
    b_cst_obsicms->setEnabled(sim);
    if (sim) return;
    DBText20ObsCst->clear();
    if (!emEdicao()) return;
    for (const char* c : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                          "IMPRIME_OBS_ALIQUOTA_REDUCAO"})
        poeNumero(c, core::Decimal());
    if (!MainTable->fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").isNull())
        MainTable->fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").clear();
    if (MainTable->fieldByName("IMPRIME_OBS_LIVROS").asInteger() != 0)
        MainTable->fieldByName("IMPRIME_OBS_LIVROS").setValue(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick() {
    if (isVisible()) HabilitaObservacaoLivros(dbCheckImprimeObsLivros->isChecked());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(QObject*) {
    if (!emEdicao()) return;
    if (DBEditCSTOBS->text().trimmed().isEmpty()) {
        DBText20ObsCst->clear();
        zelta::abort();
    }
    descreve(DBText20ObsCst,
             QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE "
                            "CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
             valorItem("IMPRIME_OBS_CST_ICMS_NOTA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick(QObject* sender) {
    if (pesquisa(DBEditCSTOBS,
                 QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" "
                                "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO"),
                 2, 1, "IMPRIME_OBS_CST_ICMS_NOTA"))
        DBEditCSTOBSExit(sender);
}

// --- Import intermediary ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginaIntermediador() {
    tsIntermediador = pcTributacao->addPage(QStringLiteral("tsIntermediador"), QStringLiteral("Intermediador"));
    db::DataSource* fonte = &detalhe_->fonteItensEntrada();
    auto* g = new QGridLayout(tsIntermediador);
    rgViaTransporteIntermediador =
        new ui::DBRadioGroup(QStringLiteral("rgViaTransporteIntermediador"),
                             QStringLiteral("Via Transporte Intermediador"), tsIntermediador);
    rgViaTransporteIntermediador->setDataSource(fonte);
    rgViaTransporteIntermediador->setDataField(QStringLiteral("TPVIA_TRANSPORTE_INTERMEDIARIO"));
    QStringList vias, codigos;
    for (const char* v : {"Marítima", "Fluvial", "Lacustre", "Aérea", "Postar", "Ferroviária", "Rodoviária",
                          "Conduto / Rede Transmissão", "Meios Próprios", "Entrada / Saída Ficta", "Courier", "Em mãos",
                          "Por reboque"}) {
        vias << QString::fromUtf8(v);
        codigos << QString::number(codigos.size() + 1);
    }
    rgViaTransporteIntermediador->setItems(vias, codigos);
    rgTipoIntermediador = new ui::DBRadioGroup(QStringLiteral("rgTipoIntermediador"),
                                               QStringLiteral("Tipo Intermediador"), tsIntermediador);
    rgTipoIntermediador->setDataSource(fonte);
    rgTipoIntermediador->setDataField(QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"));
    rgTipoIntermediador->setItems(
        {QStringLiteral("Importação por conta própria"), QStringLiteral("Importação por conta e ordem"),
         QStringLiteral("Importação por encomenda")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBEValorAdicionalRenovacao = new ui::DBEdit(QStringLiteral("DBEValorAdicionalRenovacao"), tsIntermediador);
    DBEValorAdicionalRenovacao->setDataSource(fonte);
    DBEValorAdicionalRenovacao->setDataField(QStringLiteral("IMPORT_VALOR_ADICIONAL_RENOV"));
    lblValorAdicionalRenovacao = new QLabel(QStringLiteral("Valor Adicional Renovação M. Mercante"), tsIntermediador);
    DBIntermediador = new ui::DBEdit(QStringLiteral("DBIntermediador"), tsIntermediador);
    DBIntermediador->setDataSource(fonte);
    DBIntermediador->setDataField(QStringLiteral("IMPORT_ID_ENTIDADE_INTER"));
    b_Intermediador = new ui::SpeedButton(QStringLiteral("b_Intermediador"), QStringLiteral("..."), tsIntermediador);
    lblIntermediador = new QLabel(QStringLiteral("Intermediador"), tsIntermediador);
    DBTxtIntermediador = new QLabel(tsIntermediador);
    DBTxtIntermediador->setObjectName(QStringLiteral("DBTxtIntermediador"));
    g->addWidget(rgViaTransporteIntermediador, 0, 0, 4, 1);
    g->addWidget(rgTipoIntermediador, 0, 1, 1, 3);
    g->addWidget(lblValorAdicionalRenovacao, 1, 1);
    g->addWidget(DBEValorAdicionalRenovacao, 1, 2);
    g->addWidget(lblIntermediador, 2, 1);
    g->addWidget(DBIntermediador, 2, 2);
    g->addWidget(b_Intermediador, 2, 3);
    g->addWidget(DBTxtIntermediador, 3, 1, 1, 3);
    g->setColumnStretch(4, 1);
    rgTipoIntermediador->setMinimumHeight(90);
    rgViaTransporteIntermediador->setMinimumWidth(230);
    for (QWidget* w :
         {static_cast<QWidget*>(DBEValorAdicionalRenovacao), static_cast<QWidget*>(lblValorAdicionalRenovacao)})
        w->setVisible(false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick() {
    const bool maritima = rgViaTransporteIntermediador->itemIndex() == 0;
    DBEValorAdicionalRenovacao->setVisible(maritima);
    lblValorAdicionalRenovacao->setVisible(maritima);
    if (!maritima && emEdicao()) poeNumero("IMPORT_VALOR_ADICIONAL_RENOV", core::Decimal());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick() {
    const int i = rgTipoIntermediador->itemIndex();
    const bool terceiro = i == 1 || i == 2;
    for (QWidget* w : {static_cast<QWidget*>(lblIntermediador), static_cast<QWidget*>(DBIntermediador),
                       static_cast<QWidget*>(b_Intermediador), static_cast<QWidget*>(DBTxtIntermediador)})
        w->setVisible(terceiro);
    if (terceiro) return;
    DBTxtIntermediador->clear();
    if (emEdicao() && !MainTable->fieldByName("IMPORT_ID_ENTIDADE_INTER").isNull())
        MainTable->fieldByName("IMPORT_ID_ENTIDADE_INTER").clear();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick(QObject* sender) {
    if (pesquisa(
            DBIntermediador,
            QStringLiteral(
                "SELECT /*PRG #1757*/ ID_ENTIDADE \"Código\", NOME \"Nome\" FROM ZELTA_VEN.ENTIDADE ORDER BY NOME"),
            1, 2, "IMPORT_ID_ENTIDADE_INTER"))
        DBIntermediadorExit(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(QObject*) {
    if (!emEdicao()) return;
    bool numero = false;
    const qlonglong id = DBIntermediador->text().trimmed().toLongLong(&numero);
    db::Query q(MainTable->databaseName());
    q.open(QStringLiteral("SELECT /*PRG #1757*/ ID_ENTIDADE, NOME FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"),
           {{QStringLiteral("ID"), numero ? QVariant(id) : QVariant()}});
    db::Field& campo = MainTable->fieldByName("IMPORT_ID_ENTIDADE_INTER");
    if (q.isEmpty()) {
        DBTxtIntermediador->clear();
        if (!campo.isNull()) campo.clear();
        return;
    }
    DBTxtIntermediador->setText(q.fieldByName("NOME").asString());
    if (campo.value().toLongLong() != id) campo.setValue(id);
}

} // namespace zelta
