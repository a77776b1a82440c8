#pragma once
// The expected board: a greedy player who starts from the first-time reward,
// buys the cheaper base form while coins and tiles allow, merges every pair
// it can after each buy, and fights the hand-made levels in order, retrying
// a lost one. Coins come from hits and level rewards (chests not yet).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameContent;
class PixelCanvas;

namespace Campaign {

struct Fight {
  int seed = 0;
  int32_t level = 0;
  int attempt = 0;
  bool won = false;
  double seconds = 0;
  int64_t coins = 0;   // after the fight and its reward
  std::string board;   // the player's forms by tile, "tile:form" joined by spaces
};

struct Options {
  int seeds = 100;
  float limit = 180.0f;
  int maxAttempts = 10;  // a level still lost after this many ends the seed's campaign
};

std::vector<Fight> Run(const GameContent& content, const Options& options,
                       const std::function<void(int, int)>& progress);
std::string Csv(const std::vector<Fight>& fights);
// First-attempt win rate per hand-made level, as bars.
std::unique_ptr<PixelCanvas> Chart(const GameContent& content, const std::vector<Fight>& fights);
bool Write(const std::string& dir, const GameContent& content, const std::vector<Fight>& fights, std::string* error);

}  // namespace Campaign
