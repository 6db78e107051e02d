/*
 * Screens one request header before it is sent, by returning a reason for refusal or an empty
 * text.
 */
#include "RequestHeaders.h"

#include <QStringView>

#include <algorithm>

namespace {
bool isTokenChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || QStringView(u"!#$%&'*+-.^_`|~").contains(c);
}
} // namespace

QString headerProblem(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return QStringLiteral("Refused a request header without a name");
    // all_of is true for an empty range, so the missing name has to be caught before this test.
    if (!std::all_of(name.begin(), name.end(), isTokenChar))
        return QStringLiteral("Refused a request header whose name is not a plain token");
    if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(0)))
        return QStringLiteral("Refused the request header %1: its value contains a line break").arg(name);
    return {};
}
