#include "layouts/incoming/U_NotaEntradaCamdrel.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/incoming/FormatosNotaEntrada.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <optional>

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;

// The invoice with its customer's record and carrier; the customer is the
// invoice's own (a foreign one, "EX", without registration, postal code or state).
const char* const kSqlNota = R"(SELECT /*PRG# 1688*/ NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA,
       NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.USO_INTERNO, NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO,
       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.FRETE, NOTA_ENTRADA.ESPECIE_VOLUMES,
       NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO, NOTA_ENTRADA.OBSERVACOES observacoes_corpo,
       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.UF UF_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,
       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '||TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       (select sum(quantidade_und) from zelta_mat.item_entrada
         where sequencial_nota_entrada = nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,
       '2' TIPO_FRETE,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.CGC CGC_CLIENTE, CLIENTE.FONE FONE_CLIENTE,
       CLIENTE.ENDERECO ||' '||CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,
       CLIENTE.CIDADE CIDADE_CLIENTE, DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,
       ZELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,
       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,
       ZELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS
  FROM ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIN.CLIENTE, ZELTA_MAT.NATUREZA_OPERACAO, ZELTA_VEN.TRANSPORTADORA
 WHERE CLIENTE.CODIGO_CLIENTE                        = NOTA_ENTRADA.CODIGO_CLIENTE
   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA          = :SEQUENCIAL_NOTA_ENTRADA
   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)
   AND NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA        = TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+))";

const char* const kSqlItens = R"(SELECT /*PRG# 1688*/ I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,
       I.VALOR_TOTAL, M.CODIGO_MATERIAL, M.NOME, I.CODIGO_SITUACAO_TRIBUTARIA, I.ICMS ALIQUOTA_ICMS,
       I.IPI ALIQUOTA_IPI, I.VALOR_IPI
  FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_FIS.CLASSIFICACAO_FISCAL C
 WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL
 ORDER BY M.NOME)";

const Passo kAD10 = alinhaDireita(10);

// Rates: "12%"; a null rate shows only the sign.
QString taxa(const QVariant& v, int largura) {
    return AlinhaDireita(v.isNull() ? QStringLiteral("%") : Picture(QStringLiteral("0"), v) + u'%', largura);
}

