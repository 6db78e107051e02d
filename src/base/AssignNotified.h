#pragma once

#include <QObject>

#include <utility>

// Sets a notified property: the member takes the value and the object's change signal goes
// out only when the value differs. A signal with one parameter gets the new value. True when
// it changed, so that a setter can do more only then.
template<typename T, typename V, typename Object, typename... Args>
bool assignNotified(T &member, V &&value, Object *object, void (Object::*changed)(Args...))
{
    static_assert(sizeof...(Args) <= 1, "a change signal carries the new value at most");
    if (member == value)
        return false;
    member = std::forward<V>(value);
    if constexpr (sizeof...(Args) == 0)
        emit(object->*changed)();
    else
        emit(object->*changed)(member);
    return true;
}
