/*
 * Reads the fixed-width file a warehouse returns for a load and has the database check it, first
 * line by line and then by totals. The layout comes from the load's warehouse and tells the parser
 * where each field sits in a line. Each line is checked by the package procedure and then staged
 * in a temporary table, and the staged rows are grouped by product and order for a second round
 * through the same procedure. Order matters: the staging table must be emptied before the first
 * line and filled completely before the totals are read. Malformed order or product numbers stop
 * the import with an exception.
 */
#include "shipping/U_RetornoArmazenagem.h"

#include "platform/core/Exception.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace zelta {

namespace {

// Returns a pointer into the caller's list, valid only while that list lives unchanged, or null
// when the layout has no such field. Case and outer blanks in the layout's name are ignored, and
// the first of two equal names wins.
const CampoLayoutRetorno* campo(const QList<CampoLayoutRetorno>& layout, const char* nome) {
    const auto it = std::find_if(layout.begin(), layout.end(),
                                 [nome](const CampoLayoutRetorno& c) { return c.nome.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; });
    return it == layout.end() ? nullptr : &*it;
}

// An empty result can mean a field missing from the layout, a line too short or a blank value;
// code that must tell these apart has to ask campo as well.
QString texto(const QList<CampoLayoutRetorno>& layout, const QString& linha, const char* nome) {
    const CampoLayoutRetorno* c = campo(layout, nome);
    return c ? CampoRetorno(linha, *c) : QString();
}

// A number with "." as its only decimal separator; anything else is 0.
core::Decimal numeroPonto(const QString& t) {
    // A comma is refused up front, so "12.500" gives 12.5 but "12,500" gives 0, as does text that
    // cannot be parsed.
    if (t.contains(QLatin1Char(','))) return {};
    return core::Decimal::tryParse(t).value_or(core::Decimal());
}

// Unlike numeroPonto, this does not fall back to 0: an empty text or "12A" throws, because a wrong
// key would tie the line to another order or product.
qlonglong inteiro(const QString& t) {
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    return n;
}

const char* const kValida = "BEGIN ZELTA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(:p_sequencial_romaneio, :p_sequencial_pedido, "
                            ":p_quantidade_caracteres, :p_codigo_produto, :p_quantidade, :p_peso, :p_codigo_barras, :p_linha, "
                            ":p_quantidade_expedido, :p_quantidade_peso, :p_quantidade_nota, :p_peso_nota, :p_valida_totais, "
                            ":p_valida_total_geral); END;";

// Arguments of one procedure call, which serves two kinds of check. A line fills the character
// count, quantity, weight and barcode; a group fills the shipped and total figures and the flags.
// What a kind does not use keeps its 0 or empty default.
struct Validacao {
    QString pedido, produto, codigoBarras, linha;
    int caracteres = 0;
    core::Decimal quantidade, peso, expedido, pesoExpedido, quantidadeNota, pesoNota;
    int validaTotais = 0, validaTotalGeral = 0;
};

// Binds every parameter on every call, so nothing from the previous line or group remains in the
// reused query. No result is read back, so a refusal can reach the caller only as an exception.
void valida(db::Query& q, double romaneio, const Validacao& v) {
    q.paramByName(QStringLiteral("p_sequencial_romaneio")).setAsFloat(romaneio);
    q.paramByName(QStringLiteral("p_sequencial_pedido")).setAsString(v.pedido);
    q.paramByName(QStringLiteral("p_quantidade_caracteres")).setAsInteger(v.caracteres);
    q.paramByName(QStringLiteral("p_codigo_produto")).setAsString(v.produto);
    q.paramByName(QStringLiteral("p_quantidade")).setAsDecimal(v.quantidade);
    q.paramByName(QStringLiteral("p_peso")).setAsDecimal(v.peso);
    q.paramByName(QStringLiteral("p_codigo_barras")).setAsString(v.codigoBarras);
    q.paramByName(QStringLiteral("p_linha")).setAsString(v.linha);
    q.paramByName(QStringLiteral("p_quantidade_expedido")).setAsDecimal(v.expedido);
    q.paramByName(QStringLiteral("p_quantidade_peso")).setAsDecimal(v.pesoExpedido);
    q.paramByName(QStringLiteral("p_quantidade_nota")).setAsDecimal(v.quantidadeNota);
    q.paramByName(QStringLiteral("p_peso_nota")).setAsDecimal(v.pesoNota);
    q.paramByName(QStringLiteral("p_valida_totais")).setAsInteger(v.validaTotais);
    q.paramByName(QStringLiteral("p_valida_total_geral")).setAsInteger(v.validaTotalGeral);
    q.execSql();
}

core::Decimal decimalDe(const db::Field& f) { return f.isNull() ? core::Decimal() : core::Decimal::fromVariant(f.value()); }

} // namespace

