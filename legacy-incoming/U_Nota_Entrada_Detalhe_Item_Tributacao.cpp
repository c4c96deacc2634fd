// The item form's tax half as its frame uses it: the override boxes, the
// DIFAL page, the books-observation group and the pension retention; and the
// two dialogs the form owns, with the buttons that open them.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/Indisponivel.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"
#include "legacy-incoming/U_NotaEntradaDetalheItemAdicao.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"

#include <QScopeGuard>

#include <QRadioButton>

namespace zelta {

namespace {

bool emEdicao(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

QVariant valorDe(db::DataSet& ds, const char* campo) {
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

core::Decimal decimalDe(db::DataSet& ds, const char* campo) { return db::values::toDecimal(valorDe(ds, campo)); }

QString textoDe(db::DataSet& ds, const char* campo) {
    const QVariant v = valorDe(ds, campo);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Writes only a value that differs (an empty field counts as 0), so that
// setting up the form does not mark an untouched item as changed.
void poe(db::DataSet& ds, const char* campo, const core::Decimal& valor) {
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    if (f && (f->isNull() ? core::Decimal() : f->asDecimal()) != valor) f->setAsDecimal(valor);
}

void liga(QWidget* w, bool ligado) {
    w->setEnabled(ligado);
    PintaCampo(w, ligado);
}

} // namespace

bool TF_Nota_Entrada_Detalhe_Item::NotaAberta() const {
    const QString situacao = valorDe(detalhe_->Cabecalho(), "SITUACAO").toString();
    return situacao != QLatin1String("C") && situacao != QLatin1String("F") && situacao != QLatin1String("R");
}

void TF_Nota_Entrada_Detalhe_Item::LigaTributacao() {
    for (ui::DBCheckBox* c :
         {chkLiberaBase, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS}) {
        item::TCampoImpostoEdit(EditLiberado(c)).libera(false);
        connect(c, &QCheckBox::clicked, this, [this, c] { ui::runGuarded(this, [&] { chkLiberadoICMSClick(c); }); });
    }
    connect(CKLIBERABASEDIF, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [&] { CKLIBERABASEDIFClick(CKLIBERABASEDIF); }); });
    connect(dbCheckImprimeObsLivros, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [&] { dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros); }); });
    ui::bindClick(b_objeto_custo_bem, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton7Click);

    for (QRadioButton* b : rgViaTransporteIntermediador->findChildren<QRadioButton*>())
        connect(b, &QAbstractButton::clicked, this, [this] {
            ui::runGuarded(this, [&] { rgViaTransporteIntermediadorClick(rgViaTransporteIntermediador); });
        });
    for (QRadioButton* b : rgTipoIntermediador->findChildren<QRadioButton*>())
        connect(b, &QAbstractButton::clicked, this,
                [this] { ui::runGuarded(this, [&] { rgTipoIntermediadorClick(rgTipoIntermediador); }); });
    ui::bindExit(DBIntermediador, this, &TF_Nota_Entrada_Detalhe_Item::DBIntermediadorExit);
    ui::bindClick(b_Intermediador, this, &TF_Nota_Entrada_Detalhe_Item::b_IntermediadorClick);
    ui::bindKeyDown(DBIntermediador, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b_Intermediador->isEnabled()) b_Intermediador->click();
    });
}

void TF_Nota_Entrada_Detalhe_Item::FormCreate(QObject* sender) {
    TF_DetailGrid2::FormCreate(sender);
    dialogoCusto_ = F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe = new TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe(this);
    dialogoAdicao_ = F_NotaEntradaDetalheItemAdicao = new TF_NotaEntradaDetalheItemAdicao(this);
    // Rows the item's save takes along, in its transaction.
    OnCommit = [this](bool exclusao) {
        if (!exclusao) ExcluiCiapNaGravacao();
    };
}

void TF_Nota_Entrada_Detalhe_Item::LiberaDialogos() {
    // Through the form's own pointers: the units' global ones may already be
    // gone when the library unloads.
    delete dialogoCusto_.data();
    delete dialogoAdicao_.data();
}

