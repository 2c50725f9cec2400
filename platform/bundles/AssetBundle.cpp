#include "platform/bundles/AssetBundle.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "platform/base/ShellContext.h"
#include "platform/bundles/BundleWorker.h"
#include "platform/bundles/ZipArchive.h"

namespace bundles {
namespace {

// Every loaded bundle, so that they can all be released at once.
struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<AssetBundle>> loaded;
};

Registry& Loaded() {
  return base::ShellContext::Current().Get<Registry>();
}

// Two spellings of one file count as the same bundle.
std::string FileIdentity(const std::string& path) {
  std::error_code error;
  // Also accepts a path whose last parts do not exist; if resolving fails, the path as given
  // serves as identity.
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

// The caller must hold the registry mutex.
bool IsLoadedFrom(const std::string& identity) {
  return std::any_of(Loaded().loaded.begin(), Loaded().loaded.end(),
                     [&](const auto& bundle) { return bundle->identity() == identity; });
}

}  // namespace

AssetBundle::AssetBundle(std::string path, std::unique_ptr<ZipArchive> archive)
    : path_(std::move(path)), identity_(FileIdentity(path_)), archive_(std::move(archive)) {}

// Defined here because deleting archive_ needs the complete ZipArchive type, which the header only
// declares.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  PostToBundleWorker([request, path = std::move(path)] { Open(path, *request); });
  return request;
}

void AssetBundle::Open(const std::string& path, AssetBundleCreateRequest& request) {
  base::Outcome<std::unique_ptr<ZipArchive>> archive = ZipArchive::Open(path);
  if (!archive) return request.Fail(archive.error());
  std::shared_ptr<AssetBundle> bundle(new AssetBundle(path, std::move(archive).value()));
  {
    std::lock_guard lock(Loaded().mutex);
    if (IsLoadedFrom(bundle->identity())) {
      return request.Fail("asset bundle " + path + " is already loaded");
    }
    Loaded().loaded.push_back(bundle);
  }
  request.Succeed(std::move(bundle));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string name) {
  auto request = std::make_shared<AssetBundleRequest>();
  // `self` keeps the bundle alive until the job has run; if it is unloaded first, the queued read
  // fails with an error text.
  PostToBundleWorker([self = shared_from_this(), request, name = std::move(name)] {
    self->ReadAsset(name, *request);
  });
  return request;
}

void AssetBundle::ReadAsset(const std::string& name, AssetBundleRequest& request) {
  std::lock_guard lock(mutex_);
  if (!archive_)
    return request.Fail("cannot load " + name + ": asset bundle " + path_ + " is unloaded");
  auto asset = std::make_shared<TextAsset>();
  asset->name = name;
  try {
    if (base::Done read = archive_->Read(name, asset->bytes); !read)
      return request.Fail(read.error());
  } catch (const std::exception& exception) {  // an entry too large to hold
    return request.Fail("cannot load " + name + " from asset bundle " + path_ + ": " +
                        exception.what());
  }
  request.Succeed(std::move(asset));
}

void AssetBundle::Unload(bool) {
  {
    std::lock_guard lock(mutex_);
    archive_.reset();
  }
  std::lock_guard lock(Loaded().mutex);
  // This may drop the last reference and destroy the bundle, so no member is used afterwards.
  std::erase_if(Loaded().loaded, [this](const auto& bundle) { return bundle.get() == this; });
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  std::vector<std::shared_ptr<AssetBundle>> loaded;
  {
    std::lock_guard lock(Loaded().mutex);
    // Swapped out first because Unload locks the registry mutex itself and would deadlock here.
    // The local list also keeps the bundles alive while they unload.
    loaded.swap(Loaded().loaded);
  }
  for (const auto& bundle : loaded)
    bundle->Unload(unloadAllObjects);
}

bool AssetBundle::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return archive_ != nullptr;
}

}  // namespace bundles
