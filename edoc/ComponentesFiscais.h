#pragma once
#include "edoc/TextoSecreto.h"

#include <QDateTime>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>

namespace zelta::core {
class IniDocument;
}
namespace zelta::print {
class Document;
}

// Our stand-ins of the fiscal-document components that convert, sign and
// transmit NF-e, CT-e and MDF-e inside the process. They carry the settings
// the system gives them: first their own ini file (LoadConfig), then the
// company's values from the database.
//
// Ini file of a component: a section named after the document ("NFE", "CTE",
// "MDFE") with the keys CNPJ, UF, CaminhoCertificado, TipoCertificado,
// Ambiente (1 production, 2 homologation), VersaoManual, DiretorioEsquemas,
// DiretorioTemplates, DiretorioLog, DiretorioXmlDestinatario,
// ArquivoServidoresHom, ArquivoServidoresProd, ArquivoCadeiaCertificados,
// TempoLimiteConexao and TempoLimiteResposta (seconds, whole and positive);
// and a section named after the printed document ("DANFE", "DACTE",
// "DAMDFE") with LogotipoEmitente. Keys left out keep the component's
// current values. The certificate password never comes from the ini file.
//
// Server list of a component (ArquivoServidoresProd in production,
// ArquivoServidoresHom in homologation): an ini file with one section per
// authority, the state's letters for the normal service, the name of the
// contingency service ("SVC-AN", "SVC-RS", "SVC-SP", "EPEC",
// "CONTINGENCIA") or "AN" for the national environment, each key a service
// ("NFeStatusServico", "CTeStatusServico", "CTeConsultaProtocolo",
// "CTeRecepcaoEvento", "MDFeStatusServico"; in "AN" "NFeRecepcaoEvento",
// "NFeDistribuicaoDFe" and "CTeDistribuicaoDFe") and its address. The
// national services have the published addresses of the environment when
// the list leaves them out.
namespace zelta {

// Where a component sends its documents: the state's normal service or one
// of the contingency services.
enum class TModoOperacao { moNormal, moSVCAN, moSVCRS, moSVCSP, moEPEC, moFSDA, moContingencia };

// The section of the server list a mode reads; the state's letters for moNormal.
QString secaoServidores(TModoOperacao modo, const QString& uf);
// The state's IBGE code (SP 35); 0 for letters that are no state.
int codigoIBGEUF(const QString& uf);
// The state's letters of an IBGE code ("35" SP); empty for a code of no state.
QString ufCodigoIBGE(const QString& codigo);

// How a CT-e distribution query names the document it wants: one NSU
// (consNSU) or the documents after the last NSU read (distNSU).
enum class TTipoNSU { nsuEspecifico, nsuUltimo };

// Settings of the printed document of a component.
struct TImpressaoDocumentoSettings {
    QString LogotipoEmitente;
};

// One SOAP 1.2 call of a tax-authority service.
struct TChamadaSefaz {
    QString servico; // key of the server list, for messages
    QString endereco;
    QString namespaceWsdl; // of the message elements
    QString operacao;      // the action is namespaceWsdl + "/" + operacao
    QString elementoDados; // nfeDadosMsg, cteDadosMsg, mdfeDadosMsg
    // The distribution services take the data element inside the operation's own element.
    bool dadosNaOperacao = false;
    QString pedido;  // the request document
    QString retorno; // local name of the reply element handed back
};

class TspdComponenteFiscal {
public:
    static constexpr int AmbienteProducao = 1;
    static constexpr int AmbienteHomologacao = 2;

    virtual ~TspdComponenteFiscal() = default;

    // Whether the component refreshes its list of tax-authority servers by itself.
    bool AtualizarArquivoServidores = true;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    TextoSecreto SenhaCertificado;
    QString TipoCertificado;
    int Ambiente = AmbienteHomologacao;
    QString VersaoManual;
    QString DiretorioEsquemas;
    QString DiretorioTemplates;
    QString DiretorioLog;
    QString DiretorioXmlDestinatario;
    QString ArquivoServidoresHom;
    QString ArquivoServidoresProd;
    // The CA certificates (PEM) the authority's servers are checked against;
    // the system's store when empty.
    QString ArquivoCadeiaCertificados;
    // How long a call to the authority may wait to connect and for the whole reply, in seconds.
    int TempoLimiteConexao = 15;
    int TempoLimiteResposta = 180;

