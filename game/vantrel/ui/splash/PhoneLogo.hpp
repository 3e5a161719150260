// The maker's mark of the phone builds: its object hides itself on the Web
// build (or --platform Web), where the ad object shows the Web build's logo
// instead (AdmobManager::logoVantrelButtonForWeb).
#pragma once

#include "engine/schedule/Behaviour.hpp"

class PhoneLogo : public engine::Behaviour {
  GRENDIVAR_COMPONENT(PhoneLogo)

 public:
  void Start() override;
  static void declare(engine::TypeBuilder<PhoneLogo>& t);
};
