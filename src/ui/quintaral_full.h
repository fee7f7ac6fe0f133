#pragma once

#include <QDialog>

class PictureBox;

// The full-screen viewer: the current picture, fitted to the screen, centred on black until
// a click anywhere, or Escape, Return or Space, closes it.
class TformFullScreen : public QDialog {
    Q_OBJECT

public:
    TformFullScreen();

    // The fitting target, Fundo; it always has the screen's size, whatever size the window is
    // given.
    PictureBox& screenBox() { return *Fundo; }

    // Shows the viewer modally until it is clicked.
    void showModally();
    // What a screen reader hears for the picture shown next.
    void setCaption(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FundoClick();
    void FormShow();
    void followScreen();

    PictureBox* Fundo = nullptr;
};