    TModoOperacao ModoOperacao = TModoOperacao::moNormal;

    // Asks the tax authority's status service of the current mode, over SOAP
    // 1.2 with the certificate as the TLS client certificate, and returns the
    // reply's retConsStatServ element as text. Raises when the server list has
    // no address for the mode or the call fails; the password never shows.
    QString StatusDoServico() const;
    // The certificate's expiry (notAfter, local time). Raises when the file
    // cannot be read or the password does not open it.
    QDateTime VencimentoCertificado() const;
    // The address of a service in the current mode, from the environment's server list.
    QString EnderecoServico(const QString& servico) const;
    // The address of a service in a section of the environment's server list
    // ("AN", a state's letters). Raises when the list or the address is
    // missing, unless the national environment publishes one for the service.
    QString EnderecoServicoNaSecao(const QString& secao, const QString& servico) const;

    // Reads the component's ini file. Raises for a file that is missing or
    // unreadable and for an Ambiente other than 1 or 2, before changing anything.
    void LoadConfig(const QString& arquivo);
    // The ini file last loaded; empty when none was.
    const QString& ArquivoConfiguracao() const { return arquivoConfiguracao_; }

    // "NFE", "CTE", "MDFE".
    virtual QString secaoDocumento() const = 0;
    // "DANFE", "DACTE", "DAMDFE".
    virtual QString secaoImpressao() const = 0;
    virtual TImpressaoDocumentoSettings& impressaoSettings() = 0;

protected:
    // What the status call of each document speaks; the address comes from the server list.
    virtual TChamadaSefaz servicoStatus() const = 0;

    // Makes the call with the company's certificate as the TLS client
    // certificate and returns the reply element as text. Raises, with the
    // fault's text when the service sent a SOAP fault, for an error status, a reply that is not
    // XML or one without the element; the password never shows.
    QString chamaSefaz(const TChamadaSefaz& chamada) const;
    // Signs every element of that local name in the XML (enveloped XML-DSig,
    // RSA-SHA1, C14N, the certificate in KeyInfo), the Signature written as
    // the last child of the element's parent. `documento` names what is
    // signed in messages ("da NF-e", "do evento").
    QString assinaElementos(const QString& xml, const char* elemento, const QString& documento) const;
    // The text signed with the certificate's key (RSA-SHA1, PKCS#1 v1.5).
    // Raises when the certificate cannot be opened or has no key.
    QByteArray assinaTexto(const QByteArray& texto) const;

private:
    void leDocumento(const core::IniDocument& ini, const QString& arquivo);

    QString arquivoConfiguracao_;
};

// How a batch handed to ConverterLoteParaXml is written: TX2 records.
enum class TTipoLote { lkTXTDataSet };

// The mail an NF-e component sends to a note's recipients: the company's
// SMTP server and sender, and the message. Port 465 speaks TLS from the start,
// 587 upgrades with STARTTLS; another port is taken as a relay inside the
// company and speaks plain SMTP only when it asks for no login.
struct TEmailSettings {
    QString ServidorSmtp;
    int Porta = 587;
    QString Remetente;
    QString Usuario;
    TextoSecreto Senha;
    QString Destinatario, Cc, Cco;   // addresses separated by "," or ";"
    QString Assunto;
    QString Mensagem;
};

// Mails the files to the recipients of the settings: the PDF and the XML (an
// empty name leaves that file out) and any others. Raises for a missing
// server, sender or recipient, an unreadable file, or a server that refuses
// the mail; the password never shows.
void EnviarEmailComponente(const TEmailSettings& email, const QString& arquivoPdf, const QString& arquivoXml,
                           const QStringList& outrosAnexos);

class TspdNFe : public TspdComponenteFiscal {
public:
    TImpressaoDocumentoSettings DanfeSettings;
    TEmailSettings EmailSettings;

    // Mails the note's files to the recipients of EmailSettings: the DANFE
    // PDF and the XML (an empty name leaves that file out) and any others.
    // Raises for a missing server, sender or recipient, an unreadable file,
    // or a server that refuses the mail; the password never shows.
    virtual void EnviarNotaDestinatarioAnexos(const QString& arquivoPdf, const QString& arquivoXml,
                                              const QStringList& outrosAnexos = {});

