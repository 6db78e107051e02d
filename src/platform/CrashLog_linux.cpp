#include "CrashLog.h"

#include <QFile>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

// Everything below runs in a signal handler: only async-signal-safe calls (open, write,
// clock_gettime, backtrace_symbols_fd once backtrace is loaded), no allocation, no lock.
namespace {

char logPath[4096];
std::atomic<void (*)()> beforeReport{nullptr};

struct FatalSignal {
    int number;
    const char *name;
};
constexpr FatalSignal fatalSignals[]
    = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"}};

// One line built on the stack.
struct Line {
    char text[200];
    std::size_t size = 0;

    void add(const char *s)
    {
        while (*s && size < sizeof text)
            text[size++] = *s++;
    }
    void addNumber(long long value, int width = 1)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 || count < width);
        while (count > 0 && size < sizeof text)
            text[size++] = digits[--count];
    }
    // "2024-05-01T12:00:00.000Z", as every line of the log starts, from the clock alone:
    // gmtime_r may take a lock. Days to a civil date after H. Hinnant's days_from_civil.
    void addTimeStamp()
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const long long days = now.tv_sec / 86400 + 719468;
        const long long seconds = now.tv_sec % 86400;
        const long long era = days / 146097;
        const long long dayOfEra = days - era * 146097;
        const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
        const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
        const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
        addNumber(yearOfEra + era * 400 + (month <= 2), 4);
        add("-");
        addNumber(month, 2);
        add("-");
        addNumber(day, 2);
        add("T");
        addNumber(seconds / 3600, 2);
        add(":");
        addNumber(seconds / 60 % 60, 2);
        add(":");
        addNumber(seconds % 60, 2);
        add(".");
        addNumber(now.tv_nsec / 1000000, 3);
        add("Z");
    }
};

void report(int number)
{
    if (auto *wait = beforeReport.load())
        wait();
    const int fd = logPath[0] ? ::open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : STDERR_FILENO;
    if (fd < 0)
        return;
    const char *name = "?";
    for (const FatalSignal &signal : fatalSignals)
        if (signal.number == number)
            name = signal.name;
    Line line;
    line.addTimeStamp();
    line.add(" F [crash] fatal signal ");
    line.addNumber(number);
    line.add(" (");
    line.add(name);
    line.add("), stack:\n");
    [[maybe_unused]] const ssize_t written = ::write(fd, line.text, line.size);
    void *frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), fd);
    if (fd != STDERR_FILENO)
        ::close(fd);
}

void onFatalSignal(int number)
{
    // The first thread to die reports; one dying meanwhile waits for the report to end the
    // program rather than cut it short.
    static std::atomic_flag reporting = ATOMIC_FLAG_INIT;
    if (!reporting.test_and_set())
        report(number);
    else
        pause();
    // Die of the same signal: for a fault, returning runs the faulting instruction again.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

// The handler's own stack, or a stack overflow could not be reported. Each thread needs one of
// its own (a new thread starts without), so every thread gets one as it starts (below); the
// main thread's comes with installCrashLog().
constexpr std::size_t signalStackBytes = 64 * 1024;

// A stack for the handler on the thread that makes it, for as long as it lives.
class SignalStack
{
public:
    SignalStack()
    {
        // One page below it left inaccessible: a handler that overran it would fault, not
        // write over another mapping.
        const std::size_t guard = std::size_t(sysconf(_SC_PAGESIZE));
        void *memory = mmap(nullptr, guard + signalStackBytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (memory == MAP_FAILED)
            return;
        mprotect(memory, guard, PROT_NONE);
        stack_t stack{};
        stack.ss_sp = static_cast<char *>(memory) + guard;
        stack.ss_size = signalStackBytes;
        if (sigaltstack(&stack, nullptr) != 0) {
            munmap(memory, guard + signalStackBytes);
            return;
        }
        m_memory = memory;
        m_bytes = guard + signalStackBytes;
    }
    ~SignalStack()
    {
        if (!m_memory)
            return;
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        sigaltstack(&none, nullptr);
        munmap(m_memory, m_bytes);
    }
    SignalStack(const SignalStack &) = delete;
    SignalStack &operator=(const SignalStack &) = delete;

private:
    void *m_memory = nullptr;
    std::size_t m_bytes = 0;
};

struct ThreadStart {
    void *(*routine)(void *);
    void *argument;
};

void *startWithSignalStack(void *start)
{
    const ThreadStart what = *static_cast<ThreadStart *>(start);
    delete static_cast<ThreadStart *>(start);
    // Also left by pthread_exit() and cancellation, which unwind this frame.
    const SignalStack stack;
    return what.routine(what.argument);
}

} // namespace

// Every thread of the process, the toolkit's (render, QML loader, thread pool), libmpv's and the
// drivers' as much as the program's own, is made through this one: the program's definition
// comes before the C library's for every library loaded, and hands the call on to the next.
extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*routine)(void *),
                              void *argument)
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (!next)
        return EAGAIN;
    auto *start = new ThreadStart{routine, argument};
    const int result = next(thread, attributes, startWithSignalStack, start);
    if (result != 0)
        delete start;
    return result;
}

void installCrashLog(const QString &path, void (*wait)())
{
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(logPath, 0, sizeof logPath);
    std::memcpy(logPath, encoded.constData(), std::min<std::size_t>(encoded.size(), sizeof logPath - 1));
    beforeReport = wait;

    // backtrace() loads libgcc on its first call, which allocates: not in the handler.
    void *frame[1];
    backtrace(frame, 1);
    static char alternateStack[signalStackBytes];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal &signal : fatalSignals)
        sigaction(signal.number, &action, nullptr);
}
