// korvane-fontrename IN OUT FAMILY...: writes IN with the family name FAMILY to OUT; given more
// than one family, OUT is a collection of IN under each of them, sharing its glyphs. Run by the
// build, so the app embeds fonts that carry their style-sheet names already and does no renaming
// when it starts.
#include "theme/fontrename.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s IN OUT FAMILY...\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "%s: cannot read it\n", argv[1]);
        return 1;
    }
    const std::vector<std::string_view> families(argv + 3, argv + argc);
    const auto renamed = families.size() == 1 ? korvane::renameFontFamily(font, families.front())
                                              : korvane::fontCollection(font, families);
    if (!renamed) {
        std::fprintf(stderr, "%s: %s\n", argv[1], renamed.error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(renamed.data.data(), std::streamsize(renamed.data.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write it\n", argv[2]);
        return 1;
    }
    return 0;
}
