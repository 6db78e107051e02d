#pragma once

#include <QString>

// The calling thread's stack as one line per frame, for error reports.
QString currentStackTrace();
