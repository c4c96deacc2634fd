#pragma once
#include "frame/U_ConsultaCadastroSefaz.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace zelta {

class TF_CEP;
class TspdNFe;

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// The parsed reply of a taxpayer-registry lookup.
struct TXMLCadastro {
    QString XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero, Bairro,
        Cidade, CEP, UF, RegimeApuracao, CNAE;
};

// "Consulta Cadastro": asks the state's registry of taxpayers whether a CNPJ
// is registered and enabled, through the fiscal-document manager service
// (operation conscad), with each reply kept for a day in ZELTA.CACHE_CADASTRO.
// Used as a service without being shown (ConsultaCNPJ), or as a dialog
// (ConsultaNovoCNPJ) in which the user picks the state, sees the registered
// name and address next to the postal code's address and chooses one. The
// company whose manager answers is the session's current company.
class TF_SEFAZ : public ui::Form, public IConsultaCadastroSefaz {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    TXMLCadastro XMLCadastro_;
    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    // The dialog's outcome: 0 enabled (postal code found), 1 not enabled, 3 postal
    // code unknown, 9 postal-code service failed, -1 undecided.
    int _Resultado = -1;
    std::unique_ptr<TF_CEP> _F_CEP;
    int v_Height = 0;

    QLabel* lblDocumento = nullptr;
    QLineEdit* edDocumento = nullptr;
    QComboBox* cmbUF = nullptr;
    QPushButton* cxButton1 = nullptr;
    QLabel* LProgresso = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_nome = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QRadioButton* R_endereco2 = nullptr;
    QLabel* L_cep = nullptr;
    QPushButton* b_confirmar = nullptr;

    // Shows the dialog for the CNPJ and answers _Resultado.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    QString NomeDocumento() const;
    void cxButton1Click();
    void b_confirmarClick();

    // 0 enabled (cSit "1"), 1 registered otherwise, -1 undecided (no reply,
    // an error reply or a cStat other than 111 and 112).
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) override;
    QString XMLCadastro() const override { return XMLCadastro_.XML; }

    void Inicializa(double CodigoEmpresa);
    static bool FindString(const QString& sSubString, const QString& sString);
    // The text between the first "<tag>" and the first "</tag>"; empty when either is missing.
    static QString GetValueTag(const QString& sTag, const QString& sXML);

    // The 27 states in alphabetical order, as the state combo lists them.
    static const QStringList& Estados();

    // Where nfeConfig.ini of the NF-e component is read for a lookup through
    // the component: the host program's folder unless set.
    QString PastaConfiguracao;

private:
    void FormShow();
    void BuscaCadastro(const QString& CNPJ, const QString& UF, TXMLCadastro& cadastro);
    // The company's settings on the NF-e component of one lookup: its ini file
    // first, then the company's CNPJ, state and certificate. Without the file
    // the component stays as created.
    void ConfiguraComponenteNFe(TspdNFe& componente, const QString& cnpj, const QString& uf,
                                const QString& caminhoCertificado, const QString& senhaCertificado);
    void Progresso(const QString& texto);
};

// Lets the order windows reach the lookup (called at the library's start-up).
void RegistraConsultaCadastroSefazNotaAvulsa();

} // namespace zelta
