#include "check/file_check.h"

#include "base/cp1252.h"
#include "base/cp1252_qt.h"
#include "base/error.h"
#include "base/file_limits.h"
#include "content/data_folder.h"
#include "content/path_qt.h"
#include "media/jpeg_decoder.h"
#include "media/sound_stream.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The trailing components of resolved that stand for name, joined by "/", when any of them is
// spelt otherwise on disk; empty when all match as written.
QString otherCaseOnDisk(const fs::path& resolved, std::string_view name)
{
    const std::vector<std::string_view> written = DataFolder::components(name);
    std::vector<fs::path> onDisk;
    for (fs::path p = resolved; onDisk.size() < written.size() && p.has_filename();
         p = p.parent_path())
        onDisk.insert(onDisk.begin(), p.filename());
    if (onDisk.size() != written.size())
        return {};
    bool differs = false;
    QString joined;
    for (size_t i = 0; i < written.size(); ++i) {
        differs = differs || onDisk[i] != fs::path(utf16FromCp1252(written[i]));
        joined += (i ? QStringLiteral("/") : QString()) + qtPath(onDisk[i]);
    }
    return differs ? joined : QString();
}

} // namespace

FileCheck::FileCheck(const DataFolder& folder, std::vector<Finding>& findings,
                     CheckedFiles& checked)
    : folder_(folder), findings_(findings), checked_(checked)
{
}

void FileCheck::picture(const Finding& at, std::string_view folder, std::string_view name,
                        bool written)
{
    ++checked_.pictures;
    check(Kind::Picture, at, folder, name, written);
}

void FileCheck::sound(const Finding& at, std::string_view folder, std::string_view name,
                      bool written)
{
    ++checked_.sounds;
    check(Kind::Sound, at, folder, name, written);
}

void FileCheck::add(const Finding& at, const char* kind, const QString& message)
{
    Finding finding = at;
    finding.kind = QString::fromLatin1(kind);
    finding.message = message;
    findings_.push_back(std::move(finding));
}

void FileCheck::check(Kind kind, const Finding& at, std::string_view folder, std::string_view name,
                      bool written)
{
    std::string relative(folder);
    if (!relative.empty())
        relative += '\\';
    relative += name;
    // The finding names the file already when it comes from a folder of the title.
    const QString named = fromCp1252(relative).replace(u'\\', u'/');
    const QString shown =
        at.file == named ? QStringLiteral("the file") : QLatin1Char('"') + named + u'"';
    const fs::path path = folder_.resolve(relative);
    if (path.empty()) {
        add(at, "missing-file", shown + QStringLiteral(" names no file inside the data folder"));
        return;
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        add(at, "missing-file", shown + QStringLiteral(" is missing"));
        return;
    }
    if (!fs::is_regular_file(status)) {
        add(at, "missing-file", shown + QStringLiteral(" is not a file"));
        return;
    }
    const std::uintmax_t bytes = fs::file_size(path, error);
    if (bytes == 0 && !error) {
        add(at, "empty-file", shown + QStringLiteral(" is empty"));
        return;
    }
    if (kind == Kind::Picture && !error && bytes > FileLimits::picture) {
        add(at, "file-too-large",
            shown
                + QStringLiteral(" is larger than %1 MB: the program refuses it unread and shows "
                                 "no picture")
                      .arg(FileLimits::picture / 1'000'000));
        return;
    }
    if (written) {
        const QString other = otherCaseOnDisk(path, name);
        if (!other.isEmpty())
            add(at, "letter-case",
                shown
                    + QStringLiteral(" is found only in another letter case, as \"%1\"")
                          .arg(other));
    }

    if (kind == Kind::Sound) {
        if (!SoundStream::decodes(qtPath(path)))
            add(at, "not-sound", shown + QStringLiteral(" is not a sound the program decodes"));
        return;
    }
    // The program's own decoder with its own limit: every picture's header is read, and as many
    // pictures are decoded in full as the run's budget allows, so that a folder of 100,000
    // pictures is checked in bounded time.
    JpegDecoder decoder;
    JpegDecoder::Damage damage;
    try {
        decoder.read(qtPath(path));
        const qint64 pixels = qint64(decoder.size().width()) * decoder.size().height();
        if (decodedPixels_ + pixels <= decodePixelBudget) {
            decodedPixels_ += pixels;
            decoder.decode(&damage);
        }
    } catch (const std::exception& e) {
        // A file the decoder could not open tells the same for both causes; a damaged one says
        // what libjpeg found.
        const auto* error = dynamic_cast<const Error*>(&e);
        const QString why = error && error->kind() != Error::Kind::Damaged
                                ? QStringLiteral("it cannot be read, or it has more than %1 "
                                                 "million pixels")
                                      .arg(JpegDecoder::defaultPixelLimit / 1'000'000)
                                : QString::fromUtf8(e.what());
        add(at, "not-jpeg",
            shown + QStringLiteral(" is not a JPEG the program decodes (%1)").arg(why));
        return;
    }
    if (damage.code != 0)
        add(at, "damaged-jpeg",
            shown
                + QStringLiteral(" is damaged: the program shows it grey or in part (%1)")
                      .arg(damage.message));
    const QSize size = decoder.size();
    if (qint64(size.width()) * size.height() > slowPixels)
        add(at, "large-picture",
            shown
                + QStringLiteral(" is %1 × %2 pixels, over %3 megapixels: fitting it is slow")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(slowPixels / 1'000'000));
}
