#pragma once

#include <QDialog>

class PictureBox;

// The full-screen viewer: the current picture, fitted to the screen, centred on black until
// a click anywhere closes it.
class TformFullScreen : public QDialog {
    Q_OBJECT

public:
    TformFullScreen();

    // The fitting target; it always has the screen's size, whatever size the window is given.
    PictureBox* Fundo = nullptr;

    // Shows the viewer modally until it is clicked.
    void ShowModal();

    void FundoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void followScreen();
};

extern TformFullScreen* formFullScreen;
