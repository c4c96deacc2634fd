#include "server/StandIns.h"
#include "server/RotinasStandIn.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Values.h"

#include <algorithm>
#include <cmath>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Params binds(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return p;
}

db::Result executa(RoutineCall& call, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p = binds(valores);
    return call.connection.execute(QString::fromUtf8(sql), p);
}

QVariant primeiro(RoutineCall& call, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    return executa(call, sql, valores).rows.value(0).value(0);
}

RoutineParam texto(const char* nome) { return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::text()}; }

// The quantity of a material in the given unit, in its stock unit: the same
// when the unit is empty or the stock unit itself, through the material's
// conversion factor otherwise; 0 when the unit does not convert.
QVariant quantidadeConvertida(RoutineCall& call, const QVariant& material, const QVariant& quantidade, const QVariant& unidade) {
    if (quantidade.isNull()) return QVariant();
    const double qtde = quantidade.toDouble();
    const QString und = unidade.toString().trimmed();
    const QString estoque = primeiro(call, "SELECT CODIGO_UNIDADE_MEDIDA FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M",
                                     {{"M", material}})
                                .toString()
                                .trimmed();
    if (und.isEmpty() || und.compare(estoque, Qt::CaseInsensitive) == 0) return qtde;
    const QVariant fator = primeiro(call,
                                    "SELECT FATOR_CONVERSAO FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :M "
                                    "AND UNIDADE_MEDIDA_CONVERSAO = :U",
                                    {{"M", material}, {"U", und}});
    return fator.isNull() ? 0.0 : qtde * fator.toDouble();
}

// Items of one purchase order, added to the note at the order's prices.
void geraItensDaOrdem(RoutineCall& call, const QVariant& nota, const QVariant& ano, const QVariant& numero) {
    executa(call,
            "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE, "
            "VALOR_UNITARIO, VALOR_TOTAL) "
            "SELECT ZELTA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :NOTA, I.CODIGO_MATERIAL, I.QUANTIDADE, I.VALOR_UNITARIO, "
            "ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0), 2) FROM ZELTA_MAT.ITEM_ORDEM_COMPRA I "
            "WHERE I.ANO_ORDEM_COMPRA = :ANO AND I.NUMERO_ORDEM_COMPRA = :NUMERO ORDER BY I.SEQUENCIA",
            {{"NOTA", nota}, {"ANO", ano}, {"NUMERO", numero}});
}

} // namespace

// Routines of the earlier incoming-invoice windows:
// - PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(note): deletes the note's
//   generated tax rows (ORIGEM "A" or null) and rebuilds them from its items,
//   one ICMS and one IPI row per operation nature and ICMS rate (taxation type
//   1 when tax is charged, 3 "Outras" when not); rows typed by hand stay.
//   An item's ICMS is the one its form edits (rate ICMS, BASE_CALCULO_ICMS,
//   VALOR_ICMS_NFE); rows loaded without that pair count their printed
//   ALIQUOTA_ICMS, BASE_ICMS and VALOR_ICMS.
// - PKG_NOTA_ENTRADA.VALIDAR_NOTA(note): rewrites the note's open divergences
//   of the kinds it finds (others, found elsewhere, stay):
//   obligatory ("O") when it has no items or its items do not add up to its
//   goods and services (a CT-e's single item is its service), a warning ("A")
//   when an electronic document has no key.
// - PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(note[, order year, order number]): the
//   note's items from the purchase orders delivered on it, or from one order.
// - PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(material, quantity, unit)
//   and PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(product, quantity):
//   the quantity in the material's stock unit (0 when the unit does not convert).
// - F_UNIDADE_COMPRA(note, material): the unit a new item of the material is
//   bought in: the one the note's supplier sold it in last (latest stored item
//   of another note of the supplier with a purchase unit), else the material's
//   stock unit.
// - PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(note): rebuilds the note's
//   server-made financial distribution (NOTA_ENTRADA_CUSTO rows with ORIGEM
//   "A") from what its items distribute, freight and expenses included (one
//   row per commitment and cost object); rows typed by hand stay.

// - PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(form, value, difference,
//   origin rate, internal rate, base released, typed base): the typed base when
//   released; for the double base ("D") the value without the origin's ICMS
//   grossed up by the internal rate; otherwise the value itself.
// - PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(form, value, base, difference,
//   internal rate, origin rate): "D": the internal ICMS of the base less the
//   origin's ICMS of the value; "N": nothing; otherwise the difference on the
//   base. Never below 0, to the cent.
namespace {

// Money to the cent, halves away from zero as the database's ROUND, on the exact value.
core::Decimal centavos(const core::Decimal& v) { return v.rounded(2, core::Rounding::HalfUp); }

core::Decimal numeroDe(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty() ? core::Decimal() : db::values::toDecimal(v);
}

// The note's generated ICMS and IPI rows rebuilt from its items.
void geraTributacaoItem(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    executa(call,
            "DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(ORIGEM, 'A') = 'A'",
            {{"NOTA", nota}});
    executa(
        call,
        "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
        "IMPOSTO_CREDITADO, IMPOSTO_CALCULADO, REDUCAO_BASE_ICMS, ORIGEM) "
        "SELECT ZELTA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :NOTA, 1, CASE WHEN VALOR > 0 THEN 1 ELSE 3 END, CFOP, BASE, "
        "ALIQUOTA, VALOR, VALOR, 0, 'A' FROM (SELECT CFOP, ALIQUOTA, "
        "SUM(CASE WHEN VALOR_ICMS > 0 THEN BASE_ICMS ELSE VALOR_TOTAL END) BASE, SUM(VALOR_ICMS) VALOR FROM ("
        "SELECT CODIGO_NATUREZA_OPERACAO CFOP, NVL(VALOR_TOTAL, 0) VALOR_TOTAL, "
        "CASE WHEN VALOR_ICMS_NFE IS NULL AND BASE_CALCULO_ICMS IS NULL THEN NVL(ALIQUOTA_ICMS, 0) "
        "ELSE NVL(ICMS, NVL(ALIQUOTA_ICMS, 0)) END ALIQUOTA, "
        "CASE WHEN VALOR_ICMS_NFE IS NULL AND BASE_CALCULO_ICMS IS NULL THEN NVL(BASE_ICMS, 0) "
        "ELSE NVL(BASE_CALCULO_ICMS, NVL(BASE_ICMS, 0)) END BASE_ICMS, "
        "CASE WHEN VALOR_ICMS_NFE IS NULL AND BASE_CALCULO_ICMS IS NULL THEN NVL(VALOR_ICMS, 0) "
        "ELSE NVL(VALOR_ICMS_NFE, NVL(VALOR_ICMS, 0)) END VALOR_ICMS "
        "FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA) "
        "GROUP BY CFOP, ALIQUOTA)",
        {{"NOTA", nota}});
    executa(
        call,
        "INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
        "IMPOSTO_CREDITADO, IMPOSTO_CALCULADO, REDUCAO_BASE_ICMS, ORIGEM) "
        "SELECT ZELTA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :NOTA, 2, CASE WHEN VALOR > 0 THEN 1 ELSE 3 END, CFOP, BASE, "
        "0, VALOR, VALOR, 0, 'A' FROM (SELECT CODIGO_NATUREZA_OPERACAO CFOP, SUM(NVL(VALOR_TOTAL, 0)) BASE, "
        "SUM(NVL(VALOR_IPI, 0)) VALOR FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
        "GROUP BY CODIGO_NATUREZA_OPERACAO)",
        {{"NOTA", nota}});
}

// The note's open divergences found again.
void validaNota(RoutineCall& call) {
    const QVariant nota = call.args.value(0);
    // Divergences someone resolved stay resolved; the open ones of the kinds found below are found again. Those
    // of other kinds (a missing purchase order, a reception's quantity) are left as they are: nothing here would
    // find them again.
    executa(call,
            "DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(SITUACAO, "
            "'P') <> 'R' AND (DESCRICAO IN ('Nota sem itens.', 'Documento eletrônico sem chave de acesso.') "
            "OR DESCRICAO LIKE 'Total dos itens (%) diferente do total dos produtos da nota (%).' "
            "OR DESCRICAO LIKE 'Soma dos títulos a pagar (%) acima do valor total da nota (%).')",
            {{"NOTA", nota}});
    const db::Result dados =
        executa(call,
                "SELECT (SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = "
                "N.SEQUENCIAL_NOTA_ENTRADA), "
                "(SELECT NVL(SUM(I.VALOR_TOTAL), 0) FROM ZELTA_MAT.ITEM_ENTRADA I "
                "  WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), "
                "NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0), "
                "NVL(M.ELETRONICO, 0), N.CHAVE_ACESSO_NFE, NVL(N.VALOR_TOTAL, 0), "
                // The note's payables (not the withheld-tax ones): through the
                // due-date links, or its own titles when it has none of them.
                "NVL((SELECT SUM(VN.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA VN, ZELTA_FIN.TITULO_PAGAR TP "
                "  WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR "
                "    AND VN.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                "    AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL), 0) + "
                "NVL((SELECT SUM(TP.VALOR) FROM ZELTA_FIN.TITULO_PAGAR TP "
                "  WHERE TP.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                "    AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL AND NOT EXISTS "
                "    (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = "
                "     TP.SEQUENCIAL_TITULO_PAGAR AND VN.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)), 0) "
                "FROM ZELTA_MAT.NOTA_ENTRADA N "
                "LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD "
                "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                {{"NOTA", nota}});
    if (dados.rows.isEmpty()) return;
    const QVariantList& n = dados.rows.first();
    QList<std::pair<QString, QString>> divergencias;
    // Both totals to the cent, exactly: the items' sum may carry more places.
    const core::Decimal itens = centavos(numeroDe(n.value(1))), produtos = centavos(numeroDe(n.value(2)));
    if (n.value(0).toInt() == 0)
        divergencias.append({QStringLiteral("O"), QStringLiteral("Nota sem itens.")});
    else if ((itens <=> produtos) != 0)
        divergencias.append(
            {QStringLiteral("O"), QStringLiteral("Total dos itens (%1) diferente do total dos produtos da nota (%2).")
                                      .arg(itens.toString(2), produtos.toString(2))});
    if (n.value(3).toInt() == 1 && n.value(4).toString().trimmed().isEmpty())
        divergencias.append({QStringLiteral("A"), QStringLiteral("Documento eletrônico sem chave de acesso.")});
    // A note pays no more than it is worth.
    const core::Decimal total = centavos(numeroDe(n.value(5))), titulos = centavos(numeroDe(n.value(6)));
    if (total > 0 && titulos > total)
        divergencias.append(
            {QStringLiteral("O"), QStringLiteral("Soma dos títulos a pagar (%1) acima do valor total da nota (%2).")
                                      .arg(core::formatFloat(QStringLiteral(",0.00"), titulos,
                                                             core::FormatSettings::brazilian()),
                                           core::formatFloat(QStringLiteral(",0.00"), total,
                                                             core::FormatSettings::brazilian()))});
    for (const auto& [tipo, descricao] : divergencias)
        executa(
            call,
            "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
            "TIPO, "
            "DESCRICAO, SITUACAO) SELECT X.ID, :NOTA, :TIPO, :DESCRICAO, 'P' "
            "FROM (SELECT NVL(MAX(ID_NOTA_ENTRADA_DIVERGENCIA), 0) + 1 ID FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA) X "
            "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA R "
            "WHERE R.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND R.DESCRICAO = :DESCRICAO AND R.SITUACAO = 'R')",
            {{"NOTA", nota}, {"TIPO", tipo}, {"DESCRICAO", descricao}});
}

