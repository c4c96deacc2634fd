#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

namespace zelta::ui {

// While an action makes outside calls with the event loop pumped (a log's
// repaint, an HTTP client's wait hook), the window must take no input that
// changes what the running action sends: the widgets held (and so their
// children: a page control holds its grids) are disabled until the lock is
// released, when each gets back the state it had. The rows the action sends
// come from a copy taken before its first call (`db::copyRows` into a
// `db::ClientDataSet`), never from a grid's current row. A widget left out of
// the lock (the run's "Parar") stays as the action sets it.
class InputLock {
public:
    InputLock() = default;
    explicit InputLock(std::initializer_list<QWidget*> widgets) { lock(QList<QWidget*>(widgets)); }
    explicit InputLock(const QList<QWidget*>& widgets) { lock(widgets); }
    ~InputLock() { release(); }
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

    // Disables each widget given that the lock does not hold yet, keeping its
    // state; null ones are skipped.
    void lock(const QList<QWidget*>& widgets);
    // Every widget held (and still alive) gets its state back; the lock then holds none.
    void release();
    bool locked() const { return !held_.empty(); }

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> held_;
};

} // namespace zelta::ui
