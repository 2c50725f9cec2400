#pragma once
// The managed stack of the current script call on this thread, innermost frame first, one line per
// frame: "HotScript.Program:RunGame () (at ./hotscript/Program.cs:12)". Empty outside script code.

#include <string>

namespace script {

std::string CurrentStackTrace();

}  // namespace script
