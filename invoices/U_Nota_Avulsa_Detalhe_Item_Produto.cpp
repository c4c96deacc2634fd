// The item form's product or service entry: the line filled from the master
// data and, on a new line, from the product's ICMS group for the recipient's
// region and the note's category.
#include "edoc/RegrasTributacaoSaida.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

using core::Decimal;

namespace {

std::optional<Decimal> opcional(const QVariant& v) {
    return v.isNull() || !v.isValid() ? std::nullopt : std::optional<Decimal>(db::values::toDecimal(v));
}

const char* const kSqlGrupo =
    "SELECT /*PRG# 4489*/ G.CODIGO_SITUACAO_TRIBUTARIA, G.CST_SIMPLES_NACIONAL, G.CST_CONSUMIDOR_FINAL, G.ALIQUOTA, "
    "       G.ALIQUOTA_SIMPLES_NACIONAL, G.ALIQUOTA_CONSUMIDOR_FINAL, G.REDUCAO, G.REDUCAO_SIMPLES_NACIONAL, "
    "       G.REDUCAO_CONSUMIDOR_FINAL, G.ICMS_DIFERIDO, G.ICMS_DIFERIDO_SIMPLES_NACIONAL, "
    "       G.ICMS_DIFERIDO_CONSUMIDOR_FINAL, NVL(G.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) POSSUI_EXCEC_SIMPLES_NACIONAL, "
    "       NVL(G.REDUCAO_SUBSTITUICAO, 0) REDUCAO_SUBSTITUICAO, NVL(G.ICMS_INTERNO, 0) ICMS_INTERNO, "
    "       NVL(G.MOTREDADREM, 9) MOTREDADREM, G.ADREMICMSRETEN, G.ADREMICMSRET, NVL(G.ALIQUOTA_DESTINO, 0) "
    "       ALIQUOTA_DESTINO, NVL(G.AGREGAR_IPI_ICMS, 0) AGREGAR_IPI_ICMS, CF.CODIGO_SITUACAO_IPI, "
    "       NVL(P.INDICE_MISTURA, 0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP, G.IVA_INCISO, "
    "       G.ALIQUOTA_INTERNA_DEST_DIFAL, G.ALIQ_INT_REDUCAO_DEST_DIFAL, "
    "       CASE WHEN G.TIPO_FUNDO_POBREZA_DIFAL = 'G' THEN G.ALIQUOTA_FUNDO_POBREZA_DIFAL ELSE "
    "         (SELECT FP.PERCENTUAL_FUNDO_POBREZA FROM ZELTA_VEN.ALIQUOTA_FUNDO_POBREZA FP WHERE FP.UF = :UF "
    "           AND FP.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL) END ALIQUOTA_FUNDO_POBREZA_DIFAL, "
    "       NVL(BID.ALIQUOTA_DESONERACAO, 0) ALIQUOTA_DESONERACAO_BENEFICIO, "
    "       NVL(BID.POSSUI_RESOLUCAO_SEFAZ_33, 0) POSSUI_RESOLUCAO_SEFAZ_33, "
    "       NVL(BID.ALIQUOTA_BENEFICIO_FISCAL, 0) ALIQUOTA_BENEFICIO_FISCAL, "
    "       NVL(BID.REDUCAO_BENEFICIO_FISCAL, 0) REDUCAO_BENEFICIO_FISCAL, "
    "       CASE WHEN BID.POSSUI_RESOLUCAO_SEFAZ_33 = 1 THEN BID.CODIGO_AJUSTE END CODIGO_AJUSTE_ICMS_DESONERADO, "
    "       NVL(BCP.ALIQUOTA_CREDITO_PRESUMIDO, 0) ALIQUOTA_CREDITO_PRESUMIDO, "
    "       NVL(BCP.ALIQUOTA_RETENCAO, 0) ALIQUOTA_RETENCAO, BCP.BENEFICIO_FISCAL, BCP.UF UF_BENEFICIO, BCP.DECRETO, "
    "       BCP.CODIGO_AJUSTE, BCP.ID_HISTORICO_ICMS, BCP.OBSERVACAO, "
    "       NVL(BCP.GERAR_TITULO_PAGAR_RETENCAO, 0) GERAR_TITULO_PAGAR_RETENCAO, BCP.CODIGO_AJUSTE_APURACAO, "
    "       BCP.ALIQUOTA_CUSTO_ICMS, NVL(G.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, "
    "       NVL(G.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(G.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, "
    "       NVL(G.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(G.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS "
    "  FROM ZELTA_VEN.PRODUTO PR, ZELTA_VEN.PRODUTO P, ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_FIS.CLASSIFICACAO_FISCAL CF, "
    "       ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL BID, ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL BCP "
    " WHERE PR.CODIGO_PRODUTO = :PRODUTO AND P.CODIGO_MATERIAL = PR.CODIGO_MATERIAL AND P.QUANTIDADE_CAIXA = 1 "
    "   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.DESTINO = :DESTINO "
    "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND CF.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL "
    "   AND BID.SEQUENCIAL_ITEM_GRUPO_ICMS(+) = G.SEQUENCIAL_ITEM_GRUPO_ICMS AND BID.BENEFICIO_FISCAL(+) = 'ID' "
    "   AND BCP.SEQUENCIAL_ITEM_GRUPO_ICMS(+) = G.SEQUENCIAL_ITEM_GRUPO_ICMS AND BCP.BENEFICIO_FISCAL(+) = 'CP' "
    "   AND BCP.CODIGO_EMPRESA(+) = :EMPRESA";

} // namespace

