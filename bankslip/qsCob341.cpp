// Itaú's 400-position remittance and return files. Bank 653 writes and reads
// the same records under its own code and name.
#include "bankslip/qsCob341_p.h"

#include "bankslip/qsCobCNAB_p.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>

#include <optional>

namespace zelta {

using cnab::Linha;
using cnab::N;
using cnab::Registro;
using cnab::X;

namespace {

// Writes and reads 400-character collection lines for whichever bank identity it is given. The
// remittance takes its header from the first title, adds one detail per title and closes with a
// trailer; the return is checked at its header, read line by line up to the trailer and checked at
// its end. The tables at the top translate commands, document kinds and occurrences between enum
// values and the bank's codes. ArquivosBanco341 binds both functions to one identity and hands
// them out as a pair of callbacks.
std::optional<QString> comando(TTipoOcorrencia o) {
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaDispensarJuros: return QStringLiteral("47");
    // An occurrence with no command gives an empty result, on which detalheRemessa throws, so it
    // never goes out under some other command.
    default: return std::nullopt;
    }
}

QString especie(TEspecieDocumento e) {
    // Several kinds share a code, so the way back through especieRetorno is not exact: a title
    // sent as edDuplicataMercantialIndicacao goes as "01" and returns as edDuplicataMercantil.
    switch (e) {
    case edDuplicataMercantil: case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria: case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico: case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    // Kinds without a code go as "99", which especieRetorno turns into edOutros.
    default: return QStringLiteral("99");
    }
}

TTipoOcorrencia ocorrenciaRetorno(int c) {
    switch (c) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16: case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34: case 45: return toRetornoDespesasProtesto;
    case 35: case 46: return toRetornoDespesasSustacaoProtesto;
    // The fee codes are not one unbroken range: 32, 34, 35, 45 and 46 have their own cases above,
    // while 31, 47, 49 and 50 fall to the default.
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40:
    case 41: case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
        return toRetornoDebitoTarifas;
    // Unlisted codes are accepted, so a return with an occurrence unknown here can still be read
    // to its end.
    default: return toRetornoOutrasOcorrencias;
    }
}

// The reverse of especie. It must be kept in step with it: a code added on one side only would
// come back as edOutros.
TEspecieDocumento especieRetorno(int c) {
    switch (c) {
    case 1: return edDuplicataMercantil;
    case 2: return edNotaPromissoria;
    case 3: return edNotaSeguro;
    case 4: return edMensalidadeEscolar;
    case 5: return edRecibo;
    case 6: return edContrato;
    case 7: return edCosseguros;
    case 8: return edDuplicataServico;
    case 9: return edLetraCambio;
    case 13: return edNotaDebito;
    default: return edOutros;
    }
}

// Branch, account, payee and bank name are those of the title given, the first one in the list;
// only the date comes from the component. No file number is written.
QString cabecalhoRemessa(const TqsTitulo& t, core::DateTimeNumber dataArquivo) {
    const TqsContaBancaria& c = t.Cedente.ContaBancaria;
    // Ranges include both ends and follow on without a gap: the account is 33 to 37, its digit 38,
    // and the blanks start at 39.
    return Registro(400)
        .campo(1, 11, QStringLiteral("01REMESSA01"))
        .campo(12, 26, X(QStringLiteral("COBRANCA"), 15))
        .campo(27, 30, N(c.CodigoAgencia, 4))
        .campo(31, 32, QStringLiteral("00"))
        .campo(33, 37, N(c.NumeroConta, 5))
        .campo(38, 38, X(c.DigitoConta, 1))
        .brancos(39, 46)
        .campo(47, 76, X(t.Cedente.Nome, 30))
        .campo(77, 79, N(c.Banco.Codigo(), 3))
        .campo(80, 94, X(c.Banco.Nome(), 15))
        .campo(95, 100, cnab::DDMMAA(dataArquivo))
        .brancos(101, 394)
        .campo(395, 400, QStringLiteral("000001"))
        .texto();
}

