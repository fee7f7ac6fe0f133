#pragma once

#include <QString>
#include <stdexcept>
#include <string>

// The one error type our code throws: it carries the text the error box shows.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    // Texts made of the system's own messages and file names, which are UTF-8 here.
    explicit Error(const std::string& text) : Error(QString::fromStdString(text)) {}
    explicit Error(const char* text) : Error(QString::fromUtf8(text)) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};
