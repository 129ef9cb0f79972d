/*
 * Feeds statements and criteria to ParseSelect and ParseCriteria and checks either the parts of
 * the result or the reason for a refusal; no table is read and no condition is evaluated. Accepted
 * statements are compared clause by clause, refused ones by a piece of their message, so rewording
 * a parser error breaks these tests. Criteria are checked as trees of Condition nodes with their
 * operands.
 */
#include "dbaccess/sql_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

// Writes each sort key as "column ASC" or "column DESC", so a key given without a direction shows
// up as ASC and the whole list can be compared at once.
std::vector<std::string> OrderText(const SelectQuery& q) {
    std::vector<std::string> out;
    for (const OrderKey& k : q.orderBy) out.push_back(k.column + (k.descending ? " DESC" : " ASC"));
    return out;
}

TEST(SqlParse, AcceptsTheStatementsTheProgramsSend) {
    struct Case {
        const char* sql;
        std::string table;
        std::vector<std::string> columns;
        std::vector<std::string> groupBy;
        std::vector<std::string> order;
        bool hasWhere;
    };
    // An empty column list stands for SELECT *. Names are expected without their brackets, and
    // inside brackets even a semicolon or a blank belongs to the name. A direction applies to its
    // own key only: "b DESC, a" gives "b DESC" and "a ASC". Keywords may be in lower case, and one
    // closing semicolon is accepted.
    const Case cases[] = {
        {"SELECT * FROM [Luminaires$]", "Luminaires$", {}, {}, {}, false},
        {"SELECT * FROM Luminaires ORDER BY [Výrobce] ASC", "Luminaires", {}, {}, {"Výrobce ASC"}, false},
        {"SELECT * FROM Luminaires ORDER BY [Výrobce],[Skupina] ASC", "Luminaires", {}, {},
         {"Výrobce ASC", "Skupina ASC"}, false},
        {"SELECT [Skupina],[Podskupina],[Oddíl] FROM [Luminaires$] GROUP BY [Skupina],[Podskupina],[Oddíl] ",
         "Luminaires$", {"Skupina", "Podskupina", "Oddíl"}, {"Skupina", "Podskupina", "Oddíl"}, {}, false},
        {"SELECT * FROM [Luminaires$] WHERE Skupina=20 AND [Věta]=7", "Luminaires$", {}, {}, {}, true},
        {"SELECT * FROM [Lamps$] WHERE Skupina=20 AND Podskupina=3 ", "Lamps$", {}, {}, {}, true},
        {"select [Výkon;0], Kód from [Tab 1; ř] where not ([a] = 'x''y' or b <> \"q\") order by Kód desc ;",
         "Tab 1; ř", {"Výkon;0", "Kód"}, {}, {"Kód DESC"}, true},
        {"SELECT * FROM t WHERE a >= -2.5e1 AND b NOT LIKE 'x?' OR (c < .5)", "t", {}, {}, {}, true},
        {"SELECT a FROM t GROUP BY a, b ORDER BY b DESC, a", "t", {"a"}, {"a", "b"}, {"b DESC", "a ASC"}, false},
    };
    for (const Case& c : cases) {
        SelectQuery q;
        std::string error;
        // ASSERT ends the test at the first refused statement, since the query's parts would mean
        // nothing after a failed parse.
        ASSERT_TRUE(ParseSelect(c.sql, q, error)) << c.sql << ": " << error;
        EXPECT_EQ(q.table, c.table) << c.sql;
        EXPECT_EQ(q.columns, c.columns) << c.sql;
        EXPECT_EQ(q.groupBy, c.groupBy) << c.sql;
        EXPECT_EQ(OrderText(q), c.order) << c.sql;
        // Only the presence of a WHERE clause is checked here; a query without one carries the
        // kind Always. The shape of the tree is left to the criteria test below.
        EXPECT_EQ(q.where.kind != Condition::Kind::Always, c.hasWhere) << c.sql;
    }
}

