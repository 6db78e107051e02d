#pragma once

#include "ContentService.h"
#include "ScreenHarness.h"

#include <cstdio>

// Starts the stand-in service a bench runs against; says why on stderr when it cannot.
inline bool startBenchService(ContentService &service)
{
    QString error;
    if (service.start(&error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

// Signs the demo account in and opens the application window; says so on stderr when the
// window does not open.
inline bool openSignedIn(ScreenHarness &harness)
{
    harness.signIn();
    if (harness.load())
        return true;
    std::fprintf(stderr, "the window did not open\n");
    return false;
}
