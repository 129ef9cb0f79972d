// The version check through QtNetwork against a loopback HTTP server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/qt_http_fetcher.h"

namespace {

// Answers every request with a fixed status and body, after reading the
// request line (kept for the test).
class CannedServer {
public:
    // Port 0 lets the system pick a free port, which Base() reads back. The server lives in the
    // test's own thread and nothing here calls exec(), so it can only answer while the fetcher,
    // waiting for its reply, runs an event loop in this thread.
    CannedServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                const QByteArray request = socket->readAll();
                requestLine = request.left(request.indexOf('\r')).toStdString();
                const QByteArray payload = QByteArray::fromStdString(body);
                socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\n" +
                              "Content-Length: " + QByteArray::number(payload.size()) +
                              "\r\nConnection: close\r\n\r\n" + payload);
                // Closes once the queued bytes are written, so a long payload still goes out whole
                // and matches the Content-Length sent before it.
                socket->disconnectFromHost();
            });
        });
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/tabulo"; }

    int status = 200;
    std::string body;
    std::string requestLine;

private:
    QTcpServer server_;
};

// The tags stand behind the 70000 spaces, so a fetch that kept only the first chunk would find no
// version at all.
std::string VersionText(const std::string& version, const std::string& url) {
    // Long enough to come in more than one read.
    return std::string(70000, ' ') + "<version>" + version + "</version><versionText>" + version +
           "</versionText><versionInfo>i</versionInfo><versionURL>" + url +
           "</versionURL><versionURLText>t</versionURLText>";
}

// The news's id when the check succeeds, the failure's otherwise.
int CheckedId(tabulo::HttpFetcher& fetcher, const std::string& server, const std::string& language,
              tabulo::VersionNews& news) {
    // Folds both outcomes into one number, so each case of the test is a single comparison; `news`
    // stays with the caller for a closer look.
    const orvia::Status status = tabulo::CheckVersion(fetcher, server, "Tabulo", language, news);
    return status ? news.messageId : status.MessageId();
}

// The cases share one server, fetcher and `news`, and the server's fields keep their values
// between requests, so each case sets what it needs to differ.
TEST(VersionFetch, LoopbackServer) {
    int argc = 1;
    char name[] = "version_fetch_test";
    char* argv[] = {name, nullptr};
    // The Qt network classes need an application object for their events. It keeps references to
    // argc and argv, so both are locals that outlive it.
    QCoreApplication app(argc, argv);
    tabulo::LanguagePack pack;
    ASSERT_TRUE(tabulo::LanguagePack::Load(std::string(ORVIA_SOURCE_DIR) + "/tableeditor/lang/tabulo-cs.lang", pack).ok());
    tabulo::SetCurrentPack(pack);

    CannedServer server;
    QtHttpFetcher fetcher(5000);
    tabulo::VersionNews news;
    server.body = VersionText("1.61", "https://example.org/");
    EXPECT_EQ(CheckedId(fetcher, server.Base(), "en", news), 1253);
    // Base() ends in "/tabulo"; the rest of the path is added by the check, with the product name
    // "Tabulo" and the language "en" in the file name.
    EXPECT_EQ(server.requestLine, "GET /tabulo/versionInfo/Tabulo100en.txt HTTP/1.1");
    server.body = VersionText("1.6", "https://example.org/");
    EXPECT_EQ(CheckedId(fetcher, server.Base(), "cs", news), 1254);
    // An HTTP answer with an error status gives 1251, apart from the 1252 expected below when no
    // answer comes at all.
    server.status = 404;
    server.body = "missing";
    EXPECT_EQ(CheckedId(fetcher, server.Base(), "cs", news), 1251);

    // The 404 would otherwise still be sent with the next body.
    server.status = 200;
    // A page address that is not a web one does not spoil the news: 2.0 is reported with 1253 like
    // 1.61 above, but there is no page to offer.
    server.body = VersionText("2.0", "file:///etc/passwd");
    EXPECT_EQ(CheckedId(fetcher, server.Base(), "cs", news), 1253);
    EXPECT_FALSE(news.askToOpen);
    EXPECT_TRUE(news.pageUrl.empty());

    // Nobody listening: a transport error with its description.
    const std::string closed = "http://127.0.0.1:1/";
    EXPECT_EQ(CheckedId(fetcher, closed, "cs", news), 1252);
    // The fetcher itself also turns down a file address, reporting it as a transport error.
    EXPECT_TRUE(fetcher.Get("file:///etc/passwd").transportError);
}

}  // namespace
