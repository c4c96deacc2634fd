#pragma once
#include "edoc/ComponentesFiscais.h"
#include "edoc/TextoSecreto.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QDateTime>
#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace zelta::db {
class Query;
}

// Document-type control: windows of other subsystems ask here for the
// fiscal-document manager of a company and drive it only through
// IImplementsEdoc, so they never know which manager answered. The unit also
// configures the in-process fiscal components for a company and reads the tax
// authority's XML replies into TRetornoManager records.
namespace zelta {

// --- The manager interface ---------------------------------------------------

// One note as gerenciarNFe returns it and as the TX2 writers fill it.
struct TNFe {
    int id_nota = 0;                  // ZELTA_NFE.NOTA_FISCAL.id_nota_fiscal
    QStringList NFe;                  // the note's TX2 lines
    QString chave_acesso;             // the 44-digit access key
    QString descricaoFormaEmissao;
    QString situacao;                 // situation letter
    QString descricao_situacao;
};

// What a manager window offers its callers. Every operation runs on the
// caller's thread; the gerenciar* operations show the window modally and
// return when the clerk closes it.
class IImplementsEdoc {
public:
    virtual ~IImplementsEdoc() = default;

    // Billing-date control: when pParametroDataFaturamento is 1, sends,
    // resolves and cancels on the load page first check the billing date.
    virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                  int pCodigoEmpresa) = 0;
    // NF-e of the loads under ZELTA.CLAUSULA_IN key 14.
    virtual void gerenciarRomaneio() = 0;
    // CT-e under key 15.
    virtual void gerenciarCTe() = 0;
    // MDF-e under key 16.
    virtual void gerenciarMDFe() = 0;
    // CT-e of the trips under key 14.
    virtual void gerenciarViagem() = 0;
    // NFS-e whose ids are under the given key.
    virtual void gerenciarNFSe(int key) = 0;
    // Notes of a cattle-purchase order.
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    // One note; returns its id, situation and situation description.
    virtual void gerenciarNFe(int id_nota_fiscal, TNFe& result) = 0;
    virtual void fncSetIdentificador(const QString& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    // Puts the ticked documents of the visible page under key 1 and returns
    // the query of that selection (owned by the window).
    virtual db::Query* selecionarNFe() = 0;
    virtual db::Query* selecionarCTe() = 0;
};

// The caller's reference to a manager window's interface. The window belongs
// to the application, never to the reference: releasing (or dropping) the
// reference leaves the window alive, and a reference whose window has been
// freed refuses to be used instead of reaching a dead object.
class IImplementsEdocRef {
public:
    IImplementsEdocRef() = default;
    IImplementsEdocRef(QWidget* janela, IImplementsEdoc* edoc) : janela_(janela), edoc_(edoc) {}

