#pragma once
// Content files under the assets directory: folder listings in file-name order,
// text files, and template paths ("Prefabs/Monsters/3") resolved to their file.
#include <optional>
#include <string>
#include <vector>

namespace mg {

class Resources {
 public:
  explicit Resources(std::string assetsDir);

  const std::string& assetsDir() const { return root_; }

  // Relative paths ("MonsterConfigs/00.json") of the regular files in `folder`
  // whose names end in `extension`, sorted by file name. Nothing, with the
  // reason in `error`, when the folder cannot be listed.
  std::optional<std::vector<std::string>> ListFolder(const std::string& folder,
                                                     const std::string& extension,
                                                     std::string* error) const;

  // The whole file at `relativePath`, or nothing with the reason in `error`.
  std::optional<std::string> ReadText(const std::string& relativePath, std::string* error) const;

  // "Prefabs/Monsters/3" -> "<assetsDir>/Prefabs/Monsters/3.json".
  std::string ResolveTemplate(const std::string& resourcePath) const;
  // The relative path of a template's file: "Prefabs/Monsters/3.json".
  static std::string TemplateFile(const std::string& resourcePath);

  // How a content file is named in messages: the path it was read from, the
  // assets folder as given and the relative path ("assets/MonsterConfigs/03.json").
  std::string DisplayName(const std::string& relativePath) const;

  std::string FullPath(const std::string& relativePath) const;

 private:
  std::string root_;
};

}  // namespace mg
