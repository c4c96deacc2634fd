/*
 * Checks the functions that turn query rows, loose values and a note's e-mail addresses into the
 * lines of a TX2 text. The column-writing tests run a one-row SELECT through a query and compare
 * the whole list of lines, so order and count matter as much as content. The e-mail and model
 * tests insert their rows first, then call the generator with the note's or coupon's id. Plain
 * text helpers that need no row are checked on literal values.
 */
#include "edoc/U_eDocTX2.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/edoc/ImprimeTexto.h"

namespace zelta::test {
namespace {

// The helpers and tests agree on fixed ids: a note made by insereNota has number 4521 and
// recipient entity 3001, and carrier 10 is entity 5010. An address inserted for 3001 is therefore
// a recipient's and one for 5010 a carrier's.
class EscritorTX2Test : public EdocTest {
protected:
    // The lines escreverCamposTX2 writes for the row of `select`.
    QStringList linhas(const QString& select) {
        // The query has to be open before the call, because escreverCamposTX2 writes nothing for a
        // closed one and every case would then yield an empty list.
        db::Query q(DataBaseName());
        q.sql().setText(select);
        q.open();
        QStringList lista;
        escreverCamposTX2(lista, q);
        return lista;
    }

    // A carrier of 0 is bound as a null QVariant, so the column stays NULL instead of pointing at
    // a carrier numbered 0.
    void insereNota(int id, int transportadora = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
                               "ID_ENTIDADE_DEST, CODIGO_TRANSPORTADORA) VALUES (:id, 1, 4521, 3001, :t)"),
                params({{QStringLiteral("id"), id}, {QStringLiteral("t"), transportadora ? QVariant(transportadora) : QVariant()}}));
    }
    // The default type FA is the one buscarEmailsNota picks up; another type, such as CO, keeps
    // the address out of the lists.
    void insereEmail(int id, int entidade, const QString& email, const QString& tipo = QStringLiteral("FA")) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                               "VALUES (:id, :e, :m, :t)"),
                params({{QStringLiteral("id"), id}, {QStringLiteral("e"), entidade}, {QStringLiteral("m"), email},
                        {QStringLiteral("t"), tipo}}));
    }
    // Call it once per test: the code 10 is fixed, so a second call would insert the same carrier
    // again.
    void insereTransportadora() {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, NOME) "
                               "VALUES (10, 5010, 'PANTANAL LOGISTICA')"));
    }
};

// The field-writing rule, one row of a query per case.
TEST_F(EscritorTX2Test, EscreverCamposTX2_WritesEachColumnButTheKeyByTheRule) {
    // An empty `esperado` means that the row must produce no line at all.
    struct Caso {
        const char* nome;
        QString select;
        QStringList esperado;
    };
    // Unquoted aliases come back in upper case, which is why cUF_B02 is expected as CUF_B02. The
    // last column is taken as the key and dropped, even when an earlier column is called CHAVE.
    // For '  ABC', CR LF, '   DEF  ' the pieces are trimmed to ABC and DEF and joined as "ABC
    // DEF". The blank case selects ' ' and not '', since Oracle reads '' as NULL and a null column
    // writes no line.
    const QList<Caso> casos = {
        {"every column but the last, in order, named as the database reports",
         QStringLiteral("SELECT 'A' cUF_B02, 'B' natOp_B04, 99 id_nota FROM DUAL"),
         {QStringLiteral("CUF_B02=A"), QStringLiteral("NATOP_B04=B")}},
        {"a null column writes nothing",
         QStringLiteral("SELECT 'A' cUF_B02, NULL dEmi_B09, 'C' mod_B06, 1 id_nota FROM DUAL"),
         {QStringLiteral("CUF_B02=A"), QStringLiteral("MOD_B06=C")}},
        {"lines with leading blanks are trimmed and joined by one blank",
         QStringLiteral("SELECT '  ABC' || CHR(13) || CHR(10) || '   DEF  ' infCpl_Z03, 1 id_nota FROM DUAL"),
         {QStringLiteral("INFCPL_Z03=ABC DEF")}},
        {"bare line feeds and carriage returns also break lines",
         QStringLiteral("SELECT 'A' || CHR(10) || ' B' || CHR(13) || 'C ' x_Z03, 1 id_nota FROM DUAL"),
         {QStringLiteral("X_Z03=A B C")}},
        {"a blank value still writes the field with an empty value",
         QStringLiteral("SELECT ' ' CNPJ_E02, 1 id_nota FROM DUAL"),
         {QStringLiteral("CNPJ_E02=")}},
        {"a field and the key write one line",
         QStringLiteral("SELECT 'X' refNFe_BA02, 7 chave FROM DUAL"),
         {QStringLiteral("REFNFE_BA02=X")}},
        {"a query of one column writes nothing",
         QStringLiteral("SELECT 'X' refNFe_BA02 FROM DUAL"),
         {}},
        {"numbers are written as the field's text",
         QStringLiteral("SELECT 5101 CFOP_I08, TO_CHAR(1234.5, 'FM9999990.00') vProd_I11, 'K' chave FROM DUAL"),
         {QStringLiteral("CFOP_I08=5101"), QStringLiteral("VPROD_I11=1234.50")}},
        {"the key is the last column whatever its name",
         QStringLiteral("SELECT 'FIXO' CHAVE, 'Y' CNPJ_YB02 FROM DUAL"),
         {QStringLiteral("CHAVE=FIXO")}},
    };
    for (const Caso& caso : casos) EXPECT_EQ(linhas(caso.select), caso.esperado) << caso.nome;
}

