#include "tests/support/modal_answer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

QString answerMessageBox(const std::function<void()>& trigger)
{
    QString text;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->windowTitle() + QLatin1Char('|') + box->text();
            box->done(QMessageBox::Ok);
        }
    });
    poll.start();
    trigger();
    return text;
}
