/*
 * Joins relative paths to one root and reads folders and text files through them. Failures come
 * back as an empty optional, with a message written when `error` is given; the error_code
 * overloads keep failed filesystem calls from throwing.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace mg {

namespace fs = std::filesystem;

// Trailing slashes go, so "assets//" becomes "assets", but a lone "/" survives as the filesystem
// root.
Resources::Resources(std::string assetsDir) : root_(std::move(assetsDir)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string Resources::FullPath(const std::string& relativePath) const {
  return root_ + "/" + relativePath;
}

std::string Resources::DisplayName(const std::string& relativePath) const {
  std::string root = root_;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // With the root "/", "a.json" shows as "/a.json" rather than "//a.json".
  return root == "/" ? root + relativePath : root + "/" + relativePath;
}

std::optional<std::vector<std::string>> Resources::ListFolder(const std::string& folder,
                                                              const std::string& extension,
                                                              std::string* error) const {
  std::error_code ec;
  const fs::path dir = FullPath(folder);
  if (!fs::is_directory(dir, ec)) {
    if (error) *error = DisplayName(folder) + ": folder does not exist";
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the extension.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
      names.push_back(name);
  }
  // An error partway through discards the names gathered so far, so callers never get a partial
  // list.
  if (ec) {
    if (error) *error = DisplayName(folder) + ": cannot list the folder: " + ec.message();
    return std::nullopt;
  }
  // Plain byte order, so the order does not depend on the locale.
  std::sort(names.begin(), names.end());
  for (auto& n : names) n = folder + "/" + n;
  return names;
}

std::optional<std::string> Resources::ReadText(const std::string& relativePath,
                                               std::string* error) const {
  std::error_code ec;
  const fs::path path = FullPath(relativePath);
  if (!fs::is_regular_file(path, ec)) {
    if (error) *error = DisplayName(relativePath) + ": file does not exist";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open leaves `in` in a failed state and ends here. An empty file does not: inserting
  // nothing marks only `text`, so the result is an empty string.
  if (!in.good() && !in.eof()) {
    if (error) *error = DisplayName(relativePath) + ": cannot read the file";
    return std::nullopt;
  }
  return text.str();
}

std::string Resources::TemplateFile(const std::string& resourcePath) {
  return resourcePath + ".json";
}

std::string Resources::ResolveTemplate(const std::string& resourcePath) const {
  return FullPath(TemplateFile(resourcePath));
}

}  // namespace mg