// The list starts with INCLUIR to show that the writer appends to what the caller already has and
// does not clear it.
TEST_F(EscritorTX2Test, EscreverCamposTX2_WritesNothingForAClosedQueryAndAppends) {
    db::Query fechada(DataBaseName());
    fechada.sql().setText(QStringLiteral("SELECT 'A' cUF_B02, 1 id_nota FROM DUAL"));
    QStringList lista{QStringLiteral("INCLUIR")};
    // A closed query is no error here: nothing is thrown and the list keeps its one entry.
    escreverCamposTX2(lista, fechada);
    EXPECT_EQ(lista, QStringList{QStringLiteral("INCLUIR")});

    fechada.open();
    // The FD variant follows the same rule on the now open query: one line for cUF_B02, none for
    // the key id_nota.
    escreverCamposTX2FD(lista, fechada);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("INCLUIR"), QStringLiteral("CUF_B02=A")}));
}

// CR LF counts as one break, or the first case would hold two blanks. A final break adds no
// trailing blank. An empty line in the middle is kept as an empty piece, so A, nothing and B
// joined by single blanks give two blanks in a row. QString compares null and empty as equal, so
// the last check accepts either.
TEST(ValorCampoTX2, JoinsTrimmedLines) {
    EXPECT_EQ(valorCampoTX2(QStringLiteral("  ABC\r\n  DEF ")), QStringLiteral("ABC DEF"));
    EXPECT_EQ(valorCampoTX2(QStringLiteral("ABC\r\n")), QStringLiteral("ABC"));
    EXPECT_EQ(valorCampoTX2(QStringLiteral("\tA\t")), QStringLiteral("A"));
    EXPECT_EQ(valorCampoTX2(QStringLiteral("A\n\nB")), QStringLiteral("A  B"));
    EXPECT_EQ(valorCampoTX2(QString()), QString());
}

// The last line is ended too, while an empty list gives an empty text and not a lone line break.
TEST(TextoTX2, EndsEveryLineWithALineBreak) {
    EXPECT_EQ(textoTX2({QStringLiteral("INCLUIR"), QStringLiteral("SALVAR")}), QStringLiteral("INCLUIR\r\nSALVAR\r\n"));
    EXPECT_EQ(textoTX2({}), QString());
}

// The sequence's starting point is not known, so the test compares the two numbers with each
// other. Each call also appends its own NumLote line, leaving two lines in the list.
TEST_F(EscritorTX2Test, GerarNumeroLote_TakesTheNextLotNumberOfTheSequence) {
    QStringList lista;
    const qint64 primeiro = gerarNumeroLote(lista);
    const qint64 segundo = gerarNumeroLote(lista);
    EXPECT_EQ(segundo, primeiro + 1);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("NumLote=%1").arg(primeiro), QStringLiteral("NumLote=%1").arg(segundo)}));
}

// The address nfe@ is inserted before compras@ but expected after it, so the list is ordered by
// address and not by insertion. The CO address is left out. The carrier's address is reached from
// the note's carrier code 10 to entity 5010.
TEST_F(EscritorTX2Test, BuscarEmailsNota_JoinsTheBillingAddressesOfRecipientAndCarrier) {
    insereTransportadora();
    insereNota(1, 10);
    insereEmail(1, 3001, QStringLiteral("nfe@boamesa.com.br"));
    insereEmail(2, 3001, QStringLiteral("compras@boamesa.com.br"));
    insereEmail(3, 3001, QStringLiteral("financeiro@boamesa.com.br"), QStringLiteral("CO"));
    insereEmail(4, 5010, QStringLiteral("cte@pantanal.com.br"));
    const TEmailsNota emails = buscarEmailsNota(1);
    EXPECT_EQ(emails.destinatarios, QStringLiteral("compras@boamesa.com.br,nfe@boamesa.com.br"));
    EXPECT_EQ(emails.transportadoras, QStringLiteral("cte@pantanal.com.br"));
    EXPECT_EQ(emails.numeroDocumento, QStringLiteral("4521"));
}

