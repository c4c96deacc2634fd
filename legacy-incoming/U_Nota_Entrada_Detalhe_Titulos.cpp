// The earlier incoming note's payable titles: which of them the clerk may
// change or delete, the category's rule over the buttons, and the deletion of
// a carrier-instalment note's titles, the unlinking of an advance or contract
// title, and the change and deletion of the note's own titles through the
// payable-title windows (routines shared with the current family).
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/ChamadorNotaEntrada.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/TitulosPagarNota.h"

#include <QAction>
#include <QScopeGuard>

namespace zelta {

namespace {

// This window as the payable-title windows read it while they complete its titles.
class ChamadorDetalheAnterior : public ChamadorNotaEntrada {
public:
    // The adapter keeps a bare pointer and copies nothing, so each getter reads the window at the
    // moment it is asked. A value the window sets just before calling a routine is therefore the
    // one that routine sees.
    explicit ChamadorDetalheAnterior(TF_Nota_Entrada_Detalhe* janela) : janela_(janela) {}
    QString flag() const override { return janela_->flag; }
    QString InsereDataVencimentoTitulo() const override { return janela_->InsereDataVencimentoTitulo; }
    // Hands out the window's own header dataset by reference, so whatever a caller does to it
    // happens to the open note.
    db::DataSet& RegistroNota() override { return janela_->Cabecalho(); }

private:
    TF_Nota_Entrada_Detalhe* janela_;
};

} // namespace

void TF_Nota_Entrada_Detalhe::RegistraNaJanelaTitulos() {
    // The registration gets a raw pointer, so the member must keep the adapter alive after this
    // method returns.
    chamador_ = std::make_unique<ChamadorDetalheAnterior>(this);
    RegistraNotaEntradaDetalhe(FamiliaNotaEntrada::Anterior, this, chamador_.get());
}

void TF_Nota_Entrada_Detalhe::verificaDivergenciaRateioItem() {
    // The check walks the item dataset, which may not have been read yet. An open one is left as
    // it is, keeping its current rows.
    if (!Q_Item_Entrada.active()) AbreItens();
    detalhe_entrada::VerificaDivergenciaRateioItens(Q_Item_Entrada, Cabecalho(), DataBaseName());
}

void TF_Nota_Entrada_Detalhe::b_modifica_vencimentoClick(QObject*) {
    if (!b_modifica_vencimento->isEnabled() || !Q_Titulo_Pagar.active() || Q_Titulo_Pagar.isEmpty()) return;
    // Set before the routine runs, because the windows read it through the adapter's flag().
    flag = QStringLiteral("Modifica");
    // Armed before the call, so the list is read again however the change ends, by exception too.
    const auto reabre = qScopeGuard([this] { ReabreTitulosPagar(); });
    // The routine decides when to ask this question. A closed note answers true at once and spares
    // the query; otherwise the category and supplier must have a rule whose GERA_TITULO_FRETE_AUTO
    // is 1.
    detalhe_entrada::ModificaTituloNota(Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value(), [this] {
        if (SituacaoFechada()) return true;
        // A carrier's instalments change as if the note were closed.
        Q_VerificaTransportadora.close();
        Q_VerificaTransportadora.open({{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()},
                                       {QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}});
        return !Q_VerificaTransportadora.isEmpty() &&
               Q_VerificaTransportadora.fieldByName("GERA_TITULO_FRETE_AUTO").asInteger() == 1;
    });
}

void TF_Nota_Entrada_Detalhe::ReabreTitulosPagar() {
    Q_Titulo_Pagar.close();
    Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

void TF_Nota_Entrada_Detalhe::Q_Titulo_PagarAfterScroll() {
    // Before the buttons exist there is nothing to set, and on a note in situation "F" they keep
    // whatever state they already have.
    if (!b_exclui_vencimento || Situacao() == QLatin1String("F")) return;
    const bool linha = Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty();
    // Testing the row first keeps the tax field below from being read on an empty list.
    const bool livre = linha && v_credito_icms_ativo_permanente == 0;
    // A withheld tax's title follows its tax row.
    const bool imposto = linha && !Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull();
    b_modifica_vencimento->setEnabled(livre);
    Modifica2->setEnabled(livre);
    // Deleting is stricter than changing: on a row with a tax sequence of 12 the change button
    // stays on and the delete button goes off. Each menu action gets the same state as its button.
    b_exclui_vencimento->setEnabled(livre && !imposto);
    Exclui2->setEnabled(livre && !imposto);
}

void TF_Nota_Entrada_Detalhe::controlaBotoesTitulosPagar() {
    if (!b_add_vencimento) return;
    detalhe_entrada::ControlaBotoesTitulos(b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento,
                                           vObrigatorioTituloPagar, contrato_despesa,
                                           Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty(),
                                           v_credito_icms_ativo_permanente);
}

void TF_Nota_Entrada_Detalhe::b_exclui_vencimentoClick(QObject*) {
    if (!b_exclui_vencimento->isEnabled() || !Q_Titulo_Pagar.active() || Q_Titulo_Pagar.isEmpty()) return;
    // Taken once at the start, so all three ways of deleting work on the same note.
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    // While a dialog is open, a second call stops at the isEnabled test above.
    b_exclui_vencimento->setEnabled(false);
    // Runs on every exit, the two early returns included. The list must be reopened first, because
    // the button's new state depends on whether any title is left.
    const auto fim = qScopeGuard([this] {
        ReabreTitulosPagar();
        b_exclui_vencimento->setEnabled(!Q_Titulo_Pagar.isEmpty() && v_credito_icms_ativo_permanente == 0);
    });
    Q_VerificaTransportadora.close();
    Q_VerificaTransportadora.open({{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()},
                                   {QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}});
    if (!Q_VerificaTransportadora.isEmpty() &&
        Q_VerificaTransportadora.fieldByName("GERA_TITULO_FRETE_AUTO").asInteger() != 0) {
        // For a carrier-instalment note the whole list goes to the routine, not just the selected
        // row, since the instalments were made together.
        detalhe_entrada::ExcluiTitulosParcelasNota(nota, detalhe_entrada::TitulosLidos(Q_Titulo_Pagar),
                                                    DataBaseName());
        return;
    }
    const QString origem = Q_Titulo_Pagar.fieldByName("ORIGEM").asString();
    // Titles of these two origins are detached from the note and do not reach the deletion below.
    if (origem == QLatin1String("A") || origem == QLatin1String("T")) {
        detalhe_entrada::DesvinculaTituloNota(Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value(),
                                              Q_Titulo_Pagar.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), nota,
                                              Q_Titulo_Pagar.fieldByName("CODIGO_FORNECEDOR").value(), DataBaseName());
        return;
    }
    // One of the note's own titles: through the payable-title windows, which ask.
    const QVariant empresa = Q_Titulo_Pagar.fieldByName("CODIGO_EMPRESA").value();
    // A title without a company of its own takes the one in the note's header.
    detalhe_entrada::ExcluiTituloNota(Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value(),
                                      Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").value(), nota,
                                      empresa.isNull() ? campo("CODIGO_EMPRESA").value() : empresa);
    // The scope guard fires after this call, so its setting of the delete button is the one that
    // stands.
    habilitaDesabilitaCampos();
}

} // namespace zelta
