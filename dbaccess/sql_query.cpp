/*
 * Turns SQL text into a SelectQuery, or a bare filter into a Condition, in two steps: the text
 * becomes tokens, then a recursive descent reads them left to right, looking at the current token
 * only. Operator precedence comes from the call chain ParseOr, ParseAnd, ParseNot, ParsePredicate,
 * each handing tighter operators to the next. A failing step writes the error and returns false,
 * and its callers pass that up at once. LIKE patterns are compiled while parsing, so a bad pattern
 * refuses the whole text.
 */
#include "dbaccess/sql_query.h"

#include <algorithm>

#include "dbaccess/czech_collation.h"
#include "dbaccess/sql_lexer.h"

namespace korvel {
namespace {

// Nesting deeper than this is refused rather than risking the stack on a
// hostile text; no real filter comes close.
constexpr int kMaxDepth = 64;

// Holds the tokens and a cursor that only moves forward. Peek indexes without a check, so the list
// must not be empty, and its last token has to be End for AtEnd to become true. The error string
// is held by reference and must outlive the parser.
class Parser {
public:
    Parser(std::vector<Token> tokens, std::string& error) : tokens_(std::move(tokens)), error_(error) {}

    bool ParseStatement(SelectQuery& out);
    bool ParseCriteriaOnly(Condition& out);

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // The cursor stays on the last token however often this is called, so Peek is valid after the
    // end is reached.
    const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool AtEnd() const { return Peek().kind == TokenKind::End; }
    bool PeekSymbol(std::string_view s) const { return Peek().kind == TokenKind::Symbol && Peek().text == s; }
    bool TakeSymbol(std::string_view s) { return PeekSymbol(s) ? (Take(), true) : false; }
    bool TakeKeyword(std::string_view word) { return IsKeyword(Peek(), word) ? (Take(), true) : false; }

    bool Fail(const std::string& what);
    bool Expect(std::string_view keyword);
    bool ParseName(std::string& name, const char* what);
    bool ParseNameList(std::vector<std::string>& names, const char* what);
    bool ParseSelectList(SelectQuery& out);
    bool ParseOrderList(std::vector<OrderKey>& keys);
    bool ParseStatementEnd();

    bool ParseOr(Condition& out, int depth);
    bool ParseAnd(Condition& out, int depth);
    bool ParseNot(Condition& out, int depth);
    bool ParsePredicate(Condition& out, int depth);
    bool ParseOperand(Operand& out);
    bool ParseComparison(Condition& out);
    bool ParseLike(Condition& out);

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    std::string& error_;
};

std::string Describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::End: return "end of text";
        case TokenKind::BracketName: return "'[" + token.text + "]'";
        case TokenKind::Text: return "text '" + token.text + "'";
        default: return "'" + token.text + "'";
    }
}

bool Parser::Fail(const std::string& what) {
    // The message describes the current token, so a check has to call this before taking the token
    // it objects to.
    error_ = what + ", found " + Describe(Peek()) + " at offset " + std::to_string(Peek().offset);
    return false;
}

bool Parser::Expect(std::string_view keyword) {
    return TakeKeyword(keyword) || Fail("expected " + std::string(keyword));
}

bool Parser::ParseName(std::string& name, const char* what) {
    const Token& t = Peek();
    // A bracketed name is accepted whatever it spells, so [Order] can name a column, while a bare
    // reserved word is refused.
    if (t.kind == TokenKind::BracketName || (t.kind == TokenKind::Word && !IsReservedWord(t))) {
        name = Take().text;
        return true;
    }
    return Fail(std::string("expected ") + what);
}

bool Parser::ParseNameList(std::vector<std::string>& names, const char* what) {
    // At least one name is required, and a comma obliges another: "a, b," fails after the second
    // comma.
    do {
        std::string name;
        if (!ParseName(name, what)) return false;
        names.push_back(std::move(name));
    } while (TakeSymbol(","));
    return true;
}

bool Parser::ParseSelectList(SelectQuery& out) {
    // Leaving the columns empty is what marks '*'. A parsed name list has at least one entry, so
    // the two cannot be confused.
    if (TakeSymbol("*")) return true;
    return ParseNameList(out.columns, "a column name or '*'");
}

bool Parser::ParseOrderList(std::vector<OrderKey>& keys) {
    do {
        OrderKey key;
        if (!ParseName(key.column, "a column name")) return false;
        if (TakeKeyword("DESC")) key.descending = true;
        else TakeKeyword("ASC");
        keys.push_back(std::move(key));
    } while (TakeSymbol(","));
    return true;
}

bool Parser::ParseStatementEnd() {
    // One semicolon is optional; a second one is refused as leftover text.
    TakeSymbol(";");
    return AtEnd() || Fail("expected the end of the statement");
}

