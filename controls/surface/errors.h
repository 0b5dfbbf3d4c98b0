#pragma once
// Failures that escape an event handler, and the guard that keeps them from
// crossing Qt's event loop: the handler ends, the failure is reported in a message
// box headed with the application title, and the program goes on.
#include <QString>
#include <functional>

#include "surface/error.h"

namespace surface {

// Shows a failure to the user. Tests replace it to see what would be shown.
using ErrorReporter = std::function<void(const QString& message)>;
void setErrorReporter(ErrorReporter reporter);  // empty: the message box again
void reportError(const QString& message);

// Runs an event handler; a failure ends it and is reported.
void guard(const std::function<void()>& handler);

template <typename... Args>
void notify(const std::function<void(Args...)>& handler, Args... args) {
    if (handler) guard([&] { handler(args...); });
}

// Runs the handler that a setter raises. It runs inside the setter, so a failure
// goes on to the setter's caller and ends the handler that called the setter.
inline void notifyFromSetter(const std::function<void()>& handler) {
    if (handler) handler();
}

}  // namespace surface
