/*
 * Looks at what already stands under the output name and gives the reason not to write there, if
 * there is one.
 */
#include "coordcheck/output_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

namespace coordcheck {

std::optional<QString> whyNotToReplace(const QString& out, const QStringList& inputs) {
    const QByteArray name = QFile::encodeName(out);
    struct stat st {};
    // lstat sees the link itself; stat would show the file it leads to.
    if (::lstat(name.constData(), &st) != 0) return std::nullopt;  // a new name
    if (S_ISLNK(st.st_mode))
        return QStringLiteral(
                   "%1: это ссылка на другой файл, и записать в неё значило бы заменить тот файл. "
                   "Укажите другое имя.")
            .arg(out);
    if (!S_ISREG(st.st_mode)) return std::nullopt;  // the save itself refuses it
    for (const QString& input : inputs) {
        struct stat in {};
        // Device and inode name the file itself, so another path or a hard link to an input is
        // found too. An input that cannot be examined is passed over.
        if (::stat(QFile::encodeName(input).constData(), &in) == 0 && in.st_dev == st.st_dev && in.st_ino == st.st_ino)
            return QStringLiteral("%1: это проверяемый файл %2, и он не заменяется. Укажите другое имя.")
                .arg(out, input);
    }
    // The mode bits are tested apart from access, which lets root write even where no write bit is
    // set.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0)
        return QStringLiteral("%1: файл только для чтения, и он не заменяется. Укажите другое имя.").arg(out);
    return std::nullopt;
}

}  // namespace coordcheck
