/*
 * Maps an analyzer kind to its single reporter, built by services::Cached when first asked for.
 * The slots belong to the current shell context, so callers get a borrowed pointer and must not
 * delete it.
 */
#include "services/analytic/AnalyzerFactory.h"

#include <memory>
#include <string>

#include "platform/base/ShellContext.h"
#include "services/ProviderKey.h"
#include "services/analytic/Analyzers.h"

namespace Script::Platform::Analytic {
namespace {

struct Analyzers {
  std::unique_ptr<AnalyzerBase> _firebaseAnalyzer;
  std::unique_ptr<AnalyzerBase> _appsflyerAnalyzer;
  std::unique_ptr<AnalyzerBase> _adjustAnalyzer;
};

Analyzers& Cache() {
  return base::ShellContext::Current().Get<Analyzers>();
}

}  // namespace

base::Outcome<AnalyzerBase*> AnalyzerFactory::GetSharer(AnalyzerType analyzerType) {
  switch (analyzerType) {
    case AnalyzerType::none:
      // A success that holds null, which callers can tell from the failure below.
      return static_cast<AnalyzerBase*>(nullptr);
    case AnalyzerType::firebase:
      return services::Cached<AnalyzerFirebase>(Cache()._firebaseAnalyzer);
    case AnalyzerType::appsflyer:
      return services::Cached<AnalyzerAppsflyer>(Cache()._appsflyerAnalyzer);
    case AnalyzerType::adjust:
      return services::Cached<AnalyzerAdjust>(Cache()._adjustAnalyzer);
  }
  // Reached by numbers cast from scripts that match no enumerator, such as 7.
  return services::ArgumentOutOfRange("analyzerType",
                                      std::to_string(static_cast<int>(analyzerType)));
}

}  // namespace Script::Platform::Analytic
