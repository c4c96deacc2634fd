// The NF-e text record of billed notes: which records a note writes, in which
// order, and the fields that follow each tax situation.
#include "incoming/nfe/U_NFe_Registro.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zelta;

namespace {

using Colunas = QHash<QString, QVariant>;

// A header row whose every layout column holds its own name in lower case, so
// a record shows which column filled which field.
LinhaNFe nota(Colunas extra = {}) {
    // The defaults go in first and extra last. Inserting an existing key into a QHash replaces its
    // value, so a test can override any column or add one the layout list lacks, such as
    // SEQUENCIAL_LOCAL_ENTREGA.
    Colunas c;
    for (const char* nome : {"versao", "id", "cUF", "cNF", "natOp", "indPag", "mod", "serie", "dEmi", "dSaiEnt", "tpNF", "cMunFG",
                             "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe", "procEmi", "verProc", "xNome", "xFant", "IE", "IEST", "IM",
                             "CNAE", "CNPJ", "xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone",
                             "xNomedest", "IEdest", "ISUF", "CNPJdest", "xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest",
                             "xMundest", "UFdest", "CEPdest", "cPaisdest", "xPaisdest", "fonedest", "CNPJentr", "xLgrentr", "nroentr",
                             "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr", "vBC_ICMS", "vICMS", "vBCST_ICMS", "vST",
                             "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF", "modFrete",
                             "xNome_TRANS", "IE_TRANS", "xEnder_TRANS", "UF_TRANS", "xMun_TRANS", "placa", "UF_placa", "RNTC", "qVol",
                             "esp", "marca", "nVol", "pesoL", "pesoB", "nLacre", "infAdFisco", "infCpl"})
        c.insert(QString::fromLatin1(nome), QString::fromLatin1(nome).toLower());
    // Some columns steer the record instead of filling a field, so a lower-case name would not do.
    // This one picks the recipient's tag: 02 writes E02 and 03 writes E03.
    c.insert(QStringLiteral("TAG_E02_03"), QStringLiteral("02"));
    // Here the tag and its value come together in one column and go out as a record of their own,
    // X04, with only the closing separator added.
    c.insert(QStringLiteral("CPF_CNPJ_TRANS"), QStringLiteral("X04|61524387000170"));
    for (auto it = extra.begin(); it != extra.end(); ++it) c.insert(it.key(), it.value());
    return LinhaNFe(c);
}

// An item row built like the header, with defaults for the plainest case: ICMS situation 00, no
// IPI, and PIS and COFINS situation 01. Tests change only the columns they are about.
LinhaNFe item(Colunas extra = {}) {
    Colunas c;
    for (const char* nome : {"nItem", "infAdProd", "cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom",
                             "vUnCom", "vProd", "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc", "orig", "modBC",
                             "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST", "pRedBC",
                             "clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq", "vIPI", "vBCIPI", "pIPI", "vBC_PIS", "pPIS", "vPIS",
                             "qBCProd", "vAliqProd", "vBC_COFINS", "pCOFINS", "vCOFINS", "qBCProd_COFINS", "vAliqProd_COFINS"})
        c.insert(QString::fromLatin1(nome), QString::fromLatin1(nome).toLower());
    // The tag columns hold the number that follows the letter: N with 02 gives the record N02. Tag
    // and situation are separate columns, so a test that changes one normally has to change the
    // other.
    c.insert(QStringLiteral("TAG_N"), QStringLiteral("02"));
    c.insert(QStringLiteral("CST"), QStringLiteral("00"));
    c.insert(QStringLiteral("CRIA_TAG_O"), QStringLiteral("NAO"));
    c.insert(QStringLiteral("TAG_Q"), QStringLiteral("02"));
    c.insert(QStringLiteral("CST_PIS"), QStringLiteral("01"));
    c.insert(QStringLiteral("TAG_S"), QStringLiteral("02"));
    c.insert(QStringLiteral("CST_CONFINS"), QStringLiteral("01"));
    for (auto it = extra.begin(); it != extra.end(); ++it) c.insert(it.key(), it.value());
    return LinhaNFe(c);
}

// Splitting "A|x|\r" gives "A|x|" and an empty last piece. That piece is checked and removed, so
// callers see only real records, and a text without its final carriage return is reported here.
QStringList registros(const QString& texto) {
    QStringList r = texto.split(u'\r');
    EXPECT_EQ(r.takeLast(), QString()) << "every record ends with a carriage return";
    return r;
}

// The record of one tag (the first one when there are several).
QString registro(const QStringList& todos, const QString& tag) {
    // The whole first field is compared, so asking for N does not find N02. When the tag is absent
    // the result is an empty string, which is how the tests show that a record was not written.
    for (const QString& r : todos)
        if (r.section(u'|', 0, 0) == tag) return r;
    return QString();
}

// Reduces the records to their tags, so the order can be compared without the contents.
QStringList tags(const QStringList& todos) {
    QStringList t;
    for (const QString& r : todos) t << r.section(u'|', 0, 0);
    return t;
}

} // namespace

