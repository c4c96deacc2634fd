/*
 * Gathers the item rows and memo notes of a short certificate into one list, then describes that
 * list as a paged sheet band and prints it. The calls must run in print order: itens() first, then
 * one of the notes methods, then fim(), which alone prints. Each gathered row is a hash whose "#"
 * keys tell what kind of row it is and how it may break a page. While fim() prints, hooks write
 * page totals and the "DIVERSOS" decision back to the dialog, where the member's page-end routines
 * can read them.
 */
#include "layouts/certificates/U_CertificadoCurto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/core/Exception.h"

namespace zelta::layouts {

namespace {

// Trims both ends only; blanks and line breaks inside the text stay and count in its length.
QString aparado(const QString& texto) {
    qsizetype i = 0, f = texto.size();
    while (i < f && (texto[i].isSpace() || texto[i].unicode() < 32))
        ++i;
    while (f > i && (texto[f - 1].isSpace() || texto[f - 1].unicode() < 32))
        --f;
    return texto.mid(i, f - i);
}

} // namespace

// These keys are added to rows beside the report's own columns. Except for kPeca, fim() gives the
// same names to the band or the sheet, so a row tagged under another name would lose its effect.
// kPeca reaches only the member's page-end routines, through the row they receive.
const QString kNota = QStringLiteral("#NOTA");
const QString kAsteriscos = QStringLiteral("#ASTERISCOS");
const QString kNaoItem = QStringLiteral("#NAO_ITEM");
const QString kSemContinua = QStringLiteral("#SEM_CONTINUA");
const QString kForaDoTopo = QStringLiteral("#FORA_DO_TOPO");
const QString kSoComEspaco = QStringLiteral("#SO_COM_ESPACO");
const QString kPeca = QStringLiteral("#PECA");
const QString kLinhaContinua = QStringLiteral("#LINHA_CONTINUA");
const QString kColunaContinua = QStringLiteral("#COLUNA_CONTINUA");
const QString kTextoFinal = QStringLiteral("#TEXTO_FINAL");

// A text of 200 characters without blanks gives characters 1 to 82 for peca 0 and 83 to 164 for
// any other value; the last 36 are not returned. The rest is trimmed before the second cut, so
// blanks at the break do not use up its 82.
QString PecaObservacao82(const QString& observacao, int peca) {
    QString resto = observacao.trimmed();
    if (resto.isEmpty()) return {};
    const QString primeira = DialogoCertificado::RemoveChar(resto.left(82).trimmed());
    if (peca == 0) return primeira;
    resto = resto.mid(82).trimmed();
    return resto.isEmpty() ? QString() : DialogoCertificado::RemoveChar(resto.left(82).trimmed());
}

std::vector<Posicao> PosicoesItemCurto(const ItemCurto& item, int off) {
    return {
        {0, off + item.descricao, QStringLiteral("DESCRICAO"), {}, print::comp17, {}, true},
        {0, off + item.peso, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(item.larguraPeso)}, print::comp17, {}, true},
        {0,
         off + item.quantidade,
         QStringLiteral("QUANTIDADE"),
         {mascara("#,##0.00"), alinhaDireita(item.larguraQuantidade)},
         print::comp17,
         {},
         true},
        {0, off + item.natureza, QStringLiteral("NATUREZA_VOLUME"), {}, print::comp17, {}, true},
    };
}

// The "OBS: " prefix counts in the width. With largura 10, "ABCDEFG" becomes "OBS: ABCDE" and
// "FG********".
QStringList PecasObsCurtas(const QString& texto, int largura) {
    // A width of zero must be turned away before the loop, because removing zero characters would
    // never empty resto.
    QString resto = zelta::TextoEmUmaLinha(texto).trimmed();
    if (resto.isEmpty() || largura <= 0) return {};
    resto.prepend(QStringLiteral("OBS: "));
    QStringList pecas;
    while (!resto.isEmpty()) {
        QString peca = resto.left(largura);
        resto.remove(0, largura);
        peca += QString(largura - peca.size(), u'*');
        pecas.push_back(peca);
    }
    return pecas;
}

