#include "base/error.h"
#include "controls/file_list.h"

#include "tests/support/temp_data_folder.h"

#include "tests/support/qt_printers.h"

#include <algorithm>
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

// Accented letters sort with their base letter and case decides only between names that are
// otherwise equal, so the order is the same whatever order the folder gives.
TEST(FileList, NamesInAPortugueseReadersOrder)
{
    const QStringList expected = {"Ábaco.jpg",    "Acores.jpg", "acores.jpg", "Açores.jpg",
                                  "azul.jpg",     "Igreja.jpg", "ilhas.jpg",  "Índios.jpg",
                                  "Jesuitas.jpg", "Museu.JPG",  "ônibus.jpg", "Ouro.jpg",
                                  "praia.jpg"};
    for (const bool reversed : {false, true}) {
        TempDataFolder data;
        QStringList written = expected;
        if (reversed)
            std::reverse(written.begin(), written.end());
        for (const QString& name : written)
            data.writeFile(QStringLiteral("pics/") + name, "x");
        FileList list;
        list.setMask(QStringLiteral("*.jpg"));
        list.setDirectory(data.filePath(QStringLiteral("pics")));
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text();
        EXPECT_EQ(names, expected) << reversed;
    }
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
        {"missing/deeper", "No such file or directory"},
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
            EXPECT_EQ(error.kind(), Error::Kind::FolderNotFound) << c.folder;
        }
        EXPECT_EQ(list.count(), 0) << c.folder;
    }
}
