#include "layouts/LayoutKit.h"

#include "frame/LibraryFrame.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/print/Extenso.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

QString pedaco(const QString& texto, int inicio, int tamanho) { return texto.mid(inicio - 1, tamanho); }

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
    return core::formatFloat(mascara, comoNumero(valor), core::FormatSettings::brazilian());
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

QStringList ValorPorExtenso(double valor, int largura, int maximo) {
    print::TExtenso extenso;
    extenso.setValue(valor);
    QString texto = extenso.Text();
    for (QChar& c : texto)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    QStringList partes = PartesTexto(texto, largura, maximo);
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
        }
    }
    return atual();
}

QString TextoPosicao(const Posicao& p, const FonteDados& dados) {
    if (p.conteudo.startsWith(u'"'))
        return AplicaFormato(p.conteudo.mid(1, p.conteudo.size() - 2), p.formato);
    return AplicaFormato(dados(p.conteudo), p.formato);
}

void ImprimeMapa(print::RDprint& impressora, std::span<const Posicao> mapa, const FonteDados& dados, int L,
                 const Condicoes& condicoes) {
    for (const Posicao& p : mapa) {
        if (!p.quando.isEmpty()) {
            const auto it = condicoes.find(p.quando);
            if (it == condicoes.end())
                throw Exception(QStringLiteral("Condição de impressão desconhecida: %1").arg(p.quando));
            if (!it.value()())
                continue;
        }
        const QString texto = TextoPosicao(p, dados);
        if (texto.isEmpty())
            continue;
        const int linha = p.relativa ? L + p.linha : p.linha;
        if (p.fontes)
            impressora.ImpF(linha, p.coluna, texto, p.fontes);
        else
            impressora.Imp(linha, p.coluna, texto);
    }
}

int ColunasNecessarias(int declaradas, std::initializer_list<std::span<const Posicao>> mapas) {
    int colunas = declaradas;
    for (const auto& mapa : mapas)
        for (const Posicao& p : mapa) {
            // A literal's length is known: the whole of it reaches the page.
            const int largura = p.conteudo.startsWith(u'"') ? std::max(1, int(p.conteudo.size()) - 2) : 1;
            colunas = std::max(colunas, p.coluna + largura - 1);
        }
    return colunas;
}

QVariant ValorColuna(const db::DataSet& q, const char* coluna) {
    return q.fieldByName(QString::fromLatin1(coluna)).value();
}

QVariant ValorSeAberta(const db::DataSet& q, const char* coluna) {
    if (!q.active() || q.eof()) return {};
    return ValorColuna(q, coluna);
}

double ContagemSeAberta(const db::DataSet& q) {
    if (!q.active() || q.eof()) return 0;
    return q.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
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

std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<double>& totais, int R) {
    return PlanoContinuacao(totais, R, int(totais.size()));
}

std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<double>& totais, int R, int contados) {
    const int linhas = int(totais.size());
    const int N = contados;
    int B = PaginasContinuacao(N, R);
    double T = 0;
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
                                          const std::vector<double>& totais,
                                          const std::function<void(int item, int linha)>& imprimeItem,
                                          const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                          const std::function<void()>& cabecalho) {
    return ImprimeAreaContinuaLinhas(
        impressora, area, totais, int(totais.size()), [&](int item, int& linha) { imprimeItem(item, linha); },
        rodapeContinuacao, cabecalho);
}

ResultadoAreaContinua ImprimeAreaContinuaLinhas(print::RDprint& impressora, const AreaContinua& area,
                                                const std::vector<double>& totais, int contados,
                                                const std::function<void(int item, int& linha)>& imprimeItem,
                                                const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                                const std::function<void()>& cabecalho) {
    ResultadoAreaContinua r;
    r.linha = area.linhaInicial;
    for (const PassoContinuacao& p : PlanoContinuacao(totais, area.R, contados)) {
        switch (p.tipo) {
        case PassoContinuacao::TransporteEntrada:
            impressora.Imp(++r.linha, area.colunaEntrada, area.textoEntrada + Picture(area.mascaraEntrada, p.total));
            break;
        case PassoContinuacao::Item:
            imprimeItem(p.item, ++r.linha);
            break;
        case PassoContinuacao::TransporteSaida:
            impressora.Imp(++r.linha, area.colunaSaida, area.textoSaida + Picture(area.mascaraSaida, p.total));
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

QString TextoFolha(int folha, int folhas) {
    return QStringLiteral("Folha ") + Picture(QStringLiteral("00"), folha) + QStringLiteral(" / ") +
           Picture(QStringLiteral("00"), folhas);
}

} // namespace zelta::layouts
