/*
 * QDesktopServices finds the receiving slot at run time by the string "open", so that slot's name
 * must stay.
 */
#include "BrowserSpy.h"

#include <QDesktopServices>

BrowserSpy::BrowserSpy()
{
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

BrowserSpy::~BrowserSpy()
{
    for (const char *scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
}

void BrowserSpy::open(const QUrl &url) { opened << url; }
