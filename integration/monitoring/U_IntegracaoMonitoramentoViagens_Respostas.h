#pragma once
#include "platform/core/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

// The route-planning partner's replies, read apart from the calls: whether a
// reply is a success, the routes of a route list, the orders of a route, and
// the state member of a trip reply. The readers never raise; what they cannot
// read comes back empty.
namespace zelta::roteirizador {

// HTTP 200 with the member "success" true (or the text "true").
bool Sucesso(int status, const QString& resposta);

// One planned route: its id as text (numbers too), the vehicle's plate, the
// distance in kilometres, and the route object as sent, for its own log.
struct Rota {
    QString id, placa, texto;
    core::Decimal km;
};
QList<Rota> LeRotas(const QString& resposta);

// One order of a route: its number, which is null when it is not a whole
// number above zero, and its loading order when given (0 to 99999).
struct ItemRota {
    std::optional<qint64> numero;
    std::optional<int> ordemCarregamento;
};
QList<ItemRota> LeItensRota(const QString& resposta);

// The top-level member "status" of a trip reply, as text; null when the
// reply is not an object that has it.
std::optional<QString> SituacaoViagem(const QString& resposta);

} // namespace zelta::roteirizador

// The risk-management partner's replies, read the same way: never raising,
// empty for what cannot be read.
namespace zelta::gerenciadoraRisco {

// The reply is a JSON object.
bool Objeto(const QString& resposta);
// A top-level member as its partner code: a text as it is, a whole number
// without decimals; empty for anything else.
QString Codigo(const QString& resposta, const QString& membro);
// A top-level member for the log pane: a text as it is, an array or object
// as its compact JSON, a number in its shortest form; empty when absent.
QString Mensagens(const QString& resposta, const QString& membro);

} // namespace zelta::gerenciadoraRisco

// The trip-monitoring partner's authorization reply.
namespace zelta::monitoramento {

// The token of the reply: the text of member `membro` of its object. Empty
// when there is none, with `causa` saying why (not JSON, not an object, no
// such text member).
QString LeToken(const QString& resposta, const QString& membro, QString* causa = nullptr);

} // namespace zelta::monitoramento
