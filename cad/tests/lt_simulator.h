#pragma once
// A CAD program of the LT kind for tests: its main window and its text
// window with the prompt window three levels down, on the fake window
// system's virtual clock. Command texts arrive as copy-data bytes (all kept
// in `windows.sent`, decoded in `transcript`); the program acts on them
// while Orvia sleeps, so the prompt shows the running command until the
// next sleep (one poll of 800 ms) and a command that waits for the user
// ("_ID", "_pline") until the user's next scripted answer.
//
// It keeps a small drawing (lines, polylines, texts, block references with
// attributes, layers), writes "Line.dxf" for "_dxfout" of the last object
// and the extraction output for "_-attext" by the template it is given, as
// the real program would: only with file dialogs off.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cad/tests/fake_cad.h"
#include "model/geometry.h"

namespace orvia::cad {

class LtSimulator {
public:
    struct Entity {
        std::string kind;  // "LINE", "LWPOLYLINE", "TEXT", "MTEXT", "INSERT"
        std::string layer;
        std::vector<model::CVector> points;  // LINE: start, end; TEXT, MTEXT, INSERT: insertion point
        std::string text;                    // TEXT, MTEXT
        std::string block;                   // INSERT
        double scale = 1, rotation = 0;      // INSERT rotation, TEXT turn, degrees
        std::map<std::string, std::string> attributes;  // INSERT, by tag
    };

    // english: the text window's title is the English one (idle prompt
    // "Command: "), else the Czech one ("Příkaz: "). unicode: the program
    // takes UTF-16 copy-data. fullProgram: the windows are those of full
    // AutoCAD (its main window and "AutoCAD Text Window"), whose command
    // line takes the same typed commands.
    explicit LtSimulator(bool english = true, bool unicode = false, bool fullProgram = false);

    // The user's answers, taken in order: a point for "_ID" (nothing: the
    // user pressed Esc), the vertices of a polyline for "_pline".
    std::deque<std::optional<model::CVector>> picks;
    std::deque<std::vector<model::CVector>> polylines;
    // Blocks the drawing defines, with their attribute tags in order.
    std::map<std::string, std::vector<std::string>> blocks = {{"PKN35", {"SVITIDLO", "POPIS"}}};
    // The program never returns to the idle prompt.
    bool hung = false;
    // Commands beginning so are refused (the program does nothing).
    std::vector<std::string> refused;

    FakeWindowSystem windows;
    WindowId mainWindow = 0, textWindow = 0, promptWindow = 0;
    std::vector<std::string> transcript;  // the command texts as received, UTF-8
    std::vector<Entity> drawing;
    std::vector<std::string> layers;
    std::string currentLayer = "0";
    std::string color = "_bylayer";
    int filedia = 1;
    model::CVector lastPoint;

    // The program catches up with what it was sent (as it does while
    // Orvia sleeps).
    void Settle() { Act(); }
    const std::string& IdlePrompt() const { return idle_; }
    std::string Prompt() const { return windows.windows.at(promptWindow).text; }
    std::vector<const Entity*> Entities(const std::string& kind) const;

private:
    void Receive(const std::vector<std::uint8_t>& bytes);
    void Act();
    // Runs one command; false while it waits for the user.
    bool Run(const std::string& command);
    void Draw(const std::string& arguments);
    void Insert(const std::string& command);
    void EditAttributes(const std::string& command);
    void Extract(const std::string& command);
    void ExportLast(const std::string& command);
    void WriteFile(const std::string& path, const std::string& bytes);

    bool unicode_;
    std::string idle_;
    std::deque<std::string> queue_;
    std::vector<std::size_t> selection_;
};

}  // namespace orvia::cad
