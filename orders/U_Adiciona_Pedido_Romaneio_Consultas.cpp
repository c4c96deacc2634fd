// The statements of the load assembly windows, in the system's own text.
#include "orders/U_Adiciona_Pedido_Romaneio_p.h"

#include "frame/U_ZELTA.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"

namespace zelta::romaneio {

namespace {

QString tag(Janela j) { return j == Janela::Carregamento ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/"); }

// The value of an order's items, each rounded to the cent. A unit item sold
// by the kilo is valued by the product's gross weight; another unit item by
// what was shipped, or else what was ordered.
QString valorItens(Janela j) {
    const QString kg = j == Janela::Carregamento
                           ? QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA")
                           : QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)");
    return QStringLiteral(
               "(SELECT NVL(SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND %1 = 'KG'\n"
               "                           THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_BRUTO, 0) * NVL(I.VALOR_UNITARIO, 0)\n"
               "                           WHEN I.TIPO_UNIDADE_MEDIDA = 'U'\n"
               "                           THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, NVL(I.QUANTIDADE, 0),\n"
               "                                       I.QUANTIDADE_EXPEDIDO) * NVL(I.VALOR_UNITARIO, 0)\n"
               "                           ELSE NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) END, 2)), 0)\n"
               "   FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR\n"
               "  WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
               "    AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) VALOR_TOTAL")
        .arg(kg);
}

// Orders of a marchant agent (commission "Repasse" selling to his own entity)
// still outside loads, matched to this order by `mesmos`.
QString qtdeMarchant(const QString& mesmos) {
    return QStringLiteral(
               "(SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO P2, ZELTA_FIN.REPRESENTANTE R2, ZELTA_FIN.TIPO_COMISSAO T2,\n"
               "        ZELTA_FIN.CLIENTE C2\n"
               "  WHERE P2.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA AND P2.SITUACAO <> 'C'\n"
               "    AND P2.SEQUENCIAL_ROMANEIO IS NULL\n"
               "    AND R2.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
               "    AND T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO AND T2.COMPOSICAO = 'R'\n"
               "    AND C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE AND C2.ID_ENTIDADE = R2.ID_ENTIDADE\n"
               "    AND TRUNC(P2.DATA_EMISSAO) = TRUNC(PEDIDO.DATA_EMISSAO)%1) QTDE_MARCHANT")
        .arg(mesmos);
}

// The descriptive columns both lists show.
const char* const kColunasDescritivas =
    "       ENTIDADE.CPF_CNPJ CGC_CLIENTE, ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE,\n"
    "       NVL(ENTIDADE.FANTASIA, CLIENTE.NOME_FANTAZIA) FANTASIA,\n"
    "       SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE, SITUACAO_CLIENTE.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
    "       TABELA_PRECO.NUMERO_TABELA, TABELA_PRECO.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
    "       CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO, CONDICAO_PAGAMENTO.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
    "       REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
    "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CEP.CEP, CIDADE.NOME CIDADE, CIDADE.UF,\n"
    "       NVL(CEP.BAIRRO, ENTIDADE.BAIRRO) BAIRRO, TIPO_COMISSAO.COMPOSICAO,\n"
    "       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', 'F', 'FOB', '') FRETE,\n"
    "       CASE WHEN LOCAL_ENTREGA.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL\n"
    "            THEN LOCAL_ENTREGA.ENDERECO || ' - ' || LOCAL_ENTREGA.NUMERO || ' ,' || LOCAL_ENTREGA.CIDADE\n"
    "            ELSE CLIENTE.ENDERECO || ' - ' || CLIENTE.NUMERO || ' ,' || CLIENTE.CIDADE END LOCAL_ENTREGA,\n";

// The tables of both lists; `situacao` is "(+)" where the customer's
// situation is outer-joined.
QString tabelas(const QString& extra, const QString& situacao, const QString& especie) {
    return QStringLiteral(
               "  FROM ZELTA_VEN.PEDIDO PEDIDO, ZELTA_FIN.REPRESENTANTE REPRESENTANTE, ZELTA_FIN.CLIENTE CLIENTE,\n"
               "       ZELTA_VEN.ENTIDADE ENTIDADE, ZELTA_VEN.TABELA_PRECO TABELA_PRECO,\n"
               "       ZELTA_VEN.CONDICAO_PAGAMENTO CONDICAO_PAGAMENTO, ZELTA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO,\n"
               "       ZELTA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA, ZELTA_FIN.SITUACAO_CLIENTE SITUACAO_CLIENTE,\n"
               "       ZELTA_FIN.CEP CEP, ZELTA_FIN.CIDADE CIDADE, ZELTA_FIN.TIPO_COMISSAO TIPO_COMISSAO,\n"
               "       ZELTA_FIN.LOCAL_ENTREGA LOCAL_ENTREGA%1\n"
               " WHERE REPRESENTANTE.CODIGO_REPRESENTANTE (+) = PEDIDO.CODIGO_REPRESENTANTE\n"
               "   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
               "   AND ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
               "   AND TABELA_PRECO.SEQUENCIAL_TABELA_PRECO (+) = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
               "   AND CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
               "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO (+) = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
               "   AND ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA%3 = PEDIDO.ID_ESPECIE_COBRANCA\n"
               "   AND SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE%2 = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE\n"
               "   AND CEP.CEP (+) = ENTIDADE.CEP\n"
               "   AND CIDADE.CODIGO_CIDADE (+) = CEP.CODIGO_CIDADE\n"
               "   AND TIPO_COMISSAO.ID_TIPO_COMISSAO (+) = REPRESENTANTE.ID_TIPO_COMISSAO\n"
               "   AND LOCAL_ENTREGA.SEQUENCIAL_LOCAL_ENTREGA (+) = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA\n")
        .arg(extra, situacao, especie);
}

} // namespace

void Executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : valores) q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSql();
}

