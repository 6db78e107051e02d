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
    ContentService service;

protected slots:
    void initTestCase();
    void init();
};
