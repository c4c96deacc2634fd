// Filling the default slip layout: the texts each section prints, the bank
// header rules, the instruction lines and the refusals.
#include "BoletoFixture.h"
#include "bankslip/qsBoleto.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace zelta;
using teste::texto;

namespace {

// Suffixes that tell the controls of three sections apart: none for the payer receipt, "2" for the
// registration slip and "3" for the compensation slip. The delivery receipt uses "Entrega" and is
// handled separately, because the tests look there for only some of the fields.
const char* const kFichas[] = {"", "2", "3"};

// Gives the message of the Exception thrown, or a marker when there was none. Being in the unnamed
// namespace it has internal linkage, so it does not clash with the function of the same name in
// ModeloTest.cpp.
QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("<sem erro>");
}

// Fills a fresh layout and lays it out.
print::Document preencher(TqsTitulo& t, TBoleto& b) {
    // The order is fixed: PreencherBoleto writes texts, fonts and positions into the controls, and
    // prepare() then turns those controls into pages. Tests that also look at the controls pass
    // their own layout, so they can still read it afterwards.
    t.PreencherBoleto(b);
    return b.prepare();
}

print::Document preencher(TqsTitulo& t) {
    // A new layout for each call keeps one filling from showing through in the next, which lets a
    // test change the title and fill again.
    TBoleto b;
    return preencher(t, b);
}

// Builds a control name from its base and section suffix: "txtNomeBanco" and "3" give
// "txtNomeBanco3".
QString n(const char* base, const char* s) { return QString::fromLatin1(base) + QString::fromLatin1(s); }

// Names of the logo pictures that printed.
QStringList logosImpressos(const print::Document& doc) {
    // Collects names in page and item order, so the expected lists must follow the order of the
    // sections in the layout, with the delivery receipt first. The prefix is compared without
    // regard to case.
    QStringList r;
    for (const print::Page& p : doc.pages())
        for (const print::Item& i : p.items())
            if (i.kind == print::ItemKind::Image && i.name.startsWith(QLatin1String("imgNomeBanco"), Qt::CaseInsensitive))
                r << i.name;
    return r;
}

} // namespace