    // --- The NF-e road (ComponentesFiscais_NFe.cpp, signature in ComponentesFiscais_Assinatura.cpp) ---

    // The batch of TX2 records as the NF-e 4.00 XML of the notes (one NFe
    // element per record, inside a "lote" element). The layout "pl_009n" or
    // "pl_009" (both 4.00); a record of layout 3.10 (versao_A02) is refused.
    // A line "ignorarmodo=true" sends the notes in the normal mode whatever
    // the component's mode. Raises for an unknown field id or a misplaced keyword.
    virtual QString ConverterLoteParaXml(const QString& lote, TTipoLote tipo, const QString& layout);
    // Signs every infNFe of the XML (enveloped XML-DSig, RSA-SHA1, C14N,
    // the certificate in KeyInfo) with the company's A1 certificate.
    virtual QString AssinarNota(const QString& xml);
    // Sends the signed notes as one asynchronous batch (enviNFe, indSinc 0) to
    // the authorisation service of the current mode and returns the reply
    // element (retEnviNFe). In EPEC the signed registration event (110140) of
    // each note goes to the national event service instead; the reply speaks
    // as the authorisation service does, and its receipt's protNFe carry 124
    // ("EPEC ... Recebido ...") for each event registered, the service's code otherwise.
    virtual QString EnviarNF(const QString& numeroLote, const QString& xml);
    // The receipt's reply (retConsReciNFe). Each protNFe of an authorised or
    // denied note also writes its nfeProc into DiretorioXmlDestinatario as
    // "<key>-nfe.xml", from the signed note kept since EnviarNF.
    virtual QString ConsultarRecibo(const QString& recibo);
    // The situation reply of one note (retConsSitNFe).
    virtual QString ConsultarNF(const QString& chave);
    // The registration of a taxpayer at the registry service of state `uf`
    // (ConsCad 2.00 to CadConsultaCadastro4), by `tipoDocumento` "CNPJ",
    // "CPF" or "IE"; returns the reply element (retConsCad). Raises for an
    // unknown kind, state or an empty document before anything is sent, and as chamaSefaz does.
    virtual QString ConsultarCadastro(const QString& documento, const QString& tipoDocumento, const QString& uf);
    // Declares void the numbers `numeroInicial` to `numeroFinal` of a series
    // at the state's disablement service (a signed inutNFe of layout 4.00) and
    // returns the reply element (retInutNFe). `notaId` is the component's
    // handle of a note and is not used; `ano` has two digits, `cnpj` 14,
    // `modelo` is 55 or 65, the justification 15 to 255 characters. Raises for
    // any of those before anything is sent, and as chamaSefaz does.
    virtual QString InutilizarNF(const QString& notaId, const QString& ano, const QString& cnpj, const QString& modelo,
                                 const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                                 const QString& justificativa);
    // The file of a note's nfeProc: DiretorioXmlDestinatario + key + "-nfe.xml".
    QString ArquivoXmlDestinatario(const QString& chave) const;

    // --- The recipient's operations (ComponentesFiscais_Destinatario.cpp) ---

