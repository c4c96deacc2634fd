#pragma once
#include "frame/C_Form.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace zelta::ui {
class DateEdit;
class SpeedButton;
}

namespace zelta {

class TF_Titulo_Pagar_Detalhe;

namespace titulos_pagar {

// How the instalments' due dates follow the base date.
enum class PrazoParcelas { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

// What the instalment dialog was asked for, read off its controls and the model title.
struct PedidoParcelas {
    int quantidade = 0;              // instalments typed in the dialog
    PrazoParcelas prazo = PrazoParcelas::ProjecaoDias;
    QDate dataBase{};
    int dias = 30;                   // "Projeção Dias"
    bool contrato = false;           // contract registration: the model is the first of the instalments
    core::Decimal valorContrato{};
    core::Decimal valorModelo{};
    QString numeroModelo{};
    bool previsao = false;           // the new titles become forecasts (origin "P")
    // The model's invoice total less every payable title stored for it, when
    // the model belongs to an incoming invoice.
    std::optional<core::Decimal> restanteNota{};
};

struct Parcela {
    QString numero;
    QDate vencimento;
    core::Decimal valor;
};

// The new titles the request makes, in order. Outside contract registration
// the last one takes what is left of the invoice (when more than nothing);
// in contract registration the last one takes the contract's difference, so
// the model and the new titles add up to the contract.
QList<Parcela> PlanejaParcelas(const PedidoParcelas& pedido);

// The numbers of `quantidade` instalments after the model's: "A-1/3" gives
// "A-2/3", "A-3/3"; a "/" counts as "-"; a number without separator gives
// "-" and the number plus one; a parcel that is not a number starts at 2 in
// contract registration and at 1 otherwise.
QStringList NumerosParcelas(const QString& numeroModelo, int quantidade, bool contrato);

// Oracle's ADD_MONTHS: the last day of a month goes to the last day of the
// target month, and a day the target lacks to its last day.
QDate SomaMeses(const QDate& data, int meses);

// The model's cost lines spread over an instalment's value in the model's
// proportions, to the cent, the last line taking the rest (never below zero
// when the lines are not). Lines that add up to nothing are copied as they are.
QList<core::Decimal> RateiaCusto(const QList<core::Decimal>& custosModelo, const core::Decimal& valorParcela);

} // namespace titulos_pagar

// "Gerar Parcelas Contas Pagar": further payable titles as instalments of the
// title open in the detail window, which stays as it is (the first
// instalment). Every new title is a copy of the stored model with its own
// key, number, due date and value (and, for forecasts, origin "P", emission
// date and collection place), with the model's cost distribution spread over
// it. The whole run is one transaction, every number checked before the
// first write: a refusal or an error leaves no instalment behind.
class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe, QWidget* owner = nullptr);

    QLineEdit* Edit1 = nullptr;            // "Parcelas"
    QGroupBox* ZozazoRadioGroup1 = nullptr; // "Prazo"
    QButtonGroup* prazo = nullptr;
    ui::DateEdit* cxDateEdit1 = nullptr;
    QLineEdit* edtDiaFixo = nullptr;
    QLineEdit* Edit2 = nullptr;            // days of "Projeção Dias"
    QGroupBox* cxRadioGroup1 = nullptr;    // "Origem"
    QButtonGroup* origem = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit* EditEmpresaLocal = nullptr;
    QLabel* Label10 = nullptr;
    ui::SpeedButton* B_Local = nullptr;
    ui::DateEdit* cxDateEdit2 = nullptr;
    QLabel *Label4 = nullptr, *Label7 = nullptr, *Label6 = nullptr, *Label5 = nullptr, *Label8 = nullptr;
    ui::SpeedButton* B_OK = nullptr;

    // The key of the last instalment written (0 after a refused or failed run, and at every showing).
    double v_new_sequencial = 0;
    QString v_numero_titulo;

    // Contract registration is the state of the contract captions.
    bool ModoContrato() const;

    void FormShow(QObject* sender) override;
    void ZozazoRadioGroup1Click();
    void cxRadioGroup1Click();
    void Edit1Exit();
    void B_LocalClick();
    void EditEmpresaLocalExit();
    void B_OKClick();

private:
    // False, with nothing written, when a number is already used (counted in
    // the write's transaction, or refused by the titles' unique key).
    bool escreveParcelas(const titulos_pagar::PedidoParcelas& pedido, const QList<titulos_pagar::Parcela>& parcelas);
    TF_Titulo_Pagar_Detalhe* detalhe_;
};

} // namespace zelta
