#pragma once

class Label;
class Panel;
class PictureBox;
class QWidget;

// The credits page: who made the title and its pictures, with the pictures' address as a link.
class CreditsView {
public:
    // Builds panelCreditos on panelBase with its controls.
    explicit CreditsView(QWidget& panelBase);
    CreditsView(const CreditsView&) = delete;
    CreditsView& operator=(const CreditsView&) = delete;

private:
    void Label10Click();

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
