#pragma once

#include "make/problem.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The manifest of a title source, titulo.toml: everything the catalogue lists, in the order the
// views show it, with the files behind it relative to the source folder. Every value keeps the
// place where it stands, so that a problem found later (a missing file, a character the
// catalogue cannot hold) names it.
namespace Manifest {

inline constexpr char fileName[] = "titulo.toml";

struct Value {
    QString text;
    int line = 0;
    int column = 0;
};

struct Picture {
    Value caption;
    Value file;
};

struct State {
    Value code;
    Value name;
    std::optional<Value> connective; // none: the program shows "de"
    std::vector<Picture> pictures;
};

// A map (name, file), a flag (name, text, file), a sound document (name, file) or a hymn (name,
// file of its Markdown text).
struct Item {
    Value name;
    Value text;
    Value file;
};

struct Title {
    Value reference; // the Markdown file of the reference text
    std::optional<Value> silence;
    std::vector<State> states;
    std::vector<Item> maps;
    std::vector<Item> flags;
    std::vector<Item> sounds;
    std::vector<Item> hymns;
    std::vector<Picture> historicImages;
    std::optional<Value> authorNote;
    std::vector<Value> plates;
};

// Reads the manifest's UTF-8 TOML text; name is how problems name the file. A TOML error, a
// value of the wrong type, an unknown key or a missing one is added to problems with its line
// and column.
Title read(const QByteArray& toml, const QString& name, Problems& problems);

// The manifest of title, as TOML text that read gives back the same.
QByteArray write(const Title& title);

} // namespace Manifest
