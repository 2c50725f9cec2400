/*
 * Turns the text of a binding table into entries of a BindingSet, line by line. Read loads a file
 * and passes its text to Parse, which cuts comments, chooses a declaration by the first word and
 * hands the rest to a LineReader made for that line. A bad line adds a message and parsing goes
 * on, so one run can report several errors. The current class name carries over between lines,
 * which is why a class line has to come before its members. Validate is a separate pass for after
 * the tables are in, since two of them can declare the same member.
 */
#include "tools/bindgen/TableParser.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "tools/bindgen/TypeNames.h"

namespace bindgen {
namespace {

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  // The cast is needed because isspace is undefined for negative values, which bytes above 0x7F
  // have where char is signed.
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
    ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
    --end;
  return std::string(text.substr(begin, end - begin));
}

bool IsIdentifier(std::string_view text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// "Ns.Name" or "Name": identifiers joined by dots.
bool IsDottedName(std::string_view text) {
  std::stringstream parts{std::string(text)};
  std::string part;
  int count = 0;
  while (std::getline(parts, part, '.')) {
    if (!IsIdentifier(part)) return false;
    ++count;
  }
  // getline gives no empty last part for "Ns.", so the closing dot is tested here, while
  // "Ns..Name" already failed in the loop. For empty text the count is 0 and back() is not
  // reached.
  return count > 0 && text.back() != '.';
}

// "a::b::c" or "f": a C++ name the glue can call.
bool IsCppName(std::string_view text) {
  if (text.empty()) return false;
  size_t start = text.rfind("::", 0) == 0 ? 2 : 0;
  while (true) {
    const size_t next = text.find("::", start);
    // At the last part next is npos, and the huge count is clamped by substr to the end of the
    // text. "a::" leaves an empty part here and is refused.
    if (!IsIdentifier(text.substr(start, next - start))) return false;
    if (next == std::string_view::npos) return true;
    start = next + 2;
  }
}

// Splits at top-level commas (not inside angle brackets).
std::vector<std::string> SplitParameters(std::string_view text) {
  std::vector<std::string> out;
  int depth = 0;
  std::string current;
  for (char c : text) {
    if (c == '<') ++depth;
    // Depth keeps the comma of a generic type from splitting it: "Action<int, string> done, int n"
    // gives two parameters, not three.
    if (c == '>') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(Trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // Blank text means no parameters, but a blank part after a comma is kept, so that "int a,"
  // reaches AddParameter as an empty parameter and is reported.
  if (!Trim(current).empty() || !out.empty()) out.push_back(Trim(current));
  return out;
}

// Handles one line and adds its result to the caller's set or errors. It keeps references to the
// path, set and errors, so it must not outlive them.
class LineReader {
 public:
  LineReader(const std::string& path, int line, BindingSet& set, std::vector<std::string>& errors)
      : path_(path), line_(line), set_(set), errors_(errors) {}

  // Returns false so that a check can report and leave in one statement.
  bool Fail(const std::string& message) {
    errors_.push_back(path_ + ":" + std::to_string(line_) + ": " + message);
    return false;
  }

  bool Include(const std::string& header) {
    if (header.empty() || header.find_first_of("\"<> ") != std::string::npos) {
      return Fail("include needs a header path, got \"" + header + "\"");
    }
    // A header named by several tables is kept once, at the place where it first appeared.
    if (std::find(set_.includes.begin(), set_.includes.end(), header) == set_.includes.end()) {
      set_.includes.push_back(header);
    }
    return true;
  }

  bool Class(const std::string& name, std::string& currentClass) {
    if (!IsDottedName(name))
      return Fail("class needs a C# name like Ns.Name, got \"" + name + "\"");
    // Reached only for a good name; after a bad one the previous class stays current, and the
    // recorded error makes Parse return false.
    currentClass = name;
    return true;
  }

  // "[any-thread|internal] static <result> <Name>[<T>](<parameters>) = <callable>"
  bool MemberLine(const std::string& text, const std::string& currentClass, bool anyThread,
                  bool internalOnly = false) {
    if (currentClass.empty()) return Fail("a member needs a class line before it");
    // The first '(' and the last ')' enclose the parameters, and the callable is what follows the
    // last '=', which has to come after that ')'.
    const size_t equals = text.rfind('=');
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    if (equals == std::string::npos || open == std::string::npos || close == std::string::npos ||
        close < open || equals < close) {
      return Fail("expected: static <result> <Name>(<type> <name>, ...) = <C++ function>");
    }
    Member member;
    member.file = path_;
    member.line = line_;
    member.className = currentClass;
    member.anyThread = anyThread;
    member.internalOnly = internalOnly;
    member.callable = Trim(text.substr(equals + 1));
    if (!IsCppName(member.callable)) return Fail("\"" + member.callable + "\" is not a C++ name");
    if (!Head(Trim(text.substr(0, open)), member)) return false;
    for (const std::string& parameter : SplitParameters(text.substr(open + 1, close - open - 1))) {
      if (!AddParameter(parameter, member)) return false;
    }
    // The member is stored after its last check, so a rejected line leaves no half-filled entry in
    // the set.
    set_.members.push_back(std::move(member));
    return true;
  }

 private:
  // "static <result> <Name>[<T>]"
  bool Head(const std::string& head, Member& member) {
    std::istringstream words(head);
    std::string modifier, result;
    words >> modifier >> result;
    std::string name;
    // The name takes the whole remainder, blanks included, so stray words are noticed instead of
    // dropped. The result type is a single word and cannot contain a blank.
    std::getline(words, name);
    name = Trim(name);
    if (modifier != "static" || name.empty() ||
        (name.find_first_of(" \t") != std::string::npos && name.find('<') == std::string::npos)) {
      return Fail("a member starts with: static <result> <Name>");
    }
    if (const size_t lt = name.find('<'); lt != std::string::npos) {
      if (name.back() != '>') return Fail("bad generic member name \"" + name + "\"");
      // For "Find<T>" lt is 4 and the size 7, so one character is taken from index 5: "T". The
      // check for a closing '>' above keeps the count from going below zero.
      member.genericParameter = name.substr(lt + 1, name.size() - lt - 2);
      name = name.substr(0, lt);
      if (!IsIdentifier(member.genericParameter)) {
        return Fail("a generic member has one type parameter, got \"" + member.genericParameter +
                    "\"");
      }
    }
    if (!IsIdentifier(name)) return Fail("\"" + name + "\" is not a member name");
    member.name = name;
    const auto type = ParseTypeWord(result);
    // ParseTypeWord takes other well-formed names as callbacks, so a misspelled result type is
    // caught by its kind here, not by a missing value.
    if (!type || type->kind == TypeKind::Callback || type->kind == TypeKind::Text) {
      return Fail("result type \"" + result +
                  "\" is not one of void bool int long float double string utf8 object");
    }
    if (!member.genericParameter.empty() && type->kind != TypeKind::Object &&
        type->kind != TypeKind::Void) {
      return Fail("a generic member returns object or void (its C# wrapper casts)");
    }
    member.result = *type;
    return true;
  }

  bool AddParameter(const std::string& text, Member& member) {
    // Splits at the last blank because the type may hold blanks itself: "Action<int, string> done"
    // gives the type "Action<int, string>" and the name "done".
    const size_t space = text.find_last_of(" \t");
    if (space == std::string::npos)
      return Fail("parameter \"" + text + "\" needs a type and a name");
    const std::string name = Trim(text.substr(space + 1));
    const auto type = ParseTypeWord(Trim(text.substr(0, space)));
    if (!type || type->kind == TypeKind::Void) {
      return Fail("parameter \"" + text + "\" has an unknown type");
    }
    if (!IsIdentifier(name)) return Fail("\"" + name + "\" is not a parameter name");
    for (const Parameter& other : member.parameters) {
      if (other.name == name) return Fail("parameter \"" + name + "\" appears twice");
    }
    member.parameters.push_back({*type, name});
    return true;
  }

  const std::string& path_;
  int line_;
  BindingSet& set_;
  std::vector<std::string>& errors_;
};

}  // namespace

bool TableParser::Read(const std::string& path, BindingSet& set, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return false;
  }
  std::stringstream text;
  // An empty file sets the fail bit of `text`, which does not matter: str() is still empty and
  // parses as a table without declarations.
  text << in.rdbuf();
  return Parse(path, text.str(), set, errors);
}

bool TableParser::Parse(const std::string& path, const std::string& text, BindingSet& set,
                        std::vector<std::string>& errors) {
  set.sources.push_back(path);
  // The list may already hold messages from earlier tables, so success means that it did not grow,
  // not that it is empty.
  const size_t errorsBefore = errors.size();
  std::istringstream lines(text);
  std::string raw;
  std::string currentClass;
  for (int number = 1; std::getline(lines, raw); ++number) {
    // Without a '#', find gives npos and the whole line is kept. Trim also removes the '\r' that a
    // file with Windows line ends leaves, as it is read in binary mode.
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    LineReader reader(path, number, set, errors);
    const size_t space = line.find_first_of(" \t");
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    if (word == "include") {
      reader.Include(rest);
    } else if (word == "link") {
      // The name is checked for its form but not stored in the set.
      if (!IsIdentifier(rest)) reader.Fail("link needs a library target name");
    } else if (word == "class") {
      reader.Class(rest, currentClass);
    } else if (word == "static") {
      reader.MemberLine(line, currentClass, false);
    } else if (word == "any-thread") {
      // The prefix is removed and the rest must begin with "static", so "any-thread internal
      // static ..." is refused: the two prefixes cannot be combined.
      reader.MemberLine(rest, currentClass, true);
    } else if (word == "internal") {
      reader.MemberLine(rest, currentClass, false, true);
    } else {
      reader.Fail("unknown declaration \"" + word +
                  "\" (include, link, class, static, any-thread static or internal static)");
    }
  }
  return errors.size() == errorsBefore;
}

bool TableParser::Validate(const BindingSet& set, std::vector<std::string>& errors) {
  std::set<std::string> keys;
  bool ok = true;
  for (const Member& member : set.members) {
    // The first declaration of a key is accepted, and each later one is reported at its own file
    // and line.
    if (!keys.insert(member.Key()).second) {
      errors.push_back(member.file + ":" + std::to_string(member.line) + ": " + member.Key() +
                       " is declared twice");
      ok = false;
    }
  }
  return ok;
}

}  // namespace bindgen