// Turns one title into one line, throwing if its occurrence has no command or an amount is
// refused. The sequence is the line's number in the file, counted with the header.
QString detalheRemessa(const TqsTitulo& t, int sequencia) {
    const std::optional<QString> cmd = comando(t.TipoOcorrencia);
    if (!cmd)
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
    // These are the five amounts the line below writes in cents. A new amount field needs its
    // value added here as well.
    cnab::ExigirValoresPositivos(t, {t.ValorDocumento, t.ValorMoraJuros, t.ValorDesconto, t.ValorIOF, t.ValorAbatimento});
    const TqsContaBancaria& c = t.Cedente.ContaBancaria;
    const TqsEndereco& e = t.Sacado.Endereco;
    // The return hands back your own number at 38-62 and the nosso-número at 63-70, the same
    // positions written here. A discount date of 0 means none and goes as six zeros instead of
    // being formatted as a date. The address has to end at 351, as the blanks resume at 352.
    return Registro(400)
        .campo(1, 1, QStringLiteral("1"))
        .campo(2, 3, cnab::Inscricao2(t.Cedente.TipoInscricao))
        .campo(4, 17, N(t.Cedente.NumeroCPFCGC, 14))
        .campo(18, 21, N(c.CodigoAgencia, 4))
        .campo(22, 23, QStringLiteral("00"))
        .campo(24, 28, N(c.NumeroConta, 5))
        .campo(29, 29, X(c.DigitoConta, 1))
        .brancos(30, 37)
        .campo(38, 62, X(t.SeuNumero, 25))
        .campo(63, 70, cnab::NossoNumero(t, 8))
        .zeros(71, 83)
        .campo(84, 86, N(t.Carteira, 3))
        .brancos(87, 107)
        .campo(108, 108, QStringLiteral("I"))
        .campo(109, 110, *cmd)
        .campo(111, 120, X(t.NumeroDocumento, 10))
        .campo(121, 126, cnab::DDMMAA(t.DataVencimento))
        .campo(127, 139, cnab::Centavos(t.ValorDocumento, 13))
        .campo(140, 142, N(c.Banco.Codigo(), 3))
        .zeros(143, 147)
        .campo(148, 149, especie(t.EspecieDocumento))
        .campo(150, 150, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .campo(151, 156, cnab::DDMMAA(t.DataDocumento))
        .brancos(157, 160)
        .campo(161, 173, cnab::Centavos(t.ValorMoraJuros, 13))
        .campo(174, 179, t.DataDesconto != 0 ? cnab::DDMMAA(t.DataDesconto) : QStringLiteral("000000"))
        .campo(180, 192, cnab::Centavos(t.ValorDesconto, 13))
        .campo(193, 205, cnab::Centavos(t.ValorIOF, 13))
        .campo(206, 218, cnab::Centavos(t.ValorAbatimento, 13))
        .campo(219, 220, cnab::Inscricao2(t.Sacado.TipoInscricao))
        .campo(221, 234, N(t.Sacado.NumeroCPFCGC, 14))
        .campo(235, 264, X(t.Sacado.Nome, 30))
        .brancos(265, 274)
        .endereco(275, e, 12)
        .brancos(352, 394)
        .campo(395, 400, N(sequencia, 6))
        .texto();
}

} // namespace

// ABanco decides which titles are accepted and is named in the refusal; the codes printed in the
// lines come from the titles, which the loop holds to the same bank. After an exception Remessa
// may contain only part of the file.
bool RemessaCNAB400Itau(const TqsIdentidadeBanco& ABanco, TqsCobranca& ACobranca, QStringList& Remessa) {
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    // Needs at least one title, which the check above ensures.
    Remessa << cabecalhoRemessa(*ACobranca.Titulos.Items(0), ACobranca.DataArquivo);
    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        const TqsTitulo& t = *ACobranca.Titulos.Items(i);
        // Compared as three digits, so that a code stored without its leading zeros still matches.
        if (N(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != ABanco.Codigo)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(ABanco.Codigo, ABanco.Nome));
        Remessa << detalheRemessa(t, i + 2);
    }
    Remessa << cnab::Trailer400(ACobranca.Titulos.Count() + 2);
    return true;
}

