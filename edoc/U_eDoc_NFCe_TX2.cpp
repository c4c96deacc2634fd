/*
 * Builds the TX2 text of a coupon as a list of "NAME=value" lines, read from the ZELTA_PDV tables.
 * GerarTX2NFCe drives the work: it writes the header, recipient and totals, then has the items,
 * payments and e-mail lines appended to the same list, and closes the record. That order matters,
 * because the payment step reads back a header line and may delete it. Most fields pass through
 * Campos, which leaves out null values, so an absent field is expressed as a null QVariant. Which
 * fields appear depends on the document type, the layout version and the dates on which technical
 * notes come into force.
 */
#include "edoc/U_eDoc_NFCe.h"

#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/LogPane.h"

#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

#include <cstdlib>

// The coupon's TX2: the record the manager converts into the NFC-e (or the
// NF-e of a coupon sold as one). Values are formatted here as the database's
// NFC-e formatting routines give them: amounts with a point and fixed
// decimals, dates as "yyyy-MM-ddTHH:mm:ss" with the zone, digit-only texts.
namespace zelta {

namespace {

// One field line per non-null value.
class Campos {
public:
    // Keeps a reference to the caller's list, so the list must outlive this object. Several
    // instances may append to one list, as the payment groups do.
    explicit Campos(QStringList& linhas) : linhas_(linhas) {}
    void operator()(const QString& nome, const QVariant& valor) {
        // Null is the only thing that suppresses a line. A text that is empty but not null still
        // gives "NAME=", which is why optional texts are wrapped in texto().
        if (valor.isNull()) return;
        linhas_ << nome + u'=' + valorCampoTX2(valor.toString());
    }

private:
    QStringList& linhas_;
};

// Exact decimals, rounded half away from zero to the field's places as the
// database's ROUND does: a double would turn 2.675 into "2.67".
QVariant valor(const core::Decimal& v, int casas = 2) { return v.toString(casas); }
// Turns an empty text into a null value, so that Campos omits the field instead of writing it
// blank.
QVariant texto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
QString soNumero(const QString& t) { return QString(t).remove(QRegularExpression(QStringLiteral("[^0-9]"))); }
// Lowers the whole text, then raises the first letter of each word: "RIO DE JANEIRO" becomes "Rio
// De Janeiro". Double spaces give empty pieces, which are skipped but survive the join.
QString iniciaisMaiusculas(const QString& t) {
    QStringList palavras = t.toLower().split(u' ');
    for (QString& p : palavras)
        if (!p.isEmpty()) p[0] = p[0].toUpper();
    return palavras.join(u' ');
}

// Exact comparison of the whole code: "00" does not match "000", so callers must pass the code
// with all its digits.
bool em(const QString& cst, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (cst == QLatin1String(c)) return true;
    return false;
}

// The ICMS groups of an item's three-digit CST.
const std::initializer_list<const char*> kCstBase = {"000", "010", "020", "051", "070", "090", "100", "110", "120", "151",
                                                     "170", "190", "200", "210", "220", "251", "270", "290", "900"};
// Items whose ST base and ST tax enter the coupon's totals.
const std::initializer_list<const char*> kCstST = {"010", "030", "070", "090", "110", "130", "170", "190",
                                                   "201", "202", "210", "230", "270", "290", "900"};
const std::initializer_list<const char*> kCstItemST = {"010", "030", "070", "110", "130", "170", "190",
                                                       "201", "202", "210", "230", "270", "290", "900"};
// Codes that may carry a base reduction; the item writes it only when the percentage is not zero.
const std::initializer_list<const char*> kCstReducao = {"020", "051", "070", "090", "120", "151", "170",
                                                        "190", "220", "251", "270", "290", "900"};
// Codes written whole as CSOSN. Some also belong to the lists above: "900" is in the base, ST and
// reduction lists, so such an item gets those groups and its CSOSN together.
const std::initializer_list<const char*> kCsosn = {"101", "102", "201", "202", "500", "900"};
const std::initializer_list<const char*> kCstDesoneracao = {"020", "030", "040", "041", "050", "070", "090",
                                                            "120", "130", "140", "141", "150", "170", "190",
                                                            "220", "230", "240", "241", "250", "270", "290"};

// True for an origin digit 0 to 2 followed by a known two-digit CST. "020" passes because "20" is
// listed; "102" fails because "02" is not. None of the codes in kCsosn passes, so an item never
// gets both a CST and a CSOSN field.
bool cstRegular(const QString& cst) {
    static const QSet<QString> finais{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                      QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50"), QStringLiteral("51"),
                                      QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("90")};
    return cst.size() == 3 && (cst[0] == u'0' || cst[0] == u'1' || cst[0] == u'2') && finais.contains(cst.mid(1));
}

} // namespace

// The card brand's code of an operator or administrator name; the first
// name found wins, so "HIPERCARD" is told apart from "HIPER".
QString bandeiraCartaoNFCe(const QString& nome) {
    // Order is part of the rule, since short names match anywhere in the text: "ELO MAIS" gives
    // "06" because ELO stands before MAIS. A new name that contains an existing one must be placed
    // ahead of it. An asterisk separates pieces that must appear in that order with anything
    // between them.
    static const std::pair<const char*, const char*> bandeiras[] = {
        {"VISA", "01"},        {"MASTERCARD", "02"},  {"AMERICAN*EXPRESS", "03"},
        {"SOROCRED", "04"},    {"DINERS*CLUB", "05"}, {"ELO", "06"},
        {"HIPERCARD", "07"},   {"AURA", "08"},        {"CABAL", "09"},
        {"ALELO", "10"},       {"BANES CARD", "11"},  {"CALCARD", "12"},
        {"CREDZ", "13"},       {"DISCOVER", "14"},    {"GOODCARD", "15"},
        {"GREENCARD", "16"},   {"HIPER", "17"},       {"JCB", "18"},
        {"MAIS", "19"},        {"MAXVAN", "20"},      {"POLICARD", "21"},
        {"REDECOMPRAS", "22"}, {"SODEXO", "23"},      {"VALECARD", "24"},
        {"VEROCHEQUE", "25"},  {"VR", "26"},          {"TICKET", "27"},
    };
    const QString alvo = nome.toUpper();
    for (const auto& [padrao, codigo] : bandeiras) {
        const QStringList partes = QString::fromLatin1(padrao).split(u'*');
        qsizetype desde = 0;
        bool achou = true;
        // Each piece is searched for after the end of the one before. For "AMERICAN EXPRESS",
        // AMERICAN is found at 0 and desde becomes 8, then EXPRESS is found at 9, giving "03".
        // With the words swapped, EXPRESS is not found after AMERICAN and the pattern fails.
        for (const QString& parte : partes) {
            const qsizetype i = alvo.indexOf(parte, desde);
            if (i < 0) {
                achou = false;
                break;
            }
            desde = i + parte.size();
        }
        if (achou) return QString::fromLatin1(codigo);
    }
    // Names that match no entry, the empty name included, get this code.
    return QStringLiteral("99");
}

double TEDocNFCe::empresaCupomPDV(double idCupom) {
    return db::Query::scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"),
                             {{QStringLiteral("ID_CUPOM"), idCupom}}, 0, bancoPDV_)
        .toDouble();
}

