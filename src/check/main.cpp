// quintaral-check [--json] [--show KEY] [DADOS]: checks a title's data folder with the
// program's own readers, or prints what the views show for one section of its text collection.

#include "base/cp1252_qt.h"
#include "base/error.h"
#include "check/finding.h"
#include "check/title_check.h"
#include "check/title_texts.h"
#include "content/data_folder.h"
#include "content/path_qt.h"
#include "content/text_collection.h"
#include "content/title_layout.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

enum Status { Clean = 0, Findings = 1, Unreadable = 2 };

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

const char usageText[] = "usage: quintaral-check [--json] [--show KEY] [DADOS]\n";

int usage(const QString& problem)
{
    print(stderr, QStringLiteral("quintaral-check: %1\n").arg(problem) + QLatin1String(usageText));
    return Unreadable;
}

int help()
{
    print(stdout,
          QLatin1String(usageText)
              + QStringLiteral(
                  "Checks the title's data folder DADOS (the one beside the program unless given) "
                  "with the\n"
                  "program's own readers and prints, one line each, what the program would get "
                  "wrong.\n"
                  "  --json      the findings as JSON\n"
                  "  --show KEY  print the text of section KEY as the views show it\n"
                  "Exit status: 0 clean, 1 findings, 2 the folder cannot be read.\n"));
    return Clean;
}

QString count(size_t n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

bool readableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator listing(folder, error);
    return !error && std::filesystem::is_directory(folder, error);
}

int show(const DataFolder& folder, const QString& key)
{
    const std::filesystem::path path = folder.resolve(TitleLayout::textCollectionFile);
    std::string collection;
    try {
        collection = TextCollection::readRaw(path);
    } catch (const Error& e) {
        print(stderr, QStringLiteral("quintaral-check: %1: %2\n").arg(qtPath(path), e.text()));
        return Unreadable;
    }
    TitleTexts texts(std::move(collection));
    const std::string marker = texts.upperMarker(key);
    if (marker.empty() || TextCollection::findMarker(texts.upper(), marker) == std::string::npos) {
        print(stderr, QStringLiteral("quintaral-check: %1 has no section \"[%2]\"\n")
                          .arg(fromCp1252(TitleLayout::textCollectionFile), key));
        return Findings;
    }
    QString text = texts.shownText(key);
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    print(stdout, text);
    return Clean;
}

} // namespace

int main(int argc, char** argv)
{
    // The checker shows no window; its documents need fonts only.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    bool json = false;
    std::optional<QString> showKey;
    std::optional<QString> folderArgument;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--help"))
            return help();
        if (argument == QStringLiteral("--version")) {
            print(stdout, QStringLiteral("quintaral-check " QUINTARAL_VERSION "\n"));
            return Clean;
        }
        if (argument == QStringLiteral("--json")) {
            json = true;
        } else if (argument == QStringLiteral("--show")) {
            if (++i == arguments.size())
                return usage(QStringLiteral("--show needs the key of a section"));
            showKey = arguments[i];
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return usage(QStringLiteral("unknown option %1").arg(argument));
        } else if (folderArgument) {
            return usage(QStringLiteral("one data folder at most"));
        } else {
            folderArgument = argument;
        }
    }

    const DataFolder folder =
        folderArgument ? DataFolder(filesystemPath(*folderArgument))
                       : DataFolder::besideProgram(filesystemPath(app.applicationDirPath()));
    if (!readableFolder(folder.root())) {
        print(stderr, QStringLiteral("quintaral-check: cannot read the data folder %1\n")
                          .arg(qtPath(folder.root())));
        return Unreadable;
    }

    try {
        if (showKey)
            return show(folder, *showKey);
        TitleCheck check(folder);
        const std::vector<Finding> findings = check.run();
        if (json) {
            print(stdout, QString::fromUtf8(findingsJson(findings)));
        } else if (findings.empty()) {
            // One line that says what was looked at, so that a clean run is told from none.
            const TitleCheck::Summary& summary = check.summary();
            print(stdout, QStringLiteral("%1: clean: %2, %3, %4, %5\n")
                              .arg(qtPath(folder.root()), count(summary.states, "state", "states"),
                                   count(summary.files.pictures, "picture", "pictures"),
                                   count(summary.files.sounds, "sound", "sounds"),
                                   count(summary.texts, "text", "texts")));
        } else {
            for (const Finding& finding : findings)
                print(stdout, findingLine(finding) + QLatin1Char('\n'));
        }
        return findings.empty() ? Clean : Findings;
    } catch (const std::exception& e) {
        // The checker's own failure (no private folder for its temporary file, for one).
        print(stderr, QStringLiteral("quintaral-check: %1\n").arg(QString::fromUtf8(e.what())));
        return Unreadable;
    }
}