// Replaces the component's titles with those of the return. The file's date and number are set
// from the header before the details are read, so they remain set if a detail line is then
// refused.
bool RetornoCNAB400Itau(const TqsIdentidadeBanco& ABanco, TqsCobranca& ACobranca, const QStringList& Retorno) {
    ACobranca.Titulos.Clear();
    // Covers every exit by exception until dismissed, so that a bad line in the middle does not
    // leave the earlier titles looking like a complete return.
    auto limpar = qScopeGuard([&] { ACobranca.Titulos.Clear(); });
    // Has to precede Retorno.first(), which may not be called on an empty list.
    cnab::ExigirLinhas(Retorno);

    const Linha cabecalho(Retorno.first(), 1);
    if (cabecalho.campo(1, 19) != QLatin1String("02RETORNO01COBRANCA"))
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // Once it has passed the comparison this equals ABanco.Codigo, and it is the code set on each
    // title below.
    const QString codigoBanco = cabecalho.campo(77, 79);
    if (codigoBanco != ABanco.Codigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(ABanco.Codigo, ABanco.Nome));
    const QString nomeCedente = cabecalho.campo(47, 76).trimmed();
    ACobranca.DataArquivo = cabecalho.dataDDMMAA(95, 100, "data do arquivo");
    ACobranca.NumeroArquivo = cabecalho.inteiroAparado(109, 113, "número do arquivo");

    const cnab::FaixaDetalhes faixa = cnab::LocalizarTrailer(Retorno, 400, cnab::ETrailer400);
    // Starts after the header and stops at the end of the details found by LocalizarTrailer. The
    // index plus one is the line number handed on with the text.
    for (qsizetype i = 1; i < faixa.fim; ++i) {
        if (!cnab::EDetalhe(ACobranca, Retorno[i], int(i + 1), u'1')) continue;
        const Linha l(Retorno[i], int(i + 1));
        // Guards the reads by position that follow, the furthest of which ends at 385.
        cnab::ExigirLargura(l.texto(), l.numero(), 400);
        // Made in the list's own item: a copy per line doubles the reading.
        auto novo = std::make_unique<TqsTitulo>();
        TqsTitulo& t = *novo;
        TqsCedente& ced = t.Cedente;
        ced.TipoInscricao = cnab::InscricaoLida(l.campo(2, 3), "01", "02");
        ced.NumeroCPFCGC = l.campo(4, 17);
        ced.ContaBancaria.Banco.SetCodigo(codigoBanco);
        ced.ContaBancaria.CodigoAgencia = l.campo(18, 21);
        ced.ContaBancaria.NumeroConta = l.campo(24, 28);
        ced.ContaBancaria.DigitoConta = l.campo(29, 29);
        // The line is read for no separate payee code, so the account and its digit serve as the
        // code and digit of the payee. The account fields must therefore be filled first.
        ced.CodigoCedente = ced.ContaBancaria.NumeroConta;
        ced.DigitoCodigoCedente = ced.ContaBancaria.DigitoConta;
        ced.Nome = nomeCedente;
        t.SeuNumero = l.campo(38, 62);
        t.NossoNumero = l.campo(63, 70);
        // One position earlier than the remittance writes the wallet, at 84-86: the positions of
        // the two layouts cannot be copied from one to the other.
        t.Carteira = l.campo(83, 85);
        t.TipoOcorrencia = ocorrenciaRetorno(l.inteiro(109, 110, "código de ocorrência"));
        t.DataOcorrencia = l.dataOpcionalDDMMAA(111, 116, "data de ocorrência");
        t.NumeroDocumento = l.campo(117, 126).trimmed();
        t.DataVencimento = l.dataOpcionalDDMMAA(147, 152, "data de vencimento");
        t.ValorDocumento = l.valor(153, 165, "valor do título");
        t.BancoCobrador = l.campo(166, 168).trimmed();
        t.AgenciaCobradora = l.campo(169, 172).trimmed();
        // Blanks are tested for first and mean edOutros, so they are not handed to the number
        // reading. A filled field such as "08" becomes edDuplicataServico.
        t.EspecieDocumento = l.campo(174, 175).trimmed().isEmpty()
                                 ? edOutros
                                 : especieRetorno(l.inteiro(174, 175, "espécie do título"));
        t.ValorDespesaCobranca = l.valor(176, 188, "despesas de cobrança");
        t.ValorIOF = l.valor(215, 227, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 240, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 253, "valor do desconto");
        t.ValorCobrado = l.valorOpcional(254, 266, "valor principal");
        t.ValorMoraJuros = l.valor(267, 279, "juros de mora");
        t.ValorOutrosCreditos = l.valor(280, 292, "outros créditos", true);
        // An entry confirmation or a refusal credits nothing and carries no date.
        t.DataCredito = l.dataOpcionalDDMMAA(296, 301, "data do crédito");
        // Only the payer's name is read from the line, not a registration number, so the type is
        // set to the neutral value.
        t.Sacado.TipoInscricao = tiOutro;
        t.Sacado.Nome = l.campo(325, 354);
        // The bank's reasons of a refused instruction, four codes of two digits.
        t.MotivoRejeicaoComando = l.campo(378, 385).trimmed();
        // Appends at the end, keeping the file's order, and passes ownership to the list.
        ACobranca.Titulos.Insert(ACobranca.Titulos.Count(), std::move(novo));
    }
    // Placed before the check of the file's end on purpose of order: if that check throws, the
    // titles already read stay in the list.
    limpar.dismiss();
    cnab::ConferirFimDoArquivo(ACobranca, Retorno, faixa, 400);
    return true;
}

TqsArquivosBanco ArquivosBanco341() {
    // The identity is captured by value in both callbacks, since they are called after this
    // function has returned and the local is gone.
    const TqsIdentidadeBanco banco{QStringLiteral("341"), QStringLiteral("Banco Itaú S.A.")};
    return {[banco](TqsCobranca& c, QStringList& r) { return RemessaCNAB400Itau(banco, c, r); },
            [banco](TqsCobranca& c, const QStringList& r) { return RetornoCNAB400Itau(banco, c, r); }};
}

} // namespace zelta
