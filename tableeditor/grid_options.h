#pragma once
// The options a grid window shows: its colours and grid lines, and the
// application's grid font. Applied when a table opens and after the
// options sheet's OK.
namespace tabulo {
struct COptions;
}
class QTableView;

void ApplyGridOptions(QTableView* table, const tabulo::COptions& options);
