/*
 * Builds the TX2 lines of one CT-e from the database and stores a copy of them in its row. The
 * header SQL is assembled from lists of tag and expression pairs, one list per layout version,
 * joined so that the CT-e's own version picks the branch; the groups come from fixed queries.
 * gerarTX2CTe drives it all: it writes the header first, checks the access key, and then appends
 * the groups in a fixed order. A null column writes no line, and most layout and tax rules here
 * work by making a column null.
 */
#include "edoc/U_eDocTX2CTe.h"

#include "edoc/TextoSecreto.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>

// The CT-e record: the header, then one group per row of each group query,
// each its opening line, one field line per non-null column but the last and
// its closing line. Numbers leave the database already as text with "." for
// decimals, the way the layout writes them.

namespace zelta {

namespace {

// Takes an SQL expression, not a value. 0.5 becomes "0.50" and 1234.5 becomes "1234.50"; null
// stays null, so the field is left out. The mask holds twelve integer digits, and Oracle returns
// "#" signs for a larger number.
QString n2(const QString& e) { return QStringLiteral("REPLACE(TO_CHAR(%1, 'fm999999999990.00'), ',', '.')").arg(e); }
QString dia(const QString& e) { return QStringLiteral("TO_CHAR(%1, 'YYYY-MM-DD')").arg(e); }
// The "0" mapped to itself is needed because Oracle's TRANSLATE returns null when its replacement
// list is empty. Hyphens, dots and blanks have no counterpart and vanish: "12345-678" becomes
// "12345678".
QString cep(const QString& e) { return QStringLiteral("TRANSLATE(%1, '0-. ', '0')").arg(e); }
// A code that lost its leading zero as a number gets it back: 123456 becomes "0123456".
QString mun(const QString& e) { return QStringLiteral("LPAD(%1, 7, '0')").arg(e); }
// There is no ELSE, so a false or unknown condition gives null and the field writes no line.
QString quando(const QString& cond, const QString& e) { return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(cond, e); }
// A CPF as its 11 digits.
QString cpf(const QString& e) { return QStringLiteral("LPAD(TRANSLATE(%1, '0./- ', '0'), 11, '0')").arg(e); }

// The layout branches of the header.
enum class Leiaute { v200, v300, v400 };

// The date and time of the layout; from 3.00 on followed by the issuer state's time zone.
QString dataHora(const QString& e, bool fuso) {
    const QString base = QStringLiteral("TO_CHAR(%1, 'YYYY-MM-DD\"T\"HH24:MI:SS')").arg(e);
    // In Oracle null || '-03:00' is '-03:00', so without the IS NOT NULL test a missing date would
    // produce a line holding the zone alone. The expression uses the alias ES, which ramoCabecalho
    // has to supply; a state without a zone falls back to -03:00.
    return fuso ? quando(e + QStringLiteral(" IS NOT NULL"), base + QStringLiteral(" || NVL(ES.FUSO_HORARIO, '-03:00')")) : base;
}

// One header column: nome is the SQL alias and so becomes the tag of the line, expressao is the
// SQL that gives its value.
struct Campo {
    QString nome;
    QString expressao;
};

// The fields of one party of the bill (its columns PREFIX_*), in the layout's
// order; `ids` names the field of each column, an empty id leaves it out.
void parte(QList<Campo>& c, const QString& prefixo, const QString& condicao,
           const QList<std::pair<QString, QString>>& ids) {
    for (const auto& [coluna, nome] : ids) {
        // With prefix TOMADOR, the pair CEP and cep_52 reads V.TOMADOR_CEP, strips its punctuation
        // and returns it under the alias cep_52. The view has to offer a column for each name
        // listed by the callers.
        QString e = QStringLiteral("V.") + prefixo + u'_' + coluna;
        if (coluna == u"CEP") e = cep(e);
        else if (coluna == u"MUNICIPIO_CODIGO") e = mun(e);
        // An empty condition uses the column as it is; otherwise the condition is repeated on each
        // field, so the whole party appears or disappears together.
        c.append({nome, condicao.isEmpty() ? e : quando(condicao, e)});
    }
}

// The substitute CT-e (tipo 3): the key it replaces and, when the taker pays
// ICMS, the taker's own document; otherwise the annulment CT-e of the older
// layout. In 4.00 it says whether the taker changed and names no CT-e of the taker.
void substituicao(QList<Campo>& c, Leiaute leiaute) {
    const auto L = [](const char* s) { return QString::fromUtf8(s); };
    const QString sub = L("V.TIPO_CTE = 3");
    // The three conditions are nested: papel implies contribuinte, which implies sub. A change to
    // an outer one therefore reaches the fields of the inner ones.
    const QString contribuinte = sub + L(" AND V.CTESUB_TOMADOR_ICMS = 1");
    const QString papel = contribuinte + L(" AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1");
    // Compares the taker's role and entity with those of the replaced CT-e. NVL is needed on both
    // sides because a comparison with null is neither true nor false, and a taker going from none
    // to one would pass unnoticed. The result is 1 or null; there is no value for "unchanged".
    const QString alteraToma = L("CASE WHEN ") + sub +
                               L(" AND EXISTS (SELECT 1 FROM ZELTA_FIS.CTE S"
                                 " WHERE S.ID_CTE = V.ID_CTE_SUBSTITUIDO"
                                 " AND (NVL(S.TOMADOR_SERVICO, 0) <> NVL(V.TOMADOR_SERVICO, 0)"
                                 " OR NVL(S.ID_ENTIDADE_TOMADOR, 0) <> NVL(V.ID_ENTIDADE_TOMADOR, 0)))"
                                 " THEN 1 END");
    c.append({L("chcte_452"), quando(sub, L("V.CTESUB_CH_ACESSO_CTE_ORIGINAL"))});
    // The column stays as NULL in the other layouts, because the three header branches must have
    // the same columns in the same order.
    c.append({L("indAlteraToma_1412"), leiaute == Leiaute::v400 ? alteraToma : L("NULL")});
    c.append({L("refNFe_454"),
              quando(contribuinte + L(" AND V.CTESUB_CHV_NFE_EMITIDO_TOMADOR = 1"), L("V.CTESUB_CH_ACESSO_NFE"))});
    c.append({L("refCTe_463"), leiaute == Leiaute::v400
                                   ? L("NULL")
                                   : quando(contribuinte + L(" AND V.CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1"),
                                            L("V.CTESUB_CH_ACESSO_CTE"))});
    // From here on the fields describe a paper document of the taker, which has no access key to
    // name it by.
    c.append({L("cnpj_456"), quando(papel, L("V.CTESUB_CNPJ"))});
    c.append({L("mod_457"), quando(papel, L("LPAD(V.CTESUB_MODELO_DOCUMENTO, 2, '0')"))});
    c.append({L("serie_458"), quando(papel, L("V.CTESUB_SERIE"))});
    c.append({L("nro_460"), quando(papel, L("V.CTESUB_NUMERO_DOCUMENTO"))});
    c.append({L("valor_461"), quando(papel, n2(L("V.CTESUB_VALOR_DOCUMENTO")))});
    c.append({L("dEmi_462"), quando(papel, dia(L("V.CTESUB_DATA_EMISSAO")))});
    // Layouts 2.00 and 3.00 name the annulment bill when the taker is no ICMS contributor; 4.00 dropped it.
    c.append({L("refCTeAnu_465"), leiaute != Leiaute::v400 ? quando(sub + L(" AND NVL(V.CTESUB_TOMADOR_ICMS, 0) = 0"),
                                                                    L("V.CTESUB_CH_ACESSO_ANULACAO"))
                                                           : L("NULL")});
}

// The header of one layout branch.
QList<Campo> camposCabecalho(Leiaute leiaute) {
    // v3 means 3.00 or later and so is true for 4.00 too; v4 is for 4.00 alone.
    const bool v3 = leiaute != Leiaute::v200;
    const bool v4 = leiaute == Leiaute::v400;
    // Placeholder for a field that a layout lacks: it keeps the column's position and writes no
    // line.
    const QString nulo = QStringLiteral("NULL");
    const auto L = [](const char* s) { return QString::fromUtf8(s); };
    // The position in this list counts twice: it is the order of the lines in the record and the
    // order in which the UNION ALL branches are matched. Adding a field for one layout means
    // adding it to all of them, as NULL where it does not apply, and the types of matching columns
    // must agree. The 2.00 branch writes its version as a constant because it also serves rows
    // whose stored version is something else.
    QList<Campo> c{
        {L("versao_2"), v3 ? L("TRIM(V.VERSAO_MODAL)") : L("'2.00'")},
        {L("id_3"), L("'CTe' || V.CHAVE_ACESSO")},
        {L("cUF_5"), L("LPAD(V.UF_CODIGO_IBGE, 2, '0')")},
        {L("cCT_6"), L("LPAD(V.CODIGO_NUMERICO, 8, '0')")},
        {L("CFOP_7"), L("V.CFOP")},
        {L("natOp_8"), L("V.NATUREZA_OPERACAO")},
        {L("forpag_9"), v3 ? nulo : L("V.FORMA_PAGAMENTO")},
        {L("mod_10"), L("NVL(V.MODELO_CODIGO_DOCUMENTO, '57')")},
        {L("serie_11"), L("V.SERIE")},
        {L("nCT_12"), L("V.NUMERO_DOCUMENTO")},
        {L("dhEmi_13"), dataHora(L("V.DATA_EMISSAO"), v3)},
        {L("tpImp_14"), L("V.TIPO_IMPRESSAO")},
        {L("tpEmis_15"), L("NVL(V.FORMA_EMISSAO, 1)")},
        {L("cDV_16"), L("V.CHAVE_ACESSO_DIGITO")},
        {L("tpAmb_17"), L("V.TIPO_AMBIENTE")},
        {L("tpCTE_18"), L("V.TIPO_CTE")},
        {L("chCTE_1414"), v3 ? L("CASE WHEN V.TIPO_CTE = 1 THEN V.CHAVE_CTE_COMPLEMENTADO END") : nulo},
        {L("procEmi_19"), L("V.PROCESSO_EMISSAO")},
        {L("verProc_20"), L("V.PROCESSO_EMISSAO_VERSAO")},
        {L("RefCTE_21"), v3 ? nulo : L("V.CHAVE_ACESSO_REFERENCIADO")},
        {L("cMunEnv_672"), mun(L("V.MUNICIPIO_ENVIO_CODIGO"))},
        {L("xMunEnv_673"), L("V.MUNICIPIO_ENVIO_NOME")},
        {L("UFEnv_674"), L("V.MUNICIPIO_ENVIO_UF")},
        {L("modal_25"), L("V.MODAL")},
        {L("tpServ_26"), L("V.TIPO_SERVICO")},
        {L("cMunIni_27"), mun(L("V.MUNICIPIO_INICIO_CODIGO"))},
        {L("xMunIni_28"), L("V.MUNICIPIO_INICIO_NOME")},
        {L("UFini_29"), L("V.MUNICIPIO_INICIO_UF")},
        {L("cMunFim_30"), mun(L("V.MUNICIPIO_FIM_CODIGO"))},
        {L("xMunFim_31"), L("V.MUNICIPIO_FIM_NOME")},
        {L("UFFim_32"), L("V.MUNICIPIO_FIM_UF")},
        {L("retira_33"), L("V.RETIRA")},
        {L("indIEToma_1406"), v3 ? L("V.INDICADOR_IE_TOMADOR") : nulo},
        {L("toma_36"), L("CASE WHEN V.TOMADOR_SERVICO IN (0, 1, 2, 3) THEN V.TOMADOR_SERVICO END")},
        {L("toma_38"), L("CASE WHEN V.TOMADOR_SERVICO = 4 THEN 4 END")},
    };
    // Codes 0 to 3 name a party already in the bill and go out as toma_36. Code 4 is a separate
    // taker, which goes out as toma_38 and needs its own data here.
    parte(c, L("TOMADOR"), L("V.TOMADOR_SERVICO = 4"),
          {{L("CNPJ"), L("cnpj_39")}, {L("CPF"), L("cpf_40")}, {L("IE"), L("IE_41")}, {L("NOME"), L("xNome_42")},
           {L("FANTASIA"), L("xFant_43")}, {L("FONE"), L("fone_44")}, {L("ENDERECO"), L("xlgr_46")},
           {L("NUMERO"), L("nro_47")}, {L("COMPLEMENTO"), L("xcpl_48")}, {L("BAIRRO"), L("xBairro_49")},
           {L("MUNICIPIO_CODIGO"), L("cMun_50")}, {L("MUNICIPIO_NOME"), L("xMun_51")}, {L("CEP"), L("cep_52")},
           {L("UF"), L("uf_53")}, {L("PAIS_CODIGO"), L("cPais_54")}, {L("PAIS_NOME"), L("xPais_55")},
           {L("EMAIL"), L("Email_601")}});
    // A CT-e without contingency data has nulls here, so neither contingency line is written.
    c.append({L("dhCont_602"), dataHora(L("V.CONTINGENCIA_DATA"), v3)});
    c.append({L("xJust_603"), L("V.CONTINGENCIA_JUSTIFICATIVA")});
    c.append({L("xObs_87"), L("V.OBSERVACAO")});
    c.append({L("cnpj_95"), L("V.EMITENTE_CNPJ")});
    c.append({L("ie_96"), L("V.EMITENTE_IE")});
    // A missing environment counts as 2, so the real issuer name goes out only when the
    // environment is explicitly 1.
    c.append({L("xNome_97"), L("CASE WHEN NVL(V.TIPO_AMBIENTE, 2) <> 1 "
                               "THEN 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' ELSE V.EMITENTE_NOME END")});
    // The issuer's CNPJ, IE and name were added above, since the name depends on the environment;
    // this call adds the rest without a condition.
    parte(c, L("EMITENTE"), QString(),
          {{L("FANTASIA"), L("xFant_98")}, {L("ENDERECO"), L("xLgr_100")}, {L("NUMERO"), L("nro_101")},
           {L("COMPLEMENTO"), L("xCpl_102")}, {L("BAIRRO"), L("xBairro_103")}, {L("MUNICIPIO_CODIGO"), L("cMun_104")},
           {L("MUNICIPIO_NOME"), L("xMun_105")}, {L("CEP"), L("cep_106")}, {L("UF"), L("uf_107")},
           {L("FONE"), L("fone_110")}, {L("CRT"), L("CRT_1573")}});
    // The four parties from here on carry no condition. When the bill lacks one, its columns are
    // null and none of its lines appear.
    parte(c, L("REMETENTE"), QString(),
          {{L("CNPJ"), L("cnpj_112")}, {L("CPF"), L("cpf_113")}, {L("IE"), L("ie_114")}, {L("NOME"), L("xNome_115")},
           {L("FANTASIA"), L("xFant_116")}, {L("FONE"), L("fone_117")}, {L("ENDERECO"), L("xLgr_119")},
           {L("NUMERO"), L("nro_120")}, {L("COMPLEMENTO"), L("xCpl_121")}, {L("BAIRRO"), L("xBairro_122")},
           {L("MUNICIPIO_CODIGO"), L("cMun_123")}, {L("MUNICIPIO_NOME"), L("xMun_124")}, {L("CEP"), L("cep_125")},
           {L("UF"), L("uf_126")}, {L("PAIS_CODIGO"), L("cPais_127")}, {L("PAIS_NOME"), L("xPais_128")},
           {L("EMAIL"), L("email_604")}});
    parte(c, L("EXPEDIDOR"), QString(),
          {{L("CNPJ"), L("cnpj_165")}, {L("CPF"), L("cpf_166")}, {L("IE"), L("ie_167")}, {L("NOME"), L("xNome_168")},
           {L("FONE"), L("fone_169")}, {L("ENDERECO"), L("xLgr_171")}, {L("NUMERO"), L("nro_172")},
           {L("COMPLEMENTO"), L("xCpl_173")}, {L("BAIRRO"), L("xBairro_174")}, {L("MUNICIPIO_CODIGO"), L("cMun_175")},
           {L("MUNICIPIO_NOME"), L("xMun_176")}, {L("CEP"), L("CEP_177")}, {L("UF"), L("UF_178")},
           {L("PAIS_CODIGO"), L("cpais_179")}, {L("PAIS_NOME"), L("xPais_180")}});
    parte(c, L("RECEBEDOR"), QString(),
          {{L("CNPJ"), L("cnpj_182")}, {L("CPF"), L("cpf_183")}, {L("IE"), L("ie_184")}, {L("NOME"), L("xNome_185")},
           {L("FONE"), L("fone_186")}, {L("ENDERECO"), L("xLgr_188")}, {L("NUMERO"), L("nro_189")},
           {L("COMPLEMENTO"), L("xCpl_190")}, {L("BAIRRO"), L("xBairro_191")}, {L("MUNICIPIO_CODIGO"), L("cMun_192")},
           {L("MUNICIPIO_NOME"), L("xMun_193")}, {L("CEP"), L("CEP_194")}, {L("UF"), L("UF_195")},
           {L("PAIS_CODIGO"), L("cpais_196")}, {L("PAIS_NOME"), L("xPais_197")}});
    parte(c, L("DESTINATARIO"), QString(),
          {{L("CNPJ"), L("cnpj_199")}, {L("CPF"), L("cpf_200")}, {L("IE"), L("ie_201")}, {L("NOME"), L("xNome_202")},
           {L("FONE"), L("fone_203")}, {L("SUFRAMA"), L("isuf_204")}, {L("ENDERECO"), L("xLgr_206")},
           {L("NUMERO"), L("nro_207")}, {L("COMPLEMENTO"), L("xCpl_208")}, {L("BAIRRO"), L("xBairro_209")},
           {L("MUNICIPIO_CODIGO"), L("cMun_210")}, {L("MUNICIPIO_NOME"), L("xMun_211")}, {L("CEP"), L("cep_212")},
           {L("UF"), L("uf_213")}, {L("PAIS_CODIGO"), L("cPais_214")}, {L("PAIS_NOME"), L("xPais_215")},
           {L("EMAIL"), L("email_608")}});
    // The pick-up place of the older layout, only when the cargo is collected elsewhere.
    const QList<std::pair<QString, QString>> retirada{
        {L("CNPJ"), L("cnpj_217")},           {L("NOME"), L("xNome_219")},     {L("ENDERECO"), L("xLgr_220")},
        {L("NUMERO"), L("nro_221")},          {L("BAIRRO"), L("xBairro_223")}, {L("MUNICIPIO_CODIGO"), L("cMun_224")},
        {L("MUNICIPIO_NOME"), L("xMun_225")}, {L("UF"), L("uf_226")}};
    if (v3) {
        // The same tags as in the 2.00 branch, in the same order, so both forms of the list line
        // up in the union.
        for (const auto& campo : retirada) c.append({campo.second, nulo});
    } else {
        parte(c, L("RETIRADA"), L("V.RETIRADA_DIFERENTE = 1"), retirada);
    }
    c.append({L("vTPrest_228"), n2(L("V.VALOR_PRESTACAO"))});
    c.append({L("vRec_229"), n2(L("V.VALOR_RECEBER"))});

    // One ICMS situation group, the one of the CT-e's tax situation.
    const QString simples = L("NVL(V.ICMS_SIMPLES_NACIONAL, 0) = 1");
    // This text ends in AND and is meant to be put directly before a condition.
    const QString naoSimples = L("NVL(V.ICMS_SIMPLES_NACIONAL, 0) <> 1 AND ");
    // Puts the tax situation test on each field of a group. With ICMS_CST '20' and no Simples
    // Nacional, the fields of that group keep their values and those of the other groups become
    // null. The conditions are joined as plain text, so one containing OR would need its own
    // parentheses.
    const auto icms = [&](const QString& cst, const QList<std::pair<QString, QString>>& campos) {
        for (const auto& [nome, e] : campos) c.append({nome, quando(naoSimples + cst, e)});
    };
    // An amount of zero or null leaves the exemption line out instead of writing 0.00.
    const QString deson = L("CASE WHEN NVL(V.ICMS_DESONERADO, 0) > 0 THEN ") + n2(L("V.ICMS_DESONERADO")) + L(" END");
    icms(L("V.ICMS_CST = '00'"), {{L("cst_609"), L("V.ICMS_CST")}, {L("vBC_610"), n2(L("V.ICMS_BASE"))},
                                  {L("pICMS_611"), n2(L("V.ICMS_ALIQUOTA"))}, {L("vICMS_612"), n2(L("V.ICMS_VALOR"))}});
    icms(L("V.ICMS_CST = '20'"), {{L("cst_613"), L("V.ICMS_CST")}, {L("pRedBC_614"), n2(L("V.ICMS_REDUCAO_BASE"))},
                                  {L("vBC_615"), n2(L("V.ICMS_BASE"))}, {L("pICMS_616"), n2(L("V.ICMS_ALIQUOTA"))},
                                  {L("vICMS_617"), n2(L("V.ICMS_VALOR"))}, {L("vICMSDeson_522"), deson},
                                  {L("cBenef_523"), L("V.ICMS_BENEFICIO")}});
    // These three situations share one group, which has no base, rate or tax amount.
    icms(L("V.ICMS_CST IN ('40', '41', '51')"),
         {{L("cst_618"), L("V.ICMS_CST")}, {L("vICMSDeson_524"), deson}, {L("cBenef_525"), L("V.ICMS_BENEFICIO")}});
    // The ordinary base, amount and rate columns are reused here under the tags of tax already
    // withheld.
    icms(L("V.ICMS_CST = '60'"), {{L("cst_619"), L("V.ICMS_CST")}, {L("vBCSTRet_620"), n2(L("V.ICMS_BASE"))},
                                  {L("vICMSSTRet_621"), n2(L("V.ICMS_VALOR"))}, {L("pICMSSTRet_622"), n2(L("V.ICMS_ALIQUOTA"))},
                                  {L("vICMSDeson_526"), deson}, {L("cBenef_527"), L("V.ICMS_BENEFICIO")}});
    // Situation 90 has two groups told apart by ICMS_OUTRA_UF. A null flag counts as 0, so a row
    // falls into one group or the other and not into both.
    icms(L("V.ICMS_CST = '90' AND NVL(V.ICMS_OUTRA_UF, 0) = 0"),
         {{L("cst_624"), L("V.ICMS_CST")}, {L("pRedBC_625"), n2(L("V.ICMS_REDUCAO_BASE"))}, {L("vBC_626"), n2(L("V.ICMS_BASE"))},
          {L("pICMS_627"), n2(L("V.ICMS_ALIQUOTA"))}, {L("vICMS_628"), n2(L("V.ICMS_VALOR"))},
          {L("vICMSDeson_528"), deson}, {L("cBenef_529"), L("V.ICMS_BENEFICIO")}});
    icms(L("V.ICMS_CST = '90' AND NVL(V.ICMS_OUTRA_UF, 0) = 1"),
         {{L("cst_630"), L("'90'")}, {L("pRedBCOutraUF_631"), n2(L("V.ICMS_REDUCAO_BASE"))},
          {L("vBCOutraUF_632"), n2(L("V.ICMS_BASE"))}, {L("pICMSOutraUF_633"), n2(L("V.ICMS_ALIQUOTA"))},
          {L("vICMSOutraUF_634"), n2(L("V.ICMS_VALOR"))}, {L("vICMSDeson_530"), deson}, {L("cBenef_531"), L("V.ICMS_BENEFICIO")}});
    // For Simples Nacional this flag is the sole ICMS line, because naoSimples turns off the
    // situation groups above.
    c.append({L("indSN_635"), quando(simples, L("1"))});
    c.append({L("infAdFisco_267"), L("V.INFORMACAO_FISCO")});
    c.append({L("vCarga_671"), n2(L("V.VALOR_TOTAL_CARGA"))});
    c.append({L("proPred_271"), L("V.PRODUTO_PREDOMINANTE")});
    c.append({L("versaoModal_636"), v3 ? L("TRIM(V.VERSAO_MODAL)") : L("'2.00'")});
    // The bill's invoice: normal and substitute CT-e charge the whole service, with no discount.
    const QString normalOuSubstituto = L("V.TIPO_CTE IN (0, 3)");
    // The invoice lines are limited to types 0 and 3; for complementary and annulment bills they
    // are null and disappear.
    c.append({L("nfat_637"), quando(normalOuSubstituto, L("V.NUMERO_DOCUMENTO"))});
    c.append({L("vOrig_638"), quando(normalOuSubstituto, n2(L("V.VALOR_PRESTACAO")))});
    c.append({L("vDesc_639"), nulo});
    c.append({L("vLiq_640"), quando(normalOuSubstituto, n2(L("V.VALOR_PRESTACAO")))});
    // The substitution fields are added at this point for all layouts, and the function itself
    // sets to NULL what a layout lacks.
    substituicao(c, leiaute);
    // The CT-e it annuls and the date of the taker's declaration (no annulment group in 4.00).
    const QString anulacao = L("V.TIPO_CTE = 2");
    // Written for type 2 alone, and in layouts before 4.00.
    c.append({L("chCTe_509"), v4 ? nulo : quando(anulacao, L("V.CTEANU_CH_ACESSO_ANULADA"))});
    c.append({L("dEmi_510"), v4 ? nulo : quando(anulacao, dia(L("V.CTEANU_DATA_DECLARA_NAO_ICMS")))});
    c.append({L("rntrc_305"), quando(normalOuSubstituto, L("V.RNTRC"))});
    // The delivery forecast, the full-load flag and the CIOT left the road modal after 2.00.
    c.append({L("dPrev_306"), v3 ? nulo : quando(normalOuSubstituto, dia(L("V.DATA_PREVISTA_ENTREGA")))});
    c.append({L("lota_307"), v3 ? nulo : quando(normalOuSubstituto, L("V.LOTACAO"))});
    c.append({L("CIOT_1001"), v3 ? nulo : L("V.CIOT")});
    c.append({L("xNome_354"), L("V.MRODO_MOTORISTA_NOME")});
    // Punctuation is stripped first and zeros are added to reach eleven digits afterwards; the
    // other way round, dots and hyphens would count towards the length. A null CPF stays null.
    c.append({L("cpf_355"), cpf(L("V.MRODO_CPF"))});
    // The key of the complemented CT-e travels here in 2.00 and as chCTE_1414 from 3.00 on, so one
    // header does not carry both.
    c.append({L("chave_467"), v3 ? nulo : L("CASE WHEN V.TIPO_CTE = 1 THEN V.CHAVE_CTE_COMPLEMENTADO END")});
    // The rate of the destination state switches the whole sharing group. With a rate above zero,
    // an amount of 0 is still written as 0.00; with a rate of zero or null, none of the eight
    // lines appears.
    const QString partilha = L("NVL(V.ICMS_UF_FIM_ALIQUOTA, 0) > 0");
    c.append({L("vBCUFFim_676"), quando(partilha, n2(L("V.ICMS_UF_FIM_BASE")))});
    c.append({L("pICMSUFFim_677"), quando(partilha, n2(L("V.ICMS_UF_FIM_ALIQUOTA")))});
    c.append({L("pICMSInter_678"), quando(partilha, n2(L("V.ICMS_INTERESTADUAL_ALIQUOTA")))});
    c.append({L("pICMSInterPart_679"), quando(partilha, n2(L("V.ICMS_INTERESTADUAL_PARTILHA")))});
    c.append({L("vICMSUFFim_680"), quando(partilha, n2(L("V.ICMS_UF_FIM_VALOR")))});
    c.append({L("vICMSUFIni_681"), quando(partilha, n2(L("V.ICMS_UF_INICIO_VALOR")))});
    c.append({L("pFCPUFFim_682"), quando(partilha, n2(L("V.FCP_UF_FIM_ALIQUOTA")))});
    c.append({L("vFCPUFFim_683"), quando(partilha, n2(L("V.FCP_UF_FIM_VALOR")))});
    // The technical contact comes from the parameters of the issuing company, not from the CT-e.
    c.append({L("CNPJ_471"), L("P.CNPJ_RESP_TECNICO")});
    c.append({L("xContato_472"), L("P.NOME_RESP_TECNICO")});
    c.append({L("email_473"), L("P.EMAIL_RESP_TECNICO")});
    c.append({L("fone_474"), L("P.FONE_RESP_TECNICO")});
    c.append({L("idCSRT_475"), L("CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN P.ID_CSRT_RESP_TECNICO END")});
    // The hash is calculated outside the query and enters as a parameter. A null parameter leaves
    // the line out even when the company's setting is on.
    c.append({L("hashCSRT_476"), L("CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END")});
    return c;
}

// Assembles one SELECT of the header union from the layout's field list and the version condition.
QString ramoCabecalho(Leiaute leiaute, const QString& condicao) {
    QStringList colunas;
    // The alias is not quoted, so Oracle reports it in upper case; this is why the code below asks
    // for ID_3 and VERSAO_2.
    for (const Campo& campo : camposCabecalho(leiaute)) colunas << campo.expressao + u' ' + campo.nome;
    // The key has to come last, because escreverCamposTX2 leaves out the last column. A field
    // added after it would be lost and the key would turn into a line.
    colunas << QStringLiteral("V.ID_CTE");
    // The parameters are joined without (+), so a company with no parameter row yields no header,
    // and gerarTX2CTe then stops with its access key error. The state is an outer join and may be
    // missing.
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  FROM ZELTA_FIS.V_CTE V, ZELTA_NFE.PARAMETROS P, ZELTA_MAT.ESTADO ES\n"
                          " WHERE P.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
                          "   AND ES.UF(+) = V.EMITENTE_UF\n"
                          "   AND V.ID_CTE = :id_cte\n"
                          "   AND ") + condicao;
}

// The three layout branches: 3.00, 4.00 and every other version as 2.00.
QString sqlCabecalho() {
    // The conditions exclude each other, so a CT-e matches a single branch. NVL turns a missing
    // version into a blank: without it NOT IN would compare with null, be unknown, and such a CT-e
    // would match no branch at all.
    return ramoCabecalho(Leiaute::v200, QStringLiteral("NVL(TRIM(V.VERSAO_MODAL), ' ') NOT IN ('3.00', '4.00')")) +
           QStringLiteral("\nUNION ALL\n") +
           ramoCabecalho(Leiaute::v300, QStringLiteral("TRIM(V.VERSAO_MODAL) = '3.00'")) +
           QStringLiteral("\nUNION ALL\n") +
           ramoCabecalho(Leiaute::v400, QStringLiteral("TRIM(V.VERSAO_MODAL) = '4.00'"));
}

// Serves two kinds of row with one column list. Model 55 fills just the key and the PIN, while
// other models fill the paper fields and leave those two null. gerarDocumentosTX2CTe picks the
// group name by whether mod_605 is null, so that column must stay null for model 55. The NVL calls
// make the amounts of a paper document appear as 0.00 when they were not entered.
const char* const kInfNFe = R"SQL(SELECT CASE WHEN D.MODELO <> '55' THEN LPAD(D.MODELO, 2, '0') END mod_605,
       CASE WHEN D.MODELO <> '55' THEN D.SERIE END serie_132,
       CASE WHEN D.MODELO <> '55' THEN D.NUMERO_DOCUMENTO END nDoc_133,
       CASE WHEN D.MODELO <> '55' THEN TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') END dEmi_134,
       CASE WHEN D.MODELO <> '55' THEN REPLACE(TO_CHAR(NVL(D.VALOR_BASE_ICMS, 0), 'fm999999999990.00'), ',', '.') END vBC_135,
       CASE WHEN D.MODELO <> '55' THEN REPLACE(TO_CHAR(NVL(D.VALOR_ICMS, 0), 'fm999999999990.00'), ',', '.') END vICMS_136,
       CASE WHEN D.MODELO <> '55' THEN REPLACE(TO_CHAR(NVL(D.VALOR_BASE_ICMS_ST, 0), 'fm999999999990.00'), ',', '.') END vBCST_137,
       CASE WHEN D.MODELO <> '55' THEN REPLACE(TO_CHAR(NVL(D.VALOR_ICMS_ST, 0), 'fm999999999990.00'), ',', '.') END vST_138,
       CASE WHEN D.MODELO <> '55' THEN REPLACE(TO_CHAR(NVL(D.VALOR_PRODUTOS, 0), 'fm999999999990.00'), ',', '.') END vProd_139,
       CASE WHEN D.MODELO <> '55' THEN REPLACE(TO_CHAR(NVL(D.VALOR_TOTAL, 0), 'fm999999999990.00'), ',', '.') END vNF_140,
       CASE WHEN D.MODELO <> '55' THEN D.CFOP END nCFOP_141,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_CNPJ END cnpj_145,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_NOME END xNome_147,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_ENDERECO END xLgr_148,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_NUMERO END nro_149,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_BAIRRO END xBairro_151,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN LPAD(D.RETIRADA_MUNICIPIO_CODIGO, 7, '0') END cMun_152,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_MUNICIPIO_NOME END xMun_153,
       CASE WHEN D.MODELO <> '55' AND D.RETIRADA_DIFERENTE = 1 THEN D.RETIRADA_UF END uf_154,
       CASE WHEN D.MODELO = '55' THEN D.CHAVE_ACESSO END chave_156,
       CASE WHEN D.MODELO = '55' THEN D.PIN_SUFRAMA END pin_157,
       D.ID_CTE_DOCUMENTO
  FROM ZELTA_FIS.CTE_DOCUMENTO D
 WHERE D.ID_CTE = :id_cte
 ORDER BY D.ID_CTE_DOCUMENTO)SQL";