void TF_Nota_Entrada_Detalhe_Item::FormDestroy(QObject* sender) {
    LiberaDialogos();
    TF_DetailGrid2::FormDestroy(sender);
}

// The dialogs work on this form's queries: they never outlive it.
TF_Nota_Entrada_Detalhe_Item::~TF_Nota_Entrada_Detalhe_Item() { LiberaDialogos(); }

void TF_Nota_Entrada_Detalhe_Item::AtualizaBotoesCusto() {
    const bool aberta = NotaAberta();
    const bool linhas = Q_Objeto_Custo_Empenho.active() && !Q_Objeto_Custo_Empenho.isEmpty();
    b_adiciona_custo->setEnabled(aberta);
    b_modifica_custo->setEnabled(aberta && linhas);
    b_exclui_custo->setEnabled(aberta && linhas);
    // The expense distribution goes with the delete: both change rows that exist.
    b_despesa->setEnabled(b_exclui_custo->isEnabled());
}

void TF_Nota_Entrada_Detalhe_Item::b_IntermediadorClick(QObject*) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ ID_ENTIDADE, NOME FROM ZELTA_VEN.ENTIDADE ORDER BY NOME"), 1, 1, 1, pgWordSearch);
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(it)) return;
    it.fieldByName("IMPORT_ID_ENTIDADE_INTER").setValue(escolhido);
    DBIntermediadorExit(b_Intermediador);
}

void TF_Nota_Entrada_Detalhe_Item::AtualizaBotoesAdicao() {
    const bool aberta = NotaAberta();
    const bool linhas = Q_Adicao.active() && !Q_Adicao.isEmpty();
    b_adiciona_adicao->setEnabled(aberta);
    b_modifica_adicao->setEnabled(aberta && linhas);
    b_exclui_adicao->setEnabled(aberta && linhas);
}

ui::DBEdit* TF_Nota_Entrada_Detalhe_Item::EditLiberado(const ui::DBCheckBox* caixa) const {
    if (caixa == chkLiberaBase) return DBEditBaseIcms;
    if (caixa == chkLiberadoICMS) return DBEditIcms;
    if (caixa == chkLiberadoIPI) return DBEditValorIpi;
    if (caixa == chkLiberadoPIS) return DBEditValorPis;
    if (caixa == chkLiberadoCOFINS) return DBEditValorCofins;
    return DBEditValorIss;
}

