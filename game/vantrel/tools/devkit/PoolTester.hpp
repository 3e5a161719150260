// The driver of the developer scene DevPool: the object pool by keys.
// 1 to 9 choose one of `names`, Space takes one of that name from the pool
// and stands it on the next place of the grid, Backspace gives the last one
// taken back, R gives back all that are out. `report` shows, for every name,
// how many are out, how many wait free in the pool and how many the pool
// has made new, so that reuse (the last given back is the first taken) can
// be watched; effects that end by themselves go back on their own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class PoolTester : public engine::Behaviour {
  GRENDIVAR_COMPONENT(PoolTester)

 public:
  std::vector<std::string> names;      // what keys 1, 2, ... take
  engine::Ref<engine::Text> report;
  engine::Vector3 gridOrigin{-6, 2, 0};  // the first place
  engine::Vector2 gridStep{1.5f, -1.4f};
  int gridColumns = 9;
  int gridRows = 3;
  int selected = 0;

  struct Count {
    int out = 0, free = 0, made = 0;
  };
  Count countOf(const std::string& name) const;
  // The object taken, or null when no name is selected.
  engine::GameObject* Take();
  void GiveBackLast();
  void GiveBackAll();

  void Update() override;
  static void declare(engine::TypeBuilder<PoolTester>& t);

 private:
  void forgetReturned();
  void writeReport();
  std::vector<engine::Ref<engine::GameObject>> out_;
  std::map<std::string, int> made_;
  int place_ = 0;
};
