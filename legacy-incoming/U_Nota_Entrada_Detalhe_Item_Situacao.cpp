// The item's taxation by its three situation codes: the one pass that turns
// them into tax types, opens or closes the tax edits and recomputes what its
// caller asks for; the stock-cost credit boxes; the IPI and PIS/COFINS
// situation edits with their searches; the highlighted-ICMS edit; and the
// DIFAL recomputation the pass runs.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"
#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

using core::Decimal;

constexpr int kPaisIva = 5860;

bool emEdicao(const db::DataSet& ds) { return ds.state() == db::State::Edit || ds.state() == db::State::Insert; }

QVariant valorDe(db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

Decimal decimalDe(db::DataSet& ds, const char* campo) { return db::values::toDecimal(valorDe(ds, campo)); }

QString textoDe(db::DataSet& ds, const char* campo) {
    const QVariant v = valorDe(ds, campo);
    return v.isNull() ? QString() : v.toString();
}

// Writes only a value that differs (an empty field counts as 0).
void poe(db::DataSet& ds, const char* campo, const Decimal& valor) {
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    if (f && (f->isNull() ? Decimal() : f->asDecimal()) != valor) f->setAsDecimal(valor);
}

void liga(QWidget* w, bool ligado) {
    if (!w) return;
    w->setEnabled(ligado);
    PintaCampo(w, ligado);
}

int paisEmpresa() { return LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt(); }

TF_PesquisaGlobal2& pesquisaPalavra() {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return *F_PesquisaGlobal2;
}

// The taxation type, substitution, reduction type and deferral of a situation; 0 each without a row.
struct TSituacaoIcms {
    int tipo = 0, substituicao = 0, reducao = 0, diferimento = 0;
};

TSituacaoIcms situacaoIcms(const QString& codigo, const QString& banco) {
    db::Query q(banco);
    q.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) T, NVL(SUBSTITUICAO_TRIBUTARIA, 0) S, "
                          "NVL(CODIGO_TIPO_REDUCAO, 0) R, NVL(DIFERIMENTO, 0) D FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                          "WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
           {{QStringLiteral("CODIGO"), codigo}});
    if (q.isEmpty()) return {};
    return {int(q.fieldByName("T").asInteger()), int(q.fieldByName("S").asInteger()),
            int(q.fieldByName("R").asInteger()), int(q.fieldByName("D").asInteger())};
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item::LigaSituacoes() {
    for (int i = 0; i < CaixasCredito.size(); ++i) {
        ui::DBCheckBox* c = CaixasCredito[i];
        connect(c, &QCheckBox::clicked, this, [this, c] { ui::runGuarded(this, [&] { CaixaCreditoClick(c); }); });
    }
    ui::bindEnter(DBEdit38, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit38Enter);
    ui::bindExit(DBEdit38, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit38Exit);
    ui::bindClick(SpeedButton11, this, &TF_Nota_Entrada_Detalhe_Item::SpeedButton11Click);
    ui::bindEnter(DBEdit51, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit51Enter);
    ui::bindExit(DBEdit51, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit51Exit);
    ui::bindClick(b_sit_pis_cofins, this, &TF_Nota_Entrada_Detalhe_Item::b_sit_pis_cofinsClick);
    ui::bindEnter(DBEditRubro, this, [this](QObject*) { sit_trib_Old = textoDe(detalhe_->Q_Item_Entrada, "CODIGO_SITUACAO_TRIBUTARIA"); });
    ui::bindExit(DBEditRubro, this, &TF_Nota_Entrada_Detalhe_Item::DBEditRubroExit);
    ui::bindClick(B_Rubro, this, &TF_Nota_Entrada_Detalhe_Item::B_RubroClick);
    ui::bindExit(edtObsCst, this, &TF_Nota_Entrada_Detalhe_Item::DBEditCSTOBSExit);
    ui::bindClick(b_cst_obs, this, &TF_Nota_Entrada_Detalhe_Item::b_cst_obsicmsClick);
    ui::bindExit(DBEdit49, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit49Exit);
    ui::bindExit(DBEdit50, this, &TF_Nota_Entrada_Detalhe_Item::DBEdit50Exit);
    ui::bindClick(b_base_credito, this, &TF_Nota_Entrada_Detalhe_Item::b_base_creditoClick);
    ui::bindClick(b_tipo_credito, this, &TF_Nota_Entrada_Detalhe_Item::b_tipo_creditoClick);
    // The ICMS situation is a number: letters are not typed.
    ui::bindKeyPress(DBEdit20, this, [](QObject*, QChar& c) {
        if (!c.isDigit() && c != QChar(8)) c = QChar();
    });
    PageControl4->onChange = [this](QObject* sender) { PageControl4Change(sender); };
    ui::bindClick(btnCalculoDifal, this, &TF_Nota_Entrada_Detalhe_Item::btnCalculoDifalClick);
    connect(cbNaoConsideraDesconto, &QCheckBox::clicked, this,
            [this] { ui::runGuarded(this, [&] { cbNaoConsideraDescontoClick(cbNaoConsideraDesconto); }); });
    ui::bindExit(edtDifaValorCombatePobreza, this, &TF_Nota_Entrada_Detalhe_Item::edtDifaValorCombatePobrezaExit);
    for (auto [edit, botao] : {std::pair{DBEdit38, SpeedButton11}, std::pair{DBEdit51, b_sit_pis_cofins},
                               std::pair{DBEdit49, b_base_credito}, std::pair{DBEdit50, b_tipo_credito},
                               std::pair{DBEditRubro, B_Rubro}, std::pair{edtObsCst, b_cst_obs}}) {
        ui::SpeedButton* b = botao;
        ui::bindKeyDown(edit, this, [b](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && b->isEnabled()) b->click();
        });
    }
}

