/*
 * Finds who besides the user running the desk can change what is in a folder, and gathers a
 * Russian sentence for each thing found. judgeClassFolder first turns away a path that cannot be
 * used at all, then passes the folder and three subfolders to one Judging, which collects flags
 * and findings across the calls. The folder itself has to go first, because its owner is
 * remembered and the subfolders are compared with it.
 */
#include "classdesk/folder_rights.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

namespace classdesk {
namespace {

// An id with no account gets its number as text, so a message still names someone.
QString userName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// The members of a group that may write, or nothing when it is the owner's own
// group that no one else belongs to (the usual group of one user on Debian).
QStringList writingMembers(const struct stat& st) {
    const group* writers = ::getgrgid(st.st_gid);
    // A group with no entry is reported by its number, so it counts as someone who may write.
    if (!writers) return {QString::number(st.st_gid)};
    QStringList members;
    for (char** member = writers->gr_mem; member && *member; ++member) members << QString::fromLocal8Bit(*member);
    const QString owner = userName(st.st_uid);
    // The owner is judged by uid elsewhere and is no news here: with owner anna and members anna
    // and boris, only boris is left.
    members.removeAll(owner);
    // Owner anna, group anna and no one else listed gives an empty list, which the caller takes as
    // no finding. An empty group of another name is still reported, by the group's name, since
    // users who have it as their primary group need not be listed in it.
    if (members.isEmpty() && QString::fromLocal8Bit(writers->gr_name) == owner) return {};
    return members.isEmpty() ? QStringList{QStringLiteral("группа «%1»").arg(QString::fromLocal8Bit(writers->gr_name))}
                             : members;
}

// State kept over several calls of subfolder: rights only gathers more, and classOwner holds its
// starting 0 until the call with top set.
struct Judging {
    FolderRights rights;
    uid_t teacher = ::geteuid();
    uid_t classOwner = 0;

    // Adds what is wrong with one folder to rights. A path that does not exist, or is neither a
    // link nor a folder, adds nothing.
    void subfolder(const QString& path, bool top) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // The class folder itself may be reached through a link, as a mount point
        // often is; the programs refuse a subfolder that is one.
        if ((top ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) return;
        // Only a subfolder can get here as a link: stat, used for the top folder, looks through
        // links and reports what they lead to.
        if (S_ISLNK(st.st_mode)) {
            rights.findings << QStringLiteral(
                                   "«%1» — ссылка, а не папка: программы в ней не откроются, чтобы не "
                                   "писать в чужие файлы.")
                                   .arg(path);
            return;
        }
        if (!S_ISDIR(st.st_mode)) return;
        // The programs run in a subfolder of the teacher's or of the class folder's owner.
        if (st.st_uid != teacher && st.st_uid != 0 && (top || st.st_uid != classOwner)) {
            // A subfolder with the class folder's owner is not reported again. With teacher 1000
            // and class folder owner 1001, the top folder gives the finding; a subfolder of 1001
            // adds none, one of 1002 does.
            rights.othersMayWrite = true;
            rights.findings << QStringLiteral(
                                   "Папка «%1» принадлежит пользователю «%2», а не вам: он может менять в ней "
                                   "всё.")
                                   .arg(path, userName(st.st_uid));
        }
        if (top) classOwner = st.st_uid;
        // In a sticky folder a file can be removed or renamed only by its owner, the folder's
        // owner or root, yet new files can still be added, so the two cases need different
        // warnings.
        const bool sticky = st.st_mode & S_ISVTX;
        const QString sticks = sticky ? QStringLiteral(
                                            " Чужие файлы там удалить нельзя, но можно добавить свои: "
                                            "например, уровень, которого в папке нет, или ссылку.")
                                      : QStringLiteral(" Там можно удалить или подменить любой файл.");
        // Tested before the group, so a folder of mode 0777 gives one finding about everybody and
        // no second one about the group.
        if (st.st_mode & S_IWOTH) {
            rights.othersMayWrite = true;
            rights.findings << QStringLiteral("В папку «%1» могут писать все пользователи, в том числе ученики.%2")
                                   .arg(path, sticks);
        } else if (st.st_mode & S_IWGRP) {
            const QStringList members = writingMembers(st);
            if (!members.isEmpty()) {
                rights.othersMayWrite = true;
                rights.findings << QStringLiteral("В папку «%1» могут писать не только вы: %2.%3")
                                       .arg(path, members.join(QStringLiteral(", ")), sticks);
            }
        }
    }
};

}  // namespace

FolderRights judgeClassFolder(const QString& folder) {
    Judging judging;
    FolderRights& rights = judging.rights;
    const QByteArray name = QFile::encodeName(folder);
    struct stat st {};
    if (!folder.startsWith(u'/')) {
        rights.findings << QStringLiteral("Путь к папке класса должен быть полным, от «/».");
        return rights;
    }
    // The setting is one line: a name with a line end in it cannot be written there.
    if (folder.contains(u'\n') || folder.contains(u'\r')) {
        rights.findings << QStringLiteral(
            "В имени папки есть перевод строки: такую папку нельзя записать в настройки.");
        return rights;
    }
    // stat follows links, so a link that leads to a folder is accepted as the class folder.
    if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        rights.findings << QStringLiteral("Папка «%1» не найдена.").arg(folder);
        return rights;
    }
    rights.usable = true;
    // The system is asked instead of the mode bits being read, so a disk mounted read-only also
    // counts as not writable. This does not make the folder unusable: the judging goes on.
    rights.teacherMayWrite = ::access(name.constData(), W_OK) == 0;
    if (!rights.teacherMayWrite)
        rights.findings << QStringLiteral(
                               "Вы не можете писать в папку «%1»: уровни и задания в ней из Учительской "
                               "не поменять.")
                               .arg(folder);
    judging.subfolder(folder, true);
    for (const char* sub : {"pointquest", "gridstudio", "gridstudio/exercises"})
        judging.subfolder(folder + u'/' + QLatin1String(sub), false);
    // Added once at the end, however many folders set the flag. A finding about a link alone does
    // not set it.
    if (rights.othersMayWrite)
        rights.findings << QStringLiteral(
            "Это опасно: ученик может заменить или удалить уровень или задание или положить вместо файла ссылку, и у "
            "всего класса откроется не то, что задал учитель. Попросите администратора оставить право записи в папке "
            "класса только учителю.");
    return rights;
}

// "/srv/class" gives "class_folder=/srv/class". The path goes in as it is, which is why
// judgeClassFolder turns away names with line ends.
QString administratorLine(const QString& folder) { return QStringLiteral("class_folder=") + folder; }

}  // namespace classdesk
