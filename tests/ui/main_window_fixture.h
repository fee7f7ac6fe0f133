#pragma once

#include "tests/support/temp_data_folder.h"
#include "ui/forms.h"
#include "ui/quintaral_main.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

// The main window of a ui test, on a data folder of the test's own, and with a private folder of
// its own for the extraction's temporary file. open() makes the window (of the test's own class
// when the test records what the window does) and points formQuintaral at it; openForms() makes
// the program's three windows instead, the main one shown with its views built. What was opened
// goes, and formQuintaral with it, when the next is opened and when the test ends.
template <class Window = TformQuintaral> class MainWindowFixture : public ::testing::Test {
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

    Window* open()
    {
        close();
        window_ = std::make_unique<Window>(data.parent());
        formQuintaral = window_.get();
        return window_.get();
    }
    TformQuintaral* openForms()
    {
        close();
        forms_ = std::make_unique<Forms>(data.parent());
        formQuintaral->show();
        // The views are there once the first frame has been painted.
        EXPECT_TRUE(QTest::qWaitFor([] { return formQuintaral->imageConheca != nullptr; }));
        return formQuintaral;
    }
    void close()
    {
        forms_.reset();
        window_.reset();
        formQuintaral = nullptr;
    }
    // Where the extraction leaves its temporary file.
    QString temporary() const { return runtime.filePath(QStringLiteral("~temp.rtf")); }

    TempDataFolder data;
    QTemporaryDir runtime;

private:
    bool hadRuntime_ = false;
    bool pinnedAudio_ = false;
    QByteArray savedRuntime_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Forms> forms_;
};
