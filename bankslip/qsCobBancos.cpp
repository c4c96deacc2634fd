// The engine's banks. The banks whose check digit, free field and header texts
// are plain sequences of fields are written here as pieces; the others come
// from their own units (qsCob<code>.cpp).
#include "bankslip/qsCobRegras.h"

#include "platform/core/Exception.h"

namespace zelta {

using namespace parte;
using namespace regra;

namespace {

// Banks 212, 224, 246, 604, 643 and 707 share digit and free field:
// Ag 4 + Cart 3 + Conv 7 + NN 10 + Modulo10(Ag 4 + Cart 3 + NN 10).
TqsRegraBanco familia212(const char* codigo, const char* nome, TqsFormatarBoleto boleto) {
    // The digit rule and the last position of the free field are computed from this one list, so
    // the digit on the slip matches the one in the barcode. Conv is in the free field but not in
    // the sum.
    const TqsPartes base{Ag(4), Cart(3), NN(10)};
    // The values follow the member order of TqsRegraBanco: code, name, digit, free field, slip.
    // The two file routines are not given here; Padrao() fills them in by code. The widths 4 + 3 +
    // 7 + 10 + 1 make 25.
    return {QString::fromLatin1(codigo), Nome(nome), DigitoMod10(base),
            CampoLivre({Ag(4), Cart(3), Conv(7), NN(10), Mod10(base)}), std::move(boleto)};
}

// Banks 329 and 457: digit over Cart 2 + NN 11 with remainder 1 as P; free
// field Ag 4 + Cart 2 + NN 11 + Cta 7 + "0".
TqsRegraBanco familia329(const char* codigo, const char* nome, TqsFormatarBoleto boleto) {
    // 4 + 2 + 11 + 7 + 1 makes 25. The number's digit, which can be the letter P, is not among
    // these pieces and appears on the slip instead.
    return {QString::fromLatin1(codigo), Nome(nome), DigitoP({Cart(2), NN(11)}),
            CampoLivre({Ag(4), Cart(2), NN(11), Cta(7), Texto("0")}), std::move(boleto)};
}

// The first n characters of NossoNumero, right-aligned to n with zeros.
TqsParte inicioNN(int n) {
    // Cuts from the left end before padding: with n = 10, 123456789012 gives 1234567890 and 123
    // gives 0000000123. The lambda copies n because the piece is used long after this call
    // returns.
    return Trecho(QStringLiteral("NossoNumero"), [](const TqsTitulo& t) { return t.NossoNumero; },
                  [n](const QString& s) { return s.left(n); }, n);
}

// The plain and the "Indicacao" form of a kind share one code. Kinds not listed give an empty text
// rather than an error.
QString especie347(TEspecieDocumento e) {
    switch (e) {
    case edDuplicataMercantil: case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico: case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    default: return {};
    }
}

// One builder for several account fields: the member pointer selects which text is read from the
// title's account, and n is the width it is zero-filled to. NumeroContrato with n = 7 turns 123
// into 0000123. The pointer is captured by value, and the title is supplied when the piece is
// evaluated.
TqsParte contrato453(const char* campo, QString TqsContaBancaria::*p, int n) {
    return Zeros(QString::fromLatin1(campo), [p](const TqsTitulo& t) { return t.Cedente.ContaBancaria.*p; }, n);
}

// Builds a fresh list on each call, which lets Padrao() move the rules out of it. Every free field
// written here adds up to 25 positions, so when a width changes, the others in the same row have
// to make up for it. A bank added here also needs an answer in ArquivosBanco(), or its file
// routines stay empty.
std::vector<TqsRegraBanco> tabela() {
    std::vector<TqsRegraBanco> r;

    // Free field: 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25.
    r.push_back({QStringLiteral("004"), Nome("BANCO DO NORDESTE"), DigitoMod11({NN(7)}, 9),
                 CampoLivre({Ag(4), Cta(7), DCta(1), NN(7), DV(), Cart(2), Texto("000")}),
                 Boleto(coluna::Escrever({Ag(4), Texto("-"), DigitoAgencia(), Texto("/"), Ced(7), Texto("-"), DigitoCodigoCedente()}),
                        coluna::Escrever({NN(7), Texto("-"), DV()}), coluna::Escrever({Cart(2)}), DM(), coluna::UsoAparado())});

    // Free field: 12 + 10 + 2 + 1 = 25. The digit covers the portfolio and the number, and is
    // printed on the slip but not placed in the free field.
    r.push_back({QStringLiteral("094"), Nome("Banco FINAXIS"), DigitoP({Cart(2), NN(10)}),
                 CampoLivre({Ced(12), NN(10), Cart(2), Texto("3")}),
                 Boleto(coluna::Escrever({Ag(4), Texto("-"), DigitoAgencia(), Texto("/"), CedW(), Texto("-"), DigitoCodigoCedente()}),
                        coluna::Escrever({inicioNN(10), Texto("-"), DV()}), coluna::Escrever({Cart(2)}), DM(),
                        coluna::UsoSeDefinido(7))});

    // The leading space belongs to the name and is repeated in the row for 212 in kSemArquivos.
    // The slip shows the agency in five positions in one column and in four in the other.
    r.push_back(familia212("212", " Banco Original S/A",
        Boleto(coluna::Escrever({Ag(5), Texto("/"), Ced(8), DigitoCodigoCedente()}),
               coluna::Escrever({Ag(4), DAg(1), Texto("/"), Cart(3), Texto("/"), NN(10), Texto("-"), DV()}),
               coluna::Escrever({Cart(3)}), DM(), coluna::UsoAparado())));
    r.push_back(familia212("224", "BANCO FIBRA",
        Boleto(coluna::Escrever({Ag(4), Texto("/"), Ced(9), DigitoCodigoCedente()}),
               coluna::Escrever({Ag(4), Texto("/"), Cart(3), Texto("/"), NN(10), Texto("-"), DV()}),
               coluna::Escrever({Cart(3)}), DM(), coluna::UsoGravado())));
    r.push_back(familia212("246", "ABC do Brasil",
        Boleto(coluna::Escrever({Ag(5), Texto("/"), Ced(8), DigitoCodigoCedente()}),
               coluna::Escrever({Ag(4), DAg(1), Texto("/"), Cart(3), Texto("/"), NN(10), Texto("-"), DV()}),
               coluna::Escrever({Cart(3)}), DM(), coluna::UsoAparado())));
    r.push_back(familia212("604", "BANCO INDUSTRIAL DO BRASIL",
        Boleto(coluna::Escrever({Ag(4), DAg(1), Texto("/"), Ced(8), DCed(1)}),
               coluna::Escrever({Ag(4), DAg(1), Texto("/"), Cart(3), Texto("/"), NN(10), Texto("-"), DV()}),
               coluna::Escrever({Cart(3)}), DM(), coluna::UsoAparado())));
    // The slip writes the number and its digit together, with no dash, unlike the other banks of
    // this family.
    r.push_back(familia212("643", "Banco Pine S/A",
        Boleto(coluna::Escrever({Ag(4), Texto("/"), Ced(7)}),
               coluna::Escrever({Ag(4), Texto("/"), Cart(3), Texto("/"), NN(10), DV()}),
               coluna::Escrever({Cart(3)}), DM(), coluna::UsoGravado())));
    r.push_back(familia212("707", "DAYCOVAL",
        Boleto(coluna::Escrever({Ag(4), Texto("-"), DigitoAgencia(), Texto("/"), Ced(7), Texto("-"), DigitoCodigoCedente()}),
               coluna::Escrever({Ag(4), DigitoAgencia(), Texto("/"), Cart(3), Texto("/"), NN(10), Texto("-"), DV()}),
               coluna::Escrever({Cart(3)}), DM(), coluna::UsoGravado())));

    // Free field: 4 + 7 + 1 + 13 = 25. It holds the account's stored digit, not the number's, and
    // takes the number in 13 positions where the digit rule and the slip use 15.
    r.push_back({QStringLiteral("275"), Nome("Banco Real S.A."), DigitoMod10({NN(15), Ag(4), Cta(7)}),
                 CampoLivre({Ag(4), Cta(7), DCta(1), NN(13)}),
                 Boleto(coluna::Escrever({Ag(4), Texto("/"), Cta(7), Texto("-"), DigitoConta()}),
                        coluna::Escrever({NN(15), Texto("-"), DV()}), coluna::Escrever({Cart(1)}),
                        coluna::Texto(QString()), coluna::UsoAparado())});

    r.push_back(familia329("329", "QI SCD",
        Boleto(coluna::Escrever({Ag(4), Texto("/"), CedW(), Texto("-"), DigitoCodigoCedente()}),
               coluna::Escrever({inicioNN(11), Texto("-"), DV()}), coluna::Escrever({Cart(3)}), DM(),
               coluna::UsoSeDefinido(7))));
    r.push_back(familia329("457", "UY3",
        Boleto(coluna::Escrever({Ag(4), Texto("-"), DigitoAgencia(), Texto("/"), CedW(), Texto("-"), DigitoCodigoCedente()}),
               coluna::Escrever({Cart(2), Texto("/"), NN(11), Texto("-"), DV()}), coluna::Escrever({Cart(2)}), DM(),
               coluna::UsoGravado())));

    {
        // Shared by the digit rule and the free field so that both yield the same digit.
        const TqsPartes base{Ag(4), Cta(5), Cart(3), NN(8)};
        // Free field: 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25. The second Mod10 is calculated from agency
        // and account; the digit stored with the account is not used.
        r.push_back({QStringLiteral("341"), Nome("Banco Itaú S.A."), DigitoMod10(base),
                     CampoLivre({Cart(3), NN(8), Mod10(base), Ag(4), Cta(5), Mod10({Ag(4), Cta(5)}), Texto("000")}),
                     Boleto(coluna::Escrever({Ag(4), Texto("/"), Ced(5), Texto("-"), DigitoCodigoCedente()}),
                            coluna::Escrever({Cart(3), Texto("/"), NN(8), Texto("-"), DV()}),
                            coluna::Escrever({Cart(3)}), DM(), coluna::UsoAparado())});
    }
    {
        // One piece serves both the free field and the agency column, so barcode and slip agree.
        // It is separate from the number's digit below, which is a modulo 11 over portfolio and
        // number and appears in neither place.
        const TqsParte dac = Mod10({NN(13), Ag(4), Ced(7)});
        // Free field: 4 + 7 + 1 + 13 = 25.
        r.push_back({QStringLiteral("347"), Nome("SUDAMERIS"), DigitoMod11({Cart(2), NN(6)}, 9),
                     CampoLivre({Ag(4), Ced(7), dac, NN(13)}),
                     Boleto(coluna::Escrever({Ag(4), Texto("."), Ced(7), Texto("."), dac}),
                            coluna::Escrever({NN(13)}), coluna::Escrever({CartEsq(2)}),
                            coluna::Escrever([](const TqsTitulo& t) { return especie347(t.EspecieDocumento); }),
                            coluna::UsoAparado())});
    }
    // The number enters three sums at three widths: 15 for the digit rule, 13 in the free field
    // and 7 on the slip. Keep them apart when changing one. Free field: 4 + 7 + 1 + 13 = 25.
    r.push_back({QStringLiteral("356"), Nome("Banco Real ABN AMRO"), DigitoMod10({NN(15), Ag(4), Cta(7)}),
                 CampoLivre({Ag(4), Cta(7), Mod10({NN(13), Ag(4), Cta(7)}), NN(13)}),
                 Boleto(coluna::Escrever({Ag(4), Texto("/"), Cta(7), Texto("-"), Mod10({NN(7), Ag(4), Cta(7)})}),
                        coluna::Escrever({NN(7)}), coluna::Escrever({Cart(2)}), DM(), coluna::UsoAparado())});

    // The digit has its own modulo-11 routine, hence the lambda in place of DigitoMod11. Free
    // field: 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25.
    r.push_back({QStringLiteral("422"), Nome("Banco Safra"),
                 [](const TqsTitulo& t) { return Modulo11Safra(JuntarDigitos(t, {NN(8)}), 9); },
                 CampoLivre({Texto("7"), Ag(5), Cta(8), DCed(1), NN(8), DV(), Texto("2")}),
                 Boleto(coluna::Escrever({Ag(5), Texto("/"), Ced(8), Texto("-"), DCed(1)}),
                        coluna::Escrever({NN(8), Texto("-"), DV()}), coluna::Escrever({Cart(2)}), DM(),
                        coluna::UsoAparado())});

    {
        const TqsParte tipo = contrato453("TipoContrato", &TqsContaBancaria::TipoContrato, 2);
        const TqsParte numero = contrato453("NumeroContrato", &TqsContaBancaria::NumeroContrato, 7);
        const TqsParte digito = contrato453("DigitoContrato", &TqsContaBancaria::DigitoContrato, 1);
        // The digit is taken over the agency in four positions, although the free field has room
        // for three: 1 + 3 + 2 + 7 + 1 + 7 + 1 + 3 = 25.
        const TqsPartes base{Ag(4), tipo, numero, digito, NN(7)};
        r.push_back({QStringLiteral("453"), Nome("BANCO RURAL"),
                     [base](const TqsTitulo& t) {
                         // The routine returns the remainder as text. It is turned into its
                         // complement to ten, so 3 gives 7, while 0 stays 0 because 10 would take
                         // two positions.
                         const int resto = Modulo10Pesos(JuntarDigitos(t, base)).toInt();
                         return QString::number(resto == 0 ? 0 : 10 - resto);
                     },
                     CampoLivre({Texto("0"), Ag(3), tipo, numero, digito, NN(7), DV(), Texto("000")}),
                     Boleto(coluna::Escrever({Ag(4), Texto(" "), contrato453("TipoConta", &TqsContaBancaria::TipoConta, 2),
                                              Texto("."), Cta(7), Texto("-"), DigitoConta()}),
                            coluna::Escrever({NN(7), Texto("-"), DV()}), coluna::Texto(QStringLiteral("CV")), DM(),
                            coluna::Escrever({contrato453("UsoBanco", &TqsContaBancaria::UsoBanco, 10)}))});
    }

    // The digit covers the number in 8 positions, but the free field carries it in 14: 9 + 14 + 1
    // + 1 = 25.
    r.push_back({QStringLiteral("479"), Nome("Bank Boston"), DigitoMod11({NN(8)}, 9),
                 CampoLivre({Ced(9), NN(14), DV(), Texto("8")}),
                 Boleto(coluna::Escrever({CodigoAgencia(), Texto("/"), CodigoCedente()}),
                        coluna::Escrever({Brancos(QStringLiteral("NossoNumero"), [](const TqsTitulo& t) { return t.NossoNumero; }, 14),
                                          Texto("-"), DV()}),
                        coluna::Escrever({CartEsq(3)}), DM(), coluna::UsoAparado())});

    // Free field: 5 + 8 + 8 + 4 = 25. The number's digit is in neither the free field nor the
    // slip. This bank also has real file routines, found through ArquivosBanco().
    r.push_back({QStringLiteral("653"), Nome("Banco Indusval S. A. - Voiter"), DigitoMod10({NN(8)}),
                 CampoLivre({Texto("30000"), NN(8),
                             Zeros(QStringLiteral("CodigoEmpresaBanco"), [](const TqsTitulo& t) { return t.Cedente.CodigoEmpresaBanco; }, 8),
                             Texto("0000")}),
                 Boleto(coluna::Escrever({Ag(4), Texto("/"), Ced(9), Texto("-"), DigitoCodigoCedente()}),
                        coluna::Escrever({NN(8)}), coluna::Escrever({Cart(3)}), DM(), coluna::UsoAparado())});

    {
        // Blanks are trimmed before padding, so " 12 " becomes 000000012 and no blank ends up
        // between the zeros and the digits.
        const TqsParte convenio = Zeros(QStringLiteral("CodigoConvenio"),
                                        [](const TqsTitulo& t) { return t.Cedente.CodigoConvenio.trimmed(); }, 9);
        // The digit is written once as a piece; its valor function then serves as the bank's digit
        // rule, so DV() on the slip and dv in the free field come from the same sum over 11
        // positions.
        const TqsParte dv = Calculado([](const TqsTitulo& t) { return Modulo11Base9(JuntarDigitos(t, {NN(11)})); });
        r.push_back({QStringLiteral("745"), Nome("CITIBANK"), dv.valor,
                     CampoLivre({Texto("3"), Cart(3), convenio, NN(11), dv}),
                     Boleto(coluna::Escrever({Ag(4), Texto("/"), convenio}),
                            coluna::Escrever({NN(10), Texto("-"), DV()}), {},
                            [](const TqsTitulo& t, QString& s) {
                                // Only these two kinds write a text; for the others s is left as
                                // it came in.
                                if (t.EspecieDocumento == edDuplicataMercantil)
                                    s = QStringLiteral("DM");
                                else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
                                    s = QStringLiteral("DMI");
                            },
                            coluna::UsoAparado())});
    }

    // These functions must share one signature, since the loop holds them as plain function
    // pointers of a single type. Their rules go after those written above.
    for (auto* especial : {RegraBanco001, RegraBanco021, RegraBanco033, RegraBanco104, RegraBanco237,
                           RegraBanco399, RegraBanco409, RegraBanco748, RegraBanco756})
        r.push_back(especial());
    return r;
}

// Banks without remittance and return files: a routine either refuses with
// the bank's message or does nothing and answers false, so no file is
// written. Some messages name the bank differently from its rules.
struct SemArquivos {
    // Lookup key, compared as text by ArquivosBanco(), so leading zeros count: "001" and "1"
    // differ.
    const char* codigo;
    // False selects the routines that quietly answer false; the remaining columns of such a row
    // are then not read.
    bool mensagem;
    // Code shown in the message, which may differ from the lookup key: the row for 275 shows 356.
    const char* codigoMensagem;
    // Read as UTF-8, so accented names may be used here; the two codes are read as Latin-1.
    const char* nome;
    const char* textoRetorno;  // the return message; null: the common one
};

// Codes do not repeat, so the order of rows has no effect. Banks 104, 341 and 653 are absent
// because ArquivosBanco() answers them before it searches here.
const SemArquivos kSemArquivos[] = {
    {"001", true, "001", "Banco do Brasil SA", nullptr},
    {"004", true, "004", "BANCO DO NORDESTE", nullptr},
    {"021", true, "021", "BANESTES", nullptr},
    {"033", true, "033", "Santander", nullptr},
    {"094", false, "", "", nullptr},
    {"212", true, "212", " Banco Original S/A", nullptr},
    {"224", false, "", "", nullptr},
    {"237", false, "", "", nullptr},
    {"246", true, "246", "ABC do Brasil", nullptr},
    {"275", true, "356", "Banco Real S.A.", nullptr},
    {"329", false, "", "", nullptr},
    {"347", true, "347", "SUDAMERIS", "Processamento de arquivo remessa não está disponível para o banco %1 - %2"},
    {"356", true, "356", "Banco Real ABN AMRO", nullptr},
    {"399", true, "399", "HSBC", nullptr},
    {"409", true, "409", "UNIBANCO", nullptr},
    {"422", true, "422", "Banco Safra", nullptr},
    {"453", true, "453", "BANCO RURAL", nullptr},
    {"457", false, "", "", nullptr},
    {"479", true, "479", "Bank Boston", nullptr},
    {"604", true, "604", "BANCO INDUSTRIAL DO BRASIL",
     "Processamento de arquivo remessa não está disponível para o banco %1 - %2"},
    {"643", true, "643", "Banco Pine S/A", nullptr},
    {"707", false, "", "", nullptr},
    {"745", true, "745", "CITIBANK", nullptr},
    {"748", false, "", "", nullptr},
    {"756", false, "", "", nullptr},
};

// Both messages are composed now, when the routines are built, and each lambda keeps its own copy.
// Calling a routine later just throws the finished text.
TqsArquivosBanco semArquivos(const SemArquivos& b) {
    if (!b.mensagem)
        return {[](TqsCobranca&, QStringList&) { return false; }, [](TqsCobranca&, const QStringList&) { return false; }};
    const QString codigo = QString::fromLatin1(b.codigoMensagem);
    const QString nome = QString::fromUtf8(b.nome);
    const QString remessa = QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome);
    const QString retorno =
        QString::fromUtf8(b.textoRetorno ? b.textoRetorno
                                         : "Processamento de arquivo retorno não está disponível para o banco %1 - %2")
            .arg(codigo, nome);
    // The bodies only throw, so without the explicit bool the lambdas would be deduced as
    // returning void.
    return {[remessa](TqsCobranca&, QStringList&) -> bool { throw Exception(remessa); },
            [retorno](TqsCobranca&, const QStringList&) -> bool { throw Exception(retorno); }};
}

} // namespace

