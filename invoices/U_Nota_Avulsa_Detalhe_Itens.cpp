// The stand-alone note's items: their dataset and writes, the item buttons,
// the checks before a line is posted, the note's totals and its taxation.
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/TotaisNotaAvulsa.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Tributacao.h"
#include "edoc/RegrasTributacaoSaida.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QScopeGuard>
#include <utility>

namespace zelta {

namespace {

bool PerguntaReprocesso() {
    return ui::Dialogs::messageDlg(QStringLiteral("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"),
                                   ui::mtInformation, ui::mbYesNo) == ui::mrYes;
}

} // namespace

using core::Decimal;

namespace {

// The stored columns of a line, as its writes carry them (OPERACAO_ST_DIEF only updated).
const char* const kColunasItem[] = {"SEQUENCIAL_NOTA_SAIDA",
                                    "QUANTIDADE",
                                    "VALOR_UNITARIO",
                                    "VALOR_UNITARIO_PAUTA",
                                    "VALOR_TOTAL",
                                    "INSS",
                                    "IRRF",
                                    "ISS",
                                    "IPI",
                                    "ICMS",
                                    "CODIGO_UNIDADE_MEDIDA",
                                    "CODIGO_SITUACAO_TRIBUTARIA",
                                    "PESO",
                                    "CODIGO_PRODUTO",
                                    "SEQUENCIAL_PRODUTO",
                                    "REDUCAO_BASE_ICMS",
                                    "DESCONTO_PERCENTUAL",
                                    "DESCONTO_VALOR",
                                    "DESPESAS_ACESSORIAS",
                                    "IPI_VALOR",
                                    "TIPO",
                                    "CODIGO_NATUREZA_OPERACAO",
                                    "ID_BEM",
                                    "ID_TIPO_BAIXA_BEM",
                                    "OBSERVACAO_BAIXA_BEM",
                                    "CODIGO_OBJETO_CUSTO_BEM",
                                    "ID_LOCAL_BEM",
                                    "RESPONSAVEL_BEM",
                                    "OBSERVACAO_LOCAL_BEM",
                                    "CODIGO_MATERIAL",
                                    "DESCRICAO",
                                    "SITUACAO_TRIBUTARIA_IPI",
                                    "BASE_CALCULO_ICMS",
                                    "ALIQUOTA_ICMS_NFE",
                                    "VALOR_ICMS_NFE",
                                    "BASE_CALCULO_IPI",
                                    "ALIQUOTA_IPI_NFE",
                                    "VALOR_IPI_NFE",
                                    "BASE_CALCULO_ICMS_ST",
                                    "VALOR_ICMS_ST",
                                    "SITUACAO_TRIBUTARIA_PIS",
                                    "BASE_CALCULO_PIS",
                                    "ALIQUOTA_PERCENTUAL_PIS",
                                    "VALOR_PIS_NFE",
                                    "SITUACAO_TRIBUTARIA_COFINS",
                                    "BASE_CALCULO_COFINS",
                                    "ALIQUOTA_PERCENTUAL_COFINS",
                                    "VALOR_COFINS_NFE",
                                    "MODALIDADE_ICMS_ST",
                                    "MODALIDADE_ICMS",
                                    "ALIQUOTA_ICMS_ST",
                                    "REDUCAO_BASE_ICMS_ST",
                                    "CODIGO_NCM",
                                    "CODIGO_ALMOXARIFADO",
                                    "CODIGO_PRODUTO_ANP",
                                    "DESCRICAO_PRODUTO_ANP",
                                    "UF_CONSUMO",
                                    "ID_NATUREZA_RECEITA_PIS_COFINS",
                                    "ID_OBSERVACAO_PIS_COFINS",
                                    "BASE_CALCULO_ISS",
                                    "VALOR_ISS",
                                    "IVA_INCISO",
                                    "BASE_CALCULO_ICMS_UF_DESTINO",
                                    "ALIQUOTA_CREDITO_PRESUMIDO_MT",
                                    "ALIQUOTA_ICMS_INTER",
                                    "ALIQ_ICMS_INTERNA_UF_DESTINO",
                                    "PERCENTUAL_COMBATE_POBREZA",
                                    "PERCENTUAL_ICMS_INTER_PART",
                                    "VALOR_COMBATE_POBREZA",
                                    "VALOR_ICMS_INTER_UF_DESTINO",
                                    "VALOR_ICMS_INTER_UF_REM",
                                    "ALIQ_INT_REDUCAO_DEST_DIFAL",
                                    "FORMA_CALCULO_DIFAL",
                                    "NUMERO_DRAWNBACK",
                                    "FORMATO_ICMS_ST_RETIDO",
                                    "BASE_CALCULO_ICMS_ST_RETIDO",
                                    "ALIQUOTA_ICMS_ST_RETIDO",
                                    "ALIQUOTA_RED_ICMS_ST_RETIDO",
                                    "VALOR_ICMS_ST_RETIDO",
                                    "VALOR_DESONERACAO",
                                    "ALIQUOTA_DESONERACAO",
                                    "ICMS_DIFERIDO",
                                    "ALIQUOTA_RETENCAO",
                                    "ALIQUOTA_CREDITO_PRESUMIDO",
                                    "COD_AJUSTE_CREDITO_PRESUMIDO",
                                    "ID_HISTORICO_CRED_PRESUMIDO",
                                    "COD_AJUSTE_PRESUMIDO_APURACAO",
                                    "MOTIVO_DESONERACAO_ICMS",
                                    "COD_AJUSTE_ICMS_DESONERADO",
                                    "PERCENTUAL_INDICE_MISTURA",
                                    "PERCENTUAL_DESTINO",
                                    "QBCMONORETEN",
                                    "ADREMICMSRETEN",
                                    "VICMSMONORETEN",
                                    "VICMSMONOOP",
                                    "VICMSMONODIF",
                                    "QBCMONORET",
                                    "ADREMICMSRET",
                                    "VICMSMONORET"};
// Written as 0 when null; MOTREDADREM as 9.
const char* const kFlagsItem[] = {"POSSUI_RESOLUCAO_ICMS_SEFAZ", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL",
                                  "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"};

QString sqlItens() {
    QStringList c;
    for (const char* n : kColunasItem)
        if (qstrcmp(n, "DESCRICAO") != 0) c << QStringLiteral("I.") + QString::fromLatin1(n);
    return QStringLiteral(
               "SELECT /*PRG# 4488*/ ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO) CONTADOR, "
               "I.SEQUENCIAL_ITEM_NOTA_SERVICO, SUBSTR(I.DESCRICAO, 1, 200) DESCRICAO, %1, I.OPERACAO_ST_DIEF, "
               "I.VALOR_RETENCAO, I.BASE_CREDITO_PRESUMIDO, I.VALOR_CREDITO_PRESUMIDO, "
               "NVL(I.POSSUI_RESOLUCAO_ICMS_SEFAZ, 0) POSSUI_RESOLUCAO_ICMS_SEFAZ, NVL(I.BASE_ICMS_MANUAL, 0) "
               "BASE_ICMS_MANUAL, NVL(I.BASE_ICMS_ST_MANUAL, 0) BASE_ICMS_ST_MANUAL, NVL(I.BASE_PIS_MANUAL, 0) "
               "BASE_PIS_MANUAL, NVL(I.BASE_COFINS_MANUAL, 0) BASE_COFINS_MANUAL, NVL(I.MOTREDADREM, 9) MOTREDADREM, "
               "U.DESCRICAO UNIDADE_MEDIDA, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, NO.NOME "
               "DESCRICAO_NATUREZA_OPERACAO, SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS, "
               "SC.DESCRICAO DESCRICAO_SITUACAO_COFINS, P.ID_CLASSIFICACAO_FISCAL, A.NOME DESCRICAO_ALMOXARIFADO, "
               "TB.DESCRICAO DESC_TIPO_BAIXA, OC.DESCRICAO DESC_OBJETO_CUSTO, LC.DESCRICAO DESC_LOCAL "
               "  FROM ZELTA_MAT.ITEM_NOTA_SERVICO I, ZELTA_MAT.UNIDADE_MEDIDA U, ZELTA_FIS.SITUACAO_TRIBUTARIA ST, "
               "       ZELTA_FIS.TIPO_BAIXA_BEM TB, ZELTA_GER.OBJETO_CUSTO OC, ZELTA_FIS.LOCAL LC, "
               "       ZELTA_MAT.NATUREZA_OPERACAO NO, ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI SI, "
               "       ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP, ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC, "
               "       ZELTA_VEN.PRODUTO P, ZELTA_MAT.ALMOXARIFADO A "
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "
               "   AND U.CODIGO_UNIDADE_MEDIDA(+) = I.CODIGO_UNIDADE_MEDIDA "
               "   AND ST.CODIGO_SITUACAO_TRIBUTARIA(+) = I.CODIGO_SITUACAO_TRIBUTARIA "
               "   AND NO.CODIGO_NATUREZA_OPERACAO(+) = I.CODIGO_NATUREZA_OPERACAO "
               "   AND SI.CODIGO_SITUACAO_IPI(+) = I.SITUACAO_TRIBUTARIA_IPI "
               "   AND SP.CODIGO_SITUACAO_PIS_COFINS(+) = I.SITUACAO_TRIBUTARIA_PIS "
               "   AND SC.CODIGO_SITUACAO_PIS_COFINS(+) = I.SITUACAO_TRIBUTARIA_COFINS "
               "   AND P.CODIGO_PRODUTO(+) = I.CODIGO_PRODUTO "
               "   AND A.CODIGO_ALMOXARIFADO(+) = I.CODIGO_ALMOXARIFADO "
               "   AND TB.ID_TIPO_BAIXA_BEM(+) = I.ID_TIPO_BAIXA_BEM "
               "   AND OC.CODIGO_OBJETO_CUSTO(+) = I.CODIGO_OBJETO_CUSTO_BEM "
               "   AND LC.ID_LOCAL(+) = I.ID_LOCAL_BEM "
               " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO")
        .arg(c.join(QStringLiteral(", ")));
}

QString sqlInsereItem() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")},
        valores{QStringLiteral(":SEQUENCIAL_ITEM_NOTA_SERVICO")};
    for (const char* n : kColunasItem) {
        colunas << QString::fromLatin1(n);
        valores << QStringLiteral(":") + QString::fromLatin1(n);
    }
    for (const char* n : kFlagsItem) {
        colunas << QString::fromLatin1(n);
        valores << QStringLiteral("NVL(:%1, 0)").arg(QString::fromLatin1(n));
    }
    colunas << QStringLiteral("MOTREDADREM");
    valores << QStringLiteral("NVL(:MOTREDADREM, 9)");
    return QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (%1) VALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString sqlAlteraItem() {
    QStringList s;
    for (const char* n : kColunasItem) s << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(n));
    s << QStringLiteral("OPERACAO_ST_DIEF = :OPERACAO_ST_DIEF");
    for (const char* n : kFlagsItem) s << QStringLiteral("%1 = NVL(:%1, 0)").arg(QString::fromLatin1(n));
    s << QStringLiteral("MOTREDADREM = NVL(:MOTREDADREM, 9)");
    return QStringLiteral(
               "UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET %1 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = "
               ":OLD_SEQUENCIAL_ITEM_NOTA_SERVICO")
        .arg(s.join(QStringLiteral(", ")));
}

Decimal dec(const db::Field& f) { return f.isNull() ? Decimal(0) : f.asDecimal(); }

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& b : binds) q.paramByName(b.first).setValue(b.second);
    q.execSql();
}