TEST(PreencherBoleto, EverySectionOfThreeBanks) {
    // Expected values for one bank. Fields that do not depend on the bank are written out in the
    // loop instead, since the fixture gives all three titles the same payee, payer, dates and
    // value.
    struct Banco {
        const char* codigo;
        const char* nomeRotulo;   // bank-name label after the logo step
        const char* codigoBanco;
        const char* legendaLocal;
        const char* agencia;
        const char* nossoNumero;
        const char* carteira;
        const char* linha;
        QStringList logos;        // the logos that print, one per section
        const char* titulo;
    };
    // Bank 341 prints a logo in each section and leaves the name label empty; the other two print
    // no logo and show the name as text. In the digitable lines the last fourteen digits are the
    // same for all three: 1016 is the due date factor for 10/03/2025, and 0000123456 is the value
    // 1.234,56 in cents.
    const Banco bancos[] = {
        {"341", "", "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "1234/54321-8",
         "009/12345678-6", "009", "34190.09125 34567.861231 41234.510000 1 10160000123456",
         {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"},
         " Cobrança - 000123/1  Banco Itaú S.A. - Sacado: Açougue São João Ltda"},
        {"001", "Banco do Brasil SA", "001-9", "Local de Pagamento", "1234-5/07654321-8", "00000000012345678", "09",
         "00190.00009 00000.000000 12345.678093 4 10160000123456", {},
         " Cobrança - 000123/1  Banco do Brasil SA - Sacado: Açougue São João Ltda"},
        {"237", "BRADESCO S.A.", "237-2", "Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)",
         "1234-5/7654321-8", "09/00012345678-8", "09", "23791.23405 90001.234567 78001.234505 2 10160000123456", {},
         " Cobrança - 000123/1  BRADESCO S.A. - Sacado: Açougue São João Ltda"},
    };
    for (const Banco& banco : bancos) {
        SCOPED_TRACE(banco.codigo);
        TqsTitulo t;
        teste::montarBoleto(t, QString::fromLatin1(banco.codigo));
        // Both sections are off by default. With them on, all four are laid out, which the suffix
        // loop below and the four logos of bank 341 need.
        t.ImprimeComprovanteEntrega = aSim;
        t.ImprimeFichaRegistro = tSim;
        // The amounts fit together: 1234,56 less 10 gives the 1224,56 charged.
        t.DescontoAbatimento = core::Money::parse(QStringLiteral("10"));
        t.ValorCobrado = core::Money::parse(QStringLiteral("1224,56"));
        const print::Document doc = preencher(t);
        EXPECT_EQ(doc.title(), QString::fromUtf8(banco.titulo));
        EXPECT_EQ(logosImpressos(doc), banco.logos);
        // Checks the expected line of the table itself, an empty answer meaning no complaint. A
        // mistyped digit in the table is thus reported apart from a wrong line on the slip, which
        // the next check covers.
        EXPECT_EQ(teste::conferirLinha(QString::fromLatin1(banco.linha)), QString());
        EXPECT_EQ(texto(doc, QStringLiteral("txtLinhaDigitavel3")), QString::fromLatin1(banco.linha));
        // texto() tells two cases apart: "<ausente>" when the item is not in the document, and an
        // empty string when it is there without text. By default the payer receipt omits the
        // digitable line altogether, while the unused boxes further down are present and blank.
        EXPECT_EQ(texto(doc, QStringLiteral("txtLinhaDigitavel")), QStringLiteral("<ausente>"));
        EXPECT_EQ(texto(doc, QStringLiteral("lblReciboSacado")), QStringLiteral("Recibo do Pagador"));

        for (const char* s : {"", "2", "3", "Entrega"}) {
            SCOPED_TRACE(s);
            // Bank header, payee, dates, nosso número and value: all four sections.
            EXPECT_EQ(texto(doc, n("txtNomeBanco", s)), QString::fromUtf8(banco.nomeRotulo));
            EXPECT_EQ(texto(doc, n("txtCodigoBanco", s)), QString::fromLatin1(banco.codigoBanco));
            EXPECT_EQ(texto(doc, n("lblLocalPagamento", s)), QString::fromUtf8(banco.legendaLocal));
            EXPECT_EQ(texto(doc, n("txtLocalPagamento", s)), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
            EXPECT_EQ(texto(doc, n("txtNomeCedente", s)), QStringLiteral("FRIGORÍFICO BOA CARNE LTDA"));
            EXPECT_EQ(texto(doc, n("txtAgenciaCodigoCedente", s)), QString::fromLatin1(banco.agencia));
            EXPECT_EQ(texto(doc, n("txtDataVencimento", s)), QStringLiteral("10/03/2025"));
            EXPECT_EQ(texto(doc, n("txtNumeroDocumento", s)), QStringLiteral("000123/1"));
            // The processing date is the day the test runs, so it is computed here instead of
            // being written out like the other dates.
            EXPECT_EQ(texto(doc, n("txtDataProcessamento", s)), teste::hoje());
            EXPECT_EQ(texto(doc, n("txtNossoNumero", s)), QString::fromLatin1(banco.nossoNumero));
            EXPECT_EQ(texto(doc, n("txtEspecieMoeda", s)), QStringLiteral("R$"));
            EXPECT_EQ(texto(doc, n("txtValorDocumento", s)), QStringLiteral("1.234,56"));
        }
        EXPECT_EQ(texto(doc, QStringLiteral("txtSacadoNomeEntrega")), QStringLiteral("AÇOUGUE SÃO JOÃO LTDA"));
        for (const char* s : kFichas) {
            SCOPED_TRACE(s);
            EXPECT_EQ(texto(doc, n("txtEnderecoCedente", s)),
                      QStringLiteral("Rodovia BR-153, km 12 - Distrito Industrial - Goiânia/GO - 74000-000"));
            // The responsibility falls on the beneficiary by default; BoletoResponsabilidade set
            // to "S" changes the ending, as PayerPayeeAndGuarantorDocuments shows.
            EXPECT_EQ(texto(doc, n("lblInstrucoes", s)),
                      QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                     "responsabilidade do beneficiário.)"));
            EXPECT_EQ(texto(doc, n("txtInstrucoes", s)),
                      QStringLiteral("Não receber após 30 dias do vencimento.\nReferente à nota fiscal 123."));
            EXPECT_EQ(texto(doc, n("txtDataDocumento", s)), QStringLiteral("20/02/2025"));
            EXPECT_EQ(texto(doc, n("txtEspecieDocumento", s)), QStringLiteral("DM"));
            EXPECT_EQ(texto(doc, n("txtAceite", s)), QStringLiteral("N"));
            EXPECT_EQ(texto(doc, n("txtCarteira", s)), QString::fromLatin1(banco.carteira));
            EXPECT_EQ(texto(doc, n("txtUsoBanco", s)), QString());
            EXPECT_EQ(texto(doc, n("txtQuantidadeMoeda", s)), QString());
            EXPECT_EQ(texto(doc, n("txtValorMoeda", s)), QString());
            // The discount belongs in the first box of its pair; the one ending in "B" has to stay
            // blank, so an amount written to both is caught.
            EXPECT_EQ(texto(doc, n("txtValorDescontoAbatimento", s)), QStringLiteral("10,00"));
            EXPECT_EQ(texto(doc, n("txtValorDescontoAbatimentoB", s)), QString());
            EXPECT_EQ(texto(doc, n("txtValorMoraMulta", s)), QString());
            EXPECT_EQ(texto(doc, n("txtValorMoraMultaB", s)), QString());
            EXPECT_EQ(texto(doc, n("txtValorCobrado", s)), QStringLiteral("1.224,56"));
            EXPECT_EQ(texto(doc, n("txtSacadoNome", s)), QStringLiteral("AÇOUGUE SÃO JOÃO LTDA"));
            EXPECT_EQ(texto(doc, n("txtSacadoCPFCGC", s)), QStringLiteral("CNPJ: 98.765.432/0001-10"));
            EXPECT_EQ(texto(doc, n("txtSacadoRuaNumeroComplemento", s)), QStringLiteral("RUA DAS PALMEIRAS, 250   LOJA 2"));
            EXPECT_EQ(texto(doc, n("txtSacadoCEPBairroCidadeEstado", s)),
                      QStringLiteral("75020-010    CENTRO    ANÁPOLIS    GO"));
            EXPECT_EQ(texto(doc, n("txtCodigoBaixa", s)), QString::fromLatin1(banco.nossoNumero));
        }
        // These three names differ in letter case, so they are written out instead of being built
        // with n().
        EXPECT_EQ(texto(doc, QStringLiteral("txtCIP")), QString());
        EXPECT_EQ(texto(doc, QStringLiteral("txtCip2")), QString());
        EXPECT_EQ(texto(doc, QStringLiteral("txtCIP3")), QString());
    }
}

TEST(PreencherBoleto, PayerReceiptShowsTheDigitableLineWhenThePayeeAsks) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    // "1" turns the digitable line on in the payer receipt and swaps the receipt's caption; "0"
    // gives the same result as a title that never set the field. Exactly one of the two captions
    // prints in either case.
    t.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
    const print::Document doc = preencher(t);
    EXPECT_EQ(texto(doc, QStringLiteral("txtLinhaDigitavel")), t.CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(texto(doc, QStringLiteral("lblReciboPagador")), QStringLiteral("Recibo Pagador"));
    EXPECT_EQ(texto(doc, QStringLiteral("lblReciboSacado")), QStringLiteral("<ausente>"));

    // The same title is filled again into a new layout, so what is absent now was not merely left
    // over as hidden from the first filling.
    t.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("0");
    const print::Document sem = preencher(t);
    EXPECT_EQ(texto(sem, QStringLiteral("txtLinhaDigitavel")), QStringLiteral("<ausente>"));
    EXPECT_EQ(texto(sem, QStringLiteral("lblReciboPagador")), QStringLiteral("<ausente>"));
    EXPECT_EQ(texto(sem, QStringLiteral("lblReciboSacado")), QStringLiteral("Recibo do Pagador"));
}

TEST(PreencherBoleto, BankHeaderByBank) {
    // What one bank shows in its header. The delivery receipt has its own logo, label and size
    // because it can differ from the other sections: bank 033 has a logo on the payer receipt but
    // the name as text on the delivery receipt.
    struct Caso {
        const char* banco;
        teste::Campos campos;
        const char* logo;          // payer receipt's logo, "" for none
        const char* rotulo;        // payer receipt's bank-name label
        double tamanho;            // its font size
        const char* logoEntrega;
        const char* rotuloEntrega;
        double tamanhoEntrega;
        const char* codigo;
        const char* local;         // payment-place caption of the payer receipt (names the bank, logo or not)
    };
    // A logo does not always replace the label: 399 prints both. The correspondent can change the
    // header while the bank stays 237: 229 gives code 237-2 and 707 gives 237-4, and both reduce
    // the payment place caption to its plain form, without the bank's name.
    const Caso casos[] = {
        {"033", {}, "imgNomeBancoSantander", "", 15, "", "Santander", 15, "033-7",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência Santander)"},
        {"246", {}, "imgNomeBancoABC", "", 15, "imgNomeBancoEntregaABC", "", 9, "246-1",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência ABC do Brasil)"},
        {"399", {}, "imgNomeBanco", "HSBC", 10, "imgNomeBancoEntrega", "HSBC", 9, "399-9",
         "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
        {"707", {}, "imgNomeBancoDaycoval1", "", 10, "", "", 9, "707-2",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência DAYCOVAL)"},
        {"224", {}, "imgNomeBancoFibra1", "", 10, "", "", 9, "224-0",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência BANCO FIBRA)"},
        {"004", {}, "", "BANCO DO NORDESTE", 8, "", "BANCO DO NORDESTE", 8, "004-3",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência BANCO DO NORDESTE)"},
        {"422", {}, "", "Banco Safra", 10, "", "Banco Safra", 10, "422-7",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência Banco Safra)"},
        {"094", {}, "imgNomeBancoFinaxis", "", 10, "imgNomeBancoEntregaFinaxis", "", 9, "094-1",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência Banco FINAXIS)"},
        {"748", {}, "imgNomeBancoSicredi", "", 10, "imgNomeBancoEntregaSicredi", "", 9, "748-X",
         "Local de Pagamento (Pagável preferencialmente em qualquer Agência SICREDI)"},
        {"329", {}, "imgNomeBancoQI", "", 10, "imgNomeBancoEntregaQI", "", 9, "329-8", "Local de Pagamento"},
        {"237", {{"corr", "229"}}, "", "BRADESCO S.A.", 10, "", "BRADESCO S.A.", 10, "237-2", "Local de Pagamento"},
        {"237", {{"corr", "707"}}, "", "BRADESCO S.A.", 10, "", "BRADESCO S.A.", 10, "237-4", "Local de Pagamento"},
        {"409", {}, "", "UNIBANCO", 10, "", "UNIBANCO", 10, "409-0",
         "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."},
    };
    for (const Caso& c : casos) {
        // Bank 237 appears twice, so the trace adds the correspondent to show which row failed.
        SCOPED_TRACE(std::string(c.banco) + (c.campos.empty() ? "" : std::string(" corr ") + c.campos[0].second));
        TqsTitulo t;
        teste::montarBoleto(t, QString::fromLatin1(c.banco), c.campos);
        // Only the delivery receipt is switched on. The registration slip stays off, so at most
        // three logos are expected, in the order delivery, payer, compensation.
        t.ImprimeComprovanteEntrega = aSim;
        const print::Document doc = preencher(t);
        QStringList logos;
        if (*c.logoEntrega)
            logos << QString::fromLatin1(c.logoEntrega);
        if (*c.logo) {
            const QString logo = QString::fromLatin1(c.logo);
            // Derives the compensation slip's logo from the payer receipt's. "imgNomeBanco" is the
            // exception and becomes "imgNomeBanco03"; a final 1 is replaced, so
            // "imgNomeBancoDaycoval1" gives "imgNomeBancoDaycoval3"; other names get a 3 added, as
            // in "imgNomeBancoSantander3". A new logo control has to follow one of these patterns
            // or the table needs another column.
            logos << logo << (logo == QLatin1String("imgNomeBanco") ? QStringLiteral("imgNomeBanco03")
                                                                     : logo.chopped(logo.endsWith(u'1') ? 1 : 0) + u'3');
        }
        EXPECT_EQ(logosImpressos(doc), logos);
        for (const char* s : {"", "3"}) {
            EXPECT_EQ(texto(doc, n("txtNomeBanco", s)), QString::fromUtf8(c.rotulo));
            // The size is checked for blank labels too: it is 15 for bank 033, whose label stays
            // empty beside its logo. An empty label is therefore still an item of the document.
            EXPECT_EQ(teste::item(doc, n("txtNomeBanco", s))->font.pointSizeF(), c.tamanho);
            EXPECT_EQ(texto(doc, n("txtCodigoBanco", s)), QString::fromLatin1(c.codigo));
            EXPECT_EQ(texto(doc, n("lblLocalPagamento", s)), QString::fromUtf8(c.local));
        }
        EXPECT_EQ(texto(doc, QStringLiteral("txtNomeBancoEntrega")), QString::fromUtf8(c.rotuloEntrega));
        EXPECT_EQ(teste::item(doc, QStringLiteral("txtNomeBancoEntrega"))->font.pointSizeF(), c.tamanhoEntrega);
        EXPECT_EQ(texto(doc, QStringLiteral("txtCodigoBancoEntrega")), QString::fromLatin1(c.codigo));
    }
}

TEST(PreencherBoleto, PaymentPlaceTextAndFont) {
    // The text and the font size vary independently: 001 keeps the common text at size 7, 341
    // prints it at 8, and 409 puts its own wording in its place.
    const struct {
        const char* banco;
        const char* texto;
        double tamanho;
    } casos[] = {
        {"001", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", 7},
        {"341", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", 8},
        {"409", "Pagável em qualquer banco até o vencimento", 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        TqsTitulo t;
        teste::montarBoleto(t, QString::fromLatin1(c.banco));
        t.ImprimeComprovanteEntrega = aSim;
        const print::Document doc = preencher(t);
        for (const char* s : {"", "3"}) {
            EXPECT_EQ(texto(doc, n("txtLocalPagamento", s)), QString::fromUtf8(c.texto));
            EXPECT_EQ(teste::item(doc, n("txtLocalPagamento", s))->font.pointSizeF(), c.tamanho);
        }
        // The delivery receipt keeps the font it was designed with.
        EXPECT_EQ(teste::item(doc, QStringLiteral("txtLocalPagamentoEntrega"))->font.pointSizeF(), 7);
    }
}

TEST(PreencherBoleto, StandardInstructionLines) {
    const QString recebimento = QStringLiteral("Não receber após 30 dias do vencimento.");
    const QString nota = QStringLiteral("Referente à nota fiscal 123.");
    // Fills a new layout on each call but reads the title as it is at that moment, so the changes
    // made between calls add up. Only the compensation slip is read; splitting at the line breaks
    // lets the comparison cover the order of the lines as well.
    auto instrucoes = [](TqsTitulo& t) {
        return texto(preencher(t), QStringLiteral("txtInstrucoes3")).split(u'\n');
    };

    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    t.DataProtesto = core::toNumber(QDate(2025, 3, 20));
    // The text uses a decimal comma with one decimal, and prints with two and a thousands
    // separator: "1500,5" becomes "1.500,50".
    t.ValorAbatimento = core::Money::parse(QStringLiteral("1500,5"));
    t.ValorDesconto = core::Money::parse(QStringLiteral("12"));
    t.ValorMoraJuros = core::Money::parse(QStringLiteral("0,41"));
    t.DataMoraJuros = core::toNumber(QDate(2025, 3, 11));
    // Values the slip never prints.
    t.ValorIOF = core::Money::parse(QStringLiteral("3"));
    t.ValorOutrasDespesas = core::Money::parse(QStringLiteral("4"));

    EXPECT_EQ(instrucoes(t), (QStringList{recebimento, nota})) << "without the switch only the title's lines";

    t.GeraObsevacaoPadraoVariaveis = 1;
    // The order is protest, rebate, discount, interest, then the title's own lines. No rebate date
    // is set, so that line falls back on the due date, 10/03/2025; a discount without a date
    // simply ends after its amount.
    EXPECT_EQ(instrucoes(t), (QStringList{
                                 QStringLiteral("Protestar em 20/03/2025"),
                                 QStringLiteral("Conceder abatimento de R$ 1.500,50 para pagamento até 10/03/2025"),
                                 QStringLiteral("Conceder desconto de R$ 12,00"),
                                 QStringLiteral("Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir "
                                                "de 11/03/2025"),
                                 recebimento, nota}));

    // Either zero removes a line: the date for the protest, the amount for the interest.
    // DataMoraJuros is still set at this point, which shows that a date alone does not produce the
    // interest line.
    t.DataProtesto = 0;
    t.ValorMoraJuros = core::Money();
    // With a date of its own the rebate no longer uses the due date, and the discount gains its
    // "para pagamento até" part.
    t.DataAbatimento = core::toNumber(QDate(2025, 3, 5));
    t.DataDesconto = core::toNumber(QDate(2025, 3, 1));
    EXPECT_EQ(instrucoes(t), (QStringList{
                                 QStringLiteral("Conceder abatimento de R$ 1.500,50 para pagamento até 05/03/2025"),
                                 QStringLiteral("Conceder desconto de R$ 12,00 para pagamento até 01/03/2025"),
                                 recebimento, nota}));

    // Bank 329 prints the title's own lines first.
    TqsTitulo qi;
    teste::montarBoleto(qi, QStringLiteral("329"));
    qi.GeraObsevacaoPadraoVariaveis = 1;
    // No interest date is set, so the sentence ends at "atraso", without the "a partir de" part
    // seen above.
    qi.ValorMoraJuros = core::Money::parse(QStringLiteral("1,5"));
    EXPECT_EQ(instrucoes(qi), (QStringList{recebimento, nota, QStringLiteral("Cobrar juros de R$ 1,50 por dia de atraso")}));
}

TEST(PreencherBoleto, AssignedTitlesNameTheirPayee) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"), {{"corr", "320"}});
    t.ImprimeFichaRegistro = tSim;
    // Replaces the fixture's two lines with one, so it is plain where the title's text ends and
    // the assignment lines begin.
    t.Instrucoes = QStringList{QStringLiteral("Linha do título")};
    const print::Document doc = preencher(t);
    // Correspondent 320 adds three lines after the title's own, without
    // GeraObsevacaoPadraoVariaveis being set here. They keep the payee's name in its original case
    // and print the CNPJ and the postal code as bare digits, unlike the payee boxes, where the
    // name is in capitals and the postal code has its hyphen.
    const QStringList esperado{
        QStringLiteral("Linha do título"),
        QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a Frigorífico Boa Carne Ltda"),
        QStringLiteral("Frigorífico Boa Carne Ltda CNPJ: 12345678000195"),
        QStringLiteral("Rodovia BR-153, km 12 - 74000000 Distrito Industrial Goiânia GO"),
    };
    // All three slips must carry the same lines, the registration slip included, which is why it
    // was switched on.
    for (const char* s : kFichas)
        EXPECT_EQ(texto(doc, n("txtInstrucoes", s)).split(u'\n'), esperado) << s;
}

TEST(PreencherBoleto, RefusesEmptyOrZeroNossoNumeroBeforeWritingAnything) {
    // Any run of zeros counts as blank, not just the empty text. The message quotes the number as
    // it was given, so the empty one leaves empty parentheses.
    const struct {
        const char* nn;
        const char* erro;
    } casos[] = {
        {"000", "Nosso Número em branco ou Inválido (000)!"},
        {"", "Nosso Número em branco ou Inválido ()!"},
        {"0", "Nosso Número em branco ou Inválido (0)!"},
    };
    for (const auto& c : casos) {
        TqsTitulo t;
        teste::montarBoleto(t, QStringLiteral("341"), {{"nn", c.nn}});
        // Kept outside the call so that the layout can be examined after the exception.
        TBoleto b;
        EXPECT_EQ(mensagem([&] { t.PreencherBoleto(b); }), QString::fromUtf8(c.erro));
        // These three checks show that the refusal comes before the first write. The instructions
        // still hold the placeholder text of the design, which starts with "Linha 1"; a layout
        // filled halfway would have lost it.
        EXPECT_TRUE(b.title.isEmpty());
        EXPECT_EQ(b.Controle(QStringLiteral("txtNomeBanco3")).text, QString());
        EXPECT_EQ(b.Controle(QStringLiteral("txtInstrucoes3")).text.left(7), QStringLiteral("Linha 1"));
    }
    // A nosso número that is no number fails in the conversion, not with the blank message.
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"), {{"nn", "12A"}});
    TBoleto b;
    const QString erro = mensagem([&] { t.PreencherBoleto(b); });
    // The wording of the conversion error is not fixed here. What counts is that an Exception
    // arrives, that it is not the blank number message, and that it quotes the value refused.
    EXPECT_NE(erro, QStringLiteral("<sem erro>"));
    EXPECT_FALSE(erro.startsWith(QStringLiteral("Nosso Número em branco")));
    EXPECT_TRUE(erro.contains(QLatin1String("12A"))) << erro.toStdString();
}

TEST(PreencherBoleto, BankErrorsReachTheCaller) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("999"));
    TBoleto b;
    // This is the wording of the name lookup, not "Os boletos para o banco...", so the filling
    // stops at the bank's name and passes the error on unchanged.
    EXPECT_EQ(mensagem([&] { t.PreencherBoleto(b); }), QStringLiteral("O banco 999 não está disponível"));
}

TEST(PreencherBoleto, PayeeAddressPlacement) {
    // Places in the layout's own design units: top and left of the payee's name, top of its
    // address and top of the caption.
    struct Posicao {
        double nomeTop, nomeLeft, enderecoTop, legendaTop;
    };
    // With an address the name sits beside the caption, at left 48; without one it moves to the
    // left edge, at 8, and down: from 61 to 71 in the payer receipt. The caption moves up at the
    // same time, from 63 to 61. The address control keeps its top in both cases, since it is
    // hidden and not moved.
    const struct {
        const char* s;
        Posicao com, sem;
    } secoes[] = {
        {"", {61, 48, 74, 63}, {71, 8, 74, 61}},
        {"2", {59, 48, 72, 61}, {68, 8, 72, 59}},
        {"3", {63, 48, 76, 65}, {72, 8, 76, 61}},
    };
    // Each round takes a new title and layout, because the filling moves the controls and a reused
    // layout would start from the positions of the round before.
    for (bool comEndereco : {true, false}) {
        TqsTitulo t;
        teste::montarBoleto(t, QStringLiteral("237"));
        t.ImprimeFichaRegistro = tSim;
        if (!comEndereco)
            t.Cedente.EnderecoCedente.clear();
        TBoleto b;
        // The positions are read from the layout after the filling, and whether the address prints
        // is read from the document, so the test needs both.
        const print::Document doc = preencher(t, b);
        for (const auto& secao : secoes) {
            SCOPED_TRACE(std::string(secao.s) + (comEndereco ? " com endereço" : " sem endereço"));
            const Posicao& p = comEndereco ? secao.com : secao.sem;
            EXPECT_EQ(b.Top(n("txtNomeCedente", secao.s)), p.nomeTop);
            EXPECT_EQ(b.Left(n("txtNomeCedente", secao.s)), p.nomeLeft);
            EXPECT_EQ(b.Top(n("txtEnderecoCedente", secao.s)), p.enderecoTop);
            EXPECT_EQ(b.Top(n("lblNomeCedente", secao.s)), p.legendaTop);
            // Page 0 means that the item is nowhere in the document: without an address the
            // control is left out, not printed blank.
            EXPECT_EQ(teste::paginaDe(doc, n("txtEnderecoCedente", secao.s)), comEndereco ? 1 : 0);
        }
    }
}

TEST(PreencherBoleto, UnregisteredItauLeavesWalletAndValueBoxesEmpty) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"), {{"reg", "0"}});
    t.ImprimeFichaRegistro = tSim;
    // Amounts above zero are set on purpose, so that the blank boxes below come from the missing
    // registration and not from a lack of values.
    t.DescontoAbatimento = core::Money::parse(QStringLiteral("10"));
    t.ValorCobrado = core::Money::parse(QStringLiteral("1224,56"));
    t.ValorOutrosCreditos = core::Money::parse(QStringLiteral("2"));
    const print::Document doc = preencher(t);
    // The expected text is empty and not "<ausente>": the boxes and the two captions remain in the
    // document, only without content.
    for (const char* s : kFichas)
        for (const char* base : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                 "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            EXPECT_EQ(texto(doc, n(base, s)), QString()) << base << s;

    // Registered: the boxes hold the values above zero.
    t.CobrancaRegistrada = 1;
    // A negative amount counts as nothing to print, just like zero, so the charged value box stays
    // blank even on a registered title.
    t.ValorCobrado = core::Money::parse(QStringLiteral("-1"));
    const print::Document registrado = preencher(t);
    // The 2 of ValorOutrosCreditos, set before the first filling, shows up in the second box of
    // the fine and interest pair.
    EXPECT_EQ(texto(registrado, QStringLiteral("txtValorMoraMultaB3")), QStringLiteral("2,00"));
    EXPECT_EQ(texto(registrado, QStringLiteral("txtValorCobrado3")), QString());
    EXPECT_EQ(texto(registrado, QStringLiteral("lblOutrasDeducoes3")), QStringLiteral("(-) Outras Deduções"));
}

TEST(PreencherBoleto, SantanderWallet101PrintsRcr) {
    TqsTitulo t;
    // The wallet number does not appear on the slip for this bank; letters take its place in the
    // wallet box.
    teste::montarBoleto(t, QStringLiteral("033"), {{"cart", "101"}});
    const print::Document doc = preencher(t);
    EXPECT_EQ(texto(doc, QStringLiteral("txtCarteira")), QStringLiteral("RCR"));
    EXPECT_EQ(texto(doc, QStringLiteral("txtCarteira3")), QStringLiteral("RCR"));
}

TEST(PreencherBoleto, RegisteredHsbcPrintsItsSpeciesCurrencyAndPayeeCode) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("399"));
    t.ImprimeComprovanteEntrega = aSim;
    const print::Document doc = preencher(t);
    // The same fixture gives "DM" and "R$" for the three banks of EverySectionOfThreeBanks, so
    // both values here come from the rules of this bank.
    EXPECT_EQ(texto(doc, QStringLiteral("txtEspecieDocumento3")), QStringLiteral("PD"));
    EXPECT_EQ(texto(doc, QStringLiteral("txtEspecieMoeda3")), QStringLiteral("REAL"));
    EXPECT_EQ(texto(doc, QStringLiteral("txtEspecieMoedaEntrega")), QStringLiteral("REAL"));
    EXPECT_EQ(texto(doc, QStringLiteral("txtCodigoBaixa3")), texto(doc, QStringLiteral("txtNossoNumero3")));
    // Needed beside the comparison above, which would also hold if both boxes were blank.
    EXPECT_FALSE(texto(doc, QStringLiteral("txtCodigoBaixa3")).isEmpty());
    // The bank's own header text replaces the payee code it starts from.
    EXPECT_EQ(texto(doc, QStringLiteral("txtAgenciaCodigoCedente3")), QStringLiteral("1234/12345-06"));
}

