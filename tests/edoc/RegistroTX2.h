#pragma once
// A TX2 record of one NF-e read back into its groups, for the tests that check
// what the manager sends: the note's own fields, then each item, instalment
// ("cobranca") and payment part ("YA") in order, each group's fields by name.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zelta::test {

using GrupoTX2 = QMap<QString, QString>;

struct RegistroTX2 {
    GrupoTX2 nota;
    QList<GrupoTX2> itens, cobrancas, pagamentos;
};

inline RegistroTX2 leRegistroTX2(const QStringList& linhas) {
    RegistroTX2 r;
    GrupoTX2* atual = &r.nota;
    for (const QString& linha : linhas) {
        if (linha == QLatin1String("INCLUIRITEM")) {
            r.itens.append(GrupoTX2());
            atual = &r.itens.last();
        } else if (linha == QLatin1String("INCLUIRCOBRANCA")) {
            r.cobrancas.append(GrupoTX2());
            atual = &r.cobrancas.last();
        } else if (linha == QLatin1String("INCLUIRPARTE=YA")) {
            r.pagamentos.append(GrupoTX2());
            atual = &r.pagamentos.last();
        } else if (linha.startsWith(QLatin1String("SALVAR"))) {
            atual = &r.nota;
        } else if (const qsizetype igual = linha.indexOf(u'=');
                   igual > 0 && !linha.startsWith(QLatin1String("INCLUIR"))) {
            atual->insert(linha.left(igual), linha.mid(igual + 1));
        }
    }
    return r;
}

} // namespace zelta::test
