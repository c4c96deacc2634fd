#include "billing/U_Nota_Fiscal_Cancela.h"

#include "billing/U_Nota_Faturada.h"
#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace zelta {

namespace {

void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> valores) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : valores) q.paramByName(nome).setValue(valor);
    q.execSql();
}

} // namespace

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(TF_Nota_Faturada* notas)
    : TFilter(nullptr), Q_Nota(DataBaseName(), QStringLiteral("Q_Nota")), notas_(notas) {
    setObjectName(QStringLiteral("F_Nota_Fiscal_Cancela"));
    setCaption(QStringLiteral("Cancelamento de Nota Fiscal de Saída"));
    Q_Nota.sql().setText(
        QStringLiteral("SELECT * FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido "
                       "   AND SITUACAO <> 'C'"));
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    Edit1 = new QLineEdit(painel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(40);
    f->addRow(QStringLiteral("Motivo do Cancelamento"), Edit1);
    CheckBox1 = new QCheckBox(QStringLiteral("Gerar uma nova nota para re-impressão"), painel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    f->addRow(CheckBox1);
    ClientLayout()->addWidget(painel);
    resize(420, 130);
}

void TF_Nota_Fiscal_Cancela::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    const QString metodo = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    CheckBox1->setEnabled(notas_->Q_Nota_Fiscal.fieldByName("SITUACAO").asString() == QLatin1String("I") &&
                          metodo != QLatin1String("METODO_B") && metodo != QLatin1String("METODO_H"));
    if (!CheckBox1->isEnabled()) CheckBox1->setChecked(false);
}

void TF_Nota_Fiscal_Cancela::B_OKClick(QObject* sender) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), ui::mtInformation,
                                ui::mbYesNo) == ui::mrYes) {
        Cancela();
        ui::Dialogs::messageDlg(QStringLiteral("Cancelamento Concluído!"), ui::mtInformation, ui::mbOK);
    }
    TFilter::B_OKClick(sender);
}

void TF_Nota_Fiscal_Cancela::Cancela() {
    db::Query& nota = notas_->Q_Nota_Fiscal;
    const QVariant id = nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const QVariant pedido = nota.fieldByName("SEQUENCIAL_PEDIDO").value();
    const QString ramo = notas_->RamoEmpresa();
    const bool pacote = notas_->EmpresaFrigSoap() || ramo == QLatin1String("AGRI") ||
                        LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_B");
    const bool marchant = notas_->MarchantRomaneio > 0 || notas_->DistribuirRomaneio == QLatin1String("C");
    const int reimprimir = CheckBox1->isChecked() ? 1 : 0;
    ExecutaNaTransacao(nota.database(), [&] {
        // The invoice only as the browser read it, still live: one another
        // clerk cancelled, re-numbered or took back with its billing since
        // keeps its reason, and neither it nor its order is cancelled.
        db::Query motivo(DataBaseName());
        motivo.sql().setText(QStringLiteral(
            "Update /*PRG# 4497*/ zelta_mat.nota_saida set Observacoes_Livros_Fiscais = :mensagem "
            " where sequencial_nota_saida = :sequencial and NVL(situacao, ' ') <> 'C' "
            "   and NVL(nota_saida, -1) = NVL(:numero_lido, -1) and NVL(situacao, ' ') = NVL(:situacao_lida, ' ')"));
        motivo.paramByName(QStringLiteral("mensagem")).setValue(Edit1->text());
        motivo.paramByName(QStringLiteral("sequencial")).setValue(id);
        motivo.paramByName(QStringLiteral("numero_lido")).setValue(nota.fieldByName("NOTA_SAIDA").oldValue());
        motivo.paramByName(QStringLiteral("situacao_lida")).setValue(nota.fieldByName("SITUACAO").oldValue());
        motivo.execSql();
        db::requireWritten(motivo,
                           QStringLiteral("SELECT /*PRG# 4497*/ COUNT(*) FROM zelta_mat.nota_saida "
                                          " WHERE sequencial_nota_saida = :sequencial"),
                           {{QStringLiteral("sequencial"), id}});
        if (pacote) {
            executa(
                QStringLiteral(" BEGIN /*PRG# 4497*/ \n ZELTA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, "
                               ":SEQUENCIAL_NOTA_SAIDA, :REIMPRIMIR_NOTA); \n END; "),
                {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                 {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), id},
                 {QStringLiteral("REIMPRIMIR_NOTA"), reimprimir}});
            if (!reimprimir && marchant)
                executa(QStringLiteral(
                            "UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL "
                            " WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IN "
                            "       (SELECT I.ID_ITEM_SAIDA_PRODUTO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I "
                            "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA)"),
                        {{QStringLiteral("NOTA"), id}});
        } else {
            // Without the package nothing else cancels the invoice: the order's check below counts it cancelled.
            executa(QStringLiteral("UPDATE /*PRG# 4497*/ zelta_mat.nota_saida SET situacao = 'C' "
                                   " WHERE sequencial_nota_saida = :sequencial"),
                    {{QStringLiteral("sequencial"), id}});
        }
        // The order goes with its last live invoice, whichever the path.
        Q_Nota.close();
        Q_Nota.open({{QStringLiteral("sequencial_pedido"), pedido}});
        if (Q_Nota.isEmpty())
            executa(QStringLiteral(
                        "Begin /*PRG# 4497*/ \nUpdate zelta_ven.pedido \n   set situacao = 'C', \n"
                        "       reimprimir_nota = :parametro \n where sequencial_pedido = :sequencial ; \nEnd; "),
                    {{QStringLiteral("parametro"), reimprimir}, {QStringLiteral("sequencial"), pedido}});
    });
}

void TF_Nota_Fiscal_Cancela::FormClose(QObject* sender, ui::CloseAction& action) {
    TFilter::FormClose(sender, action);
    notas_->Ativa_Query(notas_->romaneio);
}

} // namespace zelta
