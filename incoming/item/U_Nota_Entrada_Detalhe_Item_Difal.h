#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

// Rate difference (DIFAL) of an incoming item: the difference of the two
// rates, the calculation form and the base and value, each worked out by the
// database `banco`.
namespace zelta::item {

// |internal − origin|, each empty rate as 0.
double CalcularDiferencialAliquota(const QVariant& aliquotaOrigem, const QVariant& aliquotaInterna, const QString& banco);

// What the DIFAL form of an item is looked up by.
struct TChaveFormaDifal {
    QVariant categoria;
    QString ufOrigem, ufDestino;
    QVariant natureza, enquadramento;
    QVariant classificacaoFiscal;
    QDateTime dataEntrada;
    QVariant fornecedor;
};
// The form: the ICMS entry rule's while automatic entry taxes are on (the
// unified incoming note active), else the fiscal classification's when it
// is an exception, else the supplier's; "U" when none of them has a row, an
// empty text when the row holds none.
QString RetornaFormaCalculoDifal(const TChaveFormaDifal& chave, const QString& banco);

struct TDifal {
    double base = 0;
    double valor = 0;
};
// The base first, then the value from that base.
TDifal CalcularDifal(const QString& forma, double valorMercadoria, double diferencial, double aliquotaOrigem,
                     double aliquotaInterna, bool liberaBase, double baseDigitada, const QString& banco);

// True when the company ticks "DIF (+)" by itself for items with a difference.
bool MarcarAutoDifal(const QVariant& empresa, const QString& banco);

} // namespace zelta::item