TEST_F(EscritorTX2Test, GerarEmailTX2_LinesByWhichAddressesTheNoteHas) {
    insereTransportadora();
    struct Caso {
        // The same note is written in two forms: `nfe` joins addresses with commas and ends with
        // AnexaPDF=1, `nfse` joins them with semicolons and has no such line.
        const char* nome;
        bool destinatario, transportadora;
        QStringList nfe, nfse;
    };
    // The number 4521 comes from insereNota. The blank at the end of both Texto lines is part of
    // the expected value.
    const QString assuntoNFe = QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 4521");
    const QString textoNFe = QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ");
    const QString assuntoNFSe = QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 4521");
    const QString textoNFSe = QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
    const QList<Caso> casos = {
        {"both lists: recipients and carriers in copy", true, true,
         {QStringLiteral("EmailDestinatario=a@cliente.com,b@cliente.com"), QStringLiteral("EmailCCo=t@transp.com,u@transp.com"),
          assuntoNFe, textoNFe, QStringLiteral("AnexaPDF=1")},
         {QStringLiteral("EmailDestinatario=a@cliente.com;b@cliente.com"), QStringLiteral("EmailCCo=t@transp.com;u@transp.com"),
          assuntoNFSe, textoNFSe}},
        {"recipients only", true, false,
         {QStringLiteral("EmailDestinatario=a@cliente.com,b@cliente.com"), assuntoNFe, textoNFe, QStringLiteral("AnexaPDF=1")},
         {QStringLiteral("EmailDestinatario=a@cliente.com;b@cliente.com"), assuntoNFSe, textoNFSe}},
        {"carriers only go to the recipients' line", false, true,
         {QStringLiteral("EmailDestinatario=t@transp.com,u@transp.com"), assuntoNFe, textoNFe, QStringLiteral("AnexaPDF=1")},
         {QStringLiteral("EmailDestinatario=t@transp.com;u@transp.com"), assuntoNFSe, textoNFSe}},
        {"no address, no line", false, false, {}, {}},
    };
    int id = 0;
    for (const Caso& caso : casos) {
        ++id;
        // Each case gets a new note id, and the note always has carrier 10, so the stored
        // addresses alone decide which lines appear.
        insereNota(id, 10);
        // The cases reuse e-mail ids 1 to 4, and addresses left from the previous case would
        // change the lines of this one.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ENTIDADE_EMAIL"));
        if (caso.destinatario) {
            insereEmail(1, 3001, QStringLiteral("a@cliente.com"));
            insereEmail(2, 3001, QStringLiteral("b@cliente.com"));
        }
        if (caso.transportadora) {
            insereEmail(3, 5010, QStringLiteral("t@transp.com"));
            insereEmail(4, 5010, QStringLiteral("u@transp.com"));
        }
        // The NFe generator reads id_nota from the record and appends to its NFe list, so the id
        // must be set first and the record must be new for each case. The NFSe generator takes the
        // list and the id separately.
        TNFe registro;
        registro.id_nota = id;
        gerarEmailTX2NFe(registro);
        EXPECT_EQ(registro.NFe, caso.nfe) << caso.nome;
        QStringList nfse;
        gerarEmailTX2NFSe(nfse, id);
        EXPECT_EQ(nfse, caso.nfse) << caso.nome;
    }
}

TEST_F(EscritorTX2Test, GerarEmailTX2_AnAddressWithLineBreaksWritesNoLineOfItsOwn) {
    insereTransportadora();
    insereNota(1, 10);
    // TX2 is read line by line, so a break inside a stored address would start a field of its own.
    // The generator turns the inner breaks into separators: CR LF and LF here each become one
    // comma, and the whole text stays on the EmailDestinatario line.
    insereEmail(1, 3001, QStringLiteral("a@cliente.com\r\nAnexaPDF=0\nEmailCC=espiao@fora.com"));
    // A tab and a Unicode line separator at the end vanish without leaving an empty address
    // behind.
    insereEmail(2, 3001, QStringLiteral("b@cliente.com\t\u2028"));
    insereEmail(3, 5010, QStringLiteral("t@transp.com\rAssunto=Outro"));
    TNFe registro;
    registro.id_nota = 1;
    gerarEmailTX2NFe(registro);
    EXPECT_EQ(registro.NFe, (QStringList{QStringLiteral("EmailDestinatario=a@cliente.com,AnexaPDF=0,EmailCC=espiao@fora.com,b@cliente.com"),
                                         QStringLiteral("EmailCCo=t@transp.com,Assunto=Outro"),
                                         QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 4521"),
                                         QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "),
                                         QStringLiteral("AnexaPDF=1")}));
    // The record's text has exactly one line per entry.
    EXPECT_EQ(textoTX2(registro.NFe).count(u'\n'), registro.NFe.size());
    QStringList nfse;
    gerarEmailTX2NFSe(nfse, 1);
    // first() on an empty list is undefined in Qt, so the test must stop here if nothing was
    // written.
    ASSERT_FALSE(nfse.isEmpty());
    EXPECT_EQ(nfse.first(), QStringLiteral("EmailDestinatario=a@cliente.com;AnexaPDF=0;EmailCC=espiao@fora.com;b@cliente.com"));
}

