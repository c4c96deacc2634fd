#pragma once
#include <QDate>
#include <QString>
#include <optional>

// The trip-risk SMP steps' rules that stand apart from the window: the
// delivery address as the service takes it, the load's stored SMP and the
// trip's start as the service reads it.
namespace zelta::apisul {

// Street and number as one text of at most 50 characters: "Ç", "Ã" and "Õ"
// become "C", "A" and "O", both parts are trimmed, and a street too long for
// "," and the number is cut to its own length (at most 49) less the number's.
QString EnderecoApisul(const QString& rua, const QString& numero);

// The load's SMP as id_integracao_apisul keeps it ("number/year"): the
// number is the text before the first "/" (none without it), the year the
// text after it (the whole text without it); both none for a null column.
struct SMPArmazenado {
    std::optional<QString> NumeroSMP;
    std::optional<QString> AnoSMP;
};
SMPArmazenado LeSMPArmazenado(const std::optional<QString>& idIntegracaoApisul);

// The day of departure as the service's start of trip: midnight at minus three hours.
QString DataInicioViagemApisul(const QDate& dataSaida);

} // namespace zelta::apisul
