/*
 * Computes the taxes of one outgoing-note item and keeps its fields, controls and remembered state
 * in step. The free functions hold the arithmetic for DIFAL and monophasic ICMS, while Tributacao
 * reads the note, the item and the database, calls them and writes the results back. abreIcms
 * records the values found on opening, against which later exits and validarTributacaoMonofasica
 * compare. The enter handlers must run before their matching exits for the same reason.
 * verifica_situacao and the monophasic routines decide which controls are open and which amounts
 * are zeroed.
 */
#include "fiscalnotes/TributacaoItemSaida.h"

#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe_p.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

namespace zelta::tributacao_item_saida {

using core::Decimal;
using notasfiscaisdetalhe::editando;
using core::Rounding;

const char* const kMensagemGrupoSemDifal =
    "Não é possível realizar esta operação porque o Grupo de ICMS está configurado para não calcular DIFAL para "
    "cliente Consumidor Final Contribuinte de ICMS!";
const char* const kMensagemBaseDuplaImpossivel =
    "Não é possível calcular o DIFAL por base dupla: a alíquota interna do estado de destino somada ao "
    "Fundo de Combate à Pobreza chega a 100% ou mais. Os valores do DIFAL foram zerados.";

namespace {

// The group item is found by product, order category and the region of the customer's state. There
// is no supplier path, so a note with a null customer code matches no row and
// formaDifalConsumidorFinal falls back to 'N'.
const char* const kSqlFormaDifal = R"(SELECT /*PRG #6751*/ NVL(IG.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N')
  FROM ZELTA_VEN.ITEM_GRUPO_ICMS IG
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = IG.SEQUENCIAL_GRUPO_ICMS
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CODIGO_CLIENTE
  JOIN ZELTA_MAT.ESTADO E ON E.UF = C.UF
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND IG.DESTINO = E.CODIGO_REGIAO_UF
   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO)";

// Each half of the union is switched on by its own code being above 0. INDICADOR is 9 for a
// flagged non-contributor or state 'EX', whatever the registration says; for types J and F it is 2
// when the registration is blank or 'ISENTO' and 1 otherwise. Oracle's TRIM turns an all-blank
// text into NULL, which the IS NULL test relies on. Suppliers get CONSUMIDOR_FINAL 0, so
// CalculaDifal gives them a DIFAL only through the non-contributor flag.
const char* const kSqlEntidade = R"(SELECT /*PRG #6751*/
       CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR C.UF = 'EX' THEN 9
            WHEN E.TIPO_ENTIDADE IN ('J', 'F') THEN
                 CASE WHEN TRIM(E.RG_INSCRICAO) IS NULL OR UPPER(TRIM(E.RG_INSCRICAO)) = 'ISENTO' THEN 2 ELSE 1 END
            ELSE 9 END INDICADOR,
       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, NVL(C.CONSUMIDOR_FINAL, 0) CONSUMIDOR_FINAL
  FROM ZELTA_FIN.CLIENTE C
  JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND :CODIGO_CLIENTE > 0
UNION ALL
SELECT CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR F.UF = 'EX' THEN 9
            WHEN E.TIPO_ENTIDADE IN ('J', 'F') THEN
                 CASE WHEN TRIM(E.RG_INSCRICAO) IS NULL OR UPPER(TRIM(E.RG_INSCRICAO)) = 'ISENTO' THEN 2 ELSE 1 END
            ELSE 9 END,
       NVL(E.NAO_CONTRIBUINTE_ICMS, 0), 0
  FROM ZELTA_MAT.FORNECEDOR F
  JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND :CODIGO_FORNECEDOR > 0)";

const char* const kSqlUF = R"(SELECT /*PRG #6753*/ N.UF uf_cliente_fornecedor
  FROM ZELTA_MAT.NOTA_SAIDA N
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)";

// ORDEM keeps the NULL choice first, because Oracle would otherwise sort a null code last. Inside
// the state ('DE') a value above 0 offers code 1 and a value of exactly 0 offers codes 2, 3 and 4.
// For another kind of operation the NULL row stands alone.
const char* const kSqlDief = R"(SELECT /*PRG #6753*/ CODIGO, DESCRITIVO FROM (
SELECT NULL CODIGO, 'NULL' DESCRITIVO, 0 ORDEM FROM DUAL WHERE :P_OPERACAO = 'S'
UNION ALL
SELECT V.CODIGO, V.CODIGO || ' - ' || V.DESCRICAO, 1
  FROM ZELTA_FIS.V_OP_ST_DIEF_SAIDA V
 WHERE :P_OPERACAO = 'S' AND :P_TIPO = 'DE'
   AND ((V.CODIGO = 1 AND :P_VALOR > 0) OR (V.CODIGO IN (2, 3, 4) AND :P_VALOR = 0)))
 ORDER BY ORDEM, CODIGO)";

// carregarGrupoICMS reads these columns by position, so their order must change together with that
// method. Benefit rows other than 'ID' are ignored.
const char* const kSqlGrupoBeneficio = R"(SELECT /*PRG #6753*/ B.POSSUI_RESOLUCAO_SEFAZ_33, B.ALIQUOTA_BENEFICIO_FISCAL,
       B.REDUCAO_BENEFICIO_FISCAL, B.CODIGO_AJUSTE
  FROM ZELTA_VEN.ITEM_GRUPO_ICMS IG
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = IG.SEQUENCIAL_GRUPO_ICMS
  JOIN ZELTA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL B ON B.SEQUENCIAL_ITEM_GRUPO_ICMS = IG.SEQUENCIAL_ITEM_GRUPO_ICMS
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND IG.DESTINO = :DESTINO
   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO
   AND B.BENEFICIO_FISCAL = 'ID')";

const char* const kSqlBeneficioEmpresa = R"(SELECT /*PRG #6753*/ CODIGO_BENEFICIO
  FROM ZELTA_FIS.EMPRESA_BENEFICIO_ICMS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA)";

const char* const kSqlPesquisaNaturezaReceita = R"(SELECT /*PRG #6753*/ CODIGO_NATUREZA_RECEITA "Código",
       DESCRICAO "Descrição"
  FROM ZELTA_FIS.NATUREZA_RECEITA_PIS_COFINS
 WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS)";

const char* const kSqlNaturezaReceita = R"(SELECT /*PRG #6753*/ ID_NATUREZA_RECEITA_PIS_COFINS, DESCRICAO
  FROM ZELTA_FIS.NATUREZA_RECEITA_PIS_COFINS
 WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS
   AND CODIGO_NATUREZA_RECEITA = :CODIGO_NATUREZA_RECEITA)";

// The filter on OPERACAO makes an incoming nature look nonexistent to verificaNatureza, which then
// refuses it with the same message as an unknown code.
const char* const kSqlNatureza = R"(SELECT /*PRG #6753*/ TIPO_NATUREZA, NOME, OPERACAO
  FROM ZELTA_MAT.NATUREZA_OPERACAO
 WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO AND OPERACAO = 'S')";

// The nature search: always outgoing natures, by name; the kind by the states when checked.
const char* const kSqlPesquisaNaturezaTipo = R"(SELECT /*PRG #6753*/ <NOME>, CODIGO_NATUREZA_OPERACAO "Código"
  FROM ZELTA_MAT.NATUREZA_OPERACAO
 WHERE OPERACAO = 'S' AND TIPO_NATUREZA = :TIPO_NATUREZA
 ORDER BY NOME)";
// Unlike the search by kind, this text has no TIPO_NATUREZA bind, so pesquisaNatureza must pass it
// an empty bind list.
const char* const kSqlPesquisaNaturezaTodas = R"(SELECT /*PRG #6753*/ <NOME>, CODIGO_NATUREZA_OPERACAO "Código"
  FROM ZELTA_MAT.NATUREZA_OPERACAO
 WHERE OPERACAO = 'S'
 ORDER BY NOME)";