// Two items and no instalments: the header records come first, then the complete item block once
// per item, then totals, carrier, billing and additional information.
TEST(NFeRegistro, RecordsOfANoteInOrderWithTheChosenNumber) {
    const std::vector<LinhaNFe> itens{item(), item({{QStringLiteral("nItem"), QStringLiteral("2")}})};
    const QStringList r = registros(RegistroNFe(nota(), itens, {}, 500, QStringLiteral("Extra.")));
    // One item's block: product, ICMS, then PIS with its R records, and COFINS last. There is no O
    // record because the default item has CRIA_TAG_O set to NAO.
    const QStringList umItem{QStringLiteral("H"), QStringLiteral("I"), QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("N02"),
                             QStringLiteral("Q"), QStringLiteral("Q02"), QStringLiteral("R"), QStringLiteral("R02"), QStringLiteral("S"),
                             QStringLiteral("S02")};
    // G is missing between E05 and the first H, since the default header names no delivery place.
    QStringList esperado{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("C02"), QStringLiteral("C05"),
                         QStringLiteral("E"), QStringLiteral("E02"), QStringLiteral("E05")};
    esperado << umItem << umItem;
    esperado << QStringList{QStringLiteral("W"), QStringLiteral("W02"), QStringLiteral("X"), QStringLiteral("X03"), QStringLiteral("X04"),
                            QStringLiteral("X18"), QStringLiteral("X26"), QStringLiteral("X33"), QStringLiteral("Y"), QStringLiteral("Y02"),
                            QStringLiteral("Z")};
    EXPECT_EQ(tags(r), esperado);
    // The number comes from the argument, not from a column: 500 stands between series and issue
    // date, while the neighbouring fields show their column names.
    EXPECT_EQ(registro(r, QStringLiteral("B")),
              QStringLiteral("B|cuf|cnf|natop|indpag|mod|serie|500|demi|dsaient|tpnf|cmunfg|tpimp|tpemis|cdv|tpamb|finnfe|procemi|verproc|"));
    EXPECT_EQ(registro(r, QStringLiteral("C02")), QStringLiteral("C02|cnpj|"));
    EXPECT_EQ(registro(r, QStringLiteral("X04")), QStringLiteral("X04|61524387000170|"));
    // The extra text is joined directly to infCpl, so a caller that wants a blank between them has
    // to supply it.
    EXPECT_EQ(registro(r, QStringLiteral("Z")), QStringLiteral("Z|infadfisco|infcplExtra.|"));
    // No instalment: Y02 with four empty fields and no Y07.
    EXPECT_EQ(registro(r, QStringLiteral("Y02")), QStringLiteral("Y02|||||"));
}

