#include "layouts/DescricaoVerificada.h"

#include "layouts/PosicoesLayout.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace zelta::layouts {

namespace {

// One map of the description, with where it stands and the source it reads
// (empty: a row source or the block's own).
struct MapaVisto {
    QString onde;
    QString fonte;
    std::span<const Posicao> posicoes;
    bool daPagina = false; // its fixed rows are lines of the page (not of a block or a row)
};

bool literal(const QString& c) { return c.startsWith(u'"'); }

// The characters a position always takes: a literal's text, or the width of
// the last step that sets one exactly; none when it depends on the data.
std::optional<int> largura(const Posicao& p) {
    if (literal(p.conteudo)) return int(std::max<qsizetype>(1, p.conteudo.size() - 2));
    std::optional<int> n;
    for (const Passo& s : p.formato) {
        if (s.tipo == Passo::AlinhaDireita || s.tipo == Passo::AlinhaEsquerda || s.tipo == Passo::PadLeft)
            n = s.largura;
        else if (s.tipo == Passo::Primeiros || s.tipo == Passo::SoPositivo || s.tipo == Passo::Prefixo ||
                 s.tipo == Passo::Mascara)
            n.reset();
    }
    if (n && *n <= 0) return std::nullopt;
    return n;
}

// Whether two conditions may hold together: the same one, or either always.
bool juntas(const QString& a, const QString& b) { return a.isEmpty() || b.isEmpty() || a == b; }

QString descreve(const Posicao& p) {
    return QStringLiteral("%1 (linha %2, coluna %3)").arg(p.conteudo).arg(p.linha).arg(p.coluna);
}

class Verificacao {
public:
    Verificacao(const QString& nome, const DescricaoLayout& d) : nome_(nome), d_(d) {}

    void mapa(const QString& onde, const QString& fonte, std::span<const Posicao> posicoes, bool daPagina = false) {
        if (!posicoes.empty()) mapas_.push_back({onde, fonte, posicoes, daPagina});
    }
    void mapas(const QString& onde, const std::vector<MapaLayout>& ms, bool daPagina = false) {
        for (const MapaLayout& m : ms) mapa(onde, m.fonte, m.posicoes, daPagina);
    }
    void blocos(const QString& onde, const std::vector<BlocoLayout>& bs) {
        for (size_t i = 0; i < bs.size(); ++i) {
            const BlocoLayout& b = bs[i];
            const QString aqui = QStringLiteral("%1 %2").arg(onde).arg(i + 1);
            const bool campos = b.tipo == BlocoLayout::Mapa;
            mapa(aqui, campos ? b.fonte : QString(), b.mapa);
            for (const auto& v : b.vagas) mapa(aqui, {}, v);
            for (const auto& v : b.vagasSeguintes) mapa(aqui, {}, v);
        }
    }

    void confere() {
        for (const MapaVisto& m : mapas_) {
            for (size_t i = 0; i < m.posicoes.size(); ++i) {
                const Posicao& p = m.posicoes[i];
                nome(m, p);
                pagina(m, p);
                for (size_t j = 0; j < i; ++j) sobreposicao(m, m.posicoes[j], p);
            }
        }
    }

private:
    [[noreturn]] void recusa(const QString& onde, const QString& motivo) const {
        throw DescricaoInvalida(QStringLiteral("Layout %1, %2: %3").arg(nome_, onde, motivo));
    }

    void nome(const MapaVisto& m, const Posicao& p) const {
        // A row's own computed columns start with "#".
        static const QRegularExpression coluna(QStringLiteral("^#?[A-Za-z_][A-Za-z0-9_]*$"));
        static const QRegularExpression condicao(
            QStringLiteral("^!?[A-Za-z_][A-Za-z0-9_]*(\\+!?[A-Za-z_][A-Za-z0-9_]*)*$"));
        if (literal(p.conteudo)) {
            if (p.conteudo.size() < 2 || !p.conteudo.endsWith(u'"'))
                recusa(m.onde, QStringLiteral("texto sem aspas de fechamento em %1").arg(descreve(p)));
        } else if (!coluna.match(p.conteudo).hasMatch()) {
            recusa(m.onde, QStringLiteral("nome de campo inválido em %1").arg(descreve(p)));
        } else if (const auto c = d_.colunas.find(m.fonte);
                   !m.fonte.isEmpty() && c != d_.colunas.end() && !c->contains(p.conteudo)) {
            recusa(m.onde, QStringLiteral("campo desconhecido na fonte %1: %2").arg(m.fonte, descreve(p)));
        }
        if (!p.quando.isEmpty() && !condicao.match(p.quando).hasMatch())
            recusa(m.onde, QStringLiteral("condição inválida \"%1\" em %2").arg(p.quando, descreve(p)));
    }

