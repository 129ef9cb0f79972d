// Every command of Tabulo's menus and toolbars, in both language packs, has
// a picture of its own that Qt's SVG engine draws without complaint, and no
// two commands look alike; a command without one gets its letter on a tile.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <map>
#include <set>
#include <string>

#include "platform/qt/letter_tile.h"
#include "tableeditor/command_pictures.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

// Command -> caption of every menu item and toolbar button of a pack.
void Collect(const std::vector<tabulo::MenuItem>& items, std::map<int, QString>& out) {
    for (const tabulo::MenuItem& item : items) {
        if (item.kind == tabulo::MenuItem::Item) out.emplace(item.command, QString::fromStdString(item.text));
        Collect(item.children, out);
    }
}

std::map<int, QString> PackCommands(const char* code) {
    tabulo::LanguagePack pack;
    const orvia::Status s = tabulo::LanguagePack::Load(
        std::string(ORVIA_SOURCE_DIR) + "/tableeditor/lang/tabulo-" + code + ".lang", pack);
    EXPECT_TRUE(s.ok()) << s.Text();
    std::map<int, QString> out;
    for (const auto& [id, items] : pack.menus) Collect(items, out);
    for (const auto& [id, buttons] : pack.toolbars) {
        for (const tabulo::ToolbarButton& b : buttons)
            if (b.command != 0) out.emplace(b.command, QString());  // a button's caption is its menu item's
    }
    return out;
}

QImage At24(const QIcon& icon) { return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32); }

int Inked(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// The elements and attributes Qt's SVG engine draws as written; it skips
// filters, style sheets and unknown elements without a word.
QString Unsupported(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
    const QString text = QString::fromUtf8(in.readAll());
    static const QSet<QString> kElements = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
    static const QRegularExpression element(QStringLiteral("<([A-Za-z][A-Za-z0-9]*)"));
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!kElements.contains(name)) return name;
    }
    static const QRegularExpression attribute(QStringLiteral(R"(\s(style|class|filter|mask|clip-path)=)"));
    const QRegularExpressionMatch m = attribute.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// What Qt logs while it reads our pictures (an SVG feature it does not
// draw is only a warning, and the picture would come out incomplete).
QStringList logged;
void Keep(QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; }

class CommandPicturesTest : public TabuloWindowTest {};

TEST_F(CommandPicturesTest, EveryCommandOfBothPacksHasItsOwnDistinctPicture) {
    std::map<int, QString> commands = PackCommands("cs");
    const std::map<int, QString> english = PackCommands("en");
    commands.insert(english.begin(), english.end());
    ASSERT_GT(commands.size(), 55u);

    std::map<QString, int> byFile;  // own picture -> its command
    std::map<QByteArray, int> byLook;
    for (const auto& [id, caption] : commands) {
        SCOPED_TRACE(id);
        const QImage image = At24(TabuloCommandIcon(id, caption));
        ASSERT_EQ(image.size(), QSize(24, 24));
        EXPECT_GT(Inked(image), 40) << "a blank picture";

        const QString file = TabuloPictureFile(id);
        ASSERT_FALSE(file.isEmpty()) << caption.toStdString() << " would show a lettered tile";
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        const auto [other, fresh] = byFile.emplace(file, id);
        EXPECT_TRUE(fresh) << file.toStdString() << " is also the picture of " << other->second;

        EXPECT_EQ(Unsupported(file).toStdString(), "") << file.toStdString();
        logged.clear();
        const QtMessageHandler before = qInstallMessageHandler(Keep);
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), "svg") << file.toStdString();
        reader.setScaledSize(QSize(24, 24));
        const QImage own = reader.read();
        qInstallMessageHandler(before);
        ASSERT_FALSE(own.isNull()) << file.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_TRUE(logged.isEmpty()) << file.toStdString() << ": " << logged.join("; ").toStdString();
        const QByteArray look(reinterpret_cast<const char*>(own.constBits()), own.sizeInBytes());
        const auto [twin, unlike] = byLook.emplace(look, id);
        EXPECT_TRUE(unlike) << file.toStdString() << " looks like the picture of " << twin->second;
    }
}

TEST_F(CommandPicturesTest, ACommandWithoutPictureShowsItsFirstLetter) {
    // A user toolbar's own entry and an unknown command.
    for (const auto& [id, caption, letter] : {std::tuple{49134, "Pan&el 1", "P"}, std::tuple{1, "&zoom", "Z"},
                                              std::tuple{2, "…&Éčko", "É"}}) {
        SCOPED_TRACE(caption);
        EXPECT_TRUE(TabuloPictureFile(id).isEmpty());
        const QImage tile = At24(TabuloCommandIcon(id, QString::fromUtf8(caption)));
        EXPECT_GT(Inked(tile), 40);
        EXPECT_EQ(tile, At24(LetterTileIcon(QString::fromUtf8(letter))));
    }
}

TEST_F(CommandPicturesTest, TheWindowsMenusAndToolbarsShowThePictures) {
    app_ = std::make_unique<tabulo::TabuloApp>(places_, store_);
    ASSERT_EQ(app_->Start({}), tabulo::StartStep::Run);
    frame_ = std::make_unique<CTabuloFrame>(*app_);
    frame_->show();
    int buttons = 0, items = 0;
    for (QToolBar* bar : frame_->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) continue;
            ++buttons;
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    }
    std::vector<QMenu*> menus;
    for (QAction* top : frame_->menuBar()->actions())
        if (top->menu()) menus.push_back(top->menu());
    // Every picture at toolbar size, for the eye: one button per menu item.
    QWidget sheet;
    auto* grid = new QGridLayout(&sheet);
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        for (QAction* action : menu->actions()) {
            if (action->menu()) menus.push_back(action->menu());
            if (action->isSeparator() || action->menu()) continue;
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
            // A toggle keeps its check mark in the menu instead of the picture.
            EXPECT_EQ(action->isIconVisibleInMenu(), !action->isCheckable()) << action->text().toStdString();
            auto* button = new QToolButton;
            button->setIcon(action->icon());
            button->setIconSize(QSize(24, 24));
            button->setAutoRaise(true);
            grid->addWidget(button, items / 20, items % 20);
            ++items;
        }
    }
    EXPECT_GT(buttons, 15);
    EXPECT_GT(items, 55);
    KeepShot(frame_.get(), "tabulo-toolbars");
    KeepShot(&sheet, "tabulo-menu-pictures");
}

}  // namespace
