// bindgen: turns binding tables into the C# internal-call declarations and the C++ glue.
//
//   bindgen --name ScriptBindings --cs Bindings.cs --cpp Bindings.cpp a.bindings b.bindings ...

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bindgen/CSharpWriter.h"
#include "tools/bindgen/GlueWriter.h"
#include "tools/bindgen/TableParser.h"

namespace {

struct Options {
  std::string name;
  std::string csharpPath;
  std::string gluePath;
  std::vector<std::string> tables;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last has no value, so it matches none of the named branches and is reported
    // as unknown.
    const bool hasValue = i + 1 < argc;
    if (arg == "--name" && hasValue) {
      options.name = argv[++i];
    } else if (arg == "--cs" && hasValue) {
      options.csharpPath = argv[++i];
    } else if (arg == "--cpp" && hasValue) {
      options.gluePath = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "bindgen: unknown option " << arg << "\n";
      return false;
    } else {
      options.tables.push_back(arg);
    }
  }
  if (options.name.empty() || options.csharpPath.empty() || options.gluePath.empty()) {
    std::cerr << "usage: bindgen --name <table name> --cs <out.cs> --cpp <out.cpp> <tables...>\n";
    return false;
  }
  return true;
}

// Writes only when the content changed, so that the build does not recompile for nothing.
bool WriteIfChanged(const std::string& path, const std::string& content) {
  {
    // Both streams are binary, so the comparison is byte for byte. The inner scope closes this one
    // before the same path is opened for writing.
    std::ifstream existing(path, std::ios::binary);
    std::stringstream old;
    old << existing.rdbuf();
    if (existing && old.str() == content) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Closing flushes the buffer, so a write that fails only at the end, for instance on a full
  // disk, shows in the stream state tested next.
  out.close();
  if (!out) std::cerr << "bindgen: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Exit code 2 means a bad command line; 1 means a bad table or an output that could not be
  // written.
  if (!ParseOptions(argc, argv, options)) return 2;
  bindgen::BindingSet set;
  std::vector<std::string> errors;
  bindgen::TableParser parser;
  // The result of Read is not needed, since failures land in errors and the remaining tables are
  // still read.
  for (const std::string& table : options.tables)
    parser.Read(table, set, errors);
  bindgen::TableParser::Validate(set, errors);
  // Any error stops the run before either output is touched.
  if (!errors.empty()) {
    for (const std::string& error : errors)
      std::cerr << error << "\n";
    return 1;
  }
  // The glue is generated and written only when the C# file succeeded.
  const bool ok = WriteIfChanged(options.csharpPath, bindgen::CSharpWriter::Write(set)) &&
                  WriteIfChanged(options.gluePath, bindgen::GlueWriter::Write(set, options.name));
  return ok ? 0 : 1;
}
