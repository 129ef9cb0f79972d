/*
 * Cuts a statement into tokens in one pass from left to right. Tokenize skips blanks and calls
 * ReadToken, which picks a reader by the first character; each reader takes a start position and
 * returns the position after what it consumed. The npos value signals failure on that path, with
 * the message set by ReadToken. Keywords are not told apart while reading: they come out as plain
 * words, and IsKeyword and IsReservedWord classify them afterwards.
 */
#include "dbaccess/sql_lexer.h"

#include <array>

#include "dbaccess/czech_collation.h"
#include "platform/format.h"

namespace korvel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string At(std::size_t offset) { return " at offset " + std::to_string(offset); }

// Code point at pos without advancing.
char32_t PeekCodePoint(std::string_view sql, std::size_t pos) { return NextCodePoint(sql, pos); }

// Reads sql[pos] unchecked, so pos must lie inside the text; the callers test that first.
bool StartsWord(std::string_view sql, std::size_t pos) {
    return sql[pos] == '_' || IsLetter(PeekCodePoint(sql, pos));
}

bool ContinuesWord(std::string_view sql, std::size_t pos) {
    return IsDigit(sql[pos]) || StartsWord(sql, pos);
}

// Advances by whole code points, so a letter of several bytes is never split. "a1-b" ends before
// the '-'.
std::size_t ReadWord(std::string_view sql, std::size_t pos) {
    while (pos < sql.size() && ContinuesWord(sql, pos)) NextCodePoint(sql, pos);
    return pos;
}

