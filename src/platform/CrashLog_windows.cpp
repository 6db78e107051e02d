#include "CrashLog.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <string>

namespace {

std::wstring logPath;
std::atomic<void (*)()> beforeReport{nullptr};

void write(HANDLE file, const char *text, int size)
{
    DWORD written = 0;
    WriteFile(file, text, DWORD(size), &written, nullptr);
}

// The cause and the stack as module+offset, which the module's PDB turns into names.
void report(const char *cause)
{
    static std::atomic_flag reporting = ATOMIC_FLAG_INIT;
    if (reporting.test_and_set())
        return;
    if (auto *wait = beforeReport.load())
        wait();
    const HANDLE file = logPath.empty()
        ? GetStdHandle(STD_ERROR_HANDLE)
        : CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr)
        return;
    SYSTEMTIME now;
    GetSystemTime(&now);
    char line[512];
    write(file, line,
          wsprintfA(line, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ F [crash] %s, stack:\n", now.wYear, now.wMonth, now.wDay,
                    now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, cause));
    void *frames[64];
    const USHORT count = CaptureStackBackTrace(1, 64, frames, nullptr);
    for (USHORT i = 0; i < count; ++i) {
        HMODULE module = nullptr;
        char name[MAX_PATH] = "?";
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCSTR>(frames[i]), &module))
            GetModuleFileNameA(module, name, MAX_PATH);
        const auto offset = reinterpret_cast<ULONG_PTR>(frames[i]) - reinterpret_cast<ULONG_PTR>(module);
        write(file, line, wsprintfA(line, "%s+0x%Ix\n", name, offset));
    }
    if (!logPath.empty())
        CloseHandle(file);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS *info)
{
    char cause[64];
    // An access violation gives "unhandled exception 0xC0000005", 30 characters, so 64 are enough.
    wsprintfA(cause, "unhandled exception 0x%08lX", info->ExceptionRecord->ExceptionCode);
    report(cause);
    return EXCEPTION_CONTINUE_SEARCH; // the system ends the program as before
}

// Returning from here lets abort() carry on and end the program.
void onAbort(int)
{
    report("abort");
    std::signal(SIGABRT, SIG_DFL);
}

} // namespace

void installCrashLog(const QString &path, void (*wait)())
{
    logPath = path.toStdWString();
    beforeReport = wait;
    SetUnhandledExceptionFilter(onUnhandledException);
    std::signal(SIGABRT, onAbort);
}
