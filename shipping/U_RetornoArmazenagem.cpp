#include "shipping/U_RetornoArmazenagem.h"

#include "platform/core/Exception.h"

#include <algorithm>

namespace zelta {

namespace {

const CampoLayoutRetorno* campo(const QList<CampoLayoutRetorno>& layout, const char* nome) {
    const auto it = std::find_if(layout.begin(), layout.end(),
                                 [nome](const CampoLayoutRetorno& c) { return c.nome.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; });
    return it == layout.end() ? nullptr : &*it;
}

QString texto(const QList<CampoLayoutRetorno>& layout, const QString& linha, const char* nome) {
    const CampoLayoutRetorno* c = campo(layout, nome);
    return c ? CampoRetorno(linha, *c) : QString();
}

// A number with "." as its only decimal separator; anything else is 0.
core::Decimal numeroPonto(const QString& t) {
    if (t.contains(QLatin1Char(','))) return {};
    return core::Decimal::tryParse(t).value_or(core::Decimal());
}

qlonglong inteiro(const QString& t) {
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    return n;
}

} // namespace

QString CampoRetorno(const QString& linha, const CampoLayoutRetorno& c) {
    if (c.posicaoInicial < 1 || c.tamanho <= 0 || c.posicaoInicial > linha.size()) return {};
    return linha.mid(c.posicaoInicial - 1, c.tamanho).trimmed();
}

LinhaRetornoArmazenagem LeLinhaRetorno(const QList<CampoLayoutRetorno>& layout, const QString& linha) {
    LinhaRetornoArmazenagem r;
    r.caracteres = int(linha.size());
    r.sequencialPedido = texto(layout, linha, "SEQUENCIAL_PEDIDO");
    r.pedido = inteiro(r.sequencialPedido);
    r.sequencialPedido = QString::number(r.pedido);
    r.codigoProduto = QString::number(inteiro(texto(layout, linha, "CODIGO_PRODUTO")));
    r.quantidade = campo(layout, "QUANTIDADE") ? numeroPonto(texto(layout, linha, "QUANTIDADE")) : core::Decimal(1);
    r.peso = numeroPonto(texto(layout, linha, "PESO"));
    r.codigoBarras = texto(layout, linha, "CODIGO_BARRA");
    r.unidade = texto(layout, linha, "UNIDADE");
    r.carga = texto(layout, linha, "CARGA");
    r.linhaEntrega = texto(layout, linha, "LINHA_ENTREGA");
    return r;
}

QStringList LinhasArquivoRetorno(const QByteArray& conteudo) {
    QString t = QString::fromLatin1(conteudo);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = t.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

} // namespace zelta
