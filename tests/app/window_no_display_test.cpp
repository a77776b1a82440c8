// A windowed run where no display can be opened stops at once with one line naming
// the cause and status 1; a headless run on the same machine needs no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "support/RunGame.h"

namespace {

TEST(WindowNoDisplay, WindowedRunFailsWithOneLine) {
  // No display named at all, and one no server listens on.
  for (std::string display : {"", ":99999"}) {
    SCOPED_TRACE("DISPLAY=" + display);
    GameRun run = RunWindowedGame("wait 1\ndump\n", MakeTempDir("nodisplay"), {}, 1, display);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");  // the script never ran
    // Our one line; the system's display libraries may add their own complaints.
    int ours = 0;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);)
      ours += line.rfind("error: cannot open the window: ", 0) == 0;
    EXPECT_EQ(ours, 1) << run.err;
  }
}

TEST(WindowNoDisplay, HeadlessRunNeedsNoDisplay) {
  unsetenv("DISPLAY");  // this test's own process; the child inherits the lack
  GameRun run = RunGame("wait 1\ndump\n", MakeTempDir("nodisplay-headless"), {"--window", "540x960"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Dumps().size(), 1u);
}

}  // namespace
