#include "quintaral_main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TformQuintaral window;
    window.show();
    return app.exec();
}
