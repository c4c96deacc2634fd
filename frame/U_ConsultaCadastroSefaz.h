#pragma once
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zelta {

// The taxpayer-registry lookup as the order windows use it: the stand-alone
// invoices' lookup form, reached through a registration because the orders do
// not link that subsystem. ConsultaCNPJ answers 0 enabled, 1 registered but
// not enabled, -1 undecided; XMLCadastro is the last reply text.
class IConsultaCadastroSefaz {
public:
    virtual ~IConsultaCadastroSefaz();
    virtual int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) = 0;
    virtual QString XMLCadastro() const = 0;
};

using CriaConsultaCadastroSefaz = std::function<std::unique_ptr<IConsultaCadastroSefaz>(QWidget* owner)>;

// Installs the creator (an empty one removes it) and returns the previous one.
CriaConsultaCadastroSefaz RegistraConsultaCadastroSefaz(CriaConsultaCadastroSefaz cria);
// A new lookup owned by the caller; null while no library part registered one.
std::unique_ptr<IConsultaCadastroSefaz> CriaConsultaSefaz(QWidget* owner);
// Whether a library part registered one.
bool ConsultaCadastroSefazInstalada();

} // namespace zelta
