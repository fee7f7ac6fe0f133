#include "quintaral_main.h"

TformQuintaral* formQuintaral = nullptr;

TformQuintaral::TformQuintaral(QWidget* parent) : QWidget(parent) {}
