#include "make/title_maker.h"

#include "base/cp1252.h"
#include "base/cp1252_qt.h"
#include "base/error.h"
#include "base/file_limits.h"
#include "base/whole_file.h"
#include "check/finding.h"
#include "check/title_check.h"
#include "content/catalog.h"
#include "content/data_folder.h"
#include "content/folder_listing.h"
#include "content/path_qt.h"
#include "content/title_layout.h"
#include "make/markdown_text.h"
#include "make/picture_convert.h"
#include "make/sound_convert.h"
#include "os/folder_swap.h"
#include "os/regular_file.h"
#include "rtf/rtf_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocument>

#include <filesystem>
#include <system_error>

namespace TitleMaker {

namespace {

using Manifest::Value;

QString layoutName(std::string_view name)
{
    return QString::fromLatin1(name);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Blanks the catalogue reader drops around a value.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x1a);
}

enum class Use { Text, ListItem, Key };

// The first character of text that Windows-1252 lacks, told with its code; empty when none.
QString notInCp1252(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (cp1252FromUnicode(c) < 0)
            return QStringLiteral("the character \"%1\" (U+%2) has no place in Windows-1252, the "
                                  "catalogue's code page")
                .arg(QString::fromUcs4(&c, 1),
                     QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
    return {};
}

// A file the title holds: where it comes from and which name it gets in which folder.
struct Job {
    enum Kind { Picture, Sound } kind;
    QString source; // absolute
    Value named;    // the manifest's value that names it
    QString folder; // in the data folder, "" for the folder itself
    QString name;
};

class Maker {
public:
    Maker(const QString& source, Report& report)
        : source_(QDir(source).absolutePath()), report_(report)
    {
    }

    Status run(const QString& dados);

private:
    void add(const Value& at, const QString& message)
    {
        problems_.push_back({manifestName(), at.line, at.column, message});
    }
    static QString manifestName() { return QString::fromLatin1(Manifest::fileName); }

    void checkText(const Value& value, Use use);
    void checkValues();
    // The file a value names, when it is there to be read.
    std::optional<QString> sourceFile(const Value& value);
    void plan(Job::Kind kind, const Value& value, const QString& folder,
              std::optional<QString> name = {});
    std::optional<QString> readText(const Value& value);
    void readTexts();

    QByteArray catalogue() const;
    bool writeFiles(const QString& folder);
    void checkListedOrder(const QString& folder);

    QString source_;
    Report& report_;
    Manifest::Title title_;
    Problems problems_;
    std::vector<Job> jobs_;
    // Each file written, by folder and name folded without regard to case: the job's index.
    QHash<QString, size_t> planned_;
    // The name in the title of each manifest value that names a file, by its place.
    QHash<quint64, QString> names_;
    static quint64 placeOf(const Value& value)
    {
        return (quint64(quint32(value.line)) << 32) | quint32(value.column);
    }
    std::vector<std::pair<QString, QString>> texts_; // key, Markdown
};

void Maker::checkText(const Value& value, Use use)
{
    const QString& text = value.text;
    if (text.isEmpty()) {
        if (use != Use::Text)
            add(value, QStringLiteral("the text is empty: an empty item ends its list"));
        return;
    }
    if (text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0))) {
        add(value, QStringLiteral("a line break: a catalogue value is one line"));
        return;
    }
    if (const QString lacking = notInCp1252(text); !lacking.isEmpty()) {
        add(value, lacking);
        return;
    }
    if (isBlank(text.front()) || isBlank(text.back()))
        add(value, QStringLiteral("the text begins or ends with a blank, which the catalogue "
                                  "drops"));
    else if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'')
             && text.back() == text.front())
        add(value, QStringLiteral("the text is wrapped in quotes, which the catalogue drops"));
    if (size_t(toCp1252(text).size()) > Catalog::maxValueLength)
        add(value, QStringLiteral("the text has %1 characters: the program reads only the first %2")
                       .arg(text.size())
                       .arg(Catalog::maxValueLength));
    if (use == Use::Key) {
        if (text.contains(u'='))
            add(value, QStringLiteral("a key cannot hold \"=\""));
        else if (text.front() == u'[' || text.front() == u';')
            add(value, QStringLiteral("a key cannot begin with \"[\" or \";\""));
    }
}

