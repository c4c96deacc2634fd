#include "layouts/certframe/U_Impressao_Certificado_Avulso_Calfora.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

const char* const kRegistroCertificadoCalfora = "\\Software\\Quorvane\\ZELTA\\Certificados\\Calfora";
const char* const kCidadePlantaCalforaPadrao = "FRIGORIFICO CALFORA LTDA - PARANAVAI";

namespace {

QString cidadePlanta() {
    core::UserSettings configuracao;
    if (configuracao.openKey(QString::fromLatin1(kRegistroCertificadoCalfora), false)) {
        const QString texto = configuracao.readString(QStringLiteral("CidadePlanta"));
        if (!texto.isEmpty()) return texto;
    }
    return QString::fromLatin1(kCidadePlantaCalforaPadrao);
}

struct Variante {
    bool norte = false;
};

// Calfora's sender and shipper: the report's, unless the sender is the
// plant itself: then company 3's name and the plant.
struct Remetentes {
    QString remetente, embarcador;
};
Remetentes remetentes(db::DataSet& q, Variante v) {
    Remetentes r{q.fieldByName("REMETENTE").asString(), q.fieldByName("EMBARCADOR").asString()};
    if (!v.norte && r.remetente == cidadePlanta()) {
        r.remetente =
            db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"), {},
                              QString())
                .toString();
        r.embarcador = QStringLiteral("FRIGORIFICO CALFORA LTDA");
    }
    return r;
}

Posicao celula(int linha, int coluna, const char* campo, const char* quando = "",
               print::Fontes fontes = print::comp17) {
    return {linha, coluna, QString::fromLatin1(campo), {}, fontes, QString::fromLatin1(quando)};
}

// The footer of the form, rows 24 to 34, over the row the page ends on; the
// north plant prints no page totals.
const Posicao kRodape[] = {
    celula(24, 22, "NOTAS"),
    celula(24, 52, "SERIE"),
    celula(24, 116, "GRAUS"),
    celula(26, 86, "REMETENTE"),
    celula(27, 86, "CONSIGNATARIO"),
    celula(28, 86, "EMBARCADOR"),
    celula(29, 29, "TRANSPORTE"),
    celula(29, 86, "DESTINO"),
    celula(30, 30, "HORA_LACRE"),
    celula(30, 86, "NUMERO_LACRE"),
    celula(31, 61, "VIAS"),
    celula(34, 76, "DIA", "", print::normal),
    celula(34, 86, "MES", "", print::normal),
    celula(34, 126, "ANO", "", print::normal),
};

// The page's own totals on the footer's first row.
const Posicao kTotais[] = {
    {24, 76, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, print::comp17},
    {24, 97, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(10)}, print::comp17},
};

// What the dialog's edits and state give the footers, else the row's column.
QVariant campoDialogo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, const QVariantHash& atual, const QString& c,
                      const QString& ano = QStringLiteral("yy")) {
    const QDate hoje = QDate::currentDate();
    if (c == u"SERIE") return d.edSerie->text();
    if (c == u"GRAUS") return d.edGrau1->text() + u' ' + d.edGrau2->text();
    if (c == u"CONSIGNATARIO") return d.ImprimeDiversos ? QStringLiteral("DIVERSOS") : d.Consignatario_Ini;
    if (c == u"DESTINO")
        return d.ImprimeDiversos ? QStringLiteral("DIVERSOS") : atual.value(QStringLiteral("DESTINO")).toString();
    if (c == u"HORA_LACRE") return d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
    if (c == u"NUMERO_LACRE") return d.edNumeroLacre->text();
    if (c == u"PLACA") return d.edPlaca->text();
    if (c == u"VIAS") return Picture(QStringLiteral("00"), d.edVias->value());
    if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
    if (c == u"MES") return MesExtenso(hoje.month());
    if (c == u"ANO") return hoje.toString(ano);
    return atual.value(c).toString();
}

