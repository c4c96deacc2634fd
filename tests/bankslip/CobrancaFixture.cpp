/*
 * Builds the titles, record lines and files that the collection tests feed to the component, and
 * reads back what it wrote. comTitulos gives a component its date, its file name and titles from
 * tituloRemessa; retorno goes the other way and writes lines, usually made with linhaCampos, as a
 * file to be read. The fixture files lie in one temporary folder, so two components filled by
 * comTitulos in the same test share the path remessa.rem.
 */
#include "CobrancaFixture.h"
#include "platform/core/Exception.h"

#include <QDate>
#include <QFile>

namespace teste {

using namespace zelta;

core::DateTimeNumber dia(int a, int m, int d) { return core::toNumber(QDate(a, m, d)); }
// Takes a decimal point and may carry more than two decimals, as the rounding cases need.
core::Money valor(const char* v) { return core::Money::parse(QString::fromLatin1(v)); }

// Catches the library's Exception alone; another type passes through and fails the test by itself.
QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("<sem erro>");
}

// An empty file gives an empty array, so it differs from a missing one.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The three titles of the golden remittances, bank 341 unless told.
void tituloRemessa(TqsTitulo& t, int k, const QString& banco) {
    // A reference into t, like e below. Just the fields of the chosen case are set, so t must come
    // in fresh or older values stay.
    TqsCedente& c = t.Cedente;
    c.ContaBancaria.Banco.SetCodigo(banco);
    c.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("6");
    c.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Carteira = QStringLiteral("109");
    TqsEndereco& e = t.Sacado.Endereco;
    switch (k) {
    case 0:
        t.TipoOcorrencia = toRemessaRegistrar;
        t.SeuNumero = QStringLiteral("000123/1");
        t.NossoNumero = QStringLiteral("12345678");
        t.NumeroDocumento = QStringLiteral("000123/1");
        t.DataVencimento = dia(2025, 3, 10);
        t.DataDocumento = dia(2025, 2, 20);
        t.ValorDocumento = valor("1234.56");
        t.ValorMoraJuros = valor("0.41");
        t.EspecieDocumento = edDuplicataMercantil;
        t.AceiteDocumento = adNao;
        t.Sacado.TipoInscricao = tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
        t.Sacado.Nome = QStringLiteral("Açougue São João Ltda");
        e.Rua = QStringLiteral("Rua das Palmeiras");
        e.Numero = QStringLiteral("250");
        e.Complemento = QStringLiteral("Loja 2");
        e.Bairro = QStringLiteral("Centro");
        e.CEP = "75020010";
        e.Cidade = QStringLiteral("Anápolis");
        e.Estado = "GO";
        break;
    case 1:
        t.TipoOcorrencia = toRemessaBaixar;
        t.SeuNumero = QStringLiteral("000124/1");
        t.NossoNumero = QStringLiteral("87654321");
        t.NumeroDocumento = QStringLiteral("000124/1");
        t.DataVencimento = dia(2025, 4, 1);
        t.DataDocumento = dia(2025, 2, 21);
        t.ValorDocumento = valor("99.90");
        t.ValorDesconto = valor("10.00");
        t.DataDesconto = dia(2025, 3, 25);
        t.ValorIOF = valor("0.38");
        t.ValorAbatimento = valor("5.5");
        t.EspecieDocumento = edFatura;
        t.AceiteDocumento = adSim;
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
        // Longer than the 30 positions of the payer's name (235 to 264).
        t.Sacado.Nome = QStringLiteral("José Conceição Ribeiro Açougue e Mercearia");
        e.Rua = QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira");
        e.Numero = QStringLiteral("1500");
        e.Bairro = QStringLiteral("Jardim América do Sul");
        // Short on purpose, as is the state: a code like 7502 goes out as 75020000, and G as a
        // blank and G.
        e.CEP = "7400";
        e.Cidade = QStringLiteral("Goiânia");
        e.Estado = "G";
        break;
    default:
        t.TipoOcorrencia = toRemessaProtestar;
        // 31 characters for a field of 25 (38 to 62).
        t.SeuNumero = QStringLiteral("CONTRATO-2025-000987-PARCELA-03");
        // Itaú's numbers have eight digits; the Caixa takes this one of nine.
        t.NossoNumero = banco == QLatin1String("341") ? QStringLiteral("23456789") : QStringLiteral("123456789");
        t.NumeroDocumento = QStringLiteral("NF 4567/12-B");
        t.DataVencimento = dia(2026, 1, 31);
        t.DataDocumento = dia(2025, 12, 1);
        // Half a cent: 1012.5 cents go to the even 1012.
        t.ValorDocumento = valor("10.125");
        t.EspecieDocumento = edNotaPromissoriaRural;
        t.AceiteDocumento = adNao;
        t.Sacado.TipoInscricao = tiOutro;
        t.Sacado.NumeroCPFCGC = QStringLiteral("123");
        t.Sacado.Nome = QStringLiteral("Cooperativa Agropecuária");
        break;
    }
}


// Fields are laid in list order, so a later one overwrites an earlier one. One that runs past the
// width makes the line longer.
QString linhaCampos(int largura, std::initializer_list<std::pair<int, QString>> campos) {
    QString r(largura, u' ');
    for (const auto& [de, texto] : campos)
        r.replace(de - 1, texto.size(), texto);
    return r;
}

QString linha400(std::initializer_list<std::pair<int, QString>> campos) { return linhaCampos(400, campos); }

} // namespace teste

void Cobranca::comTitulos(zelta::TqsCobranca& c, int n, const QString& banco) {
    c.DataArquivo = teste::dia(2026, 12, 17);
    c.NomeArquivo = caminho("remessa.rem");
    for (int k = 0; k < n; ++k) {
        // A new title each round keeps one case's discount or interest out of the next.
        zelta::TqsTitulo t;
        teste::tituloRemessa(t, k, banco);
        c.Titulos.Add(t);
    }
}

QString Cobranca::retorno(const QStringList& linhas, const char* nome) {
    const QString arquivo = caminho(nome);
    QFile f(arquivo);
    // ASSERT_TRUE would not compile in a function that returns a value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& l : linhas)
        f.write(l.toLatin1() + "\r\n");
    // f is closed as the function returns, so the caller finds the whole file on disk.
    return arquivo;
}
