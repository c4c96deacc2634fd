#include "layouts/FolhaItens.h"

namespace zelta::layouts {

ImpressaoFolha::ImpressaoFolha(print::RDprint& impressora, GeometriaFolha geometria, Bloco bloco)
    : r_(impressora), g_(std::move(geometria)), bloco_(std::move(bloco)), linha_(g_.primeiraLinha),
      ultimoItem_(g_.primeiraLinha) {}

void ImpressaoFolha::imprime(print::RDprint& impressora, int linha, int coluna, const QString& texto,
                             print::Fontes fontes) {
    if (fontes)
        impressora.ImpF(linha, coluna, texto, fontes);
    else
        impressora.Imp(linha, coluna, texto);
}

void ImpressaoFolha::bloco(bool ultima, bool naObservacao) {
    bloco_(FimFolha{atual_, peso_, quantidade_, pesoTotal_, quantidadeTotal_, ultima, naObservacao});
}

void ImpressaoFolha::mudaPagina(bool naObservacao) {
    bloco(false, naObservacao);
    linha_ = g_.primeiraLinha;
    if (!g_.textoContinua.isEmpty())
        imprime(r_, ultimoItem_ + g_.aposUltimoItem, g_.colunaContinua, g_.textoContinua, g_.fontesContinua);
    r_.Novapagina();
    peso_ = quantidade_ = core::Decimal();
}

void ImpressaoFolha::itens(const LinhasLayout& linhas, const std::function<void(int, const QVariantHash&)>& item,
                           const std::function<void(const QVariantHash&)>& depois) {
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QVariantHash& l = linhas[i];
        atual_ = l;
        if (cheia()) mudaPagina(false);
        item(linha_, l);
        const core::Decimal peso = core::Decimal::fromVariant(l.value(g_.colunaPeso));
        const core::Decimal quantidade = core::Decimal::fromVariant(l.value(g_.colunaQuantidade));
        peso_ += peso;
        quantidade_ += quantidade;
        pesoTotal_ += peso;
        quantidadeTotal_ += quantidade;
        ultimoItem_ = linha_;
        ++linha_;
        atual_ = i + 1 < linhas.size() ? linhas[i + 1] : l;
        if (depois) depois(atual_);
    }
}

void ImpressaoFolha::fechamento(bool haObservacao) {
    if (!haObservacao && cheia()) return;
    if (cheia()) mudaPagina(false);
    if (linha_ != g_.primeiraLinha) {
        imprime(r_, linha_, g_.colunaAsteriscos, QString(g_.asteriscos, u'*'), g_.fontesAsteriscos);
        ++linha_;
    }
}

void ImpressaoFolha::observacao(const QStringList& linhas) {
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (cheia()) mudaPagina(true);
        if (!g_.rotulo.isEmpty() && (i == 0 || linha_ == g_.primeiraLinha))
            imprime(r_, linha_, g_.colunaRotulo, g_.rotulo, g_.fontesRotulo);
        imprime(r_, linha_, g_.colunaObservacao, linhas[i], g_.fontesObservacao);
        ++linha_;
    }
}

void ImpressaoFolha::linhaLivre(int coluna, const QString& texto, print::Fontes fontes, bool avanca) {
    imprime(r_, linha_, coluna, texto, fontes);
    if (avanca) ++linha_;
}

void ImpressaoFolha::fim() { bloco(true, false); }

} // namespace zelta::layouts
