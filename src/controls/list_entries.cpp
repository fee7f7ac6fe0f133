#include "controls/list_entries.h"

#include "base/cp1252_qt.h"

void ListEntries::setEntries(std::vector<std::string> entries)
{
    beginResetModel();
    texts_.clear();
    coded_ = std::move(entries);
    endResetModel();
}

void ListEntries::setTexts(QStringList texts)
{
    beginResetModel();
    coded_.clear();
    texts_ = std::move(texts);
    endResetModel();
}

QString ListEntries::text(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (!coded_.empty())
        return fromCp1252(coded_[static_cast<size_t>(row)]);
    return texts_[row];
}

int ListEntries::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return coded_.empty() ? static_cast<int>(texts_.size()) : static_cast<int>(coded_.size());
}

QVariant ListEntries::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return {};
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    return text(index.row());
}

Qt::ItemFlags ListEntries::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool ListEntries::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > rowCount() || count <= 0)
        return false;
    // Single additions come as text; entries from the catalogue become text first (rare).
    if (!coded_.empty()) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(coded_.size()));
        for (const std::string& entry : coded_)
            texts.append(fromCp1252(entry));
        coded_.clear();
        texts_ = std::move(texts);
    }
    beginInsertRows(parent, row, row + count - 1);
    texts_.insert(row, count, QString());
    endInsertRows();
    return true;
}

bool ListEntries::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    if (!coded_.empty()) {
        const auto first = coded_.begin() + row;
        coded_.erase(first, first + count);
    } else {
        texts_.remove(row, count);
    }
    endRemoveRows();
    return true;
}

bool ListEntries::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return false;
    if (!index.isValid() || index.row() >= rowCount() || !coded_.empty())
        return false;
    texts_[index.row()] = value.toString();
    emit dataChanged(index, index, {role});
    return true;
}
