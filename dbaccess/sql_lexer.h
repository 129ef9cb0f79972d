#pragma once
// Tokens of the SQL and filter subset the table engine understands.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

enum class TokenKind {
    End,          // after the last token
    Word,         // bare name or keyword: letters (any script), digits, '_'
    BracketName,  // [any text but ']'], text without the brackets
    Text,         // 'text' or "text", with the doubled quote undone
    Number,       // 12, 2.5, .5, 1e3 (no sign)
    Symbol,       // = <> < > <= >= ( ) , ; * - +
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;     // name, text, symbol or the number as written
    double number = 0;    // TokenKind::Number only
    std::size_t offset = 0;  // byte offset in the statement, for messages
};

// Splits a statement into tokens ending with one End token. Returns false
// with a message for a character outside the subset, an unterminated text or
// bracket, an empty bracket or a number run into a name.
bool Tokenize(std::string_view sql, std::vector<Token>& out, std::string& error);

// True when the token is the bare word `upperWord` in any letter case
// (keywords are case-insensitive, bracketed names never are keywords).
bool IsKeyword(const Token& token, std::string_view upperWord);

// True for the words that may not be used as a bare name: the keywords of the
// subset and those of the statements it refuses (so "SELECT DISTINCT a ..."
// is refused rather than read as a column named DISTINCT).
bool IsReservedWord(const Token& token);

}  // namespace korvel
