// The run the Carnoval and Telpo return forms share.
#include "layouts/returns/CarnovalTelpo.h"

namespace zelta::layouts {

void ExecutaCarnovalTelpo(const char* nome, const FolhaDevolucao& folha, QObject* owner,
                          print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome(nome);
    VariacaoDevolucao v;
    v.horaEntrada = false;
    v.tipoNota = false;
    v.substituicao = false;
    v.unidadeDaCorrida = true;
    ExecutaNotaDevolucao(membro, v, owner, *impressora,
                         [&](DevolucaoCorrente& d) { ImprimeFolhaDevolucao(d, folha, membro.capacidade); });
}

} // namespace zelta::layouts
