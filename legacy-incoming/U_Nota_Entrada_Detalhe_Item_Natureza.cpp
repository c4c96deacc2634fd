// The item's operation nature (CFOP) and ICMS situation: the searches, the
// nature's checks against the invoice's states and the PIS/COFINS credit
// base and type it brings, and what a change of situation sets off.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

constexpr int kPaisIva = 5860;

bool emEdicao(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

QVariant valorCampo(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

void poeCampo(db::DataSet& ds, const char* campo, const QVariant& v) {
    if (db::Field* f = ds.findField(QString::fromLatin1(campo))) f->setValue(v);
}

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

int paisEmpresa() { return LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt(); }

TF_PesquisaGlobal2& pesquisaPalavra() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return *F_PesquisaGlobal2;
}

} // namespace

// What of the invoice decides the natures its items accept.
item::TNotaCfop TF_Nota_Entrada_Detalhe_Item::NotaCfop() const {
    db::Query& cab = detalhe_->Cabecalho();
    return {valorCampo(cab, "EH_FRETE").toInt(), valorCampo(cab, "UF_EMPRESA").toString(),
            valorCampo(cab, "UF_CLIENTE_FORNECEDOR").toString(), paisEmpresa()};
}

void TF_Nota_Entrada_Detalhe_Item::LigaNatureza() {
    ui::bindClick(b_cfop, this, &TF_Nota_Entrada_Detalhe_Item::b_cfopClick);
    ui::bindClick(b_STributaria, this, &TF_Nota_Entrada_Detalhe_Item::b_STributariaClick);
    ui::bindExit(DBEdit18, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit18Exit);
    ui::bindExit(DBEdit20, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit20Exit);
    // The values when the edits are entered: an exit without a change keeps what the clerk chose.
    ui::bindEnter(DBEdit18, this, [this](QObject*) { Cfop_Old = valorCampo(detalhe_->Q_Item_Entrada, "CODIGO_NATUREZA_OPERACAO"); });
    ui::bindEnter(DBEdit20, this, [this](QObject*) {
        const QVariant v = valorCampo(detalhe_->Q_Item_Entrada, "CODIGO_SITUACAO_TRIBUTARIA");
        sit_trib_Old = v.isNull() ? QString() : v.toString();
    });
    for (auto [edit, botao] : {std::pair{DBEdit18, b_cfop}, std::pair{DBEdit20, b_STributaria}}) {
        ui::SpeedButton* b = botao;
        ui::bindKeyDown(edit, this, [b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && b->isEnabled()) b->click();
        });
    }
}