TEST(PreencherBoleto, PayerPayeeAndGuarantorDocuments) {
    TqsTitulo t;
    // Correspondent 637 makes the payee box show the CNPJ after the name, as bare digits and six
    // spaces away, whereas the payer's and guarantor's numbers are printed with their masks.
    teste::montarBoleto(t, QStringLiteral("237"), {{"corr", "637"}});
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.SacadoAvalista.Nome = QStringLiteral("Garantia Fomento S.A.");
    t.SacadoAvalista.TipoInscricao = tiPessoaFisica; // printed as CNPJ all the same
    t.SacadoAvalista.NumeroCPFCGC = QStringLiteral("11222333000181");
    t.AceiteDocumento = adSim;
    // Moves the responsibility in the instructions caption from the beneficiary to the drawer or
    // guarantor.
    t.Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    t.Cedente.ContaBancaria.CIP = QStringLiteral("123");
    t.ImprimeFichaRegistro = tSim;
    const print::Document doc = preencher(t);
    for (const char* s : kFichas) {
        SCOPED_TRACE(s);
        EXPECT_EQ(texto(doc, n("txtSacadoCPFCGC", s)), QStringLiteral("CPF: 123.456.789-09"));
        EXPECT_EQ(texto(doc, n("txtNomeCedente", s)), QStringLiteral("FRIGORÍFICO BOA CARNE LTDA      CNPJ: 12345678000195"));
        EXPECT_EQ(texto(doc, n("txtAceite", s)), QStringLiteral("S"));
        EXPECT_EQ(texto(doc, n("lblInstrucoes", s)),
                  QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                                 "Sacador/Avalista.)"));
    }
    EXPECT_EQ(texto(doc, QStringLiteral("txtCIP")), QStringLiteral("123"));
    EXPECT_EQ(texto(doc, QStringLiteral("txtCip2")), QStringLiteral("123"));
    EXPECT_EQ(texto(doc, QStringLiteral("txtCIP3")), QStringLiteral("123"));
    for (const char* s : {"", "3"}) {
        EXPECT_EQ(texto(doc, n("lblSacadoAvalista", s)), QStringLiteral("Sacador / Avalista "));
        EXPECT_EQ(texto(doc, n("txtSacadoAvalistaNome", s)), QStringLiteral("GARANTIA FOMENTO S.A."));
        EXPECT_EQ(texto(doc, n("txtSacadoAvalistaCPFCGC", s)), QStringLiteral("CNPJ: 11.222.333/0001-81"));
    }
    EXPECT_EQ(teste::item(doc, QStringLiteral("txtSacadoAvalistaNome2")), nullptr) << "no guarantor on the registration slip";

    // Without a guarantor its caption goes too; a number of another kind prints raw.
    t.SacadoAvalista.Nome.clear();
    // This kind has neither a mask nor a CPF or CNPJ prefix, so letters and hyphen must come
    // through as typed.
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.NumeroCPFCGC = QStringLiteral("EX-4471");
    const print::Document outro = preencher(t);
    EXPECT_EQ(texto(outro, QStringLiteral("lblSacadoAvalista3")), QString());
    EXPECT_EQ(texto(outro, QStringLiteral("txtSacadoAvalistaCPFCGC3")), QString());
    EXPECT_EQ(texto(outro, QStringLiteral("txtSacadoCPFCGC3")), QStringLiteral("EX-4471"));
}