bool TF_Nota_Entrada_Detalhe_Item::BuscaBaseICMS() {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ CASE WHEN NVL(C.IMPORTACAO, 0) = 1 OR NVL(C.NOTA_COMPLEMENTO, 0) = 1 "
                              "THEN 0 ELSE 1 END BUSCA_BASE_ICMS FROM ZELTA_MAT.NOTA_ENTRADA N "
                              "JOIN ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA "
                              "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQ_NOTA_ENTRADA"),
               {{QStringLiteral("SEQ_NOTA_ENTRADA"), valorDe(detalhe_->Q_Item_Entrada, "SEQUENCIAL_NOTA_ENTRADA")}}, 0,
               DataBaseName())
               .toInt() == 1;
}

void TF_Nota_Entrada_Detalhe_Item::verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                                                     const QString& situacao_pis_cofins, bool /*pergunta*/,
                                                     bool atualiza_base, bool atualiza_valor_imposto,
                                                     bool atualiza_base_ipi, bool atualiza_valor_ipi,
                                                     bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                                                     bool atualiza_valor_pis, bool atualiza_valor_cofins,
                                                     bool atualiza_valor_iss) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    db::Query& cab = detalhe_->Cabecalho();
    // 1. Nothing while the form sets itself up, on a closed note, or on a row not being edited.
    if (!executaVerificaSituacao || textoDe(cab, "SITUACAO") == QLatin1String("F") || !emEdicao(it)) return;
    const QString banco = DataBaseName();
    // 2. An ICMS transfer's "090" keeps the rate last typed.
    const int transferencia =
        Q_Categoria.active() && !Q_Categoria.isEmpty() ? int(Q_Categoria.fieldByName("NOTA_TRANSFERENCIA_ICMS").asInteger()) : 0;
    const bool transferencia090 =
        transferencia == 1 && textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA") == QLatin1String("090");
    const Decimal aliquotaNaoTributada = transferencia090 ? aliq_New : Decimal();
    // 3. The three situations.
    const TSituacaoIcms icms = situacaoIcms(situacao_icms, banco);
    const int tipoIpi = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM "
                                                         "ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO"),
                                          {{QStringLiteral("CODIGO"), situacao_ipi}}, 0, banco)
                            .toInt();
    int tipoPisCofins = 0, incideCustoMedio = 0;
    {
        db::Query q(banco);
        q.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) T, NVL(INCIDE_CUSTO_MEDIO, 0) I "
                              "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"),
               {{QStringLiteral("CODIGO"), situacao_pis_cofins}});
        if (!q.isEmpty()) {
            tipoPisCofins = int(q.fieldByName("T").asInteger());
            incideCustoMedio = int(q.fieldByName("I").asInteger());
        }
    }
    // 4. The DIFAL's internal rate and base are typed only under a nature of type "FE".
    QString tipoNatureza;
    if (!valorDe(it, "CODIGO_NATUREZA_OPERACAO").isNull())
        tipoNatureza = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ TIPO_NATUREZA, NOME FROM "
                                                        "ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
                                         {{QStringLiteral("CFOP"), valorDe(it, "CODIGO_NATUREZA_OPERACAO")}}, QVariant(), banco)
                           .toString();
    const bool fe = tipoNatureza == QLatin1String("FE");
    liga(DBEdit37, fe);
    liga(Edt_BaseDiferencialAliquota, fe);
    CKLIBERABASEDIF->setEnabled(fe);
    liga(Edt_DiferencialAliquota, false);
    // 5. The ICMS reduction.
    if (icms.tipo != 1) {
        liga(DBEdit16, false);
        poe(it, "ICMS", aliquotaNaoTributada);
        poe(it, "REDUCAO_ICMS", Decimal());
    } else if (icms.reducao != 0) {
        liga(DBEdit16, true);
    } else {
        liga(DBEdit16, false);
        poe(it, "REDUCAO_ICMS", Decimal());
    }
    // 6. ST with credit, or the ST withheld before without it.
    const bool comCredito = icms.substituicao == 1;
    gbIcmsStCredito->setEnabled(comCredito);
    for (ui::DBEdit* e : EditsIcmsStCredito) liga(e, comCredito);
    gbIcmsStRetido->setEnabled(!comCredito);
    if (comCredito) {
        DBLCBFormatoICMSST->setEnabled(false);
        for (ui::DBEdit* e : EditsIcmsStRetido) liga(e, false);
        if (db::Field* f = it.findField(QStringLiteral("FORMATO_ICMS_ST_RETIDO")); f && !f->isNull()) f->clear();
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            poe(it, c, Decimal());
    } else {
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
            poe(it, c, Decimal());
        DBLCBFormatoICMSST->setEnabled(formatoStLivre_);
        const int formato = valorDe(it, "FORMATO_ICMS_ST_RETIDO").toInt();
        if (formato == 1 || formato == 2) {
            for (ui::DBEdit* e : EditsIcmsStRetido) liga(e, true);
            if (decimalDe(it, "VALOR_ICMS_ST_RETIDO").isZero()) poe(it, "VALOR_ICMS_ST", Decimal());
        } else {
            for (int i = 0; i < 3; ++i) liga(EditsIcmsStRetido[i], false);
            liga(EditsIcmsStRetido[3], true);
        }
    }
    // 7. Deferral: typed only under a deferring situation, else 0 (an empty
    // percentage stays empty, so an untouched stored row stays unchanged).
    liga(edtIcmsDiferido, icms.diferimento == 1);
    if (icms.diferimento != 1) poe(it, "ICMS_DIFERIDO", Decimal());
    // 8. The ICMS and the item's shares of the note's discount and expenses;
    // a CIAP credit note keeps what was typed and spreads nothing.
    const Decimal m = decimalDe(it, "VALOR_MERCADORIA"), f = decimalDe(it, "VALOR_FRETE"), ipi = decimalDe(it, "VALOR_IPI");
    const bool semDesconto = valorDe(it, "NAO_CONSIDERA_DESCONTO").toInt() == 1;
    Decimal d, n;
    if (valorDe(cab, "CREDITO_CIAP").toInt() == 0) {
        Decimal aliquota = decimalDe(it, "ICMS"), reducao = decimalDe(it, "REDUCAO_ICMS"),
                base = decimalDe(it, "BASE_CALCULO_ICMS"), valor = decimalDe(it, "VALOR_ICMS_NFE"),
                despesas = decimalDe(it, "DESPESAS_ACESSORIAS"), desconto = decimalDe(it, "DESCONTO_NOTA");
        const Decimal baseAntes = base;
        const Decimal descontoNota = detalhe_->DBEdit8 && detalhe_->DBEdit8->isEnabled() ? decimalDe(cab, "DESCONTOS") : Decimal();
        const Decimal pauta = decimalDe(it, "VALOR_UNITARIO_PAUTA");
        const Decimal basePauta = pauta > 0 ? item::Redonda(decimalDe(it, "QUANTIDADE_CONVERSAO") * pauta, 2) : Decimal();
        // The situation's own type: a code just changed computes with it at once.
        CalculaValoresItemEntrada(aliquota, reducao, base, descontoNota, m,
                                  decimalDe(cab, "TOTAL_PRODUTOS") + decimalDe(cab, "VALOR_SERVICO"),
                                  decimalDe(cab, "DESPESAS_ACESSORIAS"), f,
                                  valorDe(it, "DESTACA_IPI_BASE_CALCULO_ICMS").toInt() == 1 ? ipi : Decimal(), icms.tipo,
                                  1, desconto, despesas, valor, atualiza_base ? 1 : 0, 1,
                                  valorDe(cab, "SEQUENCIAL_NOTA_ENTRADA").toDouble(),
                                  valorDe(it, "SEQUENCIAL_ITEM_ENTRADA").toDouble(), semDesconto ? 1 : 0,
                                  transferencia090 ? 1 : 0, decimalDe(it, "ICMS_DIFERIDO"), Decimal(),
                                  valorDe(it, "MODALIDADE_ICMS").toInt(), basePauta);
        poe(it, "ICMS", aliquota);
        poe(it, "REDUCAO_ICMS", reducao);
        // Imports and complements keep a base already there.
        if (BuscaBaseICMS() || baseAntes.isZero()) poe(it, "BASE_CALCULO_ICMS", base);
        if (atualiza_valor_imposto) poe(it, "VALOR_ICMS_NFE", valor);
        poe(it, "DESPESAS_ACESSORIAS", despesas);
        poe(it, "DESCONTO_NOTA", desconto);
        poe(it, "CODIGO_TIPO_TRIBUTACAO", icms.tipo);
        d = decimalDe(it, "DESPESAS_ACESSORIAS");
        n = decimalDe(it, "DESCONTO_NOTA");
        verificaCalculoDifal();
    }
    // 9. IPI; "Não Considerar Desconto" keeps the discount in its base.
    const Decimal nIpi = semDesconto ? Decimal() : n;
    if (tipoIpi == 1) {
        if (atualiza_base_ipi) poe(it, "BASE_CALCULO_IPI", m + d - nIpi + f);
        if (atualiza_valor_ipi) poe(it, "VALOR_IPI_NFE", decimalDe(it, "IPI") * decimalDe(it, "BASE_CALCULO_IPI") / 100);
    } else {
        poe(it, "IPI", Decimal());
        if (atualiza_base_ipi) poe(it, "BASE_CALCULO_IPI", m + d - nIpi + ipi + f);
        if (atualiza_valor_ipi) poe(it, "VALOR_IPI_NFE", Decimal());
    }
    // 10. to 12. PIS/COFINS, the one routine of both item forms.
    item::RecalculaPisCofinsItem(it,
                                 {valorDe(cab, "CODIGO_FORNECEDOR"), valorDe(cab, "CODIGO_EMPRESA"),
                                  valorDe(cab, "CREDITO_CIAP").toInt() != 0,
                                  valorDe(cab, "CATEGORIA_NOTA_COMPLEMENTO").toInt() != 0},
                                 atualiza_base_pis_cofins, atualiza_valor_pis, atualiza_valor_cofins);
    // 13. ISS.
    if (atualiza_base_iss) poe(it, "BASE_CALCULO_ISS", d + m - nIpi);
    if (atualiza_valor_iss) poe(it, "VALOR_ISS", decimalDe(it, "ALIQUOTA_ISS") * decimalDe(it, "BASE_CALCULO_ISS") / 100);
    // 14. A changed code sets the credit boxes again; 15. the old codes catch up.
    if (sit_trib_Old != sit_trib_New || sit_trib_pis_cofins_old != sit_trib_pis_cofins_new || sitTribIPIOld != sitTribIPINew)
        atualizaCreditosImpostos(icms.tipo, icms.substituicao, tipoIpi, tipoPisCofins, incideCustoMedio);
    sit_trib_Old = sit_trib_New;
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    sitTribIPIOld = sitTribIPINew;
}

