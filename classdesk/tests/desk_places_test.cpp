// Where the desk looks for the class's files: the class folder of the settings as
// the start script takes it, or the teacher's own folders and the reason why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "classdesk/desk_places.h"
#include "classdesk/task_files.h"

namespace {

using classdesk::DeskPlaces;

// Builds a throwaway home folder for each case, points the process environment into it and
// compares what findDeskPlaces and taskFiles return with paths below that folder. A Home has to
// exist before the lookup runs, because its constructor sets the variables the lookup is tested
// against. A table case then runs its prepare step on that Home, laying out folders, links and
// settings or overriding a variable, and only afterwards are the places computed. The environment
// is shared by the whole process and is not restored when a Home goes away.
class Home {
public:
    Home() {
        // All four variables are set again for each Home, so a value changed by one case, such as
        // the relative XDG_DATA_HOME, does not reach the next.
        qputenv("HOME", path("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("system").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        // Only the two settings folders are made. The data folder stays absent, so the first case
        // also shows that the teacher's own folders are named without having to exist.
        QDir().mkpath(path("config"));
        QDir().mkpath(path("system"));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        // A failed ASSERT leaves only this function, not the calling test, which goes on without
        // the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void setClassFolder(const QString& value) const {
        write("config/coordplane.conf", "class_folder=" + value.toUtf8());
    }

private:
    QTemporaryDir dir_;
};

struct PlacesCase {
    const char* what;
    std::function<void(const Home&)> prepare;
    // Relative to the home's folder; the notice is a part of the one expected, or empty.
    const char* classFolder;
    const char* gameFolder;
    // Without the final "exercises", which the test appends before comparing.
    const char* studioFolder;
    const char* notice;
};

TEST(DeskPlaces, FollowTheStartScriptsRules) {
    const PlacesCase cases[] = {
        {"no setting", [](const Home&) {}, "", "data/pointquest", "data/gridstudio", ""},
        {"a class folder with its subfolders",
         [](const Home& h) {
             QDir().mkpath(h.path("class/pointquest"));
             QDir().mkpath(h.path("class/gridstudio"));
             h.setClassFolder(h.path("class"));
         },
         "class", "class/pointquest", "class/gridstudio", ""},
        {"subfolders not made yet are the class's still",
         [](const Home& h) {
             QDir().mkpath(h.path("class"));
             h.setClassFolder(h.path("class"));
         },
         "class", "class/pointquest", "class/gridstudio", ""},
        {"a relative path", [](const Home& h) { h.setClassFolder("class"); }, "", "data/pointquest", "data/gridstudio",
         "записана не полным путём: «class»"},
        {"a share that is not mounted", [](const Home& h) { h.setClassFolder(h.path("gone")); }, "", "data/pointquest",
         "data/gridstudio", "не найдена"},
        {"a subfolder that is a link",
         [](const Home& h) {
             // Only the linked subfolder falls back to the teacher's data folder; gridstudio, a
             // real folder, is still taken from the class.
             QDir().mkpath(h.path("elsewhere"));
             QDir().mkpath(h.path("class/gridstudio"));
             QFile::link(h.path("elsewhere"), h.path("class/pointquest"));
             h.setClassFolder(h.path("class"));
         },
         "class", "data/pointquest", "class/gridstudio", "это ссылка на другую папку"},
        {"an unreadable conf is passed over",
         [](const Home& h) {
             // A folder in place of the conf file cannot be opened as a file even by root, whom
             // permission bits would not stop. The setting must then come from the system folder,
             // and its CR LF must not end up in the path.
             QDir().mkpath(h.path("config/coordplane.conf"));
             QDir().mkpath(h.path("class"));
             h.write("system/coordplane.conf", "class_folder=" + h.path("class").toUtf8() + "\r\n");
         },
         "class", "class/pointquest", "class/gridstudio", "не удаётся прочитать"},
        {"a relative XDG_DATA_HOME", [](const Home&) { qputenv("XDG_DATA_HOME", "data"); }, "",
         "home/.local/share/pointquest", "home/.local/share/gridstudio", "XDG_DATA_HOME задаёт не полный путь"},
    };
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Home home;
        c.prepare(home);
        // Nothing creates this prefix folder, so no case gets a setting from it.
        const DeskPlaces places = classdesk::findDeskPlaces(home.path("prefix/etc/xdg"));
        // An empty name stands for an empty path, not for the home's folder itself.
        const auto in = [&](const char* name) { return *name ? home.path(name) : QString(); };
        EXPECT_EQ(places.classFolder, in(c.classFolder));
        EXPECT_EQ(places.gameFolder, in(c.gameFolder));
        EXPECT_EQ(places.exercisesFolder(), in(c.studioFolder) + "/exercises");
        if (*c.notice) {
            // Stops the test before notices[0] is read from an empty list.
            ASSERT_EQ(places.notices.size(), 1) << places.notices.join('\n').toStdString();
            EXPECT_TRUE(places.notices[0].contains(QString::fromUtf8(c.notice))) << places.notices[0].toStdString();
        } else {
            EXPECT_TRUE(places.notices.isEmpty()) << places.notices.join('\n').toStdString();
        }
    }
}

TEST(TaskFiles, TenLevelsThenTheExercisesByName) {
    const Home home;
    // Plain character order would put 10 before 2, so this pair shows whether numbers are compared
    // by value.
    home.write("data/gridstudio/exercises/Задание 10.txt", "1;1#\n");
    home.write("data/gridstudio/exercises/Задание 2.txt", "1;1#\n");
    home.write("data/gridstudio/exercises/yes.wav", "RIFF");
    // An ordinary open of a FIFO for reading waits for a writer, so listing it must not involve
    // reading it.
    const QString pipe = home.path("data/gridstudio/exercises/pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::vector<classdesk::TaskFile> files = classdesk::taskFiles(classdesk::findDeskPlaces(QString()));
    // Ten levels and three exercises: the two tasks and the pipe, with yes.wav left out.
    ASSERT_EQ(files.size(), 13u);
    for (int n = 1; n <= 10; ++n) {
        // No level file was written, yet all ten slots are expected, level n at index n - 1.
        EXPECT_EQ(files[n - 1].kind, coordcheck::FileKind::Level);
        EXPECT_EQ(files[n - 1].path, home.path(QStringLiteral("data/pointquest/%1.txt").arg(n)));
    }
    // In the Russian order, numbers by their value.
    EXPECT_EQ(files[10].title, QStringLiteral("Задание 2"));
    EXPECT_EQ(files[11].title, QStringLiteral("Задание 10"));
    EXPECT_EQ(files[12].path, pipe);
    EXPECT_EQ(files[12].kind, coordcheck::FileKind::Exercise);
}

}  // namespace
