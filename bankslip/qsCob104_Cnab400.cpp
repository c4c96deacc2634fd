// Bank 104's 400-position files, at the positions of the bank's collection
// system. The remittance registers titles only: command and acceptance are
// constants and no interest or discount goes.
#include "bankslip/qsCob104_p.h"

#include "bankslip/qsCobCNAB_p.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>
#include <optional>
#include <utility>

namespace zelta::caixa {

using cnab::Linha;
using cnab::N;
using cnab::Registro;
using cnab::X;

namespace {

// Writes and reads collection files made of 400-character lines, with small tables at the top
// turning enum values into bank codes and back. Writing puts out a header taken from the first
// title, one detail for each title and a trailer, all numbered in one running sequence. Reading
// checks the header, finds the trailer, and turns each detail line before it into a title appended
// to the component's list. Both directions refuse by throwing, so a return value of true is the
// only one a caller sees.
TTipoOcorrencia ocorrenciaRetorno(int c) {
    switch (c) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    // A code absent from the table does not stop the reading; the title is still kept, under the
    // catch-all occurrence.
    default: return toRetornoOutrasOcorrencias;
    }
}

// The kind of document as the bank's 400-position files code it.
QString especie(TEspecieDocumento e) {
    // Kinds without a case of their own share "09", so a newly added enum value goes out under
    // that code without any error.
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("01");
    case edNotaPromissoria: return QStringLiteral("02");
    case edDuplicataServico: return QStringLiteral("03");
    case edNotaSeguro: return QStringLiteral("05");
    case edLetraCambio: return QStringLiteral("06");
    default: return QStringLiteral("09");
    }
}

// Who prints the slip: the bank ("1") or the payee ("2").
QString emissao(TEmissaoBoleto e) {
    return e == ebBancoEmite || e == ebBancoReemite ? QStringLiteral("1") : QStringLiteral("2");
}

// The first instruction and its term in days: protest ("01") after the
// protest date, else return unpaid ("02") after the write-off date, else none.
std::pair<QString, QString> instrucao(const TqsTitulo& t) {
    // Both terms are worked out before one is chosen, because ExigirPrazos checks the two
    // together: a write-off term above 99 days is refused even when the protest would win. The
    // limit is 99 because the field has two digits. With a protest 5 days after the due date and a
    // write-off 30 days after it, the result is protest with a term of 5.
    const std::optional<qint64> protesto = DiasAposVencimento(t, t.DataProtesto);
    const std::optional<qint64> baixa = DiasAposVencimento(t, t.DataBaixa);
    ExigirPrazos(t, protesto, baixa, 99, 99);
    if (protesto) return {QStringLiteral("01"), N(*protesto, 2)};
    if (baixa) return {QStringLiteral("02"), N(*baixa, 2)};
    return {QStringLiteral("00"), QStringLiteral("00")};
}

// The file's payee, branch and bank code come from the title passed in, which is the first of the
// list. The date and file number come from the component.
QString cabecalho(const TqsCobranca& c, const TqsTitulo& t) {
    const TqsContaBancaria& conta = t.Cedente.ContaBancaria;
    // Positions are counted from 1 and both ends are included, so 12 to 26 is 15 characters and
    // the width given to X or N must agree. The ranges follow one another without a gap up to 400;
    // moving one means moving its neighbours.
    return Registro(400)
        .campo(1, 11, QStringLiteral("01REMESSA01"))
        .campo(12, 26, X(QStringLiteral("COBRANCA"), 15))
        .campo(27, 30, N(conta.CodigoAgencia, 4))
        .campo(31, 36, N(t.Cedente.CodigoCedente, 6))
        .brancos(37, 46)
        .campo(47, 76, X(t.Cedente.Nome, 30))
        .campo(77, 79, N(conta.Banco.Codigo(), 3))
        .campo(80, 94, X(QStringLiteral("C ECON FEDERAL"), 15))
        .campo(95, 100, cnab::DDMMAA(c.DataArquivo))
        .brancos(101, 389)
        .campo(390, 394, N(c.NumeroArquivo, 5))
        .campo(395, 400, QStringLiteral("000001"))
        .texto();
}