// Reads a quoted text; a doubled quote stands for one quote. Returns the
// position after the closing quote, or npos when it is missing.
std::size_t ReadQuoted(std::string_view sql, std::size_t pos, std::string& text) {
    const char quote = sql[pos++];
    while (pos < sql.size()) {
        if (sql[pos] == quote) {
            // A doubled quote must be tested before the quote is taken as the end. In '''' the
            // middle pair yields one quote and the last one closes. The other kind of quote is
            // ordinary text, so "it's" needs no doubling.
            if (pos + 1 < sql.size() && sql[pos + 1] == quote) {
                text += quote;
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        text += sql[pos++];
    }
    return std::string_view::npos;
}

std::size_t ReadNumber(std::string_view sql, std::size_t pos) {
    while (pos < sql.size() && IsDigit(sql[pos])) ++pos;
    if (pos < sql.size() && sql[pos] == '.') {
        ++pos;
        while (pos < sql.size() && IsDigit(sql[pos])) ++pos;
    }
    if (pos < sql.size() && (sql[pos] == 'e' || sql[pos] == 'E')) {
        // The exponent is tried on a separate position and accepted only if a digit follows. For
        // "1e+" the number ends after the 1, and ReadToken then refuses it because of the 'e'
        // behind it.
        std::size_t p = pos + 1;
        if (p < sql.size() && (sql[p] == '+' || sql[p] == '-')) ++p;
        if (p < sql.size() && IsDigit(sql[p])) {
            while (p < sql.size() && IsDigit(sql[p])) ++p;
            pos = p;
        }
    }
    return pos;
}

// Length of the operator symbol at pos, 0 when there is none.
std::size_t SymbolLength(std::string_view sql, std::size_t pos) {
    const std::string_view rest = sql.substr(pos);
    // Two-character operators go first; otherwise "<=" would come out as '<' and '='. The rest
    // must not be empty, as front() is read below.
    if (rest.starts_with("<>") || rest.starts_with("<=") || rest.starts_with(">=")) return 2;
    constexpr std::string_view kSingle = "=<>(),;*-+";
    return kSingle.find(rest.front()) != std::string_view::npos ? 1 : 0;
}

// Reads the token starting at pos (not a blank) into token; returns the
// position after it, or npos with a message.
std::size_t ReadToken(std::string_view sql, std::size_t pos, Token& token, std::string& error) {
    token.offset = pos;
    const char c = sql[pos];
    if (c == '[') {
        // The first ']' closes the name, as there is no escape for it inside brackets.
        const std::size_t close = sql.find(']', pos + 1);
        if (close == std::string_view::npos) { error = "missing ']'" + At(pos); return close; }
        if (close == pos + 1) { error = "empty name '[]'" + At(pos); return std::string_view::npos; }
        token.kind = TokenKind::BracketName;
        token.text = std::string(sql.substr(pos + 1, close - pos - 1));
        return close + 1;
    }
    if (c == '\'' || c == '"') {
        token.kind = TokenKind::Text;
        const std::size_t end = ReadQuoted(sql, pos, token.text);
        if (end == std::string_view::npos) error = std::string("missing closing quote ") + c + At(pos);
        return end;
    }
    // A '.' starts a number only when a digit follows; a lone one falls through to the unexpected
    // character message. A leading sign is not part of the number: "-5" gives the symbol '-' and
    // then 5.
    if (IsDigit(c) || (c == '.' && pos + 1 < sql.size() && IsDigit(sql[pos + 1]))) {
        const std::size_t end = ReadNumber(sql, pos);
        token.kind = TokenKind::Number;
        token.text = std::string(sql.substr(pos, end - pos));
        if (!orvia::ParseDouble(token.text, token.number)) { error = "bad number" + At(pos); return std::string_view::npos; }
        // Refuses "12abc" and "1.2.3" here, instead of letting them pass as two neighbouring
        // tokens.
        if (end < sql.size() && (ContinuesWord(sql, end) || sql[end] == '.')) {
            error = "number run into a name" + At(pos);
            return std::string_view::npos;
        }
        return end;
    }
    if (StartsWord(sql, pos)) {
        const std::size_t end = ReadWord(sql, pos);
        token.kind = TokenKind::Word;
        token.text = std::string(sql.substr(pos, end - pos));
        return end;
    }
    if (const std::size_t n = SymbolLength(sql, pos); n > 0) {
        token.kind = TokenKind::Symbol;
        token.text = std::string(sql.substr(pos, n));
        return pos + n;
    }
    // Steps over a whole code point so that the message quotes the complete character and not just
    // its first byte.
    std::size_t next = pos;
    NextCodePoint(sql, next);
    error = "unexpected character '" + std::string(sql.substr(pos, next - pos)) + "'" + At(pos);
    return std::string_view::npos;
}

// Changes ASCII letters only and leaves other bytes as they are, which is enough for keywords and
// independent of the locale.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool Tokenize(std::string_view sql, std::vector<Token>& out, std::string& error) {
    out.clear();
    std::size_t pos = 0;
    while (true) {
        while (pos < sql.size() && IsBlank(sql[pos])) ++pos;
        if (pos == sql.size()) break;
        Token token;
        pos = ReadToken(sql, pos, token, error);
        // The tokens read before the failure remain in out.
        if (pos == std::string_view::npos) return false;
        out.push_back(std::move(token));
    }
    // The closing End token carries the length of the statement as its offset, so a message about
    // a missing part can point to the end.
    Token end;
    end.offset = sql.size();
    out.push_back(end);
    return true;
}

// upperWord must be given in ASCII capitals, because only the token's side is converted.
bool IsKeyword(const Token& token, std::string_view upperWord) {
    if (token.kind != TokenKind::Word || token.text.size() != upperWord.size()) return false;
    for (std::size_t i = 0; i < upperWord.size(); ++i) {
        if (UpperAscii(token.text[i]) != upperWord[i]) return false;
    }
    return true;
}

// Goes through IsKeyword, so a bracketed [Order] is not reserved and stays usable as a name.
bool IsReservedWord(const Token& token) {
    static constexpr std::array<std::string_view, 36> kReserved = {
        "SELECT", "FROM", "WHERE", "GROUP", "BY", "ORDER", "ASC", "DESC", "AND", "OR", "NOT", "LIKE",
        "DISTINCT", "DISTINCTROW", "TOP", "AS", "IN", "IS", "NULL", "BETWEEN", "HAVING", "UNION",
        "JOIN", "INNER", "LEFT", "RIGHT", "ON", "INTO", "TRUE", "FALSE", "XOR", "EQV", "IMP", "MOD",
        "ALL", "EXISTS"};
    for (std::string_view word : kReserved) {
        if (IsKeyword(token, word)) return true;
    }
    return false;
}

}  // namespace korvel
