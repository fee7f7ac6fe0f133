#include "make/title_maker.h"

#include "base/cp1252_qt.h"
#include "base/error.h"
#include "base/whole_file.h"
#include "check/title_texts.h"
#include "content/catalog.h"
#include "content/data_folder.h"
#include "content/folder_listing.h"
#include "content/path_qt.h"
#include "content/text_collection.h"
#include "content/title_layout.h"
#include "make/markdown_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace TitleMaker {

namespace {

using Manifest::Value;

QString layoutName(std::string_view name)
{
    return QString::fromLatin1(name);
}

Value value(const std::string& text)
{
    return {fromCp1252(text), 0, 0};
}

// Copies the title's files into the source under the same folders and names, and tells what
// it could not copy.
class Unpacker {
public:
    Unpacker(const DataFolder& dados, const QString& made, Report& report)
        : dados_(dados), made_(made), report_(report)
    {
    }

    // The source's name of the file folder\name of the title; empty when it is not there.
    Value file(std::string_view folder, const std::string& name)
    {
        const std::string relative = TitleLayout::inFolder(folder, name);
        QString written = fromCp1252(relative).replace(u'\\', u'/');
        const std::filesystem::path from = dados_.resolve(relative);
        std::error_code error;
        if (from.empty() || !std::filesystem::is_regular_file(from, error)) {
            report_.note(QStringLiteral("the title names %1, which it lacks; the manifest names "
                                        "it all the same")
                             .arg(written));
            return {written, 0, 0};
        }
        if (!copied_.contains(written.toLower())) {
            copied_.insert(written.toLower());
            const QString to = QDir(made_).filePath(written);
            QDir().mkpath(QFileInfo(to).absolutePath());
            if (!QFile::copy(qtPath(from), to))
                throw Error::cannotCreate(to);
            report_.file(int(copied_.size()), 0, written, QStringLiteral("copied"));
        }
        return {written, 0, 0};
    }

private:
    const DataFolder& dados_;
    QString made_;
    Report& report_;
    QSet<QString> copied_;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeWholeFile(path, bytes, IfExists::Refuse);
}

void unpackInto(const DataFolder& dados, const QString& made, Report& report)
{
    Catalog catalog;
    catalog.OpenCatalog(dados.resolve(TitleLayout::catalogueFile));
    Unpacker files(dados, made, report);
    Manifest::Title title;

    // The states as the explore view lists them.
    std::vector<std::string> lines;
    catalog.ReadSectionLines(TitleLayout::statesSection, lines);
    // A default no value can be: an absent connective stays absent.
    const std::string absent = "\x01";
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        Manifest::State state;
        state.code = value(line.substr(0, eq));
        const std::string name = line.substr(eq + 1);
        state.name = value(name);
        const std::string connective =
            catalog.ReadCatalogValue(TitleLayout::connectivesSection, line.substr(0, eq), absent);
        if (connective != absent)
            state.connective = value(connective);
        const std::vector<std::string> captions =
            catalog.ReadNumberedList(name, TitleLayout::landscapeWord);
        for (size_t n = 1; n <= captions.size(); ++n) {
            const std::string file = catalog.ReadCatalogValue(
                name, std::string(TitleLayout::pictureFileWord) + std::to_string(n), "");
            state.pictures.push_back(
                {value(captions[n - 1]), files.file(TitleLayout::pictureFolder, file)});
        }
        title.states.push_back(std::move(state));
    }

    auto list = [&](const TitleLayout::ItemList& layout, std::vector<Manifest::Item>& items) {
        const std::vector<std::string> names =
            catalog.ReadNumberedList(layout.section, layout.word);
        for (size_t n = 1; n <= names.size(); ++n) {
            Manifest::Item item;
            item.name = value(names[n - 1]);
            const std::string number = std::to_string(n);
            if (!layout.textWord.empty())
                item.text = value(catalog.ReadCatalogValue(
                    layout.section, std::string(layout.textWord) + number, ""));
            if (!layout.fileWord.empty())
                item.file = files.file(
                    layout.folder, catalog.ReadCatalogValue(
                                       layout.section, std::string(layout.fileWord) + number, ""));
            items.push_back(std::move(item));
        }
    };
    list(TitleLayout::maps, title.maps);
    list(TitleLayout::flags, title.flags);
    list(TitleLayout::soundDocuments, title.sounds);
    list(TitleLayout::hymns, title.hymns);

