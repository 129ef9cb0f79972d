/*
 * Paints a title picture once, shows it in a frameless window and takes it down again. Show
 * creates the one instance, which g_current tracks; the timer and the application-wide event
 * filter set up in the constructor both end in Hide. Enable(true) has to come before Show, which
 * otherwise does nothing.
 */
#include "app/splash_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "app/core/shell_string_ids.h"
#include "platform/string_table.h"

namespace {
bool g_enabled = false;
bool g_shownOnce = false;
CSplashWindow* g_current = nullptr;
constexpr int kTimeoutMs = 10000;
constexpr QSize kPictureSize(250, 150);
}  // namespace

void CSplashWindow::Enable(bool enable) { g_enabled = enable; }

CSplashWindow* CSplashWindow::Current() { return g_current; }

void CSplashWindow::Show(QWidget* parent) {
    if (!g_enabled || g_current != nullptr || g_shownOnce) return;
    // Hide does not reset this, so a later Show returns early even though g_current is null again.
    g_shownOnce = true;
    g_current = new CSplashWindow(parent);
    g_current->show();
    g_current->raise();
}

void CSplashWindow::Hide() {
    if (g_current == nullptr) return;
    CSplashWindow* splash = g_current;
    // Cleared first, so a repeated Hide returns at once and eventFilter lets input through while
    // the deletion is pending.
    g_current = nullptr;
    splash->hide();
    // Hide can run inside this object's own eventFilter, so deletion waits for the event loop;
    // parentWidget() below relies on that too.
    splash->deleteLater();
    if (QWidget* main = splash->parentWidget()) main->update();
}

CSplashWindow::CSplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(TitlePicture()) {
    setObjectName("Splash");
    setFixedSize(picture_.size());
    setCursor(Qt::ArrowCursor);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // With this as context, the timer is dropped if the splash is destroyed earlier.
    QTimer::singleShot(kTimeoutMs, this, [] { CSplashWindow::Hide(); });
    qApp->installEventFilter(this);
}

CSplashWindow::~CSplashWindow() {
    if (g_current == this) g_current = nullptr;
}

QPixmap CSplashWindow::TitlePicture() {
    QPixmap picture(kPictureSize);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 0, kPictureSize.height());
    gradient.setColorAt(0, QColor(174, 197, 255));
    gradient.setColorAt(1, QColor(128, 13, 255));
    p.fillRect(picture.rect(), gradient);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSize(16);
    font.setBold(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter,
               QString::fromStdString(orvia::LoadString(orvia::shell::kIdsAppTitle)));
    p.setPen(QColor(40, 20, 90));
    // A one-pixel outline reaches one pixel past the rectangle's size: 249 by 149 covers x 0 to
    // 249 and y 0 to 149, just inside the picture.
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

void CSplashWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, picture_);
}

bool CSplashWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            // The key or click only closes the splash; it reaches nothing else.
            if (g_current == this) {
                Hide();
                return true;
            }
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}
