/*
 * Runs a SELECT over a table held in memory and decides whether a single row meets a condition.
 * ExecuteSelect first turns names into column indices, then works on row indices alone: WHERE
 * picks them, grouping thins them, sorting reorders them, and cell values are copied only at the
 * end. Each row is judged by Matches, which checks the column names and hands the condition tree
 * to an Evaluator built for that one call. Errors travel as text in a shared string, so an empty
 * string after a false result means "no match" rather than failure. CompareValues and SortRowsBy
 * must agree on ranks and order.
 */
#include "dbaccess/sql_eval.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "dbaccess/czech_collation.h"
#include "platform/format.h"

namespace korvel {
namespace {

// Three-valued logic: a comparison with a missing value is neither true nor
// false, so neither a condition nor its negation picks such a row.
enum class Truth { False, True, Unknown };

Truth FromBool(bool b) { return b ? Truth::True : Truth::False; }

// Returns -1 for an unknown name. When two columns share a stored name, the first one is always
// taken.
int FindColumn(const std::vector<DbColumn>& columns, const std::string& name) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].storedName == name) return static_cast<int>(i);
    }
    return -1;
}

// Booleans count as the engine's -1 for true, so "[Flag] = -1" finds them
// and true sorts before false.
double NumberOf(const DbValue& v) {
    if (v.type == kVtBool) return v.i != 0 ? -1.0 : 0.0;
    return v.AsDouble();
}

// Equal values give 0, but so does a NaN on either side, so callers deal with NaN before they get
// here.
int CompareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

class Evaluator {
public:
    Evaluator(const std::vector<DbColumn>& columns, const std::vector<DbValue>& row, std::string& error)
        : columns_(columns), row_(row), error_(error) {}

    // Unknown with error_ set on a bad column name.
    Truth Evaluate(const Condition& c) {
        switch (c.kind) {
            case Condition::Kind::Always: return Truth::True;
            case Condition::Kind::Compare: return Compare(c);
            case Condition::Kind::Like: return Like(c);
            // A Not node must have at least one child, of which the first is read. After a failed
            // child the result stays Unknown, since Not leaves that value alone.
            case Condition::Kind::Not: return Not(Evaluate(c.children.front()));
            case Condition::Kind::And: return Combine(c, Truth::False);
            case Condition::Kind::Or: return Combine(c, Truth::True);
        }
        return Truth::Unknown;
    }

private:
    static Truth Not(Truth t) {
        return t == Truth::Unknown ? t : FromBool(t == Truth::False);
    }

    // AND stops at the first false, OR at the first true.
    Truth Combine(const Condition& c, Truth decisive) {
        // Starts from the neutral value, so an And without children is true and an Or without
        // children is false.
        Truth result = decisive == Truth::False ? Truth::True : Truth::False;
        for (const Condition& child : c.children) {
            const Truth t = Evaluate(child);
            // Has to come before the result is used: an Unknown caused by a bad column name must
            // end the evaluation, while an Unknown caused by a missing value must not.
            if (!error_.empty()) return Truth::Unknown;
            if (t == decisive) return decisive;
            // Keeps going after an Unknown because a later child can still decide. For Unknown AND
            // False the loop reaches the False and returns it; for Unknown AND True it ends with
            // Unknown.
            if (t == Truth::Unknown) result = Truth::Unknown;
        }
        return result;
    }

    bool Value(const Operand& o, DbValue& out) {
        switch (o.kind) {
            case Operand::Kind::Number: out = DbValue::Real(o.number); return true;
            case Operand::Kind::Text: out = DbValue::Text(o.text); return true;
            case Operand::Kind::Column: break;
        }
        const int index = FindColumn(columns_, o.text);
        if (index < 0) {
            error_ = "unknown column [" + o.text + "]";
            return false;
        }
        const auto i = static_cast<std::size_t>(index);
        // The index is valid for the column list but the row may be shorter, so the bound is
        // checked against the row itself.
        out = i < row_.size() ? row_[i] : DbValue::Empty();
        return true;
    }

    Truth Compare(const Condition& c) {
        DbValue a, b;
        // An error on the left side skips the right one, so the message names the first bad
        // column.
        if (!Value(c.left, a) || !Value(c.right, b)) return Truth::Unknown;
        int order = 0;
        if (!ThreeWay(a, b, order)) return Truth::Unknown;
        switch (c.op) {
            case CompareOp::Equal: return FromBool(order == 0);
            case CompareOp::NotEqual: return FromBool(order != 0);
            case CompareOp::Less: return FromBool(order < 0);
            case CompareOp::Greater: return FromBool(order > 0);
            case CompareOp::LessEqual: return FromBool(order <= 0);
            case CompareOp::GreaterEqual: return FromBool(order >= 0);
        }
        return Truth::Unknown;
    }

