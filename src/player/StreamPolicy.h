#pragma once

#include "text/RequestHeaders.h"

#include <QByteArray>
#include <QString>

class QUrl;

// Where the player may fetch a stream from, and what libavformat is told to keep it there.
// Qt Core only: the fuzz targets reach it without the player.
namespace StreamPolicy {

// Empty when the player may open `address` with `headers`: an http or https address with a
// host and no control character, and headers that may be sent; else why not. The text never
// repeats the address or a value: either may hold a secret.
QString sourceProblem(const QString &address, const RequestHeaders &headers);

// The address as libmpv is handed it (one sourceProblem let through): mpv matches protocol
// names case-sensitively, schemes are not.
QString playerAddress(const QString &address);

// What libavformat may use for the stream and everything it opens from there (playlists,
// segments, keys, redirects): the network only, and from an https source TLS only, so that
// nothing continues over http.
QByteArray allowedProtocols(const QString &address);

// Whether libavformat follows the stream's redirects itself. It follows every redirect, to
// any host, https to http included (its protocol list cannot stop that: it opens the new
// address's tcp or tls itself), and sends the headers there too: only a plain http source
// without headers is left to it. Any other source stops at a redirect there; its redirects
// are then followed one by one (redirectProblem) and libavformat is handed the address they
// end at.
bool libavformatFollowsRedirects(const QString &address, const RequestHeaders &headers);

// Empty when a source at `source` may be sent on to `target`; else why not. Never from
// https to http; a source with headers only on its own host (the same host name and port);
// one without, to any host.
QString redirectProblem(const QUrl &source, bool withHeaders, const QUrl &target);

// The most redirects one source may take, libavformat's own limit.
constexpr int maxRedirects = 8;

} // namespace StreamPolicy
