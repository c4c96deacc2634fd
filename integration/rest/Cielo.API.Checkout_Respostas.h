#pragma once
#include <QDateTime>
#include <QString>

// The checkout's replies read into what the order and its history keep. Each
// reader fails (raises) on a reply that is empty, is not a JSON object, or
// carries a price or status that is not a whole number.
namespace zelta::cielo {

// A link issued, updated or queried: its id, short URL, price (centavos) and
// expiry (the reply's, else now plus 360 hours).
struct RespostaLink {
    QString id, shortUrl;
    qint64 preco = 0;
    QDateTime expira;
};
RespostaLink LeRespostaLink(const QString& json);

// A payment found by link or by the checkout's order number. `existe` is
// false for an empty list of orders.
struct RespostaPagamento {
    bool existe = false;
    QString orderNumber, bandeira, autorizacao;   // null when absent
    int codigo = 0;                               // the status's code
    qint64 preco = 0;                             // centavos
    QDateTime criado, finalizado;
};
RespostaPagamento LePagamentoLink(const QString& json);
RespostaPagamento LePagamentoOrderNumber(const QString& json);

// The numeric status of a capture or a void.
int LeStatusTransacao(const QString& json);

// A token issued: the access token and the seconds it lasts (expires_in, a
// whole number above zero, as a number or a text).
struct RespostaToken {
    QString acesso;
    qint64 segundos = 0;
};
RespostaToken LeRespostaToken(const QString& json);

} // namespace zelta::cielo
