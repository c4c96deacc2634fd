/*
 * Checks how field lists turn dataset rows into JSON text. A list entry is registered under a key
 * and carries a dataset column, an API name and a type; the tests first read the global Campos
 * lists, then hand a list and an in-memory dataset to RegistroParaJSON for one row or
 * DataSetParaJSON for the whole set. Member order is checked on the raw text, because QJsonObject
 * keeps its keys sorted and would hide it, while most single values are checked after parsing.
 */
#include "frame/UDeDadosParaJSON.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/MemDataset.h"
#include "tests/frame/FrameFixture.h"
#include "tests/platform/core/QStringPrinter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zelta::test {
namespace {

using BankSlipFieldMap = FrameTest;

// Gives the keys the entries are registered under, in list order. In CamposTitulo the key repeats
// the dataset column, while in the Cedente, Conta and Convenio lists it is the only name an entry
// has.
QStringList chaves(const TListaCamposJSON& lista) {
    QStringList k;
    for (int i = 0; i < lista.Count(); ++i) k << lista.Strings(i);
    return k;
}

// An entry without an API name still adds an empty string, so positions in the result match
// positions in the list.
QStringList nomesAPI(const TListaCamposJSON& lista) {
    QStringList k;
    for (int i = 0; i < lista.Count(); ++i) k << lista.Objects(i)->FNomeColunaAPI;
    return k;
}

// The names of an object's members in the order the text has them.
QStringList ordemDasChaves(const QString& objeto) {
    QStringList nomes;
    // A name is quoted text right after a brace or comma and right before a colon, so
    // {"A":1,"B":2} gives A, B. The text must be compact, as a space beside the punctuation would
    // stop the match, and flat, as the names of nested objects would be listed too.
    static const QRegularExpression membro(QStringLiteral("[{,]\"([^\"]*)\":"));
    for (auto it = membro.globalMatch(objeto); it.hasNext();) nomes << it.next().captured(1);
    return nomes;
}

TEST_F(BankSlipFieldMap, StartUpBuildsTheFiveListsAndUnloadFreesThem) {
    // ASSERT rather than EXPECT, because the counts below dereference these pointers and a null
    // one would crash the run instead of failing the test.
    ASSERT_NE(CamposTitulo, nullptr);
    ASSERT_NE(CamposImpressao, nullptr);
    ASSERT_NE(CamposCedente, nullptr);
    ASSERT_NE(CamposConta, nullptr);
    ASSERT_NE(CamposConvenio, nullptr);
    EXPECT_EQ(CamposTitulo->Count(), 58);
    EXPECT_EQ(CamposImpressao->Count(), 1);
    EXPECT_EQ(CamposCedente->Count(), 11);
    EXPECT_EQ(CamposConta->Count(), 10);
    EXPECT_EQ(CamposConvenio->Count(), 15);
    // Unloading must reset the pointer as well as free the list. Building again must then give 58
    // entries, not 116, and it leaves the lists in place when the test ends.
    LiberaCamposJSON();
    EXPECT_EQ(CamposTitulo, nullptr);
    CriaCamposJSON();
    EXPECT_EQ(CamposTitulo->Count(), 58);
}

TEST_F(BankSlipFieldMap, TitleListInOrderWithColumnsKeysAndTypes) {
    // The API names fix the order in which members are written, so the whole list is compared at
    // once and a swap of two entries fails.
    const QStringList api = nomesAPI(*CamposTitulo);
    const QStringList esperado = QStringLiteral(
        "TituloLocalPagamento CedenteContaNumero CedenteContaNumeroDV CedenteConvenioNumero CedenteContaCodigoBanco "
        "SacadoCPFCNPJ SacadoEmail SacadoEnderecoNumero SacadoEnderecoBairro SacadoEnderecoCep SacadoEnderecoCidade "
        "SacadoEnderecoComplemento SacadoEnderecoLogradouro SacadoEnderecoPais SacadoEnderecoUf SacadoNome "
        "SacadoTelefone SacadoCelular TituloDataEmissao TituloDataVencimento TituloNossoNumero TituloNumeroDocumento "
        "TituloValor TituloAceite TituloDocEspecie TituloCodDesconto TituloDataDesconto TituloValorDescontoTaxa "
        "TituloCodDesconto2 TituloDataDesconto2 TituloValorDescontoTaxa2 TituloCodigoJuros TituloDataJuros "
        "TituloValorJuros TituloCodigoMulta TituloDataMulta TituloValorMultaTaxa TituloCodProtesto TituloPrazoProtesto "
        "TituloCodBaixaDevolucao TituloPrazoBaixa TituloSacadorAvalista TituloSacadorAvalistaEndereco "
        "TituloSacadorAvalistaCidade TituloSacadorAvalistaCEP TituloSacadorAvalistaUF TituloInscricaoSacadorAvalista "
        "TituloEmissaoBoleto TituloCategoria TituloPostagemBoleto TituloCodEmissaoBloqueto TituloOutrosAcrescimos "
        "TituloInformacoesAdicionais TituloInstrucoes TituloParcela TituloVariacaoCarteira TituloCodigoReferencia "
        "TituloTipoCobranca").split(u' ');
    EXPECT_EQ(api, esperado);

    // Columns of entries 0 to 24, matched by position with the API names above: entry 5, for
    // example, reads CNPJ_CLIENTE and writes SacadoCPFCNPJ. Where no separate column name exists,
    // as for SacadoTelefone, the column repeats the API name.
    const QStringList colunas = QStringLiteral(
        "LOCAL_PAGAMENTO CONTA_CORRENTE_DEFAULT DIGITO_CONTA_CORRENTE_DEFAULT ID_ESPECIE_COBRANCA CODIGO_BANCO "
        "CNPJ_CLIENTE EMAIL_FINANCEIRO ENDERECO_NUMERO_PLUGBOLETO BAIRRO CEP CIDADE COMPLEMENTO_CEDENTE ENDERECO "
        "SacadoEnderecoPais UF NOME_CLIENTE SacadoTelefone SacadoCelular DATA_EMISSAO DATA_VENCIMENTO "
        "NUMERO_TITULO_BANCO NUMERO_TITULO VALOR ACEITE_COBRANCA TituloDocEspecie").split(u' ');
    for (int i = 0; i < colunas.size(); ++i) {
        EXPECT_EQ(CamposTitulo->Objects(i)->FNomeColunaDataSet, colunas[i]) << i;
        EXPECT_EQ(CamposTitulo->Strings(i), colunas[i]) << i;
        // Entry 22 is VALOR, the one money entry. The two date entries, 18 and 19, are plain
        // strings, so their text follows the string rule and not that of tpDate.
        EXPECT_EQ(CamposTitulo->Objects(i)->FTipoDoCampoJSON, i == 22 ? tpMoney : tpString) << i;
    }
    // From entry 25 on, only these seven read a column. The others must have an empty column and
    // an empty key, which means many entries share the same empty key.
    const QMap<QString, QString> comColuna = {
        {QStringLiteral("TituloDataDesconto"), QStringLiteral("DATA_DESCONTO")},
        {QStringLiteral("TituloValorDescontoTaxa"), QStringLiteral("DESCONTO")},
        {QStringLiteral("TituloCodigoMulta"), QStringLiteral("TituloCodigoMulta")},
        {QStringLiteral("TituloDataMulta"), QStringLiteral("TituloDataMulta")},
        {QStringLiteral("TituloValorMultaTaxa"), QStringLiteral("MULTA")},
        {QStringLiteral("TituloCodProtesto"), QStringLiteral("TituloCodProtesto")},
        {QStringLiteral("TituloPrazoProtesto"), QStringLiteral("DIAS_PROTESTO")},
    };
    int comColunas = 0;
    for (int i = 25; i < CamposTitulo->Count(); ++i) {
        const TDeDadosParaJSON* c = CamposTitulo->Objects(i);
        // QMap::value gives a null QString for a name that is not in the map, and that compares
        // equal to the empty column expected there.
        const QString coluna = comColuna.value(c->FNomeColunaAPI);
        EXPECT_EQ(c->FNomeColunaDataSet, coluna) << c->FNomeColunaAPI.toStdString();
        EXPECT_EQ(CamposTitulo->Strings(i), coluna);
        EXPECT_EQ(c->FTipoDoCampoJSON, tpString);
        if (!coluna.isEmpty()) ++comColunas;
    }
    // 25 entries from the first part plus these 7 make 32. The loop alone would not notice a name
    // in comColuna that the list lacks, but this count would come out lower.
    EXPECT_EQ(comColunas + 25, 32);
}

TEST_F(BankSlipFieldMap, PrintAndKeyedListsInOrderWithTheirTypes) {
    EXPECT_EQ(CamposImpressao->Strings(0), QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    EXPECT_EQ(CamposImpressao->Objects(0)->FNomeColunaAPI, QStringLiteral("TipoImpressao"));
    // The integer type makes the value appear as a bare number in the output, unlike the quoted
    // strings of the title list.
    EXPECT_EQ(CamposImpressao->Objects(0)->FTipoDoCampoJSON, tpInteger);

    EXPECT_EQ(chaves(*CamposCedente),
              QStringLiteral("CedenteRazaoSocial CedenteNomeFantasia CedenteCPFCNPJ CedenteEnderecoLogradouro "
                             "CedenteEnderecoNumero CedenteEnderecoComplemento CedenteEnderecoBairro CedenteEnderecoCEP "
                             "CedenteEnderecoCidadeIBGE CedenteTelefone CedenteEmail").split(u' '));
    EXPECT_EQ(chaves(*CamposConta),
              QStringLiteral("ContaCodigoBanco ContaAgencia ContaAgenciaDV ContaNumero ContaNumeroDV ContaTipo "
                             "ContaCodigoBeneficiario ContaCodigoEmpresa ContaValidacaoAtiva ContaImpressaoAtualizada")
                  .split(u' '));
    EXPECT_EQ(chaves(*CamposConvenio),
              QStringLiteral("ConvenioNumero ConvenioDescricao ConvenioCarteira ConvenioEspecie ConvenioPadraoCNAB "
                             "ConvenioReiniciarDiariamente ConvenioNumeroRemessa ConvenioUtilizaVan Conta "
                             "ConvenioDensidaDeRemessa ConvenioApiId ConvenioApiKey ConvenioApiSecret ConvenioEstacao "
                             "ConvenioNossoNumeroBanco").split(u' '));
    // Names in neither of these two groups must be strings, even where they sound numeric, such as
    // ConvenioNumeroRemessa or ContaNumero.
    const QStringList booleanos = {QStringLiteral("ContaValidacaoAtiva"), QStringLiteral("ContaImpressaoAtualizada"),
                                   QStringLiteral("ConvenioReiniciarDiariamente"), QStringLiteral("ConvenioUtilizaVan"),
                                   QStringLiteral("ConvenioNossoNumeroBanco")};
    const QStringList inteiros = {QStringLiteral("Conta"), QStringLiteral("ConvenioDensidaDeRemessa")};
    for (const TListaCamposJSON* lista : {CamposCedente, CamposConta, CamposConvenio}) {
        for (int i = 0; i < lista->Count(); ++i) {
            const TDeDadosParaJSON* c = lista->Objects(i);
            // These three lists hold only keys and types. With both names empty, the key is what
            // identifies an entry.
            EXPECT_TRUE(c->FNomeColunaDataSet.isEmpty());
            EXPECT_TRUE(c->FNomeColunaAPI.isEmpty());
            const TJSONTipoCampo tipo = booleanos.contains(lista->Strings(i)) ? tpBoolean
                                        : inteiros.contains(lista->Strings(i)) ? tpInteger
                                                                               : tpString;
            EXPECT_EQ(c->FTipoDoCampoJSON, tipo) << lista->Strings(i).toStdString();
        }
    }
}

// A title row as the slip query gives it, with its columns in an order of its own.
void titulos(db::MemDataset& ds) {
    // VALOR is the first column here but entry 22 of the title list, so output that followed the
    // dataset's order would fail the order check.
    ds.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    ds.addField(QStringLiteral("NOME_CLIENTE"), db::FieldType::String, db::FieldKind::Data, 60);
    ds.addField(QStringLiteral("TituloCodDesconto"), db::FieldType::String, db::FieldKind::Data, 10);
    ds.addField(QStringLiteral("LOCAL_PAGAMENTO"), db::FieldType::String, db::FieldKind::Data, 60);
    ds.addField(QStringLiteral("DATA_VENCIMENTO"), db::FieldType::DateTime);
    ds.addField(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), db::FieldType::Integer);
    ds.open();
    ds.append();
    ds.fieldByName("VALOR").setAsFloat(1234.5);
    // Carries an accented capital and double quotes, to show what happens to accents and that
    // quotes are escaped.
    ds.fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("ÁGUA \"Clara\" Ltda"));
    // This column has the same name as an API name whose entry reads no column. The 7 must
    // therefore not reach the output, which proves that values are looked up by column and never
    // by API name.
    ds.fieldByName("TituloCodDesconto").setAsString(QStringLiteral("7"));
    ds.fieldByName("LOCAL_PAGAMENTO").setAsString(QStringLiteral("Pagável em qualquer banco"));
    ds.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    ds.fieldByName("TIPO_IMPRESSAO_PLUGBOLETO").setAsInteger(2);
    ds.post();
    // The second row fills in VALOR alone, so its other fields are null and show what an existing
    // but empty column gives.
    ds.append();
    ds.fieldByName("VALOR").setAsFloat(0.5);
    ds.post();
}

