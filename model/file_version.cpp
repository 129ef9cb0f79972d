/*
 * Defines the one instance of the version that FileVersionScope switches.
 */
#include "model/file_version.h"

namespace orvia::model {

int g_nFileVersion = kCurrentFileVersion;

}  // namespace orvia::model
