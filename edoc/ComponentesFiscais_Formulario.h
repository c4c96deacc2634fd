#pragma once
// The drawing kit of the components' printed forms (DACTE, DANFE, DAMDFE):
// framed fields with a small caption over the value, grey section bands,
// and the display of the documents' numbers, tax ids and decimals.
#include "edoc/ComponentesFiscais_Xml.h"

#include "platform/print/Barcode.h"
#include "platform/print/Document.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/TextWrap.h"

#include <QColor>
#include <QDomElement>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace zelta::componentes {

inline QList<QDomElement> todos(const QDomElement& raiz, const QString& nome) {
    QList<QDomElement> l;
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (nomeLocal(e) == nome) l << e;
        l << todos(e, nome);
    }
    return l;
}

inline QString texto(const QDomElement& raiz, const char* nome) {
    return primeiro(raiz, QString::fromLatin1(nome)).text().trimmed();
}

// A decimal of the XML ("1234.5") as the form shows it ("1.234,50"), exactly.
inline QString valor(const QString& decimal, int casas = 2) {
    QString t = decimal.trimmed();
    if (t.isEmpty()) return QString();
    const bool negativo = t.startsWith(u'-');
    if (negativo) t.remove(0, 1);
    QString inteira = t.section(u'.', 0, 0), fracao = t.section(u'.', 1, 1);
    fracao = fracao.leftJustified(casas, u'0').left(casas);
    if (inteira.isEmpty()) inteira = QStringLiteral("0");
    QString agrupada;
    for (qsizetype i = 0; i < inteira.size(); ++i) {
        if (i > 0 && (inteira.size() - i) % 3 == 0) agrupada += u'.';
        agrupada += inteira[i];
    }
    return (negativo ? QStringLiteral("-") : QString()) + agrupada + (casas > 0 ? u',' + fracao : QString());
}

inline QString documentoFormatado(const QDomElement& parte) {
    const QString cnpj = texto(parte, "CNPJ");
    if (cnpj.size() == 14)
        return cnpj.left(2) + u'.' + cnpj.mid(2, 3) + u'.' + cnpj.mid(5, 3) + u'/' + cnpj.mid(8, 4) + u'-' + cnpj.mid(12);
    const QString cpf = texto(parte, "CPF");
    if (cpf.size() == 11) return cpf.left(3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9);
    return cnpj + cpf;
}

