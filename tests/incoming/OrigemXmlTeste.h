#pragma once
// The XML-data window as the mapping windows see it, for tests that open a
// supplier document through the registry: a company, a species, a key and
// the document's text; the recipient written back is kept, nothing is moved, and the key is
// cleared when an import asks for it.
#include "incoming/xmlimport/U_FabricaDeParaXml.h"
#include "platform/net/HttpClient.h"

#include <QFile>
#include <QString>
#include <QVariant>

namespace zelta::test {

struct OrigemXmlTeste final : OrigemDeParaXml {
    QVariant EmpresaDeParaXml() const override { return empresa; }
    QString EspecieDeParaXml() const override { return especie; }
    QString ChaveDeParaXml() const override { return chave; }
    QString TextoDeParaXml() const override { return texto; }
    net::HttpClient& ClienteGerenciadorXml() override { return http; }
    QString ServidorGerenciadorXml() const override { return QString(); }
    void setCNPJDestinatario(const QString& c) override { destinatario = c; }
    QString CNPJDestinatario() const override { return destinatario; }
    void moverXML() override {}
    void LimpaChaveDeParaXml() override { chave.clear(); }
    int empresa = 10;
    QString especie = QStringLiteral("NFE"), chave, texto, destinatario;
    net::HttpClient http;
};

// The text of a file of the demo folder; empty when it cannot be read.
inline QString xmlDemo(const char* arquivo) {
    QFile f(QStringLiteral(ZELTA_DEMO_DIR "/") + QString::fromLatin1(arquivo));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace zelta::test