    // Sends one signed recipient-manifestation event (envEvento) to the event
    // service of the organ ("91" the national environment, else a state's
    // code) and returns the service's result element (nfeResultMsg holding
    // retEnvEvento). `tipoEvento` is "1" confirmation (210200), "2" awareness
    // (210210), "3" unknown (210220), "4" not done (210240), or the event's
    // code; only "not done" carries the justification (15 to 255 characters).
    // `dataHoraEvento` is "yyyy-mm-ddThh:mm:ss", completed by `fusoHorario`
    // when it has no zone. Raises for a bad key, CNPJ, type, time or
    // justification before anything is sent, and as chamaSefaz does.
    virtual QString EnviarManifestacaoDestinatario(const QString& tipoEvento, const QString& chave, const QString& cnpj,
                                                   const QString& justificativa, const QString& dataHoraEvento,
                                                   int sequenciaEvento, const QString& fusoHorario,
                                                   const QString& codigoOrgao);
    // Cancels an authorised note at the event service of the current mode's
    // authority (the state's own, or the contingency service standing in for
    // it): a signed envEvento with one cancellation event (110111) carrying
    // the authorisation protocol and the justification, and returns the
    // service's result element (nfeResultMsg holding retEnvEvento). An event
    // the authority registers (135, or 155 out of time) is kept with its reply
    // as procEventoNFe in ArquivoXmlCancelamento(chave). `dataHoraEvento` is
    // "yyyy-mm-ddThh:mm:ss", completed by `fusoHorario` when it has no zone;
    // `idLote` is the batch number (digits). Raises for a bad key, protocol,
    // justification, time or sequence before anything is sent, and as chamaSefaz does.
    virtual QString CancelarNFeEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                                      const QString& dataHoraEvento, int sequenciaEvento, const QString& fusoHorario,
                                      const QString& idLote);
    // The signed request CancelarNFeEvento sends (envEvento with its one
    // cancellation event, signed with the certificate), checked as it checks
    // it; nothing is sent.
    QString AssinarCancelamentoNFe(const QString& chave, const QString& protocolo, const QString& justificativa,
                                   const QString& dataHoraEvento, int sequenciaEvento, const QString& fusoHorario,
                                   const QString& idLote);
    // The file of a note's cancellation event: DiretorioXmlDestinatario + key + "-caneve.xml".
    QString ArquivoXmlCancelamento(const QString& chave) const;
    // Sends the correction letter (event 110110) of an authorised note to the
    // event service of the current mode's authority: a signed envEvento with
    // the correction text (15 to 1000 characters of Latin-1, no blank at
    // either end) and the fixed conditions of use, and returns the service's
    // result element (nfeResultMsg holding retEnvEvento). A letter the
    // authority registers (135) is kept with its reply as procEventoNFe in
    // ArquivoXmlCCe(chave). `dataHoraEvento` is "yyyy-mm-ddThh:mm:ss",
    // completed by `fusoHorario` when it has no zone; `orgao` is the state's
    // code; `idLote` the batch number (digits). Raises for a bad key, text,
    // time, organ or sequence before anything is sent, and as chamaSefaz does.
    virtual QString EnviarCCe(const QString& chave, const QString& textoCorrecao, const QString& dataHoraEvento,
                              const QString& orgao, const QString& idLote, int sequenciaEvento,
                              const QString& fusoHorario);
    // The file of a note's registered letter: DiretorioXmlDestinatario + key + "-cce.xml".
    QString ArquivoXmlCCe(const QString& chave) const;
    // The printed form of a registered letter (its procEventoNFe) as a PDF
    // file, replaced whole. Raises for text that is no letter.
    virtual void ExportarCCe(const QString& xmlCCe, const QString& arquivoPdf);
    // Prints the letter's printed form on that printer (empty: the default one).
    virtual void ImprimirCCe(const QString& xmlCCe, const QString& impressora);
    // The national distribution of one note by its key (distDFeInt with
    // consChNFe, unsigned) for the interested party `cnpj`, authority code
    // `codigoOrgao`; returns retDistDFeInt.
    virtual QString ConsultarDistribuicaoDFeChave(const QString& codigoOrgao, const QString& cnpj,
                                                  const QString& chave);

    // --- The DANFE (ComponentesFiscais_DANFE.cpp) ---

    // The DANFE of a note drawn from its XML (its nfeProc, or the signed NFe
    // of a note in contingency) written as the PDF file `arquivoPdf`,
    // replaced whole. `lote` and `opcao` are the batch and option of the
    // component's call and do not change the form; `copias` must be 1 or
    // more (a PDF holds the form once); `modelo` names the layout file, and
    // this component draws its own portrait form whatever it names. Raises
    // for text that is no NF-e and for a file that cannot be written.
    virtual void ExportarDanfe(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf,
                               int copias, const QString& modelo);
    // The same for a note the authority has cancelled: every sheet carries
    // the cancelled mark, whether or not the XML brings the event with it.
    virtual void ExportarDanfeCancelada(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf,
                                        int copias, const QString& modelo);
    // Prints the DANFE of the note's XML on that printer (empty: the default
    // one), under the cancelled mark when `cancelada`. Raises as ExportarDanfe.
    virtual void ImprimirDanfe(const QString& lote, const QString& xml, const QString& modelo,
                               const QString& impressora, bool cancelada = false);

    // The mode the last converted batch is sent in (moNormal after "ignorarmodo=true").
    TModoOperacao modoEnvio() const { return modoEnvio_; }

