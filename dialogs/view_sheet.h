#pragma once
// The view-settings sheet "Nastavení": display style, displayed values,
// calculation and print pages. It edits a copy of the room's or a task
// area's view settings, which the view draws with while the sheet is open;
// the caller assigns the copy back on OK. The calculation and print pages
// write the room and the document when they are left, the style page's
// colours and font at once; those stay written when the sheet is
// cancelled. The rules are in dialogs/core/view_sheet.h.
#include <functional>

#include "dialogs/core/view_sheet.h"
#include "dialogs/property_page.h"
#include "dialogs/property_sheet.h"

class ColourButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

// What the pages need of the program around them.
struct ViewSheetContext {
    orvia::document::COrviaDoc* doc = nullptr;
    orvia::SettingsStore* store = nullptr;
    int roomIndex = -1;         // the current room; -1 without one
    bool roomSettings = true;   // the copy is the room's own (not a task area's)
    bool roomShown = true;      // the view shows a room
    std::function<void(int resetCamera, int updateModelview)> redraw;
    std::function<void()> repaint;

    orvia::model::CRoom* Room() const;
};

class CViewProperties : public PropertyPage {
    Q_OBJECT
public:
    CViewProperties(const ViewSheetContext& context, orvia::model::CViewSettings* settings);
    void OnInitDialog() override;
    void OnFont();
    void OnSurfaceColour(orvia::dialogs::SurfaceColour which, const QColor& colour);

private:
    QCheckBox* AddCheck(const orvia::dialogs::StyleCheck& check, QWidget* parent);
    const ViewSheetContext& context_;
    orvia::model::CViewSettings* settings_;
    QLineEdit* fontEdit_ = nullptr;
};

class CViewDataProperties : public PropertyPage {
    Q_OBJECT
public:
    CViewDataProperties(const ViewSheetContext& context, orvia::model::CViewSettings* settings);
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void ReadOutdoorIlluminance();
    const ViewSheetContext& context_;
    orvia::model::CViewSettings* settings_;
    QCheckBox* show_[4] = {};
    QLineEdit* limit_[4] = {};
    QLineEdit* levels_[4] = {};
    ColourButton* colours_[3] = {};
    QLineEdit* outdoor_ = nullptr;
    QCheckBox* addDaylight_ = nullptr;
    QCheckBox* daylightOnly_ = nullptr;
    QCheckBox* surfaceLuminances_ = nullptr;
};

class CPropertyCalc : public PropertyPage {
    Q_OBJECT
public:
    explicit CPropertyCalc(const ViewSheetContext& context);
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void OnReflectedChanged();
    const ViewSheetContext& context_;
    QCheckBox* calcE_ = nullptr;
    QCheckBox* calcO_ = nullptr;
    QCheckBox* calcGR_ = nullptr;
    QCheckBox* calcJ_ = nullptr;
    QCheckBox* indirect_ = nullptr;
    QCheckBox* wallsCalc_ = nullptr;
    QCheckBox* testPoints_ = nullptr;
    QCheckBox* immediate_ = nullptr;
    QCheckBox* saveBeforeCalc_ = nullptr;
    QCheckBox* printUncer_ = nullptr;
    QComboBox* delPom_ = nullptr;
    QComboBox* maxdel_ = nullptr;
    QComboBox* minDim_ = nullptr;
    QComboBox* numiter_ = nullptr;
    QComboBox* dimIncrement_ = nullptr;
    QComboBox* angIncrement_ = nullptr;
    QComboBox* cylIncrement_ = nullptr;
    QLineEdit* uncertainty_ = nullptr;
};

class CViewPrintProperties : public PropertyPage {
    Q_OBJECT
public:
    explicit CViewPrintProperties(const ViewSheetContext& context);
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    const ViewSheetContext& context_;
    QLineEdit* firm_ = nullptr;
    QLineEdit* designer_ = nullptr;
    QLineEdit* blockPrefix_ = nullptr;
    QCheckBox* unitMm_ = nullptr;
    QComboBox* margins_[4] = {};  // top, left, bottom, right
    QComboBox* outScale_ = nullptr;
    QComboBox* dxfScale_ = nullptr;
    QCheckBox* report_[14] = {};
};

class CViewSheet : public PropertySheet {
    Q_OBJECT
public:
    // The copy starts as `settings`; startPage as ViewSheetStartPage gives.
    CViewSheet(const ViewSheetContext& context, const orvia::model::CViewSettings& settings, int startPage,
               QWidget* parent = nullptr);
    // The settings being edited (the view draws with them while open).
    orvia::model::CViewSettings& Copy() { return copy_; }
    // Runs the sheet; OK marks the document modified. The position is
    // kept in the document's lxSetDialog and lySetDialog.
    int DoModal();
    void done(int result) override;

private:
    ViewSheetContext context_;
    orvia::model::CViewSettings copy_;
};
