// Bank 104's 240-position files: a file header, one batch with segments P
// and Q per title between its header and trailer, and the file trailer; the
// return carries segments T and U per title.
#include "bankslip/qsCob104_p.h"

#include "bankslip/qsCobCNAB_p.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"

#include <QScopeGuard>

#include <optional>

namespace zelta::caixa {

using cnab::Linha;
using cnab::N;
using cnab::Registro;
using cnab::X;

namespace {

// The caller supplies the code for a payer or payee that is neither person nor company, because it
// differs by record: the two headers use "3", segment Q uses "9".
QString inscricao(TTipoInscricao t, const char* outro) {
    switch (t) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    case tiOutro: break;
    }
    return QString::fromLatin1(outro);
}

// No value means the occurrence has no movement code in this layout, and GerarRemessa240 then
// refuses the title. An occurrence added to the enumeration therefore stays out of the files until
// it gets a case here.
std::optional<QString> movimento(TTipoOcorrencia o) {
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default: return std::nullopt;
    }
}

// Numeric species code for positions 107-108 of segment P. A species without a case goes out as
// "99", so a missing entry raises no error.
QString especie(TEspecieDocumento e) {
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edDuplicataRural: return QStringLiteral("06");
    case edLetraCambio: return QStringLiteral("07");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    case edNotaSeguro: return QStringLiteral("16");
    case edRecibo: return QStringLiteral("17");
    case edFatura: return QStringLiteral("18");
    case edNotaDebito: return QStringLiteral("19");
    case edApoliceSeguro: return QStringLiteral("20");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edParcelaConsorcio: return QStringLiteral("22");
    default: return QStringLiteral("99");
    }
}

// Two one-digit fields written as a pair, at positions 61 and 62 of segment P.
QString emissao(TEmissaoBoleto e) {
    switch (e) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: break;
    }
    return QStringLiteral("52");
}

// An unknown code becomes "other occurrences" instead of an error, so one unfamiliar movement does
// not stop the reading of the file. Codes 3 and 30, and 6 and 17, each fall together; the original
// code is not kept in the title.
TTipoOcorrencia ocorrenciaRetorno(int c) {
    switch (c) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: case 30: return toRetornoRegistroRecusado;
    case 6: case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    default: return toRetornoOutrasOcorrencias;
    }
}

// The payee as the bank's collection system knows it: agency (5), its digit
// and the six-digit beneficiary code, in every record that names the payee.
// The bank's files carry no account number.
QString beneficiario(const TqsTitulo& t) {
    const TqsCedente& c = t.Cedente;
    // Twelve characters in a fixed order, which the callers place at 53-64, 54-65 and 18-29.
    // Agency 1234 with digit 5 and code 123456 gives 012345123456. Changing a width here moves the
    // code in three records at once.
    return N(c.ContaBancaria.CodigoAgencia, 5) + N(c.ContaBancaria.DigitoAgencia, 1) + N(c.CodigoCedente, 6);
}

// Run on the first title before the headers are built from it and again on each title in the loop,
// so a title of another bank stops the file.
void exigirBanco(const TqsTitulo& t) {
    if (N(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != kCodigo)
        throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, kCodigo, kNome));
}

