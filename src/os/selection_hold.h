#pragma once

// While a hold lives, the news that another program took one of the X selections waits, and
// reaches the clipboard once the last hold ends. The clipboard frees the data it serves on that
// news, yet a request for several formats at once (MULTIPLE) goes on with that data after each
// format: a format made while X events come in, on a worker with the window answering, is made
// under a hold. Other window systems hold nothing.
class SelectionHold {
public:
    SelectionHold();
    ~SelectionHold();

    SelectionHold(const SelectionHold&) = delete;
    SelectionHold& operator=(const SelectionHold&) = delete;

private:
    bool holding_ = false;
};
