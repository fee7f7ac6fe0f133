#include "controls/error_box.h"

#include "base/error.h"
#include "controls/message_box.h"

#include <QApplication>

#include <new>

QString errorBoxText(const QString& text)
{
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

void reportError(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qWarning("Error with no application to show it: %s", qUtf8Printable(text));
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [text] {
            MessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                           errorBoxText(text), QMessageBox::Ok, QApplication::activeWindow());
            box.exec();
        },
        Qt::QueuedConnection);
}

void reportError(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Error*>(&error))
        reportError(own->text());
    else if (dynamic_cast<const std::bad_alloc*>(&error))
        reportError(QStringLiteral("Out of memory")); // the run time's text; the program goes on
    else
        reportError(QString::fromLocal8Bit(error.what()));
}