void TF_Nota_Entrada_Detalhe_Item::atualizaCreditosImpostos(int tipoIcms, int substituicao, int tipoIpi,
                                                            int tipoPisCofins, int incideCustoMedio) {
    const auto marca = [this](ui::DBCheckBox* c, bool sim) {
        c->setChecked(sim);
        CaixaCreditoClick(c);
    };
    marca(cbIcms(), tipoIcms == 1 &&
                        CategoriaCreditaICMS(valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA")) == 1);
    marca(CBICMSST(), substituicao == 1);
    marca(cbIpi(), tipoIpi == 1);
    marca(cbPis(), tipoPisCofins == 1 && incideCustoMedio == 1);
    marca(cbCofins(), tipoPisCofins == 1 && incideCustoMedio == 1);
    sit_trib_Old = sit_trib_New;
}

void TF_Nota_Entrada_Detalhe_Item::CaixaCreditoClick(ui::DBCheckBox* caixa) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!caixa || !emEdicao(it)) return;
    if (db::Field* f = caixa->field(); f && (f->isNull() || f->value().toInt() != (caixa->isChecked() ? 1 : 0)))
        f->setValue(caixa->isChecked() ? 1 : 0);
    Valor_Unitario(caixa);
}

void TF_Nota_Entrada_Detalhe_Item::habilitaIcmsDestacado(int tipo) {
    const bool ligado = NotaAberta() && tipo >= 0 && tipo != 1;
    Edt_ValorIcmsDestacadoNfe->setEnabled(ligado);
    Edt_ValorIcmsDestacadoNfe->setDataReadOnly(!ligado);
    PintaCampo(Edt_ValorIcmsDestacadoNfe, ligado);
}

