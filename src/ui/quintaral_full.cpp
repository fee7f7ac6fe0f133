#include "ui/quintaral_full.h"

#include "controls/accessible_role.h"
#include "controls/error_box.h"
#include "controls/focus_mark.h"
#include "controls/picture_box.h"
#include "ui/controls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TformFullScreen::TformFullScreen() : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("formFullScreen"));
    setModal(true);
    Fundo = new PictureBox(this);
    Controls::setName(Fundo, "Fundo");
    Fundo->setCenter(true);
    Controls::setHandCursor(Fundo);
    AccessibleRole::set(Fundo, QAccessible::Graphic);
    connectGuarded(Fundo, &PictureBox::clicked, this, [this] { FundoClick(); });
    guard([this] { FormCreate(); });
}

void TformFullScreen::FormCreate()
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    followScreen();
    // A screen that changes its size while the program runs is followed, so that a fit before
    // the next showing targets the screen as it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connectGuarded(screen, &QScreen::geometryChanged, this, [this] { followScreen(); });
}

void TformFullScreen::followScreen()
{
    // The viewer and its fitting target have the size of the whole screen, whatever strip a
    // desktop panel keeps: fits take Fundo's size before the viewer is ever shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->size());
        Fundo->setGeometry(QRect(QPoint(0, 0), screen->size()));
    }
}

void TformFullScreen::showModally()
{
    exec();
}

void TformFullScreen::setCaption(const QString& caption)
{
    setAccessibleName(caption);
    Fundo->setAccessibleName(caption);
}

void TformFullScreen::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's way out is the click's; the dialog's own keys do nothing else here.
    if (FocusMark::clicks(*event) || (event->key() == Qt::Key_Escape && !event->isAutoRepeat())) {
        event->accept();
        guard([this] { FundoClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TformFullScreen::showEvent(QShowEvent* event)
{
    guard([this] { FormShow(); });
    QDialog::showEvent(event);
}

void TformFullScreen::FormShow()
{
    // Full screen, not maximised: a window manager maximises into its work area, beside any
    // panel, while a full-screen window covers the whole screen on every showing.
    setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
}

void TformFullScreen::FundoClick()
{
    close();
}