// Unlike the invoice amounts, the value has no NVL here, so a document without one writes no value
// line.
const char* const kInfOutros = R"SQL(SELECT LPAD(O.TIPO_DOCUMENTO, 2, '0') tpDoc_159,
       O.DESCRICAO descOutros_160,
       O.NUMERO_DOCUMENTO nDoc_161,
       TO_CHAR(O.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_162,
       REPLACE(TO_CHAR(O.VALOR, 'fm999999999990.00'), ',', '.') vDocFisc_163,
       TO_CHAR(O.DATA_PREVISTA, 'YYYY-MM-DD') dPrev_801,
       O.ID_CTE_DOCUMENTO_OUTROS
  FROM ZELTA_FIS.CTE_DOCUMENTO_OUTROS O
 WHERE O.ID_CTE = :id_cte
 ORDER BY O.ID_CTE_DOCUMENTO_OUTROS)SQL";

// The name is cut to 15 characters. The outer join keeps a component whose material is not found:
// its value still goes out, without the name line.
const char* const kCompPrest = R"SQL(SELECT SUBSTR(M.DESCRICAO, 1, 15) xNome_231,
       REPLACE(TO_CHAR(C.VALOR, 'fm999999999990.00'), ',', '.') vComp_232,
       C.ID_CTE_COMPONENTE
  FROM ZELTA_FIS.CTE_COMPONENTE C, ZELTA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL(+) = C.CODIGO_MATERIAL
   AND C.ID_CTE = :id_cte
 ORDER BY C.ID_CTE_COMPONENTE)SQL";

