#pragma once

#include <QMap>
#include <QMetaObject>
#include <QObject>

#include <mutex>
#include <unordered_set>

// Qt's hooks for tools that follow objects (the same ones a debugger's object inspector
// uses): called from every QObject's constructor and destructor, on whatever thread.
extern quintptr Q_CORE_EXPORT qtHookData[];

// Every QObject alive in the process, counted by class: a holder that keeps screens,
// dialogs or models past their use shows as a class whose count climbs from check to check,
// also when the objects hang in no window's tree. Installed before the first object is made.
class ObjectCensus
{
public:
    static void install()
    {
        enum { HookDataVersion, HookDataSize, QtVersion, AddQObject, RemoveQObject };
        if (qtHookData[HookDataSize] <= RemoveQObject)
            return;
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }

    // Live objects by the class they are now (a QML type by its file's name).
    static QMap<QByteArray, int> count()
    {
        QMap<QByteArray, int> counts;
        std::lock_guard lock(mutex());
        for (const QObject *object : live()) {
            const QByteArray name = object->metaObject()->className();
            const int cut = name.indexOf("_QML");
            ++counts[cut > 0 ? name.left(cut) : name];
        }
        return counts;
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::unordered_set<const QObject *> &live()
    {
        static auto *objects = new std::unordered_set<const QObject *>; // outlives every object
        return *objects;
    }
    static void added(QObject *object)
    {
        std::lock_guard lock(mutex());
        live().insert(object);
    }
    static void removed(QObject *object)
    {
        std::lock_guard lock(mutex());
        live().erase(object);
    }
};
