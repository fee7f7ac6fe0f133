#pragma once

#include <QString>
#include <filesystem>
#include <string>

class RichText;

// The text collection, read once at start-up, and the cut of one of its sections into LoadTexto
// and the temporary file, from which a view loads it.
class TextSections {
public:
    // Reads file into textCollection and textCollectionUpper; throws Error when it cannot.
    void LoadTextCollection(const std::filesystem::path& file);
    // The hidden control every section is cut into: the source of every text copy.
    void setLoadTexto(RichText& loadTexto) { loadTexto_ = &loadTexto; }

    // Leaves the section of key, as a complete RTF document without its leading blank lines,
    // in LoadTexto and in the temporary file.
    void ExtractSection(const QString& key);
    // ExtractSection, then view loads the temporary file, which is deleted whatever fails.
    void loadSection(const QString& key, RichText& view);
    // Copies the section cut last, whole, in all its formats.
    void copyLastSection();

private:
    // Where ExtractSection leaves its document; the caller deletes it once loaded.
    static QString temporaryFile();
    RichText& target() const;

    std::string textCollection;
    std::string textCollectionUpper;
    RichText* loadTexto_ = nullptr;
};
