/*
 * Fills a title with fixed slip data for the print tests, looks up printed controls by name in the
 * page model, and decodes interleaved 2 of 5 bar codes from rendered pictures. The lookups share
 * one search: the text of a control comes from the first item found under its name. Decoding one
 * row goes from pixels to run widths, then to narrow or wide elements, then to digit pairs. The
 * band reader repeats that row by row until one gives digits, so non-empty digits are the sign of
 * success.
 */
#include "BoletoFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <array>
#include <cmath>

namespace teste {

using namespace zelta;

void montarBoleto(TqsTitulo& t, const QString& banco, const Campos& campos) {
    // Must come first: the assignments below then win over whatever it puts in the same fields.
    montarTitulo(t, banco, campos);
    t.NumeroDocumento = QStringLiteral("000123/1");
    t.DataDocumento = core::toNumber(QDate(2025, 2, 20));
    t.DataProcessamento = core::toNumber(QDate(2025, 2, 20));
    t.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    t.AceiteDocumento = adNao;
    t.EspecieDocumento = edDuplicataMercantil;

    t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    t.Cedente.RazaoSocial = QStringLiteral("Frigorífico Boa Carne Ltda");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.EnderecoCedente = QStringLiteral("Rodovia BR-153, km 12 - Distrito Industrial - Goiânia/GO - 74000-000");
    t.Cedente.Endereco.Rua = QStringLiteral("Rodovia BR-153");
    t.Cedente.Endereco.Numero = QStringLiteral("km 12");
    t.Cedente.Endereco.Bairro = QStringLiteral("Distrito Industrial");
    t.Cedente.Endereco.Cidade = QStringLiteral("Goiânia");
    t.Cedente.Endereco.Estado = "GO";
    t.Cedente.Endereco.CEP = "74000000";

    t.Sacado.Nome = QStringLiteral("Açougue São João Ltda");
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
    t.Sacado.Endereco.Numero = QStringLiteral("250");
    t.Sacado.Endereco.Complemento = QStringLiteral("Loja 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Anápolis");
    t.Sacado.Endereco.Estado = "GO";
    t.Sacado.Endereco.CEP = "75020010";

    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento."),
                               QStringLiteral("Referente à nota fiscal 123.")};
}

// Searches pages in order and gives a pointer, not a copy, so the document must stay alive and
// unchanged while the caller uses it.
const print::Item* item(const print::Document& doc, const QString& controle) {
    for (const print::Page& p : doc.pages())
        for (const print::Item& i : p.items())
            if (i.name == controle)
                return &i;
    return nullptr;
}

QString texto(const print::Document& doc, const QString& controle) {
    const print::Item* i = item(doc, controle);
    // The marker keeps a control that did not print apart from one that printed an empty text.
    return i ? i->text : QStringLiteral("<ausente>");
}

int paginaDe(const print::Document& doc, const QString& controle) {
    for (int k = 0; k < doc.pageCount(); ++k)
        if (!doc.page(k).findByName(controle).empty())
            return k + 1;
    return 0;
}

QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

namespace {

// Narrow (0) and wide (1) elements of each digit.
constexpr std::array<const char*, 10> kPadroes = {"00110", "10001", "01001", "11000", "00101",
                                                  "10100", "01100", "00011", "10010", "01010"};

// Expects five characters of 0 and 1; -1 means the pattern belongs to no digit, which the row
// reader treats as a bad pair.
int digitoDe(const QString& padrao) {
    for (int d = 0; d < 10; ++d)
        if (padrao == QLatin1String(kPadroes[size_t(d)]))
            return d;
    return -1;
}

} // namespace

