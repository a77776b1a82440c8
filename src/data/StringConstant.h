#pragma once
// The key-value store's keys, and the fixed notice texts.

struct StringConstant {
  static constexpr const char* key_PlayerData = "KEY_PLAYER_DATA";
  // Where a stored profile that cannot be read is kept, so it is not lost.
  static constexpr const char* key_PlayerData_unreadable = "KEY_PLAYER_DATA_unreadable";
  static constexpr const char* key_Offline_Reward = "key_Offline_Reward";
  static constexpr const char* key_level_data = "FKJDNSF_MFDS";
  static constexpr const char* key_Tutorial_ClickBuyMonster = "key_Tutorial_ClickBuyMonster";
  static constexpr const char* key_Tutorial_MergeMonster = "key_Tutorial_MergeMonster";
  static constexpr const char* key_Tutorial_OpenCollectionMonster =
      "key_Tutorial_OpenCollectionMonster";
  static constexpr const char* key_Tutorial_SellMonster = "key_Tutorial_SellMonster";
  static constexpr const char* key_MusicVolumeAmount = "key_MusicVolumeAmount";
  static constexpr const char* key_lastestReceivedMonsterByDailyLuckySpin =
      "key_lastestReceivedMonsterByDailyLuckySpin";
  static constexpr const char* text_noticeNotReadyRewardedVideo =
      "REWARDED VIDEO IS NOT READY !!!";
};
