#include "gridstudio/drawing_export.h"

#include <optional>
#include <vector>

#include "gridstudio/plane_geometry.h"
#include "pointquest/board_geometry.h"
#include "pointquest/entry_table.h"

namespace gridstudio {

namespace {

struct PlanePoint {
    int x = 0, y = 0;
    bool operator==(const PlanePoint&) const = default;
};

// A point of the file to be written, and whether a line leads to it.
struct FilePoint {
    PlanePoint at;
    bool joined = false;
};

// n / kUnit to the nearest whole number, halves away from zero, so that the plane
// rounds alike on both sides of each axis.
int nearestUnit(int n) { return n >= 0 ? (n + kUnit / 2) / kUnit : -((-n + kUnit / 2) / kUnit); }

PlanePoint nearestNode(const HistoryEntry& e) { return {nearestUnit(e.X - kOriginX), nearestUnit(kOriginY - e.Y)}; }

bool onNode(const HistoryEntry& e) { return (e.X - kOriginX) % kUnit == 0 && (kOriginY - e.Y) % kUnit == 0; }

bool onBoard(PlanePoint p) {
    const auto within = [](int v) { return pointquest::kMinCoordinate <= v && v <= pointquest::kMaxCoordinate; };
    return within(p.x) && within(p.y);
}

// The drawing as points to be marked one after the other. A first point joined by a
// line starts that line at the origin, where neither file format has a point: the
// origin goes first, alone, so that the file draws the same line and asks for no
// point without "#" (which the checker would take for a slip).
std::vector<FilePoint> filePoints(std::span<const HistoryEntry> live) {
    std::vector<FilePoint> points;
    for (const HistoryEntry& e : live) {
        const FilePoint p{nearestNode(e), e.Kind == 0};
        if (points.empty() && p.joined) {
            points.push_back({PlanePoint{}, false});
            if (p.at == PlanePoint{}) continue;  // a line from the origin to itself
        }
        points.push_back(p);
    }
    return points;
}

std::string number(int v) { return std::to_string(v); }

std::string exerciseText(const std::vector<FilePoint>& points) {
    std::string text;
    for (const FilePoint& p : points) text += number(p.at.x) + ";" + number(p.at.y) + (p.joined ? "" : "#") + "\r\n";
    return text;
}

// Points alone after the first start a new stroke after an empty line. Lines that
// the game could not hold are left off at a whole point; returns how many points went in.
std::size_t levelText(const std::vector<FilePoint>& points, std::string& text) {
    int lines = 0;
    std::size_t written = 0;
    for (const FilePoint& p : points) {
        const bool breakFirst = written > 0 && !p.joined;
        if (lines + (breakFirst ? 2 : 1) > pointquest::kMaxEntries) break;
        if (breakFirst) {
            text += "\r\n";
            ++lines;
        }
        text += "(" + number(p.at.x) + "," + number(p.at.y) + ")\r\n";
        ++lines;
        ++written;
    }
    return written;
}

void addNote(std::string& message, const std::string& note) {
    if (!message.empty()) message += "\n\n";
    message += note;
}

}  // namespace

DrawingFile ExportDrawing(DrawingFileKind kind, std::span<const HistoryEntry> live, const NotInHistory& beyond) {
    DrawingFile file;
    if (live.empty()) {
        file.message = "Сохранять в файл нечего: на плоскости нет ни одной точки, поставленной в режиме 1.";
        return file;
    }
    if (kind == DrawingFileKind::Level) {
        for (std::size_t i = 0; i < live.size(); ++i) {
            const PlanePoint p = nearestNode(live[i]);
            if (onBoard(p)) continue;
            file.message =
                "Уровень не записан: точка № " + number(int(i) + 1) + " (" + number(p.x) + "," + number(p.y) +
                ") лежит вне поля игры. Уровень игры должен лежать в первой четверти: " + "обе координаты от 0 до 16.";
            return file;
        }
    }

    const std::vector<FilePoint> points = filePoints(live);
    file.write = true;
    if (kind == DrawingFileKind::Exercise) {
        file.bytes = exerciseText(points);
    } else {
        const std::size_t written = levelText(points, file.bytes);
        if (written < points.size())
            addNote(file.message,
                    "В уровне игры не больше 100 строк, считая пустые строки между частями "
                    "рисунка: записаны не все точки, а " +
                        number(int(written)) + " из " + number(int(points.size())) + ".");
    }

    int moved = 0;
    for (const HistoryEntry& e : live) moved += onNode(e) ? 0 : 1;
    if (moved > 0)
        addNote(file.message,
                "Точек, поставленных «Точно» и записанных в ближайшем узле сетки: " + number(moved) + ".");
    if (beyond.pointsUnrecorded)
        addNote(file.message,
                "Студия запоминает только первые 100 точек рисунка: записаны они, "
                "остальные точки в файл не вошли.");
    if (beyond.colouredOrFilled)
        addNote(file.message, kind == DrawingFileKind::Exercise
                                  ? "Цвета и заливка клеток в задание не входят: задание рисуется одним цветом."
                                  : "Цвета и заливка клеток в уровень не входят: в игре точки всегда зелёные, "
                                    "а линии синие.");
    if (beyond.exerciseShown)
        addNote(file.message,
                "На плоскости сейчас рисунок задания режима 2: в файл записаны точки, "
                "поставленные в режиме 1 до него.");
    return file;
}

}  // namespace gridstudio
