#include "config/LauncherState.h"

std::string_view LauncherStateName(LauncherState state) {
  switch (state) {
    case LauncherState::Waking:
      return "Waking";
    case LauncherState::Reloading:
      return "Reloading";
    case LauncherState::ReadingManifest:
      return "ReadingManifest";
    case LauncherState::CopyingPacked:
      return "CopyingPacked";
    case LauncherState::CheckingVersion:
      return "CheckingVersion";
    case LauncherState::Banned:
      return "Banned";
    case LauncherState::ForceUpdate:
      return "ForceUpdate";
    case LauncherState::UpdatingResources:
      return "UpdatingResources";
    case LauncherState::LoadingScripts:
      return "LoadingScripts";
    case LauncherState::Running:
      return "Running";
  }
  return "Unknown";
}