// A document's number as the forms print it: nine digits in groups of
// three ("000.012.345").
inline QString numeroDoDocumento(const QString& numero) {
    const QString t = numero.trimmed();
    if (t.isEmpty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return t;
    const QString nove = t.rightJustified(9, u'0');
    return nove.left(3) + u'.' + nove.mid(3, 3) + u'.' + nove.mid(6);
}

// A CEP as "78050-000"; a phone as "(65) 3611-2000" (or "(65) 99611-2000").
inline QString cepFormatado(const QString& cep) {
    const QString t = cep.trimmed();
    return t.size() == 8 ? t.left(5) + u'-' + t.mid(5) : t;
}
inline QString foneFormatado(const QString& fone) {
    const QString t = fone.trimmed();
    if (t.size() != 10 && t.size() != 11) return t;
    return u'(' + t.left(2) + QStringLiteral(") ") + t.mid(2, t.size() - 6) + u'-' + t.right(4);
}

// The key in groups of four digits, as printed below its barcode.
inline QString chaveFormatada(const QString& chave) {
    QStringList grupos;
    for (qsizetype i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
    return grupos.join(u' ');
}

inline QString deTabela(const char* const* tabela, int tamanho, const QString& codigo) {
    bool ok = false;
    const int i = codigo.toInt(&ok);
    return ok && i >= 0 && i < tamanho ? QString::fromUtf8(tabela[i]) : codigo;
}

// The authority's authorisation (the infProt of protNFe, protCTe or
// protMDFe): an event's protocol handed over with the document is no
// authorisation.
inline QDomElement autorizacao(const QDomElement& raiz) { return primeiro(raiz, QStringLiteral("infProt")); }

// The protocol field's text: the authority's protocol and the time it was
// given; without one, an EPEC note shows its registered EPEC's protocol, and
// `fraseContingencia` shows only when the document was issued in
// contingency (tpEmis other than 1), else nothing: a note merely lacking its
// protocol was not issued in contingency.
inline QString protocoloImpresso(const QDomElement& raiz, const QDomElement& ide, const QString& fraseContingencia) {
    const QDomElement prot = autorizacao(raiz);
    const QString protocolo = texto(prot, "nProt");
    if (!protocolo.isEmpty()) return protocolo + QStringLiteral(" - ") + dataHoraImpressa(texto(prot, "dhRecbto"));
    const QString tpEmis = texto(ide, "tpEmis");
    if (tpEmis == u"4")
        for (const QDomElement& ev : todos(raiz, QStringLiteral("retEvento"))) {
            const QString situacao = texto(ev, "cStat");
            if (texto(ev, "tpEvento") == u"110140" && (situacao == u"135" || situacao == u"136") &&
                !texto(ev, "nProt").isEmpty())
                return QStringLiteral("EPEC ") + texto(ev, "nProt") + QStringLiteral(" - ") +
                       dataHoraImpressa(texto(ev, "dhRegEvento"));
        }
    return !tpEmis.isEmpty() && tpEmis != u"1" ? fraseContingencia : QString();
}

// The lines of a list spread over the sheets: as many as fit on the first
// sheet (`primeira`, none when its blocks leave no room), then `seguintes` on
// each further one. There is always a first sheet; a line is never dropped.
inline QList<QStringList> repartePorFolhas(const QStringList& linhas, qsizetype primeira, qsizetype seguintes) {
    QList<QStringList> folhas{linhas.mid(0, std::max<qsizetype>(0, primeira))};
    for (qsizetype i = folhas.first().size(); i < linhas.size(); i += std::max<qsizetype>(1, seguintes))
        folhas << linhas.mid(i, std::max<qsizetype>(1, seguintes));
    return folhas;
}

// How many lines of text in `fonte` a box `altura` points high holds.
inline qsizetype linhasQueCabem(double altura, const QFont& fonte) {
    const double entrelinha = print::pointMetrics(fonte).lineSpacing();
    return altura <= 0 || entrelinha <= 0 ? 0 : qsizetype((altura + 0.01) / entrelinha);
}

class TDesenhoFormulario {
public:
    explicit TDesenhoFormulario(print::Page& pagina) : p_(pagina) {}

    // A framed field: its caption small at the top, the value below.
    void campo(double x, double y, double w, double h, const QString& rotulo, const QString& conteudo,
               int tamanho = 8, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop) {
        caixa(x, y, w, h);
        print::Item r;
        r.rect = QRectF(x + 2, y + 1, w - 4, 8);
        r.text = rotulo;
        r.font = QFont(QStringLiteral("Helvetica"), 5, QFont::Bold);
        p_.add(r);
        print::Item v;
        v.rect = QRectF(x + 2, y + 9, w - 4, h - 10);
        v.text = conteudo;
        v.font = QFont(QStringLiteral("Helvetica"), tamanho, negrito ? QFont::Bold : QFont::Normal);
        v.alignment = alinhamento;
        v.name = rotulo;
        p_.add(v);
    }
    void caixa(double x, double y, double w, double h) {
        print::Item c;
        c.kind = print::ItemKind::Box;
        c.rect = QRectF(x, y, w, h);
        p_.add(c);
    }
    void textoLivre(double x, double y, double w, double h, const QString& t, int tamanho, bool negrito,
                    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop, const QString& nome = {}) {
        print::Item v;
        v.rect = QRectF(x, y, w, h);
        v.text = t;
        v.font = QFont(QStringLiteral("Helvetica"), tamanho, negrito ? QFont::Bold : QFont::Normal);
        v.alignment = alinhamento;
        v.name = nome;
        p_.add(v);
    }
    void faixa(double x, double y, double w, const QString& titulo) {
        print::Item f;
        f.kind = print::ItemKind::Box;
        f.rect = QRectF(x, y, w, 10);
        f.fill = QColor(225, 225, 225);
        p_.add(f);
        textoLivre(x, y + 1, w, 9, titulo, 6, true, Qt::AlignHCenter | Qt::AlignTop);
    }
    // The key's Code 128 centred in the framed area (x, y, w, h), its quiet
    // zones kept clear of the frame lines on both sides.
    void barrasDaChave(double x, double y, double w, double h, const QString& chave) {
        // 0.19 mm: the narrowest module an office printer keeps readable.
        constexpr double kModuloMinimo = 0.19 * 72 / 25.4;
        constexpr double kFolgaDaMoldura = 1;
        print::Item barras = print::barcode::linearItemWithQuietZones(
            print::barcode::code128(chave), QRectF(x + kFolgaDaMoldura, y + 3, w - 2 * kFolgaDaMoldura, h - 6), chave,
            kModuloMinimo);
        barras.name = QStringLiteral("CODIGO DE BARRAS");
        p_.add(barras);
    }
    // A mark across the whole sheet (homologation, cancellation): large grey
    // letters centred on `yCentro`, drawn under the form so that no field or
    // barcode is covered.
    void marcaAtravessada(double yCentro, const QString& titulo, const QString& detalhe = {}) {
        const double w = p_.size().width();
        print::Item t;
        t.rect = QRectF(0, yCentro - 34, w, 46);
        t.text = titulo;
        t.font = QFont(QStringLiteral("Helvetica"), 40, QFont::Bold);
        t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        t.color = QColor(170, 170, 170);
        t.name = QStringLiteral("MARCA");
        std::vector<print::Item>& itens = p_.items();
        itens.insert(itens.begin(), t);
        if (detalhe.isEmpty()) return;
        print::Item d = t;
        d.rect = QRectF(0, yCentro + 12, w, 20);
        d.text = detalhe;
        d.font = QFont(QStringLiteral("Helvetica"), 14, QFont::Bold);
        d.name = QStringLiteral("MARCA.DETALHE");
        itens.insert(itens.begin() + 1, d);
    }
    print::Page& pagina() { return p_; }

private:
    print::Page& p_;
};

// The entries of a list as lines of a column `largura` points wide in
// `fonte`: an entry longer than its column goes on, indented, on the next.
inline QStringList linhasDaLista(const QStringList& entradas, const QFont& fonte, double largura) {
    QStringList linhas;
    for (const QString& entrada : entradas) {
        const QStringList partes = print::wrapText(entrada, fonte, largura);
        for (qsizetype i = 0; i < partes.size(); ++i)
            linhas << (i == 0 ? partes[i] : QStringLiteral("    ") + partes[i]);
    }
    return linhas;
}

// A list framed in (x, y, w, h), its lines in `colunas` columns of
// `porColuna` lines each: down the first column, then the next.
inline void listaEmColunas(TDesenhoFormulario& f, double x, double y, double w, double h, const QStringList& linhas,
                           qsizetype porColuna, int colunas, int tamanho, const QString& nome) {
    f.caixa(x, y, w, h);
    const double wc = w / colunas;
    // Each line placed on its own: the device's line spacing may differ a
    // little from the measured one, which over a long column would push its
    // last lines out of the box.
    const double entrelinha = print::pointMetrics(QFont(QStringLiteral("Helvetica"), tamanho)).lineSpacing();
    for (qsizetype i = 0; i < linhas.size() && porColuna > 0; ++i) {
        const qsizetype coluna = i / porColuna, linha = i % porColuna;
        if (coluna >= colunas) break;
        f.textoLivre(x + double(coluna) * wc + 4, y + 2 + double(linha) * entrelinha, wc - 8, entrelinha * 1.5,
                     linhas[i], tamanho, false, Qt::AlignLeft | Qt::AlignTop, nome);
    }
}

// A document of the test environment: "SEM VALOR FISCAL" across every sheet.
inline void marcaHomologacao(print::Document& d, const QString& detalhe) {
    for (int i = 0; i < d.pageCount(); ++i) {
        print::Page& pagina = d.page(i);
        TDesenhoFormulario(pagina).marcaAtravessada(pagina.size().height() * 0.75, QStringLiteral("SEM VALOR FISCAL"),
                                                    detalhe);
    }
}

// The issuer's block of a form: name, address, CNPJ, state registry and phone (the emit element).
inline void blocoEmitente(TDesenhoFormulario& f, double x, double y, double w, double h, const QDomElement& emitente) {
    const QDomElement ender = primeiro(emitente, QStringLiteral("enderEmit"));
    f.campo(x, y, w, h, QStringLiteral("EMITENTE"),
            texto(emitente, "xNome") + u'\n' + texto(ender, "xLgr") + QStringLiteral(", ") + texto(ender, "nro") +
                u'\n' + texto(ender, "xBairro") + QStringLiteral(" - ") + texto(ender, "xMun") + QStringLiteral(" - ") +
                texto(ender, "UF") + QStringLiteral("  CEP: ") + cepFormatado(texto(ender, "CEP")) + u'\n' +
                QStringLiteral("CNPJ: ") + documentoFormatado(emitente) + QStringLiteral("   IE: ") +
                texto(emitente, "IE") + u'\n' + QStringLiteral("Fone: ") + foneFormatado(texto(ender, "fone")),
            7);
}

} // namespace zelta::componentes
