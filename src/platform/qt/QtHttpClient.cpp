#include "platform/qt/QtHttpClient.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace qv {
namespace {

constexpr qint64 kChunk = 2 << 20;

// Network failures before or during the body: the body, if any, is not whole. Content and
// server errors (404, 500, ...) still deliver a whole answer.
bool AnswerComplete(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code < 300) ||
           (code >= 401 && code < 500);
}

}  // namespace

QtHttpClient::QtHttpClient(std::chrono::milliseconds idleTimeout) : idleTimeout_(idleTimeout) {
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void QtHttpClient::AddTrustedCertificates(const QList<QSslCertificate>& certificates) {
    trusted_ += certificates;
}

HttpResult QtHttpClient::Get(const std::string& url, const std::filesystem::path& bodyFile,
                             TransferObserver* observer) {
    HttpResult result;
    // A click in a window that the local loop keeps alive must not start a second transfer.
    if (busy_) {
        result.code = -1;
        result.text = "Another download is still running";
        return result;
    }
    QUrl address(QString::fromStdString(url), QUrl::TolerantMode);
    if (!address.isValid() || address.host().isEmpty()) {
        result.code = -2;
        result.text = "Bad address";
        return result;
    }
    QFile file(QString::fromStdString(bodyFile.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.code = -3;
        result.text = "Cannot write " + bodyFile.string() + ": " + file.errorString().toStdString();
        return result;
    }
    busy_ = true;

    QNetworkRequest request;
    // Credentials go into the first request, so a server that demands them does not have to
    // ask (and the password never travels in a logged address).
    if (!address.userName().isEmpty()) {
        const QByteArray pair = (address.userName(QUrl::FullyDecoded) + QLatin1Char(':') +
                                 address.password(QUrl::FullyDecoded)).toUtf8();
        request.setRawHeader("Authorization", "Basic " + pair.toBase64());
        address.setUserInfo(QString());
    }
    request.setUrl(address);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!trusted_.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(trusted_);
        request.setSslConfiguration(ssl);
    }

    QNetworkReply* reply = manager_.get(request);
    reply->setReadBufferSize(kChunk);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(idleTimeout_);
    QTimer cancelPoll;
    cancelPoll.setInterval(100);
    bool timedOut = false, cancelled = false, writeFailed = false, redirected = false;

    auto drain = [&] {
        while (reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(kChunk);
            if (file.write(chunk) != chunk.size()) {
                writeFailed = true;
                reply->abort();
                return;
            }
            result.bytes += chunk.size();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        idle.start();
        drain();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         idle.start();
                         if (observer) observer->Progress(received, total);
                     });
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (observer && observer->CancelRequested()) {
            cancelled = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&] { redirected = true; });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    cancelPoll.start();
    if (!reply->isFinished()) loop.exec();
    idle.stop();
    cancelPoll.stop();
    if (!writeFailed) drain();
    file.close();

    const QNetworkReply::NetworkError error = reply->error();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    result.complete = AnswerComplete(error) && !timedOut && !cancelled && !writeFailed &&
                      // After a redirect the length header can still be the redirect's own
                      // (seen under load); Qt itself reports a connection cut short then.
                      (redirected || !length.isValid() || length.toLongLong() == result.bytes);
    if (error != QNetworkReply::NoError) {
        result.code = static_cast<int>(error);
        result.text = reply->errorString().toStdString();
    }
    if (error == QNetworkReply::HostNotFoundError) result.text = kNameNotResolved;
    if (timedOut) result.text = "Request timed out";
    if (cancelled) result.text = "Cancelled";
    if (writeFailed) result.text = "Cannot write " + bodyFile.string();
    if (result.code == 0 && !result.complete) {
        result.code = -4;
        result.text = "Transfer cut short";
    }
    reply->deleteLater();
    busy_ = false;
    return result;
}

}  // namespace qv
