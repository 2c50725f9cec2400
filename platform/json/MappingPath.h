#pragma once
// Where a mapping is in the value tree, for error messages: "$.records[3].name".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace json {

class MappingPath {
 public:
  // Names must outlive their segment (members' names, keys of the frame that pushes them).
  void PushName(std::string_view name) { segments_.push_back({name, 0}); }
  void PushIndex(size_t index) { segments_.push_back({{}, index + 1}); }
  void Pop() { segments_.pop_back(); }
  int Depth() const { return static_cast<int>(segments_.size()); }
  std::string ToString() const;

 private:
  struct Segment {
    std::string_view name;
    size_t indexPlusOne;  // 0 for a name
  };
  std::vector<Segment> segments_;
};

}  // namespace json