    // False when the two values cannot be compared (a missing value, a text
    // that is no number against a number, NaN).
    static bool ThreeWay(const DbValue& a, const DbValue& b, int& order) {
        if (a.IsNullOrEmpty() || b.IsNullOrEmpty()) return false;
        // Two texts are never read as numbers, even when both hold digits. Only a text facing a
        // number takes the numeric path below, so '5' against 5.0 compares as 5 with 5.
        if (a.IsText() && b.IsText()) {
            order = CompareCzechIgnoreCase(a.s, b.s);
            return true;
        }
        double x = 0, y = 0;
        if (!AsNumber(a, x) || !AsNumber(b, y) || std::isnan(x) || std::isnan(y)) return false;
        order = CompareNumbers(x, y);
        return true;
    }

    static bool AsNumber(const DbValue& v, double& out) {
        if (v.IsText()) return orvia::ParseDouble(v.s, out);
        if (!v.IsNumeric()) return false;
        out = NumberOf(v);
        return true;
    }

    Truth Like(const Condition& c) {
        DbValue v;
        if (!Value(c.left, v)) return Truth::Unknown;
        // Missing values leave before the negation is applied, so NOT LIKE does not pick them
        // either.
        if (v.IsNullOrEmpty() || !(v.IsText() || v.IsNumeric())) return Truth::Unknown;
        // A numeric cell is matched by its printed form: 2.50 becomes "2.5", and a true Boolean
        // becomes "-1" because it passes through NumberOf.
        const std::string text = v.IsText() ? v.s : orvia::Format("%.15g", NumberOf(v));
        // Only the cell's text is folded here, so the compiled pattern must already hold folded
        // characters for the match to ignore case.
        const bool match = LikeMatch(Folded(text), c.compiled);
        return FromBool(match != c.negated);
    }

    static std::u32string Folded(const std::string& text) {
        std::u32string out;
        std::size_t pos = 0;
        while (pos < text.size()) out += FoldCase(NextCodePoint(text, pos));
        return out;
    }

    static bool MatchesOne(const LikeElement& e, char32_t c) {
        switch (e.kind) {
            case LikeElement::Kind::AnyOne: return true;
            case LikeElement::Kind::Digit: return c >= '0' && c <= '9';
            case LikeElement::Kind::Char: return e.ch == c;
            case LikeElement::Kind::Class: {
                // Both ends of a range belong to it. A class without ranges matches no character,
                // or every character when negated.
                const bool inside = std::any_of(e.ranges.begin(), e.ranges.end(),
                                                [c](const auto& r) { return c >= r.first && c <= r.second; });
                return inside != e.negated;
            }
            // LikeMatch handles runs before it calls this function, so a run never consumes a
            // single character here.
            case LikeElement::Kind::AnyRun: break;
        }
        return false;
    }

    // Whole-text wildcard match; on a mismatch after a '*' the '*' takes one
    // more character and the rest is tried again (linear in practice).
    static bool LikeMatch(const std::u32string& s, const std::vector<LikeElement>& p) {
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t si = 0, pi = 0, starP = kNone, starS = 0;
        while (si < s.size()) {
            if (pi < p.size() && p[pi].kind == LikeElement::Kind::AnyRun) {
                starP = pi++;
                // The run begins by taking nothing; this is the text position from which it grows
                // on each retry.
                starS = si;
            } else if (pi < p.size() && MatchesOne(p[pi], s[si])) {
                ++si;
                ++pi;
            } else if (starP != kNone) {
                pi = starP + 1;
                si = ++starS;
            } else {
                return false;
            }
        }
        while (pi < p.size() && p[pi].kind == LikeElement::Kind::AnyRun) ++pi;
        // With the text used up, whatever is left of the pattern may only be runs, since those
        // alone can match nothing.
        return pi == p.size();
    }

    // References, not copies: the columns, the row and the error string must outlive the
    // evaluator.
    const std::vector<DbColumn>& columns_;
    const std::vector<DbValue>& row_;
    std::string& error_;
};