// Quantities take four decimals, unlike the two of money amounts: 12.5 becomes "12.5000".
const char* const kCarga = R"SQL(SELECT LPAD(C.UNIDADE, 2, '0') cUnid_274,
       C.TIPO_MEDIDA tpMed_275,
       REPLACE(TO_CHAR(C.QUANTIDADE, 'fm999999999990.0000'), ',', '.') qCarga_276,
       C.ID_CTE_CARGA
  FROM ZELTA_FIS.CTE_CARGA C
 WHERE C.ID_CTE = :id_cte
 ORDER BY C.ID_CTE_CARGA)SQL";

// The endorsement number belongs to a normal CT-e only; a cargo value of 0 is left out.
const char* const kSeguro = R"SQL(SELECT S.RESPONSAVEL_SEGURO respSeg_299,
       S.NOME_SEGURADORA xSeg_300,
       S.NUMERO_APOLICE nApol_301,
       CASE WHEN C.TIPO_CTE = 0 THEN S.NUMERO_AVERBACAO END nAver_302,
       CASE WHEN NVL(S.VALOR_CARGA, 0) <> 0 THEN REPLACE(TO_CHAR(S.VALOR_CARGA, 'fm999999999990.00'), ',', '.') END vCarga_675,
       S.ID_CTE_SEGURO
  FROM ZELTA_FIS.CTE_SEGURO S, ZELTA_FIS.CTE C
 WHERE C.ID_CTE = S.ID_CTE
   AND S.ID_CTE = :id_cte
 ORDER BY S.ID_CTE_SEGURO)SQL";

