#include "integration/soap/DescritorCampoSoap.h"

#include "platform/core/Exception.h"

namespace zelta::soapcampo {

namespace xsd = net::soap::xsd;
using net::soap::FieldInfo;

FieldInfo Campo(const QString& descritor, const Resolve& resolve) {
    QString s = descritor;
    FieldInfo f;
    f.optional = false;
    while (s.endsWith(u'?') || s.endsWith(u'*')) {
        (s.endsWith(u'?') ? f.nillable : f.optional) = true;
        s.chop(1);
    }
    f.name = s.section(u':', 0, 0);
    const QString tipo = s.section(u':', 1);
    if (f.name.isEmpty() || tipo.isEmpty()) throw Exception(QStringLiteral("Campo SOAP mal descrito: ") + descritor);
    if (tipo.startsWith(u"a:") || tipo.startsWith(u"o:")) {
        f.type = resolve(tipo.at(0).toLatin1(), tipo.mid(2));
        return f;
    }
    if (tipo.size() != 1) throw Exception(QStringLiteral("Campo SOAP mal descrito: ") + descritor);
    switch (tipo.at(0).toLatin1()) {
    case 't': f.type = xsd::String; break;
    case 'h': f.type = xsd::Short; break;
    case 'i': f.type = xsd::Int; break;
    case 'l': f.type = xsd::Long; break;
    case 'b': f.type = xsd::UnsignedByte; break;
    case 'f': f.type = xsd::Double; break;
    case 'B': f.type = xsd::Boolean; break;
    case 'w': f.type = xsd::DateTime; break;
    case 'd': f.type = xsd::Decimal; break;
    case 'x':
        f.type = xsd::AnyType;
        f.elementNamespace = net::soap::kXsdNs;
        break;
    default: throw Exception(QStringLiteral("Campo SOAP mal descrito: ") + descritor);
    }
    return f;
}

QList<FieldInfo> Campos(const char* descritores, const Resolve& resolve) {
    QList<FieldInfo> r;
    for (const QString& s : QString::fromLatin1(descritores).split(u' ', Qt::SkipEmptyParts)) r << Campo(s, resolve);
    return r;
}

} // namespace zelta::soapcampo
