#pragma once
#include "fiscalnotes/U_JanelasNotasFiscais.h"
#include "frame/C_DetailGrid5.h"
#include "frame/C_EntryGrid5.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/InputLock.h"

#include <QColor>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;

namespace zelta {
class TspdNFe;
}

namespace zelta::ui {
class LogPane;
class DataGrid;
} // namespace zelta::ui

namespace zelta {

class TF_CartaCorrecaoEletronicaBase;

// "Carta de Correcao Eletrônica Detalhe": the letter's text and the log of
// its send. OK sends the letter through the window that opened the dialog;
// while a send runs, OK, Sair and the text are disabled.
class TF_CartaCorrecaoEletronicaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronicaDetalhe(QWidget* owner = nullptr);

    QPlainTextEdit* cxMemoTextoCorrecao = nullptr;
    ui::LogPane* logProgresso = nullptr;
    // The company whose MENSAGEIRO decides which window sends.
    int vEmpresa = 0;
    // The letter window that owns the dialog.
    TF_CartaCorrecaoEletronicaBase* janela = nullptr;

    void limparFormulario();
    // The memo's text with its lines ended by CR LF, as typed.
    QString TextoDigitado() const;
    // Off while a send runs (OK, Sair and the text take no input); on gives each its state back.
    void habilitarControles(bool habilitar);
    // One line of the log, bold when red; the window repaints at once.
    void exibirLog(const QString& texto, const QColor& cor);

    void B_GravaClick(QObject* sender) override;

private:
    ui::InputLock travaEnvio_;
};

// What both letter windows share: the note's header, its letters (red rows
// were never e-mailed), the numbering of the next letter, the send steps
// around the situation query and the event, the registration of an
// accepted letter in one transaction, and the e-mail bookkeeping. How the
// note's situation is asked, how the event goes out, how a letter is mailed,
// previewed and printed is each window's own.
class TF_CartaCorrecaoEletronicaBase : public TF_EntryGrid5, public IImplementsCCe {
    Q_OBJECT
public:
    ~TF_CartaCorrecaoEletronicaBase() override;

    db::Query Q_NFe;
    db::DataSource DS_NFe;
    db::Query Q_DadosEmail;
    db::Query Q_Parametros;
    db::Query Q_UsuarioPreferencias;
    ui::DataGrid* cxGrid1DBTableView1 = nullptr;
    ui::MenuItem* ReenviarEmail1 = nullptr;
    ui::MenuItem* Preview1 = nullptr;
    QLabel* lblDataEntradaSaida = nullptr;
    QLabel* lblCodigoClienteFornecedor = nullptr;
    TF_CartaCorrecaoEletronicaDetalhe* F_CartaCorrecaoEletronicaDetalhe = nullptr;

    // The number the next letter of the note takes.
    int idEvento = 0;
    QString ServerURL;
    QString Delimitador;

    // --- IImplementsCCe ---
    void gerenciarCCE(int id_nota_fiscal, int& qtdeCCe) override;
    void enviarCCE(QObject* sender) override;
    void enviarCCE(double idCTeCCe, QString& vMensagem, bool& vErro) override;
    void EnviarXMLCCeDestinatario(bool reenviandoEmail) override;
    void SetParametroMensageiro(const QString& vparam) override;
    QString getcStat() const override { return cStat_; }
    bool getcStatusEmail() const override { return statusEmail_; }

    void FormShow(QObject* sender) override;
    void MainTableAfterOpen(db::DataSet& dataSet) override;
    void MainTableAfterPost(db::DataSet& dataSet) override;
    void Atualiza_Tela();
    void setaLabelsNotaEntradaSaida();
    virtual void B_NovoClick(QObject* sender);
    // Re-sends the current letter's mail after asking.
    virtual void B_Pesquisa_PrincipalClick(QObject* sender);
    void ReenviarEmail1Click(QObject* sender);

    QString ChaveAcesso() const;
    int CodigoEmpresa() const;

protected:
    // `comXmlCarta`: Q_NFe also reads the newest letter's event document (XML_CCE).
    TF_CartaCorrecaoEletronicaBase(QWidget* owner, bool comXmlCarta);

