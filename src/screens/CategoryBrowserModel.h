#pragma once

#include "catalog/RecordFields.h"
#include "grid/LatestRequest.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the channel and the football screens share: a column of categories, the first of
// which stands for all of them, feeding a grid of cards. The row drawn as chosen follows the
// focus and the choice; the card with the focus is drawn as such; of the grid's requests,
// the answer for the category chosen last wins.
class CategoryBrowserModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    // Both lists, side by side, when the screen opens.
    Q_INVOKABLE void start();
    // A category row took the focus: it is drawn as the chosen one; nothing loads.
    Q_INVOKABLE void updateFocusedIndex(int index);
    // A card took the focus (its index) or lost it (-1).
    Q_INVOKABLE void updateGridFocusedIndex(int index);

signals:
    void categoriesChanged();
    void highlightedCategoryChanged();
    void focusedCardChanged();

protected:
    CategoryBrowserModel(int highlightedCategory, QObject *parent);

    // Each as {"id": text, "name"}.
    const QVariantList &categories() const { return m_categories; }
    int highlightedCategory() const { return m_highlightedCategory; }
    int focusedCard() const { return m_focusedCard; }
    // The column: the entry named allName (id "") first, then the service's entries.
    void setCategories(const QString &allName, const QList<NamedEntry> &entries);
    // A category row activated: it is drawn as the chosen one and its cards are asked for.
    void chooseCategoryAt(int index);

    // The two requests, made by the screen's own operations.
    virtual void fetchColumn() = 0;
    virtual void fetchGrid(const QString &categoryId) = 0;

    LatestRequest m_gridRequests;

private:
    QVariantList m_categories;
    int m_highlightedCategory;
    int m_focusedCard = -1;
};
