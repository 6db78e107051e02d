#pragma once

#include "ContentService.h"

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