// Supplies the issuer of the earlier transport documents; the keys come from a second query over
// the same table.
const char* const kDocAnteriorEmissor = R"SQL(SELECT A.EMISSOR_CNPJ CNPJ_284,
       A.EMISSOR_IE IE_286,
       A.EMISSOR_UF UF_287,
       A.EMISSOR_NOME xNome_288,
       A.ID_CTE_DOCUMENTO_ANTERIOR
  FROM ZELTA_FIS.CTE_DOCUMENTO_ANTERIOR A
 WHERE A.ID_CTE = :id_cte
 ORDER BY A.ID_CTE_DOCUMENTO_ANTERIOR)SQL";

// Rows without a key are filtered out here, because the group writer would otherwise emit an
// opening and a closing line with nothing between them.
const char* const kDocAnterior = R"SQL(SELECT A.CHAVE_ACESSO chCTe_1410, A.ID_CTE_DOCUMENTO_ANTERIOR
  FROM ZELTA_FIS.CTE_DOCUMENTO_ANTERIOR A
 WHERE A.ID_CTE = :id_cte
   AND A.CHAVE_ACESSO IS NOT NULL
 ORDER BY A.ID_CTE_DOCUMENTO_ANTERIOR)SQL";

const char* const kMultimodal = R"SQL(SELECT M.CHAVE_ACESSO ChCTeMultimodal_1415, M.ID_CTE_MULTIMODAL
  FROM ZELTA_FIS.CTE_MULTIMODAL M
 WHERE M.ID_CTE = :id_cte
 ORDER BY M.ID_CTE_MULTIMODAL)SQL";

