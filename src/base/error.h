#pragma once

#include <stdexcept>
#include <string>

class QString;

// The one error type our code throws: it carries the text the error box shows, in UTF-8 as
// what() gives it, and the kind of failure, for the callers that decide by it (the text is for
// the user only). It needs no Qt, so the content layer throws it too; its QString forms serve the
// widgets and are built with them (error_qt.cpp).
class Error : public std::runtime_error {
public:
    enum class Kind {
        Other,          // none of these: printing, the clipboard, the desktop, a program run
        NotFound,       // no file of that name
        FolderNotFound, // the folder, or one on the way to the file, is missing
        AccessDenied,   // the system refuses to open it
        CannotCreate,   // a file or folder cannot be made or written
        Unreadable,     // there, but it cannot be read as a file (also no regular file)
        Damaged,        // read, but its content is not what it should be
    };

    explicit Error(const std::string& text, Kind kind = Kind::Other)
        : std::runtime_error(text), kind_(kind)
    {
    }
    explicit Error(const char* text, Kind kind = Kind::Other)
        : std::runtime_error(text), kind_(kind)
    {
    }
    explicit Error(const QString& text, Kind kind = Kind::Other);

    // The run time's failure to make or write the file at path: "Cannot create file <path>".
    static Error cannotCreate(const std::string& path)
    {
        return Error("Cannot create file " + path, Kind::CannotCreate);
    }
    static Error cannotCreate(const QString& path);

    Kind kind() const { return kind_; }
    QString text() const;

private:
    Kind kind_;
};
