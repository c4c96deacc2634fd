// The item form's operation nature and tax situations: which tax edits a
// line's four situations open, and what they force to zero.
#include "edoc/RegrasTributacaoSaida.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QLabel>

namespace zelta {

using core::Decimal;

namespace {

Decimal dec(const db::Field& f) { return f.isNull() ? Decimal(0) : f.asDecimal(); }

// A situation's taxation type and zero-rate flag; a code with no row reads 0, 0.
struct Tipo {
    int tributacao = 0, reducao = 0, st = 0, zero = 0;
};

Tipo tipoIcms(const QString& codigo) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) T, NVL(CODIGO_TIPO_REDUCAO, 0) R, "
                          "NVL(SUBSTITUICAO_TRIBUTARIA, 0) S FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE "
                          "CODIGO_SITUACAO_TRIBUTARIA = :C"),
           {{QStringLiteral("C"), codigo}});
    if (q.isEmpty()) return {};
    return {int(q.fieldByName("T").asInteger()), int(q.fieldByName("R").asInteger()),
            int(q.fieldByName("S").asInteger()), 0};
}

Tipo tipo(const char* tabela, const char* chave, const QString& codigo) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) T, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) Z FROM %1 WHERE "
                          "%2 = :C")
               .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)),
           {{QStringLiteral("C"), codigo}});
    if (q.isEmpty()) return {};
    return {int(q.fieldByName("T").asInteger()), 0, 0, int(q.fieldByName("Z").asInteger())};
}

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::habilita(std::initializer_list<const char*> nomes, bool habilitado) {
    for (const char* n : nomes)
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(n))) {
            ui::applyLook(w, habilitado ? ui::Look::Editable : ui::Look::Disabled);
            w->setEnabled(habilitado);
        }
}

void TF_Nota_Avulsa_Detalhe_Item::zera(std::initializer_list<const char*> campos) {
    for (const char* c : campos) item().fieldByName(c).setAsInteger(0);
}