// Both tags receive the same key: the current one of the linked CT-e, or the one stored with the
// complement when the link finds nothing. The last column gets no line, but gerarComplementoTX2CTe
// reads it to fetch the linked CT-e's components, so it must remain the link and not the item's
// own id.
const char* const kComplemento = R"SQL(SELECT NVL(O.CHAVE_ACESSO, C.CHAVE_ACESSO) chave_467,
       NVL(O.CHAVE_ACESSO, C.CHAVE_ACESSO) chCTE_1414,
       C.ID_CTE_COMPLEMENTO
  FROM ZELTA_FIS.CTE_COMPLEMENTO C, ZELTA_FIS.CTE O
 WHERE O.ID_CTE(+) = C.ID_CTE_COMPLEMENTO
   AND C.ID_CTE = :id_cte
 ORDER BY C.ID_CTE_COMPLEMENTO_ITEM)SQL";

// Same source as the ordinary components, under other tags and with its own parameter name, since
// the id passed is that of the linked CT-e and not of the one being written.
const char* const kComplementoCompPrest = R"SQL(SELECT SUBSTR(M.DESCRICAO, 1, 15) xNome_471,
       REPLACE(TO_CHAR(C.VALOR, 'fm999999999990.00'), ',', '.') vComp_472,
       C.ID_CTE_COMPONENTE
  FROM ZELTA_FIS.CTE_COMPONENTE C, ZELTA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL(+) = C.CODIGO_MATERIAL
   AND C.ID_CTE = :id_cte_complemento
 ORDER BY C.ID_CTE_COMPONENTE)SQL";

