// The Frezzo firm's return forms: the item area and the page frame they share.
#include "layouts/DescricaoLayout.h"
#include "layouts/returns/FormularioFrezzo.h"

namespace zelta::layouts {

namespace {

// Rows on the first page; a return of up to one less never continues.
constexpr int kLinhasPagina = 14;

const QString kItensTransportados = QStringLiteral("itensTransportados");
const QString kTipo = QStringLiteral("TIPO_LINHA_FREZZO");
const QString kFolhas = QStringLiteral("FOLHAS_FREZZO");
enum TipoLinha { Produto, Desconto, Observacao };


// The item rows carried over pages: the carried total, the struck-out boxes
// and stub and "Folha n / m - Continua..." of a page that continues. An
// observation row counts once, whatever rows its text takes.
DescricaoLayout descricao(const FolhaFrezzo& folha) {
    DescricaoLayout d;
    d.cabecalho = {{kFonteDevolucao, folha.cabecalho}};
    BandaLayout b;
    b.fonte = kItensTransportados;
    b.colunaTotal = QStringLiteral("VALOR_TOTAL_PRODUTO");
    b.tipos = {{kTipo, folha.produto}, {kTipo, folha.desconto}, {QStringLiteral("OBSERVACAO"), {}, 2}};
    TransporteLayout t;
    t.colunaTipo = kTipo;
    t.pesos = {{1, 0, 0, true}, {1, 0, 0, false}, {1, 0, 0, false}};
    t.linhaInicial = folha.linhaAntes;
    if (folha.linhaAntesContinuacao > 0) t.linhaInicialContinuada = folha.linhaAntesContinuacao;
    t.capacidade = kLinhasPagina;
    t.minimoLinhas = kLinhasPagina - 1;
    t.menosComTransporte = true;
    t.quebraNaUltima = true;
    t.entradaAguarda = true;
    t.entrada = kDeTransporteDevolucao;
    t.saida = kATransportarDevolucao;
    t.antesRotulo = {{kFonteDevolucao, folha.asteriscos}, {kFonteDevolucao, folha.canhoto}};
    t.linhaFolha = folha.linhaFolha;
    t.colunaFolha = folha.colunaFolha;
    t.prefixoFolha = QStringLiteral("Folha ");
    t.sufixoFolha = QStringLiteral(" - Continua...");
    t.colunaFolhas = kFolhas;
    b.transporte = t;
    d.banda = b;
    d.blocos = {
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = folha.totais},
        {.tipo = BlocoLayout::Folha, .linha = folha.linhaFolha, .coluna = folha.colunaFolha},
        BlocoNotasReferenciadas(53),
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = folha.canhoto},
    };
    return d;
}

// The band's rows by kind, the first carrying the pages the return takes.
LinhasLayout linhasDaBanda(const LinhasLayout& itens) {
    LinhasLayout linhas = itens;
    const int folhas = PaginasTransportadas(itens, kLinhasPagina, kLinhasPagina - 1, true);
    for (QVariantHash& item : linhas) {
        switch (TipoItem(item)) {
        case TipoItemDevolucao::Produto:
            item.insert(kTipo, Produto);
            break;
        case TipoItemDevolucao::Desconto:
            item.insert(kTipo, Desconto);
            break;
        case TipoItemDevolucao::Observacao:
            item.insert(kTipo, Observacao);
            break;
        }
        item.insert(kFolhas, folhas);
    }
    return linhas;
}

} // namespace

void ImprimeFormularioFrezzo(DevolucaoCorrente& d, const FolhaFrezzo& folha) {
    DadosLayout dados = DadosDevolucao(d);
    dados.linhas.insert(kItensTransportados, [&d] { return linhasDaBanda(d.itens); });
    ImprimeDescricao(d.impressora, descricao(folha), dados);
}

} // namespace zelta::layouts