// --- IPI situation ---------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item::DBEdit38Enter(QObject*) {
    sitTribIPIOld = textoDe(detalhe_->Q_Item_Entrada, "SITUACAO_TRIBUTARIA_IPI");
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit38Exit(QObject* sender) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    sitTribIPINew = textoDe(it, "SITUACAO_TRIBUTARIA_IPI");
    if (sitTribIPINew.trimmed().isEmpty()) {
        if (db::Field* f = it.findField(QStringLiteral("DESCRICAO_SITUACAO_IPI")); f && !f->isNull()) f->clear();
        return;
    }
    const bool mudou = sitTribIPINew != sitTribIPIOld;
    // The show (no sender) changes nothing: it has arranged the IPI controls
    // and the override box itself, the item query brings the description,
    // and a stored row stays as it is.
    if (!sender) return;
    if (mudou) LiberaCaixa(chkLiberadoIPI);
    item::TCampoImpostoEdit aliquota(DBEdit5), valor(DBEditValorIpi);
    item::TMarcaCheckBox marca(chkLiberadoIPI);
    if (!item::ValidarSituacaoTributariaIPIEntrada(sitTribIPINew, false, aliquota, valor, &marca, DataBaseName()) &&
        paisEmpresa() != kPaisIva) {
        PageControl4->setActivePage(tsIPI);
        if (DBEdit38->isEnabled() && DBEdit38->isVisible()) DBEdit38->setFocus();
        return;
    }
    DescreveSituacaoIpi();
    verifica_situacao(textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA"), sitTribIPINew, textoDe(it, "SITUACAO_TRIBUTARIA_PIS"),
                      false, false, false, mudou, !chkLiberadoIPI->isChecked(), false, false, false, false, false);
}

void TF_Nota_Entrada_Detalhe_Item::DescreveSituacaoIpi() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant descricao = BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_SITUACAO_IPI"), QString(), textoDe(it, "SITUACAO_TRIBUTARIA_IPI"));
    if (db::Field* f = it.findField(QStringLiteral("DESCRICAO_SITUACAO_IPI")); f && f->asString() != descricao.toString())
        f->setValue(descricao);
}

void TF_Nota_Entrada_Detalhe_Item::DescreveSituacaoPisCofins() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QVariant descricao =
        BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("Descricao"),
                   QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QStringLiteral(" OPERACAO = 'E' "),
                   textoDe(it, "SITUACAO_TRIBUTARIA_PIS"));
    if (db::Field* f = it.findField(QStringLiteral("descricao_situacao_pis_cofins"));
        f && f->asString() != descricao.toString())
        f->setValue(descricao);
}

void TF_Nota_Entrada_Detalhe_Item::SpeedButton11Click(QObject*) {
    const QVariant escolhido = pesquisaPalavra().Open(
        QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_IPI \"Código\" "
                       "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY DESCRICAO"),
        2, 1, 1, pgWordSearch);
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(it)) return;
    it.fieldByName("SITUACAO_TRIBUTARIA_IPI").setValue(escolhido);
    DBEdit38Exit(SpeedButton11);
}