    bool assigned() const { return edoc_ && janela_; }
    explicit operator bool() const { return assigned(); }
    // Raises when the reference was released or its window is gone.
    IImplementsEdoc* operator->() const { return &get(); }
    IImplementsEdoc& operator*() const { return get(); }
    IImplementsEdoc& get() const;
    QWidget* janela() const { return janela_.data(); }
    void release() {
        janela_.clear();
        edoc_ = nullptr;
    }

private:
    QPointer<QWidget> janela_;
    IImplementsEdoc* edoc_ = nullptr;
};

// --- Which manager answers -------------------------------------------------------

// The two managers: the manager-service window (TF_eDoc, MENSAGEIRO "M") and
// the local-component window (TF_eDoc_Nativo, any other MENSAGEIRO).
enum class TModoGerenciadorEdoc { ManagerEdoc, ComponenteLocal };

// What creating a manager window gives back. The window is an application
// form (the application frees it); the local-component window also hands over
// its three fiscal components, which the factory configures.
struct TGerenciadorEdocCriado {
    QWidget* janela = nullptr;
    IImplementsEdoc* edoc = nullptr;
    TspdNFe* spdNFe = nullptr;
    TspdCTe* spdCTe = nullptr;
    TspdMDFe* spdMDFe = nullptr;
};

using TCriadorGerenciadorEdoc = std::function<TGerenciadorEdocCriado()>;

// Each manager's unit registers how its window is created, from the
// library's start-up; an empty creator removes the registration. Returns the
// creator it replaces.
TCriadorGerenciadorEdoc RegistraGerenciadorEdoc(TModoGerenciadorEdoc modo, TCriadorGerenciadorEdoc criador);
bool GerenciadorEdocRegistrado(TModoGerenciadorEdoc modo);
// Registers the managers this subsystem builds; listed in each library's
// start-up registrations.
void RegistraGerenciadoresEdoc();

// The manager of a company, chosen by its MENSAGEIRO: exactly "M" gives the
// manager-service window, anything else (empty, no parameters row included)
// the local-component window, whose NF-e, CT-e and MDF-e components are then
// configured in that order from the ini files in `pastaConfiguracao`. A new
// window on every call. `tipo` is what callers pass (0 loads and notes, 2 the
// MDF-e button) and changes nothing. Raises when the chosen manager is not
// part of this installation.
void CriarGerenciadorEdoc(std::uint8_t tipo, IImplementsEdocRef& gerenciador, double empresa);
void CriarGerenciadorEdoc(std::uint8_t tipo, IImplementsEdocRef& gerenciador, double empresa,
                          const QString& pastaConfiguracao);

// --- Company parameters --------------------------------------------------------

// The company parameters the managers and fiscal components need.
struct TParametrosEdocEmpresa {
    QString Mensageiro;               // MENSAGEIRO
    QString CNPJ;                     // ZELTA_FIS.EMPRESA.CGC
    QString UF;                       // ZELTA_FIS.EMPRESA.UF
    QString CaminhoCertificado;
    TextoSecreto SenhaCertificado;    // wiped once the components have it
    QString ArquivoLogo;              // the issuer's logo file
};

// The parameters of the last company loaded: one set for the whole library,
// overwritten by every CarregarParametrosEdocEmpresa.
TParametrosEdocEmpresa& ParametrosEdocEmpresa();
// Loads the company's row; a company without fiscal-document parameters
// leaves every value empty.
void CarregarParametrosEdocEmpresa(double empresa);
// The company's MENSAGEIRO alone; the library's parameters stay as they are.
void RetornaMensageiroEmpresa(int empresa, QString& mensageiro);

// --- Fiscal components ---------------------------------------------------------

// The folder of the running host program, where the components' ini files lie.
QString PastaProgramaHospedeiro();

// Configures a component for the company last loaded: its ini file
// ("nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini" in `pasta`) first, then
// the company's tax id, state, certificate and, when set, logo, which win over
// the file. Without the ini file the component is left as it is.
void ConfigurarComponenteNFe(TspdNFe& componente, const QString& pasta);
void ConfigurarComponenteCTe(TspdCTe& componente, const QString& pasta);
void ConfigurarComponenteMDFe(TspdMDFe& componente, const QString& pasta);

// A configured NF-e component of the company; the caller owns it.
std::unique_ptr<TspdNFe> CriarComponenteNFe(int empresa);
std::unique_ptr<TspdNFe> CriarComponenteNFe(int empresa, const QString& pastaConfiguracao);

// --- Tax-authority replies -------------------------------------------------------

// The authority's replies are in its namespaces (under
// http://www.portalfiscal.inf.br/); the manager's own wrapper may be in none,
// and a signature or a SOAP envelope in theirs. An element of any other
// namespace makes the reply someone else's, whatever its names say: raises
// naming the element and its namespace, before anything is read.
void ConfereEspacosNomesSefaz(const QDomElement& raiz, const QString& oQue);
// The child elements of that local name, refused past `maximo`, the most the
// authority's layout lets the reply carry (20 answers to an events batch, 50
// protocols to a receipt): more is no reply of the authority's.
QList<QDomElement> FilhosAteLimite(const QDomElement& pai, const QString& nome, int maximo, const QString& oQue);
inline constexpr int kMaximoRetornosLoteEvento = 20;
inline constexpr int kMaximoProtocolosRecibo = 50;

// Each reader takes the reply's XML text and returns a fresh record; text
// that is not well-formed XML, or whose elements are of a foreign namespace,
// raises.
TRetornoManager LerRetornoSefaz(const QString& xml);
TRetornoManager LerRetornoEnvioCTeMDFe(const QString& xml);
TRetornoManager LerRetornoEventoCTe(const QString& xml);
TRetornoManager LerRetornoConsultaProtocolo(const QString& xml);
// `quantidade` is the number of notes of the batch: protNFe has at least that
// many elements, filled in the order of the reply's protNFe elements.
TRetornoRecibo LerRetornoReciboNFe(const QString& xml, int quantidade);
TRetornoManager LerRetornoEvento(const QString& xml);
TRetornoManager LerRetornoInutilizacao(const QString& xml);
// The consultation record of a cancellation read from the event's own reply
// (its first infEvento: nProt, cStat as the situation letter, xMotivo,
// dhRegEvento as "dd/mm/yyyy hh:mm:ss"), for when the situation query fails
// after the authority registered the event. Raises for a date it cannot read.
TRetornoManager LerRetornoCancelamentoEvento(const QString& resposta, const QString& chave);

// The situation letter of a tax-authority status code ("D" for codes of no other letter).
QString RetornaSituacaoPorCStat(int cStat);
// "yyyy-mm-ddThh:mm:ss[zone]" -> "dd/mm/yyyy hh:mm:ss"; empty stays empty.
// Raises for a text that is not such a date-time.
QString ConverterDataHoraSefaz(const QString& dataHora);
// "yyyy-mm-ddThh:mm:ss" of the moment, followed by the zone suffix ("-03:00") when given.
QString FormatarDataHoraSefaz(const QString& sufixo, const QDateTime& momento);
// The text between the opening marker (written without its final ">") and
// the closing one; empty when either is missing.
QString ExtrairConteudoTag(const QString& texto, const QString& abertura, const QString& fechamento);

} // namespace zelta
