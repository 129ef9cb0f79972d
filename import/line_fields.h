#pragma once
// The numbers of one line of the old text formats, read the way their
// formatted input read them ("%d %lf ..."): fields separated by white space,
// converted one after the other until one is not a number of its kind;
// after that every read fails and leaves its destination as it was. Numbers
// use the decimal point whatever the C locale says; a whole number beyond
// the 32-bit range is clamped to it, and a real that is not finite counts as
// no number, so a hostile file cannot inject infinities or NaN.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orvia::import {

class LineFields {
public:
    // Keeps its own copy of the line, so a temporary may be passed.
    explicit LineFields(std::string line) : line_(std::move(line)), rest_(line_) {}
    LineFields(const LineFields&) = delete;
    LineFields& operator=(const LineFields&) = delete;

    // "%d" / "%ld": an optional sign and digits.
    bool Int(std::int32_t& out);
    // "%lf": a decimal number with optional exponent.
    bool Double(double& out);
    // A field read and thrown away, as a whole number or a real.
    bool SkipInt();
    bool SkipDouble();
    // How many fields were read so far.
    int Count() const { return count_; }

private:
    void SkipBlanks();
    std::string line_;
    std::string_view rest_;
    bool failed_ = false;
    int count_ = 0;
};

// Every field of a line that holds only reals, e.g. three coordinates;
// returns how many were read (the rest keep their values).
int ReadDoubles(std::string_view line, double* out, int n);
int ReadInts(std::string_view line, std::int32_t* out, int n);

}  // namespace orvia::import