// --- PIS/COFINS situation --------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item::DBEdit51Enter(QObject*) {
    sit_trib_pis_cofins_old = textoDe(detalhe_->Q_Item_Entrada, "SITUACAO_TRIBUTARIA_PIS");
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit51Exit(QObject* sender) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QString codigo = textoDe(it, "SITUACAO_TRIBUTARIA_PIS");
    if (codigo.trimmed().isEmpty()) {
        if (db::Field* f = it.findField(QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS")); f && !f->isNull()) f->clear();
        return;
    }
    sit_trib_pis_cofins_new = codigo;
    const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
    // The show changes nothing, as for IPI.
    if (!sender) return;
    if (mudou) {
        LiberaCaixa(chkLiberadoPIS);
        LiberaCaixa(chkLiberadoCOFINS);
    }
    item::TCampoImpostoEdit aliquotaPis(DBEdit53), valorPis(DBEditValorPis), aliquotaCofins(DBEdit54),
        valorCofins(DBEditValorCofins);
    item::TMarcaCheckBox marcaPis(chkLiberadoPIS), marcaCofins(chkLiberadoCOFINS);
    if (!item::ValidarSituacaoTributariaPisCofinsEntrada(
            codigo, false, {&aliquotaPis, &valorPis, &aliquotaCofins, &valorCofins, &marcaPis, &marcaCofins},
            DataBaseName()) &&
        paisEmpresa() != kPaisIva) {
        PageControl4->setActivePage(tsPISCOFINS);
        if (DBEdit51->isEnabled() && DBEdit51->isVisible()) DBEdit51->setFocus();
        return;
    }
    DescreveSituacaoPisCofins();
    db::Query q(DataBaseName());
    q.open(QStringLiteral(
               "SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO, S.INCIDE_CUSTO_MEDIO, "
               "CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT, "
               "CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT, "
               "NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, "
               "NVL(S.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(S.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, "
               "NVL(S.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(S.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS "
               "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, ZELTA_FIS.EMPRESA E "
               "WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
           {{QStringLiteral("CODIGO"), codigo.toInt()},
            {QStringLiteral("CODIGO_EMPRESA"), valorDe(detalhe_->Cabecalho(), "CODIGO_EMPRESA")}});
    if (!q.isEmpty()) {
        const bool credita =
            q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger() == 1 && q.fieldByName("INCIDE_CUSTO_MEDIO").asInteger() == 1;
        for (ui::DBCheckBox* c : {cbPis(), cbCofins()}) {
            c->setChecked(credita);
            CaixaCreditoClick(c);
            c->setEnabled(false);
        }
        for (const char* campo : {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
                                  "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
            poe(it, campo, q.fieldByName(QString::fromLatin1(campo)).asDecimal());
        if (mudou) {
            poe(it, "ALIQUOTA_PERCENTUAL_PIS", q.fieldByName("ALIQ_PIS_DEFAULT").asDecimal());
            poe(it, "ALIQUOTA_PERCENTUAL_COFINS", q.fieldByName("ALIQ_COFINS_DEFAULT").asDecimal());
        }
    }
    verifica_situacao(textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA"), textoDe(it, "SITUACAO_TRIBUTARIA_IPI"), codigo, false,
                      false, false, false, false, mudou, false, !chkLiberadoPIS->isChecked(),
                      !chkLiberadoCOFINS->isChecked(), false);
}

void TF_Nota_Entrada_Detalhe_Item::b_sit_pis_cofinsClick(QObject*) {
    const QVariant escolhido = pesquisaPalavra().Open(
        QStringLiteral("SELECT /*PRG #1757*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" "
                       "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO_PIS_COFINS"),
        1, 2, 1, pgWordSearch);
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(it)) return;
    it.fieldByName("SITUACAO_TRIBUTARIA_PIS").setValue(escolhido);
    it.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(escolhido);
    DBEdit51Exit(b_sit_pis_cofins);
}

// --- DIFAL -------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item::verificaCalculoDifal() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!NotaAberta() || !emEdicao(it)) return;
    for (const char* c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (textoDe(it, c).trimmed().isEmpty()) return;
    recalculaDiferencialAliquota();
}

QString TF_Nota_Entrada_Detalhe_Item::FormaCalculoDifal() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    db::Query& cab = detalhe_->Cabecalho();
    // Under an occurrence bulletin the row keeps its own form.
    if (detalhe_->solicita_boletim_ocorrencia == 1) return textoDe(it, "FORMA_CALCULO_DIFAL");
    item::TChaveFormaDifal chave;
    chave.categoria = valorDe(cab, "SEQUENCIAL_CATEGORIA_ENTRADA");
    chave.ufOrigem = textoDe(cab, "UF_CLIENTE_FORNECEDOR");
    chave.ufDestino = textoDe(cab, "UF_EMPRESA");
    chave.natureza = valorDe(cab, "NATUREZA_ESTABELECIMENTO");
    chave.enquadramento = valorDe(cab, "ENQUADRAMENTO");
    chave.classificacaoFiscal = valorDe(it, "ID_CLASSIFICACAO_FISCAL");
    chave.dataEntrada = valorDe(cab, "DATA_ENTRADA").toDateTime();
    chave.fornecedor = valorDe(cab, "CODIGO_FORNECEDOR");
    return item::RetornaFormaCalculoDifal(chave, DataBaseName());
}

void TF_Nota_Entrada_Detalhe_Item::recalculaDiferencialAliquota() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QString forma = FormaCalculoDifal();
    if (db::Field* f = it.findField(QStringLiteral("FORMA_CALCULO_DIFAL")); f && f->asString() != forma) f->setAsString(forma);
    if (decimalDe(it, "VALOR_MERCADORIA") <= 0) return;
    const item::TDifal difal =
        item::CalcularDifal(forma, decimalDe(it, "BASE_CALCULO_ICMS"), decimalDe(it, "DIFERENCIAL_ALIQUOTA"),
                            decimalDe(it, "ALIQUOTA_ESTADO_ORIGEM"), decimalDe(it, "ALIQUOTA_ICMS_INTERNO"),
                            CKLIBERABASEDIF->isChecked(), decimalDe(it, "BASE_DIFERENCIAL_ALIQUOTA"), DataBaseName());
    poe(it, "VALOR_DIFERENCIAL_ALIQUOTA", difal.valor);
    poe(it, "BASE_DIFERENCIAL_ALIQUOTA", difal.base);
}

// --- Books observation, IVA "Rubro", credit base and type, tax pages ----------

void TF_Nota_Entrada_Detalhe_Item::AjustaObservacaoLivros(bool mudou, QWidget* aliquota) {
    if (textoDe(detalhe_->Cabecalho(), "SITUACAO") == QLatin1String("F")) {
        dbCheckImprimeObsLivros->setEnabled(false);
        return;
    }
    const bool taxaFechada = !aliquota->isEnabled();
    dbCheckImprimeObsLivros->setEnabled(taxaFechada);
    if (!mudou) return;
    if (sit_trib_Old.isEmpty()) {
        dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
        return;
    }
    const auto tipoDe = [](const QString& c) {
        return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ CODIGO_TIPO_TRIBUTACAO FROM "
                                                "ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C"),
                                 {{QStringLiteral("C"), c}}, QVariant(), DataBaseName())
            .toString();
    };
    const QString antes = tipoDe(sit_trib_Old), depois = tipoDe(sit_trib_New);
    if (antes == QLatin1String("1") && depois != QLatin1String("1"))
        dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
    else if (antes != QLatin1String("1") && depois == QLatin1String("1"))
        dbCheckImprimeObsLivros->setChecked(taxaFechada);
}

