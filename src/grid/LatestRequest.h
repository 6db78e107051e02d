#pragma once

#include <QtGlobal>

// The order of one list's requests: the list's model takes a ticket before it asks, and
// applies an answer or a failure only while its ticket is the newest. A screen asked again
// before an earlier answer arrived thus shows what it was asked last, whatever the order
// the answers come back in.
class LatestRequest
{
public:
    using Ticket = quint64;

    // A request starts: every ticket taken before is superseded.
    Ticket take() { return ++m_newest; }
    // Whether the answer of `ticket` is to be applied; a superseded one only gets a debug note.
    bool holds(Ticket ticket) const;

private:
    Ticket m_newest = 0;
};
