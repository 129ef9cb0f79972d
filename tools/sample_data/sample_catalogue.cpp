/*
 * Builds a sample catalogue in memory: three manufacturers with their sections, lamps and
 * luminaires, and the group tables that name the subgroups. SampleManufacturers and SampleGroups
 * are the ways in; both build their result anew at each call and share no state. Each maker
 * function fills its lamp list, defines short lambdas that fix the beam settings of a product
 * family, and passes their results to Luminaire. The tables refer to each other by plain numbers,
 * namely lamp position, section and subgroup, so they have to be edited together.
 */
#include "tools/sample_data/sample_catalogue.h"

namespace orvia::sample {
namespace {

// Subgroups of the luminaires (group 20) and of the light sources (group 10).
enum LuminaireSubgroup { kRecessed = 1, kOffice = 2, kSpots = 3, kRoad = 4, kFloods = 5, kFacade = 6 };
// Both enums run from 1 to 6, so a subgroup number means something only together with its group.
// They convert to int silently: a lamp subgroup passed to Luminaire would compile and land under
// the wrong heading.
enum LampSubgroup { kLinearFluorescent = 1, kCompactFluorescent = 2, kHalogen = 3, kMetalHalide = 4,
                    kSodium = 5, kLed = 6 };

// The beams without a direction of their own rely on the defaults, spread 10 and tilt 0. Spread
// comes before tilt here, and since both are double, a swapped pair compiles unnoticed.
BeamDesc MakeBeam(Beam beam, int symmetry, double deltaGamma, int efficiency, double spread = 10, double tilt = 0) {
    BeamDesc desc;
    desc.beam = beam;
    desc.symmetry = symmetry;
    // The same for every beam of the catalogue; only deltaGamma is chosen per family.
    desc.deltaC = 15;
    desc.deltaGamma = deltaGamma;
    desc.spread = spread;
    desc.tilt = tilt;
    desc.efficiency = efficiency;
    return desc;
}

// Turns one table row into a LuminaireDesc. Several int parameters stand side by side, so the
// compiler does not catch a swap of subgroup and section or of lamp and lampCount. The section is
// a number from the maker's own section list, while the subgroup is shared by all makers: LINIE
// and MŘÍŽKA are both kOffice but sit in sections 3 and 2.
LuminaireDesc Luminaire(int subgroup, int section, std::string type, std::string name, std::string protection,
                        int lamp, int lampCount, std::initializer_list<int> size, std::initializer_list<int> lit,
                        double weight, int maintenance, int shielding, BeamDesc beam) {
    LuminaireDesc desc;
    desc.subgroup = subgroup;
    desc.section = section;
    desc.type = std::move(type);
    desc.name = std::move(name);
    desc.protection = std::move(protection);
    // The position in the maker's lamp list, counted from 1. MŘÍŽKA 414 T5 has lamp 1 and count 4,
    // which gives four T5 14W/840.
    desc.lamp = lamp;
    desc.lampCount = lampCount;
    // Copies as many values as the list holds, with no check against the array, so a row must not
    // give more than the array takes. The rows here give three each. A round type such as KRUH 150
    // LED has 0 as its second value.
    std::copy(size.begin(), size.end(), desc.size);
    std::copy(lit.begin(), lit.end(), desc.lit);
    desc.weight = weight;
    desc.maintenance = maintenance;
    desc.shielding = shielding;
    desc.beam = beam;
    return desc;
}

// The indoor range: recessed, office and spot luminaires. Its luminaires use sections 1 to 4 and
// lamps 1 to 8, the full extent of the two lists below.
ManufacturerDesc InteriorMaker() {
    ManufacturerDesc m;
    m.number = 12;
    // A value of its own, not computed from number: 12 goes with 112 and 27 with 127, but 1040
    // goes with 140.
    m.dbf = 112;
    m.name = "Paprsek Světlo a.s.";
    m.accent = {40, 110, 190};
    m.sections = {{1, "Kruh – vestavná svítidla"}, {2, "Mřížka – kancelářská svítidla"},
                  {3, "Linie – závěsná svítidla"}, {4, "Bod – bodová svítidla"}};
    // The order matters, because luminaires refer to lamps by position. A lamp inserted at the
    // front would turn the four T5 14 W lamps of MŘÍŽKA 414 T5 into four of the new one; add new
    // lamps at the end. In each row the watts and then the lumens follow the texts, as in 14 and
    // 1200.
    m.lamps = {
        {kLinearFluorescent, "T5 14W/840", "Lineární zářivka T5 14 W, 4000 K", 14, 1200, 20000, 30000, 0.80, 0, 85},
        {kLinearFluorescent, "T5 28W/840", "Lineární zářivka T5 28 W, 4000 K", 28, 2600, 20000, 30000, 0.80, 0, 85},
        {kLinearFluorescent, "T5 54W/840", "Lineární zářivka T5 54 W, 4000 K", 54, 4450, 20000, 30000, 0.80, 0, 85},
        {kCompactFluorescent, "TC-D 26W/830", "Kompaktní zářivka 26 W, 3000 K", 26, 1800, 13000, 20000, 0.75, 0, 82},
        {kLed, "LED 2000/840", "LED modul 2000 lm, 4000 K", 17, 2000, 50000, 120000, 0.70, 0, 80},
        {kLed, "LED 3500/840", "LED modul 3500 lm, 4000 K", 29, 3500, 50000, 120000, 0.70, 0, 80},
        {kHalogen, "QR 35W/12V", "Halogenová žárovka s reflektorem 35 W", 35, 600, 4000, 8000, 0.90, 1, 100},
        {kLed, "LED PAR16 7W/930", "LED reflektorová žárovka 7 W, 3000 K", 7, 500, 25000, 60000, 0.70, 0, 90},
    };
    // One lambda per family fixes shape, symmetry and gamma step, so a row states only what
    // differs between its products. These first three take the efficiency alone.
    const auto down = [](int eff) { return MakeBeam(Beam::Lambertian, 1, 5, eff); };
    const auto louvre = [](int eff) { return MakeBeam(Beam::Batwing, 4, 5, eff); };
    const auto line = [](int eff) { return MakeBeam(Beam::BatwingUplight, 4, 5, eff); };
    // Takes half the beam angle: BOD 7 LED 24 has a 24° beam and passes 12, BOD 7 LED 10 passes 5.
    // The step is 2.5 instead of 5, so even the half angle of 5 spans two steps.
    const auto spot = [](int eff, double half) { return MakeBeam(Beam::Spot, 1, 2.5, eff, half); };
    // Shielding, the last number before the beam, is above 0 only for the kOffice rows, at 25 or
    // 30. Protection holds the digits alone, "65" for the type with IP65 in its name.
    m.luminaires = {
        Luminaire(kRecessed, 1, "KRUH 150 LED", "Vestavné svítidlo kruhové, opálový difuzor", "44", 5, 1,
                  {180, 0, 95}, {150, 0, 0}, 1.1, 2, 0, down(78)),
        Luminaire(kRecessed, 1, "KRUH 200 TC", "Vestavné svítidlo kruhové pro kompaktní zářivky", "20", 4, 2,
                  {230, 0, 140}, {200, 0, 0}, 1.9, 3, 0, down(62)),
        Luminaire(kRecessed, 1, "KRUH 200 LED", "Vestavné svítidlo kruhové, opálový difuzor", "44", 6, 1,
                  {230, 0, 100}, {200, 0, 0}, 1.6, 2, 0, down(82)),
        Luminaire(kRecessed, 1, "KRUH 150 LED IP65", "Vestavné svítidlo kruhové do vlhkých prostor", "65", 5, 1,
                  {190, 0, 105}, {150, 0, 0}, 1.3, 4, 0, down(74)),
        Luminaire(kOffice, 2, "MŘÍŽKA 414 T5", "Vestavné svítidlo s parabolickou mřížkou", "20", 1, 4,
                  {597, 597, 70}, {560, 560, 0}, 4.2, 1, 30, louvre(68)),
        Luminaire(kOffice, 2, "MŘÍŽKA 228 T5", "Vestavné svítidlo s parabolickou mřížkou", "20", 2, 2,
                  {1197, 297, 70}, {1160, 260, 0}, 4.8, 1, 30, louvre(72)),
        Luminaire(kOffice, 2, "MŘÍŽKA 600 LED", "Vestavné svítidlo s mikroprizmatickým krytem", "40", 6, 1,
                  {597, 597, 45}, {570, 570, 0}, 3.6, 2, 25, louvre(88)),
        Luminaire(kOffice, 3, "LINIE 154 T5", "Závěsné svítidlo přímo-nepřímé", "20", 3, 1, {1500, 80, 60},
                  {1460, 60, 0}, 3.9, 1, 30, line(85)),
        Luminaire(kOffice, 3, "LINIE 254 T5", "Závěsné svítidlo přímo-nepřímé", "20", 3, 2, {1500, 120, 60},
                  {1460, 100, 0}, 5.1, 1, 30, line(82)),
        Luminaire(kSpots, 4, "BOD 35 QR", "Bodové svítidlo natáčecí, úzký svazek", "20", 7, 1, {90, 0, 120},
                  {50, 0, 0}, 0.5, 2, 0, spot(90, 6)),
        Luminaire(kSpots, 4, "BOD 7 LED 24", "Bodové svítidlo LED, svazek 24°", "20", 8, 1, {80, 0, 110},
                  {50, 0, 0}, 0.4, 2, 0, spot(85, 12)),
        Luminaire(kSpots, 4, "BOD 7 LED 10", "Bodové svítidlo LED, svazek 10°", "20", 8, 1, {80, 0, 110},
                  {50, 0, 0}, 0.4, 2, 0, spot(85, 5)),
    };
    return m;
}

// The outdoor range: street luminaires in section 1, floodlights in sections 2 and 3. Sections 2
// and 3 share the subgroup kFloods and differ mainly in tilt, 10 to 25 against 55 to 58.
ManufacturerDesc RoadMaker() {
    ManufacturerDesc m;
    m.number = 27;
    m.dbf = 127;
    m.name = "Nokturno Exteriér s.r.o.";
    m.accent = {210, 120, 30};
    m.sections = {{1, "Silnice – uliční svítidla"}, {2, "Reflektor – světlomety"},
                  {3, "Areál – asymetrické světlomety"}};
    // Referred to by position as in InteriorMaker, and numbered afresh: lamp 1 is a sodium lamp
    // here and a fluorescent one there.
    m.lamps = {
        {kSodium, "ST 70W", "Vysokotlaká sodíková výbojka 70 W", 70, 6600, 28000, 40000, 0.75, 1, 25},
        {kSodium, "ST 100W", "Vysokotlaká sodíková výbojka 100 W", 100, 10700, 28000, 40000, 0.75, 1, 25},
        {kSodium, "ST 150W", "Vysokotlaká sodíková výbojka 150 W", 150, 17500, 28000, 40000, 0.75, 1, 25},
        {kMetalHalide, "MT 150W/842", "Halogenidová výbojka 150 W, 4200 K", 150, 14000, 15000, 20000, 0.70, 1, 90},
        {kMetalHalide, "MT 250W/740", "Halogenidová výbojka 250 W, 4000 K", 250, 20000, 15000, 20000, 0.70, 1, 70},
        {kMetalHalide, "MT 400W/740", "Halogenidová výbojka 400 W, 4000 K", 400, 36000, 15000, 20000, 0.70, 1, 70},
        {kLed, "LED R6000/740", "LED modul pro uliční svítidla 6000 lm", 45, 6000, 60000, 150000, 0.75, 0, 70},
        {kLed, "LED R9000/740", "LED modul pro uliční svítidla 9000 lm", 65, 9000, 60000, 150000, 0.75, 0, 70},
    };
    // Tilt comes before spread, the reverse of MakeBeam and of flood below. road(76, 65, 15) means
    // efficiency 76, tilt 65 and spread 15.
    const auto road = [](int eff, double tilt, double spread) {
        return MakeBeam(Beam::Road, 3, 5, eff, spread, tilt);
    };
    // Spread comes before tilt: flood(75, 8, 10) means a spread of 8 and a tilt of 10. A row moved
    // from a road type to a flood type needs its last two numbers exchanged.
    const auto flood = [](int eff, double spread, double tilt) {
        return MakeBeam(Beam::Flood, 2, 5, eff, spread, tilt);
    };
    // SILNICE LED 9000 and its Š variant share lamp, sizes and weight. Apart from the texts they
    // differ only in the beam, where the efficiency drops from 88 to 86 and the spread grows from
    // 12 to 18.
    m.luminaires = {
        Luminaire(kRoad, 1, "SILNICE 70 ST", "Uliční svítidlo s plochým sklem", "66", 1, 1, {600, 250, 120},
                  {300, 150, 0}, 7.5, 3, 0, road(76, 65, 15)),
        Luminaire(kRoad, 1, "SILNICE 100 ST", "Uliční svítidlo s plochým sklem", "66", 2, 1, {650, 270, 125},
                  {320, 160, 0}, 8.0, 3, 0, road(78, 66, 15)),
        Luminaire(kRoad, 1, "SILNICE 150 ST", "Uliční svítidlo s plochým sklem", "66", 3, 1, {700, 290, 130},
                  {340, 170, 0}, 8.6, 3, 0, road(80, 68, 14)),
        Luminaire(kRoad, 1, "SILNICE LED 6000", "Uliční svítidlo LED", "66", 7, 1, {560, 220, 90},
                  {320, 120, 0}, 5.2, 2, 0, road(88, 68, 13)),
        Luminaire(kRoad, 1, "SILNICE LED 9000", "Uliční svítidlo LED", "66", 8, 1, {620, 240, 90},
                  {360, 140, 0}, 5.9, 2, 0, road(88, 70, 12)),
        Luminaire(kRoad, 1, "SILNICE LED 9000 Š", "Uliční svítidlo LED pro široké vozovky", "66", 8, 1,
                  {620, 240, 90}, {360, 140, 0}, 5.9, 2, 0, road(86, 70, 18)),
        Luminaire(kFloods, 2, "REFLEKTOR 150 S", "Světlomet s úzkým svazkem", "65", 4, 1, {420, 350, 160},
                  {340, 280, 0}, 9.0, 3, 0, flood(75, 8, 10)),
        Luminaire(kFloods, 2, "REFLEKTOR 250 M", "Světlomet se středním svazkem", "65", 5, 1, {480, 390, 170},
                  {390, 320, 0}, 10.5, 3, 0, flood(72, 15, 20)),
        Luminaire(kFloods, 2, "REFLEKTOR 400 W", "Světlomet se širokým svazkem", "65", 6, 1, {540, 430, 180},
                  {440, 350, 0}, 12.4, 3, 0, flood(70, 25, 25)),
        Luminaire(kFloods, 3, "AREÁL 250 A", "Asymetrický světlomet pro osvětlení ploch", "65", 5, 1,
                  {500, 420, 150}, {420, 320, 0}, 11.0, 3, 0, flood(74, 14, 55)),
        Luminaire(kFloods, 3, "AREÁL 400 A", "Asymetrický světlomet pro osvětlení ploch", "65", 6, 1,
                  {560, 460, 160}, {460, 360, 0}, 13.2, 3, 0, flood(74, 14, 58)),
        Luminaire(kFloods, 3, "AREÁL LED 9000 A", "Asymetrický světlomet LED", "66", 8, 1, {460, 380, 80},
                  {380, 300, 0}, 7.4, 2, 0, flood(86, 12, 55)),
    };
    return m;
}

// The facade range, with wall washers, facade floodlights and accent lights. The accent lights
// belong to the subgroup kFloods, together with the floodlights of RoadMaker, so one subgroup can
// hold products of several makers.
ManufacturerDesc FacadeMaker() {
    ManufacturerDesc m;
    m.number = 1040;
    m.dbf = 140;
    m.name = "Zářecký a spol. v.o.s.";
    m.accent = {60, 150, 80};
    m.sections = {{1, "Fasáda – nasvětlovací svítidla"}, {2, "Stěna – svítidla pro rovnoměrné nasvětlení stěn"},
                  {3, "Akcent – natáčecí světlomety"}};
    // Set for this maker alone; the other two keep the default of ManufacturerDesc. The lamps
    // below still carry their subgroup.
    m.lampSectionColumn = false;
    m.lamps = {
        {kLed, "LED 1000/830", "LED modul 1000 lm, 3000 K", 9, 1000, 50000, 120000, 0.70, 0, 90},
        {kLed, "LED 2500/830", "LED modul 2500 lm, 3000 K", 21, 2500, 50000, 120000, 0.70, 0, 90},
        {kLed, "LED 4000/840", "LED modul 4000 lm, 4000 K", 32, 4000, 50000, 120000, 0.70, 0, 80},
        {kMetalHalide, "MTC 70W/830", "Halogenidová výbojka s keramickým hořákem 70 W", 70, 6600, 12000, 20000,
         0.70, 1, 85},
        {kMetalHalide, "MTC 150W/830", "Halogenidová výbojka s keramickým hořákem 150 W", 150, 14500, 12000,
         20000, 0.70, 1, 85},
    };
    // Tilt before spread, as with road: washer(75, 50, 22) tilts by 50 and spreads by 22.
    const auto washer = [](int eff, double tilt, double spread) {
        return MakeBeam(Beam::WallWasher, 2, 5, eff, spread, tilt);
    };
    // No tilt parameter, as these beams are not tilted; the row gives efficiency and spread only.
    const auto facade = [](int eff, double spread) { return MakeBeam(Beam::Flood, 4, 5, eff, spread, 0); };
    // Spread before tilt, the opposite of washer: accent(82, 8, 30) spreads by 8 and tilts by 30.
    // It is the one family with symmetry 0.
    const auto accent = [](int eff, double spread, double tilt) {
        return MakeBeam(Beam::FloodSkewed, 0, 5, eff, spread, tilt);
    };
    // The rows are not in section order, since section 2 comes before section 1. Each row carries
    // its section number, so its place in the list does not assign it.
    m.luminaires = {
        Luminaire(kFacade, 2, "STĚNA LED 1000", "Svítidlo pro nasvětlení stěn", "44", 1, 1, {120, 120, 150},
                  {90, 90, 0}, 1.2, 2, 0, washer(75, 50, 22)),
        Luminaire(kFacade, 2, "STĚNA LED 2500", "Svítidlo pro nasvětlení stěn", "44", 2, 1, {160, 160, 170},
                  {120, 120, 0}, 1.8, 2, 0, washer(78, 50, 22)),
        Luminaire(kFacade, 2, "STĚNA MT 70", "Svítidlo pro nasvětlení stěn", "44", 4, 1, {220, 220, 230},
                  {160, 160, 0}, 3.4, 3, 0, washer(70, 45, 25)),
        Luminaire(kFacade, 2, "STĚNA LINEAR 2500", "Lineární svítidlo pro nasvětlení stěn", "65", 2, 1,
                  {1000, 120, 100}, {950, 60, 0}, 4.1, 2, 0, washer(80, 55, 20)),
        Luminaire(kFacade, 1, "FASÁDA MT 70", "Nasvětlovací světlomet", "65", 4, 1, {300, 300, 200},
                  {200, 200, 0}, 5.5, 3, 0, facade(72, 20)),
        Luminaire(kFacade, 1, "FASÁDA MT 150", "Nasvětlovací světlomet", "65", 5, 1, {360, 360, 220},
                  {240, 240, 0}, 6.8, 3, 0, facade(70, 30)),
        Luminaire(kFacade, 1, "FASÁDA LED 4000", "Nasvětlovací světlomet LED", "66", 3, 1, {280, 280, 90},
                  {220, 220, 0}, 3.2, 2, 0, facade(85, 25)),
        Luminaire(kFacade, 1, "FASÁDA LED 2500 Ú", "Nasvětlovací světlomet LED, úzký svazek", "66", 2, 1,
                  {240, 240, 90}, {180, 180, 0}, 2.7, 2, 0, facade(84, 10)),
        Luminaire(kFloods, 3, "AKCENT LED 1000 S", "Natáčecí světlomet, úzký svazek", "65", 1, 1, {110, 0, 160},
                  {70, 0, 0}, 0.9, 2, 0, accent(82, 8, 30)),
        Luminaire(kFloods, 3, "AKCENT LED 2500 M", "Natáčecí světlomet, střední svazek", "65", 2, 1,
                  {150, 0, 190}, {100, 0, 0}, 1.4, 2, 0, accent(80, 14, 40)),
        Luminaire(kFloods, 3, "AKCENT MT 70 M", "Natáčecí světlomet", "65", 4, 1, {210, 0, 260}, {140, 0, 0},
                  3.0, 3, 0, accent(72, 16, 35)),
        Luminaire(kFloods, 3, "AKCENT MT 150 W", "Natáčecí světlomet, široký svazek", "65", 5, 1,
                  {250, 0, 300}, {170, 0, 0}, 4.2, 3, 0, accent(70, 24, 45)),
    };
    return m;
}

}  // namespace

// The makers come in ascending order of their numbers, 12, 27 and 1040.
std::vector<ManufacturerDesc> SampleManufacturers() { return {InteriorMaker(), RoadMaker(), FacadeMaker()}; }

// Names every subgroup of the two enums, so a new enumerator needs an entry here as well. The
// luminaire group has one more, 34 for imported luminaires, which no luminaire of the three makers
// uses.
std::vector<GroupDesc> SampleGroups() {
    return {
        {kLampGroup,
         "Světelné zdroje",
         {{kLinearFluorescent, "Lineární zářivky"},
          {kCompactFluorescent, "Kompaktní zářivky"},
          {kHalogen, "Halogenové žárovky"},
          {kMetalHalide, "Halogenidové výbojky"},
          {kSodium, "Sodíkové výbojky"},
          {kLed, "LED moduly a žárovky"}}},
        {kLuminaireGroup,
         "Svítidla",
         {{kRecessed, "Vestavná svítidla"},
          {kOffice, "Kancelářská svítidla"},
          {kSpots, "Bodová svítidla"},
          {kRoad, "Uliční svítidla"},
          {kFloods, "Světlomety"},
          {kFacade, "Nasvětlovací svítidla"},
          {34, "Importovaná svítidla"}}},
    };
}

}  // namespace orvia::sample