// verifica_situacao reads the four columns by position: taxation kind, deferral, reduction kind
// and tax substitution. The NVLs make a null flag behave as switched off.
const char* const kSqlSituacao = R"(SELECT /*PRG #6753*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(DIFERIMENTO, 0),
       NVL(CODIGO_TIPO_REDUCAO, 0), NVL(SUBSTITUICAO_TRIBUTARIA, 0)
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA
 WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA)";

const char* const kSqlTipoPisCofins = R"(SELECT /*PRG #6753*/ CODIGO_TIPO_TRIBUTACAO
  FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS
 WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS)";

// The situation code is part of the key, so a group item set up for another situation yields no
// row and carregarParametrosMonofasica keeps its zero defaults. The eight columns are read there
// by position. A null MOTREDADREM becomes 9, the same value used when no row is found.
const char* const kSqlParametrosMonofasica = R"(SELECT /*PRG #6753*/ NVL(IG.ADREMICMSRETEN, 0), NVL(IG.ADREMICMSRET, 0),
       NVL(IG.REDUCAO, 0), IG.ALIQUOTA, NVL(IG.MOTREDADREM, 9), NVL(IG.ICMS_DIFERIDO, 0),
       NVL(IG.ALIQUOTA_DESTINO, 0), NVL(P.INDICE_MISTURA, 0)
  FROM ZELTA_VEN.ITEM_GRUPO_ICMS IG
  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = IG.SEQUENCIAL_GRUPO_ICMS
  LEFT JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND IG.DESTINO = :DESTINO
   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO
   AND IG.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA)";

const Decimal kCem(100);
const Decimal kZero(0);

// Half-even rounding sends a tie to the even cent: 0.125 becomes 0.12 and 0.135 becomes 0.14.
// Changing the mode would shift stored tax values by a cent.
Decimal centavos(const Decimal& v) { return v.rounded(2, Rounding::HalfEven); }
// Null counts as 0 here. Use opcional where a missing value must stay distinct from a stored 0.
Decimal dec(const db::Field& f) { return f.isNull() ? kZero : f.asDecimal(); }
// Keeps null apart from 0. CalculaDifal needs this for the share: a missing one becomes 100%,
// while a stored 0 zeroes the whole DIFAL.
std::optional<Decimal> opcional(const db::Field& f) {
    return f.isNull() ? std::nullopt : std::optional<Decimal>(f.asDecimal());
}
// The monophasic rules look at the last two characters of the situation code, so "015" and "15"
// both give "15". A shorter code comes back whole.
QString sufixo(const QString& codigo) { return codigo.right(2); }

} // namespace

// --- Computations ---------------------------------------------------------------------

void CalculaDifal(Difal& d) {
    // Done before any exit, so the share holds a value on return and CalcularDIFAL can dereference
    // it without a test.
    if (!d.partilha) d.partilha = kCem;
    // Without an internal rate, an own rate or a share there is nothing to split. This exit zeroes
    // the three amounts but leaves forma, the fund rate and the destination base as they came in,
    // and aliquotaInter is not filled from the own rate.
    if (d.aliquotaInterna <= kZero || d.aliquotaIcms <= kZero || *d.partilha <= kZero) {
        d.valorRemetente = d.valorDestino = d.valorFundo = kZero;
        return;
    }
    if (!d.fundo || *d.fundo <= kZero) d.fundo = kZero;
    d.aliquotaInter = d.aliquotaIcms;
    const Decimal fundo = *d.fundo;

    // A non-contributor gets the single base whatever the group says. A contributor needs all
    // three: form 'U', indicator 1 and the final-consumer flag.
    const bool unica =
        d.naoContribuinte == 1 || (d.forma == QLatin1String("U") && d.indicador == 1 && d.consumidorFinal == 1);
    // Excluding unica matters for a non-contributor whose group says 'D': the single base wins.
    const bool dupla = !unica && d.forma == QLatin1String("D") && d.indicador == 1 && d.consumidorFinal == 1;
    if (!unica && !dupla) {
        d.baseDestino = kZero;
        d.valorDestino = d.valorRemetente = d.valorFundo = kZero;
        // The test must come before forma is overwritten on the next line, or the notice would
        // show for each item that reaches this branch. A group set to 'U' or 'D' whose customer
        // does not qualify ends as 'N' without a notice.
        d.avisaGrupoSemDifal = d.forma.isEmpty() || d.forma == QLatin1String("N");
        d.forma = QStringLiteral("N");
        return;
    }
    if (unica) {
        // Written back because a non-contributor may arrive here with 'N' or 'D' from the group,
        // and the item must record the form actually used.
        d.forma = QStringLiteral("U");
        // The stored destination base is the full ICMS base; the reduction below touches just the
        // local copy used for the tax.
        d.baseDestino = d.baseIcms;
        Decimal B = d.baseIcms;
        if (d.reducaoDestino > kZero) B = centavos(B - B * d.reducaoDestino / kCem);
        // Single base: the tax at the internal rate less the ICMS already on the item. With base
        // 1000, internal rate 18 and own ICMS 120, D is 180 - 120 = 60. A share of 60% gives 36 to
        // the destination and 24 to the sender.
        const Decimal D = centavos(d.aliquotaInterna / kCem * B) - d.valorIcms;
        d.valorDestino = centavos(*d.partilha / kCem * D);
        d.valorRemetente = centavos(D * (kCem - *d.partilha) / kCem);
        // The fund is charged on the unreduced base and stays outside the shared difference. At 2%
        // on a base of 1000 it is 20, on top of D.
        d.valorFundo = fundo <= kZero ? kZero : centavos(fundo / kCem * *d.baseDestino);
    } else {
        if (*d.partilha == kZero) d.partilha = kCem;
        // Double base: the item's own ICMS is taken out first, then the destination tax is put
        // back inside the base by the division further down. With a total of 1000 and ICMS of 120,
        // V is 880.
        Decimal V = centavos(d.valorTotal - d.valorIcms);
        if (d.reducaoDestino > kZero) V = centavos(V - d.reducaoDestino * V / kCem);
        // Gives the fraction of the base left once the internal rate and the fund are taken out,
        // or no value when nothing is left. The test must precede the division below.
        const std::optional<Decimal> parte = ParteSemImpostoDifal(d.aliquotaInterna, fundo);
        if (!parte) {
            // The base would have to contain all of itself as tax: no value means anything.
            d.baseDuplaImpossivel = true;
            // The base and all amounts are cleared together with the form, so that no
            // half-computed DIFAL reaches the item when CalcularDIFAL writes it back.
            d.baseDestino = kZero;
            d.valorDestino = d.valorRemetente = d.valorFundo = kZero;
            d.forma = QStringLiteral("N");
            return;
        }
        // Continuing with V = 880, if parte is 0.8 the base is 880 / 0.8 = 1100. The whole
        // destination tax T is 0.2 x 1100 = 220, and O, the interstate tax at 12% of the 1000
        // total, is 120.
        d.baseDestino = centavos(V / *parte);
        const Decimal T = centavos((Decimal(1) - *parte) * *d.baseDestino);
        const Decimal O = centavos(*d.aliquotaInter * d.valorTotal / kCem);
        d.valorFundo = fundo <= kZero ? kZero : centavos(fundo / kCem * d.valorTotal);
        // X still includes the fund, because parte covered both rates. With X = 220 - 120 = 100
        // and a fund of 20, there is 80 left to share.
        const Decimal X = T - O;
        d.valorDestino = centavos((X - d.valorFundo) * *d.partilha / kCem);
        // The sender gets the remainder instead of its own percentage, so that the two parts and
        // the fund add up to X without losing a cent to rounding.
        d.valorRemetente = centavos(X - d.valorFundo - d.valorDestino);
    }
    // A destination amount of exactly 0 records the item as having no DIFAL, even though the bases
    // and the fund computed above are kept.
    if (d.valorDestino == kZero) d.forma = QStringLiteral("N");
}

