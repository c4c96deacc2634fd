// The Frezzo firm's return forms: the item area and the page frame they share.
#include "layouts/returns/FormularioFrezzo.h"

namespace zelta::layouts {

namespace {

// Rows on the first page; a return of up to one less never continues.
constexpr int kLinhasPagina = 14;

const QString kItensTransportados = QStringLiteral("itensTransportados");

DescricaoLayout descricao(const FolhaFrezzo& folha) {
    DescricaoLayout d;
    d.cabecalho = {{kFonteDevolucao, folha.cabecalho}};
    d.blocos = {
        {.tipo = BlocoLayout::Gancho, .gancho = kItensTransportados},
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = folha.totais},
        {.tipo = BlocoLayout::Folha, .linha = folha.linhaFolha, .coluna = folha.colunaFolha},
        BlocoNotasReferenciadas(53),
        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = folha.canhoto},
    };
    return d;
}

// The item rows carried over pages: the frame's carried-total area, the
// struck-out boxes and stub of a page that continues.
void imprimeItens(DevolucaoCorrente& d, const FolhaFrezzo& folha, CorridaLayout& c) {
    print::RDprint& r = d.impressora;
    AreaTransportada area;
    area.linhaAntes = folha.linhaAntes;
    area.linhaAntesContinuacao = folha.linhaAntesContinuacao;
    area.capacidade = kLinhasPagina;
    area.continua = int(d.itens.size()) > kLinhasPagina - 1;
    area.aposLinha = true;
    area.colunaSaida = 28;
    area.mascaraSaida = QStringLiteral("##,###,##0.00");
    area.colunaEntrada = 10;
    area.mascaraEntrada = QStringLiteral("###,##0.00");
    area.linhaFolha = folha.linhaFolha;
    area.colunaFolha = folha.colunaFolha;
    area.paginas = PaginasTransportadas(d.itens, kLinhasPagina, kLinhasPagina - 1, true);
    const auto cabecalho = [&] { ImprimeMapa(r, folha.cabecalho, d.fonte()); };
    // An observation row counts once, whatever rows its text takes.
    const auto linha = [&](const QVariantHash& item) {
        switch (TipoItem(item)) {
        case TipoItemDevolucao::Produto:
            ImprimeMapa(r, folha.produto, FonteItem(item), d.linhaAtual);
            break;
        case TipoItemDevolucao::Desconto:
            ImprimeMapa(r, folha.desconto, FonteItem(item), d.linhaAtual);
            break;
        case TipoItemDevolucao::Observacao:
            ImprimeTextoQuebrado(r, item.value(QStringLiteral("OBSERVACAO")).toString(), d.linhaAtual, 2);
            break;
        }
        return 1;
    };
    const auto anula = [&] {
        ImprimeMapa(r, folha.asteriscos, d.fonte());
        ImprimeMapa(r, folha.canhoto, d.fonte());
    };
    ImprimeAreaTransportada(d, area, linha, anula, cabecalho);
    c.folhas = area.paginas;
}

} // namespace

void ImprimeFormularioFrezzo(DevolucaoCorrente& d, const FolhaFrezzo& folha) {
    DadosLayout dados = DadosDevolucao(d);
    dados.ganchos.insert(kItensTransportados, [&](CorridaLayout& c) { imprimeItens(d, folha, c); });
    ImprimeDescricao(d.impressora, descricao(folha), dados);
}

} // namespace zelta::layouts