    QString secaoDocumento() const override { return QStringLiteral("NFE"); }
    QString secaoImpressao() const override { return QStringLiteral("DANFE"); }
    TImpressaoDocumentoSettings& impressaoSettings() override { return DanfeSettings; }

protected:
    TChamadaSefaz servicoStatus() const override;

private:
    // POSTs one request document to a service of the given mode; the reply element `retorno` as text.
    QString chamaServico(TModoOperacao modo, const QString& servico, const QString& namespaceWsdl, const QString& operacao,
                         const QString& pedido, const QString& retorno) const;

    // Registers the EPEC event (110140) of each signed note at the national
    // event service and answers as the authorisation service would (retEnviNFe
    // with a receipt of our own, kept in recibosEPEC_ for ConsultarRecibo).
    QString registraEPEC(const QString& numeroLote, const QList<QDomElement>& notas);

    TModoOperacao modoEnvio_ = TModoOperacao::moNormal;
    // The signed NFe elements sent, by key, until their receipt is read.
    QHash<QString, QString> notasEnviadas_;
    // Forgets the notes sent that the receipt's reply refuses for good.
    void esqueceNotasRecusadas(const QString& resposta);
    // The protNFe elements of each EPEC batch, by its receipt.
    QHash<QString, QString> recibosEPEC_;
};

// The XML with the Signature the signer writes beside each infNFe, its
// digest, value and certificate left blank: the form a signed note has, for
// checking a note's layout before the certificate signs it.
QString MolduraAssinaturaNFe(const QString& xml);

// One signature the verifier checked: the Id of the element it covers, the
// certificate (DER) whose key verified it, and the other certificates its
// KeyInfo carries (its chain, when the signer sent one).
struct AssinaturaVerificada {
    QByteArray id;
    QByteArray certificado;
    QList<QByteArray> cadeia;
};

// Verifies the signature of every NF-e of the XML (the one Signature beside
// its infNFe, its one Reference naming it, checked with the certificate it
// carries); the number of notes verified, or -1 with the reason in `erro`. A
// signature that asks for anything but C14N, RSA-SHA1, SHA-1 and the
// enveloped transform, or a second Signature beside the note, is refused
// before any of it is run.
int VerificarAssinaturasNFe(const QString& xml, QString* erro = nullptr);
// The same for every element `elemento` ("infNFe", "infCte", "infMDFe"),
// giving each signature verified in `verificadas`.
int VerificarAssinaturasDocumento(const QString& xml, const char* elemento, QString* erro,
                                  QList<AssinaturaVerificada>* verificadas);

// The folder of the certification authorities the firm trusts (the
// ICP-Brasil roots and their intermediate authorities, PEM or DER files):
// the setting ZELTA_PASTA_CERTIFICADOS_CONFIAVEIS; empty when not set.
QString PastaCertificadosConfiaveis();
// Empty when the signature's certificate chains up to a self-signed root of
// that folder and every certificate of the chain was valid at `quando` (the
// document's emission; now when invalid); else why not, in words for the
// clerk. No folder, or a folder without certificates, trusts nobody. When the
// folder holds revocation lists (CRL files, PEM or DER, as the authorities
// publish them; nothing is fetched), each certificate below the root must
// not have been revoked by `quando` by its authority's newest list there, and
// an authority of the chain without a list there, or with a list that ran
// out before `quando`, leaves the chain unvouched for.
QString RecusaCadeiaCertificado(const AssinaturaVerificada& assinatura, const QDateTime& quando);

// What one file of the trusted folder holds, each in DER: its certificates
// and its revocation lists (PEM, one or more of each, or one DER of either).
// Nothing of a file that is neither.
struct ArquivoConfiavel {
    QList<QByteArray> certificados;
    QList<QByteArray> listasRevogacao;
};
ArquivoConfiavel LeArquivoConfiavel(const QByteArray& dados);

// The CNPJ (or CPF) of the holder of a signing certificate (DER), as the
// ICP-Brasil certificates name it: the otherName 2.16.76.1.3.3 (CNPJ) or
// 2.16.76.1.3.1 (CPF after the birth date) of its alternative names, else the
// digits after the last ':' of its common name; empty when it names none.
QString DocumentoTitularCertificado(const QByteArray& der);

// Verifies the signature of every CT-e of the XML as VerificarAssinaturasNFe does its notes (infCte).
int VerificarAssinaturasCTe(const QString& xml, QString* erro = nullptr);