TEST_F(BankSlipFieldMap, ObjectsFollowTheListOrderWithValuesAndDefaults) {
    db::MemDataset ds;
    titulos(ds);
    // Appending leaves the dataset on the second row, and RegistroParaJSON writes the current row,
    // so the cursor has to go back first.
    ds.first();
    const QString objeto = RegistroParaJSON(ds, *CamposTitulo);
    EXPECT_EQ(ordemDasChaves(objeto), nomesAPI(*CamposTitulo));
    const QJsonObject lido = QJsonDocument::fromJson(objeto.toUtf8()).object();
    // Parsing merges members of the same name, so a size of 58 also shows that no API name occurs
    // twice.
    ASSERT_EQ(lido.size(), 58);
    EXPECT_EQ(lido.value(QStringLiteral("TituloLocalPagamento")).toString(), QStringLiteral("Pagável em qualquer banco"));
    // The accent of ÁGUA is gone here, while the one in Pagável above is kept.
    EXPECT_EQ(lido.value(QStringLiteral("SacadoNome")).toString(), QStringLiteral("AGUA \"Clara\" Ltda"));
    // Money is written as text with a point between thousands, a comma for decimals and two
    // places: 1234.5 becomes 1.234,50.
    EXPECT_EQ(lido.value(QStringLiteral("TituloValor")).toString(), QStringLiteral("1.234,50"));
    // A date column read through a string entry comes out with slashes; the tpDate entries of a
    // later test give dashes.
    EXPECT_EQ(lido.value(QStringLiteral("TituloDataVencimento")).toString(), QStringLiteral("31/12/2024"));
    // Comparing QJsonValue objects is stricter than calling toString(), which would give an empty
    // string for a null or an absent member too.
    EXPECT_EQ(lido.value(QStringLiteral("SacadoEmail")), QJsonValue(QString()));       // no such column
    EXPECT_EQ(lido.value(QStringLiteral("TituloCodDesconto")), QJsonValue(QString())); // its entry reads no column
    // Looks at the raw text for what parsing would hide: the first member, the lack of spaces, and
    // the escaped quotes.
    EXPECT_TRUE(objeto.startsWith(QStringLiteral("{\"TituloLocalPagamento\":\"Pagável em qualquer banco\",")));
    EXPECT_TRUE(objeto.contains(QStringLiteral("\"SacadoNome\":\"AGUA \\\"Clara\\\" Ltda\"")));

    EXPECT_EQ(RegistroParaJSON(ds, *CamposImpressao), QStringLiteral("{\"TipoImpressao\":2}"));
}

