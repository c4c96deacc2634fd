#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Nativo.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"

#include <QCoreApplication>

namespace zelta {

namespace {

struct Registro {
    TCriadorGerenciadorEdoc manager;
    TCriadorGerenciadorEdoc nativo;
};

Registro& registro() {
    static Registro r;
    return r;
}

TCriadorGerenciadorEdoc& criadorDe(TModoGerenciadorEdoc modo) {
    return modo == TModoGerenciadorEdoc::ManagerEdoc ? registro().manager : registro().nativo;
}

QString nomeModo(TModoGerenciadorEdoc modo) {
    return modo == TModoGerenciadorEdoc::ManagerEdoc ? QStringLiteral("modo Manager e-Doc")
                                                     : QStringLiteral("modo componente local");
}

// The company's fiscal-document parameters; the columns beyond the six the
// library keeps are read as the fiscal components' set-up has always read them.
void abreParametrosEdoc(db::Query& q, double empresa) {
    q.sql() << QStringLiteral("SELECT E.UF,")
            << QStringLiteral("       E.CGC AS CNPJ,")
            << QStringLiteral("       P.ARQUIVO_SERVIDORES_HOM AS ArquivoServidoresHom,")
            << QStringLiteral("       P.ARQUIVO_SERVIDORES_PROD AS ArquivoServidoresProd,")
            << QStringLiteral("       P.DIRETORIO_ESQUEMAS AS DiretorioEsquemas,")
            << QStringLiteral("       P.DIRETORIO_TEMPLATES AS DiretorioTemplates,")
            << QStringLiteral("       P.DIRETORIO_LOG AS DiretorioLog,")
            << QStringLiteral("       P.DIRETORIO_XML_DEST AS Destinatario,")
            << QStringLiteral("       P.TIPO_CERTIFICADO AS TipoCertificado,")
            << QStringLiteral("       P.CAMINHO_CERTIFICADO AS CaminhoCertificado,")
            << QStringLiteral("       P.SENHA_CERTIFICADO AS SenhaCertificado,")
            << QStringLiteral("       P.IDENTIFICACAO_AMBIENTE_NFE AS Ambiente,")
            << QStringLiteral("       P.MENSAGEIRO,")
            << QStringLiteral("       ES.FUSO_HORARIO,")
            << QStringLiteral("       P.ARQUIVO_LOGO")
            << QStringLiteral("  FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E, ZELTA_MAT.ESTADO ES")
            << QStringLiteral(" WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA")
            << QStringLiteral("   AND E.UF = ES.UF(+)")
            << QStringLiteral("   AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA");
    q.paramByName(QStringLiteral("P_CODIGO_EMPRESA")).setAsFloat(empresa);
    q.open();
}

// Wipes the certificate password of the library's parameters when it goes
// out of scope: the password stays in memory only while components take it.
struct ApagaSenhaAoSair {
    ~ApagaSenhaAoSair() { ParametrosEdocEmpresa().SenhaCertificado.limpa(); }
};

TGerenciadorEdocCriado criaGerenciador(TModoGerenciadorEdoc modo) {
    const TCriadorGerenciadorEdoc criador = criadorDe(modo);
    if (!criador)
        throw Exception(QStringLiteral("Gerenciador de documentos fiscais (%1) não disponível nesta instalação.")
                            .arg(nomeModo(modo)));
    TGerenciadorEdocCriado criado = criador();
    const bool componentes = criado.spdNFe && criado.spdCTe && criado.spdMDFe;
    if (!criado.janela || !criado.edoc || (modo == TModoGerenciadorEdoc::ComponenteLocal && !componentes))
        throw Exception(QStringLiteral("Gerenciador de documentos fiscais (%1) criado de forma incompleta.")
                            .arg(nomeModo(modo)));
    return criado;
}

} // namespace

IImplementsEdoc& IImplementsEdocRef::get() const {
    if (!assigned())
        throw Exception(QStringLiteral("O gerenciador de documentos fiscais não está mais disponível."));
    return *edoc_;
}

TCriadorGerenciadorEdoc RegistraGerenciadorEdoc(TModoGerenciadorEdoc modo, TCriadorGerenciadorEdoc criador) {
    TCriadorGerenciadorEdoc anterior = std::move(criadorDe(modo));
    criadorDe(modo) = std::move(criador);
    return anterior;
}

bool GerenciadorEdocRegistrado(TModoGerenciadorEdoc modo) { return bool(criadorDe(modo)); }

void CriarGerenciadorEdoc(std::uint8_t tipo, IImplementsEdocRef& gerenciador, double empresa) {
    CriarGerenciadorEdoc(tipo, gerenciador, empresa, PastaProgramaHospedeiro());
}

void CriarGerenciadorEdoc(std::uint8_t /*tipo*/, IImplementsEdocRef& gerenciador, double empresa,
                          const QString& pastaConfiguracao) {
    const ApagaSenhaAoSair apagaSenha;
    CarregarParametrosEdocEmpresa(empresa);
    if (ParametrosEdocEmpresa().Mensageiro == u"M") {
        const TGerenciadorEdocCriado criado = criaGerenciador(TModoGerenciadorEdoc::ManagerEdoc);
        gerenciador = IImplementsEdocRef(criado.janela, criado.edoc);
        return;
    }
    const TGerenciadorEdocCriado criado = criaGerenciador(TModoGerenciadorEdoc::ComponenteLocal);
    ConfigurarComponenteNFe(*criado.spdNFe, pastaConfiguracao);
    ConfigurarComponenteCTe(*criado.spdCTe, pastaConfiguracao);
    ConfigurarComponenteMDFe(*criado.spdMDFe, pastaConfiguracao);
    gerenciador = IImplementsEdocRef(criado.janela, criado.edoc);
}

TParametrosEdocEmpresa& ParametrosEdocEmpresa() {
    static TParametrosEdocEmpresa parametros;
    return parametros;
}

void CarregarParametrosEdocEmpresa(double empresa) {
    db::Query q(DataBaseName());
    abreParametrosEdoc(q, empresa);
    TParametrosEdocEmpresa& p = ParametrosEdocEmpresa();
    p.Mensageiro = q.fieldByName("MENSAGEIRO").asString();
    p.CNPJ = q.fieldByName("CNPJ").asString();
    p.UF = q.fieldByName("UF").asString();
    p.CaminhoCertificado = q.fieldByName("CaminhoCertificado").asString();
    p.SenhaCertificado = q.fieldByName("SenhaCertificado").asString();
    p.ArquivoLogo = q.fieldByName("ARQUIVO_LOGO").asString();
}

void RetornaMensageiroEmpresa(int empresa, QString& mensageiro) {
    db::Query q(DataBaseName());
    abreParametrosEdoc(q, empresa);
    mensageiro = q.fieldByName("MENSAGEIRO").asString();
}

// The full path of the running program, as the first command-line item is on
// the system the libraries were written for (a bare argv[0] found through PATH
// would name the current folder instead).
QString PastaProgramaHospedeiro() { return QCoreApplication::applicationDirPath(); }

} // namespace zelta

namespace zelta {

// The managers this installation has.
void RegistraGerenciadoresEdoc() {
    RegistraTF_eDoc();
    RegistraTF_eDoc_Nativo();
}

} // namespace zelta
