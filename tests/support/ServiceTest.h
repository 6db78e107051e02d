#pragma once

#include "ContentService.h"

#include <QObject>

// The base of a test object whose functions all speak to the stand-in service: it is
// started once for the object and reset to its fixtures before each function. A test that
// needs more before each function defines its own init() and calls ServiceTest::init().
class ServiceTest : public QObject
{
    Q_OBJECT
protected:
    // The files of mediaDir are served below "/media/" (none without one).
    explicit ServiceTest(const QString &mediaDir = {});

    ContentService service;

    // The address of a served media file ("vod/index.m3u8"), as a player opens it.
    QString media(const QString &relative) const;

protected slots:
    void initTestCase();
    void init();
};
