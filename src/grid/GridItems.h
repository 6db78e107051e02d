#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The records a catalogue grid shows, in order. A fresh list resets the model, so the
// grid starts over (first focus, entrance); an appended page only inserts rows, so the
// tiles already built, and the focus on one of them, stay as they are.
// Each row has one role, "record": the record as a map.
class GridItems : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    explicit GridItems(QObject *parent = nullptr);

    int count() const { return int(m_records.size()); }
    const QList<QVariantMap> &records() const { return m_records; }
    QVariantMap at(int index) const { return m_records.value(index); }

    // A fresh list: every record replaced.
    void replace(const QList<QVariantMap> &records);
    // A later page: records added at the end.
    void append(const QList<QVariantMap> &records);
    void clear() { replace({}); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QVariantMap> m_records;
};