// Both CNPJs are stripped of dots, slashes, hyphens and blanks by the same TRANSLATE technique as
// in cep.
const char* const kValePedagio = R"SQL(SELECT TRANSLATE(P.FORNECEDOR_CNPJ, '0./- ', '0') CNPJForn_1002,
       P.NUMERO_COMPRA nCompra_1003,
       TRANSLATE(P.RESPONSAVEL_CNPJ, '0./- ', '0') CNPJPg_1004,
       P.ID_CTE_VALE_PEDAGIO
  FROM ZELTA_FIS.CTE_VALE_PEDAGIO P
 WHERE P.ID_CTE = :id_cte
 ORDER BY P.ID_CTE_VALE_PEDAGIO)SQL";

// From layout 3.00 on the vehicles travel as ObsCont rows naming the plate.
const char* const kVeiculos = R"SQL(SELECT CASE WHEN NOT #V3 THEN VE.CODIGO_INTERNO END cInt_332,
       CASE WHEN NOT #V3 THEN LPAD(VE.RENAVAM, 9, '0') END renavam_333,
       CASE WHEN NOT #V3 THEN VE.PLACA END placa_334,
       CASE WHEN NOT #V3 THEN VE.TARA END tara_335,
       CASE WHEN NOT #V3 THEN VE.CAPACIDADE_KG END capKG_336,
       CASE WHEN NOT #V3 THEN VE.CAPACIDADE_M3 END capM3_337,
       CASE WHEN NOT #V3 THEN VE.TIPO_PROPRIEDADE_VEICULO END tpProp_338,
       CASE WHEN NOT #V3 THEN VE.TIPO_VEICULO END tpVeic_339,
       CASE WHEN NOT #V3 THEN VE.TIPO_RODADO END tpRod_340,
       CASE WHEN NOT #V3 THEN VE.TIPO_CARROCERIA END tpCar_341,
       CASE WHEN NOT #V3 THEN VE.UF END uf_342,
       CASE WHEN NOT #V3 AND VE.TIPO_PROPRIEDADE_VEICULO = 'T' THEN VE.PROPRIETARIO_CPF END CPF_344,
       CASE WHEN NOT #V3 AND VE.TIPO_PROPRIEDADE_VEICULO = 'T' THEN VE.PROPRIETARIO_CNPJ END CNPJ_345,
       CASE WHEN NOT #V3 AND VE.TIPO_PROPRIEDADE_VEICULO = 'T' THEN VE.PROPRIETARIO_RNTRC END RNTRC_346,
       CASE WHEN NOT #V3 AND VE.TIPO_PROPRIEDADE_VEICULO = 'T' THEN VE.PROPRIETARIO_NOME END xNome_347,
       CASE WHEN NOT #V3 AND VE.TIPO_PROPRIEDADE_VEICULO = 'T' THEN VE.PROPRIETARIO_IE END IE_348,
       CASE WHEN NOT #V3 AND VE.TIPO_PROPRIEDADE_VEICULO = 'T' THEN VE.PROPRIETARIO_UF END UF_349,
       CASE WHEN NOT #V3 AND VE.TIPO_PROPRIEDADE_VEICULO = 'T' THEN VE.PROPRIETARIO_TIPO END tpProp_350,
       CASE WHEN #V3 THEN 'PLACA' END xCampo_89,
       CASE WHEN #V3 THEN VE.PLACA END xTexto_90,
       VE.ID_CTE_VEICULO
  FROM ZELTA_FIS.CTE_VEICULO VE, ZELTA_FIS.V_CTE C
 WHERE C.ID_CTE = VE.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND VE.ID_CTE = :id_cte
 ORDER BY VE.ID_CTE_VEICULO)SQL";

// One column list covers both forms: up to 2.00 the name and CPF are filled, from 3.00 on the
// observation pair is. escreveVeiculoOuObs tells them apart by xCampo_89, so that column must be
// null in the older form.
const char* const kMotoristas = R"SQL(SELECT CASE WHEN NOT #V3 THEN M.NOME END xNome_354,
       CASE WHEN NOT #V3 THEN LPAD(TRANSLATE(M.CPF, '0./- ', '0'), 11, '0') END CPF_355,
       CASE WHEN #V3 THEN 'MOTORISTA' END xCampo_89,
       CASE WHEN #V3 THEN M.NOME END xTexto_90,
       M.ID_CTE_MOTORISTA
  FROM ZELTA_FIS.CTE_MOTORISTA M, ZELTA_FIS.V_CTE C
 WHERE C.ID_CTE = M.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND M.ID_CTE = :id_cte
 ORDER BY M.ID_CTE_MOTORISTA)SQL";

// The taker of the service, named by its role, once per billing address
// ("FA"), or once with no address.
const char* const kEnvEmail = R"SQL(SELECT X.ENTIDADE, X.ID_ENTIDADE, X.NOME, EM.EMAIL
  FROM (SELECT DECODE(C.TOMADOR_SERVICO, 4, 'Tomador', 0, 'Remetente', 3, 'Destinatario', 2, 'Recebedor', 1, 'Expedidor') ENTIDADE,
               E.ID_ENTIDADE, E.NOME
          FROM ZELTA_FIS.CTE C, ZELTA_VEN.ENTIDADE E
         WHERE E.ID_ENTIDADE = DECODE(C.TOMADOR_SERVICO, 0, C.ID_ENTIDADE_REMETENTE, 1, C.ID_ENTIDADE_EXPEDIDOR,
                                      2, C.ID_ENTIDADE_RECEBEDOR, 3, C.ID_ENTIDADE_DESTINATARIO, 4, C.ID_ENTIDADE_TOMADOR)
           AND C.ID_CTE = :id_cte) X
  LEFT JOIN ZELTA_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = X.ID_ENTIDADE AND EM.TIPO_MAIL = 'FA'
 GROUP BY X.ENTIDADE, X.ID_ENTIDADE, X.NOME, EM.EMAIL
 ORDER BY MIN(EM.ID_ENTIDADE_EMAIL))SQL";

// Replaces the mark #V3 with a real test before the SQL reaches the database. The test refers to
// the alias C, so a query using the mark must join V_CTE under that name.
QString comVersao(const char* sql) {
    return QString::fromUtf8(sql).replace(QStringLiteral("#V3"), QStringLiteral("TRIM(C.VERSAO_MODAL) IN ('3.00', '4.00')"));
}

// Writes one group per row of the query: opening line, fields, `dentro` of
// the row, closing line. The query is closed afterwards, also when it fails.
void escreveGrupo(QStringList& linhas, db::Query& q, const QList<QPair<QString, QVariant>>& valores,
                  const QString& abre, const QString& fecha, const std::function<void()>& dentro = {}) {
    // Parameters are set on a closed query, so a run for another CT-e, or another complement,
    // reads its own rows and not those of the previous call.
    q.close();
    auto fechaConsulta = qScopeGuard([&q] { q.close(); });
    // A value whose parameter is absent from the SQL is passed over without an error.
    for (const auto& [nome, valor] : valores)
        if (db::Parameter* p = q.findParam(nome)) p->setValue(valor);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        linhas << abre;
        escreverCamposTX2(linhas, q);
        // Runs between the row's own fields and its closing line, which is what places nested
        // groups inside this one. The callback may read the current row of q but must not move or
        // reopen it, since the loop is still using it.
        if (dentro) dentro();
        linhas << fecha;
    }
}

// The parameter list shared by the group queries that depend on the CT-e alone.
QList<QPair<QString, QVariant>> doCTe(const TCTe& r) { return {{QStringLiteral("id_cte"), r.id_cte}}; }
// Reads bytes as Latin-1, which suits the plain ASCII tags below. Accented text must use
// QStringLiteral instead; the header functions above have their own L, which reads UTF-8.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

