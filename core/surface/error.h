#pragma once
// A failure with a message for the user. Thrown by the readers of files as well as
// by the windows' handlers; the control layer's guard (errors.h) shows it.
#include <QString>
#include <stdexcept>

namespace surface {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

}  // namespace surface