void TF_Nota_Entrada_Detalhe_Item::chkLiberadoICMSClick(QObject* sender) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    auto* caixa = qobject_cast<ui::DBCheckBox*>(sender);
    if (!caixa || !emEdicao(it)) return;
    const QString icms = textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA"), ipi = textoDe(it, "SITUACAO_TRIBUTARIA_IPI"),
                  pis = textoDe(it, "SITUACAO_TRIBUTARIA_PIS");
    // Only the clerk's own click recomputes; a box let go from code does not.
    const bool usuario = activeControl() == caixa;
    const auto guarda = [&](ui::DBCheckBox* c) {
        if (db::Field* f = c->field(); f && f->value().toInt() != (c->isChecked() ? 1 : 0))
            f->setValue(c->isChecked() ? 1 : 0);
    };
    // The checks may untick a box the situation does not allow: its field follows.
    const auto sincroniza = qScopeGuard([&] {
        guarda(caixa);
        if (caixa == chkLiberadoPIS || caixa == chkLiberadoCOFINS) {
            guarda(chkLiberadoPIS);
            guarda(chkLiberadoCOFINS);
        }
    });
    // Without its situation (or, for ISS, its base and rate) a tax has nothing to type over.
    const auto fecha = [](ui::DBCheckBox* c, ui::DBEdit* valor) {
        if (c->isChecked()) c->setChecked(false);
        if (db::Field* f = c->field(); f && f->value().toInt() != 0) f->setValue(0);
        item::TCampoImpostoEdit(valor).libera(false);
    };
    const auto foca = [](QWidget* w) {
        if (w->isEnabled() && w->isVisible()) w->setFocus();
    };
    // The situation's own checks run on the clerk's click only: on the show
    // they would untick a stored release or report an unknown code each time.
    item::TCampoImpostoEdit valor(EditLiberado(caixa));
    item::TMarcaCheckBox marca(caixa);
    guarda(caixa);
    if (caixa == chkLiberaBase) {
        item::HabilitarCampoPorMarcacao(valor, &marca);
        if (caixa->isChecked()) foca(DBEditBaseIcms);
        if (!usuario) return;
        if (chkLiberadoICMS->isChecked()) chkLiberadoICMS->setChecked(false);
        chkLiberadoICMSClick(chkLiberadoICMS);
        const bool solta = !caixa->isChecked();
        verifica_situacao(icms, ipi, pis, false, solta, true, false, false, solta, false, solta, solta, false);
    } else if (caixa == chkLiberadoICMS) {
        if (icms.isEmpty()) return fecha(caixa, DBEditIcms);
        item::TCampoImpostoEdit aliquota(DBEdit4);
        const int transferencia = Q_Categoria.active() && !Q_Categoria.isEmpty()
                                      ? int(Q_Categoria.fieldByName("NOTA_TRANSFERENCIA_ICMS").asInteger())
                                      : 0;
        if (usuario)
            item::ValidarSituacaoTributariaICMSEntrada(
                icms, false, aliquota, valor, &marca,
                {valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA").toString(), transferencia, 0},
                DataBaseName());
        else
            item::HabilitarCampoPorMarcacao(valor, &marca);
        if (caixa->isChecked())
            foca(DBEditIcms);
        else if (usuario)
            verifica_situacao(icms, ipi, pis, false, false, true, false, false, false, false, false, false, false);
    } else if (caixa == chkLiberadoIPI) {
        if (ipi.isEmpty()) return fecha(caixa, DBEditValorIpi);
        item::TCampoImpostoEdit aliquota(DBEdit5);
        if (usuario)
            item::ValidarSituacaoTributariaIPIEntrada(ipi, false, aliquota, valor, &marca, DataBaseName());
        else
            item::HabilitarCampoPorMarcacao(valor, &marca);
        if (caixa->isChecked())
            foca(DBEditValorIpi);
        else if (usuario)
            verifica_situacao(icms, ipi, pis, false, false, false, false, true, false, false, false, false, false);
    } else if (caixa == chkLiberadoISS) {
        if (decimalDe(it, "BASE_CALCULO_ISS") <= 0 || decimalDe(it, "ALIQUOTA_ISS") <= 0)
            return fecha(caixa, DBEditValorIss);
        item::TCampoImpostoEdit base(DBEdit58), aliquota(DBEdit59);
        item::HabilitarCampoLiberado(base, aliquota, valor, &marca);
        if (caixa->isChecked())
            foca(DBEditValorIss);
        else if (usuario)
            verifica_situacao(icms, ipi, pis, false, false, false, false, false, false, false, false, false, true);
    } else {
        // PIS and COFINS share one situation: both boxes are set together.
        guarda(chkLiberadoPIS);
        guarda(chkLiberadoCOFINS);
        if (pis.isEmpty()) {
            fecha(chkLiberadoPIS, DBEditValorPis);
            fecha(chkLiberadoCOFINS, DBEditValorCofins);
            return;
        }
        item::TCampoImpostoEdit aliquotaPis(DBEdit53), valorPis(DBEditValorPis), aliquotaCofins(DBEdit54),
            valorCofins(DBEditValorCofins);
        item::TMarcaCheckBox marcaPis(chkLiberadoPIS), marcaCofins(chkLiberadoCOFINS);
        if (usuario) {
            item::ValidarSituacaoTributariaPisCofinsEntrada(
                pis, false, {&aliquotaPis, &valorPis, &aliquotaCofins, &valorCofins, &marcaPis, &marcaCofins},
                DataBaseName());
        } else {
            item::HabilitarCampoPorMarcacao(valorPis, &marcaPis);
            item::HabilitarCampoPorMarcacao(valorCofins, &marcaCofins);
        }
        if (caixa->isChecked())
            foca(EditLiberado(caixa));
        else if (usuario)
            verifica_situacao(icms, ipi, pis, false, false, false, false, false, false, false, caixa == chkLiberadoPIS,
                              caixa == chkLiberadoCOFINS, false);
    }
}