DefaultsGrupoIcms EscolheGrupoIcms(const LinhaGrupoIcms& g, bool simples, bool consumidor) {
    const bool excecao = g.excecaoSimples;
    const auto escolhe = [&](const std::optional<Decimal>& sn, const std::optional<Decimal>& cf,
                             const std::optional<Decimal>& base) {
        const std::optional<Decimal> v = simples && excecao ? sn : consumidor ? (cf ? cf : base) : base;
        return v.value_or(Decimal(0));
    };
    DefaultsGrupoIcms d;
    d.situacao = simples && excecao ? g.cstSimples
                 : consumidor       ? (g.cstConsumidor.isEmpty() ? g.cst : g.cstConsumidor)
                                    : g.cst;
    d.aliquota = escolhe(g.aliquotaSimples, g.aliquotaConsumidor, g.aliquota);
    d.reducao = escolhe(g.reducaoSimples, g.reducaoConsumidor, g.reducao);
    const std::optional<Decimal> simplesDiferido = g.diferidoSimples;
    const std::optional<Decimal> consumidorDiferido = g.diferidoConsumidor ? g.diferidoConsumidor : g.diferido;
    std::optional<Decimal> diferido;
    if (simples && excecao)
        diferido = simplesDiferido;
    else if (consumidor)
        diferido = consumidorDiferido;
    else
        diferido = g.diferido;
    d.diferido = diferido.value_or(Decimal(0));
    return d;
}

QString PendenciaCreditoPresumido(const QString& uf, const QString& codigoAjuste, const QString& ajusteApuracao,
                                  const QString& historico, const QString& observacao) {
    QString falta;
    if (codigoAjuste.trimmed().isEmpty())
        falta = QStringLiteral(", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD");
    else if (ajusteApuracao.trimmed().isEmpty())
        falta = QStringLiteral(", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD ");
    else if (historico.trimmed().isEmpty())
        falta = QStringLiteral(", porém não foi informado o Histórico da Apuração e EFD");
    else if (observacao.trimmed().isEmpty())
        falta = QStringLiteral(", porém não foi informado a Observação da Apuração e EFD");
    if (falta.isEmpty()) return {};
    return QStringLiteral("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de ") +
           uf + falta + QStringLiteral("Por favor, corrija a parametrização ou contacte o Suporte!");
}

