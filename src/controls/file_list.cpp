#include "controls/file_list.h"

#include "content/folder_listing.h"

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::setMask(const QString& mask)
{
    mask_ = mask;
    refill();
}

void FileList::setDirectory(const QString& folder)
{
    try {
        FolderListing::checkListable(folder);
    } catch (...) {
        clear();
        throw;
    }
    directory_ = folder;
    refill();
}

void FileList::refill()
{
    clear();
    if (directory_.isEmpty())
        return;
    addItems(FolderListing::matchingFiles(directory_, mask_));
}