void TF_Nota_Entrada_Detalhe_Item::b_cfopClick(QObject*) {
    if (DBEdit18->isEnabled() && DBEdit18->isVisible()) DBEdit18->setFocus();
    // Only a fixed nature type goes into the statement.
    const QString tipo = item::TipoNaturezaPesquisa(NotaCfop());
    const QString filtro = tipo.isEmpty() ? QString() : QStringLiteral(" AND TIPO_NATUREZA = '%1'").arg(tipo);
    const QVariant escolhido = pesquisaPalavra().Open(
        QStringLiteral("SELECT /*PRG #1757*/ NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\" "
                       "FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E'") +
            filtro + QStringLiteral(" ORDER BY NOME"),
        2, 1, 1, pgWordSearch);
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(item)) return;
    item.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(escolhido);
    DBEdit18Exit(b_cfop);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit18Exit(QObject*) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    db::Query& cab = detalhe_->Cabecalho();
    // 6. Whatever the outcome, the DIFAL page follows the nature.
    const auto difal = qScopeGuard([this] { AjustaAbaDifal(); });
    const auto recusa = [this](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        if (DBEdit18->isEnabled() && DBEdit18->isVisible()) DBEdit18->setFocus();
        throw Abort();
    };
    const QVariant cfop = valorCampo(item, "CODIGO_NATUREZA_OPERACAO");
    CFOP_new = vazio(cfop) ? QVariant(0) : cfop;
    if (vazio(cfop)) {
        if (emEdicao(item) && !item.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull())
            item.fieldByName("CODIGO_NATUREZA_OPERACAO").clear();
        LabelNatureza->clear();
        throw Abort();
    }
    if (paisEmpresa() != kPaisIva) {
        if (!item::ValidarCFOPEntrada(cfop, DataBaseName())) {
            if (DBEdit18->isEnabled() && DBEdit18->isVisible()) DBEdit18->setFocus();
            throw Abort();
        }
        const std::optional<item::TCreditoCfop> credito = item::BuscaCreditoCfop(cfop, DataBaseName());
        if (!credito) {
            if (emEdicao(item))
                for (const char* campo : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO",
                                          "DESCRICAO_TIPO_CREDITO"})
                    poeCampo(item, campo, QVariant());
            recusa(item::MsgParametrizacaoCredito(cfop));
        }
        if (!emEdicao(item)) item.edit();
        // The nature's smallest codes, unless the clerk chose others for this same nature.
        const bool mudou = Cfop_Old.toString() != CFOP_new.toString();
        if (mudou || item.fieldByName("CODIGO_BASE_CREDITO").isNull()) {
            poeCampo(item, "CODIGO_BASE_CREDITO", credito->base);
            poeCampo(item, "DESCRICAO_BASE_CREDITO", credito->descricaoBase);
        }
        if (mudou || item.fieldByName("CODIGO_TIPO_CREDITO").isNull()) {
            poeCampo(item, "CODIGO_TIPO_CREDITO", credito->tipo);
            poeCampo(item, "DESCRICAO_TIPO_CREDITO", credito->descricaoTipo);
        }
    }
    db::Query natureza(DataBaseName());
    natureza.open(QStringLiteral("SELECT /*PRG #1757*/ TIPO_NATUREZA, NOME FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                 "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
                  {{QStringLiteral("CFOP"), cfop}});
    if (natureza.isEmpty()) {
        LabelNatureza->clear();
        recusa(QStringLiteral("CFOP inexistente !"));
    }
    if (valorCampo(cab, "EH_FRETE").toInt() == 0) {
        const QString motivo = item::RecusaNaturezaCfop(natureza.fieldByName("TIPO_NATUREZA").asString(), NotaCfop());
        if (!motivo.isEmpty()) recusa(motivo);
        if (emEdicao(item)) poeCampo(item, "DESCRICAO_NATUREZA_OPERACAO", natureza.fieldByName("NOME").value());
    }
    LabelNatureza->setText(natureza.fieldByName("NOME").asString());
    if (emEdicao(item)) Valor_Unitario(DBEdit18);
}

