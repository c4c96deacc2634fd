#pragma once
#include "frame/U_ConsultaCadastroSefaz.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QRadioButton>

namespace zelta {

// The parsed reply of a taxpayer-registry lookup.
struct TXMLCadastro {
    QString XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero, Bairro,
        Cidade, CEP, UF, RegimeApuracao, CNAE;
};

// "Consulta Cadastro": asks the state's registry of taxpayers whether a CNPJ
// is registered and enabled, through the fiscal-document manager service
// (operation conscad), with each reply kept for a day in ZELTA.CACHE_CADASTRO.
// Used as a service without being shown (ConsultaCNPJ). The company whose
// manager answers is the session's current company.
class TF_SEFAZ : public ui::Form, public IConsultaCadastroSefaz {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);

    TXMLCadastro XMLCadastro_;
    QLabel* LProgresso = nullptr;
    QLabel* L_nome = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QLabel* L_cep = nullptr;

    // 0 enabled (cSit "1"), 1 registered otherwise, -1 undecided (no reply,
    // an error reply or a cStat other than 111 and 112).
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) override;
    QString XMLCadastro() const override { return XMLCadastro_.XML; }

    void Inicializa(double CodigoEmpresa);
    static bool FindString(const QString& sSubString, const QString& sString);
    // The text between the first "<tag>" and the first "</tag>"; empty when either is missing.
    static QString GetValueTag(const QString& sTag, const QString& sXML);

private:
    void BuscaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& cadastro);
    void Progresso(const QString& texto);
};

// Lets the order windows reach the lookup (called at the library's start-up).
void RegistraConsultaCadastroSefazNotaAvulsa();

} // namespace zelta