    void pagina(const MapaVisto& m, const Posicao& p) const {
        const PaginaLayout& pg = d_.pagina;
        if (m.daPagina && !p.relativa && (p.linha < 1 || (pg.linhas > 0 && p.linha > pg.linhas)))
            recusa(m.onde, QStringLiteral("campo fora da página de %1 linhas: %2").arg(pg.linhas).arg(descreve(p)));
        if (pg.colunas > 0 && p.coluna > pg.colunas)
            recusa(m.onde, QStringLiteral("campo fora da página de %1 colunas: %2").arg(pg.colunas).arg(descreve(p)));
        const std::optional<int> n = largura(p);
        if (!n || p.ateBorda || pg.colunas <= 0) return;
        if (!pg.fonte) recusa(m.onde, QStringLiteral("página sem fonte para medir %1").arg(descreve(p)));
        if (fim(p, *n) > pg.colunas)
            recusa(m.onde, QStringLiteral("campo fora da página de %1 colunas: %2").arg(pg.colunas).arg(descreve(p)));
    }

    // The last column a text of `n` characters reaches in its pitch.
    int fim(const Posicao& p, int n) const {
        const print::TamanhoFonte pitch = d_.pagina.fonte.value_or(print::S10cpp);
        const long long coluna = print::charWidthUnits({}, pitch);
        const long long unidades = static_cast<long long>(n) * print::charWidthUnits(p.fontes, pitch);
        return p.coluna + int((unidades + coluna - 1) / coluna) - 1;
    }

    // Two texts of one line that may print together and put characters on
    // the same column: two positions at the same place, or two literals one
    // of which hides a character of the other (blanks cover nothing, and a
    // box of asterisks run one into the next shows the same).
    void sobreposicao(const MapaVisto& m, const Posicao& a, const Posicao& b) const {
        if (a.linha != b.linha || a.relativa != b.relativa || !juntas(a.quando, b.quando)) return;
        int coluna = 0;
        if (a.coluna == b.coluna && a.fontes == b.fontes) {
            coluna = a.coluna;
        } else if (literal(a.conteudo) && literal(b.conteudo) && a.fontes == b.fontes) {
            const QString ta = a.conteudo.mid(1, a.conteudo.size() - 2), tb = b.conteudo.mid(1, b.conteudo.size() - 2);
            for (int c = std::max(a.coluna, b.coluna); c < std::min(a.coluna + ta.size(), b.coluna + tb.size()); ++c)
                if (ta.at(c - a.coluna) != u' ' && tb.at(c - b.coluna) != u' ' &&
                    ta.at(c - a.coluna) != tb.at(c - b.coluna)) {
                    coluna = c;
                    break;
                }
        }
        if (coluna == 0) return;
        const bool conhecida = std::any_of(d_.sobreposicoes.begin(), d_.sobreposicoes.end(), [&](const auto& s) {
            return s.coluna == coluna && (s.linha == 0 || s.linha == b.linha);
        });
        if (!conhecida)
            recusa(m.onde, QStringLiteral("%1 e %2 ocupam a coluna %3").arg(descreve(a), descreve(b)).arg(coluna));
    }

    QString nome_;
    const DescricaoLayout& d_;
    std::vector<MapaVisto> mapas_;
};

} // namespace

void VerificaDescricao(const QString& nome, const DescricaoLayout& d) {
    Verificacao v(nome, d);
    v.mapas(QStringLiteral("cabeçalho"), d.cabecalho, true);
    v.mapas(QStringLiteral("primeira página"), d.primeiraPagina, true);
    v.blocos(QStringLiteral("bloco antes da banda"), d.antesDaBanda);
    v.blocos(QStringLiteral("bloco"), d.blocos);
    if (d.banda) {
        const BandaLayout& b = *d.banda;
        for (const auto& t : b.tipos) v.mapa(QStringLiteral("banda"), {}, t.mapa);
        v.mapa(QStringLiteral("continuação da banda"), b.rodapeContinuacao.fonte, b.rodapeContinuacao.posicoes);
        v.mapas(QStringLiteral("rodapé da banda"), b.rodapes);
        if (b.folha) v.mapas(QStringLiteral("rodapé da folha"), b.folha->rodapes);
        if (b.transporte) {
            v.mapa(QStringLiteral("transporte"), {}, b.transporte->entrada);
            v.mapa(QStringLiteral("transporte"), {}, b.transporte->saida);
            v.mapas(QStringLiteral("transporte"), b.transporte->antesRotulo);
            v.mapas(QStringLiteral("transporte"), b.transporte->depoisRotulo);
        }
    }
    v.confere();
}

} // namespace zelta::layouts
