// mergeling-balance: duels of every form and a greedy player's campaign on the
// real battle code, headless, written as CSVs and charts.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "BalanceTable.h"
#include "Campaign.h"
#include "data/GameContent.h"
#include "platform/Log.h"

namespace {

// Succeeds only when the whole text is one number: "12x" stops at the x, and an empty text or an
// out-of-range value gives an error code. A false result can still have changed *out ("12x" stores
// 12), so callers must give up rather than go on with the option.
template <class T>
bool Parse(const char* text, T* out) {
  const char* end = text + std::strlen(text);
  auto r = std::from_chars(text, end, *out);
  return r.ec == std::errc() && r.ptr == end;
}

// Returns 2 so that main can hand it straight back; runs that fail after the arguments were
// accepted return 1.
int Usage(const std::string& why) {
  std::fprintf(stderr, "error: %s\nusage: mergeling-balance [--seeds N] [--level L] [--limit S] [--out DIR]\n",
               why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  BalanceTable::Options options;
  std::string out = "balance";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Checked before the name is looked at, because each option takes a value: an unknown last
    // word is reported as lacking one.
    if (i + 1 >= argc) return Usage(a + " needs a value");
    const char* v = argv[++i];
    if (a == "--seeds") {
      if (!Parse(v, &options.seeds) || options.seeds < 1) return Usage("--seeds needs a whole number above 0");
    } else if (a == "--level") {
      if (!Parse(v, &options.level) || options.level < 0) return Usage("--level needs a whole number of 0 or more");
    } else if (a == "--limit") {
      // The negated test also refuses a NaN, for which `limit <= 0` would be false.
      if (!Parse(v, &options.limit) || !(options.limit > 0)) return Usage("--limit needs seconds above 0");
    } else if (a == "--out") {
      out = v;
    } else {
      return Usage("unknown option " + a);
    }
  }
  mg::Log::SetStderr(false);  // battles log their ends; the progress lines are enough here
  std::string error;
  auto content = GameContent::Load(MERGELING_ASSETS_DIR, &error);
  if (!content) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const auto rows = BalanceTable::Run(*content, options, [](size_t done, size_t total) {
    std::printf("duels: %zu/%zu pairings\n", done, total);
    std::fflush(stdout);
  });
  // The duel files are written before the campaign starts, so they remain if the campaign's own
  // write fails.
  if (!BalanceTable::Write(out, *content, rows, options, &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  // Only seeds and limit carry over; --level affects the duels alone.
  Campaign::Options campaign;
  campaign.seeds = options.seeds;
  campaign.limit = options.limit;
  const auto fights = Campaign::Run(*content, campaign, [](int done, int total) {
    std::printf("campaign: %d/%d seeds\n", done, total);
    std::fflush(stdout);
  });
  if (!Campaign::Write(out, *content, fights, &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote %s/duels.csv, duels.png, campaign.csv and campaign.png\n", out.c_str());
  return 0;
}