void EnviaRomaneio(const QString& sql, double romaneio, const QString& observacoes) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("observacoes")).setValue(observacoes);
    q.paramByName(QStringLiteral("romaneio")).setValue(romaneio);
    q.execSql();
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :romaneio"),
                       {{QStringLiteral("romaneio"), romaneio}});
}

QString SqlPedidosPendentes(Janela j, VariantePendentes v) {
    const bool twin = j == Janela::Carregamento;
    QString mesmos = v.regiao ? QStringLiteral(" AND P2.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA")
                              : QStringLiteral(" AND P2.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA");
    if (!twin && (v.regiao || v.filtroEntrega))
        mesmos += QStringLiteral(" AND TRUNC(P2.DATA_ENTREGA) = TRUNC(PEDIDO.DATA_ENTREGA)");
    const QString grupo =
        v.regiao ? QStringLiteral("   AND (PEDIDO.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA OR :SEQUENCIAL_REGIAO_VENDA = 0)\n")
                 : QStringLiteral("   AND EQUIPE_VENDA.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n"
                                  "   AND (TO_CHAR(EQUIPE_VENDA.CODIGO_EQUIPE_VENDA) = :CODIGO_EQUIPE_VENDA OR :CODIGO_EQUIPE_VENDA = '0')\n");
    const QString emissao =
        twin || v.filtroEntrega
            ? QStringLiteral("   AND TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)\n")
            : QStringLiteral("   AND (:FILTRAR_DATA = 0 OR TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL))\n");
    QString linhas =
        QStringLiteral("   AND PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
                       "   AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL\n"
                       "   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND NVL(PEDIDO.SITUACAO_SINTEGRA, 'X') NOT IN ('N', 'B')\n"
                       "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)\n");
    linhas += twin ? QStringLiteral("   AND PEDIDO.SITUACAO <> 'C'\n")
                   : QStringLiteral("   AND PEDIDO.SITUACAO NOT IN ('C', 'R', 'E')\n"
                                    "   AND PEDIDO.FECHADO = 1\n"
                                    "   AND (:VISUALIZA_PEDIDOS_USUARIO = 0 OR PEDIDO.USUARIO_DIGITACAO = USER)\n");
    linhas += grupo + emissao;
    if (v.filtroEntrega)
        linhas += QStringLiteral(
            "   AND TRUNC(PEDIDO.DATA_ENTREGA) BETWEEN TRUNC(:DATA_INICIAL_FILTRO) AND TRUNC(:DATA_FINAL_FILTRO)\n");
    if (!twin && !v.filtroEntrega) linhas += QStringLiteral("   /*FILTRO_PEDIDOS*/\n");
    const QString interno =
        QStringLiteral("SELECT (SELECT 1 FROM DUAL) POSICAO, PEDIDO.*,\n") + QString::fromUtf8(kColunasDescritivas) +
        valorItens(j) +
        QStringLiteral(",\n       NVL((SELECT ECR.PEDIDO_MINIMO FROM ZELTA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
                       "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
                       "               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n       ") +
        qtdeMarchant(mesmos) + QStringLiteral("\n") +
        tabelas(v.regiao ? QString() : QStringLiteral(", ZELTA_VEN.EQUIPE_VENDA EQUIPE_VENDA"),
                (v.regiao && !twin) ? QStringLiteral(" (+)") : QString(), QString()) +
        linhas + (twin ? QStringLiteral(" ORDER BY PEDIDO.NUMERO_PEDIDO") : QStringLiteral(" ORDER BY PEDIDO.SEQUENCIAL_PEDIDO"));
    const QString composicao =
        twin ? QString()
             : QStringLiteral("       DECODE(X.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', "
                              "'Margem') DESCRICAO_COMPOSICAO,\n");
    return QStringLiteral("SELECT %1 * FROM (\n"
                          "SELECT X.*,\n%2"
                          "       ZELTA_VEN.CALCULA_PESO_ITENS_PEDIDO(X.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO\n"
                          "  FROM (\n%3\n) X\n"
                          " WHERE NVL(X.VALOR_TOTAL, X.PEDIDO_MINIMO) >= X.PEDIDO_MINIMO\n"
                          "    OR (SELECT COUNT(*) FROM ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
                          "         WHERE ECC.CODIGO_CLIENTE = X.CODIGO_CLIENTE) = 1\n"
                          " ORDER BY X.SEQUENCIAL_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.FANTASIA,\n"
                          "          X.LOCAL_ENTREGA)")
        .arg(tag(j), composicao, interno);
}