void TF_Nota_Entrada_Detalhe_Item::b_STributariaClick(QObject*) {
    if (DBEdit20->isEnabled() && DBEdit20->isVisible()) DBEdit20->setFocus();
    const QVariant escolhido =
        pesquisaPalavra().Open(QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", "
                                              "CODIGO_SITUACAO_TRIBUTARIA \"Código\" FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                                              "ORDER BY DESCRICAO"),
                               2, 1, 1, pgWordSearch);
    db::Query& item = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(item)) return;
    item.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(escolhido);
    DBEdit20Exit(b_STributaria);
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit20Exit(QObject* sender) {
    db::Query& item = detalhe_->Q_Item_Entrada;
    db::Query& cab = detalhe_->Cabecalho();
    // The show (no sender) takes only the description and the taxation type:
    // it has arranged the ICMS controls and the override boxes itself.
    const bool editando = emEdicao(item) && sender != nullptr;
    const QVariant codigo = valorCampo(item, "CODIGO_SITUACAO_TRIBUTARIA");
    // 1. No situation: no description.
    if (vazio(codigo)) {
        if (emEdicao(item) && !item.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").isNull())
            poeCampo(item, "DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        return;
    }
    // 2. A changed situation lets the hand-typed ICMS value go, once.
    sit_trib_New = codigo.toString();
    const bool mudou = sit_trib_New != sit_trib_Old;
    if (mudou && editando) {
        if (chkLiberadoICMS->isChecked())
            chkLiberadoICMS->setChecked(false);
        chkLiberadoICMSClick(chkLiberadoICMS);
    }
    // 3. and 4. An ICMS transfer keeps "090" open; otherwise the situation's rules set the ICMS controls.
    const int transferencia =
        Q_Categoria.active() && !Q_Categoria.isEmpty() ? Q_Categoria.fieldByName("NOTA_TRANSFERENCIA_ICMS").asInteger() : 0;
    if (!editando) {
        // Nothing to arrange here.
    } else if (transferencia == 1 && sit_trib_New == QLatin1String("090")) {
        for (ui::DBEdit* e : {DBEdit4, DBEditBaseIcms}) {
            e->setEnabled(true);
            PintaCampo(e, true);
        }
        chkLiberadoICMS->setEnabled(true);
    } else {
        item::TCampoImpostoEdit aliquota(DBEdit4), valor(DBEditIcms);
        item::TMarcaCheckBox marca(chkLiberadoICMS);
        const item::TCategoriaIcms categoria{valorCampo(cab, "SEQUENCIAL_CATEGORIA_ENTRADA").toString(), transferencia, 0};
        if (!item::ValidarSituacaoTributariaICMSEntrada(sit_trib_New, false, aliquota, valor, &marca, categoria,
                                                        DataBaseName()) &&
            paisEmpresa() != kPaisIva) {
            PageControl4->setActivePage(tsICMS);
            if (DBEdit20->isEnabled() && DBEdit20->isVisible()) DBEdit20->setFocus();
            return;
        }
    }
    // 5. Its description and taxation type.
    db::Query st(DataBaseName());
    st.open(QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO, CODIGO_TIPO_TRIBUTACAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                           "WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
            {{QStringLiteral("CODIGO"), sit_trib_New}});
    if (emEdicao(item) && item.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString() != st.fieldByName("DESCRICAO").asString())
        poeCampo(item, "DESCRICAO_SITUACAO_TRIBUTARIA", st.fieldByName("DESCRICAO").value());
    bool numero = false;
    const int tipo = st.isEmpty() ? 0 : st.fieldByName("CODIGO_TIPO_TRIBUTACAO").asString().toInt(&numero);
    V_CodigoTipoTributacao = numero ? tipo : 0;
    if (!editando) return;
    // 6. The books' observation of an open invoice.
    AjustaObservacaoLivros(mudou, DBEdit4);
    // 7. to 9. The highlighted ICMS starts again; the taxes and the cost follow.
    if (mudou) poeCampo(item, "VALOR_ICMS_DESTACADO_NFE", 0);
    verifica_situacao(sit_trib_New, valorCampo(item, "SITUACAO_TRIBUTARIA_IPI").toString(),
                      valorCampo(item, "SITUACAO_TRIBUTARIA_PIS").toString(), false, false, !chkLiberadoICMS->isChecked(),
                      false, false, false, false, false, false, false);
    Valor_Unitario(DBEdit20);
    recalculaDiferencialAliquota();
    habilitaIcmsDestacado(V_CodigoTipoTributacao);
    // 10. A supplier under an injunction keeps the ICMS out of the PIS/COFINS base.
    if (mudou && item::BuscaLiminarExcluirIcmsBasePis(valorCampo(cab, "CODIGO_FORNECEDOR"), DataBaseName()) == 1)
        verifica_situacao(sit_trib_New, valorCampo(item, "SITUACAO_TRIBUTARIA_IPI").toString(),
                          valorCampo(item, "SITUACAO_TRIBUTARIA_PIS").toString(), false, false, false, false, false, true,
                          true, !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), false);
    sit_trib_Old = sit_trib_New;
}

} // namespace zelta
