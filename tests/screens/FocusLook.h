#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <functional>

// The program's one focus look is FocusFrame: these find where it is drawn and tell whether
// what looks focused is what has the keyboard focus.
namespace FocusLook {

inline bool isFocusFrame(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className()).startsWith(QLatin1String("FocusFrame_QMLTYPE"));
}

// Every focus frame drawn in the window: shown, on an item that is itself shown.
inline QList<QQuickItem *> drawn(QQuickWindow *window)
{
    QList<QQuickItem *> found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (isFocusFrame(item) && item->property("shown").toBool())
            found.append(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(window->contentItem());
    return found;
}

inline QString describe(const QQuickItem *item)
{
    return item ? QString::fromLatin1(item->metaObject()->className()) + " \"" + item->objectName() + "\""
                : QStringLiteral("nothing");
}

// The control a frame is drawn for: the one it was given, else the item it sits in (a
// control's background, say).
inline QQuickItem *owner(QQuickItem *frame)
{
    auto *control = frame->property("control").value<QQuickItem *>();
    return control ? control : frame->parentItem();
}

// "" when at most one control looks focused and it (or a part of it, such as the text field
// of a search box) has the keyboard focus; else what is wrong.
inline QString fault(QQuickWindow *window)
{
    const QList<QQuickItem *> frames = drawn(window);
    QQuickItem *focused = window->activeFocusItem();
    if (frames.size() > 1) {
        QString names;
        for (QQuickItem *frame : frames)
            names += describe(owner(frame)) + "; ";
        return "more than one control looks focused: " + names;
    }
    if (frames.isEmpty())
        return {};
    QQuickItem *frame = frames.first();
    QQuickItem *control = owner(frame);
    const bool given = frame->property("control").value<QQuickItem *>() != nullptr;
    if (focused && (focused == control || control->isAncestorOf(focused) || (!given && focused->isAncestorOf(frame))))
        return {};
    return describe(control) + " looks focused, the focus is on " + describe(focused);
}

// The control drawn with the focus look, or nullptr.
inline QQuickItem *lookingFocused(QQuickWindow *window)
{
    const QList<QQuickItem *> frames = drawn(window);
    return frames.size() == 1 ? owner(frames.first()) : nullptr;
}

} // namespace FocusLook