// Gives the environment as one capital letter. The text of the window's label wins; the manager is
// asked only when that label is missing or blank and a connection is configured.
QString TEDocNFCe::ambienteNFCe() {
    QString ambiente = janela_.lblAmbiente ? janela_.lblAmbiente->text().trimmed() : QString();
    if (ambiente.isEmpty() && janela_.conexaoManager.configurada()) {
        try {
            ambiente = ambienteStatusNFCe(janela_.conexaoManager.get(
                TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("status"))));
        } catch (const Abort&) {
            // Caught ahead of Exception so that an Abort is passed on and not taken for an
            // unreachable status.
            throw;
        } catch (const Exception&) {
            // An unreachable status leaves production, as an empty one does.
        }
    }
    // Only the first letter is kept, so "homologação" becomes "H"; no answer at all becomes "P".
    return ambiente.isEmpty() ? QStringLiteral("P") : ambiente.trimmed().left(1).toUpper();
}

// Asks the database from which moment a version of a technical note applies to this company,
// document model and environment. An empty modelo counts as "65". Callers test isValid() to treat
// a missing date as a rule not yet in force.
QDateTime TEDocNFCe::vigenciaNotaTecnicaNFCe(double versao, double empresa, const QString& modelo,
                                             const QString& ambiente, const QString& nota) {
    db::Query q(bancoPDV_);
    q.open(QStringLiteral("SELECT zelta_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO,"
                          " :AMBIENTE) AS DATA_VIGENCIA FROM DUAL"),
           {{QStringLiteral("CODTECNICO"), nota},
            {QStringLiteral("EMPRESA"), empresa},
            {QStringLiteral("MODELO_DOCUMENTO"), modelo.isEmpty() ? QStringLiteral("65") : modelo},
            {QStringLiteral("VERSAO"), versao},
            {QStringLiteral("AMBIENTE"), ambiente}});
    return q.fieldByName("DATA_VIGENCIA").asDateTime();
}