// The payee comes from the title passed in, the first of the list. Positions are counted from 1
// and include both ends: 53 to 64 holds the twelve characters of beneficiario(). Date and time are
// both taken from DataArquivo.
QString cabecalhoArquivo(const TqsCobranca& c, const TqsTitulo& t) {
    return Registro(240)
        .campo(1, 3, kCodigo)
        .campo(4, 7, QStringLiteral("0000"))
        .campo(8, 8, QStringLiteral("0"))
        .brancos(9, 17)
        .campo(18, 18, inscricao(t.Cedente.TipoInscricao, "3"))
        .campo(19, 32, N(t.Cedente.NumeroCPFCGC, 14))
        .zeros(33, 52)
        .campo(53, 64, beneficiario(t))
        .zeros(65, 72)
        .campo(73, 102, X(t.Cedente.Nome, 30))
        .campo(103, 132, X(QStringLiteral("CAIXA ECONOMICA FEDERAL"), 30))
        .brancos(133, 142)
        .campo(143, 143, QStringLiteral("1"))
        .campo(144, 151, cnab::DDMMAAAA(c.DataArquivo))
        .campo(152, 157, core::formatDateTime(QStringLiteral("hhnnss"), c.DataArquivo))
        .campo(158, 163, N(c.NumeroArquivo, 6))
        .campo(164, 166, QStringLiteral("050"))
        .zeros(167, 171)
        .brancos(172, 191)
        .campo(192, 211, X(c.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE")
                                                             : QStringLiteral("REMESSA-PRODUCAO"),
                           20))
        .brancos(212, 240)
        .texto();
}

// The payee's tax number has 15 positions here against 14 in the file header, so the later fields
// do not line up between the two: the beneficiary block starts at 54 instead of 53. The batch
// number 0001 must match the one in the segments and the batch trailer.
QString cabecalhoLote(const TqsCobranca& c, const TqsTitulo& t) {
    return Registro(240)
        .campo(1, 3, kCodigo)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("1"))
        .campo(9, 9, QStringLiteral("R"))
        .campo(10, 11, QStringLiteral("01"))
        .campo(12, 13, QStringLiteral("00"))
        .campo(14, 16, QStringLiteral("030"))
        .brancos(17, 17)
        .campo(18, 18, inscricao(t.Cedente.TipoInscricao, "3"))
        .campo(19, 33, N(t.Cedente.NumeroCPFCGC, 15))
        .campo(34, 39, N(t.Cedente.CodigoCedente, 6))
        .zeros(40, 53)
        .campo(54, 65, beneficiario(t))
        .zeros(66, 73)
        .campo(74, 103, X(t.Cedente.Nome, 30))
        .brancos(104, 183)
        .campo(184, 191, N(c.NumeroArquivo, 8))
        .campo(192, 199, cnab::DDMMAAAA(c.DataArquivo))
        .zeros(200, 207)
        .brancos(208, 240)
        .texto();
}