void Maker::checkValues()
{
    // Names that must differ without regard to case, with the place of their first use.
    QHash<QString, Value> sections, codes, hymns;
    for (const std::string_view reserved :
         {TitleLayout::statesSection, TitleLayout::connectivesSection, TitleLayout::maps.section,
          TitleLayout::flags.section, TitleLayout::soundDocuments.section,
          TitleLayout::hymns.section, TitleLayout::historicPictures.captions,
          TitleLayout::illustrations.captions})
        sections.insert(QString::fromStdU16String(foldCp1252(utf16FromCp1252(reserved))), {});
    auto unique = [&](QHash<QString, Value>& seen, const Value& value, const QString& what) {
        const QString folded = QString::fromStdU16String(foldCp1252(value.text.toStdU16String()));
        const auto it = seen.constFind(folded);
        if (it == seen.constEnd()) {
            seen.insert(folded, value);
        } else if (it->line == 0) {
            add(value, QStringLiteral("%1 %2 is the name of a section the views read already")
                           .arg(what, quoted(value.text)));
        } else {
            add(value, QStringLiteral("%1 %2 is given already at line %3 (letter case aside)")
                           .arg(what, quoted(value.text))
                           .arg(it->line));
        }
    };

    for (const Manifest::State& state : title_.states) {
        checkText(state.code, Use::Key);
        checkText(state.name, Use::ListItem);
        unique(codes, state.code, QStringLiteral("the state code"));
        unique(sections, state.name, QStringLiteral("the state name"));
        if (state.connective)
            checkText(*state.connective, Use::Text);
        for (const Manifest::Picture& picture : state.pictures) {
            checkText(picture.caption, Use::ListItem);
            plan(Job::Picture, picture.file, layoutName(TitleLayout::pictureFolder));
        }
    }
    for (const Manifest::Item& map : title_.maps) {
        checkText(map.name, Use::ListItem);
        plan(Job::Picture, map.file, layoutName(TitleLayout::pictureFolder));
    }
    for (const Manifest::Item& flag : title_.flags) {
        checkText(flag.name, Use::ListItem);
        checkText(flag.text, Use::ListItem);
        plan(Job::Picture, flag.file, layoutName(TitleLayout::pictureFolder));
    }
    for (const Manifest::Item& sound : title_.sounds) {
        checkText(sound.name, Use::ListItem);
        plan(Job::Sound, sound.file, layoutName(TitleLayout::soundFolder));
    }
    hymns.insert(layoutName(TitleLayout::referenceSection).toUpper(), {});
    for (const Manifest::Item& hymn : title_.hymns) {
        checkText(hymn.name, Use::ListItem);
        if (hymn.name.text.contains(u'[') || hymn.name.text.contains(u']'))
            add(hymn.name, QStringLiteral("a hymn's name is the key of its text, and a key holds "
                                          "no \"[\" or \"]\""));
        unique(hymns, hymn.name, QStringLiteral("the hymn"));
    }
    for (const Manifest::Picture& picture : title_.historicImages) {
        checkText(picture.caption, Use::Text);
        plan(Job::Picture, picture.file, layoutName(TitleLayout::historicPictures.opened));
    }
    if (title_.authorNote)
        checkText(*title_.authorNote, Use::Text);
    for (const Value& plate : title_.plates)
        plan(Job::Picture, plate, layoutName(TitleLayout::illustrations.opened));
    if (title_.silence)
        plan(Job::Sound, *title_.silence, QString(), layoutName(TitleLayout::silenceFile));
}

std::optional<QString> Maker::sourceFile(const Value& value)
{
    if (value.text.isEmpty()) {
        add(value, QStringLiteral("no file is named"));
        return std::nullopt;
    }
    const QString path = QDir(source_).absoluteFilePath(value.text);
    RegularFile file(filesystemPath(path), FileLimits::makeSource);
    switch (file.problem()) {
    case RegularFile::Problem::None:
        return QDir::cleanPath(path);
    case RegularFile::Problem::NotFound:
    case RegularFile::Problem::FolderNotFound:
        add(value, QStringLiteral("the file %1 is missing").arg(quoted(value.text)));
        break;
    case RegularFile::Problem::NotRegular:
        add(value, QStringLiteral("%1 is not a file").arg(quoted(value.text)));
        break;
    default:
        add(value, QStringLiteral("the file %1 cannot be read").arg(quoted(value.text)));
        break;
    }
    return std::nullopt;
}

