/*
 * Holds the grid's records and announces each change to the views, as a reset or as inserted rows,
 * followed by the new count.
 */
#include "GridItems.h"

GridItems::GridItems(QObject *parent) : QAbstractListModel(parent) {}

void GridItems::replace(const QList<QVariantMap> &records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
    emit countChanged();
}

void GridItems::append(const QList<QVariantMap> &records)
{
    // An empty page would give a last row before the first, an invalid range for
    // beginInsertRows().
    if (records.isEmpty())
        return;
    // Computed before the list grows: 10 records added to 20 become rows 20 to 29.
    beginInsertRows({}, count(), count() + int(records.size()) - 1);
    m_records.append(records);
    endInsertRows();
    emit countChanged();
}

int GridItems::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant GridItems::data(const QModelIndex &index, int role) const
{
    if (role != RecordRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_records.at(index.row());
}

QHash<int, QByteArray> GridItems::roleNames() const { return {{RecordRole, "record"}}; }
