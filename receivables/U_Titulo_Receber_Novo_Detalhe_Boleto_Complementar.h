#pragma once
#include "frame/C_Consult_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelta::ui {
class DateEdit;
}

namespace zelta {

class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe;

// A title number split around the company's instalment separator.
struct NumeroTituloDividido {
    QString prefixo;
    qint64 parcela = 1;
    QString sufixo;
};
// Splits the number as the title numbers of the company are written: the
// prefix before the first separator, the instalment after it (digits only, 1
// when none) and, after a third separator, a suffix. "/" and "-" both count
// as the separator.
NumeroTituloDividido DivideNumeroTitulo(const QString& numero, QChar separador);

// "Título a Receber Detalhe - Boleto Complementar" (or "- Boleto Substituto"):
// turns the open amount of the browse's current title into a new title with
// its own slip, a complement (v_origem_processo "C") or a substitute ("S").
// The server converts and undoes; this window proposes the next free number,
// checks what the clerk types, shows the generated title and prints its slip
// by its account's route. Undo is refused once the new title's slip is stored.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(TF_Titulo_Receber_Novo* browse, TF_Titulo_Receber_Novo_Detalhe* detalhe,
                                                       QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QString v_origem_processo = QStringLiteral("C");
    double v_sequencial_conta_corrente = 0;
    QString v_numero_titulo;
    double OldCodBanco = 0, NewCodBanco = 0;

    ui::SpeedButton* B_Gravar = nullptr;
    QLabel* txtCliente = nullptr;
    QLineEdit* edtTitulo = nullptr;
    QLineEdit *edtContaContabil = nullptr, *edtEspecieCobranca = nullptr, *edtBanco = nullptr, *edtContaCorrente = nullptr;
    ui::SpeedButton *btnContaContabil = nullptr, *btnEspecieCobranca = nullptr, *btnBanco = nullptr, *btnContaCorrente = nullptr;
    QLabel *txtDescricaoContaContabil = nullptr, *txtDescricaoEspecieCobranca = nullptr, *txtDescricaoBanco = nullptr,
           *txtDescricaoContaCorrente = nullptr;
    ui::DateEdit* edtDataVencimento = nullptr;
    QRadioButton *rbAberto = nullptr, *rbAtualizado = nullptr;
    QLabel* txtValor = nullptr;

    db::Query Q_TituloReceberGerado, Q_VerificaBoleto, Q_Obs_Banco, Q_ParametrosPlugBoleto, Q_SolicitaPlugBoleto;
    db::DataSource DS_TituloReceberGerado;

    // The next number after the title's that no title of the same company,
    // customer and species has.
    QString ProximoNumeroTitulo(double titulo);

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravarClick();
    void b_detalheClick();
    void b_imprimeClick();
    void cxRadioGroupValorClick();
    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaCorrenteExit();
    void btnContaContabilClick();
    void btnEspecieCobrancaClick();
    void btnBancoClick();
    void btnContaCorrenteClick();

private:
    void MontaTela();
    db::Field& titulo(const char* coluna) const;
    QVariant chave() const;
    double empresa() const;
    // "Banco inválido! Verifique!" unless the bank exists.
    bool BancoValido() const;
    QString FiltroEmpresaLocal() const;
    void ReabreGerado();
    void Estado(bool convertido);
    TF_Titulo_Receber_Novo* browse_;
    QPointer<TF_Titulo_Receber_Novo_Detalhe> detalhe_;
};

// "Detalhes Título Receber": the generated title's data, read only.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(db::DataSource* fonte, QWidget* owner = nullptr);
};

} // namespace zelta