// The list is empty when the load has no warehouse or the warehouse has no return layout; the
// first line parsed with it then fails for lack of an order number.
QList<CampoLayoutRetorno> LayoutRetornoArmazenagem(double romaneio) {
    db::Query q(QStringLiteral("Data_Base"));
    q.open(QStringLiteral(R"(SELECT /*PRG#4407*/ C.NOME, C.POSICAO_INICIAL, C.TAMANHO
  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.ARMAZEM_EXPORTACAO A, ZELTA_VEN.LAYOUT_IMP_REGISTRO RG, ZELTA_VEN.LAYOUT_IMP_CAMPO C
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
   AND RG.ID_LAYOUT_INTEGRACAO = A.ID_LAYOUT_INTEGRACAO_RET_FAT AND C.ID_LAYOUT_IMP_REGISTRO = RG.ID_LAYOUT_IMP_REGISTRO
 ORDER BY C.POSICAO_INICIAL)"),
           {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}});
    QList<CampoLayoutRetorno> layout;
    for (q.first(); !q.eof(); q.next())
        layout.append({q.fieldByName("NOME").asString().trimmed().toUpper(), int(q.fieldByName("POSICAO_INICIAL").asInteger()),
                       int(q.fieldByName("TAMANHO").asInteger())});
    return layout;
}

