#pragma once

#include "CategoryBrowserModel.h"
#include "catalog/Channels.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The live TV browser: a column of categories ("All Channel" first) and the grid of the
// chosen category's channels. The two requests at opening share the grid's loading flag,
// so an early category answer ends the grid placeholders before the channels arrive.
class ChannelScreenModel : public CategoryBrowserModel
{
    Q_OBJECT
    QML_ELEMENT
    // Each as {"id": text, "name"}.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
    // Each as {"id": number or -1, "name", "logo": an http(s) address or "", "premium": bool}.
    Q_PROPERTY(QVariantList channels READ channels NOTIFY channelsChanged)
    Q_PROPERTY(int highlightedCategory READ highlightedCategory NOTIFY highlightedCategoryChanged)
    Q_PROPERTY(int focusedTile READ focusedCard NOTIFY focusedCardChanged)
    Q_PROPERTY(bool categoryLoading READ categoryLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool gridLoading READ gridLoading NOTIFY loadingChanged)
public:
    explicit ChannelScreenModel(QObject *parent = nullptr);

    QVariantList channels() const { return m_channels; }
    bool categoryLoading() const { return m_categoryLoading; }
    bool gridLoading() const { return m_gridLoading; }

    // A category row activated: its channels replace the grid.
    Q_INVOKABLE void chooseCategory(int index) { chooseCategoryAt(index); }

signals:
    void channelsChanged();
    void loadingChanged();

private:
    void fetchColumn() override { fetchCategoryAll(); }
    void fetchGrid(const QString &categoryId) override { fetchChannels(categoryId); }
    QCoro::Task<> fetchCategoryAll();
    QCoro::Task<> fetchChannels(QString categoryId);
    void setGridLoading(bool loading);

    Channels &m_service;
    QVariantList m_channels;
    bool m_categoryLoading = true;
    bool m_gridLoading = true;
};
