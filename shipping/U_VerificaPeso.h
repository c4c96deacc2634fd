#pragma once
#include "platform/core/Decimal.h"
#include "frame/C_Filter.h"
#include "frame/C_Form.h"
#include "frame/C_Form5.h"
#include "frame/U_Login_Confirmacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zelta::ui {
class DataGrid;
class SpeedButton;
}

namespace zelta {

class TF_Faturamento;

// "Login" of the weighing check: a second person proves a user name and
// password of the database (the credential check of the library's session);
// the caller reads `Conectou` and the typed user.
class TF_Verifica_Senha : public TFilter {
    Q_OBJECT
public:
    explicit TF_Verifica_Senha(QWidget* owner = nullptr, std::unique_ptr<VerificaCredenciais> verificacao = {});
    ~TF_Verifica_Senha() override;

    bool Conectou = false;
    // Selects the right Usuario_Liberado reads.
    bool encerra_item = false;
    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;

    // Whether the typed user may close dispatch items (encerra_item) or
    // release a dispatch; no employee row answers false.
    bool Usuario_Liberado();

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<VerificaCredenciais> verificacao_;
};

// What the caller hands to the justification dialog.
struct TDadosJustificativa {
    double codigoEmpresa = 0;
    QChar tipo = u'P';       // "P" load weight against the weighing; "T" truck tare against its last weighing
    double idPesagem = 0;
    core::Decimal pesagem1;  // P: the weighing's net weight; T: the previous tare
    core::Decimal pesagem2;  // P: the loads' shipped gross weight; T: the current tare
    core::Decimal diferenca;
    core::Decimal limiteMenor;
    core::Decimal limiteMaior;
    QString romaneio;        // P: the loads of the weighing
    QDateTime ultimaPesagem; // T
    QString placa;           // T
    QString strMensagem;     // headline
    QString usuario;         // the releasing supervisor
    QString strJustificativa;  // out: the trimmed justification
};

// The mail library's sending routine: the same arguments, sent by the
// platform's SMTP client. Short texts are cut at 255 characters. Raises
// NetError when the server cannot be reached or refuses the message; the
// error never carries the password.
void Enviar(const QString& hostPop, int portaPop, const QString& usuarioPop, const QString& senhaPop,
            const QString& hostSmtp, int portaSmtp, const QString& usuarioSmtp, const QString& senhaSmtp,
            const QString& remetente, const QString& nomeRemetente, const QString& destinatarios, const QString& assunto,
            const QString& copia, const QString& corpo, int autenticacao, int ssl, const QString& tipoConteudo,
            int confirmacaoLeitura, int prioridade);

// "Justificativa Diferença de Peso": records the supervisor's justification
// of a weight divergence on every load of the weighing (kind P) or hands it
// back (kind T), then mails a notice to the supervisor's superiors.
class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(QWidget* owner = nullptr);

    TDadosJustificativa dadosJustificativa;
    QLabel* lblMensagem = nullptr;
    QLabel* lblTitulo[5] = {};
    QLabel* lblValor[5] = {};
    QWidget* pnlTitulos = nullptr;
    QWidget* pnlValores = nullptr;
    QPlainTextEdit* memoJustificativa = nullptr;
    ui::SpeedButton* btnGravar = nullptr;
    // The body templates of the notices, evaluated by the database.
    QPlainTextEdit* mmNotificacaoPeso = nullptr;
    QPlainTextEdit* mmNotificacaoTara = nullptr;
    // Sends the notice; by default the mail routine above.
    std::function<void(const QString& destinatarios, const QString& assunto, const QString& corpo)> EnviaNotificacao;

    void FormShow(QObject* sender) override;
    void btnGravarClick(QObject* sender);
    // The notice's recipients, subject and body, then the send; stops
    // without a word when the company or the recipients are missing.
    void Notifica();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void DistribuiColunas();
};

// "Verificação de Pesos": the weighing of the load billing is about to bill
// against the weights shipped on the loads of that weighing; a supervisor
// with the right releases the divergence (modal result OK).
class TF_VerificaPeso : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_VerificaPeso(QWidget* owner = nullptr);

    QGroupBox *gbPesagem = nullptr, *gbRomaneio = nullptr, *gbRomaneios = nullptr, *gbDiferenca = nullptr,
              *gbDiferencaLocais = nullptr;
    QLabel* lbl_dif_peso_bruto = nullptr;
    ui::SpeedButton* btnLiberarDivergencia = nullptr;
    core::Decimal diferenca;
    // Makes the login dialog (tests give it their own credential check).
    std::function<TF_Verifica_Senha*(QWidget* owner)> CriaLogin;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void btnLiberarDivergenciaClick(QObject* sender);

private:
    TF_Faturamento& faturamento() const;
};

// "Pedidos": the orders of a load and of its child loads, billed from here.
class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Consulta_Pedidos(QWidget* owner = nullptr);

    db::Query Q_Pedidos;
    db::DataSource DS_Pedidos{QStringLiteral("DS_Pedidos"), &Q_Pedidos};
    ui::DataGrid* gridPedidos = nullptr;
    ui::SpeedButton* b_faturar = nullptr;

    void b_faturarClick(QObject* sender);
};

// Makes the billing window open these windows.
void RegistraVerificacaoPesoShipping();

} // namespace zelta
