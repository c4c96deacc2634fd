#include "edoc/U_ManagerLeitura.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace zelta::manager {

QString depoisDe(const QString& texto, const QString& marca, int salto) {
    const qsizetype p = texto.indexOf(marca);
    return p < 0 ? QString() : texto.mid(p + marca.size() + salto);
}

QString antesDe(const QString& texto, const QString& marca) {
    const qsizetype p = texto.indexOf(marca);
    return p < 0 ? texto : texto.left(p);
}

QString limpaStatus(QString texto) { return texto.replace(u'|', u' ').replace(u';', u' ').trimmed(); }

QList<ItemSelecao> itensSelecao(db::Query& selecao, const char* campoId, const char* campoNumero) {
    QList<ItemSelecao> itens;
    if (!selecao.active()) return itens;
    for (int linha = 0; linha < selecao.rowCount(); ++linha)
        itens << selecao.atRow(linha, [&] {
            return ItemSelecao{selecao.fieldByName(campoId).asFloat(),
                               selecao.fieldByName("CHAVE_ACESSO").asString().trimmed(),
                               selecao.fieldByName(campoNumero).asString()};
        });
    return itens;
}

} // namespace zelta::manager