Decimal AliquotaMonofasica015(const Decimal& aliquota, const Decimal& adRemRetencao) {
    return aliquota - adRemRetencao / Decimal(100) * aliquota;
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit9Enter() { old_produto = item().fieldByName("CODIGO_PRODUTO").asString(); }

void TF_Nota_Avulsa_Detalhe_Item::DBEdit9Exit() {
    if (!ValidaProdutoServico()) zelta::abort();
    db::DataSet& l = item();
    const bool servico = l.fieldByName("TIPO").asString() == u"S";
    const bool inserindo = l.state() == db::State::Insert;
    if (servico) {
        db::Query m(DataBaseName());
        m.open(QStringLiteral("SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO, CF.CODIGO_NCM, "
                              "CF.ID_CLASSIFICACAO_FISCAL FROM ZELTA_MAT.MATERIAL M, ZELTA_MAT.UNIDADE_MEDIDA U, "
                              "ZELTA_FIS.CLASSIFICACAO_FISCAL CF WHERE M.CODIGO_MATERIAL = :M AND "
                              "U.CODIGO_UNIDADE_MEDIDA(+) = M.CODIGO_UNIDADE_MEDIDA AND "
                              "CF.ID_CLASSIFICACAO_FISCAL(+) = M.ID_CLASSIFICACAO_FISCAL"),
               {{QStringLiteral("M"), l.fieldByName("CODIGO_MATERIAL").value()}});
        l.fieldByName("DESCRICAO").setValue(m.fieldByName("NOME").value());
        if (m.fieldByName("CODIGO_UNIDADE_MEDIDA").isNull()) {
            ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: O serviço informado não possui unidade de medida "
                                                   "cadastrado. Por favor verifique no cadastro de serviços!"),
                                    ui::mtWarning, ui::mbOK);
            DBEdit9->setFocus();
            zelta::abort();
        }
        l.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(m.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
        l.fieldByName("UNIDADE_MEDIDA").setValue(m.fieldByName("DESCRICAO").value());
        l.fieldByName("CODIGO_NCM").setValue(m.fieldByName("CODIGO_NCM").value());
        return;
    }
    const QString produto = l.fieldByName("CODIGO_PRODUTO").asString();
    if (produto == old_produto) return;

    db::Query p(DataBaseName());
    p.open(
        QStringLiteral("SELECT P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO UNIDADE, G.CODIGO_GRUPO_ICMS, "
                       "NVL(P.INDICE_MISTURA, 0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP, P.NATUREZA, "
                       "NVL(P.TRIBUTA_IPI, 0) TRIBUTA_IPI, NVL(CF.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, CF.CODIGO_NCM, "
                       "P.ID_CLASSIFICACAO_FISCAL, P.CODIGO_MATERIAL, M.CODIGO_ALMOXARIFADO, A.NOME ALMOXARIFADO "
                       "FROM ZELTA_VEN.PRODUTO P, ZELTA_MAT.UNIDADE_MEDIDA U, ZELTA_VEN.GRUPO_ICMS G, "
                       "ZELTA_FIS.CLASSIFICACAO_FISCAL CF, ZELTA_MAT.MATERIAL M, ZELTA_MAT.ALMOXARIFADO A "
                       "WHERE P.CODIGO_PRODUTO = :P AND U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA AND "
                       "G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND "
                       "CF.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL AND "
                       "M.CODIGO_MATERIAL(+) = P.CODIGO_MATERIAL AND A.CODIGO_ALMOXARIFADO(+) = M.CODIGO_ALMOXARIFADO"),
        {{QStringLiteral("P"), produto}});
    V_TributacaoMonofasica =
        ProdutoTributacaoMonofasica(QStringLiteral("P"), l.fieldByName("SEQUENCIAL_PRODUTO").asFloat());
    if (!p.isEmpty()) {
        l.fieldByName("DESCRICAO").setValue(p.fieldByName("DESCRICAO").value());
        l.fieldByName("PERCENTUAL_INDICE_MISTURA").setValue(p.fieldByName("INDICE_MISTURA").value());
        l.fieldByName("CODIGO_PRODUTO_ANP").setValue(p.fieldByName("CODIGO_PRODUTO_ANP").value());
    }
    // A product without unit or without ICMS group reads no row: both say the unit is missing.
    if (p.isEmpty() || p.fieldByName("CODIGO_UNIDADE_MEDIDA").isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: O produto informado não possui unidade de medida cadastrado. "
                                               "Por favor verifique no cadastro de produtos!"),
                                ui::mtWarning, ui::mbOK);
        DBEdit9->setFocus();
        zelta::abort();
    }
    l.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(p.fieldByName("CODIGO_UNIDADE_MEDIDA").value());
    l.fieldByName("UNIDADE_MEDIDA").setValue(p.fieldByName("UNIDADE").value());

    const QVariant cliente = detalhe.nota.fieldByName("CODIGO_CLIENTE").value();
    db::Query c(DataBaseName());
    c.open(
        QStringLiteral("SELECT C.UF, E.CODIGO_REGIAO_UF, NVL(EN.SIMPLES_NACIONAL, 0) SN, NVL(C.CONSUMIDOR_FINAL, 0) CF "
                       "FROM ZELTA_FIN.CLIENTE C, ZELTA_MAT.ESTADO E, ZELTA_VEN.ENTIDADE EN WHERE "
                       "C.CODIGO_CLIENTE = :C AND E.UF(+) = C.UF AND EN.ID_ENTIDADE(+) = C.ID_ENTIDADE"),
        {{QStringLiteral("C"), cliente}});
    const QVariant regiao = c.isEmpty() ? QVariant() : c.fieldByName("CODIGO_REGIAO_UF").value();
    const QVariant categoria = detalhe.nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    db::Query g(DataBaseName());
    g.open(QString::fromUtf8(kSqlGrupo),
           {{QStringLiteral("PRODUTO"), produto},
            {QStringLiteral("DESTINO"), regiao},
            {QStringLiteral("CATEGORIA"), categoria},
            {QStringLiteral("UF"), c.isEmpty() ? QVariant() : c.fieldByName("UF").value()},
            {QStringLiteral("EMPRESA"), detalhe.nota.fieldByName("CODIGO_EMPRESA").value()}});
    if (g.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Verifique o Grupo de ICMS: ") +
                                    p.fieldByName("CODIGO_GRUPO_ICMS").asString() +
                                    QStringLiteral(". Não localizado Item para o Destino: ") + regiao.toString() +
                                    QStringLiteral(" e Categoria: ") + categoria.toString(),
                                ui::mtWarning, ui::mbOK);
        DBEdit9->setFocus();
        zelta::abort();
    }
    if (inserindo) {
        const auto v = [&](const char* campo) { return g.fieldByName(campo).value(); };
        LinhaGrupoIcms linha;
        linha.cst = g.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
        linha.cstSimples = g.fieldByName("CST_SIMPLES_NACIONAL").asString();
        linha.cstConsumidor = g.fieldByName("CST_CONSUMIDOR_FINAL").asString();
        linha.aliquota = opcional(v("ALIQUOTA"));
        linha.aliquotaSimples = opcional(v("ALIQUOTA_SIMPLES_NACIONAL"));
        linha.aliquotaConsumidor = opcional(v("ALIQUOTA_CONSUMIDOR_FINAL"));
        linha.reducao = opcional(v("REDUCAO"));
        linha.reducaoSimples = opcional(v("REDUCAO_SIMPLES_NACIONAL"));
        linha.reducaoConsumidor = opcional(v("REDUCAO_CONSUMIDOR_FINAL"));
        linha.diferido = opcional(v("ICMS_DIFERIDO"));
        linha.diferidoSimples = opcional(v("ICMS_DIFERIDO_SIMPLES_NACIONAL"));
        linha.diferidoConsumidor = opcional(v("ICMS_DIFERIDO_CONSUMIDOR_FINAL"));
        linha.excecaoSimples = g.fieldByName("POSSUI_EXCEC_SIMPLES_NACIONAL").asInteger() == 1;
        const DefaultsGrupoIcms d =
            EscolheGrupoIcms(linha, c.fieldByName("SN").asInteger() == 1, c.fieldByName("CF").asInteger() == 1);
        l.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setAsString(d.situacao);
        l.fieldByName("ICMS").setAsDecimal(d.aliquota);
        l.fieldByName("REDUCAO_BASE_ICMS").setAsDecimal(d.reducao);
        l.fieldByName("SITUACAO_TRIBUTARIA_IPI").setValue(v("CODIGO_SITUACAO_IPI"));
        l.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), d.situacao));
        l.fieldByName("DESCRICAO_SITUACAO_IPI")
            .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_SITUACAO_IPI"), QStringLiteral("OPERACAO = 'S'"),
                                 v("CODIGO_SITUACAO_IPI")));
        l.fieldByName("IVA_INCISO").setValue(v("IVA_INCISO"));
        l.fieldByName("ALIQUOTA_DESONERACAO").setValue(v("ALIQUOTA_DESONERACAO_BENEFICIO"));
        l.fieldByName("ICMS_DIFERIDO").setAsDecimal(d.diferido);
        l.fieldByName("ALIQ_ICMS_INTERNA_UF_DESTINO").setValue(v("ALIQUOTA_INTERNA_DEST_DIFAL"));
        l.fieldByName("ALIQ_INT_REDUCAO_DEST_DIFAL").setValue(v("ALIQ_INT_REDUCAO_DEST_DIFAL"));
        l.fieldByName("PERCENTUAL_COMBATE_POBREZA").setValue(v("ALIQUOTA_FUNDO_POBREZA_DIFAL"));
        l.fieldByName("REDUCAO_BASE_ICMS_ST").setValue(v("REDUCAO_SUBSTITUICAO"));
        l.fieldByName("ALIQUOTA_ICMS_ST").setValue(v("ICMS_INTERNO"));
        l.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO").setValue(v("ALIQUOTA_CREDITO_PRESUMIDO"));
        l.fieldByName("ALIQUOTA_CREDITO_PRESUMIDO_MT").setValue(v("ALIQUOTA_CUSTO_ICMS"));
        if (g.fieldByName("GERAR_TITULO_PAGAR_RETENCAO").asInteger() == 1)
            l.fieldByName("ALIQUOTA_RETENCAO").setValue(v("ALIQUOTA_RETENCAO"));
        l.fieldByName("COD_AJUSTE_CREDITO_PRESUMIDO").setValue(v("CODIGO_AJUSTE"));
        l.fieldByName("ID_HISTORICO_CRED_PRESUMIDO").setValue(v("ID_HISTORICO_ICMS"));
        l.fieldByName("COD_AJUSTE_PRESUMIDO_APURACAO").setValue(v("CODIGO_AJUSTE_APURACAO"));
        l.fieldByName("POSSUI_RESOLUCAO_ICMS_SEFAZ").setValue(v("POSSUI_RESOLUCAO_SEFAZ_33"));
        if (g.fieldByName("BENEFICIO_FISCAL").asString() == u"CP") {
            const QString falta = PendenciaCreditoPresumido(
                g.fieldByName("UF_BENEFICIO").asString(), g.fieldByName("CODIGO_AJUSTE").asString(),
                g.fieldByName("CODIGO_AJUSTE_APURACAO").asString(), g.fieldByName("ID_HISTORICO_ICMS").asString(),
                g.fieldByName("OBSERVACAO").asString());
            if (!falta.isEmpty()) {
                ui::Dialogs::messageDlg(falta, ui::mtWarning, ui::mbOK);
                DBEdit9->setFocus();
                zelta::abort();
            }
        }
        const std::optional<Decimal> internaDestino = opcional(v("ALIQUOTA_INTERNA_DEST_DIFAL"));
        if (internaDestino && *internaDestino > Decimal(0))
            l.fieldByName("PERCENTUAL_ICMS_INTER_PART").setAsInteger(100);
        vicmsDiferidoGrupoICMS = d.diferido;
        V_aliquota_ICMS = d.aliquota;
        guardaDeducoesGrupo(g);
        verificaSituacaoDaLinha();
        l.fieldByName("ADREMICMSRETEN").setValue(v("ADREMICMSRETEN"));
        l.fieldByName("ADREMICMSRET").setValue(v("ADREMICMSRET"));
        zera({"QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"});
        // The relief benefit's rate replaces the group's reduction: without one the line starts with none.
        l.fieldByName("REDUCAO_BASE_ICMS").setValue(v("ALIQUOTA_BENEFICIO_FISCAL"));
        V_PossuiResolucaoSefaz_33 = int(g.fieldByName("POSSUI_RESOLUCAO_SEFAZ_33").asInteger());
        V_AliquotaBeneficioFiscal = g.fieldByName("ALIQUOTA_BENEFICIO_FISCAL").asDecimal();
        V_ReducaoBeneficioFiscal = g.fieldByName("REDUCAO_BENEFICIO_FISCAL").asDecimal();
        V_CodigoAjusteIcmsDesonerado = g.fieldByName("CODIGO_AJUSTE_ICMS_DESONERADO").asString();
        l.fieldByName("MOTREDADREM").setValue(v("MOTREDADREM"));
        l.fieldByName("ICMS_DIFERIDO").setAsDecimal(opcional(v("ICMS_DIFERIDO")).value_or(Decimal(0)));
        const QString cst = d.situacao;
        const Decimal monofasica = opcional(v("ALIQUOTA")).value_or(Decimal(0));
        if (tributacao_item_saida::CodigoMonofasico(cst)) l.fieldByName("ICMS").setAsDecimal(monofasica);
        if (cst == u"015") {
            l.fieldByName("ICMS").setAsDecimal(
                AliquotaMonofasica015(monofasica, opcional(v("ADREMICMSRETEN")).value_or(Decimal(0))));
            l.fieldByName("ADREMICMSRETEN").setAsDecimal(monofasica);
            l.fieldByName("PERCENTUAL_INDICE_MISTURA").setValue(v("INDICE_MISTURA"));
            l.fieldByName("PERCENTUAL_DESTINO").setValue(v("ALIQUOTA_DESTINO"));
            l.fieldByName("CODIGO_PRODUTO_ANP").setValue(v("CODIGO_PRODUTO_ANP"));
        } else if (cst == u"061") {
            zera({"ICMS"});
        }
        V_SomaIpiBaseCalculoIcms = int(g.fieldByName("AGREGAR_IPI_ICMS").asInteger());
    }
    CalculaDesoneracaoBeneficio();
    AjustaPainelMonofasico(V_TributacaoMonofasica == 1);
    l.fieldByName("CODIGO_NCM").setValue(p.fieldByName("CODIGO_NCM").value());
    l.fieldByName("CODIGO_MATERIAL").setValue(p.fieldByName("CODIGO_MATERIAL").value());
    l.fieldByName("CODIGO_ALMOXARIFADO").setValue(p.fieldByName("CODIGO_ALMOXARIFADO").value());
    l.fieldByName("DESCRICAO_ALMOXARIFADO").setValue(p.fieldByName("ALMOXARIFADO").value());
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() != u"METODO_C") {
        const Decimal cfop = CfopGrupoIcms(true);
        l.fieldByName("TIPO").setAsString(p.fieldByName("NATUREZA").asString() == u"S" ? QStringLiteral("S")
                                                                                       : QStringLiteral("P"));
        if (p.fieldByName("TRIBUTA_IPI").asInteger() == 1)
            l.fieldByName("IPI").setValue(p.fieldByName("ALIQUOTA_IPI").value());
        if (inserindo) {
            if (cfop != Decimal(0))
                l.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsDecimal(cfop);
            else if (l.fieldByName("CODIGO_NATUREZA_OPERACAO").asString().trimmed().isEmpty() ||
                     l.fieldByName("CODIGO_NATUREZA_OPERACAO").asString() == u"0")
                l.fieldByName("CODIGO_NATUREZA_OPERACAO").setAsDecimal(CfopGrupoIcms(false));
        }
    }
    db::Query pauta(DataBaseName());
    pauta.open(
        QStringLiteral("SELECT /*PRG# 4488*/ IP.PRECO FROM ZELTA_VEN.ITEM_PRECO IP, ZELTA_VEN.PRODUTO P WHERE "
                       "P.CODIGO_PRODUTO = :P AND IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND "
                       "IP.SEQUENCIAL_TABELA_PRECO = (SELECT TABELA_PAUTA FROM ZELTA.CONFIG_ZELTA) AND IP.PRECO > 0"),
        {{QStringLiteral("P"), produto}});
    l.fieldByName("VALOR_UNITARIO_PAUTA").setValue(pauta.isEmpty() ? QVariant(0) : pauta.fieldByName("PRECO").value());
    old_produto = produto;
    HabilitaAbaDifal();
    parametros_pis_cofins_metodo_b();
    CopiaImpostosNotaReferenciada(produto);
    if (!Pn_TributacaoMonofasica->isHidden()) CalculaMonofasico();
}

