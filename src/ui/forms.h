#pragma once

#include <QString>
#include <memory>

class TformDisplay;
class TformFullScreen;
class TformQuintaral;

// The program's three windows, created in their fixed order and reachable through the global
// references while this object lives.
class Forms {
public:
    explicit Forms(const QString& programFolder);
    ~Forms();

    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    std::unique_ptr<TformQuintaral> main_;
    std::unique_ptr<TformDisplay> display_;
    std::unique_ptr<TformFullScreen> fullScreen_;
};
