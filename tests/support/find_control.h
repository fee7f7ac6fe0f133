#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// A missing control ends the test that looks for it, with the name it looked for (gtest reports
// the exception as the test's failure).
class MissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one control named name below root, of type Control: the way tests reach a window's
// controls, by the object name every control carries.
template <class Control> Control& control(const QObject& root, const QString& name)
{
    const QList<Control*> found = root.findChildren<Control*>(name);
    if (found.size() != 1)
        throw MissingControl((found.isEmpty() ? "no control named " : "more than one control named ")
                             + name.toStdString() + " of type "
                             + Control::staticMetaObject.className() + " below "
                             + root.objectName().toStdString());
    return *found.front();
}
