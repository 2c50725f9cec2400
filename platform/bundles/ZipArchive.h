#pragma once
// A zip archive opened for reading (libzip). Not thread-safe: its owner serialises access.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Outcome.h"
#include "platform/bundles/ZipLibrary.h"

namespace bundles {

class ZipArchive {
 public:
  // Opens and checks the archive; fails when it is missing or not a sound zip, or when libzip
  // cannot be opened.
  static base::Outcome<std::unique_ptr<ZipArchive>> Open(const std::string& path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Reads the whole entry (exact name) into `bytes`; fails when it is missing or damaged.
  base::Done Read(const std::string& entry, std::vector<uint8_t>& bytes);

 private:
  ZipArchive(const ZipApi& zip, zip_t* archive, std::string path)
      : zip_(zip), archive_(archive), path_(std::move(path)) {}

  const ZipApi& zip_;
  zip_t* archive_;
  std::string path_;
};

}  // namespace bundles
