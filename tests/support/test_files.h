/*
 * Whole-file read and write helpers; an unreadable file gives a marker text instead of failing.
 */
#pragma once
// Small files the file tests write and read back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testfiles {

inline QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The mode goes through chmod after the close, so the umask cannot narrow it.
inline void writeFile(const QString& path, const QByteArray& bytes, mode_t mode = 0644) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

}  // namespace testfiles
