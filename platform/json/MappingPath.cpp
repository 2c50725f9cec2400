/*
 * Joins the segments from the root down; an empty path gives "$".
 */
#include "platform/json/MappingPath.h"

namespace json {

std::string MappingPath::ToString() const {
  std::string out = "$";
  for (const Segment& segment : segments_) {
    if (segment.indexPlusOne) {
      // Stored as 4, an index prints as [3].
      out += "[" + std::to_string(segment.indexPlusOne - 1) + "]";
    } else {
      out += ".";
      out += segment.name;
    }
  }
  return out;
}

}  // namespace json
