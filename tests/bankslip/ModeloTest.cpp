// The slip title model: defaults, copies, the owning list, the bank code and
// the lookup of a bank's rules with its messages.
#include "TituloFixture.h"
#include "bankslip/qsCobRegras.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace zelta;

namespace {

// Runs the callable and turns its outcome into a string, so that one EXPECT_EQ checks both that it
// threw and what the message said. Only Exception is caught here; an exception of another type
// leaves the helper and fails the test by itself.
QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    // Differs from every message expected below, so a call that wrongly succeeds shows up as a
    // text mismatch.
    return QStringLiteral("<sem erro>");
}

// A title of a kind derived from TqsTitulo, for the class search of the list.
class TituloDerivado : public TqsTitulo {
    Q_OBJECT
};

} // namespace

// Reads a title straight from its constructor, without the fixture, so these are the values a
// caller gets for the fields it never sets.
TEST(TqsTitulo, Defaults) {
    TqsTitulo t;
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
    // Dates are held as numbers and zero stands for no date. The instruction line tests rely on
    // this when they set DataProtesto to 0 to drop the protest line.
    EXPECT_EQ(t.DataVencimento, 0);
    EXPECT_EQ(t.ValorDocumento, core::Money());
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    EXPECT_FALSE(t.Cedente.Cedente7posicoes);
    EXPECT_EQ(t.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);
}

