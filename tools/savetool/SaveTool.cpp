/*
 * Converts a save's progress record to JSON and back, so that it can be read, edited and stored
 * again. Showing decodes the file's bytes into a record and prints its four members; writing
 * parses the same four from a stream, checks each, encodes the record in memory and only then
 * replaces the file. Either way, failures put one message on the error stream and return 1, and
 * wrong arguments return 2. The functions share no mutable state.
 */
#include "tools/savetool/SaveTool.hpp"

#include <climits>
#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/core/data/NrbfReader.hpp"
#include "game/vantrel/core/data/NrbfWriter.hpp"
#include "game/vantrel/core/data/SaveFolder.hpp"

namespace {

using nlohmann::json;

// 1 << 20 is 1,048,576 bytes. The limit is handed to the reader when showing; writing does not
// test against it.
constexpr size_t MaxSaveBytes = 1 << 20;

const char* const Usage =
    "usage: savetool show FILE     print the save's progress record as JSON\n"
    "       savetool write FILE    write a save from that JSON on standard input\n"
    "JSON: {\"gold\": 0, \"levelUnlock\": 0, \"listScoreLevel\": [...], \"listStartLevel\": [...]}\n";

// A list the record lacks prints as null. Since readList turns null into an empty list, showing
// and writing back does not keep the difference between absent and empty.
json listJson(const std::optional<std::vector<int32_t>>& list) { return list ? json(*list) : json(nullptr); }

// The JSON is printed only after reading and decoding have both succeeded, so a failed run leaves
// the output stream empty.
int show(const std::string& file, std::ostream& out, std::ostream& err) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (SaveFolder::readAll(file, MaxSaveBytes, bytes, error) != SaveFolder::Read::Ok) {
    err << "savetool: " << error << "\n";
    return 1;
  }
  NrbfReadResult r = NrbfReader::read(bytes);
  if (!r.ok) {
    err << "savetool: " << file << " is not a readable save: " << r.error << "\n";
    return 1;
  }
  // One member per line, each list on its own line: easy to read and to edit.
  out << "{\n  \"gold\": " << r.record.gold << ",\n  \"levelUnlock\": " << r.record.levelUnlock
      << ",\n  \"listScoreLevel\": " << listJson(r.record.listScoreLevel).dump()
      << ",\n  \"listStartLevel\": " << listJson(r.record.listStartLevel).dump() << "\n}\n";
  return 0;
}

// Leaves v unchanged on failure. The key is tested first because indexing a const json object with
// a missing key is undefined.
bool readInt(const json& j, const char* key, int32_t& v, std::string& error) {
  if (!j.contains(key)) {
    error = std::string("missing \"") + key + "\"";
    return false;
  }
  const json& x = j[key];
  // Fractions fail the integer test, even 1.0. The separate unsigned test catches values too large
  // for int64_t: 18446744073709551615 would convert to -1 and pass the signed range checks.
  if (!x.is_number_integer() || x.get<int64_t>() < INT32_MIN || x.get<int64_t>() > INT32_MAX ||
      (x.is_number_unsigned() && x.get<uint64_t>() > INT32_MAX)) {
    error = std::string("\"") + key + "\" must be a 32-bit integer";
    return false;
  }
  v = static_cast<int32_t>(x.get<int64_t>());
  return true;
}

bool readList(const json& j, const char* key, std::optional<std::vector<int32_t>>& list, std::string& error) {
  if (!j.contains(key)) {
    error = std::string("missing \"") + key + "\"";
    return false;
  }
  const json& x = j[key];
  if (x.is_null()) {  // stored as an empty list: the game pads it on loading
    list.emplace();
    return true;
  }
  if (!x.is_array()) {
    error = std::string("\"") + key + "\" must be a list of integers";
    return false;
  }
  list.emplace();
  for (size_t i = 0; i < x.size(); ++i) {
    // Wrapped as {"v": item} so that readInt can check a single element. Its message would name
    // "v", so it is replaced by one with the list and the index: [1, 2, 3.5] fails at index 2.
    json item = {{"v", x[i]}};
    int32_t v = 0;
    if (!readInt(item, "v", v, error)) {
      error = std::string("\"") + key + "\"[" + std::to_string(i) + "] must be a 32-bit integer";
      return false;
    }
    list->push_back(v);
  }
  return true;
}

int write(const std::string& file, std::istream& in, std::ostream& err) {
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions turned off, malformed text comes back as a discarded value, tested on the next
  // line.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    err << "savetool: standard input is not a JSON object\n";
    return 1;
  }
  // Rejecting unknown keys lets a misspelt name be reported as such. All four keys are required,
  // since readInt and readList fail on a missing one.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "gold" && it.key() != "levelUnlock" && it.key() != "listScoreLevel" && it.key() != "listStartLevel") {
      err << "savetool: unknown key \"" << it.key() << "\"\n";
      return 1;
    }
  SavedProgress record;
  std::string error;
  if (!readInt(j, "gold", record.gold, error) || !readInt(j, "levelUnlock", record.levelUnlock, error) ||
      !readList(j, "listScoreLevel", record.listScoreLevel, error) ||
      !readList(j, "listStartLevel", record.listStartLevel, error)) {
    err << "savetool: " << error << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes = NrbfWriter::write(record, GameDataBase::libraryName);
  // Reached only with a fully checked record, so bad input never touches the file. The view
  // borrows the bytes, which must stay alive during the call.
  if (!engine::writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                   &error)) {
    err << "savetool: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int runSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // Help counts only as the sole argument; after "show" or "write" the same word is taken as a
  // file name.
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    out << Usage;
    return 0;
  }
  if (args.size() != 2 || (args[0] != "show" && args[0] != "write")) {
    err << Usage;
    return 2;
  }
  return args[0] == "show" ? show(args[1], out, err) : write(args[1], in, err);
}