QVariant campoRodape(TF_Rel_Nota_Avulsa_Certificado_Inspecao& d, Variante v, const Remetentes& rem,
                     const QVariantHash& atual, const QString& notas, const QString& c) {
    if (c == u"NOTAS") return notas;
    if (c == u"REMETENTE") return v.norte ? QStringLiteral("RIBANDRA DISTRIBUIDORA LTDA") : rem.remetente;
    if (c == u"EMBARCADOR") return v.norte ? atual.value(QStringLiteral("EMBARCADOR")).toString() : rem.embarcador;
    if (c == u"TRANSPORTE") return d.edMeioTransporte->text() + QStringLiteral(" - ") + d.edPlaca->text();
    return campoDialogo(d, atual, c);
}

// Frezzo's footer: MARCA only where the page changes before an item, the
// asterisks or the memo's first piece.
const Posicao kRodapeFrezzo[] = {
    celula(24, 22, "NOTAS"),
    celula(24, 52, "SERIE"),
    celula(24, 110, "TEMPERATURA"),
    celula(26, 90, "REMETENTE"),
    celula(27, 35, "MARCA", "marca"),
    celula(27, 90, "CONSIGNATARIO"),
    celula(28, 90, "EMBARCADOR"),
    celula(29, 50, "PLACA"),
    celula(29, 90, "DESTINO"),
    celula(30, 35, "HORA_LACRE"),
    celula(30, 90, "NUMERO_LACRE"),
    celula(34, 55, "CIDADE", "", print::normal),
    celula(34, 88, "DIA", "", print::normal),
    celula(34, 102, "MES", "", print::normal),
    celula(34, 129, "ANO", "", print::normal),
};

void imprime(DialogoAvulso* forma, Variante v) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    d.Q_Relatorio.first();
    const Remetentes rem = remetentes(d.Q_Relatorio, v);
    MembroCertificadoCurto m = GeometriaCertificadoMedio();
    // The north plant prints no page totals.
    m.quadro = {{kFonteQuadroCurto, kRodape}};
    if (!v.norte) m.quadro.push_back({kFonteFolha, kTotais});
    m.valorQuadro = [&d, v, rem](const QVariantHash& atual, const QVariantHash&, const QString& c) {
        return campoRodape(d, v, rem, atual, atual.value(QStringLiteral("NOTAS")).toString(), c);
    };
    ImpressaoCertificadoCurta impressao(d, m);
    impressao.itens();
    impressao.notasEstiloA();
    impressao.fim();
}

// Frezzo: the skeleton from row 14, ten lines, its own columns and footer;
// MARCA only on the footers of a page change before an item, the asterisks
// or the memo's first piece.
void imprimeFrezzo(DialogoAvulso* forma) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    MembroCertificadoCurto m = GeometriaCertificadoMedio();
    m.T = 14;
    m.N = 10;
    m.item.descricao = m.colNotas = m.colAsteriscos = 6;
    m.item.peso = 70;
    // The weight, right-aligned in 15 from column 70, ends on column 84: the
    // quantity keeps its right edge (column 92) but starts after the weight,
    // so its padding never covers the weight's last digits.
    m.item.quantidade = 85;
    m.item.larguraQuantidade = 8;
    m.item.natureza = 102;
    bool marca = false;
    m.fimPaginaLinha = [&marca](DialogoCertificado&, const QVariantHash&, const QVariantHash& seguinte) {
        marca = !seguinte.isEmpty() && seguinte.value(kPeca).toInt() <= 1;
    };
    m.quadro = {{kFonteQuadroCurto, kRodapeFrezzo}};
    m.valorQuadro = [&d](const QVariantHash& atual, const QVariantHash&, const QString& c) -> QVariant {
        if (c == u"TEMPERATURA") return QStringLiteral("Temp.: ") + d.edGrau1->text() + u' ' + d.edGrau2->text();
        if (c == u"CIDADE") return atual.value(QStringLiteral("CIDADE")).toString() + u',';
        return campoDialogo(d, atual, c);
    };
    m.condicoesQuadro.insert(QStringLiteral("marca"), [&marca] { return marca; });
    ImpressaoCertificadoCurta impressao(d, m);
    impressao.itens();
    impressao.notasEstiloA();
    impressao.fim();
}

