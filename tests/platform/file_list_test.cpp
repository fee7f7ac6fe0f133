#include "file_list.h"

#include "temp_data_folder.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

TEST(FileList, ListsMatchingFilesWithoutCaseInNameOrder)
{
    TempDataFolder data;
    for (const char* name : {"b.jpg", "A.JPG", "c.Jpg", "notes.txt", ".hidden.jpg", "d.jpeg"})
        data.writeFile(QStringLiteral("pics/") + QString::fromUtf8(name), "x");
    data.writeFile(QStringLiteral("pics/folder.jpg/inner.jpg"), "x");

    FileList list;
    list.setMask(QStringLiteral("*.jpg"));
    list.setDirectory(data.filePath(QStringLiteral("pics")));
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    EXPECT_EQ(names, (QStringList{"A.JPG", "b.jpg", "c.Jpg"}));

    list.setDirectory(data.filePath(QStringLiteral("missing")));
    EXPECT_EQ(list.count(), 0);
}
