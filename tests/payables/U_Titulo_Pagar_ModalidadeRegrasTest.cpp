// The checks a payment mode passes before it is stored, bank by bank.
#include "frame/U_DocumentoPessoa.h"
#include "payables/titles/U_Titulo_Pagar_Modalidade_Regras.h"

#include <gtest/gtest.h>

namespace zelta {
namespace {

using core::Decimal;

// Amounts enter as decimal text and never pass through a double, so two cases written one cent
// apart are exactly one cent apart when a rule compares them.
Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

// A title of R$ 1.000,37 net, R$ 1.023,47 updated, with no mode yet.
ContextoModalidade Titulo() {
    // The updated value alone differs, by 23,10, so a test can tell which amount a rule accepted.
    // The total launched, the paid total, the layout, the document setting and the write-back
    // callback stay at their defaults; a test that needs them sets them on its own copy.
    ContextoModalidade c;
    c.valorLiquido = D("1000.37");
    c.valor = D("1000.37");
    c.valorAberto = D("1000.37");
    c.valorAtualizado = D("1023.47");
    return c;
}

// A credit mode of bank 1 for R$ 412,19, being inserted.
LinhaModalidade Credito(int banco = 1, const char* modalidade = "01") {
    // The paying bank and the supplier's bank start out equal, and 412,19 is far below the title's
    // 1.000,37, so neither a same-bank rule nor the amount rule refuses the line unless a test
    // changes those fields. A test of a rule for different banks must overwrite bancoFornecedor
    // after this call.
    LinhaModalidade l;
    l.inserindo = true;
    l.banco = banco;
    l.bancoFornecedor = banco;
    l.modalidade = QString::fromLatin1(modalidade);
    l.valor = D("412.19");
    return l;
}

// An accepted line becomes an empty string, which lets the case tables hold one expected text for
// both outcomes. A refusal carrying an empty text would look like an acceptance here.
QString Texto(const std::optional<RecusaModalidade>& r) { return r ? r->texto : QString(); }

const QString kMaior = QStringLiteral("O valor a pagar não pode ser maior que o valor do título!");

// The total already launched includes the stored amount of the line being edited, so that amount
// comes off before the new one goes on: 1000 - 100 + 150 = 1050 is over 1000, while 1000 - 100 +
// 100 is exactly the limit and passes. A line being inserted has nothing stored: 900.12 + 100.25 =
// 1000.37 passes and 100.26 goes one cent over.
TEST(ModalidadeRegras, AmountOfTheModesNeverPassesTheNetValue) {
    // Other modes 900,00, this one 100,00, title 1.000,00: editing it to 150,00 is refused, 100,00 passes;
    // the same at odd cents, where a single cent over is refused.
    const struct {
        // In order: the net value of the title, the total of its modes, what this line has stored,
        // and what the clerk now types.
        const char *liquido, *total, *gravado, *novo;
        bool inserindo, recusa;
    } casos[] = {
        {"1000", "1000", "100", "150", false, true},
        {"1000", "1000", "100", "100", false, false},
        {"1000.37", "1000.37", "100.25", "100.26", false, true},
        {"1000.37", "1000.37", "100.25", "100.25", false, false},
        {"1000.37", "900.12", "0", "100.25", true, false},
        {"1000.37", "900.12", "0", "100.26", true, true},
        // Sub-cent noise rounds away before the comparison.
        {"1000.37", "900.12", "0", "100.254", true, false},
    };
    for (const auto& k : casos) {
        ContextoModalidade c = Titulo();
        c.valorLiquido = D(k.liquido);
        c.valorTotal = D(k.total);
        // Bank 104 brings no party check of its own, so a refusal in this table can come from
        // nothing but the amount.
        LinhaModalidade l = Credito(104);
        l.inserindo = k.inserindo;
        l.valorGravado = D(k.gravado);
        l.valor = D(k.novo);
        const auto r = VerificaModalidade(l, c);
        EXPECT_EQ(Texto(r), k.recusa ? kMaior : QString()) << k.novo;
        // An accepted line returns an empty optional, so the focus is read inside this guard. An
        // amount refusal must send the clerk back to the amount field.
        if (r) {
            EXPECT_EQ(r->foco, FocoModalidade::Valor);
        }
    }
}

// The paid part is taken off the launched total before the comparison: 1000.37 - 600.18 leaves
// 400.19, and the new 600.18 brings it back to exactly 1000.37, the highest amount that still
// passes.
TEST(ModalidadeRegras, PaidModesLeaveRoomForANewOne) {
    ContextoModalidade c = Titulo();
    c.valorTotal = D("1000.37");  // everything launched...
    c.valorBaixado = D("600.18"); // ...but 600,18 of it already paid outside the limit
    LinhaModalidade l = Credito(104);
    l.valor = D("600.18");
    EXPECT_FALSE(VerificaModalidade(l, c));
    // The proposal of a new mode is what the updated value leaves uncovered.
    EXPECT_EQ(ValorNovaModalidade(D("1023.47"), D("700.31"), D("100.02")), D("423.18"));
    // With nothing launched and nothing paid, the proposal is the whole updated value. In the case
    // above, the paid part is added back: 1023.47 - 700.31 + 100.02 = 423.18.
    EXPECT_EQ(ValorNovaModalidade(D("1023.47"), D("0"), D("0")), D("1023.47"));
}

// A slip passes when its value, rounded to the cent, equals one of the title's amounts. With this
// title those are 1000.37 and 1023.47, so 1000.371 passes and 1000.36 is refused. A document value
// of zero means there is nothing to compare, and passes too.
TEST(ModalidadeRegras, SlipValueMustMatchOneOfTheTitleValues) {
    const struct {
        // The exemption follows the supplier's bank and not the paying one: the line is built for
        // bank 341 in all rows, and the row with 33 here passes although 999.99 matches no amount
        // of the title.
        int bancoFornecedor;
        const char* documento;
        bool recusa;
    } casos[] = {
        {341, "1023.47", false}, // the updated value only (interest included)
        {341, "1000.37", false}, {341, "1000.371", false}, {341, "1000.36", true},
        {341, "0", false},       {33, "999.99", false}, // Santander slips are not compared
    };
    for (const auto& k : casos) {
        LinhaModalidade l = Credito(341, "31");
        l.bancoFornecedor = k.bancoFornecedor;
        l.valorDocumento = D(k.documento);
        const auto r = VerificaModalidade(l, Titulo());
        EXPECT_EQ(r.has_value(), k.recusa) << k.documento;
        if (r) {
            EXPECT_EQ(r->texto,
                      QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha "
                                     "digitável do Boleto. Verifique!"));
            // Unlike the refusal for too high an amount, this one puts the focus on the mode, not
            // on the value.
            EXPECT_EQ(r->foco, FocoModalidade::Modalidade);
        }
    }
}

// Bank 237 requires an account type and bank 341 does not, so the two have different texts for
// missing fields. A key type marked without a key gets a message of its own and not the general
// list, and the content of the key is judged by its type: "03" takes 11 or 14 characters, so the
// 12 in the first row are refused, and "02" must look like an e-mail address, which the text
// without an at sign does not.
TEST(ModalidadeRegras, PixTransferChecksPerBank) {
    const QString obrig237 = QStringLiteral(
        "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
        "45.\r\nFavor Verificar!");
    const QString obrig341 = QStringLiteral(
        "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.\r\nFavor "
        "Verificar!");
    const struct {
        int banco;
        const char *tipoChave, *chave, *tipoConta, *finalidade;
        QString esperado;
        // Read only when the line is refused; the value in rows with an empty expected text is
        // never compared. Badly formed keys are errors, missing fields are warnings.
        ui::MsgDlgType tipo;
    } casos[] = {
        {237, "03", "123456789012", "1", "01",
         QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."), ui::mtError},
        {237, "03", "12345678909", "1", "01", QString(), ui::mtWarning},
        {237, "03", "11222333000181", "1", "01", QString(), ui::mtWarning},
        {237, "02", "pagamentos.frigorifico.com.br", "1", "01",
         QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."), ui::mtError},
        {237, "01", "", "1", "01", QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."),
         ui::mtWarning},
        {237, "04", "+5565999123456", "", "01", obrig237, ui::mtWarning},
        {237, "04", "+5565999123456", "2", "", obrig237, ui::mtWarning},
        {341, "04", "+5565999123456", "", "01", QString(), ui::mtWarning}, // Itaú asks no account type
        {341, "04", "+5565999123456", "", "", obrig341, ui::mtWarning},
        {104, "", "", "", "", QString(), ui::mtWarning}, // other banks: no party check
    };
    for (const auto& k : casos) {
        LinhaModalidade l = Credito(k.banco, "45");
        l.tipoChave = QString::fromLatin1(k.tipoChave);
        l.chavePix = QString::fromLatin1(k.chave);
        l.tipoConta = QString::fromLatin1(k.tipoConta);
        l.finalidadeDoc = QString::fromLatin1(k.finalidade);
        const auto r = VerificaModalidade(l, Titulo());
        EXPECT_EQ(Texto(r), k.esperado) << k.banco << " " << k.chave;
        if (r) {
            EXPECT_EQ(r->tipo, k.tipo);
        }
    }
}

// Mode 47 is paid by QR code, so here the QR text takes the place of the key and key type that
// mode 45 asks for.
TEST(ModalidadeRegras, PixAccountTypeBecomesTwoDigits) {
    LinhaModalidade l = Credito(237, "47");
    l.pixQrCode = QStringLiteral("00020126580014br.gov.bcb.pix0136");
    l.tipoConta = QStringLiteral("2");
    l.finalidadeDoc = QStringLiteral("01");
    EXPECT_FALSE(VerificaModalidade(l, Titulo()));
    // The check changes the line it receives: the account type "2" comes back as "02". Callers
    // must store the line after the check, not a copy taken before it.
    EXPECT_EQ(l.tipoConta, QStringLiteral("02"));
    // The QR code is now the one missing field, since the account type and the service type are
    // still filled from the first call. The message names all three required fields whichever of
    // them is missing.
    l.pixQrCode.clear();
    EXPECT_EQ(
        Texto(VerificaModalidade(l, Titulo())),
        QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
                       "47.\r\nFavor Verificar!"));
}

// Three things decide whether the document is verified: the setting, the paying bank and the mode.
// With the setting on, mode 01 is checked for banks 1, 237, 341 and 756 and not for 104, while
// 1/11, 341/17 and 409/05 let the same wrong CPF through.
TEST(ModalidadeRegras, FavouredDocumentFollowsTheSettingAndTheBank) {
    const QString cpf = QStringLiteral("CPF do Favorecido inválido !");
    const QString cnpj = QStringLiteral("CNPJ do Favorecido inválido !");
    const struct {
        int banco;
        const char* modalidade;
        bool validar;
        // The person type picks the rule and the message: "F" is checked as a CPF, "J" as a CNPJ.
        // A document made of spaces counts as blank.
        const char *razao, *documento, *tipo;
        QString esperado;
    } casos[] = {
        {237, "01", false, "JOAO DA SILVA", "123.456.789-00", "F", QString()}, // setting off: nothing checked
        {237, "01", true, "JOAO DA SILVA", "123.456.789-00", "F", cpf},
        {237, "01", true, "JOAO DA SILVA", "123.456.789-09", "F", QString()},
        {237, "01", true, "", "  ", "F", QString()},      // blank name and document pass
        {237, "01", true, "JOAO DA SILVA", "", "F", cpf}, // a name without document does not
        {237, "01", true, "FRIGORIFICO X", "11.222.333/0001-81", "J", QString()},
        {237, "01", true, "FRIGORIFICO X", "11.222.333/0001-82", "J", cnpj},
        {1, "01", true, "JOAO DA SILVA", "123.456.789-00", "F", cpf},
        {1, "11", true, "JOAO DA SILVA", "123.456.789-00", "F", QString()}, // bank 1 slip: no party check
        {341, "17", true, "JOAO DA SILVA", "123.456.789-00", "F", QString()},
        {341, "01", true, "JOAO DA SILVA", "123.456.789-00", "F", cpf},
        {409, "05", true, "JOAO DA SILVA", "123.456.789-00", "F", QString()},
        {756, "01", true, "JOAO DA SILVA", "123.456.789-00", "F", cpf},
        {104, "01", true, "JOAO DA SILVA", "123.456.789-00", "F", QString()},
    };
    for (const auto& k : casos) {
        ContextoModalidade c = Titulo();
        c.validarCnpjCpf = k.validar;
        LinhaModalidade l = Credito(k.banco, k.modalidade);
        if (k.banco == 409) l.bancoFornecedor = 409;
        l.razaoFavorecido = QString::fromLatin1(k.razao);
        l.documentoFavorecido = QString::fromLatin1(k.documento);
        l.tipoPessoaFavorecido = QString::fromLatin1(k.tipo);
        EXPECT_EQ(Texto(VerificaModalidade(l, c)), k.esperado) << k.banco << " " << k.modalidade << " " << k.documento;
    }
}

// For bank 399, modes 01 and 34 need the supplier at the same bank, and 03 and 31 need another
// one. Bank 409 restricts mode 02 to its own accounts but leaves 01 open. A paying bank of zero is
// refused with a message of its own.
TEST(ModalidadeRegras, SameAndOtherBankRules) {
    const QString mesmo =
        QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco");
    const QString outro =
        QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes");
    const QString unibanco =
        QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.");
    const struct {
        int banco, bancoFornecedor;
        const char* modalidade;
        QString esperado;
    } casos[] = {
        {399, 237, "01", mesmo},     {399, 399, "01", QString()},
        {399, 237, "34", mesmo},     {399, 399, "03", outro},
        {399, 237, "03", QString()}, {399, 399, "31", outro},
        {409, 237, "02", unibanco},  {409, 409, "02", QString()},
        {409, 237, "01", QString()}, {0, 237, "01", QStringLiteral("É necessário informar o Banco! ")},
    };
    for (const auto& k : casos) {
        LinhaModalidade l = Credito(k.banco, k.modalidade);
        l.bancoFornecedor = k.bancoFornecedor;
        l.finalidadeDoc = QStringLiteral("22"); // keeps HSBC's party check out of the way
        EXPECT_EQ(Texto(VerificaModalidade(l, Titulo())), k.esperado)
            << k.banco << "/" << k.bancoFornecedor << " " << k.modalidade;
    }
}

// The barcode is cleared on the line itself while the check still accepts it, so the loss is
// silent: modes 01 and 03 come back without a barcode, while 11, 30 and 31 keep it.
TEST(ModalidadeRegras, SantanderKeepsTheBarcodeOnlyForSlipModes) {
    for (const char* m : {"01", "03", "11", "30", "31"}) {
        LinhaModalidade l = Credito(33, m);
        l.codigoBarra = QStringLiteral("03399876500001023479000000000000000000000101");
        EXPECT_FALSE(VerificaModalidade(l, Titulo()));
        // The expectation is worked out from the mode code, 11 or a leading 3, so a mode added to
        // the list above must fit that pattern or change this line.
        const bool mantem = QString::fromLatin1(m) == QLatin1String("11") || QString::fromLatin1(m).startsWith(u'3');
        EXPECT_EQ(l.codigoBarra.isEmpty(), !mantem) << m;
    }
}

// Bank 237 asks for the barcode and both dates under the CNAB 240 layout, while bank 756 asks even
// when the layout is empty. Two forms of missing date are covered: the null QDate and 30/12/1899,
// the day zero that an empty date field can turn into.
TEST(ModalidadeRegras, SlipModeOfCnab240NeedsBarcodeAndDates) {
    const QString barra =
        QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.");
    const QString venc = QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.");
    const QString pag = QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.");
    const struct {
        int banco;
        const char* leiaute;
        bool codigo;
        QDate vencimento, pagamento;
        QString esperado;
    } casos[] = {
        {237, "CNAB 240", false, QDate(2026, 12, 28), QDate(2026, 12, 28), barra},
        {237, "CNAB 240", true, QDate(1899, 12, 30), QDate(2026, 12, 28), venc},
        {237, "CNAB 240", true, QDate(2026, 12, 28), QDate(), pag},
        {237, "CNAB 240", true, QDate(2026, 12, 28), QDate(2026, 12, 28), QString()},
        {237, "CNAB 500", false, QDate(), QDate(), QString()}, // other layouts do not ask
        {756, "", false, QDate(2026, 12, 28), QDate(2026, 12, 28), barra},
        {756, "", true, QDate(2026, 12, 28), QDate(), pag},
    };
    for (const auto& k : casos) {
        ContextoModalidade c = Titulo();
        c.leiaute = QString::fromLatin1(k.leiaute);
        LinhaModalidade l = Credito(k.banco, "11");
        // Rows without the flag leave the barcode empty, which is what the first refusal looks
        // for.
        if (k.codigo) l.codigoBarra = QStringLiteral("23793381286000000000312345678901234567890123");
        l.vencimentoBoleto = k.vencimento;
        l.pagamentoBoleto = k.pagamento;
        const auto r = VerificaModalidade(l, c);
        EXPECT_EQ(Texto(r), k.esperado) << k.banco << " " << k.leiaute;
        if (r) {
            EXPECT_EQ(r->tipo, ui::mtError);
        }
        // Acceptance also fills the bank code as text. It is checked just for the layout that made
        // the slip rules run; the CNAB 500 row passes without a claim about this field.
        if (!r && k.banco == 237 && c.leiaute == QLatin1String("CNAB 240")) {
            EXPECT_EQ(l.codigoBanco, QStringLiteral("237"));
        }
    }
}

// The check reports the clearing through a flag on the line and still accepts it. Mode 01 raises
// the flag; mode 16 must leave it down, or the tax reference the clerk entered would be lost.
TEST(ModalidadeRegras, SicoobClearsTheTaxReferenceOutsideItsTaxMode) {
    LinhaModalidade l = Credito(756, "01");
    EXPECT_FALSE(VerificaModalidade(l, Titulo()));
    EXPECT_TRUE(l.limpaTributo);
    EXPECT_EQ(l.codigoBanco, QStringLiteral("756"));
    // A fresh line is used so that the flag raised by the first check cannot carry over into this
    // one.
    LinhaModalidade gps = Credito(756, "16");
    EXPECT_FALSE(VerificaModalidade(gps, Titulo()));
    EXPECT_FALSE(gps.limpaTributo);
}

// The account must be free of separators before a check digit can be computed, so "12345-6" is
// refused and shown in the message, and the digits are worked out once it reads "123456".
TEST(ModalidadeRegras, BradescoCreditToOtherBankRecomputesCheckDigits) {
    LinhaModalidade l = Credito(237, "31");
    l.bancoFornecedor = 237;
    l.agenciaFornecedor = QStringLiteral("3381");
    l.contaFornecedor = QStringLiteral("12345-6");
    EXPECT_EQ(
        Texto(VerificaModalidade(l, Titulo())),
        QStringLiteral("Atenção! A Conta Corrente informada(12345-6) possui caracteres especiais. Verifique o cadastro "
                       "de Entidades!"));
    l.contaFornecedor = QStringLiteral("123456");
    // Both digits start as X, a value the expected results do not contain, so the assertions below
    // fail if the check leaves either one untouched.
    l.digitoAgenciaFornecedor = QStringLiteral("X");
    l.digitoContaFornecedor = QStringLiteral("X");
    EXPECT_FALSE(VerificaModalidade(l, Titulo()));
    // 0003381: 0*2+0*7+0*6+3*5+3*4+8*3+1*2 = 53, rest 9, digit 2; 0123456: 0+7+12+15+16+15+12 = 77, rest 0, digit 0.
    EXPECT_EQ(l.digitoAgenciaFornecedor, QStringLiteral("2"));
    // A remainder of 0 would give 11 - 0 = 11, which does not fit in one digit, so it becomes 0;
    // the branch above has remainder 9 and gets 11 - 9 = 2.
    EXPECT_EQ(l.digitoContaFornecedor, QStringLiteral("0"));
}

// Writing the barcode fields back is the caller's job, handed over as a callback. It must not run
// for a refused line, and runs exactly once for an accepted one.
TEST(ModalidadeRegras, BarcodeFieldsAreWrittenBackAfterThePartyChecks) {
    int chamadas = 0;
    ContextoModalidade c = Titulo();
    // The counter is captured by reference and declared before the context, so it outlives the
    // callback. The other tests leave the callback unset and their lines are still accepted, so an
    // empty one must stay allowed.
    c.setaValorCampoBoleto = [&] { ++chamadas; };
    LinhaModalidade l = Credito(341, "45"); // refused by the PIX check: never reaches the write-back
    EXPECT_TRUE(VerificaModalidade(l, c));
    EXPECT_EQ(chamadas, 0);
    LinhaModalidade ok = Credito(104);
    EXPECT_FALSE(VerificaModalidade(ok, c));
    EXPECT_EQ(chamadas, 1);
}

// Under clearing code 009 a mode other than PIX is refused, while 018 lets mode 01 pass. For mode
// 45 the key type is asked for first and then the key, where spaces count as missing; type 05
// needs no key.
TEST(ModalidadeRegras, BanrisulPixSaveRules) {
    const QString soPix =
        QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    const QString tipo = QStringLiteral(
        "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! "
        "Por favor verifique");
    const QString chave = QStringLiteral(
        "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! "
        "Por favor verifique");
    const struct {
        int banco;
        const char *compensacao, *modalidade, *tipoChave, *chave;
        QString esperado;
    } casos[] = {
        {41, "009", "01", "", "", soPix},
        {41, "018", "01", "", "", QString()},
        {41, "009", "45", "", "", tipo},
        {41, "009", "45", "03", "   ", chave},
        {41, "009", "45", "03", "12345678909", QString()},
        {41, "009", "45", "05", "", QString()}, // bank data: no key text
        {237, "009", "01", "", "", QString()},  // other banks: nothing
    };
    for (const auto& k : casos) {
        // These rules live in a function of their own that takes plain values, so
        // VerificaModalidade accepting a line says nothing about them; a caller has to ask both.
        const auto r =
            VerificaPixBanrisul(k.banco, QString::fromLatin1(k.compensacao), QString::fromLatin1(k.modalidade),
                                QString::fromLatin1(k.tipoChave), QString::fromLatin1(k.chave));
        EXPECT_EQ(Texto(r), k.esperado) << k.banco << " " << k.modalidade << " " << k.tipoChave;
        if (r) {
            // Refusals here are shown as information, not as the warnings and errors of the other
            // PIX checks.
            EXPECT_EQ(r->tipo, ui::mtInformation);
        }
    }
}

// Worked CPF: 123456789 weighted 10 down to 2 gives 210, rest 1, so digit 0; with that 0 added and
// weights 11 down to 2 it gives 255, rest 2, so 11 - 2 = 9, hence 09. A rest below 2 yields 0. For
// the CNPJ 112223330001 the sums are 102, rest 3, digit 8, and then 120, rest 10, digit 1, hence
// 81.
TEST(DocumentoPessoa, CpfAndCnpjCheckDigits) {
    const struct {
        const char* texto;
        bool cpf, cnpj;
    } casos[] = {
        {"123.456.789-09", true, false},
        {"12345678909", true, false},
        {"123 456 789 09", true, false},
        {"123.456.789-00", false, false},
        {"123.456.789-0A", false, false}, // a letter anywhere
        {"123/456.789-09", false, false}, // a slash is no CPF separator
        {"1234567890", false, false},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-80", false, false},
        {"", false, false},
    };
    for (const auto& k : casos) {
        // Both functions run on every text, so a valid CPF is also shown not to pass as a CNPJ,
        // and the other way round. An empty text is invalid for both; accepting a blank document
        // is a decision of the mode check, not of these functions.
        EXPECT_EQ(DocumentoCPFValido(QString::fromLatin1(k.texto)), k.cpf) << k.texto;
        EXPECT_EQ(DocumentoCNPJValido(QString::fromLatin1(k.texto)), k.cnpj) << k.texto;
    }
}

} // namespace
} // namespace zelta
