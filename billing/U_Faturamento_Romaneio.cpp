// Billing window, load tab: shipped orders gathered into a load in memory
// (with their delivery order) and released for billing in one transaction;
// the orders of an existing unbilled load are linked and unlinked at once.
#include "billing/U_Faturamento.h"
#include "platform/db/MarkRows.h"
#include "billing/U_Faturamento_p.h"

#include "frame/C_JanelaModelo.h"
#include "frame/ClienteInadimplente.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace zelta {

namespace {
// An order by its key alone.
const char* const kContaPedido = "SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO";

// Links an order to the load being released: one with no load yet, or
// already in this one. An order another clerk put in his load since it was
// listed stops the release.
void ligaPedidoLiberado(double romaneio, double pedido, const QString& usuario, const QDateTime& data, int ordem) {
    db::Query liga(DataBaseName());
    // The same load is accepted as well as none, so releasing an existing load again rewrites the
    // user, the date and the delivery number of orders it already holds.
    liga.sql().setText(QStringLiteral(
        "UPDATE /*PRG# 4405*/ ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, USUARIO_INCLUSAO_ROMANEIO = "
        ":USUARIO, "
        "       DATA_INCLUSAO_ROMANEIO = :DATA, ORDEM_CARREGAMENTO = :ORDEM WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
        "   AND (SEQUENCIAL_ROMANEIO IS NULL OR SEQUENCIAL_ROMANEIO = :ROMANEIO)"));
    liga.paramByName(QStringLiteral("ROMANEIO")).setAsFloat(romaneio);
    liga.paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    liga.paramByName(QStringLiteral("DATA")).setAsDateTime(data);
    liga.paramByName(QStringLiteral("ORDEM")).setAsInteger(ordem);
    liga.paramByName(QStringLiteral("PEDIDO")).setAsFloat(pedido);
    liga.execSql();
    // The count looks for the order by its key and ignores the load, so it still finds an order
    // that the condition of the update turned down.
    db::requireWritten(liga, QString::fromLatin1(kContaPedido), {{QStringLiteral("PEDIDO"), pedido}});
}
} // namespace

using namespace faturamento;

namespace {

// Also serves CarregaRomaneioSelecionado, which replaces pieces of this text, so its wording and
// line breaks must match there. An item weighs its shipped weight or, while that is 0, its
// quantity, times the net weight for type 'U': 10 units of 2.5 kg weigh 25. The value of a type
// 'U' item follows the weight if the product is measured in KG, else the shipped count, rounded
// per item: 8 at 12.55 add 100.40. Company 0 lists every company.
const char* const kSqlPedidosExpedidos =
    "SELECT /*PRG# 4405*/ 0 SELECIONA, TMP.* FROM (\n"
    " SELECT P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,\n"
    "        (SELECT SUM(DECODE(NVL(I.QUANTIDADE_PESO, 0), 0,\n"
    "                           DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * PR.PESO_LIQUIDO, I.QUANTIDADE),\n"
    "                           I.QUANTIDADE_PESO))\n"
    "           FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR\n"
    "          WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) "
    "PESO_TOTAL_PEDIDO,\n"
    "        (SELECT SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U',\n"
    "                   DECODE(PR.CODIGO_UNIDADE_MEDIDA, 'KG',\n"
    "                          DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE * PR.PESO_LIQUIDO, "
    "I.QUANTIDADE_PESO),\n"
    "                          DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO)),\n"
    "                   DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, I.QUANTIDADE, I.QUANTIDADE_PESO)) * I.VALOR_UNITARIO, "
    "2))\n"
    "           FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR\n"
    "          WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) "
    "VALOR_TOTAL,\n"
    "        P.CODIGO_CLIENTE,\n"
    "        SUBSTR(ZELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60) "
    "NOME_CLIENTE,\n"
    "        CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL\n"
    "             THEN LE.ENDERECO || ' - ' || LE.NUMERO || ' ,' || CLE.NOME || '/' || CLE.UF\n"
    "             WHEN E.ENDERECO IS NOT NULL\n"
    "             THEN E.ENDERECO || ' - ' || E.NUMERO || ' ,' || CI.NOME || '/' || CI.UF END LOCAL_ENTREGA,\n"
    "        P.CODIGO_MODALIDADE_FRETE, P.SEQUENCIAL_REGIAO_VENDA, NVL(CLE.NOME, CI.NOME) CIDADE,\n"
    "        NVL(LE.BAIRRO, E.BAIRRO) BAIRRO, P.ORDEM_CARREGAMENTO, TC.COMPOSICAO,\n"
    "        (SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO P2, ZELTA_FIN.REPRESENTANTE R2, ZELTA_FIN.TIPO_COMISSAO T2,\n"
    "                ZELTA_FIN.CLIENTE C2\n"
    "          WHERE P2.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P2.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n"
    "            AND P2.DATA_EMISSAO = P.DATA_EMISSAO AND P2.SITUACAO <> 'C' AND P2.SEQUENCIAL_ROMANEIO IS NULL\n"
    "            AND R2.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE AND T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO\n"
    "            AND T2.COMPOSICAO = 'R' AND C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE\n"
    "            AND C2.ID_ENTIDADE = R2.ID_ENTIDADE) QTDE_MARCHANT,\n"
    "        (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
    "QUANTIA_ITENS,\n"
    "        (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I\n"
    "          WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO\n"
    "   FROM ZELTA_VEN.PEDIDO P\n"
    "   JOIN ZELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "   LEFT JOIN ZELTA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
    "   LEFT JOIN ZELTA_FIN.CIDADE CLE ON CLE.CODIGO_CIDADE = LE.CODIGO_CIDADE\n"
    "   LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE\n"
    "   LEFT JOIN ZELTA_FIN.CEP CEP ON CEP.CEP = E.CEP\n"
    "   LEFT JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CEP.CODIGO_CIDADE\n"
    "   JOIN ZELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "   LEFT JOIN ZELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
    "  WHERE P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
    "    AND P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, P.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
    "    /*FILTRO_ADICIONADOS*/\n"
    ") TMP\n"
    " WHERE QUANTIA_ITENS = COUNT_EXPEDIDO\n"
    " ORDER BY SEQUENCIAL_PEDIDO DESC";

// The unbilled loads of the company ("Novo" first): not transshipments, not
// cancelled, without returned invoices, with something to bill, and of class
// pending or ready to bill. The class comes from the counts of the load and
// its children; a redelivery order counts by its delivery-control rows.
const char* const kSqlRomaneiosNaoFaturados =
    "SELECT /*PRG# 4405*/ 'Novo' SEQUENCIAL_ROMANEIO, 1 IDX, NULL DATA_ROMANEIO, NULL PEDIDOS, NULL OBSERVACOES FROM "
    "DUAL\n"
    "UNION ALL\n"
    "SELECT TO_CHAR(X.SEQUENCIAL_ROMANEIO), 2, X.DATA, X.PEDIDOS, X.OBSERVACOES FROM (\n"
    " SELECT R.SEQUENCIAL_ROMANEIO, R.DATA, R.OBSERVACOES, C.PEDIDOS,\n"
    "        CASE\n"
    "          WHEN C.PEDIDOS_FATURADOS < C.PEDIDOS AND R.PLACA_VEICULO IS NOT NULL AND R.UF_PLACA IS NOT NULL\n"
    "               AND R.NUMERO_LACRE IS NOT NULL THEN 'A'\n"
    "          WHEN (C.PEDIDOS_FATURADOS < C.PEDIDOS AND R.PLACA_VEICULO IS NULL) OR R.UF_PLACA IS NULL\n"
    "               OR R.NUMERO_LACRE IS NULL THEN 'P'\n"
    "          WHEN C.NOTAS_IMPRESSAS < C.NOTAS_FISCAIS THEN 'F'\n"
    "          WHEN C.NOTAS_IMPRESSAS > 0 AND C.NOTAS_IMPRESSAS >= C.NOTAS_FISCAIS THEN 'I'\n"
    "          WHEN C.PEDIDOS_FATURADOS >= C.PEDIDOS THEN 'F'\n"
    "          ELSE 'P'\n"
    "        END TIPO_ROMANEIO\n"
    "   FROM ZELTA_VEN.ROMANEIO R\n"
    "   JOIN (SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,\n"
    "                SUM(DECODE(P.SITUACAO, 'C', 0, 1)) PEDIDOS,\n"
    "                SUM(CASE\n"
    "                      WHEN NVL(P.REENTREGA, 0) = 0 THEN DECODE(P.SITUACAO, 'F', 1, 0)\n"
    "                      ELSE (SELECT COUNT(1) FROM ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE\n"
    "                             WHERE CPE.SITUACAO = 'F'\n"
    "                               AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO\n"
    "                               AND CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    "                    END) PEDIDOS_FATURADOS,\n"
    "                SUM(CASE\n"
    "                      WHEN NVL(P.REENTREGA, 0) = 0 THEN\n"
    "                        (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA NS\n"
    "                          WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO\n"
    "                            AND NVL(NS.ORIGEM, 'X') <> 'M')\n"
    "                      ELSE (SELECT COUNT(1) FROM ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE\n"
    "                             WHERE CPE.SITUACAO = 'F'\n"
    "                               AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO\n"
    "                               AND CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    "                    END) NOTAS_FISCAIS,\n"
    "                SUM(CASE\n"
    "                      WHEN NVL(P.REENTREGA, 0) = 0 THEN\n"
    "                        (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA NS\n"
    "                          WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO\n"
    "                            AND NVL(NS.ORIGEM, 'X') <> 'M'\n"
    "                            AND (NS.SITUACAO IN ('C', 'R', 'I')\n"
    "                                 OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0)))\n"
    "                      ELSE (SELECT COUNT(1) FROM ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE\n"
    "                             WHERE CPE.SITUACAO = 'F'\n"
    "                               AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO\n"
    "                               AND CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    "                    END) NOTAS_IMPRESSAS\n"
    "           FROM ZELTA_VEN.ROMANEIO RO\n"
    "           JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO\n"
    "           LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "          WHERE EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO I\n"
    "                         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.QUANTIDADE_FATURAR > 0)\n"
    "          GROUP BY NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO)) C\n"
    "     ON C.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
    "  WHERE R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
    "    AND NVL(R.TRANSBORDO_CARGA, 0) = 0 AND NVL(R.SITUACAO, 'A') <> 'C'\n"
    "    AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO P, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_MAT.NOTA_DEVOLUCAO ND\n"
    "                     WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
    "                       AND NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "                       AND ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) X\n"
    " WHERE X.PEDIDOS > 0 AND X.TIPO_ROMANEIO IN ('P', 'A')\n"
    " ORDER BY 2, 3 DESC, 1 DESC";

