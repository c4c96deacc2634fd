/*
 * Fills titles for the slip tests and redoes the arithmetic of the digitable line without calling
 * the engine. montarTitulo writes a complete base account and then lays the caller's fields over
 * it, so a case names only what differs. linhaParaCodigo and conferirLinha first reduce a line to
 * its digits and expect 47 of them; one rearranges these into barcode order, the other recomputes
 * the field digits with mod10.
 */
#include "TituloFixture.h"

#include <stdexcept>

namespace teste {

using namespace zelta;

// A title can be filled again, but only the fields set in the base block go back to their
// defaults. Those reachable by key alone, such as corr, uso, reg, jul or especie, keep their
// earlier value.
void montarTitulo(TqsTitulo& t, const QString& banco, const Campos& campos) {
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    conta.PostoAgencia = QStringLiteral("05");
    conta.TipoConta = QStringLiteral("01");
    conta.TipoContrato = QStringLiteral("12");
    conta.NumeroContrato = QStringLiteral("3456789");
    conta.DigitoContrato = QStringLiteral("1");
    t.Cedente.CodigoCedente = QStringLiteral("7654321");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
    t.Cedente.CodigoConvenio = QStringLiteral("1234567");
    t.Cedente.CodigoEmpresaBanco = QStringLiteral("11223344");
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QStringLiteral("12345678");
    t.DataVencimento = core::toNumber(QDate(2025, 3, 10));
    t.ValorDocumento = core::Money::parse(QStringLiteral("1234,56"));
    t.Parcela = QStringLiteral("1");

    // Applied after the base values and in the order given, so the last of two equal keys wins.
    for (const auto& [chave, texto] : campos) {
        const QString k = QString::fromLatin1(chave);
        // Values are UTF-8, so accents survive. Keys stored as numbers go through toInt, where
        // text that is no number becomes 0; c7 is true for "1" alone.
        const QString v = QString::fromUtf8(texto);
        if (k == u"ag") conta.CodigoAgencia = v;
        else if (k == u"dag") conta.DigitoAgencia = v;
        else if (k == u"cta") conta.NumeroConta = v;
        else if (k == u"dcta") conta.DigitoConta = v;
        else if (k == u"posto") conta.PostoAgencia = v;
        else if (k == u"corr") conta.BancoCorrespondente = v;
        else if (k == u"agcorr") conta.CodigoAgenciaCorrespondente = v;
        else if (k == u"uso") conta.UsoBanco = v;
        else if (k == u"imprimir") conta.ImprimirDigitoBoleto = v.toInt();
        else if (k == u"regra") conta.NossoNumeroRegraPadrao = v.toInt();
        else if (k == u"tipoconta") conta.TipoConta = v;
        else if (k == u"tipocontrato") conta.TipoContrato = v;
        else if (k == u"numcontrato") conta.NumeroContrato = v;
        else if (k == u"digcontrato") conta.DigitoContrato = v;
        else if (k == u"ced") t.Cedente.CodigoCedente = v;
        else if (k == u"dced") t.Cedente.DigitoCodigoCedente = v;
        else if (k == u"conv") t.Cedente.CodigoConvenio = v;
        else if (k == u"empresa") t.Cedente.CodigoEmpresaBanco = v;
        else if (k == u"c7") t.Cedente.Cedente7posicoes = v == u"1";
        else if (k == u"cart") t.Carteira = v;
        else if (k == u"nn") t.NossoNumero = v;
        else if (k == u"reg") t.CobrancaRegistrada = v.toInt();
        else if (k == u"jul") t.DataJuliana = v;
        else if (k == u"parcela") t.Parcela = v;
        else if (k == u"especie") {
            static const std::pair<const char*, TEspecieDocumento> especies[] = {
                {"edDuplicataMercantil", edDuplicataMercantil},
                {"edDuplicataMercantialIndicacao", edDuplicataMercantialIndicacao},
                {"edDuplicataServico", edDuplicataServico},
                {"edRecibo", edRecibo},
            };
            bool achou = false;
            for (const auto& [nome, e] : especies)
                if (v == QLatin1String(nome)) { t.EspecieDocumento = e; achou = true; }
            if (!achou) throw std::invalid_argument("espécie desconhecida no caso de teste");
        } else {
            // A mistyped key stops the case instead of silently testing the base account.
            throw std::invalid_argument("campo desconhecido no caso de teste: " + std::string(chave));
        }
    }
}

// Weights 2, 1, 2... run from the right. For 341900912 the terms are 4+1+9+0+0+9+2+4+6 = 35, which
// gives the digit 5. An empty string gives 0.
int mod10(const QString& digitos) {
    int soma = 0;
    bool dobra = true;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i, dobra = !dobra) {
        int p = digitos[i].digitValue() * (dobra ? 2 : 1);
        // Taking 9 away adds the digits of a two-digit product: 18 becomes 9, as 1 + 8 does.
        soma += p > 9 ? p - 9 : p;
    }
    // The outer remainder turns 10 into 0: 4123451000 sums to 20 and gets the digit 0.
    return (10 - soma % 10) % 10;
}

namespace {
QString soDigitos(const QString& linha) {
    QString d;
    for (QChar c : linha)
        if (c.isDigit()) d += c;
    return d;
}
} // namespace

QString linhaParaCodigo(const QString& linha) {
    // In 34190.09125 34567.861231 41234.510000 1 10160000123456 the pieces are 3419, 1,
    // 10160000123456, 00912, 3456786123 and 4123451000, 44 digits together. The field digits at
    // positions 9, 20 and 31 are left out.
    const QString d = soDigitos(linha);
    if (d.size() != 47)
        return {};
    // Field 1 holds bank, currency and free field 1-5; fields 2 and 3 the rest
    // of the free field; field 4 the general digit; field 5 factor and amount.
    return d.mid(0, 4) + d.mid(32, 1) + d.mid(33, 14) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10);
}

QString conferirLinha(const QString& linha) {
    const QString d = soDigitos(linha);
    if (d.size() != 47)
        return QStringLiteral("a linha tem %1 dígitos").arg(d.size());
    // Start and length of each field without its check digit, which follows directly at 9, 20 and
    // 31. The general digit at 32 is not checked here.
    const struct { int inicio, tamanho; } campos[] = {{0, 9}, {10, 10}, {21, 10}};
    for (const auto& c : campos) {
        const int esperado = mod10(d.mid(c.inicio, c.tamanho));
        // The first field that fails ends the check, so the message names only that one.
        if (d[c.inicio + c.tamanho].digitValue() != esperado)
            return QStringLiteral("campo que começa em %1: dígito %2, esperado %3")
                .arg(c.inicio).arg(d[c.inicio + c.tamanho]).arg(esperado);
    }
    return {};
}

} // namespace teste