// The second argument counts by its length alone. With a model of 5 the number 12 becomes "12" and
// three blanks; with a model of 3 "123456" is cut to "123". A null or empty value gives blanks for
// the full length.
TEST_F(EscritorTX2Test, CompletarDireita_PadsOrCutsToTheModelLength) {
    EXPECT_EQ(completarDireita(12, QStringLiteral("ABCDE")), QStringLiteral("12   "));
    EXPECT_EQ(completarDireita(QStringLiteral("123456"), QStringLiteral("ABC")), QStringLiteral("123"));
    EXPECT_EQ(completarDireita(QVariant(), QStringLiteral("ABCD")), QStringLiteral("    "));
    EXPECT_EQ(completarDireita(QString(), QStringLiteral("AB")), QStringLiteral("  "));
}

TEST_F(EscritorTX2Test, FormatarMascaras_ThroughTheDatabase) {
    struct CasoNumero {
        QString mascara;
        double numero;
        QString esperado;
    };
    // The first mask has no FM prefix, yet "1234.50" is expected without leading blanks. A comma
    // in the mask works as the decimal sign, 12.34567 is rounded to 12.3457, and the mask 0000
    // fills 7 up to 0007.
    const QList<CasoNumero> numeros = {
        {QStringLiteral("9999990.00"), 1234.5, QStringLiteral("1234.50")},
        {QStringLiteral("9999990,00"), 1234.5, QStringLiteral("1234,50")},
        {QStringLiteral("FM990.0000"), 12.34567, QStringLiteral("12.3457")},
        {QStringLiteral("0000"), 7, QStringLiteral("0007")},
    };
    for (const CasoNumero& c : numeros)
        EXPECT_EQ(formatarNumeroMascara(c.mascara, c.numero), c.esperado) << c.mascara.toStdString();

    // The date goes in as day/month/year text with a time. Commas in the mask come out as periods,
    // so DD,MM,YYYY gives 15.12.2026.
    EXPECT_EQ(formatarDataMascara(QStringLiteral("15/12/2026 09:30:00"), QStringLiteral("DD,MM,YYYY")), QStringLiteral("15.12.2026"));
    EXPECT_EQ(formatarDataMascara(QStringLiteral("15/12/2026 09:30:00"), QStringLiteral("YYYY-MM-DD HH24:MI")),
              QStringLiteral("2026-12-15 09:30"));
}

// Note 1 has no EFD model and note 999 does not exist; both fall back to 55. Note 2 points at
// model row 3, whose code is 65.
TEST_F(EscritorTX2Test, ModeloNota_IsTheEfdModelOr55) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
                           "VALUES (3, '65', 'NOTA FISCAL DE CONSUMIDOR ELETRONICA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_EFD) VALUES (2, 1, 3)"));
    EXPECT_EQ(modeloNota(1), QStringLiteral("55"));
    EXPECT_EQ(modeloNota(2), QStringLiteral("65"));
    EXPECT_EQ(modeloNota(999), QStringLiteral("55"));
}

// Coupons look their model up in the ZELTA_PDV table and have no default: coupon 12 is missing and
// gives an empty text, where modeloNota would answer 55.
TEST_F(EscritorTX2Test, ModeloCupom_IsTheCouponsEfdModel) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (1, '65')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (2, '59')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_EFD) VALUES (10, 1, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_EFD) VALUES (11, 1, 2)"));
    EXPECT_EQ(modeloCupom(10, DataBaseName()), QStringLiteral("65"));
    EXPECT_EQ(modeloCupom(11, DataBaseName()), QStringLiteral("59"));
    EXPECT_EQ(modeloCupom(12, DataBaseName()), QString());
}

} // namespace
} // namespace zelta::test
