#include <windows.h>

void applyDumpGuard()
{
    // WerSetFlags is in kernel32 from Vista on; looked up so that no import library or
    // header of the error reporting API is needed. WER_FAULT_REPORTING_FLAG_NOHEAP: the
    // reports of this process (dumps included) leave its heap out.
    constexpr DWORD noHeap = 1;
    using SetFlags = HRESULT(WINAPI *)(DWORD);
    if (const HMODULE kernel = GetModuleHandleW(L"kernel32.dll"))
        if (const FARPROC found = GetProcAddress(kernel, "WerSetFlags"))
            reinterpret_cast<SetFlags>(reinterpret_cast<void (*)()>(found))(noHeap);
}