// Verifies the signature of every MDF-e of the XML as VerificarAssinaturasNFe does its notes (infMDFe).
int VerificarAssinaturasMDFe(const QString& xml, QString* erro = nullptr);

// Verifies the signature of every event of the XML as VerificarAssinaturasNFe
// does its notes (infEvento); the authority's registrations beside them
// (retEvento of a procEventoNFe) are its answer and are not counted.
int VerificarAssinaturasEvento(const QString& xml, QString* erro = nullptr);

class TspdCTe : public TspdComponenteFiscal {
public:
    TImpressaoDocumentoSettings DacteSettings;
    TEmailSettings EmailSettings;

    // --- The DACTE and the taker's mail (ComponentesFiscais_DACTE.cpp) ---

    // The DACTE of the bill's XML (its cteProc, or the signed CTe of a bill
    // in FS-DA) as a PDF file, replaced whole. Raises for text that is no CT-e.
    virtual void ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf);
    // Prints the DACTE on that printer (empty: the default one).
    virtual void ImprimirDACTE(const QString& xml, const QString& impressora);
    // Mails the bill's XML and DACTE PDF to the recipients of EmailSettings,
    // as EnviarEmailComponente does.
    virtual void EnviarConhecimentoTomadorAnexos(const QString& arquivoXml, const QString& arquivoPdf);

    // --- The CT-e road (ComponentesFiscais_CTe.cpp) ---

    // One bill's TX2 records ("Formato=tx2", "incluirCTe" ... "salvarCTe" and
    // its groups) as the CT-e 4.00 XML (a CTe element). Fields and groups the
    // 4.00 layout no longer has write nothing; a bill of another layout, an
    // unknown field id or group, or a misplaced keyword raises.
    // The bill's QR code (infCTeSupl) takes the state's consultation address,
    // EnderecoQRCode; in FS-DA it carries the key signed with the certificate.
    virtual QString GerarXMLporTX2(const QString& tx2);
    // The QR-code address of the state's CT-e consultation: the key
    // "CTeQRCode" of the state's section of the environment's server list;
    // empty (no QR code written) when the list does not give it.
    QString EnderecoQRCode() const;
    // Signs the infCte of the XML with the company's A1 certificate (as AssinarNota does a note).
    virtual QString AssinarCT(const QString& xml);
    // Sends one signed CT-e to the synchronous reception service of the
    // current mode (CTeRecepcaoSincV4: the CTe compressed with gzip, in
    // base64) and returns the reply element (retCTe), which carries the
    // authorisation or refusal itself. An authorised or denied bill's cteProc
    // is written as ArquivoXmlDestinatario(key), when the protocol names this
    // copy's digest; until then the signed bill waits beside it
    // ("-cte-assinado.xml") for ConsultarCT. Raises as chamaSefaz does.
    virtual QString EnviarCTSincrono(const QString& xml);
    // The file of a bill's cteProc: DiretorioXmlDestinatario + key + "-cte.xml".
    QString ArquivoXmlDestinatario(const QString& chave) const;

    // --- The recipient's operations (ComponentesFiscais_Destinatario.cpp) ---

    // The situation reply of one CT-e (retConsSitCTe) from the service of the
    // component's state; a bill sent from here whose reply was lost gets its
    // cteProc kept as a sent one does.
    virtual QString ConsultarCT(const QString& chave);
    // The taker's "Prestação em Desacordo" event (610110, signed) sent to the
    // CT-e's own authority (the state of its key); returns retEventoCTe.
    // `dataHoraFuso` is "yyyy-mm-ddThh:mm:ss" and the zone; the observation
    // has 15 to 255 characters. Raises for bad input before anything is sent.
    virtual QString EnviarDesacordo(const QString& chave, const QString& dataHoraFuso, const QString& sequenciaEvento,
                                    const QString& observacao);
    // The national CT-e distribution (distDFeInt, unsigned): the document of
    // one NSU (consNSU) or those after an NSU (distNSU), the NSU padded to
    // 15 digits; returns retDistDFeInt.
    virtual QString ConsultarDistribuicaoDFe(const QString& codigoOrgao, const QString& cnpj, TTipoNSU tipo,
                                             const QString& nsu);
    // Declares void the numbers `numeroInicial` to `numeroFinal` of a series
    // at the state's CT-e disablement service (a signed inutCTe of layout
    // 4.00) and returns the reply element (retInutCTe). `ano` has two digits,
    // `cnpj` 14, `modelo` is 57 or 67, the justification 15 to 255
    // characters. Raises for any of those before anything is sent, and as chamaSefaz does.
    virtual QString InutilizarCT(const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                                 const QString& numeroInicial, const QString& numeroFinal,
                                 const QString& justificativa);
    // Cancels an authorised bill at the event service of the current mode's
    // authority (the state's own in EPEC and FS-DA): a signed eventoCTe
    // 4.00 with the cancellation (110111) carrying the authorisation protocol
    // and the justification, and returns the answer (retEventoCTe). A
    // registered event (135, 134 or 136) is kept with its answer as
    // procEventoCTe in ArquivoXmlCancelamento(chave). `dataHoraEvento` is
    // "yyyy-mm-ddThh:mm:ss", completed by `fusoHorario` when it has no zone.
    // Raises for a bad key, protocol, justification, time or sequence before
    // anything is sent, and as chamaSefaz does.
    virtual QString CancelarCTEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                                     const QString& dataHoraEvento, int sequenciaEvento, const QString& fusoHorario);
    // The file of a bill's cancellation event: DiretorioXmlDestinatario + key + "-caneve.xml".
    QString ArquivoXmlCancelamento(const QString& chave) const;

    QString secaoDocumento() const override { return QStringLiteral("CTE"); }
    QString secaoImpressao() const override { return QStringLiteral("DACTE"); }
    TImpressaoDocumentoSettings& impressaoSettings() override { return DacteSettings; }

