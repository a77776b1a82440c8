// Opening the window where there is no display: one clear line, no crash.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#ifdef MERGELING_WINDOW
#include "app/window/Window.h"
#endif

namespace mg {
namespace {

#ifdef MERGELING_WINDOW
TEST(WindowTest, NoDisplayFailsWithOneLineNamingTheCause) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::string error;
  auto window = Window::Open(WindowOptions{}, &error);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(error.rfind("cannot open the window", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}
#endif

}  // namespace
}  // namespace mg
