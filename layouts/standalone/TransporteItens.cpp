#include "layouts/standalone/TransporteItens.h"

#include "layouts/LayoutKit.h"

namespace zelta::layouts {

TransporteItens::TransporteItens(print::RDprint& impressora, int capacidade, int reinicio,
                                 std::function<void()> fechaPagina, std::function<void()> abrePagina,
                                 const LinhasTransporte& linhas)
    : impressora_(impressora),
      capacidade_(capacidade),
      reinicio_(reinicio),
      fechaPagina_(std::move(fechaPagina)),
      abrePagina_(std::move(abrePagina)),
      linhas_(linhas) {}

bool TransporteItens::transporta() {
    bool novaPagina = false;
    if ((naPagina >= capacidade_ - transportado_ && totalLinhas > capacidade_) || (quebraAlem && quebraAlem())) {
        pendente_ = true;
        if (linhas_.saidaNaLinhaSeguinte) ++linha;
        impressora_.Imp(linha, linhas_.colunaSaida,
                        QStringLiteral("A TRANSPORTAR....    ") +
                            Picture(QStringLiteral("##,###,##0.00"), QVariant::fromValue(acumulado)));
        fechaPagina_();
        impressora_.Novapagina();
        abrePagina_();
        linha = reinicio_;
        naPagina = 0;
        novaPagina = true;
    }
    if (linhas_.avancaAposPasso) ++linha;
    // A total that cannot be carried in yet is carried in by a later step.
    if (pendente_ && (linhas_.soTotalPositivo ? acumulado > 0 : acumulado != 0)) {
        impressora_.Imp(linha, linhas_.colunaEntrada,
                        QString::fromLatin1(linhas_.textoEntrada) +
                            Picture(QStringLiteral("###,###,##0.00"), QVariant::fromValue(acumulado)));
        transportado_ = 1;
        pendente_ = false;
        ++linha;
        if (aposEntrada) aposEntrada();
    }
    return novaPagina;
}

} // namespace zelta::layouts
