#pragma once
// Asset bundles: zip archives whose entries are text assets. Opening a bundle and loading an asset
// run on a worker thread; the caller polls the returned request once per frame. A missing file, a
// damaged archive or a missing entry end the request with an error text, never a crash.
//
// A loaded bundle stays loaded (and its file open) until it is unloaded; the same file cannot be
// loaded twice at once. Loaded assets are copies owned by whoever holds them, so they outlive the
// bundle they came from.

#include <memory>
#include <mutex>
#include <string>

#include "platform/bundles/LoadRequest.h"
#include "platform/bundles/TextAsset.h"

namespace bundles {

class ZipArchive;

class AssetBundle;
using AssetBundleCreateRequest = LoadRequest<AssetBundle>;
using AssetBundleRequest = LoadRequest<TextAsset>;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);
  // Releases every loaded bundle. `unloadAllObjects` is the engine's choice between also
  // destroying the loaded assets or not; here assets are independent copies either way.
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  ~AssetBundle();

  // Loads the entry of that exact name as a text asset.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string name);
  // Releases this bundle; later asset loads fail. Waits for an asset read in progress.
  void Unload(bool unloadAllObjects);

  bool IsLoaded() const;
  const std::string& path() const { return path_; }
  // The file's canonical path: two spellings of one file are one bundle.
  const std::string& identity() const { return identity_; }

 private:
  AssetBundle(std::string path, std::unique_ptr<ZipArchive> archive);
  static void Open(const std::string& path, AssetBundleCreateRequest& request);
  void ReadAsset(const std::string& name, AssetBundleRequest& request);

  const std::string path_;
  const std::string identity_;
  mutable std::mutex mutex_;
  std::unique_ptr<ZipArchive> archive_;  // none once unloaded; guarded by mutex_
};

}  // namespace bundles
