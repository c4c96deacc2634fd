#include "layouts/LayoutKit.h"

#include "frame/LibraryFrame.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/print/Extenso.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

QString pedaco(const QString& texto, int inicio, int tamanho) { return texto.mid(inicio - 1, tamanho); }

bool branco(QChar c) { return c.isSpace() || c.unicode() < 32; }

double comoNumero(const QVariant& valor) { return valor.isNull() ? 0.0 : valor.toDouble(); }

// A value's plain text: dates as dd/mm/yyyy, numbers without grouping and with
// decimals only when they have them.
QString textoSimples(const QVariant& valor) {
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float:
        return core::floatToStr(valor.toDouble(), core::FormatSettings::brazilian());
    default:
        return valor.toString();
    }
}

} // namespace

QString Picture(const QString& mascara, const QVariant& valor) {
    // Sums the kit makes itself are exact.
    if (valor.userType() == qMetaTypeId<core::Decimal>())
        return core::formatFloat(mascara, valor.value<core::Decimal>(), core::FormatSettings::brazilian());
    return core::formatFloat(mascara, comoNumero(valor), core::FormatSettings::brazilian());
}

QString TrocaQuebraLinhaPorEspaco(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && branco(texto[inicio])) ++inicio;
    while (fim > inicio && branco(texto[fim - 1])) --fim;
    // Only as many characters as the trimmed text has are examined, from the start.
    const qsizetype n = fim - inicio;
    QString resultado = texto;
    for (qsizetype i = 0; i < n; ++i)
        if (resultado[i] == u'\r' || resultado[i] == u'\n') resultado[i] = u' ';
    return resultado;
}

QString PictureCnpj(const QString& id) {
    return pedaco(id, 1, 2) + u'.' + pedaco(id, 3, 3) + u'.' + pedaco(id, 6, 3) + u'/' + pedaco(id, 9, 4) + u'-' +
           pedaco(id, 13, 2);
}

QString PictureCpf(const QString& id) {
    return pedaco(id, 1, 3) + u'.' + pedaco(id, 4, 3) + u'.' + pedaco(id, 7, 3) + u'-' + pedaco(id, 10, 2);
}

QString PictureDocumentoPorTamanho(const QString& id) { return id.size() > 11 ? PictureCnpj(id) : PictureCpf(id); }

QString PadLeft(const QString& texto, int largura) {
    return texto.size() >= largura ? texto : QString(largura - texto.size(), u' ') + texto;
}

QStringList PartesTexto(const QString& texto, int largura, int maximo) {
    QStringList partes;
    for (int i = 0; i < maximo && largura > 0; ++i) {
        const QString parte = texto.mid(i * largura, largura);
        if (!parte.isEmpty())
            partes << parte;
    }
    return partes;
}

QStringList ValorPorExtenso(const core::Decimal& valor, int largura, int maximo) {
    print::TExtenso extenso;
    extenso.setValue(valor);
    QStringList partes = PartesTexto(extenso.Text().toUpper(), largura, maximo);
    for (QString& p : partes)
        p = zelta::RemoveAcentos(p);
    return partes;
}

QStringList LinhasQuebradas(const QString& texto) {
    QString limpo = texto;
    limpo.remove(u'\n');
    return limpo.split(u'\r');
}

void ImprimeObservacaoEmPartes(print::RDprint& impressora, const QString& texto, int& linha, int largura, int coluna,
                               print::Fontes fontes) {
    for (const QString& parte : PartesTexto(zelta::TextoEmUmaLinha(texto), largura, 3)) {
        if (fontes)
            impressora.ImpF(linha, coluna, parte, fontes);
        else
            impressora.Imp(linha, coluna, parte);
        ++linha;
    }
}

int ImprimeObservacaoEmPartes(print::RDprint& impressora, const QString& texto, int& linha,
                              std::span<const ParteObservacao> partes) {
    const QString umaLinha = zelta::TextoEmUmaLinha(texto);
    int inicio = 0, impressas = 0;
    for (const ParteObservacao& p : partes) {
        const QString parte = umaLinha.mid(inicio, p.largura);
        inicio += p.largura;
        if (parte.isEmpty())
            continue;
        impressora.Imp(linha++, p.coluna, parte);
        ++impressas;
    }
    return impressas;
}

void ImprimeTextoQuebrado(print::RDprint& impressora, const QString& texto, int& linha, int coluna) {
    const QStringList pedacos = LinhasQuebradas(zelta::RemoveAcentos(texto));
    for (int i = 0; i < pedacos.size(); ++i) {
        impressora.Imp(linha, coluna, pedacos[i]);
        if (i + 1 < pedacos.size())
            ++linha;
    }
}

QString DocumentoCliente(const QString& tipoPessoa, const QString& cgc) {
    const QString tipo = tipoPessoa.trimmed();
    if (tipo == QLatin1String("E"))
        return QStringLiteral("00.000.000/0000-00");
    return tipo == QLatin1String("J") ? PictureCnpj(cgc) : PictureCpf(cgc);
}

QString InscricaoCliente(const QString& tipoPessoa, const QString& inscricao) {
    return tipoPessoa.trimmed() == QLatin1String("E") ? QStringLiteral("ISENTO") : inscricao;
}

void AplicaPagina(print::RDprint& impressora, const PaginaLayout& pagina) {
    if (pagina.linhas > 0)
        impressora.TamanhoQteLinhas = pagina.linhas;
    if (pagina.colunas > 0)
        impressora.TamanhoQteColunas = pagina.colunas;
    if (pagina.lpp)
        impressora.TamanhoQteLPP = *pagina.lpp;
    if (pagina.fonte)
        impressora.FonteTamanhoPadrao = *pagina.fonte;
    if (pagina.spooler)
        impressora.UsaGerenciadorImpr = *pagina.spooler;
}

