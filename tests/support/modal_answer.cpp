#include "tests/support/modal_answer.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return QStringLiteral("information");
    case QMessageBox::Warning:
        return QStringLiteral("warning");
    case QMessageBox::Critical:
        return QStringLiteral("critical");
    case QMessageBox::Question:
        return QStringLiteral("question");
    case QMessageBox::NoIcon:
        break;
    }
    return QStringLiteral("none");
}

QString describe(const QWidget& window)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(&window))
        return box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|')
               + iconName(box->icon());
    return window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                         : window.objectName();
}

void answerPlainly(QWidget& window)
{
    if (auto* box = qobject_cast<QMessageBox*>(&window))
        box->done(QMessageBox::Ok);
    else if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

} // namespace

bool matchesPattern(const QString& text, const QString& pattern)
{
    const QStringList pieces = pattern.split(QLatin1Char('*'));
    if (pieces.size() == 1)
        return text == pattern;
    if (!text.startsWith(pieces.front()) || !text.endsWith(pieces.back())
        || text.size() < pieces.front().size() + pieces.back().size())
        return false;
    qsizetype at = pieces.front().size();
    const qsizetype end = text.size() - pieces.back().size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        at = text.indexOf(pieces[i], at);
        if (at < 0 || at + pieces[i].size() > end)
            return false;
        at += pieces[i].size();
    }
    return true;
}

ModalAnswer& ModalAnswer::expect(const QString& pattern)
{
    return expect(pattern, answerPlainly);
}

ModalAnswer& ModalAnswer::expect(const QString& pattern, std::function<void(QWidget&)> answer)
{
    expected_.push_back({pattern, std::move(answer)});
    return *this;
}

ModalAnswer& ModalAnswer::onBox(std::function<void(const QMessageBox&)> look)
{
    look_ = std::move(look);
    return *this;
}

QStringList ModalAnswer::run(const std::function<void()>& trigger)
{
    QStringList seen;
    std::size_t next = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        const QString description = describe(*window);
        seen << description;
        if (const auto* box = qobject_cast<const QMessageBox*>(window); box && look_)
            look_(*box);
        if (next < expected_.size() && matchesPattern(description, expected_[next].pattern)) {
            expected_[next++].answer(*window);
            return;
        }
        ADD_FAILURE() << "a modal window nobody expected: " << description.toStdString();
        answerPlainly(*window);
    });
    poll.start();
    trigger();
    // The error box opens from a queued call: what the trigger posted is delivered, and an
    // expected window still to come is waited for, briefly.
    QCoreApplication::processEvents();
    const QDeadlineTimer deadline(5000);
    while (next < expected_.size() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    poll.stop();
    for (; next < expected_.size(); ++next)
        ADD_FAILURE() << "an expected modal window never opened: "
                      << expected_[next].pattern.toStdString();
    return seen;
}

std::function<void(QWidget&)> printDialogAnswer(bool accept, const QString& printer)
{
    return [accept, printer](QWidget& window) {
        auto* dialog = qobject_cast<QDialog*>(&window);
        if (!dialog) {
            ADD_FAILURE() << "no print dialog: " << describe(window).toStdString();
            answerPlainly(window);
            return;
        }
        if (!printer.isEmpty())
            for (QComboBox* list : dialog->findChildren<QComboBox*>())
                if (const int at = list->findText(printer); at >= 0)
                    list->setCurrentIndex(at);
        accept ? dialog->accept() : dialog->reject();
    };
}
