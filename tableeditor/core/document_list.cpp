/*
 * Carries out file operations that report failure as false, and keeps the list of documents used
 * to find a file shown twice. The list holds plain pointers and deletes none of them, so a
 * document must be removed before it is destroyed.
 */
#include "tableeditor/core/table_document.h"

#include "tableeditor/core/file_path.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace tabulo {

namespace fs = std::filesystem;

// ------------------------------------------------------------ FileSteps

bool FileSteps::Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

// A file that is already gone counts as removed, since only a real error sets the code.
bool FileSteps::Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

bool FileSteps::Copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// ------------------------------------------------------------ DocumentList

void DocumentList::Add(TableDocument* doc) {
    if (std::find(docs_.begin(), docs_.end(), doc) == docs_.end()) docs_.push_back(doc);
}

void DocumentList::Remove(TableDocument* doc) { docs_.erase(std::remove(docs_.begin(), docs_.end(), doc), docs_.end()); }

TableDocument* DocumentList::FindOther(const std::string& path, const TableDocument* self) const {
    const auto others = OthersOn(path, self);
    return others.empty() ? nullptr : others.front();
}

// Both sides are made canonical at each call, so a relative name matches the full one. A null
// `self` excludes no document.
std::vector<TableDocument*> DocumentList::OthersOn(const std::string& given, const TableDocument* self) const {
    const std::string path = CanonicalPath(given);
    std::vector<TableDocument*> found;
    for (TableDocument* d : docs_) {
        if (d != self && !d->Closed() && d->BackedByFile() && CanonicalPath(d->Path()) == path) found.push_back(d);
    }
    return found;
}

}  // namespace tabulo
