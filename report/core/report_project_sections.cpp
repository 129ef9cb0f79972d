/*
 * Prints the parts of the report that belong to the project and not to one room: page frame, title
 * page, contents and luminaires used. Each routine draws from c.y downwards and moves it on.
 * Pictures and diagrams are drawn when c.output is set, while the text is laid out in either case.
 * The contents depend on an earlier pass, in which AddContentsEntry recorded each section with its
 * page.
 */
#include "platform/format.h"
#include "report/core/report_ids.h"
#include "report/core/report_pictures.h"
#include "report/core/report_sections.h"

namespace orvia::report {

std::string RoomLabel(const model::CRoom& room) {
    return room.RoomNumber.empty() ? room.Name : room.RoomNumber + " " + room.Name;
}

std::string FileNameOf(const std::string& path) {
    // Both separators count whatever the platform, so a path saved elsewhere is also shortened:
    // C:\work\hall.dat becomes hall.dat.
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void PrintPageFrame(ReportContext& c) {
    const auto& h = c.doc.Header();
    c.SetFont(c.fonts.normal);
    // The first page carries no heading lines, page number or logo; the footer below is printed on
    // every page.
    if (h.PrintHeadpage != 0 && c.requestedPage != 1) {
        c.Align(view::HAlign::Left);
        if (!h.BuildingName.empty()) c.y -= c.Tenths(c.Text(c.g.xL, c.y, h.BuildingName).y);
        if (!h.ProjectName.empty()) c.y -= c.Tenths(c.Text(c.g.xL, c.y, h.ProjectName).y);
        c.Align(view::HAlign::Centre);
        c.Text(c.g.HeaderCentre(), c.g.y0, Format(c.Str(ids::kPage).c_str(), c.requestedPage));
        if (c.output) DrawPictureFile(c.canvas, c.LogoPath(), c.g.xR - 150, c.g.y0, 150, 2 * c.y);
    }
    c.Align(view::HAlign::Centre);
    c.Text(c.g.HeaderCentre(), c.g.bottom, c.doc.Settings.Footer);
}

void PrintTitlePage(ReportContext& c) {
    const auto& h = c.doc.Header();
    c.Align(view::HAlign::Centre);
    c.SetFont(c.fonts.title);
    // Title and data lines sit at fixed fractions of the page, counted downwards as negative
    // numbers: with a height of 2700 the title starts at -810 and the lines at -2160.
    c.y = -3 * c.g.height / 10;
    const int titleId = h.ProjectType == 0 ? ids::kTitleInterior : h.ProjectType == 2 ? ids::kTitleRoads : ids::kTitleOther;
    const int th = c.Tenths(c.TextId(c.g.Centre(), c.y, titleId).y);
    c.y -= th;
    // A negative box height hangs the picture downwards, as every other
    // caller does; a positive one would turn it over.
    if (c.output)
        DrawPictureFile(c.canvas, c.LogoPath(), c.g.Centre() - c.g.xR / 4, th - c.g.height / 2, c.g.xR / 2,
                        -(c.g.xR / 2));
    c.SetFont(c.fonts.normal);
    c.y = -8 * c.g.height / 10;
    const std::pair<int, std::string> lines[] = {
        {ids::kBuilding, h.BuildingName}, {ids::kProject, h.ProjectName},
        {ids::kFirm, h.ProjectCompany},   {ids::kDesigner, h.ProjectDesigner},
        {ids::kFile, c.doc.PathName().empty() ? std::string() : FileNameOf(c.doc.PathName())},
        {ids::kDrawing, h.DwgFile.empty() ? std::string() : FileNameOf(h.DwgFile)},
        {ids::kDate, h.ProjectDate},
    };
    for (const auto& [label, value] : lines) {
        if (value.empty()) continue;
        // The label ends at the centre line and the value starts there, so the colons stand under
        // one another whatever the label lengths.
        c.Align(view::HAlign::Right);
        c.TextId(c.g.Centre(), c.y, label);
        c.Align(view::HAlign::Left);
        c.y -= c.Tenths(c.Text(c.g.Centre(), c.y, " : " + value).y);
    }
    c.Align(view::HAlign::Left);
}

void PrintContents(ReportContext& c) {
    c.Align(view::HAlign::Left);
    c.SetFont(c.fonts.largeItalic);
    c.y -= c.Tenths(c.TextId(c.g.xL, c.y, ids::kContents).y);
    c.SetFont(c.fonts.normal);
    c.y -= c.Height("Ájg12345");
    // The lists as the previous pass left them.
    const ReportContents shown = c.contents;
    for (std::size_t i = 0; i < shown.texts.size(); ++i) {
        c.EnsureSpace(10);
        c.Align(view::HAlign::Left);
        const int h = c.Tenths(c.Text(c.g.xL, c.y, shown.texts[i]).y);
        c.Align(view::HAlign::Right);
        // Shows 0 when no page is recorded for an entry.
        c.Int(c.g.xR - 300, c.y, i < shown.pages.size() ? shown.pages[i] : 0);
        c.last = h;
        c.y -= h;
    }
    c.Align(view::HAlign::Left);
    c.y -= 5 * c.last;
}

void AddContentsEntry(ReportContext& c, const std::string& text) {
    // The two lists are matched by index, so text and page must be appended together.
    c.contents.texts.push_back(text);
    c.contents.pages.push_back(c.counter);
}

namespace {

// One luminaire-type entry; returns the top of the entry.
void PrintLuminaireEntry(ReportContext& c, const model::CLuminaireLamp& e) {
    // Space for the whole entry is secured before its top is noted. A page break inside it would
    // make the height between top and c.y, which places the diagram and picture, meaningless.
    c.EnsureSpace(11);
    c.y -= c.last;
    const int top = c.y;
    c.Align(view::HAlign::Left);
    c.SetFont(c.fonts.normal);
    auto line = [&](const std::string& text) { c.y -= c.Tenths(c.Text(c.g.xL, c.y, text).y); };
    line(e.Manufacturer);
    line(c.Str(ids::kType) + ": " + e.Type);
    line(e.Marking == "*" ? c.Str(ids::kMarking) + ": -" : c.Str(ids::kMarking) + ": " + e.Marking);
    line(c.Str(ids::kName) + ": " + e.Name);
    line(c.Str(ids::kProtection) + ": " + e.Protection);
    const std::string lampLabel = c.Str(ids::kLampLabel) + ": ";
    std::string first, rest;
    // A long lamp text is broken at its second comma, and the remainder starts below the text, not
    // below the label.
    if (SplitAtSecondComma(e.LampText, first, rest)) {
        const int w = static_cast<int>(c.canvas.TextExtent(lampLabel).x);
        line(lampLabel + first);
        c.y -= c.Tenths(c.Text(c.g.xL + w, c.y, rest).y);
    } else {
        line(lampLabel + e.LampText);
    }
    line(c.Str(ids::kLuminaireCount) + ": " + Format("%ld", static_cast<long>(e.LuminaireTotal)));
    if (c.output) {
        if (const luminaires::CLuminaire* lum = c.doc.FindCachedLuminaire(e)) {
            const view::PenRoles pens = view::PrintPenRoles(c.doc.Header().PrintColor == 1, model::CViewSettings());
            // The diagram gets a column 300 wide, and the picture another at the right margin with
            // a gap of 75 between them.
            const int left = c.g.xR - 675, right = c.g.xR - 375;
            // The radius also depends on the height of the text block: 400 high leaves the width
            // of 300 to decide and gives 135.
            DrawPolarDiagram(c.canvas, *lum, (left + right) / 2, (top + c.y) / 2, PolarRadius(left, top, right, c.y),
                             pens[view::PenRole::Normal], pens[view::PenRole::Selected], pens[view::PenRole::Green]);
            // c.y lies below top, so the height is negative and the picture hangs downwards as
            // FitPictureRect expects.
            DrawPictureFile(c.canvas, LuminairePicture(c.services.picturesFolder, *lum), c.g.xR - 300, top, 300,
                            c.y - top);
        }
    }
    c.y -= c.last;
}

}  // namespace

void PrintLuminairesUsed(ReportContext& c) {
    c.doc.RebuildLuminaireLampList();
    const auto& entries = c.doc.LuminaireLamps();
    if (entries.empty()) return;
    // More than the 11 an entry asks for, so that the heading stays on the page with the first
    // entry.
    c.EnsureSpace(14);
    c.Align(view::HAlign::Left);
    c.SetFont(c.fonts.largeItalic);
    c.y -= c.Tenths(c.TextId(c.g.xL, c.y, ids::kUsedLuminaires).y);
    c.SetFont(c.fonts.normal);
    // Recorded after the space check, so a page change made there is already included in the
    // counter.
    AddContentsEntry(c, c.Str(ids::kUsedLuminaires));
    for (std::size_t i = 0; i < c.doc.LuminaireLamps().size(); ++i) {
        // A copy of the entry stays valid even if the document's list changes while it is printed;
        // the loop reads the size afresh for the same reason.
        const model::CLuminaireLamp entry = c.doc.LuminaireLamps()[i];
        if (entry.LuminaireTotal != 0) PrintLuminaireEntry(c, entry);
    }
}

}  // namespace orvia::report