// ASequence aside, everything here comes from the title itself, payee and account included. The
// sequence is the line's number within the file, not the title's index.
QString detalhe(const TqsTitulo& t, int sequencia) {
    const TqsContaBancaria& conta = t.Cedente.ContaBancaria;
    const TqsEndereco& e = t.Sacado.Endereco;
    // The record is kept in a variable because the nosso-número fields depend on a condition,
    // which a single chain of calls could not hold.
    Registro r(400);
    r.campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, cnab::Inscricao2(t.Cedente.TipoInscricao))
        .campo(4, 17, N(t.Cedente.NumeroCPFCGC, 14))
        .campo(18, 21, N(conta.CodigoAgencia, 4))
        .campo(22, 27, N(t.Cedente.CodigoCedente, 6))
        .campo(28, 28, emissao(t.EmissaoBoleto))
        .campo(29, 29, QStringLiteral("0"))
        .campo(30, 31, QStringLiteral("00"))
        .campo(32, 56, X(t.SeuNumero, 25));
    // Up to ten digits the number and its digit stand at 63-73; the bank's own
    // seventeen fill 57-73, where its return gives them back, and carry no
    // digit of ours.
    if (cnab::NossoNumeroCabe(t, 10))
        r.zeros(57, 62).campo(63, 72, cnab::NossoNumero(t, 10)).campo(73, 73, N(t.CalcularDigitoNossoNumero(), 1));
    else
        r.campo(57, 73, cnab::NossoNumero(t, 17));
    // The pair is split over two distant fields: the instruction goes to 157-158 and its term to
    // 392-393. Without an instruction both are "00". This call can throw on a term that is too
    // long, before the line is finished.
    const auto [instrucao1, prazo] = instrucao(t);
    // The title's instructions share one 30-character field, joined by two spaces. The command at
    // 109-110 is the constant "01", which holds because GerarRemessa400 admits no other
    // occurrence. The address must fill 275 to 351 exactly, since the zeros start at 352.
    return r.brancos(74, 76)
        .campo(77, 106, X(t.Instrucoes.join(QStringLiteral("  ")), 30))
        .campo(107, 108, N(t.Carteira, 2))
        .campo(109, 110, QStringLiteral("01"))
        .campo(111, 120, X(t.SeuNumero, 10))
        .campo(121, 126, cnab::DDMMAA(t.DataVencimento))
        .campo(127, 139, cnab::Centavos(t.ValorDocumento, 13))
        .campo(140, 142, N(conta.Banco.Codigo(), 3))
        .zeros(143, 147)
        .campo(148, 149, especie(t.EspecieDocumento))
        .campo(150, 150, QStringLiteral("N"))
        .campo(151, 156, cnab::DDMMAA(t.DataDocumento))
        .campo(157, 158, instrucao1)
        .campo(159, 160, QStringLiteral("00"))
        .zeros(161, 218)
        .campo(219, 220, cnab::Inscricao2(t.Sacado.TipoInscricao))
        .campo(221, 234, N(t.Sacado.NumeroCPFCGC, 14))
        .campo(235, 274, X(t.Sacado.Nome, 40))
        .endereco(275, e, 12)
        .zeros(352, 367)
        .brancos(368, 389)
        .campo(390, 391, QStringLiteral("00"))
        .campo(392, 393, prazo)
        .campo(394, 394, QStringLiteral("1"))
        .campo(395, 400, N(sequencia, 6))
        .texto();
}

} // namespace

// Fills Remessa with the complete file, one string per line. Lines are added as the titles are
// checked, so after an exception the list may hold the beginning of a file and is not to be sent.
bool GerarRemessa400(TqsCobranca& ACobranca, QStringList& Remessa) {
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // Taking the first item relies on the empty-list check just above. The header is written
    // before that title's bank is checked, which the first turn of the loop then does.
    Remessa << cabecalho(ACobranca, *ACobranca.Titulos.Items(0));
    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        TqsTitulo& t = *ACobranca.Titulos.Items(i);
        // The code is brought to three digits before comparing, since kCodigo is the three-digit
        // text "104".
        if (N(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != kCodigo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(kCodigo, kNome));
        // Every detail registers a title: a write-off, protest or change
        // would reach the bank as a new registration.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        // The face value is the only amount the detail line carries, so it is the only one
        // checked. An amount added to detalhe belongs in this list too.
        cnab::ExigirValoresPositivos(t, {t.ValorDocumento});
        Remessa << detalhe(t, i + 2);
    }
    Remessa << cnab::Trailer400(ACobranca.Titulos.Count() + 2);
    return true;
}

