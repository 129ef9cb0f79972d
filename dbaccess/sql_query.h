#pragma once
// The SQL and filter subset of the table engine, parsed into plain values.
//
// Statements:  SELECT * | col, col, ... FROM table
//              [WHERE condition] [GROUP BY col, ...] [ORDER BY col [ASC|DESC], ...] [;]
// Conditions:  operand op operand   (op: = <> < > <= >=)
//              operand [NOT] LIKE 'pattern'   (* any run, ? one character,
//                                              # one digit, [a-z] [!a-z] a class)
//              NOT c, c AND c, c OR c, ( c )  (NOT before AND before OR)
// Operands:    [any name but ']'], a bare name (letters of any script, digits,
//              '_'), a number with an optional sign, 'text' or "text" with a
//              doubled quote for a quote.
// Keywords are case-insensitive. With GROUP BY every selected column must be
// grouped (there are no aggregate functions) and ORDER BY may name grouped
// columns only. Anything else is refused with a message, never guessed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvel {

struct Operand {
    enum class Kind { Column, Number, Text };
    Kind kind = Kind::Number;
    std::string text;   // column name (Column) or the text (Text)
    double number = 0;  // Number
};

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// One element of a compiled LIKE pattern; characters are held case-folded.
struct LikeElement {
    enum class Kind { AnyRun, AnyOne, Digit, Char, Class };
    Kind kind = Kind::Char;
    char32_t ch = 0;                                  // Char
    bool negated = false;                             // Class: [!...]
    std::vector<std::pair<char32_t, char32_t>> ranges;  // Class: single characters as c-c
};

struct Condition {
    enum class Kind {
        Always,   // no condition: every row matches
        Compare,  // left op right
        Like,     // left LIKE pattern (negated when `negated`)
        Not,      // NOT children[0]
        And,      // children[0] AND children[1] AND ...
        Or,       // children[0] OR children[1] OR ...
    };
    Kind kind = Kind::Always;
    CompareOp op = CompareOp::Equal;
    Operand left;
    Operand right;
    std::string pattern;                // Like: as written
    std::vector<LikeElement> compiled;  // Like: the pattern compiled
    bool negated = false;               // Like: NOT LIKE
    std::vector<Condition> children;
};

struct OrderKey {
    std::string column;
    bool descending = false;
};

struct SelectQuery {
    std::string table;
    std::vector<std::string> columns;  // empty: all columns (*)
    Condition where;                   // Kind::Always when there is no WHERE
    std::vector<std::string> groupBy;
    std::vector<OrderKey> orderBy;
};

// Parses a whole statement. Returns false with a message (and `out` in an
// unspecified state) for anything outside the subset.
bool ParseSelect(std::string_view sql, SelectQuery& out, std::string& error);

// Parses a filter expression as a search takes it (a condition alone, no
// SELECT and no ';'). An empty or blank text is refused.
bool ParseCriteria(std::string_view criteria, Condition& out, std::string& error);

// Compiles a LIKE pattern; false with a message for an unclosed or empty
// character class. A special character is matched literally inside a class:
// "[*]", "[?]", "[#]", "[[]".
bool CompileLikePattern(std::string_view pattern, std::vector<LikeElement>& out, std::string& error);

}  // namespace korvel