// The left joins keep a load that has no carrier, driver, helper or vehicle yet. The aliases have
// to match kColunasRomaneioTMP, since copiaColunas pairs columns by name and passes over those it
// does not find.
const char* const kSqlBuscaRomaneio =
    "SELECT /*PRG# 4405*/ R.*, T.RAZAO_SOCIAL, M.NOME MOTORISTA_NOME, E1.NOME ENTREGADOR_NOME,\n"
    "       E2.NOME ENTREGADOR_NOME2, SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) "
    "VEICULO_DESCRICAO,\n"
    "       EQ.CAPACIDADE_CARGA\n"
    "  FROM ZELTA_VEN.ROMANEIO R\n"
    "  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN ZELTA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
    "  LEFT JOIN ZELTA_RH.FUNCIONARIO E1 ON E1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR\n"
    "  LEFT JOIN ZELTA_RH.FUNCIONARIO E2 ON E2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2\n"
    "  LEFT JOIN ZELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
    " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, :CODIGO_EMPRESA)";

// The working load's columns, as the load table and the transport boxes name them.
struct ColunaRomaneio {
    // Used as the field name in the working dataset and as the name looked up in the source query.
    const char* nome;
    // Integer makes copiaColunas convert the source's value; the other types take it as it comes.
    db::FieldType tipo;
};
const ColunaRomaneio kColunasRomaneioTMP[] = {
    {"SEQUENCIAL_ROMANEIO", db::FieldType::Float},
    {"CODIGO_EMPRESA", db::FieldType::Float},
    {"SEQUENCIAL_REGIAO_VENDA", db::FieldType::Float},
    {"DATA", db::FieldType::DateTime},
    {"DATA_SAIDA", db::FieldType::DateTime},
    {"USUARIO_VISTO", db::FieldType::String},
    {"FRETE", db::FieldType::String},
    {"CODIGO_MODALIDADE_FRETE", db::FieldType::Float},
    {"CODIGO_OBJETO_CUSTO", db::FieldType::Float},
    {"NUMERO_LACRE", db::FieldType::String},
    {"HORARIO_LACRE", db::FieldType::String},
    {"OBSERVACOES", db::FieldType::String},
    {"PLACA_VEICULO", db::FieldType::String},
    {"UF_PLACA", db::FieldType::String},
    {"SEQUENCIAL_TRANSPORTADORA", db::FieldType::Float},
    {"CODIGO_VEICULO", db::FieldType::Float},
    {"CODIGO_MOTORISTA", db::FieldType::Float},
    {"CODIGO_ENTREGADOR", db::FieldType::Float},
    {"CODIGO_ENTREGADOR2", db::FieldType::Float},
    {"ID_CTE_PEDIDO", db::FieldType::Float},
    {"RAZAO_SOCIAL", db::FieldType::String},
    {"MOTORISTA_NOME", db::FieldType::String},
    {"ENTREGADOR_NOME", db::FieldType::String},
    {"ENTREGADOR_NOME2", db::FieldType::String},
    {"VEICULO_DESCRICAO", db::FieldType::String},
    {"CAPACIDADE_CARGA", db::FieldType::Float},
};
// Codes and ids are whole numbers: the grid shows "42008", never money.
const ColunaRomaneio kColunasPedidoTMP[] = {
    {"SELECIONA", db::FieldType::Integer},
    {"CODIGO_EMPRESA", db::FieldType::Integer},
    {"SEQUENCIAL_PEDIDO", db::FieldType::Integer},
    {"NUMERO_PEDIDO", db::FieldType::Integer},
    {"DATA_EMISSAO", db::FieldType::DateTime},
    {"DATA_ENTREGA", db::FieldType::DateTime},
    {"PESO_TOTAL_PEDIDO", db::FieldType::Float},
    {"VALOR_TOTAL", db::FieldType::Float},
    {"CODIGO_CLIENTE", db::FieldType::Integer},
    {"NOME_CLIENTE", db::FieldType::String},
    {"LOCAL_ENTREGA", db::FieldType::String},
    {"CODIGO_MODALIDADE_FRETE", db::FieldType::Integer},
    {"SEQUENCIAL_REGIAO_VENDA", db::FieldType::Integer},
    {"CIDADE", db::FieldType::String},
    {"BAIRRO", db::FieldType::String},
    {"ORDEM_CARREGAMENTO", db::FieldType::Integer},
    {"COMPOSICAO", db::FieldType::String},
    {"QTDE_MARCHANT", db::FieldType::Integer},
};

