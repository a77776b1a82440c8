// The stored profile (store key KEY_PLAYER_DATA), through the player
// manager's own loading: whatever the bytes, the game starts with a profile
// that saves as readable JSON, and bytes it cannot use are kept aside.
#include "FuzzSupport.h"
#include "data/PlayerManager.h"
#include "data/StringConstant.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mg::Log::SetStderr(false);
  const std::string text = fuzz::Text(data, size);
  mg::MemoryStore store;
  mg::SteppedClock clock(1.0f / 60, *mg::DateTime::Parse("03/07/2026 10:00:00"));
  mg::Services services;
  services.clock = &clock;
  services.store = &store;
  store.SetString(StringConstant::key_PlayerData, text);
  {
    mg::Scene scene(services);
    mg::Scene::MakeCurrent sceneCurrent{scene};
    auto* manager = scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    manager->SavePlayerData();
    const std::string saved = store.GetString(StringConstant::key_PlayerData);
    auto json = mg::ParseJson(saved);
    fuzz::Expect(json && json->is_object(), "profile", "saved profile does not read: " + saved);
    std::string problem;
    PlayerData again = PlayerData::FromJson(*json, &problem);
    fuzz::Expect(problem.empty(), "profile", "saved profile reads with a problem: " + problem);
    fuzz::Expect(again.ToString() == saved, "profile", "saved profile does not read back the same");
    // What was stored and could not be used whole is kept, not lost.
    if (saved != text && !text.empty()) {
      auto original = mg::ParseJson(text);
      bool keptAside = store.GetString(StringConstant::key_PlayerData_unreadable) == text;
      bool wellFormed = original && original->is_object();
      fuzz::Expect(keptAside || wellFormed, "profile", "unreadable bytes were dropped");
    }
  }
  return 0;
}
