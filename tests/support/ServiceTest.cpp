#include "ServiceTest.h"

#include <QTest>

void ServiceTest::initTestCase()
{
    QString error;
    QVERIFY2(service.start(&error), qPrintable(error));
}

void ServiceTest::init() { service.reset(); }
