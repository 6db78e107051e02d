#pragma once

#include "catalog/Channels.h"
#include "grid/LatestRequest.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The live TV browser: a column of categories ("All Channel" first) and the grid of the
// chosen category's channels. The two requests at opening share the grid's loading flag,
// so an early category answer ends the grid placeholders before the channels arrive.
class ChannelScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each as {"id": text, "name"}.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
    // Each as {"id": number or -1, "name", "logo": an http(s) address or "", "premium": bool}.
    Q_PROPERTY(QVariantList channels READ channels NOTIFY channelsChanged)
    Q_PROPERTY(int highlightedCategory READ highlightedCategory NOTIFY highlightedCategoryChanged)
    Q_PROPERTY(int focusedTile READ focusedTile NOTIFY focusedTileChanged)
    Q_PROPERTY(bool categoryLoading READ categoryLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool gridLoading READ gridLoading NOTIFY loadingChanged)
public:
    explicit ChannelScreenModel(QObject *parent = nullptr);

    QVariantList categories() const { return m_categories; }
    QVariantList channels() const { return m_channels; }
    int highlightedCategory() const { return m_highlightedCategory; }
    int focusedTile() const { return m_focusedTile; }
    bool categoryLoading() const { return m_categoryLoading; }
    bool gridLoading() const { return m_gridLoading; }

    // Both lists, side by side, when the screen opens.
    Q_INVOKABLE void start();
    // A category row activated: its channels replace the grid.
    Q_INVOKABLE void chooseCategory(int index);
    // A category row took the focus: it is drawn as the chosen one; nothing loads.
    Q_INVOKABLE void updateFocusedIndex(int index);
    // A tile took the focus (its index) or lost it (-1).
    Q_INVOKABLE void updateGridFocusedIndex(int index);

signals:
    void categoriesChanged();
    void channelsChanged();
    void highlightedCategoryChanged();
    void focusedTileChanged();
    void loadingChanged();

private:
    QCoro::Task<> fetchCategoryAll();
    QCoro::Task<> fetchChannels(QString categoryId);
    void setGridLoading(bool loading);

    Channels &m_service;
    LatestRequest m_channelRequests; // the channels of the newest category chosen win
    QVariantList m_categories;
    QVariantList m_channels;
    int m_highlightedCategory = 0;
    int m_focusedTile = -1;
    bool m_categoryLoading = true;
    bool m_gridLoading = true;
};