QString AplicaFormato(const QVariant& valor, const std::vector<Passo>& formato) {
    QString texto;
    bool formatado = false;
    auto atual = [&] {
        if (!formatado) {
            texto = textoSimples(valor);
            formatado = true;
        }
        return texto;
    };
    for (const Passo& p : formato) {
        switch (p.tipo) {
        case Passo::SoPositivo:
            if (comoNumero(valor) <= 0)
                return {};
            break;
        case Passo::Mascara:
            texto = Picture(p.mascara, valor);
            formatado = true;
            break;
        case Passo::Primeiros:
            texto = atual().left(p.largura);
            break;
        case Passo::AlinhaDireita:
            texto = zelta::AlinhaDireita(atual(), p.largura);
            break;
        case Passo::PadLeft:
            texto = layouts::PadLeft(atual(), p.largura);
            break;
        case Passo::AlinhaEsquerda:
            texto = zelta::AlinhaEsquerda(atual(), p.largura);
            break;
        case Passo::RemoveAcentos:
            texto = zelta::RemoveAcentos(atual());
            break;
        case Passo::Cnpj:
            texto = PictureCnpj(atual());
            break;
        case Passo::Cpf:
            texto = PictureCpf(atual());
            break;
        case Passo::DocumentoPorTamanho:
            texto = PictureDocumentoPorTamanho(atual());
            break;
        case Passo::Prefixo:
            texto = atual().isEmpty() ? QString() : p.mascara + atual();
            break;
        }
    }
    return atual();
}

QString TextoPosicao(const Posicao& p, const FonteDados& dados) {
    if (p.conteudo.startsWith(u'"'))
        return AplicaFormato(p.conteudo.mid(1, p.conteudo.size() - 2), p.formato);
    return AplicaFormato(dados(p.conteudo), p.formato);
}

namespace {

QString nomeCondicao(const QString& parte) { return parte.startsWith(u'!') ? parte.mid(1) : parte; }

// "a+b": every named condition holds; "!a": a does not.
bool condicaoVale(const Condicoes& condicoes, const QString& quando) {
    if (quando.isEmpty()) return true;
    for (const QString& parte : quando.split(u'+')) {
        const auto it = condicoes.find(nomeCondicao(parte));
        if (it == condicoes.end())
            throw Exception(QStringLiteral("Condição de impressão desconhecida: %1").arg(nomeCondicao(parte)));
        if (it.value()() == parte.startsWith(u'!')) return false;
    }
    return true;
}

// A member's error is found before its table prints a row: no half-printed table.
void verificaCondicoes(const Condicoes& condicoes, std::span<const Posicao> mapa) {
    for (const Posicao& p : mapa)
        if (!p.quando.isEmpty())
            for (const QString& parte : p.quando.split(u'+'))
                if (!condicoes.contains(nomeCondicao(parte)))
                    throw Exception(QStringLiteral("Condição de impressão desconhecida: %1").arg(nomeCondicao(parte)));
}

} // namespace

QString CabeAteBorda(const print::RDprint& impressora, int coluna, const QString& texto, print::Fontes fontes) {
    const int coluna1 = print::charWidthUnits({}, impressora.FonteTamanhoPadrao);
    const int sobra = (impressora.TamanhoQteColunas - std::max(coluna, 1) + 1) * coluna1;
    return texto.left(std::max(0, sobra / print::charWidthUnits(fontes, impressora.FonteTamanhoPadrao)));
}

void ImprimeMapa(print::RDprint& impressora, std::span<const Posicao> mapa, const FonteDados& dados, int L,
                 const Condicoes& condicoes) {
    verificaCondicoes(condicoes, mapa);
    for (const Posicao& p : mapa) {
        if (!condicaoVale(condicoes, p.quando)) continue;
        QString texto = TextoPosicao(p, dados);
        if (p.ateBorda) texto = CabeAteBorda(impressora, p.coluna, texto, p.fontes);
        if (texto.isEmpty())
            continue;
        const int linha = p.relativa ? L + p.linha : p.linha;
        if (p.fontes)
            impressora.ImpF(linha, p.coluna, texto, p.fontes);
        else
            impressora.Imp(linha, p.coluna, texto);
    }
}

int ColunasNecessarias(int declaradas, std::initializer_list<std::span<const Posicao>> mapas,
                       print::TamanhoFonte pitch) {
    const long long coluna = print::charWidthUnits({}, pitch);
    int colunas = declaradas;
    for (const auto& mapa : mapas)
        for (const Posicao& p : mapa) {
            // A literal's length is known: the whole of it reaches the page.
            const long long caracteres =
                p.conteudo.startsWith(u'"') ? std::max<qsizetype>(1, p.conteudo.size() - 2) : 1;
            const long long largura = caracteres * print::charWidthUnits(p.fontes, pitch);
            colunas = std::max(colunas, p.coluna + int((largura + coluna - 1) / coluna) - 1);
        }
    return colunas;
}

int LinhasNecessarias(int declaradas, std::initializer_list<std::span<const Posicao>> mapas) {
    int linhas = declaradas;
    for (const auto& mapa : mapas)
        for (const Posicao& p : mapa)
            if (!p.relativa) linhas = std::max(linhas, p.linha);
    return linhas;
}

QVariant ValorColuna(const db::DataSet& q, const char* coluna) { return q.fieldByName(coluna).value(); }