// With no aggregate functions a grouped query can only show and sort by the
// grouped columns; anything else has no single value per group.
bool CheckGrouping(const SelectQuery& q, std::string& error) {
    if (q.groupBy.empty()) return true;
    // Names are compared exactly, letter case included.
    const auto grouped = [&](const std::string& name) {
        return std::find(q.groupBy.begin(), q.groupBy.end(), name) != q.groupBy.end();
    };
    if (q.columns.empty()) {
        error = "SELECT * cannot be grouped; list the grouped columns";
        return false;
    }
    for (const std::string& c : q.columns) {
        if (!grouped(c)) { error = "column [" + c + "] is selected but not grouped"; return false; }
    }
    for (const OrderKey& k : q.orderBy) {
        if (!grouped(k.column)) { error = "column [" + k.column + "] is sorted but not grouped"; return false; }
    }
    return true;
}

bool Parser::ParseStatement(SelectQuery& out) {
    out = SelectQuery{};
    if (!Expect("SELECT") || !ParseSelectList(out) || !Expect("FROM")) return false;
    if (!ParseName(out.table, "a table name")) return false;
    // The clauses are tried once each in a fixed order. One that comes too early or twice is left
    // unread and makes ParseStatementEnd fail.
    if (TakeKeyword("WHERE") && !ParseOr(out.where, 0)) return false;
    if (TakeKeyword("GROUP")) {
        if (!Expect("BY") || !ParseNameList(out.groupBy, "a column name")) return false;
    }
    if (TakeKeyword("ORDER")) {
        if (!Expect("BY") || !ParseOrderList(out.orderBy)) return false;
    }
    // Grouping can only be checked at the end, because the select list is read before GROUP BY is
    // known.
    return ParseStatementEnd() && CheckGrouping(out, error_);
}

bool Parser::ParseCriteriaOnly(Condition& out) {
    out = Condition{};
    if (AtEnd()) return Fail("expected a condition");
    // ParseOr stops at the first token it cannot use, so "a = 1 b = 2" parses its first comparison
    // and is refused here at b.
    return ParseOr(out, 0) && (AtEnd() || Fail("expected AND, OR or the end of the criteria"));
}

// Joins `next` to `out` under `kind`, keeping a chain of equal operators flat.
void Join(Condition& out, Condition next, Condition::Kind kind) {
    // For "a AND b AND c" the first call wraps a and appends b, giving And{a, b}; the second finds
    // an And already and only appends c. On the right side a bracketed chain keeps its own node:
    // "a AND (b AND c)" gives And{a, And{b, c}}.
    if (out.kind != kind) {
        Condition joined;
        joined.kind = kind;
        joined.children.push_back(std::move(out));
        out = std::move(joined);
    }
    out.children.push_back(std::move(next));
}

// Chained operators loop at the same depth, and only brackets and NOT add to it. With a limit of
// 64, 64 nested brackets pass and the 65th is refused.
bool Parser::ParseOr(Condition& out, int depth) {
    if (depth > kMaxDepth) return Fail("condition nested too deeply");
    if (!ParseAnd(out, depth)) return false;
    while (TakeKeyword("OR")) {
        Condition next;
        if (!ParseAnd(next, depth)) return false;
        Join(out, std::move(next), Condition::Kind::Or);
    }
    return true;
}

// Takes whole AND chains before ParseOr sees the next OR, so "a OR b AND c" becomes Or{a, And{b,
// c}}.
bool Parser::ParseAnd(Condition& out, int depth) {
    if (!ParseNot(out, depth)) return false;
    while (TakeKeyword("AND")) {
        Condition next;
        if (!ParseNot(next, depth)) return false;
        Join(out, std::move(next), Condition::Kind::And);
    }
    return true;
}

// Calls itself after each NOT, so "NOT NOT a" is accepted. It covers a single predicate: "NOT a
// AND b" becomes And{Not{a}, b}.
bool Parser::ParseNot(Condition& out, int depth) {
    if (!TakeKeyword("NOT")) return ParsePredicate(out, depth);
    if (depth > kMaxDepth) return Fail("condition nested too deeply");
    Condition inner;
    if (!ParseNot(inner, depth + 1)) return false;
    out = Condition{};
    out.kind = Condition::Kind::Not;
    out.children.push_back(std::move(inner));
    return true;
}

bool Parser::ParsePredicate(Condition& out, int depth) {
    if (TakeSymbol("(")) {
        // A bracket here opens a condition, not an operand. The inner result goes straight into
        // out, so brackets leave no node of their own.
        return ParseOr(out, depth + 1) && (TakeSymbol(")") || Fail("expected ')'"));
    }
    out = Condition{};
    if (!ParseOperand(out.left)) return false;
    // A NOT after an operand can only begin NOT LIKE; the prefix NOT was already taken by
    // ParseNot.
    if (IsKeyword(Peek(), "LIKE") || IsKeyword(Peek(), "NOT")) return ParseLike(out);
    return ParseComparison(out);
}

