/*
 * Lets the view be driven without real windows: the fakes hand out public members and store or log
 * what they are told. A test puts a selection and pointers to fake editors into a
 * RecordingViewFrame, sends events to the view, then reads the working copies and call lists. The
 * frame doesn't own the editors, so they must live as long as the view may ask for them.
 */
#pragma once
// Recording stand-ins for the main window and the editors, for tests and
// for wiring the view before the editors exist.
#include <string>
#include <vector>

#include "view/qt/view_frame.h"

namespace orvia::view {

class FakeLampSystemEditor : public LampSystemEditor {
public:
    model::CLampSystem& WorkingSystem() override { return working; }
    bool IrregularChecked() const override { return irregular; }
    void SetIrregularChecked(bool checked) override { irregular = checked; }
    bool IrregularPageActive() const override { return irregularPage; }
    void ApplyActivePageToRoom() override {
        calls.push_back("ApplyActivePageToRoom");
        // With the default null room and index -1 the call is logged and nothing is written.
        // Otherwise the whole system is copied, so later edits to working stay out of the room
        // until the next call.
        if (room != nullptr && systemIndex >= 0 && static_cast<std::size_t>(systemIndex) < room->LampSystems.size()) {
            room->LampSystems[static_cast<std::size_t>(systemIndex)] = working;
        }
    }
    void EnableUndo() override { calls.push_back("EnableUndo"); }
    void ShowCoordinates(const CoordinateTexts& texts) override { coordinates = texts; }
    // Logged only: the luminaires in working are not rebuilt.
    void GeneratePlacements() override { calls.push_back("GeneratePlacements"); }
    void SetAxisByVector() override { calls.push_back("SetAxisByVector"); }
    void SetC0AxisPerpendicular() override { calls.push_back("SetC0AxisPerpendicular"); }
    void ShowLuminairePosition() override { calls.push_back("ShowLuminairePosition"); }
    void SetIrregularCells(int row, int firstColumn, const std::vector<std::string>& texts) override {
        // Each call replaces the last one's cells; a row still at -1 means that none came.
        cellRow = row;
        cellColumn = firstColumn;
        cells = texts;
    }
    void FocusIrregularRow(int row) override { focusedRow = row; }
    void ShowSwitchedOnCount(int count) override { switchedOnCount = count; }

    // WorkingSystem() returns this by reference, so a drag edits it in place and a test reads the
    // result here.
    model::CLampSystem working;
    model::CRoom* room = nullptr;  // where ApplyActivePageToRoom writes
    int systemIndex = -1;
    bool irregular = false;
    bool irregularPage = false;
    CoordinateTexts coordinates;
    int cellRow = -1, cellColumn = -1;
    std::vector<std::string> cells;
    int focusedRow = -1;
    int switchedOnCount = -1;
    // Names in call order. The setters that store a value don't appear here, so an empty list says
    // nothing about them.
    std::vector<std::string> calls;
};

class FakeTaskAreaEditor : public TaskAreaEditor {
public:
    model::CWorkSystem& WorkingArea() override { return working; }
    int AreaIndex() const override { return areaIndex; }
    void ShowOrigin(const CoordinateTexts& texts) override { origin = texts; }

    model::CWorkSystem working;
    int areaIndex = 0;
    // Holds the texts of the latest call; the number of calls isn't kept.
    CoordinateTexts origin;
};

class FakeObstacleEditor : public ObstacleEditor {
public:
    model::CXSystem& WorkingSystem() override { return working; }
    void ShowOrigin(const CoordinateTexts& texts) override { origin = texts; }

    model::CXSystem working;
    CoordinateTexts origin;
};

class RecordingViewFrame : public ViewFrame {
public:
    TreeSelection CurrentTreeSelection() const override { return selection; }
    LampSystemEditor* OpenLampSystemEditor() override { return lampEditor; }
    TaskAreaEditor* OpenTaskAreaEditor() override { return taskAreaEditor; }
    ObstacleEditor* OpenObstacleEditor() override { return obstacleEditor; }
    void EnableMainPanes() override { calls.push_back("EnableMainPanes"); }
    // Logged under a shorter name than the method's, which is the text tests compare with.
    void StartPointCalculationKeepingPanesDisabled() override { calls.push_back("StartPointCalculation"); }

    TreeSelection selection;
    // Null stands for an editor that isn't open. Tests may change these pointers while the view
    // exists.
    LampSystemEditor* lampEditor = nullptr;
    TaskAreaEditor* taskAreaEditor = nullptr;
    ObstacleEditor* obstacleEditor = nullptr;
    std::vector<std::string> calls;
};

}  // namespace orvia::view