TEST(PreencherBoleto, GuarantorWithACpfPrintsTheCpfMask) {
    // The number of digits picks the mask: eleven give a CPF and fourteen a CNPJ, whatever the
    // kind says. Digits have to be counted after the punctuation is removed, since
    // "123.456.789-09" is fourteen characters long and would otherwise pass for a CNPJ.
    const struct {
        TTipoInscricao tipo;
        const char* numero;
        const char* impresso;
    } casos[] = {
        {tiPessoaFisica, "12345678909", "CPF: 123.456.789-09"},
        {tiPessoaJuridica, "12345678909", "CPF: 123.456.789-09"}, // eleven digits are a CPF whatever the kind says
        {tiOutro, "123.456.789-09", "CPF: 123.456.789-09"},
        {tiPessoaJuridica, "11222333000181", "CNPJ: 11.222.333/0001-81"},
        {tiPessoaFisica, "11222333000181", "CNPJ: 11.222.333/0001-81"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        TqsTitulo t;
        teste::montarBoleto(t, QStringLiteral("237"));
        t.SacadoAvalista.Nome = QStringLiteral("José Avalista");
        t.SacadoAvalista.TipoInscricao = c.tipo;
        t.SacadoAvalista.NumeroCPFCGC = QString::fromLatin1(c.numero);
        const print::Document doc = preencher(t);
        for (const char* s : {"", "3"})
            EXPECT_EQ(texto(doc, n("txtSacadoAvalistaCPFCGC", s)), QString::fromUtf8(c.impresso)) << s;
    }
}

TEST(PreencherBoleto, PayerAddressLinesHoldOnlyWhatTheAddressHas) {
    // Each part brings its separator only when it is present: a comma before the number, three
    // spaces before the complement, four between the parts of the city line. With only a
    // complement the street line is "GALPÃO 3", with nothing in front of it, and an address
    // without any part leaves both lines blank.
    const struct {
        const char *rua, *numero, *complemento, *cep, *bairro, *cidade, *estado;
        const char *linhaRua, *linhaCidade;
    } casos[] = {
        {"", "", "", "", "", "", "", "", ""},
        {"Rua das Palmeiras", "", "", "", "", "Anápolis", "GO", "RUA DAS PALMEIRAS", "ANÁPOLIS    GO"},
        {"Rua das Palmeiras", "250", "", "75020010", "", "Anápolis", "", "RUA DAS PALMEIRAS, 250",
         "75020-010    ANÁPOLIS"},
        {"", "", "Galpão 3", "", "Centro", "", "", "GALPÃO 3", "CENTRO"},
        {"Rua das Palmeiras", "250", "Loja 2", "75020010", "Centro", "Anápolis", "GO",
         "RUA DAS PALMEIRAS, 250   LOJA 2", "75020-010    CENTRO    ANÁPOLIS    GO"},
        // A postal code as the register keeps it, with its hyphen: all eight digits print.
        {"Avenida Fernando Corrêa da Costa", "2367", "", "78098-400", "Boa Esperança", "Cuiabá", "MT",
         "AVENIDA FERNANDO CORRÊA DA COSTA, 2367", "78098-400    BOA ESPERANÇA    CUIABÁ    MT"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhaRua);
        TqsTitulo t;
        teste::montarBoleto(t, QStringLiteral("237"));
        // A reference into the title, so the assignments below change what gets printed. They come
        // after montarBoleto and set all seven parts, even the empty ones, so that nothing of the
        // fixture's address is left in a case.
        TqsEndereco& e = t.Sacado.Endereco;
        e.Rua = QString::fromUtf8(c.rua);
        e.Numero = QString::fromUtf8(c.numero);
        e.Complemento = QString::fromUtf8(c.complemento);
        // Given as typed, with or without the hyphen. The address reduces it to digits and the
        // slip puts the hyphen back, so both "75020010" and "78098-400" print in the masked form.
        e.CEP = c.cep;
        e.Bairro = QString::fromUtf8(c.bairro);
        e.Cidade = QString::fromUtf8(c.cidade);
        e.Estado = c.estado;
        t.ImprimeFichaRegistro = tSim;
        const print::Document doc = preencher(t);
        for (const char* s : kFichas) {
            EXPECT_EQ(texto(doc, n("txtSacadoRuaNumeroComplemento", s)), QString::fromUtf8(c.linhaRua)) << s;
            EXPECT_EQ(texto(doc, n("txtSacadoCEPBairroCidadeEstado", s)), QString::fromUtf8(c.linhaCidade)) << s;
        }
    }
}

TEST(PreencherBoleto, DaycovalCorrespondentNamesTheBankBesideThePayee) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("237"), {{"corr", "707"}});
    t.ImprimeComprovanteEntrega = aSim;
    const print::Document doc = preencher(t);
    // The correspondent's name is joined to the payee in the same box, and the delivery receipt
    // has to agree with the compensation slip.
    EXPECT_EQ(texto(doc, QStringLiteral("txtNomeCedente3")), QStringLiteral("FRIGORÍFICO BOA CARNE LTDA / BANCO DAYCOVAL S.A"));
    EXPECT_EQ(texto(doc, QStringLiteral("txtNomeCedenteEntrega")),
              QStringLiteral("FRIGORÍFICO BOA CARNE LTDA / BANCO DAYCOVAL S.A"));
}

