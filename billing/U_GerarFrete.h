#pragma once
// "Gerar Frete" (TF_GerarFrete): road freight bills generated on the server
// for the invoices the clerk selected in the billed-invoices browser, for the
// billing window's load. With automatic freight the weights and values come
// from the load's orders; otherwise from the invoices' items. Afterwards the
// freight-bill list shows the new pending bills.
#include "frame/C_Form.h"
#include "platform/core/Decimal.h"

#include <QList>
#include <QVariant>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QGroupBox;

namespace zelta::ui {
class SpeedButton;
}

namespace zelta {

// What the window reads of its callers.
struct PedidoGerarFrete {
    int empresa = 0;       // the company of the browser's current invoice
    QVariant romaneio;     // the billing window's load
    QString freteRomaneio; // its FRETE ('E': paid by the sender)
    struct Nota {
        QVariant sequencialNotaSaida, sequencialPedido;
    };
    QList<Nota> notas; // the invoices selected in the browser, in selection order
};

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarFrete(const PedidoGerarFrete& pedido, QWidget* owner = nullptr);

    void FormShow(QObject* sender) override;
    // "Gerar Frete": the carrier checked, key 1 refilled, the server run, the list shown.
    void SpeedButton1Click();
    void EntidadeExit();
    void PrecoExit();
    void TransportadoraExit();
    // Either nature field left: its description (cleared for 0).
    void DescreveNatureza(QLineEdit* campo);
    // The lookups of sender, price, nature of cargo and carrier.
    void b_Entidade_RemetenteClick();
    void B_Cidade_DestinoClick();
    void PesquisaNatureza(QLineEdit* campo);
    void b_transportadoraClick();
    // "Insere Observação Padrão (F8)" and "Insere Observação de Transporte".
    void B_InsereObservacaoClick();
    void SpeedButton2Click();

    bool automatico = false;
    QLineEdit *NumEdit1 = nullptr, *NumEdit2 = nullptr, *NumEdit3 = nullptr, *NumEdit9 = nullptr, *Edit1 = nullptr;
    QLineEdit *NumEdit4 = nullptr, *NumEdit5 = nullptr, *NumEdit6 = nullptr, *NumEdit7 = nullptr;
    QLabel *lblRemetente = nullptr, *lblUf = nullptr, *lblPreco = nullptr, *lblTipo = nullptr,
           *lblTransportadora = nullptr;
    QRadioButton *rbPago = nullptr, *rbAPagar = nullptr, *rbCarne = nullptr, *rbFarinha = nullptr, *rbSebo = nullptr;
    QLabel *lblNatureza = nullptr, *lblNatureza9 = nullptr;
    QGroupBox *GroupBox3 = nullptr, *GroupBox4 = nullptr, *ZozazoRadioGroup1 = nullptr, *cxRadioGroup1 = nullptr;
    ui::SpeedButton *b_Entidade_Remetente = nullptr, *B_Cidade_Destino = nullptr, *B_NaturezaCarga = nullptr,
                    *SpeedButton4 = nullptr, *b_transportadora = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

private:
    void montaTela();
    PedidoGerarFrete pedido_;
    int aceitaObsSubcontrato_ = -1;
};

} // namespace zelta