TEST_F(BankSlipFieldMap, DataSetParaJSON_OneObjectPerRowWithoutMoving) {
    db::MemDataset ds;
    titulos(ds);
    ds.first();
    const QString texto = DataSetParaJSON(ds, *CamposImpressao);
    // The second row never set its print type, and a null integer is written as 0 rather than
    // null.
    EXPECT_EQ(texto, QStringLiteral("[{\"TipoImpressao\":2},{\"TipoImpressao\":0}]"));
    // The call visits both rows, yet the dataset must still be on row 1 afterwards, since a caller
    // may be in the middle of its own pass.
    EXPECT_EQ(ds.recNo(), 1);
    const QJsonArray todos = QJsonDocument::fromJson(DataSetParaJSON(ds, *CamposTitulo).toUtf8()).array();
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(todos[1].toObject().value(QStringLiteral("TituloValor")).toString(), QStringLiteral("0,50"));
    // An empty column gives an empty string, the same result as a column that does not exist.
    EXPECT_EQ(todos[1].toObject().value(QStringLiteral("SacadoNome")).toString(), QString());
}

TEST_F(BankSlipFieldMap, ValuesAndDefaultsOfEveryType) {
    TListaCamposJSON lista;
    // Pairs column kinds with entry types. INTEIRO is an integer column under tpNumeric, to set
    // against the floating REAL under the same type, and the two VAZIA columns never get a value.
    const struct {
        const char* coluna;
        TJSONTipoCampo tipo;
    } entradas[] = {{"TEXTO", tpString},    {"REAL", tpNumeric},  {"INTEIRO", tpNumeric}, {"INTEIRO2", tpInteger},
                    {"LOGICO", tpBoolean},  {"DATA", tpDate},     {"DATA2", tpDateTime},  {"REAL2", tpMoney},
                    {"VAZIA", tpDate},      {"VAZIA2", tpDateTime}};
    for (const auto& e : entradas) {
        const QString c = QString::fromLatin1(e.coluna);
        // Key, column and API name are the same here, so each found column is governed by its own
        // entry.
        lista.Add(c, std::make_unique<TDeDadosParaJSON>(c, e.tipo, c));
    }
    // Seven entries read a column the dataset lacks, one for each type, and so show the defaults.
    // They are named after the enum's number, F0 for tpString up to F6 for tpMoney, and are all
    // registered under the empty key, which the list must accept more than once.
    for (TJSONTipoCampo t : {tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney})
        lista.Add(QString(), std::make_unique<TDeDadosParaJSON>(QStringLiteral("FALTA"), t,
                                                                QStringLiteral("F") + QString::number(int(t))));
    db::MemDataset ds;
    ds.addField(QStringLiteral("TEXTO"), db::FieldType::String, db::FieldKind::Data, 10);
    for (const char* real : {"REAL", "REAL2"}) ds.addField(QString::fromLatin1(real), db::FieldType::Float);
    for (const char* inteiro : {"INTEIRO", "INTEIRO2"}) ds.addField(QString::fromLatin1(inteiro), db::FieldType::Integer);
    ds.addField(QStringLiteral("LOGICO"), db::FieldType::Boolean);
    for (const char* data : {"DATA", "DATA2", "VAZIA", "VAZIA2"}) ds.addField(QString::fromLatin1(data), db::FieldType::DateTime);
    ds.open();
    ds.append();
    // The tab must come out as the two characters \t, because a raw control character is not valid
    // inside a JSON string.
    ds.fieldByName("TEXTO").setAsString(QStringLiteral("x\ty"));
    ds.fieldByName("REAL").setAsFloat(-1234567.891);
    ds.fieldByName("REAL2").setAsFloat(-1234567.891);
    ds.fieldByName("INTEIRO").setAsInteger(42);
    ds.fieldByName("INTEIRO2").setAsInteger(-7);
    ds.fieldByName("LOGICO").setAsBoolean(true);
    // The same moment goes into DATA and DATA2: tpDate drops the time, while tpDateTime keeps it
    // down to the 7 milliseconds, written as .007.
    ds.fieldByName("DATA").setAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(10, 5, 0, 7)));
    ds.fieldByName("DATA2").setAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(10, 5, 0, 7)));
    ds.post();
    // Under tpNumeric the floating value is quoted with a decimal comma and all its decimals, but
    // the integer stays a bare 42. Money rounds -1234567.891 to -1.234.567,89. Empty and missing
    // dates both give null, and a missing money column gives a bare 0 although a found one gives
    // quoted text.
    EXPECT_EQ(RegistroParaJSON(ds, lista).toStdString(),
              "{\"TEXTO\":\"x\\ty\",\"REAL\":\"-1234567,891\",\"INTEIRO\":42,\"INTEIRO2\":-7,"
              "\"LOGICO\":true,\"DATA\":\"31-12-2024\",\"DATA2\":\"31-12-2024T10:05:00.007\","
              "\"REAL2\":\"-1.234.567,89\",\"VAZIA\":null,\"VAZIA2\":null,"
              "\"F0\":\"\",\"F1\":0,\"F2\":0,\"F3\":false,\"F4\":null,\"F5\":null,\"F6\":0}");
}

