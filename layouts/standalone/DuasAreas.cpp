#include "layouts/standalone/DuasAreas.h"

#include "layouts/standalone/NotaAvulsaLayout.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Values.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

inline QString S(const char* t) { return QString::fromLatin1(t); }
core::Decimal decimal(const QVariant& v) { return db::values::toDecimal(v); }
QString limpo(const QVariant& texto) { return zelta::TextoEmUmaLinha(zelta::RemoveAcentos(texto.toString())); }
int linhasDe(int tamanho, int largura) { return (tamanho + largura - 1) / largura; }

} // namespace

DuasAreas::DuasAreas(print::RDprint& impressora, const DesenhoDuasAreas& desenho, const LinhasLayout& mercadorias,
                     const LinhasLayout& servicos)
    : r_(impressora),
      d_(desenho),
      mercadorias_(mercadorias),
      servicos_(servicos),
      linhaMercadoria_(desenho.linhaMercadoria),
      linhaServico_(desenho.linhaServico) {}

int DuasAreas::imprime() {
    const int w = d_.larguraOrcamento;
    for (const QVariantHash& m : mercadorias_) {
        demanda_ += 1;
        const int tamanho = int(m.value(S("DESCRICAO")).toString().size());
        if (tamanho > w) demanda_ += std::min(linhasDe(tamanho, w), d_.maximoOrcamentoMercadoria);
    }
    for (const QVariantHash& s : servicos_) {
        pendentes_ += 1;
        const int tamanho = int(s.value(S("DESCRICAO")).toString().size());
        if (tamanho > w) demanda_ += linhasDe(tamanho, w);
    }
    while (m_ < mercadorias_.size() || s_ < servicos_.size()) {
        if (m_ < mercadorias_.size() && (demanda_ > 1 || (demanda_ == 1 && pendentes_ <= 12) || parada()))
            imprimeMercadoria();
        imprimeServicosETransporta();
    }
    return linhaMercadoria_;
}

// The last goods row waits while more than 12 service steps are pending, and
// the services wait for a full goods area: with the area not full neither
// would move, so the row goes out here.
bool DuasAreas::parada() const {
    return mercadorias_.size() - m_ == 1 && demanda_ == 1 && pendentes_ > 12 &&
           mercadoriasNaPagina_ < d_.capacidadeMercadorias;
}

void DuasAreas::imprimeMercadoria() {
    const QVariantHash& m = mercadorias_[m_];
    totalMercadorias_ = totalMercadorias_ + decimal(m.value(S("VALOR_TOTAL")));
    if (d_.linhaEmBranco && d_.linhaEmBranco(m)) {
        if (d_.colunasEmBranco) d_.colunasEmBranco(m, linhaMercadoria_);
        ++m_;
        ++linhaMercadoria_;
        --demanda_;
        return;
    }
    d_.colunasMercadoria(m, linhaMercadoria_);
    ++mercadoriasNaPagina_;
    const QStringList pecas = d_.pecasMercadoria(m);
    for (int p = 0; p < pecas.size(); ++p) {
        if (p > 0) {
            ++linhaMercadoria_;
            ++mercadoriasNaPagina_;
            imprimeServicosETransporta();
        }
        ImprimeTextoNota(r_, linhaMercadoria_, d_.colunaDescricaoMercadoria, pecas[p], d_.fontesDescricaoMercadoria);
    }
    ++m_;
    ++linhaMercadoria_;
    --demanda_;
}

void DuasAreas::imprimeServicosETransporta() {
    const bool restamMercadorias = m_ < mercadorias_.size();
    if (restamMercadorias && mercadoriasNaPagina_ < d_.capacidadeMercadorias) return;
    const int largura = d_.larguraServico;
    int passos = 0;
    while (s_ < servicos_.size() && passos < d_.passosServico) {
        if (restamMercadorias && pendentes_ == 1) break;
        ++passos;
        const QVariantHash& s = servicos_[s_];
        if (d_.descontoServico && d_.descontoServico(s)) {
            d_.colunasDescontoServico(s, linhaServico_ + 1);
            ++s_;
            ++linhaServico_;
            aposDesconto_ = true;
            --pendentes_;
            continue;
        }
        aposDesconto_ = false;
        const bool comeca = resto_.isEmpty();
        if (comeca) {
            totalServicos_ = totalServicos_ + decimal(s.value(S("VALOR_TOTAL")));
            if (d_.colunasServico) d_.colunasServico(s, linhaServico_);
            resto_ = limpo(s.value(S("DESCRICAO")));
        }
        ImprimeTextoNota(r_, linhaServico_, d_.colunaServico, resto_.left(largura), d_.fontesServico);
        resto_.remove(0, largura);
        if (resto_.size() >= 2) {
            if (passos == d_.passosServico && !d_.segundaPecaSempre) {
                if (d_.avancaAoEncher) ++linhaServico_;
                break;
            }
            ++linhaServico_;
            ++passos;
            ImprimeTextoNota(r_, linhaServico_, d_.colunaServico, zelta::TiraAcentos(resto_.left(largura)),
                             d_.fontesServico);
            resto_.remove(0, largura);
        }
        const core::Decimal irrf = decimal(s.value(S("IRRF")));
        if (d_.linhaRetencao && irrf > 0 && (d_.retencaoNoFim ? resto_.isEmpty() : comeca)) {
            ++linhaServico_;
            retido_ = retido_ + irrf * decimal(s.value(S("VALOR_TOTAL"))) / 100;
            d_.linhaRetencao(linhaServico_, irrf, retido_);
        }
        if (resto_.isEmpty()) ++s_;
        ++linhaServico_;
        --pendentes_;
    }
    if (d_.depoisDoBlocoServico) {
        const int antes = linhaServico_;
        d_.depoisDoBlocoServico(linhaServico_);
        if (linhaServico_ != antes) aposDesconto_ = false;
    }
    if (m_ < mercadorias_.size() || s_ < servicos_.size() || !resto_.isEmpty()) transporta();
}

void DuasAreas::transporta() {
    const QString saida = S(d_.textoSaida);
    const QString entrada = S(d_.textoEntrada);
    if (totalMercadorias_ > 0)
        ImprimeTextoNota(r_, linhaMercadoria_, d_.colunaSaida,
                         saida + Picture(S("##,###,##0.00"), QVariant::fromValue(totalMercadorias_)));
    // Below a discount line, not over it.
    if (totalServicos_ > 0)
        ImprimeTextoNota(r_, linhaServico_ + (aposDesconto_ ? 1 : 0), d_.colunaSaida,
                         saida + Picture(S("##,###,##0.00"), QVariant::fromValue(totalServicos_)));
    d_.fechaPagina();
    r_.Novapagina();
    d_.abrePagina();
    linhaMercadoria_ = d_.linhaMercadoriaNova;
    linhaServico_ = d_.linhaServicoNova;
    mercadoriasNaPagina_ = 0;
    aposDesconto_ = false;
    if (totalMercadorias_ > 0) {
        ImprimeTextoNota(r_, linhaMercadoria_, d_.colunaEntradaMercadoria,
                         entrada + Picture(S("###,###,##0.00"), QVariant::fromValue(totalMercadorias_)));
        mercadoriasNaPagina_ = 1;
        ++linhaMercadoria_;
    }
    if (totalServicos_ > 0) {
        ImprimeTextoNota(r_, linhaServico_, d_.colunaEntradaServico,
                         entrada + Picture(S("###,###,##0.00"), QVariant::fromValue(totalServicos_)));
        ++linhaServico_;
    }
}

} // namespace zelta::layouts
