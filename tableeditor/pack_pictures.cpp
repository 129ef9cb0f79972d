/*
 * Turns the XPM text of a language pack into pixmaps and, through an event filter, paints one in
 * the middle of a table whose model has no columns.
 */
#include "tableeditor/pack_pictures.h"

#include <QEvent>
#include <QPainter>
#include <QTableView>
#include <string>
#include <vector>

QPixmap PackPicture(const tabulo::LanguagePack& pack, int id) {
    const auto it = pack.bitmaps.find(id);
    if (it == pack.bitmaps.end()) return {};
    // The quoted lines of the XPM text.
    std::vector<std::string> rows;
    for (const std::string& line : it->second) {
        const std::size_t a = line.find('"');
        const std::size_t b = line.rfind('"');
        // Keeps what lies between the first and last quote, so a line "ab c", gives ab c. Lines
        // without two quotes, such as braces, are skipped.
        if (a != std::string::npos && b > a) rows.push_back(line.substr(a + 1, b - a - 1));
    }
    if (rows.empty()) return {};
    std::vector<const char*> data;
    // These pointers lead into rows, which must stay unchanged until the pixmap has been built.
    for (const std::string& r : rows) data.push_back(r.c_str());
    return QPixmap(data.data());
}

namespace {

class EmptyViewPicture : public QObject {
public:
    // The viewport is the parent, so it deletes the filter along with itself.
    EmptyViewPicture(QTableView* table) : QObject(table->viewport()), table_(table) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // False lets the table paint itself; true below ends the event with the picture alone.
        if (event->type() != QEvent::Paint || !table_->model() || table_->model()->columnCount() > 0) return false;
        // Read at each paint: a language switch brings its own picture.
        const QPixmap picture = PackPicture(tabulo::CurrentPack(), tabulo::kEmptyViewBitmap);
        if (picture.isNull()) return false;
        auto* viewport = static_cast<QWidget*>(watched);
        QPainter painter(viewport);
        painter.drawPixmap((viewport->width() - picture.width()) / 2, (viewport->height() - picture.height()) / 2, picture);
        return true;
    }

private:
    QTableView* table_;
};

}  // namespace

void ShowPictureWhenEmpty(QTableView* table) { table->viewport()->installEventFilter(new EmptyViewPicture(table)); }
