/*
 * Fills the view settings with their starting isoline levels and carries them to and from a
 * record. One function serves loading and storing, so the order of its lines is the byte layout. A
 * field the file version lacks is skipped both ways, and on load it keeps the value the object
 * already held.
 */
#include "model/view_settings.h"

#include "model/model_strings.h"
#include "model/record_io.h"

namespace orvia::model {

// Levels are held as text, so "1.0" and "7.5" keep the decimals they are written with.
CViewSettings::CViewSettings()
    : Name(NumberedName(kIdsNamedViewName, 1)),
      IzoE{"1",   "2",   "5",   "10",  "20",  "50",  "75",   "100",  "150",
           "200", "300", "400", "500", "600", "750", "1000", "1250", "1500"},
      IzoO{"1", "2", "5", "12", "16", "19", "22", "25", "28", "30", "40", "50", "75", "100"},
      IzoJ{"0.1",  "0.2",  "0.5",  "1.0",  "1.5",  "2.0",  "5.0",  "7.5",  "10.0",
           "15.0", "20.0", "30.0", "40.0", "50.0", "60.0", "75.0", "100.0"},
      IzoG{"10", "20", "30", "40", "50", "60", "70", "80", "90"} {}

// Delegating first fills the name and level lists; the assignments then replace the header's
// default colours.
CViewSettings::CViewSettings(const std::uint32_t (&colours)[8]) : CViewSettings() {
    Color1 = colours[0];
    Color2 = colours[1];
    Color3 = colours[2];
    Color4 = colours[3];
    ColorIzo1 = colours[4];
    ColorIzo2 = colours[5];
    ColorIzo3 = colours[6];
    ColorIzo4 = colours[7];
}

void CViewSettings::Serialize(RecordIO& io) {
    // The ungated values make up kViewSettingsMinRecord: 1 byte for an empty name, 16 switches and
    // 8 colours of 4, 32 for three doubles and two integers, 48 for two points, 8 for four empty
    // lists, 185 in all. A change to them must change that constant too.
    io.Text("Name", Name);
    io.Int("Draw3D", Draw3D);
    io.Int("ShowRoom", ShowRoom);
    io.Int("ShowObstacles", ShowObstacles);
    io.Int("ShowPoints", ShowPoints);
    io.Int("FillAreas", FillAreas);
    io.Int("ShowSurfaceLabels", ShowSurfaceLabels);
    io.Int("ShowPointValues", ShowPointValues);
    io.Int("ShowRelief", ShowRelief);
    io.Int("ShowIsolines", ShowIsolines);
    io.Int("ShowLuminaires", ShowLuminaires);
    io.Int("ShowSystemLabels", ShowSystemLabels);
    io.Int("ShowAxes", ShowAxes);
    io.Int("ShowCoordinates", ShowCoordinates);
    io.Int("ShowCharacteristics", ShowCharacteristics);
    io.Int("ShowGlareMarks", ShowGlareMarks);
    io.Int("DrawOgl", DrawOgl);
    io.Colour("Color1", Color1);
    io.Colour("Color2", Color2);
    io.Colour("Color3", Color3);
    io.Colour("Color4", Color4);
    io.Colour("ColorIzo1", ColorIzo1);
    io.Colour("ColorIzo2", ColorIzo2);
    io.Colour("ColorIzo3", ColorIzo3);
    io.Colour("ColorIzo4", ColorIzo4);
    io.Double("Brightness", Brightness);
    io.Double("Perspective", Perspective);
    io.Int("ViewCode", ViewCode);
    io.Double("CharacteristicScale", CharacteristicScale);
    io.Int("MarkSize", MarkSize);
    // Nine integers and seven doubles, 92 bytes in mid-record. Without the version test, an older
    // file would lose that many bytes from Eye onwards and the rest would be misread.
    if (io.Has(1021)) {
        // ShowLuminaireTypes came late and stands apart from the other switches.
        io.Int("ShowLuminaireTypes", ShowLuminaireTypes);
        io.Int("ShowE", ShowE);
        io.Int("ShowRoadLuminance", ShowRoadLuminance);
        io.Int("ShowUGR", ShowUGR);
        io.Int("ShowGR", ShowGR);
        io.Int("bPrintViewRoom", bPrintViewRoom);
        io.Double("LimitE", LimitE);
        io.Double("LimitL", LimitL);
        io.Double("LimitUGR", LimitUGR);
        io.Double("LimitGR", LimitGR);
        io.Double("OutdoorIlluminance", OutdoorIlluminance);
        io.Int("DaylightOnly", DaylightOnly);
        io.Int("AddDaylight", AddDaylight);
        io.Int("HasDaylight", HasDaylight);
        io.Double("VanishingPointX", VanishingPointX);
        io.Double("VanishingPointY", VanishingPointY);
    }
    RecordObject(io, "Eye", Eye);
    RecordObject(io, "Target", Target);
    io.TextList("IzoE", IzoE);
    io.TextList("IzoO", IzoO);
    io.TextList("IzoJ", IzoJ);
    io.TextList("IzoG", IzoG);
}

}  // namespace orvia::model
