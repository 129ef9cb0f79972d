#pragma once
// The printed report as a function of the document and a page number.
#include "report/core/report_context.h"

namespace orvia::report {

// Lays out the whole report; with countOnly nothing is written. Returns
// the number of pages. The pass's view state is put back on return.
int PrintReport(ReportContext& c, int requestedPage, bool countOnly);

// Counting passes until the page count and the contents lists stop
// changing (the contents page may grow by the entries of the first pass,
// which would lose the last pages); returns the page count.
int CountReportPages(ReportContext& c);

}  // namespace orvia::report