// Blanks and control characters off both ends.
QString aparado(const QString& texto) {
    qsizetype i = 0, f = texto.size();
    while (i < f && (texto[i].isSpace() || texto[i].unicode() < 32)) ++i;
    while (f > i && (texto[f - 1].isSpace() || texto[f - 1].unicode() < 32)) --f;
    return texto.mid(i, f - i);
}

// Graniva on Calfora's form: twelve rows from row 11, the framed observation
// block at the foot of every page its items reach, "CONTINUA..." below a full
// page, a new certificate at each note number.
const Posicao kItemGraniva[] = {
    {0, 9, QStringLiteral("DESCRICAO"), {}, print::comp17, {}, true},
    {0, 76, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, print::comp17, {}, true},
    {0, 97, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(10)}, print::comp17, {}, true},
    {0, 110, QStringLiteral("NATUREZA_VOLUME"), {}, print::comp17, {}, true},
};
const QString kFonteGraniva = QStringLiteral("graniva");
const QString kObservacaoGraniva = QStringLiteral("OBSERVACAO_GRANIVA");
const QString kLinhaContinua = QStringLiteral("LINHA_CONTINUA");
const QString kDepoisItemGraniva = QStringLiteral("depoisItem");

const DescricaoLayout& descricaoGraniva() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_Impressao_Certificado_Avulso_Calfora (descricaoGraniva)"), [] {
        constexpr int F = 11, P = 12, W = 126;
        DescricaoLayout d;
        BandaLayout banda;
        banda.fonte = QStringLiteral("itens");
        banda.tipos = {{{}, kItemGraniva}};
        FolhaLayout folha;
        folha.primeiraLinha = F;
        folha.linhas = P;
        folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
        folha.coluna = 9;
        folha.fontes = print::comp17;
        folha.risco = QString(W, u'*');
        folha.colunaObservacao = kObservacaoGraniva;
        folha.larguraObservacao = W;
        folha.emBloco = FolhaLayout::ObservacaoEmBloco{QString(W, u'*') + QStringLiteral("Obs:"), u'X', false};
        folha.colunaNovaFolha = QStringLiteral("NOTAS");
        folha.textoContinua = QStringLiteral("CONTINUA...");
        folha.colunaContinua = 124;
        folha.fontesContinua = print::comp17;
        folha.colunaLinhaContinua = kLinhaContinua;
        folha.rodapes = {{kFonteGraniva, kRodape}, {kFonteFolha, kTotais}};
        folha.depoisLinha = kDepoisItemGraniva;
        banda.folha = folha;
        d.banda = banda;
        return d;
    }());
    return d;
}

void imprimeGraniva(DialogoAvulso* forma) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    const QString texto = d.Memo1->toPlainText();
    // The block is reserved only for a memo with more than blanks and control characters.
    const QString observacao = aparado(texto).isEmpty() ? QString() : texto.trimmed();
    d.RDprint1.OpcoesPreview.Preview = true;
    db::DataSet& q = d.Q_Relatorio;
    q.first();
    const Remetentes rem = remetentes(q, {});
    LinhasLayout linhas = LinhasDoConjunto(q);
    if (linhas.empty()) return;
    // "CONTINUA..." stands on the row below the page's last item row.
    for (QVariantHash& l : linhas) {
        l.insert(kObservacaoGraniva, observacao);
        l.insert(kLinhaContinua, 23);
        for (const QString& c : {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")})
            l.insert(c, core::Decimal::fromVariant(l.value(c)).toVariant());
    }
    const QString consignatario = linhas.front().value(QStringLiteral("CONSIGNATARIO")).toString();
    const QString destino = linhas.front().value(QStringLiteral("DESTINO")).toString();
    const auto numeroNota = [](const QVariantHash& l) {
        return core::Decimal::fromVariant(l.value(QStringLiteral("NOTAS")));
    };
    QVariantHash impressa = linhas.front(); // the last item row printed

    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("itens"), [&linhas] { return linhas; });
    dados.ganchosLinha.insert(kDepoisItemGraniva, [&](const PassoFolha& p) {
        impressa = p.linha;
        d.Consignatario_Ini = consignatario;
        d.Destino_Ini = destino;
        d.VerificaDiversos(p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(),
                           p.atual.value(QStringLiteral("DESTINO")).toString());
    });
    // A certificate closed by the next note's row shows the note it holds.
    dados.camposLinha.insert(kFonteGraniva, [&](const QVariantHash& atual, const QString& c) {
        const bool outraNota = (numeroNota(atual) <=> numeroNota(impressa)) != 0;
        const QString notas =
            outraNota ? numeroNota(impressa).toString() : atual.value(QStringLiteral("NOTAS")).toString();
        return campoRodape(d, {}, rem, atual, notas, c);
    });
    ImprimeDescricao(d.RDprint1, descricaoGraniva(), dados);
}

