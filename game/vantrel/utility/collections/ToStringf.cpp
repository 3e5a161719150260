#include "game/vantrel/utility/collections/ToStringf.hpp"

std::string ToStringf::to(const std::vector<std::string>& _list) {
  std::string out;
  for (const std::string& s : _list) {
    out += s;
    out += ',';
  }
  return out;
}

std::string ToStringf::to(const std::vector<int>& _list) {
  std::string out;
  for (int v : _list) {
    out += std::to_string(v);
    out += ',';
  }
  return out;
}