QVariant ValorSeAberta(const db::DataSet& q, const char* coluna) {
    if (!q.active() || q.eof()) return {};
    return ValorColuna(q, coluna);
}

double ContagemSeAberta(const db::DataSet& q) {
    if (!q.active() || q.eof()) return 0;
    return q.fieldByName("QUANTIDADE").asFloat();
}

QString CfopImpresso(const QVariant& codigo) {
    const QString c = AplicaFormato(codigo, {}).trimmed();
    return c.isEmpty() ? QString() : c.left(1) + u'.' + c.mid(1, 15);
}

TrabalhoImpressao::TrabalhoImpressao(print::RDprint& impressora) : impressora_(impressora) { impressora_.Abrir(); }

TrabalhoImpressao::~TrabalhoImpressao() {
    if (!fechado_)
        impressora_.Descartar();
}

void TrabalhoImpressao::fechar() {
    fechado_ = true;
    impressora_.Fechar();
}

void VerificaCapacidade(int linhasUsadas, int capacidade, const QString& mensagem) {
    if (linhasUsadas <= capacidade)
        return;
    ui::Dialogs::messageDlg(mensagem, ui::mtInformation, ui::mbOK);
    zelta::abort();
}

int PaginasContinuacao(int N, int R) { return R <= 0 || N <= 0 ? 0 : (N + R - 1) / R; }

std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<core::Decimal>& totais, int R) {
    return PlanoContinuacao(totais, R, int(totais.size()));
}

std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<core::Decimal>& totais, int R, int contados) {
    const int linhas = int(totais.size());
    const int N = contados;
    int B = PaginasContinuacao(N, R);
    core::Decimal T;
    bool pendente = false;
    int n = 0, c = 0;
    std::vector<PassoContinuacao> plano;
    std::vector<size_t> rodapes;
    for (int i = 0; i < linhas; ++i) {
        if (pendente && T > 0) {
            plano.push_back({PassoContinuacao::TransporteEntrada, -1, 0, 0, T});
            c = 1;
            pendente = false;
        }
        plano.push_back({PassoContinuacao::Item, i, 0, 0, T});
        ++n;
        T += totais[size_t(i)];
        if (n >= R - c && N > R) {
            plano.push_back({PassoContinuacao::TransporteSaida, -1, 0, 0, T});
            pendente = true;
            if (B != 0) {
                rodapes.push_back(plano.size());
                plano.push_back({PassoContinuacao::RodapeContinuacao, -1, int(rodapes.size()), 0, T});
                --B;
                n = 0;
            }
        }
    }
    // The pages really made: when carried lines push rows past the page count
    // of the rows alone, the footers still count every page.
    const int folhas = int(rodapes.size()) + 1;
    for (size_t r : rodapes)
        plano[r].folhas = folhas;
    return plano;
}

ResultadoAreaContinua ImprimeAreaContinua(print::RDprint& impressora, const AreaContinua& area,
                                          const std::vector<core::Decimal>& totais,
                                          const std::function<void(int item, int linha)>& imprimeItem,
                                          const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                          const std::function<void()>& cabecalho) {
    return ImprimeAreaContinuaLinhas(
        impressora, area, totais, int(totais.size()), [&](int item, int& linha) { imprimeItem(item, linha); },
        rodapeContinuacao, cabecalho);
}

ResultadoAreaContinua ImprimeAreaContinuaLinhas(print::RDprint& impressora, const AreaContinua& area,
                                                const std::vector<core::Decimal>& totais, int contados,
                                                const std::function<void(int item, int& linha)>& imprimeItem,
                                                const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                                const std::function<void()>& cabecalho) {
    ResultadoAreaContinua r;
    r.linha = area.linhaInicial;
    for (const PassoContinuacao& p : PlanoContinuacao(totais, area.R, contados)) {
        switch (p.tipo) {
        case PassoContinuacao::TransporteEntrada:
            impressora.Imp(++r.linha, area.colunaEntrada, area.textoEntrada + Picture(area.mascaraEntrada, p.total.toVariant()));
            break;
        case PassoContinuacao::Item:
            imprimeItem(p.item, ++r.linha);
            break;
        case PassoContinuacao::TransporteSaida:
            impressora.Imp(++r.linha, area.colunaSaida, area.textoSaida + Picture(area.mascaraSaida, p.total.toVariant()));
            break;
        case PassoContinuacao::RodapeContinuacao:
            rodapeContinuacao(p.folha, p.folhas);
            impressora.Novapagina();
            cabecalho();
            r.linha = area.linhaInicial;
            r.folhas = p.folhas;
            break;
        }
    }
    return r;
}

QVariantHash LinhaDoConjunto(const db::DataSet& q) {
    QVariantHash l;
    for (const db::Field* campo : q.fields()) l.insert(campo->fieldName().toUpper(), campo->value());
    return l;
}

LinhasLayout LinhasDoConjunto(db::DataSet& q) {
    LinhasLayout rows;
    for (; !q.eof(); q.next()) rows.push_back(LinhaDoConjunto(q));
    return rows;
}

QString TextoFolha(int folha, int folhas) {
    return QStringLiteral("Folha ") + Picture(QStringLiteral("00"), folha) + QStringLiteral(" / ") +
           Picture(QStringLiteral("00"), folhas);
}

} // namespace zelta::layouts

