#pragma once
#include "edoc/ComponentesFiscais.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QString>
#include <functional>
#include <memory>

// Document control of the incoming side: what the incoming-invoice windows
// ask the tax authority about documents the company received (situation,
// recipient manifestation, document distribution), and the readers of those
// replies. The windows reach the fiscal components only through the two
// interfaces below, created per operation for a company.
namespace zelta {

// The NF-e operations of a company's component. CNPJ and UF start as the
// company's; a situation query of a supplier's note sets the issuer's.
class IComponenteNFeEntrada {
public:
    virtual ~IComponenteNFeEntrada() = default;
    QString CNPJ;
    QString UF;

    // The situation reply of a key (retConsSitNFe).
    virtual QString ConsultarNF(const QString& chave) = 0;
    // Sends one recipient-manifestation event and returns the reply (retEnvEvento).
    // `tipoEvento` is "1" confirmation, "2" awareness, "3" unknown, "4" not done.
    virtual QString EnviarManifestacaoDestinatario(const QString& tipoEvento, const QString& chave, const QString& cnpj,
                                                   const QString& justificativa, const QString& dataHoraEvento,
                                                   int sequenciaEvento, const QString& fusoHorario,
                                                   const QString& codigoOrgao) = 0;
    // The document distribution by access key (retDistDFeInt).
    virtual QString ConsultarDistribuicaoDFeChave(const QString& codigoOrgao, const QString& cnpj, const QString& chave) = 0;
    // A docZip (gzip in Base64) as the document's XML text. Raises on damaged data.
    virtual QString DescompactarXMLZip(const QString& docZip);
};

class IComponenteCTeEntrada {
public:
    virtual ~IComponenteCTeEntrada() = default;
    QString CNPJ;
    QString UF;

    // The situation reply of a key (retConsSitCTe).
    virtual QString ConsultarCT(const QString& chave) = 0;
    // The recipient's disagreement event; `dataHoraFuso` is the event time followed by the zone.
    virtual QString EnviarDesacordo(const QString& chave, const QString& dataHoraFuso, const QString& sequenciaEvento,
                                    const QString& observacao) = 0;
    // The document distribution by NSU (retDistDFeInt).
    virtual QString ConsultarDistribuicaoDFe(const QString& codigoOrgao, const QString& cnpj, TTipoNSU tipo,
                                             const QString& nsu) = 0;
    virtual QString DescompactarXMLZip(const QString& docZip);
};

// Who makes the components: the installation's own by default; tests put
// their doubles here. Returns the creators replaced (empty ones restore the default).
struct TCriadoresComponentesEntrada {
    std::function<std::unique_ptr<IComponenteNFeEntrada>(int empresa)> nfe;
    std::function<std::unique_ptr<IComponenteCTeEntrada>(int empresa)> cte;
};
TCriadoresComponentesEntrada RegistraComponentesEntrada(TCriadoresComponentesEntrada criadores);
// The installation's own components, configured from the ini files of
// `pastaConfiguracao` instead of the host program's folder (a demo session's
// stand-in authority), for RegistraComponentesEntrada.
TCriadoresComponentesEntrada ComponentesEntradaInstalados(const QString& pastaConfiguracao);

// A configured component of the company for one operation; the caller owns
// it. The installation's own reads its ini file ("nfeConfig.ini",
// "cteConfig.ini") from `pastaConfiguracao`, the host program's folder by default.
std::unique_ptr<IComponenteNFeEntrada> CriarComponenteNFeEntrada(int empresa);
std::unique_ptr<IComponenteNFeEntrada> CriarComponenteNFeEntrada(int empresa, const QString& pastaConfiguracao);
std::unique_ptr<IComponenteCTeEntrada> CriarComponenteCTeEntrada(int empresa);
std::unique_ptr<IComponenteCTeEntrada> CriarComponenteCTeEntrada(int empresa, const QString& pastaConfiguracao);

// A CT-e component of the company, configured from cteConfig.ini beside the
// host program and the company's parameters; the caller frees it.
std::unique_ptr<TspdCTe> CriarComponenteCTe(int empresa);
std::unique_ptr<TspdCTe> CriarComponenteCTe(int empresa, const QString& pastaConfiguracao);

// ZELTA_MAT.ESTADO.fuso_horario of a state; empty when the state is unknown.
QString RetornaFusoHorarioUF(const QString& uf);
// The docZip of the reply's document lot, still in Base64; empty without one
// (a later lot replaces an earlier one). Raises for text that is not XML.
QString ExtrairDocZipDistribuicao(const QString& xml);
// The status of a situation or distribution reply: situacao is the cStat
// (a protocol's or cSitNFe's wins over the root's), descricaoSituacao its
// xMotivo, and the protocol's key, number and date. Raises for text that is not XML.
TRetornoManager LerRetornoSituacaoNFe(const QString& xml);
// The reply's own status (its root's cStat and xMotivo) in codigoRetorno and
// descricaoRetorno, whatever the protocols inside say: a cancelled note's
// situation reply says 101 while its authorisation protocol still says 100.
// Raises for text that is not XML.
TRetornoManager LerCodigoRetornoSituacao(const QString& xml);
// Base64 of gzip data as UTF-8 text. Raises on anything else.
QString DescompactarDocZip(const QString& docZip);

} // namespace zelta
