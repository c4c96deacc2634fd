#include "layouts/incoming/U_LayoutNotaEntrada.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace zelta::layouts {

const QString kMensagemItensExcedidos = QStringLiteral("A nota possui mais itens que o permitido!");

namespace {

// The invoice with its supplier (or the rural property the goods come from),
// carrier, nature of operation and tax totals. %1 is the member's tag.
const char* const kSqlNota = R"(SELECT %1 NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA,
       NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.ESPECIE, NOTA_ENTRADA.SERIE,
       TO_CHAR(NOTA_ENTRADA.DATA_EMISSAO,'DD/MM/YYYY') DATA_EMISSAO,
       TO_CHAR(NOTA_ENTRADA.DATA_ENTRADA,'DD/MM/YYYY') DATA_ENTRADA,
       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,
       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.FRETE, NOTA_ENTRADA.OBSERVACOES,
       NOTA_ENTRADA.DESCONTOS DESCONTO, NOTA_ENTRADA.DESPESAS_ACESSORIAS, NOTA_ENTRADA.USO_INTERNO,
       E.TIPO_ENTIDADE TIPO_PESSOA, E.ID_ENTIDADE,
       TO_CHAR(E.CODIGO_ENTIDADE, '00000000') ||' - '|| E.NOME RAZAO_SOCIAL_FORNECEDOR,
       TRANSLATE(E.CPF_CNPJ,'0123456789.-/','0123456789') CGC_FORNECEDOR,
       NVL(PR.INSCRICAO_PRODUTOR, E.RG_INSCRICAO) IE_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.ENDERECO ||' '|| E.NUMERO, PR.DESCRICAO) ENDERECO_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.BAIRRO, PR.BAIRRO) BAIRRO_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.CIDADE, C.DESCRICAO) CIDADE_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.CEP, PR.CEP) CEP_FORNECEDOR,
       E.FONE FONE_FORNECEDOR,
       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, E.UF, C.UF) UF_FORNECEDOR,
       E.REGIME_ESPECIAL, EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       SUBSTR(CATEGORIA_NOTA_ENTRADA.DESCRICAO, 1, 40) NOME_CATEGORIA, CATEGORIA_NOTA_ENTRADA.FRETE EH_FRETE,
       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O Mesmo') RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.UF UF_TRANSPORTADORA,
       (SELECT SUM(I.QUANTIDADE_UND) FROM ZELTA_MAT.ITEM_ENTRADA I
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) QUANTIDADE_VOLUMES,
       NVL(TRANSPORTADORA.PLACA_VEICULO, NVL(NOTA_ENTRADA.PLACA_VEICULO, 'DVS')) PLACA_CAMINHAO,
       NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO,
       DECODE(TRANSPORTADORA.RAZAO_SOCIAL, 'PROPRIO', 1, 2) TIPO_FRETE,
       ZELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,
       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_CALCULO_ICMS,
       ZELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,
       ZELTA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI
  FROM ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIS.EMPRESA, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA, ZELTA_FIN.CLIENTE CL,
       ZELTA_VEN.ENTIDADE E, ZELTA_VEN.PROPRIEDADE_RURAL PR, ZELTA_FIN.CEP, ZELTA_FIN.CIDADE C,
       ZELTA_VEN.TRANSPORTADORA, ZELTA_MAT.NATUREZA_OPERACAO
 WHERE NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND EMPRESA.CODIGO_EMPRESA = NOTA_ENTRADA.CODIGO_EMPRESA
   AND CATEGORIA_NOTA_ENTRADA.CODIGO_CATEGORIA = NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA
   AND NOTA_ENTRADA.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
   AND CL.ID_ENTIDADE = E.ID_ENTIDADE
   AND PR.ID_PROPRIEDADE_RURAL(+) = NOTA_ENTRADA.ID_PROPRIEDADE_RURAL
   AND PR.CEP = CEP.CEP(+)
   AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)
   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA
   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA))";

const char* const kSqlParcelas = R"(SELECT TITULO_PAGAR.NUMERO_TITULO,
       TO_CHAR(TITULO_PAGAR.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO, TITULO_PAGAR.VALOR
  FROM ZELTA_FIN.TITULO_PAGAR, ZELTA_MAT.NOTA_ENTRADA, ZELTA_FIN.ESPECIE_TITULO
 WHERE TITULO_PAGAR.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA
   AND TITULO_PAGAR.SEQUENCIAL_ESPECIE_TITULO = ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO
   AND ESPECIE_TITULO.CODIGO_ESPECIE = 'TIT'
   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)";

const char* const kSqlItens = R"(SELECT %1 I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,
       I.VALOR_TOTAL, M.CODIGO_MATERIAL, DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES) DESCRICAO,
       C.CODIGO_NCM, I.CODIGO_SITUACAO_TRIBUTARIA, 0 DESCONTO, I.ALIQUOTA_ICMS
  FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.MATERIAL M, ZELTA_FIS.CLASSIFICACAO_FISCAL C
 WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL
   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL
   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY M.NOME)";

