/*
 * Downloads one URL into a file over plain or TLS sockets, writing an HTTP/1.1 GET by hand and
 * parsing the answer with HttpResponseReader. Get checks the address and moves its user info into
 * a Basic authorization header. It then loops over redirects, calling Exchange for each hop with
 * the same file, Pace and HttpResult. Exchange opens a fresh socket per hop and runs a local event
 * loop until the reader finishes or a timer, a socket error or a cancel ends it, streaming the
 * body into the file. busy_ refuses a second Get while that loop runs.
 */
#include "platform/qt/QtHttpClient.h"

#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <deque>
#include <vector>

namespace qv {
namespace {

// Small enough that the socket is read again soon after each write to disk (a 2 MB write
// held the sender back measurably), large enough to keep the calls few.
constexpr qint64 kChunk = 256 << 10;
// Get allows hops 0 through 5, and a redirect answered at hop 5 is refused, so at most five
// redirects are followed in six requests.
constexpr int kMaxRedirects = 5;

using SteadyClock = std::chrono::steady_clock;

// Scheme, host and port: where credentials given for an address may go.
struct Origin {
    QString scheme, host;
    int port = 0;
    bool operator==(const Origin&) const = default;
};
Origin OriginOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return {scheme, url.host().toLower(), url.port(scheme == QLatin1String("https") ? 443 : 80)};
}

bool Supported(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QByteArray RequestFor(const QUrl& url, const QByteArray& authorization) {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += "?" + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 literal contains colons, so it is bracketed in the Host header. The port is appended
    // only when the URL names one.
    if (host.contains(':')) host = "[" + host + "]";
    if (url.port() != -1) host += ":" + QByteArray::number(url.port());
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host +
                         "\r\nUser-Agent: Quorvane/2.25\r\nAccept: */*\r\nConnection: close\r\n";
    if (!authorization.isEmpty()) request += "Authorization: " + authorization + "\r\n";
    return request + "\r\n";
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// Bytes received over time, for the floor under which a transfer is too slow.
struct QtHttpClient::Pace {
    SteadyClock::time_point start = SteadyClock::now();
    std::int64_t received = 0;
    // samples starts with (start, 0), so the first whole window is measured from the beginning of
    // the transfer.
    std::deque<std::pair<SteadyClock::time_point, std::int64_t>> samples{{start, 0}};

    // True when the last `window` brought less than the floor.
    bool TooSlow(std::chrono::milliseconds window) {
        const auto now = SteadyClock::now();
        samples.emplace_back(now, received);
        while (samples.size() >= 2 && samples[1].first <= now - window) samples.pop_front();
        if (samples.front().first > now - window) return false;  // not a whole window yet
        const double seconds = std::chrono::duration<double>(window).count();
        // In that example, the bytes received since 30 s must reach 1024 × 60 = 61,440, or the
        // transfer is too slow.
        return static_cast<double>(received - samples.front().second) <
               static_cast<double>(kMinBytesPerSecond) * seconds;
    }
};

QtHttpClient::QtHttpClient(std::chrono::milliseconds idleTimeout,
                           std::chrono::milliseconds slowWindow)
    : idleTimeout_(idleTimeout), slowWindow_(slowWindow) {}

void QtHttpClient::AddTrustedCertificates(const QList<QSslCertificate>& certificates) {
    trusted_ += certificates;
}

HttpResult QtHttpClient::Get(const std::string& url, const std::filesystem::path& bodyFile,
                             TransferObserver* observer) {
    HttpResult result;
    // A click in a window that the local loop keeps alive must not start a second transfer.
    if (busy_) {
        result.code = httpfail::Busy;
        result.text = "Another download is still running";
        return result;
    }
    QUrl address(QString::fromStdString(url), QUrl::TolerantMode);
    if (!Supported(address)) {
        result.code = httpfail::BadAddress;
        result.text = "Bad address";
        return result;
    }
    QByteArray authorization;
    // User info in the URL becomes a Basic header: user and password, decoded and joined by a
    // colon, then UTF-8 and base64. The password may be empty.
    if (!address.userName().isEmpty()) {
        const QByteArray pair = (address.userName(QUrl::FullyDecoded) + QLatin1Char(':') +
                                 address.password(QUrl::FullyDecoded)).toUtf8();
        authorization = "Basic " + pair.toBase64();
    }
    // The user info is removed from the address, so it never appears in the request line, the Host
    // header or an error text.
    address.setUserInfo(QString());
    const Origin origin = OriginOf(address);

    // The file is truncated once here, and each later hop empties it again.
    QFile file(QString::fromStdString(bodyFile.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.code = httpfail::Write;
        result.text = "Cannot write " + bodyFile.string() + ": " + file.errorString().toStdString();
        return result;
    }
    busy_ = true;
    // One Pace spans all hops, so time spent on redirects counts toward the slow floor.
    Pace pace;
    for (int hop = 0;; ++hop) {
        HttpResponseReader reader;
        if (hop > 0) {  // a redirect's own body is no part of the file
            file.resize(0);
            file.seek(0);
        }
        // The password belongs to the origin it was given for; a hop elsewhere goes without.
        const QByteArray credentials = OriginOf(address) == origin ? authorization : QByteArray();
        ++result.requests;
        // On failure, Exchange has already filled code, text, status and bytes, so the loop stops
        // with them.
        if (!Exchange(address, credentials, file, observer, reader, pace, result)) break;
        result.status = reader.status();
        result.contentType = reader.Header("content-type").value_or("");
        result.bytes = reader.bodyBytes();
        const auto location = reader.Header("location");
        // A redirect status without a Location header is taken as the final answer, along with its
        // body.
        if (!IsRedirect(reader.status()) || !location) {
            result.complete = true;
            // complete means a final answer arrived in full, even an error page. code is set only
            // for statuses outside 200–299: a 404 gives its reason text, or "HTTP 404" when the
            // reason is empty.
            if (reader.status() < 200 || reader.status() > 299) {
                result.code = reader.status();
                result.text = reader.reason().empty() ? "HTTP " + std::to_string(reader.status())
                                                      : reader.reason();
            }
            break;
        }
        QUrl next = address.resolved(QUrl(QString::fromStdString(*location), QUrl::TolerantMode));
        next.setUserInfo(QString());
        // Besides the hop limit and unsupported addresses, a step down from https to http is
        // refused.
        if (hop == kMaxRedirects || !Supported(next) ||
            (OriginOf(address).scheme == QLatin1String("https") &&
             OriginOf(next).scheme == QLatin1String("http"))) {
            result.code = httpfail::Redirect;
            result.text = hop == kMaxRedirects ? "Too many redirects"
                                               : "Redirect refused: " +
                                                     next.toString().toStdString();
            break;
        }
        address = next;
    }
    // Every exit from the loop passes here, so busy_ is cleared whether the transfer failed or
    // not.
    file.close();
    busy_ = false;
    return result;
}

bool QtHttpClient::Exchange(const QUrl& url, const QByteArray& authorization, QFile& file,
                            TransferObserver* observer, HttpResponseReader& reader, Pace& pace,
                            HttpResult& result) {
    const bool tls = url.scheme().toLower() == QLatin1String("https");
    QSslSocket socket;
    // Limiting the read buffer to kChunk keeps the data Qt holds ahead of drain within 256 KiB.
    socket.setReadBufferSize(kChunk);
    if (tls) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // trusted_ is added to the default authorities rather than replacing them.
        if (!trusted_.isEmpty()) ssl.addCaCertificates(trusted_);
        socket.setSslConfiguration(ssl);
    }
    QEventLoop loop;
    bool over = false;
    int failure = 0;
    std::string why;
    // finish acts only once: the first of done, error, timeout, cancel or too slow wins, and later
    // calls are ignored.
    auto finish = [&](int code, std::string text) {
        if (over) return;
        over = true;
        failure = code;
        why = std::move(text);
        loop.quit();
    };

    std::vector<char> buffer(static_cast<std::size_t>(kChunk));
    bool writeFailed = false;
    // The sink returns false on a short write. writeFailed then tells drain that the reader failed
    // because of the disk, not the wire.
    const HttpResponseReader::BodySink sink = [&](std::string_view piece) {
        if (file.write(piece.data(), static_cast<qint64>(piece.size())) ==
            static_cast<qint64>(piece.size()))
            return true;
        writeFailed = true;
        return false;
    };
    auto drain = [&] {
        using State = HttpResponseReader::State;
        // Reading stops once the reader has left Head and Body, so bytes after a Done or Failed
        // answer stay in the socket.
        while (socket.bytesAvailable() > 0 &&
               (reader.state() == State::Head || reader.state() == State::Body)) {
            const qint64 n = socket.read(buffer.data(), kChunk);
            if (n <= 0) break;
            pace.received += n;
            reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), sink);
        }
        // Progress is reported only after the head has been read, and never for a redirect, whose
        // body is thrown away.
        if (observer && reader.state() != State::Head && !IsRedirect(reader.status()))
            observer->Progress(reader.bodyBytes(), reader.length());
        if (reader.state() == State::Failed)
            finish(writeFailed ? httpfail::Write : httpfail::Protocol,
                   writeFailed ? "Cannot write " + file.fileName().toStdString() + ": " +
                                     file.errorString().toStdString()
                               : reader.error());
        else if (reader.state() == State::Done)
            finish(0, {});
    };

    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(idleTimeout_);
    QTimer tick;
    // tick fires every slowWindow_/10, but never more than 100 ms apart: a 60 s window ticks every
    // 100 ms and a 500 ms window every 50 ms.
    tick.setInterval(std::min<std::chrono::milliseconds>(std::chrono::milliseconds(100),
                                                         slowWindow_ / 10));
    // The request is written only after the TCP connect for http, or after the TLS handshake for
    // https.
    QObject::connect(&socket, tls ? &QSslSocket::encrypted : &QAbstractSocket::connected, &loop,
                     [&] { socket.write(RequestFor(url, authorization)); });
    QObject::connect(&socket, &QIODevice::readyRead, &loop, [&] {
        // Each arrival restarts the single-shot idle timer, so idleTimeout_ bounds the silence
        // between reads, not the whole transfer.
        idle.start();
        drain();
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &loop, [&] {
        // Bytes still buffered are drained before End, so the reader sees the whole body before it
        // judges an answer that ends with the connection.
        drain();
        if (over) return;
        reader.End();
        if (reader.state() == HttpResponseReader::State::Done) finish(0, {});
        else finish(httpfail::Cut, reader.error());
    });
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
        switch (error) {
            case QAbstractSocket::RemoteHostClosedError: return;  // disconnected follows
            case QAbstractSocket::HostNotFoundError:
                finish(httpfail::NotResolved, kNameNotResolved);
                return;
            case QAbstractSocket::ConnectionRefusedError:
                finish(httpfail::Refused, "Connection refused");
                return;
            case QAbstractSocket::SslHandshakeFailedError:
                finish(httpfail::Tls, "Secure connection failed: " +
                                          socket.errorString().toStdString());
                return;
            default: finish(httpfail::Network, socket.errorString().toStdString());
        }
    });
    QObject::connect(&idle, &QTimer::timeout, &loop,
                     [&] { finish(httpfail::TimedOut, "Request timed out"); });
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (observer && observer->CancelRequested()) finish(httpfail::Cancelled, "Cancelled");
        else if (pace.TooSlow(slowWindow_))
            finish(httpfail::TooSlow,
                   "Too slow: under 1 KB/s for " +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(slowWindow_)
                                          .count()) +
                       " s");
    });
    // Both timers start before connecting, so a host that never answers ends as TimedOut once
    // idleTimeout_ has passed.
    idle.start();
    tick.start();
    const QString host = url.host();
    const auto port = static_cast<quint16>(url.port(tls ? 443 : 80));
    if (tls) socket.connectToHostEncrypted(host, port);
    else socket.connectToHost(host, port);
    // finish may already have run while the connection was being started. A quit made before exec
    // would be lost, so exec is skipped in that case.
    if (!over) loop.exec();
    idle.stop();
    tick.stop();
    // The handlers are disconnected first, so a disconnected or error signal raised by abort does
    // not run drain or finish again.
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();
    // On failure, status and bytes record how far the answer got, for example a 200 cut off after
    // 5,000 body bytes.
    if (failure != 0) {
        result.code = failure;
        result.text = why;
        result.status = reader.status();
        result.bytes = reader.bodyBytes();
        return false;
    }
    return true;
}

}  // namespace qv
