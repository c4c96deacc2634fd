#pragma once
#include "platform/db/Field.h"
#include "platform/db/MemDataset.h"

#include <QDate>

namespace zelta::test {

// Notes of a day: a small dataset every grid test starts from.
struct Notes {
    db::MemDataset Q_Nota{QStringLiteral("Q_Nota")};
    Notes() {
        Q_Nota.addField(QStringLiteral("NOTA_SAIDA"), db::FieldType::Integer);
        Q_Nota.addField(QStringLiteral("CLIENTE"), db::FieldType::String, db::FieldKind::Data, 30);
        Q_Nota.addField(QStringLiteral("VALOR_TOTAL"), db::FieldType::Float);
        Q_Nota.addField(QStringLiteral("SELECIONADO"), db::FieldType::String, db::FieldKind::Data, 1);
        Q_Nota.addField(QStringLiteral("DATA_EMISSAO"), db::FieldType::DateTime);
        Q_Nota.open();
        add(1001, QStringLiteral("Frigorífico Boa Vista"), 1500.5, QDate(2024, 3, 1));
        add(1002, QStringLiteral("Açougue Central"), 80.0, QDate(2024, 3, 2));
        add(1003, QStringLiteral("Frigorífico Boa Vista"), 20000.0, QDate(2024, 3, 2));
        Q_Nota.first();
    }
    void add(int nota, const QString& cliente, double valor, const QDate& emissao) {
        Q_Nota.append();
        Q_Nota.fieldByName("NOTA_SAIDA").setAsInteger(nota);
        Q_Nota.fieldByName("CLIENTE").setAsString(cliente);
        Q_Nota.fieldByName("VALOR_TOTAL").setAsFloat(valor);
        Q_Nota.fieldByName("SELECIONADO").setAsString(QStringLiteral("0"));
        Q_Nota.fieldByName("DATA_EMISSAO").setAsDateTime(emissao.startOfDay());
        Q_Nota.post();
    }
    qint64 nota() const { return Q_Nota.fieldByName("NOTA_SAIDA").asInteger(); }
};

} // namespace zelta::test