void Maker::plan(Job::Kind kind, const Value& value, const QString& folder,
                 std::optional<QString> name)
{
    const std::optional<QString> path = sourceFile(value);
    if (!path)
        return;
    if (!name)
        name = QFileInfo(value.text).completeBaseName()
               + (kind == Job::Picture ? QStringLiteral(".jpg") : QStringLiteral(".wav"));
    if (const QString lacking = notInCp1252(*name); !lacking.isEmpty()) {
        add(value, QStringLiteral("in the file's name %1, %2").arg(quoted(*name), lacking));
        return;
    }
    if (name->startsWith(u'.')) {
        add(value, QStringLiteral("the file's name begins with \".\": the views list no hidden "
                                  "files"));
        return;
    }
    const QString written = folder.isEmpty() ? *name : folder + u'/' + *name;
    const QString key = QString::fromStdU16String(foldCp1252(written.toStdU16String()));
    const auto it = planned_.constFind(key);
    if (it != planned_.constEnd()) {
        const Job& before = jobs_[*it];
        if (before.source != *path)
            add(value, QStringLiteral("the title would hold %1 twice: line %2 names another "
                                      "file of that name")
                           .arg(quoted(written))
                           .arg(before.named.line));
        else
            names_.insert(placeOf(value), *name);
        return;
    }
    planned_.insert(key, jobs_.size());
    names_.insert(placeOf(value), *name);
    jobs_.push_back({kind, *path, value, folder, *name});
}

std::optional<QString> Maker::readText(const Value& value)
{
    const std::optional<QString> path = sourceFile(value);
    if (!path)
        return std::nullopt;
    QByteArray bytes;
    RegularFile file(filesystemPath(*path), FileLimits::textCollection);
    if (!file.readAll(bytes)) {
        add(value, QStringLiteral("the file %1 cannot be read").arg(quoted(value.text)));
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        add(value, QStringLiteral("the file %1 is not UTF-8 text").arg(quoted(value.text)));
        return std::nullopt;
    }
    const QString shown = QDir(source_).relativeFilePath(*path);
    for (const MarkdownText::LineProblem& p : MarkdownText::problems(text))
        problems_.push_back({shown, p.line, 0, p.message});
    return text;
}

void Maker::readTexts()
{
    if (const auto text = readText(title_.reference))
        texts_.emplace_back(layoutName(TitleLayout::referenceSection), *text);
    for (const Manifest::Item& hymn : title_.hymns)
        if (const auto text = readText(hymn.file))
            texts_.emplace_back(hymn.name.text, *text);
}

