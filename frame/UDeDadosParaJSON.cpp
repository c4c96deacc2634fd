#include "frame/UDeDadosParaJSON.h"

#include "platform/core/DateFormat.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QLocale>

namespace zelta {

const TListaCamposJSON* CamposTitulo = nullptr;
const TListaCamposJSON* CamposImpressao = nullptr;
const TListaCamposJSON* CamposCedente = nullptr;
const TListaCamposJSON* CamposConta = nullptr;
const TListaCamposJSON* CamposConvenio = nullptr;

namespace {

// The library's own lists; freed with it when it is unloaded.
struct ListasCampos {
    TListaCamposJSON titulo, impressao, cedente, conta, convenio;
};
std::unique_ptr<ListasCampos>& listas() {
    static std::unique_ptr<ListasCampos> l;
    return l;
}

struct Entrada {
    const char* coluna;  // empty: no column
    TJSONTipoCampo tipo;
    const char* api;
};

// The title object, in the order the service's objects list their fields.
const Entrada kTitulo[] = {
    {"LOCAL_PAGAMENTO", tpString, "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", tpString, "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", tpString, "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", tpString, "CedenteConvenioNumero"},
    {"CODIGO_BANCO", tpString, "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", tpString, "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", tpString, "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", tpString, "SacadoEnderecoNumero"},
    {"BAIRRO", tpString, "SacadoEnderecoBairro"},
    {"CEP", tpString, "SacadoEnderecoCep"},
    {"CIDADE", tpString, "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", tpString, "SacadoEnderecoComplemento"},
    {"ENDERECO", tpString, "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", tpString, "SacadoEnderecoPais"},
    {"UF", tpString, "SacadoEnderecoUf"},
    {"NOME_CLIENTE", tpString, "SacadoNome"},
    {"SacadoTelefone", tpString, "SacadoTelefone"},
    {"SacadoCelular", tpString, "SacadoCelular"},
    {"DATA_EMISSAO", tpString, "TituloDataEmissao"},
    {"DATA_VENCIMENTO", tpString, "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", tpString, "TituloNossoNumero"},
    {"NUMERO_TITULO", tpString, "TituloNumeroDocumento"},
    {"VALOR", tpMoney, "TituloValor"},
    {"ACEITE_COBRANCA", tpString, "TituloAceite"},
    {"TituloDocEspecie", tpString, "TituloDocEspecie"},
    {"", tpString, "TituloCodDesconto"},
    {"DATA_DESCONTO", tpString, "TituloDataDesconto"},
    {"DESCONTO", tpString, "TituloValorDescontoTaxa"},
    {"", tpString, "TituloCodDesconto2"},
    {"", tpString, "TituloDataDesconto2"},
    {"", tpString, "TituloValorDescontoTaxa2"},
    {"", tpString, "TituloCodigoJuros"},
    {"", tpString, "TituloDataJuros"},
    {"", tpString, "TituloValorJuros"},
    {"TituloCodigoMulta", tpString, "TituloCodigoMulta"},
    {"TituloDataMulta", tpString, "TituloDataMulta"},
    {"MULTA", tpString, "TituloValorMultaTaxa"},
    {"TituloCodProtesto", tpString, "TituloCodProtesto"},
    {"DIAS_PROTESTO", tpString, "TituloPrazoProtesto"},
    {"", tpString, "TituloCodBaixaDevolucao"},
    {"", tpString, "TituloPrazoBaixa"},
    {"", tpString, "TituloSacadorAvalista"},
    {"", tpString, "TituloSacadorAvalistaEndereco"},
    {"", tpString, "TituloSacadorAvalistaCidade"},
    {"", tpString, "TituloSacadorAvalistaCEP"},
    {"", tpString, "TituloSacadorAvalistaUF"},
    {"", tpString, "TituloInscricaoSacadorAvalista"},
    {"", tpString, "TituloEmissaoBoleto"},
    {"", tpString, "TituloCategoria"},
    {"", tpString, "TituloPostagemBoleto"},
    {"", tpString, "TituloCodEmissaoBloqueto"},
    {"", tpString, "TituloOutrosAcrescimos"},
    {"", tpString, "TituloInformacoesAdicionais"},
    {"", tpString, "TituloInstrucoes"},
    {"", tpString, "TituloParcela"},
    {"", tpString, "TituloVariacaoCarteira"},
    {"", tpString, "TituloCodigoReferencia"},
    {"", tpString, "TituloTipoCobranca"},
};

const Entrada kImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", tpInteger, "TipoImpressao"},
};

// Lists keyed by the service's name: (key, type).
struct Chave {
    const char* nome;
    TJSONTipoCampo tipo;
};

const Chave kCedente[] = {
    {"CedenteRazaoSocial", tpString}, {"CedenteNomeFantasia", tpString}, {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString}, {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString}, {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString}, {"CedenteEnderecoCidadeIBGE", tpString}, {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

const Chave kConta[] = {
    {"ContaCodigoBanco", tpString}, {"ContaAgencia", tpString}, {"ContaAgenciaDV", tpString},
    {"ContaNumero", tpString}, {"ContaNumeroDV", tpString}, {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString}, {"ContaValidacaoAtiva", tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
};

const Chave kConvenio[] = {
    {"ConvenioNumero", tpString}, {"ConvenioDescricao", tpString}, {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString}, {"ConvenioPadraoCNAB", tpString}, {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString}, {"ConvenioUtilizaVan", tpBoolean}, {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger}, {"ConvenioApiId", tpString}, {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString}, {"ConvenioEstacao", tpString}, {"ConvenioNossoNumeroBanco", tpBoolean},
};

template <size_t N>
void preencheColunas(TListaCamposJSON& lista, const Entrada (&entradas)[N]) {
    for (const Entrada& e : entradas) {
        const QString coluna = QString::fromLatin1(e.coluna);
        lista.Add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, e.tipo, QString::fromLatin1(e.api)));
    }
}

template <size_t N>
void preencheChaves(TListaCamposJSON& lista, const Chave (&chaves)[N]) {
    for (const Chave& c : chaves)
        lista.Add(QString::fromLatin1(c.nome), std::make_unique<TDeDadosParaJSON>(QString(), c.tipo, QString()));
}

QString textoJSON(const QString& texto) {
    QString s = QStringLiteral("\"");
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'"': s += QLatin1String("\\\""); break;
        case u'\\': s += QLatin1String("\\\\"); break;
        case u'\b': s += QLatin1String("\\b"); break;
        case u'\f': s += QLatin1String("\\f"); break;
        case u'\n': s += QLatin1String("\\n"); break;
        case u'\r': s += QLatin1String("\\r"); break;
        case u'\t': s += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                s += c;
        }
    }
    return s + u'"';
}