LeituraI25 lerI25(const QImage& imagem, int y) {
    LeituraI25 r;
    // Runs of dark and light pixels along the row, from the first dark one.
    std::vector<int> larguras;
    bool escuro = false;
    int x0 = -1;
    for (int x = 0; x < imagem.width(); ++x) {
        const bool e = qGray(imagem.pixel(x, y)) < 128;
        if (x0 < 0) {
            // Light pixels before the first bar are skipped, so run 0 is a bar and even indexes
            // stay bars, odd ones spaces.
            if (!e)
                continue;
            x0 = x;
            r.inicio = x;
            escuro = true;
            larguras.push_back(0);
        }
        // A colour change opens a run at zero; the increment below then counts the current pixel
        // in it.
        if (e != escuro) {
            larguras.push_back(0);
            escuro = e;
        }
        ++larguras.back();
        if (e)
            r.fim = x;
    }
    if (!larguras.empty() && !escuro)
        larguras.pop_back(); // the light run after the last bar is the quiet zone
    // Start: four narrow elements set the module; anything over twice it is wide.
    if (larguras.size() < 7) {
        // A symbol needs four start and three stop elements; leaving here also keeps the fixed
        // indexes and n - 3 below in range.
        r.erro = QStringLiteral("poucos elementos");
        return r;
    }
    // With start runs of 2, 2, 2 and 2 pixels the module is 2 and the limit 4: a run of 4 is still
    // narrow, one of 5 is wide.
    const double modulo = (larguras[0] + larguras[1] + larguras[2] + larguras[3]) / 4.0;
    const double limite = 2 * modulo;
    std::vector<int> elementos;
    double somaE = 0, somaL = 0;
    int nE = 0, nL = 0;
    for (int w : larguras) {
        const bool larga = w > limite;
        elementos.push_back(larga);
        (larga ? somaL : somaE) += w;
        (larga ? nL : nE) += 1;
    }
    r.estreita = nE ? somaE / nE : 0;
    r.larga = nL ? somaL / nL : 0;
    const size_t n = elementos.size();
    // The stop is wide, narrow, narrow, and each digit pair takes ten elements, so 44 digits need
    // 7 + 22 * 10 = 227.
    if (elementos[0] || elementos[1] || elementos[2] || elementos[3] || !elementos[n - 3] || elementos[n - 2] ||
        elementos[n - 1] || (n - 7) % 10 != 0) {
        r.erro = QStringLiteral("início ou fim inválido (%1 elementos)").arg(n);
        return r;
    }
    QString digitos;
    // Starts past the four start elements and ends before the three stop ones: with n = 17 only k
    // = 4 runs.
    for (size_t k = 4; k + 3 < n; k += 10) {
        QString barras, espacos;
        for (size_t j = 0; j < 10; j += 2) {
            barras += QLatin1Char(elementos[k + j] ? '1' : '0');
            espacos += QLatin1Char(elementos[k + j + 1] ? '1' : '0');
        }
        // Bars carry the first digit and spaces the second: elements 0100101001 split into bars
        // 00110 (0) and spaces 10001 (1), giving "01".
        const int a = digitoDe(barras), b = digitoDe(espacos);
        if (a < 0 || b < 0) {
            r.erro = QStringLiteral("par inválido na posição %1").arg(digitos.size());
            return r;
        }
        digitos += QChar(u'0' + a);
        digitos += QChar(u'0' + b);
    }
    // Stored only once every pair has decoded, so a failed row never hands back part of a number.
    r.digitos = digitos;
    return r;
}

LeituraI25 lerI25(const QImage& imagem, int yDe, int yAte) {
    LeituraI25 ultima;
    // The band is clamped to the picture and excludes yAte. If no row decodes, the last row's
    // reading is returned with its error; an empty band gives a default reading.
    for (int y = std::max(0, yDe); y < std::min(yAte, imagem.height()); ++y) {
        ultima = lerI25(imagem, y);
        if (!ultima.digitos.isEmpty())
            return ultima;
    }
    return ultima;
}

QString pastaSaida() {
    // Needs a living QCoreApplication to find the program's folder. The directory is created on
    // demand, and one that already exists is fine.
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/saida");
    QDir().mkpath(pasta);
    return pasta;
}

} // namespace teste
