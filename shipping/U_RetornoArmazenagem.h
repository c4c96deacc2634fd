#pragma once
// The warehouse's physical-reception return file: fixed-width lines whose
// fields the warehouse's registered layout places (name, 1-based start,
// length). Read here without a window; the import validates and stages
// what this returns.
#include "platform/core/Decimal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelta {

struct CampoLayoutRetorno {
    QString nome;  // SEQUENCIAL_PEDIDO, CODIGO_PRODUTO, QUANTIDADE, PESO, CODIGO_BARRA, UNIDADE, CARGA, LINHA_ENTREGA
    int posicaoInicial = 1;
    int tamanho = 0;
};

// One line as the server's validation and the staging table take it.
struct LinhaRetornoArmazenagem {
    QString sequencialPedido;  // the order key's digits as typed, trimmed
    qlonglong pedido = 0;
    QString codigoProduto;     // the number's text, leading zeros dropped
    core::Decimal quantidade;  // 1 when the layout has no QUANTIDADE
    core::Decimal peso;
    QString codigoBarras, unidade, carga, linhaEntrega;
    int caracteres = 0;        // the line's length in characters
};

// The text of a field in the line, trimmed; a line shorter than the field's
// end gives what there is (or nothing).
QString CampoRetorno(const QString& linha, const CampoLayoutRetorno& campo);

// Reads one line. Quantity and weight take "." as the decimal separator and
// count as 0 when they are no number; an order key or product code that is
// no whole number raises zelta::Exception with the text.
LinhaRetornoArmazenagem LeLinhaRetorno(const QList<CampoLayoutRetorno>& layout, const QString& linha);

// The file's lines (CR LF or LF); a final line break starts no line.
QStringList LinhasArquivoRetorno(const QByteArray& conteudo);

// The return layout registered on the load's warehouse, fields by start;
// empty when the warehouse has none.
QList<CampoLayoutRetorno> LayoutRetornoArmazenagem(double romaneio);

// Stores the file on the load, then validates and stages each line and
// validates the sums per order and product, so the server records its
// divergences. The staging table is emptied first: only this file counts.
// Runs on the library's connection inside the caller's transaction and
// commits nothing; a line whose order or product is no number raises
// zelta::Exception, a server refusal db::DatabaseError.
void ValidaArquivoRetornoArmazenagem(double romaneio, const QList<CampoLayoutRetorno>& layout, const QByteArray& conteudo);

} // namespace zelta
