#pragma once

#include "make/problem.h"

#include <QString>

// What quintaral-make tells while it works: the problems it found (standard error), each file
// it wrote when asked to list them (standard output), and a progress line that only a terminal
// gets, rewritten in place.
class Report {
public:
    Report(bool verbose, bool progress) : verbose_(verbose), progress_(progress) {}

    void problem(const Problem& problem);
    void problems(const Problems& problems);
    // A line of its own on standard error, for what is no problem of the source.
    void note(const QString& text);
    // One file written: listed with --verbose; the progress line shows done of total.
    void file(int done, int total, const QString& written, const QString& how);
    // Clears the progress line.
    void done();

private:
    void clearProgress();
    bool verbose_;
    bool progress_;
    bool progressShown_ = false;
};
