#pragma once
// The states of the launcher's road from start-up to the running scripts.

#include <string_view>

enum class LauncherState {
  Waking,
  Reloading,
  ReadingManifest,
  CopyingPacked,
  CheckingVersion,
  Banned,
  ForceUpdate,
  UpdatingResources,
  LoadingScripts,
  Running,
};

std::string_view LauncherStateName(LauncherState state);
