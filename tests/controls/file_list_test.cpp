#include "base/error.h"
#include "controls/file_list.h"

#include "tests/support/temp_data_folder.h"

#include "tests/support/qt_printers.h"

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
}

// The file system's own text reaches the caller, and the list is left empty.
TEST(FileList, AFolderThatCannotBeListedThrowsTheSystemText)
{
    TempDataFolder data;
    data.writeFile(QStringLiteral("pics/a.jpg"), "x");
    data.writeFile(QStringLiteral("plain.jpg"), "x");
    const struct {
        const char* folder;
        const char* text;
    } cases[] = {
        {"missing", "No such file or directory"},
        {"plain.jpg", "Not a directory"},
    };
    for (const auto& c : cases) {
        FileList list;
        list.setDirectory(data.filePath(QStringLiteral("pics")));
        ASSERT_EQ(list.count(), 1);
        try {
            list.setDirectory(data.filePath(QString::fromUtf8(c.folder)));
            ADD_FAILURE() << c.folder << " was listed";
        } catch (const Error& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(list.count(), 0) << c.folder;
    }
}