void TF_Nota_Entrada_Detalhe_Item::DBEditRubroExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    const QString codigo = textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA");
    if (codigo.trimmed().isEmpty()) {
        if (db::Field* f = it.findField(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")); f && !f->isNull() && emEdicao(it))
            f->clear();
        throw Abort();
    }
    if (!emEdicao(it)) return;
    const QString descricao = BuscaValor(QStringLiteral("ZELTA_FIS.Situacao_tributaria"), QStringLiteral("descricao"),
                                         QStringLiteral("codigo_situacao_tributaria"), QString(), codigo)
                                  .toString();
    if (db::Field* f = it.findField(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")); f && f->asString() != descricao)
        f->setAsString(descricao);
    sit_trib_New = codigo;
    const bool mudou = sit_trib_New != sit_trib_Old;
    // The IVA rate edit stands for the ICMS rate here.
    AjustaObservacaoLivros(mudou, EditsIva[2]);
    const bool recalcula = mudou || (EditsIva[0]->isEnabled() && EditsIva[0]->isVisible());
    verifica_situacao(codigo, textoDe(it, "SITUACAO_TRIBUTARIA_IPI"), textoDe(it, "SITUACAO_TRIBUTARIA_PIS"), false,
                      recalcula, recalcula, false, false, false, false, false, false, false);
    Valor_Unitario(DBEditRubro);
}

namespace {

// The ICMS situations by description; the chosen code, null when none.
QVariant pesquisaSituacaoIcms() {
    return pesquisaPalavra().Open(
        QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" "
                       "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO"),
        2, 1, 1, pgWordSearch);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item::B_RubroClick(QObject*) {
    const QVariant escolhido = pesquisaSituacaoIcms();
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(it)) return;
    it.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(escolhido);
    DBEditRubroExit(B_Rubro);
}

void TF_Nota_Entrada_Detalhe_Item::DBEditCSTOBSExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    db::Field* descricao = it.findField(QStringLiteral("DESC_CST_OBS_ICMS"));
    const QString codigo = textoDe(it, "IMPRIME_OBS_CST_ICMS_NOTA");
    if (codigo.trimmed().isEmpty()) {
        if (descricao && !descricao->isNull() && emEdicao(it)) descricao->clear();
        throw Abort();
    }
    const QString texto = BuscaValor(QStringLiteral("ZELTA_FIS.Situacao_tributaria"), QStringLiteral("descricao"),
                                     QStringLiteral("codigo_situacao_tributaria"), QString(), codigo)
                              .toString();
    if (descricao && emEdicao(it) && descricao->asString() != texto) descricao->setAsString(texto);
}

void TF_Nota_Entrada_Detalhe_Item::b_cst_obsicmsClick(QObject*) {
    const QVariant escolhido = pesquisaSituacaoIcms();
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (escolhido.isNull() || !emEdicao(it)) return;
    it.fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").setValue(escolhido);
    DBEditCSTOBSExit(b_cst_obs);
}

namespace {

// The credit base or type the CFOP allows, its description into `campoDescricao`.
void validaCredito(db::Query& it, ui::DBEdit* edit, const char* campoCodigo, const char* campoDescricao,
                   bool (*valida)(QString&, const QVariant&, const QVariant&, const QString&), const QString& banco) {
    db::Field* descricao = it.findField(QString::fromLatin1(campoDescricao));
    const QVariant codigo = valorDe(it, campoCodigo);
    if (codigo.toString().trimmed().isEmpty()) {
        if (descricao && !descricao->isNull() && emEdicao(it)) descricao->clear();
        return;
    }
    QString texto;
    const bool ok = valida(texto, valorDe(it, "CODIGO_NATUREZA_OPERACAO"), codigo, banco);
    if (descricao && emEdicao(it) && descricao->asString() != texto) descricao->setAsString(texto);
    if (ok) return;
    if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
    throw Abort();
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item::DBEdit49Exit(QObject*) {
    validaCredito(detalhe_->Q_Item_Entrada, DBEdit49, "CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO",
                  &item::ValidarBaseCreditoCFOP, DataBaseName());
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit50Exit(QObject*) {
    validaCredito(detalhe_->Q_Item_Entrada, DBEdit50, "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO",
                  &item::ValidarTipoCreditoCFOP, DataBaseName());
}

void TF_Nota_Entrada_Detalhe_Item::b_base_creditoClick(QObject*) {
    if (pesquisaCredito(QStringLiteral("BASE"), "CODIGO_BASE_CREDITO")) DBEdit49Exit(b_base_credito);
}

void TF_Nota_Entrada_Detalhe_Item::b_tipo_creditoClick(QObject*) {
    if (pesquisaCredito(QStringLiteral("TIPO"), "CODIGO_TIPO_CREDITO")) DBEdit50Exit(b_tipo_credito);
}

bool TF_Nota_Entrada_Detalhe_Item::pesquisaCredito(const QString& tipo, const char* campo) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    // Only the row's CFOP, a number, and the fixed table kind go into the statement.
    const qint64 cfop = valorDe(it, "CODIGO_NATUREZA_OPERACAO").toLongLong();
    const QVariant escolhido = pesquisaPalavra().Open(
        QStringLiteral("SELECT /*PRG #1757*/ B.CODIGO_CREDITO \"Código\", B.DESCRICAO \"Descrição\" "
                       "FROM ZELTA_FIS.%1_CREDITO_PIS_COFINS B, ZELTA_FIS.%1_CREDITO_CFOP C "
                       "WHERE C.CODIGO_%1_CREDITO = B.CODIGO_CREDITO AND C.CODIGO_NATUREZA_OPERACAO = %2 "
                       "ORDER BY B.CODIGO_CREDITO")
            .arg(tipo)
            .arg(cfop),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull() || !emEdicao(it)) return false;
    it.fieldByName(QString::fromLatin1(campo)).setValue(escolhido);
    return true;
}

void TF_Nota_Entrada_Detalhe_Item::PageControl4Change(QObject*) {
    ui::TabSheet* pagina = PageControl4->activePage();
    QWidget* alvo = nullptr;
    if (pagina == tsICMS)
        alvo = DBEdit20;
    else if (pagina == tsICMSST)
        alvo = EditsIcmsStCredito.value(1);
    else if (pagina == tsIPI)
        alvo = DBEdit38;
    else if (pagina == tsPISCOFINS)
        alvo = DBEdit51;
    else if (pagina == tsISS)
        alvo = DBEdit58;
    else if (pagina == tsIVA)
        alvo = DBEditRubro;
    if (alvo && alvo->isEnabled() && alvo->isVisible()) alvo->setFocus();
}

// --- DIFAL share between the states -------------------------------------------

void TF_Nota_Entrada_Detalhe_Item::calculaDifalPartilha() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!emEdicao(it)) return;
    const QString forma = FormaCalculoDifal();
    // Whatever the path, the row ends with the form.
    const auto escreveForma = qScopeGuard([&] {
        if (db::Field* f = it.findField(QStringLiteral("FORMA_CALCULO_DIFAL")); f && f->asString() != forma)
            f->setAsString(forma);
    });
    if (decimalDe(it, "DIFAL_PERCENTUAL_POBREZA") <= 0) poe(it, "DIFAL_PERCENTUAL_POBREZA", Decimal());
    if (decimalDe(it, "DIFAL_PERCENTUAL_PARTILHA").isZero()) poe(it, "DIFAL_PERCENTUAL_PARTILHA", Decimal(100));
    const Decimal destino = decimalDe(it, "DIFAL_ALIQUOTA_ICMS_DESTINO"),
                  interestadual = decimalDe(it, "DIFAL_ALIQUOTA_INTERESTADUAL"),
                  partilha = decimalDe(it, "DIFAL_PERCENTUAL_PARTILHA"),
                  reducao = decimalDe(it, "DIFAL_ALIQUOTA_REDUCAO_DESTINO"),
                  pobreza = decimalDe(it, "DIFAL_PERCENTUAL_POBREZA");
    const auto zera = [&] {
        for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
                              "DIFAL_VALOR_COMBATE_POBREZA"})
            poe(it, c, Decimal());
    };
    if (destino > 0 && interestadual > 0 && partilha > 0) {
        if (decimalDe(it, "VALOR_MERCADORIA") <= 0) return;
        // A gross-up by a destination rate of 100 % or more has no base: refused, nothing computed.
        if (forma != QLatin1String("U") && (reducao > 0 || pobreza > 0)) {
            Decimal j = (destino + pobreza) / 100;
            if (j >= 1 && destino < 100) j = destino / 100;
            if (j >= 1) {
                zera();
                ui::Dialogs::messageDlg(QStringLiteral("A Alíquota UF Término somada ao Fundo de Pobreza atinge 100%: "
                                                       "não é possível calcular a base do DIFAL.\nPor Favor Verifique!"),
                                        ui::mtWarning, ui::mbOK);
                if (edtDifalAliquotaDestino->isVisible() && edtDifalAliquotaDestino->isEnabled())
                    edtDifalAliquotaDestino->setFocus();
                return;
            }
        }
        const Decimal base = decimalDe(it, "BASE_CALCULO_ICMS");
        const Decimal diferencial =
            item::CalcularDiferencialAliquota(interestadual.toVariant(), destino.toVariant(), DataBaseName());
        const item::TDifal difal =
            item::CalcularDifal(forma, base, diferencial, interestadual, destino, false, Decimal(), DataBaseName());
        const item::TPartilhaDifal r =
            item::CalculaPartilha(forma, base, destino, interestadual, partilha, reducao, pobreza, difal);
        poe(it, "DIFAL_BASE_ICMS_DESTINO", r.baseDestino);
        poe(it, "DIFAL_VALOR_ICMS_DESTINO", r.valorDestino);
        poe(it, "DIFAL_VALOR_ICMS_INICIO", r.valorInicio);
        poe(it, "DIFAL_VALOR_COMBATE_POBREZA", r.valorPobreza);
        return;
    }
    zera();
    if (destino <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("A Alíquota UF Término não foi informada.\nPor Favor Verifique!"),
                                ui::mtWarning, ui::mbOK);
        if (edtDifalAliquotaDestino->isVisible() && edtDifalAliquotaDestino->isEnabled()) edtDifalAliquotaDestino->setFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item::btnCalculoDifalClick(QObject* sender) {
    calculaDifalPartilha();
    edtDifaValorCombatePobrezaExit(sender);
}

void TF_Nota_Entrada_Detalhe_Item::edtDifaValorCombatePobrezaExit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (decimalDe(it, "VALOR_ICMS_DESTACADO_NFE") <= 0 ||
        item::BuscaLiminarExcluirIcmsBasePis(valorDe(detalhe_->Cabecalho(), "CODIGO_FORNECEDOR"), DataBaseName()) != 1)
        return;
    verifica_situacao(textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA"), textoDe(it, "SITUACAO_TRIBUTARIA_IPI"),
                      textoDe(it, "SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, true, false,
                      !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), false);
}