FonteDados dadosDe(db::Query& q) {
    return [&q](const QString& coluna) { return q.fieldByName(coluna).value(); };
}

} // namespace

QString ValorF2Alinhado(const QVariant& valor) {
    return AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), valor), 10);
}

void MarcaNotaEntradaImpressa(double nota) {
    db::Database* base = db::Database::find(DataBaseName());
    if (!base)
        throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(DataBaseName()));
    db::Transaction transacao(*base);
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I'"),
                      QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")});
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota);
    q.execSql();
    transacao.commit();
}

void ImprimeNotaEntrada(const LayoutNotaEntrada& layout, QObject*, print::RDprint* impressora, double nota) {
    if (!impressora)
        throw Exception(QStringLiteral("Impressora não informada."));
    db::Query notaEntrada(DataBaseName(), QStringLiteral("Q_NotaEntrada"));
    notaEntrada.open(QString::fromLatin1(kSqlNota).arg(layout.tag), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
    db::Query parcelas(DataBaseName(), QStringLiteral("Q_Parcelas"));
    parcelas.open(QString::fromLatin1(kSqlParcelas), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});

    PaginaLayout pagina = layout.pagina;
    pagina.colunas = ColunasNecessarias(pagina.colunas, {layout.cabecalho, layout.item, layout.itemSegundaLista});
    AplicaPagina(*impressora, pagina);
    TrabalhoImpressao trabalho(*impressora);
    if (notaEntrada.eof())
        return; // no such invoice: nothing printed, nothing marked, the job discarded

    using B = BlocoLayout;
    DescricaoLayout descricao;
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.continua = false;
    banda.area.linhaInicial = layout.linhaItens - 1;
    banda.tipos = {{QString(), layout.item}};
    descricao.banda = banda;
    const std::vector<ParteObservacao> partes(3, ParteObservacao{layout.larguraObservacao, layout.colunaObservacao});
    descricao.blocos = {
        {.tipo = B::Gancho, .gancho = QStringLiteral("parcelas")},
        {.tipo = B::Partes,
         .fonte = QStringLiteral("observacao"),
         .campo = QStringLiteral("OBSERVACOES"),
         .deslocamento = 1,
         .partes = partes,
         .quando = QStringLiteral("observacao")},
        {.tipo = B::Capacidade, .texto = kMensagemItensExcedidos, .maximo = layout.capacidade},
        {.tipo = B::Mapa, .fonte = QStringLiteral("nota"), .mapa = layout.cabecalho},
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("itens"),
         .linha = layout.linhaSegundaLista - 1,
         .mapa = layout.itemSegundaLista,
         .quando = QStringLiteral("segundaLista")},
    };

    DadosLayout dados;
    const FonteDados campos = dadosDe(notaEntrada);
    dados.campos.insert(QStringLiteral("nota"), campos);
    db::Query itens(DataBaseName(), QStringLiteral("Q_Itens"));
    dados.linhas.insert(QStringLiteral("itens"), [&] {
        if (!itens.active())
            itens.open(QString::fromLatin1(kSqlItens).arg(layout.tag),
                       {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
        LinhasLayout rows;
        for (itens.first(); !itens.eof(); itens.next()) {
            QVariantHash l;
            for (const db::Field* campo : itens.fields()) l.insert(campo->fieldName().toUpper(), campo->value());
            rows.push_back(l);
        }
        return rows;
    });
    dados.linhas.insert(QStringLiteral("observacao"), [&] {
        return LinhasLayout{
            {{QStringLiteral("OBSERVACOES"), TextoEmUmaLinha(campos(QStringLiteral("OBSERVACOES")).toString())}}};
    });
    dados.condicoes.insert(QStringLiteral("observacao"), [&layout] { return layout.larguraObservacao > 0; });
    dados.condicoes.insert(QStringLiteral("segundaLista"), [&layout] { return layout.linhaSegundaLista > 0; });
    // M1: the slots in order; rows past the last slot are read and not printed.
    dados.ganchos.insert(QStringLiteral("parcelas"), [&](CorridaLayout&) {
        size_t slot = 0;
        for (parcelas.first(); !parcelas.eof() && slot < layout.parcelas.size(); parcelas.next(), ++slot) {
            const auto& p = layout.parcelas[slot];
            impressora->Imp(p.linha, p.colunaTitulo, parcelas.fieldByName("NUMERO_TITULO").asString());
            impressora->Imp(p.linha, p.colunaVencimento,
                            parcelas.fieldByName("DATA_VENCIMENTO").asString());
            impressora->Imp(p.linha, p.colunaValor,
                            ValorF2Alinhado(parcelas.fieldByName("VALOR").value()));
        }
        parcelas.close();
    });
    ImprimeDescricao(*impressora, descricao, dados);

    // M3: the set-up dialog only at the first print through this component.
    impressora->Novapagina();
    if (impressora->Tag == 0) {
        impressora->Tag = 1;
        if (!impressora->Setup())
            return; // refused: the kit dropped the job; an unprinted invoice is not marked
    }
    trabalho.fechar();
    MarcaNotaEntradaImpressa(nota);
}

} // namespace zelta::layouts
