#pragma once
// The driver of Excel 8.0 workbooks (.xls): connect strings that contain
// "Excel" ("Excel 8.0", which both programs use, optionally followed by
// ";"-separated parameters). The workbook's sheets are its tables (see
// xls_database.h for the table view and when changes reach the file).
//
// Opening a workbook that does not exist (and is not opened read-only)
// gives an empty workbook, as the workbook engine makes a missing workbook
// on its first write: the file appears when its first sheet is written. A
// file that exists but is no workbook is refused, never overwritten.
#include "dbaccess/db_driver.h"

namespace korvel {

class XlsDriver : public DbDriver {
public:
    static bool IsWorkbookConnect(const std::string& connect);

    bool Accepts(const std::string& path, const std::string& connect, std::string_view header) const override;
    std::unique_ptr<DbDatabase> Open(const OpenRequest& request, DbError& error) override;
    bool CanCreate(const std::string& path, const std::string& connect) const override;
    std::unique_ptr<DbDatabase> Create(const std::string& path, const std::string& connect,
                                       DbError& error) override;
};

}  // namespace korvel