// An error box and the post stops, with the focus where the clerk must look.
[[noreturn]] void recusa(const QString& texto, QWidget* foco, ui::MsgDlgType tipo = ui::mtError) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (foco && foco->isVisible()) foco->setFocus();
    zelta::abort();
}

// The assets' new place of a line about to be posted: an active cost object,
// a transfer write-off type for a transfer, and the asset of the line's code.
void PatrimonioAntesDeGravar(db::DataSet& d, TF_Nota_Avulsa_Detalhe_Item& f) {
    const auto conta = [](const char* sql, const QVariant& valor) {
        return db::Query::scalar(QString::fromLatin1(sql), {{QStringLiteral("V"), valor}}, 0).toInt();
    };
    const QVariant objeto = d.fieldByName("CODIGO_OBJETO_CUSTO_BEM").value();
    if (!objeto.isNull() &&
        conta("SELECT COUNT(*) FROM ZELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :V AND NVL(ATIVO, 0) = 1",
              objeto) == 0)
        recusa(QStringLiteral("Objeto de Custo não está ativo! "), f.findChild<QWidget*>(QStringLiteral("DBEdit27")));
    const QVariant baixa = d.fieldByName("ID_TIPO_BAIXA_BEM").value();
    if (!baixa.isNull() && f.operacao_controle_patrimonial == u"T" &&
        conta("SELECT COUNT(*) FROM ZELTA_FIS.TIPO_BAIXA_BEM WHERE ID_TIPO_BAIXA_BEM = :V AND CLASSIFICACAO = 'T'",
              baixa) == 0)
        recusa(QStringLiteral("É necessário informar um Tipo de Baixa de Transferência! "),
               f.findChild<QWidget*>(QStringLiteral("DBEdit26")));
    if (const db::Field* codigo = d.findField(QStringLiteral("CODIGO_BEM")))
        d.fieldByName("ID_BEM").setValue(
            codigo->isNull() ? QVariant()
                             : db::Query::scalar(QStringLiteral("SELECT ID_BEM FROM ZELTA_FIS.BEM WHERE CODIGO_BEM = :V"),
                                                 {{QStringLiteral("V"), codigo->value()}}));
}

