#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

// Answers the modal windows that an action opens, each as it opens, and records them in order:
// a message box as "caption|text|icon" (icon one of none, information, warning, critical,
// question), any other window by its object name. The test says beforehand which windows it
// expects, in order, as patterns in which * stands for any text. A window that is not the next
// one expected fails the test and is closed; so does an expected one that never opened.
class ModalAnswer {
public:
    // Answers a message box with OK and any other window by rejecting or closing it.
    ModalAnswer& expect(const QString& pattern);
    // Answers with answer, which closes the window.
    ModalAnswer& expect(const QString& pattern, std::function<void(QWidget&)> answer);
    // Shown each message box before it is answered.
    ModalAnswer& onBox(std::function<void(const QMessageBox&)> look);

    // Runs trigger, answering every modal window opened meanwhile or queued by it (the error box
    // is); what was seen, in order.
    QStringList run(const std::function<void()>& trigger);

private:
    struct Expected {
        QString pattern;
        std::function<void(QWidget&)> answer;
    };
    std::vector<Expected> expected_;
    std::function<void(const QMessageBox&)> look_;
};

// Whether text has the form of pattern, where * stands for any text, itself included.
bool matchesPattern(const QString& text, const QString& pattern);

// The print dialog's answer: the named printer picked first, when given, then the dialog
// accepted or cancelled.
std::function<void(QWidget&)> printDialogAnswer(bool accept, const QString& printer = QString());
