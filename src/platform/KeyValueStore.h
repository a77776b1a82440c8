#pragma once
// The persistent key-value store: strings, 32-bit integers and floats under
// string keys. Every write is committed when the call returns; Flush forces it
// to disk.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace mg {

using StoreValue = std::variant<std::string, int32_t, float>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  // The stored value, or `fallback` when the key is absent or holds another type.
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
  virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Flush() = 0;
  // Every key with its value, sorted by key (for dumps and tests).
  virtual std::map<std::string, StoreValue> All() const = 0;
  // Writes the value under `from` to `to` as well, as it is stored, also one
  // the getters cannot read (so a damaged value can be kept aside); false
  // when `from` is absent. Stores that hold only the three types copy it so.
  virtual bool CopyKey(const std::string& from, const std::string& to) {
    const auto all = All();
    const auto it = all.find(from);
    if (it == all.end()) return false;
    if (auto* s = std::get_if<std::string>(&it->second)) SetString(to, *s);
    else if (auto* i = std::get_if<int32_t>(&it->second)) SetInt(to, *i);
    else SetFloat(to, std::get<float>(it->second));
    return true;
  }
};

// Keeps everything in memory; for tests and benchmarks.
class MemoryStore final : public KeyValueStore {
 public:
  void SetString(const std::string& k, const std::string& v) override { data_[k] = v; ++writes_; }
  void SetInt(const std::string& k, int32_t v) override { data_[k] = v; ++writes_; }
  void SetFloat(const std::string& k, float v) override { data_[k] = v; ++writes_; }
  std::string GetString(const std::string& k, const std::string& f = "") const override {
    auto it = data_.find(k);
    if (it == data_.end()) return f;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : f;
  }
  int32_t GetInt(const std::string& k, int32_t f = 0) const override {
    auto it = data_.find(k);
    if (it == data_.end()) return f;
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : f;
  }
  float GetFloat(const std::string& k, float f = 0) const override {
    auto it = data_.find(k);
    if (it == data_.end()) return f;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : f;
  }
  bool HasKey(const std::string& k) const override { return data_.count(k) != 0; }
  void DeleteKey(const std::string& k) override { data_.erase(k); ++writes_; }
  void DeleteAll() override { data_.clear(); ++writes_; }
  void Flush() override { ++flushes_; }
  std::map<std::string, StoreValue> All() const override { return data_; }

  int writes() const { return writes_; }
  int flushes() const { return flushes_; }

 private:
  std::map<std::string, StoreValue> data_;
  int writes_ = 0;
  int flushes_ = 0;
};

}  // namespace mg