void TF_Nota_Entrada_Detalhe_Item::CKLIBERABASEDIFClick(QObject*) {
    if (!emEdicao(detalhe_->Q_Item_Entrada)) return;
    const bool focavel = Edt_BaseDiferencialAliquota->isEnabled() && tsDIFAL->tabVisible();
    const bool livre = CKLIBERABASEDIF->isChecked() && focavel;
    Edt_BaseDiferencialAliquota->setDataReadOnly(!livre);
    PintaCampo(Edt_BaseDiferencialAliquota, livre);
    if (!livre && focavel) CalculaDifalItem();
}

void TF_Nota_Entrada_Detalhe_Item::AjustaAbaDifal() {
    const QString cfop = valorDe(detalhe_->Q_Item_Entrada, "CODIGO_NATUREZA_OPERACAO").toString().trimmed();
    const bool difal = cfop.startsWith(QLatin1Char('2')) || cfop.startsWith(QLatin1Char('3'));
    tsDIFAL->setEnabled(difal);
    tsDIFAL->setTabVisible(difal);
}

void TF_Nota_Entrada_Detalhe_Item::CalculaDiferencialAliquotaItem() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!NotaAberta() || !emEdicao(it)) return;
    poe(it, "DIFERENCIAL_ALIQUOTA",
        item::CalcularDiferencialAliquota(valorDe(it, "ALIQUOTA_ESTADO_ORIGEM"), valorDe(it, "ALIQUOTA_ICMS_INTERNO"),
                                          it.databaseName()));
    MarcaCreditoDiferencial();
}

void TF_Nota_Entrada_Detalhe_Item::MarcaCreditoDiferencial() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!NotaAberta() || !emEdicao(it)) return;
    const bool marca = item::MarcarAutoDifal(valorDe(detalhe_->Cabecalho(), "CODIGO_EMPRESA"), it.databaseName()) &&
                       decimalDe(it, "DIFERENCIAL_ALIQUOTA") > 0;
    poe(it, "CREDITA_DIFERENCIAL_ALIQUOTA", marca ? 1 : 0);
}

void TF_Nota_Entrada_Detalhe_Item::AtualizaIcmsDestacadoEPisCofins() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    if (V_CodigoTipoTributacao == 1) poe(it, "VALOR_ICMS_DESTACADO_NFE", decimalDe(it, "VALOR_ICMS_NFE"));
    const bool liminar = item::BuscaLiminarExcluirIcmsBasePis(valorDe(detalhe_->Cabecalho(), "CODIGO_FORNECEDOR"),
                                                              it.databaseName()) == 1;
    verifica_situacao(valorDe(it, "CODIGO_SITUACAO_TRIBUTARIA").toString(),
                      valorDe(it, "SITUACAO_TRIBUTARIA_IPI").toString(),
                      valorDe(it, "SITUACAO_TRIBUTARIA_PIS").toString(), false, false, false, false, false, liminar,
                      false, !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), false);
}

void TF_Nota_Entrada_Detalhe_Item::dbCheckImprimeObsLivrosClick(QObject*) {
    if (isVisible() || mostrando_) HabilitaObservacaoIcms(dbCheckImprimeObsLivros->isChecked());
}

void TF_Nota_Entrada_Detalhe_Item::HabilitaObservacaoIcms(bool ligado) {
    for (ui::DBEdit* e : EditsObsLivros) liga(e, ligado);
    b_cst_obs->setEnabled(ligado);
    if (ligado) return;
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) {
        lblDescCstObs->clear();
        return;
    }
    for (const char* campo : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                              "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_LIVROS"})
        poe(it, campo, 0);
    for (const char* campo : {"IMPRIME_OBS_CST_ICMS_NOTA", "DESC_CST_OBS_ICMS"})
        if (db::Field* f = it.findField(QString::fromLatin1(campo)); f && !f->isNull()) f->clear();
    lblDescCstObs->clear();
}

} // namespace zelta