TEST(SqlParse, RefusesWhatTheSubsetDoesNotCover) {
    struct Case { const char* sql; const char* reason; };
    // Each reason names the point where parsing has to stop. In "a == 1" the first = is already a
    // complete operator, so the second one stands where an operand is due. In "20AND" the letters
    // touch the number, which is refused rather than split into two words.
    const Case cases[] = {
        {"", "expected SELECT"},
        {"UPDATE t SET a = 1", "expected SELECT"},
        {"SELECT * FROM", "expected a table name"},
        {"SELECT DISTINCT a FROM t", "expected a column name"},         // reserved word
        {"SELECT a AS b FROM t", "expected FROM"},                       // aliases
        {"SELECT * FROM a, b", "expected the end"},                      // joins
        {"SELECT * FROM t; DROP TABLE t", "expected the end"},           // a second statement
        {"SELECT * FROM Luminaires$", "unexpected character '$'"},       // needs brackets
        {"SELECT * FROM [t WHERE a=1", "missing ']'"},
        {"SELECT * FROM t WHERE [] = 1", "empty name"},
        {"SELECT * FROM t WHERE a = 'abc", "missing closing quote"},
        {"SELECT * FROM t WHERE a = ", "expected a column name, a number or a text"},
        {"SELECT * FROM t WHERE a == 1", "expected a column name, a number or a text"},
        {"SELECT * FROM t WHERE a IN (1, 2)", "expected a comparison operator"},
        {"SELECT * FROM t WHERE Len(a) = 1", "expected a comparison operator"},  // functions
        {"SELECT * FROM t WHERE a = #2020-01-01#", "unexpected character '#'"},   // date literals
        {"SELECT * FROM t WHERE a = 2 × 3", "unexpected character '×'"},      // arithmetic
        {"SELECT * FROM t WHERE (a = 1", "expected ')'"},
        {"SELECT * FROM t WHERE a = 20AND b = 1", "number run into a name"},
        {"SELECT * FROM t WHERE a = - b", "expected a number after the sign"},
        {"SELECT * FROM t WHERE a LIKE b", "expected a quoted pattern"},
        {"SELECT * FROM t WHERE a LIKE '[abc'", "missing ']'"},
        {"SELECT * FROM t WHERE a LIKE '[z-a]'", "reversed range"},
        {"SELECT * FROM t GROUP BY a", "SELECT * cannot be grouped"},
        {"SELECT a, b FROM t GROUP BY a", "[b] is selected but not grouped"},
        {"SELECT a FROM t GROUP BY a ORDER BY b", "[b] is sorted but not grouped"},
        {"SELECT * FROM t ORDER a", "expected BY"},
    };
    for (const Case& c : cases) {
        SelectQuery q;
        std::string error;
        EXPECT_FALSE(ParseSelect(c.sql, q, error)) << c.sql;
        // The reason is searched for inside the message, so the parser may add details around it
        // without breaking the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.sql << " gave: " << error;
    }
}

TEST(SqlParse, CriteriaKeepPrecedenceAndOperands) {
    Condition c;
    std::string error;
    // The same c is filled three times in this test, so each parse has to replace the tree left by
    // the one before.
    ASSERT_TRUE(ParseCriteria("[Věta]=7", c, error)) << error;
    ASSERT_EQ(c.kind, Condition::Kind::Compare);
    EXPECT_EQ(c.left.kind, Operand::Kind::Column);
    EXPECT_EQ(c.left.text, "Věta");
    EXPECT_EQ(c.right.kind, Operand::Kind::Number);
    EXPECT_EQ(c.right.number, 7);

    // NOT binds tighter than AND, AND tighter than OR; chains stay flat.
    ASSERT_TRUE(ParseCriteria("NOT a=1 AND b=2 AND c=3 OR d='x'", c, error)) << error;
    // The expected tree is Or(And(Not(a=1), b=2, c=3), d='x'). Both ANDs share one node with three
    // children instead of nesting in pairs.
    ASSERT_EQ(c.kind, Condition::Kind::Or);
    ASSERT_EQ(c.children.size(), 2u);
    const Condition& both = c.children[0];
    ASSERT_EQ(both.kind, Condition::Kind::And);
    ASSERT_EQ(both.children.size(), 3u);
    EXPECT_EQ(both.children[0].kind, Condition::Kind::Not);
    EXPECT_EQ(c.children[1].right.kind, Operand::Kind::Text);

    ASSERT_TRUE(ParseCriteria("Kód = -12", c, error)) << error;
    EXPECT_EQ(c.left.text, "Kód");
    // The minus sign becomes part of the number operand, so no separate negation node is needed.
    EXPECT_EQ(c.right.number, -12);
}

TEST(SqlParse, CriteriaRefuseStatementsAndEmptyText) {
    // Criteria are a bare condition: a semicolon, a second condition without AND or OR, and a lone
    // column without a comparison are each refused, as is text made of blanks only.
    const char* refused[] = {"", "   ", "SELECT * FROM t", "[a]=1;", "[a]=1 [b]=2", "[a]"};
    for (const char* text : refused) {
        Condition c;
        std::string error;
        EXPECT_FALSE(ParseCriteria(text, c, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Hostile nesting is refused instead of exhausting the stack.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "(";
    Condition c;
    std::string error;
    EXPECT_FALSE(ParseCriteria(deep + "a=1", c, error));
    // The text lacks its closing brackets as well and would be refused for that alone, so the
    // message is checked to show that the depth was the reason.
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

}  // namespace
}  // namespace korvel
