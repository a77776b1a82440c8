/*
 * Plays one simulated campaign per seed and records every fight for a CSV file and a bar chart.
 * Run carries a Desk and a purse of coins from fight to fight: Shop spends the purse on the Desk,
 * DuelRunner fights with that board and pays for hits, and the level's reward is added before the
 * record is taken. The fight gets the units as constant input, so forms that fall are back for the
 * next one. Csv and Chart work from the finished records.
 */
#include "Campaign.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "DuelRunner.h"
#include "PixelCanvas.h"
#include "data/ConfigManager.h"
#include "data/GameContent.h"
#include "data/RewardType.h"

namespace Campaign {
namespace {

// Tiles 0 to 19, the player's half of the numbering that DuelRunner uses.
constexpr int32_t kPlayerTiles = 20;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Desk {
  std::vector<MonsterInfo> units;  // in the order they were added

  // Gives the lowest free tile, or -1 when the board is full.
  int32_t FreeTile() const {
    for (int32_t t = 0; t < kPlayerTiles; ++t)
      if (std::none_of(units.begin(), units.end(), [t](const MonsterInfo& m) { return m.tileId == t; })) return t;
    return -1;
  }
  // On a full board the form is dropped. Shop checks for a free tile before it pays, so this can
  // only cost a form from the first-time reward.
  void Add(int32_t form) {
    MonsterInfo m;
    m.monsterId = form;
    m.tileId = FreeTile();
    if (m.tileId >= 0) units.push_back(m);
  }
  // Every pair of one form merges into its next form on the later entry's tile.
  void AutoMerge(const GameContent& content) {
    // The search starts over after each merge, because the erase shifts the entries and the new
    // form may find a partner of its own. If X merges into Y, then Y, X, X becomes Y, Y and in the
    // next pass a single form, on the tile of the last X.
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t a = units.size(); a-- > 0 && !merged;)
        for (size_t c = a; c-- > 0 && !merged;) {
          if (units[a].monsterId != units[c].monsterId) continue;
          const int32_t next = content.monsterConfigs.at(units[a].monsterId).nextFormId;
          // Two forms without a next form stay side by side, and the search goes on with other
          // pairs.
          if (next < 0 || !content.monsterConfigs.count(next)) continue;
          units[a].monsterId = next;
          // The earlier entry goes only after the later one has changed; erasing it first would
          // move the later one away from index a.
          units.erase(units.begin() + static_cast<std::ptrdiff_t>(c));
          merged = true;
        }
    }
  }
  std::string Text() const {
    // A copy is sorted because AutoMerge depends on the order in which the units were added.
    std::vector<MonsterInfo> byTile = units;
    std::sort(byTile.begin(), byTile.end(), [](const MonsterInfo& x, const MonsterInfo& y) { return x.tileId < y.tileId; });
    std::string out;
    for (const MonsterInfo& m : byTile) out += (out.empty() ? "" : " ") + std::to_string(m.tileId) + ":" + std::to_string(m.monsterId);
    return out;
  }
};

int64_t Coins(const std::vector<RewardConfig>& rewards) {
  int64_t total = 0;
  for (const RewardConfig& r : rewards)
    if (r.detailInfo.type == RewardType::COIN) total += r.detailInfo.amount;
  return total;
}

// Buys the cheaper of the two base forms while it can, merging after each buy.
void Shop(const GameContent& content, int32_t level, Desk& desk, int64_t& coins) {
  // Stops when the cheaper form costs more than the purse holds or no tile is free. With 35 coins
  // and a price of 10 it buys three times and keeps 5. Merging after each buy frees tiles, so more
  // can be bought than there are tiles.
  for (;;) {
    const int64_t ranged = ConfigManager::FormPrice(content, GameContent::kRangedBaseForm, level);
    const int64_t melee = ConfigManager::FormPrice(content, GameContent::kMeleeBaseForm, level);
    // At equal prices the ranged form is bought.
    const bool rangedCheaper = ranged <= melee;
    const int64_t price = rangedCheaper ? ranged : melee;
    if (price > coins || desk.FreeTile() < 0) return;
    coins -= price;
    desk.Add(rangedCheaper ? GameContent::kRangedBaseForm : GameContent::kMeleeBaseForm);
    desk.AutoMerge(content);
  }
}

}  // namespace

