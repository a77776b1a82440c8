#pragma once
// The duel table: which forms meet (every ordered same-star pair, each form
// against its merged form, two of a form against one merged form), the runs
// over the seeds, and the CSV and heat map written from them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DuelRunner.h"

class GameContent;
class PixelCanvas;

namespace BalanceTable {

struct Pairing {
  DuelRunner::Side a, b;
};

struct Row {
  Pairing pairing;
  int32_t starA = 0, starB = 0;
  int winsA = 0, winsB = 0, draws = 0;
  double meanSeconds = 0;
  double WinRateA() const;
};

struct Options {
  int seeds = 100;
  int32_t level = 5;
  float limit = 180.0f;
};

std::vector<Pairing> Pairings(const GameContent& content);
// Runs every pairing over seeds 1..N; `progress` gets (done, total) after each pairing.
std::vector<Row> Run(const GameContent& content, const Options& options,
                     const std::function<void(size_t, size_t)>& progress);

std::string Csv(const std::vector<Row>& rows, const Options& options);
// The win rate of A per same-star pair (rows A, columns B) as a heat map, with
// the merge duels in a strip below.
std::unique_ptr<PixelCanvas> HeatMap(const GameContent& content, const std::vector<Row>& rows);
// Writes duels.csv and duels.png into `dir`; false with the reason in `error`.
bool Write(const std::string& dir, const GameContent& content, const std::vector<Row>& rows,
           const Options& options, std::string* error);

}  // namespace BalanceTable
