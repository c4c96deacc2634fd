#pragma once
#include "edoc/TextoSecreto.h"

#include <QString>

namespace zelta::core {
class IniDocument;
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
// ArquivoServidoresHom and ArquivoServidoresProd; and a section named after
// the printed document ("DANFE", "DACTE", "DAMDFE") with LogotipoEmitente.
// Keys left out keep the component's current values. The certificate
// password never comes from the ini file.
namespace zelta {

// Settings of the printed document of a component.
struct TImpressaoDocumentoSettings {
    QString LogotipoEmitente;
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

private:
    void leDocumento(const core::IniDocument& ini, const QString& arquivo);

    QString arquivoConfiguracao_;
};

class TspdNFe : public TspdComponenteFiscal {
public:
    TImpressaoDocumentoSettings DanfeSettings;
    QString secaoDocumento() const override { return QStringLiteral("NFE"); }
    QString secaoImpressao() const override { return QStringLiteral("DANFE"); }
    TImpressaoDocumentoSettings& impressaoSettings() override { return DanfeSettings; }
};

class TspdCTe : public TspdComponenteFiscal {
public:
    TImpressaoDocumentoSettings DacteSettings;
    QString secaoDocumento() const override { return QStringLiteral("CTE"); }
    QString secaoImpressao() const override { return QStringLiteral("DACTE"); }
    TImpressaoDocumentoSettings& impressaoSettings() override { return DacteSettings; }
};

class TspdMDFe : public TspdComponenteFiscal {
public:
    TImpressaoDocumentoSettings DAMDFESettings;
    QString secaoDocumento() const override { return QStringLiteral("MDFE"); }
    QString secaoImpressao() const override { return QStringLiteral("DAMDFE"); }
    TImpressaoDocumentoSettings& impressaoSettings() override { return DAMDFESettings; }
};

} // namespace zelta