TEST(PreencherBoleto, CompensationSlipCarriesTheBarcodePicture) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    TBoleto b;
    t.PreencherBoleto(b);
    // Computed again from the title after the filling; the comparison holds because an unchanged
    // title gives the same barcode each time.
    const TqsCobCodBar codigo = t.CodigoBarra();
    // Refers to the control inside the layout, so the layout must outlive it. Checked before
    // prepare(), the control still holds a picture.
    const print::ReportItem& img = b.Controle(QStringLiteral("imgCodigoBarras3"));
    EXPECT_EQ(img.image, codigo.Imagem());
    // Laid out, the picture becomes bars of the same pattern, one design pixel per module.
    const print::Document doc = b.prepare();
    const print::Item* barras = teste::item(doc, QStringLiteral("imgCodigoBarras3"));
    // Stops here if the item is missing, because the checks below dereference it.
    ASSERT_NE(barras, nullptr);
    EXPECT_EQ(barras->kind, print::ItemKind::Bars);
    EXPECT_EQ(barras->text, codigo.Codigo);
    // The picture is one pixel wide per module, so its pixel width times LarguraModulo gives the
    // printed width. Scaling the bars to fit the control instead would break this equality.
    EXPECT_DOUBLE_EQ(barras->rect.width(), codigo.Imagem().width() * TBoleto::LarguraModulo);
    // The height does not come from the picture: it is 49 design pixels converted with Px.
    EXPECT_DOUBLE_EQ(barras->rect.height(), 49 * TBoleto::Px);
}
