#include "app/ScriptDriver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptCommand.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream ss(line);
  for (std::string s; ss >> s;) w.push_back(s);
  return w;
}

enum class Got { Line, End, TooLong };

// std::getline without its unbounded growth: an endless line (standard input
// from /dev/zero) stops at the limit instead of filling the memory.
Got ReadLine(std::istream& in, std::string* line) {
  line->clear();
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') return Got::Line;
    // One byte past the limit is kept: it may be the '\r' of a CRLF line.
    if (line->size() > ScriptDriver::kMaxLineBytes) return Got::TooLong;
    line->push_back(static_cast<char>(c));
  }
  return any ? Got::Line : Got::End;
}

}  // namespace

int ScriptDriver::FindLongLine(const std::string& text) {
  int number = 1;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    if (length > kMaxLineBytes) return number;
    start = end + 1;
    ++number;
  }
  return 0;
}

bool ScriptDriver::ReadFile(const std::string& path, std::string* text, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = "cannot read script " + path + ": " + why;
    return false;
  };
  // Only what ends: a file or a pipe. A device such as /dev/zero never does.
  auto kindProblem = [](const struct stat& st) -> const char* {
    if (S_ISDIR(st.st_mode)) return "it is a directory";
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return "it is not a file";
    return nullptr;
  };
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (const char* why = kindProblem(st)) return fail(why);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  if (fstat(fd, &st) != 0 || kindProblem(st)) {
    close(fd);
    return fail(kindProblem(st) ? kindProblem(st) : std::strerror(errno));
  }
  text->clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      close(fd);
      return fail(std::strerror(e));
    }
    if (n == 0) break;
    if (text->size() + static_cast<size_t>(n) > kMaxScriptBytes) {
      close(fd);
      return fail("larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB");
    }
    text->append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

int ScriptDriver::Run(std::istream& script) {
  std::string line;
  int number = 0;
  for (Got got; (got = ReadLine(script, &line)) != Got::End;) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (got == Got::TooLong || line.size() > kMaxLineBytes) {
      err_ << "error: line " << number << ": longer than " << kMaxLineBytes << " bytes\n";
      err_.flush();
      return 2;
    }
    // The same blanks the words are split on: a line of a vertical tab or a
    // form feed has no command in it.
    size_t first = line.find_first_not_of(" \t\v\f\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string why = Execute(line.substr(first));
    if (!why.empty()) {
      err_ << "error: line " << number << ": " << why << "\n";
      err_.flush();
      return 2;
    }
    if (!app_.scene()) {
      err_ << "error: line " << number << ": the game could not start again\n";
      return 2;
    }
  }
  return 0;
}

std::string ScriptDriver::Execute(const std::string& line) {
  std::vector<std::string> w = Words(line);
  if (w.empty()) return "";
  const ScriptCommand* command = ScriptCommand::Find(w[0]);
  if (!command) return "unknown command: " + w[0];
  return command->run({app_, out_, line, w, *command});
}
