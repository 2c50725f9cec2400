#pragma once
// LoadInterpreter: a sample of the set-up (no caller in the shell). Registers a new instance of
// every registration helper that implements IRegisterHelper on `domain`, then runs the generated
// binding table.

namespace script {
class ScriptDomain;
}

class LoadInterpreter {
 public:
  static void InitializeInterpreter(script::ScriptDomain& domain);
};
