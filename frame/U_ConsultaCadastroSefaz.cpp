#include "frame/U_ConsultaCadastroSefaz.h"

namespace zelta {

namespace {
CriaConsultaCadastroSefaz& criador() {
    static CriaConsultaCadastroSefaz c;
    return c;
}
} // namespace

IConsultaCadastroSefaz::~IConsultaCadastroSefaz() = default;

CriaConsultaCadastroSefaz RegistraConsultaCadastroSefaz(CriaConsultaCadastroSefaz cria) {
    CriaConsultaCadastroSefaz anterior = std::move(criador());
    criador() = std::move(cria);
    return anterior;
}

std::unique_ptr<IConsultaCadastroSefaz> CriaConsultaSefaz(QWidget* owner) {
    return criador() ? criador()(owner) : nullptr;
}

bool ConsultaCadastroSefazInstalada() { return static_cast<bool>(criador()); }

} // namespace zelta
