#include "invoices/ChamadaCertificadoNotaAvulsa.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/certificates/ChamadaCertificados.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QPointer>
#include <QScopeGuard>

namespace zelta {

namespace {

// The browser of stand-alone notes on the note's company and day, every
// situation shown, the note current, as F_Nota_Avulsa while it lives: the
// dialogs and layouts read it there. A note the browser does not list (one
// billed elsewhere that a stand-alone form prints) is refused only when
// `naLista` asks for it.
class JanelaNaNota {
public:
    explicit JanelaNaNota(qint64 nota, bool naLista = true) : naLista_(naLista) {
        db::Query q(DataBaseName());
        q.open(QStringLiteral(
                   "SELECT CODIGO_EMPRESA, DATA_EMISSAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"),
               {{QStringLiteral("NOTA"), nota}});
        if (q.isEmpty()) throw Exception(QStringLiteral("A nota %1 não existe.").arg(nota));
        janela = Application->createForm<TF_Nota_Avulsa>();
        F_Nota_Avulsa = janela;
        try {
            abre(q, nota);
        } catch (...) {
            janela->free();
            F_Nota_Avulsa = anterior;
            throw;
        }
    }
    ~JanelaNaNota() {
        janela->free();
        F_Nota_Avulsa = anterior;
    }
    JanelaNaNota(const JanelaNaNota&) = delete;
    JanelaNaNota& operator=(const JanelaNaNota&) = delete;

    const QPointer<TF_Nota_Avulsa> anterior = F_Nota_Avulsa;
    TF_Nota_Avulsa* janela = nullptr;

private:
    bool naLista_;
    void abre(const db::Query& q, qint64 nota) {
        janela->FormShow(janela);
        janela->combo_empresas->setKeyValue(q.fieldByName("CODIGO_EMPRESA").value());
        for (QCheckBox* c : {janela->CkbAbertas, janela->CkbDivergentes, janela->CkbEmEmissao, janela->CkbEmitidas,
                             janela->CkbCanceladas, janela->CkbDenegadas})
            c->setChecked(true);
        const QDate dia = q.fieldByName("DATA_EMISSAO").asDateTime().date();
        janela->DataInicial->setDate(dia);
        janela->DataFinal->setDate(dia);
        janela->B_LocalizaClick(janela);
        if (!janela->Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), double(nota)) && naLista_)
            throw Exception(QStringLiteral("A nota %1 não aparece na janela de notas fiscais avulsas.").arg(nota));
    }
};

} // namespace

void ImprimeCertificadoNotaAvulsaPelaExportacao(void* exportacao, const core::ExportCall& chamada) {
    if (chamada.notas.size() != 1)
        throw Exception(QStringLiteral("O certificado ou a guia da nota avulsa é de uma nota: informe uma só."));
    const JanelaNaNota aberta(chamada.notas.first());

    auto* dialogo = Application->createForm<TF_Rel_Nota_Avulsa_Certificado_Inspecao>();
    const QPointer<TF_Rel_Nota_Avulsa_Certificado_Inspecao> anterior = F_Rel_Nota_Avulsa_Certificado_Inspecao;
    const auto libera = qScopeGuard([dialogo, anterior] {
        delete dialogo;
        F_Rel_Nota_Avulsa_Certificado_Inspecao = anterior;
    });
    F_Rel_Nota_Avulsa_Certificado_Inspecao = dialogo;
    dialogo->FormShow(dialogo);
    dialogo->rgTipoDocumento->setItemIndex(layouts::ExportacaoDeGuia(chamada.entry) ? 0 : 1);
    dialogo->ImprimeCom(chamada.entry, reinterpret_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao::Layout>(exportacao),
                        chamada.printer && chamada.printer->OpcoesPreview.Preview);
}

void ImprimeNotaAvulsaPelaExportacao(void* exportacao, const core::ExportCall& chamada) {
    if (chamada.notas.isEmpty()) throw Exception(QStringLiteral("Informe as notas avulsas a imprimir."));
    const JanelaNaNota aberta(chamada.notas.first(), false);
    // The window hands its chosen notes over under key 0, and under key 3 to the service-invoice form.
    for (int chave : {0, 3}) {
        LimpaClausulaIn(chave);
        for (qint64 nota : chamada.notas) InsereClausulaIn(chave, double(nota));
    }
    reinterpret_cast<void (*)(QObject*, print::RDprint*)>(exportacao)(aberta.janela, chamada.printer);
}

void RegistraChamadorCertificadoNotaAvulsa() {
    RegistraChamadorExportacao(ExportSignature::StandaloneNoteDialog, &ImprimeCertificadoNotaAvulsaPelaExportacao);
}

void RegistraChamadorNotaAvulsa() { RegistraChamadorExportacao(ExportSignature::Printer, &ImprimeNotaAvulsaPelaExportacao); }

} // namespace zelta