bool numeroDecimal(db::FieldType tipo) { return tipo == db::FieldType::Float || tipo == db::FieldType::Money; }

QString dataJSON(const db::Field& campo, const QString& mascara) {
    if (campo.asString().trimmed().isEmpty()) return QStringLiteral("null");
    return textoJSON(core::formatDateTime(mascara, campo.asDateTime()));
}

// The column's value written by the entry's type; empty when the entry
// writes no field for a column of this kind.
QString valorJSON(const db::Field& campo, TJSONTipoCampo tipo, TConversaoJSON conversao) {
    const bool impressao = conversao == TConversaoJSON::Impressao;
    switch (tipo) {
    case tpString:
        return textoJSON(impressao ? campo.asString() : campo.asString().replace(QStringLiteral("Á"), QStringLiteral("A")));
    case tpNumeric:
        if (numeroDecimal(campo.dataType()))
            return impressao ? QString::number(campo.asFloat(), 'g', QLocale::FloatingPointShortest) : textoJSON(campo.asString());
        if (campo.dataType() == db::FieldType::Integer) return QString::number(campo.asInteger());
        return {};
    case tpInteger: return QString::number(campo.asInteger());
    case tpBoolean: return campo.asBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    case tpDate: return dataJSON(campo, QStringLiteral("dd-mm-yyyy"));
    case tpDateTime:
        return dataJSON(campo, impressao ? QStringLiteral("dd-mm-yyyy\"T\"hh:nn:ss:zzz")
                                         : QStringLiteral("dd-mm-yyyy\"T\"hh:nn:ss.zzz"));
    case tpMoney:
        if (impressao || !numeroDecimal(campo.dataType())) return {};
        return textoJSON(core::formatFloat(QStringLiteral("#,##0.00"), campo.asFloat()));
    }
    return QStringLiteral("null");
}

