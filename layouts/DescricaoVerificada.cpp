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
            // A block's maps read its source: the single row of a Mapa block,
            // each row of the others.
            mapa(aqui, b.fonte, b.mapa);
            for (const auto& v : b.vagas) mapa(aqui, b.fonte, v);
            for (const auto& v : b.vagasSeguintes) mapa(aqui, b.fonte, v);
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

// One token of a statement: a word, a quoted text ('...' or "...", quotes
// kept) or one other character, at its depth of parentheses.
struct Ficha {
    QString texto;
    int nivel = 0;
    bool palavra() const { return !texto.isEmpty() && (texto[0].isLetterOrNumber() || texto[0] == u'_'); }
    bool identificador() const { return palavra() && !texto[0].isDigit(); }
    bool e(const char* t) const { return palavra() && texto.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; }
};

bool deNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The statement's tokens, comments and blanks left out.
std::vector<Ficha> fichas(const QString& sql) {
    std::vector<Ficha> r;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'/' && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? sql.size() : fim + 2;
        } else if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fim = sql.indexOf(u'\n', i);
            i = fim < 0 ? sql.size() : fim + 1;
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < sql.size() && sql[j] != c) ++j;
            r.push_back({sql.mid(i, j + 1 - i), nivel});
            i = j + 1;
        } else if (deNome(c)) {
            qsizetype j = i;
            while (j < sql.size() && deNome(sql[j])) ++j;
            r.push_back({sql.mid(i, j - i), nivel});
            i = j;
        } else {
            if (c == u')') --nivel;
            r.push_back({QString(c), nivel});
            if (c == u'(') ++nivel;
            ++i;
        }
    }
    return r;
}

// The name an item of a SELECT list gives its column; empty: none.
QString nomeDoItem(const Ficha* inicio, const Ficha* fim) {
    const qsizetype n = fim - inicio;
    if (n == 0) throw DescricaoInvalida(QStringLiteral("Consulta com um item vazio na lista de colunas."));
    const Ficha& ultima = fim[-1];
    if (ultima.texto == QLatin1String("*")) {
        QString item;
        for (const Ficha* f = inicio; f != fim; ++f) item += f->texto;
        throw DescricaoInvalida(QStringLiteral("Consulta que não nomeia suas colunas: %1").arg(item));
    }
    if (ultima.texto.startsWith(u'"')) return ultima.texto.mid(1, ultima.texto.size() - 2);
    if (!ultima.identificador() || ultima.e("NULL") || ultima.e("END")) return {};
    if (n == 1) return ultima.texto.toUpper();
    const QString antes = fim[-2].texto;
    if (antes == QLatin1String(":")) return {};
    if (antes != QLatin1String(".")) return ultima.texto.toUpper(); // an alias
    // A column by its table's name: only a dotted name, not an expression.
    for (qsizetype i = 0; i < n; ++i)
        if ((i % 2 == 0) ? !inicio[i].identificador() : inicio[i].texto != QLatin1String(".")) return {};
    return ultima.texto.toUpper();
}

} // namespace

QStringList ColunasDaConsulta(const QString& sql) {
    const std::vector<Ficha> f = fichas(sql);
    size_t i = 0;
    while (i < f.size() && !f[i].e("SELECT")) ++i;
    if (i == f.size()) throw DescricaoInvalida(QStringLiteral("Consulta sem SELECT: %1").arg(sql.left(60)));
    const int nivel = f[i].nivel;
    ++i;
    while (i < f.size() && (f[i].e("DISTINCT") || f[i].e("ALL") || f[i].e("UNIQUE"))) ++i;
    QStringList nomes;
    for (size_t item = i;; ++i) {
        const bool acaba = i == f.size() || (f[i].nivel == nivel && f[i].e("FROM"));
        if (acaba || (f[i].nivel == nivel && f[i].texto == QLatin1String(","))) {
            const QString nome = nomeDoItem(f.data() + item, f.data() + i);
            if (!nome.isEmpty() && !nomes.contains(nome)) nomes.append(nome);
            if (acaba) break;
            item = i + 1;
        }
    }
    return nomes;
}

QStringList ColunasDaConsulta(const QString& sql, std::initializer_list<const char*> calculadas) {
    QStringList nomes = ColunasDaConsulta(sql);
    for (const char* c : calculadas) nomes.append(QString::fromLatin1(c));
    return nomes;
}

void VerificaDescricao(const QString& nome, const DescricaoLayout& d) {
    Verificacao v(nome, d);
    v.mapas(QStringLiteral("cabeçalho"), d.cabecalho, true);
    v.mapas(QStringLiteral("primeira página"), d.primeiraPagina, true);
    v.blocos(QStringLiteral("bloco antes da banda"), d.antesDaBanda);
    v.blocos(QStringLiteral("bloco"), d.blocos);
    if (d.banda) {
        const BandaLayout& b = *d.banda;
        for (const auto& t : b.tipos) v.mapa(QStringLiteral("banda"), b.fonte, t.mapa);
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
