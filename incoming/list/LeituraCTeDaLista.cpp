#include "incoming/list/LeituraCTeDaLista.h"

#include "platform/net/Xml.h"

namespace zelta::entrada {

QString versaoDoXml(const QStringList& linhas, const QString& especie) {
    const QString texto = linhas.join(u'\n');
    if (especie != u"NFE") {
        const QDomDocument doc = net::xml::parse(texto, QStringLiteral("XML do CT-e"));
        const QDomElement raiz = doc.documentElement();
        return (raiz.localName() == u"cteProc" ? raiz : net::xml::child(raiz, QStringLiteral("cteProc")))
            .attribute(QStringLiteral("versao"));
    }
    QString versao;
    if (texto.contains(QLatin1String("versao=\"2.00\""))) {
        versao = QStringLiteral("2.00");
    } else {
        if (texto.contains(QLatin1String("versao=\"3.10\""))) versao = QStringLiteral("3.10");
        if (texto.contains(QLatin1String("versao=\"4.00\""))) versao = QStringLiteral("4.00");
    }
    return versao;
}

std::optional<ResumoCTe> resumoDoCTe(const QByteArray& xml) {
    const net::xml::Namespaces nomes{{QStringLiteral("c"), QStringLiteral("http://www.portalfiscal.inf.br/cte")}};
    QDomDocument doc;
    try {
        doc = net::xml::parse(xml, QStringLiteral("XML do CT-e"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const QDomElement inf = net::xml::find(doc.documentElement(), QStringLiteral("c:CTe/c:infCte"), nomes);
    ResumoCTe r;
    r.cnpj = net::xml::find(inf, QStringLiteral("c:emit/c:CNPJ"), nomes).text();
    r.nome = net::xml::find(inf, QStringLiteral("c:emit/c:xNome"), nomes).text();
    // The document's total as written ("1234.56"): exact.
    r.total = core::Decimal::tryParse(net::xml::find(inf, QStringLiteral("c:vPrest/c:vTPrest"), nomes).text());
    return r;
}

} // namespace zelta::entrada
