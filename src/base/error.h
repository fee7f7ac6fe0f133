#pragma once

#include <stdexcept>
#include <string>

class QString;

// The one error type our code throws: it carries the text the error box shows, in UTF-8 as
// what() gives it. It needs no Qt, so the content layer throws it too; its QString forms serve
// the widgets and are built with them (error.cpp).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : std::runtime_error(text) {}
    explicit Error(const char* text) : std::runtime_error(text) {}
    explicit Error(const QString& text);
    QString text() const;
};
