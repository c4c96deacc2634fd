/*
 * Splits an invoice's item rows over several pages and carries the running total from the foot of
 * one page to the top of the next. The hook resolves its sources, prints each row and its
 * description pieces, and calls transporta between lines; that step decides on the page break,
 * prints both carry lines and moves the line counter. Both work on the same line, row count and
 * total, which the hook must bring up to date before each step.
 */
#include "layouts/standalone/TransporteItens.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/LayoutKit.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Values.h"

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
    // Both counts are needed: with a capacity of 13, an invoice of 13 rows fills its page without
    // a break, while one of 20 breaks after row 13. Once a total was carried in, transportado_ is
    // 1 and later pages break at 12.
    if ((naPagina >= capacidade_ - transportado_ && totalLinhas > capacidade_) || (quebraAlem && quebraAlem())) {
        pendente_ = true;
        if (linhas_.saidaNaLinhaSeguinte) ++linha;
        ImprimeTextoNota(impressora_, linha, linhas_.colunaSaida,
                         QStringLiteral("A TRANSPORTAR....    ") +
                             Picture(QStringLiteral("##,###,##0.00"), QVariant::fromValue(acumulado)));
        fechaPagina_();
        impressora_.Novapagina();
        abrePagina_();
        // With reinicio 22 and avancaAposPasso on, the line moves on to 23, the carry-in prints
        // there and the next row lands on 24.
        linha = reinicio_;
        naPagina = 0;
        novaPagina = true;
    }
    if (linhas_.avancaAposPasso) ++linha;
    // A total that cannot be carried in yet is carried in by a later step.
    if (pendente_ && (linhas_.soTotalPositivo ? acumulado > 0 : acumulado != 0)) {
        ImprimeTextoNota(impressora_, linha, linhas_.colunaEntrada,
                         QString::fromLatin1(linhas_.textoEntrada) +
                             Picture(QStringLiteral("###,###,##0.00"), QVariant::fromValue(acumulado)));
        transportado_ = 1;
        pendente_ = false;
        ++linha;
        if (aposEntrada) aposEntrada();
    }
    return novaPagina;
}

// The hook keeps references to dados and itens, so both must outlive the printing run.
void GanchoItensTransportados(DadosLayout& dados, const ItensTransportados& itens, const QString& fonteItens) {
    // Looked up when the step runs: the member may add its sources and conditions after it.
    dados.ganchos.insert(kItensTransportados, [&dados, &itens, fonteItens](CorridaLayout& c) {
        const std::function<LinhasLayout()> linhas = dados.linhas.value(fonteItens);
        const FonteDados campos = dados.campos.value(itens.fonte);
        if (!linhas || !campos)
            throw Exception(QStringLiteral("Fonte desconhecida no layout: %1").arg(linhas ? itens.fonte : fonteItens));
        const Condicoes& condicoes = dados.condicoes;
        print::RDprint& r = c.impressora;
        const LinhasLayout rows = linhas();
        TransporteItens t(
            r, itens.capacidade, itens.reinicio, [&] { ImprimeMapa(r, itens.anulados, campos, 0, condicoes); },
            [&] { ImprimeMapa(r, itens.cabecalho, campos, 0, condicoes); }, itens.linhas);
        t.totalLinhas = int(rows.size());
        t.linha = itens.linhaInicial;
        const QString valor = itens.colunaValor.toUpper(), descricao = itens.colunaDescricao.toUpper();
        for (const QVariantHash& i : rows) {
            ++t.naPagina;
            ImprimeMapa(
                r, itens.item, [&i](const QString& col) { return i.value(col.toUpper()); }, t.linha, condicoes);
            // Added before the pieces, so a break inside the description already carries out this
            // row's value.
            t.acumulado += db::values::toDecimal(i.value(valor));
            const QVariant d = i.value(descricao);
            const QStringList pecas =
                PartesTexto(zelta::TextoEmUmaLinha(zelta::RemoveAcentos(d.isNull() ? QString() : d.toString())),
                            itens.larguraDescricao, itens.pecasDescricao);
            for (int p = 0; p < pecas.size(); ++p) {
                if (p > 0) {
                    ++t.naPagina;
                    // Each further piece counts as a row, so a long description can push an
                    // invoice past one page's capacity.
                    ++t.totalLinhas;
                    // A piece that opens a new page is that page's first line.
                    if (t.transporta()) t.naPagina = 1;
                }
                ImprimeTextoNota(r, t.linha, itens.colunaPecas, pecas[p]);
            }
            t.transporta();
        }
        c.L = t.linha;
    });
}

} // namespace zelta::layouts