// clang-format off
const ui::ColumnSpec kColunasPedidos[] = {
    {.name = nullptr, .field = "SELECIONA", .caption = "", .width = 26, .checked = "1", .unchecked = "0"},
    {.name = nullptr, .field = "NUMERO_PEDIDO", .caption = "Pedido", .width = 70, .readOnly = true, .valueKind = ui::ValueKind::Id},
    {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Emissão", .width = 75, .readOnly = true},
    {.name = nullptr, .field = "DATA_ENTREGA", .caption = "Entrega", .width = 75, .readOnly = true},
    {.name = nullptr, .field = "VALOR_TOTAL", .caption = "Valor", .width = 90, .readOnly = true, .valueKind = ui::ValueKind::Money},
    {.name = nullptr, .field = "CODIGO_CLIENTE", .caption = "Cliente", .width = 60, .readOnly = true},
    {.name = nullptr, .field = "NOME_CLIENTE", .caption = "Nome Fantasia Cliente", .width = 200, .readOnly = true},
    {.name = nullptr, .field = "LOCAL_ENTREGA", .caption = "Local de Entrega", .width = 220, .readOnly = true},
    {.name = nullptr, .field = "PESO_TOTAL_PEDIDO", .caption = "Peso Bruto", .width = 90, .readOnly = true, .valueKind = ui::ValueKind::Weight},
    {.name = nullptr, .field = "CODIGO_MODALIDADE_FRETE", .caption = "Frete", .width = 45, .readOnly = true},
    {.name = nullptr, .field = "CIDADE", .caption = "Cidade", .width = 120, .readOnly = true},
    {.name = nullptr, .field = "BAIRRO", .caption = "Bairro", .width = 100, .readOnly = true},
    {.name = nullptr, .field = "COMPOSICAO", .caption = "COMPOSICAO", .width = 30, .readOnly = true, .hidden = true},
    {.name = nullptr, .field = "QTDE_MARCHANT", .caption = "QTDE_MARCHANT", .width = 30, .readOnly = true, .hidden = true},
};
// clang-format on

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

// Copies the columns the source has into the working row, whole numbers as whole numbers.
template <std::size_t N>
void copiaColunas(db::DataSet& destino, const db::DataSet& origem, const ColunaRomaneio (&colunas)[N]) {
    // The caller puts the destination in append or edit mode before the call and posts afterwards.
    // Columns of the source that are not in the table, such as QUANTIA_ITENS, stay behind.
    for (const ColunaRomaneio& c : colunas) {
        const db::Field* f = origem.findField(QString::fromLatin1(c.nome));
        // A source without the column leaves the destination as it was, so a default set on the
        // new record survives.
        if (!f) continue;
        db::Field& alvo = destino.fieldByName(c.nome);
        // A null goes through setValue so that it stays null; read as a number it could turn into
        // a 0, which is a real freight modality.
        if (c.tipo == db::FieldType::Integer && !f->isNull())
            alvo.setAsInteger(f->asInteger());
        else
            alvo.setValue(f->value());
    }
}

// Both conditions are needed: the representative's commission type has to be 'R' and the count
// taken in the query has to be above zero. An order without a commission type is not one, thanks
// to the first test.
bool marchant(const db::DataSet& d) {
    return d.fieldByName("COMPOSICAO").asString() == QLatin1String("R") &&
           d.fieldByName("QTDE_MARCHANT").asInteger() > 0;
}

// A text parameter of the working load: empty text as NULL.
QVariant textoOuNulo(const db::Field& f) {
    // Blanks alone become NULL, but other text is returned untrimmed, with any spaces around it.
    const QString t = f.asString();
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

// Keeps an absent code as NULL in the table; a 0 would point at a carrier, vehicle or employee
// number.
QVariant numeroOuNulo(const db::Field& f) { return f.isNull() ? QVariant() : QVariant(f.asFloat()); }

// The date, freight modality, seal, remarks, plate and crew of the working
// load, as both the new load's insert and the sending update write them.
void ligaTransporte(db::Query& q, const db::DataSet& r) {
    // The statement has to name every parameter bound here, which is why the short insert in
    // btnGravaRomaneioClick does not call this. The departure date is left out, and each caller
    // binds it itself.
    q.paramByName(QStringLiteral("DATA")).setValue(r.fieldByName("DATA").value());
    q.paramByName(QStringLiteral("MODALIDADE")).setValue(numeroOuNulo(r.fieldByName("CODIGO_MODALIDADE_FRETE")));
    // Each pair is the parameter's name followed by the working load's column; they differ in most
    // cases, LACRE against NUMERO_LACRE for one.
    const std::pair<const char*, const char*> textos[] = {{"LACRE", "NUMERO_LACRE"},
                                                          {"HORARIO", "HORARIO_LACRE"},
                                                          {"OBSERVACOES", "OBSERVACOES"},
                                                          {"PLACA", "PLACA_VEICULO"},
                                                          {"UF", "UF_PLACA"}};
    for (const auto& [p, c] : textos) q.paramByName(QString::fromLatin1(p)).setValue(textoOuNulo(r.fieldByName(c)));
    const std::pair<const char*, const char*> numeros[] = {{"TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA"},
                                                           {"VEICULO", "CODIGO_VEICULO"},
                                                           {"MOTORISTA", "CODIGO_MOTORISTA"},
                                                           {"ENTREGADOR", "CODIGO_ENTREGADOR"},
                                                           {"ENTREGADOR2", "CODIGO_ENTREGADOR2"}};
    for (const auto& [p, c] : numeros) q.paramByName(QString::fromLatin1(p)).setValue(numeroOuNulo(r.fieldByName(c)));
}

// Builds either of the tab's two grids from the same column list. The column names start with the
// grid's name, which is how EntraAbaRomaneio finds the customer column in both. With `comOrdem`
// the grid also gets the delivery order and the footer totals of the load side.
ui::DataGrid* gradePedidos(const QString& nome, db::DataSource* fonte, QWidget* pai, bool comOrdem) {
    auto* g = new ui::DataGrid(nome, pai);
    g->setDataSource(fonte);
    g->addColumns(kColunasPedidos, nome);
    if (comOrdem) {
        ui::GridColumn* ordem = g->addColumn(nome + QStringLiteral("ORDEM_CARREGAMENTO"),
                                             QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem"), 50);
        // The number changes through the up and down buttons, which swap two orders; a number
        // typed by hand could repeat or leave a gap, and moveOrdem relies on neither happening.
        ordem->setReadOnly(true);
        g->setGridSorting(true);
        // Sorting by the number is what makes a swap visible, because moveOrdem changes the
        // numbers and leaves the rows where they are.
        g->addSortColumn(ordem, Qt::AscendingOrder);
        g->setFooterVisible(true);
        ui::GridColumn* peso = g->column(nome + QStringLiteral("PESO_TOTAL_PEDIDO"));
        peso->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Weight));
        g->column(nome + QStringLiteral("VALOR_TOTAL"))->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
        ui::GridColumn* pedidos = g->column(nome + QStringLiteral("NUMERO_PEDIDO"));
        pedidos->setSummary(ui::SummaryKind::Count, ui::valueMask(ui::ValueKind::Id));
        // The footer says what it counts and weighs: "2 Pedidos", "1.284,500 KG"; an empty load says nothing.
        g->onFooterText = [peso, pedidos](ui::GridColumn* c, QString& texto) {
            // The hook gets the text already formatted by the column's mask and just adds the
            // unit. A count of 0 becomes an empty text.
            if (c == pedidos) texto = texto.isEmpty() || texto == u"0" ? QString() : texto + QStringLiteral(" Pedidos");
            else if (c == peso && !texto.isEmpty()) texto += QStringLiteral(" KG");
        };
    }
    return g;
}

// The released load's header, with the transport the clerk typed, counted.
void gravaLiberacaoRomaneio(double romaneio, const db::DataSet& r) {
    db::Query atualiza(DataBaseName());
    atualiza.sql().setText(QStringLiteral(
        "UPDATE /*PRG# 4405*/ ZELTA_VEN.ROMANEIO SET EXPEDIDO = 1, DATA = :DATA, DATA_SAIDA = :DATA_SAIDA, "
        "       CODIGO_MODALIDADE_FRETE = :MODALIDADE, NUMERO_LACRE = :LACRE, HORARIO_LACRE = :HORARIO, "
        "       OBSERVACOES = :OBSERVACOES, SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA, CODIGO_VEICULO = :VEICULO, "
        "       CODIGO_MOTORISTA = :MOTORISTA, CODIGO_ENTREGADOR = :ENTREGADOR, CODIGO_ENTREGADOR2 = :ENTREGADOR2, "
        "       PLACA_VEICULO = :PLACA, UF_PLACA = :UF "
        " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
        // A load another clerk billed meanwhile keeps the transport its invoices carry.
        "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO "
        "                      AND NVL(NS.SITUACAO, 'G') NOT IN ('C', 'R'))"));
    // Bound apart because ligaTransporte does not cover the departure date.
    atualiza.paramByName(QStringLiteral("DATA_SAIDA")).setValue(r.fieldByName("DATA_SAIDA").value());
    ligaTransporte(atualiza, r);
    atualiza.paramByName(QStringLiteral("ROMANEIO")).setAsFloat(romaneio);
    atualiza.execSql();
    // The count has no invoice condition, so it still finds a load that the update refused because
    // it was billed in the meantime.
    db::requireWritten(atualiza, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                       {{QStringLiteral("R"), romaneio}});
}

} // namespace

