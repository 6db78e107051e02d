#pragma once

#include "InputMap.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One navigation key that a screen, dialog or control may take: its action, and whether the
// handler took it (true when the handler starts, as with Keys).
class NavigationEvent : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Input::Action action READ action CONSTANT)
    Q_PROPERTY(bool accepted MEMBER m_accepted)
public:
    explicit NavigationEvent(Input::Action action) : m_action(action) {}

    Input::Action action() const { return m_action; }
    bool accepted() const { return m_accepted; }

private:
    Input::Action m_action;
    bool m_accepted = true;
};

// What the focus mechanism (FocusNavigator) asks of the screens, dialogs and controls, as
// attached properties and signals that QML declares and the linter checks:
//   Navigation.allowBack: false       a screen Back does not leave (the first screens)
//   Navigation.onBack: (event) => ... a screen or dialog uses Back itself; a dialog with it
//                                     is not closed, a screen that accepts stays
//   Navigation.onActivated: ...       a control of our own that Enter/Select activates
//   Navigation.onMove: (event) => ... an item on the focus chain takes an arrow before the
//                                     directional traversal does
class Navigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached: Navigation.allowBack, Navigation.onBack, ...")
    QML_ATTACHED(Navigation)
    Q_PROPERTY(bool allowBack READ allowBack WRITE setAllowBack NOTIFY allowBackChanged)
public:
    explicit Navigation(QObject *owner) : QObject(owner) {}
    static Navigation *qmlAttachedProperties(QObject *object) { return new Navigation(object); }

    bool allowBack() const { return m_allowBack; }
    void setAllowBack(bool allow);

    // Back offered to `target`'s onBack: true when it has one and it accepted.
    static bool takeBack(QObject *target);
    // Enter/Select offered to `target`'s onActivated: true when it has one.
    static bool activate(QObject *target);
    // An arrow offered to `target`'s onMove: true when it has one and it accepted.
    static bool takeMove(QObject *target, Input::Action direction);
    // Whether Back may leave the screen: false only where it says so.
    static bool allowsBack(QObject *screen);

signals:
    void allowBackChanged();
    void back(NavigationEvent *event);
    void activated();
    void move(NavigationEvent *event);

private:
    static bool handles(const Navigation *navigation, const QMetaMethod &signal);
    // The handler of `signal`, with an event of `action`: true when it ran and accepted.
    static bool offer(QObject *target, void (Navigation::*signal)(NavigationEvent *), Input::Action action);

    bool m_allowBack = true;
};
