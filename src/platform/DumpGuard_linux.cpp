#include <sys/prctl.h>
#include <sys/resource.h>

void applyDumpGuard()
{
    // A core size limit of 0 is also what systemd-coredump and other core_pattern pipes go by.
    rlimit core{};
    if (getrlimit(RLIMIT_CORE, &core) == 0) {
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
    }
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}