// Aurelca on its own form at 10 cpi: ten lines from row 12, "CONTINUA..." on
// the row after the last item, 90 asterisks and the memo in three pieces of
// 86 as further rows of the band, the consignee of the row the page ends on.
const QString kAsteriscosAurelca = QStringLiteral("ASTERISCOS");
const QString kPecaAurelca = QStringLiteral("PECA");
const QString kNotaAurelca = QStringLiteral("NOTA");
const QString kFonteAurelca = QStringLiteral("aurelca");
const QString kDepoisItemAurelca = QStringLiteral("depoisItem");

const Posicao kItemAurelca[] = {
    {0, 4, QStringLiteral("DESCRICAO"), {primeiros(50)}, print::comp17, {}, true},
    {0, 55, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(10)}, {}, {}, true},
    {0, 66, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(7)}, {}, {}, true},
    {0, 78, QStringLiteral("NATUREZA_VOLUME"), {}, {}, {}, true},
};
const Posicao kAsteriscosLinhaAurelca[] = {{0, 3, u'"' + QString(90, u'*') + u'"', {}, {}, {}, true}};
const Posicao kPecaLinhaAurelca[] = {{0, 4, kPecaAurelca, {}, {}, {}, true}};

// The footer, rows 24 to 34; the names of the form's right-hand boxes stop
// at the paper's edge.
const Posicao kRodapeAurelca[] = {
    {24, 12, QStringLiteral("NOTAS")},
    {24, 45, QStringLiteral("SERIE")},
    {24, 75, QStringLiteral("GRAUS")},
    {26, 18, QStringLiteral("REMETENTE")},
    {26, 56, QStringLiteral("CONSIGNATARIO"), {}, {}, {}, false, true},
    {27, 17, QStringLiteral("SIF")},
    {28, 23, QStringLiteral("\"AURELCA\"")},
    {28, 56, QStringLiteral("REMETENTE"), {}, {}, {}, false, true},
    {29, 18, QStringLiteral("PLACA")},
    {29, 53, QStringLiteral("DESTINO"), {}, {}, {}, false, true},
    {30, 24, QStringLiteral("HORA_LACRE")},
    {31, 13, QStringLiteral("NUMERO_LACRE")},
    {32, 55, QStringLiteral("VIAS")},
    {34, 47, QStringLiteral("PONTO_EMBARQUE"), {primeiros(21)}, print::comp17},
    {34, 66, QStringLiteral("DIA")},
    {34, 71, QStringLiteral("MES")},
    {34, 89, QStringLiteral("ANO")},
};