// Banks with real files are tested first, then the table of refusals. A code found in neither
// gives an empty pair, which differs from the table's routines: those can be called and refuse or
// answer false.
TqsArquivosBanco ArquivosBanco(const QString& ACodigo) {
    if (ACodigo == QLatin1String("104"))
        return ArquivosBanco104();
    if (ACodigo == QLatin1String("341"))
        return ArquivosBanco341();
    if (ACodigo == QLatin1String("653"))
        return ArquivosBanco653();
    for (const SemArquivos& b : kSemArquivos)
        if (ACodigo == QLatin1String(b.codigo))
            return semArquivos(b);
    return {};
}

// The registry is built on the first call and lives until the program ends, so the returned
// reference may be kept. The language runs this initialisation once, even when several threads
// arrive together.
const TqsRegistroBancos& TqsRegistroBancos::Padrao() {
    static const TqsRegistroBancos registro = [] {
        TqsRegistroBancos reg;
        // The loop keeps the temporary vector alive until it ends, which is what allows its
        // elements to be taken by non-const reference and moved from.
        for (TqsRegraBanco& regra : tabela()) {
            // The code is read here, before the rule is moved into the registry below; after that
            // move regra must not be read again.
            TqsArquivosBanco arquivos = ArquivosBanco(regra.Codigo);
            regra.GerarRemessa = std::move(arquivos.GerarRemessa);
            regra.LerRetorno = std::move(arquivos.LerRetorno);
            reg.Registrar(std::move(regra));
        }
        return reg;
    }();
    return registro;
}

} // namespace zelta
