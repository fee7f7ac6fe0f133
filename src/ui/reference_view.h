#pragma once

class Panel;
class PictureBox;
class QLabel;
class QWidget;
class RichText;
class TextSections;
class ViewServices;

// The reference view: the long historical text, printed and copied whole.
class ReferenceView {
public:
    // Builds panelRef on panelBase with its controls.
    ReferenceView(QWidget& panelBase, TextSections& texts, ViewServices& services);
    ReferenceView(const ReferenceView&) = delete;
    ReferenceView& operator=(const ReferenceView&) = delete;

    // Every entry loads the reference section afresh into editRef.
    void prepare();

private:
    // No dialog: the printer of the last confirmed one, else the system's default.
    void buttonImprimirRefClick();
    // Copied whole from LoadTexto.
    void buttonCopiarRefClick();

    TextSections& texts_;
    ViewServices& services_;

    Panel* panelRef = nullptr;
    PictureBox* Image4 = nullptr;
    QLabel* Label18 = nullptr;
    PictureBox* buttonImprimirRef = nullptr;
    PictureBox* buttonCopiarRef = nullptr;
    RichText* editRef = nullptr;
};
