/*
 * Keeps the category column with its highlight and focus indexes, and turns a chosen row into a
 * grid request. Subclasses supply both fetches and hand the column's entries back through
 * setCategories. The first row has an empty id, the same value start() passes to fetchGrid, so
 * choosing it repeats the opening request.
 */
#include "CategoryBrowserModel.h"

#include "base/AssignNotified.h"

#include <QVariantMap>

namespace {
QVariantMap category(const QString &id, const QString &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}
} // namespace

CategoryBrowserModel::CategoryBrowserModel(int highlightedCategory, QObject *parent)
    : QObject(parent), m_highlightedCategory(highlightedCategory)
{}

void CategoryBrowserModel::start()
{
    fetchColumn();
    fetchGrid(QString());
}

void CategoryBrowserModel::setCategories(const QString &allName, const QList<NamedEntry> &entries)
{
    m_categories = {category(QString(), allName)};
    for (const NamedEntry &entry : entries)
        m_categories.append(category(entry.id, entry.name));
    emit categoriesChanged();
}

void CategoryBrowserModel::chooseCategoryAt(int index)
{
    // Until setCategories has run the list is empty, so every index is rejected and nothing is
    // highlighted or fetched.
    if (index < 0 || index >= m_categories.size())
        return;
    updateFocusedIndex(index);
    fetchGrid(m_categories.at(index).toMap().value(QStringLiteral("id")).toString());
}

void CategoryBrowserModel::updateFocusedIndex(int index)
{
    assignNotified(m_highlightedCategory, index, this, &CategoryBrowserModel::highlightedCategoryChanged);
}

void CategoryBrowserModel::updateGridFocusedIndex(int index)
{
    assignNotified(m_focusedCard, index, this, &CategoryBrowserModel::focusedCardChanged);
}