QString SqlPedidoRomaneio(Janela j) {
    const bool twin = j == Janela::Carregamento;
    const QString interno =
        QStringLiteral("SELECT PEDIDO.*,\n") + QString::fromUtf8(kColunasDescritivas) + valorItens(j) +
        QStringLiteral(",\n"
                       "       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO IL\n"
                       "         WHERE IL.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
                       "           AND L.SEQUENCIAL_ITEM_PEDIDO = IL.SEQUENCIAL_ITEM_PEDIDO) ITEM_EXPEDIDO,\n"
                       "       CASE WHEN TIPO_COMISSAO.COMPOSICAO = 'R' AND CLIENTE.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE\n"
                       "            THEN 1 ELSE 0 END E_MARCHANT\n") +
        tabelas(QString(), QStringLiteral(" (+)"), QString()) +
        QStringLiteral("   AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                       "   AND PEDIDO.SEQUENCIAL_ROMANEIO > 0\n"
                       "   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n");
    const QString ordem =
        twin ? QStringLiteral("NVL(X.ORDEM_CARREGAMENTO, 0), X.NUMERO_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, "
                              "X.CODIGO_CLIENTE, X.FANTASIA, X.LOCAL_ENTREGA")
             : QStringLiteral("DECODE(NVL(X.ORDEM_CARREGAMENTO, 0), 0, 9999, X.ORDEM_CARREGAMENTO), X.NUMERO_PEDIDO, "
                              "X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.LOCAL_ENTREGA");
    const QString expedido = twin ? QStringLiteral("X.ITEM_EXPEDIDO") : QStringLiteral("SUM(X.ITEM_EXPEDIDO) OVER ()");
    return QStringLiteral("SELECT %1 * FROM (\n"
                          "SELECT X.*, ZELTA_VEN.CALCULA_PESO_ITENS_PEDIDO(X.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO,\n"
                          "       ROW_NUMBER() OVER (ORDER BY %2) POSICAO,\n"
                          "       COUNT(*) OVER () QUANTIDADE_REGISTROS, SUM(X.E_MARCHANT) OVER () MARCHANT,\n"
                          "       %3 QDTE_EXPEDIDO\n"
                          "  FROM (\n%4) X\n"
                          " ORDER BY %2)")
        .arg(tag(j), ordem, expedido, interno);
}

QString SqlPesoRomaneio(Janela j) {
    if (j == Janela::Carregamento)
        return QStringLiteral(
            "SELECT /*PRG# 6544*/ SUM(NVL(DECODE(ITEM_PEDIDO.TIPO_UNIDADE_MEDIDA, 'P',\n"
            "       ITEM_PEDIDO.QUANTIDADE, PRODUTO.PESO_BRUTO * ITEM_PEDIDO.QUANTIDADE),0)) PESO_BRUTO\n"
            "FROM ZELTA_VEN.PEDIDO, ZELTA_VEN.ITEM_PEDIDO, ZELTA_VEN.PRODUTO\n"
            " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
            "AND  PEDIDO.SEQUENCIAL_PEDIDO    = ITEM_PEDIDO.SEQUENCIAL_PEDIDO\n"
            "AND  PRODUTO.SEQUENCIAL_PRODUTO  = ITEM_PEDIDO.SEQUENCIAL_PRODUTO\n"
            "AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    return QStringLiteral(
        "SELECT SUM(PESO_TOTAL_PEDIDO) PESO_TOTAL_PEDIDO \n"
        "FROM ( \n"
        "SELECT \n"
        " (SELECT ZELTA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) FROM DUAL) PESO_TOTAL_PEDIDO \n"
        "FROM ZELTA_VEN.PEDIDO \n"
        "WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0 \n"
        "AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
        "     ) ");
}

const char* const kSqlOrdemCarregamento =
    "select /*PRG# 0231*/ nvl(max(ordem_carregamento), 0) ordem_carregamento from zelta_ven.pedido\n"
    " where sequencial_romaneio = :sequencial_romaneio";