// The catalogue as the program reads it: Windows-1252, CR LF, a blank line between sections.
QByteArray Maker::catalogue() const
{
    QStringList lines;
    auto section = [&](std::string_view name) {
        if (!lines.isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + fromCp1252(name) + QLatin1Char(']');
    };
    auto entry = [&](const QString& key, const QString& value) {
        lines << key + QLatin1Char('=') + value;
    };
    auto fileOf = [&](const Value& value) { return names_.value(placeOf(value)); };
    const QString landscape = layoutName(TitleLayout::landscapeWord);
    const QString figure = layoutName(TitleLayout::pictureFileWord);

    if (!title_.states.empty()) {
        section(TitleLayout::statesSection);
        for (const Manifest::State& state : title_.states)
            entry(state.code.text, state.name.text);
        section(TitleLayout::connectivesSection);
        for (const Manifest::State& state : title_.states)
            if (state.connective)
                entry(state.code.text, state.connective->text);
        for (const Manifest::State& state : title_.states) {
            section(toCp1252(state.name.text));
            int n = 0;
            for (const Manifest::Picture& picture : state.pictures) {
                ++n;
                entry(landscape + QString::number(n), picture.caption.text);
                entry(figure + QString::number(n), fileOf(picture.file));
            }
        }
    }
    auto list = [&](const TitleLayout::ItemList& layout, const std::vector<Manifest::Item>& items,
                    bool text, bool file) {
        if (items.empty())
            return;
        section(layout.section);
        int n = 0;
        for (const Manifest::Item& item : items) {
            const QString number = QString::number(++n);
            entry(layoutName(layout.word) + number, item.name.text);
            if (text)
                entry(layoutName(layout.textWord) + number, item.text.text);
            if (file)
                entry(layoutName(layout.fileWord) + number, fileOf(item.file));
        }
    };
    list(TitleLayout::maps, title_.maps, false, true);
    list(TitleLayout::flags, title_.flags, true, true);
    list(TitleLayout::soundDocuments, title_.sounds, false, true);
    list(TitleLayout::hymns, title_.hymns, false, false);
    if (!title_.historicImages.empty()) {
        section(TitleLayout::historicPictures.captions);
        int n = 0;
        for (const Manifest::Picture& picture : title_.historicImages) {
            ++n;
            if (!picture.caption.text.isEmpty())
                entry(QString::number(n), picture.caption.text);
        }
    }
    if (title_.authorNote) {
        section(TitleLayout::illustrations.captions);
        entry(layoutName(TitleLayout::authorNoteKey), title_.authorNote->text);
    }
    const std::string bytes = toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Into the folder being made, which appears whole at the end: a file there already is a second
// source for the same name.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    writeWholeFile(path, bytes, IfExists::Refuse);
}

bool Maker::writeFiles(const QString& folder)
{
    const QDir dir(folder);
    for (const std::string_view sub :
         {TitleLayout::pictureFolder, TitleLayout::soundFolder,
          TitleLayout::historicPictures.opened, TitleLayout::illustrations.opened})
        if (!dir.mkpath(layoutName(sub)))
            throw Error(QStringLiteral("cannot create %1").arg(dir.filePath(layoutName(sub))),
                        Error::Kind::CannotCreate);
    writeBytes(dir.filePath(layoutName(TitleLayout::catalogueFile)), catalogue());

    QTextDocument collection;
    collection.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    for (const auto& [key, markdown] : texts_)
        MarkdownText::appendSection(collection, key, markdown);
    writeBytes(dir.filePath(layoutName(TitleLayout::textCollectionFile)), writeRtf(collection));

    const int total = int(jobs_.size()) + (title_.silence ? 0 : 1);
    int done = 0;
    for (const Job& job : jobs_) {
        const QString written = job.folder.isEmpty() ? job.name : job.folder + u'/' + job.name;
        const QString from = QDir(source_).relativeFilePath(job.source);
        try {
            QString how;
            if (job.kind == Job::Picture) {
                switch (PictureConvert::make(job.source, dir.filePath(written))) {
                case PictureConvert::Outcome::Copied:
                    how = QStringLiteral("copied from %1");
                    break;
                case PictureConvert::Outcome::Turned:
                    how = QStringLiteral("turned upright from %1");
                    break;
                case PictureConvert::Outcome::Converted:
                    how = QStringLiteral("written as JPEG from %1");
                    break;
                }
            } else {
                how = SoundConvert::make(job.source, dir.filePath(written))
                              == SoundConvert::Outcome::Copied
                          ? QStringLiteral("copied from %1")
                          : QStringLiteral("written as PCM WAV from %1");
            }
            report_.file(++done, total, written, how.arg(from));
        } catch (const Error& e) {
            if (e.kind() == Error::Kind::CannotCreate)
                throw;
            add(job.named, QStringLiteral("%1: %2").arg(quoted(job.named.text), e.text()));
        }
    }
    if (!title_.silence) {
        const QString silence = layoutName(TitleLayout::silenceFile);
        SoundConvert::writeSilence(dir.filePath(silence));
        report_.file(++done, total, silence, QStringLiteral("silence, as the source has none"));
    }
    report_.done();
    checkListedOrder(folder);
    return problems_.empty();
}

// The documents view lists these folders in name order; the manifest's order must be that one,
// or the captions would go to other pictures.
void Maker::checkListedOrder(const QString& folder)
{
    struct Listed {
        std::string_view name;
        std::vector<Value> values;
    };
    std::vector<Value> historic;
    for (const Manifest::Picture& picture : title_.historicImages)
        historic.push_back(picture.file);
    for (const Listed& listed : {Listed{TitleLayout::historicPictures.opened, historic},
                                 Listed{TitleLayout::illustrations.opened, title_.plates}}) {
        const QString sub = layoutName(listed.name);
        const QStringList onDisk = FolderListing::matchingFiles(
            QDir(folder).filePath(sub), layoutName(TitleLayout::listedMask));
        std::vector<std::pair<QString, Value>> expected;
        QSet<QString> seen;
        for (const Value& value : listed.values) {
            const QString name = names_.value(placeOf(value));
            if (!seen.contains(name)) {
                seen.insert(name);
                expected.emplace_back(name, value);
            }
        }
        for (size_t i = 0; i < expected.size() && i < size_t(onDisk.size()); ++i) {
            if (expected[i].first != onDisk[qsizetype(i)]) {
                add(expected[i].second,
                    QStringLiteral("the views list \"%1\" in name order, where \"%2\" comes in "
                                   "place %3, not %4: name the files so that they sort as the "
                                   "manifest lists them")
                        .arg(sub, expected[i].first)
                        .arg(onDisk.indexOf(expected[i].first) + 1)
                        .arg(i + 1));
                break;
            }
        }
    }
}

Status Maker::run(const QString& dados)
{
    const QString manifestPath = QDir(source_).filePath(manifestName());
    if (!QFileInfo(source_).isDir()) {
        report_.note(QStringLiteral("the source folder %1 is missing").arg(source_));
        return Unusable;
    }
    QByteArray toml;
    RegularFile file(filesystemPath(manifestPath), FileLimits::catalogue);
    if (!file.readAll(toml)) {
        report_.note(QStringLiteral("%1 has no readable %2").arg(source_, manifestName()));
        return Unusable;
    }
    title_ = Manifest::read(toml, manifestName(), problems_);
    if (!problems_.empty()) {
        report_.problems(problems_);
        return ProblemsFound;
    }
    checkValues();
    readTexts();
    if (!problems_.empty()) {
        report_.problems(problems_);
        return ProblemsFound;
    }

    const QString target = QDir(dados).absolutePath();
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !targetInfo.isDir()) {
        report_.note(QStringLiteral("%1 is no folder").arg(target));
        return Unusable;
    }
    if (targetInfo.isDir() && !QDir(target).isEmpty()
        && !QFileInfo::exists(QDir(target).filePath(layoutName(TitleLayout::catalogueFile)))) {
        report_.note(QStringLiteral("%1 is no data folder (it has no %2): it is left as it is")
                         .arg(target, layoutName(TitleLayout::catalogueFile)));
        return Unusable;
    }
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent)) {
        report_.note(QStringLiteral("cannot create %1").arg(parent));
        return Unusable;
    }
    // Beside the destination, so that the finished folder is moved, not copied, into place.
    QTemporaryDir made(QDir(parent).filePath(QLatin1Char('.') + targetInfo.fileName()
                                             + QStringLiteral("-making-XXXXXX")));
    if (!made.isValid()) {
        report_.note(QStringLiteral("cannot create a folder in %1").arg(parent));
        return Unusable;
    }
    // A temporary folder starts private; the title is for whoever may read the folder it goes in.
    QFile::setPermissions(made.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
    try {
        if (!writeFiles(made.path())) {
            report_.problems(problems_);
            return ProblemsFound;
        }
    } catch (const Error& e) {
        report_.note(e.text());
        return Unusable;
    }

    const std::vector<Finding> findings = TitleCheck(DataFolder(filesystemPath(made.path()))).run();
    if (!findings.empty()) {
        report_.note(QStringLiteral("the title made has faults that quintaral-check reports; "
                                    "nothing is written:"));
        for (const Finding& finding : findings)
            report_.problem({{}, 0, 0, targetInfo.fileName() + u'/' + findingLine(finding)});
        return ProblemsFound;
    }

    std::error_code error;
    if (targetInfo.isDir()) {
        if (!FolderSwap::exchange(filesystemPath(made.path()), filesystemPath(target))) {
            report_.note(QStringLiteral("cannot put the new title in place of %1").arg(target));
            return Unusable;
        }
        // made now holds the old title, and goes with it.
    } else {
        std::filesystem::rename(filesystemPath(made.path()), filesystemPath(target), error);
        if (error) {
            report_.note(QStringLiteral("cannot move the new title to %1").arg(target));
            return Unusable;
        }
        made.setAutoRemove(false);
    }
    return Made;
}

} // namespace

Status make(const QString& source, const QString& dados, Report& report)
{
    return Maker(source, report).run(dados);
}

} // namespace TitleMaker
