#pragma once
#include "frame/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <functional>

class QButtonGroup;

namespace zelta {

class TF_Nota_Entrada_DE_PARA_Base;

// Two to four choices side by side, one of them ticked (-1: none); the click
// handler runs when the clerk (or setItemIndex) changes the choice.
class RadioGroupDadosXml : public QGroupBox {
    Q_OBJECT
public:
    RadioGroupDadosXml(const QString& name, const QStringList& items, QWidget* parent);
    int itemIndex() const;
    void setItemIndex(int index);
    std::function<void()> onClick;

private:
    QButtonGroup* grupo_;
};

namespace dadosxml {

// The registry key of the dialog's folders, under the current user.
inline constexpr const char* kChaveRegistro = "Software\\Quorvane\\preferencias\\NotaEntradaImportacaoXML";

// The manager's base address: "http://" + host + ":" + port, unless the
// trimmed host already starts with "http" (then host + ":" + port as stored).
QString ServidorGerenciador(const QString& host, const QString& porta);
// The layout of an NF-e text: "2.00", "3.10" or "4.00" by its versao="..."
// attribute (a later version found wins), empty with none of them.
QString VersaoNFe(const QString& texto);
// The versao attribute of a CT-e's root (cteProc or CTe), as written; empty
// when it has none. A text that is not XML raises the reader's error.
QString VersaoCTe(const QString& texto);
// True for exactly 44 digits: the only access key that reaches the manager
// and the duplicate check.
bool ChaveAcessoValida(const QString& chave);
// The refusal carried by a manager reply, empty when the reply is a document.
// A reply that is XML (after blanks, it starts with '<') is a document even
// when its text holds the word "exception"; any other reply containing
// "EXCEPTION" in any case is an error: the not-found class gives the
// not-found guidance, any other loses its first two `delimitador`-separated
// fields and keeps the rest.
QString ExcecaoRetorno(const QString& retorno, const QString& delimitador);
// The not-found guidance, as the clerk reads it.
QString MensagemNotaNaoEncontrada();

} // namespace dadosxml

// "Dados XML": brings a supplier's NF-e (by access key, from the fiscal-
// document manager) or CT-e (a file, or a key looked for in a pick-up folder)
// into the earlier incoming-invoice family. It finds the layout version,
// creates the mapping form of that generation, refuses a recorded key, a
// document addressed to another company or an unregistered supplier, and
// shows the mapping form modally. The list form owns one instance; the mapping
// forms read its choices, company, key and HTTP client while they are open.
class TF_Dados_XML : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Dados_XML(QWidget* owner = nullptr);
    ~TF_Dados_XML() override;

    RadioGroupDadosXml* RGPTIPO = nullptr;          // "NFe" (0), "CTe" (1)
    RadioGroupDadosXml* RGTipoImportacao = nullptr; // "Arquivo" (0), "Pasta" (1)
    QLabel* lblComando = nullptr;
    QLineEdit* edt_ChaveAcesso = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::SpeedButton* btnImportacaoPasta = nullptr;
    QLabel* lblCaminhoBackup = nullptr;
    QLineEdit* edtCaminhoBackup = nullptr;
    ui::SpeedButton* btnCaminhoBackup = nullptr;
    QLabel* lblChaveAcesso = nullptr;
    QLineEdit* edtChaveAcesso = nullptr;
    ui::SpeedButton* B_Importa = nullptr;
    ui::MenuItem* Importar1 = nullptr;

    db::Query Q_ParametrosEDoc, Q_CNPJDestinatario, Q_ConsultaNota;
    // Configured by ImportaXML: the three headers and basic authentication.
    net::HttpClient IdHTTP1;

    QString ServerURL;
    QVariant codEmpresa;
    QString delimitador;
    bool vAtivaModoDesenvolvedor = false;
    // The last folder import, kept for moverXML.
    QString CaminhoChaveAcesso, CaminhoChaveAcessoBackup, ArquivoChaveAcesso;
    QString sXML;

    void setCNPJDestinatario(const QString& cnpj) { FCNPJDestinatario = cnpj; }
    QString CNPJDestinatario() const { return FCNPJDestinatario; }
    // The company's NF-e environment identification kept by ImportaXML.
    QString IdentificacaoAmbiente() const { return identificacaoAmbiente_; }

    // Prepares the dialog for the company and shows it modally. Raises, and
    // shows nothing, when one of the manager's settings is missing.
    void ImportaXML(QObject* sender, const QVariant& CodigoEmpresa);
    // The import of one document; the dialog stays open for the next.
    void B_ImportaClick(QObject* sender);
    // After a recording: a CT-e taken from the pick-up folder goes to the
    // backup folder, its bytes unchanged; the pick-up file is deleted only
    // once the copy is in place. Nothing for any other source.
    void moverXML();
    QString retornaVersao(const QString& sfile, const QString& retorno);
    // Creates the mapping form of a CT-e text and parses it into the form.
    TF_Nota_Entrada_DE_PARA_Base* inicializaDePara(const QString& texto);
    void salvarRegistro(const QString& dir, const QString& campo);
    QString carregarRegistro(const QString& campo);
    // Raises the refusal of a manager reply (after a warning for a note the
    // manager does not know); nothing for a document.
    void verificaExcecaoRetorno(const QString& retorno);

    void RGPTIPOClick();
    void RGTipoImportacaoClick();
    void b_arquivoClick(QObject* sender);
    void btnImportacaoPastaClick(QObject* sender);
    void btnCaminhoBackupClick(QObject* sender);
    void edt_ChaveAcessoExit(QObject* sender);
    void edtCaminhoBackupExit(QObject* sender);

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;

    // Test and demo seam: runs on the mapping form once it is parsed and
    // checked, before it is shown.
    std::function<void(TF_Nota_Entrada_DE_PARA_Base&)> antesDeMostrar;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void importaNFe();
    void importaCTeArquivo();
    void importaCTePasta();
    // The mapping form of a CT-e text; a failure to read or parse it is told
    // in the CT-e's error box and passed on.
    TF_Nota_Entrada_DE_PARA_Base* carregaCTe(const std::function<QString()>& texto);
    // Shows the form (checked already) and releases it.
    void mostraDePara(TF_Nota_Entrada_DE_PARA_Base* form);
    bool cteEmPasta() const;
    QString cnpjEmpresa();
    QString FCNPJDestinatario;
    QString identificacaoAmbiente_;
    QString cnpjEmpresaDigitos_;
    QString grupo_;
};

extern QPointer<TF_Dados_XML> F_Dados_XML;
// The import dialog is on screen (the item checks stay quiet meanwhile).
bool DadosXmlVisivel();

} // namespace zelta
