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
    // Each selected note gets its own dialog, which prints that note and
    // reads its company from the selection's current row.
    for (selecao.first(); !selecao.eof(); selecao.next()) dialogo(janela, selecao);
}

void InstalaCertificados(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Certificados, &BtnCertificadosClick);
}

} // namespace zelta