const DescricaoLayout& descricaoAurelca() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_Impressao_Certificado_Avulso_Calfora (descricaoAurelca)"), [] {
        DescricaoLayout d;
        BandaLayout banda;
        banda.fonte = QStringLiteral("itens");
        banda.tipos = {
            {kPecaAurelca, kPecaLinhaAurelca}, {kAsteriscosAurelca, kAsteriscosLinhaAurelca}, {{}, kItemAurelca}};
        FolhaLayout folha;
        folha.primeiraLinha = 12;
        folha.linhas = 10;
        folha.textoContinua = QStringLiteral("CONTINUA...");
        folha.colunaContinua = 4;
        folha.continuaAbaixo = 1;
        folha.colunaNaoItem = kNotaAurelca;
        // A full page takes the observation to a further page, without the asterisks there.
        folha.colunaForaDoTopo = kAsteriscosAurelca;
        folha.rodapes = {{kFonteAurelca, kRodapeAurelca}};
        folha.depoisLinha = kDepoisItemAurelca;
        banda.folha = folha;
        d.banda = banda;
        return d;
    }());
    return d;
}

void imprimeAurelca(DialogoAvulso* forma) {
    constexpr int N = 10, W = 86;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    print::RDprint& r = d.RDprint1;
    AplicaPagina(r, PaginaLayout{44, 94, {}, print::S10cpp, {}});
    db::DataSet& q = d.Q_Relatorio;
    q.first();
    LinhasLayout linhas = LinhasDoConjunto(q);
    if (linhas.empty()) return;
    for (QVariantHash& l : linhas)
        for (const QString& c : {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")})
            l.insert(c, core::Decimal::fromVariant(l.value(c)).toVariant());
    const QString consignatario = linhas.front().value(QStringLiteral("CONSIGNATARIO")).toString();
    const QString destino = linhas.front().value(QStringLiteral("DESTINO")).toString();
    // The notes' rows carry the last report row, which the footers then read.
    const QVariantHash ultima = linhas.back();
    const auto nota = [&ultima](const QString& tipo, const QVariant& texto) {
        QVariantHash l = ultima;
        l.insert(kNotaAurelca, true);
        l.insert(tipo, texto);
        return l;
    };
    const bool cheia = linhas.size() % N == 0;
    if (!cheia || d.linhasMemo() >= 1) linhas.push_back(nota(kAsteriscosAurelca, true));
    const QString memo = d.Memo1->toPlainText();
    const qsizetype L = aparado(memo).size();
    for (int inicio : {0, W, 2 * W}) {
        if (L <= inicio) break;
        linhas.push_back(nota(kPecaAurelca, DialogoCertificado::RemoveChar(memo.mid(inicio, W).trimmed())));
    }

    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("itens"), [&linhas] { return linhas; });
    dados.ganchosLinha.insert(kDepoisItemAurelca, [&](const PassoFolha& p) {
        if (p.linha.contains(kNotaAurelca)) return;
        d.Consignatario_Ini = consignatario;
        d.Destino_Ini = destino;
        d.VerificaDiversos(p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(),
                           p.atual.value(QStringLiteral("DESTINO")).toString());
    });
    dados.camposLinha.insert(kFonteAurelca, [&d](const QVariantHash& atual, const QString& c) -> QVariant {
        const auto coluna = [&atual](const char* nome) { return atual.value(QString::fromLatin1(nome)).toString(); };
        if (c == u"CONSIGNATARIO") return d.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna("CONSIGNATARIO");
        if (c == u"SIF") return QStringLiteral("AURELCA - SIF ") + coluna("SIF");
        if (c == u"HORA_LACRE")
            return d.ZozazoDateTimeEdit3->time() == QTime(0, 0)
                       ? QString()
                       : d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
        if (c == u"VIAS") return d.edVias->text();
        return campoDialogo(d, atual, c);
    });
    ImprimeDescricao(r, descricaoAurelca(), dados);
}

} // namespace

void ImprimeCertificadoAvulsoCalfora(DialogoAvulso* forma) { imprime(forma, {}); }
void ImprimeCertificadoAvulsoCalforaNorte(DialogoAvulso* forma) { imprime(forma, {true}); }
void ImprimeCertificadoAvulsoGraniva(DialogoAvulso* forma) { imprimeGraniva(forma); }
void ImprimeCertificadoAvulsoFrezzo(DialogoAvulso* forma) { imprimeFrezzo(forma); }
void ImprimeCertificadoAvulsoAurelca(DialogoAvulso* forma) { imprimeAurelca(forma); }

} // namespace zelta::layouts
