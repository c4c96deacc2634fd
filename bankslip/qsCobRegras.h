#pragma once
// Bank rules of the slip engine. Every bank is one entry of a table keyed by
// its three-digit code; an entry holds the bank's operations under the names
// the engine calls them by. Most fields of a bank are a sequence of title
// properties cut to a width, so they are written as lists of pieces (TqsParte);
// the banks whose manuals ask for more have their code in qsCob<code>.cpp.

#include "bankslip/qsCobranca.h"

#include <functional>
#include <map>

namespace zelta {

using TqsTextoTitulo = std::function<QString(const TqsTitulo&)>;

// One piece of a bank field.
struct TqsParte {
    QString campo;               // the property the piece comes from; empty for constants and computed digits
    TqsTextoTitulo valor;        // the property as stored (or the computed text)
    std::function<QString(const QString&)> ajuste;  // cut or pad to the field's width; empty: as it is

    QString texto(const TqsTitulo& t) const { return ajuste ? ajuste(valor(t)) : valor(t); }
};
using TqsPartes = std::vector<TqsParte>;

// The pieces joined as printed text.
QString Juntar(const TqsTitulo& ATitulo, const TqsPartes& APartes);
// The pieces joined for a check digit or the barcode: a piece taken from a
// property that holds anything but digits raises, naming the property.
QString JuntarDigitos(const TqsTitulo& ATitulo, const TqsPartes& APartes);
// Raises the engine's error for a field that had to be digits.
[[noreturn]] void ErroCampoNaoNumerico(const QString& ACampo, const QString& ATexto);
// Checks that a text holds digits only; raises naming ACampo otherwise.
const QString& ExigirDigitos(const QString& ACampo, const QString& ATexto);

namespace parte {
// A property right-aligned to n with leading zeros.
TqsParte NN(int n);     // NossoNumero
TqsParte Ag(int n);     // CodigoAgencia
TqsParte DAg(int n);    // DigitoAgencia
TqsParte Cta(int n);    // NumeroConta
TqsParte DCta(int n);   // DigitoConta
TqsParte Ced(int n);    // CodigoCedente
TqsParte DCed(int n);   // DigitoCodigoCedente
TqsParte Conv(int n);   // CodigoConvenio
TqsParte Cart(int n);   // Carteira
TqsParte Posto(int n);  // PostoAgencia
// CodigoCedente to 7, or to its own length when longer.
TqsParte CedW();
// Properties as stored.
TqsParte CodigoAgencia();
TqsParte DigitoAgencia();
TqsParte PostoAgencia();
TqsParte DigitoConta();
TqsParte CodigoCedente();
TqsParte DigitoCodigoCedente();
// A property as stored.
TqsParte Bruto(const QString& campo, TqsTextoTitulo valor);
// A property right-aligned to n with leading zeros.
TqsParte Zeros(const QString& campo, TqsTextoTitulo valor, int n);
// Part of a property (the slice of its stored text) right-aligned to n with zeros.
TqsParte Trecho(const QString& campo, TqsTextoTitulo valor, std::function<QString(const QString&)> fatia, int n);
// A property right-aligned (or left-aligned) to n, padded with blanks.
TqsParte Brancos(const QString& campo, TqsTextoTitulo valor, int n, bool esquerda = false);
// Carteira left-aligned to n, padded with blanks.
TqsParte CartEsq(int n);
// A constant.
TqsParte Texto(const QString& texto);
// The title's nosso-número check digit.
TqsParte DV();
// Check digits over other pieces.
TqsParte Mod10(TqsPartes partes);
TqsParte Mod11(TqsPartes partes, int base);
// Any other computed text.
TqsParte Calculado(TqsTextoTitulo f);
} // namespace parte

// ---- The bank's operations ---------------------------------------------------

using TqsFormatarBoleto = std::function<void(const TqsTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                             QString& ANossoNumero, QString& ACarteira,
                                             QString& AEspecieDocumento, QString& AUsoBanco)>;

// How one box of the slip header is written; an empty column leaves the
// caller's text as it is.
using TqsColuna = std::function<void(const TqsTitulo&, QString&)>;

namespace coluna {
TqsColuna Escrever(TqsPartes partes);
TqsColuna Escrever(TqsTextoTitulo f);
TqsColuna Texto(const QString& texto);
TqsColuna UsoAparado();           // UsoBanco without blanks at either end
TqsColuna UsoGravado();           // UsoBanco as stored
TqsColuna UsoSeDefinido(int n);   // UsoBanco to n with zeros, when it holds anything but blanks
} // namespace coluna

// FormatarBoleto made of its five columns.
TqsFormatarBoleto Boleto(const TqsColuna& AAgenciaCodigoCedente, const TqsColuna& ANossoNumero,
                         const TqsColuna& ACarteira, const TqsColuna& AEspecieDocumento, const TqsColuna& AUsoBanco);

// Short forms for writing a bank's operations.
namespace regra {
std::function<QString()> Nome(const char* nomeUtf8);
TqsTextoTitulo DigitoMod10(TqsPartes partes);
TqsTextoTitulo DigitoMod11(TqsPartes partes, int base);
TqsTextoTitulo DigitoP(TqsPartes partes);   // DigitoBase7P over the pieces
TqsTextoTitulo CampoLivre(TqsPartes partes);
TqsColuna DM();                             // the species text "DM"
} // namespace regra

// A bank's remittance writer: fills Remessa with the file's records (no line
// ends) and answers whether the file is to be written.
using TqsGerarRemessa = std::function<bool(TqsCobranca& ACobranca, QStringList& Remessa)>;
// A bank's return reader: appends one title per detail record of Retorno.
using TqsLerRetorno = std::function<bool(TqsCobranca& ACobranca, const QStringList& Retorno)>;

// The rules of one bank ("TqsBanco" + code). An empty operation is one the
// bank does not offer.
struct TqsRegraBanco {
    QString Codigo;
    std::function<QString()> GetNomeBanco;
    TqsTextoTitulo CalcularDigitoNossoNumero;
    TqsTextoTitulo GetCampoLivreCodigoBarra;
    TqsFormatarBoleto FormatarBoleto;
    // Set from the bank's file routines when the registry is built.
    TqsGerarRemessa GerarRemessa{};
    TqsLerRetorno LerRetorno{};

