#pragma once

#include <QMessageBox>

// A message box at least as wide as its caption: Qt sizes a box by its text alone, so a short or
// empty text left the window manager room for no more than ".." of the caption.
class MessageBox : public QMessageBox {
    Q_OBJECT

public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool widened_ = false;
};
