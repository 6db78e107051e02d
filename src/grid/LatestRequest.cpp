/*
 * Compares a ticket with the newest one taken, logging each mismatch.
 */
#include "LatestRequest.h"

#include <QDebug>

bool LatestRequest::holds(Ticket ticket) const
{
    if (ticket == m_newest)
        return true;
    qDebug().noquote() << QStringLiteral("Dropped the answer of a superseded request");
    return false;
}
