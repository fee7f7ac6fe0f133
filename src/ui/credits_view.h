#pragma once

#include <QUrl>

class Label;
class Panel;
class PictureBox;
class QWidget;

// The credits page: who made the title and its pictures, with the pictures' address as a link.
class CreditsView {
public:
    // Builds panelCreditos on panelBase with its controls; Label10 shows and opens
    // picturesAddress.
    CreditsView(QWidget& panelBase, const QUrl& picturesAddress);
    CreditsView(const CreditsView&) = delete;
    CreditsView& operator=(const CreditsView&) = delete;

private:
    void Label10Click();

    const QUrl picturesAddress_;

    Panel* panelCreditos = nullptr;
    PictureBox* Image1 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label8 = nullptr;
    Label* Label9 = nullptr;
    Label* Label10 = nullptr;
    Label* Label4 = nullptr;
    Label* labelMapas = nullptr;
};
