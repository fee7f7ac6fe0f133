#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <string>
#include <vector>

// The entries of a list or a drop-down list, handed over whole. Entries from the catalogue stay
// in its code page and become text only when a view asks for one, so a list of a million costs
// one move and one reset, not a million items.
class ListEntries : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every entry: these are in the catalogue's code page.
    void setEntries(std::vector<std::string> entries);
    // Replaces every entry with these texts.
    void setTexts(QStringList texts);
    QString text(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // What a drop-down list's own addItem and clear use.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    // One of the two holds the entries; the other is empty.
    std::vector<std::string> coded_;
    QStringList texts_;
};
