#pragma once
#include <QSslCertificate>
#include <QUrl>
#include <chrono>

#include "platform/HttpClient.h"
#include "platform/HttpWire.h"

class QFile;

namespace qv {

// HttpClient on Qt's sockets. Every hop is one request on its own connection, read by
// HttpResponseReader: the framing of the body is checked to its last byte (Qt's own HTTP
// stack takes a garbled chunk size for the end of the body), and redirects are followed here
// so the password is sent only to its own origin. Get() runs a local event loop until the
// transfer ends, writing the body to the file as it arrives, so memory stays flat.
class QtHttpClient final : public HttpClient {
public:
    // slowWindow: a transfer that brings under 1 KB/s over this long ends as too slow.
    explicit QtHttpClient(std::chrono::milliseconds idleTimeout = std::chrono::seconds(60),
                          std::chrono::milliseconds slowWindow = std::chrono::seconds(60));

    // Certificates trusted besides the system's (a test's own authority).
    void AddTrustedCertificates(const QList<QSslCertificate>& certificates);

    HttpResult Get(const std::string& url, const std::filesystem::path& bodyFile,
                   TransferObserver* observer) override;

    static constexpr std::int64_t kMinBytesPerSecond = 1024;

private:
    struct Pace;
    // One request and its answer; false when the transfer failed (result says why).
    bool Exchange(const QUrl& url, const QByteArray& authorization, QFile& file,
                  TransferObserver* observer, HttpResponseReader& reader, Pace& pace,
                  HttpResult& result);

    std::chrono::milliseconds idleTimeout_;
    std::chrono::milliseconds slowWindow_;
    QList<QSslCertificate> trusted_;
    bool busy_ = false;
};

}  // namespace qv
