// The DACTE, the printed form of a CT-e, drawn from the bill's XML (its
// cteProc, or the signed CTe of a bill in FS-DA): the issuer and the bill's
// identification with the key's Code 128 and the QR code, the route, the
// parties, the cargo, the service components and taxes, the documents
// carried, the remarks and the authority's protocol. As PDF or on a printer;
// the bill's mail to its taker goes through the company's SMTP server.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Formulario.h"

#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/print/Barcode.h"
#include "platform/print/Document.h"
#include "platform/print/Outputs.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintServices.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <algorithm>

namespace zelta {

namespace {

using componentes::nomeLocal;
using componentes::primeiro;
QString dataHora(const QString& t) { return componentes::dataHoraImpressa(t); }

const char* const kTiposServico[] = {"Normal", "Subcontratação", "Redespacho", "Redespacho Intermediário",
                                     "Serviço Vinculado a Multimodal"};
const char* const kTiposCTe[] = {"Normal", "Complemento de Valores", "Anulação de Valores", "Substituto"};
const char* const kModais[] = {"", "Rodoviário", "Aéreo", "Aquaviário", "Ferroviário", "Dutoviário", "Multimodal"};
const char* const kTomadores[] = {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Outros"};
const char* const kUnidades[] = {"M3", "KG", "TON", "UNIDADE", "LITROS", "MMBTU"};

using componentes::chaveFormatada;
using componentes::deTabela;
using componentes::documentoFormatado;
using componentes::texto;
using componentes::todos;
using componentes::valor;
using TDesenhoDACTE = componentes::TDesenhoFormulario;

constexpr double kMargem = 20;

// One party of the bill (sender, recipient, shipper, receiver, taker) in a block of its own.
void parte(TDesenhoDACTE& d, double x, double y, double w, const QString& titulo, const QDomElement& e) {
    const QString endereco = e.isNull() ? QString()
                                        : texto(e, "xLgr") + QStringLiteral(", ") + texto(e, "nro") +
                                              QStringLiteral(" - ") + texto(e, "xBairro");
    const QString municipio = e.isNull() ? QString() : texto(e, "xMun") + QStringLiteral(" - ") + texto(e, "UF");
    d.campo(x, y, w, 44, titulo,
            e.isNull() ? QString()
                       : texto(e, "xNome") + u'\n' + endereco + u'\n' + municipio + QStringLiteral("  CEP: ") +
                             texto(e, "CEP") + u'\n' + QStringLiteral("CNPJ/CPF: ") + documentoFormatado(e) +
                             QStringLiteral("   IE: ") + texto(e, "IE"),
            6);
}

// The head every sheet carries: issuer, identification with the sheet's
// number, and the key with its Code 128.
void cabecalho(TDesenhoDACTE& f, const QDomElement& ide, const QDomElement& emitente, const QString& chave, int folha,
               int folhas) {
    const double m = kMargem, W = print::kA4WidthPt - 2 * m;
    const double y = m;
    componentes::blocoEmitente(f, m, y, 230, 86, emitente);
    f.caixa(m + 230, y, 110, 86);
    f.textoLivre(m + 232, y + 4, 106, 14, QStringLiteral("DACTE"), 14, true, Qt::AlignHCenter | Qt::AlignTop,
                 QStringLiteral("DACTE"));
    f.textoLivre(m + 232, y + 22, 106, 40,
                 QStringLiteral("Documento Auxiliar do\nConhecimento de Transporte\nEletrônico"), 6, false,
                 Qt::AlignHCenter | Qt::AlignTop);
    f.textoLivre(m + 232, y + 62, 106, 20, QStringLiteral("MODAL\n") + deTabela(kModais, 7, texto(ide, "modal")), 7,
                 true, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("MODAL"));
    const double xi = m + 340, wi = W - 340;
    f.campo(xi, y, 30, 24, QStringLiteral("MODELO"), texto(ide, "mod"));
    f.campo(xi + 30, y, 25, 24, QStringLiteral("SÉRIE"), texto(ide, "serie"));
    f.campo(xi + 55, y, 50, 24, QStringLiteral("NÚMERO"), texto(ide, "nCT"), 8, true);
    f.campo(xi + 105, y, 22, 24, QStringLiteral("FL"), QStringLiteral("%1/%2").arg(folha).arg(folhas));
    f.campo(xi + 127, y, wi - 127, 24, QStringLiteral("DATA E HORA DE EMISSÃO"), dataHora(texto(ide, "dhEmi")), 7);
    f.caixa(xi, y + 24, wi, 36);
    f.barrasDaChave(xi, y + 24, wi, 36, chave);
    f.campo(xi, y + 60, wi, 26, QStringLiteral("CHAVE DE ACESSO"), chaveFormatada(chave), 7, true);
}

// `enderecoQR`: the state's consultation address, for a bill whose XML does
// not carry its QR code (or carries no address in it); empty: the SVRS one.
print::Document documentoDACTE(const QString& xml, const QString& enderecoQR = {}) {
    const QDomDocument doc = net::xml::parse(xml, QStringLiteral("CT-e"));
    const QDomElement raiz = doc.documentElement();
    const QDomElement inf = primeiro(raiz, QStringLiteral("infCte"));
    if (inf.isNull() && nomeLocal(raiz) != u"infCte")
        throw Exception(QStringLiteral("O XML informado não é de um conhecimento de transporte eletrônico (CT-e)."));
    const QDomElement ide = primeiro(inf, QStringLiteral("ide"));
    const QDomElement emitente = primeiro(inf, QStringLiteral("emit"));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(3);
    const QString ambiente = texto(ide, "tpAmb");

    print::Document d;
    d.setTitle(QStringLiteral("DACTE ") + chave);
    TDesenhoDACTE f(d.addPage(print::Page()));
    const double m = kMargem, W = print::kA4WidthPt - 2 * m, fim = print::kA4HeightPt - m;
    double y = m + 88; // below the head, drawn once the sheets are counted

    // The QR code beside the protocol, the kind of bill and of service.
    QString qr = texto(raiz, "qrCodCTe");
    static const QRegularExpression endereco(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    if (!endereco.match(qr).hasMatch())
        qr = (enderecoQR.isEmpty() ? QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode") : enderecoQR) +
             QStringLiteral("?chCTe=%1&tpAmb=%2").arg(chave, ambiente);
    f.caixa(m, y, 70, 70);
    f.pagina().add(print::barcode::qrItem(print::barcode::qrCode(qr), QPointF(m + 5, y + 5), 60, qr));
    f.campo(m + 70, y, W - 70, 24, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
            componentes::protocoloImpresso(
                raiz, ide, QStringLiteral("DACTE em Contingência - impresso em decorrência de problemas técnicos")),
            8, true);
    f.campo(m + 70, y + 24, 130, 22, QStringLiteral("TIPO DO CT-E"), deTabela(kTiposCTe, 4, texto(ide, "tpCTe")));
    f.campo(m + 200, y + 24, 150, 22, QStringLiteral("TIPO DO SERVIÇO"),
            deTabela(kTiposServico, 5, texto(ide, "tpServ")));
    QString toma = texto(primeiro(ide, QStringLiteral("toma3")), "toma");
    if (toma.isEmpty()) toma = texto(primeiro(ide, QStringLiteral("toma4")), "toma");
    // The taker by role and by name: the party the role points at, or the
    // separate one of toma4.
    const char* const papeis[] = {"rem", "exped", "receb", "dest"};
    bool papelOk = false;
    const int papel = toma.toInt(&papelOk);
    const QDomElement tomador = papelOk && papel >= 0 && papel < 4 ? primeiro(inf, QString::fromLatin1(papeis[papel]))
                                                                   : primeiro(ide, QStringLiteral("toma4"));
    const QString nomeTomador = texto(tomador, "xNome");
    f.campo(m + 350, y + 24, W - 350, 22, QStringLiteral("TOMADOR DO SERVIÇO"),
            deTabela(kTomadores, 5, toma) + (nomeTomador.isEmpty() ? QString() : QStringLiteral(" - ") + nomeTomador),
            7);
    f.campo(m + 70, y + 46, W - 70, 24, QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"),
            texto(ide, "CFOP") + QStringLiteral(" - ") + texto(ide, "natOp"));
    y += 72;
    f.campo(m, y, W / 2, 22, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
            texto(ide, "xMunIni") + QStringLiteral(" - ") + texto(ide, "UFIni"));
    f.campo(m + W / 2, y, W / 2, 22, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
            texto(ide, "xMunFim") + QStringLiteral(" - ") + texto(ide, "UFFim"));
    y += 24;

    // The parties.
    parte(f, m, y, W / 2, QStringLiteral("REMETENTE"), primeiro(inf, QStringLiteral("rem")));
    parte(f, m + W / 2, y, W / 2, QStringLiteral("DESTINATÁRIO"), primeiro(inf, QStringLiteral("dest")));
    y += 44;
    parte(f, m, y, W / 2, QStringLiteral("EXPEDIDOR"), primeiro(inf, QStringLiteral("exped")));
    parte(f, m + W / 2, y, W / 2, QStringLiteral("RECEBEDOR"), primeiro(inf, QStringLiteral("receb")));
    y += 44;
    const QDomElement toma4 = primeiro(ide, QStringLiteral("toma4"));
    if (!toma4.isNull()) {
        parte(f, m, y, W, QStringLiteral("TOMADOR DO SERVIÇO"), toma4);
        y += 44;
    }

    // Cargo.
    const QDomElement carga = primeiro(inf, QStringLiteral("infCarga"));
    f.campo(m, y, 200, 22, QStringLiteral("PRODUTO PREDOMINANTE"), texto(carga, "proPred"));
    f.campo(m + 200, y, 150, 22, QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"), texto(carga, "xOutCat"));
    f.campo(m + 350, y, W - 350, 22, QStringLiteral("VALOR TOTAL DA CARGA"), valor(texto(carga, "vCarga")), 8, true,
            Qt::AlignRight | Qt::AlignTop);
    y += 22;
    const QList<QDomElement> quantidades = todos(carga, QStringLiteral("infQ"));
    const double wq = W / std::max<qsizetype>(1, std::min<qsizetype>(quantidades.size(), 5));
    double xq = m;
    for (qsizetype i = 0; i < std::min<qsizetype>(quantidades.size(), 5); ++i) {
        const QDomElement& q = quantidades[i];
        f.campo(xq, y, wq, 22, texto(q, "tpMed") + QStringLiteral(" / ") + deTabela(kUnidades, 6, texto(q, "cUnid")),
                valor(texto(q, "qCarga"), 4), 8, false, Qt::AlignRight | Qt::AlignTop);
        xq += wq;
    }
    if (quantidades.isEmpty()) f.campo(m, y, W, 22, QStringLiteral("QUANTIDADE"), QString());
    y += 24;

    // Service components and taxes.
    f.faixa(m, y, W, QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"));
    y += 10;
    const QDomElement prest = primeiro(inf, QStringLiteral("vPrest"));
    const QList<QDomElement> componentes = todos(prest, QStringLiteral("Comp"));
    const double wc = (W - 130) / 2;
    // At least two rows, beside the total and the amount to receive.
    const qsizetype linhas = std::max<qsizetype>(2, (componentes.size() + 1) / 2);
    for (qsizetype i = 0; i < 2 * linhas; i += 2) {
        for (int c = 0; c < 2; ++c) {
            const qsizetype k = i + c;
            const QDomElement comp = k < componentes.size() ? componentes[k] : QDomElement();
            f.campo(m + c * wc, y, wc, 18, comp.isNull() ? QString() : texto(comp, "xNome"),
                    comp.isNull() ? QString() : valor(texto(comp, "vComp")), 7, false, Qt::AlignRight | Qt::AlignTop);
        }
        y += 18;
    }
    const double yValores = y - 18 * double(linhas);
    f.campo(m + W - 130, yValores, 130, 18, QStringLiteral("VALOR TOTAL DO SERVIÇO"), valor(texto(prest, "vTPrest")),
            8, true, Qt::AlignRight | Qt::AlignTop);
    f.campo(m + W - 130, yValores + 18, 130, y - yValores - 18, QStringLiteral("VALOR A RECEBER"),
            valor(texto(prest, "vRec")), 8, true, Qt::AlignRight | Qt::AlignTop);
    y += 2;
    f.faixa(m, y, W, QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"));
    y += 10;
    const QDomElement icms = primeiro(primeiro(inf, QStringLiteral("imp")), QStringLiteral("ICMS")).firstChildElement();
    QString cst = texto(icms, "CST");
    if (cst.isEmpty() && nomeLocal(icms) == u"ICMSSN") cst = QStringLiteral("SN");
    f.campo(m, y, 180, 20, QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), cst);
    f.campo(m + 180, y, 95, 20, QStringLiteral("BASE DE CÁLCULO"), valor(texto(icms, "vBC")), 7, false,
            Qt::AlignRight | Qt::AlignTop);
    f.campo(m + 275, y, 70, 20, QStringLiteral("ALÍQ. ICMS"), valor(texto(icms, "pICMS")), 7, false,
            Qt::AlignRight | Qt::AlignTop);
    f.campo(m + 345, y, 95, 20, QStringLiteral("VALOR ICMS"), valor(texto(icms, "vICMS")), 7, false,
            Qt::AlignRight | Qt::AlignTop);
    f.campo(m + 440, y, W - 440, 20, QStringLiteral("% RED. BC"), valor(texto(icms, "pRedBC")), 7, false,
            Qt::AlignRight | Qt::AlignTop);
    y += 22;

    // Documents carried, in two columns: as many as fit above the remarks
    // and the road modal, the rest on continuation sheets.
    QStringList documentos;
    for (const QDomElement& n : todos(inf, QStringLiteral("infNFe")))
        documentos << QStringLiteral("NF-e  ") + chaveFormatada(texto(n, "chave"));
    for (const QDomElement& n : todos(inf, QStringLiteral("infNF")))
        documentos << QStringLiteral("NF  ") + texto(n, "serie") + u'/' + texto(n, "nDoc");
    for (const QDomElement& n : todos(inf, QStringLiteral("infOutros")))
        documentos << (texto(n, "descOutros") + u' ' + texto(n, "nDoc")).trimmed();
    // The earlier carriers' bills of a subcontracted or redispatched service.
    for (const QDomElement& a : todos(primeiro(inf, QStringLiteral("docAnt")), QStringLiteral("idDocAntEle")))
        documentos << QStringLiteral("CT-e ANTERIOR  ") + chaveFormatada(texto(a, "chCTe"));
    const QDomElement rodo = primeiro(inf, QStringLiteral("rodo"));
    const QFont fonteDocumentos(QStringLiteral("Helvetica"), 7);
    const double entrelinha = print::pointMetrics(fonteDocumentos).lineSpacing();
    const QStringList linhasDocumentos = componentes::linhasDaLista(documentos, fonteDocumentos, W / 2 - 8);
    const double abaixo = 82 + (rodo.isNull() ? 0 : 30);
    const qsizetype porColunaPrimeira = componentes::linhasQueCabem(fim - y - 10 - 4 - abaixo, fonteDocumentos);
    const qsizetype porColunaSeguinte = componentes::linhasQueCabem(fim - (m + 88) - 10 - 4, fonteDocumentos);
    const QList<QStringList> documentosPorFolha =
        componentes::repartePorFolhas(linhasDocumentos, 2 * porColunaPrimeira, 2 * porColunaSeguinte);
    {
        const QStringList& linhas = documentosPorFolha.first();
        const qsizetype porColuna = documentosPorFolha.size() > 1 ? porColunaPrimeira : (linhas.size() + 1) / 2;
        f.faixa(m, y, W,
                documentosPorFolha.size() > 1 ? QStringLiteral("DOCUMENTOS ORIGINÁRIOS (CONTINUA NA FOLHA 2)")
                                              : QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
        y += 10;
        const double hDocs = std::max(30.0, entrelinha * double(porColuna) + 4);
        componentes::listaEmColunas(f, m, y, W, hDocs, linhas, porColuna, 2, 7,
                                    QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
        y += hDocs + 2;
    }

    // Remarks and the road modal.
    f.faixa(m, y, W, QStringLiteral("OBSERVAÇÕES"));
    y += 10;
    QString observacoes = texto(primeiro(inf, QStringLiteral("compl")), "xObs");
    for (const QDomElement& o : todos(primeiro(inf, QStringLiteral("compl")), QStringLiteral("ObsCont")))
        observacoes += u'\n' + o.attribute(QStringLiteral("xCampo")) + QStringLiteral(": ") + texto(o, "xTexto");
    f.caixa(m, y, W, 70);
    f.textoLivre(m + 4, y + 2, W - 8, 66, observacoes.trimmed(), 7, false, Qt::AlignLeft | Qt::AlignTop,
                 QStringLiteral("OBSERVAÇÕES"));
    y += 72;
    if (!rodo.isNull()) {
        f.faixa(m, y, W, QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL RODOVIÁRIO"));
        y += 10;
        f.campo(m, y, 200, 20, QStringLiteral("RNTRC DA EMPRESA"), texto(rodo, "RNTRC"));
        f.campo(m + 200, y, W - 200, 20, QStringLiteral("ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE "
                                                           "TRANSPORTE RODOVIÁRIO EM VIGOR"),
                QString());
    }
    // The documents that did not fit, each sheet under the head.
    for (qsizetype i = 1; i < documentosPorFolha.size(); ++i) {
        TDesenhoDACTE g(d.addPage(print::Page()));
        const QStringList& linhas = documentosPorFolha[i];
        const qsizetype porColuna = i + 1 < documentosPorFolha.size() ? porColunaSeguinte : (linhas.size() + 1) / 2;
        g.faixa(m, m + 88, W, QStringLiteral("DOCUMENTOS ORIGINÁRIOS (CONTINUAÇÃO)"));
        componentes::listaEmColunas(g, m, m + 98, W, entrelinha * double(porColuna) + 4, linhas, porColuna, 2, 7,
                                    QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
    }
    for (int i = 0; i < d.pageCount(); ++i) {
        TDesenhoDACTE g(d.page(i));
        cabecalho(g, ide, emitente, chave, i + 1, d.pageCount());
    }
    if (ambiente == u"2") componentes::marcaHomologacao(d, QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO"));
    return d;
}

} // namespace

print::Document DocumentoDACTE(const QString& xml) { return documentoDACTE(xml); }

void TspdCTe::ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf) {
    print::writePdf(documentoDACTE(xml, EnderecoQRCode()), arquivoPdf);
}

void TspdCTe::ImprimirDACTE(const QString& xml, const QString& impressora) {
    componentes::imprimeFormulario(documentoDACTE(xml, EnderecoQRCode()), impressora);
}

void TspdCTe::EnviarConhecimentoTomadorAnexos(const QString& arquivoXml, const QString& arquivoPdf) {
    EnviarEmailComponente(EmailSettings, arquivoPdf, arquivoXml, {});
}

} // namespace zelta
