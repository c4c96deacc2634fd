// The pre-printed slip forms of Banco do Brasil, Bradesco, Credinosp, Real
// and Ombrel: one run over the slip query, each member its page and its
// position table on the layout kit's description.
#include "receivables/U_ImpressaoBoletoMatricial.h"

#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/RDprint.h"

#include <QDateTime>

#include <span>

namespace zelta::boletos {

namespace {

using layouts::alinhaDireita;
using layouts::mascara;
using layouts::Posicao;
using layouts::prefixo;
using print::comp12;
using print::comp17;
using print::comp20;
using print::negrito;

const QString kFonte = QStringLiteral("boleto");
const QString kTaxa = QStringLiteral("taxa");
const print::Fontes kB12 = print::Fontes(negrito) | comp12;

// A number right-aligned so that it ends in column `fim`: the widest amount
// the forms hold ("999.999.999,99") takes 14 columns.
constexpr int kLarguraValor = 14;
constexpr int inicioAte(int fim, int largura) { return fim - largura + 1; }
const auto kValor = std::vector{mascara("###,###,##0.00"), alinhaDireita(kLarguraValor)};
// The customer and representative codes, right-aligned in the same way.
constexpr int kLarguraCodigos = 21;
const auto kCodigos = std::vector{alinhaDireita(kLarguraCodigos)};

const char* const kInstrucaoProtesto = "\"PROTESTAR 05 DIAS APÓS O VENCIMENTO\"";

const Posicao kBancoDoBrasil[] = {
    {2, 67, QStringLiteral("VENCIMENTO_IMPRESSO"), {}, kB12},
    {5, 2, QStringLiteral("EMISSAO_IMPRESSA")},
    {5, 14, QStringLiteral("NUMERO_TITULO")},
    {5, 38, QStringLiteral("\"DM\"")},
    {5, 47, QStringLiteral("\"N\"")},
    {5, 51, QStringLiteral("EMISSAO_IMPRESSA")},
    {6, inicioAte(80, kLarguraValor), QStringLiteral("VALOR"), kValor},
    {8, 2, QStringLiteral("NUMERO_BANCO_IMPRESSO")},
    {9, 2, QStringLiteral("MORA_DIARIA_MOEDA"), {prefixo("Permanencia por dia: ")}},
    {10, 2, QStringLiteral("\"Apos o vencimento pagar somente no Banco do Brasil.\"")},
    {11, 2, QStringLiteral("CNPJ"), {prefixo("CNPJ cedente : ")}},
    {12, 2, QString::fromUtf8(kInstrucaoProtesto)},
    {15, 6, QStringLiteral("NOME_CGC_CLIENTE")},
    {16, 6, QStringLiteral("ENDERECO_BAIRRO")},
    {17, 6, QStringLiteral("CEP_CIDADE")},
    {17, inicioAte(80, kLarguraCodigos), QStringLiteral("CODIGO_CLIENTE_REPRESENTANTE"), kCodigos},
};

const Posicao kBradesco[] = {
    {1, 68, QStringLiteral("VENCIMENTO_IMPRESSO"), {}, kB12},
    {2, 1, QStringLiteral("CIDADE")},
    {5, 1, QStringLiteral("EMISSAO_IMPRESSA")},
    {5, 13, QStringLiteral("NUMERO_TITULO")},
    {5, 43, QStringLiteral("EMISSAO_IMPRESSA")},
    {6, inicioAte(77, kLarguraValor), QStringLiteral("VALOR"), kValor},
    {8, 1, QStringLiteral("VALOR_DESCONTO_MOEDA")},
    {8, 23, QStringLiteral("DESCONTO_IMPRESSO")},
    {8, 35, QStringLiteral("MORA_DIARIA_MOEDA")},
    {10, 1, QStringLiteral("NUMERO_BANCO_IMPRESSO")},
    {11, 1, QStringLiteral("CNPJ"), {prefixo("CNPJ cedente: ")}},
    {12, 1, QString::fromUtf8(kInstrucaoProtesto)},
    {13, 1, QStringLiteral("TAXA_ADICIONAL_IMPRESSA"), {prefixo("Taxa Adicional: ")}, {}, kTaxa},
    {14, 1, QStringLiteral("OBSERVACAO_ESPECIE")},
    {15, 5, QStringLiteral("CLIENTE_CNPJ")},
    {16, 5, QStringLiteral("ENDERECO_BAIRRO")},
    {17, 5, QStringLiteral("CEP_CIDADE_UF")},
    {17, inicioAte(77, kLarguraCodigos), QStringLiteral("CLIENTE_BARRA_REPRESENTANTE"), kCodigos},
};

const Posicao kCredinosp[] = {
    {3, 62, QStringLiteral("VENCIMENTO_IMPRESSO"), {}, kB12},
    {7, 1, QStringLiteral("EMISSAO_IMPRESSA"), {}, comp17},
    {7, 13, QStringLiteral("NUMERO_TITULO")},
    {7, 44, QStringLiteral("EMISSAO_IMPRESSA"), {}, comp17},
    {9, inicioAte(69, kLarguraValor), QStringLiteral("VALOR"), kValor},
    {12, 1, QStringLiteral("\"APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA\""), {}, comp12},
    {13, 1, QStringLiteral("\"DE 5% AO MES\""), {}, comp12},
    {15, 1, QStringLiteral("NOTAS_1"), {}, comp20},
    {16, 1, QStringLiteral("NOTAS_2"), {}, comp20},
    {21, 3, QStringLiteral("CLIENTE_CNPJ"), {}, comp20},
    {22, 3, QStringLiteral("ENDERECO_BAIRRO"), {}, comp20},
    {23, 3, QStringLiteral("CEP_CIDADE_UF"), {}, comp20},
};

const Posicao kReal[] = {
    {2, 1, QStringLiteral("CIDADE")},
    {2, 68, QStringLiteral("VENCIMENTO_IMPRESSO"), {}, kB12},
    {6, 1, QStringLiteral("EMISSAO_IMPRESSA")},
    {6, 13, QStringLiteral("NUMERO_TITULO")},
    {6, 47, QStringLiteral("EMISSAO_IMPRESSA")},
    {7, inicioAte(77, kLarguraValor), QStringLiteral("VALOR"), kValor},
    {9, 1, QStringLiteral("\"APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%\"")},
    {10, 1, QStringLiteral("\"AO MES\"")},
    {12, 1, QStringLiteral("NOTAS_1"), {}, comp20},
    {13, 1, QStringLiteral("NOTAS_2"), {}, comp20},
    {15, 5, QStringLiteral("CLIENTE_CNPJ"), {}, comp20},
    {16, 5, QStringLiteral("ENDERECO_BAIRRO"), {}, comp20},
    {17, 5, QStringLiteral("CEP_CIDADE_UF"), {}, comp20},
};

const Posicao kOmbrel[] = {
    {2, 2, QStringLiteral("CIDADE")},
    {2, 62, QStringLiteral("VENCIMENTO_IMPRESSO")},
    {6, 2, QStringLiteral("EMISSAO_IMPRESSA")},
    {6, 14, QStringLiteral("NUMERO_TITULO")},
    {6, 30, QStringLiteral("\"DUPL.\"")},
    {6, 39, QStringLiteral("\"N\"")},
    {7, inicioAte(71, kLarguraValor), QStringLiteral("VALOR"), kValor},
    {9, 36, QStringLiteral("JUROS_DIA_MOEDA")},
    {11, 2, QStringLiteral("\"PROTESTAR APOS 03 DIAS DO VENCIMENTO\"")},
    {12, 2, QStringLiteral("\"NAO EFETUAR DEPOSITOS\"")},
    {16, 9, QStringLiteral("NOME_CGC_CLIENTE")},
    {17, 9, QStringLiteral("ENDERECO_BAIRRO")},
    {18, 9, QStringLiteral("CEP_CIDADE")},
};

// A member: its page, its table and whether its form prints invoice numbers.
struct Membro {
    layouts::PaginaLayout pagina;
    std::span<const Posicao> mapa;
    bool notas = false;
};

layouts::DescricaoLayout Descricao(const Membro& m) {
    layouts::DescricaoLayout d;
    d.pagina = m.pagina;
    layouts::BlocoLayout mapa{layouts::BlocoLayout::Mapa};
    mapa.fonte = kFonte;
    mapa.mapa = m.mapa;
    mapa.linha = 1;
    d.blocos = {mapa};
    return d;
}

// The columns of the slip query every form reads; a query without one of
// them is refused before anything prints or is numbered.
const char* const kColunas[] = {"NUMERO_PRIMEIRO_BOLETO",
                                "SEQUENCIAL_TITULO_RECEBER",
                                "DATA_EMISSAO",
                                "DATA_VENCIMENTO",
                                "NUMERO_TITULO",
                                "NUMERO_TITULO_BANCO",
                                "VALOR",
                                "VALOR_DESCONTO",
                                "DATA_DESCONTO",
                                "MORA_DIARIA",
                                "MORA",
                                "CNPJ",
                                "RAZAO_SOCIAL",
                                "CNPJ_CLIENTE",
                                "NOME_CGC_CLIENTE",
                                "ENDERECO",
                                "BAIRRO",
                                "CEP",
                                "CIDADE",
                                "UF",
                                "CODIGO_CLIENTE",
                                "CODIGO_REPRESENTANTE",
                                "CODIGO_CLIENTE_REPRESENTANTE",
                                "VALOR_MINIMO_BOLETO",
                                "TAXA_ADICIONAL",
                                "OBSERVACAO_ESPECIE"};

QString texto(const QVariantHash& l, const char* coluna) {
    return l.value(QString::fromLatin1(coluna)).toString().trimmed();
}

QString data(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

core::Decimal decimal(const QVariantHash& l, const char* coluna) {
    return core::Decimal::fromVariant(l.value(QString::fromLatin1(coluna)));
}

QString moeda(const core::Decimal& v) {
    return QStringLiteral("R$ ") + layouts::Picture(QStringLiteral("###,###,##0.00"), v.toVariant());
}

// "a - b", a part left out when empty.
QString juntos(std::initializer_list<QString> partes) {
    QStringList r;
    for (const QString& p : partes)
        if (!p.isEmpty()) r << p;
    return r.join(QStringLiteral(" - "));
}

const char* const kSqlNotas =
    "Select Observacao2 from Zelta_Fin.Titulo_Receber_Observacao "
    " where sequencial_titulo_receber = :seq ";
const char* const kSqlNumera =
    "update ZELTA_FIN.TITULO_RECEBER "
    "set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I' "
    "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber "
    "  and DATA_BAIXA IS NULL and NVL(NUMERO_TITULO_BANCO, ' ') = NVL(:numero_lido, ' ')";

// Invoice numbers are printed in two pieces: 55 characters, then 111 more.
constexpr int kNotasPrimeira = 55;
constexpr int kNotasSegunda = 111;

void Imprime(db::Query& dados, print::RDprint& impressora, const Membro& membro) {
    if (!dados.active()) dados.open();
    for (const char* coluna : kColunas) dados.fieldByName(coluna);
    if (dados.isEmpty()) return;
    dados.first();
    qint64 numero = dados.fieldByName("NUMERO_PRIMEIRO_BOLETO").value().toLongLong();

    const layouts::DescricaoLayout d = Descricao(membro);
    layouts::AplicaDescricao(impressora, d);
    layouts::TrabalhoImpressao trabalho(impressora);
    struct Numerado {
        QVariant titulo, numeroLido;
        QString numeroTitulo;
        qint64 numero;
    };
    QList<Numerado> numerados;
    const layouts::LinhasLayout linhas = layouts::LinhasDoConjunto(dados);
    for (size_t i = 0; i < linhas.size(); ++i, ++numero) {
        const QVariantHash& linha = linhas[i];
        const QVariant titulo = linha.value(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        const QVariantHash campos =
            CamposBoletoMatricial(linha, numero, membro.notas ? NotasDoTitulo(titulo) : QString());
        layouts::DadosLayout fonte;
        fonte.campos.insert(kFonte, [&campos](const QString& coluna) { return campos.value(coluna.toUpper()); });
        fonte.condicoes.insert(kTaxa,
                               [&linha] { return decimal(linha, "VALOR_MINIMO_BOLETO") > decimal(linha, "VALOR"); });
        layouts::ImprimeDescricao(impressora, d, fonte);
        numerados << Numerado{titulo, linha.value(QStringLiteral("NUMERO_TITULO_BANCO")), texto(linha, "NUMERO_TITULO"),
                              numero};
        if (i + 1 < linhas.size()) impressora.Novapagina();
    }
    // A number goes to a title only with its slip: nothing is written
    // while the dialog is up, nor when the clerk refuses it.
    // A title settled or numbered on another slip while the dialog was up
    // keeps what the other clerk left, and no page goes out: its slip would
    // carry a number the bank never gets.
    if (!impressora.Setup()) return;
    db::Query numera(DataBaseName());
    numera.sql().setText(QString::fromLatin1(kSqlNumera));
    db::Transaction t(numera.database());
    for (const Numerado& n : numerados) {
        numera.paramByName(QStringLiteral("numero_titulo_banco")).setValue(QString::number(n.numero));
        numera.paramByName(QStringLiteral("sequencial_titulo_receber")).setValue(n.titulo);
        numera.paramByName(QStringLiteral("numero_lido")).setValue(n.numeroLido);
        numera.execSql();
        if (numera.rowsAffected() != 1)
            throw Exception(QStringLiteral("O título %1 foi baixado ou numerado em outro boleto por outro usuário "
                                           "enquanto a impressão era confirmada. Nenhum boleto foi impresso.")
                                .arg(n.numeroTitulo));
    }
    t.commit();
    trabalho.fechar();
}

// The forms are 82 columns at 12 cpi; the texts they print at 20 cpi (the
// invoice numbers, up to 111 characters on a line) take as many cells as the
// page's width holds at that pitch, so the grid is widened for them.
constexpr int kColunas20cpi = 82 * 20 / 12;

const Membro kMembroBancoDoBrasil{{24, 82, {}, print::S12cpp, {}}, kBancoDoBrasil};
const Membro kMembroBradesco{{24, 82, {}, print::S12cpp, {}}, kBradesco};
const Membro kMembroCredinosp{{32, kColunas20cpi, print::Oito, print::S12cpp, {}}, kCredinosp, true};
const Membro kMembroReal{{24, kColunas20cpi, {}, print::S12cpp, {}}, kReal, true};
const Membro kMembroOmbrel{{}, kOmbrel};

} // namespace

QVariantHash CamposBoletoMatricial(const QVariantHash& linha, qint64 numeroBanco, const QString& notas) {
    QVariantHash c = linha;
    c[QStringLiteral("VENCIMENTO_IMPRESSO")] = data(linha.value(QStringLiteral("DATA_VENCIMENTO")));
    c[QStringLiteral("EMISSAO_IMPRESSA")] = data(linha.value(QStringLiteral("DATA_EMISSAO")));
    c[QStringLiteral("DESCONTO_IMPRESSO")] = data(linha.value(QStringLiteral("DATA_DESCONTO")));
    c[QStringLiteral("VALOR")] = decimal(linha, "VALOR").toVariant();
    c[QStringLiteral("NUMERO_BANCO_IMPRESSO")] = layouts::Picture(QStringLiteral("###,###,##0"), numeroBanco);
    c[QStringLiteral("MORA_DIARIA_MOEDA")] = moeda(decimal(linha, "MORA_DIARIA"));
    c[QStringLiteral("VALOR_DESCONTO_MOEDA")] = moeda(decimal(linha, "VALOR_DESCONTO"));
    c[QStringLiteral("JUROS_DIA_MOEDA")] = moeda(decimal(linha, "VALOR") * decimal(linha, "MORA"));
    c[QStringLiteral("TAXA_ADICIONAL_IMPRESSA")] =
        layouts::Picture(QStringLiteral("###,##0.00"), decimal(linha, "TAXA_ADICIONAL").toVariant());
    c[QStringLiteral("CLIENTE_CNPJ")] = juntos({texto(linha, "RAZAO_SOCIAL"), texto(linha, "CNPJ_CLIENTE")});
    c[QStringLiteral("ENDERECO_BAIRRO")] = juntos({texto(linha, "ENDERECO"), texto(linha, "BAIRRO")});
    c[QStringLiteral("CEP_CIDADE")] = juntos({texto(linha, "CEP"), texto(linha, "CIDADE")});
    c[QStringLiteral("CEP_CIDADE_UF")] = juntos({texto(linha, "CEP"), texto(linha, "CIDADE"), texto(linha, "UF")});
    const QString cliente = texto(linha, "CODIGO_CLIENTE"), representante = texto(linha, "CODIGO_REPRESENTANTE");
    c[QStringLiteral("CLIENTE_BARRA_REPRESENTANTE")] = cliente + u'/' + representante;
    c[QStringLiteral("NOTAS_1")] = notas.left(kNotasPrimeira);
    c[QStringLiteral("NOTAS_2")] = notas.mid(kNotasPrimeira, kNotasSegunda);
    return c;
}

QString NotasDoTitulo(const QVariant& titulo) {
    const int cooperativa =
        db::Query::scalar(QStringLiteral("SELECT NVL(MAX(CODIGO_COOPERATIVA), 0) FROM ZELTA.CONFIG_ZELTA"), {}, 0)
            .toInt();
    if (cooperativa <= 0) return QString();
    db::Query q(DataBaseName());
    q.open(QString::fromLatin1(kSqlNotas), {{QStringLiteral("seq"), titulo}});
    QStringList notas;
    for (q.first(); !q.eof(); q.next()) notas << q.fieldByName("OBSERVACAO2").asString();
    if (notas.isEmpty()) return QString();
    return QStringLiteral("Nota Fiscal: ") + notas.join(u'/');
}

void ImprimirBoletosNotaSaidaBancoDoBrasil(db::Query& dados, print::RDprint& impressora) {
    Imprime(dados, impressora, kMembroBancoDoBrasil);
}
void ImprimirBoletosNotaSaidaBradesco(db::Query& dados, print::RDprint& impressora) {
    Imprime(dados, impressora, kMembroBradesco);
}
void ImprimirBoletosNotaSaidaCredinosp(db::Query& dados, print::RDprint& impressora) {
    Imprime(dados, impressora, kMembroCredinosp);
}
void ImprimirBoletosNotaSaidaReal(db::Query& dados, print::RDprint& impressora) {
    Imprime(dados, impressora, kMembroReal);
}
void ImprimirBoletoOmbrel(db::Query& dados, print::RDprint& impressora) { Imprime(dados, impressora, kMembroOmbrel); }

} // namespace zelta::boletos
