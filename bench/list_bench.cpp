// How long the GUI thread is held when a list or a drop-down list is filled from a catalogue of
// numbered hymns grown to the catalogue's size limit (about 1.6 million entries), shown and its
// first entry selected: the lists of the views against the same entries added one item at a
// time (the peer, in the same run) and against the 100 ms that no job may hold the GUI thread
// for. The catalogue's own read is timed apart. Needs $DISPLAY (or QT_QPA_PLATFORM=offscreen).

#include "base/file_limits.h"
#include "content/catalog.h"
#include "controls/list_box.h"
#include "tests/support/large_titles.h"
#include "ui/controls.h"

#include "base/cp1252_qt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double floorMilliseconds = 100;

// Milliseconds of work plus what the window then does before it is idle again.
double shown(QWidget& window, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    window.show();
    window.repaint();
    QApplication::processEvents();
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    window.hide();
    return milliseconds;
}

// Milliseconds until a drop-down list's entries are open on the screen.
double openedPopup(QWidget& window, QComboBox& list)
{
    window.show();
    QElapsedTimer timer;
    timer.start();
    list.showPopup();
    QApplication::processEvents();
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    list.hidePopup();
    window.hide();
    return milliseconds;
}

void report(const char* name, double milliseconds, double peer)
{
    std::printf("%-44s %9.1f ms  %7.3f x the peer  %7.2f x the 100 ms floor\n", name, milliseconds,
                milliseconds / peer, milliseconds / floorMilliseconds);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TempDataFolder title;
    LargeTitles::writeOrdinary(title);
    for (const LargeTitles::Case& c : LargeTitles::cases())
        if (std::string(c.name) == "numbered hymns")
            c.write(title, qsizetype(FileLimits::catalogue) - 4096);
    // An old file, as a title's is: a copy taken of a file changed just now is taken again.
    QFile file(title.filePath(QStringLiteral("quintaral.ini")));
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                     QFileDevice::FileModificationTime);
    file.close();
    Catalog catalog;
    catalog.OpenCatalog(title.filePath(QStringLiteral("quintaral.ini")).toStdString());

    QElapsedTimer timer;
    timer.start();
    {
        // The floor of a first read: the same bytes taken in, nothing made of them.
        QFile plain(title.filePath(QStringLiteral("quintaral.ini")));
        plain.open(QIODevice::ReadOnly);
        const QByteArray bytes = plain.readAll();
    }
    const double plainRead = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    catalog.ReadNumberedList("Hinos", "");
    const double firstRead = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const std::vector<std::string> hymns = catalog.ReadNumberedList("Hinos", "");
    const double read = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%zu numbered hymns; the catalogue's first read of them (the file taken in): "
                "%.1f ms, a later read: %.1f ms (%.2f x the floor)\n",
                hymns.size(), firstRead, read, read / floorMilliseconds);
    std::printf("the same bytes read plainly: %.1f ms; the first read is %.1f x that, "
                "%.2f x the 100 ms floor\n",
                plainRead, firstRead / plainRead, firstRead / floorMilliseconds);

    QWidget window;
    window.resize(400, 400);

    auto* peerCombo = new QComboBox(&window);
    peerCombo->setGeometry(0, 0, 385, 21);
    const double comboPeer = shown(window, [&] {
        for (const std::string& hymn : hymns)
            peerCombo->addItem(fromCp1252(hymn));
        peerCombo->setCurrentIndex(0);
    });
    const double peerOpened = openedPopup(window, *peerCombo);
    delete peerCombo;
    // The views hand over the list the catalogue just read: the copies are made beforehand.
    std::vector<std::string> first = hymns;
    std::vector<std::string> again = hymns;
    std::vector<std::string> forList = hymns;
    QComboBox* combo = Controls::addList(&window, "comboDoc", 0, 0, 385, 0);
    const double comboOurs = shown(window, [&] {
        Controls::fillList(*combo, std::move(first));
        Controls::selectFirst(*combo);
    });
    const double comboAgain = shown(window, [&] {
        Controls::fillList(*combo, std::move(again));
        Controls::selectFirst(*combo);
    });
    const double opened = openedPopup(window, *combo);
    delete combo;

    auto* peerList = new QListWidget(&window);
    peerList->setGeometry(0, 86, 385, 281);
    peerList->setUniformItemSizes(true);
    const double listPeer = shown(window, [&] {
        for (const std::string& hymn : hymns)
            peerList->addItem(fromCp1252(hymn));
        peerList->setCurrentRow(0);
    });
    delete peerList;
    auto* list = new ListBox(&window);
    list->setGeometry(0, 86, 385, 281);
    list->setItemHeight(13);
    const double listOurs = shown(window, [&] {
        Controls::fillList(*list, std::move(forList));
        list->setCurrentRow(0);
    });

    std::printf("peer: one item at a time, %.1f ms (drop-down), %.1f ms (list)\n", comboPeer,
                listPeer);
    report("drop-down list filled, shown, first selected", comboOurs, comboPeer);
    report("the same drop-down list filled again", comboAgain, comboPeer);
    report("list filled, shown, first selected", listOurs, listPeer);
    report("that drop-down list opened", opened, peerOpened);
    return 0;
}
