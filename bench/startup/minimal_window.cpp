// The floor of the start-up benchmark: the least a Qt Widgets program does to paint one
// maximised frameless window.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Plain : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0x12, 0x34, 0x56));
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Plain window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