// The piece starts follow from W: 1, 1 + 126 = 127 and 127 + 126 = 253, so a change of W must move
// inicio2 and inicio3 too. The three special continuation columns stay 0, which leaves colContinua
// in force on every page.
MembroCertificadoCurto GeometriaCertificadoMedio() {
    MembroCertificadoCurto m;
    m.T = 11;
    m.N = 12;
    m.item.descricao = 9;
    m.item.peso = 76;
    m.item.quantidade = 97;
    m.item.natureza = 110;
    m.colContinua = 124;
    m.colNotas = 9;
    m.W = 126;
    m.K = 73;
    m.colAsteriscos = 9;
    m.inicio2 = 127;
    m.inicio3 = 253;
    m.primeiraNotaDesde = 1;
    return m;
}

// The end values are recorded on every call, before the early return, while the decision is taken
// once until ChecouDiversos is cleared. Consignatario_Ini and Destino_Ini must be set before that
// first call. A row that differs only in its destination does not count.
void DialogoCertificado::VerificaDiversos(const QString& consignatario, const QString& destino) {
    Consignatario_Fim = consignatario;
    Destino_Fim = destino;
    if (ChecouDiversos)
        return;
    ImprimeDiversos = Consignatario_Fim != Consignatario_Ini && Destino_Fim != Destino_Ini;
    ChecouDiversos = true;
}

void DialogoCertificado::VerificaDiversos() {
    const db::DataSet& r = relatorio();
    VerificaDiversos(r.fieldByName("CONSIGNATARIO").asString(), r.fieldByName("DESTINO").asString());
}

// Each break character becomes its own blank, so "A", CR, LF, "B" comes out with two blanks
// between the letters. Trimming goes first, so breaks at the ends vanish instead of leaving
// blanks.
QString DialogoCertificado::RemoveChar(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= u' ') ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ') --fim;
    QString r = texto.mid(inicio, fim - inicio);
    for (QChar& c : r)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return r;
}

// The geometry is copied but the dialog is held by reference, so the dialog must outlive this
// object. W may be 0, in which case the style B notes add nothing.
ImpressaoCertificadoCurta::ImpressaoCertificadoCurta(DialogoCertificado& dialogo, const MembroCertificadoCurto& membro)
    : d_(dialogo), m_(membro) {
    if (m_.N <= 0 || m_.W < 0 || m_.item.larguraPeso <= 0 || m_.item.larguraQuantidade <= 0)
        throw Exception(QStringLiteral("Geometria de certificado inválida: %1 itens por página.").arg(m_.N));
}

void ImpressaoCertificadoCurta::itens() {
    db::DataSet& q = d_.relatorio();
    q.first();
    itens(LinhasDoConjunto(q));
}

void ImpressaoCertificadoCurta::itens(const LinhasLayout& linhas) {
    // Each print decides "DIVERSOS" for itself, not once in the dialog's life.
    d_.ChecouDiversos = false;
    d_.ImprimeDiversos = false;
    for (const QVariantHash& l : linhas) linhas_.push_back(l);
    // Counts every row gathered so far, so items have to come before any note; a note already in
    // the list would be taken for an item in the full-page and finalDesde tests.
    itens_ = int(linhas_.size());
}

// Tags the last row in the list, so it must follow directly on the push of the row it is meant
// for. A column of 0 adds no tag, and the sheet's common column applies.
void ImpressaoCertificadoCurta::continuaEm(int coluna) {
    if (coluna > 0 && !linhas_.empty()) linhas_.back().insert(kColunaContinua, m_.off + coluna);
}

void ImpressaoCertificadoCurta::nota(const QString& texto, bool semContinua) {
    linhas_.push_back({{kNota, texto}, {kNaoItem, true}, {kSemContinua, semContinua}});
}

// With W 126 and starts 127 and 253, a trimmed memo of 130 characters yields two pieces and one of
// 253 yields three.
void ImpressaoCertificadoCurta::notasEstiloA() {
    const QString texto = d_.memo();
    // The closing asterisks never start a page; with no memo they need a free row.
    QVariantHash asteriscos{{kAsteriscos, QString(m_.K, u'*')}, {kNaoItem, true}, {kForaDoTopo, true}};
    if (d_.linhasMemo() < 1) asteriscos.insert(kSoComEspaco, true);
    linhas_.push_back(asteriscos);
    continuaEm(m_.colContinuaFechamento);
    const qsizetype L = aparado(texto).size();
    const struct {
        bool imprime;
        int inicio;
    } partes[] = {{L >= m_.primeiraNotaDesde, 1}, {L >= m_.inicio2 && m_.inicio2 > 0, m_.inicio2}, {L >= m_.inicio3 && m_.inicio3 > 0, m_.inicio3}};
    int peca = 0;
    for (const auto& p : partes)
        if (p.imprime) {
            // The starts count from 1 and mid() from 0, hence the minus one.
            nota(DialogoCertificado::RemoveChar(texto.mid(p.inicio - 1, m_.W).trimmed()));
            // Counts the pieces that print, not their place in the table: if the first is left
            // out, the next one gets number 1.
            linhas_.back().insert(kPeca, ++peca);
            continuaEm(peca == 1 ? m_.colContinuaNota1 : m_.colContinuaNotas);
        }
}

