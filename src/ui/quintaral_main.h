#pragma once

#include <QWidget>

class TformQuintaral : public QWidget {
    Q_OBJECT
public:
    explicit TformQuintaral(QWidget* parent = nullptr);
};

extern TformQuintaral* formQuintaral;