namespace zelta::layouts {

namespace {

FonteDados fonteLinha(const QVariantHash& linha) {
    return [&linha](const QString& c) { return linha.value(c.toUpper()); };
}

class CorridaDescricao {
public:
    CorridaDescricao(print::RDprint& r, const DescricaoLayout& d, const DadosLayout& dados)
        : c_{r, 0, 1, 0}, d_(d), dados_(dados), condicoes_(dados.condicoes) {
        if (!condicoes_.contains(kVariasFolhas)) condicoes_.insert(kVariasFolhas, [this] { return c_.folhas > 1; });
        if (!condicoes_.contains(kUltimaFolha)) condicoes_.insert(kUltimaFolha, [this] { return ultimaFolha_; });
    }

    int imprime() {
        cabecalho();
        mapas(d_.primeiraPagina);
        for (const BlocoLayout& b : d_.antesDaBanda) bloco(b);
        if (d_.banda) banda(*d_.banda);
        for (const BlocoLayout& b : d_.blocos) bloco(b);
        return c_.folhas;
    }

private:
    const FonteDados& campos(const QString& fonte) const {
        const auto it = dados_.campos.find(fonte);
        if (it == dados_.campos.end())
            throw Exception(QStringLiteral("Fonte de dados desconhecida no layout: %1").arg(fonte));
        return it.value();
    }
    LinhasLayout linhas(const QString& fonte) const {
        const auto it = dados_.linhas.find(fonte);
        if (it == dados_.linhas.end())
            throw Exception(QStringLiteral("Fonte de linhas desconhecida no layout: %1").arg(fonte));
        return it.value()();
    }
    bool vale(const QString& quando) const { return condicaoVale(condicoes_, quando); }
    void mapa(const MapaLayout& m, int L = 0) {
        if (!m.posicoes.empty()) ImprimeMapa(c_.impressora, m.posicoes, campos(m.fonte), L, condicoes_);
    }
    void mapas(const std::vector<MapaLayout>& lista) {
        for (const MapaLayout& m : lista) mapa(m);
    }
    void cabecalho() { mapas(d_.cabecalho); }

    void banda(const BandaLayout& b) {
        const LinhasLayout rows = linhas(b.fonte);
        if (b.folha) {
            folhas(b, *b.folha, rows);
            return;
        }
        if (b.transporte) {
            transporte(b, *b.transporte, rows);
            return;
        }
        std::vector<core::Decimal> totais;
        int contados = 0;
        for (const QVariantHash& l : rows) {
            totais.push_back(core::Decimal::fromVariant(l.value(b.colunaTotal.toUpper())));
            if (b.colunaNaoConta.isEmpty() || !l.value(b.colunaNaoConta.toUpper()).toBool()) ++contados;
        }
        Condicoes condicoesLinha = condicoes_;
        const QVariantHash* atual = nullptr;
        for (auto it = dados_.condicoesLinha.begin(); it != dados_.condicoesLinha.end(); ++it)
            condicoesLinha.insert(it.key(), [&atual, f = it.value()] { return f(*atual); });
        // Otherwise a row's condition names one of its columns: it holds when that column is not zero.
        for (const BandaLayout::Tipo& t : b.tipos)
            for (const Posicao& p : t.mapa)
                if (!p.quando.isEmpty() && !condicoesLinha.contains(p.quando))
                    condicoesLinha.insert(p.quando, [&atual, coluna = p.quando.toUpper()] {
                        return comoNumero(atual->value(coluna)) != 0;
                    });
        auto imprimeItem = [&](int indice, int& L) {
            const QVariantHash& l = rows[size_t(indice)];
            atual = &l;
            for (const BandaLayout::Tipo& t : b.tipos) {
                if (!t.coluna.isEmpty() && l.value(t.coluna.toUpper()).isNull()) continue;
                if (t.colunaTexto > 0)
                    ImprimeTextoQuebrado(c_.impressora, l.value(t.coluna.toUpper()).toString(), L, t.colunaTexto);
                if (!t.mapa.empty()) ImprimeMapa(c_.impressora, t.mapa, fonteLinha(l), L, condicoesLinha);
                return;
            }
        };
        auto rodapeContinuacao = [&](int folha, int folhas) {
            mapa(b.rodapeContinuacao);
            c_.impressora.Imp(b.linhaFolha, b.colunaFolha, textoFolha(folha, folhas, b.soNumerosFolha) + b.sufixoFolha);
            mapas(b.rodapes);
        };
        if (b.transporteFixo) {
            transporteFixo(b, totais, imprimeItem, rodapeContinuacao);
            return;
        }
        if (b.linhasContadas) {
            linhasContadas(b, rows, totais, condicoesLinha, atual);
            return;
        }
        if (!b.continua) {
            int L = b.area.linhaInicial;
            for (size_t i = 0; i < rows.size(); ++i) {
                const int antes = ++L;
                imprimeItem(int(i), L);
                c_.usadas += 1 + L - antes;
            }
            c_.L = L;
            return;
        }
        const ResultadoAreaContinua r = ImprimeAreaContinuaLinhas(c_.impressora, b.area, totais, contados, imprimeItem,
                                                                  rodapeContinuacao, [this] { cabecalho(); });
        c_.L = r.linha;
        c_.folhas = r.folhas;
    }

    static QString textoFolha(int folha, int folhas, bool soNumeros) {
        const QString t = TextoFolha(folha, folhas);
        return soNumeros ? t.mid(QStringLiteral("Folha ").size()) : t;
    }

