// Teachers' editors end lines with CR LF, LF or a lone CR; every line is one entry,
// and only a really empty line is an empty entry.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "pointquest/level_reader.h"

namespace pointquest {
namespace {

struct LineEndCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class LevelLines : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LevelLines, SplitsAtEveryKindOfLineEnd) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes.data(), static_cast<qint64>(GetParam().bytes.size()));
    file.close();

    LevelFile level;
    level.bind(path.toStdString());
    ASSERT_TRUE(level.open());
    std::vector<std::string> lines;
    std::string line;
    while (!level.eof()) {
        level.readLine(line);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Files, LevelLines, ::testing::Values(
    LineEndCase{"", {}},
    LineEndCase{"(1,1)", {"(1,1)"}},
    LineEndCase{"(1,1)\r\n", {"(1,1)"}},
    LineEndCase{"(1,1)\r\n\r\n", {"(1,1)", ""}},
    LineEndCase{"(1,1)\r\n\r\n(2,2)\r\n", {"(1,1)", "", "(2,2)"}},
    LineEndCase{"(1,1)\n\n(2,2)", {"(1,1)", "", "(2,2)"}},
    LineEndCase{"(1,1)\r\r(2,2)\r", {"(1,1)", "", "(2,2)"}},
    LineEndCase{"(1,1)\n\r(2,2)", {"(1,1)", "", "(2,2)"}},  // LF, then a lone CR
    LineEndCase{"\r\n", {""}},
    LineEndCase{" \r\n", {" "}}
));

TEST(LevelFileTest, AMissingFileDoesNotOpen) {
    QTemporaryDir folder;
    LevelFile level;
    level.bind(folder.filePath(QStringLiteral("missing.txt")).toStdString());
    EXPECT_FALSE(level.open());
}

}  // namespace
}  // namespace pointquest
