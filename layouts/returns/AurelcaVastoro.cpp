// The run of the Aurelca and Vastoro return forms.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/returns/AurelcaVastoro.h"

#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

// The tax notes of an outgoing invoice's items, carriage returns removed (bind
// :SEQUENCIAL_NOTA_SAIDA).
const QString kSqlObservacoesFiscais = QStringLiteral(R"(SELECT DISTINCT SUBSTR(REPLACE(ITEM_GRUPO_ICMS.OBSERVACAO, CHR(13), ''), 1, 450) OBSERVACAO
  FROM ZELTA_VEN.ITEM_GRUPO_ICMS, ZELTA_MAT.ESTADO, ZELTA_VEN.ITEM_SAIDA_PRODUTO, ZELTA_MAT.NOTA_SAIDA,
       ZELTA_VEN.PEDIDO, ZELTA_FIN.CLIENTE, ZELTA_VEN.PRODUTO
 WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND PRODUTO.SEQUENCIAL_PRODUTO = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA
   AND PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND ESTADO.UF = CLIENTE.UF
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF
   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL)");

// Matches exactly "KG" once trimmed, so a lower-case code is not KG. The discount and SUFRAMA rows
// of the item query have a null unit, which reads as empty text and gives false.
bool ehKg(const QVariantHash& item) {
    return item.value(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).toString().trimmed() == QLatin1String("KG");
}

// Takes each byte of the literal as one Latin-1 character, so the tables below should keep to
// plain ASCII text.
inline QString S(const char* t) { return QString::fromLatin1(t); }

// The carry lines: the text and its periods at column 8, the carried total
// in its own picture and width.
const Posicao kSaida[] = {
    {0, 8, S("\"A TRANSPORTAR...........................................\""), {}, {}, {}, true},
    {0, 66, S("TOTAL"), {mascara("##,###,##0.00"), padLeft(9)}, {}, {}, true},
};
// The incoming total is one column wider and starts one column earlier than the outgoing one: 65 +
// 10 and 66 + 9 both reach 75, so the two totals share a right edge.
const Posicao kEntrada[] = {
    {0, 8, S("\"DE TRANSPORTE...........................................\""), {}, {}, {}, true},
    {0, 65, S("TOTAL"), {mascara("###,###,##0.00"), padLeft(10)}, {}, {}, true},
};

// Ties the hook block of the description to the function registered in imprimeDevolucao. Both use
// this constant, because the block finds its code by name.
const QString kObservacoesFiscais = QStringLiteral("observacoesFiscais");

// One form of the pair described: the header on every page, the item band
// with its carry lines and the struck-out boxes of a page that continues,
// then the closing boxes, the page count, the referenced invoices, the tax
// notes where the form takes them, and the stub.
struct DescricaoAurelcaVastoro {
    // Turns the form's positions and tables into one description, built once per run and only read
    // while the returns print. The reference table is built first, since the blocks in the body
    // use it.
    explicit DescricaoAurelcaVastoro(const FormularioAurelcaVastoro& f)
        : referencia{{0, f.colunaReferencias, S("TEXTO_REFERENCIA"), {}, {}, {}, true}} {
        d.cabecalho = {{kFonteDevolucao, f.cabecalho}};
        BandaLayout b;
        b.fonte = kItensDevolucao;
        b.area.R = f.itensPorPagina;
        b.area.linhaInicial = f.linhaAntesItens;
        b.colunaTotal = QStringLiteral("VALOR_TOTAL_PRODUTO");
        // The item query returns discount and SUFRAMA rows with a null CODIGO_PRODUTO. That column
        // separates product rows from the rest, and the entry without a column takes what is left.
        b.tipos = {{QStringLiteral("CODIGO_PRODUTO"), f.produto}, {{}, f.semProduto}};
        b.rodapeContinuacao = {kFonteDevolucao, f.anulacao};
        b.linhaFolha = f.linhaFolha;
        b.colunaFolha = f.colunaFolha;
        // The suffix and the numbers-only setting come from the same flag and are opposites: with
        // palavraFolha the count is worded and ends in " - Continua...", without it only numbers
        // print. The Folha block below uses the same flag, row and column, so the closing page
        // matches the continued ones.
        b.sufixoFolha = f.palavraFolha ? QStringLiteral(" - Continua...") : QString();
        b.soNumerosFolha = !f.palavraFolha;
        // The same stub table also goes to the last block, so a change to f.canhoto reaches both
        // places.
        b.rodapes = {{kFonteDevolucao, f.canhoto}};
        b.transporteFixo = BandaLayout::TransporteFixo{kSaida, kEntrada};
        d.banda = b;
        // Order matters here. The Linha block sets the row to linhaReferencias before the summary
        // runs, so the tax-notes hook, which counts from the current row, has a known start even
        // when no invoice is referenced.
        d.blocos = {
            {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = f.fechamento},
            {.tipo = BlocoLayout::Folha, .linha = f.linhaFolha, .coluna = f.colunaFolha, .soNumerosFolha = !f.palavraFolha},
            {.tipo = BlocoLayout::Linha, .linha = f.linhaReferencias},
            {.tipo = BlocoLayout::Resumo,
             .fonte = kReferenciadasDevolucao,
             .linha = f.linhaReferencias,
             .coluna = f.colunaReferencias,
             .texto = QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"),
             .mapa = referencia,
             .maximo = f.maximoReferencias},
        };
        // Stands after the referenced invoices because the hook starts from the row they leave.
        // The function is registered for both forms, but it runs only where this block is present.
        if (f.observacoesFiscais) d.blocos.push_back({.tipo = BlocoLayout::Gancho, .gancho = kObservacoesFiscais});
        d.blocos.push_back({.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = f.canhoto});
    }
    // Declared before the description so that it is built earlier and destroyed later than the
    // block that is given it.
    std::vector<Posicao> referencia;
    DescricaoLayout d;
};

