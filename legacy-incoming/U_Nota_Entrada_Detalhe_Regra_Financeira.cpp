// The earlier incoming note's return rules: the financial rule (refund or
// compensation) a return must choose before closing, the entry and issue
// dates locked while occurrence bulletins are linked to a note that prints
// its own return invoice, and the company a title row may keep.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "incoming/detail/DistribuicaoFinanceiraNota.h"

#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QVBoxLayout>

namespace zelta {

void TF_Nota_Entrada_Detalhe::MontaRegraFinanceira() {
    cxDB_RegraFinanceira = new ui::DBRadioGroup(QStringLiteral("cxDB_RegraFinanceira"), QString(), GRB_RegraFinanceira);
    cxDB_RegraFinanceira->setDataSource(&lista_->DS_Nota_Entrada);
    cxDB_RegraFinanceira->setDataField(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));
    cxDB_RegraFinanceira->setItems({QStringLiteral("Reembolso"), QString::fromUtf8("Compensação")},
                                   {QStringLiteral("R"), QStringLiteral("C")});
    GRB_RegraFinanceira->layout()->addWidget(cxDB_RegraFinanceira);
    ui::bindEnter(DBDateEdit1, this, &TF_Nota_Entrada_Detalhe::DBDateEdit1Enter);
    ui::bindEnter(DBDateEdit2, this, &TF_Nota_Entrada_Detalhe::DBDateEdit2Enter);
    ui::bindExit(DBDateEdit1, this, &TF_Nota_Entrada_Detalhe::DBDateEdit1Exit);
    connect(DBDateEdit1, &ui::DateEdit::dateChosen, this, [this] { DBDateEdit1PropertiesCloseUp(DBDateEdit1); });
}

void TF_Nota_Entrada_Detalhe::VerificaRegraFinanceira() {
    if (!Q_BO.active()) AbreBoletins();
    if (Q_BO.isEmpty() || !GRB_RegraFinanceira->isVisible() || cxDB_RegraFinanceira->itemIndex() >= 0) return;
    ui::Dialogs::messageDlg(QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"),
                            ui::mtWarning, ui::mbOK);
    zelta::abort();
}

void TF_Nota_Entrada_Detalhe::TravaDataBoletim(ui::DBDateEdit* data, const QString& nome) {
    if (solicitarBoletimOcorrencia != 1) return;
    if (!Q_BO.active()) AbreBoletins();
    // A note that prints its own return invoice keeps the dates the bulletins gave it.
    const bool trava = !Q_BO.isEmpty() && campo("IMPRIME_NOTA").asInteger() == 1;
    if (trava)
        ui::Dialogs::messageDlg(
            QStringLiteral("Não é possível alterar a \"") + nome +
                QStringLiteral("\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "),
            ui::mtWarning, ui::mbOK);
    data->setReadOnly(trava);
}

void TF_Nota_Entrada_Detalhe::DBDateEdit1Enter(QObject*) {
    TravaDataBoletim(DBDateEdit1, QStringLiteral("Data de Entrada"));
}

void TF_Nota_Entrada_Detalhe::DBDateEdit2Enter(QObject*) {
    TravaDataBoletim(DBDateEdit2, QString::fromUtf8("Data de Emissão"));
}

void TF_Nota_Entrada_Detalhe::DBDateEdit1Exit(QObject*) {
    GRB_RegraFinanceira->setVisible(verificaNovaDevolucaoFinanceira());
}

void TF_Nota_Entrada_Detalhe::DBDateEdit1PropertiesCloseUp(QObject* sender) { DBDateEdit1Exit(sender); }

void TF_Nota_Entrada_Detalhe::Q_Titulo_PagarBeforePost() {
    // A company the user may not see is not kept on the title.
    db::Field& empresa = Q_Titulo_Pagar.fieldByName("CODIGO_EMPRESA");
    empresa.setValue(detalhe_entrada::EmpresaPermitidaTitulo(empresa.value()));
}

} // namespace zelta