QString padraoJSON(TJSONTipoCampo tipo) {
    switch (tipo) {
    case tpString: return QStringLiteral("\"\"");
    case tpBoolean: return QStringLiteral("false");
    case tpDate:
    case tpDateTime: return QStringLiteral("null");
    case tpNumeric:
    case tpInteger:
    case tpMoney: return QStringLiteral("0");
    }
    return QStringLiteral("null");
}

} // namespace

void TListaCamposJSON::Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> campo) {
    itens_.emplace_back(chave, std::move(campo));
}

int TListaCamposJSON::IndexOf(const QString& chave) const {
    for (size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].first.compare(chave, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void CriaCamposJSON() {
    LiberaCamposJSON();
    auto novas = std::make_unique<ListasCampos>();
    preencheColunas(novas->titulo, kTitulo);
    preencheColunas(novas->impressao, kImpressao);
    preencheChaves(novas->cedente, kCedente);
    preencheChaves(novas->conta, kConta);
    preencheChaves(novas->convenio, kConvenio);
    listas() = std::move(novas);
    CamposTitulo = &listas()->titulo;
    CamposImpressao = &listas()->impressao;
    CamposCedente = &listas()->cedente;
    CamposConta = &listas()->conta;
    CamposConvenio = &listas()->convenio;
}

void LiberaCamposJSON() {
    CamposTitulo = CamposImpressao = CamposCedente = CamposConta = CamposConvenio = nullptr;
    listas().reset();
}

QString RegistroParaJSON(const db::DataSet& dados, const TListaCamposJSON& campos, TConversaoJSON conversao) {
    QString objeto = QStringLiteral("{");
    bool primeiro = true;
    for (int i = 0; i < campos.Count(); ++i) {
        const TDeDadosParaJSON* entrada = campos.Objects(i);
        const db::Field* campo =
            entrada->FNomeColunaDataSet.isEmpty() ? nullptr : dados.findField(entrada->FNomeColunaDataSet);
        // A column found is written as the entry registered under its name says.
        const TDeDadosParaJSON* registrada = entrada;
        if (campo) {
            const int indice = campos.IndexOf(campo->fieldName());
            if (indice >= 0) registrada = campos.Objects(indice);
        }
        QString valor;
        if (campo)
            valor = valorJSON(*campo, registrada->FTipoDoCampoJSON, conversao);
        else if (!(conversao == TConversaoJSON::Impressao && entrada->FTipoDoCampoJSON == tpMoney))
            valor = padraoJSON(entrada->FTipoDoCampoJSON);
        if (valor.isEmpty()) continue;
        if (!primeiro) objeto += u',';
        primeiro = false;
        objeto += textoJSON(registrada->FNomeColunaAPI) + u':' + valor;
    }
    return objeto + u'}';
}

QString DataSetParaJSON(const db::DataSet& dados, const TListaCamposJSON& campos, TConversaoJSON conversao) {
    QStringList objetos;
    for (int linha = 0; linha < dados.rowCount(); ++linha)
        objetos << dados.atRow(linha, [&] { return RegistroParaJSON(dados, campos, conversao); });
    return u'[' + objetos.join(u',') + u']';
}

} // namespace zelta
