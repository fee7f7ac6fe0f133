#pragma once

#include <QString>
#include <stdexcept>

// The one error type our code throws: it carries the text the error box shows.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};