// Covers the choices that depend on the header's values: the delivery place, the carrier's
// registration, the kind of recipient document and the billing records.
TEST(NFeRegistro, DeliveryPlaceExemptCarrierAndInstalments) {
    // The sequence 17 only switches the G record on; it does not appear among the fields of that
    // record.
    const LinhaNFe n = nota({{QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), 17}, {QStringLiteral("IE_TRANS"), QStringLiteral("ISENTO")},
                             {QStringLiteral("TAG_E02_03"), QStringLiteral("03")}});
    // The invoice totals stand in the first row only, and Y02 is taken from there. Each row then
    // gives one Y07, here 100.00 and 200.00 against the 300.00 of the invoice.
    const std::vector<LinhaNFe> titulos{
        LinhaNFe({{QStringLiteral("NFAT"), QStringLiteral("501")}, {QStringLiteral("VORIG"), QStringLiteral("300.00")},
                  {QStringLiteral("VDESC"), QStringLiteral(" ")}, {QStringLiteral("VLIQ"), QStringLiteral("300.00")},
                  {QStringLiteral("NDUP"), QStringLiteral("501/1")}, {QStringLiteral("DVENC"), QStringLiteral("2026-12-30")},
                  {QStringLiteral("VDUP"), QStringLiteral("100.00")}}),
        LinhaNFe({{QStringLiteral("NDUP"), QStringLiteral("501/2")}, {QStringLiteral("DVENC"), QStringLiteral("2027-01-29")},
                  {QStringLiteral("VDUP"), QStringLiteral("200.00")}}),
    };
    const QStringList r = registros(RegistroNFe(n, {}, titulos, 501, QString()));
    EXPECT_TRUE(r.contains(QStringLiteral("G|cnpjentr|xlgrentr|nroentr|xcplentr|xbairroentr|cmunentr|xmunentr|ufentr|")));
    EXPECT_EQ(registro(r, QStringLiteral("E03")), QStringLiteral("E03|cnpjdest|"));
    // ISENTO goes out as a single blank, which keeps the field in place so that the address after
    // it does not shift.
    EXPECT_EQ(registro(r, QStringLiteral("X03")), QStringLiteral("X03|xnome_trans| |xender_trans|uf_trans|xmun_trans|"));
    EXPECT_EQ(registro(r, QStringLiteral("Y02")), QStringLiteral("Y02|501|300.00| |300.00|"));
    // The instalments keep the order of the rows passed in.
    EXPECT_EQ(r.filter(QStringLiteral("Y07|")), (QStringList{QStringLiteral("Y07|501/1|2026-12-30|100.00|"),
                                                           QStringLiteral("Y07|501/2|2027-01-29|200.00|")}));
    // Without a delivery place there is no G record.
    EXPECT_TRUE(registro(registros(RegistroNFe(nota(), {}, {}, 1, QString())), QStringLiteral("G")).isEmpty());
}

