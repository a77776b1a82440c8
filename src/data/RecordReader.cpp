/*
 * Turns the members of a JSON object into typed values while noting which names were asked for. A
 * read goes through Take, which records the name and finds the member; an absent member leaves the
 * caller's value alone. Nested objects get a child reader that inherits the mode and writes to the
 * outermost reader's problem text, so one message serves the whole tree. RejectUnknown compares
 * the object with the recorded names, so it has to run after the last read.
 */
#include "data/RecordReader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {
// A field path quotes names found in the file; a line break or a quote in a
// misspelt name must not split or garble the one error line.
std::string Printable(const std::string& path) { return mg::PrintableText(path); }
}  // namespace

RecordReader::RecordReader(const mg::Json& object, Mode mode)
    : object_(object), mode_(mode), problem_(&ownProblem_) {
  // The empty path gives the message without a field name. Take then returns null for every name,
  // so later reads change nothing.
  if (!object_.is_object()) FailAt("", "expected an object");
}

// Does not test that the member is an object: callers do so first. The child points into the
// parent's problem text and must not outlive the parent.
RecordReader::RecordReader(const mg::Json& object, RecordReader& parent, std::string path)
    : object_(object), mode_(parent.mode_), path_(std::move(path)), problem_(parent.problem_) {}

std::string RecordReader::Path(const std::string& name) const {
  return path_.empty() ? name : path_ + "." + name;
}

void RecordReader::FailAt(const std::string& path, const std::string& what) {
  if (!problem_->empty()) return;  // the first problem is the one reported
  *problem_ = path.empty() ? what : "field \"" + Printable(path) + "\": " + what;
}

bool RecordReader::Has(const char* name) const {
  return object_.is_object() && object_.contains(name);
}

const mg::Json* RecordReader::Take(const char* name) {
  if (!object_.is_object()) return nullptr;
  taken_.emplace_back(name);
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

template <class T>
void RecordReader::ReadScalar(const char* name, T& out, const char* expected) {
  // Take is called here for its presence test and to record the name; ReadMember looks the value
  // up again.
  if (!Take(name)) return;
  if (!mg::ReadMember(object_, name, out)) Fail(name, expected);
}

void RecordReader::Read(const char* name, int32_t& out) {
  ReadScalar(name, out, "expected a 32-bit integer");
}
void RecordReader::Read(const char* name, int64_t& out) {
  ReadScalar(name, out, "expected a 64-bit integer");
}
void RecordReader::Read(const char* name, float& out) {
  ReadScalar(name, out, "expected a number within the float range");
}
void RecordReader::Read(const char* name, bool& out) {
  ReadScalar(name, out, "expected true or false");
}
void RecordReader::Read(const char* name, std::string& out) {
  // Other writers of saved records put null for an absent text.
  if (mode_ == Mode::Lenient && Has(name) && object_.at(name).is_null()) {
    // The name still counts as taken, and `out` keeps its value instead of being emptied.
    Take(name);
    return;
  }
  ReadScalar(name, out, "expected a string");
}

void RecordReader::Read(const char* name, mg::Int2& out) {
  const mg::Json* member = Take(name);
  if (!member) return;
  if (!member->is_object()) {
    Fail(name, "expected an object with x and y");
    return;
  }
  RecordReader child(*member, *this, Path(name));
  // Starts from the current value, so an absent coordinate survives: {"x": 5} read over (1, 2)
  // gives (5, 2).
  mg::Int2 v = out;
  child.Read("x", v.x);
  child.Read("y", v.y);
  child.RejectUnknown();
  out = v;
}

void RecordReader::Read(const char* name, std::vector<int32_t>& out) {
  const mg::Json* member = Take(name);
  if (!member) return;
  if (!member->is_array()) {
    Fail(name, "expected an array");
    return;
  }
  std::vector<int32_t> items;
  for (size_t i = 0; i < member->size(); ++i) {
    const mg::Json& e = (*member)[i];
    bool fits = false;
    // Unsigned values must be tested first, because is_number_integer accepts them too:
    // 18446744073709551615 fetched as int64_t would become -1 and pass the range check.
    if (e.is_number_unsigned()) {
      fits = e.get<uint64_t>() <= INT32_MAX;
    } else if (e.is_number_integer()) {
      const int64_t v = e.get<int64_t>();
      fits = v >= INT32_MIN && v <= INT32_MAX;
    }
    if (!fits) {
      // The index is the position in the file. Later elements close the gap: [1, "a", 3] reports
      // [1] and yields 1, 3.
      FailAt(Path(name) + "[" + std::to_string(i) + "]", "expected a 32-bit integer");
      continue;
    }
    items.push_back(static_cast<int32_t>(e.get<int64_t>()));
  }
  out = std::move(items);
}

void RecordReader::Read(const char* name, std::vector<mg::Int2>& out) {
  const mg::Json* member = Take(name);
  if (!member) return;
  if (!member->is_array()) {
    Fail(name, "expected an array");
    return;
  }
  std::vector<mg::Int2> items;
  for (size_t i = 0; i < member->size(); ++i) {
    const std::string at = Path(name) + "[" + std::to_string(i) + "]";
    if (!(*member)[i].is_object()) {
      FailAt(at, "expected an object with x and y");
      continue;
    }
    const mg::Json& e = (*member)[i];
    RecordReader child(e, *this, at);
    mg::Int2 v;
    child.Require("x");
    child.Require("y");
    // These reads report problems but return no result, so the ReadMember calls further down
    // decide whether the pair is kept.
    child.Read("x", v.x);
    child.Read("y", v.y);
    // An extra member is a problem for a strict reader, yet the pair itself still enters the list.
    child.RejectUnknown();
    // A pair with a member missing or unreadable means nothing: it is left
    // out rather than read as 0.
    if (!mg::ReadMember(e, "x", v.x) || !mg::ReadMember(e, "y", v.y)) continue;
    items.push_back(v);
  }
  out = std::move(items);
}

void RecordReader::Read(const char* name, std::map<int32_t, std::string>& out) {
  const mg::Json* member = Take(name);
  if (!member) return;
  if (!member->is_object()) {
    Fail(name, "expected an object of integer keys");
    return;
  }
  std::map<int32_t, std::string> items;
  for (auto it = member->begin(); it != member->end(); ++it) {
    const std::string& key = it.key();
    int32_t k = 0;
    // The whole key must be consumed: "7a" stops at the letter and is refused, as is a number
    // beyond 32 bits, while "-3" is accepted.
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), k);
    const std::string at = Path(name) + "." + key;
    if (key.empty() || ec != std::errc() || end != key.data() + key.size()) {
      FailAt(at, "the key is not an integer");
      continue;
    }
    if (!it.value().is_string()) {
      FailAt(at, "expected a string");
      continue;
    }
    // Keys that differ as text can name one number, such as "7" and "07"; the one visited last
    // wins.
    items[k] = it.value().get<std::string>();
  }
  out = std::move(items);
}

void RecordReader::Require(const char* name) {
  // Tests presence alone, so a null member passes, and the name is not marked as taken: a Read
  // must still follow.
  if (object_.is_object() && !Has(name)) Fail(name, "missing");
}

void RecordReader::RejectUnknown() {
  if (mode_ != Mode::Strict || !object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(taken_.begin(), taken_.end(), it.key()) == taken_.end()) {
      // One report is enough, since FailAt ignores later ones.
      Fail(it.key(), "unknown field");
      return;
    }
  }
}
