#include "os/print_spooler.h"

// Where the platform's print engine reports its own failures, there is nothing to add.
void PrintSpooler::checkAccepting(const QPrinter&) {}
void PrintSpooler::checkHandedOver(const QPrinter&) {}
// Nor any page choice of its own to drop.
void PrintSpooler::clearPageChoice(QPrinter&) {}