    void transporteFixo(const BandaLayout& b, const std::vector<core::Decimal>& totais,
                        const std::function<void(int, int&)>& imprimeItem,
                        const std::function<void(int, int)>& rodapeContinuacao) {
        const int R = b.area.R, total = int(totais.size());
        const int paginas = PaginasContinuacao(total, R);
        core::Decimal transportado;
        auto transporte = [&](std::span<const Posicao> m, int linha) {
            const QVariantHash t{{QStringLiteral("TOTAL"), transportado.toVariant()}};
            ImprimeMapa(c_.impressora, m, fonteLinha(t), linha, condicoes_);
        };
        int L = b.area.linhaInicial, naPagina = 0, pagina = 1;
        bool pendente = false;
        for (int i = 0; i < total; ++i) {
            ++L;
            if (pendente && transportado > core::Decimal()) {
                transporte(b.transporteFixo->entrada, L);
                pendente = false;
                ++L;
            }
            ++naPagina;
            imprimeItem(i, L);
            transportado += totais[size_t(i)];
            if (naPagina == R && total > R && i + 1 < total) {
                pendente = true;
                transporte(b.transporteFixo->saida, ++L);
                rodapeContinuacao(pagina++, paginas);
                c_.impressora.Novapagina();
                cabecalho();
                L = b.area.linhaInicial;
                naPagina = 0;
            }
        }
        c_.L = L;
        c_.folhas = std::max(1, paginas);
    }

    void linhasContadas(const BandaLayout& b, const LinhasLayout& rows, const std::vector<core::Decimal>& totais,
                        const Condicoes& condicoesLinha, const QVariantHash*& atual) {
        RegrasTransporte regras{b.area.R,          b.area.linhaInicial, b.area.colunaSaida,
                                b.area.textoSaida, b.area.textoEntrada, b.area.mascaraSaida};
        AreaTransporte area(
            c_.impressora, regras, [&] { mapa(b.rodapeContinuacao); }, [this] { cabecalho(); });
        const QString seguintes = b.colunaSeguintes.toUpper();
        for (size_t i = 0; i < rows.size(); ++i) {
            const QVariantHash& l = rows[i];
            atual = &l;
            int L = area.proxima(seguintes.isEmpty() ? 0 : l.value(seguintes).toInt());
            for (const BandaLayout::Tipo& t : b.tipos) {
                if (!t.coluna.isEmpty() && l.value(t.coluna.toUpper()).isNull()) continue;
                if (t.colunaTexto > 0) {
                    const QStringList pedacos = LinhasQuebradas(l.value(t.coluna.toUpper()).toString());
                    for (qsizetype j = 0; j < pedacos.size(); ++j) {
                        if (j > 0) L = area.proxima();
                        c_.impressora.Imp(L, t.colunaTexto, pedacos[j]);
                    }
                }
                if (!t.mapa.empty()) ImprimeMapa(c_.impressora, t.mapa, fonteLinha(l), L, condicoesLinha);
                break;
            }
            area.soma(totais[i]);
        }
        c_.L = area.linha();
        c_.folhas = area.paginas();
    }

    // The foot sources read the sheet's sums, the row the run stands on, and
    // the member's sources of that row.
    FonteDados fonteRodape(const QString& fonte, const QVariantHash& atual, const QVariantHash& somas) const {
        if (fonte == kFonteFolha) return fonteLinha(somas);
        if (fonte == kFonteLinha) return fonteLinha(atual);
        const auto it = dados_.camposLinha.find(fonte);
        if (it != dados_.camposLinha.end()) return [&atual, f = it.value()](const QString& c) { return f(atual, c); };
        return campos(fonte);
    }
    void ganchoLinha(const QString& nome, const PassoFolha& passo) const {
        if (nome.isEmpty()) return;
        const auto it = dados_.ganchosLinha.find(nome);
        if (it == dados_.ganchosLinha.end())
            throw Exception(QStringLiteral("Passo do layout sem código: %1").arg(nome));
        it.value()(passo);
    }