void ImpressaoCertificadoCurta::notasEstiloB() { notasObs(false, 0); }

void ImpressaoCertificadoCurta::notasCertificado(int linhaContinua) { notasObs(true, linhaContinua); }

void ImpressaoCertificadoCurta::notasObs(bool certificado, int linhaContinua) {
    if (m_.W <= 0)
        return;
    const QStringList pecas = PecasObsCurtas(aparado(d_.memo()), m_.W);
    // Set even when the memo yields no pieces, since the sheet uses it to strike out the rows left
    // free.
    risco_ = QString(m_.W, u'*');
    // With N = 12, 24 items fill the page exactly and 25 do not; a print without items never
    // counts as full.
    const bool cheia = itens_ > 0 && itens_ % m_.N == 0;
    // A guide's memo of blank lines still closes a full page: the next one
    // starts with its first struck-out row.
    if (!certificado && pecas.isEmpty() && cheia && d_.linhasMemo() >= 1) {
        // The struck-out row is an ordinary note, so it is what forces the new page here.
        nota(risco_);
        continuaEm(m_.colContinuaNota1);
        return;
    }
    // Only a memo that has lines continues the item pages with "CONTINUA...".
    bool semContinua = certificado ? linhaContinua <= 0 : d_.linhasMemo() < 1;
    bool primeira = true;
    for (const QString& parte : pecas) {
        nota(parte, semContinua);
        if (certificado && linhaContinua > 0)
            linhas_.back().insert(kLinhaContinua, linhaContinua);
        else if (!certificado && primeira)
            continuaEm(m_.colContinuaNota1);
        // In a guide only the first piece may bring "CONTINUA..."; the later ones suppress it. For
        // a certificate the value stays as it was.
        semContinua = !certificado || linhaContinua <= 0;
        primeira = false;
    }
}

