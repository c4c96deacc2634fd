#include "edoc/U_eDoc_Certificados.h"
#include "edoc/U_eDoc.h"

#include "platform/core/Exception.h"
#include "platform/db/Query.h"

namespace zelta {

TDialogoCertificadosEdoc& dialogoCertificadosEdoc() {
    static TDialogoCertificadosEdoc dialogo;
    return dialogo;
}

void BtnCertificadosClick(TF_eDoc& janela, db::Query& selecao) {
    const TDialogoCertificadosEdoc& dialogo = dialogoCertificadosEdoc();
    if (!dialogo)
        throw Exception(QStringLiteral("Atenção! A operação \"%1\" não está disponível para este documento.")
                            .arg(nomeAcaoEdoc(TAcaoEdoc::Certificados)));
    janela.verificaSelecaoAutorizada(selecao);
    const int notas = selecao.rowCount();
    for (int i = 0; i < notas; ++i) dialogo(janela);
}

void InstalaCertificados(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Certificados, &BtnCertificadosClick);
}

} // namespace zelta