TEST_F(BankSlipFieldMap, AFoundColumnIsWrittenAsTheEntryRegisteredUnderItsName) {
    // Two entries read the same column; the one registered under its name decides.
    TListaCamposJSON lista;
    lista.Add(QStringLiteral("VALOR"), std::make_unique<TDeDadosParaJSON>(QStringLiteral("VALOR"), tpMoney, QStringLiteral("Primeiro")));
    // The column name is in lower case and the key is empty. The column is still found, so the
    // lookup ignores case, but the entry's own type and API name are not used.
    lista.Add(QString(), std::make_unique<TDeDadosParaJSON>(QStringLiteral("valor"), tpInteger, QStringLiteral("Segundo")));
    db::MemDataset ds;
    ds.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    ds.open();
    ds.append();
    ds.fieldByName("VALOR").setAsFloat(2.5);
    ds.post();
    // Both entries find VALOR, and the entry registered under that key supplies type and name, so
    // 2.5 appears twice as "Primeiro":"2,50". The comparison is on text because parsing would
    // merge the repeated name.
    EXPECT_EQ(RegistroParaJSON(ds, lista), QStringLiteral("{\"Primeiro\":\"2,50\",\"Primeiro\":\"2,50\"}"));
}

} // namespace
} // namespace zelta::test