bool Parser::ParseOperand(Operand& out) {
    const Token& t = Peek();
    if (t.kind == TokenKind::Text) {
        out = {Operand::Kind::Text, Take().text, 0};
        return true;
    }
    double sign = 1;
    // The sign is a token of its own and must stand before a number. For "-5" the sign is -1 and
    // the stored value -1 * 5 = -5, while "-[Qty]" is refused.
    if (PeekSymbol("-") || PeekSymbol("+")) {
        sign = Take().text == "-" ? -1 : 1;
        if (Peek().kind != TokenKind::Number) return Fail("expected a number after the sign");
    }
    if (Peek().kind == TokenKind::Number) {
        out = {Operand::Kind::Number, "", sign * Take().number};
        return true;
    }
    out.kind = Operand::Kind::Column;
    return ParseName(out.text, "a column name, a number or a text");
}

bool Parser::ParseComparison(Condition& out) {
    // The whole token text is compared, so "<" does not match a "<=" token and the order of this
    // table does not matter.
    static const std::pair<std::string_view, CompareOp> kOps[] = {
        {"=", CompareOp::Equal}, {"<>", CompareOp::NotEqual}, {"<", CompareOp::Less},
        {">", CompareOp::Greater}, {"<=", CompareOp::LessEqual}, {">=", CompareOp::GreaterEqual}};
    for (const auto& [symbol, op] : kOps) {
        if (TakeSymbol(symbol)) {
            out.kind = Condition::Kind::Compare;
            out.op = op;
            return ParseOperand(out.right);
        }
    }
    return Fail("expected a comparison operator or LIKE");
}

bool Parser::ParseLike(Condition& out) {
    out.kind = Condition::Kind::Like;
    out.negated = TakeKeyword("NOT");
    if (!Expect("LIKE")) return false;
    if (Peek().kind != TokenKind::Text) return Fail("expected a quoted pattern after LIKE");
    // Saved before the token is taken, because the error below should point at the pattern and not
    // at what follows it.
    const std::size_t offset = Peek().offset;
    out.pattern = Take().text;
    std::string why;
    if (!CompileLikePattern(out.pattern, out.compiled, why)) {
        error_ = why + " in the pattern at offset " + std::to_string(offset);
        return false;
    }
    return true;
}

// Reads one character class after its '['; pos is advanced past the ']'.
bool CompileClass(std::string_view pattern, std::size_t& pos, LikeElement& out, std::string& error) {
    out.kind = LikeElement::Kind::Class;
    if (pos < pattern.size() && pattern[pos] == '!') {
        out.negated = true;
        ++pos;
    }
    // The first ']' closes the class, so a class cannot hold ']' itself, and "[]" and "[!]" both
    // end as empty classes.
    while (pos < pattern.size() && pattern[pos] != ']') {
        const char32_t first = FoldCase(NextCodePoint(pattern, pos));
        char32_t last = first;
        // "a-z" is a range; a '-' first or last in the class is itself.
        if (pos + 1 < pattern.size() && pattern[pos] == '-' && pattern[pos + 1] != ']') {
            // In "[a-z]" first is a, the '-' is skipped and last becomes z. In "[a-]" the ']'
            // after the '-' prevents a range, and the next turn stores '-' as a character. Both
            // ends are folded before their order is compared.
            ++pos;
            last = FoldCase(NextCodePoint(pattern, pos));
            if (last < first) { error = "reversed range in a character class"; return false; }
        }
        out.ranges.emplace_back(first, last);
    }
    if (pos == pattern.size()) { error = "missing ']'"; return false; }
    ++pos;
    if (out.ranges.empty()) { error = "empty character class"; return false; }
    return true;
}

}  // namespace

// Walks the pattern once, giving one element for each wildcard, class or plain character. "a**b#"
// becomes a, AnyRun, b, Digit. An empty pattern succeeds with no elements, and after a failure out
// keeps those compiled so far.
bool CompileLikePattern(std::string_view pattern, std::vector<LikeElement>& out, std::string& error) {
    out.clear();
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        LikeElement e;
        const char c = pattern[pos];
        if (c == '*') { e.kind = LikeElement::Kind::AnyRun; ++pos; }
        else if (c == '?') { e.kind = LikeElement::Kind::AnyOne; ++pos; }
        else if (c == '#') { e.kind = LikeElement::Kind::Digit; ++pos; }
        else if (c == '[') {
            ++pos;
            if (!CompileClass(pattern, pos, e, error)) return false;
        } else {
            e.ch = FoldCase(NextCodePoint(pattern, pos));
        }
        // A run of '*' means the same as one.
        if (e.kind == LikeElement::Kind::AnyRun && !out.empty() && out.back().kind == e.kind) continue;
        out.push_back(std::move(e));
    }
    return true;
}

bool ParseSelect(std::string_view sql, SelectQuery& out, std::string& error) {
    std::vector<Token> tokens;
    if (!Tokenize(sql, tokens, error)) return false;
    // The parser writes to the caller's error string through its reference, so the message
    // outlives this temporary.
    return Parser(std::move(tokens), error).ParseStatement(out);
}

bool ParseCriteria(std::string_view criteria, Condition& out, std::string& error) {
    std::vector<Token> tokens;
    if (!Tokenize(criteria, tokens, error)) return false;
    return Parser(std::move(tokens), error).ParseCriteriaOnly(out);
}

}  // namespace korvel
