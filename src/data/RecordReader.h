#pragma once
// Reads one JSON object into a plain record, member by member, and remembers
// the first problem as `field "a.b[2].c": ...`. Missing members keep the
// record's defaults. Strict readers (content files) also refuse members that
// no record field takes, so a misspelt name cannot pass unnoticed; lenient
// readers (the saved profile) only note problems and keep going.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Json.h"

class RecordReader {
 public:
  enum class Mode { Strict, Lenient };

  RecordReader(const mg::Json& object, Mode mode);
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // A member present with an unfitting type is a problem; `out` keeps its value.
  void Read(const char* name, int32_t& out);
  void Read(const char* name, int64_t& out);
  void Read(const char* name, float& out);
  void Read(const char* name, bool& out);
  void Read(const char* name, std::string& out);
  void Read(const char* name, mg::Int2& out);
  void Read(const char* name, std::vector<int32_t>& out);
  // An element without a readable x and y is a problem and left out.
  void Read(const char* name, std::vector<mg::Int2>& out);
  // An object whose keys are integers ({"0": "icon_a", "1": "icon_b"}).
  void Read(const char* name, std::map<int32_t, std::string>& out);

  // An enumeration stored as an integer from 0 to `last`.
  template <class E>
  void ReadEnum(const char* name, E& out, int32_t last) {
    int32_t v = static_cast<int32_t>(out);
    if (!Has(name)) return;
    Read(name, v);
    if (v < 0 || v > last) {
      Fail(name, "must be an integer from 0 to " + std::to_string(last));
      return;
    }
    out = static_cast<E>(v);
  }

  // A nested record: `out.Read(reader)` runs on a reader of the member.
  template <class T>
  void ReadRecord(const char* name, T& out) {
    const mg::Json* member = Take(name);
    if (!member) return;
    if (!member->is_object()) {
      Fail(name, "expected an object");
      return;
    }
    RecordReader child(*member, *this, Path(name));
    out.Read(child);
  }

  // A list of records; an element that is not an object is a problem and skipped.
  template <class T>
  void ReadList(const char* name, std::vector<T>& out) {
    const mg::Json* member = Take(name);
    if (!member) return;
    if (!member->is_array()) {
      Fail(name, "expected an array");
      return;
    }
    std::vector<T> items;
    for (size_t i = 0; i < member->size(); ++i) {
      const std::string at = Path(name) + "[" + std::to_string(i) + "]";
      if (!(*member)[i].is_object()) {
        FailAt(at, "expected an object");
        continue;
      }
      RecordReader child((*member)[i], *this, at);
      T item;
      item.Read(child);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }

  bool Has(const char* name) const;
  // A missing member is a problem (for members whose default means nothing).
  void Require(const char* name);
  // Strict readers: every member not read so far is a problem.
  void RejectUnknown();

  // The path of a member of this record, as problems name it ("skillInfo.cooldown").
  std::string Path(const std::string& name) const;

  bool ok() const { return problem_->empty(); }
  // The first problem, `field "<path>": <what>`; empty when there was none.
  const std::string& problem() const { return *problem_; }

 private:
  RecordReader(const mg::Json& object, RecordReader& parent, std::string path);
  const mg::Json* Take(const char* name);
  void Fail(const std::string& name, const std::string& what) { FailAt(Path(name), what); }
  void FailAt(const std::string& path, const std::string& what);
  template <class T>
  void ReadScalar(const char* name, T& out, const char* expected);

  const mg::Json& object_;
  Mode mode_;
  std::string path_;
  std::vector<std::string> taken_;
  std::string ownProblem_;
  std::string* problem_;  // the outermost reader's, shared by nested readers
};
