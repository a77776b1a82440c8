/*
 * Turns the program's arguments into one CommandLine value, or into an error text and no value.
 * Parse walks the arguments from left to right; the two lambdas fetch an option's value and move
 * the index past it, and the number helpers accept a text only if it is used up to its last
 * character. The first bad argument ends the walk, and the options gathered until then are dropped
 * with the local value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/DateTime.h"
#include "platform/FloatText.h"

namespace {

bool ParseU64(const char* s, uint64_t* out) {
  const char* end = s + std::strlen(s);
  auto r = std::from_chars(s, end, *out);
  // All three tests matter: "12a" stops before the end, a number beyond 64 bits gives an error
  // code, and an empty text has no digits. A minus sign is refused, since from_chars takes none
  // for unsigned types.
  return r.ec == std::errc() && r.ptr == end && end != s;
}

bool ParseFloat(const char* s, float* out) {
  const char* end = s + std::strlen(s);
  auto r = mg::FloatFromChars(s, end, *out);
  return r.ec == std::errc() && r.ptr == end && end != s;
}

// "540x960": two whole numbers and nothing else around them.
bool ParseSize(const char* s, int* w, int* h) {
  const char* end = s + std::strlen(s);
  auto a = std::from_chars(s, end, *w);
  // The end test comes before the read of the separator. For "540x960" the first parse stops at
  // the x and the second starts just after it; "540" alone ends here.
  if (a.ec != std::errc() || a.ptr == end || *a.ptr != 'x') return false;
  auto b = std::from_chars(a.ptr + 1, end, *h);
  // A minus sign passes this parser; the caller's lower limit of 100 turns such sizes down.
  return b.ec == std::errc() && b.ptr == end && b.ptr != a.ptr + 1;
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: mergeling [--headless] [--script FILE|-] [--data-dir DIR] [--seed N]\n"
         "                 [--utc \"MM/dd/yyyy HH:mm:ss\"] [--step SECONDS] [--assets DIR]\n"
         "                 [--window WxH] [--vsync] [--validate-assets] [--trace-saves FILE]\n"
         "                 [--kill-in-checkpoint N] [--version] [--help]\n";
}

// On failure the reason is in error, which must not be null. A repeated option overwrites its
// earlier value, so the last one wins.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string* error) {
  CommandLine c;
  auto value = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string("option ") + flag + " needs a value";
      return nullptr;
    }
    // Advancing the caller's index keeps the loop from reading the value as an option. Whatever
    // comes next is taken, even a text starting with dashes: "--script --headless" names a script
    // called "--headless".
    return argv[++i];
  };
  // An empty text is never a file or a folder; taken as absent, it would
  // quietly fall back on the default (the real data directory, say).
  auto path = [&](int& i, const char* flag) -> const char* {
    const char* v = value(i, flag);
    // A null from value passes straight through, keeping the error already written there.
    if (v && !*v) {
      *error = std::string(flag) + ": needs a path, not an empty text";
      return nullptr;
    }
    return v;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--script") {
      if (!(v = path(i, "--script"))) return std::nullopt;
      c.script = v;
    } else if (a == "--data-dir") {
      if (!(v = path(i, "--data-dir"))) return std::nullopt;
      c.dataDir = v;
    } else if (a == "--seed") {
      if (!(v = value(i, "--seed"))) return std::nullopt;
      uint64_t s;
      if (!ParseU64(v, &s)) {
        *error = std::string("--seed: not a whole number: ") + v;
        return std::nullopt;
      }
      c.seed = s;
    } else if (a == "--utc") {
      if (!(v = value(i, "--utc"))) return std::nullopt;
      // Parsed only to check it; the text itself is what gets stored.
      if (!mg::DateTime::Parse(v)) {
        *error = std::string("--utc: not a date in the form MM/dd/yyyy HH:mm:ss (years 0001 to 9999): ") + v;
        return std::nullopt;
      }
      c.utc = v;
    } else if (a == "--step") {
      if (!(v = value(i, "--step"))) return std::nullopt;
      // Written as a negated comparison so that NaN, which compares false with everything, is
      // refused along with zero and negative steps.
      if (!ParseFloat(v, &c.step) || !(c.step > 0) || !std::isfinite(c.step) || c.step > 1) {
        *error = std::string("--step: needs seconds above 0 and at most 1: ") + v;
        return std::nullopt;
      }
      // Records that the step came from the user, which the number alone can't show when it equals
      // the default.
      c.stepGiven = true;
    } else if (a == "--assets") {
      if (!(v = path(i, "--assets"))) return std::nullopt;
      c.assetsDir = v;
    } else if (a == "--window") {
      if (!(v = value(i, "--window"))) return std::nullopt;
      int w = 0, h = 0;
      if (!ParseSize(v, &w, &h) || w < 100 || h < 100 || w > 8192 || h > 8192) {
        *error = std::string("--window: needs WIDTHxHEIGHT in pixels (100 to 8192): ") + v;
        return std::nullopt;
      }
      c.windowWidth = w;
      c.windowHeight = h;
    } else if (a == "--trace-saves") {
      if (!(v = path(i, "--trace-saves"))) return std::nullopt;
      c.traceSaves = v;
    } else if (a == "--kill-in-checkpoint") {
      if (!(v = value(i, "--kill-in-checkpoint"))) return std::nullopt;
      uint64_t n;
      // The upper limit also keeps the cast to int below from overflowing.
      if (!ParseU64(v, &n) || n == 0 || n > 1000000000) {
        *error = std::string("--kill-in-checkpoint: needs a count of writes from 1: ") + v;
        return std::nullopt;
      }
      c.killInCheckpoint = static_cast<int>(n);
    } else if (a == "--vsync") {
      c.vsync = true;
    } else if (a == "--validate-assets") {
      c.validateAssets = true;
    } else if (a == "--version") {
      c.version = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this flag, so a bad option later in the line still gives an error.
      c.help = true;
    } else {
      *error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  return c;
}
