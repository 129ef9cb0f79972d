/*
 * Builds a two-level tree, manufacturers over subgroups, from the index database and two
 * workbooks. Both loaders run LoadCatalogue with their own table, query and group. It reads the
 * subgroup names, opens the index table and then the manufacturers' table, and walks the index
 * rows last, so a failure in one of these steps gives a tree without items and with the error in
 * its status. A missing name is no error: the code or key is shown instead.
 */
#include "dialogs/core/catalogue_trees.h"

#include "dbaccess/cdata.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/selection_queries.h"
#include "luminaires/manufacturers_table.h"
#include "luminaires/text_fields.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"

namespace orvia::dialogs {
namespace {


Status FileError(const std::string& path) {
    return Status::Error(kIdsCannotOpenFile, Format(LoadString(kIdsCannotOpenFile).c_str(), path.c_str()));
}

Status TableError(const std::string& table, const std::string& path) {
    return Status::Error(kIdsCannotOpenTable,
                         Format(LoadString(kIdsCannotOpenTable).c_str(), table.c_str(), path.c_str()));
}

struct SubgroupName {
    long number = 0;
    std::string name;
};

// The subgroups of one group of the groups' workbook: a row whose first
// column holds a number above 0 starts a group, the rows below it belong
// to it.
Status ReadSubgroupNames(const luminaires::DataLocation& where, long wanted, std::vector<SubgroupName>& out) {
    const std::string path = luminaires::GroupsWorkbookPath(where);
    CData db;
    if (db.Open(path, luminaires::kWorkbookConnect, 0, 1) != 1) return FileError(path);
    if (db.OpenTable(0) != 1) return TableError("0", path);
    // Stays 0 until the first group row, so rows above it match neither 10 nor 20 and are skipped.
    long group = 0;
    for (int row = 0; row < db.m_nRowCount; ++row) {
        std::string first;
        // A first cell without a positive number is not a heading; its row still counts to the
        // group above.
        if (db.GetStringValue(0, first, row) == 1 && luminaires::ParseLeadingInt(first) > 0) {
            group = luminaires::ParseLeadingInt(first);
            continue;
        }
        if (group != wanted) continue;
        std::string number, name;
        if (db.GetStringValue(1, number, row) != 1) number.clear();
        if (db.GetStringValue(2, name, row) != 1) name.clear();
        out.push_back({luminaires::ParseLeadingInt(number), name});
    }
    return Status::Ok();
}

std::string SubgroupText(const std::vector<SubgroupName>& names, long group, const std::string& key) {
    // The lamp key "10004" gives 10004 - 10 x 1000 = 4, and the name listed under 4 is returned;
    // without such a name the key itself becomes the text.
    const long subgroup = SubgroupOfKey(group, luminaires::ParseLeadingInt(key));
    for (const SubgroupName& n : names)
        if (n.number == subgroup) return n.name;
    return key;
}

CatalogueTree LoadCatalogue(const luminaires::DataLocation& where, const std::string& table, const std::string& query,
                            long group) {
    CatalogueTree tree;
    std::vector<SubgroupName> names;
    tree.status = ReadSubgroupNames(where, group, names);
    if (!tree.status) return tree;

    const std::string index = luminaires::IndexDatabaseFile(where);
    CData db;
    if (db.Open(index, "", 0, 1) != 1) {
        tree.status = FileError(index);
        return tree;
    }
    if (db.OpenTable(table, query) != 1) {
        tree.status = TableError(table, index);
        return tree;
    }
    luminaires::ManufacturersTable manufacturers;
    if (Status opened = manufacturers.Open(where); !opened) {
        tree.status = std::move(opened);
        return tree;
    }
    std::string previousCode;
    // Needed beside previousCode, which starts empty: an empty code in the first row would
    // otherwise look like a repeat, and back() below would be called on an empty list.
    bool any = false;
    for (int row = 0; row < db.m_nRowCount; ++row) {
        std::string code, key;
        // A row needs both code and key; one that lacks either is left out and does not end the
        // current manufacturer.
        if (db.GetStringValue(0, code, row) != 1 || db.GetStringValue(1, key, row) != 1) continue;
        // Only neighbouring rows are compared, so the query has to deliver equal codes one after
        // another; a code that came back later would start a second item.
        if (!any || code != previousCode) {
            const long number = luminaires::ParseLeadingInt(code);
            CatalogueItem item{code, number, {}};
            // Name() takes no number and speaks of the record that Find has just reached, so Find
            // goes first.
            if (manufacturers.Find(number))
                if (auto name = manufacturers.Name()) item.text = *name;
            tree.manufacturers.push_back(std::move(item));
            previousCode = code;
            any = true;
        }
        tree.manufacturers.back().children.push_back({SubgroupText(names, group, key), luminaires::ParseLeadingInt(key), {}});
    }
    return tree;
}

}  // namespace

long SubgroupOfKey(long group, long key) { return key - group * kGroupKeyFactor; }

CatalogueTree LoadLuminaireCatalogue(const luminaires::DataLocation& where) {
    return LoadCatalogue(where, "Luminaires", IndexLuminairesQuery(), kLuminaireGroup);
}

CatalogueTree LoadLightSourceCatalogue(const luminaires::DataLocation& where) {
    return LoadCatalogue(where, "Lamps", IndexLampsQuery(), kLampGroup);
}

}  // namespace orvia::dialogs
