#include "FocusNavigator.h"

#include "DirectionalFocus.h"
#include "Navigation.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Qt Quick Controls' types, told by class name so that no private header is needed.
bool isOverlay(const QQuickItem *item) { return item->inherits("QQuickOverlay"); }
bool isPopupItem(const QQuickItem *item) { return item->inherits("QQuickPopupItem"); }
bool isButton(const QQuickItem *item) { return item->inherits("QQuickAbstractButton"); }
bool isTextEditor(const QObject *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

constexpr int kCloseOnEscape = 0x10; // QQuickPopup::CloseOnEscape

bool isArrow(Input::Action action)
{
    using Input::Action;
    return action == Action::Up || action == Action::Down || action == Action::Left || action == Action::Right;
}

bool isNavigation(Input::Action action)
{
    using Input::Action;
    return action == Action::Up || action == Action::Down || action == Action::Left || action == Action::Right
        || action == Action::Activate || action == Action::Back;
}

QQuickItem *overlayOf(QQuickWindow *window)
{
    for (QQuickItem *child : window->contentItem()->childItems())
        if (isOverlay(child))
            return child;
    return nullptr;
}

// The Popup behind a popup's item (its QObject parent).
QObject *popupOf(QQuickItem *popupItem) { return popupItem->parent(); }

// The top-most open popup that takes the keyboard (a dialog), not a passive one.
QQuickItem *topDialogItem(QQuickWindow *window)
{
    QQuickItem *overlay = overlayOf(window);
    if (!overlay)
        return nullptr;
    QQuickItem *top = nullptr;
    for (QQuickItem *child : overlay->childItems()) {
        if (!isPopupItem(child) || !child->isVisible())
            continue;
        QObject *popup = popupOf(child);
        const bool takesKeys = popup && (popup->property("modal").toBool() || popup->property("focus").toBool());
        if (takesKeys && (!top || child->z() >= top->z()))
            top = child;
    }
    return top;
}

// The list or grid view whose content `item` is, if it is one.
QQuickItem *itemViewOf(const QQuickItem *item)
{
    QQuickItem *parent = item->parentItem();
    if (!parent || !parent->inherits("QQuickItemView"))
        return nullptr;
    return parent->property("contentItem").value<QQuickItem *>() == item ? parent : nullptr;
}

// A view builds the delegates of its cache buffer over several frames, and each one waits
// at the view's origin until the view places it: not yet a place the focus can go.
bool placedByView(QQuickItem *delegate, QQuickItem *view)
{
    const QPointF centre = delegate->position() + QPointF(delegate->width(), delegate->height()) / 2;
    int index = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, centre.x()),
                              Q_ARG(qreal, centre.y()));
    QQuickItem *placed = nullptr;
    if (index >= 0)
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, placed), Q_ARG(int, index));
    return placed == delegate;
}

void collect(QQuickItem *item, bool skipOverlay, QList<QQuickItem *> &out)
{
    QQuickItem *const view = itemViewOf(item);
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible() || !child->isEnabled() || child->opacity() <= 0)
            continue;
        if (view && !placedByView(child, view))
            continue;
        if (skipOverlay && isOverlay(child))
            continue;
        if (child->activeFocusOnTab() && child->width() > 0 && child->height() > 0)
            out.append(child);
        collect(child, skipOverlay, out);
    }
}

// Where the item rests: its own scale or shift (an entry animation, the zoom of the focused
// control) is left out, so that a control in motion is found where it is going to stay.
QRectF sceneRect(const QQuickItem *item)
{
    const QRectF rest(item->position(), item->size());
    return item->parentItem() ? item->parentItem()->mapRectToScene(rest) : rest;
}

// The new content position along one axis that brings [low, high] (relative to the
// viewport) inside [0, extent], kept within the Flickable's bounds.
qreal scrolledPosition(qreal position, qreal low, qreal high, qreal extent, qreal min, qreal max)
{
    qreal target = position;
    if (low < 0 || high - low > extent)
        target = position + low;
    else if (high > extent)
        target = position + high - extent;
    return std::clamp(target, min, std::max(min, max));
}
} // namespace

