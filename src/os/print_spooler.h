#pragma once

class QPrinter;

// What the print system says about a job that Qt's printing does not report: whether the
// printer takes jobs at all, and whether the job just ended was handed to the spooler.
namespace PrintSpooler {

// Drops the choice of pages that the print system's own options on printer carry (a range, a
// page set): the spooler would otherwise print only those pages of a job.
void clearPageChoice(QPrinter& printer);

// Throws Error when the printer does not exist or does not accept jobs.
void checkAccepting(const QPrinter& printer);
// Right after the job has ended: throws Error with the spooler's text when it refused the job.
void checkHandedOver(const QPrinter& printer);

} // namespace PrintSpooler
