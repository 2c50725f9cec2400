#pragma once
// The reporters by kind, each made on its first request and kept; none gives null, any other kind
// is refused. Main thread.

#include "platform/base/Outcome.h"
#include "services/analytic/AnalyzerBase.h"

namespace Script::Platform::Analytic {

class AnalyzerFactory {
 public:
  // An unserved kind: the argument-out-of-range failure of "analyzerType".
  static base::Outcome<AnalyzerBase*> GetSharer(AnalyzerType analyzerType);
};

}  // namespace Script::Platform::Analytic
