#pragma once

// While a hold lives, the program keeps serving its X selections from the data it has, though
// another program takes one meanwhile: the clipboard frees the data it serves once it learns of
// the loss, while a request for several formats at once (MULTIPLE) goes on with that data after
// each format it makes, and a format made on a worker lets such news in. The clipboard learns of
// each loss once the last hold ends. Other window systems hold nothing.
class SelectionHold {
public:
    SelectionHold();
    ~SelectionHold();

    SelectionHold(const SelectionHold&) = delete;
    SelectionHold& operator=(const SelectionHold&) = delete;

private:
    bool holding_ = false;
};
