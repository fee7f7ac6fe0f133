// quintaral-make [--verbose] SOURCE [DADOS]: makes a title's data folder from a title source.
// quintaral-make [--verbose] --unpack DADOS SOURCE: turns a data folder back into a source.

#include "make/report.h"
#include "make/title_maker.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

const char usageText[] = "usage: quintaral-make [--verbose] SOURCE [DADOS]\n"
                         "       quintaral-make [--verbose] --unpack DADOS SOURCE\n";

void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

int usage(const QString& problem)
{
    print(stderr, QStringLiteral("quintaral-make: %1\n").arg(problem) + QLatin1String(usageText));
    return TitleMaker::Unusable;
}

} // namespace

int main(int argc, char** argv)
{
    // No window: the texts' documents need fonts only.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    bool verbose = false;
    bool unpack = false;
    QStringList paths;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == QStringLiteral("--help")) {
            print(stdout, QString::fromLatin1(usageText)
                              + QStringLiteral(
                                  "Makes the data folder DADOS (./dados unless given) from the "
                                  "title source SOURCE,\n"
                                  "a folder with the manifest titulo.toml; with --unpack, "
                                  "writes the title source\n"
                                  "SOURCE from the data folder DADOS. --verbose lists each file "
                                  "written.\n"
                                  "Exit status: 0 made, 1 problems found (nothing written), 2 "
                                  "unusable source or\n"
                                  "destination.\n"));
            return TitleMaker::Made;
        }
        if (argument == QStringLiteral("--version")) {
            print(stdout, QStringLiteral("quintaral-make " QUINTARAL_VERSION "\n"));
            return TitleMaker::Made;
        }
        if (argument == QStringLiteral("--verbose"))
            verbose = true;
        else if (argument == QStringLiteral("--unpack"))
            unpack = true;
        else if (argument.startsWith(u'-') && argument.size() > 1)
            return usage(QStringLiteral("unknown option %1").arg(argument));
        else
            paths << argument;
    }
    Report report(verbose, isatty(STDERR_FILENO) != 0);
    if (unpack) {
        if (paths.size() != 2)
            return usage(QStringLiteral("--unpack needs a data folder and a new source folder"));
        return TitleMaker::unpack(paths[0], paths[1], report);
    }
    if (paths.isEmpty() || paths.size() > 2)
        return usage(QStringLiteral("one source folder and at most one data folder"));
    return TitleMaker::make(paths[0], paths.value(1, QStringLiteral("dados")), report);
}
