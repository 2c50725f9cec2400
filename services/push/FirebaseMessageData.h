#pragma once
// One received push message as the scripts get it. Every field is null (empty) unless the message
// carries it; Datas exists only when the data payload has an entry, and keeps the payload's order.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct FirebaseMessageData {
  using DataMap = std::vector<std::pair<std::string, std::string>>;

  std::optional<std::string> Title;
  std::optional<std::string> Body;
  std::optional<std::string> ChannelId;
  std::optional<std::string> From;
  std::optional<std::string> Link;
  std::optional<DataMap> Datas;
};