protected:
    TChamadaSefaz servicoStatus() const override;

private:
    // Writes the cteProc when `resposta` authorises or denies this very copy;
    // the signed file then goes, as it does when the reception (`envio`) refuses it.
    bool guardaCTeProcessado(const QString& cte, const QString& chave, const QString& resposta, bool envio);
};

// The DANFE of a note's XML as pages, as ExportarDanfe writes it (under the
// cancelled mark when `cancelada`, as ExportarDanfeCancelada does).
print::Document DocumentoDANFE(const QString& xml, bool cancelada = false);

// The DACTE of a bill's XML as pages, as ExportarDACTEParaPDF writes it.
print::Document DocumentoDACTE(const QString& xml);

// The DAMDFE of a manifest's XML as pages, as ExportarMDFe writes it.
print::Document DocumentoDAMDFE(const QString& xml);

class TspdMDFe : public TspdComponenteFiscal {
public:
    TImpressaoDocumentoSettings DAMDFESettings;
    TEmailSettings EmailSettings;

    // --- The DAMDFE and the parties' mail (ComponentesFiscais_DAMDFE.cpp) ---

    // The DAMDFE of the manifest's XML (its mdfeProc, or the signed MDFe of a
    // manifest in contingency) written to `arquivoPdf`, replaced whole;
    // `modelo` names no template (the form is built in) and `tipo` 1 is PDF,
    // the only kind. Raises for text that is no MDF-e or another kind.
    virtual void ExportarMDFe(const QString& xml, const QString& modelo, const QString& arquivoPdf, int tipo);
    // Prints the DAMDFE on that printer (empty: the default one).
    virtual void ImprimirMDFe(const QString& xml, const QString& impressora);
    // Mails the manifest's XML and DAMDFE PDF to `destinatario` (the
    // settings' addressee when empty) with EmailSettings, as EnviarEmailComponente does.
    virtual void EnviaEmailXMLMDFe(const QString& arquivoXml, const QString& arquivoPdf, const QString& destinatario);

    // --- The MDF-e road (ComponentesFiscais_MDFe.cpp) ---