// Converts the item's quantity to the product's taxable unit: 2500 KG is 2.5 TON, and 3 KG is 3000
// G. The item's unit is upper-cased but the taxable unit is compared as it comes, so it has to be
// in upper case to match. Pairs not listed, and quantities of 0 or less, come back unchanged.
Decimal QuantidadeTributavel(const QString& unidadeItem, const QString& unidadeTributavel, const Decimal& Q) {
    const QString U = unidadeItem.toUpper();
    const QString T = unidadeTributavel;
    if (U == T) return Q;
    const bool converte = (T == QLatin1String("TON") && U == QLatin1String("KG")) ||
                          (T == QLatin1String("G") && U == QLatin1String("KG")) ||
                          (T == QLatin1String("KG") && U == QLatin1String("MC"));
    if (!converte) return Q;
    if (Q <= kZero) return Q;
    if (T == QLatin1String("TON")) return Q / Decimal(1000);
    if (T == QLatin1String("G")) return Q * Decimal(1000);
    return kZero;
}

// Fills the amounts for one monophasic suffix; another suffix leaves the item untouched. The rates
// here are amounts per unit of quantity, which is why they are multiplied without dividing by 100.
// They must already be in the item, for instance from carregarParametrosMonofasica.
void CalculaMonofasico(db::DataSet& item, const QString& s, const Decimal& Q) {
    const auto f = [&item](const char* nome) -> db::Field& { return item.fieldByName(nome); };
    const auto poe = [&f](const char* nome, const Decimal& v) { f(nome).setAsDecimal(v); };
    if (s == QLatin1String("02")) {
        poe("BASE_CALCULO_ICMS", centavos(Q));
        // The base is read back from the field, so it has to be written first. A quantity of 100
        // at 1.50 per unit gives 150.
        poe("VALOR_ICMS_NFE", centavos(dec(f("ALIQUOTA_ICMS_NFE")) * dec(f("BASE_CALCULO_ICMS"))));
    } else if (s == QLatin1String("15")) {
        const Decimal M = dec(f("PERCENTUAL_INDICE_MISTURA"));
        // M is the blend percentage, and the base is what remains after taking it out: 1000 units
        // with a blend of 12 leave 880.
        poe("BASE_CALCULO_ICMS", centavos(Q - Q * M / kCem));
        const Decimal base = dec(f("BASE_CALCULO_ICMS"));
        poe("VALOR_ICMS_NFE", centavos(dec(f("ALIQUOTA_ICMS_NFE")) * base));
        // A blend of 100% leaves no fossil share to retain.
        poe("QBCMONORETEN", M >= kCem ? kZero : centavos(base / (Decimal(1) - M / kCem) * (M / kCem)));
        // Depends on QBCMONORETEN just stored. In the example 880 / 0.88 x 0.12 gives back the 120
        // blended units, so a rate of 1.20 retains 144.
        poe("VICMSMONORETEN", centavos(dec(f("ADREMICMSRETEN")) * dec(f("QBCMONORETEN"))));
        const QString anp = f("CODIGO_PRODUTO_ANP").asString().trimmed();
        if (anp == QLatin1String("420102004") || anp == QLatin1String("420102005") ||
            anp == QLatin1String("420105001")) {
            // For these three product codes just the destination's part is kept. The field may
            // hold a percentage or a fraction: above 2 it is divided by 100, so 40 and 0.4 both
            // give a factor of 0.4. The product is stored without further rounding.
            const Decimal destino = dec(f("PERCENTUAL_DESTINO"));
            const Decimal fator = destino > Decimal(2) ? destino / kCem : destino;
            poe("VICMSMONORETEN", dec(f("VICMSMONORETEN")) * fator);
        }
    } else if (s == QLatin1String("53")) {
        poe("BASE_CALCULO_ICMS", centavos(Q));
        // The operation's tax is computed in full, then the deferred part is taken from it. 100
        // units at 1.50 make 150; with 20% deferred, 30 goes to VICMSMONODIF and 120 stays as the
        // note's ICMS.
        poe("VICMSMONOOP", centavos(dec(f("ALIQUOTA_ICMS_NFE")) * dec(f("BASE_CALCULO_ICMS"))));
        const Decimal diferido = dec(f("ICMS_DIFERIDO"));
        poe("VICMSMONODIF", diferido <= kZero ? kZero : centavos(diferido / kCem * dec(f("VICMSMONOOP"))));
        poe("VALOR_ICMS_NFE", centavos(dec(f("VICMSMONOOP")) - dec(f("VICMSMONODIF"))));
    } else if (s == QLatin1String("61")) {
        // The tax was collected earlier, so the item has no base or ICMS of its own; only the
        // quantity and the amount retained before are reported.
        poe("BASE_CALCULO_ICMS", kZero);
        poe("VALOR_ICMS_NFE", kZero);
        poe("QBCMONORET", centavos(Q));
        poe("VICMSMONORET", centavos(dec(f("ADREMICMSRET")) * dec(f("QBCMONORET"))));
    }
}

// Looks at the first character of the trimmed code: 6108 qualifies and 5102 does not. The empty
// test has to come first because at(0) is out of range on an empty string.
bool NaturezaComDifal(const QString& natureza) {
    const QString n = natureza.trimmed();
    return !n.isEmpty() && QStringLiteral("6,7").contains(n.at(0));
}

// --- The routines ----------------------------------------------------------------------

Tributacao::Tributacao(TF_NotasFiscaisDetalhe& nota, db::DataSet& item, ControlesItem& controles)
    : Q_Entidade(DataBaseName(), QStringLiteral("Q_Entidade")),
      Q_UF(DataBaseName(), QStringLiteral("Q_UF")),
      qryDief(DataBaseName(), QStringLiteral("qryDief")),
      detalhe_(nota),
      item_(item),
      controles_(controles) {
    // The constructor only sets the query texts. Each query is opened with its binds by the method
    // that needs it, once the note and the item have values.
    Q_Entidade.sql().setText(QString::fromUtf8(kSqlEntidade));
    Q_UF.sql().setText(QString::fromUtf8(kSqlUF));
    qryDief.sql().setText(QString::fromUtf8(kSqlDief));
}

db::DataSet& Tributacao::nota() { return *detalhe_.MainTable; }
double Tributacao::cliente() { return nota().fieldByName("CODIGO_CLIENTE").asFloat(); }
QString Tributacao::situacaoIcms() { return item_.fieldByName(campoSituacaoIcms).asString(); }

// Puts the remembered state back to its defaults, with the ad rem reduction reason at 0 until
// carregarParametrosMonofasica replaces it with 9 or the group's value.
void Tributacao::reinicia() {
    estado = Estado{};
    estado.V_MotivoReducaoAdRem = 0;
}