// Each row gives a situation, its tag and the complete N record expected. The field names show the
// pattern: 20 adds the base reduction to the fields of 00, 10 adds the substitution fields, and 70
// and 90 have both groups.
TEST(NFeRegistro, IcmsFieldsFollowTheSituation) {
    const struct {
        const char* cst;
        const char* tag;
        const char* esperado;
    } casos[] = {
        {"00", "02", "N02|orig|00|modbc|vbc|picms|vicms|"},
        {"10", "03", "N03|orig|10|modbc|vbc|picms|vicms|modbcst|pmvast|predbcst|vbcst|picmsst|vicmsst|"},
        {"20", "04", "N04|orig|20|modbc|predbc|vbc|picms|vicms|"},
        {"30", "05", "N05|orig|30|modbcst|pmvast|predbcst|vbcst|picmsst|vicmsst|"},
        {"40", "06", "N06|orig|40|"},
        {"41", "06", "N06|orig|41|"},
        {"51", "07", "N07|orig|51|modbc|predbc|vbc|picms|vicms|"},
        {"60", "08", "N08|orig|60|vbcst|vicmsst|"},
        {"70", "09", "N09|orig|70|modbc|predbc|vbc|picms|vicms|modbcst|pmvast|predbcst|vbcst|picmsst|vicmsst|"},
        {"90", "10", "N10|orig|90|modbc|predbc|vbc|picms|vicms|modbcst|pmvast|predbcst|vbcst|picmsst|vicmsst|"},
        // A situation outside the table still ends its record after the CST.
        {"02", "06", "N06|orig|02|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cst);
        // The tag gives the record its name, but the situation decides the fields. In the last
        // row, 02 comes with tag 06 and the record stops after the situation.
        const LinhaNFe i = item({{QStringLiteral("CST"), QString::fromLatin1(c.cst)}, {QStringLiteral("TAG_N"), QString::fromLatin1(c.tag)}});
        const QStringList r = registros(RegistroNFe(nota(), {i}, {}, 1, QString()));
        EXPECT_EQ(registro(r, QStringLiteral("N") + QString::fromLatin1(c.tag)), QString::fromLatin1(c.esperado));
        // Q has to follow at once, which proves that one item writes a single N record. This holds
        // only because the default item has no O records in between.
        EXPECT_EQ(r.indexOf(QStringLiteral("Q|")), r.indexOf(registro(r, QStringLiteral("N") + QString::fromLatin1(c.tag))) + 1);
    }
}

// PIS and COFINS get the same situation and tag in each row, so one run checks both. The field
// layout follows the situation.
TEST(NFeRegistro, PisAndCofinsFieldsFollowTheSituation) {
    const struct {
        const char* cst;
        const char* tag;
        // Situations 07 and 05 share tag 04, yet only 05 is followed by R and R02, so the tag
        // alone does not decide whether those are written. Situation 99 is the one that splits its
        // values, with Q07 after Q05.
        QStringList pis; // the PIS records after Q, up to S
        const char* cofins;
    } casos[] = {
        {"01", "02", {"Q02|01|vbc_pis|ppis|vpis|", "R|vpis|", "R02|vbc_pis|ppis|"}, "S02|01|vbc_cofins|pcofins|vcofins|"},
        {"03", "03", {"Q03|03|qbcprod|valiqprod|vpis|", "R|vpis|", "R02|vbc_pis|ppis|"}, "S03|03|qbcprod_cofins|valiqprod_cofins|vcofins|"},
        {"07", "04", {"Q04|07|"}, "S04|07|"},
        {"99", "05", {"Q05|99|vpis|", "Q07|vbc_pis|ppis|", "R|vpis|", "R02|vbc_pis|ppis|"}, "S05|99|vcofins|"},
        {"05", "04", {"Q04|05|", "R|vpis|", "R02|vbc_pis|ppis|"}, "S04|05|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cst);
        const QString cst = QString::fromLatin1(c.cst), tag = QString::fromLatin1(c.tag);
        const LinhaNFe i = item({{QStringLiteral("CST_PIS"), cst}, {QStringLiteral("TAG_Q"), tag}, {QStringLiteral("CST_CONFINS"), cst},
                                 {QStringLiteral("TAG_S"), tag}});
        const QStringList r = registros(RegistroNFe(nota(), {i}, {}, 1, QString()));
        const int q = int(r.indexOf(QStringLiteral("Q|")));
        const int s = int(r.indexOf(QStringLiteral("S|")));
        // Takes everything strictly between Q and S. For situation 01, S stands four places after
        // Q, so three records are compared, and an extra or missing one fails as surely as a wrong
        // field.
        EXPECT_EQ(r.mid(q + 1, s - q - 1), c.pis);
        // value gives an empty string past the end of the list, so a missing record shows up as a
        // failed comparison instead of an invalid access.
        EXPECT_EQ(r.value(s + 1), QString::fromLatin1(c.cofins));
        if (cst == u"99") {
            EXPECT_EQ(r.value(s + 2), QStringLiteral("S07|vbc_cofins|pcofins|"));
        }
    }
}

// CRIA_TAG_O decides whether an item has IPI records at all, and TAG_O07_O08 which form they take:
// 07 writes the value and then O10 with base and rate, 08 writes the situation alone.
TEST(NFeRegistro, IpiRecordsOnlyWhenRecovered) {
    const LinhaNFe tributado = item({{QStringLiteral("CRIA_TAG_O"), QStringLiteral("SIM")}, {QStringLiteral("CST_IPI"), QStringLiteral("50")},
                                     {QStringLiteral("TAG_O07_O08"), QStringLiteral("07")}});
    QStringList r = registros(RegistroNFe(nota(), {tributado}, {}, 1, QString()));
    EXPECT_EQ(registro(r, QStringLiteral("O")), QStringLiteral("O|clenq|cnpjprod|cselo|qselo|cenq|"));
    EXPECT_EQ(registro(r, QStringLiteral("O07")), QStringLiteral("O07|50|vipi|"));
    EXPECT_EQ(registro(r, QStringLiteral("O10")), QStringLiteral("O10|vbcipi|pipi|"));

    // The value columns are still filled in this row, so the missing O10 comes from the tag and
    // not from empty data.
    const LinhaNFe isento = item({{QStringLiteral("CRIA_TAG_O"), QStringLiteral("SIM")}, {QStringLiteral("CST_IPI"), QStringLiteral("52")},
                                  {QStringLiteral("TAG_O07_O08"), QStringLiteral("08")}});
    r = registros(RegistroNFe(nota(), {isento}, {}, 1, QString()));
    EXPECT_EQ(registro(r, QStringLiteral("O08")), QStringLiteral("O08|52|"));
    EXPECT_TRUE(registro(r, QStringLiteral("O10")).isEmpty());

    // The default item says NAO, and then even the opening O record must be absent.
    r = registros(RegistroNFe(nota(), {item()}, {}, 1, QString()));
    EXPECT_TRUE(registro(r, QStringLiteral("O")).isEmpty());
}

// The count is written as given and not worked out from the text: 3 with no records still gives a
// head of 3. The records follow unchanged, straight after the head's carriage return.
TEST(NFeRegistro, BatchFileHead) {
    EXPECT_EQ(ArquivoLoteNFe(1, QStringLiteral("A|x|\r")), QStringLiteral("NOTA FISCAL|1|\rA|x|\r"));
    EXPECT_EQ(ArquivoLoteNFe(3, QString()), QStringLiteral("NOTA FISCAL|3|\r"));
}

// A separator in a value would shift every later field of its record, a line
// break would end the record early: a dash and a blank take their places.
TEST(NFeRegistro, SeparatorAndLineBreaksInsideValuesDoNotShiftFields) {
    // One value has a separator and the other has both a separator and a line break, so a single
    // note covers the two replacements in different records.
    const LinhaNFe n = nota({{QStringLiteral("xNomedest"), QStringLiteral("CASA DE CARNES | FILIAL 2")},
                             {QStringLiteral("infCpl"), QStringLiteral("Pedido 4101|entregar\r\nna doca 3")}});
    // The extra text carries a separator of its own, to show that it is treated like the column it
    // is joined to. Its leading blank is kept.
    const QStringList r = registros(RegistroNFe(n, {}, {}, 7, QStringLiteral(" Lote|12")));
    const QString e = registro(r, QStringLiteral("E"));
    EXPECT_TRUE(e.startsWith(QStringLiteral("E|CASA DE CARNES - FILIAL 2|iedest|"))) << e.toStdString();
    // The carriage return and line feed together become one blank, not two, and both separators
    // become dashes: "4101|entregar" turns into "4101-entregar" and "Lote|12" into "Lote-12".
    EXPECT_EQ(registro(r, QStringLiteral("Z")), QStringLiteral("Z|infadfisco|Pedido 4101-entregar na doca 3 Lote-12|"));
    // The records keep their field counts.
    EXPECT_EQ(e.count(u'|'),
              registro(registros(RegistroNFe(nota(), {}, {}, 7, QString())), QStringLiteral("E")).count(u'|'));
}
