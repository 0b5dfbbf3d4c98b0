#pragma once
// Poppler's command-line tools read the checker's PDF as a teacher's reader and
// printer would: its pages, fonts, text, and the page rendered to pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace coordcheck::testing {

inline QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.errorString().toStdString()
                      << QString::fromUtf8(process.readAllStandardError()).toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    return pages.match(popplerOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The page's text in the order it was written, one line per line of text.
inline QStringList pageText(const QString& pdf, int page) {
    const QString p = QString::number(page);
    return popplerOutput(QStringLiteral("pdftotext"), {"-raw", "-f", p, "-l", p, pdf, "-"})
        .split(u'\n', Qt::SkipEmptyParts);
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // in points from the page's top-left corner
    double centreX() const { return (xMin + xMax) / 2; }
    double centreY() const { return (yMin + yMax) / 2; }
};

inline std::vector<Word> pageWords(const QString& pdf, int page) {
    const QString p = QString::number(page);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    const QString html = popplerOutput(QStringLiteral("pdftotext"), {"-bbox", "-f", p, "-l", p, pdf, "-"});
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        words.push_back({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                         w.captured(4).toDouble()});
    }
    return words;
}

// The page as a printer gets it, without smoothing, so that every colour is the one
// drawn.
inline QImage renderedPage(const QString& pdf, int page, int dpi, const QString& prefix) {
    const QString p = QString::number(page);
    popplerOutput(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-f", p,
                                               "-l", p, "-singlefile", "-png", pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace coordcheck::testing