void TF_Nota_Entrada_Detalhe_Item::cbNaoConsideraDescontoClick(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!isVisible() || !emEdicao(it)) return;
    if (db::Field* f = it.findField(QStringLiteral("NAO_CONSIDERA_DESCONTO"));
        f && f->value().toInt() != (cbNaoConsideraDesconto->isChecked() ? 1 : 0))
        f->setValue(cbNaoConsideraDesconto->isChecked() ? 1 : 0);
    for (ui::DBCheckBox* c :
         {chkLiberaBase, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
        LiberaCaixa(c);
    verifica_situacao(textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA"), textoDe(it, "SITUACAO_TRIBUTARIA_IPI"),
                      textoDe(it, "SITUACAO_TRIBUTARIA_PIS"), false, true, true, true, true, true, true, true, true, true);
}

// --- Purchase quantity ---------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item::DBEdit13Enter(QObject*) {
    verificaBoletimNotaEntrada();
    db::Query& it = detalhe_->Q_Item_Entrada;
    quantidade_Old = DBEdit13->text().trimmed().isEmpty() ? Decimal() : decimalDe(it, "QUANTIDADE_CONVERSAO");
    Qtde_Old = quantidade_Old;
}

void TF_Nota_Entrada_Detalhe_Item::DBEdit13Exit(QObject*) {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!DBEdit13->isEnabled() || DBEdit13->isReadOnly() || !emEdicao(it)) return;
    // 1. The stock quantity by the unit's conversion factor.
    if (vCalculaQtdeEstoque) {
        const Decimal fator = db::values::toDecimal(db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ zelta_mat.f_fator_conversao_compra(:cod_material,:unidade) "
                           "FATOR_CONVERSAO FROM Dual"),
            {{QStringLiteral("cod_material"), valorDe(it, "CODIGO_MATERIAL").toLongLong()},
             {QStringLiteral("unidade"), valorDe(it, "CODIGO_UNIDADE_MEDIDA")}},
            0, DataBaseName()));
        poe(it, "QUANTIDADE_UND", fator * decimalDe(it, "QUANTIDADE_CONVERSAO"));
    }
    // 2. The values.
    Valor_Total_Item(DBEdit13);
    Valor_Unitario(DBEdit13);
    Valor_Total(DBEdit13);
    // 3. and 4. A changed quantity lets every typed value go.
    quantidade_new = decimalDe(it, "QUANTIDADE_CONVERSAO");
    const bool mudou = quantidade_Old != quantidade_new;
    if (mudou)
        for (ui::DBCheckBox* c :
             {chkLiberaBase, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
            LiberaCaixa(c);
    // 5. The taxes.
    verifica_situacao(textoDe(it, "CODIGO_SITUACAO_TRIBUTARIA"), textoDe(it, "SITUACAO_TRIBUTARIA_IPI"),
                      textoDe(it, "SITUACAO_TRIBUTARIA_PIS"), false, !chkLiberaBase->isChecked(),
                      !chkLiberadoICMS->isChecked(), mudou, !chkLiberadoIPI->isChecked(), mudou, mudou,
                      !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), !chkLiberadoISS->isChecked());
    // 6. A single asset being added is the "Agregado" tab's.
    if (tsAgregado)
        tsAgregado->setTabVisible(quantidade_new == Decimal(1) && vOperacaoControlePatrimonial == QLatin1Char('A'));
    // 7.
    quantidade_Old = quantidade_new;
}

} // namespace zelta