// The PIS/COFINS situation of a line about to be posted: a typed one must
// exist and, on the main tax page, stands for COFINS too (on the complementary
// pages COFINS must match it); an empty one is filled by the parameter method
// "METODO_B" or refused.
void SituacaoPisCofinsAntesDeGravar(db::DataSet& d, TF_Nota_Avulsa_Detalhe_Item& f) {
    const bool principal = f.tsImpostos->tabVisible();
    const bool metodoB = principal && f.metodo_pis_cofins == u"METODO_B";
    if (d.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString().trimmed().isEmpty()) {
        if (!metodoB) recusa(QStringLiteral("É necessário informar a situação tributária de PIS/COFINS!"), f.DBEdit43);
        f.parametros_pis_cofins_metodo_b();
        return;
    }
    const QString pis = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QString(),
                                   d.fieldByName("SITUACAO_TRIBUTARIA_PIS").value())
                            .toString();
    if (pis.isEmpty()) {
        if (metodoB) f.parametros_pis_cofins_metodo_b();
        recusa(QStringLiteral("Situação Tributária do PIS/COFINS não cadastrada!"), f.DBEdit43);
    }
    d.fieldByName("DESCRICAO_SITUACAO_PIS").setAsString(pis);
    if (principal)
        d.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(d.fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
    else if (d.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString() != d.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString())
        recusa(QStringLiteral("Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!"),
               f.findChild<QWidget*>(QStringLiteral("DBEdit40")), ui::mtWarning);
}

} // namespace

