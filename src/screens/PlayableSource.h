#pragma once

#include <QString>

// Whether the content gate would play a source for the signed-in account (a player or the
// browser; not the premium offer, nor nothing for a type it does not know or a source
// without an address). A sources dialog opens with the first such row focused.
bool playableForAccount(const QString &contentType, const QString &sourceType, const QString &address);
