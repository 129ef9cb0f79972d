/*
 * Plays the CAD program for the tests: it takes typed command texts as bytes, queues them and runs
 * them in order whenever the tested code sleeps. Receive decodes and queues a text and shows a
 * busy prompt; Act runs the queue until it is empty or a command waits for a user answer; Run
 * chooses the handler by the beginning of the text. The handlers share the drawing, the last
 * point, the current layer, the selection and the file dialog setting, so a command's outcome
 * depends on those run before it.
 */
#include "cad/tests/lt_simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "cad/tests/exported_object_dxf.h"
#include "platform/cp1250.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

using model::CVector;

// Units are low byte first: 0x59 0x01 gives U+0159, the ř of the Czech prompt. A zero unit ends
// the text, and an odd last byte is ignored.
std::string Utf16ToUtf8(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t c = bytes[i] | (bytes[i + 1] << 8);
        if (c == 0) break;
        AppendUtf8(out, c);
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Words of a command line as typed: blanks, line feeds and carriage returns
// all end a word.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::string word;
    for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\r') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// "x,y[,z]", "@dx,dy[,dz]" or "@length<angle" from the point before.
CVector ParsePoint(const std::string& word, const CVector& before) {
    const bool relative = !word.empty() && word[0] == '@';
    const std::string s = relative ? word.substr(1) : word;
    // The polar form keeps the height: @1000<90 from 0,0,5 lands at about 0,1000,5.
    if (const std::size_t lt = s.find('<'); lt != std::string::npos) {
        const double length = StrToDouble(s.substr(0, lt));
        const double angle = StrToDouble(s.substr(lt + 1)) * M_PI / 180;
        return {before.x + length * std::cos(angle), before.y + length * std::sin(angle), before.z};
    }
    // A missing third coordinate keeps the height of the point before: an absolute one starts from
    // before.z, a relative one adds 0.
    double v[3] = {0, 0, relative ? 0 : before.z};
    std::stringstream in(s);
    std::string part;
    for (int k = 0; k < 3 && std::getline(in, part, ','); ++k) v[k] = StrToDouble(part);
    if (relative) return {before.x + v[0], before.y + v[1], before.z + v[2]};
    return {v[0], v[1], v[2]};
}

// The text between `from` and the first of the terminators after it.
std::string Until(const std::string& s, std::size_t from, const std::string& terminators) {
    if (from >= s.size()) return {};
    const std::size_t end = s.find_first_of(terminators, from);
    return s.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

// The prompt window sits under text window, frame and pane, beside "History". The two hooks keep a
// pointer to this object, so a simulator must not be copied or moved once built.
LtSimulator::LtSimulator(bool english, bool unicode, bool fullProgram)
    : unicode_(unicode), idle_(english ? "Command: " : "Příkaz: ") {
    const std::string program = fullProgram ? "AutoCAD" : "AutoCAD LT";
    mainWindow = windows.AddTopLevel(program + " 2010 - [Výkres1.dwg]");
    textWindow = windows.AddTopLevel(program + (english ? " Text Window - Výkres1.dwg" : " Textové okno"));
    const WindowId frame = windows.AddChild(textWindow, "");
    const WindowId pane = windows.AddChild(frame, "");
    windows.AddChild(pane, "History");
    promptWindow = windows.AddChild(pane, "Headlands");
    windows.windows[promptWindow].title = "Headlands";
    windows.windows[promptWindow].text = idle_;
    windows.onCommand = [this](const std::vector<std::uint8_t>& bytes) { Receive(bytes); };
    windows.onSleep = [this] { Act(); };
}

// The pointers refer into drawing and are void once an entity is added or removed.
std::vector<const LtSimulator::Entity*> LtSimulator::Entities(const std::string& kind) const {
    std::vector<const Entity*> out;
    for (const Entity& e : drawing)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

void LtSimulator::Receive(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    if (unicode_) {
        text = Utf16ToUtf8(bytes);
    } else {
        const auto end = std::find(bytes.begin(), bytes.end(), 0);
        text = Cp1250ToUtf8(std::string(bytes.begin(), end));
    }
    transcript.push_back(text);
    queue_.push_back(text);
    // The front of the queue is shown, not the newest text: while _ID waits, later commands leave
    // the prompt at _ID.
    windows.windows[promptWindow].text = idle_ + Until(queue_.front(), 0, " \n\r");
}

// A command that waits stays at the front and is tried again at the next sleep, holding back those
// behind it. A hung program runs nothing and keeps the busy prompt.
void LtSimulator::Act() {
    if (hung) return;
    while (!queue_.empty() && Run(queue_.front())) queue_.pop_front();
    windows.windows[promptWindow].text = queue_.empty() ? idle_ : idle_ + Until(queue_.front(), 0, " \n\r");
}

// Refusals are tested first, so a refused _ID uses up no answer; it counts as done and leaves the
// queue. Returning false must leave the state untouched, since the same text is run again.
bool LtSimulator::Run(const std::string& c) {
    for (const std::string& r : refused)
        if (StartsWith(c, r)) return true;
    if (StartsWith(c, "_ID")) {
        if (picks.empty()) return false;
        if (picks.front()) lastPoint = *picks.front();
        picks.pop_front();
    } else if (StartsWith(c, "_pline")) {
        if (polylines.empty()) return false;
        // No vertex: the user ended the command without drawing.
        if (!polylines.front().empty()) {
            drawing.push_back({"LWPOLYLINE", currentLayer, polylines.front(), "", "", 1, 0, {}});
            lastPoint = polylines.front().back();
        }
        polylines.pop_front();
    } else if (StartsWith(c, "_line ")) {
        Draw(c.substr(6));
    } else if (StartsWith(c, "_ERASE") || StartsWith(c, "_erase")) {
        if (!drawing.empty()) drawing.pop_back();
    } else if (StartsWith(c, "_filedia")) {
        filedia = c.find('0') != std::string::npos ? 0 : 1;
    } else if (StartsWith(c, "_dxfout ") || StartsWith(c, "._dxfout ")) {
        ExportLast(c);
    } else if (StartsWith(c, "_-layer ") || StartsWith(c, "_layer ")) {
        const std::vector<std::string> w = Words(c);
        for (std::size_t i = 1; i + 1 < w.size(); ++i) {
            if (w[i] == "_n" && std::find(layers.begin(), layers.end(), w[i + 1]) == layers.end())
                layers.push_back(w[i + 1]);
            if (w[i] == "_s") currentLayer = w[i + 1];
        }
    } else if (StartsWith(c, "_-color ")) {
        color = Until(c, 8, "\n");
    } else if (StartsWith(c, "_-insert ")) {
        Insert(c);
    } else if (StartsWith(c, "_-attedit ")) {
        EditAttributes(c);
    } else if (StartsWith(c, "_-text ")) {
        const std::vector<std::string> w = Words(Until(c, 0, "\r\n"));
        // A word with a leading underscore is an option and moves the point from word 1 to word 2.
        const std::size_t p = w.size() > 1 && w[1][0] == '_' ? 2 : 1;
        Entity t{"TEXT", currentLayer, {ParsePoint(w.at(p), lastPoint)}, "", "", 1, 0, {}};
        std::size_t at = 0;
        // One blank is passed for the command, an option if present, the point, the height and the
        // rotation: four or five, so the text may hold blanks itself.
        for (std::size_t k = 0; k < p + 3; ++k) at = c.find(' ', at) + 1;  // the text follows height and rotation
        t.text = Until(c, at, "\r\n");
        lastPoint = t.points[0];
        drawing.push_back(t);
    } else if (StartsWith(c, "_-mtext ")) {
        const std::vector<std::string> w = Words(c);
        Entity t{"MTEXT", currentLayer, {ParsePoint(w.at(1), lastPoint)}, "", "", 1, 0, {}};
        std::size_t at = 0;
        for (int k = 0; k < 5; ++k) at = c.find(' ', at) + 1;
        // Only a carriage return ends the text, so line feeds stay in it.
        t.text = Until(c, at, "\r");
        drawing.push_back(t);
    } else if (StartsWith(c, "_rotate _l")) {
        if (!drawing.empty()) drawing.back().rotation += StrToDouble(Words(c).back());
    } else if (StartsWith(c, "_select _c ")) {
        const std::vector<std::string> w = Words(c);
        const CVector a = ParsePoint(w.at(2), lastPoint), b = ParsePoint(w.at(3), a);
        selection_.clear();
        for (std::size_t i = 0; i < drawing.size(); ++i) {
            // An entity counts by its first point, borders and height included; the handlers here
            // store none without a point.
            const CVector& p = drawing[i].points.front();
            const bool inside = p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
                                p.y <= std::max(a.y, b.y) && p.z >= std::min(a.z, b.z) && p.z <= std::max(a.z, b.z);
            // Positions in drawing, not copies: they fit until an object is erased, so the
            // extraction must follow its selection.
            if (inside) selection_.push_back(i);
        }
    } else if (StartsWith(c, "_-attext ")) {
        Extract(c);
    }
    return true;  // "_redraw" and commands the program does not know end at once
}

void LtSimulator::Draw(const std::string& arguments) {
    // n points give n - 1 separate lines; _c adds the first point again. From 0,0 @10,0 @0,5 _c
    // come three lines, and the last point is 0,0.
    std::vector<CVector> points;
    for (const std::string& w : Words(arguments)) {
        if (w == "_c") {
            if (!points.empty()) points.push_back(points.front());
        } else {
            points.push_back(ParsePoint(w, points.empty() ? lastPoint : points.back()));
        }
    }
    for (std::size_t i = 1; i < points.size(); ++i)
        drawing.push_back({"LINE", currentLayer, {points[i - 1], points[i]}, "", "", 1, 0, {}});
    if (!points.empty()) lastPoint = points.back();
}

// "_-insert NAME\n_s SCALE X,Y,Z ROTATION TEXT\n": the text answers the
// prompt of the first attribute; a block the drawing lacks is refused.
void LtSimulator::Insert(const std::string& c) {
    const std::string name = Until(c, 9, "\n");
    const auto block = blocks.find(name);
    if (block == blocks.end()) return;
    const std::size_t line2 = c.find('\n') + 1;
    const std::vector<std::string> w = Words(Until(c, line2, "\n"));
    if (w.size() < 4) return;
    Entity e{"INSERT", currentLayer, {ParsePoint(w[2], lastPoint)}, "", name, StrToDouble(w[1]), StrToDouble(w[3]), {}};
    std::size_t at = line2;
    // Passes _s, the scale, the point and the rotation; the rest of the line is the attribute
    // text, blanks included.
    for (int k = 0; k < 4; ++k) at = c.find(' ', at) + 1;
    // A tag is stored even with an empty value, because the edit and the extraction find blocks by
    // its presence.
    for (const std::string& tag : block->second) e.attributes[tag] = "";
    if (!block->second.empty()) e.attributes[block->second[0]] = Until(c, at, "\n");
    lastPoint = e.points[0];
    drawing.push_back(e);
}

// "_-attedit _y \nTAG\n\n_c @-650,-650 @1300,1300  _v _r VALUE\n\n": the
// blocks with the tag in the crossing window get the value.
void LtSimulator::EditAttributes(const std::string& c) {
    const std::size_t tagAt = c.find("_y \n") + 4;
    const std::string tag = Until(c, tagAt, "\n");
    const std::vector<std::string> w = Words(c.substr(c.find("_c ")));
    // The window is relative to the last point: after an insertion at 1000,2000 the corners above
    // give 350,1350 to 1650,2650. Unlike _select, the height is not compared.
    const CVector a = ParsePoint(w.at(1), lastPoint), b = ParsePoint(w.at(2), a);
    const std::string value = Until(c, c.find("_v _r ") + 6, "\n");
    for (Entity& e : drawing) {
        if (e.kind != "INSERT" || e.attributes.count(tag) == 0) continue;
        const CVector& p = e.points[0];
        if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
            p.y <= std::max(a.y, b.y))
            e.attributes[tag] = value;
    }
}

// The extraction in SDF by the fields of the template it is given.
void LtSimulator::Extract(const std::string& c) {
    if (filedia != 0) return;  // a file dialog would have opened
    std::size_t at = c.find("_s ") + 3;
    // Both calls share at, so the template's path must be taken before the output path.
    const std::string templatePath = TypedPath(c, at);
    const std::string outputPath = TypedPath(c, at);
    std::ifstream in(templatePath, std::ios::binary);
    struct Field {
        std::string name;
        char type;
        int width, decimals;
    };
    std::vector<Field> fields;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> w = Words(line);
        // A format has seven characters: N016003 is type N, width 16 and 3 decimals. Other lines
        // are skipped.
        if (w.size() != 2 || w[1].size() != 7) continue;
        fields.push_back({w[0], w[1][0], std::stoi(w[1].substr(1, 3)), std::stoi(w[1].substr(4, 3))});
    }
    std::string out;
    for (std::size_t i : selection_) {
        const Entity& e = drawing[i];
        // The first field decides which blocks are written: it must name an attribute the block
        // has.
        if (e.kind != "INSERT" || fields.empty() || e.attributes.count(fields[0].name) == 0) continue;
        for (const Field& f : fields) {
            double v = 0;
            if (f.name == "BL:X") v = e.points[0].x;
            else if (f.name == "BL:Y") v = e.points[0].y;
            else if (f.name == "BL:Z") v = e.points[0].z;
            else if (f.name == "BL:ORIENT") v = e.rotation;
            if (f.type == 'C') {
                const auto a = e.attributes.find(f.name);
                out += Format("%-*.*s", f.width, f.width, a == e.attributes.end() ? "" : a->second.c_str());
            } else {
                out += Format("%*.*f", f.width, f.decimals, v);
            }
        }
        out += "\r\n";
    }
    WriteFile(outputPath, out);
}

void LtSimulator::ExportLast(const std::string& c) {
    // The newest object is exported; with dialogs on or an empty drawing no file appears.
    if (filedia != 0 || drawing.empty()) return;
    std::size_t at = c.find(' ') + 1;
    WriteFile(TypedPath(c, at), ExportedObjectDxf(drawing.back().kind, drawing.back().layer, drawing.back().points));
}

void LtSimulator::WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so a reader finds the whole file;
    // binary mode keeps CR LF as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace orvia::cad