    QString NomeClasse() const { return QStringLiteral("TqsBanco") + Codigo; }
};

// The bank rules by code, with the engine's lookups and their messages.
class TqsRegistroBancos {
public:
    void Registrar(TqsRegraBanco ARegra);
    // The rules registered under a three-character code; null when none.
    const TqsRegraBanco* Buscar(const QString& ACodigo) const;
    QStringList Codigos() const;

    // TqsBanco.Nome for a bank code (no substitution of 229).
    QString NomeBanco(const QString& ACodigoBanco) const;
    QString CalcularDigitoNossoNumero(const TqsTitulo& ATitulo) const;
    QString GetCampoLivreCodigoBarra(const TqsTitulo& ATitulo) const;
    // The bank's header texts; false (texts untouched) when the bank has no such operation.
    bool FormatarBoleto(const TqsTitulo& ATitulo, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const;

    // The engine's 28 banks.
    static const TqsRegistroBancos& Padrao();

    // The three-digit code a title is looked up by, and the one its messages
    // and barcode carry (229 is reported as 237).
    static QString CodigoBusca(const TqsTitulo& ATitulo);
    static QString CodigoInformado(const TqsTitulo& ATitulo);

private:
    std::map<QString, TqsRegraBanco> regras_;
};

// Rules of the banks whose manuals need code of their own (qsCob<code>.cpp).
TqsRegraBanco RegraBanco001();
TqsRegraBanco RegraBanco021();
TqsRegraBanco RegraBanco033();
TqsRegraBanco RegraBanco104();
TqsRegraBanco RegraBanco237();
TqsRegraBanco RegraBanco399();
TqsRegraBanco RegraBanco409();
TqsRegraBanco RegraBanco748();
TqsRegraBanco RegraBanco756();

// Remittance and return routines of the banks that have them; the other
// banks' routines answer with a message or do nothing.
struct TqsArquivosBanco {
    TqsGerarRemessa GerarRemessa;
    TqsLerRetorno LerRetorno;
};
TqsArquivosBanco ArquivosBanco104();
TqsArquivosBanco ArquivosBanco341();
TqsArquivosBanco ArquivosBanco653();
// The file routines of a bank of the engine, by three-digit code.
TqsArquivosBanco ArquivosBanco(const QString& ACodigo);

// The two-digit ASBACE key of bank 021 over its 23-digit base.
QString CalcularDuploDigitoASBACE(const QString& B);
// The digit of a modulo-11 remainder with weights 2 to 7: remainder 0 gives 0,
// 1 gives P, any other r gives 11 - r.
QString DigitoBase7P(const QString& ATexto);
// Bank 756's nosso-número digit.
QString CalcularDigitoSicoob(const TqsTitulo& ATitulo);
// Julian form of a date for bank 399: day of the year (3 digits) and last digit of the year.
int DataJuliano(core::DateTimeNumber DT);

} // namespace zelta
