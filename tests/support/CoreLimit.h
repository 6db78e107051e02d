#pragma once

// Core files on, as a developer's shell may have them: the soft core size limit raised to the
// hard one, so that what a test starts has a limit to keep or to turn off.

#include <optional>

#include <sys/resource.h>

// The limit as it was (for setrlimit afterwards; the soft limit is now its rlim_max), or nothing when the hard limit is
// 0 here, where no core file is written either way.
inline std::optional<rlimit> openCoreLimit()
{
    rlimit before{};
    if (getrlimit(RLIMIT_CORE, &before) != 0 || before.rlim_max == 0)
        return std::nullopt;
    const rlimit open{before.rlim_max, before.rlim_max};
    if (setrlimit(RLIMIT_CORE, &open) != 0)
        return std::nullopt;
    return before;
}
