#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zelta::ui {
class DataGrid;
}
namespace zelta::net::soap {
class SoapClient;
}

namespace zelta {

// The address of a postal code as the postal-code service gives it.
struct TDadosCEP {
    double IDCidade = 0;        // ZELTA_FIN.CIDADE.ID_CIDADE of the city
    QString CodigoMunicipio;    // the city's IBGE code
    QString CEP;                // "00000-000"
    QString Endereco, UF, Municipio, Bairro;
};

// "Pesquisa CEP": finds the address of a postal code through the outside
// postal-code SOAP service (IKDXCep) and records every city and postal code
// it learns in ZELTA_FIN.CIDADE and ZELTA_FIN.CEP. The service's address and
// the two texts each call carries are settings of the installation, read at
// creation from the user-settings key kChaveServicoCep (values "Endereco",
// "HashAut" and "Info").
class TF_CEP : public ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kChaveServicoCep = "\\Software\\Quorvane\\ZELTA\\WebServiceCEP";

    explicit TF_CEP(QWidget* owner = nullptr);

    TDadosCEP Dados;
    QString EnderecoServico, HashAut, Info;

    // 0 when the service knows the postal code ("00000-000"; Dados filled and
    // the tables brought up to date), -1 when it does not or the text is not
    // such a code, 9 when the service or the recording fails.
    int Consulta(const QString& pCEP);
    // The search by address, shown modally: -2 unless closed with "&OK", else
    // Consulta of the chosen row's postal code.
    int Pesquisa();
    // The service's addresses for the four edits, up to the limit, into the grid.
    void B_LocalizaClick();
    void Inicializa();
    void SincronizaTabelas();

    QLineEdit *edtMunic = nullptr, *edtUf = nullptr, *edtEnd = nullptr, *edtBairro = nullptr;
    QSpinBox* spnLimite = nullptr;
    QPushButton *B_OK = nullptr, *B_Cancela = nullptr, *B_Localiza = nullptr;
    db::MemDataset CDS{QStringLiteral("CDS")};
    db::DataSource DS_CDS{QStringLiteral("DS_CDS"), &CDS};
    ui::DataGrid* Grid = nullptr;
};

// The proxy of the postal-code service (interface IKDXCep). An empty `Addr`
// takes the installation's configured location (the settings key
// TF_CEP::kChaveServicoCep): its "WSDL" value with the service
// "IKDXCepservice" and the port "IKDXCepPort" when `UseWSDL`, else its
// "Endereco" value as the endpoint. Raises when no location is known.
std::unique_ptr<net::soap::SoapClient> ObterServicoCep(bool UseWSDL = false, const QString& Addr = QString());

} // namespace zelta
