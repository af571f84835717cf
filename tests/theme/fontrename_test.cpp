#include "theme/fontrename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFont(const char *name)
{
    std::ifstream in(std::string(KORVANE_FONT_DIR) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct FontCase {
    const char *file;
    const char *family;  // what the file declares itself
};

class RenameFont : public testing::TestWithParam<FontCase> {};

TEST_P(RenameFont, TakesTheNewFamilyAndKeepsItsTables)
{
    const auto &c = GetParam();
    const std::string font = readFont(c.file);
    ASSERT_FALSE(font.empty()) << c.file;
    ASSERT_EQ(korvane::fontFamilyName(font), c.family);

    const auto renamed = korvane::renameFontFamily(font, "thinNormalCFF");
    ASSERT_TRUE(renamed) << renamed.error;
    EXPECT_EQ(korvane::fontFamilyName(renamed.data), "thinNormalCFF");
    // Only the name table changes: the glyphs keep their size, give or take padding.
    EXPECT_NEAR(double(renamed.data.size()), double(font.size()), 4096.0);
    // The old family is gone from every name that matchers read, or one could still find the
    // file by it; notices such as the trademark line keep it.
    const auto names = korvane::fontNames(renamed.data);
    ASSERT_FALSE(names.empty());
    for (const auto &[id, text] : names) {
        if (id == 1 || id == 3 || id == 4 || id == 6 || id == 16 || id == 17 || id == 21)
            EXPECT_EQ(text.find(c.family), std::string::npos) << c.file << " name " << id << ": " << text;
    }
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const auto &n) {
        return n.first == 4 && n.second.starts_with("thinNormalCFF");
    }));

    // Renaming the result again starts from clean names.
    const auto twice = korvane::renameFontFamily(renamed.data, "swissNormal");
    ASSERT_TRUE(twice) << twice.error;
    EXPECT_EQ(korvane::fontFamilyName(twice.data), "swissNormal");
}

// The app embeds each file as a collection of its two families; the faces share the glyphs.
TEST_P(RenameFont, ACollectionHoldsEachFamilyOverOneCopyOfTheGlyphs)
{
    const auto &c = GetParam();
    const std::string font = readFont(c.file);
    ASSERT_FALSE(font.empty()) << c.file;
    const auto both = korvane::fontCollection(font, {"thinNormal", "thinNormalCFF"});
    ASSERT_TRUE(both) << both.error;
    EXPECT_EQ(korvane::fontFamilyName(both.data, 0), "thinNormal");
    EXPECT_EQ(korvane::fontFamilyName(both.data, 1), "thinNormalCFF");
    EXPECT_EQ(korvane::fontFamilyName(both.data, 2), "") << "a face the collection does not have";
    // The second face adds a directory and its names, not a second copy of the glyphs.
    EXPECT_LT(both.data.size(), font.size() + 8192);
    // Each face is the file renamed: the same names as renaming it alone gives.
    for (std::size_t face : {0u, 1u}) {
        const auto alone = korvane::renameFontFamily(font, face == 0 ? "thinNormal" : "thinNormalCFF");
        ASSERT_TRUE(alone) << alone.error;
        EXPECT_EQ(korvane::fontNames(both.data, face), korvane::fontNames(alone.data)) << c.file << " face " << face;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RenameFont, testing::Values(
    FontCase{"OpenSans-Regular.ttf", "Open Sans"},
    FontCase{"OpenSans-Bold.ttf", "Open Sans"},
    FontCase{"Roboto-Light.ttf", "Roboto Light"},
    FontCase{"Roboto-LightItalic.ttf", "Roboto Light"}),
    [](const auto &i) {
        std::string name = i.param.file;
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

// The whole file's checksum, with the head table's adjustment, adds up to the fixed magic.
TEST(RenameFont, KeepsWholeFileChecksum)
{
    const auto renamed = korvane::renameFontFamily(readFont("OpenSans-Regular.ttf"), "swissNormal");
    ASSERT_TRUE(renamed) << renamed.error;
    std::uint32_t sum = 0;
    const auto &d = renamed.data;
    ASSERT_EQ(d.size() % 4, 0u);
    for (std::size_t i = 0; i < d.size(); i += 4)
        sum += std::uint32_t(static_cast<unsigned char>(d[i])) << 24 |
               std::uint32_t(static_cast<unsigned char>(d[i + 1])) << 16 |
               std::uint32_t(static_cast<unsigned char>(d[i + 2])) << 8 |
               std::uint32_t(static_cast<unsigned char>(d[i + 3]));
    EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(RenameFont, RefusesWhatIsNotAFont)
{
    const std::string font = readFont("Roboto-Light.ttf");
    struct Bad { const char *name; std::string bytes; const char *family; };
    const Bad cases[] = {
        {"Empty", "", "swissNormal"},
        {"Text", "not a font file at all", "swissNormal"},
        {"CutInDirectory", font.substr(0, 40), "swissNormal"},
        {"CutInTables", font.substr(0, font.size() / 2), "swissNormal"},
        {"EmptyFamily", font, ""},
        {"NonAsciiFamily", font, "sw\xc3\xafss"},
    };
    for (const auto &c : cases) {
        for (const auto &r : {korvane::renameFontFamily(c.bytes, c.family),
                              korvane::fontCollection(c.bytes, {"thinNormal", c.family})}) {
            EXPECT_FALSE(r) << c.name;
            EXPECT_TRUE(r.data.empty()) << c.name;
            EXPECT_FALSE(r.error.empty()) << c.name;
        }
    }
    EXPECT_FALSE(korvane::fontCollection(font, {})) << "a collection of no faces";
}

}  // namespace
