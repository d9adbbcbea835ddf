#pragma once
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <chrono>

#include "platform/HttpClient.h"

namespace qv {

// HttpClient on QNetworkAccessManager. Get() runs a local event loop until the transfer ends,
// writing the body to the file as it arrives, so memory stays flat for any size.
class QtHttpClient final : public HttpClient {
public:
    explicit QtHttpClient(std::chrono::milliseconds idleTimeout = std::chrono::seconds(60));

    // Certificates trusted besides the system's (a test's own authority).
    void AddTrustedCertificates(const QList<QSslCertificate>& certificates);

    HttpResult Get(const std::string& url, const std::filesystem::path& bodyFile,
                   TransferObserver* observer) override;

private:
    QNetworkAccessManager manager_;
    std::chrono::milliseconds idleTimeout_;
    QList<QSslCertificate> trusted_;
    bool busy_ = false;
};

}  // namespace qv
