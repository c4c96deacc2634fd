#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPointer>

class QGroupBox;
class QLabel;

namespace zelta::ui {
class DBEdit;
class DBMemo;
class DBText;
} // namespace zelta::ui

namespace zelta {

// "Detalhes Solicitação de Limite de Crédito": one request of the list's
// dataset (ZELTA_FIN.LIMITE_SOLICITACAO): the customer, the limit asked for
// and the reason, the request's own situation, and the customer's credit
// situation read when the window shows. A filed request never changes its
// customer, and only a pending one may change at all: the credit analysis
// works on the others.
class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // `fonte` is the list's data source, which the controls edit.
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(db::DataSource* fonte, QWidget* owner = nullptr);

    db::Query Q_Situacao_Cliente;
    db::DataSource DS_Situacao_Cliente;

    ui::DBEdit* DBE_Codigo = nullptr;
    ui::SpeedButton* B_ProcuraCliente = nullptr;
    QLabel* LBL_CNPJ = nullptr;
    QLabel* LBL_RazaoSocial = nullptr;
    ui::DBText* DBT_CNPJ = nullptr;
    ui::DBText* DBT_RazaoSocial = nullptr;
    ui::DBText* DBT_NomeFantasia = nullptr;
    ui::DBEdit* DBE_LimiteSolicitado = nullptr;
    ui::DBMemo* DBM_Motivo = nullptr;
    ui::DBText* DBT_Situacao = nullptr;
    ui::DBText* DBT_Usuario = nullptr;
    ui::DBText* DBT_DataSituacao = nullptr;
    ui::DBText* DBT_Aprovador = nullptr;
    ui::DBText* DBT_Origem = nullptr;
    QGroupBox* gbSituacaoCliente = nullptr;
    // The values of the "Rede" column, shown only for a customer with a head office.
    QList<QWidget*> ColunaRede;

    // Files a request of origin `AOrigem` for one customer on the list's
    // dataset and shows the editor; the customer cannot be changed there.
    void DadosCliente(const QString& AOrigem, double ACodigoCliente);

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // The customer's document and names onto the row; no message for an unknown code.
    void DBE_CodigoExit();
    void B_ProcuraClienteClick();
    void Q_Situacao_ClienteAfterOpen(db::DataSet& dataSet);
    void ConfiguraMascaraValorSolicitado();
    // "F" and "J" set the document's caption, the name's caption and the mask; others change nothing.
    void ConfiguraTipoPessoa(const QString& TipoPessoa);
    void ConfiguraRotulosDocumento(const QString& Documento, const QString& Nome, const QString& Mascara);
    void ExibeColunaRede();

private:
    // Whether the row's request may still change (it is pending, or new).
    bool Pendente() const;
};

// The customer search of both credit-request windows: the chosen code, null when none.
QVariant PesquisaClienteSolicitacaoLimite();

} // namespace zelta