// Refills cupom.NFCe from scratch and sets cupom.chave_acesso; what the list held before is lost.
// If something throws midway, the list stays partly filled, without the closing line, and must not
// be used.
void TEDocNFCe::GerarTX2NFCe(TNFCe& cupom, ui::LogPane* pane) {
    const double id = cupom.id_NFCe;
    const bool nfce = cupom.TipoEnvio == teNFCE;
    const QString ambiente = ambienteNFCe();
    cupom.NFCe.clear();
    cupom.NFCe << tx2::Incluir;
    Campos campo(cupom.NFCe);

    const double empresa = empresaCupomPDV(id);
    const QString modelo = modeloCupom(id, bancoPDV_);
    // An aggregate always returns a row, so a NULL value and not an empty result tells that no
    // item has CST 900. The answer decides below whether a CRT 1 company reports its ICMS base.
    const bool existeCST900 =
        !db::Query::scalar(QStringLiteral("SELECT MAX(T.ID_CUPOM) EXISTE FROM ZELTA_PDV.CUPOM_ITEM T"
                                          " WHERE T.ID_CUPOM = :P_ID_CUPOM AND T.ICMS_CST = '900'"),
                           {{QStringLiteral("P_ID_CUPOM"), id}}, QVariant(), bancoPDV_)
             .isNull();

    db::Query q(bancoPDV_, QStringLiteral("Q_TagsNFCe"));
    // The outer joins keep the coupon when its company, parameters, category or rural property is
    // missing; those columns are then null and their optional fields drop out. The PR_ aliases
    // keep the property's address apart from the company's columns of the same name.
    q.open(QStringLiteral("SELECT C.*, E.CGC, E.RAZAO_SOCIAL, E.NOME_FANTASIA, E.ENDERECO, E.NUMERO, E.COMPLEMENTO,"
                          "       E.BAIRRO, E.CODIGO_MUNICIPIO, E.MUNICIPIO, E.UF, E.CEP, E.FONE, E.IE, E.CRT,"
                          "       P.VERSAO_XML_NFCE, P.VERSAO_XML, P.IDENTIFICACAO_AMBIENTE_NFCE, P.CNPJ_RESP_TECNICO,"
                          "       P.NOME_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO,"
                          "       CP.UTILIZA_INTERMEDIADOR,"
                          "       PR.ID_PROPRIEDADE_RURAL PR_ID, PR.CNPJ PR_CNPJ, PR.ENDERECO PR_END, PR.NUMERO PR_NUMERO,"
                          "       PR.BAIRRO PR_BAIRRO, PR.CODIGO_MUNICIPIO PR_CODIGO_MUNICIPIO, PR.MUNICIPIO PR_MUNI,"
                          "       PR.UF PR_UF, PR.CEP PR_CEP,"
                          "       ZELTA_PDV.FORMAT_DATE_NFCE(C.DATA_EMISSAO) DHEMI,"
                          "       ZELTA_PDV.RETORNA_FORMA_PGTO_NFCE(C.ID_CUPOM) INDPAG"
                          "  FROM ZELTA_PDV.CUPOM C"
                          "  LEFT JOIN ZELTA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                          "  LEFT JOIN ZELTA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                          "  LEFT JOIN ZELTA_PDV.CATEGORIA_PEDIDO CP"
                          "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
                          "  LEFT JOIN ZELTA_PDV.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL"
                          " WHERE C.ID_CUPOM = :P_ID_CUPOM"),
           {{QStringLiteral("P_ID_CUPOM"), id}});
    if (q.isEmpty()) throw Exception(QStringLiteral("O cupom %1 não foi encontrado.").arg(id, 0, 'f', 0));
    // These two read from the current row of q: s gives trimmed text, f an exact decimal. Amounts
    // should go through f, so that sums and rounding never pass through a double.
    auto s = [&q](const char* c) { return q.fieldByName(c).asString().trimmed(); };
    auto f = [&q](const char* c) { return q.fieldByName(c).asDecimal(); };

    const QString versaoNFCe = s("VERSAO_XML_NFCE");
    const QString versaoNFe = s("VERSAO_XML");
    // True for every NFC-e; an NF-e qualifies only with version 3.10 or 4.00. It selects the date
    // field with zone and the destination and registration indicators.
    const bool layoutAtual = nfce || versaoNFe == u"3.10" || versaoNFe == u"4.00";
    const bool homologacao = q.fieldByName("IDENTIFICACAO_AMBIENTE_NFCE").asInteger() == 2;
    const QString chave = s("CHAVE_ACESSO");

    // Header.
    campo(QStringLiteral("ID_A03"), (nfce ? QStringLiteral("NFCE") : QStringLiteral("NFE")) + chave);
    campo(QStringLiteral("VERSAO_A02"), nfce ? versaoNFCe : versaoNFe);
    campo(QStringLiteral("CUF_B02"), texto(soNumero(s("CODIGO_MUNICIPIO")).left(2)));
    // The coupon's own id stands in, without decimals, when no access key password is stored.
    campo(QStringLiteral("CNF_B03"), s("SENHA_CHAVE_ACESSO").isEmpty() ? QString::number(id, 'f', 0) : s("SENHA_CHAVE_ACESSO"));
    {
        db::Query natureza(bancoPDV_);
        // Sums the items by operation and puts the largest total first, so the first row names the
        // document. With 80.00 under one operation and 20.00 under another, the first is used, cut
        // to 60 characters.
        natureza.open(QStringLiteral("SELECT NATUREZA_OPERACAO, SUM(VALOR_TOTAL) TOTAL FROM ZELTA_PDV.CUPOM_ITEM"
                                     " WHERE ID_CUPOM = :ID GROUP BY NATUREZA_OPERACAO ORDER BY 2 DESC"),
                      {{QStringLiteral("ID"), id}});
        campo(QStringLiteral("NATOP_B04"),
              natureza.isEmpty() ? QVariant() : texto(natureza.fieldByName("NATUREZA_OPERACAO").asString().left(60)));
    }
    if (versaoNFe == u"3.10") campo(QStringLiteral("INDPAG_B05"), texto(s("INDPAG")));
    campo(QStringLiteral("MOD_B06"), modelo.isEmpty() ? (nfce ? QStringLiteral("65") : QStringLiteral("55")) : modelo);
    campo(QStringLiteral("SERIE_B07"), texto(nfce ? s("SERIE") : s("SERIE_NFE")));
    campo(QStringLiteral("NNF_B08"), texto(nfce ? s("NUMERO_CUPOM") : s("NUMERO_DOCUMENTO")));
    const QDateTime emissao = q.fieldByName("DATA_EMISSAO").asDateTime();
    // The current layouts take the text formatted by the database; the older one gets a different
    // field, with the time but no zone.
    if (layoutAtual)
        campo(QStringLiteral("DHEMI_B09"), texto(s("DHEMI")));
    else
        campo(QStringLiteral("DEMI_B09"), emissao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    campo(QStringLiteral("TPNF_B11"), QStringLiteral("1"));
    if (layoutAtual) campo(QStringLiteral("IDDEST_B11A"), QStringLiteral("1"));
    campo(QStringLiteral("CMUNFG_B12"), texto(s("CODIGO_MUNICIPIO")));
    campo(QStringLiteral("TPIMP_B21"), nfce ? QStringLiteral("4") : QStringLiteral("1"));
    campo(QStringLiteral("TPEMIS_B22"), texto(s("TIPO_EMISSAO_NFCE")));
    // The check digit is the 44th character of the key, index 43 counting from zero. A shorter key
    // has none, and the field is left out.
    campo(QStringLiteral("CDV_B23"), chave.size() >= 44 ? QVariant(chave.mid(43, 1)) : QVariant());
    campo(QStringLiteral("TPAMB_B24"), texto(s("IDENTIFICACAO_AMBIENTE_NFCE")));
    campo(QStringLiteral("FINNFE_B25"), QStringLiteral("1"));
    campo(QStringLiteral("INDFINAL_B25A"), QStringLiteral("1"));
    campo(QStringLiteral("INDPRES_B25B"), QStringLiteral("1"));
    {
        // The intermediary flag may only be sent from the day version 1.10 applies.
        // GerarPagamentosTX2NFCe later searches for this line, and may remove it.
        const QDateTime vigencia =
            vigenciaNotaTecnicaNFCe(1.10, empresa, modelo.isEmpty() ? QStringLiteral("65") : modelo, ambiente);
        if (vigencia.isValid() && QDate::currentDate() >= vigencia.date())
            campo(QStringLiteral("indIntermed_b25c"), QString::number(q.fieldByName("UTILIZA_INTERMEDIADOR").asInteger()));
    }
    campo(QStringLiteral("PROCEMI_B26"), QStringLiteral("0"));
    campo(QStringLiteral("VERPROC_B27"), QStringLiteral("0"));
    // Pads on the left, so a number stored without its leading zero gets it back: 13 digits become
    // 14.
    campo(QStringLiteral("CNPJ_C02"), soNumero(s("CGC")).rightJustified(14, u'0'));
    campo(QStringLiteral("XNOME_C03"), texto(s("RAZAO_SOCIAL")));
    campo(QStringLiteral("XFANT_C04"), texto(s("NOME_FANTASIA")));
    campo(QStringLiteral("XLGR_C06"), texto(s("ENDERECO")));
    campo(QStringLiteral("NRO_C07"), s("NUMERO").isEmpty() ? QStringLiteral("SN") : s("NUMERO"));
    campo(QStringLiteral("XCPL_C08"), texto(s("COMPLEMENTO")));
    campo(QStringLiteral("XBAIRRO_C09"), texto(s("BAIRRO")));
    campo(QStringLiteral("CMUN_C10"), texto(s("CODIGO_MUNICIPIO")));
    campo(QStringLiteral("XMUN_C11"), texto(s("MUNICIPIO")));
    campo(QStringLiteral("UF_C12"), texto(s("UF")));
    campo(QStringLiteral("CEP_C13"), texto(soNumero(s("CEP"))));
    campo(QStringLiteral("CPAIS_C14"), QStringLiteral("1058"));
    campo(QStringLiteral("XPAIS_C15"), QStringLiteral("BRASIL"));
    // Yields eleven digits. "1122223333" is padded to "001122223333", and skipping the first
    // character leaves "01122223333"; a number that already has eleven digits comes out unchanged.
    if (const QString fone = soNumero(s("FONE")); !fone.isEmpty())
        campo(QStringLiteral("FONE_C16"), fone.rightJustified(12, u'0').mid(1, 11));
    campo(QStringLiteral("IE_C17"), texto(soNumero(s("IE"))));
    campo(QStringLiteral("CRT_C21"), texto(s("CRT")));

    // Recipient: none for the anonymous consumer.
    const QString cpf = soNumero(s("CPF"));
    // Eleven zeros are treated like a missing number. An anonymous sale writes no identification,
    // name or address for the recipient.
    const bool anonimo = cpf.isEmpty() || cpf == u"00000000000";
    const bool estrangeiro = s("CLI_UF") == u"EX";
    // A coupon issued to a rural property: the property's CNPJ and address
    // stand for the consumer's.
    const bool rural = !q.fieldByName("PR_ID").isNull();
    const QString cnpjRural = soNumero(s("PR_CNPJ"));
    // The property's CNPJ comes first. Without one, the consumer's number is used, and 14 digits
    // make it a CNPJ, any other length a CPF. A foreign consumer (UF "EX") gets neither field from
    // their own number.
    if (!anonimo && rural && !cnpjRural.isEmpty())
        campo(QStringLiteral("CNPJ_E02"), cnpjRural);
    else if (!anonimo && !estrangeiro)
        campo(cpf.size() == 14 ? QStringLiteral("CNPJ_E02") : QStringLiteral("CPF_E03"), cpf);
    if (!anonimo) {
        // In the test environment the recipient's real name is replaced by the fixed notice.
        campo(QStringLiteral("XNOME_E04"),
              homologacao ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : texto(s("CLI_NOME")));
        // The choice is made for the address as a whole: with a rural property, an empty property
        // field is not filled from the consumer, so the two addresses never mix.
        const auto endereco = [&](const char* consumidor, const char* propriedade) {
            return s(rural ? propriedade : consumidor);
        };
        // The street decides for the block: without it no address field is written, not even city
        // or country.
        if (!endereco("CLI_END", "PR_END").isEmpty()) {
            const QString numero = endereco("CLI_NUMERO", "PR_NUMERO");
            campo(QStringLiteral("XLGR_E06"), endereco("CLI_END", "PR_END"));
            campo(QStringLiteral("NRO_E07"), numero.isEmpty() ? QStringLiteral("S/N") : numero);
            campo(QStringLiteral("XBAIRRO_E09"), texto(endereco("CLI_BAIRRO", "PR_BAIRRO")));
            campo(QStringLiteral("CMUN_E10"), texto(endereco("CLI_CODIGO_MUNICIPIO", "PR_CODIGO_MUNICIPIO")));
            campo(QStringLiteral("XMUN_E11"), texto(iniciaisMaiusculas(endereco("CLI_MUNI", "PR_MUNI"))));
            campo(QStringLiteral("UF_E12"), texto(endereco("CLI_UF", "PR_UF")));
            campo(QStringLiteral("CEP_E13"), texto(endereco("CLI_CEP", "PR_CEP").remove(u'-')));
            campo(QStringLiteral("CPAIS_E14"), QStringLiteral("1058"));
            campo(QStringLiteral("XPAIS_E15"), QStringLiteral("BRASIL"));
        }
    }
    // Only an NF-e with an identified recipient can carry a state registration. "ISENTO" and
    // "ISENTA", in any letter case, count as having none.
    if (!nfce && layoutAtual && !anonimo) {
        const QString ie = s("CLI_IE");
        const bool semIE = ie.isEmpty() || ie.toUpper() == u"ISENTO" || ie.toUpper() == u"ISENTA";
        if (!semIE) campo(QStringLiteral("IE_E17"), soNumero(ie));
        const QString tipoCliente = s("CLI_TIPO");
        const bool naoContribuinte = tipoCliente == u"E" || tipoCliente == u"F" ||
                                     q.fieldByName("CLI_CONTRIBUINTE").asInteger() == 0;
        // Not being a contributor outranks the registration. A contributor client of another type
        // than E or F gets "2" when the registration is "ISENTO" and "1" when it is a number.
        campo(QStringLiteral("INDIEDEST_E16A"), naoContribuinte ? QStringLiteral("9") : semIE ? QStringLiteral("2") : QStringLiteral("1"));
    } else if ((nfce && versaoNFCe != u"3.00") || (!nfce && layoutAtual)) {
        // A consumer without a state registration.
        campo(QStringLiteral("INDIEDEST_E16A"), QStringLiteral("9"));
    }
    if (!anonimo) campo(QStringLiteral("ISUF_E18"), texto(s("CLI_SUFRAMA")));
    campo(QStringLiteral("INFCPL_Z03"), texto(s("OBSERVACOES")));

    db::Query somas(bancoPDV_, QStringLiteral("Q_TagsNFCe_Soma_Totais"));
    // One result set serves two passes: this one for the amounts, a later one for PIS and COFINS.
    somas.open(QStringLiteral("SELECT * FROM ZELTA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :P_ID_CUPOM ORDER BY NUMERO_ITEM"),
               {{QStringLiteral("P_ID_CUPOM"), id}});
    core::Decimal vBC, vICMS, vBCST, vST, vProd, vDescItens, vOutroItens, vTrib, vTribAproximado, vDeson, vIPI;
    for (somas.first(); !somas.eof(); somas.next()) {
        auto v = [&somas](const char* c) { return somas.fieldByName(c).asDecimal(); };
        const QString cst = somas.fieldByName("ICMS_CST").asString().trimmed();
        // Uses the same list that lets an item write VBC_N15 and VICMS_N17, so the totals add up
        // to the item lines. With a "000" item of 100.00 and a "040" item of 50.00, vBC takes only
        // the base of the first, while vProd reaches 150.00. A change to the list affects both
        // places.
        if (em(cst, kCstBase)) {
            vBC += v("VALOR_BASE_ICMS");
            vICMS += v("VALOR_ICMS");
        }
        if (em(cst, kCstST)) {
            vBCST += v("VALOR_BASE_ICMS_ST");
            vST += v("VALOR_ICMS_ST");
        }
        vProd += v("VALOR_TOTAL");
        vDescItens += v("VALOR_DESCONTO");
        vOutroItens += v("VALOR_ACRESCIMO");
        vTrib += v("VALOR_TRIBUTOS");
        vTribAproximado += v("VALOR_APROXIMADO_TRIBUTOS");
        vDeson += v("VALOR_DESONERACAO_BENEFICIO");
        vIPI += v("VALOR_IPI");
    }
    if (nfce && versaoNFCe != u"3.10") campo(QStringLiteral("VICMSDESON_W04A"), valor(vDeson));
    if (!(nfce && versaoNFCe == u"3.10")) campo(QStringLiteral("VFCP_W04H"), valor(0));
    campo(QStringLiteral("CNPJ_ZD02"), texto(s("CNPJ_RESP_TECNICO")));
    campo(QStringLiteral("XCONTATO_ZD04"), texto(s("NOME_RESP_TECNICO")));
    campo(QStringLiteral("EMAIL_ZD05"), texto(s("EMAIL_RESP_TECNICO")));
    campo(QStringLiteral("FONE_ZD06"), texto(s("FONE_RESP_TECNICO")));
    cupom.chave_acesso = chave;

    // Totals.
    const bool nfe310 = !nfce && versaoNFe == u"3.10";
    const bool simples = q.fieldByName("CRT").asInteger() == 1;
    // Discounts exist on two levels: 3.00 spread over the items plus 2.00 on the coupon itself
    // make 5.00. Surcharges are added up in the same way on the next line.
    const core::Decimal vDesc = vDescItens + f("VALOR_DESCONTO");
    const core::Decimal vOutro = vOutroItens + f("VALOR_ACRESCIMO");
    // A company with CRT 1 reports a zero base unless some item has CST 900.
    campo(QStringLiteral("VBC_W03"),
          valor(vBC == core::Decimal(0) || (simples && !existeCST900) ? core::Decimal(0) : vBC));
    campo(QStringLiteral("VICMS_W04"), valor(vICMS));
    campo(QStringLiteral("VBCST_W05"), valor(vBCST));
    campo(QStringLiteral("VST_W06"), valor(vST));
    if (!nfe310) {
        campo(QStringLiteral("VFCPST_W06A"), valor(0));
        campo(QStringLiteral("VFCPSTRET_W06B"), valor(0));
    }
    campo(QStringLiteral("VPROD_W07"), valor(vProd));
    // Import tax never applies to a coupon: its total is zero (summing IPI
    // into it would be refused against the items, which carry no II group).
    campo(QStringLiteral("VII_W11"), valor(0));
    campo(QStringLiteral("VIPI_W12"), valor(vIPI));
    if (!nfe310) campo(QStringLiteral("VIPIDEVOL_W12A"), valor(0));
    core::Decimal vPIS, vCOFINS;
    // first() rewinds the result set, which the earlier loop left at its end. These two sums take
    // all items, whatever their CST.
    for (somas.first(); !somas.eof(); somas.next()) {
        vPIS += somas.fieldByName("PIS_VALOR").asDecimal();
        vCOFINS += somas.fieldByName("COFINS_VALOR").asDecimal();
    }
    campo(QStringLiteral("VPIS_W13"), valor(vPIS));
    campo(QStringLiteral("VCOFINS_W14"), valor(vCOFINS));
    campo(QStringLiteral("VOUTRO_W15"), valor(vOutro));
    campo(QStringLiteral("VDESC_W10"), valor(vDesc));
    // For goods of 100.00, a discount of 5.00, a surcharge of 2.00 and neither ST nor IPI, the
    // coupon total is 97.00.
    campo(QStringLiteral("VNF_W16"), valor(vProd - vDesc + vST + vOutro + vIPI));
    // The consumer is told the approximate taxes when the sale has them.
    campo(QStringLiteral("vTotTrib_W16a"), valor(vTribAproximado > 0 ? vTribAproximado : vTrib));
    if (!nfe310) campo(QStringLiteral("VFCP_W04H"), valor(0));
    campo(QStringLiteral("VFRETE_W08"), valor(0));
    campo(QStringLiteral("VSEG_W09"), valor(0));
    campo(QStringLiteral("MODFRETE_X02"), QStringLiteral("9"));

    GerarItensTX2NFCe(cupom.NFCe, pane, id, cupom.TipoEnvio);
    // Must run after the header is in the list, because it looks there for the intermediary flag.
    // An NF-e in layout 3.10 has no payment groups; its change goes out in the ValorTroco line at
    // the end.
    if (nfce || versaoNFe == u"4.00") GerarPagamentosTX2NFCe(cupom.NFCe, id);

    const QString impressora = Q_Parametros_NFCe_DBE().fieldByName("NFCE_IMPRESSORA").asString().trimmed();
    // The printer is named only for an NFC-e, when the print form is "E" and a printer is
    // configured.
    if (nfce && Q_Parametros_NFCe_DBE().fieldByName("FORMA_IMPRESSAO").asString() == u"E" && !impressora.isEmpty())
        cupom.NFCe << QStringLiteral("Impressora=") + impressora;
    GerarEmailTX2NFCe(cupom.NFCe, pane, !nfce, id);
    // Closes the record opened by tx2::Incluir; fields of the document have to come before it.
    cupom.NFCe << tx2::Salvar;
    if (versaoNFe == u"3.10") cupom.NFCe << QStringLiteral("ValorTroco=") + valor(f("VALOR_TROCO")).toString();
}

// Appends one block per item, each between an IncluirItem and a SalvarItem line. The coupon is
// read again by its id, so the method depends on nothing from the caller's queries, only on the
// shared parameter query.
void TEDocNFCe::GerarItensTX2NFCe(QStringList& linhas, ui::LogPane* pane, double idCupom, TTipoEnvioNFCe tipoEnvio) {
    Q_UNUSED(pane);
    Campos campo(linhas);
    db::Query& parametros = Q_Parametros_NFCe_DBE();
    const bool nfce = tipoEnvio == teNFCE;
    const QString layout = parametros.fieldByName(nfce ? QStringLiteral("VERSAO_XML_NFCE") : QStringLiteral("VERSAO_XML")).asString();
    // True for versions such as "3.10". Those get a single space as bar code and neither the
    // benefit code nor the taxable bar code.
    const bool ramo3 = layout.startsWith(u'3');
    const bool homologacao =
        db::Query::scalar(QStringLiteral("SELECT P.IDENTIFICACAO_AMBIENTE_NFCE FROM ZELTA_PDV.PARAMETROS P, ZELTA_PDV.CUPOM C"
                                         " WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND C.ID_CUPOM = :ID"),
                          {{QStringLiteral("ID"), idCupom}}, 0, bancoPDV_).toInt() == 2;

    db::Query q(bancoPDV_, QStringLiteral("Q_TagsNFCeItem"));
    q.open(QStringLiteral("SELECT * FROM ZELTA_PDV.CUPOM_ITEM WHERE ID_CUPOM = :P_ID_CUPOM ORDER BY NUMERO_ITEM, ID_CUPOM_ITEM"),
           {{QStringLiteral("P_ID_CUPOM"), idCupom}});
    // Items are renumbered from 1 in reading order, so stored numbers 1 and 3 go out as 1 and 2
    // and the sequence has no gaps.
    int numero = 0;
    for (q.first(); !q.eof(); q.next()) {
        auto s = [&q](const char* c) { return q.fieldByName(c).asString().trimmed(); };
        auto f = [&q](const char* c) { return q.fieldByName(c).asDecimal(); };
        const QString cst = s("ICMS_CST");
        ++numero;
        linhas << tx2::IncluirItem;
        campo(QStringLiteral("NITEM_H02"), QString::number(numero));
        campo(QStringLiteral("CEAN_I03"), ramo3 ? QStringLiteral(" ") : s("CODIGO_BARRAS"));
        campo(QStringLiteral("CPROD_I02"), texto(s("CODIGO_PRODUTO")));
        // In the test environment only the first item's description is replaced by the notice; the
        // others keep their own.
        campo(QStringLiteral("XPROD_I04"), homologacao && numero == 1
                                               ? QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                                               : s("DESCRICAO"));
        const QString ncm = QString(s("NCM")).remove(u'.');
        // The code is brought to eight digits: "1012.100" loses its point and becomes "01012100".
        // "99" is exempt from the padding, and an empty code drops the field.
        campo(QStringLiteral("NCM_I05"), ncm == u"99" ? ncm : texto(ncm.isEmpty() ? QString() : ncm.rightJustified(8, u'0')));
        const QString cest = QString(s("CEST")).remove(u'.');
        // Same treatment with seven digits: "100100" becomes "0100100".
        campo(QStringLiteral("CEST_I05c"), texto(cest.isEmpty() ? QString() : cest.rightJustified(7, u'0')));
        if (!ramo3) campo(QStringLiteral("cBenef_I05f"), texto(s("CODIGO_BENEFICIO")));
        campo(QStringLiteral("CFOP_I08"), texto(s("CFOP")));
        campo(QStringLiteral("UCOM_I09"), texto(s("UNIDADE")));
        // Quantities keep four decimals so that goods sold by weight are not cut, while amounts
        // use the default two.
        campo(QStringLiteral("QCOM_I10"), valor(f("QUANTIDADE"), 4));
        campo(QStringLiteral("VUNCOM_I10A"), valor(f("VALOR_UNITARIO")));
        campo(QStringLiteral("VPROD_I11"), valor(f("VALOR_TOTAL")));
        if (!ramo3) campo(QStringLiteral("cEANTrib_I12"), s("CODIGO_BARRAS"));
        campo(QStringLiteral("UTRIB_I13"), texto(s("UNIDADE")));
        campo(QStringLiteral("QTRIB_I14"), valor(f("QUANTIDADE"), 4));
        campo(QStringLiteral("VUNTRIB_I14A"), valor(f("VALOR_UNITARIO")));
        const int origem = int(q.fieldByName("ORIGEM").asInteger());
        // Origin 9 is sent as 0. Items whose code is neither a regular CST nor in kCsosn get no
        // origin field.
        if (cstRegular(cst) || em(cst, kCsosn)) campo(QStringLiteral("ORIG_N11"), QString::number(origem == 9 ? 0 : origem));
        // The first digit is left out here because the origin has its own field: "020" goes out as
        // "20".
        if (cstRegular(cst)) campo(QStringLiteral("CST_N12"), cst.right(2));
        if (em(cst, kCstBase)) {
            campo(QStringLiteral("MODBC_N13"), QStringLiteral("3"));
            campo(QStringLiteral("VBC_N15"), valor(f("VALOR_BASE_ICMS")));
            campo(QStringLiteral("PICMS_N16"), valor(f("ALIQUOTA_ICMS")));
            campo(QStringLiteral("VICMS_N17"), valor(f("VALOR_ICMS")));
        }
        const core::Decimal desoneracao = f("VALOR_DESONERACAO_BENEFICIO");
        if (em(cst, kCstDesoneracao) && desoneracao > 0) campo(QStringLiteral("vICMSDeson_N28a"), valor(desoneracao));
        const QString fim = cst.size() == 3 ? cst.mid(1) : QString();
        // First of two ways to justify an exempted amount: the code ends in 30, 40, 41 or 51, as
        // "040" does, and the amount is above zero. The second, below, needs a benefit code and a
        // filled ICMS_MODALIDADE. Under the first way an empty ICMS_MODALIDADE still drops the
        // field.
        const bool motivoPorCst = cst.size() == 3 && cst[0] >= u'0' && cst[0] <= u'8' &&
                                  (fim == u"30" || fim == u"40" || fim == u"41" || fim == u"51") && desoneracao > 0;
        const bool motivoPorBeneficio = !s("CODIGO_BENEFICIO").isEmpty() && desoneracao > 0 && !s("ICMS_MODALIDADE").isEmpty();
        if (motivoPorCst || motivoPorBeneficio) campo(QStringLiteral("MOTDESICMS_N28"), texto(s("ICMS_MODALIDADE")));
        if (em(cst, kCstItemST)) {
            campo(QStringLiteral("MODBCST_N18"), QStringLiteral("4"));
            // The added-value margin is written for CSOSN 201 and 202 only, with four decimals.
            if (cst == u"201" || cst == u"202") campo(QStringLiteral("PMVAST_N19"), valor(f("MVA_ST"), 4));
            campo(QStringLiteral("VBCST_N21"), valor(f("VALOR_BASE_ICMS_ST")));
            campo(QStringLiteral("PICMSST_N22"), valor(f("ALIQUOTA_ICMS_ST")));
            campo(QStringLiteral("VICMSST_N23"), valor(f("VALOR_ICMS_ST")));
        }
        if (em(cst, kCstReducao) && f("PERCENTUAL_REDUCAO_BC") != 0)
            campo(QStringLiteral("PREDBC_N14"), valor(f("PERCENTUAL_REDUCAO_BC")));
        if (em(cst, kCsosn)) campo(QStringLiteral("CSOSN_N12A"), cst);
        // The credit goes out only for these three codes, and rate and amount go together: a zero
        // credit suppresses both.
        if ((cst == u"101" || cst == u"201" || cst == u"900") && f("VALOR_CREDITO_SN") != 0) {
            campo(QStringLiteral("PCREDSN_N29"), valor(f("ALIQUOTA_CREDITO_SN")));
            campo(QStringLiteral("VCREDICMSSN_N30"), valor(f("VALOR_CREDITO_SN")));
        }
        // The IPI group belongs to the NF-e only, and an item without an IPI amount has none. The
        // last two digits of IPI_CST are the ones sent.
        if (!nfce && f("VALOR_IPI") > 0) {
            campo(QStringLiteral("CENQ_O06"), QStringLiteral("999"));
            campo(QStringLiteral("CST_O09"), s("IPI_CST").right(2));
            campo(QStringLiteral("vBC_O10"), valor(f("IPI_BASE")));
            campo(QStringLiteral("pIPI_O13"), valor(f("IPI_ALIQUOTA")));
            campo(QStringLiteral("vIPI_O14"), valor(f("VALOR_IPI")));
        }
        const QString pis = s("PIS_CST");
        // Also true for an empty CST, hence the isEmpty() tests below. "01" writes base, rate and
        // value; "03" writes value, quantity and value per unit; "06" writes the CST alone; "49",
        // being outside the list, is treated like "01".
        const bool pisOutro = !em(pis, {"01", "02", "03", "04", "06", "07", "08", "09"});
        campo(QStringLiteral("CST_Q06"), texto(pis));
        if (!pis.isEmpty() && (pis == u"01" || pis == u"02" || pisOutro)) {
            campo(QStringLiteral("VBC_Q07"), valor(f("PIS_BASE")));
            campo(QStringLiteral("PPIS_Q08"), valor(f("PIS_ALIQUOTA"), 4));
        }
        if (!pis.isEmpty() && (pis == u"01" || pis == u"02" || pis == u"03" || pisOutro))
            campo(QStringLiteral("VPIS_Q09"), valor(f("PIS_VALOR")));
        if (pis == u"03") {
            campo(QStringLiteral("QBCPROD_Q10"), valor(f("PIS_QUANTIDADE"), 4));
            campo(QStringLiteral("VALIQPROD_Q11"), valor(f("PIS_VALOR_UNIDADE"), 4));
        }
        const QString cofins = s("COFINS_CST");
        // COFINS follows the same cases as PIS above, with its own columns and field names; a
        // change to one set of rules normally has to be made in the other.
        const bool cofinsOutro = !em(cofins, {"01", "02", "03", "04", "06", "07", "08", "09"});
        campo(QStringLiteral("CST_S06"), texto(cofins));
        if (!cofins.isEmpty() && (cofins == u"01" || cofins == u"02" || cofinsOutro)) {
            campo(QStringLiteral("VBC_S07"), valor(f("COFINS_BASE")));
            campo(QStringLiteral("PCOFINS_S08"), valor(f("COFINS_ALIQUOTA"), 4));
        }
        if (!cofins.isEmpty() && (cofins == u"01" || cofins == u"02" || cofins == u"03" || cofinsOutro))
            campo(QStringLiteral("VCOFINS_S11"), valor(f("COFINS_VALOR")));
        if (cofins == u"03") {
            campo(QStringLiteral("QBCPROD_S09"), valor(f("COFINS_QUANTIDADE"), 4));
            campo(QStringLiteral("VALIQPROD_S10"), valor(f("COFINS_VALOR_UNIDADE"), 4));
        }
        // Discount and surcharge are left out when zero instead of being sent as "0.00".
        if (f("VALOR_DESCONTO") != 0) campo(QStringLiteral("VDESC_I17"), valor(f("VALOR_DESCONTO")));
        if (f("VALOR_ACRESCIMO") != 0) campo(QStringLiteral("VOUTRO_I17A"), valor(f("VALOR_ACRESCIMO")));
        campo(QStringLiteral("INDTOT_I17B"), QStringLiteral("1"));
        campo(QStringLiteral("vTotTrib_M02"), valor(f("VALOR_TRIBUTOS")));
        linhas << tx2::SalvarItem;
    }
}

// Appends a YA group for each accepted receipt and at most one YB group for the intermediary. It
// expects the header in linhas already, and may delete the intermediary flag from it.
void TEDocNFCe::GerarPagamentosTX2NFCe(QStringList& linhas, double idCupom) {
    // The comparison ignores case because the header writes the name with a small b,
    // "indIntermed_b25c"; only the part before the first "=" is compared.
    auto ehIntermediador = [](const QString& linha) {
        return linha.section(u'=', 0, 0).compare(QLatin1String("indIntermed_B25c"), Qt::CaseInsensitive) == 0;
    };
    // Holds "1" only if the header really sent the flag as 1. It later decides between the
    // intermediary's and the operator's CNPJ, and whether the YB group exists.
    QString enviouB25c = QStringLiteral("0");
    bool achouIntermediador = false;
    for (const QString& linha : std::as_const(linhas))
        if (ehIntermediador(linha)) {
            achouIntermediador = true;
            if (linha.section(u'=', 1).trimmed() == u"1") enviouB25c = QStringLiteral("1");
        }

    const QVariant categoria = janela_.categoriaCupom(idCupom);
    const double empresa = empresaCupomPDV(idCupom);
    QString modelo = modeloCupom(idCupom, bancoPDV_);
    if (modelo.isEmpty()) modelo = QStringLiteral("65");
    const QString ambiente = ambienteNFCe();
    const QDateTime vigencia = vigenciaNotaTecnicaNFCe(1.00, empresa, modelo, ambiente);
    // A start date at or before midnight of 1 January 2021 does not count as in force. This test
    // uses the server's clock, while the version tests below use the local date.
    const bool emVigor = vigencia.isValid() && vigencia > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) &&
                         fDataServidor() >= vigencia;
    // Before the note applies, the flag may not stay in the document. Resetting enviouB25c with it
    // keeps the YB group from appearing without its flag.
    if (!emVigor && achouIntermediador) {
        linhas.removeIf(ehIntermediador);
        enviouB25c = QStringLiteral("0");
    }
    // A coupon without a category asks for neither value, and the nulls later drop their fields.
    const QVariant cnpjIntermed = categoria.isNull() ? QVariant() : janela_.cnpjIntermediadorCategoriaPDV(categoria.toDouble());
    const QVariant perfil = categoria.isNull() ? QVariant() : janela_.perfilCategoriaPDV(categoria.toDouble());
    // Each version opens its own fields: 1.10 the CNPJ in the payment group, 1.20 the description
    // of payment code 99, and 1.11 of note 2023.004 the operator's CNPJ and UF and the receiver's
    // CNPJ.
    const QDateTime vigencia110 = vigenciaNotaTecnicaNFCe(1.10, empresa, modelo, ambiente);
    const QDateTime vigencia120 = vigenciaNotaTecnicaNFCe(1.20, empresa, modelo, ambiente);
    const bool v110 = vigencia110.isValid() && QDate::currentDate() >= vigencia110.date();
    const bool v120 = vigencia120.isValid() && QDate::currentDate() >= vigencia120.date();
    const QDateTime vigenciaInstituicao =
        vigenciaNotaTecnicaNFCe(1.11, empresa, modelo, ambiente, QStringLiteral("2023.004"));
    const bool instituicao = vigenciaInstituicao.isValid() && QDate::currentDate() >= vigenciaInstituicao.date();
    // The receiver of a card payment is the company, unless it sells as a person.
    const QString cnpjEmpresa = soNumero(db::Query::scalar(QStringLiteral("SELECT E.CGC FROM ZELTA_PDV.EMPRESA E"
                                                                          " WHERE E.CODIGO_EMPRESA = :EMPRESA"),
                                                           {{QStringLiteral("EMPRESA"), empresa}}, QVariant(), bancoPDV_)
                                             .toString());
    // More than eleven digits means a CNPJ, padded to 14. An eleven-digit number leaves this
    // empty, and the receiver field is then omitted.
    const QString cnpjRecebedor = cnpjEmpresa.size() > 11 ? cnpjEmpresa.rightJustified(14, u'0') : QString();
    const bool layout3 = Q_Parametros_NFCe_DBE().fieldByName("VERSAO_XML_NFCE").asString().startsWith(u'3');

    db::Query q(bancoPDV_, QStringLiteral("Q_ParteNFCe"));
    // Terminal receipts (origin T) count only with operation CRT; manual ones (M) and those
    // without an origin always count. The form is outer-joined, so a receipt without one still
    // gives a group, only without a code. VALOR_TROCO belongs to the coupon, not to the receipt.
    q.open(QStringLiteral("SELECT R.*, F.CODIGO_FORMA_PGTO_SEFAZ, F.DESC_MEIO_PAGAMENTO_SEFAZ DESC_FORMA,"
                          "       C.DESC_MEIO_PAGAMENTO_SEFAZ DESC_CUPOM, C.VALOR_TROCO"
                          "  FROM ZELTA_PDV.CUPOM_RECEBIMENTO R"
                          "  JOIN ZELTA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM"
                          "  LEFT JOIN ZELTA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO"
                          " WHERE R.ID_CUPOM = :P_ID_CUPOM"
                          "   AND ((R.ORIGEM = 'T' AND R.TEF_OPERACAO = 'CRT') OR R.ORIGEM = 'M' OR R.ORIGEM IS NULL)"
                          " ORDER BY R.ID_CUPOM_RECEBIMENTO"),
           {{QStringLiteral("P_ID_CUPOM"), idCupom}});

    if (!q.isEmpty()) {
        bool numero = false;
        // toInt reports failure for an empty or non-numeric code, and the date check is then
        // skipped.
        const int codigo = q.fieldByName("CODIGO_FORMA_PGTO_SEFAZ").asString().trimmed().toInt(&numero);
        // With code 17 and a start date of tomorrow, the user is told the date and the generation
        // stops before any payment line is added.
        if (numero && codigo >= 16 && codigo <= 19 && QDate::currentDate() < vigencia.date()) {
            const QString texto = QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ") +
                                  core::dateTimeToStr(vigencia.isValid() ? vigencia : QDateTime(QDate(1899, 12, 30), QTime(0, 0))) +
                                  QStringLiteral(" para o ambiente de ") + ambiente + u'.';
            if (janela_.RichProgresso) janela_.RichProgresso->addLine(texto, Qt::red, true);
            zelta::abort();
        }
    }

    for (q.first(); !q.eof(); q.next()) {
        auto s = [&q](const char* c) { return q.fieldByName(c).asString().trimmed(); };
        const QString codigo = s("CODIGO_FORMA_PGTO_SEFAZ");
        const bool terminal = s("ORIGEM") == u"T";
        const bool dinheiro = codigo == u"01";
        // The receipt holds the amount without the change, which is added back for cash: 37.50
        // received with 12.50 of change goes out as vPag 50.00 and vTroco 12.50. In a version 3
        // layout the change counts as zero and vTroco is not written.
        const core::Decimal troco = dinheiro && !layout3 ? q.fieldByName("VALOR_TROCO").asDecimal() : core::Decimal(0);
        linhas << tx2::IncluirParte(QStringLiteral("YA"));
        Campos campo(linhas);
        campo(QStringLiteral("tPag_YA02"), texto(codigo));
        // Code 99 needs a description of the payment; the coupon's text is preferred, and the
        // form's is the fallback.
        if (codigo == u"99" && v120)
            campo(QStringLiteral("xPag_YA02a"), texto(s("DESC_CUPOM").isEmpty() ? s("DESC_FORMA") : s("DESC_CUPOM")));
        campo(QStringLiteral("vPag_YA03"), valor(q.fieldByName("VALOR").asDecimal() + troco));
        if (instituicao && terminal) {
            campo(QStringLiteral("CNPJPag_YA03c"), texto(soNumero(s("CNPJ_OPERADORA"))));
            campo(QStringLiteral("UFPag_YA03d"), texto(s("UF_OPERADORA")));
        }
        // "1" marks a receipt from the terminal. Codes 03 and 04 entered another way get "2", and
        // other payments omit the field.
        if (terminal) campo(QStringLiteral("tpIntegra_YA04a"), QStringLiteral("1"));
        else if (codigo == u"03" || codigo == u"04") campo(QStringLiteral("tpIntegra_YA04a"), QStringLiteral("2"));
        if (v110) {
            // With the intermediary flag sent, its CNPJ takes the place of the operator's, for
            // receipts outside the terminal too.
            if (enviouB25c == u"1") campo(QStringLiteral("CNPJ_YA05"), cnpjIntermed);
            else if (terminal) campo(QStringLiteral("CNPJ_YA05"), texto(s("CNPJ_OPERADORA")));
        }
        if (terminal) {
            // Brand and authorization come only from terminal receipts; an unknown operator still
            // gives a brand, "99".
            campo(QStringLiteral("tBand_YA06"), bandeiraCartaoNFCe(s("OPERADORA")));
            campo(QStringLiteral("cAut_YA07"), texto(s("PROTOCOLO_AUTORIZACAO")));
            if (instituicao) campo(QStringLiteral("CNPJReceb_YA07a"), texto(cnpjRecebedor));
        }
        if (dinheiro && !layout3) campo(QStringLiteral("vTroco_YA09"), valor(troco));
        linhas << tx2::SalvarParte(QStringLiteral("YA"));
    }
    // Comes once, after the payment groups, and needs both the flag and a CNPJ. A null perfil
    // drops only its own field.
    if (enviouB25c == u"1" && !cnpjIntermed.isNull()) {
        linhas << tx2::IncluirParte(QStringLiteral("YB"));
        Campos campo(linhas);
        campo(QStringLiteral("CNPJ_YB02"), cnpjIntermed);
        campo(QStringLiteral("idCadIntTran_YB03"), perfil);
        linhas << tx2::SalvarParte(QStringLiteral("YB"));
    }
}

// Appends the lines that have the document mailed to the consumer. A coupon without an address
// adds nothing, so no subject or attachment line can appear alone.
void TEDocNFCe::GerarEmailTX2NFCe(QStringList& linhas, ui::LogPane* pane, bool nfe, double idCupom) {
    Q_UNUSED(pane);
    const QString email = db::Query::scalar(QStringLiteral("SELECT EMAIL  FROM ZELTA_PDV.CUPOM  WHERE ID_CUPOM = :ID_CUPOM"),
                                            {{QStringLiteral("ID_CUPOM"), idCupom}}, QVariant(), bancoPDV_)
                              .toString()
                              .trimmed();
    if (email.isEmpty()) return;
    // These lines are instructions with their own keys and are appended directly, without passing
    // through Campos.
    linhas << QStringLiteral("EmailDestinatario=") + email;
    if (nfe) {
        linhas << QStringLiteral("Assunto= Você recebeu uma NF-e!") << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e");
    } else {
        linhas << QStringLiteral("Assunto= Você recebeu uma NFC-e!")
               << QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e");
    }
    linhas << QStringLiteral("AnexaPDF=1");
}

} // namespace zelta
