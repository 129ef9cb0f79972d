#include "tableeditor/core/file_backup.h"

#include "platform/temp_files.h"
#include "tableeditor/core/table_document.h"

namespace tabulo {

PendingBackup::~PendingBackup() { Drop(); }

bool PendingBackup::Prepare(FileSteps& files, const std::string& file) {
    Drop();
    files_ = &files;
    backup_ = NameFor(file);
    // A temporary name of the kind a later save removes when this process
    // died before it could.
    copy_ = orvia::TempNameFor(backup_, 0);
    if (files.Copy(file, copy_)) return true;
    Drop();
    return false;
}

bool PendingBackup::Keep() {
    if (!files_ || copy_.empty()) return false;
    const bool kept = files_->Rename(copy_, backup_);
    if (kept) copy_.clear();
    Drop();
    return kept;
}

void PendingBackup::Drop() {
    if (files_ && !copy_.empty()) files_->Remove(copy_);
    copy_.clear();
}

}  // namespace tabulo