// Adding or removing an enumerator ahead of one of these shifts its number and fails here. Two
// swapped neighbours that are not listed would go unnoticed, so add a line for any value whose
// number matters.
TEST(TqsTitulo, EnumerationsKeepTheirOrdinals) {
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(int(edDuplicataMercantialIndicacao), 10);
    EXPECT_EQ(int(toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(ebBancoNaoReemite), 3);
    EXPECT_EQ(int(tmOutro), 4);
}

// The state keeps its first two characters; a postal code typed with its
// mask keeps all eight digits (cutting the masked text lost the last one).
TEST(TqsEndereco, StateKeepsItsFirstCharactersAndPostalCodeItsEightDigits) {
    TqsEndereco e;
    // Three characters go in and two come out: an overlong state is cut without an error.
    e.Estado = QStringLiteral("SPX");
    EXPECT_EQ(QString(e.Estado), QStringLiteral("SP"));
    const struct {
        const char* digitado;
        const char* guardado;
    } casos[] = {
        {"01310-100", "01310100"}, {"78098-400", "78098400"}, {"78.098-400", "78098400"}, {" 78098 400 ", "78098400"},
        {"78098400", "78098400"},  {"7502", "7502"},          {"780984001", "78098400"},  {"", ""},
    };
    // One address serves all the cases, so each assignment has to replace the previous value
    // completely; the final empty case follows a full code and must leave nothing behind.
    // Separators are dropped before the cut to eight: " 78098 400 " has eleven characters yet
    // keeps all its digits, while "780984001" has nine digits and loses the last. A short code
    // such as "7502" is not padded.
    for (const auto& c : casos) {
        e.CEP = c.digitado;
        EXPECT_EQ(QString(e.CEP), QString::fromLatin1(c.guardado)) << c.digitado;
    }
}

TEST(TqsBanco, CodeIsNormalisedToThreeDigits) {
    const struct { const char* escrito; const char* lido; } casos[] = {
        {"1", "001"}, {"0237", "237"}, {"41", "041"}, {"", ""}, {"0", ""}, {"00", ""}, {"000", ""}, {" 341 ", "341"},
    };
    // "1" is padded to "001" and "0237" sheds its extra zero. Zero in any length ends up as the
    // empty code, the same as no bank at all.
    for (const auto& c : casos) {
        TqsBanco b;
        // Starting from another code matters for the cases that expect an empty result: a setter
        // that ignored such input would leave "999" here.
        b.SetCodigo(QStringLiteral("999"));
        b.SetCodigo(QString::fromLatin1(c.escrito));
        EXPECT_EQ(b.Codigo(), QString::fromLatin1(c.lido)) << c.escrito;
    }
}

TEST(TqsBanco, NameComesFromTheBankRules) {
    TqsBanco b;
    b.SetCodigo(QStringLiteral("237"));
    EXPECT_EQ(b.Nome(), QStringLiteral("BRADESCO S.A."));
    b.SetCodigo(QStringLiteral("212"));
    // The leading space belongs to the name as the rules hold it, so trimming it would fail this
    // line.
    EXPECT_EQ(b.Nome(), QStringLiteral(" Banco Original S/A"));
    b.SetCodigo(QStringLiteral("341"));
    EXPECT_EQ(b.Nome(), QStringLiteral("Banco Itaú S.A."));
    b.SetCodigo(QStringLiteral("999"));
    EXPECT_EQ(mensagem([&] { b.Nome(); }), QStringLiteral("O banco 999 não está disponível"));
    // The name is looked up without turning 229 into 237.
    b.SetCodigo(QStringLiteral("229"));
    EXPECT_EQ(mensagem([&] { b.Nome(); }), QStringLiteral("O banco 229 não está disponível"));
    // The empty code is shown as 000 in the message, although Codigo() itself returns an empty
    // string for it.
    b.SetCodigo(QString());
    EXPECT_EQ(mensagem([&] { b.Nome(); }), QStringLiteral("O banco 000 não está disponível"));
}

TEST(TqsRegistroBancos, HoldsTheTwentyEightBanks) {
    // Compares the whole list in ascending order, so registering or dropping a bank means updating
    // this list too.
    EXPECT_EQ(TqsRegistroBancos::Padrao().Codigos(),
              QStringList({"001", "004", "021", "033", "094", "104", "212", "224", "237", "246", "275", "329", "341", "347",
                           "356", "399", "409", "422", "453", "457", "479", "604", "643", "653", "707", "745", "748", "756"}));
    for (const QString& codigo : TqsRegistroBancos::Padrao().Codigos()) {
        const TqsRegraBanco* r = TqsRegistroBancos::Padrao().Buscar(codigo);
        // An ASSERT, because the lines after it dereference the pointer; an EXPECT would go on
        // with a null rule.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->NomeClasse(), QStringLiteral("TqsBanco") + codigo);
        // Each bank of the standard registry must bring all four operations. The registry does
        // accept a rule without them, as MissingOperationsHaveTheirOwnMessages shows, so this
        // check is what catches a bank registered half filled.
        EXPECT_TRUE(r->GetNomeBanco && r->CalcularDigitoNossoNumero && r->GetCampoLivreCodigoBarra && r->FormatarBoleto)
            << codigo.toStdString();
    }
}

TEST(TqsRegistroBancos, MissingBankNamesTheReportedCode) {
    TqsTitulo t;
    teste::montarTitulo(t, QString());
    EXPECT_EQ(mensagem([&] { t.CalcularDigitoNossoNumero(); }), QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
    // For 229 the slip operations put 237 in the message, while Nome() reports 229 as it stands.
    // Bank 237 is itself registered, so this text does not mean that its rules are missing.
    teste::montarTitulo(t, QStringLiteral("229"));
    EXPECT_EQ(mensagem([&] { t.CalcularDigitoNossoNumero(); }), QStringLiteral("Os boletos para o banco 237 não estão disponíveis"));
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 237 não estão disponíveis"));
    teste::montarTitulo(t, QStringLiteral("999"));
    EXPECT_EQ(mensagem([&] { t.DigitoNossoNumero(); }), QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));

    // FormatarBoleto answers false for an unknown bank instead of throwing, and must leave its
    // five output strings alone. Each starts with its own letter, so a cleared, changed or swapped
    // string breaks "anceu".
    QString a = "a", n = "n", c = "c", e = "e", u = "u";
    EXPECT_FALSE(TqsRegistroBancos::Padrao().FormatarBoleto(t, a, n, c, e, u));
    EXPECT_EQ(a + n + c + e + u, QStringLiteral("anceu"));
}

TEST(TqsRegistroBancos, MissingOperationsHaveTheirOwnMessages) {
    TqsRegistroBancos registro;
    // A rule with a code and no operations: the bank is found, but each thing asked of it is
    // absent, which gives messages other than those for an unknown bank. It goes into a local
    // registry so that Padrao() stays as the other tests expect it.
    TqsRegraBanco vazio;
    vazio.Codigo = QStringLiteral("999");
    registro.Registrar(vazio);
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("999"));
    // A value put there beforehand shows whether the failing CodigoBarra call below touches this
    // work field; it must come out unchanged.
    t.ChaveASBACE = QStringLiteral("anterior");
    EXPECT_EQ(mensagem([&] { registro.NomeBanco(QStringLiteral("999")); }), QStringLiteral("O nome do banco 999 não está disponível"));
    EXPECT_EQ(mensagem([&] { registro.CalcularDigitoNossoNumero(t); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 999 não está disponível"));
    EXPECT_EQ(mensagem([&] { t.CodigoBarra(registro); }),
              QStringLiteral("A geração de código de barras para títulos do banco 999 não está disponível"));
    EXPECT_EQ(t.ChaveASBACE, QStringLiteral("anterior"));
    QString a, n, c, e, u;
    EXPECT_FALSE(registro.FormatarBoleto(t, a, n, c, e, u));
}

TEST(TqsTitulo, AssignCopiesTheSlipButNotTheBarcodeWorkFields) {
    TqsTitulo origem;
    teste::montarTitulo(origem, QStringLiteral("237"), {{"corr", "320"}, {"agcorr", "12"}, {"imprimir", "1"}, {"regra", "1"}});
    // The fields that must stay behind also get values in the source, such as CIP,
    // BoletoResponsabilidade and IdentificacaoEmpresa. If they were empty here, finding them empty
    // in the copy would prove nothing.
    origem.Cedente.ContaBancaria.CIP = QStringLiteral("130");
    origem.Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    origem.Cedente.ContaBancaria.UsoBanco = QStringLiteral("USO");
    origem.Cedente.IdentificacaoEmpresa = QStringLiteral("IDENT");
    origem.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
    origem.Cedente.Endereco.Cidade = QStringLiteral("Goiânia");
    origem.Sacado.Nome = QStringLiteral("Açougue Boi Bom");
    origem.SacadoAvalista.NumeroCPFCGC = QStringLiteral("12345678901");
    origem.Instrucoes = QStringList{QStringLiteral("Não receber após o vencimento")};
    origem.DataJuliana = QStringLiteral("0475");
    origem.ChaveASBACE = QStringLiteral("123");
    origem.Parcela = QStringLiteral("2");
    origem.GeraObsevacaoPadraoVariaveis = 1;
    origem.DataProtesto = 45000;
    origem.ValorMoraJuros = core::Money::parse(QStringLiteral("0,33"));

    TqsTitulo copia;
    // Tells three outcomes apart: copying would give "0475", clearing would give an empty string,
    // and only leaving the target's own value alone keeps "9999".
    copia.DataJuliana = QStringLiteral("9999");
    copia.Assign(origem);
    EXPECT_EQ(copia.NossoNumero, origem.NossoNumero);
    EXPECT_EQ(copia.ValorDocumento, origem.ValorDocumento);
    EXPECT_EQ(copia.ValorMoraJuros, origem.ValorMoraJuros);
    EXPECT_EQ(copia.DataProtesto, 45000);
    EXPECT_EQ(copia.Instrucoes, origem.Instrucoes);
    EXPECT_EQ(copia.Parcela, QStringLiteral("2"));
    EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_EQ(copia.Sacado.Nome, origem.Sacado.Nome);
    EXPECT_EQ(copia.SacadoAvalista.NumeroCPFCGC, origem.SacadoAvalista.NumeroCPFCGC);
    EXPECT_EQ(copia.Cedente.Endereco.Cidade, origem.Cedente.Endereco.Cidade);
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("237"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.UsoBanco, QStringLiteral("USO"));
    EXPECT_EQ(copia.Cedente.CodigoEmpresaBanco, QString()); // not copied
    EXPECT_EQ(copia.Cedente.LinhaDigitavelRecibPagador, QStringLiteral("1"));
    EXPECT_EQ(copia.Cedente.IdentificacaoEmpresa, QString());
    // Not copied: the correspondent's data, CIP, the slip flags, the barcode work fields.
    const auto& conta = copia.Cedente.ContaBancaria;
    EXPECT_TRUE(conta.BancoCorrespondente.isEmpty());
    EXPECT_TRUE(conta.CodigoAgenciaCorrespondente.isEmpty());
    EXPECT_TRUE(conta.CIP.isEmpty());
    EXPECT_TRUE(conta.BoletoResponsabilidade.isEmpty());
    EXPECT_EQ(conta.ImprimirDigitoBoleto, 0);
    EXPECT_EQ(conta.NossoNumeroRegraPadrao, 0);
    EXPECT_EQ(copia.DataJuliana, QStringLiteral("9999"));
    EXPECT_TRUE(copia.ChaveASBACE.isEmpty());
}

TEST(TqsTituloList, AddStoresAnIndependentCopy) {
    TqsTituloList lista;
    TqsTitulo t;
    teste::montarTitulo(t, QStringLiteral("237"), {{"corr", "422"}});
    t.Cedente.ContaBancaria.CIP = QStringLiteral("130");
    t.DataJuliana = QStringLiteral("0475");
    t.ChaveASBACE = QStringLiteral("x");
    EXPECT_EQ(lista.Add(t), 0);
    EXPECT_EQ(lista.Add(t), 1);
    // Changing the original after both calls to Add shows that the list holds its own objects: the
    // stored title still has the fixture's number.
    t.NossoNumero = QStringLiteral("999");
    TqsTitulo* copia = lista.Items(0);
    EXPECT_NE(copia, &t);
    EXPECT_EQ(copia->NossoNumero, QStringLiteral("12345678"));
    // Without a QObject parent no object tree can delete the copy behind the list's back.
    EXPECT_EQ(copia->parent(), nullptr);
    // Add leaves out the same fields as Assign. Its target is a new title, so here they come out
    // empty instead of keeping an older value.
    EXPECT_TRUE(copia->Cedente.ContaBancaria.BancoCorrespondente.isEmpty());
    EXPECT_TRUE(copia->Cedente.ContaBancaria.CIP.isEmpty());
    EXPECT_TRUE(copia->DataJuliana.isEmpty());
    EXPECT_TRUE(copia->ChaveASBACE.isEmpty());
}

TEST(TqsTituloList, InsertAndItemsTakeOwnership) {
    TqsTituloList lista;
    lista.Add(TqsTitulo());
    auto dono = std::make_unique<QObject>();
    // The title has a QObject parent and a unique_ptr at once. Insert has to detach it from the
    // parent, since a QObject deletes its children and the list would then be left with a dangling
    // pointer.
    auto proprio = std::make_unique<TqsTitulo>(dono.get());
    // A QPointer becomes null when its object is destroyed, so it can be asked about the title's
    // life where the raw pointer could not be dereferenced.
    QPointer<TqsTitulo> vigia(proprio.get());
    TqsTitulo* ptr = proprio.get();
    lista.Insert(0, std::move(proprio));
    EXPECT_EQ(lista.Items(0), ptr);
    EXPECT_EQ(lista.IndexOf(ptr), 0);
    // The owner component no longer frees it: the list is its only owner.
    dono.reset();
    EXPECT_FALSE(vigia.isNull());

    auto outro = std::make_unique<TqsTitulo>();
    TqsTitulo* ptrOutro = outro.get();
    lista.SetItems(0, std::move(outro));
    EXPECT_TRUE(vigia.isNull()); // the replaced item is freed
    EXPECT_EQ(lista.Items(0), ptrOutro);

    // Remove returns the index the item had, and -1 once it is no longer in the list.
    EXPECT_EQ(lista.Remove(ptrOutro), 0);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Remove(ptrOutro), -1);
    EXPECT_EQ(lista.IndexOf(nullptr), -1);
    // One item is left, so index 1 is already out of range, and so is inserting at 3.
    EXPECT_THROW(lista.Items(1), Exception);
    EXPECT_THROW(lista.Items(-1), Exception);
    EXPECT_THROW(lista.Insert(3, std::make_unique<TqsTitulo>()), Exception);
}

TEST(TqsTituloList, FindInstanceOfExactOrDerived) {
    TqsTituloList lista;
    // Builds base, derived, base at indexes 0, 1 and 2. The flag true asks for the exact class and
    // false also accepts derived ones; the search includes the start index. From index 1 the exact
    // search for the base skips to 2, while the other one stops at 1.
    lista.Add(TqsTitulo());
    lista.Insert(1, std::make_unique<TituloDerivado>());
    lista.Add(TqsTitulo());
    EXPECT_EQ(lista.FindInstanceOf(TqsTitulo::staticMetaObject, true, 0), 0);
    // Depends on the Q_OBJECT in TituloDerivado: without it the name would resolve to the
    // inherited staticMetaObject and the two classes could not be told apart.
    EXPECT_EQ(lista.FindInstanceOf(TituloDerivado::staticMetaObject, true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf(TqsTitulo::staticMetaObject, true, 1), 2);
    EXPECT_EQ(lista.FindInstanceOf(TqsTitulo::staticMetaObject, false, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf(TituloDerivado::staticMetaObject, true, 2), -1);
    // A start index equal to the count is accepted and finds nothing; it does not throw as Items
    // does.
    EXPECT_EQ(lista.FindInstanceOf(TqsTitulo::staticMetaObject, false, 3), -1);
}

TEST(SelecionarImpressoraPDF, TakesTheFirstPrinterNamedPdf) {
    const QStringList impressoras{QStringLiteral("HP LaserJet"), QStringLiteral("Microsoft Print to pdf"),
                                  QStringLiteral("PDF Creator")};
    int indice = 0;
    // The name is matched without regard to case, so "Print to pdf" at index 1 wins over "PDF
    // Creator" at 2.
    EXPECT_TRUE(TqsTitulo::SelecionarImpressoraPDF(impressoras, indice));
    EXPECT_EQ(indice, 1);
    // The result says whether the index changed, not whether a PDF printer exists: with 1 already
    // selected the answer is false.
    EXPECT_FALSE(TqsTitulo::SelecionarImpressoraPDF(impressoras, indice));
    EXPECT_EQ(indice, 1);
    // Index 2 is a PDF printer as well, yet the selection still moves to the first match.
    indice = 2;
    EXPECT_TRUE(TqsTitulo::SelecionarImpressoraPDF(impressoras, indice));
    EXPECT_EQ(indice, 1);
    indice = 0;
    // With no match the answer is false too, and the index the caller passed in stays.
    EXPECT_FALSE(TqsTitulo::SelecionarImpressoraPDF({QStringLiteral("HP LaserJet"), QStringLiteral("Epson FX")}, indice));
    EXPECT_EQ(indice, 0);
}

#include "ModeloTest.moc"
