#include "layouts/standalone/CorpoLimitado.h"

#include "platform/db/Values.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"

#include <memory>

namespace zelta::layouts {

namespace {

struct LinhaCorpo {
    int coluna;
    QString texto;
    int item = -1; // an item's value row: its index
};

QStringList pecas(const QString& texto, int largura, int maximo) {
    if (largura <= 0) return texto.isEmpty() ? QStringList() : QStringList{texto};
    return PartesTexto(texto, largura, maximo);
}

struct PlanoCorpo {
    std::vector<LinhaCorpo> corpo;
    int linhasItens = 0;
    bool frete = false;
    bool branco = false;
};

PlanoCorpo planeja(const NotaAvulsaCorrente& nota, const CorpoLimitado& c, const LinhasLayout& itens,
                   const LinhasLayout& observacoes) {
    PlanoCorpo plano;
    std::vector<LinhaCorpo>& corpo = plano.corpo;
    for (int i = 0; i < int(itens.size()); ++i) {
        QString descricao = itens[i].value(QStringLiteral("DESCRICAO")).toString();
        if (c.descricaoLimpa) descricao = zelta::TextoEmUmaLinha(zelta::RemoveAcentos(descricao));
        const QStringList partes = pecas(descricao, c.larguraDescricao, c.pecasDescricao);
        corpo.push_back({c.colunaDescricao, partes.value(0), i});
        for (int p = 1; p < partes.size(); ++p) corpo.push_back({c.colunaDescricao, partes[p]});
    }
    plano.linhasItens = int(corpo.size());
    for (const QString& p :
         pecas(zelta::TextoEmUmaLinha(nota.linha.value(QStringLiteral("OBSERVACOES_CORPO")).toString()), c.larguraCorpo,
               c.pecasCorpo))
        corpo.push_back({c.colunaCorpo, p});
    for (const QVariantHash& o : observacoes) {
        const QStringList partes =
            pecas(zelta::TextoEmUmaLinha(o.value(QStringLiteral("OBSERVACAO")).toString()), c.larguraQ4, c.pecasQ4);
        for (int p = 0; p < partes.size(); ++p) corpo.push_back({p == 0 ? c.colunaQ4 : c.colunaQ4Demais, partes[p]});
    }
    int contagem = int(corpo.size());
    plano.frete = c.notaFrete && nota.linha.value(QStringLiteral("TIPO_FRETE")).toString() == QLatin1String("1") &&
                  db::values::toDecimal(nota.linha.value(QStringLiteral("FRETE"))) > 0;
    plano.branco = contagem < c.limiteBranco;
    if (plano.frete) ++contagem;
    // Found before the invoice is placed, so its form never goes out half-made.
    if (contagem > c.capacidade) throw CapacidadeExcedida();
    return plano;
}

} // namespace

void VerificaCorpoLimitado(const NotaAvulsaCorrente& nota, const CorpoLimitado& corpo, const LinhasLayout& itens,
                           const LinhasLayout& observacoes) {
    planeja(nota, corpo, itens, observacoes);
}

int ImprimeCorpoLimitado(NotaAvulsaCorrente& nota, const CorpoLimitado& c, const LinhasLayout& itens,
                         const LinhasLayout& observacoes) {
    const PlanoCorpo plano = planeja(nota, c, itens, observacoes);
    const std::vector<LinhaCorpo>& corpo = plano.corpo;
    const int linhasItens = plano.linhasItens;

    print::RDprint& r = nota.impressora;
    int linha = c.linhaAntes;
    for (int i = 0; i < int(corpo.size()); ++i) {
        if (i == linhasItens) ++linha; // the texts start on the line after the last item line
        if (i < linhasItens) ++linha;
        const LinhaCorpo& l = corpo[size_t(i)];
        // The description before the columns after it, in the form's order:
        // a long one is overprinted by them, as on the firm's printer.
        ImprimeTextoNota(r, linha, l.coluna, l.texto);
        if (l.item >= 0) {
            const QVariantHash& item = itens[size_t(l.item)];
            ImprimeMapa(
                r, c.item, [&](const QString& col) { return item.value(col.toUpper()); }, linha);
        }
        if (i >= linhasItens) ++linha;
    }
    if (int(corpo.size()) == linhasItens) ++linha;
    if (plano.branco) ++linha;
    if (plano.frete)
        ImprimeTextoNota(r, linha, c.colunaFrete, TextoFreteCif(nota.linha.value(QStringLiteral("FRETE"))));
    return linha;
}

void GanchosCorpoLimitado(DadosLayout& dados, NotaAvulsaCorrente& nota, const CorpoLimitado& corpo,
                          const QString& fonteItens, const QString& fonteObservacoes) {
    struct Corpo {
        LinhasLayout itens, observacoes;
    };
    auto lido = std::make_shared<Corpo>();
    const std::function<LinhasLayout()> itens = dados.linhas.value(fonteItens);
    const std::function<LinhasLayout()> observacoes = dados.linhas.value(fonteObservacoes);
    if (!itens || !observacoes)
        throw Exception(
            QStringLiteral("Fonte de linhas desconhecida no layout: %1").arg(itens ? fonteObservacoes : fonteItens));
    dados.ganchos.insert(kVerificaCorpo, [lido, itens, observacoes, &nota, &corpo](CorridaLayout&) {
        lido->itens = itens();
        lido->observacoes = observacoes();
        VerificaCorpoLimitado(nota, corpo, lido->itens, lido->observacoes);
    });
    dados.ganchos.insert(kCorpoLimitado, [lido, &nota, &corpo](CorridaLayout& c) {
        c.L = ImprimeCorpoLimitado(nota, corpo, lido->itens, lido->observacoes);
    });
}

void ImprimeClassificacoes(print::RDprint& impressora, const LinhasLayout& linhas, int linha,
                           std::span<const int> colunas, int maximo) {
    const int porLinha = int(colunas.size());
    for (int i = 0; i < int(linhas.size()) && i < maximo; ++i) {
        const QVariantHash& l = linhas[size_t(i)];
        ImprimeTextoNota(impressora, linha + i / porLinha, colunas[size_t(i % porLinha)],
                         l.value(QStringLiteral("CODIGO_CLASSIFICACAO")).toString() + u'-' +
                             l.value(QStringLiteral("CLASSIFICACAO_FISCAL")).toString());
    }
}

} // namespace zelta::layouts