void ImpressaoCertificadoCurta::fim() {
    const int o = m_.off;
    // The closing text a member prints beside its last item, once it has that many.
    std::vector<Posicao> item = PosicoesItemCurto(m_.item, o);
    // Every item row has this cell, but only the row tagged below carries a value for it.
    item.push_back({0, o + m_.colContinua, kTextoFinal, {}, print::comp17, {}, true});
    // Searches backwards because notes may follow the last item. With finalDesde 12, a print of 11
    // items gets no closing text.
    if (m_.finalDesde > 0 && itens_ >= m_.finalDesde)
        for (auto it = linhas_.rbegin(); it != linhas_.rend(); ++it)
            if (!it->value(kNaoItem).toBool()) {
                it->insert(kTextoFinal, m_.textoFinal);
                break;
            }
    const std::vector<Posicao> asteriscos = {{0, o + m_.colAsteriscos, kAsteriscos, {}, print::normal, {}, true}};
    const std::vector<Posicao> notas = {{0, o + m_.colNotas, kNota, {}, print::comp17, {}, true}};

    DescricaoLayout d;
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    // The row's key picks its cells: asterisks, note, or, for the entry without a key, an item.
    banda.tipos = {{kAsteriscos, asteriscos}, {kNota, notas}, {{}, item}};
    FolhaLayout folha;
    folha.primeiraLinha = m_.T;
    folha.linhas = m_.N;
    // The sheet keeps these sums, and totais reads them back under the same two names.
    folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    folha.coluna = o + m_.colNotas;
    folha.fontes = print::comp17;
    // Empty unless style B notes were gathered, so other prints strike out nothing.
    folha.risco = risco_;
    folha.textoContinua = kContinuaCurta;
    folha.colunaContinua = o + m_.colContinua;
    folha.fontesContinua = print::comp17;
    folha.colunaNaoItem = kNaoItem;
    folha.colunaSemContinua = kSemContinua;
    folha.colunaForaDoTopo = kForaDoTopo;
    folha.colunaSoComEspaco = kSoComEspaco;
    folha.colunaLinhaContinua = kLinhaContinua;
    folha.colunaColunaContinua = kColunaContinua;
    // Both hook names must match the keys inserted in dados.ganchosLinha below.
    folha.ganchoRodape = QStringLiteral("fimPagina");
    folha.depoisLinha = QStringLiteral("diversos");
    folha.blocosRodape = m_.quadro;
    banda.folha = folha;
    d.banda = banda;
    // The band's rows: the report's item rows, its notes, stars and closing text.
    d.colunas.insert(banda.fonte, ColunasDoConjunto(d_.relatorio(), {kNota, kAsteriscos, kTextoFinal}));

    QString consignatario =
        linhas_.empty() ? QString() : linhas_.front().value(QStringLiteral("CONSIGNATARIO")).toString();
    if (m_.corteConsignatario > 0) consignatario = consignatario.left(m_.corteConsignatario);
    const QString destino = linhas_.empty() ? QString() : linhas_.front().value(QStringLiteral("DESTINO")).toString();
    auto totais = [this](const PassoFolha& p) {
        d_.Total_Quantidade = core::Decimal::fromVariant(p.somas.value(QStringLiteral("QUANTIDADE")));
        d_.Total_Peso = core::Decimal::fromVariant(p.somas.value(QStringLiteral("PESO")));
    };
    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("itens"), [this] { return linhas_; });
    QVariantHash ultimoItem;
    for (const QVariantHash& l : linhas_)
        if (!l.value(kNaoItem).toBool()) ultimoItem = l;
    // The report row the page ends on: the next item's at a page change, the
    // last item's at the end; and the band's row that follows the page.
    QVariantHash fimAtual, fimSeguinte;
    // With 13 items and N = 12, the first page ends on item 13, which is p.atual. When a note or
    // nothing follows, ultimoItem stands in. Totals and both rows are set before the member's
    // routines run, because those routines read them.
    dados.ganchosLinha.insert(QStringLiteral("fimPagina"), [&, totais, ultimoItem](const PassoFolha& p) {
        totais(p);
        fimAtual = p.atual.isEmpty() || p.atual.value(kNaoItem).toBool() ? ultimoItem : p.atual;
        fimSeguinte = p.atual;
        if (m_.fimPagina) m_.fimPagina(d_);
        if (m_.fimPaginaLinha) m_.fimPaginaLinha(d_, fimAtual, fimSeguinte);
    });
    // Reads the two rows by reference, so it sees the values that the page-end hook has just
    // stored.
    if (m_.valorQuadro)
        dados.campos.insert(kFonteQuadroCurto, [this, &fimAtual, &fimSeguinte](const QString& nome) {
            return m_.valorQuadro(fimAtual, fimSeguinte, nome);
        });
    for (auto it = m_.listasQuadro.begin(); it != m_.listasQuadro.end(); ++it) dados.linhas.insert(it.key(), it.value());
    for (auto it = m_.condicoesQuadro.begin(); it != m_.condicoesQuadro.end(); ++it)
        dados.condicoes.insert(it.key(), it.value());
    dados.ganchosLinha.insert(QStringLiteral("diversos"), [&, totais](const PassoFolha& p) {
        if (p.linha.value(kNaoItem).toBool()) return;
        // After the last item the report stands on it.
        const QVariantHash& atual = p.atual.value(kNaoItem).toBool() ? p.linha : p.atual;
        // The first row's values go in before VerificaDiversos compares against them. As the first
        // call decides, rows 1 and 2 alike and row 3 different leave ImprimeDiversos false.
        d_.Consignatario_Ini = consignatario;
        d_.Destino_Ini = destino;
        totais(p);
        d_.VerificaDiversos(atual.value(QStringLiteral("CONSIGNATARIO")).toString(),
                            atual.value(QStringLiteral("DESTINO")).toString());
    });
    VerificaDescricao(QStringLiteral("U_CertificadoCurto"), d);
    // The hooks refer to locals of fim(), so dados must not be kept beyond this call. The gathered
    // rows are not cleared afterwards: a second print needs a new object, or it would repeat them.
    ImprimeDescricao(d_.impressora(), d, dados);
}

} // namespace zelta::layouts
