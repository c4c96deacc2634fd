#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace zelta {

class TF_eDocImpressaoBoleto;

// One collection document of the CobreBemX account object. Properties are
// set by the names the component publishes ("NomeSacado",
// "PadroesBoleto.InstrucoesCaixa", ...).
class CobreBemXDocumento {
public:
    virtual ~CobreBemXDocumento() = default;
    virtual void define(const QString& propriedade, const QVariant& valor) = 0;
    virtual QVariant valor(const QString& propriedade) const = 0;
    // EnderecosEmailSacado.Add, with the address's name and e-mail.
    virtual void adicionaEmailSacado(const QString& nome, const QString& endereco) = 0;
};

// The component's account object ("CobreBemX.ContaCorrente"): its settings,
// its documents, and the print without preview.
class CobreBemXConta {
public:
    virtual ~CobreBemXConta() = default;
    virtual void define(const QString& propriedade, const QVariant& valor) = 0;
    virtual QVariant valor(const QString& propriedade) const = 0;
    virtual void limpaDocumentos() = 0;
    virtual CobreBemXDocumento& adicionaDocumento() = 0;
    virtual void imprimeBoletosSemPreview() = 0;
};

// Makes a new account object, one per title; empty where the component is
// not installed. The installation registers its own.
using FabricaCobreBemX = std::function<std::unique_ptr<CobreBemXConta>()>;
void RegistraCobreBemX(FabricaCobreBemX fabrica);
const FabricaCobreBemX& CobreBemXRegistrado();

// The SMTP settings the account object is given (user settings key
// "Financeiro\CobreBemX": Servidor, Porta, Usuario, Senha, URLImagens,
// URLLogotipo). The password goes to the component only, never to a log.
struct ConfiguracaoEmailCobreBemX {
    QString servidor = QStringLiteral("localhost");
    int porta = 25;
    QString usuario, senha;
    QString urlImagens = QStringLiteral("http://www.cobrebemx.com.br/imagenscbe/");
    QString urlLogotipo = QStringLiteral("http://www.cobrebemx.com.br/banners/BannerCBE.gif");
    static ConfiguracaoEmailCobreBemX daConfiguracao();
};

// The receipt template of the bank's slips (empty when it has none).
QString HtmlBoletoBanco(const QVariant& banco);

// Prints the slip run's current title through the component: the account
// set up, one document filled and checked, printed without preview. A
// missing image folder or an empty nosso-número stops with its message.
void ImprimirBoletoCobreBemX(TF_eDocImpressaoBoleto& run);

} // namespace zelta
