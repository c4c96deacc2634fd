// The DAMDFE, the printed form of an MDF-e, drawn from the manifest's XML
// (its mdfeProc, or the signed MDFe of a manifest issued in contingency): the
// issuer and the manifest's identification with the key's Code 128 and the
// QR code, the protocol, the loading municipalities, the totals, the road modal's vehicles,
// drivers and toll vouchers, the documents carried and the remarks. As PDF or
// on a printer; the manifest's mail goes through the company's SMTP server.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Formulario.h"

#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/print/Barcode.h"
#include "platform/print/Document.h"
#include "platform/print/Outputs.h"
#include "platform/print/PageRenderer.h"

#include <QDomDocument>
#include <QDomElement>
#include <algorithm>

namespace zelta {

namespace {

using componentes::chaveFormatada;
using componentes::documentoFormatado;
using componentes::nomeLocal;
using componentes::primeiro;
using componentes::texto;
using componentes::todos;
using componentes::valor;
using TDesenhoDAMDFE = componentes::TDesenhoFormulario;

constexpr double kMargem = 20;
QString dataHora(const QString& t) { return componentes::dataHoraImpressa(t); }

// A list under its band, one line a row; the box grows with the rows.
double lista(TDesenhoDAMDFE& f, double x, double y, double w, const QString& titulo, const QStringList& linhas) {
    f.faixa(x, y, w, titulo);
    const double h = std::max(24.0, 9.0 * double(linhas.size()) + 4);
    f.caixa(x, y + 10, w, h);
    f.textoLivre(x + 4, y + 12, w - 8, h - 4, linhas.join(u'\n'), 7, false, Qt::AlignLeft | Qt::AlignTop, titulo);
    return y + 10 + h + 2;
}

// The head every sheet carries: the issuer and the key with its Code 128.
void cabecalho(TDesenhoDAMDFE& f, const QDomElement& emitente, const QString& chave) {
    const double m = kMargem, W = print::kA4WidthPt - 2 * m;
    const double y = m;
    componentes::blocoEmitente(f, m, y, 260, 86, emitente);
    f.caixa(m + 260, y, W - 260, 86);
    f.textoLivre(m + 262, y + 4, W - 264, 16, QStringLiteral("DAMDFE"), 14, true, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("DAMDFE"));
    f.textoLivre(m + 262, y + 22, W - 264, 20,
                 QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"), 7, false,
                 Qt::AlignHCenter | Qt::AlignTop);
    f.barrasDaChave(m + 260, y + 41, W - 260, 34, chave);
    f.textoLivre(m + 262, y + 74, W - 264, 10, chaveFormatada(chave), 7, true, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("CHAVE DE ACESSO"));
}

// The manifest's numbers in a row of fields across (x, y, w), with the sheet's.
void numeros(TDesenhoDAMDFE& f, double x, double y, double w, const QDomElement& ide, int folha, int folhas) {
    const QList<std::pair<QString, QString>> campos = {
        {QStringLiteral("MODELO"), texto(ide, "mod")},
        {QStringLiteral("SÉRIE"), texto(ide, "serie")},
        {QStringLiteral("NÚMERO"), texto(ide, "nMDF")},
        {QStringLiteral("FL"), QStringLiteral("%1/%2").arg(folha).arg(folhas)},
        {QStringLiteral("EMISSÃO"), dataHora(texto(ide, "dhEmi"))},
        {QStringLiteral("UF CARREG."), texto(ide, "UFIni")},
        {QStringLiteral("UF DESCARREG."), texto(ide, "UFFim")},
    };
    const double wn = w / double(campos.size());
    for (const auto& [rotulo, conteudo] : campos) {
        f.campo(x, y, wn, 26, rotulo, conteudo, 7, rotulo == u"NÚMERO");
        x += wn;
    }
}

print::Document documentoDAMDFE(const QString& xml) {
    if (xml.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("MDF-e: XML com declarações de tipo não é aceito."));
    const QDomDocument doc = net::xml::parse(xml, QStringLiteral("MDF-e"));
    const QDomElement raiz = doc.documentElement();
    const QDomElement inf = nomeLocal(raiz) == u"infMDFe" ? raiz : primeiro(raiz, QStringLiteral("infMDFe"));
    if (inf.isNull())
        throw Exception(QStringLiteral("O XML informado não é de um manifesto eletrônico de documentos fiscais (MDF-e)."));
    const QDomElement ide = primeiro(inf, QStringLiteral("ide"));
    const QDomElement emitente = primeiro(inf, QStringLiteral("emit"));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(4);
    const QString ambiente = texto(ide, "tpAmb");

    print::Document d;
    d.setTitle(QStringLiteral("DAMDFE ") + chave);
    TDesenhoDAMDFE f(d.addPage(print::Page()));
    const double m = kMargem, W = print::kA4WidthPt - 2 * m, fim = print::kA4HeightPt - m;
    double y = m;

    cabecalho(f, emitente, chave);
    y += 88;

    // The QR code beside the protocol and the manifest's numbers.
    QString qr = texto(raiz, "qrCodMDFe");
    if (qr.isEmpty())
        qr = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=%1&tpAmb=%2").arg(chave, ambiente);
    f.caixa(m, y, 80, 80);
    f.pagina().add(print::barcode::qrItem(print::barcode::qrCode(qr), QPointF(m + 5, y + 5), 70, qr));
    f.campo(m + 80, y, W - 80, 26, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
            componentes::protocoloImpresso(raiz, ide, QStringLiteral("DAMDFE emitido em contingência")), 8, true);
    // The numbers (y + 26) are drawn once the sheets are counted.
    // The route's states are not printed (the component is set so); the
    // loading municipalities take the row.
    QStringList carregamento;
    for (const QDomElement& c : todos(ide, QStringLiteral("infMunCarrega"))) carregamento << texto(c, "xMunCarrega");
    carregamento.removeDuplicates();
    f.campo(m + 80, y + 52, W - 80, 28, QStringLiteral("MUNICÍPIOS DE CARREGAMENTO"),
            carregamento.join(QStringLiteral(", ")), 7);
    y += 82;

    // Totals.
    const QDomElement tot = primeiro(inf, QStringLiteral("tot"));
    const QString unidade = texto(tot, "cUnid") == u"02" ? QStringLiteral("TON") : QStringLiteral("KG");
    const double wt = W / 4;
    f.campo(m, y, wt, 24, QStringLiteral("QTD. CT-E"), texto(tot, "qCTe"), 8, false, Qt::AlignRight | Qt::AlignTop);
    f.campo(m + wt, y, wt, 24, QStringLiteral("QTD. NF-E"), texto(tot, "qNFe"), 8, false, Qt::AlignRight | Qt::AlignTop);
    f.campo(m + 2 * wt, y, wt, 24, QStringLiteral("PESO TOTAL (") + unidade + u')', valor(texto(tot, "qCarga"), 4), 8,
            false, Qt::AlignRight | Qt::AlignTop);
    f.campo(m + 3 * wt, y, wt, 24, QStringLiteral("VALOR TOTAL DA CARGA"), valor(texto(tot, "vCarga")), 8, true,
            Qt::AlignRight | Qt::AlignTop);
    y += 26;

    // The road modal.
    const QDomElement rodo = primeiro(inf, QStringLiteral("rodo"));
    f.faixa(m, y, W, QStringLiteral("MODAL RODOVIÁRIO DE CARGA"));
    y += 10;
    const QDomElement antt = primeiro(rodo, QStringLiteral("infANTT"));
    QStringList ciot;
    for (const QDomElement& c : todos(antt, QStringLiteral("infCIOT"))) ciot << texto(c, "CIOT");
    f.campo(m, y, W / 2, 22, QStringLiteral("RNTRC"), texto(antt, "RNTRC"));
    f.campo(m + W / 2, y, W / 2, 22, QStringLiteral("CIOT"), ciot.join(QStringLiteral(", ")));
    y += 24;
    QStringList veiculos;
    const QDomElement tracao = primeiro(rodo, QStringLiteral("veicTracao"));
    if (!tracao.isNull())
        veiculos << QStringLiteral("Tração  ") + texto(tracao, "placa") + QStringLiteral("  UF ") + texto(tracao, "UF") +
                        QStringLiteral("  Tara ") + texto(tracao, "tara") + QStringLiteral(" kg");
    for (const QDomElement& r : todos(rodo, QStringLiteral("veicReboque")))
        veiculos << QStringLiteral("Reboque ") + texto(r, "placa") + QStringLiteral("  UF ") + texto(r, "UF") +
                        QStringLiteral("  Tara ") + texto(r, "tara") + QStringLiteral(" kg");
    QStringList condutores;
    for (const QDomElement& c : todos(tracao, QStringLiteral("condutor")))
        condutores << documentoFormatado(c) + QStringLiteral("  ") + texto(c, "xNome");
    const double yVeiculos = lista(f, m, y, W / 2, QStringLiteral("VEÍCULOS"), veiculos);
    const double yCondutores = lista(f, m + W / 2, y, W / 2, QStringLiteral("CONDUTORES"), condutores);
    y = std::max(yVeiculos, yCondutores);
    QStringList pedagio;
    for (const QDomElement& v : todos(rodo, QStringLiteral("disp")))
        pedagio << QStringLiteral("Fornecedor ") + texto(v, "CNPJForn") +
                       QStringLiteral("  Comprovante ") + texto(v, "nCompra") + QStringLiteral("  Valor ") +
                       valor(texto(v, "vValePed"));
    if (!pedagio.isEmpty()) y = lista(f, m, y, W, QStringLiteral("VALE-PEDÁGIO"), pedagio);

    // Documents carried, by unloading municipality, in two columns: as many
    // as fit above the remarks, the rest on continuation sheets.
    QStringList documentos;
    for (const QDomElement& mun : todos(inf, QStringLiteral("infMunDescarga"))) {
        documentos << texto(mun, "xMunDescarga") + u':';
        for (const QDomElement& c : todos(mun, QStringLiteral("infCTe")))
            documentos << QStringLiteral("   CT-e  ") + chaveFormatada(texto(c, "chCTe"));
        for (const QDomElement& n : todos(mun, QStringLiteral("infNFe")))
            documentos << QStringLiteral("   NF-e  ") + chaveFormatada(texto(n, "chNFe"));
    }
    const QFont fonteDocumentos(QStringLiteral("Helvetica"), 7);
    const double entrelinha = print::pointMetrics(fonteDocumentos).lineSpacing();
    const QStringList linhasDocumentos = componentes::linhasDaLista(documentos, fonteDocumentos, W / 2 - 8);
    const qsizetype porColunaPrimeira = componentes::linhasQueCabem(fim - y - 10 - 4 - 72, fonteDocumentos);
    const qsizetype porColunaSeguinte = componentes::linhasQueCabem(fim - (m + 88 + 28) - 10 - 4, fonteDocumentos);
    const QList<QStringList> documentosPorFolha =
        componentes::repartePorFolhas(linhasDocumentos, 2 * porColunaPrimeira, 2 * porColunaSeguinte);
    {
        const QStringList& linhas = documentosPorFolha.first();
        const qsizetype porColuna = documentosPorFolha.size() > 1 ? porColunaPrimeira : (linhas.size() + 1) / 2;
        f.faixa(m, y, W,
                documentosPorFolha.size() > 1 ? QStringLiteral("DOCUMENTOS VINCULADOS (CONTINUA NA FOLHA 2)")
                                              : QStringLiteral("DOCUMENTOS VINCULADOS"));
        const double h = std::max(24.0, entrelinha * double(porColuna) + 4);
        componentes::listaEmColunas(f, m, y + 10, W, h, linhas, porColuna, 2, 7,
                                    QStringLiteral("DOCUMENTOS VINCULADOS"));
        y += 10 + h + 2;
    }

    // Remarks.
    const QDomElement adic = primeiro(inf, QStringLiteral("infAdic"));
    QString observacoes = texto(adic, "infCpl");
    if (!texto(adic, "infAdFisco").isEmpty()) observacoes += u'\n' + texto(adic, "infAdFisco");
    f.faixa(m, y, W, QStringLiteral("OBSERVAÇÕES"));
    f.caixa(m, y + 10, W, 60);
    f.textoLivre(m + 4, y + 12, W - 8, 56, observacoes.trimmed(), 7, false, Qt::AlignLeft | Qt::AlignTop,
                 QStringLiteral("OBSERVAÇÕES"));
    // The documents that did not fit, each sheet under the head and the numbers.
    for (qsizetype i = 1; i < documentosPorFolha.size(); ++i) {
        TDesenhoDAMDFE g(d.addPage(print::Page()));
        cabecalho(g, emitente, chave);
        const QStringList& linhas = documentosPorFolha[i];
        const qsizetype porColuna = i + 1 < documentosPorFolha.size() ? porColunaSeguinte : (linhas.size() + 1) / 2;
        g.faixa(m, m + 88 + 28, W, QStringLiteral("DOCUMENTOS VINCULADOS (CONTINUAÇÃO)"));
        componentes::listaEmColunas(g, m, m + 88 + 38, W, entrelinha * double(porColuna) + 4, linhas, porColuna, 2, 7,
                                    QStringLiteral("DOCUMENTOS VINCULADOS"));
    }
    for (int i = 0; i < d.pageCount(); ++i) {
        TDesenhoDAMDFE g(d.page(i));
        if (i == 0)
            numeros(g, m + 80, m + 88 + 26, W - 80, ide, 1, d.pageCount());
        else
            numeros(g, m, m + 88, W, ide, i + 1, d.pageCount());
    }
    if (ambiente == u"2") componentes::marcaHomologacao(d, QStringLiteral("MDF-E EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO"));
    return d;
}

} // namespace

print::Document DocumentoDAMDFE(const QString& xml) { return documentoDAMDFE(xml); }

void TspdMDFe::ExportarMDFe(const QString& xml, const QString& modelo, const QString& arquivoPdf, int tipo) {
    Q_UNUSED(modelo);
    if (tipo != 1) throw Exception(QStringLiteral("Exportação do DAMDFE no formato %1 não é suportada (somente PDF).").arg(tipo));
    print::writePdf(documentoDAMDFE(xml), arquivoPdf);
}

void TspdMDFe::ImprimirMDFe(const QString& xml, const QString& impressora) {
    componentes::imprimeFormulario(documentoDAMDFE(xml), impressora);
}

void TspdMDFe::EnviaEmailXMLMDFe(const QString& arquivoXml, const QString& arquivoPdf, const QString& destinatario) {
    TEmailSettings email = EmailSettings;
    if (!destinatario.trimmed().isEmpty()) email.Destinatario = destinatario.trimmed();
    EnviarEmailComponente(email, arquivoPdf, arquivoXml, {});
}

} // namespace zelta
