#include <cstdio>

#include "hosts/desktop/DesktopOptions.h"

int main(int argc, char** argv) {
  const desktop::ParseResult parsed = desktop::parseDesktopOptions(argc, argv);
  if (!parsed.ok || parsed.options.showHelp) {
    std::fputs(desktop::desktopUsage(argv[0]).c_str(), parsed.ok ? stdout : stderr);
    return parsed.ok ? 0 : 2;
  }
  return 0;
}
