// The Pelorra guide as data: a sheet of item rows whose notes have an area
// of their own (the boxed part takes the last rows of the other goods'
// body), and the boxed part's cells by where it closes the sheet.
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Pelorra.h"

#include "frame/U_Texto.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

using print::comp17;
using print::normal;
constexpr int T = 15;
constexpr int kLargura = 120;

const QString kItens = QStringLiteral("itens");
const QString kGuia = QStringLiteral("guia");
const QString kNotas = QStringLiteral("NOTAS_GUIA");
const QString kVerificaDiversos = QStringLiteral("verificaDiversos");
const QString kComestivel = QStringLiteral("comestivel");

Posicao celula(int linha, int coluna, const char* conteudo, const char* quando = "", print::Fontes fontes = comp17,
               bool ateBorda = false) {
    return {linha, coluna, QString::fromUtf8(conteudo), {}, fontes, QString::fromLatin1(quando), false, ateBorda};
}

const Posicao kItem[] = {
    {0, 7, QStringLiteral("CODIGO_PRODUTO_SIF"), {}, comp17, {}, true},
    {0, 20, QStringLiteral("DESCRICAO"), {}, comp17, {}, true},
    {0, 80, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, comp17, {}, true},
    {0, 101, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(10)}, comp17, {}, true},
    {0, 122, QStringLiteral("NATUREZA_VOLUME"), {}, comp17, {}, true},
};

// The boxed part, rows 27 to 40, over the row the run stands on. Where it
// closes the sheet moves the series' "3", the copies and the date line's
// pitch: an edible sheet the items fill (60, 89, condensed) or the last
// (53, 89, normal); another goods' sheet the items fill (53, 89, normal),
// one closed after them (53, 104, normal) or the last (53, 104, condensed).
const Posicao kNotasSerie[] = {
    celula(27, 26, "NOTAS"),
    celula(27, 60, "\"3\"", "serieUm+comestivel+!ultimaFolha"),
    celula(27, 53, "\"3\"", "serieUm+comestivel+ultimaFolha"),
    celula(27, 53, "\"3\"", "serieUm+!comestivel"),
    celula(27, 53, "SERIE", "!serieUm"),
};
// The sheet's own weight and quantity.
const Posicao kTotais[] = {
    {27, 80, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, comp17},
    {27, 101, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(10)}, comp17},
};
const Posicao kQuadro[] = {
    celula(27, 116, "GRAUS", "graus"),
    celula(29, 40, "PONTO_EMBARQUE"),
    celula(29, 104, "REMETENTE", "", comp17, true),
    celula(30, 40, "MARCA"),
    celula(30, 104, "CONSIGNATARIO", "", comp17, true),
    celula(31, 40, "SIF"),
    celula(31, 104, "EMBARCADOR", "", comp17, true),
    celula(32, 40, "TRANSPORTE"),
    celula(32, 104, "DESTINO", "", comp17, true),
    celula(33, 40, "HORA_LACRE", "hora"),
    celula(33, 104, "LACRE", "", comp17, true),
    celula(34, 89, "VIAS", "comestivel"),
    celula(34, 89, "VIAS", "!comestivel+!aposItens"),
    celula(34, 104, "VIAS", "!comestivel+aposItens"),
};
// The date line, condensed or normal by the same rule.
const Posicao kData[] = {
    {40, 49, QStringLiteral("PONTO_EMBARQUE"), {alinhaDireita(30)}},
    {40, 99, QStringLiteral("DIA")},
    {40, 113, QStringLiteral("MES")},
    {40, 143, QStringLiteral("ANO")},
};
std::vector<Posicao> dataEm(print::Fontes fontes, const char* quando) {
    std::vector<Posicao> mapa(std::begin(kData), std::end(kData));
    for (Posicao& p : mapa) {
        p.fontes = fontes;
        p.quando = QString::fromLatin1(quando);
    }
    return mapa;
}
const std::vector<Posicao> kDataCondensada = dataEm(comp17, "comestivel+!ultimaFolha");
const std::vector<Posicao> kDataNormal = dataEm(normal, "comestivel+ultimaFolha");
const std::vector<Posicao> kDataOutrosNormal = dataEm(normal, "!comestivel+!ultimaFolha");
const std::vector<Posicao> kDataOutrosCondensada = dataEm(comp17, "!comestivel+ultimaFolha");

