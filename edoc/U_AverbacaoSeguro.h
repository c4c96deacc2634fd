#pragma once
#include <QString>

// The cargo-insurance endorsement of a CT-e: the insurer's settings and the
// CT-e XML are read from the database, sent to the insurer integrator
// (averbaCTe20 of ATMWebSvrPortType) and its reply read into a record the
// manager window logs and stores. No window; one call per CT-e.
namespace zelta {

// What is sent for one CT-e.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario;
    QString senha;       // never logged nor shown
    QString codAtm;
    QString xmlCte;
    QString xmlCteCancel;
    // 1: a row was found and the insurer uses the web service; 0: it does not; -1: no row.
    int retorno = -1;
};

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

// What came back.
struct TXMLAverbacao {
    QString XML;
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trNaoPossuiSeguradora;
};

// The insurer row of a normal CT-e whose insurance is the issuer's and whose
// endorsement is not cancelled; `retorno` -1 when there is none.
TEnvioAverbacao CarregarEnvioAverbacao(double idCte);

// Kind 0 endorses the shipment, kind 1 its cancellation. Without a
// qualifying insurer, or with one not on the web service, nothing is sent.
// Raises on a transport or SOAP fault and on a malformed reply.
TXMLAverbacao EnviarAverbacaoCTe(int tipo, double idCte);

// Classifies the reply on its upper-cased text (AVERBADO, then TESTE, else
// an error) and reads the fields of the result element; error "001" is an
// endorsement that already exists. Raises when the reply is not XML or its
// root lacks the expected child.
TXMLAverbacao LerRetornoAverbacao(const QString& retorno);

// The integrator's address and the call's time-out, from the user settings
// key below ("Endereco", "EnderecoWSDL", "TempoLimite" in seconds). The
// request carries the insurer's login, so the default address speaks TLS.
inline constexpr const char* kChaveAverbacaoSeguro = "\\Software\\Quorvane\\ZELTA\\AverbacaoSeguro";
inline constexpr const char* kEnderecoPadraoAverbacao = "https://webserver.averba.com.br/20/index.soap";
inline constexpr const char* kWSDLPadraoAverbacao = "https://webserver.averba.com.br/20/index.soap?wsdl";
inline constexpr int kTempoLimitePadraoAverbacao = 60;
QString EnderecoAverbacaoSeguro(bool usaWSDL = false);
int TempoLimiteAverbacaoSeguro();

} // namespace zelta
