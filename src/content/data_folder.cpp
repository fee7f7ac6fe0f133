#include "data_folder.h"

#include "cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <vector>

namespace {

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Windows drops trailing dots and spaces of a component, so "...", ". ." or ".. " would name
// the folder itself or its parent there; such a component is refused like "..".
bool climbsOrIsDotLike(std::string_view component)
{
    if (component.empty() || component == ".")
        return false;
    if (component == "..")
        return true;
    const size_t kept = component.find_last_not_of(". ");
    return kept == std::string_view::npos;
}

// The name in folder that equals name without regard to case: the name itself when it exists
// as written, else the first match in name order (code-point order, independent of locale).
QString findEntry(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + '/' + name))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QString wanted = foldCp1252(name);
    QString best;
    for (const QString& entry : entries)
        if (foldCp1252(entry) == wanted && (best.isNull() || entry < best))
            best = entry;
    return best;
}

} // namespace

DataFolder::DataFolder(const QString& root) : root_(root) {}

DataFolder DataFolder::besideProgram(const QString& programFolder)
{
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return DataFolder(folder + QStringLiteral("/dados"));
}

QString DataFolder::resolve(std::string_view relative) const
{
    if (root_.isEmpty())
        return {};
    if (relative.find('\0') != std::string_view::npos)
        return {};
    if (!relative.empty() && isSeparator(relative.front()))
        return {}; // "\x", "/x", "\\server\share"
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (relative.size() >= 2 && isLetter(relative[0]) && relative[1] == ':')
        return {}; // a drive: "C:\x" and also "C:x", relative to that drive's folder

    std::vector<std::string_view> components;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = start;
        while (end < relative.size() && !isSeparator(relative[end]))
            ++end;
        const std::string_view component = relative.substr(start, end - start);
        if (climbsOrIsDotLike(component))
            return {};
        if (!component.empty() && component != ".")
            components.push_back(component);
        start = end + 1;
    }

    QString path = root_;
    for (size_t i = 0; i < components.size(); ++i) {
        const QString name = fromCp1252(components[i]);
        const QString onDisk = findEntry(path, name);
        if (onDisk.isNull()) {
            // The rest stays as written: it exists under no case, so opening it fails.
            for (size_t j = i; j < components.size(); ++j)
                path += '/' + fromCp1252(components[j]);
            return path;
        }
        path += '/' + onDisk;
    }
    return path;
}
