// The manifest step of a resource update for 100,000 entries: read the stored and the remote
// manifest, work out the entries to fetch, store the remote manifest durably; beside parsing both
// texts with nlohmann-json alone in the same run. The launcher reads and stores on pool threads;
// the comparison is the step's work on the main thread, in one frame. Medians of seven rounds.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "config/VersionData.h"
#include "launcher/ManifestDifference.h"
#include "platform/storage/AtomicFile.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kRounds = 7;
constexpr double kGoalRatio = 2.0;
constexpr double kGoalFrameMs = 100;

// With changedEvery 0 each entry keeps tag version 1. ManifestText(4, 10) gives entries 0, 10, 20
// and so on the tag suffix "-v4", which makes 10,000 of the 100,000 differ from the stored text.
std::string ManifestText(int resVersion, int changedEvery) {
  VersionData data{"com.zor.sa", "kovintrelGoogle", "1.4.0", resVersion, {}};
  data.abList.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    std::string name = "bundle_" + std::to_string(i) + ".ab";
    // Testing changedEvery first keeps the modulo from dividing by zero.
    int version = changedEvery > 0 && i % changedEvery == 0 ? resVersion : 1;
    data.abList[name] = {"", name, 1000 + i,
                         "tag-" + std::to_string(i) + "-v" + std::to_string(version)};
  }
  return WriteVersionData(data);
}

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's rounds in order. The list must not be empty; with
// seven values the result is index 3, the middle one.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const std::string stored = ManifestText(3, 0);
  const std::string remote = ManifestText(4, 10);  // every tenth entry changed
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-manifest-XXXXXX").string();
  std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
  const std::string path = folder + "/version.txt";

  std::vector<double> ours, baseline, read_frames, compare_frames, store_frames;
  size_t fetched = 0;
  bool ok = true;
  for (int round = 0; round < kRounds; ++round) {
    // The is_object checks make use of both results, so the parsing cannot be dropped as dead
    // work.
    double base = Seconds([&] {
      nlohmann::json a = nlohmann::json::parse(stored);
      nlohmann::json b = nlohmann::json::parse(remote);
      ok = ok && a.is_object() && b.is_object();
    });
    // Declared outside the timed lambdas because the comparison needs both readings after their
    // own timings have ended.
    VersionDataReading local, incoming;
    double read = Seconds([&] { local = ReadVersionData(stored); });
    std::vector<ABData> download;
    double read_remote = Seconds([&] { incoming = ReadVersionData(remote); });
    // If either reading has no data, download stays empty and the check after the store turns ok
    // false.
    double compare = Seconds([&] {
      if (local.data && incoming.data)
        download = ChangedEntries(local.data->abList, incoming.data->abList, {}, "http://cdn");
    });
    double store = Seconds([&] { ok = ok && engine::WriteFileAtomically(path, remote).ok(); });
    // The generated names are unique, so a reading that dropped or merged entries shows up as a
    // smaller list.
    ok = ok && local.data && incoming.data && local.data->abList.size() == kEntries;
    fetched = download.size();
    baseline.push_back(base);
    // Adds up the separately timed parts, which leaves the bookkeeping between them out of the
    // total.
    ours.push_back(read + read_remote + compare + store);
    read_frames.push_back(read + read_remote);
    compare_frames.push_back(compare);
    store_frames.push_back(store);
  }
  std::filesystem::remove_all(folder);

  // The median of the sums is compared, not the sum of the medians, so the parts printed below
  // need not add up exactly to the step's time.
  double ratio = Median(ours) / Median(baseline);
  double frame = Median(compare_frames);
  std::printf("manifests: %d entries, %zu and %zu bytes; entries to fetch: %zu; all read: %s\n",
              kEntries, stored.size(), remote.size(), fetched, ok ? "yes" : "NO");
  std::printf("manifest step: %.1f ms (read both %.1f, compare %.1f, store %.1f)\n",
              Median(ours) * 1000, Median(read_frames) * 1000, Median(compare_frames) * 1000,
              Median(store_frames) * 1000);
  std::printf("baseline: nlohmann-json parsing both texts %.1f ms\n", Median(baseline) * 1000);
  std::printf(
      "main-thread frame of the step (compare; reading and storing run on pool threads): "
      "%.1f ms (goal: none over %.0f ms)\n",
      frame * 1000, kGoalFrameMs);
  std::printf("bench manifest_step: ratio %.3f (goal <= %.1f)\n", ratio, kGoalRatio);
  // Only failed work changes the exit code; a missed ratio or frame goal is merely printed.
  return ok ? 0 : 1;
}
