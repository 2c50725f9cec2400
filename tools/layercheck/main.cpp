// layercheck ROOT TABLE: checks the #include edges between the folders under ROOT against TABLE;
// prints each edge that runs up and exits 1 when there is one.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/layercheck/LayerTable.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: layercheck ROOT TABLE\n");
    return 2;
  }
  std::ifstream file(argv[2]);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) {
    std::fprintf(stderr, "layercheck: cannot read %s\n", argv[2]);
    return 2;
  }
  base::Outcome<layercheck::LayerTable> table = layercheck::LayerTable::Parse(text.str());
  if (!table) {
    std::fprintf(stderr, "layercheck: %s\n", table.error().c_str());
    return 2;
  }
  std::vector<std::string> problems = layercheck::CheckTree(argv[1], table.value());
  for (const std::string& problem : problems)
    std::fprintf(stderr, "layercheck: %s\n", problem.c_str());
  return problems.empty() ? 0 : 1;
}
