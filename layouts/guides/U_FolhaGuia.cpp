#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/guides/U_FolhaGuia.h"

#include "platform/core/Decimal.h"
#include "platform/db/DataSet.h"

#include <memory>

namespace zelta::layouts {

Posicao CelulaGuia(int linha, int coluna, const char* conteudo, print::Fontes fontes, const char* quando) {
    const QString nome = QString::fromUtf8(conteudo);
    return {linha, coluna, nome, {}, fontes, QString::fromLatin1(quando), false, PosicaoDeParte(nome)};
}

Posicao NaLinhaGuia(int coluna, const QString& conteudo, print::Fontes fontes, const char* quando,
                    std::vector<Passo> formato) {
    return {0, coluna, conteudo, std::move(formato), fontes, QString::fromLatin1(quando), true};
}

QString LiteralGuia(const QString& texto) { return u'"' + texto + u'"'; }

LinhasLayout LinhasGuia(db::DataSet& q, const std::vector<QString>& somas) {
    LinhasLayout linhas = LinhasDoConjunto(q);
    for (QVariantHash& l : linhas)
        for (const QString& c : somas) l.insert(c, core::Decimal::fromVariant(l.value(c)).toVariant());
    return linhas;
}

QVariantHash LinhaNotaGuia(const LinhasLayout& itens, const std::vector<QString>& somas, const QString& tipo,
                           const QVariant& texto) {
    QVariantHash l = itens.empty() ? QVariantHash() : itens.back();
    l.insert(kNotaGuia, true);
    l.insert(tipo, texto);
    // Nothing of the notes counts towards the sheet's totals.
    for (const QString& c : somas) l.insert(c, core::Decimal(0).toVariant());
    return l;
}

bool FolhaCheiaGuia(const LinhasLayout& itens, int P) { return !itens.empty() && itens.size() % size_t(P) == 0; }

void AcrescentaNotasGuia(LinhasLayout& linhas, const LinhasLayout& itens, const std::vector<QString>& somas, int P,
                         bool haMemo, const QStringList& memo) {
    if (haMemo || !FolhaCheiaGuia(itens, P)) linhas.push_back(LinhaNotaGuia(itens, somas, kAsteriscosGuia, true));
    for (qsizetype i = 0; i < memo.size(); ++i) {
        QVariantHash l = LinhaNotaGuia(itens, somas, kLinhaMemoGuia, memo[i]);
        l.insert(kPrimeiraGuia, i == 0 ? 1 : 0);
        linhas.push_back(l);
    }
}

FolhaLayout FolhaGuia(int F, int P, std::vector<QString> somas) {
    FolhaLayout folha;
    folha.primeiraLinha = F;
    folha.linhas = P;
    folha.somas = std::move(somas);
    folha.colunaNaoItem = kNotaGuia;
    folha.colunaForaDoTopo = kAsteriscosGuia;
    folha.antesLinha = kAntesLinhaGuia;
    folha.depoisLinha = kDepoisItemGuia;
    return folha;
}

DescricaoLayout DescricaoGuia(std::vector<BandaLayout::Tipo> tipos, FolhaLayout folha) {
    DescricaoLayout d;
    BandaLayout banda;
    banda.fonte = kItensGuia;
    banda.tipos = std::move(tipos);
    banda.folha = std::move(folha);
    d.banda = std::move(banda);
    return d;
}

void GanchosGuia(TF_CertificadoInspecao& f, DadosLayout& dados, bool metodoC,
                 std::function<void(const PassoFolha&)> depois) {
    // Set before a row while that row is a memo line; any row printed clears
    // it, so the last sheet's foot never reads it.
    auto antesDeMemo = std::make_shared<bool>(false);
    dados.condicoes.insert(kNaObservacaoGuia, [antesDeMemo] { return *antesDeMemo; });
    dados.ganchosLinha.insert(kAntesLinhaGuia,
                              [antesDeMemo](const PassoFolha& p) { *antesDeMemo = p.linha.contains(kLinhaMemoGuia); });
    dados.ganchosLinha.insert(kDepoisItemGuia, [&f, metodoC, antesDeMemo, depois](const PassoFolha& p) {
        *antesDeMemo = false;
        if (depois) depois(p);
        if (p.linha.contains(kNotaGuia)) return;
        f.VerificaDiversosCertificado(p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(),
                                      p.atual.value(QStringLiteral("DESTINO")).toString(), metodoC);
    });
}

} // namespace zelta::layouts