// Prints one return. It first completes the current record in place (customer document,
// registration, carrier document), then adds the form's own row source, conditions and hook to the
// shared data, and last hands everything to the description. The lambdas hold d by reference and
// are used during that final call.
void imprimeDevolucao(const DescricaoAurelcaVastoro& descricao, DevolucaoCorrente& d) {
    const QString tipo = d.linha.value(QStringLiteral("TIPO_PESSOA")).toString().trimmed();
    d.documento = DocumentoCliente(tipo, d.linha.value(QStringLiteral("CGC_CLIENTE")).toString());
    d.inscricao = InscricaoCliente(tipo, d.linha.value(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")).toString());
    // A carrier id without a digit has nothing to put in the CNPJ form.
    d.linha.insert(QStringLiteral("DOCUMENTO_TRANSPORTADORA"),
                   DocumentoTransportadora(d.linha.value(QStringLiteral("CGC_TRANSPORTADORA")).toString(),
                                           QStringLiteral("J")));
    // A null, empty or blank registration counts as none. The answer is taken once here and copied
    // into the condition.
    const bool semSuframa = d.linha.value(QStringLiteral("SUFRAMA")).toString().trimmed().isEmpty();

    DadosLayout dados = DadosDevolucao(d);
    // Works on a copy, so d.itens stays as read for the tax-notes hook. DESCRICAO_KG is added to
    // every row, and the "kg" row condition tells which rows are KG ones. A 30-character
    // description keeps its first 20, then " - " and the quantity, not the weight.
    dados.linhas.insert(kItensDevolucao, [&d] {
        LinhasLayout itens = d.itens;
        // A KG product's description carries its quantity.
        for (QVariantHash& item : itens)
            item.insert(QStringLiteral("DESCRICAO_KG"),
                        item.value(QStringLiteral("DESCRICAO_PRODUTO")).toString().left(20) + QStringLiteral(" - ") +
                            Picture(QStringLiteral("00#.###"), item.value(QStringLiteral("QUANTIDADE"))));
        return itens;
    });
    dados.condicoes.insert(QStringLiteral("estrangeiro"), [tipo] { return tipo == QLatin1String("E"); });
    dados.condicoes.insert(QStringLiteral("semSuframa"), [semSuframa] { return semSuframa; });
    dados.condicoesLinha.insert(QStringLiteral("kg"), [](const QVariantHash& item) { return ehKg(item); });
    // Tests for null, not for zero: a total of 0 still counts as a value, while the SUFRAMA row,
    // whose total is null, does not.
    dados.condicoesLinha.insert(QStringLiteral("comValor"), [](const QVariantHash& item) {
        return !item.value(QStringLiteral("VALOR_TOTAL_PRODUTO")).isNull();
    });
    // The first invoice's tax notes, in pieces of 70, from the second row
    // after the referenced invoices (the first after their heading's row when
    // there are none), when the ICMS base differs from the goods' total.
    dados.ganchos.insert(kObservacoesFiscais, [&d](CorridaLayout& c) {
        // With the current row at 40, the notes start at 42 after referenced invoices and at 41
        // when there are none.
        int linha = c.L + (d.referenciadas.empty() ? 0 : 1) + 1;
        // A return without items binds 0 instead of an invoice id.
        const QVariant primeira = d.itens.empty() ? QVariant(0) : d.itens.front().value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
        // Compared as decimals, so 1000 and 1000.00 are equal. In that case the hook leaves before
        // running the query.
        if (db::values::toDecimal(d.linha.value(QStringLiteral("BASE_ICMS"))) ==
            db::values::toDecimal(d.linha.value(QStringLiteral("TOTAL_PRODUTOS"))))
            return;
        // The query is DISTINCT, so a note shared by several items prints once. Each note is cut
        // at 450 characters, which makes at most seven pieces: six of 70 and one of 30.
        for (const QVariantHash& obs : LinhasDaNota(kSqlObservacoesFiscais, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), primeira))
            ImprimeObservacaoEmPartes(c.impressora, obs.value(QStringLiteral("OBSERVACAO")).toString(), linha, 70, 2,
                                      print::comp17);
    });
    ImprimeDescricao(d.impressora, descricao.d, dados);
}

} // namespace