// The index counts titles from 0, and the record number at 9-13 counts segments from 1. Title 0
// gets 1 for P and 2 for Q, title 3 gets 7 and 8; segmentoQ relies on the same index.
QString segmentoP(const TqsTitulo& t, int indice, const QString& mov) {
    const core::Money zero;
    // Interest and discount count as present only above zero. The flag steers code, date and
    // amount together, so a leftover date without an amount is not sent.
    const bool juros = t.ValorMoraJuros > zero;
    const bool desconto = t.ValorDesconto > zero;
    // A date on or before the due date yields no term and is written like an unset one.
    const std::optional<qint64> protesto = DiasAposVencimento(t, t.DataProtesto);
    const std::optional<qint64> baixa = DiasAposVencimento(t, t.DataBaixa);
    // The bank's fields hold two and three digits.
    ExigirPrazos(t, protesto, baixa, 99, 999);
    Registro r(240);
    r.campo(1, 3, kCodigo)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("3"))
        .campo(9, 13, N(2 * indice + 1, 5))
        .campo(14, 14, QStringLiteral("P"))
        .brancos(15, 15)
        .campo(16, 17, mov)
        .campo(18, 29, beneficiario(t))
        .zeros(30, 37);
    // Up to eleven digits the number stands at 47-57; the bank's own
    // seventeen (its two modality digits and fifteen) fill 41-57.
    if (cnab::NossoNumeroCabe(t, 11))
        r.zeros(38, 46).campo(47, 57, cnab::NossoNumero(t, 11));
    else
        r.zeros(38, 40).campo(41, 57, cnab::NossoNumero(t, 17));
    // The terms are a code followed by days: protest after 5 days gives "105" and none gives
    // "300"; write-off after 60 days gives "1060" and none "2000". ExigirPrazos has already held
    // the days to the two and three digits available. Without interest the code is "4", with date
    // and amount in zeros; an interest or discount that has an amount but no date still sends
    // eight zeros as the date.
    return r.campo(58, 60, QStringLiteral("111"))
        .campo(61, 62, emissao(t.EmissaoBoleto))
        .campo(63, 73, N(t.SeuNumero, 11))
        .brancos(74, 77)
        .campo(78, 85, cnab::DDMMAAAA(t.DataVencimento))
        .campo(86, 100, cnab::Centavos(t.ValorDocumento, 15))
        .zeros(101, 106)
        .campo(107, 108, especie(t.EspecieDocumento))
        .campo(109, 109, t.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N"))
        .campo(110, 117, cnab::DDMMAAAA(t.DataDocumento))
        .campo(118, 118, juros ? QStringLiteral("1") : QStringLiteral("4"))
        .campo(119, 126, juros && t.DataMoraJuros != 0 ? cnab::DDMMAAAA(t.DataMoraJuros) : QString(8, u'0'))
        .campo(127, 141, cnab::Centavos(juros ? t.ValorMoraJuros : zero, 15))
        .campo(142, 142, desconto ? QStringLiteral("1") : QStringLiteral("0"))
        .campo(143, 150, desconto && t.DataDesconto != 0 ? cnab::DDMMAAAA(t.DataDesconto) : QString(8, u'0'))
        .campo(151, 165, cnab::Centavos(desconto ? t.ValorDesconto : zero, 15))
        .campo(166, 180, cnab::Centavos(t.ValorIOF, 15))
        .campo(181, 195, cnab::Centavos(t.ValorAbatimento, 15))
        .campo(196, 220, X(t.SeuNumero, 25))
        .campo(221, 223, protesto ? QStringLiteral("1") + N(*protesto, 2) : QStringLiteral("300"))
        .campo(224, 227, baixa ? QStringLiteral("1") + N(*baixa, 3) : QStringLiteral("2000"))
        .campo(228, 229, QStringLiteral("09"))
        .zeros(230, 239)
        .brancos(240, 240)
        .texto();
}

// The payer's half of the title, which must carry the same movement code as its segment P. The
// address block starts at 74 and has to end at 153, because the next field stands at 154.
QString segmentoQ(const TqsTitulo& t, int indice, const QString& mov) {
    const TqsEndereco& e = t.Sacado.Endereco;
    return Registro(240)
        .campo(1, 3, kCodigo)
        .campo(4, 7, QStringLiteral("0001"))
        .campo(8, 8, QStringLiteral("3"))
        .campo(9, 13, N(2 * indice + 2, 5))
        .campo(14, 14, QStringLiteral("Q"))
        .brancos(15, 15)
        .campo(16, 17, mov)
        .campo(18, 18, inscricao(t.Sacado.TipoInscricao, "9"))
        .campo(19, 33, N(t.Sacado.NumeroCPFCGC, 15))
        .campo(34, 73, X(t.Sacado.Nome, 40))
        .endereco(74, e, 15)
        .campo(154, 154, QStringLiteral("0"))
        .zeros(155, 169)
        .brancos(170, 209)
        .zeros(210, 212)
        .brancos(213, 240)
        .texto();
}

// The payee as the file header names it; every title of the file is the payee's.
struct CedenteArquivo {
    // Starts as "other" until LerRetorno240 fills it from the header. The account and its digit
    // stay empty when the header names the payee by beneficiary code.
    TTipoInscricao tipo = tiOutro;
    QString cpfCnpj, codigo, agencia, digitoAgencia, conta, digitoConta, nome;