// Sets up the queries on the given connection without opening any of them. The name is also kept
// for the statements made on the spot, the hash lookup and the storing of the text.
TDataModule_TX2CTe::TDataModule_TX2CTe(const QString& databaseName)
    : Q_Parametros(databaseName, QStringLiteral("Q_Parametros")),
      Q_TagsCTe(databaseName, QStringLiteral("Q_TagsCTe")),
      Q_TagsCTeInfNFe(databaseName, QStringLiteral("Q_TagsCTeInfNFe")),
      Q_TagsCTeInfOutros(databaseName, QStringLiteral("Q_TagsCTeInfOutros")),
      Q_TagsCTeCompPrest(databaseName, QStringLiteral("Q_TagsCTeCompPrest")),
      Q_TagsCTeCarga(databaseName, QStringLiteral("Q_TagsCTeCarga")),
      Q_TagsCTeSeguro(databaseName, QStringLiteral("Q_TagsCTeSeguro")),
      Q_CTeDocAnteeriorEmissor(databaseName, QStringLiteral("Q_CTeDocAnteeriorEmissor")),
      Q_CteDocAnterior(databaseName, QStringLiteral("Q_CteDocAnterior")),
      Q_TagsCTeDocMultimodal(databaseName, QStringLiteral("Q_TagsCTeDocMultimodal")),
      Q_TagsCTeComplemento(databaseName, QStringLiteral("Q_TagsCTeComplemento")),
      Q_TagsCTeComplementoCompPrest(databaseName, QStringLiteral("Q_TagsCTeComplementoCompPrest")),
      Q_TagsCTeValePedagio(databaseName, QStringLiteral("Q_TagsCTeValePedagio")),
      Q_TagsCTeVeiculos(databaseName, QStringLiteral("Q_TagsCTeVeiculos")),
      Q_TagsCTeMotoristas(databaseName, QStringLiteral("Q_TagsCTeMotoristas")),
      Q_EnvEmail(databaseName, QStringLiteral("Q_EnvEmail")),
      databaseName_(databaseName) {
    // Used by gerarLoteCTe to learn the layout version of a company.
    Q_Parametros.sql().setText(QStringLiteral("SELECT P.VERSAO_CTE_MODAL, P.ENVIA_HASH_RESP_TECNICO, P.CODIGO_EMPRESA\n"
                                              "  FROM ZELTA_NFE.PARAMETROS P\n"
                                              " WHERE P.CODIGO_EMPRESA = :codigo_empresa"));
    Q_TagsCTe.sql().setText(sqlCabecalho());
    Q_TagsCTeInfNFe.sql().setText(QString::fromUtf8(kInfNFe));
    Q_TagsCTeInfOutros.sql().setText(QString::fromUtf8(kInfOutros));
    Q_TagsCTeCompPrest.sql().setText(QString::fromUtf8(kCompPrest));
    Q_TagsCTeCarga.sql().setText(QString::fromUtf8(kCarga));
    Q_TagsCTeSeguro.sql().setText(QString::fromUtf8(kSeguro));
    Q_CTeDocAnteeriorEmissor.sql().setText(QString::fromUtf8(kDocAnteriorEmissor));
    Q_CteDocAnterior.sql().setText(QString::fromUtf8(kDocAnterior));
    Q_TagsCTeDocMultimodal.sql().setText(QString::fromUtf8(kMultimodal));
    Q_TagsCTeComplemento.sql().setText(QString::fromUtf8(kComplemento));
    Q_TagsCTeComplementoCompPrest.sql().setText(QString::fromUtf8(kComplementoCompPrest));
    Q_TagsCTeValePedagio.sql().setText(QString::fromUtf8(kValePedagio));
    // The vehicle and driver texts carry the #V3 mark and must go through comVersao; the other
    // texts are used as they stand.
    Q_TagsCTeVeiculos.sql().setText(comVersao(kVeiculos));
    Q_TagsCTeMotoristas.sql().setText(comVersao(kMotoristas));
    Q_EnvEmail.sql().setText(QString::fromUtf8(kEnvEmail));
}

// Fills registro.CTe with the complete record and registro.chave_acesso with the key. An error in
// the header or a group reaches the caller, and the copy in the database is then not written.
void TDataModule_TX2CTe::gerarTX2CTe(TCTe& registro) {
    // Starting from an empty list keeps a second run on the same record from doubling its lines.
    registro.CTe = QStringList();
    // Must come before the header is opened, because the hash is one of its parameters.
    const QString hash = hashCSRTCTe(registro.id_cte, databaseName_);

    Q_TagsCTe.close();
    // The header stays open while the first groups are written, since its version is read after
    // them; the guard closes it if one of them throws.
    auto fechaCabecalho = qScopeGuard([this] { Q_TagsCTe.close(); });
    // An empty hash is passed as null, so hashCSRT_476 writes no line instead of an empty one.
    Q_TagsCTe.open({{QStringLiteral("id_cte"), registro.id_cte},
                    {QStringLiteral("hashCSRT"), hash.isEmpty() ? QVariant() : QVariant(hash)}});
    // ID_3 is "CTe" followed by the key, so the first three characters are skipped and 44 are
    // taken. Without a key the column holds just "CTe", mid returns an empty text, and the check
    // below raises the error before any line is written.
    registro.chave_acesso = Q_TagsCTe.isEmpty() ? QString() : Q_TagsCTe.fieldByName("ID_3").asString().mid(3, 44);
    if (registro.chave_acesso.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    registro.CTe << L("incluirCTe");
    escreverCamposTX2(registro.CTe, Q_TagsCTe);
    // The header record is closed here; the groups that follow come after it in the list, not
    // inside it.
    registro.CTe << L("salvarCTe");

    gerarDocumentosTX2CTe(registro);
    gerarComponentesTX2CTe(registro);
    gerarCargaTX2CTe(registro);
    // Insurance and toll vouchers are groups of layout 2.00 alone.
    const bool leiaute200 = Q_TagsCTe.fieldByName("VERSAO_2").asString().trimmed() == u"2.00";
    // The version tested is the one the header wrote, so a CT-e with an unknown or missing version
    // counts as 2.00 here as well.
    if (leiaute200) gerarSeguroTX2CTe(registro);
    gerarDocumentoAnteriorTX2CTe(registro);
    gerarMultimodalTX2CTe(registro);
    gerarComplementoTX2CTe(registro);
    if (leiaute200) gerarValePedagioTX2CTe(registro);
    gerarVeiculosTX2CTe(registro);
    gerarMotoristasTX2CTe(registro);
    // Comes last, so the address line ends the record.
    incluirEmailsCTe(registro);

    Q_TagsCTe.close();
    // Called once the list is complete, so the stored copy has the same lines as the record.
    gravarTX2CTe(registro);
}

// Invoices come first and other documents after them, each from its own query.
void TDataModule_TX2CTe::gerarDocumentosTX2CTe(TCTe& r) {
    QStringList& linhas = r.CTe;
    db::Query& q = Q_TagsCTeInfNFe;
    q.close();
    auto fecha = qScopeGuard([&q] { q.close(); });
    // This loop does not use escreveGrupo because the group name changes from row to row, while
    // that helper takes one name for the whole query.
    q.open({{QStringLiteral("id_cte"), r.id_cte}});
    for (q.first(); !q.eof(); q.next()) {
        // A row without a paper model is an NF-e (model 55), known by its key.
        const bool nfe = q.fieldByName("MOD_605").isNull();
        linhas << (nfe ? L("incluirInfNFe") : L("incluirInfNF"));
        escreverCamposTX2(linhas, q);
        linhas << (nfe ? L("salvarInfNFe") : L("salvarInfNF"));
    }
    q.close();
    escreveGrupo(linhas, Q_TagsCTeInfOutros, doCTe(r), L("incluirInfOutros"), L("salvarInfOutros"));
}

void TDataModule_TX2CTe::gerarComponentesTX2CTe(TCTe& r) {
    escreveGrupo(r.CTe, Q_TagsCTeCompPrest, doCTe(r), L("incluirComp"), L("salvarComp"));
}

void TDataModule_TX2CTe::gerarCargaTX2CTe(TCTe& r) {
    escreveGrupo(r.CTe, Q_TagsCTeCarga, doCTe(r), L("incluirinfQ"), L("salvarinfQ"));
}

void TDataModule_TX2CTe::gerarSeguroTX2CTe(TCTe& r) {
    escreveGrupo(r.CTe, Q_TagsCTeSeguro, doCTe(r), L("incluirseg"), L("salvarseg"));
}

void TDataModule_TX2CTe::gerarDocumentoAnteriorTX2CTe(TCTe& r) {
    db::Query& emissor = Q_CTeDocAnteeriorEmissor;
    emissor.close();
    auto fecha = qScopeGuard([&emissor] { emissor.close(); });
    emissor.open({{QStringLiteral("id_cte"), r.id_cte}});
    // Without earlier documents there is no group at all, not even an empty one.
    if (emissor.isEmpty()) return;
    // One issuer group is written, taken from the first row by id, and the keys of the CT-e's
    // earlier documents go inside it.
    emissor.first();
    r.CTe << L("incluiremiDocAnt");
    escreverCamposTX2(r.CTe, emissor);
    escreveGrupo(r.CTe, Q_CteDocAnterior, doCTe(r), L("incluiridDocAntEle"), L("salvaridDocAntEle"));
    r.CTe << L("salvaremiDocAnt");
}

void TDataModule_TX2CTe::gerarMultimodalTX2CTe(TCTe& r) {
    escreveGrupo(r.CTe, Q_TagsCTeDocMultimodal, doCTe(r), L("incluirinfCTeMultimodal"), L("salvarinfCTeMultimodal"));
}

void TDataModule_TX2CTe::gerarComplementoTX2CTe(TCTe& r) {
    // The callback reads the linked id from the row being written, so each complement gets the
    // components of its own CT-e just before its closing line.
    escreveGrupo(r.CTe, Q_TagsCTeComplemento, doCTe(r), L("incluirinfCTeComp"), L("salvarinfCTeComp"), [&] {
        const QVariant id = Q_TagsCTeComplemento.fieldByName("ID_CTE_COMPLEMENTO").value();
        gerarComponentesComplementoTX2CTe(r, id);
    });
}

void TDataModule_TX2CTe::gerarComponentesComplementoTX2CTe(TCTe& r, const QVariant& idCteComplemento) {
    // A complement with no linked CT-e (a null or zero id) has no components to look up and keeps
    // just its key lines.
    if (idCteComplemento.isNull() || idCteComplemento.toDouble() <= 0) return;
    escreveGrupo(r.CTe, Q_TagsCTeComplementoCompPrest, {{QStringLiteral("id_cte_complemento"), idCteComplemento}},
                 L("incluircompComp"), L("salvarcompComp"));
}

void TDataModule_TX2CTe::gerarValePedagioTX2CTe(TCTe& r) {
    escreveGrupo(r.CTe, Q_TagsCTeValePedagio, doCTe(r), L("incluirvalePed"), L("salvarvalePed"));
}

namespace {
// Vehicles and drivers: a row naming an observation field is an ObsCont group.
void escreveVeiculoOuObs(QStringList& linhas, db::Query& q, const QList<QPair<QString, QVariant>>& valores,
                         const QString& grupo) {
    // Follows the same steps as escreveGrupo, but chooses the group name for each row.
    q.close();
    auto fecha = qScopeGuard([&q] { q.close(); });
    for (const auto& [nome, valor] : valores)
        if (db::Parameter* p = q.findParam(nome)) p->setValue(valor);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const bool obs = !q.fieldByName("XCAMPO_89").isNull();
        // For vehicles the older layout gives incluirveic and salvarveic; from 3.00 on the same
        // row becomes an incluirObsCont and salvarObsCont pair.
        linhas << (obs ? L("incluirObsCont") : L("incluir") + grupo);
        escreverCamposTX2(linhas, q);
        linhas << (obs ? L("salvarObsCont") : L("salvar") + grupo);
    }
}
} // namespace

