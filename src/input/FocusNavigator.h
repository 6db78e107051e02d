#pragma once

#include "InputMap.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem> // complete: an invokable takes one
#include <QtQml/qqmlregistration.h>

class QKeyEvent;
class QQuickWindow;

// The one keyboard mechanism of every screen. It watches a window's key presses, lets the
// focused item and its parents handle each first, and acts only on what nobody consumed:
// arrows move the focus to the nearest focusable control in that direction (within the
// top-most open dialog, else the current screen) and scroll it fully into view; Activate
// clicks the focused control; Back goes to a dialog's Navigation.onBack, closes a dialog that
// allows it, or asks to go back; media keys are announced and passed on. What the screens and
// controls do with these keys they declare on Navigation (Navigation.h).
class FocusNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by App.attachWindow()")
public:
    explicit FocusNavigator(QQuickWindow *window);

    // The focusable controls of a screen or dialog: visible, enabled, reachable by Tab and,
    // inside a list or grid view, placed by the view.
    static QList<QQuickItem *> focusCandidates(QQuickItem *scope);
    // Scrolls every Flickable around the item so that the item is fully shown.
    static void ensureVisible(QQuickItem *item);

    // What an unconsumed arrow does; true when the focus moved.
    Q_INVOKABLE bool moveFocus(Input::Action direction);
    // The item arrows move among: the top-most open dialog's, else the window's content.
    QQuickItem *focusScope() const;
    // After backRequested, the current screen's part: its Navigation.onBack runs; true when
    // that took Back or the screen does not allow Back to leave it (Navigation.allowBack).
    Q_INVOKABLE bool screenKeeps(QQuickItem *screen) const;

signals:
    void backRequested();
    void mediaAction(Input::Action action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool deliverToFocusChain(QKeyEvent *key, Input::Action action);
    void perform(Input::Action action);
    void activate(QQuickItem *item);
    void goBack();

    QPointer<QQuickWindow> m_window;
};
