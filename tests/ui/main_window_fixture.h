#pragma once

#include "media/sound_player.h"
#include "tests/support/find_control.h"
#include "tests/support/temp_data_folder.h"
#include "ui/forms.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

// The program's three windows in a ui test, on a data folder of the test's own, with a private
// folder of its own for the extraction's temporary file and the windows' sound player, which a
// test may point at an output of its own before it opens them. What was opened goes when the
// next is opened and when the test ends.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        // The audio server stays the user's, whose socket lies in the folder replaced here.
        const QByteArray socket = savedRuntime_ + "/pulse/native";
        pinnedAudio_ = hadRuntime_ && !qEnvironmentVariableIsSet("PULSE_SERVER")
                       && QFile::exists(QString::fromLocal8Bit(socket));
        if (pinnedAudio_)
            qputenv("PULSE_SERVER", "unix:" + socket);
    }
    void TearDown() override
    {
        close();
        if (pinnedAudio_)
            qunsetenv("PULSE_SERVER");
        if (hadRuntime_)
            qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // The windows, made as the program makes them; the main window not shown yet.
    TformQuintaral* open()
    {
        close();
        forms_ = std::make_unique<Forms>(data.parent(), soundPlayer);
        return &forms_->formQuintaral();
    }
    // open(), then the main window shown, with its views built after its first frame.
    TformQuintaral* openShown()
    {
        TformQuintaral* window = open();
        window->show();
        EXPECT_TRUE(QTest::qWaitFor(
            [window] { return window->findChild<QWidget*>(QStringLiteral("imageConheca")); }));
        return window;
    }
    void close() { forms_.reset(); }

    // A control of the main window, by its name.
    template <class Control> Control& find(const char* name)
    {
        return control<Control>(forms_->formQuintaral(), QString::fromLatin1(name));
    }
    TformFullScreen& viewer() { return forms_->formFullScreen(); }
    TformDisplay& notice() { return forms_->formDisplay(); }

    // Where the extraction leaves its temporary file.
    QString temporary() const { return runtime.filePath(QStringLiteral("~temp.rtf")); }

    TempDataFolder data;
    QTemporaryDir runtime;
    SoundPlayer soundPlayer;

private:
    bool hadRuntime_ = false;
    bool pinnedAudio_ = false;
    QByteArray savedRuntime_;
    std::unique_ptr<Forms> forms_;
};
