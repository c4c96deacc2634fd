/*
 * Builds fiscal components ready for one company. CriarComponenteNFe first loads the company's
 * parameters into the shared ParametrosEdocEmpresa record, then the ConfigurarComponente functions
 * read an ini file from the given folder and copy that record into the component. The order
 * matters, because configura only reads the record and does not load it.
 */
#include "edoc/U_ControleTipoDocumento.h"

#include <QDir>
#include <QFileInfo>

namespace zelta {

namespace {

// The same steps for the three documents; the database values are applied
// after the ini file, so they always win over it.
void configura(TspdComponenteFiscal& componente, const QString& pasta, const QString& arquivoIni) {
    const QString ini = QDir(pasta).filePath(arquivoIni);
    // Without the ini file nothing is set at all: the CNPJ, state and certificate from the
    // parameters are not copied either.
    if (!QFileInfo(ini).isFile()) return;
    componente.AtualizarArquivoServidores = false;
    componente.LoadConfig(ini);
    const TParametrosEdocEmpresa& p = ParametrosEdocEmpresa();
    componente.CNPJ = p.CNPJ;
    componente.UF = p.UF;
    componente.CaminhoCertificado = p.CaminhoCertificado;
    componente.SenhaCertificado = p.SenhaCertificado;
    if (!p.ArquivoLogo.isEmpty()) componente.impressaoSettings().LogotipoEmitente = p.ArquivoLogo;
}

} // namespace

void ConfigurarComponenteNFe(TspdNFe& componente, const QString& pasta) {
    configura(componente, pasta, QStringLiteral("nfeConfig.ini"));
}

void ConfigurarComponenteCTe(TspdCTe& componente, const QString& pasta) {
    configura(componente, pasta, QStringLiteral("cteConfig.ini"));
}

void ConfigurarComponenteMDFe(TspdMDFe& componente, const QString& pasta) {
    configura(componente, pasta, QStringLiteral("mdfeConfig.ini"));
}

std::unique_ptr<TspdNFe> CriarComponenteNFe(int empresa) {
    return CriarComponenteNFe(empresa, PastaProgramaHospedeiro());
}

std::unique_ptr<TspdNFe> CriarComponenteNFe(int empresa, const QString& pastaConfiguracao) {
    auto componente = std::make_unique<TspdNFe>();
    try {
        CarregarParametrosEdocEmpresa(empresa);
        ConfigurarComponenteNFe(*componente, pastaConfiguracao);
    } catch (...) {
        // The parameters record outlives this call, so the password is wiped on failure as well,
        // before the exception goes on to the caller.
        ParametrosEdocEmpresa().SenhaCertificado.limpa();
        throw;
    }
    ParametrosEdocEmpresa().SenhaCertificado.limpa();
    return componente;
}

} // namespace zelta