bool LerRetorno400(TqsCobranca& ACobranca, const QStringList& Retorno) {
    // This has to come first: it empties the titles and checks the list, and the header is then
    // taken with Retorno.first(), which needs a list that is not empty.
    IniciarLeitura(ACobranca, Retorno, 400, laCNAB400);
    // If a line cannot be read, the exception leaves no half-read list behind: the guard empties
    // it on the way out.
    auto limpar = qScopeGuard([&] { ACobranca.Titulos.Clear(); });

    const Linha cab(Retorno.first(), 1);
    if (cab.campo(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    if (cab.campo(77, 79) != kCodigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(kCodigo, kNome));
    // Name and branch are read once from the header and copied into every title, because the
    // detail lines are not read for them.
    const QString nomeCedente = cab.campo(47, 76).trimmed();
    const QString agencia = cab.campo(27, 30).trimmed();
    ACobranca.DataArquivo = cab.dataDDMMAA(95, 100, "data do arquivo");
    ACobranca.NumeroArquivo = cab.inteiroAparado(390, 394, "número do arquivo");

    // The bank's collection system writes its own positions: the payee by its
    // beneficiary code (no account), the 17-digit nosso número at 57-73 and
    // the occurrence at 109-110; 80-82 carry the reason of a refusal.
    const cnab::FaixaDetalhes faixa = cnab::LocalizarTrailer(Retorno, 400, cnab::ETrailer400);
    for (qsizetype i = 1; i < faixa.fim; ++i) {
        if (!cnab::EDetalhe(ACobranca, Retorno[i], int(i + 1), u'1')) continue;
        const Linha l(Retorno[i], int(i + 1));
        // The width is checked before any field is taken, as all the reads below go by fixed
        // position up to 354.
        cnab::ExigirLargura(l.texto(), l.numero(), 400);
        // Made in the list's own item: a copy per line doubles the reading.
        auto novo = std::make_unique<TqsTitulo>();
        TqsTitulo& t = *novo;
        TqsCedente& c = t.Cedente;
        c.TipoInscricao = cnab::InscricaoLida(l.campo(2, 3), "01", "02");
        c.NumeroCPFCGC = l.campo(4, 17);
        c.ContaBancaria.Banco.SetCodigo(kCodigo);
        c.ContaBancaria.CodigoAgencia = agencia;
        c.CodigoCedente = l.campo(21, 27).trimmed();
        c.Nome = nomeCedente;
        t.SeuNumero = l.campo(32, 56);
        t.NossoNumero = l.campo(57, 73);
        t.MotivoRejeicaoComando = l.campo(80, 82).trimmed();
        t.Carteira = l.campo(107, 108);
        // The two digits are read as a number and looked up in the table: "21" and "22" both
        // become toRetornoLiquidado.
        t.TipoOcorrencia = ocorrenciaRetorno(l.inteiro(109, 110, "código de ocorrência"));
        t.DataOcorrencia = l.dataOpcionalDDMMAA(111, 116, "data de ocorrência");
        t.NumeroDocumento = l.campo(117, 126).trimmed();
        t.DataVencimento = l.dataOpcionalDDMMAA(147, 152, "data de vencimento");
        t.ValorDocumento = l.valor(153, 165, "valor do título");
        t.BancoCobrador = l.campo(166, 168).trimmed();
        t.AgenciaCobradora = l.campo(169, 173).trimmed();
        t.ValorDespesaCobranca = l.valor(176, 188, "despesas de cobrança");
        t.ValorIOF = l.valor(215, 227, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 240, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 253, "valor do desconto");
        t.ValorCobrado = l.valorOpcional(254, 266, "valor pago");
        t.ValorMoraJuros = l.valor(267, 279, "juros de mora");
        t.ValorOutrosCreditos = l.valor(280, 292, "outros créditos", true);
        t.DataCredito = l.dataOpcionalDDMMAA(294, 299, "data do crédito");
        t.Sacado.Nome = l.campo(325, 354);
        // Inserting at Count() appends, so the titles keep the order of the file. Ownership moves
        // to the list, and novo is empty afterwards.
        ACobranca.Titulos.Insert(ACobranca.Titulos.Count(), std::move(novo));
    }
    // All details are read, so the titles are kept from here on, even if the check of the file's
    // end below throws.
    limpar.dismiss();
    cnab::ConferirFimDoArquivo(ACobranca, Retorno, faixa, 400);
    return true;
}

} // namespace zelta::caixa
