/*
 * Builds a bank's field texts from small pieces and keeps the table that maps a bank code to the
 * functions made from them. A piece reads one value from the title and may fit it to a width;
 * Juntar and JuntarDigitos concatenate pieces in list order, and the coluna and regra functions
 * wrap those joins in closures that run only once a title is passed in. The registry finds the
 * title's bank by its code and calls the matching closure. A missing bank or operation raises an
 * Exception, except in FormatarBoleto, which answers false.
 */
#include "bankslip/qsCobRegras.h"
#include "platform/core/Exception.h"

namespace zelta {

// ---- Pieces ----------------------------------------------------------------

void ErroCampoNaoNumerico(const QString& ACampo, const QString& ATexto) {
    throw Exception(QStringLiteral("O campo %1 contém caracteres que não são dígitos: \"%2\"").arg(ACampo, ATexto));
}

// Accepts only the ASCII digits 0 to 9, so blanks, signs and other Unicode digits raise, while an
// empty text passes. The result is the caller's own ATexto by reference: bind it to a name only if
// the argument outlives that name.
const QString& ExigirDigitos(const QString& ACampo, const QString& ATexto) {
    for (QChar c : ATexto)
        if (c < u'0' || c > u'9')
            ErroCampoNaoNumerico(ACampo, ATexto);
    return ATexto;
}

// Does no digit check, so a hyphen, a blank or a "P" digit goes through to the printed text.
QString Juntar(const TqsTitulo& ATitulo, const TqsPartes& APartes) {
    QString r;
    r.reserve(32);
    for (const TqsParte& p : APartes)
        r += p.texto(ATitulo);
    return r;
}

QString JuntarDigitos(const TqsTitulo& ATitulo, const TqsPartes& APartes) {
    QString r;
    r.reserve(32);
    for (const TqsParte& p : APartes) {
        // The stored value is kept beside the adjusted one because the check runs on what enters
        // the field, while the error quotes what the user typed. Pieces without a property name
        // skip the check, since no property could be blamed.
        const QString valor = p.valor(ATitulo);
        const QString texto = p.ajuste ? p.ajuste(valor) : valor;
        if (!p.campo.isEmpty())
            for (QChar c : texto)
                if (c < u'0' || c > u'9')
                    ErroCampoNaoNumerico(p.campo, valor);
        r += texto;
    }
    return r;
}

namespace parte {

namespace {
std::function<QString(const QString&)> zeros(int n) {
    return [n](const QString& s) { return FormatarNumero(s, n); };
}
} // namespace

TqsParte Zeros(const QString& campo, TqsTextoTitulo valor, int n) { return {campo, std::move(valor), zeros(n)}; }

// Slices first and pads after, so JuntarDigitos sees only the slice: with a slice of the first two
// characters and n = 3, "12-X" becomes "012" and passes, although the stored text holds other
// characters.
TqsParte Trecho(const QString& campo, TqsTextoTitulo valor, std::function<QString(const QString&)> fatia, int n) {
    return {campo, std::move(valor), [fatia = std::move(fatia), n](const QString& s) { return FormatarNumero(fatia(s), n); }};
}

TqsParte Brancos(const QString& campo, TqsTextoTitulo valor, int n, bool esquerda) {
    return {campo, std::move(valor), [n, esquerda](const QString& s) { return FormatarCampo(s, n, esquerda, u' '); }};
}

// The empty adjustment leaves the width to the stored text, but the property name stays, so
// JuntarDigitos still demands digits here.
TqsParte Bruto(const QString& campo, TqsTextoTitulo valor) { return {campo, std::move(valor), {}}; }

TqsParte NN(int n) {
    return Zeros(QStringLiteral("NossoNumero"), [](const TqsTitulo& t) { return t.NossoNumero; }, n);
}
TqsParte Ag(int n) {
    return Zeros(QStringLiteral("CodigoAgencia"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.CodigoAgencia; }, n);
}
TqsParte DAg(int n) {
    return Zeros(QStringLiteral("DigitoAgencia"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.DigitoAgencia; }, n);
}
TqsParte Cta(int n) {
    return Zeros(QStringLiteral("NumeroConta"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.NumeroConta; }, n);
}
TqsParte DCta(int n) {
    return Zeros(QStringLiteral("DigitoConta"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.DigitoConta; }, n);
}
TqsParte Ced(int n) {
    return Zeros(QStringLiteral("CodigoCedente"), [](const TqsTitulo& t) { return t.Cedente.CodigoCedente; }, n);
}
TqsParte DCed(int n) {
    return Zeros(QStringLiteral("DigitoCodigoCedente"), [](const TqsTitulo& t) { return t.Cedente.DigitoCodigoCedente; }, n);
}
TqsParte Conv(int n) {
    return Zeros(QStringLiteral("CodigoConvenio"), [](const TqsTitulo& t) { return t.Cedente.CodigoConvenio; }, n);
}
TqsParte Cart(int n) {
    return Zeros(QStringLiteral("Carteira"), [](const TqsTitulo& t) { return t.Carteira; }, n);
}
TqsParte Posto(int n) {
    return Zeros(QStringLiteral("PostoAgencia"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.PostoAgencia; }, n);
}
TqsParte CodigoAgencia() {
    return Bruto(QStringLiteral("CodigoAgencia"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.CodigoAgencia; });
}
TqsParte DigitoAgencia() {
    return Bruto(QStringLiteral("DigitoAgencia"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.DigitoAgencia; });
}
TqsParte PostoAgencia() {
    return Bruto(QStringLiteral("PostoAgencia"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.PostoAgencia; });
}
TqsParte DigitoConta() {
    return Bruto(QStringLiteral("DigitoConta"), [](const TqsTitulo& t) { return t.Cedente.ContaBancaria.DigitoConta; });
}
TqsParte CodigoCedente() {
    return Bruto(QStringLiteral("CodigoCedente"), [](const TqsTitulo& t) { return t.Cedente.CodigoCedente; });
}
TqsParte DigitoCodigoCedente() {
    return Bruto(QStringLiteral("DigitoCodigoCedente"), [](const TqsTitulo& t) { return t.Cedente.DigitoCodigoCedente; });
}
TqsParte CartEsq(int n) {
    return Brancos(QStringLiteral("Carteira"), [](const TqsTitulo& t) { return t.Carteira; }, n, true);
}
TqsParte CedW() {
    // The width is the larger of 7 and the stored length, so a long code is never cut: "12345"
    // becomes "0012345", and a nine-digit code keeps its nine digits. Pieces after this one can
    // therefore shift.
    return {QStringLiteral("CodigoCedente"), [](const TqsTitulo& t) { return t.Cedente.CodigoCedente; },
            [](const QString& s) { return FormatarNumero(s, std::max<int>(7, int(s.size()))); }};
}

TqsParte Texto(const QString& texto) {
    return {{}, [texto](const TqsTitulo&) { return texto; }, {}};
}

TqsParte DV() {
    return {{}, [](const TqsTitulo& t) { return t.CalcularDigitoNossoNumero(); }, {}};
}

// The inner pieces are joined by JuntarDigitos, so a bad character in them raises under their own
// property name even though this piece carries none.
TqsParte Mod10(TqsPartes partes) {
    return {{}, [partes = std::move(partes)](const TqsTitulo& t) { return Modulo10(JuntarDigitos(t, partes)); }, {}};
}

TqsParte Mod11(TqsPartes partes, int base) {
    return {{}, [partes = std::move(partes), base](const TqsTitulo& t) { return Modulo11(JuntarDigitos(t, partes), base); }, {}};
}

TqsParte Calculado(TqsTextoTitulo f) { return {{}, std::move(f), {}}; }

} // namespace parte

// The third argument makes Modulo11 hand back the value used here as the remainder. Remainders 0
// and 1 need their own cases because 11 - r would give 11 and 10, two characters instead of one; 2
// to 10 give 9 down to 1, so a remainder of 4 gives "7".
QString DigitoBase7P(const QString& ATexto) {
    const int r = Modulo11(ATexto, 7, true).toInt();
    if (r == 0)
        return QStringLiteral("0");
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(11 - r);
}

// ---- Header columns ----------------------------------------------------------

namespace coluna {

// Uses Juntar rather than JuntarDigitos, because a header box is printed text and may hold
// separators or letters. The caller's text is replaced, not extended.
TqsColuna Escrever(TqsPartes partes) {
    return [partes = std::move(partes)](const TqsTitulo& t, QString& s) { s = Juntar(t, partes); };
}

TqsColuna Escrever(TqsTextoTitulo f) {
    return [f = std::move(f)](const TqsTitulo& t, QString& s) { s = f(t); };
}

TqsColuna Texto(const QString& texto) {
    return [texto](const TqsTitulo&, QString& s) { s = texto; };
}

TqsColuna UsoAparado() {
    return [](const TqsTitulo& t, QString& s) { s = t.Cedente.ContaBancaria.UsoBanco.trimmed(); };
}

TqsColuna UsoGravado() {
    return [](const TqsTitulo& t, QString& s) { s = t.Cedente.ContaBancaria.UsoBanco; };
}

// When UsoBanco is blank the box keeps what the caller put there, instead of being overwritten
// with zeros.
TqsColuna UsoSeDefinido(int n) {
    return [n](const TqsTitulo& t, QString& s) {
        const QString& uso = t.Cedente.ContaBancaria.UsoBanco;
        if (!uso.trimmed().isEmpty())
            s = FormatarNumero(uso, n);
    };
}

} // namespace coluna

TqsFormatarBoleto Boleto(const TqsColuna& AAgenciaCodigoCedente, const TqsColuna& ANossoNumero,
                         const TqsColuna& ACarteira, const TqsColuna& AEspecieDocumento, const TqsColuna& AUsoBanco) {
    // Captures by value: the parameters are references, but the closure stores copies of the five
    // columns and so may outlive the arguments.
    return [=](const TqsTitulo& t, QString& agencia, QString& nosso, QString& carteira, QString& especie,
               QString& uso) {
        // Each column sees the title only, so the order does not matter; a
        // failing digit leaves every text as the caller passed it.
        QString a = agencia, n = nosso, c = carteira, e = especie, u = uso;
        // Each column is tested first because calling an empty std::function throws
        // std::bad_function_call.
        if (AAgenciaCodigoCedente) AAgenciaCodigoCedente(t, a);
        if (ANossoNumero) ANossoNumero(t, n);
        if (ACarteira) ACarteira(t, c);
        if (AEspecieDocumento) AEspecieDocumento(t, e);
        if (AUsoBanco) AUsoBanco(t, u);
        agencia = a; nosso = n; carteira = c; especie = e; uso = u;
    };
}

namespace regra {
// The name is converted once, when the rule is built, so the closure does not depend on the char
// pointer afterwards.
std::function<QString()> Nome(const char* nomeUtf8) {
    return [nome = QString::fromUtf8(nomeUtf8)] { return nome; };
}
TqsTextoTitulo DigitoMod10(TqsPartes partes) {
    return [partes = std::move(partes)](const TqsTitulo& t) { return Modulo10(JuntarDigitos(t, partes)); };
}
TqsTextoTitulo DigitoMod11(TqsPartes partes, int base) {
    return [partes = std::move(partes), base](const TqsTitulo& t) { return Modulo11(JuntarDigitos(t, partes), base); };
}
TqsTextoTitulo DigitoP(TqsPartes partes) {
    return [partes = std::move(partes)](const TqsTitulo& t) { return DigitoBase7P(JuntarDigitos(t, partes)); };
}
// The length of the result is the sum of the piece lengths, so the widths in the list have to add
// up to the bank's layout.
TqsTextoTitulo CampoLivre(TqsPartes partes) {
    return [partes = std::move(partes)](const TqsTitulo& t) { return JuntarDigitos(t, partes); };
}
TqsColuna DM() { return coluna::Texto(QStringLiteral("DM")); }
} // namespace regra

// ---- Registry ----------------------------------------------------------------

void TqsRegistroBancos::Registrar(TqsRegraBanco ARegra) {
    // The key is copied out first because the next statement moves the whole rule, Codigo
    // included, into the map.
    const QString codigo = ARegra.Codigo;
    // Registering a code twice replaces the earlier rule.
    regras_.insert_or_assign(codigo, std::move(ARegra));
}

// Matches the text exactly, so "1" does not find "001"; title lookups go through CodigoBusca to
// get the padded form. The pointer refers to the map's own entry and is valid only while the
// registry lives.
const TqsRegraBanco* TqsRegistroBancos::Buscar(const QString& ACodigo) const {
    const auto it = regras_.find(ACodigo);
    return it == regras_.end() ? nullptr : &it->second;
}

// Codes come out in ascending string order, the order of the map's keys.
QStringList TqsRegistroBancos::Codigos() const {
    QStringList r;
    for (const auto& [codigo, regra] : regras_)
        r << codigo;
    return r;
}

QString TqsRegistroBancos::CodigoBusca(const TqsTitulo& ATitulo) {
    return FormatarNumero(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
}

// Serves messages, not lookups: a title of bank 229 is searched under "229", so that code needs an
// entry of its own, yet an error about it names 237.
QString TqsRegistroBancos::CodigoInformado(const TqsTitulo& ATitulo) {
    const QString codigo = CodigoBusca(ATitulo);
    return codigo == QLatin1String("229") ? QStringLiteral("237") : codigo;
}

QString TqsRegistroBancos::NomeBanco(const QString& ACodigoBanco) const {
    const TqsRegraBanco* regra = Buscar(ACodigoBanco);
    if (!regra)
        throw Exception(QStringLiteral("O banco %1 não está disponível").arg(ACodigoBanco));
    if (!regra->GetNomeBanco)
        throw Exception(QStringLiteral("O nome do banco %1 não está disponível").arg(ACodigoBanco));
    return regra->GetNomeBanco();
}

namespace {
// Shared by the operations that cannot go on without a bank. It returns a reference into the
// registry, so the rule is not copied on each call.
const TqsRegraBanco& regraDoTitulo(const TqsRegistroBancos& registro, const TqsTitulo& titulo) {
    const TqsRegraBanco* regra = registro.Buscar(TqsRegistroBancos::CodigoBusca(titulo));
    if (!regra)
        throw Exception(QStringLiteral("Os boletos para o banco %1 não estão disponíveis")
                            .arg(TqsRegistroBancos::CodigoInformado(titulo)));
    return *regra;
}
} // namespace

// Two distinct errors are possible: an unknown bank raises in regraDoTitulo, and a known bank with
// an empty operation raises here.
QString TqsRegistroBancos::CalcularDigitoNossoNumero(const TqsTitulo& ATitulo) const {
    const TqsRegraBanco& regra = regraDoTitulo(*this, ATitulo);
    if (!regra.CalcularDigitoNossoNumero)
        throw Exception(QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível")
                            .arg(CodigoInformado(ATitulo)));
    return regra.CalcularDigitoNossoNumero(ATitulo);
}

QString TqsRegistroBancos::GetCampoLivreCodigoBarra(const TqsTitulo& ATitulo) const {
    const TqsRegraBanco& regra = regraDoTitulo(*this, ATitulo);
    if (!regra.GetCampoLivreCodigoBarra)
        throw Exception(QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível")
                            .arg(CodigoInformado(ATitulo)));
    return regra.GetCampoLivreCodigoBarra(ATitulo);
}

bool TqsRegistroBancos::FormatarBoleto(const TqsTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                       QString& ANossoNumero, QString& ACarteira, QString& AEspecieDocumento,
                                       QString& AUsoBanco) const {
    // A missing bank or operation is an ordinary answer here, so this calls Buscar directly
    // instead of regraDoTitulo, which would raise. An error raised inside a column still reaches
    // the caller.
    const TqsRegraBanco* regra = Buscar(CodigoBusca(ATitulo));
    if (!regra || !regra->FormatarBoleto)
        return false;
    regra->FormatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
    return true;
}

} // namespace zelta