QString Tributacao::formaDifalConsumidorFinal() {
    const QVariant v = db::Query::scalar(
        QString::fromUtf8(kSqlFormaDifal),
        {{QStringLiteral("CODIGO_CLIENTE"), nota().fieldByName("CODIGO_CLIENTE").value()},
         {QStringLiteral("CODIGO_PRODUTO"), item_.fieldByName("CODIGO_PRODUTO").value()},
         {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // The query already turns a null form into 'N'; this covers a lookup that returned no value at
    // all.
    return v.isNull() ? QStringLiteral("N") : v.toString();
}

// Gathers the group's form, the participant's flags and the item's fields into a Difal, lets
// CalculaDifal decide, and writes the result back. The item must accept edits, since there is no
// state test here.
void Tributacao::CalcularDIFAL() {
    Difal d;
    d.forma = formaDifalConsumidorFinal();
    // An open result is reused for the following items of the note, so the query has to be closed
    // when the note's customer or supplier changes.
    if (!Q_Entidade.active())
        Q_Entidade.open({{QStringLiteral("CODIGO_CLIENTE"), nota().fieldByName("CODIGO_CLIENTE").value()},
                         {QStringLiteral("CODIGO_FORNECEDOR"), nota().fieldByName("CODIGO_FORNECEDOR").value()}});
    const auto f = [this](const char* nome) -> db::Field& { return item_.fieldByName(nome); };
    d.partilha = opcional(f("PERCENTUAL_ICMS_INTER_PART"));
    d.fundo = opcional(f("PERCENTUAL_COMBATE_POBREZA"));
    d.aliquotaInterna = dec(f("ALIQ_ICMS_INTERNA_UF_DESTINO"));
    d.aliquotaIcms = dec(f("ALIQUOTA_ICMS_NFE"));
    d.reducaoDestino = dec(f("ALIQ_INT_REDUCAO_DEST_DIFAL"));
    d.baseIcms = dec(f("BASE_CALCULO_ICMS"));
    d.valorIcms = dec(f("VALOR_ICMS_NFE"));
    d.valorTotal = dec(f("VALOR_TOTAL"));
    d.baseDestino = opcional(f("BASE_CALCULO_ICMS_UF_DESTINO"));
    // When no participant row is found, the three flags keep the defaults of Difal.
    if (!Q_Entidade.isEmpty()) {
        d.naoContribuinte = Q_Entidade.fieldByName("NAO_CONTRIBUINTE_ICMS").asInteger();
        d.indicador = Q_Entidade.fieldByName("INDICADOR").asInteger();
        d.consumidorFinal = Q_Entidade.fieldByName("CONSUMIDOR_FINAL").asInteger();
    }
    CalculaDifal(d);

    f("PERCENTUAL_ICMS_INTER_PART").setAsDecimal(*d.partilha);
    // The optional fields are written only when they hold a value, so after an early exit of
    // CalculaDifal a null in the item stays null instead of turning into 0.
    if (d.fundo) f("PERCENTUAL_COMBATE_POBREZA").setAsDecimal(*d.fundo);
    if (d.aliquotaInter) f("ALIQUOTA_ICMS_INTER").setAsDecimal(*d.aliquotaInter);
    if (d.baseDestino) f("BASE_CALCULO_ICMS_UF_DESTINO").setAsDecimal(*d.baseDestino);
    f("VALOR_ICMS_INTER_UF_REM").setAsDecimal(d.valorRemetente);
    f("VALOR_ICMS_INTER_UF_DESTINO").setAsDecimal(d.valorDestino);
    f("VALOR_COMBATE_POBREZA").setAsDecimal(d.valorFundo);
    f("FORMA_CALCULO_DIFAL").setAsString(d.forma);
    // The notices come after the fields are written, so the user already sees the zeroed amounts
    // behind the message.
    if (d.avisaGrupoSemDifal)
        ui::Dialogs::messageDlg(QString::fromUtf8(kMensagemGrupoSemDifal), ui::mtInformation, ui::mbOK);
    if (d.baseDuplaImpossivel)
        ui::Dialogs::messageDlg(QString::fromUtf8(kMensagemBaseDuplaImpossivel), ui::mtWarning, ui::mbOK);
}

void Tributacao::habilitarDIFAL() {
    controles_.habilita(Controle::AbaDifal, NaturezaComDifal(item_.fieldByName(campoNatureza).asString()));
}

// With all three DIFAL amounts at 0 or less there is nothing to lose and the calculation runs at
// once. A single positive amount is enough to ask first, since recalculating overwrites values
// typed by hand.
void Tributacao::btnCalculoDifalClick() {
    const auto f = [this](const char* nome) { return dec(item_.fieldByName(nome)); };
    if (f("VALOR_ICMS_INTER_UF_REM") <= kZero && f("VALOR_ICMS_INTER_UF_DESTINO") <= kZero &&
        f("VALOR_COMBATE_POBREZA") <= kZero) {
        CalcularDIFAL();
        return;
    }
    if (ui::Dialogs::messageBox(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                                QString(), ui::MB_ICONQUESTION | ui::MB_YESNO) == ui::IDYES)
        CalcularDIFAL();
}

// Ordinary ICMS as a percentage, less the deferred part: base 1000 at 18% is 180, and a deferral
// of 50% leaves 90. The result is not rounded. Outside the Edit state, insertion included, nothing
// happens.
void Tributacao::calculaICMS() {
    if (item_.state() != db::State::Edit) return;
    const Decimal valor =
        dec(item_.fieldByName("BASE_CALCULO_ICMS")) * dec(item_.fieldByName("ALIQUOTA_ICMS_NFE")) / kCem;
    item_.fieldByName("VALOR_ICMS_NFE")
        .setAsDecimal((Decimal(1) - dec(item_.fieldByName("ICMS_DIFERIDO")) / kCem) * valor);
}

// Loads the benefit settings of the product's ICMS group for the customer's region. When no row
// matches, estado keeps the values it had.
void Tributacao::carregarGrupoICMS() {
    db::Query q(DataBaseName(), QStringLiteral("Q_GrupoBeneficio"));
    q.open(
        QString::fromUtf8(kSqlGrupoBeneficio),
        {{QStringLiteral("CODIGO_PRODUTO"), item_.fieldByName("CODIGO_PRODUTO").value()},
         {QStringLiteral("DESTINO"), RegiaoUFCliente(cliente())},
         {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    if (q.isEmpty()) return;
    const int resolucao = q.field(0).isNull() ? 0 : q.field(0).asInteger();
    estado.V_PossuiResolucaoSefaz_33 = resolucao;
    estado.V_AliquotaBeneficioFiscal = dec(q.field(1));
    estado.V_ReducaoBeneficioFiscal = dec(q.field(2));
    // The adjustment code is kept only when the group has the resolution; otherwise it is blanked
    // so that a code from an earlier item does not linger.
    estado.V_CodigoAjusteIcmsDesonerado = resolucao != 0 ? q.field(3).asString() : QString();
}

bool Tributacao::empresaPossuiBeneficioICMS(const QString& situacao, double codigoEmpresa) {
    db::Query q(DataBaseName(), QStringLiteral("Q_BeneficioEmpresa"));
    q.open(QString::fromUtf8(kSqlBeneficioEmpresa), {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa},
                                                     {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), situacao}});
    // The mere existence of a row decides, whatever its benefit code holds.
    return !q.isEmpty();
}

// Takes the snapshot the later handlers compare with, so it must run before the user changes the
// item.
void Tributacao::abreIcms() {
    estado.old_aliquota_desoneracao = dec(item_.fieldByName("ALIQUOTA_DESONERACAO"));
    estado.old_aliquota_reducao = dec(item_.fieldByName(campoReducao));
    carregarGrupoICMS();
    // Must follow carregarGrupoICMS, which sets the same member from the group: the flag stored on
    // the item wins over the group's current one.
    estado.V_PossuiResolucaoSefaz_33 = item_.fieldByName("POSSUI_RESOLUCAO_ICMS_SEFAZ").asInteger();
    // Remembers whether the item was monophasic on opening. validarTributacaoMonofasica refuses to
    // save when this no longer matches.
    estado.V_SituacaoTributariaIcmsOrigemMonofasica = CodigoMonofasico(situacaoIcms());
    estado.Old_BaseCalculoICMS = dec(item_.fieldByName("BASE_CALCULO_ICMS"));
    estado.old_adRemICMSReten = dec(item_.fieldByName("ADREMICMSRETEN"));
    estado.old_adRemICMSRet = dec(item_.fieldByName("ADREMICMSRET"));
}

void Tributacao::situacaoIcmsEnter() { estado.situacaoTributariaICMSAnterior = situacaoIcms(); }

void Tributacao::situacaoPisEnter() {
    estado.situacaoTributariaPISCOFINSAnterior = item_.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
}

// Compares with the code seen by situacaoPisEnter and refreshes the description only on a real
// change. The remembered code is not moved forward here, so a second call without a new enter
// reports the change again.
bool Tributacao::situacaoPisMudou() {
    const QString pis = item_.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    if (pis == estado.situacaoTributariaPISCOFINSAnterior) return false;
    item_.fieldByName("DESCRICAO_SITUACAO_PIS")
        .setValue(BuscaValor(QStringLiteral("ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QString(), pis));
    return true;
}

// Zero and negative rates are both remembered as 0, which also makes a null field equal to 0 in
// the exit's comparison.
void Tributacao::aliquotaDesoneracaoEnter() {
    const Decimal a = dec(item_.fieldByName("ALIQUOTA_DESONERACAO"));
    estado.old_aliquota_desoneracao = a > kZero ? a : kZero;
}

bool Tributacao::aliquotaDesoneracaoExit() {
    const Decimal a = dec(item_.fieldByName("ALIQUOTA_DESONERACAO"));
    if (a == estado.old_aliquota_desoneracao) return false;
    // Moves the reference forward so that leaving the field again with the same positive rate
    // returns false and does not trigger a second recalculation.
    estado.old_aliquota_desoneracao = a > kZero ? a : kZero;
    return true;
}

void Tributacao::reducaoEnter() {
    const Decimal r = dec(item_.fieldByName(campoReducao));
    estado.old_aliquota_reducao = r > kZero ? r : kZero;
}

// The DIEF choice applies to operations inside the state. For the others the control is closed
// and, when editing, the stored code is cleared. The list is reopened in both cases because the
// query itself narrows it by kind and value.
void Tributacao::configurarDief(const QString& p_operacao, const QString& p_localOperacao, const Decimal& p_valor) {
    const bool dentro = p_localOperacao == QLatin1String("DE");
    controles_.habilita(Controle::ListaDief, dentro);
    if (!dentro && editando(item_)) item_.fieldByName("OPERACAO_ST_DIEF").clear();
    qryDief.open({{QStringLiteral("P_OPERACAO"), p_operacao},
                  {QStringLiteral("P_TIPO"), p_localOperacao},
                  {QStringLiteral("P_VALOR"), p_valor.toVariant()}});
}

// A PIS or COFINS value from its base and rate; leaving the base recomputes
// only when both are above 0, leaving the rate always does. Not rounded.
void Tributacao::valorPorAliquota(const char* base, const char* aliquota, const char* valor, bool saidaDaBase) {
    const Decimal b = dec(item_.fieldByName(base));
    const Decimal a = dec(item_.fieldByName(aliquota));
    if (saidaDaBase && !(b > kZero && a > kZero)) return;
    // On leaving the rate, a zero or null base or rate stores 0. A base of 200 at 1.65 gives 3.30,
    // while 33.33 at 1.65 stays at 0.549945.
    item_.fieldByName(valor).setAsDecimal(a * b / kCem);
}
void Tributacao::basePisExit() { valorPorAliquota("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", true); }
void Tributacao::aliquotaPisExit() {
    valorPorAliquota("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", false);
}
void Tributacao::baseCofinsExit() {
    valorPorAliquota("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", true);
}
void Tributacao::aliquotaCofinsExit() {
    valorPorAliquota("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", false);
}

void Tributacao::pesquisaNaturezaReceita() {
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlPesquisaNaturezaReceita),
        {{QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), item_.fieldByName("SITUACAO_TRIBUTARIA_PIS").value()}}, 1, 2, 1,
        pgWordSearch, QString());
    // A cancelled search keeps the current code, id and description.
    if (v.isNull()) return;
    item_.fieldByName("codigo_natureza_receita").setValue(v);
    // The picked code goes through the same lookup as a typed one, which fills in the id and the
    // description.
    naturezaReceitaExit();
}

// A revenue nature is valid only together with the item's PIS situation, so the lookup uses both.
// A blank code, or one that does not belong to that situation, clears all three fields, so no id
// or description remains without its code.
void Tributacao::naturezaReceitaExit() {
    db::Field& codigo = item_.fieldByName("codigo_natureza_receita");
    db::Field& id = item_.fieldByName("id_natureza_receita_pis_cofins");
    db::Field& descricao = item_.fieldByName("descricao_natureza_receita_pc");
    if (!codigo.asString().trimmed().isEmpty()) {
        db::Query q(DataBaseName(), QStringLiteral("Q_NaturezaReceita"));
        q.open(QString::fromUtf8(kSqlNaturezaReceita),
               {{QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), item_.fieldByName("SITUACAO_TRIBUTARIA_PIS").value()},
                {QStringLiteral("CODIGO_NATUREZA_RECEITA"), codigo.asString().trimmed()}});
        if (!q.isEmpty()) {
            id.setValue(q.field(0).value());
            descricao.setValue(q.field(1).value());
            return;
        }
    }
    codigo.clear();
    id.clear();
    descricao.clear();
}

// Prefers the item's own note number and falls back to the note's when the item data set lacks the
// field or holds null.
QVariant Tributacao::sequencialNota() {
    const db::Field* f = item_.findField(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    return f && !f->isNull() ? f->value() : nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
}

// With CFOP checking on, the search is limited to the kind that fits the two states, and
// colunaNome is ignored. Without it, all outgoing natures are offered and colunaNome picks the
// heading of the name column.
void Tributacao::pesquisaNatureza(bool colunaNome) {
    Q_UF.open({{QStringLiteral("sequencial_nota_saida"), sequencialNota()}});
    const QString ufParticipante = Q_UF.fieldByName("uf_cliente_fornecedor").asString();
    const QString ufEmpresa = nota().fieldByName("UF_EMPRESA").asString();
    QString sql;
    QList<std::pair<QString, QVariant>> binds;
    bool nome = true;
    if (detalhe_.valida_cfop == 1) {
        sql = QString::fromUtf8(kSqlPesquisaNaturezaTipo);
        // Equal states are tested first. A company in SP gives 'DE' for a participant in SP, 'FE'
        // for one in RJ and 'EI' for 'EX'.
        const QString tipo = ufEmpresa == ufParticipante             ? QStringLiteral("DE")
                             : ufParticipante == QLatin1String("EX") ? QStringLiteral("EI")
                                                                     : QStringLiteral("FE");
        binds.append({QStringLiteral("TIPO_NATUREZA"), tipo});
        nome = tipo == QLatin1String("DE");
    } else {
        sql = QString::fromUtf8(kSqlPesquisaNaturezaTodas);
        nome = colunaNome;
    }
    // The marker must be replaced before the search opens, since <NOME> is not valid SQL.
    sql.replace(QStringLiteral("<NOME>"),
                nome ? QStringLiteral("NOME \"Nome\"") : QStringLiteral("NOME \"Descrição\""));
    const QVariant v = F_PesquisaGlobal5->Open(sql, binds, 2, 1, 1, pgWordSearch, QString());
    if (v.isNull()) return;
    item_.fieldByName(campoNatureza).setValue(v);
    // The choice is checked like a typed code. This also fills the name and the related fields.
    verificaNatureza();
}

// Validates the item's nature and, when it is accepted, copies its name, operation and kind to the
// item. A refusal shows the reason, returns the focus to the field and leaves the refused code in
// place, with the name and the other fields as they were.
bool Tributacao::verificaNatureza() {
    Q_UF.open({{QStringLiteral("sequencial_nota_saida"), sequencialNota()}});
    db::Query q(DataBaseName(), QStringLiteral("Q_Natureza"));
    q.open(QString::fromUtf8(kSqlNatureza),
           {{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), item_.fieldByName(campoNatureza).value()}});
    const auto recusa = [this](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        controles_.focaNatureza();
        return false;
    };
    if (q.isEmpty()) {
        recusa(QStringLiteral("Natureza de Operação inexistente !"));
        // The refused code is still in the field, so the DIFAL tab is set by its first digit here
        // as well, not just on success.
        habilitarDIFAL();
        return false;
    }
    const QString tipo = q.field(0).asString();
    const QString motivo =
        RecusaNatureza(tipo, nota().fieldByName("UF_EMPRESA").asString(),
                       Q_UF.fieldByName("uf_cliente_fornecedor").asString(), detalhe_.valida_cfop == 1);
    if (!motivo.isEmpty()) {
        recusa(motivo);
        habilitarDIFAL();
        return false;
    }
    item_.fieldByName(campoNomeNatureza).setValue(q.field(1).value());
    // These two fields are optional in the item data set, hence findField with a test instead of
    // fieldByName.
    if (db::Field* op = item_.findField(QStringLiteral("OPERACAO"))) op->setValue(q.field(2).value());
    if (db::Field* tn = item_.findField(QStringLiteral("TIPO_NATUREZA"))) tn->setValue(tipo);
    // The ST value plus the ST withheld earlier selects the DIEF list: a sum of 0 offers codes 2
    // to 4, and a sum of 10 offers code 1. An empty campoStRetido means that this item has no such
    // field to add.
    if (comDief)
        configurarDief(q.field(2).asString(), tipo,
                       dec(item_.fieldByName("VALOR_ICMS_ST")) +
                           (campoStRetido.isEmpty() ? kZero : dec(item_.fieldByName(campoStRetido))));
    habilitarDIFAL();
    return true;
}

// Opens and closes controls according to the ICMS and PIS situations and zeroes the amounts that
// no longer apply. Controls are updated in any state, but the item's fields change only while it
// is being edited, so the method can also be called when merely showing an item.
void Tributacao::verifica_situacao(const QString& icms, const QString& /*ipi*/, const QString& /*cofins*/,
                                   const QString& pis) {
    // Skips blank names, because some of the field names are configurable and may be unset.
    const auto zera = [this](const QString& nome) {
        if (!nome.isEmpty() && editando(item_)) item_.fieldByName(nome).setAsDecimal(kZero);
    };
    // 1. What the ICMS situation switches.
    db::Query s(DataBaseName(), QStringLiteral("Q_Situacao"));
    // An unknown situation counts as 0 in all four flags, which closes the deferral, ICMS and ST
    // controls.
    s.open(QString::fromUtf8(kSqlSituacao), {{QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), icms}});
    const int tipo = s.isEmpty() ? 0 : s.field(0).asInteger();
    const int diferimento = s.isEmpty() ? 0 : s.field(1).asInteger();
    const int reducao = s.isEmpty() ? 0 : s.field(2).asInteger();
    const int st = s.isEmpty() ? 0 : s.field(3).asInteger();
    // 2. Deferral.
    if (diferimento != 1) {
        zera("ICMS_DIFERIDO");
        controles_.habilita(Controle::Diferimento, false);
    } else {
        controles_.habilita(Controle::Diferimento, true);
        // The group's percentage fills in only a zero or null deferral, so a percentage already on
        // the item survives repeated calls.
        if (editando(item_) && dec(item_.fieldByName("ICMS_DIFERIDO")) == kZero)
            item_.fieldByName("ICMS_DIFERIDO").setAsDecimal(estado.vicmsDiferidoGrupoICMS);
    }
    // 3.
    estado.V_CodigoTipoTributacao = tipo;
    estado.V_Diferimento = diferimento;
    estado.V_CodigoTipoReducao = reducao;
    estado.V_CodigoSituacaoTributaria = icms;
    // 4. PIS/COFINS.
    const int tipoPis = db::Query::scalar(QString::fromUtf8(kSqlTipoPisCofins),
                                          {{QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), pis}}, 0)
                            .toInt();
    // Kinds 1 and 3 leave the PIS and COFINS rates open. For the others, rates and values are
    // zeroed together so that no value remains without its rate. The PIS code alone decides for
    // both taxes.
    const bool pisAberto = tipoPis == 1 || tipoPis == 3;
    controles_.habilita(Controle::AliquotaPis, pisAberto);
    controles_.habilita(Controle::AliquotaCofins, pisAberto);
    if (!pisAberto)
        for (const char* c :
             {"VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            zera(c);
    // 5. Nature of revenue.
    const bool naturezaReceita = detalhe_.obrigaNaturezaReceitaNTributada(pis) != QLatin1String("N");
    // Any answer other than 'N' opens the field. Otherwise code, id and description are cleared
    // together, to null and not to 0.
    controles_.habilita(Controle::NaturezaReceita, naturezaReceita);
    if (!naturezaReceita && editando(item_))
        for (const char* c :
             {"id_natureza_receita_pis_cofins", "codigo_natureza_receita", "descricao_natureza_receita_pc"})
            item_.fieldByName(c).clear();
    // 6. ICMS.
    if (tipo == 1) {
        controles_.habilita(Controle::AliquotaIcms, true);
        controles_.habilita(Controle::ReducaoIcms, reducao != 0);
        // A stand-alone item keeps its reduction even though the control is closed. For the others
        // the field and the remembered rates go to 0 together.
        if (reducao == 0 && !avulsa) {
            zera(campoReducao);
            estado.old_aliquota_desoneracao = estado.old_aliquota_reducao = kZero;
        }
    } else {
        controles_.habilita(Controle::AliquotaIcms, false);
        controles_.habilita(Controle::ReducaoIcms, false);
        // An ICMS-transfer note keeps the rate it was issued with.
        const bool transferencia = avulsa && detalhe_.NFE_transferencia_icms == 1 &&
                                   dec(item_.fieldByName("ALIQUOTA_ICMS_NFE")) > kZero;
        // Without the exception, rate, reduction and ICMS value are all dropped, because this kind
        // of situation carries no ICMS on the item. zera still skips them when the item is not
        // being edited.
        if (!transferencia) {
            for (const QString& c : {QStringLiteral("ALIQUOTA_ICMS_NFE"), campoReducao, QStringLiteral("VALOR_ICMS_NFE")})
                zera(c);
            estado.old_aliquota_desoneracao = estado.old_aliquota_reducao = kZero;
        }
    }
    // 7. ICMS ST.
    const Controle edicoesSt[] = {Controle::StBase,  Controle::StAliquota, Controle::StReducao,
                                  Controle::StValor, Controle::StAnulacao, Controle::StModalidade};
    // The ST modality starts as a copy of the ICMS one, but only while it is null, so a modality
    // already chosen is not replaced.
    const auto modalidadeSt = [this] {
        if (editando(item_) && item_.fieldByName("MODALIDADE_ICMS_ST").isNull())
            item_.fieldByName("MODALIDADE_ICMS_ST").setValue(item_.fieldByName("MODALIDADE_ICMS").value());
    };
    // Three cases follow: no ST closes and zeroes everything; ST on a taxed situation opens the
    // fields; ST on another kind of situation closes them.
    if (st != 1) {
        for (Controle c : edicoesSt) controles_.habilita(c, false);
        for (const QString& c : {QStringLiteral("BASE_CALCULO_ICMS_ST"), QStringLiteral("ALIQUOTA_ICMS_ST"),
                                 campoReducaoSt, QStringLiteral("VALOR_ICMS_ST"), campoAnulacao})
            zera(c);
    } else if (tipo == 1) {
        // The ST reduction follows the same reduction flag as the ICMS one, so it is opened or
        // zeroed apart from the other ST controls.
        controles_.habilita(Controle::StReducao, reducao != 0);
        if (reducao == 0) zera(campoReducaoSt);
        modalidadeSt();
        for (Controle c :
             {Controle::StAliquota, Controle::StBase, Controle::StValor, Controle::StAnulacao, Controle::StModalidade})
            controles_.habilita(c, true);
    } else {
        // The modality is still filled here, and the ST base keeps its value; the rate, the
        // reduction, the ST value and the annulment are zeroed.
        modalidadeSt();
        for (Controle c : edicoesSt) controles_.habilita(c, false);
        for (const QString& c :
             {QStringLiteral("ALIQUOTA_ICMS_ST"), campoReducaoSt, QStringLiteral("VALOR_ICMS_ST"), campoAnulacao})
            zera(c);
    }
}

// --- Monophasic ICMS ---------------------------------------------------------------

bool Tributacao::produtoMonofasico() {
    return ProdutoTributacaoMonofasica(QStringLiteral("P"), item_.fieldByName("SEQUENCIAL_PRODUTO").asFloat()) == 1;
}

// The panel depends on the product, while the labels depend on the situation code, so the labels
// are updated even when the panel closes. The individual fields are adjusted only if the panel
// reports itself enabled.
void Tributacao::exibirTributacaoMonofasica(bool mostra) {
    controles_.habilita(Controle::PainelMonofasica, mostra);
    controles_.legendasIcms(CodigoMonofasico(situacaoIcms()));
    if (controles_.habilitado(Controle::PainelMonofasica)) habilitarCamposMonofasica(sufixo(situacaoIcms()));
}

void Tributacao::habilitarCamposMonofasica(const QString& s) {
    const Controle mono[] = {Controle::QBCMONORETEN, Controle::ADREMICMSRETEN, Controle::VICMSMONORETEN,
                             Controle::QBCMONORET,   Controle::ADREMICMSRET,   Controle::VICMSMONORET};
    // Leaving a monophasic situation must reopen the rate and desoneration controls that the table
    // below may have closed, and close the six monophasic ones.
    if (!TributacaoMonofasica(situacaoIcms())) {
        for (Controle c : {Controle::AliquotaIcms, Controle::AliquotaDesoneracao, Controle::ValorDesoneracao})
            controles_.habilita(c, true);
        for (Controle c : mono) controles_.habilita(c, false);
        return;
    }
    // One row per suffix. aliquota is -1 to leave the rate control alone, 0 to close it and 1 to
    // open it. aberto counts only when temAberto is true; elsewhere it is just a filler.
    struct Linha {
        const char* sufixo;
        int aliquota; // -1: unchanged
        bool diferimento;
        Controle aberto;
        bool temAberto;
    };
    // Reading the row for "61": the rate and the deferral are closed, and ADREMICMSRET is the one
    // monophasic field left open. For "53" the deferral opens and all six stay closed. A suffix
    // without a row changes no control.
    static const Linha kLinhas[] = {
        {"02", -1, false, Controle::QBCMONORETEN, false},
        {"15", -1, false, Controle::ADREMICMSRETEN, true},
        {"53", -1, true, Controle::QBCMONORETEN, false},
        {"61", 0, false, Controle::ADREMICMSRET, true},
    };
    for (const Linha& l : kLinhas) {
        if (s != QLatin1String(l.sufixo)) continue;
        if (l.aliquota >= 0) controles_.habilita(Controle::AliquotaIcms, l.aliquota == 1);
        controles_.habilita(Controle::ReducaoIcms, false);
        controles_.habilita(Controle::Diferimento, l.diferimento);
        controles_.habilita(Controle::AliquotaDesoneracao, false);
        controles_.habilita(Controle::ValorDesoneracao, false);
        for (Controle c : mono) controles_.habilita(c, l.temAberto && c == l.aberto);
        return;
    }
}

// The probe with a quantity of 1 tells whether the units differ: 1 KG to TON gives 0.001, so a
// conversion applies, while matching units give 1 back. Items that are not stand-alone pass a zero
// or negative quantity through unchanged.
Decimal Tributacao::quantidadeTributavel(double produto) {
    const QString unidade = item_.fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    const QString tributavel = UnidadeTributavelProduto(produto);
    const Decimal q = dec(item_.fieldByName("QUANTIDADE"));
    // A stand-alone item without a quantity has nothing taxable once converted.
    if (avulsa && q <= kZero && QuantidadeTributavel(unidade, tributavel, Decimal(1)) != Decimal(1)) return kZero;
    return QuantidadeTributavel(unidade, tributavel, q);
}

// Loads the group's rates into estado and then prepares the item's fields for its suffix. It sets
// rates and clears amounts; the amounts themselves come from calcularICMSMonofasico, which has to
// run afterwards.
void Tributacao::carregarParametrosMonofasica() {
    Estado& e = estado;
    // Reset first, so that a product without a matching group item does not inherit the previous
    // product's rates.
    e.V_AliquotaAdRemICMS = e.V_AliquotaReducaoAdRemICMS = e.V_AliquotaAdRemICMSRetencao = e.V_AliquotaICMSDiferido =
        e.V_AliquotaDestino = e.V_AliquotaAdRemICMSRetidoAnteriormente = e.V_IndiceMistura = kZero;
    e.V_MotivoReducaoAdRem = 9;
    db::Query q(DataBaseName(), QStringLiteral("Q_ParametrosMonofasica"));
    q.open(QString::fromUtf8(kSqlParametrosMonofasica),
           {{QStringLiteral("CODIGO_PRODUTO"), item_.fieldByName("CODIGO_PRODUTO").value()},
            {QStringLiteral("DESTINO"), RegiaoUFCliente(cliente())},
            {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
            {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), situacaoIcms()}});
    if (!q.isEmpty()) {
        e.V_AliquotaAdRemICMSRetencao = dec(q.field(0));
        e.V_AliquotaAdRemICMSRetidoAnteriormente = dec(q.field(1));
        e.V_AliquotaReducaoAdRemICMS = dec(q.field(2));
        e.V_AliquotaAdRemICMS = dec(q.field(3));
        e.V_MotivoReducaoAdRem = q.field(4).asInteger();
        e.V_AliquotaICMSDiferido = dec(q.field(5));
        e.V_AliquotaDestino = dec(q.field(6));
        e.V_IndiceMistura = dec(q.field(7));
    }
    exibirTributacaoMonofasica(produtoMonofasico());
    // The panel above is refreshed in any state, but an item that is not stand-alone is written
    // only in Edit, so browsing does not change its rates.
    if (!avulsa && item_.state() != db::State::Edit) return;
    const auto poe = [this](const char* nome, const Decimal& v) { item_.fieldByName(nome).setAsDecimal(v); };
    const auto zeraMono = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes) poe(n, kZero);
    };
    const QString s = sufixo(situacaoIcms());
    // An ordinary situation also loses its ICMS rate here, since a per-unit amount left behind
    // would be read as a percentage by calculaICMS.
    if (!TributacaoMonofasica(situacaoIcms())) {
        zeraMono({"ALIQUOTA_ICMS_NFE", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
                  "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
        item_.fieldByName("MOTREDADREM").setAsInteger(9);
    } else if (s == QLatin1String("02")) {
        poe("ALIQUOTA_ICMS_NFE", e.V_AliquotaAdRemICMS);
        zeraMono({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                  "VICMSMONOOP", "VICMSMONODIF"});
        item_.fieldByName("MOTREDADREM").setAsInteger(9);
    } else if (s == QLatin1String("15")) {
        const Decimal A = e.V_AliquotaAdRemICMS, R = e.V_AliquotaReducaoAdRemICMS;
        // The reduction lowers the own rate only: A = 1.50 with R = 10 gives 1.35.
        const Decimal aliquota = A - A * R / kCem;
        // The retained rate starts from the unreduced A. As in CalculaMonofasico, a destination
        // above 2 is a percentage and a smaller one a fraction, so 40 and 0.4 both turn 1.50 into
        // 0.60.
        const Decimal reten = e.V_AliquotaDestino > Decimal(2) ? e.V_AliquotaDestino / kCem * A : e.V_AliquotaDestino * A;
        // A stand-alone item keeps the ad rem amounts to four decimals.
        poe("ALIQUOTA_ICMS_NFE", avulsa ? aliquota.rounded(4, Rounding::HalfEven) : aliquota);
        poe("ADREMICMSRETEN", avulsa ? reten.rounded(4, Rounding::HalfEven) : reten);
        item_.fieldByName(campoReducao).setAsDecimal(R);
        item_.fieldByName("MOTREDADREM").setAsInteger(e.V_MotivoReducaoAdRem);
        // CalculaMonofasico takes the blend from the item and not from estado, so it has to be
        // stored before the amounts are calculated.
        poe("PERCENTUAL_INDICE_MISTURA", e.V_IndiceMistura);
        zeraMono({"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (s == QLatin1String("53")) {
        poe("ALIQUOTA_ICMS_NFE", e.V_AliquotaAdRemICMS);
        item_.fieldByName(campoReducao).setAsDecimal(e.V_AliquotaReducaoAdRemICMS);
        // Replaces any deferral already on the item with the group's, unlike verifica_situacao,
        // which fills only a zero.
        poe("ICMS_DIFERIDO", e.V_AliquotaICMSDiferido);
        item_.fieldByName("MOTREDADREM").setAsInteger(9);
        zeraMono({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                  "VICMSMONOOP", "VICMSMONODIF"});
    } else if (s == QLatin1String("61")) {
        poe("ALIQUOTA_ICMS_NFE", kZero);
        poe("ADREMICMSRET", e.V_AliquotaAdRemICMSRetidoAnteriormente);
        item_.fieldByName("MOTREDADREM").setAsInteger(9);
        zeraMono({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF"});
    }
}

// Without a product there is no taxable unit, so nothing is done. The panel is brought up to date
// even for an ordinary situation, and only then does the method stop.
void Tributacao::calcularICMSMonofasico() {
    if (item_.fieldByName("SEQUENCIAL_PRODUTO").isNull()) return;
    exibirTributacaoMonofasica(produtoMonofasico());
    if (!TributacaoMonofasica(situacaoIcms())) return;
    CalculaMonofasico(item_, sufixo(situacaoIcms()),
                      quantidadeTributavel(item_.fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
}

// Compares the kind on opening with the current one and blocks a change in either direction.
// Moving between two monophasic codes, or between two ordinary ones, passes. It relies on abreIcms
// having recorded the original kind.
void Tributacao::validarTributacaoMonofasica() {
    const bool M = estado.V_SituacaoTributariaIcmsOrigemMonofasica;
    const bool N = CodigoMonofasico(situacaoIcms());
    QString texto;
    if (M && !N)
        texto = QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
            "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!");
    else if (!M && N)
        texto = QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação "
            "Monofásica e não pode ser modificada para uma que seja do tipo Monofásico. A alteração "
            "deve ser feita para uma situação tributária do mesmo tipo.");
    if (texto.isEmpty()) return;
    ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK);
    controles_.focaSituacaoIcms();
    // The exception is what stops the save; the message and the focus change alone would let the
    // caller go on.
    throw Abort();
}

void Tributacao::adRemRetenEnter() {
    const Decimal v = dec(item_.fieldByName("ADREMICMSRETEN"));
    estado.old_adRemICMSReten = v > kZero ? v : kZero;
}
// Recomputes the retained value only if the rate changed since adRemRetenEnter, so a value already
// stored survives a mere visit to the field. A rate of 1.20 on a quantity of 120 gives 144.
void Tributacao::adRemRetenExit() {
    const Decimal v = dec(item_.fieldByName("ADREMICMSRETEN"));
    if (v == estado.old_adRemICMSReten) return;
    item_.fieldByName("VICMSMONORETEN").setAsDecimal(centavos(v * dec(item_.fieldByName("QBCMONORETEN"))));
    // Only a positive rate replaces the one in estado. With 0 the item's retained value becomes 0,
    // but the last positive rate stays remembered there.
    if (v > kZero) {
        estado.old_adRemICMSReten = v;
        estado.V_AliquotaAdRemICMSRetencao = v;
    } else {
        estado.old_adRemICMSReten = kZero;
    }
}
void Tributacao::adRemRetEnter() {
    const Decimal v = dec(item_.fieldByName("ADREMICMSRET"));
    estado.old_adRemICMSRet = v > kZero ? v : kZero;
}
// Same pattern as adRemRetenExit, but for tax retained earlier: it uses QBCMONORET and updates
// V_AliquotaAdRemICMSRetidoAnteriormente.
void Tributacao::adRemRetExit() {
    const Decimal v = dec(item_.fieldByName("ADREMICMSRET"));
    if (v == estado.old_adRemICMSRet) return;
    item_.fieldByName("VICMSMONORET").setAsDecimal(centavos(v * dec(item_.fieldByName("QBCMONORET"))));
    if (v > kZero) {
        estado.old_adRemICMSRet = v;
        estado.V_AliquotaAdRemICMSRetidoAnteriormente = v;
    } else {
        estado.old_adRemICMSRet = kZero;
    }
}

// Both conditions are needed: the panel alone shows that the product is monophasic, while the item
// may still carry an ordinary situation code.
bool Tributacao::monofasicaAtiva() const {
    return controles_.habilitado(Controle::PainelMonofasica) &&
           CodigoMonofasico(item_.fieldByName(campoSituacaoIcms).asString());
}

// Returns the item to ordinary taxation: monophasic amounts go to 0, the reduction reason to 9 and
// the desoneration controls open again. Unlike calculaICMS it does not test the item's state, so
// the caller must make sure that the item can be written.
void Tributacao::limpaMonofasica() {
    for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
                          "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"})
        item_.fieldByName(c).setAsDecimal(kZero);
    item_.fieldByName("MOTREDADREM").setAsInteger(9);
    for (Controle c : {Controle::AliquotaDesoneracao, Controle::ValorDesoneracao}) controles_.habilita(c, true);
    for (Controle c : {Controle::QBCMONORETEN, Controle::ADREMICMSRETEN, Controle::VICMSMONORETEN, Controle::QBCMONORET,
                       Controle::ADREMICMSRET, Controle::VICMSMONORET})
        controles_.habilita(c, false);
}

// The two paths read the same rate field differently. With a base of 1000 and a rate of 1.50, the
// monophasic path takes an amount per unit and gives 1500, while calculaICMS takes a percentage
// and gives 15.
void Tributacao::aliquotaOuDiferimentoExit() {
    if (monofasicaAtiva())
        calcularICMSMonofasico();
    else
        calculaICMS();
}

} // namespace zelta::tributacao_item_saida
