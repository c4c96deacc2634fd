#pragma once
// "Informações para o Título" (TF_Fretes_CTRC_Titulo): the data of the
// payable side (a payable title, or an incoming note between the firm's own
// companies) and of the receivable side that the server generation of the
// current freight bill receives. Proposes the company's defaults and the
// values the bill's nature of cargo fixes, checks the budget items, and on
// OK writes its values back into the freight-bill list.
#include "frame/C_Filter.h"
#include "platform/db/Query.h"

#include <QVariantMap>

class QLabel;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

namespace zelta::ui {
class DateEdit;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC* lista);

    void FormShow(QObject* sender) override;
    // Copies the values into the list and closes with mrOk.
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    // Leaving an edit: its description, or the edit cleared when the code is unknown.
    void EditExit(QLineEdit* edit);
    // Leaving a due date: a date before today is refused (the value stays).
    void VencimentoExit(ui::DateEdit* data);
    // Under the chart of accounts: the side's ("P" payable, "R" receivable)
    // cost object by the account's cost centre and linked objects.
    void verifica_conta_contabil(const QString& tipo, qint64 codigo_empenho);
    // The lookups: the side's cost object, the collection species, an account.
    void PesquisaObjetoCusto(const QString& tipo);
    void SpeedButton2Click();
    void PesquisaConta(QLineEdit* conta);

    int plano_contas_unificado = 0;
    QFrame *Panel1 = nullptr, *Panel2 = nullptr;
    QLabel* GroupPagar = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QLabel *lblEdit1 = nullptr, *lblEdit2 = nullptr, *lblEdit3 = nullptr, *lblEdit4 = nullptr, *lblEdit5 = nullptr;
    QLabel *lblContaReceber = nullptr, *lblVencimentoPagar = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *Memo2 = nullptr;
    ui::DateEdit *Vencimento_Pagar = nullptr, *Vencimento_Receber = nullptr;
    ui::SpeedButton *SpeedButton17 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                    *SpeedButton4 = nullptr;
    db::Query Q_ContaContabil;

private:
    void montaTela();
    QLabel* descricao(QLineEdit* edit) const;
    TF_Fretes_CTRC* lista_;
    bool objetoFixoPagar_ = false, objetoFixoReceber_ = false;
};

} // namespace zelta
