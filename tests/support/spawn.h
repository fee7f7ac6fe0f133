#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Tools the tests run without QProcess: its vfork-like start is one that ThreadSanitizer, which
// the sound tests also run under, cannot follow.

// Starts program with arguments, its standard output written to the file output and its errors
// dropped; the child's id, or -1.
pid_t spawn(const QString& program, const QStringList& arguments, const QString& output);

// Waits for the end of pid; whether it ended with status 0 in time (it is killed otherwise).
bool finished(pid_t pid, int milliseconds);
