#include "DiskSync.h"

#include <QFileDevice>

#include <io.h>
#include <windows.h>

bool syncFileToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
    // QFile's handle() is a C runtime descriptor over the file's own HANDLE.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

bool syncFolderToDisk(const QString &)
{
    // NTFS records a new name in its journal with the file's own metadata, which
    // FlushFileBuffers on the file has written; Windows has no flush for a folder.
    return true;
}
