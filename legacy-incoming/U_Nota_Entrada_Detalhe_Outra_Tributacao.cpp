// The earlier detail window's editor of an other-tax row.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

namespace zelta {

namespace {

// The context points into the detail window, so that window must outlive the editor. The header is
// given as a function and is looked up at each call.
TContextoOutraTributacao contextoDe(TF_Nota_Entrada_Detalhe* d) {
    TContextoOutraTributacao c;
    c.linha = &d->Q_Outra_Tributacao;
    c.fonte = &d->DS_Outra_Tributacao;
    c.nota = [d]() -> const db::Query& { return d->Cabecalho(); };
    return c;
}

} // namespace

TF_Nota_Entrada_Detalhe_Outra_Tributacao::TF_Nota_Entrada_Detalhe_Outra_Tributacao(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(detalhe, contextoDe(detalhe)) {
    // Set after the base constructor, so this name replaces one given there.
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Outra_Tributacao"));
}

} // namespace zelta