const char* const kSqlMarchant =
    "SELECT /*PRG# 0231*/ COUNT(1) QUANTIDADE\n"
    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.REPRESENTANTE R, ZELTA_FIN.TIPO_COMISSAO T, ZELTA_FIN.CLIENTE C\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "   AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO AND T.COMPOSICAO = 'R'\n"
    "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND C.ID_ENTIDADE = R.ID_ENTIDADE";

const char* const kSqlInverteOrdem =
    "DECLARE V_ORDEM NUMBER := 0;\n"
    "BEGIN /*PRG# 0231*/\n"
    "  FOR R IN (SELECT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio\n"
    "             ORDER BY ORDEM_CARREGAMENTO DESC) LOOP\n"
    "    V_ORDEM := V_ORDEM + 1;\n"
    "    UPDATE ZELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = V_ORDEM WHERE SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO;\n"
    "  END LOOP;\n"
    "END;";

const char* const kSqlVerificaRoteirizacao =
    "SELECT /*PRG# 0231*/ MAX(CASE WHEN NVL(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R') THEN 1 ELSE 0 END)\n"
    "       POSSUI_ROTEIRIZACAO,\n"
    "       MAX(DECODE(NVL(PA.LAYOUT_EXPORTACAO_DADOS, 0), 1, 'Roteirizador', 2, 'Roteirizador Visilog',\n"
    "                  3, 'Pathfind', '')) ROTEIRIZADOR,\n"
    "       MAX(CASE WHEN NVL(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R')\n"
    "                THEN DECODE(NVL(PA.LAYOUT_EXPORTACAO_DADOS, 0), 1, 'Integrado pleo Roteirizador',\n"
    "                            2, 'Integrado pleo Roteirizador Visilog', 3, 'Integrado pleo Pathfind', '')\n"
    "           END) DESCRICAO_ROTEIRIZACAO\n"
    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.PEDIDO_INTEGRACAO PI, ZELTA_VEN.PARAMETROS PA\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "   AND PI.SEQUENCIAL_PEDIDO (+) = P.SEQUENCIAL_PEDIDO\n"
    "   AND PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA";

const char* const kSqlMaiorOrdem =
    "select /*PRG# 0231*/ max(ordem_carregamento) ordem from zelta_ven.pedido\n"
    "where sequencial_romaneio = :romaneio";

const char* const kSqlRomaneiosAbertos =
    "SELECT /*PRG# 0231*/ 1 FROM zelta_ven.romaneio WHERE usuario_visto = USER AND expedido = 0";

const char* const kSqlObjetoCustoPedido =
    "SELECT /*PRG# 0231*/ CODIGO_OBJETO_CUSTO\n"
    "  FROM ZELTA_VEN.CATEGORIA_PEDIDO C, ZELTA_VEN.PEDIDO P\n"
    " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND C.CODIGO_OBJETO_CUSTO IS NOT NULL\n"
    "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

const char* const kSqlFretePadrao =
    "SELECT /*PRG# 0231*/ P.FRETE_PADRAO FROM ZELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

const char* const kSqlInsereRomaneio =
    "Insert /*PRG# 0231*/ Into Zelta_Ven.Romaneio\n"
    "(Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto, "
    "codigo_objeto_custo, codigo_modalidade_frete)\n"
    "values(:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, :Usuario_visto, "
    ":codigo_objeto_custo, :frete)";

const char* const kSqlPermiteAlterarIntegrado =
    "SELECT PERMITE_ALTERAR_ROM_INTEGRADO   \n"
    "  FROM ZELTA_RH.FUNCIONARIO  \n"
    " WHERE USERNAME = USER ";

const char* const kSqlMeusRomaneios =
    "SELECT /*PRG# 0231*/ sequencial_romaneio \"Romaneio\", data \"Data\"\n"
    "  FROM zelta_ven.romaneio\n"
    " WHERE usuario_visto = USER AND expedido = 0";

const char* const kSqlUtilizaOrdemEntrega =
    " select /*PRG# 0231*/ utiliza_ordem_entrega \n"
    "   from zelta_ven.parametros  \n"
    "  where codigo_empresa = :codigo_empresa ";

const char* const kSqlDeletaRomaneioVazio =
    "delete /*PRG# 0231*/ from zelta_ven.romaneio r\n"
    " where not exists (select 1 from zelta_ven.pedido where sequencial_romaneio = r.sequencial_romaneio)\n"
    "   and not exists (select 1 from zelta_ven.item_romaneio where sequencial_romaneio = r.sequencial_romaneio)\n"
    "   and r.usuario_visto = user\n"
    "   and r.sequencial_romaneio = :sequencial_romaneio";

const char* const kSqlFiltrarPorPedido = "select max(1) filtrar_por_pedido from zelta.clausula_in where chave = 2 ";

} // namespace zelta::romaneio
