#include "bankslip/qsCobranca.h"
#include "bankslip/qsCobRegras.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"

namespace zelta {

// ---- Model -------------------------------------------------------------------

void TqsEndereco::Assign(const TqsEndereco& AEndereco) {
    Rua = AEndereco.Rua;
    Numero = AEndereco.Numero;
    Complemento = AEndereco.Complemento;
    Bairro = AEndereco.Bairro;
    Cidade = AEndereco.Cidade;
    Estado = AEndereco.Estado;
    CEP = AEndereco.CEP;
    EMail = AEndereco.EMail;
}

void TqsBanco::SetCodigo(const QString& AValue) {
    const QString codigo = FormatarNumero(AValue, 3);
    codigo_ = codigo == QLatin1String("000") ? QString() : codigo;
}

QString TqsBanco::Digito() const {
    if (codigo_.isEmpty())
        return {};
    return Modulo11(ExigirDigitos(QStringLiteral("Codigo do banco"), codigo_), 9);
}

QString TqsBanco::Nome() const {
    return TqsRegistroBancos::Padrao().NomeBanco(FormatarNumero(codigo_, 3));
}

void TqsBanco::Assign(const TqsBanco& ABanco) { SetCodigo(ABanco.Codigo()); }

void TqsContaBancaria::Assign(const TqsContaBancaria& AContaBancaria) {
    Banco.Assign(AContaBancaria.Banco);
    CodigoAgencia = AContaBancaria.CodigoAgencia;
    DigitoAgencia = AContaBancaria.DigitoAgencia;
    PostoAgencia = AContaBancaria.PostoAgencia;
    NumeroConta = AContaBancaria.NumeroConta;
    DigitoConta = AContaBancaria.DigitoConta;
    NomeCliente = AContaBancaria.NomeCliente;
    TipoConta = AContaBancaria.TipoConta;
    UsoBanco = AContaBancaria.UsoBanco;
    TipoContrato = AContaBancaria.TipoContrato;
    NumeroContrato = AContaBancaria.NumeroContrato;
    DigitoContrato = AContaBancaria.DigitoContrato;
}

void TqsPessoa::Assign(const TqsPessoa& APessoa) {
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    EnderecoCedente = APessoa.EnderecoCedente;
    RazaoSocial = APessoa.RazaoSocial;
    Endereco.Assign(APessoa.Endereco);
    ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TqsCedente::Assign(const TqsCedente& ACedente) {
    TqsPessoa::Assign(ACedente);
    CodigoConvenio = ACedente.CodigoConvenio;
    CodigoCedente = ACedente.CodigoCedente;
    DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
    Cedente7posicoes = ACedente.Cedente7posicoes;
}

TqsTitulo::TqsTitulo(QObject* AOwner)
    : QObject(AOwner), LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")) {}

TqsTitulo::~TqsTitulo() = default;

void TqsTitulo::Assign(const TqsTitulo& ATitulo) {
    if (&ATitulo == this)
        return;
    OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
    TipoOcorrencia = ATitulo.TipoOcorrencia;
    MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
    Cedente.Assign(ATitulo.Cedente);
    Sacado.Assign(ATitulo.Sacado);
    SacadoAvalista.Assign(ATitulo.SacadoAvalista);
    LocalPagamento = ATitulo.LocalPagamento;
    SeuNumero = ATitulo.SeuNumero;
    NossoNumero = ATitulo.NossoNumero;
    NumeroDocumento = ATitulo.NumeroDocumento;
    Carteira = ATitulo.Carteira;
    AceiteDocumento = ATitulo.AceiteDocumento;
    ImprimeComprovanteEntrega = ATitulo.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = ATitulo.ImprimeFichaRegistro;
    EspecieDocumento = ATitulo.EspecieDocumento;
    DataProcessamento = ATitulo.DataProcessamento;
    DataDocumento = ATitulo.DataDocumento;
    DataVencimento = ATitulo.DataVencimento;
    DataOcorrencia = ATitulo.DataOcorrencia;
    DataCredito = ATitulo.DataCredito;
    DataAbatimento = ATitulo.DataAbatimento;
    DataDesconto = ATitulo.DataDesconto;
    DataMoraJuros = ATitulo.DataMoraJuros;
    DataProtesto = ATitulo.DataProtesto;
    DataBaixa = ATitulo.DataBaixa;
    ValorDocumento = ATitulo.ValorDocumento;
    ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
    ValorAbatimento = ATitulo.ValorAbatimento;
    ValorDesconto = ATitulo.ValorDesconto;
    ValorMoraJuros = ATitulo.ValorMoraJuros;
    ValorIOF = ATitulo.ValorIOF;
    ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
    ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
    Instrucoes = ATitulo.Instrucoes;
    EmissaoBoleto = ATitulo.EmissaoBoleto;
    DescontoAbatimento = ATitulo.DescontoAbatimento;
    ValorCobrado = ATitulo.ValorCobrado;
    BancoCobrador = ATitulo.BancoCobrador;
    AgenciaCobradora = ATitulo.AgenciaCobradora;
    Parcela = ATitulo.Parcela;
    TipoIdentificadorBoleto = ATitulo.TipoIdentificadorBoleto;
    CobrancaRegistrada = ATitulo.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = ATitulo.GeraObsevacaoPadraoVariaveis;
}

QString TqsTitulo::CalcularDigitoNossoNumero() const {
    return TqsRegistroBancos::Padrao().CalcularDigitoNossoNumero(*this);
}

TqsCobCodBar TqsTitulo::CodigoBarra() { return CodigoBarra(TqsRegistroBancos::Padrao()); }

QString TqsTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) {
    auto numero = [](const char* campo, const QString& texto) {
        double v = 0;
        if (!core::tryStrToFloat(texto, v))
            throw Exception(QStringLiteral("O campo %1 não é um número: \"%2\"").arg(QLatin1String(campo), texto));
        return v;
    };
    return core::floatToStr(numero("Valor1", Valor1) + numero("Valor2", Valor2) + numero("Valor3", Valor3));
}

bool TqsTitulo::SelecionarImpressoraPDF(const QStringList& AImpressoras, int& APrinterIndex) {
    for (int i = 0; i < AImpressoras.size(); ++i) {
        if (!AImpressoras[i].toUpper().contains(QLatin1String("PDF")))
            continue;
        if (i == APrinterIndex)
            return false;
        APrinterIndex = i;
        return true;
    }
    return false;
}

// ---- Title list ----------------------------------------------------------------

void TqsTituloList::checarIndice(int Index, int limite) const {
    if (Index < 0 || Index > limite)
        throw Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
}

int TqsTituloList::Add(const TqsTitulo& ATitulo) {
    auto copia = std::make_unique<TqsTitulo>();
    copia->Assign(ATitulo);
    itens_.push_back(std::move(copia));
    return Count() - 1;
}

void TqsTituloList::Insert(int Index, std::unique_ptr<TqsTitulo> ATitulo) {
    checarIndice(Index, Count());
    // The list is the only owner from now on; an owner component would free it a second time.
    if (ATitulo)
        ATitulo->setParent(nullptr);
    itens_.insert(itens_.begin() + Index, std::move(ATitulo));
}

TqsTitulo* TqsTituloList::Items(int Index) const {
    checarIndice(Index, Count() - 1);
    return itens_[size_t(Index)].get();
}

void TqsTituloList::SetItems(int Index, std::unique_ptr<TqsTitulo> ATitulo) {
    checarIndice(Index, Count() - 1);
    if (ATitulo)
        ATitulo->setParent(nullptr);
    if (ATitulo.get() != itens_[size_t(Index)].get())
        itens_[size_t(Index)] = std::move(ATitulo);
    else
        (void)ATitulo.release(); // the same object again: it is already ours
}

int TqsTituloList::IndexOf(const TqsTitulo* ATitulo) const {
    for (int i = 0; i < Count(); ++i)
        if (itens_[size_t(i)].get() == ATitulo)
            return i;
    return -1;
}

int TqsTituloList::Remove(const TqsTitulo* ATitulo) {
    const int i = IndexOf(ATitulo);
    if (i >= 0)
        Delete(i);
    return i;
}

void TqsTituloList::Delete(int Index) {
    checarIndice(Index, Count() - 1);
    itens_.erase(itens_.begin() + Index);
}

int TqsTituloList::FindInstanceOf(const QMetaObject& AClass, bool AExact, int AStartAt) const {
    if (AStartAt < 0)
        checarIndice(AStartAt, Count() - 1);
    for (int i = AStartAt; i < Count(); ++i) {
        const TqsTitulo* t = itens_[size_t(i)].get();
        if (!t)
            continue;
        const QMetaObject* mo = t->metaObject();
        if (AExact ? mo == &AClass : mo->inherits(&AClass))
            return i;
    }
    return -1;
}

// ---- Text helpers -----------------------------------------------------------

namespace {

bool permitido(char16_t c) {
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ')
        return true;
    static constexpr char16_t sinais[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    for (char16_t s : sinais)
        if (s && s == c)
            return true;
    return false;
}

// Accented capitals fold to their letter; every other character outside the set becomes a blank.
QChar semAcento(QChar q) {
    const char16_t c = q.unicode();
    if (permitido(c))
        return q;
    if (c >= 192 && c <= 196) return u'A';
    if (c == 199) return u'C';
    if (c >= 200 && c <= 203) return u'E';
    if (c >= 204 && c <= 207) return u'I';
    if (c == 209) return u'N';
    if (c >= 210 && c <= 214) return u'O';
    if (c >= 217 && c <= 220) return u'U';
    return u' ';
}

QChar maiuscula(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
    return c.toUpper();
}

} // namespace

QString FormatarCampo(const QString& Texto, int Tamanho, bool AlinharEsquerda, QChar Preenchimento) {
    const char16_t p = Preenchimento.unicode();
    if (!((p >= u'0' && p <= u'9') || (p >= u'A' && p <= u'Z') || (p >= u'a' && p <= u'z')))
        Preenchimento = u' ';
    Preenchimento = maiuscula(Preenchimento);
    if (Tamanho < 0)
        Tamanho = 0;
    // Upper-casing changes no blank, so the trim can look at the text as given.
    qsizetype inicio = 0, fim = Texto.size();
    while (inicio < fim && Texto[inicio].unicode() <= u' ') ++inicio;
    while (fim > inicio && Texto[fim - 1].unicode() <= u' ') --fim;
    const qsizetype tamanhoTexto = fim - inicio;
    const qsizetype falta = std::max<qsizetype>(0, Tamanho - tamanhoTexto);
    // The kept characters: the first Tamanho (left-aligned) or the last Tamanho (right-aligned).
    const qsizetype usados = std::min<qsizetype>(Tamanho, tamanhoTexto);
    const qsizetype de = AlinharEsquerda ? inicio : fim - usados;

    QString r(Tamanho, Preenchimento);
    QChar* saida = r.data() + (AlinharEsquerda ? 0 : falta);
    const QChar* entrada = Texto.constData() + de;
    for (qsizetype i = 0; i < usados; ++i)
        saida[i] = semAcento(maiuscula(entrada[i]));
    return r;
}

QString RemoverZerosEsquerda(const QString& Texto) {
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return Texto.mid(i);
    }
    return {};
}

QString FormatarMascara(const QString& Mascara, const QString& Valor) {
    // Pattern, "save literals" flag and blank character.
    QString padrao = Mascara;
    QChar branco = u' ';
    const qsizetype sep1 = Mascara.indexOf(u';');
    if (sep1 >= 0) {
        padrao = Mascara.left(sep1);
        const qsizetype sep2 = Mascara.indexOf(u';', sep1 + 1);
        if (sep2 >= 0 && sep2 + 1 < Mascara.size())
            branco = Mascara[sep2 + 1];
    }
    const bool aFrente = padrao.startsWith(u'!');
    if (aFrente)
        padrao.remove(0, 1);

    // Positions the value fills, and the literals between them.
    struct Elemento { bool posicao; QChar literal; int caixa; };
    std::vector<Elemento> elementos;
    int caixa = 0; // 1 upper, -1 lower
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QChar c = padrao[i];
        if (c == u'\\' && i + 1 < padrao.size()) {
            elementos.push_back({false, padrao[++i], 0});
        } else if (c == u'>') {
            if (i + 1 < padrao.size() && padrao[i + 1] == u'<') { caixa = 0; ++i; }
            else caixa = 1;
        } else if (c == u'<') {
            caixa = -1;
        } else if (QStringLiteral("09#LlAaCc").contains(c)) {
            elementos.push_back({true, {}, caixa});
        } else {
            elementos.push_back({false, c, 0});
        }
    }
    qsizetype posicoes = 0;
    for (const auto& e : elementos)
        posicoes += e.posicao;

    QString valor = Valor;
    if (valor.size() > posicoes)
        valor = aFrente ? valor.right(posicoes) : valor.left(posicoes);
    const qsizetype faltam = posicoes - valor.size();
    if (aFrente)
        valor = QString(faltam, branco) + valor;
    else
        valor += QString(faltam, branco);

    QString r;
    qsizetype k = 0;
    for (const auto& e : elementos) {
        if (!e.posicao) {
            r += e.literal;
            continue;
        }
        QChar c = valor[k++];
        if (e.caixa > 0) c = c.toUpper();
        else if (e.caixa < 0) c = c.toLower();
        r += c;
    }
    return r;
}

} // namespace zelta