void TF_Nota_Avulsa_Detalhe_Item::verifica_situacao(const QString& icms, const QString& ipi, const QString& cofins,
                                                    const QString& pis) {
    const Tipo i = tipoIcms(icms);
    V_CodigoTipoTributacao = i.tributacao;
    V_CodigoTipoReducao = i.reducao;
    V_CodigoSituacaoTributaria = icms;
    const Tipo p = tipo("ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI", ipi);
    const Tipo sp = tipo("ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS", pis);
    const Tipo sc = tipo("ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS", cofins);
    const bool complementar = v_nota_complementar == 1;
    db::DataSet& l = item();
    // An ICMS-transfer note keeps the rate typed on an untaxed line.
    const bool mantemAliquota = detalhe.NFE_transferencia_icms == 1 && dec(l.fieldByName("ICMS")) > Decimal(0);

    if (i.tributacao == 1) {
        habilita({"DBEdit10", "DBEdit30"}, i.reducao != 0);
        if (i.reducao == 0) {
            zera({"REDUCAO_BASE_ICMS"});
            old_reducao_base_icms = old_aliquota_desoneracao = Decimal(0);
        }
        habilita({"DBEdit6", "DBEdit21"}, true);
        // The manual bases stay locked on a note that is neither open nor divergent.
        const QString situacao = detalhe.nota.fieldByName("SITUACAO").asString();
        habilita({"chkLiberadaBaseICMS", "chkLiberadaBaseICMS2"}, situacao.isEmpty() || situacao == u"D");
        if (complementar) habilita({"DBEdit19", "DBEdit20"}, true);
    } else {
        habilita(
            {"DBEdit10", "DBEdit6", "DBEdit20", "DBEdit21", "DBEdit30", "chkLiberadaBaseICMS", "chkLiberadaBaseICMS2"},
            false);
        zera({"BASE_ICMS_MANUAL"});
        if (complementar) habilita({"DBEdit19"}, true);
        if (!mantemAliquota) {
            zera({"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"});
            old_reducao_base_icms = old_aliquota_desoneracao = Decimal(0);
        }
    }

    const std::initializer_list<const char*> paginaSt = {
        "edtBaseSt",       "edtAliquotaSt",       "edtReducaoSt",       "edtValorSt",      "cbFormatoStRetido",
        "edtBaseStRetido", "edtAliquotaStRetido", "edtReducaoStRetido", "edtValorStRetido"};
    if (i.st == 1) {
        Q_ICMSST.close();
        Q_ICMSST.open();
        cbFormatoStRetido->reloadList();
        habilita(paginaSt, true);
        if (dec(l.fieldByName("ALIQUOTA_ICMS_ST")) <= Decimal(0))
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
                  "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"});
        if (l.fieldByName("MODALIDADE_ICMS_ST").isNull())
            l.fieldByName("MODALIDADE_ICMS_ST").setValue(l.fieldByName("MODALIDADE_ICMS").value());
        if (i.tributacao == 1) {
            habilita({"DBEdit42"}, i.reducao != 0);
            if (i.reducao == 0) zera({"REDUCAO_BASE_ICMS_ST"});
            habilita({"DBEdit22", "DBEdit23", "DBEdit41"}, true);
        } else {
            habilita({"DBEdit22", "DBEdit23", "DBEdit41", "DBEdit42"}, false);
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
        }
    } else {
        habilita(paginaSt, false);
        habilita({"DBEdit22", "DBEdit23", "DBEdit41", "DBEdit42"}, false);
        zera({"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
    }

    if (p.tributacao != 1 || p.zero == 1) {
        habilita({"DBEdit1", "DBEdit13", "DBEdit38", "DBEdit39"}, false);
        if (complementar) habilita({"DBEdit37"}, true);
        zera({"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"});
        TaxaExit();
    } else {
        habilita({"DBEdit1", "DBEdit13", "DBEdit38"}, true);
        if (complementar) habilita({"DBEdit37", "DBEdit39"}, true);
    }

    if (metodo_pis_cofins == u"METODO_A") {
        const auto contribuicao = [&](int t, int zero, std::initializer_list<const char*> edits, const char* aliquota,
                                      const char* valor, const char* base) {
            habilita(edits, t == 1 && zero != 1);
            if (t == 1) return;
            item().fieldByName(aliquota).setAsInteger(0);
            item().fieldByName(valor).setAsInteger(0);
            if (t != 2 && t != 3) item().fieldByName(base).setAsInteger(0);
        };
        contribuicao(sp.tributacao, sp.zero, {"DBEdit32", "DBEdit44"}, "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
                     "BASE_CALCULO_PIS");
        // A PIS type other than 1, 2 or 3 stands for COFINS too.
        const bool outro = sp.tributacao != 1 && sp.tributacao != 2 && sp.tributacao != 3;
        contribuicao(outro ? sp.tributacao : sc.tributacao, sc.zero, {"DBEdit35", "DBEdit45"},
                     "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "BASE_CALCULO_COFINS");
    } else if (complementar) {
        habilita({"DBEdit31", "DBEdit29", "DBEdit34", "DBEdit40"}, true);
        habilita({"DBEdit32", "DBEdit33"}, sp.zero != 1);
        habilita({"DBEdit35", "DBEdit36"}, sc.zero != 1);
    } else {
        habilita({"DBEdit43", "DBEdit44", "DBEdit45", "DBEdit32", "DBEdit29", "DBEdit35", "DBEdit40"}, false);
    }

    if (icms == u"090" && detalhe.NFE_transferencia_icms == 1) habilita({"DBEdit51", "DBEdit6", "DBEdit50"}, true);
    V_CSTTributacaoMonofasica = tributacao_item_saida::CodigoMonofasico(icms);
}

void TF_Nota_Avulsa_Detalhe_Item::verificaSituacaoDaLinha() {
    db::DataSet& l = item();
    verifica_situacao(
        l.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), l.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
        l.fieldByName("SITUACAO_TRIBUTARIA_COFINS").asString(), l.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString());
}

void TF_Nota_Avulsa_Detalhe_Item::ConfiguraCamposDesoneracao() {
    V_exige_beneficio_fiscal_icms =
        BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0)"),
                   QStringLiteral("CODIGO_EMPRESA"), QString(), detalhe.nota.fieldByName("CODIGO_EMPRESA").value())
            .toInt();
    const bool mostra = V_exige_beneficio_fiscal_icms == 1;
    for (const char* n : {"DBEditaliqdeson", "DBEditvldeson", "edtAliquotaDesoneracao", "edtValorDesoneracao"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(n))) {
            w->setVisible(mostra);
            if (QWidget* r = rotulos.value(w)) r->setVisible(mostra);
        }
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit15Enter() {
    old_cfop = item().fieldByName("CODIGO_NATUREZA_OPERACAO").asString();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit15Exit() {
    db::DataSet& l = item();
    if (editando() && !l.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) {
        // The DIFAL page follows the CFOP whether it passes or not.
        struct Difal {
            TF_Nota_Avulsa_Detalhe_Item& f;
            ~Difal() { f.HabilitaAbaDifal(); }
        } difal{*this};
        db::Query n(DataBaseName());
        const std::optional<Decimal> codigo = Decimal::tryParse(DBEdit15->text());
        n.open(QStringLiteral("SELECT /*PRG# 4489*/ NOME, TIPO_NATUREZA FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE "
                              "CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'"),
               {{QStringLiteral("C"), codigo ? codigo->toVariant() : QVariant()}});
        QString recusa = n.isEmpty() ? QStringLiteral("Natureza de Operação inexistente !") : QString();
        if (recusa.isEmpty()) {
            const QString ufEmpresa =
                BuscaValor(QStringLiteral("ZELTA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                           QString(), detalhe.nota.fieldByName("CODIGO_EMPRESA").value())
                    .toString();
            recusa = tributacao_item_saida::RecusaNatureza(n.fieldByName("TIPO_NATUREZA").asString(), ufEmpresa,
                                                           detalhe.nota.fieldByName("ESTADO_CLIENTE").asString(),
                                                           detalhe.valida_cfop == 1);
        }
        if (!recusa.isEmpty()) {
            ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
            if (DBEdit15->isVisible()) DBEdit15->setFocus();
            zelta::abort();
        }
        l.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setAsString(n.fieldByName("NOME").asString().toUpper());
        if (l.fieldByName("CODIGO_NATUREZA_OPERACAO").asString() != old_cfop) parametros_pis_cofins_metodo_b();
    }
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit25Enter() {
    situacaoTributariaICMSAnterior = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit25Exit() {
    db::DataSet& l = item();
    const QString codigo = DBEdit25->text();
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT DESCRICAO, NVL(DIFERIMENTO, 0) D, NVL(CODIGO_TIPO_TRIBUTACAO, 0) T, "
                          "NVL(CODIGO_TIPO_REDUCAO, 0) R FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE "
                          "CODIGO_SITUACAO_TRIBUTARIA = :C"),
           {{QStringLiteral("C"), codigo}});
    l.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA")
        .setValue(q.isEmpty() ? QVariant() : q.fieldByName("DESCRICAO").value());
    V_Diferimento = q.isEmpty() ? 0 : int(q.fieldByName("D").asInteger());
    V_CodigoTipoTributacao = q.isEmpty() ? 0 : int(q.fieldByName("T").asInteger());
    V_CodigoTipoReducao = q.isEmpty() ? 0 : int(q.fieldByName("R").asInteger());
    V_CodigoSituacaoTributaria = codigo;
    if (Tab_ICMS->tabVisible()) {
        if (V_Diferimento != 1) {
            zera({"ICMS_DIFERIDO"});
            habilita({"DBEdit4icmsdiferido"}, false);
        } else {
            habilita({"DBEdit4icmsdiferido"}, true);
            if (dec(l.fieldByName("ICMS_DIFERIDO")) == Decimal(0))
                l.fieldByName("ICMS_DIFERIDO").setAsDecimal(vicmsDiferidoGrupoICMS);
            if (dec(l.fieldByName("ICMS")) == Decimal(0)) l.fieldByName("ICMS").setAsDecimal(V_aliquota_ICMS);
        }
    }
    if (detalhe.NFE_transferencia_icms == 1) zera({"ICMS", "VALOR_ICMS_NFE"});
    verificaSituacaoDaLinha();
    if (codigo == situacaoTributariaICMSAnterior) return;
    const QWidget* reducao = findChild<QWidget*>(QStringLiteral("DBEdit30"));
    if (V_PossuiResolucaoSefaz_33 == 1 && dec(l.fieldByName("REDUCAO_BASE_ICMS")) == Decimal(0) &&
        V_ReducaoBeneficioFiscal > Decimal(0) && reducao->isEnabled() && DBEdit10->isEnabled())
        l.fieldByName("REDUCAO_BASE_ICMS").setAsDecimal(V_ReducaoBeneficioFiscal);
    CalculaDesoneracaoBeneficio();
    situacaoTributariaICMSAnterior = codigo;
    V_CSTTributacaoMonofasica = tributacao_item_saida::CodigoMonofasico(codigo);
    const bool servico = l.fieldByName("TIPO").asString() == u"S";
    if (servico || !V_CSTTributacaoMonofasica) {
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        l.fieldByName("MOTREDADREM").setAsInteger(9);
        habilita({"BEdt_adRemICMSReten", "Edt_adRemICMSRet", "BEdt_qBCMonoReten", "Edt_vICMSMonoReten",
                  "Edt_qBCMonoRet", "Edt_vICMSMonoRet"},
                 false);
    } else {
        CarregaParametrosMonofasico();
        if (!Pn_TributacaoMonofasica->isHidden()) CalculaMonofasico();
    }
    const bool mono = V_CSTTributacaoMonofasica;
    const QString legendas[4][2] = {{QStringLiteral("Alíquota"), QStringLiteral("Valor ad rem")},
                                    {QStringLiteral("Base Cálculo"), QStringLiteral("Base ICMS Monofásico")},
                                    {QStringLiteral("Valor Imposto"), QStringLiteral("Valor ICMS")},
                                    {QString(), QString()}};
    const ui::DBEdit* edits[3] = {DBEdit6, DBEdit51, DBEdit50};
    for (int k = 0; k < 3; ++k)
        if (QWidget* r = rotulos.value(const_cast<ui::DBEdit*>(edits[k])))
            static_cast<QLabel*>(r)->setText(legendas[k][mono]);
}

} // namespace zelta
