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

} // namespace zelta