// One registry row per unit of the item, extra rows dropped.
void geraBensDoItem(RoutineCall& call) {
    const QVariant item = call.args.value(0);
    const int unidades = std::max(0, int(std::ceil(call.args.value(1).toDouble() - 1e-9)));
    const int existentes =
        primeiro(call, "SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :I",
                 {{"I", item}})
            .toInt();
    for (int i = existentes; i < unidades; ++i)
        executa(call,
                "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) "
                "VALUES (ZELTA_MAT.SQ_ITEM_ENTRADA_BEM.NEXTVAL, :I)",
                {{"I", item}});
    for (int i = unidades; i < existentes; ++i)
        executa(call,
                "DELETE FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = (SELECT MAX(ID_ITEM_ENTRADA_BEM) "
                "FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :I)",
                {{"I", item}});
}

// One asset per unit of the item, each linked to the next registry row.
void incluiBens(RoutineCall& call) {
    const auto a = [&call](int i) {
        const QVariant v = call.args.value(i);
        return v.typeId() == QMetaType::QString && v.toString().isEmpty() ? QVariant() : v;
    };
    const QVariant empresa = primeiro(
        call, "SELECT CODIGO_EMPRESA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", a(0)}});
    const int unidades = std::max(1, int(std::ceil(a(1).toDouble() - 1e-9)));
    const db::Result registros =
        executa(call,
                "SELECT ID_ITEM_ENTRADA_BEM FROM ZELTA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :I "
                "ORDER BY ID_ITEM_ENTRADA_BEM",
                {{"I", a(2)}});
    for (int i = 0; i < unidades; ++i) {
        const QVariant id = primeiro(call, "SELECT ZELTA_FIS.SQ_BEM.NEXTVAL FROM DUAL", {});
        executa(
            call,
            "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO, "
            "COMPLEMENTO, "
            "ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, VALOR_AQUISICAO, VALOR_BASE_DEPRECIACAO, VIDA_UTIL, "
            "TAXA_DEPRECIACAO, "
            "VALOR_DEPRECIACAO_ACUMULADA, CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL, OBSERVACAO_LOCAL, "
            "VALOR_BASE_CIAP, "
            "CREDITA_PIS, ALIQUOTA_PIS, CREDITA_COFINS, ALIQUOTA_COFINS, NUMERO_PARCELA_CIAP, VALOR_ORIGINAL_CIAP) "
            "VALUES "
            "(:ID, :CODIGO, :EMPRESA, :ITEM, :DESCRICAO, :COMPLEMENTO, :CATEGORIA, :MARCA, :MODELO, :VALOR, :BASE, "
            ":VIDA, "
            ":TAXA, :ACUMULADA, :OBJETO, :LOCAL, :RESPONSAVEL, :OBSERVACAO, :CIAP, :CPIS, :APIS, :CCOFINS, :ACOFINS, "
            ":PARCELAS, :ORIGINAL)",
            {{"ID", id},
             {"CODIGO", a(18).toDouble() + i},
             {"EMPRESA", empresa},
             {"ITEM", a(2)},
             {"DESCRICAO", a(3)},
             {"COMPLEMENTO", a(4)},
             {"CATEGORIA", a(5)},
             {"MARCA", a(6)},
             {"MODELO", a(7)},
             {"VALOR", a(8)},
             {"BASE", a(9)},
             {"VIDA", a(10)},
             {"TAXA", a(11)},
             {"ACUMULADA", a(12)},
             {"OBJETO", a(13)},
             {"LOCAL", a(14)},
             {"RESPONSAVEL", a(15)},
             {"OBSERVACAO", a(17)},
             {"CIAP", a(19)},
             {"CPIS", a(20)},
             {"APIS", a(21)},
             {"CCOFINS", a(22)},
             {"ACOFINS", a(23)},
             {"PARCELAS", a(25)},
             {"ORIGINAL", a(26)}});
        if (i < registros.rows.size())
            executa(call, "UPDATE ZELTA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = :B WHERE ID_ITEM_ENTRADA_BEM = :R",
                    {{"B", id}, {"R", registros.rows.at(i).value(0)}});
    }
}

