// The printed form of a registered correction letter: one A4 page with the
// note's key, the issuer, the letter's number and dates, the authority's
// protocol, the correction and the conditions of use, as PDF or on a printer.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Xml.h"

#include "platform/core/Exception.h"
#include "platform/net/Xml.h"
#include "platform/print/Document.h"
#include "platform/print/Outputs.h"
#include "platform/print/PrintServices.h"

#include <QDomDocument>
#include <QDomElement>

namespace zelta {

namespace {

using componentes::nomeLocal;
using componentes::primeiro;
QString dataHora(const QString& t) { return componentes::dataHoraImpressa(t); }

print::Document documentoCCe(const QString& xmlCCe) {
    const QDomDocument doc = net::xml::parse(xmlCCe, QStringLiteral("carta de correção"));
    const QDomElement raiz = doc.documentElement();
    const QDomElement evento = primeiro(raiz, QStringLiteral("infEvento"));
    const QDomElement correcao = primeiro(raiz, QStringLiteral("xCorrecao"));
    if (evento.isNull() || correcao.isNull())
        throw Exception(QStringLiteral("O XML informado não é de uma carta de correção eletrônica."));
    const auto texto = [&raiz](const char* nome) { return primeiro(raiz, QString::fromLatin1(nome)).text().trimmed(); };
    QString autor = texto("CNPJ");
    if (autor.isEmpty()) autor = texto("CPF");

    print::Document d;
    d.setTitle(QStringLiteral("Carta de Correção Eletrônica ") + texto("chNFe"));
    print::Page& p = d.addPage(print::Page());
    const double margem = 36, largura = print::kA4WidthPt - 2 * margem;
    double y = margem;
    const auto linha = [&](const QString& rotulo, const QString& valor, bool negrito = false) {
        print::Item r;
        r.rect = QRectF(margem, y, 150, 16);
        r.text = rotulo;
        r.font = QFont(QStringLiteral("Helvetica"), 9, QFont::Bold);
        p.add(r);
        print::Item v;
        v.rect = QRectF(margem + 150, y, largura - 150, 16);
        v.text = valor;
        v.font = QFont(QStringLiteral("Helvetica"), 9, negrito ? QFont::Bold : QFont::Normal);
        v.name = rotulo;
        p.add(v);
        y += 18;
    };
    print::Item titulo;
    titulo.rect = QRectF(margem, y, largura, 24);
    titulo.text = QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
    titulo.font = QFont(QStringLiteral("Helvetica"), 14, QFont::Bold);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    p.add(titulo);
    y += 36;
    linha(QStringLiteral("Chave de acesso da NF-e"), texto("chNFe"), true);
    linha(QStringLiteral("CNPJ/CPF do emitente"), autor);
    linha(QStringLiteral("Órgão"), texto("cOrgao"));
    linha(QStringLiteral("Sequência do evento"), texto("nSeqEvento"));
    linha(QStringLiteral("Data do evento"), dataHora(texto("dhEvento")));
    linha(QStringLiteral("Protocolo"), texto("nProt"), true);
    linha(QStringLiteral("Registrado em"), dataHora(texto("dhRegEvento")));
    linha(QStringLiteral("Situação"), texto("cStat") + QStringLiteral(" - ") + texto("xMotivo"));
    y += 12;
    const auto bloco = [&](const QString& rotulo, const QString& valor, double altura) {
        print::Item r;
        r.rect = QRectF(margem, y, largura, 16);
        r.text = rotulo;
        r.font = QFont(QStringLiteral("Helvetica"), 9, QFont::Bold);
        p.add(r);
        y += 18;
        print::Item caixa;
        caixa.kind = print::ItemKind::Box;
        caixa.rect = QRectF(margem, y, largura, altura);
        p.add(caixa);
        print::Item v;
        v.rect = QRectF(margem, y, largura, altura);
        v.padding = QMarginsF(6, 6, 6, 6);
        v.text = valor;
        v.font = QFont(QStringLiteral("Helvetica"), 9);
        v.alignment = Qt::AlignLeft | Qt::AlignTop;
        v.name = rotulo;
        p.add(v);
        y += altura + 14;
    };
    bloco(QStringLiteral("Correção"), correcao.text(), 260);
    bloco(QStringLiteral("Condições de uso"), texto("xCondUso"), 110);
    return d;
}

} // namespace

void TspdNFe::ExportarCCe(const QString& xmlCCe, const QString& arquivoPdf) {
    print::writePdf(documentoCCe(xmlCCe), arquivoPdf);
}

void TspdNFe::ImprimirCCe(const QString& xmlCCe, const QString& impressora) {
    componentes::imprimeFormulario(documentoCCe(xmlCCe), impressora);
}

} // namespace zelta
