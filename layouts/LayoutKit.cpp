#include "layouts/AreaItens.h"
#include "layouts/AreaTransporte.h"
#include "layouts/ColocadosLayout.h"
#include "layouts/CorpoLimitadoLayout.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DuasAreas.h"
#include "layouts/ItensAgricolas.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"

#include "frame/LibraryFrame.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Values.h"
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
        if (p.fontes)
            impressora.ImpF(linha++, p.coluna, parte, p.fontes);
        else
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

bool CondicaoVale(const Condicoes& condicoes, const QString& quando) { return condicaoVale(condicoes, quando); }

QString CabeAteBorda(const print::RDprint& impressora, int coluna, const QString& texto, print::Fontes fontes) {
    const int coluna1 = print::charWidthUnits({}, impressora.FonteTamanhoPadrao);
    const int sobra = (impressora.TamanhoQteColunas - std::max(coluna, 1) + 1) * coluna1;
    return texto.left(std::max(0, sobra / print::charWidthUnits(fontes, impressora.FonteTamanhoPadrao)));
}

bool PosicaoDeParte(const QString& conteudo) {
    return conteudo == u"REMETENTE" || conteudo == u"CONSIGNATARIO" || conteudo == u"EMBARCADOR" ||
           conteudo == u"DESTINO";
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

int ColunasDosTextos(int declaradas, std::span<const Posicao> mapa, const FonteDados& dados, print::TamanhoFonte pitch,
                     const Condicoes& condicoes) {
    std::vector<Posicao> textos;
    for (const Posicao& p : mapa) {
        if (p.ateBorda || !condicaoVale(condicoes, p.quando)) continue;
        const QString texto = TextoPosicao(p, dados);
        if (!texto.isEmpty()) textos.push_back({p.linha, p.coluna, u'"' + texto + u'"', {}, p.fontes});
    }
    return ColunasNecessarias(declaradas, {textos}, pitch);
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

QStringList ColunasDoConjunto(const db::DataSet& q, std::initializer_list<QString> calculadas) {
    QStringList nomes;
    for (const db::Field* campo : q.fields()) nomes.append(campo->fieldName().toUpper());
    nomes.append(calculadas);
    return nomes;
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

// Blanks and control characters off both ends, line breaks within as blanks.
QString SemControlesNasPontas(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= u' ') ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ') --fim;
    QString r = texto.mid(inicio, fim - inicio);
    for (QChar& c : r)
        if (c == u'\r' || c == u'\n') c = u' ';
    return r;
}

// A computed text at its position, through the maps like every field; empty prints nothing.
void textoNaPosicao(print::RDprint& impressora, int linha, int coluna, const QString& texto,
                    print::Fontes fontes = {}) {
    const Posicao posicao[] = {{linha, coluna, QStringLiteral("TEXTO"), {}, fontes}};
    ImprimeMapa(impressora, posicao, [&texto](const QString&) { return QVariant(texto); });
}

FonteDados fonteLinha(const QVariantHash& linha) {
    return [&linha](const QString& c) { return linha.value(c.toUpper()); };
}

class CorridaDescricao {
public:
    CorridaDescricao(print::RDprint& r, const DescricaoLayout& d, const DadosLayout& dados)
        : c_{r, 0, 1, 0}, d_(d), dados_(dados), condicoes_(dados.condicoes) {
        if (!condicoes_.contains(kVariasFolhas)) condicoes_.insert(kVariasFolhas, [this] { return c_.folhas > 1; });
        if (!condicoes_.contains(kUltimaFolha)) condicoes_.insert(kUltimaFolha, [this] { return ultimaFolha_; });
        if (!condicoes_.contains(kAposItens)) condicoes_.insert(kAposItens, [this] { return aposItens_; });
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
        if (b.colocacao) {
            colocacao(b, *b.colocacao, rows);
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
        if (b.transporteOrcamento) {
            transporteOrcamento(b, *b.transporteOrcamento, totais, imprimeItem);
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

    void colocacao(const BandaLayout& b, const BandaLayout::Colocacao& k, const LinhasLayout& rows) {
        const QString colunaTipo = k.colunaTipo.toUpper(), colunaLinha = k.colunaLinha.toUpper();
        for (const QVariantHash& l : rows) {
            const int tipo = l.value(colunaTipo).toInt();
            if (tipo < 0) {
                mapa(b.rodapeContinuacao);
                mapas(b.rodapes);
                c_.impressora.Novapagina();
                ++c_.folhas;
                cabecalho();
                continue;
            }
            if (size_t(tipo) >= b.tipos.size())
                throw Exception(QStringLiteral("Linha de tipo desconhecido no layout: %1").arg(tipo));
            c_.L = l.value(colunaLinha).toInt();
            ImprimeMapa(c_.impressora, b.tipos[size_t(tipo)].mapa, fonteLinha(l), c_.L, condicoes_);
        }
    }

    void transporteOrcamento(const BandaLayout& b, const BandaLayout::TransporteOrcamento& t,
                             const std::vector<core::Decimal>& totais,
                             const std::function<void(int, int&)>& imprimeItem) {
        const int total = int(totais.size());
        const bool quebra = PaginasContinuacao(total, t.porPagina) > 1;
        core::Decimal transportado;
        auto transporte = [&](std::span<const Posicao> m, int linha) {
            const QVariantHash v{{QStringLiteral("TOTAL"), transportado.toVariant()}};
            ImprimeMapa(c_.impressora, m, fonteLinha(v), linha, condicoes_);
        };
        int L = b.area.linhaInicial, naPagina = 0, menos = 0;
        bool pendente = false;
        for (int i = 0; i < total; ++i) {
            ++L;
            if (pendente && transportado != core::Decimal()) {
                transporte(t.entrada, L);
                menos = 1;
                pendente = false;
                ++L;
            }
            ++naPagina;
            imprimeItem(i, L);
            transportado += totais[size_t(i)];
            // A full page always breaks: nothing prints below its carried total.
            if (naPagina >= b.area.R - menos && quebra) {
                pendente = true;
                transporte(t.saida, ++L);
                mapa(b.rodapeContinuacao);
                c_.impressora.Novapagina();
                ++c_.folhas;
                cabecalho();
                L = t.linhaContinuada;
                naPagina = 0;
            }
        }
        c_.L = L;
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
        const auto folha = dados_.camposFolha.find(fonte);
        if (folha != dados_.camposFolha.end())
            return [&atual, &somas, f = folha.value()](const QString& c) {
                return f(PassoFolha{atual, atual, somas}, c);
            };
        return campos(fonte);
    }
    void ganchoLinha(const QString& nome, const PassoFolha& passo) const {
        if (nome.isEmpty()) return;
        const auto it = dados_.ganchosLinha.find(nome);
        if (it == dados_.ganchosLinha.end())
            throw Exception(QStringLiteral("Passo do layout sem código: %1").arg(nome));
        it.value()(passo);
    }

    // A foot block of the sheet band where its condition holds: its positions
    // at the block's base column, once, or once a row of its list, each row
    // the list's step further right.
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
        aposItens_ = false;
        auto rodape = [&](const QVariantHash& atual) {
            for (const MapaLayout& m : fl.rodapes)
                if (!m.posicoes.empty()) ImprimeMapa(r, m.posicoes, fonteRodape(m.fonte, atual, somas), 0, condicoes_);
            ganchoLinha(fl.ganchoRodape, {atual, ultimaFolha_ ? vazia : atual, somas});
            ImprimeBlocosRodape(
                r, fl.blocosRodape, [&](const QString& fonte) { return fonteRodape(fonte, atual, somas); },
                [&](const QString& lista) { return linhas(lista); }, condicoes_, fl.alargaComTodosOsBlocos);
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
                const int padrao = marcada(atual, fl.colunaContinuaNaLinha) ? R : ultimoItem + fl.continuaAbaixo;
                const int linha = lugar(atual, fl.colunaLinhaContinua, padrao);
                const int coluna = lugar(atual, fl.colunaColunaContinua, fl.colunaContinua);
                if (fl.fontesContinua)
                    r.ImpF(linha, coluna, fl.textoContinua, fl.fontesContinua);
                else
                    r.Imp(linha, coluna, fl.textoContinua);
            }
            r.Novapagina();
            ++c_.folhas;
            R = F;
            if (fl.continuaNaFolha) ultimoItem = F;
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
        // A row's map may name the sheet's first row, or a column of the row
        // (it holds when that column is not zero).
        Condicoes condicoesFolha = condicoes_;
        const QVariantHash* atual = nullptr;
        condicoesFolha.insert(kTopoDaFolha, [&R, F] { return R == F; });
        for (const BandaLayout::Tipo& t : b.tipos)
            for (const Posicao& p : t.mapa)
                for (const QString& parte : p.quando.split(u'+', Qt::SkipEmptyParts))
                    if (!condicoesFolha.contains(nomeCondicao(parte)))
                        condicoesFolha.insert(nomeCondicao(parte), [&atual, coluna = nomeCondicao(parte).toUpper()] {
                            return comoNumero(atual->value(coluna)) != 0;
                        });
        struct Bloco {
            QString inicio, texto;
            int reservadas = 0;
        };
        std::optional<Bloco> bloco;
        if (fl.emBloco) {
            const QString obs = observacao(linhaEm(0));
            const QString inicio = fl.emBloco->abertura + obs;
            bloco = Bloco{inicio, inicio, obs.isEmpty() ? 0 : int((inicio.size() + W - 1) / W)};
        }
        auto pecaBloco = [&](int linha) {
            QString& t = bloco->texto;
            if (t.size() < W) t += QString(W - t.size(), fl.emBloco->preenchimento);
            imprime(linha, SemControlesNasPontas(t.left(W).trimmed()));
            t.remove(0, W);
        };
        // The notes' own area: its pieces, lines n, bound b, last row U, and
        // the item count after which they print within the items.
        struct Area {
            QStringList pecas;
            int n = 0, b = 0, U = 0, itensAntes = 0;
            bool impressas = false; // printed within the items
        };
        std::optional<Area> area;
        if (fl.areaNotas) {
            QString texto = observacao(linhaEm(0));
            qsizetype i = 0, f = texto.size();
            while (i < f && branco(texto[i])) ++i;
            while (f > i && branco(texto[f - 1])) --f;
            texto = texto.mid(i, f - i);
            area = Area{};
            for (QString resto = texto; !resto.isEmpty(); resto.remove(0, W))
                area->pecas << SemControlesNasPontas(resto.left(W).trimmed());
            const qsizetype L = texto.size();
            area->n = L <= 1 || L > qsizetype(W) * fl.maximoObservacao ? 0 : int((L + W - 1) / W);
            area->U = fl.areaNotas->ultimaLinha;
            area->b = area->n > 0 || texto.isEmpty() ? area->U - area->n : F;
            area->itensAntes = area->U - F + 1 - area->n;
        }
        auto riscoArea = [&] {
            const int coluna = fl.areaNotas->colunaRisco > 0 ? fl.areaNotas->colunaRisco : fl.coluna;
            if (fl.fontes)
                r.ImpF(R++, coluna, fl.risco, fl.fontes);
            else
                r.Imp(R++, coluna, fl.risco);
        };
        // The first line past the item rows a row may take.
        auto fimDa = [&](const QVariantHash& l) {
            const int n = fl.colunaLimite.isEmpty() ? 0 : l.value(fl.colunaLimite.toUpper()).toInt();
            return n > 0 ? F + std::min(n, P) : fimFolha;
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            const QVariantHash& l = rows[i];
            const int reserva = fl.colunaReserva.isEmpty() ? 0 : l.value(fl.colunaReserva.toUpper()).toInt();
            if (reserva > 0 && fimFolha - R != reserva) {
                i += size_t(reserva - 1);
                continue;
            }
            ++K;
            ganchoLinha(fl.antesLinha, {l, l, somas});
            if (marcada(l, fl.colunaSoComEspaco) && R >= fimDa(l)) continue;
            if (!fl.colunaNovaFolha.isEmpty() && i > 0) {
                const QString c = fl.colunaNovaFolha.toUpper();
                if ((core::Decimal::fromVariant(l.value(c)) <=> core::Decimal::fromVariant(rows[i - 1].value(c))) != 0)
                    novaFolha(fl.rodapeAnteriorNaNovaFolha ? rows[i - 1] : l);
            }
            if (!marcada(l, fl.colunaSegue) && R >= fimDa(l)) novaFolha(l, !marcada(l, fl.colunaSemContinua));
            if (marcada(l, fl.colunaForaDoTopo) && R == F) continue;
            atual = &l;
            ImprimeMapa(r, mapaDa(l), fonteLinha(l), R, condicoesFolha);
            if (!marcada(l, fl.colunaNaoItem)) ultimoItem = R;
            for (const QString& c : fl.somas) {
                const QString coluna = c.toUpper();
                somas[coluna] =
                    (core::Decimal::fromVariant(somas.value(coluna)) + core::Decimal::fromVariant(l.value(coluna)))
                        .toVariant();
            }
            ++R;
            ganchoLinha(fl.depoisLinha, {l, linhaEm(i + 1), somas});
            if (area) {
                if (fl.areaNotas->dentroDosItens && area->n > 0 && K == area->itensAntes) {
                    for (qsizetype p = 0; p < area->pecas.size() && R > area->b && R <= area->U; ++p)
                        imprime(R++, area->pecas[p]);
                    area->impressas = true;
                }
            } else if (bloco) {
                if (bloco->reservadas > 0 && R - F == P - bloco->reservadas) {
                    while (bloco->texto.size() > (fl.emBloco->semPecaDeUmCaractere ? 1 : 0)) pecaBloco(R++);
                    bloco->texto = bloco->inicio;
                }
            } else if (B >= 1 && K == P - B) {
                // The first sheet's band right after the item that leaves its lines free.
                while (!O.isEmpty() && R < fimFolha) linhaObservacao();
            }
        }
        aposItens_ = true;
        if (area) {
            // Not again right after the item they closed the area with.
            if (!area->impressas || K != area->itensAntes) {
                if (fl.areaNotas->riscadasAteLimite && (area->n > 0 || area->pecas.isEmpty())) {
                    if (!area->pecas.isEmpty() && R > area->U + 1 - area->n) novaFolha(linhaEm(rows.size()));
                    while (R <= area->b) riscoArea();
                    for (const QString& peca : std::as_const(area->pecas)) imprime(R++, peca);
                } else {
                    for (const QString& peca : std::as_const(area->pecas)) {
                        if (R > area->U) {
                            if (area->impressas) break;
                            novaFolha(linhaEm(rows.size()));
                        }
                        imprime(R++, peca);
                    }
                }
            }
            if (!fl.areaNotas->riscadasAteLimite && R < area->U && R <= area->b) riscoArea();
        } else if (bloco) {
            if (R < fimFolha) {
                if (bloco->reservadas == 0 && R > F) {
                    const QString& risco =
                        fl.emBloco->riscoSemObservacao.isEmpty() ? fl.risco : fl.emBloco->riscoSemObservacao;
                    if (fl.emBloco->fontesRisco)
                        r.ImpF(R++, fl.coluna, risco, *fl.emBloco->fontesRisco);
                    else
                        imprime(R++, risco);
                } else if (bloco->reservadas > 0 && (R > F || fl.emBloco->tambemSemItens)) {
                    while (R < fimFolha) pecaBloco(R++);
                }
            }
        } else if (K != P - B) {
            O = observacao(linhaEm(rows.size())); // the last row's, whole, on the last sheet
        }
        const int fimRisco = fl.linhasRisco > 0 ? F + std::min(fl.linhasRisco, P) : fimFolha;
        if (!bloco && !area)
            for (;;) {
                while (R < fimRisco) {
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
        c_.folhas = std::max(1, t.colunaFolhas.isEmpty() || rows.empty()
                                    ? PaginasContinuacao(n, t.capacidade)
                                    : rows.front().value(t.colunaFolhas.toUpper()).toInt());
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
            const bool comCarga = t.transporteNegativo ? carregado != 0 : carregado > 0;
            if (pendente && comCarga) {
                imprimeCarga(t.entrada, L);
                continuada = true;
                ++L;
            }
            if (comCarga || !t.entradaAguarda) pendente = false;
            const size_t tipo = size_t(l.value(t.colunaTipo.toUpper()).toInt());
            if (tipo >= b.tipos.size() || tipo >= t.pesos.size())
                throw Exception(QStringLiteral("Linha de tipo desconhecido no layout: %1").arg(tipo));
            const TransporteLayout::Peso& peso = t.pesos[tipo];
            L += peso.antes;
            // A text kind prints its column broken at carriage returns, its map on the last line.
            if (b.tipos[tipo].colunaTexto > 0)
                ImprimeTextoQuebrado(r, l.value(b.tipos[tipo].coluna.toUpper()).toString(), L,
                                     b.tipos[tipo].colunaTexto);
            ImprimeMapa(r, b.tipos[tipo].mapa, fonteLinha(l), L, condicoesLinha);
            L += peso.depois;
            if (peso.soma) carregado = carregado + core::Decimal::fromVariant(l.value(b.colunaTotal.toUpper()));
            naFolha += peso.peso;
            const int capacidade = t.capacidade - (t.menosComTransporte && continuada ? 1 : 0);
            const bool quebraNaUltima = t.quebraNaUltima || (t.quebraNaUltimaContinuada && folha > 0);
            if (naFolha >= capacidade && tamanho > t.minimoLinhas && (quebraNaUltima || i < n - 1) &&
                (!t.quebraSoComFolhas || folha < c_.folhas - 1)) {
                pendente = true;
                L += 1 + peso.saidaAbaixo;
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
                if (!t.ganchoContinuada.isEmpty()) gancho(t.ganchoContinuada);
                cabecalho();
                L = t.linhaInicialContinuada >= 0 ? t.linhaInicialContinuada : t.linhaInicial;
                naFolha = 0;
            }
        }
        c_.L = L;
    }

    void bloco(const BlocoLayout& b) {
        if (!vale(b.quando)) return;
        if (b.abaixoDeUsadas > 0 && c_.usadas >= b.abaixoDeUsadas) return;
        if (b.mantemLinha) {
            const int L = c_.L;
            BlocoLayout semManter = b;
            semManter.mantemLinha = false;
            bloco(semManter);
            c_.L = L;
            return;
        }
        print::RDprint& r = c_.impressora;
        int inicio = std::max((b.linha ? b.linha : c_.L) + b.deslocamento, b.linhaMinima);
        if (b.desceSeOcupada && inicio == c_.L) ++inicio;
        c_.usadas += b.ocupa;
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
        case BlocoLayout::ContaCorpo:
            corpo_ = planejaCorpo(*b.corpo, true);
            return;
        case BlocoLayout::Corpo:
            c_.L = imprimeCorpo(*b.corpo);
            return;
        case BlocoLayout::Transportados:
            c_.L = transportados(*b.transportados);
            return;
        case BlocoLayout::Agricolas:
            c_.L = agricolas(*b.agricolas);
            return;
        case BlocoLayout::DuasAreas:
            c_.L = duasAreas(*b.duasAreas);
            return;
        case BlocoLayout::Gancho:
            gancho(b.gancho);
            return;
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
            if (rows.empty() && !b.sempre) return;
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
        case BlocoLayout::ListaColunas: {
            const QString kLinha = QStringLiteral("LINHA"), kColuna = QStringLiteral("COLUNA");
            LinhasLayout lista;
            const auto coloca = [&](int linha, int coluna, QVariantHash l) {
                l.insert(kLinha, linha);
                l.insert(kColuna, coluna - 1);
                lista.push_back(std::move(l));
            };
            int topo = inicio, L = inicio, coluna = b.coluna, n = 0;
            for (const QVariantHash& l : rows) {
                if (b.maximo > 0 && ++n > b.maximo) break;
                if (L == topo) {
                    if (lista.empty() && !b.texto.isEmpty())
                        coloca(inicio - 1, b.coluna, {{QStringLiteral("TEXTO"), b.texto}});
                    coloca(topo, coluna, {{QStringLiteral("TEXTO"), b.titulo}});
                }
                coloca(++L, coluna, l);
                if (L + 1 > b.ultimaLinha) {
                    topo = L = b.linhaReinicio;
                    coluna += b.passo;
                }
            }
            ImprimeColocados(r, b.mapa, lista, kLinha, kColuna);
            return;
        }
        case BlocoLayout::Fixas:
            for (size_t i = 0; i < rows.size() && (b.maximo <= 0 || int(i) < b.maximo); ++i)
                ImprimeMapa(r, b.mapa, fonteLinha(rows[i]), inicio + int(i), condicoes_);
            return;
        case BlocoLayout::Resumo: {
            size_t n = rows.size();
            if (b.maximo > 0) n = std::min(n, size_t(b.maximo));
            if (b.linhaMaxima > 0) n = std::min(n, size_t(std::max(0, b.linhaMaxima - inicio)));
            if (n == 0 && !b.sempre) return;
            if (!b.texto.isEmpty()) r.Imp(inicio, b.coluna, b.texto);
            c_.L = inicio;
            for (size_t i = 0; i < n; ++i) ImprimeMapa(r, b.mapa, fonteLinha(rows[i]), ++c_.L, condicoes_);
            return;
        }
        case BlocoLayout::Pedacos:
            c_.L = inicio;
            for (const QVariantHash& l : rows) {
                int k = 0;
                for (const QString& pedaco : PartesTexto(l.value(campo).toString(), b.largura, b.maximo)) {
                    const bool cabe = b.linhaMaxima <= 0 || k++ < b.pecasLivres || c_.L <= b.linhaMaxima;
                    if (cabe) r.Imp(c_.L, b.coluna, pedaco);
                    ++c_.L;
                }
            }
            return;
        case BlocoLayout::Grade: {
            c_.L = inicio;
            const size_t porLinha = b.vagas.size();
            for (size_t i = 0; porLinha > 0 && i < rows.size(); ++i) {
                const size_t vaga = i % porLinha;
                const bool seguinte =
                    i >= porLinha && vaga < b.vagasSeguintes.size() && !b.vagasSeguintes[vaga].empty();
                c_.L = inicio + int(i / porLinha);
                ImprimeMapa(r, seguinte ? b.vagasSeguintes[vaga] : b.vagas[vaga], fonteLinha(rows[i]), c_.L,
                            condicoes_);
            }
            return;
        }
        case BlocoLayout::PecasAteBranco:
            // A width of zero would never use the text up.
            if (b.largura <= 0)
                throw Exception(QStringLiteral("Largura dos pedaços do layout inválida: %1").arg(b.largura));
            c_.L = inicio;
            for (const QVariantHash& l : rows) {
                const QVariant valor = l.value(campo);
                QString resto = zelta::TextoEmUmaLinha(valor.isNull() ? QString() : valor.toString());
                while (!resto.trimmed().isEmpty() && (b.maximo <= 0 || c_.L <= b.maximo)) {
                    if (b.fontes)
                        r.ImpF(c_.L++, b.coluna, resto.left(b.largura), b.fontes);
                    else
                        r.Imp(c_.L++, b.coluna, resto.left(b.largura));
                    ++c_.usadas;
                    resto.remove(0, b.largura);
                }
            }
            return;
        default:
            return;
        }
    }

    // The limited body: each line's text, and an item's value row.
    struct LinhaCorpo {
        int coluna;
        QString texto;
        int item = -1;
    };
    struct PlanoCorpo {
        const CorpoLimitadoLayout* corpo = nullptr;
        LinhasLayout itens;
        std::vector<LinhaCorpo> linhas;
        int linhasItens = 0;
        bool frete = false;
        bool branco = false;
    };
    static QStringList pecasCorpo(const QString& texto, int largura, int maximo) {
        if (largura <= 0) return texto.isEmpty() ? QStringList() : QStringList{texto};
        return PartesTexto(texto, largura, maximo);
    }
    PlanoCorpo planejaCorpo(const CorpoLimitadoLayout& c, bool le) {
        PlanoCorpo plano;
        plano.corpo = &c;
        LinhasLayout observacoes;
        if (le) {
            plano.itens = linhas(c.fonteItens);
            observacoes = linhas(c.fonteObservacoes);
        } else {
            plano.itens = std::move(corpo_.itens);
            observacoes = std::move(corpoObservacoes_);
        }
        const FonteDados& nota = campos(c.fonte);
        std::vector<LinhaCorpo>& corpo = plano.linhas;
        for (int i = 0; i < int(plano.itens.size()); ++i) {
            QString descricao = plano.itens[size_t(i)].value(QStringLiteral("DESCRICAO")).toString();
            if (c.descricaoLimpa) descricao = zelta::TextoEmUmaLinha(zelta::RemoveAcentos(descricao));
            const QStringList partes = pecasCorpo(descricao, c.larguraDescricao, c.pecasDescricao);
            corpo.push_back({c.colunaDescricao, partes.value(0), i});
            for (int p = 1; p < partes.size(); ++p) corpo.push_back({c.colunaDescricao, partes[p]});
        }
        plano.linhasItens = int(corpo.size());
        for (const QString& p : pecasCorpo(zelta::TextoEmUmaLinha(nota(QStringLiteral("OBSERVACOES_CORPO")).toString()),
                                           c.larguraCorpo, c.pecasCorpo))
            corpo.push_back({c.colunaCorpo, p});
        for (const QVariantHash& o : observacoes) {
            const QStringList partes = pecasCorpo(
                zelta::TextoEmUmaLinha(o.value(QStringLiteral("OBSERVACAO")).toString()), c.larguraQ4, c.pecasQ4);
            for (int p = 0; p < partes.size(); ++p)
                corpo.push_back({p == 0 ? c.colunaQ4 : c.colunaQ4Demais, partes[p]});
        }
        int contagem = int(corpo.size());
        plano.frete = c.notaFrete && nota(QStringLiteral("TIPO_FRETE")).toString() == QLatin1String("1") &&
                      db::values::toDecimal(nota(QStringLiteral("FRETE"))) > 0;
        plano.branco = contagem < c.limiteBranco;
        if (plano.frete) ++contagem;
        // Found before the document is placed, so its form never goes out half-made.
        if (contagem > c.capacidade) throw CapacidadeExcedida();
        if (le) corpoObservacoes_ = std::move(observacoes);
        return plano;
    }
    int imprimeCorpo(const CorpoLimitadoLayout& c) {
        // The rows the count read, or read now when the description counts nothing first.
        PlanoCorpo plano = planejaCorpo(c, corpo_.corpo != &c);
        corpo_ = {};
        const std::vector<LinhaCorpo>& corpo = plano.linhas;
        const int linhasItens = plano.linhasItens;
        print::RDprint& r = c_.impressora;
        int linha = c.linhaAntes;
        for (int i = 0; i < int(corpo.size()); ++i) {
            if (i == linhasItens) ++linha; // the texts start on the line after the last item line
            if (i < linhasItens) ++linha;
            const LinhaCorpo& l = corpo[size_t(i)];
            // The description before the columns after it, in the form's order:
            // a long one is overprinted by them, as on the firm's printer.
            texto(linha, l.coluna, l.texto);
            if (l.item >= 0) ImprimeMapa(r, c.item, fonteLinha(plano.itens[size_t(l.item)]), linha);
            if (i >= linhasItens) ++linha;
        }
        if (int(corpo.size()) == linhasItens) ++linha;
        if (plano.branco) ++linha;
        if (plano.frete)
            texto(linha, c.colunaFrete,
                  c.textoFrete + Picture(c.mascaraFrete, campos(c.fonte)(QStringLiteral("FRETE"))));
        return linha;
    }
    void texto(int linha, int coluna, const QString& t, print::Fontes fontes = {}) {
        textoNaPosicao(c_.impressora, linha, coluna, t, fontes);
    }

    void gancho(const QString& nome) {
        const auto it = dados_.ganchos.find(nome);
        if (it == dados_.ganchos.end()) throw Exception(QStringLiteral("Passo do layout sem código: %1").arg(nome));
        it.value()(c_);
    }

    // The carry step of a carried-rows kind: a page that continues voids its
    // boxes, runs the data's hook `novaPagina` (when named) and prints the header.
    template <typename Itens>
    TransporteItens transporte(const Itens& itens, const FonteDados& nota, const LinhasTransporte& linhas,
                               std::function<void()> aoAbrir = {}) {
        return TransporteItens(
            c_.impressora, itens.capacidade, itens.reinicio,
            [this, &itens, &nota] { ImprimeMapa(c_.impressora, itens.anulados, nota, 0, condicoes_); },
            [this, &itens, &nota, aoAbrir = std::move(aoAbrir)] {
                if (aoAbrir) aoAbrir();
                if (!itens.novaPagina.isEmpty()) gancho(itens.novaPagina);
                ImprimeMapa(c_.impressora, itens.cabecalho, nota, 0, condicoes_);
            },
            linhas);
    }

    int agricolas(const ItensAgricolas& forma) {
        const FonteDados& nota = campos(forma.fonte);
        print::RDprint& r = c_.impressora;
        const LinhasLayout itens = linhas(forma.fonteItens);
        TransporteItens t = transporte(forma, nota, TransporteAgricola(forma.colunaEntrada));
        // Every row an item takes counts, its observation's too.
        for (const QVariantHash& i : itens) t.totalLinhas += LinhasItemAgricola(i.value(QStringLiteral("OBSERVACAO")));
        t.linha = forma.linhaInicial;
        for (const QVariantHash& i : itens) {
            t.acumulado += db::values::toDecimal(i.value(QStringLiteral("VALOR_TOTAL")));
            ++t.naPagina;
            Condicoes condicoes = condicoes_;
            const bool codigo = !i.value(QStringLiteral("CODIGO_PRODUTO")).isNull();
            condicoes.insert(QStringLiteral("codigo"), [codigo] { return codigo; });
            ImprimeMapa(r, forma.item, fonteLinha(i), t.linha, condicoes);
            ImprimeDescricaoEObservacao(r, t, DescricaoItemAgricola(i.value(QStringLiteral("DESCRICAO"))),
                                        i.value(QStringLiteral("OBSERVACAO")), forma.pecas);
            t.transporta();
        }
        return t.linha;
    }

    int duasAreas(const ItensDuasAreas& a) {
        print::RDprint& r = c_.impressora;
        const FonteDados& nota = campos(a.fonte);
        const LinhasLayout mercadorias = linhas(a.fonteMercadorias);
        const LinhasLayout servicos = linhas(a.fonteServicos);
        const QString colunaTipo = a.colunaTipo.toUpper();
        const auto outroTipo = [&a, colunaTipo](const QVariantHash& l) {
            return l.value(colunaTipo).toString() != a.tipoItem;
        };
        DesenhoDuasAreas d;
        d.linhaMercadoria = a.linhaMercadoria;
        d.linhaServico = a.linhaServico;
        d.linhaMercadoriaNova = a.linhaMercadoriaNova;
        d.linhaServicoNova = a.linhaServicoNova;
        d.capacidadeMercadorias = a.capacidadeMercadorias;
        d.passosServico = a.passosServico;
        d.larguraServico = a.larguraServico;
        d.colunaServico = a.colunaServico;
        d.fontesServico = a.fontesServico;
        d.larguraOrcamento = a.larguraOrcamento;
        d.maximoOrcamentoMercadoria = a.maximoOrcamentoMercadoria;
        d.colunaDescricaoMercadoria = a.colunaDescricaoMercadoria;
        d.fontesDescricaoMercadoria = a.fontesDescricaoMercadoria;
        d.colunaSaida = a.colunaSaida;
        d.colunaEntradaMercadoria = a.colunaEntradaMercadoria;
        d.colunaEntradaServico = a.colunaEntradaServico;
        d.avancaAoEncher = a.avancaAoEncher;
        d.retencaoNoFim = a.retencaoNoFim;
        d.segundaPecaSempre = a.segundaPecaSempre;
        d.pecasMercadoria = [&a](const QVariantHash& p) {
            const QVariant v = p.value(QStringLiteral("DESCRICAO"));
            const QString t = zelta::TextoEmUmaLinha(zelta::RemoveAcentos(v.isNull() ? QString() : v.toString()));
            const auto peca = [&a](const QString& x) { return a.pecasSemAcentos ? zelta::TiraAcentos(x) : x; };
            QStringList pecas{peca(t.left(a.larguraPrimeiraPeca))};
            for (int k = 0; k < a.pecasSeguintes && t.size() > a.larguraPrimeiraPeca + a.larguraPecas * k; ++k)
                pecas << peca(t.mid(a.larguraPrimeiraPeca + a.larguraPecas * k, a.larguraPecas));
            return pecas;
        };
        d.colunasMercadoria = [this, &a, &r](const QVariantHash& p, int linha) {
            Condicoes condicoes = condicoes_;
            const bool codigo = !p.value(QStringLiteral("CODIGO_PRODUTO")).isNull();
            condicoes.insert(QStringLiteral("codigo"), [codigo] { return codigo; });
            ImprimeMapa(r, a.mercadoria, fonteLinha(p), linha, condicoes);
        };
        if (!colunaTipo.isEmpty()) {
            d.linhaEmBranco = outroTipo;
            if (!a.emBranco.empty())
                d.colunasEmBranco = [this, &a, &r](const QVariantHash& p, int linha) {
                    ImprimeMapa(r, a.emBranco, fonteLinha(p), linha, condicoes_);
                };
            if (!a.descontoServico.empty()) {
                d.descontoServico = outroTipo;
                d.colunasDescontoServico = [this, &a, &r](const QVariantHash& s, int linha) {
                    ImprimeMapa(r, a.descontoServico, fonteLinha(s), linha, condicoes_);
                };
            }
        }
        if (!a.servico.empty())
            d.colunasServico = [this, &a, &r](const QVariantHash& s, int linha) {
                ImprimeMapa(r, a.servico, fonteLinha(s), linha, condicoes_);
            };
        if (!a.textoRetencao.isEmpty())
            d.linhaRetencao = [this, &a](int linha, const core::Decimal& aliquota, const core::Decimal& retido) {
                const QString taxa =
                    a.mascaraAliquota.isEmpty()
                        ? QString()
                        : Picture(a.mascaraAliquota, QVariant::fromValue(aliquota)) + a.textoAposAliquota;
                texto(linha, a.colunaRetencao > 0 ? a.colunaRetencao : a.colunaServico,
                      a.textoRetencao + taxa + Picture(QStringLiteral("###,###,##0.00"), QVariant::fromValue(retido)),
                      a.fontesRetencao);
            };
        if (!a.depoisDoBlocoServico.empty())
            d.depoisDoBlocoServico = [this, &a](int& linha) {
                const int antes = c_.L;
                c_.L = linha;
                for (const BlocoLayout& b : a.depoisDoBlocoServico) bloco(b);
                linha = c_.L;
                c_.L = antes;
            };
        d.fechaPagina = [this, &a, &r, &nota] {
            ImprimeMapa(r, a.anulados, nota, 0, condicoes_);
            ImprimeMapa(r, a.rodape, nota, 0, condicoes_);
        };
        d.abrePagina = [this, &a, &r, &nota] {
            if (!a.novaPagina.isEmpty()) gancho(a.novaPagina);
            ImprimeMapa(r, a.cabecalho, nota, 0, condicoes_);
        };
        return zelta::layouts::DuasAreas(r, d, mercadorias, servicos).imprime();
    }

    int transportados(const ItensTransportados& itens) {
        if (!itens.tipos.empty()) return transportadosPorTipo(itens);
        const FonteDados& nota = campos(itens.fonte);
        print::RDprint& r = c_.impressora;
        const LinhasLayout rows = linhas(itens.fonteItens);
        TransporteItens t = transporte(itens, nota, itens.linhas);
        t.linha = itens.linhaInicial;
        const QString valor = itens.colunaValor.toUpper(), descricao = itens.colunaDescricao.toUpper();
        auto pecasDe = [&](const QVariantHash& i) {
            const QVariant d = i.value(descricao);
            const int largura =
                itens.colunaLargura.isEmpty() ? itens.larguraDescricao : i.value(itens.colunaLargura.toUpper()).toInt();
            return PartesTexto(zelta::TextoEmUmaLinha(zelta::RemoveAcentos(d.isNull() ? QString() : d.toString())),
                               largura, itens.pecasDescricao);
        };
        t.totalLinhas = int(rows.size());
        if (itens.linhasContadasAntes) {
            t.totalLinhas = 0;
            for (const QVariantHash& i : rows) t.totalLinhas += int(std::max<qsizetype>(1, pecasDe(i).size()));
        }
        const QVariantHash* atual = nullptr;
        Condicoes condicoes = condicoes_;
        for (const Posicao& p : itens.item)
            if (!p.quando.isEmpty() && !condicoes.contains(p.quando))
                condicoes.insert(
                    p.quando, [&atual, coluna = p.quando.toUpper()] { return comoNumero(atual->value(coluna)) != 0; });
        auto vale = [](const QVariantHash& l, const QString& coluna) {
            return coluna.isEmpty() || comoNumero(l.value(coluna.toUpper())) != 0;
        };
        for (const QVariantHash& i : rows) {
            atual = &i;
            ++t.naPagina;
            ImprimeMapa(r, itens.item, fonteLinha(i), t.linha, condicoes);
            if (vale(i, itens.colunaSoma)) t.acumulado += db::values::toDecimal(i.value(valor));
            const QStringList pecas = pecasDe(i);
            for (int p = 0; p < pecas.size(); ++p) {
                if (p > 0) {
                    ++t.naPagina;
                    if (!itens.linhasContadasAntes) ++t.totalLinhas;
                    // A piece that opens a new page is that page's first line.
                    if (t.transporta()) t.naPagina = 1;
                }
                texto(t.linha, itens.colunaPecas, pecas[p], itens.fontesPecas);
            }
            t.transporta();
        }
        if (itens.linhaDepois > 0)
            return itens.abaixoAte > 0 && t.linha < itens.abaixoAte ? t.linha + 1 : itens.linhaDepois;
        return t.linha;
    }

    // The pieces of a run: consecutive widths, empty ones left out (the
    // first kept for a text that is not null, when asked); at carriage
    // returns, every line and the text after the last one.
    static QStringList pecasTransportadas(const PecasTransportadas& p, const QVariant& valor) {
        const QString bruto = valor.isNull() ? QString() : valor.toString();
        if (p.corte == PecasTransportadas::Retornos) {
            QString semAvanco = bruto;
            semAvanco.remove(u'\n');
            return semAvanco.split(u'\r');
        }
        if (p.corte == PecasTransportadas::InteiroOuPecas) {
            const QString umaLinha = zelta::TextoEmUmaLinha(bruto);
            if (p.larguras.empty() || umaLinha.size() <= p.larguras.front()) return {umaLinha};
            const QString sem = zelta::RemoveAcentos(umaLinha);
            QStringList pecas;
            qsizetype inicio = 0;
            for (int largura : p.larguras) {
                pecas << sem.mid(inicio, largura);
                inicio += largura;
            }
            return pecas;
        }
        const QString texto = p.corte == PecasTransportadas::UmaLinhaSemAcentos
                                  ? zelta::TextoEmUmaLinha(zelta::RemoveAcentos(bruto))
                              : p.corte == PecasTransportadas::SemAcentos ? zelta::RemoveAcentos(bruto)
                                                                          : bruto;
        QStringList pecas;
        qsizetype inicio = 0;
        for (int largura : p.larguras) {
            const QString peca = texto.mid(inicio, largura);
            inicio += largura;
            if (!peca.isEmpty() || (pecas.isEmpty() && inicio == largura && p.primeiraSempre && !valor.isNull()))
                pecas << peca;
        }
        return pecas;
    }

    int transportadosPorTipo(const ItensTransportados& itens) {
        const FonteDados& nota = campos(itens.fonte);
        const LinhasLayout rows = linhas(itens.fonteItens);
        int segunda = itens.linhaSegunda;
        TransporteItens t =
            transporte(itens, nota, itens.linhas, [&segunda, &itens] { segunda = itens.linhaSegundaNova; });
        if (itens.linhaSegunda > 0) {
            t.quebraAlem = [&segunda, &itens] { return segunda > itens.ultimaLinhaSegunda; };
            t.aposEntrada = [&segunda] { ++segunda; };
        }
        t.linha = itens.linhaInicial;
        const QString colunaTipo = itens.colunaTipo.toUpper(), valor = itens.colunaValor.toUpper();
        const auto tipoDe = [&](const QVariantHash& l) -> const TipoTransportado* {
            bool ok = false;
            const int k = l.value(colunaTipo).toInt(&ok);
            return ok && k >= 0 && size_t(k) < itens.tipos.size() ? &itens.tipos[size_t(k)] : nullptr;
        };
        for (const QVariantHash& l : rows)
            if (const TipoTransportado* k = tipoDe(l)) {
                int contadas = k->linhasContadas;
                for (const PecasTransportadas& p : k->pecas)
                    if (!p.contadas) contadas += int(pecasTransportadas(p, l.value(p.coluna.toUpper())).size());
                t.totalLinhas += std::max(contadas, k->minimoContado);
            }
        const QVariantHash* atual = nullptr;
        Condicoes condicoes = condicoes_;
        for (auto it = dados_.condicoesLinha.begin(); it != dados_.condicoesLinha.end(); ++it)
            if (!condicoes.contains(it.key()))
                condicoes.insert(it.key(), [&atual, f = it.value()] { return f(*atual); });
        for (const TipoTransportado& k : itens.tipos)
            for (const Posicao& p : k.mapa)
                if (!p.quando.isEmpty())
                    for (const QString& parte : p.quando.split(u'+')) {
                        const QString nome = nomeCondicao(parte);
                        if (!condicoes.contains(nome))
                            condicoes.insert(nome, [&atual, coluna = nome.toUpper()] {
                                return comoNumero(atual->value(coluna)) != 0;
                            });
                    }
        const bool aposCada = itens.linhaAposCada;
        // A piece on a line of its own: the carry step, then the piece.
        const auto passo = [&](const PecasTransportadas& p) {
            ++t.naPagina;
            if (p.contadas) ++t.totalLinhas;
            if (t.transporta() && p.reinicia) t.naPagina = 1;
        };
        const auto imprime = [&](const PecasTransportadas& p, const QString& peca) {
            texto(t.linha, p.colunaImpressa, peca, p.fontes);
            if (aposCada) ++t.linha;
        };
        const auto naSegunda = [&](const PecasTransportadas& p, const QString& peca) {
            texto(segunda, p.colunaImpressa,
                  p.ateBorda ? CabeAteBorda(c_.impressora, p.colunaImpressa, peca, p.fontes) : peca, p.fontes);
        };
        for (const QVariantHash& l : rows) {
            if (itens.passoAntes) t.transporta();
            const TipoTransportado* k = tipoDe(l);
            if (!k) continue;
            atual = &l;
            if (k->linhaPropria) {
                ++t.naPagina;
                ImprimeMapa(c_.impressora, k->mapa, fonteLinha(l), t.linha, condicoes);
            }
            if (k->soma) t.acumulado += db::values::toDecimal(l.value(valor));
            for (const PecasTransportadas& p : k->segundaArea) {
                const QStringList pecas = pecasTransportadas(p, l.value(p.coluna.toUpper()));
                for (int i = 0; i < pecas.size(); ++i) {
                    if (i > 0) ++segunda;
                    naSegunda(p, pecas[i]);
                }
            }
            bool linhaAberta = k->linhaPropria;
            for (const PecasTransportadas& p : k->pecas) {
                const QStringList pecas = pecasTransportadas(p, l.value(p.coluna.toUpper()));
                if (p.corte == PecasTransportadas::Retornos) {
                    for (int i = 0; i < pecas.size(); ++i) {
                        const bool terminada = i + 1 < pecas.size();
                        if (!terminada && pecas[i].isEmpty()) break;
                        if (i > 0 && terminada) t.transporta();
                        ++t.naPagina;
                        if (terminada)
                            ++t.totalLinhas;
                        else if (i > 0)
                            ++t.linha;
                        texto(t.linha, p.colunaImpressa, pecas[i], p.fontes);
                    }
                    continue;
                }
                for (int i = 0; i < pecas.size(); ++i) {
                    if (i == 0 && p.primeiraNaLinha && linhaAberta) {
                        texto(t.linha, p.colunaImpressa, pecas[i], p.fontes);
                        continue;
                    }
                    if (linhaAberta && aposCada) ++t.linha;
                    linhaAberta = false;
                    passo(p);
                    imprime(p, pecas[i]);
                }
            }
            if (linhaAberta && aposCada) ++t.linha;
            segunda += k->avancaSegunda;
            if (!itens.passoAntes) t.transporta();
        }
        if (itens.linhaDepois > 0)
            return itens.abaixoAte > 0 && t.linha < itens.abaixoAte ? t.linha + 1 : itens.linhaDepois;
        return t.linha;
    }

    PlanoCorpo corpo_;
    LinhasLayout corpoObservacoes_;
    CorridaLayout c_;
    const DescricaoLayout& d_;
    const DadosLayout& dados_;
    Condicoes condicoes_;
    bool ultimaFolha_ = true; // a sheet band's foot: the sheet is the last one
    bool aposItens_ = true;   // a sheet band's foot: its rows are over
};

} // namespace

void ImprimeBlocoRodape(print::RDprint& impressora, const FolhaLayout::BlocoRodape& bloco, const FonteDados& dados,
                        const std::function<LinhasLayout()>& lista, const Condicoes& condicoes) {
    if (!condicaoVale(condicoes, bloco.quando)) return;
    std::vector<Posicao> mapa(bloco.posicoes.begin(), bloco.posicoes.end());
    for (Posicao& p : mapa) p.coluna += bloco.colunaBase;
    if (bloco.lista.isEmpty()) {
        if (bloco.alargaPagina)
            impressora.TamanhoQteColunas = ColunasDosTextos(impressora.TamanhoQteColunas, mapa, dados,
                                                            impressora.FonteTamanhoPadrao, condicoes);
        ImprimeMapa(impressora, mapa, dados, 0, condicoes);
        return;
    }
    const LinhasLayout linhas = lista();
    for (const QVariantHash& l : linhas) {
        ImprimeMapa(impressora, mapa, fonteLinha(l), 0, condicoes);
        for (Posicao& p : mapa) p.coluna += bloco.passoLista;
    }
}

void ImprimeBlocosRodape(print::RDprint& impressora, std::span<const FolhaLayout::BlocoRodape> blocos,
                         const std::function<FonteDados(const QString& fonte)>& fonte,
                         const std::function<LinhasLayout(const QString& lista)>& lista, const Condicoes& condicoes,
                         bool alargaJuntos) {
    std::vector<std::optional<LinhasLayout>> lidas(blocos.size());
    if (alargaJuntos) {
        int colunas = impressora.TamanhoQteColunas;
        for (size_t i = 0; i < blocos.size(); ++i) {
            const FolhaLayout::BlocoRodape& b = blocos[i];
            if (!b.alargaPagina || !condicaoVale(condicoes, b.quando)) continue;
            std::vector<Posicao> mapa(b.posicoes.begin(), b.posicoes.end());
            for (Posicao& p : mapa) p.coluna += b.colunaBase;
            if (b.lista.isEmpty()) {
                colunas = ColunasDosTextos(colunas, mapa, fonte(b.fonte), impressora.FonteTamanhoPadrao, condicoes);
                continue;
            }
            lidas[i] = lista(b.lista);
            for (const QVariantHash& l : *lidas[i]) {
                colunas = ColunasDosTextos(colunas, mapa, fonteLinha(l), impressora.FonteTamanhoPadrao, condicoes);
                for (Posicao& p : mapa) p.coluna += b.passoLista;
            }
        }
        impressora.TamanhoQteColunas = colunas;
    }
    for (size_t i = 0; i < blocos.size(); ++i) {
        FolhaLayout::BlocoRodape b = blocos[i];
        if (alargaJuntos) b.alargaPagina = false; // the page already holds it
        const FonteDados dados = b.lista.isEmpty() ? fonte(b.fonte) : FonteDados();
        ImprimeBlocoRodape(
            impressora, b, dados, [&] { return lidas[i] ? *lidas[i] : lista(b.lista); }, condicoes);
    }
}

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
        textoNaPosicao(impressora_, linha, linhas_.colunaSaida,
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
        textoNaPosicao(impressora_, linha, linhas_.colunaEntrada,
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

namespace zelta::layouts {

int LinhasItemAgricola(const QVariant& observacao) {
    if (observacao.isNull()) return 1;
    return observacao.toString().size() > 55 ? 3 : 2;
}

LinhasTransporte TransporteAgricola(int colunaEntrada) {
    LinhasTransporte l;
    l.colunaSaida = 28;
    l.colunaEntrada = colunaEntrada;
    l.avancaAposPasso = false;
    l.saidaNaLinhaSeguinte = false;
    l.textoEntrada = "DE TRANSPORTE ..... ";
    return l;
}

QString DescricaoItemAgricola(const QVariant& descricao) {
    return zelta::TextoEmUmaLinha(zelta::RemoveAcentos(descricao.isNull() ? QString() : descricao.toString()));
}

void ImprimeDescricaoEObservacao(print::RDprint& impressora, TransporteItens& t, const QString& descricao,
                                 const QVariant& observacao, const PecasItemAgricola& pecas) {
    textoNaPosicao(impressora, t.linha, pecas.colunaDescricao, descricao.left(pecas.largura));
    for (int k = 1; k <= 4 && descricao.size() > k * pecas.largura; ++k) {
        ++t.linha;
        ++t.naPagina;
        ++t.totalLinhas;
        t.transporta();
        textoNaPosicao(impressora, t.linha, pecas.colunaDescricao, descricao.mid(k * pecas.largura, pecas.largura));
    }
    ++t.linha;
    if (observacao.isNull()) return;
    const QString texto =
        pecas.observacaoSemAcentos ? zelta::RemoveAcentos(observacao.toString()) : observacao.toString();
    ++t.naPagina;
    t.transporta();
    textoNaPosicao(impressora, t.linha, pecas.colunaObservacao, texto.left(55), print::comp17);
    ++t.linha;
    if (texto.size() <= 55) return;
    ++t.naPagina;
    t.transporta();
    textoNaPosicao(impressora, t.linha, pecas.colunaObservacao, texto.mid(55, 100), print::comp17);
    ++t.linha;
}

} // namespace zelta::layouts

namespace zelta::layouts {

namespace {

core::Decimal decimalDuasAreas(const QVariant& v) { return db::values::toDecimal(v); }
QString limpoDuasAreas(const QVariant& texto) { return zelta::TextoEmUmaLinha(zelta::RemoveAcentos(texto.toString())); }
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
        const int tamanho = int(m.value(QString::fromLatin1("DESCRICAO")).toString().size());
        if (tamanho > w) demanda_ += std::min(linhasDe(tamanho, w), d_.maximoOrcamentoMercadoria);
    }
    for (const QVariantHash& s : servicos_) {
        pendentes_ += 1;
        const int tamanho = int(s.value(QString::fromLatin1("DESCRICAO")).toString().size());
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
    totalMercadorias_ = totalMercadorias_ + decimalDuasAreas(m.value(QString::fromLatin1("VALOR_TOTAL")));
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
        textoNaPosicao(r_, linhaMercadoria_, d_.colunaDescricaoMercadoria, pecas[p], d_.fontesDescricaoMercadoria);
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
            totalServicos_ = totalServicos_ + decimalDuasAreas(s.value(QString::fromLatin1("VALOR_TOTAL")));
            if (d_.colunasServico) d_.colunasServico(s, linhaServico_);
            resto_ = limpoDuasAreas(s.value(QString::fromLatin1("DESCRICAO")));
        }
        textoNaPosicao(r_, linhaServico_, d_.colunaServico, resto_.left(largura), d_.fontesServico);
        resto_.remove(0, largura);
        if (resto_.size() >= 2) {
            if (passos == d_.passosServico && !d_.segundaPecaSempre) {
                if (d_.avancaAoEncher) ++linhaServico_;
                break;
            }
            ++linhaServico_;
            ++passos;
            textoNaPosicao(r_, linhaServico_, d_.colunaServico, zelta::TiraAcentos(resto_.left(largura)),
                           d_.fontesServico);
            resto_.remove(0, largura);
        }
        const core::Decimal irrf = decimalDuasAreas(s.value(QString::fromLatin1("IRRF")));
        if (d_.linhaRetencao && irrf > 0 && (d_.retencaoNoFim ? resto_.isEmpty() : comeca)) {
            ++linhaServico_;
            retido_ = retido_ + irrf * decimalDuasAreas(s.value(QString::fromLatin1("VALOR_TOTAL"))) / 100;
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
    const QString saida = QString::fromLatin1(d_.textoSaida);
    const QString entrada = QString::fromLatin1(d_.textoEntrada);
    if (totalMercadorias_ > 0)
        textoNaPosicao(r_, linhaMercadoria_, d_.colunaSaida,
                       saida + Picture(QString::fromLatin1("##,###,##0.00"), QVariant::fromValue(totalMercadorias_)));
    // Below a discount line, not over it.
    if (totalServicos_ > 0)
        textoNaPosicao(r_, linhaServico_ + (aposDesconto_ ? 1 : 0), d_.colunaSaida,
                       saida + Picture(QString::fromLatin1("##,###,##0.00"), QVariant::fromValue(totalServicos_)));
    d_.fechaPagina();
    r_.Novapagina();
    d_.abrePagina();
    linhaMercadoria_ = d_.linhaMercadoriaNova;
    linhaServico_ = d_.linhaServicoNova;
    mercadoriasNaPagina_ = 0;
    aposDesconto_ = false;
    if (totalMercadorias_ > 0) {
        textoNaPosicao(
            r_, linhaMercadoria_, d_.colunaEntradaMercadoria,
            entrada + Picture(QString::fromLatin1("###,###,##0.00"), QVariant::fromValue(totalMercadorias_)));
        mercadoriasNaPagina_ = 1;
        ++linhaMercadoria_;
    }
    if (totalServicos_ > 0) {
        textoNaPosicao(r_, linhaServico_, d_.colunaEntradaServico,
                       entrada + Picture(QString::fromLatin1("###,###,##0.00"), QVariant::fromValue(totalServicos_)));
        ++linhaServico_;
    }
}

} // namespace zelta::layouts

namespace zelta::layouts {

std::vector<Posicao> MapasJuntos(std::initializer_list<std::span<const Posicao>> mapas) {
    std::vector<Posicao> juntos;
    for (const auto& m : mapas) juntos.insert(juntos.end(), m.begin(), m.end());
    return juntos;
}

std::vector<Posicao> MapaDaFamilia(std::span<const Posicao> folha,
                                   std::initializer_list<std::pair<const char*, const char*>> colunas) {
    std::vector<Posicao> mapa(folha.begin(), folha.end());
    for (const auto& [nome, coluna] : colunas) {
        const QString daFolha = QString::fromLatin1(nome);
        const bool imprime =
            std::any_of(folha.begin(), folha.end(), [&](const Posicao& p) { return p.conteudo == daFolha; });
        if (!imprime) throw Exception(QStringLiteral("O papel não imprime o campo %1 que a família renomeia.").arg(daFolha));
        // Each row by the sheet's own name, so that one renaming never feeds another.
        for (size_t i = 0; i < mapa.size(); ++i)
            if (folha[i].conteudo == daFolha) mapa[i].conteudo = QString::fromLatin1(coluna);
    }
    return mapa;
}

} // namespace zelta::layouts
