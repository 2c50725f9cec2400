#pragma once
// Line: one text line's range in a text's triangle stream, six vertices per character.

#include <cstdint>

namespace HotScript {

class Line {
 public:
  Line(int64_t startVertexIndex, int64_t length)
      : _startVertexIndex(startVertexIndex),
        _endVertexIndex(startVertexIndex + 6 * length - 1),
        _vertexCount(6 * length) {}

  int64_t StartVertexIndex() const { return _startVertexIndex; }
  int64_t EndVertexIndex() const { return _endVertexIndex; }  // included
  int64_t VertexCount() const { return _vertexCount; }

 private:
  int64_t _startVertexIndex;
  int64_t _endVertexIndex;
  int64_t _vertexCount;
};

}  // namespace HotScript
