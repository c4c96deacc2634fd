#include "platform/db/oracompat/RoutineRegistry.h"

namespace zelta::db::oracompat {

void RoutineRegistry::add(Routine routine) {
    routine.name = routine.name.toUpper();
    for (RoutineParam& p : routine.params) p.name = p.name.toUpper();
    for (RoutineColumn& c : routine.columns) c.name = c.name.toUpper();
    const QString key = routine.name;
    if (routines_.contains(key)) replaced_.append(key);
    routines_.insert(key, std::make_shared<const Routine>(std::move(routine)));
    ++version_;
}

void RoutineRegistry::remove(const QString& name) {
    if (routines_.remove(name.toUpper())) ++version_;
}

void RoutineRegistry::addTrigger(TableTrigger trigger) {
    trigger.name = trigger.name.toUpper();
    trigger.table = trigger.table.toUpper();
    for (QString& c : trigger.columns) c = c.toUpper();
    removeTrigger(trigger.name);
    triggers_.push_back(std::make_shared<const TableTrigger>(std::move(trigger)));
    ++triggersVersion_;
}

void RoutineRegistry::removeTrigger(const QString& name) {
    const QString key = name.toUpper();
    for (auto it = triggers_.begin(); it != triggers_.end(); ++it)
        if ((*it)->name == key) {
            triggers_.erase(it);
            ++triggersVersion_;
            return;
        }
}

std::shared_ptr<const Routine> RoutineRegistry::find(const QString& qualifiedName) const {
    return routines_.value(qualifiedName.toUpper());
}

std::shared_ptr<const Routine> RoutineRegistry::resolve(const QStringList& parts) const {
    const QString written = parts.join(u'.').toUpper();
    if (auto exact = routines_.value(written)) return exact;
    // Unqualified or package-qualified: a unique match on the name's tail.
    const QString suffix = u'.' + written;
    std::shared_ptr<const Routine> found;
    for (auto it = routines_.cbegin(); it != routines_.cend(); ++it) {
        if (!it.key().endsWith(suffix)) continue;
        // The rest must be just a schema: "ZELTA" + ".PKG.NAME".
        if (it.key().left(it.key().size() - suffix.size()).contains(u'.')) continue;
        if (found) return nullptr;
        found = it.value();
    }
    return found;
}

QStringList RoutineRegistry::names() const {
    QStringList n = routines_.keys();
    n.sort();
    return n;
}

} // namespace zelta::db::oracompat