    // The note's situation: fills situacao_ and motivo_ and logs the reason.
    virtual void ConsultaSituacao() = 0;
    // Whether the situation read allows a letter.
    virtual bool SituacaoAutorizada() const = 0;
    // Sends the event with the filtered text; fills situacao_, motivo_,
    // protocolo_ and xmlCCe_. Throws when the send fails.
    virtual void EnviaEvento(const QString& texto) = 0;
    // Whether the reply registered the letter.
    virtual bool EventoRegistrado() const = 0;
    // After the commit: what the window logs of the registered letter.
    virtual void LogaRegistro() {}
    // Before the recipients are read (files the mail attaches).
    virtual void PreparaEmail() {}
    // Mails the letter to one address.
    virtual void EnviaEmail(const QString& email) = 0;

    void exibirLog(const QString& texto, const QColor& cor = Qt::black);
    void ReabreMainTable(const QVariant& idCCe);
    void LeProximoEvento();

    QString situacao_, motivo_, protocolo_, xmlCCe_;
    QString cStat_;
    bool statusEmail_ = false;

private:
    // Sends the letter's event and records its outcome; true when registered.
    bool RegistraCarta(double idCCe, const QString& texto, const QString& textoGravado, bool resolvendo);
    // The service's own refusal of the last send (it registered nothing).
    std::unique_ptr<Exception> envioFalhou_;
};

// "Carta de Correção Eletrônica ": the letters of a note through the
// fiscal-document manager service. Every request carries the installation's
// cookie, set anew before each one; the cookie's password is a secret header
// the client never logs.
class TF_CartaCorrecaoEletronica : public TF_CartaCorrecaoEletronicaBase {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronica(QWidget* owner = nullptr);

    net::HttpClient IdHTTP1;

    // The manager settings of the note's company: ServerURL, Delimitador and the cookie.
    void setarParametrosCookie();
    // GET of the manager (ServerURL + path); throws its error.
    QString ManagerGet(const QString& caminho);
    // The PDF whose address the manager gave, into the private temporary
    // folder as <key digits>.pdf; only the manager's own host is asked.
    QString BaixaPdf(const QString& endereco);

    // Preview: the letter's PDF from the manager, opened.
    void B_FiltroClick(QObject* sender) override;
    // The print dialog.
    void B_PrintClick(QObject* sender) override;

protected:
    void ConsultaSituacao() override;
    bool SituacaoAutorizada() const override;
    void EnviaEvento(const QString& texto) override;
    bool EventoRegistrado() const override;
    void LogaRegistro() override;
    void EnviaEmail(const QString& email) override;

private:
    QString respostaEnvio_;
    bool autorizado_ = false;
};

// The letters of a note through the fiscal components inside the process:
// the situation and the signed event at the tax authority, the letter's
// event document stored with it, its PDF, and the mail from the company's
// own SMTP server. The letter's files go to the private temporary folder
// under the key's digits.
class TF_CartaCorrecaoEletronicaComponente : public TF_CartaCorrecaoEletronicaBase {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronicaComponente(QWidget* owner = nullptr);
    ~TF_CartaCorrecaoEletronicaComponente() override;

    // Kept, read by nothing.
    QString v_mensageiro;

    void SetParametroMensageiro(const QString& vparam) override { v_mensageiro = vparam; }
    // The base's show, then the company's NF-e component.
    void FormShow(QObject* sender) override;
    // The base's new letter, then the note again (the newest letter's XML).
    void B_NovoClick(QObject* sender) override;
    // Preview and print alike: the letter printed through the component,
    // then its PDF opened when this workstation has one.
    void B_FiltroClick(QObject* sender) override;
    void B_PrintClick(QObject* sender) override;

    // The database's name of a situation letter ("A" "Autorizada").
    static QString descricaoSituacao(const QString& letra);
    TspdNFe& spdNFe();

protected:
    void ConsultaSituacao() override;
    bool SituacaoAutorizada() const override;
    void EnviaEvento(const QString& texto) override;
    bool EventoRegistrado() const override;
    void PreparaEmail() override;
    void EnviaEmail(const QString& email) override;

private:
    // <private temporary folder><key digits> + extension.
    QString ArquivoTemporario(const QString& extensao) const;
    // The current letter's XML written to its temporary file; the file's name.
    QString GravaXmlCarta();
    std::unique_ptr<TspdNFe> spdNFe_;
};

// Who makes the NF-e component of the letters: the company's configured one
// by default; tests bring theirs. Returns the creator replaced.
using CriadorComponenteCartaCorrecao = std::function<std::unique_ptr<TspdNFe>(int empresa)>;
CriadorComponenteCartaCorrecao RegistraComponenteCartaCorrecao(CriadorComponenteCartaCorrecao criador);

// Registers both letter windows as the browser's "Carta Correção".
void RegistraCartaCorrecaoNotex();

} // namespace zelta