void ValidaArquivoRetornoArmazenagem(double romaneio, const QList<CampoLayoutRetorno>& layout, const QByteArray& conteudo) {
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("UPDATE /*PRG#4407*/ ZELTA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = :ARQUIVO "
                                   " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // The raw bytes are stored on the load before any line is parsed, exactly as received.
    q.paramByName(QStringLiteral("ARQUIVO")).setValue(conteudo);
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
    q.execSql();
    // Lines an earlier import of this session left behind must not count.
    q.sql().setText(QStringLiteral("DELETE /*PRG#4407*/ FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM"));
    q.execSql();

    db::Query validacao(QStringLiteral("Data_Base"));
    validacao.sql().setText(QString::fromLatin1(kValida));
    db::Query staging(QStringLiteral("Data_Base"));
    staging.sql().setText(QStringLiteral(
        "INSERT /*PRG#4407*/ INTO ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, UNIDADE, PESO, CODIGO_BARRAS, "
        " CARGA, SEQUENCIAL_PEDIDO, LINHA_ENTREGA) VALUES (:CODIGO_PRODUTO, :QUANTIDADE, :UNIDADE, :PESO, :CODIGO_BARRAS, "
        " :CARGA, :SEQUENCIAL_PEDIDO, :LINHA_ENTREGA)"));
    const QStringList linhas = LinhasArquivoRetorno(conteudo);
    // A line is checked before it is staged, so one that raises an exception never reaches the
    // table.
    for (int n = 0; n < linhas.size(); ++n) {
        const LinhaRetornoArmazenagem l = LeLinhaRetorno(layout, linhas.at(n));
        Validacao v;
        v.pedido = l.sequencialPedido;
        v.produto = l.codigoProduto;
        v.codigoBarras = l.codigoBarras;
        // Counted from 1 as in a text editor; the group checks below pass 0 because they belong to
        // no single line.
        v.linha = QString::number(n + 1);
        v.caracteres = l.caracteres;
        v.quantidade = l.quantidade;
        v.peso = l.peso;
        valida(validacao, romaneio, v);
        staging.paramByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(l.codigoProduto);
        staging.paramByName(QStringLiteral("QUANTIDADE")).setAsDecimal(l.quantidade);
        staging.paramByName(QStringLiteral("UNIDADE")).setAsString(l.unidade);
        staging.paramByName(QStringLiteral("PESO")).setAsDecimal(l.peso);
        staging.paramByName(QStringLiteral("CODIGO_BARRAS")).setAsString(l.codigoBarras);
        staging.paramByName(QStringLiteral("CARGA")).setAsString(l.carga);
        staging.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsString(l.sequencialPedido);
        staging.paramByName(QStringLiteral("LINHA_ENTREGA")).setAsString(l.linhaEntrega);
        staging.execSql();
    }

    db::Query Q_TempRemessaArmazem(QStringLiteral("Data_Base"));
    // Each row carries its own order's sums and the product's sums over all orders in the file. If
    // a product has 5 in one order and 7 in another, the rows show 5 and 7, both with a total of
    // 12.
    Q_TempRemessaArmazem.open(QStringLiteral(R"(SELECT /*PRG#4407*/ T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO,
       SUM(T.QUANTIDADE) QUANTIDADE, SUM(T.PESO) PESO,
       (SELECT SUM(X.QUANTIDADE) FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM X WHERE X.CODIGO_PRODUTO = T.CODIGO_PRODUTO) QUANTIDADE_TOTAL,
       (SELECT SUM(X.PESO) FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM X WHERE X.CODIGO_PRODUTO = T.CODIGO_PRODUTO) PESO_TOTAL
  FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM T
 GROUP BY T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO
 ORDER BY T.CODIGO_PRODUTO, T.SEQUENCIAL_PEDIDO)"));
    const int grupos = Q_TempRemessaArmazem.recordCount();
    int n = 0;
    for (Q_TempRemessaArmazem.first(); !Q_TempRemessaArmazem.eof(); Q_TempRemessaArmazem.next()) {
        Validacao v;
        v.pedido = Q_TempRemessaArmazem.fieldByName("SEQUENCIAL_PEDIDO").asString();
        v.produto = Q_TempRemessaArmazem.fieldByName("CODIGO_PRODUTO").asString();
        // Oracle treats an empty string as NULL, so a single blank is sent where a group has no
        // barcode.
        v.codigoBarras = QStringLiteral(" ");
        v.linha = QStringLiteral("0");
        v.expedido = decimalDe(Q_TempRemessaArmazem.fieldByName("QUANTIDADE"));
        v.pesoExpedido = decimalDe(Q_TempRemessaArmazem.fieldByName("PESO"));
        v.quantidadeNota = decimalDe(Q_TempRemessaArmazem.fieldByName("QUANTIDADE_TOTAL"));
        v.pesoNota = decimalDe(Q_TempRemessaArmazem.fieldByName("PESO_TOTAL"));
        v.validaTotais = 1;
        // The overall check is requested once, with the last group: three groups send 0, 0 and 1.
        // A file with no lines has no groups and so never requests it.
        v.validaTotalGeral = ++n == grupos ? 1 : 0;
        valida(validacao, romaneio, v);
    }
}

QString CampoRetorno(const QString& linha, const CampoLayoutRetorno& c) {
    // Layout positions count from 1, while mid counts from 0. Start 5 and size 3 on "ABCDEFGHI"
    // give "EFG". A line ending inside the field yields what is there, and one ending before it
    // yields an empty text.
    if (c.posicaoInicial < 1 || c.tamanho <= 0 || c.posicaoInicial > linha.size()) return {};
    return linha.mid(c.posicaoInicial - 1, c.tamanho).trimmed();
}

LinhaRetornoArmazenagem LeLinhaRetorno(const QList<CampoLayoutRetorno>& layout, const QString& linha) {
    LinhaRetornoArmazenagem r;
    // The full length is kept, blanks included, since the procedure receives it as the line's
    // character count.
    r.caracteres = int(linha.size());
    r.sequencialPedido = texto(layout, linha, "SEQUENCIAL_PEDIDO");
    r.pedido = inteiro(r.sequencialPedido);
    // Going through a number drops leading zeros, so "000123" and "123" both become "123" and fall
    // into the same group later. The product code gets the same treatment.
    r.sequencialPedido = QString::number(r.pedido);
    r.codigoProduto = QString::number(inteiro(texto(layout, linha, "CODIGO_PRODUTO")));
    // A layout without a quantity field means one unit per line; a field that exists but is blank
    // or unreadable gives 0 instead.
    r.quantidade = campo(layout, "QUANTIDADE") ? numeroPonto(texto(layout, linha, "QUANTIDADE")) : core::Decimal(1);
    r.peso = numeroPonto(texto(layout, linha, "PESO"));
    r.codigoBarras = texto(layout, linha, "CODIGO_BARRA");
    r.unidade = texto(layout, linha, "UNIDADE");
    r.carga = texto(layout, linha, "CARGA");
    r.linhaEntrega = texto(layout, linha, "LINHA_ENTREGA");
    return r;
}

QStringList LinhasArquivoRetorno(const QByteArray& conteudo) {
    // Latin-1 turns each byte into exactly one character, so the layout's positions hold even on
    // lines with accented letters.
    QString t = QString::fromLatin1(conteudo);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = t.split(QLatin1Char('\n'));
    // A closing line break leaves one empty piece after the split, and only that one is removed.
    // Empty lines elsewhere stay, which keeps the numbering true to the file, and LeLinhaRetorno
    // then throws on them. Empty content gives no lines at all.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

} // namespace zelta
