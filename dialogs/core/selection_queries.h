#pragma once
// The queries and texts of the luminaire and light-source selection page.
// Every value that comes from outside (a typed search text, a number read
// from a workbook) reaches the table engine only as a literal of its
// filter language: numbers as numbers, text in quotes with a quote
// doubled, and in a LIKE pattern the wildcard characters in brackets, so
// that no value can change what a query does.
#include <string>
#include <vector>

namespace orvia::dialogs {

inline constexpr const char* kLuminaireSheet = "Luminaires$";
inline constexpr const char* kLampSheet = "Lamps$";

// 'text' with every quote doubled.
std::string QuotedLiteral(const std::string& text);
// A LIKE pattern literal that matches `text` anywhere: '*text*' with * ? #
// and [ put into brackets and quotes doubled.
std::string ContainsPattern(const std::string& text);

// "SELECT * FROM [Luminaires$] WHERE Skupina=20 AND [Věta]=17"
std::string LuminaireRecordQuery(long record);
// "SELECT * FROM [Luminaires$] WHERE Skupina=20 AND Podskupina=5 " (the
// trailing blank as it always was)
std::string LuminaireSubgroupQuery(long subgroup);
// "SELECT * FROM [Lamps$] WHERE [Věta]=5"
std::string LampRecordQuery(long record);
// "SELECT * FROM [Lamps$] WHERE Skupina=10 AND Podskupina=3" (light sources are group 10)
std::string LampSubgroupQuery(long subgroup);
// The rows whose "Název" or "Typ" contains the text.
std::string LuminaireSearchQuery(const std::string& text);
// The index tables in manufacturer (and group) order.
std::string IndexLuminairesQuery();
std::string IndexLampsQuery();

// A light source named "12-5": workbook 12, record 5; 0, 0 when the text
// holds no such pair.
struct SourceRef {
    long workbook = 0;
    long record = 0;
};
SourceRef SplitSource(const std::string& text);

// The number at the start of a cell ("3350lm" -> 3350).
long LeadingNumber(const std::string& text);

// Cells 0 to 4 of a grid row joined with ",": a row that is not there gives
// ",,,," (the luminaire or light-source text of a system without a choice).
std::string RowText(const std::vector<std::string>& cells);

// Light-source grid cells from the "Lamps$" values.
std::string PowerText(long watts);              // "%ldW"
std::string FluxText(long lumen);               // "%ldlm"
std::string LifeText(long hours);               // string 61917 "%ldhod"
std::string GammaText(const std::string& gama); // "%1.2lf", decimal comma accepted
std::string ColourRenderingText(double ra);     // "%1.0lf" above 0.01, else empty

// Whether a used luminaire type's flux counts as entered: it differs from
// its light source's flux by more than 0.1 lm.
bool FluxDiffers(double ownFlux, double lampFlux);

}  // namespace orvia::dialogs
