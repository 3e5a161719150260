// Joins of string and number lists for log lines: every entry followed by ",".
#pragma once

#include <string>
#include <vector>

class ToStringf {
 public:
  static std::string to(const std::vector<std::string>& _list);
  // Numbers in decimal: {1, 2, 3} gives "1,2,3,".
  static std::string to(const std::vector<int>& _list);
};
