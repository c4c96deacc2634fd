#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// Modulo-11 check digit of the Brazilian registries: weights from the right
// cycling 2..maxWeight, 0 for the remainders 0 and 1.
int checkDigit(const QString& digits, int maxWeight) {
    int sum = 0, weight = 2;
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        sum += (digits[i].unicode() - u'0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

bool validDocument(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit() && c.unicode() < 128) digits += c;
        else if (c != u'.' && c != u'/' && c != u'-' && c != u' ') return false;
    // A number made of one repeated digit passes the digits but is no document.
    if (digits.isEmpty() || digits.count(digits[0]) == digits.size()) return false;
    if (digits.size() == 14)  // CNPJ: weights 2..9
        return checkDigit(digits.left(12), 9) == digits[12].unicode() - u'0' &&
               checkDigit(digits.left(13), 9) == digits[13].unicode() - u'0';
    if (digits.size() == 11)  // CPF: weights 2..11
        return checkDigit(digits.left(9), 11) == digits[9].unicode() - u'0' &&
               checkDigit(digits.left(10), 11) == digits[10].unicode() - u'0';
    return false;
}

} // namespace

// ZELTA_MAT.CNPJ(document): "S" when the text is a CNPJ (or a CPF) whose check
// digits hold, with or without its mask; "N" otherwise.
void registerCnpj(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_MAT.CNPJ");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_CNPJ"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::text(1);
    r.body = [](RoutineCall& call) -> QVariant {
        return validDocument(call.args.value(0).toString()) ? QStringLiteral("S") : QStringLiteral("N");
    };
    registry.add(r);
}

} // namespace zelta::server
