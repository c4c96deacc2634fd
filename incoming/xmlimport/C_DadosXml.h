#pragma once
#include "frame/C_Form5.h"
#include "incoming/xmlimport/U_FabricaDeParaXml.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"

#include <QDomElement>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <functional>
#include <memory>

class QButtonGroup;

namespace zelta {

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
// The text without accents and the signs that file names and old printers
// refuse (each replacement on the whole text, in a fixed order), trimmed.
QString RetiraCaracteres(const QString& retorno);

} // namespace dadosxml

// "Dados XML", the part both incoming families share: the choice of a
// supplier's NF-e (by access key, from the fiscal-document manager, or a
// local file in developer mode) or CT-e (a file, or a key looked for in a
// pick-up folder), the manager's settings and client, the clerk's folders in
// the user's settings, the reading of each source with its refusals, and the
// checks of a document against the company. A family's window decides which
// mapping form reads the document and shows it; a form of the generation
// registry (U_FabricaDeParaXml) reads the document, company, kind, key and
// manager client through this window while it is open.
class TF_Dados_XML_Base : public TF_Single_Form5, public OrigemDeParaXml {
    Q_OBJECT
public:
    TF_Dados_XML_Base(const QString& nome, QWidget* owner);
    ~TF_Dados_XML_Base() override;

    RadioGroupDadosXml* RGPTIPO = nullptr;          // "NFe" (0), "CTe" (1)
    RadioGroupDadosXml* RGTipoImportacao = nullptr; // "Arquivo" (0), "Pasta" (1)
    QLabel* lblEmpresa = nullptr; // "(code) name" of the company the import books into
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

    // What a mapping window of the registry reads and writes back.
    QVariant EmpresaDeParaXml() const override { return codEmpresa; }
    QString EspecieDeParaXml() const override;
    QString ChaveDeParaXml() const override { return chaveDocumento_; }
    QString TextoDeParaXml() const override { return textoDocumento_; }
    net::HttpClient& ClienteGerenciadorXml() override { return IdHTTP1; }
    QString ServidorGerenciadorXml() const override { return ServerURL; }
    void setCNPJDestinatario(const QString& cnpj) override { FCNPJDestinatario = cnpj; }
    QString CNPJDestinatario() const override { return FCNPJDestinatario; }
    // After a first-generation save the key editor is emptied for the next document.
    void LimpaChaveDeParaXml() override;

    // Creates the registry's mapping window of the document's generation
    // (by its layout version), owned by this window, and parses `texto` (of
    // species "NFE" or "CTE", with the access key `chave`) into it. A
    // generation without a window says so and aborts; a document that
    // cannot be read raises.
    std::unique_ptr<JanelaDeParaXml> inicializaDeParaXml(const QString& texto, const QString& especie,
                                                         const QString& chave);
    // The company's NF-e environment identification kept by ImportaXML ("1": production).
    QString IdentificacaoAmbiente() const { return identificacaoAmbiente_; }

    // Prepares the dialog for the company and shows it modally. Raises, and
    // shows nothing, when one of the manager's settings is missing.
    void ImportaXML(QObject* sender, const QVariant& CodigoEmpresa);
    // The import of one document; the dialog stays open for the next.
    void B_ImportaClick(QObject* sender);
    // After a recording: a CT-e taken from the pick-up folder goes to the
    // backup folder, its bytes unchanged (a file of that name there is
    // replaced); the pick-up file is deleted only once the copy is in place.
    // Nothing for any other source.
    void moverXML() override;
    QString retornaVersao(const QString& sfile, const QString& retorno);
    void salvarRegistro(const QString& dir, const QString& campo);
    QString carregarRegistro(const QString& campo);
    // Raises the refusal of a manager reply (after a warning for a note the
    // manager does not know); nothing for a document.
    void VerificaErroRetorno(const QString& retorno);
    QString retiraCaracteres(const QString& retorno) const { return dadosxml::RetiraCaracteres(retorno); }

    void RGPTIPOClick();
    void RGTipoImportacaoClick();
    void b_arquivoClick(QObject* sender);
    void btnImportacaoPastaClick(QObject* sender);
    void btnCaminhoBackupClick(QObject* sender);
    void edt_ChaveAcessoExit(QObject* sender);
    void edtCaminhoBackupExit(QObject* sender);

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // The family's part of the import: an NF-e (the key or, in developer
    // mode, the file the edit names) and a CT-e whose text was read.
    virtual void importaNFe() = 0;
    virtual void importaCTe(const QString& texto) = 0;
    // Runs once the settings are read, before the dialog shows.
    virtual void aoPreparar() {}

    // The NF-e's text: the developer's file, or the manager's reply for the
    // key (only a 44-digit key is sent, URL-encoded), without "|", checked
    // for an error reply. Refusals abort; failures raise.
    QString textoNFe();
    // Whichever family's window reads it, an NF-e is in its namespace and
    // names itself (its Id) by the key asked for; refused with a box and the
    // silent abort otherwise.
    void confereDocumentoNFe(const QString& texto);
    // The same for a CT-e, whichever way it came: by the folder's key, or
    // a file's own Id (44 digits, its check digit right). A text that is not
    // XML is told as the CT-e import's failure.
    void confereDocumentoCTe(const QString& texto);
    // The key the edit names (trimmed); in developer mode the document's own key.
    QString chaveNFe(const QString& texto) const;
    // The refusal of a key an incoming invoice of the company has; empty otherwise.
    QString notaComChave(const QString& chave);
    // The company's CNPJ digits.
    QString cnpjEmpresa();
    // Whether the recipient read from the document may receive it here:
    // compared with the company only in production.
    bool destinatarioConfere();
    // The supplier whose entity has the issuer's CNPJ; Null when none.
    QVariant fornecedorDoEmitente(const QString& cnpj);
    // The checks of a parsed NF-e before its mapping window shows, in this
    // order: the key no incoming invoice of the company has, the recipient
    // (in production), the issuer a registered supplier. Each refusal is
    // told and ends with the silent abort; the supplier's code otherwise.
    double confereNFe(const QString& chave, const QString& cnpjEmitente);
    // A CT-e's service taker must be the company (its CNPJ digits); told and
    // aborted otherwise.
    void confereTomadorCTe(const QString& cnpjTomador);
    // The key a CT-e of the pick-up folder was looked for by; empty for a file.
    QString chaveCTe() const;
    // Tells a failure in a message box with the caption, then passes it on
    // (a refusal of the reader, told once, ends in the silent abort); only for
    // the handler of `e`.
    [[noreturn]] void falha(const QString& titulo, const std::exception& e);
    bool cteEmPasta() const;

private:
    // The document's kind by root and namespace, and its Id, against `chave`.
    void confereDocumento(const QDomElement& raiz, const QString& especie, const QString& chave);
    void importaCTeArquivo();
    void importaCTePasta();
    QString FCNPJDestinatario;
    // The document the last mapping window of the registry was given.
    QString textoDocumento_, chaveDocumento_;
    QString identificacaoAmbiente_;
    QString cnpjEmpresaDigitos_;
    QString grupo_;
};

} // namespace zelta
