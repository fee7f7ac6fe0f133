#pragma once

#include "controls/click_tracker.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A picture control: draws its picture at the picture's own size, never scaled (a picture
// tagged with the screen's device pixel ratio pixel for pixel on the device); with no
// picture it draws nothing and serves as a clickable hot spot over whatever lies beneath.
// Given the focus policy Qt::TabFocus it is reached with Tab, shows its focus mark and is
// clicked with Return or Space; a mouse click never takes the focus.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    void setPicture(const QPixmap& picture);
    void clearPicture();

    // On: the picture is centred in the box; off: drawn at the top-left corner.
    bool center() const { return center_; }
    void setCenter(bool on);

    // On: the box takes the size of every picture it is given.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Where the picture is drawn, in the box's coordinates (halves of odd margins go right and
    // down).
    QPoint pictureOrigin() const;

    // The box in its window's device pixels: the edges rounded as Qt's painter rounds them at
    // the window's device pixel ratio, so that boxes and art that meet share their edge rows.
    QRect deviceRect() const;

    // Drawn over the picture while the box has the focus, inset pixels inside its edge.
    void setFocusMark(const QColor& colour, int inset);

public slots:
    // What a mouse click does: the keyboard and a screen reader click through here.
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool center_ = false;
    bool autoSize_ = false;
    ClickTracker click_;
    QColor focusMark_;
    int focusMarkInset_ = 0;
};