    // Segments T and U fill no payee field, so this is what gives a title read from the file its
    // payee.
    void aplicar(TqsTitulo& t) const {
        TqsCedente& c = t.Cedente;
        c.TipoInscricao = tipo;
        c.NumeroCPFCGC = cpfCnpj;
        c.CodigoCedente = codigo;
        // The constant can stand for the bank code because LerRetorno240 has already compared the
        // header's code with it.
        c.ContaBancaria.Banco.SetCodigo(kCodigo);
        c.ContaBancaria.CodigoAgencia = agencia;
        c.ContaBancaria.DigitoAgencia = digitoAgencia;
        c.ContaBancaria.NumeroConta = conta;
        c.ContaBancaria.DigitoConta = digitoConta;
        c.Nome = nome;
    }
};

// A detail segment: record type "3" at position 8 and its letter at 14.
bool segmento(const QString& linha, QChar tipo) { return linha.size() >= 14 && linha[7] == u'3' && linha[13] == tipo; }

// The bank returns the number at 40-56, its two modality digits and fifteen
// of its own, with their check digit at 57. A number short enough for the
// remittance's eleven-digit field comes back right-aligned without a
// modality, and reads as it was sent, leading zeros aside.
QString nossoNumeroLido(const Linha& l) {
    const QString modalidade = l.campo(40, 41).trimmed();
    // With 14 at 40-41, the whole 17 characters are the number. A blank or 00 there means no
    // modality, and only the fifteen that follow are used.
    if (!modalidade.isEmpty() && modalidade != QLatin1String("00")) return l.campo(40, 56);
    // 000000000012345 becomes 12345. A field of zeros alone ends as an empty number.
    QString numero = l.campo(42, 56).trimmed();
    while (numero.startsWith(u'0')) numero.remove(0, 1);
    return numero;
}

// Segment T brings the identity of the title, its face value and the payer. It is the only source
// of the occurrence and the nosso-número, so a title made from a lone U has neither.
void lerT(const Linha& l, TqsTitulo& t) {
    t.TipoOcorrencia = ocorrenciaRetorno(l.inteiro(16, 17, "código de movimento"));
    t.NossoNumero = nossoNumeroLido(l);
    t.SeuNumero = l.campo(59, 69);
    // Read as optional, so a title without a due date does not fail the file.
    t.DataVencimento = l.dataOpcionalDDMMAAAA(74, 81, "data de vencimento");
    t.ValorDocumento = l.valor(82, 96, "valor do título");
    t.BancoCobrador = l.campo(97, 99).trimmed();
    t.AgenciaCobradora = l.campo(100, 104).trimmed();
    t.Sacado.TipoInscricao = cnab::InscricaoLida(l.campo(133, 133), "1", "2");
    t.Sacado.NumeroCPFCGC = l.campo(134, 148);
    t.Sacado.Nome = l.campo(149, 188).trimmed();
    t.ValorDespesaCobranca = l.valor(199, 213, "despesas de cobrança");
    // The ten characters are kept as one undivided text; nothing here splits them into separate
    // reasons.
    t.MotivoRejeicaoComando = l.campo(214, 223);
}

// Segment U brings the amounts and dates of the movement. It sets none of the fields lerT sets, so
// the two can fill the same title without overwriting each other.
void lerU(const Linha& l, TqsTitulo& t) {
    t.ValorMoraJuros = l.valor(18, 32, "juros de mora");
    t.ValorDesconto = l.valor(33, 47, "valor do desconto");
    t.ValorAbatimento = l.valor(48, 62, "valor do abatimento");
    t.ValorIOF = l.valor(63, 77, "valor do IOF");
    // The amount paid uses the optional reader, unlike the other amounts of this segment.
    t.ValorCobrado = l.valorOpcional(78, 92, "valor pago");
    t.ValorOutrasDespesas = l.valor(108, 122, "outras despesas", true);
    t.ValorOutrosCreditos = l.valor(123, 137, "outros créditos", true);
    // An entry confirmation or a refusal has neither date.
    t.DataOcorrencia = l.dataOpcionalDDMMAAAA(138, 145, "data da ocorrência");
    t.DataCredito = l.dataOpcionalDDMMAAAA(146, 153, "data do crédito");
}

} // namespace

