#pragma once
// levelgen site REPORT_DIR CATALOGUE --out SITE [--target FILE] [--jobs J]:
// a static site of a finished report (index.html, a page per level under
// levels/). levelgen compare A B --out DIR: two reports, level by level.
// See docs/puzzle-tools.md.
#include <string>
#include <vector>

namespace levelgen {

int SiteVerb(const std::vector<std::string>& args);
int CompareVerb(const std::vector<std::string>& args);

}  // namespace levelgen
