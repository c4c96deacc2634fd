// The item form's PIS and COFINS: whether the highlighted ICMS and the poverty
// fund leave their bases, by the company or by the product's ICMS group.
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Nota_Avulsa_Detalhe_Item.h"

namespace zelta {

namespace {

// The deduction flags of the ICMS group rows of the products sharing the
// line product's material, for a region and an order category.
const char* const kSqlDeducoesGrupo =
    "SELECT /*PRG# 4489*/ NVL(G.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, "
    "       NVL(G.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(G.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, "
    "       NVL(G.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(G.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS "
    "  FROM ZELTA_VEN.PRODUTO PR, ZELTA_MAT.MATERIAL M, ZELTA_VEN.PRODUTO P, ZELTA_VEN.ITEM_GRUPO_ICMS G "
    " WHERE PR.CODIGO_PRODUTO = :PRODUTO AND M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
    "   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS "
    "   AND G.DESTINO = :DESTINO AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA";

} // namespace

void TF_Nota_Avulsa_Detalhe_Item::guardaDeducoesGrupo(const db::DataSet& g) {
    const auto flag = [&](const char* campo) { return int(g.fieldByName(campo).asInteger()); };
    v_grupo_icms_possui_excecao_base_pis_cofins = flag("POSSUI_EXCECAO_BASE_PIS_COFINS");
    v_grupo_icms_deduz_icms_base_pis = flag("DEDUZ_ICMS_BASE_PIS");
    v_grupo_icms_deduz_icms_base_cofins = flag("DEDUZ_ICMS_BASE_COFINS");
    v_grupo_icms_deduz_fecp_base_pis = flag("DEDUZ_FECP_BASE_PIS");
    v_grupo_icms_deduz_fecp_base_cofins = flag("DEDUZ_FECP_BASE_COFINS");
}

void TF_Nota_Avulsa_Detalhe_Item::CarregaDeducoesPisCofins() {
    v_empresa_deduz_icms_pis = v_empresa_deduz_icms_cofins = v_empresa_deduz_fecp_base_pis =
        v_empresa_deduz_fecp_base_cofins = 0;
    v_grupo_icms_possui_excecao_base_pis_cofins = v_grupo_icms_deduz_icms_base_pis =
        v_grupo_icms_deduz_icms_base_cofins = v_grupo_icms_deduz_fecp_base_pis =
            v_grupo_icms_deduz_fecp_base_cofins = 0;
    db::DataSet& nota = detalhe.nota;
    db::Query e(DataBaseName());
    e.open(QStringLiteral("SELECT NVL(DEDUZ_ICMS_PIS, 0) DEDUZ_ICMS_PIS, NVL(DEDUZ_ICMS_COFINS, 0) "
                          "DEDUZ_ICMS_COFINS, NVL(DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, "
                          "NVL(DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS FROM ZELTA_FIS.EMPRESA "
                          "WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), nota.fieldByName("CODIGO_EMPRESA").value()}});
    if (!e.isEmpty()) {
        v_empresa_deduz_icms_pis = int(e.fieldByName("DEDUZ_ICMS_PIS").asInteger());
        v_empresa_deduz_icms_cofins = int(e.fieldByName("DEDUZ_ICMS_COFINS").asInteger());
        v_empresa_deduz_fecp_base_pis = int(e.fieldByName("DEDUZ_FECP_BASE_PIS").asInteger());
        v_empresa_deduz_fecp_base_cofins = int(e.fieldByName("DEDUZ_FECP_BASE_COFINS").asInteger());
    }
    const QVariant uf = BuscaValor(QStringLiteral("Zelta_Fin.Cliente"), QStringLiteral("uf"),
                                   QStringLiteral("codigo_cliente"), QString(),
                                   nota.fieldByName("CODIGO_CLIENTE").value());
    db::Query regiao(DataBaseName());
    regiao.open(QStringLiteral("SELECT /*PRG# 4489*/ CODIGO_REGIAO_UF FROM ZELTA_MAT.ESTADO WHERE UF = :UF"),
                {{QStringLiteral("UF"), uf}});
    db::Query g(DataBaseName());
    g.open(QString::fromUtf8(kSqlDeducoesGrupo),
           {{QStringLiteral("PRODUTO"), item().fieldByName("CODIGO_PRODUTO").value()},
            {QStringLiteral("DESTINO"), regiao.isEmpty() ? QVariant() : regiao.fieldByName("CODIGO_REGIAO_UF").value()},
            {QStringLiteral("CATEGORIA"), nota.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    if (!g.isEmpty()) guardaDeducoesGrupo(g);
}

} // namespace zelta