    void folhas(const BandaLayout& b, const FolhaLayout& fl, const LinhasLayout& rows) {
        static const QVariantHash vazia;
        print::RDprint& r = c_.impressora;
        const int F = fl.primeiraLinha, P = fl.linhas, W = std::max(1, fl.larguraObservacao);
        const int fimFolha = F + P; // the first line past the item rows
        auto mapaDa = [&b](const QVariantHash& l) -> std::span<const Posicao> {
            for (const BandaLayout::Tipo& t : b.tipos)
                if (t.coluna.isEmpty() || !l.value(t.coluna.toUpper()).isNull()) return t.mapa;
            return {};
        };
        auto marcada = [](const QVariantHash& l, const QString& coluna) {
            return !coluna.isEmpty() && l.value(coluna.toUpper()).toBool();
        };
        const QString colunaObs = fl.colunaObservacao.toUpper();
        auto linhaEm = [&](size_t i) -> const QVariantHash& {
            return rows.empty() ? vazia : rows[std::min(i, rows.size() - 1)];
        };
        auto observacao = [&](const QVariantHash& l) { return l.value(colunaObs).toString(); };
        auto linhasObservacao = [&](qsizetype n) {
            return n <= 0 ? 0 : int(std::min<qsizetype>(fl.maximoObservacao, (n + W - 1) / W));
        };
        QVariantHash somas;
        auto zeraSomas = [&] {
            for (const QString& c : fl.somas) somas.insert(c.toUpper(), core::Decimal(0).toVariant());
        };
        zeraSomas();
        ultimaFolha_ = false;
        auto rodape = [&](const QVariantHash& atual) {
            for (const MapaLayout& m : fl.rodapes)
                if (!m.posicoes.empty()) ImprimeMapa(r, m.posicoes, fonteRodape(m.fonte, atual, somas), 0, condicoes_);
            ganchoLinha(fl.ganchoRodape, {atual, ultimaFolha_ ? vazia : atual, somas});
        };
        int R = F;
        int ultimoItem = F; // the line of the last item row printed
        auto lugar = [](const QVariantHash& l, const QString& coluna, int padrao) {
            const QVariant v = coluna.isEmpty() ? QVariant() : l.value(coluna.toUpper());
            return v.isNull() ? padrao : v.toInt();
        };
        auto novaFolha = [&](const QVariantHash& atual, bool continua = false) {
            rodape(atual);
            if (continua && !fl.textoContinua.isEmpty()) {
                const int linha = lugar(atual, fl.colunaLinhaContinua, ultimoItem);
                const int coluna = lugar(atual, fl.colunaColunaContinua, fl.colunaContinua);
                if (fl.fontesContinua)
                    r.ImpF(linha, coluna, fl.textoContinua, fl.fontesContinua);
                else
                    r.Imp(linha, coluna, fl.textoContinua);
            }
            r.Novapagina();
            ++c_.folhas;
            R = F;
            zeraSomas();
        };
        auto imprime = [&](int linha, const QString& texto) {
            if (texto.isEmpty()) return;
            if (fl.fontes)
                r.ImpF(linha, fl.coluna, texto, fl.fontes);
            else
                r.Imp(linha, fl.coluna, texto);
        };
        QString O = observacao(linhaEm(0));
        auto linhaObservacao = [&] {
            imprime(R++, TrocaQuebraLinhaPorEspaco(O.left(W).trimmed()));
            O.remove(0, W);
        };
        const bool semReserva = fl.bandaFixa && (O.size() + W - 1) / W > fl.maximoObservacao;
        const int B = semReserva ? 0 : linhasObservacao(O.size());
        // The last struck-out row of the sheet; over the band's size only the
        // first item row, which the items have already taken.
        int E = semReserva ? F : fimFolha - 1 - B;
        int K = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const QVariantHash& l = rows[i];
            ++K;
            ganchoLinha(fl.antesLinha, {l, l, somas});
            if (marcada(l, fl.colunaSoComEspaco) && R >= fimFolha) continue;
            if (R >= fimFolha) novaFolha(l, !marcada(l, fl.colunaSemContinua));
            if (marcada(l, fl.colunaForaDoTopo) && R == F) continue;
            ImprimeMapa(r, mapaDa(l), fonteLinha(l), R, condicoes_);
            if (!marcada(l, fl.colunaNaoItem)) ultimoItem = R;
            for (const QString& c : fl.somas) {
                const QString coluna = c.toUpper();
                somas[coluna] =
                    (core::Decimal::fromVariant(somas.value(coluna)) + core::Decimal::fromVariant(l.value(coluna)))
                        .toVariant();
            }
            ++R;
            ganchoLinha(fl.depoisLinha, {l, linhaEm(i + 1), somas});
            // The first sheet's band right after the item that leaves its lines free.
            if (B >= 1 && K == P - B)
                while (!O.isEmpty() && R < fimFolha) linhaObservacao();
        }
        if (K != P - B) O = observacao(linhaEm(rows.size())); // the last row's, whole, on the last sheet
        for (;;) {
            while (R < fimFolha) {
                if (R <= E)
                    imprime(R++, fl.risco);
                else
                    linhaObservacao();
            }
            if (O.isEmpty()) break;
            // No room left for the rest of the observation: it goes on the next
            // sheet, struck out above it as any last sheet.
            novaFolha(linhaEm(rows.size()));
            if (!fl.bandaFixa)
                E = fimFolha - 1 - std::min<int>(P, int((O.size() + W - 1) / W));
            else if (B >= 1)
                E = fimFolha - 1 - B;
        }
        ultimaFolha_ = true;
        rodape(linhaEm(rows.size()));
        c_.L = R;
    }

    void transporte(const BandaLayout& b, const TransporteLayout& t, const LinhasLayout& rows) {
        print::RDprint& r = c_.impressora;
        const int n = int(rows.size());
        c_.folhas = std::max(1, PaginasContinuacao(n, t.capacidade));
        core::Decimal carregado;
        const QVariantHash* atual = nullptr;
        QVariantHash transportado;
        const FonteDados fonteTransporte = [&transportado](const QString& c) { return transportado.value(c); };
        Condicoes condicoesLinha = condicoes_;
        for (auto it = dados_.condicoesLinha.begin(); it != dados_.condicoesLinha.end(); ++it)
            condicoesLinha.insert(it.key(), [&atual, f = it.value()] { return f(*atual); });
        auto imprimeCarga = [&](std::span<const Posicao> mapa, int L) {
            transportado.insert(QStringLiteral("TOTAL"), carregado.toVariant());
            ImprimeMapa(r, mapa, fonteTransporte, L, condicoes_);
        };
        int tamanho = n;
        if (t.minimoPorPeso) {
            tamanho = 0;
            for (const QVariantHash& l : rows) {
                const size_t tipo = size_t(l.value(t.colunaTipo.toUpper()).toInt());
                if (tipo < t.pesos.size()) tamanho += t.pesos[tipo].peso;
            }
        }
        int L = t.linhaInicial, naFolha = 0, folha = 0;
        bool pendente = false, continuada = false;
        for (int i = 0; i < n; ++i) {
            const QVariantHash& l = rows[size_t(i)];
            atual = &l;
            ++L;
            if (pendente && (t.transporteNegativo ? carregado != 0 : carregado > 0)) {
                imprimeCarga(t.entrada, L);
                continuada = true;
                ++L;
            }
            pendente = false;
            const size_t tipo = size_t(l.value(t.colunaTipo.toUpper()).toInt());
            if (tipo >= b.tipos.size() || tipo >= t.pesos.size())
                throw Exception(QStringLiteral("Linha de tipo desconhecido no layout: %1").arg(tipo));
            const TransporteLayout::Peso& peso = t.pesos[tipo];
            L += peso.antes;
            ImprimeMapa(r, b.tipos[tipo].mapa, fonteLinha(l), L, condicoesLinha);
            L += peso.depois;
            if (peso.soma) carregado = carregado + core::Decimal::fromVariant(l.value(b.colunaTotal.toUpper()));
            naFolha += peso.peso;
            const int capacidade = t.capacidade - (t.menosComTransporte && continuada ? 1 : 0);
            const bool quebraNaUltima = t.quebraNaUltima || (t.quebraNaUltimaContinuada && folha > 0);
            if (naFolha >= capacidade && tamanho > t.minimoLinhas && (quebraNaUltima || i < n - 1)) {
                pendente = true;
                ++L;
                imprimeCarga(t.saida, L);
                if (t.limitaQuebras && folha >= c_.folhas) continue;
                ++folha;
                mapas(t.antesRotulo);
                if (t.linhaFolha > 0)
                    r.Imp(t.linhaFolha, t.colunaFolha,
                          t.prefixoFolha + Picture(QStringLiteral("00"), folha) + QStringLiteral(" / ") +
                              Picture(QStringLiteral("00"), c_.folhas) + t.sufixoFolha);
                mapas(t.depoisRotulo);
                r.Novapagina();
                cabecalho();
                L = t.linhaInicialContinuada >= 0 ? t.linhaInicialContinuada : t.linhaInicial;
                naFolha = 0;
            }
        }
        c_.L = L;
    }