// Builds the tab once: SQL texts first, then the working datasets' fields, the widgets and the
// click handlers. It has to run before EntraAbaRomaneio, which opens these datasets and uses the
// widgets.
void TF_Faturamento::montaAbaRomaneio() {
    Q_PedidosExpedidos.sql().setText(QString::fromUtf8(kSqlPedidosExpedidos));
    // SELECIONA is a constant 0 in the query, with no table column behind it, so the clerk's ticks
    // have to live in the cached rows.
    Q_PedidosExpedidos.setCachedUpdates(true);
    Q_RomaneiosNaoFaturados.sql().setText(QString::fromUtf8(kSqlRomaneiosNaoFaturados));
    Q_BuscaRomaneio.sql().setText(QString::fromUtf8(kSqlBuscaRomaneio));
    // The first digit of the invoice layout version decides the list: with "3.10" the test 3 > 3
    // fails and just the six listed modalities appear, while "4.00" lets all of them through.
    Q_ModalidadePadrao.sql().setText(QStringLiteral(
        "SELECT /*PRG# 4405*/ CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) "
        "DESCRICAO "
        "  FROM ZELTA_FIS.MODALIDADE_FRETE_NFE "
        " WHERE (CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3) "
        " ORDER BY CODIGO_MODALIDADE_FRETE"));
    // The empty row lets the clerk clear the state. The states are ordered in their own subquery,
    // so that row stays out of the sort.
    Q_UF.sql().setText(
        QStringLiteral("SELECT /*PRG# 4405*/ NULL UF FROM DUAL UNION ALL "
                       "SELECT UF FROM (SELECT UF FROM ZELTA_MAT.ESTADO WHERE UF <> '.' ORDER BY UF)"));
    // The working datasets have no SQL of their own; these tables define their columns, and the
    // fields must be there before EntraAbaRomaneio opens them.
    for (const ColunaRomaneio& c : kColunasRomaneioTMP) Q_RomaneioTMP.addField(QString::fromLatin1(c.nome), c.tipo);
    for (const ColunaRomaneio& c : kColunasPedidoTMP)
        Q_Pedido_RomaneioTMP.addField(QString::fromLatin1(c.nome), c.tipo);
    // A new load starts with the first modality of the list. Loading an existing load then copies
    // its own modality over this one, null included.
    Q_RomaneioTMP.onNewRecord = [this](db::DataSet& d) {
        if (d.fieldByName("CODIGO_MODALIDADE_FRETE").isNull() && Q_ModalidadePadrao.active() &&
            !Q_ModalidadePadrao.isEmpty())
            d.fieldByName("CODIGO_MODALIDADE_FRETE")
                .setValue(Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").value());
    };

    auto* fundo = new QVBoxLayout(tbsRomaneio);
    fundo->setContentsMargins(2, 2, 2, 2);
    pnlBackgroudPedidoRomaneio = painel(QStringLiteral("pnlBackgroudPedidoRomaneio"), tbsRomaneio);
    fundo->addWidget(pnlBackgroudPedidoRomaneio, 1);
    auto* metades = new QHBoxLayout(pnlBackgroudPedidoRomaneio);
    metades->setContentsMargins(0, 0, 0, 0);

    pnlRomaneioPedidosExpedido = painel(QStringLiteral("pnlRomaneioPedidosExpedido"), pnlBackgroudPedidoRomaneio);
    auto* esquerda = new QVBoxLayout(pnlRomaneioPedidosExpedido);
    esquerda->setContentsMargins(0, 0, 0, 0);
    QLabel* lblPedidosExpedidos =
        rotulo(QStringLiteral("lblPedidosExpedidos"), QStringLiteral("&Pedidos Expedidos"), pnlRomaneioPedidosExpedido);
    esquerda->addWidget(lblPedidosExpedidos);
    viewPedidosExpedidos = gradePedidos(QStringLiteral("viewPedidosExpedidos"), &DS_PedidosParaRomanear,
                                        pnlRomaneioPedidosExpedido, false);
    // Alt+P goes to the list; the label underlines its letter instead of showing the "&".
    lblPedidosExpedidos->setBuddy(viewPedidosExpedidos->view());
    esquerda->addWidget(viewPedidosExpedidos, 1);
    auto* ticksCandidatos = new QHBoxLayout;
    SpeedButton4 =
        botao(QStringLiteral("SpeedButton4"), QStringLiteral("Selecionar Todos"), pnlRomaneioPedidosExpedido);
    SpeedButton5 = botao(QStringLiteral("SpeedButton5"), QStringLiteral("Desmarcar Todos"), pnlRomaneioPedidosExpedido);
    SpeedButton6 =
        botao(QStringLiteral("SpeedButton6"), QStringLiteral("Inverter Seleção"), pnlRomaneioPedidosExpedido);
    btnAdicionar = botao(QStringLiteral("btnAdicionar"), QStringLiteral(">>"), pnlRomaneioPedidosExpedido,
                         QStringLiteral("Adicionar pedidos ao Romaneio"));
    for (QPushButton* b : {SpeedButton4, SpeedButton5, SpeedButton6}) ticksCandidatos->addWidget(b);
    ticksCandidatos->addStretch(1);
    ticksCandidatos->addWidget(btnAdicionar);
    esquerda->addLayout(ticksCandidatos);
    metades->addWidget(pnlRomaneioPedidosExpedido, 1);

    auto* direita = new QVBoxLayout;
    auto* escolha = new QHBoxLayout;
    lblNumeroRomaneio =
        rotulo(QStringLiteral("lblNumeroRomaneio"), QStringLiteral("&Romaneio"), pnlBackgroudPedidoRomaneio);
    escolha->addWidget(lblNumeroRomaneio);
    ComboRomaneio = new ui::DBLookupComboBox(QStringLiteral("ComboRomaneio"), pnlBackgroudPedidoRomaneio);
    // The list's first row is the text "Novo", which is why the key is a text even for numbered
    // loads.
    ComboRomaneio->setListSource(&DS_RomaneiosNaoFaturados);
    ComboRomaneio->keyField = QStringLiteral("SEQUENCIAL_ROMANEIO");
    ComboRomaneio->listField = QStringLiteral("SEQUENCIAL_ROMANEIO");
    ComboRomaneio->setMinimumWidth(120);
    ComboRomaneio->onCloseUp = [this](QObject* s) { ComboRomaneioPropertiesCloseUp(s); };
    escolha->addWidget(ComboRomaneio);
    lblNumeroRomaneio->setBuddy(ComboRomaneio);
    // More than a display: the text "Novo" here tells the other methods that the load is not in
    // the database yet, and any other text is read back as the load's number. Changing the wording
    // means changing each comparison with it.
    edtRomaneio = new QLineEdit(QStringLiteral("Novo"), pnlBackgroudPedidoRomaneio);
    edtRomaneio->setObjectName(QStringLiteral("edtRomaneio"));
    edtRomaneio->setReadOnly(true);
    edtRomaneio->setMaximumWidth(100);
    escolha->addWidget(edtRomaneio);
    escolha->addStretch(1);
    direita->addLayout(escolha);
    viewRomaneio =
        gradePedidos(QStringLiteral("viewRomaneio"), &DS_Pedido_RomaneioTMP, pnlBackgroudPedidoRomaneio, true);
    direita->addWidget(viewRomaneio, 1);
    auto* ticksRomaneio = new QHBoxLayout;
    btnRemover = botao(QStringLiteral("btnRemover"), QStringLiteral("<<"), pnlBackgroudPedidoRomaneio,
                       QStringLiteral("Remover pedidos do Romaneio"));
    SpeedButton3 =
        botao(QStringLiteral("SpeedButton3"), QStringLiteral("Selecionar Todos"), pnlBackgroudPedidoRomaneio);
    SpeedButton7 = botao(QStringLiteral("SpeedButton7"), QStringLiteral("Desmarcar Todos"), pnlBackgroudPedidoRomaneio);
    SpeedButton8 =
        botao(QStringLiteral("SpeedButton8"), QStringLiteral("Inverter Seleção"), pnlBackgroudPedidoRomaneio);
    btnOrdemUp =
        botao(QStringLiteral("btnOrdemUp"), QStringLiteral("▲"), pnlBackgroudPedidoRomaneio, QStringLiteral("Subir"));
    btnOrdemDown = botao(QStringLiteral("btnOrdemDown"), QStringLiteral("▼"), pnlBackgroudPedidoRomaneio,
                         QStringLiteral("Descer"));
    for (QPushButton* b : {btnRemover, SpeedButton3, SpeedButton7, SpeedButton8}) ticksRomaneio->addWidget(b);
    ticksRomaneio->addStretch(1);
    ticksRomaneio->addWidget(btnOrdemUp);
    ticksRomaneio->addWidget(btnOrdemDown);
    direita->addLayout(ticksRomaneio);

    // The load's data and transport sub-tabs take pgcRomaneio.
    direita->addWidget(pgcRomaneio);
    tbsDadosRomaneio = pgcRomaneio->addPage(QStringLiteral("tbsDadosRomaneio"), QStringLiteral(" Romaneio "));
    tbsTransporte = pgcRomaneio->addPage(QStringLiteral("tbsTransporte"), QStringLiteral(" Transporte "));
    auto* dados = new QGridLayout(tbsDadosRomaneio);
    deDataRomaneio = new ui::DBDateEdit(QStringLiteral("deDataRomaneio"), tbsDadosRomaneio);
    deDataSaida = new ui::DBDateEdit(QStringLiteral("deDataSaida"), tbsDadosRomaneio);
    dblkModalidadeFrete = new ui::DBLookupComboBox(QStringLiteral("dblkModalidadeFrete"), tbsDadosRomaneio);
    dblkModalidadeFrete->setListSource(&DS_ModalidadePadrao);
    dblkModalidadeFrete->keyField = QStringLiteral("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->listField = QStringLiteral("DESCRICAO");
    dbeLacre = new ui::DBEdit(QStringLiteral("dbeLacre"), tbsDadosRomaneio);
    teHorarioLacre = new ui::DBEdit(QStringLiteral("teHorarioLacre"), tbsDadosRomaneio);
    teHorarioLacre->setEditMask(QStringLiteral("!90:00;1;_"));
    mmObservacoes = new ui::DBMemo(QStringLiteral("mmObservacoes"), tbsDadosRomaneio);
    mmObservacoes->setMaximumHeight(60);
    // The freight modality's descriptions are long: it takes a row of its own, the width of the three columns.
    const std::pair<const char*, QWidget*> dadosRomaneio[] = {
        {"Data", deDataRomaneio}, {"Data Saída", deDataSaida},       {"Lacre", dbeLacre},
        {"Horário Lacre", teHorarioLacre}, {"Observações", mmObservacoes}, {"Modalidade Frete", dblkModalidadeFrete}};
    const char* camposDados[] = {"DATA",          "DATA_SAIDA",  "NUMERO_LACRE",
                                 "HORARIO_LACRE", "OBSERVACOES", "CODIGO_MODALIDADE_FRETE"};
    // Walks this table and camposDados in step, so the two must keep the same order.
    int linha = 0;
    for (const auto& [titulo, editor] : dadosRomaneio) {
        // Three fields per line, caption above editor. Position 4, the remarks, gives caption row
        // 4 / 3 * 2 = 2, column 1, and the editor in row 3. The modality is sixth in the table but
        // takes position 6, so it lands in row 4, column 0, and spans three columns.
        const bool inteira = editor == dblkModalidadeFrete;
        const int posicao = inteira ? 6 : linha;
        dados->addWidget(new QLabel(QString::fromUtf8(titulo), tbsDadosRomaneio), posicao / 3 * 2, posicao % 3, 1,
                         inteira ? 3 : 1);
        dados->addWidget(editor, posicao / 3 * 2 + 1, posicao % 3, 1, inteira ? 3 : 1);
        // The table holds plain widgets, so the data binding is reached by a cross cast. An editor
        // added here has to be a DataControl too, because the pointer is used without a test.
        auto* controle = dynamic_cast<ui::DataControl*>(editor);
        controle->setDataSource(&DS_RomaneioTMP);
        controle->setDataField(QString::fromLatin1(camposDados[linha]));
        ++linha;
    }
    montaTransporte(tbsTransporte);

    auto* acoes = new QHBoxLayout;
    acoes->addStretch(1);
    btnGravaRomaneio = botao(QStringLiteral("btnGravaRomaneio"), QStringLiteral("&Grava"), pnlBackgroudPedidoRomaneio,
                             QStringLiteral("Liberar o Romaneio para o Faturamento"));
    btnCancelaRomaneio =
        botao(QStringLiteral("btnCancelaRomaneio"), QStringLiteral("&Cancela"), pnlBackgroudPedidoRomaneio);
    acoes->addWidget(btnGravaRomaneio);
    acoes->addWidget(btnCancelaRomaneio);
    direita->addLayout(acoes);
    metades->addLayout(direita, 1);

    ui::bindClick(btnAdicionar, this, &TF_Faturamento::btnAdicionarClick);
    ui::bindClick(btnRemover, this, &TF_Faturamento::btnRemoverClick);
    ui::bindClick(btnOrdemUp, this, &TF_Faturamento::btnOrdemUpClick);
    ui::bindClick(btnOrdemDown, this, &TF_Faturamento::btnOrdemDownClick);
    ui::bindClick(btnGravaRomaneio, this, &TF_Faturamento::btnGravaRomaneioClick);
    ui::bindClick(btnCancelaRomaneio, this, &TF_Faturamento::btnCancelaRomaneioClick);
    // The number beside each dataset is the mark to set: 1 ticks the rows, 0 clears them and -1
    // inverts them.
    const std::pair<QPushButton*, std::pair<db::DataSet*, int>> ticks[] = {
        {SpeedButton4, {&Q_PedidosExpedidos, 1}},   {SpeedButton5, {&Q_PedidosExpedidos, 0}},
        {SpeedButton6, {&Q_PedidosExpedidos, -1}},  {SpeedButton3, {&Q_Pedido_RomaneioTMP, 1}},
        {SpeedButton7, {&Q_Pedido_RomaneioTMP, 0}}, {SpeedButton8, {&Q_Pedido_RomaneioTMP, -1}}};
    for (const auto& [b, alvo] : ticks) {
        db::DataSet* pedidos = alvo.first;
        const int valor = alvo.second;
        ui::bindClick(b, this, [this, pedidos, valor](QObject*) { MarcaPedidos(*pedidos, valor); });
    }
    // A push button in a dialog may become the default one and be pressed by Enter while the clerk
    // types in a field. findChildren goes through the whole window, so buttons made earlier are
    // covered as well.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    // Comes last because it touches the editors, the transport widgets and the buttons, which all
    // have to exist by now.
    HabilitaEdicaoRomaneio(false);
}

// Starts the tab afresh on each entry: working load emptied, candidates and lists read again,
// "Novo" chosen. Orders gathered for a new load and not yet released are dropped, as they were in
// memory only.
void TF_Faturamento::EntraAbaRomaneio() {
    pnlRomaneioPedidosExpedido->setFixedWidth(pnlBackgroudPedidoRomaneio->width() / 2);
    edtRomaneio->setText(QStringLiteral("Novo"));
    Q_RomaneioTMP.close();
    Q_RomaneioTMP.open();
    Q_Pedido_RomaneioTMP.close();
    Q_Pedido_RomaneioTMP.open();
    // After the working orders were emptied, so the candidates come without the filter on orders
    // already added.
    AtualizaPedidosExpedidos();
    const QString nomeCliente = Q_Parametros.fieldByName("TIPO_NOME_CLIENTE").asString() == QLatin1String("R")
                                    ? QStringLiteral("Razão Social")
                                    : QStringLiteral("Nome Fantasia");
    for (ui::DataGrid* g : {viewPedidosExpedidos, viewRomaneio})
        g->column(g->objectName() + QStringLiteral("NOME_CLIENTE"))->setCaption(nomeCliente);
    // A blank version counts as "3.10", which gives the short list; an empty text would leave
    // TO_NUMBER with nothing to compare.
    QString versao = Q_Parametros.fieldByName("VERSAO_XML_NFE").asString();
    if (versao.trimmed().isEmpty()) versao = QStringLiteral("3.10");
    Q_ModalidadePadrao.open({{QStringLiteral("VERSAO_XML_NFE"), versao}});
    dblkModalidadeFrete->reloadList();
    Q_UF.close();
    Q_UF.open();
    cmbUF->reloadList();
    Q_RomaneiosNaoFaturados.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    ComboRomaneio->reloadList();
    ComboRomaneio->setKeyValue(QStringLiteral("Novo"));
    // The working orders were emptied above, so this normally leaves the load side disabled until
    // an order is added or a load is chosen.
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP.isEmpty());
}

// Reads the candidates again without the orders gathered in memory. Those of a new load still have
// no load in the database, so the query alone would keep offering them on the left while they
// already stand on the right.
void TF_Faturamento::AtualizaPedidosExpedidos() {
    Q_PedidosExpedidos.close();
    // The text is set again on every call because the filter below replaces its marker; without
    // this a second call would find no marker and keep the old list of orders.
    Q_PedidosExpedidos.sql().setText(QString::fromUtf8(kSqlPedidosExpedidos));
    // The emptiness test also avoids "NOT IN ( )", which is not valid SQL. With orders 101 and 102
    // gathered, the marker becomes " AND P.SEQUENCIAL_PEDIDO NOT IN ( 101,102 )".
    if (Q_Pedido_RomaneioTMP.active() && !Q_Pedido_RomaneioTMP.isEmpty())
        SubstituiTextoSQL(
            Q_PedidosExpedidos, QStringLiteral("/*FILTRO_ADICIONADOS*/"),
            QStringLiteral(" AND P.SEQUENCIAL_PEDIDO NOT IN ( ") + ListaPedidosRomaneio() + QStringLiteral(" )"));
    Q_PedidosExpedidos.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    Q_PedidosExpedidos.open();
}

// The working orders' ids, comma-separated; built from numbers only, so the
// candidates' filter never carries text.
QString TF_Faturamento::ListaPedidosRomaneio() {
    QStringList ids;
    // The cast to qint64 writes each id in full digits; a double printed as it is could come out
    // rounded or with an exponent.
    for (int r = 0; r < Q_Pedido_RomaneioTMP.rowCount(); ++r)
        ids << Q_Pedido_RomaneioTMP.atRow(r, [this] {
            return QString::number(qint64(Q_Pedido_RomaneioTMP.fieldByName("SEQUENCIAL_PEDIDO").asFloat()));
        });
    return ids.join(u',');
}

// Runs when the clerk closes the load list. The box's text is set first because
// CarregaRomaneioSelecionado reads the choice from there, and the candidates are read after the
// load because their filter depends on its orders.
void TF_Faturamento::ComboRomaneioPropertiesCloseUp(QObject*) {
    lblNumeroRomaneio->setText(QStringLiteral("&Romaneio"));
    edtRomaneio->setText(ComboRomaneio->keyValue().toString().isEmpty() ? QStringLiteral("Novo")
                                                                        : ComboRomaneio->keyValue().toString());
    CarregaRomaneioSelecionado();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP.isEmpty());
}