// The item's financial distribution follows its value. With the old and
// new shares of the note's discount and expenses, the change is spread
// over its cost-object rows; with the item alone, the rows are brought to
// what the item has to distribute (its total, expenses and freight less
// its share of the note's discount, none when an item has its own). The
// spread goes by the rows' values, the largest row taking what rounding leaves.
void atualizaDistribuicaoFinanceira(RoutineCall& call) {
    const auto d = [&call](int i) {
        const QVariant v = call.args.value(i);
        return v.isNull() || v.toString().isEmpty() ? core::Decimal() : db::values::toDecimal(v);
    };
    const db::Result linhas = executa(
        call,
        "SELECT O.ID_OBJETO_CUSTO_ITEM_ENTRADA, NVL(O.VALOR, 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
        "JOIN ZELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA "
        "AND I.CODIGO_MATERIAL = O.CODIGO_MATERIAL AND NVL(I.CODIGO_ALMOXARIFADO, -1) = NVL(O.CODIGO_ALMOXARIFADO, -1) "
        "WHERE I.SEQUENCIAL_ITEM_ENTRADA = :I ORDER BY NVL(O.VALOR, 0), O.ID_OBJETO_CUSTO_ITEM_ENTRADA",
        {{"I", call.args.value(0)}});
    if (linhas.rows.isEmpty()) return;
    core::Decimal soma;
    for (const auto& l : linhas.rows) soma += db::values::toDecimal(l.value(1));
    core::Decimal variacao;
    if (call.args.size() > 1) {
        variacao = (d(4) - d(2)) - (d(3) - d(1));
    } else {
        const QVariant alvo =
            primeiro(call,
                     "SELECT ROUND(NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0) - "
                     "CASE WHEN NVL((SELECT SUM(NVL(X.VALOR_DESCONTO_ITEM, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X "
                     "WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), 0) > 0 "
                     "OR NVL(N.TOTAL_PRODUTOS + N.VALOR_SERVICO, 0) = 0 OR NVL(N.DESCONTOS, 0) = 0 THEN 0 "
                     "ELSE ROUND(N.DESCONTOS * (I.VALOR_MERCADORIA * 100 / (N.TOTAL_PRODUTOS + N.VALOR_SERVICO)) / "
                     "100, 2) END, 2) "
                     "FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                     "I.SEQUENCIAL_NOTA_ENTRADA AND I.SEQUENCIAL_ITEM_ENTRADA = :I",
                     {{"I", call.args.value(0)}});
        variacao = db::values::toDecimal(alvo) - soma;
    }
    if (variacao == 0) return;
    core::Decimal lancado;
    for (int i = 0; i < linhas.rows.size(); ++i) {
        const core::Decimal valor = db::values::toDecimal(linhas.rows.at(i).value(1));
        const bool ultima = i == linhas.rows.size() - 1;
        const core::Decimal parte = ultima      ? variacao - lancado
                                    : soma == 0 ? core::Decimal()
                                                : (variacao * valor / soma).rounded(2, core::Rounding::HalfEven);
        lancado += parte;
        executa(call,
                "UPDATE ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = :V WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA "
                "= :ID",
                {{"V", (valor + parte).toVariant()}, {"ID", linhas.rows.at(i).value(0)}});
    }
}

