/*
 * Keeps typed settings in an in-memory map and mirrors them to the browser's localStorage. The
 * constructor probes the storage and loads our items into the map in one dump; from then on reads
 * touch only the map, while writes and deletes change the map first and then the storage. Values
 * are stored as text with a one-letter type tag, so Encode and Decode must stay in step. Where the
 * storage cannot be used, the map alone serves for the session.
 */
#include "app/web/BrowserStore.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/FloatText.h"
#include "platform/Log.h"

namespace mg {

namespace {

// Keys and values go over as byte strings (one character per byte), so text
// that is not UTF-8 is kept as it is.
EM_JS(int, StorageUsable, (), {
  try {
    // A trial write, because setItem can throw even where localStorage exists, for example when
    // the quota is used up. The trial key has no slash, so the prefix scans below never take it
    // for an item.
    localStorage.setItem("mergeling?", "1");
    localStorage.removeItem("mergeling?");
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, StoragePut, (const char* key, int keyLength, const char* value, int valueLength), {
  function bytes(p, n) {
    var s = "";
    // Each byte becomes one character from 0 to 255: UTF-8 "é" (C3 A9) is stored as two
    // characters, and StorageDump turns them back into the same two bytes.
    for (var i = 0; i < n; i++) s += String.fromCharCode(HEAPU8[p + i]);
    return s;
  }
  try {
    localStorage.setItem("mergeling/" + bytes(key, keyLength), bytes(value, valueLength));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, StorageRemove, (const char* key, int keyLength), {
  var s = "";
  for (var i = 0; i < keyLength; i++) s += String.fromCharCode(HEAPU8[key + i]);
  try {
    localStorage.removeItem("mergeling/" + s);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, StorageClear, (), {
  try {
    // Keys are gathered before any is removed, since a removal during the scan would shift the
    // indexes and skip items.
    var ours = [];
    for (var i = 0; i < localStorage.length; i++) {
      var k = localStorage.key(i);
      if (k.startsWith("mergeling/")) ours.push(k);
    }
    ours.forEach(function(k) { localStorage.removeItem(k); });
    return 1;
  } catch (e) {
    return 0;
  }
});

// Every item of ours as length-prefixed key, value, key, value... in a buffer
// the caller frees; its size in *size.
EM_JS(char*, StorageDump, (int* size), {
  var parts = [];
  try {
    for (var i = 0; i < localStorage.length; i++) {
      var k = localStorage.key(i);
      // 10 is the length of the prefix, so the two must change together. Key and value are pushed
      // in one call, so an exception cannot leave a key without its value.
      if (k.startsWith("mergeling/")) parts.push(k.substring(10), localStorage.getItem(k));
    }
  } catch (e) {
  }
  var total = 0;
  parts.forEach(function(p) { total += 4 + p.length; });
  var out = _malloc(total + 1);
  var at = out;
  parts.forEach(function(p) {
    // Lowest byte first, as the constructor's memcpy into a uint32_t expects: a length of 300 goes
    // out as 44, 1, 0, 0.
    for (var b = 0; b < 4; b++) HEAPU8[at + b] = (p.length >>> (8 * b)) & 255;  // unaligned: byte by byte
    at += 4;
    for (var i = 0; i < p.length; i++) HEAPU8[at + i] = p.charCodeAt(i) & 255;
    at += p.length;
  });
  HEAP32[size >> 2] = total;
  return out;
});

}  // namespace

// The tag keeps the type apart from the text: the integer 42 becomes "i42", the string "42"
// becomes "s42".
std::string BrowserStore::Encode(const StoreValue& value) {
  if (auto* s = std::get_if<std::string>(&value)) return "s" + *s;
  if (auto* i = std::get_if<int32_t>(&value)) return "i" + std::to_string(*i);
  char buf[32];
  auto r = FloatToChars(buf, buf + sizeof buf, std::get<float>(value));
  return "f" + std::string(buf, r.ptr);
}

std::optional<StoreValue> BrowserStore::Decode(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::string body = text.substr(1);
  const char* first = body.data();
  const char* last = first + body.size();
  switch (text[0]) {
    case 's':
      return StoreValue(body);
    case 'i': {
      int32_t v = 0;
      auto r = std::from_chars(first, last, v);
      // The number must fill the whole body: "i12x" stops at the x and is refused, as is a value
      // beyond int32_t.
      if (r.ec != std::errc() || r.ptr != last || body.empty()) return std::nullopt;
      return StoreValue(v);
    }
    case 'f': {
      float v = 0;
      auto r = FloatFromChars(first, last, v);
      if (r.ec != std::errc() || r.ptr != last || body.empty()) return std::nullopt;
      return StoreValue(v);
    }
    default:
      return std::nullopt;
  }
}

BrowserStore::BrowserStore() {
  persistent_ = StorageUsable() != 0;
  if (!persistent_) {
    Log::Error("the browser's storage cannot be used; this game is not saved");
    return;
  }
  int size = 0;
  char* dump = StorageDump(&size);
  std::string key;
  bool haveKey = false;
  int skipped = 0;
  for (int at = 0; at + 4 <= size;) {
    uint32_t length;
    std::memcpy(&length, dump + at, 4);
    at += 4;
    std::string text(dump + at, length);
    at += static_cast<int>(length);
    // Entries alternate between key and value, so a text is held as the key until the next one
    // arrives.
    if (!haveKey) {
      key = std::move(text);
      haveKey = true;
      continue;
    }
    haveKey = false;
    // An undecodable item stays in storage but not in the map, so HasKey denies it.
    if (auto value = Decode(text)) values_[key] = *value;
    else ++skipped;
  }
  std::free(dump);
  if (skipped) Log::Error("the browser's storage held " + std::to_string(skipped) + " items that are not ours; they are left alone");
}

void BrowserStore::Failed(const char* what, const std::string& key) {
  // Only the first refusal is logged.
  if (failed_) return;
  failed_ = true;
  Log::Error(std::string("the browser's storage refused to ") + what + " \"" + key +
             "\" (full or turned off); from now on changes may not be kept");
}

void BrowserStore::Put(const std::string& key, const StoreValue& value) {
  // The map is set first, so the session sees the new value even if the storage refuses it.
  values_[key] = value;
  if (!persistent_) return;
  const std::string text = Encode(value);
  if (!StoragePut(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size())))
    Failed("store", key);
}

void BrowserStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }
void BrowserStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void BrowserStore::SetFloat(const std::string& key, float value) { Put(key, value); }

std::string BrowserStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  // A value of another type counts as absent: nothing is converted, so GetFloat on a key set by
  // SetInt returns the fallback.
  auto* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

int32_t BrowserStore::GetInt(const std::string& key, int32_t fallback) const {
  auto it = values_.find(key);
  auto* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

float BrowserStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  auto* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

bool BrowserStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void BrowserStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  if (persistent_ && !StorageRemove(key.data(), static_cast<int>(key.size()))) Failed("delete", key);
}

void BrowserStore::DeleteAll() {
  values_.clear();
  if (persistent_ && !StorageClear()) Failed("clear", "*");
}

}  // namespace mg
