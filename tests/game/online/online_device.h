#pragma once
// One device of an online match inside a test or a benchmark: its own runtime with an in-memory profile, its own
// network connection and the real OnlineMatch scene (Open()), with the launch settings' game mode set.
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/harness/scripted_input.h"
#include "engine/store/preference_store.h"
#include "game/modes/online/trajectory_script.h"
#include "game/modes/online/carrom_game_manager.h"
#include "game/online/matchmaking_manager.h"
#include "game/profile/level_manager.h"
#include "game/profile/persistent_managers.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/match_hud.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/online_match_scene.h"
#include "net/client/network_system.h"
#include "net/client/network_view.h"

namespace game {

struct OnlineDevice {
  explicit OnlineDevice(LevelManager::GameMode mode, int coins = 5000) {
    engine::PreferenceStore profile = engine::PreferenceStore::InMemory();
    profile.SetInt("coins", coins);
    engine::PreferenceStore::Install(rt, std::move(profile));
    rt.Service<engine::Input>().SetSource(std::make_unique<engine::ScriptedInput>());
    rt.RegisterScene("OnlineMatch", BuildOnlineMatch);
    rt.RegisterScene("OfflineMatch", BuildPassAndPlayMatch);
    rt.RegisterScene("menu", BuildMenu);
    rt.SetBootstrap(CreatePersistentManagers);
    rt.RunBootstrap();
    levels = rt.FindObjectOfType<LevelManager>();
    levels->gameMode = mode;
    // Frames run far faster than real time here: a low stream rate keeps within the server's message budget.
    rt.Service<net::NetworkSystem>().sendRate = 2;
  }
  void Open() {
    In([&] { rt.LoadSceneNow("OnlineMatch"); });
    Bind();
  }
  void Bind() {
    manager = rt.FindObjectOfType<CarromGameManager>();
    matchmaking = rt.FindObjectOfType<MatchmakingManager>();
  }
  // Runs game code on this device, as its frames do.
  template <class F>
  void In(F&& f) {
    engine::Runtime::Scope scope(rt);
    f();
  }
  int Coins() {
    engine::Runtime::Scope scope(rt);
    return keys::kCoins.Get();
  }
  net::RoomClient& client() { return rt.Service<net::NetworkSystem>().client(); }
  engine::Object* Striker() const { return manager->ownStriker(); }
  trajectoryScript* Aim() const { return Striker() ? Striker()->GetComponent<trajectoryScript>() : nullptr; }
  bool MayShoot() const { return Striker() && manager->IsMyTurn() && manager->MayPull(*Striker()); }
  // The live piece of that view, or nullptr.
  engine::Object* Piece(int32_t viewId) const {
    net::NetworkView* view = rt.FindService<net::NetworkSystem>()->FindView(viewId);
    return view ? view->object() : nullptr;
  }

  engine::Runtime rt;
  LevelManager* levels = nullptr;
  CarromGameManager* manager = nullptr;
  MatchmakingManager* matchmaking = nullptr;
};

}  // namespace game