    void bloco(const BlocoLayout& b) {
        if (!vale(b.quando)) return;
        print::RDprint& r = c_.impressora;
        const int inicio = std::max((b.linha ? b.linha : c_.L) + b.deslocamento, b.linhaMinima);
        switch (b.tipo) {
        case BlocoLayout::Mapa:
            c_.L = inicio;
            mapa({b.fonte, b.mapa}, inicio);
            return;
        case BlocoLayout::Texto:
            r.Imp(inicio, b.coluna, b.texto);
            return;
        case BlocoLayout::Linha:
            c_.L = inicio;
            return;
        case BlocoLayout::Capacidade:
            VerificaCapacidade(c_.usadas, b.maximo, b.texto);
            return;
        case BlocoLayout::Folha:
            if (c_.folhas > 1) r.Imp(inicio, b.coluna, textoFolha(c_.folhas, c_.folhas, b.soNumerosFolha));
            return;
        case BlocoLayout::Gancho: {
            const auto it = dados_.ganchos.find(b.gancho);
            if (it == dados_.ganchos.end())
                throw Exception(QStringLiteral("Passo do layout sem código: %1").arg(b.gancho));
            it.value()(c_);
            return;
        }
        default:
            break;
        }
        const LinhasLayout rows = linhas(b.fonte);
        const QString campo = b.campo.toUpper();
        switch (b.tipo) {
        case BlocoLayout::Lista: {
            c_.L = inicio;
            QStringList valores;
            for (const QVariantHash& l : rows) valores << AplicaFormato(l.value(campo), {});
            const QString texto = b.texto + valores.join(b.separador);
            r.Imp(inicio, b.coluna, b.largura > 0 ? texto.left(b.largura) : texto);
            return;
        }
        case BlocoLayout::Partes:
            if (rows.empty()) return;
            c_.L = inicio;
            for (const QVariantHash& l : rows)
                c_.usadas += ImprimeObservacaoEmPartes(r, l.value(campo).toString(), c_.L, b.partes);
            return;
        case BlocoLayout::Pares: {
            c_.L = inicio;
            const int porLinha = std::max(1, b.porLinha);
            for (size_t i = 0; i < rows.size() && int(i) < b.maximo; ++i) {
                const int n = int(i);
                const int coluna =
                    n % porLinha == 0 && b.colunaPrimeiro ? b.colunaPrimeiro : b.coluna + b.passo * (n % porLinha);
                r.Imp(inicio + n / porLinha, coluna,
                      AplicaFormato(rows[i].value(campo), {}) + u'-' +
                          AplicaFormato(rows[i].value(b.campo2.toUpper()), {}));
            }
            return;
        }
        case BlocoLayout::Vencimentos: {
            c_.L = inicio;
            QString texto = b.texto;
            if (rows.size() == 1)
                texto += AplicaFormato(rows.front().value(campo), {});
            else
                for (const QVariantHash& l : rows) texto += QStringLiteral(" / ") + AplicaFormato(l.value(campo), {});
            r.Imp(inicio, b.coluna, b.largura > 0 ? texto.left(b.largura) : texto);
            return;
        }
        case BlocoLayout::Fluxo: {
            c_.L = inicio;
            int coluna = b.coluna;
            for (const QVariantHash& l : rows) {
                QStringList partes;
                for (const Posicao& p : b.mapa) partes << TextoPosicao(p, fonteLinha(l));
                const QString texto = partes.join(b.separador);
                if (texto.size() + coluna > b.largura) {
                    ++c_.L;
                    coluna = b.coluna;
                }
                r.Imp(c_.L, coluna, texto);
                coluna += int(texto.size()) + b.passo;
            }
            return;
        }
        case BlocoLayout::Colunas:
            c_.L = inicio;
            for (size_t i = 0; i < rows.size() && i < b.colunas.size(); ++i) {
                std::vector<Posicao> mapa(b.mapa.begin(), b.mapa.end());
                for (Posicao& p : mapa) p.coluna += b.colunas[i];
                ImprimeMapa(r, mapa, fonteLinha(rows[i]), inicio, condicoes_);
            }
            return;
        case BlocoLayout::Vagas:
            c_.L = inicio;
            for (size_t i = 0; i < rows.size() && i < b.vagas.size(); ++i)
                ImprimeMapa(r, b.vagas[i], fonteLinha(rows[i]), inicio, condicoes_);
            return;
        case BlocoLayout::Palavras:
            c_.L = inicio;
            for (const QVariantHash& l : rows)
                for (const QString& linha : QuebraPalavras(TextoEmUmaLinha(l.value(campo).toString()), b.largura)) {
                    if (b.maximo > 0 && c_.L > b.maximo) break;
                    if (b.fontes)
                        r.ImpF(c_.L++, b.coluna, linha, b.fontes);
                    else
                        r.Imp(c_.L++, b.coluna, linha);
                }
            return;
        case BlocoLayout::Colocados:
            c_.L = inicio;
            ImprimeColocados(r, b.mapa, rows, b.campo, b.campo2);
            return;
        case BlocoLayout::Resumo:
            if (rows.empty() && !b.sempre) return;
            if (!b.texto.isEmpty()) r.Imp(inicio, b.coluna, b.texto);
            c_.L = inicio;
            for (size_t i = 0; i < rows.size() && (b.maximo <= 0 || int(i) < b.maximo); ++i)
                ImprimeMapa(r, b.mapa, fonteLinha(rows[i]), ++c_.L, condicoes_);
            return;
        default:
            return;
        }
    }

