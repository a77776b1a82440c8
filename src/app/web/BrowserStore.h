#pragma once
// The key-value store in the browser's persistent storage (localStorage of
// the page's origin), one storage item per key under "mergeling/". An item
// holds its type and value: "s" and the string's bytes, "i" and the integer,
// "f" and the float's shortest text, so every value reads back bit for bit.
// localStorage writes synchronously: each Set/Delete is stored when the call
// returns. Reads come from a copy in memory made at opening. When the storage
// cannot be used (refused, or full), one line says so and the values live in
// memory for this run.
#include <map>
#include <optional>
#include <string>

#include "platform/KeyValueStore.h"

namespace mg {

class BrowserStore final : public KeyValueStore {
 public:
  BrowserStore();

  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Flush() override {}  // every write is stored already
  std::map<std::string, StoreValue> All() const override { return values_; }

  bool persistent() const { return persistent_; }

  // An item's text for a value, and the value for an item's text (nothing when it is not one of ours).
  static std::string Encode(const StoreValue& value);
  static std::optional<StoreValue> Decode(const std::string& text);

 private:
  void Put(const std::string& key, const StoreValue& value);
  void Failed(const char* what, const std::string& key);

  std::map<std::string, StoreValue> values_;
  bool persistent_ = false;
  bool failed_ = false;  // a write failed: said once, not once per write
};

}  // namespace mg
