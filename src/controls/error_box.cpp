#include "controls/error_box.h"

#include "base/error.h"

#include <QApplication>
#include <QMessageBox>

QString errorBoxText(const QString& text)
{
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

void reportError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quintaral"), errorBoxText(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void reportError(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Error*>(&error))
        reportError(own->text());
    else
        reportError(QString::fromLocal8Bit(error.what()));
}
