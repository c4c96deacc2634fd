#pragma once
// The XML-data window as a mapping window of the first generation sees it:
// the company, kind, key and text it hands over, and what it gets back.
#include "incoming/xmlimport/U_FabricaDeParaXml.h"
#include "platform/net/HttpClient.h"

namespace zelta::test {

struct OrigemDeParaXmlTeste final : OrigemDeParaXml {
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

} // namespace zelta::test
