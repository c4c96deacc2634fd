#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace zelta::ui {

// A timer component: ticks every `interval` milliseconds while
// enabled and given a handler; a tick runs guarded, on the user-interface
// thread, between two other events.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(const QString& name, QObject* owner, int interval = 1000, bool enabled = true);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int interval() const { return interval_; }
    // Setting the interval restarts the count.
    void setInterval(int milliseconds);

    void setOnTimer(std::function<void(QObject* sender)> handler);
    // Whether the timer is counting (enabled, with a handler and an interval).
    bool running() const { return timer_.isActive(); }
    // Runs one tick now (tests).
    void tick();

private:
    void update();

    QTimer timer_;
    std::function<void(QObject*)> onTimer_;
    int interval_;
    bool enabled_;
};

} // namespace zelta::ui
