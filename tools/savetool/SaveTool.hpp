// savetool: inspect and repair save files.
//   savetool show FILE    prints the progress record as JSON, exit 0; or why
//                         the file is not a readable save, exit 1
//   savetool write FILE   reads that JSON on standard input and writes FILE
//                         (atomically), exit 0; bad JSON: exit 1, FILE untouched
// Usage errors exit 2.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `program` names the tool in its usage text.
int runSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                const std::string& program = "savetool");
