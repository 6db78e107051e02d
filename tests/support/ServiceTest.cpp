/*
 * Ties the service to QtTest's slots: a failed start stops the run in initTestCase, before the
 * test functions.
 */
#include "ServiceTest.h"

#include <QTest>

ServiceTest::ServiceTest(const QString &mediaDir) { service.setMediaDir(mediaDir); }

QString ServiceTest::media(const QString &relative) const { return service.mediaUrl(relative).toString(); }

void ServiceTest::initTestCase()
{
    QString error;
    QVERIFY2(service.start(&error), qPrintable(error));
}

void ServiceTest::init() { service.reset(); }
