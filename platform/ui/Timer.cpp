#include "platform/ui/Timer.h"

#include "platform/ui/Guard.h"

namespace zelta::ui {

Timer::Timer(const QString& name, QObject* owner, int interval, bool enabled)
    : QObject(owner), interval_(interval), enabled_(enabled) {
    setObjectName(name);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    update();
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    update();
}

void Timer::setOnTimer(std::function<void(QObject*)> handler) {
    onTimer_ = std::move(handler);
    update();
}

void Timer::tick() {
    if (onTimer_) runGuarded(this, [&] { onTimer_(this); });
}

void Timer::update() {
    timer_.stop();
    if (enabled_ && onTimer_ && interval_ > 0) timer_.start(interval_);
}

} // namespace zelta::ui
