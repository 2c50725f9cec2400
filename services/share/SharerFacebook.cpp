#include "services/share/SharerFacebook.h"

#include <algorithm>
#include <cctype>

#include "framework/SingletonComponent.h"
#include "ui/rtl_text/ArabicFixer.h"
#include "ui/widgets/Toast.h"

namespace Script::Platform::Share {
namespace {

// "scheme:rest" with a scheme of a letter then letters, digits, '+', '-' or '.'.
bool IsAbsoluteAddress(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == 0 || colon == std::string::npos || colon + 1 == url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  return std::all_of(url.begin(), url.begin() + static_cast<long>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

base::Outcome<void> SharerFacebook::Share(const ShareData& data, ShareCallback latest) {
  callback = std::move(latest);
  if (!data.url || data.url->empty() || !sdk::Social::IsInitialized()) {
    SingletonComponent<Toast>::Instance()->Show(Zumrin::ArabicFixer::Fix(u"فشل المشاركة"), -30, 0);
    return {};
  }
  sdk::Social::SetShareDialogMode(sdk::ShareDialogMode::Automatic);
  if (!IsAbsoluteAddress(*data.url)) return base::Fail("Invalid URI: not an absolute address");
  sdk::Social::ShareLink({*data.url, "ShareTest", "ShareTestB", ""},
                         [this](const sdk::ShareResult& result) { ShareCallBack(result); });
  return {};
}

void SharerFacebook::ShareCallBack(const sdk::ShareResult& result) {
  SharedData data;
  // A post id means the post went out: a success, like a result that reports nothing.
  data.code = result.cancelled || !result.error.empty() ? -1 : 0;
  if (callback) callback(data);
}

}  // namespace Script::Platform::Share