// Appends one index per name in the order of the names, keeping duplicates, so position k in the
// result still belongs to name k. On failure the indices found so far stay in the vector.
bool ResolveAll(const std::vector<std::string>& names, const std::vector<DbColumn>& columns,
                std::vector<std::size_t>& indices, std::string& error) {
    for (const std::string& name : names) {
        const int index = FindColumn(columns, name);
        if (index < 0) {
            error = "unknown column [" + name + "]";
            return false;
        }
        indices.push_back(static_cast<std::size_t>(index));
    }
    return true;
}

// Grouping key of one value: values that '=' finds equal share a key (texts
// folded to one case), so "Abc" and "ABC" form one group.
struct GroupKey {
    int rank = 0;  // 0 null/empty, 1 number, 2 text
    double number = 0;
    std::u32string text;
    friend bool operator<(const GroupKey& a, const GroupKey& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.number != b.number) return CompareNumbers(a.number, b.number) < 0;
        return a.text < b.text;
    }
};

GroupKey KeyOf(const DbValue& v) {
    GroupKey key;
    if (v.IsText()) {
        key.rank = 2;
        std::size_t pos = 0;
        while (pos < v.s.size()) key.text += FoldCase(NextCodePoint(v.s, pos));
    } else if (v.IsNumeric()) {
        key.rank = 1;
        // NaN takes the key of 0. Left as NaN it would be equivalent to every other number in
        // operator<, which would break the ordering std::map depends on.
        key.number = std::isnan(NumberOf(v)) ? 0 : NumberOf(v);
    }
    return key;
}

// Returns a reference, so a cell missing from a short row needs an object that lives on after the
// call; the static one serves every such case.
const DbValue& Cell(const std::vector<DbValue>& row, std::size_t i) {
    static const DbValue kEmpty;
    return i < row.size() ? row[i] : kEmpty;
}

// Indices of the first row of each distinct group, in the order first seen.
std::vector<std::size_t> FirstOfGroups(const DbTable& source, const std::vector<std::size_t>& rows,
                                       const std::vector<std::size_t>& groupColumns) {
    std::map<std::vector<GroupKey>, bool> seen;
    std::vector<std::size_t> out;
    for (std::size_t r : rows) {
        std::vector<GroupKey> key;
        key.reserve(groupColumns.size());
        for (std::size_t c : groupColumns) key.push_back(KeyOf(Cell(source.rows[r], c)));
        // emplace reports true only for a key not met before, so later rows of the same group are
        // dropped and the input order is kept.
        if (seen.emplace(std::move(key), true).second) out.push_back(r);
    }
    return out;
}

}  // namespace

bool Matches(const Condition& condition, const std::vector<DbColumn>& columns, const std::vector<DbValue>& row,
             std::string& error) {
    error.clear();
    // Checked up front so that a bad name is reported whatever the row holds,
    // not only when evaluation happens to reach it.
    if (!CheckConditionColumns(condition, columns, error)) return false;
    const Truth t = Evaluator(columns, row, error).Evaluate(condition);
    return error.empty() && t == Truth::True;
}

// Walks the whole tree and stops at the first unknown name. It leaves the error untouched on
// success, so callers that test the string must empty it beforehand.
bool CheckConditionColumns(const Condition& condition, const std::vector<DbColumn>& columns, std::string& error) {
    const auto check = [&](const Operand& o) {
        if (o.kind != Operand::Kind::Column || FindColumn(columns, o.text) >= 0) return true;
        error = "unknown column [" + o.text + "]";
        return false;
    };
    if (condition.kind == Condition::Kind::Compare && !(check(condition.left) && check(condition.right))) return false;
    // A Like node reads only its left operand; its pattern is compiled separately and names no
    // column.
    if (condition.kind == Condition::Kind::Like && !check(condition.left)) return false;
    return std::all_of(condition.children.begin(), condition.children.end(),
                       [&](const Condition& child) { return CheckConditionColumns(child, columns, error); });
}

int CompareValues(const DbValue& a, const DbValue& b) {
    // Rank decides before value, so the text "10" sorts after the number 200. Unlike WHERE,
    // sorting never reads a text as a number, which would make the order inconsistent across mixed
    // cells.
    const auto rank = [](const DbValue& v) { return v.IsNullOrEmpty() ? 0 : (v.IsNumeric() ? 1 : (v.IsText() ? 2 : 0)); };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 2) return CompareCzech(a.s, b.s);
    if (ra == 1) {
        const double x = NumberOf(a), y = NumberOf(b);
        // NaN sorts before every number so that the order stays total.
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? -1 : 1);
        return CompareNumbers(x, y);
    }
    return 0;
}

