#pragma once
// A project as JSON: every stored field, named by its member's name, in
// file order. Dumping a file and loading the JSON back gives a project
// that stores to the same bytes.
#include <string>

#include "model/project_file.h"

namespace orvia::model {

// "version" is the version of the file the project was loaded from; the
// other members follow the header record.
std::string ProjectToJson(const ProjectFile& project);

// Replaces out's header, luminaire types and rooms on success; a failure
// says the place and reason in its text and leaves out unchanged. The
// JSON must hold every stored member ("version" is not read: the JSON always
// holds the current layout).
Status ProjectFromJson(const std::string& text, ProjectFile& out);

}  // namespace orvia::model
