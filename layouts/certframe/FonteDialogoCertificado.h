#pragma once
// The stand-alone note's print dialog as the source of the full-style
// certificate and guide engine: the note's edible test, Memo1 as the
// observation, and the dialog's edits over the report's columns.
#include "layouts/DescricaoLayout.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

#include <QPointer>

namespace zelta {
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
}

namespace zelta::layouts {

using DialogoAvulso = QPointer<TF_Rel_Nota_Avulsa_Certificado_Inspecao>;

class FonteDialogoCertificado : public FonteCompleta {
public:
    FonteDialogoCertificado(TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo, const MembroCompleto& membro);

    db::DataSet& relatorio() override;
    print::RDprint& impressora() override;
    // The kinds of the products of the browser's current note, found by its
    // key; no product: "Não há produtos para imprimir!" and Abort.
    bool comestivel() override;
    void inicia() override;
    QString observacao(const QVariantHash& linha) override;
    QVariant campo(const QVariantHash& linha, const QString& coluna) override;
    void depoisItem(const PassoFolha& passo) override;

private:
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d_;
    const MembroCompleto& m_;
    QString consignatario_, embarcador_;
};

// A member of the dialog's full style: its establishment name, the series
// rule of some guides and the program tag of its edible test.
MembroCompleto MembroAvulso(const QString& estabelecimento, bool serieUmComoTres = false, const QString& tag = {});
// A set-up of the member with the dialog's observation band, every column
// shifted by `deslocamento`.
DescricaoLayout DescricaoAvulsa(MembroCompleto& membro, DescricaoLayout d, int deslocamento = 0);

// COMESTIVEL of the first product of the browser's current note, found by
// its key, the program tag after SELECT; no product: "Não há produtos para
// imprimir!" and Abort.
int ComestivelNotaAvulsa(const QString& tag = {});

// One print of a member through the dialog whose variable's address a layout receives.
void ImprimeCertificadoAvulsoCompleto(DialogoAvulso* forma, const MembroCompleto& membro);

} // namespace zelta::layouts