FocusNavigator::FocusNavigator(QQuickWindow *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

QList<QQuickItem *> FocusNavigator::focusCandidates(QQuickItem *scope)
{
    QList<QQuickItem *> candidates;
    if (scope)
        collect(scope, !isPopupItem(scope), candidates);
    return candidates;
}

void FocusNavigator::ensureVisible(QQuickItem *item)
{
    for (QQuickItem *flick = item->parentItem(); flick; flick = flick->parentItem()) {
        if (!flick->inherits("QQuickFlickable"))
            continue;
        const QRectF r = item->mapRectToItem(flick, QRectF(0, 0, item->width(), item->height()));
        auto number = [flick](const char *name) { return flick->property(name).toReal(); };
        const qreal y = scrolledPosition(
            number("contentY"), r.top(), r.bottom(), flick->height(), number("originY") - number("topMargin"),
            number("originY") + number("contentHeight") + number("bottomMargin") - flick->height());
        const qreal x = scrolledPosition(
            number("contentX"), r.left(), r.right(), flick->width(), number("originX") - number("leftMargin"),
            number("originX") + number("contentWidth") + number("rightMargin") - flick->width());
        if (y != number("contentY"))
            flick->setProperty("contentY", y);
        if (x != number("contentX"))
            flick->setProperty("contentX", x);
    }
}

QQuickItem *FocusNavigator::focusScope() const
{
    if (!m_window)
        return nullptr;
    if (QQuickItem *dialog = topDialogItem(m_window))
        return dialog;
    return m_window->contentItem();
}

bool FocusNavigator::moveFocus(Input::Action direction)
{
    QQuickItem *scope = focusScope();
    const QList<QQuickItem *> candidates = focusCandidates(scope);
    if (candidates.isEmpty())
        return false;

    // The focused control, or the candidate that holds the focused item inside it.
    QQuickItem *current = m_window->activeFocusItem();
    while (current && !candidates.contains(current))
        current = current->parentItem();

    QQuickItem *target = nullptr;
    if (!current) {
        target = candidates.first(); // nothing focused here yet: enter at the first control
    } else {
        QList<QRectF> rects;
        for (QQuickItem *candidate : candidates)
            rects.append(candidate == current ? QRectF() : sceneRect(candidate));
        const int index = nearestInDirection(sceneRect(current), rects, direction);
        target = index < 0 ? nullptr : candidates[index];
    }
    if (!target)
        return false;
    ensureVisible(target);
    target->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

bool FocusNavigator::eventFilter(QObject *watched, QEvent *event)
{
    // Type first: while the window is being torn down, reading m_window as a QQuickWindow
    // is not valid any more, and no key press arrives then.
    if (event->type() != QEvent::KeyPress || watched != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const Input::Action action = Input::actionForKey(key->key(), isTextEditor(m_window->activeFocusItem()));
    if (action == Input::Action::None)
        return false;
    // Media keys mean something only to a player, which takes them before this filter; the
    // rest go on as they came (volume keys to the system, any key to the focused control).
    if (!isNavigation(action)) {
        emit mediaAction(action);
        return false;
    }
    if (!deliverToFocusChain(key, action) && !(action == Input::Action::Activate && key->isAutoRepeat()))
        perform(action);
    key->accept();
    return true;
}

// The window's own delivery, stopped below an open dialog: a Popup accepts every key so
// that nothing reaches the screen under it, which would hide from us what its controls left.
// An arrow is offered to each item's Navigation.onMove right after its own key handling.
bool FocusNavigator::deliverToFocusChain(QKeyEvent *key, Input::Action action)
{
    QQuickItem *const dialog = topDialogItem(m_window);
    for (QQuickItem *item = m_window->activeFocusItem(); item && item != dialog; item = item->parentItem()) {
        key->accept();
        QCoreApplication::sendEvent(item, key);
        if (key->isAccepted() || (isArrow(action) && Navigation::takeMove(item, action)))
            return true;
    }
    return false;
}

void FocusNavigator::perform(Input::Action action)
{
    switch (action) {
    case Input::Action::Up:
    case Input::Action::Down:
    case Input::Action::Left:
    case Input::Action::Right: moveFocus(action); break;
    case Input::Action::Activate: activate(m_window->activeFocusItem()); break;
    case Input::Action::Back: goBack(); break;
    default: break;
    }
}

// A click on the focused control: a Controls button emits its clicked() (its click() is not
// invokable from C++ on Qt 6.4), our own focusable frames run their Navigation.onActivated.
void FocusNavigator::activate(QQuickItem *item)
{
    if (!item || isTextEditor(item))
        return;
    if (isButton(item))
        QMetaObject::invokeMethod(item, "clicked");
    else
        Navigation::activate(item);
}

void FocusNavigator::goBack()
{
    if (QQuickItem *dialog = topDialogItem(m_window)) {
        QObject *popup = popupOf(dialog);
        // A dialog with Navigation.onBack decides itself (the image ad ends with an outcome).
        if (!Navigation::takeBack(popup) && (popup->property("closePolicy").toInt() & kCloseOnEscape))
            QMetaObject::invokeMethod(popup, "close");
        return;
    }
    emit backRequested();
}

bool FocusNavigator::screenKeeps(QQuickItem *screen) const
{
    return Navigation::takeBack(screen) || !Navigation::allowsBack(screen);
}
