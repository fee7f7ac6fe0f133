#include "os/instance_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

// The folder of this test program, where the build puts the holder beside it.
std::string programFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// A started instance_lock_holder whose standard output the test reads.
class Holder {
public:
    explicit Holder(const std::string& name = {})
    {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE write = nullptr;
        if (!CreatePipe(&output_, &write, &inherit, 0))
            return;
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = write;
        startup.hStdError = write;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        const std::string program = programFolder() + "instance_lock_holder.exe";
        std::string command = '"' + program + '"';
        if (!name.empty())
            command += ' ' + name;
        started_ = CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, nullptr, &startup, &process_);
        CloseHandle(write);
    }
    ~Holder()
    {
        if (started_) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, 10000);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        if (output_)
            CloseHandle(output_);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool started() const { return started_; }

    // What the holder said first: its outcome.
    std::string firstLine()
    {
        std::string line;
        char c = 0;
        DWORD got = 0;
        while (ReadFile(output_, &c, 1, &got, nullptr) && got == 1 && c != '\n')
            if (c != '\r')
                line += c;
        return line;
    }

    // The exit status once the process has ended by itself within the time, else -1.
    long exitStatus(DWORD waitMs)
    {
        if (WaitForSingleObject(process_.hProcess, waitMs) != WAIT_OBJECT_0)
            return -1;
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return long(status);
    }

    bool running() { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    void kill()
    {
        TerminateProcess(process_.hProcess, 9);
        WaitForSingleObject(process_.hProcess, 10000);
    }

private:
    HANDLE output_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

} // namespace

// The program's own name: only this test takes it, so that tests may run side by side.
TEST(InstanceLockWin, SecondStartFindsTheMutexAndEndsWithStatusZero)
{
    Holder first;
    ASSERT_TRUE(first.started());
    ASSERT_EQ(first.firstLine(), "acquired");

    // The mutex stands under the bare name, with no namespace prefix, and is not owned: the
    // holder did not take it, so another process can.
    const HANDLE mutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, "QuintaralOrvani2k");
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ReleaseMutex(mutex);
    CloseHandle(mutex);

    Holder second;
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.firstLine(), "already exists");
    EXPECT_EQ(second.exitStatus(10000), 0);
    EXPECT_TRUE(first.running());
}

TEST(InstanceLockWin, KilledHolderFreesTheMutex)
{
    Holder first("QuintaralKilledHolder");
    ASSERT_EQ(first.firstLine(), "acquired");
    first.kill();

    Holder again("QuintaralKilledHolder");
    EXPECT_EQ(again.firstLine(), "acquired");
    EXPECT_TRUE(again.running());
}

TEST(InstanceLockWin, SameProcessFindsItsOwnMutex)
{
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::Acquired);
    EXPECT_EQ(InstanceLock::acquire("QuintaralTestLock"), InstanceLock::Outcome::AlreadyExists);
    EXPECT_EQ(InstanceLock::acquire("QuintaralOtherLock"), InstanceLock::Outcome::Acquired);
}