// Edible goods: 13 item rows, the notes' area the same rows, the notes at
// its foot right after the item that leaves them free, else after the last
// item with one line of x under them. Other goods: 17 item rows, the boxed
// part over the last five, so the notes' area ends at row 26: its free rows
// struck out with x, the notes at their foot.
DescricaoLayout descricao(bool comestivel) {
    DescricaoLayout d;
    BandaLayout banda;
    banda.fonte = kItens;
    banda.tipos = {{{}, kItem}};
    FolhaLayout folha;
    folha.primeiraLinha = T;
    folha.linhas = comestivel ? 13 : 17;
    folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    folha.coluna = 8;
    folha.fontes = comp17;
    folha.risco = QString(kLargura, u'x');
    folha.colunaObservacao = kNotas;
    folha.larguraObservacao = kLargura;
    folha.maximoObservacao = 8;
    folha.rodapes = {{kGuia, kNotasSerie},          {kFonteFolha, kTotais}, {kGuia, kQuadro},
                     {kGuia, kDataCondensada},      {kGuia, kDataNormal},   {kGuia, kDataOutrosNormal},
                     {kGuia, kDataOutrosCondensada}};
    folha.depoisLinha = kVerificaDiversos;
    FolhaLayout::AreaNotas area;
    area.ultimaLinha = comestivel ? T + 12 : T + 11;
    area.dentroDosItens = comestivel;
    area.riscadasAteLimite = !comestivel;
    area.colunaRisco = comestivel ? 7 : 8;
    folha.areaNotas = area;
    banda.folha = folha;
    d.banda = banda;
    return d;
}

void imprime(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d) {
    print::RDprint& r = d.RDprint1;
    // The dialog gives the guide 136 columns at 20 cpi; the form's widest
    // places need more: a notes piece or the line of x from column 8 and the
    // date line's year at 143, both condensed (wider than a column at 20
    // cpi). Without them the year and the pieces' ends are lost.
    const Posicao extremos[] = {{0, 8, u'"' + QString(kLargura, u'x') + u'"', {}, comp17},
                                {40, 143, QStringLiteral("\"yy\""), {}, comp17}};
    r.TamanhoQteColunas = ColunasNecessarias(r.TamanhoQteColunas, {extremos}, r.FonteTamanhoPadrao);
    const bool comestivel = ComestivelNotaAvulsa() == 1;
    d.Q_Relatorio.first();
    LinhasLayout linhas = LinhasDoConjunto(d.Q_Relatorio);
    if (linhas.empty()) return;
    const QString memo = d.Memo1->toPlainText();
    for (QVariantHash& l : linhas) {
        l.insert(kNotas, memo);
        for (const QString& c : {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")})
            l.insert(c, core::Decimal::fromVariant(l.value(c)).toVariant());
    }
    const QString consignatario = linhas.front().value(QStringLiteral("CONSIGNATARIO")).toString();
    const QString embarcador = linhas.front().value(QStringLiteral("EMBARCADOR")).toString();

    DadosLayout dados;
    dados.linhas.insert(kItens, [&linhas] { return linhas; });
    dados.condicoes.insert(kComestivel, [comestivel] { return comestivel; });
    dados.condicoes.insert(QStringLiteral("serieUm"), [&d] { return d.edSerie->text() == QStringLiteral("1"); });
    dados.condicoes.insert(QStringLiteral("graus"), [&d] { return d.edGrau1->text() != QStringLiteral("0"); });
    dados.condicoes.insert(QStringLiteral("hora"), [&d] { return d.ZozazoDateTimeEdit3->time() != QTime(0, 0); });
    dados.ganchosLinha.insert(kVerificaDiversos, [&d](const PassoFolha& p) {
        d.VerificaDiversos(p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(),
                           p.atual.value(QStringLiteral("DESTINO")).toString());
    });
    const QDate hoje = QDate::currentDate();
    dados.camposLinha.insert(kGuia, [&, hoje](const QVariantHash& l, const QString& c) -> QVariant {
        if (c == u"SERIE") return d.edSerie->text();
        if (c == u"GRAUS") return d.edGrau1->text() + u' ' + d.edGrau2->text();
        if (c == u"CONSIGNATARIO") return consignatario;
        if (c == u"EMBARCADOR") return embarcador;
        if (c == u"SIF") return QStringLiteral("SIF - ") + l.value(QStringLiteral("SIF")).toString();
        if (c == u"TRANSPORTE")
            return d.edMeioTransporte->text().isEmpty() ? QStringLiteral("ROD: ") + d.edPlaca->text()
                                                        : d.edMeioTransporte->text();
        if (c == u"HORA_LACRE") return d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
        if (c == u"LACRE") return d.edNumeroLacre->text();
        if (c == u"VIAS") return Picture(QStringLiteral("00"), d.edVias->value());
        if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
        if (c == u"MES") return MesExtenso(hoje.month());
        if (c == u"ANO") return hoje.toString(QStringLiteral("yy"));
        return l.value(c);
    });
    ImprimeDescricao(r, descricao(comestivel), dados);
}

} // namespace

void ImprimeGuiaTransitoAvulsoPelorra(DialogoAvulso* forma) { imprime(**forma); }

} // namespace zelta::layouts