// The item's CIAP instalments made again.
void geraParcelasCiap(RoutineCall& call) {
    const QVariant item = call.args.value(0);
    const int parcelas = call.args.value(1).toInt();
    const core::Decimal credito = numeroDe(call.args.value(2));
    const core::Decimal parcela = centavos(numeroDe(call.args.value(3)));
    executa(call, "DELETE FROM ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :I", {{"I", item}});
    core::Decimal lancado;
    for (int n = 1; n <= parcelas; ++n) {
        const core::Decimal valor = n < parcelas ? parcela : credito - lancado;
        lancado += valor;
        executa(call,
                "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, "
                "PARCELA, NUMERO_PARCELA, VALOR) VALUES (ZELTA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP.NEXTVAL, :I, :N, :N, :V)",
                {{"I", item}, {"N", n}, {"V", valor.toVariant()}});
    }
}
} // namespace

void registerPkgItemEntrada(RoutineRegistry& registry) {
    registry.add(funcao("ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA",
                        {texto("P_FORMA"), numero("P_VALOR"), numero("P_DIFERENCIAL"), numero("P_ALIQUOTA_ORIGEM"),
                         numero("P_ALIQUOTA_INTERNA"), numero("P_LIBERA_BASE"), numero("P_BASE")},
                        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
                            const QString forma = call.args.value(0).toString().trimmed().toUpper();
                            const core::Decimal valor = numeroDe(call.args.value(1));
                            const core::Decimal origem = numeroDe(call.args.value(3));
                            const core::Decimal interna = numeroDe(call.args.value(4));
                            if (call.args.value(5).toInt() == 1) return centavos(numeroDe(call.args.value(6))).toVariant();
                            if (forma == QLatin1String("D") && interna > 0 && interna < 100)
                                return centavos((valor - valor * origem / 100) / (core::Decimal(1) - interna / 100))
                                    .toVariant();
                            return centavos(valor).toVariant();
                        }));
    registry.add(funcao("ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA",
                        {texto("P_FORMA"), numero("P_VALOR"), numero("P_BASE"), numero("P_DIFERENCIAL"), numero("P_ALIQUOTA_INTERNA"),
                         numero("P_ALIQUOTA_ORIGEM")},
                        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
                            const QString forma = call.args.value(0).toString().trimmed().toUpper();
                            const core::Decimal valor = numeroDe(call.args.value(1));
                            const core::Decimal base = numeroDe(call.args.value(2));
                            const core::Decimal diferencial = numeroDe(call.args.value(3));
                            const core::Decimal interna = numeroDe(call.args.value(4));
                            const core::Decimal origem = numeroDe(call.args.value(5));
                            core::Decimal difal;
                            if (forma == QLatin1String("D")) difal = base * interna / 100 - valor * origem / 100;
                            else if (forma != QLatin1String("N")) difal = base * diferencial / 100;
                            return centavos(difal > 0 ? difal : core::Decimal()).toVariant();
                        }));
    // The pension retention of a service item: the principal is base × rate,
    // the additional the sum of the three special bases by their rates; each
    // to the cent, a missing base or rate counting as 0.
    registry.add(procedimento(
        "ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA",
        {numero("P_PREV_BASE_CALCULO"), numero("P_PREV_ALIQUOTA"), numero("P_VALOR_PRINCIPAL", db::ParamDirection::InOut),
         numero("P_PREV_BASE_15_ANOS"), numero("P_PREV_ALIQUOTA_15_ANOS"), numero("P_PREV_BASE_20_ANOS"),
         numero("P_PREV_ALIQUOTA_20_ANOS"), numero("P_PREV_BASE_25_ANOS"), numero("P_PREV_ALIQUOTA_25_ANOS"),
         numero("P_VALOR_ADICIONAL", db::ParamDirection::InOut)},
        [](RoutineCall& call) {
            const auto parte = [&](int base, int aliquota) {
                return numeroDe(call.args.value(base)) * numeroDe(call.args.value(aliquota)) / 100;
            };
            call.args[2] = centavos(parte(0, 1)).toVariant();
            call.args[9] = centavos(parte(3, 4) + parte(5, 6) + parte(7, 8)).toVariant();
        }));
    // A CT-e owes the rate difference when the carriage crosses a state line:
    // the carrier's state differs from the taking company's. 1 or 0.
    registry.add(funcao(
        "ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE", {numero("P_SEQUENCIAL_NOTA_ENTRADA")}, SqlType::number(1),
        [](RoutineCall& call) -> QVariant {
            const QVariant n = primeiro(
                call,
                "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA N "
                "JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
                "JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND F.UF IS NOT NULL AND E.UF IS NOT NULL AND F.UF <> E.UF",
                {{"NOTA", call.args.value(0)}});
            return n.toInt() > 0 ? 1 : 0;
        }));
    registry.add(funcao("ZELTA_MAT.F_UNIDADE_COMPRA", {numero("SEQUENCIAL_NOTA_ENTRADA#"), numero("CODIGO_MATERIAL#")},
                        SqlType::text(), [](RoutineCall& call) -> QVariant {
                            const QVariant ultima = primeiro(
                                call,
                                "SELECT I.CODIGO_UNIDADE_MEDIDA FROM ZELTA_MAT.ITEM_ENTRADA I "
                                "JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
                                "JOIN ZELTA_MAT.NOTA_ENTRADA A ON A.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                "WHERE I.CODIGO_MATERIAL = :MATERIAL AND I.CODIGO_UNIDADE_MEDIDA IS NOT NULL "
                                "AND N.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR AND N.SEQUENCIAL_NOTA_ENTRADA <> A.SEQUENCIAL_NOTA_ENTRADA "
                                "ORDER BY N.DATA_ENTRADA DESC, I.SEQUENCIAL_ITEM_ENTRADA DESC",
                                {{"NOTA", call.args.value(0)}, {"MATERIAL", call.args.value(1)}});
                            if (!ultima.isNull() && !ultima.toString().isEmpty()) return ultima;
                            return primeiro(call, "SELECT CODIGO_UNIDADE_MEDIDA FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL",
                                            {{"MATERIAL", call.args.value(1)}});
                        }));

    registry.add(
        procedimento("ZELTA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM", {numero("P_NOTA")}, geraTributacaoItem));

    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", {numero("P_NOTA")}, validaNota));

    registry.add(procedimento("ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE", {numero("P_NOTA")}, [](RoutineCall& call) {
        const QVariant nota = call.args.value(0);
        executa(call, "DELETE FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ORIGEM = 'A'",
                {{"NOTA", nota}});
        executa(call,
                "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, "
                "CODIGO_EMPENHO, VALOR, ORIGEM) SELECT ZELTA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :NOTA, OBJETO, EMPENHO, VALOR, 'A' "
                "FROM (SELECT CODIGO_OBJETO_CUSTO OBJETO, CODIGO_EMPENHO EMPENHO, SUM(NVL(VALOR, 0)) VALOR "
                "FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                "GROUP BY CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO HAVING SUM(NVL(VALOR, 0)) <> 0 "
                "ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO)",
                {{"NOTA", nota}});
    }));

    Routine itens = procedimento("ZELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA", {}, [](RoutineCall& call) {
        const QVariant nota = call.args.value(0);
        if (call.args.size() >= 3) {
            geraItensDaOrdem(call, nota, call.args.value(1), call.args.value(2));
            return;
        }
        const db::Result ordens = executa(call,
                                          "SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                          "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA",
                                          {{"NOTA", nota}});
        for (const QVariantList& o : ordens.rows) geraItensDaOrdem(call, nota, o.value(0), o.value(1));
    });
    // Called with the note alone or with the note and one order.
    itens.variadic = true;
    registry.add(itens);

    registry.add(funcao("ZELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA",
                        {numero("P_MATERIAL"), numero("P_QUANTIDADE"), texto("P_UNIDADE")}, SqlType::number(15, 4),
                        [](RoutineCall& call) -> QVariant {
                            return quantidadeConvertida(call, call.args.value(0), call.args.value(1), call.args.value(2));
                        }));
    registry.add(funcao("ZELTA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA", {numero("P_PRODUTO"), numero("P_QUANTIDADE")},
                        SqlType::number(15, 4), [](RoutineCall& call) -> QVariant {
                            const db::Result produto = executa(call,
                                                               "SELECT CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA FROM ZELTA_VEN.PRODUTO "
                                                               "WHERE SEQUENCIAL_PRODUTO = :P",
                                                               {{"P", call.args.value(0)}});
                            if (produto.rows.isEmpty()) return call.args.value(1);
                            return quantidadeConvertida(call, produto.rows.first().value(0), call.args.value(1),
                                                        produto.rows.first().value(1));
                        }));

    // Fixed assets of an incoming item.
    // - PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(item, quantity): one registry
    //   row (ITEM_ENTRADA_BEM) per unit of the item, extra rows dropped.
    // - PKG_ITEM_ENTRADA.EXCLUIR_BEM(item): the item's assets go, their
    //   registry rows stay unlinked.
    // - PKG_ITEM_ENTRADA.INCLUIR_BEM(note, quantity, item, ... , first code,
    //   ...): one asset per unit in the note's company, numbered from the first
    //   code, each linked to the next registry row.
    // - PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(item, count,
    //   credit, instalment): the item's instalments made again, each of the
    //   instalment value to the cent, the last taking what is left of the credit.
    registry.add(procedimento("ZELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM",
                              {numero("P_ITEM"), numero("P_QUANTIDADE")}, geraBensDoItem));
    registry.add(procedimento("ZELTA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM", {numero("P_ITEM")}, [](RoutineCall& call) {
        executa(call, "UPDATE ZELTA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = :I", {{"I", call.args.value(0)}});
        executa(call, "DELETE FROM ZELTA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :I", {{"I", call.args.value(0)}});
    }));
    Routine incluiBem = procedimento("ZELTA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM", {}, incluiBens);
    Routine atualizar =
        procedimento("ZELTA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC", {}, atualizaDistribuicaoFinanceira);
    // Called with the item alone or with the item and the old and new shares.
    atualizar.variadic = true;
    registry.add(std::move(atualizar));
    // What the note's items of a material are worth net of their share of the
    // note's discount (the caller divides by the quantity).
    registry.add(funcao(
        "ZELTA_MAT.CALCULA_VALOR_UNITARIO",
        {numero("P_NOTA"), numero("P_MATERIAL"), numero("P_DESCONTO"), numero("P_TOTAL_PRODUTOS")},
        SqlType::of(SqlType::Number), [](RoutineCall& call) -> QVariant {
            const QVariant soma = primeiro(call,
                                           "SELECT SUM(NVL(VALOR_TOTAL, 0)) FROM ZELTA_MAT.ITEM_ENTRADA "
                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M",
                                           {{"N", call.args.value(0)}, {"M", call.args.value(1)}});
            if (soma.isNull()) return QVariant();
            const core::Decimal valor = db::values::toDecimal(soma);
            const QVariant total = call.args.value(3);
            const core::Decimal totalProdutos =
                total.isNull() || total.toString().isEmpty() ? core::Decimal() : db::values::toDecimal(total);
            const QVariant desconto = call.args.value(2);
            if (totalProdutos == 0 || desconto.isNull() || desconto.toString().isEmpty()) return valor.toVariant();
            return (valor -
                    (valor * db::values::toDecimal(desconto) / totalProdutos).rounded(2, core::Rounding::HalfEven))
                .toVariant();
        }));
    incluiBem.variadic = true;
    registry.add(incluiBem);
    registry.add(procedimento("ZELTA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA",
                              {numero("P_ITEM"), numero("P_PARCELAS"), numero("P_CREDITO"), numero("P_PARCELA")},
                              geraParcelasCiap));
}

} // namespace zelta::server