// Vehicles and drivers go through the same writer and differ in query and group name; both queries
// return rows for types 0 and 3 alone.
void TDataModule_TX2CTe::gerarVeiculosTX2CTe(TCTe& r) { escreveVeiculoOuObs(r.CTe, Q_TagsCTeVeiculos, doCTe(r), L("veic")); }

void TDataModule_TX2CTe::gerarMotoristasTX2CTe(TCTe& r) { escreveVeiculoOuObs(r.CTe, Q_TagsCTeMotoristas, doCTe(r), L("moto")); }

void TDataModule_TX2CTe::incluirEmailsCTe(TCTe& r) {
    QStringList enderecos;
    db::Query& q = Q_EnvEmail;
    q.close();
    auto fecha = qScopeGuard([&q] { q.close(); });
    // The left join returns the taker once with a null address when it has no billing e-mail,
    // which is how the loop learns whom to name in the warning.
    q.open({{QStringLiteral("id_cte"), r.id_cte}});
    for (q.first(); !q.eof(); q.next()) {
        const QString email = q.fieldByName("EMAIL").asString().trimmed();
        if (!email.isEmpty()) {
            enderecos << email;
            continue;
        }
        // log may be unset; the missing address is then passed over in silence and the record is
        // still built.
        if (!log) continue;
        const QString entidade = q.fieldByName("ENTIDADE").asString();
        log(QStringLiteral("Email não enviado ao ") + entidade, true);
        log(QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""), true);
        log(entidade + QStringLiteral(": ") + q.fieldByName("ID_ENTIDADE").asString() +
                QStringLiteral(" - ") + q.fieldByName("NOME").asString(),
            true);
    }
    // The line is written even with no address, as "emaildestinatario=" with nothing after it.
    r.CTe << QStringLiteral("emaildestinatario=") + enderecos.join(u',');
}

double TDataModule_TX2CTe::gerarLoteCTe(QStringList& lista, int codigoEmpresa) {
    // The number is taken before the version is known, so each call uses one up, also for layout
    // 4.00, which writes no lot lines.
    const double lote = proximoLoteCTe();
    // The parameters stay open between calls and are read again when the company changes. A
    // version altered in the database meanwhile is not noticed while the same company is in use.
    if (!Q_Parametros.active() ||
        Q_Parametros.fieldByName("CODIGO_EMPRESA").asInteger() != codigoEmpresa) {
        Q_Parametros.close();
        Q_Parametros.open({{QStringLiteral("codigo_empresa"), codigoEmpresa}});
    }
    const QString versao = Q_Parametros.fieldByName("VERSAO_CTE_MODAL").asString().trimmed();
    // Layout 4.00 gets no lot envelope: the list is left untouched and the number is just
    // returned.
    if (versao == u"4.00") return lote;
    // The lot is a double, and QString::number would print 1234567 as "1.23457e+06"; as an integer
    // it comes out in plain digits.
    lista << L("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(qint64(lote))
          << QStringLiteral("versao=") + versao << L("salvarenviCTe");
    return lote;
}

// Keeps the record's text in the CT-e's own row. A failure derived from std::exception is
// swallowed, so the caller gets no sign that the copy was not stored.
void TDataModule_TX2CTe::gravarTX2CTe(const TCTe& registro) {
    try {
        db::Query q(databaseName_);
        q.sql().setText(QStringLiteral(" update zelta_fis.cte \n"
                                       "    set arquivo_tx2 = :tx2 \n"
                                       "  where id_cte = :id_cte "));
        // Goes in as a memo because the whole record, with a line break after each line, can be
        // longer than an ordinary text parameter.
        q.paramByName(QStringLiteral("tx2")).setAsMemo(textoTX2(registro.CTe));
        q.paramByName(QStringLiteral("id_cte")).setValue(registro.id_cte);
        q.execSql();
    } catch (const std::exception&) {
        // The stored text is a copy for reference; the send goes on without it.
    }
}

// CT-e lots have a sequence of their own, apart from the one gerarNumeroLote uses.
double proximoLoteCTe() { return ProximoValorSequence(QStringLiteral("zelta_fis.sq_cte_numero_lote")); }

// The query returns a row only for a company whose setting asks for the hash. gerarTX2CTe treats
// an empty result as "no hash" and passes null to the header.
QString hashCSRTCTe(double idCte, const QString& databaseName) {
    return hashCSRTDocumento(QStringLiteral("SELECT C.CHAVE_ACESSO, P.CSRT_RESP_TECNICO\n"
                                            "  FROM ZELTA_FIS.CTE C, ZELTA_NFE.PARAMETROS P\n"
                                            " WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                                            "   AND NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1\n"
                                            "   AND C.ID_CTE = :ID_CTE"),
                             QStringLiteral("ID_CTE"), idCte, databaseName);
}

} // namespace zelta
