#include "layouts/incoming/NotaEntradaNumerada.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/incoming/U_NotaEntradaCamdrel.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <optional>

namespace zelta::layouts {

namespace {

// The invoice with its customer's record and carrier; the customer is the
// invoice's own (a foreign one, "EX", without registration, postal code or
// state), the carrier the invoice's, "O Mesmo" without one. %1 the tag.
const char* const kSqlNota = R"(SELECT %1 NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA,
       NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.USO_INTERNO, NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO,
       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.FRETE, NOTA_ENTRADA.ESPECIE_VOLUMES,
       NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO, NOTA_ENTRADA.OBSERVACOES observacoes_corpo,
       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.UF UF_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,
       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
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

const char* const kSqlItens = R"(SELECT %1 I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,
       I.VALOR_TOTAL, M.CODIGO_MATERIAL, M.NOME, I.CODIGO_SITUACAO_TRIBUTARIA, I.ICMS ALIQUOTA_ICMS,
       I.IPI ALIQUOTA_IPI, I.VALOR_IPI
  FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_FIS.CLASSIFICACAO_FISCAL C
 WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada
   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL
 ORDER BY M.NOME)";

// "null" stands for a property's missing district, city or state.
QVariant semNull(const QVariant& v) { return v.toString() == QLatin1String("null") ? QVariant() : v; }

// The number, the mark and the invoice's own stock movements, in one unit with the series.
void GravaNumero(NumeracaoImpressao& numeracao, int empresa, double numero, double nota) {
    numeracao.grava(empresa, numero, [&] {
        db::Query w(DataBaseName());
        w.sql().setLines({QStringLiteral("BEGIN"),
                          QStringLiteral("  UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I', NUMERO_NOTA = :nota"),
                          QStringLiteral("   WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada;"),
                          QStringLiteral("  UPDATE ZELTA_MAT.CONTA_CORRENTE_ESTOQUE SET DOCUMENTO = :documento"),
                          QStringLiteral("   WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"),
                          QStringLiteral("     AND SEQUENCIAL_MATERIAL IN (SELECT SEQUENCIAL_MATERIAL FROM ZELTA_MAT.ITEM_ENTRADA"),
                          QStringLiteral("                                 WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada);"),
                          QStringLiteral("END;")});
        w.paramByName(QStringLiteral("nota")).setValue(numero);
        w.paramByName(QStringLiteral("documento")).setValue(numero);
        w.paramByName(QStringLiteral("sequencial_nota_entrada")).setValue(nota);
        w.execSql();
    });
}

} // namespace

QString TaxaPercentual(const QVariant& v, int largura, const QString& nulo) {
    return AlinhaDireita(v.isNull() ? nulo : Picture(QStringLiteral("0"), v) + u'%', largura);
}

void ImprimeNotaEntradaNumerada(const FormaNumerada& f, print::RDprint* impressora, double nota) {
    if (!impressora)
        throw Exception(QStringLiteral("Impressora não informada."));
    const QString tag = f.tag.isEmpty() ? QString() : f.tag + u' ';
    db::Query q(DataBaseName(), QStringLiteral("Q_NotaEntrada"));
    q.open(QString::fromLatin1(kSqlNota).arg(tag), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    print::RDprint& r = *impressora;
    AplicaPagina(r, f.pagina);
    TrabalhoImpressao trabalho(r);
    if (f.setupAposAbrir && !r.Setup())
        zelta::abort(); // cancelled: nothing numbered, nothing printed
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
    // Dates as the date field's text, with the time when it has one.
    auto textoData = [&q](const char* coluna) {
        const QDateTime d = q.fieldByName(coluna).asDateTime();
        if (!d.isValid()) return QString();
        const QString dia = d.date().toString(QStringLiteral("dd/MM/yyyy"));
        return d.time() == QTime(0, 0) ? dia : dia + d.toString(QStringLiteral(" HH:mm:ss"));
    };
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
        if (c == QLatin1String("DATA_EMISSAO_TEXTO")) return textoData("DATA_EMISSAO");
        if (c == QLatin1String("DATA_ENTRADA_DIA")) return textoData("DATA_ENTRADA").left(10);
        if (c == QLatin1String("DATA_ENTRADA_HORA")) return textoData("DATA_ENTRADA").mid(10, 20);
        if (c == QLatin1String("OBSERVACAO_1")) return observacao.mid(0, 80);
        if (c == QLatin1String("OBSERVACAO_2")) return observacao.mid(80, 80);
        if (c == QLatin1String("OBSERVACAO_3")) return observacao.mid(160, 80).trimmed();
        return q.fieldByName(c).value();
    };
    db::Query itens(DataBaseName());
    itens.open(QString::fromLatin1(kSqlItens).arg(tag), {{QStringLiteral("sequencial_nota_entrada"), nota}});
    const LinhasLayout linhas = LinhasDoConjunto(itens);
    const int orcamento = PaginasContinuacao(int(linhas.size()), f.itensOrcamento);
    ImprimeMapa(r, f.cabecalho, campos);
    core::Decimal carregado;
    int linha = f.linhaInicial, naPagina = 0, deslocamento = 0;
    bool transporta = false;
    for (const QVariantHash& l : linhas) {
        ++linha;
        if (transporta && carregado != 0) {
            r.Imp(linha, f.colunaEntrada, QStringLiteral("DE TRANSPORTE .....  ") +
                                              Picture(QStringLiteral("###,###,##0.00"), carregado.toVariant()));
            deslocamento = 1;
            transporta = false;
            ++linha;
        }
        ++naPagina;
        f.item(r, l, linha);
        carregado = carregado + db::values::toDecimal(l.value(QStringLiteral("VALOR_TOTAL")));
        // A full page always breaks, however many pages the items were
        // thought to fill: nothing prints below its carried total.
        if (naPagina >= f.capacidade - deslocamento && orcamento > 1) {
            transporta = true;
            r.Imp(++linha, f.colunaSaida, QStringLiteral("A TRANSPORTAR....    ") +
                                              Picture(QStringLiteral("##,###,##0.00"), carregado.toVariant()));
            ImprimeMapa(r, f.rodapeContinua, campos);
            r.Novapagina();
            continuacao = true;
            ImprimeMapa(r, f.cabecalho, campos);
            linha = f.linhaAposQuebra;
            naPagina = 0;
        }
    }
    if (f.linhaObservacaoLinhas > 0 && !observacao.isEmpty()) {
        int l = f.linhaObservacaoLinhas + orcamento;
        for (const QString& texto : LinhasQuebradas(observacao)) r.Imp(l++, f.colunaObservacao, texto);
    }
    ImprimeMapa(r, f.final, campos);
    trabalho.fechar();
    if (novo) GravaNumero(numeracao, empresa, *novo, nota);
}

} // namespace zelta::layouts
