#include "surface/application.h"

#include <malloc.h>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
#include <QPalette>
#include <QProxyStyle>
#include <QResource>
#include <QSemaphore>
#include <QStyle>
#include <QStyleFactory>
#include <QThreadPool>
#include <QTranslator>
#include <QtEndian>
#include <cstring>

#include "surface/accessibility.h"
#include "surface/click_aim.h"
#include "surface/color.h"
#include "surface/focus_ring.h"

namespace surface {
namespace {
// Words of Qt's own windows that its Russian catalogue lacks.
class MissingRussianWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0 && qstrcmp(source, "Folder") == 0)
            return QStringLiteral("Папка");  // the type of a folder in the file dialogs
        return {};
    }
};

// Fusion without the pictures of the tool-bar extension buttons, which no window
// shows: a menu bar asks for them as it is made, and reading Qt's PNG file by name
// loads every image plug-in (JPEG, GIF, SVG, ...) at start-up, some 0.4 MiB.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// Released by the helper once it has listed the installed fonts.
QSemaphore& fontListRead() {
    static QSemaphore read;
    return read;
}

QString& titleText() {
    static QString t;
    return t;
}
QMap<int, QCursor>& cursorTable() {
    static QMap<int, QCursor> table;
    return table;
}
QColor qcolor(TColor c) { return QColor::fromRgb(toQRgb(c)); }

// Every role of every colour group, so that nothing of a desktop's palette shows
// through: its dark theme's white text would otherwise land on the windows' own
// light colours. The light standard palette of the style, with the button face
// the windows are laid out on.
QPalette fixedPalette(const QStyle& style) {
    const QPalette standard = style.standardPalette();
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            const bool face = r == QPalette::Window || r == QPalette::Button;
            palette.setBrush(g, r, face ? QBrush(qcolor(clBtnFace)) : standard.brush(g, r));
        }
    return palette;
}
}  // namespace

void Application::prepareEnvironment() {
    // One heap for every thread. A thread's own heap reserves 64 MiB of address
    // space, which under an address-space limit makes new threads fail, and keeps
    // what it frees apart from the rest (the file dialogs' helper thread has one).
    mallopt(M_ARENA_MAX, 1);
    // Qt spreads tall gradient fills (a list's scroll bar) over its global thread
    // pool and waits for them; a helper thread that cannot be created is waited
    // for forever. One helper with a small stack, made now and kept, needs almost
    // no address space and is never made again.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setStackSize(256 * 1024);
    pool->setExpiryTimeout(-1);
    pool->start([] {});
    // A whole-number zoom keeps every pixel of the layout an exact square block, so
    // the pictures look and answer clicks the same at every size. Qt rounds the
    // screen's factor by the policy, but takes QT_SCALE_FACTOR as it stands.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        bool ok = false;
        const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        const int zoom = ok && asked >= 1 && asked < 16 ? qRound(asked) : 1;
        qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
    }
    // The desktop's own theme module (qt6ct, GTK, KDE) would bring its colours,
    // fonts, icons and dialogs, and may set its palette again after the start; the
    // windows are laid out in pixels and keep their own look on every desktop.
    qputenv("QT_QPA_PLATFORMTHEME", "generic");
}

void Application::setProgramName(const QString& program) {
    QCoreApplication::setApplicationName(program);
    QGuiApplication::setDesktopFileName(program);
}

void Application::setUp() {
    auto* style = new ProgramStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(fixedPalette(*style));
    // Debian's metric-compatible fonts stand in for the Windows families the layouts
    // were made with; DejaVu Sans would be too wide for the fixed control sizes.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    // A rounded hand made for beginning readers, with Cyrillic letters.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Andika"));
    // Qt's own windows (message boxes, file dialogs) in the same face; a text box
    // also lays out its empty page in this font while it is made, which would
    // otherwise load a second face at start-up.
    QFont standard = QApplication::font();
    standard.setFamily(QStringLiteral("Liberation Sans"));
    QApplication::setFont(standard);
    // Qt's own texts (dialog buttons, file dialogs, context menus) in Russian, like
    // the rest of the programs, with Russian dates and sizes in the file dialogs.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
    QApplication::installTranslator(new MissingRussianWords(qApp));
    installAccessibility();
    installFocusRing();
    aimClicksAtBlocks();
    // Reading the font configuration and listing the installed faces takes several
    // milliseconds that the window's first text would otherwise wait for. The pool's
    // helper does it while this thread makes the windows; Qt's font database is
    // locked meanwhile, so a text measured before it is done waits for the list
    // instead of reading it a second time. A program that ends at once waits for
    // the list before the application takes the font database down. Without an
    // idle helper this thread lists the fonts itself when it first needs them.
    const bool listing = QThreadPool::globalInstance()->tryStart([] {
        QFontDatabase::families();
        fontListRead().release();
    });
    if (listing) qAddPostRoutine([] { fontListRead().acquire(); });
}

void Application::setTitle(const QString& title) { titleText() = title; }
QString Application::title() { return titleText(); }

void Screen::setCursor(int number, const QCursor& cursor) { cursorTable()[number] = cursor; }

QCursor Screen::cursor(int number) { return cursorTable().value(number, QCursor(Qt::ArrowCursor)); }

QImage readyPicture(const QString& resource) {
    // Stored uncompressed, the pixels are read where the program holds them.
    const QResource stored(resource);
    if (!stored.isValid()) return {};
    const QByteArray data = stored.uncompressedData();
    if (data.size() < 8) return {};
    const int width = static_cast<int>(qFromLittleEndian<quint32>(data.constData()));
    const int height = static_cast<int>(qFromLittleEndian<quint32>(data.constData() + 4));
    if (width <= 0 || height <= 0 || data.size() != 8 + qsizetype(width) * height * 4) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    std::memcpy(image.bits(), data.constData() + 8, image.sizeInBytes());
    return image;
}

QCursor loadCursor(const QString& resource, int hotX, int hotY) { return QCursor(QPixmap(resource), hotX, hotY); }

}  // namespace surface