// Fills the working datasets from the load named in edtRomaneio. They are emptied first in every
// case, so "Novo" and a load that is not found both end with an empty working load.
void TF_Faturamento::CarregaRomaneioSelecionado() {
    Q_RomaneioTMP.close();
    Q_RomaneioTMP.open();
    Q_Pedido_RomaneioTMP.close();
    Q_Pedido_RomaneioTMP.open();
    if (edtRomaneio->text() == QLatin1String("Novo")) return;
    const double romaneio = edtRomaneio->text().toDouble();
    Q_BuscaRomaneio.open(
        {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}, {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    // Also met when the load belongs to a company other than the selected one, as the query
    // filters by both.
    if (Q_BuscaRomaneio.isEmpty()) return;
    Q_RomaneioTMP.append();
    copiaColunas(Q_RomaneioTMP, Q_BuscaRomaneio, kColunasRomaneioTMP);
    Q_RomaneioTMP.post();
    // The load's orders with the candidates' columns, by their delivery order.
    Q_BuscaPedidosRomaneio.close();
    QString sql = QString::fromUtf8(kSqlPedidosExpedidos);
    // The replacement does not reach the subquery that counts QTDE_MARCHANT: it writes
    // P2.SEQUENCIAL_ROMANEIO, which does not contain this text.
    sql.replace(QStringLiteral("P.SEQUENCIAL_ROMANEIO IS NULL"),
                QStringLiteral("P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // An order already in the load is shown whatever its status, where the candidates have to be
    // open and shipped. QString::replace does nothing when the text is not found, so an edit to
    // the constant has to be repeated here.
    sql.replace(QStringLiteral("WHERE P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND"), QStringLiteral("WHERE"));
    // Drops the demand that each item be shipped and puts the rows in delivery order, the order in
    // which they are appended below.
    sql.replace(QStringLiteral(" WHERE QUANTIA_ITENS = COUNT_EXPEDIDO\n ORDER BY SEQUENCIAL_PEDIDO DESC"),
                QStringLiteral(" ORDER BY ORDEM_CARREGAMENTO"));
    Q_BuscaPedidosRomaneio.open(sql, {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                      {QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    // The copy leaves the query's cursor alone, and each order becomes a posted row that the clerk
    // can tick, move and remove in memory.
    for (int r = 0; r < Q_BuscaPedidosRomaneio.rowCount(); ++r)
        Q_BuscaPedidosRomaneio.atRow(r, [this] {
            Q_Pedido_RomaneioTMP.append();
            copiaColunas(Q_Pedido_RomaneioTMP, Q_BuscaPedidosRomaneio, kColunasPedidoTMP);
            Q_Pedido_RomaneioTMP.fieldByName("SELECIONA").setAsInteger(0);
            Q_Pedido_RomaneioTMP.post();
        });
    Q_Pedido_RomaneioTMP.first();
}

// Turns the load side on or off as a whole. Callers pass whether the working load has orders, so
// an empty load cannot be edited or released.
void TF_Faturamento::HabilitaEdicaoRomaneio(bool habilita) {
    const QList<QWidget*> editores{deDataRomaneio, dblkModalidadeFrete,
                                   deDataSaida,    dbeLacre,
                                   teHorarioLacre, mmObservacoes,
                                   DBEdit1,        DBEdit2,
                                   DBEdit7,        DBEdit8,
                                   DBEdit9,        DBE_Entregador2};
    // Choosing a load, ticking candidates and adding them are not in these lists: with the load
    // side disabled they are the way to start one.
    const QList<QWidget*> outros{
        btnGravaRomaneio, btnCancelaRomaneio, SpeedButton3, SpeedButton7,  SpeedButton8, cmbUF,   b_transportadora,
        b_veiculo,        b_motorista,        b_entregador, b_entregador2, DBText5,      DBText4, DBText6,
        DBText10,         DBText13,           btnOrdemUp,   btnOrdemDown,  btnRemover};
    for (QWidget* w : editores + outros) w->setEnabled(habilita);
    viewRomaneio->setReadOnly(!habilita);
    const QColor cor = palette().color(habilita ? QPalette::Base : QPalette::Button);
    // The editors alone are repainted, with the button colour while disabled, so that they do not
    // look ready for typing.
    for (QWidget* w : editores) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, cor);
        w->setPalette(p);
    }
    // Refusals belong to the load being edited. Left in place they would stop the release of the
    // next load over a code that is no longer on the screen.
    if (!habilita) transporteRecusado_.clear();
}

// Besides returning the number of ticked candidates, it leaves qtde_marchant and pedidoMarchant
// set for btnAdicionarClick, which reads them right after the call.
int TF_Faturamento::ContaPedidosSelecionados() {
    qtde_marchant = 0;
    QStringList marchants;
    int total = 0;
    // Goes by the grid's displayed rows, the same walk btnAdicionarClick uses to gather the
    // orders.
    for (int r : viewPedidosExpedidos->displayRows())
        Q_PedidosExpedidos.atRow(r, [&] {
            if (Q_PedidosExpedidos.fieldByName("SELECIONA").asInteger() != 1) return;
            ++total;
            if (marchant(Q_PedidosExpedidos)) {
                ++qtde_marchant;
                marchants << Q_PedidosExpedidos.fieldByName("NUMERO_PEDIDO").asString();
            }
        });
    // Order numbers as the clerk knows them, ready to be put into the question: "1201, 1207".
    pedidoMarchant = marchants.join(QStringLiteral(", "));
    return total;
}

// Counts the ticked rows of the working load, adding each test's true or false as 1 or 0;
// btnRemoverClick uses it to stop early when there is nothing to remove.
int TF_Faturamento::ContaPedidosRomaneioSelecionados() {
    int total = 0;
    for (int r = 0; r < Q_Pedido_RomaneioTMP.rowCount(); ++r)
        total += Q_Pedido_RomaneioTMP.atRow(
            r, [this] { return Q_Pedido_RomaneioTMP.fieldByName("SELECIONA").asInteger() == 1; });
    return total;
}

// The cost object comes from the order's category. An order without a category gives no row, so
// the caller tests for null.
QVariant TF_Faturamento::ObjetoCustoPedido(double pedido) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ CP.CODIGO_OBJETO_CUSTO FROM ZELTA_VEN.PEDIDO P, "
                                            "       ZELTA_VEN.CATEGORIA_PEDIDO CP "
                                            " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                                            "   AND P.SEQUENCIAL_PEDIDO = :PEDIDO"),
                             {{QStringLiteral("PEDIDO"), pedido}});
}

// Moves the ticked candidates to the load. For "Novo" this is memory work apart from the number
// drawn from the sequence, and the orders are linked at the release. For an existing load each
// order is linked in the database at once.
void TF_Faturamento::btnAdicionarClick(QObject*) {
    if (!Q_PedidosExpedidos.active()) return;
    // Has to come before the tests below, since the call also fills qtde_marchant and
    // pedidoMarchant.
    const int marcados = ContaPedidosSelecionados();
    if (marcados == 0) {
        aviso(QStringLiteral("Não foi selecionado nenhum pedido para adicionar o Romaneio."));
        return;
    }
    if (qtde_marchant > 0 && marcados > 1 &&
        ui::Dialogs::messageDlg(
            QStringLiteral("É necessário criar um Romaneio para cada Pedido de Representante do tipo "
                           "Marchant. Ao continuar, os pedidos ") +
                pedidoMarchant + QStringLiteral(" não serão incluidos no romaneio. Deseja Continuar?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    const bool novo = edtRomaneio->text() == QLatin1String("Novo");
    // The load's number is drawn by the first add; a load cancelled later does not give it back.
    if (novo && Q_RomaneioTMP.isEmpty()) {
        // The freight comes from the list's current order; when that is null, from the company's
        // FRETE_PADRAO, and from "0" when the company has no parameter row.
        QString frete = Q_PedidosExpedidos.fieldByName("CODIGO_MODALIDADE_FRETE").asString();
        if (Q_PedidosExpedidos.fieldByName("CODIGO_MODALIDADE_FRETE").isNull()) {
            const QVariant padrao = db::Query::scalar(
                QStringLiteral(
                    "SELECT /*PRG# 4405*/ FRETE_PADRAO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                {{QStringLiteral("EMPRESA"), Q_PedidosExpedidos.fieldByName("CODIGO_EMPRESA").asFloat()}},
                QStringLiteral("0"));
            frete = padrao.toString();
        }
        // The header lives in memory until the release. Being no longer empty, it also keeps a
        // second add from drawing another number.
        Q_RomaneioTMP.append();
        Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO")
            .setAsFloat(ProximoValorSequence(QStringLiteral("Zelta_Ven.SQ_Romaneio")));
        Q_RomaneioTMP.fieldByName("CODIGO_EMPRESA").setValue(Q_PedidosExpedidos.fieldByName("CODIGO_EMPRESA").value());
        Q_RomaneioTMP.fieldByName("SEQUENCIAL_REGIAO_VENDA")
            .setValue(Q_PedidosExpedidos.fieldByName("SEQUENCIAL_REGIAO_VENDA").value());
        Q_RomaneioTMP.fieldByName("DATA").setAsDateTime(DataHoraServidor());
        Q_RomaneioTMP.fieldByName("DATA_SAIDA").setValue(Q_PedidosExpedidos.fieldByName("DATA_EMISSAO").value());
        Q_RomaneioTMP.fieldByName("USUARIO_VISTO").setAsString(UsuarioAtual());
        Q_RomaneioTMP.fieldByName("FRETE").setAsString(frete);
        const QVariant objeto = ObjetoCustoPedido(Q_PedidosExpedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
        // A null is left out, so the column stays null for the insert to write as NULL.
        if (!objeto.isNull()) Q_RomaneioTMP.fieldByName("CODIGO_OBJETO_CUSTO").setValue(objeto);
        Q_RomaneioTMP.post();
        lblNumeroRomaneio->setText(QStringLiteral("&Romaneio  - ") +
                                   Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asString());
    }
    // Kept as text for the query below and filled for new and existing loads alike.
    sequencial_romaneio = Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asString();
    // Continues the delivery numbers stored for the load: with three orders numbered up to 3, the
    // next one gets 4. A load not yet released has none stored, so this gives 0 and the count
    // starts at 1.
    int contador =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 4405*/ NVL(MAX(ORDEM_CARREGAMENTO), 0) FROM ZELTA_VEN.PEDIDO "
                                         " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                          {{QStringLiteral("ROMANEIO"), sequencial_romaneio.toDouble()}}, 0)
            .toInt();
    // The keys are gathered in display order before anything is added, because locate moves the
    // dataset's cursor. The display order also decides the delivery numbers.
    QList<double> marcadosNaGrade;
    for (int r : viewPedidosExpedidos->displayRows())
        Q_PedidosExpedidos.atRow(r, [&] {
            if (Q_PedidosExpedidos.fieldByName("SELECIONA").asInteger() == 1 && !marchant(Q_PedidosExpedidos))
                marcadosNaGrade << Q_PedidosExpedidos.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
        });
    for (double pedido : marcadosNaGrade) {
        // Brings the order's row to the front for copiaColunas; one that is no longer in the list
        // is passed over and takes no number.
        if (!Q_PedidosExpedidos.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) continue;
        ++contador;
        Q_Pedido_RomaneioTMP.append();
        copiaColunas(Q_Pedido_RomaneioTMP, Q_PedidosExpedidos, kColunasPedidoTMP);
        Q_Pedido_RomaneioTMP.fieldByName("ORDEM_CARREGAMENTO").setAsInteger(contador);
        // Clears the tick copied from the candidate, otherwise the order would arrive already
        // marked for removal.
        Q_Pedido_RomaneioTMP.fieldByName("SELECIONA").setAsInteger(0);
        Q_Pedido_RomaneioTMP.post();
        // Nothing is written for a new load: its row is not in the database yet, and
        // ligaPedidoLiberado links the orders after inserting it.
        if (novo) continue;
        // Each order is tried on its own, so a refused one gives a message and the remaining ones
        // still go in.
        try {
            db::Query liga(DataBaseName());
            liga.sql().setText(
                QStringLiteral("UPDATE /*PRG# 4405*/ ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, "
                               "USUARIO_INCLUSAO_ROMANEIO = :USUARIO, "
                               "       DATA_INCLUSAO_ROMANEIO = :DATA, ORDEM_CARREGAMENTO = :ORDEM "
                               " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_ROMANEIO IS NULL"));
            liga.paramByName(QStringLiteral("ROMANEIO")).setAsFloat(edtRomaneio->text().toDouble());
            liga.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
            liga.paramByName(QStringLiteral("DATA")).setAsDateTime(DataHoraServidor());
            liga.paramByName(QStringLiteral("ORDEM")).setAsInteger(contador);
            liga.paramByName(QStringLiteral("PEDIDO")).setAsFloat(pedido);
            liga.execSql();
            // An order another clerk loaded since the list was read stays in his load.
            db::requireWritten(liga, QString::fromLatin1(kContaPedido), {{QStringLiteral("PEDIDO"), pedido}});
        } catch (const Exception& e) {
            // The row just posted is still the current one, so this takes back exactly the order
            // whose link failed.
            Q_Pedido_RomaneioTMP.del();
            aviso(e.message());
        }
    }
    // Closes the number left by a refused order. It also joins later adds to a new load: after
    // three orders a second add of two starts again at 1 and 2, and as rows 4 and 5 they become 4
    // and 5.
    RenumeraOrdemCarregamento();
    RemovePedidosVazios();
    // Linking orders changes the counts that decide which loads are listed, so the list is read
    // again.
    Q_RomaneiosNaoFaturados.close();
    Q_RomaneiosNaoFaturados.open();
    ComboRomaneio->reloadList();
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP.isEmpty());
}

// Takes the ticked orders out of the working load. In an existing load each one is also unlinked
// in the database at once, without waiting for the release.
void TF_Faturamento::btnRemoverClick(QObject*) {
    if (ContaPedidosRomaneioSelecionados() == 0) {
        aviso(QStringLiteral("Não foi selecionado um pedido para remover do Romaneio."));
        return;
    }
    const bool existente = edtRomaneio->text() != QLatin1String("Novo");
    // From the last row to the first: deleting row r shifts just the rows after it, which were
    // visited already. Going forward, the row that moves into the gap would be skipped.
    for (int r = Q_Pedido_RomaneioTMP.rowCount() - 1; r >= 0; --r) {
        Q_Pedido_RomaneioTMP.gotoBookmark(Q_Pedido_RomaneioTMP.bookmarkAt(r));
        if (Q_Pedido_RomaneioTMP.fieldByName("SELECIONA").asInteger() != 1) continue;
        if (existente) {
            try {
                // The condition on the load that was read keeps the update from pulling the order
                // out of a load it was moved to later.
                db::Query solta(DataBaseName());
                solta.sql().setText(
                    QStringLiteral("UPDATE /*PRG# 4405*/ ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, "
                                   "USUARIO_INCLUSAO_ROMANEIO = NULL, "
                                   "       DATA_INCLUSAO_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                   "   AND SEQUENCIAL_ROMANEIO = :ROMANEIO_LIDO"));
                const double pedido = Q_Pedido_RomaneioTMP.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
                solta.paramByName(QStringLiteral("PEDIDO")).setAsFloat(pedido);
                solta.paramByName(QStringLiteral("ROMANEIO_LIDO")).setAsFloat(edtRomaneio->text().toDouble());
                solta.execSql();
                // An order another clerk moved to another load since is left there.
                db::requireWritten(solta, QString::fromLatin1(kContaPedido), {{QStringLiteral("PEDIDO"), pedido}});
            } catch (const Exception& e) {
                aviso(e.message());
            }
        }
        Q_Pedido_RomaneioTMP.del();
    }
    // With orders 1, 2 and 3, removing the second leaves 1 and 3, and this turns the 3 into 2.
    RenumeraOrdemCarregamento();
    Q_RomaneiosNaoFaturados.close();
    Q_RomaneiosNaoFaturados.open();
    ComboRomaneio->reloadList();
    // After the deletions, so the filter no longer names the removed orders and they return to the
    // candidates.
    AtualizaPedidosExpedidos();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP.isEmpty());
}

// Numbers the working orders 1 to n by row position, which moveOrdem depends on. It changes memory
// only; the numbers reach the database when the load is released.
void TF_Faturamento::RenumeraOrdemCarregamento() {
    for (int r = 0; r < Q_Pedido_RomaneioTMP.rowCount(); ++r) {
        // Makes row r the current one, since edit and post work on the current row.
        Q_Pedido_RomaneioTMP.gotoBookmark(Q_Pedido_RomaneioTMP.bookmarkAt(r));
        // Rows that already have their number are not edited, which spares them a needless post.
        if (Q_Pedido_RomaneioTMP.fieldByName("ORDEM_CARREGAMENTO").asInteger() == r + 1) continue;
        Q_Pedido_RomaneioTMP.edit();
        Q_Pedido_RomaneioTMP.fieldByName("ORDEM_CARREGAMENTO").setAsInteger(r + 1);
        Q_Pedido_RomaneioTMP.post();
    }
}

// Deletes working rows without an order number, from the end so that a deletion does not shift
// rows still to be visited.
void TF_Faturamento::RemovePedidosVazios() {
    for (int r = Q_Pedido_RomaneioTMP.rowCount() - 1; r >= 0; --r) {
        Q_Pedido_RomaneioTMP.gotoBookmark(Q_Pedido_RomaneioTMP.bookmarkAt(r));
        if (Q_Pedido_RomaneioTMP.fieldByName("NUMERO_PEDIDO").isNull()) Q_Pedido_RomaneioTMP.del();
    }
}

namespace {

// Swaps the current order's delivery number with its neighbour's (`passo` -1 up, +1 down).
void moveOrdem(db::DataSet& pedidos, int passo) {
    // A single order has no neighbour to swap with.
    if (!pedidos.active() || pedidos.rowCount() <= 1) return;
    // Relies on the numbers being 1 to n without gaps, so that the neighbour is exactly one away.
    // Moving order 3 of 5 up gives a target of 2.
    const int atual = int(pedidos.fieldByName("ORDEM_CARREGAMENTO").asInteger());
    const int alvo = atual + passo;
    // The first order cannot go up nor the last one down; the click then does nothing.
    if (alvo < 1 || alvo > pedidos.rowCount()) return;
    // The search below moves the cursor. Returning by bookmark is needed because once the
    // neighbour is changed two rows hold the same number for a moment, and the number no longer
    // tells them apart.
    const auto marca = pedidos.bookmark();
    for (int r = 0; r < pedidos.rowCount(); ++r) {
        pedidos.gotoBookmark(pedidos.bookmarkAt(r));
        if (pedidos.fieldByName("ORDEM_CARREGAMENTO").asInteger() != alvo) continue;
        // The neighbour takes the current order's number first: with 2 moving up to 1, the row
        // that held 1 becomes 2.
        pedidos.edit();
        pedidos.fieldByName("ORDEM_CARREGAMENTO").setAsInteger(atual);
        pedidos.post();
        break;
    }
    // Back on the order the clerk moved. It takes the neighbour's number and stays selected, so
    // repeated clicks keep moving the same order.
    pedidos.gotoBookmark(marca);
    pedidos.edit();
    pedidos.fieldByName("ORDEM_CARREGAMENTO").setAsInteger(alvo);
    pedidos.post();
}

} // namespace

void TF_Faturamento::btnOrdemUpClick(QObject*) { moveOrdem(Q_Pedido_RomaneioTMP, -1); }
void TF_Faturamento::btnOrdemDownClick(QObject*) { moveOrdem(Q_Pedido_RomaneioTMP, +1); }

// Shared by the six tick buttons of the two grids; `valor` follows their table in
// montaAbaRomaneio.
void TF_Faturamento::MarcaPedidos(db::DataSet& pedidos, int valor, const char* campo) {
    db::markRows(pedidos, QString::fromLatin1(campo), db::markOf(valor));
}

// Returns true when the load's orders share one freight modality, or when the company does not ask
// for it. `aIncluir` adds orders not linked yet: the release calls this with them before its
// transaction, and without them once they are linked.
bool TF_Faturamento::ValidaModalidadeFreteRomaneio(double romaneio, const QList<qint64>& aIncluir) {
    db::Query parametro(DataBaseName());
    parametro.open(
        QStringLiteral("SELECT /*PRG# 4405*/ NVL(VALIDAR_TIPO_FRETE_ROMANEIO, 0) V FROM ZELTA_VEN.PARAMETROS "
                       " WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), Q_RomaneioTMP.fieldByName("CODIGO_EMPRESA").asFloat()}});
    // A company with no parameter row is treated like one with the check turned off.
    if (parametro.isEmpty() || parametro.fieldByName("V").asInteger() == 0) return true;
    QStringList numeros;
    // The ids go into the SQL as text, but they come from whole numbers, so nothing typed by the
    // clerk gets in.
    for (qint64 pedido : aIncluir) numeros << QString::number(pedido);
    const QString alem =
        numeros.isEmpty() ? QString() : QStringLiteral(" OR SEQUENCIAL_PEDIDO IN (%1)").arg(numeros.join(u','));
    db::Query q(DataBaseName());
    // COUNT(*) OVER () runs after the GROUP BY, so it counts groups and not orders: modalities 0,
    // 0 and 1 give two rows, each with QTDE 2. Orders without a modality form a group of their
    // own, so a 0 and a null are a mixture too.
    q.open(QStringLiteral("SELECT /*PRG# 4405*/ CODIGO_MODALIDADE_FRETE, COUNT(*) OVER () QTDE FROM ZELTA_VEN.PEDIDO "
                          " WHERE (SEQUENCIAL_ROMANEIO = :ROMANEIO%1) GROUP BY CODIGO_MODALIDADE_FRETE")
               .arg(alem),
           {{QStringLiteral("ROMANEIO"), romaneio}});
    // The first row is enough because each row carries the same count. No rows means no orders,
    // hence nothing to mix.
    if (q.isEmpty() || q.fieldByName("QTDE").asInteger() == 1) return true;
    ui::Dialogs::messageBox(QStringLiteral("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com "
                                           "Modalidades de Frete diferentes. Verifique!"),
                            QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

// Releases the load for billing. Questions and outside checks come first, while nothing has been
// written; then one transaction inserts a new load, links the confirmed orders, checks the
// modalities again and writes the header. On success the tab goes back to an empty "Novo".
void TF_Faturamento::btnGravaRomaneioClick(QObject*) {
    if (Q_Pedido_RomaneioTMP.isEmpty()) {
        aviso(QStringLiteral("Não há pedidos selecionados."));
        return;
    }
    // A transport code whose exit refused it is not saved as if it were good.
    if (const QStringList recusados = codigosTransporteRecusados(); !recusados.isEmpty()) {
        ui::Dialogs::messageDlg(recusados.first(), ui::mtError, ui::mbOK);
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // Posts what the clerk has typed in the header, so that the checks and writes below read
    // finished values.
    if (Q_RomaneioTMP.state() != db::State::Browse) Q_RomaneioTMP.post();
    HabilitaEdicaoRomaneio(false);
    // Gives the editing back when the release ends early, by an abort or an exception; the working
    // load is still filled, so the clerk can correct it and try again.
    auto reabilita = qScopeGuard([this] { HabilitaEdicaoRomaneio(true); });
    // The overdue customers' questions (and the supervisor's login) come
    // before the transaction: a clerk reading one holds no workstation's
    // writes. Each order's answer is kept for the write below.
    std::vector<std::optional<InclusaoRomaneio>> inclusoes;
    QList<qint64> aIncluir;
    // Adds one entry per row, confirmed or not, so that position i here means the same order in
    // the linking loop further down. Nothing in between may add, remove or reorder working rows.
    for (int i = 0; i < Q_Pedido_RomaneioTMP.rowCount(); ++i) {
        Q_Pedido_RomaneioTMP.gotoBookmark(Q_Pedido_RomaneioTMP.bookmarkAt(i));
        InclusaoRomaneio inclusao;
        if (ValidaClienteInadimplente(Q_Pedido_RomaneioTMP.fieldByName("CODIGO_EMPRESA").asFloat(),
                                      Q_Pedido_RomaneioTMP.fieldByName("CODIGO_CLIENTE").asFloat(), inclusao)) {
            // Keeps the user and date filled in by the check; ligaPedidoLiberado stores them as
            // the order's inclusion.
            inclusoes.push_back(inclusao);
            aIncluir << qint64(Q_Pedido_RomaneioTMP.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
        } else {
            // The empty entry holds the place of an order that was not confirmed; without it the
            // later answers would shift onto the wrong orders.
            inclusoes.push_back(std::nullopt);
        }
    }
    const double romaneio = Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    // The load's orders as the release will leave them are checked before its
    // transaction: the customers' registry check asks the tax authority and
    // may ask the clerk and a supervisor, and what it records of each
    // customer stays whatever the release's outcome.
    if (!ValidaModalidadeFreteRomaneio(romaneio, aIncluir)) zelta::abort();
    // Receives the confirmed orders only, as the others will not be linked.
    if (!LiberaRomaneioClientesSefaz(CriaConsultaClienteSefazExpedicao(this), romaneio, aIncluir)) zelta::abort();
    // The company's loading-order setting, asked about before the transaction:
    // the clerk reads its warning with no workstation's writes held.
    db::Query ordem(DataBaseName());
    ordem.open(QStringLiteral(
                   "SELECT /*PRG# 4405*/ NVL(UTILIZA_ORDEM_ENTREGA, 0) UTILIZA_ORDEM_ENTREGA FROM ZELTA_VEN.PARAMETROS "
                   " WHERE CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("EMPRESA"), EmpresaTrabalho()}});
    // A missing parameter row stops the release, because the delivery numbers could not be known
    // to be right way round.
    if (ordem.isEmpty()) {
        aviso(QStringLiteral(
            "É necessário configurar o tipo da ordem do romaneio \nno programa de parâmetros de vendas. "));
        zelta::abort();
    }
    const bool utilizaOrdemEntrega = ordem.fieldByName("UTILIZA_ORDEM_ENTREGA").asInteger() == 1;
    db::Query sessao(DataBaseName());
    // Covers the insert, the order links, the renumbering and the header update. They have to
    // stand or fall together, or a load could be left without its orders.
    db::Transaction transacao(sessao.database());
    sequencial_romaneio = Q_RomaneioTMP.fieldByName("SEQUENCIAL_ROMANEIO").asString();
    const db::DataSet& r = Q_RomaneioTMP;
    // An existing load has its row already and goes straight to the order links.
    if (edtRomaneio->text() == QLatin1String("Novo")) {
        const int alterar =
            db::Query::scalar(
                QStringLiteral("SELECT /*PRG# 4405*/ NVL(F.ALTERAR_PEDIDOS, 0) FROM ZELTA_RH.FUNCIONARIO F "
                               " WHERE F.USERNAME LIKE :USUARIO"),
                {{QStringLiteral("USUARIO"), UsuarioAtual()}}, 0)
                .toInt();
        db::Query insere(DataBaseName());
        // Both forms share the key, company, departure date, region, user and cost object, which
        // are bound after the branch. The long form adds the freight and the transport typed by
        // the clerk.
        if (alterar != 1) {
            insere.sql().setText(QStringLiteral(
                "INSERT /*PRG# 4405*/ INTO ZELTA_VEN.ROMANEIO (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, "
                " Sequencial_Regiao_Venda, Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete) "
                "VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :DATA_SAIDA, :REGIAO, :USUARIO, :OBJETO, :MODALIDADE)"));
            // The short form takes its modality from FRETE, the text chosen when the first order
            // was added, and a blank one goes in as NULL.
            insere.paramByName(QStringLiteral("MODALIDADE")).setValue(textoOuNulo(r.fieldByName("FRETE")));
        } else {
            insere.sql().setText(QStringLiteral(
                "INSERT /*PRG# 4405*/ INTO ZELTA_VEN.ROMANEIO (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, "
                " Sequencial_Regiao_Venda, Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete, frete, "
                "numero_lacre, "
                " horario_lacre, observacoes, uf_placa, placa_veiculo, sequencial_transportadora, codigo_veiculo, "
                " codigo_motorista, codigo_entregador, codigo_entregador2) "
                "VALUES (:ROMANEIO, :EMPRESA, :DATA, :DATA_SAIDA, :REGIAO, :USUARIO, :OBJETO, :MODALIDADE, :FRETE, "
                ":LACRE, "
                " :HORARIO, :OBSERVACOES, :UF, :PLACA, :TRANSPORTADORA, :VEICULO, :MOTORISTA, :ENTREGADOR, "
                ":ENTREGADOR2)"));
            insere.paramByName(QStringLiteral("FRETE")).setValue(textoOuNulo(r.fieldByName("FRETE")));
            // Binds the date, modality and transport parameters, which the long insert names just
            // as the header update does.
            ligaTransporte(insere, r);
        }
        insere.paramByName(QStringLiteral("ROMANEIO")).setAsFloat(romaneio);
        insere.paramByName(QStringLiteral("EMPRESA")).setValue(r.fieldByName("CODIGO_EMPRESA").value());
        insere.paramByName(QStringLiteral("DATA_SAIDA")).setValue(r.fieldByName("DATA_SAIDA").value());
        insere.paramByName(QStringLiteral("REGIAO")).setValue(r.fieldByName("SEQUENCIAL_REGIAO_VENDA").value());
        insere.paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
        insere.paramByName(QStringLiteral("OBJETO")).setValue(numeroOuNulo(r.fieldByName("CODIGO_OBJETO_CUSTO")));
        insere.execSql();
        lblNumeroRomaneio->setText(QStringLiteral("&Romaneio  - ") + sequencial_romaneio);
    }

    // Orders the overdue check leaves out are named, not dropped silently.
    QStringList deixados;
    for (int i = 0; i < Q_Pedido_RomaneioTMP.rowCount(); ++i) {
        Q_Pedido_RomaneioTMP.gotoBookmark(Q_Pedido_RomaneioTMP.bookmarkAt(i));
        // A row without a stored answer is treated as not confirmed, and the size test keeps the
        // index within the vector.
        if (size_t(i) >= inclusoes.size() || !inclusoes[size_t(i)]) {
            // Kept for the notice after the commit; such an order is not linked by this release.
            deixados << Q_Pedido_RomaneioTMP.fieldByName("NUMERO_PEDIDO").asString();
            continue;
        }
        const InclusaoRomaneio& inclusao = *inclusoes[size_t(i)];
        ligaPedidoLiberado(romaneio, Q_Pedido_RomaneioTMP.fieldByName("SEQUENCIAL_PEDIDO").asFloat(), inclusao.usuario,
                           inclusao.data, Q_Pedido_RomaneioTMP.fieldByName("ORDEM_CARREGAMENTO").asInteger());
    }
    // Held again on what the transaction wrote: another clerk's order may
    // have reached the load since.
    if (!ValidaModalidadeFreteRomaneio(romaneio)) zelta::abort();

    // Turns the sequence round for companies that use it as a delivery order. Orders A, B and C
    // numbered 1, 2 and 3 end as C 1, B 2 and A 3.
    if (utilizaOrdemEntrega) {
        db::Query inverte(DataBaseName());
        // The loop counts afresh from 1, so gaps close as well: with B left out, A 1 and C 3
        // become C 1 and A 2. Oracle fixes the cursor's rows when it opens, so the updates inside
        // the loop do not disturb its order.
        inverte.sql().setText(
            QStringLiteral("DECLARE V_ORDEM NUMBER := 0; "
                           "BEGIN "
                           "  FOR R IN (SELECT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = "
                           ":p_sequencial_romaneio "
                           "             ORDER BY ORDEM_CARREGAMENTO DESC) LOOP "
                           "    V_ORDEM := V_ORDEM + 1; "
                           "    UPDATE ZELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = V_ORDEM WHERE SEQUENCIAL_PEDIDO = "
                           "R.SEQUENCIAL_PEDIDO; "
                           "  END LOOP; "
                           "END;"));
        inverte.paramByName(QStringLiteral("p_sequencial_romaneio")).setAsFloat(romaneio);
        inverte.execSql();
    }

    // Marks the load as shipped, as the last write before the commit; if it is refused because of
    // an invoice, the links made above are not committed either.
    gravaLiberacaoRomaneio(romaneio, r);
    transacao.commit();
    // After the commit there is no load left to give back for editing, and the screen is reset
    // below.
    reabilita.dismiss();

    // Shown after the commit, so the message tells what has really happened and holds no
    // transaction open while it is read.
    if (!deixados.isEmpty())
        aviso(QStringLiteral("O Romaneio ") + sequencial_romaneio +
              QStringLiteral(" foi liberado sem os pedidos de cliente inadimplente não confirmados: ") +
              deixados.join(QStringLiteral(", ")) + u'.');
    pgcRomaneio->setActivePage(tbsDadosRomaneio);
    // The working datasets are emptied before the candidates are read, otherwise the filter would
    // still hide orders that were left out of the load.
    Q_RomaneioTMP.close();
    Q_RomaneioTMP.open();
    Q_Pedido_RomaneioTMP.close();
    Q_Pedido_RomaneioTMP.open();
    AtualizaPedidosExpedidos();
    // The released load can now be in the list of unbilled ones, so it is read again before the
    // choice returns to "Novo".
    Q_RomaneiosNaoFaturados.close();
    Q_RomaneiosNaoFaturados.open();
    ComboRomaneio->reloadList();
    ComboRomaneio->setKeyValue(QStringLiteral("Novo"));
    lblNumeroRomaneio->setText(QStringLiteral("&Romaneio"));
    // Puts the tab back into new load mode; the next add draws a new number because the header is
    // empty again.
    edtRomaneio->setText(QStringLiteral("Novo"));
    HabilitaEdicaoRomaneio(false);
}

// Drops the working load from memory and writes nothing to the database: orders already linked to
// an existing load stay in it, while those gathered for a new load were never linked.
void TF_Faturamento::btnCancelaRomaneioClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja cancelar a liberação do Romaneio?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    Q_RomaneioTMP.close();
    Q_RomaneioTMP.open();
    Q_Pedido_RomaneioTMP.close();
    Q_Pedido_RomaneioTMP.open();
    lblNumeroRomaneio->setText(QStringLiteral("&Romaneio"));
    edtRomaneio->setText(QStringLiteral("Novo"));
    ComboRomaneio->setKeyValue(QStringLiteral("Novo"));
    HabilitaEdicaoRomaneio(false);
    // After the working orders are emptied, so that the orders of an abandoned new load show up
    // among the candidates again.
    AtualizaPedidosExpedidos();
}

} // namespace zelta