Decimal TF_Nota_Avulsa_Detalhe_Item::CfopGrupoIcms(bool doProduto) {
    // The code edit holds a product code; one that is not a number is refused as the conversion does.
    const std::optional<Decimal> codigo = Decimal::tryParse(DBEdit9->text().trimmed());
    if (doProduto && !codigo)
        throw Exception(QStringLiteral("'%1' não é um valor numérico válido").arg(DBEdit9->text()));
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT NVL(MAX(G.CODIGO_NATUREZA_OPERACAO), 0) CFOP FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, "
                          "ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.ESTADO E WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA AND "
                          "E.UF = N.UF AND G.DESTINO = E.CODIGO_REGIAO_UF AND G.SEQUENCIAL_CATEGORIA_PEDIDO = "
                          "N.SEQUENCIAL_CATEGORIA_PEDIDO AND (:FILTRA = 0 OR G.SEQUENCIAL_GRUPO_ICMS IN (SELECT "
                          "P.SEQUENCIAL_GRUPO_ICMS FROM ZELTA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :PRODUTO))"),
           {{QStringLiteral("NOTA"), detalhe.nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()},
            {QStringLiteral("FILTRA"), doProduto ? 1 : 0},
            {QStringLiteral("PRODUTO"), codigo ? codigo->toString() : QString()}});
    return q.isEmpty() ? Decimal(0) : q.fieldByName("CFOP").asDecimal();
}

} // namespace zelta
