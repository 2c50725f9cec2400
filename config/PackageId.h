#pragma once
// The distribution-channel ids a build can carry.

namespace PackageId {

inline constexpr const char* IOS = "kovintrelIOS";
inline constexpr const char* Google = "kovintrelGoogle";
inline constexpr const char* Huawei = "kovintrelHuawei";
inline constexpr const char* Official = "kovintrelAndroid";

}  // namespace PackageId