    // The listed folders as the documents view lists them, captions by their place.
    auto listed = [&](const TitleLayout::ListedFolder& folder) {
        const std::filesystem::path path = dados.resolve(folder.listed);
        return path.empty() ? QStringList()
                            : FolderListing::matchingFiles(qtPath(path),
                                                           layoutName(TitleLayout::listedMask));
    };
    const QStringList historic = listed(TitleLayout::historicPictures);
    for (qsizetype i = 0; i < historic.size(); ++i)
        title.historicImages.push_back(
            {value(catalog.ReadCatalogValue(TitleLayout::historicPictures.captions,
                                            std::to_string(i + 1), "")),
             files.file(TitleLayout::historicPictures.opened, toCp1252(historic[i]))});
    const std::string note = catalog.ReadCatalogValue(TitleLayout::illustrations.captions,
                                                      TitleLayout::authorNoteKey, absent);
    if (note != absent)
        title.authorNote = value(note);
    for (const QString& plate : listed(TitleLayout::illustrations))
        title.plates.push_back(files.file(TitleLayout::illustrations.opened, toCp1252(plate)));

    std::error_code error;
    const std::filesystem::path silence = dados.resolve(TitleLayout::silenceFile);
    if (!silence.empty() && std::filesystem::is_regular_file(silence, error))
        title.silence = files.file("", std::string(TitleLayout::silenceFile));

    // Each text as the views show it, back to Markdown.
    TitleTexts texts(TextCollection::readRaw(dados.resolve(TitleLayout::textCollectionFile)));
    auto text = [&](const QString& key, const QString& file) {
        writeFile(QDir(made).filePath(file),
                  MarkdownText::fromSection(texts.shownDocument(key)).toUtf8());
        report.file(0, 0, file, QStringLiteral("text of [%1]").arg(key));
        return Value{file, 0, 0};
    };
    title.reference =
        text(layoutName(TitleLayout::referenceSection), QStringLiteral("textos/referencia.md"));
    for (size_t i = 0; i < title.hymns.size(); ++i)
        title.hymns[i].file =
            text(title.hymns[i].name.text, QStringLiteral("textos/hino%1.md").arg(i + 1));

    writeFile(QDir(made).filePath(QString::fromLatin1(Manifest::fileName)), Manifest::write(title));
}

} // namespace

Status unpack(const QString& dadosPath, const QString& source, Report& report)
{
    const DataFolder dados(filesystemPath(dadosPath));
    const std::filesystem::path catalogue = dados.resolve(TitleLayout::catalogueFile);
    std::error_code error;
    if (catalogue.empty() || !std::filesystem::is_regular_file(catalogue, error)) {
        report.note(QStringLiteral("%1 is no data folder: it has no %2")
                        .arg(dadosPath, layoutName(TitleLayout::catalogueFile)));
        return Unusable;
    }
    const QString target = QDir(source).absolutePath();
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !(targetInfo.isDir() && QDir(target).isEmpty())) {
        report.note(QStringLiteral("%1 exists: the source is written into a new or empty folder "
                                   "only")
                        .arg(target));
        return Unusable;
    }
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        report.note(QStringLiteral("cannot create %1").arg(targetInfo.absolutePath()));
        return Unusable;
    }
    QTemporaryDir made(QDir(targetInfo.absolutePath())
                           .filePath(QLatin1Char('.') + targetInfo.fileName()
                                     + QStringLiteral("-unpacking-XXXXXX")));
    // A temporary folder starts private; the title is for whoever may read the folder it goes in.
    QFile::setPermissions(made.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
    try {
        if (!made.isValid())
            throw Error(
                QStringLiteral("cannot create a folder in %1").arg(targetInfo.absolutePath()));
        unpackInto(dados, made.path(), report);
    } catch (const Error& e) {
        report.note(e.text());
        return Unusable;
    }
    report.done();
    if (targetInfo.exists())
        QDir(target).rmdir(target);
    std::filesystem::rename(filesystemPath(made.path()), filesystemPath(target), error);
    if (error) {
        report.note(QStringLiteral("cannot move the source to %1").arg(target));
        return Unusable;
    }
    made.setAutoRemove(false);
    return Made;
}

} // namespace TitleMaker
