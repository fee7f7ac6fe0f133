#pragma once

#include <QListWidget>
#include <QString>

// A list of the files of one folder that match a mask, listed as FolderListing lists them.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    const QString& mask() const { return mask_; }
    void setMask(const QString& mask);

    // Lists the folder anew. A folder that cannot be listed (missing, no folder, unreadable)
    // empties the list and throws Error with the file system's text of the failure.
    void setDirectory(const QString& folder);
    const QString& directory() const { return directory_; }

private:
    void refill();

    QString mask_ = QStringLiteral("*.*");
    QString directory_;
};
