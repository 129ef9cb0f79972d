/*
 * Makes Qt's asynchronous download a blocking call: a local event loop runs until the reply
 * finishes, and a single-shot timer aborts a reply that takes too long.
 */
#include "tableeditor/qt_http_fetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

tabulo::FetchResult QtHttpFetcher::Get(const std::string& url) {
    tabulo::FetchResult result;
    if (!tabulo::IsWebUrl(url)) {
        result.transportError = true;
        result.errorText = "not an http or https address";
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs_);
    // An abort emits finished too, so a timeout leaves the loop the same way as a normal end. A
    // reply already finished would never quit the loop, hence the check.
    if (!reply->isFinished()) loop.exec();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Status 0 means no HTTP answer came. A 404 is thus returned as a result with its body, a
    // refused connection as a transport error.
    result.status = status.isValid() ? status.toInt() : 0;
    const QByteArray body = reply->readAll();
    result.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    // An HTTP error status is an answer, not a transport failure.
    if (reply->error() != QNetworkReply::NoError && result.status == 0) {
        result.transportError = true;
        result.errorText = reply->errorString().toStdString();
    }
    reply->deleteLater();
    return result;
}
