// The consent manager: the consent step that must end before any ad starts.
//
// Not built yet: Reset is the entry point the birthday picker calls; until
// the ad layer lands it logs once that it did nothing.
#pragma once

class UmpManager {
 public:
  // Clears the consent stored on the device; the next step asks again.
  static void Reset();
};
