#pragma once

#include <functional>

// Long work off the GUI thread, with the program's windows alive but deaf meanwhile. The GUI
// thread waits for the work in an event loop of its own, so the windows repaint and answer the
// window manager, while every click and key of the user to any window of the program is dropped:
// nothing else can begin, a second job least of all. The look of the windows stays as it was
// (disabling them would grey their labels and lists).
namespace BusyWork {

// Runs work on a worker thread and returns once it is done, passing its failure on to the caller.
// What work does with widgets it does through onGuiThread. Called off the GUI thread (or with no
// application), work simply runs in place.
void run(const std::function<void()>& work);

// From the work of run: runs call on the GUI thread, waits for it and passes its failure on; on
// the GUI thread itself, simply calls it.
void onGuiThread(const std::function<void()>& call);

// Whether the user's input is dropped now: a job runs, or an InputHold lives.
bool running();

// Drops the user's input from its making to its end, for the steps on the GUI thread around a
// job (showing a notice for it). Holds nest.
class InputHold {
public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
};

} // namespace BusyWork