// Builds the file in its final order: two headers, a P and Q pair per title, two trailers. The
// list is filled while the titles are being checked, so what it holds is a file only once the
// function has returned; an exception can leave it part filled.
bool GerarRemessa240(TqsCobranca& ACobranca, QStringList& Remessa) {
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // Both headers name the payee of this title. The count was checked above because there must be
    // an item 0 to take.
    const TqsTitulo& primeiro = *ACobranca.Titulos.Items(0);
    exigirBanco(primeiro);
    Remessa << cabecalhoArquivo(ACobranca, primeiro) << cabecalhoLote(ACobranca, primeiro);
    for (int i = 0; i < ACobranca.Titulos.Count(); ++i) {
        const TqsTitulo& t = *ACobranca.Titulos.Items(i);
        exigirBanco(t);
        const std::optional<QString> mov = movimento(t.TipoOcorrencia);
        // Refusing here avoids a segment with no movement code; the message carries both numbers
        // so the title can be found.
        if (!mov)
            throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        // The amounts are checked before either segment is built, so a refused title adds no
        // lines.
        cnab::ExigirValoresPositivos(t, {t.ValorDocumento, t.ValorMoraJuros, t.ValorDesconto, t.ValorIOF,
                                         t.ValorAbatimento});
        // P goes before Q, matching the odd and even record numbers they work out from the same
        // index.
        Remessa << segmentoP(t, i, *mov) << segmentoQ(t, i, *mov);
    }
    // Counted before the trailers are added. With two titles the list holds 2 headers and 4
    // segments, 6 lines. That is also the size of the batch, since its own trailer makes up for
    // the file header, which lies outside it.
    const int registros = int(Remessa.size());
    Remessa << Registro(240)
                   .campo(1, 3, kCodigo)
                   .campo(4, 7, QStringLiteral("0001"))
                   .campo(8, 8, QStringLiteral("5"))
                   .brancos(9, 17)
                   .campo(18, 23, N(registros, 6))
                   .zeros(24, 46)
                   .brancos(47, 69)
                   .zeros(70, 92)
                   .brancos(93, 240)
                   .texto();
    // One batch, and the line count of the whole file: the 6 of the example plus the two trailers
    // gives 8. A further record in the file would have to enter this sum.
    Remessa << Registro(240)
                   .campo(1, 3, kCodigo)
                   .campo(4, 7, QStringLiteral("9999"))
                   .campo(8, 8, QStringLiteral("9"))
                   .brancos(9, 17)
                   .campo(18, 23, QStringLiteral("000001"))
                   .campo(24, 29, N(registros + 2, 6))
                   .brancos(30, 240)
                   .texto();
    return true;
}

