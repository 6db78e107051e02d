#pragma once

#include "input/InputMap.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Where the tiles of a catalogue grid lie for a window width, and where the focus and the
// scroll position go from a tile. Every catalogue screen states its own tiers; the rules
// are the same for all of them.
//
// A tier list is read top to bottom and the first row whose "above" is less than the
// window width wins; a row without "above" matches any width (the "otherwise" row), e.g.
//   columnTiers: [{ above: 1200, value: 7 }, { above: 900, value: 6 }, { value: 5 }]
// The width is the window's, not the grid's own: the screen's row inset is the room it
// keeps outside the grid across the window, so that the tiles fill W - rowInset.
class GridGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(QVariantList columnTiers READ columnTiers WRITE setColumnTiers NOTIFY changed)
    // Width divided by height of a tile.
    Q_PROPERTY(QVariantList shapeTiers READ shapeTiers WRITE setShapeTiers NOTIFY changed)
    // The gap between tiles, the same along rows and columns.
    Q_PROPERTY(QVariantList spacingTiers READ spacingTiers WRITE setSpacingTiers NOTIFY changed)
    Q_PROPERTY(qreal rowInset READ rowInset WRITE setRowInset NOTIFY changed)
    // Left and Right run through the list, from a row's end to the next row's start (and
    // back), instead of stopping at the row's ends.
    Q_PROPERTY(bool listOrderMoves READ listOrderMoves WRITE setListOrderMoves NOTIFY changed)
    // Up from the first row goes to a control the screen names (its top row) instead of
    // leaving the key to the directional traversal.
    Q_PROPERTY(bool firstRowExit READ firstRowExit WRITE setFirstRowExit NOTIFY changed)
    // Rows are still to come below the last one (a page on its way or left to ask for): Down
    // from the last row stays in the grid instead of leaving the key to the traversal, which
    // would take the focus out of a grid still scrolling towards the tile. Its own signal:
    // it changes no layout.
    Q_PROPERTY(bool moreBelow READ moreBelow WRITE setMoreBelow NOTIFY moreBelowChanged)

    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(qreal aspect READ aspect NOTIFY changed)
    Q_PROPERTY(qreal spacing READ spacing NOTIFY changed)
    Q_PROPERTY(qreal tileWidth READ tileWidth NOTIFY changed)
    Q_PROPERTY(qreal tileHeight READ tileHeight NOTIFY changed)
    // A tile's height plus the gap below it: the distance from one row's top to the next.
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY changed)
public:
    // What neighbour() answers besides a tile index.
    enum Move {
        PassOn = -1, // not the grid's key: the directional traversal may take it
        ToExit = -2, // Up from the first row: focus the screen's first-row exit control
        Stay = -3,   // Down from the last row while more rows are to come: the grid's, no move
    };
    Q_ENUM(Move)

    struct Tier {
        std::optional<qreal> above; // none: matches any width
        qreal value = 0;
    };

    explicit GridGeometry(QObject *parent = nullptr);

    qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    QVariantList columnTiers() const { return toVariant(m_columnTiers); }
    void setColumnTiers(const QVariantList &tiers);
    QVariantList shapeTiers() const { return toVariant(m_shapeTiers); }
    void setShapeTiers(const QVariantList &tiers);
    QVariantList spacingTiers() const { return toVariant(m_spacingTiers); }
    void setSpacingTiers(const QVariantList &tiers);
    qreal rowInset() const { return m_rowInset; }
    void setRowInset(qreal inset);
    bool listOrderMoves() const { return m_listOrderMoves; }
    void setListOrderMoves(bool on);
    bool firstRowExit() const { return m_firstRowExit; }
    void setFirstRowExit(bool on);
    bool moreBelow() const { return m_moreBelow; }
    void setMoreBelow(bool more);

    int columns() const;
    qreal aspect() const;
    qreal spacing() const;
    qreal tileWidth() const;
    qreal tileHeight() const;
    qreal rowHeight() const;

    // The scroll offset that shows the row of tile `index` whole, moving as little as
    // possible, from `offset` with `extent` pixels visible: the row's top when it starts
    // above the view, its bottom at the view's bottom when it ends below it, otherwise
    // `offset` unchanged.
    Q_INVOKABLE qreal scrollTarget(int index, qreal offset, qreal extent) const;
    // Where an arrow pressed on tile `index` of `count` tiles sends the focus: a tile index,
    // ToExit, Stay or PassOn. Up and Down keep the column; without list-order moves Down from a
    // row above a shorter last row goes to the last tile, the one nearest below.
    Q_INVOKABLE int neighbour(int index, Input::Action direction, int count) const;

    // The value of the first tier matching `width`; `fallback` when none does.
    static qreal pick(const QList<Tier> &tiers, qreal width, qreal fallback);
    static QList<Tier> parseTiers(const QVariantList &tiers);

signals:
    void changed();
    void moreBelowChanged();

private:
    static QVariantList toVariant(const QList<Tier> &tiers);

    qreal m_windowWidth = 0;
    QList<Tier> m_columnTiers;
    QList<Tier> m_shapeTiers;
    QList<Tier> m_spacingTiers;
    qreal m_rowInset = 0;
    bool m_listOrderMoves = false;
    bool m_firstRowExit = false;
    bool m_moreBelow = false;
};
