// The earlier incoming note's taxes tab: the operation nature its tax rows
// are shown for, and "Processar", which rebuilds the generated rows (one
// routine with the current family's).
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/RegrasFinanceirasNota.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace zelta {

void TF_Nota_Entrada_Detalhe::b_gera_tributacaoClick(QObject* sender) {
    // The rows are worked out from the stored note and items.
    GravaCabecalho();
    detalhe_entrada::GeraTributacaoNota(campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    AtualizaGradeTributacao(sender);
}

void TF_Nota_Entrada_Detalhe::ReabreGradeTributacao() {
    abrindoGradeTributacao_ = true;
    const auto fim = qScopeGuard([this] { abrindoGradeTributacao_ = false; });
    Q_Grid_Tributacao.close();
    Q_Grid_Tributacao.open();
}

void TF_Nota_Entrada_Detalhe::AtualizaGradeTributacao(QObject* sender) {
    ReabreGradeTributacao();
    const QString texto = Edit1->currentText().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    if (Q_Grid_Tributacao.isEmpty()) return;
    Edit1->setEditText(Q_Grid_Tributacao.fieldByName("codigo_natureza_operacao").asString());
    Edit1Exit(sender);
}

void TF_Nota_Entrada_Detalhe::Edit1Exit(QObject*) {
    const QString texto = Edit1->currentText().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    if (texto.isEmpty()) return;
    bool numero = false;
    const qlonglong codigo = texto.toLongLong(&numero);
    const auto recusa = [this](const QString& motivo) {
        ui::Dialogs::messageDlg(motivo, ui::mtError, ui::mbOK);
        if (Edit1->isVisible() && Edit1->isEnabled()) Edit1->setFocus();
        abort();
    };
    db::Query natureza(DataBaseName());
    natureza.open(QStringLiteral("SELECT /*PRG #1754*/ TIPO_NATUREZA, NOME FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                 "WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO"),
                  {{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), numero ? QVariant(codigo) : QVariant()}});
    if (!numero || natureza.isEmpty()) recusa(QStringLiteral("CFOP inexistente !"));
    const QString motivo =
        RecusaCfop(campo("UF_EMPRESA").asString(), campo("UF_CLIENTE_FORNECEDOR").asString(),
                   natureza.fieldByName("TIPO_NATUREZA").asString(), campo("EH_FRETE").asInteger() != 0, PaisEmpresa());
    if (!motivo.isEmpty()) recusa(motivo);
    Label32->setText(natureza.fieldByName("NOME").asString());
    ReabreGradeTributacao();
}

QVariant TF_Nota_Entrada_Detalhe::Observacao_Imposto(double CFOP, double Tipo_Imposto, double Tipo_Tributacao,
                                                     double Codigo_empresa) {
    return detalhe_entrada::ObservacaoImposto(CFOP, Tipo_Imposto, Tipo_Tributacao, Codigo_empresa, DataBaseName());
}

void TF_Nota_Entrada_Detalhe::DBGrid4CellClick() {
    if (!Q_Grid_Tributacao.active() || Q_Grid_Tributacao.isEmpty()) return;
    const QString linha = Q_Grid_Tributacao.fieldByName("codigo_natureza_operacao").asString().trimmed();
    if (linha.isEmpty() || linha == Edit1->currentText().trimmed()) return;
    Edit1->setEditText(linha);
    Label32->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NOME FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                                      "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
                                       {{QStringLiteral("CFOP"), linha.toLongLong()}}, QString())
                         .toString());
}

} // namespace zelta
