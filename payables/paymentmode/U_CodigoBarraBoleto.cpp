/*
 * Checks and takes apart the codes printed on payable documents: utility and tax barcodes with
 * their four typed-line blocks, and bank slips given as barcode or typed line. No function keeps
 * state between calls; a refusal comes back as message text, and an empty text means the code
 * passed. A slip's typed line has its own digits tested first and is then rebuilt as a barcode, so
 * that the general check digit is tested too. Separately, the rows of a layout cut a code into
 * column values, which are returned as a complete set or not at all.
 */
#include "payables/paymentmode/U_CodigoBarraBoleto.h"

#include "frame/U_Texto.h"
#include "platform/core/NumberFormat.h"

#include <algorithm>

namespace zelta {

namespace {

// True for an empty string too, so callers that need content test the length themselves. Letting
// through nothing but ASCII 0 to 9 is what makes the subtraction of u'0' further down give the
// digit's value; QChar::isDigit would accept digits of other scripts.
bool soDigitos(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Modulo 10 for value identifiers 6 and 7 (value in reais or quantity),
// modulo 11 for 8 and 9.
int moduloPorIdentificador(QChar identificador) { return (identificador == u'6' || identificador == u'7') ? 10 : 11; }

const QString kDigitoNaoConfere = QStringLiteral("Atenção! Dígito Verificador não confere!");

} // namespace

// Reads eight digits as year, month and day: on a segment other than 6, "20240315" from index 19
// gives 15 March 2024. A null date stands for every kind of failure.
QDate VencimentoCodigoBarra(const QString& codigo, const QDate& emissao) {
    const int inicio = codigo.size() > 1 && codigo[1] == u'6' ? 23 : 19;
    // mid() returns a shorter piece when the code ends early, so the size test below also catches
    // a truncated code.
    const QString livre = codigo.mid(inicio, 8);
    if (livre.size() != 8 || !soDigitos(livre)) return {};
    const QDate data(livre.left(4).toInt(), livre.mid(4, 2).toInt(), livre.mid(6, 2).toInt());
    // An invalid emission date switches the lower limit off; a due date equal to the emission is
    // accepted.
    if (!data.isValid() || (emissao.isValid() && data < emissao)) return {};
    return data;
}

bool VerificaVencimentoCodigoBarra(const QString& codigo, const QDate& emissao) {
    return codigo.size() == 44 && VencimentoCodigoBarra(codigo, emissao).isValid();
}

QString DecompoeCodigoBarraFEBRABAN(const QString& codigo, const QDate& emissao, TCodBarFEBRABAN& r) {
    // Cleared first and filled from a local copy at the very end, so a refused code never leaves
    // the blocks of the previous one in the result.
    r = TCodBarFEBRABAN{};
    if (codigo.size() > 44) return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    // Indexes 2 and 3 are read right after this, so a code of fewer than four characters has to be
    // refused here.
    if (codigo.size() < 4 || !soDigitos(codigo)) return kDigitoNaoConfere;
    const int modulo = moduloPorIdentificador(codigo[2]);
    const int geral = codigo[3].unicode() - u'0';
    // The general digit at index 3 is left out of the digits it is computed over: the first three,
    // then everything from index 4 on.
    if (DigitoModulo(codigo.left(3) + codigo.mid(4), modulo) != geral) return kDigitoNaoConfere;

    TCodBarFEBRABAN d;
    d.codigoBarra = codigo;
    QString* blocos[] = {&d.linhaDigitavelBloco1, &d.linhaDigitavelBloco2, &d.linhaDigitavelBloco3,
                         &d.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) {
        // The blocks start at indexes 0, 11, 22 and 33. Each gets its own digit by the modulus
        // that served the general digit, which makes 12 characters a block.
        const QString b = codigo.mid(i * 11, 11);
        *blocos[i] = b + QString::number(DigitoModulo(b, modulo));
    }
    // The amount is in cents: "00000012345" becomes 123.45.
    const QString valor = codigo.mid(4, 11);
    if (const auto v = core::Decimal::tryParse(valor); v && !valor.isEmpty()) d.Valor = v->divided(100, 2);
    d.DataVencimento = VencimentoCodigoBarra(codigo, emissao);
    r = d;
    return {};
}

ResultadoBloco VerificaBlocoLinhaDigitavel(const QString& bloco1, const QString& bloco) {
    // A block left blank passes; only a block with content is judged.
    if (bloco.isEmpty()) return {};
    if (bloco.size() != 12)
        return {QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."),
                true};
    // The value identifier that picks the modulus is the third digit of block 1, so no block can
    // be tested before that one is complete. The size test also covers the index read below.
    if (bloco1.size() < 12)
        return {QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. "
                               "Por favor verifique."),
                true};
    const QString erro = QStringLiteral("Atenção! Dígito Verificardo não confere!");
    // A letter in the block cannot match its digit; refused as a wrong digit.
    if (!soDigitos(bloco)) return {erro, false};
    const int modulo = moduloPorIdentificador(bloco1[2]);
    if (DigitoModulo(bloco.left(11), modulo) != bloco[11].unicode() - u'0') return {erro, false};
    return {};
}

QString VerificaCodigoBoleto(const QString& codigo, bool linhaDigitavel) {
    // ValidaCodigoBarrasBoleto and ValidaLinhaDigitavel refuse any non-digit,
    // so a pasted letter gets the check-digit message of its kind.
    if (!linhaDigitavel) {
        // Only a code that is too long gets the count message here; a shorter one goes on to the
        // check-digit test.
        if (codigo.size() > 44) return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
        if (!ValidaCodigoBarrasBoleto(codigo))
            return QStringLiteral(
                "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não "
                "confere!");
        return {};
    }
    return VerificaLinhaDigitavelBoleto(codigo);
}

QString VerificaLinhaDigitavelBoleto(const QString& linha) {
    if (linha.size() > 47) return QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
    if (!ValidaLinhaDigitavel(linha))
        return QStringLiteral("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!");
    // Fields 1 to 3 carry their own digits; a slip's due date and value
    // (field 5) are covered only by the barcode's general digit (field 4).
    if (!ValidaCodigoBarrasBoleto(LinhaDigitavelParaCodigoBarrasBoleto(linha)))
        return QStringLiteral(
            "Atenção! Linha Digitável Incorreta!\nO dígito verificador geral (campo 4) não confere com "
            "o vencimento e o valor do campo 5. Confira o campo 4 e o campo 5 da linha digitável.");
    return {};
}

// Positions in `p` count from 1 and include both ends. The digits left out, 10, 21 and 32, are the
// check digits of fields 1 to 3, which a barcode does not carry. The pieces add up to 3 + 1 + 1 +
// 14 + 5 + 10 + 10 = 44.
QString LinhaDigitavelParaCodigoBarrasBoleto(const QString& t) {
    auto p = [&t](int de, int ate) { return t.mid(de - 1, ate - de + 1); };
    return p(1, 3) + p(4, 4) + p(33, 33) + p(34, 47) + p(5, 9) + p(11, 20) + p(22, 31);
}

bool ModalidadeTestaCodigoBoleto(int banco, bool cnab240, const QString& m) {
    // Must come first: an empty text is contained in any text, so the banks compared by
    // containment would otherwise answer true.
    if (m.isEmpty()) return false;
    auto em = [&](std::initializer_list<const char*> lista) {
        return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return m == QLatin1String(c); });
    };
    // The code-list banks compare by containment in their list's text.
    auto contido = [&](const char* texto) { return QLatin1String(texto).contains(m); };
    switch (banco) {
    case 1:
    case 356:
    case 409:
        return em({"30", "31"});
    case 33:
        return em({"11", "30", "31"});
    case 41:
    case 637:
    case 756:
        // Containment also accepts a fragment such as "3", unlike the exact comparison of the
        // other banks.
        return contido("30, 31");
    case 237:
        return cnab240 ? em({"19", "30", "31"}) : em({"31"});
    case 341:
        return em({"13", "19", "28", "30", "31"});
    case 399:
        return em({"31"});
    case 422:
        return contido("CAB, COB");
    case 745:
        return em({"081"});
    default:
        return false;
    }
}

