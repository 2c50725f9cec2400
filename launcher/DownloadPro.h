#pragma once
// One progress report of a download pass (CheckUpdate.DownloadPro).

#include <cstdint>

struct DownloadPro {
  float curPro = 0;  // fraction of the entries finished when the report was made
  float newPro = 0;  // fraction to move to
  int64_t curFileSize = 0;
  int64_t maxFileSize = 0;
};