std::vector<Fight> Run(const GameContent& content, const Options& options,
                       const std::function<void(int, int)>& progress) {
  std::vector<Fight> fights;
  for (int seed = 1; seed <= options.seeds; ++seed) {
    Desk desk;
    int64_t coins = 0;
    if (content.gameConfig.firstTimeReward)
      for (const RewardConfig& r : content.gameConfig.firstTimeReward->listReward) {
        if (r.detailInfo.type == RewardType::COIN) coins += r.detailInfo.amount;
        // Reward forms are placed as they come; a pair among them merges only once Shop has bought
        // something.
        if (r.detailInfo.type == RewardType::MONSTER) desk.Add(r.detailInfo.monsterId);
      }
    for (const auto& [level, config] : content.levelConfigs) {
      bool won = false;
      for (int attempt = 1; attempt <= options.maxAttempts && !won; ++attempt) {
        // Shopping comes before every attempt, so the reward for a loss can strengthen the board
        // for the retry.
        Shop(content, level, desk, coins);
        const DuelRunner runner(content, level, options.limit);
        // Seed 3, level 12 and attempt 2 give 3122. The numbers stay distinct for levels up to 99
        // and up to ten attempts; higher settings would make different fights share a seed.
        const uint64_t fightSeed = static_cast<uint64_t>(seed) * 1000u + static_cast<uint64_t>(level) * 10u +
                                   static_cast<uint64_t>(attempt);
        const DuelRunner::Result r = runner.Fight(desk.units, config.monstersInfo, fightSeed, &coins);
        // A draw by time limit counts as a loss, both for the reward and for the retry.
        won = r.winner == 0;
        coins += Coins(won ? config.winRewardsConfigs : config.loseRewardsConfigs);
        fights.push_back({seed, level, attempt, won, r.seconds, coins, desk.Text()});
      }
      // Later levels get no record for this seed, so the chart counts only the seeds that reached
      // a level.
      if (!won) break;
    }
    if (progress) progress(seed, options.seeds);
  }
  return fights;
}

std::string Csv(const std::vector<Fight>& fights) {
  std::string out = "seed,level,attempt,won,seconds,coins,board\n";
  for (const Fight& f : fights) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", f.seconds);
    // The board text holds only digits, colons and spaces, so it needs no quotes.
    out += std::to_string(f.seed) + "," + std::to_string(f.level) + "," + std::to_string(f.attempt) + "," +
           (f.won ? "1" : "0") + "," + seconds + "," + std::to_string(f.coins) + "," + f.board + "\n";
  }
  return out;
}

std::unique_ptr<PixelCanvas> Chart(const GameContent& content, const std::vector<Fight>& fights) {
  std::map<int32_t, std::pair<int, int>> firstTries;  // level -> (won, played)
  for (const Fight& f : fights)
    if (f.attempt == 1) {
      firstTries[f.level].second++;
      firstTries[f.level].first += f.won;
    }
  const int levels = static_cast<int>(content.levelConfigs.size());
  const int barW = 50, gap = 14, left = 60, top = 70, plotH = 300;
  auto canvas = std::make_unique<PixelCanvas>(left + levels * (barW + gap) + 40, top + plotH + 70, 0xF4F1EA);
  canvas->LoadFont(kFont);
  canvas->Text(left, 28, "First-attempt win rate per hand-made level", 16, 0x222222);
  canvas->Text(left, 50, "boss levels aim at 40-80 %, the others at 70 % or more", 13, 0x555555);
  for (int pct = 0; pct <= 100; pct += 25) {
    // The y axis points down: 0 % lies at 370, 25 % at 295 and 100 % at 70.
    const int y = top + plotH - plotH * pct / 100;
    canvas->Fill(left, y, levels * (barW + gap), 1, 0xC8C4BC);
    canvas->Text(12, y + 5, std::to_string(pct) + "%", 12, 0x555555);
  }
  int i = 0;
  for (const auto& [level, config] : content.levelConfigs) {
    const auto it = firstTries.find(level);
    // A level that no seed reached has no entry and is drawn as 0 %, just like one that was lost
    // at every first try.
    const double rate = it == firstTries.end() || it->second.second == 0
                            ? 0.0 : static_cast<double>(it->second.first) / it->second.second;
    bool boss = false;
    // One boss among the enemies makes it a boss level, which sets the bar's colour and its
    // letter.
    for (const MonsterInfo& m : config.monstersInfo) boss = boss || content.monsterConfigs.at(m.monsterId).isBoss;
    const int x = left + i * (barW + gap) + gap / 2;
    const int h = static_cast<int>(plotH * rate);
    canvas->Fill(x, top + plotH - h, barW, h, boss ? 0xD9534F : 0x4A90D9);
    canvas->Text(x + 8, top + plotH + 22, (boss ? "B" : "L") + std::to_string(level), 13, 0x333333);
    char pct[16];
    // Adding 0.5 rounds to the nearest percent, so 0.666 shows as 67%.
    std::snprintf(pct, sizeof pct, "%d%%", static_cast<int>(rate * 100 + 0.5));
    canvas->Text(x + 6, top + plotH - h - 6, pct, 12, 0x222222);
    ++i;
  }
  return canvas;
}

bool Write(const std::string& dir, const GameContent& content, const std::vector<Fight>& fights, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream csv(dir + "/campaign.csv", std::ios::binary);
  if (!(csv << Csv(fights))) {
    if (error) *error = "cannot write " + dir + "/campaign.csv";
    return false;
  }
  if (!Chart(content, fights)->WritePng(dir + "/campaign.png")) {
    if (error) *error = "cannot write " + dir + "/campaign.png";
    return false;
  }
  return true;
}

}  // namespace Campaign
