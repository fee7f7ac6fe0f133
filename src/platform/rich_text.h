#pragma once

#include <QTextEdit>

// A rich-text control: a text editor whose content is loaded and saved as RTF.
class RichText : public QTextEdit {
    Q_OBJECT

public:
    explicit RichText(QWidget* parent = nullptr);

    // Off: each paragraph is one line, however wide.
    void setWordWrap(bool on);
};