PreenchimentoLeiaute PreencheLeiauteBoleto(const QString& codigo, const QList<CampoLeiaute>& campos,
                                           const std::function<TipoColunaBoleto(const QString&)>& tipoColuna) {
    PreenchimentoLeiaute r;
    int maxima = 0;
    // The last position a row reaches, counted from 1: a row at 34 with 14 characters ends at 47.
    // Checking the longest reach once means that the pieces cut below are not shortened by the end
    // of the code.
    for (const CampoLeiaute& c : campos) maxima = std::max(maxima, c.posicao + c.tamanho - 1);
    // A layout without rows succeeds with no values and an empty message.
    if (campos.isEmpty()) return r;
    if (codigo.size() < maxima) {
        r.mensagem = QStringLiteral(
                         "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                         "parametrização desse banco!\nExistem campos parametrizados que vão até a "
                         "posição %1 e o código de barras informado possui apenas %2 posições.")
                         .arg(maxima)
                         .arg(codigo.size());
        return r;
    }
    // Each piece is converted by its column's type as it is taken; nothing
    // reaches the record before the last piece converted.
    auto numero = [&](const QString& texto, const QString& nome) -> std::optional<core::Decimal> {
        // A sign, a blank or a letter in front is refused before tryParse sees it. An empty piece
        // does reach tryParse, since soDigitos accepts it.
        const auto v = soDigitos(texto.left(1)) ? core::Decimal::tryParse(texto) : std::nullopt;
        if (!v) r.mensagem = QStringLiteral("'%1' não é um valor numérico válido para o campo %2.").arg(texto, nome);
        return v;
    };
    for (const CampoLeiaute& c : campos) {
        // The row's position counts from 1 and mid() from 0; max() makes a position of 0 read like
        // 1.
        const QString peca = codigo.mid(std::max(0, c.posicao - 1), std::max(0, c.tamanho));
        const TipoColunaBoleto tipo = tipoColuna(c.nomeCampo);
        const bool documento = c.nomeCampo.compare(QLatin1String("VALOR_DOCUMENTO"), Qt::CaseInsensitive) == 0;
        // Several rows may name one column, in any letter case. Their pieces are joined in row
        // order into a single entry: in a numeric column "0012" followed by "34" gives 12 and then
        // 1234.
        auto it = std::find_if(r.valores.begin(), r.valores.end(),
                               [&](const auto& p) { return p.first.compare(c.nomeCampo, Qt::CaseInsensitive) == 0; });
        const bool primeira = it == r.valores.end();
        QString texto = peca;
        if (!primeira) {
            // A numeric column goes on from its value written "0.##", any other from its text.
            texto = (tipo == TipoColunaBoleto::Numero || documento)
                        ? core::formatFloat(QStringLiteral("0.##"), core::Decimal::fromVariant(it->second)) + peca
                        : (tipo == TipoColunaBoleto::Data ? it->second.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                          : it->second.toString()) +
                              peca;
        }
        QVariant valor;
        if (tipo == TipoColunaBoleto::Numero || documento) {
            // The division by 100 applies to the first piece only: "0000012345" gives 123.45, and
            // a later piece is joined to an amount already in reais.
            const auto v = numero(texto, c.nomeCampo);
            if (!v) {
                // One bad piece drops the values gathered so far, which keeps the result all or
                // nothing.
                r.valores.clear();
                return r;
            }
            // The slip holds its value in cents.
            valor = (documento && primeira ? v->divided(100, 2) : *v).toVariant();
        } else if (tipo == TipoColunaBoleto::Data) {
            const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) {
                r.mensagem = QStringLiteral("'%1' não é uma data válida para o campo %2.").arg(texto, c.nomeCampo);
                r.valores.clear();
                return r;
            }
            valor = d;
        } else {
            valor = texto;
        }
        // append() may move the list's storage, but `it` is looked up anew for each row and is not
        // used after an append.
        if (primeira)
            r.valores.append({c.nomeCampo, valor});
        else
            it->second = valor;
    }
    return r;
}

} // namespace zelta