    CorridaLayout c_;
    const DescricaoLayout& d_;
    const DadosLayout& dados_;
    Condicoes condicoes_;
    bool ultimaFolha_ = true; // a sheet band's foot: the sheet is the last one
};

} // namespace

int ImprimeDescricao(print::RDprint& impressora, const DescricaoLayout& descricao, const DadosLayout& dados) {
    return CorridaDescricao(impressora, descricao, dados).imprime();
}

void AplicaDescricao(print::RDprint& impressora, const DescricaoLayout& descricao) {
    AplicaPagina(impressora, descricao.pagina);
    if (!descricao.porta.isEmpty()) impressora.PortaComunicacao = descricao.porta;
}

} // namespace zelta::layouts

namespace zelta::layouts {

AreaTransporte::AreaTransporte(print::RDprint& impressora, RegrasTransporte regras, std::function<void()> anulaQuadros,
                               std::function<void()> cabecalho)
    : impressora_(impressora), regras_(std::move(regras)), anulaQuadros_(std::move(anulaQuadros)),
      cabecalho_(std::move(cabecalho)), linha_(regras_.linhaCabecalho) {}

int AreaTransporte::proxima(int seguintes) {
    ++linha_;
    ++contagem_;
    if (contagem_ > regras_.capacidade || (seguintes > 0 && contagem_ + seguintes > regras_.capacidade))
        mudaPagina();
    return linha_;
}

void AreaTransporte::mudaPagina() {
    impressora_.Imp(linha_, regras_.coluna, regras_.textoSaida + Picture(regras_.mascara, total_.toVariant()));
    if (anulaQuadros_) anulaQuadros_();
    impressora_.Novapagina();
    ++paginas_;
    if (cabecalho_) cabecalho_();
    linha_ = regras_.linhaCabecalho + 1;
    impressora_.Imp(linha_, regras_.coluna, regras_.textoEntrada + Picture(regras_.mascara, total_.toVariant()));
    // The carried-in line and the line about to print.
    contagem_ = 2;
    ++linha_;
}

} // namespace zelta::layouts

namespace zelta::layouts {

QStringList QuebraPalavras(const QString& texto, int largura) {
    QStringList linhas;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto quebra = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (i < n) {
        while (i < n && quebra(texto[i])) ++i; // a line never starts with a blank
        if (i >= n) break;
        if (n - i <= largura) {
            linhas << texto.mid(i);
            break;
        }
        // The last break within the width outside quotes; else the first after it.
        qsizetype corte = -1, depois = -1;
        QChar aspas;
        for (qsizetype k = i; k < n; ++k) {
            const QChar c = texto[k];
            if (!aspas.isNull()) {
                if (c == aspas) aspas = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"') {
                aspas = c;
                continue;
            }
            if (!quebra(c)) continue;
            if (k - i <= largura) {
                corte = k;
            } else {
                depois = k;
                break;
            }
        }
        const qsizetype fim = corte >= 0 ? corte : depois;
        if (fim < 0) {
            linhas << texto.mid(i);
            break;
        }
        QString linha = texto.mid(i, fim - i);
        while (!linha.isEmpty() && quebra(linha.back())) linha.chop(1); // blanks at the break print nothing
        linhas << linha;
        i = fim + 1;
    }
    return linhas;
}

void ImprimeColocados(print::RDprint& impressora, std::span<const Posicao> mapa, const LinhasLayout& linhas,
                      const QString& colunaLinha, const QString& colunaDeslocamento) {
    for (const QVariantHash& l : linhas) {
        const int deslocamento = l.value(colunaDeslocamento.toUpper()).toInt();
        std::vector<Posicao> colocado(mapa.begin(), mapa.end());
        Condicoes condicoes;
        for (Posicao& p : colocado) {
            p.coluna += deslocamento;
            if (!p.quando.isEmpty())
                condicoes.insert(p.quando, [&l, coluna = p.quando.toUpper()] { return !l.value(coluna).isNull(); });
        }
        ImprimeMapa(impressora, colocado, fonteLinha(l), l.value(colunaLinha.toUpper()).toInt(), condicoes);
    }
}

} // namespace zelta::layouts
