#pragma once

#include <QString>

class QFileDevice;

// Waits until what was written reaches the disk itself, not only the OS's cache, so that a
// power cut right after cannot lose it. QFileDevice::flush() only empties Qt's own buffer.
// Both return false when the OS reports a failure.

// `file` is open for writing.
bool syncFileToDisk(QFileDevice &file);
// The folder's list of names, so that a file just created in it is found after a power cut.
bool syncFolderToDisk(const QString &path);
