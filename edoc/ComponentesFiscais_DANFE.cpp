// The DANFE, the printed form of an NF-e, drawn from the note's XML (its
// nfeProc, or the signed NFe of a note in contingency): the issuer and the
// note's identification with the key's Code 128, the authority's protocol,
// the recipient, the instalments, the tax totals, the carrier and volumes,
// the products (continued on further pages) and the additional data.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Formulario.h"

#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/print/Barcode.h"
#include "platform/print/Document.h"
#include "platform/print/Outputs.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/TextWrap.h"

#include <QDomDocument>
#include <QDomElement>

namespace zelta {

namespace {

using componentes::chaveFormatada;
using componentes::deTabela;
using componentes::documentoFormatado;
using componentes::nomeLocal;
using componentes::primeiro;
using componentes::texto;
using componentes::todos;
using componentes::valor;
using TDesenho = componentes::TDesenhoFormulario;
// "2026-12-17..." as "17/12/2026", a date alone (an instalment's) too.
QString data(const QString& t) {
    const QString d = t.trimmed();
    return d.size() >= 10 && d[4] == u'-' ? d.mid(8, 2) + u'/' + d.mid(5, 2) + u'/' + d.left(4) : d;
}

const char* const kModalidadesFrete[] = {"0-Por conta do Emitente", "1-Por conta do Destinatário",
                                         "2-Por conta de Terceiros", "3-Próprio por conta do Remetente",
                                         "4-Próprio por conta do Destinatário"};

constexpr double kMargem = 20;
constexpr double kAlturaItem = 11;

// A decimal of the XML holds a value other than zero.
bool naoZero(const QString& decimal) {
    return std::any_of(decimal.begin(), decimal.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
}

// The second barcode of a note issued on security forms (FS, FS-DA): the
// recipient's state (99 abroad) and CNPJ or CPF (zeros abroad), the note's
// total in cents, whether it carries own and substitution ICMS, the day of
// issue and the check digit of the keys, 36 digits in all. Empty when the
// note lacks what it is made of.
QString dadosDaNFe(const QDomElement& inf) {
    const QDomElement dest = primeiro(inf, QStringLiteral("dest"));
    const QDomElement enderDest = primeiro(dest, QStringLiteral("enderDest"));
    const QDomElement tot = primeiro(inf, QStringLiteral("ICMSTot"));
    const bool exterior = texto(enderDest, "UF") == u"EX";
    const QString total = texto(tot, "vNF");
    const QString inteira = total.section(u'.', 0, 0), centavos = total.section(u'.', 1, 1).leftJustified(2, u'0');
    const QString digitos = (exterior ? QStringLiteral("99") : texto(enderDest, "cMun").left(2)) +
                            texto(primeiro(inf, QStringLiteral("ide")), "tpEmis") +
                            (exterior ? QString() : texto(dest, "CNPJ") + texto(dest, "CPF")).rightJustified(14, u'0') +
                            (inteira + centavos.left(2)).rightJustified(14, u'0') +
                            (naoZero(texto(tot, "vICMS")) ? u'1' : u'2') + (naoZero(texto(tot, "vST")) ? u'1' : u'2') +
                            texto(primeiro(inf, QStringLiteral("ide")), "dhEmi").mid(8, 2);
    if (digitos.size() != 35 || !std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return digitos + QString::number(core::digitoModulo11(digitos));
}

// Issued on security forms (FS, FS-DA) and printed before the authority
// knows it: the form carries the note's data in a second barcode.
bool emFormularioDeSeguranca(const QDomElement& raiz, const QDomElement& ide) {
    const QString tpEmis = texto(ide, "tpEmis");
    return (tpEmis == u"2" || tpEmis == u"5") && texto(componentes::autorizacao(raiz), "nProt").isEmpty();
}

// The head every page carries: issuer, identification, key and protocol.
double cabecalho(TDesenho& f, const QDomElement& raiz, const QDomElement& inf, const QString& chave, int folha,
                 int folhas, double topo = kMargem) {
    const double m = kMargem, W = print::kA4WidthPt - 2 * m;
    double y = topo;
    const QDomElement ide = primeiro(inf, QStringLiteral("ide"));
    const QDomElement emitente = primeiro(inf, QStringLiteral("emit"));
    const QDomElement ender = primeiro(emitente, QStringLiteral("enderEmit"));
    f.campo(m, y, 230, 86, QStringLiteral("EMITENTE"),
            texto(emitente, "xNome") + u'\n' + texto(ender, "xLgr") + QStringLiteral(", ") + texto(ender, "nro") +
                u'\n' + texto(ender, "xBairro") + QStringLiteral(" - ") + texto(ender, "xMun") + QStringLiteral(" - ") +
                texto(ender, "UF") + QStringLiteral("  CEP: ") + componentes::cepFormatado(texto(ender, "CEP")) +
                u'\n' + QStringLiteral("Fone: ") + componentes::foneFormatado(texto(ender, "fone")),
            7);
    f.caixa(m + 230, y, 110, 86);
    f.textoLivre(m + 232, y + 3, 106, 14, QStringLiteral("DANFE"), 12, true, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("DANFE"));
    f.textoLivre(m + 232, y + 17, 106, 16, QStringLiteral("DOCUMENTO AUXILIAR DA\nNOTA FISCAL ELETRÔNICA"), 6, false,
                 Qt::AlignHCenter | Qt::AlignTop);
    // The type, number, series and sheet in bold 10 pt, the least the
    // taxpayer's manual allows for them.
    const QString tipo = texto(ide, "tpNF");
    f.textoLivre(m + 232, y + 33, 106, 52,
                 QStringLiteral("%1\nNº %2\nSÉRIE %3\nFOLHA %4/%5")
                     .arg(tipo == u"0" ? QStringLiteral("0 - ENTRADA") : QStringLiteral("1 - SAÍDA"),
                          componentes::numeroDoDocumento(texto(ide, "nNF")), texto(ide, "serie"))
                     .arg(folha)
                     .arg(folhas),
                 10, true, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("NUMERO"));
    const double xi = m + 340, wi = W - 340;
    f.caixa(xi, y, wi, 36);
    f.barrasDaChave(xi, y, wi, 36, chave);
    f.campo(xi, y + 36, wi, 24, QStringLiteral("CHAVE DE ACESSO"), chaveFormatada(chave), 7, true);
    const QString dados = emFormularioDeSeguranca(raiz, ide) ? dadosDaNFe(inf) : QString();
    if (!dados.isEmpty()) f.barrasDaChave(xi, y + 60, wi, 26, dados);
    // Wrapped: in one line it ran past the box and lost its end.
    if (dados.isEmpty())
        f.textoLivre(xi + 2, y + 62, wi - 4, 24,
                     print::wrapText(QStringLiteral("Consulta de autenticidade no portal nacional da NF-e "
                                                    "www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"),
                                     QFont(QStringLiteral("Helvetica"), 6), wi - 4)
                         .join(u'\n'),
                     6, false, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("CONSULTA"));
    y += 86;
    f.campo(m, y, 340, 22, QStringLiteral("NATUREZA DA OPERAÇÃO"), texto(ide, "natOp"));
    if (!dados.isEmpty())
        f.campo(m + 340, y, W - 340, 22, QStringLiteral("DADOS DA NF-E"), chaveFormatada(dados), 7, true);
    else
        f.campo(m + 340, y, W - 340, 22, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                componentes::protocoloImpresso(raiz, ide, QStringLiteral("DANFE emitido em contingência")), 7, true);
    y += 22;
    f.campo(m, y, W / 3, 22, QStringLiteral("INSCRIÇÃO ESTADUAL"), texto(emitente, "IE"));
    f.campo(m + W / 3, y, W / 3, 22, QStringLiteral("INSC. ESTADUAL DO SUBST. TRIB."), texto(emitente, "IEST"));
    f.campo(m + 2 * W / 3, y, W / 3, 22, QStringLiteral("CNPJ / CPF"), documentoFormatado(emitente));
    return y + 24;
}

// The receipt stub at the top of the first sheet, cut off along its line
// and kept by the issuer as the proof of delivery.
constexpr double kAlturaCanhoto = 42;
void canhoto(TDesenho& f, const QDomElement& inf) {
    const double m = kMargem, W = print::kA4WidthPt - 2 * m;
    const QDomElement ide = primeiro(inf, QStringLiteral("ide"));
    const QString recebemos = QStringLiteral(
                                  "RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL "
                                  "ELETRÔNICA INDICADA AO LADO")
                                  .arg(texto(primeiro(inf, QStringLiteral("emit")), "xNome").toUpper());
    f.caixa(m, m, W - 110, 16);
    f.textoLivre(m + 2, m + 1, W - 114, 15,
                 print::wrapText(recebemos, QFont(QStringLiteral("Helvetica"), 6), W - 114).join(u'\n'), 6, false,
                 Qt::AlignLeft | Qt::AlignTop, QStringLiteral("CANHOTO"));
    f.campo(m, m + 16, 120, 18, QStringLiteral("DATA DE RECEBIMENTO"), QString());
    f.campo(m + 120, m + 16, W - 230, 18, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
    f.caixa(m + W - 110, m, 110, 34);
    f.textoLivre(m + W - 108, m + 2, 106, 32,
                 QStringLiteral("NF-e\nNº %1\nSÉRIE %2")
                     .arg(componentes::numeroDoDocumento(texto(ide, "nNF")), texto(ide, "serie")),
                 8, true, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("CANHOTO.NUMERO"));
    print::Item corte;
    corte.kind = print::ItemKind::Line;
    corte.rect = QRectF(QPointF(m, m + 38), QPointF(m + W, m + 38));
    corte.penWidth = 0.3;
    f.pagina().add(corte);
}

// The columns of the products' table: caption, width, field and decimals (-1: text).
struct TColunaProduto {
    const char* titulo;
    double largura;
    const char* campo;
    int casas;
};
// The widths fill the frame (555.28 pt between the margins).
const TColunaProduto kColunas[] = {
    {"CÓDIGO", 40, "cProd", -1},    {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 140, "xProd", -1},
    {"NCM/SH", 36, "NCM", -1},      {"CST", 20, "CST", -1},
    {"CFOP", 20, "CFOP", -1},       {"UN", 18, "uCom", -1},
    {"QUANT.", 40, "qCom", 4},      {"V. UNIT.", 40, "vUnCom", 4},
    {"V. TOTAL", 42, "vProd", 2},   {"BC ICMS", 40, "vBC", 2},
    {"V. ICMS", 32, "vICMS", 2},    {"V. IPI", 30, "vIPI", 2},
    {"ALÍQ. ICMS", 30, "pICMS", 2}, {"ALÍQ. IPI", 27.28, "pIPI", 2},
};

void cabecalhoProdutos(TDesenho& f, double y) {
    double x = kMargem;
    f.faixa(kMargem, y, print::kA4WidthPt - 2 * kMargem, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));
    y += 10;
    for (const TColunaProduto& c : kColunas) {
        f.caixa(x, y, c.largura, 10);
        f.textoLivre(x + 1, y + 2, c.largura - 2, 8, QString::fromUtf8(c.titulo), 5, true,
                     Qt::AlignHCenter | Qt::AlignTop);
        x += c.largura;
    }
}

// The products' table is printed in 5 pt; a description longer than its
// column goes on over further lines of its row instead of being cut.
QFont fonteProdutos() { return QFont(QStringLiteral("Helvetica"), 5); }

// The product's additional text (infAdProd) goes under its description.
QStringList linhasDescricao(const QDomElement& det) {
    const QString descricao = texto(primeiro(det, QStringLiteral("prod")), "xProd");
    QStringList linhas = print::wrapText(descricao, fonteProdutos(), kColunas[1].largura - 2);
    if (linhas.isEmpty()) linhas << QString();
    linhas << print::wrapText(texto(det, "infAdProd"), fonteProdutos(), kColunas[1].largura - 2);
    return linhas;
}

double alturaProduto(const QDomElement& det) {
    static const double entrelinha = print::pointMetrics(fonteProdutos()).lineSpacing();
    return kAlturaItem + (linhasDescricao(det).size() - 1) * entrelinha;
}

void linhaProduto(TDesenho& f, double y, const QDomElement& det, int numero) {
    const double altura = alturaProduto(det);
    const QDomElement prod = primeiro(det, QStringLiteral("prod"));
    const QDomElement icms = primeiro(primeiro(det, QStringLiteral("imposto")), QStringLiteral("ICMS")).firstChildElement();
    const QDomElement ipi = primeiro(primeiro(det, QStringLiteral("imposto")), QStringLiteral("IPI"));
    double x = kMargem;
    for (const TColunaProduto& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        QString t;
        if (campo == u"CST") {
            t = texto(icms, "orig") + texto(icms, "CST") + texto(icms, "CSOSN");
        } else if (campo == u"xProd") {
            t = linhasDescricao(det).join(u'\n');
        } else {
            const QDomElement origem = (campo == u"vBC" || campo == u"vICMS" || campo == u"pICMS") ? icms
                                       : (campo == u"vIPI" || campo == u"pIPI")                    ? ipi
                                                                                                   : prod;
            t = c.casas < 0 ? texto(origem, c.campo) : valor(texto(origem, c.campo), c.casas);
        }
        f.caixa(x, y, c.largura, altura);
        f.textoLivre(x + 1, y + 2, c.largura - 2, altura - 2, t, 5, false,
                     (c.casas < 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop,
                     QStringLiteral("%1.%2").arg(campo).arg(numero));
        x += c.largura;
    }
}

// The additional data's box leaves this much on its right to the tax authority.
constexpr double kLarguraFisco = 150;

// The additional data is printed in 6 pt, on the first sheet and on the
// sheets that continue it.
QFont fonteAdicionais() { return QFont(QStringLiteral("Helvetica"), 6); }
constexpr double kFaixaContinuacao = 10 + 10 + 2;

// The additional data continued from `y` to the foot of a sheet.
void continuacaoAdicionais(TDesenho& f, double y, const QStringList& linhas) {
    const double W = print::kA4WidthPt - 2 * kMargem, fim = print::kA4HeightPt - kMargem;
    f.faixa(kMargem, y, W, QStringLiteral("DADOS ADICIONAIS (CONTINUAÇÃO)"));
    f.campo(kMargem, y + 10, W, fim - y - 10, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), linhas.join(u'\n'), 6);
}

// The authority's registration of the note's cancellation, when the XML
// carries it (a nfeProc handed over with its procEventoNFe): event 110111
// (or 110112, by substitution) for this key, registered (135) or registered
// out of time (155).
bool canceladaNoXml(const QDomElement& raiz, const QString& chave) {
    for (const QDomElement& ev : todos(raiz, QStringLiteral("retEvento"))) {
        const QString tipo = texto(ev, "tpEvento"), situacao = texto(ev, "cStat");
        if ((tipo == u"110111" || tipo == u"110112") && (situacao == u"135" || situacao == u"155") &&
            texto(ev, "chNFe") == chave)
            return true;
    }
    return false;
}

print::Document documentoDANFE(const QString& xml, bool canceladaPedida) {
    const QDomDocument doc = net::xml::parse(xml, QStringLiteral("NF-e"));
    const QDomElement raiz = doc.documentElement();
    QDomElement inf = nomeLocal(raiz) == u"infNFe" ? raiz : primeiro(raiz, QStringLiteral("infNFe"));
    if (inf.isNull())
        throw Exception(QStringLiteral("O XML informado não é de uma nota fiscal eletrônica (NF-e)."));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(3);
    const QDomElement ide = primeiro(inf, QStringLiteral("ide"));
    // The consumer's note has its own DANFE, the receipt with the QR code;
    // an A4 form without it is no valid document for it.
    if (texto(ide, "mod") == u"65")
        throw Exception(
            QStringLiteral("O XML informado é de uma NFC-e (modelo 65): o DANFE NFC-e, com o QR Code "
                           "da consulta, é impresso pela rotina da NFC-e, não pela DANFE da NF-e."));
    const QList<QDomElement> itens = todos(inf, QStringLiteral("det"));
    const double m = kMargem, W = print::kA4WidthPt - 2 * m, fim = print::kA4HeightPt - m;

    // The first page holds the head blocks and as many products as fit
    // above the additional data; the other pages the head and products.
    constexpr double kAlturaBlocosPrimeira = 386 + kAlturaCanhoto + 22, kAlturaDadosAdicionais = 82;
    const double topoItensOutras = m + 86 + 22 + 24 + 20;
    // Every instalment shows: the block takes as many lines as they need,
    // an instalment never split over two.
    const QFont fonteDuplicatas(QStringLiteral("Helvetica"), 6);
    QStringList duplicatas;
    for (const QDomElement& dup : todos(primeiro(inf, QStringLiteral("cobr")), QStringLiteral("dup")))
        duplicatas << QStringList{texto(dup, "nDup"), data(texto(dup, "dVenc")), valor(texto(dup, "vDup")), QString()}
                          .join(QStringLiteral("\u00a0\u00a0"));
    const QStringList linhasDuplicatas = print::wrapText(duplicatas.join(u' '), fonteDuplicatas, W - 8);
    const double alturaDuplicatas =
        std::max(24.0, linhasDuplicatas.size() * print::pointMetrics(fonteDuplicatas).lineSpacing() + 4);

    // Rows grow with their description, so the sheets are filled by height.
    QList<qsizetype> inicioFolha{0};
    double fimProdutos = topoItensOutras; // where the last sheet's products end
    {
        double livre = fim - (m + kAlturaBlocosPrimeira + alturaDuplicatas - 24) - kAlturaDadosAdicionais - 20;
        for (qsizetype i = 0; i < itens.size(); ++i) {
            const double h = alturaProduto(itens[i]);
            // The first sheet may hold none when its blocks leave no room.
            if (h > livre && (i > inicioFolha.last() || inicioFolha.size() == 1)) {
                inicioFolha << i;
                livre = fim - topoItensOutras;
                fimProdutos = topoItensOutras;
            }
            livre -= h;
            if (inicioFolha.size() > 1) fimProdutos += h;
        }
    }
    inicioFolha << itens.size();
    const int folhasProdutos = int(inicioFolha.size()) - 1;

    // The additional data: what its box on the first sheet cannot hold goes
    // on below the products of the last sheet, then on sheets of its own,
    // every word of it printed.
    const QDomElement infAdic = primeiro(inf, QStringLiteral("infAdic"));
    // A note issued in contingency says so first, with when it entered it and why.
    QString complementares;
    const QString tpEmis = texto(ide, "tpEmis");
    if (!tpEmis.isEmpty() && tpEmis != u"1") {
        complementares = tpEmis == u"4" ? QStringLiteral(
                                              "DANFE impresso em contingência - EPEC regularmente recebida "
                                              "pela Receita Federal do Brasil")
                                        : QStringLiteral(
                                              "Danfe em contingência - Impresso em decorrência de problemas "
                                              "técnicos");
        if (!texto(ide, "dhCont").isEmpty())
            complementares += QStringLiteral("\nEntrada em contingência: %1 - Justificativa: %2")
                                  .arg(componentes::dataHoraImpressa(texto(ide, "dhCont")), texto(ide, "xJust"));
        complementares += u'\n';
    }
    complementares += texto(infAdic, "infCpl");
    const QString fisco = texto(infAdic, "infAdFisco");
    if (!fisco.isEmpty()) complementares += u'\n' + fisco;
    // The taxpayer's observations (obsCont); the fiscal-control ones stay off the form.
    for (const QDomElement& o : todos(infAdic, QStringLiteral("obsCont")))
        complementares += u'\n' + o.attribute(QStringLiteral("xCampo")) + QStringLiteral(": ") + texto(o, "xTexto");
    // Wrapped to the first sheet's box, beside the one reserved to the tax authority.
    const QStringList linhasAdicionais =
        print::wrapText(complementares.trimmed(), fonteAdicionais(), W - kLarguraFisco - 4);
    const qsizetype cabemNaPrimeira = componentes::linhasQueCabem(kAlturaDadosAdicionais - 20, fonteAdicionais());
    const qsizetype cabemPorFolha =
        componentes::linhasQueCabem(fim - (topoItensOutras - 20) - kFaixaContinuacao, fonteAdicionais());
    QList<QStringList> adicionaisPorFolha =
        componentes::repartePorFolhas(linhasAdicionais, cabemNaPrimeira, cabemPorFolha);
    // The last products' sheet lends the room under its rows to the first continued lines.
    QStringList abaixoDosProdutos;
    if (folhasProdutos > 1 && adicionaisPorFolha.size() > 1) {
        const qsizetype cabem =
            componentes::linhasQueCabem(fim - fimProdutos - 4 - kFaixaContinuacao, fonteAdicionais());
        QStringList resto;
        for (qsizetype i = 1; i < adicionaisPorFolha.size(); ++i) resto << adicionaisPorFolha[i];
        if (cabem >= 3) {
            abaixoDosProdutos = resto.mid(0, cabem);
            resto = resto.mid(cabem);
        }
        adicionaisPorFolha = componentes::repartePorFolhas(resto, 0, cabemPorFolha);
        adicionaisPorFolha.removeFirst();
        adicionaisPorFolha.prepend(linhasAdicionais.mid(0, cabemNaPrimeira));
    }
    const int folhas = folhasProdutos + int(adicionaisPorFolha.size()) - 1;

    print::Document d;
    d.setTitle(QStringLiteral("DANFE ") + chave);
    d.addPage(print::Page());
    TDesenho f(d.page(0));
    canhoto(f, inf);
    double y = cabecalho(f, raiz, inf, chave, 1, folhas, m + kAlturaCanhoto);

    // The recipient.
    const QDomElement dest = primeiro(inf, QStringLiteral("dest"));
    const QDomElement enderDest = primeiro(dest, QStringLiteral("enderDest"));
    f.faixa(m, y, W, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    y += 10;
    f.campo(m, y, 340, 22, QStringLiteral("NOME / RAZÃO SOCIAL"), texto(dest, "xNome"));
    f.campo(m + 340, y, 120, 22, QStringLiteral("CNPJ / CPF"), documentoFormatado(dest));
    f.campo(m + 460, y, W - 460, 22, QStringLiteral("DATA DA EMISSÃO"), data(texto(ide, "dhEmi")));
    y += 22;
    f.campo(m, y, 260, 22, QStringLiteral("ENDEREÇO"),
            texto(enderDest, "xLgr") + QStringLiteral(", ") + texto(enderDest, "nro"));
    f.campo(m + 260, y, 140, 22, QStringLiteral("BAIRRO / DISTRITO"), texto(enderDest, "xBairro"));
    f.campo(m + 400, y, 60, 22, QStringLiteral("CEP"), componentes::cepFormatado(texto(enderDest, "CEP")));
    // The exit's date and time: dhSaiEnt since layout 3.10, dSaiEnt and hSaiEnt before.
    const QString saida = texto(ide, "dhSaiEnt");
    f.campo(m + 460, y, W - 460, 22, QStringLiteral("DATA DA SAÍDA/ENTRADA"),
            data(saida.isEmpty() ? texto(ide, "dSaiEnt") : saida));
    y += 22;
    f.campo(m, y, 200, 22, QStringLiteral("MUNICÍPIO"), texto(enderDest, "xMun"));
    f.campo(m + 200, y, 100, 22, QStringLiteral("FONE / FAX"), componentes::foneFormatado(texto(enderDest, "fone")));
    f.campo(m + 300, y, 30, 22, QStringLiteral("UF"), texto(enderDest, "UF"));
    f.campo(m + 330, y, 130, 22, QStringLiteral("INSCRIÇÃO ESTADUAL"), texto(dest, "IE"));
    f.campo(m + 460, y, W - 460, 22, QStringLiteral("HORA DA SAÍDA/ENTRADA"),
            saida.size() >= 19 ? saida.mid(11, 8) : texto(ide, "hSaiEnt"));
    y += 24;

    // Instalments.
    f.faixa(m, y, W, QStringLiteral("FATURA / DUPLICATAS"));
    y += 10;
    f.caixa(m, y, W, alturaDuplicatas);
    f.textoLivre(m + 4, y + 2, W - 8, alturaDuplicatas - 4, linhasDuplicatas.join(u'\n'), 6, false,
                 Qt::AlignLeft | Qt::AlignTop, QStringLiteral("DUPLICATAS"));
    y += alturaDuplicatas + 2;

    // Tax totals.
    const QDomElement tot = primeiro(inf, QStringLiteral("ICMSTot"));
    f.faixa(m, y, W, QStringLiteral("CÁLCULO DO IMPOSTO"));
    y += 10;
    // The taxpayer manual's two rows of nine, every one from ICMSTot (zero
    // where the note has none), the note's total closing the second.
    const struct {
        const char* titulo;
        const char* campo;
    } totais[2][9] = {{{"BASE DE CÁLC. DO ICMS", "vBC"},
                       {"VALOR DO ICMS", "vICMS"},
                       {"BASE DE CÁLC. ICMS S.T.", "vBCST"},
                       {"VALOR DO ICMS SUBST.", "vST"},
                       {"V. IMP. IMPORTAÇÃO", "vII"},
                       {"V. ICMS UF REMET.", "vICMSUFRemet"},
                       {"V. FCP UF DEST.", "vFCPUFDest"},
                       {"VALOR DO PIS", "vPIS"},
                       {"V. TOTAL PRODUTOS", "vProd"}},
                      {{"VALOR DO FRETE", "vFrete"},
                       {"VALOR DO SEGURO", "vSeg"},
                       {"DESCONTO", "vDesc"},
                       {"OUTRAS DESPESAS", "vOutro"},
                       {"VALOR TOTAL IPI", "vIPI"},
                       {"V. ICMS UF DEST.", "vICMSUFDest"},
                       {"V. TOT. TRIB.", "vTotTrib"},
                       {"VALOR DA COFINS", "vCOFINS"},
                       {"V. TOTAL DA NOTA", "vNF"}}};
    for (const auto& linha : totais) {
        for (int c = 0; c < 9; ++c) {
            const QString campo = QString::fromLatin1(linha[c].campo);
            const QString lido = texto(tot, linha[c].campo);
            const bool total = campo == u"vNF";
            f.campo(m + c * W / 9, y, W / 9, 22, QString::fromUtf8(linha[c].titulo),
                    valor(lido.isEmpty() ? QStringLiteral("0.00") : lido), total ? 8 : 7, total,
                    Qt::AlignRight | Qt::AlignTop);
        }
        y += 22;
    }
    y += 2;

    // Carrier and volumes.
    const QDomElement transp = primeiro(inf, QStringLiteral("transp"));
    const QDomElement transporta = primeiro(transp, QStringLiteral("transporta"));
    const QDomElement vol = primeiro(transp, QStringLiteral("vol"));
    f.faixa(m, y, W, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    y += 10;
    const QDomElement veiculo = primeiro(transp, QStringLiteral("veicTransp"));
    f.campo(m, y, 190, 22, QStringLiteral("NOME / RAZÃO SOCIAL"), texto(transporta, "xNome"));
    f.campo(m + 190, y, 110, 22, QStringLiteral("FRETE"), deTabela(kModalidadesFrete, 5, texto(transp, "modFrete")), 6);
    f.campo(m + 300, y, 60, 22, QStringLiteral("CÓDIGO ANTT"), texto(veiculo, "RNTC"));
    f.campo(m + 360, y, 60, 22, QStringLiteral("PLACA DO VEÍCULO"), texto(veiculo, "placa"));
    f.campo(m + 420, y, 25, 22, QStringLiteral("UF"), texto(veiculo, "UF"));
    f.campo(m + 445, y, W - 445, 22, QStringLiteral("CNPJ / CPF"), documentoFormatado(transporta));
    y += 22;
    f.campo(m, y, 300, 22, QStringLiteral("ENDEREÇO"), texto(transporta, "xEnder"));
    f.campo(m + 300, y, 120, 22, QStringLiteral("MUNICÍPIO"), texto(transporta, "xMun"));
    f.campo(m + 420, y, 25, 22, QStringLiteral("UF"), texto(transporta, "UF"));
    f.campo(m + 445, y, W - 445, 22, QStringLiteral("INSCRIÇÃO ESTADUAL"), texto(transporta, "IE"));
    y += 22;
    f.campo(m, y, 70, 22, QStringLiteral("QUANTIDADE"), texto(vol, "qVol"), 7, false, Qt::AlignRight | Qt::AlignTop);
    f.campo(m + 70, y, 110, 22, QStringLiteral("ESPÉCIE"), texto(vol, "esp"));
    f.campo(m + 180, y, 110, 22, QStringLiteral("MARCA"), texto(vol, "marca"));
    f.campo(m + 290, y, 100, 22, QStringLiteral("NUMERAÇÃO"), texto(vol, "nVol"));
    f.campo(m + 390, y, 82, 22, QStringLiteral("PESO BRUTO"), valor(texto(vol, "pesoB"), 3), 7, false,
            Qt::AlignRight | Qt::AlignTop);
    f.campo(m + 472, y, W - 472, 22, QStringLiteral("PESO LÍQUIDO"), valor(texto(vol, "pesoL"), 3), 7, false,
            Qt::AlignRight | Qt::AlignTop);
    y += 24;

    // Products of the first page.
    cabecalhoProdutos(f, y);
    y += 20;
    qsizetype numero = 0;
    for (; numero < inicioFolha[1]; ++numero) {
        linhaProduto(f, y, itens[numero], int(numero) + 1);
        y += alturaProduto(itens[numero]);
    }

    // Additional data at the foot of the first page.
    const bool continua = adicionaisPorFolha.size() > 1 || !abaixoDosProdutos.isEmpty();
    const double yAdic = fim - kAlturaDadosAdicionais;
    f.faixa(m, yAdic, W, QStringLiteral("DADOS ADICIONAIS"));
    f.campo(m + W - kLarguraFisco, yAdic + 10, kLarguraFisco, kAlturaDadosAdicionais - 10,
            QStringLiteral("RESERVADO AO FISCO"), QString());
    f.campo(m, yAdic + 10, W - kLarguraFisco, kAlturaDadosAdicionais - 10,
            continua ? QStringLiteral("INFORMAÇÕES COMPLEMENTARES (CONTINUA NA FOLHA %1)")
                           .arg(abaixoDosProdutos.isEmpty() ? folhasProdutos + 1 : folhasProdutos)
                     : QStringLiteral("INFORMAÇÕES COMPLEMENTARES"),
            adicionaisPorFolha[0].join(u'\n'), 6);

    // The products that did not fit, on pages of their own.
    for (int folha = 2; folha <= folhasProdutos; ++folha) {
        d.addPage(print::Page());
        TDesenho g(d.page(folha - 1));
        double yf = cabecalho(g, raiz, inf, chave, folha, folhas);
        cabecalhoProdutos(g, yf - 2);
        yf += 18;
        for (; numero < inicioFolha[folha]; ++numero) {
            linhaProduto(g, yf, itens[numero], int(numero) + 1);
            yf += alturaProduto(itens[numero]);
        }
        if (folha == folhasProdutos && !abaixoDosProdutos.isEmpty())
            continuacaoAdicionais(g, yf + 4, abaixoDosProdutos);
    }
    // And the rest of the additional data on sheets of its own.
    for (qsizetype i = 1; i < adicionaisPorFolha.size(); ++i) {
        const int folha = folhasProdutos + int(i);
        d.addPage(print::Page());
        TDesenho g(d.page(folha - 1));
        continuacaoAdicionais(g, cabecalho(g, raiz, inf, chave, folha, folhas) - 2, adicionaisPorFolha[i]);
    }

    // The marks every sheet carries across it.
    if (texto(ide, "tpAmb") == u"2")
        componentes::marcaHomologacao(d, QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"));
    if (canceladaPedida || canceladaNoXml(raiz, chave))
        for (int i = 0; i < d.pageCount(); ++i)
            TDesenho(d.page(i)).marcaAtravessada(d.page(i).size().height() * 0.55, QStringLiteral("NF-e CANCELADA"));
    return d;
}

void exportaDanfe(const QString& xml, const QString& arquivoPdf, int copias, bool cancelada) {
    if (copias < 1) throw Exception(QStringLiteral("O número de cópias da DANFE deve ser ao menos 1."));
    if (arquivoPdf.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe o arquivo PDF da DANFE."));
    print::writePdf(documentoDANFE(xml, cancelada), arquivoPdf);
}

} // namespace

print::Document DocumentoDANFE(const QString& xml, bool cancelada) { return documentoDANFE(xml, cancelada); }

void TspdNFe::ExportarDanfe(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf, int copias,
                            const QString& modelo) {
    Q_UNUSED(lote);
    Q_UNUSED(opcao);
    Q_UNUSED(modelo);
    exportaDanfe(xml, arquivoPdf, copias, false);
}

void TspdNFe::ExportarDanfeCancelada(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf,
                                     int copias, const QString& modelo) {
    Q_UNUSED(lote);
    Q_UNUSED(opcao);
    Q_UNUSED(modelo);
    exportaDanfe(xml, arquivoPdf, copias, true);
}

void TspdNFe::ImprimirDanfe(const QString& lote, const QString& xml, const QString& modelo, const QString& impressora,
                            bool cancelada) {
    Q_UNUSED(lote);
    Q_UNUSED(modelo);
    componentes::imprimeFormulario(documentoDANFE(xml, cancelada), impressora);
}

} // namespace zelta
