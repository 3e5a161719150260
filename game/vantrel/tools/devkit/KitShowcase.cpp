/*
 * Drives the demonstration from one timer. Start prepares the data, the click callbacks and the
 * fixed information text; Update then adds up frame time, calls Round when the period is full and
 * refreshes the live readouts. Component references are tested before use, so a scene can leave
 * some of them empty and the rest still runs.
 */
#include "game/vantrel/tools/devkit/KitShowcase.hpp"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Application.hpp"
#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/input/EventTriggerListener.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/tools/StringFormat.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/inGame/UIBossInfo.hpp"
#include "game/vantrel/utility/collections/ArrayExtension.hpp"
#include "game/vantrel/utility/collections/IEnumerableEx.hpp"
#include "game/vantrel/utility/collections/ToStringf.hpp"
#include "game/vantrel/utility/net/NetTool.hpp"

using engine::GameObject;

GRENDIVAR_DEFINE_COMPONENT(KitShowcase, engine::Behaviour)

void KitShowcase::declare(engine::TypeBuilder<KitShowcase>& t) {
  GRENDIVAR_FIELDS(t, period, firstRound, blinker, shaker, cooler, coldDown, radar, bossInfo, bossParent,
                   itemText, hider, hiderDelay, effectSpots, effects, clickTarget, clickReport, clock, info,
                   stickReport, demoInput);
  t.method("Round", &KitShowcase::Round);
}

void KitShowcase::Awake() {
  // Run with --platform Web, the scene behaves as the Web build does (the
  // window turn of landscape content).
  if (engine::Application::platform() == engine::RuntimePlatform::Web) GameData::platform = Platform::Web;
}

void KitShowcase::Start() {
  // The gold counter needs a progress record; the developer scene makes a
  // throw-away one (it is never saved from here) when the title has not run.
  if (!GameData::data) {
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->gold = 120;
  }
  // The timer starts part-way through a period: with 5 and 0.3 it begins at 4.7, so the first
  // round comes after 0.3 seconds and later ones about 5 seconds apart.
  timer_ = period - firstRound;
  // Noted before any round has run, so that Round can put the text back at the same place each
  // time.
  if (TextItemGotten* t = itemText.get()) itemHome_ = t->transform().localPosition();
  if (GameObject* target = clickTarget.get()) {
    EventTriggerListener* listener = EventTriggerListener::Get(target);
    // The text is looked up at each event, so an empty clickReport is simply skipped. The
    // callbacks hold a bare this and count on the component outliving them.
    auto report = [this](const char* what) {
      if (engine::Text* t = clickReport.get()) t->setText(what);
    };
    listener->OnBtnDown = [report](GameObject*) { report("down"); };
    listener->OnClick = [report](GameObject*) { report("click"); };
    listener->OnDoubleClick = [report](GameObject*) { report("double click"); };
    listener->OnEnter = [report](GameObject*) { report("over"); };
    listener->OnExit = [report](GameObject*) { report("away"); };
  }
  writeInfo();
}

void KitShowcase::writeInfo() {
  engine::Text* t = info.get();
  if (!t) return;
  // A plain text sort would put Level10 and Level12 before Level2, so these names show whether
  // numbers are compared as numbers.
  std::vector<std::string> levels{"Level10", "Level2", "Level1", "Level12"};
  std::vector<int> deck{1, 2, 3, 4, 5, 6};
  ArrayExtension::ShuffleArray(deck, 7);
  std::string lan = NetTool::getLANIPAddress();
  t->setText("LAN: " + (lan.empty() ? std::string("none") : lan) + "\nsorted: " +
             ToStringf::to(IEnumerableEx::OrderByAlphaNumeric(levels, [](const std::string& s) { return s; })) +
             "\nshuffled (seed 7): " + ToStringf::to(deck));
}

void KitShowcase::Round() {
  // Counted before the toasts are chosen: round 1 is odd and shows the English line, round 2 the
  // Chinese one.
  ++rounds_;
  if (SpriteRenderersTwinkle* b = blinker.get()) b->Twinkle(8, 0.1f);
  if (RectTransformShake* s = shaker.get()) s->Shake();
  if (ButtonCooling* c = cooler.get()) c->startCooling();
  if (ImageColdDown* c = coldDown.get()) c->ColdDownStart();
  Toast::Log("gold", "+5 gold", 2.2f);
  Toast::Log(rounds_ % 2 ? "Toasts stack 80 units apart" : "吐司消息 / 吐司訊息", 2.2f);
  // No reference to the new widget is kept, so a later round cannot reach it. Without a bossParent
  // it is made with no parent.
  if (bossInfo) {
    if (GameObject* boss = bossInfo->instantiate(bossParent ? &bossParent->transform() : nullptr))
      if (auto* widget = boss->getComponent<UIBossInfo>()) widget->SetUp("EnemyBoss");
  }
  // The position is restored before init, so the run begins from home and not from where the last
  // one ended.
  if (TextItemGotten* t = itemText.get()) {
    t->transform().setLocalPosition(itemHome_);
    t->init();
  }
  if (UnActiveGameObject* h = hider.get()) {
    h->timeDelay = hiderDelay;  // its delay is used up once it has run out
    h->gameObject().setActive(true);
  }
  // The shorter list sets the limit: three spots with two names give two effects. An empty spot
  // uses up its name as well, which keeps the pairs aligned.
  for (size_t i = 0; i < effectSpots.size() && i < effects.size(); ++i) {
    GameObject* spot = effectSpots[i].get();
    if (!spot) continue;
    GameObject* fx = GameObjectPool::getGameObjet(effects[i]);
    // Detached and placed before it is activated, so a reused effect does not show up at its
    // former place.
    fx->transform().setParent(nullptr);
    fx->transform().setPosition(spot->transform().position());
    fx->setActive(true);
  }
  // The same amount as the toast announces; a record made by Start goes from 120 to 125 in the
  // first round.
  if (GameData::data) GameData::data->gold += 5;
}

void KitShowcase::Update() {
  const float dt = engine::Time::deltaTime();
  elapsed_ += dt;
  timer_ += dt;
  if (timer_ >= period) {
    // Set to zero, not reduced by the period: the overshoot is dropped, and one very long frame
    // gives one round instead of several.
    timer_ = 0;
    Round();
  }
  // Each value swings between 4 and 10, and the 1.7 radians added per index keep neighbouring axes
  // out of step.
  if (RadarMapDraw* r = radar.get())
    for (size_t k = 0; k < r->element.size(); ++k)
      r->element[k] = 7 + 3 * std::sin(elapsed_ * 1.3f + static_cast<float>(k) * 1.7f);
  // The clock runs at twenty times real speed: 6 seconds in the scene give 120, shown as "2:00".
  if (engine::Text* c = clock.get()) c->setText(StringFormat::toTime(elapsed_ * 20));
  if (engine::Text* s = stickReport.get()) {
    char buf[160];
    // Without a demonstration listener the move is a default vector, so the stick's line is still
    // written.
    engine::Vector2 move = demoInput ? demoInput->move : engine::Vector2{};
    std::snprintf(buf, sizeof buf, "stick L power %.2f angle %.2f\nkeys move (%.1f, %.1f)",
                  static_cast<double>(VntJoyStick::powerL), static_cast<double>(VntJoyStick::angleL),
                  static_cast<double>(move.x), static_cast<double>(move.y));
    s->setText(buf);
  }
}