namespace {

// A cell as the sort compares it: its rank in CompareValues, and its number
// or its text's collation key.
struct SortCell {
    int rank = 0;
    double number = 0;
    // Filled only for rank 2, which is why the comparison may dereference it once both ranks are
    // known to be 2.
    std::optional<CzechSortKey> key;
};

SortCell MakeSortCell(const DbValue& v) {
    SortCell cell;
    // Must give the same ranks as CompareValues, or the prepared sort would drift from the order
    // promised for it.
    cell.rank = v.IsNullOrEmpty() ? 0 : (v.IsNumeric() ? 1 : (v.IsText() ? 2 : 0));
    if (cell.rank == 1) cell.number = NumberOf(v);
    if (cell.rank == 2) cell.key.emplace(v.s);
    return cell;
}

// CompareValues on prepared cells.
int CompareSortCells(const SortCell& a, const SortCell& b) {
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.rank == 2) return CompareCzech(*a.key, *b.key);
    if (a.rank == 1) {
        const double x = a.number, y = b.number;
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? -1 : 1);
        return CompareNumbers(x, y);
    }
    return 0;
}

}  // namespace

void SortRowsBy(const std::vector<std::vector<DbValue>>& table, const std::vector<std::size_t>& columns,
                const std::vector<bool>& descending, std::vector<std::size_t>& rows) {
    if (columns.empty() || rows.size() < 2) return;
    // cells[r * columns + k]: the prepared cell of row rows[r], order column k.
    std::vector<SortCell> cells;
    cells.reserve(rows.size() * columns.size());
    for (const std::size_t r : rows) {
        for (const std::size_t c : columns) cells.push_back(MakeSortCell(Cell(table[r], c)));
    }
    // Sorts positions within rows rather than table indices, because cells is laid out by
    // position. With rows {7, 3} and a resulting order of {1, 0}, rows becomes {3, 7}.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // With two order columns, position 3 and k = 1 lead to cells[7].
            const int c = CompareSortCells(cells[x * columns.size() + k], cells[y * columns.size() + k]);
            // The first column that differs decides. Descending flips the test instead of
            // reversing the result, so tied rows keep their earlier order; descending needs an
            // entry for each column.
            if (c != 0) return descending[k] ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<std::size_t> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order) sorted.push_back(rows[i]);
    rows = std::move(sorted);
}

bool ExecuteSelect(const SelectQuery& query, const DbTable& source, DbTable& result, std::string& error) {
    // Cleared before source is read, so result and source must be different tables.
    result = DbTable{};
    std::vector<std::size_t> projection, groupColumns, orderColumns;
    // An empty column list selects every source column in its stored order.
    if (query.columns.empty()) {
        projection.resize(source.columns.size());
        std::iota(projection.begin(), projection.end(), std::size_t{0});
    } else if (!ResolveAll(query.columns, source.columns, projection, error)) {
        return false;
    }
    std::vector<std::string> orderNames;
    for (const OrderKey& k : query.orderBy) orderNames.push_back(k.column);
    // All names are resolved before a row is touched, so an unknown one is reported even for an
    // empty table.
    if (!ResolveAll(query.groupBy, source.columns, groupColumns, error) ||
        !ResolveAll(orderNames, source.columns, orderColumns, error) ||
        !CheckConditionColumns(query.where, source.columns, error)) {
        return false;
    }

    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < source.rows.size(); ++r) {
        if (Matches(query.where, source.columns, source.rows[r], error)) rows.push_back(r);
        if (!error.empty()) return false;
    }
    // Grouping comes before sorting, so ORDER BY arranges the groups but has no say in which row
    // represents each.
    if (!groupColumns.empty()) rows = FirstOfGroups(source, rows, groupColumns);
    std::vector<bool> descending;
    for (const OrderKey& k : query.orderBy) descending.push_back(k.descending);
    // Sorting uses the source rows, so a query may order by a column it does not select.
    SortRowsBy(source.rows, orderColumns, descending, rows);

    // Nothing below can report an error, which is why result is filled only from here on.
    for (std::size_t c : projection) result.columns.push_back(source.columns[c]);
    result.rows.reserve(rows.size());
    for (std::size_t r : rows) {
        std::vector<DbValue> out;
        out.reserve(projection.size());
        for (std::size_t c : projection) out.push_back(Cell(source.rows[r], c));
        result.rows.push_back(std::move(out));
    }
    return true;
}

}  // namespace korvel
