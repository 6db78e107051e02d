/*
 * Asks the content gate, with the stored isPremium value, what a source would open; an empty
 * address is refused before the gate is asked.
 */
#include "PlayableSource.h"

#include "shell/App.h"
#include "shell/AppContext.h"
#include "account/ContentGate.h"

bool playableForAccount(const QString &contentType, const QString &sourceType, const QString &address)
{
    using ContentGate::Opens;
    if (address.isEmpty())
        return false;
    const Opens opens = ContentGate::decide(App::instance()->context().store.value(QStringLiteral("isPremium")),
                                            contentType, sourceType);
    return opens != Opens::PremiumDialog && opens != Opens::Nothing;
}