// Joins three selects: the returned products, the discounts of their invoices except type ES, and
// a SUFRAMA line where the category validates it and the registration was valid on the emission
// date. Columns match by position and take their names from the first select, so a column added
// there needs a counterpart in the other two. The total uses weight for KG: 12.5 kg at 4.00 gives
// 50.00 whatever the quantity, while 3 units at 4.00 give 12.00.
QString SqlItensAurelcaVastoro(bool ordenado) {
    QString s = QStringLiteral(R"(SELECT DISTINCT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM,
       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA,
       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO,
       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE,
       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO,
       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO,
       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE,
       DEVOLUCAO_CLIENTE_ITEM.PESO,
       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC,
       DECODE(NVL(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, PRODUTO.CODIGO_UNIDADE_MEDIDA), 'KG',
              DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO,
              DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,
       PRODUTO.CODIGO_PRODUTO,
       NVL(ITEM_PEDIDO.DESCRICAO_FATURAMENTO, PRODUTO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO,
       NVL(ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA, PRODUTO.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,
       DECODE(NA.CODIGO_NATUREZA_REVERSA, TRUNC(NA.CODIGO_NATUREZA_REVERSA), TO_CHAR(NA.CODIGO_NATUREZA_REVERSA, '9999'),
              TO_CHAR(NA.CODIGO_NATUREZA_REVERSA, '9999.9')) CODIGO_NATUREZA_OPERACAO,
       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL,
       DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA,
       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,
       ITEM_GRUPO_ICMS.OBSERVACAO,
       PRODUTO.EMBALAGEM,
       ITEM_SAIDA_PRODUTO.DESCONTO,
       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,
       NOTA_SAIDA.NOTA_SAIDA,
       0 VALOR_DESCONTO
  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA, ZELTA_VEN.ITEM_SAIDA_PRODUTO,
       ZELTA_VEN.PRODUTO, ZELTA_FIN.CLIENTE, ZELTA_VEN.ITEM_GRUPO_ICMS, ZELTA_VEN.GRUPO_ICMS, ZELTA_MAT.ESTADO,
       ZELTA_MAT.NOTA_SAIDA, ZELTA_VEN.ITEM_PEDIDO, ZELTA_MAT.NATUREZA_OPERACAO NA, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA
   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND ESTADO.UF = CLIENTE.UF
   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO
   AND ITEM_PEDIDO.SEQUENCIAL_PEDIDO (+) = NOTA_SAIDA.SEQUENCIAL_PEDIDO
   AND NVL(ITEM_PEDIDO.SEQUENCIAL_PRODUTO_FATURAMENTO (+), ITEM_PEDIDO.SEQUENCIAL_PRODUTO (+)) = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO
   AND NA.CODIGO_NATUREZA_OPERACAO = ITEM_GRUPO_ICMS.CODIGO_NATUREZA_OPERACAO
   AND CF.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NSD.VALOR, NULL,
       DECODE(NSD.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'CO', 'DESCONTO CONCEDIDO.......:  ', 'SF', 'DESCONTO DE ')
       ||TRIM(TO_CHAR(NSD.PERCENTUAL, '990.00'))||'% '||DECODE(NSD.TIPO, 'SF', '(Art. 84 do anexo I do RICMS)'),
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0
  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO NSD, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN
 WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA
   AND NSD.TIPO <> 'ES'
   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
       'Cod. Suframa: '||C.SUFRAMA,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0
  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.CATEGORIA_PEDIDO CP, ZELTA_FIN.CLIENTE C
 WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
   AND CP.VALIDA_SUFRAMA = 1
   AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
   AND C.SUFRAMA IS NOT NULL
   AND C.DATA_VALIDADE_SUFRAMA >= NS.DATA_EMISSAO)");
    // Appended after the last select, so it sorts the whole union by product code, then item id.
    // Oracle puts nulls last in ascending order, so discounts and SUFRAMA lines follow the coded
    // products, and the tax-notes hook, which reads the first row, finds a product's invoice
    // there.
    if (ordenado) s += QStringLiteral("\n ORDER BY 11, 1");
    return s;
}

// Runs one form over the returns. The printer must not be null, as it is dereferenced without a
// test.
void ExecutaAurelcaVastoro(const FormularioAurelcaVastoro& f, QObject* owner, print::RDprint* impressora) {
    VariacaoDevolucao v;
    v.dialogo = f.dialogo;
    v.preview = f.preview;
    // This setting and the two true flags below are fixed for both forms; the dialog, the preview
    // and the item order come from the form.
    v.validadeSuframa = true;
    v.sqlItens = SqlItensAurelcaVastoro(f.ordenaItens);
    v.situacaoDaNota = true;
    v.unidadeDaCorrida = true;
    // Lives on this stack frame and is borrowed by the callback, so the callback is valid only
    // until this function returns.
    const DescricaoAurelcaVastoro descricao(f);
    ExecutaNotaDevolucao(MembroNotaDevolucaoPorNome(f.membro), v, owner, *impressora,
                         [&descricao](DevolucaoCorrente& d) { imprimeDevolucao(descricao, d); });
}

} // namespace zelta::layouts
