// The teacher's coordplane.conf written so that the reader (and the start script,
// which reads alike) then names the chosen folder, with every other line kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "surface/error.h"
#include "surface/plane_settings.h"
#include "surface/plane_settings_writer.h"

namespace surface {
namespace {

// Writes one setting into the teacher's conf and reads it back with the reader's own functions, so
// writer and reader cannot drift apart unnoticed. The table tries withSetting on bytes alone: the
// first line the reader would accept is replaced where it stands, otherwise a line is added at the
// end with the line ending the conf already uses. UserSettingTest then does the same with a real
// file through writeUserSetting, including writes that must fail.
TEST(SettingWriter, OneLineWrittenEveryOtherKept) {
    const struct {
        QByteArray conf;
        QByteArray written;
    } cases[] = {
        {"", "class_folder=/new\n"},
        {"# школа\njournal_folder=/j\n", "# школа\njournal_folder=/j\nclass_folder=/new\n"},
        {"journal_folder=/j", "journal_folder=/j\nclass_folder=/new\n"},
        {"# a\r\njournal_folder=/j\r\n", "# a\r\njournal_folder=/j\r\nclass_folder=/new\r\n"},
        {"a=1\n  class_folder = /old\nb=2\nclass_folder=/older\n",
         "a=1\nclass_folder=/new\nb=2\nclass_folder=/older\n"},
        {"class_folder=/old\r\nb=2\r\n", "class_folder=/new\r\nb=2\r\n"},
        // A line the reader passes over stays as it is.
        {"class_folder=\nclass_folders=/x\n#class_folder=/y\nclass_folder=/old\n",
         "class_folder=\nclass_folders=/x\n#class_folder=/y\nclass_folder=/new\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conf.toStdString());
        const QByteArray written = withSetting(c.conf, "class_folder", "/new");
        EXPECT_EQ(written, c.written);
        // In the row with two class_folder lines the first is rewritten and /older stays, so this
        // holds only if the reader takes the first.
        EXPECT_EQ(settingValue(written, "class_folder"), QByteArray("/new"));
        EXPECT_EQ(settingValue(written, "journal_folder"), settingValue(c.conf, "journal_folder"));
    }
}

class UserSettingTest : public ::testing::Test {
protected:
    // Points the user's settings at the temporary folder, so the real conf of whoever runs the
    // tests is not touched. The variable belongs to the whole process, hence the destructor.
    UserSettingTest() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome())); }
    ~UserSettingTest() override { qunsetenv("XDG_CONFIG_HOME"); }
    QString configHome() const { return dir.filePath(QStringLiteral("config")); }
    QString conf() const { return configHome() + QStringLiteral("/coordplane.conf"); }
    QTemporaryDir dir;
};

TEST_F(UserSettingTest, TheReaderThenFindsTheFolder) {
    // The config folder does not exist yet, so the first write has to create it along with the
    // conf.
    writeUserSetting("class_folder", QStringLiteral("/mnt/класс"));
    const ConfiguredFolder found = configuredClassFolder(settingsFolders(QString()));
    EXPECT_EQ(found.conf, conf());
    EXPECT_EQ(found.folder, QStringLiteral("/mnt/класс"));

    QFile file(conf());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("journal_folder=/j\n");
    // Closing flushes the appended line to disk; without it the next writeUserSetting could read
    // the conf without that line and lose it.
    file.close();
    writeUserSetting("class_folder", QStringLiteral("/mnt/b"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The folder's line keeps its place above the appended one, so it was replaced and not added a
    // second time.
    EXPECT_EQ(file.readAll(), QByteArray("class_folder=/mnt/b\njournal_folder=/j\n"));
}

TEST_F(UserSettingTest, WhatCannotBeWrittenLeavesTheConfAsItWas) {
    // The line break would turn one value into two settings lines, the second naming /b. It is
    // refused before the conf is created.
    EXPECT_THROW(writeUserSetting("class_folder", QStringLiteral("/a\nclass_folder=/b")), Error);
    EXPECT_FALSE(QFile::exists(conf()));
    QDir().mkpath(conf());  // a folder where the conf would be
    EXPECT_THROW(writeUserSetting("class_folder", QStringLiteral("/a")), Error);
    EXPECT_TRUE(QFileInfo(conf()).isDir());
}

}  // namespace
}  // namespace surface