    // The manifest's TX2 (incluirenviMDFe ... salvarenviMDFe and the groups
    // after it) as the MDF-e 3.00 XML: the MDFe element with its road modal.
    // The modal's groups go under infModal/rodo, and the freight payment's
    // components and instalments under the payment written before them.
    // Raises for a record of another layout, an unknown field or group, a
    // paper document (3.00 has none), a missing key or road modal.
    // The manifest's QR code (infMDFeSupl) takes the consultation address,
    // EnderecoQRCode, with the key and environment; in contingency (tpEmis
    // 2) the key signed with the certificate too.
    virtual QString ConverterTx2ParaXml(const QString& tx2);
    // The QR-code address of the MDF-e consultation: the key "MDFeQRCode" of
    // the state's section of the environment's server list, else the
    // national one every state's manifests are authorised by.
    QString EnderecoQRCode() const;
    // Signs every infMDFe of the XML (enveloped XML-DSig, RSA-SHA1, C14N,
    // the certificate in KeyInfo) with the company's A1 certificate.
    virtual QString AssinarMDFe(const QString& xml);
    // Sends one signed MDF-e to the synchronous reception service of the
    // current mode (MDFeRecepcaoSinc, the MDFe element gzipped in base64) and
    // returns the reply element (retMDFe), whose protMDFe carries the
    // authorisation or the refusal. Raises for text without a signed MDF-e
    // before anything is sent, and as chamaSefaz does.
    // An authorised manifest is kept with its protocol (mdfeProc) as
    // ArquivoXmlDestinatario(key); until the reply says so, the signed
    // manifest waits as ArquivoXmlAssinado(key).
    virtual QString EnviarMDFeSincrono(const QString& xml);
    // The file of a manifest's mdfeProc: DiretorioXmlDestinatario + key + "-mdfe.xml".
    QString ArquivoXmlDestinatario(const QString& chave) const;
    // The signed manifest sent and not yet known authorised: key + "-mdfe-assinado.xml".
    QString ArquivoXmlAssinado(const QString& chave) const;
    // The situation reply of one MDF-e (retConsSitMDFe, with its protocol and
    // the events registered: cancellation, closing) from the MDFeConsulta
    // service of the current mode. Raises for a key that is not 44 digits
    // before anything is sent, and as chamaSefaz does. A manifest sent from
    // here whose authorisation only this reply brings (the send's reply was
    // lost) gets its mdfeProc kept as a sent one does.
    virtual QString ConsultarMDFe(const QString& chave);
    // The issuer's events of an authorised manifest, signed (eventoMDFe 3.00)
    // and sent to MDFeRecepcaoEvento of the key's state; each returns the
    // answer (retEventoMDFe, 135 when registered). `dataHoraEvento` is
    // "yyyy-mm-ddThh:mm:ss", completed by `fusoHorario` when it has no zone.
    // Raises for a bad key, protocol, justification, time, date or place
    // before anything is sent, and as chamaSefaz does.
    // The cancellation (110111) with the authorisation protocol and the
    // justification (15 to 255 characters).
    virtual QString CancelarMDFe(const QString& chave, const QString& protocolo, const QString& justificativa,
                                 const QString& dataHoraEvento, const QString& fusoHorario);
    // The closing at the end of the trip (110112): the day and the state and
    // municipality (IBGE codes) where the trip ended.
    virtual QString EncerrarMDFe(const QString& chave, const QString& protocolo, const QDate& dataEncerramento,
                                 int codigoUF, int codigoMunicipio, const QString& dataHoraEvento,
                                 const QString& fusoHorario);
    // A further driver of the trip (110114): the driver's name (2 to 60
    // characters) and CPF (11 digits), in the event's sequence.
    virtual QString IncluirCondutorMDFe(const QString& chave, const QString& nome, const QString& cpf,
                                        const QString& dataHoraEvento, int sequenciaEvento,
                                        const QString& fusoHorario);
    // The last event sent with the authority's answer (procEventoMDFe 3.00),
    // the proof of a registered event (135, 136) to keep; empty when the last
    // event was not registered or none was sent.
    QString ProcUltimoEventoMDFe() const { return procUltimoEvento_; }

    QString secaoDocumento() const override { return QStringLiteral("MDFE"); }
    QString secaoImpressao() const override { return QStringLiteral("DAMDFE"); }
    TImpressaoDocumentoSettings& impressaoSettings() override { return DAMDFESettings; }

protected:
    TChamadaSefaz servicoStatus() const override;

private:
    QString enviaEventoMDFe(const QString& chave, const QString& tpEvento, const QString& detalhe,
                            const QString& dataHora, int sequenciaEvento, const QString& fusoHorario);
    // Writes the mdfeProc when `resposta` authorises this very copy; the
    // signed file then goes, as it does when the reception (`envio`) refuses it.
    bool guardaMDFeProcessado(const QString& manifesto, const QString& chave, const QString& resposta, bool envio);

    QString procUltimoEvento_;
};

} // namespace zelta
