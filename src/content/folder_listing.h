#pragma once

#include <QString>
#include <QStringList>

// The files of one folder that match a mask, as the file list shows them: matched without regard
// to case, no hidden files, no folders, in the name order of Portuguese, without regard to case.
// The checker lists the documents' folders with it as the view does.
namespace FolderListing {

// Throws Error with the file system's text of the failure when folder cannot be listed
// (missing, no folder, unreadable).
void checkListable(const QString& folder);

// The names of the matching files; none when the folder cannot be listed.
QStringList matchingFiles(const QString& folder, const QString& mask);

} // namespace FolderListing