const Posicao kCabecalho[] = {
    {3, 112, QStringLiteral("\"X\"")},
    {3, 130, QStringLiteral("NUMERO_IMPRESSO")},
    {8, 24, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
    {8, 50, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {11, 24, QStringLiteral("CLIENTE_CAMDREL")},
    {11, 101, QStringLiteral("CGC_CLIENTE")},
    {11, 126, QStringLiteral("DATA_EMISSAO")},
    {13, 24, QStringLiteral("ENDERECO_CLIENTE")},
    {13, 81, QStringLiteral("BAIRRO_CAMDREL")},
    {13, 109, QStringLiteral("CEP_CAMDREL")},
    {13, 126, QStringLiteral("DATA_ENTRADA"), {primeiros(10)}},
    {15, 24, QStringLiteral("CIDADE_CAMDREL")},
    {15, 75, QStringLiteral("FONE_CLIENTE")},
    {15, 92, QStringLiteral("UF_CAMDREL")},
    {15, 102, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")},
    {64, 124, QStringLiteral("NUMERO_IMPRESSO")},
};

const Posicao kFinal[] = {
    {36, 33, QStringLiteral("OBSERVACAO_1")},
    {37, 33, QStringLiteral("OBSERVACAO_2")},
    {38, 33, QStringLiteral("OBSERVACAO_3")},
    {41, 24, QStringLiteral("BASE_ICMS"), {F2, alinhaDireita(15)}},
    {41, 41, QStringLiteral("IMPOSTO_ICMS"), {F2, alinhaDireita(15)}},
    {41, 72, QStringLiteral("\"0,00\"")},
    {41, 94, QStringLiteral("\"0,00\"")},
    {41, 105, QStringLiteral("TOTAL_PRODUTOS"), {F2, alinhaDireita(21)}},
    {43, 24, QStringLiteral("FRETE"), {F2, alinhaDireita(15)}},
    {43, 52, QStringLiteral("\"0,00\"")},
    {43, 94, QStringLiteral("\"0,00\"")},
    {43, 105, QStringLiteral("VALOR_TOTAL"), {F2, alinhaDireita(21)}},
    {46, 24, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 91, QStringLiteral("TIPO_FRETE")},
    {46, 109, QStringLiteral("UF_TRANSPORTADORA")},
    {46, 114, QStringLiteral("CGC_TRANSPORTADORA")},
    {48, 24, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {48, 81, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {50, 30, QStringLiteral("QUANTIDADE_VOLUMES")},
    {50, 46, QStringLiteral("ESPECIE_VOLUMES")},
    {50, 102, QStringLiteral("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {50, 119, QStringLiteral("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {53, 78, QStringLiteral("POSTO_FISCAL")},
};

const QString k6 = QStringLiteral("\"******\"");
const QString k16 = QStringLiteral("\"****************\"");
const Posicao kRodapeContinua[] = {
    {41, 24, k6}, {41, 52, k6}, {41, 72, k6}, {41, 94, k6}, {41, 114, k6},
    {43, 24, k6}, {43, 52, k6}, {43, 94, k6}, {43, 114, k6},
    {46, 24, k16}, {46, 109, QStringLiteral("\"***\"")}, {46, 114, QStringLiteral("\"********\"")},
    {48, 24, k16}, {48, 81, QStringLiteral("\"*******\"")}, {48, 114, QStringLiteral("\"*********\"")},
    {50, 30, QStringLiteral("\"***\"")}, {50, 46, QStringLiteral("\"*****\"")}, {50, 64, QStringLiteral("\"DIVERSAS\"")},
    {50, 102, QStringLiteral("\"*******\"")}, {50, 119, QStringLiteral("\"*******\"")},
    {53, 78, QStringLiteral("POSTO_FISCAL")},
    {64, 124, QStringLiteral("NUMERO_IMPRESSO")},
};

// One item line of a form: the columns that differ between the two forms.
struct LinhaItem {
    int cst, unidade, quantidade, unitario, total, icms, larguraIcms;
    int ipi = 0, valorIpi = 0; // CamdrelNovo only
};
constexpr LinhaItem kItemCamdrel{89, 93, 95, 107, 122, 133, 5};
constexpr LinhaItem kItemCamdrelNovo{80, 88, 89, 96, 111, 123, 3, 127, 129};

void imprimeItem(print::RDprint& r, const LinhaItem& c, const QVariantHash& l, int linha) {
    auto v = [&l](const char* col) { return l.value(QString::fromLatin1(col)); };
    r.Imp(linha, 24, AlinhaDireita(Picture(QStringLiteral("######"), v("CODIGO_MATERIAL")), 7));
    r.Imp(linha, 33, v("NOME").toString().left(34));
    r.Imp(linha, c.cst, v("CODIGO_SITUACAO_TRIBUTARIA").toString());
    r.Imp(linha, c.unidade, v("UNIDADE_ENTRADA").toString());
    r.Imp(linha, c.quantidade, AplicaFormato(v("QUANTIDADE_UND"), {mascara("##0.000#"), kAD10}));
    r.Imp(linha, c.unitario, AplicaFormato(v("VALOR_UNITARIO"), {F2, kAD10}));
    r.Imp(linha, c.total, AplicaFormato(v("VALOR_TOTAL"), {F2, alinhaDireita(11)}));
    r.Imp(linha, c.icms, taxa(v("ALIQUOTA_ICMS"), c.larguraIcms));
    if (c.ipi > 0) {
        r.Imp(linha, c.ipi, taxa(v("ALIQUOTA_IPI"), 3));
        r.Imp(linha, c.valorIpi, AplicaFormato(v("VALOR_IPI"), {mascara("###,##0.00"), alinhaDireita(9)}));
    }
}

// "null" stands for a property's missing district, city or state.
QVariant semNull(const QVariant& v) { return v.toString() == QLatin1String("null") ? QVariant() : v; }

void imprimeCamdrel(const LinhaItem& linhaItem, print::RDprint* impressora, double nota) {
    if (!impressora)
        throw Exception(QStringLiteral("Impressora não informada."));
    db::Query q(DataBaseName(), QStringLiteral("Q_NotaEntrada"));
    q.open(QString::fromLatin1(kSqlNota), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    print::RDprint& r = *impressora;
    // The places reach column 137, past the form's 80: the grid takes them whole.
    AplicaPagina(r, PaginaLayout{68, 150, print::Oito, print::S17cpp, std::nullopt});
    TrabalhoImpressao trabalho(r);
    if (q.eof()) {
        trabalho.fechar(); // an empty document, no number given
        return;
    }
    NumeracaoImpressao numeracao(DataBaseName());
    const int empresa = int(q.fieldByName("CODIGO_EMPRESA").asInteger());
    std::optional<double> novo;
    if (q.fieldByName("USO_INTERNO").isNull()) novo = ProximoNumeroCamdrel(numeracao.reserva(empresa));
    const double numero = novo ? *novo : q.fieldByName("NOTA_ENTRADA").asFloat();
    const QString postoFiscal = QStringLiteral("CODIGO DO POSTO FISCAL: ") +
                                LeConfiguracao(QStringLiteral("CODIGO_POSTO_FISCAL_CAMDREL")).toString();
    const QString observacao = q.fieldByName("OBSERVACOES_CORPO").asString();
    bool continuacao = false;
    const FonteDados campos = [&](const QString& c) -> QVariant {
        if (c == QLatin1String("NUMERO_IMPRESSO")) return NumeroCamdrel(numero);
        if (c == QLatin1String("POSTO_FISCAL")) return postoFiscal;
        if (c == QLatin1String("CLIENTE_CAMDREL"))
            return AplicaFormato(q.fieldByName("CODIGO_CLIENTE").value(), {}) + QStringLiteral("- ") +
                   q.fieldByName("RAZAO_SOCIAL_CLIENTE").asString();
        if (c == QLatin1String("BAIRRO_CAMDREL")) return semNull(q.fieldByName("BAIRRO_CLIENTE").value());
        if (c == QLatin1String("CIDADE_CAMDREL")) return semNull(q.fieldByName("CIDADE_CLIENTE").value());
        if (c == QLatin1String("UF_CAMDREL")) return semNull(q.fieldByName("UF_CLIENTE").value());
        if (c == QLatin1String("CEP_CAMDREL")) {
            const QString cep = q.fieldByName("CEP_CLIENTE").asString();
            return continuacao && !cep.isEmpty() ? cep.left(5) + u'-' + cep.mid(5, 3) : cep;
        }
        if (c == QLatin1String("OBSERVACAO_1")) return observacao.mid(0, 80);
        if (c == QLatin1String("OBSERVACAO_2")) return observacao.mid(80, 80);
        if (c == QLatin1String("OBSERVACAO_3")) return observacao.mid(160, 80).trimmed();
        return q.fieldByName(c).value();
    };
    // Dates as the date field's text, with the time when it has one.
    const QString entrada = AplicaFormato(q.fieldByName("DATA_ENTRADA").value(), {});
    db::Query itens(DataBaseName());
    itens.open(QString::fromLatin1(kSqlItens), {{QStringLiteral("sequencial_nota_entrada"), nota}});
    const LinhasLayout linhas = LinhasDoConjunto(itens);
    const int orcamento = PaginasContinuacao(int(linhas.size()), 20);
    ImprimeMapa(r, kCabecalho, campos);
    r.Imp(15, 126, entrada.mid(10, 20));
    core::Decimal carregado;
    int linha = 18, naPagina = 0, deslocamento = 0;
    bool transporta = false;
    for (const QVariantHash& l : linhas) {
        ++linha;
        if (transporta && carregado != 0) {
            r.Imp(linha, 32, QStringLiteral("DE TRANSPORTE .....  ") +
                                 Picture(QStringLiteral("###,###,##0.00"), carregado.toVariant()));
            deslocamento = 1;
            transporta = false;
            ++linha;
        }
        ++naPagina;
        imprimeItem(r, linhaItem, l, linha);
        carregado = carregado + db::values::toDecimal(l.value(QStringLiteral("VALOR_TOTAL")));
        // A full page always breaks, however many pages the items were
        // thought to fill: nothing prints below its carried total.
        if (naPagina >= 19 - deslocamento && orcamento > 1) {
            transporta = true;
            r.Imp(++linha, 32, QStringLiteral("A TRANSPORTAR....    ") +
                                   Picture(QStringLiteral("##,###,##0.00"), carregado.toVariant()));
            ImprimeMapa(r, kRodapeContinua, campos);
            r.Novapagina();
            continuacao = true;
            ImprimeMapa(r, kCabecalho, campos);
            r.Imp(15, 126, entrada.mid(10, 20));
            linha = 18;
            naPagina = 0;
        }
    }
    ImprimeMapa(r, kFinal, campos);
    trabalho.fechar();
    if (!novo) return;
    // The number, the mark and the invoice's own stock movements in one unit
    // with the series.
    numeracao.grava(empresa, *novo, [&] {
        db::Query w(DataBaseName());
        w.sql().setLines({QStringLiteral("BEGIN"),
                          QStringLiteral("  UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I', NUMERO_NOTA = :nota"),
                          QStringLiteral("   WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada;"),
                          QStringLiteral("  UPDATE ZELTA_MAT.CONTA_CORRENTE_ESTOQUE SET DOCUMENTO = :documento"),
                          QStringLiteral("   WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"),
                          QStringLiteral("     AND SEQUENCIAL_MATERIAL IN (SELECT SEQUENCIAL_MATERIAL FROM ZELTA_MAT.ITEM_ENTRADA"),
                          QStringLiteral("                                 WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada);"),
                          QStringLiteral("END;")});
        w.paramByName(QStringLiteral("nota")).setValue(*novo);
        w.paramByName(QStringLiteral("documento")).setValue(*novo);
        w.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(nota);
        w.execSql();
    });
}

} // namespace

QString NumeroCamdrel(double numero) { return AplicaFormato(numero, {}).right(6); }

double ProximoNumeroCamdrel(double proximo) {
    const QString texto = AplicaFormato(proximo, {});
    return texto.size() > 6 && texto.right(6) == QLatin1String("000000") ? proximo + 1 : proximo;
}

void ImprimeNotaEntradaCamdrel(QObject*, print::RDprint* impressora, double nota) {
    imprimeCamdrel(kItemCamdrel, impressora, nota);
}

void ImprimeNotaEntradaCamdrelNovo(QObject*, print::RDprint* impressora, double nota) {
    imprimeCamdrel(kItemCamdrelNovo, impressora, nota);
}

} // namespace zelta::layouts