// Checks the file header, takes the payee from it, checks the batch header, then turns the
// segments into titles. The header checks come first, so a file of the wrong kind is refused
// before any title is made.
bool LerRetorno240(TqsCobranca& ACobranca, const QStringList& Retorno) {
    IniciarLeitura(ACobranca, Retorno, 240, laCNAB240);

    const Linha arquivo(Retorno.first(), 1);
    // Position 143 tells the direction: cabecalhoArquivo writes "1" there, so a remittance opened
    // by mistake is refused here.
    if (arquivo.campo(143, 143) != QLatin1String("2"))
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (arquivo.campo(1, 3) != kCodigo)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(kCodigo, kNome));
    if (arquivo.campo(8, 8) != QLatin1String("0"))
        throw Exception(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    CedenteArquivo cedente;
    cedente.tipo = cnab::InscricaoLida(arquivo.campo(18, 18), "1", "2");
    cedente.cpfCnpj = arquivo.campo(19, 32);
    // Agency and digit stand at 53-58 in both kinds of header; only what follows them differs.
    cedente.agencia = arquivo.campo(53, 57);
    cedente.digitoAgencia = arquivo.campo(58, 58);
    // The bank's collection system leaves 33-52 in zeros and names the payee
    // by its six-digit beneficiary code at 59-64, with no account; an older
    // file carries the agreement at 33-48 and the account after the agency.
    if (arquivo.campo(33, 52) == QString(20, u'0')) {
        // The same place beneficiario() gives the code in a remittance: five for the agency and
        // one for its digit put it at 59.
        cedente.codigo = arquivo.campo(59, 64);
    } else {
        cedente.codigo = arquivo.campo(33, 48);
        cedente.conta = arquivo.campo(59, 70);
        cedente.digitoConta = arquivo.campo(71, 71);
    }
    cedente.nome = arquivo.campo(73, 102).trimmed();

    // A file with only its header gets an empty text here instead of an index past the end of the
    // list, and the batch check below then deals with it.
    const QString textoLote = Retorno.size() > 1 ? Retorno[1] : QString();
    const Linha lote(textoLote, 2);
    if (lote.campo(9, 11) != QLatin1String("T01"))
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    // The width is checked after the batch type, so a batch of another kind is reported as such
    // and not as a line of the wrong length.
    cnab::ExigirLargura(textoLote, 2, 240);
    // Number and date of the file are taken from the batch header, at the positions where
    // cabecalhoLote writes them.
    ACobranca.NumeroArquivo = lote.inteiroAparado(184, 191, "número do arquivo");
    ACobranca.DataArquivo = lote.dataDDMMAAAA(192, 199, "data do arquivo");

    // The details run up to the file trailer; the batch trailer before it is
    // neither segment and is passed over like any other such line. Each T and
    // U pair makes one title of its own: a segment missing from a pair leaves
    // its fields empty instead of repeating the previous title's.
    auto limpar = qScopeGuard([&] { ACobranca.Titulos.Clear(); });
    const cnab::FaixaDetalhes faixa = cnab::LocalizarTrailer(Retorno, 240, cnab::ETrailer240);
    // Exclusive end: the line at this index is not read as a detail.
    const qsizetype fim = faixa.fim;
    // Checks the width of a line before its fields are cut from it. The list counts from 0 and the
    // line numbers from 1, hence i + 1.
    auto ler = [&](qsizetype i, void (*leitor)(const Linha&, TqsTitulo&), TqsTitulo& titulo) {
        cnab::ExigirLargura(Retorno[i], int(i + 1), 240);
        leitor(Linha(Retorno[i], int(i + 1)), titulo);
    };
    qsizetype i = 2;
    // One title per pass. T U gives one title; T T U gives two, the first without the values of a
    // U; a U with no T before it gives a title of its own. Each pass moves i forward by at least
    // one line, so the loop ends.
    while (i < fim) {
        const bool t = segmento(Retorno[i], u'T');
        const bool u = !t && segmento(Retorno[i], u'U');
        if (!t && !u) {
            ++i;
            continue;
        }
        // Made in the list's own item: a copy per title doubles the reading.
        auto novo = std::make_unique<TqsTitulo>();
        TqsTitulo& titulo = *novo;
        // Done for a lone U as well, so even an incomplete pair yields a title with its payee.
        cedente.aplicar(titulo);
        if (t) {
            ler(i, lerT, titulo);
            ++i;
        }
        // Serves both cases: after a T, i already points to the next line; without one it still
        // points to the U that opened the pass. The bound is tested again because that T may have
        // been the last detail.
        if (i < fim && segmento(Retorno[i], u'U')) {
            ler(i, lerU, titulo);
            ++i;
        }
        // The title enters the list only after its segments were read, at the end, which keeps the
        // order of the file. The list takes over ownership, so novo is empty from here on.
        ACobranca.Titulos.Insert(ACobranca.Titulos.Count(), std::move(novo));
    }
    // Until this point an exception empties the list, so a caller never gets half a file. From
    // here the titles stay, even if the check of the file's end throws.
    limpar.dismiss();
    cnab::ConferirFimDoArquivo(ACobranca, Retorno, faixa, 240);
    return true;
}

} // namespace zelta::caixa