void TF_Nota_Avulsa_Detalhe::montaItens() {
    Q_Item.sql().setText(sqlItens());
    Upd_Item.insertSQL().setText(sqlInsereItem());
    Upd_Item.modifySQL().setText(sqlAlteraItem());
    Upd_Item.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = "
                       ":OLD_SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Item.setCachedUpdates(true);
    Q_Item.setUpdateObject(&Upd_Item);
    Q_Item.afterInsert = [this](db::DataSet& d) { Q_ItemNewRecord(d); };
    Q_Item.beforePost = [this](db::DataSet& d) { Q_ItemBeforePost(d); };
    Q_Item.afterPost = [this](db::DataSet&) { Q_ItemAfterPost(); };
    Q_Item.afterCancel = [this](db::DataSet&) { gravou = false; };
    Q_Item.beforeDelete = [](db::DataSet& d) {
        executa(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_NOTA_EXPORTACAO WHERE ID_ITEM_NOTA_SERVICO = :I"),
                {{QStringLiteral("I"), d.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
    };
    F_Nota_Avulsa_Detalhe_Item = new TF_Nota_Avulsa_Detalhe_Item(this);
    montaTributacao();
}

namespace {
const char* const kColunasTributacao[] = {"SEQUENCIAL_TRIBUTACAO_SAIDA",
                                          "SEQUENCIAL_NOTA_SAIDA",
                                          "CODIGO_NATUREZA_OPERACAO",
                                          "CODIGO_TIPO_IMPOSTO",
                                          "CODIGO_TIPO_TRIBUTACAO",
                                          "BASE_CALCULO",
                                          "ALIQUOTA",
                                          "IMPOSTO_DEBITADO",
                                          "OBSERVACOES",
                                          "ALIQUOTA_ICMS_CORRESP"};
} // namespace

void TF_Nota_Avulsa_Detalhe::montaTributacao() {
    QStringList colunas, valores, pares;
    for (const char* n : kColunasTributacao) {
        const QString c = QString::fromLatin1(n);
        colunas << c;
        valores << QStringLiteral(":") + c;
        pares << QStringLiteral("%1 = :%1").arg(c);
    }
    Upd_Tributacao.insertSQL().setText(
        QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (%1) VALUES (%2)")
            .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    Upd_Tributacao.modifySQL().setText(
        QStringLiteral("UPDATE ZELTA_FIS.TRIBUTACAO_SAIDA SET %1 WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = "
                       ":OLD_SEQUENCIAL_TRIBUTACAO_SAIDA")
            .arg(pares.join(QStringLiteral(", "))));
    Upd_Tributacao.deleteSQL().setText(QStringLiteral(
        "DELETE FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA"));
    Q_Tributacao.setCachedUpdates(true);
    Q_Tributacao.setUpdateObject(&Upd_Tributacao);
    Q_Tributacao.afterInsert = [this](db::DataSet& d) { Q_TributacaoNewRecord(d); };
    Q_Tributacao.beforePost = [this](db::DataSet& d) { Q_TributacaoBeforePost(d); };
    Q_Tributacao.afterScroll = [this](db::DataSet&) { HabilitaBotoesTributacao(); };
    Q_Tributacao.afterClose = [this](db::DataSet&) { HabilitaBotoesTributacao(); };
    F_Nota_Avulsa_Detalhe_Tributacao = new TF_Nota_Avulsa_Detalhe_Tributacao(this);

    Upd_Container.insertSQL().setText(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_ORDEM_SERVICO (ID_NOTA_SAIDA_ORDEM_SERVICO, "
                       "SEQUENCIAL_NOTA_SAIDA, NUMERO_OS, NUMERO_CONTAINER, TIPO_CONTAINER) VALUES "
                       "(:ID_NOTA_SAIDA_ORDEM_SERVICO, :SEQUENCIAL_NOTA_SAIDA, :NUMERO_OS, :NUMERO_CONTAINER, "
                       ":TIPO_CONTAINER)"));
    Upd_Container.modifySQL().setText(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_ORDEM_SERVICO SET NUMERO_OS = :NUMERO_OS, NUMERO_CONTAINER = "
                       ":NUMERO_CONTAINER, TIPO_CONTAINER = :TIPO_CONTAINER WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = "
                       ":OLD_ID_NOTA_SAIDA_ORDEM_SERVICO"));
    Upd_Container.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE ID_NOTA_SAIDA_ORDEM_SERVICO = "
                       ":OLD_ID_NOTA_SAIDA_ORDEM_SERVICO"));
    Q_Container.setCachedUpdates(true);
    Q_Container.setUpdateObject(&Upd_Container);
    Q_Container.afterInsert = [this](db::DataSet& d) {
        d.fieldByName("ID_NOTA_SAIDA_ORDEM_SERVICO")
            .setValue(qint64(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO"))));
        d.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    };
    F_Nota_Avulsa_Detalhe_Container = new TF_Nota_Avulsa_Detalhe_Container(this);
}

void TF_Nota_Avulsa_Detalhe::bAdicionaDocumentosReferenciadosClick() {
    if (editando()) GravaEContinua();
    auto* f = new TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(this);
    f->vSeqeuncialNotaSaida = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat();
    const auto libera = qScopeGuard([f] { f->free(); });
    f->showModal();
    AbreDocumentos();
}

void TF_Nota_Avulsa_Detalhe::B_ContainerClick(ui::SpeedButton* botao) {
    if (!botao->isEnabled()) return;
    if (editando()) GravaEContinua();
    TF_Nota_Avulsa_Detalhe_Container& f = *F_Nota_Avulsa_Detalhe_Container;
    if (botao == b_AddContainer)
        f.NovoRegistro(Q_Container);
    else if (botao == b_ModificaContainer)
        f.AlteraRegistro(Q_Container);
    else
        f.ExcluiRegistro(Q_Container);
    AbreContainers();
}

void TF_Nota_Avulsa_Detalhe::HabilitaBotoesTributacao() {
    const bool gerada = Q_Tributacao.active() && !Q_Tributacao.isEmpty() && utiliza_nfe == 1 &&
                        Q_Tributacao.fieldByName("ORIGEM").asString() == u"A";
    const bool linha = Q_Tributacao.active() && !Q_Tributacao.isEmpty();
    B_Modifica_Trib->setEnabled(linha && !gerada);
    B_Exclui_Trib->setEnabled(linha && !gerada);
}

void TF_Nota_Avulsa_Detalhe::B_TributacaoClick(ui::SpeedButton* botao) {
    TF_Nota_Avulsa_Detalhe_Tributacao& f = *F_Nota_Avulsa_Detalhe_Tributacao;
    if (botao == B_Adiciona_Trib) {
        GravaEContinua();
        f.NovoRegistro(Q_Tributacao);
    } else if (botao == B_Modifica_Trib) {
        f.AlteraRegistro(Q_Tributacao);
    } else {
        f.ExcluiRegistro(Q_Tributacao);
    }
    HabilitaBotoesTributacao();
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoNewRecord(db::DataSet& d) {
    d.fieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA")
        .setValue(qint64(ProximoValorSequence(QStringLiteral("ZELTA_FIS.SQ_TRIBUTACAO_SAIDA"))));
    d.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    d.fieldByName("CODIGO_TIPO_TRIBUTACAO").setAsInteger(1);
    for (const char* zero : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) d.fieldByName(zero).setAsInteger(0);
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoBeforePost(db::DataSet& d) {
    TF_Nota_Avulsa_Detalhe_Tributacao& f = *F_Nota_Avulsa_Detalhe_Tributacao;
    QString nome;
    const QString r = RecusaNaturezaNota(d.fieldByName("CODIGO_NATUREZA_OPERACAO").value(), &nome);
    if (!r.isEmpty()) recusa(r, f.DBEdit1);
    d.fieldByName("NOME_NATUREZA_OPERACAO").setAsString(nome);
    d.fieldByName("CODIGO_NOME_NATUREZA_OPERACAO")
        .setAsString(d.fieldByName("CODIGO_NATUREZA_OPERACAO").asString() + QStringLiteral(" - ") + nome);
    static const QString kTipos[] = {QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
                                     QString(), QStringLiteral("Substituicao")};
    const qint64 tipo = d.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger();
    d.fieldByName("DESCRICAO_TIPO_TRIBUTACAO").setAsString(tipo >= 1 && tipo <= 5 ? kTipos[tipo - 1] : QString());
    db::Query q(DataBaseName());
    q.open(
        QStringLiteral("SELECT T.CODIGO_TIPO_IMPOSTO FROM ZELTA_FIS.EMPRESA E, ZELTA_FIS.PAIS_TIPO_IMPOSTO P, "
                       "ZELTA_FIS.TIPO_IMPOSTO T WHERE E.CODIGO_EMPRESA = :EMPRESA AND P.ID_PAIS = E.ID_PAIS AND "
                       "T.CODIGO_TIPO_IMPOSTO = P.CODIGO_TIPO_IMPOSTO AND T.SAIDA = 1 AND T.CODIGO_TIPO_IMPOSTO = :C"),
        {{QStringLiteral("EMPRESA"), nota.fieldByName("CODIGO_EMPRESA").value()},
         {QStringLiteral("C"), d.fieldByName("CODIGO_TIPO_IMPOSTO").value()}});
    if (q.isEmpty()) recusa(QStringLiteral("Tipo imposto inválido !"), f.DBEdit3);
    const qint64 imposto = d.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger();
    if ((imposto >= 1 && imposto <= 4) || imposto == 11)
        recusa(QStringLiteral("Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"),
               f.DBEdit3);
}

void TF_Nota_Avulsa_Detalhe::AbreItens() {
    Q_Item.close();
    Q_Item.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    const bool vazio = Q_Item.isEmpty();
    // A note with items keeps its category: the items were taxed under it.
    if (!vazio) {
        edCategoria->setEnabled(false);
        b_categoria->setEnabled(false);
    }
    b_modifica_item->setEnabled(!vazio);
    b_exclui_item->setEnabled(!vazio);
}

void TF_Nota_Avulsa_Detalhe::Q_ItemNewRecord(db::DataSet& d) {
    d.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    d.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO")
        .setValue(qint64(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_NOTA_SERVICO"))));
    for (const char* zero : {"QUANTIDADE",
                             "VALOR_UNITARIO",
                             "VALOR_TOTAL",
                             "PESO",
                             "INSS",
                             "IRRF",
                             "ISS",
                             "IPI",
                             "ICMS",
                             "REDUCAO_BASE_ICMS",
                             "DESCONTO_PERCENTUAL",
                             "DESCONTO_VALOR",
                             "IPI_VALOR",
                             "DESPESAS_ACESSORIAS",
                             "ICMS_DIFERIDO",
                             "PERCENTUAL_INDICE_MISTURA",
                             "BASE_ICMS_MANUAL",
                             "BASE_ICMS_ST_MANUAL",
                             "BASE_PIS_MANUAL",
                             "BASE_COFINS_MANUAL"})
        d.fieldByName(zero).setAsInteger(0);
    d.fieldByName("TIPO").setAsString(QStringLiteral("P"));
    d.fieldByName("CONTADOR").setAsInteger(d.rowCount());
    d.fieldByName("MODALIDADE_ICMS").setAsInteger(3);
    d.fieldByName("MOTREDADREM").setAsInteger(9);
}

// The nature of operation of a line or a taxation row against the company's
// and the note's states; empty when accepted.
QString TF_Nota_Avulsa_Detalhe::RecusaNaturezaNota(const QVariant& natureza, QString* nome) {
    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT /*PRG# 4489*/ NOME, TIPO_NATUREZA FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE "
                          "CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
           {{QStringLiteral("C"), natureza}});
    if (n.isEmpty()) return QStringLiteral("Natureza de Operação inexistente !");
    db::Query u(DataBaseName());
    u.open(QStringLiteral("SELECT UF FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
           {{QStringLiteral("N"), nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    const QString ufNota = u.isEmpty() ? QString() : u.fieldByName("UF").asString();
    const QString ufEmpresa =
        BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                   QString(), nota.fieldByName("CODIGO_EMPRESA").value())
            .toString();
    if (nome) *nome = n.fieldByName("NOME").asString();
    return tributacao_item_saida::RecusaNatureza(n.fieldByName("TIPO_NATUREZA").asString(), ufEmpresa, ufNota, true);
}

void TF_Nota_Avulsa_Detalhe::Q_ItemBeforePost(db::DataSet& d) {
    TF_Nota_Avulsa_Detalhe_Item& f = *F_Nota_Avulsa_Detalhe_Item;
    const bool mostrando = f.isVisible();
    if (mostrando) f.Recalcula();
    if (NOTA_SERVICO_ELETRONICA != 1) {
        const Decimal diferido = dec(d.fieldByName("ICMS_DIFERIDO"));
        if (diferido > Decimal(100))
            recusa(
                QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"),
                f.DBEdit4icmsdiferido);
        if (diferido < Decimal(0))
            recusa(QStringLiteral(
                       "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
                   f.DBEdit4icmsdiferido);
        const bool iva = f.tsIVA->tabVisible();
        const QVariant situacao = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA"),
                                             QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                                             QString(), d.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value());
        d.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue(situacao);
        if (situacao.toString().isEmpty()) {
            if (mostrando && f.tsImpostos->tabVisible()) f.PageControlImpostos->setActivePage(f.Tab_ICMS);
            recusa(iva ? QStringLiteral("Rubro não informado ou inválido!")
                       : QStringLiteral("Situação tributária do ICMS não informada ou inválida!"),
                   f.DBEdit25);
        }
        if (!iva) {
            const QVariant ipi = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI"),
                                            QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_IPI"),
                                            QString(), d.fieldByName("SITUACAO_TRIBUTARIA_IPI").value());
            d.fieldByName("DESCRICAO_SITUACAO_IPI").setValue(ipi);
            if (ipi.toString().isEmpty()) {
                if (mostrando && f.tsImpostos->tabVisible()) f.PageControlImpostos->setActivePage(f.TabSheet1);
                recusa(QStringLiteral("Situação tributária do IPI não informada ou inválida!"), nullptr);
            }
        }
        if (!d.fieldByName("CODIGO_NATUREZA_OPERACAO").asString().trimmed().isEmpty()) {
            QString nome;
            const QString r = RecusaNaturezaNota(d.fieldByName("CODIGO_NATUREZA_OPERACAO").value(), &nome);
            if (!r.isEmpty()) recusa(r, f.DBEdit15);
            d.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setAsString(nome);
        }
        // The table's price fills only an empty reference price; without a price the line has none.
        if (!d.fieldByName("CODIGO_PRODUTO").asString().trimmed().isEmpty()) {
            db::Query p(DataBaseName());
            p.open(QStringLiteral("SELECT /*PRG# 4488*/ IP.PRECO FROM ZELTA_VEN.ITEM_PRECO IP, ZELTA_VEN.PRODUTO P "
                                  "WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :P AND "
                                  "IP.SEQUENCIAL_TABELA_PRECO = (SELECT TABELA_PAUTA FROM ZELTA.CONFIG_ZELTA) AND "
                                  "IP.PRECO > 0"),
                   {{QStringLiteral("P"), d.fieldByName("CODIGO_PRODUTO").value()}});
            if (p.isEmpty())
                d.fieldByName("VALOR_UNITARIO_PAUTA").setAsInteger(0);
            else if (d.fieldByName("VALOR_UNITARIO_PAUTA").isNull())
                d.fieldByName("VALOR_UNITARIO_PAUTA").setValue(p.fieldByName("PRECO").value());
        }
        if (f.v_controle_patrimonial == 1) PatrimonioAntesDeGravar(d, f);
        if (!f.ValidaProdutoServico()) zelta::abort();
        if (!iva) SituacaoPisCofinsAntesDeGravar(d, f);
        if (d.fieldByName("TIPO").asString() == u"P") itemCombustivel(d);
        if (dec(d.fieldByName("CODIGO_ALMOXARIFADO")) != Decimal(0)) {
            db::Query e(DataBaseName());
            e.open(QStringLiteral(
                       "SELECT 1 FROM ZELTA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :A AND CODIGO_MATERIAL = :M"),
                   {{QStringLiteral("A"), d.fieldByName("CODIGO_ALMOXARIFADO").value()},
                    {QStringLiteral("M"), d.fieldByName("CODIGO_MATERIAL").value()}});
            if (e.isEmpty())
                recusa(QStringLiteral("Almoxarifado não cadastrado para este material, verifique o cadastro de "
                                      "Materiais na Aba Estoque."),
                       f.edtAlmoxarifado, ui::mtWarning);
        }
    } else {
        d.fieldByName("TIPO").setAsString(QStringLiteral("S"));
    }
    // More listed assets than the line's quantity are refused (the system's own message speaks of fewer).
    if (mostrando && f.Q_Bens.active() && Decimal(f.Q_Bens.rowCount()) > dec(d.fieldByName("QUANTIDADE")))
        recusa(QStringLiteral("A quantidade de bens não pode ser menor que a quantidade total de itens!"), f.DBEdit2,
               ui::mtWarning);
    for (const char* campo : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (dec(d.fieldByName(campo)) < Decimal(0)) d.fieldByName(campo).setAsInteger(0);
    d.fieldByName("ALIQUOTA_ICMS_NFE").setValue(d.fieldByName("ICMS").value());
    // A new nature of operation brings its DIEF operation unless the clerk chose one himself.
    db::Field& cfop = d.fieldByName("CODIGO_NATUREZA_OPERACAO");
    db::Field& dief = d.fieldByName("OPERACAO_ST_DIEF");
    const auto codigo = [](const QVariant& v) {
        return v.isNull() || v.toString().trimmed().isEmpty() ? Decimal(0) : db::values::toDecimal(v);
    };
    const auto texto = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty() ? QStringLiteral("0") : v.toString();
    };
    if (codigo(cfop.oldValue()) != codigo(cfop.value()) && texto(dief.oldValue()) == texto(dief.value())) {
        const Decimal st = dec(d.fieldByName("VALOR_ICMS_ST")) + dec(d.fieldByName("VALOR_ICMS_ST_RETIDO"));
        dief.setValue(BuscaOperacaoSTDief(QStringLiteral("'DE'"), st.toDouble(), codigo(cfop.value()).toDouble()));
    }
}

void TF_Nota_Avulsa_Detalhe::itemCombustivel(db::DataSet& d) {
    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT NVL(CFOP_COMBUSTIVEL, 0) C FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE "
                          "CODIGO_NATUREZA_OPERACAO = :N"),
           {{QStringLiteral("N"), d.fieldByName("CODIGO_NATUREZA_OPERACAO").value()}});
    if (n.isEmpty() || n.fieldByName("C").asInteger() != 1) return;
    db::Query m(DataBaseName());
    m.open(QStringLiteral("SELECT M.CODIGO_PRODUTO_ANP, M.DESCRICAO_PRODUTO_ANP FROM ZELTA_VEN.PRODUTO P, "
                          "ZELTA_MAT.MATERIAL M WHERE P.CODIGO_PRODUTO = :P AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
                          "AND NVL(M.CODIGO_PRODUTO_ANP, 0) <> 0"),
           {{QStringLiteral("P"), d.fieldByName("CODIGO_PRODUTO").value()}});
    if (m.isEmpty())
        recusa(QStringLiteral("A natureza de operação informada é de notas fiscais de combustível e o produto "
                              "informado não possui um código ANP cadastrado. Por favor verifique!"),
               F_Nota_Avulsa_Detalhe_Item->DBEdit15);
    d.fieldByName("CODIGO_PRODUTO_ANP").setValue(m.fieldByName("CODIGO_PRODUTO_ANP").value());
    d.fieldByName("DESCRICAO_PRODUTO_ANP").setValue(m.fieldByName("DESCRICAO_PRODUTO_ANP").value());
    db::Query u(DataBaseName());
    u.open(QStringLiteral("SELECT UF FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
           {{QStringLiteral("N"), nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    d.fieldByName("UF_CONSUMO").setValue(u.isEmpty() ? QVariant() : u.fieldByName("UF").value());
}

void TF_Nota_Avulsa_Detalhe::Q_ItemAfterPost() { gravou = true; }

// The item form's commit hook: the discounts shared, the list read again, the
// totals and the taxation, all inside the item's own transaction.
void TF_Nota_Avulsa_Detalhe::AposItem() {
    RateiaDesconto();
    Q_Item.close();
    Q_Item.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    Calcula_Valores();
    reprocessaPendente_ = false;
    GerarTributacaoNota(1, false);
}

void TF_Nota_Avulsa_Detalhe::b_add_itemClick(ui::SpeedButton* botao) {
    if (!b_add_item->isEnabled() && !b_modifica_item->isEnabled() && !b_exclui_item->isEnabled()) return;
    if (editando()) GravaEContinua();
    gravou = false;
    TF_Nota_Avulsa_Detalhe_Item& f = *F_Nota_Avulsa_Detalhe_Item;
    f.OnCommit = [this](bool) { AposItem(); };
    // The reprocessing question waits for the item's commit: the clerk reads
    // it with no workstation held, and only about an item that was saved.
    f.DepoisDeGravar = [this] {
        if (std::exchange(reprocessaPendente_, false)) GerarTributacaoNota(1);
    };
    struct Restaura {
        TF_Nota_Avulsa_Detalhe_Item& f;
        ~Restaura() {
            f.OnCommit = [](bool) {};
            f.DepoisDeGravar = nullptr;
        }
    } restaura{f};
    if (botao == b_add_item) {
        f.NovoRegistro(Q_Item);
    } else if (botao == b_modifica_item) {
        f.AlteraRegistro(Q_Item);
    } else {
        f.ExcluiRegistro(Q_Item);
        // A deletion's question, too, waits for its commit.
        if (std::exchange(reprocessaPendente_, false)) GerarTributacaoNota(1);
    }
    AbreItens();
}

void TF_Nota_Avulsa_Detalhe::RateiaDesconto() {
    executa(QStringLiteral("BEGIN ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(:NOTA); END;"),
            {{QStringLiteral("NOTA"), nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
}

void TF_Nota_Avulsa_Detalhe::Calcula_Valores() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral(
               "SELECT NVL(SUM(VALOR), 0) V FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
           {{QStringLiteral("N"), nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    totais_nota_avulsa::Entrada e;
    e.descontoNota = dec(q.fieldByName("V"));
    e.totalProdutosDigitado = dec(nota.fieldByName("TOTAL_PRODUTOS"));
    e.despesas = dec(nota.fieldByName("DESPESAS_ACESSORIAS"));
    e.valorIpiNota = dec(nota.fieldByName("VALOR_IPI"));
    e.incideIss = browser.Incide_ISS == 1;
    e.porTotal = F_Nota_Avulsa_Detalhe_Item->v_lancar_item_valor_total == 1 &&
                 F_Nota_Avulsa_Detalhe_Item->v_nota_complementar == 1;
    Q_Item.first();
    while (!Q_Item.eof()) {
        totais_nota_avulsa::Linha l;
        l.unidade = Q_Item.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
        for (auto [campo, valor] : {std::pair{"QUANTIDADE", &l.quantidade},
                                    {"VALOR_UNITARIO", &l.unitario},
                                    {"PESO", &l.peso},
                                    {"VALOR_TOTAL", &l.total},
                                    {"DESCONTO_VALOR", &l.descontoValor},
                                    {"DESCONTO_PERCENTUAL", &l.descontoPercentual},
                                    {"INSS", &l.inss},
                                    {"IRRF", &l.irrf},
                                    {"ISS", &l.iss},
                                    {"IPI", &l.ipi},
                                    {"IPI_VALOR", &l.ipiValor},
                                    {"VALOR_ICMS_ST", &l.icmsSt}})
            *valor = dec(Q_Item.fieldByName(campo));
        e.linhas << l;
        Q_Item.next();
    }
    Q_Item.first();
    const totais_nota_avulsa::Saida s = totais_nota_avulsa::calcula(e);
    if (nota.state() == db::State::Browse) nota.edit();
    nota.fieldByName("TOTAL_PRODUTOS").setAsDecimal(s.totalProdutos);
    nota.fieldByName("VALOR_IPI").setAsDecimal(s.valorIpi);
    nota.fieldByName("VALOR_TOTAL").setAsDecimal(s.valorTotal);
    if (s.desconto) nota.fieldByName("DESCONTO_VALOR").setAsDecimal(*s.desconto);
    nota.fieldByName("PESO_BRUTO").setAsDecimal(s.peso);
    nota.fieldByName("PESO_LIQUIDO").setAsDecimal(s.peso);
    nota.fieldByName("QUANTIDADE_VOLUMES").setAsDecimal(s.quantidade);
    nota.fieldByName("VALOR_ICMS_ST").setAsDecimal(s.icmsSt);
}

void TF_Nota_Avulsa_Detalhe::GerarTributacaoNota(int reprocesso, bool podePerguntar) {
    const QVariant chave = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const auto gera = [&] {
        executa(QStringLiteral("BEGIN ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(:NOTA); END;"),
                {{QStringLiteral("NOTA"), chave}});
    };
    const auto reabre = [&] { ReabreTributacao(chave); };
    if (utiliza_nfe == 1) {
        gera();
    } else {
        reabre();
        if (!Q_Tributacao.isEmpty())
            gera();
        else if (reprocesso == 1 && !podePerguntar)
            reprocessaPendente_ = true;
        else if (reprocesso == 1 && PerguntaReprocesso())
            gera();
    }
    reabre();
}

bool TF_Nota_Avulsa_Detalhe::ReabreTributacao(const QVariant& chave) {
    Q_Tributacao.close();
    Q_Tributacao.open({{QStringLiteral("NOTA"), chave}});
    return !Q_Tributacao.isEmpty();
}

void TF_Nota_Avulsa_Detalhe::b_ReprocessaTributacaoClick() {
    GravaEContinua();
    GerarTributacaoNota(1);
}

} // namespace zelta
