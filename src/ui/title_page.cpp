#include "ui/title_page.h"

#include "ui/title_settings.h"

#include <QDir>
#include <QFileInfo>

namespace TitlePage {

QUrl address(const QString& programFolder, const QString& section)
{
    const QFileInfo page(QDir(programFolder).filePath(TitleSettings::titlePageFile));
    const QString canonical = page.canonicalFilePath();
    QUrl url = QUrl::fromLocalFile(canonical.isEmpty() ? page.absoluteFilePath() : canonical);
    if (!section.isEmpty())
        url.setFragment(section);
    return url;
}

QString shortForm(const QUrl& address)
{
    QString text = address.fileName();
    if (address.hasFragment())
        text += QLatin1Char('#') + address.fragment();
    return text;
}

} // namespace TitlePage
