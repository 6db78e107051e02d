/*
 * Offers Back, activation and arrows to the handlers that QML attached to an item, and reports
 * whether the key was used up. An item with no attached object or no connected handler counts as
 * not taking the key.
 */
#include "Navigation.h"

#include <QMetaMethod>
#include <QQmlEngine>

namespace {
// The attached object only where QML declared one: asking must not create it.
Navigation *attachedTo(QObject *target)
{
    return target ? qobject_cast<Navigation *>(qmlAttachedPropertiesObject<Navigation>(target, false)) : nullptr;
}
} // namespace

bool Navigation::handles(const Navigation *navigation, const QMetaMethod &signal)
{
    return navigation && navigation->isSignalConnected(signal);
}

bool Navigation::offer(QObject *target, void (Navigation::*signal)(NavigationEvent *), Input::Action action)
{
    Navigation *navigation = attachedTo(target);
    if (!handles(navigation, QMetaMethod::fromSignal(signal)))
        return false;
    // The event lives on the stack, so a handler must not keep the pointer. It starts accepted: a
    // handler declines only by setting accepted to false.
    NavigationEvent event(action);
    emit(navigation->*signal)(&event);
    return event.accepted();
}

void Navigation::setAllowBack(bool allow)
{
    if (m_allowBack == allow)
        return;
    m_allowBack = allow;
    emit allowBackChanged();
}

bool Navigation::takeBack(QObject *target) { return offer(target, &Navigation::back, Input::Action::Back); }

bool Navigation::activate(QObject *target)
{
    Navigation *navigation = attachedTo(target);
    if (!handles(navigation, QMetaMethod::fromSignal(&Navigation::activated)))
        return false;
    // This signal carries no event, so a connected handler cannot decline.
    emit navigation->activated();
    return true;
}

bool Navigation::takeMove(QObject *target, Input::Action direction)
{
    return offer(target, &Navigation::move, direction);
}

bool Navigation::allowsBack(QObject *screen)
{
    const Navigation *navigation = attachedTo(screen);
    return !navigation || navigation->allowBack();
}
