#include "ui/quintaral_display.h"

#include "ui/controls.h"
#include "ui/quintaral_main.h"
#include "ui/title_settings.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <exception>

TformDisplay* formDisplay = nullptr;

TformDisplay::TformDisplay()
    : QWidget(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("formDisplay"));
    setWindowTitle(TitleSettings::applicationTitle);
    setFont(Controls::windowFont());
    setFixedSize(264, 51);
    setPalette(QApplication::palette());
    setAutoFillBackground(true);

    labelDisplay = new QLabel(QStringLiteral("labelDisplay"), this);
    Controls::setName(labelDisplay, "labelDisplay");
    labelDisplay->setGeometry(rect());
    labelDisplay->setAlignment(Qt::AlignCenter);
    labelDisplay->setWordWrap(true);
    labelDisplay->setTextFormat(Qt::PlainText);
}

void TformDisplay::showEvent(QShowEvent* event)
{
    // Centred on the desktop the first time; later showings keep the place it had.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect desktop = screen->geometry();
            move(desktop.x() + (desktop.width() - width()) / 2,
                 desktop.y() + (desktop.height() - height()) / 2);
        }
    }
    QWidget::showEvent(event);
}

void TformDisplay::runWithNotice(const QString& text, const std::function<void()>& work)
{
    labelDisplay->setText(text);
    formQuintaral->setEnabled(false);
    show();
    QCoreApplication::processEvents();
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    close();
    formQuintaral->setEnabled(true);
    if (failure)
        std::rethrow_exception(failure);
}
