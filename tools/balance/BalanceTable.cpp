/*
 * Plays pairings of monster forms over a run of seeds and reports the tallies as a CSV file and a
 * picture. Pairings lists the duels, Run plays them through one DuelRunner and returns a Row for
 * each, and Csv and HeatMap only read those rows. HeatMap tells the two kinds of row apart by
 * stars alone: equal stars go to the grid, different stars to the strip below. It must get the
 * same content that the rows were made from, because it places forms by their ids.
 */
#include "BalanceTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "PixelCanvas.h"
#include "data/GameContent.h"

namespace BalanceTable {
namespace {

// Without this font the picture is still drawn, only with no text, because the result of LoadFont
// is not needed to go on.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The pitch of the grid and the space left of and above it, in pixels. Squares are filled two
// pixels smaller than the pitch, which leaves the gaps between them.
constexpr int kCell = 26, kMargin = 70;

std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Red at 0, yellow at one half, green at 1.
uint32_t RateColour(double rate) {
  // One channel stays full while the other moves. A rate of 0.25 gives r = 1 and g = 0.5, so red
  // 240, green 130 and blue 60. The offsets keep both channels within a byte, at most 240 and 230.
  const double r = rate < 0.5 ? 1.0 : 2.0 * (1.0 - rate);
  const double g = rate < 0.5 ? 2.0 * rate : 1.0;
  return (static_cast<uint32_t>(r * 220 + 20) << 16) | (static_cast<uint32_t>(g * 200 + 30) << 8) | 60u;
}

}  // namespace

// Draws count in the total, so 40 wins, 40 losses and 20 draws give 0.4 and not 0.5. With no duels
// the rate is 0.
double Row::WinRateA() const {
  const int n = winsA + winsB + draws;
  return n ? static_cast<double>(winsA) / n : 0.0;
}

std::vector<Pairing> Pairings(const GameContent& content) {
  std::vector<Pairing> out;
  // Both orders of a pair come out, so three forms of one star number give six pairings, and each
  // has its own square in the grid.
  for (const auto& [a, formA] : content.monsterConfigs)
    for (const auto& [b, formB] : content.monsterConfigs)
      if (a != b && formA.starNumber == formB.starNumber) out.push_back({{a, 1}, {b, 1}});
  for (const auto& [a, form] : content.monsterConfigs) {
    // A form at the end of its chain, or one whose next form is not in the content, has no merge
    // duel. The check also keeps the lookups with at() in Run from throwing.
    if (form.nextFormId < 0 || !content.monsterConfigs.count(form.nextFormId)) continue;
    // The merged form is side B in both duels; the strip in HeatMap depends on that when it counts
    // winsB.
    out.push_back({{a, 1}, {form.nextFormId, 1}});
    out.push_back({{a, 2}, {form.nextFormId, 1}});
  }
  return out;
}

std::vector<Row> Run(const GameContent& content, const Options& options,
                     const std::function<void(size_t, size_t)>& progress) {
  // One runner serves all duels, since each of its fights builds its own scene and leaves nothing
  // behind for the next.
  const DuelRunner runner(content, options.level, options.limit);
  const std::vector<Pairing> pairings = Pairings(content);
  std::vector<Row> rows;
  for (const Pairing& p : pairings) {
    Row row;
    row.pairing = p;
    row.starA = content.monsterConfigs.at(p.a.form).starNumber;
    row.starB = content.monsterConfigs.at(p.b.form).starNumber;
    double seconds = 0;
    // The runner swaps sides on odd seeds, so an even number of seeds shares the sides equally:
    // 100 seeds give 50 duels each way.
    for (int seed = 1; seed <= options.seeds; ++seed) {
      const DuelRunner::Result r = runner.Run(p.a, p.b, static_cast<uint64_t>(seed));
      if (r.winner == 0) ++row.winsA;
      else if (r.winner == 1) ++row.winsB;
      else ++row.draws;
      seconds += r.seconds;
    }
    // Draws are in the mean too, and their full length pulls it up when many duels reach the time
    // limit.
    row.meanSeconds = options.seeds > 0 ? seconds / options.seeds : 0;
    rows.push_back(row);
    if (progress) progress(rows.size(), pairings.size());
  }
  return rows;
}

std::string Csv(const std::vector<Row>& rows, const Options& options) {
  std::string out = "a,b,count_a,count_b,star_a,star_b,level,seeds,wins_a,wins_b,draws,win_rate_a,mean_seconds\n";
  for (const Row& r : rows) {
    out += std::to_string(r.pairing.a.form) + "," + std::to_string(r.pairing.b.form) + "," +
           std::to_string(r.pairing.a.count) + "," + std::to_string(r.pairing.b.count) + "," +
           std::to_string(r.starA) + "," + std::to_string(r.starB) + "," + std::to_string(options.level) + "," +
           std::to_string(options.seeds) + "," + std::to_string(r.winsA) + "," + std::to_string(r.winsB) + "," +
           std::to_string(r.draws) + "," + Fixed(r.WinRateA(), 3) + "," + Fixed(r.meanSeconds, 2) + "\n";
  }
  return out;
}

std::unique_ptr<PixelCanvas> HeatMap(const GameContent& content, const std::vector<Row>& rows) {
  std::vector<int32_t> forms;
  // Form ids need not follow one another, so this maps an id to its row and column.
  std::map<int32_t, int> index;
  for (const auto& [id, form] : content.monsterConfigs) {
    index[id] = static_cast<int>(forms.size());
    forms.push_back(id);
  }
  // These point into the caller's rows, which do not change while the picture is drawn.
  std::vector<const Row*> merges;
  for (const Row& r : rows)
    if (r.starA != r.starB) merges.push_back(&r);

  const int n = static_cast<int>(forms.size());
  const int gridBottom = kMargin + n * kCell;
  const int stripTop = gridBottom + 60;
  const int w = kMargin + n * kCell + 30;
  // Each merge duel takes a line of 14 pixels. Ten forms put the grid's bottom at 330 and the
  // strip's top at 390.
  const int h = stripTop + static_cast<int>(merges.size()) * 14 + 40;
  auto out = std::make_unique<PixelCanvas>(w, h, 0xF4F1EA);
  PixelCanvas& canvas = *out;
  canvas.LoadFont(kFont);
  canvas.Text(kMargin, 24, "Win rate of the row form against the column form (same stars)", 16, 0x222222);
  canvas.Text(kMargin, 46, "green: the row wins, red: it loses, grey: not a same-star pair", 13, 0x555555);
  for (int i = 0; i < n; ++i) {
    canvas.Text(kMargin + i * kCell + 3, kMargin - 6, std::to_string(forms[static_cast<size_t>(i)]), 12, 0x333333);
    canvas.Text(kMargin - 30, kMargin + i * kCell + 18, std::to_string(forms[static_cast<size_t>(i)]), 12, 0x333333);
    // Every square starts grey and only same-star rows paint over it, so the diagonal stays grey.
    for (int j = 0; j < n; ++j) canvas.Fill(kMargin + j * kCell, kMargin + i * kCell, kCell - 2, kCell - 2, 0xD8D4CC);
  }
  for (const Row& r : rows) {
    if (r.starA != r.starB) continue;
    const int i = index[r.pairing.a.form], j = index[r.pairing.b.form];
    canvas.Fill(kMargin + j * kCell, kMargin + i * kCell, kCell - 2, kCell - 2, RateColour(r.WinRateA()));
  }
  canvas.Text(kMargin, stripTop - 14, "Merge duels: win rate of the merged form (bar), one v one and two v one", 14,
              0x222222);
  const int barWidth = w - kMargin - 120;
  for (size_t k = 0; k < merges.size(); ++k) {
    const Row& r = *merges[k];
    const int y = stripTop + static_cast<int>(k) * 14;
    const int total = r.winsA + r.winsB + r.draws;
    // WinRateA would give the unmerged side here, so the share is taken from side B's wins; a draw
    // counts against the merged form.
    const double merged = total ? static_cast<double>(r.winsB) / total : 0.0;
    canvas.Text(8, y + 11, std::to_string(r.pairing.a.count) + "x" + std::to_string(r.pairing.a.form) + " v " +
                               std::to_string(r.pairing.b.form), 11, 0x333333);
    canvas.Fill(kMargin + 30, y + 2, barWidth, 10, 0xD8D4CC);
    canvas.Fill(kMargin + 30, y + 2, static_cast<int>(barWidth * merged), 10, RateColour(merged));
  }
  return out;
}

bool Write(const std::string& dir, const GameContent& content, const std::vector<Row>& rows,
           const Options& options, std::string* error) {
  std::error_code ec;
  // An error here is not reported by itself: if the folder is missing, opening the CSV fails and
  // the next check returns false.
  std::filesystem::create_directories(dir, ec);
  const std::string csvPath = dir + "/duels.csv";
  std::ofstream csv(csvPath, std::ios::binary);
  if (!(csv << Csv(rows, options))) {
    if (error) *error = "cannot write " + csvPath;
    return false;
  }
  const std::string pngPath = dir + "/duels.png";
  // The CSV is already written at this point and stays in place if the picture fails.
  if (!HeatMap(content, rows)->WritePng(pngPath)) {
    if (error) *error = "cannot write " + pngPath;
    return false;
  }
  return true;
}

}  // namespace BalanceTable
