/*
 * Holds the registered document as a plain pointer, without owning it, beside two CAD settings.
 */
#include "document/doc_globals.h"

namespace orvia::document {
namespace {
COrviaDoc* g_pDoc = nullptr;
}  // namespace

COrviaDoc* Doc() { return g_pDoc; }
void SetDoc(COrviaDoc* doc) { g_pDoc = doc; }

std::string g_bstrIcadKey = kDefaultIcadKey;
int g_bAcadUnicode = 0;

}  // namespace orvia::document
