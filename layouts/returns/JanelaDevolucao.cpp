// What the return layouts read of their calling window.
#include "layouts/returns/JanelaDevolucao.h"

#include "platform/core/Exception.h"

namespace zelta::layouts {

QVariant DevolucaoCorrenteJanela(const QObject* owner) {
    if (!owner || owner->metaObject()->indexOfProperty(kPropriedadeDevolucaoCorrente) < 0)
        throw Exception(kJanelaDevolucaoAusente);
    return owner->property(kPropriedadeDevolucaoCorrente);
}

double PropriedadeRuralJanela(const QObject* owner) {
    if (!owner) return 0;
    const QVariant id = owner->property(kPropriedadeRuralDevolucao);
    return id.isValid() && !id.isNull() ? id.toDouble() : 0;
}

bool ExecutaPrintDialog1Devolucao(QObject* owner) {
    QObject* dialogo = owner ? owner->findChild<QObject*>(QString::fromLatin1(kPrintDialog1)) : nullptr;
    bool confirmado = false;
    if (!dialogo || !QMetaObject::invokeMethod(dialogo, "Execute", Qt::DirectConnection,
                                               Q_RETURN_ARG(bool, confirmado)))
        throw Exception(kJanelaDevolucaoAusente);
    return confirmado;
}

} // namespace zelta::layouts
